#pragma once
// The arena lab page's test scene: pvp_testing::PvpScene with the lab's and the inventory's
// templates, the season and round records a test opens the page on, and the game and arena
// server answers the search and entry tests share.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/TolvTime.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerArenaData.h"
#include "screens/arenalab/ArenaLabTemplates.h"
#include "screens/arenalab/PAGE_ArenaLab.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/UICardListItem.h"
#include "screens/inventory/InventoryTemplates.h"
#include "screens/pvp/PvpScene_test.h"
#include "ui/PopupManager.h"

namespace arenalab_testing {

using pvp_testing::PvpScene;
using Step = PlayerArenaData::eArenaLabStep;
using Result = PAGE_ArenaLab::eTimeCheckResult;

inline const char* kPage = "UIRoot/GameMain/PageRoot/PAGE_ArenaLab";

// The records of a running season and round; `customise` changes them before they are applied.
struct LabRecords {
  bool entered = true;                // the play record has an entry time
  bool inBattle = false;              // the run record has a play time
  bool dual = false;                  // a two-deck point-card season
  std::vector<uint8_t> groups{1, 1};  // the deck group of each deck card
  std::vector<int32_t> intervals{3, 6, 10};
  int32_t enterCount = 0;
  int32_t maxFreeEnter = 3;
};

// A season offer of these cards at level 5, as the lab's one static card entry.
inline CS_CardEquipOfferData CardOffer(std::vector<int32_t> cards) {
  CS_CardEquipOfferData offer;
  offer.managed_list.emplace();
  CS_CardEquipOfferStaticData& entry = offer.static_list.emplace().emplace_back();
  entry._type = eREWARD_TYPE::CardIDN;
  entry.level = 5;
  entry.values = std::move(cards);
  return offer;
}

inline void ApplyRecords(const LabRecords& r,
                         const std::function<void(G2C_ArenaLabDataGetAck&)>& customise = {}) {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  G2C_ArenaLabDataGetAck ack;
  ack.res_flags = eArenaLabDataResFlag::ResetSeasonData | eArenaLabDataResFlag::ResetRoundData |
                  eArenaLabDataResFlag::ResetPlayData | eArenaLabDataResFlag::ResetPlayRoundData;
  CS_ArenaLabSeasonData season;
  season.season_idx = 4;
  season.title = "Lab Season";
  season.start_time = now.AddDays(-1);
  season.finish_time = now.AddDays(20);
  season.next_season_start_time = KVL::DateTime::MinValue();
  season.searching_timeout_seconds = 30;
  season.searching_interval_list = r.intervals;
  season.deck_save_timeout = 5;
  CS_ArenaLabModeData_PointCard mode;
  mode.max_point = 10;
  mode.deck_type = r.dual ? eARENALAB_DeckType{1} : eARENALAB_DeckType{0};
  season.mode_pointcard_data = mode;
  ack.season_data = season;
  CS_ArenaLabRoundData round;
  round.round_idx = 2;
  round.begin_time = now.AddDays(-1);
  round.end_time = now.AddDays(3);
  round.next_begin_time = now.AddDays(4);
  round.max_win = 7;
  round.max_defeat = 3;
  round.max_free_enter = r.maxFreeEnter;
  ack.round_data = round;
  CS_ArenaLabPlayData play;
  play.season_idx = 4;
  play.round_idx = 2;
  play.mode_point = 6;
  play.enter_count = r.enterCount;
  play.last_enter_time = r.entered ? now.AddHours(-1) : KVL::DateTime::MinValue();
  std::vector<CS_ArenaLabPlayCardData> cards;
  uint8_t position = 1;
  for (uint8_t group : r.groups) {
    CS_ArenaLabPlayCardData card;
    card.card_idn = 100 + position;
    card.deck_group_idx = group;
    card.deck_idx = position++;
    cards.push_back(card);
  }
  if (!cards.empty()) play.card_list = cards;
  ack.play_data = play;
  CS_ArenaLabPlayRoundData run;
  run.season_idx = 4;
  run.round_idx = 2;
  run.play_idx = 9;
  run.win_count = 2;
  run.last_play_time = r.inBattle ? now.AddMinutes(-5) : KVL::DateTime::MinValue();
  ack.play_round_data = run;
  if (customise) customise(ack);
  PlayerArenaData::Instance().UpdateArenaLabData(ack);
}

// The game server's lab: searches answered by `search`, cancels by `cancel`; the arena server by
// `arena`.
inline std::string Scenario(const std::string& search, const std::string& cancel,
                            const std::string& arena, const std::string& extra = "") {
  return R"({
  "game": {"requests": {
    "C2G_ArenaLabBattleSearch": )" +
         search + R"(,
    "C2G_ArenaLabSearchCancel": )" +
         cancel + R"(,
    "C2G_ArenaLabRoundReward": {"answer": [{"message": "G2C_ArenaLabRoundRewardAck", "fields": {"result": "Success", "win_count": 2}}]},
    "C2G_ArenaLabEnter": {"answer": [{"message": "G2C_ArenaLabEnterAck", "fields": {"result": "Success", "season_idx": 4,
                          "round_idx": 2, "update_enter_count": 1, "update_enter_time": "2026-12-31T00:00:00"}}]})" +
         // The page fetches the lab's missions as it begins.
         (extra.find("C2G_MissionGet") == std::string::npos
              ? R"(, "C2G_MissionGet": {"answer": [{"message": "G2C_MissionGetAck", "fields": {"server_time": "$server_time"}}]})"
              : "") +
         extra + R"(
  }},
  "arena": {"requests": )" +
         arena + R"(}
})";
}

inline const std::string kNoMatch = R"({"answer": []})";
inline const std::string kCancelled =
    R"({"answer": [{"message": "G2C_ArenaLabSearchCancelAck", "fields": {"cancel_complete": true}}]})";
inline const std::string kMatchAtOnce =
    R"({"cases": [{"when": {"search_step": 1}, "answer": [{"message": "G2C_ArenaLabBattleSearchAck",
    "fields": {"result": "Success", "start_data": {"battle_key": 7001, "host_name": "$arena.host", "port": "$arena.port16"}}}]}],
    "answer": []})";
inline const std::string kMatchToClosedPort =
    R"({"cases": [{"when": {"search_step": 1}, "answer": [{"message": "G2C_ArenaLabBattleSearchAck",
    "fields": {"result": "Success", "start_data": {"battle_key": 7001, "host_name": "127.0.0.1", "port": 1}}}]}], "answer": []})";
inline const std::string kEnterLab = R"({
    "C2CS_ContentReconnect": {"answer": [{"message": "CS2C_ContentReconnectAck", "fields": {"socket_userindex": 7}}]},
    "C2CS_ArenaLabEnter": {"answer": [{"message": "CS2C_ArenaLabEnterAck", "fields": {"data": {
      "background_image_name": "bg_lab", "random_seed": 5151, "sync_time_per_seconds": 2.0, "pause_timeout_sec": 15,
      "theme_skill_list": [3001],
      "arenalab_self": {"battle_index": 0, "player_idx": 100027, "user_nickname": "Wren",
                        "card_list": [{"card_idn": 101, "level": 10, "max_hp": 2000, "attack_power": 300, "defense_power": 200,
                                       "active_time": 10, "group_deck_idx": 1}]},
      "arenalab_enemy": {"battle_index": 1, "player_idx": 200001, "user_nickname": "Ash",
                         "card_list": [{"card_idn": 102, "level": 10, "max_hp": 1800, "attack_power": 280, "defense_power": 210,
                                        "active_time": 11, "group_deck_idx": 1}]}}}}]}})";

class ArenaLabTest : public ::testing::Test {
 protected:
  ArenaLabTest() {
    RegisterArenaLabTemplates();
    RegisterInventoryTemplates();
  }
  void Open(const std::string& scenario, const LabRecords& records = {},
            const std::function<void(G2C_ArenaLabDataGetAck&)>& customise = {},
            const std::function<void()>& prepare = {}) {
    ASSERT_TRUE(s_.Start());
    if (prepare) prepare();  // the tables are loaded, the page is not
    PvpScene::Login();
    s_.Live(scenario);
    ApplyRecords(records, customise);
    ASSERT_TRUE(s_.Load(PAGE_ArenaLab::kPageName));
    page_ = PAGE_ArenaLab::Current();
    ASSERT_NE(page_, nullptr);
    s_.Frames(3);
  }
  std::string Path(const std::string& rest) const { return std::string(kPage) + "/" + rest; }
  // The card picker, when it is the current popup.
  static POPUP_QuickSelection* Picker() {
    return dynamic_cast<POPUP_QuickSelection*>(PopupManager::Instance()->CurrentPopup());
  }
  // The picker's row that shows the card.
  static UICardQuickSelectionItem* PickerRow(int32_t idn) {
    for (DP2ListItemBase* item : Picker()->m_CardMiddleScroll->GetList()) {
      auto* card = item->ItemComponent<UICardQuickSelectionItem>();
      if (card != nullptr && card->CardIDN() == idn &&
          item->Index() < static_cast<int>(Picker()->ShownCards().size()))
        return card;
    }
    return nullptr;
  }
  // The start button through the hit-test, the random-equipment question and the battle question
  // answered OK, then frames until the first search request is on the wire.
  void StartSearch(bool confirm_battle = true) {
    h_.Tap(Path(page_->CurrentStep() == Step::InBattle ? "Elements/StepInBattle/Btn_Start"
                                                       : "Elements/StepReady/Btn_Start"));
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    EXPECT_NE(s_.shell.MessageText().find("PAGE_ArenaLab_SetRandomEquipConfirm"),
              std::string::npos);
    s_.shell.Answer(2, 1);
    if (confirm_battle) {
      ASSERT_TRUE(s_.shell.RunUntilPopup());
      EXPECT_NE(s_.shell.MessageText().find("PAGE_ArenaLab_BattleConfirm"), std::string::npos);
      s_.shell.Answer(2, 1);
    }
    ASSERT_TRUE(s_.Until([&] { return Searches().size() >= 1; }, "the first search request"));
  }
  std::vector<Json> Searches() const { return s_.Received("game", "C2G_ArenaLabBattleSearch"); }

  engine::testing::Harness h_;
  PvpScene s_{h_};
  PAGE_ArenaLab* page_ = nullptr;
};

}  // namespace arenalab_testing
