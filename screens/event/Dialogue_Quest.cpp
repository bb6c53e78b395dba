/*
 * Runs the achievement tutorial as a chain of guides and talks on two pages. The stored step
 * decides which page acts: the achievement page starts at step 0, the quest page at step 1. On
 * both, the end of guide 1101 step 2 opens talk 1102; the quest page then points at the take
 * button, waits for the reward event and closes with talk 1103. The run guide's name marks a
 * tutorial in progress, and reward events are ignored without it.
 */
#include "screens/event/Dialogue_Quest.h"

#include "data/DialogueGuideInfo.h"
#include "net/messages/Enums.h"
#include "player/PlayerAchieveData.h"
#include "player/PlayerData.h"
#include "screens/event/PAGE_Achievement.h"
#include "screens/event/PAGE_Quest.h"

namespace {

using T = eFORCED_DIALOGUE_TYPE;
using Cat = eACHIEVEMENT_CATEGORY_TYPE;

// Buttons of another class fail the cast and are passed over. The result is null when no tab
// carries the category.
engine::GameObject* CategoryTab(UIPageQuestAchievement& body, Cat category) {
  for (const engine::Ref<UITabButton>& button : body.m_CategoryTabManager->m_TabButtons) {
    auto* tab = dynamic_cast<UIPageQuestAchievementTabButton*>(button.get());
    if (tab != nullptr && tab->m_AchievementCategory == category) return &tab->gameObject();
  }
  return nullptr;
}

}  // namespace

// ---- the quest page

bool Dialogue_Quest::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (!OnPage(PAGE_Quest::kPageName)) return false;
  int last = LastStep(type);
  if (type == T::Achievement && last == 0 &&
      PlayerData::Instance().mGameConfig().GetForcedDialogueCompleteStep(type) > 0) {
    // Never started here: run it from the quest page's step and complete it at the end.
    PlayerData::Instance().UpdateForcedDialogueStep(type, 1);
    mIsForcedRunAchievementDialogue = true;
    // The local copy follows the step just stored, so the check below can pass in this same call.
    last = 1;
  }
  if (Context().IsDue(*this, type) && last == 1 && type == T::Achievement) {
    set_RunGuide(kRunGuide);
    if (m_Page) {
      // The guide's target sits in the achievement body, so that tab is opened first unless it is
      // already current.
      if (m_Page->CurrentQuestType() != eQUEST_TYPE::Achievement) {
        for (const engine::Ref<UITabButton>& button : m_Page->m_TabManager->m_TabButtons) {
          auto* tab = dynamic_cast<UIPageQuestTabButton*>(button.get());
          if (tab != nullptr && tab->m_QuestType == eQUEST_TYPE::Achievement)
            m_Page->m_TabManager->OnTabButtonClicked(tab);
        }
      }
      GuideOn(1101, 2, CategoryTab(*m_Page->m_AchievementBody, Cat::Adventure));
    }
  }
  return IsRunGuide();
}

void Dialogue_Quest::OnGuideFinished(int scene, int step) {
  if (scene == 1101 && step == 2) TalkOn(1102);
}

// The row of scene 1102, step 1 names the achievement in GuideValue and the step it must stand at
// in GuideValue2. idn is written as soon as the row is found, even if the result is false, so use
// it only after true.
bool Dialogue_Quest::GuideAchievementReady(int& idn) const {
  const DialogueGuideInfo* row = Row(1102, 1);
  if (row == nullptr) return false;
  idn = row->GuideValue;
  const PlayerAchieveData::AchievementProgress* record =
      PlayerAchieveData::Instance().GetAchievementData(idn);
  return record != nullptr && record->is_completed && record->achieve_step == row->GuideValue2;
}

void Dialogue_Quest::OnDialogueTalkFinished(int scene) {
  if (!OnPage(PAGE_Quest::kPageName)) return;
  if (scene == 1103) {
    GoHome();
    return;
  }
  if (scene != 1102) return;
  int idn = 0;
  engine::GameObject* button = nullptr;
  if (GuideAchievementReady(idn) && m_Page)
    button = m_Page->m_AchievementBody->Dialogue_FindTakeBtn(idn);
  if (button != nullptr) {
    GuideOn(1102, 1, button);
    return;
  }
  // Nothing to point at: the tutorial ends here.
  if (mIsForcedRunAchievementDialogue) {
    Complete(T::Achievement);
  } else {
    Report(T::Achievement, 2, true);
  }
  set_RunGuide({});
}

void Dialogue_Quest::CustomEvent(std::string_view callScriptName, engine::Component* /*script*/) {
  if (!IsRunGuide() || LastStep(T::Achievement) != 1 || callScriptName != "PAGE_Quest_AppearReward")
    return;
  // A forced run ends with its completion. Talk 1103, whose end leads home, belongs to the
  // ordinary run.
  if (mIsForcedRunAchievementDialogue) {
    Complete(T::Achievement);
    return;
  }
  Report(T::Achievement, 2, true);
  set_RunGuide({});
  TalkOn(1103);
}

void Dialogue_Quest::SkipForceDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (type != T::Achievement) return;
  // Step 2 is already recorded here, so only the way home is left.
  if (LastStep(type) > 1) {
    GoHome();
    return;
  }
  int idn = 0;
  // Skipping still takes a reward that is ready; without one the tutorial is completed outright.
  if (GuideAchievementReady(idn) && m_Page) {
    m_Page->m_AchievementBody->OnAchievementRewardTake(idn);
  } else {
    Complete(type);
  }
}

// ---- the achievement page

bool Dialogue_Achievement::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (!OnPage(PAGE_Achievement::kPageName)) return false;
  if (!Context().IsDue(*this, type) || LastStep(type) != 0 || type != T::Achievement) return false;
  if (m_Page) {
    // PAGE_Achievement::Begin picks no tab when a dialogue runs, so the list is filled from here.
    // General is opened so that Adventure is not the current tab: OnClickedTab ignores a tap on
    // the current one.
    m_Page->OnClickedTab(Cat::General, false);
    for (const engine::Ref<UIAchieveTabButton>& tab : m_Page->TabButtons()) {
      if (tab && tab->Category() == Cat::Adventure) GuideOn(1101, 2, &tab->gameObject());
    }
  }
  set_RunGuide(kRunGuide);
  return true;
}

void Dialogue_Achievement::OnGuideFinished(int scene, int step) {
  if (scene == 1101 && step == 2) TalkOn(1102);
}

void Dialogue_Achievement::OnDialogueTalkFinished(int scene) {
  if (scene != 1102 || !OnPage(PAGE_Achievement::kPageName)) return;
  Report(T::Achievement, 1, true);
  set_RunGuide({});
}

void Dialogue_Achievement::CustomEvent(std::string_view callScriptName,
                                       engine::Component* /*script*/) {
  // A reward taken before talk 1102 has ended also reports step 1.
  if (!IsRunGuide() || LastStep(T::Achievement) != 0 ||
      callScriptName != "PAGE_Achievement_AppearReward")
    return;
  Report(T::Achievement, 1, true);
  set_RunGuide({});
}
