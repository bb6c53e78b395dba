#pragma once
// DailyResetCountdown: the countdown of the event popups to the server's next midnight: the window
// runs from today's date of REAL_TIME to one day later, the text shows the time left (no
// milliseconds) and the bar the elapsed fraction. Ticked on unscaled frame time, it updates once a
// second and stops once REAL_TIME has passed the window's end.
//
//   mCountdown.Start(*m_TimeProgress, *m_TimeProgressText, "POPUP_Event_NextRewardResetTime");
//   void Update() override { if (mCountdown.Tick(engine::Time::unscaledDeltaTime()) == Ended) ...;
//   }
#include <string>

#include "kvl/data/DateTime.h"

class UILabel;
class UIProgressBar;

class DailyResetCountdown {
 public:
  enum class Step { Idle, Updated, Ended };

  // Runs from now, showing the first update at once.
  void Start(UIProgressBar& bar, UILabel& text, std::string key);
  // The same window from today's date, ending at `end` instead of the next midnight.
  void StartUntil(UIProgressBar& bar, UILabel& text, std::string key, KVL::DateTime end);
  // The time left and the bar, now.
  void Show();
  // No countdown: the bar full and the text of the key.
  void ShowNow(UIProgressBar& bar, UILabel& text, const std::string& key);
  void Stop() { mRunning = false; }
  Step Tick(float unscaledDelta);

  bool Running() const { return mRunning; }
  KVL::DateTime Begin() const { return mBegin; }
  KVL::DateTime End() const { return mEnd; }

 private:
  bool mRunning = false;
  KVL::DateTime mBegin = KVL::DateTime::MinValue();
  KVL::DateTime mEnd = KVL::DateTime::MinValue();
  float mSeconds = 0.0f;
  std::string mKey;
  UIProgressBar* mBar = nullptr;
  UILabel* mText = nullptr;
};
