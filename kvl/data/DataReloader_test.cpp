#include "kvl/data/DataReloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kvl/testing/LogCapture.h"

namespace KVL {
namespace {

using testing::LogCapture;

template <class T>
struct Table {};

class DataReloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataReloader::ClearInstance();
    DataReloader::CurrentServiceType = "Local";
    previous_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() / ("kvl_reloader_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
    DataReloader::CurrentServiceType = "Local";
    DataReloader::ClearInstance();
  }

  DataReloader& reloader() { return DataReloader::Instance(); }

  std::filesystem::path previous_, dir_;
};

TEST_F(DataReloaderTest, RunsNamedHandlersAndReportsTheRest) {
  std::vector<std::string> ran;
  reloader().AddReload("TBL_Card", [&] { ran.push_back("card"); });
  reloader().AddReload("TBL_Skill", [&] { ran.push_back("skill"); });
  LogCapture log;
  reloader().AddReload("TBL_Card", [&] { ran.push_back("second"); });
  EXPECT_EQ(log.errors, (std::vector<std::string>{"DataReloader already has TBL_Card"}));

  const std::string report = reloader().ReloadData(
      {{"TBL_Card", "a.xml"}, {"TBL_Item", "b.xml"}, {"TBL_Skill", "c.xml"}}, "dev");
  EXPECT_EQ(report, "Reload Data\nTBL_Card[OK]\nTBL_Item[Ignore]\nTBL_Skill[OK]");
  EXPECT_EQ(log.important, (std::vector<std::string>{report}));
  EXPECT_EQ(ran, (std::vector<std::string>{"card", "skill"}));
  EXPECT_EQ(reloader().ReloadCount(), 1);
  EXPECT_EQ(reloader().ReloadData({}, "dev"), "Reload Data");
  EXPECT_EQ(reloader().ReloadCount(), 2);
}

TEST_F(DataReloaderTest, OneShotHandlersRunAtTheNextReloadOnly) {
  int runs = 0;
  reloader().AddTemp([&] { ++runs; });
  reloader().ReloadData({}, "dev");
  reloader().ReloadData({}, "dev");
  EXPECT_EQ(runs, 1);
}

TEST_F(DataReloaderTest, FailingHandlerEndsTheReloadBeforeCounting) {
  reloader().AddReload("Bad", [] { throw std::runtime_error("bad"); });
  EXPECT_THROW(reloader().ReloadData({{"Bad", "x"}}, "dev"), std::runtime_error);
  EXPECT_EQ(reloader().ReloadCount(), 0);
}

TEST_F(DataReloaderTest, InfoAndUrlPreferAnExistingOverride) {
  std::ofstream("override.xml") << "<x/>";
  reloader().ReloadData(
      {{"A", "http://host/a.xml", "override.xml"}, {"B", "http://host/b.xml", "missing.xml"}},
      "dev");
  EXPECT_EQ(reloader().GetInfoURL("A"), "override.xml");
  EXPECT_EQ(reloader().GetInfoURL("B"), "http://host/b.xml");
  EXPECT_EQ(reloader().GetInfoURL("C"), std::nullopt);
  EXPECT_EQ(reloader().GetInfo("B")->load_url, "http://host/b.xml");
}

TEST_F(DataReloaderTest, CheckRegistWarnsForTypesWithoutHandler) {
  reloader().AddReload<Table<int>>("T", [] {});
  LogCapture log;
  reloader().CheckRegist(Table<int>{});
  EXPECT_TRUE(log.warnings.empty());
  reloader().CheckRegist(Table<char>{});
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_EQ(log.warnings[0].rfind("DataReloader doesn't has ", 0), 0u);
  EXPECT_NE(log.warnings[0].find("Table<char>"), std::string::npos);
}

TEST_F(DataReloaderTest, LocalServiceNeitherWritesNorReadsTheList) {
  reloader().ReloadData({{"A", "http://host/a.xml"}}, "dev");
  EXPECT_FALSE(std::filesystem::exists("_ReloadDataInfo_dev.xml"));
  std::ofstream("_ReloadDataInfo_dev.xml")
      << R"(<ReloadDataInfo><Data id="A" url="http://h/a"/></ReloadDataInfo>)";
  reloader().LoadFromCachedFile("dev");
  EXPECT_EQ(reloader().ReloadCount(), 1);
}

TEST_F(DataReloaderTest, SavedListIsReadBackSkippingUnusableEntries) {
  DataReloader::CurrentServiceType = "Dev";
  std::ofstream("table.xml") << "<x/>";
  reloader().ReloadData({{"A", "http://host/a.xml"},
                         {"B", "table.xml", "custom.xml"},
                         {"C", "gone.xml"},
                         {"", "http://x"}},
                        "dev");
  ASSERT_TRUE(std::filesystem::exists("_ReloadDataInfo_dev.xml"));

  DataReloader::ClearInstance();
  int reloadsOfA = 0;
  reloader().AddReload("A", [&] { ++reloadsOfA; });
  reloader().LoadFromCachedFile("dev");
  EXPECT_EQ(reloader().ReloadCount(), 1);
  EXPECT_EQ(reloadsOfA, 1);
  EXPECT_NE(reloader().GetInfo("B"), nullptr);
  EXPECT_EQ(reloader().GetInfo("B")->custom_load_url, "custom.xml");
  EXPECT_EQ(reloader().GetInfo("C"), nullptr);
  EXPECT_EQ(reloader().GetInfo(""), nullptr);
}

TEST_F(DataReloaderTest, BrokenListFileIsLoggedNotThrown) {
  DataReloader::CurrentServiceType = "Dev";
  std::ofstream("_ReloadDataInfo_dev.xml") << "<ReloadDataInfo><Data";
  LogCapture log;
  reloader().LoadFromCachedFile("dev");
  EXPECT_EQ(log.warnings.size(), 1u);
  EXPECT_EQ(reloader().ReloadCount(), 0);
}

TEST_F(DataReloaderTest, SuffixCannotLeaveTheFolder) {
  DataReloader::CurrentServiceType = "Dev";
  EXPECT_EQ(reloader().FileNameOf("dev"), "_ReloadDataInfo_dev.xml");
  EXPECT_EQ(reloader().FileNameOf("../x"), std::nullopt);
  EXPECT_EQ(reloader().FileNameOf("a/b"), std::nullopt);
  LogCapture log;
  reloader().ReloadData({{"A", "http://h/a"}}, "../escape");
  EXPECT_FALSE(std::filesystem::exists(dir_.parent_path() / "_ReloadDataInfo_.._escape.xml"));
  EXPECT_EQ(log.warnings.size(), 1u);
}

}  // namespace
}  // namespace KVL
