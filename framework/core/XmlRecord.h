#pragma once
// XmlRecord: XML serialisation of record types, and the text forms of values in XML.
//
// A record type maps onto XML by naming its element and listing its fields:
//
//   struct AssetInfo {
//     std::string AssetName;
//     std::string AssetType;
//     static constexpr std::string_view XmlName = "AssetInfo";
//     template <class Self, class Fields>
//     static void XmlFields(Self& self, Fields& fields) {
//       fields("AssetName", self.AssetName);
//       fields("AssetType", self.AssetType);
//     }
//   };
//
// The record's element holds one child element per field, named after the field, in this order:
// a value as its text (bools "true"/"false", date-times "yyyy-MM-ddTHH:mm:ss" with the fraction
// and the zone only when present, enumerations by member name), a record as its own fields, and a
// list (std::vector) as one child element per item, named after the item's type ("string", "int",
// "boolean", ... or the record's XmlName). Reading is strict: a node, element or attribute that
// the record does not know fails the read with "Unknown Node : (line) name / text", "Unknown
// Element : (line) name" or "Unknown Attribute : (line) name / value" (the last one met), and a
// read failure appends its description. Fields missing from the text keep their initial values.
#include <pugixml.hpp>

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/core/ValueText.h"
#include "kvl/data/DateTime.h"
#include "kvl/data/Format.h"
#include "kvl/data/Version.h"

template <class T>
concept XmlRecordType = requires(T& record) {
  { T::XmlName } -> std::convertible_to<std::string_view>;
};

class XmlRecord {
 public:
  // Attribute: the forms attributes are written in (True/False, "MM/dd/yyyy HH:mm:ss");
  // Element: the forms of serialised records (true/false, ISO 8601).
  enum class TextStyle { Attribute, Element };

  // Reads the record from the XML text; false with the reason appended to error.
  template <XmlRecordType T>
  static bool Read(std::string_view text, T& record, std::string& error) {
    Reader reader(text, error);
    const pugi::xml_node root = reader.Root(T::XmlName);
    if (!root) return false;
    return reader.ReadRecord(root, record) && error.empty();
  }

  // The record as XML text: declaration and indented elements, no byte-order mark.
  template <XmlRecordType T>
  static std::string Write(const T& record) {
    pugi::xml_document doc;
    WriteRecord(doc.append_child(std::string(T::XmlName).c_str()), record);
    return DocumentText(doc);
  }

  // The declaration and the indented document, the declaration the document holds left out.
  static std::string DocumentText(const pugi::xml_document& doc);

  template <class T>
  static std::string ValueToText(const T& value, TextStyle style) {
    if constexpr (std::is_same_v<T, bool>) {
      if (style == TextStyle::Element) return value ? "true" : "false";
      return value ? "True" : "False";
    } else if constexpr (KVL::NamedEnum<T>) {
      return ValueText::Name(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      return KVL::FormatNumber(value, "R");
    } else if constexpr (std::is_same_v<T, KVL::DateTime>) {
      return style == TextStyle::Element ? value.ToString("yyyy-MM-ddTHH:mm:ss.FFFFFFFK")
                                         : value.ToString();
    } else if constexpr (std::is_same_v<T, KVL::Version>) {
      return value.ToString();
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
      return {};
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
      return VectorComponent(value.x) + ", " + VectorComponent(value.y);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
      return VectorComponent(value.x) + ", " + VectorComponent(value.y) + ", " +
             VectorComponent(value.z);
    } else {
      return KVL::FormatArg(value).ToString();
    }
  }

 private:
  // A vector component as the shortest text that reads back the same, with at least one decimal.
  static std::string VectorComponent(float value);

  class Reader {
   public:
    Reader(std::string_view text, std::string& error);
    pugi::xml_node Root(std::string_view name);

    template <class T>
    bool ReadRecord(pugi::xml_node node, T& record) {
      for (const pugi::xml_attribute attribute : node.attributes()) {
        if (!IsNamespaceAttribute(attribute.name())) UnknownAttribute(node, attribute);
      }
      for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) {
          UnknownNode(child);
          continue;
        }
        bool known = false, ok = true;
        auto match = [&](std::string_view name, auto& field) {
          if (!known && name == child.name()) {
            known = true;
            ok = ReadField(child, field);
          }
        };
        T::XmlFields(record, match);
        if (!known) UnknownElement(child);
        if (!ok) return false;
      }
      return true;
    }

   private:
    template <class F>
    bool ReadField(pugi::xml_node node, F& field) {
      if constexpr (XmlRecordType<F>) {
        return ReadRecord(node, field);
      } else if constexpr (requires { typename F::value_type; } &&
                           !std::is_same_v<F, std::string>) {
        field.clear();
        for (const pugi::xml_node child : node.children()) {
          if (child.type() != pugi::node_element) {
            UnknownNode(child);
          } else if (child.name() != ItemName<typename F::value_type>()) {
            UnknownElement(child);
          } else {
            typename F::value_type item{};
            if (!ReadField(child, item)) return false;
            field.push_back(std::move(item));
          }
        }
        return true;
      } else {
        std::string text;
        if (!ValueContent(node, text)) return true;  // reported as unknown children
        std::string reason;
        if (ReadValue(text, field, reason)) return true;
        Fail(node, reason);
        return false;
      }
    }

    template <class F>
    static bool ReadValue(const std::string& text, F& field, std::string& reason) {
      if constexpr (std::is_same_v<F, bool>) {
        return ReadXmlBool(text, field, reason);
      } else if constexpr (std::is_same_v<F, KVL::DateTime>) {
        return ReadXmlDateTime(text, field, reason);
      } else if constexpr (std::is_same_v<F, std::string>) {
        field = text;
        return true;
      } else {
        return ValueText::Read(text, field, reason);
      }
    }

    static bool IsNamespaceAttribute(std::string_view name);
    static bool ReadXmlBool(std::string_view text, bool& out, std::string& reason);
    static bool ReadXmlDateTime(std::string_view text, KVL::DateTime& out, std::string& reason);
    // The element's text; false (with the children reported) when it holds elements.
    bool ValueContent(pugi::xml_node node, std::string& text);
    void UnknownNode(pugi::xml_node node);
    void UnknownElement(pugi::xml_node node);
    void UnknownAttribute(pugi::xml_node node, pugi::xml_attribute attribute);
    void Fail(pugi::xml_node node, std::string_view reason);
    int Line(pugi::xml_node node) const;

    std::string_view text_;
    std::string& error_;
    pugi::xml_document doc_;
    bool parsed_ = false;
  };

  template <class T>
  static std::string_view ItemName() {
    if constexpr (XmlRecordType<T>)
      return T::XmlName;
    else if constexpr (std::is_same_v<T, std::string>)
      return "string";
    else if constexpr (std::is_same_v<T, bool>)
      return "boolean";
    else if constexpr (std::is_same_v<T, KVL::DateTime>)
      return "dateTime";
    else if constexpr (std::is_same_v<T, float>)
      return "float";
    else if constexpr (std::is_same_v<T, double>)
      return "double";
    else if constexpr (std::is_same_v<T, int8_t>)
      return "byte";
    else if constexpr (std::is_same_v<T, uint8_t>)
      return "unsignedByte";
    else if constexpr (std::is_same_v<T, int16_t>)
      return "short";
    else if constexpr (std::is_same_v<T, uint16_t>)
      return "unsignedShort";
    else if constexpr (std::is_same_v<T, int32_t>)
      return "int";
    else if constexpr (std::is_same_v<T, uint32_t>)
      return "unsignedInt";
    else if constexpr (std::is_same_v<T, int64_t>)
      return "long";
    else if constexpr (std::is_same_v<T, uint64_t>)
      return "unsignedLong";
    else
      static_assert(sizeof(T) == 0, "no XML item name for this type");
  }

  template <class T>
  static void WriteRecord(pugi::xml_node node, const T& record) {
    auto write = [&](std::string_view name, const auto& field) {
      WriteField(node.append_child(std::string(name).c_str()), field);
    };
    T::XmlFields(record, write);
  }

  template <class F>
  static void WriteField(pugi::xml_node node, const F& field) {
    if constexpr (XmlRecordType<F>) {
      WriteRecord(node, field);
    } else if constexpr (requires { typename F::value_type; } && !std::is_same_v<F, std::string>) {
      for (const auto& item : field)
        WriteField(node.append_child(std::string(ItemName<typename F::value_type>()).c_str()),
                   item);
    } else {
      node.text().set(ValueToText(field, TextStyle::Element).c_str());
    }
  }
};
