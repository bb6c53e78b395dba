/*
 * Turns CSV text into a header map and rows of strings. Load reads the whole file and hands its
 * bytes to LoadFromText, which cuts lines, lets SplitLine divide each into fields, takes the first
 * line as the header and appends the others as rows. Both entry points clear the old content
 * first, so a failed load leaves no earlier data behind.
 */
#include "kvl/data/CSVReader.h"

#include <stdexcept>

#include "kvl/data/Format.h"
#include "kvl/data/WholeFile.h"

namespace KVL {
namespace {

bool IsBlankLine(std::string_view line) {
  for (char c : line) {
    if (c != ' ' && c != '\t' && c != '\v' && c != '\f') return false;
  }
  return true;
}

// A quote may open anywhere in a field, and text after the closing quote joins the same field:
// a"b,c"d is the single field ab,cd.
std::vector<std::string> SplitLine(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ',') {
      fields.push_back(std::move(field));
      field.clear();
      ++i;
      // A comma that ends the line closes the last field and opens none.
      if (i == line.size()) return fields;
      continue;
    }
    if (c == '"') {
      ++i;
      while (i < line.size()) {
        // The doubled quote is tested before the closing one, else "" would end the quoted part.
        // In "hi""" the first two of the last three quotes give one quote and the third closes. A
        // backslash before anything else stays as text.
        if ((line[i] == '"' || line[i] == '\\') && i + 1 < line.size() && line[i + 1] == '"') {
          field += '"';
          i += 2;
        } else if (line[i] == '"') {
          ++i;
          break;
        } else {
          field += line[i++];
        }
      }
      continue;
    }
    field += c;
    ++i;
  }
  fields.push_back(std::move(field));
  return fields;
}

}  // namespace

CSVReader::CSVReader(const std::string& filepath) {
  Load(filepath);
}

// The header line is not counted in check_row_count.
CSVReader::CSVReader(const std::string& filepath, int check_row_count) {
  Load(filepath);
  if (RowCount() != check_row_count) {
    throw std::runtime_error(
        Format("{0} RowCount{1} Error should be {2}", filepath, RowCount(), check_row_count));
  }
}

void CSVReader::Load(const std::string& filepath) {
  m_ColumnHeaders.clear();
  m_Rows.clear();
  const std::vector<uint8_t> bytes = WholeFile::Read(filepath);
  LoadFromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void CSVReader::LoadFromText(std::string_view text) {
  m_ColumnHeaders.clear();
  m_Rows.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bool header = true;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find_first_of("\r\n", pos);
    const std::string_view line = text.substr(pos, end == std::string_view::npos ? end : end - pos);
    // compare stops at the end of the text, so a lone carriage return as last character counts as
    // one, not two.
    pos = end == std::string_view::npos ? text.size()
                                        : end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    // This ends the reading instead of skipping the line; a blank first line therefore leaves
    // neither headers nor rows.
    if (IsBlankLine(line)) break;
    std::vector<std::string> fields = SplitLine(line);
    if (header) {
      for (size_t i = 0; i < fields.size(); ++i) {
        // Only the first line gets here, so no rows exist yet and clearing the headers empties the
        // reader before the throw.
        if (!m_ColumnHeaders.emplace(fields[i], static_cast<int>(i)).second) {
          m_ColumnHeaders.clear();
          throw std::runtime_error("The CSV header names '" + fields[i] + "' twice.");
        }
      }
      header = false;
    } else {
      m_Rows.push_back({std::move(fields)});
    }
  }
}

int CSVReader::GetFieldIndex(std::string_view field_name) const {
  auto it = m_ColumnHeaders.find(field_name);
  return it == m_ColumnHeaders.end() ? -1 : it->second;
}

// Rows keep their own lengths, so the column is checked against this row and not against the
// header. The reference is valid until the next load.
const std::string& CSVReader::GetData(int row_index, int column_index) const {
  if (row_index < 0 || row_index >= RowCount())
    throw std::out_of_range("The row index is out of range.");
  const auto& datas = m_Rows[static_cast<size_t>(row_index)].datas;
  if (column_index < 0 || static_cast<size_t>(column_index) >= datas.size()) {
    throw std::out_of_range("The column index is out of range.");
  }
  return datas[static_cast<size_t>(column_index)];
}

}  // namespace KVL
