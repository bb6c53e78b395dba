#include "kvl/data/ColumnBindings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "kvl/data/BinaryWriter.h"
#include "kvl/data/InfoManager.h"
#include "kvl/testing/LogCapture.h"
#include "kvl/testing/TestEnums.h"

namespace KVL {
namespace {

using testing::eElement;
using testing::LogCapture;

// One row class read two ways: its columns bound, or one ParseAttribute per column.
struct KindsRow : InfoBase {
  int IDN = 0;
  int16_t small = 0;
  uint8_t byte = 0;
  std::string name;
  eElement element = eElement::None;
  float rate = 0;
  double ratio = 0;
  bool flag = false;
  std::string late;
  bool bound = true;

  void Load(XmlSelector& row) override {
    if (!bound) {
      IDN = XMLUtil::ParseAttribute<int>(row, "IDN", -1);
      small = XMLUtil::ParseAttribute<int16_t>(row, "Small", int16_t{-9});
      byte = XMLUtil::ParseAttribute<uint8_t>(row, "Byte", uint8_t{9});
      name = XMLUtil::ParseAttribute<std::string>(row, "Name", "dflt");
      element = XMLUtil::ParseAttribute<eElement>(row, "Element", static_cast<eElement>(99));
      rate = XMLUtil::ParseAttribute<float>(row, "Rate", -7.0f);
      ratio = XMLUtil::ParseAttribute<double>(row, "Ratio", -7.0);
      flag = XMLUtil::ParseAttribute<bool>(row, "Flag", true);
      late = XMLUtil::ParseAttribute<std::string>(row, "Late", "-");
      return;
    }
    static const ColumnBindings kColumns{
        Column{"IDN", &KindsRow::IDN, -1},
        Column{"Small", &KindsRow::small, int16_t{-9}},
        Column{"Byte", &KindsRow::byte, uint8_t{9}},
        Column{"Name", &KindsRow::name, "dflt"},
        Column{"Element", &KindsRow::element, static_cast<eElement>(99)},
        Column{"Rate", &KindsRow::rate, -7.0f},
        Column{"Ratio", &KindsRow::ratio, -7.0},
        Column{"Flag", &KindsRow::flag, true},
        Column{"Late", &KindsRow::late, "-"}};
    kColumns.Read(row, *this);
  }
  void LoadAppend(XmlSelector& /*node*/) override {}

  auto Tie() const { return std::tie(IDN, small, byte, name, element, rate, ratio, flag, late); }
};

class KindsRowManager : public InfoManager<KindsRow, KindsRowManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Kinds"; }
  bool bound = true;

 protected:
  void ParsingRow(XmlSelector& row) override {
    KindsRow info;
    info.bound = bound;
    info.Load(row);
    AddInfo(std::move(info), Count() + 1, "");
  }
};

// Rows whose columns change from row to row: in another order, missing, empty, repeated, or
// first met late (the Late column), with texts at and past the bounds of each kind.
constexpr const char* kRows = R"(
  <Row IDN="1" Small="32767" Byte="255" Name="first" Element="Fire" Rate="1.25" Ratio="0.1" Flag="false"/>
  <Row IDN="2" Small="32768" Byte="256" Name="" Element="fire" Rate="1e39" Ratio="1e-400" Flag="TRUE"/>
  <Row Flag="x" Ratio="2.5" Rate="-0.0" Element="Fire|Water" Name="moved" Byte="-1" Small="-32768" IDN="3"/>
  <Row IDN="2147483648" Small="-32769" Byte=" 7" Element="" Rate="" Ratio="" Flag=""/>
  <Row IDN="-2147483648" Name="twice" Name="second" Element="Earth" Rate="3.4028235e38" Late="late"/>
  <Row/>
  <Row IDN="7" Small="007" Byte="+1" Name="last" Element="4" Rate=".5" Ratio="1." Flag=" true" Late=""/>
)";

std::vector<uint8_t> BinaryOf(const std::string& xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml.c_str()));
  BinaryWriter writer;
  XmlBinary::WriteXml(writer, doc,
                      {{1, "IDN"},
                       {2, "Small"},
                       {3, "Byte"},
                       {4, "Name"},
                       {5, "Element"},
                       {6, "Rate"},
                       {7, "Ratio"},
                       {8, "Flag"},
                       {9, "Late"},
                       {10, "Other"}});
  return writer.TakeBytes();
}

struct Loaded {
  std::vector<KindsRow> rows;
  std::vector<std::string> warnings;
};

Loaded LoadWith(bool bound, const TableSource& source, bool reader, bool binary) {
  KindsRowManager::ClearInstance();
  KindsRowManager& table = KindsRowManager::Instance();
  table.Regist(false, reader, binary);
  table.bound = bound;
  Loaded loaded;
  LogCapture log;
  // Twice: the second load learns nothing from the first.
  for (int load = 0; load < 2; ++load) table.LoadData(source);
  loaded.rows.assign(table.Values().begin(), table.Values().end());
  loaded.warnings = log.warnings;
  KindsRowManager::ClearInstance();
  return loaded;
}

TEST(ColumnBindingsTest, BoundColumnsReadWhatOneReadPerColumnReadsInEveryForm) {
  const std::string plain = std::string("<DataList data_id=\"TBL_Kinds\">") + kRows + "</DataList>";
  // Behind a processing instruction the rows go through the document, where entities are read.
  const std::string document = std::string("<DataList data_id=\"TBL_Kinds\"><?note x?>") + kRows +
                               "<Row IDN=\"8\" Name=\"a &amp; b\" Other=\"o\"/></DataList>";
  const std::vector<uint8_t> binary = BinaryOf(plain);
  struct Case {
    const char* name;
    TableSource source;
    bool reader, binary;
  };
  for (const Case& c : {Case{"plain", TableSource::Text(plain), false, false},
                        Case{"plain streamed", TableSource::Text(plain), true, false},
                        Case{"document", TableSource::Text(document), false, false},
                        Case{"document streamed", TableSource::Text(document), true, false},
                        Case{"binary", TableSource::BinaryBytes(binary), false, true}}) {
    SCOPED_TRACE(c.name);
    const Loaded byName = LoadWith(false, c.source, c.reader, c.binary);
    const Loaded bound = LoadWith(true, c.source, c.reader, c.binary);
    ASSERT_EQ(bound.rows.size(), byName.rows.size());
    ASSERT_GE(bound.rows.size(), 7u);
    for (size_t i = 0; i < bound.rows.size(); ++i) {
      SCOPED_TRACE("row " + std::to_string(i + 1));
      EXPECT_EQ(bound.rows[i].Tie(), byName.rows[i].Tie());
    }
    EXPECT_EQ(bound.warnings, byName.warnings);
    // The bad texts warn, in the order of the rows and their columns.
    EXPECT_GT(bound.warnings.size(), 10u);
  }
  // A few answers spelt out: the bounds, the first of a repeated name, an empty cell's default.
  const Loaded loaded = LoadWith(true, TableSource::Text(plain), false, false);
  ASSERT_EQ(loaded.rows.size(), 7u);
  EXPECT_EQ(loaded.rows[0].small, 32767);
  EXPECT_EQ(loaded.rows[0].byte, 255);
  EXPECT_EQ(loaded.rows[1].small, -9);
  EXPECT_EQ(loaded.rows[1].byte, 9);
  EXPECT_EQ(loaded.rows[1].name, "dflt");
  EXPECT_EQ(loaded.rows[2].small, -32768);
  EXPECT_EQ(loaded.rows[2].IDN, 3);
  EXPECT_EQ(loaded.rows[3].IDN, -1);
  EXPECT_EQ(loaded.rows[3].element, static_cast<eElement>(99));
  EXPECT_EQ(loaded.rows[4].IDN, -2147483647 - 1);
  EXPECT_EQ(loaded.rows[4].name, "twice");
  EXPECT_EQ(loaded.rows[4].late, "late");
  EXPECT_EQ(loaded.rows[5].name, "dflt");
  EXPECT_EQ(loaded.rows[6].late, "-");
  EXPECT_EQ(loaded.rows[6].element, eElement::Wind);
  const Loaded fromDocument = LoadWith(true, TableSource::Text(document), false, false);
  ASSERT_EQ(fromDocument.rows.size(), 8u);
  EXPECT_EQ(fromDocument.rows[7].name, "a & b");
}

TEST(ColumnBindingsTest, BoundColumnsCountAsReadAndOutsideALoadReadTheNode) {
  const std::string xml =
      "<DataList data_id=\"TBL_Kinds\"><Row IDN=\"1\" Name=\"n\" Other=\"o\"/><Row IDN=\"2\" "
      "Late=\"l\"/></DataList>";
  g_ReportUnreadColumns = true;
  const Loaded loaded = LoadWith(true, TableSource::Text(xml), false, false);
  g_ReportUnreadColumns = false;
  ASSERT_EQ(loaded.rows.size(), 2u);
  EXPECT_EQ(loaded.rows[1].late, "l");
  // Once per load: LoadWith loads twice.
  const std::string unread = "TBL_Kinds: column Other (first in row 1) is read by no row";
  EXPECT_EQ(loaded.warnings, std::vector<std::string>({unread, unread}));

  pugi::xml_document doc;
  ASSERT_TRUE(
      doc.load_string(R"(<Row IDN="5" Small="12" Name="node" Element="Water" Flag="false"/>)"));
  XmlSelector selector(doc.first_child());
  KindsRow row;
  row.Load(selector);
  EXPECT_EQ(row.IDN, 5);
  EXPECT_EQ(row.small, 12);
  EXPECT_EQ(row.byte, 9);
  EXPECT_EQ(row.name, "node");
  EXPECT_EQ(row.element, eElement::Water);
  EXPECT_EQ(row.rate, -7.0f);
  EXPECT_FALSE(row.flag);
}

// Bindings made afresh for each column, one after the other in the same stack frame, so that
// each new list may lie where the one before lay.
struct FreshRow : InfoBase {
  std::string a, b;
  void Load(XmlSelector& row) override {
    ReadOne(row, *this, "A", &FreshRow::a);
    ReadOne(row, *this, "B", &FreshRow::b);
  }
  void LoadAppend(XmlSelector& /*node*/) override {}
  [[gnu::noinline]] static void ReadOne(XmlSelector& row, FreshRow& self, std::string_view name,
                                        std::string FreshRow::*member) {
    const ColumnBindings bindings{Column{name, member, "-"}};
    bindings.Read(row, self);
  }
};

class FreshRowManager : public InfoManager<FreshRow, FreshRowManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Fresh"; }

 protected:
  void ParsingRow(XmlSelector& row) override {
    FreshRow info;
    info.Load(row);
    AddInfo(std::move(info), Count() + 1, "");
  }
};

TEST(ColumnBindingsTest, BindingsMadeAfreshWhereOthersLayReadTheirOwnColumns) {
  FreshRowManager& table = FreshRowManager::Instance();
  table.ImmediateLoad(
      R"(<DataList data_id="TBL_Fresh"><Row A="a1" B="b1"/><Row B="b2" A="a2"/><Row A="a3"/></DataList>)");
  ASSERT_EQ(table.Count(), 3);
  std::vector<std::pair<std::string, std::string>> rows;
  for (const FreshRow& row : table.Values()) rows.emplace_back(row.a, row.b);
  EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{
                      {"a1", "b1"}, {"a2", "b2"}, {"a3", "-"}}));
  FreshRowManager::ClearInstance();
}

}  // namespace
}  // namespace KVL
