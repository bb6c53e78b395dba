#include "screens/home/UIMenuPoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_PointChargeConfig.h"
#include "player/PlayerData.h"
#include "screens/home/HomeScene_test.h"
#include "screens/home/UI_Menu.h"

namespace {

using home_testing::Contains;

class UIMenuPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    // SP and gold may be bought from the bar; gold charging has no multiplier.
    G2C_AccountLoginAck login;
    for (ePOINT_TYPE type : {ePOINT_TYPE::SP, ePOINT_TYPE::Gold}) {
      CS_PointChargeConfig charge;
      charge.point_type = type;
      charge.charge_flags = ePointChargeFlag::MenuChargeEnable;
      login.point_charge_config_list.push_back(charge);
    }
    home_testing::AccountModels::Login(login);
    PlayerData& account = PlayerData::Instance();
    account.UpdatePoint(ePOINT_TYPE::Gem, 340);
    account.UpdatePointMax(ePOINT_TYPE::SP, 60);
    account.UpdatePoint(ePOINT_TYPE::SP, 48);
    account.NextCheckUpdateTime = KVL::DateTime::MaxValue();
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    ASSERT_NE(Menu(), nullptr);
    ASSERT_FALSE(Menu()->PointList().empty());
  }
  UI_Menu* Menu() const { return dynamic_cast<UI_Menu*>(s_.shell.main->GetGameMenu()); }
  UIMenuPoint& Slot() const { return *Menu()->PointList()[0]; }
  void Show(ePOINT_TYPE type) {
    Menu()->SetPointShow(0, ePOINT_TYPE::None, true);
    Menu()->SetPointShow(0, type, true);
    h_.Frames(90);  // the number runs up to its value
  }

  engine::testing::Harness h_;
  home_testing::HomeScene s_{h_};
};

TEST_F(UIMenuPointTest, TheSlotShowsTheAccountsPointAndHearsItsChanges) {
  Show(ePOINT_TYPE::Gem);
  EXPECT_EQ(Slot().m_PointText->text(), "340");
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gem, 1200);
  h_.Frames(90);
  EXPECT_EQ(Slot().m_PointText->text(), "1,200");

  Show(ePOINT_TYPE::SP);
  EXPECT_EQ(Slot().m_PointText->text(), "48 / 60");
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gem, 5);
  h_.Frames(90);
  EXPECT_EQ(Slot().m_PointText->text(), "48 / 60") << "another point's change";
}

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
    ASSERT_TRUE(Slot().m_PointAddBtn->activeSelf());
    s_.calls.clear();
    h_.Tap("**/UI_Menu/**/0.Point/AddBtn");
    EXPECT_TRUE(Contains(s_.calls, c.opened));
  }
}

TEST_F(UIMenuPointTest, TheGemsMarkShowsWhileAPurchaseWaitsForItsRestore) {
  for (bool waiting : {true, false}) {
    SCOPED_TRACE(waiting);
    s_.shell.platform->hasRestore = waiting;
    Show(ePOINT_TYPE::Gem);
    EXPECT_FLOAT_EQ(Slot().m_IconAlarm->alpha(), waiting ? 1.0f : 0.0f);
  }
  s_.shell.platform->hasRestore = true;
  Show(ePOINT_TYPE::SP);
  EXPECT_FLOAT_EQ(Slot().m_IconAlarm->alpha(), 0.0f) << "only over the gems";
}

}  // namespace
