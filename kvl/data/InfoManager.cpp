#include "kvl/data/InfoManager.h"

namespace KVL::detail {

std::string LocalPathOf(std::string_view url) {
  constexpr std::string_view kFileScheme = "file://";
  if (url.substr(0, kFileScheme.size()) == kFileScheme) return std::string(url.substr(kFileScheme.size()));
  if (url.find("://") != std::string_view::npos) {
    throw std::invalid_argument("Only local files are read as tables: '" + std::string(url) + "'.");
  }
  return std::string(url);
}

void LoadTableDocument(pugi::xml_document& doc, std::string_view xml_str_or_url, bool is_url,
                       std::optional<std::span<const uint8_t>> bytes) {
  pugi::xml_parse_result result;
  std::string source;
  if (bytes) {
    result = doc.load_buffer(bytes->data(), bytes->size());
    source = "bytes";
  } else if (is_url) {
    source = LocalPathOf(xml_str_or_url);
    result = doc.load_file(source.c_str());
    if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error) {
      throw std::runtime_error("Could not read file '" + source + "'.");
    }
  } else {
    result = doc.load_buffer(xml_str_or_url.data(), xml_str_or_url.size(), pugi::parse_default, pugi::encoding_utf8);
    source = "text";
  }
  if (!result) {
    throw std::runtime_error(std::string("Malformed XML in ") + (is_url && !bytes ? "'" + source + "'" : source) +
                             " at offset " + std::to_string(result.offset) + ": " + result.description());
  }
}

std::unique_ptr<XmlReader> OpenTableReader(std::string_view xml_str_or_url, bool is_url,
                                           std::optional<std::span<const uint8_t>> bytes) {
  std::unique_ptr<XmlReader> reader;
  try {
    if (bytes) {
      reader = XmlReader::FromBytes(*bytes);
    } else if (is_url) {
      reader = XmlReader::FromFile(LocalPathOf(xml_str_or_url));
    } else {
      reader = XmlReader::FromText(xml_str_or_url);
    }
    while (reader->Read()) {
      if (reader->GetNodeType() == XmlReader::NodeType::Element && reader->Name() == "DataList") break;
    }
  } catch (const std::exception&) {
    // Dropped: the header is read from where the reader stands (or from no reader) and gives
    // its defaults, which end the load with the data-id warning.
  }
  return reader;
}

}  // namespace KVL::detail
