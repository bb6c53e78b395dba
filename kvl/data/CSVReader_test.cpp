/*
 * Checks CSV splitting on in-memory texts and the file-based constructors on a temporary file. The
 * parameterised cases load a text and compare all rows at once through the Rows helper; the
 * remaining tests cover header lookup, index limits, the row count check and a repeated header.
 */
#include "kvl/data/CSVReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace KVL {
namespace {

// The reader offers no row width, so columns are read until GetData throws out_of_range; rows of
// different lengths thus come back exactly as stored.
std::vector<std::vector<std::string>> Rows(const CSVReader& reader) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < reader.RowCount(); ++r) {
    std::vector<std::string> row;
    for (int c = 0;; ++c) {
      try {
        row.push_back(reader.GetData(r, c));
      } catch (const std::out_of_range&) {
        break;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

struct CsvCase {
  const char* name;
  std::string text;
  std::vector<std::vector<std::string>> rows;
};

class CSVReaderTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CSVReaderTest, SplitsLinesIntoFields) {
  CSVReader reader;
  reader.LoadFromText(GetParam().text);
  EXPECT_EQ(Rows(reader), GetParam().rows);
}

// Expected rows leave out the header. "2,,x" keeps its empty middle field, while "y," gives one
// field because the final comma opens none.
INSTANTIATE_TEST_SUITE_P(
    Texts, CSVReaderTest,
    ::testing::Values(
        CsvCase{"HeaderOnly", "id,name\n", {}},
        CsvCase{
            "FieldsAsTheyStand", "id,name\n1, Slime \n2,,x\n", {{"1", " Slime "}, {"2", "", "x"}}},
        CsvCase{"LeadingCommaAndTrailingComma", "a,b\n,x\ny,\n", {{"", "x"}, {"y"}}},
        CsvCase{"LineEndsOfEveryKind", "a\r\n1\r2\n3", {{"1"}, {"2"}, {"3"}}},
        CsvCase{"BlankLineEndsTheReading", "a\n1\n   \n2\n", {{"1"}}},
        CsvCase{"ShortAndLongRowsKept", "a,b\n1\n1,2,3\n", {{"1"}, {"1", "2", "3"}}},
        CsvCase{"QuotedFieldsHoldCommasAndQuotes",
                "a,b\n\"x,y\",\"say \"\"hi\"\"\"\n\"back\\\"slash\",z\n",
                {{"x,y", "say \"hi\""}, {"back\"slash", "z"}}},
        CsvCase{"UnclosedQuoteRunsToTheLineEnd", "a\n\"open,still\n", {{"open,still"}}},
        CsvCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBFid\n1\n", {{"1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The process id in the file name keeps test processes that run at the same time from sharing a
// file.
TEST(CSVReaderFileTest, HeadersIndexesAndRowCountCheck) {
  const auto path =
      (std::filesystem::temp_directory_path() / ("kvl_csv_" + std::to_string(::getpid()) + ".csv"))
          .string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the reader opens it.
  std::ofstream(path) << "\xEF\xBB\xBFIDN,Name\n1,Slime\n2,Dragon\n";
  const CSVReader reader(path);
  EXPECT_EQ(reader.RowCount(), 2);
  EXPECT_EQ(reader.GetFieldIndex("Name"), 1);
  EXPECT_EQ(reader.GetFieldIndex("IDN"), 0);
  // Header lookup is case-sensitive, unlike the keys of the string table.
  EXPECT_EQ(reader.GetFieldIndex("name"), -1);
  EXPECT_EQ(reader.GetData(1, reader.GetFieldIndex("Name")), "Dragon");
  EXPECT_THROW(reader.GetData(2, 0), std::out_of_range);
  EXPECT_THROW(reader.GetData(0, 2), std::out_of_range);
  EXPECT_NO_THROW(CSVReader(path, 2));
  try {
    CSVReader(path, 3);  // NOLINT(bugprone-unused-raii): only its throw counts
    FAIL() << "no failure";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), path + " RowCount2 Error should be 3");
  }
  std::filesystem::remove(path);
  EXPECT_THROW(CSVReader{path}, std::runtime_error);
}

// The second "a" stops the load at the header: no row is read, and even the first "a" can no
// longer be found.
TEST(CSVReaderFileTest, RepeatedHeaderFails) {
  CSVReader reader;
  EXPECT_THROW(reader.LoadFromText("a,b,a\n1,2,3\n"), std::runtime_error);
  EXPECT_EQ(reader.RowCount(), 0);
  EXPECT_EQ(reader.GetFieldIndex("a"), -1);
}

}  // namespace
}  // namespace KVL
