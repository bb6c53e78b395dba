// The arena lab's introductions against a recording context: each step's talk once per account,
// its guides one after another, and no event taken while a tutorial runs.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "net/messages/Enums.h"
#include "screens/arenalab/Dialogue_ArenaLab.h"

namespace {

// Stands in for the game around the script: it answers from plain members and writes each talk and
// guide into calls as text, so a test can compare the whole sequence at once.
class RecordingContext : public DialogueScriptContext {
 public:
  std::string page = "PAGE_ArenaLab";
  std::set<eClientDialogueFlagV2> done;
  std::vector<std::string> calls;
  std::string CurrentPageName() override { return page; }
  bool IsClientDialogueDone(eClientDialogueFlagV2 flag) override { return done.contains(flag); }
  void CompleteClientDialogue(eClientDialogueFlagV2 flag) override { done.insert(flag); }
  void Talk(DialogueManager&, int scene, engine::GameObject*) override {
    calls.push_back("talk " + std::to_string(scene));
  }
  void GuideWithoutButton(DialogueManager&, int scene, int step, const engine::Vector3&) override {
    calls.push_back("guide " + std::to_string(scene) + "/" + std::to_string(step));
  }
};

// Gives each test a fresh script with the recording context and a target object for each of the
// five guide references.
class DialogueArenaLabTest : public ::testing::Test {
 protected:
  DialogueArenaLabTest() {
    engine::GameObject& object = engine::GameObject::Create("Dialogue");
    script_ = &object.AddComponent<Dialogue_ArenaLab>();
    script_->set_Context(&context_);
    for (auto* target :
         {&script_->m_BattleRuleOnEnterStep, &script_->m_EnterBattleBtnOnEnterStep,
          &script_->m_VoteBanCardBtnOnReadyStep, &script_->m_DefeatCountInfoOnInBattleStep,
          &script_->m_StopBattleBtnOnInBattleStep}) {
      *target = &engine::GameObject::Create("Target");
    }
  }
  engine::testing::Harness h_;
  RecordingContext context_;
  Dialogue_ArenaLab* script_ = nullptr;
};

TEST_F(DialogueArenaLabTest, EachStepTalksOnceThenGuidesItsControlsInOrder) {
  script_->CustomEvent("EnterEnterStep");
  script_->OnDialogueTalkFinished(20001);
  script_->OnGuideFinished(20001, 1);
  script_->OnGuideFinished(20001, 2);
  // Finishing guide 2 ended scene 20001 and cleared the run-guide name. The next event is
  // therefore stopped by the save flag alone.
  EXPECT_FALSE(script_->IsRunGuide());
  script_->CustomEvent("EnterEnterStep");
  EXPECT_EQ(context_.calls,
            (std::vector<std::string>{"talk 20001", "guide 20001/1", "guide 20001/2"}))
      << "the second visit shows nothing";
  EXPECT_TRUE(context_.done.contains(eClientDialogueFlagV2::ArenaLabIntroduce1));
}

// No page exists here, so GetCardOnReadyStep returns null. Guides 1 and 2 are passed over and the
// first recorded guide is 20002/3.
TEST_F(DialogueArenaLabTest, AReadyStepWithoutSlotsPointsAtTheBanVoteAfterItsTalk) {
  script_->CustomEvent("EnterReadyStep");
  script_->OnDialogueTalkFinished(20002);
  EXPECT_EQ(context_.calls, (std::vector<std::string>{"talk 20002", "guide 20002/3"}));
}

// The first event leaves the run-guide name set, so the second returns before its flag is touched
// and could still play later.
TEST_F(DialogueArenaLabTest, AnEventDuringARunningTutorialIsDroppedAndKeepsItsFlag) {
  script_->CustomEvent("EnterInbattleStep");
  script_->CustomEvent("EnterReadyStep");
  EXPECT_EQ(context_.calls, (std::vector<std::string>{"talk 20003"}));
  EXPECT_FALSE(context_.done.contains(eClientDialogueFlagV2::ArenaLabIntroduce2));
  context_.page = "PAGE_Main";
  // With the run-guide name cleared and the Ready flag still open, the page name is the one thing
  // left that can refuse this event. The count stays at the single talk from before.
  script_->set_RunGuide({});
  script_->CustomEvent("EnterReadyStep");
  EXPECT_EQ(context_.calls.size(), 1u) << "nothing off the arena lab page";
}

}  // namespace
