/*
 * Drives the dispatch tutorial from two sides. Events named by the page start the talk and the
 * guides that wait for a popup, while finished talks and guides lead on to the next step. A
 * non-empty mRunGuide marks the tutorial as running, and clearing it ends the chain.
 */
#include "screens/modes/Dialogue_Dispatch.h"

#include <vector>

#include "net/messages/Enums.h"
#include "screens/modes/PAGE_Dispatch.h"

namespace {

using T = eFORCED_DIALOGUE_TYPE;

// The board's rows the list shows now.
std::vector<UIDispatchMissionInfo*> BoardRows(UIDraggablePanel2* list) {
  std::vector<UIDispatchMissionInfo*> rows;
  if (list == nullptr) return rows;
  for (DP2ListItemBase* row : list->GetList()) {
    // The list can hold row objects whose index lies outside its current items; these are skipped
    // so that no guide points at one.
    if (row->Index() < 0 || row->Index() >= list->ItemMaxCount()) continue;
    if (auto* info = row->ItemComponent<UIDispatchMissionInfo>()) rows.push_back(info);
  }
  return rows;
}

}  // namespace

bool Dialogue_Dispatch::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (!Context().IsDue(*this, type)) return false;
  RunGuideFor(type);
  return true;
}

void Dialogue_Dispatch::CustomEvent(std::string_view name, engine::Component*) {
  if (!Running(T::Dispatch)) return;
  if (name == "Begin") {
    TalkOn(kScene);
  } else if (name == "OpenPopupUnlock") {
    GuideOn(kScene, 1, m_objPopupUnlockBtn.get());
  } else if (name == "ClosePopupUnlock") {
    // The newest mission is taken to be the open one with the highest slot: with slots 1 and 2
    // open, the guide goes to slot 2.
    UIDispatchMissionInfo* newest = nullptr;
    for (UIDispatchMissionInfo* row : BoardRows(m_ScrollIMission.get())) {
      if (row->IsOpenMission() && (newest == nullptr || row->GetSlot() > newest->GetSlot()))
        newest = row;
    }
    if (newest != nullptr) GuideOn(kScene, 1, newest->m_objTakeBtn.get());
  } else if (name == "OpenPopupMission") {
    GuideAt(kScene, 2, m_objGuideReward.get());
  }
}

void Dialogue_Dispatch::OnDialogueTalkFinished(int scene) {
  if (mRunGuide.empty() || !OnPage(PAGE_Dispatch::kPageName) || scene != kScene) return;
  const std::vector<UIDispatchMissionInfo*> rows = BoardRows(m_ScrollIMission.get());
  // Without rows there is nothing to point at, so the run ends here without being marked complete.
  if (rows.empty()) {
    mRunGuide.clear();
    return;
  }
  UIDispatchMissionInfo* first = nullptr;
  for (UIDispatchMissionInfo* row : rows) {
    if (row->IsLockMission() && (first == nullptr || row->GetSlot() < first->GetSlot()))
      first = row;
  }
  if (first != nullptr) GuideOn(kScene, 1, first->m_objLockBtn.get());
}

// Step 1 has no case because the page's popup events carry the script on from there; steps 2 to 4
// follow one another directly.
void Dialogue_Dispatch::OnGuideFinished(int scene, int step) {
  if (mRunGuide.empty() || !OnPage(PAGE_Dispatch::kPageName) || scene != kScene) return;
  switch (step) {
    case 2:
      GuideAt(kScene, 3, m_objGuideCondition.get());
      break;
    case 3:
      GuideAt(kScene, 4, m_objGuideCardList.get());
      break;
    case 4:
      Complete(T::Dispatch);
      mRunGuide.clear();
      break;
    default:
      break;
  }
}
