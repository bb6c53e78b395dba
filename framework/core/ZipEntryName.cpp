#include "framework/core/ZipEntryName.h"

#include "kvl/data/AsciiText.h"

namespace {

using KVL::Ascii::EqualsIgnoreCase;

std::string_view AfterLastSlash(std::string_view name) {
  const size_t slash = name.find_last_of('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// Everything from the last "." on; empty without one.
std::string_view Extension(std::string_view fileName) {
  const size_t dot = fileName.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
}

std::string_view Stem(std::string_view fileName) {
  return fileName.substr(0, fileName.size() - Extension(fileName).size());
}

bool StaysInside(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

ZipEntryName ZipEntryName::Parse(std::string_view name) {
  ZipEntryName parts;
  const size_t slash = name.find_last_of('/');
  if (slash != std::string_view::npos) parts.folder = std::string(name.substr(0, slash));
  parts.file = std::string(AfterLastSlash(name));
  parts.directory = !name.empty() && name.back() == '/';
  parts.inside = StaysInside(name);
  return parts;
}

// A filter selects a file name when its stem is "*" and its extension ".*" (every name), its stem
// is "*" and its extension is the name's, its extension is ".*" and its stem is the name's, or it
// is the name itself.
bool ZipEntryName::MatchesFilter(std::string_view fileName, std::string_view filter) {
  const std::string_view filterName = AfterLastSlash(filter);
  const std::string_view filterStem = Stem(filterName);
  const std::string_view filterExtension = Extension(filterName);
  const bool anyStem = filterStem == "*";
  const bool anyExtension = filterExtension == ".*";
  if (anyStem && anyExtension) return true;
  if (anyStem && EqualsIgnoreCase(filterExtension, Extension(fileName))) return true;
  if (anyExtension && EqualsIgnoreCase(filterStem, Stem(fileName))) return true;
  return EqualsIgnoreCase(filter, fileName);
}

bool ZipEntryName::MatchesAny(std::string_view fileName, std::span<const std::string> filters) {
  for (const std::string& filter : filters) {
    if (MatchesFilter(fileName, filter)) return true;
  }
  return false;
}
