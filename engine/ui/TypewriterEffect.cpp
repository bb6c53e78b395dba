/*
 * Reveals a label's text as a growing prefix. ResetToBeginning captures the text, Update turns
 * elapsed time into a count of units, and Show writes that prefix back, so mFullText holds the
 * whole text while the label is cut short.
 */
#include "engine/ui/TypewriterEffect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/RealTime.h"
#include "engine/ui/UILabel.h"
#include "kvl/data/Utf16.h"

void TypewriterEffect::ResetToBeginning() {
  UILabel* label = gameObject().GetComponent<UILabel>();
  mFullText = label != nullptr ? label->text() : std::string();
  mTotal = KVL::Utf16::Length(mFullText);
  mElapsed = 0.0f;
  mActive = true;
  Show(0);
  if (mTotal == 0) Finish();
}

void TypewriterEffect::Finish() {
  if (!mActive) return;
  // Cleared before the callbacks run, so one that calls Finish returns at once and one that
  // restarts typing stays active.
  mActive = false;
  Show(mTotal);
  EventDelegate::Execute(onFinished);
}

void TypewriterEffect::Clear() {
  mActive = false;
  mElapsed = 0.0f;
}

void TypewriterEffect::Show(size_t units) {
  mShown = units;
  if (UILabel* label = gameObject().GetComponent<UILabel>())
    label->set_text(std::string(KVL::Utf16::Prefix(mFullText, units)));
}

void TypewriterEffect::Update() {
  if (!mActive) return;
  mElapsed += engine::RealTime::deltaTime();
  const double speed = charsPerSecond > 0 ? charsPerSecond : 1;
  // At 20 units a second, 0.26 s gives 5.2, so 5 units show.
  const double typed = std::floor(static_cast<double>(mElapsed) * speed);
  if (typed >= static_cast<double>(mTotal)) {
    Finish();
  } else if (static_cast<size_t>(typed) != mShown) {
    Show(static_cast<size_t>(typed));
  }
}
