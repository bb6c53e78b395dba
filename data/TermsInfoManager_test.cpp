// The terms table: running numbers across loads and the document look-up.
#include "data/TermsInfoManager.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"

namespace {

using TermsTest = TableTest<TermsInfoManager>;

TEST_F(TermsTest, RowsTakeTheCounterWhichRunsOnAcrossLoads) {
  Load(R"(<Row Order="1"/><Row Order="2"/>)");
  EXPECT_NE(table().GetInfoByIntKey(1), nullptr);
  EXPECT_NE(table().GetInfoByIntKey(2), nullptr);
  // The second load replaces the rows but not the counter: its single row gets number 3, and
  // numbers 1 and 2 are gone.
  Load(R"(<Row Order="1"/>)");
  EXPECT_EQ(table().Count(), 1);
  EXPECT_EQ(table().GetInfoByIntKey(1), nullptr);
  EXPECT_NE(table().GetInfoByIntKey(3), nullptr);
}

TEST_F(TermsTest, ALanguagesOwnDocumentWinsOverTheDefault) {
  const std::string base =
      R"(<Row Order="1" Localize="en" IsDefault="true" FileName="terms_en" TextSize="20"/>)"
      R"(<Row Order="1" Localize="ko" FileName="terms_ko"/>)"
      R"(<Row Order="2" Localize="ja" FileName="privacy_ja"/>)";
  Load(base);
  // Languages are compared exactly, so "KO" misses the "ko" row and gets the default one. Order 2
  // has no default row, so "en" finds nothing there, and order 3 has no rows at all.
  const struct {
    int order;
    const char* localize;
    const char* file;  // null: none
  } cases[] = {{1, "ja", "terms_en"},   {1, "ko", "terms_ko"}, {1, "KO", "terms_en"},
               {2, "ja", "privacy_ja"}, {2, "en", nullptr},    {3, "en", nullptr}};
  for (const auto& c : cases) {
    const TermsInfo* info = table().FindTerms(c.order, c.localize);
    // A null result is turned into "(none)" on both sides, so a missing document shows up as a
    // text difference instead of a null access.
    EXPECT_EQ(info ? info->FileName : std::string("(none)"), c.file ? c.file : "(none)")
        << c.order << c.localize;
  }
  EXPECT_EQ(table().FindTerms(1, "ja")->TextSize, 20);
  Reset();
  // The Japanese row now follows the default one in the table and still has to win.
  Load(base + R"(<Row Order="1" Localize="ja" FileName="terms_ja"/>)");
  EXPECT_EQ(table().FindTerms(1, "ja")->FileName, "terms_ja");
}

}  // namespace
