/*
 * Takes one banner through None, Appear, KeepShow and Disappear, and back to None. Setup fills the
 * widgets and starts the cycle, the end of a sequence or the timer in Update moves it on, and
 * Close resets it from any state. The sequence callbacks check mState before they act, so the
 * state has to be set before a sequence is started.
 */
#include "app/CompleteNotification.h"

#include "data/LocalizeText.h"
#include "engine/time/Time.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "ui/UIIcon.h"

void CompleteNotification::Init(delClosedHandler closedHandler) {
  mOnClosedHandler = std::move(closedHandler);
  Close(true);
}

void CompleteNotification::Setup(const CompleteNotificationData& data) {
  mNotificationIdx = data.m_Idx;
  const bool mission = data.m_Type == eNOTIFICATION_TYPE::Mission;
  UIIcon* shown = mission ? m_MissionIcon.get() : m_AchieveIcon.get();
  UIIcon* hidden = mission ? m_AchieveIcon.get() : m_MissionIcon.get();
  // The same banner serves both types, so the icon of the other type may still be on from an
  // earlier notice.
  if (hidden != nullptr) hidden->gameObject().SetActive(false);
  if (shown != nullptr) {
    shown->gameObject().SetActive(true);
    shown->Setup(data.m_IconName);
  }
  if (m_CompleteText)
    m_CompleteText->SetText(mission ? "COMMON_MissionCompleteNotify"
                                    : "COMMON_AchievementCompleteNotify");
  // Title and description come localised already; as keys they show themselves.
  if (m_CompleteTitle) m_CompleteTitle->SetText(data.m_Title);
  if (m_CompleteDescription) m_CompleteDescription->SetText(data.m_Description);
  if (m_Frame) m_Frame->set_alpha(1.0f);
  set_enabled(true);
  mState = eNOTIFICATION_STATE::Appear;
  PlaySequence("Show", &CompleteNotification::OnShowFinished);
}

// Without a container, or when Play returns false, next runs inside this call. Setup then returns
// with the banner already in KeepShow.
void CompleteNotification::PlaySequence(const char* name, void (CompleteNotification::*next)()) {
  engine::Ref<CompleteNotification> self(this);
  const bool playing = m_AniContaniner && m_AniContaniner->Play(name, [self, next] {
    if (CompleteNotification* banner = self.get()) (banner->*next)();
  });
  if (!playing) (this->*next)();
}

void CompleteNotification::OnShowFinished() {
  if (mState != eNOTIFICATION_STATE::Appear) return;
  mState = eNOTIFICATION_STATE::KeepShow;
  // The hold time is copied here, so a later change to m_KeepShowTime counts from the next notice.
  mfProgressTime = m_KeepShowTime;
  mTime = 0.0f;
}

void CompleteNotification::OnHideFinished() {
  if (mState == eNOTIFICATION_STATE::Disappear) Close(false);
}

void CompleteNotification::Update() {
  if (mState != eNOTIFICATION_STATE::KeepShow) return;
  mTime += engine::Time::unscaledDeltaTime();
  // With a hold of 2.0 and frames of 0.5 seconds, the fourth frame starts the hiding.
  if (mTime < mfProgressTime) return;
  mState = eNOTIFICATION_STATE::Disappear;
  PlaySequence("Hide", &CompleteNotification::OnHideFinished);
}

void CompleteNotification::Close(bool dontCallback) {
  // The state goes first: a stopped sequence's finished callback then finds nothing to do.
  mState = eNOTIFICATION_STATE::None;
  if (m_AniContaniner) m_AniContaniner->StopAll();
  if (m_Frame && m_DeActivePosition)
    m_Frame->transform().set_position(m_DeActivePosition->position());
  if (m_Frame) m_Frame->set_alpha(0.0f);
  set_enabled(false);
  // The handler comes last, so a Setup called from it is not undone by the rest of Close.
  if (!dontCallback && mOnClosedHandler) mOnClosedHandler(mNotificationIdx);
}
