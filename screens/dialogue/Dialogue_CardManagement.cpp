/*
 * Moves the card management page's tutorials forward one step at a time, pointing guides at
 * widgets obtained from mHost and opening talks by scene number. The entry points (page check,
 * finished talk, finished guide, popup event, server answer) read LastStep or the answered step
 * and choose what follows, so a tutorial can resume in the middle. A skip takes a second path:
 * SkipForceDialogue reports a later step, the answer to that report carries out the skipped work
 * by request, and the answer to a deck change leads on to the next talk or home. Requests sent by
 * a skip lock input first, and their answer handlers unlock it.
 */
#include "screens/dialogue/Dialogue_CardManagement.h"

#include "data/DialogueGuideInfo.h"
#include "engine/tasks/TaskHandle.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_CardDeckShort.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/CardMessages.h"
#include "net/messages/Enums.h"

namespace {

using T = eFORCED_DIALOGUE_TYPE;

// Zero marks an empty slot, so card 0 is refused first; without that test a deck with a free slot
// would seem to hold it.
bool Holds(const CS_CardDeckShort& deck, int card) {
  return card != 0 &&
         (deck.card_idn_1 == card || deck.card_idn_2 == card || deck.card_idn_3 == card);
}

// The deck's first empty slot; null when full.
std::int32_t* FirstEmpty(CS_CardDeckShort& deck) {
  // The pointer leads into the caller's deck, so writing through it edits the deck that is then
  // sent. Slots are tried in order: {12, 0, 0} yields the second one.
  for (std::int32_t* slot : {&deck.card_idn_1, &deck.card_idn_2, &deck.card_idn_3}) {
    if (*slot == 0) return slot;
  }
  return nullptr;
}

// Numbers other than 1 and 2 give the third slot. The skips use this to pick which card a full
// deck gives up.
std::int32_t& Slot(CS_CardDeckShort& deck, int number) {
  return number == 1 ? deck.card_idn_1 : number == 2 ? deck.card_idn_2 : deck.card_idn_3;
}

}  // namespace

// A missing row reads as 0, the same number that stands for no card, so callers need one test for
// both cases.
int Dialogue_CardManagement::Value(int scene, int step) const {
  const DialogueGuideInfo* row = Row(scene, step);
  return row != nullptr ? row->GuideValue : 0;
}

int Dialogue_CardManagement::Value2(int scene, int step) const {
  const DialogueGuideInfo* row = Row(scene, step);
  return row != nullptr ? row->GuideValue2 : 0;
}

bool Dialogue_CardManagement::CheckAllDialogue() {
  // This runs before the base check, so the reset buttons go off whether or not a dialogue then
  // starts.
  if (mHost != nullptr && !Context().IsDue(*this, T::GachaGuide) && LastStep(T::GachaGuide) == 0)
    mHost->DisableDeckResetButtons();
  return DialogueManager::CheckAllDialogue();
}

// Resumes a tutorial from its last step, so each branch shows what comes after that step. The
// guide is set running before the switch, and steps with nothing to do on this page call Stop,
// which is why the result is read from IsRunGuide at the end.
bool Dialogue_CardManagement::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (!DueOn(kPageName, type) || mHost == nullptr) return false;
  const int step = LastStep(type);
  RunGuideFor(type);
  switch (type) {
    case T::BasicGuide:
      if (step == 1) {
        TalkOn(203);
        Context().TrackingEvent(CardDeckStartToken, "tutorial_carddeck_start");
      } else if (step == 4) {
        const int card = Value(323, 6);
        engine::GameObject* entry = mHost->ListCard(card);
        // With the card already in the selected deck, or absent from the list, there is nothing to
        // tap. Step 5 is then reported as if the card had been equipped, so the tutorial does not
        // wait for an event that cannot come.
        if (!mHost->DeckHas(0, card) && entry != nullptr) {
          GuideOn(323, 6, entry);
        } else {
          Report(type, 5);
        }
      } else if (step == 6 || step == 7) {
        if (engine::GameObject* slot = mHost->FirstDeckSlot()) {
          GuideOn(361, 5, slot);
        } else {
          Report(type, 8);
        }
      } else {
        Stop();
      }
      break;
    case T::GachaGuide:
      if (step == 2) {
        if (engine::GameObject* card = mHost->FirstListCardNotIn(0)) {
          GuideOn(403, 2, card);
          Context().TrackingEvent(CardStartToken, "tutorial_card_start");
        } else {
          Report(type, 3);
        }
      } else if (step == 3) {
        TalkOn(404);
      } else {
        Stop();
      }
      break;
    case T::EquipmentUpgradeGuide:
      if (step == 0) {
        TalkOn(522);
      } else if (step == 1) {
        GuideOn(522, 2, mHost->FirstListCard());
      } else if (step == 2) {
        GuideOn(523, 99, mHost->FirstListCard());
      } else {
        Stop();
      }
      break;
    case T::CardPieceGuide:
      if (step == 2) {
        // Without the card that row 604/2 names there is nothing to level up, so the whole
        // tutorial is completed instead of one step.
        if (engine::GameObject* card = mHost->ListCard(Value(604, 2))) {
          GuideOn(604, 2, card);
        } else {
          Complete(type);
        }
      } else {
        Stop();
      }
      break;
    default:
      Stop();
      break;
  }
  return IsRunGuide();
}

// Fills deck 1 with two cards, one pass for each. An empty deck gets guide 203/1; once the first
// card is in, the equip animation event calls this again and the second slot gets 203/3; after the
// next card neither test holds and talk 204 closes the part. Callers must have checked mHost.
void Dialogue_CardManagement::AfterDeckTalk() {
  if (mHost->Deck1Empty()) {
    GuideOn(203, 1, mHost->FirstListCardNotIn(1));
  } else if (engine::GameObject* slot = mHost->Deck1EmptySecondSlot()) {
    GuideOn(203, 3, slot);
  } else {
    Stop();
    TalkOn(204);
  }
}

void Dialogue_CardManagement::OnDialogueTalkFinished(int scene) {
  // A talk can end after the player has left the page, when the widgets wanted below are no longer
  // the ones on show.
  if (!OnPage(kPageName) || mHost == nullptr) return;
  switch (scene) {
    case 203:
      AfterDeckTalk();
      break;
    case 204:
      Report(T::BasicGuide, 2);
      break;
    case 324:
    case 363:
      // The running guide is cleared first, so the pointer to the back button stands on its own
      // and later popup events are not taken as tutorial steps.
      Stop();
      GuideOn(324, 1, mHost->BackButton());
      break;
    case 364:
    case 365:
      // Continues the card detail introduction, which alternates guide and talk. Guide 364 at the
      // level-up button leads to talk 364, its end to guide 365 at the enchant widget, then talk
      // 365, guide 366 at the equipment widget and talk 366, which has no follow-up here.
      GuideAt(scene + 1, 1,
              mTempPopupCardDetail
                  ? mHost->GetDetailWidget(mTempPopupCardDetail.get(),
                                           scene == 364 ? W::ActiveEnchant : W::EquipmentGuide)
                  : nullptr);
      break;
    case 404:
      // Value2 of row 404/1 names the card to take apart. If the list lacks it, step 4 is
      // reported, which leads to the back button.
      if (engine::GameObject* card = mHost->ListCard(Value2(404, 1))) {
        GuideOn(404, 1, card);
      } else {
        Report(T::GachaGuide, 4);
      }
      break;
    case 522:
      Report(T::EquipmentUpgradeGuide, 1);
      break;
    case 523: {
      engine::Component* detail = mHost->OpenCardDetail();
      engine::GameObject* weapon = detail != nullptr ? mHost->InfoPanelWeapon(detail) : nullptr;
      // The order of these tests matters. A tutorial that is no longer needed gets its closing
      // talk 524 even when a weapon widget exists; otherwise the widget is pointed at, and with no
      // popup or no widget the tutorial is completed so that it cannot hang.
      if (detail != nullptr && !Context().NeedForcedDialogue(T::EquipmentUpgradeGuide)) {
        TalkOn(524);
        Stop();
      } else if (weapon != nullptr) {
        GuideOn(523, 1, weapon);
      } else {
        Complete(T::EquipmentUpgradeGuide);
        Stop();
      }
      break;
    }
    case 525:
    case 606:
      GoHome();
      break;
    case 605:
      Report(T::CardPieceGuide, 3);
      break;
    default:
      break;
  }
}

void Dialogue_CardManagement::OnGuideFinished(int scene, int step) {
  if ((scene == 364 || scene == 365 || scene == 366) && step == 1) {
    TalkOn(scene);
  } else if (scene == 522 && (step == 2 || step == 3)) {
    // Input stays locked while the popup and its equipment list open, so that no stray tap gets in
    // between. CustomEvent unlocks it at POPUP_CardDetail_EquipListAniFinish.
    Context().LockInput();
  } else if (scene == 605 && step == 3) {
    Stop();
    TalkOn(606);
  } else if (scene == 604 && step == 3) {
    OnCardPieceGuideCallback(scene, step);
  }
}

void Dialogue_CardManagement::OnCardPieceGuideCallback(int scene, int step) {
  if (scene != 604 || step != 3 || mHost == nullptr) return;
  engine::Component* detail = mHost->OpenCardDetail();
  // A successful press leaves the guide running, because POPUP_CardLevelUp_Begin has to find it to
  // open talk 605. With no popup or a refused press that event would not follow, so the tutorial
  // ends here.
  if (detail != nullptr && mHost->PressDetailLevelUp(detail)) return;
  Complete(T::CardPieceGuide);
  Stop();
}

void Dialogue_CardManagement::G2C_ForcedDialogueCompleteStepAckHandler(
    const G2C_ForcedDialogueCompleteStepAck& packet) {
  // The base handler goes first, since the code below asks NeedForcedDialogue for the state after
  // this answer.
  DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(packet);
  if (mHost == nullptr) return;
  const int step = packet.complete_step;
  switch (packet.dialogue_type) {
    case T::BasicGuide:
      if (step == 5) {
        Stop();
        TalkOn(324);
      } else if (step == 2) {
        Stop();
        GuideOn(204, 1, mHost->BackButton());
      }
      break;
    case T::GachaGuide:
      if (step == 4) {
        Stop();
        GuideOn(404, 4, mHost->BackButton());
      } else if (step == 3) {
        TalkOn(404);
      }
      // Tested after the step branches and for every step, so a finished tutorial stops running
      // whatever number the answer carried.
      if (!Context().NeedForcedDialogue(T::GachaGuide)) Stop();
      break;
    case T::EquipmentUpgradeGuide:
      if (step == 2) {
        TalkOn(523);
      } else if (step == 1) {
        GuideOn(522, 2, mHost->FirstListCard());
      }
      break;
    case T::CardPieceGuide:
      if (step == 3) {
        // Step 3 is reported when talk 605 ends, and the level-up popup may have been closed by
        // then. Without its widget the tutorial is completed.
        if (engine::GameObject* guide = mHost->LevelUpPopupGuide()) {
          GuideOn(605, 1, guide);
        } else {
          Complete(T::CardPieceGuide);
          Stop();
        }
      }
      break;
    default:
      break;
  }
}

// Works in two stages: first it switches off buttons, which applies with or without a running
// guide, then it shows either the one-time introduction or the guide that fits the running
// tutorial's step.
void Dialogue_CardManagement::DetailBegin(engine::Component* popup) {
  // Buttons of tutorials not begun stay off.
  if (!Context().IsDue(*this, T::GachaGuide) && LastStep(T::GachaGuide) == 0) {
    const int basic = LastStep(T::BasicGuide);
    // At steps 1 and 4 BasicGuide itself points at the deck button (203/2, 203/4 and 323/7), so
    // disabling it there would block the tutorial.
    if (basic != 1 && basic != 4) mHost->DisableDetailButton(popup, W::DeckEquip);
    mHost->DisableDetailButton(popup, W::Disassemble);
  }
  if (!Context().IsDue(*this, T::EquipmentUpgradeGuide) && LastStep(T::EquipmentUpgradeGuide) == 0)
    mHost->DisableDetailButton(popup, W::ItemEquip);
  if (!IsRunGuide()) {
    if (!Context().IsClientDialogueDone(eClientDialogueFlagV2::EnhanceCard)) {
      // The flag is set before the guide appears, so the introduction is not repeated even if the
      // popup is closed halfway.
      Context().CompleteClientDialogue(eClientDialogueFlagV2::EnhanceCard);
      // Kept because the later talks report just a scene number, and OnDialogueTalkFinished needs
      // this popup to find the next widgets.
      mTempPopupCardDetail = popup;
      GuideAt(364, 1, mHost->GetDetailWidget(popup, W::LevelUp));
    }
    return;
  }
  if (Running(T::BasicGuide)) {
    const int step = LastStep(T::BasicGuide);
    if (step == 6 || step == 7) {
      GuideOn(361, 6, mHost->GetDetailWidget(popup, W::ActiveEnchant));
    } else if (step == 4) {
      GuideOn(323, 7, mHost->GetDetailWidget(popup, W::DeckEquip));
    } else if (step == 1) {
      // Uses the same deck tests as AfterDeckTalk, so the popup guide matches the list guide:
      // 203/1 is followed by 203/2, and 203/3 by 203/4. With both slots filled no guide is shown.
      if (mHost->Deck1Empty()) {
        GuideOn(203, 2, mHost->GetDetailWidget(popup, W::DeckEquip));
      } else if (mHost->Deck1EmptySecondSlot() != nullptr) {
        GuideOn(203, 4, mHost->GetDetailWidget(popup, W::DeckEquip));
      }
    }
  } else if (Running(T::GachaGuide)) {
    const int step = LastStep(T::GachaGuide);
    if (step == 3) {
      GuideOn(404, 2, mHost->GetDetailWidget(popup, W::Disassemble));
    } else if (step == 2) {
      GuideOn(403, 3, mHost->GetDetailWidget(popup, W::DeckEquip));
    }
  } else if (Running(T::EquipmentUpgradeGuide)) {
    const int step = LastStep(T::EquipmentUpgradeGuide);
    if (step == 2) {
      // Reopening the popup at step 2 repeats talk 523, whose end looks up the weapon widget in
      // the popup now open.
      TalkOn(523);
    } else if (step == 1) {
      GuideOn(522, 3, mHost->GetDetailWidget(popup, W::Equipment));
    }
  } else if (Running(T::CardPieceGuide) && LastStep(T::CardPieceGuide) == 2) {
    GuideAt(604, 3, mHost->GetDetailWidget(popup, W::LevelUp));
  }
}

void Dialogue_CardManagement::CustomEvent(std::string_view name, engine::Component* sender) {
  if (mHost == nullptr) return;
  // Handled before the running guide is tested, because the button locks and the introduction also
  // apply when no tutorial runs.
  if (name == "POPUP_CardDetail_Begin") {
    if (sender != nullptr) DetailBegin(sender);
    return;
  }
  if (!IsRunGuide()) return;
  if (Running(T::BasicGuide)) {
    const int step = LastStep(T::BasicGuide);
    if (name == "PAGE_CardManagement_PlayEquipAnimation") {
      // The same animation ends two different parts: at step 4 the enchant card has been equipped,
      // while at step 1 AfterDeckTalk decides whether a second card is still due.
      if (step == 4) {
        Report(T::BasicGuide, 5);
      } else if (step == 1) {
        AfterDeckTalk();
      }
    }
  } else if (Running(T::GachaGuide)) {
    const int step = LastStep(T::GachaGuide);
    if (name == "EquipEndAni") {
      if (step == 2) Report(T::GachaGuide, 3);
    } else if (name == "UIChangeCover_Setup") {
      // The cover is sought over the slot holding the card of row 403/4. Without it the tutorial
      // reports step 4, so it goes on to the back button and not to talk 404.
      if (engine::GameObject* cover = mHost->CoverOverSlotOf(Value(403, 4))) {
        GuideOn(403, 4, cover);
      } else {
        Report(T::GachaGuide, 4);
      }
    } else if (name == "UICardManagementCardList_Refreash") {
      // Repeated at each list refresh during step 2, which puts the two cards of row 404/1 back at
      // places 1 and 2 for the guides that follow.
      if (step == 2) {
        mHost->MoveListCard(Value(404, 1), 1);
        mHost->MoveListCard(Value2(404, 1), 2);
      }
    } else if (name == "POPUP_CardDisassemble_Begin") {
      // Cancelling the disassembly counts like finishing it: both events below report step 4, so
      // the player is not forced to give up a card.
      GuideOn(404, 3, mHost->PopupGuideWidget(sender));
    } else if (name == "POPUP_CardDisassemble_Cancel" ||
               name == "POPUP_CardDisassemble_CardExtractionAck") {
      Report(T::GachaGuide, 4);
    }
  } else if (Running(T::EquipmentUpgradeGuide)) {
    if (name == "UICardManagementCardList_Refreash") {
      mHost->MoveStrongestOwnedCardFirst();
    } else if (name == "POPUP_ItemManagement_Begin" || name == "POPUP_Equipment_Equip_Begin") {
      GuideOn(522, 5, mHost->PopupGuideWidget(sender));
    } else if (name == "POPUP_Equipment_Equiped_Begin") {
      GuideOn(523, 2, mHost->PopupGuideWidget(sender));
    } else if (name == "POPUP_CardDetail_EquipAck") {
      Report(T::EquipmentUpgradeGuide, 2);
    } else if (name == "POPUP_CardDetail_EquipListAniFinish") {
      // At other steps this animation is not part of the tutorial, so the input lock is left as it
      // is too.
      if (LastStep(T::EquipmentUpgradeGuide) != 1) return;
      Context().UnlockInput();
      // Row 522/4 also supplies the weapon that the list refresh event moves to the front, so the
      // guide normally finds it there. If it is absent, step 2 is reported as though it had been
      // equipped.
      if (engine::GameObject* weapon = mHost->EquipmentListWeapon(Value(522, 4))) {
        GuideOn(522, 4, weapon);
      } else {
        Report(T::EquipmentUpgradeGuide, 2);
      }
    } else if (name == "UIPopupCardDetailEquipmentList_Refreash") {
      mHost->MoveEquipmentFirst(Value(522, 4));
    }
  } else if (Running(T::CardPieceGuide)) {
    if (name == "UIChangeCover_Setup") {
      if (engine::GameObject* cover = mHost->CoverOverSlotOf(Value(605, 3))) {
        GuideOn(605, 3, cover);
      } else {
        Stop();
      }
    } else if (name == "POPUP_CardLevelUp_Begin") {
      // Talk 605 belongs to step 2. Its end reports step 3, and the answer to that points at the
      // popup's own widget.
      if (LastStep(T::CardPieceGuide) == 2) TalkOn(605);
    } else if (name == "POPUP_CardLevelUp_Success") {
      // The next guide needs the deck button of a card detail popup, so success coming from
      // another sender ends the tutorial instead.
      if (sender != nullptr && mHost->IsCardDetail(sender)) {
        Report(T::CardPieceGuide, 4);
        GuideOn(605, 2, mHost->GetDetailWidget(sender, W::DeckEquip));
      } else {
        Complete(T::CardPieceGuide);
        Stop();
      }
    } else if (name == "POPUP_CardLevelUp_Failed") {
      Complete(T::CardPieceGuide);
      Stop();
    }
  }
}

// Rounds the last step up to the end of the part being played, so one skip passes one part. For
// BasicGuide, 0 and 1 become 2, 2 to 4 become 5, and 5 to 7 become 8; a skip at step 3 fails the
// first test, passes the second and reports 5. Popups are closed first because the guides pointed
// into them.
void Dialogue_CardManagement::SkipForceDialogue(eFORCED_DIALOGUE_TYPE type) {
  Context().CloseAllPopups();
  const int a = LastStep(type);
  switch (type) {
    case T::BasicGuide:
      if (a < 2) {
        ReportWithSkip(type, 2);
        Context().TrackingEvent(CardDeckSkipToken, "tutorial_carddeck_skip");
      } else if (a <= 4) {
        ReportWithSkip(type, 5);
      } else if (a <= 7) {
        ReportWithSkip(type, 8);
      }
      break;
    case T::GachaGuide:
      if (a < 3) {
        ReportWithSkip(type, 3);
        Context().TrackingEvent(CardSkipToken, "tutorial_card_skip");
      } else if (a == 3) {
        ReportWithSkip(type, 4);
      }
      break;
    case T::EquipmentUpgradeGuide:
      if (a < 2) {
        ReportWithSkip(type, 2);
      } else if (a == 2) {
        ReportWithSkip(type, 3);
      } else {
        GoHome();
      }
      break;
    case T::CardPieceGuide: {
      const int card = Value(604, 2);
      if (a >= 4) {
        GoHome();
      } else if (mHost != nullptr && card != 0 && mHost->OwnsCard(card)) {
        // The skip raises the card to the account's level in one request: at card level 3 and
        // account level 7 the count is 4. Step 4 is reported from the answer, so the level-up is
        // done before the deck is changed. A card already at that level needs no request.
        const int level = mHost->CardLevel(card);
        const int accountLevel = mHost->AccountLevel();
        if (level < accountLevel) {
          Context().LockInput();
          mHost->RequestLevelUpPoint(card, level, accountLevel - level,
                                     Answered([](Dialogue_CardManagement& self) {
                                       self.ReportWithSkip(T::CardPieceGuide, 4);
                                     }));
        } else {
          ReportWithSkip(type, 4);
        }
      } else {
        Complete(type);
        Stop();
      }
      break;
    }
    default:
      DialogueManager::SkipForceDialogue(type);
      break;
  }
}

// Continues after a deck sent by SendDeck has been answered. The page is refreshed first so that
// the guides below point at widgets showing the new deck.
void Dialogue_CardManagement::G2C_SkipForceDialogueAckHandler(
    const G2C_ForceDialogueCustomSettingAck& packet) {
  DialogueManager::G2C_SkipForceDialogueAckHandler(packet);
  if (mHost == nullptr) return;
  mHost->Refresh();
  if (Running(T::BasicGuide)) {
    const int step = LastStep(T::BasicGuide);
    if (step <= 2) {
      GoHome();
    } else if (step <= 5) {
      GuideOn(324, 1, mHost->BackButton());
    }
  } else if (Running(T::GachaGuide)) {
    // The cover for swapping a card may still be up from the part that was skipped, and it would
    // lie over the page during talk 404.
    mHost->HideChangeCover();
    const int step = LastStep(T::GachaGuide);
    if (step <= 3) {
      TalkOn(404);
    } else if (step == 4) {
      GoHome();
    }
  } else if (Running(T::CardPieceGuide)) {
    if (LastStep(T::CardPieceGuide) <= 4) {
      Stop();
      TalkOn(606);
    }
  } else if (Running(T::EquipmentUpgradeGuide)) {
    Stop();
    TalkOn(525);
  }
}

// The tutorial goes on in G2C_SkipForceDialogueAckHandler once this is answered, so callers leave
// the next talk or guide to that handler.
void Dialogue_CardManagement::SendDeck(const CS_CardDeckShort& deck) {
  C2G_ForceDialogueCustomSetting packet;
  packet.update_carddeck_short = deck;
  Context().SendCustomSetting(*this, packet);
}

void Dialogue_CardManagement::G2C_ForcedDialogueCompleteStepAckWithSkipHandler(
    const G2C_ForcedDialogueCompleteStepAck& packet) {
  DialogueManager::G2C_ForcedDialogueCompleteStepAckWithSkipHandler(packet);
  if (mHost == nullptr) return;
  const int step = packet.complete_step;
  switch (packet.dialogue_type) {
    case T::BasicGuide:
      if (step == 8) {
        SkipEnchant();
      } else if (step == 5) {
        // Three outcomes: the card is already in deck 1 and the player is sent to the back button;
        // it is owned and goes into the first free slot; or it is not owned or the deck is full,
        // and the tutorial is completed without replacing a card the player chose.
        std::optional<CS_CardDeckShort> deck = mHost->GetDeck(1);
        const int card = Value(323, 6);
        if (deck && card != 0 && Holds(*deck, card)) {
          Stop();
          GuideOn(324, 1, mHost->BackButton());
        } else if (std::int32_t* slot =
                       deck && mHost->OwnsCard(card) ? FirstEmpty(*deck) : nullptr) {
          *slot = card;
          SendDeck(*deck);
        } else {
          Complete(T::BasicGuide);
        }
      } else if (step == 2) {
        std::optional<CS_CardDeckShort> deck = mHost->GetDeck(1);
        if (!deck) {
          Complete(T::BasicGuide);
          break;
        }
        // Takes the first two cards in list order and leaves the third slot as it was. ListCardIdn
        // gives 0 past the end, so a list of one card leaves the second slot empty.
        deck->card_idn_1 = mHost->ListCardIdn(0);
        deck->card_idn_2 = mHost->ListCardIdn(1);
        SendDeck(*deck);
      }
      break;
    case T::GachaGuide: {
      if (step == 4) {
        const int card = Value2(404, 1);
        if (card == 0 || !mHost->OwnsCard(card)) break;
        Context().LockInput();
        // The answer may come after this component is gone; the reference is tested in the
        // callback so that a late answer is dropped.
        engine::Ref<Dialogue_CardManagement> self(this);
        mHost->RequestCardExtraction(card, [self](const G2C_CardExtractionAck& ack) {
          if (self) self->G2C_CardExtractionAckHandler(ack);
        });
        break;
      }
      if (step > 3) break;
      const int card = mHost->ListCardIdn(0);
      std::optional<CS_CardDeckShort> deck = mHost->GetDeck(0);
      if (card == 0 || !deck) {
        Complete(T::GachaGuide);
      } else if (Holds(*deck, card)) {
        // Nothing has to be sent, so the step is reported the ordinary way, and the ordinary
        // answer handler opens talk 404.
        Report(T::GachaGuide, 3);
      } else {
        // A full deck gives up its third card: {5, 6, 7} with card 9 becomes {5, 6, 9}, while {5,
        // 0, 7} becomes {5, 9, 7}.
        std::int32_t* slot = FirstEmpty(*deck);
        (slot != nullptr ? *slot : Slot(*deck, 3)) = card;
        SendDeck(*deck);
      }
      break;
    }
    case T::EquipmentUpgradeGuide:
      SkipEquipment();
      break;
    case T::CardPieceGuide: {
      if (step != 4) break;
      const int card = Value(604, 2);
      std::optional<CS_CardDeckShort> deck = mHost->GetDeck(1);
      if (card == 0 || !deck || mHost->ListCardIdn(0) == 0) {
        Complete(T::CardPieceGuide);
      } else if (Holds(*deck, card)) {
        Complete(T::CardPieceGuide);
        Stop();
        TalkOn(606);
      } else {
        // Here a full deck gives up its second card, not its third: {5, 6, 7} with card 9 becomes
        // {5, 9, 7}.
        std::int32_t* slot = FirstEmpty(*deck);
        (slot != nullptr ? *slot : Slot(*deck, 2)) = card;
        SendDeck(*deck);
      }
      break;
    }
    default:
      break;
  }
}

// Wraps a follow-up so that it runs in a fixed order: unlock input, refresh the page, then act.
// Actions can therefore look up widgets in the refreshed list and open talks the player can
// answer. Use it with a LockInput just before the request, since the unlock here is its
// counterpart.
std::function<void()> Dialogue_CardManagement::Answered(
    std::function<void(Dialogue_CardManagement&)> action) {
  engine::Ref<Dialogue_CardManagement> self(this);
  return [self, action = std::move(action)] {
    if (!self) return;
    self->Context().UnlockInput();
    if (self->mHost != nullptr) self->mHost->Refresh();
    action(*self);
  };
}

// Enchants the first card of the selected deck with the two pieces of row 362/1. If the deck, its
// first card or either piece is missing, talk 363 follows at once, so both ways end in the same
// talk.
void Dialogue_CardManagement::SkipEnchant() {
  std::optional<CS_CardDeckShort> deck = mHost->GetDeck(0);
  const int piece = Value(362, 1);
  const int piece2 = Value2(362, 1);
  if (!deck || deck->card_idn_1 == 0 || !mHost->OwnsCardPiece(piece) ||
      !mHost->OwnsCardPiece(piece2)) {
    TalkOn(363);
    return;
  }
  Context().LockInput();
  mHost->RequestEnchantAdvance(deck->card_idn_1, piece, piece2,
                               Answered([](Dialogue_CardManagement& self) {
                                 // The closing callback runs later than this answer, when the
                                 // script may be gone, so it holds a reference of its own.
                                 engine::Ref<Dialogue_CardManagement> script(&self);
                                 self.mHost->OpenCardMakeEnchant([script] {
                                   if (script) script->TalkOn(363);
                                 });
                               }));
}

void Dialogue_CardManagement::SkipEquipment() {
  // The first card in the list and the weapon of row 524/1 are what the requests below are built
  // from; with either at 0 the tutorial is completed instead.
  const int card = mHost->ListCardIdn(0);
  const int weapon = Value(524, 1);
  if (card == 0 || weapon == 0) {
    Complete(T::EquipmentUpgradeGuide);
    return;
  }
  const int expand = mHost->WeaponSocketExpandId(card);
  const int owned = mHost->OwnedEquipmentCount(weapon);
  if (expand < 0 && owned >= 2) {
    Context().LockInput();
    mHost->RequestCompositionUpgrade(card, weapon, expand,
                                     Answered([](Dialogue_CardManagement& self) {
                                       self.Stop();
                                       self.TalkOn(525);
                                     }));
  } else if (expand < 0) {
    Stop();
    TalkOn(525);
  } else if (owned >= 1) {
    Context().LockInput();
    mHost->RequestEquip(card, weapon, Answered([](Dialogue_CardManagement& self) {
                          // Looked up after the answer's refresh, because the list may have been
                          // rebuilt since the request. An empty list completes the tutorial.
                          if (engine::GameObject* first = self.mHost->FirstListCard()) {
                            self.GuideOn(523, 99, first);
                          } else {
                            self.Complete(T::EquipmentUpgradeGuide);
                          }
                        }));
  } else {
    Complete(T::EquipmentUpgradeGuide);
  }
}

std::vector<CS_RewardData> Dialogue_CardManagement::ExtractionRewards(
    const G2C_CardExtractionAck& packet) {
  std::vector<CS_RewardData> rewards;
  const auto add = [&](eREWARD_TYPE type, int value, int count) {
    CS_RewardData reward;
    reward.reward_type = type;
    reward.reward_value = value;
    reward.reward_count = count;
    rewards.push_back(reward);
  };
  // Parts absent from the answer add nothing, so the result may be empty. Expanded equipment comes
  // one entry per item with count 1 and is not merged: three plain items 10 and one expanded item
  // 10 give two rewards, (10, 3) and (10, 1).
  if (packet.piece_data)
    add(eREWARD_TYPE::CardPieceIDN, packet.piece_data->card_idn, packet.extraction_piece_count);
  for (const CS_PossessedEquipData& equipment :
       packet.add_unequip_equipment_data_list.value_or(std::vector<CS_PossessedEquipData>{}))
    add(eREWARD_TYPE::EquipmentIDN, equipment.idn, equipment.count);
  for (const CS_EquipmentExpandData& equipment :
       packet.add_unequip_equipment_expand_data_list.value_or(
           std::vector<CS_EquipmentExpandData>{}))
    add(eREWARD_TYPE::EquipmentIDN, equipment.equipment_idn, 1);
  return rewards;
}

void Dialogue_CardManagement::G2C_CardExtractionAckHandler(const G2C_CardExtractionAck& packet) {
  // Pairs with the lock taken before RequestCardExtraction. This request does not go through
  // Answered, because its answer carries the rewards, so unlocking and refreshing are repeated
  // here.
  Context().UnlockInput();
  if (mHost != nullptr) mHost->Refresh();
  if (Context().GameConfigFlag(eGameConfigFlag::DisableCardExtractionShowPiece)) {
    GoHome();
    return;
  }
  StartTask(AppearCardExtractionReward(ExtractionRewards(packet), packet.reward_apply_data),
            "AppearCardExtractionReward");
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to the packet's data could dangle after the first wait.
engine::Task Dialogue_CardManagement::AppearCardExtractionReward(
    std::vector<CS_RewardData> rewards, std::optional<CS_RewardApplyData> delta) {
  // The presentation is stepped once per frame until it reports its end, which holds back the way
  // home until the rewards have been shown.
  engine::Task show = Context().PresentRewards(std::move(rewards), std::move(delta));
  while (show.Step()) co_await engine::NextFrame{};
  GoHome();
}
