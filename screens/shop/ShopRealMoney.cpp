/*
 * Carries one real-money purchase at a time through a static Flight record, whose id travels in
 * the callbacks so that a stale answer can be told from a current one. Start fills the record,
 * then either asks for a check, answered in OnCheck, or goes straight to BuyFromStore; the store's
 * answer arrives in OnStoreResult. Finish empties the record and runs the end callbacks. Input
 * locks, timers and the server and store calls go through the replaceable Steps object, while
 * toasts and the failure box are called directly.
 */
#include "screens/shop/ShopRealMoney.h"

#include <optional>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "net/dispatch/Network.h"
#include "platform/QVRIAP.h"
#include "screens/gacha/GachaShell.h"
#include "ui/POPUP_Message.h"

namespace {

struct Flight {
  uint64_t id = 0;
  ShopRealMoney::Request request;
  // Tells the two phases apart: OnCheck drops an answer once this is true, OnStoreResult drops one
  // while it is false.
  bool inStore = false;
};

std::unique_ptr<ShopRealMoney::Steps>& InstalledSteps() {
  static std::unique_ptr<ShopRealMoney::Steps> steps;
  return steps;
}

// Builds the default Steps on first use, and again after Reset or after a null was installed.
ShopRealMoney::Steps& StepsNow() {
  auto& steps = InstalledSteps();
  if (!steps) steps = std::make_unique<ShopRealMoney::Steps>();
  return *steps;
}

std::optional<Flight>& Current() {
  static std::optional<Flight> flight;
  return flight;
}

// Start increments before use, so the first purchase has id 1. Reset leaves the counter alone, so
// a callback from before a Reset can't match a later purchase.
uint64_t& LastId() {
  static uint64_t id = 0;
  return id;
}

// Both parameters are taken by value because the coroutine outlives the call that starts it and
// must own them across the wait.
engine::Task Timeout(float seconds, std::function<void()> expired) {
  co_await engine::WaitRealtime{seconds};
  if (expired) expired();
}

}  // namespace

// ---- the client's steps

bool ShopRealMoney::Steps::RestorePending(bool forced) {
  // With no GameMain this reports that no restore is due, and Start goes on.
  GameMain* main = GameMain::Instance();
  return main != nullptr && main->CheckIAPRestoreSilent(nullptr, true, forced);
}

void ShopRealMoney::Steps::PackageCheck(int32_t package_idn, CheckHandler handler) {
  QVRIAP::Instance().SendPackagePurchaseCheck(package_idn, std::move(handler));
}

void ShopRealMoney::Steps::Purchase(const std::string& product_id, ResultHandler handler) {
  QVRIAP::Instance().DoPurchaseProcess(product_id, std::move(handler));
}

void ShopRealMoney::Steps::Subscribe(const std::string& product_id,
                                     const std::string& replace_product_id, ResultHandler handler) {
  QVRIAP::Instance().DoSubscriptionProcess(product_id, replace_product_id, std::move(handler),
                                           nullptr);
}

void ShopRealMoney::Steps::SetPingCheck(bool enable, float allowance_seconds) {
  Network::Instance().SetPingCheckEnable(enable, allowance_seconds);
}

void ShopRealMoney::Steps::TellCheckResult(eInAppPurchaseResult result,
                                           const std::string& message) {
  QVRIAP::CheckPurchaseResult(result, message);
}

void ShopRealMoney::Steps::LockInput() {
  gacha_shell::LockInput();
}
void ShopRealMoney::Steps::UnlockInput() {
  gacha_shell::UnlockInput();
}

void ShopRealMoney::Steps::StartTimeout(float seconds, std::function<void()> expired) {
  if (GameMain* main = GameMain::Instance())
    main->StartTask(Timeout(seconds, std::move(expired)), "ShopRealMoneyTimeout");
}

// ---- the road

void ShopRealMoney::InstallSteps(std::unique_ptr<Steps> steps) {
  InstalledSteps() = std::move(steps);
}

// Drops the flight without running its callbacks.
void ShopRealMoney::Reset() {
  InstalledSteps().reset();
  Current().reset();
}

bool ShopRealMoney::InFlight() {
  return Current().has_value();
}

bool ShopRealMoney::Start(Request request) {
  if (InFlight()) return false;
  Steps& steps = StepsNow();
  // Asked before a flight exists, so a start refused here calls none of the request's callbacks.
  if (steps.RestorePending(false)) return false;
  const uint64_t id = ++LastId();
  // Stored before the timer and the check begin, because an answer that finds no flight with its
  // id is ignored.
  Current() = Flight{id, std::move(request), false};
  const Request& r = Current()->request;
  // Nothing cancels this timer. It ends the purchase only if the same id is still waiting for its
  // check; the default CheckAnswer carries Failed.
  steps.StartTimeout(kCheckTimeoutSeconds, [id] {
    if (Current() && Current()->id == id && !Current()->inStore) OnCheck(id, CheckAnswer{});
  });
  if (r.check) {
    steps.LockInput();
    r.check([id](const CheckAnswer& answer) { OnCheck(id, answer); });
    return true;
  }
  // No check is needed here, so input isn't locked yet: BuyFromStore takes the lock that
  // OnStoreResult releases.
  if (r.package_idn <= 0) {
    BuyFromStore(id, r.product_id, r.replace_product_id);
    return true;
  }
  steps.LockInput();
  steps.PackageCheck(r.package_idn, [id](eInAppPurchaseResult result, const std::string& message,
                                         const std::string& product_id) {
    // replace_product_id stays empty, which makes OnCheck fall back to the one in the request.
    CheckAnswer answer;
    answer.result = result;
    answer.message = message;
    answer.product_id = product_id;
    OnCheck(id, answer);
  });
  return true;
}

void ShopRealMoney::OnCheck(uint64_t id, const CheckAnswer& answer) {
  if (!Current() || Current()->id != id || Current()->inStore) return;
  Steps& steps = StepsNow();
  // Releases the lock taken in Start; BuyFromStore takes its own if the purchase goes on.
  steps.UnlockInput();
  steps.TellCheckResult(answer.result, answer.message);
  if (answer.result != eInAppPurchaseResult::Success) {
    Finish(answer.result);
    return;
  }
  if (answer.done_without_store) {
    // Copied first, since Finish destroys the request that holds it. inStore is still false, so
    // on_end runs and on_store_end doesn't.
    std::function<void()> success = Current()->request.on_success;
    Finish(answer.result);
    if (success) success();
    return;
  }
  const Request& r = Current()->request;
  // An empty field in the answer keeps the request's value: with "a" requested, an answer of ""
  // buys "a" and an answer of "b" buys "b".
  BuyFromStore(
      id, answer.product_id.empty() ? r.product_id : answer.product_id,
      answer.replace_product_id.empty() ? r.replace_product_id : answer.replace_product_id);
}

void ShopRealMoney::BuyFromStore(uint64_t id, const std::string& product_id,
                                 const std::string& replace_product_id) {
  Steps& steps = StepsNow();
  // Set before the store is called, as OnStoreResult ignores results until then; it also disarms
  // the check's timer.
  Current()->inStore = true;
  steps.LockInput();
  steps.SetPingCheck(false, kPingAllowanceSeconds);
  // A time-out takes the same path as a store answer, so input and the ping check are restored
  // there too.
  steps.StartTimeout(kStoreTimeoutSeconds,
                     [id] { OnStoreResult(id, eInAppPurchaseResult::Failed, ""); });
  auto handler = [id](eInAppPurchaseResult result, const std::string& message) {
    OnStoreResult(id, result, message);
  };
  const Request& r = Current()->request;
  if (r.subscription) {
    steps.Subscribe(product_id, replace_product_id, std::move(handler));
  } else {
    steps.Purchase(product_id, std::move(handler));
  }
}

void ShopRealMoney::OnStoreResult(uint64_t id, eInAppPurchaseResult result,
                                  const std::string& message) {
  // A late answer of an ended purchase (or a second answer) changes nothing.
  if (!Current() || Current()->id != id || !Current()->inStore) return;
  Steps& steps = StepsNow();
  steps.UnlockInput();
  steps.SetPingCheck(true, 0.0f);
  const std::string& prefix = Current()->request.prefix;
  if (Current()->request.tell && result != eInAppPurchaseResult::AlreadyOwned &&
      result != eInAppPurchaseResult::PermissionGrant) {
    // The success callback is copied out before Finish clears the request, and runs last, after
    // on_end and on_store_end.
    Current()->request.tell(result, message);
    std::function<void()> success =
        result == eInAppPurchaseResult::Success ? Current()->request.on_success : nullptr;
    Finish(result);
    if (success) success();
    return;
  }
  switch (result) {
    case eInAppPurchaseResult::Success: {
      gacha_shell::Toast(prefix + "_SucceedPurchaseGem");
      std::function<void()> success = Current()->request.on_success;
      Finish(result);
      if (success) success();
      return;
    }
    case eInAppPurchaseResult::Cancel:
      gacha_shell::Toast(prefix + "_CancelPurchaseGem");
      break;
    case eInAppPurchaseResult::GuestDisabled:
      gacha_shell::Toast(prefix + "_IsGuestDisabled");
      break;
    case eInAppPurchaseResult::PurchaseDisabled:
      // Shows the message that came with the result, not a key built from the prefix.
      gacha_shell::Toast(message);
      break;
    case eInAppPurchaseResult::PermissionGrant:
      gacha_shell::Toast("Main_PermissionDeny");
      break;
    case eInAppPurchaseResult::AlreadyOwned:
      // The flight ends before the forced restore begins; returning here skips the Finish below
      // the switch.
      Finish(result);
      steps.RestorePending(true);
      return;
    default:
      // With the prefix "PAGE_Membership" the key is "PAGE_Membership_FailedPurchaseGem"; the
      // result's number and the message are passed along with it.
      POPUP_Message::OpenPopup(GlobalData::GetLocalizeText(prefix + "_FailedPurchaseGem",
                                                           static_cast<int>(result), message),
                               nullptr);
      break;
  }
  Finish(result);
}

void ShopRealMoney::Finish(eInAppPurchaseResult result) {
  // Both callbacks are copied, and inStore is read, before the reset destroys them. Clearing the
  // flight first means InFlight is already false inside the callbacks, so on_end may start another
  // purchase.
  std::function<void(eInAppPurchaseResult)> end = Current() ? Current()->request.on_end : nullptr;
  std::function<void(eInAppPurchaseResult)> storeEnd =
      Current() && Current()->inStore ? Current()->request.on_store_end : nullptr;
  Current().reset();
  if (end) end(result);
  if (storeEnd) storeEnd(result);
}
