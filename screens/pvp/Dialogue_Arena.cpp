/*
 * Drives the arena page's guided scenes from events that arrive by name. CustomEvent sends them to
 * TutorialEvent while a guide runs and to Introduction otherwise, so mRunGuide decides which set
 * of events is understood. A started talk continues through OnDialogueTalkFinished and
 * OnGuideFinished, which use the scene and step numbers to choose the next pointer, talk or click.
 * The first tutorial battle may have to wait for the server: the step is reported first and the
 * acknowledgment handler starts the battle.
 */
#include "screens/pvp/Dialogue_Arena.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kvl/data/Format.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/Enums.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "screens/pvp/PAGE_Arena.h"
#include "screens/pvp/PvpCards.h"
#include "screens/pvp/PvpShell.h"

namespace {
using T = eFORCED_DIALOGUE_TYPE;
}  // namespace

bool Dialogue_Arena::CheckAllDialogue() {
  // The base class's dialogues come first; the arena tutorial is tried when none of them has
  // started, so one check starts at most one.
  if (DialogueManager::CheckAllDialogue()) return true;
  return CheckForcedDialogue(T::PvP_Arena);
}

bool Dialogue_Arena::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (!DueOn(kPageName, type)) return false;
  RunGuideFor(type);
  return true;
}

bool Dialogue_Arena::MakeDefaultDeck() {
  SaveUserData& save = SaveData::Instance();
  const SaveUserData::SaveDeckData* selected = save.GetArenaSelected();
  // A selected deck with at least one card is the player's own choice and is left alone.
  if (selected != nullptr && !selected->IsEmpty()) return false;
  const auto& config = PlayerArenaData::Instance().ArenaConfig();
  const size_t max = config ? config->deck_card_max : 0;
  std::vector<int32_t> ids;
  for (const CardPairDataInfo& pair : pvp_cards::OwnedStrongestFirst()) {
    // Takes cards from the strong end until the limit is reached: with a limit of 3 and cards
    // ordered 104, 103, 102, 101, the deck becomes 104, 103, 102. Without a configuration the
    // limit is 0 and no card is taken.
    if (ids.size() >= max) break;
    ids.push_back(pair.m_Card->card_idn);
  }
  if (SaveUserData::SaveDeckData* deck = save.GetArenaDeck(1)) {
    deck->deckname = pvp_shell::Text("PAGE_Arena_DefaultDeck", 1);
  }
  save.ArenaDeckUpdate(1, ids);
  return true;
}

void Dialogue_Arena::CustomEvent(std::string_view name, engine::Component*) {
  if (!OnPage(kPageName)) return;
  if (IsRunGuide()) {
    TutorialEvent(name);
  } else {
    Introduction(name);
  }
}

void Dialogue_Arena::TutorialEvent(std::string_view name) {
  // Event names are compared letter by letter, so this spelling must stay equal to the one used
  // where the event is raised.
  if (name == "RefreshAreanInfo") {
    if (PlayerArenaData::Instance().IsArenaClosed()) {
      Complete(T::PvP_Arena);
      // Clearing the guide sends later events to Introduction, so a promotion can still be
      // introduced on this visit.
      mRunGuide.clear();
      return;
    }
    // Step 0 means the tutorial has not begun; with a stored step the opening talk is skipped and
    // just the deck is checked.
    if (LastStep(T::PvP_Arena) == 0) {
      // The third line names the Rookie league's tiers.
      Talk(1001, &gameObject(), true, true, false, [this](int scene, int step, std::string& text) {
        if (scene != 1001 || step != 3 || !OnPage(kPageName)) return;
        text = KVL::Format(text, PAGE_Arena::CurrentTierTooltipText(eARENA_LEAGUE_TYPE::Rookie));
      });
    }
    // MakeDefaultDeck stands first so that the deck is made even without a page; the page redraws
    // its selection when there is a new deck.
    if (MakeDefaultDeck() && mPage) mPage->m_Deck->RefreshSelected();
  } else if (name == "OnBeginSearch") {
    // A new search arms the one-shot flag again, so UpdateSearching can act once more.
    mAlreadySendPacket = false;
    Context().LockInputWithoutNetworkCheck();
  } else if (name == "UpdateSearching") {
    // Progress updates repeat, and the flag lets one through: 0.01 is too early, 0.03 acts, and
    // later updates return here.
    if (!mPage || mPage->SearchProgress() <= 0.02f || mAlreadySendPacket) return;
    mAlreadySendPacket = true;
    // With a step already stored the battle starts directly. Otherwise step 1 is reported, and the
    // battle starts when its acknowledgment comes back.
    if (LastStep(T::PvP_Arena) != 0) {
      mPage->OnStartTutorialBattle();
    } else {
      Report(T::PvP_Arena, 1, true);
    }
  } else if (name == "CancelSearching") {
    // Reporting the configured final step ends the tutorial after a timeout; a search cancelled in
    // another way leaves the progress as it was.
    if (mPage && mPage->LastCancelTimeout()) {
      Report(T::PvP_Arena,
             PlayerData::Instance().mGameConfig().GetForcedDialogueCompleteStep(T::PvP_Arena),
             false);
    }
  }
}

void Dialogue_Arena::Introduction(std::string_view name) {
  eClientDialogueFlagV2 flag{};
  int scene = 0;
  if (name == "ArenaPromotion") {
    flag = eClientDialogueFlagV2::ArenaPromotion;
    scene = 1011;
  } else if (name == "ArenaLeagueMaster") {
    flag = eClientDialogueFlagV2::ArenaMasterLeague;
    scene = 1021;
  } else {
    return;
  }
  if (Context().IsClientDialogueDone(flag)) return;
  // The flag is set before the talk, so an introduction that is interrupted does not play again.
  // Setting mRunGuide then keeps a second introduction from starting over this one.
  Context().CompleteClientDialogue(flag);
  mRunGuide = std::string(name);
  TalkOn(scene);
}

void Dialogue_Arena::GuideOnPosition(int scene, int step, engine::GameObject* target) {
  GuideAt(scene, step, target);
}

void Dialogue_Arena::OnDialogueTalkFinished(int scene) {
  if (!mPage) return;
  switch (scene) {
    case 1001:
      GuideOnPosition(1001, 2, mPage->m_Guide_League.get());
      break;
    case 1002:
      // Points at the page's guide button when there is one, else at the position of the big start
      // button.
      if (engine::GameObject* button = mPage->m_Guide_StartBattle()) {
        GuideOn(1002, 1, button);
      } else {
        GuideOnPosition(1002, 1, mPage->m_BigStartBattleBtn.m_StarBattleButton.get());
      }
      break;
    case 1011:
      GuideOnPosition(1011, 1, &mPage->m_StartPromotionBtn.m_Root->gameObject());
      break;
    case 1021:
      GuideOnPosition(1021, 1, &mPage->m_TierInfo->gameObject());
      break;
    default:
      break;
  }
}

void Dialogue_Arena::OnGuideFinished(int scene, int step) {
  if (!mPage) return;
  if (scene == 1001 && step == 2) {
    GuideOnPosition(1001, 3, mPage->m_Guide_Rank.get());
  } else if (scene == 1001 && step == 3) {
    TalkOn(1002);
  } else if (scene == 1002 && step == 1) {
    // The guide stays set here, because the search events that follow the click must still reach
    // TutorialEvent.
    mPage->OnStartBattleClick();
  } else if (scene == 1011 && step == 1) {
    mRunGuide.clear();
  } else if (scene == 1021 && step == 1) {
    GuideOnPosition(1021, 2, &mPage->m_RankerScroll->m_ArenaMessage->gameObject());
  } else if (scene == 1021 && step == 2) {
    GuideOnPosition(1021, 3, &mPage->m_Information->gameObject());
  } else if (scene == 1021 && step == 3) {
    GuideOnPosition(1021, 4, mPage->m_Information->m_RewardHelpBtn.get());
  } else if (scene == 1021 && step == 4) {
    mRunGuide.clear();
  }
}

void Dialogue_Arena::G2C_ForcedDialogueCompleteStepAckHandler(
    const G2C_ForcedDialogueCompleteStepAck& packet) {
  DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(packet);
  // Step 1 is the one UpdateSearching reports. The page is checked again because the player may
  // have left while the answer was on its way.
  if (packet.dialogue_type == T::PvP_Arena && packet.complete_step == 1 && OnPage(kPageName) &&
      mPage) {
    mPage->OnStartTutorialBattle();
  }
}
