/*
 * Feeds hand-built answers to the guide cache and reads the entries back. The fixture logs an
 * account in at level 15 with Guild locked until 20, which gives the tests one closed content
 * beside open ones. The first test follows entries from expansion through a later re-check, the
 * second follows the replacement of a cached guide.
 */
#include "player/PlayerDropGuideData.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/messages/AccountMessages.h"
#include "net/messages/DungeonMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerTestKit_test.h"

namespace {

using Content = eDropGuideContentType;

// Leaves both dungeon lists unset; a test that wants dungeon entries fills them itself.
CS_DropGuideInfoData Info(Content type) {
  CS_DropGuideInfoData info;
  info.content_type = type;
  return info;
}

class PlayerDropGuideDataTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, in their declared order, so kit exists before the
  // singletons are filled. The account level comes with the login and the lock list with the
  // post-login message.
  PlayerDropGuideDataTest() {
    G2C_AccountLoginAck login;
    login.level = 15;
    PlayerData::Instance().SetupFromLogin(login);
    G2C_AccountLoginPostNotify post;
    CS_ClientUnlockContent guild;
    guild.unlock_content = "Guild";
    guild.unlocked_level = 20;
    post.locked_content_list = std::vector<CS_ClientUnlockContent>{guild};
    PlayerData::Instance().SetupFromLoginPost(post);
  }
  // Type and identifier are fixed, so two answers built here concern the same guide unless a test
  // changes one of them.
  G2C_DropGuideInfoGetAck Answer(std::vector<CS_DropGuideInfoData> list) const {
    G2C_DropGuideInfoGetAck ack;
    ack.drop_guide_type = eDROPGUIDE_TYPE::Equip;
    ack.drop_guide_idn = 700;
    ack.info_list = std::move(list);
    return ack;
  }

  PlayerTestKit kit;
  PlayerDropGuideData& guides = PlayerDropGuideData::Instance();
};

TEST_F(PlayerDropGuideDataTest, EntriesAreSplitPerDungeonAndMarkedByTheirContentsLock) {
  CS_DropGuideInfoData world = Info(Content::WorldDungeon);
  // closed keeps the default is_play_enable, which the table below expects to be false.
  CS_DropGuideDungeonData open, closed;
  open.dungeon_idn = 1;
  open.is_play_enable = true;
  closed.dungeon_idn = 2;
  world.dungeon_data_list = std::vector<CS_DropGuideDungeonData>{open, closed};
  CS_DropGuideInfoData events = Info(Content::EventDungeon);
  events.event_dungeon_data_list = std::vector<CS_DropGuideEventDungeonData>(2);
  // Five records give six entries: two world dungeons, two event dungeons, one guild raid, one
  // shop and none for the last record.
  guides.UpdateDropGuideData(
      Answer({world, events, Info(Content::GuildBossRaid), Info(Content::Shop),
              Info(Content::EventDungeon)}));  // the last without a list: nothing

  PlayerDropGuideData::DropGuideData* guide = guides.GetDropGuideData(eDROPGUIDE_TYPE::Equip, 700);
  ASSERT_NE(guide, nullptr);
  ASSERT_TRUE(guide->drop_guide_client_list);
  const auto& entries = *guide->drop_guide_client_list;
  // The unlock column tells the paths apart: 0 where IsPlayEnable was not asked, 1 where it found
  // the content open, 20 for the Guild lock.
  const struct {
    Content type;
    bool playable;
    int32_t unlock;
  } expected[] = {{Content::WorldDungeon, true, 0},    {Content::WorldDungeon, false, 0},
                  {Content::EventDungeon, true, 1},    {Content::EventDungeon, true, 1},
                  {Content::GuildBossRaid, false, 20}, {Content::Shop, true, 1}};
  ASSERT_EQ(entries.size(), std::size(expected));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].csData.content_type, expected[i].type) << i;
    EXPECT_EQ(entries[i].isPlayEnable, expected[i].playable) << i;
    EXPECT_EQ(entries[i].unlockLevel, expected[i].unlock) << i;
  }

  // The cleared dungeon's records make its entry playable; the lock lifts with the level.
  PlayerDungeonData::Instance().AddDungeonClearData(2, 1, eDUNGEON_DIFFICULTY{}, 3);
  G2C_AccountLoginAck login;
  login.level = 20;
  // Only PlayerData is set up again. The guide cache is not cleared, so guide and entries still
  // refer to live data.
  PlayerData::Instance().SetupFromLogin(login);
  PlayerDropGuideData::CheckPlayEnable(*guide);
  EXPECT_TRUE(entries[1].isPlayEnable);
  EXPECT_TRUE(entries[1].dungeon_data->is_play_enable);
  EXPECT_TRUE(entries[4].isPlayEnable);
}

TEST_F(PlayerDropGuideDataTest, ASecondAnswerForTheSameGuideReplacesIt) {
  guides.UpdateDropGuideData(Answer({Info(Content::Shop), Info(Content::Arena)}));
  // The same type with another identifier is a separate guide, so three answers leave two guides:
  // 701 and the second version of 700.
  G2C_DropGuideInfoGetAck other = Answer({Info(Content::Shop)});
  other.drop_guide_idn = 701;
  guides.UpdateDropGuideData(other);
  guides.UpdateDropGuideData(Answer({Info(Content::Duel)}));
  ASSERT_EQ(guides.DropGuideDataList().size(), 2u);
  const auto* guide = guides.GetDropGuideData(eDROPGUIDE_TYPE::Equip, 700);
  ASSERT_EQ(guide->drop_guide_client_list->size(), 1u);
  EXPECT_EQ(guide->drop_guide_client_list->front().csData.content_type, Content::Duel);

  // Without an info_list the answer still replaces the Duel guide: it is found under its key, but
  // its client list is unset.
  G2C_DropGuideInfoGetAck empty = Answer({});
  empty.info_list.reset();
  guides.UpdateDropGuideData(empty);
  EXPECT_FALSE(guides.GetDropGuideData(eDROPGUIDE_TYPE::Equip, 700)->drop_guide_client_list);
}

}  // namespace
