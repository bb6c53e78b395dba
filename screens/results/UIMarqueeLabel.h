#pragma once
// UIMarqueeLabel: one line of text that scrolls sideways inside its clipping panel when it is wider
// than the panel's usable width (clip width less the horizontal softness). A cycle rests at the
// start (m_BeginTime), scrolls to the end, rests there (m_StayTime), fades out (m_HideTime) and
// starts again; a text that fits stays centred and still. Pressing the text (its collider) speeds
// the scroll up by m_MarqueeSpeedUpPress. All times are unscaled.
//
//   marquee->Setup(text, false);   // prepared, still
//   marquee->Begin();              // the cycle starts (when the text needs to scroll)
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"

class UIMarqueeLabel : public engine::Behaviour {
  ENGINE_COMPONENT(UIMarqueeLabel, engine::Behaviour)

 public:
  enum class eDir { Left = 0, Right = 1 };
  enum class eState { None = 0, Begin = 1, Marquee = 2, Stay = 3, Hide = 4 };

  engine::Ref<UIPanel> m_Panel;
  engine::Ref<UILabel> m_Label;
  eDir m_Dir = eDir::Left;
  float m_MarqueeSpeed = 30;
  float m_MarqueeSpeedUpPress = 5;
  float m_BeginTime = 2;
  float m_StayTime = 2;
  float m_HideTime = 1;
  ENGINE_REFS(m_Panel, m_Label)
  ENGINE_OPTIONAL_REFS(mCollider)
  ENGINE_METHODS(OnPress)

  void Awake() override;
  void LateUpdate() override;

  void Setup(const std::string& message, bool autoBegin);
  void Begin();
  void ResetPosition();
  void OnPress(bool pressed);

  const engine::Vector4& BasePanelSize() const { return mBasePanelSize; }
  eState State() const { return mState; }
  bool MarqueeEnabled() const { return mMarqueeEnabled; }
  float SpeedUp() const { return mMarqueeSpeedUp; }

 private:
  void SetLabelX(float x);

  bool mMarqueeEnabled = false;
  engine::Vector3 mLabelCurrPos;
  engine::Vector3 mLabelBeginPos;
  engine::Vector3 mLabelEndPos;
  eState mState = eState::None;
  float mMarqueeWidth = 0;
  float mLabelWidth = 0;
  engine::Vector4 mBasePanelSize;
  engine::Ref<engine::BoxCollider> mCollider;
  float mMarqueeSpeedUp = 1;
  float tmpTime = 0;
};
