#include "tools/layers/TargetGraph.h"

#include <algorithm>
#include <deque>

namespace qvr::layers {

namespace {

std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    const size_t end = line.find(separator, start);
    fields.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

std::string_view FolderOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The target name inside a link item: "$<LINK_ONLY:x>" and "$<TARGET_NAME_IF_EXISTS:x>" name x.
std::string_view LinkedName(std::string_view item) {
  for (std::string_view wrapper : {"$<LINK_ONLY:", "$<TARGET_NAME_IF_EXISTS:"}) {
    if (item.substr(0, wrapper.size()) == wrapper && EndsWith(item, ">")) {
      return item.substr(wrapper.size(), item.size() - wrapper.size() - 1);
    }
  }
  return item;
}

}  // namespace

std::optional<TargetGraph> TargetGraph::Parse(std::string_view text, std::string& error) {
  TargetGraph graph;
  int number = 0;
  for (std::string_view line : Split(text, '\n')) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::vector<std::string_view> f = Split(line, '\t');
    const auto bad = [&](std::string_view why) {
      error = "line " + std::to_string(number) + ": " + std::string(why);
      return std::nullopt;
    };
    if (f[0] == "target") {
      if (f.size() != 4 || f[1].empty())
        return bad("a target record has a name, a folder and a role");
      Target target{std::string(f[1]), std::string(f[2]), Role::Library, {}};
      if (f[3] == "test") {
        target.role = Role::Test;
      } else if (f[3] == "program") {
        target.role = Role::Program;
      } else if (f[3] != "library") {
        return bad("unknown role '" + std::string(f[3]) + "'");
      }
      if (!graph.targets_.emplace(target.name, target).second)
        return bad("the target is listed twice");
    } else if (f[0] == "source" || f[0] == "link") {
      if (f.size() != 3) return bad("a " + std::string(f[0]) + " record has a target and a value");
      auto it = graph.targets_.find(f[1]);
      if (it == graph.targets_.end()) {
        std::string what(1, '\'');
        what += f[1];
        what += "' is not listed before";
        return bad(what);
      }
      if (f[0] == "link") {
        it->second.links.emplace_back(LinkedName(f[2]));
      } else {
        graph.sourceOwner_.emplace(std::string(f[2]), it->second.name);
      }
    } else {
      return bad("unknown record '" + std::string(f[0]) + "'");
    }
  }
  return graph;
}

const TargetGraph::Target* TargetGraph::Find(std::string_view name) const {
  auto it = targets_.find(name);
  return it == targets_.end() ? nullptr : &it->second;
}

const TargetGraph::Target* TargetGraph::InFolder(std::string_view folder, Role role) const {
  for (const auto& [name, target] : targets_) {
    if (target.folder == folder && target.role == role) return &target;
  }
  return nullptr;
}

const TargetGraph::Target* TargetGraph::TargetOfFolder(std::string_view folder) const {
  if (const Target* library = InFolder(folder, Role::Library)) return library;
  return InFolder(folder, Role::Program);
}

const TargetGraph::Target* TargetGraph::OwnerOf(std::string_view path) const {
  if (auto it = sourceOwner_.find(path); it != sourceOwner_.end()) return Find(it->second);
  const std::string_view folder = FolderOf(path);
  if (EndsWith(path, "_test.h")) {
    if (const Target* tests = InFolder(folder, Role::Test)) return tests;
  }
  return TargetOfFolder(folder);
}

bool TargetGraph::Links(const Target& from, const Target& to) const {
  std::set<std::string_view> seen{from.name};
  std::deque<const Target*> queue{&from};
  while (!queue.empty()) {
    const Target* at = queue.front();
    queue.pop_front();
    if (at->name == to.name) return true;
    for (const std::string& link : at->links) {
      const Target* next = Find(link);
      if (next != nullptr && seen.insert(next->name).second) queue.push_back(next);
    }
  }
  return false;
}

std::vector<std::vector<std::string>> TargetGraph::Cycles(
    const std::function<bool(const Target&)>& among) const {
  // The links among the chosen targets, each list in name order so that the answer is stable.
  std::map<std::string_view, std::vector<std::string_view>> next;
  for (const auto& [name, target] : targets_) {
    if (!among(target)) continue;
    std::vector<std::string_view>& out = next[name];
    for (const std::string& link : target.links) {
      const Target* to = Find(link);
      if (to != nullptr && among(*to)) out.push_back(to->name);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
  // The shortest way back to `start` (breadth first), or none.
  const auto wayBack = [&](std::string_view start) {
    std::map<std::string_view, std::string_view> from;
    std::deque<std::string_view> queue{start};
    while (!queue.empty()) {
      const std::string_view at = queue.front();
      queue.pop_front();
      for (std::string_view to : next[at]) {
        if (to == start) {
          std::vector<std::string> path{std::string(start)};
          for (std::string_view back = at; back != start; back = from[back])
            path.insert(path.begin() + 1, std::string(back));
          path.emplace_back(start);
          return path;
        }
        if (!from.contains(to)) {
          from.emplace(to, at);
          queue.push_back(to);
        }
      }
    }
    return std::vector<std::string>{};
  };
  // What a target reaches through its links.
  const auto reach = [&](std::string_view start) {
    std::set<std::string_view> seen;
    std::deque<std::string_view> queue{start};
    while (!queue.empty()) {
      const std::string_view at = queue.front();
      queue.pop_front();
      for (std::string_view to : next[at]) {
        if (seen.insert(to).second) queue.push_back(to);
      }
    }
    return seen;
  };
  std::vector<std::vector<std::string>> cycles;
  std::set<std::string_view> reported;
  for (const auto& [name, links] : next) {
    if (reported.contains(name)) continue;
    std::vector<std::string> cycle = wayBack(name);
    if (cycle.empty()) continue;
    // The group: every target this one reaches that reaches it back. Reported once.
    for (std::string_view other : reach(name)) {
      if (reach(other).contains(name)) reported.insert(other);
    }
    reported.insert(name);
    cycles.push_back(std::move(cycle));
  }
  return cycles;
}

}  // namespace qvr::layers
