#pragma once
// qvr::layers::LayerCheck: every `#include "..."` of the tree against the layer order and against
// what the including target links.
//
//   TargetGraph graph = *TargetGraph::Parse(manifest, error);
//   for (const auto& v : LayerCheck::Check(graph, LayerCheck::ReadTree(root))) std::cout << v <<
//   "\n";
//
// The layers, bottom up (a file may include its own layer and those below it):
//   kvl/ < engine/ < net/messages/ < framework/ < sandbox/ < game code (every other folder)
//   < tools/, bench/, fuzz/
// Inside the game code, data/ and battle/ include nothing of app/, ui/, screens/, startup/ or
// platform/. An included file must belong to a target that the including file's target links
// (itself included; a file of no target answers to the layer order alone); a "*_test.h" header is
// for tests alone, of its own folder or of targets that link its folder's library. Code outside
// kvl/ and engine/ (and their own benchmarks and fuzz targets) names nothing in their detail
// namespaces.
//
// The game-code libraries link one another without a cycle: Cycles reports each group that does,
// at the CMakeLists.txt of its first library.
//
// Includes are resolved from the root (the tree's one include directory); an include that names
// no file of the tree counts as the target of its folder (generated headers) or is reported.
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/layers/TargetGraph.h"

namespace qvr::layers {

class LayerCheck {
 public:
  // Paths relative to the root, '/'-separated, with the file's text.
  using Tree = std::map<std::string, std::string, std::less<>>;

  struct Violation {
    std::string file;
    int line = 0;
    std::string text;
    friend std::ostream& operator<<(std::ostream& out, const Violation& v) {
      return out << v.file << ":" << v.line << ": " << v.text;
    }
  };

  // The .h and .cpp files below the root, leaving out hidden folders, build folders (those with a
  // CMakeCache.txt, and "build") and test data ("testdata", "corpus").
  static Tree ReadTree(const std::filesystem::path& root);
  // The violations of every file of the tree, in path and line order.
  static std::vector<Violation> Check(const TargetGraph& graph, const Tree& tree);
  // The cycles among the game-code libraries, one per group that links in a circle.
  static std::vector<Violation> Cycles(const TargetGraph& graph);
  // The layer's name for a path ("kvl", "engine", ..., "game code", "tools").
  static std::string_view LayerName(std::string_view path);
};

}  // namespace qvr::layers
