#pragma once
// PAGE_Title: the page between the splash page and the game, and where every logout lands. It
// opens the download popup (which initialises the game), signs the player in (automatically with
// the last platform, or by a button), shows the terms and real-name popups when the account asks
// for them, applies a pending patch and, on a touch, leaves for "PAGE_Prolog" (a new account) or
// "PAGE_Main".
//
// The login runs through StartLoginPort; its progress comes back to OnLoginHandler, whose failure
// reports are decided by DecideLoginFailure (a table, in order).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ShellPlatformPort.h"
#include "data/eGlobalType.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/Enums.h"
#include "ui/PageBase.h"

class PAGE_Title : public PageBase {
  ENGINE_COMPONENT(PAGE_Title, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_Title";
  static constexpr float kConnectRetryDelay = 0.5f;
  static constexpr const char* DEFAULT_BG_IMAGE_DAY = "quarnwick_login";
  static constexpr const char* DEFAULT_BG_IMAGE_NIGHT = "quarnwick_login";
  static constexpr const char* DEFAULT_BG_RESOURCE_PATH = "images/quarnwick_login";
  // The title music fades in and out over this long while it plays, and out over the end's.
  static constexpr float kTitleMusicFade = 1.0f;
  static constexpr float kTitleMusicEndFade = 0.5f;

  // The title settings in force (the application property's title record).
  struct TitleSettings {
    int mPartNum = 0;
    std::string mTITLE_EFFECT, mBG_IMAGE_DAY, mBG_IMAGE_NIGHT, mBG_RESOURCE_PATH,
        mTITLE_EFFECT_RESOURCE;
    bool mShowBI = true;
    bool mFXBelowUI = false;
  };
  // Takes the current record's title settings, else the default record's, into `settings`; true
  // when the effect or one of the two background images changed. Without either record's title
  // settings the part number becomes 0 in the CN build and 3 elsewhere, the rest stays, and the
  // answer is false. Empty background names and path fall back to the built-in ones.
  static bool SetupProperty(TitleSettings& settings);
  // The background of the device's local hour: the day image from 06:00 to 17:59, else the
  // night image.
  static const std::string& BackgroundImageFor(const TitleSettings& settings, int localHour);

  // What a failed login report leads to (see DecideLoginFailure).
  enum class eLoginFailureAction : int {
    PlatformKickout,   // sign out, forget, toast the report's message, show the buttons
    RetryConnect,      // one retry 0.5 s later with the stored credentials
    ConnectFailed,     // forget, toast, show the buttons, patch check unless OnlyLogin
    ToastAndButtons,   // forget, toast the report's message, show the buttons
    MaintenanceCheck,  // forget, patch check, then the shell's disconnect handling
    ShellDisconnect,   // forget, the shell's disconnect handling
  };
  static eLoginFailureAction DecideLoginFailure(int32_t error, eLoginProgress progress,
                                                int retriesLeft, bool onlyLoginOption);

  // One region's brand image and brand title (image bytes; empty for none).
  struct TitleGlobalData {
    eGlobalType m_GlobalType = eGlobalType::WL;
    std::vector<uint8_t> m_BIImageAsset;
    engine::Vector3 m_BIImagePosition{};
    bool m_BIImagePixelPerfect = false;
    std::vector<uint8_t> m_BITitleAsset;
    engine::Vector3 m_BITitlePosition{};
    bool m_BITitlePixelPerfect = false;
  };
  // The entry of the region, else the one of WL (3), the fallback every list has; null for none.
  static const TitleGlobalData* FindGlobalBI(const std::vector<TitleGlobalData>& list,
                                             eGlobalType region);

  engine::Ref<UIWidget> m_Root;
  engine::Ref<UILabel> m_VersionText;
  engine::Ref<UIWidget> m_BackgroundCollider;
  engine::Ref<UILabel> m_LoggingInText;
  engine::Ref<UILabel> m_TouchToStartText;
  // Plays "start_show" (the label comes in) and then "start_idle".
  engine::Ref<engine::Animation> m_TouchToStartTween;
  engine::Ref<UIWidget> m_LoginBtnParent;
  engine::Ref<UIWidget> m_LoginMulti;
  engine::Ref<UIGrid> m_LoginBtnGrid;
  engine::Ref<UISprite> m_LoginPlatform;
  engine::Ref<UISprite> m_LoginIDPW;
  engine::Ref<UISprite> m_LoginGuest;
  engine::Ref<UISprite> m_LoginSinglePlatform;
  engine::Ref<UIWidget> m_PatchRecovery;
  engine::Ref<UIWidget> m_AccountSelect;
  engine::Ref<WQYarrow_ImageLoader> m_BGImageLoader;
  engine::Ref<UISpriteMulti> m_GameRating;
  engine::Ref<UISpriteMulti> m_GameRatingCN;
  engine::Ref<UIPanel> m_UIBelowPanel;
  engine::Ref<UIPanel> m_UIAbovePanel;
  engine::Ref<engine::GameObject> m_BIEffectParent;
  engine::Ref<WQYarrow_ImageLoader> m_BIImage;
  engine::Ref<WQYarrow_ImageLoader> m_BITitle;
  engine::Ref<UISprite> m_BI_Part2;
  engine::Ref<UISprite> m_BILine;
  engine::Ref<engine::GameObject> m_RegionMarkCN;
  engine::Ref<engine::GameObject> m_RegionMarkGlobal;
  // Shared: the page stays copyable as a template.
  std::shared_ptr<engine::AudioClip> m_TitleBGMClip;
  std::vector<TitleGlobalData> m_GlobalBIList;
  ENGINE_REFS(m_Root, m_VersionText, m_BackgroundCollider, m_LoggingInText, m_TouchToStartText,
              m_TouchToStartTween, m_LoginBtnParent, m_LoginMulti, m_LoginBtnGrid, m_LoginPlatform,
              m_LoginIDPW, m_LoginGuest, m_LoginSinglePlatform, m_PatchRecovery, m_AccountSelect,
              m_BGImageLoader, m_GameRating, m_GameRatingCN, m_UIBelowPanel, m_UIAbovePanel,
              m_BIEffectParent, m_BIImage, m_BITitle, m_BI_Part2, m_BILine, m_RegionMarkCN,
              m_RegionMarkGlobal)
  ENGINE_METHODS(OnTouchToStart, OnGuestClicked, OnIDPWClicked, OnPlatformClicked,
                 OnSinglePlatformClicked, OnPatchRecoveryClicked, OnAccountSelectClicked)

  PAGE_Title();

  bool AutoEnableCompleteNotification() override { return false; }
  bool AutoEnableCollectionNotification() override { return false; }
  bool AutoEanbleUEventProgressNotification() override { return false; }
  bool GlobalNotifyIgnore() override { return true; }
  bool PvPAvailable() override { return false; }
  engine::Task PostInit() override;
  void Begin() override;
  void UnInit() override;

  void OnTouchToStart();
  void OnGuestClicked();
  void OnIDPWClicked();
  void OnPlatformClicked();
  void OnSinglePlatformClicked();
  void OnPatchRecoveryClicked();
  void OnAccountSelectClicked();

  void LoginBtnParentEnabled(bool enabled);
  void UpdateLoggingText(const std::string& key);
  void OnLoginHandler(bool success, eLoginProgress progress, int32_t error,
                      const std::string& message);
  void OnLoginFinished(int btnId);
  void OnDownloadFinished();
  void OnGameInitCallback();
  void OnBIAnimCompleted();
  void DoLogin(LoginPlatform platform);

  bool LoginButtonsShown() const;
  bool TouchToStartShown() const;
  int ConnectRetriesLeft() const { return mLoginConnnectRetryCount; }
  const TitleSettings& Settings() const { return mSettings; }
  engine::GameObject* TitleBGMObject() const { return mTitleBGMObject.get(); }
  // The render queue the title effect was loaded at (-1 before it was).
  int TitleEffectRenderQueue() const { return mTitleEffectRenderQueue; }

 private:
  // Shows or hides a widget together with its collider (nothing for none).
  static void SetShown(UIWidget* widget, bool shown);
  void RefreshTitleUI();
  void RefreshRatingMarks();
  // Loads the background of the hour and the title effect; after a property change the old title
  // bundle goes first and the effect and the brand fade play again.
  engine::Task SetupBackground(bool afterPropertyChange);
  engine::Task UseBuiltInBackground();
  engine::Task LoadTitleEffect();
  void PlayTitleEffect();
  void DestroyTitleEffect();
  void UnloadTitleBundle();
  // The brand fade; the completion callback runs at its end only when asked.
  void PlayBrandFade(bool withCompletion);
  void FirstRunLanguage();
  void PreDoLogin();
  void OnPlatformLoginFinished(LoginPlatform platform, const std::string& error,
                               const std::string& userId, const std::string& accessToken,
                               const std::string& userName, int extra,
                               const std::string& addedMessage);
  engine::Task PlatformLoginAtEndOfFrame(LoginPlatform platform, std::string error,
                                         std::string userId, std::string accessToken,
                                         std::string userName);
  void OnCloseTOSPopup();
  void CheckPatchContinue(std::function<void()> next);
  void BeginTouchToStart();
  void PlayTouchToStart();
  void StopTouchToStart();
  void OpenNotice();
  void RestoreWithdrawal();
  engine::Task RetryConnectLater();

  // Places the region's brand image and title; each shows only when its bytes make a texture
  // (the image also only with mShowBI), else it is hidden.
  void SetupGlobalBI();
  static void ShowBI(WQYarrow_ImageLoader* loader, const std::vector<uint8_t>* bytes,
                     const engine::Vector3& position, bool pixelPerfect,
                     std::shared_ptr<engine::Texture2D>& texture);

  TitleSettings mSettings;
  engine::Ref<engine::GameObject> mTitleBGMObject;
  engine::Ref<engine::AssetBundle> mTitleBundle;
  std::string mLoadedEffect;  // the effect id loaded into the cache, destroyed at the end
  int mTitleEffectRenderQueue = -1;
  std::shared_ptr<engine::Texture2D>
      mBIImageTexture;  // shared: the page stays copyable as a template
  std::shared_ptr<engine::Texture2D> mBITitleTexture;
  int mLoginConnnectRetryCount = 2;
  bool mFromLogout = false;
  bool mFromProlog = false;
  KVL::DateTime mAppPropertyLoadTime;
};

// Registers "Prefabs/PAGE/PAGE_Title".
void RegisterPAGE_TitleTemplate();
