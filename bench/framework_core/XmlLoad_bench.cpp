// Loading a 1 MB enciphered XML file (read, decipher, decode) against deciphering the same bytes
// in memory alone; and parsing the loaded text into a document on top.
#include <filesystem>
#include <string>

#include "bench/common/Ratio.h"
#include "framework/core/WQX_XML.h"
#include "kvl/data/DesCbc.h"
#include "kvl/data/Format.h"

namespace {

// Builds one table of XML rows, saves it enciphered to a scratch file and keeps the same text
// enciphered in memory, all under this one key. The two loading benchmarks go through the file,
// while the reference deciphers the bytes in memory and so pays for neither file access nor text
// decoding. Each counts the iterations that gave a usable result and fails its check if one did
// not.
constexpr const char* kKey = "k3y-k3y!";

struct Fixture {
  std::string path;
  std::vector<uint8_t> cipher;

  Fixture() {
    std::string xml = "<DataList>\n";
    // Rows are added until the text reaches 1,048,576 bytes, which is why the checks below can
    // demand at least that size. Row 9, for example, has Grade 2 and Value 2.25.
    for (int i = 0; xml.size() < (1 << 20); ++i) {
      xml += KVL::Format(
          "  <Row IDN=\"{0}\" Name=\"Card name {0}\" Grade=\"{1}\" Value=\"{2:F2}\" "
          "Flags=\"A|B\"/>\n",
          i, i % 7, i * 0.25);
    }
    xml += "</DataList>\n";
    path = qvr::bench::ScratchPath("bench_framework_core_table.xml").string();
    WQX_XML::SaveXmlToEncryptFile(path, xml, kKey);
    cipher = KVL::DesCbc::EncryptWithTextKey(
                 std::span(reinterpret_cast<const uint8_t*>(xml.data()), xml.size()), kKey)
                 .bytes;
  }
  ~Fixture() { std::filesystem::remove(path); }
};

Fixture& Table() {
  // Built on the first call and shared by the three benchmarks; its destructor deletes the file at
  // normal program exit.
  static Fixture fixture;
  return fixture;
}

void XmlLoad__EncipheredFile(benchmark::State& state) {
  size_t loaded = 0;
  for (auto _ : state) {
    const std::string text = WQX_XML::LoadXmlFromEncryptFile(Table().path, kKey);
    loaded += text.size() >= (1u << 20) ? 1 : 0;
    qvr::bench::Keep(text);
  }
  qvr::bench::Check(state, loaded == static_cast<size_t>(state.iterations()),
                    "the file was not read");
  // All three report the enciphered size as the bytes processed, so their rates can be compared
  // directly.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Table().cipher.size()));
}
BENCHMARK(XmlLoad__EncipheredFile)->Unit(benchmark::kMillisecond);

void XmlLoad__EncipheredFileToDocument(benchmark::State& state) {
  size_t loaded = 0;
  for (auto _ : state) {
    const auto document = WQX_XML::SafeLoad(WQX_XML::LoadXmlFromEncryptFile(Table().path, kKey));
    // A null document is ruled out before it is used, and a DataList without any child does not
    // count as loaded.
    loaded += document != nullptr && document->child("DataList").first_child() ? 1 : 0;
    qvr::bench::Keep(document);
  }
  qvr::bench::Check(state, loaded == static_cast<size_t>(state.iterations()),
                    "no document was made");
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Table().cipher.size()));
}
BENCHMARK(XmlLoad__EncipheredFileToDocument)->Unit(benchmark::kMillisecond);

void XmlLoad__Reference(benchmark::State& state) {
  size_t deciphered = 0;
  for (auto _ : state) {
    const auto plain = KVL::DesCbc::DecryptWithTextKey(Table().cipher, kKey);
    deciphered += plain.bytes.size() >= (1u << 20) ? 1 : 0;
    qvr::bench::Keep(plain);
  }
  qvr::bench::Check(state, deciphered == static_cast<size_t>(state.iterations()),
                    "nothing was deciphered");
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Table().cipher.size()));
}
BENCHMARK(XmlLoad__Reference)->Unit(benchmark::kMillisecond);

}  // namespace
