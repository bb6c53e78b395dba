/*
 * Runs a page introduction gated by mRunGuide. The page check arms it, the list's arrival starts
 * the talk, and the talk's end either points at a dungeon row or ends the introduction and heads
 * home. Choosing a dungeon counts only after that row guide has been placed, which
 * mIsOnSelectedDungeon records.
 */
#include "screens/dialogue/Dialogue_EventDungeon.h"

#include <vector>

#include "base/GlobalData.h"
#include "data/DialogueGuideInfo.h"
#include "net/messages/Enums.h"
#include "player/PlayerCardData.h"
#include "player/SaveData.h"

bool Dialogue_EventDungeon::CheckAllDialogue() {
  if (CheckClientDialogue(eClientDialogueType::SpecialDungeon)) {
    mRunGuide = kRunGuide;
    return true;
  }
  return DialogueManager::CheckAllDialogue();
}

// Clearing mRunGuide also makes CustomEvent ignore every later page event.
void Dialogue_EventDungeon::EndIntroduction() {
  SaveData::Instance().RemoveClientDialogue(eClientDialogueType::SpecialDungeon);
  mRunGuide.clear();
}

void Dialogue_EventDungeon::CustomEvent(std::string_view name, engine::Component*) {
  if (mRunGuide != kRunGuide || name.empty()) return;
  if (name == "EventDungeonListGetAck") {
    // Outside the global regions the introduction is shown once, so it is marked done at once.
    if (!GlobalData::IsGlobal({eGlobalType::WL, eGlobalType::CN})) EndIntroduction();
    TalkOn(kIntroTalk);
  } else if (name == "OnSelectedDungeon") {
    if (!mIsOnSelectedDungeon || Row(kGuideScene, 2) == nullptr) return;
    SaveUserData& save = SaveData::Instance();
    save.set_EventDungeonLastSelectedDeckIdx(1);
    // Deck 1 takes the three cards of the player's card deck 1. If either deck is missing the
    // saved cards stay as they are, and the guide still moves to the enter button.
    if (SaveUserData::SaveDeckData* deck = save.GetEventDungoneDeck(1)) {
      if (const CS_CardDeckData* first = PlayerCardData::Instance().GetCardDeck(1)) {
        deck->card_idns = {first->card_idn_1, first->card_idn_2, first->card_idn_3};
      }
    }
    GuideOn(kGuideScene, 2, m_EnterDungeonBtn.get());
  }
}

void Dialogue_EventDungeon::OnDialogueTalkFinished(int scene) {
  if (scene != kIntroTalk) return;
  const DialogueGuideInfo* guide = Row(kGuideScene, 1);
  if (guide == nullptr) return;
  engine::GameObject* row = mHost != nullptr ? mHost->ListRowOf(guide->GuideValue) : nullptr;
  // An unset host counts the same as an unlisted dungeon.
  if (row == nullptr) {
    EndIntroduction();
    // With no unlock popup to wait for, the way home is taken at once: nothing else would end it.
    if (!CheckAllUnlockedPopup(
            [this](int btn, const ValueArray& params) { OnCloseUnlockPopup(btn, params); })) {
      OnCloseUnlockPopup(0, {});
    }
    return;
  }
  GuideOn(kGuideScene, 1, row);
  mIsOnSelectedDungeon = true;
}

// Both arguments are ignored, so the direct call with 0 and no values acts just like a popup
// closing.
void Dialogue_EventDungeon::OnCloseUnlockPopup(int, const ValueArray&) {
  Context().LoadPage("PAGE_Main");
}
