#pragma once
// PlayerData: the account model. Who the account is, its level, points and the server's login
// configurations and flag words; the reward delta of the answers; the cost checks that the screens
// make before they send a request; content gates, tutorials, attendance, reward caches, the name
// and message checks and the play-time protection.
//
//   PlayerData& player = PlayerData::Instance();
//   if (player.CheckEnoughPoint(ePOINT_TYPE::SP, cost, [](int button) { if (button == 1) Send(); },
//                               ePointMixDisableContents::None)) { ... }
//
// Rules:
// - Cost checks: act only in the callback and only on button 1. A check may answer true before the
//   player has confirmed a point mix; the callback then comes later with 1 (go on) or 0.
// - FindRequireItem answers none when no entry of the list applies: that is no valid cost, never
//   a free play.
// - The answers' handlers apply the server's delta (ApplyReward); RealRewardProcess only presents
//   rewards and never applies them a second time.
// - Server patterns (blocked characters, disallowed names and inputs) run under the framework's
//   limits; a pattern that fails refuses the text with a log line.
//
// Implementation files: PlayerData.cpp (login, identity, flags, gates, caches),
// PlayerDataPoints.cpp (points, charging, the play-time checks), PlayerDataCosts.cpp (holdings,
// cost checks), PlayerDataRewards.cpp (delta, experience, presentation), PlayerDataText.cpp (text
// checks).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/core/Delegate.h"
#include "kvl/data/DateTime.h"
#include "kvl/data/Version.h"
#include "net/messages/CS_AddictionUpdateData.h"
#include "net/messages/CS_AddictionV2CheckData.h"
#include "net/messages/CS_AppConfig.h"
#include "net/messages/CS_AttendnaceData.h"
#include "net/messages/CS_ClientUnlockContent.h"
#include "net/messages/CS_CustomerServiceConfig.h"
#include "net/messages/CS_DailyCountCheckData.h"
#include "net/messages/CS_ExpData.h"
#include "net/messages/CS_ForcedDialogueData.h"
#include "net/messages/CS_GachaShopGoods.h"
#include "net/messages/CS_GameConfig.h"
#include "net/messages/CS_GiftBoxRewardData.h"
#include "net/messages/CS_ItemShopBuyData.h"
#include "net/messages/CS_ItemShopProduct.h"
#include "net/messages/CS_LoginPlatformConnectedData.h"
#include "net/messages/CS_PageMainConfig.h"
#include "net/messages/CS_PageMainContentOpenWithValueData.h"
#include "net/messages/CS_Point.h"
#include "net/messages/CS_PointChargeConfig.h"
#include "net/messages/CS_PointConfig.h"
#include "net/messages/CS_PointMixConfig.h"
#include "net/messages/CS_PriorityRequireItemData.h"
#include "net/messages/CS_RankRewardData.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/CS_SequenceAttendanceData.h"
#include "net/messages/CS_ServerRewardData.h"
#include "net/messages/C_RewardDataEquipmentExpand.h"
#include "net/messages/_P_ItemShopProductData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDataSingleton.h"
#include "ui/eREWARD_EFFECT_ID.h"

struct G2C_GachaShopAck;
struct G2C_ItemShopPurchaseAck;

class AchievementInfo;
class TooltipDynamicTextProperty;
class WQYarrow_ImageLoader;
class UIWidget;

class PlayerData : public PlayerDataSingleton<PlayerData> {
 public:
  // One point of the account: its amount, its maximum (-1 for none) and its last charge.
  struct PointData {
    ePOINT_TYPE m_PointType{};
    int32_t m_Point = 0;
    int32_t m_MaxPoint = -1;
    KVL::DateTime m_LastChargeTime = KVL::DateTime::MinValue();
    // A maximum exists and the point has reached it.
    bool IsMax() const { return m_MaxPoint >= 0 && m_Point >= m_MaxPoint; }
  };
  // The account before a change, for the level-up display of the results.
  struct PrevAccountLevelData {
    int32_t m_AccountLevel = 0;
    int32_t m_AccountExp = 0;
    int32_t m_AccountNowSP = 0;
    int32_t m_AccountMaxSP = 0;
    float m_AccountExpAmount = 0.0f;
  };
  using delegatePopupCallback = std::function<void(int button_id)>;
  using delegateOnUpdatePoint = Delegate<void(ePOINT_TYPE type, int32_t value, int32_t max)>;

  PlayerData();

  // ---- life cycle
  // Subscribes the one-second work (charging, play-time checks) to TolvTime.
  void Init() override;
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  void ClearFromLogout() override;
  // The one-second work: client-side charging of the auto-charged points and the due play-time
  // check. Public for the tests; TolvTime runs it once a second after Init.
  void OneSecondWork();

  // ---- identity
  int64_t AccountPlayerIdx() const { return accountPlayerIdx_; }
  const std::string& AccountPlayerIdxCode() const { return accountPlayerIdxCode_; }
  const std::string& AccountNickName() const { return accountNickName_; }
  void set_AccountNickName(const std::string& name) { accountNickName_ = name; }
  int32_t AccountNickNameChangedCount() const { return nickNameChangedCount_; }
  // The smallest date when never changed.
  KVL::DateTime AccountNickNameLastChangedTime() const { return nickNameLastChangedTime_; }
  void SetNickNameChanged(int32_t count, KVL::DateTime last_changed);
  bool AccountNicknameCreateEnable = false;
  int32_t AccountLevel() const { return accountLevel_; }
  int32_t AccountExp() const { return accountExp_; }
  int32_t AccountKeyCardIDN = 0;
  std::string AccountPlatformID;
  std::string AccountPlatformName;
  std::string AccountProfilePictureURL;
  float PaymentTotal = 0.0f;
  ePlayerSecurityLevel PlayerSecurityLevel() const { return securityLevel_; }
  // The server's version from the login answer; the client's until then.
  KVL::Version ServerVersion() const;
  // Called by the nickname answer when an account screen set it.
  std::function<void()> UpdateAccount;

  // ---- configurations of the login
  const CS_AppConfig& mAppConfig() const { return appConfig_; }
  const CS_GameConfig& mGameConfig() const { return gameConfig_; }
  const std::optional<CS_PageMainConfig>& mPageMainConfig() const { return pageMainConfig_; }
  const CS_PointConfig* GetPointConfig(ePOINT_TYPE type) const;
  const CS_PointChargeConfig* GetPointChargetConfig(ePOINT_TYPE type) const;
  // Each given configuration replaces the stored one of its point type.
  void UpdatePointChargeConfig(const std::vector<CS_PointChargeConfig>& list);
  std::optional<CS_CustomerServiceConfig> CustomerServiceConfig;
  // The account's remote-push option as the game server was last told it (the account save's
  // ExternalPUSH choice at login): the push subscription follows it at login, and the settings
  // send the player's choice when it differs from it.
  bool EnablePushOption = true;

  // ---- flag words
  bool HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG flags) const {
    return HasAnyFlag(loginHasFlags_, flags);
  }
  void RemoveFlag_LoginFlag(eLOGIN_HAS_FLAG flags) { loginHasFlags_ &= ~flags; }
  bool HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG flags) const {
    return HasAnyFlag(loginPostFlags_, flags);
  }
  // The login's game option: the home page's short-cut menus jump instead of blocking the page.
  bool UseMainUIShortCutJump() const { return useMainUIShortCutJump_; }
  // The content whose unlock the raid entrance waits for, when the login names one; else empty.
  const std::string& RaidPortalUnlockContent() const { return raidPortalUnlockContent_; }
  void RemoveFlag_LoginPostFlag(eLOGINPOST_HAS_FLAG flags) { loginPostFlags_ &= ~flags; }
  // The state refresh's four words, stored whole.
  eCheckUpdateDataFlag CheckUpdateDataFlag{};
  eCheckUpdateDataFlag2 CheckUpdateDataFlag2{};
  eCheckUpdateDataFlag3 CheckUpdateDataFlag3{};
  eCheckUpdateDataFlag4 CheckUpdateDataFlag4{};
  KVL::DateTime NextCheckUpdateTime = KVL::DateTime::MinValue();
  // Tests of a given word, and of the account's word.
  static bool HasFlag_CheckUpdateData(eCheckUpdateDataFlag word, eCheckUpdateDataFlag flags) {
    return HasAnyFlag(word, flags);
  }
  static bool HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2 word, eCheckUpdateDataFlag2 flags) {
    return HasAnyFlag(word, flags);
  }
  static bool HasFlag_CheckUpdateData3(eCheckUpdateDataFlag3 word, eCheckUpdateDataFlag3 flags) {
    return HasAnyFlag(word, flags);
  }
  static bool HasFlag_CheckUpdateData4(eCheckUpdateDataFlag4 word, eCheckUpdateDataFlag4 flags) {
    return HasAnyFlag(word, flags);
  }
  bool HasFlag_CheckUpdateData(eCheckUpdateDataFlag flags) const {
    return HasAnyFlag(CheckUpdateDataFlag, flags);
  }
  bool HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2 flags) const {
    return HasAnyFlag(CheckUpdateDataFlag2, flags);
  }
  bool HasFlag_CheckUpdateData3(eCheckUpdateDataFlag3 flags) const {
    return HasAnyFlag(CheckUpdateDataFlag3, flags);
  }
  bool HasFlag_CheckUpdateData4(eCheckUpdateDataFlag4 flags) const {
    return HasAnyFlag(CheckUpdateDataFlag4, flags);
  }
  bool HasMainExclamationFlag(eMainExclamationFlag flag) const {
    return HasAnyFlag(mainExclamation_, flag);
  }
  eMainUI_EtcIconFlag MainUIEtcIconFlags() const { return mainUiEtcFlags_; }
  eMainUI_Bottom MainUIBottomFlags() const { return mainUiBottomFlags_; }
  eInventoryUI_Top InventoryUITopFlags() const { return inventoryUiTopFlags_; }
  eHallOfFameUI_TabFlag HallOfFameUITabFlags() const { return hallOfFameTabFlags_; }
  eSettingPolicyUI_ButtonFlag SettingPolicyUIButtonFlags() const { return settingPolicyFlags_; }
  bool HasSettingNotificationFlag(eSettingNotificationFlag flag) const {
    return HasAnyFlag(settingNotificationFlags_, flag);
  }
  bool HasContentStatsUIConditionFlag(eContentStatsUI_ConditionFlag flag) const {
    return HasAnyFlag(contentStatsFlags_, flag);
  }
  bool CouponEnabled = false;
  bool HasWebNoticeNew = false;
  // Set by the login; the home page asks for the web view once and clears it.
  bool ShowWebViewWhenFirst = false;
  // Set by the login: the home page's left column waits for the end of its first start-up
  // sequence, which clears it.
  bool PageMainFromLogin = false;
  bool BattleTalkSkipButton() const {
    return HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::BattleTalkSkipButton);
  }
  // 0 with the game configuration's WeeklyBeginSunday, else 1.
  int GetStartWeek() const;

  // ---- points
  // The record of a point type; a zero record (no maximum) for a point never sent.
  const PointData& GetPointData(ePOINT_TYPE type) const;
  int32_t GetPoint(ePOINT_TYPE type) const { return GetPointData(type).m_Point; }
  int32_t GetMaxPoint(ePOINT_TYPE type) const { return GetPointData(type).m_MaxPoint; }
  // Type None (0) is ignored; each change raises the point-update event.
  void UpdatePoint(ePOINT_TYPE type, int32_t value);
  // The amount and its last charge; the maximum stays.
  void UpdatePoint(ePOINT_TYPE type, int32_t value, KVL::DateTime last_charge_time);
  // Skipped for an amount of -1.
  void UpdatePoint(const CS_Point& point);
  void UpdatePointMax(ePOINT_TYPE type, int32_t max);
  int32_t DungeonSweepTicket() const { return GetPoint(ePOINT_TYPE::SweepTicket); }
  void set_DungeonSweepTicket(int32_t value) { UpdatePoint(ePOINT_TYPE::SweepTicket, value); }
  static void AddOnUpdatePoint(const delegateOnUpdatePoint& callback);
  static void RemoveOnUpdatePoint(const delegateOnUpdatePoint& callback);
  const std::optional<std::vector<ePOINT_TYPE>>& InventoryHidePoints() const {
    return inventoryHidePoints_;
  }
  bool IsPointHide(ePOINT_TYPE type) const;
  // The end of the point's display window when now lies in it; the smallest date outside it; the
  // largest date for a point without a window.
  KVL::DateTime GetMaxEnablePointTime(ePOINT_TYPE type, KVL::DateTime now) const;
  // False only when the point's charge configuration has a display window that does not hold
  // the time (true without configurations).
  bool IsUsingPoint(ePOINT_TYPE type, KVL::DateTime time) const;

  // ---- holdings and cost checks
  int32_t GetHaveItemCount(const CS_RewardData& reward) const {
    // Card pieces, the costs' most frequent reward, answer without a call.
    if (reward.reward_type == eREWARD_TYPE::CardPieceIDN)
      return PlayerCardData::Instance().GetCardPieceCount(reward.reward_value);
    return GetHaveItemCount(reward.reward_type, reward.reward_value, 0);
  }
  // expand: an individual equipment piece (0 or 1 held).
  int32_t GetHaveItemCount(eREWARD_TYPE type, int32_t value, int32_t expand) const;
  // A cost against what the player holds: "held/cost" with thousands separators, the held
  // amount in the red preset while it falls short.
  std::string GetRewardCountDiffText(eREWARD_TYPE type, int32_t value, int32_t count) const;
  // The point type a reward type stands for; None for the others.
  static ePOINT_TYPE RewardToPoint(eREWARD_TYPE type);
  // The point-mix configuration that may pay the shortfall of a point for a content; null when
  // mixing is off for it or cannot cover it.
  const CS_PointMixConfig* CheckPointMix(ePOINT_TYPE type, int32_t count,
                                         ePointMixDisableContents contents) const;
  // True for None, when held, or when a point mix may cover it. Shows nothing.
  bool IsEnoughPoint(ePOINT_TYPE type, int32_t count, ePointMixDisableContents contents) const;
  // Enough (or None): the callback gets 1 at once, true. Short with a mix for the content: the mix
  // is offered (the callback gets 1 or 0 later) or, when the player chose to mix automatically,
  // the callback gets 1 at once; true. Otherwise the toast "COMMON_NotEnoughRewardAlarm" with the
  // point's name, false.
  bool CheckEnoughPoint(ePOINT_TYPE type, int32_t count, delegatePopupCallback callback,
                        ePointMixDisableContents contents);
  // As CheckEnoughPoint for any cost; an accepted mix that still falls short shows the toast and,
  // unless purchase popups are off, the way to buy the point (the callback then gets 0).
  bool CheckEnoughReward(const CS_RewardData& cost, delegatePopupCallback callback,
                         ePointMixDisableContents contents, bool purchase_popup_disable);
  // Over the entries valid at the play count (max_play_count 0 or at least it), the first the
  // player can pay, else the last valid one, as a new reward; none when no entry applies.
  std::optional<CS_RewardData> FindRequireItem(const std::vector<CS_PriorityRequireItemData>& list,
                                               int32_t play_count) const;
  std::optional<CS_RewardData> FindRequireItem(
      const std::optional<std::vector<CS_PriorityRequireItemData>>& list, int32_t play_count) const;
  // The way to get more of a point: SP (with an SP charge configuration), Gold (the gem store's
  // gold page when gold charging has no multiplier), Gem, and a No/Yes box for BP whose Yes loads
  // "PAGE_Friend". Other points do nothing.
  void PurchasePoint(ePOINT_TYPE type, std::function<void()> closed);

  // ---- reward delta, experience and presentation
  // Null does nothing.
  void ApplyReward(const CS_RewardApplyData* delta);
  void ApplyReward(const CS_RewardApplyData& delta) { ApplyReward(&delta); }
  // update_sp: level-up SP and maximum replace the SP point's (off: only the maximum). card_only:
  // the account's experience and level stay.
  void UpdateExpData(const CS_ExpData& exp, bool update_sp, bool card_only);
  const std::optional<PrevAccountLevelData>& mPrevAccountLevelData() const {
    return prevAccountLevel_;
  }
  void UpdatePrevAccountLevelData();
  void ClearPrevAccountLevelData() { prevAccountLevel_.reset(); }
  // (exp - level begin) / (next - level begin); 1 when the range is empty.
  float GetAccountNextLevelExpAmount() const;
  int32_t GetLeftExpOnLevelUp() const { return levelNextExp_ - accountExp_; }
  bool IsMaxAccountLevel() const;
  // min(card_level_max, account level).
  int32_t MaxEnableCardlevel() const;
  // Presents the rewards: each card reward in the card-make popup, one after another; then, when
  // asked, the others in the reward popup. The delta is read, never applied (the handlers did).
  // The caller steps the task until it ends; input is unlocked at its end only when asked.
  // Individual equipment pieces follow the other rewards in the reward popup.
  engine::Task RealRewardProcess(std::vector<CS_RewardData> rewards,
                                 std::optional<CS_RewardApplyData> apply_data, bool unlock_input,
                                 eREWARD_EFFECT_ID effect_id, bool show_reward_popup,
                                 std::vector<C_RewardDataEquipmentExpand> pieces = {});
  // The long form for the rewards of a completed achievement: its card-make and reward popups are
  // titled with the achievement (a table row, which outlives the routine).
  engine::Task RealRewardProcess(std::vector<CS_RewardData> rewards,
                                 std::optional<CS_RewardApplyData> apply_data, bool unlock_input,
                                 eREWARD_EFFECT_ID effect_id, const AchievementInfo& achievement,
                                 bool show_reward_popup);

  // ---- reward caches
  void UpdateServerReward(eREWARD_TYPE type, int32_t value,
                          const std::optional<std::vector<CS_ServerRewardData>>& list);
  const std::vector<CS_ServerRewardData>* GetServerRewardDataList(eREWARD_TYPE type,
                                                                  int32_t value) const;
  void ClearServerRewardList() { serverRewards_.clear(); }
  // Nothing for no list; a new entry takes the maximum, an existing one keeps its first.
  void UpdateServerGiftBoxReward(int32_t item_idn, int32_t max,
                                 const std::optional<std::vector<CS_GiftBoxRewardData>>& list);
  bool TryGetServerGiftBoxReward(int32_t item_idn, std::vector<CS_GiftBoxRewardData>& rewards,
                                 int32_t& max) const;
  void ClearServerGiftBoxRewardList() { giftBoxRewards_.clear(); }
  // With reset the kind's cached tables go (all for an idn below 1, else the record's); the record
  // is added when given.
  void UpdateRankRewardCache(bool reset, eRankRewardKindType kind, int32_t idn,
                             const std::optional<CS_RankRewardData>& record);
  // The idns cached for the kind; none without any.
  std::optional<std::vector<int32_t>> GetRankRewardCached(eRankRewardKindType kind) const;
  const CS_RankRewardData* FindRankRewardData(eRankRewardKindType kind, int32_t idn) const;
  void UpdateDailyCountCheckData(const std::optional<CS_DailyCountCheckData>& record);
  // The number of the next use today: the record's count plus 1, 1 without a record.
  int32_t GetDailyCountCheckCount(eDailyCountCheckType type, KVL::DateTime now) const;
  void UpdateLoginPlatformConnected(const CS_LoginPlatformConnectedData& record);
  const std::vector<CS_LoginPlatformConnectedData>& LoginPlatformConnectedList() const {
    return connectedPlatforms_;
  }
  void ClearSkillGroup() { skillGroups_.clear(); }
  void UpdateSkillGroup(int32_t group_idn, const std::vector<int32_t>& skill_idns) {
    skillGroups_[group_idn] = skill_idns;
  }
  const std::vector<int32_t>* FindSkillGroup(int32_t group_idn) const;

  // ---- content gates and tutorials
  // True when the locked list has the content above the account level; unlock_level is that level
  // (1 otherwise).
  bool IsLockedContent(std::string_view content, int32_t& unlock_level) const;
  bool IsLockedContent(std::string_view content) const;
  const CS_ClientUnlockContent* GetLockedContent(std::string_view content) const;
  // The locked-content list in the server's order; empty when the login gave none.
  const std::vector<CS_ClientUnlockContent>& LockedContentList() const { return lockedContents_; }
  // Whether the login gave a locked-content list at all (an empty one counts).
  bool HasLockedContentList() const { return hasLockedContents_; }
  // The entries whose unlock level lies in (min, max]; none when there are none.
  std::optional<std::vector<CS_ClientUnlockContent>> FindLockedContent(int32_t min_level,
                                                                       int32_t max_level) const;
  // While the content is announced but not open; with show_alarm its notice.
  bool IsContentOpenWait(std::string_view content, bool show_alarm) const;
  // The same for one entry of the content (a dungeon of the world map, by its id).
  bool IsContentOpenWait(std::string_view content, int32_t value, bool show_alarm) const;
  const CS_PageMainContentOpenWithValueData* GetContentOpenWait(std::string_view content,
                                                                int32_t value) const;
  bool NeedForcedDialogue(eFORCED_DIALOGUE_TYPE type) const;
  // 0 when none.
  int32_t GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE type) const;
  int32_t GetForcedDialogueLastStep(std::string_view type_name) const;
  void UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE type, int32_t step);
  bool IsProgressingBasicGuide() const { return accountLevel_ < gameConfig_.basic_guide_end_level; }

  // ---- attendance
  const std::optional<CS_AttendnaceData>& AttendanceData() const { return attendance_; }
  const std::optional<CS_SequenceAttendanceData>& SeqAttendanceData() const {
    return seqAttendance_;
  }
  void AttendanceChecked(uint8_t last_checked_num, KVL::DateTime last_checked_time,
                         const std::optional<CS_SequenceAttendanceData>& seq_data);
  // Stores both and stamps the update time with REAL_TIME.
  void AttendanceUpdate(const std::optional<CS_AttendnaceData>& data,
                        const std::optional<CS_SequenceAttendanceData>& seq_data);
  // True when the records were stored on an earlier day than today, or when forced.
  bool AttendanceNeedReset() const;
  void set_AttendanceNeedReset(bool force) { attendanceNeedReset_ = force; }
  bool IsAttendanceEnabled() const;

  // ---- text checks (PlayerDataText.cpp)
  // Refuses blanks, characters of "CODETEXT_CHECKSYMBOLS" and of the blocked Unicode categories,
  // a hit of block_unicodes, a match of name_disallow_regex_pattern and what the word filter of
  // abuse_filter_type refuses; a refusal shows the alarm key's text (when given).
  bool IsNameTextAllow(std::string_view name, std::string_view alarm_key) const;
  // Refuses a match of input_disallow_regex_pattern and, when asked, what the word filter refuses.
  bool IsMessageTextAllow(std::string_view text, std::string_view alarm_key,
                          bool use_word_filter) const;
  std::string FilteredReplaceMessage(std::string_view text) const;
  // The text with the account's placeholders filled in.
  std::string GetPlayerTextParse(std::string_view text) const;
  // "COMMON_ERROR_{name}" as a toast, the code's enumerator name (the number for an unnamed one).
  static void ShowCommonErrorAlarm(eCommonError code);

  // ---- profile pictures (PlayerDataImages.cpp)
  static constexpr const char* PROFILE_DEFAULT_IMAGE = "Images/user_profile_default";
  // Shows in the loader the picture at the URL (kept in the web image cache's "Profile" folder),
  // or without a URL the card's small image; the loader's default image shows meanwhile, and
  // alone for a card the table lacks. with_default makes that default the profile picture's own.
  // A loader already showing the same picture is left alone.
  static void LoadPlayerProfileImage(WQYarrow_ImageLoader* loader, std::string_view url,
                                     int32_t card_idn, bool with_default);

  // ---- play-time protection (PlayerDataPoints.cpp)
  int32_t AddictionRuntimeOfflineTime = 0;
  int32_t AddictionAlarmGlobalNotifyID = 0;
  const CS_AddictionUpdateData& mAddictionUpdateData() const { return addictionUpdate_; }
  // The seconds and the time; with with_steps the step list too.
  void UpdateAddictionUpdateData(const CS_AddictionUpdateData& data, bool with_steps);
  // Null stops the checks; else the next check goes out after left_connect_seconds.
  void UpdateAddictionV2CheckData(const CS_AddictionV2CheckData* data);
  void StopAddictionCheck() { addictionCheckPaused_ = true; }
  bool AddictionCheckPaused() const { return addictionCheckPaused_; }
  // Resumes the checks; a check that fell due meanwhile goes out now.
  void RunAddictionCheck();
  std::optional<KVL::DateTime> NextAddictionCheckTime() const { return nextAddictionCheck_; }
  // The step in force: its texts in the tmp fields; answers when the next step begins (the largest
  // date without one).
  KVL::DateTime AddictionRefreshInfo();
  // The play-time tooltip's texts: the step's title, "Main_AddictionTooltip_DescBase" with the
  // online and offline times, and the step's description (as AddictionRefreshInfo left them).
  std::vector<std::string> AddictionTooltipTexts() const;
  // Plays the tooltip sound and opens the play-time tooltip at the widget; the open record, or
  // null when no tooltip could open (nothing to forget then: the close handler never runs).
  TooltipDynamicTextProperty* AddictionTooltipCreate(UIWidget* widget,
                                                     std::function<void()> on_close) const;
  // The open tooltip's texts again (the times move on); nothing for none.
  void AddictionTooltipUpdate(TooltipDynamicTextProperty* tooltip) const;
  int32_t tmpAddictionCurrStep = 0;
  std::string tmpAddictionStepTitle;
  std::string tmpAddictionStepDescription;
  std::string tmpAddictionStepColor;

  // ---- shop and gacha steps (PlayerDataShop.cpp)
  // The gacha type sent instead of the goods' while the gacha guide is at its first step.
  static constexpr int32_t kDialogueGachaType = 9001;
  using delegateShopSoldOut = std::function<void(
      eItemShopPurchaseResult result, eITEM_SHOP_TYPE shop_type, int32_t tbl_shop_idn,
      int32_t product_idx, const std::optional<CS_ItemShopBuyData>& buy_data)>;
  // The shop page's handlers, one each (a new registration replaces the old): a product's new
  // sold-out state, the shop list asked again, the mileage points and the product list redrawn.
  delegateShopSoldOut OnShopPlaySoldOutCallback;
  std::function<void()> OnShopRefreshCallback;
  std::function<void()> OnShopMileageRefreshCallback;
  std::function<void()> OnShopListRefreshCallback;
  // A draw answer that brought products, before this model shows anything of it (the gacha page
  // redraws its goods and tells its tutorial).
  std::function<void(const G2C_GachaShopAck& ack)> OnShopGachaAnswerCallback;
  void ClearShopPurchaseCallback();
  // A tap on a product: nothing when sold out; a gacha product goes to GachaPurchaseExecute; any
  // other opens the purchase popup whose button 1 sends the purchase. False when nothing opened.
  bool OnShopPurchaseGoods(eITEM_SHOP_TYPE shop_type, int32_t tbl_shop_idn,
                           const CS_ItemShopProduct& product);
  // The draw flow of the goods: the price (free, the goods' own, or the server's continue price),
  // during the gacha guide a refusal without enough points (the event "GachaAck"), then the
  // confirmation whose button 1 draws. shop_product names the shop product that sells the draw.
  // True when the confirmation opened.
  bool GachaPurchaseExecute(const CS_GachaShopGoods& goods, int32_t continue_count,
                            int32_t continue_price,
                            const std::optional<_P_ItemShopProductData>& shop_product);
  // Locks input and sends the draw; this model's answer handler shows the result popups.
  bool DrawGacha(const CS_GachaShopGoods& goods, int32_t continue_count,
                 const std::optional<_P_ItemShopProductData>& shop_product);
  // Another draw of the last answer this model handled, through its confirmation; nothing when a
  // limited gacha has no draws left; "GachaResultClose" and the maintenance toast when the goods
  // are gone.
  bool GachaPurchaseContinue();

  // ---- popups of the account
  // The key card choice; the callback gets 1 when the key card changed. False when it could not
  // open (the callback is not called).
  bool OpenPopupChangeKeyCard(delegatePopupCallback callback);

  // ---- screens' memory
  // The loading rows' rotation counters; never saved.
  std::map<std::string, int32_t, std::less<>> LastLoadingImage;
  int32_t LastDefeatImage = 0;

 private:
  engine::Task PresentRewards(std::vector<CS_RewardData> rewards,
                              std::optional<CS_RewardApplyData> apply_data, bool unlock_input,
                              eREWARD_EFFECT_ID effect_id, bool show_reward_popup,
                              std::vector<C_RewardDataEquipmentExpand> pieces,
                              const AchievementInfo* achievement);
  PointData& PointOf(ePOINT_TYPE type);
  void SetPointsFromLogin(const G2C_AccountLoginAck& ack);
  void RaiseUpdatePoint(const PointData& point) const;
  void SendAddictionCheck();
  void OnDrawGachaAck(const G2C_GachaShopAck& ack);
  void OnItemShopPurchaseAck(const G2C_ItemShopPurchaseAck& ack);
  const CS_GachaShopGoods* FindDrawGoods() const;

  int64_t accountPlayerIdx_ = 0;
  std::string accountPlayerIdxCode_;
  std::string accountNickName_;
  int32_t nickNameChangedCount_ = 0;
  KVL::DateTime nickNameLastChangedTime_ = KVL::DateTime::MinValue();
  int32_t accountLevel_ = 0;
  int32_t accountExp_ = 0;
  int32_t levelBeginExp_ = 0;
  int32_t levelNextExp_ = 0;
  ePlayerSecurityLevel securityLevel_{};
  std::optional<KVL::Version> serverVersion_;

  CS_AppConfig appConfig_;
  CS_GameConfig gameConfig_;
  std::optional<CS_PageMainConfig> pageMainConfig_;
  std::vector<CS_PointConfig> pointConfigs_;
  std::vector<CS_PointChargeConfig> pointChargeConfigs_;

  eLOGIN_HAS_FLAG loginHasFlags_{};
  eLOGINPOST_HAS_FLAG loginPostFlags_{};
  bool useMainUIShortCutJump_ = false;
  std::string raidPortalUnlockContent_;
  eMainExclamationFlag mainExclamation_{};
  eMainUI_EtcIconFlag mainUiEtcFlags_{};
  eMainUI_Bottom mainUiBottomFlags_{};
  eInventoryUI_Top inventoryUiTopFlags_{};
  eHallOfFameUI_TabFlag hallOfFameTabFlags_{};
  eSettingPolicyUI_ButtonFlag settingPolicyFlags_{};
  eSettingNotificationFlag settingNotificationFlags_{};
  eContentStatsUI_ConditionFlag contentStatsFlags_{};

  std::vector<PointData> points_;
  std::optional<std::vector<ePOINT_TYPE>> inventoryHidePoints_;

  std::optional<PrevAccountLevelData> prevAccountLevel_;

  struct ServerRewardEntry {
    eREWARD_TYPE type{};
    int32_t value = 0;
    std::vector<CS_ServerRewardData> list;
  };
  struct GiftBoxEntry {
    int32_t item_idn = 0;
    int32_t max = 0;
    std::vector<CS_GiftBoxRewardData> list;
  };
  std::vector<ServerRewardEntry> serverRewards_;
  std::vector<GiftBoxEntry> giftBoxRewards_;
  std::vector<CS_RankRewardData> rankRewards_;
  std::vector<CS_DailyCountCheckData> dailyCounts_;
  std::vector<CS_LoginPlatformConnectedData> connectedPlatforms_;
  std::map<int32_t, std::vector<int32_t>> skillGroups_;

  std::vector<CS_ClientUnlockContent> lockedContents_;
  bool hasLockedContents_ = false;
  std::vector<CS_ForcedDialogueData> forcedDialogues_;

  std::optional<CS_AttendnaceData> attendance_;
  std::optional<CS_SequenceAttendanceData> seqAttendance_;
  KVL::DateTime attendanceUpdateTime_ = KVL::DateTime::MinValue();
  bool attendanceNeedReset_ = false;

  CS_AddictionUpdateData addictionUpdate_;
  std::optional<KVL::DateTime> nextAddictionCheck_;
  bool addictionCheckPaused_ = false;

  // The last draw answer this model handled, for GachaPurchaseContinue.
  struct CurrentDraw {
    int32_t gacha_type = 0;
    int32_t continue_count = 0;
    int32_t continue_price = 0;
    std::optional<_P_ItemShopProductData> shop_product;
  };
  std::optional<CurrentDraw> currentDraw_;

  int oneSecondTimer_ = -1;
};

// Made in PlayerData.cpp.
extern template class PlayerDataSingleton<PlayerData>;
