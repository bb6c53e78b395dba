/*
 * Drives the first-enchant tutorial as a chain in which server acknowledgements, finished talks
 * and page events each start the next part. Talk 362 ends by reporting step 7, whose ack opens the
 * slot guides. The page's finish or cancel event then reports step 8, whose ack starts talk 363,
 * and the end of that talk goes home.
 */
#include "screens/dialogue/Dialogue_CardEnchant.h"

#include "data/DialogueGuideInfo.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/Enums.h"

namespace {

using T = eFORCED_DIALOGUE_TYPE;

}  // namespace

bool Dialogue_CardEnchant::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (type != T::BasicGuide || !DueOn(kPageName, type)) return false;
  const int step = LastStep(type);
  // Resumes from the recorded step: 6 plays talk 362 from the start, while 7 means that talk was
  // already reported, so the guides open directly.
  if (step != 6 && step != 7) return false;
  RunGuideFor(type);
  if (step == 6) {
    TalkOn(362);
  } else {
    GuideFirstMaterial();
  }
  return true;
}

void Dialogue_CardEnchant::GuideFirstMaterial() {
  if (engine::GameObject* slot = Slot(0)) {
    GuideOn(362, 1, slot);
  } else {
    // With no slot to point at, no guide would ever finish, so step 8 is reported at once to keep
    // the chain moving.
    Report(T::BasicGuide, 8);
  }
}

void Dialogue_CardEnchant::OnDialogueTalkFinished(int scene) {
  if (scene == 362) {
    Report(T::BasicGuide, 7);
  } else if (scene == 363) {
    GoHome();
  }
}

void Dialogue_CardEnchant::G2C_ForcedDialogueCompleteStepAckHandler(
    const G2C_ForcedDialogueCompleteStepAck& packet) {
  DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(packet);
  if (packet.dialogue_type != T::BasicGuide || !OnPage(kPageName)) return;
  if (packet.complete_step == 8) {
    TalkOn(363);
  } else if (packet.complete_step == 7) {
    GuideFirstMaterial();
  }
  if (!Context().NeedForcedDialogue(T::BasicGuide)) mRunGuide.clear();
}

void Dialogue_CardEnchant::OnGuideFinished(int scene, int step) {
  if (scene != 362) return;
  if (step == 1) {
    if (!OnPage(kPageName)) return;
    if (engine::GameObject* slot = Slot(1)) {
      GuideOn(362, 2, slot);
    } else {
      Report(T::BasicGuide, 8);
    }
  } else if (step == 2) {
    // Guide 3 has no follow-up in this method; CustomEvent picks the chain up again.
    GuideOn(362, 3, m_Guide_EnchantBtn.get());
  }
}

void Dialogue_CardEnchant::CustomEvent(std::string_view name, engine::Component*) {
  if (!Running(T::BasicGuide)) return;
  // A cancelled enchant completes the tutorial just as a finished one does.
  if (name == "PAGE_CardEnchant_EnchantCancel" || name == "PAGE_CardEnchant_EnchantAniFinish") {
    Report(T::BasicGuide, 8);
  }
}

void Dialogue_CardEnchant::SkipForceDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (type != T::BasicGuide) {
    DialogueManager::SkipForceDialogue(type);
    return;
  }
  // At step 6, for example, 7 is reported first and its with-skip ack calls SkipEnchant.
  if (LastStep(type) < 7) {
    ReportWithSkip(type, 7);
    return;
  }
  SkipEnchant();
}

void Dialogue_CardEnchant::SkipEnchant() {
  const eFORCED_DIALOGUE_TYPE type = T::BasicGuide;
  const DialogueGuideInfo* first = Row(360, 1);
  const DialogueGuideInfo* second = Row(360, 2);
  if (first == nullptr || second == nullptr || mHost == nullptr) {
    Report(type, 8);
    return;
  }
  // Both materials must be in before the enchant runs; step 8 is left to CustomEvent on this path.
  mHost->PushSlot(first->GuideValue, first->GuideValue2, -1);
  mHost->PushSlot(second->GuideValue, second->GuideValue2, -1);
  mHost->RunCardEnchant();
}

void Dialogue_CardEnchant::G2C_ForcedDialogueCompleteStepAckWithSkipHandler(
    const G2C_ForcedDialogueCompleteStepAck& packet) {
  DialogueManager::G2C_ForcedDialogueCompleteStepAckWithSkipHandler(packet);
  // Past step 7 the skip goes on with the enchant itself (directly: a record not yet updated must
  // not send step 7 again).
  if (packet.dialogue_type == T::BasicGuide && packet.complete_step == 7) SkipEnchant();
}
