/*
 * Runs the event page's banner strip and the detail shown beside it. Refresh turns the player's
 * event list into pooled banners, and a click on one either shows the cached detail at once or
 * asks the server first; both ways end in RefreshDetailPage, which shows the object of the event's
 * section. A reward take goes from the request through the answer's handler to a task that
 * presents the rewards and then calls OnTakedRewardCallback. Each wait holds the input with Lock,
 * so every way out of it has to call Unlock once. Init has to come first, because it makes the
 * banner pool.
 */
#include "screens/event/UIUEventRoot.h"

#include <string>
#include <utility>

#include "base/TolvTime.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_UEventDetailData.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerNetwork.h"
#include "screens/event/EventTakeSteps.h"
#include "screens/event/PAGE_UEvent.h"

using namespace event_steps;
using KVL::DateTime;

// ---- the root base

void UIUEventRoot::Init(PAGE_UEvent& page) {
  mPage = &page;
  SetHide();
  // The pool's factory holds its own reference to the grid rather than the root, and makes nothing
  // once the grid is gone.
  engine::Ref<UIGrid> grid = m_BannerGrid;
  mPool = std::make_shared<WQX_ComponentPool<UIUEventBannerItem>>(
      &m_BannerTemplate->gameObject(), [grid](engine::GameObject* source) -> engine::GameObject* {
        return grid ? YarrowTools::AddChild(&grid->gameObject(), source) : nullptr;
      });
  m_BannerTemplate->gameObject().SetActive(false);
}

void UIUEventRoot::UnInit() {
  // Has to run before the pool is destroyed, because it hands the banners in use back to it.
  ClearAllData();
  if (mPool) mPool->Destroy();
  mPool.reset();
}

void UIUEventRoot::Begin() {
  // Showing only sets the alpha; Refresh is virtual, so this is where a derived root fills its
  // strip.
  SetShow();
  if (mPage) mPage->PlayLoading(false);
  Refresh();
}

void UIUEventRoot::Refresh() {
  ClearAllData();
}

void UIUEventRoot::ClearAllData() {
  // The load task was started on these banners, so it stops before they are uninitialised and go
  // back to the pool.
  if (mBannerLoading.running()) StopTask(mBannerLoading);
  mBannerLoading = {};
  for (engine::Ref<UIUEventBannerItem>& banner : mBannerUseList) {
    if (!banner) continue;
    banner->UnInit();
    if (mPool) mPool->Release(banner.get());
  }
  mBannerUseList.clear();
  // Dropping expired events here means that a Refresh which clears first then builds its banners
  // from a list without them.
  PlayerEventData::Instance().UEvent_RemoveExpired();
}

void UIUEventRoot::SetShow() {
  // The root's alpha is the shown state itself: IsShow tests it for being above 0.
  m_Root->set_alpha(1.0f);
}
void UIUEventRoot::SetHide() {
  m_Root->set_alpha(0.0f);
}

UIUEventBannerItem* UIUEventRoot::FindBanner(int32_t event_idn) const {
  for (const engine::Ref<UIUEventBannerItem>& banner : mBannerUseList) {
    if (banner && banner->IDN() == event_idn) return banner.get();
  }
  return nullptr;
}

engine::GameObject* UIUEventRoot::GetBannerUserListObject(int index) const {
  if (index < 0 || index >= static_cast<int>(mBannerUseList.size()) || !mBannerUseList[index])
    return nullptr;
  return &mBannerUseList[index]->gameObject();
}

UIUEventBannerItem* UIUEventRoot::PopBanner(int index) {
  if (!mPool) return nullptr;
  UIUEventBannerItem* banner = mPool->POP();
  if (banner == nullptr) return nullptr;
  banner->gameObject().set_name(KVL::Format("{0:00#}_banner", index));
  banner->gameObject().SetActive(true);
  // A banner from the pool may still carry the frame of an earlier selection.
  banner->SetupActiveFrame(false);
  return banner;
}

UIUEventBannerItem::Clicked UIUEventRoot::ClickHandler() {
  // The banner keeps this callback, so it holds a checked reference: a click after the root is
  // gone does nothing.
  engine::Ref<UIUEventRoot> self(this);
  return [self](UIUEventBannerItem* banner) {
    if (self) self->OnBannerClickCallback(banner);
  };
}

void UIUEventRoot::StartBannerLoad() {
  // The grid places the banners before the scroll view resets, since the reset works from where
  // they lie.
  m_BannerGrid->Reposition();
  m_BannerScroll->ResetPosition();
  if (mBannerLoading.running()) StopTask(mBannerLoading);
  mBannerLoading = StartTask(UIUEventBannerItem::LoadBannersInTurn(mBannerUseList), "LoadBanners");
}

void UIUEventRoot::CenterOnBanner(UIUEventBannerItem& banner) {
  if (!m_BannerScroll->canMoveVertically()) return;
  UIPanel* panel = m_BannerScroll->panel();
  if (panel == nullptr) return;
  const engine::Vector3 local =
      panel->transform().InverseTransformPoint(banner.transform().position());
  // The clip region's y is its centre in the panel's space. With the centre at -100 and the banner
  // at -400 the content moves by 300, which brings the banner to the centre; the restriction then
  // pulls the strip back if that went past an end.
  const engine::Vector4 clip = panel->finalClipRegion();
  m_BannerScroll->MoveRelative({0.0f, clip.y - local.y, 0.0f});
  m_BannerScroll->RestrictWithinBounds(true);
}

void UIUEventRoot::OnRewardTake(const std::vector<int32_t>& values) {
  // Fewer than two values are ignored, and a third value other than 1 asks for the normal reward.
  if (values.size() < 2) return;
  C2G_UEventRewardTake request;
  request.event_idn = values[0];
  request.object_idx = values[1];
  request.is_dcpass_reward = values.size() > 2 && values[2] == 1;
  // Checked locally first, so a reward that can't be taken neither locks the input nor sends
  // anything.
  if (!PlayerEventData::Instance().IsEnableTakeUEventReward(request.event_idn, request.object_idx,
                                                            request.is_dcpass_reward)) {
    return;
  }
  engine::Ref<UIUEventRoot> self(this);
  // Three ways release this lock: the answer's handler, the callback itself when the root is gone,
  // and the branch below when the request can't be sent. An override of the handler must therefore
  // unlock too.
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_UEventRewardTake, G2C_UEventRewardTakeAck>(
          request, [self](const G2C_UEventRewardTakeAck& answer) {
            if (self) {
              self->G2C_UEventRewardTakeAckHandler(answer);
            } else {
              Unlock();
            }
          })) {
    Unlock();
  }
}

void UIUEventRoot::G2C_UEventRewardTakeAckHandler(const G2C_UEventRewardTakeAck& answer) {
  Unlock();
  if (answer.result != eUEventResult::Success) return;
  // With false the callback after the presentation leaves the banner as it is.
  StartAppearReward(answer, false);
}

void UIUEventRoot::StartAppearReward(const G2C_UEventRewardTakeAck& answer, bool banner_refresh) {
  if (!answer.real_reward_list) return;
  // Without play data the id is 0, so the callback then looks for a banner with that id.
  const int32_t event_idn = answer.update_play_data ? answer.update_play_data->event_idn : 0;
  // The presentation holds input until the page has refreshed.
  Lock();
  StartTask(
      AppearReward(*answer.real_reward_list, answer.reward_apply_data, event_idn, banner_refresh),
      "AppearReward");
}

// The parameters are taken by value because the task runs on over later frames, when the answer
// they came from may be gone.
engine::Task UIUEventRoot::AppearReward(std::vector<CS_RewardData> rewards,
                                        std::optional<CS_RewardApplyData> apply, int32_t event_idn,
                                        bool banner_refresh) {
  engine::Task present = PlayerData::Instance().RealRewardProcess(
      std::move(rewards), std::move(apply), false, eREWARD_EFFECT_ID::UI_GetItem, true);
  while (present.Step()) co_await engine::NextFrame{};
  OnTakedRewardCallback(event_idn, banner_refresh);
  Unlock();
}

void UIUEventRoot::OnTakedRewardCallback(int32_t event_idn, bool banner_refresh) {
  if (!banner_refresh) return;
  if (UIUEventBannerItem* banner = FindBanner(event_idn)) banner->RefreshEventBanner();
}

// ---- the default root

void UIUEventRootDefault::Init(PAGE_UEvent& page) {
  // The base goes first, so the page and the pool are set before the section objects receive this
  // root.
  UIUEventRoot::Init(page);
  m_ImageOnly->Init(this);
  m_Step->Init(this);
  m_Mileage->Init(this);
  m_Ranking->Init(this);
}

void UIUEventRootDefault::UnInit() {
  // Takes things down in the reverse order of Init, the base and its pool last.
  m_Ranking->UnInit();
  m_Mileage->UnInit();
  m_Step->UnInit();
  m_ImageOnly->UnInit();
  UIUEventRoot::UnInit();
}

void UIUEventRootDefault::Refresh() {
  ClearAllData();
  const std::vector<CS_UEventListData>& list = PlayerEventData::Instance().UEventList();
  int index = 0;
  for (const CS_UEventListData& record : list) {
    UIUEventBannerItem* banner = PopBanner(index++);
    // Without a banner from the pool the rest of the list is left out, and the strip goes on with
    // those already made.
    if (banner == nullptr) break;
    banner->Init(ClickHandler(), record);
    banner->SetupActiveFrame(false);
    AddBanner(*banner);
  }
  StartBannerLoad();

  // Three cases: the last selected event has no banner, so the first banner opens; nothing is
  // selected yet, so the last event opens; or a selection stands and the strip only scrolls to it.
  UIUEventBannerItem* last = FindBanner(PlayerEventData::Instance().UEvent_LAST_SELECTED_EVENT);
  if (last == nullptr) {
    // Cleared first, because a click on the banner already selected is ignored. If event 7 is gone
    // and 3 leads the strip, the selection goes from 7 to -1 and then to 3.
    mSelectedEventIdn = -1;
    if (!Banners().empty()) OnBannerClickCallback(Banners().front().get());
  } else if (mSelectedEventIdn == -1) {
    OnBannerClickCallback(last);
  } else {
    CenterOnBanner(*last);
  }
}

void UIUEventRootDefault::OnBannerClickCallback(UIUEventBannerItem* banner) {
  if (banner == nullptr || banner->IDN() == mSelectedEventIdn) return;
  // True means that Refresh has already rebuilt the strip and released this banner, so it must not
  // be touched again.
  if (CheckExpired(banner->IDN())) return;
  const CS_UEventDetailData* detail =
      PlayerEventData::Instance().UEvent_GetDetailData(banner->IDN());
  // Picture and ranking events open straight from the cache. Mileage and step events ask the
  // server on each new selection, but request the detail itself only when it isn't cached.
  const bool cached = detail != nullptr && detail->IsValid();
  if (cached && (detail->section_type == eUEventSectionType::ImageOnly ||
                 detail->section_type == eUEventSectionType::Ranking)) {
    RefreshDetailPage(banner->IDN());
    return;
  }
  RequestDetail(banner->IDN(), !cached);
}

void UIUEventRootDefault::RequestDetail(int32_t event_idn, bool get_detail) {
  if (Page() != nullptr) Page()->PlayLoading(true);
  C2G_UEventDetailGet request;
  request.event_idn = event_idn;
  request.get_detail = get_detail;
  engine::Ref<UIUEventRootDefault> self(this);
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_UEventDetailGet, G2C_UEventDetailGetAck>(
          request, [self](const G2C_UEventDetailGetAck& answer) {
            // Unlocks before testing the root, so input comes back even if the root is gone. The
            // loading display is ended by RefreshDetailPage.
            Unlock();
            if (self) self->RefreshDetailPage(answer.event_idn);
          })) {
    Unlock();
    if (Page() != nullptr) Page()->PlayLoading(false);
  }
}

void UIUEventRootDefault::HideObjects() {
  m_ImageOnly->SetHide();
  m_Step->SetHide();
  m_Mileage->SetHide();
  m_Ranking->SetHide();
}

void UIUEventRootDefault::RefreshDetailPage(int32_t event_idn) {
  // Comes before the early returns, so an answer without a usable detail still ends the loading
  // display.
  if (Page() != nullptr) Page()->PlayLoading(false);
  PlayerEventData& events = PlayerEventData::Instance();
  const CS_UEventDetailData* detail = events.UEvent_GetDetailData(event_idn);
  if (detail == nullptr || !detail->IsValid()) return;
  // Moves the frame only when the selection changes. An event whose banner has left the strip
  // meanwhile is dropped, and the old selection stays.
  if (event_idn != mSelectedEventIdn) {
    UIUEventBannerItem* banner = FindBanner(event_idn);
    if (banner == nullptr) return;
    if (UIUEventBannerItem* old = FindBanner(mSelectedEventIdn)) old->SetupActiveFrame(false);
    banner->SetupActiveFrame(true);
  }
  mSelectedEventIdn = event_idn;
  if (events.UEvent_LAST_SELECTED_EVENT != event_idn) {
    events.UEvent_LAST_SELECTED_EVENT = event_idn;
    // The object index belongs to one event, so another event starts at 0, while showing the same
    // event again keeps its object.
    events.UEvent_LAST_SELECTED_OBJECT = 0;
  }
  // Hiding happens inside each case, so an unknown section type leaves the current object on show.
  switch (detail->section_type) {
    case eUEventSectionType::ImageOnly:
      HideObjects();
      m_ImageOnly->Setup(*detail);
      break;
    case eUEventSectionType::Mileage:
      HideObjects();
      m_Mileage->Setup(*detail);
      break;
    case eUEventSectionType::Step:
      HideObjects();
      m_Step->Setup(*detail);
      break;
    case eUEventSectionType::Ranking:
      HideObjects();
      m_Ranking->Setup(*detail);
      break;
    default:
      break;
  }
}

bool UIUEventRootDefault::CheckExpired(int32_t event_idn) {
  PlayerEventData& events = PlayerEventData::Instance();
  const CS_UEventListData* record = nullptr;
  for (const CS_UEventListData& entry : events.UEventList()) {
    if (entry.idn == event_idn) {
      record = &entry;
      break;
    }
  }
  // An event that is no longer listed counts as not expired.
  if (record == nullptr) return false;
  const DateTime now = TolvTime::REAL_TIME();
  // MinValue means that no duration end is set. An end equal to now already counts as over, here
  // and in the checks below.
  const bool durationOver =
      record->end_duration_time != DateTime::MinValue() && record->end_duration_time <= now;
  const bool timeOver = record->time_data && record->time_data->end_time <= now;
  if (durationOver || timeOver) {
    Toast("PAGE_UEvent_EventTimeExpired");
    // The record points into the event list, so it must not be read after this removal.
    events.UEvent_RemoveExpired();
    Refresh();
    return true;
  }
  // Progress can end before the event does: with progress ending at 10:00 and the event at 12:00,
  // a click at 11:00 blocks the banner but still opens the detail.
  if (record->time_data && record->time_data->progress_end_time <= now) {
    if (UIUEventBannerItem* banner = FindBanner(event_idn)) banner->SetupBlock(true);
  }
  return false;
}

void UIUEventRootDefault::OnReActive(std::string_view prev_popup_name, bool /*has_interaction*/) {
  PlayerEventData& events = PlayerEventData::Instance();
  const CS_UEventDetailData* detail = events.UEvent_GetDetailData(mSelectedEventIdn);
  if (detail == nullptr || !detail->IsValid()) return;
  if (detail->section_type == eUEventSectionType::Step) {
    // Looks for an open step whose shortcut leads to the popup just closed. Completed and locked
    // steps are passed over, and one match is enough, since the request covers the whole event.
    for (const CS_UEventObject_Step& step : detail->step_data->value_list) {
      const CS_UEventObjectPlayerData* record =
          events.UEvent_FindObjectPlayerData(mSelectedEventIdn, step.idx);
      if (record != nullptr && record->HasFlag(eUEventObjectPlayerFlag::IsCompleted)) continue;
      KVL::DateTime unlock;
      // The step with index 1 is never tested for a lock.
      if (step.idx > 1 && step.kind_data &&
          events.UEvent_IsStepLocked(mSelectedEventIdn, step, unlock))
        continue;
      if (step.shortcut_jump && step.shortcut_jump->contents_name == prev_popup_name) {
        // The detail is known to be cached here, so it isn't requested again.
        RequestDetail(mSelectedEventIdn, false);
        return;
      }
    }
    return;
  }
  if (detail->section_type != eUEventSectionType::Mileage) return;
  // Coming back from a mission's shortcut: its progress may have moved.
  for (const CS_UEventObject_Mileage& object : detail->mileage_data->value_list) {
    const CS_UEventObjectPlayerData* record =
        PlayerEventData::Instance().UEvent_FindObjectPlayerData(mSelectedEventIdn, object.idx);
    if (record != nullptr && record->HasFlag(eUEventObjectPlayerFlag::IsCompleted)) continue;
    if (object.shortcut_jump && object.shortcut_jump->contents_name == prev_popup_name) {
      RequestDetail(mSelectedEventIdn, false);
      return;
    }
  }
}

void UIUEventRootDefault::G2C_UEventRewardTakeAckHandler(const G2C_UEventRewardTakeAck& answer) {
  // This override doesn't call the base handler, so it has to release the take's lock itself.
  Unlock();
  switch (answer.result) {
    case eUEventResult::Success:
      // The list on show is refreshed before the rewards are presented, not after.
      if (m_Step->IsShow()) {
        m_Step->RefreshViewList();
      } else if (m_Mileage->IsShow()) {
        m_Mileage->RefreshViewList();
      }
      // The banner is refreshed after the presentation unless the answer's duration end is
      // MaxValue.
      StartAppearReward(answer, answer.update_end_duration_time != DateTime::MaxValue());
      break;
    case eUEventResult::Invalid:
    case eUEventResult::Expired:
      // The result's name completes the text key, so each result handled here needs its own text.
      Toast("PAGE_UEvent_TakeFail_" + std::string(KVL::EnumText::ToString(answer.result)));
      // Shows the event again if the answer brought play data; otherwise the view stays as it was.
      if (answer.update_play_data) RefreshDetailPage(answer.update_play_data->event_idn);
      break;
    default:
      break;
  }
}
