// qvr-content-stage SOURCE TARGET: writes the client's resource folder from the content folder
// (see content/ContentStage.h). TARGET is replaced as a whole once everything converted, so a
// failed run leaves the last good folder; each problem is one line on stderr and the exit status 1.
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include "content/ContentStage.h"
#include "engine/assets/Resources.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 3) {
    std::cerr << "usage: qvr-content-stage SOURCE TARGET\n";
    return 2;
  }
  const fs::path source = argv[1], target = argv[2];
  const fs::path fresh = target.string() + ".new";
  std::error_code error;
  fs::remove_all(fresh, error);
  engine::Resources::SetRoot(source);
  ShellPort::Install(std::make_unique<ContentStage::PackShellPort>(ContentStage::RegionSuffix()));
  const auto problems = ContentStage::Write(source, fresh);
  if (!problems.empty()) {
    for (const auto& problem : problems) std::cerr << "qvr-content-stage: " << problem << "\n";
    fs::remove_all(fresh, error);
    return 1;
  }
  fs::remove_all(target, error);
  if (!error) fs::rename(fresh, target, error);
  if (error) {
    std::cerr << "qvr-content-stage: cannot replace " << target.string() << ": " << error.message()
              << "\n";
    return 1;
  }
  return 0;
}
