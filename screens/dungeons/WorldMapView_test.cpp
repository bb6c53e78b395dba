// The world map's picture, where it stands and what moves on it: the pieces laid out to the
// screen's height and cut where the open map ends, the map brought to a dungeon, the clouds, and
// a newly opened dungeon's opening effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/UI_MenuBase.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/DialogueGuideInfoManager.h"
#include "data/DungeonInfoManager.h"
#include "data/WorldMapIconInfoManager.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIPath.h"
#include "engine/ui/UITexture.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/SaveData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/dialogue/UI_Dialogue.h"
#include "screens/dungeons/DungeonScene_test.h"
#include "screens/dungeons/PAGE_WorldDungeonMap.h"
#include "screens/dungeons/POPUP_WorldDungeonStage.h"
#include "screens/dungeons/PWDM_DungeonIcon.h"
#include "screens/dungeons/WorldMapLayout.h"
#include "screens/home/UIMainUnlockTemplate.h"
#include "screens/home/UIOpenWaitAlarm.h"
#include "screens/home/UI_Menu.h"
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
       {{1000, 960}, {1000, 960}, {1000, 960}},
       1800,
       1,
       {1000, 800, 0},
       0.8f,
       1800,
       true},
      {"an open width under the screen's still fills the screen",
       {{2000, 960}},
       600,
       1,
       {1440},
       0.72f,
       1440,
       false},
      {"the open width counts in picture pixels",
       {{1000, 480}, {1000, 480}},
       1500,
       2,
       {2000, 1000},
       0.5f,
       3000,
       true},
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
      {200, 3000, 1440, 0},       // near the left edge: the map stays at its start
      {2000, 3000, 1440, -1280},  // the point meets the centre
      {2900, 3000, 1440, -1560},  // near the right edge: the map's end meets the screen's
      {900, 1000, 1440, 0},       // a map narrower than the screen never moves
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(world_map::CenterOffset(c.target, c.map, c.root), c.expected) << c.target;
  }
}

// Effects that last a given time, and what was asked of them.
class TimedEffects : public SoundPort {
 public:
  TimedEffects(std::vector<std::string>& calls, float length) : calls_(calls), length_(length) {}
  void PlayOneShot(std::string_view sound) override {
    calls_.push_back("sound " + std::string(sound));
  }
  bool LoadEffectImmediate(std::string_view id, int) override {
    calls_.push_back("load " + std::string(id));
    return true;
  }
  float PlayEffectEmitterStaticName(std::string_view id, std::string_view emitter) override {
    calls_.push_back("play " + std::string(id) + " " + std::string(emitter));
    return length_;
  }
  void DestroyEffect(std::string_view id) override {
    calls_.push_back("destroy " + std::string(id));
  }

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
        R"(<Row DungeonIDN="1" StageIDX="1" IconPosition="1600,400" EffectPosition="1620,350"/>)"
        R"(<Row DungeonIDN="2" StageIDX="1" IconPosition="1800,400"/>)"
        R"(<Row DungeonIDN="3" StageIDX="1" IconPosition="2600,400"/>)"
        R"(<Row DungeonIDN="911" StageIDX="0" IconPosition="400,200" CloudMoveDir="Right"/>)"
        R"(<Row DungeonIDN="912" StageIDX="0" IconPosition="2500,200"/>)"
        R"(</DataList>)");
    s_.CaptureRequests();
  }
  void TearDown() override { SoundPort::Reset(); }

  PAGE_WorldDungeonMap* Page() { return h_.Find<PAGE_WorldDungeonMap>("**/PAGE_WorldDungeonMap"); }
  // Dungeon 1 cleared and dungeon 2, the last of the configuration, the next one to open.
  static PlayerDungeonData& SecondDungeonNext(bool newOpen) {
    PlayerDungeonData& model = PlayerDungeonData::Instance();
    CS_WorldDungeonConfig config = *model.DungeonConfig();
    config.max_dungeon_idn = 2;
    model.UpdateDungeonConfig(config, model.HeavenialConfig());
    model.WorldDungeonLastCompleteIDN = 1;
    model.WorldDungeonNewOpen = newOpen;
    return model;
  }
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

// Without a dungeon asked for, the map comes back to the dungeon of the last battle (never past
// the map's highest), and before any battle to the one to play next.
// The icon's effect marker stands where its row puts it (y grows downwards in the table).
TEST_F(WorldMapViewTest, AnIconsEffectMarkerStandsAtItsRowsEffectPosition) {
  ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap"));
  h_.Frames(3);
  auto* icon = h_.Find<PWDM_DungeonIcon>("**/PAGE_WorldDungeonMap/Icons/01.Forest");
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->m_EffectPosition, nullptr);
  const engine::Vector3 at = icon->m_EffectPosition->transform().localPosition();
  EXPECT_FLOAT_EQ(at.x, 1620.0f);
  EXPECT_FLOAT_EQ(at.y, -350.0f);
}

// An icon's picture takes its sprite's size, the home-town icon's as any other's.
TEST_F(WorldMapViewTest, AnIconsPictureTakesTheSizeOfItsSprite) {
  ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap"));
  h_.Frames(3);
  auto* icon = h_.Find<PWDM_DungeonIcon>("**/PAGE_WorldDungeonMap/Icons/01.Forest");
  ASSERT_NE(icon, nullptr);
  UIAtlas atlas("WorldMapIcon");
  atlas.AddSprite({"Forest", 0, 0, 212, 148});
  atlas.AddSprite({"Kerkin", 212, 0, 300, 176});
  icon->m_DungeonIcon->set_atlas(&atlas);
  const WorldMapIconInfo* home = WorldMapIconInfoManager::Instance().GetInfoByIntKey(900);
  const WorldMapIconInfo* forest = WorldMapIconInfoManager::Instance().GetInfoByIntKey(1);
  ASSERT_TRUE(home != nullptr && forest != nullptr);
  struct Case {
    const WorldMapIconInfo* row;
    int width;
    int height;
  };
  for (const Case& c : {Case{forest, 212, 148}, Case{home, 300, 176}, Case{forest, 212, 148}}) {
    SCOPED_TRACE(c.row->DungeonIDN);
    icon->Setup(*Page(), c.row->StageDataList.front(), c.row->DungeonIDN, 1.0f);
    EXPECT_EQ(icon->m_DungeonIcon->width(), c.width);
    EXPECT_EQ(icon->m_DungeonIcon->height(), c.height);
  }
  icon->m_DungeonIcon->set_atlas(nullptr);
}

TEST_F(WorldMapViewTest, TheMapOpensOnTheLastPlayedDungeon) {
  WorldMapIconInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBC_WorldMapIcon" WorldMapImage="worldmap" WorldMapSplit="3">)"
      R"(<Row DungeonIDN="900" StageIDX="0" IconPosition="100,700"/>)"
      R"(<Row DungeonIDN="1" StageIDX="1" IconPosition="800,400"/>)"
      R"(<Row DungeonIDN="2" StageIDX="1" IconPosition="1800,400"/>)"
      R"(<Row DungeonIDN="3" StageIDX="1" IconPosition="2600,400"/>)"
      R"(</DataList>)");
  struct Case {
    int32_t lastPlayed;
    float mapX;  // the map's place: dungeon 1 centred, or dungeon 2
  };
  const Case cases[] = {{1, -720.0f + (720.0f - 800.0f)},
                        {0, -720.0f + (720.0f - 1800.0f)},
                        {7, -720.0f + (720.0f - 1800.0f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastPlayed);
    SecondDungeonNext(false);
    SaveData::Instance().set_LastOpenEffectWorldDungeonIDN(2);  // its opening is past
    SaveData::Instance().set_LastPlayedDungeonIDN(c.lastPlayed);
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap"));
    h_.Seconds(1.0f);
    ASSERT_NE(Page(), nullptr);
    ASSERT_EQ(Page()->CurrentDungeonIDN(), 2);
    EXPECT_NEAR(MapX(), c.mapX, 1.0f);
  }
}

// Past the map's end a dungeon shows only while the server announces its opening: closed, its
// plate at half and the lock hint with the date over it.
TEST_F(WorldMapViewTest, ADungeonAnnouncedPastTheMapsEndShowsClosedWithItsOpeningDate) {
  for (const bool announced : {false, true}) {
    SCOPED_TRACE(announced);
    SecondDungeonNext(false);
    SaveData::Instance().set_LastOpenEffectWorldDungeonIDN(2);  // its opening is past
    G2C_AccountLoginPostNotify post;
    CS_PageMainConfig config;
    config.content_openvalue_list.emplace();
    if (announced) {
      CS_PageMainContentOpenWithValueData wait;
      wait.content_type = eOpenWaitContents::WorldDungeon;
      wait.value = 3;
      wait.open_time = TolvTime::REAL_TIME().AddDays(2);
      config.content_openvalue_list->push_back(wait);
    }
    post.page_main_config = config;
    PlayerData::Instance().SetupFromLoginPost(post);
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap"));
    h_.Seconds(1.0f);
    auto* third = h_.Find<PWDM_DungeonIcon>("**/PAGE_WorldDungeonMap/Icons/03.Peak");
    ASSERT_NE(third, nullptr);
    auto* second = h_.Find<PWDM_DungeonIcon>("**/PAGE_WorldDungeonMap/Icons/02.Swamp");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->m_UnlockTemplate->gameObject().activeSelf())
        << "an open dungeon has no hint";
    EXPECT_FLOAT_EQ(second->m_DungeonNameFrame->alpha(), 1.0f);
    if (!announced) {
      EXPECT_FALSE(third->gameObject().activeSelf());
      continue;
    }
    ASSERT_TRUE(third->gameObject().activeSelf());
    EXPECT_FALSE(third->DungeonEnabled());
    EXPECT_FLOAT_EQ(third->m_DungeonIcon->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(third->m_DungeonNameFrame->alpha(), 0.5f);
    ASSERT_TRUE(third->m_UnlockTemplate->gameObject().activeSelf());
    EXPECT_EQ(third->m_UnlockTemplate->m_OpenWaitAlarm->m_Text->InternalKey(), "COMMON_OpenWait");
    EXPECT_FLOAT_EQ(third->m_UnlockTemplate->m_OpenWaitAlarm->m_Frame->alpha(), 1.0f);
    // Its picture's button (the map's end lies off screen here) says when it opens, opening
    // nothing.
    const KVL::DateTime opens = config.content_openvalue_list->front().open_time;
    third->OnDungeonClicked();
    EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("COMMON_OpenWaitAlarm",
                                                      TolvTime::ParserFullTimeMinute(opens)));
    EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr);
  }
}

TEST_F(WorldMapViewTest, ANewlyOpenedDungeonOpensOnlyAfterItsEffectWithInputLockedMeanwhile) {
  std::vector<std::string> calls;
  SoundPort::Install(std::make_unique<TimedEffects>(calls, 3.0f));
  PlayerDungeonData& model = SecondDungeonNext(true);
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
  EXPECT_EQ(model.LAST_SELECTED_DUNGEON_IDN, 0)
      << "the new dungeon, not the last one played, is next";
  EXPECT_EQ(SaveData::Instance().LastOpenEffectWorldDungeonIDN(), 2) << "it plays once";
  EXPECT_EQ(calls, (std::vector<std::string>{"load UI_DungeonOpen", "play UI_DungeonOpen Act",
                                             "sound UI_NewDungeon"}));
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

// A finger on the screen (pixels from the bottom-left) drags the map; it comes to rest inside the
// map, which never shows past either end.
TEST_F(WorldMapViewTest, ADragMovesTheMapWhichComesToRestWithinItsEnds) {
  ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap"));
  s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
  h_.Seconds(1.0f);
  const float start = -720.0f - 860.0f;  // on dungeon 1, at the map's right end
  ASSERT_NEAR(MapX(), start, 1.0f);
  ASSERT_TRUE(Page()->m_MapScroll->enabled()) << "a map wider than the screen drags";
  struct Case {
    const char* what;
    float dx;         // screen pixels
    float low, high;  // where the map rests
  };
  const Case cases[] = {
      {"a short drag right shows more of the left", 300, start + 300, -720},
      {"a long drag right stops at the map's start", 2500, -720, -720},
      {"a long drag left stops at the map's end", -3000, start, start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h_.Drag(engine::Vector2(720, 200), engine::Vector2(720 + c.dx, 200), 10);
    h_.Seconds(2.0f);
    EXPECT_GE(MapX(), c.low - 1.0f);
    EXPECT_LE(MapX(), c.high + 1.0f);
  }
  // A drag stops a centring spring; a centring after it uses the same layer.
  Page()->CenterOnDungeon(900, false);
  h_.Seconds(2.0f);
  EXPECT_NEAR(MapX(), -720.0f, 1.0f);
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr)
      << "a drag over the icons opens nothing";
}

TEST_F(WorldMapViewTest, AMapNoWiderThanTheScreenDoesNotDrag) {
  WorldMapIconInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBC_WorldMapIcon" WorldMapImage="worldmap" WorldMapSplit="1">)"
      R"(<Row DungeonIDN="1" StageIDX="1" IconPosition="1200,400"/>)"
      R"(</DataList>)");
  ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap"));
  s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
  h_.Seconds(1.0f);
  EXPECT_FALSE(Page()->MapDragEnabled());
  EXPECT_NEAR(MapX(), -720.0f, 1.0f);
  h_.Drag(engine::Vector2(720, 200), engine::Vector2(320, 200), 10);
  h_.Seconds(1.0f);
  EXPECT_NEAR(MapX(), -720.0f, 1.0f);
}

// A dungeon opened by a clear whose effect never played (the client closed first) plays it on the
// next visit, once; one the player has already played in does not.
TEST_F(WorldMapViewTest, AMissedOpeningEffectPlaysOnceOnALaterVisit) {
  struct Case {
    const char* what;
    bool played;  // the next dungeon has stage records
    bool effect;
  };
  const Case cases[] = {{"never played", false, true}, {"already played", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> calls;
    SoundPort::Install(std::make_unique<TimedEffects>(calls, 3.0f));
    PlayerDungeonData& model = SecondDungeonNext(false);
    SaveData::Instance().set_LastOpenEffectWorldDungeonIDN(0);
    if (c.played) {
      std::vector<CS_WorldDungeonStageData> records(1);
      records[0].stage_idx = 1;
      model.UpdateWorldDungeonStage(2, records);
    }
    const size_t asked = s_.Sent("C2G_WorldDungeonStageInfoGet").size();
    s_.shell.main->LoadPage("PAGE_WorldDungeonMap");
    h_.Frames(10);
    if (!c.played) {
      ASSERT_EQ(s_.Sent("C2G_WorldDungeonStageInfoGet").size(), asked + 1)
          << "the stages are fetched first";
      EXPECT_EQ(s_.Sent("C2G_WorldDungeonStageInfoGet")
                    .back()
                    ->As<C2G_WorldDungeonStageInfoGet>()
                    .dungeon_idn,
                2);
      model.UpdateWorldDungeonStage(2, std::vector<CS_WorldDungeonStageData>{});
      s_.Answer("C2G_WorldDungeonStageInfoGet", G2C_WorldDungeonStageInfoGetAck{});
      ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_WorldDungeonMap"));
    } else {
      EXPECT_EQ(s_.Sent("C2G_WorldDungeonStageInfoGet").size(), asked) << "its stages are known";
    }
    s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
    h_.Seconds(3.0f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "play UI_DungeonOpen Act"), c.effect ? 1 : 0);
    EXPECT_EQ(SaveData::Instance().LastOpenEffectWorldDungeonIDN(), 2);
    EXPECT_FALSE(DungeonScene::InputLocked());

    // The next visit plays nothing and asks for nothing.
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    calls.clear();
    const size_t before = s_.Sent("C2G_WorldDungeonStageInfoGet").size();
    ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap"));
    s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
    h_.Seconds(3.0f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "play UI_DungeonOpen Act"), 0);
    EXPECT_EQ(s_.Sent("C2G_WorldDungeonStageInfoGet").size(), before);
    const PWDM_DungeonIcon* swamp = nullptr;
    for (const auto& icon : Page()->DungeonIcons()) {
      if (icon && icon->DungeonIDN() == 2) swamp = icon.get();
    }
    ASSERT_NE(swamp, nullptr);
    EXPECT_TRUE(swamp->DungeonEnabled());
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    SoundPort::Reset();
  }
}

// The opening of the next dungeon is missed on a first visit too (the first dungeon) and past
// the map's end: its stages are fetched, the effect plays once and the save remembers it.
TEST_F(WorldMapViewTest, AMissedOpeningPlaysForTheFirstDungeonAndPastTheMapsEnd) {
  struct Case {
    const char* what;
    int32_t lastComplete, max, next;
  };
  const Case cases[] = {{"the first dungeon", 0, 1, 1}, {"past the map's end", 3, 3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> calls;
    SoundPort::Install(std::make_unique<TimedEffects>(calls, 3.0f));
    PlayerDungeonData& model = PlayerDungeonData::Instance();
    CS_WorldDungeonConfig config = *model.DungeonConfig();
    config.max_dungeon_idn = c.max;
    model.UpdateDungeonConfig(config, model.HeavenialConfig());
    model.WorldDungeonLastCompleteIDN = c.lastComplete;
    model.WorldDungeonNewOpen = false;
    SaveData::Instance().set_LastOpenEffectWorldDungeonIDN(c.next - 1);
    const size_t asked = s_.Sent("C2G_WorldDungeonStageInfoGet").size();
    s_.shell.main->LoadPage("PAGE_WorldDungeonMap");
    ASSERT_TRUE(
        h_.RunUntil([&] { return s_.Sent("C2G_WorldDungeonStageInfoGet").size() > asked; }, 120));
    ASSERT_EQ(s_.Sent("C2G_WorldDungeonStageInfoGet").size(), asked + 1);
    EXPECT_EQ(s_.Sent("C2G_WorldDungeonStageInfoGet")
                  .back()
                  ->As<C2G_WorldDungeonStageInfoGet>()
                  .dungeon_idn,
              c.next);
    model.UpdateWorldDungeonStage(c.next, std::vector<CS_WorldDungeonStageData>{});
    s_.Answer("C2G_WorldDungeonStageInfoGet", G2C_WorldDungeonStageInfoGetAck{});
    ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_WorldDungeonMap"));
    s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
    h_.Seconds(3.0f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "play UI_DungeonOpen Act"), 1);
    EXPECT_EQ(SaveData::Instance().LastOpenEffectWorldDungeonIDN(), c.next);
    EXPECT_FALSE(DungeonScene::InputLocked());
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    SoundPort::Reset();
  }
}

// With every dungeon of the map open the map has no closed part left: no cloud stays.
TEST_F(WorldMapViewTest, WithTheWholeMapOpenNoCloudStays) {
  PlayerDungeonData& model = PlayerDungeonData::Instance();
  CS_WorldDungeonConfig config = *model.DungeonConfig();
  config.max_dungeon_idn = 3;
  model.UpdateDungeonConfig(config, model.HeavenialConfig());
  ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap"));
  h_.Frames(3);
  ASSERT_NE(Page(), nullptr);
  EXPECT_FLOAT_EQ(Page()->MaxWidth(), -1.0f) << "no row past the highest dungeon";
  ASSERT_EQ(Page()->Clouds().size(), 2u);
  for (const auto& cloud : Page()->Clouds()) EXPECT_FALSE(cloud->gameObject().activeSelf());
}

// A shortcut's stage opens during the set-up, once the server has told the dungeon's stages: the
// page has not begun before the answer, the stage is never past the one chosen last (whichever
// dungeon that was), and a difficulty not open yet is told after the answer.
TEST_F(WorldMapViewTest, AShortcutAsksForItsStagesDuringTheSetUpThenOpensItsStage) {
  struct Case {
    const char* what;
    eDUNGEON_DIFFICULTY difficulty;
    bool opens;
  };
  const Case cases[] = {{"normal", eDUNGEON_DIFFICULTY::Normal, true},
                        {"hard, not open", eDUNGEON_DIFFICULTY::Hard, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerDungeonData& model = PlayerDungeonData::Instance();
    model.LAST_SELECTED_DUNGEON_IDN = 0;
    model.LAST_SELECTED_STAGE_IDX = 1;  // chosen last in another dungeon
    const size_t asked = s_.Sent("C2G_WorldDungeonStageInfoGet").size();
    const size_t begun = s_.Sent("C2G_AchievementGet").size();
    s_.shell.main->LoadPage("PAGE_WorldDungeonMap", {int32_t{1}, uint8_t{3}, c.difficulty});
    ASSERT_TRUE(h_.RunUntil([&] { return s_.Sent("C2G_WorldDungeonStageInfoGet").size() > asked; },
                            120, "asked whatever the difficulty"));
    h_.Frames(5);
    ASSERT_EQ(s_.Sent("C2G_WorldDungeonStageInfoGet").size(), asked + 1);
    EXPECT_EQ(s_.Sent("C2G_AchievementGet").size(), begun) << "the page waits in its set-up";
    EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr);
    std::vector<CS_WorldDungeonStageData> stages(3);
    for (uint8_t k = 0; k < 3; ++k) stages[k].stage_idx = static_cast<uint8_t>(k + 1);
    model.UpdateWorldDungeonStage(1, stages);
    s_.Answer("C2G_WorldDungeonStageInfoGet", G2C_WorldDungeonStageInfoGetAck{});
    h_.Frames(5);
    auto* chooser = dynamic_cast<POPUP_WorldDungeonStage*>(s_.shell.objects.popups->CurrentPopup());
    if (c.opens) {
      ASSERT_NE(chooser, nullptr);
      EXPECT_EQ(chooser->StageIDX(), 1) << "the smaller of the asked 3 and the last chosen 1";
    } else {
      EXPECT_EQ(chooser, nullptr);
      EXPECT_EQ(s_.Toast(), GlobalData::GetLocalizeText("POPUP_Guide_NotDungeonClear"));
    }
    if (chooser != nullptr) chooser->Close();
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

// The page's tutorial controller, hearing the page's events.
class EventEar : public DialogueManager {
  ENGINE_COMPONENT(EventEar, DialogueManager)

 public:
  void CustomEvent(std::string_view name, engine::Component* sender) override {
    heard.push_back(std::string(name) + (sender != nullptr ? " from the page" : ""));
  }
  std::vector<std::string> heard;
};

// A tutorial of the type at its last step, of complete_step steps.
void TutorialAt(eFORCED_DIALOGUE_TYPE type, int32_t last_step, int32_t complete_step = 10) {
  DungeonScene::Login(Account{}, [&](G2C_AccountLoginAck& login) {
    CS_ForcedDialogueCompleteStepConfig config;
    config.dialogue_type = type;
    config.complete_step = complete_step;
    login.game_config.forced_dialogue_complete_list = std::vector{config};
  });
  G2C_AccountLoginPostNotify post;
  CS_ForcedDialogueData step;
  step.dialogue_type = type;
  step.last_step = last_step;
  post.forced_dialogue_list.push_back(step);
  PlayerData::Instance().SetupFromLoginPost(post);
}

// The basic guide moves the map and opens the stage chooser itself: the page leaves both alone.
TEST_F(WorldMapViewTest, DuringTheBasicGuideTheMapNeitherCentresNorReopensTheLastStage) {
  struct Case {
    const char* what;
    eFORCED_DIALOGUE_TYPE tutorial;
    float mapX;
    bool reopened;
  };
  const Case cases[] = {
      {"outside any tutorial", eFORCED_DIALOGUE_TYPE::None, -720.0f - 860.0f, true},
      {"during the basic guide", eFORCED_DIALOGUE_TYPE::BasicGuide, -720.0f, false},
      {"during the daily-mission tutorial", eFORCED_DIALOGUE_TYPE::EventDailyMission,
       -720.0f - 860.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TutorialAt(c.tutorial, 1);
    PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN = 1;
    PlayerDungeonData::Instance().LAST_SELECTED_STAGE_IDX = 1;
    ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap"));
    s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
    h_.Seconds(1.0f);
    EXPECT_NEAR(MapX(), c.mapX, 1.0f);
    EXPECT_EQ(s_.shell.objects.popups->CurrentPopup() != nullptr, c.reopened);
    s_.shell.objects.popups->CloseAll(true);
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

// With the daily-mission tutorial pending, the page's tutorial hears of the new dungeon once its
// opening effect has ended; outside it, nothing is said.
TEST_F(WorldMapViewTest, TheDailyMissionTutorialHearsOfTheNewDungeonAfterItsEffect) {
  for (const bool pending : {true, false}) {
    SCOPED_TRACE(pending ? "pending" : "done");
    std::vector<std::string> calls;
    SoundPort::Install(std::make_unique<TimedEffects>(calls, 3.0f));
    TutorialAt(eFORCED_DIALOGUE_TYPE::EventDailyMission, pending ? 1 : 10);
    SecondDungeonNext(true);
    ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap"));
    EventEar& ear = Page()->gameObject().AddComponent<EventEar>();
    s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
    h_.Seconds(0.5f);
    EXPECT_TRUE(ear.heard.empty()) << "not while the effect plays";
    h_.Seconds(1.0f);
    EXPECT_EQ(ear.heard,
              pending
                  ? std::vector<std::string>{"PAGE_WorldDungeonMap_NewDungeonOpen from the page"}
                  : std::vector<std::string>{});
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    SoundPort::Reset();
  }
}

// At the basic guide's third step the player is on the map to go home again: closing the stage
// chooser points the guide at the menu bar's back button.
TEST_F(WorldMapViewTest, ClosingTheStageChooserAtTheBasicGuidesThirdStepGuidesToTheBackButton) {
  RegisterUI_DialogueTemplate();
  RegisterUI_MenuTemplate();
  DialogueGuideInfoManager::ClearInstance();
  DialogueGuideInfoManager::Instance().UseXMLReader = true;
  DialogueGuideInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBC_DialogueGuide"><Row Scene="206" Step="2"/></DataList>)");
  std::vector<std::string> guides;
  UI_Dialogue::onGuideBegin = [&](int scene, int step) {
    guides.push_back(std::to_string(scene) + "/" + std::to_string(step));
  };
  struct Case {
    int32_t step;
    std::vector<std::string> guided;
  };
  const Case cases[] = {{3, {"206/2"}}, {4, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    guides.clear();
    TutorialAt(eFORCED_DIALOGUE_TYPE::BasicGuide, c.step);
    ASSERT_TRUE(s_.Load("PAGE_Main"));  // the menu bar comes with the home page
    ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap"));
    s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
    Page()->CenterOnDungeon(1, true);
    h_.Frames(5);
    h_.Tap("**/PAGE_WorldDungeonMap/Icons/01.Forest/Icon");
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    s_.TapClosing("**/POPUP_WorldDungeonStage/**/Btn_Close");
    h_.Seconds(1.0f);
    EXPECT_EQ(guides, c.guided);
    if (!c.guided.empty()) {
      UI_MenuBase* menu = s_.shell.main->GetGameMenu();
      ASSERT_NE(menu, nullptr);
      engine::Vector2 at;
      ASSERT_TRUE(UIPath::ScreenPointOf(*menu->GuideBackButton(), at));
      EXPECT_EQ(UIPath::WhyNoClick(*menu->GuideBackButton(), at), "")
          << "the guide lets the back button through";
    }
    if (DialogueManager* dialogue = DialogueManager::Find()) dialogue->CloseGuide();
  }
  UI_Dialogue::onGuideBegin = nullptr;
}

}  // namespace
