#pragma once
// UIRewardListItem: the one widget every screen shows a single reward with: an item widget for
// cards, card pieces, equipment, use items and game items (made by its UIRewardContents), or a
// reward icon with a value text for everything else. A long press opens the reward's tooltip: the
// item widget's own, or a text tooltip with the reward's name and count.
//
//   row.Init(nullptr, ignored, false);   // once (a list row: every widget kind)
//   row.Setup(reward);                   // for every reward shown
//   row.UnInit();                        // when the row goes
//
// Random-count and icon-only modes are reset by Init; set them after it and before Setup.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "net/messages/CS_RewardData.h"
#include "ui/TooltipProperty.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardContents.h"

struct C_RewardDataEquipmentExpand;

class UIRewardListItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIRewardListItem, engine::Behaviour)

 public:
  using delTooltipCallback = std::function<void(UIWidget* root, const CS_RewardData& reward)>;

  UIRewardListItem() = default;
  // A copy takes the template's settings, not the reward or the widgets.
  UIRewardListItem(const UIRewardListItem& other);
  ~UIRewardListItem() override;

  engine::Ref<UIWidget> m_RewardRoot;
  engine::Ref<engine::GameObject> m_RewardParent;
  engine::Ref<engine::GameObject> m_CardMiddleParent;
  engine::Ref<UISprite> m_RewardFrame;
  engine::Ref<UIIcon> m_RewardIcon;
  engine::Ref<UILabel> m_RewardValue;
  engine::Ref<UIIcon> m_RewardBadgeIcon;
  bool m_IgnoreRewardValueAlign = false;
  bool m_ValueWithName = false;
  int m_AddWidgetDepth = 0;
  int m_ForcedLabelDepth = -1;
  bool m_TooltipEnabled = true;
  bool m_TooltipForward = true;
  float m_TooltipPressingTime = 0.0f;
  std::string m_TooltipTitle;
  std::string m_TooltipDescriptionKey;
  engine::Ref<engine::Transform> m_TooltipPosition;
  TooltipProperty::eTooltipPivot m_TooltipPivot = TooltipProperty::eTooltipPivot::None;

  ENGINE_REFS(m_RewardRoot, m_RewardParent)
  ENGINE_OPTIONAL_REFS(m_CardMiddleParent, m_RewardFrame, m_RewardIcon, m_RewardValue,
                       m_RewardBadgeIcon, m_TooltipPosition)
  ENGINE_METHODS(Tooltip_PreDraw, Tooltip_Draw)

  // ---- slots ----
  // For one reward: only its widget kind, clicks off.
  virtual void Init(const CS_RewardData* reward);
  virtual void Init(const CS_RewardData* reward, const std::vector<eREWARD_TYPE>* ignoreRewards,
                    bool disableClick);
  virtual void UnInit();
  virtual void Setup(const CS_RewardData* reward);
  virtual void Tooltip_Draw(bool show);
  virtual void DrawTooltip(bool show);

  void Setup() { Setup(mRewardData ? &*mRewardData : nullptr); }
  void Setup(const CS_RewardData& reward) { Setup(&reward); }
  void Setup(eREWARD_TYPE type, int value, int count);
  // An individual piece of equipment: its widget shows the instance's own state.
  void Setup(const C_RewardDataEquipmentExpand& reward);
  // Hidden, the reward kept for Setup().
  void SetupEmpty();
  void HideRewardValue(bool hide);
  void SetRewardCountOnly();
  void Tooltip_PreDraw();

  const std::optional<CS_RewardData>& RewardData() const { return mRewardData; }
  UIRewardContents* RewardContents() const { return mRewardContents.get(); }
  void set_TooltipCallback(delTooltipCallback callback) { mTooltipCallback = std::move(callback); }
  bool IsRandomCount() const { return mIsRandomCount; }
  void set_IsRandomCount(bool value);
  bool IsIconOnly() const { return mIsIconOnly; }
  void set_IsIconOnly(bool value);

 private:
  void SetValueText(std::string_view text, YarrowText::Alignment alignment);
  void CountText(int count);

  delTooltipCallback mTooltipCallback;
  std::unique_ptr<UIRewardContents> mRewardContents;
  std::optional<CS_RewardData> mRewardData;
  std::optional<CS_EquipmentExpandData> mEquipmentExpand;
  bool mIsRandomCount = false;
  bool mIsIconOnly = false;
};
