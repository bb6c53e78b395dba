// The pick-up count popup through the real hit-test: steps clamp to what is held, the toggle
// follows the ends, the step chosen last is chosen again, and only OK hands back a count.
#include "screens/inventory/POPUP_PickUpItem.h"

#include <gtest/gtest.h>

#include "app/GameMain.h"
#include "engine/ui/UICamera.h"
#include "player/PlayerData.h"
#include "player/PlayerDialoguePort.h"
#include "screens/inventory/InventoryScene_test.h"
#include "ui/PopupManager.h"

namespace {

using inventory_testing::InventoryScene;
using B = POPUP_PickUpItem::eButtonType;

// Ends in a slash because Tap appends the bare button name to it.
constexpr const char* kFrame = "UIRoot/PopupRoot/POPUP_PickUpItem/Frame/";

// Each test opens the popup with Open, taps through the real hierarchy and then reads what the
// close callback stored. closedWith_ starts at -99, which neither OK (1) nor a plain close (-1)
// gives, so a callback that never ran can't pass for either.
class PickUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    CS_UseItemData potion;
    // The only item held: 301, with 250 of it. Item 302 is left out on purpose for the case with
    // none held.
    potion.useitem_idn = 301;
    potion.useitem_count = 250;
    InventoryScene::Login({potion}, {});
    // The remembered step is shared by the whole run, so without this reset a step chosen in one
    // test would be preselected in the next.
    POPUP_PickUpItem::PopupPickUpItemMemory() = {};
  }
  POPUP_PickUpItem* Open(int32_t idn, bool isMax) {
    POPUP_PickUpItem::OpenPopup(eSELLABLE_ITEM_TYPE::UseItem, idn, 0, isMax,
                                [this](int btnId, const ValueArray& params) {
                                  closedWith_ = btnId;
                                  closedParams_ = params;
                                });
    EXPECT_TRUE(s_.shell.RunUntilPopup());
    return h_.Find<POPUP_PickUpItem>("UIRoot/PopupRoot/POPUP_PickUpItem");
  }
  void Tap(const char* button) { h_.Tap(std::string(kFrame) + button); }

  // Must stay declared before s_, which is built from it; members are initialised in declaration
  // order.
  engine::testing::Harness h_;
  InventoryScene s_{h_};
  int closedWith_ = -99;
  ValueArray closedParams_;
};

TEST_F(PickUpTest, StepsClampToWhatIsHeldAndTheToggleFollowsTheEnds) {
  // Opened with isMax, the count starts at the 250 held, and the toggle already offers the way
  // down.
  POPUP_PickUpItem* popup = Open(301, true);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->PickCount(), 250);
  EXPECT_EQ(popup->ButtonType(), B::Min);
  // Step key 2 is 100, so the decrease gives 250 - 100 = 150.
  Tap("Btn_Step2");
  Tap("Btn_Decrease");
  EXPECT_EQ(popup->PickCount(), 150);
  // Preset past the clamping, so that one step up overshoots: 180 + 100 = 280, cut to the 250
  // held.
  popup->ValueUpdate(180);
  Tap("Btn_Increase");
  EXPECT_EQ(popup->PickCount(), 250) << "not 280";
  EXPECT_EQ(popup->ButtonType(), B::Min);
  Tap("Btn_Step1");
  // With key 1 the step is 10, so 5 - 10 = -5 is raised to the lower end, 1, and the toggle turns
  // back to Max.
  popup->ValueUpdate(5);
  Tap("Btn_Decrease");
  EXPECT_EQ(popup->PickCount(), 1);
  EXPECT_EQ(popup->ButtonType(), B::Max);
  Tap("Btn_MaxMin");
  EXPECT_EQ(popup->PickCount(), 250);
  s_.TapClosing(std::string(kFrame) + "Btn_OK");
  h_.Frames(20);
  EXPECT_EQ(closedWith_, 1);
  ASSERT_EQ(closedParams_.size(), 1u);
  EXPECT_EQ(*closedParams_[0].As<int32_t>(), 250);
  // What is remembered is the index into the step table, not the step itself: 1 stands for 10.
  EXPECT_EQ(POPUP_PickUpItem::PopupPickUpItemMemory().LastPickCountKey, 1);
}

TEST_F(PickUpTest, TheLastStepComesBackNothingHeldStaysAtNoneAndAPlainCloseHandsBackNoCount) {
  POPUP_PickUpItem::PopupPickUpItemMemory().LastPickCountKey = 2;
  POPUP_PickUpItem* popup = Open(302, false);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->StepKey(), 2);
  Tap("Btn_Increase");
  // With nothing held the upper end wins over the usual minimum of 1: a step of 100 from 0 stays
  // at 0.
  EXPECT_EQ(popup->PickCount(), 0) << "none held";
  EXPECT_EQ(popup->ButtonType(), B::Min);
  s_.TapClosing(std::string(kFrame) + "Btn_Close");
  h_.Frames(20);
  EXPECT_EQ(closedWith_, -1);
  EXPECT_TRUE(closedParams_.empty());
}

// Answers the one question with a fixed value, so each case decides whether a dialogue is running.
class RunningDialogue : public PlayerDialoguePort {
 public:
  explicit RunningDialogue(bool running) : running_(running) {}
  bool IsDialogueRunning() override { return running_; }

 private:
  bool running_;
};

TEST_F(PickUpTest, OkKeepsInputLockedOnlyWhileTheCardPieceGuideRunsPastItsFirstStep) {
  struct Case {
    const char* what;
    int lastStep;
    bool running;
    bool locked;
  };
  // The guide's complete step is 3, so input stays locked only with a dialogue running and a last
  // step above 0 and below 3. Each of the last three cases breaks one of those conditions.
  for (const Case& c :
       {Case{"the guide at step 1", 1, true, true}, Case{"the guide not begun", 0, true, false},
        Case{"no guide showing", 1, false, false}, Case{"the guide complete", 3, true, false}}) {
    SCOPED_TRACE(c.what);
    G2C_AccountLoginAck login;
    CS_ForcedDialogueCompleteStepConfig complete;
    complete.dialogue_type = eFORCED_DIALOGUE_TYPE::CardPieceGuide;
    complete.complete_step = 3;
    login.game_config.forced_dialogue_complete_list = std::vector{complete};
    PlayerData::Instance().SetupFromLogin(login);
    G2C_AccountLoginPostNotify post;
    CS_ForcedDialogueData step;
    step.dialogue_type = eFORCED_DIALOGUE_TYPE::CardPieceGuide;
    step.last_step = c.lastStep;
    post.forced_dialogue_list.push_back(step);
    PlayerData::Instance().SetupFromLoginPost(post);
    PlayerDialoguePort::Install(std::make_unique<RunningDialogue>(c.running));
    ASSERT_NE(Open(301, false), nullptr);
    h_.Frames(20);
    s_.TapClosing(std::string(kFrame) + "Btn_OK");
    h_.Frames(20);
    EXPECT_EQ(closedWith_, 1);
    EXPECT_EQ(UICamera::LockInputNotify, c.locked);
    // The lock is static state: left on by the first case, it would carry over into the following
    // ones.
    GameMain::Instance()->UnlockInput();
    PlayerDialoguePort::Reset();
  }
}

}  // namespace
