#pragma once
// POPUP_MultiRewardItem: announces a list of rewards in a recycling list, like rewards summed
// (cards stay one entry each) unless the server's configuration asks for them one by one. Just
// taken rewards play an effect and close only by a button; others also close by the back key or a
// tap outside the frame.
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/C_RewardDataEquipmentExpand.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupBase.h"
#include "ui/UIButtonOnCenterAlign.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardListItem.h"

// One row of the list: a reward row.
class UIMultiRewardItemListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIMultiRewardItemListContent, engine::Behaviour)

 public:
  engine::Ref<UIRewardListItem> m_Reward;
  ENGINE_REFS(m_Reward)
};

class PopupMultiRewardItemProperty;

class POPUP_MultiRewardItem : public PopupBase {
  ENGINE_COMPONENT(POPUP_MultiRewardItem, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_MultiRewardItem";
  static constexpr const char* MULTI_EFFECT_ID = "UI_GetItem2";

  engine::Ref<LocalizeText> m_Title;
  engine::Ref<UIDraggablePanel2> m_DragPanel;
  engine::Ref<UIPanel> m_EffectBackPanel;
  engine::Ref<UIWidget> m_1ButtonRoot;
  engine::Ref<UIButtonOnCenterAlign> m_1Button;
  engine::Ref<UIWidget> m_2ButtonRoot;
  engine::Ref<UIGrid> m_2ButtonGrid;

  ENGINE_REFS(m_Title, m_DragPanel, m_EffectBackPanel, m_1ButtonRoot, m_1Button, m_2ButtonRoot,
              m_2ButtonGrid)

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void Begin() override;
  void HandleBackKeyClicked() override;
  void UnInit() override;
  void OnBtnClicked(const PopupMessageButton& button);
  // The entries shown (summed unless the server says otherwise).
  const std::vector<CS_RewardData>& RewardList() const { return mRewardList; }
  // The individual equipment pieces, shown one row each after the entries.
  const std::vector<C_RewardDataEquipmentExpand>& EquipmentPieces() const {
    return mEquipmentPieces;
  }

  static void OpenPopup(std::vector<CS_RewardData> rewards, std::vector<eREWARD_TYPE> ignoreRewards,
                        bool fromTake, delegatePopupCallback callback);
  static void OpenPopup(std::vector<CS_RewardData> rewards, std::vector<eREWARD_TYPE> ignoreRewards,
                        bool fromTake, std::vector<PopupMessageButton> buttons,
                        delegatePopupCallback callback);
  static void OpenPopup(std::vector<CS_RewardData> rewards,
                        std::vector<C_RewardDataEquipmentExpand> pieces,
                        std::vector<eREWARD_TYPE> ignoreRewards, bool fromTake,
                        delegatePopupCallback callback);

 protected:
  void LateUpdate() override;

 private:
  engine::Task PlayEffect();
  int RowCount() const { return static_cast<int>(mRewardList.size() + mEquipmentPieces.size()); }

  PopupMultiRewardItemProperty* mProp = nullptr;
  std::vector<CS_RewardData> mRewardList;
  std::vector<C_RewardDataEquipmentExpand> mEquipmentPieces;
  int mLastUpdatedEffectRenderQ = -1;
  bool mFromTake = true;
};

class PopupMultiRewardItemProperty : public PopupProperty {
 public:
  PopupMultiRewardItemProperty() { m_PopupName = POPUP_MultiRewardItem::kPopupName; }

  std::vector<CS_RewardData> m_RewardDataList;
  std::vector<C_RewardDataEquipmentExpand> m_EquipmentExpandList;
  std::vector<eREWARD_TYPE> m_IgnoreRewards;
  bool m_FromTake = true;
  std::vector<PopupMessageButton> m_Btns;
};

// Registers "Prefabs/POPUP/POPUP_MultiRewardItem".
void RegisterPOPUP_MultiRewardItemTemplate();
