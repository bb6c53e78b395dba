// The battle's end beyond the first dungeon answers: the retry from the result popup, which sets up
// the next battle while the page still shows its own, and comes back through the relay page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/CardDeck.h"
#include "data/DungeonInfoManager.h"
#include "data/RaidInfoManager.h"
#include "data/SoulTowerInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UICamera.h"
#include "kvl/data/EnumNames.h"
#include "net/dispatch/ChatTestKit_test.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/RaidMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "net/messages/_P_WorldDungeonStageStartAck.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/PlayerTrainingCenterData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle_hud/UIBattle_Board.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/PopupBattleDefeatProperty.h"
#include "screens/results/PopupBattleResultProperty.h"
#include "screens/results/ResultTemplates.h"
#include "screens/results/UI_BattleResult_EventDungeon.h"
#include "screens/results/UI_BattleResult_WorldDungeon.h"
#include "ui/PopupManager.h"

namespace {

using battle_testing::BattleScene;

// Makes an own card from the shared test figures. The cast assigns just the base part of the card,
// and the other fields of CS_CardData keep their defaults.
CS_CardData Own(std::int32_t idn) {
  CS_CardData card;
  static_cast<CS_CardBaseData&>(card) = battle_test::Stats(idn, 1000, 100, 50, 10);
  return card;
}

// Gives the retry tests a shared battle scene and takes the singletons back to a neutral state
// afterwards. Tests that run a table of cases build a harness and scene of their own for each row,
// so that one row's pages and popups do not reach the next.
class PAGE_BattleEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterResultTemplates();
    // A recording page takes the relay's place: it keeps the parameters it was loaded with and
    // does not move on by itself, so a test can read them and do the relay's own load by hand.
    shell_testing::RegisterRecordingPage("PAGE_PageRelay");
  }
  void TearDown() override {
    BattleData& data = BattleData::Instance();
    // BattleData outlives the test. The port's lambda refers to a local of the test and mContent
    // points into the scene, so both are dropped here, before the fixture's members are destroyed.
    data.mPorts.SendWorldDungeonStageStart = nullptr;
    data.mContent = nullptr;
    data.Clear();
    data.LAST_PAGE_ENTER_BATTLE.clear();
    PlayerDungeonData::Instance().ClearFromLogout();
  }

  // The stage's start answer with one enemy step of one monster.
  static G2C_WorldDungeonStageStartAck StartAck(std::uint8_t stage) {
    G2C_WorldDungeonStageStartAck ack;
    ack.battle_mode = eBattleMode::WorldDungeon;
    ack.result = eWorldDungeonStageStartAckResult::Success;
    ack.dungeon_idn = 1;
    ack.stage_idx = stage;
    ack.difficulty = eDUNGEON_DIFFICULTY::Normal;
    auto& d = ack.ack_data.emplace();
    d.step_max = 1;
    CS_MonsterCardData monster;
    static_cast<CS_CardBaseData&>(monster) = battle_test::Stats(100, 800, 90, 40, 10);
    monster.stage_step = 1;
    d.monster_card_list = {monster};
    return ack;
  }

  // The scene is built on the harness, so the harness is declared first and destroyed last.
  engine::testing::Harness h_;
  BattleScene s_{h_};
};

// Follows the retry from end to end: the finish answer opens the result popup, its retry button
// sends the start request, and the start answer puts a second battle into BattleData while the
// page still shows the first. The page then leaves for the relay and comes back with the second
// battle.
TEST_F(PAGE_BattleEndTest, ARetryFromTheResultKeepsThePagesBattleAndReloadsThePageWithTheNewOne) {
  ASSERT_TRUE(s_.Load(eBattleMode::WorldDungeon, 1, 1, true));
  BattleData& data = BattleData::Instance();
  // The start answer builds the next battle from BattleData's own content and configs, so they
  // must be set before it arrives.
  data.mContent = &s_.kit.content;
  data.mBattleConfig = s_.kit.config;
  data.mCardConfig = s_.kit.card_config;
  // A plain pointer to the first battle, used further down even after BattleData has moved on to
  // the second. That works because the page takes over the replaced battle.
  Battle* first = data.mBattle.get();
  first->DungeonIDN = 1;
  first->DungeonStageIdx = 3;
  data.LAST_PAGE_ENTER_BATTLE = "PAGE_WorldDungeonMap";
  // Stage 3 stands in the battle, in this record and in the finish answer below, so the retry's
  // request has to name 3 as well.
  data.SetPrevStageInfo({1, 3, eDUNGEON_DIFFICULTY::Normal, 0, true});
  std::optional<C2G_WorldDungeonStageStart> sent;
  // Takes the place of the network: the request is kept for the checks, and true reports it as
  // sent.
  data.mPorts.SendWorldDungeonStageStart = [&](const C2G_WorldDungeonStageStart& request) {
    sent = request;
    return true;
  };

  G2C_WorldDungeonStageFinishAck finish;
  finish.battle_mode = eBattleMode::WorldDungeon;
  finish.dungeon_idn = 1;
  finish.stage_idx = 3;
  PAGE_Battle* page = s_.Page();
  page->G2C_WorldDungeonStageFinishAckHandler(finish);
  ASSERT_TRUE(s_.shell.RunUntilPopup(120));
  auto* popup = dynamic_cast<POPUP_BattleResult*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  auto* panel = dynamic_cast<UI_BattleResult_WorldDungeon*>(popup->CurrentUI());
  ASSERT_NE(panel, nullptr);
  panel->OnRetryClick();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->stage_idx, 3);

  // The names are taken now because the page will be gone when they are checked. An empty list
  // would let the loop further down pass without checking a single effect, hence the assert.
  const std::vector<std::string> loaded = page->LoadEffectName();
  ASSERT_FALSE(loaded.empty());
  // The answer sets the new battle up while the page and its popup still show the old one.
  s_.calls.clear();
  // The answer is given straight to BattleData, as the network would, with one monster and the
  // single own card 100.
  data.OnWorldDungeonStageStartAck(StartAck(3), {Own(100)}, {}, -1);
  Battle* second = data.mBattle.get();
  ASSERT_NE(second, nullptr);
  // Both battles are alive at this point, so different addresses do prove that there are two.
  ASSERT_NE(second, first);
  EXPECT_EQ(page->GetBattle(), first);
  EXPECT_EQ(first->DungeonStageIdx, 3);  // still the page's, not freed under it

  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_PageRelay", 300));
  EXPECT_EQ(data.mBattle.get(), second);  // not cleared on the way out
  EXPECT_EQ(data.LAST_PAGE_ENTER_BATTLE, "PAGE_WorldDungeonMap");
  EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN, 1);
  EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_STAGE_IDX, 3);
  for (const std::string& effect : loaded) {
    EXPECT_FALSE(battle_testing::Contains(s_.calls, "effect.Destroy:" + effect))
        << effect << " stays for the reload";
  }
  PageBase* relay = s_.shell.main->CurrentPage();
  ASSERT_NE(relay, nullptr);
  // The relay needs both values: the page to load and the flag. With fewer it could not bring the
  // battle page back as this test does by hand below.
  ASSERT_EQ(relay->Params().size(), 2u);
  EXPECT_EQ(relay->Params()[0].Cast<std::string>().value_or(""), "PAGE_Battle");
  EXPECT_TRUE(relay->Params()[1].Cast<bool>().value_or(false));

  // The relay's load: the page comes back with the new battle.
  s_.shell.main->LoadPage("PAGE_Battle", {true});
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_Battle", 300));
  ASSERT_NE(s_.Page(), nullptr);
  EXPECT_EQ(s_.Page()->GetBattle(), second);
}

// The pause menu's retry asks the game server for the same stage again; each answer of the server
// (or of the client's own check) leads to its page. A refusal is said in a box whose button leads
// on (the support page for the mode, the heavenial map for a heavenial stage), the battle data
// cleared; the client's own answers lead on at once.
TEST_F(PAGE_BattleEndTest, EachAnswerToThePauseMenusRetryLeadsToItsPage) {
  using R = eWorldDungeonStageStartAckResult;
  // One row for each answer and mode: the answer given, the page it must lead to, and what must be
  // left behind in the battle data and the map's selection.
  struct Case {
    R result;
    eBattleMode mode;
    const char* page;
    const char* text;  // the box's text; empty: no box
    bool chosen;       // the stage stays chosen on the dungeon map
    bool retired;      // the battle data is cleared, the page keeps its battle
    int parameter;     // 0: none, 1: the battle mode, else that number
  };
  const eBattleMode W = eBattleMode::WorldDungeon;
  const eBattleMode H = eBattleMode::HeavenialDungeon;
  // StageLimitCount comes once per mode because only the map's parameter differs: none for the
  // world dungeon, 1000 for a heavenial stage. FriendNotFound runs as a heavenial stage to show
  // that the support page gets the mode there and not the 1000.
  const Case cases[] = {
      {R::Success, W, "PAGE_PageRelay", "", true, false, 0},
      {R::StageLimitCount, W, "PAGE_WorldDungeonMap", "POPUP_BattleResult_NotEnoughPlayCount", true,
       true, 0},
      {R::StageLimitCount, H, "PAGE_WorldDungeonMap", "POPUP_BattleResult_NotEnoughPlayCount", true,
       true, 1000},
      {R::BattleDataError, W, "PAGE_WorldDungeonMap", "Battle_Error_BattleData", true, true, 0},
      {R::SupportNotFound, W, "PAGE_Support", "PAGE_Support_SupportNotFound", false, true, 1},
      {R::FriendNotFound, H, "PAGE_Support", "PAGE_Support_FriendNotFound", false, true, 1},
      {R::ClientGotoSupport, W, "PAGE_Support", "", false, false, 1},
      {R::ClientGotoDungeon, W, "PAGE_WorldDungeonMap", "", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(KVL::EnumText::ToString(c.result)) + " " + ToName(c.mode));
    engine::testing::Harness h;
    BattleScene s(h);
    // All three target pages are registered for each row, so a wrong answer shows up as the wrong
    // page name and not as a page that cannot load.
    for (const char* page : {"PAGE_WorldDungeonMap", "PAGE_Support", "PAGE_PageRelay"}) {
      shell_testing::RegisterRecordingPage(page);
    }
    ASSERT_TRUE(s.Load(c.mode, 1, 1, true));
    BattleData& data = BattleData::Instance();
    data.mContent = &s.kit.content;
    data.mBattleConfig = s.kit.config;
    data.mCardConfig = s.kit.card_config;
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    // The selection starts at 0 and the battle is on dungeon 1, stage 3, so a stage that was
    // chosen reads 1 and 3 afterwards and one that was not still reads 0 and 0.
    dungeons.LAST_SELECTED_DUNGEON_IDN = 0;
    dungeons.LAST_SELECTED_STAGE_IDX = 0;
    Battle* battle = data.mBattle.get();
    battle->DungeonIDN = 1;
    battle->DungeonStageIdx = 3;
    // Filled in beforehand so that the refusals which must clear it have something to clear.
    data.LAST_PAGE_ENTER_BATTLE = "PAGE_WorldDungeonMap";
    std::optional<C2G_WorldDungeonStageStart> sent;
    data.mPorts.SendWorldDungeonStageStart = [&](const C2G_WorldDungeonStageStart& request) {
      sent = request;
      return true;
    };
    PAGE_Battle* page = s.Page();
    // The pause menu's choice has to be set before the battle is finished, as the finish looks at
    // it to decide where to go. The -1 and the empty values are what the code passes when the page
    // is left without a popup.
    page->DoPauseExit(PAGE_Battle::eBattlePauseMenuType::Retry);
    page->OnBattleFinished(-1, {});
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->dungeon_idn, 1);
    EXPECT_EQ(sent->stage_idx, 3);

    G2C_WorldDungeonStageStartAck ack = StartAck(3);
    ack.battle_mode = c.mode;
    ack.result = c.result;
    // The answer goes in through BattleData, which passes its result on to the page's callback.
    data.OnWorldDungeonStageStartAck(ack, {Own(100)}, {}, -1);
    if (*c.text != '\0') {
      ASSERT_TRUE(s.shell.RunUntilPopup(60)) << "the refusal is said in a box";
      EXPECT_EQ(s.shell.MessageText(), GlobalData::GetLocalizeText(c.text));
      EXPECT_EQ(s.shell.main->CurrentPage(), page) << "the page stays until the box is answered";
      // The battle data is cleared as soon as the box is open, not when its button is pressed. The
      // same check after the page change makes sure that it stays that way.
      EXPECT_EQ(data.mBattle == nullptr, c.retired);
      s.shell.Answer(1, 0);  // the box's button leads on (its close runs the frames of the load)
      ASSERT_TRUE(
          h.RunUntil([&] { return s.shell.main->CurrentPageName() == c.page; }, 300, c.page));
    } else {
      ASSERT_TRUE(s.shell.RunUntilPage(c.page, 300));
    }
    // A missing alarm and an alarm without text both count as no toast. The refusal must be said
    // in the box alone.
    const Alarm* alarm = s.shell.objects.alarms->GetAlarm();
    const std::string toast =
        alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
    EXPECT_EQ(toast, "") << "no toast says it";
    EXPECT_EQ(dungeons.LAST_SELECTED_DUNGEON_IDN, c.chosen ? 1 : 0);
    EXPECT_EQ(dungeons.LAST_SELECTED_STAGE_IDX, c.chosen ? 3 : 0);
    // Success keeps the way back to the map for the battle that follows, while a refusal that
    // keeps the stage chosen clears it. The remaining rows promise nothing about it and are not
    // checked.
    if (c.result == R::Success) {
      EXPECT_EQ(data.LAST_PAGE_ENTER_BATTLE, "PAGE_WorldDungeonMap")
          << "back to the map after the new battle";
    } else if (c.chosen) {
      EXPECT_EQ(data.LAST_PAGE_ENTER_BATTLE, "") << "no battle follows";
    }
    EXPECT_EQ(data.mBattle == nullptr, c.retired);
    const ValueArray& parameters = s.shell.main->CurrentPage()->Params();
    if (c.parameter == 1) {
      ASSERT_EQ(parameters.size(), 1u);
      ASSERT_NE(parameters[0].As<eBattleMode>(), nullptr);
      EXPECT_EQ(*parameters[0].As<eBattleMode>(), c.mode);
    } else if (c.parameter != 0) {
      ASSERT_EQ(parameters.size(), 1u);
      ASSERT_NE(parameters[0].As<int>(), nullptr);
      EXPECT_EQ(*parameters[0].As<int>(), c.parameter);
    } else if (c.result != R::Success) {
      // Success is left out because the relay page has two parameters of its own, which the retry
      // test above checks.
      EXPECT_TRUE(parameters.empty());
    }
    data.LAST_PAGE_ENTER_BATTLE.clear();
    // The lambda refers to sent, which ends with this pass of the loop, so the port is emptied
    // first.
    data.mPorts.SendWorldDungeonStageStart = nullptr;
  }
}

// Each mode's answer opens its popup with the answer's fields, and no answer leaves input locked
// behind the popup (the soul-tower-2 answer used to lock again, the stack-damage one to keep it).
TEST_F(PAGE_BattleEndTest, EachModesAnswerUnlocksAndOpensItsPopup) {
  // Each row hands an answer straight to the page's handler, without a request before it. The
  // defeat flag says which of the two popup classes has to open.
  struct Case {
    eBattleMode mode;
    std::function<void(PAGE_Battle&)> answer;
    bool defeat;
  };
  // Answers are left mostly at their defaults, so the popups also have to cope with absent
  // optional parts such as the soul tower's finished data. The fields that are set have values no
  // default would give, like 4321 or 99, so a match shows that they were passed on.
  const Case cases[] = {
      {eBattleMode::SoulTower,
       [](PAGE_Battle& p) { p.G2C_SoulTowerFinishAckHandler(G2C_SoulTowerFinishAck{}); }, false},
      {eBattleMode::SoulTower2,
       [](PAGE_Battle& p) {
         G2C_SoulTower_2_BattleFinishedAck ack;
         ack.is_first_clear = true;
         ack.update_floor_data.floor = 4;
         p.G2C_SoulTower_2_BattleFinishedAckHandler(ack);
       },
       false},
      {eBattleMode::SoulTower2,
       [](PAGE_Battle& p) {
         p.G2C_SoulTower_2_BattleFailedAckHandler(G2C_SoulTower_2_BattleFailedAck{});
       },
       true},
      {eBattleMode::StackDmageRaid,
       [](PAGE_Battle& p) {
         G2C_StackDamageRaidBattleFinishAck ack;
         ack.is_boss_kill = true;
         ack.total_damage = 4321;
         p.G2C_StackDamageRaidBattleFinishAckHandler(ack);
       },
       false},
      {eBattleMode::TrainingCenter,
       [](PAGE_Battle& p) {
         G2C_TrainingCenterBattleFinishAck ack;
         ack.total_damage = 99;
         ack.ranking = 3;
         p.G2C_TrainingCenterBattleFinishAckHandler(ack);
       },
       false},
      {eBattleMode::EventDungeon,
       [](PAGE_Battle& p) {
         G2C_EventDungeonBattleFinishedAck ack;
         ack.is_win_condition_failed = true;
         p.G2C_EventDungeonBattleFinishedAckHandler(ack);
       },
       true},
      {eBattleMode::PvPBattle,
       [](PAGE_Battle& p) {
         CS2C_PvPBattleFinishedNotify notify;
         notify.enemy_nickname = "Rival";
         p.OpenPvPResult(notify);
       },
       true},
      {eBattleMode::PvPBattle,
       [](PAGE_Battle& p) {
         CS2C_PvPBattleFinishedNotify notify;
         notify.is_draw = true;  // a draw shows the result, marked as one
         p.OpenPvPResult(notify);
       },
       false},
      {eBattleMode::ArenaLab,
       [](PAGE_Battle& p) {
         CS2C_ArenaLabBattleFinishedNotify notify;
         notify.is_win = true;
         notify.win_count = 5;
         p.OpenArenaLabResult(notify);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToName(c.mode));
    engine::testing::Harness h;
    BattleScene s(h);
    RegisterResultTemplates();
    ASSERT_TRUE(s.Load(c.mode, 1, 1, true));
    // The stack-damage answer sets no raid number, so the 7 checked further down can only have
    // come from the battle.
    s.GetBattle()->DungeonIDN = 7;
    // No request was sent, so the lock it would have left is set by hand. The handler has to
    // release it, or the wait below runs out.
    UICamera::LockInputNotify = true;
    c.answer(*s.Page());
    ASSERT_TRUE(s.shell.RunUntilPopup(120));
    // The popup takes input once its own opening has played.
    EXPECT_TRUE(h.RunUntil([] { return !UICamera::LockInputNotify; }, 600, "input unlocked"));
    PopupBase* popup = PopupManager::Instance()->CurrentPopup();
    if (c.defeat) {
      auto* defeat = dynamic_cast<POPUP_BattleDefeat*>(popup);
      ASSERT_NE(defeat, nullptr);
      ASSERT_NE(defeat->Prop(), nullptr);
      // The popup's mode has to match the battle's in every row, for defeats as well as results.
      EXPECT_EQ(defeat->Prop()->m_BattleMode, c.mode);
      // The casts here and below pick out the row they belong to: they give null for another
      // mode's property, and the block is then skipped.
      if (auto* pvp = dynamic_cast<Popup_PvPDefeatProperty*>(defeat->Prop())) {
        EXPECT_EQ(pvp->m_WinNickName, "Rival");  // the winner's side is the enemy's
        EXPECT_EQ(pvp->m_DefeatCards.size(), 1u);
      }
      // A defeat popup has no result property, so the checks below do not apply to it.
      continue;
    }
    auto* result = dynamic_cast<POPUP_BattleResult*>(popup);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->Prop(), nullptr);
    EXPECT_EQ(result->Prop()->m_BattleMode, c.mode);
    if (auto* tower = dynamic_cast<Popup_SoulTowerProperty*>(result->Prop())) {
      EXPECT_EQ(tower->m_ClearFloor, 0);  // no finished data: floor and time 0
      EXPECT_EQ(tower->m_TimeSeconds, 0.0f);
    }
    if (auto* tower2 = dynamic_cast<Popup_SoulTower2Property*>(result->Prop())) {
      EXPECT_TRUE(tower2->m_IsFirstClear);
      EXPECT_EQ(tower2->m_FlootData.floor, 4);
    }
    if (auto* raid = dynamic_cast<Popup_StackDamageRaidProperty*>(result->Prop())) {
      EXPECT_TRUE(raid->m_IsBossKill);
      EXPECT_EQ(raid->m_Damage, 4321);
      EXPECT_EQ(raid->m_RaidIDN, 7);
    }
    if (auto* pvp = dynamic_cast<Popup_PvPResultProperty*>(result->Prop())) {
      EXPECT_TRUE(pvp->m_IsDraw);
    }
    if (auto* lab = dynamic_cast<Popup_ArenaLabResultProperty*>(result->Prop())) {
      EXPECT_EQ(lab->m_WinCount, 5);
    }
    if (auto* training = dynamic_cast<Popup_TrainingCenterProperty*>(result->Prop())) {
      EXPECT_EQ(training->m_TotalDamage, 99);
      EXPECT_EQ(training->m_CurrentRanking, 3);
    }
  }
  // The flag is static and would otherwise stay set for the tests that follow if a row failed to
  // release it.
  UICamera::LockInputNotify = false;
}

// Where the modes beyond the dungeons go once their popup closes.
TEST_F(PAGE_BattleEndTest, EachModeLeavesForItsPage) {
  // last is the page the battle was entered from, exited says whether the player left by the pause
  // menu, and page is where the battle must lead.
  struct Case {
    eBattleMode mode;
    std::string last;
    bool exited;
    std::string page;
  };
  // Many rows differ in one value to show what decides. A raid with no earlier page goes to the
  // main page, but to the raid lobby once it is left by the pause menu, and that exit also wins
  // over PAGE_RaidRoom. An event dungeon goes back to its map, to PAGE_EventDungeon after an exit,
  // and to the relay when the name ends in _Retry.
  const Case cases[] = {
      {eBattleMode::SoulTower, "PAGE_SoulTower", false, "PAGE_Main"},  // no play data left
      {eBattleMode::SoulTower2, "", false, "PAGE_Main"},
      {eBattleMode::RaidGuildCrackBoss, "", false, "PAGE_Main"},
      {eBattleMode::RaidGuildCrackBoss, "PAGE_RaidLobby", false, "PAGE_RaidLobby"},
      {eBattleMode::GuildRaidBoss2, "PAGE_RaidLobby", false, "PAGE_RaidLobby"},
      {eBattleMode::EventDungeon, "PAGE_EventDungeonMap", true, "PAGE_EventDungeon"},
      {eBattleMode::EventDungeon, "PAGE_EventDungeonMap", false, "PAGE_EventDungeonMap"},
      {eBattleMode::EventDungeon, "PAGE_EventDungeonMap_Retry", false, "PAGE_PageRelay"},
      {eBattleMode::Raid, "", false, "PAGE_Main"},
      {eBattleMode::Raid, "", true, "PAGE_RaidLobby"},
      {eBattleMode::Raid, "PAGE_RaidRoom", false, "PAGE_RaidRoom"},
      {eBattleMode::Raid, "PAGE_RaidRoom", true, "PAGE_RaidLobby"},
      {eBattleMode::StackDmageRaid, "", false, "PAGE_Main"},
      {eBattleMode::StackDmageRaid, "PAGE_RaidLobby", false,
       "PAGE_Main"},  // its raid is not in the table
      {eBattleMode::Duel, "PAGE_Main", false, "PAGE_Main"},
      {eBattleMode::Duel, "PAGE_RaidLobby", false, "PAGE_Duel"},
      {eBattleMode::Arena, "PAGE_Main", false, "PAGE_Main"},
      {eBattleMode::Arena, "PAGE_RaidLobby", false, "PAGE_Arena"},
      {eBattleMode::PvPBattle, "PAGE_Arena", false, "PAGE_Main"},
      {eBattleMode::TrainingCenter, "", false, "PAGE_Main"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToName(c.mode) + " from " + c.last);
    engine::testing::Harness h;
    BattleScene s(h);
    // All possible targets are registered for each row, whichever one is expected, so a wrong
    // choice loads a page and fails by its name.
    for (const char* page :
         {"PAGE_Main", "PAGE_SoulTower", "PAGE_RaidLobby", "PAGE_EventDungeon",
          "PAGE_EventDungeonMap", "PAGE_PageRelay", "PAGE_RaidRoom", "PAGE_Duel", "PAGE_Arena"}) {
      shell_testing::RegisterRecordingPage(page);
    }
    ASSERT_TRUE(s.Load(c.mode, 1, 1, true));
    // Set after the load, so that it holds the row's value and not one left by the set-up.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = c.last;
    // The exit has to be noted before the finish below, which chooses the page by it.
    if (c.exited) s.Page()->DoPauseExit(PAGE_Battle::eBattlePauseMenuType::BattleExit);
    s.Page()->OnBattleFinished(-1, {});
    // An expectation and not an assert, so one wrong target does not stop the remaining rows.
    EXPECT_TRUE(s.shell.RunUntilPage(c.page, 300));
    // The _Retry name must be replaced on the way out. If it stayed, the end of the next battle
    // would read it as another retry. The battle must stay too, because the relay leads into it.
    if (c.page == "PAGE_PageRelay") {
      EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_EventDungeon");
      EXPECT_NE(BattleData::Instance().mBattle, nullptr) << "the retry's battle stays";
    }
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
  }
}

// The soul tower's floor: its answer drops the floor's gold and the tickets not yet counted, then
// brings the next floor's monsters in, or ends the climb.
TEST_F(PAGE_BattleEndTest, ASoulTowerFloorAnswerBringsTheNextFloorOrEndsTheClimb) {
  // Both passes win the same first floor and differ only in the answer's is_finished, which either
  // brings the next floor or ends the climb.
  for (const bool finished : {false, true}) {
    SCOPED_TRACE(finished ? "finished" : "next floor");
    engine::testing::Harness h;
    BattleScene s(h);
    // Three own cards with far higher figures than the two enemies, so that the automatic battle
    // wins the floor without any input.
    std::vector<CS_CardBaseData> own(3, battle_test::Stats(100, 3000, 400, 50, 2));
    std::vector<std::vector<CS_CardBaseData>> enemy{
        std::vector<CS_CardBaseData>(2, battle_test::Stats(100, 150, 50, 10, 3))};
    BattleData& data = BattleData::Instance();
    // The battle is made by hand because it needs decks of its own size. The start of the game and
    // the load of the page, which Load does for the other tests, therefore follow here one by one.
    data.mBattle = s.kit.Make(eBattleMode::SoulTower, own, enemy);
    data.mContent = &s.kit.content;
    ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
    // An instance left from elsewhere is dropped first, so the table holds just these two floors.
    // Each has a board of its own, which lets the end of the test tell them apart.
    SoulTowerInfoManager::ClearInstance();
    SoulTowerInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_SoulTower", R"(<Row IDN="1" FloorType="General" BackGroundBoard="board_floor1"/>)"
                         R"(<Row IDN="2" FloorType="General" BackGroundBoard="board_floor2"/>)"));
    s.shell.main->LoadPage("PAGE_Battle");
    ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Battle", 120));
    PAGE_Battle& page = *s.Page();
    std::vector<std::string> done;
    // Routine names are collected in the order they finish, so the test can wait for a routine
    // that may already be over when it looks.
    page.mOnRoutineFinished = [&](const std::string& name) { done.push_back(name); };
    std::vector<std::string> decided;
    // This hook is static and refers to the local list, so it is emptied again on both ways out of
    // the loop's body.
    PAGE_Battle::onBattleDecided = [&](const std::string& line) { decided.push_back(line); };
    page.SetAutoBattle(true);
    ASSERT_TRUE(h.RunUntil(
        [&] {
          return page.CurrentRoutine() != nullptr &&
                 page.CurrentRoutine()->name == "Process_BattleComplete";
        },
        60 * 60, "the floor's completion"));
    // Runs some frames more to show that the routine really waits. Had it gone on without the
    // answer, another routine would be current by now.
    h.Frames(30);
    ASSERT_NE(page.CurrentRoutine(), nullptr);
    EXPECT_EQ(page.CurrentRoutine()->name, "Process_BattleComplete")
        << "the floor waits for its answer";
    // Kept to compare addresses: the deck shown after the answer must be a different one.
    const CardDeck* beaten = s.GetBattle()->mPlayerCardDeck_2;
    G2C_SoulTowerNextFloorAck ack;
    ack.is_finished = finished;
    ack.next_floor = 2;
    ack.reward_data.emplace().reward_gold_list = {10, 20};
    ack.total_sweepticket_count = 3;
    CS_MonsterCardData monster;
    static_cast<CS_CardBaseData&>(monster) = battle_test::Stats(100, 150, 50, 10, 3);
    // Three monsters where the first floor had two, so a count of 3 on the board can only come
    // from the answer.
    ack.monster_card_list = std::vector<CS_MonsterCardData>(3, monster);
    page.G2C_SoulTowerNextFloorAckHandler(ack);
    if (finished) {
      ASSERT_TRUE(h.RunUntil([&] { return !decided.empty(); }, 60 * 30, "the climb's end"));
      // Searching backwards from position 0 can match only at the start, so this tests the
      // beginning of the line and ignores the rest.
      EXPECT_EQ(decided[0].rfind("battle: SoulTower win", 0), 0u)
          << decided[0];  // past the first floor
      PAGE_Battle::onBattleDecided = nullptr;
      continue;
    }
    ASSERT_TRUE(h.RunUntil([&] { return battle_testing::Contains(done, "Process_NextBattle"); },
                           60 * 10, "the next floor"));
    // The counter shows the answer's ticket total of 3, whatever was on it during the floor.
    EXPECT_EQ(page.BattleUI()->RewardItemCountValue(), 3);
    const CardDeck* shown = page.GetEnemyDeck()->GetCardDeck();
    EXPECT_NE(shown, beaten);
    EXPECT_EQ(page.GetEnemyDeck()->CardCount(), 3);
    // The play time stands still while the floor waits for its answer. It has to run again here,
    // or the next floor would not be timed.
    EXPECT_FALSE(s.GetBattle()->Time_PlayTotal_Pause);
    // The new floor opens on its own board.
    ASSERT_TRUE(
        h.RunUntil([&] { return std::count(done.begin(), done.end(), "Process_BattleBegin") == 2; },
                   60 * 20, "the next floor's opening"));
    EXPECT_EQ(page.m_BattleBoard->BoardImage(), "board_floor2");
    PAGE_Battle::onBattleDecided = nullptr;
  }
  SoulTowerInfoManager::ClearInstance();
}

// What leaving a battle undoes besides the page: the raid's resume keys, chat channel, room and
// connection; the arena's battle; the training centre's stale ranking; a stack-damage raid's lobby.
TEST_F(PAGE_BattleEndTest, LeavingUndoesTheModesConnectionsAndModels) {
  // page is where the battle must lead, and leavesChat says whether the battle's chat channel has
  // to be left on the way.
  struct Case {
    eBattleMode mode;
    std::string last;
    std::string page;
    bool leavesChat;
  };
  const Case cases[] = {
      {eBattleMode::Raid, "", "PAGE_Main", true},
      {eBattleMode::RaidGuildCrackBoss, "PAGE_RaidLobby", "PAGE_RaidLobby", true},
      {eBattleMode::Arena, "PAGE_Arena", "PAGE_Arena", true},
      {eBattleMode::TrainingCenter, "", "PAGE_Main", false},
      {eBattleMode::StackDmageRaid, "PAGE_RaidLobby", "PAGE_RaidLobby", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToName(c.mode));
    engine::testing::Harness h;
    BattleScene s(h);
    for (const char* page : {"PAGE_Main", "PAGE_RaidLobby", "PAGE_Arena"})
      shell_testing::RegisterRecordingPage(page);
    ASSERT_TRUE(s.Load(c.mode, 1, 1, true));
    // Records each call that enters or leaves the battle channel, as true or false.
    chat_testing::BattleChannelChat chat;
    // All the values are set for every mode, so each row checks two things: its own mode clears
    // what it has to, and the other modes leave it alone. After a raid the key is 0; after an
    // arena battle it is still 77.
    SaveData::Instance().set_LastRaidKey(77);
    SaveData::Instance().set_LastRaidIdn(5);
    PlayerArenaData::Instance().BattleKey = 99;
    // A current time stands for a fresh ranking. Only the training centre may put it back to the
    // minimum, which makes the ranking count as out of date.
    PlayerTrainingCenterData::Instance().set_LastInfoGetTime(TolvTime::REAL_TIME());
    // Raid 40 is in the table here, so its content type can be found and the stack-damage raid
    // returns to the lobby. In the test above the raid is not in the table and the same mode ends
    // on the main page.
    LoadTable<RaidInfoManager>(
        R"(<Row IDN="40" ID="Stack" ContentType="StackDamageRaid_Reserve_1" StageGroup="1" Stage="1" Step="1"/>)");
    PlayerRaidData::Instance().LAST_SELECTED_STACK_DAMAGE_BOSS_RAID_IDN = 40;
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = c.last;
    s.Page()->OnBattleFinished(-1, {});
    EXPECT_TRUE(s.shell.RunUntilPage(c.page, 300));
    // The list must hold exactly one false where the channel is left, and nothing at all in the
    // other modes. Leaving twice would fail as well.
    EXPECT_EQ(chat.entered, c.leavesChat ? std::vector<bool>{false} : std::vector<bool>{});
    const bool raid = c.mode == eBattleMode::Raid;
    EXPECT_EQ(SaveData::Instance().mLastRaidKey(), raid ? 0 : 77);
    EXPECT_EQ(SaveData::Instance().mLastRaidIdn(), raid ? 0 : 5);
    EXPECT_EQ(PlayerArenaData::Instance().BattleKey, c.mode == eBattleMode::Arena ? 0 : 99);
    EXPECT_EQ(PlayerTrainingCenterData::Instance().LastInfoGetTime() == KVL::DateTime::MinValue(),
              c.mode == eBattleMode::TrainingCenter);
    if (c.mode == eBattleMode::StackDmageRaid) {
      const ValueArray& params = s.shell.main->CurrentPage()->Params();
      // The lobby is opened on the raid's content type, which comes from the table row above. The
      // second parameter is counted but its value is not checked.
      ASSERT_EQ(params.size(), 2u);
      EXPECT_EQ(params[0].Cast<eRAID_CONTENT_TYPE>(),
                eRAID_CONTENT_TYPE::StackDamageRaid_Reserve_1);
    }
    RaidInfoManager::ClearInstance();
    PlayerRaidData::Instance().LAST_SELECTED_STACK_DAMAGE_BOSS_RAID_IDN = 0;
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
  }
}

// A heavenial stage won and ended by itself opens the map on what comes next: the next stage when
// this one has stars and the next none yet, the next dungeon's first stage from the last one when
// that dungeon is reached; otherwise the same stage.
TEST_F(PAGE_BattleEndTest, AWonHeavenialStageOpensTheMapOnTheNextStage) {
  // Each row changes one or two conditions of the step to the next stage. dungeon and shown are
  // the dungeon and stage the map must open on.
  struct Case {
    const char* what;
    std::uint8_t stage;
    std::uint8_t stars;  // of the stage played; 0: no record
    bool nextRecorded;
    int maxDungeon;
    bool won;
    PAGE_Battle::eBattlePauseMenuType exit;
    std::int32_t dungeon;
    std::uint8_t shown;
  };
  using Pause = PAGE_Battle::eBattlePauseMenuType;
  // Dungeon 1 has stages 1 and 2, and dungeon 2 has stage 1. Stage 1 won with 3 stars and stage 2
  // without a record opens 1, 2. Stage 2 is the last one, so it opens 2, 1 when dungeon 2 is
  // reached and stays at 1, 2 when it is not. The row with the pause menu would qualify but for
  // the exit.
  const Case cases[] = {
      {"the next stage", 1, 3, false, 1, true, Pause::Continue, 1, 2},
      {"the next stage already played", 1, 3, true, 1, true, Pause::Continue, 1, 1},
      {"no stars", 1, 0, false, 1, true, Pause::Continue, 1, 1},
      {"lost", 1, 3, false, 1, false, Pause::Continue, 1, 1},
      {"left by the pause menu", 1, 3, false, 2, true, Pause::BattleExit, 1, 1},
      {"the last stage, the next dungeon reached", 2, 3, false, 2, true, Pause::Continue, 2, 1},
      {"the last stage, the next dungeon not reached", 2, 3, false, 1, true, Pause::Continue, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::testing::Harness h;
    BattleScene s(h);
    shell_testing::RegisterRecordingPage("PAGE_WorldDungeonMap");
    ASSERT_TRUE(s.Load(eBattleMode::HeavenialDungeon, 1, 1, true));
    LoadTable<DungeonInfoManager>(R"(<Row IDN="1" ID="Sky" Stage="1" Step="1"/>)"
                                  R"(<Row IDN="1" ID="Sky" Stage="2" Step="1"/>)"
                                  R"(<Row IDN="2" ID="Cloud" Stage="1" Step="1"/>)");
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    CS_HeavenialDungeonConfig config;
    // This is how far the player has got: with 1 the second dungeon is in the table but not yet
    // reached.
    config.normal_max_dungeon_idn = c.maxDungeon;
    dungeons.UpdateDungeonConfig(std::nullopt, config);
    std::vector<CS_WorldDungeonStageData> records;
    const auto record = [&](std::uint8_t stage, std::uint8_t stars) {
      CS_WorldDungeonStageData r;
      r.stage_idx = stage;
      r.difficulty = eDUNGEON_DIFFICULTY::Normal;
      r.result_star = stars;
      r.is_complete = stars > 0;
      records.push_back(r);
    };
    // With 0 stars no record is made at all, so that row tests a missing record and not one
    // without stars.
    if (c.stars > 0) record(c.stage, c.stars);
    if (c.nextRecorded) record(static_cast<std::uint8_t>(c.stage + 1), 1);
    dungeons.UpdateWorldDungeonStage(1, records);
    Battle& battle = *s.GetBattle();
    battle.DungeonIDN = 1;
    battle.DungeonStageIdx = c.stage;
    battle.DungeonDifficulty = eDUNGEON_DIFFICULTY::Normal;
    BattleData& data = BattleData::Instance();
    // The row's won flag enters here and nowhere else, so the map's choice has to come from this
    // record and not from the battle's cards.
    data.SetPrevStageInfo({1, c.stage, eDUNGEON_DIFFICULTY::Normal, 0, c.won});
    data.LAST_PAGE_ENTER_BATTLE = "PAGE_WorldDungeonMap";
    if (c.exit != Pause::Continue) s.Page()->DoPauseExit(c.exit);
    s.Page()->OnBattleFinished(-1, {});
    ASSERT_TRUE(s.shell.RunUntilPage("PAGE_WorldDungeonMap", 300));
    const ValueArray& params = s.shell.main->CurrentPage()->Params();
    // Dungeon and stage are the first two parameters. The third is counted, but its value is not
    // checked.
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0].Cast<std::int32_t>(), c.dungeon);
    EXPECT_EQ(params[1].Cast<std::uint8_t>(), c.shown);
    // The earlier choice of difficulty must be reset when the map opens.
    EXPECT_EQ(dungeons.LAST_SELECTED_DIFFICULTY, eDUNGEON_DIFFICULTY::None);
    // Clears the stage records and the config, which would otherwise reach the next row and make
    // its next stage look played.
    dungeons.ClearFromLogout();
    DungeonInfoManager::ClearInstance();
  }
}

// A won event dungeon answer passes its experience on, or none when it carries none: the result
// then hides the gained exp instead of showing a made-up gain.
TEST_F(PAGE_BattleEndTest, AnEventDungeonWinWithoutExperienceShowsNoGain) {
  // The same answer is given twice, and the one difference is whether the optional experience is
  // present.
  for (bool withExp : {true, false}) {
    SCOPED_TRACE(withExp ? "with exp" : "without exp");
    engine::testing::Harness h;
    BattleScene s(h);
    RegisterResultTemplates();
    ASSERT_TRUE(s.Load(eBattleMode::EventDungeon, 1, 1, true));
    G2C_EventDungeonBattleFinishedAck ack;
    if (withExp) {
      CS_ExpData& exp = ack.finish_data.exp_data.emplace();
      // The gain and the total differ, so the text check below can tell them apart: the panel must
      // show +240 and not 1500.
      exp.reward_account_exp = 240;
      exp.account_exp = 1500;
    }
    // is_win_condition_failed keeps its default here, so the handler takes the way to the result
    // popup and not to the defeat.
    s.Page()->G2C_EventDungeonBattleFinishedAckHandler(ack);
    ASSERT_TRUE(s.shell.RunUntilPopup(120));
    auto* result = dynamic_cast<POPUP_BattleResult*>(PopupManager::Instance()->CurrentPopup());
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->Prop(), nullptr);
    EXPECT_EQ(result->Prop()->m_ExpData.has_value(), withExp);
    auto* panel = dynamic_cast<UI_BattleResult_EventDungeon*>(result->CurrentUI());
    ASSERT_NE(panel, nullptr);
    // The gain is hidden by its alpha, so the widget exists in both passes and can be read without
    // a null check.
    EXPECT_FLOAT_EQ(panel->m_PlusExp->alpha(), withExp ? 1.0f : 0.0f);
    if (withExp) {
      EXPECT_EQ(panel->m_PlusExp->text(), "+240");
    }
  }
}

}  // namespace
