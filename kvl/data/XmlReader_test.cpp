/*
 * Runs the reader over small documents built in memory, plus a temporary file that must stay
 * unread. The tests cover the walk over nodes and attributes, the encoding rules of the two
 * in-memory factories, entities left as written, and failures: where they surface and what Read
 * answers afterwards.
 */
#include "kvl/data/XmlReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace KVL {
namespace {

TEST(XmlReaderTest, ReadsElementsAttributesAndDepthForward) {
  auto reader = XmlReader::FromText(R"(<?xml version="1.0" encoding="utf-16"?>
<DataList version="2"><!-- c --><Row IDN="1" Text="a &amp; b"/><Group><Row IDN="2"/></Group></DataList>)");
  std::vector<std::string> seen;
  while (reader->Read()) {
    if (reader->GetNodeType() != XmlReader::NodeType::Element) continue;
    // Each element becomes name@depth:attributes, with a slash when it is empty, so the first row
    // gives "Row@1:2/".
    seen.push_back(std::string(reader->Name()) + "@" + std::to_string(reader->Depth()) + ":" +
                   std::to_string(reader->AttributeCount()) +
                   (reader->IsEmptyElement() ? "/" : ""));
    if (reader->Name() == "Row" && reader->Depth() == 1) {
      EXPECT_EQ(reader->GetAttribute("Text"), "a & b");
      EXPECT_EQ(reader->GetAttribute("Missing"), std::nullopt);
    }
  }
  // The text form is UTF-8 whatever its declaration says.
  EXPECT_EQ(seen, (std::vector<std::string>{"DataList@0:1", "Row@1:2/", "Group@1:0", "Row@2:1/"}));
  EXPECT_TRUE(reader->EndOfFile());
  EXPECT_FALSE(reader->Read());
}

TEST(XmlReaderTest, MalformedXmlThrowsAfterTheNodesReadBeforeIt) {
  // The parser reads ahead in blocks of about half a kilobyte, so the last rows before the
  // malformed spot may go with it; everything before them has been handed out.
  std::string xml = "<DataList>";
  // Rows with three-digit numbers, such as <Row IDN="499"/>, take 16 bytes, the figure the lower
  // bound below divides by.
  for (int i = 0; i < 500; ++i) xml += "<Row IDN=\"" + std::to_string(i) + "\"/>";
  xml += "<Row IDN=\"broken></DataList>";
  auto reader = XmlReader::FromText(xml);
  int rows = 0;
  EXPECT_THROW(
      {
        while (reader->Read()) {
          // An empty element yields no EndElement node, so each row counts once.
          if (reader->Name() == "Row") ++rows;
        }
      },
      XmlReaderException);
  // Two blocks of 512 bytes at 16 bytes a row are 64 rows, so at least 436 must have come out.
  EXPECT_GE(rows, 500 - 2 * 512 / 16);
  EXPECT_LT(rows, 501);
  // The failure is thrown once; after it the reader counts as ended.
  EXPECT_FALSE(reader->Read());
}

TEST(XmlReaderTest, BytesDetectTheirEncoding) {
  // UTF-16LE with a byte-order mark.
  const std::u16string text = u"\xFEFF<a b=\"\x00E9\"/>";
  std::vector<uint8_t> bytes;
  for (char16_t unit : text) {
    // Low byte first, so the mark U+FEFF becomes FF FE, from which the parser tells the byte
    // order.
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  auto reader = XmlReader::FromBytes(bytes);
  ASSERT_TRUE(reader->Read());
  // Views are UTF-8 whatever the input was: U+00E9 comes back as two bytes.
  EXPECT_EQ(reader->GetAttribute("b"), "\xC3\xA9");
}

TEST(XmlReaderTest, EntitiesAreNeitherExpandedNorLoaded) {
  // The file really exists, so a reader that loaded the external entity would show its text below.
  const auto secret = std::filesystem::temp_directory_path() / "kvl_xml_reader_secret.txt";
  {
    std::ofstream out(secret);
    out << "SECRET";
  }
  const std::string xml = "<!DOCTYPE d [<!ENTITY big \"aaaaaaaaaa\"><!ENTITY ext SYSTEM \"file://" +
                          secret.string() + "\">]><d a=\"x&big;y\">&ext;&big;</d>";
  auto reader = XmlReader::FromText(xml);
  std::string texts;
  std::optional<std::string> attribute;
  while (reader->Read()) {
    // Copied into a string, because the view need not outlive the next Read.
    if (reader->GetNodeType() == XmlReader::NodeType::Element)
      attribute = std::string(*reader->GetAttribute("a"));
    if (reader->GetNodeType() == XmlReader::NodeType::Text) texts += reader->Value();
  }
  std::filesystem::remove(secret);
  EXPECT_EQ(texts.find("SECRET"), std::string::npos);
  EXPECT_EQ(texts.find("aaaaaaaaaa"), std::string::npos);
  EXPECT_EQ(attribute, "x&big;y");
}

TEST(XmlReaderTest, MissingFileThrows) {
  EXPECT_THROW(XmlReader::FromFile("/nonexistent/table.xml"), XmlReaderException);
}

TEST(XmlReaderTest, EmptyInputEndsWithAnError) {
  // Making the reader succeeds even without input; the error belongs to Read.
  auto reader = XmlReader::FromText("");
  EXPECT_THROW(reader->Read(), XmlReaderException);
}

}  // namespace
}  // namespace KVL
