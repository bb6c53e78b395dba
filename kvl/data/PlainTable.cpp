#include "kvl/data/PlainTable.h"

#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "kvl/data/WholeFile.h"

namespace KVL::detail {

namespace plain {

bool NamesOnlyUtf8(std::string_view declaration) {
  const size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return true;
  size_t i = at + 8;
  while (i < declaration.size() && IsSpace(declaration[i])) ++i;
  if (i == declaration.size() || declaration[i] != '=') return false;
  ++i;
  while (i < declaration.size() && IsSpace(declaration[i])) ++i;
  if (i == declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) return false;
  const char quote = declaration[i++];
  const size_t close = declaration.find(quote, i);
  if (close == std::string_view::npos) return false;
  const std::string_view name = declaration.substr(i, close - i);
  if (name.size() != 5) return false;
  constexpr std::string_view kUtf8 = "utf-8";
  for (size_t k = 0; k < name.size(); ++k) {
    const char c =
        name[k] >= 'A' && name[k] <= 'Z' ? static_cast<char>(name[k] - 'A' + 'a') : name[k];
    if (c != kUtf8[k]) return false;
  }
  return true;
}

const char* SkipBlanks(const char* p, const char* end) {
  for (;;) {
    while (p != end && IsSpace(*p)) ++p;
    if (!At(p, end, "<!--")) return p;
    const std::string_view rest(p + 4, static_cast<size_t>(end - p - 4));
    const size_t close = rest.find("-->");
    if (close == std::string_view::npos ||
        rest.substr(0, close).find('\0') != std::string_view::npos)
      return nullptr;
    p += 4 + close + 3;
  }
}

const char* SkipDeclaration(std::string_view text) {
  const char* const p = text.data();
  if (!At(p, p + text.size(), "<?xml") || text.size() < 6 || !IsSpace(p[5])) return p;
  const size_t close = text.find("?>", 5);
  if (close == std::string_view::npos) return nullptr;
  const std::string_view declaration = text.substr(5, close - 5);
  if (declaration.find('\0') != std::string_view::npos || !NamesOnlyUtf8(declaration))
    return nullptr;
  return p + close + 2;
}

}  // namespace plain

// Numbers the rows' columns as it goes: a name that is the one at its position in the row before
// takes that one's column without a look-up.
struct PlainTable::Recorder {
  explicit Recorder(PlainTable& table) : table(table) {}
  PlainTable& table;
  bool header = false;
  uint32_t row = 0;  // 1-based, of the row being recorded
  std::unordered_map<std::string_view, uint32_t> columnOf;
  std::vector<uint32_t> lastRowOf;  // by column
  uint32_t columnAt[plain::NameHints::kPositions] = {};

  void Begin(bool isHeader) {
    header = isHeader;
    if (!header) ++row;
  }
  [[gnu::always_inline]] void Attribute(std::string_view name, std::string_view value,
                                        size_t position, bool same) {
    const char* const base = table.text_.data();
    const uint32_t at = static_cast<uint32_t>(value.data() - base),
                   length = static_cast<uint32_t>(value.size());
    if (header) {
      table.header_.push_back({static_cast<uint32_t>(name.data() - base),
                               static_cast<uint32_t>(name.size()), at, length});
      return;
    }
    uint32_t column;
    if (same) {
      column = columnAt[position];
    } else {
      const auto [it, added] =
          columnOf.try_emplace(name, static_cast<uint32_t>(table.columnNames_.size()));
      column = it->second;
      if (added) {
        table.columnNames_.push_back(name);
        table.firstRows_.push_back(row);
        lastRowOf.push_back(0);
      }
      if (position < plain::NameHints::kPositions) columnAt[position] = column;
    }
    // Only the first of a repeated name is the row's value of its column.
    const bool repeated = lastRowOf[column] == row;
    lastRowOf[column] = row;
    table.attributes_.push_back({repeated ? column | TableColumns::kRepeated : column, at, length});
  }
  // A row whose names are those of the row before, position by position: its columns and their
  // repeated marks are those of the row before. The last rows of the columns need no update: they
  // only tell a repeat within the current row.
  void RepeatedRow(const char* p, const uint32_t* quotes, size_t count) {
    std::vector<TableColumns::PlainAttribute>& attributes = table.attributes_;
    const size_t at = attributes.size();
    attributes.resize(at + count);
    TableColumns::PlainAttribute* const out = attributes.data() + at;
    const TableColumns::PlainAttribute* const before = out - count;
    const uint32_t base = static_cast<uint32_t>(p - table.text_.data());
    for (size_t k = 0; k < count; ++k) {
      const uint32_t open = quotes[2 * k], close = quotes[2 * k + 1];
      out[k] = {before[k].column, base + open + 1, close - open - 1};
    }
  }
  bool Finish() {
    if (!header) table.ends_.push_back(static_cast<uint32_t>(table.attributes_.size()));
    return true;
  }
};

bool PlainTable::Open(const TableSource& source) {
  source_ = &source;
  switch (source.form) {
    case TableSource::Form::Text:
      text_ = source.text;
      break;
    case TableSource::Form::Bytes:
    case TableSource::Form::BinaryBytes:
      text_ =
          std::string_view(reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size());
      break;
    case TableSource::Form::XmlFile: {
      // The document load reports a location that is no local file, or a file that does not read.
      std::string path;
      try {
        path = WholeFile::LocalPath(source.text);
      } catch (const std::invalid_argument&) {
        return false;
      }
      std::string error;
      std::optional<std::vector<uint8_t>> bytes = WholeFile::TryRead(path, error);
      if (!bytes) return false;
      file_ = std::move(*bytes);
      text_ = std::string_view(reinterpret_cast<const char*>(file_.data()), file_.size());
      break;
    }
    case TableSource::Form::BinaryFile:
      return false;
  }
  // Offsets are 32 bits wide.
  if (text_.size() > UINT32_MAX) return false;
  // An attribute takes at least 5 bytes (' a=""'); tables carry about one in every 12 to 16, so
  // this rarely grows and touches only what it uses.
  attributes_.reserve(text_.size() / 8);
  Recorder recorder{*this};
  if (WalkPlainTable(text_, recorder)) return true;
  header_.clear();
  attributes_.clear();
  ends_.clear();
  columnNames_.clear();
  firstRows_.clear();
  return false;
}

pugi::xml_node PlainTable::Node(uint32_t row) const {
  if (!doc_) {
    auto doc = std::make_unique<pugi::xml_document>();
    // The encoding rule of the source's form: a text is UTF-8 whatever it declares.
    const pugi::xml_parse_result result =
        source_->form == TableSource::Form::Text
            ? doc->load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8)
            : doc->load_buffer(text_.data(), text_.size());
    if (!result)
      throw std::runtime_error(std::string("Malformed XML in a plain table: ") +
                               result.description());
    const pugi::xml_node root = doc->child("DataList");
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling())
      nodes_.push_back(node);
    nodes_.push_back(root);
    doc_ = std::move(doc);
  }
  if (row == kHeader) return nodes_.back();
  return row < nodes_.size() - 1 ? nodes_[row] : pugi::xml_node();
}

}  // namespace KVL::detail
