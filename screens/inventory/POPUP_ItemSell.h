#pragma once
// POPUP_ItemSell: sells, uses or opens one owned thing in a chosen count, from 1 up to the most
// allowed. The increase, decrease and max/min buttons move the count; the action button sends the
// kind's request and closes once it is answered: button 0 after a sale, 1 after a use, 2 after an
// opening (-1 for a plain close).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/GameItemInfo.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "player/PlayerCardData.h"
#include "screens/inventory/SellableItem.h"
#include "screens/inventory/UIHaveItemInfo.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIIcon.h"
#include "ui/UIRadioButtonManager.h"

struct G2C_GameItemUsedAck;

class PopupItemSell_Property : public PopupProperty {
 public:
  eSELLABLE_POPUP_TYPE m_PopupType = eSELLABLE_POPUP_TYPE::Sell;
  eSELLABLE_ITEM_TYPE m_ItemType = eSELLABLE_ITEM_TYPE::None;
  int32_t m_ItemIdn = 0;
  int32_t m_ExpandIdn = 0;  // for an EXP card item in use mode: the chosen card (0: none)
};

class POPUP_ItemSell : public PopupBase {
  ENGINE_COMPONENT(POPUP_ItemSell, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_ItemSell";
  enum class eButtonType : int32_t { Max = 0, Min = 1 };
  // The step sizes of the pick buttons.
  static constexpr int32_t mItemPickCounts[] = {1, 10, 100};
  // The step button chosen when the popup last closed, for the whole run.
  struct CPopupItemSellMemeory {
    int32_t LastPickCountKey = 0;
  };
  static CPopupItemSellMemeory& PopupItemSellMemeory();

  // What limits a use of a game item: its row, how many of it are active, and for an EXP item the
  // experience still missing to the target (none: no target known, the held count limits).
  struct UseLimit {
    const GameItemInfo* row = nullptr;
    int32_t activeUses = 0;
    std::optional<int32_t> missingExp;
  };
  // The most that may be sold, used or opened at once: the held count, limited in use mode by a
  // stacking buff's room and by the experience an EXP item can still give. An EXP item whose value
  // truncates to 0 allows nothing.
  static int32_t GetEnableMaxCount(eSELLABLE_POPUP_TYPE mode, eSELLABLE_ITEM_TYPE kind,
                                   int32_t haveCount, const UseLimit& limit);

  // The card picker an EXP card item opens: small cards with all grade tabs, single selection.
  // selected answers whether the picker closes. The card screens install the opener; without it no
  // picker opens and no card can be chosen.
  struct CardChoice {
    std::string title;  // string-table keys
    std::string message;
    std::vector<CardPairDataInfo> cards;  // in the order shown
    std::function<bool(int32_t card_idn)> selected;
  };
  static inline std::function<void(CardChoice)> s_OpenCardChoice;
  // The owned cards that can still take experience under the level cap, by grade and level
  // (highest first), then by idn.
  static std::vector<CardPairDataInfo> ExpCardCandidates(std::vector<CardPairDataInfo> owned);

  engine::Ref<UIHaveItemInfo> m_UseItemInfo;
  engine::Ref<UIWidget> m_UnitParent;
  engine::Ref<UILabel> m_UnitTitle;
  engine::Ref<UILabel> m_UnitValue;
  engine::Ref<UIIcon> m_UnitIcon;
  engine::Ref<UILabel> m_UnitFullText;
  engine::Ref<UILabel> m_CountTitle;
  engine::Ref<UILabel> m_Count;
  engine::Ref<UIWidget> m_TotalRoot;
  engine::Ref<UILabel> m_TotalTitle;
  engine::Ref<UILabel> m_Total;
  engine::Ref<UIIcon> m_TotalIcon;
  engine::Ref<UILabel> m_TotalDescription;
  engine::Ref<UILabel> m_MaxMinButton;
  engine::Ref<UIRadioButtonManager> m_RadioButtonManager;
  engine::Ref<UILabel> m_ButtonTitle;
  // The one action button, or the card choice and the use side by side (an EXP card item in use).
  engine::Ref<UIWidget> m_OneButton;
  engine::Ref<UIWidget> m_TwoButton;
  engine::Ref<UILabel> m_TwoBtn1Title;
  engine::Ref<UILabel> m_TwoBtn2Title;
  ENGINE_REFS(m_UseItemInfo, m_Count, m_Total)
  ENGINE_OPTIONAL_REFS(m_UnitParent, m_UnitTitle, m_UnitValue, m_UnitIcon, m_UnitFullText,
                       m_CountTitle, m_TotalRoot, m_TotalTitle, m_TotalIcon, m_TotalDescription,
                       m_MaxMinButton, m_RadioButtonManager, m_ButtonTitle, m_OneButton,
                       m_TwoButton, m_TwoBtn1Title, m_TwoBtn2Title)
  ENGINE_METHODS(OnIncreaseClicked, OnDecreaseClicked, OnMaxMinClicked, OnSellClicked,
                 OnCountClicked, OnCardSelectClicked)

  static void OpenPopup(eSELLABLE_POPUP_TYPE type, eSELLABLE_ITEM_TYPE kind, int32_t idn,
                        int32_t expandIdn, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  // Remembers the chosen step for the next opening.
  void Close() override;
  void UnInit() override;
  int32_t Count() const { return mNumToSell; }
  int32_t MaxCount() const;
  bool IsEnableSell() const { return mIsEnalbeSell; }
  float UnitUseValue() const { return mUnitUseValue; }
  void ValueUpdate(int32_t count);

  void OnIncreaseClicked();
  void OnDecreaseClicked();
  void OnMaxMinClicked();
  void OnSellClicked();
  // The number pad, from 1 to the maximum; every change shows at once.
  void OnCountClicked();
  // The card an EXP card item goes to: clears the choice and opens the picker of candidates.
  void OnCardSelectClicked();
  // The picker's tap: a card that can take experience becomes the chosen one (true); otherwise a
  // toast and the picker stays (false).
  bool SelectCard(int32_t card_idn);
  int32_t ChosenCard() const { return mExpandIdn; }
  // The chosen step (the first for none).
  int32_t Step() const;
  eButtonType ButtonType() const { return mCurrentButtonType; }

 private:
  void Sold(int32_t count);
  void CloseWith(int btnId);
  bool IsExpCardUse() const;
  void SetChosenCard(int32_t card_idn);
  void ShowTwoButtons(bool two);
  // The opened rewards' presentation; the popup closes with 2 when it ends.
  engine::Task PresentOpened(std::vector<CS_RewardData> rewards,
                             std::optional<CS_RewardApplyData> apply);
  void Used(const G2C_GameItemUsedAck& ack);
  // The experience the chosen card (EXP_Card) or the account (EXP_User) can still take.
  std::optional<int32_t> MissingExp() const;
  std::string ItemName() const;
  void SetButtonType(eButtonType type);
  void SetupModeTexts();
  // The unit line of a game item in use mode: its function's icon and value.
  void SetupUseUnit();
  // An EXP item's line: what the count gives and the level it would reach.
  std::string ExpDescription(int32_t count) const;

  eSELLABLE_POPUP_TYPE mPopupType = eSELLABLE_POPUP_TYPE::Sell;
  const GameItemInfo* mGameItemRow = nullptr;

  eSELLABLE_ITEM_TYPE mItemType = eSELLABLE_ITEM_TYPE::None;
  int32_t mItemIdn = 0;
  int32_t mExpandIdn = 0;
  int32_t mHaveCount = 0;
  int32_t mNumToSell = 1;
  int32_t mUnitItemPrice = 0;
  bool mIsEnalbeSell = true;
  float mUnitUseValue = 0.0f;
  eButtonType mCurrentButtonType = eButtonType::Max;
};

void RegisterPOPUP_ItemSellTemplate();
