/*
 * Fills one row of the card list, chooses the single mark it shows, and carries its card to the
 * deck by dragging. Init comes first, as it provides the card widget and the drag settings. Setup
 * then stores the pair that taps, the drag check and the drop all read. A drag runs from
 * StartDragging through OnDragDropStart to OnDragDropRelease, and the dragged row is remembered in
 * a static reference, so there is one at a time for all rows.
 */
#include "screens/cards/UICardManagementCardContent.h"

#include <algorithm>
#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIDragScrollView.h"
#include "player/PlayerData.h"
#include "player/PlayerDispatchData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/cards/PAGE_CardManagement.h"
#include "screens/cards/UICardManagementCardInDeck.h"
#include "screens/cards/UICardManagementCardList.h"
#include "screens/cards/UICardManagementDragDropEquipArea.h"
#include "ui/PrefabManager.h"

namespace {

// ShowTag uses the name twice, as the end of the text key and as the colour code: MarkNew gives
// the key "PAGE_CardManagement_MarkNew" and the colour "MarkNew". Renaming one here needs both
// entries to follow.
const char* TagName(UICardManagementCardContent::CardTag tag) {
  using Tag = UICardManagementCardContent::CardTag;
  switch (tag) {
    case Tag::MarkCurrentDeckSet:
      return "MarkCurrentDeckSet";
    case Tag::MarkOtherDeckSet:
      return "MarkOtherDeckSet";
    case Tag::MarkNew:
      return "MarkNew";
    case Tag::MarkEnchant:
      return "MarkEnchant";
    case Tag::MarkGet:
      return "MarkGet";
    case Tag::MarkSupporter:
      return "MarkSupporter";
    case Tag::None:
      break;
  }
  return "";
}

// A null list holds nothing, so callers may pass on a missing list unchecked.
bool Holds(const std::vector<int32_t>* list, int32_t idn) {
  return list != nullptr && std::find(list->begin(), list->end(), idn) != list->end();
}

}  // namespace

void UICardManagementCardContent::Init(PAGE_CardManagement& page, UICardManagementCardList& list) {
  mPage_CardManagement = &page;
  mCardManagementList = &list;
  // A widget already held or already under the parent is reused, so repeated Init calls do not
  // stack widgets. If none can be had, mCard stays empty and Setup skips the card.
  if (!mCard) {
    mCard = m_CardParent->GetComponentInChildren<UI_CardMiddle>(true);
    if (!mCard) {
      if (PrefabManager* prefabs = PrefabManager::Instance()) {
        mCard = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", m_CardParent.get());
      }
    }
    // Touches go to the row, not to the card widget.
    if (mCard) mCard->ClickEnable(false, nullptr);
  }
  // A touch must rest 0.2 s before it drags, which leaves quick swipes to the list; a copy then
  // follows the finger.
  restriction = Restriction::PressAndHold;
  cloneOnDrag = true;
  pressAndHoldDelay = 0.2f;
  interactable = true;
  if (m_Block) m_Block->set_alpha(0.0f);
  if (m_Restraint) m_Restraint->set_alpha(0.0f);
}

void UICardManagementCardContent::Setup(const CardPairDataInfo& pair, uint8_t selected_current_deck,
                                        bool is_block, bool is_event_deck, bool is_restraint) {
  mCardPairData = pair;
  CardTag tag = CardTag::None;
  if (pair.m_Card) {
    const int32_t idn = pair.m_Card->card_idn;
    if (mCard) {
      mCard->SetShow(true);
      mCard->Setup(static_cast<const CS_CardBaseData&>(*pair.m_Card));
      mCard->UpdateAttributeIcons();
      mCard->SetDisable(false);
    }
    if (m_Restraint) m_Restraint->set_alpha(is_event_deck && is_restraint ? 1.0f : 0.0f);
    // The first match wins: new, then the shown deck, then another deck. An event deck is compared
    // with the saved event selection alone and has no other-deck mark.
    if (pair.m_IsNew) {
      tag = CardTag::MarkNew;
    } else if (is_event_deck) {
      const SaveUserData::SaveDeckData* deck = SaveData::Instance().GetEventDungeonSelected();
      if (deck != nullptr && Holds(&deck->card_idns, idn)) tag = CardTag::MarkCurrentDeckSet;
    } else {
      // With deck 2 shown, a card in decks 1 and 2 gets the current mark, one in 1 and 3 the other
      // mark, and one in no deck gets none.
      const std::vector<int32_t> decks = PlayerCardData::Instance().FindInDecks(idn);
      if (std::find(decks.begin(), decks.end(), selected_current_deck) != decks.end()) {
        tag = CardTag::MarkCurrentDeckSet;
      } else if (!decks.empty()) {
        tag = CardTag::MarkOtherDeckSet;
      }
    }
    // Tested last and outside the chain, so being lent out or on a mission replaces even the new
    // mark.
    if (PlayerGuildData::Instance().IsUsingGuildSupport(idn) ||
        PlayerDispatchData::Instance().IsMissionProgressCard(idn)) {
      tag = CardTag::MarkSupporter;
    }
  } else {
    if (mCard && pair.m_Info != nullptr) {
      mCard->SetShow(true);
      mCard->Setup(pair.m_Info->IDN);
      // A blocked row already has the block overlay, so the widget's own disabled look is used
      // only on rows without it.
      mCard->SetDisable(!is_block);
    }
    if (m_Restraint) m_Restraint->set_alpha(0.0f);
    tag = CardTag::MarkGet;
  }
  ShowTag(tag);
  if (m_Block) m_Block->set_alpha(is_block ? 1.0f : 0.0f);
}

void UICardManagementCardContent::ShowTag(CardTag tag) {
  mTag = tag;
  // None is -1 and no sprite index, so it must leave before the cast below.
  if (tag == CardTag::None) {
    if (m_CardMark) m_CardMark->set_alpha(0.0f);
    return;
  }
  if (m_CardMark) {
    m_CardMark->set_alpha(1.0f);
    // The enum values are the sprite indexes, MarkNew being 2, so reordering the enum changes the
    // pictures.
    m_CardMark->set_activeIndex(static_cast<int>(tag));
  }
  if (m_CardMarkText) {
    m_CardMarkText->set_text(
        GlobalData::GetLocalizeText(std::string("PAGE_CardManagement_") + TagName(tag)));
    m_CardMarkText->set_effectColor(UIColor::GetColorCode(TagName(tag)));
  }
}

void UICardManagementCardContent::OnClick() {
  // Rows of cards the player does not own ignore taps.
  if (mCardPairData.m_Card && mCardManagementList)
    mCardManagementList->OnCardClicked(mCardPairData);
}

bool UICardManagementCardContent::IsDragEnable() const {
  if (PlayerData::Instance().GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::GachaGuide) == 0)
    return false;
  if (!mCardPairData.m_Card || !mPage_CardManagement) return false;
  const int32_t idn = mCardPairData.m_Card->card_idn;
  const uint8_t deck =
      mPage_CardManagement->m_DeckScroll ? mPage_CardManagement->m_DeckScroll->NowSelectDeck() : 0;
  SaveUserData& save = SaveData::Instance();
  // Each mode keeps its deck in a different place, and the card must be missing from that one to
  // be draggable. With 101 and 102 saved, 101 stays put and 103 drags. Where no deck is saved,
  // nothing can hold the card, so it drags.
  switch (mPage_CardManagement->BattleMode()) {
    case eBattleMode::SoulTower2:
      return !Holds(&PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS, idn);
    case eBattleMode::SoulTower: {
      const SaveUserData::SaveDeckData* saved = save.GetSoulTowerDeckSelected();
      return saved == nullptr || !Holds(&saved->card_idns, idn);
    }
    case eBattleMode::EventDungeon: {
      const SaveUserData::SaveDeckData* saved = save.GetEventDungeonSelected();
      return saved == nullptr || !Holds(&saved->card_idns, idn);
    }
    default: {
      const std::vector<int32_t> cards = PlayerCardData::Instance().GetDeckCardList(deck);
      return !Holds(&cards, idn);
    }
  }
}

void UICardManagementCardContent::StartDragging() {
  if (!IsDragEnable()) return;
  mDragAndDropCardContent = this;
  // The row leaves the list: the list stops following the finger until the drop.
  if (auto* scroll = GetComponent<UIDragScrollView>()) {
    // The scroll view gets its release before it is switched off, so it is not left with a press
    // that never ends.
    scroll->OnPress(false);
    scroll->set_enabled(false);
  }
  UIDragDropItem::StartDragging();
}

void UICardManagementCardContent::OnDragDropStart() {
  UIDragDropItem::OnDragDropStart();
  engine::GameObject* item = dragged();
  if (item == nullptr) return;
  // The dragged copy carries no mark or block overlay.
  if (auto* copy = item->GetComponent<UICardManagementCardContent>()) {
    if (copy->m_CardMark) copy->m_CardMark->set_alpha(0.0f);
    if (copy->m_Block) copy->m_Block->set_alpha(0.0f);
  }
  TweenScale::Begin(*item, 0.1f, {1.2f, 1.2f, 1.0f});
  // Nothing of the copy under the finger may take the drop from the surface below it.
  std::vector<engine::Collider*> colliders;
  item->GetComponentsInChildren(colliders, true);
  for (engine::Collider* collider : colliders) collider->set_enabled(false);
}

void UICardManagementCardContent::OnDragDropRelease(engine::GameObject* surface) {
  UICardManagementCardContent* dragging = mDragAndDropCardContent.get();
  if (surface != nullptr && dragging != nullptr) {
    const int32_t idn = dragging->CardIDN();
    // The slot is tried first, so a surface carrying both components equips once, into that slot.
    if (auto* slot = surface->GetComponent<UICardManagementCardInDeck>()) {
      slot->DragAndDropEquipCard(idn);
    } else if (auto* area = surface->GetComponent<UICardManagementDragDropEquipArea>()) {
      area->EquipCard(idn);
    }
  }
  // Reached on every drop, including one on nothing or on another kind of surface, so the static
  // reference is cleared and the scrolling stopped in StartDragging resumes.
  mDragAndDropCardContent = nullptr;
  if (auto* scroll = GetComponent<UIDragScrollView>()) scroll->set_enabled(true);
  UIDragDropItem::OnDragDropRelease(surface);
}

void UICardManagementCardContent::DragAndDropCard(int32_t card_idn) {
  if (mPage_CardManagement) mPage_CardManagement->UnEquipCard(card_idn);
}

void UICardManagementCardContent::SetPackageState(bool shown, bool enable, bool selected) {
  if (m_PackageCheck) m_PackageCheck->set_alpha(shown && selected ? 1.0f : 0.0f);
  // This only raises the cover. Setup is what puts it back to the filter's state, so call this
  // after Setup, and run Setup again to uncover the row.
  if (shown && !enable && m_Block) m_Block->set_alpha(1.0f);
}
