#pragma once
// POPUP_CardQuickApply: EXP potions for any owned card, from the item management popup: the owned
// cards (grade, then level, highest first) in one list and the owned potions in another. The
// player picks a card, sets counts (plus and minus, held, or typed), sees the level the choice
// reaches, and applies with one C2G_CardExpGameItemUse; a choice past the level cap asks first.
// The choice is CardExpChoice, shared with the card detail popup's EXP panel.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/widgets/JQNumericLong.h"
#include "player/PlayerCardData.h"
#include "screens/cards/CardExpChoice.h"
#include "screens/cards/UIPopupCardDetailGameItemList.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardSmall.h"

class POPUP_CardQuickApply;

// One owned card of the list.
class UIPopupCardQuickApplyCardContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardQuickApplyCardContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UISprite> m_Selected;
  engine::Ref<UISprite> m_EXPBar;
  engine::Ref<UILabel> m_MaxLabel;
  ENGINE_REFS(m_CardParent)
  ENGINE_OPTIONAL_REFS(m_Selected, m_EXPBar, m_MaxLabel, mCardSmall)
  ENGINE_METHODS(OnClick)

  void Init(POPUP_CardQuickApply& popup);
  void Setup(const CardPairDataInfo& pair, bool selected);
  void UnInit();
  void OnClick();
  int32_t CardIDN() const { return mCardIDN; }

 private:
  POPUP_CardQuickApply* mPOPUP_CardQuickApply = nullptr;  // the owner
  engine::Ref<UI_CardSmall> mCardSmall;
  int32_t mCardIDN = 0;
};

class POPUP_CardQuickApply : public PopupBase, public CardExpItemOwner {
  ENGINE_COMPONENT(POPUP_CardQuickApply, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_CardQuickApply";

  engine::Ref<UIDraggablePanel2> m_CardScrollView;
  engine::Ref<UIDraggablePanel2> m_ItemScrollView;
  engine::Ref<UIWidget> m_NotSelected_Widget;
  engine::Ref<UIWidget> m_Selected_Widget;
  engine::Ref<UILabel> m_Selected_CurrentLevel;
  engine::Ref<UILabel> m_Selected_NextLevel;
  engine::Ref<UILabel> m_Selected_LeftEXPText;
  engine::Ref<UISprite> m_Selected_EXPBar;
  engine::Ref<UIWidget> m_Applied_Widget;
  engine::Ref<UILabel> m_AppliedInformation;
  engine::Ref<UILabel> m_Applied_CurrentLevel;
  engine::Ref<UILabel> m_Applied_NextLevel;
  engine::Ref<UISprite> m_Applied_Original_EXPBar;
  engine::Ref<UISprite> m_Applied_EXPBar;
  engine::Ref<UILabel> m_Applied_LeftEXPText;
  // The level-up effect draws at this panel's render queue.
  engine::Ref<UIPanel> m_UIEffectPanel;
  ENGINE_REFS(m_CardScrollView, m_ItemScrollView, m_NotSelected_Widget, m_Selected_Widget,
              m_Applied_Widget)
  ENGINE_OPTIONAL_REFS(m_Selected_CurrentLevel, m_Selected_NextLevel, m_Selected_LeftEXPText,
                       m_Selected_EXPBar, m_AppliedInformation, m_Applied_CurrentLevel,
                       m_Applied_NextLevel, m_Applied_Original_EXPBar, m_Applied_EXPBar,
                       m_Applied_LeftEXPText, m_UIEffectPanel)
  ENGINE_METHODS(OnApplyClicked, OnInitClicekd, OnHelpTipClicked)

  static void Open(int32_t card_idn, delegatePopupCallback closed);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  void HandleBackKeyClicked() override { Close(); }

  void OnCardClicked(int32_t card_idn);
  bool OnAddItemCount(int32_t item_idn, int step) override;
  bool OnChangeItemCount(int32_t item_idn, int32_t count);
  void OnNumberClicked(UIPopupCardDetailGameItemListContent& row) override;
  const char* PotionExpKey() const override { return "POPUP_CardQuickApply_PotionExp"; }
  void OnApplyClicked();
  void OnInitClicekd();
  void OnHelpTipClicked();

  const CS_CardData* SelectedCard() const {
    return mCurrentSelectedCard ? &*mCurrentSelectedCard->m_Card : nullptr;
  }
  const std::vector<CardPairDataInfo>& CardList() const { return mCardList; }
  const std::vector<CS_GameItemData>& HaveGameItem() const { return mHaveGameItem; }
  const CardExpChoice& Choice() const { return mChoice; }
  // The applied EXP counts up to the chosen total over this time.
  static constexpr float APPLIED_ANIMATION_TIME = 0.01f;
  static constexpr const char* CARD_LEVEUP_EFFECT_ID = "UI_CardLevelUp";
  static constexpr float kLevelUpEffectScale = 0.3f;
  bool IsCountingUp() const { return mANIM_NumericEXP.has_value(); }

 protected:
  void Update() override;

 private:
  // Counts the preview from where it shows now to the card's EXP plus the chosen EXP.
  void StartEXPAnimation();
  void Refresh(int32_t card_idn, bool reload, bool focus);
  void Select(int32_t card_idn);
  // The preview of the level an EXP total reaches.
  void UpdateEXP(int32_t exp);
  int Grade() const;
  void Send();
  int EffectQueue() const;
  // The level-up effect on the card's row, when a row shows it.
  void PlayLevelUpEffect(int32_t card_idn);

  std::optional<CardPairDataInfo> mCurrentSelectedCard;
  std::vector<CardPairDataInfo> mCardList;
  std::vector<CS_GameItemData> mHaveGameItem;
  CardExpChoice mChoice;
  std::optional<JQNumericLong> mANIM_NumericEXP;
  int64_t mLastAddedEXP = 0;  // the total the last count-up ended at; 0 for none
};

void RegisterPOPUP_CardQuickApplyTemplate();
