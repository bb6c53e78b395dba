/*
 * Drives a bubble frame by frame on a fixed clock and checks the order of lines, the fades, the
 * callback, and how keys and typed words reach the label. The fixture leaves m_DynamicFrame unset,
 * so the tests see the text and alpha but no frame sizing.
 */
#include "screens/battle_hud/UIBattle_Talk.h"

#include <gtest/gtest.h>

#include "base/GlobalData.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "screens/battle_hud/UIBattle_Card.h"

namespace {

// A bubble on a card widget without a battle card (so without a layout), on a 0.1 s clock.
class TalkTest : public ::testing::Test {
 protected:
  TalkTest() {
    UIPanel& panel = ui_.Panel("Hud", 1);
    card_ = &ui_.Object("Card", &panel.transform()).AddComponent<UIBattle_Card>();
    engine::GameObject& bubble = ui_.Object("Talk", &panel.transform());
    talk_ = &bubble.AddComponent<UIBattle_Talk>();
    talk_->m_Root = &bubble.AddComponent<UIWidget>();
    talk_->m_TalkText = &ui_.Object("Text", &bubble.transform()).AddComponent<UILabel>();
    // Init comes after the references are set, because it writes the starting alpha through
    // m_Root.
    talk_->Init(card_);
  }
  // Frames until the step is `step`, at most 100; the seconds it took.
  float Until(UIBattle_Talk::eTalkStep step) {
    // The limit turns a step that is never reached into -1, which fails the caller's check instead
    // of looping for ever.
    for (int i = 1; i <= 100; ++i) {
      h_.Frames(1);
      if (talk_->CurrentStep() == step) return i * h_.dt();
    }
    return -1;
  }

  // Declared before the scene, so it is built first and destroyed last.
  engine::testing::Harness h_{{.dt = 0.1f}};
  engine::testing::UIScene ui_;
  UIBattle_Card* card_ = nullptr;
  UIBattle_Talk* talk_ = nullptr;
};

TEST_F(TalkTest, LinesShowOneAfterAnotherAndTheLastCallbackRunsOnceAtTheEnd) {
  int first = 0;
  int last = 0;
  talk_->AddTalk("Battle_A", [&] { ++first; });
  talk_->AddTalk("Battle_B");
  talk_->AddTalk("Battle_C", [&] { ++last; });
  EXPECT_EQ(talk_->CurrentStep(), UIBattle_Talk::eTalkStep::Show);
  // The first line left the queue when it was shown, so two of the three are counted.
  EXPECT_EQ(talk_->QueuedCount(), 2u);
  h_.Frames(1);
  EXPECT_NEAR(talk_->Alpha(), 0.5f, 1e-4) << "half way through the 0.2 s fade-in";
  h_.Frames(5);
  EXPECT_FLOAT_EQ(talk_->Alpha(), 1.0f);
  // Each line takes 0.2 + 1 + 0.2 s; the callback waits for the third.
  float elapsed = 0;
  // At most 45 frames: 14 for each of the three lines at 0.1 s, and three to spare.
  for (int i = 0; i < 14 * 3 + 3 && last == 0; ++i) {
    h_.Frames(1);
    elapsed += h_.dt();
  }
  EXPECT_EQ(last, 1);
  EXPECT_EQ(first, 0) << "a later AddTalk's callback replaces the earlier one";
  // The 0.6 s are the six frames run before the loop. The tolerance covers the extra frames in
  // which a step notices that its time is over.
  EXPECT_NEAR(elapsed + 0.6f, 3 * 1.4f, 0.35f);
  h_.Frames(20);
  EXPECT_EQ(last, 1) << "once";
  EXPECT_EQ(talk_->CurrentStep(), UIBattle_Talk::eTalkStep::None);
  EXPECT_FLOAT_EQ(talk_->Alpha(), 0.0f);
}

TEST_F(TalkTest, ALineAddedWhileTheBubbleFadesOutWaitsForTheFade) {
  talk_->AddTalk("Battle_A");
  ASSERT_GT(Until(UIBattle_Talk::eTalkStep::Hide), 0);
  talk_->AddChatTalk("next");
  EXPECT_EQ(talk_->CurrentStep(), UIBattle_Talk::eTalkStep::Hide);
  EXPECT_EQ(talk_->QueuedCount(), 1u);
  // Two frames fade and the third ends the step, so about 0.3 s is expected.
  const float fade = Until(UIBattle_Talk::eTalkStep::Show);
  EXPECT_GT(fade, 0.15f) << "the fade-out ran first";
  EXPECT_LT(fade, 0.45f);
  EXPECT_EQ(talk_->m_TalkText->text(), "next");
}

TEST_F(TalkTest, APlayersWordsAreShownAsTypedAndKeysAreLookedUp) {
  const std::string words = "[ff0000]Battle_Win[-] gg";
  talk_->AddChatTalk(words);
  EXPECT_EQ(talk_->m_TalkText->text(), words);
  EXPECT_FALSE(talk_->m_TalkText->supportEncoding());
  // The forced hide puts the step back to None at once, so the key below shows without running a
  // frame.
  talk_->HideTalk(true);
  talk_->AddTalk("Battle_Win");
  EXPECT_EQ(talk_->m_TalkText->text(), GlobalData::GetLocalizeText("Battle_Win"));
  EXPECT_TRUE(talk_->m_TalkText->supportEncoding());
}

TEST_F(TalkTest, ABubbleWithoutACardShowsNothing) {
  talk_->UnInit();
  talk_->AddTalk("Battle_A");
  h_.Frames(5);
  // CheckQueue returned before taking the line, so the step never left None.
  EXPECT_EQ(talk_->CurrentStep(), UIBattle_Talk::eTalkStep::None);
  EXPECT_FLOAT_EQ(talk_->Alpha(), 0.0f);
}

}  // namespace
