/*
 * Drives the title page, PAGE_Title, through a start inside a simulated engine and checks what the
 * player would see and what the page asks of its neighbours. Two static functions, the
 * login-failure decision and the background choice, are checked by tables alone, and SetupProperty
 * against freshly loaded property tables. The scene tests boot a StartScene on a Harness, run
 * frames until a condition holds, tap or answer popups, then read the recorded call lists. Ports,
 * GlobalData and the property manager are reached through static calls, so what a test installs or
 * sets there outlives its local objects and is reset by hand at the end. The last part swaps the
 * scene's fake login and account for the client's own, talking to sandbox servers.
 */
#include "startup/PAGE_Title.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/AlarmManager.h"
#include "base/AppPropertyInfoManager.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/bundles/AssetBundlePacker.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "engine/ui/UILabel.h"
#include "framework/core/WQX_Path.h"
#include "framework/media/audio/WQ_Audio.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "kvl/testing/StringTable.h"
#include "platform/PlatformServices.h"
#include "platform/PlatformStartPort.h"
#include "platform/QVRLogin.h"
#include "platform/StartClientPorts.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerUiPort.h"
#include "player/SaveMainData.h"
#include "startup/StartNoticePort.h"
#include "startup/StartScene_test.h"
#include "startup/TitleEffectPort.h"

namespace {

using shell_testing::Contains;
using start_testing::StartScene;
using Action = PAGE_Title::eLoginFailureAction;
using Code = KVL::DisconnectErrorCode;

// Pins the whole decision as a pure function of four inputs, so no page or scene is needed. The
// rows sit in pairs that differ in one or two inputs, which shows what tips the result.
TEST(TitleLoginFailureTest, FailureReportsAreDecidedInTableOrder) {
  struct Case {
    int32_t error;
    eLoginProgress progress;
    int retriesLeft;
    bool onlyLogin;
    Action expected;
  };
  // The codes are cast to plain integers because the function takes the raw number, which also has
  // to carry values outside the enum's names such as 4000 and 3999.
  const int32_t connectFail = static_cast<int32_t>(Code::ConnectFail);
  const int32_t maintenance = static_cast<int32_t>(Code::ServerMaintenance);
  // The first two rows mark a boundary: 4000 is a platform kickout while 3999, with everything
  // else equal, is an ordinary disconnect. A connect failure is retried in the Connect stage with
  // one retry left, yet at GameServerMaintenance the same remaining retry still ends in
  // ConnectFailed, so the count alone does not earn a retry. Maintenance leads to its check in a
  // normal login but to a plain disconnect when onlyLogin is set.
  const Case cases[] = {
      {4000, eLoginProgress::Connect, 1, false, Action::PlatformKickout},
      {3999, eLoginProgress::Connect, 1, false, Action::ShellDisconnect},
      {connectFail, eLoginProgress::Connect, 1, false, Action::RetryConnect},
      {connectFail, eLoginProgress::Login, 0, false, Action::ConnectFailed},
      {connectFail, eLoginProgress::GameServerMaintenance, 1, false, Action::ConnectFailed},
      {static_cast<int32_t>(Code::LoginIncorrectPlatformKey), eLoginProgress::Login, 1, false,
       Action::ToastAndButtons},
      {static_cast<int32_t>(Code::LoginRegistFailed), eLoginProgress::Login, 1, true,
       Action::ToastAndButtons},
      {maintenance, eLoginProgress::Login, 1, false, Action::MaintenanceCheck},
      {maintenance, eLoginProgress::Login, 1, true, Action::ShellDisconnect},
      {static_cast<int32_t>(Code::Normal), eLoginProgress::Login, 1, false,
       Action::ShellDisconnect},
  };
  for (const Case& c : cases) {
    // Expectations do not stop the loop, so one run reports every wrong row; the message repeats
    // the inputs because the rows have no names.
    EXPECT_EQ(PAGE_Title::DecideLoginFailure(c.error, c.progress, c.retriesLeft, c.onlyLogin),
              c.expected)
        << "error " << c.error << ", progress " << static_cast<int>(c.progress) << ", retries "
        << c.retriesLeft << ", OnlyLogin " << c.onlyLogin;
  }
}

// The title page in the scene, none before it is made.
PAGE_Title* FindTitle() {
  // Looks the page up afresh at each call, so callers inside a wait condition may run it before
  // the page exists and must test for null.
  auto titles = engine::FindObjectsOfType<PAGE_Title>();
  return titles.empty() ? nullptr : titles.front();
}

class TitleTest : public ::testing::Test {
 protected:
  // May return null before the page is made, so the tests dereference it after OpenTitleToButtons
  // or a wait that has found the page.
  PAGE_Title* Title() { return FindTitle(); }
  // Guest, then Yes in the box that asks.
  void LoginAsGuest() {
    h.Tap("**/PAGE_Title/LoginBtnParent/LoginMulti/LoginGuest");
    // A fatal assertion leaves this helper but not the test that called it; the failure is
    // recorded and the caller goes on to its own checks.
    ASSERT_TRUE(s.shell.RunUntilPopup());
    h.Frames(30);
    s.shell.Answer(2, 1);
  }
  // Must stay declared before the scene: members are built in this order and destroyed in reverse,
  // and the scene is constructed from a reference to the harness.
  engine::testing::Harness h;
  StartScene s{h, true};
};

// Runs the complete first start twice, differing in the account's IsNew flag alone, to show that
// the flag picks the page behind the touch: PAGE_Prolog with it, PAGE_Main without.
TEST(TitleFlowTest, AGuestLoginLeadsToTheGameOrThePrologueByTheAccountsNewFlag) {
  for (bool isNew : {false, true}) {
    SCOPED_TRACE(isNew ? "a new account" : "a returning account");
    // A new harness and scene for each round keep the recorded calls and actions of the first
    // account out of the exact comparisons made for the second.
    engine::testing::Harness harness;
    StartScene scene(harness, true);
    if (isNew) scene.account->flags.insert(eLOGIN_HAS_FLAG::IsNew);
    ASSERT_TRUE(scene.OpenTitleToButtons());
    EXPECT_TRUE(Contains(scene.shell.actions, "POF:POPUP_Download"));
    // The next two checks have to come before the guest button is tapped, since the tap itself
    // leads to a login and to the silent connect.
    EXPECT_TRUE(scene.login->calls.empty()) << "the first start logged in by itself";
    EXPECT_FALSE(Contains(scene.shell.calls, "platform.TitleSilentConnect"));

    harness.Tap("**/PAGE_Title/LoginBtnParent/LoginMulti/LoginGuest");
    ASSERT_TRUE(scene.shell.RunUntilPopup());
    harness.Frames(30);
    scene.shell.Answer(2, 1);
    // Compares the complete list, so a second or a different login request would fail here as well
    // as a missing one.
    EXPECT_EQ(scene.login->calls, (std::vector<std::string>{"PlatformLogin:3"}));
    auto* title = engine::FindObjectsOfType<PAGE_Title>().front();
    ASSERT_TRUE(harness.RunUntil([&] { return title->TouchToStartShown(); }, 60, "touch to start"));
    EXPECT_FALSE(title->LoginButtonsShown());
    EXPECT_EQ(shell_testing::Count(scene.shell.calls, "platform.TitleSilentConnect"), 1)
        << "the touch to start signs in to the game services silently, once";

    harness.Tap("**/PAGE_Title/BackgroundCollider");
    EXPECT_TRUE(scene.shell.RunUntilPage(isNew ? "PAGE_Prolog" : "PAGE_Main"));
    // Read after the next page has come up: for the new account the flag set above must be gone by
    // then, while for the returning one it was absent from the start.
    EXPECT_FALSE(scene.account->flags.contains(eLOGIN_HAS_FLAG::IsNew));
  }
}

TEST_F(TitleTest, AConnectFailureIsRetriedOnceHalfASecondLaterThenTheButtonsReturn) {
  // The fake answers each login attempt with the same failure, so the first attempt uses up the
  // retry and the second has to end at the buttons with a toast.
  s.login->answer = [](const StartLoginPort::delegateLoginProcess& handler) {
    handler(false, eLoginProgress::Connect, static_cast<int32_t>(Code::ConnectFail), "no server");
  };
  ASSERT_TRUE(s.OpenTitleToButtons());
  LoadEnglishStringTable();  // the toast as the player reads it (the start flow emptied the table)
  LoginAsGuest();
  ASSERT_TRUE(h.RunUntil([&] { return Title()->LoginButtonsShown(); }, 120, "the buttons again"));
  // Two entries mean one retry, and the second attempt is recorded as "Hack" rather than as
  // another "PlatformLogin:3". This is a fatal check because the next line reads the time of the
  // second call.
  ASSERT_EQ(s.login->calls, (std::vector<std::string>{"PlatformLogin:3", "Hack"}));
  // The small allowance of 0.02 seconds absorbs the granularity of frames; there is no upper bound
  // here beyond the 120 given to the wait above.
  EXPECT_GE(s.login->callTimes[1] - s.login->callTimes[0], PAGE_Title::kConnectRetryDelay - 0.02f);
  auto* toast = h.Find<UILabel>("**/Alarm/Frame/Text");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->text(), "Could not connect to the server. Please try again later.");
  EXPECT_FALSE(Title()->TouchToStartShown());
}

// The brand image and title of the build's region, else of WL; a missing picture is hidden.
TEST(TitleBrandTest, TheRegionsBrandImagesShowAndAMissingOneIsHidden) {
  // Makes a real encoded picture of one colour. The pictures differ in width (8, 16 and 4), so the
  // width of the loaded texture is enough to tell which record it came from.
  const auto png = [](int w, int h) {
    engine::Texture2D source(w, h, engine::TextureFormat::ARGB32, false);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) source.SetPixel(x, y, engine::Color32(10, 200, 10, 255));
    }
    return source.EncodeToPNG();
  };
  PAGE_Title::TitleGlobalData wl;
  wl.m_GlobalType = eGlobalType::WL;
  wl.m_BIImageAsset = png(8, 4);
  wl.m_BIImagePosition = {10, 20, 0};
  wl.m_BITitleAsset = png(16, 2);
  // This record has no title picture on purpose. In the CN case the image is 4 wide and the title
  // is expected hidden, although the WL record has a title 16 wide: the record is chosen as a
  // whole, and a picture it lacks is not borrowed from the fallback.
  PAGE_Title::TitleGlobalData cn;
  cn.m_GlobalType = eGlobalType::CN;
  cn.m_BIImageAsset = png(4, 4);
  cn.m_BIImagePosition = {-30, 0, 0};
  struct Case {
    const char* name;
    std::vector<PAGE_Title::TitleGlobalData> list;
    eGlobalType region;
    int imageWidth;  // 0: hidden
    float imageX;
    int titleWidth;
  };
  const std::vector<Case> cases = {
      {"the region's own", {wl, cn}, eGlobalType::CN, 4, -30, 0},
      {"the fallback's own", {wl, cn}, eGlobalType::WL, 8, 10, 16},
      {"the fallback for a region without one", {wl}, eGlobalType::CN, 8, 10, 16},
      {"none at all", {}, eGlobalType::WL, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::Harness h;
    StartScene s(h, true);
    engine::GameObject* source = engine::TemplateRegistry::Get("Prefabs/PAGE/PAGE_Title");
    ASSERT_NE(source, nullptr);
    // The list is put on the template, not on a page, because the page made from it during the
    // boot places its brand in its set-up, too early for a test to change it afterwards. Each case
    // overwrites the list, the empty one included.
    source->GetComponent<PAGE_Title>()->m_GlobalBIList = c.list;
    s.shell.main->m_EditorGlobalType =
        c.region;  // the shell's start sets the editor build's region
    ASSERT_TRUE(s.shell.Boot());
    // The brand is placed during the page's set-up, which ends with the version text.
    PAGE_Title* title = nullptr;
    // The wait looks for the page again in every frame, since it does not exist when the waiting
    // starts, and it leaves the pointer set for the checks below.
    ASSERT_TRUE(h.RunUntil(
        [&] {
          title = FindTitle();
          return title != nullptr && !title->m_VersionText->text().empty();
        },
        120, "the title's set-up"));
    // The brand fades in before the download popup opens.
    ASSERT_TRUE(h.RunUntil([&] { return Contains(s.shell.actions, "POF:POPUP_Download"); }, 300,
                           "the end of the brand fade"));
    // Checks image and title by the same rule: a width of 0 means the picture must be fully
    // transparent, another width means a texture of that width at full opacity. The second holds
    // only once the fade is over, hence the wait above.
    for (auto [loader, width] : {std::pair{title->m_BIImage.get(), c.imageWidth},
                                 std::pair{title->m_BITitle.get(), c.titleWidth}}) {
      ASSERT_NE(loader, nullptr);
      if (width == 0) {
        EXPECT_FLOAT_EQ(loader->UITexture()->alpha(), 0.0f);
      } else {
        ASSERT_NE(loader->GetTexture(), nullptr);
        EXPECT_EQ(loader->GetTexture()->width(), width);
        EXPECT_FLOAT_EQ(loader->UITexture()->alpha(), 1.0f);
      }
    }
    // The position is compared for a shown image alone; the case without records has no position
    // to expect.
    if (c.imageWidth != 0) {
      EXPECT_FLOAT_EQ(title->m_BIImage->transform().localPosition().x, c.imageX);
    }
    // The region is static state that the boot changed through the editor setting, so it is put
    // back to WL before the next case or test reads it.
    GlobalData::set_g_GlobalType(eGlobalType::WL);
  }
}

// The application property's title records: the current build's, else the default row's.
constexpr const char* kTitleTable = R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="1" data_id="TBC_AppProperty">
  <Row AppIdentifier="0" GameRatingIndex="2" LoginAllowFlag="ALL">%DEFAULT%</Row>
  <Row AppIdentifier="13" GameRatingIndex="-1" LoginAllowFlag="ALL">%CURRENT%</Row>
</DataList>
)";

// Fills the two rows of the table. An empty record leaves its row without a Title element, which
// is how the tests say that a row has none. Both placeholders are 9 characters long, the length
// given to replace; a placeholder missing from the text would make find return npos and replace
// throw.
std::string TitleTable(const std::string& defaultRecord, const std::string& currentRecord) {
  std::string text = kTitleTable;
  text.replace(text.find("%DEFAULT%"), 9, defaultRecord);
  text.replace(text.find("%CURRENT%"), 9, currentRecord);
  return text;
}

// Loads a table per case and reads it into fresh settings, so "changed" here means different from
// the defaults of TitleSettings. With no record in either row nothing changes and the part number
// comes out as 3, or as 0 when the region is CN.
TEST(TitlePropertyTest, TheTitleRecordInForceWithItsFallbacksAndWhetherItChanged) {
  const std::string full =
      R"(<Title PartNumber="2" TITLE_EFFECT="UI_Title" BG_IMAGE_DAY="sky_day" BG_IMAGE_NIGHT="sky_night" )"
      R"(BG_RESOURCE_PATH="images/sky" TITLE_EFFECT_RESOURCE="title_fx" SHOW_BI_IMAGE="false" FXBelowUI="true"/>)";
  const std::string bare = R"(<Title PartNumber="1" SHOW_BI_IMAGE="true"/>)";
  struct Case {
    const char* name;
    std::string defaultRecord, currentRecord;
    eGlobalType region;
    bool changed;
    int part;
    const char *day, *night, *resource, *effect;
    bool showBI, below;
  };
  // In the first case both rows have a record and the current build's wins, giving part 2 instead
  // of 1. In the second the current row is empty, so the default row supplies the same values. In
  // the third the record names no pictures, and the day name, night name and path all become the
  // built-in ones while the effect stays empty.
  const Case cases[] = {
      {"the current build's", bare, full, eGlobalType::WL, true, 2, "sky_day", "sky_night",
       "images/sky", "UI_Title", false, true},
      {"the default row's for a build without one", full, "", eGlobalType::WL, true, 2, "sky_day",
       "sky_night", "images/sky", "UI_Title", false, true},
      {"empty names take the built-in background", "", bare, eGlobalType::WL, true, 1,
       "quarnwick_login", "quarnwick_login", "images/quarnwick_login", "", true, false},
      {"none at all, elsewhere", "", "", eGlobalType::WL, false, 3, "", "", "", "", true, false},
      {"none at all, in the CN build", "", "", eGlobalType::CN, false, 0, "", "", "", "", true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalData::Reset();
    GlobalData::set_g_ApplicationIdentifier(ApplicationIdentifier::dev_aos);
    // Identifier and region are set after Reset, which would otherwise undo them, and before
    // SetupProperty, whose result depends on both: on the identifier for the row and on the region
    // for the defaults without a record.
    GlobalData::set_g_GlobalType(c.region);
    AppPropertyInfoManager::ClearInstance();
    AppPropertyInfoManager::Instance().ImmediateLoad(TitleTable(c.defaultRecord, c.currentRecord));
    PAGE_Title::TitleSettings settings;
    EXPECT_EQ(PAGE_Title::SetupProperty(settings), c.changed);
    EXPECT_EQ(settings.mPartNum, c.part);
    EXPECT_EQ(settings.mBG_IMAGE_DAY, c.day);
    EXPECT_EQ(settings.mBG_IMAGE_NIGHT, c.night);
    EXPECT_EQ(settings.mBG_RESOURCE_PATH, c.resource);
    EXPECT_EQ(settings.mTITLE_EFFECT, c.effect);
    EXPECT_EQ(settings.mShowBI, c.showBI);
    EXPECT_EQ(settings.mFXBelowUI, c.below);
    // The same record again is no change, also where an empty name stands for the built-in one.
    EXPECT_FALSE(PAGE_Title::SetupProperty(settings));
  }
  AppPropertyInfoManager::ClearInstance();
  GlobalData::Reset();
}

// One settings object is carried through the cases, so each row is judged against the one before
// it and the order of the rows is part of the test.
TEST(TitlePropertyTest, ANewEffectOrBackgroundIsAChangeAndTheRestIsNot) {
  GlobalData::Reset();
  GlobalData::set_g_ApplicationIdentifier(ApplicationIdentifier::dev_aos);
  // Drops the previous manager before loading, so that a record under test is read from its own
  // table alone. The default row stays empty, which leaves the current build's row as the single
  // source.
  const auto load = [](const std::string& record) {
    AppPropertyInfoManager::ClearInstance();
    AppPropertyInfoManager::Instance().ImmediateLoad(TitleTable("", record));
  };
  PAGE_Title::TitleSettings settings;
  load(R"(<Title PartNumber="3" TITLE_EFFECT="UI_Title"/>)");
  ASSERT_TRUE(PAGE_Title::SetupProperty(settings));
  // Starting from effect UI_Title, the first row alters the part number and the two switches and
  // is no change. The next three alter the effect, the day picture and the night picture in turn,
  // and each is one. The last alters the part number and the resource path, which again does not
  // count.
  const std::pair<const char*, bool> cases[] = {
      {R"(<Title PartNumber="2" TITLE_EFFECT="UI_Title" SHOW_BI_IMAGE="true" FXBelowUI="true"/>)",
       false},
      {R"(<Title PartNumber="2" TITLE_EFFECT="UI_Other"/>)", true},
      {R"(<Title PartNumber="2" TITLE_EFFECT="UI_Other" BG_IMAGE_DAY="sky_day"/>)", true},
      {R"(<Title PartNumber="2" TITLE_EFFECT="UI_Other" BG_IMAGE_DAY="sky_day" BG_IMAGE_NIGHT="n"/>)",
       true},
      {R"(<Title PartNumber="5" TITLE_EFFECT="UI_Other" BG_IMAGE_DAY="sky_day" BG_IMAGE_NIGHT="n" BG_RESOURCE_PATH="x"/>)",
       false},
  };
  for (const auto& [record, changed] : cases) {
    SCOPED_TRACE(record);
    load(record);
    EXPECT_EQ(PAGE_Title::SetupProperty(settings), changed);
  }
  // The last row reported no change, yet its part number must have been stored: the result speaks
  // of effect and background, not of whether the settings were updated.
  EXPECT_EQ(settings.mPartNum, 5);
  AppPropertyInfoManager::ClearInstance();
  GlobalData::Reset();
}

// The hours 5 and 6, and 17 and 18, sit on both sides of the two switches. Seventeen still belongs
// to the day, so the day picture lasts until the clock reads 18.
TEST(TitleBackgroundTest, TheDayImageShowsFromSixToSeventeenOClockAndTheNightImageOtherwise) {
  PAGE_Title::TitleSettings settings;
  settings.mBG_IMAGE_DAY = "sky_day";
  settings.mBG_IMAGE_NIGHT = "sky_night";
  const std::pair<int, const char*> cases[] = {
      {0, "sky_night"}, {5, "sky_night"},  {6, "sky_day"},   {12, "sky_day"},
      {17, "sky_day"},  {18, "sky_night"}, {23, "sky_night"}};
  for (const auto& [hour, image] : cases)
    EXPECT_EQ(PAGE_Title::BackgroundImageFor(settings, hour), image) << hour << " o'clock";
}

// The effect player as the title uses it: loads (failing those not in `known`), plays and
// destroys, each noted as "Load:id@queue", "Bundle:id@queue:bundle", "Play:id>parent",
// "Destroy:id".
class TitleEffects : public TitleEffectPort {
 public:
  // Keeps a reference to the caller's list, not a copy, so the list must live until the port is
  // reset. The set of known ids is taken over by value.
  explicit TitleEffects(std::vector<std::string>& calls, std::set<std::string> known)
      : calls_(calls), known_(std::move(known)) {}
  bool LoadEffectImmediate(std::string_view id, int queue) override {
    calls_.push_back("Load:" + std::string(id) + "@" + std::to_string(queue));
    // An id outside the known set fails here, and this failure is what makes the title go on to
    // the bundle. Passing an empty set therefore selects the bundle path in a test.
    return known_.contains(std::string(id));
  }
  bool LoadEffectFromBundle(std::string_view id, int queue, engine::AssetBundle* bundle) override {
    calls_.push_back("Bundle:" + std::string(id) + "@" + std::to_string(queue) + ":" +
                     (bundle != nullptr ? bundle->name() : std::string("none")));
    // Loading succeeds whenever a bundle was handed over; its content is not looked at, and the
    // bundle's name in the note tells which one the page opened.
    return bundle != nullptr;
  }
  void PlayEffectAll(std::string_view id, engine::GameObject* parent) override {
    calls_.push_back("Play:" + std::string(id) + ">" +
                     (parent != nullptr ? parent->name() : std::string("none")));
  }
  void DestroyEffect(std::string_view id) override {
    calls_.push_back("Destroy:" + std::string(id));
  }

 private:
  std::vector<std::string>& calls_;
  std::set<std::string> known_;
};

// The title's presentation on the first start: the title settings of the build, the built-in
// background, the effect at its panel's queue under its anchor, the looping title music, then the
// brand fade (by the part number) that opens the download popup, asking for app tracking first
// when the player has not decided.
TEST(TitlePresentationTest, TheBrandFadeOpensTheDownloadPopupAfterTheEffectAndTheMusicStart) {
  // A tracking value of 0 stands for a player who has not decided, the one value for which the
  // permission request is expected; the cases also use 1 and -1, where it must not appear.
  struct Case {
    const char* name;
    const char* record;
    int tracking;
    bool effectInBundles;
    float popupAfter;  // seconds from the page's begin
    bool lineShown;
    engine::RuntimePlatform platform = engine::RuntimePlatform::WindowsPlayer;
  };
  // Each case changes several things at once to cover part number, effect source, panel and
  // platform in few runs. Part 2 opens the popup after about 2 seconds, parts 1 and 3 after about
  // 2.5, and part 3 is the one that hides the line.
  const Case cases[] = {
      {"part 3: image and title together, the line hidden",
       R"(<Title PartNumber="3" TITLE_EFFECT="UI_Title"/>)", 0, true, 2.5f, false},
      {"part 2: the title alone, effect below the page",
       R"(<Title PartNumber="2" TITLE_EFFECT="UI_Title" FXBelowUI="true"/>)", 1, true, 2.0f, true},
      {"part 1: the effect from the application's own bundle",
       R"(<Title PartNumber="1" TITLE_EFFECT="UI_Title" TITLE_EFFECT_RESOURCE="title_fx"/>)", -1,
       false, 2.5f, true},
      {"on Android the application's own bundle by a file request",
       R"(<Title PartNumber="1" TITLE_EFFECT="UI_Title" TITLE_EFFECT_RESOURCE="title_fx"/>)", -1,
       false, 2.5f, true, engine::RuntimePlatform::Android},
  };
  const auto png = [] {
    engine::Texture2D source(6, 4, engine::TextureFormat::ARGB32, false);
    return source.EncodeToPNG();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::HarnessOptions options;
    options.platform = c.platform;
    engine::testing::Harness h(options);
    std::vector<std::string> effects;
    // Installed before the scene is booted, since the page loads and plays its effect while it
    // begins.
    TitleEffectPort::Install(std::make_unique<TitleEffects>(
        effects, c.effectInBundles ? std::set<std::string>{"UI_Title"} : std::set<std::string>{}));
    engine::GameObject::Create("Audio").AddComponent<WQ_Audio>();
    const std::vector<uint8_t> picture = png();
    // Supplies the built-in background under the path the page falls back to when its record names
    // no picture. It is 6 pixels wide, which the check on the loaded texture uses to recognise it.
    engine::Resources::Add("images/quarnwick_login",
                           std::make_unique<engine::TextAsset>(
                               "quarnwick_login", std::string(picture.begin(), picture.end())));
    if (!c.effectInBundles) {
      engine::AssetBundlePacker packer("title_fx");
      packer.Add("template.effect", "UI_Title.prefab", "{}");
      std::string error;
      // The bundle is written as a real file in the streaming assets folder, because the page has
      // to open it by the name in TITLE_EFFECT_RESOURCE. It must be there before the boot.
      const std::filesystem::path file = WQX_Path::GetStreamingAssetsPath("title_fx");
      std::filesystem::create_directories(file.parent_path());
      ASSERT_TRUE(packer.WriteFile(file, nullptr, error)) << error;
    }
    StartScene s(h, true);
    s.shell.platform->appTracking = c.tracking;
    GlobalData::set_g_ApplicationIdentifier(ApplicationIdentifier::dev_aos);
    // Identifier and table have to be in place before the boot, because the page reads its
    // settings while it begins.
    AppPropertyInfoManager::Instance().ImmediateLoad(TitleTable("", c.record));
    ASSERT_TRUE(s.shell.Boot());
    PAGE_Title* title = nullptr;
    ASSERT_TRUE(h.RunUntil(
        [&] {
          title = FindTitle();
          return title != nullptr && title->TitleBGMObject() != nullptr;
        },
        120, "the title's begin"));
    // The clock starts when the music object first exists, which the test takes as the page's
    // begin; the popup time further down is measured from here.
    const float begun = engine::Time::time();
    // The background: no bundle picture of the hour before the game's bundles, so the built-in one.
    ASSERT_TRUE(h.RunUntil([&] { return title->m_BGImageLoader->GetTexture() != nullptr; }, 5,
                           "the built-in background"));
    EXPECT_EQ(title->m_BGImageLoader->GetTexture()->width(), 6);
    // The effect at the first render queue of its panel, played under its anchor.
    const UIPanel& panel =
        title->Settings().mFXBelowUI ? *title->m_UIBelowPanel : *title->m_UIAbovePanel;
    const std::string queue = std::to_string(panel.startingRenderQueue);
    // With the effect known the notes are a load and a play. Without it the failed load stays in
    // the list, followed by the bundle load from title_fx and then the play, so the order of the
    // two attempts is checked too.
    std::vector<std::string> expected = {"Load:UI_Title@" + queue};
    if (!c.effectInBundles) expected.push_back("Bundle:UI_Title@" + queue + ":title_fx");
    expected.push_back("Play:UI_Title>BIEffectParent");
    EXPECT_EQ(effects, expected);
    // The title music loops.
    auto* music = title->TitleBGMObject()->GetComponent<engine::AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip()->name(), "BG_Title");
    EXPECT_TRUE(music->loop());
    // This case ends early, so it does the same clean-up as the end of the loop; whatever is added
    // to one of the two places belongs in the other as well.
    if (c.platform == engine::RuntimePlatform::Android) {
      // The rest of the start on Android asks for the storage permission first (its own tests).
      TitleEffectPort::Reset();
      engine::Resources::Remove("images/quarnwick_login");
      AppPropertyInfoManager::ClearInstance();
      GlobalData::Reset();
      continue;
    }

    // Makes the timing below meaningful: the popup must not have opened yet, although music,
    // background and effect are already there.
    EXPECT_FALSE(Contains(s.shell.actions, "POF:POPUP_Download"));
    ASSERT_TRUE(h.RunUntil([&] { return Contains(s.shell.actions, "POF:POPUP_Download"); }, 400,
                           "the download popup"));
    // For part 2 the popup has to come between 1.95 and 2.5 seconds after the begin, for the other
    // parts between 2.45 and 3.0. The lower bound would catch a popup that does not wait for the
    // fade.
    const float opened = engine::Time::time() - begun;
    EXPECT_GE(opened, c.popupAfter - 0.05f);
    EXPECT_LE(opened, c.popupAfter + 0.5f);  // the popup's own opening follows the fade
    EXPECT_EQ(Contains(s.shell.calls, "platform.RequestAppTracking"), c.tracking == 0);
    EXPECT_EQ(title->m_BILine->alpha() > 0.0f, c.lineShown);
    if (title->Settings().mPartNum == 2) {
      // Part 2 gets a little more time before its picture is required at full opacity. The other
      // parts use different widgets, so this one must stay at zero.
      h.Seconds(0.3f);
      EXPECT_FLOAT_EQ(title->m_BI_Part2->alpha(), 1.0f);
    } else {
      EXPECT_FLOAT_EQ(title->m_BI_Part2->alpha(), 0.0f);
    }

    // The page's end fades the music out over half a second and lets the effect go.
    ASSERT_TRUE(s.OpenTitleToButtons());
    // A weak handle taken while the page still exists: it turns null when the music object is
    // destroyed, so the object can be followed after the page that started it has gone.
    engine::Ref<engine::GameObject> playing(title->TitleBGMObject());
    h.Tap("**/PAGE_Title/LoginBtnParent/LoginMulti/LoginGuest");
    ASSERT_TRUE(s.shell.RunUntilPopup());
    h.Frames(30);
    s.shell.Answer(2, 1);
    ASSERT_TRUE(h.RunUntil([&] { return title->TouchToStartShown(); }, 60, "touch to start"));
    // Emptied just before the touch, so that the list afterwards holds what the page's end alone
    // caused.
    effects.clear();
    h.Tap("**/PAGE_Title/BackgroundCollider");
    ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Main"));
    EXPECT_EQ(effects, std::vector<std::string>{"Destroy:UI_Title"});
    // The object must still be there when the next page is up, or the music was cut off. A further
    // 0.6 seconds is longer than the half-second fade, so by then it has to be gone.
    ASSERT_NE(playing.get(), nullptr) << "the music stopped without its fade";
    h.Seconds(0.6f);
    EXPECT_EQ(playing.get(), nullptr) << "the music outlived its fade";
    TitleEffectPort::Reset();
    engine::Resources::Remove("images/quarnwick_login");
    AppPropertyInfoManager::ClearInstance();
    GlobalData::Reset();
  }
}

// The title page of a build whose application property is `table` (the content's row shape),
// run until the download popup has closed and the login buttons show.
class TitleWithTable {
 public:
  // The development build of WL, or the editor's build of the region (the row of identifier 0).
  TitleWithTable(const std::string& table, std::vector<std::string>& effects,
                 std::optional<eGlobalType> editorRegion = std::nullopt)
      : s(h, true) {
    // Both effect ids used by the reload test are known here, so neither load falls back to a
    // bundle.
    TitleEffectPort::Install(
        std::make_unique<TitleEffects>(effects, std::set<std::string>{"UI_Title", "UI_Other"}));
    // The two ways of choosing a build exclude each other: with an editor region the boot is left
    // to set the build from it, otherwise the identifier is set directly to the one that matches
    // row 13.
    if (editorRegion) {
      s.shell.main->m_EditorGlobalType = *editorRegion;
    } else {
      GlobalData::set_g_ApplicationIdentifier(ApplicationIdentifier::dev_aos);
    }
    AppPropertyInfoManager::Instance().ImmediateLoad(table);
  }
  // The body of the destructor runs before the scene and the harness are destroyed, so the port is
  // released, together with its reference to the caller's list, while the engine still exists. The
  // list must therefore be declared before this object.
  ~TitleWithTable() {
    TitleEffectPort::Reset();
    AppPropertyInfoManager::ClearInstance();
    GlobalData::Reset();
  }
  // Until the page's set-up has ended (with the version text).
  PAGE_Title* SetUp() {
    if (!s.shell.Boot()) return nullptr;
    PAGE_Title* title = nullptr;
    const bool done = h.RunUntil(
        [&] {
          title = FindTitle();
          return title != nullptr && !title->m_VersionText->text().empty();
        },
        120, "the title's set-up");
    return done ? title : nullptr;
  }
  // Goes on from the set-up to the login buttons and gives null if either step fails, so callers
  // assert the pointer before they use it. The page is looked up again at the end instead of
  // reusing the earlier pointer.
  PAGE_Title* Open() {
    if (SetUp() == nullptr || !s.OpenTitleToButtons()) return nullptr;
    return engine::FindObjectsOfType<PAGE_Title>().front();
  }
  // Declared before the scene because the scene is built from it and must be destroyed first.
  engine::testing::Harness h;
  StartScene s;
};

// A property table loaded again while the download popup ran rebuilds the title: a new effect or
// background replaces the old effect and plays the brand fade again, which opens no second popup.
TEST(TitleReloadTest, AChangedTitleRecordAfterTheDownloadReplacesTheEffectAndFadesTheBrandAgain) {
  struct Case {
    const char* name;
    const char* reloaded;
    std::vector<std::string> effects;
  };
  // The new effect gives three notes in this order: the old one destroyed, the new one loaded,
  // then played. The same record must leave the list empty, which shows that an unchanged title is
  // not rebuilt.
  const Case cases[] = {
      {"a new effect",
       R"(<Title PartNumber="3" TITLE_EFFECT="UI_Other"/>)",
       {"Destroy:UI_Title", "Load:UI_Other@3000", "Play:UI_Other>BIEffectParent"}},
      {"the same record", R"(<Title PartNumber="3" TITLE_EFFECT="UI_Title"/>)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> effects;
    TitleWithTable t(TitleTable("", R"(<Title PartNumber="3" TITLE_EFFECT="UI_Title"/>)"), effects);
    PAGE_Title* title = t.Open();
    ASSERT_NE(title, nullptr);
    // Opening the page has already noted the first load and play; they are removed so that the
    // comparison sees the reload alone.
    effects.clear();
    t.h.Frames(1);
    AppPropertyInfoManager::Instance().ImmediateLoad(TitleTable("", c.reloaded));
    // Called directly to stand for the end of a download, after the table has been replaced; the
    // other order would let the page read the old record.
    title->OnDownloadFinished();
    // Longer than the 2.5 seconds that part 3 takes from its begin to the popup, so a second popup
    // opened by the repeated fade would be in the count below.
    t.h.Seconds(3.0f);
    EXPECT_EQ(effects, c.effects);
    EXPECT_EQ(shell_testing::Count(t.s.shell.actions, "POF:POPUP_Download"), 1);
  }
}

// The first start of a build whose default language is not the saved one loads the default once.
TEST(TitleLanguageTest, TheFirstRunTakesTheBuildsDefaultLanguageOnce) {
  struct Case {
    const char* name;
    const char* saved;
    const char* firstCheck;
    const char* expected;
  };
  // With Korean saved and no earlier check, the default English is recorded. When English is
  // already saved the record stays empty, and when a check is on record it stays Korean, so the
  // default is not forced on the player again.
  const Case cases[] = {
      {"another language saved, never checked", "Korean", "", "English"},
      {"the default saved", "English", "", ""},
      {"checked before", "Korean", "Korean", "Korean"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> effects;
    // Writes its own table because the shared one has no default language; the row carries
    // identifier 13, the build that the helper selects when no region is given.
    TitleWithTable t(
        R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="1" data_id="TBC_AppProperty">
  <Row AppIdentifier="13" DefaultLocalize="English" GameRatingIndex="-1" LoginAllowFlag="ALL">
    <Localize DefaultFont="Sans"><Support SupportLanguage="English"/><Support SupportLanguage="Korean"/></Localize>
  </Row>
</DataList>
)",
        effects);
    // The saved values are set before Open, since the check under test happens somewhere between
    // the boot and the login buttons.
    SaveMainData::Instance().set_mLastLoadedLocalize(c.saved);
    SaveMainData::Instance().set_mLastLoadedLocalizeIsFirstCheck(c.firstCheck);
    ASSERT_NE(t.Open(), nullptr);
    EXPECT_EQ(SaveMainData::Instance().mLastLoadedLocalizeIsFirstCheck(), c.expected);
  }
}

// The age-rating mark of the region by the build's rating index, the region marks, and the
// platform button's sprite of a build that signs in only with its store's own platform.
TEST(TitleMarksTest, TheRatingAndRegionMarksAndTheStorePlatformsButton) {
  struct Case {
    const char* name;
    eGlobalType region;
    int ratingIndex;
    const char* allowed;
    bool ratingShown, ratingCNShown, regionCN;
    const char* platformSprite;  // null: the platform button is not the store's
  };
  // An index of -1 hides both rating marks. Otherwise the region chooses which of the two shows,
  // and the index picks the picture in it: 2 in the WL mark, 1 in the CN mark.
  const Case cases[] = {
      {"elsewhere, rated", eGlobalType::WL, 2, "ALL", true, false, false, nullptr},
      {"elsewhere, unrated", eGlobalType::WL, -1, "ALL", false, false, false, nullptr},
      {"the CN build, rated, signing in by its store", eGlobalType::CN, 1, "QuickSDK", false, true,
       true, "login_full_quicksdk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> effects;
    // The row has identifier 0, the one the editor's build uses, because this test passes a region
    // and so does not set the development identifier.
    const std::string row = std::string(R"(<Row AppIdentifier="0" LoginAllowFlag=")") + c.allowed +
                            R"(" GameRatingIndex=")" + std::to_string(c.ratingIndex) + R"("/>)";
    TitleWithTable t(R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="1" data_id="TBC_AppProperty">)" +
                         row + "</DataList>",
                     effects, c.region);
    PAGE_Title* title = t.SetUp();
    ASSERT_NE(title, nullptr);
    // Fatal, because with the wrong region the expectations below would compare the marks of
    // another build.
    ASSERT_EQ(GlobalData::g_GlobalType(), c.region);
    EXPECT_EQ(title->m_GameRating->gameObject().activeSelf(), c.ratingShown);
    EXPECT_EQ(title->m_GameRatingCN->gameObject().activeSelf(), c.ratingCNShown);
    // The picture index is compared for a visible mark alone; a hidden one has no index that
    // matters to the player.
    if (c.ratingShown) {
      EXPECT_EQ(title->m_GameRating->activeIndex(), c.ratingIndex);
    }
    if (c.ratingCNShown) {
      EXPECT_EQ(title->m_GameRatingCN->activeIndex(), c.ratingIndex);
    }
    EXPECT_EQ(title->m_RegionMarkCN->activeSelf(), c.regionCN);
    EXPECT_EQ(title->m_RegionMarkGlobal->activeSelf(), !c.regionCN);
    // With a single store platform allowed, its button must be visible under the store's sprite
    // and the ID and password button must be hidden. The cases that allow everything leave these
    // buttons unchecked.
    if (c.platformSprite != nullptr) {
      EXPECT_EQ(title->m_LoginPlatform->spriteName(), c.platformSprite);
      EXPECT_TRUE(title->m_LoginPlatform->gameObject().activeSelf());
      EXPECT_FALSE(title->m_LoginIDPW->gameObject().activeSelf());
    }
  }
}

// After the login the label comes in ("start_show"); only then does the account button show and
// the label breathe ("start_idle") until the touch.
TEST_F(TitleTest, TheTouchToStartLabelComesInBeforeTheAccountButtonShowsAndThenBreathes) {
  ASSERT_TRUE(s.OpenTitleToButtons());
  LoginAsGuest();
  engine::Animation& tween = *Title()->m_TouchToStartTween;
  ASSERT_TRUE(h.RunUntil([&] { return tween.IsPlaying("start_show"); }, 60, "start_show"));
  // Checked while the first animation is still running, the moment at which an account button
  // shown too early would be visible.
  EXPECT_FALSE(Title()->m_AccountSelect->alpha() > 0.0f) << "the account button came first";
  ASSERT_TRUE(h.RunUntil([&] { return tween.IsPlaying("start_idle"); }, 60, "start_idle"));
  EXPECT_FLOAT_EQ(Title()->m_AccountSelect->alpha(), 1.0f);
  // Samples the label's opacity over 90 frames and keeps the minimum. Below 0.5 proves that the
  // label really fades in its idle animation, above 0 that it does not disappear completely at the
  // low point.
  float lowest = 1.0f;
  for (int frame = 0; frame < 90; ++frame) {
    h.Frames(1);
    lowest = std::min(lowest, Title()->m_TouchToStartText->alpha());
  }
  EXPECT_LT(lowest, 0.5f);
  EXPECT_GT(lowest, 0.0f) << "the label vanished while it waits for the touch";
}

TEST_F(TitleTest, ATouchBeforeTouchToStartShowsDoesNothing) {
  ASSERT_TRUE(s.OpenTitleToButtons());
  // Calls the handler directly instead of tapping, so the refusal has to come from the handler
  // itself and not from a collider that is switched off.
  Title()->OnTouchToStart();
  h.Frames(10);
  EXPECT_FALSE(Contains(s.shell.actions, "PL:PAGE_Main"));
  EXPECT_FALSE(Contains(s.shell.actions, "PL:PAGE_Prolog"));
}

// A start after a successful sign-in with a platform the build allows logs in by itself; a start
// whose last sign-in did not succeed, or any start of a local service build, offers the buttons.
TEST(TitleAutoLoginTest, OnlyALastSuccessfulSignInOutsideALocalBuildLogsInByItself) {
  struct Case {
    const char* name;
    eServiceType service;
    bool lastSucceeded;
    bool logsIn;
  };
  // The third case has a successful last sign-in just like the first and differs in the service
  // type, which shows that a local build overrides the remembered success.
  for (const Case& c : {Case{"last sign-in succeeded", eServiceType::Test, true, true},
                        Case{"last sign-in failed", eServiceType::Test, false, false},
                        Case{"a local build", eServiceType::Local, true, false}}) {
    SCOPED_TRACE(c.name);
    engine::testing::Harness h;
    StartScene s(h, true);
    // The remembered platform and its result are set before the game starts running, so they are
    // in place when the title decides whether to log in.
    s.account->SetLastLoginPlatform(LoginPlatform::Guest);
    s.account->SetLastLoginPlatformSuccess(c.lastSucceeded);
    // The game's initialisation takes the service of the build's identifier.
    ASSERT_TRUE(h.RunUntil([&] { return s.shell.main->IsGameInit(); }, 600, "the game init"));
    GlobalData::set_g_ServiceType(c.service);
    ASSERT_TRUE(h.RunUntil(
        [&] {
          PAGE_Title* title = FindTitle();
          // Waits for either outcome, so that a wrong decision fails at the checks below with the
          // case's name and not as a timeout.
          return title != nullptr && (title->LoginButtonsShown() || title->TouchToStartShown());
        },
        600, "the buttons or the touch to start"));
    EXPECT_EQ(FindTitle()->TouchToStartShown(), c.logsIn);
    EXPECT_EQ(FindTitle()->LoginButtonsShown(), !c.logsIn);
    EXPECT_EQ(s.login->calls,
              c.logsIn ? std::vector<std::string>{"PlatformLogin:3"} : std::vector<std::string>{});
    // The service type is static and was overwritten for this case, so it is set back to Local for
    // whatever runs next.
    GlobalData::set_g_ServiceType(eServiceType::Local);
  }
}

// Changing the account after the sign-in signs out, forgets the automatic login and offers the
// buttons again; the touch then starts nothing.
TEST_F(TitleTest, ChangingTheAccountForgetsTheAutomaticLoginAndOffersTheButtons) {
  ASSERT_TRUE(s.OpenTitleToButtons());
  LoginAsGuest();
  // The account button appears after the label has come in, so this wait also guarantees that the
  // sign-in is complete before the account is changed.
  ASSERT_TRUE(h.RunUntil([&] { return Title()->m_AccountSelect->alpha() > 0.0f; }, 120,
                         "the account button"));
  ASSERT_TRUE(s.account->LastLoginPlatformSuccess());
  // Loaded here, after the start flow has run, because the question is compared as the English
  // text with the platform's name filled in.
  LoadEnglishStringTable();
  h.Tap("**/PAGE_Title/AccountSelect");
  ASSERT_TRUE(s.shell.RunUntilPopup());
  EXPECT_EQ(s.shell.MessageText(), "Sign out of Guest and choose another account?");
  h.Frames(30);
  s.shell.Answer(2, 1);
  // The page must be back at the buttons as soon as the question is answered; both the success
  // mark and the remembered platform are cleared, so the next start has nothing to log in with.
  EXPECT_TRUE(Title()->LoginButtonsShown());
  EXPECT_FALSE(Title()->TouchToStartShown());
  EXPECT_FLOAT_EQ(Title()->m_AccountSelect->alpha(), 0.0f);
  EXPECT_FALSE(s.account->LastLoginPlatformSuccess());
  EXPECT_EQ(s.account->LastLoginPlatform(), LoginPlatform::None);
  // Gives a label animation or login step still under way 60 frames in which to bring the touch to
  // start back by mistake.
  h.Frames(60);
  EXPECT_FALSE(Title()->TouchToStartShown()) << "the label came back after the change";
  // The touch area may still exist after the change, so the handler is called directly to prove
  // that it starts nothing.
  Title()->OnTouchToStart();
  h.Frames(10);
  EXPECT_FALSE(Contains(s.shell.actions, "PL:PAGE_Main"));
}

// The notice board stands open until the test closes it.
class HeldNoticeBoard : public StartNoticePort {
 public:
  // Counts the openings, which lets the tests tell a board opened once from one opened again after
  // it was closed.
  int opened = 0;
  delegatePopupCallback close;
  // Keeps the callback instead of calling it, and to the page the board is open until the test
  // calls it. A second opening would replace the first callback.
  void OpenUNotice(delegatePopupCallback callback) override {
    ++opened;
    close = std::move(callback);
  }
};

// After the login, and after a restored withdrawal, the notice board opens; the touch area takes
// no touch until it closes.
TEST(TitleNoticeTest, TheTouchAreaWaitsForTheNoticeBoardAfterTheLoginAndAfterARestoredWithdrawal) {
  for (bool withdrawing : {false, true}) {
    SCOPED_TRACE(withdrawing ? "a withdrawal restored" : "a plain login");
    engine::testing::Harness h;
    StartScene s(h, true);
    auto held = std::make_unique<HeldNoticeBoard>();
    // The port takes ownership of the board in the next line, so the test keeps a plain pointer;
    // it is used up to the reset at the end of the round.
    HeldNoticeBoard* board = held.get();
    StartNoticePort::Install(std::move(held));
    ASSERT_TRUE(s.OpenTitleToButtons());
    std::unique_ptr<start_testing::GameServer> game;
    if (withdrawing) {
      // A withdrawal time one hour ahead marks the account as having a withdrawal in progress,
      // which makes the title ask about restoring it after the login.
      s.account->SetAccountWithdrawalProgressTime(TolvTime::REAL_TIME().AddSeconds(3600));
      // Made for the withdrawal round alone, because restoring sends a request that needs an
      // answer; the plain login gets by with the scene's fakes.
      game = std::make_unique<start_testing::GameServer>(
          h,
          R"("C2G_AccountWithdrawal": {"answer": [{"message": "G2C_AccountWithdrawalAck", "fields": {"success": true}}]})");
    }
    h.Tap("**/PAGE_Title/LoginBtnParent/LoginMulti/LoginGuest");
    ASSERT_TRUE(s.shell.RunUntilPopup());
    h.Frames(30);
    s.shell.Answer(2, 1);
    auto* title = engine::FindObjectsOfType<PAGE_Title>().front();
    ASSERT_TRUE(h.RunUntil([&] { return title->TouchToStartShown(); }, 60, "touch to start"));
    if (withdrawing) {
      ASSERT_TRUE(s.shell.RunUntilPopup());
      EXPECT_EQ(board->opened, 0) << "the board opened before the restore was answered";
      h.Frames(30);
      s.shell.Answer(2, 1);
      // Waits through the game server's own helper, since the board opens after the request has
      // been answered, not at the moment the box is.
      ASSERT_TRUE(game->Until([&] { return board->opened > 0; }, "the board after the restore"));
      ASSERT_EQ(game->Received("C2G_AccountWithdrawal").size(), 1u);
      // Restoring is sent as the withdrawal request with its flag false, and afterwards the stored
      // time must be back at the minimum value, which stands for no withdrawal.
      EXPECT_EQ(game->Received("C2G_AccountWithdrawal")[0]["set_withdrawal"], false);
      EXPECT_EQ(s.account->AccountWithdrawalProgressTime(), KVL::DateTime::MinValue());
    }
    ASSERT_EQ(board->opened, 1);
    EXPECT_FALSE(h.TryTap("**/PAGE_Title/BackgroundCollider"))
        << "a touch went through under the board";
    h.Frames(10);
    EXPECT_FALSE(Contains(s.shell.actions, "PL:PAGE_Main"));
    // Takes the callback out of the board before calling it, so it cannot be run a second time and
    // the board no longer holds on to what it captured.
    std::exchange(board->close, nullptr)(0, {});
    h.Tap("**/PAGE_Title/BackgroundCollider");
    EXPECT_TRUE(s.shell.RunUntilPage("PAGE_Main"));
    EXPECT_EQ(board->opened, 1);
    game.reset();
    StartNoticePort::Reset();
  }
}

// The title with the client's own login sequence and account over the sandbox's login and game
// servers: one world, and an account whose login flags the case gives.
class TitleSandbox {
 public:
  // Builds the servers from one scenario text into which the login flags are spliced as a number,
  // then replaces the scene's fakes with the client's own ports. The scene must already exist, and
  // it has to be constructed before its title logs in.
  TitleSandbox(engine::testing::Harness& h, StartScene& s, int loginFlags)
      : h_(h),
        run_(Scenario::Parse(std::string("{") + dispatchtest::kWorlds + R"(,
          "login": {"requests": {"C2L_LoginV2": {"answer": [{"message": "L2C_LoginV2Ack", "fields": {
              "refresh_timeout": 30, "server_time": "$server_time", "loginv2_list": "$worlds"}}]}}},
          "game": {"requests": {
            "C2G_AccountLogin": {"answer": [{"message": "G2C_AccountLoginAck", "fields": {
                "fast_login_idx": 7, "gameserver_guid": 4101, "socket_userindex": 3, "player_idx": 100027,
                "nick_name": "", "level": 1, "server_time": "$server_time", "has_flags": )" +
                                 std::to_string(loginFlags) + R"(}}],
              "push": [{"message": "G2C_AccountLogin2Ack"}, {"message": "G2C_AccountLoginPostNotify"}]}}}})",
                             ".")) {
    // The servers move on once per engine update, so running harness frames is enough to carry a
    // request to them and an answer back.
    hook_ = h_.engine().AddPhaseHook(engine::Phase::Update, [this] { run_.Frame(); });
    StartLoginPort::Reset();
    StartAccountPort::Reset();
    // The scene's shortcuts to its fakes are cleared along with the ports, so a test that uses
    // this class must not reach for the scene's login or account.
    s.login = nullptr;
    s.account = nullptr;
    StartClientPorts::Install();
    PlatformPort::Install(std::make_unique<PlatformDispatchPort>());
    // Starts the login sequence from a new instance, so that no progress of an earlier test
    // carries over; the destructor drops it again for the same reason.
    QVRLogin::ClearInstance();
    QVRLogin::Instance().Init(false);
  }
  ~TitleSandbox() {
    QVRLogin::ClearInstance();
    // The hook calls into this object, so it has to be removed before the members go; a frame run
    // afterwards would otherwise use a destroyed network run.
    h_.engine().RemovePhaseHook(hook_);
    PlatformPort::Reset();
    PlayerUiPort::Reset();
    PlatformStartPort::Reset();
    PlayerDataBaseManager::ClearFromLogout();
  }
  // The update hook holds this object's address, so a copy would leave the hook on the original
  // and remove it twice.
  TitleSandbox(const TitleSandbox&) = delete;
  TitleSandbox& operator=(const TitleSandbox&) = delete;

  // Each poll runs one harness frame, which also drives the servers through the hook. It returns
  // false when the condition is not met, so callers wrap it in an assertion.
  bool Until(const std::function<bool()>& done, const char* what) {
    return KVL::testing::PollUntil([this] { h_.Frames(1); }, done, what);
  }
  // Counts the messages of one class that a server has recorded, so a test can tell a request sent
  // once from one that was repeated.
  size_t Received(const char* server, const char* className) const {
    return run_.sandbox->Record().Of(server, className).size();
  }

 private:
  engine::testing::Harness& h_;
  dispatchtest::NetworkRun run_;
  engine::Engine::HookId hook_ = 0;
};

TEST(TitleSandboxTest, AGuestLoginOfANewAccountAgreesToTheTermsAndStartsThePrologue) {
  struct Case {
    const char* what;
    int loginFlags;
    bool terms;
    const char* page;
  };
  // The new account carries both IsNew and NeedAgree, combined into one number for the server's
  // answer. That is why a single field can stand for the flag, the terms popup and the extra
  // request in the checks below.
  const Case cases[] = {
      {"a returning account", 0, false, "PAGE_Main"},
      {"a new account",
       static_cast<int>(eLOGIN_HAS_FLAG::IsNew) | static_cast<int>(eLOGIN_HAS_FLAG::NeedAgree),
       true, "PAGE_Prolog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::testing::Harness h;
    StartScene s(h, true);
    TitleSandbox servers(h, s, c.loginFlags);
    ASSERT_TRUE(s.OpenTitleToButtons());
    h.Tap("**/PAGE_Title/LoginBtnParent/LoginMulti/LoginGuest");
    ASSERT_TRUE(s.shell.RunUntilPopup());
    h.Frames(30);
    s.shell.Answer(2, 1);
    auto* title = engine::FindObjectsOfType<PAGE_Title>().front();
    const auto termsShown = [&] {
      return Contains(s.shell.actions, "POF:POPUP_TermsAndConditions");
    };
    // The login ends in one of two ways, at the touch to start or at the terms popup; waiting for
    // either lets the checks below decide whether it was the right one.
    ASSERT_TRUE(servers.Until([&] { return title->TouchToStartShown() || termsShown(); },
                              "the login's end"));
    EXPECT_EQ(servers.Received("login", "C2L_LoginV2"), 1u);
    EXPECT_EQ(servers.Received("game", "C2G_AccountLogin"), 1u);
    EXPECT_EQ(PlayerData::Instance().HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG::IsNew), c.terms);
    EXPECT_EQ(termsShown(), c.terms);
    if (c.terms) {
      EXPECT_FALSE(title->TouchToStartShown()) << "the game starts only after the agreement";
      // Both boxes have to be ticked. The test presses no further button, so the agreement is
      // expected to go out by itself after the second tick.
      for (const char* side : {"Left", "Right"}) {
        engine::Vector2 point;
        std::string why;
        // Turns the path into a screen point first, so a box that cannot be reached fails with the
        // reason instead of as a tap without effect.
        ASSERT_TRUE(h.ScreenPointOf(
            std::string("**/POPUP_TermsAndConditions/Frame/") + side + "/Check", point, &why))
            << why;
        h.TapAt(point);
        h.Frames(30);
      }
      ASSERT_TRUE(servers.Until([&] { return servers.Received("game", "C2G_AccountAgree") == 1; },
                                "the agreement"));
      ASSERT_TRUE(servers.Until([&] { return title->TouchToStartShown(); }, "touch to start"));
    }
    // Checked again after the touch to start has appeared: one agreement for the new account, none
    // for the returning one.
    EXPECT_EQ(servers.Received("game", "C2G_AccountAgree"), c.terms ? 1u : 0u);
    h.Tap("**/PAGE_Title/BackgroundCollider");
    EXPECT_TRUE(s.shell.RunUntilPage(c.page));
  }
}

}  // namespace
