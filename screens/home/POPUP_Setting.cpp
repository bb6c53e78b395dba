/*
 * Runs a popup of settings tabs, saves what they hold when it closes, and builds its widget tree.
 * Init sets the tabs up, notes the current language in mCurrLocalize and shows the Information
 * tab; OnClickedTab keeps one tab on at a time through mNowShowTab. Close calls AllSave, which
 * collects the tabs' values in SaveData, stores them together, and tells the server when the push
 * option or the language has changed. BuildSetting makes a button and a content panel per tab and
 * hands the widgets to the tab components.
 */
#include "screens/home/POPUP_Setting.h"
#include "player/PlayerNetwork.h"

#include <memory>
#include <tuple>

#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerNetworkPort.h"
#include "player/SaveData.h"
#include "screens/home/POPUP_AccountLevelUp.h"
#include "screens/home/UISettingGame.h"
#include "screens/home/UISettingInfo.h"
#include "screens/home/UISettingPush.h"
#include "ui/PopupManager.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"

// Without a PopupManager nothing opens and the callback does not run.
void POPUP_Setting::OpenPopup(delegatePopupCallback callback) {
  // The level-up popup's record, its levels and stamina left at zero: the record the popup has
  // always been opened with.
  auto record = std::make_unique<POPUPAccountLevelUpProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  record->m_PopupBlockAlpha = 0.5f;
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_Setting::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const bool pushOffered = UISettingPush::Offered() != eSettingNotificationFlag::None;
  for (engine::Ref<UISettingTab>& tab : m_Tabs) {
    if (!tab) continue;
    // A Push tab that is not offered is hidden and gets no Init. OnClickedTab and AllSave pass
    // over tabs that are not set up, so it is neither opened nor saved.
    if (tab->m_TabType == eUI_SETTING_TAB::Push && !pushOffered) {
      tab->m_Content->Show(false);
      tab->gameObject().SetActive(false);
      continue;
    }
    tab->Init(this);
  }
  // Cleared before OnClickedTab, which returns at once when the tab asked for is already the shown
  // one; a popup set up again would otherwise never turn its Information tab on.
  mNowShowTab = nullptr;
  mCurrLocalize = SaveData::Instance().Localize();
  OnClickedTab(eUI_SETTING_TAB::Information);
}

// The old tab goes off before the new one goes on, as their panels share one place. From
// Information to Game: Information gets TabOff, mNowShowTab is null during the search, then
// becomes Game, which gets TabOn. A type with no set-up tab leaves mNowShowTab null and nothing
// shown.
void POPUP_Setting::OnClickedTab(eUI_SETTING_TAB type) {
  if (mNowShowTab && mNowShowTab->m_TabType == type) return;
  if (mNowShowTab) mNowShowTab->TabOff();
  mNowShowTab = nullptr;
  for (engine::Ref<UISettingTab>& tab : m_Tabs) {
    if (tab && tab->IsSetUp() && tab->m_TabType == type) {
      mNowShowTab = tab;
      tab->TabOn();
      return;
    }
  }
}

// The tabs must hand in their values first, because the push flag and the language are read back
// from SaveData afterwards. A second call with nothing changed sends nothing, since both compared
// values are brought up to date below.
void POPUP_Setting::AllSave() {
  SaveUserData& save = SaveData::Instance();
  // Saving is switched off while the tabs run their DoSave, so that together they lead to one
  // write at the end. It has to be on again before that write.
  save.set_DoSaveEnable(false);
  for (engine::Ref<UISettingTab>& tab : m_Tabs) {
    if (tab && tab->IsSetUp()) tab->m_Content->DoSave();
  }
  save.set_DoSaveEnable(true);
  if (save.IsDirty()) save.DoSave();

  const bool push = HasAnyFlag(save.NotificationFlag(), eSettingNotificationFlag::ExternalPUSH);
  PlayerData& account = PlayerData::Instance();
  const bool pushChanged = push != account.EnablePushOption;
  // The subscription follows the push switch alone; a change of language does not touch it.
  if (pushChanged) UISettingPush::PushSubscription(push);
  const std::string localize = save.Localize();
  if (pushChanged || localize != mCurrLocalize) {
    // Set without waiting for an answer, so the next AllSave finds no difference.
    account.EnablePushOption = push;
    // The request carries all three settings, so unchanged ones go with their present values.
    // Opened in en and changed to fr with push as before, it sends fr and the old push value, the
    // content servers are told too, and mCurrLocalize becomes fr. With only push changed, the
    // content servers hear nothing.
    C2G_GameSetting request;
    request.enable_push_option = push;
    request.enable_profile_picture = account.HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG::PublicProfile);
    request.selected_localize = localize;
    PlayerNetwork::Send(request);
    if (localize != mCurrLocalize) {
      // Every connected content server speaks the new language too (one not connected refuses).
      C2CS_LocalizeChange change;
      change.changed_localize = localize;
      using Content = PlayerNetworkPort::Content;
      for (const Content content : {Content::Chat, Content::Arena, Content::Raid})
        PlayerNetworkPort::Get().SendContent(content, PlayerNetworkPort::RequestOf(change));
    }
    mCurrLocalize = localize;
  }
}

// The save comes before the base class closes the popup, because AllSave still needs the tabs and
// their contents.
void POPUP_Setting::Close() {
  AllSave();
  PopupBase::Close();
}

// The loop does not ask IsSetUp, so a Push tab that Init passed over gets UnInit as well.
void POPUP_Setting::UnInit() {
  PopupBase::UnInit();
  for (engine::Ref<UISettingTab>& tab : m_Tabs) {
    if (tab) tab->UnInit();
  }
}

// ---- the template ----

namespace {

using namespace template_parts;

// Used directly where a button has no fixed caption; the overload with a key adds one.
engine::TemplateNode Button(const engine::TemplateNode& parent, const char* name,
                            const engine::Vector3& position, int width, engine::Component& target,
                            const char* method) {
  return ClickButton(parent, name, position, width, 60, 6, target, method);
}

// A button's caption, by its text key.
void Caption(const engine::TemplateNode& button, const char* key, int width) {
  engine::TemplateNode label = Child(button, "Label");
  // Leaves 5 free at each side: a button of 120 gets a label of 110. Depth 8 lies above the
  // button's 6 and the check marks' 7.
  Widget<UILabel>(label, width - 10, 40, 8);
  label.Add<LocalizeText>().m_Key = key;
}

engine::TemplateNode Button(const engine::TemplateNode& parent, const char* name,
                            const engine::Vector3& position, int width, engine::Component& target,
                            const char* method, const char* key) {
  engine::TemplateNode button = Button(parent, name, position, width, target, method);
  Caption(button, key, width);
  return button;
}

// Builds a tab's button and panel from one name: Game gives Tab_Game, Content_Game and the text
// key POPUP_Setting_TabGame. The content is returned so the caller can fill in its widgets. Each
// call appends to m_Tabs, so the order of the calls is the order in which the popup walks its
// tabs.
template <class Content>
Content& Tab(POPUP_Setting& popup, const engine::TemplateNode& frame, const char* name,
             eUI_SETTING_TAB type, float x) {
  engine::TemplateNode button = Child(frame, std::string("Tab_") + name, {x, 300, 0});
  UISettingTab& tab = button.Add<UISettingTab>();
  tab.m_TabType = type;
  Collider(Widget<UISprite>(button, 200, 60, 4));
  // Off comes first and on second; the order of the names is the order of the states.
  tab.m_BtnSprite = &SpriteStates(button, {"btn_setting_tab_off", "btn_setting_tab_on"});
  // The touch's OnClick reaches the tab itself: a delegate to it as well would switch twice.
  button.Add<UIButton>();
  engine::TemplateNode label = Child(button, "Label");
  Widget<UILabel>(label, 180, 40, 5);
  tab.m_TabName = &label.Add<LocalizeText>();
  tab.m_TabName->m_Key = std::string("POPUP_Setting_Tab") + name;
  // All contents take this same place. At y -40 and 560 high, a panel runs from 240 down to -320,
  // below the tab buttons, whose lower edge is at 270, and inside the 720 high frame.
  engine::TemplateNode panel = Child(frame, std::string("Content_") + name, {0, -40, 0});
  Content& content = panel.Add<Content>();
  content.m_Content = &Widget<UIWidget>(panel, 900, 560, 2);
  tab.m_Content = &content;
  popup.m_Tabs.emplace_back(&tab);
  return content;
}

// Handlers are given by name as text, so renaming a method in a tab class means changing the
// string here as well. A component's refs have to be filled here before the tab's own code can use
// them.
void BuildSetting(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_Setting>(b, POPUP_Setting::kPopupName, 960, 720);
  UISettingInfo& info =
      Tab<UISettingInfo>(popup, frame, "Information", eUI_SETTING_TAB::Information, -220);
  const engine::TemplateNode infoNode(info.gameObject());
  info.m_GameVersion = &Widget<UILabel>(Child(infoNode, "GameVersion", {-330, 220, 0}), 200, 36, 5);
  info.m_AccountPlatformID =
      &Widget<UILabel>(Child(infoNode, "AccountPlatformID", {-330, 170, 0}), 200, 36, 5);
  Button(infoNode, "Btn_Copy", {-330, 10, 0}, 120, info, "OnClickedCopy", "POPUP_Setting_BtnCopy");
  info.m_ServerGroupText =
      &Widget<UILabel>(Child(infoNode, "ServerGroupText", {-330, 120, 0}), 200, 36, 5);
  info.m_TextForOneServer =
      &Widget<UILabel>(Child(infoNode, "TextForOneServer", {-330, 70, 0}), 200, 36, 5);
  info.m_ServerChangeBtn = Button(infoNode, "Btn_ServerChange", {-330, -60, 0}, 160, info,
                                  "OnServerGroupChangeClicked", "POPUP_Setting_BtnChangeWorld")
                               .object()
                               .GetComponent<UISprite>();
  info.m_LogoutBtn = Button(infoNode, "Btn_Logout", {330, 220, 0}, 160, info, "OnLogoutClicked",
                            "POPUP_Setting_BtnLogout")
                         .object()
                         .GetComponent<UISprite>();
  // A second logout button with the same handler, 70 below the first and kept in a field of its
  // own.
  info.m_LogoutBtnOnly = Button(infoNode, "Btn_LogoutOnly", {330, 150, 0}, 160, info,
                                "OnLogoutClicked", "POPUP_Setting_BtnLogout")
                             .object()
                             .GetComponent<UISprite>();
  Button(infoNode, "Btn_Recovery", {-330, -130, 0}, 160, info, "OnRecoveryClicked",
         "POPUP_Setting_BtnRecovery");
  // The platform area: the link button with its spinner, the hint shown instead of the logout,
  // the linked marks (the single form is a button) and the extra platform button.
  engine::TemplateNode link =
      Button(infoNode, "Btn_PlatformLogin", {110, 220, 0}, 160, info, "OnPlatformLoginClicked");
  info.m_PlatformLoginButton = link.object().GetComponent<UISprite>();
  engine::TemplateNode linkText = Child(link, "Text");
  Widget<UILabel>(linkText, 150, 40, 7);
  // Kept by the tab and built without a key, since this caption is not fixed here.
  info.m_PlatformLoginBtnText = &linkText.Add<LocalizeText>();
  engine::TemplateNode spinner = Child(link, "Loading", {-60, 0, 0});
  info.m_PlatformLoadingIcon = &Widget<UISprite>(spinner, 30, 30, 8);
  info.m_PlatformLoadingTween = &spinner.Add<TweenRotation>();
  // Same place and size as m_LogoutBtn, so showing both would lay one over the other.
  info.m_PlatformLoginInfo =
      &Widget<UIWidget>(Child(infoNode, "PlatformLoginInfo", {330, 220, 0}), 160, 60, 5);
  const char* const marks[] = {
      "connected_facebook", "connected_google",   "connected_applegamecenter",
      "connected_line",     "connected_quicksdk", "connected_appleid",
      "connected_x7"};
  // Returns the new sprite so that its list can grow later: the two mark sprites start empty and
  // are filled by the loop below.
  auto multi = [](const engine::TemplateNode& node, std::initializer_list<const char*> names) {
    UISpriteMulti& sprite = node.Add<UISpriteMulti>();
    sprite.m_UseWidgetDimension = true;
    for (const char* name : names) sprite.m_SpriteDataList.push_back({name});
    return &sprite;
  };
  engine::TemplateNode connected = Child(infoNode, "PlatformConnected", {110, 150, 0});
  Widget<UISprite>(connected, 60, 60, 5);
  info.m_PlatformConnected = multi(connected, {});
  engine::TemplateNode single = Button(infoNode, "Btn_PlatformSingleConnected", {110, 150, 0}, 60,
                                       info, "OnPlatformSingleLoginClicked");
  info.m_PlatformSingleConnected = multi(single, {});
  // Both sprites get the same names in the same order, so an index stands for the same mark in
  // either. A name inserted in the middle of marks shifts the indexes after it.
  for (const char* name : marks) {
    info.m_PlatformConnected->m_SpriteDataList.push_back({name});
    info.m_PlatformSingleConnected->m_SpriteDataList.push_back({name});
  }
  info.m_AddedBtn =
      multi(Button(infoNode, "Btn_Added", {-110, 220, 0}, 120, info, "OnAddedBtnClicked"),
            {"gamecenter_btn", "google_play_btn"});
  // The language row, the box shown without a choice of language, and the list over the tab.
  engine::TemplateNode language = Child(infoNode, "Language", {-330, -200, 0});
  info.m_LangaugeRoot = &Widget<UIWidget>(language, 200, 60, 5);
  engine::TemplateNode languageTable = Child(language, "Table", {-90, 0, 0});
  info.m_LanguageTable = &languageTable.Add<UITable>();
  info.m_LanguageTable->columns = 2;
  info.m_LanguageTable->padding = {5.0f, 0.0f};
  engine::TemplateNode languageIcon = Child(languageTable, "1.Icon");
  Widget<UISprite>(languageIcon, 40, 40, 6);
  info.m_LanguageIcon = &languageIcon.Add<UIIcon>();
  info.m_LanguageNameText = &Widget<UILabel>(Child(languageTable, "2.Name"), 100, 40, 6);
  info.m_LanguageChangeBtn = Button(language, "Btn_LanguageChange", {100, 0, 0}, 80, info,
                                    "OnClickedLocalizeChange", "POPUP_Setting_BtnLanguageChange")
                                 .object()
                                 .GetComponent<UISprite>();
  engine::TemplateNode none = Child(infoNode, "LanguageNone", {-330, -270, 0});
  info.m_LanguageNoneRoot = &Widget<UIWidget>(none, 200, 60, 5);
  Button(none, "Btn_Copy", {100, 0, 0}, 80, info, "OnLangaugeNoneCopyClicked",
         "POPUP_Setting_BtnCopy");
  engine::TemplateNode list = Child(infoNode, "LanguageList");
  UISettingLanguagePopup& languages = list.Add<UISettingLanguagePopup>();
  engine::TemplateNode listPanel = Child(list, "Panel");
  // As large as the tab's content, so the open list covers the same area. Depths from 15 up keep
  // it above the tab's own widgets, which go no higher than 8.
  languages.m_Panel = &Widget<UIWidget>(listPanel, 900, 560, 15);
  languages.m_LanguagePopRoot = &Widget<UISprite>(Child(listPanel, "Frame"), 900, 560, 15);
  // A touch beside the rows closes the list; the list's set-up sizes it to the frame.
  engine::TemplateNode side = Child(listPanel, "Side");
  languages.m_BackCollider = &Widget<UIWidget>(side, 2, 2, 15);
  Collider(*languages.m_BackCollider);
  EventDelegate::Add(side.Add<UIButton>().onClick, EventDelegate(&languages, "OnSideClicked"));
  // The rows scroll in a clipped column; the scroller behind them is their drag area.
  engine::TemplateNode listScroll = Child(listPanel, "Scroll", {-100, 0, 0});
  UIPanel& listClip = listScroll.Add<UIPanel>();
  listClip.set_clipping(UIPanel::Clipping::SoftClip);
  // The window is 490 high, seven rows of 70. Centred on its node it ends 245 up, where the
  // scroller starts. The grid sits half a row lower, 245 - 35 = 210, so the first row's top edge
  // meets the window's.
  listClip.set_baseClipRegion({0, 0, 320, 490});
  languages.m_Scroll = &listScroll.Add<UIScrollView>();
  languages.m_Scroll->movement = UIScrollView::Movement::Vertical;
  languages.m_Scroll->disableDragIfFits = true;
  engine::TemplateNode scroller = Child(listScroll, "Scroller", {0, 245, 0});
  // Depth 16 is behind the rows' 20, so it takes the drags that start beside the rows. Its top
  // pivot makes it grow downwards from the window's edge.
  languages.m_Scroller = &Widget<UIWidget>(scroller, 320, 70, 16);
  languages.m_Scroller->set_rawPivot(UIPivot::Top);
  Collider(*languages.m_Scroller);
  scroller.Add<UIDragScrollView>();
  engine::TemplateNode grid = Child(listScroll, "Grid", {0, 210, 0});
  UIGrid& languageGrid = grid.Add<UIGrid>();
  languageGrid.arrangement = UIGrid::Arrangement::Vertical;
  languageGrid.cellHeight = 70.0f;
  languages.m_Grid = &languageGrid;
  engine::TemplateNode row = Child(grid, "Language");
  Collider(Widget<UISprite>(row, 300, 60, 20));
  UISettingLanguage& rowLanguage = row.Add<UISettingLanguage>();
  // The touch's OnClick reaches the row itself: a delegate to it as well would ask twice.
  row.Add<UIButton>();
  row.Add<UIDragScrollView>();
  engine::TemplateNode rowIcon = Child(row, "Icon", {-120, 0, 0});
  Widget<UISprite>(rowIcon, 40, 40, 21);
  rowLanguage.m_LanguageIcon = &rowIcon.Add<UIIcon>();
  // The name over its alias.
  engine::TemplateNode nameTable = Child(row, "NameTable", {0, 15, 0});
  rowLanguage.m_LanguageNameTable = &nameTable.Add<UITable>();
  // Laid out while the list is hidden: its labels count though inactive.
  rowLanguage.m_LanguageNameTable->hideInactive = false;
  rowLanguage.m_LanguageName = &Widget<UILabel>(Child(nameTable, "1.Name"), 160, 30, 21);
  rowLanguage.m_AliasText = &Widget<UILabel>(Child(nameTable, "2.Alias"), 160, 20, 21);
  rowLanguage.m_Selected = &Widget<UISprite>(Child(row, "Mark", {120, 0, 0}), 30, 30, 21);
  languages.m_LanuageTemplate = &rowLanguage;
  info.m_LanguagePopup = &languages;

  engine::TemplateNode policies = Child(infoNode, "PolicyButtons", {200, 90, 0});
  UITable& policyTable = policies.Add<UITable>();
  // The ten buttons below make five lines when all of them are shown.
  policyTable.columns = 2;
  info.m_PolicyButtonTable = &policyTable;
  using P = eSettingPolicyUI_ButtonFlag;
  // One entry makes one button. The two-digit prefixes keep text order equal to list order: 10
  // sorts after 09, but would sort before a plain 2.
  const struct {
    const char* name;
    P flag;
    const char* method;
    const char* key;
  } policyButtons[] = {
      {"01.GameGuide", P::GameGuide, "OnClickedGameGuide", "POPUP_Setting_BtnGameGuide"},
      {"02.Community", P::Community, "OnClickedCommunity", "POPUP_Setting_BtnCommunity"},
      {"03.Coupon", P::Coupon, "OnClickedCoupon", "POPUP_Setting_BtnCoupon"},
      {"04.UseAgreement", P::UseAgreement, "OnClickedAgreement", "POPUP_Setting_BtnAgreement"},
      {"05.ManagementPolicy", P::ManagementPolicy, "OnClickedPolicy", "POPUP_Setting_BtnPolicy"},
      {"06.CustomerSupport", P::CustomerSupport, "OnClickedSupport", "POPUP_Setting_BtnSupport"},
      {"07.NPLUG", P::NPLUG, "OnNPLUGClicked", "POPUP_Setting_BtnNPLUG"},
      {"08.RateNotice", P::RateNotice, "OnRateNoticeClicked", "POPUP_Setting_BtnRateNotice"},
      {"09.UNotice", P::UNotice, "OnUnoticeClicked", "POPUP_Setting_BtnUNotice"},
      {"10.AccountWithdrawal", P::AccountWithdrawal, "OnAccountWithdrawalClicked",
       "POPUP_Setting_BtnAccountWithdrawal"},
  };
  for (const auto& entry : policyButtons) {
    engine::TemplateNode node =
        Button(policies, entry.name, {}, 110, info, entry.method, entry.key);
    // The flag goes onto the button itself, so a button can be told from the others without its
    // name.
    node.Add<UIPopupSettingButton>().m_PolicyButtonType = entry.flag;
  }

  UISettingGame& game = Tab<UISettingGame>(popup, frame, "Game", eUI_SETTING_TAB::Game, 0);
  const engine::TemplateNode gameNode(game.gameObject());
  // The sound and quality controls on the left, the extra check rows on the right.
  const auto volumeBar = [&gameNode](const char* name, float y) {
    // The bar's own node is the background, and the foreground is a child of the same 160 by 14,
    // one depth higher, so a full bar covers its background exactly.
    engine::TemplateNode node = Child(gameNode, name, {-220, y, 0});
    UISprite& back = Widget<UISprite>(node, 160, 14, 4);
    UIProgressBar& bar = node.Add<UIProgressBar>();
    bar.backgroundWidget = &back;
    bar.foregroundWidget = &Widget<UISprite>(Child(node, "Foreground"), 160, 14, 5);
    return &bar;
  };
  // Each bar lies 30 below its volume text: 170 under 200, and 90 under 120.
  game.m_BGM_PrograssBar = volumeBar("BGMVolumeBar", 170);
  game.m_EffectSound_PrograssBar = volumeBar("EffectSoundVolumeBar", 90);
  game.m_BGMVolumeText = &Widget<UILabel>(Child(gameNode, "BGMVolume", {-220, 200, 0}), 80, 40, 5);
  Button(gameNode, "Btn_BGM_Decrease", {-340, 200, 0}, 60, game, "OnClickedBGM_Decrease",
         "POPUP_Setting_VolumeDown");
  Button(gameNode, "Btn_BGM_Increase", {-100, 200, 0}, 60, game, "OnClickedBGM_Increase",
         "POPUP_Setting_VolumeUp");
  game.m_EffectSoundVolumeText =
      &Widget<UILabel>(Child(gameNode, "EffectSoundVolume", {-220, 120, 0}), 80, 40, 5);
  Button(gameNode, "Btn_EffectSound_Decrease", {-340, 120, 0}, 60, game,
         "OnClickedEffectSound_Decrease", "POPUP_Setting_VolumeDown");
  Button(gameNode, "Btn_EffectSound_Increase", {-100, 120, 0}, 60, game,
         "OnClickedEffectSound_Increase", "POPUP_Setting_VolumeUp");
  // Each volume row's name, left of its buttons.
  for (const auto& [name, key, y] :
       {std::tuple{"BGMTitle", "POPUP_Setting_BGMVolume", 200},
        std::tuple{"EffectSoundTitle", "POPUP_Setting_SoundVolume", 120}}) {
    // y comes out of the tuple as an int, and a braced initialiser does not accept an int variable
    // for a float without the cast.
    engine::TemplateNode title = Child(gameNode, name, {-415, static_cast<float>(y), 0});
    Widget<UILabel>(title, 110, 40, 5);
    title.Add<LocalizeText>().m_Key = key;
  }
  // mark is a pointer to member: it names the Ref of the tab that receives the row's check mark,
  // so one loop can fill four different fields. The low-quality row's mark is kept in
  // m_CheckHighQuality.
  const struct {
    const char* name;
    const char* method;
    engine::Ref<UIWidget> UISettingGame::*mark;
    float y;
    const char* key;
  } checks[] = {
      {"Btn_BGMOff", "OnClickedBGMOff", &UISettingGame::m_CheckBGMOff, 40, "POPUP_Setting_BGMOff"},
      {"Btn_EffectSoundOff", "OnClickedEffectSoundOff", &UISettingGame::m_CheckEffectSoundOff, -40,
       "POPUP_Setting_EffectSoundOff"},
      {"Btn_LowQuality", "OnClickedLowQuality", &UISettingGame::m_CheckHighQuality, -120,
       "POPUP_Setting_LowQuality"},
      {"Btn_Vibration", "OnClickedVibration", &UISettingGame::m_CheckVibration, -200,
       "POPUP_Setting_Vibration"}};
  for (const auto& check : checks) {
    engine::TemplateNode node =
        Button(gameNode, check.name, {-220, check.y, 0}, 300, game, check.method, check.key);
    // The 40 wide mark spans -140 to -100, just inside the left edge of its 300 wide button.
    game.*check.mark = &Widget<UISprite>(Child(node, "Check", {-120, 0, 0}), 40, 40, 7);
  }
  // The extra check rows scroll in the right column: the tab copies the hidden source row under
  // the table once per row, and the drag area behind them grows with the table.
  engine::TemplateNode scroll = Child(gameNode, "Scroll", {225, -20, 0});
  UIPanel& clip = scroll.Add<UIPanel>();
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  // Centred on its node, the window spans x 5 to 445 of the tab and ends 260 above the node. The
  // drag area begins 10 below that edge and the table 20 below it.
  clip.set_baseClipRegion({0, 0, 440, 520});
  game.m_Scroll = &scroll.Add<UIScrollView>();
  game.m_Scroll->movement = UIScrollView::Movement::Vertical;
  game.m_Scroll->disableDragIfFits = true;
  engine::TemplateNode dragArea = Child(scroll, "ScrollCollider", {0, 250, 0});
  game.m_ScrollCollider = &Widget<UIWidget>(dragArea, 420, 10, 3);
  game.m_ScrollCollider->set_rawPivot(UIPivot::Top);
  Collider(*game.m_ScrollCollider);
  dragArea.Add<UIDragScrollView>();
  game.m_Scrollbar = &Widget<UISprite>(Child(gameNode, "Scrollbar", {445, -20, 0}), 8, 520, 6);
  engine::TemplateNode added = Child(scroll, "AddedTable", {0, 240, 0});
  game.m_AddedTable = &added.Add<UITable>();
  game.m_AddedBGHighlightBegin = true;
  engine::TemplateNode source = Child(added, "AddedChecker");
  UISettingAddedChecker& checker = source.Add<UISettingAddedChecker>();
  // The highlight is a sprite of its own: the touch area stays visible while it is off.
  Collider(Widget<UIWidget>(source, 420, 60, 5));
  checker.m_BG = &Widget<UISprite>(Child(source, "BG"), 420, 60, 5);
  // The checker's handler is OnCheckClicked, not the touch's own OnClick, so it needs this
  // delegate, unlike the tab buttons and language rows.
  EventDelegate::Add(source.Add<UIButton>().onClick, EventDelegate(&checker, "OnCheckClicked"));
  // A drag that starts on a row moves the rows.
  source.Add<UIDragScrollView>();
  checker.m_Checker = &Widget<UISprite>(Child(source, "Check", {-180, 0, 0}), 40, 40, 7);
  checker.m_Text = &Widget<UILabel>(Child(source, "Text", {20, 0, 0}), 300, 40, 6);
  // 300 is the width the label above is built with; 200 is the narrower one.
  checker.m_TextWidthWithButton = {300, 200};
  engine::TemplateNode extra = Child(source, "Btn_Added", {150, 0, 0});
  Collider(Widget<UISprite>(extra, 110, 50, 8));
  checker.m_Button = &extra.Add<UIButton>();
  checker.m_ButtonText = &Widget<UILabel>(Child(extra, "Text"), 100, 40, 9);
  // Off in the source, so a copied row starts without its extra button.
  extra.object().SetActive(false);
  game.m_AddedCheckerSource = &checker;

  // Built whether or not push is offered; Init asks that when the popup opens and hides the tab if
  // need be.
  UISettingPush& push = Tab<UISettingPush>(popup, frame, "Push", eUI_SETTING_TAB::Push, 220);
  // The kinds' groups of two rows each in a scroll area: the first group is the template of the
  // others.
  const engine::TemplateNode pushNode(push.gameObject());
  engine::TemplateNode pushScroll = Child(pushNode, "Scroll", {0, -20, 0});
  UIPanel& pushClip = pushScroll.Add<UIPanel>();
  pushClip.set_clipping(UIPanel::Clipping::SoftClip);
  pushClip.set_baseClipRegion({0, 0, 900, 520});
  push.m_Scroll = &pushScroll.Add<UIScrollView>();
  push.m_Scroll->movement = UIScrollView::Movement::Vertical;
  push.m_Scroll->disableDragIfFits = true;
  engine::TemplateNode pushDrag = Child(pushScroll, "ScrollCollider");
  push.m_ScrollCollider = &Widget<UIWidget>(pushDrag, 880, 10, 3);
  Collider(*push.m_ScrollCollider);
  pushDrag.Add<UIDragScrollView>();
  push.m_ScrollBar = &Widget<UISprite>(Child(pushNode, "Scrollbar", {445, -20, 0}), 8, 520, 6);
  engine::TemplateNode pushGrid = Child(pushScroll, "Grid", {0, 200, 0});
  UIGrid& groupGrid = pushGrid.Add<UIGrid>();
  groupGrid.arrangement = UIGrid::Arrangement::Vertical;
  // Groups 70 high in cells of 80 leave 10 between them.
  groupGrid.cellHeight = 80.0f;
  push.m_Grid = &groupGrid;
  engine::TemplateNode groupNode = Child(pushGrid, "CheckGroup");
  UISettingCheckerGroup& group = groupNode.Add<UISettingCheckerGroup>();
  group.m_BG = &Widget<UISprite>(Child(groupNode, "BG"), 880, 70, 4);
  // Two rows of 420 centred at -220 and 220 span -430 to -10 and 10 to 430, which leaves 20
  // between them and 10 to either edge of the 880 wide background. The left one is added first, so
  // Check_0 has index 0 in m_UICheckList and Check_1 has index 1.
  for (const float x : {-220.0f, 220.0f}) {
    engine::TemplateNode rowNode = Child(groupNode, x < 0 ? "Check_0" : "Check_1", {x, 0, 0});
    UISettingAddedChecker& row = rowNode.Add<UISettingAddedChecker>();
    Collider(Widget<UISprite>(rowNode, 420, 60, 5));
    EventDelegate::Add(rowNode.Add<UIButton>().onClick, EventDelegate(&row, "OnCheckClicked"));
    // The drag area is behind the rows, at depth 3, so a drag that begins on a row needs this to
    // move the list.
    rowNode.Add<UIDragScrollView>();
    row.m_Checker = &Widget<UISprite>(Child(rowNode, "Check", {-180, 0, 0}), 40, 40, 7);
    row.m_Text = &Widget<UILabel>(Child(rowNode, "Text", {20, 0, 0}), 340, 40, 6);
    group.m_UICheckList.emplace_back(&row);
  }
  push.m_CheckGroupTemplate = &group;
  // On the frame, not in a tab's content, so it stays whichever tab is shown. It spans 380 to 460,
  // clear of the Push tab's button, which ends at 320.
  Button(frame, "Btn_Close", {420, 320, 0}, 80, popup, "OnCloseClicked");
}

}  // namespace

// The path and the record that OpenPopup makes share kPopupName, so a changed name reaches both.
void RegisterPOPUP_SettingTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_Setting::kPopupName),
                                     BuildSetting);
}
