#pragma once
// HomeAccountPort: what the home screen reads of the account's own models (PlayerData's points,
// flag words, gates and configurations, and the card, mission, achievement, package, shop, gacha,
// collection and purchase models). The player models install the implementation; this base is a
// client before any login: no points, no flags, nothing locked, nothing new.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ServicePort.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_ClientUnlockContent.h"

struct CS_CustomerServiceConfig;
struct CS_ItemShopMainData;
struct CS_MembershipConfig;
struct CS_PageMainConfig;
struct CS_PageMainContentOpenWithValueData;
struct CS_PointChargeConfig;
struct CS_RewardApplyData;
struct CS_RewardData;
struct CS_UNoticeData;
struct CS_UrlConfig;
enum class ePOINT_TYPE : std::uint8_t;
enum class eAppConfigFlag : std::uint8_t;
enum class eCARD_CONFIG_HAS_FLAGS : std::int32_t;
enum class eIAPPackagePopupCondition : std::int32_t;
enum class eCheckUpdateDataFlag : std::int32_t;
enum class eCheckUpdateDataFlag2 : std::int32_t;
enum class eCheckUpdateDataFlag3 : std::int32_t;
enum class eLinkURLType : std::uint8_t;
enum class eLOGINPOST_HAS_FLAG : std::int32_t;
enum class eMainExclamationFlag : std::int32_t;
enum class eMainUI_Bottom : std::int32_t;
enum class eMainUI_EtcIconFlag : std::int32_t;
enum class eMembershipGroup : std::uint8_t;
enum class eMembershipType : std::uint8_t;
enum class eMISSION_CYCLE_TYPE : std::uint8_t;

class HomeAccountPort : public ServicePort<HomeAccountPort> {
 public:
  struct PointData {
    int32_t m_Point = 0;
    int32_t m_MaxPoint = -1;  // -1: no maximum
    KVL::DateTime m_LastChargeTime = KVL::DateTime::MinValue();
    bool IsMax() const { return m_MaxPoint >= 0 && m_Point >= m_MaxPoint; }
  };
  using PointChanged = std::function<void(ePOINT_TYPE type, int32_t value, int32_t max)>;

  // ---- PlayerData: points
  virtual PointData GetPointData(ePOINT_TYPE /*type*/) { return {}; }
  virtual bool IsPointHide(ePOINT_TYPE /*type*/) { return false; }
  virtual const CS_PointChargeConfig* GetPointChargetConfig(ePOINT_TYPE /*type*/) {
    return nullptr;
  }
  // PlayerData's point-change event; the answer names the subscription.
  virtual int AddOnUpdatePoint(PointChanged /*callback*/) { return 0; }
  virtual void RemoveOnUpdatePoint(int /*subscription*/) {}
  virtual void PurchasePoint(ePOINT_TYPE /*type*/) {}

  // ---- PlayerData: flags, gates, account
  virtual bool HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG /*flag*/) { return false; }
  virtual bool HasFlag_CheckUpdateData(eCheckUpdateDataFlag /*flag*/) { return false; }
  virtual bool HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2 /*flag*/) { return false; }
  virtual bool HasFlag_CheckUpdateData3(eCheckUpdateDataFlag3 /*flag*/) { return false; }
  virtual bool HasMainExclamationFlag(eMainExclamationFlag /*flag*/) { return false; }
  virtual eMainUI_EtcIconFlag MainUIEtcIconFlags() { return {}; }
  virtual eMainUI_Bottom MainUIBottomFlags() { return {}; }
  virtual const CS_PageMainConfig* PageMainConfig() { return nullptr; }
  // The home page was entered from the login; its left column waits for the start-up sequence.
  virtual bool PageMainFromLogin() { return false; }
  virtual void set_PageMainFromLogin(bool /*value*/) {}
  virtual bool UseMainUIShortCutJump() { return false; }
  virtual int32_t AccountKeyCardIDN() { return 0; }
  // The key-card choice; the callback gets button 1 when the key card changed.
  virtual void OpenPopupChangeKeyCard(std::function<void(int button)> /*callback*/) {}
  virtual bool HasAppConfigFlag(eAppConfigFlag /*flag*/) { return false; }
  virtual const CS_UrlConfig* GetLinkUrl(eLinkURLType /*type*/) { return nullptr; }
  virtual int32_t AccountLevel() { return 0; }
  // True while the content is locked by the account level; unlockLevel then names the level.
  virtual bool IsLockedContent(std::string_view /*content*/, int32_t& /*unlockLevel*/) {
    return false;
  }
  // True while the content is announced but not open; with showAlarm its notice is shown.
  virtual bool IsContentOpenWait(std::string_view /*content*/, bool /*showAlarm*/) { return false; }
  virtual const CS_PageMainContentOpenWithValueData* GetContentOpenWait(
      std::string_view /*content*/, int32_t /*value*/) {
    return nullptr;
  }
  virtual bool IsAttendanceEnabled() { return false; }
  virtual bool HasWebNoticeNew() { return false; }
  virtual void set_HasWebNoticeNew(bool /*value*/) {}
  // SaveData.mQuestionnaireClicked.
  virtual bool QuestionnaireClicked() { return false; }
  virtual void set_QuestionnaireClicked(bool /*value*/) {}

  // ---- the home page's server check
  // PlayerData.NextCheckUpdateTime: before it the home page asks the server nothing.
  virtual KVL::DateTime NextCheckUpdateTime() { return KVL::DateTime::MinValue(); }
  // PlayerNoticeData.NoticeAlertLastIdx: the highest notice alert received.
  virtual int64_t NoticeAlertLastIdx() { return 0; }
  // Which of the models the server check can fill are filled; each false asks for its data.
  struct CheckUpdateState {
    bool hasWebViewList = false;
    bool needUpdatePackageNameList = false;
    bool hasPackagePopupList = false;
    bool equipSkillStandbyCompleted = false;
    bool hasGemStoreEventList = false;
    bool addictionAlarmRegistered = false;
  };
  virtual CheckUpdateState GetCheckUpdateState() { return {}; }
  // PlayerData.ShowWebViewWhenFirst.
  virtual bool ShowWebViewWhenFirst() { return false; }
  virtual void set_ShowWebViewWhenFirst(bool /*value*/) {}
  // PlayerNoticeData's daily alarms: each key and value fires at most once a day.
  virtual bool IsEnableDailyAlarmData(std::string_view /*key*/, int32_t /*value*/) { return false; }
  virtual void AddDailyAlarmData(std::string_view /*key*/, int32_t /*value*/) {}
  // PlayerNoticeData.UNoticeData: the in-game notice board's notices; null without any.
  virtual const CS_UNoticeData* UNoticeData() { return nullptr; }
  // PlayerNoticeData.AddNoneReadOnceAlert: an alert that is shown on every visit until taken.
  virtual void AddNoneReadOnceAlert(int64_t /*noticeIdx*/) {}

  // ---- customer support: the server's configuration and the account's history file
  struct CustomerServiceEntry {
    int32_t category_idn = 0;
    std::string contents;
    std::string email;
    KVL::DateTime submit_local_time = KVL::DateTime::MinValue();
    KVL::DateTime submit_server_time = KVL::DateTime::MinValue();
  };
  // PlayerData.CustomerServiceConfig; null until the server sent one.
  virtual const CS_CustomerServiceConfig* CustomerServiceConfig() { return nullptr; }
  // SaveCustomerServiceData: the sent inquiries, oldest first, and the last e-mail used.
  virtual std::vector<CustomerServiceEntry> CustomerServiceHistory() { return {}; }
  virtual std::string LastSavedEmail() { return {}; }
  // Appends the entry, drops the oldest beyond saveMax and writes the file.
  virtual void AddCustomerServiceData(const CustomerServiceEntry& /*entry*/, int /*saveMax*/) {}
  // The game configuration's DisableCSWebApi: inquiries go to the game server.
  virtual bool CustomerSupportThroughGameServer() { return false; }
  virtual std::string AccountNickName() { return {}; }
  virtual int64_t AccountPlayerIdx() { return 0; }
  virtual int32_t CurrentWorldIdn() { return 0; }
  // The application configuration's webloading_timeout, in seconds.
  virtual float WebLoadingTimeout() { return 10.0f; }

  // PlayerData.RealRewardProcess: the reward presentation (effect UI_GetItem, the reward popup)
  // and the rewards applied to the models.
  virtual void RealRewardProcess(const std::vector<CS_RewardData>* /*rewards*/,
                                 const CS_RewardApplyData* /*apply*/) {}

  // ---- the account level-up
  // PlayerCardData.HasFlags of the card configuration.
  virtual bool HasCardConfigFlag(eCARD_CONFIG_HAS_FLAGS /*flag*/) { return false; }
  // PlayerPackageData.CheckPackagePopupShowCondition: opens a package popup due for the condition.
  virtual void CheckPackagePopupShowCondition(eIAPPackagePopupCondition /*condition*/,
                                              int32_t /*value*/) {}
  // PlayerData.FindLockedContent: the contents that open above minLevel up to maxLevel.
  virtual std::vector<CS_ClientUnlockContent> FindLockedContent(int32_t /*minLevel*/,
                                                                int32_t /*maxLevel*/) {
    return {};
  }
  // SaveUserData.AddUnlockedPopup for each content, with one write of the save file.
  virtual void AddUnlockedPopups(const std::vector<CS_ClientUnlockContent>& /*contents*/) {}

  // ---- the account's other models
  virtual bool HasNewCard() { return false; }
  virtual bool HasNewCardForKeyCardSet() { return false; }
  virtual bool WaitingCardPieceExtractionRefresh() { return false; }
  virtual bool HasRefreshCardPieceExtraction() { return false; }
  // Any cycle when the list is empty.
  virtual bool IsExistCompleteMission(std::span<const eMISSION_CYCLE_TYPE> /*cycles*/) {
    return false;
  }
  // Category 0: any category.
  virtual bool IsExistCompleteAchievement(int /*category*/) { return false; }
  virtual bool PackageCheckAlarm(int32_t /*packageIdn*/) { return false; }
  virtual bool CheckAlarmPackgePage(std::string_view /*alarmType*/) { return false; }
  virtual bool CheckPackageGroupAlarm() { return false; }
  // The package model's gem-store event mark; nextCheck: when to look again (the largest date for
  // never).
  virtual bool GemStoreEventAlarm(KVL::DateTime& nextCheck) {
    nextCheck = KVL::DateTime::MaxValue();
    return false;
  }
  // Empty when the shop has no alarm text.
  virtual std::string GetShopAlarmTextRandom() { return {}; }
  virtual bool IsExistNewShop() { return false; }
  virtual bool IsExistEnableFreeGacha() { return false; }
  virtual bool CollectionNewUpdated() { return false; }
  virtual bool CollectionEnabled() { return false; }
  virtual const CS_ItemShopMainData* FindShopMainData() { return nullptr; }
  // PlayerCardData.MakeCardDeckGuideList, then whether its deck-guide list holds any guide.
  virtual bool HasCardDeckGuides() { return false; }
  // PlayerPackageData.IsExistsPackagePageShortCutJumpList: the package group has buttons to show.
  virtual bool IsExistsPackagePageShortCutJumpList() { return false; }
  // PlayerPackageData.GoInAppPackagePage: the in-app package page at that tab; false when it
  // could not be opened.
  virtual bool GoInAppPackagePage(int /*tab*/) { return false; }
  // PlayerPackageData.GetRemainTimeExist: the earlier of the package model's end times.
  virtual KVL::DateTime GetRemainTimeExist() { return KVL::DateTime::MinValue(); }
  virtual bool MembershipEnabled() { return false; }
  virtual eMembershipType GetCurrentMembershipType(eMembershipGroup /*group*/) { return {}; }
  virtual std::string GetCurrentMembershipName(eMembershipGroup /*group*/) { return {}; }
  virtual const CS_MembershipConfig* MembershipConfig() { return nullptr; }
  // QVRIAP.HasRestore: a purchase waits for its restore.
  virtual bool HasRestore() { return false; }
};
