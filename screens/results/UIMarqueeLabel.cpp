/*
 * Moves an overlong label through a small state machine. Setup measures the text and decides
 * whether it moves at all, ResetPosition works out where the scroll starts and ends, and
 * LateUpdate steps through Begin, Marquee, Stay and Hide. Hide ends in ResetPosition, which opens
 * the next cycle. The timed states share the countdown tmpTime, so it is loaded anew on entry to
 * each.
 */
#include "screens/results/UIMarqueeLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/time/Time.h"

void UIMarqueeLabel::Awake() {
  if (m_Panel) mBasePanelSize = m_Panel->baseClipRegion();
  mCollider = gameObject().GetComponent<engine::BoxCollider>();
}

void UIMarqueeLabel::SetLabelX(float x) {
  engine::Transform& t = m_Label->gameObject().transform();
  engine::Vector3 p = t.localPosition();
  p.x = x;
  t.set_localPosition(p);
  mLabelCurrPos = p;
}

void UIMarqueeLabel::Setup(const std::string& message, bool autoBegin) {
  mState = eState::None;
  mMarqueeEnabled = false;
  mMarqueeSpeedUp = 1;
  const engine::Vector4 clip = m_Panel->baseClipRegion();
  if (mCollider) mCollider->set_size({clip.z, clip.w, mCollider->size().z});
  m_Label->set_pivot(UIWidget::Pivot::Center);
  SetLabelX(0);
  m_Label->set_text(message);
  mMarqueeWidth = clip.z - m_Panel->clipSoftness().x;
  mLabelWidth = m_Label->printedSize().x;
  if (mMarqueeWidth < mLabelWidth) {
    mMarqueeEnabled = true;
    ResetPosition();
    // ResetPosition leaves the state at Begin, so without autoBegin it is put back to None, and
    // LateUpdate holds the label still until Begin is called.
    if (!autoBegin) mState = eState::None;
  }
}

void UIMarqueeLabel::Begin() {
  if (!mMarqueeEnabled) return;
  mState = eState::Begin;
  tmpTime = m_BeginTime;
}

// The label is pinned by the edge where the scroll starts and travels exactly its overflow. For
// Left, with a usable width of 200 and a text of 260, the left edge goes from -100 to -160, which
// brings the right edge to 100.
void UIMarqueeLabel::ResetPosition() {
  const float overflow = mLabelWidth - mMarqueeWidth;
  if (m_Dir == eDir::Left) {
    m_Label->set_pivot(UIWidget::Pivot::Left);
    SetLabelX(-mMarqueeWidth / 2);
    mLabelEndPos = mLabelCurrPos;
    mLabelEndPos.x -= overflow;
  } else {
    m_Label->set_pivot(UIWidget::Pivot::Right);
    SetLabelX(mMarqueeWidth / 2);
    mLabelEndPos = mLabelCurrPos;
    mLabelEndPos.x += overflow;
  }
  mLabelBeginPos = mLabelCurrPos;
  mState = eState::Begin;
  tmpTime = m_BeginTime;
}

void UIMarqueeLabel::OnPress(bool pressed) {
  if (!mCollider) return;
  mMarqueeSpeedUp = pressed ? m_MarqueeSpeedUpPress : 1;
}

void UIMarqueeLabel::LateUpdate() {
  if (!mMarqueeEnabled) return;
  const float dt = engine::Time::unscaledDeltaTime();
  switch (mState) {
    case eState::None:
      break;
    case eState::Begin:
      tmpTime -= dt;
      if (tmpTime <= 0) mState = eState::Marquee;
      break;
    case eState::Marquee: {
      const float dir = m_Dir == eDir::Right ? 1.0f : -1.0f;
      SetLabelX(mLabelCurrPos.x + mMarqueeSpeedUp * dir * dt * m_MarqueeSpeed);
      const bool passed = m_Dir == eDir::Right ? mLabelCurrPos.x > mLabelEndPos.x
                                               : mLabelCurrPos.x < mLabelEndPos.x;
      if (passed) {
        mState = eState::Stay;
        tmpTime = m_StayTime;
      }
      break;
    }
    case eState::Stay:
      tmpTime -= dt;
      if (tmpTime <= 0) {
        mState = eState::Hide;
        tmpTime = m_HideTime;
      }
      break;
    case eState::Hide:
      // With a hide time of 1 and 0.25 left, the alpha is 0.25. A hide time of zero skips the
      // division and restarts the cycle at once.
      if (m_HideTime > 0) {
        tmpTime -= dt;
        m_Label->set_alpha(engine::Mathf::Lerp(1.0f, 0.0f, 1.0f - tmpTime / m_HideTime));
      }
      if (tmpTime <= 0) {
        m_Label->set_alpha(1);
        ResetPosition();
      }
      break;
  }
}
