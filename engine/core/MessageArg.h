#pragma once
// The one optional argument of a named message (SendMessage, BroadcastMessage, tasks started by
// name), and the options of a send.
#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Object;

using MessageArg =
    std::variant<std::monostate, bool, int, float, std::string, Object*, Vector2, Vector3>;

enum class MessageOptions : uint8_t {
  DontRequireReceiver = 0,
  RequireReceiver = 1,  // no receiver is logged as an error
  IgnoreCase = 2,       // method names compare without regard to ASCII case
};

constexpr MessageOptions operator|(MessageOptions a, MessageOptions b) {
  return static_cast<MessageOptions>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasOption(MessageOptions set, MessageOptions option) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(option)) != 0;
}

}  // namespace engine
