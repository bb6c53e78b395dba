#pragma once
// Which open and close clips a popup plays, and which of the two a clip is (PopupManager's
// ePOPUP_ANIMATION_TYPE and ePOPUP_ANIMATION_OPEN_TYPE; kept apart so that popup records name them
// without the manager).
#include <string_view>

enum class ePOPUP_ANIMATION_TYPE : int { None = 0, Default = 1, Soft = 2 };
enum class ePOPUP_ANIMATION_OPEN_TYPE : int { Close = 0, Open = 1 };

constexpr std::string_view ToName(ePOPUP_ANIMATION_TYPE type) {
  switch (type) {
    case ePOPUP_ANIMATION_TYPE::Default:
      return "Default";
    case ePOPUP_ANIMATION_TYPE::Soft:
      return "Soft";
    case ePOPUP_ANIMATION_TYPE::None:
      break;
  }
  return "None";
}
constexpr std::string_view ToName(ePOPUP_ANIMATION_OPEN_TYPE type) {
  return type == ePOPUP_ANIMATION_OPEN_TYPE::Open ? "Open" : "Close";
}
