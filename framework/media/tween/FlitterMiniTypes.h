#pragma once
// The enumerations of the tween engine, kept apart from FlitterMini so that its argument table can
// hold their values. FlitterMini names them FlitterMini::LoopType and FlitterMini::EaseType.
#include <cstdint>
#include <optional>
#include <string_view>

enum class FlitterMiniLoopType : int32_t { none = 0, loop = 1, pingPong = 2 };

enum class FlitterMiniEaseType : int32_t {
  easeInQuad = 0,
  easeOutQuad = 1,
  easeInOutQuad = 2,
  easeInCubic = 3,
  easeOutCubic = 4,
  easeInOutCubic = 5,
  easeInQuart = 6,
  easeOutQuart = 7,
  easeInOutQuart = 8,
  easeInQuint = 9,
  easeOutQuint = 10,
  easeInOutQuint = 11,
  easeInSine = 12,
  easeOutSine = 13,
  easeInOutSine = 14,
  easeInExpo = 15,
  easeOutExpo = 16,
  easeInOutExpo = 17,
  easeInCirc = 18,
  easeOutCirc = 19,
  easeInOutCirc = 20,
  linear = 21,
  spring = 22,
  easeInBounce = 23,
  easeOutBounce = 24,
  easeInOutBounce = 25,
  easeInBack = 26,
  easeOutBack = 27,
  easeInOutBack = 28,
  easeInElastic = 29,
  easeOutElastic = 30,
  easeInOutElastic = 31,
  punch = 32,
};

// Names as written in code, matched ignoring case; none for a text that names no value.
std::optional<FlitterMiniLoopType> ParseLoopType(std::string_view name);
std::optional<FlitterMiniEaseType> ParseEaseType(std::string_view name);
