/*
 * Checks the port against the real PlayerData: each test changes the model directly and then reads
 * the result through the port. One test follows points and the life of their subscriptions, the
 * other the flags and page configuration before and after a login notice.
 */
#include "screens/home/HomeAccountFromModels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerTestKit_test.h"

namespace {

// Members are built in the order they are declared, so the kit is in place before the PlayerData
// instance is first asked for.
class HomeAccountFromModelsTest : public ::testing::Test {
 protected:
  PlayerTestKit kit;
  PlayerData& player = PlayerData::Instance();
};

// The menu bar reads the account's points and hears each change until it lets go.
TEST_F(HomeAccountFromModelsTest, PointsAndTheirChangesAreTheAccounts) {
  // Declared outside the inner block because the callbacks write to it by reference and it is read
  // after the port is gone.
  std::vector<std::string> heard;
  {
    HomeAccountFromModels port;
    player.UpdatePoint(ePOINT_TYPE::Gold, 15200);
    player.UpdatePointMax(ePOINT_TYPE::SP, 60);
    player.UpdatePoint(ePOINT_TYPE::SP, 48);
    EXPECT_EQ(port.GetPointData(ePOINT_TYPE::Gold).m_Point, 15200);
    EXPECT_EQ(port.GetPointData(ePOINT_TYPE::SP).m_Point, 48);
    EXPECT_EQ(port.GetPointData(ePOINT_TYPE::SP).m_MaxPoint, 60);

    const int first = port.AddOnUpdatePoint([&](ePOINT_TYPE type, int32_t value, int32_t) {
      heard.push_back("first " + std::to_string(static_cast<int>(type)) + "=" + std::to_string(value));
    });
    port.AddOnUpdatePoint([&](ePOINT_TYPE, int32_t value, int32_t) { heard.push_back("second " + std::to_string(value)); });
    // 340 reaches both listeners, in the order they subscribed. 341 comes after the first was
    // removed and reaches only the second, and 342 comes after the port's destruction and reaches
    // neither.
    player.UpdatePoint(ePOINT_TYPE::Gem, 340);
    port.RemoveOnUpdatePoint(first);
    port.RemoveOnUpdatePoint(first);  // twice: nothing more happens
    player.UpdatePoint(ePOINT_TYPE::Gem, 341);
  }
  // The port's subscriptions end with it.
  player.UpdatePoint(ePOINT_TYPE::Gem, 342);
  // The gem's number is taken from the enum, so the expected text holds if the enum values change.
  const std::string gem = std::to_string(static_cast<int>(ePOINT_TYPE::Gem));
  EXPECT_EQ(heard, (std::vector<std::string>{"first " + gem + "=340", "second 340", "second 341"}));
}

// The bottom and corner icons follow the flag words of the login's post notice.
TEST_F(HomeAccountFromModelsTest, TheIconFlagsAndPageConfigurationAreTheLoginPostsNotice) {
  HomeAccountFromModels port;
  // Before any notice the flags are None and the configuration is null, so the values checked
  // below can only come from the notice.
  EXPECT_EQ(port.MainUIBottomFlags(), eMainUI_Bottom::None);
  EXPECT_EQ(port.PageMainConfig(), nullptr);

  G2C_AccountLoginPostNotify notify;
  // Two flags are joined through their integer values to check that the whole word gets through,
  // not just a single flag.
  notify.main_ui_bottom_flags = static_cast<eMainUI_Bottom>(static_cast<int32_t>(eMainUI_Bottom::Card) |
                                                            static_cast<int32_t>(eMainUI_Bottom::Mission));
  notify.main_ui_etc_flags = eMainUI_EtcIconFlag::Attendance;
  notify.login_post_has_flag = eLOGINPOST_HAS_FLAG::GuildSupport;
  // A default configuration is enough, as only its presence is checked.
  notify.page_main_config = CS_PageMainConfig{};
  player.SetupFromLoginPost(notify);

  EXPECT_EQ(port.MainUIBottomFlags(), notify.main_ui_bottom_flags);
  EXPECT_EQ(port.MainUIEtcIconFlags(), eMainUI_EtcIconFlag::Attendance);
  EXPECT_TRUE(port.HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::GuildSupport));
  // A flag left out of the notice must read false, which shows that the flag itself is tested and
  // not just whether the word is non-zero.
  EXPECT_FALSE(port.HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::RealNameCert));
  EXPECT_NE(port.PageMainConfig(), nullptr);
}

}  // namespace
