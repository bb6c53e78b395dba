// The ending page in the running shell: without a tutorial due it goes home at once; the
// presentation fills its labels, chains its clips and raises its events on its script.
#include "screens/dialogue/PAGE_WorldEnding.h"

#include <gtest/gtest.h>

#include "app/ShellScene_test.h"
#include "engine/assets/TemplateRegistry.h"
#include "player/PlayerDataBaseManager.h"
#include "screens/dialogue/DialoguePorts.h"
#include "screens/dialogue/DialogueScript_testing.h"

namespace {

using dialogue_testing::Calls;
using dialogue_testing::RecordingContext;

class WorldEndingPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDialogueTemplates();
    shell_testing::RegisterRecordingPage("PAGE_Main");
    ASSERT_TRUE(s_.Boot());
  }
  void TearDown() override {
    DialogueManager::ClearInstance();
    PlayerDataBaseManager::ClearFromLogout();
  }

  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
};

TEST_F(WorldEndingPageTest, WithNoTutorialDueThePageGoesStraightHome) {
  s_.main->LoadPage(PAGE_WorldEnding::kPageName);
  EXPECT_TRUE(s_.RunUntilPage("PAGE_Main", 120));
}

TEST_F(WorldEndingPageTest, ThePresentationFillsTheLabelsAndChainsToTheWayHome) {
  // The page stays: its script is told it runs the ending before the page begins.
  engine::GameObject* source = engine::TemplateRegistry::Get("Prefabs/PAGE/PAGE_WorldEnding");
  ASSERT_NE(source, nullptr);
  RecordingContext ctx;
  ctx.page = PAGE_WorldEnding::kPageName;
  ctx.due = {eFORCED_DIALOGUE_TYPE::World1_Ending};
  source->GetComponent<Dialogue_WorldEnding>()->set_Context(&ctx);
  s_.main->LoadPage(PAGE_WorldEnding::kPageName);
  const bool loaded = s_.RunUntilPage(PAGE_WorldEnding::kPageName, 120);
  // The template outlives the test: it must not keep the recorder.
  source->GetComponent<Dialogue_WorldEnding>()->set_Context(nullptr);
  ASSERT_TRUE(loaded);
  PAGE_WorldEnding* page = engine::FindObjectOfType<PAGE_WorldEnding>();
  ASSERT_NE(page, nullptr);
  Dialogue_WorldEnding* script = page->gameObject().GetComponent<Dialogue_WorldEnding>();
  ASSERT_NE(script, nullptr);
  script->set_Context(&ctx);
  EXPECT_EQ(ctx.calls, (Calls{"report World1_Ending/1 wait"}));
  EXPECT_EQ(page->m_RootWidget->alpha(), 0.0f);
  ctx.calls.clear();

  page->m_LabelList[2]->set_text("kept");
  page->Setup("RadilEnding_01", {"first", "second"});
  page->Play();
  EXPECT_EQ(page->m_RootWidget->alpha(), 1.0f);
  EXPECT_TRUE(page->m_Animation->IsPlaying("Anim_Ending_Start"));
  // The lines come once the first picture's clip (1.5 s) has played.
  h_.Seconds(1.0f);
  EXPECT_EQ(page->m_LabelList[0]->text(), "");
  h_.Seconds(1.0f);
  EXPECT_EQ(page->m_LabelList[0]->text(), "first");
  EXPECT_EQ(page->m_LabelList[1]->text(), "second");
  // More labels than lines: the last keeps its text.
  EXPECT_EQ(page->m_LabelList[2]->text(), "kept");
  EXPECT_TRUE(page->m_Animation->IsPlaying("Anim_Ending_Text_Start"));
  // The lines' clips (2 s in, 1.5 s out), the first picture's end (1 s) and the second picture's
  // clip (2 s) come before talk 1303: 8 s from the start.
  h_.Seconds(5.5f);
  EXPECT_TRUE(ctx.calls.empty());
  EXPECT_TRUE(page->m_Animation->IsPlaying("Anim_Ending_Background_Start"));
  h_.Seconds(1.0f);
  EXPECT_EQ(ctx.calls, (Calls{"talk 1303"}));
  ctx.calls.clear();
  // After the talk everything goes (1.5 s), then the way home.
  script->OnDialogueTalkFinished(1303);
  EXPECT_TRUE(page->m_Animation->IsPlaying("Anim_Ending_Background_End"));
  h_.Seconds(1.0f);
  EXPECT_TRUE(ctx.calls.empty());
  h_.Seconds(1.0f);
  EXPECT_EQ(ctx.calls, (Calls{"load PAGE_Main"}));
}

}  // namespace
