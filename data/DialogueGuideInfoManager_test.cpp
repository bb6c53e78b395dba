// The guide table: one row per (scene, step), the first in the file winning, and the row's fields.
#include "data/DialogueGuideInfoManager.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"

namespace {

using DialogueGuideTest = TableTest<DialogueGuideInfoManager>;

TEST_F(DialogueGuideTest, RowsAreFoundBySceneAndStepAndTheFirstInTheFileWins) {
  Load(R"(<Row Scene="202" Step="1" FocusOnly="true" GuideImage="Knight" GuidePosition="10,-20,0")"
       R"( PointPosition="1.5,2,3" GuideValue="7" GuideValue2="3" SkipButton="true"/>)"
       R"(<Row Scene="202" Step="1" GuideImage="Second"/>)"
       R"(<Row Scene="202" Step="2" PointPosition="4,5"/>)"
       R"(<Row Scene="0" Step="3"/><Row Scene="5" Step="0"/><Row Step="4"/><Row Scene="6"/>)");
  ASSERT_EQ(table().Count(), 2);
  const DialogueGuideInfo* first = table().GetDialogueGuide(202, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->FocusOnly);
  EXPECT_EQ(first->GuideImage, "Knight");
  EXPECT_EQ(first->GuidePosition, engine::Vector3(10, -20, 0));
  EXPECT_EQ(first->PointPosition, engine::Vector3(1.5f, 2, 3));
  EXPECT_EQ(first->GuideValue, 7);
  EXPECT_EQ(first->GuideValue2, 3);
  EXPECT_TRUE(first->SkipButton);
  EXPECT_EQ(first->TextKey, "TBC_DialogueGuide_Text_202_1");
  // Keys are the load order; a vector of two numbers is no vector: the origin.
  EXPECT_EQ(table().GetInfoByIntKey(1), table().GetDialogueGuide(202, 2));
  const DialogueGuideInfo* second = table().GetDialogueGuide(202, 2);
  EXPECT_EQ(second->PointPosition, engine::Vector3());
  EXPECT_FALSE(second->FocusOnly);
  EXPECT_FALSE(second->SkipButton);
  EXPECT_EQ(table().GetDialogueGuide(0, 3), nullptr);
  EXPECT_EQ(table().GetDialogueGuide(5, 0), nullptr);
  EXPECT_EQ(table().GetDialogueGuide(202, 3), nullptr);
}

}  // namespace
