#include "kvl/data/PlainTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kvl/data/BinaryWriter.h"
#include "kvl/data/InfoManager.h"
#include "kvl/testing/LogCapture.h"

namespace KVL {
namespace {

using Element = std::vector<std::pair<std::string, std::string>>;

struct Recording {
  std::vector<Element> elements;
  std::vector<bool> headers;
  void Begin(bool header) {
    elements.emplace_back();
    headers.push_back(header);
  }
  void Attribute(std::string_view name, std::string_view value) {
    elements.back().emplace_back(name, value);
  }
  bool Finish() { return true; }
};

// The header and the rows as the document gives them, or none when it does not parse.
std::optional<std::vector<Element>> DocumentElements(const std::string& text) {
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) return std::nullopt;
  const pugi::xml_node root = doc.child("DataList");
  std::vector<Element> elements;
  const auto take = [&](pugi::xml_node node) {
    Element& element = elements.emplace_back();
    for (pugi::xml_attribute a : node.attributes()) element.emplace_back(a.name(), a.value());
  };
  take(root);
  for (pugi::xml_node row = root.first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element || std::string_view(row.name()) != "Row")
      return std::nullopt;
    take(row);
  }
  return elements;
}

// Every row's columns as a load reads them off the text: each name gives its first value in the
// row, a name of other rows none, and the count holds repeated names too.
void ExpectColumnsAsInTheDocument(const std::string& text, const std::vector<Element>& document) {
  const TableSource source = TableSource::Text(text);
  detail::PlainTable plain;
  ASSERT_TRUE(plain.Open(source));
  ASSERT_EQ(plain.Rows() + 1, document.size());
  std::vector<std::string> names = {"Missing"};
  for (size_t i = 1; i < document.size(); ++i) {
    for (const auto& [name, value] : document[i]) names.push_back(name);
  }
  TableColumns columns;
  plain.UseColumns(columns);
  // Twice over: the second pass meets positions learnt from the last row of the first.
  for (int pass = 0; pass < 2; ++pass) {
    for (uint32_t row = 0; row < plain.Rows(); ++row) {
      SCOPED_TRACE(::testing::Message() << "row " << row + 1);
      const Element& element = document[row + 1];
      plain.StandOnRow(row, columns);
      EXPECT_EQ(columns.AttributeCount(), static_cast<int>(element.size()));
      for (const std::string& name : names) {
        std::optional<std::string> expected;
        for (const auto& [n, v] : element) {
          if (n == name) {
            expected = v;
            break;
          }
        }
        const std::optional<std::string_view> found = columns.Find(name);
        EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, expected) << name;
      }
    }
  }
}

TEST(PlainTableTest, PlainTextReadsAsItsDocumentAndEverythingElseIsLeftToIt) {
  struct Case {
    const char* name;
    std::string text;
    bool plain;
  };
  const std::string decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  const Case cases[] = {
      {"Typical",
       decl + "<!-- a -->\n<DataList version=\"3\" data_id=\"T\">\n  <Row A=\"1\" B='x "
              "\"y\"'/>\n</DataList>\n",
       true},
      {"NoDeclaration", "<DataList data_id=\"T\"><Row A=\"1\"/><Row/></DataList>", true},
      {"EmptyRoot", "<DataList data_id=\"T\"/>", true},
      {"SpacesAroundEquals", "<DataList data_id = \"T\" ><Row A =\n'1' /></DataList >", true},
      {"Utf8Value", "<DataList data_id=\"T\"><Row A=\"\xE3\x82\xA6>\"/></DataList>", true},
      {"UpperCaseUtf8", "<?xml version='1.0' encoding='UTF-8'?><DataList/>", true},
      {"CommentsEverywhere",
       "<!--x--><DataList><!-- - -- --><Row/><!----></DataList><!-- end -->\n", true},
      {"Entity", "<DataList><Row A=\"a&amp;b\"/></DataList>", false},
      {"TabInValue", "<DataList><Row A=\"a\tb\"/></DataList>", false},
      {"LineBreakInValue", "<DataList><Row A=\"a\r\nb\"/></DataList>", false},
      {"LessThanInValue", "<DataList><Row A=\"a<b\"/></DataList>", false},
      {"Latin1",
       "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><DataList><Row A=\"\xE9\"/></DataList>",
       false},
      {"Bom", "\xEF\xBB\xBF<DataList/>", false},
      {"ChildElements", "<DataList><Row A=\"1\"><Word/></Row></DataList>", false},
      {"OtherRowName", "<DataList><Rows A=\"1\"/></DataList>", false},
      {"TextInRoot", "<DataList>x<Row/></DataList>", false},
      {"Doctype", "<!DOCTYPE DataList><DataList/>", false},
      {"Cdata", "<DataList><![CDATA[x]]></DataList>", false},
      {"NoBlankBetweenAttributes", "<DataList><Row A=\"1\"B=\"2\"/></DataList>", false},
      {"UnquotedValue", "<DataList><Row A=1/></DataList>", false},
      {"UnclosedValue", "<DataList><Row A=\"1/></DataList>", false},
      {"UnclosedRoot", "<DataList><Row/>", false},
      {"WrongEndTag", "<DataList><Row/></DataListX>", false},
      {"TrailingText", "<DataList/>x", false},
      {"SecondRoot", "<DataList/><DataList/>", false},
      {"UnclosedComment", "<DataList/><!-- x", false},
      {"NulInComment", std::string("<DataList/><!-- \0 -->", 21), false},
      {"NulInValue", std::string("<DataList><Row A=\"\0\"/></DataList>", 33), false},
      {"Empty", "", false},
      {"NonAsciiName", "<DataList><Row \xC3\xA9=\"1\"/></DataList>", false},
      // Rows whose names at a position differ from those of the row before, in ways a check
      // against that row's names could miss.
      {"RepeatedColumns",
       "<DataList><Row IDN=\"1\" ID=\"a\"/><Row IDN=\"2\" ID=\"b\"/><Row IDN=\"3\" "
       "ID=\"c\"/></DataList>\n",
       true},
      {"SwappedPrefixNames",
       "<DataList><Row ID=\"1\" IDN=\"2\"/><Row IDN=\"3\" ID=\"4\"/><Row ID=\"5\" "
       "IDN=\"6\"/></DataList>",
       true},
      {"LongerThenShorterName",
       "<DataList><Row AB=\"1\"/><Row ABC=\"2\"/><Row AB=\"3\"/><Row A=\"4\"/></DataList>\n", true},
      {"SameNameSpacedOrQuotedOtherwise",
       "<DataList><Row A=\"1\" B=\"2\"/><Row A =\"3\" B='4'/><Row A=\"5\" B=\"6\"/></DataList>",
       true},
      {"SameNameOtherCase",
       "<DataList><Row Name=\"1\"/><Row name=\"2\"/><Row NAME=\"3\"/></DataList>\n", true},
      {"NamesAroundTheLongestCompared",
       "<DataList><Row Abcdefghijklmn=\"1\" Abcdefghijklmno=\"2\"/><Row Abcdefghijklmn=\"3\" "
       "Abcdefghijklmno=\"4\"/><Row Abcdefghijklmnp=\"5\" Abcdefghijklmn=\"6\"/></DataList>\n",
       true},
      {"FewerThenMoreAttributes",
       "<DataList><Row A=\"1\" B=\"2\" C=\"3\"/><Row A=\"4\"/><Row A=\"5\" B=\"6\" "
       "C=\"7\"/><Row/><Row B=\"8\"/></DataList>",
       true},
      {"ShorterNameSpacedEquals",
       "<DataList><Row AB=\"1\"/><Row A =\"2\"/><Row AB=\"3\"/></DataList>\n", true},
      {"RepeatedNameInRow", "<DataList><Row A=\"1\" A=\"2\"/><Row A=\"3\" A=\"4\"/></DataList>\n",
       true},
      {"RepeatedNameAfterItMoved",
       "<DataList><Row B=\"1\" A=\"2\"/><Row A=\"3\" A=\"4\"/><Row C=\"5\" A=\"6\" "
       "A=\"7\"/></DataList>\n",
       true},
      {"RowsCloseTogether",
       "<DataList data_id=\"T\"><Row IDN=\"11\" ID=\"a\"/><Row IDN=\"12\" ID=\"b\"/><Row "
       "IDN=\"12\" ID=\"c\"/></DataList>",
       true},
      {"KnownNameWithoutBlank",
       "<DataList><Row A=\"1\" B=\"2\"/><Row A=\"1\"B=\"2\"/></DataList>\n              ", false},
      {"KnownNameUnclosedValue",
       "<DataList><Row A=\"1\"/><Row A=\"2/></DataList>\n                     ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recording recording;
    const bool plain = detail::WalkPlainTable(c.text, recording);
    EXPECT_EQ(plain, c.plain);
    if (!plain) continue;
    const std::optional<std::vector<Element>> document = DocumentElements(c.text);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(recording.elements, *document);
    for (size_t i = 0; i < recording.headers.size(); ++i) EXPECT_EQ(recording.headers[i], i == 0);
    ExpectColumnsAsInTheDocument(c.text, *document);
  }
}

// Rows of a real table's size that repeat the names of the row before, with one row that
// differs in how it is written: read a block at a time, they must still read as their document,
// and anything not plain must still be found.
TEST(PlainTableTest, RowsThatRepeatTheRowBeforeReadAsTheirDocument) {
  const auto row = [](int i, std::string_view skill = "skill_") {
    const std::string n = std::to_string(i);
    return "<Row IDN=\"" + n + "\" ID=\"card_" + n + "\" Name=\"Card number " + n + "\" Grade=\"" +
           std::to_string(i % 6) + "\" Race=\"Fire\" Rate=\"" + n + ".25\" Attack=\"" +
           std::to_string(1000 + i * 7) + "\" Cost=\"" + std::to_string(i % 12) + "\" Skill=\"" +
           std::string(skill) + n + "\" Limited=\"false\"/>";
  };
  struct Case {
    const char* name;
    std::string odd;  // the row written otherwise, between rows like the others
    bool plain;
    std::string next = {};  // the row after it; none: odd again
  };
  const std::string longValue(1100, 'v');
  // A stop early in the row, in a block before the one where the row ends.
  std::string earlyStop = row(9);
  earlyStop.replace(earlyStop.find("card_9"), 6, "a<b");
  const Case cases[] = {
      {"AllAlike", row(9), true},
      {"ApostropheInValue", row(9, "it's_"), true},
      {"EmptyValue",
       "<Row IDN=\"9\" ID=\"\" Name=\"\" Grade=\"\" Race=\"\" Rate=\"\" Attack=\"\" Cost=\"\" "
       "Skill=\"\" Limited=\"\"/>",
       true},
      {"ValueAcrossBlocks", row(9, std::string(90, 's')), true},
      {"RowLongerThanTheBlocksRead", row(9, longValue), true},
      {"TwoBlanks", "<Row IDN=\"9\"  ID=\"card_9\"/>", true},
      {"TabAsBlank", "<Row IDN=\"9\"\tID=\"card_9\"/>", true},
      {"BlankBeforeClose",
       "<Row IDN=\"9\" ID=\"card_9\" Name=\"N\" Grade=\"1\" Race=\"Fire\" Rate=\"1\" Attack=\"1\" "
       "Cost=\"1\" Skill=\"s\" Limited=\"true\" />",
       true},
      {"ApostropheQuoted",
       "<Row IDN='9' ID=\"card_9\" Name=\"N\" Grade=\"1\" Race=\"Fire\" Rate=\"1\" Attack=\"1\" "
       "Cost=\"1\" Skill=\"s\" Limited=\"true\"/>",
       true},
      {"OtherName",
       "<Row IDN=\"9\" IDX=\"card_9\" Name=\"N\" Grade=\"1\" Race=\"Fire\" Rate=\"1\" Attack=\"1\" "
       "Cost=\"1\" Skill=\"s\" Limited=\"true\"/>",
       true},
      {"FewerAttributes", "<Row IDN=\"9\" ID=\"card_9\" Name=\"N\"/>", true},
      {"MoreAttributes",
       "<Row IDN=\"9\" ID=\"card_9\" Name=\"N\" Grade=\"1\" Race=\"Fire\" Rate=\"1\" Attack=\"1\" "
       "Cost=\"1\" Skill=\"s\" Limited=\"true\" Extra=\"x\"/>",
       true},
      {"LongNamesDiffer", "<Row IDN=\"9\" TheLongestColumnA=\"1\"/>", true,
       "<Row IDN=\"9\" TheLongestColumnB=\"2\"/>"},
      {"RepeatedName",
       "<Row IDN=\"9\" ID=\"card_9\" Name=\"N\" Grade=\"1\" Race=\"Fire\" Rate=\"1\" Attack=\"1\" "
       "Cost=\"1\" IDN=\"10\" Limited=\"true\"/>",
       true},
      {"AmpersandInValue", row(9, "a&amp;b_"), false},
      {"LessThanInValue", row(9, "a<b_"), false},
      {"LessThanInFirstValues", earlyStop, false},
      {"TabInValue", row(9, "a\tb_"), false},
      {"NulInValue", row(9, std::string("a\0b_", 4)), false},
      {"QuoteUnclosed",
       "<Row IDN=\"9\" ID=\"card_9\" Name=\"N\" Grade=\"1\" Race=\"Fire\" Rate=\"1\" Attack=\"1\" "
       "Cost=\"1\" Skill=\"s Limited=\"true\"/>",
       false},
      {"ClosedByTag",
       "<Row IDN=\"9\" ID=\"card_9\" Name=\"N\" Grade=\"1\" Race=\"Fire\" Rate=\"1\" Attack=\"1\" "
       "Cost=\"1\" Skill=\"s\" Limited=\"true\"></Row>",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "<DataList data_id=\"T\">\n";
    for (int i = 1; i <= 4; ++i) text += "  " + row(i) + "\n";
    text += "  " + c.odd + "\n";
    // The rows after the odd one repeat it when they can, then go back to the usual names.
    text += "  " + (c.next.empty() ? c.odd : c.next) + "\n";
    for (int i = 10; i <= 12; ++i) text += "  " + row(i * 111) + "\n";
    text += "</DataList>\n";
    // Room behind the last row, so that it is read a block at a time too.
    text += "<!--" + std::string(200, '.') + "-->\n";
    Recording recording;
    const bool plain = detail::WalkPlainTable(text, recording);
    EXPECT_EQ(plain, c.plain);
    if (!plain) continue;
    const std::optional<std::vector<Element>> document = DocumentElements(text);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(recording.elements, *document);
    ExpectColumnsAsInTheDocument(text, *document);
  }
}

// A repeated name in a row read a block at a time is still the repeat: a lookup that last found
// the name where this row repeats it gets the row's first value.
TEST(PlainTableTest, RepeatedNamesInRowsThatRepeatTheRowBeforeKeepTheirFirstValue) {
  const std::string text =
      "<DataList><Row C=\"c\" A=\"1\"/><Row A=\"2\" A=\"3\"/><Row A=\"4\" A=\"5\"/></DataList>" +
      std::string(100, ' ');
  const TableSource source = TableSource::Text(text);
  detail::PlainTable plain;
  ASSERT_TRUE(plain.Open(source));
  TableColumns columns;
  plain.UseColumns(columns);
  plain.StandOnRow(0, columns);
  EXPECT_EQ(columns.Find("A"), "1");
  plain.StandOnRow(2, columns);
  EXPECT_EQ(columns.Find("A"), "4");
  EXPECT_EQ(columns.AttributeCount(), 2);
}

// A row class that reads its node besides its attributes, and a manager that reads the header's.
struct NodeInfo : InfoBase {
  int idn = 0;
  std::string fromNode;
  int position = 0;
  void Load(XmlSelector& row) override {
    idn = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
    const pugi::xml_node node = row.XmlNode();
    fromNode = node.attribute("Text").value();
    for (pugi::xml_node n = node; n.previous_sibling(); n = n.previous_sibling()) ++position;
  }
  void LoadAppend(XmlSelector& /*row*/) override {}
};

class NodeInfoManager : public InfoManager<NodeInfo, NodeInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Node"; }
  std::string headerName, headerNote;
  int headerAttributes = 0;

 protected:
  void PreLoadData(XmlSelector& header) override {
    headerName = header.XmlNode().name();
    headerNote = XMLUtil::ParseAttribute<std::string>(header, "note", "");
    headerAttributes = header.AttributeCount();
  }
  void ParsingRow(XmlSelector& row) override {
    NodeInfo info;
    info.Load(row);
    const int idn = info.idn;
    AddInfo(std::move(info), idn, "");
  }
};

TEST(PlainTableTest, RowClassesStillGetTheirDocumentNodes) {
  const std::string xml =
      R"(<DataList data_id="TBL_Node" note="n"><Row IDN="1" Text="a"/><!-- c --><Row IDN="2" Text="b"/></DataList>)";
  for (bool reader : {false, true}) {
    SCOPED_TRACE(reader);
    NodeInfoManager::ClearInstance();
    NodeInfoManager& nodes = NodeInfoManager::Instance();
    nodes.UseXMLReader = reader;
    nodes.ImmediateLoad(xml);
    ASSERT_EQ(nodes.Count(), 2);
    EXPECT_EQ(nodes.headerName, "DataList");
    EXPECT_EQ(nodes.headerNote, "n");
    EXPECT_EQ(nodes.headerAttributes, 2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(nodes.GetInfoByIndex(i)->fromNode, i == 0 ? "a" : "b");
      EXPECT_EQ(nodes.GetInfoByIndex(i)->position, i);
    }
  }
  NodeInfoManager::ClearInstance();
}

TEST(PlainTableTest, UnreadColumnsAreNamedWhetherOrNotTheTextIsPlain) {
  // The second table has an entity reference, so it goes through the document. The row class
  // reads Text from its node, past the columns, so that column counts as unread too.
  const char* const tables[] = {
      R"(<DataList data_id="TBL_Node"><Row IDN="1" Text="a"/><Row IDN="2" Txet="b" Note="x"/></DataList>)",
      R"(<DataList data_id="TBL_Node"><Row IDN="1" Text="a&amp;"/><Row IDN="2" Txet="b" Note="x"/></DataList>)",
  };
  // The binary form of the first, its dictionary in another order than the rows' and with a
  // column no row has, which is not named.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(tables[0]));
  BinaryWriter writer;
  XmlBinary::WriteXml(writer, doc,
                      {{1, "Note"}, {2, "Unused"}, {3, "Txet"}, {4, "Text"}, {5, "IDN"}});
  const std::vector<uint8_t> binary = writer.TakeBytes();
  const TableSource sources[] = {TableSource::Text(tables[0]), TableSource::Text(tables[1]),
                                 TableSource::BinaryBytes(binary)};
  for (const TableSource& source : sources) {
    SCOPED_TRACE(source.IsBinary() ? std::string_view("binary") : source.text);
    NodeInfoManager::ClearInstance();
    testing::LogCapture log;
    g_ReportUnreadColumns = true;
    NodeInfoManager::Instance().Regist(false, false, true);
    NodeInfoManager::Instance().LoadData(source);
    g_ReportUnreadColumns = false;
    EXPECT_EQ(NodeInfoManager::Instance().Count(), 2);
    EXPECT_EQ(log.warnings, (std::vector<std::string>{
                                "TBL_Node: column Text (first in row 1) is read by no row",
                                "TBL_Node: column Txet (first in row 2) is read by no row",
                                "TBL_Node: column Note (first in row 2) is read by no row"}));
  }
  NodeInfoManager::ClearInstance();
  DataListManager::ClearInstance();
}

}  // namespace
}  // namespace KVL
