#include "framework/core/WQX_XML.h"

#include <gtest/gtest.h>

#include "engine/testing/LogCapture.h"
#include "kvl/data/BinaryWriter.h"
#include "kvl/data/XmlBinary.h"
#include "kvl/testing/TestEnums.h"

namespace {

using KVL::testing::Flags;

class WQX_XMLAttributeTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(doc_.load_string(R"(<Row n="12" f="12.5" e="" b="true" one="1"
      flags="A|B" bad="A|Zzz" zzz="Zzz" list="3,5,8" gap="3,,8" names="a,,b" modes="A;B" lower="a;B"/>)"));
  }
  pugi::xml_node Row() { return doc_.child("Row"); }
  pugi::xml_document doc_;
  engine::testing::LogCapture log_;
};

TEST_F(WQX_XMLAttributeTest, TypedReadsGiveTheDefaultWithOnePrefixedWarning) {
  EXPECT_EQ(WQX_XML::ParseAttribute(Row(), "n", 7), 12);
  EXPECT_EQ(WQX_XML::ParseAttribute(Row(), "e", 7), 7);
  EXPECT_EQ(WQX_XML::ParseAttribute(Row(), "absent", 7), 7);
  EXPECT_EQ(WQX_XML::ParseAttribute(pugi::xml_node(), "n", 7), 7);
  EXPECT_TRUE(WQX_XML::ParseAttribute(Row(), "b", false));
  EXPECT_EQ(WQX_XML::ParseAttribute(Row(), "f", 0.0f), 12.5f);
  EXPECT_EQ(WQX_XML::ParseAttribute(Row(), "n", "x"), "12");
  EXPECT_TRUE(log_.warnings().empty());

  EXPECT_EQ(WQX_XML::ParseAttribute(Row(), "f", 7), 7);
  EXPECT_FALSE(WQX_XML::ParseAttribute(Row(), "one", false));
  ASSERT_EQ(log_.warnings().size(), 2u);
  EXPECT_EQ(log_.warnings()[0], "WQX_XML:Warning Only:Input string was not in a correct format.");
  EXPECT_EQ(log_.warnings()[1],
            "WQX_XML:Warning Only:String was not recognized as a valid Boolean.");
}

TEST_F(WQX_XMLAttributeTest, FlagPiecesWarnWithoutThePrefix) {
  EXPECT_EQ(WQX_XML::ParseAttribute(Row(), "flags", Flags{}), static_cast<Flags>(5));
  EXPECT_EQ(WQX_XML::ParseAttribute(Row(), "bad", Flags{}), Flags::A);
  EXPECT_EQ(WQX_XML::ParseAttribute(Row(), "zzz", Flags::B), Flags::B);
  EXPECT_EQ(log_.warnings(), (std::vector<std::string>{
                                 "Requested value 'Zzz' was not found.",
                                 "WQX_XML:Warning Only:Requested value 'Zzz' was not found."}));
}

TEST_F(WQX_XMLAttributeTest, ListsSplitAtEverySeparatorAndRaiseOnABadPiece) {
  EXPECT_EQ(WQX_XML::ParseAttributeToList<int32_t>(Row(), "list", ","),
            (std::vector<int32_t>{3, 5, 8}));
  EXPECT_EQ(WQX_XML::ParseAttributeToList<int32_t>(Row(), "absent", ","), std::nullopt);
  EXPECT_EQ(WQX_XML::ParseAttributeToList<int32_t>(Row(), "e", ","), std::nullopt);
  EXPECT_THROW(WQX_XML::ParseAttributeToList<int32_t>(Row(), "gap", ","), std::invalid_argument);
  EXPECT_EQ(WQX_XML::ParseAttributeToList<std::string>(Row(), "names", ","),
            (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(WQX_XML::ParseAttributeToList<int32_t>(Row(), "list", ";,"),
            (std::vector<int32_t>{3, 5, 8}));
  EXPECT_EQ(WQX_XML::ParseAttributeToList<Flags>(Row(), "modes", ";"),
            (std::vector<Flags>{Flags::A, Flags::B}));
  EXPECT_THROW(WQX_XML::ParseAttributeToList<Flags>(Row(), "lower", ";"),
               std::invalid_argument);  // case counts here
}

TEST_F(WQX_XMLAttributeTest, AddAttributeWritesReadableTexts) {
  pugi::xml_node row = Row();
  WQX_XML::AddAttribute(row, "b", false);
  WQX_XML::AddAttribute(row, "flag", Flags::B);
  WQX_XML::AddAttribute(row, "odd", static_cast<Flags>(5));
  WQX_XML::AddAttribute(row, "f", 0.1f);
  WQX_XML::AddAttribute(row, "name", std::string("Bob (2)"));
  WQX_XML::AddAttribute(row, "date", KVL::DateTime(2024, 3, 5, 7, 8, 9));
  WQX_XML::AddAttribute(row, "v", KVL::Version(1, 2, 3));
  WQX_XML::AddAttribute(row, "none", nullptr);
  EXPECT_STREQ(row.attribute("b").value(), "False");
  EXPECT_STREQ(row.attribute("flag").value(), "B");
  EXPECT_STREQ(row.attribute("odd").value(), "5");
  EXPECT_STREQ(row.attribute("f").value(), "0.1");
  EXPECT_STREQ(row.attribute("name").value(), "Bob (2)");  // texts keep their brackets
  EXPECT_STREQ(row.attribute("date").value(), "03/05/2024 07:08:09");
  EXPECT_STREQ(row.attribute("none").value(), "");
  EXPECT_EQ(WQX_XML::ParseAttribute(row, "f", 0.0f), 0.1f);
  EXPECT_EQ(WQX_XML::ParseAttribute(row, "date", KVL::DateTime()),
            KVL::DateTime(2024, 3, 5, 7, 8, 9));
  EXPECT_EQ(WQX_XML::ParseAttribute(row, "v", KVL::Version()), KVL::Version(1, 2, 3));
  EXPECT_EQ(std::distance(row.attributes_begin(), row.attributes_end()),
            19);  // "b" and "f" replaced in place
  EXPECT_TRUE(WQX_XML::HasAttribute(row, "none"));
  EXPECT_FALSE(WQX_XML::HasAttribute(row, "absent"));
}

class WQX_XMLSourceTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(doc_.load_string(R"(<Row IDN="5" Pos="1,2" List="1,2"/>)"));
    reader_ = KVL::XmlReader::FromText(R"(<Row IDN="6" Pos="3,4" List="3"/>)");
    ASSERT_TRUE(reader_->Read());
    pugi::xml_document binDoc;
    ASSERT_TRUE(binDoc.load_string(R"(<DataList><Row IDN="7" Pos="5,6"/></DataList>)"));
    KVL::BinaryWriter writer;
    KVL::XmlBinary::WriteXml(writer, binDoc, {{1, "IDN"}, {2, "Pos"}});
    binary_.emplace(writer.Bytes(), "", false, false, "");
  }
  pugi::xml_document doc_;
  std::unique_ptr<KVL::XmlReader> reader_;
  std::optional<KVL::XmlBinary> binary_;
};

TEST_F(WQX_XMLSourceTest, TheSelectorReadsItsNodeOrItsReaderAndNeverABinaryRow) {
  using engine::Vector2;
  EXPECT_EQ(WQX_XML::ParseAttribute(reader_.get(), "IDN", 0), 6);
  EXPECT_EQ(WQX_XML::ParseAttribute(static_cast<const KVL::XmlReader*>(nullptr), "IDN", -1), -1);
  EXPECT_EQ(WQX_XML::Vector2Parse(reader_.get(), "Pos", Vector2(9, 9)), Vector2(3, 4));
  EXPECT_EQ(WQX_XML::Vector2Parse(reader_.get(), "Absent", Vector2(9, 9)), Vector2());

  const KVL::XmlSelector onBinary(*binary_, binary_->RowList()->at(0));
  EXPECT_EQ(WQX_XML::ParseAttribute(onBinary, "IDN", -1), -1);
  EXPECT_EQ(WQX_XML::Vector2Parse(&onBinary, "Pos", Vector2(9, 9)), Vector2(9, 9));
  EXPECT_EQ(WQX_XML::ParseAttributeToList<int32_t>(&onBinary, "IDN", ","), std::nullopt);
  const KVL::XmlSelector onReader(*reader_);
  EXPECT_EQ(WQX_XML::ParseAttribute(onReader, "IDN", -1), 6);
  EXPECT_EQ(WQX_XML::ParseAttributeToList<int32_t>(&onReader, "List", ","),
            std::vector<int32_t>{3});
  const KVL::XmlSelector onNode(doc_.child("Row"));
  EXPECT_EQ(WQX_XML::ParseAttribute(onNode, "IDN", -1), 5);
  EXPECT_EQ(WQX_XML::ParseAttribute(onNode, "IDN", "x"), "5");
  EXPECT_EQ(WQX_XML::Vector2Parse(&onNode, "Pos", Vector2(9, 9)), Vector2(1, 2));
  EXPECT_EQ(WQX_XML::ParseAttributeToList<int32_t>(&onNode, "List", ","),
            (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(WQX_XML::ParseAttributeToList<int32_t>(&onNode, "Absent", ","), std::nullopt);
  EXPECT_EQ(WQX_XML::ParseAttribute(KVL::XmlSelector(), "IDN", -1), -1);
  EXPECT_EQ(WQX_XML::ParseAttribute(static_cast<const KVL::XmlSelector*>(nullptr), "IDN", -1), -1);
}

TEST(WQX_XMLVectorTest, VectorsReadExactlyTheirComponentCount) {
  engine::testing::LogCapture log;
  using engine::Vector2;
  using engine::Vector3;
  EXPECT_EQ(WQX_XML::Vector2Parse("1.5,2", Vector2(9, 9)), Vector2(1.5f, 2));
  EXPECT_EQ(WQX_XML::Vector2Parse(" 1.5 , 2 ", Vector2(9, 9)), Vector2(1.5f, 2));
  EXPECT_EQ(WQX_XML::Vector2Parse("1,2,3", Vector2(9, 9)), Vector2(9, 9));
  EXPECT_EQ(WQX_XML::Vector3Parse("1,2", Vector3(1, 1, 1)), Vector3(1, 1, 1));
  EXPECT_TRUE(log.warnings().empty());
  EXPECT_EQ(WQX_XML::Vector2Parse("1,x", Vector2(9, 9)), Vector2(9, 9));
  EXPECT_EQ(WQX_XML::Vector3Parse("a,b,c", Vector3(1, 1, 1)), Vector3(1, 1, 1));
  EXPECT_EQ(log.warnings().size(), 2u);

  pugi::xml_document doc;
  pugi::xml_node row = doc.append_child("Row");
  WQX_XML::AddAttribute(row, "pos", Vector2(12.0f, 4.5f));
  WQX_XML::AddAttribute(row, "scale", Vector3(0.1f, -3.0f, 1e-7f));
  EXPECT_STREQ(row.attribute("pos").value(), "12.0, 4.5");
  EXPECT_EQ(WQX_XML::Vector2Parse(row, "pos", Vector2(9, 9)), Vector2(12.0f, 4.5f));
  const Vector3 scale = WQX_XML::Vector3Parse(row, "scale", Vector3());
  EXPECT_TRUE(scale.x == 0.1f && scale.y == -3.0f && scale.z == 1e-7f)
      << row.attribute("scale").value();
  // An absent attribute reads as the zero vector, whatever the default.
  EXPECT_EQ(WQX_XML::Vector2Parse(row, "absent", Vector2(9, 9)), Vector2());
  EXPECT_EQ(WQX_XML::Vector3Parse(pugi::xml_node(), "absent", Vector3(9, 9, 9)), Vector3());
}

TEST(WQX_XMLTextTest, FreeTextEscapingRoundTrips) {
  EXPECT_EQ(WQX_XML::ConvertXmlTextPreDefined(std::string("a\r\nb\t\n\n"), false, false),
            "a\\nb\\t");
  EXPECT_EQ(WQX_XML::ConvertXmlTextPreDefined(std::string("<x & y>"), true, false),
            "&lt;x &amp; y&gt;");
  // Trimming comes before the final "\n" pairs go, so blanks ahead of a last line break stay.
  EXPECT_EQ(WQX_XML::ConvertXmlTextPreDefined(std::string("  'q' \"d\"  \n"), true, true),
            "&apos;q&apos; &quot;d&quot;  ");
  EXPECT_EQ(WQX_XML::ConvertXmlTextPreDefined(std::string(" x \t"), false, true), "x \\t");
  EXPECT_EQ(WQX_XML::ConvertXmlTextPreDefined(42, false, false), "42");
  EXPECT_EQ(WQX_XML::ReverseConvertXmlPreDefined("&lt;x &amp; y&gt;"), "<x & y>");
  EXPECT_EQ(WQX_XML::ReverseConvertXmlPreDefined("a\\nb\\t&quot;&apos;&amp;lt;"), "a\nb\t\"'&lt;");
  const std::string text = "line 1\r\nline\t2\r<&>";
  EXPECT_EQ(
      WQX_XML::ReverseConvertXmlPreDefined(WQX_XML::ConvertXmlTextPreDefined(text, true, false)),
      "line 1\nline\t2\n<&>");
}

TEST(WQX_XMLTextTest, FindNodeTakesTheFirstMatch) {
  pugi::xml_document doc;
  ASSERT_TRUE(
      doc.load_string(R"(<L><N id="1" k="a"/><N id="2" k="b"/><N id="2" k="c"/><N k="d"/></L>)"));
  EXPECT_STREQ(WQX_XML::FindNode("id", "2", doc.child("L").children()).attribute("k").value(), "b");
  EXPECT_STREQ(WQX_XML::FindNode("id", "", doc.select_nodes("/L/N")).attribute("k").value(), "d");
  EXPECT_FALSE(WQX_XML::FindNode("id", "3", doc.child("L").children()));
}

}  // namespace
