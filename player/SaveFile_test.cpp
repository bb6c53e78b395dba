/*
 * Checks the save file layer against real files in a test folder, reaching each file through the
 * fixture's Path. The cases follow a file's life: an account id becomes part of a file name, a
 * document is saved and loaded back, unreadable files are moved aside, and a failed write leaves
 * the old file alone. Several tests read the raw bytes beside the returned state, because the
 * state alone would not show what happened on disk.
 */
#include "player/SaveFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "player/PlayerTestKit_test.h"

namespace {

class SaveFileTest : public ::testing::Test {
 protected:
  PlayerTestKit kit;
  std::string Path(const std::string& name) { return kit.Doc(name); }
};

TEST_F(SaveFileTest, NamePartKeepsSafeIdsAndMakesTheOthersSafeAndDistinct) {
  struct Row {
    std::string id;
    std::string expected;  // empty: made safe (checked below)
  };
  const Row rows[] = {
      {"1234567890", "1234567890"},
      {"user.name@mail-host+x_1", "user.name@mail-host+x_1"},
      {"", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(SaveFile::NamePart(row.id), row.expected) << row.id;

  // Each id breaks a different part of the rule: separators, a drive colon, bytes outside ASCII, a
  // newline. The 200 "z" characters are all allowed, so that id is changed for its length alone.
  const std::string unsafe[] = {"../../etc/passwd",    "a/b",         "a_b\\", "C:\\x",
                                std::string(200, 'z'), "ti\xC3\xA9n", "a\nb"};
  std::vector<std::string> made;
  for (const std::string& id : unsafe) {
    const std::string part = SaveFile::NamePart(id);
    // 57 is the longest altered name: 48 characters of text, the "~" and 8 hexadecimal digits.
    EXPECT_LE(part.size(), 57u) << id;
    EXPECT_EQ(part.find_first_of("/\\\n:"), std::string::npos) << id;
    EXPECT_NE(part.find('~'), std::string::npos) << id;
    made.push_back(part);
  }
  // "a/b" must not share a file with the safe id "a_b", nor with "a_b\".
  EXPECT_NE(SaveFile::NamePart("a/b"), SaveFile::NamePart("a_b"));
  // Indexes 1 and 2 are "a/b" and "a_b\", so the order of the unsafe array matters here.
  EXPECT_NE(made[1], made[2]);
}

TEST_F(SaveFileTest, ARoundTripIsEncipheredAndAMissingFileIsJustAbsent) {
  pugi::xml_document doc;
  doc.append_child("Root").append_attribute("Secretish").set_value("plain words");
  ASSERT_TRUE(SaveFile::Save(Path("a.dat"), doc));
  EXPECT_EQ(KVL::testing::TempFolder::ReadText(Path("a.dat")).find("plain words"),
            std::string::npos);

  const SaveFile::Loaded loaded = SaveFile::Load(Path("a.dat"), "Root");
  ASSERT_EQ(loaded.state, SaveFile::State::Loaded);
  EXPECT_STREQ(loaded.Root().attribute("Secretish").value(), "plain words");

  EXPECT_EQ(SaveFile::Load(Path("none.dat"), "Root").state, SaveFile::State::Missing);
}

TEST_F(SaveFileTest, AnUnreadableFileIsSetAsideWithAWarningAndNeverOverwritten) {
  struct Row {
    const char* what;
    std::string bytes;
  };
  // "<Root/>" is well-formed XML with the expected root, so that row can only be refused at the
  // deciphering step.
  const Row rows[] = {
      {"not enciphered", "<Root/>"},
      {"truncated", std::string("\x01\x02\x03\x04\x05\x06\x07", 7)},
      {"empty", ""},
  };
  int n = 0;
  for (const Row& row : rows) {
    // Each row gets its own name (bad0.dat, bad1.dat, bad2.dat), so each first set-aside copy ends
    // in plain ".corrupt". The block after the loop relies on bad0.dat.corrupt still being there.
    const std::string name = "bad" + std::to_string(n++) + ".dat";
    KVL::testing::TempFolder::WriteText(Path(name), row.bytes);
    engine::testing::LogCapture log;
    const SaveFile::Loaded loaded = SaveFile::Load(Path(name), "Root");
    EXPECT_EQ(loaded.state, SaveFile::State::SetAside) << row.what;
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "kept as")) << row.what;
    EXPECT_EQ(KVL::testing::TempFolder::ReadText(Path(name + ".corrupt")), row.bytes) << row.what;
  }
  // A file of another kind (another root) is set aside beside the earlier one, not over it.
  pugi::xml_document other;
  other.append_child("Other");
  // The name bad0.dat is free again because the loop's load renamed the file away. This one
  // deciphers and parses; only its root differs.
  ASSERT_TRUE(SaveFile::Save(Path("bad0.dat"), other));
  EXPECT_EQ(SaveFile::Load(Path("bad0.dat"), "Root").state, SaveFile::State::SetAside);
  EXPECT_EQ(KVL::testing::TempFolder::ReadText(Path("bad0.dat.corrupt")), "<Root/>");
  EXPECT_FALSE(KVL::testing::TempFolder::ReadText(Path("bad0.dat.corrupt1")).empty());
}

TEST_F(SaveFileTest, AFailureBeforeTheRenameKeepsTheOldFile) {
  pugi::xml_document first;
  first.append_child("Root").append_attribute("v").set_value("1");
  ASSERT_TRUE(SaveFile::Save(Path("s.dat"), first));
  const std::string before = KVL::testing::TempFolder::ReadText(Path("s.dat"));

  // Returning false from the hook makes the write fail at its last step, after the new content has
  // been prepared.
  AtomicFile::BeforeRename = [](const std::string&) { return false; };
  pugi::xml_document second;
  second.append_child("Root").append_attribute("v").set_value("2");
  engine::testing::LogCapture log;
  EXPECT_FALSE(SaveFile::Save(Path("s.dat"), second));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "previous file is kept"));
  EXPECT_EQ(KVL::testing::TempFolder::ReadText(Path("s.dat")), before);
  // The folder holds s.dat alone, so the failed write left no temporary file behind.
  EXPECT_EQ(kit.DocFiles(), std::vector<std::string>{"s.dat"});
}

}  // namespace
