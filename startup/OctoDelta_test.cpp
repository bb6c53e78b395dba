// Binary deltas: results of well-formed deltas, and the refusals of malformed ones.
#include "startup/OctoDelta.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvl/testing/TempFolder.h"
#include "startup/OctoDeltaWriter_testing.h"

namespace {

using KVL::testing::TempFolder;

std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

const std::vector<uint8_t> kBasis = Bytes("0123456789abcdef");

TEST(OctoDeltaTest, BuildsTheResultFromCopiesAndData) {
  struct Case {
    const char* what;
    OctoDeltaWriter delta;
    std::string result;
  };
  const Case cases[] = {
      {"copies and data in any order", OctoDeltaWriter().Copy(10, 6).Data("--").Copy(0, 4),
       "abcdef--0123"},
      {"the same part twice", OctoDeltaWriter().Copy(0, 2).Copy(0, 2), "0101"},
      {"data only", OctoDeltaWriter().Data("fresh"), "fresh"},
      {"a copy of nothing at the end", OctoDeltaWriter().Copy(16, 0).Data("x"), "x"},
      {"no commands: the empty result", OctoDeltaWriter(), ""},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(OctoDelta::ApplyBytes(kBasis, c.delta.Build(Bytes(c.result)), out, error))
        << c.what << ": " << error;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.result) << c.what;
  }
}

TEST(OctoDeltaTest, RefusesMalformedDeltasWithAReason) {
  const std::vector<uint8_t> good = OctoDeltaWriter().Copy(0, 4).Data("xy").Build(Bytes("0123xy"));
  auto cut = [&](size_t length) {
    return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(length));
  };
  auto edited = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  const size_t header =
      10 + 5 + 4 + 20 + 3;  // signature, version, "SHA1", hash length, hash, ">>>"
  struct Case {
    const char* what;
    std::vector<uint8_t> delta;
    const char* reason;  // a part of the error
  };
  const Case cases[] = {
      {"empty", {}, "cut short"},
      {"another signature", edited(0, 'X'), "no binary delta"},
      {"version 2", edited(9, 2), "version 2"},
      {"another hash algorithm", edited(11, 'M'), "not supported"},
      {"a hash of 16 bytes", edited(15, 16), "16 bytes"},
      {"cut in the hash", cut(30), "cut short"},
      {"no end of metadata", edited(header - 1, '?'), ">>>"},
      {"cut in a copy command", cut(header + 9), "cut short"},
      {"cut in a data command's bytes", cut(good.size() - 1), "cut short"},
      {"an unknown command", OctoDeltaWriter().Raw(std::vector<uint8_t>{0x42}).Build({}),
       "unknown delta command 0x42"},
      {"a copy past the basis", OctoDeltaWriter().Copy(12, 5).Build({}), "outside the basis"},
      {"a copy at a negative offset", OctoDeltaWriter().Copy(-1, 1).Build({}), "outside the basis"},
      {"a copy whose end overflows", OctoDeltaWriter().Copy(8, INT64_MAX).Build({}),
       "outside the basis"},
      {"data longer than the delta",
       OctoDeltaWriter()
           .Raw(std::vector<uint8_t>{0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 'a'})
           .Build({}),
       "cut short"},
      {"a result with another hash", OctoDeltaWriter().Copy(0, 4).Data("xy").Build(Bytes("0123xz")),
       "hash"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(OctoDelta::ApplyBytes(kBasis, c.delta, out, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(OctoDeltaTest, FilesReportBothProgressesToTheEnd) {
  TempFolder folder;
  TempFolder::WriteText(folder / "basis", "0123456789abcdef");
  const std::vector<uint8_t> delta = OctoDeltaWriter().Copy(4, 4).Data("!").Build(Bytes("4567!"));
  TempFolder::WriteText(folder / "delta", std::string(delta.begin(), delta.end()));
  DeltaProgress apply, hash;
  std::string error;
  ASSERT_TRUE(OctoDelta::ApplyFiles(folder / "basis", folder / "delta", folder / "out", &apply,
                                    &hash, error))
      << error;
  EXPECT_EQ(TempFolder::ReadText(folder / "out"), "4567!");
  EXPECT_FLOAT_EQ(apply.Percent.load(), 1.0f);
  EXPECT_TRUE(apply.IsEnd.load());
  EXPECT_TRUE(hash.IsEnd.load());

  EXPECT_FALSE(OctoDelta::ApplyFiles(folder / "missing", folder / "delta", folder / "out2", nullptr,
                                     nullptr, error));
  EXPECT_NE(error.find("opening the basis"), std::string::npos) << error;
}

}  // namespace
