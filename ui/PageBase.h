#pragma once
// PageBase: the base of every full-screen page ("PAGE_" and its name). The page loader makes the
// page from its template, drives it through its life cycle and releases it when the next page
// loads; nearly every hook has a neutral answer, so a page overrides only what it needs.
//
// One load, in the loader's order: (ConvertShortcutParams), CheckValidParam, Params set; the old
// page's HidePage and release; Init (state Init), whose PostInit task the loader steps once per
// frame to its end, EndInit; ShowPage (state Show); Begin (state Begin); next frame CheckMenu when
// the page came from another; the frame after, BeginFinished (state BeginFinished). Leaving:
// HidePage, UnInit, OnDestroyPage. The state never goes back from UnInit.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIAtlas.h"
#include "framework/core/AnyValue.h"

class WaitEventDelegate;

class PageBase : public engine::Behaviour {
  ENGINE_COMPONENT(PageBase, engine::Behaviour)

 public:
  enum class ePageCurrentState : int {
    Awake = 0,
    Init = 1,
    Show = 2,
    Begin = 3,
    BeginFinished = 4,
    Hide = 5,
    UnInit = 6
  };
  enum class ePageExitConfirmType : int { None = 0, Confirm = 1, Cannot = 2 };

  // ---- template settings ----
  std::string m_PageName;
  bool m_DestryWhenRelease = false;

  ENGINE_OPTIONAL_REFS(mCachedAtlases)

  const ValueArray& Params() const { return mParams; }
  void set_Params(ValueArray parameters) { mParams = std::move(parameters); }
  ePageCurrentState CurrentState = ePageCurrentState::Awake;
  bool WebViewCheckIgnore() const { return mWebViewCheckIgnore; }
  bool PackagePopupCheckIgnore() const { return mPackagePopupCheckIgnore; }
  bool DestroyWhenRelease() const { return m_DestryWhenRelease; }

  // State Init, the page activated, the dialogue manager initialised, the atlases' byte images
  // loaded; returns the PostInit task for the loader to step.
  engine::Task Init();
  // One loading step done: the loading gauge shows step / max (1 without a max or past it).
  void LoadingStep();

  // ---- hooks, in slot order ----
  virtual bool CheckValidParam(const ValueArray& /*parameters*/) { return true; }
  virtual ePageExitConfirmType PageExitConfirmType(bool /*byBackKey*/) {
    return ePageExitConfirmType::None;
  }
  virtual std::string GetPageExitConfirmMessage(bool /*byBackKey*/) { return {}; }
  virtual bool ProcessWhenPageBack() { return false; }
  virtual bool AutoEnableCompleteNotification() { return true; }
  virtual bool AutoEnableCollectionNotification() { return true; }
  virtual bool AutoEanbleUEventProgressNotification() { return true; }
  virtual bool GlobalNotifyIgnore() { return false; }
  // The page's own set-up; the base waits one frame.
  virtual engine::Task PostInit();
  virtual void EndInit() {}
  // Releases the atlases' byte images, state UnInit, the dialogue manager un-initialised.
  virtual void UnInit();
  virtual void OnDestroyPage() {}
  virtual void Refresh() {}
  // State Hide, the page deactivated. An override may hold the loader through the wait counter.
  virtual void HidePage(WaitEventDelegate* wait);
  // State Show, the page under the parent (zero position, unit scale, the parent's layer).
  virtual void ShowPage(WaitEventDelegate* wait, engine::GameObject* parent);
  // State Begin and, unless switched off, the main music. Overrides call the base first.
  virtual void Begin();
  virtual void BeginFinished() { CurrentState = ePageCurrentState::BeginFinished; }
  virtual void CheckMenu() {}
  virtual ValueArray ConvertShortcutParams(std::string_view /*parameter*/) { return {}; }
  virtual std::string GetLoadingParam() { return {}; }
  virtual bool IsRelayLoading() { return false; }
  virtual bool HandleBackKeyClicked() { return false; }
  virtual void OnReActive(std::string_view /*popupName*/, bool /*interaction*/) {}
  virtual bool PvPAvailable() { return true; }
  virtual void RunShortcutParam(std::string_view /*parameter*/) {}

 protected:
  int mLoadingGaugeMax = 0;
  int mLoadingGaugeStep = 0;
  bool mPlayMainMusic = true;
  bool mWebViewCheckIgnore = false;
  bool mPackagePopupCheckIgnore = false;

 private:
  ValueArray mParams;
  std::vector<engine::Ref<UIAtlas>> mCachedAtlases;
};
