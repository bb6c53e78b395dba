#pragma once
// QVRIAP: every purchase with real money. It asks the game server whether a package may be
// bought, buys the product through the store component (QVRIAPStore), keeps the unfinished
// purchase as a pending record, sends it to the game server and finishes the store transaction
// only after the server's answer names it. It restores paid but ungranted purchases and shows
// the outcome of a purchase to the player.
//
//   QVRIAP::Instance().SendPackagePurchaseCheck(idn, [](auto result, auto& message, auto& product)
//   {
//     QVRIAP::CheckPurchaseResult(result, message);
//     if (result == eInAppPurchaseResult::Success) QVRIAP::Instance().DoPurchaseProcess(product,
//     onResult);
//   });
//
// Pending records: one enciphered file per account and world, "saveiap_{login
// id}_{platform}_S{world}.dat" in the documents folder (XML root "SavedIAP2", one "Data" element
// per record; plain in the editor). Rules that keep a paid purchase from being lost:
// - A record is written before the store is asked to buy and survives a restart with its product
//   and payload alone; the store's later re-delivery of that purchase completes the same record.
// - Records are removed by product and payload (or transaction), never by product alone.
// - Another account's records never reach this account's file: the list follows the account.
// - A file that cannot be read is moved aside with a warning, never overwritten.
//
// Sections: types; prices; purchases (QVRIAP.cpp); pending records (QVRIAPSaveData.cpp).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "kvl/data/Singleton.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"
#include "net/messages/P_InAppPurchaseData.h"

namespace engine::sdk {
struct Product;
}
struct C2G_InAppPurchase;
struct G2C_InAppPurchaseAck;
struct G2C_PackagePurchaseCheckAck;
struct G2C_IAPSubscriptionMembershipConsumedAck;
class QVRIAPStore;

class QVRIAP : public KVL::Singleton<QVRIAP> {
 public:
  // ---- types
  struct IAPSaveData {
    std::string product_id;
    std::string transaction_id;  // empty until the store has answered
    std::string payload;
    std::string result_json;
    std::string token;
    std::string signature;
    std::string receipt;
    bool is_restore = false;  // not written to the file
    std::string localized_price;
    std::string real_currency;
    float real_price = 0.0f;

    // A product, and the payload of a purchase this client started or the transaction of one
    // the store delivered: what is needed to send it again.
    bool IsValid() const;
    P_InAppPurchaseData ToPacket() const;
  };

  // The account whose records are loaded: its login id, platform and world.
  struct Account {
    std::string login_id;
    LoginPlatform platform = LoginPlatform::None;
    int32_t world_idn = 0;
    bool operator==(const Account&) const = default;
  };

  using delegateQVRIAPResult =
      std::function<void(eInAppPurchaseResult result, const std::string& error_message)>;
  using delegateQVRIAPPackageCheckResult =
      std::function<void(eInAppPurchaseResult result, const std::string& error_message,
                         const std::string& product_id)>;
  using delegateQVRIAPLoadProduct = std::function<void(bool is_success)>;
  using delegateQVRIAPRestore = std::function<void(int total_count)>;
  using delegateIAPConsume = std::function<void(
      bool is_restore, std::vector<IAPSaveData> consume_data_list,
      delegateQVRIAPResult result_handler, const std::string& verify_fail_messages)>;
  // (information text, the restored results; none when nothing was restored).
  using delegateQVRIAPNotConsumableRestore = std::function<void(
      const std::string& info, const std::vector<eInAppPurchaseResult>* results)>;
  using delegateSubscriptionConsumed =
      std::function<void(const G2C_IAPSubscriptionMembershipConsumedAck&)>;

  // The rewards of the last answer, shown when the purchase is finished.
  class TempIAPRewardContainer {
   public:
    std::optional<CS_RewardApplyData> apply_data;
    std::optional<std::vector<CS_RewardData>> real_reward_list;
    void Clear() {
      apply_data.reset();
      real_reward_list.reset();
    }
    void Set(const std::optional<CS_RewardApplyData>& apply,
             const std::optional<std::vector<CS_RewardData>>& list) {
      apply_data = apply;
      real_reward_list = list;
    }
    void Insert(const CS_RewardData& reward) {
      if (!real_reward_list) real_reward_list.emplace();
      real_reward_list->insert(real_reward_list->begin(), reward);
    }
    bool IsValid() const { return real_reward_list && !real_reward_list->empty(); }
  };

  // How long a store answer is awaited before the purchase fails (seconds of real time).
  static constexpr float kStoreAnswerTimeoutSeconds = 60.0f;

  QVRIAP();

  // ---- purchases
  // Nothing to do: the store starts when a purchase or the player model asks.
  void Init() {}
  // Calls the handler with true at once; the store loads its products when it is initialised.
  void DoStoreProductLoad(const delegateQVRIAPLoadProduct& load_handler);
  void SendPackagePurchaseCheck(int32_t package_idn,
                                delegateQVRIAPPackageCheckResult result_handler);
  void DoPurchaseProcess(const std::string& product_id, delegateQVRIAPResult iap_result);
  void DoSubscriptionProcess(const std::string& product_id, const std::string& replace_product_id,
                             delegateQVRIAPResult iap_result,
                             delegateSubscriptionConsumed subscrption_consumed_callback);
  // restore_handler is never called.
  void DoPurchaseRestore(delegateQVRIAPResult iap_result,
                         delegateQVRIAPRestore restore_handler = nullptr);
  // The restore of non-consumable products: it only starts the store; a start that fails
  // answers the handler with its error text and no list (a started store answers nothing).
  void AppleIAP_NoneConsumableRestore(delegateQVRIAPNotConsumableRestore handler);
  // Shows the player what a result means (a toast or a message box; nothing for Success).
  static void CheckPurchaseResult(eInAppPurchaseResult result, const std::string& message);

  // A transaction the store delivers without a purchase waiting for it (a restore, or one left
  // from an earlier run): matched to its record, or recorded, and sent as a restore.
  void SendInAppPurchaseStore(const engine::sdk::Product& product,
                              delegateQVRIAPResult result_handler,
                              delegateIAPConsume consume_handler, bool is_restore);
  // Sends records to the game server; the answer finishes them.
  void SendInAppPurchase(bool is_restore, const std::vector<IAPSaveData>& records,
                         delegateQVRIAPResult result_handler, delegateIAPConsume consume_handler);
  // The answer to C2G_InAppPurchase, with the callbacks of the request it answers.
  void OnInAppPurchaseAck(const G2C_InAppPurchaseAck& ack, delegateQVRIAPResult result_handler,
                          delegateIAPConsume consume_handler);

  int32_t SendLocalReceiptSplitLength() const { return mSendLocalReceiptSplitLength; }
  void set_SendLocalReceiptSplitLength(int32_t length) { mSendLocalReceiptSplitLength = length; }
  const TempIAPRewardContainer& GetTempIAPRewardContainer() const {
    return mTempIAPRewardContainer;
  }
  bool HasSubscriptionMembership() const { return mHasSubscriptionMembership; }

  // The store's localised price text of a product, with its currency code and price; only on the
  // Google and Apple stores (the empty text elsewhere, outputs unchanged).
  std::string GetProductLocalizePrice(const std::string& product_id);
  std::string GetProductLocalizePrice(const std::string& product_id, std::string& real_currency,
                                      float& real_price);

  // ---- pending records
  // The file name of an account's records, with the characters a file name may not hold replaced.
  static std::string SaveFileName(const Account& account);
  // The current account save's login; none while logged out or before a save was loaded.
  static std::optional<Account> CurrentLoginAccount();
  // Loads the records of the account that is logged in (the device save's current login).
  void LoadSavedData();
  // Loads the records of this account: the list becomes the file's records; a missing file gives
  // an empty list for a new account and keeps the list for the same one; a file that cannot be
  // read is moved aside.
  void LoadSavedData(const Account& account);
  // Writes the whole list; a failure is logged and the list in memory stays.
  bool DoSave();

  void AddSavedData(const std::string& product_id, const std::string& transaction_id,
                    const std::string& payload, const std::string& result_json,
                    const std::string& token, const std::string& signature,
                    const std::string& receipt, bool is_restore, bool is_batch);
  void AddSaveData_Store(const std::string& product_id, const std::string& transaction_id,
                         const std::string& payload, const std::string& receipt, bool is_restore,
                         bool is_batch);
  void AddSaveData_Apple(const std::string& product_id, const std::string& transaction_id,
                         const std::string& payload, const std::string& receipt,
                         const std::string& username, bool is_restore, bool is_batch);
  void AddSaveData_QuickSDK(const std::string& product_id, const std::string& order_id,
                            const std::string& cp_order_id, const std::string& extra_param,
                            const std::string& quickgame_receipt,
                            const std::string& quickgame_transaction_id, bool is_restore,
                            bool is_batch);
  void AddSaveData_X7(const std::string& product_id, const std::string& pay_load, bool is_restore,
                      bool is_batch);
  void AddSaveData_HMS(const std::string& product_no, const std::string& order_id,
                       const std::string& merchant_id, const std::string& request_id,
                       bool is_restore, bool is_batch);
  void AddSaveData_YSDK(const std::string& product_no, const std::string& ysdk_ext,
                        const std::string& pay_channel, const std::string& pay_reserve,
                        const std::string& result_json, bool is_restore, bool is_batch);

  // Every record of the product.
  void RemoveSavedData(const std::string& product_id, bool is_batch);
  // The records of the product and payload whose transaction is the same or empty.
  void RemoveSavedData(const std::string& product_id, const std::string& transaction_id,
                       const std::string& payload, bool is_batch);
  // The records of the product and payload.
  void RemoveSavedData(const std::string& product_id, const std::string& payload, bool is_batch);
  void RemoveSaveDataAll();
  // The first record with the same product, transaction and payload; else the first with the same
  // product and payload and no transaction; else none.
  IAPSaveData* FindSavedData(const P_InAppPurchaseData& data);
  bool HasRestore() const { return !mSavedIAPList.empty(); }

  const std::vector<IAPSaveData>& SavedIAPList() const { return mSavedIAPList; }
  const std::string& FilePath() const { return mFilePath; }

 private:
  enum class StoreKind { None, Google, Apple, Develop };
  static StoreKind CurrentStore();
  // The consume step of the Google and Apple stores (the same steps).
  void StorePurchaseConsume(bool is_restore, std::vector<IAPSaveData> records,
                            delegateQVRIAPResult result_handler,
                            const std::string& verify_fail_messages);
  engine::Task ConsumeEach(bool is_restore, std::vector<IAPSaveData> records,
                           delegateQVRIAPResult result_handler);
  // Tells the store the transaction is done and removes its record.
  void FinishRecord(const IAPSaveData& record);
  void PurchaseFinished(const G2C_IAPSubscriptionMembershipConsumedAck* answer);
  // Starts the store component with the account's products, then hands it over; a missing
  // component or a failed start answers the result handler instead.
  void WithStartedStore(const delegateQVRIAPResult& iap_result,
                        std::function<void(QVRIAPStore&)> ready);
  delegateIAPConsume StoreConsumeHandler();
  void StartStorePurchase(StoreKind store, const std::string& product_id,
                          delegateQVRIAPResult iap_result);
  void SendInAppPurchaseDevelop(const std::string& product_id, delegateQVRIAPResult iap_result);
  void SendInAppPurchaseDevelopRestore(delegateQVRIAPResult iap_result);
  void OnPackagePurchaseCheckAck(const G2C_PackagePurchaseCheckAck& ack);
  void SendToServer(C2G_InAppPurchase request, delegateQVRIAPResult result_handler,
                    delegateIAPConsume consume_handler);

  // Appends a record after removing those that match by product and payload (and, with
  // keepOtherTransactions, only those whose transaction is the same or empty).
  void AddRecord(IAPSaveData record, bool keepOtherTransactions, bool is_batch);
  void SaveUnlessBatch(bool is_batch);
  // Moves an unreadable file aside so that nothing overwrites it.
  void MoveAside(const std::string& reason);

  std::vector<IAPSaveData> mSavedIAPList;
  std::string mFilePath;
  bool mHasSubscriptionMembership = false;
  int32_t mSendLocalReceiptSplitLength = 25000;
  delegateQVRIAPPackageCheckResult OnQVRIAPPackageCheckResultHandler;
  delegateSubscriptionConsumed OnQVRIAPSubscriptionConsumedHandler;
  TempIAPRewardContainer mTempIAPRewardContainer;
  std::optional<Account> mAccount;
};
