/*
 * Leads the player through crafting (scenes 501 and 502) and socketing (503 and 504), with scene
 * 505 as a separate introduction outside the tutorial. Finished talks and page events pick the
 * next guide, and the last completed step decides which half is active. A skip first reports its
 * step, and only the answer triggers the real craft or socket request. Input stays locked until
 * that request is answered, and the flow then rejoins the ordinary talks.
 */
#include "screens/dialogue/Dialogue_Inventory.h"

#include "data/DialogueGuideInfo.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/Enums.h"

namespace {

using T = eFORCED_DIALOGUE_TYPE;

}  // namespace

bool Dialogue_Inventory::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (type != T::EquipmentGuide || !DueOn(kPageName, type)) return false;
  const int step = LastStep(type);
  // Last step 1 resumes at crafting with talk 501, and 2 at socketing with talk 503; any other
  // step starts nothing.
  if (step != 1 && step != 2) return false;
  TalkOn(step == 1 ? 501 : 503);
  RunGuideFor(type);
  return true;
}

void Dialogue_Inventory::OnDialogueTalkFinished(int scene) {
  switch (scene) {
    case 501:
      GuideOn(501, 1, m_Guide_CreateTab.get());
      break;
    case 502: {
      const DialogueGuideInfo* product = Row(502, 1);
      // The product list is the one remembered from the last OnChangeGradeClicked; without it no
      // guide is placed.
      if (mInventoryEquipmentMenuProductList && product != nullptr && mHost != nullptr) {
        GuideOn(502, 1,
                mHost->GetProduct(mInventoryEquipmentMenuProductList.get(), product->GuideValue));
      }
      break;
    }
    case 503: {
      if (!Context().NeedForcedDialogue(T::EquipmentGuide)) break;
      const DialogueGuideInfo* equipment = Row(503, 1);
      engine::GameObject* entry =
          equipment != nullptr && mHost != nullptr
              ? mHost->EquipmentEntry(equipment->GuideValue, equipment->GuideValue2)
              : nullptr;
      if (entry != nullptr) {
        GuideOn(503, 1, entry);
      } else {
        // With neither equipment listed there is nothing to point at, so the running guide is
        // dropped without reporting a step.
        mRunGuide.clear();
      }
      break;
    }
    case 504:
      if (mHost != nullptr) mHost->ClearRememberedItem();
      GoHome();
      break;
    default:
      break;
  }
}

void Dialogue_Inventory::OnGuideFinished(int scene, int) {
  if (scene == 505) TalkOn(505);
}

void Dialogue_Inventory::CustomEvent(std::string_view name, engine::Component* sender) {
  if (!IsRunGuide()) {
    if (name == "PAGE_Inventory_Equipment_Show" && mHost != nullptr &&
        !Context().IsClientDialogueDone(eClientDialogueFlagV2::ProductEquipment) &&
        mHost->IsEquipmentTab(sender)) {
      // Marked done before the guide shows, so opening the tab again does not repeat it.
      Context().CompleteClientDialogue(eClientDialogueFlagV2::ProductEquipment);
      GuideAt(505, 1, mHost->EquipmentTabTitleIcon(sender));
    }
    return;
  }
  if (!Running(T::EquipmentGuide) || mHost == nullptr) return;
  if (name == "EquipmentMenu_Tabchange") {
    const int menu = mHost->EquipmentMenu();
    if (menu == 1) {
      GuideOn(501, 2, mHost->GetGuideGradeButton());
    } else if (menu == 2) {
      GuideOn(502, 2, m_Guide_Product.get());
    }
  } else if (name == "OnChangeGradeClicked") {
    // Stored before the grade test because the end of talk 502 needs it. Grade 1 only updates the
    // list, while grade 2 with last step 1 also starts the talk.
    mInventoryEquipmentMenuProductList = sender;
    if (LastStep(T::EquipmentGuide) == 1 && sender != nullptr && mHost->SelectedGrade(sender) == 2)
      TalkOn(502);
  } else if (name == "EquipItemCompositionAck") {
    // Once step 2 is recorded, further crafts report nothing.
    if (LastStep(T::EquipmentGuide) == 1) Report(T::EquipmentGuide, 2);
  } else if (name == "MakeEffect_End") {
    TalkOn(503);
  } else if (name == "EquipmentListRefresh") {
    if (const DialogueGuideInfo* equipment = Row(503, 1))
      mHost->MoveEquipmentToFront(equipment->GuideValue, equipment->GuideValue2);
  } else if (name == "POPUP_Equipment_InInventory_Begin") {
    GuideOn(503, 2, mHost->PopupSocketButton(sender));
  }
}

void Dialogue_Inventory::SkipForceDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (type != T::EquipmentGuide) {
    DialogueManager::SkipForceDialogue(type);
    return;
  }
  Context().CloseAllPopups();
  // Last step 0 or 1 reports 2 and leads to SkipCraft; 2 reports 3 and leads to SkipSocket. From 3
  // on nothing is sent.
  const int step = LastStep(type);
  if (step < 2) {
    ReportWithSkip(type, 2);
  } else if (step == 2) {
    ReportWithSkip(type, 3);
  }
}

void Dialogue_Inventory::G2C_ForcedDialogueCompleteStepAckWithSkipHandler(
    const G2C_ForcedDialogueCompleteStepAck& packet) {
  DialogueManager::G2C_ForcedDialogueCompleteStepAckWithSkipHandler(packet);
  if (packet.dialogue_type != T::EquipmentGuide) return;
  if (packet.complete_step == 2) {
    SkipCraft();
  } else if (packet.complete_step == 3) {
    SkipSocket();
  }
}

// Skips only the crafting half: the answer raises MakeEffect_End, as a normal craft's effect does,
// so talk 503 and socketing come next.
void Dialogue_Inventory::SkipCraft() {
  const DialogueGuideInfo* equipment = Row(503, 1);
  if (equipment == nullptr || mHost == nullptr) {
    Complete(T::EquipmentGuide);
    return;
  }
  Context().LockInput();
  // The script may be gone when the answer comes, so the callback holds a Ref it can test instead
  // of a bare this.
  engine::Ref<Dialogue_Inventory> self(this);
  mHost->RequestComposite(equipment->GuideValue, [self] {
    if (!self) return;
    self->Context().UnlockInput();
    if (self->mHost != nullptr) self->mHost->Refresh();
    self->CustomEvent("MakeEffect_End");
  });
}

// Prefers GuideValue and falls back to GuideValue2; owned stays 0 when the player has neither, and
// the tutorial is then completed without a request.
void Dialogue_Inventory::SkipSocket() {
  mRunGuide.clear();
  const DialogueGuideInfo* equipment = Row(503, 1);
  int owned = 0;
  if (equipment != nullptr && mHost != nullptr) {
    if (mHost->OwnsEquipment(equipment->GuideValue)) {
      owned = equipment->GuideValue;
    } else if (mHost->OwnsEquipment(equipment->GuideValue2)) {
      owned = equipment->GuideValue2;
    }
  }
  if (owned == 0) {
    Complete(T::EquipmentGuide);
    return;
  }
  const DialogueGuideInfo* resource = Row(503, 3);
  // mHost needs no test here, since owned is nonzero only if the host was set. Without the
  // resource the closing talk plays with no request, and its end leads home.
  if (resource == nullptr || !mHost->OwnsResource(resource->GuideValue)) {
    TalkOn(504);
    return;
  }
  Context().LockInput();
  engine::Ref<Dialogue_Inventory> self(this);
  mHost->RequestResourceEquip(owned, resource->GuideValue, [self] {
    if (!self) return;
    self->Context().UnlockInput();
    if (self->mHost != nullptr) self->mHost->Refresh();
    self->TalkOn(504);
  });
}
