#pragma once
// POPUP_Download: the popup every patch pass runs in. On the first start it runs the game's
// initialisation first; then it fetches the patch lists, stops for a newer application, and either
// closes (the default flow: a pending patch waits for the check after the login) or runs the
// download pass with its size warning, progress, retries and the full-disk stop. It closes only
// through its finish; the other exits quit the application.
//
//   POPUP_Download::OpenPopup(false, 0.01f, onClosed, onGameInitialised);
//
// A retry pass that fails again offers retry or close again; failed entries are never stored as
// done (closing deletes their files, so the next pass fetches them).
//
// The frame fades in when the popup opens (the opening waits for it) and out before it closes.
// While a download runs the list's waiting images take turns in the waiting frame, each for its
// show time, from the web-image cache folder PATCH_WAITING_PATH.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "startup/PatchEnums.h"
#include "startup/QVRPatch.h"
#include "startup/StartDevicePort.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

class PopupDownloadProperty : public PopupProperty {
 public:
  PopupDownloadProperty();
  bool m_Recovery = false;
  delegatePopupCallback init_callback;  // once the game's initialisation has finished
};

class POPUP_Download : public PopupBase {
  ENGINE_COMPONENT(POPUP_Download, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_Download";
  static constexpr const char* PATCH_WAITING_PATH = "patchwait";
  static constexpr float kFadeSeconds = 0.2f;
  // Hears a patch that stopped because the disk is full (the error, as its box shows it), for
  // whoever ends the run beside the box (the client's exit line).
  static inline std::function<void(const std::string& error)> onDiskFull;
  // Hears the patch lists that did not arrive, with what failed in the player's words (as the box
  // shows it), for a run that has nobody to answer the box (the client's exit line).
  static inline std::function<void(const std::string& words)> onListsFailed;
  // What failed, in the player's words, for the fetch failure the patch reports.
  static std::string FetchFailureText(QVRPatch::FetchFailure failure);

  engine::Ref<UIWidget> m_Frame;
  engine::Ref<UILabel> m_InfoText;
  engine::Ref<UIProgressBar> m_PatchProgress;
  engine::Ref<UILabel> m_ProgressText;
  engine::Ref<UIProgressBar> m_PatchApplyProgress;
  engine::Ref<UILabel> m_ApplyProgressText;
  engine::Ref<UISprite> m_WaitingImageFrame;
  engine::Ref<WQYarrow_ImageLoader> m_WaitingImageLoader;
  ENGINE_REFS(m_Frame, m_InfoText, m_PatchProgress, m_ProgressText, m_PatchApplyProgress,
              m_ApplyProgressText, m_WaitingImageFrame, m_WaitingImageLoader)

  static void OpenPopup(bool recovery, float blockAlpha, delegatePopupCallback callback,
                        delegatePopupCallback initCallback = {});

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Open(WaitEventDelegate* wait, engine::GameObject* parent) override;
  void Begin() override;
  void UnInit() override;
  bool AutoEnableUEventProgressNotification() override { return false; }
  void HandleBackKeyClicked() override {}

  int RetryCount() const { return mDownloadRetryCount; }
  bool WaitingPlaying() const { return mWaitingPlaying; }

  // The step weights: fetch, main full patch (download, apply), common full patch (download,
  // apply), entries.
  float mStep0 = 0.1f, mStep1 = 0.1f, mStep2 = 0.1f, mStep3 = 0.1f, mStep4 = 0.1f, mStep5 = 0.5f;

 private:
  void Restart();
  engine::Task InitTask();
  // Android's storage permissions before the lists are fetched; a refusal never stops the patch.
  void CheckPermissions(const char* infoKey);
  void AskPermissions(bool requestOnly);
  engine::Task OnPermission(StartDevicePort::ePermissionResult result);
  void PatchBegin();
  void OnPatchInfoDownloadCallback(bool complete, float progress, const std::string& error);
  void Continue();
  void StartDownload();
  void OnPatchProgressCallback(int32_t count, int32_t totalCount, float progress,
                               int32_t fullPatchIndex, eQVRPatch_ApplyState state,
                               int64_t totalSize, int64_t downloadedSize, bool showSizes);
  void OnPatchCompleteCallback(const std::string& error, bool retryRequired);
  void CheckDownloadFileSize(int64_t size, bool showAlert);
  void OnSizeAnswer(int btnId);
  void Retry();
  void Finish(bool clearing);
  engine::Task FinishTask(bool clearing);
  // The Android expansion file of the new list, when it is missing or of another version.
  engine::Task DownloadOBB();
  void StartWaitingImages();
  void StopWaitingImages();
  engine::Task WaitingImages();
  void ShowProgress(float pass, const std::string& text);
  void Quit();

  PopupDownloadProperty* mProp = nullptr;
  int mDownloadRetryCount = 0;
  bool mFinished = false;
  bool mWaitingPlaying = false;
  float mWaitingTimer = 0.0f;
};

// Registers "Prefabs/POPUP/POPUP_Download".
void RegisterPOPUP_DownloadTemplate();
