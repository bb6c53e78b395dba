// PlayerAdRewardData: one rewarded view: the server's preparation under a random key, the video,
// and the server's grant.
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "base/GlobalData.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerPlatformPort.h"
#include "player/PlayerUiPort.h"

namespace {

// The video could not be shown.
constexpr int kVideoNotReady = -3;

// State of one view, held by shared_ptr. The network and video callbacks each capture a copy, so
// it lives on after DoAdRewardPrepare has returned, until the last of them is released.
struct View {
  int32_t ad_idn = 0;
  eAdType type{};
  int64_t key = 0;
  std::string value;
  PlayerAdRewardData::delegateAdResult callback;
  // Input is locked from the preparation until the video starts, and while the grant is asked.
  bool inputLocked = false;

  // The flag makes repeated calls harmless: however often a step locks or unlocks, the port sees
  // strictly alternating calls.
  void Lock() {
    if (!inputLocked) PlayerUiPort::Get().LockInput();
    inputLocked = true;
  }
  void Unlock() {
    if (inputLocked) PlayerUiPort::Get().UnlockInput();
    inputLocked = false;
  }
  // The common way out: gives back the input lock, the loading toast and the ping check before the
  // callback runs, so the callback finds the interface in its normal state. An empty callback is
  // allowed.
  void End(bool success, bool rewarded) {
    Unlock();
    PlayerUiPort& ui = PlayerUiPort::Get();
    ui.CloseRepeatToast();
    ui.SetPingCheck(true);
    if (callback) callback(success, rewarded);
  }
  // Shows the code, and the message in brackets if there is one, then ends the view as (false,
  // false). Callers must not call End themselves afterwards, or the callback would run twice.
  void Fail(int code, const std::string& message) {
    std::string text = GlobalData::GetLocalizeText("COMMON_AdRewardLoadFailed", code);
    if (!message.empty()) text += " (" + message + ")";
    PlayerUiPort::Get().OpenOkMessage(text, nullptr);
    End(false, false);
  }
};

int64_t NewViewKey() {
  // Static, so it is seeded once and successive views draw successive numbers. The shift clears
  // the top bit: a draw with all 64 bits set becomes INT64_MAX instead of -1.
  static std::mt19937_64 generator{std::random_device{}()};
  return static_cast<int64_t>(generator() >> 1);  // positive
}

// Asks for the grant with the key of the preparation, which ties the two requests together. The
// placement, reward and log come from the video event, the value from the original caller.
void SendExecute(std::shared_ptr<View> view, const PlayerPlatformPort::RewardVideoEvent& event) {
  C2G_AdRewardExecute request;
  request.ad_idn = view->ad_idn;
  request.ad_type = view->type;
  request.ad_key = view->key;
  request.ad_unit_id = event.placement_name;
  request.reward_type = event.reward_name;
  request.reward_amount = event.reward_amount;
  request.value = view->value;
  request.ad_log = event.ad_log;
  view->Lock();
  const bool sent = PlayerNetwork::SendAwaited<C2G_AdRewardExecute, G2C_AdRewardExecuteAck>(
      request, [view](const G2C_AdRewardExecuteAck& ack) {
        view->Unlock();
        if (ack.result != eAdRewardResult::Success) {
          view->Fail(static_cast<int>(ack.result), {});
          return;
        }
        // The record is stored before End, so the callback already reads the new view data.
        if (ack.update_user_data)
          PlayerAdRewardData::Instance().UpdateUserData(*ack.update_user_data);
        view->End(true, true);
      });
  if (!sent) view->End(false, false);
}

void OnVideoEvent(const std::shared_ptr<View>& view,
                  const PlayerPlatformPort::RewardVideoEvent& event) {
  using State = PlayerPlatformPort::RewardVideoState;
  // Tested before the state, because a failed show can arrive with state Close, which would
  // otherwise count as a view that ended well.
  if (!event.error_message.empty()) {
    view->Fail(event.error_code, event.error_message);
    return;
  }
  switch (event.state) {
    case State::Start:
      view->Unlock();
      PlayerUiPort::Get().CloseRepeatToast();
      break;
    // No answer to the caller yet: it follows when the grant is acknowledged or could not be sent.
    case State::ClosedWithReward:
      PlayerUiPort::Get().CloseRepeatToast();
      SendExecute(view, event);
      break;
    case State::Close:
      view->End(true, false);
      break;
    case State::None:
      break;
  }
}

}  // namespace

bool PlayerAdRewardData::DoAdRewardPrepare(int32_t ad_idn, eAdType type, delegateAdResult callback,
                                           std::string value) {
  auto view = std::make_shared<View>();
  view->ad_idn = ad_idn;
  view->type = type;
  view->key = NewViewKey();
  view->value = std::move(value);
  view->callback = std::move(callback);
  // Nothing is locked yet at this point, so the End inside Fail does not call UnlockInput.
  if (FindConfig(ad_idn, type) == nullptr) {
    view->Fail(-1, {});
    return false;
  }
  C2G_AdRewardPrepare request;
  request.ad_idn = ad_idn;
  request.ad_type = type;
  request.ad_key = view->key;
  view->Lock();
  const bool sent = PlayerNetwork::SendAwaited<C2G_AdRewardPrepare, G2C_AdRewardPrepareAck>(
      request, [shared = view](const G2C_AdRewardPrepareAck& ack) {
        PlayerUiPort& ui = PlayerUiPort::Get();
        if (ack.result != eAdRewardResult::Success) {
          shared->Fail(static_cast<int>(ack.result), {});
          return;
        }
        // Input stays locked until the video starts.
        ui.ShowRepeatToast(GlobalData::GetLocalizeText("COMMON_AdRewardLoading"));
        ui.SetPingCheck(false);
        const bool shown = PlayerPlatformPort::Get().ShowRewardVideo(
            [shared](const PlayerPlatformPort::RewardVideoEvent& event) {
              OnVideoEvent(shared, event);
            },
            ack.ad_unit_id);
        if (!shown) shared->Fail(kVideoNotReady, {});
      });
  // The lambda took a copy of the pointer, so view is still usable here.
  if (!sent) view->End(false, false);
  return sent;
}
