// A binary delta applied to a 20 MB file (twenty 1 MB stretches of the basis, each followed by 4 KB
// of new data) against copying the same file and hashing it with SHA-1 in one pass: the work any
// delta application must do at least. Both read and write files in the same folder.
#include <fcntl.h>
#include <nettle/sha1.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/Ratio.h"
#include "startup/OctoDelta.h"
#include "startup/OctoDeltaWriter_testing.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kStretch = 1 << 20;
constexpr size_t kStretches = 20;
constexpr size_t kInserted = 4096;

std::vector<uint8_t> Noise(size_t size, uint32_t seed) {
  std::vector<uint8_t> data(size);
  uint32_t x = seed;
  for (uint8_t& b : data) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>(x >> 24);
  }
  return data;
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

struct Files {
  fs::path folder = qvr::bench::ScratchPath("bench_startup_delta");
  size_t resultSize = 0;

  Files() {
    fs::create_directories(folder);
    const std::vector<uint8_t> basis = Noise(kStretch * kStretches, 7);
    OctoDeltaWriter delta;
    std::vector<uint8_t> result;
    for (size_t i = 0; i < kStretches; ++i) {
      // The stretches in another order, as an edited file would move its parts.
      const size_t from = ((i * 7) % kStretches) * kStretch;
      delta.Copy(static_cast<int64_t>(from), static_cast<int64_t>(kStretch));
      result.insert(result.end(), basis.begin() + static_cast<long>(from),
                    basis.begin() + static_cast<long>(from + kStretch));
      const std::vector<uint8_t> inserted = Noise(kInserted, static_cast<uint32_t>(100 + i));
      delta.Data(inserted);
      result.insert(result.end(), inserted.begin(), inserted.end());
    }
    resultSize = result.size();
    WriteFile(folder / "basis", basis);
    WriteFile(folder / "delta", delta.Build(result));
  }
  ~Files() { fs::remove_all(folder); }
  std::string path(const char* name) const { return (folder / name).string(); }
};

Files& Shared() {
  static Files files;
  return files;
}

void Delta__Apply(benchmark::State& state) {
  Files& files = Shared();
  for (auto _ : state) {
    std::string error;
    if (!OctoDelta::ApplyFiles(files.path("basis"), files.path("delta"), files.path("out"), nullptr,
                               nullptr, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  if (fs::file_size(files.path("out")) != files.resultSize)
    state.SkipWithError("the result has the wrong size");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * files.resultSize));
}
BENCHMARK(Delta__Apply)->Unit(benchmark::kMillisecond);

// Copies the basis to the output through a 1 MB buffer, hashing what it writes.
void Delta__Reference(benchmark::State& state) {
  Files& files = Shared();
  std::vector<uint8_t> buffer(1 << 20);
  uint8_t digest[SHA1_DIGEST_SIZE] = {};
  size_t copied = 0;
  for (auto _ : state) {
    const int in = ::open(files.path("basis").c_str(), O_RDONLY);
    const int out = ::open(files.path("copy").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    sha1_ctx sha;
    sha1_init(&sha);
    copied = 0;
    for (ssize_t got; (got = ::read(in, buffer.data(), buffer.size())) > 0;) {
      sha1_update(&sha, static_cast<size_t>(got), buffer.data());
      if (::write(out, buffer.data(), static_cast<size_t>(got)) != got) break;
      copied += static_cast<size_t>(got);
    }
    sha1_digest(&sha, SHA1_DIGEST_SIZE, digest);
    ::close(in);
    ::close(out);
    qvr::bench::Keep(digest);
  }
  if (copied != kStretch * kStretches) state.SkipWithError("the copy is short");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * copied));
}
BENCHMARK(Delta__Reference)->Unit(benchmark::kMillisecond);

}  // namespace
