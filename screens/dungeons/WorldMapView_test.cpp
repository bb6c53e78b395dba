// The world map's picture, where it stands and what moves on it: the pieces laid out to the
// screen's height and cut where the open map ends, the map brought to a dungeon, the clouds, and
// a newly opened dungeon's opening effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DungeonInfoManager.h"
#include "data/WorldMapIconInfoManager.h"
#include "engine/ui/UITexture.h"
#include "player/PlayerDungeonData.h"
#include "screens/dungeons/DungeonScene_test.h"
#include "screens/dungeons/PAGE_WorldDungeonMap.h"
#include "screens/dungeons/WorldMapLayout.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

namespace {

using dungeon_testing::Account;
using dungeon_testing::DungeonScene;

TEST(WorldMapLayoutTest, PiecesScaleToTheScreenHeightAndTheOpenWidthCutsThem) {
  struct Case {
    const char* what;
    std::vector<engine::Vector2> sizes;
    float max_width;
    float scale;
    std::vector<float> widths;  // 0: hidden
    float uv_of_last_shown;
    float total;
    bool drag;
  };
  const Case cases[] = {
      {"one piece the size of the screen", {{1440, 960}}, -1, 1, {1440}, 1, 1440, false},
      {"half-height pieces double", {{2000, 480}, {2000, 480}}, -1, 2, {4000, 4000}, 1, 8000, true},
      {"the open width cuts the second piece and hides the third",
       {{1000, 960}, {1000, 960}, {1000, 960}}, 1800, 1, {1000, 800, 0}, 0.8f, 1800, true},
      {"an open width under the screen's still fills the screen", {{2000, 960}}, 600, 1, {1440}, 0.72f, 1440, false},
      {"the open width counts in picture pixels", {{1000, 480}, {1000, 480}}, 1500, 2, {2000, 1000}, 0.5f, 3000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const world_map::Layout layout = world_map::LayoutPieces(1440, 960, c.sizes, c.max_width);
    EXPECT_FLOAT_EQ(layout.scale, c.scale);
    ASSERT_EQ(layout.pieces.size(), c.widths.size());
    float x = 0;
    float lastUv = 0;
    for (size_t k = 0; k < c.widths.size(); ++k) {
      const world_map::Piece& piece = layout.pieces[k];
      EXPECT_EQ(piece.shown, c.widths[k] > 0) << k;
      if (!piece.shown) continue;
      EXPECT_FLOAT_EQ(piece.x, x) << "pieces lie side by side";
      EXPECT_FLOAT_EQ(piece.width, c.widths[k]) << k;
      x += piece.width;
      lastUv = piece.uv_width;
    }
    EXPECT_NEAR(lastUv, c.uv_of_last_shown, 1e-4);
    EXPECT_FLOAT_EQ(layout.total_width, c.total);
    EXPECT_EQ(layout.drag, c.drag);
  }
}

TEST(WorldMapLayoutTest, PieceNamesAndTheCentringStayInsideTheMap) {
  EXPECT_EQ(world_map::PieceName("worldmap", 1, 0), "worldmap");
  EXPECT_EQ(world_map::PieceName("worldmap", 3, 0), "worldmap_01");
  EXPECT_EQ(world_map::PieceName("worldmap", 12, 10), "worldmap_11");
  struct Case {
    float target, map, root, expected;
  };
  const Case cases[] = {
      {200, 3000, 1440, 0},        // near the left edge: the map stays at its start
      {2000, 3000, 1440, -1280},   // the point meets the centre
      {2900, 3000, 1440, -1560},   // near the right edge: the map's end meets the screen's
      {900, 1000, 1440, 0},        // a map narrower than the screen never moves
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(world_map::CenterOffset(c.target, c.map, c.root), c.expected) << c.target;
  }
}

// Effects that last a given time, and what was asked of them.
class TimedEffects : public SoundPort {
 public:
  TimedEffects(std::vector<std::string>& calls, float length) : calls_(calls), length_(length) {}
  void PlayOneShot(std::string_view sound) override { calls_.push_back("sound " + std::string(sound)); }
  bool LoadEffectImmediate(std::string_view id, int) override {
    calls_.push_back("load " + std::string(id));
    return true;
  }
  float PlayEffectEmitterStaticName(std::string_view id, std::string_view emitter) override {
    calls_.push_back("play " + std::string(id) + " " + std::string(emitter));
    return length_;
  }
  void DestroyEffect(std::string_view id) override { calls_.push_back("destroy " + std::string(id)); }

 private:
  std::vector<std::string>& calls_;
  float length_;
};

class WorldMapViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    DungeonScene::Login(Account{});
    DungeonInfoManager::Instance().ImmediateLoad(
        R"(<DataList version="1" data_id="TBL_Dungeon">)"
        R"(<Row IDN="1" ID="Forest" Stage="1" UseSP="6" Step="1" MobID_1="Goblin" MobLv_1="3"/>)"
        R"(<Row IDN="2" ID="Swamp" Stage="1" UseSP="6" Step="1" MobID_1="Goblin" MobLv_1="3"/>)"
        R"(<Row IDN="3" ID="Peak" Stage="1" UseSP="6" Step="1" MobID_1="Goblin" MobLv_1="3"/>)"
        R"(</DataList>)");
    // Three pieces of the template's size; dungeon 2's icon ends the open map at 1800 + 500.
    WorldMapIconInfoManager::Instance().ImmediateLoad(
        R"(<DataList version="1" data_id="TBC_WorldMapIcon" WorldMapImage="worldmap" WorldMapSplit="3" )"
        R"(CloudDurationRange="4,4" CloudLengthRange="100,100">)"
        R"(<Row DungeonIDN="900" StageIDX="0" IconPosition="100,700"/>)"
        R"(<Row DungeonIDN="1" StageIDX="1" IconPosition="1600,400"/>)"
        R"(<Row DungeonIDN="2" StageIDX="1" IconPosition="1800,400"/>)"
        R"(<Row DungeonIDN="3" StageIDX="1" IconPosition="2600,400"/>)"
        R"(<Row DungeonIDN="911" StageIDX="0" IconPosition="400,200" CloudMoveDir="Right"/>)"
        R"(<Row DungeonIDN="912" StageIDX="0" IconPosition="2500,200"/>)"
        R"(</DataList>)");
    s_.CaptureRequests();
  }
  void TearDown() override { SoundPort::Reset(); }

  PAGE_WorldDungeonMap* Page() { return h_.Find<PAGE_WorldDungeonMap>("**/PAGE_WorldDungeonMap"); }
  float MapX() { return h_.Find("**/PAGE_WorldDungeonMap/Icons")->transform().localPosition().x; }

  engine::testing::Harness h_;
  DungeonScene s_{h_};
};

TEST_F(WorldMapViewTest, TheMapEndsPastTheFirstClosedDungeonAndOpensOnTheCurrentOne) {
  ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap"));
  h_.Seconds(1.0f);
  PAGE_WorldDungeonMap* page = Page();
  ASSERT_NE(page, nullptr);
  ASSERT_FLOAT_EQ(page->m_RootWidth, 1440.0f);
  EXPECT_FLOAT_EQ(page->MaxWidth(), 2300.0f);
  EXPECT_FLOAT_EQ(page->m_MapWidth, 2300.0f);
  EXPECT_TRUE(page->MapDragEnabled());
  ASSERT_EQ(page->Backgrounds().size(), 3u);
  auto* second = h_.Find<UITexture>("**/PAGE_WorldDungeonMap/Icons/Background_02");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->width(), 860) << "cut where the open map ends";
  EXPECT_NEAR(second->uvRect().width, 860.0f / 1440.0f, 1e-4);
  EXPECT_EQ(page->Backgrounds()[0]->ImageTag(), "worldmap_worldmap_01");
  EXPECT_FALSE(h_.Find("**/PAGE_WorldDungeonMap/Icons/Background_03")->activeSelf());
  // Dungeon 1 at 1600 would need -880 to meet the centre; the map's end stops it at -860.
  EXPECT_NEAR(MapX(), -720.0f - 860.0f, 1.0f);

  // The first cloud drifts right; the one past the open map is hidden.
  auto* near = h_.Find<PWDM_DungeonCloud>("**/PAGE_WorldDungeonMap/Icons/Cloud_1");
  auto* far = h_.Find<PWDM_DungeonCloud>("**/PAGE_WorldDungeonMap/Icons/Cloud_2");
  ASSERT_NE(near, nullptr);
  ASSERT_NE(far, nullptr);
  EXPECT_FALSE(far->gameObject().activeSelf());
  EXPECT_TRUE(near->IsPlaying());
  h_.Seconds(2.0f);
  EXPECT_GT(near->transform().localPosition().x, 400.0f + 10.0f);

  // Centring springs to a dungeon, and a dungeon without an icon moves nothing.
  page->CenterOnDungeon(900, false);
  h_.Seconds(2.0f);
  EXPECT_NEAR(MapX(), -720.0f, 1.0f) << "the town near the left edge: the map at its start";
  page->CenterOnDungeon(77, true);
  h_.Frames(3);
  EXPECT_NEAR(MapX(), -720.0f, 1.0f);
}

TEST_F(WorldMapViewTest, ANewlyOpenedDungeonOpensOnlyAfterItsEffectWithInputLockedMeanwhile) {
  std::vector<std::string> calls;
  SoundPort::Install(std::make_unique<TimedEffects>(calls, 3.0f));
  PlayerDungeonData& model = PlayerDungeonData::Instance();
  CS_WorldDungeonConfig config = *model.DungeonConfig();
  config.max_dungeon_idn = 2;
  model.UpdateDungeonConfig(config, model.HeavenialConfig());
  model.WorldDungeonLastCompleteIDN = 1;
  model.WorldDungeonNewOpen = true;
  model.LAST_SELECTED_DUNGEON_IDN = 1;
  ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap"));
  h_.Seconds(1.0f);
  EXPECT_TRUE(calls.empty()) << "the effect waits for the achievements";
  s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
  h_.Frames(2);
  PAGE_WorldDungeonMap* page = Page();
  ASSERT_NE(page, nullptr);
  const PWDM_DungeonIcon* swamp = nullptr;
  for (const auto& icon : page->DungeonIcons()) {
    if (icon && icon->DungeonIDN() == 2) swamp = icon.get();
  }
  ASSERT_NE(swamp, nullptr);
  EXPECT_FALSE(swamp->DungeonEnabled()) << "closed while the effect plays";
  EXPECT_TRUE(DungeonScene::InputLocked());
  EXPECT_EQ(model.LAST_SELECTED_DUNGEON_IDN, 0) << "the new dungeon, not the last one played, is next";
  EXPECT_EQ(calls, (std::vector<std::string>{"load UI_DungeonOpen", "play UI_DungeonOpen Act", "sound UI_NewDungeon"}));
  h_.Seconds(0.5f);
  EXPECT_FALSE(swamp->DungeonEnabled()) << "it opens two seconds before the effect ends";
  h_.Seconds(1.0f);
  EXPECT_TRUE(swamp->DungeonEnabled());
  EXPECT_FALSE(DungeonScene::InputLocked());
  h_.Seconds(1.5f);
  EXPECT_NEAR(swamp->m_DungeonNameFrame->alpha(), 1.0f, 0.01f) << "its name fades in";
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr) << "no stage popup opens by itself";

  s_.shell.main->LoadPage("PAGE_Main");
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_Main"));
  EXPECT_EQ(calls.back(), "destroy UI_DungeonOpen");
}

}  // namespace
