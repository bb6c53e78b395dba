#pragma once
// KVL::CSVReader: reads a comma-separated text whose first line names the columns into rows of
// text fields, addressed by row and column index, with column indexes found by header name.
//
// Lines end with a line feed, a carriage return or both; reading stops at the end or at the first
// line that is empty or only white space. Fields are taken as they stand (no trimming); a comma
// at the very end of a line adds no empty field. A double quote starts a quoted part that may hold
// commas and ends at the next quote; inside it "" and \" stand for one quote.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace KVL {

class CSVReader {
 public:
  struct RowData {
    std::vector<std::string> datas;
  };

  CSVReader() = default;
  explicit CSVReader(const std::string& filepath);
  // Also fails when the rows read are not check_row_count:
  // "{filepath} RowCount{read} Error should be {check_row_count}".
  CSVReader(const std::string& filepath, int check_row_count);

  // Drops earlier content and reads the file. A missing file or a header name met twice throws
  // std::runtime_error.
  void Load(const std::string& filepath);
  // The same from a text (UTF-8, a byte-order mark skipped).
  void LoadFromText(std::string_view text);

  int GetFieldIndex(std::string_view field_name) const;  // -1 when no header has that name
  // Throws std::out_of_range outside the rows read or the row's fields.
  const std::string& GetData(int row_index, int column_index) const;
  int RowCount() const { return static_cast<int>(m_Rows.size()); }
  const std::map<std::string, int, std::less<>>& ColumnHeaders() const { return m_ColumnHeaders; }

 private:
  std::map<std::string, int, std::less<>> m_ColumnHeaders;
  std::vector<RowData> m_Rows;
};

}  // namespace KVL
