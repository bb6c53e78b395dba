#pragma once
// POPUP_CardLevelUp: raises an owned card by a chosen number of levels for gold. The number moves
// by the radio group's step (remembered for the run), between 1 and the levels left under the cap;
// the price shows red when the gold does not cover it. Level-up goes through the point check and
// sends C2G_CardLevelUpPoint; the answer toasts, answers 0 and closes.
//
// A card the player does not own closes the popup at once (-1); a card at or above the cap has no
// level left: the number stays 0 and level-up is refused with the tutorial's failure event.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "data/CardInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "net/messages/CS_CardData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIRadioButtonManager.h"
#include "ui/UI_CardSmall.h"

class POPUP_CardLevelUp : public PopupBase {
  ENGINE_COMPONENT(POPUP_CardLevelUp, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_CardLevelUp";
  enum class eButtonType : int32_t { Max = 0, Min = 1 };
  struct CPopupCardLevelUpMemeory {
    int LastPickCountKey = 0;
  };
  static CPopupCardLevelUpMemeory& PopupCardLevelUpMemory();
  // The steps the radio buttons offer, in key order.
  static constexpr std::array<int, 3> mItemPickCounts = {1, 5, 10};

  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UILabel> m_CardGrade;
  engine::Ref<UILabel> m_CardName;
  engine::Ref<UILabel> m_CardLevel;
  engine::Ref<UILabel> m_AbleLevelUpCount;
  engine::Ref<UILabel> m_MaxMinButton;
  engine::Ref<UILabel> m_HowManyLevelUp;
  engine::Ref<UILabel> m_TotalPrice;
  engine::Ref<UIRadioButtonManager> m_RadioButtonManager;
  engine::Ref<engine::GameObject> m_Guide_LevelUP;
  ENGINE_REFS(m_CardParent, m_HowManyLevelUp, m_TotalPrice)
  ENGINE_OPTIONAL_REFS(m_CardGrade, m_CardName, m_CardLevel, m_AbleLevelUpCount, m_MaxMinButton,
                       m_RadioButtonManager, m_Guide_LevelUP, mCardIcon)
  ENGINE_METHODS(OnClickIncrease, OnClickDecrease, OnClickMax, OnClickLevelUp)

  static void OpenPopup(int32_t card_idn, delegatePopupCallback closed);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void Close() override;
  void UnInit() override;
  void HandleBackKeyClicked() override { Close(); }

  void OnClickIncrease();
  void OnClickDecrease();
  void OnClickMax();
  void OnClickLevelUp();

  int32_t HowManyLevelUp() const { return mHowManyLevelUp; }
  int32_t AbleLevelUp() const { return mAbleLevelUp; }
  int32_t TotalPrice() const { return mTotalPrice; }

 private:
  void ValueUpdate(int32_t count);
  int Step() const;
  void OnPointChecked(int btn_id);

  engine::Ref<UI_CardSmall> mCardIcon;
  std::optional<CS_CardData> mCarddata;
  const CardInfo* mCardInfo = nullptr;
  int32_t mTotalPrice = 0;
  int32_t mAbleLevelUp = 0;
  int32_t mHowManyLevelUp = 1;
  eButtonType mCurrentButtonType = eButtonType::Min;
};

void RegisterPOPUP_CardLevelUpTemplate();
