// The gacha tutorial's decisions over a recording context: when it takes over, what each shop
// event and each ended talk leads to, the cards it presents, and what a skip does at each step.
#include "screens/gacha/Dialogue_Gacha.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueScript_testing.h"

namespace {

using dialogue_testing::Calls;
using dialogue_testing::RecordingContext;
using T = eFORCED_DIALOGUE_TYPE;

// Notes each question with its focus flag, such as "7 focus" or "7", and answers with the same row
// whatever type is asked.
class FakeShop : public GachaGuideTarget {
 public:
  engine::GameObject* row = nullptr;
  std::vector<std::string> asked;
  engine::GameObject* GetDialogueBtn(int32_t gacha_type, bool is_focus) override {
    asked.push_back(std::to_string(gacha_type) + (is_focus ? " focus" : ""));
    return row;
  }
};

class GachaScriptTest : public ::testing::Test {
 protected:
  // The starting point is a guide that is due at step 1 on the gacha page, with row 401/2 naming
  // gacha type 7. Tests change only what they are about.
  void SetUp() override {
    script_ = &engine::GameObject::Create("Script").AddComponent<Dialogue_Gacha>();
    script_->set_Context(&ctx_);
    script_->set_Target(&shop_);
    shop_.row = &engine::GameObject::Create("Goods_0");
    ctx_.page = "PAGE_GachaShop";
    ctx_.due.insert(T::GachaGuide);
    ctx_.steps[T::GachaGuide] = 1;
    ctx_.Row(401, 2, 7);
    PlayerNetwork::Capture = [this](const PlayerNetwork::Request& request) {
      // The type is compared first because the static_cast from the packet checks nothing.
      // Requests of other types are accepted but not kept.
      if (request.type == typeid(C2G_GachaShop))
        draws_.push_back(*static_cast<const C2G_GachaShop*>(request.packet));
      return true;
    };
  }
  // The capture holds a pointer to this fixture, so it must be removed before the fixture is
  // destroyed. The player data and the dialogue instance are global and would reach the next test.
  void TearDown() override {
    PlayerNetwork::Capture = nullptr;
    PlayerDataBaseManager::Reset();
    DialogueManager::ClearInstance();
  }
  // Arms the guide through the real check rather than by setting the field, then drops the
  // recorded tracking call so that later expectations hold only their own calls.
  void Running() {
    ASSERT_TRUE(script_->CheckForcedDialogue(T::GachaGuide));
    ctx_.calls.clear();
  }

  engine::testing::Harness h_;
  RecordingContext ctx_;
  FakeShop shop_;
  Dialogue_Gacha* script_ = nullptr;
  std::vector<C2G_GachaShop> draws_;
};

TEST_F(GachaScriptTest, ItTakesOverOnTheShopPagesOnlyAtTheGuidesFirstStep) {
  struct Row {
    std::string page;
    int step;
    bool due;
    bool takes;
  };
  // PAGE_Shop counts as a gacha shop only with the include flag. Nothing here sets it, so that row
  // expects the base's answer without tracking or an armed guide, just like PAGE_Main.
  const Row rows[] = {
      {"", 1, true, false},
      {"PAGE_Main", 1, true, true},  // elsewhere: the base's answer
      {"PAGE_Shop", 1, true, true},
      {"PAGE_GachaShop", 1, true, true},
      {"PAGE_GachaShop", 2, true, false},
      {"PAGE_GachaShop", 1, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.page + " step " + std::to_string(row.step));
    ctx_.page = row.page;
    ctx_.steps[T::GachaGuide] = row.step;
    if (row.due)
      ctx_.due.insert(T::GachaGuide);
    else
      ctx_.due.erase(T::GachaGuide);
    ctx_.calls.clear();
    // An armed guide from the row before would otherwise still be there and hide a check that
    // failed to arm it or wrongly left it alone.
    script_->set_RunGuide("");
    EXPECT_EQ(script_->CheckForcedDialogue(T::GachaGuide), row.takes);
    const bool shop = row.page == "PAGE_GachaShop";
    EXPECT_EQ(ctx_.calls, shop && row.takes ? Calls{"track tutorial_shop_start"} : Calls{});
    EXPECT_EQ(script_->RunGuide(), shop && row.takes ? "GachaGuide" : "");
  }
}

TEST_F(GachaScriptTest, TheShopsEventsLeadTheGuideThroughTheDraw) {
  script_->CustomEvent("GachaInfoGet", nullptr);
  EXPECT_EQ(ctx_.calls, Calls{}) << "not running: nothing";
  Running();
  script_->CustomEvent("GachaInfoGet", nullptr);
  EXPECT_EQ(ctx_.calls, Calls{"talk 401"});
  EXPECT_EQ(shop_.asked, std::vector<std::string>{"7 focus"});
  ctx_.calls.clear();
  script_->OnDialogueTalkFinished(401);
  EXPECT_EQ(ctx_.calls, Calls{"guide 401/2 Goods_0"});
  ctx_.calls.clear();
  // With a null script there is no popup to take the OK button from; the guide step is still
  // shown, with no target.
  script_->CustomEvent("POPUP_GachaShopPurchase_Begin", nullptr);
  EXPECT_EQ(ctx_.calls, Calls{"guide 401/3 <none>"});
  ctx_.calls.clear();
  script_->CustomEvent("GachaAck", nullptr);
  EXPECT_EQ(ctx_.calls, Calls{"report GachaGuide/2 wait"});
  ctx_.calls.clear();
  script_->CustomEvent("GachaResultClose", nullptr);
  EXPECT_EQ(ctx_.calls, Calls{"talk 402"});
  // The closed result disarmed the guide, which is why Running is called again below.
  EXPECT_EQ(script_->RunGuide(), "");

  // Without a row to point at, the guide is done at once.
  Running();
  // Row 401/2 still exists here; it is the page that has no object for it, so this takes the
  // completing branch and not the early return.
  shop_.row = nullptr;
  script_->OnDialogueTalkFinished(401);
  EXPECT_EQ(ctx_.calls, Calls{"complete GachaGuide"});
}

TEST_F(GachaScriptTest, TheTutorialsCardsArePresentedOneByOneThenTheClosingTalk) {
  // Zeros in both rows give an empty list, which skips the card popups.
  ctx_.Row(402, 1, 0, 0);
  ctx_.Row(402, 2, 0);
  script_->OnDialogueTalkFinished(402);
  EXPECT_EQ(ctx_.calls, Calls{"talk 403"}) << "no card to present";
  ctx_.calls.clear();
  ctx_.Row(402, 1, 301, 0);
  ctx_.Row(402, 2, 302);
  EXPECT_EQ(script_->PresentedCards(), (std::vector<int>{301, 302}));
  // The list names the closed card first. Dropping 301 leaves 302, whose popup is opened by
  // POPUP_CardMake and not through the context, so nothing is recorded.
  script_->OnCloseCardMakePopup(-1, ValueArray{std::vector<int>{301, 302}});
  EXPECT_EQ(ctx_.calls, Calls{}) << "the next card first";
  script_->OnCloseCardMakePopup(-1, ValueArray{std::vector<int>{302}});
  EXPECT_EQ(ctx_.calls, Calls{"talk 403"});
}

// The first skip runs against real goods of type 7 and must send one draw; the table after it
// covers the branches that send none. The player data is put at step 1 as well, because the draw
// goes through PlayerData and not through the recording context.
TEST_F(GachaScriptTest, ASkipDrawsTheGuidesGachaAtItsFirstStepAndGoesHomeAtItsSecond) {
  G2C_AccountLoginAck login;
  auto& guide = login.game_config.forced_dialogue_complete_list.emplace().emplace_back();
  guide.dialogue_type = T::GachaGuide;
  guide.complete_step = 3;
  PlayerData::Instance().SetupFromLogin(login);
  PlayerData::Instance().UpdateForcedDialogueStep(T::GachaGuide, 1);
  CS_GachaShopConfig config;
  config.is_reset = true;
  CS_GachaShopGoods goods;
  goods.gacha_type = 7;
  goods.limited_count = -1;
  config.goods_list = std::vector<CS_GachaShopGoods>{goods};
  PlayerGachaShopData::Instance().UpdateGachaInfo(false, config);

  script_->SkipForceDialogue(T::GachaGuide);
  EXPECT_EQ(ctx_.calls, (Calls{"close popups", "track tutorial_shop_skip"}));
  ASSERT_EQ(draws_.size(), 1u);
  EXPECT_EQ(draws_[0].gacha_type, PlayerData::kDialogueGachaType);

  struct Row {
    int step;
    bool goods;
    Calls calls;
  };
  // Without goods, row 401/2 asks for type 99, which the shop data does not hold, so the guide is
  // completed instead. Step 2 goes home, and step 3 matches neither branch and only closes the
  // popups.
  const Row rows[] = {
      {1, false, {"close popups", "track tutorial_shop_skip", "complete GachaGuide"}},
      {2, true, {"close popups", "home"}},
      {3, true, {"close popups"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    ctx_.calls.clear();
    ctx_.steps[T::GachaGuide] = row.step;
    ctx_.Row(401, 2, row.goods ? 7 : 99);
    script_->SkipForceDialogue(T::GachaGuide);
    EXPECT_EQ(ctx_.calls, row.calls);
  }
  // Still the one draw from the first skip: no row of the table sent another.
  EXPECT_EQ(draws_.size(), 1u);
}

}  // namespace
