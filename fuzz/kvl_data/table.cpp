// Design tables from outside bytes, read as a document, under the streaming rule and in binary
// form: rows come out or the load fails cleanly, and a failed load keeps the rows the table had.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <span>
#include <string>

#include "kvl/data/InfoManager.h"

namespace {

struct Row : KVL::InfoBase {
  int idn = 0;
  std::string id;
  int slots = 0;
  void Load(KVL::XmlSelector& row) override {
    idn = KVL::XMLUtil::ParseAttribute<int>(row, "IDN", 0);
    id = KVL::XMLUtil::ParseAttribute<std::string>(row, "ID", "");
    std::string name;
    for (int i = 1; i <= row.AttributeCount() && i <= 16; ++i) {
      name = "Slot_" + std::to_string(i);
      slots += row.HasAttribute(name) ? 1 : 0;
    }
  }
  void LoadAppend(KVL::XmlSelector& /*row*/) override {}
};

class Table : public KVL::InfoManager<Row, Table> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Card"; }
  void TakeBinary(bool binary) { mUseXMLBinary = binary; }

 protected:
  void ParsingRow(KVL::XmlSelector& row) override {
    const int idn = KVL::XMLUtil::ParseAttribute<int>(row, "IDN", 0);
    if (idn == 0 || ContainsIntKey(idn)) return;
    Row info;
    info.Load(row);
    const std::string id = info.id;
    AddInfo(std::move(info), idn, ContainsStrKey(id) ? std::string() : id);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  Table table;
  table.ImmediateLoad(R"(<DataList data_id="TBL_Card"><Row IDN="1" ID="kept"/></DataList>)");
  for (int form = 0; form < 3; ++form) {
    table.UseXMLReader = form == 1;
    table.TakeBinary(form == 2);
    const int count = table.Count();
    const Row* first = table.GetInfoByIndex(0);
    try {
      table.LoadData(form == 2 ? KVL::TableSource::BinaryBytes(bytes)
                               : KVL::TableSource::Bytes(bytes));
    } catch (const std::exception&) {
      // A failed load keeps the table as it was, rows where they were.
      if (table.Count() != count || table.GetInfoByIndex(0) != first) std::abort();
    }
  }
  return 0;
}
