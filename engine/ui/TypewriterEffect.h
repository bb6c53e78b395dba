#pragma once
// TypewriterEffect: types the text of the label on its object out letter by letter, at
// charsPerSecond UTF-16 units per second of the toolkit's clock (a code point is never cut in
// half). Setting a new text while it runs starts that text from the beginning on the next
// ResetToBeginning; Finish shows the whole text at once. onFinished is called once when the whole
// text shows, by typing or by Finish.
//
//   label.set_text(line);
//   typewriter.charsPerSecond = 15;
//   typewriter.ResetToBeginning();
//   EventDelegate::Add(typewriter.onFinished, shown, /*oneShot*/ true);
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventDelegate.h"

class UILabel;

class TypewriterEffect : public engine::Behaviour {
  ENGINE_COMPONENT(TypewriterEffect, engine::Behaviour)

 public:
  int charsPerSecond = 20;
  std::vector<EventDelegate> onFinished;

  // True while part of the text is still hidden.
  bool isActive() const { return mActive; }
  // Takes the label's current text and starts typing it from nothing.
  void ResetToBeginning();
  // Shows the whole text now (and calls onFinished when it was typing).
  void Finish();
  // Stops without a finish: the label keeps what it shows, nothing is called.
  void Clear();
  // The UTF-16 units shown so far.
  size_t Shown() const { return mShown; }

 protected:
  void Update() override;

 private:
  void Show(size_t units);

  std::string mFullText;
  size_t mTotal = 0;
  size_t mShown = 0;
  float mElapsed = 0.0f;
  bool mActive = false;
};
