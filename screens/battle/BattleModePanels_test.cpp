// The HUD's mode panels as the battle page hosts them: one panel per mode group, made with the HUD
// and released with it; the guild crack boss's history lines and a versus battle's chat reach them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <pugixml.hpp>
#include <utility>

#include "app/ShellChatPort.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "data/CardInfoManager.h"
#include "data/LocalizeText.h"
#include "data/RaidAnnounceInfoManager.h"
#include "data/RaidInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/time/Time.h"
#include "engine/ui/UIPath.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CS_Chatting.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/P_RaidRoomEnterData.h"
#include "player/PlayerData.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle/PAGE_BattleServerRules.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_LoadingState.h"
#include "screens/battle_hud/UIBattle_Talk.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/battle_hud/UIBattle_UIDuelMode.h"
#include "screens/battle_hud/UIBattle_UIRaidMode.h"
#include "screens/battle_hud/UIBattle_UITrainingCenterMode.h"
#include "screens/battle_hud/UIBattle_VSUser.h"
#include "ui/Tooltip.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/UI_CardSmall.h"

namespace {

// The chat as the page hears it: each line the chat stores (from a battle connection, or the
// player's own as sent) is told to every listener.
class StoringChat : public ShellChatPort {
 public:
  // Keyed by the handle that AddMessageCallback returned. It is public so that a test can see
  // whether the page has taken its listener out again.
  std::map<int, MessageListener> listeners;
  // The counter is raised before it is used, so handles run 1, 2, 3 and 0 is never handed out. A
  // removed handle is not reused.
  int AddMessageCallback(MessageListener listener) override {
    listeners[++last_] = std::move(listener);
    return last_;
  }
  void RemoveMessageCallback(int handle) override { listeners.erase(handle); }
  // Calls the listeners on a copy of the map, so one that adds or removes a callback while it runs
  // cannot invalidate the loop. A listener removed half-way still hears the current line, and one
  // added half-way hears only the next.
  void Store(const CS_Chatting& message) {
    const std::map<int, MessageListener> copy = listeners;
    for (const auto& [handle, listener] : copy) listener(message);
  }

 private:
  int last_ = 0;
};

// Members are built before the constructor's body runs, so the chat port goes in after the scene
// has initialised the game but before a test loads the battle page. The destructor's body takes
// the port out while the scene and the harness still exist.
class BattleModePanelsTest : public ::testing::Test {
 protected:
  BattleModePanelsTest() {
    auto chat = std::make_unique<StoringChat>();
    // The port owns the chat from the next line on. This plain pointer stays good until the
    // destructor resets the port.
    chat_ = chat.get();
    ShellChatPort::Install(std::move(chat));
  }
  ~BattleModePanelsTest() override { ShellChatPort::Reset(); }
  // Reaches the HUD through the current battle page, so it may only be called after a successful
  // Load and before the page is left.
  UIBattle_UI& Hud() { return *s_.Page()->m_BattleUI; }

  StoringChat* chat_ = nullptr;
  // Must stay declared before s_, which keeps a reference to it: members are built in this order
  // and destroyed in reverse.
  engine::testing::Harness h_;
  battle_testing::BattleScene s_{h_};
};

// Loads a fresh harness and scene for each mode, so that no panel can be left over from the case
// before, then compares every panel getter with the one panel the mode should have.
TEST(BattleModePanels, EachModeGroupGetsItsPanelAndLeavingThePageReleasesIt) {
  enum Panel { None, Raid, Arena, Duel, Training };
  const struct {
    eBattleMode mode;
    Panel panel;
  } cases[] = {
      {eBattleMode::WorldDungeon, None},
      {eBattleMode::RaidGuildCrackBoss, Raid},
      {eBattleMode::Duel, Duel},
      {eBattleMode::TrainingCenter, Training},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    engine::testing::Harness h;
    battle_testing::BattleScene s{h};
    ASSERT_TRUE(s.Load(c.mode, 2, 1, /*holdRecords=*/true));
    UIBattle_UI& hud = *s.Page()->m_BattleUI;
    EXPECT_EQ(hud.RaidMode() != nullptr, c.panel == Raid);
    EXPECT_EQ(hud.DuelMode() != nullptr, c.panel == Duel);
    EXPECT_EQ(hud.TrainingCenterMode() != nullptr, c.panel == Training);
    // No mode in the table is an arena mode, so this holds for every case.
    EXPECT_EQ(hud.ArenaMode(), nullptr);
    EXPECT_EQ(hud.ModeUI() != nullptr, c.panel != None);
    // Taken while the battle page is still current, because the HUD cannot be reached through the
    // page once PAGE_Test has replaced it.
    engine::Ref<UIBase> panel(hud.ModeUI());
    shell_testing::RegisterRecordingPage("PAGE_Test");
    s.shell.main->LoadPage("PAGE_Test");
    ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Test", 120));
    // Empty for WorldDungeon, which has no mode panel, so that case has nothing more to check.
    if (panel) {
      EXPECT_FALSE(panel->gameObject().activeInHierarchy()) << "released with the HUD";
    }
  }
}

// Checks the line builders on their own first, then sends one notify through the page's handler to
// see that the same text reaches the panel's history and its player count.
TEST_F(BattleModePanelsTest, CrackBossPlayersAndOthersDamageShowInTheHistoryWithoutTheirMarkup) {
  ASSERT_TRUE(s_.Load(eBattleMode::RaidGuildCrackBoss, 2, 1, /*holdRecords=*/true));
  pugi::xml_document strings;
  ASSERT_TRUE(strings.load_string(
      R"(<DataList><Battle><T id="PlayerEnterBattleAlarm">{0} joined</T>)"
      R"(<T id="PlayerExitBattleAlarm">{0} left</T>)"
      R"(<T id="GuildCrackBossPlayerCount">{0} fighting</T>)"
      R"(<T id="PlayerDamageNotifyAlarm">{0} hit {1} for {2}</T></Battle></DataList>)"));
  // The strings live in a shared instance. Clearing it first leaves only the four templates above
  // for the lines to be built from.
  KVL::ClientStringData::ClearInstance();
  ASSERT_TRUE(KVL::ClientStringData::Instance().LoadData(strings, "English"));
  using T = eRaidGuildCrackBossPlayerNotifyType;
  EXPECT_EQ(battle_server::CrackBossPlayerLine(T::PlayerEnter, "[ff0000]Ann[-]"), "Ann joined");
  EXPECT_EQ(battle_server::CrackBossPlayerLine(T::PlayerExit, "Bo"), "Bo left");
  // A notify type without a line of its own gives empty text rather than a line with a gap in it.
  EXPECT_EQ(battle_server::CrackBossPlayerLine(static_cast<T>(7), "Bo"), "");
  // The attacker's tags are stripped before the template is filled: "[b]Cy[/b]" goes in as "Cy",
  // then {1} takes the target and {2} the damage.
  EXPECT_EQ(battle_server::CrackBossDamageLine("[b]Cy[/b]", "Golem", 1200),
            "Cy hit Golem for 1200");

  UIBattle_UIRaidMode* raid = Hud().RaidMode();
  ASSERT_NE(raid, nullptr);
  CS2C_RaidGuildCrackBossPlayerNotify players;
  players.notify_type = T::PlayerEnter;
  players.nickname_list = {"Ann"};
  players.battle_player_count = 3;
  s_.Page()->CS2C_RaidGuildCrackBossPlayerNotifyHandler(players);
  EXPECT_EQ(raid->m_HistoryComp->m_HistoryText->text(), "Ann joined");
  // The count goes through its own template, so 3 becomes "3 fighting". The finished text is read
  // from the label on the same object.
  EXPECT_EQ(raid->m_GuildCrackBossInfo.m_BattlePlayerCountText->gameObject()
                .GetComponent<UILabel>()
                ->text(),
            "3 fighting");
}

// Sends the same line twice, first as a guild line and then as a battle line, so the message type
// is the only thing that can make the difference.
TEST_F(BattleModePanelsTest, AVersusBattlesChatReachesItsSendersFrameOnlyForBattleLines) {
  ASSERT_TRUE(s_.Load(eBattleMode::Arena, 1, 1, /*holdRecords=*/true));
  UIBattle_UIArenaMode* arena = Hud().ArenaMode();
  ASSERT_NE(arena, nullptr);
  UIBattle_VSUser& right = *arena->m_VSUsers[1];
  // The frame is found by comparing the line's sender with the nickname it shows, so the name has
  // to be set before the line is stored.
  right.m_Nickname->set_text("Rival");
  CS_Chatting line;
  line.message_type = eCHATTING_MESSAGE_TYPE::Guild;
  line.sender = "Rival";
  line.message_txt = "[ff0000]gg";
  chat_->Store(line);
  EXPECT_FALSE(right.ChatShown()) << "only battle lines";
  line.message_type = eCHATTING_MESSAGE_TYPE::Battle;
  chat_->Store(line);
  EXPECT_TRUE(right.ChatShown());
  // Unlike the crack boss's history lines, chat text keeps its tags: "[ff0000]gg" must arrive
  // unchanged.
  EXPECT_EQ(right.m_ChatText->text(), "[ff0000]gg") << "shown as typed";
  EXPECT_FALSE(arena->m_VSUsers[0]->ChatShown());
  shell_testing::RegisterRecordingPage("PAGE_Test");
  s_.shell.main->LoadPage("PAGE_Test");
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_Test", 120));
  EXPECT_TRUE(chat_->listeners.empty()) << "the page has let go of the chat";
  // A listener still registered here would be called for a page that has been left. The frames
  // fetched above belong to that page too, so they are not touched again.
  chat_->Store(line);  // nothing runs
}

// Covers the other side of the sender match: "Rowan" is the name on frame 0, so that frame shows
// the line and frame 1 stays quiet.
TEST_F(BattleModePanelsTest, ThePlayersOwnBattleLineShowsOnTheOwnFrameAsSent) {
  ASSERT_TRUE(s_.Load(eBattleMode::Arena, 1, 1, /*holdRecords=*/true));
  UIBattle_UIArenaMode* arena = Hud().ArenaMode();
  ASSERT_NE(arena, nullptr);
  UIBattle_VSUser& own = *arena->m_VSUsers[0];
  own.m_Nickname->set_text("Rowan");
  arena->m_VSUsers[1]->m_Nickname->set_text("Rival");
  // The line the player sends is stored by the chat and never comes back on the battle connection.
  CS_Chatting sent;
  sent.message_type = eCHATTING_MESSAGE_TYPE::Battle;
  sent.sender = "Rowan";
  sent.message_txt = "[url=card@5]gl[/url]";
  chat_->Store(sent);
  ASSERT_TRUE(own.ChatShown()) << "the own line shows at once";
  EXPECT_EQ(own.m_ChatText->text(), "[url=card@5]gl[/url]");
  // With encoding off the label draws the tags as plain characters. The text alone would not show
  // this, as it is the same string either way.
  EXPECT_FALSE(own.m_ChatText->supportEncoding()) << "as typed, not as a link";
  EXPECT_FALSE(arena->m_VSUsers[1]->ChatShown());
}

TEST_F(BattleModePanelsTest,
       TheServersCommandWaitShowsOnTheWaitingSidesClockAndTheWaitingDecksMakeWay) {
  ASSERT_TRUE(s_.Load(eBattleMode::Arena, 1, 1, /*holdRecords=*/true));
  UIBattle_UIArenaMode* arena = Hud().ArenaMode();
  ASSERT_NE(arena, nullptr);
  // The limit between the two texts below: 12.2 seconds is above 5 and gives the plain waiting
  // text, while 3 seconds is below it and gives the warning and the time alert.
  BattleData::Instance().ArenaCommandWaitingAlertTime = 5;
  CS2C_BattleWaitingCommandNotify notify;
  // The battle index picks the clock: the enemy's index writes to text 1, the player's own to text
  // 0.
  notify.active_player_battle_idx = s_.GetBattle()->EnemyBattleIndex();
  notify.active_player_waiting_time = 12.2f;
  s_.Page()->CS2C_BattleWaitingCommandNotifyHandler(notify);
  EXPECT_EQ(arena->m_TurnInfoText[1]->text(), "Battle_ArenaCommandWaiting") << "the enemy's clock";
  EXPECT_EQ(arena->m_TurnInfoText[0]->text(), "");
  notify.active_player_battle_idx = s_.GetBattle()->MyBattleIndex();
  notify.active_player_waiting_time = 3;
  s_.Page()->CS2C_BattleWaitingCommandNotifyHandler(notify);
  EXPECT_EQ(arena->m_TurnInfoText[0]->text(), "Battle_ArenaCommandWaitingWarning");
  EXPECT_TRUE(arena->IsTimeAlert());

  // The next decks slide out while a side must choose and come back when the wait ends.
  UIBattle_UI& hud = Hud();
  // Both sides' decks are handed over, then 30 frames pass so that the waiting decks are open
  // before the wait is meant to close them.
  hud.SetupWatingDecks(s_.GetBattle()->mPlayerCardDeck_1, s_.GetBattle()->mPlayerCardDeck_2);
  h_.Frames(30);
  ASSERT_TRUE(hud.m_WatingDecks[0]->IsValid());
  EXPECT_TRUE(hud.m_WatingDecks[0]->IsOpen());
  hud.ShowCommandWaiting(true, 10);
  // Both decks close although the wait was shown for one side only, and both are expected back
  // once it is hidden.
  EXPECT_FALSE(hud.m_WatingDecks[0]->IsOpen());
  EXPECT_FALSE(hud.m_WatingDecks[1]->IsOpen());
  hud.HideCommandWaiting(true);
  EXPECT_TRUE(hud.m_WatingDecks[1]->IsOpen());
  // The 3-second wait above had raised the alert. It must not outlast the wait.
  EXPECT_FALSE(arena->IsTimeAlert());
}

// Each case names the widget that SetAlphaUIMode should dim in that mode. Where the mode has a
// panel of its own, the dungeon info must keep its alpha.
TEST(BattleModePanels, DimmingTheHudDimsTheModeGroupsOwnPanel) {
  enum Root { DungeonInfo, RaidRoot, ArenaRoot, DuelRoot };
  const struct {
    eBattleMode mode;
    Root root;
  } cases[] = {
      {eBattleMode::WorldDungeon, DungeonInfo},
      {eBattleMode::RaidGuildCrackBoss, RaidRoot},
      {eBattleMode::Arena, ArenaRoot},
      {eBattleMode::Duel, DuelRoot},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    engine::testing::Harness h;
    battle_testing::BattleScene s{h};
    ASSERT_TRUE(s.Load(c.mode, 1, 1, /*holdRecords=*/true));
    UIBattle_UI& hud = *s.Page()->m_BattleUI;
    // Looked up in every mode: it is the dimmed root in WorldDungeon and the widget that must stay
    // as it was in the other three.
    UIWidget* dungeonInfo = hud.m_DungeonInfo.m_DungeonInfoRoot.get();
    UIWidget* root = c.root == RaidRoot    ? hud.RaidMode()->m_Root.get()
                     : c.root == ArenaRoot ? hud.ArenaMode()->m_Root.get()
                     : c.root == DuelRoot  ? hud.DuelMode()->m_VSRoot.get()
                                           : dungeonInfo;
    ASSERT_NE(root, nullptr);
    // A widget the panel draws, which the dimmed root must dim with it.
    UIWidget* inside = c.root == RaidRoot ? static_cast<UIWidget*>(hud.RaidMode()->m_StepText.get())
                       : c.root == ArenaRoot ? hud.ArenaMode()->m_Frame.get()
                       : c.root == DuelRoot  ? hud.DuelMode()->m_VSFrame.get()
                                             : nullptr;
    // Read before the dimming, so the later comparison holds whatever alpha the mode gave the
    // dungeon info.
    const float before = dungeonInfo->alpha();
    hud.SetAlphaUIMode(0.4f);
    EXPECT_FLOAT_EQ(root->alpha(), 0.4f);
    if (inside != nullptr) {
      // A child's final alpha includes its parents'. It may be lower than 0.4 if the child is
      // faint itself, so only the upper bound is checked, with a little room for float rounding.
      EXPECT_LE(inside->CalculateFinalAlpha(engine::Time::frameCount()), 0.4f + 1e-4f)
          << "what the panel draws dims";
    }
    // In WorldDungeon the two are the same widget, which has just been dimmed, so the check would
    // contradict the one above.
    if (root != dungeonInfo) {
      EXPECT_FLOAT_EQ(dungeonInfo->alpha(), before) << "only the panel dims";
    }
    hud.SetAlphaUIMode(1);
    EXPECT_FLOAT_EQ(root->alpha(), 1.0f);
  }
}

// While the raid's opening plays, its panel is out of sight with its gauge at "0/0" and the command
// frame's card empty; the server's opening starts the battle and the panel shows, its gauge on the
// boss's own HP.
TEST_F(BattleModePanelsTest,
       TheRaidPanelIsHiddenUntilTheOpeningStartsTheBattleAndThenShowsTheBossesHP) {
  // Records are not held here, unlike in most of these tests, because the battle has to take the
  // BattleBegin record sent below and play its opening.
  ASSERT_TRUE(s_.Load(eBattleMode::Raid, 2, 1));
  PAGE_Battle& page = *s_.Page();
  Card& boss = *s_.GetBattle()->mPlayerCardDeck_2->mCardList.front();
  // The scene builds ordinary cards. The mark is set before the battle starts, so that the panel
  // can find its boss when it does.
  boss.m_BattleCardType = eBATTLE_CARD_TYPE::RaidBoss;
  UIBattle_UIRaidMode& raid = *Hud().RaidMode();
  UILabel& hp = *raid.m_RaidBossGauge->m_BossHPText;
  EXPECT_EQ(hp.text(), "0/0");
  EXPECT_FALSE(hp.isVisible()) << "the panel's root hides its gauge";
  ASSERT_NE(raid.CardSmall(), nullptr);
  EXPECT_FALSE(raid.CardSmall()->m_RootWidget->isVisible()) << "and the command frame's card";

  // The opening arrives the way the server sends it, as one BattleBegin record in an action
  // notify. The start is then awaited, since the opening plays over a number of frames.
  BattleAction begin;
  begin.action_type = eBattleActionType::BattleBegin;
  begin.intValue = 1;
  begin.floatValue = 1;
  CS2C_BattleActionNotify notify;
  notify.action_list = std::vector<BattleAction>{begin};
  page.CS2C_BattleActionNotifyHandler(notify);
  ASSERT_TRUE(h_.RunUntil([&] { return Hud().BattleUIStarted(); }, 600, "the battle's start"));
  EXPECT_EQ(raid.BossCard(), s_.Page()->m_CardDecks[1]->GetCard(0));
  EXPECT_TRUE(hp.isVisible());
  // Built from the card's own maximum: with the scene's 1000 HP cards the gauge should end on
  // "1000/1000". It is polled because the text may take some frames to get there.
  const std::string full = std::to_string(boss.HPMax()) + "/" + std::to_string(boss.HPMax());
  EXPECT_TRUE(h_.RunUntil([&] { return hp.text() == full; }, 120, "the boss's HP")) << hp.text();
}

// Adds a raid room with members 11 and 12 and nobody online. The base class has initialised the
// game by then, which starts BattleData afresh, so room data set any earlier would be lost.
class RaidRoomTest : public BattleModePanelsTest {
 protected:
  RaidRoomTest() {
    P_RaidRoomEnterData room;
    room.raid_player_list.resize(2);
    room.raid_player_list[0].player_idx = 11;
    room.raid_player_list[0].user_nickname = "Aster";
    room.raid_player_list[1].player_idx = 12;
    room.raid_player_list[1].user_nickname = "Bryn";
    BattleData::Instance().RaidRoomData = room;
    BattleData::Instance().mInNetworkBattlePlayerList.clear();
  }
  // BattleData is shared by all tests in the program, so the room and the online list are emptied
  // again for the next one.
  ~RaidRoomTest() override {
    BattleData::Instance().RaidRoomData.reset();
    BattleData::Instance().mInNetworkBattlePlayerList.clear();
  }
  // Sets the player's state first and then calls the handler with an empty notify. The page can
  // learn who is online only from BattleData, so the reverse order would refresh it with the old
  // state.
  void Connect(std::int64_t player) {
    BattleData::Instance().SetInNetworkPlayerState(player, eNetworkBattlePlayerState::Online);
    s_.Page()->CS2C_BattlePlayerConnectNotifyHandler({});
  }
};

// Brings the two members online one at a time. After 11 only the first slot reads as complete and
// the popup stays; after 12 nobody is missing and it goes.
TEST_F(RaidRoomTest, TheLoadingPopupMarksEachMemberAndGoesOnceEveryoneIsOnline) {
  ASSERT_TRUE(s_.Load(eBattleMode::Raid, 2, 1, /*holdRecords=*/true));
  UIBattle_LoadingState* state = Hud().LoadingState();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->m_PlayerNames[1]->text(), "Bryn") << "the room's members fill the slots";
  ASSERT_TRUE(Hud().IsNetworkStatePopupShown()) << "shown while the battle begins";
  Connect(11);
  EXPECT_EQ(state->m_States[0]->InternalKey(), "Battle_Load_Complete");
  EXPECT_EQ(state->m_States[1]->InternalKey(), "Battle_Loading");
  EXPECT_TRUE(Hud().IsNetworkStatePopupShown()) << "one member is still loading";
  Connect(12);
  EXPECT_FALSE(Hud().IsNetworkStatePopupShown());
}

TEST_F(RaidRoomTest, EachOwnCardShowsWhetherThePlayerWhoBroughtItIsOnline) {
  ASSERT_TRUE(s_.Load(eBattleMode::Raid, 3, 1, /*holdRecords=*/true));
  UIBattle_Deck& deck = *s_.Page()->m_CardDecks[0];
  // One card for each case: 11 comes online below, 12 never does, and -1 belongs to no player.
  deck.GetCard(0)->GetCard()->mPlayerIdx = 11;
  deck.GetCard(1)->GetCard()->mPlayerIdx = 12;
  deck.GetCard(2)->GetCard()->mPlayerIdx = -1;  // nobody's
  Connect(11);
  EXPECT_EQ(deck.GetCard(0)->m_NetworkStateIcon->spriteName(), "icon_connect_on");
  EXPECT_EQ(deck.GetCard(1)->m_NetworkStateIcon->spriteName(), "icon_connect_off");
  // A card without a player counts as connected, since there is nobody to wait for.
  EXPECT_EQ(deck.GetCard(2)->m_NetworkStateIcon->spriteName(), "icon_connect_on");
  EXPECT_FLOAT_EQ(deck.GetCard(1)->m_NetworkStateIcon->alpha(), 1.0f);
  // Goes the same way as Connect, state first and then an empty notify, this time through the exit
  // handler.
  BattleData::Instance().SetInNetworkPlayerState(11, eNetworkBattlePlayerState::Offline);
  s_.Page()->CS2C_BattlePlayerExitNotifyHandler({});
  EXPECT_EQ(deck.GetCard(0)->m_NetworkStateIcon->spriteName(), "icon_connect_off");
}

TEST_F(RaidRoomTest, AtSetUpOnlyTheCardsTheAccountBroughtShowConnected) {
  // The battle is made by hand rather than with Load, because the cards must carry their players'
  // indexes before the page sets up the decks.
  Battle& battle = s_.MakeBattle(eBattleMode::Raid, 2, 1);
  // Load would set this for holdRecords. Without it the battle could take records while the page
  // is still loading.
  battle.AddBattleActionLock = true;
  const std::int64_t me = PlayerData::Instance().AccountPlayerIdx();
  battle.mPlayerCardDeck_1->mCardList[0]->mPlayerIdx = me;
  battle.mPlayerCardDeck_1->mCardList[1]->mPlayerIdx = me + 1;  // a room mate's
  ASSERT_TRUE(s_.shell.InitGame() && s_.shell.Boot());
  s_.shell.main->LoadPage("PAGE_Battle");
  // Stops part-way through the page's set-up, at step 2 or a little later. The check below that
  // the step is still under 9 shows that the icons come from the set-up and not from a later
  // connect notify.
  ASSERT_TRUE(h_.RunUntil(
      [&] {
        const PAGE_Battle* page = s_.Page();
        return page != nullptr && page->PostInitStep() >= 2;
      },
      600, "the decks' set-up"));
  ASSERT_LT(s_.Page()->PostInitStep(), 9) << "still loading";
  UIBattle_Deck& deck = *s_.Page()->m_CardDecks[0];
  EXPECT_EQ(deck.GetCard(0)->m_NetworkStateIcon->spriteName(), "icon_connect_on");
  EXPECT_EQ(deck.GetCard(1)->m_NetworkStateIcon->spriteName(), "icon_connect_off");
  EXPECT_FLOAT_EQ(deck.GetCard(1)->m_NetworkStateIcon->alpha(), 1.0f);
  // Only the "off" sprite is ruled out, so the enemy's icon may hold any other sprite name.
  EXPECT_FALSE(s_.Page()->m_CardDecks[1]->GetCard(0)->m_NetworkStateIcon->spriteName() ==
               "icon_connect_off")
      << "the enemy side shows no connection";
}

TEST_F(RaidRoomTest, ARaidPlayersBattleChatShowsLiterallyOverTheFirstCardThatPlayerBrought) {
  ASSERT_TRUE(s_.Load(eBattleMode::Raid, 3, 1, /*holdRecords=*/true));
  UIBattle_Deck& deck = *s_.Page()->m_CardDecks[0];
  deck.GetCard(0)->GetCard()->m_PlayerName = "Aster";
  deck.GetCard(1)->GetCard()->m_PlayerName = "Bryn";
  // Two cards carry the same player's name, so a search that did not stop at the first match would
  // open a bubble on this one too.
  deck.GetCard(2)->GetCard()->m_PlayerName = "Bryn";
  CS_Chatting line;
  line.message_type = eCHATTING_MESSAGE_TYPE::Battle;
  line.sender = "Bryn";
  line.message_txt = "[ff0000]boss low";
  chat_->Store(line);
  // Gives the bubbles two frames to take up the line before their step is read.
  h_.Frames(2);
  UIBattle_Talk* talk = deck.GetCard(1)->Talk();
  ASSERT_NE(talk, nullptr);
  EXPECT_NE(talk->CurrentStep(), UIBattle_Talk::eTalkStep::None);
  EXPECT_EQ(talk->m_TalkText->text(), "[ff0000]boss low");
  EXPECT_EQ(deck.GetCard(0)->Talk()->CurrentStep(), UIBattle_Talk::eTalkStep::None);
  EXPECT_EQ(deck.GetCard(2)->Talk()->CurrentStep(), UIBattle_Talk::eTalkStep::None)
      << "the first card only";
  // A sender who brought no card gets no bubble, and the line does not fall back on the first
  // card.
  line.sender = "Nobody";
  chat_->Store(line);
  h_.Frames(2);
  EXPECT_EQ(deck.GetCard(0)->Talk()->CurrentStep(), UIBattle_Talk::eTalkStep::None);
}

// The same kind of card state is sent twice, once beside a NextBattle record and once without.
// With the scene's 1000 HP card the HP stays at 1000, falls to 500 when the held state is applied,
// and then goes straight to 250.
TEST_F(BattleModePanelsTest, CardStatesSentForTheNextStepWaitForItsOpening) {
  ASSERT_TRUE(s_.Load(eBattleMode::Arena, 1, 1, /*holdRecords=*/true));
  PAGE_Battle& page = *s_.Page();
  Card& own = *s_.GetBattle()->mPlayerCardDeck_1->mCardList.front();
  const int before = own.HP();
  CS_CardStateSync state;
  state.battle_deck_idx = s_.GetBattle()->MyBattleIndex();
  state.card_idx = 0;
  state.hp = before / 2;
  state.hp_max = own.HPMax();
  CS2C_BattleActionNotify notify;
  BattleAction next;
  // This record in the same notify is what makes the page hold the states back. Applied at once,
  // they would change the cards of the step still on screen.
  next.action_type = eBattleActionType::NextBattle;
  notify.action_list = std::vector<BattleAction>{next};
  notify.card_state_sync_list = std::vector<CS_CardStateSync>{state};
  page.CS2C_BattleActionNotifyHandler(notify);
  EXPECT_EQ(own.HP(), before) << "kept for the next step";
  EXPECT_EQ(page.HeldStatesForNextBattle(), 1u);
  // Called by hand, because the battle takes no records here and so no opening plays that could do
  // it.
  page.ApplyHeldStatesForNextBattle();
  EXPECT_EQ(own.HP(), before / 2);
  EXPECT_EQ(page.HeldStatesForNextBattle(), 0u) << "applied once, then forgotten";

  // Without a next step the states apply at once.
  state.hp = before / 4;
  notify.action_list = std::vector<BattleAction>{};
  notify.card_state_sync_list = std::vector<CS_CardStateSync>{state};
  page.CS2C_BattleActionNotifyHandler(notify);
  EXPECT_EQ(own.HP(), before / 4);
  EXPECT_EQ(page.HeldStatesForNextBattle(), 0u);
}

// The arena's frames: each side's tier from the battle data, the versus decks' key cards, and a
// hold on a profile picture opens the key card's tooltip.
TEST_F(BattleModePanelsTest, AnArenaFrameShowsItsSidesTierAndAHoldOnItsPictureShowsTheKeyCard) {
  // Both users are in BattleData before Load, as the frames take their tiers while the page is set
  // up. They are reset straight afterwards, so the checks also show that the frames keep what they
  // have read.
  CS_ArenaBattleUser self;
  self.tier = eARENA_LEAGUE_TIER::Gold;
  self.division = 2;
  CS_ArenaBattleUser enemy;
  enemy.tier = eARENA_LEAGUE_TIER::Rookie;
  enemy.division = 3;
  BattleData::Instance().ArenaUserSelf = self;
  BattleData::Instance().ArenaUserEnemy = enemy;
  ASSERT_TRUE(s_.Load(eBattleMode::Arena, 1, 1, /*holdRecords=*/true));
  BattleData::Instance().ArenaUserSelf.reset();
  BattleData::Instance().ArenaUserEnemy.reset();
  UIBattle_UIArenaMode* arena = Hud().ArenaMode();
  ASSERT_NE(arena, nullptr);
  UIBattle_VSUser& left = *arena->m_VSUsers[0];
  UIBattle_VSUser& right = *arena->m_VSUsers[1];
  EXPECT_TRUE(left.m_ArenaTierIcon->gameObject().activeSelf());
  // A Gold tier has its division in the sprite's own name, so Gold with division 2 is one picture.
  // Rookie below has one picture for the tier and a second icon for division 3.
  EXPECT_EQ(left.m_ArenaTierIcon->gameObject().GetComponent<UISprite>()->spriteName(),
            "icon_arena_tier_Gold_2");
  EXPECT_EQ(right.m_ArenaTierIcon->gameObject().GetComponent<UISprite>()->spriteName(),
            "icon_arena_tier_Rookie");
  EXPECT_EQ(right.m_ArenaDivisionIcon->gameObject().GetComponent<UISprite>()->spriteName(),
            "icon_arena_div_3");
  EXPECT_FALSE(left.m_DuelIcon->gameObject().activeSelf()) << "the duel's mark is not the arena's";
  EXPECT_FALSE(left.m_PvPFlagIcon->gameObject().activeSelf());

  // Without a key card a hold shows nothing; with one, its tooltip.
  engine::Vector2 at;
  std::string why;
  // Fills in the picture's place on the screen for the touches below, or the reason why it has
  // none.
  ASSERT_TRUE(UIPath::ScreenPointOf(right.m_ProfileImage->gameObject(), at, &why)) << why;
  // Start and end are the same point, so this is a hold of 0.8 seconds without a drag. The
  // tooltip's sound is the sign that it opened. The call list is not cleared in between, so the
  // empty case has to come first.
  h_.HoldAndDrag(at, 0.8f, at, 1);
  EXPECT_FALSE(battle_testing::Contains(s_.calls, "sound.UI_ToolTip"));
  // The frame takes the key card from the deck when the battle starts, so BattleStart is called
  // again after the change.
  s_.GetBattle()->mPlayerCardDeck_2->mKeyCardIDN = 100;
  right.BattleStart(s_.Page()->m_CardDecks[1].get());
  EXPECT_EQ(right.KeyCardIDN(), 100);
  h_.HoldAndDrag(at, 0.8f, at, 1);
  EXPECT_TRUE(battle_testing::Contains(s_.calls, "sound.UI_ToolTip"));
  TooltipManager* tooltips = TooltipManager::Current();
  ASSERT_NE(tooltips, nullptr);
  ASSERT_NE(tooltips->FirstLayer(), nullptr);
  const auto* text =
      dynamic_cast<const TooltipDynamicTextProperty*>(tooltips->FirstLayer()->CurrentProperty());
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->mTexts.size(), 1u);
  // A search limited to position 0 tests whether the text begins with the title and the card's
  // buff, whatever may follow.
  EXPECT_EQ(text->mTexts[0].rfind(GlobalData::GetLocalizeText("Main_KeyCardTooltipTitle",
                                                              GlobalData::GetLeaderBuffDesc(100)),
                                  0),
            0u);
}

}  // namespace

namespace {

// The training panel shows the play time left once the battle starts, also while the battle's own
// clock counts active time, and keeps it moving each frame.
TEST_F(BattleModePanelsTest, TheTrainingPanelCountsThePlayTimeDownEachFrame) {
  ASSERT_TRUE(s_.Load(eBattleMode::TrainingCenter, 2, 1, /*holdRecords=*/true));
  UIBattle_UITrainingCenterMode* training = Hud().TrainingCenterMode();
  ASSERT_NE(training, nullptr);
  ASSERT_TRUE(training->lblTimeOut);
  Battle& battle = *s_.GetBattle();
  // The two limits are far apart, so a panel that followed the active clock would count from 40
  // instead of 300 and show another time.
  battle.Timeout_PlayTotal = 300;
  battle.Timeout_ActiveTotal = 40;
  battle.mUITimeType = eCheckBattleTimeType::ActiveTime;
  // Emptied so that the text found later must have been written after the battle's start.
  training->lblTimeOut->set_text("");
  Hud().BattleUIStart(s_.Page()->m_CardDecks[0].get(), s_.Page()->m_CardDecks[1].get());
  h_.Frames(3);
  // Reads the battle's clock at the moment of the call. No frame runs between the label's last
  // update and the comparison, so both use the same time.
  const auto shown = [&battle] {
    return TolvTime::ParserTimeFormat(static_cast<float>(300.0 - battle.Time_PlayTotal()));
  };
  EXPECT_EQ(training->lblTimeOut->text(), shown());
  battle.Timeout_PlayTotal = 120;  // the next frame's text follows the battle's clock
  h_.Frames(1);
  EXPECT_EQ(training->lblTimeOut->text(),
            TolvTime::ParserTimeFormat(static_cast<float>(120.0 - battle.Time_PlayTotal())));
}

// The training panel's template holds the boss's name, the turns left and the end time with its
// bar, and the battle's start fills them.
TEST_F(BattleModePanelsTest, TheTrainingPanelNamesItsBossAndShowsTheTurnsAndTheEndTimeLeft) {
  // The row's IDN is the one the scene gives all its cards. Its ID leads to the name: "Golem" is
  // looked up as TBL_Card_Name_Golem.
  LoadTable<CardInfoManager>(R"(<Row IDN="100" ID="Golem" ImageID="Card" Grade="1"/>)");
  AddToStringTable({{"TBL_Card_Name_Golem", "Stone Golem"},
                    {"PAGE_TrainingCenter_BattleTurn", "Turns {0}/{1}"},
                    {"PAGE_TrainingCenter_RemainEndTime", "Ends in {0}"}});
  ASSERT_TRUE(s_.Load(eBattleMode::TrainingCenter, 2, 1, /*holdRecords=*/true));
  UIBattle_UITrainingCenterMode* training = Hud().TrainingCenterMode();
  ASSERT_NE(training, nullptr);
  ASSERT_TRUE(training->m_BossName && training->lblRemainTurn && training->lblEndTime &&
              training->progressEndTime)
      << "the template's labels and bar";
  Battle& battle = *s_.GetBattle();
  battle.Timeout_PlayTotal = 300;
  // Marked before BattleUIStart, which fills in the boss's name.
  s_.Page()->m_CardDecks[1]->GetCard(0)->GetCard()->m_BattleCardType =
      eBATTLE_CARD_TYPE::TrainingCenterBoss;
  // The arguments are the turns taken and the total, while the label shows the turns left: 10 - 3
  // gives "Turns 7/10".
  training->OnTurnCountAdd(3, 10);
  Hud().BattleUIStart(s_.Page()->m_CardDecks[0].get(), s_.Page()->m_CardDecks[1].get());
  h_.Frames(2);
  const auto shown = [](const engine::Ref<LocalizeText>& text) {
    return std::string(text->gameObject().GetComponent<UILabel>()->text());
  };
  EXPECT_EQ(shown(training->m_BossName), "Stone Golem");
  EXPECT_EQ(shown(training->lblRemainTurn), "Turns 7/10");
  // Only the fixed start is compared, because the time after it keeps running.
  EXPECT_EQ(shown(training->lblEndTime).rfind("Ends in ", 0), 0u) << shown(training->lblEndTime);
  // The table is shared, so this row must not reach the next test.
  CardInfoManager::ClearInstance();
}

// The raid panel's template holds the boss's announcement bubble: a hit past one of the raid's HP
// rates shows that rate's line in it.
TEST_F(BattleModePanelsTest, TheRaidPanelAnnouncesTheBossInItsBubbleOnceItsHPFallsPastARate) {
  LoadTable<RaidInfoManager>(R"(<Row IDN="7" ID="Golem"/>)");
  // Rate 50 means the line is due once the boss is below half its HP. The raid's ID and the rate
  // together make the string's id, Announce_Golem_50.
  LoadTable<RaidAnnounceInfoManager>(R"(<Row IDN="7" ID="Golem" HpRate="50"/>)");
  AddToStringTable({{"TBL_RaidAnnounce_Announce_Golem_50", "The golem staggers!"}});
  BattleData::Instance().RaidIDN = 7;  // the raid the battle was entered for
  ASSERT_TRUE(s_.Load(eBattleMode::RaidGuildCrackBoss, 2, 1, /*holdRecords=*/true));
  // Makes sure that loading the page did not reset the raid, without which no announcement would
  // be found.
  ASSERT_EQ(BattleData::Instance().RaidIDN, 7);
  UIBattle_UIRaidMode* raid = Hud().RaidMode();
  ASSERT_NE(raid, nullptr);
  ASSERT_TRUE(raid->m_BossAnnounce) << "the template's bubble";
  Card& boss = *s_.Page()->m_CardDecks[1]->GetCard(0)->GetCard();
  boss.m_BattleCardType = eBATTLE_CARD_TYPE::RaidBoss;
  Hud().BattleUIStart(s_.Page()->m_CardDecks[0].get(), s_.Page()->m_CardDecks[1].get());
  h_.Frames(2);
  // Multiplied before it is divided, since 4 / 10 alone is 0 in whole numbers. 1000 HP becomes
  // 400, which is 40 percent and so past the 50 percent rate.
  boss.SetHP(boss.HPMax() * 4 / 10, true);
  raid->CheckBossAnnounce(nullptr);
  h_.Frames(2);
  EXPECT_EQ(raid->m_BossAnnounce->m_TalkText->text(), "The golem staggers!");
  // The raid's number and both tables outlive the test, so they are put back by hand.
  BattleData::Instance().RaidIDN = 0;
  RaidAnnounceInfoManager::ClearInstance();
  RaidInfoManager::ClearInstance();
}

// The crack boss's panel shows the play time left too, whatever the battle's own clock counts.
TEST_F(BattleModePanelsTest, TheCrackBossPanelCountsThePlayTimeDownWhateverTheBattlesClock) {
  ASSERT_TRUE(s_.Load(eBattleMode::RaidGuildCrackBoss, 2, 1, /*holdRecords=*/true));
  UIBattle_UIRaidMode* raid = Hud().RaidMode();
  ASSERT_NE(raid, nullptr);
  ASSERT_TRUE(raid->m_GuildCrackBossInfo.m_RemainPlayTimeText);
  Battle& battle = *s_.GetBattle();
  // As in the training panel's test, 300 against 40 tells the two clocks apart: the text must
  // count from 300 although the battle's own display is set to active time.
  battle.Timeout_PlayTotal = 300;
  battle.Timeout_ActiveTotal = 40;
  battle.mUITimeType = eCheckBattleTimeType::ActiveTime;
  Hud().BattleUIStart(s_.Page()->m_CardDecks[0].get(), s_.Page()->m_CardDecks[1].get());
  h_.Frames(2);
  EXPECT_EQ(raid->m_GuildCrackBossInfo.m_RemainPlayTimeText->text(),
            TolvTime::ParserTimeFormat(static_cast<float>(300.0 - battle.Time_PlayTotal())));
}

}  // namespace
