// The drop guide: the order of its places, one request per (type, idn) with the cache serving the
// next opening, the toast for an item without places, and the return page a world dungeon
// records (a heavenial one does not).
#include "screens/inventory/POPUP_DropGuide.h"

#include <gtest/gtest.h>

#include "battle/engine/BattleData.h"
#include "net/messages/DungeonMessages.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerUiPort.h"
#include "screens/inventory/EquipmentScene_test.h"
#include "ui/PopupManager.h"
#include "ui/UI_DropListItem.h"

namespace {

using Source = POPUP_DropGuide::Source;
using D = eDUNGEON_DIFFICULTY;
using T = eDropGuideContentType;

// Fills the dungeon half of a source and leaves event_dungeon_data unset; Key tells the two kinds
// apart by which half is present.
Source World(int32_t dungeon, D difficulty, bool playable) {
  Source s;
  s.csData.content_type = T::WorldDungeon;
  CS_DropGuideDungeonData d;
  d.dungeon_idn = dungeon;
  d.difficulty = difficulty;
  s.dungeon_data = d;
  s.isPlayEnable = playable;
  return s;
}

// Takes no difficulty, so two event sources with the same playable flag can differ by dungeon
// number alone.
Source Event(int32_t dungeon, bool playable) {
  Source s;
  s.csData.content_type = T::EventDungeon;
  CS_DropGuideEventDungeonData d;
  d.dungeon_idn = dungeon;
  s.event_dungeon_data = d;
  s.isPlayEnable = playable;
  return s;
}

// Turns a source into a short text so that a failed comparison prints a readable order: event
// dungeon 9 gives "e9", and a source with neither half gives "?".
std::string Key(const Source& s) {
  if (s.dungeon_data)
    return "w" + std::to_string(s.dungeon_data->dungeon_idn) + ":" +
           std::to_string(static_cast<int>(s.dungeon_data->difficulty));
  if (s.event_dungeon_data) return "e" + std::to_string(s.event_dungeon_data->dungeon_idn);
  return "?";
}

TEST(DropGuideOrder, PlayableFirstThenContentDungeonAndDifficultyDescending) {
  // The input is deliberately out of order. World 2 would rank above both events by content, but
  // it is not playable and must end last; world 5 precedes the two entries of world 3, where Hard
  // beats Normal, and event 9 precedes event 7.
  std::vector<Source> sources = {World(3, D::Normal, true), World(2, D::Normal, false),
                                 World(3, D::Hard, true),   Event(7, true),
                                 World(5, D::Normal, true), Event(9, true)};
  POPUP_DropGuide::SortSources(sources);
  std::vector<std::string> keys;
  for (const Source& s : sources) keys.push_back(Key(s));
  EXPECT_EQ(keys,
            (std::vector<std::string>{"w5:" + std::to_string(static_cast<int>(D::Normal)),
                                      "w3:" + std::to_string(static_cast<int>(D::Hard)),
                                      "w3:" + std::to_string(static_cast<int>(D::Normal)), "e9",
                                      "e7", "w2:" + std::to_string(static_cast<int>(D::Normal))}));
}

// Holds a logged-in scene whose drop guide requests are captured, so a test plays the server
// itself through Answer.
class DropGuidePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    inventory_testing::LoadEquipmentRows();
    inventory_testing::InventoryScene::Login({}, {});
    inventory_testing::HoldEquipment({inventory_testing::Stack(41, 2)}, {});
    inventory_testing::CaptureEquipmentRequests(s_);
  }
  // The server's answer, applied by its handler before the listener runs.
  void Answer(int32_t idn, std::optional<std::vector<CS_DropGuideInfoData>> places) {
    // A nullopt list stands for an item without places. The model is filled before the waiting
    // request is answered, because the popup takes its guide from there.
    G2C_DropGuideInfoGetAck ack;
    ack.drop_guide_type = eDROPGUIDE_TYPE::Equip;
    ack.drop_guide_idn = idn;
    ack.info_list = std::move(places);
    PlayerDropGuideData::Instance().UpdateDropGuideData(ack);
    s_.Answer("C2G_DropGuideInfoGet", ack);
  }
  // A playable Normal world dungeon with stages 1 and 2; the map test sees these stages again as
  // "12".
  static CS_DropGuideInfoData Place(int32_t dungeon) {
    CS_DropGuideInfoData info;
    info.content_type = T::WorldDungeon;
    CS_DropGuideDungeonData d;
    d.dungeon_idn = dungeon;
    d.difficulty = D::Normal;
    d.stage_idn_list = {1, 2};
    d.is_play_enable = true;
    info.dungeon_data_list = std::vector<CS_DropGuideDungeonData>{d};
    return info;
  }
  // Gives null both when no popup is open and when the current one is of another type, so one
  // check covers both cases.
  POPUP_DropGuide* Guide() const {
    return dynamic_cast<POPUP_DropGuide*>(PopupManager::Instance()->CurrentPopup());
  }

  // Must stay declared before s_, which is constructed from it; members are initialised in
  // declaration order.
  engine::testing::Harness h_;
  inventory_testing::InventoryScene s_{h_};
};

TEST_F(DropGuidePopupTest, AGuideIsAskedForOnceAndServedFromTheModelAfterwards) {
  POPUP_DropGuide::OpenPopup_Equip(41, 0, "PAGE_Inventory", nullptr);
  h_.Frames(1);
  ASSERT_EQ(s_.Sent("C2G_DropGuideInfoGet").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_DropGuideInfoGet")[0]->As<C2G_DropGuideInfoGet>().drop_guide_idn, 41);
  Answer(41, std::vector<CS_DropGuideInfoData>{Place(3)});
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Guide()->Sources().size(), 1u);
  // The first popup has to be gone before the second opening, otherwise Guide() could find the old
  // one and the later check would prove nothing.
  Guide()->Close();
  h_.Frames(10);

  POPUP_DropGuide::OpenPopup_Equip(41, 0, "PAGE_Inventory", nullptr);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  EXPECT_NE(Guide(), nullptr);
  // Sent keeps the requests of the whole test, so a count still at 1 means the second opening was
  // served from the cache.
  EXPECT_EQ(s_.Sent("C2G_DropGuideInfoGet").size(), 1u) << "the second opening sends nothing";
}

TEST_F(DropGuidePopupTest, AnItemWithoutPlacesShowsTheToastAndNoPopup) {
  POPUP_DropGuide::OpenPopup_Equip(40, 0, "PAGE_Inventory", nullptr);
  h_.Frames(1);
  Answer(40, std::nullopt);
  h_.Frames(3);
  EXPECT_EQ(Guide(), nullptr);
  // The label is compared with the localization key itself, not with a translated text.
  EXPECT_EQ(s_.Label("**/Alarm/Frame/Text"), "POPUP_Guide_NoDropInfo");
  // The same item is opened again without a new Answer, which shows that an absent list counts as
  // a known guide and not as one still to be asked for.
  POPUP_DropGuide::OpenPopup_Equip(40, 0, "PAGE_Inventory", nullptr);
  h_.Frames(3);
  EXPECT_EQ(Guide(), nullptr);
  EXPECT_EQ(s_.Sent("C2G_DropGuideInfoGet").size(), 1u) << "the empty answer is cached as well";
}

TEST_F(DropGuidePopupTest, AWorldDungeonRecordsTheReturnPageAndAHeavenialOneDoesNot) {
  POPUP_DropGuide::OpenPopup_Equip(41, 0, "PAGE_Inventory", nullptr);
  h_.Frames(1);
  Answer(41, std::vector<CS_DropGuideInfoData>{Place(3), Place(1003)});
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  ASSERT_NE(Guide(), nullptr);
  // A marker value makes an unwanted write visible. Dungeon 1003 goes first and must leave it
  // alone; dungeon 3 then replaces it, so the reverse order could not show the difference.
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "before";
  Guide()->OpenDungeonPopup(1003, D::Normal);
  h_.Frames(2);
  EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "before");
  Guide()->OpenDungeonPopup(3, D::Normal);
  h_.Frames(2);
  EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_Inventory");
  // BattleData is shared by the whole process, so the page is emptied here to keep it out of later
  // tests.
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
}

// A place's background is the dungeon image at its small size, named by the place's own image.
TEST_F(DropGuidePopupTest, ARowShowsItsPlacesBackgroundAtTheSmallImageSize) {
  POPUP_DropGuide::OpenPopup_Equip(41, 0, "PAGE_Inventory", nullptr);
  h_.Frames(1);
  CS_DropGuideInfoData shop;
  shop.content_type = T::Shop;
  shop.bgi_image = "40";
  Answer(41, std::vector<CS_DropGuideInfoData>{shop});
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  ASSERT_NE(Guide(), nullptr);
  h_.Frames(2);
  std::vector<UI_DropListItem*> rows;
  // The row is looked up by its content type, so the test does not depend on where the list places
  // it.
  Guide()->gameObject().GetComponentsInChildren(rows);
  const auto shopRow = std::find_if(rows.begin(), rows.end(), [](const UI_DropListItem* row) {
    return row->InfoData().csData.content_type == T::Shop;
  });
  ASSERT_NE(shopRow, rows.end());
  EXPECT_EQ((*shopRow)->m_BackImage->ImageTag(), "dungeon_ISIZE_40");
}

// A heavenial place opens the map through the model, every place of the guide with a dungeon
// handed over as a target in the guide's order.
TEST_F(DropGuidePopupTest, AHeavenialPlaceHandsTheMapEveryPlaceWithADungeonAsATarget) {
  // Stands in for the page loader and keeps a copy of the name and parameters, which can then be
  // inspected after the call has returned.
  struct Pages : PlayerUiPort {
    std::vector<std::pair<std::string, ValueArray>> loads;
    void LoadPage(std::string_view page, const ValueArray& parameters) override {
      loads.emplace_back(page, parameters);
    }
  };
  auto owned = std::make_unique<Pages>();
  // The plain pointer is taken before ownership moves to the port; it may be used until Reset at
  // the end of the test.
  Pages* pages = owned.get();
  PlayerUiPort::Install(std::move(owned));
  CS_HeavenialDungeonConfig heavenial;
  heavenial.require_worlddungeon_clear = 0;
  PlayerDungeonData::Instance().UpdateDungeonConfig(CS_WorldDungeonConfig{}, heavenial);

  POPUP_DropGuide::OpenPopup_Equip(41, 0, "PAGE_Inventory", nullptr);
  h_.Frames(1);
  // This place carries event data and no dungeon data, so of the three places handed in just two
  // may come out as targets.
  CS_DropGuideInfoData event;
  event.content_type = T::EventDungeon;
  event.event_dungeon_data_list =
      std::vector<CS_DropGuideEventDungeonData>{CS_DropGuideEventDungeonData{}};
  Answer(41, std::vector<CS_DropGuideInfoData>{Place(3), event, Place(1003)});
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  ASSERT_NE(Guide(), nullptr);
  // Hard is asked for although the places are Normal, so a mix-up between the requested difficulty
  // and that of a target would show.
  Guide()->OpenDungeonPopup(1003, D::Hard);
  ASSERT_EQ(pages->loads.size(), 1u);
  const auto& [page, parameters] = pages->loads[0];
  EXPECT_EQ(page, "PAGE_WorldDungeonMap");
  ASSERT_EQ(parameters.size(), 4u);
  // As gives null when the stored type differs, so these checks fix the exact parameter types as
  // well as their values.
  ASSERT_NE(parameters[0].As<int32_t>(), nullptr);
  EXPECT_EQ(*parameters[0].As<int32_t>(), 1003);
  ASSERT_NE(parameters[1].As<uint8_t>(), nullptr);
  EXPECT_EQ(*parameters[1].As<uint8_t>(), 0);
  ASSERT_NE(parameters[2].As<eDUNGEON_DIFFICULTY>(), nullptr);
  EXPECT_EQ(*parameters[2].As<eDUNGEON_DIFFICULTY>(), D::Hard);
  const auto* targets = parameters[3].As<std::vector<DungeonDropItemInfo>>();
  ASSERT_NE(targets, nullptr);
  std::vector<std::string> seen;
  for (const DungeonDropItemInfo& t : *targets) {
    std::string stages;
    for (uint8_t stage : t.dungeonStageIDXes) stages += std::to_string(stage);
    seen.push_back(std::to_string(t.dungeonIdn) + ":" + stages + ":" +
                   std::to_string(static_cast<int>(t.dungeonDifficulty)));
    EXPECT_EQ(t.dungeonName, "TBL_Dungeon_Name_" + std::to_string(t.dungeonIdn))
        << "the name key, not its text";
  }
  // The places went in as 3, event, 1003; the guide's order puts the higher dungeon first, hence
  // 1003 before 3.
  const std::string normal = std::to_string(static_cast<int>(D::Normal));
  EXPECT_EQ(seen, (std::vector<std::string>{"1003:12:" + normal, "3:12:" + normal}));
  PlayerUiPort::Reset();
}

}  // namespace
