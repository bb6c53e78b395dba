#pragma once
// POPUP_KeyCardSet: the choice of the account's key card among the owned cards: the current and
// the chosen key card with their leader buffs, the owned cards in one of four orders (kept for the
// run), and the chosen card's favourite mark, which is the device's own (the save file's key-card
// favourites, not the card's favourite attribute). OK sends the change; the callback's button id
// is 1 after a change the server took.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "player/PlayerCardData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIComboBox.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardSmall.h"

// The current or the chosen key card: its card and its leader buffs (the first and the last).
class UIKeyCardSetItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIKeyCardSetItem, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_DeckBuff_Desc;
  engine::Ref<UILabel> m_DeckBuff_Desc2;
  int m_AddWidgetDepth = 0;
  int m_ForcedLabelDepth = -1;
  ENGINE_OPTIONAL_REFS(m_DeckBuff_Desc, m_DeckBuff_Desc2, mCardSmall)

  void Init();
  void Setup(const CS_CardData* card, const CardInfo* info);
  void Clear() { Setup(nullptr, nullptr); }
  void UnInit();
  int32_t CardIDN() const { return mCardIdn; }

 private:
  engine::Ref<UI_CardSmall> mCardSmall;
  int32_t mCardIdn = 0;
};

class POPUP_KeyCardSet : public PopupBase {
  ENGINE_COMPONENT(POPUP_KeyCardSet, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_KeyCardSet";
  enum class eKEYCARDSET_ORDERBY : int32_t {
    Favorite = 0,
    Grade = 1,
    CreatedTime = 2,
    RaceType = 3
  };
  // The sort choice, kept for the whole run.
  static inline bool mIsDescending = true;
  static inline eKEYCARDSET_ORDERBY mCurrentSelectedOrderBy = eKEYCARDSET_ORDERBY::Favorite;

  engine::Ref<UIKeyCardSetItem> m_CurrKeyCardItem;
  engine::Ref<UIKeyCardSetItem> m_SelectedKeyCardItem;
  engine::Ref<UISpriteMulti> m_FavoriteMark;
  engine::Ref<UIDraggablePanel2> m_Scroll;
  engine::Ref<UIComboBox> m_ComboBox;
  engine::Ref<UISpriteMulti> m_OrderByDescending;
  ENGINE_REFS(m_CurrKeyCardItem, m_SelectedKeyCardItem, m_Scroll)
  ENGINE_OPTIONAL_REFS(m_FavoriteMark, m_ComboBox, m_OrderByDescending)
  ENGINE_METHODS(OnOKClicked, OnCancelClicked, OnKeyCardFavoriteClick, OnCardOrderByClick)

  static void OpenPopup(delegatePopupCallback closed);
  // The entries stably ordered by the order's keys in the direction given, the card idn last and
  // always descending; favourite tells the device's key-card favourites.
  static std::vector<CardPairDataInfo> SortedList(eKEYCARDSET_ORDERBY order,
                                                  const std::vector<CardPairDataInfo>& list,
                                                  bool is_descending,
                                                  const std::function<bool(int32_t)>& favourite);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void HandleBackKeyClicked() override { Close(); }

  void SelectCard(int32_t card_idn);
  void OnChangeOrderByCombo(eKEYCARDSET_ORDERBY order);
  void OnCardOrderByClick();
  void OnKeyCardFavoriteClick();
  void OnCancelClicked();
  void OnOKClicked();
  const std::vector<CardPairDataInfo>& List() const { return mCardPairDataList; }
  int32_t SelectedCardIDN() const { return mCurrentSelectedCardIDN; }

 private:
  void Refresh(bool reset_position);
  const CardPairDataInfo* Find(int32_t card_idn) const;

  int32_t mCurrentSelectedCardIDN = 0;
  std::vector<CardPairDataInfo> mCardPairDataList;
};

// One row of the owned cards.
class UIPopupKeyCardCardContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupKeyCardCardContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UISprite> m_New;
  engine::Ref<UISprite> m_SelectedFrame;
  ENGINE_REFS(m_CardParent, m_New, m_SelectedFrame)
  ENGINE_OPTIONAL_REFS(mCardSmall, mPopup)
  ENGINE_METHODS(OnCardClick)

  void Init(POPUP_KeyCardSet& popup);
  void Setup(const CardPairDataInfo& pair, bool selected);
  void UnInit();
  void OnCardClick();
  int32_t CardIDN() const { return mCardIdn; }

 private:
  engine::Ref<UI_CardSmall> mCardSmall;
  engine::Ref<POPUP_KeyCardSet> mPopup;
  int32_t mCardIdn = 0;
};

void RegisterPOPUP_KeyCardSetTemplate();
