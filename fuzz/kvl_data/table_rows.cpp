// Design tables from a server or the cache, loaded by id the way the configuration manager loads
// them: XML read as a document or forward, binary XML plain or enciphered, every column read
// through the typed attribute reads of a row class, and again through its column bindings, which
// must read the same; and the cached reload list. The first byte
// picks the form. A load either ends with every row under its key or throws; the rows kept from
// an XML text hold what the general conversions make of their texts; a reload list that loads
// saves and loads again to the same list.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "fuzz/common/ScratchFolder.h"
#include "kvl/data/ColumnBindings.h"
#include "kvl/data/DataListManager.h"
#include "kvl/data/DataReloader.h"
#include "kvl/data/InfoManager.h"
#include "kvl/data/Log.h"
#include "kvl/testing/TestEnums.h"

namespace {

using namespace KVL;

template <class F>
bool SameBits(F a, F b) {
  // NOLINTBEGIN(bugprone-suspicious-memory-comparison): the bits are the point
  return std::memcmp(&a, &b, sizeof a) == 0;
  // NOLINTEND(bugprone-suspicious-memory-comparison)
}

// The plain columns of a row, read through bindings.
struct BoundColumns {
  int IDN = 0;
  std::string ID;
  float Rate = 0;
  double Weight = 0;
  bool Open = false;
  int64_t Big = 0;
  uint8_t Small = 0;
  DateTime When;
  Version Ver;
  testing::eElement Element = testing::eElement::None;
  testing::eSkillFrom From = testing::eSkillFrom::None;

  void Read(const XmlSelector& node) {
    static const ColumnBindings kColumns{
        Column{"IDN", &BoundColumns::IDN, 0},
        Column{"ID", &BoundColumns::ID, ""},
        Column{"Rate", &BoundColumns::Rate, 0.0f},
        Column{"Weight", &BoundColumns::Weight, 0.0},
        Column{"Open", &BoundColumns::Open, false},
        Column{"Big", &BoundColumns::Big, int64_t{0}},
        Column{"Small", &BoundColumns::Small, uint8_t{0}},
        Column{"When", &BoundColumns::When, DateTime()},
        Column{"Ver", &BoundColumns::Ver, Version()},
        Column{"Element", &BoundColumns::Element, testing::eElement::None},
        Column{"From", &BoundColumns::From, testing::eSkillFrom::None}};
    kColumns.Read(node, *this);
  }
};

struct FuzzRow : InfoBase {
  int IDN = 0;
  std::string ID;
  float Rate = 0;
  double Weight = 0;
  bool Open = false;
  int64_t Big = 0;
  uint8_t Small = 0;
  DateTime When;
  Version Ver;
  testing::eElement Element = testing::eElement::None;
  testing::eSkillFrom From = testing::eSkillFrom::None;
  std::optional<std::vector<int>> Ids;
  int appended = 0;

  void Load(XmlSelector& node) override {
    IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
    ID = XMLUtil::ParseAttribute<std::string>(node, "ID", "");
    Rate = XMLUtil::ParseAttribute<float>(node, "Rate", 0.0f);
    Weight = XMLUtil::ParseAttribute<double>(node, "Weight", 0.0);
    Open = XMLUtil::ParseAttribute<bool>(node, "Open", false);
    Big = XMLUtil::ParseAttribute<int64_t>(node, "Big", 0);
    Small = XMLUtil::ParseAttribute<uint8_t>(node, "Small", 0);
    When = XMLUtil::ParseAttribute<DateTime>(node, "When", DateTime());
    Ver = XMLUtil::ParseAttribute<Version>(node, "Ver", Version());
    Element = XMLUtil::ParseAttribute<testing::eElement>(node, "Element", testing::eElement::None);
    From = XMLUtil::ParseAttribute<testing::eSkillFrom>(node, "From", testing::eSkillFrom::None);
    Ids = XMLUtil::ParseAttributeToList<int>(node, "Ids", ",");  // a bad piece throws
    BoundColumns bound;
    bound.Read(node);
    if (bound.IDN != IDN || bound.ID != ID || !SameBits(bound.Rate, Rate) ||
        !SameBits(bound.Weight, Weight) || bound.Open != Open || bound.Big != Big ||
        bound.Small != Small || !(bound.When == When) || !(bound.Ver == Ver) ||
        bound.Element != Element || bound.From != From) {
      abort();
    }
  }
  // A further row of this row's key: it reads the same key.
  void LoadAppend(XmlSelector& node) override {
    ++appended;
    if (!node.HasAttribute("IDN") || XMLUtil::ParseAttribute<int>(node, "IDN", 0) != IDN ||
        node.AttributeCount() < 1)
      abort();
  }
};

class FuzzTable : public InfoManager<FuzzRow, FuzzTable> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Fuzz"; }
  bool kept = false;  // the last load's rows were kept

 protected:
  void PostLoadData(XmlSelector& /*node*/) override { kept = true; }
  void ParsingRow(XmlSelector& row) override {
    const int idn = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
    if (idn == 0) return;
    if (FuzzRow* loaded = GetInfoByIntKey(idn)) {
      loaded->LoadAppend(row);
      return;
    }
    FuzzRow info;
    info.Load(row);
    const std::string id = info.ID;
    AddInfo(std::move(info), idn, id);
  }
};

// Every row that the load kept is found under its integer key.
void CheckRows() {
  const FuzzTable& table = FuzzTable::Instance();
  for (const FuzzRow& row : table.Values()) {
    if (table.GetInfoByIntKey(row.IDN) != &row) abort();
  }
}

// Every kept row of an XML text holds what the general conversions make of the texts of the first
// row with its key, read from the document: the typed reads of a row take shortcuts for common
// texts, and they must answer as the conversions do.
void CheckValues(std::string_view text) {
  const FuzzTable& table = FuzzTable::Instance();
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) abort();
  std::set<int> seen;
  size_t next = 0;
  for (pugi::xml_node row = doc.child("DataList").first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    const auto read = [&]<class T>(const char* name, const T& fallback) {
      const pugi::xml_attribute attribute = row.attribute(name);
      return attribute ? XMLUtil::SafeParse<T>(attribute.value(), fallback) : fallback;
    };
    const int idn = read("IDN", 0);
    if (idn == 0 || !seen.insert(idn).second) continue;
    if (next >= table.Values().size()) abort();
    const FuzzRow& got = table.Values()[next++];
    if (got.IDN != idn || got.ID != read("ID", std::string()) ||
        !SameBits(got.Rate, read("Rate", 0.0f)) || !SameBits(got.Weight, read("Weight", 0.0)) ||
        got.Open != read("Open", false) || got.Big != read("Big", int64_t{0}) ||
        got.Small != read("Small", uint8_t{0}) || !(got.When == read("When", DateTime())) ||
        !(got.Ver == read("Ver", Version())) ||
        got.Element != read("Element", testing::eElement::None) ||
        got.From != read("From", testing::eSkillFrom::None)) {
      abort();
    }
  }
  if (next != table.Values().size()) abort();
}

std::vector<std::pair<std::string, std::string>> ReloadList() {
  std::vector<std::pair<std::string, std::string>> list;
  for (const char* id : {"TBL_Fuzz", "TBL_Card", "TBL_Other"}) {
    if (const ReloadDataInfo* info = DataReloader::Instance().GetInfo(id))
      list.emplace_back(info->id, info->load_url);
  }
  return list;
}

void LoadReloadList(std::span<const uint8_t> bytes) {
  constexpr const char* kFile = "_ReloadDataInfo_fuzz.xml";
  std::ofstream(kFile, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  DataReloader::ClearInstance();
  DataReloader::Instance().LoadFromCachedFile("fuzz");
  const auto first = ReloadList();
  if (DataReloader::Instance().ReloadCount() == 0) return;
  DataReloader::ClearInstance();
  DataReloader::Instance().LoadFromCachedFile("fuzz");
  if (ReloadList() != first) abort();
}

// Runs with the folder as the current one (the reload list lives in the current folder), and only
// then, so that the fuzzer's own relative paths hold.
template <class Run>
void Inside(const std::filesystem::path& folder, Run run) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  run();
  std::filesystem::current_path(previous);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFolder folder("fuzz-table");
  static const bool setUp = [] {
    for (Log::_LogDelegate* sink :
         {&Log::_Log, &Log::_LogWarning, &Log::_LogError, &Log::_LogImportant})
      *sink = nullptr;
    DataReloader::CurrentServiceType = "Live";  // the reload list is kept outside "Local"
    return true;
  }();
  (void)setUp;
  if (size == 0) return 0;
  const int form = data[0] % 5;
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  if (form == 4) {
    Inside(folder.path(), [&] { LoadReloadList(bytes); });
    return 0;
  }
  FuzzTable::Instance().Regist(false, form == 1, true);
  FuzzTable::Instance().kept = false;
  try {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    switch (form) {
      case 0:
        DataListManager::Instance().Load("TBL_Fuzz", text);
        break;
      case 1:
        DataListManager::Instance().Load("TBL_Fuzz", TableSource::Bytes(bytes));
        break;
      case 2:
        DataListManager::Instance().Load("TBL_Fuzz", TableSource::BinaryBytes(bytes));
        break;
      default:
        DataListManager::Instance().Load("TBL_Fuzz", TableSource::BinaryBytes(bytes, "fuzzkey1"));
        break;
    }
  } catch (const std::exception&) {
  }
  CheckRows();
  if (form == 0 && FuzzTable::Instance().kept) {
    CheckValues(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  return 0;
}
