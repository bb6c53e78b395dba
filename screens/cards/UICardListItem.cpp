/*
 * Wraps card widgets borrowed from the prefab manager for use in lists and adds the marks a picker
 * needs. Init takes a widget, Setup fills it and UnInit hands it back; the Setup calls of the card
 * holders do nothing visible while no widget is held. The selectable items build on these holders:
 * their Init also stores a callback and resets the marks, and a click plays a sound and passes the
 * item to that callback. Sprites and texts are optional references, checked before each use.
 */
#include "screens/cards/UICardListItem.h"

#include <string>

#include "base/UIColor.h"
#include "data/CardInfo.h"
#include "data/CardInfoManager.h"
#include "engine/ui/UILabel.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

namespace {

// Hides by transparency and leaves the sprite enabled, while Shown below switches the component
// itself. A mark has to be turned on and off with the same helper: alpha 1 does not bring back a
// disabled sprite.
void Alpha(const engine::Ref<UISprite>& sprite, bool on) {
  if (sprite) sprite->set_alpha(on ? 1.0f : 0.0f);
}

void Shown(const engine::Ref<UISprite>& sprite, bool on) {
  if (sprite) sprite->set_enabled(on);
}

void TagKey(const engine::Ref<LocalizeText>& text, std::string_view key) {
  if (text) text->SetText(key);
}

void TagOutline(const engine::Ref<LocalizeText>& text, const engine::Color& color) {
  if (!text) return;
  // The outline belongs to the UILabel on the same object as the LocalizeText; without one the
  // colour is skipped.
  if (auto* label = text->gameObject().GetComponent<UILabel>()) label->set_effectColor(color);
}

// The colour's enumerator name; a value outside the enumeration by its number.
template <class Color>
std::string TagColorName(Color color) {
  // Works for any enumeration with blue, gold and red. The names become part of a sprite name, so
  // blue gives "img_tag_blue" and an unlisted value 7 gives "img_tag_7".
  switch (color) {
    case Color::blue:
      return "blue";
    case Color::gold:
      return "gold";
    case Color::red:
      return "red";
  }
  return std::to_string(static_cast<int32_t>(color));
}

// The tag plate "img_tag_{colour}" with the colour's outline on its text; off hides it and
// clears the text.
template <class Color>
void ApplyTag(const engine::Ref<UISprite>& plate, const engine::Ref<LocalizeText>& text,
              bool enable, Color color, std::string_view key) {
  if (!enable) {
    Alpha(plate, false);
    TagKey(text, "");
    return;
  }
  Alpha(plate, true);
  if (plate) plate->set_spriteName(KVL::Format("img_tag_{0}", TagColorName(color)));
  switch (color) {
    case Color::blue:
      TagOutline(text, UIColor::GetColor("503C6E"));
      break;
    case Color::gold:
      TagOutline(text, UIColor::GetColor("6E4620"));
      break;
    case Color::red:
      TagOutline(text, UIColor::GetColor("680E00"));
      break;
    // An unlisted colour keeps the outline the text had before.
    default:
      break;
  }
  TagKey(text, key);
}

template <class Card>
engine::Ref<Card> TakeCard(engine::GameObject& parent, const char* name) {
  // Gives an empty reference when there is no manager or no such widget. The card's own click is
  // turned off before a holder gets it.
  PrefabManager* prefabs = PrefabManager::Instance();
  Card* card = prefabs != nullptr ? prefabs->GetUI<Card>(name, &parent) : nullptr;
  if (card != nullptr) card->ClickEnable(false, nullptr);
  return engine::Ref<Card>(card);
}

template <class Card>
void GiveBack(engine::Ref<Card>& card) {
  // The reference is cleared even when the manager is already gone, so the holder can take a new
  // card in a later Init.
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(card.get());
  card = nullptr;
}

}  // namespace

// ---- the small holder

void UICardSmallListItem::Init() {
  // A repeated Init keeps the card it has, so the depth below is added once for each card taken.
  if (mCardSmall) return;
  mCardSmall = TakeCard<UI_CardSmall>(gameObject(), "UI_CardSmall");
  if (mCardSmall) mCardSmall->AddWidgetsDepth(m_AddWidgetDepth, m_ForcedLabelDepth);
}

void UICardSmallListItem::UnInit() {
  GiveBack(mCardSmall);
}

void UICardSmallListItem::Setup(int32_t card_idn) {
  const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
  // An IDN that is not in the table leaves the card shown before in place; use UnSet to empty the
  // holder.
  if (info == nullptr || !mCardSmall) return;
  mCardSmall->SetShow(true);
  mCardSmall->Setup(info->IDN);
}

void UICardSmallListItem::Setup(std::string_view card_id) {
  const CardInfo* info = CardInfoManager::Instance().GetInfoByStrKey(card_id);
  if (info == nullptr) return;
  // Stored before the widget check, so a known id is remembered even when there is no card to show
  // it.
  mMobID = std::string(card_id);
  if (!mCardSmall) return;
  mCardSmall->SetShow(true);
  mCardSmall->Setup(info->IDN);
}

void UICardSmallListItem::Setup(int32_t card_idn, int16_t level, uint8_t enchant,
                                uint8_t enchant_plus) {
  if (!mCardSmall) return;
  mCardSmall->SetShow(true);
  // Passes the IDN on without a table lookup, unlike the two overloads above.
  mCardSmall->Setup(card_idn, level, enchant, enchant_plus, false);
}

void UICardSmallListItem::UnSet() {
  if (mCardSmall) mCardSmall->UnSet();
}

// ---- the middle holder

void UICardMiddleListItem::Init() {
  if (mCardMiddle) return;
  mCardMiddle = TakeCard<UI_CardMiddle>(gameObject(), "UI_CardMiddle");
}

void UICardMiddleListItem::UnInit() {
  GiveBack(mCardMiddle);
}

void UICardMiddleListItem::Setup(int32_t card_idn) {
  if (!mCardMiddle) return;
  mCardMiddle->SetShow(true);
  // An owned card shows the player's own data and equipment; any other card is shown with zeros
  // for level and enchants.
  if (const CS_CardData* owned = PlayerCardData::Instance().GetCard(card_idn)) {
    mCardMiddle->Setup(static_cast<const CS_CardBaseData&>(*owned));
    // The optional list is passed as a pointer into the player's card data, or null when the card
    // has none.
    mCardMiddle->SetupEquipSet(owned->equipment_list ? &*owned->equipment_list : nullptr);
  } else {
    mCardMiddle->Setup(card_idn, 0, 0, 0, false);
  }
  // The marks read the player's card: a card not owned shows neither.
  mCardMiddle->UpdateAttributeIcons();
}

// Shows the given values whether or not the player owns the card, and leaves the equipment set and
// attribute icons untouched.
void UICardMiddleListItem::Setup(int32_t card_idn, int card_level, int card_enchent,
                                 int enchant_plus) {
  if (!mCardMiddle) return;
  mCardMiddle->SetShow(true);
  mCardMiddle->Setup(card_idn, card_level, card_enchent, enchant_plus, false);
}

void UICardMiddleListItem::Setup(const CS_CardBaseData& card_data, const CardInfo* card_info) {
  if (!mCardMiddle) return;
  mCardMiddle->SetShow(true);
  // A caller that already has the table row can pass it along; null is allowed and uses the
  // overload that takes the data alone.
  if (card_info != nullptr) {
    mCardMiddle->Setup(card_data, *card_info);
  } else {
    mCardMiddle->Setup(card_data);
  }
  mCardMiddle->SetupEquipSet(card_data.equipment_list ? &*card_data.equipment_list : nullptr);
  mCardMiddle->UpdateAttributeIcons();
}

void UICardMiddleListItem::UnSet() {
  if (mCardMiddle) mCardMiddle->UnSet();
}

// ---- the selectable middle item

void UICardQuickSelectionItem::Init(delegateSelected selected_callback) {
  mCallback = std::move(selected_callback);
  // Comes before the scale below, because this is where the card is taken.
  UICardMiddleListItem::Init();
  Alpha(m_CheckIcon, false);
  Alpha(m_TagIcon, false);
  if (mCardMiddle) mCardMiddle->transform().set_localScale(m_CardMiddleScale);
  SetEnable(true);
  Shown(m_RedBlockImg, false);
  // Also hides the tag and clears its sprite name, so SetTagkImg has to be called after Init.
  SetBanMark(false, "", "");
}

void UICardQuickSelectionItem::UnInit() {
  mCallback = nullptr;
  UICardMiddleListItem::UnInit();
}

void UICardQuickSelectionItem::SetSelected(bool bSelected) {
  Alpha(m_CheckIcon, bSelected);
}

void UICardQuickSelectionItem::SetTag(bool bMark, std::string_view mark_text) {
  Alpha(m_TagIcon, bMark);
  // Turning the tag off keeps its old text, which is hidden along with the plate.
  if (bMark) TagKey(m_TagText, mark_text);
}

void UICardQuickSelectionItem::SetTag(bool bMark, std::string_view mark_text,
                                      std::string_view effect_color) {
  SetTag(bMark, mark_text);
  if (bMark) TagOutline(m_TagText, UIColor::GetColor(effect_color));
}

void UICardQuickSelectionItem::SetTagkImg(std::string_view spriteName) {
  if (m_TagIcon) m_TagIcon->set_spriteName(std::string(spriteName));
}

// Disabling dims the item to half and switches the collider off with it.
void UICardQuickSelectionItem::SetEnable(bool enable) {
  if (m_DisableImg) m_DisableImg->set_alpha(enable ? 0.0f : 0.5f);
  if (m_Collider) m_Collider->set_enabled(enable);
}

void UICardQuickSelectionItem::SetRedBlock(bool bEnable) {
  Shown(m_RedBlockImg, bEnable);
}

// Drives the red block and the tag as well as the ban mark, and replaces the tag's sprite even
// when turning off. A SetRedBlock(true) or SetTag(true) made earlier is lost after
// SetBanMark(false), so call this first.
void UICardQuickSelectionItem::SetBanMark(bool bEnable, std::string_view img_tag,
                                          std::string_view tag_string) {
  Shown(m_BanMark, bEnable);
  Shown(m_RedBlockImg, bEnable);
  SetTagkImg(img_tag);
  Alpha(m_TagIcon, bEnable);
  if (bEnable) TagKey(m_TagText, tag_string);
}

void UICardQuickSelectionItem::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mCallback) mCallback(*this);
}

// ---- the picker items' marks

template <class ListItem, class Item>
void QuickSelectionMarks<ListItem, Item>::Init(delegateSelected selected_callback) {
  mCallback = std::move(selected_callback);
  // The list item's own Init takes the card or equipment widget; the marks are then reset so
  // nothing shows from earlier use.
  ListItem::Init();
  Alpha(m_CheckIcon, false);
  Alpha(m_SelectedFrame, false);
  SetTag(false, eTagColor::gold, "");
  SetEnable(true);
  Shown(m_RedBlockImg, false);
  Shown(m_BanMark, false);
}

template <class ListItem, class Item>
void QuickSelectionMarks<ListItem, Item>::UnInit() {
  // Dropped first, so a click after this point still sounds but reaches nobody.
  mCallback = nullptr;
  ListItem::UnInit();
}

template <class ListItem, class Item>
void QuickSelectionMarks<ListItem, Item>::SetChecked(bool bChecked) {
  // Check and selection are separate marks here, whereas SetSelected of the middle item switches
  // its check icon.
  Alpha(m_CheckIcon, bChecked);
}

template <class ListItem, class Item>
void QuickSelectionMarks<ListItem, Item>::SetSelected(bool bSelected) {
  Alpha(m_SelectedFrame, bSelected);
}

template <class ListItem, class Item>
void QuickSelectionMarks<ListItem, Item>::SetTag(bool bEnable, eTagColor color,
                                                 std::string_view text) {
  ApplyTag(m_Tag, m_TagText, bEnable, color, text);
}

template <class ListItem, class Item>
void QuickSelectionMarks<ListItem, Item>::SetEnable(bool bEnable) {
  Shown(m_DisableImg, !bEnable);
  if (m_collider) m_collider->set_enabled(bEnable);
}

template <class ListItem, class Item>
void QuickSelectionMarks<ListItem, Item>::SetRedBlock(bool bEnable) {
  Shown(m_RedBlockImg, bEnable);
}

template <class ListItem, class Item>
void QuickSelectionMarks<ListItem, Item>::SetBanMark(bool bEnable) {
  // Touches the ban mark alone; unlike in the middle item, the red block and the tag have to be
  // set separately.
  Shown(m_BanMark, bEnable);
}

template <class ListItem, class Item>
void QuickSelectionMarks<ListItem, Item>::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The cast is valid because Item derives from this template with itself as the argument, so the
  // callback receives the complete item and not just its marks.
  if (mCallback) mCallback(static_cast<Item&>(*this));
}

// The template's bodies live in this .cpp, so each pairing in use must be instantiated here; a new
// one left out would fail to link.
template class QuickSelectionMarks<UICardSmallListItem, UICardSmallQuickSelectionItem>;
template class QuickSelectionMarks<UIEquipListItem, UIEquipQuickSelectionItem>;

// ---- the equipment item

void UIEquipQuickSelectionItem::Setup(int32_t idn, int32_t offer_enchant) {
  mEquipmentIDN = idn;
  // Kept as the full int32_t; the base takes a uint8_t, so offers from 0 to 255 reach it
  // unchanged.
  mOfferEnchant = offer_enchant;
  UIEquipListItem::Setup(idn, static_cast<uint8_t>(offer_enchant));
}

// ---- the grade tab

void UICardQuickTabButton::Setup(int grade) {
  // Remembered because Selected draws the icon again from it, so Setup has to run before the first
  // Selected.
  CardGrade = grade;
  // Selected passes !is_select in the same place, so true here draws the tab as not selected.
  if (m_GradeIcon) m_GradeIcon->SetupCardGradeIcon(grade, true);
}

void UICardQuickTabButton::Selected(bool is_select, bool is_force) {
  UITabButton::Selected(is_select, is_force);
  if (m_GradeIcon) m_GradeIcon->SetupCardGradeIcon(CardGrade, !is_select);
}
