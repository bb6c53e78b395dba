/*
 * Keeps a label and a progress bar in step with a time window. Starting stores plain pointers to
 * both widgets and draws once; the owner's ticks then redraw them until the end is reported. The
 * widgets must outlive the run.
 */
#include "screens/event/DailyResetCountdown.h"

#include <utility>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"

void DailyResetCountdown::Start(UIProgressBar& bar, UILabel& text, std::string key) {
  StartUntil(bar, text, std::move(key), TolvTime::REAL_TIME().Date().AddDays(1));
}

void DailyResetCountdown::StartUntil(UIProgressBar& bar, UILabel& text, std::string key,
                                     KVL::DateTime end) {
  mBar = &bar;
  mText = &text;
  mKey = std::move(key);
  mBegin = TolvTime::REAL_TIME().Date();
  mEnd = end;
  mSeconds = 0.0f;
  mRunning = true;
  Show();
}

void DailyResetCountdown::ShowNow(UIProgressBar& bar, UILabel& text, const std::string& key) {
  mRunning = false;
  bar.set_value(1.0f);
  text.set_text(GlobalData::GetLocalizeText(key));
}

// Frame times add up to a second: at 0.4 s a frame, the third call (1.2) does the work and the sum
// restarts from 0. Ended comes back once per start, because mRunning is cleared with it.
DailyResetCountdown::Step DailyResetCountdown::Tick(float unscaledDelta) {
  mSeconds += unscaledDelta;
  if (mSeconds < 1.0f) return Step::Idle;
  mSeconds = 0.0f;
  if (!mRunning) return Step::Idle;
  if (TolvTime::REAL_TIME() > mEnd) {
    mRunning = false;
    return Step::Ended;
  }
  Show();
  return Step::Updated;
}

void DailyResetCountdown::Show() {
  if (mText == nullptr || mBar == nullptr) return;
  mText->set_text(
      GlobalData::GetLocalizeText(mKey, TolvTime::Parser(mEnd - TolvTime::REAL_TIME(), false)));
  mBar->set_value(TolvTime::CalcRemainTimeValue(mBegin, mEnd, true));
}
