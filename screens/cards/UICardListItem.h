#pragma once
// The card holders of list rows: a row takes one pooled card widget (small or middle) under its own
// object at Init, shows cards on it, and gives it back at UnInit. The selectable kinds used by the
// card picker add a check mark, a tag plate, a disable cover, a red block overlay and a ban mark,
// and tell their owner of a click. UICardQuickTabButton is the picker's grade tab.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "screens/cards/UIEquipListItem.h"
#include "ui/UIIcon.h"
#include "ui/UITabButton.h"
#include "ui/UI_CardMiddle.h"
#include "ui/UI_CardSmall.h"
#include "ui/UI_Equip.h"

struct CS_CardBaseData;
class CardInfo;

class UICardSmallListItem : public engine::Behaviour {
  ENGINE_COMPONENT(UICardSmallListItem, engine::Behaviour)

 public:
  int m_AddWidgetDepth = 0;
  // Above 0: the card's labels take this depth instead of the offset.
  int m_ForcedLabelDepth = -1;
  ENGINE_OPTIONAL_REFS(mCardSmall)

  const std::string& MobID() const { return mMobID; }
  void set_MobID(std::string id) { mMobID = std::move(id); }
  UI_CardSmall* CardSmall() const { return mCardSmall.get(); }

  // Takes a card widget only while it holds none.
  virtual void Init();
  virtual void UnInit();
  // The table row of the card; an unknown idn or id leaves the card (and MobID) as it was.
  virtual void Setup(int32_t card_idn);
  virtual void Setup(std::string_view card_id);
  // The card by idn with these values; an unknown idn shows the invalid card.
  virtual void Setup(int32_t card_idn, int16_t level, uint8_t enchant, uint8_t enchant_plus);
  virtual void UnSet();

 protected:
  engine::Ref<UI_CardSmall> mCardSmall;
  std::string mMobID;
};

class UICardMiddleListItem : public engine::Behaviour {
  ENGINE_COMPONENT(UICardMiddleListItem, engine::Behaviour)

 public:
  ENGINE_OPTIONAL_REFS(mCardMiddle)

  // The card the held widget shows; 0 without a widget.
  int32_t CardIDN() const { return mCardMiddle ? mCardMiddle->CardIDN() : 0; }
  UI_CardMiddle* CardMiddle() const { return mCardMiddle.get(); }

  virtual void Init();
  virtual void UnInit();
  // The player's card when owned (its record, set badge and marks), else the table's at level 0
  // with the lock and favourite marks hidden.
  virtual void Setup(int32_t card_idn);
  virtual void Setup(int32_t card_idn, int card_level, int card_enchent, int enchant_plus);
  virtual void Setup(const CS_CardBaseData& card_data, const CardInfo* card_info);
  virtual void UnSet();

 protected:
  engine::Ref<UI_CardMiddle> mCardMiddle;
};

class UICardQuickSelectionItem : public UICardMiddleListItem {
  ENGINE_COMPONENT(UICardQuickSelectionItem, UICardMiddleListItem)

 public:
  using delegateSelected = std::function<void(UICardQuickSelectionItem& item)>;

  engine::Vector3 m_CardMiddleScale{0.7f, 0.7f, 1.0f};
  engine::Ref<UISprite> m_CheckIcon;
  engine::Ref<UISprite> m_TagIcon;
  engine::Ref<LocalizeText> m_TagText;
  engine::Ref<UISprite> m_DisableImg;
  engine::Ref<engine::BoxCollider> m_Collider;
  engine::Ref<UISprite> m_RedBlockImg;
  engine::Ref<UISprite> m_BanMark;
  ENGINE_OPTIONAL_REFS(m_CheckIcon, m_TagIcon, m_TagText, m_DisableImg, m_Collider, m_RedBlockImg,
                       m_BanMark)
  ENGINE_METHODS(OnClicked, OnClick)

  void Init(delegateSelected selected_callback);
  void UnInit() override;
  void SetSelected(bool bSelected);
  // Off hides the plate and keeps its text.
  void SetTag(bool bMark, std::string_view mark_text);
  // With the label's outline colour ("RRGGBB" or "RRGGBBAA"; any other length: white).
  void SetTag(bool bMark, std::string_view mark_text, std::string_view effect_color);
  void SetTagkImg(std::string_view spriteName);
  // Disabled: a half cover and no touches.
  void SetEnable(bool enable);
  void SetRedBlock(bool bEnable);
  // The mark and the red overlay together; the tag plate takes img_tag and, when shown, tag_string.
  void SetBanMark(bool bEnable, std::string_view img_tag, std::string_view tag_string);
  void OnClicked();
  void OnClick() { OnClicked(); }

 private:
  using UICardMiddleListItem::Init;
  delegateSelected mCallback;
};

// The marks of a picker item over the list item it extends: check, selected frame, tag plate,
// disable cover, red block and ban mark, all off at Init. A tap hands the item (Item) to the
// picker's callback until UnInit.
template <class ListItem, class Item>
class QuickSelectionMarks : public ListItem {
 public:
  using Super = ListItem;
  enum class eTagColor : int32_t { blue = 0, gold = 1, red = 2 };
  using delegateSelected = std::function<void(Item& item)>;

  engine::Ref<UISprite> m_CheckIcon;
  engine::Ref<UISprite> m_SelectedFrame;
  engine::Ref<UISprite> m_Tag;
  engine::Ref<LocalizeText> m_TagText;
  engine::Ref<UISprite> m_DisableImg;
  engine::Ref<engine::BoxCollider> m_collider;
  engine::Ref<UISprite> m_RedBlockImg;
  engine::Ref<UISprite> m_BanMark;
  ENGINE_OPTIONAL_REFS(m_CheckIcon, m_SelectedFrame, m_Tag, m_TagText, m_DisableImg, m_collider,
                       m_RedBlockImg, m_BanMark)

  void Init(delegateSelected selected_callback);
  void UnInit() override;
  void SetChecked(bool bChecked);
  void SetSelected(bool bSelected);
  // Off also clears the text.
  void SetTag(bool bEnable, eTagColor color, std::string_view text);
  // Disabled: the cover shows and touches stop.
  void SetEnable(bool bEnable);
  void SetRedBlock(bool bEnable);
  void SetBanMark(bool bEnable);
  void OnClicked();
  void OnClick() { OnClicked(); }

 private:
  delegateSelected mCallback;
};

class UICardSmallQuickSelectionItem;
using UICardSmallQuickSelectionMarks =
    QuickSelectionMarks<UICardSmallListItem, UICardSmallQuickSelectionItem>;

class UICardSmallQuickSelectionItem : public UICardSmallQuickSelectionMarks {
  ENGINE_COMPONENT(UICardSmallQuickSelectionItem, UICardSmallQuickSelectionMarks)

 public:
  ENGINE_METHODS(OnClicked, OnClick)

  // The card the held widget shows; 0 without a widget.
  int32_t CardIDN() const { return mCardSmall ? mCardSmall->CardIDN() : 0; }
};

class UIEquipQuickSelectionItem;
using UIEquipQuickSelectionMarks = QuickSelectionMarks<UIEquipListItem, UIEquipQuickSelectionItem>;

// An equipment item of the picker: the list row's equipment icon with the marks of the small card
// item.
class UIEquipQuickSelectionItem : public UIEquipQuickSelectionMarks {
  ENGINE_COMPONENT(UIEquipQuickSelectionItem, UIEquipQuickSelectionMarks)

 public:
  ENGINE_METHODS(OnClicked, OnClick)

  int32_t EquipmentIDN() const { return mEquipmentIDN; }
  int32_t OfferEnchant() const { return mOfferEnchant; }
  UI_Equip* Equip() const { return mEquip.get(); }

  using UIEquipListItem::Init;
  using UIEquipListItem::Setup;
  using UIEquipQuickSelectionMarks::Init;
  // The equipment row of that idn with the enchant the offer gives it.
  void Setup(int32_t idn, int32_t offer_enchant);

 private:
  int32_t mEquipmentIDN = 0;
  int32_t mOfferEnchant = 0;
};

// A grade tab of the card picker (grade 0: all): the grade icon grey until selected.
class UICardQuickTabButton : public UITabButton {
  ENGINE_COMPONENT(UICardQuickTabButton, UITabButton)

 public:
  engine::Ref<UIIcon> m_GradeIcon;
  ENGINE_OPTIONAL_REFS(m_GradeIcon)

  int CardGrade = 0;
  void Setup(int grade);
  void Selected(bool is_select, bool is_force) override;
};
