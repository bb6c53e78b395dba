#pragma once
// FlitterMiniData: the stored description of one tween of an authored sequence (its kind, timing
// and values), as the scene's authoring data holds it; Make turns it into a tween for an object.
#include <memory>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "framework/media/tween/FlitterMini.h"

class FlitterMiniData {
 public:
  enum class eRegistType : int32_t {
    ColorTo = 0,
    FadeTo = 1,
    AudioTo = 2,
    MoveTo = 3,
    ScaleTo = 4,
    RotateTo = 5,
    Shake = 6
  };
  enum class eShakeType : int32_t { Position = 0, Scale = 1, Rotation = 2 };

  // The tween on target when it is set, else on the given object; none for a kind it cannot build.
  std::shared_ptr<FlitterMini> Make(engine::GameObject& object) const;
  void VisitRefs(engine::RefVisitor& visitor);

  bool _header_toggle = true;  // authoring display state
  engine::Ref<engine::GameObject> target;
  eRegistType registType = eRegistType::ColorTo;
  float time = 0.0f;
  float delay = 0.0f;
  FlitterMini::EaseType easetype = FlitterMini::EaseType::linear;
  FlitterMini::LoopType looptype = FlitterMini::LoopType::none;
  float loopdelay = 0.0f;
  float loopcount = 0.0f;
  bool islocal = true;
  bool ignoretimescale = false;
  bool use_target = false;  // end value from transformValue, and pass the axis locks
  bool lockx = false;
  bool locky = false;
  bool lockz = false;
  bool use_from_to = false;         // pass a start value
  bool use_from_to_target = false;  // start value from transformFromValue
  engine::Color colorFromValue = engine::Color::white;
  engine::Color colorValue = engine::Color::white;
  float floatFromValue = 0.0f;   // start alpha or volume
  float floatValue = 0.0f;       // end alpha or volume
  float floatFromValue2 = 0.0f;  // start pitch
  float floatValue2 = 0.0f;      // end pitch
  engine::Ref<engine::Transform> transformFromValue;
  engine::Ref<engine::Transform> transformValue;
  engine::Vector3 vector3FromValue;
  engine::Vector3 vector3Value;  // end position, scale or rotation, or the shake amount
  eShakeType shake_type = eShakeType::Position;
  bool use_curve = false;  // stored with the record; playing does not consult it
  engine::AnimationCurve animationCurve{
      {engine::Keyframe(0.0f, 0.0f, 0.0f, 1.0f), engine::Keyframe(1.0f, 1.0f, 1.0f, 0.0f)}};
  std::string custom_id;
};
