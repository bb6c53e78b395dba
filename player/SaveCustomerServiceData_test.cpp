/*
 * Checks the history through real save files: entries are added, the singleton is dropped and made
 * again, and a fresh Load must bring back the same data. SaveData::LoadUserData comes before each
 * first Load because it sets the login that names the file.
 */
#include "player/SaveCustomerServiceData.h"

#include <gtest/gtest.h>

#include "player/PlayerTestKit_test.h"

namespace {

class SaveCustomerServiceDataTest : public ::testing::Test {
 protected:
  // The singleton outlives a single test, so it is cleared on both sides; otherwise a loaded path
  // and its entries would leak into the next test.
  SaveCustomerServiceDataTest() { SaveCustomerServiceData::ClearInstance(); }
  ~SaveCustomerServiceDataTest() override { SaveCustomerServiceData::ClearInstance(); }
  static SaveCustomerServiceData::SavedContentsData Entry(int32_t category,
                                                          const std::string& contents) {
    SaveCustomerServiceData::SavedContentsData entry;
    entry.category_idn = category;
    entry.contents = contents;
    entry.email = "me@example.com";
    entry.submit_server_time = PlayerTestKit::kNow;
    return entry;
  }
  PlayerTestKit kit;
};

TEST_F(SaveCustomerServiceDataTest, TheHistoryKeepsTheNewestUpToTheLimitPerAccount) {
  SaveData::LoadUserData("cs-user", LoginPlatform::Google, 4, true);
  SaveCustomerServiceData& history = SaveCustomerServiceData::Instance();
  history.Load();
  // The line break and the markup characters make this entry need conversion before it is written
  // as XML.
  history.AddData(Entry(1, "first\nline two <&>"), 2);
  history.AddData(Entry(2, "second"), 2);
  // The third entry exceeds the limit of 2, so "first" is dropped and "second" moves to index 0.
  history.AddData(Entry(3, "third"), 2);
  ASSERT_EQ(history.mSavedList().size(), 2u);
  EXPECT_EQ(history.mSavedList()[0].contents, "second");

  // Dropping the instance forces the next Load to read the file instead of returning early for a
  // path already loaded.
  SaveCustomerServiceData::ClearInstance();
  SaveCustomerServiceData& again = SaveCustomerServiceData::Instance();
  again.Load();
  EXPECT_EQ(again.mLastSavedEmail, "me@example.com");
  ASSERT_EQ(again.mSavedList().size(), 2u);
  EXPECT_EQ(again.mSavedList()[1].contents, "third");
  EXPECT_EQ(again.mSavedList()[1].submit_server_time, PlayerTestKit::kNow);
  EXPECT_EQ(kit.Plain(SaveCustomerServiceData::FileName("cs-user", LoginPlatform::Google, 4))
                    .find("me@example.com") != std::string::npos,
            true);
  // The address is readable in the decoded text above but must not appear in the raw file.
  EXPECT_EQ(KVL::testing::TempFolder::ReadText(
                kit.Doc(SaveCustomerServiceData::FileName("cs-user", LoginPlatform::Google, 4)))
                .find("example"),
            std::string::npos);

  // Another account starts with an empty history.
  SaveData::LoadUserData("cs-other", LoginPlatform::Google, 4, true);
  // The same instance loads again: the other login gives another path, so the old entries and
  // address are cleared.
  again.Load();
  EXPECT_TRUE(again.mSavedList().empty());
  EXPECT_TRUE(again.mLastSavedEmail.empty());
}

TEST_F(SaveCustomerServiceDataTest, MultiLineTextSurvivesTheFile) {
  SaveData::LoadUserData("cs-user", LoginPlatform::Google, 4, true);
  SaveCustomerServiceData::Instance().Load();
  SaveCustomerServiceData::Instance().AddData(Entry(1, "a\nb\tc & <d>"), 5);
  SaveCustomerServiceData::ClearInstance();
  SaveCustomerServiceData::Instance().Load();
  EXPECT_EQ(SaveCustomerServiceData::Instance().mSavedList().at(0).contents, "a\nb\tc & <d>");
}

}  // namespace
