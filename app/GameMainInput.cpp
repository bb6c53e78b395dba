// GameMain: the input lock, the busy indicator, web notices and the back key.
#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/ShellChatPort.h"
#include "app/UI_MenuBase.h"
#include "engine/app/Application.h"
#include "engine/ui/UICamera.h"
#include "net/dispatch/Network.h"
#include "net/messages/Enums.h"
#include "player/PlayerData.h"
#include "player/PlayerNoticeData.h"
#include "ui/DialoguePort.h"
#include "ui/PageBase.h"
#include "ui/PopupBase.h"
#include "ui/PopupManager.h"
#include "ui/TooltipManager.h"

void GameMain::LockInput(bool /*showIndicator*/, bool checkNetwork) {
  // With checkNetwork set, a call made while the connection is down returns before the flag is
  // touched, so a lock already held stays held.
  if (checkNetwork && !Network::Instance().is_Connected()) return;
  UICamera::LockInputNotify = true;
}

void GameMain::UnlockInput() {
  UICamera::LockInputNotify = false;
}

void GameMain::LockInputExcept(engine::GameObject* exceptObject,
                               engine::GameObject* callbackObject) {
  UICamera::LockInputExceptObject = exceptObject;
  UICamera::LockInputExceptCallback = callbackObject;
}

// Clears only the exception pair. LockInputNotify is a separate flag, so a lock taken with
// LockInput outlives this call.
void GameMain::UnLockInputExcept() {
  UICamera::LockInputExceptObject = nullptr;
  UICamera::LockInputExceptCallback = nullptr;
}

void GameMain::ShowIndicator(bool show) {
  ShellPlatformPort::Get().ShowIndicator(show);
}

void GameMain::DeviceVibrate() {
  ShellPlatformPort::Get().Vibrate();
}

void GameMain::DevelopAlarm() {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show("COMMON_Develop");
}

void GameMain::OnKeyboardClosed() {
  ShellPlatformPort::Get().HideAndroidNavUI();
}

bool GameMain::CheckWebView(eWebViewCondition condition, std::string_view value, bool isLogin,
                            std::function<void()> /*closedCallback*/) {
  // A pending BasicGuide dialogue or one already on screen skips the gathering; the result is
  // false on either path.
  if (!PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide) &&
      !DialoguePort::Get().IsShow()) {
    // Collected and not shown.
    std::vector<std::string> urls;
    (void)PlayerNoticeData::Instance().GetEnableWebViewUrls(condition, value, isLogin, urls);
  }
  return false;
}

void GameMain::OnKeyClicked(engine::GameObject* /*currentTouch*/, engine::KeyCode key) {
  if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) return;
  // A popup opened during a page load frees the keys the loader locked; the load itself still
  // refuses them, so the back key cannot start a second load meanwhile.
  if (UICamera::LockInputNotify || key != engine::KeyCode::Escape || UICamera::LockOnKey ||
      mPageLoadProgress)
    return;
  // With no current page, or on the two pages named here, the key is dropped before even a tooltip
  // closes.
  PageBase* page = CurrentPage();
  if (page == nullptr || page->m_PageName == "PAGE_Splash" || page->m_PageName == "PAGE_Prolog")
    return;
  // Closing a tooltip does not use up the key: the same press goes on to the dialogue, popup, chat
  // or page below.
  if (TooltipManager* tooltips = TooltipManager::Current()) tooltips->Close();

  DialoguePort& dialogue = DialoguePort::Get();
  // A dialogue on screen takes the key even when it has no talk to advance, so a popup open at the
  // same time stays open.
  if (dialogue.IsShow()) {
    if (dialogue.IsTalkShow()) dialogue.TalkClicked();
    return;
  }
  PopupManager* popups = PopupManager::Instance();
  if (PopupBase* popup = popups != nullptr ? popups->CurrentPopup() : nullptr) {
    if (popup->m_CloseButton) {
      popup->Close();
    } else {
      popup->HandleBackKeyClicked();
    }
    return;
  }
  if (ShellChatPort::Get().IsChattingShow()) {
    ShellChatPort::Get().ChattingOpen(false, false, 0);
    return;
  }
  // The page is asked before its name is compared, so a main page that handles the key itself
  // never reaches the quit request.
  if (page->HandleBackKeyClicked()) return;
  if (page->m_PageName == "PAGE_Main" || page->m_PageName == "PAGE_Title") {
    ApplicationQuit(true);
    return;
  }
  // ProcMenu makes the menu when PAGE_Main is first entered; without a menu the key ends here with
  // no effect.
  if (mGameMenu) mGameMenu->OnClickBackPage();
}
