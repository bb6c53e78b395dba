#pragma once
// JQNumericMonitoringBase: a value monitor. Each frame it reads a getter; when the value changes it
// animates a shown value from where it stood to the new value over `timeGap` seconds of scaled game
// time, reporting each step to a callback with its state: Start (with the old value), Animating
// (only when the shown value moved) and Finish (with the target). A change by exactly one from a
// settled value completes at the next update. With a start condition that is false, changes wait.
// JQNumericMonitoringInt, ...Long and ...Float are the three kinds.
#include <cmath>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Mathf.h"
#include "engine/time/Time.h"

enum class JQNumericMonitoringType : int32_t { Reset = 0, Start = 1, Animating = 2, Finish = 3 };

class JQNumericMonitoringBase {
 public:
  virtual ~JQNumericMonitoringBase() = default;
  virtual bool IsAnimating() const = 0;
  virtual void set_IsAnimating(bool value) = 0;
  virtual void Reset() = 0;
  virtual void Update() = 0;
};

namespace jq_detail {

// The shared monitor; reportSettled makes every update of a settled monitor report (the long kind).
template <class T, bool reportSettled>
class Monitoring : public JQNumericMonitoringBase {
 public:
  using Getter = std::function<T()>;
  using Condition = std::function<bool()>;
  using Action = std::function<void(T, JQNumericMonitoringType)>;

  Monitoring(Getter getter, Action action, float gap, Condition checkStart = {})
      : _GetValue(std::move(getter)),
        _CheckStart(std::move(checkStart)),
        _Action(std::move(action)),
        changedTime(engine::Time::time()),
        timeGap(gap) {
    Monitoring::Reset();
  }

  bool IsAnimating() const override { return isAnimating_; }
  void set_IsAnimating(bool value) override { isAnimating_ = value; }
  T Value() const { return _Value; }
  T GetValue() const { return _GetValue(); }

  void Reset() override {
    T v = _GetValue();
    _StartValue = _Value = _NewValue = v;
    _Action(v, JQNumericMonitoringType::Reset);
    isAnimating_ = false;
  }

  void Update() override {
    bool wasAnimating = isAnimating_;
    T v = _GetValue();
    JQNumericMonitoringType state = JQNumericMonitoringType::Animating;
    // The clock is read only for a change or a running count: most monitors rest most frames.
    if (v != _NewValue && (!_CheckStart || _CheckStart())) {
      const float now = engine::Time::time();
      bool settled = _NewValue == _Value;
      changedTime = settled && IsOneStep(v, _NewValue) ? now - timeGap : now;
      _NewValue = v;
      _StartValue = _Value;
      isAnimating_ = true;
      state = JQNumericMonitoringType::Start;
    }
    if (!isAnimating_) {
      if constexpr (reportSettled) _Action(_Value, JQNumericMonitoringType::Animating);
      return;
    }
    if (wasAnimating) {
      float elapsed = engine::Time::time() - changedTime;
      if (elapsed > timeGap) {
        _Value = _NewValue;
        isAnimating_ = false;
        state = JQNumericMonitoringType::Finish;
      } else {
        T shown = Between(timeGap > 0.0f ? engine::Mathf::Clamp01(elapsed / timeGap) : 1.0f);
        if (shown == _Value) return;
        _Value = shown;
      }
    }
    _Action(_Value, state);
  }

 protected:
  static bool IsOneStep(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) {
      return std::fabs(a - b) == 1.0f;
    } else {
      return a - b == 1 || b - a == 1;
    }
  }
  // The shown value at a fraction of the change; integer kinds truncate the float step.
  T Between(float fraction) const {
    if constexpr (std::is_floating_point_v<T>) {
      return _StartValue + fraction * (_NewValue - _StartValue);
    } else {
      float step = fraction * static_cast<float>(static_cast<double>(_NewValue) -
                                                 static_cast<double>(_StartValue));
      return static_cast<T>(_StartValue + engine::Mathf::ToInt64(step));
    }
  }

  T _StartValue{};
  T _Value{};
  T _NewValue{};
  Getter _GetValue;
  Condition _CheckStart;
  Action _Action;
  float changedTime;
  float timeGap;

 private:
  bool isAnimating_ = false;
};

}  // namespace jq_detail
