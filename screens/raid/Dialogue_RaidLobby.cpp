/*
 * Drives the raid lobby's tutorial as a chain of callbacks: the check starts talk 901, the end of
 * that talk points at a raid row, the end of that guide selects the raid and starts talk 902,
 * whose end points at quick entry. `mGuideRaidIDN` carries the raid from the first pointer to its
 * selection.
 */
#include "screens/raid/Dialogue_RaidLobby.h"

#include <algorithm>

#include "data/DialogueGuideInfo.h"
#include "engine/core/GameObject.h"
#include "net/messages/Enums.h"
#include "screens/raid/PAGE_RaidLobby.h"

namespace {
using T = eFORCED_DIALOGUE_TYPE;
}  // namespace

bool Dialogue_RaidLobby::CheckAllDialogue() {
  if (DialogueManager::CheckAllDialogue()) return true;
  return CheckForcedDialogue(T::Raid);
}

bool Dialogue_RaidLobby::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  // A LastStep other than 0 refuses the start, so a tutorial already under way is not begun again.
  if (type != T::Raid || !DueOn(kPageName, type) || LastStep(type) != 0) return false;
  RunGuideFor(type);
  TalkOn(901);
  return true;
}

void Dialogue_RaidLobby::OnDialogueTalkFinished(int scene) {
  if (!OnPage(kPageName) || !mPage) {
    mRunGuide.clear();
    return;
  }
  if (scene == 901) {
    const int rows = static_cast<int>(mPage->RaidIDNList().size());
    // The list is scrolled before the row is looked up; rows - 1 is the last index, so 5 raids
    // give 4.
    if (rows > 0) mPage->m_DungeonScroll->ForceHeadIndexMove(rows - 1);
    const DialogueGuideInfo* guide = Row(901, 3);
    mGuideRaidIDN = guide != nullptr ? guide->GuideValue : 0;
    engine::GameObject* row = mPage->GetDungeonScrollItemObject(mGuideRaidIDN);
    if (row == nullptr) {
      // Without its row the pointer has nothing to show: the step counts as done.
      OnGuideFinished(901, 3);
      return;
    }
    GuideAt(901, 3, row);
  } else if (scene == 902) {
    GuideOn(902, 1, mPage->m_Guide_FastEnter.get());
  }
}

void Dialogue_RaidLobby::OnGuideFinished(int scene, int step) {
  if (scene != 901 || step != 3 || !mPage) return;
  // A raid the lobby does not list is never selected.
  const auto& listed = mPage->RaidIDNList();
  if (std::find(listed.begin(), listed.end(), mGuideRaidIDN) != listed.end())
    mPage->OnDungeonSelected(mGuideRaidIDN, true);
  TalkOn(902);
}
