/*
 * Drives a day-by-day event screen, from stored event data down to rows, tiles and reward points.
 * The root's Setup only keeps copies; its Refresh builds the banners and selects one. Selecting a
 * banner hands its day to the mission or the mileage panel, which reads event and detail data back
 * through mParentRoot. Mission groups are drawn from that data at once, while shop groups wait for
 * a server answer. Points and reward records are read from PlayerEventData on refresh. Two
 * separate timers follow the clock: the root's for the change of day, the mission panel's for the
 * remaining time.
 */
#include "screens/event/UIUEventRootDayMissions.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/time/Time.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_ItemShopBuyData.h"
#include "net/messages/CS_UEventDayMissionInfoDetail.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerShopData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/event/EventTakeSteps.h"
#include "screens/event/PAGE_UEvent.h"
#include "screens/shop/UIPageShopProductContent.h"

using namespace event_steps;
using KVL::DateTime;
using Sub = eUEVENT_DAYS_MISSION_SUB_TYPE;

namespace {

// Builds the key under which a day's picture is held: event 12 with day_order 3 gives
// "UEvent_IMAGE_12_3".
std::string ImageTag(int32_t event_idn, const CS_UEventDayMissionInfoDay& day) {
  return KVL::Format("UEvent_IMAGE_{0}_{1}", event_idn, static_cast<int>(day.day_order));
}

// The tag alone decides whether to load. It holds event and day but not the url, so setting up the
// same day again leaves the present picture untouched.
void LoadDayImage(WQYarrow_ImageLoader& loader, int32_t event_idn,
                  const CS_UEventDayMissionInfoDay& day) {
  const std::string tag = ImageTag(event_idn, day);
  if (loader.ImageTag() == tag) return;
  // The previous day's picture is released before the loader is given a new tag.
  loader.UnSet();
  const std::string url = day.image_url.value_or("");
  loader.Setup(tag, url, GlobalData::WebImageSavePath("uevent", url));
}

// Gives 0 for a missing or empty list. For a shop group the first value is the tbl_shop_idn that
// RequestShop, OnProductClicked and OnSoldOut work with.
int FirstValue(const CS_UEventDayMissionInfoGroup& group) {
  return group.valuse && !group.valuse->empty() ? group.valuse->front() : 0;
}

}  // namespace

// ---- a tab

void UIUEventDayTabButton::Setup(int index, int32_t event_idn,
                                 const CS_UEventDayMissionInfoGroup& group, bool selected) {
  mIndex = index;
  if (m_TabName) {
    // The text key is put together from the group's sub type, and the tab number passed with it
    // counts from 1, so the tab at index 0 is given 1.
    const std::string key =
        "PAGE_UEvent_SubType_" + std::string(KVL::EnumText::ToString(group.sub_type)) + "Btn";
    m_TabName->set_text(GlobalData::GetLocalizeText(key, index + 1));
  }
  Selected(selected, true);
  if (m_CustomAlarm) {
    // The alarm is shown or hidden by alpha on every call, because a reused tab may still carry
    // the state of another group.
    m_CustomAlarm->set_alpha(
        PlayerEventData::Instance().HasEnaleTakeAlarm(event_idn, group.valuse) ? 1.0f : 0.0f);
  }
  // The tab keeps its own copy, which the click handler passes on to SetGroupData.
  mGroupData = group;
}

// ---- the mission type

void UIUEventDayMainTypeMission::Init(UIUEventRootDayMissions& root) {
  UIUEventDayMainType::Init(root);
  // A selection left from an earlier use would otherwise decide what the first Refresh draws.
  mSelectedGroup.reset();
  engine::Ref<UIUEventDayMainTypeMission> self(this);
  PlayerData& player = PlayerData::Instance();
  // PlayerData has one slot for each of these handlers, so setting them here replaces whatever was
  // there. The handler also reorders its arguments for OnSoldOut and drops the shop type, since
  // the shop number is enough to match.
  player.OnShopPlaySoldOutCallback = [self](eItemShopPurchaseResult result, eITEM_SHOP_TYPE,
                                            int32_t tbl_shop_idn, int32_t product_idx,
                                            const std::optional<CS_ItemShopBuyData>& buy_data) {
    if (self) self->OnSoldOut(tbl_shop_idn, product_idx, result, buy_data);
  };
  player.OnShopRefreshCallback = [self] {
    if (self) self->Refresh();
  };

  // In this call and the two below, the first callback wires up created rows and the last one
  // fills them with data. The callback between them undoes the wiring and may be null.
  m_TabButtonScroll->Init(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          auto* tab = row->ItemComponent<UIUEventDayTabButton>();
          if (tab == nullptr) continue;
          tab->Init([self](UITabButton& button) {
            // The handler receives the base button type, so the cast is needed to reach the group
            // stored in the tab.
            auto* day = dynamic_cast<UIUEventDayTabButton*>(&button);
            if (self && day != nullptr) self->SetGroupData(&day->GroupData());
          });
        }
      },
      nullptr,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          auto* tab = row->ItemComponent<UIUEventDayTabButton>();
          const int i = row->Index();
          // Row indexes are checked against the current list, which may have become shorter since
          // the row was last filled.
          if (tab == nullptr || i < 0 || i >= self->GroupCount()) continue;
          const CS_UEventDayMissionInfoGroup& group = self->mGroupDataList[static_cast<size_t>(i)];
          // The selection is a copy, so it is matched by group_order and not by address. Groups
          // sharing a group_order would both be marked.
          const bool selected =
              self->mSelectedGroup && self->mSelectedGroup->group_order == group.group_order;
          tab->Setup(i, self->mParentRoot != nullptr ? self->mParentRoot->EventIdn() : 0, group,
                     selected);
        }
      });
  m_MissionScroll->Init(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIUEventMileageItem>())
            item->Init(self ? self->mParentRoot : nullptr);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIUEventMileageItem>()) item->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self || self->mParentRoot == nullptr || !self->mParentRoot->GetDayMissionInfo())
          return;
        const CS_UEventDayMissionInfo& info = *self->mParentRoot->GetDayMissionInfo();
        // The clock is read once per fill, so all rows in it are judged by the same day and active
        // state.
        const DateTime now = TolvTime::REAL_TIME();
        const int day = info.CurrentDay(now);
        const bool active = info.IsActive(now);
        for (DP2ListItemBase* row : rows) {
          auto* item = row->ItemComponent<UIUEventMileageItem>();
          const int i = row->Index();
          if (item == nullptr || i < 0 || i >= static_cast<int>(self->mMissionList.size()))
            continue;
          // The third argument is true while rewards cannot be taken yet: with begin_take_day 3 it
          // is true on day 2 and false from day 3 on.
          item->Setup(info.uevent_idn, self->mMissionList[static_cast<size_t>(i)],
                      day < self->mInfoDay.begin_take_day, active);
        }
      });
  m_ProductScroll->Init(
      1,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* tile = row->ItemComponent<UIPageShopProductContent>()) {
            tile->Init(
                [self](UIPageShopProductContent& clicked) {
                  if (self) self->OnProductClicked(clicked);
                },
                nullptr);
          }
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* tile = row->ItemComponent<UIPageShopProductContent>()) tile->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        // Without the event's shop there is nothing to show in a tile.
        if (!self || !self->mCurrentItemShop || self->mParentRoot == nullptr ||
            !self->mParentRoot->GetDayMissionInfo()) {
          return;
        }
        const CS_UEventDayMissionInfo& info = *self->mParentRoot->GetDayMissionInfo();
        const DateTime now = TolvTime::REAL_TIME();
        // A product is blocked both outside the active period and before the day's begin_take_day,
        // so with begin_take_day 3 an active event still blocks its tiles on day 2.
        const bool blocked =
            !info.IsActive(now) || info.CurrentDay(now) < self->mInfoDay.begin_take_day;
        for (DP2ListItemBase* row : rows) {
          auto* tile = row->ItemComponent<UIPageShopProductContent>();
          const int i = row->Index();
          if (tile == nullptr || i < 0 || i >= static_cast<int>(self->mShopProductList.size()))
            continue;
          tile->SetupProduct(self->mCurrentItemShop->shop_type,
                             self->mCurrentItemShop->tbl_shop_idn,
                             self->mShopProductList[static_cast<size_t>(i)]);
          tile->SetupBlock(blocked);
        }
      });
}

void UIUEventDayMainTypeMission::UnInit() {
  // The shop handlers point at this list: leave none behind.
  PlayerData& player = PlayerData::Instance();
  player.OnShopPlaySoldOutCallback = nullptr;
  player.OnShopRefreshCallback = nullptr;
  // Stops the once-a-second text update from running on a panel that has been taken down.
  mUpdatePause = true;
  m_ImageLoader->UnSet();
  m_MissionScroll->ItemDestroy();
  mMissionList.clear();
}

void UIUEventDayMainTypeMission::Show() {
  UIUEventDayMainType::Show();
  // The base Setup calls Show, so setting up a day also starts the countdown.
  mUpdatePause = false;
}

void UIUEventDayMainTypeMission::Hide() {
  UIUEventDayMainType::Hide();
  mUpdatePause = true;
}

void UIUEventDayMainTypeMission::Setup(const CS_UEventDayMissionInfoDay& day) {
  // Has to come first: it stores mInfoDay, whose begin_take_day the row callbacks read when the
  // lists are filled further down.
  UIUEventDayMainType::Setup(day);
  const int32_t event_idn = mParentRoot != nullptr ? mParentRoot->EventIdn() : 0;
  LoadDayImage(*m_ImageLoader, event_idn, day);
  m_Title->set_text(day.title_text.value_or(""));
  // Everything that belonged to the previous day is dropped before the new groups are read, so a
  // day without groups cannot show old products or an old selection.
  mGroupDataList.clear();
  mSelectedGroup.reset();
  mShopProductList.clear();
  mCurrentItemShop.reset();
  if (day.group_data_list) mGroupDataList = *day.group_data_list;
  // Sorting our own copy leaves the caller's day untouched. Groups with equal group_order keep the
  // order in which they were delivered.
  std::stable_sort(
      mGroupDataList.begin(), mGroupDataList.end(),
      [](const CS_UEventDayMissionInfoGroup& a, const CS_UEventDayMissionInfoGroup& b) {
        return a.group_order < b.group_order;
      });
  if (mGroupDataList.empty()) {
    // With nothing selected, Refresh hides both the mission and the shop area.
    Refresh();
  } else {
    SetGroupData(&mGroupDataList.front());
  }
  // A single group needs no choice, so the tab bar only appears from two groups on.
  m_TabButtonRoot->set_alpha(mGroupDataList.size() < 2 ? 0.0f : 1.0f);
  // Refresh fills the tabs itself for a mission group, but it returns early when there is no
  // group, and a shop group may still be waiting for its answer. This call covers both cases.
  m_TabButtonScroll->Refresh(GroupCount());
  // Writes the time at once; otherwise the text would stay as it was until the timer in Update
  // next fires.
  UpdateRemainTime();
  if (DialogueManager* dialogue = DialogueManager::Instance())
    dialogue->CustomEvent("SetupMission", this);
}

// Copies the group before acting on it, because the pointer may lead into a tab that the following
// Refresh fills again. A mission group is drawn immediately, a shop group only once RequestShop
// has its answer, and null clears the selection.
void UIUEventDayMainTypeMission::SetGroupData(const CS_UEventDayMissionInfoGroup* group) {
  if (group == nullptr) {
    mSelectedGroup.reset();
    Refresh();
    return;
  }
  mSelectedGroup = *group;
  switch (group->sub_type) {
    case Sub::Mission:
      Refresh();
      break;
    case Sub::Shop:
      RequestShop();
      break;
    default:
      break;
  }
}

// Redraws from the held state for whichever sub type is selected. It sends no request: shop
// products are those stored by the last answer to RequestShop.
void UIUEventDayMainTypeMission::Refresh() {
  if (!mSelectedGroup) {
    m_MissionRoot->set_alpha(0.0f);
    m_ShopRoot->set_alpha(0.0f);
    return;
  }
  const int32_t event_idn = mParentRoot != nullptr ? mParentRoot->EventIdn() : 0;
  PlayerEventData& events = PlayerEventData::Instance();
  m_MileagePointText->set_text(KVL::Format("{0:N0}", events.UEvent_GetAllMileagePoints(event_idn)));
  if (mSelectedGroup->sub_type == Sub::Shop) {
    m_MissionRoot->set_alpha(0.0f);
    m_ShopRoot->set_alpha(1.0f);
    // The list goes back to its start on each refresh, which is why OnSoldOut updates single tiles
    // and does not come through here.
    m_ProductScroll->ResetPosition();
    m_ProductScroll->Refresh(static_cast<int>(mShopProductList.size()));
  } else if (mSelectedGroup->sub_type == Sub::Mission) {
    m_MissionRoot->set_alpha(1.0f);
    m_ShopRoot->set_alpha(0.0f);
    m_MissionScroll->ResetPosition();
    mMissionList.clear();
    // Detail data is fetched from the root on each call, so an update stored by OnReActive shows
    // up with the next Refresh.
    const CS_UEventDetailData* detail =
        mParentRoot != nullptr ? mParentRoot->GetDetailData() : nullptr;
    const std::vector<int32_t> values = mSelectedGroup->valuse.value_or(std::vector<int32_t>{});
    if (detail != nullptr && detail->mileage_data) {
      for (const CS_UEventObject_Mileage& object : detail->mileage_data->value_list) {
        // Keeps the event's missions whose idx the group lists. With valuse {5, 2, 9} and missions
        // 1, 2 and 5, the result is 2 and 5; value 9 has no mission and adds no row.
        if (std::find(values.begin(), values.end(), object.idx) != values.end())
          mMissionList.push_back(object);
      }
    }
    // UEvent_OrderBy ranks first and the idx settles ties. If missions 2, 5 and 7 rank 1, 0 and 1,
    // the list reads 5, 2, 7.
    std::stable_sort(mMissionList.begin(), mMissionList.end(),
                     [&](const CS_UEventObject_Mileage& a, const CS_UEventObject_Mileage& b) {
                       const int oa = events.UEvent_OrderBy(event_idn, a.idx);
                       const int ob = events.UEvent_OrderBy(event_idn, b.idx);
                       return oa != ob ? oa < ob : a.idx < b.idx;
                     });
    m_MissionScroll->Refresh(static_cast<int>(mMissionList.size()));
  }
  // The tabs are filled again so that the selected mark and the alarms follow the new state.
  m_TabButtonScroll->Refresh(GroupCount());
}

// Asks the server for the event shops, then picks the selected group's shop out of
// PlayerShopData's cache. The request lists the event shops already cached, by type and number.
void UIUEventDayMainTypeMission::RequestShop() {
  const eITEM_SHOP_TYPE types[] = {eITEM_SHOP_TYPE::UEventShop};
  C2G_ItemShopOpen request;
  auto& cached = request.cached_shop_list.emplace();
  for (const CS_ItemShop* shop : PlayerShopData::Instance().GetCachedShopList(types)) {
    _P_ItemShopTypeData& pair = cached.emplace_back();
    pair.shop_type = shop->shop_type;
    pair.tbl_shop_idn = shop->tbl_shop_idn;
  }
  request.flag = request.flag | eITEMSHOP_GET_FLAG::IsUEvent;
  engine::Ref<UIUEventDayMainTypeMission> self(this);
  // The lock taken here is released by the answer handler, or below when the send reports failure.
  // Any new way out of this method has to keep that pairing.
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_ItemShopOpen, G2C_ItemShopOpenAck>(
          request, [self](const G2C_ItemShopOpenAck&) {
            // Comes before the check of self, so the lock is released even if the panel is gone
            // when the answer arrives.
            Unlock();
            if (!self) return;
            // Old products are cleared before the lookup, so a shop that is not found leaves an
            // empty list and not the previous shop's goods.
            self->mShopProductList.clear();
            self->mCurrentItemShop.reset();
            const eITEM_SHOP_TYPE shopTypes[] = {eITEM_SHOP_TYPE::UEventShop};
            // The selection is read as it stands when the answer arrives, not as it was at the
            // send. The check for an empty list keeps FirstValue's fallback of 0 from being looked
            // up as a shop number.
            if (self->mSelectedGroup && self->mSelectedGroup->valuse &&
                !self->mSelectedGroup->valuse->empty()) {
              const int32_t number = FirstValue(*self->mSelectedGroup);
              for (const CS_ItemShop* shop :
                   PlayerShopData::Instance().GetCachedShopList(shopTypes)) {
                if (shop->tbl_shop_idn != number) continue;
                // Shop and products are copied, so the tiles do not depend on the cache entry
                // staying in place.
                self->mCurrentItemShop = *shop;
                self->mShopProductList = shop->product_list;
                break;
              }
            }
            self->Refresh();
          })) {
    Unlock();
  }
}

// Tests the active period again at the click, because the event may have ended since the tiles
// were filled. The shop number comes from the selected group, the product from the tile.
void UIUEventDayMainTypeMission::OnProductClicked(UIPageShopProductContent& tile) {
  const CS_UEventDayMissionInfo* info =
      mParentRoot != nullptr ? mParentRoot->GetDayMissionInfo() : nullptr;
  if (info == nullptr || !mSelectedGroup || tile.Product() == nullptr) return;
  if (!info->IsActive(TolvTime::REAL_TIME())) {
    Toast("PAGE_UEvent_EventTimeExpired");
    return;
  }
  PlayerData::Instance().OnShopPurchaseGoods(eITEM_SHOP_TYPE::UEventShop,
                                             FirstValue(*mSelectedGroup), *tile.Product());
}

// Updates only tiles of the shop on display; results for another shop number are dropped. Rows
// without a tile or a product are skipped, and every tile with the bought product_idx is updated.
void UIUEventDayMainTypeMission::OnSoldOut(int32_t tbl_shop_idn, int32_t product_idx,
                                           eItemShopPurchaseResult result,
                                           const std::optional<CS_ItemShopBuyData>& buy_data) {
  if (!mSelectedGroup || tbl_shop_idn != FirstValue(*mSelectedGroup)) return;
  for (DP2ListItemBase* row : m_ProductScroll->GetList()) {
    auto* tile = row->ItemComponent<UIPageShopProductContent>();
    if (tile != nullptr && tile->Product() != nullptr &&
        tile->Product()->product_idx == product_idx) {
      tile->CheckSoldout(result, buy_data, true);
    }
  }
}

// Looks up a row by its data index, not by its place among the rows in GetList. Returns null if no
// such row is there or it has no button.
engine::GameObject* UIUEventDayMainTypeMission::GetMissionListBtnObject(int index) const {
  for (DP2ListItemBase* row : m_MissionScroll->GetList()) {
    if (row->Index() != index) continue;
    auto* item = row->ItemComponent<UIUEventMileageItem>();
    if (item != nullptr && item->m_BtnSprite) return &item->m_BtnSprite->gameObject();
  }
  return nullptr;
}

void UIUEventDayMainTypeMission::UpdateRemainTime() {
  const CS_UEventDayMissionInfo* info =
      mParentRoot != nullptr ? mParentRoot->GetDayMissionInfo() : nullptr;
  const DateTime now = TolvTime::REAL_TIME();
  // Missing event data or times read as expired, and so does the exact end moment. With an end at
  // 18:00, 17:30 shows thirty minutes left and 18:00 shows the expired text.
  if (info != nullptr && info->time_data && now < info->time_data->in_active_time) {
    m_RemainTimeText->set_text(GlobalData::GetLocalizeText(
        "PAGE_UEvent_ExpireTime", TolvTime::Parser(info->time_data->in_active_time - now, false)));
  } else {
    m_RemainTimeText->set_text(GlobalData::GetLocalizeText("PAGE_UEvent_EventTimeExpired"));
  }
}

void UIUEventDayMainTypeMission::Update() {
  if (mUpdatePause) return;
  // Unscaled time keeps the countdown going when game time is slowed or stopped. With frames of
  // 0.4 s the sum passes 1 on the third frame, at 1.2, and starts again from 0.
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds <= 1.0f) return;
  tmpCheckSeconds = 0.0f;
  UpdateRemainTime();
}

// ---- the mileage type

void UIUEventDayMainTypeMileage::Init(UIUEventRootDayMissions& root) {
  UIUEventDayMainType::Init(root);
  engine::Ref<UIUEventDayMainTypeMileage> self(this);
  // The root is captured as a plain pointer, which holds because it outlives its panels. The panel
  // itself is captured as a Ref and checked before use.
  UIUEventRootDayMissions* parent = &root;
  m_PointManager->Init(
      [self] {
        if (self) self->RefreshPoints();
      },
      [parent](const std::vector<int>& values) { parent->OnRewardTake(values); });
}

void UIUEventDayMainTypeMileage::UnInit() {
  m_ImageLoader->UnSet();
  m_PointManager->UnInit();
}

void UIUEventDayMainTypeMileage::Setup(const CS_UEventDayMissionInfoDay& day) {
  UIUEventDayMainType::Setup(day);
  LoadDayImage(*m_ImageLoader, mParentRoot != nullptr ? mParentRoot->EventIdn() : 0, day);
  const CS_UEventDetailData* detail =
      mParentRoot != nullptr ? mParentRoot->GetDetailData() : nullptr;
  // Without detail data the panel has no mileage, and Refresh then shows 0 of 0 points.
  mMileageData = detail != nullptr ? detail->mileage_data : std::nullopt;
  Refresh();
}

void UIUEventDayMainTypeMileage::Refresh() {
  const int max = mMileageData ? mMileageData->GetMaxMileage() : 0;
  const int32_t event_idn = mParentRoot != nullptr ? mParentRoot->EventIdn() : 0;
  // Points are capped at the last mark: 1300 points with a maximum of 1000 count as 1000. The
  // value must be stored before the point manager refreshes, as RefreshPoints compares against it.
  mCurrentAllPoint =
      std::min(PlayerEventData::Instance().UEvent_GetAllMileagePoints(event_idn), max);
  m_PointManager->Refresh(mCurrentAllPoint, max);
}

// Fills the reward at each mark. A mark counts as reached when the capped points equal or exceed
// it, so 1000 points reach a mark at 1000. Without a player record the reward counts as not taken.
void UIUEventDayMainTypeMileage::RefreshPoints() {
  if (!mMileageData) return;
  const int32_t event_idn = mParentRoot != nullptr ? mParentRoot->EventIdn() : 0;
  const PlayerEventData& events = PlayerEventData::Instance();
  for (size_t i = 0; i < mMileageData->mileage_reward_list.size(); ++i) {
    const CS_UEventMileagePointData& point = mMileageData->mileage_reward_list[i];
    UIRewardProgressItem* item =
        m_PointManager->GetPointItem(static_cast<int>(i), point.complete_point);
    // A mark for which the manager has no item is passed over, and the remaining marks are still
    // filled.
    if (item == nullptr) continue;
    const CS_UEventObjectPlayerData* record =
        events.UEvent_FindObjectPlayerData(event_idn, point.object_idx);
    item->Setup(point.reward, KVL::Format("{0:N0}", point.complete_point),
                record != nullptr && record->HasFlag(eUEventObjectPlayerFlag::IsTaked),
                mCurrentAllPoint >= point.complete_point, {event_idn, point.object_idx});
  }
}

// ---- the root

void UIUEventRootDayMissions::Setup(const CS_UEventDayMissionInfo& info,
                                    const CS_UEventDayMissionInfoDetail& day_detail,
                                    const CS_UEventDetailData& detail_data) {
  mDayMissionInfo = info;
  mDayList = day_detail.day_mission_data_list;
  mDetailData = detail_data;
}

void UIUEventRootDayMissions::Init(PAGE_UEvent& page) {
  UIUEventRoot::Init(page);
  m_DayMainTypeMission->Init(*this);
  m_DayMainTypeMileage->Init(*this);
  // Both panels start hidden, so nothing is visible until a banner selection sets one up.
  m_DayMainTypeMission->Hide();
  m_DayMainTypeMileage->Hide();
  // No selection together with a pending rebuild makes the next complete Refresh build the banners
  // and try the first one.
  mSelectedOrder = -1;
  mReCreateObject = true;
}

void UIUEventRootDayMissions::UnInit() {
  mUpdatePause = true;
  // The panels are taken down before the base class, while the root they point to is still set up.
  m_DayMainTypeMission->UnInit();
  m_DayMainTypeMileage->UnInit();
  UIUEventRoot::UnInit();
}

void UIUEventRootDayMissions::Begin() {
  UIUEventRoot::Begin();
}

void UIUEventRootDayMissions::Refresh() {
  // The next midnight after now: a call on day 3 at 15:20 gives day 4 at 00:00. Update compares
  // the clock with it.
  mNexUpdateTime = TolvTime::REAL_TIME().AddDays(1).Date();
  if (!mDayMissionInfo || !mDayList || !mDetailData) return;
  mUpdatePause = false;
  if (!mReCreateObject) return;
  // Cleared before the banners are built, because selecting one below calls Refresh again. With
  // the flag still set, that inner call would start the rebuild over.
  mReCreateObject = false;
  ClearAllData();
  const int day = mDayMissionInfo->CurrentDay(TolvTime::REAL_TIME());
  // Without time data the earliest possible date stands in, so the banners still get a start time.
  const DateTime actived =
      mDayMissionInfo->time_data ? mDayMissionInfo->time_data->actived_time : DateTime::MinValue();
  int index = 0;
  for (const CS_UEventDayMissionInfoDay& entry : *mDayList) {
    UIUEventBannerItem* banner = PopBanner(index++);
    // When no further banner is available, the remaining days are left out and the ones built so
    // far are used.
    if (banner == nullptr) break;
    banner->Init(ClickHandler(), day, actived, mDayMissionInfo->uevent_idn, entry);
    banner->SetupActiveFrame(false);
    AddBanner(*banner);
  }
  StartBannerLoad();
  // A plan without days selects nothing.
  if (Banners().empty()) return;
  // After a change of day the selection is looked up by its order, since the banner objects have
  // been set up anew. It finds nothing on the first build.
  UIUEventBannerItem* selected = FindBanner(mSelectedOrder);
  if (selected == nullptr) {
    OnBannerClickCallback(Banners().front().get());
  } else {
    // The rebuilt banner of the kept selection is marked as the one shown.
    selected->SetupActiveFrame(true);
    CenterOnBanner(*selected);
  }
}

// Switches the shown day. A click on the day already selected does nothing, so its panel keeps its
// tab and scroll position.
void UIUEventRootDayMissions::OnBannerClickCallback(UIUEventBannerItem* banner) {
  if (banner == nullptr || banner->IDN() == mSelectedOrder || !mDayList || !mDayMissionInfo) return;
  // A banner's IDN is the day_order of its day, which links the click back to the stored list.
  const auto day = std::find_if(
      mDayList->begin(), mDayList->end(),
      [&](const CS_UEventDayMissionInfoDay& entry) { return entry.day_order == banner->IDN(); });
  if (day == mDayList->end()) {
    m_DayMainTypeMission->Hide();
    m_DayMainTypeMileage->Hide();
    mCurrentMainType = nullptr;
    return;
  }
  // A day that is not open yet changes nothing: with begin_show_day 4 on day 3 the present
  // selection and panel stay.
  if (mDayMissionInfo->CurrentDay(TolvTime::REAL_TIME()) < day->begin_show_day) return;
  // The old frame must be cleared before mSelectedOrder is overwritten, as that number is the only
  // way to find the old banner.
  if (UIUEventBannerItem* old = FindBanner(mSelectedOrder)) old->SetupActiveFrame(false);
  banner->SetupActiveFrame(true);
  mSelectedOrder = banner->IDN();
  if (day->show_type == eUEVENT_DAYS_MISSION_SHOW_TYPE::Mileage) {
    // The other panel is hidden first; Setup then shows its own through the base class. Hiding the
    // mission panel also pauses its countdown.
    m_DayMainTypeMission->Hide();
    m_DayMainTypeMileage->Setup(*day);
    mCurrentMainType = m_DayMainTypeMileage.get();
  } else if (day->show_type == eUEVENT_DAYS_MISSION_SHOW_TYPE::Default) {
    m_DayMainTypeMileage->Hide();
    m_DayMainTypeMission->Setup(*day);
    mCurrentMainType = m_DayMainTypeMission.get();
  }
  // The rebuild flag is normally clear here, so this renews the update time and unpauses Update
  // without touching the banners.
  Refresh();
}

void UIUEventRootDayMissions::OnTakedRewardCallback(int32_t /*event_idn*/,
                                                    bool /*banner_refresh*/) {
  // Only the visible panel is redrawn after a reward; the banners stay as they are.
  if (mCurrentMainType) mCurrentMainType->Refresh();
}

// Renews mission progress when the player returns from a popup that an unfinished mission's
// shortcut leads to. The name is compared before sending and not captured, so the view only has to
// last for this call.
void UIUEventRootDayMissions::OnReActive(std::string_view prev_popup_name,
                                         bool /*has_interaction*/) {
  if (!mDetailData || !mDetailData->IsValid() || !mDetailData->mileage_data) return;
  const int32_t event_idn = mDetailData->event_idn;
  const PlayerEventData& events = PlayerEventData::Instance();
  for (const CS_UEventObject_Mileage& object : mDetailData->mileage_data->value_list) {
    const CS_UEventObjectPlayerData* record =
        events.UEvent_FindObjectPlayerData(event_idn, object.idx);
    // Completed missions are skipped, so coming back from a popup that serves only those sends no
    // request.
    if (record != nullptr && record->HasFlag(eUEventObjectPlayerFlag::IsCompleted)) continue;
    if (!object.shortcut_jump || object.shortcut_jump->contents_name != prev_popup_name) continue;
    if (Page() != nullptr) Page()->PlayLoading(true);
    C2G_UEventDetailGet request;
    request.event_idn = event_idn;
    request.get_detail = false;
    engine::Ref<UIUEventRootDayMissions> self(this);
    Lock();
    if (!PlayerNetwork::SendAwaited<C2G_UEventDetailGet, G2C_UEventDetailGetAck>(
            request, [self](const G2C_UEventDetailGetAck& answer) {
              Unlock();
              if (!self) return;
              if (self->Page() != nullptr) self->Page()->PlayLoading(false);
              // The answer gives the event number, and the data itself is read from
              // PlayerEventData. If nothing is found there, the old copy stays.
              if (const CS_UEventDetailData* detail =
                      PlayerEventData::Instance().UEvent_GetDetailData(answer.event_idn)) {
                self->mDetailData = *detail;
              }
              if (self->mCurrentMainType) self->mCurrentMainType->Refresh();
            })) {
      // A failed send undoes both the lock and the loading display.
      Unlock();
      if (Page() != nullptr) Page()->PlayLoading(false);
    }
    // One request covers the whole event, so the first match ends the search. Leaving here also
    // keeps the loop off a list that the answer replaces.
    return;
  }
}

void UIUEventRootDayMissions::Update() {
  if (mUpdatePause) return;
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds <= 1.0f) return;
  tmpCheckSeconds = 0.0f;
  const DateTime now = TolvTime::REAL_TIME();
  // Nothing more happens until the stored midnight has passed. The expiry test below is therefore
  // made at the change of day, not at the moment the event ends.
  if (now < mNexUpdateTime || !mDayMissionInfo) return;
  if (!mDayMissionInfo->IsExpired(now)) {
    // An event that is still open gets its banners rebuilt for the new day, and Refresh moves the
    // update time on to the next midnight.
    mReCreateObject = true;
    Refresh();
    return;
  }
  // Set first so that the message and the page change happen once and are not repeated every
  // second while the page loads.
  mUpdatePause = true;
  Toast("PAGE_UEvent_EventTimeExpired");
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main");
}
