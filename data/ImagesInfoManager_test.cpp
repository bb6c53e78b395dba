// The images table: groups spread over rows, the free values and the look-ups.
#include "data/ImagesInfoManager.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"

namespace {

using ImagesTest = TableTest<ImagesInfoManager>;

TEST_F(ImagesTest, RowsOfOneNameFormAGroup) {
  // The Shop row between the two Lobby rows does not split their group, and the row with the empty
  // UIName is dropped, which leaves two groups from four rows.
  Load(R"(<Row UIName="Lobby" ID="bg" Image="lobby_bg" Value_1="3" Value_2="1.5"/>)"
       R"(<Row UIName="Shop" ID="bg" Image="shop_bg"/>)"
       R"(<Row UIName="" ID="x" Image="lost"/>)"
       R"(<Row UIName="Lobby" ID="fg" Image="lobby_fg"/>)");
  ASSERT_EQ(table().Count(), 2);
  const ImagesInfo& lobby = *table().GetInfoByStrKey("Lobby");
  // Lobby comes first in the text, so it took number 1.
  EXPECT_EQ(table().GetInfoByIntKey(1), &lobby);
  EXPECT_EQ(lobby.GetImageCount(), 2);
  EXPECT_EQ(lobby.GetImage(), "lobby_bg");
  EXPECT_EQ(lobby.GetImage("fg"), "lobby_fg");
  EXPECT_EQ(lobby.GetImage("none"), "");
  EXPECT_EQ(lobby.GetImageInfo("bg")->Value_1, 3.0f);
  EXPECT_EQ(lobby.GetImageInfo("bg")->Value_2, 0.0f);  // not a whole number
  // On the table a single argument is the group's name; on a group, as above, it is an image id.
  EXPECT_EQ(table().GetImage("Shop"), "shop_bg");
  EXPECT_EQ(table().GetImage("Lobby", "fg"), "lobby_fg");
  EXPECT_EQ(table().GetImage("Nowhere"), "");
  EXPECT_EQ(table().GetImage("Nowhere", "bg"), "");
}

TEST_F(ImagesTest, VectorsNeedExactlyTwoNumbers) {
  const struct {
    const char* text;
    float x, y;
  } cases[] = {{"1.5,-2", 1.5f, -2.0f}, {"7", 0, 0}, {"1,2,3", 0, 0}, {"a,b", 0, 0}, {"", 0, 0}};
  for (const auto& c : cases) {
    // Each case needs an empty table: otherwise its row would join the group "G" of the case
    // before, and ImageList[0] would still hold the first vector.
    Reset();
    Load(std::string(R"(<Row UIName="G" VecValue_1=")") + c.text + R"("/>)");
    const engine::Vector2 v = table().GetInfoByStrKey("G")->ImageList[0].VecValue_1;
    EXPECT_EQ(v.x, c.x) << c.text;
    EXPECT_EQ(v.y, c.y) << c.text;
  }
}

}  // namespace
