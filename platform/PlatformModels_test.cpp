// The platform services read the account, package, ad and content models and the saves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/PlayGamesSdk.h"
#include "engine/testing/Harness.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/ShopMessages.h"
#include "platform/PlatformPlayerPort.h"
#include "platform/PlatformServices.h"
#include "platform/PlayerContentNeighbours.h"
#include "platform/QVRIAP.h"
#include "platform/QVRNative.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerShopData.h"
#include "player/PlayerTestKit_test.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"
#include "startup/QVRPatch.h"

namespace {

// Starts each test with the device save loaded and five models alive. A model outside that list,
// such as PlayerAdRewardData, has to be created by the test itself before it feeds in a login.
class PlatformModelsTest : public ::testing::Test {
 protected:
  PlatformModelsTest() {
    SaveMainData::Instance().LoadData();
    // The models exist before the login, as the shell's start-up makes them.
    PlayerData::Instance();
    PlayerPackageData::Instance();
    PlayerCardData::Instance();
    PlayerShopData::Instance();
    PlayerGachaShopData::Instance();
  }

  // Members are constructed before the constructor's body runs, so the kit is already in place
  // when the body loads the save and creates the models.
  PlayerTestKit kit;
};

// Follows the login in its two steps, the login answer and then the post-login notification, and
// after that the logout. The checks read the models and QVRNative, not the messages.
TEST_F(PlatformModelsTest, TheLoginAnswersReachThePlatformThroughTheModels) {
  EXPECT_FALSE(PlayerDataBaseManager::mIsLogin());
  G2C_AccountLoginAck login;
  login.player_idx = 100027;
  login.player_idx_code = "QV7K2P9D";
  login.app_config.flags = eAppConfigFlag::TrackingToServerLog;
  PlayerDataBaseManager::SetupFromLogin(login);
  G2C_AccountLoginPostNotify post;
  // The package model takes the purchase markers out of the product list.
  post.iap_product_ids =
      std::vector<std::string>{"gem_100", "[#iapurl]https://example.invalid/cb", "gem_500"};
  post.iap_subscription_ids = std::vector<std::string>{"membership"};
  post.setting_notification_flags =
      eSettingNotificationFlag::SPCharge | eSettingNotificationFlag::DispatchComplete;
  post.login_post_has_flag = eLOGINPOST_HAS_FLAG::LocalPushShopIndividual;
  PlayerDataBaseManager::SetupFromLoginPost(post);

  EXPECT_TRUE(PlayerDataBaseManager::mIsLogin());
  EXPECT_EQ(PlayerData::Instance().AccountPlayerIdx(), 100027);
  EXPECT_EQ(PlayerData::Instance().AccountPlayerIdxCode(), "QV7K2P9D");
  // Three entries went in and two come out: the marker is gone and the products keep their order.
  EXPECT_EQ(PlayerPackageData::Instance().ProductIds(),
            (std::vector<std::string>{"gem_100", "gem_500"}));
  EXPECT_EQ(PlayerPackageData::Instance().SubscriptionIds(),
            std::vector<std::string>{"membership"});
  // SPCharge is 1 and DispatchComplete is 4096, so the offered set is 4097. These are the flags
  // from the server; the device's own choice is read apart from them, as chosen_flags.
  EXPECT_EQ(QVRNative::ReadNotificationModels(TolvTime::REAL_TIME()).offered_flags, 1 | 4096);
  EXPECT_TRUE(QVRNative::ReadNotificationModels(TolvTime::REAL_TIME()).shop_individual);
  EXPECT_TRUE(
      HasAnyFlag(PlayerData::Instance().mAppConfig().flags, eAppConfigFlag::TrackingToServerLog));

  // The logout has to empty the models along with the login state, or the next account would start
  // with this one's products and notification flags.
  PlayerDataBaseManager::ClearFromLogout();
  EXPECT_FALSE(PlayerDataBaseManager::mIsLogin());
  EXPECT_TRUE(PlayerPackageData::Instance().SubscriptionIds().empty());
  EXPECT_EQ(QVRNative::ReadNotificationModels(TolvTime::REAL_TIME()).offered_flags, 0);
}

TEST_F(PlatformModelsTest, TheSignInSavesReachTheFilesAndComeBackAfterARestart) {
  SaveMainData& main = SaveMainData::Instance();
  main.set_LastLoginID("player-1");
  main.set_LastLoginPlatform(LoginPlatform::Google);
  main.set_LastLoginPlatformSuccess(LoginPlatform::Google);
  main.set_LastSelectedWorldIDN(4);
  // The account save must be loaded before the two setters below, which write to it. The same id,
  // platform and number are passed again after the restart to reach the same save.
  SaveData::LoadUserData("player-1", LoginPlatform::Google, 4, true);
  SaveData::Instance().set_AutoSelectedWorldIDN(4);
  SaveData::Instance().set_mPushToken("token-1");

  // A fresh start reads both files again.
  SaveMainData::ClearInstance();
  SaveData::Reset();
  SaveMainData::Instance().LoadData();
  EXPECT_EQ(SaveMainData::Instance().LastLoginID(), "player-1");
  EXPECT_EQ(SaveMainData::Instance().LastLoginPlatformSuccess(), LoginPlatform::Google);
  EXPECT_EQ(SaveMainData::Instance().LastSelectedWorldIDN(), 4);
  // The device save does not bring the account's values with it: 4 was stored, but 0 is read until
  // LoadUserData runs again.
  EXPECT_EQ(SaveData::Instance().AutoSelectedWorldIDN(), 0);  // no account save loaded yet
  SaveData::LoadUserData("player-1", LoginPlatform::Google, 4, true);
  EXPECT_EQ(SaveData::Instance().AutoSelectedWorldIDN(), 4);
  EXPECT_EQ(SaveData::Instance().mPushToken(), "token-1");
}

// Login and account save are added one at a time: neither alone is enough at the start, both
// together give an account, and the logout takes it away again.
TEST_F(PlatformModelsTest, ThePurchaseAccountIsTheLoadedSaveOnlyWhileLoggedIn) {
  EXPECT_EQ(QVRIAP::CurrentLoginAccount(), std::nullopt);
  PlayerDataBaseManager::SetupFromLogin(G2C_AccountLoginAck{});
  // Logged in but no account save yet: no account to file purchases under.
  EXPECT_EQ(QVRIAP::CurrentLoginAccount(), std::nullopt);
  SaveData::LoadUserData("a/b", LoginPlatform::Guest, 3, true);
  // The account repeats the three values given to LoadUserData, and the slash in the id comes
  // through unchanged.
  EXPECT_EQ(QVRIAP::CurrentLoginAccount(), (QVRIAP::Account{"a/b", LoginPlatform::Guest, 3}));
  PlayerDataBaseManager::ClearFromLogout();
  EXPECT_EQ(QVRIAP::CurrentLoginAccount(), std::nullopt);
}

TEST_F(PlatformModelsTest, NotificationModelsCarryPointsChargingAndTheDevicesChoice) {
  G2C_AccountLoginAck login;
  login.point_data.sp = 40;
  login.point_data.sp_max = 100;
  // The charging clock starts here; the expected full time below is counted from this moment.
  login.point_data.sp_last_charge_time = PlayerTestKit::kNow;
  CS_PointChargeConfig charge;
  charge.point_type = ePOINT_TYPE::SP;
  charge.auto_charge_time = 300;
  charge.auto_charge_count = 1;
  login.point_charge_config_list = {charge};
  PlayerDataBaseManager::SetupFromLogin(login);
  SaveData::LoadUserData("player-1", LoginPlatform::Guest, 1, true);
  // Written to the account save, so it has to follow LoadUserData.
  SaveData::Instance().set_NotificationFlag(eSettingNotificationFlag::SPCharge);

  const QVRNative::NotificationModels models =
      QVRNative::ReadNotificationModels(TolvTime::REAL_TIME());
  // The list has six entries although the login filled in only SP. Places count as well: SP is
  // read at 0, RP at 1 and AP at 5, so a reordering fails here.
  ASSERT_EQ(models.points.size(), 6u);
  const QVRNative::NotificationModels::Point& sp = models.points[0];
  EXPECT_EQ(sp.type, ePOINT_TYPE::SP);
  EXPECT_EQ(sp.current, 40);
  EXPECT_EQ(sp.max, 100);
  EXPECT_EQ(sp.auto_charge_time, 300);
  EXPECT_EQ(sp.auto_charge_count, 1);
  // 100 - 40 = 60 points are missing and one arrives every 300 seconds, so SP is full 60 * 300 =
  // 18000 seconds, or five hours, after the last charge.
  EXPECT_EQ(QVRNative::PointFullTime(sp), PlayerTestKit::kNow.AddSeconds(60.0 * 300));
  EXPECT_EQ(models.points[1].type, ePOINT_TYPE::RP);
  EXPECT_EQ(models.points[5].type, ePOINT_TYPE::AP);
  EXPECT_EQ(QVRNative::PointFullTime(models.points[1]), std::nullopt);  // never sent: no maximum
  // No refresh time was sent, and the smallest date stands for that.
  EXPECT_EQ(models.card_piece_refresh_time, KVL::DateTime::MinValue());
  // Just the SPCharge bit from the device's save; no post-login notification was delivered in this
  // test, so the value cannot come from the server's flags.
  EXPECT_EQ(models.chosen_flags, 1);
}

TEST_F(PlatformModelsTest, TheAdvertisementsAreTheAdModelsOfTheLogin) {
  // The fixture does not create this model. It has to exist before the login calls below, or it
  // would miss the two advertisement lists.
  PlayerAdRewardData::Instance();
  CS_AdRewardConfigData config;
  config.ad_idn = 12;
  config.ad_types = {eAdType::IronSource};
  CS_AdRewardUserData user;
  user.ad_idn = 12;
  user.ad_type = eAdType::IronSource;
  user.view_count = 2;
  G2C_AccountLoginPostNotify post;
  post.adreward_config_list = std::vector<CS_AdRewardConfigData>{config};
  post.adreward_user_list = std::vector<CS_AdRewardUserData>{user};
  PlayerDataBaseManager::SetupFromLogin(G2C_AccountLoginAck{});
  PlayerDataBaseManager::SetupFromLoginPost(post);

  // What the ad button reads: copies, or none.
  const auto configOf = [](int32_t idn, eAdType type) {
    // The finders give a null pointer when nothing matches. Copying into an optional lets
    // EXPECT_EQ compare whole records by value and express "none" as nullopt.
    const CS_AdRewardConfigData* found = PlayerAdRewardData::Instance().FindConfig(idn, type);
    return found != nullptr ? std::optional<CS_AdRewardConfigData>(*found) : std::nullopt;
  };
  const auto userOf = [](int32_t idn, eAdType type) {
    const CS_AdRewardUserData* found = PlayerAdRewardData::Instance().FindUserData(idn, type);
    return found != nullptr ? std::optional<CS_AdRewardUserData>(*found) : std::nullopt;
  };
  EXPECT_EQ(configOf(12, eAdType::IronSource), config);
  // Both keys have to match: the right id with another type finds nothing, and neither does
  // another id with the right type.
  EXPECT_EQ(configOf(12, eAdType::None), std::nullopt);
  EXPECT_EQ(configOf(13, eAdType::IronSource), std::nullopt);
  EXPECT_EQ(userOf(12, eAdType::IronSource), user);
  EXPECT_EQ(userOf(12, eAdType::None), std::nullopt);
  PlayerDataBaseManager::ClearFromLogout();
  // The view counts belong to the account, so they must not outlive its logout.
  EXPECT_EQ(userOf(12, eAdType::IronSource), std::nullopt);
}

TEST_F(PlatformModelsTest, TheContentTimesAreTheArenaGuildAndDispatchModels) {
  PlayerContentNeighbours content;
  const KVL::DateTime now(2024, 5, 1, 9, 0, 0);
  PlayerArenaData& arena = PlayerArenaData::Instance();
  // No lab data has arrived yet, so the model can only answer with this stored date.
  arena.TempArenaLabNextOpenTime = KVL::DateTime(2024, 5, 2, 10, 0, 0);
  EXPECT_EQ(content.ArenaLabNextOpenTime(now), KVL::DateTime(2024, 5, 2, 10, 0, 0))
      << "the stored opening";
  G2C_ArenaLabDataGetAck lab;
  lab.res_flags = eArenaLabDataResFlag::ResetSeasonData | eArenaLabDataResFlag::ResetRoundData;
  lab.season_data.emplace().finish_time = KVL::DateTime(2024, 6, 1);
  CS_ArenaLabRoundData& round = lab.round_data.emplace();
  round.end_time = KVL::DateTime(2024, 5, 1, 19, 0, 0);
  CS_ArenaLabOpenTimeData window;
  // Only the time of day matters in a window; the year 2000 date is a carrier. At 09:00 on 1 May
  // the window from 18:00 to 20:00 is still ahead, so the next opening is 18:00 that same day.
  // That lies before the round's end at 19:00 and replaces the stored opening of 2 May.
  window.begin_time = KVL::DateTime(2000, 1, 1, 18, 0, 0);
  window.end_time = KVL::DateTime(2000, 1, 1, 20, 0, 0);
  round.daily_open_time_list = std::vector<CS_ArenaLabOpenTimeData>{window};
  arena.UpdateArenaLabData(lab);
  EXPECT_EQ(content.ArenaLabNextOpenTime(now), KVL::DateTime(2024, 5, 1, 18, 0, 0))
      << "the round's next window";

  PlayerGuildData& guild = PlayerGuildData::Instance();
  // Zero is the answer until a guild index has been set.
  EXPECT_EQ(content.CheckedGuildIdx(), 0);
  guild.SetCheckedGuildIdx(41);
  guild.UpdateRaidCrackBossNextBegin(KVL::DateTime(2024, 5, 3, 20, 0, 0));
  EXPECT_EQ(content.CheckedGuildIdx(), 41);
  EXPECT_EQ(content.CrackBossNextBeginTime(), KVL::DateTime(2024, 5, 3, 20, 0, 0));
  // "None" is the largest date here, while the lab and crack-boss times use the smallest for
  // unknown. Code that tests for a missing time has to use the right one.
  EXPECT_EQ(content.DispatchFirstMissionCompleteTime(), KVL::DateTime::MaxValue())
      << "no mission runs";
}

TEST(PlatformServicesDefaults, InstallDefaultsGivesThePlayerModelsTheVideoManager) {
  // Declared before the kit and so destroyed after it.
  engine::testing::Harness h;
  PlayerTestKit kit;
  PlatformServices::InstallDefaults();
  // Get answers whichever port is installed, so a cast to the concrete type tells whose it is. It
  // must succeed after InstallDefaults and give null once Uninstall has run.
  EXPECT_NE(dynamic_cast<PlatformPlayerPort*>(&PlayerPlatformPort::Get()), nullptr);
  PlatformServices::Uninstall();
  EXPECT_EQ(dynamic_cast<PlatformPlayerPort*>(&PlayerPlatformPort::Get()), nullptr);
}

// The games service hears the server's reports only once its platform object exists, and
// achievements only with a signed-in player; the login's flags reach the patcher and the natives.
TEST(PlatformServicesDefaults, TheLoginHandlersReachTheGamesServiceThePatcherAndTheNatives) {
  engine::testing::Harness h;
  engine::sdk::PlayGamesSdk& games = engine::sdk::PlayGamesSdk::Instance();
  PlatformServices::Install();
  const struct {
    bool instance, signedIn;
    size_t scores, increments, unlocks;
  } cases[] = {{false, false, 0, 0, 0}, {true, false, 1, 0, 0}, {true, true, 1, 1, 1}};
  for (const auto& c : cases) {
    // Clears the lists so that each row counts its own calls; without it the last row would see
    // two scores instead of one. It comes before Initialize and the sign-in, which set up the
    // row's state.
    games.Reset();
    if (c.instance) games.Initialize();
    games.set_authenticated(c.signedIn);
    PlatformPort::Get().ReportLeaderboardScore("board", 1200);
    PlatformPort::Get().IncrementAchievement("steps", 3);
    PlatformPort::Get().UnlockAchievement("first");
    EXPECT_EQ(games.scores.size(), c.scores)
        << "instance " << c.instance << ", signed in " << c.signedIn;
    EXPECT_EQ(games.increments.size(), c.increments)
        << "instance " << c.instance << ", signed in " << c.signedIn;
    EXPECT_EQ(games.unlocks.size(), c.unlocks)
        << "instance " << c.instance << ", signed in " << c.signedIn;
  }
  // The lists still hold the last row's calls, because the reset is at the start of a round. The
  // signed-in row therefore has to stay last, or front would have no element to return.
  EXPECT_EQ(games.scores.front(), (std::pair<std::string, long long>("board", 1200)));
  EXPECT_EQ(games.increments.front(), (std::pair<std::string, int>("steps", 3)));

  PlatformPort::Get().SetNewUserForAdjust(true);
  EXPECT_TRUE(QVRPatch::Instance().mIsNewUserForAdjust);
  // Checks the way back as well, and leaves the shared patcher at false.
  PlatformPort::Get().SetNewUserForAdjust(false);
  EXPECT_FALSE(QVRPatch::Instance().mIsNewUserForAdjust);
  PlatformPort::Get().SetNaverCafeCallbackUse(true);
  EXPECT_TRUE(QVRNative::Instance().NaverCafeCallbackUse);
  // Put back because QVRNative is shared and would carry the value into later tests.
  PlatformPort::Get().SetNaverCafeCallbackUse(false);
  games.Reset();
  PlatformServices::Uninstall();
}

}  // namespace
