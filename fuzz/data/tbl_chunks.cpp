// Server-sent table chunks from outside: one chunk per line, "<f><t><Base64 text>" with f a digit
// whose bit 0 marks the table's last chunk and bit 1 the end of the list, and t a digit choosing
// the table (0 and 1 registered, others not). Every chunk is taken, refused with an exception, or
// dropped; nothing crashes and nothing is stored for long.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "data/ConfigManager.h"
#include "data/ShellPort.h"
#include "kvl/data/InfoManager.h"

namespace {

struct Row : KVL::InfoBase {
  void Load(KVL::XmlSelector& /*row*/) override {}
  void LoadAppend(KVL::XmlSelector& /*row*/) override {}
};

class Table : public KVL::InfoManager<Row, Table> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Card"; }

 protected:
  void ParsingRow(KVL::XmlSelector& row) override {
    const int idn = KVL::XMLUtil::ParseAttribute<int>(row, "IDN", 0);
    if (idn != 0 && !ContainsIntKey(idn)) AddInfo(Row{}, idn, "");
  }
};

// Without a data key nothing is written to disk.
class NoDiskShell : public ShellPort {
 public:
  std::string ServerDataFilePath(std::string_view /*file*/) const override {
    return "/nonexistent/qvrserver";
  }
};

const char* const kTables[] = {"TBL_Card", "TBC_Terms", "TBL_Unknown"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    ShellPort::Install(std::make_unique<NoDiskShell>());
    Table::Instance().Regist(true, true, true);
    KVL::DataListManager::Instance().AddHandler(
        "TBC_Terms", [](const KVL::TableSource&) {}, [] { return 0; }, nullptr, nullptr);
    return true;
  }();
  (void)ready;
  ConfigManager::ClearInstance();
  ConfigManager& configs = ConfigManager::Instance();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start < input.size()) {
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view line = input.substr(start, end - start);
    start = end + 1;
    if (line.size() < 2) continue;
    CS_TBLClientData chunk;
    chunk.is_eof = ((line[0] - '0') & 1) != 0;
    chunk.tbl_id = kTables[static_cast<unsigned char>(line[1]) % 3];
    chunk.tbl_base64 = std::string(line.substr(2));
    try {
      configs.ReloadTBLData(&chunk, 1, ((line[0] - '0') & 2) != 0);
    } catch (const std::exception&) {
    }
  }
  // At most the registered tables are being assembled.
  if (configs.PendingServerTables() > 2) __builtin_trap();
  return 0;
}
