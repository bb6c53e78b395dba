#pragma once
// ZipEntryName: an archive entry's name as the extraction job uses it, and the output and ignore
// filters that select entries by file name.
//
// Entry names come from the archive, that is from outside: only a name that stays inside the
// folder it is extracted to may be written. A name is refused when it is absolute, has a ".."
// part, or holds a NUL character.
#include <span>
#include <string>
#include <string_view>

struct ZipEntryName {
  std::string folder;      // everything before the last "/", empty when there is none
  std::string file;        // everything after the last "/" (empty for a folder entry)
  bool directory = false;  // the name ends with "/"
  bool inside = false;     // the name stays inside the folder it is extracted to

  static ZipEntryName Parse(std::string_view name);

  // Whether filter selects the file name (see the .cpp); comparisons ignore ASCII case.
  static bool MatchesFilter(std::string_view fileName, std::string_view filter);
  static bool MatchesAny(std::string_view fileName, std::span<const std::string> filters);
};
