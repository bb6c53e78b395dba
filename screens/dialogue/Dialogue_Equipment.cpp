/*
 * Two tutorials advance by callbacks. A page check starts one, a finished talk or guide points the
 * next guide, and named events from the page report steps to the server. Progress lives in the
 * running guide, the last completed step and, for socketing, the select flag. Skipping takes
 * another route: it has the host carry out the equip or upgrade directly. The host may be unset,
 * and each use here tests it first.
 */
#include "screens/dialogue/Dialogue_Equipment.h"

#include "data/DialogueGuideInfo.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/Enums.h"

namespace {

using T = eFORCED_DIALOGUE_TYPE;

}  // namespace

// ---- resource socketing ------------------------------------------------------------------------

bool Dialogue_EquipmentResourceEquip::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (!DueOn(kPageName, type)) return false;
  // Cleared for any tutorial due on this page, before the type test, so a flag left by an earlier
  // run cannot make the list events return early.
  select = false;
  if (type != T::EquipmentGuide) return false;
  // Nothing shows yet: the page's list events drive the tutorial.
  RunGuideFor(type);
  return true;
}

// While a skip runs only UpgradeEffectEnd gets through. The equip answer would otherwise report
// step 3 again, which the skip has already reported.
void Dialogue_EquipmentResourceEquip::CustomEvent(std::string_view name, engine::Component*) {
  if (!Running(T::EquipmentGuide)) return;
  if (mIsRunnignSkip && name != "UpgradeEffectEnd") return;
  const DialogueGuideInfo* resource = Row(503, 3);
  if (name == "Refresh") {
    if (select || resource == nullptr || mHost == nullptr) return;
    // The guided resource must be first in the list because RefreshEnd points at the first select
    // button. If the list lacks it there is nothing to select, so step 3 is reported at once.
    if (!mHost->MoveResourceToFront(resource->GuideValue)) Report(T::EquipmentGuide, 3, false);
  } else if (name == "RefreshEnd") {
    if (select || resource == nullptr || mHost == nullptr) return;
    GuideOn(503, 3, mHost->FirstResourceSelectButton());
  } else if (name == "EquipmentResourceEquipAck") {
    Report(T::EquipmentGuide, 3, false);
  } else if (name == "UpgradeEffectEnd") {
    mRunGuide.clear();
    TalkOn(504);
  }
}

void Dialogue_EquipmentResourceEquip::OnGuideFinished(int scene, int step) {
  if (scene != 503 || step != 3) return;
  // From here on list refreshes are ignored, so they cannot pull the guide back from the upgrade
  // button to the list.
  select = true;
  GuideOn(503, 4, m_Upgrade_btn.get());
}

void Dialogue_EquipmentResourceEquip::OnDialogueTalkFinished(int scene) {
  if (scene == 504 && OnPage(kPageName)) GoHome();
}

void Dialogue_EquipmentResourceEquip::SkipForceDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (type != T::EquipmentGuide) {
    DialogueManager::SkipForceDialogue(type);
    return;
  }
  // Raised before the report, so page events are already shut out when the answer arrives. The
  // equipping itself waits for that answer.
  mIsRunnignSkip = true;
  ReportWithSkip(type, 3);
}

void Dialogue_EquipmentResourceEquip::G2C_ForcedDialogueCompleteStepAckWithSkipHandler(
    const G2C_ForcedDialogueCompleteStepAck& packet) {
  DialogueManager::G2C_ForcedDialogueCompleteStepAckWithSkipHandler(packet);
  if (packet.dialogue_type != T::EquipmentGuide || packet.complete_step != 3) return;
  const DialogueGuideInfo* resource = Row(503, 3);
  // With the resource owned, the ready choice is cleared, the guided one picked and the equip
  // started; the closing talk is then left to UpgradeEffectEnd. Otherwise no equip runs, so the
  // tutorial is completed directly.
  if (resource != nullptr && mHost != nullptr && mHost->OwnsResource(resource->GuideValue)) {
    mHost->ClearReadyResorce();
    mHost->OnClickedReadyResourceEquipSlot(resource->GuideValue);
    mHost->DoEquipResourceProcess();
  } else {
    Complete(T::EquipmentGuide);
  }
}

// ---- upgrade -----------------------------------------------------------------------------------

bool Dialogue_EquipmentUpgrade::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  // Starts only when the last completed step is exactly 2; at 1 or 3 the check returns false.
  if (type != T::EquipmentUpgradeGuide || !DueOn(kPageName, type) || LastStep(type) != 2)
    return false;
  RunGuideFor(type);
  TalkOn(524);
  return true;
}

void Dialogue_EquipmentUpgrade::OnDialogueTalkFinished(int scene) {
  if (!OnPage(kPageName)) return;
  if (scene == 524) {
    GuideOn(524, 1, mHost != nullptr ? mHost->GetEquipment(0) : nullptr);
  } else if (scene == 525) {
    GoHome();
  }
}

void Dialogue_EquipmentUpgrade::OnGuideFinished(int scene, int step) {
  if (scene != 524) return;
  if (step == 1) {
    // Steps 1 and 2 both point at the first entry, which matches the two copies a skip adds in one
    // call. The entry is fetched again rather than kept from step 1.
    if (OnPage(kPageName)) GuideOn(524, 2, mHost != nullptr ? mHost->GetEquipment(0) : nullptr);
  } else if (step == 2) {
    GuideOn(524, 3, m_UpgradeBtn.get());
  }
}

void Dialogue_EquipmentUpgrade::CustomEvent(std::string_view name, engine::Component*) {
  if (!IsRunGuide()) return;
  if (name == "PAGE_EquipmentUpgrade_Refresh") {
    const DialogueGuideInfo* weapon = Row(524, 1);
    // Each refresh puts the guided weapon at index 0, the entry that GetEquipment(0) hands to the
    // guides.
    if (weapon != nullptr && mHost != nullptr) mHost->MoveMaterialToFront(weapon->GuideValue);
  } else if (name == "PAGE_EquipmentUpgrade_RunUpgrade") {
    Report(T::EquipmentUpgradeGuide, 3, true);
  }
}

void Dialogue_EquipmentUpgrade::G2C_ForcedDialogueCompleteStepAckHandler(
    const G2C_ForcedDialogueCompleteStepAck& packet) {
  DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(packet);
  if (packet.dialogue_type != T::EquipmentUpgradeGuide) return;
  if (packet.complete_step == 3) {
    mRunGuide.clear();
    TalkOn(525);
  }
  if (!Context().NeedForcedDialogue(T::EquipmentUpgradeGuide)) mRunGuide.clear();
}

void Dialogue_EquipmentUpgrade::SkipForceDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (type != T::EquipmentUpgradeGuide) {
    DialogueManager::SkipForceDialogue(type);
    return;
  }
  // Past step 2 the upgrade step is already recorded, so a skip just goes home. At step 2 it still
  // has to run the upgrade.
  if (LastStep(type) > 2) {
    GoHome();
    return;
  }
  const DialogueGuideInfo* weapon = Row(524, 1);
  if (weapon == nullptr || mHost == nullptr) {
    // Nothing to upgrade with: the skip still ends the tutorial.
    Complete(type);
    return;
  }
  mHost->ClearMaterials();
  if (mHost->AddMaterial(weapon->GuideValue, 2)) {
    mHost->Refresh();
    mHost->RunUpgradeConfirmed();
  } else {
    // A refused material means no upgrade, so talk 525 starts here. After an accepted one, that
    // talk belongs to the handler of the step 3 answer.
    mRunGuide.clear();
    TalkOn(525);
  }
}
