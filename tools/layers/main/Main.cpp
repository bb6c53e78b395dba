// qvr-layer-check: checks every `#include "..."` of the tree against the layer order and the
// including target's links, and the game-code libraries' links for cycles (see
// tools/layers/LayerCheck.h). CTest runs it on every build.
//
//   qvr-layer-check --root DIR --targets FILE
// FILE is the target list that configuring writes (qvr-targets.tsv in the build folder). Prints one
// line per violation; exit status 0 when there is none, 1 when there are, 2 on bad usage or input.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tools/layers/LayerCheck.h"
#include "tools/layers/TargetGraph.h"

namespace {

int Usage(const std::string& problem) {
  std::cerr << "qvr-layer-check: " << problem << "\n"
            << "usage: qvr-layer-check --root DIR --targets FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root;
  std::string targets;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else if (arg == "--targets" && i + 1 < argc) {
      targets = argv[++i];
    } else {
      return Usage("unknown argument " + std::string(arg));
    }
  }
  if (root.empty() || targets.empty()) return Usage("--root and --targets are required");

  std::ifstream in(targets, std::ios::binary);
  if (!in) return Usage("cannot read the target list " + targets);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  const auto graph = qvr::layers::TargetGraph::Parse(text, error);
  if (!graph) return Usage("the target list " + targets + " is malformed: " + error);
  if (graph->empty()) return Usage("the target list " + targets + " names no target");

  const qvr::layers::LayerCheck::Tree tree = qvr::layers::LayerCheck::ReadTree(root);
  if (tree.empty()) return Usage("no source file below " + root);
  const auto violations = qvr::layers::LayerCheck::Check(*graph, tree);
  for (const auto& v : violations) std::cout << v << "\n";
  const auto cycles = qvr::layers::LayerCheck::Cycles(*graph);
  for (const auto& v : cycles) std::cout << v << "\n";
  if (!violations.empty() || !cycles.empty()) {
    if (!violations.empty())
      std::cout << violations.size() << " include(s) break the layer order or the targets' links\n";
    if (!cycles.empty()) std::cout << cycles.size() << " cycle(s) among the game-code libraries\n";
    return 1;
  }
  std::cout << "layers: " << tree.size()
            << " files, every include within its layer and links; the game-code libraries link "
               "without a cycle\n";
  return 0;
}
