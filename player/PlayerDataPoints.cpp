// PlayerData: the points, their client-side charging, and the play-time protection.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerNetwork.h"
#include "ui/SoundPort.h"
#include "ui/Tooltip.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

// The point-update event's subscribers, in subscription order.
std::vector<PlayerData::delegateOnUpdatePoint>& UpdatePointSubscribers() {
  // Built on the first call, so a subscription made during static initialization finds a live
  // list. It belongs to no PlayerData object, and refilling the points at login leaves it as it
  // is.
  static std::vector<PlayerData::delegateOnUpdatePoint> subscribers;
  return subscribers;
}

// The points that get a row at login, in the order in which the rows are stored and first
// announced.
constexpr ePOINT_TYPE kPointTypes[] = {
    ePOINT_TYPE::SP,    ePOINT_TYPE::Gold,        ePOINT_TYPE::Gem, ePOINT_TYPE::BP,
    ePOINT_TYPE::RP,    ePOINT_TYPE::AP,          ePOINT_TYPE::TP,  ePOINT_TYPE::Ether,
    ePOINT_TYPE::Honor, ePOINT_TYPE::BlueGem,     ePOINT_TYPE::GCP, ePOINT_TYPE::RP2,
    ePOINT_TYPE::RP3,   ePOINT_TYPE::SweepTicket,
};

}  // namespace

// ---- points

PlayerData::PointData& PlayerData::PointOf(ePOINT_TYPE type) {
  // Finds the row or appends one, so it can be written to at once. An append may move the rows,
  // which ends earlier references into points_.
  for (PointData& point : points_) {
    if (point.m_PointType == type) return point;
  }
  PointData point;
  point.m_PointType = type;
  points_.push_back(point);
  return points_.back();
}

const PlayerData::PointData& PlayerData::GetPointData(ePOINT_TYPE type) const {
  for (const PointData& point : points_) {
    if (point.m_PointType == type) return point;
  }
  // A lookup must not add a row, so an unknown type gets a shared default one.
  static const PointData none;
  return none;
}

// Rebuilds the rows from the login answer. A maximum of -1 marks a point without a cap, and
// MinValue one without a charge time; OneSecondWork passes over both.
void PlayerData::SetPointsFromLogin(const G2C_AccountLoginAck& ack) {
  const P_AccountPointData& p = ack.point_data;
  points_.clear();
  for (const ePOINT_TYPE type : kPointTypes) PointOf(type);
  const auto set = [&](ePOINT_TYPE type, int32_t value, int32_t max, KVL::DateTime last) {
    PointData& point = PointOf(type);
    point.m_Point = value;
    point.m_MaxPoint = max;
    point.m_LastChargeTime = last;
  };
  const KVL::DateTime never = KVL::DateTime::MinValue();
  set(ePOINT_TYPE::SP, p.sp, p.sp_max, p.sp_last_charge_time);
  set(ePOINT_TYPE::Gold, p.gold, -1, never);
  set(ePOINT_TYPE::Gem, p.gem, -1, never);
  set(ePOINT_TYPE::BP, p.bp, -1, never);
  set(ePOINT_TYPE::RP, p.rp, p.rp_max, p.rp_last_charge_time);
  set(ePOINT_TYPE::AP, p.ap, p.ap_max, p.ap_last_charge_time);
  set(ePOINT_TYPE::TP, p.tp, p.tp_max, p.tp_last_charge_time);
  set(ePOINT_TYPE::Ether, p.ether, -1, never);
  set(ePOINT_TYPE::Honor, p.honor, -1, never);
  set(ePOINT_TYPE::BlueGem, p.bluegem, -1, never);
  set(ePOINT_TYPE::GCP, p.gcp, -1, never);
  set(ePOINT_TYPE::RP2, p.rp2, p.rp2_max, p.rp2_last_charge_time);
  set(ePOINT_TYPE::RP3, p.rp3, p.rp3_max, p.rp3_last_charge_time);
  set(ePOINT_TYPE::SweepTicket, ack.dungeon_sweep_ticket, -1, never);
  // Announced after all rows are filled, so that a subscriber reading a second point does not see
  // a half-loaded account.
  for (const PointData& point : points_) RaiseUpdatePoint(point);
}

void PlayerData::RaiseUpdatePoint(const PointData& point) const {
  // A subscriber may unsubscribe itself: the round runs over a copy.
  const std::vector<delegateOnUpdatePoint> subscribers = UpdatePointSubscribers();
  // Because of the copy, a callback removed during the round is still called in it, and one added
  // waits for the next.
  for (const delegateOnUpdatePoint& callback : subscribers)
    callback(point.m_PointType, point.m_Point, point.m_MaxPoint);
}

void PlayerData::AddOnUpdatePoint(const delegateOnUpdatePoint& callback) {
  UpdatePointSubscribers().push_back(callback);
}

// Removes the latest matching subscription and no more. With a, b, a in the list, removing a
// leaves a, b. The reverse iterator is stepped once before base(), as base() refers to the element
// after the one found.
void PlayerData::RemoveOnUpdatePoint(const delegateOnUpdatePoint& callback) {
  auto& subscribers = UpdatePointSubscribers();
  const auto last = std::find(subscribers.rbegin(), subscribers.rend(), callback);
  if (last != subscribers.rend()) subscribers.erase(std::next(last).base());
}

// The value is the new total, not an amount to add. It is not cut to the maximum, and the event is
// raised even if nothing changed.
void PlayerData::UpdatePoint(ePOINT_TYPE type, int32_t value) {
  if (type == ePOINT_TYPE::None) return;
  PointData& point = PointOf(type);
  point.m_Point = value;
  RaiseUpdatePoint(point);
}

void PlayerData::UpdatePoint(ePOINT_TYPE type, int32_t value, KVL::DateTime last_charge_time) {
  if (type == ePOINT_TYPE::None) return;
  PointData& point = PointOf(type);
  point.m_Point = value;
  point.m_LastChargeTime = last_charge_time;
  RaiseUpdatePoint(point);
}

void PlayerData::UpdatePoint(const CS_Point& point) {
  // An amount of -1 means no change; 0 is a real amount and is written.
  if (point.point == -1) return;
  UpdatePoint(point.point_type, point.point);
}

// Changes the cap alone: an amount already above the new maximum stays.
void PlayerData::UpdatePointMax(ePOINT_TYPE type, int32_t max) {
  if (type == ePOINT_TYPE::None) return;
  PointData& point = PointOf(type);
  point.m_MaxPoint = max;
  RaiseUpdatePoint(point);
}

bool PlayerData::IsPointHide(ePOINT_TYPE type) const {
  return inventoryHidePoints_ &&
         std::find(inventoryHidePoints_->begin(), inventoryHidePoints_->end(), type) !=
             inventoryHidePoints_->end();
}

// Tells until when the point can be used: MaxValue without a time window, the window's end while
// now lies inside it, both ends included, and MinValue before or after it.
KVL::DateTime PlayerData::GetMaxEnablePointTime(ePOINT_TYPE type, KVL::DateTime now) const {
  const CS_PointConfig* config = GetPointConfig(type);
  if (config == nullptr || !config->show_time_data) return KVL::DateTime::MaxValue();
  const CS_TimeBeginEnd& window = *config->show_time_data;
  if (window.begin_time <= now && now <= window.end_time) return window.end_time;
  return KVL::DateTime::MinValue();
}

bool PlayerData::IsUsingPoint(ePOINT_TYPE type, KVL::DateTime time) const {
  // A point counts as in use unless a config gives it a window that excludes the time. Missing
  // configs therefore do not hide it.
  if (pointConfigs_.empty()) return true;
  const CS_PointConfig* config = GetPointConfig(type);
  if (config == nullptr || !config->show_time_data) return true;
  return config->show_time_data->begin_time <= time && time <= config->show_time_data->end_time;
}

// ---- one-second work

void PlayerData::OneSecondWork() {
  // The mirror stands still while logged out. Charge times are kept, so the first tick after a
  // resumed session makes up for the time in between.
  if (!PlayerDataBaseManager::mIsLogin()) return;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // Charging the server does too, mirrored here so that the display follows between answers; an
  // answer's amount always replaces the mirror.
  for (const CS_PointChargeConfig& config : pointChargeConfigs_) {
    if (!config.IsAutoCharge()) continue;
    PointData& point = PointOf(config.point_type);
    // Uncapped and full points do not charge. Without a charge time the elapsed time would span
    // from MinValue and fill the point at once.
    if (point.m_MaxPoint < 0 || point.m_Point >= point.m_MaxPoint ||
        point.m_LastChargeTime == KVL::DateTime::MinValue()) {
      continue;
    }
    const double elapsed = (now - point.m_LastChargeTime).TotalSeconds();
    // Whole intervals alone count. With 300 seconds per charge and 650 elapsed there are 2
    // charges; at 1 point each, 97 becomes 99.
    const int64_t charges = static_cast<int64_t>(std::floor(elapsed / config.auto_charge_time));
    if (charges < 1) continue;
    const int64_t gained = charges * config.auto_charge_count;
    point.m_Point =
        static_cast<int32_t>(std::min<int64_t>(point.m_MaxPoint, point.m_Point + gained));
    // Moves on by the charges counted, not to now: in the same example by 600 seconds, so the
    // remaining 50 count towards the next charge.
    point.m_LastChargeTime =
        point.m_LastChargeTime.AddSeconds(static_cast<double>(charges) * config.auto_charge_time);
    RaiseUpdatePoint(point);
  }
  // A pause holds the check back without dropping its schedule, so it stays due until
  // RunAddictionCheck lifts the pause.
  if (!addictionCheckPaused_ && nextAddictionCheck_ && *nextAddictionCheck_ <= now)
    SendAddictionCheck();
}

// ---- play-time protection

void PlayerData::UpdateAddictionUpdateData(const CS_AddictionUpdateData& data, bool with_steps) {
  addictionUpdate_.online_second = data.online_second;
  addictionUpdate_.offline_second = data.offline_second;
  addictionUpdate_.last_update_time = data.last_update_time;
  // Without with_steps the earlier step list stays, so an update of the times alone does not wipe
  // it.
  if (with_steps) addictionUpdate_.update_step_config_list = data.update_step_config_list;
}

void PlayerData::UpdateAddictionV2CheckData(const CS_AddictionV2CheckData* data) {
  if (data == nullptr) {
    nextAddictionCheck_.reset();
    return;
  }
  // The server sends the seconds left, which become a time on the local clock. A negative value
  // counts as 0 and is due at the next tick. Null data cancels the schedule.
  nextAddictionCheck_ = TolvTime::REAL_TIME().AddSeconds(std::max(0, data->left_connect_seconds));
}

void PlayerData::RunAddictionCheck() {
  addictionCheckPaused_ = false;
  // A check that fell due during the pause goes out now instead of waiting for the next tick.
  if (nextAddictionCheck_ && *nextAddictionCheck_ <= TolvTime::REAL_TIME()) SendAddictionCheck();
}

void PlayerData::SendAddictionCheck() {
  // One request per schedule: the answer sets the next one.
  nextAddictionCheck_.reset();
  PlayerNetwork::Send(C2G_AddictionCheck{});
}

// Refreshes the tmp fields that the tooltip texts are built from, and returns when the next step
// begins, so that the caller knows when to refresh again. MaxValue means that no further step is
// coming.
KVL::DateTime PlayerData::AddictionRefreshInfo() {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const CS_AddictionStepData* step = addictionUpdate_.GetCurrStep(now);
  tmpAddictionCurrStep = step == nullptr ? 0 : step->step;
  tmpAddictionStepTitle = step == nullptr ? std::string() : step->state_text;
  tmpAddictionStepColor.clear();
  if (step == nullptr) {
    tmpAddictionStepDescription.clear();
  } else if (!step->description.empty()) {
    // The step's own description comes first. The localized fallback is keyed by step number: step
    // 2 reads "Main_AddictionTooltip_DescSub_2".
    tmpAddictionStepDescription = step->description;
  } else {
    tmpAddictionStepDescription = GlobalData::GetLocalizeText(
        KVL::Format("Main_AddictionTooltip_DescSub_{0}", static_cast<int>(step->step)),
        step->state_text, step->decrement_rate, TolvTime::ParserDuration(step->reset_second));
  }
  if (!addictionUpdate_.update_step_config_list) return KVL::DateTime::MaxValue();
  const int64_t online = addictionUpdate_.GetOnlineTimeSecond(now);
  std::optional<int32_t> nextBegin;
  for (const CS_AddictionStepData& candidate : *addictionUpdate_.update_step_config_list) {
    // Takes the nearest start still ahead, so the list need not be sorted. With 3500 seconds
    // online and starts at 7200 and 3600, 3600 is chosen and the result is now plus 100 seconds.
    if (candidate.begin_online_second > online &&
        (!nextBegin || candidate.begin_online_second < *nextBegin)) {
      nextBegin = candidate.begin_online_second;
    }
  }
  return nextBegin ? now.AddSeconds(static_cast<double>(*nextBegin - online))
                   : KVL::DateTime::MaxValue();
}

// Returns title, times and description, in that order. The times are worked out on each call, but
// the step's texts are those of the last AddictionRefreshInfo, which has to run first to be
// current.
std::vector<std::string> PlayerData::AddictionTooltipTexts() const {
  // Held within int range, because the duration text is made from an int.
  const int64_t online = std::clamp<int64_t>(
      addictionUpdate_.GetOnlineTimeSecond(TolvTime::REAL_TIME()), 0, INT32_MAX);
  const int32_t offline = std::max(addictionUpdate_.offline_second, 0);
  std::string title = tmpAddictionStepTitle;
  if (!tmpAddictionStepColor.empty()) title = "[" + tmpAddictionStepColor + "]" + title + "[-]";
  std::string times = GlobalData::GetLocalizeText(
      "Main_AddictionTooltip_DescBase", TolvTime::ParserDuration(static_cast<int>(online)),
      TolvTime::ParserDuration(offline));
  return {std::move(title), std::move(times), tmpAddictionStepDescription};
}

TooltipDynamicTextProperty* PlayerData::AddictionTooltipCreate(
    UIWidget* widget, std::function<void()> on_close) const {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* manager = TooltipManager::Instance();
  if (manager == nullptr) return nullptr;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(widget, std::move(on_close), AddictionTooltipTexts());
  record->SetCharacterSpacing(0.0f, 4.0f);
  record->SetFontSizes({36, 28, 28});
  // Read before the move below empties record. The manager owns the property from then on, and the
  // caller gets a plain pointer to it.
  TooltipDynamicTextProperty* opened = record.get();
  manager->Open(std::move(record));
  // A refused request went back to the pool: the caller must not keep it.
  const Tooltip* layer = manager->FirstLayer();
  return layer != nullptr && layer->CurrentProperty() == opened ? opened : nullptr;
}

// Accepts the null that AddictionTooltipCreate may return, so callers can pass its result on
// unchecked.
void PlayerData::AddictionTooltipUpdate(TooltipDynamicTextProperty* tooltip) const {
  if (tooltip != nullptr) tooltip->UpdateText(AddictionTooltipTexts());
}
