/*
 * Runs the duel tutorial as a chain of scenes: 801 over the opponent slots, 802 over ranking and
 * history, 803 to the start button. CheckForcedDialogue opens it, and the two finish callbacks
 * alternate, a finished talk placing a pointer and a finished pointer leading to the next pointer
 * or talk. Page events come in through CustomEvent, which reports progress and fills the deck
 * while the guide runs.
 */
#include "screens/pvp/Dialogue_Duel.h"

#include "net/messages/Enums.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDuelData.h"
#include "screens/pvp/PAGE_Duel.h"

namespace {
using T = eFORCED_DIALOGUE_TYPE;
}  // namespace

bool Dialogue_Duel::CheckAllDialogue() {
  if (DialogueManager::CheckAllDialogue()) return true;
  return CheckForcedDialogue(T::PvP_Duel);
}

bool Dialogue_Duel::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  // Types other than the duel tutorial are refused here, since the talk started below belongs to
  // it alone.
  if (type != T::PvP_Duel || !DueOn(kPageName, type)) return false;
  RunGuideFor(type);
  TalkOn(801);
  return true;
}

void Dialogue_Duel::FillAttackDeck() {
  PlayerDuelData& duel = PlayerDuelData::Instance();
  PlayerCardData& cards = PlayerCardData::Instance();
  // Asking for as many cards as the player owns gives the whole collection in rank order.
  const std::vector<const CS_CardData*> top = cards.GetTopCardList(cards.GetHaveCardCount());
  for (int position = 0; position < duel.DuelConfig().deck_card_max; ++position) {
    const size_t at = static_cast<size_t>(position);
    // Positions past the last card are written as 0 so that no card from an earlier deck stays
    // there: with 5 positions and 3 cards, positions 3 and 4 become 0.
    duel.DuelDeckUpdate(eDuelDeckType::Attack, position,
                        at < top.size() && top[at] != nullptr ? top[at]->card_idn : 0);
  }
}

void Dialogue_Duel::CustomEvent(std::string_view name, engine::Component*) {
  if (!OnPage(kPageName)) return;
  if (name == "OnDuelBattleClickedCallback") {
    // Clicking the battle button is the progress that counts, so step 1 is reported here and not
    // when a pointer finishes.
    if (IsRunGuide()) Report(T::PvP_Duel, 1, false);
  } else if (name == "G2C_DuelInfoGetAckHandler") {
    // Only the tutorial's first duel gets the strongest cards: a player's own deck stays as it is
    // on every later visit.
    if (IsRunGuide() && PlayerDuelData::Instance().DuelConfig().version == 2) FillAttackDeck();
  }
}

void Dialogue_Duel::OnDialogueTalkFinished(int scene) {
  if (!OnPage(kPageName) || !mPage) return;
  switch (scene) {
    case 801:
      GuideAt(801, 3, mPage->m_Guide_Slot2.get());
      break;
    case 802:
      GuideAt(802, 1, mPage->m_Guide_Rank.get());
      break;
    case 803: {
      const UIDuel_OtherUser* first = mPage->OtherUser(0);
      // The start pointer needs an opponent in the first slot. With nobody there the configured
      // final step is reported instead, so the tutorial does not wait for a duel that cannot be
      // started.
      if (first != nullptr && first->DuelUser()) {
        GuideOn(803, 1, mPage->m_Guide_Start.get());
      } else {
        Report(T::PvP_Duel,
               PlayerData::Instance().mGameConfig().GetForcedDialogueCompleteStep(T::PvP_Duel),
               false);
      }
      break;
    }
    default:
      break;
  }
}

void Dialogue_Duel::OnGuideFinished(int scene, int step) {
  if (!OnPage(kPageName) || !mPage) return;
  if (scene == 801 && step == 3) {
    GuideAt(801, 4, mPage->m_Guide_Slot3.get());
  } else if (scene == 801 && step == 4) {
    TalkOn(802);
  } else if (scene == 802 && step == 1) {
    GuideAt(802, 2, mPage->m_Guide_History.get());
  } else if (scene == 802 && step == 2) {
    TalkOn(803);
  }
}
