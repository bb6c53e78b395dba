// Zip: the stepped extraction job on a 50 MB archive (ten 5 MB entries, written to files) against
// libzip extracting the same archive directly in the same chunks; and the one-entry byte form
// against zlib inflating the same deflate data. An extraction takes a good part of a second, so
// both sides of it run five times and count with their median.
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/Ratio.h"
#include "engine/tasks/Task.h"
#include "framework/core/WQX_ZIP.h"

namespace {

namespace fs = std::filesystem;

// Half noise, half runs: deflate shrinks it to a little over half.
std::vector<uint8_t> Data(size_t size, uint32_t seed) {
  std::vector<uint8_t> data(size);
  uint32_t x = seed;
  for (size_t i = 0; i < size; ++i) {
    // The state advances for every byte, including those in the runs, and wraps modulo 2^32. The
    // same seed therefore gives the same data each time.
    x = x * 1103515245u + 12345u;
    // Takes the top byte for the noise, because the low bits of such a generator repeat after
    // short periods. In a run the value is the low four bits of the index: i = 40 gives 8.
    data[i] = static_cast<uint8_t>((i % 64 < 32) ? (x >> 24) : (i & 0x0F));
  }
  return data;
}

struct Archive {
  fs::path folder = qvr::bench::ScratchPath("bench_framework_core_zip");
  std::vector<uint8_t> bytes;

  Archive() {
    fs::create_directories(folder);
    const std::string path = (folder / "archive.zip").string();
    // libzip does not copy these buffers, and it reads them only when the archive is closed, so
    // they must live until then. Growth of the outer vector moves the inner ones without moving
    // their bytes, which keeps the pointers already handed over valid.
    std::vector<std::vector<uint8_t>> entries;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (int i = 0; i < 10; ++i) {
      entries.push_back(Data(5 << 20, static_cast<uint32_t>(i + 1)));
      zip_source_t* source =
          zip_source_buffer(archive, entries.back().data(), entries.back().size(), 0);
      zip_file_add(archive, ("data/part" + std::to_string(i) + ".bin").c_str(), source, 0);
    }
    // Compresses and writes the entries, so the file has its final size only after this call.
    zip_close(archive);
    FILE* in = std::fopen(path.c_str(), "rb");
    bytes.resize(fs::file_size(path));
    if (std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) bytes.clear();
    std::fclose(in);
  }
  ~Archive() { fs::remove_all(folder); }
  std::string out() const { return (folder / "out").string(); }
  // Starts a run with no extracted file; afterwards, whether every entry was written whole.
  void ClearOut() const { fs::remove_all(out()); }
  bool Extracted() const {
    for (int i = 0; i < 10; ++i) {
      std::error_code error;
      const fs::path part = fs::path(out()) / "data" / ("part" + std::to_string(i) + ".bin");
      // A missing file gives the largest value of the size type, which fails the comparison too.
      // Only sizes are compared, not contents.
      if (fs::file_size(part, error) != (5u << 20) || error) return false;
    }
    return true;
  }
};

Archive& Big() {
  static Archive archive;
  return archive;
}

void Extract__Stepped(benchmark::State& state) {
  Big().ClearOut();  // made before the clock runs
  for (auto _ : state) {
    WQX_ZIP zip(1, Big().bytes, Big().out());
    // Driven by hand, without an engine: each Step call resumes the job until it reports that
    // nothing is left. The task is declared after the zip object and so is destroyed before it.
    engine::Task task = zip.DecompressAsync(nullptr, nullptr, nullptr, nullptr, nullptr);
    while (task.Step()) {
    }
  }
  qvr::bench::Check(state, Big().Extracted(), "the archive was not extracted");
  state.SetBytesProcessed(state.iterations() * (50 << 20));
}
BENCHMARK(Extract__Stepped)->Unit(benchmark::kMillisecond)->Repetitions(5);

void Extract__Reference(benchmark::State& state) {
  // 131,072 bytes, so a 5 MB entry takes at least 40 reads.
  std::vector<uint8_t> chunk(0x20000);
  Big().ClearOut();
  for (auto _ : state) {
    zip_source_t* source =
        zip_source_buffer_create(Big().bytes.data(), Big().bytes.size(), 0, nullptr);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, nullptr);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      const fs::path target =
          fs::path(Big().out()) / zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
      // Entry names carry a data/ folder, which fopen would not create.
      fs::create_directories(target.parent_path());
      FILE* out = std::fopen(target.c_str(), "wb");
      zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
      // Ends on 0 at the end of the entry and on a negative value for an error; an entry cut short
      // is then caught by the size check.
      for (zip_int64_t n; (n = zip_fread(file, chunk.data(), chunk.size())) > 0;) {
        std::fwrite(chunk.data(), 1, static_cast<size_t>(n), out);
      }
      zip_fclose(file);
      std::fclose(out);
    }
    // Closes the archive without writing anything back.
    zip_discard(archive);
  }
  qvr::bench::Check(state, Big().Extracted(), "the archive was not extracted");
  state.SetBytesProcessed(state.iterations() * (50 << 20));
}
BENCHMARK(Extract__Reference)->Unit(benchmark::kMillisecond)->Repetitions(5);

const std::vector<uint8_t>& Packed() {
  static const std::vector<uint8_t> packed = *WQX_ZIP::CompressByteArray(Data(1 << 20, 7));
  return packed;
}

void ByteForm__Decompress(benchmark::State& state) {
  // Makes the packed data before the clock runs, as the first call does the compressing.
  Packed();
  size_t bytes = 0;
  for (auto _ : state) {
    const auto out = WQX_ZIP::DecompressByteArray(Packed());
    bytes += out ? out->size() : 0;
  }
  qvr::bench::Check(state, bytes == static_cast<size_t>(state.iterations()) << 20,
                    "the bytes did not come back whole");
  state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(ByteForm__Decompress)->Unit(benchmark::kMicrosecond);

void ByteForm__Reference(benchmark::State& state) {
  std::vector<uint8_t> out(1 << 20);
  size_t bytes = 0;
  for (auto _ : state) {
    z_stream stream{};
    // Negative window bits select raw deflate data, with no zlib header or checksum around it.
    inflateInit2(&stream, -MAX_WBITS);
    // A zip local file header has a fixed part of 30 bytes, so the deflate data starts here only
    // while the entry has no name and no extra field.
    stream.next_in = const_cast<Bytef*>(Packed().data() + 30);
    stream.avail_in = static_cast<uInt>(Packed().size() - 30);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // One call is enough because the output buffer holds the whole 1 MB. Inflating stops at the
    // end of the deflate stream, so bytes after it do no harm.
    inflate(&stream, Z_FINISH);
    bytes += stream.total_out;
    inflateEnd(&stream);
    qvr::bench::Keep(out.data());
  }
  qvr::bench::Check(state, bytes == static_cast<size_t>(state.iterations()) << 20,
                    "the bytes did not come back whole");
  state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(ByteForm__Reference)->Unit(benchmark::kMicrosecond);

}  // namespace
