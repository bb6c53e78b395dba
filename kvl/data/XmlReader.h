#pragma once
// KVL::XmlReader: the forward-only XML reader that large design tables are read with. It parses
// as it reads, so when a malformed spot comes up the nodes before it have been handed out, all
// but those of the last block (about half a kilobyte) that the parser had read ahead.
// Outside input is read safely: no DTD is loaded, no entity is expanded and nothing is fetched
// over the network (an entity reference in an attribute stays as its "&name;" text).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace KVL {

class XmlReaderException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class XmlReader {
 public:
  enum class NodeType : uint8_t {
    None,
    Element,
    Attribute,
    Text,
    CDATA,
    EntityReference,
    Entity,
    ProcessingInstruction,
    Comment,
    Document,
    DocumentType,
    DocumentFragment,
    Notation,
    Whitespace,
    SignificantWhitespace,
    EndElement,
    EndEntity,
    XmlDeclaration,
  };

  // Bytes in any encoding the document declares or marks; the bytes are copied.
  static std::unique_ptr<XmlReader> FromBytes(std::span<const uint8_t> bytes);
  // A text that is already decoded: UTF-8, whatever its declaration says.
  static std::unique_ptr<XmlReader> FromText(std::string_view text);
  // A local file; fails with XmlReaderException when it cannot be read.
  static std::unique_ptr<XmlReader> FromFile(const std::string& path);

  ~XmlReader();
  XmlReader(const XmlReader&) = delete;
  XmlReader& operator=(const XmlReader&) = delete;

  // Moves to the next node: false at the end of the document. Malformed XML throws
  // XmlReaderException with the parser's description.
  bool Read();
  bool EndOfFile() const { return eof_; }

  NodeType GetNodeType() const;
  std::string_view Name() const;   // qualified name of an element, empty for text
  std::string_view Value() const;  // text, CDATA, comment and whitespace content
  int Depth() const;
  bool IsEmptyElement() const;

  // Attributes of the current element (none on other nodes).
  int AttributeCount() const;
  std::optional<std::string_view> GetAttribute(std::string_view name) const;
  bool HasAttribute(std::string_view name) const { return GetAttribute(name).has_value(); }

 private:
  struct Impl;
  explicit XmlReader(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  bool eof_ = false;
};

}  // namespace KVL
