#pragma once
// UIPopupCardDetailGameItemList: the card detail popup's side panel of EXP potions. Each owned
// stack is a row with plus and minus (tap, or hold to repeat) and a number input; the information
// panel previews the level the choice reaches; apply sends one C2G_CardExpGameItemUse, asking
// first when the choice passes the level cap. The choice itself is CardExpChoice.
#include <cstdint>
#include <vector>

#include "data/GameItemInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/Enums.h"
#include "screens/cards/CardExpChoice.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardListItem.h"

class POPUP_CardDetail;
class UIPopupCardDetailGameItemListContent;

// What a potion row asks of the list it is in (this panel, or the quick-apply popup).
class CardExpItemOwner {
 public:
  virtual ~CardExpItemOwner() = default;
  // A step of the row's count; true when taken without passing the cap.
  virtual bool OnAddItemCount(int32_t item_idn, int step) = 0;
  virtual void OnNumberClicked(UIPopupCardDetailGameItemListContent& row) = 0;
  // The text of a row's EXP per potion; {0} is the EXP.
  virtual const char* PotionExpKey() const { return "POPUP_CardDetail_PotionExp"; }
};

class UIPopupCardDetailGameItemList : public engine::Behaviour, public CardExpItemOwner {
  ENGINE_COMPONENT(UIPopupCardDetailGameItemList, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIDraggablePanel2> m_ItemScrollView;
  engine::Ref<UIWidget> m_WithoutGoldLevelUp;
  engine::Ref<UIWidget> m_WithGoldLevelUp;
  ENGINE_REFS(m_ItemScrollView)
  ENGINE_OPTIONAL_REFS(m_Root, m_WithoutGoldLevelUp, m_WithGoldLevelUp)
  ENGINE_METHODS(OnResetClicked, CheckApplyItem)

  void Init(POPUP_CardDetail& host);
  void Setup(eGameItem_FunctionType function_type);
  void Refresh(bool reload);
  void UnSet();
  void UnInit();

  // The row steps; true when the step was taken without passing the cap.
  bool OnAddItemCount(int32_t item_idn, int step) override;
  void OnChangeItemCount(int32_t item_idn, int32_t count);
  void OnNumberClicked(UIPopupCardDetailGameItemListContent& row) override;
  void OnResetClicked();
  void CheckApplyItem();

  const std::vector<CS_GameItemData>& HaveGameItem() const { return mHaveGameItem; }
  const CardExpChoice& Choice() const { return mChoice; }

 private:
  void Preview();
  void Send();
  void OnAnswer(int32_t old_exp, int32_t old_level);

  POPUP_CardDetail* mPOPUP_CardDetail = nullptr;  // the owner
  eGameItem_FunctionType mGameItemFunctionType = eGameItem_FunctionType::None;
  std::vector<CS_GameItemData> mHaveGameItem;
  CardExpChoice mChoice;
};

// One owned potion stack: plus and minus (tap or hold) and the number input.
class UIPopupCardDetailGameItemListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDetailGameItemListContent, engine::Behaviour)

 public:
  engine::Ref<UIRewardListItem> m_UIRewardListItem;
  engine::Ref<UILabel> m_ExpText;
  engine::Ref<UILabel> m_AppliedCount;
  ENGINE_REFS(m_ExpText, m_AppliedCount)
  ENGINE_OPTIONAL_REFS(m_UIRewardListItem)
  ENGINE_METHODS(OnPlusPress, OnMinusPress, OnPlusClick, OnMinusClick, OnNumberClick)

  // Makes `list` the owner's list of the potions `items` holds, each row showing how many of it
  // `choice` applies. The owner holds the list, the items and the choice, and outlives its rows.
  static void BindList(UIDraggablePanel2& list, CardExpItemOwner& owner,
                       const std::vector<CS_GameItemData>& items, const CardExpChoice& choice);
  // The owner outlives its rows (they are its list's children).
  void Init(CardExpItemOwner& owner);
  // The row leaves its list: its item widget goes back.
  void UnInit();
  void Setup(int32_t item_idn, int32_t have, int32_t applied);
  void OnPlusPress(bool pressed);
  void OnMinusPress(bool pressed);
  void OnPlusClick();
  void OnMinusClick();
  void OnNumberClick();

  int32_t GameItemIDN() const { return mGameItemIDN; }
  int32_t HaveCount() const { return mHaveCount; }
  int32_t AppliedCount() const { return mAppliedCount; }
  float OptionValue() const { return mOptionValue; }

 protected:
  void Update() override;

 private:
  CardExpItemOwner* mOwner = nullptr;
  int32_t mGameItemIDN = 0;
  int32_t mHaveCount = 0;
  int32_t mAppliedCount = 0;
  float mOptionValue = 0.0f;
  CardExpHold mHold;
};

// The plus or minus button of a row: forwards presses (for holding) and clicks.
class UICardExpStepButton : public engine::Behaviour {
  ENGINE_COMPONENT(UICardExpStepButton, engine::Behaviour)

 public:
  engine::Ref<UIPopupCardDetailGameItemListContent> m_Row;
  bool m_Increase = true;
  ENGINE_REFS(m_Row)
  ENGINE_METHODS(OnPress, OnClick)

  void OnPress(bool pressed) {
    m_Increase ? m_Row->OnPlusPress(pressed) : m_Row->OnMinusPress(pressed);
  }
  void OnClick() { m_Increase ? m_Row->OnPlusClick() : m_Row->OnMinusClick(); }
};

namespace engine {
class TemplateNode;
}
// The quick-apply popup's item rows are the same rows.
using UIPopupCardQuickApplyItemContent = UIPopupCardDetailGameItemListContent;

// Builds a potion row under a recycling list's node (the card detail popup's EXP panel and the
// quick-apply popup); the node of the row, for the list's template.
engine::TemplateNode CardExpPotionRow(const engine::TemplateNode& scroll);
