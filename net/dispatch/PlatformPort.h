#pragma once
// PlatformPort: what the login handlers ask of the platform services (QVRLogin, QVRNative) and of
// the patcher (QVRPatch). Those fill it at start-up with PlatformPort::Install; this base
// is a build without platform services: no world list is kept, no event is reported and no patch
// is pending.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ServicePort.h"
#include "net/messages/RecordsFwd.h"

class PlatformPort : public ServicePort<PlatformPort> {
 public:
  // QVRLogin::UpdateWorldList: the refresh time-out and the list (cleared when none came).
  virtual void UpdateWorldList(int32_t /*refresh_timeout*/,
                               const std::optional<std::vector<P_LoginV2Data>>& /*worlds*/) {}
  // QVRNative::SetupFromLogin: sends a pending push token.
  virtual void NativeSetupFromLogin() {}
  // QVRNative::TrackingEvent: an attribution event with its parameters.
  virtual void TrackingEvent(const std::string& /*token*/,
                             const std::map<std::string, std::string>& /*parameters*/) {}
  // QVRNative::NaverCafeCallbackUse.
  virtual void SetNaverCafeCallbackUse(bool /*value*/) {}
  // QVRPatch::mIsNewUserForAdjust.
  virtual void SetNewUserForAdjust(bool /*value*/) {}
  // QVRPatch::HasPatch: the new patch list has entries still to apply.
  virtual bool HasPatch() const { return false; }
  // QVRNative::Adjust_SendEvent and Adjust_SendRevenue: attribution events the server asks for.
  virtual void AdjustSendEvent(const std::string& /*token*/,
                               const std::map<std::string, std::string>& /*parameters*/) {}
  virtual void AdjustSendRevenue(const std::string& /*token*/, double /*amount*/,
                                 const std::string& /*currency*/,
                                 const std::map<std::string, std::string>& /*parameters*/) {}
  // QVRNative::AppReview_Open: the store's review where the platform offers it.
  virtual void AppReviewOpen(bool /*from_debug*/) {}
  // The Google Play Games leaderboard score, when the Play Games platform object exists.
  virtual void ReportLeaderboardScore(const std::string& /*leaderboard_id*/, int64_t /*score*/) {}
  // A Google Play Games achievement advanced by steps, or unlocked, when the service is available.
  virtual void IncrementAchievement(const std::string& /*achievement_id*/, int32_t /*steps*/) {}
  virtual void UnlockAchievement(const std::string& /*achievement_id*/) {}
};
