/*
 * Lays out one text in its frame and runs its fade as a small state machine. Show measures the
 * text, sizes and places the frame, then enters FadeIn and enables the component. Update moves
 * mTime on and, once it reaches mfProgressTime, steps from FadeIn to KeepShow to FadeOut, where
 * the repeat counter picks another FadeIn or Close. A Show during a running toast starts the cycle
 * afresh with the new text and times.
 */
#include "app/Alarm.h"

#include <algorithm>

#include "app/SetResolution.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

void Alarm::Init() {
  const int baseWidth = static_cast<int>(SetResolution::BASE_RESOLUTION.x);
  if (baseWidth > 0) mMaxWidth = baseWidth;
  Close();
}

void Alarm::Show(std::string_view text, const engine::Vector3& position, eAlarmAnchor anchor,
                 int repeatCount) {
  Show(text, m_KeepShowTime, m_FadeInTime, m_FadeOutTime, position, anchor, repeatCount);
}

void Alarm::Show(std::string_view text, float keepShowTime, float fadeInTime, float fadeOutTime,
                 const engine::Vector3& position, eAlarmAnchor anchor, int repeatCount) {
  if (onShow) onShow(text);
  mRepeatCount = repeatCount;
  mCurrRepeatedCount = repeatCount;
  if (m_Text && m_Frame) {
    UILabel& label = *m_Text;
    UIWidget& frame = *m_Frame;
    // An earlier long text may have left the label in ResizeHeight with a fixed width, so it is
    // set free again before it is measured.
    label.set_overflowMethod(UILabel::Overflow::ResizeFreely);
    label.set_text(text);
    label.ProcessText();
    const int left = static_cast<int>(m_LeftRightSpace.x);
    const int right = static_cast<int>(m_LeftRightSpace.y);
    const int top = static_cast<int>(m_TopBottomSpace.x);
    const int bottom = static_cast<int>(m_TopBottomSpace.y);
    const int margin = left + right;
    if (label.width() + margin > mMaxWidth) {
      label.set_overflowMethod(UILabel::Overflow::ResizeHeight);
      // With margins of 50 + 50 and a maximum of 1440, a label wider than 1340 is set to 1340 and
      // processed again, since its height changes with the wrapping.
      label.set_width(mMaxWidth - margin);
      label.ProcessText();
      frame.SetDimensions(mMaxWidth, top + bottom + label.height());
    } else {
      frame.SetDimensions(label.width() + margin,
                          std::max(top + bottom + label.height(), m_SingleLineFrameHeight));
    }
    engine::Vector3 labelPosition = label.transform().localPosition();
    switch (anchor) {
      case eAlarmAnchor::Left:
        frame.set_rawPivot(UIWidget::Pivot::Left);
        label.set_rawPivot(UIWidget::Pivot::Left);
        labelPosition.x = static_cast<float>(left);
        break;
      case eAlarmAnchor::Center:
        frame.set_rawPivot(UIWidget::Pivot::Center);
        label.set_rawPivot(UIWidget::Pivot::Center);
        labelPosition.x = 0.0f;
        break;
      case eAlarmAnchor::Right:
        frame.set_rawPivot(UIWidget::Pivot::Right);
        label.set_rawPivot(UIWidget::Pivot::Right);
        labelPosition.x = static_cast<float>(-right);
        break;
    }
    label.transform().set_localPosition(labelPosition);
    frame.transform().set_position(position);
  }
  mfKeepShow = keepShowTime;
  mfFadeInTime = fadeInTime;
  mfFadeOutTime = fadeOutTime;
  Enter(eALARAM_STATE::FadeIn, mfFadeInTime);
  SetAlpha(0.0f);
  set_enabled(true);
}

void Alarm::Close() {
  SetAlpha(0.0f);
  mState = eALARAM_STATE::None;
  set_enabled(false);
  if (m_Text) m_Text->set_text(std::string());
}

void Alarm::Enter(eALARAM_STATE state, float progressTime) {
  mState = state;
  mfProgressTime = progressTime;
  mTime = 0.0f;
}

void Alarm::SetAlpha(float alpha) {
  tmpFloat = alpha;
  if (m_Frame) m_Frame->set_alpha(alpha);
  if (m_Text) m_Text->set_alpha(alpha);
}

void Alarm::Update() {
  // A fade of no length shows (or hides) at once instead of dividing by zero.
  const float share = mfProgressTime > 0.0f ? std::min(mTime / mfProgressTime, 1.0f) : 1.0f;
  if (mState == eALARAM_STATE::FadeIn) SetAlpha(share);
  if (mState == eALARAM_STATE::FadeOut) SetAlpha(1.0f - share);
  mTime += engine::Time::unscaledDeltaTime();
  if (mTime < mfProgressTime) return;
  switch (mState) {
    case eALARAM_STATE::FadeIn:
      // share was taken before the time moved on, so it can stop short of 1, such as 0.48 / 0.5 =
      // 0.96; the full value is set here.
      SetAlpha(1.0f);
      Enter(eALARAM_STATE::KeepShow, mfKeepShow);
      break;
    case eALARAM_STATE::KeepShow:
      Enter(eALARAM_STATE::FadeOut, mfFadeOutTime);
      break;
    case eALARAM_STATE::FadeOut:
      // The count drops after a finished fade-out: 2 goes to 1 and fades in again, then to 0 and
      // closes. A count of 0 closes without the decrement, which would make it negative and so
      // endless.
      if (mCurrRepeatedCount < 0) {
        Enter(eALARAM_STATE::FadeIn, mfFadeInTime);
      } else if (mCurrRepeatedCount == 0 || --mCurrRepeatedCount == 0) {
        Close();
      } else {
        Enter(eALARAM_STATE::FadeIn, mfFadeInTime);
      }
      break;
    case eALARAM_STATE::None:
      set_enabled(false);
      break;
  }
}
