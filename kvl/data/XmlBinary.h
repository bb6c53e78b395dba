#pragma once
// KVL::XmlBinary: the compact form of a design table. The same header attributes and rows as the
// XML file, every value kept as its attribute text, the rows' column names replaced by 16-bit
// field ids that a dictionary in the header resolves. Integers are little-endian; strings as
// KVL::BinaryReader reads them.
//
//   string "DataList", int32 N, N x (string name, string value)      header attributes
//   int32 M, M x (int16 id, string column name)                       field dictionary
//   int32 R, R x (string "Row", int32 K, K x (int16 id, string value)) rows
//
// The enciphered form is the whole file under the data cipher (KVL::DesCbc with a text key).
// A row value whose id the dictionary lacks, and a name met twice in one node, are dropped with a
// warning; data that end early, a failed decipherment or a missing file throw.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
class xml_document;
}

namespace KVL {

class BinaryReader;
class BinaryWriter;

class XmlBinary {
 public:
  static constexpr std::string_view HEADER = "DataList";
  static constexpr std::string_view ROW = "Row";
  static constexpr std::string_view ROWCOUNT = "RowCount";

  // The file path passed to the latest construction.
  static inline std::string CurrFilePath;

  struct Dictionary;
  // One attribute of a node: its name by number among the names of its kind (the header's, or
  // the rows' columns in RowColumns order) and its value.
  struct Attribute {
    uint32_t column;
    uint32_t length;
    const char* value;
    std::string_view Value() const { return {value, length}; }
  };

  // A node's texts are views into the table's bytes: a node lives as long as its table.
  class Node {
   public:
    std::string_view Identity() const { return identity_; }
    // The attribute's value; the empty text when absent.
    std::string_view GetAttribute(std::string_view key) const {
      return FindAttribute(key).value_or(std::string_view());
    }
    std::optional<std::string_view> FindAttribute(std::string_view key) const;
    int AttributeCount() const { return static_cast<int>(count_); }
    // The attributes in file order, and the name of one.
    std::span<const Attribute> Attributes() const { return {attributes_, count_}; }
    std::string_view NameOf(const Attribute& attribute) const { return names_[attribute.column]; }
    bool HasAttbibute(std::string_view key) const { return FindAttribute(key).has_value(); }
    // Identity, a line end, then "[name:value]" per attribute.
    std::string DebugInfo() const;
    // For the header the dictionary read from the file; for a row the one that named its fields.
    const std::map<int16_t, std::string>& FieldDic() const;

   private:
    friend class XmlBinary;
    std::string_view identity_;
    const Attribute* attributes_ = nullptr;    // count_ attributes, in file order
    const std::string_view* names_ = nullptr;  // by an attribute's column
    uint32_t count_ = 0;
    const Dictionary* dictionary_ = nullptr;
  };

  // Reads a table from bytes when given, else from the file at filepath; deciphers the whole of it
  // first when is_encrypted and encrypt_key is not empty. header_only leaves RowList unset.
  XmlBinary(std::optional<std::span<const uint8_t>> bytes, std::string_view filepath,
            bool header_only, bool is_encrypted, std::string_view encrypt_key);
  // Reads a table (not enciphered) from bytes that it views instead of copying, as the
  // constructor does from bytes with an empty file path: the bytes must outlive the table.
  static XmlBinary InPlace(std::span<const uint8_t> bytes);
  XmlBinary(XmlBinary&&) noexcept;
  XmlBinary& operator=(XmlBinary&&) noexcept;
  ~XmlBinary();

  // Reads header and rows from the reader's position. The nodes view the reader's bytes, which
  // must outlive this table (the constructor reads its own copy).
  void Load(BinaryReader& reader, bool header_only);

  // Writes the document's "DataList" root in binary form, naming row columns by row_field_dic.
  static void WriteXml(BinaryWriter& writer, const pugi::xml_document& doc,
                       const std::map<int16_t, std::string>& row_field_dic);

  const Node& Header() const { return header_; }
  const std::optional<std::vector<Node>>& RowList() const { return rowList_; }
  // The columns that the rows have, in the order first met, each with the first row (1-based)
  // that has it. A row attribute's column is its name's number in this list.
  std::span<const std::string_view> RowColumns() const { return rowColumns_; }
  std::span<const uint32_t> RowColumnFirstRows() const { return rowColumnFirstRows_; }

  // The header's DebugInfo, then each row's, one per line.
  std::string DebugInfo() const;

 private:
  XmlBinary();
  void ReadHeader(BinaryReader& reader);
  void ReadRows(BinaryReader& reader, int32_t count);

  std::vector<uint8_t> data_;                  // the (deciphered) file
  std::unique_ptr<Dictionary> dictionary_;     // the header's field dictionary
  std::vector<Attribute> attributes_;          // every node's attributes, node after node
  std::vector<std::string_view> headerNames_;  // by a header attribute's column
  Node header_;
  std::optional<std::vector<Node>> rowList_;
  std::vector<std::string_view> rowColumns_;
  std::vector<uint32_t> rowColumnFirstRows_;
};

}  // namespace KVL
