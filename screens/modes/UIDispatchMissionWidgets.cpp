/*
 * Draws a dispatch mission's conditions, its card places and its type banner. The strip splits the
 * conditions into shared ones and slot ones and hands each to an item, which keeps its own copy
 * for ticks and tooltips. Once a mission is set up, a card list passed to the strip updates the
 * ticks, and one passed to the deck fills the places. Slot conditions, right-hand items and cards
 * are matched by index, so their order must stay the same throughout. For the deck, Init comes
 * first, then SetUp, then SetCardList, and UnInit gives the cards back.
 */
#include "screens/modes/UIDispatchMissionWidgets.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/GlobalData.h"
#include "kvl/data/AsciiText.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDispatchData.h"
#include "screens/modes/ModesWidgets.h"
#include "ui/PrefabManager.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using CT = eDISPATCH_MISSION_CONDITION_TYPE;

using KVL::Ascii::Lower;

// Turns the raw number of a condition into its enumerator's text, which becomes part of sprite
// names and text keys; renaming an enumerator would change both.
template <class E>
std::string NameOf(int value) {
  return std::string(KVL::EnumText::ToString(static_cast<E>(value)));
}

}  // namespace

namespace dispatch {

std::string Clock(double seconds) {
  // Negative time counts as zero and fractions are cut off. Hours do not wrap into days: 3725.9
  // gives 01:02:05 and 90000 gives 25:00:00.
  const int64_t whole = static_cast<int64_t>(std::max(0.0, seconds));
  return KVL::Format("{0:00}:{1:00}:{2:00}", whole / 3600, (whole / 60) % 60, whole % 60);
}

std::vector<CS_DispatchMissionConditionData> SlotConditions(
    const std::optional<std::vector<CS_DispatchMissionConditionData>>& conditions) {
  std::vector<CS_DispatchMissionConditionData> slots;
  if (!conditions) return slots;
  for (const CS_DispatchMissionConditionData& condition : *conditions) {
    // Order is kept because the position in the result is the card place the condition belongs to.
    // A missing list gives an empty result.
    if (!condition.is_condition_left) slots.push_back(condition);
  }
  return slots;
}

}  // namespace dispatch

// ---- condition item -----------------------------------------------------------------------------

void UIDispatchMissionConditionItem::SetupConditionNone() {
  // Puts the item back to a plain "nothing" icon with no arrow, level digits or tick. Setup starts
  // from this state, so each condition type switches on just what it needs and nothing stays from
  // the previous mission.
  m_objRoot->SetActive(true);
  m_sprCondition->gameObject().SetActive(true);
  m_sprCondition->set_spriteName("icon_nothing");
  if (m_sprArrowUp) m_sprArrowUp->gameObject().SetActive(false);
  m_levelRoot->SetActive(false);
  SetCheck(false);
}

void UIDispatchMissionConditionItem::SetupEmpty(int index) {
  // Dropping the old condition first matters: the tick and the tooltip both read it. The first
  // item of an empty side stays visible with the "nothing" icon, while later ones are hidden.
  m_ConditionData.reset();
  if (index == 0) {
    SetupConditionNone();
  } else {
    m_objRoot->SetActive(false);
  }
}

void UIDispatchMissionConditionItem::Setup(int index,
                                           const CS_DispatchMissionConditionData* condition) {
  if (condition == nullptr) return SetupEmpty(index);
  // Copied, because the caller's pointer is good only for the duration of the call.
  m_ConditionData = *condition;
  SetupConditionNone();
  const int value = condition->condition_value;
  switch (condition->condition_type) {
    case CT::CardGrade:
      m_sprCondition->set_spriteName(KVL::Format("icon_class_{0}", value));
      break;
    case CT::CardGradePlus:
      m_sprCondition->set_spriteName(KVL::Format("icon_class_{0}", value));
      if (m_sprArrowUp) m_sprArrowUp->gameObject().SetActive(true);
      break;
    case CT::CardEnchant:
      m_sprCondition->set_spriteName(KVL::Format("icon_enchant_{0:00}", value));
      break;
    case CT::CardLevel:
      m_sprCondition->gameObject().SetActive(false);
      m_levelRoot->SetActive(true);
      // Tens and ones are separate digit sprites: level 45 gives 4 and 5, level 7 gives 0 and 7.
      if (m_sprLevel_ten) m_sprLevel_ten->set_activeIndex(value / 10 % 10);
      if (m_sprLevel_one) m_sprLevel_one->set_activeIndex(value % 10);
      break;
    case CT::CardRace:
      m_sprCondition->set_spriteName(
          KVL::Format("btn_racetype_{0}", NameOf<eCARD_RACE_TYPE>(value)));
      break;
    case CT::CardType:
      m_sprCondition->set_spriteName(KVL::Format("btn_cardtype_{0}", NameOf<eCARD_TYPE>(value)));
      break;
    // Other types keep the "nothing" icon set above.
    default:
      break;
  }
  // The icons differ in size, so the widget is fitted to the sprite just chosen.
  m_sprCondition->MakePixelPerfect();
}

void UIDispatchMissionConditionItem::SetCheckCondition(const std::vector<int32_t>& cards,
                                                       int index) {
  // Without a condition, one card in the list is enough for the tick.
  if (!m_ConditionData) return SetCheck(!cards.empty());
  if (index < 0) {
    // One matching card satisfies a shared condition; an empty list does not.
    SetCheck(std::any_of(cards.begin(), cards.end(), [&](int32_t idn) {
      return PlayerDispatchData::IsCheckCondition(*m_ConditionData, idn);
    }));
    return;
  }
  const size_t at = static_cast<size_t>(index);
  // The size test comes first so that a place with no card is not read: with two cards, index 2 is
  // simply unticked.
  SetCheck(at < cards.size() && PlayerDispatchData::IsCheckCondition(*m_ConditionData, cards[at]));
}

void UIDispatchMissionConditionItem::SetCheck(bool check) {
  // A condition of type None stays unticked whatever the caller asks, whereas an item with no
  // condition at all can be ticked. The state is stored apart from the sprite, so IsChecked also
  // works in layouts without a tick.
  mChecked = check && !(m_ConditionData && m_ConditionData->condition_type == CT::None);
  if (m_sprCheck) m_sprCheck->set_alpha(mChecked ? 1.0f : 0.0f);
}

void UIDispatchMissionConditionItem::OnClickTooltip() {
  modes::SoundTooltip();
  // An item without a condition still makes the click sound but opens nothing.
  if (!m_ConditionData) return;
  const CS_DispatchMissionConditionData& c = *m_ConditionData;
  const std::string key =
      KVL::Format("PAGE_Dispatch_Tooltip_Condition_{0}", KVL::EnumText::ToString(c.condition_type));
  std::string text;
  switch (c.condition_type) {
    case CT::CardGrade:
    case CT::CardGradePlus:
      // Two lookups: the inner one gives the localized name of the grade, and the outer one puts
      // it into the sentence for this condition type. Race and card type work the same way, while
      // enchant and level insert the bare number.
      text = GlobalData::GetLocalizeText(
          key, GlobalData::GetLocalizeText(KVL::Format("COMMON_CardGrade_{0}", c.condition_value)));
      break;
    case CT::CardEnchant:
    case CT::CardLevel:
      text = GlobalData::GetLocalizeText(key, c.condition_value);
      break;
    case CT::CardRace:
      text = GlobalData::GetLocalizeText(
          key, GlobalData::GetLocalizeText("COMMON_CardRace_" +
                                           NameOf<eCARD_RACE_TYPE>(c.condition_value)));
      break;
    case CT::CardType:
      text = GlobalData::GetLocalizeText(
          key,
          GlobalData::GetLocalizeText("COMMON_CardType_" + NameOf<eCARD_TYPE>(c.condition_value)));
      break;
    default:
      text = GlobalData::GetLocalizeText(key);
      break;
  }
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(m_widgetTooltip.get(), {text});
  record->SetCharacterSpacing(0, 17);
  record->SetFontSizes({28});
  tooltips->Open(std::move(record));
}

// ---- condition strip ----------------------------------------------------------------------------

void UIDispatchMissionCondition::Setup(
    const std::optional<std::vector<CS_DispatchMissionConditionData>>& conditions) {
  // The member copy must be complete before the split, because both side lists hold pointers into
  // it and a later change to the vector could leave them dangling. The items take their own
  // copies, so the pointers are not needed after this call.
  m_contditionDataList = conditions.value_or(std::vector<CS_DispatchMissionConditionData>{});
  std::vector<const CS_DispatchMissionConditionData*> left;
  std::vector<const CS_DispatchMissionConditionData*> right;
  for (const CS_DispatchMissionConditionData& condition : m_contditionDataList) {
    (condition.is_condition_left ? left : right).push_back(&condition);
  }
  const auto fill = [](std::vector<engine::Ref<UIDispatchMissionConditionItem>>& items,
                       const std::vector<const CS_DispatchMissionConditionData*>& side) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (!items[i]) continue;
      // Each item is set even when its side has run out of conditions, which clears what an
      // earlier mission left. With three items and one condition, item 0 shows it and items 1 and
      // 2 are hidden.
      items[i]->Setup(static_cast<int>(i), i < side.size() ? side[i] : nullptr);
    }
  };
  fill(m_itemList_L, left);
  fill(m_itemList_R, right);
  // Laid out last, since filling the items shows and hides them.
  m_tableLeft->Reposition();
  m_tableRight->Reposition();
}

// Call after Setup, which clears the ticks. Left items look at the whole list, right items just at
// the card with their own index.
void UIDispatchMissionCondition::SetCardList(const std::vector<int32_t>& cards) {
  m_cardIdnList = cards;
  for (engine::Ref<UIDispatchMissionConditionItem>& item : m_itemList_L) {
    if (item) item->SetCheckCondition(cards, -1);
  }
  for (size_t i = 0; i < m_itemList_R.size(); ++i) {
    if (m_itemList_R[i]) m_itemList_R[i]->SetCheckCondition(cards, static_cast<int>(i));
  }
}

// ---- card places --------------------------------------------------------------------------------

void UIDispatchMissionDeck::Init(bool clickEnabled, UIBase::ClickCallback callback) {
  // Returns cards from an earlier Init, so calling it again does not put two cards in one place.
  UnInit();
  PrefabManager* prefabs = PrefabManager::Instance();
  for (engine::Ref<engine::GameObject>& place : m_CardParentList) {
    UI_CardSmall* card = prefabs != nullptr && place
                             ? prefabs->GetUI<UI_CardSmall>("UI_CardSmall", place.get())
                             : nullptr;
    if (card != nullptr) {
      card->AddWidgetsDepth(10, -1);
      card->ClickEnable(clickEnabled, callback);
    }
    // A null is stored too when no card could be made; this keeps card i in line with place i.
    mCardSmallList.emplace_back(card);
  }
}

void UIDispatchMissionDeck::UnInit() {
  for (engine::Ref<UI_CardSmall>& card : mCardSmallList) {
    if (card) {
      // The card is unset before it is released, and the list is cleared afterwards so that no
      // released card stays referenced.
      card->UnSet();
      modes::Release(card.get());
    }
  }
  mCardSmallList.clear();
}

void UIDispatchMissionDeck::SetUp(int count) {
  m_deckCount = count;
  for (size_t i = 0; i < m_CardParentList.size(); ++i) {
    if (!m_CardParentList[i]) continue;
    const bool used = static_cast<int>(i) < count;
    m_CardParentList[i]->SetActive(used);
    // Cards start hidden, leaving the place's background visible until SetCardList fills it.
    if (used && i < mCardSmallList.size() && mCardSmallList[i]) mCardSmallList[i]->SetShow(false);
  }
  m_table->Reposition();
}

void UIDispatchMissionDeck::SetUp(
    const std::vector<CS_DispatchMissionConditionData>& slotConditions) {
  // The mission has as many card places as slot conditions, and each background hints at the card
  // type or race wanted there.
  SetUp(static_cast<int>(slotConditions.size()));
  for (size_t i = 0; i < slotConditions.size() && i < m_CardConditionBg.size(); ++i) {
    UISprite* background = m_CardConditionBg[i].get();
    if (background == nullptr) continue;
    const CS_DispatchMissionConditionData& c = slotConditions[i];
    switch (c.condition_type) {
      case CT::CardType:
        background->set_spriteName(
            KVL::Format("btn_cardtype_{0}_gray", NameOf<eCARD_TYPE>(c.condition_value)));
        break;
      case CT::CardRace:
        background->set_spriteName(
            KVL::Format("btn_racetype_{0}_gray", NameOf<eCARD_RACE_TYPE>(c.condition_value)));
        break;
      case CT::None:
        background->set_spriteName("img_addCard");
        break;
      default:
        background->set_spriteName("");
        break;
    }
    background->MakePixelPerfect();
  }
}

void UIDispatchMissionDeck::SetCardList(const std::vector<int32_t>& cards) {
  const PlayerCardData& owned = PlayerCardData::Instance();
  for (size_t i = 0;
       i < m_CardParentList.size() && static_cast<int>(i) < m_deckCount && i < cards.size(); ++i) {
    if (m_CardParentList[i]) m_CardParentList[i]->SetActive(true);
    UI_CardSmall* card = i < mCardSmallList.size() ? mCardSmallList[i].get() : nullptr;
    if (card == nullptr) continue;
    if (const CS_CardData* held = owned.GetCard(cards[i])) {
      card->Setup(static_cast<const CS_CardBaseData&>(*held));
      card->UpdateAttributeIcons();
      card->SetShow(true);
    } else {
      // An id the player does not hold shows an empty place.
      card->SetShow(false);
    }
  }
}

// ---- type banner --------------------------------------------------------------------------------

void UIDispatchMissionType::Setup(eDISPATCH_MISSION_TYPE type) {
  // Two mission types have a banner; for the others the whole root is switched off.
  if (type != eDISPATCH_MISSION_TYPE::Special && type != eDISPATCH_MISSION_TYPE::Membership) {
    m_Root->SetActive(false);
    return;
  }
  m_Root->SetActive(true);
  const std::string name(KVL::EnumText::ToString(type));
  // The sprite name is lowercased but the text key keeps the enumerator's case: "Special" gives
  // img_banner_special and COMMON_DispatchMissionType_Special.
  const std::string sprite = Lower("img_banner_" + name);
  m_sprBG_L->set_spriteName(sprite);
  m_sprBG_R->set_spriteName(sprite);
  m_lblText->set_text(GlobalData::GetLocalizeText("COMMON_DispatchMissionType_" + name));
}
