// The content portal's rows and lists: a recycled row shows only its own portal (open, closed,
// locked with or without a lock text), and the raid family leaves out ended and hidden portals.
#include "screens/raid/UIPopupRaidPortalContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerRaidData.h"

namespace {

using Access = UIPopupRaidPortalContent::Access;
using C = ePORTAL_CONTENS;

// The defaults give an open portal without tag, message or time window, so each case spells out
// just what it tests.
CS_PortalData Portal(C content, bool open = true, std::string tag = {}, std::string close = {}) {
  CS_PortalData portal;
  portal.portal_contents = content;
  portal.is_open = open;
  portal.tag_text = std::move(tag);
  portal.close_message = std::move(close);
  return portal;
}

// Builds on an open portal, so the window alone decides whether the row can be entered.
CS_PortalData Timed(C content, KVL::DateTime begin, KVL::DateTime end) {
  CS_PortalData portal = Portal(content);
  CS_TimeBeginEnd window;
  window.begin_time = begin;
  window.end_time = end;
  portal.time_data = window;
  return portal;
}

// Assembles a row by hand, without a prefab. Init is not called and m_PortalImage stays unset, so
// Setup runs with the family None and skips the banner.
class RaidPortalRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadStringTable({{"POPUP_RaidPortal_Title_PrisonBoss", "Prison"},
                     {"POPUP_RaidPortal_Title_Arena", "Arena"},
                     {"POPUP_RaidPortal_Title_Duel2", "Duel"},
                     {"POPUP_RaidPortal_Desc_PrisonBoss", "Beat the warden"},
                     {"POPUP_RaidPortal_Desc_Arena", "Fight players"},
                     {"POPUP_RaidPortal_Desc_Duel2", "Chain duels"},
                     {"POPUP_RaidPortal_ComingSoon", "Soon"},
                     {"POPUP_RaidPortal_LevelLocked", "Level {0}"},
                     {"POPUP_RaidPortal_GuildLocked", "Join a guild"}});
    engine::GameObject& object = engine::GameObject::Create("Portal");
    row_ = &object.AddComponent<UIPopupRaidPortalContent>();
    // Gives a part its own object under the row, so that activeSelf of the alarm, tag and overlay
    // can be checked independently.
    const auto child = [&](const char* name) -> engine::GameObject& {
      engine::GameObject& c = engine::GameObject::Create(name);
      c.transform().set_parent(&object.transform());
      return c;
    };
    row_->m_PortalName = &child("Name").AddComponent<UILabel>();
    row_->m_Alarm = &child("Alarm");
    row_->m_TagFlag = &child("Tag");
    row_->m_TagFlagText = &child("TagText").AddComponent<UILabel>();
    row_->m_DisablePortal = &child("Disable");
    row_->m_DisableText = &child("DisableText").AddComponent<UILabel>();
    row_->m_Description = &child("Description").AddComponent<UILabel>();
    // Button and disable component share one object, and Setup must switch both.
    engine::GameObject& enter = child("Enter");
    row_->m_EnterButton = &enter.AddComponent<UIButton>();
    row_->m_EnterButtonDisable = &enter.AddComponent<UIDisable>();
  }
  // Built with the fixture, before SetUp runs, so the engine is in place when the first object is
  // created.
  engine::testing::Harness h_;
  UIPopupRaidPortalContent* row_ = nullptr;
};

// Drives one row through all cases in sequence, so each Setup has to undo what the one before it
// left. The order matters: the level-locked case repeats the tag "Hot" right after it was visible,
// and the locked arena, which has no lock text, must clear "Level 25".
TEST_F(RaidPortalRowTest, ARecycledRowShowsOnlyItsOwnPortal) {
  const KVL::DateTime now = KVL::DateTime(2026, 5, 1, 12, 0, 0);
  struct Case {
    const char* name;
    CS_PortalData portal;
    Access access;
    bool enterable, alarm, tag;
    const char* title;
    const char* overlay;
  };
  // Both custom texts differ from the table's entries for PrisonBoss, which shows that they win
  // over the localized ones.
  CS_PortalData custom = Portal(C::PrisonBoss, true, "New");
  custom.custom_title = "Spring warden";
  custom.custom_description = "Only this week";
  // Run in this order on one row, as the list reuses it.
  const Case cases[] = {
      {"open with a tag and alarm",
       Portal(C::PrisonBoss, true, "Hot"),
       {false, 0, true},
       true,
       true,
       true,
       "Prison",
       ""},
      {"locked by level",
       Portal(C::PrisonBoss, true, "Hot"),
       {true, 25, false},
       false,
       false,
       false,
       "Prison",
       "Level 25"},
      {"locked arena has no lock text",
       Portal(C::Arena),
       {true, 40, false},
       false,
       false,
       false,
       "Arena",
       ""},
      {"closed without message", Portal(C::Duel2, false), {}, false, false, false, "Duel", "Soon"},
      {"locked duel 2 has no lock text",
       Portal(C::Duel2),
       {true, 10, false},
       false,
       false,
       false,
       "Duel",
       ""},
      {"closed with its message",
       Portal(C::Arena, false, "", "Maintenance"),
       {},
       false,
       false,
       false,
       "Arena",
       "Maintenance"},
      {"not yet begun",
       Timed(C::Arena, now.AddHours(1), now.AddHours(5)),
       {},
       false,
       false,
       false,
       "Arena",
       "Soon"},
      {"inside its window",
       Timed(C::Arena, now.AddHours(-1), now.AddHours(5)),
       {},
       true,
       false,
       false,
       "Arena",
       ""},
      {"custom texts", custom, {}, true, false, true, "Spring warden", ""},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the case name in
  // each message tells which portal broke.
  for (const Case& c : cases) {
    row_->Setup(c.portal, c.access, now);
    EXPECT_EQ(row_->Enterable(), c.enterable) << c.name;
    EXPECT_EQ(row_->ContentType(), c.portal.portal_contents) << c.name;
    EXPECT_EQ(row_->m_PortalName->text(), c.title) << c.name;
    EXPECT_EQ(row_->m_DisableText->text(), c.overlay) << c.name;
    // Overlay, button and disable component must all agree with the one enterable value.
    EXPECT_EQ(row_->m_DisablePortal->activeSelf(), !c.enterable) << c.name;
    EXPECT_EQ(row_->m_EnterButton->isEnabled(), c.enterable) << c.name;
    EXPECT_EQ(row_->m_EnterButtonDisable->IsDisabled(), !c.enterable) << c.name;
    EXPECT_EQ(row_->m_Alarm->activeSelf(), c.alarm) << c.name;
    EXPECT_EQ(row_->m_TagFlag->activeSelf(), c.tag) << c.name;
  }
  // Reads what the last case left, so "custom texts" has to stay at the end of the table.
  EXPECT_EQ(row_->m_Description->text(), "Only this week");
}

// Checks the raid family's filter by content and order. The time is passed in, so the result does
// not depend on the real clock.
TEST(RaidPortalListTest, RaidsLeaveOutEndedPortalsAndTheCrackBossUntilItIsOpened) {
  engine::testing::Harness h;
  const KVL::DateTime now = KVL::DateTime(2026, 5, 1, 12, 0, 0);
  CS_PortalData crackShown = Portal(C::GuildCrackBoss);
  crackShown.show_type = ePortalShowType::Show;
  CS_PortalData crackConditional = Portal(C::GuildCrackBoss);
  crackConditional.show_type = ePortalShowType::ShowCondition;
  // PrisonBoss2 ends exactly at now and must drop out, as the end is exclusive. PrisonBoss3 begins
  // in an hour and must stay. The two crack boss portals differ only in show type, so the flag
  // affects just the second.
  const std::vector<CS_PortalData> list = {Portal(C::PrisonBoss),
                                           Timed(C::PrisonBoss2, now.AddHours(-5), now),
                                           Timed(C::PrisonBoss3, now.AddHours(1), now.AddHours(2)),
                                           crackShown,
                                           crackConditional,
                                           Portal(C::InstanceBoss)};
  struct Case {
    bool crackOpen;
    std::vector<C> want;
  };
  // Of six portals, four remain with the flag off and five with it on. Comparing vectors also
  // checks that the filter keeps the list's order.
  const Case cases[] = {
      {false, {C::PrisonBoss, C::PrisonBoss3, C::GuildCrackBoss, C::InstanceBoss}},
      {true,
       {C::PrisonBoss, C::PrisonBoss3, C::GuildCrackBoss, C::GuildCrackBoss, C::InstanceBoss}},
  };
  for (const Case& c : cases) {
    // The models are shared singletons, so each case resets them first and then sets its own list
    // and flag.
    PlayerDataBaseManager::Reset();
    PlayerRaidData::Instance().UpdateRaidPortal(list);
    PlayerData::Instance().CheckUpdateDataFlag2 =
        c.crackOpen ? eCheckUpdateDataFlag2::RaidGuildCrackBossOpen : eCheckUpdateDataFlag2::None;
    std::vector<C> got;
    for (const CS_PortalData& p : raid_portal::PortalsOf(ePORTAL_TYPE::Raid, now))
      got.push_back(p.portal_contents);
    EXPECT_EQ(got, c.want) << c.crackOpen;
  }
  // Leaves no portal list or flag behind for tests that run later in the same process.
  PlayerDataBaseManager::Reset();
}

}  // namespace
