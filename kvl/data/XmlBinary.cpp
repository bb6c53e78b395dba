#include "kvl/data/XmlBinary.h"

#include <pugixml.hpp>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "kvl/data/BinaryReader.h"
#include "kvl/data/BinaryWriter.h"
#include "kvl/data/DesCbc.h"
#include "kvl/data/Log.h"
#include "kvl/data/WholeFile.h"

namespace KVL {

// The field dictionary. Ids that carry the same name share one name slot, so a row can tell a
// repeated name from the slot alone.
struct XmlBinary::Dictionary {
  std::map<int16_t, std::string> fieldDic;
  std::vector<int32_t> slotOfId;        // by (uint16) id; -1 for an id without a name
  std::vector<std::string_view> names;  // by slot, views into fieldDic
};

namespace {

constexpr const char* kInvalidText = "-XmlBinary Data Invalid!";

const std::map<int16_t, std::string>& EmptyDic() {
  static const std::map<int16_t, std::string> empty;
  return empty;
}

}  // namespace

std::optional<std::string_view> XmlBinary::Node::FindAttribute(std::string_view key) const {
  for (uint32_t i = 0; i < count_; ++i) {
    if (names_[attributes_[i].column] == key) return attributes_[i].Value();
  }
  return std::nullopt;
}

std::string XmlBinary::Node::DebugInfo() const {
  std::string text(identity_);
  text += "\n";
  for (uint32_t i = 0; i < count_; ++i) {
    text += "[";
    text += names_[attributes_[i].column];
    text += ":";
    text += attributes_[i].Value();
    text += "]";
  }
  return text;
}

const std::map<int16_t, std::string>& XmlBinary::Node::FieldDic() const {
  return dictionary_ != nullptr ? dictionary_->fieldDic : EmptyDic();
}

XmlBinary::XmlBinary() = default;
XmlBinary::XmlBinary(XmlBinary&&) noexcept = default;
XmlBinary& XmlBinary::operator=(XmlBinary&&) noexcept = default;
XmlBinary::~XmlBinary() = default;

XmlBinary::XmlBinary(std::optional<std::span<const uint8_t>> bytes, std::string_view filepath,
                     bool header_only, bool is_encrypted, std::string_view encrypt_key) {
  CurrFilePath = std::string(filepath);
  if (bytes) {
    data_.assign(bytes->begin(), bytes->end());
  } else {
    data_ = WholeFile::Read(std::string(filepath));
  }
  if (is_encrypted && !encrypt_key.empty()) {
    DesCbc::Result plain = DesCbc::DecryptWithTextKey(data_, encrypt_key);
    if (!plain.Ok()) throw std::runtime_error(plain.error);
    data_ = std::move(plain.bytes);
  }
  BinaryReader reader(data_);
  Load(reader, header_only);
}

XmlBinary XmlBinary::InPlace(std::span<const uint8_t> bytes) {
  CurrFilePath.clear();
  XmlBinary table;
  BinaryReader reader(bytes);
  table.Load(reader, false);
  return table;
}

void XmlBinary::Load(BinaryReader& reader, bool header_only) {
  attributes_.clear();
  rowList_.reset();
  ReadHeader(reader);
  const int32_t count = reader.ReadInt32();
  if (!header_only) ReadRows(reader, count);
  // Nodes point into the stores only once they have stopped growing.
  header_.attributes_ = attributes_.data();
  header_.names_ = headerNames_.data();
  size_t offset = header_.count_;
  if (rowList_) {
    for (Node& row : *rowList_) {
      row.attributes_ = attributes_.data() + offset;
      row.names_ = rowColumns_.data();
      offset += row.count_;
    }
  }
}

void XmlBinary::ReadHeader(BinaryReader& reader) {
  header_ = Node();
  header_.identity_ = HEADER;
  headerNames_.clear();
  dictionary_ = std::make_unique<Dictionary>();
  // Sized before anything can end the header: the rows always look their ids up in it, and after
  // a wrong tag every id is unknown.
  dictionary_->slotOfId.assign(65536, -1);
  header_.dictionary_ = dictionary_.get();
  if (reader.ReadStringView() != HEADER) return;

  const int32_t count = reader.ReadInt32();
  for (int32_t i = 0; i < count; ++i) {
    const std::string_view name = reader.ReadStringView();
    const std::string_view value = reader.ReadStringView();
    if (name.empty()) {
      Log::WriteWarning(kInvalidText);
      continue;
    }
    if (std::find(headerNames_.begin(), headerNames_.end(), name) != headerNames_.end()) {
      Log::WriteWarning("-XmlBinary Data Already Key:{0}", name);
      continue;
    }
    attributes_.push_back({static_cast<uint32_t>(headerNames_.size()),
                           static_cast<uint32_t>(value.size()), value.data()});
    headerNames_.push_back(name);
    ++header_.count_;
  }

  const int32_t entries = reader.ReadInt32();
  for (int32_t i = 0; i < entries; ++i) {
    const int16_t id = reader.ReadInt16();
    const std::string_view name = reader.ReadStringView();
    if (id >= 1 && !name.empty()) dictionary_->fieldDic.try_emplace(id, name);
  }
  std::unordered_map<std::string_view, int32_t> slotOfName;
  for (const auto& [id, name] : dictionary_->fieldDic) {
    auto [it, added] =
        slotOfName.try_emplace(name, static_cast<int32_t>(dictionary_->names.size()));
    if (added) dictionary_->names.push_back(name);
    dictionary_->slotOfId[static_cast<uint16_t>(id)] = it->second;
  }
}

void XmlBinary::ReadRows(BinaryReader& reader, int32_t count) {
  rowList_.emplace();
  rowColumns_.clear();
  rowColumnFirstRows_.clear();
  const Dictionary& dictionary = *dictionary_;
  // Counts from the file are only trusted as far as the remaining bytes could hold them.
  if (count > 0)
    rowList_->reserve(std::min<size_t>(static_cast<size_t>(count), reader.Remaining() / 8));
  attributes_.reserve(attributes_.size() + reader.Remaining() / 8);
  std::vector<uint32_t> seenInRow(dictionary.names.size(), 0);
  std::vector<uint32_t> columnOfSlot(dictionary.names.size(), 0);  // by name slot, once seen
  // The loop's tables, the reader's position and the attribute store stay in registers: the
  // appends below could otherwise alias them. The reader and the store are put back however the
  // loop ends.
  const int32_t* const slotOfId = dictionary.slotOfId.data();
  const std::string_view* const names = dictionary.names.data();
  uint32_t* const seen = seenInRow.data();
  uint32_t* const columnOf = columnOfSlot.data();
  BinaryReader local = reader;
  std::vector<Attribute> attributes = std::move(attributes_);
  Node* node = nullptr;
  uint32_t taken = 0;
  try {
    for (int32_t r = 0; r < count; ++r) {
      node = &rowList_->emplace_back();
      node->identity_ = ROW;
      node->dictionary_ = &dictionary;
      taken = 0;
      if (local.ReadStringView() != ROW) continue;
      const int32_t pairs = local.ReadInt32();
      const uint32_t stamp = static_cast<uint32_t>(r) + 1;
      for (int32_t i = 0; i < pairs; ++i) {
        int16_t id;
        std::string_view value;
        if (!local.TryReadShortField(id, value)) {
          id = local.ReadInt16();
          value = local.ReadStringView();
        }
        const int32_t slot = slotOfId[static_cast<uint16_t>(id)];
        if (slot < 0) {
          Log::WriteWarning(kInvalidText);
          continue;
        }
        uint32_t& seenAt = seen[static_cast<size_t>(slot)];
        if (seenAt == stamp) {
          Log::WriteWarning("-XmlBinary Data Already Key:{0}", names[static_cast<size_t>(slot)]);
          continue;
        }
        if (seenAt == 0) {
          columnOf[static_cast<size_t>(slot)] = static_cast<uint32_t>(rowColumns_.size());
          rowColumns_.push_back(names[static_cast<size_t>(slot)]);
          rowColumnFirstRows_.push_back(stamp);
        }
        seenAt = stamp;
        attributes.push_back({columnOf[static_cast<size_t>(slot)],
                              static_cast<uint32_t>(value.size()), value.data()});
        ++taken;
      }
      node->count_ = taken;
    }
  } catch (...) {
    if (node != nullptr) node->count_ = taken;
    attributes_ = std::move(attributes);
    reader = local;
    throw;
  }
  attributes_ = std::move(attributes);
  reader = local;
}
void XmlBinary::WriteXml(BinaryWriter& writer, const pugi::xml_document& doc,
                         const std::map<int16_t, std::string>& row_field_dic) {
  const pugi::xml_node root = doc.child(std::string(HEADER).c_str());
  if (!root) throw std::invalid_argument("The document has no \"DataList\" element.");
  auto countOf = [](auto range) {
    int32_t n = 0;
    for (auto it = range.begin(); it != range.end(); ++it) ++n;
    return n;
  };
  writer.WriteString(HEADER);
  writer.WriteInt32(countOf(root.attributes()));
  for (const pugi::xml_attribute attr : root.attributes()) {
    writer.WriteString(attr.name());
    writer.WriteString(attr.value());
  }
  writer.WriteInt32(static_cast<int32_t>(row_field_dic.size()));
  for (const auto& [id, name] : row_field_dic) {
    writer.WriteInt16(id);
    writer.WriteString(name);
  }
  const std::string rowName(ROW);
  writer.WriteInt32(countOf(root.children(rowName.c_str())));
  for (const pugi::xml_node row : root.children(rowName.c_str())) {
    writer.WriteString(ROW);
    writer.WriteInt32(countOf(row.attributes()));
    for (const pugi::xml_attribute attr : row.attributes()) {
      const auto entry = std::find_if(row_field_dic.begin(), row_field_dic.end(),
                                      [&](const auto& e) { return e.second == attr.name(); });
      if (entry == row_field_dic.end()) {
        writer.WriteInt16(0);
        writer.WriteString("");
      } else {
        writer.WriteInt16(entry->first);
        writer.WriteString(attr.value());
      }
    }
  }
}

std::string XmlBinary::DebugInfo() const {
  std::string text = header_.DebugInfo();
  if (rowList_) {
    for (const Node& row : *rowList_) {
      text += '\n';
      text += row.DebugInfo();
    }
  }
  return text;
}

}  // namespace KVL
