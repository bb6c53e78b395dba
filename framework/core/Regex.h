#pragma once
// Regular expressions over PCRE2 in UTF mode with Unicode character classes. Some patterns reach
// the client from its servers, so every match runs under match and depth limits: a pattern that
// would backtrack without end fails instead.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class Regex {
 public:
  // A pattern that does not compile, or a match that exceeds the limits.
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  static constexpr uint32_t kMatchLimit = 1'000'000;
  static constexpr uint32_t kDepthLimit = 10'000;

  // Whether pattern matches anywhere in input.
  static bool IsMatch(std::string_view input, std::string_view pattern);
  // input with every match of pattern replaced; "$1", "${name}" and "$$" in replacement.
  static std::string Replace(std::string_view input, std::string_view pattern,
                             std::string_view replacement);
};
