#pragma once
// SimpleIconAlarmKeys: the vocabulary of UISimpleIconAlarm: each alarm key with the condition that
// shows its mark, evaluated over the player's models with the mark's two values. Keys compare
// exactly; a key not in the table is false.
#include <cstdint>
#include <string_view>

class UISimpleIconAlarm;

class SimpleIconAlarmKeys {
 public:
  static bool Evaluate(UISimpleIconAlarm& alarm, std::string_view key, int32_t value1,
                       int32_t value2);
  static bool Contains(std::string_view key);
};
