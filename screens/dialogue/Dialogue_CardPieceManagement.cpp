/*
 * Guides the player through summoning a card (BasicGuide) and extracting pieces (CardPieceGuide)
 * on the card piece page, and shows two one-time introductions when no forced tutorial claims the
 * page. Lists, popups and animations announce themselves through CustomEvent, which picks the next
 * guide or reports a step; finished talks and guides do the same. Three flags carry state between
 * these calls: mIsRunningClientDialogue keeps the introductions from overlapping, mIsRunningSkip
 * turns the end of an animation into the extraction itself, and mRunNextGuide remembers a failed
 * extraction until step 2 is answered.
 */
#include "screens/dialogue/Dialogue_CardPieceManagement.h"

#include <algorithm>
#include <functional>

#include "data/DialogueGuideInfo.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/Enums.h"

namespace {

using T = eFORCED_DIALOGUE_TYPE;

}  // namespace

// Puts the guided cards first, larger idn ahead, and keeps the others in their order. For {5, 9,
// 3, 7} with 3 and 7 guided, the partition gives {3, 7, 5, 9} and sorting the front part gives {7,
// 3, 5, 9}.
std::vector<int> Dialogue_CardPieceManagement::GuidedOrder(std::vector<int> cardIdns, int guided,
                                                           int guided2) {
  const auto middle = std::stable_partition(
      cardIdns.begin(), cardIdns.end(), [&](int idn) { return idn == guided || idn == guided2; });
  std::stable_sort(cardIdns.begin(), middle, std::greater<int>());
  return cardIdns;
}

bool Dialogue_CardPieceManagement::CheckAllDialogue() {
  // Extraction stays closed until the gacha tutorial has begun.
  if (mHost != nullptr && OnPage(kPageName) && !Context().IsDue(*this, T::GachaGuide) &&
      LastStep(T::GachaGuide) == 0)
    mHost->ExtractBtnEnable(false);
  // Forced tutorials take precedence; the introduction is considered after none of them has
  // started.
  if (DialogueManager::CheckAllDialogue()) return true;
  if (Context().IsClientDialogueDone(eClientDialogueFlagV2::ExtractCardPieces) || mHost == nullptr)
    return false;
  Context().CompleteClientDialogue(eClientDialogueFlagV2::ExtractCardPieces);
  GuideAt(327, 1, mHost->ExtractionList());
  // Holds back the summon introduction, which a page refresh could otherwise start on top of this
  // one. The end of talk 327 clears it.
  mIsRunningClientDialogue = true;
  return true;
}

// The page takes part in one step of each tutorial. At other steps it returns false before
// RunGuideFor, so no guide is marked as running.
bool Dialogue_CardPieceManagement::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (!DueOn(kPageName, type)) return false;
  const int step = LastStep(type);
  if (type == T::BasicGuide && step == 3) {
    TalkOn(322);
  } else if (type == T::CardPieceGuide && step == 1) {
    TalkOn(601);
  } else {
    return false;
  }
  RunGuideFor(type);
  return true;
}

void Dialogue_CardPieceManagement::OnDialogueTalkFinished(int scene) {
  engine::GameObject* item = nullptr;
  switch (scene) {
    case 322:
      GuideOn(322, 1, m_Guide_SummonBtn.get());
      break;
    case 323:
      GuideOn(323, 1, mHost != nullptr ? mHost->MenuBackButton() : nullptr);
      break;
    case 601:
    case 602:
      // Talk 601 uses item 1 and talk 602 item 0, counting on the order set through GuidedOrder,
      // which has the guided cards in front. A missing item reports step 2 and so passes over the
      // extraction.
      item = mHost != nullptr ? mHost->GetCardPieceItem(scene == 601 ? 1 : 0) : nullptr;
      if (item != nullptr) {
        GuideOn(scene, scene == 601 ? 2 : 1, item);
      } else {
        Report(T::CardPieceGuide, 2);
      }
      break;
    case 603:
      if (!mPopupCardMakeBegin) GuideOn(603, 1, m_Guide_ExtractBtn.get());
      break;
    case 604:
      GoHome();
      break;
    case 327:
      // Must be cleared before the call below, which returns at once while an introduction is
      // marked as running.
      mIsRunningClientDialogue = false;
      SummonIntroductionCheck();
      break;
    case 328:
      mIsRunningClientDialogue = false;
      break;
    default:
      break;
  }
}

void Dialogue_CardPieceManagement::OnGuideFinished(int scene, int step) {
  if (scene == 322 && step == 2) {
    engine::GameObject* button = mHost != nullptr ? mHost->FirstCardSummonButton() : nullptr;
    // With no summon button to point at, step 4 is reported just as when guide 322/3 has been
    // finished.
    if (button != nullptr) {
      GuideOn(322, 3, button);
    } else {
      Report(T::BasicGuide, 4);
    }
  } else if (scene == 322 && step == 3) {
    Report(T::BasicGuide, 4);
  } else if (scene == 327 || scene == 328) {
    TalkOn(scene);
  }
}

void Dialogue_CardPieceManagement::ItemPopupBegin(engine::Component* popup, bool pickUp) {
  const DialogueGuideInfo* first = Row(601, 2);
  const DialogueGuideInfo* second = Row(602, 1);
  const int item = mHost->PopupItemIdn(popup);
  const DialogueGuideInfo* row = first != nullptr && item == first->GuideValue     ? first
                                 : second != nullptr && item == second->GuideValue ? second
                                                                                   : nullptr;
  // Popups for items other than the two guided ones are left without a pointer.
  if (row == nullptr) return;
  const bool isFirst = row == first;
  if (pickUp) {
    // The count is preset from the row, so the player confirms the amount the tutorial needs
    // without having to choose it.
    mHost->SetPickUpCount(popup, row->GuideValue2);
    GuideOn(isFirst ? 601 : 602, isFirst ? 4 : 3, mHost->PopupConfirm(popup));
  } else {
    GuideOn(isFirst ? 601 : 602, isFirst ? 3 : 1, mHost->PopupConfirm(popup));
  }
}

void Dialogue_CardPieceManagement::CustomEvent(std::string_view name, engine::Component* sender) {
  // Recorded before the host and guide tests, because the end of talk 603 relies on it whatever
  // the state was when the popup opened.
  if (name == "POPUP_CardMake_Begin") {
    mPopupCardMakeBegin = true;
    return;
  }
  if (mHost == nullptr) return;
  if (!IsRunGuide()) {
    if (name == "PAGE_CardPieceManagement_Refresh_CreatePairData") SummonIntroductionCheck();
    return;
  }
  if (Running(T::BasicGuide)) {
    if (name == "UICardPieceManagementSummonList_Refresh" && LastStep(T::BasicGuide) == 3) {
      if (engine::GameObject* card = mHost->SummonListFirstCard()) {
        GuideAt(322, 2, card);
      } else {
        Report(T::BasicGuide, 5);
      }
    } else if (name == "UICardPieceManagementSummonlist_CardMakeClosed") {
      mRunGuide.clear();
      TalkOn(323);
    }
    return;
  }
  if (!Running(T::CardPieceGuide)) return;
  if (name == "UICardPieceManagementExtractionList_Refreash") {
    const DialogueGuideInfo* first = Row(601, 2);
    const DialogueGuideInfo* second = Row(602, 1);
    mHost->SetExtractionOrder(GuidedOrder(mHost->ExtractionCardIdns(),
                                          first != nullptr ? first->GuideValue : 0,
                                          second != nullptr ? second->GuideValue : 0));
  } else if (name == "POPUP_ItemManagement_Begin") {
    ItemPopupBegin(sender, false);
  } else if (name == "POPUP_PickUpItem_Begin") {
    ItemPopupBegin(sender, true);
  } else if (name == "UICardPieceManagementExtractAnimation_AnimationStart") {
    Context().LockInputWithoutNetworkCheck();
  } else if (name == "UICardPieceManagementExtractAnimation_AnimationEnd") {
    // Releases the lock taken at the animation's start, ahead of the branches that return early.
    Context().UnlockInput();
    // After a skip the filled slots lead straight to the extraction. The flag is cleared first, so
    // a later animation end is handled normally.
    if (mIsRunningSkip) {
      mIsRunningSkip = false;
      mHost->RunExtraction();
      return;
    }
    if (LastStep(T::CardPieceGuide) != 1) return;
    engine::GameObject* target = sender != nullptr ? &sender->gameObject() : &gameObject();
    // Slot 1 is tested first: with both slots set, testing slot 0 first would repeat talk 602
    // instead of moving on to 603.
    if (mHost->ExtractionSlotSet(1)) {
      Context().Talk(*this, 603, target);
    } else if (mHost->ExtractionSlotSet(0)) {
      Context().Talk(*this, 602, target);
    }
  } else if (name == "PAGE_CardPieceManagement_Extraction_Success" ||
             name == "PAGE_CardPieceManagement_Extraction_Fail") {
    // Set before the report, since the answer handler reads it. After a failure that answer opens
    // talk 604; after a success the talk waits for the RunNextGuide event.
    mRunNextGuide = name == "PAGE_CardPieceManagement_Extraction_Fail";
    Report(T::CardPieceGuide, 2);
  } else if (name == "PAGE_CardPieceManagement_Extraction_RunNextGuide") {
    mRunGuide.clear();
    TalkOn(604);
  }
}

void Dialogue_CardPieceManagement::G2C_ForcedDialogueCompleteStepAckHandler(
    const G2C_ForcedDialogueCompleteStepAck& packet) {
  DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(packet);
  if (packet.dialogue_type != T::CardPieceGuide) return;
  if (packet.complete_step == 2 && mRunNextGuide) {
    mRunGuide.clear();
    TalkOn(604);
  }
  if (!Context().NeedForcedDialogue(T::CardPieceGuide)) mRunGuide.clear();
}

void Dialogue_CardPieceManagement::SkipForceDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (type != T::BasicGuide && type != T::CardPieceGuide) {
    DialogueManager::SkipForceDialogue(type);
    return;
  }
  Context().CloseAllPopups();
  const int step = LastStep(type);
  if (type == T::BasicGuide) {
    if (step > 3) {
      GoHome();
      return;
    }
    // The summoning itself is left to the host, so the skipped player still receives the card
    // where one can be made.
    Report(type, 4);
    if (mHost != nullptr) mHost->SummonFirstMakeableCard();
    return;
  }
  if (step >= 2) {
    GoHome();
    return;
  }
  const DialogueGuideInfo* first = Row(601, 2);
  const DialogueGuideInfo* second = Row(602, 1);
  // Both rows are needed to fill the slots; without them or the host the tutorial is completed.
  if (first == nullptr || second == nullptr || mHost == nullptr) {
    Complete(type);
    return;
  }
  // Set before the slots are filled, because the animation's end event is what consumes it.
  mIsRunningSkip = true;
  mHost->PushSlot(first->GuideValue, first->GuideValue2, -1);
  mHost->PushSlot(second->GuideValue, second->GuideValue2, -1);
}

// Shows the summon introduction once, when a card can be summoned and no other introduction is
// running. From the extraction view the player is first pointed to the manage button, and the end
// of that guide opens talk 328; otherwise the talk opens directly. The end of the talk clears the
// running flag.
void Dialogue_CardPieceManagement::SummonIntroductionCheck() {
  if (mIsRunningClientDialogue || !OnPage(kPageName) || mHost == nullptr ||
      Context().IsClientDialogueDone(eClientDialogueFlagV2::SummonCard) ||
      !mHost->AnyCardSummonable())
    return;
  mIsRunningClientDialogue = true;
  Context().CompleteClientDialogue(eClientDialogueFlagV2::SummonCard);
  if (mHost->IsExtractionView()) {
    GuideOn(328, 1, mHost->ManageButton());
  } else {
    TalkOn(328);
  }
}
