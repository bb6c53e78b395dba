/*
 * Drives a real row inside a test scene: each test builds a record, passes it to Setup, then reads
 * the sprites, labels and image tag, or clicks and reads what the scene recorded. Popups are
 * collected by the callback given to Init, while jumps, pages, toasts and sounds are collected by
 * the scene. Those lists grow over a test, so expectations count from its start unless the test
 * clears them. The static frame, title and key rules are checked both directly and through Setup.
 */
#include "ui/UI_DropListItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "kvl/testing/StringTable.h"
#include "ui/WidgetScene_test.h"
#include "ui/WidgetTables_test.h"

namespace {

// The fixture wires all of the row's references by hand and supplies a small string table and
// dungeon table. The record builders fill only the fields that the row reads in the tested path.
class UI_DropListItemTest : public ::testing::Test {
 protected:
  using Info = UI_DropListItem::DropGuideInfoClientData;

  void SetUp() override {
    // Both key prefixes appear here because Setup builds titles with "POPUP_Guide_" and content
    // names with "Popup_Guide_"; the spelling has to match exactly for the labels to resolve.
    LoadStringTable({{"POPUP_Guide_Dungeon", "Stage {0}"},
                     {"POPUP_Guide_Heavenial", "Heaven {0}"},
                     {"POPUP_Guide_StepHard", "Hard"},
                     {"POPUP_Guide_Title_PrisonBoss", "Prison"},
                     {"POPUP_Guide_Title_EventDungeon", "Event"},
                     {"Popup_Guide_GuildCrackBoss", "Crack boss"},
                     {"TBL_Dungeon_Name_3", "Misty Woods"},
                     {"TBL_Dungeon_Name_1003", "Misty Woods"},
                     {"POPUP_Guide_NotDungeonClear", "Clear it first"},
                     {"COMMON_LevelLockedContent", "Opens at level {0}"}});
    // Each dungeon's first step names its own background image.
    tables_.Dungeons(
        R"(<Row IDN="3" ID="Woods" Stage="1" UseSP="6" Step="1" BGImage="31"/>)"
        R"(<Row IDN="1003" ID="HeavenWoods" Stage="1" UseSP="6" Step="1" BGImage="32"/>)");

    engine::Transform* root = &s_.screens.ui.root().transform();
    engine::GameObject& object = s_.screens.ui.Object("Row", root);
    row_ = &object.AddComponent<UI_DropListItem>();
    row_->m_DungeonName = &Text("Name", object);
    row_->m_DungeonDifficulty = &Text("Difficulty", object);
    row_->m_ContentTitle = &Text("Title", object);
    engine::GameObject& back = s_.screens.ui.Object("Back", &object.transform());
    back.AddComponent<UITexture>();
    row_->m_BackImage = &back.AddComponent<WQYarrow_ImageLoader>();
    row_->m_IMGDisable = &Sprite("Disable", object);
    row_->m_RadillRoot = &Sprite("Radill", object);
    // Each number label hangs under its own root, so the marker and its number belong together.
    row_->m_RadillDungeonNo = &Text("RadillNo", row_->m_RadillRoot->gameObject());
    row_->m_HeavenialRoot = &Sprite("Heavenial", object);
    row_->m_HeavenialDungeonNo = &Text("HeavenialNo", row_->m_HeavenialRoot->gameObject());
    row_->m_ContentRoot = &Sprite("Content", object);
    row_->m_ContentTop_Right = &Sprite("ContentTop", object);
    // Each popup request is kept as one string, such as "3/Hard", so that a single comparison
    // checks both the number and the difficulty.
    row_->Init([this](int idn, eDUNGEON_DIFFICULTY difficulty) {
      dungeonPopups_.push_back(std::to_string(idn) + "/" + ToName(difficulty));
    });
  }
  LocalizeText& Text(const char* name, engine::GameObject& parent) {
    engine::GameObject& o = s_.screens.ui.Object(name, &parent.transform());
    o.AddComponent<UILabel>();
    return o.AddComponent<LocalizeText>();
  }
  UISprite& Sprite(const char* name, engine::GameObject& parent) {
    return s_.screens.ui.Object(name, &parent.transform()).AddComponent<UISprite>();
  }
  // The scene reports such a jump as "jump:" followed by name and parameter, so Jump("Guild", "7")
  // is expected as "jump:Guild/7".
  static CS_ShortcutContentsData Jump(std::string name, std::string param) {
    CS_ShortcutContentsData jump;
    jump.contents_name = std::move(name);
    jump.contents_param = std::move(param);
    return jump;
  }
  // The number 9 reappears in the expected page lead, "page:PAGE_EventDungeon(9)". The image key
  // is a parameter because an empty one must fall back to the row's.
  static CS_DropGuideEventDungeonData EventDungeon(std::string bgi) {
    CS_DropGuideEventDungeonData data;
    data.dungeon_idn = 9;
    data.dungeon_name = "Winter Fair";
    data.bgi_image = std::move(bgi);
    return data;
  }
  // emplace creates the dungeon data that IsWorldDungeon requires; without it the row would take
  // the content layout. unlockLevel stays 0, since a world dungeon's refusal names no level.
  static Info World(int idn, bool playable) {
    Info info;
    info.csData.content_type = eDropGuideContentType::WorldDungeon;
    info.dungeon_data.emplace();
    info.dungeon_data->dungeon_idn = idn;
    info.dungeon_data->difficulty = eDUNGEON_DIFFICULTY::Hard;
    info.isPlayEnable = playable;
    return info;
  }
  // Image 40 and level 25 are fixed marks to look for: the tag "dungeon_ISIZE_40" shows that the
  // row's own key was used, and "Opens at level 25" that the level reached the toast.
  static Info Content(eDropGuideContentType type, bool playable, bool jump) {
    Info info;
    info.csData.content_type = type;
    info.csData.bgi_image = "40";
    if (jump) info.csData.shortcut_jump = Jump("Guild", "7");
    info.isPlayEnable = playable;
    info.unlockLevel = 25;
    return info;
  }
  static bool Shown(const engine::Ref<UISprite>& sprite) {
    return sprite->gameObject().activeSelf();
  }
  static std::string Label(const engine::Ref<LocalizeText>& text) { return text->GetText(); }
  // The last toast the row showed through the shell.
  std::string Toast() {
    // With no toast recorded this gives an empty string, so a case can expect "" to mean that none
    // was shown.
    return s_.screens.shell.toasts.empty() ? std::string() : s_.screens.shell.toasts.back();
  }

  // Members are built in this order and destroyed in reverse, so the tables and the scene go
  // before the harness. row_ owns nothing: it points to a component on an object of the scene.
  engine::testing::Harness h_;
  widgets_testing::WidgetScene s_;
  widgets_testing::WidgetTables tables_;
  UI_DropListItem* row_ = nullptr;
  std::vector<std::string> dungeonPopups_;
};

// Stage numbers above 1000 are heavenial stages counted from 1000; the rest are plain stages.
TEST_F(UI_DropListItemTest, AWorldDungeonShowsItsStageMarkerNameDifficultyAndBackground) {
  // The two dungeons share a name but not an image, so the tag tells which table row was read: 31
  // for dungeon 3, 32 for dungeon 1003.
  const struct {
    int idn;
    bool heavenial;
    const char* number;
    const char* tag;
  } cases[] = {{3, false, "Stage 3", "dungeon_ISIZE_31"},
               {1003, true, "Heaven 3", "dungeon_ISIZE_32"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idn);
    // Both cases use the same row, so the second also checks the change from a plain marker to a
    // heavenial one.
    row_->Setup(World(c.idn, true));
    EXPECT_EQ(Shown(row_->m_HeavenialRoot), c.heavenial);
    EXPECT_EQ(Shown(row_->m_RadillRoot), !c.heavenial);
    EXPECT_FALSE(Shown(row_->m_ContentRoot));
    EXPECT_EQ(Label(c.heavenial ? row_->m_HeavenialDungeonNo : row_->m_RadillDungeonNo), c.number);
    EXPECT_EQ(Label(row_->m_DungeonName), "Misty Woods");
    EXPECT_EQ(Label(row_->m_DungeonDifficulty), "Hard");
    EXPECT_EQ(row_->m_BackImage->ImageTag(), c.tag);
    EXPECT_FALSE(Shown(row_->m_IMGDisable));
  }
}

TEST_F(UI_DropListItemTest, AnotherContentShowsItsFrameTitleAndNameWithoutDifficulty) {
  // The world dungeon goes first to leave a stage marker and "Hard" behind; the expectations below
  // then show that the content layout removes both.
  row_->Setup(World(3, true));
  row_->Setup(Content(eDropGuideContentType::GuildCrackBoss, false, false));
  EXPECT_FALSE(Shown(row_->m_RadillRoot));
  EXPECT_TRUE(Shown(row_->m_ContentRoot));
  EXPECT_EQ(row_->m_ContentRoot->spriteName(), "frm_dunSlot_top_1");
  EXPECT_EQ(row_->m_ContentTop_Right->spriteName(), "frm_dunSlot_top_1");
  EXPECT_EQ(Label(row_->m_ContentTitle), "Prison");
  EXPECT_EQ(Label(row_->m_DungeonName), "Crack boss");
  EXPECT_EQ(Label(row_->m_DungeonDifficulty), "");
  EXPECT_EQ(row_->m_BackImage->ImageTag(), "dungeon_ISIZE_40");
  EXPECT_TRUE(Shown(row_->m_IMGDisable));
}

TEST_F(UI_DropListItemTest, AnEventDungeonShowsItsOwnNameAndBackgroundOrTheRowsWhenItHasNone) {
  Info info = Content(eDropGuideContentType::EventDungeon, true, false);
  info.event_dungeon_data = EventDungeon("55");
  row_->Setup(info);
  EXPECT_EQ(row_->m_ContentRoot->spriteName(), "frm_SPdunSlot_top_1");
  EXPECT_EQ(Label(row_->m_ContentTitle), "Event");
  EXPECT_EQ(Label(row_->m_DungeonName), "Winter Fair");
  EXPECT_EQ(row_->m_BackImage->ImageTag(), "dungeon_ISIZE_55");
  // Only the local record changes here. The row holds its own copy, so a new Setup is needed
  // before the fallback to image 40 can be seen.
  info.event_dungeon_data->bgi_image.clear();
  row_->Setup(info);
  EXPECT_EQ(row_->m_BackImage->ImageTag(), "dungeon_ISIZE_40");
}

TEST_F(UI_DropListItemTest, ABackgroundKeyThatIsNoImageNumberShowsNoImage) {
  row_->Setup(Content(eDropGuideContentType::Shop, true, false));
  // An image must be present first, or the empty tags expected below would prove nothing.
  ASSERT_FALSE(row_->m_BackImage->ImageTag().empty());
  // In turn: no text, a prefix before the digits, text after them, and a number too large for an
  // int. The first key clears image 40; the others check that no image takes its place.
  for (const char* key : {"", "bg_12", "12x", "99999999999"}) {
    SCOPED_TRACE(key);
    Info info = Content(eDropGuideContentType::Shop, true, false);
    info.csData.bgi_image = key;
    row_->Setup(info);
    EXPECT_EQ(row_->m_BackImage->ImageTag(), "");
  }
}

TEST_F(UI_DropListItemTest, TheFrameAndTitleFollowTheContentType) {
  using T = eDropGuideContentType;
  // Pairs that differ in only one column matter most: SoulTower and SoulTower2 share a title but
  // not a frame, and so do Arena and ArenaLab. Shop and CardPieceManagement have no case of their
  // own and check the defaults.
  const struct {
    T type;
    const char* frame;
    const char* suffix;
  } cases[] = {
      {T::EventDungeon, "frm_SPdunSlot_top_1", "Title_EventDungeon"},
      {T::SoulTower2, "frm_SoulTower2Slot_top_1", "Title_SoulTower"},
      {T::SoulTower, "frm_dunSlot_top_1", "Title_SoulTower"},
      {T::PrisonBoss2, "frm_dunSlot_top_1", "Title_PrisonBoss"},
      {T::GuildBossRaid, "frm_dunSlot_top_1", "Title_PrisonBoss"},
      {T::Arena, "frm_dunSlot_top_1", "Title_Arena"},
      {T::ArenaLab, "frm_ArenaLabSlot_top_1", "Title_Arena"},
      {T::Duel, "frm_Duel2Slot_top_1", "Title_Duel"},
      {T::TrainingCenter, "frm_dunSlot_top_1", "Title_Duel"},
      {T::Shop, "frm_dunSlot_top_1", "Title_Main"},
      {T::CardPieceManagement, "frm_dunSlot_top_1", "Title_Main"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToName(c.type));
    EXPECT_STREQ(UI_DropListItem::ContentFrameSprite(c.type), c.frame);
    EXPECT_STREQ(UI_DropListItem::ContentTitleSuffix(c.type), c.suffix);
  }
}

TEST_F(UI_DropListItemTest, AWorldDungeonLeadsToTheJumpOrTheGuidesPopupOrExplainsItIsNotCleared) {
  row_->Setup(World(3, true));
  row_->OnClick();
  EXPECT_EQ(dungeonPopups_, std::vector<std::string>{"3/Hard"});

  // The dungeon data is still there, so this click could open the popup too; the jump has to win.
  Info jump = World(3, true);
  jump.csData.shortcut_jump = Jump("WorldMap", "3");
  row_->Setup(jump);
  row_->OnClick();
  EXPECT_EQ(s_.screens.shell.leads, std::vector<std::string>{"jump:WorldMap/3"});

  row_->Setup(World(3, false));
  row_->OnClick();
  EXPECT_EQ(Toast(), "Clear it first");
  // Both counts are unchanged since the earlier clicks, so the refused click opened neither a
  // popup nor a jump.
  EXPECT_EQ(dungeonPopups_.size(), 1u);
  EXPECT_EQ(s_.screens.shell.leads.size(), 1u);
  // Three clicks give three sounds: the refused click sounds like the others.
  EXPECT_EQ(s_.screens.sounds,
            (std::vector<std::string>{"UI_Button_A", "UI_Button_A", "UI_Button_A"}));
}

TEST_F(UI_DropListItemTest, AnEventDungeonLeadsToTheJumpOrItsPage) {
  Info info = Content(eDropGuideContentType::EventDungeon, true, false);
  info.event_dungeon_data = EventDungeon("");
  row_->Setup(info);
  row_->OnClick();
  info.csData.shortcut_jump = Jump("Event", "9");
  // The record still has its event data, so the second click shows that a jump takes precedence
  // over the page.
  row_->Setup(info);
  row_->OnClick();
  EXPECT_EQ(s_.screens.shell.leads,
            (std::vector<std::string>{"page:PAGE_EventDungeon(9)", "jump:Event/9"}));
}

// A guild battle jump first picks the battle screen it opens on; a playable content without a jump
// does nothing; one not yet open names the level that opens it.
TEST_F(UI_DropListItemTest, OtherContentsJumpWhenPlayableAndNameTheirLevelWhenNot) {
  using T = eDropGuideContentType;
  // The EventDungeon case carries no event data; that does not matter, because the row checks
  // isPlayEnable before it looks at the data. Arena has a jump but expects no battle type, since
  // only the two guild contents set one.
  const struct {
    T type;
    bool playable, jump;
    std::vector<int> battleTypes;
    std::vector<std::string> leads;
    const char* toast;
  } cases[] = {
      {T::GuildCrackBoss, true, true, {2}, {"jump:Guild/7"}, ""},
      {T::GuildBossRaid, true, true, {3}, {"jump:Guild/7"}, ""},
      {T::Arena, true, true, {}, {"jump:Guild/7"}, ""},
      {T::Arena, true, false, {}, {}, ""},
      {T::GuildCrackBoss, false, true, {}, {}, "Opens at level 25"},
      {T::EventDungeon, false, true, {}, {}, "Opens at level 25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToName(c.type) + (c.playable ? " playable" : "") + (c.jump ? " jump" : ""));
    // The scene lasts for the whole test, so the records of the previous case are emptied before
    // the next click.
    s_.player->guildBattleTypes.clear();
    s_.screens.shell.leads.clear();
    s_.screens.shell.toasts.clear();
    row_->Setup(Content(c.type, c.playable, c.jump));
    row_->OnClick();
    EXPECT_EQ(s_.player->guildBattleTypes, c.battleTypes);
    EXPECT_EQ(s_.screens.shell.leads, c.leads);
    EXPECT_EQ(Toast(), c.toast);
  }
}

}  // namespace
