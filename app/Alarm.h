#pragma once
// Alarm: the toast: a short text in a frame over every screen that fades in, stays and fades out
// on unscaled time, then closes (or starts again while repeats remain). The frame fits the text
// between its margins, at least one line high; a text wider than the base resolution wraps at it.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class UILabel;
class UIWidget;

enum class eAlarmAnchor : int { Left = 0, Center = 1, Right = 2 };

class Alarm : public engine::Behaviour {
  ENGINE_COMPONENT(Alarm, engine::Behaviour)

 public:
  enum class eALARAM_STATE : int { None = 0, FadeIn = 1, KeepShow = 2, FadeOut = 3 };

  // ---- template settings ----
  engine::Ref<UIWidget> m_Frame;
  engine::Ref<UILabel> m_Text;
  float m_FadeInTime = 0.5f;
  float m_KeepShowTime = 1.0f;
  float m_FadeOutTime = 0.5f;
  engine::Vector2 m_LeftRightSpace{50.0f, 50.0f};
  engine::Vector2 m_TopBottomSpace{20.0f, 20.0f};
  int m_SingleLineFrameHeight = 100;

  ENGINE_REFS(m_Frame, m_Text)

  // Told each text a toast shows, as given (the client's text check reads it).
  static inline std::function<void(std::string_view text)> onShow;

  // Hidden and idle; the widest frame is the base resolution's width.
  void Init();
  // A negative repeat count repeats until Close; n > 0 shows the text n times, 0 once.
  void Show(std::string_view text, const engine::Vector3& position, eAlarmAnchor anchor,
            int repeatCount);
  void Show(std::string_view text, float keepShowTime, float fadeInTime, float fadeOutTime,
            const engine::Vector3& position, eAlarmAnchor anchor, int repeatCount);
  void Close();

  eALARAM_STATE State() const { return mState; }
  float Alpha() const { return tmpFloat; }
  int MaxWidth() const { return mMaxWidth; }

 protected:
  void Update() override;

 private:
  void SetAlpha(float alpha);
  void Enter(eALARAM_STATE state, float progressTime);

  float mfKeepShow = 0.0f;
  float mfFadeInTime = 0.0f;
  float mfFadeOutTime = 0.0f;
  float mfProgressTime = 0.0f;
  float mTime = 0.0f;
  eALARAM_STATE mState = eALARAM_STATE::None;
  int mMaxWidth = 1440;
  int mRepeatCount = 0;
  int mCurrRepeatedCount = 0;
  float tmpFloat = 0.0f;
};
