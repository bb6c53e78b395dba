/*
 * Drives the first point slot of the menu bar inside a loaded PAGE_Main and checks what its
 * labels, sprites and tooltip show. The fixture logs an account in and gives it points before the
 * page loads; each test then switches the slot with Show, which also runs the frames the number
 * animation needs, and reads the widgets through Slot. Taps and holds go through the widget tree
 * by path, and what they set off is read from the recorded calls or from the tooltip manager.
 */
#include "screens/home/UIMenuPoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_PointChargeConfig.h"
#include "net/messages/CS_UEventData_GemStore.h"
#include "net/messages/CS_UEventObjectPlayerData.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerPackageData.h"
#include "screens/home/HomeScene_test.h"
#include "screens/home/UI_Menu.h"
#include "ui/Tooltip.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using home_testing::Contains;

class UIMenuPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    // SP and gold may be bought from the bar; gold charging has no multiplier.
    G2C_AccountLoginAck login;
    // Both configs go into the login message, so the account already knows them when the page
    // loads its bar.
    for (ePOINT_TYPE type : {ePOINT_TYPE::SP, ePOINT_TYPE::Gold}) {
      CS_PointChargeConfig charge;
      charge.point_type = type;
      charge.charge_flags = ePointChargeFlag::MenuChargeEnable;
      login.point_charge_config_list.push_back(charge);
    }
    home_testing::AccountModels::Login(login);
    PlayerData& account = PlayerData::Instance();
    // The tests expect these numbers as text: 340 for the gems, and 48 / 60 for SP because it also
    // has a maximum.
    account.UpdatePoint(ePOINT_TYPE::Gem, 340);
    account.UpdatePointMax(ePOINT_TYPE::SP, 60);
    account.UpdatePoint(ePOINT_TYPE::SP, 48);
    account.NextCheckUpdateTime = KVL::DateTime::MaxValue();
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    ASSERT_NE(Menu(), nullptr);
    ASSERT_FALSE(Menu()->PointList().empty());
  }
  // The cast gives null when the page's menu is not a UI_Menu. SetUp asserts against that and
  // against an empty point list, which is what lets Slot dereference both without a check.
  UI_Menu* Menu() const { return dynamic_cast<UI_Menu*>(s_.shell.main->GetGameMenu()); }
  UIMenuPoint& Slot() const { return *Menu()->PointList()[0]; }
  // Goes through None first, because a slot asked for the type it already has reports no change.
  // Tests that show Gem several times in a row rely on this to make the slot read its data again.
  void Show(ePOINT_TYPE type) {
    Menu()->SetPointShow(0, ePOINT_TYPE::None, true);
    Menu()->SetPointShow(0, type, true);
    h_.Frames(90);  // the number runs up to its value
  }

  // The harness must stay declared before the scene: members are built in this order and the
  // scene's initializer takes the harness.
  engine::testing::Harness h_;
  home_testing::HomeScene s_{h_};
};

TEST_F(UIMenuPointTest, TheSlotShowsTheAccountsPointAndHearsItsChanges) {
  Show(ePOINT_TYPE::Gem);
  EXPECT_EQ(Slot().m_PointText->text(), "340");
  // The slot is not shown again here, so the new text can only come from the point-change event.
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gem, 1200);
  h_.Frames(90);
  EXPECT_EQ(Slot().m_PointText->text(), "1,200");

  Show(ePOINT_TYPE::SP);
  EXPECT_EQ(Slot().m_PointText->text(), "48 / 60");
  // Gem changes while the slot shows SP. The slot has to compare the type of the event with its
  // own, or the text would turn into the gem value.
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gem, 5);
  h_.Frames(90);
  EXPECT_EQ(Slot().m_PointText->text(), "48 / 60") << "another point's change";
}

// After UnInit the label keeps its last text, so 340 staying in place of 999 shows that the change
// did not reach the slot.
TEST_F(UIMenuPointTest, AClosedBarNoLongerHearsThePoints) {
  Show(ePOINT_TYPE::Gem);
  Slot().UnInit();
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gem, 999);
  h_.Frames(90);
  EXPECT_EQ(Slot().m_PointText->text(), "340");
}

TEST_F(UIMenuPointTest, TheAddButtonOpensTheWayToBuyThePoint) {
  struct Case {
    ePOINT_TYPE type;
    const char* opened;
  };
  const Case cases[] = {
      {ePOINT_TYPE::Gem, "ui.GemStore"},
      {ePOINT_TYPE::SP, "ui.PurchaseSP"},
      {ePOINT_TYPE::Gold, "ui.GemStore:gold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened);
    Show(c.type);
    // SP and Gold depend on the MenuChargeEnable flag from SetUp for this button; Gem shows it
    // without a config of its own there.
    ASSERT_TRUE(Slot().m_PointAddBtn->activeSelf());
    // Cleared after Show, so that the call found below comes from the tap and not from switching
    // the slot.
    s_.calls.clear();
    h_.Tap("**/UI_Menu/**/0.Point/AddBtn");
    EXPECT_TRUE(Contains(s_.calls, c.opened));
  }
}

TEST_F(UIMenuPointTest, TheGemsMarkShowsWhileAPurchaseWaitsForItsRestore) {
  // The waiting case runs first, so the second pass also proves that a mark already shown goes
  // away again.
  for (bool waiting : {true, false}) {
    SCOPED_TRACE(waiting);
    s_.shell.platform->hasRestore = waiting;
    Show(ePOINT_TYPE::Gem);
    EXPECT_FLOAT_EQ(Slot().m_IconAlarm->alpha(), waiting ? 1.0f : 0.0f);
  }
  // The restore is left waiting on purpose: with SP shown, only the point type can be the reason
  // for the hidden mark.
  s_.shell.platform->hasRestore = true;
  Show(ePOINT_TYPE::SP);
  EXPECT_FLOAT_EQ(Slot().m_IconAlarm->alpha(), 0.0f) << "only over the gems";
}

// The gem point's sub-frame marks a gem-store event under way with an object still to complete;
// first-purchase objects count only when the game configuration says so.
TEST_F(UIMenuPointTest, TheGemsSubFrameMarksAGemStoreEventStillOpen) {
  using K = eUEventObjectKindType;
  struct Case {
    const char* name;
    K kind;
    int beginInMinutes;  // the event's start from now
    bool completed;      // the player's record of the object
    bool firstCounts;    // DisableGemStoreEventAlarmFirstExclude
    bool marked;
  };
  // Each row differs from another in one condition. The first and second differ only in the
  // completed record, the last two only in the configuration flag, which turns the same first
  // purchase from unmarked to marked.
  const Case cases[] = {
      {"a bonus under way", K::GemStoreCountLimit, -10, false, false, true},
      {"its object completed", K::GemStoreCountLimit, -10, true, false, false},
      {"not begun yet", K::GemStoreCountLimit, 10, false, false, false},
      {"a first purchase", K::GemStoreFirst, -10, false, false, false},
      {"a first purchase counted", K::GemStoreFirst, -10, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    G2C_AccountLoginAck login;
    if (c.firstCounts)
      login.game_config.gameconfig_flags = eGameConfigFlag::DisableGemStoreEventAlarmFirstExclude;
    // The flag arrives with the login, so each case logs in again with its own configuration.
    home_testing::AccountModels::Login(login);
    CS_UEventData_GemStore event;
    event.event_idn = 4100;
    event.time_data.emplace();
    // With -10 the event began ten minutes ago and is under way, with 10 it is still ahead. The
    // end is a day off in both cases, so it is never the reason for a missing mark.
    event.time_data->begin_time = TolvTime::REAL_TIME().AddMinutes(c.beginInMinutes);
    event.time_data->end_time = TolvTime::REAL_TIME().AddDays(1);
    CS_UEventObject_GemStore object;
    object.idx = 2;
    object.kind_type = c.kind;
    event.object_list.push_back(object);
    PlayerPackageData::Instance().UpdateGemStoreEventList(std::vector{event});
    // The numbers must match the event and object above, 4100 and 2. The record is sent in every
    // case, flag or not, so that the completion set by the second case does not carry over into
    // the later ones.
    CS_UEventObjectPlayerData record;
    record.event_idn = 4100;
    record.object_idx = 2;
    if (c.completed) record.flags = eUEventObjectPlayerFlag::IsCompleted;
    PlayerEventData::Instance().UEvent_UpdateObjectPlayerDataList(record);
    Show(ePOINT_TYPE::Gem);
    EXPECT_FLOAT_EQ(Slot().m_SubFrame->alpha(), c.marked ? 1.0f : 0.0f);
    if (c.marked) {
      EXPECT_EQ(Slot().m_SubText->text(),
                GlobalData::GetLocalizeText("POPUP_GemConfirm_TitleEvent"));
    }
  }
}

// A hold on the slot's icon opens the point's tooltip at the slot's frame.
TEST_F(UIMenuPointTest, AHoldOnTheSlotOpensThePointTooltipAtItsFrame) {
  Show(ePOINT_TYPE::Gem);
  s_.calls.clear();
  TooltipManager* tooltips = TooltipManager::Current();
  ASSERT_NE(tooltips, nullptr);
  h_.Hold("**/UI_Menu/**/0.Point/Icon", 1.5f);
  ASSERT_NE(tooltips->FirstLayer(), nullptr);
  auto* opened =
      dynamic_cast<TooltipDynamicTextProperty*>(tooltips->FirstLayer()->CurrentProperty());
  ASSERT_NE(opened, nullptr);
  // The hold lands on the icon, yet the tooltip is tied to the slot's frame.
  EXPECT_EQ(opened->ClickedWidget(), Slot().m_Frame.get());
  EXPECT_EQ(opened->mTexts, std::vector<std::string>{GlobalData::Tooltip_Point(ePOINT_TYPE::Gem)});
  EXPECT_FLOAT_EQ(opened->mSpacing.y, 4.0f);
  EXPECT_TRUE(Contains(s_.calls, "sound.UI_ToolTip"));
}

}  // namespace
