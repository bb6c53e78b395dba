// The first battles' tutorial as the routines meet it: the prologue's skill guides from the own
// card's turn to the firing tap, the talks after a skill has fired, the prologue's scripted enemy
// skills, and the auto-battle guide that locks auto until its button is tapped.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/GlobalData.h"
#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "framework/core/WaitEventDelegate.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "ui/DialoguePort.h"

namespace {

using battle_testing::BattleScene;

// A page with a tutorial: talks wait for the test to end them; guides are recorded.
struct TutorialDialogue : DialoguePort {
  struct Shown {
    int scene;
    int step;
    engine::GameObject* target;
  };
  bool Exists() override { return true; }
  bool CheckClientDialogue(eClientDialogueType type) override {
    return SaveData::Instance().ExistClientDialogue(type);
  }
  std::optional<GuideValues> GetDialogueGuide(int scene, int step) override {
    const auto row = rows.find({scene, step});
    if (row == rows.end()) return std::nullopt;
    return row->second;
  }
  void Talk(int scene, engine::GameObject*, bool, bool, bool,
            std::function<void(int)> finished) override {
    talks.push_back(scene);
    pending = std::move(finished);
  }
  void Guide(int scene, int step, engine::GameObject* target, bool) override {
    guides.push_back({scene, step, target});
  }
  void GuideWithOffset(int scene, int step, engine::GameObject* target, const engine::Vector3&,
                       bool) override {
    guides.push_back({scene, step, target});
  }
  void GuideWithoutButton(int scene, int step, const engine::Vector3&,
                          std::function<void(int, int)> finished) override {
    guides.push_back({scene, step, nullptr});
    guideFinished = std::move(finished);
  }
  void CloseGuide(bool) override { ++closed; }
  // Ends the talk on screen, as the player's last tap does.
  void EndTalk() {
    ASSERT_TRUE(pending) << "no talk is showing";
    std::function<void(int)> finished = std::move(pending);
    pending = nullptr;
    if (finished) finished(talks.back());
  }
  bool Guided(int scene, int step, const engine::GameObject* target) const {
    for (const Shown& shown : guides) {
      if (shown.scene == scene && shown.step == step && shown.target == target) return true;
    }
    return false;
  }

  std::map<std::pair<int, int>, GuideValues> rows;
  std::vector<int> talks;
  std::function<void(int)> pending;
  std::vector<Shown> guides;
  std::function<void(int, int)> guideFinished;
  int closed = 0;
};

class BattleTutorialTest : public ::testing::Test {
 protected:
  void SetUp() override { region_ = GlobalData::g_GlobalType(); }
  void TearDown() override {
    GlobalData::set_g_GlobalType(region_);
    DialoguePort::Reset();
    BattleData::Instance().GuideSceneStep.clear();
    BattleData::Instance().PrologSceneStep.clear();
    PlayerDataBaseManager::ClearFromLogout();
  }
  // The account owes the basic guide (ten steps) and has done `lastStep` of them.
  static void OweBasicGuide(int lastStep) {
    G2C_AccountLoginAck ack;
    ack.level = 10;
    CS_ForcedDialogueCompleteStepConfig config;
    config.dialogue_type = eFORCED_DIALOGUE_TYPE::BasicGuide;
    config.complete_step = 10;
    ack.game_config.forced_dialogue_complete_list =
        std::vector<CS_ForcedDialogueCompleteStepConfig>{config};
    PlayerData::Instance().SetupFromLogin(ack);
    G2C_AccountLoginPostNotify post;
    CS_ForcedDialogueData record;
    record.dialogue_type = eFORCED_DIALOGUE_TYPE::BasicGuide;
    record.last_step = lastStep;
    post.forced_dialogue_list.push_back(record);
    PlayerData::Instance().SetupFromLoginPost(post);
  }
  TutorialDialogue& Install() {
    auto dialogue = std::make_unique<TutorialDialogue>();
    TutorialDialogue& kept = *dialogue;
    DialoguePort::Install(std::move(dialogue));
    return kept;
  }
  // The battle page over a battle made and set up here, the tutorial in place before it opens;
  // the prologue's opening talk is ended at once.
  TutorialDialogue* Load(BattleScene& s, engine::testing::Harness& h, eBattleMode mode,
                         const std::function<void(Battle&, TutorialDialogue&)>& setup = {}) {
    Battle& battle = s.MakeBattle(mode, 1, 1);
    SaveData::Instance().SetAutoBattle(mode, false);
    if (!(s.shell.InitGame() && s.shell.Boot())) return nullptr;
    TutorialDialogue& dialogue = Install();
    if (setup) setup(battle, dialogue);
    s.shell.main->LoadPage("PAGE_Battle");
    if (!s.shell.RunUntilPage("PAGE_Battle", 120)) return nullptr;
    if (mode == eBattleMode::Prolog) {
      if (!h.RunUntil([&] { return !dialogue.talks.empty(); }, 60 * 20, "the opening talk"))
        return nullptr;
      EXPECT_EQ(dialogue.talks, std::vector<int>{101});
      EXPECT_EQ(BattleData::Instance().PrologSceneStep, "101_0");
      dialogue.EndTalk();
      dialogue.talks.clear();
    }
    return &dialogue;
  }
  // Runs until the own card waits for its command with the bar open.
  bool UntilOwnTurn(PAGE_Battle& page) {
    return h_.RunUntil(
        [&] {
          return page.ActiveCard() != nullptr && page.SelectedCommand() != nullptr &&
                 page.CurrentRoutine() == nullptr;
        },
        60 * 60, "the own card's turn");
  }
  UIBattle_Command* SkillButton(PAGE_Battle& page) const {
    for (UIBattle_Command* command : page.m_CommandContainer->Commands()) {
      if (command != nullptr && command->CommandType() == eCOMMAND_TYPE::Skill) return command;
    }
    return nullptr;
  }

  engine::testing::Harness h_;
  eGlobalType region_{};
};

// The prologue's skill lesson: the guide on the skill button when the own card's turn comes, the
// pointer at the enemy the guide row names once the skill is chosen, and the tap that fires.
TEST_F(BattleTutorialTest, TheProloguesSkillGuidesLeadFromTheOwnTurnToTheFiringTap) {
  BattleScene s(h_);
  TutorialDialogue* loaded =
      Load(s, h_, eBattleMode::Prolog, [](Battle&, TutorialDialogue& dialogue) {
        dialogue.rows[{103, 1}] = {2, 0};    // the skill with idn 2
        dialogue.rows[{103, 2}] = {100, 0};  // the enemy card with idn 100
      });
  ASSERT_NE(loaded, nullptr);
  TutorialDialogue& dialogue = *loaded;
  PAGE_Battle& page = *s.Page();
  BattleData& data = BattleData::Instance();
  data.PrologSceneStep = "103_0";
  ASSERT_TRUE(UntilOwnTurn(page));
  UIBattle_Command* skill = SkillButton(page);
  ASSERT_NE(skill, nullptr);
  EXPECT_TRUE(dialogue.Guided(103, 1, &skill->gameObject()));
  EXPECT_EQ(data.PrologSceneStep, "103_1");

  UIBattle_Card& enemy = *page.m_CardDecks[1]->GetCard(0);
  page.OnCommandSelected(*skill);
  EXPECT_TRUE(dialogue.Guided(103, 2, &enemy.gameObject()));
  EXPECT_EQ(data.PrologSceneStep, "103_2");

  ASSERT_EQ(page.EnemyTargetedCard(), &enemy) << "the skill aims at the enemy at once";
  EXPECT_EQ(dialogue.closed, 0);
  page.OnCardSelected(enemy);
  EXPECT_EQ(dialogue.closed, 1) << "the pointer goes as the skill fires";
  EXPECT_EQ(data.PrologSceneStep, "103_2_1");
  EXPECT_EQ(page.SelectedCommand(), nullptr) << "fired";
}

// A guide whose row or button is missing is skipped and the step stays, so it can come later.
TEST_F(BattleTutorialTest, AProloguesGuideWithoutItsRowOrButtonLeavesTheStep) {
  struct Case {
    const char* what;
    int rowSkill;  // 0: no row
  } cases[] = {{"no guide row", 0}, {"no such skill on the bar", 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::testing::Harness h;
    BattleScene s(h);
    TutorialDialogue* loaded =
        Load(s, h, eBattleMode::Prolog, [&](Battle&, TutorialDialogue& dialogue) {
          if (c.rowSkill != 0) dialogue.rows[{103, 1}] = {c.rowSkill, 0};
        });
    ASSERT_NE(loaded, nullptr);
    TutorialDialogue& dialogue = *loaded;
    PAGE_Battle& page = *s.Page();
    BattleData::Instance().PrologSceneStep = "103_0";
    ASSERT_TRUE(h.RunUntil(
        [&] { return page.ActiveCard() != nullptr && page.SelectedCommand() != nullptr; }, 60 * 60,
        "the own card's turn"));
    EXPECT_TRUE(dialogue.guides.empty());
    EXPECT_EQ(BattleData::Instance().PrologSceneStep, "103_0");
    DialoguePort::Reset();
  }
}

// After a skill has fired the prologue's next talk plays; the step moves on once it has ended.
TEST_F(BattleTutorialTest, AFiredSkillPlaysTheProloguesNextTalkAndMovesItsStepOnAfterIt) {
  struct Case {
    const char* step;
    int talk;  // 0: none
    const char* next;
  } cases[] = {
      {"101_1", 102, "102_0"},
      {"102_1", 103, "103_0"},
      {"104_2", 105, "105_0"},
      {"103_0", 0, "103_0"},
  };
  BattleScene s(h_);
  ASSERT_TRUE(s.Load(eBattleMode::Prolog, 1, 1, true));
  TutorialDialogue& dialogue = Install();
  PAGE_Battle& page = *s.Page();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    dialogue.talks.clear();
    BattleData::Instance().PrologSceneStep = c.step;
    engine::Task steps = page.FireSkillGuideSteps(nullptr);
    for (int i = 0; i < 5; ++i) steps.Step();
    if (c.talk == 0) {
      EXPECT_TRUE(dialogue.talks.empty());
      EXPECT_FALSE(steps.Step()) << "nothing to wait for";
    } else {
      EXPECT_EQ(dialogue.talks, std::vector<int>{c.talk});
      EXPECT_TRUE(steps.Step()) << "the routine waits for the talk";
      EXPECT_EQ(BattleData::Instance().PrologSceneStep, c.step);
      dialogue.EndTalk();
      while (steps.Step()) {
      }
    }
    EXPECT_EQ(BattleData::Instance().PrologSceneStep, c.next);
  }
}

// The prologue's scripted enemy turns: the guide row names the skill and the own card it hits; a
// script that cannot be played falls back to the card's own choice but is used up all the same.
TEST_F(BattleTutorialTest, TheProloguesScriptedTurnsNameTheirSkillAndTargetAndAreUsedOnce) {
  BattleScene s(h_);
  ASSERT_TRUE(s.Load(eBattleMode::Prolog, 2, 1, true));
  TutorialDialogue& dialogue = Install();
  PAGE_Battle& page = *s.Page();
  Battle& battle = *s.GetBattle();
  Card& enemy = *battle.mPlayerCardDeck_2->mCardList[0];
  battle.mPlayerCardDeck_1->mCardList[1]->m_CardData.card_idn = 101;  // told apart from the first
  struct Case {
    const char* step;
    std::optional<DialoguePort::GuideValues> row;
    int scene;
    bool scripted;
    std::size_t targets;
    const char* next;
  } cases[] = {
      {"101_0", DialoguePort::GuideValues{101, 2}, 101, true, 1, "101_1"},
      {"102_0", DialoguePort::GuideValues{100, 2}, 102, true, 1, "102_1"},
      {"105_0", DialoguePort::GuideValues{2, 0}, 105, true, 2, "105_1"},
      {"101_0", DialoguePort::GuideValues{101, 77}, 101, false, 0, "101_1"},  // no such skill
      {"101_0", std::nullopt, 101, false, 0, "101_1"},                        // no row
      {"103_0", DialoguePort::GuideValues{100, 2}, 103, false, 0,
       "103_0"},  // no script at this step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    dialogue.rows.clear();
    if (c.row) dialogue.rows[{c.scene, 1}] = *c.row;
    BattleData::Instance().PrologSceneStep = c.step;
    SkillBase* skill = nullptr;
    std::vector<Card*> targets;
    EXPECT_EQ(page.PrologAIFireScript(enemy, skill, targets), c.scripted);
    EXPECT_EQ(BattleData::Instance().PrologSceneStep, c.next);
    if (!c.scripted) continue;
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->Idn(), 2);
    ASSERT_EQ(targets.size(), c.targets);
    if (c.targets == 1) {
      EXPECT_EQ(targets.front()->m_CardData.card_idn, c.row->GuideValue);
    }
  }
}

// The basic guide's skill lesson in the first world battle: the skill button, the talk once the
// skill is chosen and the pointer at the enemy after it, the enemy's buff held up until the player
// has read it, and the closing talk.
TEST_F(BattleTutorialTest, TheBasicGuidesSkillLessonRunsFromTheButtonToTheClosingTalk) {
  BattleScene s(h_);
  TutorialDialogue* loaded =
      Load(s, h_, eBattleMode::WorldDungeon, [](Battle&, TutorialDialogue& dialogue) {
        OweBasicGuide(2);
        dialogue.rows[{301, 1}] = {2, 0};
        dialogue.rows[{301, 2}] = {100, 0};
        dialogue.rows[{301, 3}] = {100, static_cast<int>(eFUNCTION_TYPE::EvadeChance)};
        dialogue.rows[{301, 5}] = {100, 0};
      });
  ASSERT_NE(loaded, nullptr);
  TutorialDialogue& dialogue = *loaded;
  PAGE_Battle& page = *s.Page();
  ASSERT_TRUE(page.IsBasicGuideEnable(2));
  std::string& step = BattleData::Instance().GuideSceneStep;
  ASSERT_TRUE(UntilOwnTurn(page));
  EXPECT_EQ(step, "301_1") << "the opening began the lesson and the turn showed the skill";
  UIBattle_Command* skill = SkillButton(page);
  ASSERT_NE(skill, nullptr);
  EXPECT_TRUE(dialogue.Guided(301, 1, &skill->gameObject()));

  UIBattle_Card& enemy = *page.m_CardDecks[1]->GetCard(0);
  page.OnCommandSelected(*skill);
  EXPECT_EQ(dialogue.talks, std::vector<int>{301});
  dialogue.EndTalk();
  EXPECT_EQ(step, "301_2");
  EXPECT_TRUE(dialogue.Guided(301, 2, &enemy.gameObject()));

  // A later turn: choosing the skill again points at the enemy to hit.
  step = "301_4";
  UIBattle_Command* attack = page.m_CommandContainer->Commands().front();
  ASSERT_EQ(attack->CommandType(), eCOMMAND_TYPE::Attack);
  page.OnCommandSelected(*attack);
  page.OnCommandSelected(*skill);
  EXPECT_TRUE(dialogue.Guided(301, 5, &enemy.gameObject()));
  EXPECT_EQ(step, "302_0");

  // After the firing: the enemy's buff is pointed at, and the battle waits however long it takes.
  step = "301_2";
  enemy.AddBuff(7, 0, eFUNCTION_TYPE::EvadeChance, eSKILL_BUFF_TYPE::Buff, 5, 5, 1, nullptr);
  std::shared_ptr<WaitEventDelegate> wait = WaitEventDelegate::POP();
  engine::Task held = page.FireSkillGuideSteps(wait.get());
  for (int i = 0; i < 10; ++i) held.Step();
  EXPECT_EQ(step, "301_3");
  EXPECT_TRUE(dialogue.Guided(301, 3, nullptr));
  EXPECT_TRUE(wait->IgnoreWaitingTimeout);
  EXPECT_TRUE(held.Step()) << "held until the guide is read";
  ASSERT_TRUE(dialogue.guideFinished);
  dialogue.guideFinished(301, 3);
  while (held.Step()) {
  }
  EXPECT_FALSE(wait->IgnoreWaitingTimeout);
  EXPECT_FALSE(wait->IsWaitting());
  WaitEventDelegate::Release(std::move(wait));

  step = "302_0";
  engine::Task closing = page.FireSkillGuideSteps(nullptr);
  closing.Step();
  EXPECT_EQ(dialogue.talks.back(), 302);
  dialogue.EndTalk();
  while (closing.Step()) {
  }
  EXPECT_EQ(step, "302_1");
}

// The auto-battle guide, on its stage: the own card's turn switches auto off and locks it, the
// talk plays, and the guide then points at the auto button, whose tap turns auto on.
TEST_F(BattleTutorialTest, TheAutoBattleGuideLocksAutoForItsTalkThenPointsAtTheAutoButton) {
  GlobalData::set_g_GlobalType(eGlobalType::WL);
  BattleScene s(h_);
  TutorialDialogue* loaded =
      Load(s, h_, eBattleMode::WorldDungeon, [](Battle& battle, TutorialDialogue& dialogue) {
        battle.DungeonIDN = 1;
        battle.DungeonStageIdx = 2;
        dialogue.rows[{9971, 1}] = {1, 2};
        SaveData::Instance().AddClientDialogue(eClientDialogueType::AutoBattle, false);
      });
  ASSERT_NE(loaded, nullptr);
  TutorialDialogue& dialogue = *loaded;
  Battle& battle = *s.GetBattle();
  PAGE_Battle& page = *s.Page();
  ASSERT_TRUE(h_.RunUntil([&] { return !dialogue.talks.empty(); }, 60 * 60, "the guide's talk"));
  EXPECT_EQ(dialogue.talks, std::vector<int>{341});
  EXPECT_EQ(BattleData::Instance().GuideSceneStep, "341_1");
  EXPECT_TRUE(battle.HasBattleFlag(eBattleFlags::CannotAuto));
  EXPECT_FALSE(battle.CanAutoBattle());
  EXPECT_FALSE(page.IsCurrentAutoBattle());
  h_.Seconds(2.0f);
  EXPECT_EQ(page.SelectedCommand(), nullptr) << "the turn waits for the talk";
  EXPECT_TRUE(dialogue.guides.empty());

  UISpriteMulti& autoButton = *page.m_BattleUI->m_Menus.m_AutoBtnSprite;
  EXPECT_FALSE(autoButton.gameObject().activeSelf()) << "no tap on auto during the talk";
  dialogue.EndTalk();
  ASSERT_TRUE(UntilOwnTurn(page));
  EXPECT_TRUE(dialogue.Guided(341, 1, &autoButton.gameObject()));
  EXPECT_TRUE(autoButton.gameObject().activeSelf()) << "the guided button takes its tap";
  // The player's tap on auto ends the guide; once its talk is over the card in hand fires by
  // itself.
  UIBattle_Card* waiting = page.ActiveCard();
  const int closedBefore = dialogue.closed;
  h_.Tap("**/LB_Buttons/0_Btn_Auto");
  EXPECT_EQ(dialogue.closed, closedBefore + 1)
      << "the pointer at the auto button goes with its tap";
  EXPECT_EQ(BattleData::Instance().GuideSceneStep, "341_2");
  EXPECT_EQ(dialogue.talks.back(), 342);
  EXPECT_TRUE(page.IsCurrentAutoBattle());
  EXPECT_TRUE(battle.HasBattleFlag(eBattleFlags::CannotAuto))
      << "auto stays locked on for this battle";
  EXPECT_FALSE(autoButton.gameObject().activeSelf());
  h_.Seconds(1.0f);
  EXPECT_EQ(page.ActiveCard(), waiting) << "the talk is still showing";
  dialogue.EndTalk();
  EXPECT_TRUE(page.IsCurrentAutoBattle());
  ASSERT_TRUE(
      h_.RunUntil([&] { return page.ActiveCard() != waiting; }, 60 * 10, "the automatic command"));
}

// On a page without a tutorial the auto guide's step still locks auto, but its button stays
// hidden: no guide points at it and no talk would ever let the battle go on after its tap.
TEST_F(BattleTutorialTest, WithoutATutorialOnThePageTheAutoGuidesButtonStaysLocked) {
  BattleScene s(h_);
  s.MakeBattle(eBattleMode::WorldDungeon, 1, 1);
  SaveData::Instance().SetAutoBattle(eBattleMode::WorldDungeon, false);
  ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
  GlobalData::set_g_GlobalType(
      eGlobalType::_NOT_USED_KR);  // the base region: the basic guide's step 5 asks for it
  OweBasicGuide(5);
  s.shell.main->LoadPage("PAGE_Battle");
  ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Battle", 120));
  PAGE_Battle& page = *s.Page();
  ASSERT_TRUE(page.IsAutoBattleGuideEnable());
  ASSERT_TRUE(UntilOwnTurn(page));
  EXPECT_EQ(BattleData::Instance().GuideSceneStep, "341_1");
  EXPECT_TRUE(s.GetBattle()->HasBattleFlag(eBattleFlags::CannotAuto));
  EXPECT_FALSE(page.IsAutoBattleGuideWaiting());
  EXPECT_FALSE(page.m_BattleUI->m_Menus.m_AutoBtnSprite->gameObject().activeSelf());
  EXPECT_FALSE(h_.TryTap("**/LB_Buttons/0_Btn_Auto"));
  EXPECT_FALSE(page.IsCurrentAutoBattle());
}

}  // namespace
