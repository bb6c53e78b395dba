#pragma once
// PopupProperty: the record a popup is opened with. A caller (usually a popup's static OpenPopup)
// fills it, names the popup and hands it to PopupManager::OpenPopup, which owns it from then on:
// the popup keeps it while open and the manager runs its close callback when the popup has gone.
//
// The close callback (delegatePopupCallback) gets the id of the pressed button, -1 when the popup
// closed without one (close button, outside tap, back key), and the record's parameters. It runs
// once, after the popup was released and the popup below it made current again; not after
// CloseDontCallback or PopupManager::CloseAll. A callback that reaches into a screen holds it with
// ScreenCallback, so that it is skipped once that screen is gone.
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Ref.h"
#include "framework/core/AnyValue.h"
#include "ui/PopupAnimationType.h"

class PopupBase;

using delegatePopupCallback = std::function<void(int btnId, const ValueArray& parameters)>;
using delegatePopupCreatedCallback = std::function<void(PopupBase& popup)>;
using delegatePopupBackKeyCallback = std::function<void(PopupBase& popup)>;

class PopupProperty {
 public:
  PopupProperty() = default;
  virtual ~PopupProperty() = default;

  ePOPUP_ANIMATION_TYPE m_AnimationType = ePOPUP_ANIMATION_TYPE::None;
  float m_PopupBlockAlpha = 0.6f;
  std::string m_PopupName;
  delegatePopupCallback m_Callback;
  delegatePopupCreatedCallback m_CreatedCallback;
  delegatePopupBackKeyCallback m_BackKeyCallback;
  ValueArray m_CallbackParams;
  std::string m_CustomParams;

  int CallbackBtnID() const { return mCallbackBtnID; }
  void SetCallbackBtnID(int btnId) { mCallbackBtnID = btnId; }
  void SetCallbackParams(ValueArray parameters) { m_CallbackParams = std::move(parameters); }
  // Calls the close callback with the stored id and parameters, then the id is -1 again. Without a
  // callback nothing changes.
  virtual void ExecuteCallback();

 private:
  int mCallbackBtnID = -1;
};

// A close callback that calls a method of a screen while that screen lives and does nothing after.
template <class T, class Method>
delegatePopupCallback ScreenCallback(T& screen, Method method) {
  static_assert(std::is_invocable_v<Method, T&, int, const ValueArray&>,
                "a method (int, const ValueArray&)");
  return [screen = engine::Ref<T>(screen), method](int btnId, const ValueArray& parameters) {
    if (T* alive = screen.get()) std::invoke(method, *alive, btnId, parameters);
  };
}
