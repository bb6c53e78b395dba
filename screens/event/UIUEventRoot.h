#pragma once
// UIUEventRoot: what every root of the event page shares: the banner strip (pooled banners whose
// pictures load one at a time), the reward take of an event object and the presentation of what
// it gave. The page shows exactly one root.
//
// UIUEventRootDefault: every event of the player's list as a banner; the selected event's detail
// shows in the object of its section (the picture panel, the mileage object, ...).
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/WQX_ComponentPool.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "screens/event/UIUEventBannerItem.h"
#include "screens/event/UIUEventMileage.h"
#include "screens/event/UIUEventRanking.h"
#include "screens/event/UIUEventStep.h"

class PAGE_UEvent;
struct CS_UEventDetailData;
struct G2C_UEventRewardTakeAck;

class UIUEventRoot : public engine::Behaviour {
  ENGINE_COMPONENT(UIUEventRoot, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIScrollView> m_BannerScroll;
  engine::Ref<UIGrid> m_BannerGrid;
  engine::Ref<UIUEventBannerItem> m_BannerTemplate;
  ENGINE_REFS(m_Root, m_BannerScroll, m_BannerGrid, m_BannerTemplate)
  ENGINE_OPTIONAL_REFS(mBannerUseList)

  // ---- in slot order ----
  virtual void Init(PAGE_UEvent& page);
  virtual void UnInit();
  virtual void Begin();
  virtual void Refresh();
  virtual void OnReActive(std::string_view /*prev_popup_name*/, bool /*has_interaction*/) {}
  virtual void OnBannerClickCallback(UIUEventBannerItem* /*banner*/) {}
  virtual bool CheckExpired(int32_t /*event_idn*/) { return false; }
  // [event, object index] and, for the pass reward, a third value 1.
  virtual void OnRewardTake(const std::vector<int32_t>& values);
  virtual void G2C_UEventRewardTakeAckHandler(const G2C_UEventRewardTakeAck& answer);
  virtual void OnTakedRewardCallback(int32_t event_idn, bool banner_refresh);

  void ClearAllData();
  void SetShow();
  void SetHide();
  bool IsShow() const { return m_Root->alpha() > 0.0f; }
  UIUEventBannerItem* FindBanner(int32_t event_idn) const;
  engine::GameObject* GetBannerUserListObject(int index) const;
  const std::vector<engine::Ref<UIUEventBannerItem>>& Banners() const { return mBannerUseList; }
  bool IsBannerLoading() const { return mBannerLoading.running(); }

 protected:
  // A pooled banner, named by its position and active, not yet in the list.
  UIUEventBannerItem* PopBanner(int index);
  void AddBanner(UIUEventBannerItem& banner) { mBannerUseList.emplace_back(&banner); }
  void StartBannerLoad();
  // Centres the strip on the banner at once when it scrolls vertically.
  void CenterOnBanner(UIUEventBannerItem& banner);
  // Presents a take's rewards, then calls OnTakedRewardCallback; nothing at all without a list.
  void StartAppearReward(const G2C_UEventRewardTakeAck& answer, bool banner_refresh);
  UIUEventBannerItem::Clicked ClickHandler();
  PAGE_UEvent* Page() const { return mPage; }

 private:
  engine::Task AppearReward(std::vector<CS_RewardData> rewards,
                            std::optional<CS_RewardApplyData> apply, int32_t event_idn,
                            bool banner_refresh);

  // Shared only so the component stays copyable; each root makes its own in Init.
  std::shared_ptr<WQX_ComponentPool<UIUEventBannerItem>> mPool;
  std::vector<engine::Ref<UIUEventBannerItem>> mBannerUseList;
  engine::TaskHandle mBannerLoading;
  // The page holds the root: it outlives it.
  PAGE_UEvent* mPage = nullptr;
};

class UIUEventRootDefault : public UIUEventRoot {
  ENGINE_COMPONENT(UIUEventRootDefault, UIUEventRoot)

 public:
  engine::Ref<UIUEventImageOnly> m_ImageOnly;
  engine::Ref<UIUEventMileage> m_Mileage;
  engine::Ref<UIUEventStep> m_Step;
  engine::Ref<UIUEventRanking> m_Ranking;
  ENGINE_REFS(m_ImageOnly, m_Mileage, m_Step, m_Ranking)

  void Init(PAGE_UEvent& page) override;
  void UnInit() override;
  void Refresh() override;
  void OnReActive(std::string_view prev_popup_name, bool has_interaction) override;
  void OnBannerClickCallback(UIUEventBannerItem* banner) override;
  bool CheckExpired(int32_t event_idn) override;
  void G2C_UEventRewardTakeAckHandler(const G2C_UEventRewardTakeAck& answer) override;

  // Shows the event's cached detail in its section's object.
  void RefreshDetailPage(int32_t event_idn);
  int32_t SelectedEventIdn() const { return mSelectedEventIdn; }

 private:
  void RequestDetail(int32_t event_idn, bool get_detail);
  void HideObjects();

  int32_t mSelectedEventIdn = -1;
};
