/*
 * Runs the notices as a small state machine on the background's alpha. Setup stores the list and
 * the times, NextRunNotice picks a notice and starts it, and Step fades it in, holds it, fades it
 * out and calls NextRunNotice again. Update feeds Step from the frame time.
 */
#include "screens/home/UIPageMainNewPackageNotice.h"

#include <algorithm>
#include <set>
#include <string>

#include "app/ShellChatPort.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/time/Time.h"

void UIPageMainNewPackageNotice::Init() {
  m_Background->set_alpha(0.0f);
  mCurrentRunIndex = -1;
  const std::optional<int> chat = ShellChatPort::Get().ChattingPanelDepth();
  m_RootPanel->set_depth(chat ? *chat - 1 : kDefaultDepth);
}

void UIPageMainNewPackageNotice::Setup(const CS_NewPackageNotice* notice) {
  if (notice == nullptr) {
    mNoticeDataList.reset();
    return;
  }
  mShowWatingSec = notice->show_wating_sec;
  mMaxShowSec = notice->max_show_sec;
  mCurrentMaxShowSec = 0.0f;
  mNoticeDataList = notice->notice_list.value_or(std::vector<CS_NewPackageNoticeData>{});
  const KVL::DateTime now = TolvTime::REAL_TIME();
  std::erase_if(*mNoticeDataList,
                [&](const CS_NewPackageNoticeData& n) { return n.end_notice_time < now; });
  if (mNoticeDataList->size() >= 2) {
    // The first notice of each text stays: A, B, A becomes A, B. Notices without a text count as
    // equal to each other, so one of them remains.
    std::set<std::optional<std::string>> seen;
    std::erase_if(*mNoticeDataList,
                  [&](const CS_NewPackageNoticeData& n) { return !seen.insert(n.notice).second; });
  }
}

void UIPageMainNewPackageNotice::NextRunNotice() {
  // The total time is looked at only between notices. With a limit of 10, a notice begun at 9.9
  // seconds still runs to its end.
  if (!mNoticeDataList || mNoticeDataList->empty() ||
      !(mCurrentMaxShowSec < static_cast<float>(mMaxShowSec))) {
    m_Background->set_alpha(0.0f);
    mIsRuning = false;
    return;
  }
  // Starts at 0 from the initial -1 and wraps round. The modulo also keeps an index left from a
  // longer list in range.
  mCurrentRunIndex = (mCurrentRunIndex + 1) % static_cast<int>(mNoticeDataList->size());
  const std::string text =
      (*mNoticeDataList)[static_cast<size_t>(mCurrentRunIndex)].notice.value_or("");
  m_Notice->set_text(text.empty() ? GlobalData::GetLocalizeText("Main_NoticeNewPackage") : text);
  mIsRuning = true;
  mIsOpening = true;
  mIsWaiting = false;
  mCurrentWaitingSec = 0.0f;
  m_Background->set_alpha(0.0f);
}

void UIPageMainNewPackageNotice::StopNotice() {
  if (mIsRuning) mIsOpening = false;
}

void UIPageMainNewPackageNotice::Step(float seconds) {
  if (!mIsRuning) return;
  mCurrentMaxShowSec += seconds;
  if (mIsWaiting) {
    mCurrentWaitingSec += seconds;
    if (mCurrentWaitingSec >= static_cast<float>(mShowWatingSec)) {
      mIsOpening = false;
      mIsWaiting = false;
    }
    return;
  }
  if (mIsOpening) {
    // At the default speed of 3 a step of 0.02 adds 0.06, so a full fade in takes 17 steps.
    const float alpha = std::min(1.0f, m_Background->alpha() + seconds * m_BlinkSpeed);
    m_Background->set_alpha(alpha);
    if (alpha >= 1.0f) mIsWaiting = true;
    return;
  }
  const float alpha = m_Background->alpha() - seconds * m_BlinkSpeed;
  m_Background->set_alpha(std::max(0.0f, alpha));
  if (alpha <= 0.0f) NextRunNotice();
}

void UIPageMainNewPackageNotice::Update() {
  // The blink runs in fixed steps, however long the frames are.
  mStepTime += engine::Time::deltaTime();
  // A frame of 0.05 seconds runs two steps and leaves about 0.01 for the next frame.
  while (mStepTime >= kStepSeconds) {
    mStepTime -= kStepSeconds;
    Step(kStepSeconds);
  }
}
