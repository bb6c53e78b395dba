/*
 * Opens a progress popup and moves its bar over time. ShowProgress either sets the bar at once or
 * starts a run in mNumFloat, which LateUpdate advances and writes to the bar until it ends; an
 * empty mNumFloat means that no run is on and the bar keeps its value. CloseAdvance stops the run,
 * fills the bar and closes now or after a wait.
 */
#include "ui/POPUP_Progress.h"

#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UISprite.h"
#include "ui/PopupManager.h"
#include "ui/TemplateParts.h"

void POPUP_Progress::OpenPopup(float blockAlpha, delegatePopupCreatedCallback created,
                               delegatePopupCallback closed, ValueArray parameters) {
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_PopupBlockAlpha = blockAlpha;
  record->m_CreatedCallback = std::move(created);
  record->m_Callback = std::move(closed);
  record->m_CallbackParams = std::move(parameters);
  // The answer stays 1 unless CloseAdvance stores another id before the close.
  record->SetCallbackBtnID(1);
  // Without a manager the record is dropped here and neither callback is called.
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_Progress::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
  PopupBase::Init(addedPanelDepth, std::move(property));
  set_DefaultPlaySoundWhenClosed(false);
}

void POPUP_Progress::UnInit() {
  mNumFloat.reset();
  PopupBase::UnInit();
}

void POPUP_Progress::ShowProgress(std::string_view textOrKey, float beginValue, float endValue,
                                  float duration) {
  m_Text->SetText(textOrKey);
  if (duration > 0.0f) {
    // The begin value is shown now, as LateUpdate writes the first moved value only later.
    m_Progress->set_value(beginValue);
    mNumFloat.emplace(beginValue, endValue, duration);
  } else {
    // A run still going must end, or the next LateUpdate would overwrite the end value.
    mNumFloat.reset();
    m_Progress->set_value(endValue);
  }
}

void POPUP_Progress::LateUpdate() {
  if (!mNumFloat) return;
  const bool ended = mNumFloat->Update();
  // The value is written before the run is dropped, so the last step also reaches the bar.
  m_Progress->set_value(mNumFloat->Value());
  if (ended) mNumFloat.reset();
}

void POPUP_Progress::CloseAdvance(int btnId, float waitSeconds) {
  // Otherwise a run would pull the bar back from full during the wait.
  mNumFloat.reset();
  m_Progress->set_value(1.0f);
  if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(btnId);
  if (waitSeconds > 0.0f) {
    StartTask(CloseAfter(waitSeconds), "CloseAdvance");
  } else {
    Close();
  }
}

engine::Task POPUP_Progress::CloseAfter(float seconds) {
  co_await engine::WaitSeconds{seconds};
  Close();
}

// ---- the template ----

namespace {

void BuildProgress(engine::TemplateBuilder& b) {
  using namespace template_parts;
  auto [popup, frame] = PopupRoot<POPUP_Progress>(b, POPUP_Progress::kPopupName, 640, 200);
  popup.m_CloseWhenFrameOutside = false;
  popup.m_Text = &LocalizedLabel(Child(frame, "Text", {0, 40, 0}), 560, 50, 2);
  engine::TemplateNode bar = Child(frame, "Bar", {0, -40, 0});
  UIProgressBar& progress = bar.Add<UIProgressBar>();
  UISprite& back = Widget<UISprite>(bar, 560, 30, 2);
  back.set_spriteName("img_progress_bg");
  back.set_type(UISprite::Type::Sliced);
  progress.backgroundWidget = &back;
  UISprite& fill = Widget<UISprite>(Child(bar, "Fill"), 560, 30, 3);
  fill.set_spriteName("img_progress_fill");
  fill.set_type(UIBasicSprite::Type::Filled);
  fill.set_fillDirection(UIBasicSprite::FillDirection::Horizontal);
  progress.foregroundWidget = &fill;
  progress.set_value(0.0f);
  popup.m_Progress = &progress;
}

}  // namespace

void RegisterPOPUP_ProgressTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_Progress::kPopupName),
                                     BuildProgress);
}
