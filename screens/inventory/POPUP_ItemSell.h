#pragma once
// POPUP_ItemSell: sells, uses or opens one owned thing in a chosen count, from 1 up to the most
// allowed. The increase, decrease and max/min buttons move the count; the action button sends the
// kind's request and closes once it is answered: button 0 after a sale, 1 after a use, 2 after an
// opening (-1 for a plain close).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "data/GameItemInfo.h"
#include "engine/ui/UILabel.h"
#include "screens/inventory/SellableItem.h"
#include "screens/inventory/UIHaveItemInfo.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"


struct G2C_GameItemUsedAck;

class PopupItemSellProperty : public PopupProperty {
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
  static int32_t GetEnableMaxCount(eSELLABLE_POPUP_TYPE mode, eSELLABLE_ITEM_TYPE kind, int32_t haveCount,
                                   const UseLimit& limit);

  engine::Ref<UIHaveItemInfo> m_UseItemInfo;
  engine::Ref<UILabel> m_Count;
  engine::Ref<UILabel> m_Total;
  engine::Ref<UILabel> m_ButtonTitle;
  ENGINE_REFS(m_UseItemInfo, m_Count, m_Total)
  ENGINE_OPTIONAL_REFS(m_ButtonTitle)
  ENGINE_METHODS(OnIncreaseClicked, OnDecreaseClicked, OnMaxMinClicked, OnSellClicked)

  static void OpenPopup(eSELLABLE_POPUP_TYPE type, eSELLABLE_ITEM_TYPE kind, int32_t idn, int32_t expandIdn,
                        delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  int32_t Count() const { return mNumToSell; }
  int32_t MaxCount() const;
  bool IsEnableSell() const { return mIsEnalbeSell; }
  void ValueUpdate(int32_t count);

  void OnIncreaseClicked();
  void OnDecreaseClicked();
  void OnMaxMinClicked();
  void OnSellClicked();

 private:
  void Sold(int32_t count);
  void Used(const G2C_GameItemUsedAck& ack);
  // The experience the chosen card (EXP_Card) or the account (EXP_User) can still take.
  std::optional<int32_t> MissingExp() const;
  std::string ItemName() const;

  eSELLABLE_POPUP_TYPE mPopupType = eSELLABLE_POPUP_TYPE::Sell;
  const GameItemInfo* mGameItemRow = nullptr;

  eSELLABLE_ITEM_TYPE mItemType = eSELLABLE_ITEM_TYPE::None;
  int32_t mItemIdn = 0;
  int32_t mExpandIdn = 0;
  int32_t mHaveCount = 0;
  int32_t mNumToSell = 1;
  int32_t mUnitItemPrice = 0;
  bool mIsEnalbeSell = true;
  eButtonType mCurrentButtonType = eButtonType::Max;
};

void RegisterPOPUP_ItemSellTemplate();
