// The localisation manager with real files in a temporary folder: which string files load, the
// version rule between downloaded and built-in files, fonts, and web texts against an HTTP server
// in this process with their cache file.
#include "data/LocalizeManager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/FakePorts_testing.h"
#include "data/LocalizeText.h"
#include "data/SkillInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/YarrowText.h"
#include "framework/core/WQX_Path.h"
#include "framework/core/WQX_XML.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/data/DesCbc.h"
#include "kvl/testing/TempFolder.h"

namespace {

using KVL::testing::TempFolder;

using namespace std::chrono_literals;
using engine::LogType;

// Write enciphers with this key and the web tests decipher the manager's cache file with it, so it
// must equal the data key that the fake shell port hands out.
constexpr const char* kKey = "k3y-test";

// Builds a string file with one entry in the category "UI", so key "A" is looked up as "UI_A". A
// negative version leaves the attribute out. extra is pasted into the root tag and needs its own
// leading space; text is pasted unescaped.
std::string StringFile(int version, const std::string& key, const std::string& text,
                       const std::string& extra = "") {
  const std::string versionText = version < 0 ? "" : " version=\"" + std::to_string(version) + "\"";
  return "<DataList" + versionText + extra + "><UI><T id=\"" + key + "\">" + text +
         "</T></UI></DataList>";
}

KVL::ClientStringData& Strings() {
  return KVL::ClientStringData::Instance();
}

// Gives each test a fresh string table, fake ports, empty resources and one manager. The table,
// the ports and the resources are global, so both SetUp and TearDown reset state that would
// otherwise leak into the next test.
class LocalizeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KVL::ClientStringData::ClearInstance();
    // The ports come before the manager, whose loading asks them for folders, keys, languages and
    // fonts.
    shell_ = &InstallFake<FakeShellPort>(folder_.path());
    player_ = &InstallFake<FakePlayerLocalizePort>();
    fonts_ = &InstallFake<FakeFontPort>();
    engine::Resources::Reset();
    // Every language the tests load has a file, so that the table takes the language.
    for (const char* language : {"English", "Korean", "ChineseTW"}) {
      BuiltIn(std::string("Localize/") + language, std::string("Base_") + language,
              StringFile(0, "Base", language));
    }
    manager_ = &engine::GameObject::Create("LocalizeManager").AddComponent<LocalizeManager>();
  }
  void TearDown() override {
    engine::Resources::Reset();
    KVL::ClientStringData::ClearInstance();
    ShellPort::Reset();
    PlayerLocalizePort::Reset();
    FontPort::Reset();
  }

  std::string Downloaded(const std::string& name) const {
    return shell_->DataFilePath("localize") + "/" + name;
  }
  // Creates missing folders and overwrites an existing file, so a loop may write the same name
  // again. With encipher the content is what a ".bytes" file holds.
  static void Write(const std::string& path, const std::string& text, bool encipher = false) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<uint8_t> bytes(text.begin(), text.end());
    if (encipher) bytes = KVL::DesCbc::EncryptWithTextKey(bytes, kKey).bytes;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // Adding the same folder and name again has to replace the earlier asset; the version cases
  // below depend on it.
  static void BuiltIn(const std::string& folder, const std::string& name, const std::string& text) {
    engine::Resources::Add(folder + "/" + name, std::make_unique<engine::TextAsset>(name, text));
  }
  // Init comes first because an unforced Load does nothing before it. Init already loads the
  // default language, so English is loaded twice here and a test sees the state after the second
  // load.
  void LoadEnglish() {
    manager_->Init();
    manager_->Load("English", "", false);
  }

  // Declared before the harness and so destroyed after it: the files outlast the scene that uses
  // them.
  TempFolder folder_;
  engine::testing::Harness h_;
  FakeShellPort* shell_ = nullptr;
  FakePlayerLocalizePort* player_ = nullptr;
  FakeFontPort* fonts_ = nullptr;
  LocalizeManager* manager_ = nullptr;
};

// A downloaded string file and a built-in asset of the same name, by their versions.
struct VersionCase {
  const char* what;
  // -1 writes the file without a version, which the manager also reads as -1.
  int downloaded, builtIn;
  std::string builtInExtra;  // the asset's text when it is no string file
  // Whether the downloaded file is still on disk after loading; a download that loses to the
  // built-in file is deleted.
  bool downloadStays;
  std::string shownA;  // the key both files have
  bool builtInOnlyKey;
};

// The download survives only with a strictly higher version: 5 against 4 stays, while 5 against 5,
// 5 against 6 and none against none go. In the last case the built-in version would be 9, but its
// text lacks the DataList root, so it can neither win nor cause the deletion.
TEST_F(LocalizeManagerTest, ABuiltInFileOfADownloadsNameWinsUnlessTheDownloadIsNewer) {
  const std::vector<VersionCase> cases = {
      {"EqualVersionsFavourTheBuiltIn", 5, 5, "", false, "built-in", true},
      {"ANewerDownloadStays", 5, 4, "", true, "downloaded", false},
      {"AnOlderDownloadGoes", 5, 6, "", false, "built-in", true},
      {"NoVersionsAtAll", -1, -1, "", false, "built-in", true},
      {"ABuiltInWithoutItsRootIsNotUsed", 5, 9, "<Other/>", true, "downloaded", false},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string download = Downloaded("GameText_Localize_English.xml.bytes");
    // Written anew in each round, since the round before may have deleted it.
    Write(download, StringFile(c.downloaded, "A", "downloaded"), true);
    Write(Downloaded("GameText_Only_English.xml"), StringFile(1, "OnlyDownloaded", "kept"));
    // The built-in file has a second key, to show whether it was loaded.
    std::string builtIn = StringFile(c.builtIn, "A", "built-in");
    // Inserted before the closing category tag, so it becomes "UI_BuiltInOnly". That key appears
    // only if the built-in file was really loaded, whichever text "UI_A" ends up with.
    builtIn.insert(builtIn.find("</UI>"), "<T id=\"BuiltInOnly\">b</T>");
    BuiltIn("Localize/English", "GameText_Localize_English",
            c.builtInExtra.empty() ? builtIn : c.builtInExtra);
    LoadEnglish();
    EXPECT_EQ(Strings().GetString("UI_A"), c.shownA);
    EXPECT_EQ(Strings().Contains("UI_BuiltInOnly"), c.builtInOnlyKey);
    // No built-in asset has this file's name, so the version rule must leave it alone in every
    // case.
    EXPECT_EQ(Strings().GetString("UI_OnlyDownloaded"), "kept");
    EXPECT_EQ(std::filesystem::exists(download), c.downloadStays);
  }
}

// "aa_English" and "zz_English" set the same key; the later name loads later and its text wins.
// "GameCode_Shared" is taken for containing "GameCode", while "Other" and "Texts_Korean" match
// neither rule for English.
TEST_F(LocalizeManagerTest, DownloadedFilesAreTakenByNameAndInNameOrder) {
  Write(Downloaded("zz_English.xml"), StringFile(1, "Order", "last in name order"));
  Write(Downloaded("aa_English.xml"), StringFile(1, "Order", "first in name order"));
  Write(Downloaded("GameCode_Shared.xml"), StringFile(1, "Code", "game code"));
  Write(Downloaded("Other.xml"), StringFile(1, "Other", "neither"));
  Write(Downloaded("Texts_Korean.xml"), StringFile(1, "Korean", "another language"));
  // This file and the two after it are unclosed, without the right root, and empty. Each must be
  // passed over without keeping the other files from loading.
  Write(Downloaded("Broken_English.xml"), "<DataList><UI><T id=\"x\">");
  Write(Downloaded("NoRoot_English.xml"), "<Other/>");
  Write(Downloaded("Empty_English.xml"), "");
  Write(Downloaded("Enciphered_English.xml.bytes"), StringFile(1, "Secret", "deciphered"), true);
  Write(Downloaded("Noid_English.xml"), "<DataList><UI><T>no id</T></UI></DataList>");
  // Capturing starts before Init so that the whole load is counted. One warning in total means
  // that the broken, rootless and empty files are skipped silently.
  engine::testing::LogCapture log;
  manager_->Init();  // the default language, English
  EXPECT_EQ(Strings().GetString("UI_Order"), "last in name order");
  EXPECT_EQ(Strings().GetString("UI_Code"), "game code");
  EXPECT_EQ(Strings().GetString("UI_Secret"), "deciphered");
  EXPECT_FALSE(Strings().Contains("UI_Other"));
  EXPECT_FALSE(Strings().Contains("UI_Korean"));
  EXPECT_EQ(Strings().Localize(), "English");
  // Nothing is deleted without a built-in file of its name.
  for (const char* name :
       {"Other.xml", "Texts_Korean.xml", "Broken_English.xml", "NoRoot_English.xml"}) {
    EXPECT_TRUE(std::filesystem::exists(Downloaded(name))) << name;
  }
  EXPECT_EQ(log.Count(LogType::Warning), 1);  // the entry without an id
}

// Both folders set "UI_Shared", and the language's text must replace the common one. "Notes" shows
// that built-in assets are picked by name as well, and the Korean asset that a folder of another
// language is not touched.
TEST_F(LocalizeManagerTest, BuiltInFilesLoadCommonFirstAndByName) {
  BuiltIn("Localize/common", "GameCode_Common", StringFile(0, "Shared", "common"));
  BuiltIn("Localize/common", "Notes", StringFile(0, "Notes", "not loaded"));
  BuiltIn("Localize/English", "GameText_Localize_English", StringFile(0, "Shared", "english wins"));
  BuiltIn("Localize/Korean", "GameText_Localize_Korean", StringFile(0, "Shared", "korean"));
  LoadEnglish();
  EXPECT_EQ(Strings().GetString("UI_Shared"), "english wins");
  EXPECT_FALSE(Strings().Contains("UI_Notes"));
}

// The first Load comes before Init and must leave the table alone; the forced one goes through
// without Init. The root's WordWrap="0" and RF2RH="1" must then arrive in the text layout as false
// and true.
TEST_F(LocalizeManagerTest, LoadsWaitForInitAndTheLayoutSwitchesFollowTheTable) {
  BuiltIn("Localize/English", "GameText_Localize_English",
          StringFile(0, "A", "a", " WordWrap=\"0\" RF2RH=\"1\""));
  manager_->Load("English", "", false);
  EXPECT_FALSE(Strings().Contains("UI_A"));
  manager_->Load("English", "", true);
  EXPECT_TRUE(Strings().Contains("UI_A"));
  EXPECT_FALSE(YarrowText::g_is_alphabet_word_wrap);
  EXPECT_TRUE(YarrowText::g_ignore_rf_2_rh);
  // A load also records its language, both for the account and as the device's last one, which the
  // next Init starts from.
  EXPECT_EQ(player_->AccountLocalize(), "English");
  EXPECT_EQ(player_->LastLoadedLocalize(), "English");
  // Set by hand to stand for texts pushed by the server; a full load clears the table and so must
  // clear the flag.
  manager_->HasFastUpdated = true;
  manager_->Load("English", "", true);
  EXPECT_FALSE(manager_->HasFastUpdated);
}

TEST_F(LocalizeManagerTest, InitTakesTheDevicesLastLanguageOrTheDefault) {
  BuiltIn("Localize/Korean", "GameText_Localize_Korean", StringFile(0, "A", "korean"));
  BuiltIn("Localize/English", "GameText_Localize_English", StringFile(0, "A", "english"));
  // A font name without a last language belongs to nothing, so it must be empty once Init has
  // fallen back to the default language.
  player_->lastLoadedFontName = "stale font";
  manager_->Init();
  EXPECT_EQ(manager_->GetLocalize(), "English");
  EXPECT_EQ(player_->LastLoadedFontName(), "");
  EXPECT_EQ(Strings().GetString("UI_A"), "english");

  // Now there is a last language, and Init prefers it to the default. Init may run again on the
  // same manager and replaces the English texts.
  player_->lastLoadedLocalize = "Korean";
  manager_->Init();
  EXPECT_TRUE(manager_->IsKorean());
  EXPECT_EQ(Strings().GetString("UI_A"), "korean");
  EXPECT_FALSE(Strings().Contains("UI_Other"));
}

TEST_F(LocalizeManagerTest, AFreshDownloadLoadsOnlyForTheCurrentLanguage) {
  LoadEnglish();
  const std::string file = StringFile(2, "New", "fresh");
  const std::vector<uint8_t> bytes(file.begin(), file.end());
  // English is current, so these bytes are ignored although they are a valid string file.
  manager_->Load("Korean", bytes);
  EXPECT_FALSE(Strings().Contains("UI_New"));
  manager_->Load("English", bytes);
  EXPECT_EQ(Strings().GetString("UI_New"), "fresh");
  engine::testing::LogCapture log;
  // "<x" does not parse. Unlike a broken file in the download folder, broken bytes handed in
  // directly are reported with a warning.
  manager_->Load("English", std::vector<uint8_t>{'<', 'x'});
  EXPECT_EQ(log.Count(LogType::Warning), 1);
}

// The same SkillInfo is asked before and after the switch. The first answer is cached in it, so
// the second is right only if loading a language drops that cache. "[#v1]" is filled from
// Action_Value_1, which turns "Strikes [#v1]" into "Strikes 1".
TEST_F(LocalizeManagerTest, ASwitchOfLanguageRebuildsTheCachedSkillDescriptions) {
  // Skill texts live in the category "TBL" of the string files.
  const auto skillText = [](const char* text) {
    return std::string("<DataList version=\"0\"><TBL><T id=\"Skill_Description_Bash\">") + text +
           " [#v1]</T></TBL></DataList>";
  };
  BuiltIn("Localize/English", "GameText_Skill_English", skillText("Strikes"));
  BuiltIn("Localize/Korean", "GameText_Skill_Korean", skillText("Korean strikes"));
  LoadTable<SkillInfoManager>(R"(<Row IDN="10" ID="Bash" Type="Active" Target="Enemy" )"
                              R"(Action_Function_1="Stun" Action_Value_1="1"/>)");
  // The reference stays valid until ClearInstance at the end of the test; nothing may use it after
  // that.
  const SkillInfo& bash = *SkillInfoManager::Instance().GetInfoByIntKey(10);
  LoadEnglish();
  EXPECT_EQ(bash.GetDescription(false, nullptr), "Strikes 1");
  manager_->Load("Korean", "", false);
  EXPECT_EQ(bash.GetDescription(false, nullptr), "Korean strikes 1");
  // The fixture's TearDown does not clear the skill table, so the test does it itself.
  SkillInfoManager::ClearInstance();
}

TEST_F(LocalizeManagerTest, LoadConfigRecordsTheFirstCheckAndLoads) {
  manager_->Init();
  // Added after Init: built-in assets are looked up at each load, not collected once.
  BuiltIn("Localize/ChineseTW", "GameText_Localize_ChineseTW", StringFile(0, "A", "tw"));
  CS_LocalizeConfig config;
  config.localize = "ChineseTW";
  manager_->LoadConfig(config);
  EXPECT_EQ(player_->firstCheckLocalize, "ChineseTW");
  EXPECT_EQ(Strings().GetString("UI_A"), "tw");
  // The table still holds ChineseTW here. Reload must follow the account's language from the port,
  // not the language that is loaded.
  player_->accountLocalize = "English";
  manager_->Reload();
  EXPECT_EQ(manager_->GetLocalize(), "English");
}

// ---- fonts

TEST_F(LocalizeManagerTest, TheLanguagesFontReplacesTheMainFontAndTheOldOneGoes) {
  // The manager only refers to this font and points its replacement at the language's font, so the
  // replacement shows which font is in use.
  UIFont main("Main");
  manager_->m_MainFontReference = &main;
  fonts_->available = {"Font_KR", "Font_JP", "Font_Default"};
  shell_->defaultFont = "Font_Default";
  manager_->Init();
  // No font name: the language property's default font, saved as no name.
  ASSERT_NE(main.replacement().get(), nullptr);
  EXPECT_EQ(main.replacement()->name(), "Font_Default");
  EXPECT_EQ(player_->AccountFontName(), "");

  manager_->Load("English", "Font_KR", false);
  // A reference turns false when its object is destroyed, which is how the test later sees that
  // the replaced font is gone.
  const engine::Ref<UIFont> korean = main.replacement();
  EXPECT_EQ(korean->name(), "Font_KR");
  EXPECT_EQ(player_->AccountFontName(), "Font_KR");
  manager_->Load("English", "Font_KR", false);  // the same font: nothing made
  // The two are "Font_Default" from Init and "Font_KR"; asking for "Font_KR" a second time made no
  // third.
  EXPECT_EQ(fonts_->made.size(), 2u);

  manager_->Load("English", "Font_JP", false);
  EXPECT_EQ(main.replacement()->name(), "Font_JP");
  EXPECT_FALSE(korean);  // made here, so destroyed when replaced

  // A font that cannot be made must change neither the replacement nor the saved name, so both
  // still say "Font_JP".
  manager_->Load("English", "Font_Missing", false);  // none made: the font stays
  EXPECT_EQ(main.replacement()->name(), "Font_JP");
  EXPECT_EQ(player_->AccountFontName(), "Font_JP");
}

// ---- language codes

TEST_F(LocalizeManagerTest, RegionCodesFollowTheDevicesCultureOfTheSameLanguage) {
  struct Case {
    std::string code;
    std::optional<std::string> culture;
    std::string result;
  };
  // The languages are compared without regard to case, and the device's spelling is returned:
  // "en-US" with "EN-AU" gives "EN-AU". The code stays as it is when the languages differ, when
  // the culture is absent or has no region, or when the code is not five characters long, as with
  // "en" and "zh-Hant".
  const Case cases[] = {
      {"en-US", "en-GB", "en-GB"}, {"en-US", "EN-AU", "EN-AU"},      {"en-US", "fr-FR", "en-US"},
      {"en", "en-GB", "en"},       {"en-US", std::nullopt, "en-US"}, {"en-US", "en", "en-US"},
      {"", "en-GB", ""},           {"zh-Hant", "zh-TW", "zh-Hant"}};
  for (const Case& c : cases) {
    shell_->culture = c.culture;
    EXPECT_EQ(LocalizeManager::FindLanguageRegionCode(c.code), c.result)
        << c.code << " " << c.culture.value_or("-");
  }
}

// ---- web texts

class WebTextServer {
 public:
  WebTextServer() {
    // The handler runs on the server's threads while the test reads the log, hence the lock around
    // keys_. It is held only for the logging, not while the answer is built.
    server_.Get("/text", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        // Logged as key, language and number of parameters. The number shows whether a special
        // character in the key has split the query: it must be 2.
        keys_.push_back(req.get_param_value("text_key") + "|" + req.get_param_value("language") +
                        "|" + std::to_string(req.params.size()));
      }
      const std::string key = req.get_param_value("text_key");
      if (key == "_wt_missing") {
        res.status = 404;
      } else if (key == "_wt_bad") {
        res.set_content("{not json", "application/json");
      } else if (key == "_wt_none") {
        res.set_content("[]", "application/json");
      } else {
        // Two elements, because only the first one's text may be used. The key goes into the JSON
        // unescaped, so test keys must not contain quotes or backslashes.
        res.set_content(R"([{"text":"text of )" + key + R"("},{"text":"second"}])",
                        "application/json");
      }
    });
    // The system picks a free port, so test runs side by side do not collide. Binding happens
    // before the thread starts, so the port is known to Url() at once.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The loop that follows waits until the server is listening, so that neither a request nor
    // stop() can come too early.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~WebTextServer() {
    // Must come before join: the thread is inside listen_after_bind, which returns only once the
    // server stops.
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/text"; }
  std::vector<std::string> keys() {
    std::lock_guard<std::mutex> lock(mutex_);
    return keys_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> keys_;
  int port_ = 0;
};

class LocalizeManagerWebTest : public LocalizeManagerTest {
 protected:
  void SetUp() override {
    LocalizeManagerTest::SetUp();
    player_->webUrl = server_.Url();
    // Init runs here while no cache file exists in the new folder, so each web test starts with an
    // empty list.
    LoadEnglish();
    label_ = &ui_.Object("Label").AddComponent<UILabel>();
  }
  // Frames until the server has answered as often as asked and the answer was handled.
  void RunRequests(size_t answered) {
    // answered is the total since the server started, not the number of new requests: after
    // RunRequests(3), one more request is awaited with 4. The loop is bounded, so a request that
    // never comes fails the test instead of hanging it.
    for (int i = 0; i < 3000 && server_.keys().size() < answered; ++i) {
      h_.Frames(1);
      std::this_thread::sleep_for(1ms);
    }
    // A failing ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(server_.keys().size(), answered);
    // The server has logged the request; the answer may still be on its way back under load.
    for (int i = 0; i < 3000 && h_.engine().scheduler().activeCount() > 0; ++i) {
      h_.Frames(1);
      std::this_thread::sleep_for(1ms);
    }
    // No running task means that each fetch has finished, including its write to the cache and the
    // label.
    ASSERT_EQ(h_.engine().scheduler().activeCount(), 0u);
  }
  std::string CacheFile() const {
    return WQX_Path::GetDocumentsFilePath(std::string(LocalizeManager::WEB_LOCALIZE_SAVED_FILE));
  }

  WebTextServer server_;
  engine::testing::UIScene ui_;
  UILabel* label_ = nullptr;
};

TEST_F(LocalizeManagerWebTest, AWebTextIsFetchedOnceShownCachedAndSaved) {
  // A space, '&', '=' and '#' would each damage an unescaped query. Escaped, the key travels as
  // "_wt_a%20b%26c%3Dd%23e" and must reach the server whole.
  const std::string key = "_wt_a b&c=d#e";
  int changes = 0;
  manager_->ApplyWebLocalizeText(key, engine::Ref<UILabel>(label_), [&](UILabel&) { ++changes; });
  RunRequests(1);
  EXPECT_EQ(server_.keys(), std::vector<std::string>{key + "|english|2"});
  EXPECT_EQ(label_->text(), "text of " + key);
  // The callback was handed over before the fetch and must run once, when the fetched text is
  // written.
  EXPECT_EQ(changes, 1);
  std::string cached;
  ASSERT_TRUE(manager_->GetWebLocalizeText(key, cached));
  EXPECT_EQ(cached, "text of " + key);

  // From the cache now, without a request; then from the file in a new run.
  UILabel& other = ui_.Object("Other").AddComponent<UILabel>();
  manager_->ApplyWebLocalizeText(key, engine::Ref<UILabel>(&other), nullptr);
  EXPECT_EQ(other.text(), "text of " + key);
  // Gives a wrongly started request some frames to show up before the count is checked.
  h_.Frames(3);
  EXPECT_EQ(server_.keys().size(), 1u);
  // Read from disk with the key rather than through the manager, so it checks the saved file and
  // not the list in memory.
  const auto entries =
      LocalizeManager::ReadWebLocalizeCache(WQX_XML::LoadXmlFromEncryptFile(CacheFile(), kKey));
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0].language, "english");
  EXPECT_EQ((*entries)[0].key, key);
  EXPECT_EQ((*entries)[0].text, "text of " + key);
}

// The three fail at different points: the 404 yields no body, the broken JSON throws, and the
// empty list has no text. None may change the label or the cache, and only the broken JSON warns.
TEST_F(LocalizeManagerWebTest, FailedAnswersWriteNothing) {
  engine::testing::LogCapture log;
  label_->set_text("before");
  for (const char* key : {"_wt_missing", "_wt_bad", "_wt_none"}) {
    manager_->ApplyWebLocalizeText(key, engine::Ref<UILabel>(label_), nullptr);
  }
  RunRequests(3);
  EXPECT_EQ(label_->text(), "before");
  EXPECT_TRUE(manager_->CachedWebLocalizeList().empty());
  EXPECT_EQ(log.Count(LogType::Warning), 1);  // the answer that is no JSON
  // The next refresh tries again.
  manager_->ApplyWebLocalizeText("_wt_missing", engine::Ref<UILabel>(label_), nullptr);
  // The total rises from 3 to 4: a failure is not remembered, so the same key is requested again.
  RunRequests(4);
}

TEST_F(LocalizeManagerWebTest, ACachedTextOfAnotherLanguageIsFetchedAgain) {
  // Cached as "english" because that language is loaded. After the switch the search is for
  // "korean", so this entry does not match and a request goes out.
  manager_->AddWebLocalizeText("_wt_notice", "english notice");
  BuiltIn("Localize/Korean", "GameText_Localize_Korean", StringFile(0, "A", "a"));
  manager_->Load("Korean", "", false);
  manager_->ApplyWebLocalizeText("_wt_notice", engine::Ref<UILabel>(label_), nullptr);
  RunRequests(1);
  EXPECT_EQ(server_.keys(), std::vector<std::string>{"_wt_notice|korean|2"});
  EXPECT_EQ(label_->text(), "text of _wt_notice");
  // The English text stays beside the Korean one, ready for a switch back.
  EXPECT_EQ(manager_->CachedWebLocalizeList().size(), 2u);
}

TEST_F(LocalizeManagerWebTest, WithoutAnAddressOrForAPlainKeyNothingIsFetched) {
  player_->webUrl.clear();
  label_->set_text("before");
  manager_->ApplyWebLocalizeText("_wt_notice", engine::Ref<UILabel>(label_), nullptr);
  h_.Frames(3);
  EXPECT_EQ(label_->text(), "before");
  BuiltIn("Localize/English", "GameText_Localize_English", StringFile(0, "Title", "The title"));
  // The asset was added after the load in SetUp, so the language must be loaded again before
  // "UI_Title" is in the table.
  LoadEnglish();
  manager_->ApplyWebLocalizeText("UI_Title", engine::Ref<UILabel>(label_), nullptr);
  EXPECT_EQ(label_->text(), "The title");
  EXPECT_TRUE(server_.keys().empty());
  // A localised label takes the text as its key.
  LocalizeText& text = ui_.Object("Localized").AddComponent<LocalizeText>();
  UILabel& own = text.gameObject().AddComponent<UILabel>();
  manager_->ApplyWebLocalizeText("UI_Title", engine::Ref<LocalizeText>(&text), nullptr);
  EXPECT_EQ(own.text(), "The title");
  EXPECT_EQ(text.InternalKey(), "The title");
}

TEST_F(LocalizeManagerWebTest, TheCacheFileKeepsTheLastMonthAndReadsBack) {
  // The last day of March, so one month back lands in February, which has no 31st.
  const KVL::DateTime now(2024, 3, 31, 12, 0, 0);
  // Fixes the clock that DateTime::Now reads, so each text is cached with a chosen save time and
  // each save measures its month from there.
  const auto at = [](KVL::DateTime time) {
    KVL::DateTime::SetClock([time] { return time.Ticks(); });
  };
  at(now.AddMonths(-2));
  manager_->AddWebLocalizeText("_wt_old", "old");
  at(now.AddMonths(-1));
  // The markup, quotes and line break must survive both the XML and the conversion around it. The
  // time equals the limit of the last save exactly, so the entry has to stay.
  manager_->AddWebLocalizeText("_wt_month", "exactly a month <&> \"quoted\"\nsecond line");
  at(now);
  manager_->AddWebLocalizeText("_wt_new", "new");
  manager_->AddWebLocalizeText("_wt_empty", "");
  // The clock is shared by the whole process; left fixed, it would reach into later tests.
  KVL::DateTime::SetClock({});
  EXPECT_EQ(manager_->CachedWebLocalizeList().size(), 3u);  // memory keeps the old one

  const auto entries =
      LocalizeManager::ReadWebLocalizeCache(WQX_XML::LoadXmlFromEncryptFile(CacheFile(), kKey));
  ASSERT_TRUE(entries);
  std::vector<std::string> keys, texts;
  for (const auto& entry : *entries) {
    keys.push_back(entry.key);
    texts.push_back(entry.text);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"_wt_month", "_wt_new"}));
  EXPECT_EQ(texts[0], "exactly a month <&> \"quoted\"\nsecond line");
  // The save time must come back from the file too, since the next save judges the entry's age by
  // it.
  EXPECT_EQ((*entries)[0].save_time.Year(), 2024);
  EXPECT_EQ((*entries)[0].save_time.Month(), 2);

  // A new manager reads the file at Init.
  LocalizeManager& next = engine::GameObject::Create("Next").AddComponent<LocalizeManager>();
  // Both entries load although the clock runs normally again: age is checked when saving, not when
  // reading.
  next.Init();
  EXPECT_EQ(next.CachedWebLocalizeList().size(), 2u);
}

TEST_F(LocalizeManagerWebTest, ADamagedCacheFileIsIgnored) {
  struct Case {
    const char* what;
    std::string xml;
    bool reads;
    size_t entries;
  };
  // The order matters: the check after the loop takes the entry without a time as cases[3]. In the
  // third case the first entry lacks a language, the second a key, and the comment is no entry, so
  // one of them remains.
  const Case cases[] = {
      {"NotXml", "<WebLocalize><Data", false, 0},
      {"OtherRoot", "<Cache/>", false, 0},
      {"EntriesWithoutLanguageOrKeyAreSkipped",
       R"(<WebLocalize><Data key="_wt_a">a</Data><Data language="english">b</Data><Data language="english" key="_wt_c">c</Data><!-- x --></WebLocalize>)",
       true, 1},
      {"NoTimeIsTheEarliest",
       R"(<WebLocalize><Data language="english" key="_wt_d">d</Data></WebLocalize>)", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto entries = LocalizeManager::ReadWebLocalizeCache(c.xml);
    ASSERT_EQ(entries.has_value(), c.reads);
    if (entries) {
      EXPECT_EQ(entries->size(), c.entries);
    }
  }
  EXPECT_EQ(LocalizeManager::ReadWebLocalizeCache(cases[3].xml)->front().save_time,
            KVL::DateTime::MinValue());

  // Deciphering this cannot give a cache document. Init must get through it without throwing and
  // leave the list empty.
  Write(CacheFile(), "not enciphered at all");
  engine::testing::LogCapture log;
  manager_->Init();
  EXPECT_TRUE(manager_->CachedWebLocalizeList().empty());
}

}  // namespace
