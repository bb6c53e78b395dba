#include "startup/POPUP_Download.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/URLData.h"
#include "engine/app/Application.h"
#include "engine/bundles/AssetBundlePacker.h"
#include "engine/sdk/AndroidSystem.h"
#include "engine/sdk/NativePlugin.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"
#include "platform/PlatformServices.h"
#include "platform/StartClientPorts.h"
#include "player/SaveMainData.h"
#include "startup/PatchTestKit_test.h"
#include "startup/QVRBundleManager.h"
#include "startup/StartDevicePort.h"
#include "startup/StartScene_test.h"
#include "ui/POPUP_Message.h"
#include "ui/POPUP_RewardItem.h"
#include "ui/PrefabManager.h"
#include "ui/SkinManager.h"
#include "ui/SoundPort.h"
#include "ui/UI_Skill.h"

namespace {

using start_testing::StartScene;

constexpr const char* kEmptyList =
    R"(<Patch BaseURL="$base" Version="1.0" Checksum="CRC"><List/></Patch>)";

// The downloaded skin bundle: the one-atlas icons' atlas and the active skills' one, named by the
// catalogue that comes with it.
std::string SkinBundle() {
  engine::AssetBundlePacker skin("a_skin");
  skin.Add("atlas", "Assets/Atlas/SKIN/Icon_Common/0/Icon_Common.prefab",
           R"(<Atlas><Sprite Name="icon_rewardtype_Gold" Width="64" Height="64"/></Atlas>)");
  skin.Add("atlas", "Assets/Atlas/SKIN/Icon_Skill_Active/0/Icon_Skill_Active.prefab",
           R"(<Atlas><Sprite Name="icon_skill_QuestionMark" Width="64" Height="64"/></Atlas>)");
  std::string bytes, error;
  EXPECT_TRUE(skin.Pack(bytes, error)) << error;
  return bytes;
}

// The bundle catalogue of a patch, with its "Bundle" elements.
std::string Catalogue(const std::string& bundles) {
  engine::AssetBundlePacker info("info");
  info.AddText(std::string(QVRInfoAsset::CATALOGUE_ASSET),
               "<AssetInfoList>" + bundles + "</AssetInfoList>");
  std::string bytes, error;
  EXPECT_TRUE(info.Pack(bytes, error)) << error;
  return bytes;
}

std::string SkinCatalogue() {
  return Catalogue(R"(<Bundle Type="Atlas" Name="a_skin" Path="bundle/atlas">)"
                   R"(<Data Name="Icon_Common"/><Data Name="Icon_Skill_Active"/></Bundle>)");
}

// A list entry of a bundle file.
std::string BundleEntry(const char* id, const char* location, const char* file,
                        const std::string& bytes) {
  const std::string crc = std::to_string(engine::AssetBundlePacker::Crc32(bytes));
  return std::string(R"(<E ID=")") + id + R"(" Location=")" + location + R"(" FileName=")" + file +
         R"(" PatchType="Download" Version="1" FileSize=")" + std::to_string(bytes.size()) +
         R"(" FileCRC=")" + crc + R"(" BundleCRC=")" + crc + R"("/>)";
}

// What the popup asks of the sound manager.
class RecordingSounds : public SoundPort {
 public:
  explicit RecordingSounds(std::vector<std::string>& calls) : calls_(calls) {}
  void Clear() override { calls_.push_back("clear"); }
  void PreloadFromAssetBundle() override { calls_.push_back("preload"); }

 private:
  std::vector<std::string>& calls_;
};

class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QVRBundleManager::SetOnLoadFailedHandler(nullptr);
    SoundPort::Install(std::make_unique<RecordingSounds>(sounds));
    ASSERT_TRUE(s.shell.Boot());
  }
  void TearDown() override {
    QVRBundleManager::SetOnLoadFailedHandler(nullptr);
    SoundPort::Reset();
  }
  POPUP_Download* Popup() const { return h.Find<POPUP_Download>("**/POPUP_Download"); }
  void Open(bool recovery = false) {
    POPUP_Download::OpenPopup(
        recovery, 0.01f, [this](int, const ValueArray&) { ++closed; },
        [this](int, const ValueArray&) { ++initialised; });
  }
  // Frames until a message box shows (true) or the download popup closed.
  // A close counts once, whether it happened before the call or during it.
  bool RunUntilMessage() {
    // Real time, not frames: the patch server answers on its own thread.
    KVL::testing::PollUntil([&] { h.Frames(1); },
                            [&] { return closed > closesSeen || s.shell.Message() != nullptr; },
                            "a message box or the popup's close");
    h.Frames(30);
    closesSeen = closed;
    return s.shell.Message() != nullptr;
  }
  // The entry "a" of 5 bytes under the data folder; `extra` goes into the list's root, `blocks`
  // before its entry list, `entries` before "a" in it.
  std::string ListWithEntry(const std::string& extra, const std::string& blocks = "",
                            const std::string& entries = "") const {
    return R"(<Patch BaseURL="$base" Version="1.0" Checksum="CRC" Alert="1048576" )" + extra + ">" +
           blocks + "<List>" + entries +
           R"(<E ID="a" Location="d" FileName="a.txt" PatchType="Download" Version="2" FileSize="5" FileCRC=")" +
           std::to_string(patchtest::Crc("hello")) + R"("/></List></Patch>)";
  }
  engine::testing::Harness h;
  StartScene s{h};
  int closed = 0;
  int initialised = 0;
  int closesSeen = 0;
  std::vector<std::string> sounds;
};

TEST_F(DownloadTest, TheFirstOpeningInitialisesTheGameFetchesTheListsAndClosesWithoutDownloading) {
  // The patch brings its bundle catalogue, which the finish's skin and sound loads read.
  const std::string catalogue = Catalogue("");
  s.ServeList(ListWithEntry("", "", BundleEntry("info", "bundle/info", "info.qbundle", catalogue)));
  s.Serve("data/bundle/info/info.qbundle", catalogue);
  s.Serve("data/d/a.txt", "hello");
  Open();
  EXPECT_FALSE(RunUntilMessage()) << s.shell.MessageText();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(initialised, 1);
  EXPECT_TRUE(s.shell.main->IsGameInit());
  EXPECT_TRUE(QVRPatch::Instance().HasPatch())
      << "the default flow leaves the patch for after the login";
  EXPECT_FALSE(std::filesystem::exists(URLData::GetDataFilePath("d/a.txt")));
  EXPECT_FALSE(QVRBundleManager::HasOnLoadFailedHandler())
      << "a finish without clearing installs nothing";

  // The check after the login downloads it, without a size question (the size is below Alert).
  Open();
  EXPECT_FALSE(RunUntilMessage()) << s.shell.MessageText();
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(initialised, 1) << "the game was initialised twice";
  EXPECT_EQ(KVL::testing::TempFolder::ReadText(URLData::GetDataFilePath("d/a.txt")), "hello");

  // The finish with clearing makes a bundle that fails to load a failure the game records.
  ASSERT_TRUE(QVRBundleManager::HasOnLoadFailedHandler());
  SaveMainData::Instance().ClearAssetbundleFailedlist();
  const std::string missing = URLData::GetDataFilePath("bundle/ui/skin_a.qbundle");
  EXPECT_EQ(QVRBundleManager::LoadAssetBundle(missing, "bundle/ui", "skin_a"), nullptr);
  EXPECT_EQ(SaveMainData::Instance().AssetbundleFailedList(), std::vector<std::string>{missing});
}

TEST_F(DownloadTest, AFetchErrorOffersARetryOfTheWholeFlow) {
  s.Unserve("list/" + QVRPatch::PATCH_FILE_NAME());
  Open();
  ASSERT_TRUE(RunUntilMessage());
  EXPECT_TRUE(s.shell.MessageText().starts_with("POPUP_Download_DownloadError"))
      << s.shell.MessageText();
  EXPECT_EQ(closed, 0);
  s.ServeList(kEmptyList);
  s.shell.Answer(1, 0);
  EXPECT_FALSE(RunUntilMessage()) << s.shell.MessageText();
  EXPECT_EQ(closed, 1);
}

// The box of lists that did not arrive says what failed in words; the raw error (a status line,
// a parser's complaint) is the log's, never the player's.
TEST_F(DownloadTest, AFetchFailureIsToldInWordsAndTheRawErrorGoesToTheLog) {
  LoadStringTable(
      {{"POPUP_Download_DownloadError", "The download failed. Check the connection and try again."},
       {"POPUP_Download_ServerRefused", "The update server refused to send the list of updates."},
       {"POPUP_Download_ListUnreadable",
        "The list of updates from the server could not be read."}});
  struct Case {
    const char* what;
    std::function<void()> serve;
    const char* words;
    const char* logged;
  };
  const Case cases[] = {
      {"a list that is no XML", [&] { s.ServeList("<Patch"); },
       "The list of updates from the server could not be read.", "did not arrive: CODE:"},
      {"no list on the server", [&] { s.Unserve("list/" + QVRPatch::PATCH_FILE_NAME()); },
       "The update server refused to send the list of updates.", "did not arrive: 404"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> heard;
    POPUP_Download::onListsFailed = [&](const std::string& words) { heard.push_back(words); };
    c.serve();
    Open();
    ASSERT_TRUE(RunUntilMessage());
    EXPECT_EQ(s.shell.MessageText(),
              std::string("The download failed. Check the connection and try again.\n") + c.words);
    EXPECT_EQ(s.shell.MessageText().find("CODE:"), std::string::npos);
    EXPECT_TRUE(h.log().Contains(engine::LogType::Warning, c.logged));
    EXPECT_EQ(heard, std::vector<std::string>{c.words});
    POPUP_Download::onListsFailed = nullptr;
    s.ServeList(kEmptyList);
    s.shell.Answer(1, 0);
    EXPECT_FALSE(RunUntilMessage()) << s.shell.MessageText();
  }
}

TEST_F(DownloadTest, ANewerApplicationVersionStopsTheStartWithTheUpdateBox) {
  s.ServeList(
      R"(<Patch BaseURL="$base" Version="1.0" ClientVersion="99.0.0" DownloadMessage="Get the new version"><List/></Patch>)");
  Open();
  ASSERT_TRUE(RunUntilMessage());
  EXPECT_EQ(s.shell.MessageText(), "Get the new version");
  // Its one button quits the application (not pressed here: the quit would outlive the test).
  ASSERT_NE(s.shell.Message(), nullptr);
  EXPECT_EQ(s.shell.Message()->m_Btns.size(), 1u);
  h.Frames(60);
  EXPECT_EQ(closed, 0) << "the start went on past a newer application version";
}

TEST_F(DownloadTest, AnEntryThatFailsAgainAfterARetryAsksAgainAndClosingKeepsTheOldLists) {
  // The entry's file is not on the server, so every pass fails.
  s.ServeList(ListWithEntry(R"(OptionFlags="SeqLegacy" RequireForce="false")"));
  Open();
  ASSERT_TRUE(RunUntilMessage());
  EXPECT_EQ(s.shell.MessageText(), "POPUP_Download_DownloadError");
  s.shell.Answer(1, 0);  // retry
  ASSERT_TRUE(RunUntilMessage()) << "the failed retry reported success";
  EXPECT_EQ(s.shell.MessageText(), "POPUP_Download_DownloadErrorConfirm");
  EXPECT_EQ(closed, 0);
  s.shell.Answer(2, 0);  // close
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(s.shell.Message(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(WQX_Path::GetDocumentsFilePath(QVRPatch::PATCH_FILE_NAME())))
      << "the list was stored over a failed entry";
}

TEST_F(DownloadTest, AFullDiskStopsTheDownloadWithItsOwnBox) {
  s.ServeList(ListWithEntry(R"(OptionFlags="SeqLegacy" RequireForce="false")"));
  s.Serve("data/d/a.txt", "hello");
  // The staged download goes to a device that is always full.
  const std::filesystem::path staged = URLData::GetDataFilePath("d/a.txt.part");
  std::filesystem::create_directories(staged.parent_path());
  std::filesystem::create_symlink("/dev/full", staged);
  LoadStringTable({{"POPUP_Download_DiskFullException",
                    "The device's storage is full, so the download {0} cannot be saved. Free some "
                    "space and start the game again."}});
  Open();
  ASSERT_TRUE(RunUntilMessage());
  // The download in words; the system's message, with its internal stage tag, is the log's.
  EXPECT_EQ(s.shell.MessageText(),
            "The device's storage is full, so the download a.txt cannot be saved. Free some space "
            "and start the game again.");
  EXPECT_TRUE(h.log().Contains(engine::LogType::Warning, "No space left on device"));
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(std::filesystem::exists(WQX_Path::GetDocumentsFilePath(QVRPatch::PATCH_FILE_NAME())))
      << "the list was stored over a failed entry";
}

TEST_F(DownloadTest, TheFrameFadesInBeforeTheFlowBeginsAndOutBeforeThePopupCloses) {
  s.ServeList(kEmptyList);
  Open();
  std::vector<float> alphas;  // the frame's alpha in each frame the popup is open
  std::optional<float> alphaWhenBegun;
  ASSERT_TRUE(KVL::testing::PollUntil(
      [&] {
        h.Frames(1);
        POPUP_Download* popup = Popup();
        if (popup == nullptr || closed > 0) return;
        alphas.push_back(popup->m_Frame->alpha());
        if (!alphaWhenBegun && !popup->m_InfoText->text().empty()) alphaWhenBegun = alphas.back();
      },
      [&] { return closed > 0; }, "the popup's close"));
  ASSERT_FALSE(alphas.empty());
  EXPECT_EQ(alphas.front(), 0.0f);
  ASSERT_TRUE(alphaWhenBegun.has_value());
  EXPECT_EQ(*alphaWhenBegun, 1.0f) << "the flow began before the frame had faded in";
  const auto top = std::find(alphas.begin(), alphas.end(), 1.0f);
  ASSERT_NE(top, alphas.end());
  const auto between = [](float a) { return a > 0.0f && a < 1.0f; };
  // 0.2 s at 60 frames a second: about a dozen frames on the way in and on the way out.
  EXPECT_GE(std::count_if(alphas.begin(), top, between), 8) << "no fade in";
  EXPECT_GE(std::count_if(top, alphas.end(), between), 8) << "no fade out";
  EXPECT_LT(alphas.back(), 0.1f) << "closed before the frame had faded out";
}

TEST_F(DownloadTest, EachBeginClearsTheSoundsAndTheCloseLoadsThemAgainFromTheBundles) {
  s.Unserve("list/" + QVRPatch::PATCH_FILE_NAME());
  Open();
  ASSERT_TRUE(RunUntilMessage());
  EXPECT_EQ(sounds, std::vector<std::string>{"clear"});
  s.ServeList(kEmptyList);
  s.shell.Answer(1, 0);  // retry: the flow begins again
  EXPECT_FALSE(RunUntilMessage()) << s.shell.MessageText();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(sounds, (std::vector<std::string>{"clear", "clear", "preload"}));
}

// A finished download points the scene's icon atlases at the skin it brought: a reward popup's icon
// then draws from the downloaded atlas, and a skill icon moves to the skill atlas that holds its
// name. The next download empties them again until it finishes.
TEST_F(DownloadTest, TheFinishPointsTheIconAtlasesAtTheDownloadedSkinSoThatIconsDraw) {
  const std::string skin = SkinBundle(), catalogue = SkinCatalogue();
  s.ServeList(R"(<Patch BaseURL="$base" Version="1.0" Checksum="CRC" Alert="1048576"><List>)" +
              BundleEntry("info", "bundle/info", "info.qbundle", catalogue) +
              BundleEntry("skin", "bundle/atlas", "a_skin.qbundle", skin) + "</List></Patch>");
  s.Serve("data/bundle/info/info.qbundle", catalogue);
  s.Serve("data/bundle/atlas/a_skin.qbundle", skin);
  Open();  // the first opening leaves the patch for after the login
  ASSERT_FALSE(RunUntilMessage()) << s.shell.MessageText();
  Open();
  ASSERT_FALSE(RunUntilMessage()) << s.shell.MessageText();
  ASSERT_EQ(closed, 2);

  POPUP_RewardItem::OpenPopup(CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 500),
                              eREWARD_EFFECT_ID::None, nullptr);
  ASSERT_TRUE(
      h.RunUntil([&] { return h.Find("**/POPUP_RewardItem") != nullptr; }, 60, "the reward popup"));
  h.Frames(2);
  const auto* icon = h.Find<UISprite>("**/POPUP_RewardItem/Frame/Reward/Icon");
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->atlas(), nullptr);
  EXPECT_EQ(icon->atlas()->name(), "Icon_Common") << "the icon stays on the scene's placeholder";
  ASSERT_NE(icon->GetAtlasSprite(), nullptr) << "the placeholder reads the downloaded atlas";
  EXPECT_EQ(icon->GetAtlasSprite()->name, "icon_rewardtype_Gold");
  EXPECT_EQ(icon->GetAtlasSprite()->width, 64);

  UI_Skill* skill = s.shell.objects.prefabs->GetUI<UI_Skill>("UI_Skill", s.shell.objects.uiRoot);
  ASSERT_NE(skill, nullptr);
  skill->Setup(nullptr, 1, eSKILL_TYPE::Active);
  const UISprite* skillIcon = skill->m_Icon->IconSprite();
  ASSERT_NE(skillIcon->atlas(), nullptr);
  EXPECT_EQ(skillIcon->atlas()->name(), "Icon_Skill_Active");
  ASSERT_NE(skillIcon->GetAtlasSprite(), nullptr);
  EXPECT_EQ(skillIcon->GetAtlasSprite()->name, "icon_skill_QuestionMark");

  // The next download begins by clearing the skin: nothing draws until it finishes.
  s.ServeList(kEmptyList);
  Open();
  EXPECT_TRUE(h.RunUntil([&] { return icon->GetAtlasSprite() == nullptr; }, 30,
                         "the skin cleared as the download begins"));
}

TEST_F(DownloadTest, TheWaitingImagesTakeTurnsForTheirShowTimesUntilTheFinish) {
  // The entry is not on the server: the pass fails and its boxes hold the popup open while the
  // images go round.
  s.ServeList(ListWithEntry(
      R"(OptionFlags="SeqLegacy" RequireForce="false")",
      R"(<Waiting WaitType="ImageURL" BaseURL="$base/wait"><Data Value="a.png" ShowTime="0.5"/>)"
      R"(<Data Value="b.png" ShowTime="0.25" URL="$base/other"/></Waiting>)"));
  Open();
  ASSERT_TRUE(RunUntilMessage());
  ASSERT_EQ(s.shell.MessageText(), "POPUP_Download_DownloadError");
  engine::Ref<POPUP_Download> popup(Popup());
  ASSERT_NE(popup.get(), nullptr);
  EXPECT_TRUE(popup->WaitingPlaying())
      << "the size was below the alert: the images start with the download";
  EXPECT_EQ(popup->m_WaitingImageFrame->alpha(), 1.0f);

  std::vector<float> waitingAlphas;  // once the images have stopped
  // Each change of the loader's address, with the frames since the one before.
  std::vector<std::pair<std::string, int>> changes;
  std::string shown = popup->m_WaitingImageLoader->ImageURL();
  int since = 0;
  for (int frame = 0; frame < 150; ++frame) {
    h.Frames(1);
    ++since;
    if (popup->m_WaitingImageLoader->ImageURL() == shown) continue;
    shown = popup->m_WaitingImageLoader->ImageURL();
    changes.emplace_back(shown.substr(shown.rfind('/', shown.rfind('/') - 1)), since);
    since = 0;
  }
  ASSERT_GE(changes.size(), 4u);
  for (size_t i = 1; i < changes.size(); ++i) {
    const bool toB = changes[i].first == "/other/b.png";
    EXPECT_EQ(changes[i].first, toB ? "/other/b.png" : "/wait/a.png") << i;
    EXPECT_NE(changes[i].first, changes[i - 1].first) << "the same image twice in a row at " << i;
    // A change to b ends a's half second; a change back to a ends b's quarter.
    EXPECT_NEAR(changes[i].second, toB ? 30 : 15, 1) << i;
  }

  // Retry, fail again, close: the finish stops the images and fades their frame out.
  s.shell.Answer(1, 0);
  ASSERT_TRUE(RunUntilMessage());
  ASSERT_EQ(s.shell.MessageText(), "POPUP_Download_DownloadErrorConfirm");
  ASSERT_NE(popup.get(), nullptr);
  EXPECT_TRUE(popup->WaitingPlaying()) << "a retry does not stop the images";
  engine::Vector2 close;
  std::string why;
  ASSERT_TRUE(h.ScreenPointOf("**/POPUP_Message/Frame/Buttons2/Btn0", close, &why)) << why;
  h.TapAt(close);
  ASSERT_TRUE(h.RunUntil(
      [&] {
        if (popup.get() != nullptr && !popup->WaitingPlaying())
          waitingAlphas.push_back(popup->m_WaitingImageFrame->alpha());
        return closed == 1;
      },
      60, "the popup's close"));
  ASSERT_FALSE(waitingAlphas.empty()) << "the images were still going when the popup closed";
  EXPECT_LT(waitingAlphas.back(), 0.1f) << "the waiting frame had not faded out";
}

// The storage permissions on an Android device, asked through the plug-in's system module.
class DownloadPermissionTest : public ::testing::Test {
 protected:
  static engine::testing::HarnessOptions Android() {
    engine::testing::HarnessOptions options;
    options.platform = engine::RuntimePlatform::Android;
    return options;
  }
  void SetUp() override {
    engine::sdk::NativePlugin::Instance().Reset();
    StartDevicePort::Install(StartClientPorts::MakeDevice());
    ASSERT_TRUE(s.shell.Boot());
    ASSERT_TRUE(s.shell.InitGame());
  }
  void TearDown() override {
    StartDevicePort::Reset();
    engine::sdk::NativePlugin::Instance().Reset();
    engine::sdk::AndroidSystem::Instance().Reset();
    GlobalData::set_g_StoreType(store_);
  }
  std::shared_ptr<engine::sdk::ScriptedNativeModule> System() {
    return engine::sdk::NativePlugin::Instance().Module(engine::sdk::NativePlugin::kSystemClass);
  }
  // The request-only flag of each permission question the popup asked.
  std::vector<std::string> Asked() {
    std::vector<std::string> flags;
    for (const std::string& call : System()->calls()) {
      if (call.starts_with("checkPermissions|"))
        flags.push_back(call.substr(17, call.find('|', 17) - 17));
    }
    return flags;
  }
  std::string Toast() const {
    const auto* toast = h.Find<UILabel>("**/Alarm/Frame/Text");
    return toast != nullptr ? toast->text() : std::string();
  }
  // Frames until a message box or the list fetch's outcome shows: the list is not served, so a
  // fetch ends in its error box.
  std::string NextBox() {
    KVL::testing::PollUntil([&] { h.Frames(1); }, [&] { return s.shell.Message() != nullptr; },
                            "a message box");
    h.Frames(10);
    return s.shell.MessageText();
  }

  engine::testing::Harness h{Android()};
  StartScene s{h};
  int closed = 0;
  eAppStoreType store_ = GlobalData::g_StoreType();
};

TEST_F(DownloadPermissionTest, EveryAnswerEndsInTheListFetchOrTheSettingsScreen) {
  // The device is online, so the fetch error says in words what the server did (it had no list).
  constexpr const char* kFetched = "POPUP_Download_DownloadError\nPOPUP_Download_ServerRefused";
  struct Case {
    const char* name;
    eAppStoreType store;
    std::vector<int> answers;  // the device's answer to each question
    std::vector<std::pair<std::string, int>>
        boxes;  // each box's text and the button pressed (index of 2, or -1 of 1)
    std::vector<std::string> asked;
    std::string toast;
  } cases[] = {
      {"granted", eAppStoreType::Google, {1}, {}, {"False"}, ""},
      {"denied: a toast",
       eAppStoreType::Google,
       {2},
       {},
       {"False"},
       "Main_PermissionDeny_EXTERNAL_SHORT"},
      {"rationale, yes: asked again",
       eAppStoreType::Google,
       {3, 1},
       {{"Main_PermissionRationale_EXTERNAL_SHORT", 1}},
       {"False", "True"},
       ""},
      {"rationale, no: a toast",
       eAppStoreType::Google,
       {3},
       {{"Main_PermissionRationale_EXTERNAL_SHORT", 0}},
       {"False"},
       "Main_PermissionDeny_EXTERNAL_SHORT"},
      {"settings store denied, close",
       eAppStoreType::QuickSDK,
       {2},
       {{"Main_PermissionRationale_Popup_Message", 0}},
       {"False"},
       ""},
      {"settings store rationale, OK: asked again",
       eAppStoreType::X7,
       {3, 1},
       {{"Main_PermissionRationale_EXTERNAL_SHORT", -1}},
       {"False", "True"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalData::set_g_StoreType(c.store);
    s.Unserve("list/" + QVRPatch::PATCH_FILE_NAME());
    if (auto* toast = h.Find<UILabel>("**/Alarm/Frame/Text")) toast->set_text("");
    auto answers = std::make_shared<std::vector<int>>(c.answers);
    const size_t before = System()->calls().size();
    System()->On("checkPermissions",
                 [answers](const engine::sdk::ScriptedNativeModule::Call& call) {
                   const int answer = answers->empty() ? 1 : answers->front();
                   if (!answers->empty()) answers->erase(answers->begin());
                   call.Reply(1, {std::to_string(answer)});
                 });
    const int closedBefore = closed;
    POPUP_Download::OpenPopup(false, 0.01f, [this](int, const ValueArray&) { ++closed; });
    for (const auto& [text, button] : c.boxes) {
      ASSERT_EQ(NextBox(), text);
      button < 0 ? s.shell.Answer(1, 0) : s.shell.Answer(2, button);
    }
    ASSERT_EQ(NextBox(), kFetched) << "the flow did not go on to the list fetch";
    EXPECT_EQ(Toast(), c.toast);
    std::vector<std::string> asked = Asked();
    asked.erase(asked.begin(),
                asked.begin() + static_cast<std::ptrdiff_t>(std::min(before, asked.size())));
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(closed, closedBefore);
    EXPECT_FALSE(engine::Application::quitRequested());
    // Leave the popup by its retry with a list that closes it.
    s.ServeList(kEmptyList);
    s.shell.Answer(1, 0);
    // Real time, not frames: the patch server answers on its own thread.
    ASSERT_TRUE(KVL::testing::PollUntil([&] { h.Frames(1); }, [&] { return closed > closedBefore; },
                                        "the popup's close"));
  }
}

TEST_F(DownloadPermissionTest, TheSettingsButtonOpensTheAppSettingsAndQuits) {
  GlobalData::set_g_StoreType(eAppStoreType::QuickSDK);
  System()->On("checkPermissions",
               [](const engine::sdk::ScriptedNativeModule::Call& call) { call.Reply(1, {"2"}); });
  POPUP_Download::OpenPopup(false, 0.01f, nullptr);
  ASSERT_EQ(NextBox(), "Main_PermissionRationale_Popup_Message");
  s.shell.Answer(2, 1);
  const auto& started = engine::sdk::AndroidSystem::Instance().startedActivities();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].action, "android.settings.APPLICATION_DETAILS_SETTINGS");
  EXPECT_TRUE(engine::Application::quitRequested());
}

// On a phone the list's expansion file is downloaded into the plug-in's expansion folder of the
// package, the path the shell builds from it.
TEST_F(DownloadPermissionTest, TheListsExpansionFileIsDownloadedIntoThePluginsFolder) {
  KVL::testing::TempFolder storage;
  engine::sdk::AndroidSystem::Instance().device().externalStorageDirectory = storage.path();
  PlatformServices::InstallExpansionFolder();
  // The build's Android version code names the file.
  GlobalData::SetBuildInfoLoader([] {
    GlobalData::BuildInfo info;
    info.m_AOSLastBuildVersionCode = 41;
    return std::optional(info);
  });
  System()->On("checkPermissions",
               [](const engine::sdk::ScriptedNativeModule::Call& call) { call.Reply(1, {"1"}); });
  s.ServeList(R"(<Patch BaseURL="$base" Version="1.0" Checksum="CRC" OptionFlags="SeqLegacy">)"
              R"(<OBB VER="3" URL="$base/obb" Main="main.obb"/><List/></Patch>)");
  s.Serve("data/obb/main.obb", "expansion bytes");
  const std::string path = GlobalData::GetAndroidOBBMainPath();
  ASSERT_EQ(path.rfind(storage.path() + "/Android/obb/", 0), 0u) << path;
  POPUP_Download::OpenPopup(false, 0.01f, [this](int, const ValueArray&) { ++closed; });
  ASSERT_TRUE(KVL::testing::PollUntil([&] { h.Frames(1); }, [&] { return closed == 1; },
                                      "the popup's close"));
  EXPECT_EQ(KVL::testing::TempFolder::ReadText(path), "expansion bytes");
  GlobalData::SetExpansionFolderSource(nullptr);
  GlobalData::SetBuildInfoLoader(nullptr);
}

// A first install of the China build: the popup initialises the game, asks for the install-time
// agreement and then, as on every first start, for the storage permissions.
class DownloadFirstInstallTest : public DownloadPermissionTest {
 protected:
  void SetUp() override {
    engine::sdk::NativePlugin::Instance().Reset();
    StartDevicePort::Install(StartClientPorts::MakeDevice());
    ASSERT_TRUE(s.shell.Boot());
    GlobalData::set_g_GlobalType(eGlobalType::CN);
  }
  void TearDown() override {
    GlobalData::set_g_GlobalType(region_);
    DownloadPermissionTest::TearDown();
  }
  eGlobalType region_ = GlobalData::g_GlobalType();
};

TEST_F(DownloadFirstInstallTest, TheInstallAgreementIsFollowedByTheStoragePermissions) {
  SaveMainData::Instance().set_AgreementWhenInstallV2(false);
  System()->On("checkPermissions",
               [](const engine::sdk::ScriptedNativeModule::Call& call) { call.Reply(1, {"1"}); });
  POPUP_Download::OpenPopup(false, 0.01f, nullptr);
  const char* agree = "**/POPUP_TermsAndConditions/Frame/BottomAgreeDenied/Btn_Agree";
  ASSERT_TRUE(h.RunUntil([&] { return h.Find(agree) != nullptr; }, 300, "the terms popup"));
  h.Frames(30);
  EXPECT_TRUE(Asked().empty()) << "the permissions were asked before the agreement";
  // The agreement closes the popup, which locks input before the harness sees the click.
  engine::Vector2 point;
  std::string why;
  ASSERT_TRUE(h.ScreenPointOf(agree, point, &why)) << why;
  h.TapAt(point);
  EXPECT_EQ(NextBox(), "POPUP_Download_DownloadError\nPOPUP_Download_ServerRefused")
      << "the flow did not go on to the list fetch";
  EXPECT_TRUE(SaveMainData::Instance().AgreementWhenInstallV2());
  EXPECT_EQ(Asked(), std::vector<std::string>{"False"})
      << "the storage permissions were never asked after the agreement";
}

}  // namespace
