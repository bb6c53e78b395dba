// Whole archives from outside through the extraction job: at once, stepped by hand, and stepped by
// the task host from a file (LoadFromZIP). Whatever the archive holds, every job ends, and nothing
// is written anywhere but below its output folder.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "framework/core/WQX_ZIP.h"
#include "framework/core/WQ_Util.h"
#include "fuzz/common/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// One folder for the run: the archive file and the output folder sit two levels inside it, so
// that an entry climbing out of the output folder would land in a place that is checked.
struct Place {
  ScratchFolder folder{"fuzz-zip"};
  const fs::path& root = folder.path();
  fs::path archive = root / "input.zip";
  std::string out = (root / "a" / "out").string();

  // Aborts when a file exists below root but outside out (the archive itself aside), then
  // empties out.
  void CheckAndClear() const {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.is_directory() || entry.path() == archive) continue;
      const std::string path = entry.path().string();
      if (path.rfind(out + "/", 0) != 0) abort();
    }
    std::error_code ignored;
    fs::remove_all(root / "a", ignored);
  }
};

struct Host {
  engine::ManualClock clock;
  engine::Engine engine{&clock};
  Host() {
    engine::GameObject::Create("WQ_Util").AddComponent<WQ_Util>();
    Tick();
  }
  void Tick() {
    clock.Advance(1.0 / 60.0);
    engine.Tick();
  }
};

// An entry delivered with a path must have been written below out.
WQX_ZIP::delegateEntryComplete CheckedEntry(const std::string& out) {
  return [out](int, const std::string& path, const std::vector<uint8_t>* bytes, bool directory) {
    if (bytes != nullptr && !directory && path.find('/') != std::string::npos &&
        path.rfind(out + "/", 0) != 0) {
      abort();
    }
  };
}

constexpr int kMaxFrames = 100000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetHook([](const std::string&, const std::string&, engine::LogType) {});
  static Place place;
  static Host host;
  const std::vector<uint8_t> bytes(data, data + size);

  {
    WQX_ZIP zip(1, bytes, place.out);
    zip.SetPassword("fuzz");
    zip.Decompress(nullptr, CheckedEntry(place.out), nullptr);
  }
  place.CheckAndClear();

  {
    auto zip = std::make_shared<WQX_ZIP>(2, bytes, place.out);
    zip->SetOutputOverwrite(size % 2 == 0);
    zip->SetIgnoreFilter({"*.log"});
    engine::Task task =
        zip->DecompressAsync(nullptr, nullptr, CheckedEntry(place.out), nullptr, nullptr);
    for (int frame = 0; !task.done(); ++frame) {
      if (frame == kMaxFrames) abort();  // a job that never ends
      task.Step();
    }
  }
  place.CheckAndClear();

  {
    std::ofstream(place.archive, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    bool ended = false;
    WQ_Util::LoadFromZIP(
        3, place.archive.string(), place.out, "fuzz", nullptr, nullptr, CheckedEntry(place.out),
        [&](int) { ended = true; }, [&](int, const std::string&) { ended = true; });
    int frame = 0;
    while (!ended) {  // set by the callbacks, from inside Tick
      if (frame++ == kMaxFrames) abort();
      host.Tick();
    }
  }
  place.CheckAndClear();
  return 0;
}
