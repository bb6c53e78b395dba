/*
 * Runs the menu bar around the pages: back navigation, point slots, timed banners and icon
 * effects. ProcStack records the page being left, and SetMenuBar applies the flags of the page
 * named to it. A confirmed back click pops a record and raises mIsBackProcess, so that ProcStack
 * does not push the page it is leaving. Banners wait in mGlobalNotifyList, earliest first, and
 * CheckGlobalNotify shows one at a time while mGlobalNotifyTween is null. Init has to run first,
 * since it lists the slots and sets the render queue that the effects load with.
 */
#include "screens/home/UI_Menu.h"

#include <algorithm>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/URLData.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITexture.h"
#include "net/dispatch/Network.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_UEventDayMissionInfo.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "screens/home/HomeDayMission.h"
#include "screens/home/HomeEffectPort.h"
#include "screens/home/HomeScreensPort.h"
#include "screens/home/PAGE_Main.h"
#include "screens/home/POPUP_Setting.h"
#include "ui/PageBase.h"
#include "ui/PlayerPort.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

namespace {

// The order matters: UpdateEffectRenderQueue walks only the first kShineEffectCount entries, while
// loading and unloading walk them all. A new shine goes before the two purchase effects, and the
// count rises with it.
constexpr const char* kIconEffects[] = {
    UI_Menu::BP_EFFECT_ID,           UI_Menu::GOLD_GEM_EFFECT_ID, UI_Menu::SP_EFFECT_ID,
    UI_Menu::AP_EFFECT_ID,           UI_Menu::RP_EFFECT_ID,       UI_Menu::TP_EFFECT_ID,
    UI_Menu::Ether_EFFECT_ID,        UI_Menu::Honor_EFFECT_ID,    UI_Menu::SP_PURCHASE_EFFECT_ID,
    UI_Menu::GOLD_PURCHASE_EFFECT_ID};
// The first eight are the shines that follow the bar's render queue.
constexpr size_t kShineEffectCount = 8;

// With no popup manager this is false, and clicks go through.
bool PopupLoading() {
  PopupManager* popups = PopupManager::Instance();
  return popups != nullptr && popups->PopupLoadProgress();
}

}  // namespace

// ---- page stack and back navigation ----

void UI_Menu::ProcStack(PageBase* currentPage, PageBase* newPage) {
  // Without both pages there is nothing to record, but the back flag is still lowered so it cannot
  // leak into the next page change.
  if (currentPage == nullptr || newPage == nullptr) {
    mIsBackProcess = false;
    return;
  }
  const std::string& current = currentPage->m_PageName;
  const std::string& next = newPage->m_PageName;
  // Leaving the main page starts a new history: older entries go before the main page itself may
  // be pushed below.
  if (current == "PAGE_Main") {
    mStackPageNames.Clear();
    SetPostMessage(0);
  } else {
    mStackPageNames.RemoveStackRange2End(next);
  }
  if (next == "PAGE_Guild") {
    const std::string waiting[] = {"PAGE_GuildWaiting"};
    mStackPageNames.RemovePageNames(waiting);
  }
  // On a back step the page being left must not be pushed. Going from A to B and back pops A;
  // pushing B then would make the next back click return to B instead of going further back.
  const bool skip = (current == "PAGE_Support" && next == "PAGE_Battle") ||
                    (current == "PAGE_GuildWaiting" && next == "PAGE_Guild") || mIsBackProcess ||
                    !GameMain::GetAttribute(current).CheckFlag(ePAGE_FLAGS::PushStack);
  if (!skip) mStackPageNames.Push(current, currentPage->Params());
  mIsBackProcess = false;
}

void UI_Menu::OnClickBackPage() {
  if (PopupLoading()) return;
  SoundPort::Get().PlayOneShot("UI_Button_D");
  GotoBackPage();
}

void UI_Menu::GotoBackPage() {
  GameMain* main = GameMain::Instance();
  if (main == nullptr) return;
  engine::Ref<UI_Menu> self(this);
  // The answer may come later, so the callback holds a Ref and tests it before using the menu.
  main->CheckConfirmPage(true, [self](int btnId) {
    if (self) self->OnBackConfirmed(btnId);
  });
}

void UI_Menu::OnBackConfirmed(int btnId) {
  GameMain* main = GameMain::Instance();
  if (btnId != 1 || main == nullptr) return;
  // The page may handle the step itself. It is asked before the Pop, so the history stays whole
  // when it does.
  if (PageBase* page = main->CurrentPage(); page != nullptr && page->ProcessWhenPageBack()) return;
  std::optional<ValueArray> parameters;
  const std::optional<std::string> name = mStackPageNames.Pop(parameters);
  if (!name) return;
  // Raised before the load starts, because ProcStack reads it during the page change.
  mIsBackProcess = true;
  ValueArray params = parameters ? std::move(*parameters) : ValueArray{};
  if (*name != "PAGE_UEvent") {
    main->LoadPageForce(*name, "", std::move(params));
    // A load refused at once (no such page, an inactive shell) never reaches ProcStack.
    if (!main->PageLoadProgress()) mIsBackProcess = false;
    return;
  }

  // The event page is fetched again rather than reloaded with stale data.
  engine::Ref<UI_Menu> self(this);
  // Called with the result of the fetch, good or bad. Only a failure acts: it lowers the back flag
  // and goes to the main page, since the popped entry is already gone.
  auto failed = [self](bool success) {
    if (success || !self) return;
    self->mIsBackProcess = false;
    if (GameMain* shell = GameMain::Instance()) shell->LoadPage("PAGE_Main");
  };
  // Fewer than three parameters means the general event load. With three or more, the second must
  // hold the day mission info, whose event number is loaded; any other content leads to the main
  // page.
  if (params.size() < 3) {
    PlayerEventData::Instance().LoadUEvent(failed);
  } else if (const auto* mission = params[1].As<CS_UEventDayMissionInfo>()) {
    // A false return is turned into a failure here, so a refused load also ends at the main page.
    if (!home_day_mission::Load(mission->uevent_idn, failed)) failed(false);
  } else {
    main->LoadPageForce("PAGE_Main");
    if (!main->PageLoadProgress()) mIsBackProcess = false;
  }
}

void UI_Menu::OnBacktoTheMainClick() {
  if (PopupLoading()) return;
  SoundPort::Get().PlayOneShot("UI_Button_D");
  BackToTheMainPage();
}

void UI_Menu::BackToTheMainPage() {
  GameMain* main = GameMain::Instance();
  if (main == nullptr) return;
  engine::Ref<UI_Menu> self(this);
  main->CheckConfirmPage(true, [self](int btnId) {
    if (self) self->OnBackToMainConfirmed(btnId);
  });
}

void UI_Menu::OnBackToMainConfirmed(int btnId) {
  GameMain* main = GameMain::Instance();
  if (btnId != 1 || main == nullptr) return;
  if (PageBase* page = main->CurrentPage(); page != nullptr && page->ProcessWhenPageBack()) return;
  // Nothing is popped and the back flag is not raised, so ProcStack may still push the page being
  // left. The history is cleared once the main page is left in turn.
  main->LoadPageForce("PAGE_Main");
}

// ---- bar flags and points ----

void UI_Menu::SetMenuBar(std::string_view pageName, WaitEventDelegate* /*wait*/,
                         const std::optional<std::vector<ePOINT_TYPE>>& pointMenu) {
  // A load that reaches the bar without ProcStack (the page shown already, refused parameters)
  // ends the back navigation that started it.
  mIsBackProcess = false;
  const PageAttribute& attribute = GameMain::GetAttribute(pageName);
  m_NotifyPanel->set_alpha(0.0f);
  // The finish callbacks go first, so dropping the tween does not run OnGlobalNotifyFaded.
  // Clearing the pointer lets CheckGlobalNotify show the next banner. The one cut off has already
  // left the list, so without a repeat it does not come back.
  if (mGlobalNotifyTween) {
    // A repeating banner queued itself again when it came up; this showing is dropped.
    mGlobalNotifyTween->onFinished.clear();
    mGlobalNotifyTween->set_enabled(false);
    mGlobalNotifyTween = nullptr;
  }
  // Null stands for "no list given"; ShowPoints then takes the points from the page's attribute.
  const std::vector<ePOINT_TYPE>* list = pointMenu ? &*pointMenu : nullptr;
  HomeScreensPort& screens = HomeScreensPort::Get();
  if (attribute.CheckFlag(ePAGE_FLAGS::ShowMenu)) {
    m_All->set_alpha(1.0f);
    screens.RaidRequestAlarmInit(*m_RaidRequestAlarm);
    const bool back = attribute.CheckFlag(ePAGE_FLAGS::ShowBackBtn);
    // The back and settings buttons exclude each other: exactly one of them is visible while the
    // bar is shown.
    m_BtnBack->set_alpha(back ? 1.0f : 0.0f);
    m_BtnSetting->set_alpha(back ? 0.0f : 1.0f);
    const bool toMain =
        attribute.CheckFlag(ePAGE_FLAGS::BackToTheMainBtn) &&
        !PlayerPort::Get().HasGameConfigFlag(eGameConfigFlag::DisableBacktoTheMainButton);
    m_BtnBacktoTheMain->set_alpha(toMain ? 1.0f : 0.0f);
    // Effects load with the last known render queue; UpdateEffectRenderQueue below then moves the
    // shines if the panel's queue has changed.
    LoadIconEffects();
    ShowPoints(&attribute, list);
    UpdateEffectRenderQueue();
    StartTask(PlaceChatNotification(), "PlaceChatNotification");
  } else {
    // The slots are still set for a page without the bar, so GetCurrentPointType and
    // HasCurrentPointType answer for that page.
    UnloadIconEffects();
    ShowPoints(&attribute, list);
    m_All->set_alpha(0.0f);
    screens.RaidRequestAlarmUnInit(*m_RaidRequestAlarm);
  }
}

engine::Task UI_Menu::PlaceChatNotification() {
  co_await engine::NextFrame{};
  // Takes the point half the background's height below the button's origin: a height of 80 gives a
  // local y of -40, which is then turned into world space.
  const float half = static_cast<float>(m_ChattingIconBackGround->height()) * 0.5f;
  HomeScreensPort::Get().SetChatNotificationPosition(
      m_ChattingBtn->transform().TransformPoint({0.0f, -half, 0.0f}));
}

void UI_Menu::ShowBackgroundImage(bool show) {
  m_panelPageBG->set_alpha(show ? 1.0f : 0.0f);
}

void UI_Menu::RepositionPointTable() {
  m_PointTable->Reposition();
}

void UI_Menu::ShowPoints(const PageAttribute* attribute,
                         const std::vector<ePOINT_TYPE>* orderList) {
  // Each slot is decided by itself: the given list first, then the page's attribute, else None.
  // With one entry in the list and three in the attribute, slot 0 follows the list, slots 1 and 2
  // the attribute, and the rest get None.
  for (size_t i = 0; i < mPointList.size(); ++i) {
    ePOINT_TYPE type = ePOINT_TYPE::None;
    if (orderList != nullptr && i < orderList->size()) {
      type = (*orderList)[i];
    } else if (attribute != nullptr && i < attribute->m_MenuPoint.size()) {
      type = attribute->m_MenuPoint[i];
    }
    SetPointShow(i, type, false);
  }
  // One layout is requested after all slots are set, as the calls above pass false for reposition.
  m_PointTable->set_repositionNow(true);
}

void UI_Menu::SetPointShow(size_t index, ePOINT_TYPE type, bool reposition) {
  if (index >= mPointList.size() || !mPointList[index]) return;
  // When SetShow returns true the table is laid out at once, even if the caller did not ask for
  // it.
  const bool hidden = mPointList[index]->SetShow(type);
  if (hidden || reposition) m_PointTable->Reposition();
}

ePOINT_TYPE UI_Menu::GetCurrentPointType(size_t index) const {
  return index < mPointList.size() && mPointList[index] ? mPointList[index]->PointType()
                                                        : ePOINT_TYPE::None;
}

bool UI_Menu::HasCurrentPointType(ePOINT_TYPE type) const {
  return std::any_of(
      mPointList.begin(), mPointList.end(),
      [type](const engine::Ref<UIMenuPoint>& slot) { return slot && slot->PointType() == type; });
}

void UI_Menu::CheckPointAlarm() {
  for (engine::Ref<UIMenuPoint>& slot : mPointList) {
    if (slot) slot->CheckIconAlarm();
  }
}

void UI_Menu::CheckUpdate() {
  for (engine::Ref<UIMenuPoint>& slot : mPointList) {
    if (slot) slot->CheckUpdate();
  }
}

void UI_Menu::OnGameOptionClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  POPUP_Setting::OpenPopup(nullptr);
}

void UI_Menu::OnPurchaseClicked(ePOINT_TYPE type) {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  PlayerData::Instance().PurchasePoint(type, nullptr);
}

void UI_Menu::OnPostClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  HomeScreensPort::Get().OpenPost();
  // Opening the post also takes down the message about it; a click on the message itself only does
  // the latter.
  SetPostMessage(0);
}

void UI_Menu::OnPostMessageClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  SetPostMessage(0);
}

void UI_Menu::SetPostMessage(int count) {
  // A count of 0 or less hides the message.
  if (count < 1) {
    m_PostMessage->set_alpha(0.0f);
    return;
  }
  m_PostMessage->set_alpha(1.0f);
  m_lblPostMessage->SetText("UI_MENU_PostMessage", std::vector<LocalizeText::Param>{count});
}

void UI_Menu::OnDialogueTalkFinished(int scene) {
  if (scene == 203) HomeScreensPort::Get().Guide(203, 1, m_Gudie_BackBtn.get(), true);
}

// ---- banners ----

int32_t UI_Menu::AddGlobalNotify(eGlobalNotifyType type, KVL::DateTime notifyTime,
                                 std::string message, std::string iconId, float showTime,
                                 float repeatTime, int32_t repeatCount) {
  GlobalNotifyData data;
  data.notify_type = type;
  data.notify_time = notifyTime;
  data.message = std::move(message);
  data.icon_id = std::move(iconId);
  data.show_time = showTime;
  data.repeat_time = repeatTime;
  data.repeat_count = repeatCount;
  return AddGlobalNotify(std::move(data), false);
}

int32_t UI_Menu::AddGlobalNotify(GlobalNotifyData data, bool keepIdentity) {
  // A new banner gets the next identity. A repeat keeps its own, so the number returned to the
  // first caller can still remove it.
  if (!keepIdentity) {
    mGlobalNotifyUniqueIdenety = NextGlobalNotifyIdentity(mGlobalNotifyUniqueIdenety);
    data.identity = mGlobalNotifyUniqueIdenety;
  }
  // Copied out before the move below, and returned even if the banner has left the list by then.
  const int32_t identity = data.identity;
  mGlobalNotifyList.push_back(std::move(data));
  // The list stays sorted by time, which lets CheckGlobalNotify look at the front alone. The
  // stable sort keeps banners of equal time in the order they were added.
  std::stable_sort(mGlobalNotifyList.begin(), mGlobalNotifyList.end(),
                   [](const GlobalNotifyData& a, const GlobalNotifyData& b) {
                     return a.notify_time < b.notify_time;
                   });
  // A banner that is already due can come up within this call.
  CheckGlobalNotify();
  return identity;
}

int32_t UI_Menu::AddGlobalNotify(const NetworkShellPort::GlobalNotifyData& notice) {
  GlobalNotifyData data;
  data.notify_type = static_cast<eGlobalNotifyType>(notice.notify_type);
  data.idx_value = notice.idx_value;
  data.notify_time = notice.notify_time;
  data.message = notice.message;
  data.icon_id = notice.icon_id;
  data.show_time = notice.show_time;
  data.repeat_time = notice.repeat_time;
  data.repeat_count = notice.repeat_count;
  return AddGlobalNotify(std::move(data), false);
}

void UI_Menu::CheckHomeEventShortcut() {
  if (PAGE_Main* home = PAGE_Main::Current()) home->CheckEventShortcutIcon();
}

void UI_Menu::RemoveGlobalNotify(int32_t identity) {
  // Reaches waiting banners only; one on screen runs to its end. Its repeat is already queued
  // under the same identity, so that is removed too.
  std::erase_if(mGlobalNotifyList,
                [identity](const GlobalNotifyData& d) { return d.identity == identity; });
}

void UI_Menu::ClearGlobalNotifyAll() {
  mGlobalNotifyList.clear();
}

void UI_Menu::SetGlobalNotifyCheckPaused(bool paused) {
  mGlobalNotifyCheckPaused = paused;
  // Banners that fell due during the pause do not wait for the next Update check.
  if (!paused) CheckGlobalNotify();
}

void UI_Menu::CheckGlobalNotify() {
  // A banner on screen blocks the next one until OnGlobalNotifyFaded clears the tween.
  if (mGlobalNotifyList.empty() || mGlobalNotifyCheckPaused || mGlobalNotifyTween) return;
  if (mGlobalNotifyList.front().notify_time > TolvTime::REAL_TIME()) return;
  // Taken off the list before it is shown, because ShowGlobalNotify may add a repeat to the same
  // list and sort it.
  GlobalNotifyData data = std::move(mGlobalNotifyList.front());
  mGlobalNotifyList.erase(mGlobalNotifyList.begin());
  ShowGlobalNotify(std::move(data));
}

void UI_Menu::ShowGlobalNotify(GlobalNotifyData data) {
  m_NotifyIcon->Setup(data.icon_id);
  m_NotifyText->set_text(data.message);
  m_NotifyText->UpdateAnchors();
  if (UISprite* icon = m_NotifyIcon->IconSprite()) icon->UpdateAnchors();
  m_NotifyFrame->UpdateAnchors();
  m_NotifyPanel->set_alpha(1.0f);
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  // The delay holds the banner at full alpha for show_time, then the fade runs for
  // kBannerFadeSeconds, so it is up for the sum of both.
  TweenAlpha& fade = TweenAlpha::Begin(m_NotifyPanel->gameObject(), kBannerFadeSeconds, 0.0f);
  fade.from = 1.0f;
  fade.delay = data.show_time;
  fade.onFinished.clear();
  engine::Ref<UI_Menu> self(this);
  EventDelegate::Add(fade.onFinished, [self] {
    if (self) self->OnGlobalNotifyFaded();
  });
  // Set before the repeat is queued below: AddGlobalNotify calls CheckGlobalNotify, which would
  // otherwise put another due banner over this one.
  mGlobalNotifyTween = &fade;

  if (data.notify_type == eGlobalNotifyType::AddictionProtect) {
    C2G_AddictionProtectNextAlarm request;
    request.last_idx = data.idx_value;
    Network::Instance().SendPacket(std::move(request));
  }
  // The count includes the showing in progress, and -1 repeats without end. A count of 3 drops to
  // 2 and requeues, then to 1 and requeues, then to 0 and stops: three showings. Counts of 0 and 1
  // both give a single one.
  if (data.repeat_time > 0.0f) {
    bool repeat = false;
    if (data.repeat_count == -1) {
      repeat = true;
    } else if (data.repeat_count >= 1) {
      --data.repeat_count;
      repeat = data.repeat_count > 0;
    }
    if (repeat) {
      // The next time counts from this showing, not from the planned time, so a late banner does
      // not catch up on missed repeats.
      data.notify_time = TolvTime::REAL_TIME().AddSeconds(data.repeat_time);
      AddGlobalNotify(std::move(data), true);
    }
  }
}

void UI_Menu::OnGlobalNotifyFaded() {
  // Cleared first, or CheckGlobalNotify would return at its guard.
  mGlobalNotifyTween = nullptr;
  CheckGlobalNotify();
}

void UI_Menu::Update() {
  // Unscaled time keeps the banners coming when the game's time scale is 0. The check runs at most
  // once a second, and the surplus is dropped: 1.3 goes back to 0, not 0.3.
  tmponesecondcheck += engine::Time::unscaledDeltaTime();
  if (tmponesecondcheck < 1.0f) return;
  tmponesecondcheck = 0.0f;
  CheckGlobalNotify();
}

// ---- effects ----

void UI_Menu::LoadIconEffects() {
  for (const char* id : kIconEffects)
    HomeEffectPort::Get().LoadEffectImmediate(id, mLastUpdateEffectRenderQueue);
}

void UI_Menu::UnloadIconEffects() {
  for (const char* id : kIconEffects) HomeEffectPort::Get().DestroyEffect(id);
}

void UI_Menu::UpdateEffectRenderQueue() {
  const int queue = m_EffectPanel->lastRenderQueue() - EFFECT_UI_ADJUST_VALUE;
  // An unchanged queue needs no update, as the effects were loaded with this same value.
  if (queue == mLastUpdateEffectRenderQueue) return;
  mLastUpdateEffectRenderQueue = queue;
  for (size_t i = 0; i < kShineEffectCount; ++i)
    HomeEffectPort::Get().UpdateRenderQueue(kIconEffects[i], queue);
}

void UI_Menu::LoadMainEffect(std::string_view effectId, int renderQueue) {
  // The same id leaves the running effect alone, its render queue included. Another id destroys
  // the old effect first, so one lobby effect is held at a time.
  if (effectId == mMainLobbyEffect) return;
  if (!mMainLobbyEffect.empty()) HomeEffectPort::Get().DestroyEffect(mMainLobbyEffect);
  mMainLobbyEffect = std::string(effectId);
  HomeEffectPort::Get().LoadEffectImmediate(mMainLobbyEffect, renderQueue);
}

// ---- life ----

void UI_Menu::Init() {
  UI_MenuBase::Init();
  mPointList.clear();
  engine::Ref<UI_Menu> self(this);
  // Slots are kept in the table's child order, and the index used by ShowPoints and SetPointShow
  // follows it. Children without a UIMenuPoint are passed over and take no index.
  for (engine::Transform* child : m_PointTable->GetChildList()) {
    auto* slot = child->gameObject().GetComponent<UIMenuPoint>();
    if (slot == nullptr) continue;
    slot->Init([self](ePOINT_TYPE type) {
      if (self) self->OnPurchaseClicked(type);
    });
    mPointList.emplace_back(slot);
  }
  // The table hides inactive children: the slots were listed before Init switched them off.
  const URLData::ImageURL image = URLData::GetUIImage(BACKGROUND_IMG_ID);
  m_PageBG->UnSet();
  m_PageBG->SetMakeScreenPerfect(static_cast<float>(m_RootPageBG->width()),
                                 static_cast<float>(m_RootPageBG->height()));
  m_PageBG->Setup(image.tag, image.url, image.path);
  m_PostAlarm->Init();
  HomeScreensPort::Get().ChattingButtonInit(*m_ChattingBtn);
  SetPostMessage(0);
  m_EffectPanel->startingRenderQueueAddForAuto = EFFECT_PANEL_ADD_SQR;
  // Must come before LoadIconEffects, which hands this value to each effect.
  mLastUpdateEffectRenderQueue = m_EffectPanel->lastRenderQueue() - EFFECT_UI_ADJUST_VALUE;
  LoadIconEffects();
  mMainLobbyEffect.clear();
  // The bar starts hidden; SetMenuBar brings it up for a page with the ShowMenu flag.
  m_All->set_alpha(0.0f);
  m_NotifyPanel->set_alpha(0.0f);
}

void UI_Menu::Uninit() {
  if (!mMainLobbyEffect.empty()) HomeEffectPort::Get().DestroyEffect(mMainLobbyEffect);
  mMainLobbyEffect.clear();
  m_PageBG->UnSet();
  m_PostAlarm->UnInit();
  UnloadIconEffects();
  // The slots are shut down before the list is cleared, since the list is how they are reached;
  // the base class goes last, mirroring Init.
  for (engine::Ref<UIMenuPoint>& slot : mPointList) {
    if (slot) slot->UnInit();
  }
  mPointList.clear();
  UI_MenuBase::Uninit();
}
