/*
 * Turns a stored record into a live tween: Make chooses the object, fills a new argument table
 * with the timing and the values that the kind needs, and passes both to the matching FlitterMini
 * factory. Each call builds its own table, so changing the arguments of one tween touches neither
 * the record nor another tween made from it. VisitRefs hands the record's object and transform
 * references to a visitor.
 */
#include "framework/media/tween/FlitterMiniData.h"

std::shared_ptr<FlitterMini> FlitterMiniData::Make(engine::GameObject& object) const {
  engine::GameObject& t = target ? *target : object;
  auto args = std::make_shared<FlitterMiniArgs>();
  args->Set("customid", custom_id);
  args->Set("time", time);
  args->Set("delay", delay);
  args->Set("easetype", easetype);
  // Without a loop type the record's loopdelay and loopcount are ignored.
  if (looptype != FlitterMini::LoopType::none) {
    args->Set("looptype", looptype);
    args->Set("loopdelay", loopdelay);
    args->Set("loopcount", loopcount);
  }
  args->Set("islocal", islocal);
  args->Set("ignoretimescale", ignoretimescale);
  if (use_target) {
    args->Set("lockx", lockx);
    args->Set("locky", locky);
    args->Set("lockz", lockz);
  }

  // The end from another object's transform or the vector, the start likewise when asked for.
  auto vectorKind = [&](const char* toKey, const char* fromKey) {
    // Boxing a transform stores its scene object, not its current position. If the reference is
    // empty, the vector is used even with use_target set.
    if (use_target && transformValue)
      args->Set(toKey, *transformValue);
    else
      args->Set(toKey, vector3Value);
    if (use_from_to) {
      if (use_from_to_target && transformFromValue)
        args->Set(fromKey, *transformFromValue);
      else
        args->Set(fromKey, vector3FromValue);
    }
  };

  switch (registType) {
    case eRegistType::ColorTo:
      args->Set("color", colorValue);
      if (use_from_to) args->Set("colorfrom", colorFromValue);
      return FlitterMini::ColorTo(t, args);
    case eRegistType::FadeTo:
      args->Set("alpha", floatValue);
      if (use_from_to) args->Set("alphafrom", floatFromValue);
      return FlitterMini::FadeTo(t, args);
    case eRegistType::AudioTo:
      args->Set("volume", floatValue);
      if (use_from_to) args->Set("volumefrom", floatFromValue);
      args->Set("pitch", floatValue2);
      if (use_from_to) args->Set("pitchfrom", floatFromValue2);
      return FlitterMini::AudioTo(t, args);
    case eRegistType::MoveTo:
      vectorKind("position", "positionfrom");
      return FlitterMini::MoveTo(t, args);
    case eRegistType::ScaleTo:
      vectorKind("scale", "scalefrom");
      return FlitterMini::ScaleTo(t, args);
    case eRegistType::RotateTo:
      vectorKind("rotation", "rotationfrom");
      return FlitterMini::RotateTo(t, args);
    case eRegistType::Shake:
      // A shake has no start value, so use_from_to plays no part here.
      args->Set("amount", vector3Value);
      switch (shake_type) {
        case eShakeType::Position:
          return FlitterMini::ShakePosition(t, args);
        case eShakeType::Scale:
          return FlitterMini::ShakeScale(t, args);
        case eShakeType::Rotation:
          return FlitterMini::ShakeRotation(t, args);
      }
      // Reached by a stored number outside the enum, such as 7; the caller has to expect a null
      // tween.
      return nullptr;
  }
  return nullptr;
}

void FlitterMiniData::VisitRefs(engine::RefVisitor& visitor) {
  engine::VisitField(visitor, "target", target);
  engine::VisitField(visitor, "transformFromValue", transformFromValue);
  engine::VisitField(visitor, "transformValue", transformValue);
}
