#pragma once
// PopupBase: the base of every popup ("POPUP_" and its name). The popup manager makes it from its
// template and drives it; a subclass overrides the hooks it needs.
//
// Life: ConvertStringParam, Init (offset, record) -> next frame SetParent under the popup root ->
// next frame PostInit -> next frame Open and the open clip, which the manager waits for -> current
// -> next frame Begin, BeginFinished -> ... -> Close, the close clip -> OnCloseAnimFinished -> the
// manager releases it (UnInit, OnDestroyPopup, destroyed) and runs the record's callback.
//
// A subclass's Init sets its own switches (mWebViewCheckIgnore, mPackagePopupCheckIgnore,
// mHasOnlyCloseButton, the record's block alpha or clip type) first, then calls the base, then
// reads its record with PropertyAs; UnInit overrides release their own things and then call the
// base; Begin overrides call the base first.
//
// The base supplies the dimming block (and closing by a tap on it outside the frame), the close
// button, the open and close clips of the record's type, the panel-depth offset that puts the popup
// above the one below it (removed again exactly by UnInit), the close sound and the notice
// switches.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "ui/PopupProperty.h"

class WaitEventDelegate;

class PopupBase : public engine::Behaviour {
  ENGINE_COMPONENT(PopupBase, engine::Behaviour)

 public:
  PopupBase() = default;
  PopupBase(const PopupBase&) = default;

  // ---- template settings ----
  engine::Ref<UIWidget> m_PopupBlock;  // full-screen dimming block that catches taps
  engine::Ref<UIWidget> m_PopupRoot;
  engine::Ref<UIWidget> m_ContentsRoot;
  engine::Ref<UIWidget> m_FrameRoot;  // the visible frame: taps on it are not outside taps
  engine::Ref<UIButton> m_CloseButton;
  bool m_CloseWhenFrameOutside = true;
  bool m_DestroyWhenRelease = false;
  engine::Ref<UIWidget> m_AnimationTarget;

  ENGINE_OPTIONAL_REFS(m_PopupBlock, m_PopupRoot, m_ContentsRoot, m_FrameRoot, m_CloseButton,
                       m_AnimationTarget, mCachedChildPanels, mPopupAnimation, mCachedAtlases)
  ENGINE_METHODS(OnCloseClicked)

  // A popup template's step: every panel under the root is raised by the popup base depth, so that
  // a popup, its block included, lies above every page for drawing and for the hit-test.
  static void RaiseTemplatePanels(engine::GameObject& root);

  // ---- state ----
  int AddedPanelDepth() const { return mAddedPanelDepth; }
  PopupProperty* GetProperty() const { return mProperty.record.get(); }
  // The record's popup name, or empty text without a record.
  std::string PopupName() const;
  void set_DefaultPlaySoundWhenClosed(bool play) { mDefaultPlaySoundWhenClosed = play; }
  bool WebViewCheckIgnore() const { return mWebViewCheckIgnore; }
  bool PackagePopupCheckIgnore() const { return mPackagePopupCheckIgnore; }
  bool HasInteraction() const { return mHasInteraction; }
  void SetHasInteraction() { mHasInteraction = true; }
  // The record back from the popup (the manager takes it before releasing a closed popup).
  std::unique_ptr<PopupProperty> TakeProperty() { return std::move(mProperty.record); }

  // ---- what the manager calls, in the order of the life cycle ----
  virtual bool AutoEnableCompleteNotification() { return true; }
  virtual bool AutoEnableCollectionNotificaiton() { return true; }
  virtual bool AutoEnableUEventProgressNotification() { return true; }
  virtual void ConvertStringParam() {}
  virtual void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property);
  // Under the parent with unit scale and no rotation; the widgets learn of the new parent.
  void SetParent(engine::GameObject* parent);
  virtual void PostInit() {}
  // Local position zero, then the open clip (the wait counter counts it).
  virtual void Open(WaitEventDelegate* wait, engine::GameObject* parent);
  // Plays the "Open" clip when there is one, with the wait counter's and the given callback on its
  // end; without a clip nothing plays and nothing is called.
  virtual void PlayOpenAnimation(WaitEventDelegate* wait, std::function<void()> callback);
  virtual void OnOpenAnimFinished() {}
  virtual void Begin() {}
  // Calls the record's created callback with the popup.
  void BeginFinished();
  virtual void OnReActive(std::string_view /*popupName*/, bool /*interaction*/) {}
  // The back key reached the popup and it has no close button: the record's back-key callback.
  virtual void HandleBackKeyClicked();

  // ---- closing ----
  // Runs once: locks the back key until the manager finishes, plays the close sound (unless
  // switched off) and the close clip, then OnCloseAnimFinished.
  virtual void Close();
  // Close without the record's close callback.
  virtual void CloseDontCallback();
  // False without a "Close" clip; else plays it with the callback on its end.
  virtual bool PlayCloseAnimation(std::function<void()> callback);
  // Hands the popup to the manager, which releases it and runs the callback.
  virtual void OnCloseAnimFinished();
  // The close button's and the outside tap's target.
  void OnCloseClicked() { Close(); }

  // Releases the atlases' byte images, takes the panel offset back off, forgets the record and the
  // clip player.
  virtual void UnInit();
  virtual void OnDestroyPopup() {}

 protected:
  // The record as the popup's own record type; none, with an error, for a record of another type
  // (a subclass then closes as soon as it begins, answering -1).
  template <class T>
  T* PropertyAs() const;

  bool mWebViewCheckIgnore = false;
  bool mPackagePopupCheckIgnore = false;
  bool mHasOnlyCloseButton = false;
  bool mDefaultPlaySoundWhenClosed = true;

 private:
  // The record: owned by an open popup, never copied into a template's copy.
  struct Record {
    Record() = default;
    Record(const Record&) {}
    Record& operator=(const Record&) { return *this; }
    std::unique_ptr<PopupProperty> record;
  };

  void SetupBlockAndFrame();
  void SetupAnimation();

  int mAddedPanelDepth = 0;
  Record mProperty;
  std::vector<engine::Ref<UIPanel>> mCachedChildPanels;
  engine::Ref<engine::Animation> mPopupAnimation;
  bool mHasInteraction = false;
  bool mClosed = false;
  std::vector<engine::Ref<UIAtlas>> mCachedAtlases;
};

template <class T>
T* PopupBase::PropertyAs() const {
  PopupProperty* record = GetProperty();
  T* typed = dynamic_cast<T*>(record);
  if (typed == nullptr) {
    engine::Log::Error(name() + ": opened with a record of another type than " +
                       engine::TypeName<T>());
  }
  return typed;
}
