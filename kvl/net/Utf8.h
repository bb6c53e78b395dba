#pragma once
// UTF-8 checks of the message encoding: texts go out only as valid UTF-8, and texts that come in
// invalid are repaired with U+FFFD per bad byte (the rule of KVL::Utf16), so every text the client
// holds is valid.
#include <string>
#include <string_view>

namespace KVL::Utf8 {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool IsValid(std::string_view bytes);

// The bytes with every malformed byte replaced by U+FFFD.
void AssignRepaired(std::string& out, std::string_view bytes);

}  // namespace KVL::Utf8
