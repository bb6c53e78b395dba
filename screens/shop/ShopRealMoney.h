#pragma once
// ShopRealMoney: the one road of every purchase with real money (packages, membership, gems): a
// pending unfinished purchase is restored first; the server's package check must answer Success
// (else the player is told why); the ping check is off with a 300-second allowance while the
// store works and on again after; the store's result is told by toasts or an OK box whose keys
// carry the caller's prefix, and AlreadyOwned leads to the forced restore.
//
// One purchase is in flight at a time, from its start until its result or its time-out: the
// input lock holds only while connected, so a tap during a drop must not start a second one.
//
//   ShopRealMoney::Request request;
//   request.prefix = "PAGE_InAppPackage";
//   request.package_idn = idn;
//   request.on_success = [idn] { AskRelay(idn); };
//   ShopRealMoney::Start(std::move(request));
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/messages/Enums.h"

class ShopRealMoney {
 public:
  using CheckHandler = std::function<void(eInAppPurchaseResult result, const std::string& message,
                                          const std::string& product_id)>;
  // A screen's own server check (the membership's allow check). Its answer names the product
  // and the product it replaces; done_without_store ends a granted purchase that needs no store
  // (a free try the server booked).
  struct CheckAnswer {
    eInAppPurchaseResult result = eInAppPurchaseResult::Failed;
    std::string message;
    std::string product_id;
    std::string replace_product_id;
    bool done_without_store = false;
  };
  using CustomCheck = std::function<void(std::function<void(const CheckAnswer&)> answer)>;
  using ResultHandler =
      std::function<void(eInAppPurchaseResult result, const std::string& message)>;

  // What the road asks of the shell, the server and the store; the client's own unless a test
  // installs a script.
  class Steps {
   public:
    virtual ~Steps() = default;
    // GameMain.CheckIAPRestoreSilent with its confirmation message: true when a restore is due
    // (and now runs).
    virtual bool RestorePending(bool forced);
    virtual void PackageCheck(int32_t package_idn, CheckHandler handler);
    virtual void Purchase(const std::string& product_id, ResultHandler handler);
    virtual void Subscribe(const std::string& product_id, const std::string& replace_product_id,
                           ResultHandler handler);
    virtual void SetPingCheck(bool enable, float allowance_seconds);
    // QVRIAP.CheckPurchaseResult.
    virtual void TellCheckResult(eInAppPurchaseResult result, const std::string& message);
    virtual void LockInput();
    virtual void UnlockInput();
    // Starts the time-out of one purchase: expired(id) after that many real seconds.
    virtual void StartTimeout(float seconds, std::function<void()> expired);
  };

  struct Request {
    std::string prefix;         // the screen's name: "PAGE_InAppPackage", "PAGE_Membership", ...
    int32_t package_idn = 0;    // checked by the server first when above 0
    std::string product_id;     // bought directly (no check) when package_idn is 0
    bool subscription = false;  // the store's subscription purchase
    std::string replace_product_id;
    // Replaces the package check when set.
    CustomCheck check;
    // Tells the player a store result instead of the toasts by prefix (AlreadyOwned and
    // PermissionGrant stay the road's).
    std::function<void(eInAppPurchaseResult result, const std::string& message)> tell;
    std::function<void()> on_success;
    // Every end, after the player was told: the result (Failed on a time-out).
    std::function<void(eInAppPurchaseResult result)> on_end;
    // The same, only for an end that the store's result (or its time-out) brought: a refused
    // check never reached the store.
    std::function<void(eInAppPurchaseResult result)> on_store_end;
  };

  static constexpr float kPingAllowanceSeconds = 300.0f;
  // How long a check or a store answer is awaited before the purchase ends as Failed.
  static constexpr float kCheckTimeoutSeconds = 60.0f;
  static constexpr float kStoreTimeoutSeconds = 300.0f;

  // False (nothing starts) while another purchase is in flight or when a restore was due.
  static bool Start(Request request);
  static bool InFlight();
  static void InstallSteps(std::unique_ptr<Steps> steps);
  static void Reset();

 private:
  static void OnCheck(uint64_t id, const CheckAnswer& answer);
  static void BuyFromStore(uint64_t id, const std::string& product_id,
                           const std::string& replace_product_id);
  static void OnStoreResult(uint64_t id, eInAppPurchaseResult result, const std::string& message);
  static void Finish(eInAppPurchaseResult result);
};
