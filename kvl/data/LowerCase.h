#pragma once
// Culture-free lower-casing: the simple Unicode case mapping of each character, the same on every
// device. String-table keys and the word filter compare through it.
#include <string>
#include <string_view>

namespace KVL {

std::string LowerCase(std::string_view utf8);
char16_t LowerCaseUnit(char16_t unit);  // a surrogate stays as it is

// The same lower-casing written to out (room for text.size() bytes) when the text is all ASCII,
// which keys nearly always are: true then; false, out unspecified, at the first other byte.
bool LowerCaseAscii(std::string_view text, char* out);

}  // namespace KVL
