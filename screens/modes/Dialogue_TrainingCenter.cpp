/*
 * Chains the tutorial through callbacks: the forced check starts the run guide, the event named
 * Begin starts the talk, the talk's end shows guide step 3, and finishing a step shows the next
 * until step 6 records completion.
 */
#include "screens/modes/Dialogue_TrainingCenter.h"

#include "net/messages/Enums.h"
#include "screens/modes/PAGE_TrainingCenter.h"

namespace {

using T = eFORCED_DIALOGUE_TYPE;

}  // namespace

bool Dialogue_TrainingCenter::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (!Context().IsDue(*this, type)) return false;
  RunGuideFor(type);
  return true;
}

void Dialogue_TrainingCenter::CustomEvent(std::string_view name, engine::Component*) {
  if (Running(T::TrainingCenter) && name == "Begin") TalkOn(kScene);
}

void Dialogue_TrainingCenter::OnDialogueTalkFinished(int scene) {
  if (scene == kScene && OnPage(PAGE_TrainingCenter::kPageName))
    GuideAt(kScene, 3, m_Guide_Ranking.get());
}

void Dialogue_TrainingCenter::OnGuideFinished(int scene, int step) {
  // A callback from another scene, or one that arrives off this page, is dropped, so the chain
  // neither advances nor completes.
  if (scene != kScene || !OnPage(PAGE_TrainingCenter::kPageName)) return;
  switch (step) {
    case 3:
      GuideAt(kScene, 4, m_Guide_RankingReward.get());
      break;
    case 4:
      GuideAt(kScene, 5, m_Guide_Record.get());
      break;
    case 5:
      GuideAt(kScene, 6, m_Guide_BattleStart.get());
      break;
    case 6:
      Complete(T::TrainingCenter);
      break;
    default:
      break;
  }
}
