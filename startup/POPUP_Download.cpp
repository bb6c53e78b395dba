/*
 * Runs the start-up patch popup from game initialisation to the final fade-out. Control goes from
 * Restart through initialisation, the Android storage permission and the fetch of the patch lists,
 * then through the download pass to Finish, which starts the closing task. QVRPatch keeps the
 * patch state between these stages, while the mStep weights join their separate progress into one
 * bar. Callbacks that carry a reference to the popup check it before use, as an answer can come
 * after the popup is gone. A failure can lead back to Restart or Retry, on to Finish, or out
 * through Quit.
 */
#include "startup/POPUP_Download.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "engine/app/Application.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "framework/core/WQX_Text.h"
#include "framework/core/WaitEventDelegate.h"
#include "net/messages/Enums.h"
#include "player/SaveMainData.h"
#include "startup/POPUP_TermsAndConditions.h"
#include "startup/QVRBundleManager.h"
#include "startup/QVRPatch.h"
#include "startup/StartScreens.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SkinManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

// Takes a fraction, not a percentage: 0.6625 with no decimals gives "66%". The doubled percent
// sign in the format prints a single one.
std::string Percent(float fraction, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f%%", decimals, static_cast<double>(fraction) * 100.0);
  return text;
}

// A fade of the widget to the alpha; the flag turns true at its end.
std::shared_ptr<bool> Fade(UIWidget& widget, float alpha) {
  // The flag is shared so that the tween can still write to it after the caller has dropped the
  // result, as StopWaitingImages does.
  auto done = std::make_shared<bool>(false);
  TweenAlpha& tween = TweenAlpha::Begin(widget.gameObject(), POPUP_Download::kFadeSeconds, alpha);
  if (!tween.enabled()) {
    *done = true;  // already there
  } else {
    tween.onFinished.emplace_back([done] { *done = true; }, true);
  }
  return done;
}

}  // namespace

PopupDownloadProperty::PopupDownloadProperty() {
  m_PopupName = POPUP_Download::kPopupName;
}

void POPUP_Download::OpenPopup(bool recovery, float blockAlpha, delegatePopupCallback callback,
                               delegatePopupCallback initCallback) {
  auto record = std::make_unique<PopupDownloadProperty>();
  record->m_Recovery = recovery;
  record->m_PopupBlockAlpha = blockAlpha;
  record->m_Callback = std::move(callback);
  record->init_callback = std::move(initCallback);
  // If there is no popup manager the record is destroyed here together with both callbacks, and
  // neither of them is called.
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_Download::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The base class must receive the property first, because this pointer is then read back from
  // it. Begin closes the popup if the property was not of the download kind.
  mProp = PropertyAs<PopupDownloadProperty>();
  m_InfoText->set_text("");
  m_ProgressText->set_text("");
  m_ApplyProgressText->set_text("");
  m_PatchProgress->set_value(0.0f);
  m_PatchApplyProgress->set_value(0.0f);
  // Both frames start invisible. Open fades the main one in, and WaitingImages shows the other
  // only when there are pictures.
  m_Frame->set_alpha(0.0f);
  m_WaitingImageFrame->set_alpha(0.0f);
}

void POPUP_Download::Open(WaitEventDelegate* wait, engine::GameObject* parent) {
  PopupBase::Open(wait, parent);
  // The count covers one opening of the popup. Restart leaves it alone, so a player who has
  // already retried a download is not treated as a first-time case after a restart.
  mDownloadRetryCount = 0;
  TweenAlpha& fade = TweenAlpha::Begin(m_Frame->gameObject(), kFadeSeconds, 1.0f);
  // The wait ends with the fade. A tween that is not enabled has nothing to play and would not
  // report an end, so no callback is hung on it.
  if (wait != nullptr && fade.enabled())
    fade.onFinished.emplace_back(wait->GetCallbackTween(), true);
}

void POPUP_Download::UnInit() {
  // Clearing the flag ends the loop in WaitingImages, so it does not load another picture after
  // the loader has been emptied.
  mWaitingPlaying = false;
  if (m_WaitingImageLoader) m_WaitingImageLoader->UnSet();
  PopupBase::UnInit();
}

void POPUP_Download::Begin() {
  PopupBase::Begin();
  if (mProp == nullptr) {
    Close();
    return;
  }
  Restart();
}

void POPUP_Download::ShowProgress(float pass, const std::string& text) {
  m_PatchProgress->set_value(pass);
  m_ProgressText->set_text(text);
}

void POPUP_Download::Quit() {
  if (GameMain* main = GameMain::Instance()) main->ApplicationQuit(false);
}

// Starts the whole sequence from the beginning, for the first run as well as for a retry after the
// lists failed or a notice was shown. Once the game is initialised, a later run skips InitTask and
// goes straight to the permissions.
void POPUP_Download::Restart() {
  m_ProgressText->set_text("");
  m_ApplyProgressText->set_text("");
  m_PatchProgress->set_value(0.0f);
  m_PatchApplyProgress->set_value(0.0f);
  // Skins and sounds are let go before the bundles are destroyed. FinishTask loads both again from
  // the bundles that are present after the patch.
  if (SkinManager* skins = SkinManager::Instance()) skins->ClearSkin();
  SoundPort::Get().Clear();
  QVRBundleManager::DestroyAll();
  GameMain* main = GameMain::Instance();
  if (main != nullptr && main->IsGameInit()) {
    CheckPermissions("POPUP_Download_CheckPatch");
  } else {
    m_InfoText->set_text(GlobalData::GetLocalizeText("POPUP_Download_GameInitProgress"));
    StartTask(InitTask(), "POPUP_Download.Init");
  }
}

engine::Task POPUP_Download::InitTask() {
  ShowProgress(0.0f, Percent(0.0f, 0));
  // One frame passes before the heavy work so that the 0% state can be drawn.
  co_await engine::NextFrame{};
  GameMain* main = GameMain::Instance();
  if (main == nullptr) co_return;
  co_await main->GameInit(
      [this](int p) {
        // The initialisation reports whole percents, while the bar takes a fraction: 45 becomes
        // 0.45 on the bar and "45%" in the text.
        ShowProgress(static_cast<float>(p) / 100.0f, Percent(static_cast<float>(p) / 100.0f, 0));
        m_PatchApplyProgress->set_value(1.0f);
        m_ApplyProgressText->set_text("");
      },
      true);
  ShowProgress(1.0f, Percent(1.0f, 0));
  // The caller hears that the game is initialised before any terms, permission or patch question
  // appears.
  if (mProp->init_callback) mProp->init_callback(0, {});
  // The China build asks for the terms once per install, before the permissions and the fetch.
  if (GlobalData::IsGlobal({eGlobalType::CN}) &&
      !SaveMainData::Instance().AgreementWhenInstallV2()) {
    engine::Ref<POPUP_Download> self(this);
    StartScreens::OpenTerms(
        static_cast<int>(POPUP_TermsAndConditions::POPUP_TYPE::InstalledAgreeDenied),
        [self](int, const ValueArray&) {
          // The agreement is saved before the popup is checked, so it is kept even if the popup
          // has gone in the meantime.
          SaveMainData::Instance().set_AgreementWhenInstallV2(true);
          if (POPUP_Download* alive = self.get()) alive->CheckPermissions(nullptr);
        });
    co_return;
  }
  CheckPermissions(nullptr);
}

// A null key leaves the info text as it is. Platforms other than Android have no storage
// permission to ask for here and go directly to the patch.
void POPUP_Download::CheckPermissions(const char* infoKey) {
  if (infoKey != nullptr) m_InfoText->set_text(GlobalData::GetLocalizeText(infoKey));
  if (engine::Application::platform() != engine::RuntimePlatform::Android) {
    PatchBegin();
    return;
  }
  AskPermissions(false);
}

// The first call passes false. The calls made after the player has read the rationale pass true.
void POPUP_Download::AskPermissions(bool requestOnly) {
  engine::Ref<POPUP_Download> self(this);
  StartDevicePort::Get().CheckPermission(
      requestOnly, "",
      {"android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.READ_EXTERNAL_STORAGE"},
      [self](StartDevicePort::ePermissionResult result) {
        if (POPUP_Download* alive = self.get())
          alive->StartTask(alive->OnPermission(result), "POPUP_Download.Permission");
      });
}

// Turns the permission result into the next step. A refusal does not stop the patch: each path
// leads to PatchBegin, to another request or, when the player chooses the system settings, to
// Quit. The two branches for the settings stores must stay ahead of the general ones, which test
// the same results without the store and would otherwise take their cases.
engine::Task POPUP_Download::OnPermission(StartDevicePort::ePermissionResult result) {
  using R = StartDevicePort::ePermissionResult;
  co_await engine::EndOfFrame{};
  const eAppStoreType store = GlobalData::g_StoreType();
  const bool settingsStore = store == eAppStoreType::QuickSDK || store == eAppStoreType::X7;
  engine::Ref<POPUP_Download> self(this);
  const std::string rationale =
      GlobalData::GetLocalizeText("Main_PermissionRationale_EXTERNAL_SHORT");
  if (result == R::Denied && settingsStore) {
    POPUP_Message::OpenPopup(
        true, "Main_PermissionRationale_Popup_Message",
        {PopupMessageButton(0, "Main_PermissionRationale_Popup_Close", true),
         PopupMessageButton(1, "Main_PermissionRationale_Popup_GoSetting", true)},
        [self](int btnId, const ValueArray&) {
          POPUP_Download* alive = self.get();
          if (alive == nullptr) return;
          if (btnId == 1) {
            StartDevicePort::Get().OpenAppSetting("APPLICATION_DETAILS_SETTINGS");
            // The game quits after opening the settings, so the permission is checked afresh at
            // the next start.
            alive->Quit();
          } else {
            alive->PatchBegin();
          }
        });
  } else if (result == R::NeedRational && settingsStore) {
    // These stores get a single OK button that leads to the request, whereas the general case
    // further down lets the player say no and go on without the permission.
    POPUP_Message::OpenPopup(rationale, {PopupMessageButton(0, "POPUP_OK", true)},
                             [self](int, const ValueArray&) {
                               if (POPUP_Download* alive = self.get()) alive->AskPermissions(true);
                             });
  } else if (result == R::Denied) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("Main_PermissionDeny_EXTERNAL_SHORT");
    PatchBegin();
  } else if (result == R::NeedRational) {
    POPUP_Message::OpenNoYesPopup(rationale, [self](int btnId, const ValueArray&) {
      POPUP_Download* alive = self.get();
      if (alive == nullptr) return;
      if (btnId == 1) {
        alive->AskPermissions(true);
      } else {
        if (AlarmManager* alarms = AlarmManager::Instance())
          alarms->Show("Main_PermissionDeny_EXTERNAL_SHORT");
        alive->PatchBegin();
      }
    });
  } else {
    PatchBegin();
  }
}

void POPUP_Download::PatchBegin() {
  QVRPatch& patch = QVRPatch::Instance();
  // When the patcher already holds a patch there is no need to fetch the lists again, and the flow
  // joins at the download.
  if (patch.HasPatch()) {
    Continue();
    return;
  }
  engine::Ref<POPUP_Download> self(this);
  StartTask(patch.Begin(mProp->m_Recovery,
                        [self](bool complete, float progress, const std::string& error) {
                          if (POPUP_Download* alive = self.get())
                            alive->OnPatchInfoDownloadCallback(complete, progress, error);
                        }),
            "POPUP_Download.Fetch");
}

// Picks the player's words for the kind of failure. Kinds without a case of their own are
// described as an unreachable server.
std::string POPUP_Download::FetchFailureText(QVRPatch::FetchFailure failure) {
  switch (failure) {
    case QVRPatch::FetchFailure::Silent:
      return GlobalData::GetLocalizeText("POPUP_Download_ServerSilent");
    case QVRPatch::FetchFailure::Refused:
      return GlobalData::GetLocalizeText("POPUP_Download_ServerRefused");
    case QVRPatch::FetchFailure::Unreadable:
      return GlobalData::GetLocalizeText("POPUP_Download_ListUnreadable");
    default:
      return GlobalData::GetLocalizeText("POPUP_Download_ServerUnreachable");
  }
}

// Receives progress, completion and failure of the list fetch through one signature. The error is
// looked at first and wins over the other two arguments, and progress is only shown while the
// fetch is incomplete.
void POPUP_Download::OnPatchInfoDownloadCallback(bool complete, float progress,
                                                 const std::string& error) {
  if (!error.empty()) {
    // The raw error is the log's; the player reads what failed in words.
    engine::Log::Warning("POPUP_Download: the patch lists did not arrive: " + error);
    std::string message = GlobalData::GetLocalizeText("POPUP_Download_DownloadError");
    // The reason on the server's side is added only when the device has a network. Without one,
    // the general download error is all that can be said, and onListsFailed gets that text
    // instead.
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
      const std::string words = FetchFailureText(QVRPatch::Instance().LastFetchFailure());
      message += "\n" + words;
      if (onListsFailed) onListsFailed(words);
    } else if (onListsFailed) {
      onListsFailed(GlobalData::GetLocalizeText("POPUP_Download_DownloadError"));
    }
    engine::Ref<POPUP_Download> self(this);
    POPUP_Message::OpenPopup(message, {PopupMessageButton(0, "POPUP_Retry", true)},
                             [self](int, const ValueArray&) {
                               if (POPUP_Download* alive = self.get()) alive->Restart();
                             });
    return;
  }
  if (!complete) {
    m_InfoText->set_text(GlobalData::GetLocalizeText("POPUP_Download_CheckPatch"));
    // The fetch fills only the first share of the bar. With mStep0 at 0.1, half of the lists puts
    // the bar at 0.05 and shows "5%".
    ShowProgress(mStep0 * progress, Percent(mStep0 * progress, 0));
    return;
  }
  QVRPatch& patch = QVRPatch::Instance();
  // A client older than the lists require cannot go on: the only button opens the link, if there
  // is one, and quits. The check stands before any download so that no data is fetched for a
  // client that must be replaced.
  if (patch.ClientVersion() && GlobalData::VERSION() < *patch.ClientVersion()) {
    const std::string link = patch.ClientLink();
    POPUP_Message::OpenPopup(GlobalData::GetLocalizeText(patch.ClientDownloadMessage()),
                             {PopupMessageButton(0, "ico_ok", "POPUP_Update", true)},
                             [this, link](int, const ValueArray&) {
                               if (!link.empty()) engine::Application::OpenURL(link);
                               Quit();
                             });
    return;
  }
  // Only a recovery or the SeqLegacy option downloads at this point. Otherwise the popup finishes
  // at once with false, which leaves the patcher's state uncleared and the load-failure handler
  // unset.
  if (mProp->m_Recovery || patch.HasOptionFlag(ePatchOptionFlag::SeqLegacy)) {
    Continue();
  } else {
    Finish(false);
  }
}

void POPUP_Download::Continue() {
  ShowProgress(mStep0, Percent(mStep0, 0));
  QVRPatch& patch = QVRPatch::Instance();
  // A recovery skips the question about missing files, since restoring them is what it was opened
  // for.
  if (mProp->m_Recovery || !patch.CheckFileListNotExist()) {
    StartDownload();
    return;
  }
  engine::Ref<POPUP_Download> self(this);
  POPUP_Message::OpenCancelOkPopup(
      "POPUP_Download_DownloadErrorNotFoundFile", [self](int btnId, const ValueArray&) {
        POPUP_Download* alive = self.get();
        if (alive == nullptr) return;
        if (btnId == 1) {
          alive->StartDownload();
        } else if (!QVRPatch::Instance().RequireForced()) {
          // An empty error means success, so declining an optional download ends the popup in the
          // same way as a completed one.
          alive->OnPatchCompleteCallback("", false);
        } else {
          // A forced patch cannot be skipped. The second question offers only the download or the
          // end of the game.
          POPUP_Message::OpenCancelOkPopup("POPUP_Download_DownloadCancelWarning",
                                           [self](int again, const ValueArray&) {
                                             if (POPUP_Download* still = self.get())
                                               again == 1 ? still->StartDownload() : still->Quit();
                                           });
        }
      });
}

// Sets the bar's weights for the kind of patch, then either shows a notice or starts the pass. The
// six weights add up to 1 in each branch: with both full patches it is 0.1 + 4 x 0.15 + 0.3, with
// the common one alone 0.1 + 0.3 + 0.3 + 0.3, and with single files only 0.1 + 0.9.
void POPUP_Download::StartDownload() {
  QVRPatch& patch = QVRPatch::Instance();
  if (patch.IsFullPatch() && patch.IsCommonFullPatch()) {
    mStep0 = 0.1f, mStep1 = 0.15f, mStep2 = 0.15f, mStep3 = 0.15f, mStep4 = 0.15f, mStep5 = 0.3f;
  } else if (patch.IsCommonFullPatch()) {
    mStep0 = 0.1f, mStep1 = 0.0f, mStep2 = 0.0f, mStep3 = 0.3f, mStep4 = 0.3f, mStep5 = 0.3f;
  } else {
    mStep0 = 0.1f, mStep1 = 0.0f, mStep2 = 0.0f, mStep3 = 0.0f, mStep4 = 0.0f, mStep5 = 0.9f;
  }
  m_PatchProgress->set_value(0.1f * mStep0);
  engine::Ref<POPUP_Download> self(this);
  // A valid notice holds the download back. Its Retry button runs the whole sequence again, so the
  // lists are looked at afresh, and the link button appears only when the notice has an address.
  if (const auto& notice = patch.GetNotice(); notice && notice->IsValid()) {
    std::vector<PopupMessageButton> buttons{PopupMessageButton(0, "POPUP_Retry", true)};
    if (!notice->Url.empty()) buttons.emplace_back(1, "POPUP_GoNotice", false);
    const std::string url = notice->Url;
    POPUP_Message::OpenPopup(notice->Message, std::move(buttons),
                             [self, url](int btnId, const ValueArray&) {
                               POPUP_Download* alive = self.get();
                               if (alive == nullptr) return;
                               if (btnId == 1) {
                                 if (GameMain* main = GameMain::Instance())
                                   main->OpenURLText(url, nullptr);
                               } else {
                                 alive->Restart();
                               }
                             });
    return;
  }
  // The pass talks to the popup through three callbacks: progress, completion, and the question
  // about the download size, which it has to wait for.
  StartTask(patch.CheckPatchInfo(
                [self](int32_t count, int32_t total, float progress, int32_t index,
                       eQVRPatch_ApplyState state, int64_t totalSize, int64_t downloaded,
                       bool showSizes) {
                  if (POPUP_Download* alive = self.get())
                    alive->OnPatchProgressCallback(count, total, progress, index, state, totalSize,
                                                   downloaded, showSizes);
                },
                [self](const std::string& error, bool retry) {
                  if (POPUP_Download* alive = self.get())
                    alive->OnPatchCompleteCallback(error, retry);
                },
                [self](int64_t size, bool alert) {
                  if (POPUP_Download* alive = self.get()) alive->CheckDownloadFileSize(size, alert);
                }),
            "POPUP_Download.Pass");
}

void POPUP_Download::CheckDownloadFileSize(int64_t size, bool showAlert) {
  // The wait is set before any answer can arrive, because OnSizeAnswer clears it. Set after a
  // direct answer, it would hold the pass with nobody left to release it.
  QVRPatch::Instance().SetWaitDownload(true);
  if (!showAlert) {
    OnSizeAnswer(1);
    return;
  }
  // A player who has already chosen to retry is not warned again. Answer 2 lets the download go on
  // like answer 1 but does not start the waiting pictures.
  if (mDownloadRetryCount != 0) {
    OnSizeAnswer(2);
    return;
  }
  engine::Ref<POPUP_Download> self(this);
  POPUP_Message::OpenPopup(
      GlobalData::GetLocalizeText("POPUP_Download_WifiWarning", WQX_Text::GetByteSize(size)),
      {PopupMessageButton(0, "ico_cancel", "POPUP_Close", true),
       PopupMessageButton(1, "ico_ok", "POPUP_OK", true)},
      [self](int btnId, const ValueArray&) {
        if (POPUP_Download* alive = self.get()) alive->OnSizeAnswer(btnId);
      });
}

// Answers 1 and 2 release the waiting pass, and any other quits with the wait still set. The popup
// itself offers only 0 and 1, while 2 comes from CheckDownloadFileSize.
void POPUP_Download::OnSizeAnswer(int btnId) {
  if (btnId == 1 || btnId == 2) {
    QVRPatch::Instance().SetWaitDownload(false);
    // The playing flag keeps a second picture loop from starting while one is running.
    if (btnId == 1 && QVRPatch::Instance().GetWaitingInfo() && !mWaitingPlaying)
      StartWaitingImages();
  } else {
    Quit();
  }
}

// Maps one report of the pass to the two bars and their texts. Index 0 stands for single files,
// index 1 for the main full patch and any other index for the common one. In a full patch a
// totalCount below 1 marks the download and a positive one the applying of its files.
void POPUP_Download::OnPatchProgressCallback(int32_t count, int32_t totalCount, float progress,
                                             int32_t fullPatchIndex, eQVRPatch_ApplyState state,
                                             int64_t totalSize, int64_t downloadedSize,
                                             bool showSizes) {
  std::string suffix;
  if (showSizes && state != eQVRPatch_ApplyState::RecoveryCheck) {
    suffix =
        " (" + WQX_Text::GetByteSize(downloadedSize) + "/" + WQX_Text::GetByteSize(totalSize) + ")";
  }
  // The count starts at 1, so the files before the current one are count - 1. The third of four
  // files at half gives (2 + 0.5) / 4 = 0.625. A total of zero counts as done, which also avoids a
  // division by zero.
  const float p = totalCount > 0
                      ? (static_cast<float>(count - 1) + progress) / static_cast<float>(totalCount)
                      : 1.0f;
  if (fullPatchIndex == 0) {
    if (state == eQVRPatch_ApplyState::RecoveryCheck) {
      m_PatchProgress->set_value(p);
      m_InfoText->set_text(GlobalData::GetLocalizeText("POPUP_Download_CheckPatch"));
      m_ProgressText->set_text(
          GlobalData::GetLocalizeText("POPUP_Download_Downloading", Percent(p, 0)));
    } else {
      // The single files come last, so the shares of the full patches are already behind them.
      // With weights 0.1 and 0.9 and p at 0.625 the bar stands at 0.1 + 0.5625 = 0.6625, and the
      // text shows "66%".
      const float q =
          mStep0 + mStep1 + mStep2 + mStep3 + mStep4 + mStep5 * (totalCount < 1 ? 1.0f : p);
      m_PatchProgress->set_value(q);
      const bool download = state == eQVRPatch_ApplyState::Download;
      m_InfoText->set_text(GlobalData::GetLocalizeText(download ? "POPUP_Download_StateUpdate"
                                                                : "POPUP_Download_StateApply"));
      m_ProgressText->set_text(
          GlobalData::GetLocalizeText(
              download ? "POPUP_Download_Downloading" : "POPUP_Download_Apply", Percent(q, 0)) +
          suffix);
    }
  } else {
    m_InfoText->set_text(GlobalData::GetLocalizeText("POPUP_Download_FullPatch"));
    const bool main = fullPatchIndex == 1;
    if (totalCount < 1) {
      // Each full patch has a download share followed by an apply share. With both patches
      // present, the main download at half gives 0.1 + 0.15 x 0.5 = 0.175, and the common download
      // starts at 0.4. The text shows the progress of this download alone, not the place on the
      // whole bar.
      const float a = main ? mStep0 : mStep0 + mStep1 + mStep2;
      const float b = main ? mStep1 : mStep3;
      m_PatchProgress->set_value(a + b * progress);
      m_ProgressText->set_text(
          GlobalData::GetLocalizeText("POPUP_Download_Downloading", Percent(progress, 0)) + suffix);
    } else {
      // Applying is measured in files: 10 of 20 in the main patch gives 0.1 + 0.15 + 0.5 x 0.15 =
      // 0.325 on the bar and "50%" in the text.
      const float f = static_cast<float>(count) / static_cast<float>(totalCount);
      m_ProgressText->set_text(GlobalData::GetLocalizeText("POPUP_Download_Apply", Percent(f, 0)) +
                               suffix);
      m_PatchProgress->set_value(main ? mStep0 + mStep1 + f * mStep2
                                      : mStep0 + mStep1 + mStep2 + mStep3 + f * mStep4);
    }
  }
  // The second bar follows the current item only, so it starts over with each one while the main
  // bar moves on.
  m_PatchApplyProgress->set_value(progress);
  m_ApplyProgressText->set_text(
      state == eQVRPatch_ApplyState::RecoveryCheck ? std::string() : Percent(progress, 1));
}

// Ends a download pass or a retry. An empty error is success, a disk-full prefix leads to a
// message and Quit, and any other error asks the player. The disk is handled apart because another
// attempt would meet the same full disk.
void POPUP_Download::OnPatchCompleteCallback(const std::string& error, bool retryRequired) {
  if (error.empty()) {
    Finish(true);
    return;
  }
  engine::Ref<POPUP_Download> self(this);
  if (error.starts_with(QVRPatch::DISKFULL_PREFIX)) {
    // The prefix only marks the kind of failure. It is cut off so that the log and the onDiskFull
    // hook get the bare cause.
    const std::string cause = error.substr(QVRPatch::DISKFULL_PREFIX.size());
    engine::Log::Warning("POPUP_Download: the disk is full: " + cause);
    if (onDiskFull) onDiskFull(cause);
    // The player reads which download could not be saved; the system's message is the log's.
    POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("POPUP_Download_DiskFullException",
                                                         QVRPatch::Instance().DiskFullFile()),
                             {PopupMessageButton(0, "POPUP_OK", true)},
                             [self](int, const ValueArray&) {
                               if (POPUP_Download* alive = self.get()) alive->Quit();
                             });
    return;
  }
  // Both error popups share this handler, so button 0 must mean Retry and button 1 Close in each
  // of them. Closing a forced patch asks once more before the game quits.
  const auto answer = [self](int btnId, const ValueArray&) {
    POPUP_Download* alive = self.get();
    if (alive == nullptr) return;
    if (btnId == 0) {
      alive->Retry();
    } else if (QVRPatch::Instance().RequireForced()) {
      POPUP_Message::OpenCancelOkPopup("POPUP_Download_DownloadCancelWarning",
                                       [self](int again, const ValueArray&) {
                                         if (POPUP_Download* still = self.get())
                                           again == 1 ? still->Retry() : still->Quit();
                                       });
    } else {
      // The failed file is deleted before the popup finishes, since Finish goes on to clear the
      // patcher's state.
      QVRPatch::Instance().DeleteFailedFile();
      alive->Finish(true);
    }
  };
  // The first failure offers only Retry. After one retry the count is 1 and a Close button joins
  // it, unless the pass says that a retry is required.
  if (mDownloadRetryCount == 0 || retryRequired) {
    POPUP_Message::OpenPopup("POPUP_Download_DownloadError",
                             {PopupMessageButton(0, "ico_ok", "POPUP_Retry", true)}, answer);
  } else {
    POPUP_Message::OpenPopup("POPUP_Download_DownloadErrorConfirm",
                             {PopupMessageButton(1, "ico_cancel", "POPUP_Close", true),
                              PopupMessageButton(0, "ico_ok", "POPUP_Retry", true)},
                             answer);
  }
}

void POPUP_Download::Retry() {
  // Counted before the new pass starts, so that a failure of this pass already finds the higher
  // count and offers Close.
  ++mDownloadRetryCount;
  engine::Ref<POPUP_Download> self(this);
  // The retry pass answers through the same completion, so a second failure asks again.
  StartTask(QVRPatch::Instance().RetryDownload(
                [self](int32_t count, int32_t total, float progress, int32_t index,
                       eQVRPatch_ApplyState state, int64_t totalSize, int64_t downloaded,
                       bool showSizes) {
                  if (POPUP_Download* alive = self.get())
                    alive->OnPatchProgressCallback(count, total, progress, index, state, totalSize,
                                                   downloaded, showSizes);
                },
                [self](const std::string& error, bool retry) {
                  if (POPUP_Download* alive = self.get())
                    alive->OnPatchCompleteCallback(error, retry);
                }),
            "POPUP_Download.Retry");
}

void POPUP_Download::Finish(bool clearing) {
  // Several paths can end the popup, and the closing task must run only once. A second run would
  // fade and close a popup that is already closing.
  if (mFinished) return;
  mFinished = true;
  StartTask(FinishTask(clearing), "POPUP_Download.Finish");
}

// Closes the popup in a fixed order: expansion file, waiting pictures, full bars, patcher state,
// fade, then skins and sounds. Clear has to come after DownloadOBB, which works through a pointer
// obtained from the patcher. Skins and sounds are loaded once the frame is invisible and before
// Close hands control back to the opener.
engine::Task POPUP_Download::FinishTask(bool clearing) {
  co_await DownloadOBB();
  StopWaitingImages();
  m_PatchProgress->set_value(1.0f);
  m_ProgressText->set_text("100%");
  m_PatchApplyProgress->set_value(1.0f);
  m_ApplyProgressText->set_text("");
  if (clearing) {
    QVRPatch::Instance().Clear();
    // From now on a bundle that fails to load is recorded and offered for download again.
    if (!QVRBundleManager::HasOnLoadFailedHandler()) {
      QVRBundleManager::SetOnLoadFailedHandler([](const std::string& path) {
        if (GameMain* main = GameMain::Instance()) main->OnAssetbundleLoadFailed(path);
      });
    }
  }
  const std::shared_ptr<bool> faded = Fade(*m_Frame, 0.0f);
  while (!*faded) co_await engine::NextFrame{};
  set_DefaultPlaySoundWhenClosed(false);
  if (SkinManager* skins = SkinManager::Instance()) skins->LoadAllSkinFromBundleManager();
  SoundPort::Get().PreloadFromAssetBundle();
  Close();
}

// Fetches the Android expansion file if the patch names one and the stored copy does not have its
// version. A failure is only logged, so the popup still finishes without the file.
engine::Task POPUP_Download::DownloadOBB() {
  QVRPatch& patch = QVRPatch::Instance();
  PatchOBBInfo* obb = patch.GetOBBInfo();
  if (obb == nullptr) co_return;
  std::string path = GlobalData::GetAndroidOBBMainPath();
  std::error_code ec;
  // The calls with an error code report trouble without throwing. If the existence check fails it
  // yields false, and the file is then treated as absent.
  if (!path.empty() && std::filesystem::exists(path, ec)) {
    const PatchOBBInfo* stored = patch.GetOBBPrevInfo();
    // A file without a stored record has no known version, so it is replaced just like one with a
    // different version.
    if (stored == nullptr || stored->VER != obb->VER) {
      std::filesystem::remove(path, ec);
      if (ec) engine::Log::Warning("POPUP_Download: the old expansion file stays: " + ec.message());
    } else {
      // An empty path marks the file as current, and the test below then leaves without a
      // download.
      path.clear();
    }
  }
  if (path.empty() || !obb->IsValidURL()) co_return;
  m_PatchApplyProgress->set_value(0.0f);
  engine::Ref<POPUP_Download> self(this);
  // A named callback: a temporary in the awaited call's full expression is destroyed twice by the
  // compiler's coroutine lowering, which releases the popup's reference once too often.
  PatchOBBInfo::delegateDownloadCallback report = [self](bool complete, float progress,
                                                         const std::string& error) {
    POPUP_Download* alive = self.get();
    if (alive == nullptr) return;
    if (!error.empty())
      engine::Log::Warning("POPUP_Download: the expansion file did not arrive: " + error);
    // Only an intermediate report moves the bar. FinishTask sets it to full once the download has
    // returned.
    if (!complete && error.empty()) alive->m_PatchApplyProgress->set_value(progress);
  };
  co_await obb->OBBDownload(path, std::move(report));
}

void POPUP_Download::StartWaitingImages() {
  // The flag must be set before the task starts, because the loop in WaitingImages runs only while
  // it is true.
  mWaitingPlaying = true;
  StartTask(WaitingImages(), "POPUP_Download.Waiting");
}

void POPUP_Download::StopWaitingImages() {
  if (!mWaitingPlaying) return;
  mWaitingPlaying = false;
  // The loop ends at its next check while the picture fades out on its own. Nobody waits for this
  // fade, so the returned flag is dropped.
  Fade(*m_WaitingImageFrame, 0.0f);
}

// Shows the patcher's pictures in turn, each for its own ShowTime in seconds, until the playing
// flag is cleared. With times of 3 and 5 the second picture comes after 3 seconds and the first
// returns 5 seconds later.
engine::Task POPUP_Download::WaitingImages() {
  const auto& info = QVRPatch::Instance().GetWaitingInfo();
  if (!info || info->ValueDataList.empty()) {
    // With nothing to show, the flag is taken back, so StopWaitingImages does not fade a frame
    // that was not shown and a later answer may try again.
    mWaitingPlaying = false;
    co_return;
  }
  // A copy: the patcher's list goes with its Clear while the last value still shows.
  const std::vector<QVRPatch::PatchWaitingInfo::WaitValueData> values = info->ValueDataList;
  m_WaitingImageFrame->set_alpha(1.0f);
  size_t index = 0;
  bool shown = false;
  mWaitingTimer = 0.0f;
  while (mWaitingPlaying) {
    // The shown flag lets the first picture load at once without moving the index past it. Later
    // passes step forward and wrap round at the end of the list.
    if (!shown || mWaitingTimer >= values[index].ShowTime) {
      mWaitingTimer = 0.0f;
      if (shown) index = (index + 1) % values.size();
      shown = true;
      const std::string url = values[index].GetURL();
      // The loader is left alone when the address stays the same, so a list with one picture does
      // not reload it at each turn.
      if (m_WaitingImageLoader->ImageURL() != url) {
        m_WaitingImageLoader->UnSet();
        m_WaitingImageLoader->Setup(url, url,
                                    GlobalData::WebImageSavePath(PATCH_WAITING_PATH, url));
      }
    }
    co_await engine::NextFrame{};
    // Unscaled time keeps the pictures changing at real speed even if the game's time scale is
    // altered or stopped.
    mWaitingTimer += engine::Time::unscaledDeltaTime();
  }
}

void RegisterPOPUP_DownloadTemplate() {
  engine::TemplateRegistry::Register("Prefabs/POPUP/POPUP_Download", [](engine::TemplateBuilder&
                                                                            b) {
    using namespace template_parts;
    PopupParts<POPUP_Download> parts =
        PopupRoot<POPUP_Download>(b, POPUP_Download::kPopupName, 900, 560);
    POPUP_Download& popup = parts.popup;
    // The whole frame fades, texts and bars with it.
    popup.m_Frame = popup.m_FrameRoot;
    engine::TemplateNode waiting = Child(parts.frame, "WaitingImageFrame", {0, 130, 0});
    // The frame is 480 x 270 and the picture inside it 460 x 250, which leaves a border of 10
    // units on each side if both are centred. The picture sits under this node, so it fades with
    // the frame.
    popup.m_WaitingImageFrame = &Widget<UISprite>(waiting, 480, 270, 2);
    engine::TemplateNode loader = Child(waiting, "Loader");
    Widget<UITexture>(loader, 460, 250, 3);
    popup.m_WaitingImageLoader = &loader.Add<WQYarrow_ImageLoader>();
    popup.m_InfoText = &Widget<UILabel>(Child(parts.frame, "InfoText", {0, -40, 0}), 800, 40, 3);
    popup.m_PatchProgress = &Child(parts.frame, "PatchProgress", {0, -90, 0}).Add<UIProgressBar>();
    popup.m_ProgressText =
        &Widget<UILabel>(Child(parts.frame, "ProgressText", {0, -130, 0}), 800, 40, 3);
    popup.m_PatchApplyProgress =
        &Child(parts.frame, "ApplyProgress", {0, -170, 0}).Add<UIProgressBar>();
    popup.m_ApplyProgressText =
        &Widget<UILabel>(Child(parts.frame, "ApplyText", {0, -210, 0}), 800, 40, 3);
  });
}
