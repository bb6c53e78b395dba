#include "ui/UIAutoScroller.h"

#include <algorithm>

#include "engine/time/Time.h"

void UIAutoScroller::Start() {
  mWidget = GetComponent<UIWidget>();
  set_enabled(false);
  if (m_PlayOnStart) BeginScroll(nullptr);
}

void UIAutoScroller::BeginScroll(delegateScrollFinished finished) {
  if (!mWidget) mWidget = GetComponent<UIWidget>();
  if (!mWidget || !m_ScrollPanel || m_ScrollTo == eScrollTo::None || m_ScrollTime <= 0.0f) return;
  set_enabled(true);
  if (!mIsSettedResetPosition) {
    mResetPosition = transform().localPosition();
    mIsSettedResetPosition = true;
  }
  mFinishedHandler = std::move(finished);
  mMoveVertical = static_cast<float>(mWidget->height()) - transform().localPosition().y;
  mSoftMoveVertical = 0.0f;
  mBeginPosition = mResetPosition;
  transform().set_localPosition(mBeginPosition);
  mPlayTime = 0.0f;
  mBegin = true;
}

void UIAutoScroller::Restart() {
  mBeginPosition = mResetPosition;
  mSoftMoveVertical = 0.0f;
  if (m_SoftLoop) {
    const float view = m_ScrollPanel->GetViewSize().y;
    if (m_ScrollTo == eScrollTo::Bottom) {
      mBeginPosition.y = mResetPosition.y + view;
      mSoftMoveVertical = -view;
    } else {
      mBeginPosition.y = mResetPosition.y - view;
      mSoftMoveVertical = view;
    }
  }
  mPlayTime = 0.0f;
  transform().set_localPosition(mBeginPosition);
}

void UIAutoScroller::Update() {
  if (!mBegin) return;
  mPlayTime += engine::Time::deltaTime();
  const float t = std::clamp(mPlayTime / m_ScrollTime, 0.0f, 1.0f);
  engine::Vector3 p = mBeginPosition;
  p.y = m_ScrollTo == eScrollTo::Bottom ? mBeginPosition.y - MoveVertical() * t
                                        : mBeginPosition.y + MoveVertical() * t;
  transform().set_localPosition(p);
  if (t < 1.0f) return;
  if (m_ScrollType == eScrollType::Once) {
    mBegin = false;
    set_enabled(false);
    if (mFinishedHandler) {
      delegateScrollFinished finished = mFinishedHandler;
      finished();
    }
  } else {
    Restart();
  }
}

void UIAutoScroller::StopScroll(bool resetPosition) {
  mBegin = false;
  set_enabled(false);
  if (resetPosition && mIsSettedResetPosition) transform().set_localPosition(mResetPosition);
}
