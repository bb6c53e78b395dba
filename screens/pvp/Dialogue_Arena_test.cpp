// The arena tutorial script's decisions over a recording context: the one-time introductions,
// the forced tutorial on a closed arena, and the default deck of a player who has none.
#include "screens/pvp/Dialogue_Arena.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PlayerArenaData.h"
#include "player/SaveData.h"
#include "screens/dialogue/DialogueScript_testing.h"
#include "screens/pvp/PAGE_Arena.h"
#include "screens/pvp/PvpScene_test.h"

namespace {

using dialogue_testing::Calls;
using dialogue_testing::RecordingContext;
using pvp_testing::PvpScene;
using T = eFORCED_DIALOGUE_TYPE;

class ArenaScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    PvpScene::Login({.cards = {101, 102, 103, 104}});
    ctx_.page = "PAGE_Arena";
  }
  void TearDown() override { DialogueManager::ClearInstance(); }
  Dialogue_Arena& Script() {
    auto& script = engine::GameObject::Create("Dialogue_Arena").AddComponent<Dialogue_Arena>();
    script.set_Context(&ctx_);
    return script;
  }
  static void OpenArena() {
    G2C_ArenaInfoGetAck info;
    info.arena_info.emplace();
    info.arena_info->league = eARENA_LEAGUE_TYPE::Rookie;
    info.arena_info->tier = eARENA_LEAGUE_TIER::Rookie;
    info.arena_info->division = 3;
    PlayerArenaData::Instance().UpdateArenaInfo(info);
  }

  engine::testing::Harness h_;
  PvpScene s_{h_};
  RecordingContext ctx_;
};

// Each introduction plays once per save, on the arena page only, marking its flag first.
TEST_F(ArenaScriptTest, TheIntroductionsPlayOnceOnTheArenaPage) {
  struct Case {
    const char* what;
    const char* page;
    const char* event;
    bool seen;
    Calls calls;
  };
  const Case cases[] = {
      {"the promotion battle", "PAGE_Arena", "ArenaPromotion", false, {"flag 128", "talk 1011"}},
      {"the promotion battle again", "PAGE_Arena", "ArenaPromotion", true, {}},
      {"the Master league", "PAGE_Arena", "ArenaLeagueMaster", false, {"flag 256", "talk 1021"}},
      {"another page", "PAGE_Main", "ArenaPromotion", false, {}},
      {"another event", "PAGE_Arena", "OnBeginSearch", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ctx_.page = c.page;
    ctx_.doneFlags.clear();
    if (c.seen) ctx_.doneFlags.insert(eClientDialogueFlagV2::ArenaPromotion);
    ctx_.calls.clear();
    Dialogue_Arena& script = Script();
    script.CustomEvent(c.event, nullptr);
    EXPECT_EQ(ctx_.calls, c.calls);
  }
}

// A closed arena ends the forced tutorial at once and shows nothing of it; the script is then
// free for the introductions.
TEST_F(ArenaScriptTest, AClosedArenaCompletesTheForcedTutorial) {
  ctx_.due.insert(T::PvP_Arena);
  Dialogue_Arena& script = Script();
  ASSERT_TRUE(script.CheckForcedDialogue(T::PvP_Arena));
  ASSERT_TRUE(PlayerArenaData::Instance().IsArenaClosed());
  ctx_.calls.clear();
  script.CustomEvent("RefreshAreanInfo", nullptr);
  EXPECT_EQ(ctx_.calls, (Calls{"complete PvP_Arena"}));
  ctx_.calls.clear();
  script.CustomEvent("ArenaPromotion", nullptr);
  EXPECT_EQ(ctx_.calls, (Calls{"flag 128", "talk 1011"})) << "no tutorial runs any more";
}

// A player whose selected arena deck is empty gets deck 1 of the strongest cards, no more than a
// deck holds; a deck that has cards is left as it is.
TEST_F(ArenaScriptTest, AnEmptyArenaDeckIsFilledWithTheStrongestCards) {
  OpenArena();
  ctx_.due.insert(T::PvP_Arena);
  ctx_.steps[T::PvP_Arena] = 1;  // past the first talk
  SaveUserData& save = SaveData::Instance();
  save.ArenaDeckUpdate(1, {});
  Dialogue_Arena& script = Script();
  ASSERT_TRUE(script.CheckForcedDialogue(T::PvP_Arena));
  script.CustomEvent("RefreshAreanInfo", nullptr);
  ASSERT_NE(save.GetArenaDeck(1), nullptr);
  EXPECT_EQ(save.GetArenaDeck(1)->card_idns, (std::vector<int32_t>{104, 103, 102}));
  EXPECT_EQ(save.GetArenaDeck(1)->deckname,
            GlobalData::GetLocalizeText("PAGE_Arena_DefaultDeck", 1));

  save.ArenaDeckUpdate(1, {101});
  script.CustomEvent("RefreshAreanInfo", nullptr);
  EXPECT_EQ(save.GetArenaDeck(1)->card_idns, (std::vector<int32_t>{101}));
}

}  // namespace
