// Unpacking a served 512 x 512 raw texture record (inflate, the object-graph stream and the four
// planes), against inflating the same bytes alone.
#include <vector>

#include "bench/common/Ratio.h"
#include "framework/core/WQX_ZIP.h"
#include "framework/media/image/RawTextureNrbf.h"
#include "framework/media/image/WQX_Texture.h"

namespace {

// Builds one record of four 512 x 512 planes, serialises and compresses it on the first call, and
// keeps the result for both benchmarks. The subject turns these bytes back into a record, while
// the reference stops after inflating them, so the difference between the two is the cost of
// reading the stream and filling the planes.
const std::vector<uint8_t>& Packed() {
  static const std::vector<uint8_t> packed = [] {
    WQX_Texture::TextureRawData record;
    record._width = 512;
    record._height = 512;
    record._format = 5;
    for (auto* plane : {&record._r, &record._g, &record._b, &record._a})
      plane->assign(512, std::vector<uint8_t>(512));
    for (int x = 0; x < 512; ++x) {
      for (int y = 0; y < 512; ++y) {
        // The outer index is x, and values keep their low eight bits: x = 300, y = 5 gives red 41,
        // green 49 and blue 187.
        record._r[x][y] = static_cast<uint8_t>(x ^ y);
        record._g[x][y] = static_cast<uint8_t>(x + y);
        record._b[x][y] = static_cast<uint8_t>(x * y >> 3);
        record._a[x][y] = 255;
      }
    }
    return *WQX_ZIP::CompressByteArray(RawTextureNrbf::Write(record));
  }();
  return packed;
}

void RawRecord__Unpack(benchmark::State& state) {
  size_t unpacked = 0;
  for (auto _ : state) {
    const auto record = WQX_Texture::DeserializaFromByteArray(Packed());
    // Null is tested first, as the fields can be read only from a record that was made.
    unpacked += record != nullptr && record->_width == 512 && record->_a.size() == 512 ? 1 : 0;
  }
  qvr::bench::Check(state, unpacked == static_cast<size_t>(state.iterations()),
                    "the record was not unpacked");
}

void RawRecord__Reference(benchmark::State& state) {
  size_t inflated = 0;
  for (auto _ : state) {
    const auto bytes = WQX_ZIP::DecompressByteArray(Packed());
    inflated += bytes && !bytes->empty() ? 1 : 0;
  }
  qvr::bench::Check(state, inflated == static_cast<size_t>(state.iterations()),
                    "the record was not inflated");
}

BENCHMARK(RawRecord__Unpack)->Unit(benchmark::kMillisecond);
BENCHMARK(RawRecord__Reference)->Unit(benchmark::kMillisecond);

}  // namespace
