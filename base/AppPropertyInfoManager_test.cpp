/*
 * Checks the property table together with the parts of GlobalData that read it, by loading small
 * XML tables and comparing the results. The table manager, GlobalData and engine::Application hold
 * process-wide state, so the fixture resets them around each test and a test sets just the build,
 * platform, region or language it needs. Most tests load the shared table through Load; those
 * about bad values, store types and single sign-ins pass short tables of their own. The later
 * tests go through GlobalData and so cover the path from the current build to its row.
 */
#include "base/AppPropertyInfoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "engine/app/Application.h"
#include "engine/core/Color32.h"
#include "kvl/testing/LogCapture.h"
#include "net/messages/Enums.h"

namespace {

using Id = ApplicationIdentifier;
using F = eLoginAllowFlag;

// Four rows: the editor, two for build 13 (the first gives it by name, the second by number) and
// one for 211. Build 13 appears twice to show which row is found, and some values in the last row
// are unreadable on purpose. In this raw literal the \n of the splash text is two characters, a
// backslash and an n.
constexpr const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="3" data_id="TBC_AppProperty">
  <Row AppIdentifier="0" DefaultLocalize="Korean" GameRatingIndex="-1" DevStoreType="Google" LoginAllowFlag="ALL">
    <Localize DefaultFont="Sans"><Support SupportLanguage="English"/><!-- none --><Support SupportLanguage="ChineseTW"/></Localize>
  </Row>
  <!-- the development build for Android -->
  <Row AppIdentifier="net_qvr_dev_aos" LoginAllowFlag="MobileAll" NotificationChannelID="qvr">
    <Splash PageFadeTime="0.25">
      <Data Name="logo" IsImage="true" BGColor="000000" Vec2Value="2,3"/>
      <!-- comments are no items -->
      <Data IsText="true" Text="first\nsecond" MovieLength="1.5" Vec3Value="4,5,6"/>
    </Splash>
    <Title PartNumber="7" BG_IMAGE_DAY="day" SHOW_BI_IMAGE="true"/>
    <Naver ClientID="cid" ClientSecret="naver-secret" ConsumerSecureKey="consumer-secret" DefaultChannelID="9">
      <PlugChannel Channel="en" ChannelID="11"/>
      <PlugChannel Channel="ko" ChannelID="0"/>
      <PlugChannel Channel="" ChannelID="5"/>
      <PlugChannel Channel="ja" ChannelID="12"/>
    </Naver>
    <Line ChannelID="line-channel" ChannelSecret="line-secret"/>
    <QuickSDK ProductCode="p" WeChatSecret="wechat-secret"/>
    <YSDK ZoneID="z" MidasAppKey="midas-secret"/>
    <IronSrc AppKey="k"/>
  </Row>
  <Row AppIdentifier="13" DefaultLocalize="second row for the same build"/>
  <Row AppIdentifier="211" GameRatingIndex="x" LoginAllowFlag="Guest|Google" DevStoreType="Nope"/>
</DataList>
)";

class AppPropertyInfoManagerTest : public ::testing::Test {
 protected:
  // Clears what an earlier test in the same process may have left, so a test starts as the editor
  // build with no table loaded.
  AppPropertyInfoManagerTest() {
    GlobalData::Reset();
    AppPropertyInfoManager::ClearInstance();
  }
  ~AppPropertyInfoManagerTest() override {
    AppPropertyInfoManager::ClearInstance();
    GlobalData::Reset();
    // Tests here change the platform and the system language, which would otherwise reach the next
    // test.
    engine::Application::Reset();
  }

  // Loads into the shared instance and returns it, so code under test that asks for Instance()
  // sees the same rows. Calling it again in one test loads another table into that instance.
  AppPropertyInfoManager& Load(const char* table = kTable) {
    AppPropertyInfoManager& manager = AppPropertyInfoManager::Instance();
    manager.ImmediateLoad(table);
    return manager;
  }
};

TEST_F(AppPropertyInfoManagerTest, RowsAreKeyedInFileOrderAndFoundByBuild) {
  const AppPropertyInfoManager& table = Load();
  ASSERT_EQ(table.Count(), 4);
  // Keys start at 1 and indexes at 0, so key 1 is index 0 and key 4 is index 3.
  for (int key = 1; key <= 4; ++key)
    EXPECT_EQ(table.GetInfoByIntKey(key), table.GetInfoByIndex(key - 1));
  EXPECT_EQ(table.FindAppProperty(Id::dev_aos), table.GetInfoByIndex(1));  // the first of two
  // No row carries this build, and the lookup gives null instead of falling back to the editor
  // row.
  EXPECT_EQ(table.FindAppProperty(Id::live_ios), nullptr);
  EXPECT_EQ(table.DefaultAppProperty(), table.GetInfoByIndex(0));
  EXPECT_EQ(table.CurrentAppProperty(), table.DefaultAppProperty());  // the editor build
  // The current row is looked up at each call, so changing the build is enough and the table need
  // not be loaded again.
  GlobalData::set_g_ApplicationIdentifier(Id::live_aos);
  EXPECT_EQ(table.CurrentAppProperty(), table.GetInfoByIndex(3));
  GlobalData::set_g_ApplicationIdentifier(Id::live_ios);
  EXPECT_EQ(table.CurrentAppProperty(), nullptr);
}

TEST_F(AppPropertyInfoManagerTest, AttributesAndRecordsWithTheirDefaults) {
  // The reference points into the shared instance and is good while this table stays loaded.
  const AppPropertyInfo& row = *Load().FindAppProperty(Id::dev_aos);
  EXPECT_EQ(row.DefaultLocalize, "");
  EXPECT_EQ(row.GameRatingIndex, 0);
  EXPECT_EQ(row.DevStoreType, eAppStoreType::None);
  EXPECT_EQ(row.NotificationChannelID, "qvr");

  ASSERT_TRUE(row.SplashProperty);
  EXPECT_FLOAT_EQ(row.SplashProperty->PageFadeTime, 0.25f);
  // Two entries, because the XML comment between them does not count as one.
  ASSERT_EQ(row.SplashProperty->DataList.size(), 2u);
  const auto& logo = row.SplashProperty->DataList[0];
  EXPECT_EQ(logo.SplashName, "logo");
  EXPECT_TRUE(logo.IsImage);
  EXPECT_FALSE(logo.IsBundle);
  // Six hex digits give an opaque colour: the table has no alpha and 255 is expected.
  EXPECT_EQ(engine::Color32(logo.BGColor), engine::Color32(0, 0, 0, 255));
  EXPECT_EQ(logo.Vector2Value, engine::Vector2(2, 3));
  // Vectors missing from the table are all ones, not zeros; the second entry checks the same for
  // its two-component vector.
  EXPECT_EQ(logo.Vector3Value, engine::Vector3(1, 1, 1));
  const auto& card = row.SplashProperty->DataList[1];
  EXPECT_TRUE(card.IsText);
  EXPECT_EQ(card.Text, "first\nsecond");  // the table's backslash-n is a line break
  EXPECT_FLOAT_EQ(card.MovieLength, 1.5f);
  EXPECT_EQ(card.BGColor, engine::Color::white);
  EXPECT_EQ(card.Vector2Value, engine::Vector2(1, 1));
  EXPECT_EQ(card.Vector3Value, engine::Vector3(4, 5, 6));

  ASSERT_TRUE(row.TitleProperty);
  EXPECT_EQ(row.TitleProperty->PartNumber, 7);
  EXPECT_EQ(row.TitleProperty->BG_IMAGE_DAY, "day");
  EXPECT_TRUE(row.TitleProperty->SHOW_BI_IMAGE);
  EXPECT_FALSE(row.TitleProperty->FXBelowUI);

  ASSERT_TRUE(row.NaverProperty);
  EXPECT_EQ(row.NaverProperty->DefaultChannel, "en");
  // Of the four channels en 11, ko 0, empty 5 and ja 12, only en and ja remain.
  ASSERT_EQ(row.NaverProperty->PlugChannelList.size(), 2u);  // id 0 and the empty channel skipped
  EXPECT_EQ(row.NaverProperty->FindPlugChannelId("ja"), 12);
  EXPECT_EQ(row.NaverProperty->FindPlugChannelId("ko"), 9);  // not listed: the default channel

  ASSERT_TRUE(row.YSDKProperty);
  // The table leaves this timeout out, so 30 is the default; the AdColonySet and GuestLogin checks
  // below are defaults in the same way.
  EXPECT_EQ(row.YSDKProperty->LoginTimeout, 30);
  ASSERT_TRUE(row.IronSrc);
  EXPECT_TRUE(row.IronSrc->AdColonySet);
  ASSERT_TRUE(row.QuickSDKProperty);
  EXPECT_FALSE(row.QuickSDKProperty->GuestLogin);
  // A record whose element is missing from the row stays unset, so readers have to test it before
  // use.
  EXPECT_FALSE(row.LocalizeProperty);
  EXPECT_FALSE(row.OneSignalProperty);
  EXPECT_FALSE(row.GoogleProperty);
  EXPECT_FALSE(row.AdjustProperty);
  EXPECT_FALSE(row.X7);
}

TEST_F(AppPropertyInfoManagerTest, SupportedLanguagesCompareExactly) {
  const AppPropertyInfo::LocalizeInfo& languages = *Load().DefaultAppProperty()->LocalizeProperty;
  EXPECT_TRUE(languages.IsSupport("English"));
  EXPECT_FALSE(languages.IsSupport("english"));
  EXPECT_EQ(languages.ToString(), "English,ChineseTW,");
  EXPECT_EQ(languages.DefaultFont, "Sans");
}

TEST_F(AppPropertyInfoManagerTest, TheAppleSignInBitsAreClearedOffIOS) {
  const struct {
    engine::RuntimePlatform platform;
    // The two results differ by 8177 - 3953 = 4224, which is 4096 + 128, so exactly two bits are
    // cleared off iOS.
    int expected;
  } cases[] = {{engine::RuntimePlatform::WindowsPlayer, 3953},
               {engine::RuntimePlatform::Android, 3953},
               {engine::RuntimePlatform::IPhonePlayer, 8177}};
  for (const auto& c : cases) {
    // The platform is set before the table is loaded again, so that the flags are read under the
    // platform being checked.
    engine::Application::set_platform(c.platform);
    EXPECT_EQ(static_cast<int>(Load().FindAppProperty(Id::dev_aos)->LoginAllowFlag), c.expected);
  }
}

TEST_F(AppPropertyInfoManagerTest, UnreadableValuesGiveTheirDefaultsWithAWarning) {
  // The capture has to exist before the load, because the warnings are written while the rows are
  // read.
  KVL::testing::LogCapture log;
  const AppPropertyInfo& row = *Load(R"(<DataList data_id="TBC_AppProperty">
    <Row AppIdentifier="no_such_build" GameRatingIndex="x" LoginAllowFlag="Guest|Nope" DevStoreType="Nope"/>
    <Row AppIdentifier="211" LoginAllowFlag="Guest|Google"/></DataList>)")
                                    .GetInfoByIndex(0);
  EXPECT_EQ(row.AppIdentifier, Id::editor);
  EXPECT_EQ(row.GameRatingIndex, 0);
  // An unknown name in a flag list drops just that name; Guest beside it is kept.
  EXPECT_EQ(row.LoginAllowFlag, F::Guest);
  EXPECT_EQ(row.DevStoreType, eAppStoreType::None);
  // One warning each for the build, the rating, the flag name and the store type of the first row;
  // the second row adds none.
  EXPECT_EQ(log.warnings.size(), 4u);
  EXPECT_EQ(AppPropertyInfoManager::Instance().GetInfoByIndex(1)->LoginAllowFlag,
            F::Guest | F::Google);
}

TEST_F(AppPropertyInfoManagerTest, ALocalBuildTakesItsStoreTypeFromItsRow) {
  // Loading the table has a side effect on GlobalData: for the editor and local builds the row's
  // store type becomes the global one.
  Load();  // the editor row says Google
  EXPECT_EQ(GlobalData::g_StoreType(), eAppStoreType::Google);
  // Returns the store type to None, so that the next check cannot pass on the Google left by the
  // first load.
  GlobalData::Reset();
  GlobalData::set_g_ApplicationIdentifier(Id::live_aos);
  GlobalData::set_g_StoreType(eAppStoreType::Apple);
  Load(
      R"(<DataList data_id="TBC_AppProperty"><Row AppIdentifier="211" DevStoreType="Google"/></DataList>)");
  EXPECT_EQ(GlobalData::g_StoreType(), eAppStoreType::Apple);  // a live build keeps its own
  GlobalData::set_g_ApplicationIdentifier(Id::local_aos);
  Load(
      R"(<DataList data_id="TBC_AppProperty"><Row AppIdentifier="7" DevStoreType="Develop"/></DataList>)");
  EXPECT_EQ(GlobalData::g_StoreType(), eAppStoreType::Develop);
}

TEST_F(AppPropertyInfoManagerTest, DumpsCarryNoSecrets) {
  const std::string dump = Load().DebugInfo();
  // Finding an ordinary value first shows that the dump has content; an empty dump would pass the
  // searches below.
  EXPECT_NE(dump.find("AppIdentifier=13"), std::string::npos) << dump;
  for (const char* secret :
       {"naver-secret", "consumer-secret", "line-secret", "wechat-secret", "midas-secret", "cid"}) {
    EXPECT_EQ(dump.find(secret), std::string::npos) << secret;
  }
}

// ---- what GlobalData reads of the table

TEST_F(AppPropertyInfoManagerTest, SignInPlatformsFollowTheCurrentRow) {
  EXPECT_EQ(GlobalData::g_LoginAllowFlag(), F::ALL);  // the editor build without a table
  GlobalData::set_g_ApplicationIdentifier(Id::live_aos);
  EXPECT_EQ(GlobalData::g_LoginAllowFlag(), F::Guest);  // any other build without a row
  Load();
  EXPECT_EQ(GlobalData::g_LoginAllowFlag(), F::Guest | F::Google);
  const struct {
    LoginPlatform platform;
    bool allowed;
  } cases[] = {
      {LoginPlatform::DeviceKey, true}, {LoginPlatform::Guest, true},
      {LoginPlatform::Google, true},    {LoginPlatform::ID_PW, false},
      {LoginPlatform::Facebook, false}, {LoginPlatform::YSDK_QQ, false},
      {LoginPlatform::None, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GlobalData::IsAllowLogin(c.platform), c.allowed) << static_cast<int>(c.platform);
  // One shared bit is enough: Google is allowed although Line is not.
  EXPECT_TRUE(GlobalData::ContainAllowLogin(F::Google | F::Line));
  EXPECT_FALSE(GlobalData::ContainAllowLogin(F::Line));
}

TEST_F(AppPropertyInfoManagerTest, ASingleSignInIsOneNamedValue) {
  const struct {
    const char* flags;
    bool single;
  } cases[] = {{"Guest", true},
               {"PlatformAll", true},
               {"ALL", true},
               {"Guest|Google", false},
               {"YSDK|X7", false}};
  // The names PlatformAll and ALL are found again only if the value keeps its bits, which it would
  // not do off iOS.
  engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);  // keep every bit
  for (const auto& c : cases) {
    // The joined text is a temporary that lives until the end of this statement, so its pointer is
    // good for the length of the Load call only.
    Load((std::string(
              R"(<DataList data_id="TBC_AppProperty"><Row AppIdentifier="0" LoginAllowFlag=")") +
          c.flags + R"("/></DataList>)")
             .c_str());
    EXPECT_EQ(GlobalData::g_LoginIsSingle(), c.single) << c.flags;
  }
}

TEST_F(AppPropertyInfoManagerTest, TheDefaultLanguage) {
  using L = engine::SystemLanguage;
  const struct {
    Id build;
    eGlobalType region;
    L device;
    bool table;
    const char* expected;
  } cases[] = {
      {Id::editor, eGlobalType::WL, L::ChineseTraditional, true, "ChineseTW"},  // supported
      {Id::editor, eGlobalType::WL, L::Japanese, true, "Korean"},               // the row's default
      {Id::dev_aos, eGlobalType::WL, L::English, true,
       "English"},  // no languages: the default row's
      {Id::dev_aos, eGlobalType::WL, L::Japanese, true,
       "English"},  // no default text: the region's
      {Id::live_ios, eGlobalType::CN, L::ChineseSimplified, false, "Chinese"},
      {Id::live_ios, eGlobalType::CN, L::Japanese, false, "Chinese"},
      {Id::live_ios, eGlobalType::_NOT_USED_KR, L::Japanese, false, "Korean"},
  };
  for (const auto& c : cases) {
    // Cases without a table must not see the rows that an earlier case loaded.
    AppPropertyInfoManager::ClearInstance();
    if (c.table) Load();
    // Build and region are set separately, so a case can pair a build with a region that Init
    // would not give it.
    GlobalData::set_g_ApplicationIdentifier(c.build);
    GlobalData::set_g_GlobalType(c.region);
    engine::Application::set_systemLanguage(c.device);
    EXPECT_EQ(GlobalData::g_DefaultLocalize(), c.expected) << engine::ToString(c.device);
  }
}

}  // namespace
