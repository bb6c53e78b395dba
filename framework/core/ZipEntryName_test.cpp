/*
 * Checks, through tables of cases, which file names a filter selects and how an entry name is
 * split and judged to stay inside its folder.
 */
#include "framework/core/ZipEntryName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ZipEntryNameTest, FiltersSelectByFileNameIgnoringCase) {
  struct Case {
    const char* filter;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.*", "anything.bin", true},
      {"*.*", "noext", true},
      {"*.png", "Icon.PNG", true},
      {"*.png", "icon.jpg", false},
      {"icon.*", "Icon.png", true},
      {"icon.*", "icons.png", false},
      {"readme.txt", "README.TXT", true},
      {"readme.txt", "readme.md", false},
      {"*", "noext", true},
      {"*", "file.txt", false},
      {"dir/*.txt", "a.txt", true},
      {"*.tar.gz", "a.gz", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZipEntryName::MatchesFilter(c.name, c.filter), c.match)
        << c.filter << " / " << c.name;
  }
  const std::vector<std::string> none;
  EXPECT_FALSE(ZipEntryName::MatchesAny("a.txt", none));
}

TEST(ZipEntryNameTest, NamesSplitIntoFolderAndFileAndOnlyInsideNamesMayBeWritten) {
  struct Case {
    const char* name;
    const char* folder;
    const char* file;
    bool directory;
    bool inside;
  };
  // One ".." part anywhere refuses the name, with no counting of depth, and the last part counts
  // too, as in "a/..".
  const Case cases[] = {
      {"a.txt", "", "a.txt", false, true},
      {"dir/sub/b.png", "dir/sub", "b.png", false, true},
      {"dir/", "dir", "", true, true},
      {"../evil.txt", "..", "evil.txt", false, false},
      {"a/../../evil.txt", "a/../..", "evil.txt", false, false},
      {"a/..", "a", "..", false, false},
      {"/etc/evil", "/etc", "evil", false, false},
      {"..\\evil.txt", "", "..\\evil.txt", false, true},  // one file name on this system
      {"", "", "", false, false},
  };
  for (const Case& c : cases) {
    const ZipEntryName parts = ZipEntryName::Parse(c.name);
    EXPECT_EQ(parts.folder, c.folder) << c.name;
    EXPECT_EQ(parts.file, c.file) << c.name;
    EXPECT_EQ(parts.directory, c.directory) << c.name;
    EXPECT_EQ(parts.inside, c.inside) << c.name;
  }
  // The explicit length keeps the NUL in the name; a plain literal would end at "a" and pass as
  // inside.
  EXPECT_FALSE(ZipEntryName::Parse(std::string("a\0b", 3)).inside);
}

}  // namespace
