// LZF decoding of a compressed design table, against liblzf's own decoder on the same data.
#if __has_include(<lzf.h>)
#include <lzf.h>

#include <string>
#include <vector>

#include "bench/common/Ratio.h"
#include "kvl/data/CLZF2.h"

namespace {

// Builds one XML text of 20,000 rows, packs it once with liblzf and times three ways of unpacking
// it. All three share that one constant pair of buffers, made on the first call to the accessor,
// ahead of the timed loops. One run gets a vector back from each call; the other two write into a
// buffer sized beforehand. Speed is counted in unpacked bytes in all of them.
struct Data {
  std::vector<uint8_t> plain, compressed;

  Data() {
    std::string xml = "<DataList version=\"42\" data_id=\"TBL_Card\">\n";
    for (int i = 1; i <= 20000; ++i) {
      const std::string n = std::to_string(i);
      xml += "  <Row IDN=\"" + n + "\" ID=\"card_" + n + "\" Grade=\"" + std::to_string(i % 6) +
             "\" Skill=\"skill_" + std::to_string(i % 350) + "\"/>\n";
    }
    xml += "</DataList>\n";
    plain.assign(xml.begin(), xml.end());
    // Room for data that does not shrink: lzf_compress returns 0 when the output does not fit, and
    // the second resize would then leave compressed empty. Otherwise that resize cuts the buffer
    // to the length really written.
    compressed.resize(plain.size() + plain.size() / 16 + 64);
    compressed.resize(lzf_compress(plain.data(), static_cast<unsigned>(plain.size()),
                                   compressed.data(), static_cast<unsigned>(compressed.size())));
  }
};

const Data& TheData() {
  static const Data data;
  return data;
}

void Lzf__Decompress(benchmark::State& state) {
  const Data& data = TheData();
  size_t bytes = 0;
  for (auto _ : state) {
    const auto plain = KVL::CLZF2::Decompress(data.compressed);
    bytes += plain.size();
    qvr::bench::Keep(plain);
  }
  // One more decode outside the timed loop compares the content; the loop itself only adds up
  // lengths.
  qvr::bench::Check(state, KVL::CLZF2::Decompress(data.compressed) == data.plain,
                    "decoded bytes differ");
  qvr::bench::Check(state, bytes == state.iterations() * data.plain.size(), "bytes lost");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.plain.size()));
}
BENCHMARK(Lzf__Decompress);

// The decoder alone, into a buffer of the right size: what the reference measures.
void Lzf__Decoder(benchmark::State& state) {
  const Data& data = TheData();
  std::vector<uint8_t> out(data.plain.size());
  size_t bytes = 0;
  for (auto _ : state) bytes += KVL::CLZF2::lzf_decompress(data.compressed, out);
  // The sum covers the length of every pass, while out holds just the last pass for the byte
  // compare.
  qvr::bench::Check(state, bytes == state.iterations() * data.plain.size() && out == data.plain,
                    "decoded bytes differ");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.plain.size()));
}
BENCHMARK(Lzf__Decoder);

void Lzf__Reference(benchmark::State& state) {
  const Data& data = TheData();
  std::vector<uint8_t> out(data.plain.size());
  size_t bytes = 0;
  for (auto _ : state) {
    bytes += lzf_decompress(data.compressed.data(), static_cast<unsigned>(data.compressed.size()),
                            out.data(), static_cast<unsigned>(out.size()));
  }
  qvr::bench::Check(state, bytes == state.iterations() * data.plain.size() && out == data.plain,
                    "decoded bytes differ");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.plain.size()));
}
BENCHMARK(Lzf__Reference);

}  // namespace
#endif
