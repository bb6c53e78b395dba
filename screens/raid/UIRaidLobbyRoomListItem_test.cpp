// The lobby's room rows: which rooms the player may enter and in what order they are listed, the
// state a row shows, and room titles typed by other players staying plain text.
#include "screens/raid/UIRaidLobbyRoomListItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/YarrowText.h"
#include "kvl/testing/StringTable.h"

namespace {

using Levels = UIRaidLobbyRoomListItem::Levels;

// One of four seats taken, public, level 10 and no title, so a case only spells out what it is
// about. The empty title makes a row fall back to the leader's name, "Lead".
CS_RaidRoomListData Room(int64_t key, int users = 1, int max = 4, int req = 10) {
  CS_RaidRoomListData room;
  room.raid_key = key;
  room.user_count = users;
  room.max_count = max;
  room.req_level = req;
  room.room_type = eRAID_ROOM_TYPE::Public;
  room.leader_nickname = "Lead";
  return room;
}

// Checks the three rules separately for each room, so a failure tells whether the state, the level
// limit or their combination broke. Levels are written as account, then top card.
TEST(RaidRoomRowTest, EnterableRoomsNeedAnOpenSeatTheLevelAndWithTheCardRuleTheCardLevel) {
  struct Case {
    const char* name;
    CS_RaidRoomListData room;
    Levels levels;
    eRAID_ROOM_STATE_TYPE state;
    bool limited;
    bool enterable;
  };
  CS_RaidRoomListData battle = Room(1);
  battle.in_battle = true;
  battle.room_type = eRAID_ROOM_TYPE::Private;  // in battle wins over private
  CS_RaidRoomListData priv = Room(2, 4, 4);     // private wins over full
  priv.room_type = eRAID_ROOM_TYPE::Private;
  // Keeps the default required level of 10, so {30, 9} fails by the card alone and {10, 10} passes
  // both tests exactly at the limit.
  CS_RaidRoomListData cardRule = Room(3);
  cardRule.room_options = eRAID_ROOM_OPTION_FLAG::ReqCardLevel;
  const Case cases[] = {
      {"open", Room(0), {10, 1}, eRAID_ROOM_STATE_TYPE::Available, false, true},
      {"in battle", battle, {30, 30}, eRAID_ROOM_STATE_TYPE::InBattle, false, false},
      {"private and full", priv, {30, 30}, eRAID_ROOM_STATE_TYPE::Private, false, false},
      {"full", Room(4, 4, 4), {30, 30}, eRAID_ROOM_STATE_TYPE::Full, false, false},
      {"over full", Room(5, 5, 4), {30, 30}, eRAID_ROOM_STATE_TYPE::Full, false, false},
      {"account level short", Room(6), {9, 30}, eRAID_ROOM_STATE_TYPE::Available, true, false},
      {"card level ignored without the rule",
       Room(7),
       {10, 1},
       eRAID_ROOM_STATE_TYPE::Available,
       false,
       true},
      {"card level short under the rule",
       cardRule,
       {30, 9},
       eRAID_ROOM_STATE_TYPE::Available,
       true,
       false},
      {"card level met under the rule",
       cardRule,
       {10, 10},
       eRAID_ROOM_STATE_TYPE::Available,
       false,
       true},
  };
  for (const Case& c : cases) {
    // The case name is streamed into each expectation because all cases share these lines and a
    // failure would not otherwise show which room it was.
    EXPECT_EQ(UIRaidLobbyRoomListItem::ShownState(c.room), c.state) << c.name;
    EXPECT_EQ(UIRaidLobbyRoomListItem::LevelLimited(c.room, c.levels), c.limited) << c.name;
    EXPECT_EQ(UIRaidLobbyRoomListItem::IsEnterable(c.room, c.levels), c.enterable) << c.name;
  }
}

TEST(RaidRoomRowTest, TheListKeepsTheServersOrderWithEnterableRoomsFirst) {
  CS_RaidRoomListData cardRule = Room(5);
  cardRule.room_options = eRAID_ROOM_OPTION_FLAG::ReqCardLevel;
  std::vector<CS_RaidRoomListData> rooms = {Room(1, 4, 4), Room(2),  Room(3, 1, 4, 50),
                                            Room(4),       cardRule, Room(6)};
  // With account 20 and top card 5, room 1 is full, room 3 asks for level 50, and room 5 asks for
  // card level 10. Rooms 2, 4 and 6 pass and move ahead; both groups keep their order, giving 2,
  // 4, 6, 1, 3, 5.
  UIRaidLobbyRoomListItem::SortEnterableFirst(rooms, {20, 5});
  std::vector<int64_t> keys;
  for (const CS_RaidRoomListData& r : rooms) keys.push_back(r.raid_key);
  EXPECT_EQ(keys, (std::vector<int64_t>{2, 4, 6, 1, 3, 5}));
}

TEST(RaidRoomRowTest, ATitleShowsAsTypedAndItsOwnPreTagsCannotOpenMarkup) {
  struct Case {
    const char* name;
    std::string title;
    std::string text;   // what the row's label holds
    std::string shown;  // what a reader of the label's markup shows
  };
  // The last two cases need removal to be repeated until no tag is left. In "a[/pr[/pre]e]" taking
  // out the inner end tag joins "[/pr" and "e]" into a new end tag, which a single pass would
  // leave to close the plain run early.
  const Case cases[] = {
      {"plain", "Come along", "[pre]Come along[/pre]", "Come along"},
      {"colour and link stay text", "[ff0000][url=card@5]x[/url]",
       "[pre][ff0000][url=card@5]x[/url][/pre]", "[ff0000][url=card@5]x[/url]"},
      {"a typed end cannot close the run", "a[/pre][url=card@5]b[/url]",
       "[pre]a[url=card@5]b[/url][/pre]", "a[url=card@5]b[/url]"},
      {"a typed start is dropped too", "[pre]x[/pre][b]", "[pre]x[b][/pre]", "x[b]"},
      {"an end tag rebuilt by the removal is dropped too", "a[/pr[/pre]e][url=card@5]b[/url]",
       "[pre]a[url=card@5]b[/url][/pre]", "a[url=card@5]b[/url]"},
      {"a start rebuilt from an end's removal too", "[pr[/pre]e]x", "[pre]x[/pre]", "x"},
  };
  for (const Case& c : cases) {
    CS_RaidRoomListData room = Room(1);
    room.room_title = c.title;
    const std::string text = UIRaidLobbyRoomListItem::TitleText(room);
    // The exact label text is checked first, then what remains once the markup is read: only the
    // outer pre pair may vanish, while typed colour and link tags stay visible as characters.
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(YarrowText::StripSymbols(text), c.shown) << c.name;
  }
}

// Builds a real row with its labels and disabler, so Setup can be checked by what the widgets
// hold. The leader image stays unset, which makes Setup skip loading a picture.
class RaidRoomRowSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Holds just the keys the cases below reach. There is no entry for the Private state, so a
    // case with a private room needs one added here.
    LoadStringTable({{"PAGE_RaidLobby_RoomName", "{0}'s room"},
                     {"PAGE_RaidLobby_StateLevel", "Lv.{0} {1}"},
                     {"PAGE_RaidLobby_State_Available", "Open"},
                     {"PAGE_RaidLobby_State_Full", "Full"},
                     {"PAGE_RaidLobby_State_InBattle", "Fighting"},
                     {"PAGE_RaidLobby_State_LevelLimit", "Level"},
                     {"PAGE_RaidLobby_SelectState_Auto", "Auto"},
                     {"PAGE_RaidLobby_SelectState_Manual", "Manual"}});
    engine::GameObject& object = engine::GameObject::Create("Row");
    row_ = &object.AddComponent<UIRaidLobbyRoomListItem>();
    // The four labels have the same reference type, so one loop can fill them through pointers.
    // Setup writes to all four without a null check, so none may be left out.
    for (auto* ref : {&row_->m_Title, &row_->m_Count, &row_->m_State, &row_->m_Select}) {
      engine::GameObject& child = engine::GameObject::Create("Label");
      child.transform().set_parent(&object.transform());
      *ref = &child.AddComponent<UILabel>();
    }
    disabler_ = &object.AddComponent<UIDisable>();
    row_->m_Disabler = disabler_;
  }
  // As a member it is constructed before SetUp runs, so the harness is in place when the first
  // game object is created.
  engine::testing::Harness h_;
  UIRaidLobbyRoomListItem* row_ = nullptr;
  UIDisable* disabler_ = nullptr;
};

TEST_F(RaidRoomRowSetupTest, TheRowShowsItsRoomAndGreysOutWhatThePlayerCannotEnter) {
  struct Case {
    const char* name;
    CS_RaidRoomListData room;
    Levels levels;
    const char* title;
    const char* count;
    const char* state;
    const char* select;
    bool disabled;
  };
  CS_RaidRoomListData auto_ = Room(1, 2, 4, 12);
  auto_.room_options = eRAID_ROOM_OPTION_FLAG::RewardAutoSelect;
  auto_.room_title = "Quick";
  // Level 5 against an account of 1 makes this room both in battle and level limited. The row must
  // say "Fighting", because the level text is chosen only for a room that is otherwise Available.
  CS_RaidRoomListData fighting = Room(2, 2, 4, 5);
  fighting.in_battle = true;
  const Case cases[] = {
      {"open, auto rewards",
       auto_,
       {20, 20},
       "[pre]Quick[/pre]",
       "2 / 4",
       "Lv.12 Open",
       "Auto",
       false},
      {"no title, level short",
       Room(3, 1, 4, 30),
       {20, 20},
       "Lead's room",
       "1 / 4",
       "Lv.30 Level",
       "Manual",
       true},
      {"in battle beats the level",
       fighting,
       {1, 1},
       "Lead's room",
       "2 / 4",
       "Lv.5 Fighting",
       "Manual",
       true},
      {"full", Room(4, 4, 4, 1), {20, 20}, "Lead's room", "4 / 4", "Lv.1 Full", "Manual", true},
  };
  for (const Case& c : cases) {
    // One row takes all the cases in turn, so each also proves that the texts of the room before
    // it are overwritten.
    row_->Setup(c.room, c.levels);
    EXPECT_EQ(row_->m_Title->text(), c.title) << c.name;
    EXPECT_EQ(row_->m_Count->text(), c.count) << c.name;
    EXPECT_EQ(row_->m_State->text(), c.state) << c.name;
    EXPECT_EQ(row_->m_Select->text(), c.select) << c.name;
    // Enterable and the disabler are two outputs of the same decision and must stay opposite: a
    // greyed row that still reported itself enterable would fail here.
    EXPECT_EQ(row_->Enterable(), !c.disabled) << c.name;
    EXPECT_EQ(disabler_->IsDisabled(), c.disabled) << c.name;
  }
}

}  // namespace
