/*
 * Holds the state shared by all requests and the single pool they return to.
 */
#include "ui/TooltipProperty.h"

#include "ui/TooltipFrameBase.h"

TooltipProperty::~TooltipProperty() = default;

TooltipFrameBase* TooltipProperty::GetTooltipFrame() const {
  return mTooltipFrame.get();
}

std::vector<std::unique_ptr<TooltipProperty>>& TooltipProperty::Pool() {
  static std::vector<std::unique_ptr<TooltipProperty>> pool;
  return pool;
}

void TooltipProperty::PUSH(std::unique_ptr<TooltipProperty> record) {
  if (record == nullptr) return;
  // Unset comes before pooling, because POP hands records out as they are.
  record->Unset();
  Pool().push_back(std::move(record));
}

int TooltipProperty::PoolSize() {
  return static_cast<int>(Pool().size());
}

void TooltipProperty::ClearPool() {
  Pool().clear();
}

void TooltipProperty::Setup(UIWidget* clickedWidget) {
  mClickedWidget = clickedWidget;
  mTooltipPosition = eTooltipPosition::Auto;
  mCustomWorldPosition = engine::Vector3::zero;
}

void TooltipProperty::Unset() {
  // The custom point and pivot keep their old values; position Auto is what marks them as not in
  // use.
  mTooltipPosition = eTooltipPosition::Auto;
  mClickedWidget = nullptr;
  mCustomMaxWidth = 0;
  // The frame may be absent, as after a refusal for lack of one. Its link handling is detached
  // before its contents are cleared.
  if (TooltipFrameBase* frame = mTooltipFrame.get()) {
    frame->CheckInsideTooltip(true);
    frame->Clear();
  }
  mTooltipFrame = nullptr;
}

void TooltipProperty::SetCustomPosition(float x, float y, float z, eTooltipPivot pivot) {
  mCustomWorldPosition = {x, y, z};
  mTooltipPosition = eTooltipPosition::Custom;
  mCustomPivot = pivot;
}
