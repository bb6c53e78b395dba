#pragma once
// The text of a table row's key in the current language (the key itself when the string table
// lacks it), or the key when only the key is asked for: the rule of every getter that takes
// (number, category, key_only).
#include <string>

std::string TableText(std::string key, bool key_only);
