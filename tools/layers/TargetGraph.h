#pragma once
// qvr::layers::TargetGraph: the build's targets as the configure step lists them
// (cmake/TargetManifest.cmake): each target's folder, role, sources and links, and which target a
// file of the tree belongs to.
//
// A file belongs to the target that lists it as a source. A header that no target lists belongs
// to its folder: "*_test.h" to the folder's tests, any other header to the folder's library. A
// header in a folder of no target (shared helpers of the fuzz targets) belongs to none.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qvr::layers {

class TargetGraph {
 public:
  enum class Role { Library, Test, Program };
  struct Target {
    std::string name;
    std::string folder;  // relative to the source root, "" for the root
    Role role = Role::Library;
    std::vector<std::string> links;  // as listed: targets of the tree and outside libraries
  };

  // The manifest's text; nullopt with the first bad line's description.
  static std::optional<TargetGraph> Parse(std::string_view text, std::string& error);

  const Target* Find(std::string_view name) const;
  // The target a file of the tree (a path relative to the root) belongs to; none for a file
  // in a folder of no target.
  const Target* OwnerOf(std::string_view path) const;
  // The library, else the program, that a folder holds (not its tests); none when it holds none.
  const Target* TargetOfFolder(std::string_view folder) const;
  // Whether `from` is `to` or links it, directly or through what it links.
  bool Links(const Target& from, const Target& to) const;
  // One cycle of each group of targets among `among` that link each other (through targets of
  // `among` alone), as the names along it from its first name in order back to that one, by
  // name order of their first targets.
  std::vector<std::vector<std::string>> Cycles(
      const std::function<bool(const Target&)>& among) const;
  bool empty() const { return targets_.empty(); }

 private:
  const Target* InFolder(std::string_view folder, Role role) const;

  std::map<std::string, Target, std::less<>> targets_;
  std::map<std::string, std::string, std::less<>> sourceOwner_;  // path -> target name
};

}  // namespace qvr::layers
