#pragma once
// PlayerPackageData: the in-app packages and the gem store: the package records and package-page
// records of the store page, the popups that offer packages, the gem store's products and events,
// the bought passes, and the store's product ids from the login notification.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_DCPassData.h"
#include "net/messages/CS_GemStoreAdData.h"
#include "net/messages/CS_GemStoreIAPData.h"
#include "net/messages/CS_IAPPackageInfoData.h"
#include "net/messages/CS_IAPPackageNameData.h"
#include "net/messages/CS_IAPPackagePageInfoData.h"
#include "net/messages/CS_IAPPackagePopupData.h"
#include "net/messages/CS_IAPPackagePopupSaveData.h"
#include "net/messages/CS_NewPackageNotice.h"
#include "net/messages/CS_UEventData_GemStore.h"
#include "player/PackagePopupPairData.h"
#include "player/PlayerDataSingleton.h"

class PlayerPackageData : public PlayerDataSingleton<PlayerPackageData> {
 public:
  static constexpr std::string_view kAdProductPrefix = "[ADDATA]";

  // The account's bought passes.
  void SetupFromLogin2(const G2C_AccountLogin2Ack& ack) override;
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  void ClearFromLogout() override { ResetState(); }

  // ---- store product ids of the login notification
  const std::vector<std::string>& ProductIds() const { return productIds_; }
  // The store's subscription ids (membership) of the same notification.
  const std::vector<std::string>& SubscriptionIds() const { return subscriptionIds_; }
  const std::string& PurchaseCallbackUrl() const { return purchaseCallbackUrl_; }
  const std::string& PurchaseNotifyId() const { return purchaseNotifyId_; }

  // ---- gem store
  // Takes the flags and the products, each advertisement as a product "[ADDATA]" + ad idn; sorted
  // by order number.
  void UpdateGemStoreList(eGemStoreFlag flags,
                          const std::optional<std::vector<CS_GemStoreIAPData>>& products,
                          const std::optional<std::vector<CS_GemStoreAdData>>& ads);
  const std::vector<CS_GemStoreIAPData>& mGemStoreDataList() const { return gemStore_; }
  bool HasGemStoreFlag(eGemStoreFlag flag) const { return HasAnyFlag(gemStoreFlags_, flag); }
  // Stores the events and clears the account's gem-store update bit.
  void UpdateGemStoreEventList(const std::optional<std::vector<CS_UEventData_GemStore>>& events);
  // Drops the ended events first (events without times stay); none when never received.
  const std::optional<std::vector<CS_UEventData_GemStore>>& GemStoreEventList();
  // The gem point's event mark: an event under way with an object the player has not completed
  // (first-purchase objects count only with the game configuration's
  // DisableGemStoreEventAlarmFirstExclude). nextCheck gets the earliest time at which the answer
  // may change (an event's start or end), the largest date when none.
  bool CheckGemStoreEventAlarm(KVL::DateTime& nextCheck);

  // ---- packages and package pages
  // An empty list for none; stamps the time and ends the need for a fetch.
  void UpdatePackageNameList(const std::optional<std::vector<CS_IAPPackageNameData>>& list);
  const std::vector<CS_IAPPackageNameData>& PackagePageShortCutJumpNameList() const {
    return nameList_;
  }
  bool IsExistsPackagePageShortCutJumpList() const { return !nameList_.empty(); }
  bool NeedUpdatePackageNameList = true;
  // Replaces the package of the same idn (adds it when new) and clears HasTakeEnable.
  void UpdatePackageInfo(const CS_IAPPackageInfoData& info);
  void UpdatePackageRewardTaked(int32_t package_idn, int32_t reward_idx);
  const CS_IAPPackageInfoData* GetPackage(int32_t package_idn) const;
  bool HasTakeEnable = false;
  // Stores flag and currency; IsReset clears the records first; appends the list; drops every
  // record without StateResetTime whose end time is not after the server clock; stamps the time.
  void UpdateAllPackagePage(eIAPPackagePageFlag flag, const std::string& currency,
                            const std::optional<std::vector<CS_IAPPackagePageInfoData>>& list);
  // After a purchase: the bought record replaced (a PopupFirst package's popup starts again, its
  // offers dropped once it cannot be bought), remembered as bought, the list's records replaced,
  // expired records dropped, the package's new-package notices removed, the time stamped.
  void UpdatePackagePage(int32_t purchased_idn,
                         const std::optional<CS_IAPPackagePageInfoData>& purchased,
                         const std::optional<std::vector<CS_IAPPackagePageInfoData>>& list);
  const std::vector<CS_IAPPackagePageInfoData>& PackagePageInfoDataList() const {
    return pageInfos_;
  }
  const std::string& PackageStateCurrency() const { return currency_; }
  KVL::DateTime LastPackageStateUpdateTime() const { return lastStateUpdate_; }
  bool HasPackagePageAlarm = false;
  KVL::DateTime TimeLimitedNextEndTime = KVL::DateTime::MaxValue();
  bool IsPurchasedPackage(int32_t package_idn) const;

  // ---- package popups
  // A null list is ignored.
  void UpdatePackagePopupData(const std::optional<std::vector<CS_IAPPackagePopupData>>& list);
  const std::vector<CS_IAPPackagePopupData>& mPackagePopupList() const { return popups_; }
  // A list came from the server, even an empty one: the home page's check stops asking for it.
  bool HasPackagePopupList() const { return hasPopupList_; }
  const CS_IAPPackagePopupSaveData* GetPackagePopupSaveData(int32_t package_idn) const;
  // One more showing at the server time; answers the new count.
  int32_t CountPackagePopupShown(int32_t package_idn);
  // A package popup showed the package: counted, stamped and told to the server.
  void UpdatePackagePopupSaveData(int32_t package_idn);
  // Last popup time + the ShowTimeMinutes condition's minutes for a package with a popup record,
  // a save record and that condition; the smallest date when one is missing.
  KVL::DateTime GetPackagePopupShowTimeEnd(int32_t package_idn) const;
  // That time when it is after the server clock; else the smallest date.
  KVL::DateTime IsPackagePopupShowTimeInPAGE(int32_t package_idn) const;
  // The earlier of the time-limited packages' next end and the package pages' earliest end.
  KVL::DateTime GetRemainTimeExist() const;
  std::optional<CS_NewPackageNotice> mNewPackageNotice;
  int32_t tmp_attendance_close_btn_idn = 0;
  // Something new for the home page's package group.
  bool CheckPackageGroupAlarm() const { return HasPackagePageAlarm || HasTakeEnable; }
  // The held package has a reward to take.
  bool CheckAlarm(int32_t package_idn) const;
  // The package page's mark: news on the page, or the page not yet visited today (the daily mark
  // of that alarm type).
  bool CheckAlarmPackgePage(std::string_view alarm_type) const;

  // ---- steps that ask the server before a page or popup opens (PlayerPackageSteps.cpp)
  using delegatePopupCallback = std::function<void(int button_id)>;
  // Fetches the package page records (forced when none are held); with records, once the store's
  // products are loaded, loads "PAGE_InAppPackage" focused on the idn; else
  // "Main_NotRecommandPackage".
  void GoInAppPackagePage(int32_t focus_package_idn);
  int32_t FocusPackageIdn() const { return focusPackageIdn_; }
  // POPUP_IAPPackage for the record of the idn, fetched first when it is not held; a missing
  // record toasts "Main_PackageInfoInvalidAlarm". The callback gets 0 when no popup opened.
  void OpenPopupIAPPackage(int32_t package_idn, delegatePopupCallback callback);
  // Offers the packages of the triggered popup rules that can be bought (the records fetched
  // first); the callback gets 0 when none is offered.
  void GoInAppPackagePOPUP(std::vector<CS_IAPPackagePopupData> popups,
                           delegatePopupCallback callback);
  // The popup rules that the event concerns and whose other conditions hold are offered; never
  // while a tutorial or a dialogue runs. True when an offer is under way.
  bool CheckPackagePopupShowCondition(eIAPPackagePopupCondition condition, int32_t value = 0,
                                      int32_t value2 = 0, int32_t value3 = 0,
                                      std::string_view name = {},
                                      delegatePopupCallback callback = nullptr);
  // The rules of mPackagePopupList that CheckPackagePopupShowCondition would offer now.
  std::vector<CS_IAPPackagePopupData> FindTriggeredPopups(eIAPPackagePopupCondition condition,
                                                          int32_t value, int32_t value2,
                                                          std::string_view name) const;

  // ---- passes
  void AddDCPass(const CS_DCPassData& pass);
  bool IsDCPassPurchased(int32_t pass_idn) const;
  // Buys the pass's store product; a success records the pass. done gets success and, on a
  // failure, the store's message.
  void DoDCPassPurchase(const std::string& product_id, int32_t pass_idn,
                        std::function<void(bool success, const std::string& error)> done);

  // ---- texts
  // package_purchase_state and, with a reset time or an end, or a first popup with its show-time
  // end, "PAGE_InAppPackage_StateAddedResetTime" with the time left.
  std::string GetInformationText(const CS_IAPPackagePageInfoData& record) const;
  // The store's price with the page flag UseStoreData, else "COMMON_{currency}" with the price.
  std::string GetPriceText(std::string_view product_id, const std::string& currency,
                           float price) const;

  // Drops the package lists and popups; the name list is fetched again.
  void DataReset();

 private:
  void DropExpiredPages();
  bool PopupConditionsHold(const CS_IAPPackagePopupData& popup) const;
  const CS_IAPPackagePageInfoData* FindPageInfo(int32_t package_idn) const;

  std::vector<std::string> productIds_;
  std::vector<std::string> subscriptionIds_;
  std::string purchaseCallbackUrl_;
  std::string purchaseNotifyId_;
  eGemStoreFlag gemStoreFlags_{};
  std::vector<CS_GemStoreIAPData> gemStore_;
  std::optional<std::vector<CS_UEventData_GemStore>> gemStoreEvents_;
  std::vector<CS_IAPPackageNameData> nameList_;
  KVL::DateTime nameListTime_ = KVL::DateTime::MinValue();
  std::vector<CS_IAPPackageInfoData> packages_;
  eIAPPackagePageFlag pageFlag_{};
  std::string currency_;
  std::vector<CS_IAPPackagePageInfoData> pageInfos_;
  KVL::DateTime lastStateUpdate_ = KVL::DateTime::MinValue();
  std::vector<int32_t> purchased_;
  std::vector<CS_IAPPackagePopupData> popups_;
  bool hasPopupList_ = false;
  std::vector<CS_IAPPackagePopupSaveData> popupSaves_;
  std::vector<CS_DCPassData> passes_;
  int32_t focusPackageIdn_ = 0;
};

// Made in PlayerPackageData.cpp.
extern template class PlayerDataSingleton<PlayerPackageData>;
