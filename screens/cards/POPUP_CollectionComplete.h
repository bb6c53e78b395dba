#pragma once
// POPUP_CollectionComplete: the newly completed collections one after another, each growing its
// frame open and then granting the collection's rewards when reward data came with the list. A
// click while the frame moves only plays the sound; past the last collection the popup closes, and
// an unknown collection closes it too.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_RewardApplyData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

class CollectionInfo;

class PopupCollectionCompleteProperty : public PopupProperty {
 public:
  PopupCollectionCompleteProperty();
  std::vector<int32_t> m_CollectionCompleteList;
  std::optional<CS_RewardApplyData> m_RewardApplyAata;
};

class POPUP_CollectionComplete : public PopupBase {
  ENGINE_COMPONENT(POPUP_CollectionComplete, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_CollectionComplete";

  float m_OpenAnimTime = 0.5f;
  engine::Ease m_OpenAnimEasy = engine::Ease::Linear;
  float m_CenterFrameMinMax[2] = {0.0f, 0.0f};  // closed height, open height
  engine::Ref<UIWidget> m_CenterFrame;
  engine::Ref<UILabel> m_CollectionName;
  engine::Ref<UILabel> m_Description;
  ENGINE_OPTIONAL_REFS(m_CenterFrame, m_CollectionName, m_Description)
  ENGINE_METHODS(OnFrameClicked)

  static void OpenPopup(const std::vector<int32_t>& list,
                        const CS_RewardApplyData* reward_apply_data,
                        delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void OnFrameClicked();

  int CurrentShowIndex() const { return mCurrentShowIndex; }
  bool AllowClick() const { return mAllowClick; }
  const CollectionInfo* CurrentCollection() const { return mCurrentCollectionInfo; }

 private:
  void ShowEntry(int index);
  engine::Task Animate(bool first);
  void SetFrameHeight(float height);

  std::vector<int32_t> mCollectionCompleteList;
  std::optional<CS_RewardApplyData> mRewardApplyData;
  int mCurrentShowIndex = 0;
  const CollectionInfo* mCurrentCollectionInfo = nullptr;
  bool mAllowClick = false;
  bool mClosing = false;
};

void RegisterPOPUP_CollectionCompleteTemplate();
