/*
 * Runs the soul tower tutorial and the separate introduction of the second tower. The tutorial is
 * a forced dialogue that fills a deck before its talk, while the introduction starts from a page
 * event and ends in a guide to the rank. mRunGuide keeps the introduction from cutting into the
 * tutorial.
 */
#include "screens/modes/Dialogue_SoulTower.h"

#include <algorithm>

#include "net/messages/Enums.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/modes/PAGE_SoulTower.h"

namespace {

using T = eFORCED_DIALOGUE_TYPE;

}  // namespace

bool Dialogue_SoulTower::CheckAllDialogue() {
  if (CheckForcedDialogue(T::SoulTower)) return true;
  return DialogueManager::CheckAllDialogue();
}

bool Dialogue_SoulTower::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (!DueOn(PAGE_SoulTower::kPageName, type)) return false;
  // For another type that is due, the answer is true without any talk being started here.
  if (type != T::SoulTower) return true;
  const int last = LastStep(type);
  PrepareDeck();
  PlayerSoulTowerData& towers = PlayerSoulTowerData::Instance();
  // When both flags are set, the tutorial is reported at its completing step and no talk starts.
  // The false lets CheckAllDialogue go on to the base class's check.
  if (towers.HasFlag(eSoultowerFlag::SeasonFinished) &&
      towers.HasFlag(eSoultowerFlag::UseSeasonFinishedInfo)) {
    Report(type, PlayerData::Instance().mGameConfig().GetForcedDialogueCompleteStep(type), false);
    return false;
  }
  mRunGuide = kRunGuide;
  if (last < 1) Report(type, 1, false);
  TalkOn(kTutorialTalk);
  return true;
}

// Overwrites saved deck 1 with the best power deck, or with the top cards when there is none.
// Empty places are dropped: {12, 0, 15} becomes {12, 15}. Without play data the fallback asks for
// 0 cards.
void Dialogue_SoulTower::PrepareDeck() {
  SaveUserData& save = SaveData::Instance();
  save.set_SoulTowerLastSelectedDeckIdx(1);
  SaveUserData::SaveDeckData* deck = save.GetSoulTowerDeck(1);
  if (deck == nullptr) return;
  deck->card_idns.clear();
  const PlayerCardData& cards = PlayerCardData::Instance();
  if (const CS_CardDeckData* best = cards.FindBestPowerDeck()) {
    for (int32_t idn : {best->card_idn_1, best->card_idn_2, best->card_idn_3}) {
      if (idn > 0) deck->card_idns.push_back(idn);
    }
  } else {
    const auto& play = PlayerSoulTowerData::Instance().PlayData();
    for (const CS_CardData* card : cards.GetTopCardList(play ? play->max_card_count : 0))
      deck->card_idns.push_back(card->card_idn);
  }
  save.DoSave();
  if (auto* page = gameObject().GetComponent<PAGE_SoulTower>()) page->RefreshDeck();
}

void Dialogue_SoulTower::CustomEvent(std::string_view name, engine::Component* sender) {
  if (name != "PAGE_SoulTower_Tower2Begin" || IsRunGuide()) return;
  if (Context().IsClientDialogueDone(eClientDialogueFlagV2::SoulTower2Introduce)) return;
  auto* page = dynamic_cast<PAGE_SoulTower*>(sender);
  if (page == nullptr || page->ContentType() != ePORTAL_CONTENS::SoulTower2) return;
  // Marked as done before the talk starts, so a talk that is broken off does not come again.
  Context().CompleteClientDialogue(eClientDialogueFlagV2::SoulTower2Introduce);
  TalkOn(kTower2Talk);
}

void Dialogue_SoulTower::OnDialogueTalkFinished(int scene) {
  if (!OnPage(PAGE_SoulTower::kPageName) || scene != kTower2Talk || mRunGuide == kRunGuide) return;
  auto* page = gameObject().GetComponent<PAGE_SoulTower>();
  if (page != nullptr) GuideAt(kTower2Talk, 1, page->m_Guide_Tower2_Rank.get());
}
