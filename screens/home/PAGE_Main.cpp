// PAGE_Main: the page's life, background and the one-second tick.
#include "screens/home/PAGE_Main.h"

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/URLData.h"
#include "data/MainContentsIconInfoManager.h"
#include "engine/time/Time.h"
#include "engine/tween/ShortcutExtentionYarrow.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UITable.h"
#include "kvl/data/AsciiText.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/CS_EventBannerShortcutData.h"
#include "net/messages/CS_ItemShopMainData.h"
#include "net/messages/CS_MembershipConfig.h"
#include "net/messages/CS_PageMainBGConfigData.h"
#include "net/messages/CS_PageMainConfig.h"
#include "net/messages/CS_TimeBeginEnd.h"
#include "net/messages/CS_UrlConfig.h"
#include "player/PlayerCollectionData.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerShopData.h"
#include "screens/home/HomeEffectPort.h"
#include "screens/home/HomeScreensPort.h"
#include "screens/home/UIMainContentsIconItem.h"
#include "screens/home/UIMainCustomIconBtn.h"
#include "screens/home/UIMainGroupButton.h"
#include "screens/home/UIMainPageFolderableIcon.h"
#include "screens/home/UIMainUnlock.h"
#include "screens/home/UI_Menu.h"
#include "ui/IconAlarmManager.h"

PAGE_Main::PAGE_Main() {
  m_PageName = "PAGE_Main";
}

// Created on the first call and held statically, so it outlives any single page and the state of
// the shortcut panel can be kept between visits.
PAGE_Main::CPAGEMainMemory& PAGE_Main::PAGEMainMemory() {
  if (!mPAGEMainMemory) mPAGEMainMemory = std::make_unique<CPAGEMainMemory>();
  return *mPAGEMainMemory;
}

// Gives null before GameMain exists and also while a different page is current, because the cast
// then fails; callers must test the result.
PAGE_Main* PAGE_Main::Current() {
  GameMain* main = GameMain::Instance();
  return main != nullptr ? dynamic_cast<PAGE_Main*>(main->CurrentPage()) : nullptr;
}

namespace {

// The buttons that the account's flag words show and hide.
constexpr std::pair<const char*, eMainUI_Bottom> kBottomIcons[] = {
    {"Btn_CardManagement", eMainUI_Bottom::Card},
    {"Btn_EquipmentManagement", eMainUI_Bottom::Inventory},
    {"Btn_CardPieceManagement", eMainUI_Bottom::CardPiece},
    {"Btn_Mission", eMainUI_Bottom::Mission},
    {"Btn_Achievement", eMainUI_Bottom::Achievement},
    {"Btn_Friend", eMainUI_Bottom::Friend},
    {"Btn_Guild", eMainUI_Bottom::Guild},
    {"Btn_Shop", eMainUI_Bottom::Shop},
    {"Btn_Quest", eMainUI_Bottom::Quest},
};
// The questionnaire and Google Play buttons are not in this table because a flag bit alone does
// not decide them. Collection and Membership are listed, but ApplyIconFlags adds a second
// condition to each.
constexpr std::pair<const char*, eMainUI_EtcIconFlag> kEtcIcons[] = {
    {"Btn_Cafe", eMainUI_EtcIconFlag::NCafe},
    {"Btn_Event", eMainUI_EtcIconFlag::Event},
    {"Btn_Attendance", eMainUI_EtcIconFlag::Attendance},
    {"Btn_RecommandPackage", eMainUI_EtcIconFlag::RecommendPackage},
    {"Btn_Package", eMainUI_EtcIconFlag::Package},
    {"Btn_KeyCardSet", eMainUI_EtcIconFlag::KeyCardSet},
    {"Btn_Notice", eMainUI_EtcIconFlag::Notice},
    {"Btn_CS", eMainUI_EtcIconFlag::CS},
    {"Btn_GameGuide", eMainUI_EtcIconFlag::GameGuide},
    {"Btn_CardBook", eMainUI_EtcIconFlag::CardBook},
    {"Btn_ContentStats", eMainUI_EtcIconFlag::ContentStat},
    {"Btn_Collection", eMainUI_EtcIconFlag::Collection},
    {"Btn_Membership", eMainUI_EtcIconFlag::Membership},
    {"Btn_DeckGuide", eMainUI_EtcIconFlag::DeckGuide},
};

}  // namespace

// Walks each direct child called "Icons" and returns the first match in child order, or null when
// the layout has no such icon.
engine::GameObject* PAGE_Main::FindIcon(std::string_view name) {
  for (int i = 0; i < gameObject().childCount(); ++i) {
    engine::GameObject& icons = gameObject().GetChild(i);
    if (icons.name() != "Icons") continue;
    for (int j = 0; j < icons.childCount(); ++j) {
      engine::GameObject& icon = icons.GetChild(j);
      if (icon.name() == name) return &icon;
      // The content icons stand on the background art, under their own parent.
      if (m_LobbyItemParent && &icon.transform() == m_LobbyItemParent.get()) {
        // Names one level deeper are compared only under this parent, so a child of an ordinary
        // button cannot be taken for an icon.
        for (int k = 0; k < icon.childCount(); ++k)
          if (icon.GetChild(k).name() == name) return &icon.GetChild(k);
      }
    }
  }
  return nullptr;
}

// Sets each listed button on or off from the account's flag words, so a second call after the
// flags change also hides what was shown before. A button missing from the layout is skipped.
void PAGE_Main::ApplyIconFlags() {
  auto find = [this](std::string_view name) { return FindIcon(name); };
  const PlayerData& account = PlayerData::Instance();
  const eMainUI_Bottom bottom = account.MainUIBottomFlags();
  for (const auto& [name, key] : kBottomIcons) {
    if (engine::GameObject* icon = find(name)) icon->SetActive(HasAnyFlag(bottom, key));
  }
  const eMainUI_EtcIconFlag etc = account.MainUIEtcIconFlags();
  for (const auto& [name, key] : kEtcIcons) {
    // The bit is needed in every case; for the two types below it is joined with their own
    // configuration, so either one being off hides the button.
    bool wanted = HasAnyFlag(etc, key);
    if (key == eMainUI_EtcIconFlag::Collection)
      wanted = wanted && PlayerCollectionData::Instance().mCollectionConfig().enable;
    if (key == eMainUI_EtcIconFlag::Membership)
      wanted = wanted && PlayerMembershipData::Instance().IsEnabled();
    if (engine::GameObject* icon = find(name)) icon->SetActive(wanted);
  }
  // The questionnaire is offered while the configuration links one.
  if (engine::GameObject* questionnaire = find("Btn_Questionnaire")) {
    questionnaire->SetActive(account.mAppConfig().GetLinkUrl(eLinkURLType::Questionnaire) !=
                             nullptr);
  }
  // The Google Play menu needs the build's support as well as its bit.
  if (engine::GameObject* googlePlay = find("Btn_GooglePlay")) {
    googlePlay->SetActive(GlobalData::g_IsGooglePlaySupport() &&
                          HasAnyFlag(etc, eMainUI_EtcIconFlag::GooglePlay));
  }
}

// Prepares the page in three steps with a frame between them: icons and flags first, then the
// background and sliding panels, then the event shortcut and the shop effect. UnInit stops the
// page's tasks, so a page closed early does not have to reach the later steps.
engine::Task PAGE_Main::PostInit() {
  // The start-up sequence makes the web-view and package checks itself.
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
  m_GroupBtnDefault->gameObject().SetActive(false);
  m_Grid_DayMission->gameObject().SetActive(false);
  m_UEventDayMission->SetActive(false);
  m_PackageRecommandNextRestTimeText->set_text("");
  HomeScreensPort::Get().ProfileInit(m_Root->gameObject());
  SetupContentIcons();
  ApplyIconFlags();
  for (const engine::Ref<UIMainPageFolderableIcon>& icon : CardBookRightFolderableList) {
    if (icon) icon->Setup(icon->DefaultSetActive(), !mIsCardBookIconListFolded);
  }
  // Laid out after the loop, once each icon has been set up with its folded or unfolded state.
  m_Table_CardBook->Reposition();
  m_Unlock->Init(&mContentItemList);
  co_await engine::NextFrame{};
  LoadBackgrounImage();
  // The callback captures nothing and writes to the static page memory, so it does not depend on
  // this page still being there.
  m_RecommandPackegeGroup->Init(
      this, [](bool opened) { PAGEMainMemory().OpenShortCutRecommandPackage = opened; });
  m_RecommandPackegeGroup->UpdateButtons();
  UIPageMainSlidingBase* eventGroup = UEventGroup();
  // The opener button is shown only when the layout holds the panel it opens, so a player is not
  // left with a button that leads nowhere. The event menu below follows the same rule.
  if (engine::Transform* opener = transform().Find("Icons/Btn_UEventGroup"))
    opener->gameObject().SetActive(eventGroup != nullptr);
  if (eventGroup != nullptr) {
    eventGroup->Init(this, nullptr);
    eventGroup->UpdateButtons();
  }
  UIPageMainSlidingBase* eventMenu = EventMenu();
  if (engine::Transform* opener = transform().Find("Icons/Btn_EventMenu"))
    opener->gameObject().SetActive(eventMenu != nullptr);
  if (eventMenu != nullptr) {
    eventMenu->Init(this, nullptr);
    eventMenu->UpdateButtons();
  }
  if (m_NewPackageNotice) m_NewPackageNotice->Init();
  // The same two conditions as in ApplyIconFlags, so the panel and its button agree on whether
  // Google Play is offered.
  if (GlobalData::g_IsGooglePlaySupport() &&
      HasAnyFlag(PlayerData::Instance().MainUIEtcIconFlags(), eMainUI_EtcIconFlag::GooglePlay)) {
    m_GooglePlay->gameObject().SetActive(true);
    m_GooglePlay->Init(this, nullptr);
    m_GooglePlay->SetEnable(0, true);
    m_GooglePlay->SetEnable(1, true);
  } else {
    m_GooglePlay->UnUsed();
    m_GooglePlay->gameObject().SetActive(false);
  }
  // This call returns at once for an icon that is inactive in the hierarchy, so it has to come
  // after ApplyIconFlags has settled what is shown.
  UpdateMembershipIcon();
  UpdateFolderArrows();
  co_await engine::NextFrame{};
  CheckEventShortcutIcon();
  // Only loads the default shop effect; CheckShopIconAndEffect is what plays it, or replaces it
  // with the shop's own effect.
  HomeEffectPort::Get().LoadEffectImmediate(SHOP_EFFECT_ID, m_UIEffectPanel->BeginRenderQueue());
}

void PAGE_Main::SetupContentIcons() {
  // Table order; a type the page has no entrance for is skipped.
  for (const MainContentsIconInfo& row : MainContentsIconInfoManager::Instance().GetList()) {
    if (row.MainContentsType == eMainContentsType::None) continue;
    for (const engine::Ref<UIMainContentsIconItem>& icon : mContentItemList) {
      // The link between a table row and an icon is the object's name, "Content_" followed by the
      // enum's text. Renaming the object or the enum value breaks the link without an error, and
      // that icon is then not set up.
      if (icon && icon->name() == "Content_" + KVL::EnumText::ToString(row.MainContentsType))
        icon->Setup(this, row);
    }
  }
}

// Starts the page's visible parts: profile, shop icon, dialogue and background scrolling. Forced
// contents start only when no dialogue is reported by CheckAllDialogue, so the two do not begin
// together.
void PAGE_Main::Begin() {
  PageBase::Begin();
  HomeScreensPort& screens = HomeScreensPort::Get();
  screens.ProfileBegin(m_Root->gameObject());
  // True swaps the shop icons at once; a fade would show the old icon for a moment as the page
  // opens.
  CheckShopIconAndEffect(true);
  std::vector<UIMainContentsIconItem*> icons;
  // Empty references are left out here, so the dialogue receives only real icons.
  for (const engine::Ref<UIMainContentsIconItem>& icon : mContentItemList)
    if (icon) icons.push_back(icon.get());
  screens.SetupMainDialogue(icons);
  // After a login the column waits for the end of the start-up sequence.
  if (!PlayerData::Instance().PageMainFromLogin) UpdateMainUILeftWidget();
  if (!screens.CheckAllDialogue()) BeginForcedContents();
  // The scroll keeps these callbacks after Begin returns, so each one tests the reference before
  // using the page. UnInit also sets both back to null.
  engine::Ref<PAGE_Main> self(this);
  m_BackgroundScroll->onDragStarted = [self] {
    if (self) self->OnBackgroundDragStarted();
  };
  m_BackgroundScroll->onStoppedMoving = [self] {
    if (self) self->OnBackgroundStoppedMoving();
  };
  if (IconAlarmManager* alarms = IconAlarmManager::Instance()) alarms->AllUpdate();
}

// Moves the background by the position that UnInit stored when the page was last left, before the
// base class shows the page.
void PAGE_Main::ShowPage(WaitEventDelegate* wait, engine::GameObject* parent) {
  m_BackgroundScroll->MoveRelative(GlobalData::Instance().PAGE_MAIN_LAST_BG_POSITION);
  PageBase::ShowPage(wait, parent);
}

// Closes at most one panel per key press, in a fixed order: recommended packages, Google Play,
// event group, event menu. With none open the base class handles the key. In shortcut-jump mode
// the first two are passed over, while the event panels are still closed.
bool PAGE_Main::HandleBackKeyClicked() {
  if (!PlayerData::Instance().UseMainUIShortCutJump()) {
    if (m_RecommandPackegeGroup->IsShow()) return m_RecommandPackegeGroup->Close(false, true);
    if (m_GooglePlay->IsShow()) return m_GooglePlay->Close(false, true);
  }
  if (UIPageMainSlidingBase* eventGroup = UEventGroup();
      eventGroup != nullptr && eventGroup->IsShow())
    return eventGroup->Close(false, true);
  if (UIPageMainSlidingBase* eventMenu = EventMenu(); eventMenu != nullptr && eventMenu->IsShow())
    return eventMenu->Close(false, true);
  return PageBase::HandleBackKeyClicked();
}

// Looks the panel up by name on each call and gives null when the layout lacks the node or its
// component. Both are optional, so each caller tests the result, here and in EventMenu.
UIPageMainSlidingBase* PAGE_Main::UEventGroup() const {
  engine::Transform* node = transform().Find("UEventGroup");
  return node != nullptr ? node->gameObject().GetComponent<UIPageMainSlidingBase>() : nullptr;
}

UIPageMainSlidingBase* PAGE_Main::EventMenu() const {
  engine::Transform* node = transform().Find("EventMenu");
  return node != nullptr ? node->gameObject().GetComponent<UIPageMainSlidingBase>() : nullptr;
}

// In shortcut-jump mode the call does nothing in either direction, so a block that is already on
// is not lifted by passing false.
void PAGE_Main::SubMenuBlocked(bool block) {
  if (!PlayerData::Instance().UseMainUIShortCutJump())
    m_SubViewBlock->gameObject().SetActive(block);
}

// Hides the icons while the background is dragged. The effects are halted separately from the fade
// of the icon parent, and the flag lets OnApplicationPause find a drag that had no end.
void PAGE_Main::OnBackgroundDragStarted() {
  mIsUIHideByBackgroundDrag = true;
  ShortcutExtentionYarrow::DOFade(*m_IconParent, 0.0f, 0.2f);
  HomeEffectPort& effects = HomeEffectPort::Get();
  effects.HaltEffect(SHOP_EFFECT_ID);
  if (!mShopEffectName.empty()) effects.HaltEffect(mShopEffectName);
}

// Brings the icons back and plays one shop effect only: the shop's own when a name is set,
// otherwise the default. Playing both would lay them over each other on the button.
void PAGE_Main::OnBackgroundStoppedMoving() {
  mIsUIHideByBackgroundDrag = false;
  ShortcutExtentionYarrow::DOFade(*m_IconParent, 1.0f, 0.2f);
  HomeEffectPort::Get().PlayEffectAll(mShopEffectName.empty() ? SHOP_EFFECT_ID : mShopEffectName,
                                      m_ShopBtn.get(), 1.0f);
}

void PAGE_Main::OnApplicationPause(bool paused) {
  // A drag cut short by the pause never reports its stop.
  if (!paused && mIsUIHideByBackgroundDrag) OnBackgroundStoppedMoving();
}

void PAGE_Main::HidePage(WaitEventDelegate* wait) {
  // The name is empty until LoadBackgrounImage has run, so a page hidden before that has no lobby
  // effect to halt.
  if (!mCurrEffectID.empty()) HomeEffectPort::Get().HaltEffect(mCurrEffectID);
  PageBase::HidePage(wait);
}

// Takes down what PostInit and Begin set up. Tasks are stopped first so that none resumes among
// released parts, and the base class comes last because the steps before it still use the page's
// objects.
void PAGE_Main::UnInit() {
  StopAllTasks();
  ++mSequenceRun;  // answers still on their way belong to a page that is gone
  mUEventRightFolderableList.clear();
  m_Unlock->UnInit();
  m_RecommandPackegeGroup->UnInit();
  if (UIPageMainSlidingBase* eventGroup = UEventGroup()) eventGroup->UnInit();
  if (UIPageMainSlidingBase* eventMenu = EventMenu()) eventMenu->UnInit();
  // Cleared so that a scroll still moving cannot call back into the page and restart effects that
  // are halted below.
  m_BackgroundScroll->onDragStarted = nullptr;
  m_BackgroundScroll->onStoppedMoving = nullptr;
  // Stored for the next ShowPage, which may run on a new page object; it must be read while the
  // scroll is still there.
  GlobalData::Instance().PAGE_MAIN_LAST_BG_POSITION =
      m_BackgroundScroll->transform().localPosition();
  mUEventDayMissionList.clear();
  mUEventButtonList.clear();
  mAttendacneButtonList.clear();
  m_BackgroundImage->UnSet();
  HomeEffectPort& effects = HomeEffectPort::Get();
  // The menu bar owns the lobby effect and keeps it for the next visit: it is only stopped here.
  if (!mCurrEffectID.empty()) effects.HaltEffect(mCurrEffectID);
  effects.HaltEffect(SHOP_EFFECT_ID);
  if (!mShopEffectName.empty()) effects.DestroyEffect(mShopEffectName);
  // With both names empty, the next CheckShopIconAndEffect loads the icon and effect again. A name
  // left here would make it return early for an effect that was just destroyed.
  mShopEffectName.clear();
  mShopIconName.clear();
  HomeScreensPort::Get().ProfileUnInit(m_Root->gameObject());
  PageBase::UnInit();
}

// Returns the first configured entry that has a name, has not ended and covers the hour, so list
// order decides between overlapping windows. Without a match, or without a configuration, the
// built-in day or night art is used.
PAGE_Main::Background PAGE_Main::ChooseBackground(int localHour, KVL::DateTime now) {
  if (const std::optional<CS_PageMainConfig>& config = PlayerData::Instance().mPageMainConfig();
      config && config->main_bg_config_list) {
    for (const CS_PageMainBGConfigData& entry : *config->main_bg_config_list) {
      if (entry.bg_name.empty() || entry.end_time <= now) continue;
      // The begin hour is included and the end hour is not. For 9 to 18, hour 9 matches and 18
      // does not. For 22 to 4, hour 23 passes as 22 or later, hour 3 passes as before 4, and hour
      // 4 is outside.
      const int begin = entry.begin_hourofday;
      const int end = entry.end_hourofday;
      // A window may run over midnight (22 to 4); equal ends mean the whole day.
      const bool inside = begin < end ? (localHour >= begin && localHour < end)
                                      : (begin == end || localHour >= begin || localHour < end);
      if (inside) return {entry.bg_name, entry.effect_name};
    }
  }
  // Hours 6 to 17 are day and 18 to 5 are night, so 6 already gives the day art and 18 the night
  // art.
  const bool night = localHour < 6 || localHour >= 18;
  return night ? Background{MAIN_BG_NIGHT_NAME, MAIN_EFFECT_NIGHT_ID}
               : Background{MAIN_BG_NAME, MAIN_EFFECT_ID};
}

void PAGE_Main::LoadBackgrounImage() {
  // The day and night art follow the device's own hour, not the server clock.
  const Background choice = ChooseBackground(KVL::DateTime::Now().Hour(), TolvTime::REAL_TIME());
  URLData::ImageURL image = URLData::GetUIImage(choice.bg_name);
  // Falls back to the day art when the chosen image is not cached, even at night. Only the image
  // changes: the effect below is still the one that belongs to the choice.
  if (!image.cached) image = URLData::GetUIImage(MAIN_BG_NAME);
  m_BackgroundImage->UnSet();
  m_BackgroundImage->SetMakeScreenPerfect(static_cast<float>(m_Root->width()),
                                          static_cast<float>(m_Root->height()));
  mCurrEffectID = choice.effect_name;
  // The ratio is known once the image is applied (at once for a cached one).
  engine::Ref<PAGE_Main> self(this);
  // Registered before Setup because a cached image can apply inside that call, and a later
  // callback would miss it. The effect name is captured by value, so it stays the one chosen with
  // this image.
  m_BackgroundImage->CallbackApply([self, effect = choice.effect_name](bool) {
    if (PAGE_Main* page = self.get()) page->OnBackgroundApplied(effect);
  });
  m_BackgroundImage->Setup(image.tag, image.url, image.path);
}

// Finishes the background once its size is known: loads and plays the lobby effect, centres it on
// the art and scales the content icons by the same ratio so they keep their places on it.
void PAGE_Main::OnBackgroundApplied(const std::string& effect) {
  // An image that never applied keeps the art's own scale.
  float ratio = m_BackgroundImage->ScreenPerfectRatio();
  // Written as a negated test so that NaN, which fails every comparison, is replaced as well as
  // zero and negative ratios.
  if (!(ratio > 0.0f)) ratio = 1.0f;
  if (GameMain* main = GameMain::Instance()) {
    // The menu bar does the loading, so without a main object or a menu of this type that step is
    // skipped, and the rest still runs.
    if (auto* menu = dynamic_cast<UI_Menu*>(main->GetGameMenu())) {
      menu->LoadMainEffect(effect, m_Panel->BeginRenderQueue());
    }
  }
  HomeEffectPort::Get().PlayEffectAll(effect, m_EffectParent.get(), ratio);
  engine::Transform& at = m_EffectParent->transform();
  const engine::Vector3 place = at.localPosition();
  // Half the image width moves the effect to the middle of the art: a width of 1600 gives x = 800.
  // The layout's y and z are kept.
  at.set_localPosition({static_cast<float>(m_BackgroundImage->Width()) * 0.5f, place.y, place.z});
  m_LobbyItemParent->set_localScale({ratio, ratio, 1.0f});
}

// Uses unscaled time, so the countdowns go on when the game's time scale is changed. The rest over
// one second is dropped: two frames of 0.6 s give one tick and restart from 0, not 0.2. The tick
// reads the clock itself, so this delays a display but does not make it drift.
void PAGE_Main::Update() {
  tmp_seconds += engine::Time::unscaledDeltaTime();
  if (tmp_seconds < 1.0f) return;
  tmp_seconds = 0.0f;
  OneSecondTick();
}

// Chooses the icon and its text from the current membership. A member sees the grade's own icon
// and name, and anyone else sees a general icon with the localized title.
void PAGE_Main::UpdateMembershipIcon() {
  if (!m_Membership->gameObject().activeInHierarchy()) return;
  const PlayerMembershipData& memberships = PlayerMembershipData::Instance();
  const eMembershipType current =
      memberships.GetCurrentMembershipType(eMembershipGroup::Membership);
  std::string sprite;
  if (current != eMembershipType::None) {
    std::string grade = KVL::EnumText::ToString(current);
    // Sprite names are in lower case, so the enum text is lowered first: a text of "Silver" would
    // give icon_membership_silver.
    for (char& c : grade) c = KVL::Ascii::ToLower(c);
    sprite = "icon_membership_" + grade;
    m_MembershipButtonText->set_text(
        memberships.GetCurrentMembershipName(eMembershipGroup::Membership, false));
  } else {
    // The plain icon when more than one grade has buffs, else the silver one.
    bool grades = false;
    const std::optional<CS_MembershipConfig>& config = memberships.mMembershipConfig();
    // Two sizes are tested: there must be more than one buff, and at least one of them must hold
    // more than one grade. Two buffs with one entry each still give the silver icon; entry counts
    // of 1 and 2 give the plain one.
    if (config && config->membership_buff_list && config->membership_buff_list->size() > 1) {
      for (const CS_MembershipBuffInfo& buff : *config->membership_buff_list) {
        if (buff.membership_data_list && buff.membership_data_list->size() > 1) grades = true;
      }
    }
    sprite = grades ? "icon_membership" : "icon_membership_silver";
    m_MembershipButtonText->set_text(GlobalData::GetLocalizeText("Main_Membership"));
  }
  m_Membership->set_spriteName(sprite);
  // The button keeps its own normal sprite and puts it back when its state changes, so setting
  // only the widget would let the old icon return.
  m_MembershipButton->set_normalSprite(sprite);
}

void PAGE_Main::CheckEventShortcutIcon() {
  // Reset before anything is looked up, so both the early return and a shortcut without a time
  // leave the one-second tick with nothing to count.
  mHasEventShortcutTimeProgress = false;
  const CS_EventBannerShortcutData* shortcut = PlayerEventData::Instance().GetEventBannerShortcut();
  if (shortcut == nullptr || shortcut->main_icon_name.empty()) {
    m_EventShortcutParent->SetActive(false);
    return;
  }
  m_EventShortcutParent->SetActive(true);
  m_EventShortcutIcon->SetupEventIcon(shortcut->main_icon_name);
  m_EventShortcutText->set_text(shortcut->icon_title);
  if (HasAnyFlag(shortcut->flags, eEventBannerShortcutFlag::ShowRemainTime) &&
      shortcut->progress_time) {
    // The title and end time are copied so that each tick can build the text without asking the
    // event data again.
    mHasEventShortcutTimeProgress = true;
    mEventShortcutIconTitle = shortcut->icon_title;
    mEventShortcutEndTime = shortcut->progress_time->end_time;
  }
  // Shows the remaining time at once instead of waiting for the next tick. Without a time it
  // returns immediately, and the plain title set above stays.
  UpdateEventShortcutTime();
}

void PAGE_Main::UpdateEventShortcutTime() {
  if (!mHasEventShortcutTimeProgress) return;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (mEventShortcutEndTime <= now) {
    CheckEventShortcutIcon();
    return;
  }
  // Built from the stored title each time, not from the label's text, so the countdown lines do
  // not pile up.
  m_EventShortcutText->set_text(mEventShortcutIconTitle + "\n" +
                                TolvTime::Parser(mEventShortcutEndTime - now, false));
}

void PAGE_Main::OneSecondTick() {
  const KVL::DateTime end = PlayerPackageData::Instance().GetRemainTimeExist();
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // The text is emptied when the end has passed or is MinValue, which stands for no end time, so
  // an old countdown does not stay on screen.
  m_PackageRecommandNextRestTimeText->set_text(end > now && end != KVL::DateTime::MinValue()
                                                   ? TolvTime::Parser(end - now, false)
                                                   : std::string());
  UpdateEventShortcutTime();
}

// Matches the shop button to the current shop data in two independent halves, first the icon and
// then the effect. Either name may be empty, so a shop can have its own icon with the default
// effect, or the reverse.
void PAGE_Main::CheckShopIconAndEffect(bool isBegin) {
  const CS_ItemShopMainData* main = PlayerShopData::Instance().FindShopMainData();
  // The icon shown fades in over the other one, or takes its place at once at begin.
  auto show = [isBegin](UIWidget& in, UIWidget& out) {
    if (isBegin) {
      out.set_alpha(0.0f);
      in.set_alpha(1.0f);
    } else {
      ShortcutExtentionYarrow::DOFade(out, 0.0f, 0.2f);
      ShortcutExtentionYarrow::DOFade(in, 1.0f, 0.2f);
    }
  };
  UISprite* custom = m_ShopCustomIcon->gameObject().GetComponent<UISprite>();
  if (main != nullptr && !main->main_icon_name.empty()) {
    // An icon that is already shown is left alone, so repeated calls do not set it up or fade it
    // in again.
    if (main->main_icon_name != mShopIconName && custom != nullptr) {
      m_ShopCustomIcon->Setup(main->main_icon_name);
      custom->MakePixelPerfect();
      mShopIconName = main->main_icon_name;
      show(*custom, *m_ShopDefaultIcon);
      m_UIEffectPanel->RefreshWithoutRebuild();
    }
  } else {
    // Forgetting the name lets the same custom icon be set up again if the shop data brings it
    // back later.
    mShopIconName.clear();
    if (custom != nullptr) show(*m_ShopDefaultIcon, *custom);
  }

  HomeEffectPort& effects = HomeEffectPort::Get();
  const int queue = m_UIEffectPanel->BeginRenderQueue();
  if (main != nullptr && !main->main_effect_name.empty()) {
    // The effect is already playing, so returning here keeps it from starting over.
    if (main->main_effect_name == mShopEffectName) return;
    if (mShopEffectName.empty()) {
      // The default effect is only halted, because it is played again later without being loaded.
      // A custom one is destroyed, since its name is about to be overwritten and could not be
      // released afterwards.
      effects.HaltEffect(SHOP_EFFECT_ID);
    } else {
      effects.DestroyEffect(mShopEffectName);
    }
    mShopEffectName = main->main_effect_name;
    // Loading comes first, then the queue and then playing, so the effect already has the panel's
    // draw order when it appears.
    effects.LoadEffectImmediate(mShopEffectName, queue);
    effects.UpdateRenderQueue(mShopEffectName, queue);
    effects.PlayEffectAll(mShopEffectName, m_ShopBtn.get(), 1.0f);
    return;
  }
  // Reached when the shop names no effect: the custom one is released and the default, loaded in
  // PostInit, takes its place with the panel's current render queue.
  if (!mShopEffectName.empty()) effects.DestroyEffect(mShopEffectName);
  mShopEffectName.clear();
  effects.UpdateRenderQueue(SHOP_EFFECT_ID, queue);
  effects.PlayEffectAll(SHOP_EFFECT_ID, m_ShopBtn.get(), 1.0f);
}
