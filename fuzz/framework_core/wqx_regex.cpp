// A pattern from outside (the first line) matched against a text (the rest): an error or an
// answer, within the match limits, never a crash or a hang.
#include "framework/core/Regex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t line = input.find('\n');
  const std::string_view pattern = input.substr(0, line);
  const std::string_view subject =
      line == std::string_view::npos ? std::string_view() : input.substr(line + 1);
  try {
    Regex::IsMatch(subject, pattern);
    Regex::Replace(subject, pattern, "<$1>");
  } catch (const Regex::Error&) {
  }
  return 0;
}
