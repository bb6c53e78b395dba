#pragma once
// UIMenuPoint: one currency slot of the menu bar: the point's icon with its shine, the value (with
// its maximum for the charged points), the "+" button, the charge countdown or event mark under
// it, the restore mark and the drop-down mark. The bar sets the point type; None (or a point the
// account hides) switches the slot off.
//
// Rules: the value follows the account's point-change event and animates over 0.5 s; the sub-frame
// shows the charge countdown while an automatically charged point is below its maximum, else for
// Gem the event mark while a gem-store event runs, else nothing; the countdown and the event mark
// are looked at again once a second on unscaled time.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "framework/core/Delegate.h"
#include "framework/media/widgets/JQNumericMonitoringInt.h"
#include "kvl/data/DateTime.h"
#include "net/messages/Enums.h"
#include "ui/UIIcon.h"

class UIMenuPoint : public engine::Behaviour {
  ENGINE_COMPONENT(UIMenuPoint, engine::Behaviour)

 public:
  using AddButtonClicked = std::function<void(ePOINT_TYPE type)>;

  static constexpr float POINT_ANIM_SCALE = 1.1f;
  static constexpr float kMonitorSeconds = 0.5f;

  // ---- template settings ----
  engine::Ref<UISprite> m_Frame;
  engine::Ref<UIIcon> m_Icon;
  engine::Ref<UILabel> m_PointText;
  engine::Ref<engine::GameObject> m_PointAddBtn;
  float m_FrameWidths[2] = {340.0f, 260.0f};  // with and without the add button
  float m_TextWidths[2] = {160.0f, 140.0f};
  engine::Ref<UISprite> m_SubFrame;
  engine::Ref<UISpriteMulti> m_SubIcon;  // 0: charge countdown, 1: event mark
  engine::Ref<UILabel> m_SubText;
  engine::Ref<UISprite> m_IconAlarm;
  engine::Ref<UISprite> m_DropdownIcon;

  ENGINE_REFS(m_Frame, m_Icon, m_PointText, m_PointAddBtn, m_SubFrame, m_SubIcon, m_SubText,
              m_IconAlarm, m_DropdownIcon)
  ENGINE_METHODS(OnClickedAdd, OnIconClicked, Tooltip_Draw)

  ePOINT_TYPE PointType() const { return mPointType; }
  int32_t ShownPoint() const { return mPoint; }
  void Init(AddButtonClicked callback);
  void UnInit();
  // True when the slot became hidden; false when the type is unchanged or the slot shows.
  bool SetShow(ePOINT_TYPE type);
  void CheckIconAlarm();
  // A Gem slot looks at its event mark again.
  void CheckUpdate();
  void OnClickedAdd();
  void OnIconClicked();
  void Tooltip_Draw(bool show);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void SubFrameCheck();
  void OnUpdatePoint(ePOINT_TYPE type, int32_t value, int32_t max);
  void PlayScaleAnimation();
  void HaltEffect();
  bool IsChargedPoint() const;

  ePOINT_TYPE mPointType = ePOINT_TYPE::None;
  // The value monitor: never carried into a copy.
  struct Monitor {
    Monitor() = default;
    Monitor(const Monitor&) {}
    Monitor& operator=(const Monitor&) { return *this; }
    std::unique_ptr<JQNumericMonitoringInt> monitor;
  };
  Monitor mPointMonitor;
  int32_t mPoint = 0;
  int32_t mPointMax = 0;
  KVL::DateTime mLastChargeTime = KVL::DateTime::MinValue();
  KVL::DateTime mNextChargeTime = KVL::DateTime::MinValue();
  std::string mEffectName;
  std::string mEffectCloneName;
  bool mChargeTimeEnabled = false;
  KVL::DateTime mSubFrameShowEndTime = KVL::DateTime::MaxValue();
  AddButtonClicked mAddButtonClickedCallback;
  float tmpSeconds = 0.0f;
  // The subscription to the account's point changes; empty while not subscribed.
  Delegate<void(ePOINT_TYPE, int32_t, int32_t)> mOnUpdatePoint;
};
