// The client's start-up ports: the terms popup reads its documents from the terms table.
#include "startup/StartupPorts.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"
#include "data/TermsInfoManager.h"

namespace {

using StartupPortsTermsTest = TableTest<TermsInfoManager>;

TEST_F(StartupPortsTermsTest, TheClientsTermsLookUpAnswersFromTheTermsTable) {
  StartupPorts::InstallClient();
  const auto& find = StartupPorts::Data().findTerms;
  ASSERT_TRUE(find);
  EXPECT_FALSE(find(1, "en").has_value()) << "no table loaded: no document";

  Load(R"(<Row Order="1" Localize="en" IsDefault="true" FileName="terms_en" TextSize="20"/>)"
       R"(<Row Order="2" Localize="ko" FileName="privacy_ko"/>)");
  const std::optional<StartupPorts::TermsRow> fallback = find(1, "ko");
  ASSERT_TRUE(fallback.has_value());
  EXPECT_EQ(fallback->order, 1);
  EXPECT_TRUE(fallback->isDefault);
  EXPECT_EQ(fallback->localize, "en");
  EXPECT_EQ(fallback->textSize, 20);
  EXPECT_EQ(fallback->fileName, "terms_en");
  EXPECT_EQ(find(2, "ko")->fileName, "privacy_ko");
  EXPECT_FALSE(find(2, "en").has_value()) << "order 2 has no default row";
  StartupPorts::Reset();
}

}  // namespace
