/*
 * Gives the page tests their starting state: server answers as JSON text, localized strings, play
 * records, a saved deck and a sound recorder. The data helpers write into process-wide singletons,
 * so a test calls them before it opens the page that reads them. PageTest holds the harness and
 * the scene, and the scene must go before the harness it runs on.
 */
#pragma once
// The soul tower page's test scene: modes_testing::ModesScene with the page's texts, the sandbox's
// answers, the tower-1 play records a test sets and the sounds the page plays.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/Harness.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/modes/ModesScene_test.h"
#include "screens/modes/PAGE_SoulTower.h"
#include "ui/SoundPort.h"

namespace soultower_testing {

using modes_testing::Account;
using modes_testing::ModesScene;

constexpr const char* kPage = "UIRoot/GameMain/PageRoot/PAGE_SoulTower";

inline std::string At(const std::string& rest) {
  return std::string(kPage) + "/" + rest;
}

// The sandbox's answers: the floor users (empty), a refused start, and what a test adds.
inline std::string Scenario(const std::string& more = "") {
  // The text stops inside the "requests" object, and the three closing braces end requests, game
  // and the root. An addition therefore has to start with a comma, as in: , "C2G_Name": {"answer":
  // []}.
  return R"({"game": {"requests": {
    "C2G_SoulTowerFloorUsers": {"answer": [{"message": "G2C_SoulTowerFloorUsersAck", "fields": {"is_refresh": true}}]},
    "C2G_SoulTowerStart": {"answer": [{"message": "G2C_SoulTowerStartAck", "fields": {"is_success": false}}]})" +
         more + "}}}";
}

inline void LoadTexts() {
  LoadStringTable({{"PAGE_SoulTower_EnterBtn", "Enter"},
                   {"PAGE_SoulTower_EnterBtnPaid", "Paid entry"},
                   {"PAGE_SoulTower_FloorText", "F{0}"},
                   {"PAGE_SoulTower_NotEnoughEnterAlarm", "No entries left"},
                   {"PAGE_SoulTower_StartRefused",
                    "The server did not let you enter the tower. Please try again."},
                   {"PAGE_SoulTower_DeckIsEmpty", "The deck is empty"},
                   {"PAGE_SoulTower_RankRankingValue", "{0} ({1})"},
                   {"PAGE_SoulTower_NotRecoredClearTime", "No season record"},
                   {"PAGE_SoulTower_QuickClearConfirm", "Quick clear?"},
                   {"PAGE_SoulTower_Tower2_SweepWarning", "Needs {0} stars"},
                   {"PAGE_SoulTower_Tower2_DefeatBuff", "Defeat buffs"},
                   {"PAGE_SoulTower_Tower2_DefeatBuff_Count", " x{0}"},
                   {"TEXTCOLORCODE_PreSet_Red", "FF0000"}});
}

// A gold price with two steps, 10 for one play and 30 for three; reward_count equals the one-play
// step.
inline CS_PriorityRequireItemData GoldItem() {
  CS_PriorityRequireItemData item;
  item.reward_type = eREWARD_TYPE::Gold;
  item.reward_count = 10;
  auto& counts = item.count_list.emplace();
  for (const auto& [play, count] : {std::pair{1, 10}, std::pair{3, 30}}) {
    CS_PriorityRequireItemCountData entry;
    entry.play_count = play;
    entry.require_count = count;
    counts.push_back(entry);
  }
  return item;
}

// The entries pair is {entries used, entries allowed}, so {1, 3} is one of three; nullopt leaves
// reset_data unset. The default last floor, 4, lies above the quick clear minimum of 3, and
// passing 2 puts the record below it.
inline CS_SoulTowerPlayData Play(std::optional<std::pair<int, int>> entries,
                                 int32_t last_floor = 4) {
  CS_SoulTowerPlayData play;
  play.max_floor = 10;
  play.last_clear_floor = last_floor;
  play.last_clear_time = 95.5f;
  play.use_point = 2;
  play.max_deck_count = 3;
  play.max_card_count = 3;
  play.enable_quick_clear_minimum_floor = 3;
  play.quick_clear_anim_speed = 0.2f;
  if (entries) {
    CS_SoulTowerEnterResetData& reset = play.reset_data.emplace();
    reset.last_enter_count = entries->first;
    reset.enter_max_count = entries->second;
    // The reset window is built around the current time, one hour back and 23 ahead, so it is open
    // whenever the test runs.
    reset.prev_reset_time = TolvTime::REAL_TIME().AddHours(-1);
    reset.next_reset_time = TolvTime::REAL_TIME().AddHours(23);
  }
  return play;
}

inline void SetTower(const CS_SoulTowerPlayData& play,
                     eSoultowerFlag flags = eSoultowerFlag::None) {
  G2C_SoulTowerInfoGetAck ack;
  ack.play_data = play;
  ack.flags = flags;
  PlayerSoulTowerData::Instance().Apply(ack);
}

// Selects deck 1 as well as filling it, so the cards land in the deck the save names as last
// selected.
inline void SaveDeck(std::vector<int32_t> cards) {
  SaveUserData& save = SaveData::Instance();
  save.set_SoulTowerLastSelectedDeckIdx(1);
  save.GetSoulTowerDeck(1)->card_idns = std::move(cards);
}

class RecordingSounds : public SoundPort {
 public:
  // Copies the view into a string, since the caller's text need not outlive the call. Order and
  // repeats are kept.
  void PlayOneShot(std::string_view sound) override { played.emplace_back(sound); }
  std::vector<std::string> played;
};

// A test of the page with a fresh harness and scene per opening: a table's cases must not see each
// other's page.
class PageTest : public ::testing::Test {
 protected:
  void Fresh() {
    // The old harness is destroyed before the new one is built; assigning make_unique directly
    // would have both alive for a moment.
    s_.reset();
    harness_.reset();
    harness_ = std::make_unique<engine::testing::Harness>();
  }
  void TearDown() override { s_.reset(); }

  // Built with the fixture, so a test with a single opening needs no Fresh call. It is declared
  // before the scene and so outlives it.
  std::unique_ptr<engine::testing::Harness> harness_ = std::make_unique<engine::testing::Harness>();
  engine::testing::Harness& h() { return *harness_; }
  std::unique_ptr<ModesScene> s_;
  PAGE_SoulTower* page_ = nullptr;
};

}  // namespace soultower_testing
