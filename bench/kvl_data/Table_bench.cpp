// A 20,000-row design table loaded from each of its forms, against a raw pugixml parse of the
// same XML bytes (the floor of any document-mode load). Table__ rows read all eleven columns
// through typed column bindings (ByName: one ParseAttribute per column, as most row classes still
// do); TableKeys__ rows read only their two keys, which leaves the cost of the manager itself.
// XmlReader is a table with the streaming switch, whose rules are kept over a parsed document.
// The enciphered forms decipher their bytes in every load, as the game does.
// TableRaw__Converted puts the parse in context: the same parse that also converts the eleven
// columns into an array of rows, through the parser's own accessors.
#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bench/common/Ratio.h"
#include "kvl/data/BinaryWriter.h"
#include "kvl/data/ColumnBindings.h"
#include "kvl/data/DesCbc.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/InfoManager.h"

namespace {

// Generates one card table, keeps it as XML text, XML bytes, a binary form and enciphered copies
// of both, and times loading them. In a managed load ParsingRow reads a row's keys, creates the
// row object and lets its Load fill it, so the Info type chosen decides what that last step costs.
// The raw runs use pugixml directly on the same bytes. The data is built once on first use and
// shared by all runs, which report speed against the size of the plain XML.
enum class eRace : int32_t { None, Fire, Water, Wind, Earth };

}  // namespace

// Specialised outside the unnamed namespace, because a specialisation has to stand in a scope that
// encloses the primary template, and ahead of CardInfo, whose bindings are the first to use eRace
// as a column type. RawRace walks the same Entries.
template <>
struct KVL::EnumNames<eRace> {
  static constexpr std::string_view TypeName = "eRace";
  static constexpr std::pair<std::string_view, eRace> Entries[] = {{"None", eRace::None},
                                                                   {"Fire", eRace::Fire},
                                                                   {"Water", eRace::Water},
                                                                   {"Wind", eRace::Wind},
                                                                   {"Earth", eRace::Earth}};
};

namespace {

using KVL::XMLUtil;

struct CardInfo : KVL::InfoBase {
  int IDN = 0, Grade = 0, Attack = 0, Defense = 0, Cost = 0;
  std::string ID, Name, Skill;
  eRace Race = eRace::None;
  float Rate = 0;
  bool Limited = false;

  void Load(KVL::XmlSelector& node) override {
    // Static, so the bindings are built on the first row and shared by the rest. Each entry ties a
    // column name to a member pointer and a default; names and defaults have to stay in step with
    // CardByName, or the two runs no longer do the same work.
    static const KVL::ColumnBindings kColumns{KVL::Column{"IDN", &CardInfo::IDN, 0},
                                              KVL::Column{"ID", &CardInfo::ID, ""},
                                              KVL::Column{"Name", &CardInfo::Name, ""},
                                              KVL::Column{"Grade", &CardInfo::Grade, 0},
                                              KVL::Column{"Race", &CardInfo::Race, eRace::None},
                                              KVL::Column{"Rate", &CardInfo::Rate, 0.0f},
                                              KVL::Column{"Attack", &CardInfo::Attack, 0},
                                              KVL::Column{"Defense", &CardInfo::Defense, 0},
                                              KVL::Column{"Cost", &CardInfo::Cost, 0},
                                              KVL::Column{"Skill", &CardInfo::Skill, ""},
                                              KVL::Column{"Limited", &CardInfo::Limited, false}};
    kColumns.Read(node, *this);
  }
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}
};

// The same row read one ParseAttribute per column.
struct CardByName : CardInfo {
  // Eleven separate reads by name for every row, 220,000 in a load of the whole table. The fields
  // come from CardInfo; this Load replaces its bindings.
  void Load(KVL::XmlSelector& node) override {
    IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
    ID = XMLUtil::ParseAttribute<std::string>(node, "ID", "");
    Name = XMLUtil::ParseAttribute<std::string>(node, "Name", "");
    Grade = XMLUtil::ParseAttribute<int>(node, "Grade", 0);
    Race = XMLUtil::ParseAttribute<eRace>(node, "Race", eRace::None);
    Rate = XMLUtil::ParseAttribute<float>(node, "Rate", 0.0f);
    Attack = XMLUtil::ParseAttribute<int>(node, "Attack", 0);
    Defense = XMLUtil::ParseAttribute<int>(node, "Defense", 0);
    Cost = XMLUtil::ParseAttribute<int>(node, "Cost", 0);
    Skill = XMLUtil::ParseAttribute<std::string>(node, "Skill", "");
    Limited = XMLUtil::ParseAttribute<bool>(node, "Limited", false);
  }
};

// Load is still called for each row, so that call stays in the measurement while the column work
// goes.
struct CardKeys : KVL::InfoBase {
  void Load(KVL::XmlSelector& /*node*/) override {}
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}
};

template <class Info>
class CardInfoManager : public KVL::InfoManager<Info, CardInfoManager<Info>> {
 public:
  CardInfoManager(bool reader, bool binary) {
    this->UseXMLReader = reader;
    this->mUseXMLBinary = binary;
  }
  std::string_view DATA_ID() const override { return "TBL_Card"; }

 protected:
  // A row with no IDN reads as 0 and is dropped, and so is one whose IDN the manager already
  // holds, so the first of two equal keys wins. The ID is read only after both tests. The
  // generated keys run from 1 to 20000 without repeats, which is why the runs can compare Count()
  // with kRows.
  void ParsingRow(KVL::XmlSelector& row) override {
    const int idn = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
    if (idn == 0 || this->ContainsIntKey(idn)) return;
    const std::string id = XMLUtil::ParseAttribute<std::string>(row, "ID", "");
    this->NewInfo(idn, id).Load(row);
  }
};

constexpr int kRows = 20000;
constexpr const char* kKey = "b3nchKey";

struct Data {
  std::string xml;
  std::vector<uint8_t> bytes, binary, cipher, xmlCipher;

  Data() {
    static const char* races[] = {"Fire", "Water", "Wind", "Earth"};
    xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DataList version=\"42\" data_id=\"TBL_Card\" "
        "created_time=\"2024-01-02 03:04:05\">\n";
    // Starts at 1 because ParsingRow rejects 0. The other columns are derived from i: row 7 gets
    // Grade 7 % 6 + 1 = 2, Race races[3], which is Earth, Rate 7.25, Attack 1007, Defense 807,
    // Cost 7, and Limited true since 7 % 7 is 0.
    for (int i = 1; i <= kRows; ++i) {
      const std::string n = std::to_string(i);
      xml += "  <Row IDN=\"" + n + "\" ID=\"card_" + n + "\" Name=\"Card number " + n +
             "\" Grade=\"" + std::to_string(i % 6 + 1) + "\" Race=\"" + races[i % 4] +
             "\" Rate=\"" + std::to_string(i % 100) + ".25\" Attack=\"" +
             std::to_string(1000 + i % 977) + "\" Defense=\"" + std::to_string(800 + i % 613) +
             "\" Cost=\"" + std::to_string(i % 12) + "\" Skill=\"skill_" + std::to_string(i % 350) +
             "\" Limited=\"" + (i % 7 == 0 ? "true" : "false") + "\"/>\n";
    }
    xml += "</DataList>\n";
    bytes.assign(xml.begin(), xml.end());
    // The binary form is written from a parse of bytes, so bytes has to be filled first, and
    // binary has to be finished before it is enciphered.
    pugi::xml_document doc;
    doc.load_buffer(bytes.data(), bytes.size());
    KVL::BinaryWriter writer;
    KVL::XmlBinary::WriteXml(writer, doc,
                             {{1, "IDN"},
                              {2, "ID"},
                              {3, "Name"},
                              {4, "Grade"},
                              {5, "Race"},
                              {6, "Rate"},
                              {7, "Attack"},
                              {8, "Defense"},
                              {9, "Cost"},
                              {10, "Skill"},
                              {11, "Limited"}});
    binary = writer.TakeBytes();
    cipher = KVL::DesCbc::EncryptWithTextKey(binary, kKey).bytes;
    xmlCipher = KVL::DesCbc::EncryptWithTextKey(bytes, kKey).bytes;
  }
};

const Data& TheData() {
  static const Data data;
  return data;
}

// The binary flag picks both the manager's switch and the kind of source, so the two cannot
// disagree. The key is used on the binary path only.
template <class Info>
void Load(benchmark::State& state, bool reader, bool binary, const std::vector<uint8_t>& source,
          std::string_view key) {
  CardInfoManager<Info> manager(reader, binary);
  for (auto _ : state) {
    manager.LoadData(binary ? KVL::TableSource::BinaryBytes(source, key)
                            : KVL::TableSource::Bytes(source));
    if (manager.Count() != kRows) state.SkipWithError("rows lost");
  }
  // The size of the XML is counted even for the binary forms, so bytes per second can be compared
  // between runs: it tells how fast the same table is loaded, not how fast a form's own bytes are
  // read.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TheData().bytes.size()));
}

template <class Info>
void XmlText(benchmark::State& state) {
  CardInfoManager<Info> manager(false, false);
  for (auto _ : state) manager.ImmediateLoad(TheData().xml);
  qvr::bench::Check(state, manager.Count() == kRows, "rows lost");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TheData().bytes.size()));
}

// The enciphered XML form as the game reads it: deciphered whole, then loaded as XML.
template <class Info>
void EncipheredXml(benchmark::State& state) {
  CardInfoManager<Info> manager(false, false);
  for (auto _ : state) {
    // Deciphering sits inside the loop so that it is timed. The result is a named local that lives
    // to the end of the pass, so its bytes are still there while LoadData works on a source made
    // from them.
    const KVL::DesCbc::Result plain = KVL::DesCbc::DecryptWithTextKey(TheData().xmlCipher, kKey);
    if (!plain.Ok()) state.SkipWithError("not deciphered");
    manager.LoadData(KVL::TableSource::Bytes(plain.bytes));
    if (manager.Count() != kRows) state.SkipWithError("rows lost");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TheData().bytes.size()));
}

// The raw conversions: the number's text as the parser left it, no rules around it.
template <class T>
T RawNumber(std::string_view text) {
  // from_chars leaves the value alone when the text holds no number, so the zero set here is what
  // comes back; trailing characters are ignored, so 12ab gives 12.
  T value{};
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A name against a column's literal name: a length check and one compare of known size.
[[gnu::always_inline]] inline bool Is(std::string_view name, std::string_view column) {
  // The length has to be compared first: memcmp reads column.size() bytes from the name, which may
  // be shorter. It also tells ID from IDN.
  return name.size() == column.size() &&
         std::memcmp(name.data(), column.data(), column.size()) == 0;
}

// Names are tried in declaration order, so Fire takes two tests and Earth five; text that matches
// none gives None, the default in the other row types too.
eRace RawRace(std::string_view text) {
  for (const auto& [name, race] : KVL::EnumNames<eRace>::Entries) {
    if (Is(text, name)) return race;
  }
  return eRace::None;
}

struct RawCard {
  int IDN = 0, Grade = 0, Attack = 0, Defense = 0, Cost = 0;
  std::string ID, Name, Skill;
  eRace Race = eRace::None;
  float Rate = 0;
  bool Limited = false;
};

// Each row's attributes in file order, converted by name into a row of the array.
void RawAllColumns(pugi::xml_node row, RawCard& card) {
  // An absent attribute leaves its field at the default. The tests below follow the order in which
  // the rows are written, so IDN matches on the first and Limited on the eleventh.
  for (pugi::xml_attribute attr = row.first_attribute(); attr; attr = attr.next_attribute()) {
    // Both views point into the document's memory; assigning one to a std::string copies it, so a
    // card does not depend on the document.
    const std::string_view name = attr.name(), value = attr.value();
    if (Is(name, "IDN"))
      card.IDN = RawNumber<int>(value);
    else if (Is(name, "ID"))
      card.ID = value;
    else if (Is(name, "Name"))
      card.Name = value;
    else if (Is(name, "Grade"))
      card.Grade = RawNumber<int>(value);
    else if (Is(name, "Race"))
      card.Race = RawRace(value);
    else if (Is(name, "Rate"))
      card.Rate = RawNumber<float>(value);
    else if (Is(name, "Attack"))
      card.Attack = RawNumber<int>(value);
    else if (Is(name, "Defense"))
      card.Defense = RawNumber<int>(value);
    else if (Is(name, "Cost"))
      card.Cost = RawNumber<int>(value);
    else if (Is(name, "Skill"))
      card.Skill = value;
    else if (Is(name, "Limited"))
      card.Limited = Is(value, "true");
  }
}

void RawParse(benchmark::State& state) {
  const Data& data = TheData();
  size_t parsed = 0;
  for (auto _ : state) {
    // A new document per pass, so its allocation and release are timed with the parse. load_buffer
    // works on a copy of its own, so the shared bytes stay unchanged for the next pass.
    pugi::xml_document doc;
    parsed += doc.load_buffer(data.bytes.data(), data.bytes.size()) ? 1 : 0;
  }
  qvr::bench::Check(state, parsed == static_cast<size_t>(state.iterations()), "a parse failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.bytes.size()));
}

void RawConverted(benchmark::State& state) {
  const Data& data = TheData();
  size_t rows = 0;
  for (auto _ : state) {
    pugi::xml_document doc;
    // Leaving early makes the row sum fall short, so the check after the loop reports it.
    if (!doc.load_buffer(data.bytes.data(), data.bytes.size())) break;
    std::vector<RawCard> cards;
    // The room is reserved up front, so the timing holds the string copies but no moving of rows
    // as the array grows.
    cards.reserve(kRows);
    for (const pugi::xml_node row : doc.child("DataList").children("Row"))
      RawAllColumns(row, cards.emplace_back());
    rows += cards.size();
    qvr::bench::Keep(cards.back().Limited);
  }
  qvr::bench::Check(state, rows == static_cast<size_t>(state.iterations()) * kRows,
                    "a parse failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.bytes.size()));
}

void Table__Reference(benchmark::State& state) {
  RawParse(state);
}
// Each case has a function of its own because the registration takes the printed name from the
// function's name. The two flags are the streaming reader and the binary form.
void Table__XmlDocument(benchmark::State& state) {
  Load<CardInfo>(state, false, false, TheData().bytes, "");
}
void Table__XmlDocumentByName(benchmark::State& state) {
  Load<CardByName>(state, false, false, TheData().bytes, "");
}
void Table__BinaryByName(benchmark::State& state) {
  Load<CardByName>(state, false, true, TheData().binary, "");
}
void Table__XmlText(benchmark::State& state) {
  XmlText<CardInfo>(state);
}
void Table__XmlReader(benchmark::State& state) {
  Load<CardInfo>(state, true, false, TheData().bytes, "");
}
void Table__Binary(benchmark::State& state) {
  Load<CardInfo>(state, false, true, TheData().binary, "");
}
// The key goes along with the source here, so deciphering is left to the load; the enciphered XML
// run deciphers the bytes itself before it makes its source.
void Table__EncipheredBinary(benchmark::State& state) {
  Load<CardInfo>(state, false, true, TheData().cipher, kKey);
}
void Table__EncipheredXml(benchmark::State& state) {
  EncipheredXml<CardInfo>(state);
}

// The same parse as Table__Reference, registered again so that this prefix has a reference row
// too.
void TableRaw__Reference(benchmark::State& state) {
  RawParse(state);
}
void TableRaw__Converted(benchmark::State& state) {
  RawConverted(state);
}

void TableKeys__Reference(benchmark::State& state) {
  RawParse(state);
}
void TableKeys__XmlDocument(benchmark::State& state) {
  Load<CardKeys>(state, false, false, TheData().bytes, "");
}
void TableKeys__XmlReader(benchmark::State& state) {
  Load<CardKeys>(state, true, false, TheData().bytes, "");
}
void TableKeys__Binary(benchmark::State& state) {
  Load<CardKeys>(state, false, true, TheData().binary, "");
}
void TableKeys__EncipheredBinary(benchmark::State& state) {
  Load<CardKeys>(state, false, true, TheData().cipher, kKey);
}
void TableKeys__EncipheredXml(benchmark::State& state) {
  EncipheredXml<CardKeys>(state);
}

BENCHMARK(Table__Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(Table__XmlDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(Table__XmlText)->Unit(benchmark::kMillisecond);
BENCHMARK(Table__XmlReader)->Unit(benchmark::kMillisecond);
BENCHMARK(Table__Binary)->Unit(benchmark::kMillisecond);
BENCHMARK(Table__XmlDocumentByName)->Unit(benchmark::kMillisecond);
BENCHMARK(Table__BinaryByName)->Unit(benchmark::kMillisecond);
BENCHMARK(Table__EncipheredBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(Table__EncipheredXml)->Unit(benchmark::kMillisecond);
BENCHMARK(TableRaw__Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(TableRaw__Converted)->Unit(benchmark::kMillisecond);
BENCHMARK(TableKeys__Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(TableKeys__XmlDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(TableKeys__XmlReader)->Unit(benchmark::kMillisecond);
BENCHMARK(TableKeys__Binary)->Unit(benchmark::kMillisecond);
BENCHMARK(TableKeys__EncipheredBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(TableKeys__EncipheredXml)->Unit(benchmark::kMillisecond);

}  // namespace
