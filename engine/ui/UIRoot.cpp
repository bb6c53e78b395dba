/*
 * Keeps the list of enabled roots and scales each root so that its active height in units spans 2
 * world units, whatever the screen's size. activeHeight decides that height from the scaling
 * style; pixelSizeAdjustment and UpdateScale both derive from it, so sizes in units and the
 * transform agree. The scale is worked out again at Awake, Start and each Update, which picks up a
 * resized screen.
 */
#include "engine/ui/UIRoot.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

using engine::Screen;
using engine::Vector2;
using engine::Vector3;

UIRoot::~UIRoot() {
  // Removing a root that OnDisable already took out does nothing; a root left in the list would
  // give Broadcast a dangling pointer.
  list_.erase(std::remove(list_.begin(), list_.end(), this), list_.end());
}

UIRoot::Scaling UIRoot::activeScaling() const {
  return scalingStyle == Scaling::ConstrainedOnMobiles ? Scaling::Flexible : scalingStyle;
}

int UIRoot::activeHeight() const {
  int sw = std::max(Screen::width(), 1), sh = std::max(Screen::height(), 1);
  if (activeScaling() == Scaling::Flexible) {
    if (sh < minimumHeight) return minimumHeight;
    if (sh > maximumHeight) return maximumHeight;
    return sh;
  }
  float aspect = static_cast<float>(sw) / static_cast<float>(sh);
  float initial = static_cast<float>(manualWidth) / static_cast<float>(std::max(manualHeight, 1));
  if (fitWidth && fitHeight) {
    // A screen narrower than the manual shape gets more height so that the full width still fits:
    // for 1280x720 on a 1024x768 screen, 1280 / 1.333 gives 960.
    return aspect < initial ? engine::Mathf::RoundToInt(static_cast<float>(manualWidth) / aspect)
                            : manualHeight;
  }
  if (fitWidth) return engine::Mathf::RoundToInt(static_cast<float>(manualWidth) / aspect);
  return manualHeight;
}

float UIRoot::pixelSizeAdjustment() const {
  // Units per screen pixel: an active height of 720 on a 1440 pixel screen gives 0.5.
  return static_cast<float>(activeHeight()) / static_cast<float>(std::max(Screen::height(), 1));
}

float UIRoot::GetPixelSizeAdjustment(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (auto* root = o->GetComponent<UIRoot>()) return root->pixelSizeAdjustment();
  }
  return 1.0f;
}

Vector2 UIRoot::ScreenSizeInUnits(const UIRoot* root) {
  Vector2 px(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  return root != nullptr ? px * root->pixelSizeAdjustment() : px;
}

void UIRoot::UpdateScale() {
  float s = 2.0f / static_cast<float>(std::max(activeHeight(), 1));
  Vector3 scale(s, s, s);
  // Update comes here every frame, so an unchanged scale is not written to the transform again.
  if (!(transform().localScale() == scale)) transform().set_localScale(scale);
  ROOT_SCALE = scale;
}

void UIRoot::ApplyLabelColorPreset(std::string_view name, UILabel& label) const {
  if (m_LabelColorPresetData) m_LabelColorPresetData->Apply(name, label);
}

void UIRoot::Broadcast(std::string_view method, const engine::MessageArg& arg) {
  std::vector<UIRoot*> roots = list_;  // receivers may add or remove roots
  for (UIRoot* r : roots) r->gameObject().BroadcastMessage(method, arg);
}

void UIRoot::Awake() {
  UpdateScale();
}

void UIRoot::OnEnable() {
  // A root listed twice would receive each broadcast twice.
  if (std::find(list_.begin(), list_.end(), this) == list_.end()) list_.push_back(this);
}

void UIRoot::OnDisable() {
  list_.erase(std::remove(list_.begin(), list_.end(), this), list_.end());
}

void UIRoot::Start() {
  UpdateScale();
}

void UIRoot::Update() {
  UpdateScale();
}
