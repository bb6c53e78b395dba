#include "kvl/data/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "kvl/testing/TempFolder.h"

namespace KVL {
namespace {

using testing::TempFolder;

TEST(WholeFileTest, ReadsEveryByteOrNamesWhatFailed) {
  TempFolder folder;
  const std::string big(200000, '\x7f');  // more than one read of the system
  TempFolder::WriteText(folder / "big.bin", big);
  TempFolder::WriteText(folder / "empty.txt", "");
  TempFolder::WriteText(folder / "nul.bin", std::string("a\0b", 3));
  const std::string missing = folder / "missing.xml";
  const std::string nulInName = std::string("table") + '\0' + ".xml";
  const struct {
    std::string path;
    std::optional<std::string> bytes;  // none: fails with the error
    std::string error;
    size_t maxBytes = WholeFile::kMaxBytes;
  } cases[] = {
      {folder / "big.bin", big, ""},
      {folder / "big.bin", big, "", big.size()},  // the bound is what a file may hold
      {folder / "big.bin", std::nullopt,
       "File '" + folder / "big.bin" + "' is larger than 199999 bytes.", big.size() - 1},
      {folder / "empty.txt", std::string(), "", 0},
      // A device that never ends is refused at the bound, not read until memory runs out.
      {"/dev/zero", std::nullopt, "File '/dev/zero' is larger than 1000000 bytes.", 1000000},
      {folder / "empty.txt", std::string(), ""},
      {folder / "nul.bin", std::string("a\0b", 3), ""},
      {missing, std::nullopt, "Could not find file '" + missing + "'."},
      {folder.path(), std::nullopt, "Could not read file '" + folder.path() + "'."},  // a folder
      {nulInName, std::nullopt, "Could not find file '" + nulInName + "'."},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto bytes = WholeFile::TryRead(c.path, error, c.maxBytes);
    ASSERT_EQ(bytes.has_value(), c.bytes.has_value()) << c.path;
    if (bytes) {
      EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.bytes) << c.path;
    } else {
      EXPECT_EQ(error, c.error);
    }
  }
}

TEST(WholeFileTest, ReadThrowsTheCallersErrorType) {
  struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  EXPECT_THROW(WholeFile::Read<TableError>("/nonexistent/table.csv"), TableError);
  EXPECT_THROW(WholeFile::Read("/nonexistent/table.csv"), std::runtime_error);
}

TEST(WholeFileTest, TableLocationsAreLocalPathsOrFileAddresses) {
  EXPECT_EQ(WholeFile::LocalPath("Data/TBL_Card.xml"), "Data/TBL_Card.xml");
  EXPECT_EQ(WholeFile::LocalPath("/tmp/TBL_Card.xml"), "/tmp/TBL_Card.xml");
  EXPECT_EQ(WholeFile::LocalPath("file:///tmp/TBL_Card.xml"), "/tmp/TBL_Card.xml");
  for (const char* address :
       {"http://cdn/TBL_Card.xml", "https://cdn/x", "ftp://h/x", "FILE:///tmp/x"}) {
    EXPECT_THROW(WholeFile::LocalPath(address), std::invalid_argument) << address;
  }
}

}  // namespace
}  // namespace KVL
