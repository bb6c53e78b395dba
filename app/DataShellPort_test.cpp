#include "app/DataShellPort.h"

#include <gtest/gtest.h>

#include "base/AppPropertyInfoManager.h"
#include "base/GameShell.h"
#include "base/GlobalData.h"
#include "base/URLData.h"
#include "kvl/data/DataListManager.h"

namespace {

class DataShellPortTest : public ::testing::Test {
 protected:
  DataShellPortTest() {
    GlobalData::Reset();
    AppPropertyInfoManager::ClearInstance();
    KVL::DataListManager::ClearInstance();
  }
  ~DataShellPortTest() override {
    AppPropertyInfoManager::ClearInstance();
    KVL::DataListManager::ClearInstance();
    GlobalData::Reset();
    GameShell::Reset();
  }
  DataShellPort port_;
};

TEST_F(DataShellPortTest, AnswersFromTheShellsOwnSources) {
  for (const eGlobalType region : {eGlobalType::CN, eGlobalType::WL}) {
    GlobalData::set_g_GlobalType(region);
    EXPECT_EQ(port_.RegionSuffix(), GlobalData::g_GlobalTypeString());
    EXPECT_EQ(port_.DataFilePath("config"), URLData::GetDataFilePath("config"));
    EXPECT_EQ(port_.ServerDataFilePath(""), URLData::GetServerDataFilePath(""));
  }
  EXPECT_EQ(port_.DataKey(), GlobalData::GET_EKEY());
  EXPECT_EQ(port_.DataKey().size(), 8u);
  EXPECT_EQ(port_.VersionString(), GlobalData::VERSION_STRING());
  EXPECT_EQ(port_.DefaultLocalize(), GlobalData::g_DefaultLocalize());
}

TEST_F(DataShellPortTest, TheAppPropertyTableRegistersAndGivesTheDefaultFont) {
  EXPECT_EQ(port_.DefaultFontName(), "");
  port_.RegistAppPropertyTable(false, false, false);
  EXPECT_EQ(KVL::DataListManager::Instance().GetDataList(),
            std::vector<std::string>{"TBC_AppProperty"});
  ASSERT_TRUE(KVL::DataListManager::Instance().Load("TBC_AppProperty",
                                                    R"(<DataList data_id="TBC_AppProperty">
    <Row AppIdentifier="0"><Localize DefaultFont="DefaultSans"/></Row></DataList>)"));
  EXPECT_EQ(port_.DefaultFontName(), "DefaultSans");
}

TEST_F(DataShellPortTest, CriticalBugsGoToTheGameShell) {
  struct RecordingShell : GameShell {
    std::string AddCriticalBug(std::string text) override {
      bugs.push_back(text);
      return text;
    }
    std::vector<std::string> bugs;
  };
  auto shell = std::make_unique<RecordingShell>();
  RecordingShell& recording = *shell;
  GameShell::Install(std::move(shell));
  port_.AddCriticalBug("table failed");
  EXPECT_EQ(recording.bugs, std::vector<std::string>{"table failed"});
}

TEST_F(DataShellPortTest, CulturesOfLocaleNames) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"en_GB.UTF-8", "en-GB"}, {"de_DE@euro", "de-DE"},
      {"ko_KR", "ko-KR"},       {"fr", "fr"},
      {"C", std::nullopt},      {"C.UTF-8", std::nullopt},
      {"POSIX", std::nullopt},  {"", std::nullopt}};
  for (const auto& [locale, culture] : cases)
    EXPECT_EQ(DataShellPort::CultureOfLocale(locale), culture) << locale;
}

}  // namespace
