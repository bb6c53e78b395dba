/*
 * Does the part of XML reading and writing that needs no knowledge of the record type. A Reader
 * parses the text when built, Root hands out the checked document element, and the header's
 * templates walk down from it, coming back here for value text and for error reports. All reports
 * share the caller's error string: the Unknown functions overwrite it and let the walk go on,
 * while parse, root and value failures append to it and end the read. An ignored unknown item
 * still fails the read, because the string is no longer empty at the end.
 */
#include "framework/core/XmlRecord.h"

#include <algorithm>
#include <sstream>

namespace {

// Writes into a string for pugixml.
struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
};

// Line and position (both from 1) of a byte offset in text.
std::pair<int, int> LineAndPosition(std::string_view text, ptrdiff_t offset) {
  // pugixml gives -1 for a node without a known offset; the clamp turns that into the start of the
  // text, reported as (1, 1).
  offset = std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
  const std::string_view before = text.substr(0, static_cast<size_t>(offset));
  const int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
  const size_t lastBreak = before.rfind('\n');
  const int position =
      static_cast<int>(lastBreak == std::string_view::npos ? offset + 1 : offset - lastBreak);
  return {line, position};
}

std::string DocumentError(std::string_view text, ptrdiff_t offset) {
  const auto [line, position] = LineAndPosition(text, offset);
  return KVL::Format("There is an error in XML document ({0}, {1}).", line, position);
}

}  // namespace

std::string XmlRecord::VectorComponent(float value) {
  std::string text = KVL::FormatNumber(value, "R");
  if (text.find_first_of(".EeIN") == std::string::npos) text += ".0";
  return text;
}

std::string XmlRecord::DocumentText(const pugi::xml_document& doc) {
  StringWriter writer;
  writer.text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  for (const pugi::xml_node node : doc.children()) {
    // The text already starts with a declaration, and XML allows just one.
    if (node.type() == pugi::node_declaration) continue;
    node.print(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
  }
  return writer.text;
}

// Keeps a view of the text and a reference to the error string, so both must outlive the reader.
// pugixml parses its own copy, which leaves text_ unchanged for turning offsets into lines.
XmlRecord::Reader::Reader(std::string_view text, std::string& error) : text_(text), error_(error) {
  const pugi::xml_parse_result result =
      doc_.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    error_ += DocumentError(text_, result.offset) + " " + result.description();
    return;
  }
  parsed_ = true;
}

// An empty node means failure. After a failed parse nothing is added, as the constructor has
// already reported it.
pugi::xml_node XmlRecord::Reader::Root(std::string_view name) {
  if (!parsed_) return {};
  const pugi::xml_node root = doc_.document_element();
  if (!root) {
    error_ +=
        DocumentError(text_, static_cast<ptrdiff_t>(text_.size())) + " Root element is missing.";
    return {};
  }
  if (root.name() != name) {
    error_ += DocumentError(text_, root.offset_debug()) +
              KVL::Format(" <{0} xmlns=''> was not expected.", root.name());
    return {};
  }
  return root;
}

bool XmlRecord::Reader::IsNamespaceAttribute(std::string_view name) {
  return name == "xmlns" || name.starts_with("xmlns:") || name.starts_with("xsi:");
}

bool XmlRecord::Reader::ReadXmlBool(std::string_view text, bool& out, std::string& reason) {
  const std::string_view word = ValueText::Trim(text);
  // The comma assigns out and then returns true, meaning "read", even where the value read is
  // false. Case counts: "True" is refused.
  if (word == "true" || word == "1") return out = true, true;
  if (word == "false" || word == "0") return out = false, true;
  reason = KVL::Format("The string '{0}' is not a valid Boolean value.", text);
  return false;
}

bool XmlRecord::Reader::ReadXmlDateTime(std::string_view text, KVL::DateTime& out,
                                        std::string& reason) {
  // A "Z" keeps the value in UTC; an offset converts it to local time; no zone leaves it
  // unspecified.
  std::string_view trimmed = ValueText::Trim(text);
  const bool utc = trimmed.ends_with('Z');
  if (utc) trimmed.remove_suffix(1);
  // The "T" is required, so a date without a time is refused.
  if (trimmed.find('T') == std::string_view::npos || !ValueText::Read(trimmed, out, reason)) {
    reason = KVL::Format("The string '{0}' is not a valid AllXsd value.", text);
    return false;
  }
  // Keeps the same ticks and changes the kind alone, so no hours are shifted.
  if (utc) out = KVL::DateTime(out.Ticks(), KVL::DateTimeKind::Utc);
  return true;
}

// Joins text and CDATA pieces: "a<![CDATA[b]]>c" gives "abc". On false the caller leaves the field
// as it was; unknown attributes are reported but do not change the result.
bool XmlRecord::Reader::ValueContent(pugi::xml_node node, std::string& text) {
  bool onlyText = true;
  for (const pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += child.value();
    } else if (child.type() == pugi::node_element) {
      UnknownElement(child);
      onlyText = false;
    }
  }
  for (const pugi::xml_attribute attribute : node.attributes()) {
    if (!IsNamespaceAttribute(attribute.name())) UnknownAttribute(node, attribute);
  }
  return onlyText;
}

int XmlRecord::Reader::Line(pugi::xml_node node) const {
  return LineAndPosition(text_, node.offset_debug()).first;
}

void XmlRecord::Reader::UnknownNode(pugi::xml_node node) {
  // The default parse options drop comments and processing instructions, leaving text and CDATA as
  // the non-element children to name.
  const char* name = node.type() == pugi::node_cdata ? "#cdata-section" : "#text";
  error_ = KVL::Format("Unknown Node : ({0}) {1} / {2}", Line(node), name, node.value());
}

void XmlRecord::Reader::UnknownElement(pugi::xml_node node) {
  error_ = KVL::Format("Unknown Element : ({0}) {1}", Line(node), node.name());
}

void XmlRecord::Reader::UnknownAttribute(pugi::xml_node node, pugi::xml_attribute attribute) {
  error_ = KVL::Format("Unknown Attribute : ({0}) {1} / {2}", Line(node), attribute.name(),
                       attribute.value());
}

void XmlRecord::Reader::Fail(pugi::xml_node node, std::string_view reason) {
  error_ += DocumentError(text_, node.offset_debug()) + " " + std::string(reason);
}
