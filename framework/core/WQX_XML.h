#pragma once
// WQX_XML: the framework's XML class. Every local XML file of the client (save files, caches,
// pending-purchase records, patch lists) is written and read through it.
//
// Sections:
//   attributes  typed reads with a default, lists, flags, writing attributes, free-text escaping
//   documents   plain and enciphered files, loading texts, SafeLoad
//   records     XML serialisation of record types (see XmlRecord.h)
//
// File forms. Plain: the UTF-8 byte-order mark, the declaration <?xml version="1.0"
// encoding="utf-8"?> and the document indented one element per line (a text save writes the text
// as given after the mark). Enciphered: the data cipher (WQX_Bytes) over exactly the plain form's
// bytes. Saves replace their file whole (AtomicFile): a save that fails leaves the previous file
// as it was, and an enciphered save with a key that is not 8 characters long touches nothing.
//
// Failures: a typed read never fails (the default, and a warning "WQX_XML:Warning Only:" plus the
// description); loads answer the empty text and describe the failure in GetErrorString; saves
// answer false with a warning when writing fails, and throw std::system_error when the folder or
// the file cannot be made.
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/core/SafeParser.h"
#include "framework/core/ValueText.h"
#include "framework/core/XmlRecord.h"
#include "kvl/data/Format.h"
#include "kvl/data/XmlReader.h"
#include "kvl/data/XmlSelector.h"

class WQX_XML {
 public:
  // The separator of vector texts.
  static inline const std::vector<std::string> VectorSeparator{","};

  // --- attributes ---------------------------------------------------------------------------

  // defaultValue when node is null or has no attribute name; else SafeParse of its text.
  template <class T>
  static T ParseAttribute(pugi::xml_node node, std::string_view name, const T& defaultValue) {
    const pugi::xml_attribute attribute = Attribute(node, name);
    return attribute ? SafeParse<T>(attribute.value(), defaultValue) : defaultValue;
  }
  static std::string ParseAttribute(pugi::xml_node node, std::string_view name,
                                    const char* defaultValue) {
    return ParseAttribute<std::string>(node, name, defaultValue);
  }
  // The attribute of the reader's current element; defaultValue when reader is null.
  template <class T>
  static T ParseAttribute(const KVL::XmlReader* reader, std::string_view name,
                          const T& defaultValue) {
    if (reader == nullptr) return defaultValue;
    const std::optional<std::string_view> text = reader->GetAttribute(name);
    return text ? SafeParse<T>(*text, defaultValue) : defaultValue;
  }
  // Through the selector's node or reader (during a table load through the load's columns, so
  // the column counts as read); a selector over a binary table row, or none, gives defaultValue.
  template <class T>
  static T ParseAttribute(const KVL::XmlSelector* selector, std::string_view name,
                          const T& defaultValue) {
    const std::optional<std::string_view> text = SelectorAttribute(selector, name);
    return text ? SafeParse<T>(*text, defaultValue) : defaultValue;
  }
  template <class T>
  static T ParseAttribute(const KVL::XmlSelector& selector, std::string_view name,
                          const T& defaultValue) {
    return ParseAttribute<T>(&selector, name, defaultValue);
  }
  static std::string ParseAttribute(const KVL::XmlSelector& selector, std::string_view name,
                                    const char* defaultValue) {
    return ParseAttribute<std::string>(&selector, name, defaultValue);
  }

  // T is a text, bool, an integer, float, KVL::DateTime, KVL::Version or an enumeration with a
  // name table (a text with "|" reads as ParseEnumFlag).
  template <class T>
  static T SafeParse(std::string_view text, const T& defaultValue) {
    return SafeParser::Parse<T>(text, defaultValue, "WQX_XML:Warning Only:");
  }
  static std::string SafeParse(std::string_view text, const char* defaultValue) {
    return SafeParse<std::string>(text, defaultValue);
  }
  template <KVL::NamedEnum T>
  static T ParseEnumFlag(std::string_view value) {
    return SafeParser::ParseEnumFlag<T>(value);
  }

  // The attribute split at every character of separator, empty pieces kept, each converted (an
  // enumeration by exact member name or number). None for an absent or empty attribute. A piece
  // that does not convert throws std::invalid_argument with the failure's description.
  template <class T>
  static std::optional<std::vector<T>> ParseAttributeToList(pugi::xml_node node,
                                                            std::string_view name,
                                                            std::string_view separator) {
    const pugi::xml_attribute attribute = Attribute(node, name);
    return ToList<T>(attribute ? std::string_view(attribute.value()) : std::string_view(),
                     separator);
  }

  // A vector text: exactly 2 (3) pieces between "," read as floats. Another count of pieces gives
  // defaultValue silently; a piece that does not read gives defaultValue with a warning.
  static engine::Vector2 Vector2Parse(std::string_view vector2string,
                                      const engine::Vector2& defaultValue);
  static engine::Vector3 Vector3Parse(std::string_view vector3string,
                                      const engine::Vector3& defaultValue);
  // The attribute's text, "0,0" ("0,0,0") when absent: an absent attribute gives the zero vector.
  static engine::Vector2 Vector2Parse(pugi::xml_node node, std::string_view name,
                                      const engine::Vector2& defaultValue);
  static engine::Vector3 Vector3Parse(pugi::xml_node node, std::string_view name,
                                      const engine::Vector3& defaultValue);
  static engine::Vector2 Vector2Parse(const KVL::XmlReader* reader, std::string_view name,
                                      const engine::Vector2& defaultValue);
  static engine::Vector3 Vector3Parse(const KVL::XmlReader* reader, std::string_view name,
                                      const engine::Vector3& defaultValue);
  // A selector on neither a node nor a reader, or none, gives defaultValue.
  static engine::Vector2 Vector2Parse(const KVL::XmlSelector* selector, std::string_view name,
                                      const engine::Vector2& defaultValue);
  static engine::Vector3 Vector3Parse(const KVL::XmlSelector* selector, std::string_view name,
                                      const engine::Vector3& defaultValue);

  template <class T>
  static std::optional<std::vector<T>> ParseAttributeToList(const KVL::XmlSelector* selector,
                                                            std::string_view name,
                                                            std::string_view separator) {
    const std::optional<std::string_view> text = SelectorText(selector, name);
    return text ? ToList<T>(*text, separator) : std::nullopt;
  }

  static bool HasAttribute(pugi::xml_node node, std::string_view name) {
    return static_cast<bool>(Attribute(node, name));
  }

  // Sets the attribute name of node to value's text: bools as True and False, enumerations by
  // member name, numbers and dates in invariant form, vectors as "x, y[, z]" (what Vector2Parse
  // and Vector3Parse read), texts unchanged. A present attribute of the same name takes the new
  // value.
  template <class T>
  static void AddAttribute(pugi::xml_node node, std::string_view name, const T& value) {
    SetAttribute(node, name, XmlRecord::ValueToText(value, XmlRecord::TextStyle::Attribute));
  }

  // Free text in an attribute: CR LF, LF and CR become the two characters "\n", TAB "\t"; with
  // also_predefined the five predefined entities are written out; with process_trim white space
  // is cut from both ends; "\n" pairs at the end are dropped.
  template <class T>
  static std::string ConvertXmlTextPreDefined(const T& value, bool also_predefined,
                                              bool process_trim) {
    return ConvertXmlTextPreDefinedText(
        XmlRecord::ValueToText(value, XmlRecord::TextStyle::Attribute), also_predefined,
        process_trim);
  }
  static std::string ReverseConvertXmlPreDefined(std::string_view value);

  // The first node whose attribute find_name (the empty text when absent) equals find_value.
  template <class Nodes>
  static pugi::xml_node FindNode(std::string_view find_name, std::string_view find_value,
                                 const Nodes& node_list) {
    for (const auto& item : node_list) {
      const pugi::xml_node node = AsNode(item);
      const pugi::xml_attribute attribute = Attribute(node, find_name);
      if (std::string_view(attribute ? attribute.value() : "") == find_value) return node;
    }
    return {};
  }

  // --- documents ----------------------------------------------------------------------------

  static bool SaveXmlDocToFile(const std::string& _filepath, const pugi::xml_document& doc);
  static bool SaveXmlDocToEncryptFile(const std::string& _filepath, const pugi::xml_document& doc,
                                      std::string_view key);
  static bool SaveXmlToFile(const std::string& _filepath, std::string_view _xml);
  static bool SaveXmlToEncryptFile(const std::string& _filepath, std::string_view _xml,
                                   std::string_view key);

  // The file's text with its byte-order mark honoured and removed; the empty text on failure.
  static std::string LoadXmlFromFile(const std::string& _filePath);
  static std::string LoadXmlFromEncryptFile(const std::string& _filePath, std::string_view key);
  // The text resource at resourcePath immediately followed by txtName (no separator added).
  static std::string LoadXmlFromResource(std::string_view resourcePath, std::string_view txtName);

  // The document of a text; none for the empty text (silently) or a text that does not parse
  // (with a warning and error_callback called with the description).
  static std::unique_ptr<pugi::xml_document> SafeLoad(
      std::string_view xml_str,
      const std::function<void(const std::string&)>& error_callback = nullptr);

  static const std::string& GetErrorString() { return _errorString; }
  static const std::string& GetSerializedErrorString() { return _serializeErrorString; }

  // The bytes of a plain XML file for a document: mark, declaration, indented document.
  static std::string DocumentFileText(const pugi::xml_document& doc);

  // --- records ------------------------------------------------------------------------------

  // T is a record type (XmlRecord.h). source only labels the error text. A node, element or
  // attribute the record does not know fails the read, as does malformed XML; GetErrorString
  // then tells which, followed by "::" and source.
  template <class T>
  static std::optional<T> DeserializeObjectFromString(std::string_view source,
                                                      std::string_view text) {
    _errorString.clear();
    T object{};
    if (XmlRecord::Read(FromDeclaration(text), object, _errorString)) return object;
    _errorString += "::";
    _errorString += source;
    return std::nullopt;
  }
  template <class T>
  static std::optional<T> DeserializeObjectFromFile(const std::string& _filePath) {
    _errorString.clear();
    const std::string text = LoadXmlFromFile(_filePath);
    if (text.empty()) return std::nullopt;
    return DeserializeObjectFromString<T>(_filePath, text);
  }
  template <class T>
  static std::optional<T> DeserializeObjectFromEncryptFile(const std::string& _filePath,
                                                           std::string_view key) {
    _errorString.clear();
    const std::string text = LoadXmlFromEncryptFile(_filePath, key);
    if (text.empty()) return std::nullopt;
    return DeserializeObjectFromString<T>(_filePath, text);
  }

  template <class T>
  static std::optional<T> DeserializeObjectFromResource(std::string_view resourcePath,
                                                        std::string_view txtName) {
    _errorString.clear();
    const std::string text = LoadXmlFromResource(resourcePath, txtName);
    if (text.empty()) return std::nullopt;
    return DeserializeObjectFromString<T>(txtName, text);
  }

  // Writes obj as a plain XML file; the folder must exist (else std::system_error).
  template <class T>
  static bool SerializeObjectToFile(const std::string& path, const T& obj) {
    _serializeErrorString.clear();
    return WriteRecordFile(path, XmlRecord::Write(obj), {}, /*logFailure=*/false);
  }
  template <class T>
  static bool SerializeObjectToText(const T& obj, std::string& text) {
    _serializeErrorString.clear();
    text = XmlRecord::Write(obj);
    return true;
  }
  // Writes obj enciphered; the folder must exist (else std::system_error).
  template <class T>
  static bool SerializeEncryptObject(const std::string& path, const T& obj, std::string_view key) {
    if (!ValidKey(key)) {
      _serializeErrorString = kInvalidKey;
      return false;
    }
    return WriteRecordFile(path, XmlRecord::Write(obj), key, /*logFailure=*/true);
  }

  static constexpr const char* kInvalidKey = "invalid key : key length must be 8!";

 private:
  static pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view name);
  // The attribute's text through a selector's node or reader (the empty text when absent); none
  // for a missing selector or one with neither.
  static std::optional<std::string_view> SelectorText(const KVL::XmlSelector* selector,
                                                      std::string_view name);
  // The attribute's text through a selector's node or reader; none when absent, for a missing
  // selector or one over a binary table row.
  static std::optional<std::string_view> SelectorAttribute(const KVL::XmlSelector* selector,
                                                           std::string_view name);
  static void SetAttribute(pugi::xml_node node, std::string_view name, const std::string& text);
  static pugi::xml_node AsNode(pugi::xml_node node) { return node; }
  static pugi::xml_node AsNode(const pugi::xpath_node& node) { return node.node(); }
  static std::string ConvertXmlTextPreDefinedText(std::string text, bool also_predefined,
                                                  bool process_trim);
  static std::string_view FromDeclaration(std::string_view text);
  // The float pieces of a vector text into components; false (default kept) as the vector readers
  // say.
  static bool ReadVector(std::string_view text, float* components, size_t count);
  static bool ValidKey(std::string_view key);
  static bool WriteRecordFile(const std::string& path, const std::string& text,
                              std::string_view key, bool logFailure);

  template <class T>
  static std::optional<std::vector<T>> ToList(std::string_view text, std::string_view separator) {
    if (text.empty()) return std::nullopt;
    std::vector<T> list;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find_first_of(separator, start);
      if (end == std::string_view::npos) end = text.size();
      T value{};
      std::string error;
      bool ok;
      if constexpr (KVL::NamedEnum<T>) {
        ok = ValueText::Read(text.substr(start, end - start), value, error, /*exactCase=*/true);
      } else {
        ok = ValueText::Read(text.substr(start, end - start), value, error);
      }
      if (!ok) throw std::invalid_argument(error);
      list.push_back(std::move(value));
      start = end + 1;
    }
    return list;
  }

  static inline std::string _errorString;
  static inline std::string _serializeErrorString;
};
