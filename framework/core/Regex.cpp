#include "framework/core/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

#include "kvl/data/Format.h"

namespace {

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  pcre2_get_error_message(code, buffer, sizeof buffer);
  return reinterpret_cast<const char*>(buffer);
}

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct ContextDeleter {
  void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};

using Code = std::unique_ptr<pcre2_code, CodeDeleter>;

Code Compile(std::string_view pattern) {
  int code = 0;
  PCRE2_SIZE offset = 0;
  Code compiled(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                              PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &code, &offset,
                              nullptr));
  if (!compiled) {
    throw Regex::Error(KVL::Format("Invalid pattern '{0}' at offset {1}: {2}", pattern,
                                   static_cast<uint64_t>(offset), ErrorText(code)));
  }
  return compiled;
}

std::unique_ptr<pcre2_match_context, ContextDeleter> Limits() {
  std::unique_ptr<pcre2_match_context, ContextDeleter> context(pcre2_match_context_create(nullptr));
  pcre2_set_match_limit(context.get(), Regex::kMatchLimit);
  pcre2_set_depth_limit(context.get(), Regex::kDepthLimit);
  return context;
}

[[noreturn]] void Fail(std::string_view pattern, int code) {
  throw Regex::Error(KVL::Format("Matching '{0}' failed: {1}", pattern, ErrorText(code)));
}

}  // namespace

bool Regex::IsMatch(std::string_view input, std::string_view pattern) {
  Code code = Compile(pattern);
  auto context = Limits();
  std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
      pcre2_match_data_create_from_pattern(code.get(), nullptr));
  int rc = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(input.data()), input.size(), 0, 0,
                       data.get(), context.get());
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  if (rc < 0) Fail(pattern, rc);
  return true;
}

std::string Regex::Replace(std::string_view input, std::string_view pattern,
                           std::string_view replacement) {
  Code code = Compile(pattern);
  auto context = Limits();
  std::string out(input.size() + input.size() / 4 + 16, '\0');
  const uint32_t options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
  for (int attempt = 0; attempt < 2; ++attempt) {
    PCRE2_SIZE length = out.size();
    int rc = pcre2_substitute(code.get(), reinterpret_cast<PCRE2_SPTR>(input.data()), input.size(),
                              0, options, nullptr, context.get(),
                              reinterpret_cast<PCRE2_SPTR>(replacement.data()), replacement.size(),
                              reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
    if (rc == PCRE2_ERROR_NOMEMORY && attempt == 0) {
      out.resize(length);  // the length that is needed
      continue;
    }
    if (rc < 0) Fail(pattern, rc);
    out.resize(length);
    return out;
  }
  Fail(pattern, PCRE2_ERROR_NOMEMORY);
}
