#include "framework/core/WQX_XML.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "framework/core/AtomicFile.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/DesCbc.h"
#include "kvl/data/Utf16.h"
#include "kvl/data/WholeFile.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
}

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Text bytes decoded by their byte-order mark (UTF-8 without one), the mark removed; malformed
// sequences become U+FFFD.
std::string DecodeText(std::span<const uint8_t> bytes) {
  const auto starts = [&](std::initializer_list<uint8_t> mark) {
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
  };
  if (starts({0xFF, 0xFE, 0x00, 0x00}) || starts({0x00, 0x00, 0xFE, 0xFF})) {
    const bool little = bytes[0] == 0xFF;
    std::string out;
    for (size_t i = 4; i + 3 < bytes.size(); i += 4) {
      const uint32_t cp =
          little ? bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | uint32_t(bytes[i + 3]) << 24
                 : uint32_t(bytes[i]) << 24 | bytes[i + 1] << 16 | bytes[i + 2] << 8 | bytes[i + 3];
      KVL::Utf16::AppendCodePoint(out, cp);
    }
    if ((bytes.size() - 4) % 4 != 0) KVL::Utf16::AppendCodePoint(out, 0xFFFD);
    return out;
  }
  if (starts({0xFF, 0xFE})) return WQX_Text::ConvertUnicodeBytesToString(bytes.subspan(2));
  if (starts({0xFE, 0xFF})) {
    std::vector<uint8_t> swapped(bytes.begin() + 2, bytes.end());
    for (size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
    return WQX_Text::ConvertUnicodeBytesToString(swapped);
  }
  if (starts({0xEF, 0xBB, 0xBF})) bytes = bytes.subspan(3);
  return WQX_Text::ConvertUTF8BytesToString(bytes);
}

// The whole file; none when it cannot be opened (errno tells why); a read failure is reported in
// error.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<uint8_t> bytes;
  std::error_code code;
  const uintmax_t expected = std::filesystem::file_size(path, code);
  if (!code) bytes.reserve(static_cast<size_t>(expected));
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + n);
    if (bytes.size() > KVL::WholeFile::kMaxBytes) {
      error =
          KVL::Format("Could not read {0}: larger than {1} bytes", path, KVL::WholeFile::kMaxBytes);
      break;
    }
  }
  if (error.empty() && std::ferror(file))
    error = KVL::Format("Could not read {0}: {1}", path, std::strerror(errno));
  std::fclose(file);
  return bytes;
}

std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Replaces the file with bytes: false with a warning when writing fails, std::system_error when
// the folder or the file cannot be made.
bool SaveBytes(const std::string& path, std::span<const uint8_t> bytes, bool createFolders,
               std::string* failure) {
  std::string error;
  AtomicFile::Failure stage;
  if (AtomicFile::Write(path, bytes, error, &stage, createFolders)) return true;
  if (stage == AtomicFile::Failure::Open)
    throw std::system_error(std::make_error_code(std::errc::io_error), error);
  if (failure != nullptr) {
    *failure = error;
  } else {
    Debug::LogWarning(error);
  }
  return false;
}

// The plain file form of a text: the UTF-8 mark and the text.
std::string PlainFileText(std::string_view xml) {
  std::string text(kUtf8Mark);
  text += xml;
  return text;
}

bool SaveEnciphered(const std::string& path, const std::string& plain, std::string_view key) {
  KVL::DesCbc::Result cipher = KVL::DesCbc::EncryptWithTextKey(AsBytes(plain), key);
  if (!cipher.Ok()) {
    Debug::LogWarning(cipher.error);
    return false;
  }
  return SaveBytes(path, cipher.bytes, /*createFolders=*/true, nullptr);
}

}  // namespace

// --- attributes

pugi::xml_attribute WQX_XML::Attribute(pugi::xml_node node, std::string_view name) {
  for (const pugi::xml_attribute attribute : node.attributes()) {
    if (name == attribute.name()) return attribute;
  }
  return {};
}

void WQX_XML::SetAttribute(pugi::xml_node node, std::string_view name, const std::string& text) {
  pugi::xml_attribute attribute = Attribute(node, name);
  if (!attribute) attribute = node.append_attribute(std::string(name).c_str());
  attribute.set_value(text.c_str());
}

bool WQX_XML::ReadVector(std::string_view text, float* components, size_t count) {
  const std::string_view separator = VectorSeparator.front();
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    pieces.push_back(text.substr(start, end - start));
    start = end + separator.size();
  }
  if (pieces.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    std::string error;
    if (!ValueText::Read(pieces[i], components[i], error)) {
      Debug::LogWarning(error);
      return false;
    }
  }
  return true;
}

engine::Vector2 WQX_XML::Vector2Parse(std::string_view vector2string,
                                      const engine::Vector2& defaultValue) {
  float c[2];
  return ReadVector(vector2string, c, 2) ? engine::Vector2(c[0], c[1]) : defaultValue;
}

engine::Vector3 WQX_XML::Vector3Parse(std::string_view vector3string,
                                      const engine::Vector3& defaultValue) {
  float c[3];
  return ReadVector(vector3string, c, 3) ? engine::Vector3(c[0], c[1], c[2]) : defaultValue;
}

engine::Vector2 WQX_XML::Vector2Parse(pugi::xml_node node, std::string_view name,
                                      const engine::Vector2& defaultValue) {
  const pugi::xml_attribute attribute = Attribute(node, name);
  return Vector2Parse(attribute ? attribute.value() : "0,0", defaultValue);
}

engine::Vector3 WQX_XML::Vector3Parse(pugi::xml_node node, std::string_view name,
                                      const engine::Vector3& defaultValue) {
  const pugi::xml_attribute attribute = Attribute(node, name);
  return Vector3Parse(attribute ? attribute.value() : "0,0,0", defaultValue);
}

engine::Vector2 WQX_XML::Vector2Parse(const KVL::XmlReader* reader, std::string_view name,
                                      const engine::Vector2& defaultValue) {
  if (reader == nullptr) return Vector2Parse("0,0", defaultValue);
  return Vector2Parse(reader->GetAttribute(name).value_or("0,0"), defaultValue);
}

engine::Vector3 WQX_XML::Vector3Parse(const KVL::XmlReader* reader, std::string_view name,
                                      const engine::Vector3& defaultValue) {
  if (reader == nullptr) return Vector3Parse("0,0,0", defaultValue);
  return Vector3Parse(reader->GetAttribute(name).value_or("0,0,0"), defaultValue);
}

namespace {

// WQX_XML reads a selector's node or reader, never a binary table row.
bool OnNodeOrReader(const KVL::XmlSelector* selector) {
  return selector != nullptr && (selector->XmlNode() || selector->Reader() != nullptr);
}

}  // namespace

engine::Vector2 WQX_XML::Vector2Parse(const KVL::XmlSelector* selector, std::string_view name,
                                      const engine::Vector2& defaultValue) {
  if (!OnNodeOrReader(selector)) return defaultValue;
  return Vector2Parse(selector->Attribute(name).value_or("0,0"), defaultValue);
}

engine::Vector3 WQX_XML::Vector3Parse(const KVL::XmlSelector* selector, std::string_view name,
                                      const engine::Vector3& defaultValue) {
  if (!OnNodeOrReader(selector)) return defaultValue;
  return Vector3Parse(selector->Attribute(name).value_or("0,0,0"), defaultValue);
}

std::optional<std::string_view> WQX_XML::SelectorText(const KVL::XmlSelector* selector,
                                                      std::string_view name) {
  if (!OnNodeOrReader(selector)) return std::nullopt;
  return selector->Attribute(name).value_or(std::string_view());
}

std::optional<std::string_view> WQX_XML::SelectorAttribute(const KVL::XmlSelector* selector,
                                                           std::string_view name) {
  if (!OnNodeOrReader(selector)) return std::nullopt;
  return selector->Attribute(name);
}

std::string WQX_XML::ConvertXmlTextPreDefinedText(std::string text, bool also_predefined,
                                                  bool process_trim) {
  ReplaceAll(text, "\r\n", "\\n");
  ReplaceAll(text, "\n", "\\n");
  ReplaceAll(text, "\r", "\\n");
  ReplaceAll(text, "\t", "\\t");
  if (also_predefined) {
    ReplaceAll(text, "&", "&amp;");
    ReplaceAll(text, "<", "&lt;");
    ReplaceAll(text, ">", "&gt;");
    ReplaceAll(text, "'", "&apos;");
    ReplaceAll(text, "\"", "&quot;");
  }
  if (process_trim) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1])) --end;
    text = text.substr(begin, end - begin);
  }
  while (text.ends_with("\\n")) text.resize(text.size() - 2);
  return text;
}

std::string WQX_XML::ReverseConvertXmlPreDefined(std::string_view value) {
  std::string text(value);
  ReplaceAll(text, "&quot;", "\"");
  ReplaceAll(text, "&apos;", "'");
  ReplaceAll(text, "&gt;", ">");
  ReplaceAll(text, "&lt;", "<");
  ReplaceAll(text, "&amp;", "&");
  ReplaceAll(text, "\\n", "\n");
  ReplaceAll(text, "\\t", "\t");
  return text;
}

// --- documents

bool WQX_XML::ValidKey(std::string_view key) {
  return KVL::Utf16::Length(key) == 8;
}

std::string WQX_XML::DocumentFileText(const pugi::xml_document& doc) {
  return PlainFileText(XmlRecord::DocumentText(doc));
}

bool WQX_XML::SaveXmlDocToFile(const std::string& _filepath, const pugi::xml_document& doc) {
  return SaveBytes(_filepath, AsBytes(DocumentFileText(doc)), /*createFolders=*/true, nullptr);
}

bool WQX_XML::SaveXmlToFile(const std::string& _filepath, std::string_view _xml) {
  return SaveBytes(_filepath, AsBytes(PlainFileText(_xml)), /*createFolders=*/true, nullptr);
}

bool WQX_XML::SaveXmlDocToEncryptFile(const std::string& _filepath, const pugi::xml_document& doc,
                                      std::string_view key) {
  if (!ValidKey(key)) {
    Debug::LogWarning(kInvalidKey);
    return false;
  }
  return SaveEnciphered(_filepath, DocumentFileText(doc), key);
}

bool WQX_XML::SaveXmlToEncryptFile(const std::string& _filepath, std::string_view _xml,
                                   std::string_view key) {
  if (!ValidKey(key)) {
    Debug::LogWarning(kInvalidKey);
    return false;
  }
  return SaveEnciphered(_filepath, PlainFileText(_xml), key);
}

std::string WQX_XML::LoadXmlFromFile(const std::string& _filePath) {
  _errorString.clear();
  std::error_code code;
  if (!std::filesystem::exists(_filePath, code)) {
    _errorString = KVL::Format("File({0}) does not exists", _filePath);
    return {};
  }
  std::string error;
  const std::optional<std::vector<uint8_t>> bytes = ReadFile(_filePath, error);
  if (!bytes) throw std::system_error(errno, std::generic_category(), _filePath);
  if (!error.empty()) {
    Debug::LogWarning(error);
    _errorString = error;
    return {};
  }
  return DecodeText(*bytes);
}

std::string WQX_XML::LoadXmlFromEncryptFile(const std::string& _filePath, std::string_view key) {
  _errorString.clear();
  if (!ValidKey(key)) {
    _errorString = kInvalidKey;
    return {};
  }
  std::error_code code;
  if (!std::filesystem::exists(_filePath, code)) {
    _errorString = KVL::Format("File({0}) does not exists", _filePath);
    return {};
  }
  std::string error;
  const std::optional<std::vector<uint8_t>> bytes = ReadFile(_filePath, error);
  if (!bytes) error = KVL::Format("Could not open {0}: {1}", _filePath, std::strerror(errno));
  if (error.empty()) {
    KVL::DesCbc::Result plain = KVL::DesCbc::DecryptWithTextKey(*bytes, key);
    if (plain.Ok()) return DecodeText(plain.bytes);
    error = plain.error;
  }
  Debug::LogWarning(error);
  _errorString = error;
  return {};
}

std::string WQX_XML::LoadXmlFromResource(std::string_view resourcePath, std::string_view txtName) {
  _errorString.clear();
  const std::string path = std::string(resourcePath) + std::string(txtName);
  if (const engine::TextAsset* asset = engine::Resources::Load<engine::TextAsset>(path))
    return asset->text();
  _errorString = KVL::Format("Resource({0}) does not exists", txtName);
  return {};
}

std::unique_ptr<pugi::xml_document> WQX_XML::SafeLoad(
    std::string_view xml_str, const std::function<void(const std::string&)>& error_callback) {
  if (xml_str.empty()) return nullptr;
  auto doc = std::make_unique<pugi::xml_document>();
  const pugi::xml_parse_result result =
      doc->load_buffer(xml_str.data(), xml_str.size(),
                       pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
  if (result) return doc;
  const std::string_view before =
      xml_str.substr(0, static_cast<size_t>(std::max<ptrdiff_t>(0, result.offset)));
  const size_t lastBreak = before.rfind('\n');
  const std::string description = KVL::Format(
      "{0} Line {1}, position {2}.", result.description(),
      1 + std::count(before.begin(), before.end(), '\n'),
      lastBreak == std::string_view::npos ? before.size() + 1 : before.size() - lastBreak);
  Debug::LogWarning(description);
  if (error_callback) error_callback(description);
  return nullptr;
}

// --- records

std::string_view WQX_XML::FromDeclaration(std::string_view text) {
  const size_t at = text.find("<?xml");
  return at != std::string_view::npos && at > 0 ? text.substr(at) : text;
}

bool WQX_XML::WriteRecordFile(const std::string& path, const std::string& text,
                              std::string_view key, bool logFailure) {
  std::string bytes = PlainFileText(text);
  if (!key.empty()) {
    KVL::DesCbc::Result cipher = KVL::DesCbc::EncryptWithTextKey(AsBytes(bytes), key);
    if (!cipher.Ok()) {
      Debug::LogWarning(cipher.error);
      return false;
    }
    bytes.assign(cipher.bytes.begin(), cipher.bytes.end());
  }
  std::string failure;
  if (SaveBytes(path, AsBytes(bytes), /*createFolders=*/false, &failure)) return true;
  if (logFailure) {
    Debug::LogWarning(failure);
  } else {
    _serializeErrorString = failure;
  }
  return false;
}
