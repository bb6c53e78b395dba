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

  class Node {
   public:
    const std::string& Identity() const { return identity_; }
    // The attribute's value; the empty text when absent.
    std::string_view GetAttribute(std::string_view key) const;
    const std::string* FindAttribute(std::string_view key) const;
    int AttributeCount() const { return static_cast<int>(attributes_.size()); }
    bool HasAttbibute(std::string_view key) const { return FindAttribute(key) != nullptr; }
    // Identity, a line end, then "[name:value]" per attribute.
    std::string DebugInfo() const;
    // For the header the dictionary read from the file; for a row the one that named its fields.
    const std::map<int16_t, std::string>& FieldDic() const;

   private:
    friend class XmlBinary;
    std::string identity_;
    std::vector<std::pair<std::string_view, std::string>> attributes_;  // in file order
    std::shared_ptr<const Dictionary> dictionary_;
    std::shared_ptr<const std::vector<std::string>> ownNames_;  // the header's attribute names
  };

  // Reads a table from bytes when given, else from the file at filepath; deciphers the whole of it
  // first when is_encrypted and encrypt_key is not empty. header_only leaves RowList unset.
  XmlBinary(std::optional<std::span<const uint8_t>> bytes, std::string_view filepath, bool header_only,
            bool is_encrypted, std::string_view encrypt_key);
  XmlBinary(XmlBinary&&) noexcept = default;
  XmlBinary& operator=(XmlBinary&&) noexcept = default;

  // Reads header and rows from the reader's position.
  void Load(BinaryReader& reader, bool header_only);

  // Writes the document's "DataList" root in binary form, naming row columns by row_field_dic.
  static void WriteXml(BinaryWriter& writer, const pugi::xml_document& doc,
                       const std::map<int16_t, std::string>& row_field_dic);

  const Node& Header() const { return header_; }
  const std::optional<std::vector<Node>>& RowList() const { return rowList_; }

  // The header's DebugInfo, then each row's, one per line.
  std::string DebugInfo() const;

 private:
  Node ReadHeader(BinaryReader& reader);
  void ReadRows(BinaryReader& reader, int32_t count);

  Node header_;
  std::optional<std::vector<Node>> rowList_;
};

}  // namespace KVL
