#pragma once
// UIRoot: the top of a widget tree. It scales its object uniformly so that the screen's height is
// activeHeight units tall: local scale = 2 / activeHeight (for an orthographic UI camera of size
// 1).
//
//   Flexible              activeHeight = screen height in pixels, kept within
//                         [minimumHeight, maximumHeight]
//   Constrained           activeHeight = manualHeight (fitHeight); with fitWidth the manual width
//                         fills the screen's width instead, and with both the tighter of the two
//                         wins
//   ConstrainedOnMobiles  Constrained on phones, Flexible on the desktop player (this client)
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MessageArg.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UILabelColorPresetData.h"

class UILabel;

class UIRoot : public engine::Behaviour {
  ENGINE_COMPONENT(UIRoot, engine::Behaviour)

 public:
  static constexpr int kExecutionOrder = -500;

  enum class Scaling { Flexible = 0, Constrained = 1, ConstrainedOnMobiles = 2 };

  UIRoot() = default;
  UIRoot(const UIRoot& other) = default;
  ~UIRoot() override;

  // Every enabled root, in the order they were enabled.
  static const std::vector<UIRoot*>& list() { return list_; }
  // The current uniform scale of the (last rescaled) root.
  static inline engine::Vector3 ROOT_SCALE{1.0f, 1.0f, 1.0f};

  Scaling scalingStyle = Scaling::Flexible;
  int manualWidth = 1280;
  int manualHeight = 720;
  int minimumHeight = 320;
  int maximumHeight = 1536;
  bool fitWidth = false;
  bool fitHeight = true;

  Scaling activeScaling() const;
  int activeHeight() const;
  // Units per screen pixel.
  float pixelSizeAdjustment() const;
  // Of the root above an object (1 without one).
  static float GetPixelSizeAdjustment(const engine::GameObject& object);
  // The screen's size in the root's units (pixels without a root).
  static engine::Vector2 ScreenSizeInUnits(const UIRoot* root);

  // Applies the scale now.
  void UpdateScale();

  // The root's label colour presets (may be none).
  engine::Ref<UILabelColorPresetData> m_LabelColorPresetData;
  // Forwards to the preset asset when there is one.
  void ApplyLabelColorPreset(std::string_view name, UILabel& label) const;
  ENGINE_OPTIONAL_REFS(m_LabelColorPresetData)

  // Sends the named message to every object under every root.
  static void Broadcast(std::string_view method, const engine::MessageArg& arg = {});

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  static inline std::vector<UIRoot*> list_;
};
