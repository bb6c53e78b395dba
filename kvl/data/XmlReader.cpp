/*
 * Drives libxml2's pull parser over a private copy of the input. The From functions fill that copy
 * and open the parser on it; Read then moves one node on, and the accessors look at the node it
 * stands on. Errors take a longer way: a callback stores the first one as text, and Read throws it
 * after libxml2 has returned, so no C++ exception passes through C code. Once Read has ended or
 * failed, eof_ stays set and the accessors answer as if on no node.
 */
#include "kvl/data/XmlReader.h"

#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "kvl/data/WholeFile.h"

namespace KVL {
namespace {

// NOENT and DTDLOAD stay off so entities are neither expanded nor loaded; NONET forbids fetching.
constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Readers may first be made on several threads at once, so the global setup runs under call_once.
void InitParser() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

std::string_view View(const xmlChar* text) {
  return text == nullptr ? std::string_view()
                         : std::string_view(reinterpret_cast<const char*>(text));
}

// libxml2 keeps prefix and local name apart, so a qualified name is compared piecewise: "xml:id"
// has 3 + 1 + 2 characters, with ':' at index 3. The size test comes first and keeps that index in
// range.
bool NameEquals(const xmlAttr* attr, std::string_view name) {
  const std::string_view local = View(attr->name);
  if (attr->ns == nullptr || attr->ns->prefix == nullptr) return local == name;
  const std::string_view prefix = View(attr->ns->prefix);
  return name.size() == prefix.size() + 1 + local.size() &&
         name.substr(0, prefix.size()) == prefix && name[prefix.size()] == ':' &&
         name.substr(prefix.size() + 1) == local;
}

}  // namespace

struct XmlReader::Impl {
  std::vector<uint8_t> buffer;
  xmlTextReaderPtr reader = nullptr;
  std::string error;
  mutable std::string attributeText;  // an attribute value that had to be assembled

  // Runs before the members are destroyed, so the buffer still exists while the reader is freed.
  ~Impl() {
    if (reader != nullptr) xmlFreeTextReader(reader);
  }

  static void OnError(void* self, xmlErrorPtr error) {
    auto* impl = static_cast<Impl*>(self);
    if (error == nullptr || error->level < XML_ERR_ERROR || !impl->error.empty()) return;
    std::string message = error->message != nullptr ? error->message : "malformed XML";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
      message.pop_back();
    impl->error = message + " (line " + std::to_string(error->line) + ")";
  }

  void Open(const char* encoding, int options) {
    InitParser();
    // data() of an empty vector may be null; a real address with size 0 still gives a reader, so
    // empty input fails at the first Read.
    static const char kEmpty = 0;
    const char* data = buffer.empty() ? &kEmpty : reinterpret_cast<const char*>(buffer.data());
    reader = xmlReaderForMemory(data, static_cast<int>(buffer.size()), nullptr, encoding, options);
    if (reader == nullptr) throw XmlReaderException("The XML reader could not be made.");
    // The handler keeps this raw pointer, so the Impl must stay at its address; moving the
    // unique_ptr that owns it does not disturb that.
    xmlTextReaderSetStructuredErrorHandler(reader, &Impl::OnError, this);
  }
};

XmlReader::XmlReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
XmlReader::~XmlReader() = default;

std::unique_ptr<XmlReader> XmlReader::FromBytes(std::span<const uint8_t> bytes) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX))
    throw XmlReaderException("The XML data is too large.");
  auto impl = std::make_unique<Impl>();
  impl->buffer.assign(bytes.begin(), bytes.end());
  impl->Open(nullptr, kOptions);
  return std::unique_ptr<XmlReader>(new XmlReader(std::move(impl)));
}

std::unique_ptr<XmlReader> XmlReader::FromText(std::string_view text) {
  if (text.size() > static_cast<size_t>(INT32_MAX))
    throw XmlReaderException("The XML data is too large.");
  auto impl = std::make_unique<Impl>();
  impl->buffer.assign(text.begin(), text.end());
  // Without IGNORE_ENC a declaration such as utf-16 could override the UTF-8 named here.
  impl->Open("UTF-8", kOptions | XML_PARSE_IGNORE_ENC);
  return std::unique_ptr<XmlReader>(new XmlReader(std::move(impl)));
}

std::unique_ptr<XmlReader> XmlReader::FromFile(const std::string& path) {
  return FromBytes(WholeFile::Read<XmlReaderException>(path));
}

bool XmlReader::Read() {
  if (eof_) return false;
  const int result = xmlTextReaderRead(impl_->reader);
  if (result == 1) return true;
  // Set before the throw, so a Read after a failure returns false instead of entering the parser
  // again.
  eof_ = true;
  if (result < 0 || !impl_->error.empty()) {
    throw XmlReaderException(impl_->error.empty() ? "The XML data is malformed." : impl_->error);
  }
  return false;
}

XmlReader::NodeType XmlReader::GetNodeType() const {
  if (eof_) return NodeType::None;
  // The enumerators follow libxml2's numbering, which the cast relies on; its -1 for an error
  // becomes None.
  const int type = xmlTextReaderNodeType(impl_->reader);
  return type >= 0 && type <= static_cast<int>(NodeType::XmlDeclaration)
             ? static_cast<NodeType>(type)
             : NodeType::None;
}

std::string_view XmlReader::Name() const {
  if (eof_) return {};
  const NodeType type = GetNodeType();
  if (type != NodeType::Element && type != NodeType::EndElement &&
      type != NodeType::ProcessingInstruction && type != NodeType::EntityReference &&
      type != NodeType::DocumentType) {
    // libxml2 would give made-up names here, such as "#text" or "#comment".
    return {};
  }
  return View(xmlTextReaderConstName(impl_->reader));
}

std::string_view XmlReader::Value() const {
  if (eof_) return {};
  return View(xmlTextReaderConstValue(impl_->reader));
}

int XmlReader::Depth() const {
  return eof_ ? 0 : xmlTextReaderDepth(impl_->reader);
}

bool XmlReader::IsEmptyElement() const {
  return !eof_ && xmlTextReaderIsEmptyElement(impl_->reader) == 1;
}

int XmlReader::AttributeCount() const {
  if (GetNodeType() != NodeType::Element) return 0;
  const int count = xmlTextReaderAttributeCount(impl_->reader);
  return count < 0 ? 0 : count;
}

std::optional<std::string_view> XmlReader::GetAttribute(std::string_view name) const {
  if (GetNodeType() != NodeType::Element) return std::nullopt;
  const xmlNode* node = xmlTextReaderCurrentNode(impl_->reader);
  if (node == nullptr) return std::nullopt;
  for (const xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
    if (!NameEquals(attr, name)) continue;
    const xmlNode* child = attr->children;
    // An attribute written as b="" has no child nodes: it is present but empty, unlike the nullopt
    // of a missing one.
    if (child == nullptr) return std::string_view();
    if (child->next == nullptr && child->type == XML_TEXT_NODE) return View(child->content);
    // Several pieces (text around entity references): join them, references as written.
    impl_->attributeText.clear();
    // With an entity big, a="x&big;y" arrives as text "x", a reference named big and text "y". The
    // result lives in attributeText, so the next assembled value overwrites it.
    for (; child != nullptr; child = child->next) {
      if (child->type == XML_ENTITY_REF_NODE) {
        impl_->attributeText += '&';
        impl_->attributeText += View(child->name);
        impl_->attributeText += ';';
      } else {
        impl_->attributeText += View(child->content);
      }
    }
    return std::string_view(impl_->attributeText);
  }
  return std::nullopt;
}

}  // namespace KVL
