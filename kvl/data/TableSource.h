#pragma once
// KVL::TableSource: where one design-table load reads from. It views what the caller holds (a
// text, a path, bytes, a key) and lives for the call only.
//
//   TableSource::Text(xml)                  XML text
//   TableSource::XmlFile(path)              an XML file by local path or file:// URL
//   TableSource::Bytes(bytes)               XML bytes in any encoding the document declares
//   TableSource::BinaryBytes(bytes, key)    the binary form, enciphered when key is not empty
//   TableSource::BinaryFile(path, key)      the same from a file
//
// The binary forms are read as such only by tables registered with the binary switch. Without it
// binary bytes are read as XML bytes (the game hands every built-in resource over this way and
// relies on it), and a binary file as the empty XML text, which no table accepts.
#include <cstdint>
#include <span>
#include <string_view>

namespace KVL {

struct TableSource {
  enum class Form : uint8_t { Text, XmlFile, Bytes, BinaryBytes, BinaryFile };

  Form form = Form::Text;
  std::string_view text;           // the XML text (Text) or the path (XmlFile, BinaryFile)
  std::span<const uint8_t> bytes;  // Bytes, BinaryBytes
  std::string_view encrypt_key;    // BinaryBytes, BinaryFile: the data-cipher key, empty for plain

  static TableSource Text(std::string_view xml) { return {Form::Text, xml, {}, {}}; }
  static TableSource XmlFile(std::string_view path_or_url) {
    return {Form::XmlFile, path_or_url, {}, {}};
  }
  static TableSource Bytes(std::span<const uint8_t> data) { return {Form::Bytes, {}, data, {}}; }
  static TableSource BinaryBytes(std::span<const uint8_t> data, std::string_view key = {}) {
    return {Form::BinaryBytes, {}, data, key};
  }
  static TableSource BinaryFile(std::string_view path, std::string_view key = {}) {
    return {Form::BinaryFile, path, {}, key};
  }

  bool IsBinary() const { return form == Form::BinaryBytes || form == Form::BinaryFile; }
};

}  // namespace KVL
