#pragma once
// UIPageMainNewPackageNotice: the ticker below the chat panel that shows the server's new-package
// notices one after another, each fading in, held and fading out, for a limited total time.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "net/messages/CS_NewPackageNotice.h"

class UIPageMainNewPackageNotice : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageMainNewPackageNotice, engine::Behaviour)

 public:
  // The length of one step of the blink (a fixed step, whatever the frame time).
  static constexpr float kStepSeconds = 0.02f;
  // The ticker's depth without a chat window to sit below.
  static constexpr int kDefaultDepth = 101;

  engine::Ref<UIPanel> m_RootPanel;
  engine::Ref<UISprite> m_Background;
  engine::Ref<UILabel> m_Notice;
  ENGINE_REFS(m_RootPanel, m_Background, m_Notice)

  float m_BlinkSpeed = 3.0f;

  void Init();
  void Setup(const CS_NewPackageNotice* notice);
  void NextRunNotice();
  void StopNotice();
  // One fixed step of the blink.
  void Step(float seconds);

  bool IsRunning() const { return mIsRuning; }
  int CurrentRunIndex() const { return mCurrentRunIndex; }
  const std::optional<std::vector<CS_NewPackageNoticeData>>& Notices() const {
    return mNoticeDataList;
  }

 protected:
  void Update() override;

 private:
  bool mIsRuning = false;
  bool mIsOpening = false;
  bool mIsWaiting = false;
  float mCurrentWaitingSec = 0.0f;
  float mCurrentMaxShowSec = 0.0f;
  int mCurrentRunIndex = -1;
  uint8_t mShowWatingSec = 2;
  int32_t mMaxShowSec = 10;
  std::optional<std::vector<CS_NewPackageNoticeData>> mNoticeDataList;
  float mStepTime = 0.0f;
};
