// The hall of fame against the sandbox's answers: the categories the server's flags offer, each
// list's first page with or without its own entry, the paging that stops at an empty page and
// never runs ahead of a first page, each list's row layout, the guild bubble's roads, and the
// category kept for the next visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabelColorPresetData.h"
#include "engine/ui/UIPath.h"
#include "engine/ui/UIRoot.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerHallOfFameData.h"
#include "screens/modes/HallOfFameEntry.h"
#include "screens/modes/ModesScene_test.h"
#include "screens/modes/PAGE_HallOfFame.h"
#include "screens/modes/UIHallOfFameDetail.h"
#include "screens/modes/UIHallOfFameGuildInfo.h"
#include "screens/modes/UIHallOfFameMenu.h"
#include "screens/modes/UIHallOfFameUserInfo.h"
#include "ui/Tooltip.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_UserInfo.h"

namespace {

using modes_testing::Account;
using modes_testing::ModesScene;
using F = eHallOfFameUI_TabFlag;

// Every scene lookup in these tests starts from this path; At() appends a child path to it, so
// At("LastUpdate") names the page's update label.
constexpr const char* kPage = "UIRoot/GameMain/PageRoot/PAGE_HallOfFame";
std::string At(const std::string& rest) {
  return std::string(kPage) + "/" + rest;
}

// Joins flags bitwise through int32_t, so F::ArenaSeason | F::Guild yields one value that offers
// both.
F operator|(F a, F b) {
  return static_cast<F>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// The expected strings in the tests are these formats filled in. A key left out here shows up as
// the key itself, which the menu test relies on for PAGE_HallOfFame_Menu_Guild, so adding that
// text would change its expectation.
void LoadTexts() {
  LoadStringTable({{"PAGE_HallOfFame_UserName", "Lv.{0} {1}"},
                   {"PAGE_HallOfFame_Season", "S{0}"},
                   {"PAGE_HallOfFame_Rating", "{0} pts"},
                   {"PAGE_HallOfFame_WinCount", "{0} wins"},
                   {"PAGE_HallOfFame_Power", "Power {0}"},
                   {"PAGE_HallOfFame_Floor", "Floor {0}"},
                   {"PAGE_HallOfFame_UserCount", "{0}/{1}"},
                   {"PAGE_HallOfFame_TotalDamage", "{0} dmg"},
                   {"PAGE_HallOfFame_NoData_Duel", "No duel record"},
                   {"PAGE_HallOfFame_LastUpdate_Time", "Updated {0:yyyy-MM-dd}"},
                   {"PAGE_HallOfFame_Menu_Arena", "Arena"},
                   {"PAGE_HallOfFame_Menu_Arena_Season", "Seasons"},
                   {"COMMON_Time", "{0:HH:mm}"},
                   {"Time_Min_SecondMilli", "{0}m {1}s"},
                   {"COMMON_LevelLockedContent", "Opens at level {0}"},
                   {"GUILD_ERROR_IsDeleted", "That guild is gone"},
                   {"TEXTCOLORCODE_PreSet_Red", "FF0000"}});
}

// The two fields that each list's rows share. In the guild lists the level and name are the
// guild's, as with "Owls" at level 8.
Json Base(int level, const char* name) {
  return {{"level", level}, {"name", name}};
}
// Takes the row by value, so the caller's object stays as it was. Keys in `more` are added, and a
// key present in both takes the value from `more`.
Json With(Json row, const Json& more) {
  row.update(more);
  return row;
}

// One first page of every list: two entries, and the own entry where the list has one.
struct List {
  // The message the page sends and the one the sandbox replies with. The request name is also the
  // key under which Scenario() files the answer and by which the tests count what was sent.
  const char* request;
  const char* answer;
  const char* rows;  // the list's field
  // A null `own` marks a list whose answer has no own entry; Scenario() then leaves "myInfo" out.
  Json first, second, own;
};

// The order is part of the contract: RowsLayOutEachListsEntry picks lists by index (0 is the arena
// ranking, 8 the training center), so a new list belongs at the end unless those indices move too.
std::vector<List> Lists() {
  return {
      {"C2G_HallOfFameArena", "G2C_HallOfFameArenaAck", "info_list",
       With(
           Base(30, "Kai"),
           {{"ranking", 1}, {"key_card_idn", 101}, {"rating_point", 2400}, {"guild_name", "Owls"}}),
       With(Base(29, "Mo"), {{"ranking", 2}, {"key_card_idn", 102}, {"rating_point", 2300}}),
       With(Base(30, "Ashe"), {{"ranking", 40}, {"key_card_idn", 103}, {"rating_point", 1500}})},
      {"C2G_HallOfFameArenaSeason", "G2C_HallOfFameArenaSeasonAck", "info_list",
       With(Base(30, "Kai"), {{"season", 7}, {"rating_point", 31}}),
       With(Base(29, "Mo"), {{"season", 6}, {"rating_point", 28}}), nullptr},
      {"C2G_HallOfFameDuel", "G2C_HallOfFameDuelAck", "info_list",
       With(Base(30, "Kai"), {{"ranking", 1},
                              {"key_card_idn", 101},
                              {"card_list",
                               {{{"card_idn", 101}, {"fighting_power", 1200}},
                                {{"card_idn", 102}, {"fighting_power", 800}}}}}),
       With(Base(29, "Mo"), {{"ranking", 2}, {"key_card_idn", 102}}), nullptr},
      {"C2G_HallOfFameSoulTower", "G2C_HallOfFameSoulTowerAck", "info_list",
       With(Base(30, "Kai"),
            {{"ranking", 1}, {"key_card_idn", 101}, {"last_floor", 30}, {"clear_sconds", 95.25}}),
       With(Base(29, "Mo"), {{"ranking", 2}, {"key_card_idn", 102}, {"last_floor", 28}}),
       With(Base(30, "Ashe"), {{"ranking", 9}, {"key_card_idn", 103}, {"last_floor", 12}})},
      {"C2G_HallOfFameGuild", "G2C_HallOfFameGuildAck", "info_list",
       With(Base(8, "Owls"), {{"ranking", 1},
                              {"guild_idx", 77},
                              {"guild_point", 1234567},
                              {"user_count", 28},
                              {"max_user", 30}}),
       With(Base(7, "Larks"), {{"ranking", 2}, {"guild_idx", 78}}),
       With(Base(5, "Wrens"), {{"ranking", 14}, {"guild_idx", 90}})},
      {"C2G_HallOfFameArenaLab", "G2C_HallOfFameArenaLabAck", "info_list",
       With(Base(30, "Kai"), {{"season_idx", 3}, {"win_count", 19}}),
       With(Base(29, "Mo"), {{"season_idx", 3}}), nullptr},
      {"C2G_HallOfFameCrackBossGuild", "G2C_HallOfFameCrackBossGuildAck", "guild_list",
       With(Base(8, "Owls"), {{"season_idx", 4}, {"guild_idx", 77}, {"total_damage", 987654321}}),
       With(Base(7, "Larks"), {{"season_idx", 4},
                               {"guild_idx", 78},
                               {"is_finished", true},
                               {"battle_finish_time", "2025-03-01T09:30:30Z"}}),
       nullptr},
      {"C2G_HallOfFameCrackBossUser", "G2C_HallOfFameCrackBossUserAck", "user_list",
       With(Base(30, "Kai"), {{"season_idx", 4}, {"total_damage", 5000}}),
       With(Base(29, "Mo"), {{"season_idx", 4}}), nullptr},
      {"C2G_HallOfFameTrainingCenterSeason", "G2C_HallOfFameTrainingCenterSeasonAck", "info_list",
       With(Base(30, "Kai"),
            {{"season", 2}, {"max_damage", 45000}, {"guild_idx", 0}, {"guild_name", "Owls"}}),
       With(Base(29, "Mo"),
            {{"season", 2}, {"max_damage", 41000}, {"guild_idx", 78}, {"guild_name", "Larks"}}),
       nullptr},
  };
}

// Every list answers its first page; `more` adds requests.
std::string Scenario(bool own = true, const std::string& more = "") {
  // Builds the requests as JSON first and splices `more` in as text afterwards, so a test can add
  // requests in the sandbox's own notation.
  Json requests = Json::object();
  for (const List& list : Lists()) {
    Json fields = {{"reset", true}, {"last_row", 2}, {"last_update_time", "2025-03-01T09:30:00Z"}};
    // The rows go under the list's own field name: the two crack boss lists use "guild_list" and
    // "user_list", the others "info_list".
    fields[list.rows] = Json::array({list.first, list.second});
    // With `own` false the answers carry no "myInfo" at all, even for the lists that have an own
    // entry to give.
    if (own && !list.own.is_null()) fields["myInfo"] = list.own;
    requests[list.request] = {
        {"answer", Json::array({{{"message", list.answer}, {"fields", fields}}})}};
  }
  // The closing brace of the dumped object is cut off so that `more` lands inside "requests"; the
  // three braces at the end close "requests", "game" and the whole. `more` must therefore begin
  // with a comma. Tests that pass C2G_HallOfFameSoulTower again count on the later of the two
  // equal keys being the one used.
  std::string text = requests.dump();
  text.pop_back();
  return R"({"game": {"requests": )" + text + more + "}}}";
}

// Open() builds a new harness and scene on each call, so a test may call it in a loop and every
// round starts with no requests recorded.
class HallOfFameTest : public ::testing::Test {
 protected:
  // The page opened on that category's first key (null: the one kept from the last visit).
  void Open(F flags, F category, const std::string& scenario) {
    // The old scene was built on a reference to the old harness, so it has to go before the
    // harness is replaced two lines down. Open() is void because the ASSERT_ macros leave a
    // function with a plain return; they end Open() and not the calling test.
    s_.reset();
    harness_ = std::make_unique<engine::testing::Harness>();
    s_ = std::make_unique<ModesScene>(*harness_, scenario);
    ASSERT_TRUE(s_->Start());
    // The texts have to be in place before the page loads, because its labels are filled from
    // them.
    LoadTexts();
    Account account;
    account.hallOfFame = flags;
    ModesScene::Login(account);
    // The player data is a shared instance, so this overwrites whatever category an earlier visit
    // left. It is set before the load because the page picks its first category from it; F::None
    // makes it fall back to the first one offered.
    PlayerHallOfFameData::Instance().LastContents = category;
    ASSERT_TRUE(s_->Load(PAGE_HallOfFame::kPageName));
    page_ = harness_->Find<PAGE_HallOfFame>(kPage);
    ASSERT_NE(page_, nullptr);
    // FirstSend() stays true while a first page is on its way, so its turning false means the
    // answer has arrived.
    ASSERT_TRUE(s_->Until([&] { return !page_->FirstSend(); }, "the first page"));
    s_->Frames(3);
  }
  void TearDown() override { s_.reset(); }
  UIHallOfFameDetail& Detail() { return *page_->m_Detail; }
  // Gives the "last_row" of each such request in the order sent, with a missing field counted as
  // 0. A result of {0, 10} means a first page was asked for, then the page after row 10. The
  // requests of the whole scene count, not just those since the last check.
  std::vector<int> Rows(const char* request) {
    std::vector<int> rows;
    for (const Json& sent : s_->Received(request))
      rows.push_back(sent["fields"].value("last_row", 0));
    return rows;
  }
  // Writes the menu as "category:label" pairs joined by "|", so one comparison covers the order,
  // the categories and their labels.
  static std::string Menu(const UIHallOfFameMenu& menu) {
    std::string text;
    for (const auto& row : menu.Contents()) {
      if (!text.empty()) text += "|";
      text += hall_of_fame::Name(row->ContentType()) + ":" + row->m_ContentsName->text();
    }
    return text;
  }

  // Declared before s_, so it is destroyed after it; the scene refers to the harness.
  std::unique_ptr<engine::testing::Harness> harness_;
  std::unique_ptr<ModesScene> s_;
  // Owned by the scene. The pointer goes stale with the next Open(), and after another page load
  // it has to be looked up again.
  PAGE_HallOfFame* page_ = nullptr;
};

// Needs no scene: the categories are worked out from the flags alone. Each case is compared as
// text, with "Arena:Rank,Season," standing for one category and its two keys.
TEST(HallOfFameCategories, FollowTheServersFlagsInMenuOrder) {
  const auto text = [](F flags) {
    std::string out;
    for (const HallOfFameMenuContentsProperty& p : hall_of_fame::Categories(flags)) {
      out += (out.empty() ? "" : " ") + hall_of_fame::Name(p.m_ContentsType) + ":";
      for (const std::string& key : p.m_SubCategoryKeyList) out += key + ",";
    }
    return out;
  };
  struct Case {
    F flags;
    const char* menu;
  };
  // Arena and ArenaSeason are two flags for one category: each adds its own key, and either alone
  // is enough to show Arena. The case that combines three flags comes out as Arena, Guild,
  // TrainingCenter whatever order they are written in.
  const Case cases[] = {
      {F::_ALL_,
       "Arena:Rank,Season, Duel:Rank, SoulTower:Rank, Guild:Point, ArenaLab:Rank, "
       "GuildCrackBoss:Guild,User, "
       "TrainingCenter:Season,"},
      {F::ArenaSeason, "Arena:Season,"},
      {F::Arena, "Arena:Rank,"},
      {F::TrainingCenter | F::ArenaSeason | F::Guild,
       "Arena:Season, Guild:Point, TrainingCenter:Season,"},
      {F::None, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.flags), c.menu) << static_cast<int>(c.flags);
}

TEST_F(HallOfFameTest, EveryListsFirstPageWithTheOwnEntryWhereItHasOne) {
  struct Case {
    F category;
    const char* key;
    const char* tap;  // the key's row when it is not its category's first
    const char* request;
    bool own;           // the list pins an own entry
    const char* text2;  // the first entry's second value
  };
  // The tap paths count from the first menu row, which has no suffix: with all flags set,
  // Content_5 is the sixth category, GuildCrackBoss, and 1_Sub_1 is its second key. Two values are
  // computed by the page: the duel's power is the sum of the deck, 1200 + 800 = 2000, and the
  // tower's 95.25 seconds become 1m 35.25s.
  const Case cases[] = {
      {F::Arena, "Rank", nullptr, "C2G_HallOfFameArena", true, "2400 pts"},
      {F::Arena, "Season", "Menu/Table/Content/1_Sub_1/Button", "C2G_HallOfFameArenaSeason", false,
       "31 wins"},
      {F::Duel, "Rank", nullptr, "C2G_HallOfFameDuel", true, "Power 2000"},
      {F::SoulTower, "Rank", nullptr, "C2G_HallOfFameSoulTower", true, "1m 35.25s"},
      {F::Guild, "Point", nullptr, "C2G_HallOfFameGuild", true, "28/30"},
      {F::ArenaLab, "Rank", nullptr, "C2G_HallOfFameArenaLab", false, "19 wins"},
      {F::GuildCrackBoss, "Guild", nullptr, "C2G_HallOfFameCrackBossGuild", false, "987654321 dmg"},
      {F::GuildCrackBoss, "User", "Menu/Table/Content_5/1_Sub_1/Button",
       "C2G_HallOfFameCrackBossUser", false, "5000 wins"},
      {F::TrainingCenter, "Season", nullptr, "C2G_HallOfFameTrainingCenterSeason", false,
       "45000 dmg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.request));
    Open(F::_ALL_, c.category, Scenario());
    // Open() lands on the category's first key, so a second key has to be chosen by its menu row,
    // and its first page waited for in turn.
    if (c.tap != nullptr) {
      s_->Tap(At(c.tap));
      ASSERT_TRUE(s_->Until([&] { return !page_->FirstSend() && !ModesScene::InputLocked(); },
                            "the key's page"));
    }
    s_->Frames(3);
    // One request, asking from row 0: the list was fetched once and no later page was asked for.
    EXPECT_EQ(Rows(c.request), std::vector<int>{0});
    EXPECT_EQ(Detail().Count(), 2u);
    EXPECT_EQ(Detail().IsIncludeMyInfo(), c.own);
    // A list with an own entry gives up room for it at the bottom. The background is 738 - 553 =
    // 185 shorter and the clip region shrinks by the same amount, 705 - 520 = 185, so the two must
    // change together.
    EXPECT_EQ(Detail().m_BackGround->height(), c.own ? 553 : 738);
    EXPECT_EQ(Detail().m_scroll->gameObject().GetComponent<UIPanel>()->baseClipRegion().w,
              c.own ? 520.0f : 705.0f);
    EXPECT_EQ(Detail().m_MyInfoRoot->alpha(), c.own ? 1.0f : 0.0f);
    auto* first = Detail().m_scroll->GetItem(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ItemComponent<UIHallOfFameUserInfo>()->m_Text2->text(), c.text2);
    EXPECT_EQ(s_->Label(At("LastUpdate")), "Updated 2025-03-01");
  }
}

TEST_F(HallOfFameTest, AListWithoutItsOwnEntrySaysSo) {
  Open(F::_ALL_, F::Duel, Scenario(false));
  // IsIncludeMyInfo() speaks of the kind of list and not of this answer: the duel ranking keeps
  // the room for an own entry even when the server sent none, and a text fills it instead of the
  // row.
  EXPECT_TRUE(Detail().IsIncludeMyInfo());
  EXPECT_FALSE(Detail().m_myInfo->gameObject().activeSelf());
  EXPECT_TRUE(Detail().m_myInfoText->gameObject().activeSelf());
  EXPECT_EQ(Detail().m_myInfoText->text(), "No duel record");
}

TEST_F(HallOfFameTest, PagingStopsAtAnEmptyPageAndNeverRunsAheadOfTheFirst) {
  // Ten rows, ten more, then none; reaching the list's end asks for the page after the held one.
  const auto page = [](int from, int count, int last, bool reset) {
    // `from` is the number of rows before this page and `last` the "last_row" it reports: page(10,
    // 10, 20, false) carries ranks 11 to 20 and says the list now reaches row 20.
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
      rows.push_back(With(Base(20, "P"),
                          {{"ranking", from + i + 1}, {"key_card_idn", 101}, {"last_floor", 10}}));
    }
    return Json{{"message", "G2C_HallOfFameSoulTowerAck"},
                {"fields",
                 {{"reset", reset},
                  {"last_row", last},
                  {"info_list", rows},
                  {"last_update_time", "2025-03-01T09:30:00Z"}}}};
  };
  // The sandbox picks an answer by the "last_row" in the request, so a page asked for from the
  // wrong row would get the wrong answer or none.
  const Json cases = Json::array(
      {{{"when", {{"last_row", 0}}}, {"answer", Json::array({page(0, 10, 10, true)})}},
       {{"when", {{"last_row", 10}}}, {"answer", Json::array({page(10, 10, 20, false)})}},
       {{"when", {{"last_row", 20}}}, {"answer", Json::array({page(20, 0, 20, false)})}}});
  Open(F::SoulTower, F::None,
       Scenario(true, R"(, "C2G_HallOfFameSoulTower": {"cases": )" + cases.dump() + "}"));
  EXPECT_EQ(Detail().Count(), 10u);
  EXPECT_EQ(Rows("C2G_HallOfFameSoulTower"), std::vector<int>{0})
      << "the list's end is not shown yet";
  // Calls the scroll handler directly instead of dragging the list. `requests` is the total sent
  // so far, the first page included, so the first call passes 2. The request is recorded before
  // its answer is handled; waiting for the input lock to lift as well makes sure the new rows are
  // in.
  const auto reachEnd = [&](size_t requests) {
    page_->OnDetailInfoScrollEnd();
    return s_->Until(
        [&] {
          return Rows("C2G_HallOfFameSoulTower").size() == requests && !ModesScene::InputLocked();
        },
        "the next page");
  };
  ASSERT_TRUE(reachEnd(2));
  EXPECT_EQ(Detail().Count(), 20u);
  EXPECT_FALSE(page_->ScrollFinish());
  ASSERT_TRUE(reachEnd(3));
  // The empty page sets the flag and leaves the 20 rows alone; a page that brought rows, like the
  // one before, does not set it.
  EXPECT_TRUE(page_->ScrollFinish());
  EXPECT_EQ(Detail().Count(), 20u);
  page_->OnDetailInfoScrollEnd();
  // A few frames give an unwanted request time to be recorded before the count is checked.
  s_->Frames(5);
  EXPECT_EQ(Rows("C2G_HallOfFameSoulTower"), (std::vector<int>{0, 10, 20}))
      << "an empty page ends the paging";

  // A new selection starts over; the end of the list while its first page is out asks nothing.
  page_->OnSelectSubContent(F::SoulTower, "Rank");
  // The selection clears the flag at once, before any answer. Left set, it would keep the new list
  // from paging.
  EXPECT_FALSE(page_->ScrollFinish());
  page_->OnDetailInfoScrollEnd();
  ASSERT_TRUE(s_->Until([&] { return !page_->FirstSend(); }, "the first page again"));
  s_->Frames(5);
  EXPECT_EQ(Rows("C2G_HallOfFameSoulTower"), (std::vector<int>{0, 10, 20, 0}));
  EXPECT_EQ(Detail().Count(), 10u);
  EXPECT_FALSE(ModesScene::InputLocked());
  // A category and key outside the hall of fame send nothing.
  EXPECT_FALSE(page_->SendContentsPacket(F::SoulTower, "Season", true));
  // No request went out, so no answer would come to release the input; the refusal must leave it
  // unlocked.
  EXPECT_FALSE(ModesScene::InputLocked());
}

TEST_F(HallOfFameTest, ALaterPageAddsOnlyPastTheHeldRowAndAResetPageReplacesTheList) {
  // Each answer in turn, to the page the list's end asks for; the rows it shows afterwards.
  const auto page = [](int from, int count, int last, bool reset) {
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
      // The names carry the row's number, so the first name tells which page the list starts with:
      // page(40, 3, 43, true) starts at "P41".
      const std::string name = "P" + std::to_string(from + i + 1);
      rows.push_back(With(Base(20, name.c_str()), {{"ranking", from + i + 1}, {"last_floor", 10}}));
    }
    return Json{{"message", "G2C_HallOfFameSoulTowerAck"},
                {"fields",
                 {{"reset", reset},
                  {"last_row", last},
                  {"info_list", rows},
                  {"last_update_time", "2025-03-01T09:30:00Z"}}}};
  };
  struct Step {
    const char* name;
    Json answer;
    size_t shown;
    const char* first;  // the first row's name
  };
  // A page that is not a reset counts only if its "last_row" is greater than the one held. With 10
  // held, pages ending at 10 and at 7 are dropped although they bring rows, and the one ending at
  // 20 is taken. A reset page is taken without that comparison.
  const Step steps[] = {
      {"the first page", page(0, 10, 10, true), 10, "P1"},
      {"a page that ends at the held row adds nothing", page(5, 5, 10, false), 10, "P1"},
      {"a page that ends before it adds nothing", page(3, 4, 7, false), 10, "P1"},
      {"a page past it is added", page(10, 10, 20, false), 20, "P1"},
      {"a reset page replaces the list", page(40, 3, 43, true), 3, "P41"},
  };
  // The answers are matched by the request's turn, counted from 1, because the steps after a
  // dropped page ask from row 10 again and "last_row" could not tell them apart.
  Json cases = Json::array();
  for (size_t i = 0; i < std::size(steps); ++i)
    cases.push_back({{"nth", i + 1}, {"answer", Json::array({steps[i].answer})}});
  // The short reset page's end is in view at once: the page after it is asked for, and is empty.
  cases.push_back(
      {{"nth", std::size(steps) + 1}, {"answer", Json::array({page(43, 0, 43, false)})}});
  Open(F::SoulTower, F::None,
       Scenario(true, R"(, "C2G_HallOfFameSoulTower": {"cases": )" + cases.dump() + "}"));
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].name);
    if (i > 0) {
      page_->OnDetailInfoScrollEnd();
      ASSERT_TRUE(s_->Until(
          [&] {
            // At least, not exactly: after the last step the follow-up request for the empty page
            // may already be out, making six where five are waited for.
            return Rows("C2G_HallOfFameSoulTower").size() >= i + 1 && !ModesScene::InputLocked();
          },
          "the next page"));
      s_->Frames(2);
    }
    EXPECT_EQ(Detail().Count(), steps[i].shown);
    // Looks at the model as well as the view, so a list that shows the right number of rows but
    // holds the wrong ones is caught.
    const auto& held = PlayerHallOfFameData::Instance().Soultower.rows;
    ASSERT_TRUE(held.has_value());
    ASSERT_FALSE(held->empty());
    EXPECT_EQ(held->front().name, steps[i].first);
  }
  // Each later page asked from the row held: stale pages leave it where it was.
  EXPECT_EQ(Rows("C2G_HallOfFameSoulTower"), (std::vector<int>{0, 10, 10, 10, 20, 43}));
  EXPECT_EQ(Detail().Count(), 3u);
  EXPECT_TRUE(page_->ScrollFinish());
}

TEST_F(HallOfFameTest, TheMenuShowsTheOfferedCategoriesAndKeepsTheLastForTheNextVisit) {
  // The server offers the arena seasons without the arena ranking, so Arena appears with a single
  // key.
  Open(F::ArenaSeason | F::Guild, F::None, Scenario());
  EXPECT_EQ(Menu(*page_->m_Menu), "Arena:Arena|Guild:PAGE_HallOfFame_Menu_Guild");
  // The first category with its single key, "Season".
  EXPECT_EQ(Rows("C2G_HallOfFameArenaSeason"), std::vector<int>{0});
  EXPECT_TRUE(Rows("C2G_HallOfFameArena").empty());
  EXPECT_EQ(s_->Label(At("Menu/Table/Content/1_Sub/Button/Name")), "Seasons");
  EXPECT_EQ(harness_->Find<UISprite>(At("Menu/Table/Content/0_Head"))->spriteName(),
            "frm_category_on");
  EXPECT_EQ(harness_->Find<UISprite>(At("Menu/Table/Content/0_Head/Icon"))->spriteName(),
            "icon_category_arena_on");

  // Content_1 is the second category offered, here Guild.
  s_->Tap(At("Menu/Table/Content_1/0_Head"));
  ASSERT_TRUE(s_->Until([&] { return !page_->FirstSend(); }, "the guild page"));
  EXPECT_EQ(Rows("C2G_HallOfFameGuild"), std::vector<int>{0});
  // Opening one category closes the other: its head goes back to the "off" sprite and its key rows
  // are hidden.
  EXPECT_EQ(harness_->Find<UISprite>(At("Menu/Table/Content/0_Head"))->spriteName(),
            "frm_category_off");
  EXPECT_FALSE(page_->m_Menu->Contents()[0]->SubContents()[0]->gameObject().activeSelf());

  ASSERT_TRUE(s_->Load("PAGE_Main"));
  EXPECT_EQ(PlayerHallOfFameData::Instance().LastContents, F::Guild);
  // Loads the page directly and not through Open(), which would overwrite LastContents and start a
  // new scene with an empty request record.
  ASSERT_TRUE(s_->Load(PAGE_HallOfFame::kPageName));
  s_->Frames(5);
  // The second 0 is the new visit's first page. The arena count stays at one, so the page went
  // straight to Guild without fetching the first category on the way.
  EXPECT_EQ(Rows("C2G_HallOfFameGuild"), (std::vector<int>{0, 0}));
  EXPECT_EQ(Rows("C2G_HallOfFameArenaSeason"), std::vector<int>{0});
}

TEST_F(HallOfFameTest, RowsLayOutEachListsEntry) {
  Open(F::_ALL_, F::None, Scenario());
  struct Case {
    F category;
    const char* key;
    size_t list;  // index into Lists()
    bool second;  // the list's second entry
    bool face;
    const char *rank, *text1, *icon2, *text3;
  };
  // An empty icon2 or text3 means that icon must be hidden. The second crack boss guild has
  // finished the fight: its finish time 09:30:30 is shown as hours and minutes in the preset red,
  // and the second icon is gone. In the season lists the rank label holds the season, so season 7
  // reads "S7".
  const Case cases[] = {
      {F::Arena, "Rank", 0, false, true, "1", "Owls", "icon_score_rating", ""},
      {F::Arena, "Season", 1, false, false, "S7", "", "icon_score_rating", ""},
      {F::Duel, "Rank", 2, false, true, "1", "", "icon_score_power", ""},
      {F::SoulTower, "Rank", 3, false, true, "1", "Floor 30", "icon_score_time", ""},
      {F::Guild, "Point", 4, false, true, "1", "1,234,567", "icon_score_member", ""},
      {F::ArenaLab, "Rank", 5, false, false, "S3", "", "icon_score_win", ""},
      {F::GuildCrackBoss, "Guild", 6, false, true, "S4", "", "icon_score_rating", ""},
      {F::GuildCrackBoss, "Guild", 6, true, true, "S4", "", "", "[FF0000]09:30[-]"},
      {F::GuildCrackBoss, "User", 7, false, false, "S4", "", "icon_score_win", ""},
      {F::TrainingCenter, "Season", 8, false, false, "S2", "Owls", "icon_score_rating", ""},
  };
  // The pinned own row serves as the test row for all lists in turn. Since it is reused, each
  // Setup() must also undo what the previous case left, such as an icon that the next list hides.
  UIHallOfFameUserInfo& row = *Detail().m_myInfo;
  row.gameObject().SetActive(true);
  const std::vector<List> lists = Lists();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(lists[c.list].request) + (c.second ? " second" : ""));
    // The entry as the model holds it after the answer.
    PAGE_HallOfFame* page = page_;
    page->OnSelectSubContent(c.category, c.key);
    ASSERT_TRUE(s_->Until([&] { return !page->FirstSend(); }, "the list"));
    // Each list sits in its own field of the model; `take` copies the rows of the one asked for as
    // HallOfFameEntry. A list without an answer leaves the result empty, which the assertion after
    // it catches.
    const std::optional<std::vector<HallOfFameEntry>> entries = [&] {
      std::optional<std::vector<HallOfFameEntry>> out;
      const auto& fame = PlayerHallOfFameData::Instance();
      const auto take = [&](const auto& paged) {
        if (paged.rows) out.emplace(paged.rows->begin(), paged.rows->end());
      };
      switch (c.category) {
        case F::Arena:
          // The key is a C string, so it is wrapped in std::string to compare the text and not the
          // address.
          c.key == std::string("Rank") ? take(fame.Arena) : take(fame.ArenaSeason);
          break;
        case F::Duel:
          take(fame.Duel);
          break;
        case F::SoulTower:
          take(fame.Soultower);
          break;
        case F::Guild:
          take(fame.Guild);
          break;
        case F::ArenaLab:
          take(fame.ArenaLab);
          break;
        case F::GuildCrackBoss:
          c.key == std::string("Guild") ? take(fame.GuildCrackBossGuild)
                                        : take(fame.GuildCrackBossUser);
          break;
        // Stands for TrainingCenter. Another category added to the cases needs its own branch, or
        // it would be checked against the training center's rows.
        default:
          take(fame.TrainingCenter);
          break;
      }
      return out;
    }();
    ASSERT_TRUE(entries && entries->size() == 2);
    row.Setup(c.category, c.key, (*entries)[c.second ? 1 : 0]);
    EXPECT_EQ(row.ShowFace(), c.face);
    EXPECT_EQ(row.m_SmallCardPos->alpha(), c.face ? 1.0f : 0.0f);
    // Without a face the title takes over its room and is 784 - 642 = 142 wider.
    EXPECT_EQ(row.m_Title->width(), c.face ? 642 : 784);
    EXPECT_EQ(row.m_RankText->text(), c.rank);
    EXPECT_EQ(row.m_Text1->text(), c.text1);
    EXPECT_EQ(row.m_Icon2->gameObject().activeSelf(), std::string(c.icon2) != "");
    // The sprite name is compared only while the icon is shown; on a hidden one it carries no
    // meaning.
    if (std::string(c.icon2) != "") {
      EXPECT_EQ(row.m_Icon2->spriteName(), c.icon2);
    }
    EXPECT_EQ(row.m_Text3->text(), c.text3);
    EXPECT_EQ(row.m_Icon3->gameObject().activeSelf(), std::string(c.text3) != "");
    // Faces with a key card show it; guild faces show the emblem instead.
    if (c.face) {
      // ShowFace() is true for the guild lists too, so it does not promise a card: CardSmall() is
      // null there, and callers have to check it.
      EXPECT_EQ(row.CardSmall() != nullptr,
                c.category != F::Guild && c.category != F::GuildCrackBoss);
    }
  }
}

TEST_F(HallOfFameTest, TheTopThreeRanksWearTheirOwnBadgesAndAnArenaRowOpensThePlayersDeck) {
  Json arena = {{"reset", true}, {"last_row", 4}, {"last_update_time", "2025-03-01T09:30:00Z"}};
  arena["info_list"] = Json::array();
  const char* names[] = {"Kai", "Mo", "Ashe", "Bram"};
  // Rank 8 stands for the places after the third. They share img_rank_04, so the number in the
  // sprite's name is not the rank.
  const int ranks[] = {1, 2, 3, 8};
  for (int i = 0; i < 4; ++i) {
    arena["info_list"].push_back(With(
        Base(30, names[i]),
        {{"ranking", ranks[i]},
         {"key_card_idn", 101},
         {"card_list", {{{"card_idn", 101}, {"level", 30}}, {{"card_idn", 102}, {"level", 28}}}},
         {"guild_name", "Owls"}}));
  }
  Json requests = {
      {"C2G_HallOfFameArena",
       {{"answer", Json::array({{{"message", "G2C_HallOfFameArenaAck"}, {"fields", arena}}})}}}};
  // Built by hand instead of with Scenario(): the arena ranking is the one list offered, so no
  // other needs an answer.
  Open(F::Arena, F::Arena, R"({"game": {"requests": )" + requests.dump() + "}}");
  // The client's root carries the named label colours; draw the list again under them.
  static UILabelColorPresetData presets = [] {
    UILabelColorPresetData data;
    data.ResetDefault();
    return data;
  }();
  ASSERT_FALSE(UIRoot::list().empty());
  UIRoot::list().front()->m_LabelColorPresetData = &presets;
  PAGE_HallOfFame* page = page_;
  page->OnSelectSubContent(F::Arena, "Rank");
  ASSERT_TRUE(s_->Until([&] { return !page->FirstSend(); }, "the list"));
  s_->Frames(3);
  std::vector<UIHallOfFameUserInfo*> rows;
  Detail().m_scroll->gameObject().GetComponentsInChildren(rows);
  struct Badge {
    const char *name, *sprite, *preset;
  };
  const Badge badges[] = {{"Lv.30 Kai", "img_rank_01", "GoldGraWeak"},
                          {"Lv.30 Mo", "img_rank_02", "WhiteGra"},
                          {"Lv.30 Ashe", "img_rank_03", "GoldGraStrong"},
                          {"Lv.30 Bram", "img_rank_04", "BeigeGraWeak"}};
  UIHallOfFameUserInfo* first = nullptr;
  std::vector<engine::Color> bottoms;
  for (const Badge& b : badges) {
    SCOPED_TRACE(b.name);
    // Rows are found by their title, as the order of the components is not the order of the ranks.
    // Inactive ones are skipped, since they may hold an old title.
    const auto row = std::find_if(rows.begin(), rows.end(), [&](UIHallOfFameUserInfo* r) {
      return r->gameObject().activeInHierarchy() && r->m_Title->text() == b.name;
    });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ((*row)->m_RankBG->spriteName(), b.sprite);
    // A scratch label with the preset applied supplies the expected gradient, so the test holds no
    // colour values of its own and follows a change to the presets.
    UILabel& preset = engine::GameObject::Create("Preset").AddComponent<UILabel>();
    preset.ApplyColorPreset(b.preset);
    EXPECT_EQ((*row)->m_RankText->gradientTop(), preset.gradientTop());
    EXPECT_EQ((*row)->m_RankText->gradientBottom(), preset.gradientBottom());
    engine::Destroy(&preset.gameObject());
    bottoms.push_back((*row)->m_RankText->gradientBottom());
    EXPECT_EQ((*row)->m_RankText->fontSize(), 36);
    if (first == nullptr) first = *row;
  }
  ASSERT_EQ(bottoms.size(), 4u);
  // Without these two checks the comparison above would also pass if every preset name gave the
  // same colours.
  EXPECT_NE(bottoms[0], bottoms[1]) << "the presets differ from rank to rank";
  EXPECT_NE(bottoms[1], bottoms[3]);
  ASSERT_NE(first, nullptr);
  engine::GameObject* click = nullptr;
  // Looks at the row's direct children only, so "Click" has to stay directly below the row.
  for (int i = 0; i < first->transform().childCount() && click == nullptr; ++i) {
    engine::GameObject& child = first->transform().GetChild(i)->gameObject();
    if (child.name() == "Click") click = &child;
  }
  ASSERT_NE(click, nullptr);
  engine::Vector2 point;
  std::string why;
  // A real tap at the point where the child is drawn, so the collider and the camera are tested
  // along with the handler; `why` explains a point that could not be found.
  ASSERT_TRUE(UIPath::ScreenPointOf(*click, point, &why)) << why;
  harness_->TapAt(point);
  s_->Frames(3);
  TooltipManager* tooltips = TooltipManager::Current();
  ASSERT_TRUE(tooltips != nullptr && tooltips->FirstLayer() != nullptr &&
              tooltips->FirstLayer()->IsShowing());
  auto* user = tooltips->FirstLayer()->FindTooltip<Tooltip_UserInfo>();
  ASSERT_NE(user, nullptr);
  // The tooltip gets the bare name, not the row's title "Lv.30 Kai".
  EXPECT_EQ(user->mNickName, "Kai");
  EXPECT_EQ(user->m_guildName->text(), "Owls");
}

TEST_F(HallOfFameTest, TheGuildBubbleOpensAwayFromTheScreenEdgeNearestTheTouch) {
  Open(F::Guild, F::None, Scenario());
  using P = UIWidget::Pivot;
  struct Case {
    float x, y;
    P pivot;
  };
  // The frame's pivot is the corner in whose quadrant the touch lies, so the bubble grows towards
  // the middle of the screen. Zero counts as right and as top, which is why the centre gives
  // TopRight.
  const Case cases[] = {{-0.5f, 0.5f, P::TopLeft},
                        {-0.5f, -0.5f, P::BottomLeft},
                        {0.5f, -0.5f, P::BottomRight},
                        {0.5f, 0.5f, P::TopRight},
                        {0.0f, 0.0f, P::TopRight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    UICamera::lastWorldPosition = {c.x, c.y, 0};  // where the row was touched
    page_->ShowGuildInfoPopup("Owls", 77);
    EXPECT_TRUE(page_->m_GuildInfoPopup->IsShow());
    EXPECT_EQ(page_->m_GuildInfoPopup->m_Frame->pivot(), c.pivot);
    const engine::Vector3 at = page_->m_GuildInfoPopup->m_Frame->transform().position();
    // The pivot corner sits exactly on the touched point; the frame is not shifted after the pivot
    // is chosen.
    EXPECT_FLOAT_EQ(at.x, c.x);
    EXPECT_FLOAT_EQ(at.y, c.y);
    page_->m_GuildInfoPopup->OnCloseClicked();
    EXPECT_FALSE(page_->m_GuildInfoPopup->IsShow());
  }
}

TEST_F(HallOfFameTest, AGuildEntryLeadsToItsInformationOrTheOwnGuild) {
  // Guild 78 is answered as deleted; the answer outside the cases serves the other indices, here
  // 77 with two members.
  const std::string shortInfo = R"(, "C2G_GuildShortInfoGet": {"cases": [
      {"when": {"guild_idx": 78}, "answer": [{"message": "G2C_GuildShortInfoGetAck", "fields": {"result": "IsDeleted"}}]}],
      "answer": [{"message": "G2C_GuildShortInfoGetAck", "fields": {"result": "Success",
        "guild_data": {"guild_idx": 77, "name": "Owls"}, "user_list": [{"nickname": "Kai"}, {"nickname": "Mo"}]}}]})";
  struct Case {
    const char* name;
    int64_t guild_idx;
    int64_t own_guild;
    int16_t level;        // the account's
    const char* outcome;  // "none", "info", "deleted", "own", "locked"
  };
  const Case cases[] = {
      {"no guild", 0, 0, 30, "none"},
      {"another guild", 77, 0, 30, "info"},
      {"a deleted guild", 78, 0, 30, "deleted"},
      {"the own guild", 77, 77, 30, "own"},
      {"guilds still locked", 77, 0, 3, "locked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(F::TrainingCenter, F::None, Scenario(true, shortInfo));
    Account account;
    account.level = c.level;
    // A second login on the open page sets the level and the lock: guilds open at level 10, so the
    // account at level 3 is refused and those at level 30 pass. The flags are given again because
    // this login replaces the first one's data.
    ModesScene::Login(account, {}, [](G2C_AccountLoginPostNotify& post) {
      CS_ClientUnlockContent guild;
      guild.unlock_content = "Guild";
      guild.unlocked_level = 10;
      post.halloffame_ui_tab_flags = F::TrainingCenter;
      post.locked_content_list.emplace().push_back(guild);
    });
    // Set after the login, so that the login cannot replace it.
    if (c.own_guild != 0) PlayerGuildData::Instance().SetCheckedGuildIdx(c.own_guild);
    page_->ShowGuildInfoPopup(c.guild_idx == 78 ? "Larks" : "Owls", c.guild_idx);
    const std::string outcome = c.outcome;
    // Index 0 means the entry has no guild, and no bubble opens. A locked or deleted guild still
    // gets one; those checks come with the button.
    EXPECT_EQ(page_->m_GuildInfoPopup->IsShow(), outcome != "none");
    if (outcome == "none") continue;
    // The name comes from the entry that was touched, as nothing has been asked of the server yet.
    EXPECT_EQ(page_->m_GuildInfoPopup->m_GuildName->text(), c.guild_idx == 78 ? "Larks" : "Owls");
    s_->Tap(At("GuildInfo/Panel/Frame/Btn_Info"));
    s_->Frames(5);
    if (outcome == "info") {
      ASSERT_TRUE(s_->Until([&] { return s_->CurrentPage() == "PAGE_GuildInformation"; },
                            "the information page"));
      // The information page receives the guild first and its members second, and reads them by
      // position and type.
      const ValueArray& params = s_->shell.main->CurrentPage()->Params();
      ASSERT_EQ(params.size(), 2u);
      EXPECT_EQ(params[0].As<CS_GuildListData>()->guild_idx, 77);
      EXPECT_EQ(params[1].As<std::vector<CS_Guild_User>>()->size(), 2u);
      // The answer is kept, so a later visit can open the same guild without a request.
      EXPECT_TRUE(PlayerHallOfFameData::Instance().IsExistGuildDetailInfo(77));
    } else if (outcome == "deleted") {
      EXPECT_EQ(s_->Received("C2G_GuildShortInfoGet").size(), 1u);
      EXPECT_EQ(s_->Toast(), "That guild is gone");
      // The refusal closes the bubble and stays on the hall of fame, since there is no page to go
      // to.
      EXPECT_FALSE(page_->m_GuildInfoPopup->IsShow());
      EXPECT_EQ(s_->CurrentPage(), PAGE_HallOfFame::kPageName);
    } else if (outcome == "own") {
      // The own guild is recognised by its index before anything is asked, and leads to the guild
      // page, which fetches its data by another request.
      EXPECT_TRUE(s_->Received("C2G_GuildShortInfoGet").empty());
      // The guild page's own fetch (left unanswered here) holds the input.
      EXPECT_EQ(s_->Received("C2G_GuildInfoGet").size(), 1u);
      continue;
    } else {
      EXPECT_EQ(s_->Toast(), "Opens at level 10");
      // The lock is checked before the request: the toast names the required level and nothing is
      // sent.
      EXPECT_TRUE(s_->Received("C2G_GuildShortInfoGet").empty());
    }
    // Whichever way the button led, the input must be free again.
    EXPECT_FALSE(ModesScene::InputLocked());
  }
}

TEST_F(HallOfFameTest, ACachedGuildOpensWithoutAsking) {
  Open(F::Guild, F::None,
       Scenario(true,
                R"(, "C2G_GuildShortInfoGet": {"answer": [{"message": "G2C_GuildShortInfoGetAck",
      "fields": {"result": "Success", "guild_data": {"guild_idx": 77, "name": "Owls"}}}]})"));
  // Both visits share one scene, because Open() would start a new record and the count at the end
  // could not cover them both.
  for (int visit = 0; visit < 2; ++visit) {
    if (visit == 1) {
      ASSERT_TRUE(s_->Load(PAGE_HallOfFame::kPageName));
    }
    // The page is looked up on each visit, as the pointer from before the load may no longer be
    // valid.
    page_ = harness_->Find<PAGE_HallOfFame>(kPage);
    ASSERT_NE(page_, nullptr);
    page_->ShowGuildInfoPopup("Owls", 77);
    s_->Tap(At("GuildInfo/Panel/Frame/Btn_Info"));
    ASSERT_TRUE(s_->Until([&] { return s_->CurrentPage() == "PAGE_GuildInformation"; },
                          "the information page"));
  }
  // One request over two visits: the second one was served from the guild data kept by the first.
  EXPECT_EQ(s_->Received("C2G_GuildShortInfoGet").size(), 1u);
}

}  // namespace
