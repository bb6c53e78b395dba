#pragma once
// POPUP_StackDamageReward: the reward bands of a stack-damage raid (damage adds up over the
// season), one row per band with its gacha reward, the band the player's total falls into marked.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "net/messages/CS_StackDamageRaidReward.h"
#include "net/messages/Enums.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"

class PopupStackDamageRewardProperty : public PopupProperty {
 public:
  static constexpr const char* kPopupName = "POPUP_StackDamageReward";
  PopupStackDamageRewardProperty() { m_PopupName = kPopupName; }
  int32_t raid_idn = 0;
  eRAID_CONTENT_TYPE content_type = eRAID_CONTENT_TYPE::None;
};

class UIPopupStackDamageRewardContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupStackDamageRewardContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_SelectedFrame;
  engine::Ref<UIIcon> m_RewardIcon;
  engine::Ref<UILabel> m_RewardName;
  engine::Ref<UILabel> m_DamageRange;
  ENGINE_REFS(m_SelectedFrame, m_RewardIcon, m_RewardName, m_DamageRange)
  ENGINE_METHODS(OnRewardClicked)

  // `total` is the player's season damage, -1 without play data.
  void Setup(const CS_StackDamageRaidRewardData& band, int64_t total);
  // A total marks the band when min <= total < max.
  static bool Holds(const CS_StackDamageRaidRewardData& band, int64_t total);
  // The band's bounds in "N0", a bound left empty below 1 (lower) or at the 64-bit maximum (upper).
  static std::string RangeText(const CS_StackDamageRaidRewardData& band);
  void OnRewardClicked();

 private:
  CS_StackDamageRaidRewardData mStackDamageRaidRewardData;
};

class POPUP_StackDamageReward : public PopupBase {
  ENGINE_COMPONENT(POPUP_StackDamageReward, PopupBase)

 public:
  engine::Ref<UILabel> m_Title;
  engine::Ref<UIDraggablePanel2> m_Scroll;
  ENGINE_REFS(m_Title, m_Scroll)

  static void OpenPopup(eRAID_CONTENT_TYPE content_type, int32_t raid_idn,
                        delegatePopupCallback closed = nullptr);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;

  const std::vector<CS_StackDamageRaidRewardData>& Bands() const { return mRewardDataList; }

 private:
  void Setup(const CS_StackDamageRaidReward& reward);

  std::vector<CS_StackDamageRaidRewardData> mRewardDataList;
  int32_t mRaidIdn = 0;
  eRAID_CONTENT_TYPE mContentType = eRAID_CONTENT_TYPE::None;
};

void RegisterPOPUP_StackDamageRewardTemplate();
