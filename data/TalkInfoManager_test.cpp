// The talk table: lines of a scene, the voice and text keys, and the preload lists.
#include "data/TalkInfoManager.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using TalkTest = TableTest<TalkInfoManager>;
using Strings = std::vector<std::string>;

// Scene 5's rows are split by a row of scene 6, so the three lines prove that rows are gathered by
// key and not by neighbourhood.
TEST_F(TalkTest, RowsOfASceneAreItsLinesInFileOrder) {
  KVL::testing::LogCapture log;
  Load(R"(<Row Scene="5" Sequence="1" Voice="v_hello" ActorPosition="Left" ActorReverse="None"/>)"
       R"(<Row Scene="6" Sequence="1"/>)"
       R"(<Row Scene="5" Sequence="2" ActorPosition="2"/>)"
       R"(<Row Scene="5" Sequence="3"/>)"
       R"(<Row Scene="0" Sequence="1"/>)"
       R"(<Row Scene="-2" Sequence="1"/><Row Scene="-2" Sequence="2"/>)");
  const TalkInfo& talk = *table().GetInfoByIntKey(5);
  ASSERT_EQ(talk.SequenceList.size(), 3u);
  EXPECT_EQ(talk.SequenceList[1].Sequence, 2);
  EXPECT_EQ(talk.SequenceList[0].GetVoiceID(), "v_hello");
  // The second row has no Voice, so the ID is built from scene 5 and sequence 2.
  EXPECT_EQ(talk.SequenceList[1].GetVoiceID(), "5_2");
  EXPECT_EQ(talk.SequenceList[0].ActorPosition, eTALK_ACTOR_POSITION::Left);
  // The row gives "2" instead of a name; an enum attribute also takes the number, and Right is 2.
  EXPECT_EQ(talk.SequenceList[1].ActorPosition, eTALK_ACTOR_POSITION::Right);
  EXPECT_EQ(talk.SequenceList[0].ActorReverse, TalkSequenceInfo::eTalkActorReverse::None);
  // A missing ActorReverse means Auto, while the written "None" of the first row is a value of its
  // own.
  EXPECT_EQ(talk.SequenceList[1].ActorReverse, TalkSequenceInfo::eTalkActorReverse::Auto);
  EXPECT_EQ(talk.SequenceList[2].ActorNameKey, "TBL_Talk_ActorName_5_3");
  EXPECT_EQ(talk.SequenceList[2].ActorDialogueKey, "TBL_Talk_ActorDialogue_5_3");
  EXPECT_TRUE(talk.IsValid());
  // A negative scene has no line of its own; later rows add theirs, yet it is never valid.
  const TalkInfo& negative = *table().GetInfoByIntKey(-2);
  EXPECT_EQ(negative.SequenceList.size(), 1u);
  EXPECT_FALSE(negative.IsValid());
  // Comparing the whole list also shows that the rows of scene -2 raise no warning.
  EXPECT_EQ(log.warnings, Strings{"TalkInfo invalid Scene:0"});
  // Equal addresses show that GetAllList hands out the table's own container, not a copy.
  EXPECT_EQ(&table().GetAllList(), &table().Values());
}

TEST_F(TalkTest, ALineMadeInCodeHasNoKeys) {
  TalkInfo talk;
  talk.Scene = 12;
  talk.AddSequence(TalkSequenceInfo(12, 3));
  const TalkSequenceInfo& line = talk.SequenceList.front();
  EXPECT_EQ(line.ActorPosition, eTALK_ACTOR_POSITION::None);
  EXPECT_EQ(line.ActorReverse, TalkSequenceInfo::eTalkActorReverse::Auto);
  EXPECT_TRUE(line.ActorNameKey.empty());
  // The fallback needs just the two numbers, so it works for a line that never came from a row.
  EXPECT_EQ(line.GetVoiceID(), "12_3");
}

TEST_F(TalkTest, PreloadListsWalkTheScenesInOrder) {
  Load(R"(<Row Scene="3" Sequence="1" SkelvaActor="Ria" ActorImage="p_ria"/>)"
       R"(<Row Scene="1" Sequence="1" SkelvaActor="Kai" ActorImage="p_kai"/>)"
       R"(<Row Scene="1" Sequence="2" SkelvaActor=""/>)"
       R"(<Row Scene="2" Sequence="1" SkelvaActor="Kai" ActorImage="p_kai"/>)"
       R"(<Row Scene="9" Sequence="1" SkelvaActor="Far"/>)");
  // Scene 3 stands first in the file, yet Kai of scene 1 leads. Kai's second appearance in scene 2
  // adds nothing, and Far lies outside the range.
  EXPECT_EQ(table().GetSkelvaActorList(1, 3), (Strings{"Kai", "Ria"}));
  // The empty name comes from the second line of scene 1, which has no ActorImage, and keeps its
  // place between the two portraits.
  EXPECT_EQ(table().GetActorImageList(1, 3), (Strings{"p_kai", "", "p_ria"}));
  EXPECT_EQ(table().GetActorImageList(2, 3), (Strings{"p_kai", "p_ria"}));
  EXPECT_TRUE(table().GetSkelvaActorList(5, 4).empty());
  // The width of this range does not fit in an int, and the call must still return the three
  // figures Kai, Ria and Far.
  EXPECT_EQ(table().GetSkelvaActorList(-2147483647, 2147483647).size(), 3u);
}

}  // namespace
