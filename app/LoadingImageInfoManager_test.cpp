#include "app/LoadingImageInfoManager.h"

#include <gtest/gtest.h>

#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"

namespace {

class LoadingImageInfoManagerTest : public ::testing::Test {
 protected:
  LoadingImageInfoManagerTest() {
    // The account's model keeps the rotation's counters.
    counters_ = &PlayerData::Instance().LastLoadingImage;
  }
  ~LoadingImageInfoManagerTest() override {
    PlayerDataBaseManager::Reset();
    LoadingImageInfoManager::ClearInstance();
  }
  static LoadingImageInfoManager& Table(const std::string& rows) {
    LoadingImageInfoManager::ClearInstance();
    LoadingImageInfoManager::Instance().ImmediateLoad(R"(<DataList data_id="TBC_LoadingImage">)" +
                                                      rows + "</DataList>");
    return LoadingImageInfoManager::Instance();
  }
  static std::string Image(const LoadingImageInfo* row) {
    return row != nullptr ? row->ImageName : "(none)";
  }

  std::map<std::string, int32_t, std::less<>>* counters_ = nullptr;
};

TEST_F(LoadingImageInfoManagerTest, RowsForThePageLeftWinAndTheBestConditionLevelIsChosen) {
  LoadingImageInfoManager& table = Table(R"(
      <Row ShowPageName="PAGE_Battle" ImageName="any"/>
      <Row ShowPageName="PAGE_Battle" HidePageName="PAGE_Main" ImageName="from_main"/>
      <Row ShowPageName="PAGE_Battle" HidePageName="PAGE_Shop" ImageName="one" Param="1,2,3"/>
      <Row ShowPageName="PAGE_Battle" HidePageName="PAGE_Shop" ImageName="two" Param="1,2,3" ParamType_2="Range" Param_2="5,20"/>
      <Row ShowPageName="PAGE_Battle" HidePageName="PAGE_Shop" ImageName="none"/>
      <Row ShowPageName="PAGE_Battle" HidePageName="PAGE_Shop" ImageName="three" Param="3" Param_2="10" ParamType_3="Range" Param_3="x,9"/>
      <Row ShowPageName="PAGE_Title" AlsoHide="true" ImageName="title_left"/>)");
  const struct {
    const char* show;
    const char* hide;
    const char* param;
    bool isHide;
    const char* image;
  } cases[] = {
      {"PAGE_Battle", "PAGE_Main", "", false, "from_main"},
      {"PAGE_Battle", "PAGE_Guild", "", false, "any"},
      {"PAGE_Battle", "PAGE_Shop", "3|10", false, "two"},
      {"PAGE_Battle", "PAGE_Shop", "3|4", false, "one"},
      {"PAGE_Battle", "PAGE_Shop", "", false, "none"},  // a row with a condition needs a parameter
      {"PAGE_Battle", "PAGE_Shop", "7", false, "none"},
      {"PAGE_Title", "", "", true, "title_left"},
      {"PAGE_Battle", "", "", true, "(none)"},
      {"PAGE_Unknown", "", "", false, "(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.show) + " " + c.hide + " " + c.param);
    EXPECT_EQ(Image(table.FindLoadingShow(c.show, c.hide, c.param, c.isHide)), c.image);
  }
}

TEST_F(LoadingImageInfoManagerTest, Conditions) {
  using Type = LoadingImageInfo::eLOADINGINFO_PARAM_TYPE;
  using List = std::optional<std::vector<std::string>>;
  const struct {
    Type type;
    List list;
    const char* value;
    bool holds;
  } cases[] = {
      {Type::Range, List({"10", "20"}), "10", true},
      {Type::Range, List({"10", "20"}), "20", true},
      {Type::Range, List({"10", "20"}), "21", false},
      {Type::Range, List({"10"}), "10", false},
      {Type::Range, List({"x", "20"}), "5", false},
      {Type::Range, List({"-5", "y"}), "0", false},
      {Type::Range, List({"-5", "5"}), "zero", true},
      {Type::Contain, List({"a", "B"}), "B", true},
      {Type::Contain, List({"a", "B"}), "b", false},
      {Type::Contain, std::nullopt, "a", false},
      {static_cast<Type>(7), List({"a"}), "a", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoadingImageInfoManager::CheckValue(c.type, c.list, c.value), c.holds) << c.value;
  }
  EXPECT_EQ(LoadingImageInfoManager::SplitParams(""), std::nullopt);
  EXPECT_EQ(LoadingImageInfoManager::SplitParams("Arena|3|"),
            (std::vector<std::string>{"Arena", "3", ""}));
  EXPECT_EQ(LoadingImageInfoManager::MAKE_PARAMS({}), std::nullopt);
  EXPECT_EQ(LoadingImageInfoManager::MAKE_PARAMS({"WorldDungeon", "102", "3"}),
            "WorldDungeon|102|3");
}

TEST_F(LoadingImageInfoManagerTest, EquallyGoodRowsTakeTurnsPerFirstParameterAndLevel) {
  LoadingImageInfoManager& table = Table(R"(
      <Row ShowPageName="PAGE_Battle" ImageName="a"/>
      <Row ShowPageName="PAGE_Battle" ImageName="b"/>
      <Row ShowPageName="PAGE_Battle" ImageName="c" Param="Raid"/>)");
  std::string seen;
  for (int i = 0; i < 5; ++i) seen += Image(table.FindLoadingShow("PAGE_Battle", "", "", false));
  EXPECT_EQ(seen, "ababa");
  EXPECT_EQ((*counters_)["Default"], 1);
  EXPECT_EQ(Image(table.FindLoadingShow("PAGE_Battle", "", "Arena|1", false)), "a");
  EXPECT_EQ(Image(table.FindLoadingShow("PAGE_Battle", "", "Arena|1", false)), "b");
  EXPECT_EQ((*counters_)["Arena_0"], 2);
  EXPECT_EQ(Image(table.FindLoadingShow("PAGE_Battle", "", "Raid", false)), "c");
  EXPECT_EQ((*counters_)["Raid_1"], 1);
}

TEST_F(LoadingImageInfoManagerTest, BeforeThePlayerModelExistsTheFirstRowShowsAndNothingIsCounted) {
  PlayerDataBaseManager::Reset();
  LoadingImageInfoManager& table = Table(R"(<Row ShowPageName="PAGE_Title" ImageName="a"/>
                                            <Row ShowPageName="PAGE_Title" ImageName="b"/>)");
  EXPECT_EQ(Image(table.FindLoadingShow("PAGE_Title", "", "", false)), "a");
  EXPECT_EQ(Image(table.FindLoadingShow("PAGE_Title", "", "", false)), "a");
  EXPECT_FALSE(PlayerData::Exists()) << "a loading image makes no model";
}

TEST_F(LoadingImageInfoManagerTest, RowsReadEveryAttributeWithItsDefaults) {
  LoadingImageInfoManager& table = Table(R"(
      <Row ShowPageName="P" ImageName="i" LoadingTimeout="1.5" LoadingTextKey="TIP" LoadingTextIDPrefix="Battle"
           ParamType="1" Param="1,5" FromBundle="true" UseLocalize="true" AlsoHide="nonsense"/>
      <Row/>)");
  ASSERT_EQ(table.Count(), 2);
  const LoadingImageInfo& row = *table.GetInfoByIntKey(1);
  EXPECT_FLOAT_EQ(row.LoadingTimeout, 1.5f);
  EXPECT_EQ(row.ParamType, LoadingImageInfo::eLOADINGINFO_PARAM_TYPE::Range);
  EXPECT_EQ(row.Param, (std::vector<std::string>{"1", "5"}));
  EXPECT_TRUE(row.FromBundle);
  EXPECT_TRUE(row.UseLocalize);
  EXPECT_FALSE(row.AlsoHide);
  EXPECT_EQ(row.Param_2, std::nullopt);
  const LoadingImageInfo& empty = *table.GetInfoByIntKey(2);
  EXPECT_EQ(empty.ShowPageName, "");
  EXPECT_EQ(empty.ParamType, LoadingImageInfo::eLOADINGINFO_PARAM_TYPE::Contain);
  // The row counter goes on across reloads.
  LoadingImageInfoManager::Instance().ImmediateLoad(
      R"(<DataList data_id="TBC_LoadingImage"><Row/></DataList>)");
  EXPECT_NE(table.GetInfoByIntKey(3), nullptr);
}

}  // namespace
