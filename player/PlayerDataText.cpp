// PlayerData: the checks of names and messages that the player types, and the account's
// placeholders in texts.
#include <unicode/uchar.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "data/AbuseTextInfoManager.h"
#include "engine/app/Application.h"
#include "framework/core/Debug.h"
#include "framework/core/Regex.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Utf16.h"
#include "player/PlayerData.h"
#include "player/PlayerUiPort.h"

namespace {

// The general category numbers that the server's block list uses (uppercase letter 0 ... not
// assigned 29), from ICU's.
int32_t CategoryNumber(char32_t code_point) {
  // The table is written out because ICU orders its categories differently: it counts from 0 for
  // unassigned and puts enclosing marks before combining spacing marks. Subtracting one from ICU's
  // number would swap 6 and 7 here.
  switch (static_cast<UCharCategory>(u_charType(static_cast<UChar32>(code_point)))) {
    case U_UPPERCASE_LETTER:
      return 0;
    case U_LOWERCASE_LETTER:
      return 1;
    case U_TITLECASE_LETTER:
      return 2;
    case U_MODIFIER_LETTER:
      return 3;
    case U_OTHER_LETTER:
      return 4;
    case U_NON_SPACING_MARK:
      return 5;
    case U_COMBINING_SPACING_MARK:
      return 6;
    case U_ENCLOSING_MARK:
      return 7;
    case U_DECIMAL_DIGIT_NUMBER:
      return 8;
    case U_LETTER_NUMBER:
      return 9;
    case U_OTHER_NUMBER:
      return 10;
    case U_SPACE_SEPARATOR:
      return 11;
    case U_LINE_SEPARATOR:
      return 12;
    case U_PARAGRAPH_SEPARATOR:
      return 13;
    case U_CONTROL_CHAR:
      return 14;
    case U_FORMAT_CHAR:
      return 15;
    case U_SURROGATE:
      return 16;
    case U_PRIVATE_USE_CHAR:
      return 17;
    case U_CONNECTOR_PUNCTUATION:
      return 18;
    case U_DASH_PUNCTUATION:
      return 19;
    case U_START_PUNCTUATION:
      return 20;
    case U_END_PUNCTUATION:
      return 21;
    case U_INITIAL_PUNCTUATION:
      return 22;
    case U_FINAL_PUNCTUATION:
      return 23;
    case U_OTHER_PUNCTUATION:
      return 24;
    case U_MATH_SYMBOL:
      return 25;
    case U_CURRENCY_SYMBOL:
      return 26;
    case U_MODIFIER_SYMBOL:
      return 27;
    case U_OTHER_SYMBOL:
      return 28;
    // ICU's unassigned category ends up here, as would a value that has no case above.
    default:
      return 29;
  }
}

// Must stay equal to what CategoryNumber returns for U_SURROGATE. ICU gives a whole character
// beyond U+FFFF its own category, so IsNameTextAllow has to look this number up separately.
constexpr int32_t kSurrogateCategory = 16;

// The cast relies on UnicodeCategory having the same numbering as CategoryNumber.
bool InList(const std::vector<UnicodeCategory>& list, int32_t value) {
  return std::find(list.begin(), list.end(), static_cast<UnicodeCategory>(value)) != list.end();
}

// A pattern that does not compile or runs past the limits refuses the text.
bool PatternHits(std::string_view text, const std::string& pattern, std::string_view what) {
  // An empty pattern means that no rule is set. As a regex it would match any text and so refuse
  // every name and message.
  if (pattern.empty()) return false;
  try {
    return Regex::IsMatch(text, pattern);
  } catch (const Regex::Error& e) {
    Debug::LogWarningFormat(
        "PlayerData: the server's {0} pattern failed ({1}); the text is refused", what, e.what());
    return true;
  }
}

// Returns nothing, so that callers can write `return Refuse(key), false`: the comma runs the toast
// first and then yields false. An empty key refuses silently.
void Refuse(std::string_view alarm_key) {
  if (!alarm_key.empty()) PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText(alarm_key));
}

}  // namespace

// Goes from single characters to patterns to the abuse filter and returns at the first failure, so
// a refused name shows one toast at most, even if it breaks several rules.
bool PlayerData::IsNameTextAllow(std::string_view name, std::string_view alarm_key) const {
  const std::string symbols = GlobalData::GetLocalizeText("CODETEXT_CHECKSYMBOLS");
  // A text equal to its own key is taken as a missing entry. Used as a symbol list, it would
  // forbid the capital letters of the key itself.
  const bool symbolsMissing = symbols == "CODETEXT_CHECKSYMBOLS";
  const CS_GameConfig_NicknameConfig& nickname = gameConfig_.nickname_config;
  const std::vector<UnicodeCategory> blocked =
      nickname.block_unicode_type_list.value_or(std::vector<UnicodeCategory>{});
  // NextCodePoint moves offset forward, which is why the loop has no step of its own.
  for (size_t offset = 0; offset < name.size();) {
    const char32_t c = KVL::Utf16::NextCodePoint(name, offset);
    // This is Unicode's white space property, so tabs and the ideographic space U+3000 are refused
    // along with the plain blank.
    if (u_isUWhiteSpace(static_cast<UChar32>(c))) return Refuse(alarm_key), false;
    if (!symbolsMissing) {
      // The symbols text is read as a set of single code points, not as a phrase to find.
      for (size_t at = 0; at < symbols.size();) {
        if (KVL::Utf16::NextCodePoint(symbols, at) == c) return Refuse(alarm_key), false;
      }
    }
    // A character beyond the basic plane is two surrogate units where the list was made.
    if (InList(blocked, CategoryNumber(c)) || (c > 0xFFFF && InList(blocked, kSurrogateCategory))) {
      return Refuse(alarm_key), false;
    }
  }
  if (PatternHits(name, nickname.block_unicodes.value_or(std::string()), "blocked character") ||
      PatternHits(name, appConfig_.name_disallow_regex_pattern, "disallowed name")) {
    return Refuse(alarm_key), false;
  }
  if (!AbuseTextInfoManager::Instance().IsNameAllow(appConfig_.abuse_filter_type, name))
    return Refuse(alarm_key), false;
  return true;
}

// Looser than the name check: blanks, symbols and categories are not looked at. Without
// use_word_filter the pattern alone decides.
bool PlayerData::IsMessageTextAllow(std::string_view text, std::string_view alarm_key,
                                    bool use_word_filter) const {
  if (PatternHits(text, appConfig_.input_disallow_regex_pattern, "disallowed input"))
    return Refuse(alarm_key), false;
  if (use_word_filter &&
      !AbuseTextInfoManager::Instance().IsMessageWordAllow(appConfig_.abuse_filter_type, text)) {
    return Refuse(alarm_key), false;
  }
  return true;
}

std::string PlayerData::FilteredReplaceMessage(std::string_view text) const {
  return AbuseTextInfoManager::Instance().FilteredReplaceMessage(appConfig_.abuse_filter_type,
                                                                 text);
}

std::string PlayerData::GetPlayerTextParse(std::string_view text) const {
  std::string result(text);
  const auto replace = [&](std::string_view key, const std::string& value) {
    // The search goes on behind the inserted value. A nickname that itself contains "[#nickname]"
    // would otherwise be found again and again, and the loop would not end.
    for (size_t at = result.find(key); at != std::string::npos;
         at = result.find(key, at + value.size())) {
      result.replace(at, key.size(), value);
    }
  };
  replace("[#accountidx]", std::to_string(accountPlayerIdx_));
  replace("[#nickname]", accountNickName_);
  replace("[#device]", engine::Application::deviceModel());
  replace("[#os]", engine::Application::operatingSystem());
  replace("[#version]", GlobalData::VERSION_STRING());
  return result;
}

// The text key is built from the enumerator's name, so renaming an eCommonError value also changes
// which text is looked up.
void PlayerData::ShowCommonErrorAlarm(eCommonError code) {
  PlayerUiPort::Get().ShowToast(
      GlobalData::GetLocalizeText("COMMON_ERROR_" + KVL::EnumText::ToString(code)));
}
