#include "kvl/data/XmlBinary.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "kvl/data/BinaryReader.h"
#include "kvl/data/BinaryWriter.h"
#include "kvl/data/DesCbc.h"
#include "kvl/testing/LogCapture.h"
#include "kvl/testing/TempFolder.h"

namespace KVL {
namespace {

using testing::LogCapture;
using testing::TempFolder;

constexpr const char* kTable =
    R"(<DataList version="3" data_id="TBL_Card" created_time="2020-01-02 03:04:05">
  <Row IDN="1" ID="card_1" Name="Slime"/>
  <!-- a comment is no row -->
  <Row IDN="2" ID="card_2" Name="Dragon &amp; Rider"/>
  <Other IDN="9"/>
</DataList>)";

const std::map<int16_t, std::string> kFields = {{1, "IDN"}, {2, "ID"}, {3, "Name"}};

std::vector<uint8_t> Write(const std::string& xml, const std::map<int16_t, std::string>& fields) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml.c_str()));
  BinaryWriter writer;
  XmlBinary::WriteXml(writer, doc, fields);
  return writer.TakeBytes();
}

TEST(XmlBinaryTest, WriteThenReadGivesHeaderDictionaryAndRows) {
  const auto bytes = Write(kTable, kFields);
  const XmlBinary table(bytes, "table.xml.bin.bytes", false, false, "");
  EXPECT_EQ(XmlBinary::CurrFilePath, "table.xml.bin.bytes");
  EXPECT_EQ(table.Header().Identity(), "DataList");
  EXPECT_EQ(table.Header().GetAttribute("version"), "3");
  EXPECT_EQ(table.Header().GetAttribute("data_id"), "TBL_Card");
  EXPECT_EQ(table.Header().AttributeCount(), 3);
  EXPECT_EQ(table.Header().FieldDic(), kFields);
  ASSERT_TRUE(table.RowList().has_value());
  ASSERT_EQ(table.RowList()->size(), 2u);  // only "Row" children are written
  const auto& second = table.RowList()->at(1);
  EXPECT_EQ(second.Identity(), "Row");
  EXPECT_EQ(second.GetAttribute("Name"), "Dragon & Rider");
  EXPECT_EQ(second.GetAttribute("Missing"), "");
  EXPECT_TRUE(second.HasAttbibute("IDN"));
  EXPECT_EQ(second.FieldDic(), kFields);
  EXPECT_EQ(second.DebugInfo(), "Row\n[IDN:2][ID:card_2][Name:Dragon & Rider]");
}

TEST(XmlBinaryTest, InPlaceReadsAsACopyWouldAndViewsTheBytes) {
  const auto bytes = Write(kTable, kFields);
  const XmlBinary copy(bytes, "", false, false, "");
  XmlBinary::CurrFilePath = "before";
  const XmlBinary table = XmlBinary::InPlace(bytes);
  EXPECT_EQ(XmlBinary::CurrFilePath, "");
  EXPECT_EQ(table.DebugInfo(), copy.DebugInfo());
  const std::string_view name = table.RowList()->at(1).GetAttribute("Name");
  EXPECT_GE(reinterpret_cast<const uint8_t*>(name.data()), bytes.data());
  EXPECT_LT(reinterpret_cast<const uint8_t*>(name.data()), bytes.data() + bytes.size());
  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
  EXPECT_THROW(XmlBinary::InPlace(cut), BinaryReaderException);
}

TEST(XmlBinaryTest, ByteLayoutIsTheDocumentedOne) {
  const auto bytes = Write(R"(<DataList v="1"><Row a="x"/></DataList>)", {{5, "a"}});
  const std::vector<uint8_t> expected = {
      8, 'D', 'a', 't', 'a', 'L', 'i', 's', 't', 1, 0, 0, 0, 1, 'v', 1,  '1',  // header
      1, 0,   0,   0,   5,   0,   1,   'a',                                    // dictionary
      1, 0,   0,   0,   3,   'R', 'o', 'w', 1,   0, 0, 0, 5, 0, 1,   'x'};     // one row
  EXPECT_EQ(bytes, expected);
}

TEST(XmlBinaryTest, ColumnMissingFromTheDictionaryIsLostWithOneWarningPerRow) {
  const auto bytes = Write(kTable, {{1, "IDN"}, {3, "Name"}});
  LogCapture log;
  const XmlBinary table(bytes, "", false, false, "");
  EXPECT_EQ(log.warnings,
            (std::vector<std::string>{"-XmlBinary Data Invalid!", "-XmlBinary Data Invalid!"}));
  // The pair after the dropped one is still read correctly.
  EXPECT_EQ(table.RowList()->at(0).GetAttribute("Name"), "Slime");
  EXPECT_FALSE(table.RowList()->at(0).HasAttbibute("ID"));
}

TEST(XmlBinaryTest, DictionaryKeepsPositiveUniqueIdsWithNames) {
  BinaryWriter writer;
  writer.WriteString("DataList");
  writer.WriteInt32(0);
  const std::vector<std::pair<int16_t, std::string>> entries = {{0, "Zero"}, {-1, "Neg"}, {2, ""},
                                                                {3, "A"},    {3, "B"},    {4, "A"}};
  writer.WriteInt32(static_cast<int32_t>(entries.size()));
  for (const auto& [id, name] : entries) {
    writer.WriteInt16(id);
    writer.WriteString(name);
  }
  writer.WriteInt32(1);
  writer.WriteString("Row");
  writer.WriteInt32(4);
  for (int16_t id : {0, -1, 3, 4}) {
    writer.WriteInt16(id);
    writer.WriteString("v" + std::to_string(id));
  }
  LogCapture log;
  const XmlBinary table(writer.Bytes(), "", false, false, "");
  EXPECT_EQ(table.Header().FieldDic(), (std::map<int16_t, std::string>{{3, "A"}, {4, "A"}}));
  const auto& row = table.RowList()->at(0);
  EXPECT_EQ(row.AttributeCount(), 1);
  EXPECT_EQ(row.GetAttribute("A"), "v3");  // ids 3 and 4 both name "A": the first value wins
  EXPECT_EQ(log.warnings,
            (std::vector<std::string>{"-XmlBinary Data Invalid!", "-XmlBinary Data Invalid!",
                                      "-XmlBinary Data Already Key:A"}));
}

TEST(XmlBinaryTest, EmptyRowCountGivesEmptyList) {
  const XmlBinary table(Write(R"(<DataList version="1"/>)", kFields), "", false, false, "");
  ASSERT_TRUE(table.RowList().has_value());
  EXPECT_TRUE(table.RowList()->empty());
}

TEST(XmlBinaryTest, EncipheredFileReadsHeaderOnlyWithoutRows) {
  const auto plain = Write(kTable, kFields);
  const auto cipher = DesCbc::EncryptWithTextKey(plain, "testkey1");
  ASSERT_TRUE(cipher.Ok());
  const XmlBinary header(cipher.bytes, "", true, true, "testkey1");
  EXPECT_EQ(header.Header().GetAttribute("version"), "3");
  EXPECT_FALSE(header.RowList().has_value());
  const XmlBinary whole(cipher.bytes, "", false, true, "testkey1");
  EXPECT_EQ(whole.RowList()->size(), 2u);
}

TEST(XmlBinaryTest, WrongKeyAndTruncationFail) {
  const auto plain = Write(kTable, kFields);
  const auto cipher = DesCbc::EncryptWithTextKey(plain, "testkey1");
  EXPECT_THROW(XmlBinary(cipher.bytes, "", false, true, "otherkey"), std::runtime_error);
  EXPECT_THROW(XmlBinary(cipher.bytes, "", false, true, "short"), std::runtime_error);
  // Every cut of the plain file ends inside the layout.
  for (size_t size = 0; size < plain.size(); ++size) {
    LogCapture quiet;
    EXPECT_THROW(XmlBinary(std::span(plain.data(), size), "", false, false, ""),
                 BinaryReaderException)
        << size;
  }
}

// Row values whose lengths take one length byte and those that take more read back whole, and
// every cut inside them fails.
TEST(XmlBinaryTest, RowValuesOfOneAndTwoLengthBytesReadBack) {
  const std::vector<std::string> values = {"", std::string(127, 'a'), std::string(128, 'b'),
                                           std::string(300, 'c')};
  std::string xml = "<DataList>";
  for (const std::string& value : values) xml += "<Row A=\"" + value + "\" B=\"x\"/>";
  xml += "</DataList>";
  const auto bytes = Write(xml, {{1, "A"}, {2, "B"}});
  const XmlBinary table(bytes, "", false, false, "");
  ASSERT_EQ(table.RowList()->size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(table.RowList()->at(i).GetAttribute("A"), values[i]) << i;
    EXPECT_EQ(table.RowList()->at(i).GetAttribute("B"), "x") << i;
  }
  for (size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_THROW(XmlBinary(std::span(bytes.data(), size), "", false, false, ""),
                 BinaryReaderException)
        << size;
  }
}

TEST(XmlBinaryTest, HugeCountsAndLengthsFailWithoutAllocating) {
  BinaryWriter writer;
  writer.WriteString("DataList");
  writer.WriteInt32(0);
  writer.WriteInt32(0);
  writer.WriteInt32(INT32_MAX);  // rows claimed, none present
  EXPECT_THROW(XmlBinary(writer.Bytes(), "", false, false, ""), BinaryReaderException);
  const std::vector<uint8_t> longString = {0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'D'};
  EXPECT_THROW(XmlBinary(longString, "", false, false, ""), BinaryReaderException);
}

TEST(XmlBinaryTest, WrongHeaderTagGivesHeaderWithoutAttributes) {
  BinaryWriter writer;
  writer.WriteString("NotData");
  writer.WriteInt32(0);  // read as the row count
  const XmlBinary table(writer.Bytes(), "", false, false, "");
  EXPECT_EQ(table.Header().AttributeCount(), 0);
  EXPECT_TRUE(table.Header().FieldDic().empty());
  EXPECT_TRUE(table.RowList()->empty());
}

TEST(XmlBinaryTest, RowsAfterAWrongHeaderTagLoseEveryPairAndStillRead) {
  // The bytes after the tag are taken for the rows, whose ids no dictionary names.
  BinaryWriter writer;
  writer.WriteString("");
  writer.WriteInt32(2);
  for (int16_t id : {1, 2}) {
    writer.WriteString("Row");
    writer.WriteInt32(1);
    writer.WriteInt16(id);
    writer.WriteString("value");
  }
  LogCapture log;
  const XmlBinary table(writer.Bytes(), "", false, false, "");
  EXPECT_TRUE(table.Header().FieldDic().empty());
  ASSERT_EQ(table.RowList()->size(), 2u);
  for (const auto& row : *table.RowList()) EXPECT_EQ(row.AttributeCount(), 0);
  EXPECT_EQ(log.warnings,
            (std::vector<std::string>{"-XmlBinary Data Invalid!", "-XmlBinary Data Invalid!"}));
}

TEST(XmlBinaryTest, MissingFileFails) {
  EXPECT_THROW(XmlBinary(std::nullopt, "/nonexistent/table.xml.bin.bytes", false, false, ""),
               std::runtime_error);
}

TEST(XmlBinaryTest, AFileIsReadWholeFromItsPath) {
  TempFolder folder;
  const std::string file = folder / "table.xml.bin.bytes";
  const auto bytes = Write(kTable, kFields);
  TempFolder::WriteText(file, std::string(bytes.begin(), bytes.end()));
  const XmlBinary table(std::nullopt, file, false, false, "");
  EXPECT_EQ(XmlBinary::CurrFilePath, file);
  EXPECT_EQ(table.Header().GetAttribute("data_id"), "TBL_Card");
  EXPECT_EQ(table.RowList()->size(), 2u);
  try {
    // NOLINTBEGIN(bugprone-unused-raii): only its throw counts
    XmlBinary(std::nullopt, folder.path(), false, false, "");
    // NOLINTEND(bugprone-unused-raii)
    ADD_FAILURE() << "a folder read as a table";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Could not read file '" + folder.path() + "'.");
  }
}

}  // namespace
}  // namespace KVL
