// PAGE_Title after the sign-in: the patch check, the touch to start, the patch recovery, the
// account choice and the restoring of a withdrawn account.
#include "app/GameMain.h"
#include "app/ShellPlatformPort.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/ConfigManager.h"
#include "engine/app/Application.h"
#include "net/dispatch/Network.h"
#include "net/messages/AccountMessages.h"
#include "startup/PAGE_Title.h"
#include "startup/POPUP_Download.h"
#include "startup/QVRBundleManager.h"
#include "startup/QVRPatch.h"
#include "startup/StartAccountPort.h"
#include "startup/StartLoginPort.h"
#include "startup/StartNoticePort.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

// Runs `next` exactly once per call on the direct path, and otherwise when the download popup
// reports back. A new account passes a pending patch by, except in stage_cn, where it has to take
// the patch like everyone else.
void PAGE_Title::CheckPatchContinue(std::function<void()> next) {
  const bool isNew = StartAccountPort::Get().HasLoginFlag(eLOGIN_HAS_FLAG::IsNew);
  if (QVRPatch::Instance().HasPatch() &&
      (!isNew || GlobalData::g_ApplicationIdentifier() == ApplicationIdentifier::stage_cn)) {
    m_LoggingInText->set_alpha(0.0f);
    engine::Ref<PAGE_Title> self(this);
    POPUP_Download::OpenPopup(false, 0.01f, [self, next](int, const ValueArray&) {
      if (PAGE_Title* alive = self.get()) alive->m_LoggingInText->set_alpha(1.0f);
      // Called even when the page has gone in the meantime, so `next` must check for itself that
      // the page is still alive.
      if (next) next();
    });
    return;
  }
  if (next) next();
}

// The last step before the game can be started: it replaces the sign-in buttons with the touch
// label, then either asks about a pending withdrawal or opens the notice board.
void PAGE_Title::BeginTouchToStart() {
  // The table check goes out only when no patch is pending. If the version list cannot be had, the
  // packet is still sent, with its list left as constructed.
  if (!QVRPatch::Instance().HasPatch()) {
    C2G_TBLCheck check;
    if (auto list = ConfigManager::Instance().GetTBLVersionList())
      check.tbl_version_list = std::move(*list);
    Network::Instance().SendPacket(std::move(check));
  }
  ShellPlatformPort::Get().TitleSilentConnect();
  m_LoggingInText->set_text("");
  LoginBtnParentEnabled(false);
  // Stopping first puts the label back to alpha 0, so the entrance begins hidden even if an
  // earlier animation was still running.
  StopTouchToStart();
  PlayTouchToStart();
  StartAccountPort& account = StartAccountPort::Get();
  const KVL::DateTime withdrawal = account.AccountWithdrawalProgressTime();
  // A withdrawal is pending while its time lies in the future; the difference is the remaining
  // time shown in the question. This branch returns before OpenNotice, so the touch area is not
  // switched on from here until the account has been restored.
  if (TolvTime::REAL_TIME() < withdrawal) {
    engine::Ref<PAGE_Title> self(this);
    const std::string remaining = TolvTime::Parser(withdrawal - TolvTime::REAL_TIME(), false);
    POPUP_Message::OpenPopup(
        GlobalData::GetLocalizeText("COMMON_AccountWithdrawalRestoreConfirm", remaining),
        {PopupMessageButton(0, "POPUP_Cancel", true), PopupMessageButton(1, "POPUP_Restore", true)},
        [self](int btnId, const ValueArray&) {
          PAGE_Title* alive = self.get();
          if (alive == nullptr) return;
          if (btnId == 1) {
            alive->RestoreWithdrawal();
          } else {
            // Declining does not lead into the game: once this message is closed, the player is
            // sent back to the title.
            POPUP_Message::OpenPopup("COMMON_AccountWithdrawalRestoreCancel",
                                     {PopupMessageButton(0, "POPUP_OK", true)},
                                     [](int, const ValueArray&) {
                                       if (GameMain* main = GameMain::Instance())
                                         main->GoToTitle(-103);
                                     });
          }
        });
    return;
  }
  OpenNotice();
}

// The account button appears with the idle phase, so it comes only after "start_show" has played
// to its end.
void PAGE_Title::PlayTouchToStart() {
  engine::Ref<PAGE_Title> self(this);
  const auto idle = [self] {
    PAGE_Title* alive = self.get();
    if (alive == nullptr) return;
    SetShown(alive->m_AccountSelect.get(), true);
    if (alive->m_TouchToStartTween && alive->m_TouchToStartTween->state("start_idle") != nullptr) {
      alive->m_TouchToStartTween->Play("start_idle");
    } else {
      // Without a "start_idle" state the label simply stays fully visible.
      alive->m_TouchToStartText->set_alpha(1.0f);
    }
  };
  if (m_TouchToStartTween && m_TouchToStartTween->state("start_show") != nullptr) {
    m_TouchToStartTween->Play("start_show", idle);
  } else {
    // Without the animation the label and the account button show at once.
    m_TouchToStartText->set_alpha(1.0f);
    idle();
  }
}

void PAGE_Title::StopTouchToStart() {
  if (m_TouchToStartTween) m_TouchToStartTween->Stop();
  // Stopping alone would leave the label at whatever alpha the animation had reached.
  m_TouchToStartText->set_alpha(0.0f);
}

void PAGE_Title::OpenNotice() {
  // The touch area stays off while the board shows, so a touch cannot start the game under it.
  engine::Ref<PAGE_Title> self(this);
  StartNoticePort::Get().OpenUNotice([self](int, const ValueArray&) {
    if (PAGE_Title* alive = self.get()) SetShown(alive->m_BackgroundCollider.get(), true);
  });
}

void PAGE_Title::OnTouchToStart() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The sound has already played, but a touch before the label is showing has no further effect.
  if (!TouchToStartShown()) return;
  GameMain* main = GameMain::Instance();
  // Checked before the flag is removed, so a new account does not lose its IsNew mark without a
  // page being loaded.
  if (main == nullptr) return;
  StartAccountPort& account = StartAccountPort::Get();
  if (account.HasLoginFlag(eLOGIN_HAS_FLAG::IsNew)) {
    // Used up on the first start: with the flag gone, a later touch in the same session leads to
    // PAGE_Main.
    account.RemoveLoginFlag(eLOGIN_HAS_FLAG::IsNew);
    main->LoadPage(GlobalData::g_ApplicationIdentifier() == ApplicationIdentifier::stage_cn
                       ? "PAGE_Main"
                       : "PAGE_Prolog");
  } else {
    main->LoadPage("PAGE_Main");
  }
}

// Fetches the bundles afresh after a confirmation. Recovery button, touch label, account button
// and sign-in buttons are all put away before the bundles are destroyed, so none of them can be
// used while the download runs.
void PAGE_Title::OnPatchRecoveryClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  engine::Ref<PAGE_Title> self(this);
  POPUP_Message::OpenNoYesPopup(
      "PAGE_Title_PatchReceoveryConfirm", [self](int btnId, const ValueArray&) {
        PAGE_Title* alive = self.get();
        if (alive == nullptr || btnId != 1) return;
        SetShown(alive->m_PatchRecovery.get(), false);
        alive->StopTouchToStart();
        SetShown(alive->m_AccountSelect.get(), false);
        alive->LoginBtnParentEnabled(false);
        QVRBundleManager::DestroyAll();
        POPUP_Download::OpenPopup(true, 0.01f, [self](int, const ValueArray&) {
          PAGE_Title* still = self.get();
          if (still == nullptr) return;
          SetShown(still->m_PatchRecovery.get(), true);
          // Without a login the sign-in buttons return; a player who is still signed in goes on
          // through OnCloseTOSPopup instead of signing in again.
          if (!StartAccountPort::Get().IsLogin()) {
            still->LoginBtnParentEnabled(true);
          } else {
            still->OnCloseTOSPopup();
          }
        });
      });
}

// Changes the account without leaving the page. On confirmation the popups and connections are
// closed, the platform is signed out, and the stored login is forgotten, so the next sign-in
// starts from the buttons.
void PAGE_Title::OnAccountSelectClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  engine::Ref<PAGE_Title> self(this);
  POPUP_Message::OpenCancelOkPopup(
      GlobalData::GetLocalizeText(
          "PAGE_Title_AccountSelectConfirm",
          StartLoginPort::GetLoginPlatformName(StartAccountPort::Get().LastLoginPlatform())),
      [self](int btnId, const ValueArray&) {
        PAGE_Title* alive = self.get();
        if (alive == nullptr || btnId != 1) return;
        if (PopupManager* popups = PopupManager::Instance()) popups->CloseAll(false);
        Network::Instance().DisconnectAll(0, "");
        StartLoginPort::Get().PlatformLogout(GlobalData::g_LoginPlatform());
        StartAccountPort& account = StartAccountPort::Get();
        account.ClearFromLogout();
        account.SetLastLoginPlatformSuccess(false);
        account.ForgetAutoLogin();
        alive->m_LoggingInText->set_text("");
        alive->LoginBtnParentEnabled(true);
        SetShown(alive->m_AccountSelect.get(), false);
        alive->StopTouchToStart();
      });
}

// Asks the server to cancel the withdrawal while input is locked. The lock is undone in one of two
// places: in the answer, or at the end when the packet could not be sent.
void PAGE_Title::RestoreWithdrawal() {
  GameMain* main = GameMain::Instance();
  if (main != nullptr) main->LockInput();
  C2G_AccountWithdrawal request;
  request.account_idx = StartAccountPort::Get().PlayerIdx();
  request.set_withdrawal = false;
  engine::Ref<PAGE_Title> self(this);
  const bool sent =
      Network::Instance().SendAwaitedPacket<C2G_AccountWithdrawal, G2C_AccountWithdrawalAck>(
          std::move(request), [self](const G2C_AccountWithdrawalAck& ack) {
            // Unlocked before the page is checked, because the lock belongs to GameMain and must
            // not outlast a page that has gone.
            if (GameMain* m = GameMain::Instance()) m->UnlockInput();
            PAGE_Title* alive = self.get();
            if (alive == nullptr) return;
            if (ack.success) {
              // With the smallest time stored, BeginTouchToStart's test for a time in the future
              // fails, so the question is not asked again.
              StartAccountPort::Get().SetAccountWithdrawalProgressTime(KVL::DateTime::MinValue());
              alive->OpenNotice();
            } else {
              // After a refusal the player reads the server's message and is then logged out; the
              // notice board, and with it the touch area, stays closed.
              POPUP_Message::OpenPopup(ack.message, {PopupMessageButton(0, "POPUP_OK", true)},
                                       [](int, const ValueArray&) {
                                         StartLoginPort::Get().Logout(LoginPlatform::None,
                                                                      eLoginTypeFlag::Normal);
                                       });
            }
          });
  if (!sent && main != nullptr) main->UnlockInput();
}
