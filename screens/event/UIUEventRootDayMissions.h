/*
 * Declares a root component, two interchangeable day panels with a common base, and the tab used
 * by one of them. The root owns the event data and tells one panel at a time to show a day; panels
 * reach that data through a pointer set in Init, so Init has to precede Setup. Visibility is a
 * matter of alpha, not of creating or destroying panels. The getters that return pointers give
 * null while their value is unset, and what they point to changes when that value is replaced.
 */
#pragma once
// UIUEventRootDayMissions: the event page's root for one day-mission event: a banner per day, the
// selected day as a mission list (tabs of mission groups and the event's own shop) or as a mileage
// bar, a rollover at the server's midnight and a return home once the event has closed.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_ItemShop.h"
#include "net/messages/CS_UEventDayMissionInfo.h"
#include "net/messages/CS_UEventDayMissionInfoDay.h"
#include "net/messages/CS_UEventDetailData.h"
#include "screens/event/UIUEventRoot.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardProgressManager.h"
#include "ui/UITabButton.h"

class UIPageShopProductContent;
class UIUEventRootDayMissions;
struct CS_ItemShopBuyData;
struct CS_UEventDayMissionInfoDetail;

// One tab for a mission group. It is a reused list row, so all it shows is set again by each
// Setup.
class UIUEventDayTabButton : public UITabButton {
  ENGINE_COMPONENT(UIUEventDayTabButton, UITabButton)

 public:
  engine::Ref<UISprite> m_CustomAlarm;
  ENGINE_OPTIONAL_REFS(m_CustomAlarm)

  void Setup(int index, int32_t event_idn, const CS_UEventDayMissionInfoGroup& group,
             bool selected);
  int Index() const { return mIndex; }
  // Refers to the tab's own copy, whose content changes when the row is filled for another group.
  const CS_UEventDayMissionInfoGroup& GroupData() const { return mGroupData; }

 private:
  int mIndex = -1;
  CS_UEventDayMissionInfoGroup mGroupData;
};

// Common contract of the day panels: Init once with the root, Setup for each day shown, Refresh to
// redraw the same day. The root calls them through this type once a day is selected.
class UIUEventDayMainType : public engine::Behaviour {
  ENGINE_COMPONENT(UIUEventDayMainType, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  ENGINE_REFS(m_Root)

  virtual void Init(UIUEventRootDayMissions& root) { mParentRoot = &root; }
  virtual void UnInit() {}
  virtual void Setup(const CS_UEventDayMissionInfoDay& day) {
    // A virtual call, so a derived Show runs here, before mInfoDay holds the new day.
    Show();
    mInfoDay = day;
  }
  virtual void Refresh() {}
  virtual void Show() { m_Root->set_alpha(1.0f); }
  // Only makes the panel transparent. Work that should stop with it, such as the mission panel's
  // timer, has to be paused by an override.
  virtual void Hide() { m_Root->set_alpha(0.0f); }
  bool IsShow() const { return m_Root->alpha() > 0.0f; }
  const CS_UEventDayMissionInfoDay& InfoDay() const { return mInfoDay; }

 protected:
  // The root holds its main types: it outlives them.
  UIUEventRootDayMissions* mParentRoot = nullptr;
  CS_UEventDayMissionInfoDay mInfoDay;
};

// Shows a day as groups, each either a list of missions or one event shop. Tabs choose the group,
// and the rows index straight into the lists held below.
class UIUEventDayMainTypeMission : public UIUEventDayMainType {
  ENGINE_COMPONENT(UIUEventDayMainTypeMission, UIUEventDayMainType)

 public:
  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_RemainTimeText;
  engine::Ref<UILabel> m_MileagePointText;
  engine::Ref<WQYarrow_ImageLoader> m_ImageLoader;
  engine::Ref<UIWidget> m_TabButtonRoot;
  engine::Ref<UIDraggablePanel2> m_TabButtonScroll;
  engine::Ref<UIWidget> m_MissionRoot;
  engine::Ref<UIDraggablePanel2> m_MissionScroll;
  engine::Ref<UIWidget> m_ShopRoot;
  engine::Ref<UIDraggablePanel2> m_ProductScroll;
  ENGINE_REFS(m_Title, m_RemainTimeText, m_MileagePointText, m_ImageLoader, m_TabButtonRoot,
              m_TabButtonScroll, m_MissionRoot, m_MissionScroll, m_ShopRoot, m_ProductScroll)

  void Init(UIUEventRootDayMissions& root) override;
  void UnInit() override;
  void Setup(const CS_UEventDayMissionInfoDay& day) override;
  void Refresh() override;
  void Show() override;
  void Hide() override;

  // Takes a copy, so the pointer need not stay valid after the call; null deselects.
  void SetGroupData(const CS_UEventDayMissionInfoGroup* group);
  engine::GameObject* GetMissionListBtnObject(int index) const;
  const std::vector<CS_UEventObject_Mileage>& MissionList() const { return mMissionList; }
  const std::vector<CS_ItemShopProduct>& ShopProducts() const { return mShopProductList; }
  // Points into the panel's own copy, so it must not be kept across a change of selection.
  const CS_UEventDayMissionInfoGroup* SelectedGroup() const {
    return mSelectedGroup ? &*mSelectedGroup : nullptr;
  }
  int GroupCount() const { return static_cast<int>(mGroupDataList.size()); }

 protected:
  void Update() override;

 private:
  void RequestShop();
  void UpdateRemainTime();
  void OnSoldOut(int32_t tbl_shop_idn, int32_t product_idx, eItemShopPurchaseResult result,
                 const std::optional<CS_ItemShopBuyData>& buy_data);
  void OnProductClicked(UIPageShopProductContent& tile);

  // Sorted by group_order in Setup; a tab's row index is an index into this list.
  std::vector<CS_UEventDayMissionInfoGroup> mGroupDataList;
  // A copy and not a pointer, so it survives tabs being reused and the list being replaced.
  std::optional<CS_UEventDayMissionInfoGroup> mSelectedGroup;
  // Rebuilt from the root's detail data each time a mission group is refreshed.
  std::vector<CS_UEventObject_Mileage> mMissionList;
  // Empty until an answer has brought the selected group's shop; the product rows stay unfilled
  // while it is.
  std::optional<CS_ItemShop> mCurrentItemShop;
  std::vector<CS_ItemShopProduct> mShopProductList;
  float tmpCheckSeconds = 0.0f;
  // True until Show, so the timer does nothing before the first day is set up.
  bool mUpdatePause = true;
};

// Shows a day as a bar of points with rewards at fixed marks. The point manager calls back into
// RefreshPoints to have its items filled.
class UIUEventDayMainTypeMileage : public UIUEventDayMainType {
  ENGINE_COMPONENT(UIUEventDayMainTypeMileage, UIUEventDayMainType)

 public:
  engine::Ref<WQYarrow_ImageLoader> m_ImageLoader;
  engine::Ref<UIRewardProgressManager> m_PointManager;
  ENGINE_REFS(m_ImageLoader, m_PointManager)

  void Init(UIUEventRootDayMissions& root) override;
  void UnInit() override;
  void Setup(const CS_UEventDayMissionInfoDay& day) override;
  void Refresh() override;
  int CurrentAllPoint() const { return mCurrentAllPoint; }

 private:
  void RefreshPoints();

  // Already capped at the highest mark, so it can be lower than the player's real total.
  int mCurrentAllPoint = 0;
  // Copied from the root in Setup; a plain Refresh renews the points but keeps these marks.
  std::optional<CS_UEventData_Mileage> mMileageData;
};

// Owns the event data, the banner selection and the clock check. The order is Setup and Init, then
// Refresh, which does nothing visible until the data is present.
class UIUEventRootDayMissions : public UIUEventRoot {
  ENGINE_COMPONENT(UIUEventRootDayMissions, UIUEventRoot)

 public:
  engine::Ref<UIUEventDayMainTypeMileage> m_DayMainTypeMileage;
  engine::Ref<UIUEventDayMainTypeMission> m_DayMainTypeMission;
  ENGINE_REFS(m_DayMainTypeMileage, m_DayMainTypeMission)
  ENGINE_OPTIONAL_REFS(mCurrentMainType)

  void Setup(const CS_UEventDayMissionInfo& info, const CS_UEventDayMissionInfoDetail& day_detail,
             const CS_UEventDetailData& detail_data);
  void Init(PAGE_UEvent& page) override;
  void UnInit() override;
  void Begin() override;
  void Refresh() override;
  void OnReActive(std::string_view prev_popup_name, bool has_interaction) override;
  void OnBannerClickCallback(UIUEventBannerItem* banner) override;
  void OnTakedRewardCallback(int32_t event_idn, bool banner_refresh) override;

  const CS_UEventDayMissionInfo* GetDayMissionInfo() const {
    return mDayMissionInfo ? &*mDayMissionInfo : nullptr;
  }
  const CS_UEventDetailData* GetDetailData() const { return mDetailData ? &*mDetailData : nullptr; }
  // Gives 0 before Setup, the same fallback the panels use when they have no root.
  int32_t EventIdn() const { return mDayMissionInfo ? mDayMissionInfo->uevent_idn : 0; }
  int SelectedOrder() const { return mSelectedOrder; }
  UIUEventDayMainType* CurrentMainType() const { return mCurrentMainType.get(); }
  KVL::DateTime NextUpdateTime() const { return mNexUpdateTime; }

 protected:
  void Update() override;

 private:
  // These three are filled together by Setup, and Refresh leaves early if one is missing.
  std::optional<CS_UEventDayMissionInfo> mDayMissionInfo;
  std::optional<std::vector<CS_UEventDayMissionInfoDay>> mDayList;
  std::optional<CS_UEventDetailData> mDetailData;
  // The day_order of the selected day, kept across banner rebuilds; -1 means none.
  int mSelectedOrder = -1;
  // Asks the next Refresh to rebuild the banners; set by Init and at each change of day.
  bool mReCreateObject = true;
  // Refers to one of the two panels above, or is null while no day has been selected.
  engine::Ref<UIUEventDayMainType> mCurrentMainType;
  bool mUpdatePause = true;
  // Starts at the latest possible date, so no change of day is seen before Refresh has set a real
  // one.
  KVL::DateTime mNexUpdateTime = KVL::DateTime::MaxValue();
  float tmpCheckSeconds = 0.0f;
};
