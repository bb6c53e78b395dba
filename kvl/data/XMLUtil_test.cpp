/*
 * Checks how XML text becomes typed values, lists and objects, and how values are written back as
 * attributes. Value tests feed tables of texts through SafeParse and count the logged warnings,
 * because a refused text and a valid one can give the same result. The enumerator tests compare
 * the quick single-name read with the general enumeration rules, using two enumerations defined
 * here for their name lengths. The fixture then puts similar rows in a document node, a reader and
 * a binary table, with different values so that an answer shows which source it came from. The
 * last tests cover text defaults, node loading and attribute writing.
 */
#include "kvl/data/XMLUtil.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kvl/data/BinaryWriter.h"
#include "kvl/testing/LogCapture.h"
#include "kvl/testing/TestEnums.h"

namespace {
// Names of 1 to 16 bytes, sixteen of them; and seventeen, one of 17 bytes.
enum class eSixteen : int32_t { A = 1, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P };
enum class eSeventeen : int32_t { A = 1, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q };
}  // namespace

// The specialization has to be declared before any code instantiates EnumNames for this
// enumeration, so it stands ahead of the tests. ExpectSingleNamesAsTheGeneralRules walks Entries
// directly, so an entry added here is tested without further changes.
template <>
struct KVL::EnumNames<eSixteen> {
  using E = eSixteen;
  static constexpr std::string_view TypeName = "eSixteen";
  // Several lengths occur twice with different letters, such as Defg and Lmno with four bytes, so
  // length alone cannot identify a name. The first name is a single lower-case letter, which makes
  // its shortened variants the empty text.
  static constexpr std::pair<std::string_view, E> Entries[] = {{"a", E::A},
                                                               {"Bc", E::B},
                                                               {"Cde", E::C},
                                                               {"Defg", E::D},
                                                               {"Efghijk", E::E},
                                                               {"Fghijklm", E::F},
                                                               {"Ghijklmno", E::G},
                                                               {"Hijklmnopqrstuv", E::H},
                                                               {"Ijklmnopqrstuvwx", E::I},
                                                               {"Jk", E::J},
                                                               {"Kla", E::K},
                                                               {"Lmno", E::L},
                                                               {"Mnopqrs", E::M},
                                                               {"Nopqrstu", E::N},
                                                               {"Opqrstuvw", E::O},
                                                               {"Pqrstuvwxyzabcde", E::P}};
};

template <>
struct KVL::EnumNames<eSeventeen> {
  using E = eSeventeen;
  static constexpr std::string_view TypeName = "eSeventeen";
  // Compared with eSixteen, one name grows to 17 bytes and the five-byte names Pqrst and Qrstu
  // appear. Those two overlap: dropping the first letter of Pqrst gives qrst, the start of Qrstu,
  // which must still not be taken for it.
  static constexpr std::pair<std::string_view, E> Entries[] = {{"a", E::A},
                                                               {"Bc", E::B},
                                                               {"Cde", E::C},
                                                               {"Defg", E::D},
                                                               {"Efghijk", E::E},
                                                               {"Fghijklm", E::F},
                                                               {"Ghijklmno", E::G},
                                                               {"Hijklmnopqrstuvw", E::H},
                                                               {"Ijklmnopqrstuvwxy", E::I},
                                                               {"Jk", E::J},
                                                               {"Kla", E::K},
                                                               {"Lmno", E::L},
                                                               {"Mnopqrs", E::M},
                                                               {"Nopqrstu", E::N},
                                                               {"Opqrstuvw", E::O},
                                                               {"Pqrst", E::P},
                                                               {"Qrstu", E::Q}};
};

namespace KVL {
namespace {

using testing::eElement;
using testing::eSkillFrom;
using testing::eSmall;
using testing::LogCapture;

// One row of a value table. The warning flag is separate from the expected value because the
// default can be a correct answer: for int with default -1, an empty text gives -1 silently while
// "abc" gives -1 with a warning.
template <class T>
struct ParseCase {
  std::string text;
  T expected;
  bool warns;
};

template <class T>
void CheckCases(const std::vector<ParseCase<T>>& cases, const T& defaultValue) {
  for (const auto& c : cases) {
    // A fresh capture for each row keeps the count to that row's own warnings; one capture outside
    // the loop would add up those of earlier rows.
    LogCapture log;
    EXPECT_EQ(XMLUtil::SafeParse<T>(c.text, defaultValue), c.expected) << "text '" << c.text << "'";
    EXPECT_EQ(log.warnings.size(), c.warns ? 1u : 0u) << "text '" << c.text << "'";
  }
}

// The rows lie on both sides of the quick integer read, which takes at most nine digits.
// "999999999" is answered there, while "1234567890" and "2147483647" have ten digits and go on to
// the general rules. Blanks and a plus sign also leave the quick read, and "2147483648" is then
// refused for its range.
TEST(XMLUtilTest, IntegersAllowSignAndBlanksWithinRange) {
  CheckCases<int>({{"", -1, false},
                   {"42", 42, false},
                   {" -7 ", -7, false},
                   {"+3", 3, false},
                   {"2147483647", 2147483647, false},
                   {"-2147483648", INT32_MIN, false},
                   {"2147483648", -1, true},
                   {"abc", -1, true},
                   {"1.5", -1, true},
                   {"1 2", -1, true},
                   {"--1", -1, true},
                   {"-", -1, true},
                   {"007", 7, false},
                   {"-0", 0, false},
                   {"999999999", 999999999, false},
                   {"1234567890", 1234567890, false},
                   {"-1234567890", -1234567890, false}},
                  -1);
  // For types narrower than four bytes the quick read checks the range itself: "256" is read as
  // 256, exceeds 255 and is passed on to the general rules, which refuse it. A minus is no digit
  // to the unsigned quick read, so "-0" is accepted by the general rules and "-1" is refused
  // there.
  CheckCases<uint8_t>({{"255", 255, false}, {"256", 9, true}, {"-1", 9, true}, {"-0", 0, false}},
                      9);
  CheckCases<int16_t>({{"-32768", INT16_MIN, false}, {"-32769", 9, true}, {"32768", 9, true}}, 9);
  CheckCases<uint32_t>({{"4294967295", UINT32_MAX, false}, {"4294967296", 9, true}}, 9);
}

// With false as the default, " False " and "1" return the same value, and only the warning count
// tells a converted text from a refused one.
TEST(XMLUtilTest, BoolsAreWordsInAnyCaseNotDigits) {
  CheckCases<bool>({{"true", true, false},
                    {"TRUE", true, false},
                    {" False ", false, false},
                    {"1", false, true},
                    {"0", false, true},
                    {"yes", false, true}},
                   false);
}

// The two extremes differ: "1e99" is too large for a float and gives the default with a warning,
// while "1e-99" is too small and becomes zero silently. The comma in "1,5" is neither a decimal
// point nor skipped.
TEST(XMLUtilTest, FloatsUseAPointWhateverTheDevice) {
  CheckCases<float>({{"1.5", 1.5f, false},
                     {"-0.25", -0.25f, false},
                     {"1e3", 1000.0f, false},
                     {" 2 ", 2.0f, false},
                     {"+.5", 0.5f, false},
                     {"1,5", 7.0f, true},
                     {"1e99", 7.0f, true},
                     {"1e-99", 0.0f, false},
                     {"x", 7.0f, true}},
                    7.0f);
}

// SafeParse returns a non-empty string before any conversion, so its blanks survive. An empty text
// gives the default even for strings, so a caller cannot tell it from an absent attribute.
TEST(XMLUtilTest, TextsAndVersions) {
  CheckCases<std::string>({{" as is ", " as is ", false}, {"", "dflt", false}}, "dflt");
  CheckCases<Version>({{"1.2", Version(1, 2), false},
                       {"1.2.3.4", Version(1, 2, 3, 4), false},
                       {"1", Version(9, 9), true},
                       {"1.2.3.4.5", Version(9, 9), true},
                       {"1.-2", Version(9, 9), true},
                       {"1..2", Version(9, 9), true}},
                      Version(9, 9));
}

// With slashes, the place of the year decides the order: "2016/1/2" and "01/02/2016" both mean
// January 2. The fraction is a part of a second, so ".5" is 500 milliseconds, and February 30 is
// refused instead of rolling into March.
TEST(XMLUtilTest, DateTimesInInvariantForms) {
  const DateTime dflt(2000, 1, 1);
  CheckCases<DateTime>({{"2016-01-02 03:04:05", DateTime(2016, 1, 2, 3, 4, 5), false},
                        {"2016-01-02T03:04:05", DateTime(2016, 1, 2, 3, 4, 5), false},
                        {"2016/1/2 3:04", DateTime(2016, 1, 2, 3, 4, 0), false},
                        {"01/02/2016 03:04:05", DateTime(2016, 1, 2, 3, 4, 5), false},
                        {"2016-01-02", DateTime(2016, 1, 2), false},
                        {"2016-01-02T03:04:05.5", DateTime(2016, 1, 2, 3, 4, 5, 500), false},
                        {"2016-02-30", dflt, true},
                        {"2016-01-02 25:00", dflt, true},
                        {"yesterday", dflt, true}},
                       dflt);
}

TEST(XMLUtilTest, DateTimeWithZoneBecomesLocalTime) {
  // The offset is shared by the whole class, so it is reset right after the parse, before the
  // checks, and cannot reach other tests. With nine hours, 03:04:05Z becomes 12:04:05 local time.
  DateTime::SetLocalOffset(TimeSpan::FromHours(9));
  const DateTime value = XMLUtil::SafeParse<DateTime>("2016-01-02T03:04:05Z", DateTime());
  DateTime::SetLocalOffset(std::nullopt);
  EXPECT_EQ(value, DateTime(2016, 1, 2, 12, 4, 5));
  EXPECT_EQ(value.Kind(), DateTimeKind::Local);
}

// A "|" in the text switches SafeParse to the flag rules, which need exact letter case: "fire" is
// accepted but "fire|water" is not. Each part may be a number, so "1|2" gives 3. "Fire|" leaves an
// empty part after the bar, which refuses the whole text and not just that part.
TEST(XMLUtilTest, EnumerationsByNameNumberOrCommaList) {
  CheckCases<eElement>({{"Fire", eElement::Fire, false},
                        {"fire", eElement::Fire, false},
                        {" Water ", eElement::Water, false},
                        {"Fire, Wind", static_cast<eElement>(5), false},
                        {"7", static_cast<eElement>(7), false},
                        {"Fire|Water", static_cast<eElement>(3), false},
                        {"1|2", static_cast<eElement>(3), false},
                        {"fire|water", eElement::None, true},
                        {"Fire||Water", eElement::None, true},
                        {"Fire|", eElement::None, true},
                        {"Earth", eElement::None, true}},
                       eElement::None);
  CheckCases<eSmall>({{"A|B", static_cast<eSmall>(0x90), false}, {"256", eSmall::None, true}},
                     eSmall::None);
  CheckCases<eSkillFrom>({{"item", eSkillFrom::Item, false},
                          {"Card|Item", static_cast<eSkillFrom>(3), false},
                          {"Skill", eSkillFrom::None, true}},
                         eSkillFrom::None);
}

// The common-form read of one enumerator name answers as the general rules do, for every name
// and for texts that differ from one in a single byte anywhere, in letter case or in length.
template <class E>
void ExpectSingleNamesAsTheGeneralRules() {
  for (const auto& [name, value] : EnumNames<E>::Entries) {
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(EnumText::ParseSingleName<E>(name), value);
    // Near misses in length: one byte too many, the first byte gone, the last byte gone.
    std::vector<std::string> texts = {std::string(name) + "x", std::string(name.substr(1)),
                                      std::string(name.substr(0, name.size() - 1))};
    for (size_t i = 0; i < name.size(); ++i) {
      // Flipping bit 5 changes the case of a letter, as from B to b, and such a text must still be
      // found. The other two bytes usually make an unknown name, but where the name already has a
      // z the text stays the name itself.
      for (const char c : {'#', 'z', static_cast<char>(name[i] ^ 0x20)}) {
        std::string text(name);
        text[i] = c;
        texts.push_back(text);
      }
    }
    for (const std::string& text : texts) {
      const std::optional<E> fast = EnumText::ParseSingleName<E>(text);
      // The quick read may decline a text, but an answer it gives must be the general one.
      // Comparing optionals also fails when the general rules refuse a text that the quick read
      // accepted.
      if (fast) {
        EXPECT_EQ(fast, EnumText::Parse<E>(text, true)) << "text '" << text << "'";
      }
      // The opposite direction: a text the general rules accept must be found by the quick read
      // too, unless it holds a blank, comma or bar, which the quick read may leave to them.
      if (EnumText::Parse<E>(text, true) && text.find_first_of(" ,|") == std::string::npos) {
        EXPECT_TRUE(fast.has_value()) << "text '" << text << "'";
      }
    }
  }
}

TEST(XMLUtilTest, SingleEnumeratorNamesOfEveryShortLengthReadAsTheGeneralRulesReadThem) {
  ExpectSingleNamesAsTheGeneralRules<eSixteen>();
  ExpectSingleNamesAsTheGeneralRules<eSeventeen>();
  ExpectSingleNamesAsTheGeneralRules<eElement>();
  ExpectSingleNamesAsTheGeneralRules<eSmall>();
}

TEST(XMLUtilTest, WarningNamesTextTypeAndReason) {
  LogCapture log;
  XMLUtil::SafeParse<int>("abc", 0);
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_EQ(log.warnings[0],
            "XMLUtil.Exception:abc[Int32]:Input string was not in a correct format.");
}

TEST(XMLUtilTest, ParseEnumFlagThrowsForUnknownParts) {
  EXPECT_EQ(XMLUtil::ParseEnumFlag<eElement>("Fire|Wind"), static_cast<eElement>(5));
  EXPECT_THROW(XMLUtil::ParseEnumFlag<eElement>("Fire|"), std::invalid_argument);
}

TEST(XMLUtilTest, ListsSplitAtEachSeparatorAndKeepEmptyTextPieces) {
  // The parentheses around the expected vector are needed because the preprocessor would otherwise
  // split the macro's arguments at the commas inside the braces.
  EXPECT_EQ(XMLUtil::_ParseAttributeToList<int>("1,2,3", ","), (std::vector<int>{1, 2, 3}));
  // The separator is a set of characters, not one string, so ",;" splits at either of them.
  EXPECT_EQ(XMLUtil::_ParseAttributeToList<int>("1;2,3", ",;"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(XMLUtil::_ParseAttributeToList<int>("", ","), std::nullopt);
  // An empty piece is converted like any other, without the default that SafeParse gives for empty
  // text; as an integer it fails, as a string it is a valid element.
  EXPECT_THROW(XMLUtil::_ParseAttributeToList<int>("1,,3", ","), std::invalid_argument);
  EXPECT_EQ(XMLUtil::_ParseAttributeToList<std::string>("a,,b", ","),
            (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(XMLUtil::_ParseAttributeToList<eElement>("Fire,Wind", ","),
            (std::vector<eElement>{eElement::Fire, eElement::Wind}));
  EXPECT_THROW(XMLUtil::_ParseAttributeToList<eElement>("fire", ","), std::invalid_argument);
  EXPECT_THROW(XMLUtil::_ParseAttributeToList<eElement>("Fire|Wind", ","), std::invalid_argument);
}

class XMLUtilSourceTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes the test framework skip the test body, so the tests can use the
  // members without checking them.
  void SetUp() override {
    ASSERT_TRUE(doc.load_string(R"(<DataList><Row IDN="5" ID="node" List="1,2"/></DataList>)"));
    node = doc.child("DataList").child("Row");
    reader = XmlReader::FromText(R"(<Row IDN="6" ID="reader"/>)");
    // The reader must be moved onto its first element before that element's attributes can be
    // read.
    ASSERT_TRUE(reader->Read());

    pugi::xml_document binDoc;
    ASSERT_TRUE(binDoc.load_string(R"(<DataList><Row IDN="7" ID="binary"/></DataList>)"));
    BinaryWriter writer;
    XmlBinary::WriteXml(writer, binDoc, {{1, "IDN"}, {2, "ID"}});
    binary.emplace(writer.Bytes(), "", false, false, "");
  }

  // Owns the tree that node points into, so it has to live as long as node is used.
  pugi::xml_document doc;
  pugi::xml_node node;
  std::unique_ptr<XmlReader> reader;
  std::optional<XmlBinary> binary;
};

TEST_F(XMLUtilSourceTest, EverySourceReadsTheSameWay) {
  EXPECT_EQ(XMLUtil::ParseAttribute<int>(node, "IDN", 0), 5);
  EXPECT_EQ(XMLUtil::ParseAttribute<int>(reader.get(), "IDN", 0), 6);
  EXPECT_EQ(XMLUtil::ParseAttribute<int>(&binary->RowList()->at(0), "IDN", 0), 7);
  // The cast chooses the reader overload; a bare nullptr would fit the binary node and selector
  // pointers equally well.
  EXPECT_EQ(XMLUtil::ParseAttribute<int>(static_cast<const XmlReader*>(nullptr), "IDN", -1), -1);
  EXPECT_EQ(XMLUtil::ParseAttribute<int>(node, "Missing", -1), -1);
  EXPECT_EQ(XMLUtil::ParseAttributeToList<int>(node, "List", ","), (std::vector<int>{1, 2}));
  EXPECT_EQ(XMLUtil::ParseAttributeToList<int>(node, "Missing", ","), std::nullopt);
}

TEST_F(XMLUtilSourceTest, SelectorReadsWhicheverSourceItStandsOn) {
  const XmlSelector none;
  EXPECT_EQ(XMLUtil::ParseAttribute<std::string>(none, "ID", "none"), "none");
  EXPECT_EQ(none.AttributeCount(), 0);
  EXPECT_FALSE(none.HasAttribute("ID"));
  EXPECT_FALSE(none.SelectSingleNode("Row"));

  struct Case {
    XmlSelector selector;
    const char* id;
    int attributes;
    bool isNode, isReader, isBinary;
  };
  // The node counts three attributes because its row also has List. Each selector is expected to
  // expose just the source it was made from, and a binary one gives both its row and its table.
  const Case cases[] = {
      {XmlSelector(node), "node", 3, true, false, false},
      {XmlSelector(*reader), "reader", 2, false, true, false},
      {XmlSelector(*binary, binary->RowList()->at(0)), "binary", 2, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(XMLUtil::ParseAttribute<std::string>(c.selector, "ID", ""), c.id);
    EXPECT_EQ(c.selector.AttributeCount(), c.attributes);
    EXPECT_TRUE(c.selector.HasAttribute("IDN"));
    EXPECT_FALSE(c.selector.HasAttribute("Missing"));
    EXPECT_EQ(static_cast<bool>(c.selector.XmlNode()), c.isNode);
    EXPECT_EQ(c.selector.Reader() != nullptr, c.isReader);
    EXPECT_EQ(c.selector.BinaryNode() != nullptr, c.isBinary);
    EXPECT_EQ(c.selector.Binary() != nullptr, c.isBinary);
  }
  EXPECT_TRUE(XmlSelector(doc.child("DataList")).SelectSingleNode("Row"));
  EXPECT_FALSE(XmlSelector(*reader).SelectSingleNode("Row"));
}

TEST(XMLUtilTest, TextColumnsGiveTheDefaultForAnAbsentOrEmptyTextWhicheverWayItIsPassed) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<Row Name="Card" Empty="" Blank=" "/>)"));
  const XmlSelector row(doc.child("Row"));
  struct Case {
    const char* column;
    const char* expected;
  };
  const Case cases[] = {{"Name", "Card"}, {"Empty", "dflt"}, {"Blank", " "}, {"Missing", "dflt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    // Three overloads are reached here. The first call takes the one that builds the default
    // string only when needed, the second the general template. The third names no type and takes
    // the plain function, which wins over a template that would deduce a character array.
    EXPECT_EQ(XMLUtil::ParseAttribute<std::string>(row, c.column, "dflt"), c.expected);
    EXPECT_EQ(XMLUtil::ParseAttribute<std::string>(row, c.column, std::string("dflt")), c.expected);
    EXPECT_EQ(XMLUtil::ParseAttribute(row, c.column, "dflt"), c.expected);
  }
}

// Counts its constructions so that a test can see whether ParseSingleNode made an object at all.
// The counter is static and outlives each object, so a test sets it to zero first.
struct Reward : XMLUtil::ISingleNodeClass {
  static inline int made = 0;
  Reward() { ++made; }
  void _Load(pugi::xml_node node) override {
    count = XMLUtil::ParseAttribute<int>(node, "Count", 0);
  }
  int count = 0;
};

TEST(XMLUtilNodeTest, SingleNodesInnerTextAndAttributes) {
  pugi::xml_document doc;
  ASSERT_TRUE(
      doc.load_string(R"(<Row><Reward Count="3"/><Text>Hello <b>big</b> world</Text></Row>)"));
  pugi::xml_node row = doc.child("Row");
  Reward::made = 0;
  // The path is resolved before the object is created, so a path that selects nothing gives null
  // and constructs nothing.
  EXPECT_EQ(XMLUtil::ParseSingleNode<Reward>(row, "Nothing"), nullptr);
  EXPECT_EQ(Reward::made, 0);
  const auto reward = XMLUtil::ParseSingleNode<Reward>(row, "Reward");
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->count, 3);
  // The text inside the nested element is included, joined in document order from "Hello ", "big"
  // and " world".
  EXPECT_EQ(XMLUtil::ParseInnerText(row, "Text"), "Hello big world");
  EXPECT_EQ(XMLUtil::ParseInnerText(row, "None"), "");

  pugi::xml_node added = row.append_child("Added");
  XMLUtil::AddAttribute(added, "Grade", 5);
  // Booleans are written with a capital letter, which the reading side accepts because it ignores
  // letter case.
  XMLUtil::AddAttribute(added, "On", true);
  XMLUtil::AddAttribute(added, "Kind", eElement::Water);
  EXPECT_STREQ(added.attribute("Grade").value(), "5");
  EXPECT_STREQ(added.attribute("On").value(), "True");
  EXPECT_STREQ(added.attribute("Kind").value(), "Water");
  EXPECT_TRUE(XMLUtil::ContainAttribute(added, "Grade"));
  // The whole name must match; a prefix such as "Gra" does not count as Grade.
  EXPECT_FALSE(XMLUtil::ContainAttribute(added, "Gra"));
  EXPECT_THROW(XMLUtil::ContainAttribute(pugi::xml_node(), "Grade"), std::invalid_argument);
}

}  // namespace
}  // namespace KVL
