#pragma once
// PAGE_Main: the home page, which the title flow loads after the login and every feature returns
// to. It shows the lobby background (day or night by the device's local hour) with its effect, the
// content and menu buttons, and ticks once a second for its timers.
//
// Each Begin runs the start-up sequence (PAGE_MainStartup.cpp) unless the tutorial starts a
// dialogue; the buttons and their destinations are in PAGE_MainButtons.cpp and the template in
// PAGE_MainTemplate.cpp. A destination that is not built yet is logged and refused.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/MainContentsIconInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/Enums.h"
#include "screens/home/HomeAccount.h"
#include "screens/home/UIPageMainNewPackageNotice.h"
#include "screens/home/UIPageMainSlidingMenu.h"
#include "ui/PageBase.h"
#include "ui/UIIcon.h"

class UIGrid;
class UIMainContentsIconItem;
class UIMainCustomIconBtn;
class UIMainUnlock;
class UIMainGroupButton;
class UIMainPageFolderableIcon;
class UISimpleIconAlarm;
class UITable;
struct G2C_CheckUpdateDataAck;
struct G2C_RaidRoomEnterAck;
struct G2C_UEventRewardTakeAck;

class PAGE_Main : public PageBase {
  ENGINE_COMPONENT(PAGE_Main, PageBase)

 public:
  // State that outlives the page: kept for the whole run.
  struct CPAGEMainMemory {
    bool OpenShortCutRecommandPackage = true;
  };

  // Name bases of the user-event and reward-event buttons of the event list.
  static constexpr int UEVENT_BEGIN_IDX = 100;
  static constexpr int ATTENDANCE_BEGIN_IDX = 200;
  static constexpr const char* MAIN_BG_NAME = "main_5";
  static constexpr const char* MAIN_EFFECT_ID = "SC_LobbyMain3";
  static constexpr const char* MAIN_BG_NIGHT_NAME = "main_6";
  static constexpr const char* MAIN_EFFECT_NIGHT_ID = "SC_LobbyMainNight4";
  static constexpr const char* SHOP_EFFECT_ID = "UI_ShineGacha";
  // The day mission whose button the deck-guide icon needs.
  static constexpr int kDeckGuideDayMission = 60001;

  static CPAGEMainMemory& PAGEMainMemory();
  // The current page when it is the home page.
  static PAGE_Main* Current();

  // ---- template settings ----
  engine::Ref<UIPanel> m_Panel;
  engine::Ref<UIWidget> m_Root;
  engine::Ref<engine::GameObject> m_EffectParent;
  engine::Ref<WQYarrow_ImageLoader> m_BackgroundImage;
  // The content icons drawn over the background art, scaled with it.
  engine::Ref<engine::Transform> m_LobbyItemParent;
  engine::Ref<UILabel> m_PackageRecommandNextRestTimeText;
  std::vector<engine::Ref<UIMainPageFolderableIcon>> CardBookRightFolderableList;
  engine::Ref<UIGrid> m_Grid_DayMission;
  engine::Ref<UIMainCustomIconBtn> m_UEventDayMission;
  engine::Ref<UITable> m_Table_UEvent;
  engine::Ref<UITable> m_Table_CardBook;
  // The lists' fold arrows (flipped while the list is unfolded) and their dots.
  engine::Ref<UISprite> m_UEventFolderableArrow;
  engine::Ref<UISimpleIconAlarm> m_UEventFolderAlarm;
  engine::Ref<UISprite> m_CardBookFolderableArrow;
  engine::Ref<UISimpleIconAlarm> mCardBookFolderAlarm;
  engine::Ref<UIMainGroupButton> m_GroupBtnDefault;
  // The content entrances; the main-contents icon table places them.
  std::vector<engine::Ref<UIMainContentsIconItem>> mContentItemList;
  engine::Ref<UIMainUnlock> m_Unlock;
  engine::Ref<UISprite> m_Membership;
  engine::Ref<UIButton> m_MembershipButton;
  engine::Ref<UILabel> m_MembershipButtonText;
  engine::Ref<engine::GameObject> m_EventShortcutParent;
  engine::Ref<UIIcon> m_EventShortcutIcon;
  engine::Ref<UILabel> m_EventShortcutText;
  engine::Ref<UIPanel> m_UIEffectPanel;
  engine::Ref<engine::GameObject> m_ShopBtn;
  engine::Ref<UISprite> m_ShopDefaultIcon;
  engine::Ref<UIIcon> m_ShopCustomIcon;
  // The sliding groups, and the blocker behind them while one is open.
  engine::Ref<UIPageMainSlidingMenu> m_GooglePlay;
  engine::Ref<UIPageMainSlidingBase> m_RecommandPackegeGroup;
  engine::Ref<UIPageMainNewPackageNotice> m_NewPackageNotice;
  engine::Ref<UIWidget> m_SubViewBlock;
  // The draggable background, and the overlay icons that fade while it is dragged.
  engine::Ref<UIScrollView> m_BackgroundScroll;
  engine::Ref<UIWidget> m_IconParent;

  ENGINE_REFS(m_Panel, m_Root, m_EffectParent, m_BackgroundImage, m_LobbyItemParent,
              m_PackageRecommandNextRestTimeText, m_Grid_DayMission, m_UEventDayMission,
              m_Table_UEvent, m_GroupBtnDefault, m_Unlock, m_Membership, m_MembershipButton,
              m_MembershipButtonText, m_EventShortcutParent, m_EventShortcutIcon,
              m_EventShortcutText, m_UIEffectPanel, m_ShopBtn, m_ShopDefaultIcon, m_ShopCustomIcon,
              m_GooglePlay, m_RecommandPackegeGroup, m_SubViewBlock, m_BackgroundScroll,
              m_IconParent, m_Table_CardBook, m_UEventFolderableArrow, m_UEventFolderAlarm,
              m_CardBookFolderableArrow, mCardBookFolderAlarm)
  ENGINE_OPTIONAL_REFS(CardBookRightFolderableList, mUEventRightFolderableList, mContentItemList,
                       m_NewPackageNotice)
  ENGINE_METHODS(OnClickedGachaPage, OnFriendClicked, OnAttendanceClick, OnClickCardManagement,
                 OnClickEquipmentManagement, OnClickCardPieceManagement, OnClickAchievement,
                 OnClickQuest, OnClickMission, OnClickShop, OnCafeClicked, OnEventClicked,
                 OnPackageBtnClicked, OnRecommandPackageClicked, OnKeyCardSetClicked,
                 OnGuildClicked, OnGooglePlayClicked, OnGooglePlayAchievementClicked,
                 OnGooglePlayLeaderboardClicked, OnSubMenuBlockClicked, OnNoticeClicked,
                 OnCSIconClicked, OnGameGuideClicked, OnCardBookClicked, OnCollectionClicked,
                 OnQuestionnaireClicked, OnContentStatsClicked, OnDeckGuideClicked,
                 OnMembershipClick, OnEventShortcutClicked, OnWorldDungeonClicked,
                 OnEventDungeonClicked, OnRaidClicked, OnDuelClicked, OnArenaClicked,
                 OnSoulTowerClicked, OnHallOfFameClicked, OnUEventFolderableClicked,
                 OnCardBookFolderableClicked, OnUEventGroupClicked, OnEventMenuClicked)

  PAGE_Main();

  // ---- page life ----
  bool AutoEnableCollectionNotification() override { return false; }
  bool AutoEanbleUEventProgressNotification() override { return false; }
  engine::Task PostInit() override;
  void UnInit() override;
  void HidePage(WaitEventDelegate* wait) override;
  void ShowPage(WaitEventDelegate* wait, engine::GameObject* parent) override;
  void Begin() override;
  // Closes an open package group, else an open Google Play menu; false when neither was open.
  bool HandleBackKeyClicked() override;

  bool IsUEventIconListFolded() const { return mIsUEventIconListFolded; }
  bool IsCardBookIconListFolded() const { return mIsCardBookIconListFolded; }
  const std::vector<engine::Ref<UIMainPageFolderableIcon>>& UEventRightFolderableList() const {
    return mUEventRightFolderableList;
  }
  // The sliding groups block the page behind them while open (not with the shortcut jumps).
  void SubMenuBlocked(bool block);
  // The background's drag hides the overlay icons and the shop effect until it stops moving.
  void OnBackgroundDragStarted();
  void OnBackgroundStoppedMoving();
  bool IsUIHideByBackgroundDrag() const { return mIsUIHideByBackgroundDrag; }
  // A return from a pause during a drag counts as its stop.
  void OnApplicationPause(bool paused) override;

  // The background and effect for a local hour: a configured entry whose window holds the hour and
  // whose end lies after now, else night (0-5, 18-23) or day art.
  struct Background {
    std::string bg_name;
    std::string effect_name;
  };
  static Background ChooseBackground(int localHour, KVL::DateTime now);
  const std::string& CurrentEffectID() const { return mCurrEffectID; }

  // The event shortcut icon from the player's event banner shortcut: hidden without one, with a
  // countdown when the shortcut asks for it. The purchase answers call it on this page.
  void CheckEventShortcutIcon();
  // The membership button's sprite and caption from the current membership.
  void UpdateMembershipIcon();
  // The shop button's icon and effect from the item shop's main record: its own when it names
  // them, else the defaults. At begin the icons change at once, otherwise they fade.
  void CheckShopIconAndEffect(bool isBegin);
  const std::string& ShopIconName() const { return mShopIconName; }
  const std::string& ShopEffectName() const { return mShopEffectName; }

  // ---- start-up sequence (PAGE_MainStartup.cpp) ----
  // Each run of the sequence, from its first step; ends when the page is left.
  void BeginForcedContents();
  // The request flags of C2G_CheckUpdateData for the models' state.
  static eCheckUpdateRequestFlag CheckUpdateRequestFlags(
      const home_account::CheckUpdateState& state, bool hasArenaLabRound,
      bool crackBossNeedsUpdate);
  // Step 5; answer is null when the check interval had not passed.
  void G2C_CheckUpdateDataAckHandler(const G2C_CheckUpdateDataAck* answer);
  // The web notice: clears its mark and opens the link; from the sequence (isMainPageAuto) it goes
  // on with the user-event pages and the end.
  void OpenWebNotice(bool checkHideToday, bool isMainPageAuto);
  bool IsAutoProcessFinished() const { return mAutoProcessFinished; }
  // The start-up sequence has nothing left to run: it finished, or a visit within the check
  // interval ended it at the refresh (nothing new to show).
  bool IsStartupSequenceOver() const { return mAutoProcessFinished || mSequenceEndedAtRefresh; }

  // ---- the day-mission, reward-event and user-event lists (PAGE_MainIconLists.cpp) ----
  void UpdateMainUILeftWidget();
  // Button 0 is the template; further ones are made on demand.
  UIMainCustomIconBtn* GetCustomBtn(int index);
  // Among the buttons of the current day missions; null when none shows that mission.
  UIMainCustomIconBtn* GetCustomBtnFromIDN(int idn);
  void UpdateFolderableAttendenceIcon();
  void UpdateFolderableUEventIcon();
  void AddAttendanceButton(int idn, std::string_view title, std::string_view icon, int index);
  void OnUEventCustomButtonClickCallback(int idn);
  void OnAttendanceRewardClickCallback(int eventIdn);
  void OnUEventShortCutClickCallback(int eventIdn);
  const std::vector<engine::Ref<UIMainGroupButton>>& UEventButtons() const {
    return mUEventButtonList;
  }
  const std::vector<engine::Ref<UIMainGroupButton>>& AttendanceButtons() const {
    return mAttendacneButtonList;
  }
  // "{index:00#}": the day-mission buttons' names.
  static std::string DayMissionButtonName(int index);

  // ---- buttons (PAGE_MainButtons.cpp) ----
  void OnClickedGachaPage();
  void OnFriendClicked();
  void OnAttendanceClick();
  void OnClickCardManagement();
  void OnClickEquipmentManagement();
  void OnClickCardPieceManagement();
  void OnClickAchievement();
  void OnClickQuest();
  void OnClickMission();
  void OnClickShop();
  void OnCafeClicked();
  void OnEventClicked();
  void OnPackageBtnClicked();
  void OnRecommandPackageClicked();
  // Opens or closes the event icon group the layout placed under "UEventGroup".
  void OnUEventGroupClicked();
  UIPageMainSlidingBase* UEventGroup() const;
  // The same for the event menu under "EventMenu".
  void OnEventMenuClicked();
  UIPageMainSlidingBase* EventMenu() const;
  void OnKeyCardSetClicked();
  // A touch on the profile: with the key-card icon shown apart, the key card's leader buff as a
  // tooltip at the widget; otherwise the key-card change, as that icon does.
  void OnProfileClick(UIWidget* tooltipWidget);
  void OnGuildClicked();
  void OnGooglePlayClicked();
  // The Google Play menu's entries: the Play Games screens while signed in, else a silent sign-in.
  void OnGooglePlayAchievementClicked();
  void OnGooglePlayLeaderboardClicked();
  // The blocker behind an open group: a touch beside the groups closes them.
  void OnSubMenuBlockClicked();
  void OnNoticeClicked() { OpenWebNotice(false, false); }
  void OnCSIconClicked();
  void OnGameGuideClicked();
  void OnCardBookClicked();
  void OnCollectionClicked();
  void OnQuestionnaireClicked();
  void OnContentStatsClicked();
  void OnDeckGuideClicked();
  void OnMembershipClick();
  void OnEventShortcutClicked();
  // The event list's arrow: folds or unfolds the list.
  void OnUEventFolderableClicked();
  // The card-book list's arrow: folds or unfolds that list.
  void OnCardBookFolderableClicked();
  void OnMainContentsClicked(eMainContentsType contentsType);
  void OnWorldDungeonClicked() { OnMainContentsClicked(eMainContentsType::WorldDungeon); }
  void OnEventDungeonClicked() { OnMainContentsClicked(eMainContentsType::EventDungeon); }
  void OnRaidClicked() { OnMainContentsClicked(eMainContentsType::Raid); }
  void OnDuelClicked() { OnMainContentsClicked(eMainContentsType::Duel); }
  void OnArenaClicked() { OnMainContentsClicked(eMainContentsType::Arena); }
  void OnSoulTowerClicked() { OnMainContentsClicked(eMainContentsType::SoulTower); }
  void OnHallOfFameClicked() { OnMainContentsClicked(eMainContentsType::HallOfFame); }

 protected:
  void Update() override;

 private:
  void LoadBackgrounImage();
  // Once the background is applied: the lobby effect at the background's screen-fit ratio, centred
  // on the image, and the content icons scaled by the same ratio.
  void OnBackgroundApplied(const std::string& effect);
  // The content entrances placed and set up by the main-contents icon table.
  void SetupContentIcons();
  // The bottom and right-hand buttons shown exactly when the account's flag words hold their bits.
  void ApplyIconFlags();
  void OneSecondTick();
  void UpdateEventShortcutTime();
  // The right-hand column's button of that name; null when the template has none.
  engine::GameObject* FindIcon(std::string_view name);
  void UpdateDeckGuideIcon();
  // Each arrow flipped while its list is unfolded.
  void UpdateFolderArrows();

  // ---- start-up sequence
  void StepRaidResume();
  void CheckRaidRoom();
  void OnRaidRoomCheckAnswer(const G2C_RaidRoomEnterAck& answer);
  void OnRaidBattleConnected(bool success, int32_t code);
  // Drops the remembered raid room and runs the sequence again from its first step.
  void ForgetRaidAndRestart();
  void StepSoulTowerResume();
  void StepForcedNickname();
  void StepServerCheck();
  void StepAttendance();
  void StepPurchaseRestore();
  void StepEventRewards();
  engine::Task EventPopupRoutine();
  void StepPackageOffers();
  engine::Task PackageOffers(bool firstOfDay);
  void StepWebView();
  // Answers whether it started: the notice of the pending changes, then one choice per change.
  bool StepEquipSkillChanges();
  engine::Task WalkEquipSkillChanges();
  bool StepUEventPages();
  void PostPageMainAutoProcessFinished();

  // ---- icon lists
  UIMainGroupButton* GroupButtonSlot(std::vector<engine::Ref<UIMainGroupButton>>& list,
                                     size_t slot);
  void AddFolderable(UIMainPageFolderableIcon* icon);
  void RemoveFolderable(UIMainPageFolderableIcon* icon);
  void OpenRewardEventPopup(int eventIdn);
  void OnUEventRewardTakeAnswer(const G2C_UEventRewardTakeAck& answer);

  // ---- buttons
  // True (after logging) when the page has no template: a destination not built yet.
  static bool Refused(std::string_view page);
  void LoadDestination(std::string_view page, ValueArray parameters = {});
  // True (after the toast) while the content is locked by the account level.
  static bool LockedToast(std::string_view content);

  static inline std::unique_ptr<CPAGEMainMemory> mPAGEMainMemory;

  bool mIsUEventIconListFolded = true;
  bool mIsCardBookIconListFolded = true;
  std::vector<engine::Ref<UIMainPageFolderableIcon>> mUEventRightFolderableList;
  std::vector<engine::Ref<UIMainCustomIconBtn>> mUEventDayMissionList;
  std::vector<engine::Ref<UIMainGroupButton>> mUEventButtonList;
  std::vector<engine::Ref<UIMainGroupButton>> mAttendacneButtonList;
  int mLastClickedEventIDN = 0;
  // The last fetch of the reward events; unset until the first click.
  KVL::DateTime mLastGetTime = KVL::DateTime::MinValue();
  std::string mCurrEffectID;
  std::string mShopEffectName;
  std::string mShopIconName;
  float tmp_seconds = 0.0f;
  bool mIsUIHideByBackgroundDrag = false;
  bool mHasEventShortcutTimeProgress = false;
  std::string mEventShortcutIconTitle;
  KVL::DateTime mEventShortcutEndTime = KVL::DateTime::MinValue();
  bool mAutoProcessFinished = false;
  bool mSequenceEndedAtRefresh = false;
  // Each run of the sequence has its number; an answer for an older run changes nothing.
  int mSequenceRun = 0;
};

// Registers "Prefabs/PAGE/PAGE_Main".
void RegisterPAGE_MainTemplate();
