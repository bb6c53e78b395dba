// PAGE_Main's buttons: each plays its sound and opens a page, a popup, a content portal or a link.
// Content still locked by the account level is refused with the lock toast; a destination that is
// not built yet is logged and refused.
#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/ShellPlatformPort.h"
#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "net/messages/CS_UrlConfig.h"
#include "net/messages/PlatformMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDuel2Data.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/home/HomeScreensPort.h"
#include "screens/home/PAGE_Main.h"
#include "screens/home/POPUP_CustomerSupport.h"
#include "ui/IconAlarmManager.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

// Handlers play SoundA or SoundB before any gate, so a refused touch is still heard.
// OnProfileClick is the exception: it picks its sound after choosing a branch.
void SoundA() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
}
void SoundB() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
}
PlayerData& Account() {
  return PlayerData::Instance();
}

// The content names the account's gates know the entrances by.
std::string_view ContentName(eMainContentsType type) {
  // There is no default case: None breaks out and shares the final return with any value not
  // listed, so a name comes back on every path. OnMainContentsClicked returns on None before it
  // asks for a name.
  switch (type) {
    case eMainContentsType::WorldDungeon:
      return "WorldDungeon";
    case eMainContentsType::EventDungeon:
      return "EventDungeon";
    case eMainContentsType::Raid:
      return "Raid";
    case eMainContentsType::Duel:
      return "Duel";
    case eMainContentsType::Arena:
      return "Arena";
    case eMainContentsType::SoulTower:
      return "SoulTower";
    case eMainContentsType::HallOfFame:
      return "HallOfFame";
    case eMainContentsType::None:
      break;
  }
  return "None";
}

// Looks the link up by type at the moment of the touch and hands its address to the shell. Without
// a configured link, or without a GameMain, nothing opens and nothing is reported.
void OpenLink(eLinkURLType type) {
  const CS_UrlConfig* link = Account().mAppConfig().GetLinkUrl(type);
  if (link == nullptr) return;
  if (GameMain* main = GameMain::Instance()) main->OpenURLText(link->url, nullptr);
}

}  // namespace

// The registry key is the page name behind a fixed prefix, so "PAGE_Shop" is looked up as
// "Prefabs/PAGE/PAGE_Shop". The true result means "stop here". Handlers that leave the page load
// to a model call this themselves, because they do not pass through LoadDestination.
bool PAGE_Main::Refused(std::string_view page) {
  if (engine::TemplateRegistry::Contains("Prefabs/PAGE/" + std::string(page))) return false;
  engine::Log::Warning(std::string(page) + " is not built yet");
  return true;
}

// The common way out for buttons that load a page directly. It checks the template but not the
// account level, so a button with a level lock must call LockedToast first.
void PAGE_Main::LoadDestination(std::string_view page, ValueArray parameters) {
  if (Refused(page)) return;
  if (GameMain* main = GameMain::Instance()) main->LoadPage(page, std::move(parameters));
}

bool PAGE_Main::LockedToast(std::string_view content) {
  int32_t level = 0;
  // IsLockedContent fills level, the number shown in the toast, so it has to run before the alarm
  // is raised.
  if (!Account().IsLockedContent(content, level)) return false;
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->Show("COMMON_LevelLockedContent", level);
  // Still true when there is no AlarmManager: the toast is lost, but the content stays refused.
  return true;
}

void PAGE_Main::OnClickedGachaPage() {
  SoundB();
  // The two regions without a gacha shop sell through the item shop.
  if (GlobalData::IsGlobal({eGlobalType::CN, eGlobalType::WL})) {
    // The lock is tested first, so a locked player gets the toast and the template lookup with its
    // log line is skipped.
    if (!LockedToast("ItemShop")) LoadDestination("PAGE_Shop");
    return;
  }
  if (!LockedToast("GachaShop")) LoadDestination("PAGE_GachaShop");
}

void PAGE_Main::OnFriendClicked() {
  SoundB();
  LoadDestination("PAGE_Friend");
}

void PAGE_Main::OnAttendanceClick() {
  SoundA();
  HomeScreensPort::Get().OpenAttendance({});
}

void PAGE_Main::OnClickCardManagement() {
  SoundB();
  LoadDestination("PAGE_CardManagement");
}

void PAGE_Main::OnClickEquipmentManagement() {
  SoundB();
  // Leaves before the tutorial state is asked for, so locked content never reaches the guide
  // branch.
  if (LockedToast("Equipment")) return;
  // PAGE_Inventory.eINVENTORY_CONTENTS: Equipment (1) while its tutorial is due, else None (0).
  const bool guide =
      HomeScreensPort::Get().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::EquipmentGuide);
  LoadDestination("PAGE_Inventory", {AnyValue(guide ? 1 : 0)});
}

void PAGE_Main::OnClickCardPieceManagement() {
  SoundB();
  // The page is opened through PlayerCardData and not LoadDestination, so the template check has
  // to be made here, before the model is asked for anything.
  if (Refused("PAGE_CardPieceManagement")) return;
  // The page opens on a fresh guarantee list, which the model fetches first.
  PlayerCardData::Instance().LoadCardPiecePage();
}

void PAGE_Main::OnClickAchievement() {
  SoundB();
  LoadDestination("PAGE_Achievement");
}

void PAGE_Main::OnClickQuest() {
  SoundB();
  // PAGE_Quest.eQUEST_TYPE Achievement (1) while the achievement tutorial is due.
  if (HomeScreensPort::Get().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::Achievement)) {
    LoadDestination("PAGE_Quest", {AnyValue(1)});
  } else {
    // Without the tutorial the page gets an empty parameter list, not a zero.
    LoadDestination("PAGE_Quest");
  }
}

void PAGE_Main::OnClickMission() {
  SoundA();
  HomeScreensPort::Get().OpenMission();
}

void PAGE_Main::OnClickShop() {
  SoundB();
  if (!LockedToast("ItemShop")) LoadDestination("PAGE_Shop");
}

void PAGE_Main::OnCafeClicked() {
  SoundA();
}

void PAGE_Main::OnEventClicked() {
  SoundA();
  PlayerEventData::Instance().LoadUEvent({});
}

namespace {

// The shared fallback of both package buttons when there is no group to open.
void GoInAppPackagePage() {
  PlayerPackageData::Instance().GoInAppPackagePage(0);
}

}  // namespace

void PAGE_Main::OnPackageBtnClicked() {
  SoundB();
  // The Google Play menu gives way to the package group only while shortcut jumps are off; with
  // them on it is left as it is. OnGooglePlayClicked applies the same rule the other way round.
  if (!PlayerData::Instance().UseMainUIShortCutJump() && m_GooglePlay->IsShow())
    m_GooglePlay->Close(false, true);
  // A toggle with a fallback: a shown group closes, a hidden one opens if the model has shortcut
  // entries, and with no entries the package page is opened instead.
  if (m_RecommandPackegeGroup->IsShow()) {
    m_RecommandPackegeGroup->Close(false, true);
  } else if (PlayerPackageData::Instance().IsExistsPackagePageShortCutJumpList()) {
    m_RecommandPackegeGroup->Open();
  } else {
    GoInAppPackagePage();
  }
}

void PAGE_Main::OnRecommandPackageClicked() {
  SoundB();
  // The group is used only with shortcut jumps on. With them off, or on but with an empty shortcut
  // list, control falls through to the package page at the end.
  if (PlayerData::Instance().UseMainUIShortCutJump()) {
    if (m_RecommandPackegeGroup->IsShow()) {
      m_RecommandPackegeGroup->Close(false, true);
      // Without this return the touch that closes the group would go on to open it again or load
      // the package page.
      return;
    }
    if (PlayerPackageData::Instance().IsExistsPackagePageShortCutJumpList()) {
      m_RecommandPackegeGroup->Open();
      // The notice is an optional reference of the template, so it is tested first, unlike the
      // group, which is a required one. It stops only when the group really opens.
      if (m_NewPackageNotice) m_NewPackageNotice->StopNotice();
      return;
    }
  }
  GoInAppPackagePage();
}

void PAGE_Main::OnUEventGroupClicked() {
  SoundB();
  UIPageMainSlidingBase* group = UEventGroup();
  // The layout may not hold this group, and then the touch only makes its sound.
  if (group == nullptr) return;
  if (group->IsShow()) {
    group->Close(false, true);
    return;
  }
  // Reached only when this group is about to open. The package group, the Google Play menu and the
  // event menu are each told to close first, so that the groups do not lie open over each other.
  if (m_RecommandPackegeGroup->IsShow()) m_RecommandPackegeGroup->Close(false, true);
  if (m_GooglePlay->IsShow()) m_GooglePlay->Close(false, true);
  // The event menu is optional in the layout, so it is tested for null before IsShow.
  if (UIPageMainSlidingBase* menu = EventMenu(); menu != nullptr && menu->IsShow())
    menu->Close(false, true);
  group->Open();
}

void PAGE_Main::OnEventMenuClicked() {
  SoundB();
  UIPageMainSlidingBase* menu = EventMenu();
  if (menu == nullptr) return;
  if (menu->IsShow()) {
    menu->Close(false, true);
    return;
  }
  // The mirror of OnUEventGroupClicked: the same two groups are closed, and the event icon group
  // takes the place of the event menu. A new sliding group has to be added to both lists.
  if (m_RecommandPackegeGroup->IsShow()) m_RecommandPackegeGroup->Close(false, true);
  if (m_GooglePlay->IsShow()) m_GooglePlay->Close(false, true);
  if (UIPageMainSlidingBase* group = UEventGroup(); group != nullptr && group->IsShow())
    group->Close(false, true);
  menu->Open();
}

void PAGE_Main::OnKeyCardSetClicked() {
  SoundA();
  // The popup answers later, when the page may already have been left. The callback therefore
  // carries a Ref and tests it before it reads m_Root.
  engine::Ref<PAGE_Main> self(this);
  Account().OpenPopupChangeKeyCard([self](int button) {
    // Only button 1 updates the profile image; any other answer leaves it alone.
    if (self && button == 1) HomeScreensPort::Get().ProfileUpdateImage(self->m_Root->gameObject());
  });
}

void PAGE_Main::OnProfileClick(UIWidget* tooltipWidget) {
  PlayerData& account = Account();
  // With the KeyCardSet flag clear there is no separate key-card icon, so the profile itself has
  // to lead to the change. That handler plays its own sound, which is why the tooltip sound comes
  // after this branch.
  if (!HasAnyFlag(account.MainUIEtcIconFlags(), eMainUI_EtcIconFlag::KeyCardSet)) {
    OnKeyCardSetClicked();
    return;
  }
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* manager = TooltipManager::Instance();
  // Tested before a record is taken, so none is fetched with no manager to receive it.
  if (manager == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  // The key card's leader buff text is built first and then inserted into the localized title,
  // giving a single tooltip line entry.
  record->Setup(tooltipWidget, {GlobalData::GetLocalizeText(
                                   "Main_KeyCardTooltipTitle",
                                   GlobalData::GetLeaderBuffDesc(account.AccountKeyCardIDN))});
  record->SetCharacterSpacing(0.0f, 4.0f);
  // The record is moved into the manager, so all its settings must be made before this call and it
  // must not be touched afterwards.
  manager->Open(std::move(record));
}

void PAGE_Main::OnGuildClicked() {
  SoundA();
  PlayerGuildData::Instance().CheckLoadGuildPage(eGuildUITab::Lobby);
}

void PAGE_Main::OnGooglePlayClicked() {
  SoundA();
  if (!PlayerData::Instance().UseMainUIShortCutJump() && m_RecommandPackegeGroup->IsShow())
    m_RecommandPackegeGroup->Close(false, true);
  // The menu toggles here; its two entries have handlers of their own below.
  if (m_GooglePlay->IsShow()) {
    m_GooglePlay->Close(false, true);
  } else {
    m_GooglePlay->Open();
  }
}

void PAGE_Main::OnGooglePlayAchievementClicked() {
  SoundA();
  if (!GlobalData::g_IsGooglePlaySupport()) return;
  ShellPlatformPort& platform = ShellPlatformPort::Get();
  // A touch either shows the achievements or starts the sign-in, not both. The silent connect is
  // given no callback here, so this handler does not go on to the achievements once signed in.
  if (platform.GooglePlaySignedIn()) {
    platform.ShowGooglePlayAchievements();
  } else {
    platform.GooglePlaySilentConnect();
  }
}

void PAGE_Main::OnGooglePlayLeaderboardClicked() {
  SoundA();
  if (!GlobalData::g_IsGooglePlaySupport()) return;
  ShellPlatformPort& platform = ShellPlatformPort::Get();
  // The same choice as for the achievements: the leaderboards when signed in, otherwise only the
  // sign-in attempt.
  if (platform.GooglePlaySignedIn()) {
    platform.ShowGooglePlayLeaderboards();
  } else {
    platform.GooglePlaySilentConnect();
  }
}

void PAGE_Main::OnSubMenuBlockClicked() {
  SoundA();
  if (m_RecommandPackegeGroup->IsShow()) m_RecommandPackegeGroup->Close(false, true);
  if (m_GooglePlay->IsShow()) m_GooglePlay->Close(false, true);
}

void PAGE_Main::OnCSIconClicked() {
  SoundA();
  C2G_CustomerServiceConfigGet request;
  // True only while the account holds no customer service configuration yet; once one is stored,
  // the request goes out with false.
  request.need_force = !Account().CustomerServiceConfig.has_value();
  GameMain* main = GameMain::Instance();
  // Input is locked before the request leaves, so no second touch can come in while the answer is
  // awaited. Each lock needs its release: the answer callback gives it after a successful send,
  // the branch below after a failed one.
  if (main != nullptr) main->LockInput();
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_CustomerServiceConfigGet, G2C_CustomerServiceConfigGetAck>(
          request, [](const G2C_CustomerServiceConfigGetAck&) {
            // The shell is fetched anew because the answer arrives later, after this function has
            // returned. Input is released before the popup opens.
            if (GameMain* shell = GameMain::Instance()) shell->UnlockInput();
            POPUP_CustomerSupport::OpenPopup();
          });
  if (!sent) {
    // Without the game server the popup still opens; a send then explains why it cannot go.
    if (main != nullptr) main->UnlockInput();
    POPUP_CustomerSupport::OpenPopup();
  }
}

void PAGE_Main::OnGameGuideClicked() {
  SoundA();
  OpenLink(eLinkURLType::GameGuideMain);
}

void PAGE_Main::OnCardBookClicked() {
  SoundA();
  LoadDestination("PAGE_CardBook");
}

void PAGE_Main::OnCollectionClicked() {
  SoundA();
  LoadDestination("PAGE_Collection");
}

void PAGE_Main::OnQuestionnaireClicked() {
  SoundA();
  const CS_UrlConfig* link = Account().mAppConfig().GetLinkUrl(eLinkURLType::Questionnaire);
  if (link == nullptr) return;
  // int_value serves as the lowest account level allowed: with 10 configured, level 9 gets the
  // alarm naming 10 and level 10 goes on.
  if (Account().AccountLevel() < link->int_value) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("Main_QuestionnaireNotyetAlarm", link->int_value);
    return;
  }
  // Saved before the confirmation is asked, so cancelling the question still counts as clicked.
  // The icon's alarm is refreshed after the save, not before it.
  SaveData::Instance().set_QuestionnaireClicked(true);
  IconAlarmManager::SimpleAlarmUpdate("main_questionnaire");
  // Captures nothing, in particular not the link pointer, so the popup can keep its own copy and
  // run it long after this function has ended.
  const auto open = [] {
    // Taken again: the configuration may have changed while the question was open.
    const CS_UrlConfig* again = Account().mAppConfig().GetLinkUrl(eLinkURLType::Questionnaire);
    if (again == nullptr) return;
    if (GameMain* main = GameMain::Instance()) main->OpenURLText(again->url, nullptr);
  };
  // With ShowConfirm set, the link opens only from button 1 of the popup, and the return below
  // keeps it from also opening at once. Without the flag it opens directly.
  if (HasAnyFlag(link->config_flags, eUrlConfigFlag::ShowConfirm)) {
    POPUP_Message::OpenCancelOkPopup(true, "Main_QuestionnaireConfirm",
                                     [open](int button, const ValueArray&) {
                                       if (button == 1) open();
                                     });
    return;
  }
  open();
}

void PAGE_Main::OnContentStatsClicked() {
  SoundA();
  LoadDestination("PAGE_ContentStats");
}

void PAGE_Main::OnDeckGuideClicked() {
  SoundA();
  // PAGE_UEvent.UEventType DeckGuide (2).
  LoadDestination("PAGE_UEvent", {AnyValue(2)});
}

void PAGE_Main::OnMembershipClick() {
  SoundA();
  // LoadMembership leads to the page by way of the model, so the template is checked here, before
  // any information is requested.
  if (Refused("PAGE_Membership")) return;
  // The package information first (and the store's products), then the page.
  PlayerMembershipData::Instance().LoadMembership();
}

void PAGE_Main::OnEventShortcutClicked() {
  SoundA();
  // The shortcut is read at the touch and may be null, in which case nothing is opened.
  if (const CS_EventBannerShortcutData* shortcut =
          PlayerEventData::Instance().GetEventBannerShortcut()) {
    HomeScreensPort::Get().OpenEventShortcut(*shortcut, {});
  }
}

void PAGE_Main::OnMainContentsClicked(eMainContentsType contentsType) {
  SoundB();
  if (contentsType == eMainContentsType::None) return;
  // All entrances share this gate, asked by content name, and a true result ends the touch. It is
  // a different check from LockedToast, which this handler does not use.
  if (Account().IsContentOpenWait(ContentName(contentsType), true)) return;
  // Each content's model opens its entrance (a portal popup or its page) itself.
  switch (contentsType) {
    case eMainContentsType::WorldDungeon:
      // LoadPortal reports whether it took over; on false the map page is loaded directly.
      if (!PlayerDungeonData::Instance().LoadPortal()) LoadDestination("PAGE_WorldDungeonMap");
      break;
    case eMainContentsType::HallOfFame:
      // With no tab flag set for the account there would be no tab to show, so the development
      // alarm appears in place of the page. A single set flag is enough to load it.
      if (Account().HallOfFameUITabFlags() != eHallOfFameUI_TabFlag::None) {
        LoadDestination("PAGE_HallOfFame");
      } else if (GameMain* main = GameMain::Instance()) {
        main->DevelopAlarm();
      }
      break;
    case eMainContentsType::EventDungeon:
      PlayerEventDungeonData::Instance().LoadEventDungeon(0);
      break;
    case eMainContentsType::Raid:
      PlayerRaidData::Instance().LoadPortal();
      break;
    case eMainContentsType::Duel:
      PlayerDuel2Data::Instance().LoadPortal();
      break;
    case eMainContentsType::Arena:
      PlayerArenaData::Instance().LoadPortal();
      break;
    case eMainContentsType::SoulTower:
      PlayerSoulTowerData::Instance().LoadPortal();
      break;
    // Not reached, since None has already returned at the top.
    case eMainContentsType::None:
      break;
  }
}
