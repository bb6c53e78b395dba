#pragma once
// Test helpers: fakes of the ports of data/, installed for one test and recording what reaches
// them. The shell's folders lie under a test's temporary folder.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/CardGradeTextPort.h"
#include "data/DungeonStageInfo.h"
#include "data/FontPort.h"
#include "data/PlayerLocalizePort.h"
#include "data/PlayerTablePort.h"
#include "data/ShellPort.h"
#include "kvl/data/DataListManager.h"

// Makes a fake, installs it as the port it derives from and answers it for the test to look at.
template <class Fake, class... Args>
Fake& InstallFake(Args&&... args) {
  auto fake = std::make_unique<Fake>(std::forward<Args>(args)...);
  Fake& installed = *fake;
  Fake::Install(std::move(fake));
  return installed;
}

// Its documents folder is the root it is made with.
class FakeShellPort : public ShellPort {
 public:
  explicit FakeShellPort(std::string root) : root_(std::move(root)) {}

  std::string RegionSuffix() const override { return suffix; }
  std::string DataKey() const override { return key; }
  std::string VersionString() const override { return version; }
  std::string DefaultLocalize() const override { return defaultLocalize; }
  std::string DataFilePath(std::string_view file) const override { return Join("qvrdata", file); }
  std::string ServerDataFilePath(std::string_view file) const override {
    return Join("qvrserver", file);
  }
  void AddCriticalBug(std::string_view text) override { criticalBugs.emplace_back(text); }
  void RegistAppPropertyTable(bool is_server_data, bool use_xml_reader, bool use_xml_bin) override {
    appPropertyRegistrations.push_back({is_server_data, use_xml_reader, use_xml_bin});
    KVL::DataListManager::Instance().AddHandler(
        "TBC_AppProperty", [](const KVL::TableSource&) {}, [] { return 0; }, nullptr, nullptr);
  }
  std::string DefaultFontName() const override { return defaultFont; }
  std::optional<std::string> DeviceCultureName() const override { return culture; }

  std::string suffix;
  std::string key = "k3y-test";
  std::string version = "1.2.3.4";
  std::string defaultLocalize = "English";
  std::string defaultFont;
  std::optional<std::string> culture;
  std::vector<std::string> criticalBugs;
  std::vector<std::array<bool, 3>> appPropertyRegistrations;

 private:
  std::string Join(std::string_view folder, std::string_view file) const {
    std::string path = root_ + "/" + std::string(folder);
    if (!file.empty()) path += "/" + std::string(file);
    return path;
  }

  std::string root_;
};

class FakePlayerLocalizePort : public PlayerLocalizePort {
 public:
  std::string AccountLocalize() const override { return accountLocalize; }
  void SetAccountLocalize(const std::string& localize) override {
    accountLocalize = lastLoadedLocalize = localize;
  }
  std::string AccountFontName() const override { return accountFontName; }
  void SetAccountFontName(const std::string& font_name) override { accountFontName = font_name; }
  std::string LastLoadedLocalize() const override { return lastLoadedLocalize; }
  std::string LastLoadedFontName() const override { return lastLoadedFontName; }
  void ClearLastLoadedFontName() override { lastLoadedFontName.clear(); }
  void SetLastLoadedLocalizeIsFirstCheck(const std::string& localize) override {
    firstCheckLocalize = localize;
  }
  std::string LocalizeWebUrl() const override { return webUrl; }

  std::string accountLocalize, accountFontName, lastLoadedLocalize, lastLoadedFontName,
      firstCheckLocalize, webUrl;
};

// Makes a font of any name listed in `available`.
class FakeFontPort : public FontPort {
 public:
  std::unique_ptr<UIFont> MakeFont(std::string_view font_asset_name) override {
    made.emplace_back(font_asset_name);
    for (const std::string& name : available) {
      if (name == font_asset_name) return std::make_unique<UIFont>(name);
    }
    return nullptr;
  }

  std::vector<std::string> available;
  std::vector<std::string> made;
};

// The player's answers as the test sets them; buffs halve a cost when set.
class FakePlayerTablePort : public PlayerTablePort {
 public:
  int AchievementDataVersion() const override { return achievementVersion; }
  int DungeonStageUseSP(const DungeonStageInfo& stage,
                        eDUNGEON_DIFFICULTY difficulty) const override {
    return stage.UseSP + (difficulty == eDUNGEON_DIFFICULTY::Hard ? hardExtraSP : 0);
  }
  int CalcBuffValue(eGameBuffType buff_type, int value) const override {
    return buff_type == halvingBuff ? value / 2 : value;
  }
  bool IsEnableDungeonOnDifficulty(int dungeon_idn, eDUNGEON_DIFFICULTY difficulty) const override {
    return dungeon_idn == openDungeon && difficulty == openDifficulty;
  }
  std::string GetRaceName(eCARD_RACE_TYPE race) const override {
    return "race:" + KVL::EnumText::ToString(race);
  }
  std::string GetCardTypeName(eCARD_TYPE type) const override {
    return "type:" + KVL::EnumText::ToString(type);
  }

  int achievementVersion = 1;
  int hardExtraSP = 0;
  eGameBuffType halvingBuff = eGameBuffType::None;
  int openDungeon = 0;
  eDUNGEON_DIFFICULTY openDifficulty = eDUNGEON_DIFFICULTY::Normal;
};

// Marks a coloured text as "<grade:text>".
class FakeCardGradeTextPort : public CardGradeTextPort {
 public:
  std::string GetColorizeCardString(std::string_view text_or_key, int grade,
                                    bool /*gradient*/) const override {
    return "<" + std::to_string(grade) + ":" + std::string(text_or_key) + ">";
  }
};
