// The sample content folder, loaded the way the client loads it: staged into the client's resource
// folder, the design tables through the configuration manager and the string tables through the
// localisation manager, both from the built-in resources. A pack passes when no
// loader warns or fails, every file is some loader's, and every row names only rows and texts that
// exist. Each problem names its file and row.
#include <gtest/gtest.h>
#include <cstdlib>

#include "framework/core/WQX_Bytes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "app/LoadingImageInfoManager.h"
#include "base/AppPropertyInfoManager.h"
#include "content/ContentStage.h"
#include "data/AbuseTextInfoManager.h"
#include "data/AccountLevelInfoManager.h"
#include "data/AchievementInfoManager.h"
#include "data/BadgeInfoManager.h"
#include "data/CardInfoManager.h"
#include "data/CardLevelExpInfoManager.h"
#include "data/CardLevelParamInfoManager.h"
#include "data/CardPieceInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/CollectionInfoManager.h"
#include "data/ConfigManager.h"
#include "data/DungeonDropInfoManager.h"
#include "data/DungeonInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/FakePorts_testing.h"
#include "data/GameCalculator.h"
#include "data/GameItemInfoManager.h"
#include "data/ImagesInfoManager.h"
#include "data/ItemMixInfoManager.h"
#include "data/LocalizeManager.h"
#include "data/MainContentsIconInfoManager.h"
#include "data/RaidAnnounceInfoManager.h"
#include "data/RaidInfoManager.h"
#include "data/SkillInfoManager.h"
#include "data/SoulTower2InfoManager.h"
#include "data/SoulTowerInfoManager.h"
#include "data/TalkInfoManager.h"
#include "data/TermsInfoManager.h"
#include "data/UseItemInfoManager.h"
#include "data/WorldMapIconInfoManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundlePacker.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/UIAtlas.h"
#include "fx/particles/CLEffectTemplate.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/data/DataListManager.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "kvl/testing/LogCapture.h"
#include "kvl/testing/TempFolder.h"
#include "startup/QVRAtlasAsset.h"
#include "startup/QVRInfoAsset.h"

namespace {

namespace fs = std::filesystem;

// Both paths hang off QVR_SOURCE_DIR, which the build must define as a string, so the tests read
// the source tree itself. Tests that need a changed pack work on a copy in a temporary folder.
const fs::path kContent = fs::path(QVR_SOURCE_DIR) / "content";
const fs::path kScenario = fs::path(QVR_SOURCE_DIR) / "sandbox/scenarios/default.json";
// One value serves three checks: the folder name under Localize, the ending of a string table's
// file name, and the language that must be current after the strings load. Changing it moves all
// three together.
constexpr const char* kLanguage = "English";

// The shell's two tables are the application's own managers here, as in the client.
class ContentShellPort : public FakeShellPort {
 public:
  using FakeShellPort::FakeShellPort;
  // Passes the call with its three flags unchanged to the real manager, in place of what the fake
  // would do with it.
  void RegistAppPropertyTable(bool is_server_data, bool use_xml_reader, bool use_xml_bin) override {
    AppPropertyInfoManager::Instance().Regist(is_server_data, use_xml_reader, use_xml_bin);
  }
  void RegistLoadingImageTable(bool is_server_data, bool use_xml_reader,
                               bool use_xml_bin) override {
    // CheckReferences walks this manager's rows for the loading tips. If the rows stayed away from
    // the real manager, that loop would run zero times and pass without checking anything.
    LoadingImageInfoManager::Instance().Regist(is_server_data, use_xml_reader, use_xml_bin);
  }
};

// A fold over the comma operator: it calls the static ClearInstance of each listed type, from left
// to right. An empty list does nothing.
template <class... Managers>
void ClearManagers() {
  (Managers::ClearInstance(), ...);
}

// Every table starts empty, so that each load is the first the table sees.
void ClearTables() {
  // Run calls this both before and after a load, because the managers are singletons shared by the
  // tests of one process. The list of table ids and the configuration manager go too, so
  // ClaimFiles has to register the ids anew in each run.
  KVL::DataListManager::ClearInstance();
  ConfigManager::ClearInstance();
  // A manager whose rows the checks read belongs in this list. Left out, it could carry rows from
  // one run into the next, and a row that a fault had broken could still be found from the earlier
  // load.
  ClearManagers<AppPropertyInfoManager, LoadingImageInfoManager, AbuseTextInfoManager,
                AccountLevelInfoManager, AchievementInfoManager, BadgeInfoManager, CardInfoManager,
                CardLevelExpInfoManager, CardLevelParamInfoManager, CardPieceInfoManager,
                CardTypeInfoManager, CollectionInfoManager, DungeonDropInfoManager,
                DungeonInfoManager, EquipmentInfoManager, EquipmentSetInfoManager,
                GameItemInfoManager, ImagesInfoManager, ItemMixInfoManager,
                MainContentsIconInfoManager, RaidAnnounceInfoManager, RaidInfoManager,
                SkillInfoManager, SoulTower2InfoManager, SoulTowerInfoManager, TalkInfoManager,
                TermsInfoManager, UseItemInfoManager, WorldMapIconInfoManager>();
  KVL::ClientStringData::ClearInstance();
}

// Indents each line by two spaces and ends it with a line break, so that the problems stand one
// below the other under a failed expectation. An empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text;
}

// Loads a content folder as the client does and answers every problem found.
class PackLoader {
 public:
  // The fault tests pass a copied scenario beside a copied pack; the other tests leave the second
  // argument out and get the sandbox's own. Both paths are stored as copies.
  explicit PackLoader(const fs::path& content, const fs::path& scenario = kScenario)
      : content_(content), scenario_(scenario) {}

  // inspect looks at the loaded tables before they are cleared again.
  std::vector<std::string> Run(const std::function<void()>& inspect = {}) {
    // The tables are cleared first so that leftovers of an earlier test cannot answer a lookup,
    // and the resources are reset before they get a new root.
    ClearTables();
    engine::Resources::Reset();
    // The root is the unstaged pack for now. LoadTables moves it to the staged copy before the
    // first table is read, and it stays there for the strings.
    engine::Resources::SetRoot(content_);
    // The fake is built on the temporary documents folder. Its address is kept just to set the key
    // and the suffix below; both must be set before ClaimFiles starts the configuration manager.
    shell_ = &InstallFake<ContentShellPort>(documents_.path());
    shell_->key.clear();                            // a base build: no data key
    shell_->suffix = ContentStage::RegionSuffix();  // the pack's build reads its region's tables
    InstallFake<FakePlayerLocalizePort>();
    InstallFake<FakeFontPort>();

    // The order matters. ClaimFiles registers the table ids that LoadTables reloads and then asks
    // for versions; CheckReferences needs both tables and strings; CheckScenario looks its numbers
    // up in the loaded tables. A step that finds problems does not stop the later ones, so one run
    // reports as much as it can.
    ClaimFiles();
    LoadTables();
    LoadStrings();
    CheckReferences();
    CheckScenario();
    // Whatever inspect wants to keep it must copy out as plain values, since the tables are
    // cleared a few lines further down and pointers to their rows are of no use after that.
    if (inspect) inspect();

    // The three fakes and the resource root are global, so they are taken down here, before the
    // next test installs its own.
    engine::Resources::Reset();
    ShellPort::Reset();
    PlayerLocalizePort::Reset();
    FontPort::Reset();
    ClearTables();
    // The list is copied out and not emptied, so a loader is meant for one run: a second Run on
    // the same object would return the first run's problems again.
    return problems_;
  }

 private:
  // "TBL_Card" gives "config/TBL_Card.xml". The result serves both as a path below the content
  // folder and as the file name in the messages, which the fault table matches literally.
  std::string ConfigFile(std::string_view id) const { return "config/" + std::string(id) + ".xml"; }
  void Problem(std::string text) { problems_.push_back(std::move(text)); }

  // Every file is a table of a registered id, a string table of a language, or one of the
  // client's two start-up assets.
  void ClaimFiles() {
    // The ids are read straight after these two calls and compared in both directions: an id
    // without a file is a problem here, and a file in config without an id is one in the loop
    // below.
    ConfigManager::Instance().FirstInit();
    ConfigManager::Instance().Init();
    const std::vector<std::string> ids = KVL::DataListManager::Instance().GetDataList();
    const std::set<std::string> registered(ids.begin(), ids.end());
    for (const std::string& id : ids) {
      if (!fs::is_regular_file(content_ / ConfigFile(id)))
        Problem(ConfigFile(id) + ": the table has no file");
    }
    for (const auto& entry : fs::recursive_directory_iterator(content_)) {
      // Folders are skipped, so an empty folder is no problem.
      if (!entry.is_regular_file()) continue;
      const fs::path relative = fs::relative(entry.path(), content_);
      // The generic form has forward slashes on every platform, so the messages and the expected
      // texts in the fault table match wherever the test runs.
      const std::string name = relative.generic_string();
      const std::string stem = relative.stem().string();
      // A path iterates by its components: "Localize/English/GameText_English.xml" gives three
      // parts, the last one being the file name. The branches below tell the kinds of file apart
      // by this count and the leading folders.
      const auto parts = std::vector<fs::path>(relative.begin(), relative.end());
      const bool xml = relative.extension() == ".xml";
      bool claimed = false;
      // The first branch that matches decides alone. "config/Notes.txt" lands here, is no XML,
      // stays unclaimed and is reported, without a later branch getting a chance at it. The count
      // of 2 also keeps files in subfolders of config out of this branch.
      if (parts.size() == 2 && parts[0] == "config") {
        claimed = xml && registered.contains(stem);
      } else if (parts.size() == 3 && parts[0] == "Localize") {
        // For English, "GameText_English" passes because its stem ends with the language. "Readme"
        // has neither that ending nor "GameCode" in it, so "Localize/English/Readme.xml" is
        // reported. A folder of another language is not claimed at all.
        const std::string language = parts[1].string();
        claimed = xml && language == kLanguage &&
                  (stem.ends_with(language) || stem.find("GameCode") != std::string::npos);
      } else if (ContentStage::IsEffectTemplate(relative)) {
        // Read in binary mode so that the validator sees the bytes as they are on disk, with no
        // line ends translated.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string document((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
        std::string why;
        claimed = true;  // the effect bundle's
        // The file's name goes into the validator, so its reason is reported as it comes.
        // ReadAtlas below is not given the path, which is why the name is put in front of its
        // reason there.
        if (!CLEffectTemplate::Validate(document, name, why)) Problem(why);
      } else if (ContentStage::IsAtlas(relative)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string document((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
        std::string why;
        claimed = true;  // the skin bundle's
        // A throwaway atlas named after the file. It exists to be filled by the reader, and just
        // the reader's verdict is used.
        UIAtlas atlas(stem);
        if (!QVRAtlasAsset::ReadAtlas(document, atlas, why)) Problem(name + ": " + why);
      } else if (relative.extension() == ".bytes" &&
                 ((parts.size() == 3 && parts[0] == "UI" && parts[1] == "Pictures") ||
                  (parts.size() == 2 && (parts[0] == "Images" || parts[0] == "images")))) {
        // The screens' pictures, the image loaders' default pictures and the title's built-in
        // background: image bytes that must decode.
        std::ifstream in(entry.path(), std::ios::binary);
        // The folder test above accepts both "Images" and "images" because path components are
        // compared with their case. The path alone claims the file, so a broken picture is
        // reported once, as not a picture, and not also as a file of no loader.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        claimed = true;
        if (!WQX_Bytes::ImageLoad(bytes)) Problem(name + ": not a picture");
      } else if (ContentStage::IsOwnFile(relative)) {
        // Asked after the loaders' branches, so a file that one of them matched is judged there.
        // It comes before the test for a single path part, so the folder's own files at the top
        // level are not mistaken for start-up assets.
        claimed = true;  // this folder's own build, test, tool and notes
      } else if (parts.size() == 1) {
        // The start-up assets; a region build reads its own network configuration
        // ("NetworkConfig-CN.xml").
        claimed = (name.starts_with("NetworkConfig") && xml) || name == "QVRBuildInfoAsset.xml";
      }
      // Reached with false in two ways: no branch matched the path, or the branch that matched
      // found the name or extension wrong.
      if (!claimed) Problem(name + ": no loader reads this file");
    }
    // The loop above claimed these by name alone, so their contents are checked here. An absent
    // file fails to load just as a malformed one does and gets the same message, which makes all
    // four files mandatory.
    for (const char* asset : {"NetworkConfig.xml", "NetworkConfig-CN.xml", "NetworkConfig-WL.xml",
                              "QVRBuildInfoAsset.xml"}) {
      pugi::xml_document doc;
      if (!doc.load_file((content_ / asset).c_str()))
        Problem(std::string(asset) + ": not an XML document");
    }
  }

  // The tables as the client loads them: the built-in resources that the build stages from the
  // pack, read by the start-up's reload. No loader may say a word.
  void LoadTables() {
    // Staging writes into the loader's temporary folder, so neither the source tree nor a test's
    // copy of the pack is touched.
    const fs::path stage = fs::path(documents_.path()) / "client-content";
    // Each staging problem already begins with its file, giving for example "staging
    // config/TBL_Card.xml: an element ...". Loading goes on afterwards, so a staging fault can be
    // followed by load faults of the same table.
    for (const std::string& problem : ContentStage::Write(content_, stage))
      Problem("staging " + problem);
    // From here on the resources come from the staged copy. LoadStrings does not move the root
    // again, so the strings are read from it as well.
    engine::Resources::Reset();
    engine::Resources::SetRoot(stage);
    // Both captures must be open before the reload starts, and they are read below while still
    // alive. There are two because the engine and the KVL library log separately.
    KVL::testing::LogCapture kvlLog;
    engine::testing::LogCapture engineLog;
    // A column that no row asks for is misspelt or unknown.
    KVL::g_ReportUnreadColumns = true;
    // Catching the exception turns it into one more problem and lets the run continue. It also
    // makes sure that the global flag for unread columns is switched off again below; left on, it
    // would carry over into whatever loads next.
    try {
      ConfigManager::Instance().Reload();
    } catch (const std::exception& e) {
      Problem(std::string("loading the tables threw: ") + e.what());
    }
    KVL::g_ReportUnreadColumns = false;
    // Warnings count as much as errors; the errors merely get the word "error" in their text.
    for (const std::string& text : engineLog.warnings()) Problem("loading the tables: " + text);
    for (const std::string& text : engineLog.errors())
      Problem("loading the tables: error: " + text);
    for (const std::string& text : kvlLog.warnings) Problem("loading the tables: " + text);
    for (const std::string& text : kvlLog.errors) Problem("loading the tables: error: " + text);
    for (const std::string& id : KVL::DataListManager::Instance().GetDataList()) {
      // A table that failed or was refused keeps version 0.
      const int version = KVL::DataListManager::Instance().GetVersion(id);
      // Catches a table that did not arrive even if its loader logged nothing. With data_id
      // "TBL_Skills" in TBL_Skill.xml two problems appear: the logged mismatch of the ids, and
      // this one for version 0.
      if (version < 1)
        Problem(ConfigFile(id) + ": not loaded (version " + std::to_string(version) + ")");
    }
  }

  void LoadStrings() {
    // The captures have to exist before the manager is initialised, since loading happens inside
    // Init and its messages would otherwise be missed.
    engine::testing::LogCapture engineLog;
    KVL::testing::LogCapture kvlLog;
    auto& manager = engine::GameObject::Create("LocalizeManager").AddComponent<LocalizeManager>();
    manager.Init();
    for (const std::string& text : engineLog.warnings()) Problem("loading the strings: " + text);
    for (const std::string& text : engineLog.errors())
      Problem("loading the strings: error: " + text);
    for (const std::string& text : kvlLog.warnings) Problem("loading the strings: " + text);
    for (const std::string& text : kvlLog.errors) Problem("loading the strings: error: " + text);
    // A quiet log does not prove that strings were loaded, so the current language is asked for as
    // well.
    if (KVL::ClientStringData::Instance().Localize() != kLanguage)
      Problem("the strings: English did not load");
    // The game object was made for this load alone. NeedText asks ClientStringData and not this
    // component, so the checks that follow do not depend on it.
    engine::Destroy(manager.gameObject());
  }

  void NeedText(const std::string& where, const std::string& key) {
    // The key is looked up whole, category included: the text with id "Name_Gem" is asked for as
    // "Reward_Name_Gem". Only the key's presence counts; the wording is not looked at.
    if (!KVL::ClientStringData::Instance().Contains(key)) Problem(where + ": no text for " + key);
  }

  void CheckReferences() {
    // References into the singletons, valid for the length of this function, since nothing in it
    // clears or reloads a table.
    const auto& skills = SkillInfoManager::Instance();
    const auto& cards = CardInfoManager::Instance();
    const std::string skillFile = ConfigFile("TBL_Skill"), cardFile = ConfigFile("TBL_Card");

    for (const SkillInfo& skill : skills.Values()) {
      // Gives prefixes such as "config/TBL_Skill.xml row IDN 12 (Goo)", so that a problem leads
      // straight to its row. The other loops build theirs in the same way.
      const std::string where =
          skillFile + " row IDN " + std::to_string(skill.IDN) + " (" + skill.ID + ")";
      if (!skill.IsValid()) Problem(where + ": the skill is incomplete");
      NeedText(where, skill.NameKey);
      for (const SkillActionInfo& action : skill.ActionList) {
        // These functions fire another skill, named by its IDN.
        if (action.FunctionType != eFUNCTION_TYPE::CounterActSkill &&
            action.FunctionType != eFUNCTION_TYPE::TimerActiveSkill)
          continue;
        // Value holds the IDN of the other skill for these two functions, so it is turned into an
        // int, which drops any fraction, before the lookup. The message uses the same conversion
        // and so shows the number that was really looked for.
        if (skills.GetInfoByIntKey(static_cast<int>(action.Value)) == nullptr) {
          Problem(where + ": action " + std::to_string(action.ActionIndex) + " fires skill " +
                  std::to_string(static_cast<int>(action.Value)) + ", which the skill table lacks");
        }
      }
    }
    for (const CardInfo& card : cards.Values()) {
      const std::string where =
          cardFile + " row IDN " + std::to_string(card.IDN) + " (" + card.ID + ")";
      if (CardTypeInfoManager::Instance().GetInfoByStrKey(card.CardTypeID) == nullptr)
        Problem(where + ": card type " + card.CardTypeID + " is not in " +
                ConfigFile("TBL_CardType"));
      // Passive and active ids are joined in a copy, so that one loop checks both and the table's
      // row stays as it is. A card naming "Glue" as its first active skill is reported as "skill
      // Glue is not in config/TBL_Skill.xml".
      std::vector<std::string> named = card.PassiveSkillIDList;
      named.insert(named.end(), card.ActiveSkillIDList.begin(), card.ActiveSkillIDList.end());
      for (const std::string& id : named) {
        if (skills.GetInfoByStrKey(id) == nullptr)
          Problem(where + ": skill " + id + " is not in " + skillFile);
      }
      // The key here is a level and not a card, so a missing level 1 row is reported once for each
      // card.
      if (CardLevelParamInfoManager::Instance().GetInfoByIntKey(1) == nullptr)
        Problem(where + ": no level 1 stats");
      NeedText(where, card.NameKey);
    }
    for (const DungeonInfo& dungeon : DungeonInfoManager::Instance().Values()) {
      // Walks dungeon, stage, step and monster, and puts the first three into the prefix: a wrong
      // monster in the last step of the third stage reads "row IDN 1 stage 3 step 3: monster Ogre
      // ...".
      for (const auto& [stageNumber, stage] : dungeon.Stages) {
        for (const DungeonStepInfo& step : stage.DungeonStepList) {
          const std::string where =
              ConfigFile("TBL_Dungeon") + " row IDN " + std::to_string(dungeon.IDN) + " stage " +
              std::to_string(stageNumber) + " step " + std::to_string(step.Step);
          for (const DungeonMonsterInfo& monster : step.MonsterList) {
            if (cards.GetInfoByStrKey(monster.MobID) == nullptr)
              Problem(where + ": monster " + monster.MobID + " is not in " + cardFile);
          }
          // Scene 0 stands for a step without a talk and is passed over; any other number must be
          // a scene of the talk table.
          if (step.Scene != 0 && TalkInfoManager::Instance().GetInfoByIntKey(step.Scene) == nullptr)
            Problem(where + ": talk scene " + std::to_string(step.Scene) + " is not in " +
                    ConfigFile("TBL_Talk"));
        }
      }
    }
    for (const UseItemInfo& item : UseItemInfoManager::Instance().Values()) {
      const std::string where =
          ConfigFile("TBL_UseItem") + " row IDN " + std::to_string(item.IDN) + " (" + item.ID + ")";
      // No value is excused here, unlike the scene of a dungeon step: each use item has to name a
      // skill that exists.
      if (skills.GetInfoByStrKey(item.ActiveSkillID) == nullptr)
        Problem(where + ": skill " + item.ActiveSkillID + " is not in " + skillFile);
      NeedText(where, item.NameKey);
    }
    for (const TalkInfo& talk : TalkInfoManager::Instance().Values()) {
      for (const TalkSequenceInfo& line : talk.SequenceList) {
        const std::string where = ConfigFile("TBL_Talk") + " row scene " +
                                  std::to_string(line.Scene) + " sequence " +
                                  std::to_string(line.Sequence);
        // Both the speaker's name and the spoken line need a text. The dialogue key carries scene
        // and sequence, so renumbering sequence 3 of scene 1 to 4 asks for
        // "TBL_Talk_ActorDialogue_1_4" and fails if no such text was written.
        NeedText(where, line.ActorNameKey);
        NeedText(where, line.ActorDialogueKey);
      }
    }
    // The prologue's cards are lines "card, level, hp, attack, defence, active time".
    for (const char* key : {"PROLOGCODE_SelfDeck", "PROLOGCODE_EnemyDeck"}) {
      const auto lines = KVL::ClientStringData::Instance().GetStringAllList(key);
      // A missing list and an empty one are the same problem. The loop then goes on to the other
      // deck, so both can be reported in one run.
      if (!lines || lines->empty()) {
        Problem(std::string("the strings: no lines for ") + key);
        continue;
      }
      for (const std::string& line : *lines) {
        // strtol stops at the first comma, so a line starting "101, 1, ..." yields 101. A line
        // that does not begin with a number yields 0, which is then looked up like any other IDN.
        const int idn = static_cast<int>(std::strtol(line.c_str(), nullptr, 10));
        // Six fields mean exactly five commas. Apart from the count, only the first field is
        // examined; the level and the stats are not parsed here.
        if (std::count(line.begin(), line.end(), ',') != 5 || cards.GetInfoByIntKey(idn) == nullptr)
          Problem(std::string("the strings: ") + key + " line \"" + line + "\" names no card of " +
                  cardFile);
      }
    }
    // A loading screen's tip is a text of its category whose id holds the row's prefix.
    for (const LoadingImageInfo& row : LoadingImageInfoManager::Instance().Values()) {
      // An empty key means that the row shows no tip, so there is nothing to look up.
      if (row.LoadingTextKey.empty()) continue;
      const std::string where = ConfigFile("TBC_LoadingImage") + " row " + row.ShowPageName;
      const auto tips = KVL::ClientStringData::Instance().GetStringCategoryAll(row.LoadingTextKey);
      // The list is tested before it is searched, as the category may not exist. The prefix may
      // stand anywhere in the id, not just at its start, and an empty prefix matches any tip, so
      // such a row merely needs a category with at least one text.
      const bool found = tips && std::any_of(tips->begin(), tips->end(), [&](const auto* tip) {
                           return tip->ID().find(row.LoadingTextIDPrefix) != std::string::npos;
                         });
      if (!found) Problem(where + ": no tip " + row.LoadingTextKey + " " + row.LoadingTextIDPrefix);
    }
    // These keys are asked for by the program and not by a table row, so the prefix names the
    // place that shows the text instead of a file and row.
    NeedText("the prologue", "PROLOGCODE_Dungeon");
    // The patch's box on a full disk, which ends the game: its words, not its key.
    NeedText("the patch's full-disk box", "POPUP_Download_DiskFullException");
    // The overlay of a request the server has not answered for two seconds.
    NeedText("the network-wait overlay", "Main_NetworkLoading");

    // Keys built at run time: the error toast of each common error a server may name, and each
    // point's reward texts (its name, and its amount), which the cost checks and rewards show,
    // and its name in the refusal of a priced chat line.
    KVL::EnumText::detail::AnyEntry<eCommonError>([&](std::string_view name, eCommonError) {
      // The enum's own names drive the check, so a newly added error needs its text without any
      // change here. MembershipUseFailed, for instance, asks for
      // "COMMON_ERROR_MembershipUseFailed".
      NeedText("the common errors", "COMMON_ERROR_" + std::string(name));
      return false;
    });
    KVL::EnumText::detail::AnyEntry<ePOINT_TYPE>([&](std::string_view name, ePOINT_TYPE point) {
      // None is no point that could be paid or won, so it needs no texts.
      if (point == ePOINT_TYPE::None) return false;
      // Two names are in play: the reward texts use the name of the reward that the point maps to,
      // while the chat text uses the point's own name. A point whose reward is called differently
      // therefore needs keys under both.
      const std::string reward = KVL::EnumText::ToString(GameCalculator::Point2Reward(point));
      NeedText("the point " + std::string(name), "Reward_Name_" + reward);
      NeedText("the point " + std::string(name), "Reward_" + reward);
      NeedText("the point " + std::string(name), "UI_Chatting_" + std::string(name));
      return false;
    });
    for (const char* key : {"Reward_Count", "Reward_COLORSET"}) NeedText("the rewards", key);
  }

  // The sandbox's answers name cards, use items and dungeons of these tables.
  void CheckScenario() {
    // Parsing is told not to throw. Malformed JSON, and equally a scenario that cannot be opened,
    // comes back as a discarded value and is reported as one problem, after which there is nothing
    // to walk.
    std::ifstream in(scenario_);
    const nlohmann::json scenario = nlohmann::json::parse(in, nullptr, false);
    if (scenario.is_discarded()) {
      Problem(scenario_.filename().string() + ": not JSON");
      return;
    }
    const std::string file = scenario_.filename().string();
    // Held in a std::function because the lambda calls itself by name, which it could not do if
    // the variable were declared with auto.
    const std::function<void(const nlohmann::json&, const std::string&)> walk =
        [&](const nlohmann::json& value, const std::string& path) {
          if (value.is_array()) {
            // The index becomes part of the path. Together with the key step below this spells
            // places such as ".game.requests.C2G_AccountLogin.cases[0].push[0].fields", which can
            // be followed by hand in the scenario.
            for (size_t i = 0; i < value.size(); ++i)
              walk(value[i], path + "[" + std::to_string(i) + "]");
            return;
          }
          if (!value.is_object()) return;
          for (const auto& [key, field] : value.items()) {
            const std::string where = file + " " + path + "." + key;
            // Only whole numbers are compared with the tables; a string or a fraction under one of
            // these keys is passed by.
            if (field.is_number_integer()) {
              const int idn = field.get<int>();
              // Accepts "card_idn" itself and numbered slots such as "card_idn_3", but not a
              // longer word that merely begins with "card_idn".
              const bool card = key == "card_idn" || key.starts_with("card_idn_");
              // A 0 in a card or use item field is an empty slot and allowed. A dungeon_idn gets
              // no such exception below, so a 0 there is looked up and has to exist.
              if (card && idn != 0 && CardInfoManager::Instance().GetInfoByIntKey(idn) == nullptr)
                Problem(where + ": card " + std::to_string(idn) + " is not in " +
                        ConfigFile("TBL_Card"));
              if (key.starts_with("useitem_idn") && idn != 0 &&
                  UseItemInfoManager::Instance().GetInfoByIntKey(idn) == nullptr)
                Problem(where + ": use item " + std::to_string(idn) + " is not in " +
                        ConfigFile("TBL_UseItem"));
              if (key == "dungeon_idn" &&
                  DungeonInfoManager::Instance().GetInfoByIntKey(idn) == nullptr)
                Problem(where + ": dungeon " + std::to_string(idn) + " is not in " +
                        ConfigFile("TBL_Dungeon"));
            }
            // Called for every field, plain values included; for those the call returns at once,
            // as they are neither array nor object.
            walk(field, path + "." + key);
          }
        };
    // The empty starting path makes top-level keys begin with a dot, as in "default.json .game".
    walk(scenario, "");
    CheckStageAnswers(scenario, file);
  }

  // Each stage start answer fights the stage's steps of the dungeon table: its monsters, levels
  // and step numbers, in order, and as many steps as the stage has.
  void CheckStageAnswers(const nlohmann::json& scenario, const std::string& file) {
    // Stays null if the scenario lacks the game, its requests or this request, and then there is
    // nothing to compare and no problem is raised. Otherwise it points into the scenario, which
    // the caller keeps alive.
    const nlohmann::json* start = nullptr;
    if (const auto game = scenario.find("game");
        game != scenario.end() && game->contains("requests"))
      if (const auto found = (*game)["requests"].find("C2G_WorldDungeonStageStart");
          found != (*game)["requests"].end())
        start = &*found;
    if (start == nullptr) return;
    // Answers can stand directly in the request or in each of its cases. Both are gathered with
    // the path to show in messages, such as ".cases[1].answer", so that one loop can treat them
    // alike. The pointers refer to the scenario's own nodes.
    std::vector<std::pair<std::string, const nlohmann::json*>> answers;
    if (start->contains("answer")) answers.emplace_back(".answer", &(*start)["answer"]);
    if (start->contains("cases")) {
      for (size_t i = 0; i < (*start)["cases"].size(); ++i) {
        if ((*start)["cases"][i].contains("answer"))
          answers.emplace_back(".cases[" + std::to_string(i) + "].answer",
                               &(*start)["cases"][i]["answer"]);
      }
    }
    for (const auto& [path, list] : answers) {
      for (size_t i = 0; i < list->size(); ++i) {
        // value returns a new object, which the reference keeps alive for this pass. An entry
        // without fields gives an empty object and so ends in the problem below.
        const nlohmann::json& fields = (*list)[i].value("fields", nlohmann::json::object());
        const std::string where =
            file + " C2G_WorldDungeonStageStart" + path + "[" + std::to_string(i) + "]";
        // An absent dungeon_idn counts as 0. The stage is asked for only if the dungeon was found,
        // so both failures arrive at the same null check.
        const DungeonInfo* dungeon =
            DungeonInfoManager::Instance().GetInfoByIntKey(fields.value("dungeon_idn", 0));
        const DungeonStageInfo* stage =
            dungeon != nullptr
                ? dungeon->GetStageInfo(static_cast<uint8_t>(fields.value("stage_idx", 0)))
                : nullptr;
        if (stage == nullptr || !fields.contains("ack_data")) {
          Problem(where + ": no stage of " + ConfigFile("TBL_Dungeon") + " or no ack_data");
          // The rest of the pass dereferences the stage and reads ack_data with the constant index
          // operator, which must not be used for a key that is absent.
          continue;
        }
        // Both sides are written in one text form, IDN, level and step, as in "204 L4 step 1".
        // Comparing the two lists then covers the number of monsters, their order and all three
        // values at once, and the same texts serve for the message.
        std::vector<std::string> table, answered;
        for (const DungeonStepInfo& step : stage->DungeonStepList) {
          for (const DungeonMonsterInfo& monster : step.MonsterList) {
            // The table names a monster by its string id and the answer by its number, so the card
            // is looked up to translate. An unknown card becomes 0 here; CheckReferences has
            // already reported it by name.
            const CardInfo* card = CardInfoManager::Instance().GetInfoByStrKey(monster.MobID);
            table.push_back(std::to_string(card != nullptr ? card->IDN : 0) + " L" +
                            std::to_string(monster.MobLv) + " step " + std::to_string(step.Step));
          }
        }
        const nlohmann::json& ack = fields["ack_data"];
        // An answer without the list counts as one without monsters, which differs from any stage
        // that has some.
        for (const nlohmann::json& monster :
             ack.value("monster_card_list", nlohmann::json::array())) {
          answered.push_back(std::to_string(monster.value("card_idn", 0)) + " L" +
                             std::to_string(monster.value("level", 0)) + " step " +
                             std::to_string(monster.value("stage_step", 0)));
        }
        // From here to the end of the loop body, list means this joiner and hides the answer list
        // of the outer loop. The loop's own condition still sees the outer one.
        const auto list = [](const std::vector<std::string>& items) {
          std::string text;
          for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
          return text;
        };
        if (answered != table)
          Problem(where + ": the monsters [" + list(answered) + "] are not the stage's [" +
                  list(table) + "]");
        // An absent step_max counts as 0. With 3 steps in the stage, an answer saying 2 is
        // reported even if all its monsters agree.
        if (ack.value("step_max", 0) != static_cast<int>(stage->DungeonStepList.size()))
          Problem(where + ": step_max is not the stage's " +
                  std::to_string(stage->DungeonStepList.size()) + " steps");
      }
    }
  }

  // Remains the unstaged pack throughout, also after the resources have been pointed at the staged
  // copy. The file checks and the staging both start from it.
  fs::path content_;
  fs::path scenario_;
  // Serves as the documents folder of the shell fake and holds the staged copy, so it has to last
  // until the run is over.
  KVL::testing::TempFolder documents_;
  ContentShellPort* shell_ = nullptr;
  std::vector<std::string> problems_;
};

class ContentPackTest : public ::testing::Test {
 protected:
  // The content staged as the build stages it; the bundles folder of the staged pack.
  fs::path StagedBundles() {
    // The shell fake is in place just for the staging and is reset straight after it, before the
    // bundles are opened.
    InstallFake<ContentShellPort>(stage_.path());
    const std::vector<std::string> problems =
        ContentStage::Write(kContent, fs::path(stage_.path()) / "out");
    ShellPort::Reset();
    // An ASSERT cannot be used in a function that returns a value. The path is therefore returned
    // even after a failure, and callers must check HasFailure before they open a bundle.
    EXPECT_TRUE(problems.empty()) << Join(problems);
    return fs::path(stage_.path()) / "out" / "Bundles";
  }

  engine::testing::Harness h_;
  KVL::testing::TempFolder stage_;
};

TEST_F(ContentPackTest, EveryFileLoadsWithoutAWordFromItsLoaderAndEveryReferenceResolves) {
  const std::vector<std::string> problems = PackLoader(kContent).Run();
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(ContentPackTest, TheSampleBattleHasItsCast) {
  struct Count {
    const char* table;
    int rows, expected;
  };
  std::vector<Count> counts;
  // Starting at 0 makes an absent dungeon or level show up as a wrong number below, since the
  // callback sets these only if it finds the row.
  int lastStage = 0, level5Stats = 0;
  // The numbers have to be collected inside the callback, because the managers are empty again
  // when Run returns. The returned problems are ignored here; the test before this one checks
  // them.
  PackLoader(kContent).Run([&] {
    counts = {{"TBL_Card", CardInfoManager::Instance().Count(), 12},
              {"TBL_Skill", SkillInfoManager::Instance().Count(), 27},  // with the warden set's two
              {"TBL_CardType", CardTypeInfoManager::Instance().Count(), 5},
              {"TBL_CardLevelParam", CardLevelParamInfoManager::Instance().Count(), 10},
              {"TBL_UseItem", UseItemInfoManager::Instance().Count(), 2},
              {"TBL_Talk", TalkInfoManager::Instance().Count(),
               12}};  // the battle's, the tutorial's three, the
                      // battle guide's two, the first world
                      // ending's three, the event dungeons' one,
                      // the second tower's one, dispatch's one
    if (const DungeonInfo* forest = DungeonInfoManager::Instance().GetInfoByIntKey(1))
      lastStage = forest->GetLastStage();
    if (const CardLevelParamInfo* level5 = CardLevelParamInfoManager::Instance().GetInfoByIntKey(5))
      level5Stats = static_cast<int>(level5->PerGrade.size());
  });
  for (const Count& count : counts) EXPECT_EQ(count.rows, count.expected) << count.table;
  EXPECT_EQ(lastStage, 3) << "dungeon 1";
  EXPECT_EQ(level5Stats, 4) << "grades with stats at level 5";
}

// A text whose key stands twice loses one of its two wordings to the other unseen.
TEST_F(ContentPackTest, EveryTextKeyStandsOnce) {
  std::vector<std::string> twice;
  // Goes through each language folder below Localize, not just the English one that the loader
  // test accepts.
  for (const auto& entry : fs::recursive_directory_iterator(kContent / "Localize")) {
    if (entry.path().extension() != ".xml") continue;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(entry.path().c_str())) << entry.path();
    // A category may stand in several elements; its keys are one set.
    std::set<std::string> keys;
    // The set is declared per file, so a key may recur in another file. The full key is the
    // element's name, an underscore and the id: "Name_Gem" under "Reward" gives "Reward_Name_Gem".
    // Comparing joined keys also finds two entries that split the same key at different
    // underscores.
    for (const pugi::xml_node section : doc.document_element().children()) {
      for (const pugi::xml_node text : section.children("T")) {
        const std::string key = std::string(section.name()) + "_" + text.attribute("id").value();
        if (!keys.insert(key).second) twice.push_back(entry.path().filename().string() + " " + key);
      }
    }
  }
  EXPECT_TRUE(twice.empty()) << Join(twice);
}

// The staged pack carries the sample effects in one effect bundle, each as "<id>.prefab".
TEST_F(ContentPackTest, TheSampleEffectsArePackedIntoTheirBundle) {
  const fs::path bundles = StagedBundles();
  ASSERT_FALSE(HasFailure());
  // Registered before the bundle is opened, so that the kind is known by the time its effects are
  // asked for.
  CLEffectTemplate::RegisterEffectTemplateKind();
  engine::AssetBundle* bundle = engine::AssetBundle::LoadFromFile(
      (bundles / (std::string(ContentStage::kEffectBundle) + ".qbundle")).string());
  ASSERT_NE(bundle, nullptr) << engine::AssetBundle::lastError();
  for (const char* id : {"UI_BattleResultStar", "UI_GetItem", "UI_CardLevelUp"}) {
    engine::GameObject* effect = bundle->LoadAsset<engine::GameObject>(std::string(id) + ".prefab");
    ASSERT_NE(effect, nullptr) << id;
    EXPECT_NE(effect->transform().Find("Act"), nullptr) << id;
  }
  // The parent of the bundles folder is the staged pack's root. The effects must travel in the
  // bundle alone, with no loose fx folder beside it.
  EXPECT_FALSE(fs::exists(bundles.parent_path() / "fx"));
  bundle->Unload(true);

  // The catalogue beside it names the bundle at the patch's place and each effect it holds.
  engine::AssetBundle* info = engine::AssetBundle::LoadFromFile(
      (bundles / (std::string(ContentStage::kCatalogueBundle) + ".qbundle")).string());
  ASSERT_NE(info, nullptr) << engine::AssetBundle::lastError();
  const auto* catalogue =
      info->LoadAsset<engine::TextAsset>(std::string(QVRInfoAsset::CATALOGUE_ASSET));
  ASSERT_NE(catalogue, nullptr);
  QVRInfoAsset read;
  std::string why;
  ASSERT_TRUE(read.ReadCatalogue(catalogue->text(), why)) << why;
  for (const char* id : {"UI_BattleResultStar", "UI_GetItem", "UI_CardLevelUp"}) {
    // The catalogue is asked by kind and bare id, without the ".prefab" that the bundle's own
    // asset names carry.
    const QVRInfoAsset::InfoData* entry = read.FindBundle(eBUNDLE_ASSET_TYPE::Effect, id);
    ASSERT_NE(entry, nullptr) << id;
    EXPECT_EQ(entry->BundleName, ContentStage::kEffectBundle);
    EXPECT_EQ(entry->BundlePath, ContentStage::kEffectBundlePath);
  }
  info->Unload(true);

  // The sandbox's first patch generations carry the same bundles, under the sizes and
  // checksums their lists name, the effect bundle at the catalogue's place: packing gives the same
  // bytes each time, so the copies stay equal.
  const auto bytesOf = [](const fs::path& path) {
    // Binary mode matters, since the bytes are compared and checksummed. A file that cannot be
    // opened yields an empty string, which then fails the comparison with the packed bytes.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const char* scenario : {"patch", "patch-platforms"}) {
    SCOPED_TRACE(scenario);
    const fs::path gen1 = fs::path(QVR_SOURCE_DIR) / "sandbox/scenarios" / scenario / "gen1";
    pugi::xml_document list;
    ASSERT_TRUE(list.load_file((gen1 / "list.xml.in").c_str()));
    const struct {
      std::string_view bundle;
      std::string location;
    } patched[] = {
        {ContentStage::kEffectBundle, std::string(ContentStage::kEffectBundlePath)},
        {ContentStage::kAtlasBundle, std::string(ContentStage::kAtlasBundlePath)},
        {ContentStage::kCatalogueBundle, "bundle/" + std::string(QVRInfoAsset::BUNDLE_PATH)}};
    // For the effect and atlas bundles the location is the path constant as it stands; the
    // catalogue's gets "bundle/" in front. The same text is expected in the list and used to find
    // the bundle under the data folder.
    for (const auto& p : patched) {
      const std::string file = std::string(p.bundle) + ".qbundle";
      SCOPED_TRACE(file);
      const std::string packed = bytesOf(bundles / file);
      // With pugixml, a lookup on an absent node gives an empty node again, so the one assertion
      // below covers a missing Patch, a missing List and a missing entry.
      const pugi::xml_node entry =
          list.child("Patch").child("List").find_child_by_attribute("E", "FileName", file.c_str());
      ASSERT_TRUE(entry) << "no list entry for " << file;
      EXPECT_EQ(std::string(entry.attribute("Location").value()), p.location);
      // Compared inside EXPECT_TRUE so that a failure prints the hint and not two whole bundles of
      // binary data.
      EXPECT_TRUE(bytesOf(gen1 / "data" / p.location / file) == packed)
          << "the patch's bundle differs from the staged one: copy the staged bundle into the "
             "patch "
             "folder";
      // Size and checksums are taken from the freshly staged bundle and not from the patch's copy,
      // so a list that was left behind is noticed even if the copy was renewed. Both CRC
      // attributes are held to the checksum of the whole file.
      EXPECT_EQ(entry.attribute("FileSize").as_ullong(), packed.size());
      EXPECT_EQ(entry.attribute("FileCRC").as_uint(), engine::AssetBundlePacker::Crc32(packed));
      EXPECT_EQ(entry.attribute("BundleCRC").as_uint(), engine::AssetBundlePacker::Crc32(packed));
    }
  }
}

// The icon atlases are packed into the skin bundle under the paths the skin manager asks the
// bundles for, the catalogue names each, and every icon the tables name is in the atlas that its
// kind of icon draws from.
TEST_F(ContentPackTest, EveryIconTheTablesNameIsInTheAtlasOfItsKind) {
  const fs::path bundles = StagedBundles();
  ASSERT_FALSE(HasFailure());
  QVRAtlasAsset::RegisterAtlasKind();
  engine::AssetBundle* skin = engine::AssetBundle::LoadFromFile(
      (bundles / (std::string(ContentStage::kAtlasBundle) + ".qbundle")).string());
  ASSERT_NE(skin, nullptr) << engine::AssetBundle::lastError();
  engine::AssetBundle* info = engine::AssetBundle::LoadFromFile(
      (bundles / (std::string(ContentStage::kCatalogueBundle) + ".qbundle")).string());
  ASSERT_NE(info, nullptr) << engine::AssetBundle::lastError();
  QVRInfoAsset catalogue;
  std::string why;
  ASSERT_TRUE(catalogue.ReadCatalogue(
      info->LoadAsset<engine::TextAsset>(std::string(QVRInfoAsset::CATALOGUE_ASSET))->text(), why))
      << why;
  // Sprite names by atlas name, copied out of the skin bundle by the loop below and consulted for
  // each table row afterwards.
  std::map<std::string, std::set<std::string>> sprites;
  for (const char* name :
       {"Icon_Common", "Icon_Skill_Active", "Icon_Skill_Passive", "Icon_Equip"}) {
    SCOPED_TRACE(name);
    const QVRInfoAsset::InfoData* entry = catalogue.FindBundle(eBUNDLE_ASSET_TYPE::Atlas, name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->BundleName, ContentStage::kAtlasBundle);
    EXPECT_EQ(entry->BundlePath, ContentStage::kAtlasBundlePath);
    // For Icon_Equip the path is "Assets/Atlas/SKIN/Icon_Equip/0/Icon_Equip.prefab": the name
    // stands both as a folder and as the asset.
    const auto* made = skin->LoadAsset<engine::GameObject>(
        "Assets/Atlas/SKIN/" + std::string(name) + "/0/" + name + ".prefab");
    ASSERT_NE(made, nullptr);
    const UIAtlas* atlas = made->GetComponent<UIAtlasComponent>()->atlas.get();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->name(), name);
    for (const UISpriteData& sprite : atlas->spriteList()) sprites[name].insert(sprite.name);
  }
  // (table, atlas or "" for the skill's own type's atlas, sprite name pattern)
  const struct {
    const char* table;
    const char* atlas;
    const char* pattern;
  } kinds[] = {{"TBL_Skill", "", "icon_skill_{0}"},
               {"TBL_Equipment", "Icon_Equip", "icon_equip_{0}"},
               {"TBL_EquipmentSet", "Icon_Common", "icon_equipset_{0}"},
               {"TBL_UseItem", "Icon_Common", "icon_use_{0}"}};
  std::vector<std::string> missing;
  for (const auto& kind : kinds) {
    // The rows are read straight from the source XML. No PackLoader runs in this test, so the
    // table managers hold nothing to ask.
    pugi::xml_document table;
    ASSERT_TRUE(
        table.load_file((kContent / "config" / (std::string(kind.table) + ".xml")).c_str()));
    for (const pugi::xml_node row : table.child("DataList").children("Row")) {
      // A skill row picks its atlas by its Type: "Passive" leads to Icon_Skill_Passive. The other
      // tables have one fixed atlas each.
      const std::string atlas = *kind.atlas != 0
                                    ? std::string(kind.atlas)
                                    : "Icon_Skill_" + std::string(row.attribute("Type").value());
      const std::string icon = KVL::Format(kind.pattern, row.attribute("IconID").value());
      // Indexing the map with an unknown atlas name adds an empty set, so a skill with a misspelt
      // Type is listed as a missing icon instead of failing some other way.
      if (!sprites[atlas].contains(icon))
        missing.push_back(std::string(kind.table) + " " + row.attribute("IDN").value() + ": " +
                          icon + " in " + atlas);
    }
  }
  EXPECT_TRUE(missing.empty()) << Join(missing);
  // The skill frames, the placeholder skill icon and the battle commands.
  for (const char* atlas : {"Icon_Skill_Active", "Icon_Skill_Passive"}) {
    EXPECT_TRUE(sprites[atlas].contains("icon_skill_uiframe")) << atlas;
    EXPECT_TRUE(sprites[atlas].contains("icon_skill_QuestionMark")) << atlas;
  }
  EXPECT_TRUE(sprites["Icon_Skill_Active"].contains("icon_cmd_Attack"));
  EXPECT_TRUE(sprites["Icon_Common"].contains("icon_rewardtype_Gold"));
  EXPECT_TRUE(sprites["Icon_Common"].contains("icon_cardgrade_all_gray"));
  skin->Unload(true);
  info->Unload(true);
}

// The checks find the faults they are there for: a copy of the pack with one fault each.
struct Fault {
  // Also becomes the test's name, with each character other than a letter or digit turned into an
  // underscore, so it must stay unique after that change.
  const char* what;
  // "default.json" stands for the sandbox's scenario, anything else for a file of the pack.
  const char* file;  // relative to the content folder
  // Only the first occurrence is replaced, so the text must be specific enough for its first place
  // in the file to be the intended one.
  const char* find;  // text replaced in it (empty: the file is new)
  const char* replace;
  // Matched as a part of one reported problem, so it may stop early, but it must sit within a
  // single problem and not span two.
  const char* problem;  // a text the problems must contain
};

// Each row edits the pack's present content, so changing that content can mean changing a row. The
// same edit may appear twice to pin down two reports, as with the id "TBL_Skills". An edit should
// keep the document well formed unless parsing is the point: the "Bomb" one closes its row after
// the inner element and opens a row 303 that takes over the remaining attributes.
const Fault kFaults[] = {
    {"an atlas names a sprite twice", "atlas/Icon_Equip.xml", "icon_equip_LeatherVest",
     "icon_equip_BronzeSword",
     "atlas/Icon_Equip.xml: the sprite \"icon_equip_BronzeSword\" is in the atlas twice"},
    {"card names a missing skill", "config/TBL_Card.xml", "ActiveSkillID_1=\"Goo\"",
     "ActiveSkillID_1=\"Glue\"",
     "config/TBL_Card.xml row IDN 202 (Slime): skill Glue is not in config/TBL_Skill.xml"},
    {"dungeon names a missing card", "config/TBL_Dungeon.xml", "MobID_2=\"OgreChief\"",
     "MobID_2=\"Ogre\"",
     "config/TBL_Dungeon.xml row IDN 1 stage 3 step 3: monster Ogre is not in config/TBL_Card.xml"},
    {"use item names a missing skill", "config/TBL_UseItem.xml", "\"ItemBomb\"", "\"ItemBlast\"",
     "config/TBL_UseItem.xml row IDN 302 (Bomb): skill ItemBlast is not in config/TBL_Skill.xml"},
    {"talk line without its text", "config/TBL_Talk.xml", "Sequence=\"3\"", "Sequence=\"4\"",
     "config/TBL_Talk.xml row scene 1 sequence 4: no text for TBL_Talk_ActorDialogue_1_4"},
    {"table with another table's id", "config/TBL_Skill.xml", "data_id=\"TBL_Skill\"",
     "data_id=\"TBL_Skills\"", "config/TBL_Skill.xml: not loaded"},
    {"table that does not parse", "config/TBL_CardType.xml", "</DataList>", "</Data>",
     "config/TBL_CardType.xml: not loaded"},
    {"loader refuses a table", "config/TBL_Skill.xml", "data_id=\"TBL_Skill\"",
     "data_id=\"TBL_Skills\"", "loading the tables: Data id(TBL_Skill != TBL_Skills) Not matched!"},
    {"binary table with an element that is no row", "config/TBL_Card.xml", "</DataList>",
     "<Note/></DataList>", "staging config/TBL_Card.xml: an element <Note> that is no \"Row\""},
    {"binary table with a row holding elements", "config/TBL_UseItem.xml", "ID=\"Bomb\"",
     "ID=\"Bomb\"><Note/></Row><Row IDN=\"303\" ID=\"Spare\"",
     "staging config/TBL_UseItem.xml: a row with elements inside"},
    {"XML table that does not parse", "config/TBC_Terms.xml", "</DataList>", "</Data>",
     "config/TBC_Terms.xml: not loaded"},
    {"XML table with a misspelt column", "config/TBC_MainContentsIcon.xml", "TextEnable=\"true\"",
     "TextEnabled=\"true\"",
     "TBC_MainContentsIcon: column TextEnabled (first in row 1) is read by no row"},
    {"binary table with an unknown column", "config/TBL_Card.xml", "EffectID=\"Knight\"",
     "EffectID=\"Knight\" Rarity=\"4\"",
     "TBL_Card: column Rarity (first in row 1) is read by no row"},
    {"file of no loader", "config/Notes.txt", "", "rows to come",
     "config/Notes.txt: no loader reads this file"},
    {"picture that does not decode", "UI/Pictures/Broken.bytes", "", "no image here",
     "UI/Pictures/Broken.bytes: not a picture"},
    {"scenario names a missing card", "default.json", "\"card_idn_3\": 103", "\"card_idn_3\": 107",
     "default.json "
     ".game.requests.C2G_AccountLogin.cases[0].push[0].fields.card_deck_list[0].card_idn_3: card "
     "107 is not in"},
    {"point without its name", "Localize/English/GameText_English.xml",
     "<T id=\"Name_Gem\">Gems</T>", "", "the point Gem: no text for Reward_Name_Gem"},
    {"common error without its toast", "Localize/English/GameText_English.xml",
     "id=\"ERROR_MembershipUseFailed\"", "id=\"ERROR_Membership\"",
     "the common errors: no text for COMMON_ERROR_MembershipUseFailed"},
    {"scenario case names a missing card", "default.json", "{\"card_idn\": 210",
     "{\"card_idn\": 211",
     "default.json "
     ".game.requests.C2G_WorldDungeonStageStart.cases[1].answer[0].fields.ack_data.monster_card_"
     "list[5].card_idn: card 211"},
    {"stage answer fights another stage's monsters", "default.json",
     "{\"card_idn\": 204, \"level\": 4", "{\"card_idn\": 202, \"level\": 4",
     "default.json C2G_WorldDungeonStageStart.cases[0].answer[0]: the monsters"},
    {"stage answer with a wrong step count", "default.json", "\"step_max\": 3", "\"step_max\": 2",
     "default.json C2G_WorldDungeonStageStart.cases[1].answer[0]: step_max is not the stage's 3 "
     "steps"},
    {"loading screen without its tip", "config/TBC_LoadingImage.xml",
     "LoadingTextIDPrefix=\"Raid\"", "LoadingTextIDPrefix=\"Siege\"",
     "config/TBC_LoadingImage.xml row PAGE_RaidLobby: no tip LoadingTip Siege"},
    {"string table of no loader", "Localize/English/Readme.xml", "", "<DataList/>",
     "Localize/English/Readme.xml: no loader reads this file"},
};

// Deriving from both gives the parameterised tests the same harness as the plain ones, along with
// GetParam.
class ContentPackFaultTest : public ContentPackTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(ContentPackFaultTest, IsReportedWithItsFileAndRow) {
  const Fault& fault = GetParam();
  KVL::testing::TempFolder copy;
  const fs::path content = fs::path(copy.path()) / "content";
  // Each fault gets its own full copy of the pack and scenario, so faults cannot mix and the
  // source tree stays unchanged.
  fs::copy(kContent, content, fs::copy_options::recursive);
  const fs::path scenario = fs::path(copy.path()) / "default.json";
  fs::copy_file(kScenario, scenario);
  const fs::path file =
      std::string_view(fault.file) == "default.json" ? scenario : content / fault.file;
  std::string text;
  if (*fault.find != '\0') {
    std::ifstream in(file);
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    // If the pack has been edited and the text is gone, the test says so here. Without this check
    // the replacement would be attempted at an invalid position.
    const size_t at = text.find(fault.find);
    ASSERT_NE(at, std::string::npos) << fault.what << ": the pack no longer has " << fault.find;
    text.replace(at, std::string_view(fault.find).size(), fault.replace);
  } else {
    // With an empty search text, the replacement is the whole content of a new file.
    text = fault.replace;
  }
  // The stream is a temporary that closes at the end of the statement, so the complete text is on
  // disk before the loader reads it.
  std::ofstream(file, std::ios::trunc) << text;

  const std::vector<std::string> problems = PackLoader(content, scenario).Run();
  // One matching problem is enough. Others may accompany it, because a single fault can be noticed
  // by several checks: a table that fails to load also breaks the rows that refer to it.
  EXPECT_TRUE(
      std::any_of(problems.begin(), problems.end(),
                  [&](const std::string& p) { return p.find(fault.problem) != std::string::npos; }))
      << fault.what << "\n"
      << Join(problems);
}

INSTANTIATE_TEST_SUITE_P(Faults, ContentPackFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           std::string name = info.param.what;
                           // GoogleTest accepts only letters, digits and underscores here, so
                           // "card names a missing skill" becomes "card_names_a_missing_skill".
                           // The cast to unsigned char is needed because isalnum is undefined for
                           // negative values.
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                               '_');
                           return name;
                         });

}  // namespace
