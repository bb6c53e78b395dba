/*
 * Finds includes and names that break the layer order or the target links, and cycles among the
 * game-code libraries. Check cuts each file into lines and hands them to a FileCheck, which looks
 * for a detail namespace, resolves a quoted include to a path, compares the ranks of both paths
 * and then asks the TargetGraph about the link. Findings go into one shared vector, so they keep
 * path and line order. The work is on text alone: no preprocessor runs, so an include under an #if
 * is checked whatever the condition.
 */
#include "tools/layers/LayerCheck.h"

#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>

namespace qvr::layers {

namespace {

// A layer's index in Layers() is its rank, and an include may point to an equal or a lower rank
// only.
struct Layer {
  std::string_view name;
  std::vector<std::string_view> folders;  // none: every folder that no other layer names
};

// Bottom up.
const std::vector<Layer>& Layers() {
  static const std::vector<Layer> layers = {
      {"kvl", {"kvl/"}},
      {"engine", {"engine/"}},
      {"net/messages", {"net/messages/"}},
      {"framework", {"framework/"}},
      {"sandbox", {"sandbox/"}},
      {"game code", {}},
      {"tools", {"tools/", "bench/", "fuzz/"}},
  };
  return layers;
}

// Both groups rank as game code, so the rank comparison cannot keep them apart and Include tests
// them separately.
constexpr std::array<std::string_view, 2> kModelFolders = {"data/", "battle/"};
constexpr std::array<std::string_view, 5> kScreenFolders = {"app/", "ui/", "screens/", "startup/",
                                                            "platform/"};

// Namespaces whose "detail" part is private to the layer folder that defines them, and to that
// layer's own benchmarks and fuzz targets (bench/kvl_data/, fuzz/engine_bundles/, ...).
struct Inside {
  std::string_view ns;
  std::string_view folder;
  // Plain prefixes without a closing slash: "bench/kvl_" covers every benchmark folder whose name
  // starts with kvl_.
  std::array<std::string_view, 2> alsoIn;
};
constexpr std::array<Inside, 2> kInsides = {{
    {"KVL", "kvl/", {"bench/kvl_", "fuzz/kvl_"}},
    {"engine", "engine/", {"bench/engine_", "fuzz/engine_"}},
}};

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}
bool EndsWith(std::string_view text, std::string_view end) {
  // The size test must come first: the subtraction is unsigned and would wrap for a shorter text,
  // and substr would then throw.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}
bool StartsWithAny(std::string_view path, const auto& folders) {
  for (std::string_view folder : folders) {
    if (StartsWith(path, folder)) return true;
  }
  return false;
}

size_t Rank(std::string_view path) {
  const std::vector<Layer>& layers = Layers();
  size_t rest = 0;
  for (size_t i = 0; i < layers.size(); ++i) {
    // Remembered rather than returned, because a later layer may still name the folder:
    // "bench/x.cpp" goes on to rank 6, while "data/Card.h" matches nothing and falls back to 5.
    if (layers[i].folders.empty()) rest = i;
    if (StartsWithAny(path, layers[i].folders)) return i;
  }
  return rest;
}

bool IsTestFile(std::string_view path) {
  return EndsWith(path, "_test.cpp") || EndsWith(path, "_test.h");
}

std::string_view FolderOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

bool IsIdentifierChar(char c) {
  // The cast is needed because isalnum is undefined for a negative char, which a UTF-8 byte can
  // be.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The quoted name of an `#include "..."` line.
std::optional<std::string_view> QuotedInclude(std::string_view line) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string_view::npos || line[at] != '#') return std::nullopt;
  // Blanks are allowed on both sides of the #, so `  #  include "a.h"` gives a.h; an angle-bracket
  // include fails the quote test below and is ignored.
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string_view::npos || line.substr(at, 7) != "include") return std::nullopt;
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string_view::npos || line[at] != '"') return std::nullopt;
  const size_t end = line.find('"', at + 1);
  if (end == std::string_view::npos) return std::nullopt;
  return line.substr(at + 1, end - at - 1);
}

// The namespace whose detail part the line names from outside its folder, if any.
std::optional<Inside> DetailReach(std::string_view path, std::string_view line) {
  line = line.substr(0, line.find("//"));
  for (const Inside& inside : kInsides) {
    if (StartsWith(path, inside.folder) || StartsWithAny(path, inside.alsoIn)) continue;
    const std::string name = std::string(inside.ns) + "::detail";
    for (size_t at = line.find(name); at != std::string_view::npos; at = line.find(name, at + 1)) {
      const size_t end = at + name.size();
      // Both neighbours must end the name: "MyKVL::detail" fails on the y before it and
      // "KVL::detailed" on the e after it. The search then resumes one character on.
      const bool alone = (at == 0 || !IsIdentifierChar(line[at - 1])) &&
                         (end == line.size() || !IsIdentifierChar(line[end]));
      if (alone) return inside;
    }
  }
  return std::nullopt;
}

std::string Quoted(std::string_view name) {
  std::string quoted(1, '"');
  quoted += name;
  quoted.push_back('"');
  return quoted;
}

// Made for one file at a time. It borrows the graph, the tree and the vector, which must outlive
// it, and looks up the file's owner once.
class FileCheck {
 public:
  FileCheck(const TargetGraph& graph, const LayerCheck::Tree& tree, std::string_view path,
            std::vector<LayerCheck::Violation>& out)
      : graph_(graph), tree_(tree), path_(path), owner_(graph.OwnerOf(path)), out_(out) {}

  void Line(int number, std::string_view line) {
    // Set before any check, since Report stamps this number on what it finds.
    number_ = number;
    if (auto inside = DetailReach(path_, line)) {
      Report("names " + std::string(inside->ns) + "::detail, the inside of " +
             std::string(inside->folder));
    }
    if (auto name = QuotedInclude(line)) Include(*name);
  }

 private:
  void Include(std::string_view name) {
    const TargetGraph::Target* target = nullptr;
    std::string file(name);
    if (!tree_.contains(file)) {
      const std::string beside = std::string(FolderOf(path_)) + "/" + std::string(name);
      // A file at the root has no folder to try, and its own spelling was already looked up above.
      if (!FolderOf(path_).empty() && tree_.contains(beside)) {
        file = beside;
      } else {
        // A generated header, made in the build folder for the target of its folder.
        target = graph_.TargetOfFolder(FolderOf(name));
        if (target == nullptr) {
          Report("includes " + Quoted(name) + ", which names no file of the tree");
          return;
        }
      }
    }
    // A generated header already has its target; its path stays as spelled, which is enough for
    // the rank.
    if (target == nullptr) target = graph_.OwnerOf(file);

    const size_t from = Rank(path_);
    const size_t to = Rank(file);
    // No return here, so one include can break two rules: kvl/data/Table.h (rank 0) including
    // engine/core/Vector.h (rank 1) is also reported when the link is missing.
    if (to > from) {
      Report("includes " + Quoted(name) + " of " + std::string(Layers()[to].name) +
             ", a layer above " + std::string(Layers()[from].name));
    }
    if (StartsWithAny(path_, kModelFolders) && StartsWithAny(file, kScreenFolders)) {
      Report("includes " + Quoted(name) +
             ": data/ and battle/ include no app/, ui/, screens/, startup/ or "
             "platform/ code");
    }
    const bool testHeader = EndsWith(file, "_test.h");
    if (testHeader && !IsTestFile(path_)) {
      Report("includes the test header " + Quoted(name) + " outside a test");
      return;
    }
    // A missing owner on either side leaves the layer order as the only rule, and a target needs
    // no link to itself.
    if (owner_ == nullptr || target == nullptr || target == owner_) return;
    // The link is asked of the folder's library, not of the test target. A test header owned by a
    // library takes the ordinary link check below.
    if (testHeader && target->role == TargetGraph::Role::Test) {
      // Another folder's test kit: usable by the tests of what links that folder's library.
      const TargetGraph::Target* library = graph_.TargetOfFolder(target->folder);
      if (library == nullptr || !graph_.Links(*owner_, *library)) {
        Report("includes the test header " + Quoted(name) + " of " + target->folder +
               "/, whose library " + owner_->name + " does not link");
      }
      return;
    }
    if (!graph_.Links(*owner_, *target)) {
      Report("includes " + Quoted(name) + " of " + target->name + ", which " + owner_->name +
             " does not link");
    }
  }

  void Report(std::string text) { out_.push_back({path_, number_, std::move(text)}); }

  const TargetGraph& graph_;
  const LayerCheck::Tree& tree_;
  std::string path_;
  const TargetGraph::Target* owner_;
  std::vector<LayerCheck::Violation>& out_;
  int number_ = 0;
};

bool Skipped(const std::filesystem::directory_entry& folder) {
  const std::string name = folder.path().filename().string();
  if (name.empty() || name[0] == '.' || name == "build" || name == "testdata" || name == "corpus")
    return true;
  // With an error code the call does not throw; a folder that cannot be examined counts as no
  // build folder.
  std::error_code ignored;
  return std::filesystem::exists(folder.path() / "CMakeCache.txt", ignored);
}

}  // namespace

LayerCheck::Tree LayerCheck::ReadTree(const std::filesystem::path& root) {
  Tree tree;
  std::error_code error;
  std::filesystem::recursive_directory_iterator it(root, error), end;
  for (; !error && it != end; it.increment(error)) {
    if (it->is_directory(error)) {
      // This only marks the entry, so it has to come before the loop's increment, which would
      // otherwise descend.
      if (Skipped(*it)) it.disable_recursion_pending();
      continue;
    }
    const std::string extension = it->path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Keys are relative and use '/', the way includes are spelled; otherwise Include would not
    // find them.
    tree.emplace(it->path().lexically_relative(root).generic_string(), std::move(text));
  }
  return tree;
}

std::vector<LayerCheck::Violation> LayerCheck::Check(const TargetGraph& graph, const Tree& tree) {
  std::vector<Violation> violations;
  for (const auto& [path, text] : tree) {
    FileCheck file(graph, tree, path, violations);
    std::string_view rest = text;
    for (int number = 1; !rest.empty(); ++number) {
      const size_t end = rest.find('\n');
      file.Line(number, rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
  }
  return violations;
}

std::vector<LayerCheck::Violation> LayerCheck::Cycles(const TargetGraph& graph) {
  const auto gameLibrary = [](const TargetGraph::Target& target) {
    return target.role == TargetGraph::Role::Library && !target.folder.empty() &&
           Layers()[Rank(target.folder + "/")].folders.empty();
  };
  std::vector<Violation> violations;
  for (const std::vector<std::string>& cycle : graph.Cycles(gameLibrary)) {
    std::string path;
    for (const std::string& name : cycle) path += (path.empty() ? "" : " -> ") + name;
    violations.push_back({graph.Find(cycle.front())->folder + "/CMakeLists.txt", 1,
                          "the game-code libraries link in a cycle: " + path});
  }
  return violations;
}

std::string_view LayerCheck::LayerName(std::string_view path) {
  return Layers()[Rank(path)].name;
}

}  // namespace qvr::layers
