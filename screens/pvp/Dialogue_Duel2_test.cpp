// The duel 2 tutorial script's introductions over a recording context: one talk per area of the
// page the first time the player reaches it, on the duel 2 page only.
#include "screens/pvp/Dialogue_Duel2.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "screens/dialogue/DialogueScript_testing.h"
#include "screens/pvp/PAGE_Duel2.h"

namespace {

using dialogue_testing::Calls;
using dialogue_testing::RecordingContext;

TEST(Duel2ScriptTest, EachAreaIsIntroducedOnceOnTheDuel2Page) {
  struct Case {
    const char* what;
    const char* page;
    const char* event;
    bool seen;  // its flag already in the save
    Calls calls;
  };
  const Case cases[] = {
      {"the entry step", "PAGE_Duel2", "EnterStepEnter", false, {"flag 16", "talk 20011"}},
      {"the round step", "PAGE_Duel2", "EnterStepRound", false, {"flag 32", "talk 20012"}},
      {"the battle panel", "PAGE_Duel2", "EnterPopupBattle", false, {"flag 64", "talk 20013"}},
      {"the entry step seen", "PAGE_Duel2", "EnterStepEnter", true, {}},
      {"another page", "PAGE_Duel", "EnterStepEnter", false, {}},
      {"another event", "PAGE_Duel2", "POPUP_CardDetail_Begin", false, {}},
  };
  engine::testing::Harness h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingContext ctx;
    ctx.page = c.page;
    if (c.seen) ctx.doneFlags.insert(eClientDialogueFlagV2::Duel2Introduce1);
    auto& script = engine::GameObject::Create("Dialogue_Duel2").AddComponent<Dialogue_Duel2>();
    script.set_Context(&ctx);
    script.CustomEvent(c.event, nullptr);
    EXPECT_EQ(ctx.calls, c.calls);
    // While an introduction runs, another area waits for it.
    ctx.calls.clear();
    script.CustomEvent("EnterStepRound", nullptr);
    if (!c.calls.empty()) {
      EXPECT_TRUE(ctx.calls.empty());
    }
    engine::Destroy(&script.gameObject());
    DialogueManager::ClearInstance();
  }
}

}  // namespace
