// The page scripts' decisions: for each page and recorded step what the script shows or reports,
// and what each page event leads to, over a recording context and fake pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "data/TalkInfoManager.h"
#include "engine/anim/Animation.h"
#include "engine/testing/Harness.h"
#include "kvl/data/ClientStringData.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CardMessages.h"
#include "screens/dialogue/DialogueScript_testing.h"
#include "screens/dialogue/Dialogue_CardEnchant.h"
#include "screens/dialogue/Dialogue_CardManagement.h"
#include "screens/dialogue/Dialogue_CardPieceManagement.h"
#include "screens/dialogue/Dialogue_Equipment.h"
#include "screens/dialogue/Dialogue_Guild.h"
#include "screens/dialogue/Dialogue_Inventory.h"
#include "screens/dialogue/Dialogue_WorldEnding.h"

namespace {

using dialogue_testing::Calls;
using dialogue_testing::RecordingContext;
using T = eFORCED_DIALOGUE_TYPE;

G2C_ForcedDialogueCompleteStepAck Ack(T type, int step) {
  G2C_ForcedDialogueCompleteStepAck ack;
  ack.dialogue_type = type;
  ack.complete_step = step;
  return ack;
}

class ScriptTest : public ::testing::Test {
 protected:
  template <class S>
  S& Make() {
    S& script = engine::GameObject::Create("Script").AddComponent<S>();
    script.set_Context(&ctx_);
    return script;
  }
  void TearDown() override { DialogueManager::ClearInstance(); }

  engine::testing::Harness h_;
  RecordingContext ctx_;
};

// ---- world ending ------------------------------------------------------------------------------

class FakeEndingPage : public WorldEndingHost {
 public:
  Calls* calls = nullptr;
  void Setup(std::string_view image, std::vector<std::string> texts) override {
    std::string line = "setup " + std::string(image);
    for (const std::string& text : texts) line += " [" + text + "]";
    calls->push_back(line);
  }
  void Setup(std::string_view image) override { calls->push_back("setup " + std::string(image)); }
  void Play() override { calls->push_back("play"); }
  void PlayBackgroundAni() override { calls->push_back("background"); }
  void PlayBackgroundEndAni() override { calls->push_back("background end"); }
};

class WorldEndingTest : public ScriptTest {
 protected:
  void SetUp() override {
    page_.calls = &ctx_.calls;
    TalkInfoManager::ClearInstance();
    TalkInfoManager::Instance().UseXMLReader = true;
    TalkInfoManager::Instance().ImmediateLoad(
        R"(<DataList version="1" data_id="TBL_Talk"><Row Scene="1302" Sequence="1"/>)"
        R"(<Row Scene="1302" Sequence="2"/></DataList>)");
    pugi::xml_document doc;
    pugi::xml_node list = doc.append_child("DataList");
    for (const auto& [id, text] : {std::pair{"Talk_ActorDialogue_1302_1", "The end"},
                                   {"Talk_ActorDialogue_1302_2", "of a world"}}) {
      pugi::xml_node row = list.append_child("TBL").append_child("T");
      row.append_attribute("id") = id;
      row.text() = text;
    }
    KVL::ClientStringData::ClearInstance();
    ASSERT_TRUE(KVL::ClientStringData::Instance().LoadData(doc, "English"));
  }
  void TearDown() override {
    TalkInfoManager::ClearInstance();
    KVL::ClientStringData::ClearInstance();
    ScriptTest::TearDown();
  }
  Dialogue_WorldEnding& Script() {
    Dialogue_WorldEnding& script = Make<Dialogue_WorldEnding>();
    script.set_Host(&page_);
    return script;
  }
  FakeEndingPage page_;
};

TEST_F(WorldEndingTest, TheEndingIsStartedOnlyOnItsPageWhileDue) {
  struct Case {
    const char* page;
    T type;
    bool due;
    bool started;
  } cases[] = {
      {"PAGE_WorldEnding", T::World1_Ending, true, true},
      {"PAGE_WorldEnding", T::World1_Ending, false, false},
      {"PAGE_Main", T::World1_Ending, true, false},
      {"PAGE_WorldEnding", T::BasicGuide, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + dialogue_testing::Name(c.type));
    ctx_.calls.clear();
    ctx_.page = c.page;
    ctx_.due = {};
    if (c.due) ctx_.due.insert(c.type);
    Dialogue_WorldEnding& script = Script();
    EXPECT_EQ(script.CheckForcedDialogue(c.type), c.started);
    EXPECT_EQ(script.IsRunGuide(), c.started);
    EXPECT_EQ(ctx_.calls, c.started ? Calls{"report World1_Ending/1 wait"} : Calls{});
  }
}

TEST_F(WorldEndingTest, TheStepAnswerStartsThePresentationWithTheLinesOfItsTalk) {
  ctx_.page = "PAGE_WorldEnding";
  ctx_.due = {T::World1_Ending};
  Dialogue_WorldEnding& script = Script();
  ASSERT_TRUE(script.CheckForcedDialogue(T::World1_Ending));
  ctx_.calls.clear();
  script.G2C_ForcedDialogueCompleteStepAckHandler(Ack(T::BasicGuide, 1));
  script.G2C_ForcedDialogueCompleteStepAckHandler(Ack(T::World1_Ending, 2));
  EXPECT_TRUE(ctx_.calls.empty());
  script.G2C_ForcedDialogueCompleteStepAckHandler(Ack(T::World1_Ending, 1));
  EXPECT_EQ(ctx_.calls, (Calls{"setup RadilEnding_01 [The end] [of a world]", "play"}));
}

TEST_F(WorldEndingTest, WithoutTheTalkTheAnswerSendsThePlayerHome) {
  TalkInfoManager::ClearInstance();
  ctx_.page = "PAGE_WorldEnding";
  ctx_.due = {T::World1_Ending};
  Dialogue_WorldEnding& script = Script();
  ASSERT_TRUE(script.CheckForcedDialogue(T::World1_Ending));
  ctx_.calls.clear();
  script.G2C_ForcedDialogueCompleteStepAckHandler(Ack(T::World1_Ending, 1));
  EXPECT_EQ(ctx_.calls, (Calls{"load PAGE_Main"}));
  EXPECT_FALSE(script.IsRunGuide());
}

TEST_F(WorldEndingTest, ThePagesEventsChainThePresentationWhileItRuns) {
  struct Case {
    const char* event;
    bool running;
    const char* page;
    Calls expected;
  } cases[] = {
      {"UIEnding_TextAniFinish",
       true,
       "PAGE_WorldEnding",
       {"background", "setup RadilEnding_Heaven"}},
      {"UIEnding_TextAniFinish", false, "PAGE_WorldEnding", {}},
      {"UIEnding_TextAniFinish", true, "PAGE_Main", {}},
      {"UIEnding_BackgroundAniFinish", true, "PAGE_WorldEnding", {"talk 1303"}},
      {"UIEnding_BackgroundAniFinish", true, "PAGE_Main", {}},
      {"UIEnding_BackgroundEndAniFinish", true, "PAGE_WorldEnding", {"load PAGE_Main"}},
      {"UIEnding_BackgroundEndAniFinish", false, "PAGE_WorldEnding", {}},
      {"UIEnding_Other", true, "PAGE_WorldEnding", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + (c.running ? " running " : " idle ") + c.page);
    ctx_.calls.clear();
    ctx_.page = c.page;
    Dialogue_WorldEnding& script = Script();
    if (c.running) script.set_RunGuide("World1_Ending");
    script.CustomEvent(c.event);
    EXPECT_EQ(ctx_.calls, c.expected);
  }
}

TEST_F(WorldEndingTest, TheEndingTalkPlaysTheLastClipOnlyOnThePage) {
  for (const char* page : {"PAGE_WorldEnding", "PAGE_Main"}) {
    SCOPED_TRACE(page);
    ctx_.calls.clear();
    ctx_.page = page;
    Dialogue_WorldEnding& script = Script();
    script.OnDialogueTalkFinished(1301);
    script.OnDialogueTalkFinished(1303);
    EXPECT_EQ(ctx_.calls,
              std::string(page) == "PAGE_WorldEnding" ? Calls{"background end"} : Calls{});
  }
}

// ---- guild -------------------------------------------------------------------------------------

TEST_F(ScriptTest, TheGuildPagesRecordTheFirstStepAndNeverStopThePageBeginCheck) {
  struct Case {
    bool waitingPage;
    const char* page;
    T type;
    bool due;
    Calls expected;
  } cases[] = {
      {false, "PAGE_Guild", T::Guild, true, {"report Guild/1 wait"}},
      {false, "PAGE_Guild", T::Guild, false, {}},
      {false, "PAGE_GuildWaiting", T::Guild, true, {}},
      {false, "PAGE_Guild", T::BasicGuide, true, {}},
      {true, "PAGE_GuildWaiting", T::Guild, true, {"report Guild/1 wait", "talk 1201"}},
      {true, "PAGE_GuildWaiting", T::Guild, false, {}},
      {true, "PAGE_Guild", T::Guild, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.waitingPage ? "waiting script on " : "guild script on ") + c.page);
    ctx_.calls.clear();
    ctx_.page = c.page;
    ctx_.due = {};
    if (c.due) ctx_.due.insert(c.type);
    DialogueManager& script = c.waitingPage
                                  ? static_cast<DialogueManager&>(Make<Dialogue_GuildWaiting>())
                                  : static_cast<DialogueManager&>(Make<Dialogue_Guild>());
    EXPECT_FALSE(script.CheckForcedDialogue(c.type));
    EXPECT_FALSE(script.IsRunGuide());
    EXPECT_EQ(ctx_.calls, c.expected);
  }
}

TEST_F(ScriptTest, TheWaitingPagePointsAtTheCreateButtonAfterItsTalkThenTalksAgain) {
  Dialogue_GuildWaiting& script = Make<Dialogue_GuildWaiting>();
  script.OnDialogueTalkFinished(1201);
  // No button: nothing is pointed at.
  EXPECT_TRUE(ctx_.calls.empty());
  script.m_Guide_CreateBtn = &engine::GameObject::Create("Btn_Create");
  script.OnDialogueTalkFinished(1202);
  script.OnDialogueTalkFinished(1201);
  script.OnGuideFinished(1201, 2);
  EXPECT_EQ(ctx_.calls, (Calls{"guide-at 1201/2", "talk 1202"}));
}

// ---- equipment ---------------------------------------------------------------------------------

class FakeResourcePage : public EquipmentResourceEquipHost {
 public:
  Calls* calls = nullptr;
  std::vector<int> list;
  std::set<int> owned;
  engine::GameObject* firstButton = nullptr;
  bool MoveResourceToFront(int idn) override {
    calls->push_back("front " + std::to_string(idn));
    return std::find(list.begin(), list.end(), idn) != list.end();
  }
  engine::GameObject* FirstResourceSelectButton() override { return firstButton; }
  bool OwnsResource(int idn) override { return owned.count(idn) != 0; }
  void ClearReadyResorce() override { calls->push_back("clear ready"); }
  void OnClickedReadyResourceEquipSlot(int idn) override {
    calls->push_back("ready " + std::to_string(idn));
  }
  void DoEquipResourceProcess() override { calls->push_back("equip"); }
};

class ResourceEquipTest : public ScriptTest {
 protected:
  void SetUp() override {
    page_.calls = &ctx_.calls;
    page_.firstButton = &engine::GameObject::Create("Btn_Select");
    ctx_.page = Dialogue_EquipmentResourceEquip::kPageName;
    ctx_.due = {T::EquipmentGuide};
    ctx_.Row(503, 3, 7001);
  }
  Dialogue_EquipmentResourceEquip& Script() {
    Dialogue_EquipmentResourceEquip& script = Make<Dialogue_EquipmentResourceEquip>();
    script.set_Host(&page_);
    script.m_Upgrade_btn = &engine::GameObject::Create("Btn_Upgrade");
    return script;
  }
  FakeResourcePage page_;
};

TEST_F(ResourceEquipTest, OnlyTheEquipmentTutorialRunsOnThePageAndItShowsNothingAtFirst) {
  Dialogue_EquipmentResourceEquip& script = Script();
  script.select = true;
  EXPECT_FALSE(script.CheckForcedDialogue(T::BasicGuide));
  EXPECT_TRUE(script.select);  // not due: untouched
  ctx_.due.insert(T::BasicGuide);
  EXPECT_FALSE(script.CheckForcedDialogue(T::BasicGuide));
  EXPECT_FALSE(script.select);
  EXPECT_TRUE(script.CheckForcedDialogue(T::EquipmentGuide));
  EXPECT_EQ(script.RunGuide(), "EquipmentGuide");
  EXPECT_TRUE(ctx_.calls.empty());
}

TEST_F(ResourceEquipTest, TheListEventsLeadToTheGuidesAndTheReports) {
  struct Case {
    const char* event;
    bool select;
    bool listed;
    bool skipping;
    Calls expected;
  } cases[] = {
      {"Refresh", false, true, false, {"front 7001"}},
      // The guided resource is missing: the step is recorded at once.
      {"Refresh", false, false, false, {"front 7001", "report EquipmentGuide/3"}},
      {"Refresh", true, false, false, {}},
      {"RefreshEnd", false, true, false, {"guide 503/3 Btn_Select"}},
      {"RefreshEnd", true, true, false, {}},
      {"EquipmentResourceEquipAck", true, true, false, {"report EquipmentGuide/3"}},
      {"UpgradeEffectEnd", true, true, false, {"talk 504"}},
      // While a skip runs only the effect's end counts.
      {"EquipmentResourceEquipAck", true, true, true, {}},
      {"Refresh", false, false, true, {}},
      {"UpgradeEffectEnd", true, true, true, {"talk 504"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + (c.select ? " selected" : "") +
                 (c.skipping ? " skipping" : ""));
    ctx_.calls.clear();
    page_.list = c.listed ? std::vector<int>{7001} : std::vector<int>{};
    Dialogue_EquipmentResourceEquip& script = Script();
    ASSERT_TRUE(script.CheckForcedDialogue(T::EquipmentGuide));
    script.select = c.select;
    script.mIsRunnignSkip = c.skipping;
    script.CustomEvent(c.event);
    EXPECT_EQ(ctx_.calls, c.expected);
  }
}

TEST_F(ResourceEquipTest, WithoutATutorialOrTheTableRowTheEventsDoNothing) {
  Dialogue_EquipmentResourceEquip& idle = Script();
  idle.CustomEvent("RefreshEnd");
  idle.CustomEvent("EquipmentResourceEquipAck");
  ctx_.rows.clear();
  Dialogue_EquipmentResourceEquip& running = Script();
  ASSERT_TRUE(running.CheckForcedDialogue(T::EquipmentGuide));
  running.CustomEvent("Refresh");
  running.CustomEvent("RefreshEnd");
  EXPECT_TRUE(ctx_.calls.empty());
}

TEST_F(ResourceEquipTest, TheSelectGuideLeadsToTheSocketButtonAndTheClosingTalkSendsThePlayerHome) {
  Dialogue_EquipmentResourceEquip& script = Script();
  script.OnGuideFinished(503, 3);
  EXPECT_TRUE(script.select);
  script.OnDialogueTalkFinished(504);
  ctx_.page = "PAGE_Main";
  script.OnDialogueTalkFinished(504);
  EXPECT_EQ(ctx_.calls, (Calls{"guide 503/4 Btn_Upgrade", "home"}));
}

TEST_F(ResourceEquipTest, TheSkipSocketsTheOwnedResourceOrCompletesTheTutorial) {
  struct Case {
    bool row;
    bool owned;
    Calls answer;
  } cases[] = {
      {true, true, {"clear ready", "ready 7001", "equip"}},
      {true, false, {"complete EquipmentGuide"}},
      {false, true, {"complete EquipmentGuide"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row ? "row" : "no row") + (c.owned ? " owned" : ""));
    ctx_.calls.clear();
    ctx_.rows.clear();
    if (c.row) ctx_.Row(503, 3, 7001);
    page_.owned = c.owned ? std::set<int>{7001} : std::set<int>{};
    Dialogue_EquipmentResourceEquip& script = Script();
    script.SkipForceDialogue(T::EquipmentGuide);
    EXPECT_TRUE(script.mIsRunnignSkip);
    EXPECT_EQ(ctx_.calls, (Calls{"skip-report EquipmentGuide/3"}));
    ctx_.calls.clear();
    script.G2C_ForcedDialogueCompleteStepAckWithSkipHandler(Ack(T::EquipmentGuide, 2));
    EXPECT_TRUE(ctx_.calls.empty());
    script.G2C_ForcedDialogueCompleteStepAckWithSkipHandler(Ack(T::EquipmentGuide, 3));
    EXPECT_EQ(ctx_.calls, c.answer);
  }
}

class FakeUpgradePage : public EquipmentUpgradeHost {
 public:
  Calls* calls = nullptr;
  engine::GameObject* first = nullptr;
  bool addable = true;
  engine::GameObject* GetEquipment(int index) override { return index == 0 ? first : nullptr; }
  void MoveMaterialToFront(int idn) override { calls->push_back("front " + std::to_string(idn)); }
  void ClearMaterials() override { calls->push_back("clear"); }
  bool AddMaterial(int idn, int count) override {
    calls->push_back("add " + std::to_string(idn) + "x" + std::to_string(count));
    return addable;
  }
  void Refresh() override { calls->push_back("refresh"); }
  void RunUpgradeConfirmed() override { calls->push_back("upgrade"); }
};

class UpgradeTest : public ScriptTest {
 protected:
  void SetUp() override {
    page_.calls = &ctx_.calls;
    page_.first = &engine::GameObject::Create("Material_0");
    ctx_.page = Dialogue_EquipmentUpgrade::kPageName;
    ctx_.due = {T::EquipmentUpgradeGuide};
    ctx_.needed = {T::EquipmentUpgradeGuide};
    ctx_.steps[T::EquipmentUpgradeGuide] = 2;
    ctx_.Row(524, 1, 3005);
  }
  Dialogue_EquipmentUpgrade& Script() {
    Dialogue_EquipmentUpgrade& script = Make<Dialogue_EquipmentUpgrade>();
    script.set_Host(&page_);
    script.m_UpgradeBtn = &engine::GameObject::Create("Btn_Upgrade");
    return script;
  }
  FakeUpgradePage page_;
};

TEST_F(UpgradeTest, TheUpgradeTutorialStartsOnlyAtStepTwoOnItsPage) {
  struct Case {
    const char* page;
    T type;
    int step;
    bool started;
  } cases[] = {
      {"PAGE_EquipmentUpgrade", T::EquipmentUpgradeGuide, 2, true},
      {"PAGE_EquipmentUpgrade", T::EquipmentUpgradeGuide, 1, false},
      {"PAGE_EquipmentUpgrade", T::EquipmentUpgradeGuide, 3, false},
      {"PAGE_Inventory", T::EquipmentUpgradeGuide, 2, false},
      {"PAGE_EquipmentUpgrade", T::EquipmentGuide, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + dialogue_testing::Name(c.type) + "@" +
                 std::to_string(c.step));
    ctx_.calls.clear();
    ctx_.page = c.page;
    ctx_.due = {c.type};
    ctx_.steps = {{c.type, c.step}};
    Dialogue_EquipmentUpgrade& script = Script();
    EXPECT_EQ(script.CheckForcedDialogue(c.type), c.started);
    EXPECT_EQ(ctx_.calls, c.started ? Calls{"talk 524"} : Calls{});
    EXPECT_EQ(script.RunGuide(), c.started ? "EquipmentUpgradeGuide" : "");
  }
}

TEST_F(UpgradeTest, TalksAndGuidesChainFromTheFirstMaterialToTheUpgradeButton) {
  Dialogue_EquipmentUpgrade& script = Script();
  script.OnDialogueTalkFinished(524);
  script.OnGuideFinished(524, 1);
  script.OnGuideFinished(524, 2);
  script.OnDialogueTalkFinished(525);
  EXPECT_EQ(ctx_.calls, (Calls{"guide 524/1 Material_0", "guide 524/2 Material_0",
                               "guide 524/3 Btn_Upgrade", "home"}));
  ctx_.calls.clear();
  ctx_.page = "PAGE_Main";
  script.OnDialogueTalkFinished(524);
  script.OnGuideFinished(524, 1);
  script.OnDialogueTalkFinished(525);
  EXPECT_TRUE(ctx_.calls.empty());
}

TEST_F(UpgradeTest, PageEventsAndStepAnswers) {
  Dialogue_EquipmentUpgrade& script = Script();
  script.CustomEvent("PAGE_EquipmentUpgrade_RunUpgrade");
  EXPECT_TRUE(ctx_.calls.empty());  // nothing runs
  ASSERT_TRUE(script.CheckForcedDialogue(T::EquipmentUpgradeGuide));
  ctx_.calls.clear();
  script.CustomEvent("PAGE_EquipmentUpgrade_Refresh");
  script.CustomEvent("PAGE_EquipmentUpgrade_RunUpgrade");
  EXPECT_EQ(ctx_.calls, (Calls{"front 3005", "report EquipmentUpgradeGuide/3 wait"}));
  ctx_.calls.clear();
  script.G2C_ForcedDialogueCompleteStepAckHandler(Ack(T::EquipmentUpgradeGuide, 2));
  EXPECT_TRUE(script.IsRunGuide());
  script.G2C_ForcedDialogueCompleteStepAckHandler(Ack(T::EquipmentUpgradeGuide, 3));
  EXPECT_FALSE(script.IsRunGuide());
  EXPECT_EQ(ctx_.calls, (Calls{"talk 525"}));
  // Completed by any step: the running name goes.
  script.set_RunGuide("EquipmentUpgradeGuide");
  ctx_.needed.clear();
  script.G2C_ForcedDialogueCompleteStepAckHandler(Ack(T::EquipmentUpgradeGuide, 1));
  EXPECT_FALSE(script.IsRunGuide());
}

TEST_F(UpgradeTest, TheSkipRunsTheUpgradeWithTheTablesMaterial) {
  struct Case {
    int step;
    bool row;
    bool addable;
    Calls expected;
  } cases[] = {
      {2, true, true, {"clear", "add 3005x2", "refresh", "upgrade"}},
      {1, true, false, {"clear", "add 3005x2", "talk 525"}},
      {3, true, true, {"home"}},
      {2, false, true, {"complete EquipmentUpgradeGuide"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.step) + (c.row ? " row" : " no row") +
                 (c.addable ? " addable" : ""));
    ctx_.calls.clear();
    ctx_.steps[T::EquipmentUpgradeGuide] = c.step;
    ctx_.rows.clear();
    if (c.row) ctx_.Row(524, 1, 3005);
    page_.addable = c.addable;
    Script().SkipForceDialogue(T::EquipmentUpgradeGuide);
    EXPECT_EQ(ctx_.calls, c.expected);
  }
}

// ---- card enchant ------------------------------------------------------------------------------

class FakeEnchantPage : public CardEnchantHost {
 public:
  Calls* calls = nullptr;
  std::vector<engine::GameObject*> slots;
  engine::GameObject* GetCardPieceItem(int index) override {
    return index < static_cast<int>(slots.size()) ? slots[index] : nullptr;
  }
  void PushSlot(int value, int value2, int slot) override {
    calls->push_back("push " + std::to_string(value) + "/" + std::to_string(value2) + "@" +
                     std::to_string(slot));
  }
  void RunCardEnchant() override { calls->push_back("enchant"); }
};

class CardEnchantTest : public ScriptTest {
 protected:
  void SetUp() override {
    page_.calls = &ctx_.calls;
    page_.slots = {&engine::GameObject::Create("Slot_0"), &engine::GameObject::Create("Slot_1")};
    ctx_.page = Dialogue_CardEnchant::kPageName;
    ctx_.due = {T::BasicGuide};
    ctx_.needed = {T::BasicGuide};
    ctx_.Row(360, 1, 11, 1);
    ctx_.Row(360, 2, 12, 2);
  }
  Dialogue_CardEnchant& Script() {
    Dialogue_CardEnchant& script = Make<Dialogue_CardEnchant>();
    script.set_Host(&page_);
    script.m_Guide_EnchantBtn = &engine::GameObject::Create("Btn_Enchant");
    return script;
  }
  FakeEnchantPage page_;
};

TEST_F(CardEnchantTest, TheEnchantTutorialByRecordedStep) {
  struct Case {
    int step;
    int slots;
    bool started;
    Calls expected;
  } cases[] = {
      {6, 2, true, {"talk 362"}},
      {7, 2, true, {"guide 362/1 Slot_0"}},
      {7, 0, true, {"report BasicGuide/8 wait"}},
      {5, 2, false, {}},
      {8, 2, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step) + " slots " + std::to_string(c.slots));
    ctx_.calls.clear();
    ctx_.steps[T::BasicGuide] = c.step;
    const std::vector<engine::GameObject*> all = page_.slots;
    page_.slots.resize(c.slots);
    Dialogue_CardEnchant& script = Script();
    EXPECT_EQ(script.CheckForcedDialogue(T::BasicGuide), c.started);
    EXPECT_EQ(script.IsRunGuide(), c.started);
    EXPECT_EQ(ctx_.calls, c.expected);
    page_.slots = all;
  }
  ctx_.calls.clear();
  ctx_.page = "PAGE_CardManagement";
  ctx_.steps[T::BasicGuide] = 6;
  EXPECT_FALSE(Script().CheckForcedDialogue(T::BasicGuide));
  EXPECT_TRUE(ctx_.calls.empty());
}

TEST_F(CardEnchantTest, TalksGuidesEventsAndAnswersLeadThroughTheEnchant) {
  struct Case {
    const char* what;
    std::function<void(Dialogue_CardEnchant&)> act;
    int slots;
    Calls expected;
  } cases[] = {
      {"talk 362", [](auto& s) { s.OnDialogueTalkFinished(362); }, 2, {"report BasicGuide/7 wait"}},
      {"talk 363", [](auto& s) { s.OnDialogueTalkFinished(363); }, 2, {"home"}},
      {"guide 362/1", [](auto& s) { s.OnGuideFinished(362, 1); }, 2, {"guide 362/2 Slot_1"}},
      {"guide 362/1 one slot",
       [](auto& s) { s.OnGuideFinished(362, 1); },
       1,
       {"report BasicGuide/8 wait"}},
      {"guide 362/2", [](auto& s) { s.OnGuideFinished(362, 2); }, 2, {"guide 362/3 Btn_Enchant"}},
      {"cancel",
       [](auto& s) { s.CustomEvent("PAGE_CardEnchant_EnchantCancel"); },
       2,
       {"report BasicGuide/8 wait"}},
      {"finish",
       [](auto& s) { s.CustomEvent("PAGE_CardEnchant_EnchantAniFinish"); },
       2,
       {"report BasicGuide/8 wait"}},
      {"answer 8",
       [](auto& s) { s.G2C_ForcedDialogueCompleteStepAckHandler(Ack(T::BasicGuide, 8)); },
       2,
       {"talk 363"}},
      {"answer 7",
       [](auto& s) { s.G2C_ForcedDialogueCompleteStepAckHandler(Ack(T::BasicGuide, 7)); },
       2,
       {"guide 362/1 Slot_0"}},
      {"other answer",
       [](auto& s) { s.G2C_ForcedDialogueCompleteStepAckHandler(Ack(T::GachaGuide, 8)); },
       2,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ctx_.calls.clear();
    ctx_.steps[T::BasicGuide] = 6;
    const std::vector<engine::GameObject*> all = page_.slots;
    page_.slots.resize(c.slots);
    Dialogue_CardEnchant& script = Script();
    ASSERT_TRUE(script.CheckForcedDialogue(T::BasicGuide));
    ctx_.calls.clear();
    c.act(script);
    EXPECT_EQ(ctx_.calls, c.expected);
    page_.slots = all;
  }
}

TEST_F(CardEnchantTest, EventsOutsideTheBasicGuideAreIgnored) {
  Dialogue_CardEnchant& script = Script();
  script.CustomEvent("PAGE_CardEnchant_EnchantCancel");
  script.set_RunGuide("GachaGuide");
  script.CustomEvent("PAGE_CardEnchant_EnchantAniFinish");
  EXPECT_TRUE(ctx_.calls.empty());
}

TEST_F(CardEnchantTest, TheSkipRecordsStepSevenThenPutsTheTablesMaterialsInAndEnchants) {
  ctx_.steps[T::BasicGuide] = 6;
  Dialogue_CardEnchant& script = Script();
  script.SkipForceDialogue(T::BasicGuide);
  EXPECT_EQ(ctx_.calls, (Calls{"skip-report BasicGuide/7"}));
  ctx_.calls.clear();
  // The answer goes on even before the record says 7: no second report.
  script.G2C_ForcedDialogueCompleteStepAckWithSkipHandler(Ack(T::BasicGuide, 7));
  EXPECT_EQ(ctx_.calls, (Calls{"push 11/1@-1", "push 12/2@-1", "enchant"}));
  ctx_.calls.clear();
  ctx_.steps[T::BasicGuide] = 7;
  ctx_.rows.erase({360, 2});
  script.SkipForceDialogue(T::BasicGuide);
  EXPECT_EQ(ctx_.calls, (Calls{"report BasicGuide/8 wait"}));
}

// ---- inventory ---------------------------------------------------------------------------------

class FakeInventoryPage : public InventoryHost {
 public:
  Calls* calls = nullptr;
  engine::GameObject* entry = nullptr;
  engine::Component* tab = nullptr;
  int grade = 2;
  int menu = 1;
  std::set<int> ownedEquipment;
  std::set<int> ownedResources;
  std::function<void()> answer;

  static engine::GameObject* Named(const std::string& name) {
    return &engine::GameObject::Create(name);
  }
  engine::GameObject* GetProduct(engine::Component*, int idn) override {
    return Named("Product_" + std::to_string(idn));
  }
  int SelectedGrade(engine::Component*) override { return grade; }
  engine::GameObject* EquipmentEntry(int, int) override { return entry; }
  void MoveEquipmentToFront(int a, int b) override {
    calls->push_back("front " + std::to_string(a) + "," + std::to_string(b));
  }
  bool IsEquipmentTab(engine::Component* sender) override {
    return sender != nullptr && sender == tab;
  }
  engine::GameObject* EquipmentTabTitleIcon(engine::Component*) override {
    return Named("TitleIcon");
  }
  int EquipmentMenu() override { return menu; }
  engine::GameObject* GetGuideGradeButton() override { return Named("Btn_Grade"); }
  engine::GameObject* PopupSocketButton(engine::Component*) override { return Named("Btn_Socket"); }
  bool OwnsEquipment(int idn) override { return ownedEquipment.count(idn) != 0; }
  bool OwnsResource(int idn) override { return ownedResources.count(idn) != 0; }
  void ClearRememberedItem() override { calls->push_back("forget item"); }
  void Refresh() override { calls->push_back("refresh"); }
  void RequestComposite(int idn, std::function<void()> answered) override {
    calls->push_back("request composite " + std::to_string(idn));
    answer = std::move(answered);
  }
  void RequestResourceEquip(int equipment, int resource, std::function<void()> answered) override {
    calls->push_back("request socket " + std::to_string(equipment) + "+" +
                     std::to_string(resource));
    answer = std::move(answered);
  }
};

class InventoryTest : public ScriptTest {
 protected:
  void SetUp() override {
    page_.calls = &ctx_.calls;
    page_.entry = &engine::GameObject::Create("Entry_First");
    page_.tab = &engine::GameObject::Create("EquipmentTab").AddComponent<engine::Animation>();
    ctx_.page = Dialogue_Inventory::kPageName;
    ctx_.due = {T::EquipmentGuide};
    ctx_.needed = {T::EquipmentGuide};
    ctx_.steps[T::EquipmentGuide] = 1;
    ctx_.Row(502, 1, 4101);
    ctx_.Row(503, 1, 4201, 4202);
    ctx_.Row(503, 3, 9001);
  }
  Dialogue_Inventory& Script(bool running = true) {
    Dialogue_Inventory& script = Make<Dialogue_Inventory>();
    script.set_Host(&page_);
    script.m_Guide_CreateTab = &engine::GameObject::Create("Tab_Create");
    script.m_Guide_Product = &engine::GameObject::Create("Btn_Product");
    if (running) script.set_RunGuide("EquipmentGuide");
    return script;
  }
  FakeInventoryPage page_;
};

TEST_F(InventoryTest, TheCraftingTutorialStartsAtStepOneOrTwoOnThePage) {
  struct Case {
    const char* page;
    int step;
    Calls expected;
  } cases[] = {
      {"PAGE_Inventory", 1, {"talk 501"}},
      {"PAGE_Inventory", 2, {"talk 503"}},
      {"PAGE_Inventory", 0, {}},
      {"PAGE_Inventory", 3, {}},
      {"PAGE_Main", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + "@" + std::to_string(c.step));
    ctx_.calls.clear();
    ctx_.page = c.page;
    ctx_.steps[T::EquipmentGuide] = c.step;
    Dialogue_Inventory& script = Script(false);
    EXPECT_EQ(script.CheckForcedDialogue(T::EquipmentGuide), !c.expected.empty());
    EXPECT_EQ(script.IsRunGuide(), !c.expected.empty());
    EXPECT_EQ(ctx_.calls, c.expected);
  }
}

TEST_F(InventoryTest, TalksLeadToTheirGuides) {
  Dialogue_Inventory& script = Script();
  script.OnDialogueTalkFinished(501);
  script.OnDialogueTalkFinished(502);  // no product list yet: nothing
  script.CustomEvent("OnChangeGradeClicked", page_.tab);
  script.OnDialogueTalkFinished(502);
  script.OnDialogueTalkFinished(503);
  script.OnGuideFinished(505, 1);
  script.OnDialogueTalkFinished(504);
  EXPECT_EQ(ctx_.calls, (Calls{"guide 501/1 Tab_Create", "talk 502", "guide 502/1 Product_4101",
                               "guide 503/1 Entry_First", "talk 505", "forget item", "home"}));
  // No owned equipment entry: the tutorial stops running here.
  page_.entry = nullptr;
  script.OnDialogueTalkFinished(503);
  EXPECT_FALSE(script.IsRunGuide());
}

TEST_F(InventoryTest, PageEventsWhileTheTutorialRuns) {
  struct Case {
    const char* event;
    int step;
    int menu;
    int grade;
    Calls expected;
  } cases[] = {
      {"EquipmentMenu_Tabchange", 1, 1, 2, {"guide 501/2 Btn_Grade"}},
      {"EquipmentMenu_Tabchange", 1, 2, 2, {"guide 502/2 Btn_Product"}},
      {"EquipmentMenu_Tabchange", 1, 0, 2, {}},
      {"OnChangeGradeClicked", 1, 1, 2, {"talk 502"}},
      {"OnChangeGradeClicked", 1, 1, 3, {}},
      {"OnChangeGradeClicked", 2, 1, 2, {}},
      {"EquipItemCompositionAck", 1, 1, 2, {"report EquipmentGuide/2 wait"}},
      {"EquipItemCompositionAck", 2, 1, 2, {}},
      {"MakeEffect_End", 2, 1, 2, {"talk 503"}},
      {"EquipmentListRefresh", 2, 1, 2, {"front 4201,4202"}},
      {"POPUP_Equipment_InInventory_Begin", 2, 1, 2, {"guide 503/2 Btn_Socket"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + "@" + std::to_string(c.step));
    ctx_.calls.clear();
    ctx_.steps[T::EquipmentGuide] = c.step;
    page_.menu = c.menu;
    page_.grade = c.grade;
    Script().CustomEvent(c.event, page_.tab);
    EXPECT_EQ(ctx_.calls, c.expected);
    // Another tutorial running: the inventory's events are not its own.
    ctx_.calls.clear();
    Dialogue_Inventory& other = Script(false);
    other.set_RunGuide("BasicGuide");
    other.CustomEvent(c.event, page_.tab);
    EXPECT_TRUE(ctx_.calls.empty());
  }
}

TEST_F(InventoryTest, TheProductIntroductionShowsOncePerAccountOnlyWithoutATutorial) {
  Dialogue_Inventory& running = Script();
  running.CustomEvent("PAGE_Inventory_Equipment_Show", page_.tab);
  Dialogue_Inventory& idle = Script(false);
  idle.CustomEvent("PAGE_Inventory_Equipment_Show", nullptr);  // not the equipment tab
  EXPECT_TRUE(ctx_.calls.empty());
  idle.CustomEvent("PAGE_Inventory_Equipment_Show", page_.tab);
  idle.CustomEvent("PAGE_Inventory_Equipment_Show", page_.tab);
  EXPECT_EQ(ctx_.calls, (Calls{"flag 512", "guide-at 505/1"}));
}

TEST_F(InventoryTest, TheSkipRecordsTheNextStepAndItsAnswerDoesWhatTheStepsWouldHave) {
  struct Case {
    const char* name;
    int step;
    bool craftRow;
    std::set<int> equipment;
    std::set<int> resources;
    Calls skip;
    Calls answer;
    Calls afterRequest;
  } cases[] = {
      {"craft",
       1,
       true,
       {},
       {},
       {"close popups", "skip-report EquipmentGuide/2"},
       {"lock", "request composite 4201"},
       {"unlock", "refresh", "talk 503"}},
      {"craft without row",
       0,
       false,
       {},
       {},
       {"close popups", "skip-report EquipmentGuide/2"},
       {"complete EquipmentGuide"},
       {}},
      {"socket first",
       2,
       true,
       {4201, 4202},
       {9001},
       {"close popups", "skip-report EquipmentGuide/3"},
       {"lock", "request socket 4201+9001"},
       {"unlock", "refresh", "talk 504"}},
      {"socket second",
       2,
       true,
       {4202},
       {9001},
       {"close popups", "skip-report EquipmentGuide/3"},
       {"lock", "request socket 4202+9001"},
       {"unlock", "refresh", "talk 504"}},
      {"no resource",
       2,
       true,
       {4202},
       {},
       {"close popups", "skip-report EquipmentGuide/3"},
       {"talk 504"},
       {}},
      {"no equipment",
       2,
       true,
       {},
       {9001},
       {"close popups", "skip-report EquipmentGuide/3"},
       {"complete EquipmentGuide"},
       {}},
      {"past the steps", 3, true, {}, {}, {"close popups"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx_.calls.clear();
    ctx_.steps[T::EquipmentGuide] = c.step;
    if (!c.craftRow) ctx_.rows.erase({503, 1});
    page_.ownedEquipment = c.equipment;
    page_.ownedResources = c.resources;
    page_.answer = nullptr;
    Dialogue_Inventory& script = Script();
    script.SkipForceDialogue(T::EquipmentGuide);
    EXPECT_EQ(ctx_.calls, c.skip);
    ctx_.calls.clear();
    if (c.skip.size() > 1) {
      const int reported = c.step < 2 ? 2 : 3;
      script.G2C_ForcedDialogueCompleteStepAckWithSkipHandler(Ack(T::EquipmentGuide, reported));
    }
    EXPECT_EQ(ctx_.calls, c.answer);
    ctx_.calls.clear();
    if (page_.answer) page_.answer();
    EXPECT_EQ(ctx_.calls, c.afterRequest);
    ctx_.Row(503, 1, 4201, 4202);
  }
}

// ---- card pieces -------------------------------------------------------------------------------

class FakeCardPiecePage : public CardPieceManagementHost {
 public:
  Calls* calls = nullptr;
  int items = 2;
  std::vector<int> order{5, 301, 7, 302};
  std::set<int> slotsSet;
  bool summonCard = true;
  bool summonButton = true;
  bool summonable = true;
  bool extractionView = true;
  int popupItem = 0;

  static engine::GameObject* Named(const std::string& name) {
    return &engine::GameObject::Create(name);
  }
  void ExtractBtnEnable(bool enable) override {
    calls->push_back(enable ? "extract on" : "extract off");
  }
  engine::GameObject* ExtractionList() override { return Named("ExtractionList"); }
  engine::GameObject* GetCardPieceItem(int index) override {
    return index < items ? Named("Item_" + std::to_string(index)) : nullptr;
  }
  std::vector<int> ExtractionCardIdns() override { return order; }
  void SetExtractionOrder(const std::vector<int>& idns) override {
    std::string line = "order";
    for (int idn : idns) line += " " + std::to_string(idn);
    calls->push_back(line);
  }
  bool ExtractionSlotSet(int index) override { return slotsSet.count(index) != 0; }
  void PushSlot(int value, int value2, int slot) override {
    calls->push_back("push " + std::to_string(value) + "/" + std::to_string(value2) + "@" +
                     std::to_string(slot));
  }
  void RunExtraction() override { calls->push_back("extract"); }
  engine::GameObject* SummonListFirstCard() override {
    return summonCard ? Named("SummonCard_0") : nullptr;
  }
  engine::GameObject* FirstCardSummonButton() override {
    return summonButton ? Named("Btn_Summon_0") : nullptr;
  }
  void SummonFirstMakeableCard() override { calls->push_back("summon"); }
  bool AnyCardSummonable() override { return summonable; }
  bool IsExtractionView() override { return extractionView; }
  engine::GameObject* ManageButton() override { return Named("Btn_Manage"); }
  engine::GameObject* MenuBackButton() override { return Named("Btn_Back"); }
  int PopupItemIdn(engine::Component*) override { return popupItem; }
  engine::GameObject* PopupConfirm(engine::Component*) override { return Named("Btn_Confirm"); }
  void SetPickUpCount(engine::Component*, int count) override {
    calls->push_back("count " + std::to_string(count));
  }
};

class CardPieceTest : public ScriptTest {
 protected:
  void SetUp() override {
    page_.calls = &ctx_.calls;
    ctx_.page = Dialogue_CardPieceManagement::kPageName;
    ctx_.due = {T::BasicGuide, T::CardPieceGuide};
    ctx_.needed = {T::BasicGuide, T::CardPieceGuide};
    ctx_.Row(601, 2, 301, 3);
    ctx_.Row(602, 1, 302, 4);
  }
  Dialogue_CardPieceManagement& Script(const char* running = nullptr) {
    Dialogue_CardPieceManagement& script = Make<Dialogue_CardPieceManagement>();
    script.set_Host(&page_);
    script.m_Guide_ExtractBtn = &engine::GameObject::Create("Btn_Extract");
    script.m_Guide_SummonBtn = &engine::GameObject::Create("Btn_SummonMode");
    if (running != nullptr) script.set_RunGuide(running);
    return script;
  }
  FakeCardPiecePage page_;
};

TEST_F(CardPieceTest, TheGuidedCardsComeFirstByDescendingIdnAndTheRestKeepTheirOrder) {
  EXPECT_EQ(Dialogue_CardPieceManagement::GuidedOrder({5, 301, 7, 302, 301}, 301, 302),
            (std::vector<int>{302, 301, 301, 5, 7}));
  EXPECT_EQ(Dialogue_CardPieceManagement::GuidedOrder({5, 7}, 301, 302), (std::vector<int>{5, 7}));
  EXPECT_EQ(Dialogue_CardPieceManagement::GuidedOrder({}, 301, 302), (std::vector<int>{}));
}

TEST_F(CardPieceTest, ThePageBeginClosesExtractionBeforeTheGachaAndIntroducesItOnce) {
  struct Case {
    const char* name;
    std::set<T> due;
    int gachaStep;
    Calls expected;
    bool result;
  } cases[] = {
      // BasicGuide at step 0 starts nothing here; the extraction introduction follows.
      {"before the gacha", {}, 0, {"extract off", "flag 4096", "guide-at 327/1"}, true},
      {"gacha begun", {}, 1, {"flag 4096", "guide-at 327/1"}, true},
      {"gacha due", {T::GachaGuide}, 0, {"flag 4096", "guide-at 327/1"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx_.calls.clear();
    ctx_.doneFlags.clear();
    ctx_.due = c.due;
    ctx_.steps = {{T::GachaGuide, c.gachaStep}};
    Dialogue_CardPieceManagement& script = Script();
    EXPECT_EQ(script.CheckAllDialogue(), c.result);
    EXPECT_EQ(ctx_.calls, c.expected);
    EXPECT_TRUE(script.mIsRunningClientDialogue);
    // The flag is kept: a second visit shows nothing.
    ctx_.calls.clear();
    EXPECT_FALSE(Script().CheckAllDialogue());
    EXPECT_EQ(ctx_.calls, c.gachaStep == 0 && c.due.empty() ? Calls{"extract off"} : Calls{});
  }
}

TEST_F(CardPieceTest, TheTutorialsStartByRecordedStep) {
  struct Case {
    T type;
    int step;
    Calls expected;
  } cases[] = {
      {T::BasicGuide, 3, {"talk 322"}},
      {T::BasicGuide, 4, {}},
      {T::CardPieceGuide, 1, {"talk 601"}},
      {T::CardPieceGuide, 0, {}},
      {T::GachaGuide, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(dialogue_testing::Name(c.type) + "@" + std::to_string(c.step));
    ctx_.calls.clear();
    ctx_.due = {c.type};
    ctx_.steps = {{c.type, c.step}};
    Dialogue_CardPieceManagement& script = Script();
    EXPECT_EQ(script.CheckForcedDialogue(c.type), !c.expected.empty());
    EXPECT_EQ(ctx_.calls, c.expected);
    EXPECT_EQ(script.IsRunGuide(), !c.expected.empty());
  }
}

TEST_F(CardPieceTest, TheSummonTutorialFollowsTheListAndThePopup) {
  struct Case {
    const char* name;
    std::function<void(Dialogue_CardPieceManagement&)> act;
    bool card;
    bool button;
    Calls expected;
  } cases[] = {
      {"talk 322",
       [](auto& s) { s.OnDialogueTalkFinished(322); },
       true,
       true,
       {"guide 322/1 Btn_SummonMode"}},
      {"list refresh",
       [](auto& s) { s.CustomEvent("UICardPieceManagementSummonList_Refresh"); },
       true,
       true,
       {"guide-at 322/2"}},
      {"list refresh without card",
       [](auto& s) { s.CustomEvent("UICardPieceManagementSummonList_Refresh"); },
       false,
       true,
       {"report BasicGuide/5 wait"}},
      {"guide 322/2",
       [](auto& s) { s.OnGuideFinished(322, 2); },
       true,
       true,
       {"guide 322/3 Btn_Summon_0"}},
      {"guide 322/2 without button",
       [](auto& s) { s.OnGuideFinished(322, 2); },
       true,
       false,
       {"report BasicGuide/4 wait"}},
      {"guide 322/3",
       [](auto& s) { s.OnGuideFinished(322, 3); },
       true,
       true,
       {"report BasicGuide/4 wait"}},
      {"make closed",
       [](auto& s) { s.CustomEvent("UICardPieceManagementSummonlist_CardMakeClosed"); },
       true,
       true,
       {"talk 323"}},
      {"talk 323",
       [](auto& s) { s.OnDialogueTalkFinished(323); },
       true,
       true,
       {"guide 323/1 Btn_Back"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx_.calls.clear();
    ctx_.steps = {{T::BasicGuide, 3}};
    page_.summonCard = c.card;
    page_.summonButton = c.button;
    Dialogue_CardPieceManagement& script = Script("BasicGuide");
    c.act(script);
    EXPECT_EQ(ctx_.calls, c.expected);
  }
}

TEST_F(CardPieceTest, TheExtractionTutorialFollowsTheListPopupsAndAnimation) {
  struct Case {
    const char* name;
    std::function<void(Dialogue_CardPieceManagement&)> act;
    int popupItem;
    std::set<int> slots;
    Calls expected;
  } cases[] = {
      {"talk 601", [](auto& s) { s.OnDialogueTalkFinished(601); }, 0, {}, {"guide 601/2 Item_1"}},
      {"talk 602", [](auto& s) { s.OnDialogueTalkFinished(602); }, 0, {}, {"guide 602/1 Item_0"}},
      {"list refresh",
       [](auto& s) { s.CustomEvent("UICardPieceManagementExtractionList_Refreash"); },
       0,
       {},
       {"order 302 301 5 7"}},
      {"item popup first",
       [](auto& s) { s.CustomEvent("POPUP_ItemManagement_Begin"); },
       301,
       {},
       {"guide 601/3 Btn_Confirm"}},
      {"item popup second",
       [](auto& s) { s.CustomEvent("POPUP_ItemManagement_Begin"); },
       302,
       {},
       {"guide 602/1 Btn_Confirm"}},
      {"item popup other", [](auto& s) { s.CustomEvent("POPUP_ItemManagement_Begin"); }, 9, {}, {}},
      {"pick-up first",
       [](auto& s) { s.CustomEvent("POPUP_PickUpItem_Begin"); },
       301,
       {},
       {"count 3", "guide 601/4 Btn_Confirm"}},
      {"pick-up second",
       [](auto& s) { s.CustomEvent("POPUP_PickUpItem_Begin"); },
       302,
       {},
       {"count 4", "guide 602/3 Btn_Confirm"}},
      {"animation start",
       [](auto& s) { s.CustomEvent("UICardPieceManagementExtractAnimation_AnimationStart"); },
       0,
       {},
       {"lock offline"}},
      {"animation end two set",
       [](auto& s) { s.CustomEvent("UICardPieceManagementExtractAnimation_AnimationEnd"); },
       0,
       {0, 1},
       {"unlock", "talk 603"}},
      {"animation end one set",
       [](auto& s) { s.CustomEvent("UICardPieceManagementExtractAnimation_AnimationEnd"); },
       0,
       {0},
       {"unlock", "talk 602"}},
      {"animation end none set",
       [](auto& s) { s.CustomEvent("UICardPieceManagementExtractAnimation_AnimationEnd"); },
       0,
       {},
       {"unlock"}},
      {"talk 603",
       [](auto& s) { s.OnDialogueTalkFinished(603); },
       0,
       {},
       {"guide 603/1 Btn_Extract"}},
      {"success",
       [](auto& s) { s.CustomEvent("PAGE_CardPieceManagement_Extraction_Success"); },
       0,
       {},
       {"report CardPieceGuide/2 wait"}},
      {"next guide",
       [](auto& s) { s.CustomEvent("PAGE_CardPieceManagement_Extraction_RunNextGuide"); },
       0,
       {},
       {"talk 604"}},
      {"talk 604", [](auto& s) { s.OnDialogueTalkFinished(604); }, 0, {}, {"home"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx_.calls.clear();
    ctx_.steps = {{T::CardPieceGuide, 1}};
    page_.popupItem = c.popupItem;
    page_.slotsSet = c.slots;
    Dialogue_CardPieceManagement& script = Script("CardPieceGuide");
    c.act(script);
    EXPECT_EQ(ctx_.calls, c.expected);
  }
}

TEST_F(CardPieceTest, AFailedExtractionStillReportsAndThenPlaysTheClosingTalk) {
  for (const bool failed : {false, true}) {
    SCOPED_TRACE(failed ? "failed" : "succeeded");
    ctx_.calls.clear();
    Dialogue_CardPieceManagement& script = Script("CardPieceGuide");
    script.CustomEvent(failed ? "PAGE_CardPieceManagement_Extraction_Fail"
                              : "PAGE_CardPieceManagement_Extraction_Success");
    script.G2C_ForcedDialogueCompleteStepAckHandler(Ack(T::CardPieceGuide, 2));
    EXPECT_EQ(ctx_.calls, failed ? (Calls{"report CardPieceGuide/2 wait", "talk 604"})
                                 : (Calls{"report CardPieceGuide/2 wait"}));
    EXPECT_EQ(script.IsRunGuide(), !failed);
  }
}

TEST_F(CardPieceTest, WhileTheExtractionSkipRunsTheButtonIsHeldUntilTheAnimationEnds) {
  ctx_.steps = {{T::CardPieceGuide, 1}};
  Dialogue_CardPieceManagement& script = Script("CardPieceGuide");
  script.SkipForceDialogue(T::CardPieceGuide);
  EXPECT_TRUE(script.IsRunningSkip());
  EXPECT_EQ(ctx_.calls, (Calls{"close popups", "push 301/3@-1", "push 302/4@-1"}));
  ctx_.calls.clear();
  script.CustomEvent("UICardPieceManagementExtractAnimation_AnimationEnd");
  EXPECT_FALSE(script.IsRunningSkip());
  EXPECT_EQ(ctx_.calls, (Calls{"unlock", "extract"}));
}

TEST_F(CardPieceTest, TheSkipsByTypeAndStep) {
  struct Case {
    T type;
    int step;
    bool rows;
    Calls expected;
  } cases[] = {
      {T::BasicGuide, 3, true, {"close popups", "report BasicGuide/4 wait", "summon"}},
      {T::BasicGuide, 4, true, {"close popups", "home"}},
      {T::CardPieceGuide, 1, false, {"close popups", "complete CardPieceGuide"}},
      {T::CardPieceGuide, 2, true, {"close popups", "home"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(dialogue_testing::Name(c.type) + "@" + std::to_string(c.step));
    ctx_.calls.clear();
    ctx_.steps = {{c.type, c.step}};
    if (!c.rows) ctx_.rows.clear();
    Script().SkipForceDialogue(c.type);
    EXPECT_EQ(ctx_.calls, c.expected);
  }
}

TEST_F(CardPieceTest, TheSummonIntroductionShowsOnceWhenACardCanBeMade) {
  struct Case {
    const char* name;
    bool summonable;
    bool extractionView;
    Calls expected;
  } cases[] = {
      {"extraction view", true, true, {"flag 2048", "guide 328/1 Btn_Manage"}},
      {"summon view", true, false, {"flag 2048", "talk 328"}},
      {"nothing to make", false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx_.calls.clear();
    ctx_.doneFlags.clear();
    page_.summonable = c.summonable;
    page_.extractionView = c.extractionView;
    Dialogue_CardPieceManagement& script = Script();
    script.CustomEvent("PAGE_CardPieceManagement_Refresh_CreatePairData");
    script.CustomEvent("PAGE_CardPieceManagement_Refresh_CreatePairData");  // running: once
    EXPECT_EQ(ctx_.calls, c.expected);
  }
  // The extraction introduction's talk ends: the summon check runs after it.
  ctx_.calls.clear();
  ctx_.doneFlags.clear();
  page_.summonable = true;
  page_.extractionView = false;
  Dialogue_CardPieceManagement& script = Script();
  script.mIsRunningClientDialogue = true;
  script.OnGuideFinished(327, 1);
  script.OnDialogueTalkFinished(327);
  EXPECT_EQ(ctx_.calls, (Calls{"talk 327", "flag 2048", "talk 328"}));
}

// ---- card management ---------------------------------------------------------------------------

class FakeCardManagementPage : public CardManagementHost {
 public:
  Calls* calls = nullptr;
  std::set<int> list{101, 102, 103};
  std::set<int> selectedDeck;
  bool deck1Empty = true;
  bool secondSlotEmpty = true;
  bool deckSlot = true;
  engine::Component* detail = nullptr;
  bool infoPanel = true;
  bool levelUpPopup = true;
  std::set<int> covers;

  static engine::GameObject* Named(const std::string& name) {
    return &engine::GameObject::Create(name);
  }
  static const char* WidgetName(DetailWidget w) {
    switch (w) {
      case DetailWidget::LevelUp:
        return "LevelUp";
      case DetailWidget::ActiveEnchant:
        return "Enchant";
      case DetailWidget::EquipmentGuide:
        return "EquipGuide";
      case DetailWidget::DeckEquip:
        return "DeckEquip";
      case DetailWidget::Disassemble:
        return "Disassemble";
      case DetailWidget::Equipment:
        return "Equipment";
      case DetailWidget::ItemEquip:
        return "ItemEquip";
    }
    return "?";
  }
  void DisableDeckResetButtons() override { calls->push_back("reset off"); }
  engine::GameObject* ListCard(int idn) override {
    return list.count(idn) ? Named("Card_" + std::to_string(idn)) : nullptr;
  }
  engine::GameObject* FirstListCard() override { return Named("Card_First"); }
  engine::GameObject* FirstListCardNotIn(int deck) override {
    return Named("Card_NotIn" + std::to_string(deck));
  }
  bool DeckHas(int, int idn) override { return selectedDeck.count(idn) != 0; }
  bool Deck1Empty() override { return deck1Empty; }
  engine::GameObject* Deck1EmptySecondSlot() override {
    return secondSlotEmpty ? Named("Slot_2") : nullptr;
  }
  engine::GameObject* FirstDeckSlot() override { return deckSlot ? Named("Slot_1") : nullptr; }
  engine::GameObject* BackButton() override { return Named("Btn_Back"); }
  bool IsCardDetail(engine::Component* popup) override {
    return popup != nullptr && popup == detail;
  }
  engine::GameObject* GetDetailWidget(engine::Component*, DetailWidget w) override {
    return Named(WidgetName(w));
  }
  void DisableDetailButton(engine::Component*, DetailWidget w) override {
    calls->push_back(std::string("off ") + WidgetName(w));
  }
  engine::Component* OpenCardDetail() override { return detail; }
  engine::GameObject* InfoPanelWeapon(engine::Component*) override {
    return infoPanel ? Named("Weapon") : nullptr;
  }
  bool PressDetailLevelUp(engine::Component*) override {
    if (infoPanel) calls->push_back("press level-up");
    return infoPanel;
  }
  engine::GameObject* CoverOverSlotOf(int idn) override {
    return covers.count(idn) ? Named("Cover") : nullptr;
  }
  void MoveListCard(int idn, int place) override {
    calls->push_back("move " + std::to_string(idn) + "->" + std::to_string(place));
  }
  void MoveStrongestOwnedCardFirst() override { calls->push_back("strongest first"); }
  engine::GameObject* PopupGuideWidget(engine::Component*) override { return Named("PopupWidget"); }
  engine::GameObject* EquipmentListWeapon(int idn) override {
    return idn != 0 ? Named("ListWeapon") : nullptr;
  }
  void MoveEquipmentFirst(int idn) override {
    calls->push_back("weapon first " + std::to_string(idn));
  }
  engine::GameObject* LevelUpPopupGuide() override {
    return levelUpPopup ? Named("LevelUpGuide") : nullptr;
  }
  void HideChangeCover() override { calls->push_back("hide cover"); }
  std::optional<CS_CardDeckShort> deck1;
  std::optional<CS_CardDeckShort> selected;
  std::vector<int> listOrder{101, 102, 103};
  std::optional<CS_CardDeckShort> GetDeck(int deck) override {
    return deck == 1 ? deck1 : selected;
  }
  bool OwnsCard(int idn) override { return list.count(idn) != 0; }
  int ListCardIdn(int index) override {
    return index < static_cast<int>(listOrder.size()) ? listOrder[index] : 0;
  }
  std::set<int> pieces{11, 12};
  int weapons = 2;
  int expand = -1;
  int cardLevel = 3;
  std::function<void()> answer;
  bool OwnsCardPiece(int idn) override { return pieces.count(idn) != 0; }
  int OwnedEquipmentCount(int) override { return weapons; }
  int WeaponSocketExpandId(int) override { return expand; }
  int CardLevel(int) override { return cardLevel; }
  int AccountLevel() override { return 5; }
  void RequestEnchantAdvance(int card, int a, int b, std::function<void()> answered) override {
    calls->push_back("request enchant " + std::to_string(card) + " " + std::to_string(a) + "+" +
                     std::to_string(b));
    answer = std::move(answered);
  }
  void OpenCardMakeEnchant(std::function<void()> closed) override {
    calls->push_back("card make");
    answer = std::move(closed);
  }
  void RequestCompositionUpgrade(int card, int weapon, int ex,
                                 std::function<void()> answered) override {
    calls->push_back("request upgrade " + std::to_string(card) + " " + std::to_string(weapon) +
                     " " + std::to_string(ex));
    answer = std::move(answered);
  }
  void RequestEquip(int card, int weapon, std::function<void()> answered) override {
    calls->push_back("request equip " + std::to_string(card) + " " + std::to_string(weapon));
    answer = std::move(answered);
  }
  std::function<void(const G2C_CardExtractionAck&)> extracted;
  void RequestCardExtraction(int card,
                             std::function<void(const G2C_CardExtractionAck&)> answered) override {
    calls->push_back("request extraction " + std::to_string(card));
    extracted = std::move(answered);
  }
  void RequestLevelUpPoint(int card, int level, int count,
                           std::function<void()> answered) override {
    calls->push_back("request level-up " + std::to_string(card) + " " + std::to_string(level) +
                     "+" + std::to_string(count));
    answer = std::move(answered);
  }
  void Refresh() override { calls->push_back("refresh"); }
};

class CardManagementTest : public ScriptTest {
 protected:
  void SetUp() override {
    page_.calls = &ctx_.calls;
    page_.detail =
        &engine::GameObject::Create("POPUP_CardDetail").AddComponent<engine::Animation>();
    ctx_.page = Dialogue_CardManagement::kPageName;
    ctx_.due = {T::BasicGuide, T::GachaGuide, T::EquipmentUpgradeGuide, T::CardPieceGuide};
    ctx_.needed = ctx_.due;
    ctx_.doneFlags = {eClientDialogueFlagV2::EnhanceCard};
    ctx_.Row(323, 6, 102);
    ctx_.Row(403, 4, 101);
    ctx_.Row(404, 1, 101, 103);
    ctx_.Row(522, 4, 3001);
    ctx_.Row(524, 1, 3005);
    ctx_.Row(604, 2, 103);
    ctx_.Row(605, 3, 103);
  }
  Dialogue_CardManagement& Script(const char* running = nullptr) {
    Dialogue_CardManagement& script = Make<Dialogue_CardManagement>();
    script.set_Host(&page_);
    if (running != nullptr) script.set_RunGuide(running);
    return script;
  }
  FakeCardManagementPage page_;
};

TEST_F(CardManagementTest, TheTutorialsStartByTypeAndRecordedStep) {
  struct Case {
    T type;
    int step;
    std::function<void(FakeCardManagementPage&)> page;
    Calls expected;
    bool started;
  } cases[] = {
      {T::BasicGuide, 1, nullptr, {"talk 203", "track tutorial_carddeck_start"}, true},
      {T::BasicGuide, 4, nullptr, {"guide 323/6 Card_102"}, true},
      {T::BasicGuide,
       4,
       [](auto& p) { p.selectedDeck = {102}; },
       {"report BasicGuide/5 wait"},
       true},
      {T::BasicGuide, 4, [](auto& p) { p.list = {101}; }, {"report BasicGuide/5 wait"}, true},
      {T::BasicGuide, 6, nullptr, {"guide 361/5 Slot_1"}, true},
      {T::BasicGuide, 7, [](auto& p) { p.deckSlot = false; }, {"report BasicGuide/8 wait"}, true},
      {T::BasicGuide, 2, nullptr, {}, false},
      {T::GachaGuide, 2, nullptr, {"guide 403/2 Card_NotIn0", "track tutorial_card_start"}, true},
      {T::GachaGuide, 3, nullptr, {"talk 404"}, true},
      {T::GachaGuide, 1, nullptr, {}, false},
      {T::EquipmentUpgradeGuide, 0, nullptr, {"talk 522"}, true},
      {T::EquipmentUpgradeGuide, 1, nullptr, {"guide 522/2 Card_First"}, true},
      {T::EquipmentUpgradeGuide, 2, nullptr, {"guide 523/99 Card_First"}, true},
      {T::EquipmentUpgradeGuide, 3, nullptr, {}, false},
      {T::CardPieceGuide, 2, nullptr, {"guide 604/2 Card_103"}, true},
      {T::CardPieceGuide, 2, [](auto& p) { p.list = {}; }, {"complete CardPieceGuide"}, true},
      {T::CardPieceGuide, 1, nullptr, {}, false},
      {T::Guild, 0, nullptr, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(dialogue_testing::Name(c.type) + "@" + std::to_string(c.step));
    ctx_.calls.clear();
    ctx_.steps = {{c.type, c.step}};
    ctx_.due.insert(c.type);
    FakeCardManagementPage saved = page_;
    if (c.page) c.page(page_);
    Dialogue_CardManagement& script = Script();
    EXPECT_EQ(script.CheckForcedDialogue(c.type), c.started);
    EXPECT_EQ(ctx_.calls, c.expected);
    page_ = saved;
  }
  ctx_.calls.clear();
  ctx_.page = "PAGE_Main";
  ctx_.steps = {{T::BasicGuide, 1}};
  EXPECT_FALSE(Script().CheckForcedDialogue(T::BasicGuide));
  EXPECT_TRUE(ctx_.calls.empty());
}

TEST_F(CardManagementTest, TalksEndByScene) {
  struct Case {
    int scene;
    std::function<void(FakeCardManagementPage&)> page;
    Calls expected;
  } cases[] = {
      {203, nullptr, {"guide 203/1 Card_NotIn1"}},
      {203, [](auto& p) { p.deck1Empty = false; }, {"guide 203/3 Slot_2"}},
      {203,
       [](auto& p) {
         p.deck1Empty = false;
         p.secondSlotEmpty = false;
       },
       {"talk 204"}},
      {204, nullptr, {"report BasicGuide/2 wait"}},
      {324, nullptr, {"guide 324/1 Btn_Back"}},
      {363, nullptr, {"guide 324/1 Btn_Back"}},
      {404, nullptr, {"guide 404/1 Card_103"}},
      {404, [](auto& p) { p.list = {}; }, {"report GachaGuide/4 wait"}},
      {522, nullptr, {"report EquipmentUpgradeGuide/1 wait"}},
      {523, nullptr, {"guide 523/1 Weapon"}},
      {523, [](auto& p) { p.infoPanel = false; }, {"complete EquipmentUpgradeGuide"}},
      {523, [](auto& p) { p.detail = nullptr; }, {"complete EquipmentUpgradeGuide"}},
      {525, nullptr, {"home"}},
      {606, nullptr, {"home"}},
      {605, nullptr, {"report CardPieceGuide/3 wait"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    ctx_.calls.clear();
    FakeCardManagementPage saved = page_;
    if (c.page) c.page(page_);
    Script("BasicGuide").OnDialogueTalkFinished(c.scene);
    EXPECT_EQ(ctx_.calls, c.expected);
    page_ = saved;
  }
  // The equipment tutorial already done: the upgrade talk follows instead.
  ctx_.calls.clear();
  ctx_.needed.erase(T::EquipmentUpgradeGuide);
  Dialogue_CardManagement& script = Script("EquipmentUpgradeGuide");
  script.OnDialogueTalkFinished(523);
  EXPECT_EQ(ctx_.calls, (Calls{"talk 524"}));
  EXPECT_FALSE(script.IsRunGuide());
}

TEST_F(CardManagementTest, TheDetailPopupIntroductionRunsOnceWithoutATutorial) {
  ctx_.doneFlags.clear();
  ctx_.steps = {{T::GachaGuide, 1}, {T::EquipmentUpgradeGuide, 1}};
  Dialogue_CardManagement& script = Script();
  script.CustomEvent("POPUP_CardDetail_Begin", page_.detail);
  script.CustomEvent("POPUP_CardDetail_Begin", page_.detail);
  EXPECT_EQ(ctx_.calls, (Calls{"flag 1024", "guide-at 364/1"}));
  ctx_.calls.clear();
  script.OnGuideFinished(364, 1);
  script.OnDialogueTalkFinished(364);
  script.OnGuideFinished(365, 1);
  script.OnDialogueTalkFinished(365);
  script.OnGuideFinished(366, 1);
  EXPECT_EQ(ctx_.calls,
            (Calls{"talk 364", "guide-at 365/1", "talk 365", "guide-at 366/1", "talk 366"}));
}

TEST_F(CardManagementTest, TheDetailPopupsButtonsStayOffUntilTheirTutorialsBegin) {
  struct Case {
    int gacha;
    int basic;
    int equipment;
    Calls expected;
  } cases[] = {
      {0, 0, 0, {"off DeckEquip", "off Disassemble", "off ItemEquip"}},
      {0, 1, 1, {"off Disassemble"}},
      {0, 4, 1, {"off Disassemble"}},
      {1, 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gacha) + "/" + std::to_string(c.basic) + "/" +
                 std::to_string(c.equipment));
    ctx_.calls.clear();
    ctx_.due = {};
    ctx_.steps = {{T::GachaGuide, c.gacha},
                  {T::BasicGuide, c.basic},
                  {T::EquipmentUpgradeGuide, c.equipment}};
    Script().CustomEvent("POPUP_CardDetail_Begin", page_.detail);
    EXPECT_EQ(ctx_.calls, c.expected);
  }
}

TEST_F(CardManagementTest, EventsWhileATutorialRuns) {
  struct Case {
    const char* running;
    int step;
    const char* event;
    Calls expected;
  } cases[] = {
      {"BasicGuide", 6, "POPUP_CardDetail_Begin", {"guide 361/6 Enchant"}},
      {"BasicGuide", 4, "POPUP_CardDetail_Begin", {"guide 323/7 DeckEquip"}},
      {"BasicGuide", 1, "POPUP_CardDetail_Begin", {"guide 203/2 DeckEquip"}},
      {"BasicGuide", 4, "PAGE_CardManagement_PlayEquipAnimation", {"report BasicGuide/5 wait"}},
      {"BasicGuide", 1, "PAGE_CardManagement_PlayEquipAnimation", {"guide 203/1 Card_NotIn1"}},
      {"GachaGuide", 3, "POPUP_CardDetail_Begin", {"guide 404/2 Disassemble"}},
      {"GachaGuide", 2, "POPUP_CardDetail_Begin", {"guide 403/3 DeckEquip"}},
      {"GachaGuide", 2, "EquipEndAni", {"report GachaGuide/3 wait"}},
      {"GachaGuide", 3, "EquipEndAni", {}},
      {"GachaGuide", 2, "UIChangeCover_Setup", {"report GachaGuide/4 wait"}},
      {"GachaGuide", 2, "UICardManagementCardList_Refreash", {"move 101->1", "move 103->2"}},
      {"GachaGuide", 3, "POPUP_CardDisassemble_Begin", {"guide 404/3 PopupWidget"}},
      {"GachaGuide", 3, "POPUP_CardDisassemble_Cancel", {"report GachaGuide/4 wait"}},
      {"GachaGuide", 3, "POPUP_CardDisassemble_CardExtractionAck", {"report GachaGuide/4 wait"}},
      {"EquipmentUpgradeGuide", 2, "POPUP_CardDetail_Begin", {"talk 523"}},
      {"EquipmentUpgradeGuide", 1, "POPUP_CardDetail_Begin", {"guide 522/3 Equipment"}},
      {"EquipmentUpgradeGuide", 1, "UICardManagementCardList_Refreash", {"strongest first"}},
      {"EquipmentUpgradeGuide", 1, "POPUP_ItemManagement_Begin", {"guide 522/5 PopupWidget"}},
      {"EquipmentUpgradeGuide", 1, "POPUP_Equipment_Equip_Begin", {"guide 522/5 PopupWidget"}},
      {"EquipmentUpgradeGuide", 1, "POPUP_Equipment_Equiped_Begin", {"guide 523/2 PopupWidget"}},
      {"EquipmentUpgradeGuide",
       1,
       "POPUP_CardDetail_EquipAck",
       {"report EquipmentUpgradeGuide/2 wait"}},
      {"EquipmentUpgradeGuide",
       1,
       "POPUP_CardDetail_EquipListAniFinish",
       {"unlock", "guide 522/4 ListWeapon"}},
      {"EquipmentUpgradeGuide", 2, "POPUP_CardDetail_EquipListAniFinish", {}},
      {"EquipmentUpgradeGuide",
       1,
       "UIPopupCardDetailEquipmentList_Refreash",
       {"weapon first 3001"}},
      {"CardPieceGuide", 2, "POPUP_CardDetail_Begin", {"guide-at 604/3"}},
      {"CardPieceGuide", 2, "UIChangeCover_Setup", {}},
      {"CardPieceGuide", 2, "POPUP_CardLevelUp_Begin", {"talk 605"}},
      {"CardPieceGuide",
       2,
       "POPUP_CardLevelUp_Success",
       {"report CardPieceGuide/4 wait", "guide 605/2 DeckEquip"}},
      {"CardPieceGuide", 2, "POPUP_CardLevelUp_Failed", {"complete CardPieceGuide"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.running) + "@" + std::to_string(c.step) + " " + c.event);
    ctx_.calls.clear();
    ctx_.steps = {{KVL::EnumText::Parse<eFORCED_DIALOGUE_TYPE>(c.running, false).value(), c.step}};
    Script(c.running).CustomEvent(c.event, page_.detail);
    EXPECT_EQ(ctx_.calls, c.expected);
  }
}

TEST_F(CardManagementTest, StepAnswersGoOnWithTheNextGuide) {
  struct Case {
    T type;
    int step;
    Calls expected;
  } cases[] = {
      {T::BasicGuide, 5, {"talk 324"}},
      {T::BasicGuide, 2, {"guide 204/1 Btn_Back"}},
      {T::GachaGuide, 4, {"guide 404/4 Btn_Back"}},
      {T::GachaGuide, 3, {"talk 404"}},
      {T::EquipmentUpgradeGuide, 2, {"talk 523"}},
      {T::EquipmentUpgradeGuide, 1, {"guide 522/2 Card_First"}},
      {T::CardPieceGuide, 3, {"guide 605/1 LevelUpGuide"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(dialogue_testing::Name(c.type) + "/" + std::to_string(c.step));
    ctx_.calls.clear();
    Script("BasicGuide").G2C_ForcedDialogueCompleteStepAckHandler(Ack(c.type, c.step));
    EXPECT_EQ(ctx_.calls, c.expected);
  }
  ctx_.calls.clear();
  page_.levelUpPopup = false;
  Dialogue_CardManagement& script = Script("CardPieceGuide");
  script.G2C_ForcedDialogueCompleteStepAckHandler(Ack(T::CardPieceGuide, 3));
  EXPECT_EQ(ctx_.calls, (Calls{"complete CardPieceGuide"}));
  EXPECT_FALSE(script.IsRunGuide());
}

TEST_F(CardManagementTest, TheLevelUpGuidePressesTheDetailButtonOrEndsTheTutorial) {
  Script("CardPieceGuide").OnCardPieceGuideCallback(604, 3);
  page_.infoPanel = false;
  Script("CardPieceGuide").OnCardPieceGuideCallback(604, 3);
  EXPECT_EQ(ctx_.calls, (Calls{"press level-up", "complete CardPieceGuide"}));
}

TEST_F(CardManagementTest, TheSkipRecordsTheStepPastTheSkippedOnes) {
  struct Case {
    T type;
    int step;
    Calls expected;
  } cases[] = {
      {T::BasicGuide,
       1,
       {"close popups", "skip-report BasicGuide/2", "track tutorial_carddeck_skip"}},
      {T::BasicGuide, 3, {"close popups", "skip-report BasicGuide/5"}},
      {T::BasicGuide, 7, {"close popups", "skip-report BasicGuide/8"}},
      {T::BasicGuide, 8, {"close popups"}},
      {T::GachaGuide, 2, {"close popups", "skip-report GachaGuide/3", "track tutorial_card_skip"}},
      {T::GachaGuide, 3, {"close popups", "skip-report GachaGuide/4"}},
      {T::EquipmentUpgradeGuide, 1, {"close popups", "skip-report EquipmentUpgradeGuide/2"}},
      {T::EquipmentUpgradeGuide, 2, {"close popups", "skip-report EquipmentUpgradeGuide/3"}},
      {T::EquipmentUpgradeGuide, 3, {"close popups", "home"}},
      {T::CardPieceGuide, 4, {"close popups", "home"}},
      // Below the account level the card is levelled up first (its answer is checked below).
      {T::CardPieceGuide, 2, {"close popups", "lock", "request level-up 103 3+2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(dialogue_testing::Name(c.type) + "@" + std::to_string(c.step));
    ctx_.calls.clear();
    ctx_.steps = {{c.type, c.step}};
    Script().SkipForceDialogue(c.type);
    EXPECT_EQ(ctx_.calls, c.expected);
  }
}

TEST_F(CardManagementTest, TheDeckSettingAnswerOfASkipLeadsOnByTheRunningTutorial) {
  struct Case {
    const char* running;
    int step;
    Calls expected;
  } cases[] = {
      {"BasicGuide", 2, {"refresh", "home"}},
      {"BasicGuide", 5, {"refresh", "guide 324/1 Btn_Back"}},
      {"BasicGuide", 8, {"refresh"}},
      {"GachaGuide", 3, {"refresh", "hide cover", "talk 404"}},
      {"GachaGuide", 4, {"refresh", "hide cover", "home"}},
      {"CardPieceGuide", 4, {"refresh", "talk 606"}},
      {"CardPieceGuide", 5, {"refresh"}},
      {"EquipmentUpgradeGuide", 3, {"refresh", "talk 525"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.running) + "@" + std::to_string(c.step));
    ctx_.calls.clear();
    ctx_.steps = {{KVL::EnumText::Parse<eFORCED_DIALOGUE_TYPE>(c.running, false).value(), c.step}};
    Script(c.running).G2C_SkipForceDialogueAckHandler(G2C_ForceDialogueCustomSettingAck());
    EXPECT_EQ(ctx_.calls, c.expected);
  }
}

CS_CardDeckShort Deck(int idx, int a, int b, int c) {
  CS_CardDeckShort deck;
  deck.deck_idx = static_cast<std::uint8_t>(idx);
  deck.card_idn_1 = a;
  deck.card_idn_2 = b;
  deck.card_idn_3 = c;
  return deck;
}

TEST_F(CardManagementTest, TheSkipAnswersDoWhatTheSkippedStepsWouldHave) {
  struct Case {
    const char* name;
    T type;
    int step;
    std::function<void(FakeCardManagementPage&)> page;
    Calls expected;
  } cases[] = {
      {"deck 1 gets the table's card",
       T::BasicGuide,
       5,
       [](auto& p) { p.deck1 = Deck(1, 101, 0, 0); },
       {"send deck 1: 101,102,0"}},
      {"deck 1 holds it",
       T::BasicGuide,
       5,
       [](auto& p) { p.deck1 = Deck(1, 102, 0, 0); },
       {"guide 324/1 Btn_Back"}},
      {"deck 1 full",
       T::BasicGuide,
       5,
       [](auto& p) { p.deck1 = Deck(1, 101, 103, 104); },
       {"complete BasicGuide"}},
      {"card not owned",
       T::BasicGuide,
       5,
       [](auto& p) {
         p.deck1 = Deck(1, 0, 0, 0);
         p.list = {101};
       },
       {"complete BasicGuide"}},
      {"no deck 1", T::BasicGuide, 5, nullptr, {"complete BasicGuide"}},
      {"first two list cards",
       T::BasicGuide,
       2,
       [](auto& p) { p.deck1 = Deck(1, 0, 0, 7); },
       {"send deck 1: 101,102,7"}},
      {"first two without deck", T::BasicGuide, 2, nullptr, {"complete BasicGuide"}},
      {"enchant without deck", T::BasicGuide, 8, nullptr, {"talk 363"}},
      {"enchant without pieces",
       T::BasicGuide,
       8,
       [](auto& p) {
         p.selected = Deck(1, 101, 0, 0);
         p.pieces = {11};
       },
       {"talk 363"}},
      {"gacha into empty slot",
       T::GachaGuide,
       3,
       [](auto& p) { p.selected = Deck(2, 105, 0, 0); },
       {"send deck 2: 105,101,0"}},
      {"gacha into slot 3",
       T::GachaGuide,
       2,
       [](auto& p) { p.selected = Deck(2, 105, 106, 107); },
       {"send deck 2: 105,106,101"}},
      {"gacha already there",
       T::GachaGuide,
       3,
       [](auto& p) { p.selected = Deck(2, 101, 0, 0); },
       {"report GachaGuide/3 wait"}},
      {"gacha empty list",
       T::GachaGuide,
       3,
       [](auto& p) {
         p.selected = Deck(2, 0, 0, 0);
         p.listOrder = {};
       },
       {"complete GachaGuide"}},
      {"one weapon, none socketed",
       T::EquipmentUpgradeGuide,
       3,
       [](auto& p) { p.weapons = 1; },
       {"talk 525"}},
      {"no weapon, one socketed",
       T::EquipmentUpgradeGuide,
       3,
       [](auto& p) {
         p.weapons = 0;
         p.expand = 0;
       },
       {"complete EquipmentUpgradeGuide"}},
      {"level-up card into deck 1",
       T::CardPieceGuide,
       4,
       [](auto& p) { p.deck1 = Deck(1, 101, 0, 0); },
       {"send deck 1: 101,103,0"}},
      {"level-up card into slot 2",
       T::CardPieceGuide,
       4,
       [](auto& p) { p.deck1 = Deck(1, 101, 102, 104); },
       {"send deck 1: 101,103,104"}},
      {"level-up card there",
       T::CardPieceGuide,
       4,
       [](auto& p) { p.deck1 = Deck(1, 103, 0, 0); },
       {"complete CardPieceGuide", "talk 606"}},
      {"level-up without deck", T::CardPieceGuide, 4, nullptr, {"complete CardPieceGuide"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx_.calls.clear();
    FakeCardManagementPage saved = page_;
    if (c.page) c.page(page_);
    Script(dialogue_testing::Name(c.type).c_str())
        .G2C_ForcedDialogueCompleteStepAckWithSkipHandler(Ack(c.type, c.step));
    EXPECT_EQ(ctx_.calls, c.expected);
    page_ = saved;
  }
}

TEST_F(CardManagementTest, TheSkipsRequestsAnswerGoesOnWithTheTutorial) {
  struct Case {
    const char* name;
    std::function<void(Dialogue_CardManagement&)> act;
    std::function<void(FakeCardManagementPage&)> page;
    Calls request;
    Calls answered;
  } cases[] = {
      {"enchant",
       [](auto& s) { s.G2C_ForcedDialogueCompleteStepAckWithSkipHandler(Ack(T::BasicGuide, 8)); },
       [](auto& p) { p.selected = Deck(1, 101, 0, 0); },
       {"lock", "request enchant 101 11+12"},
       {"unlock", "refresh", "card make"}},
      {"upgrade",
       [](auto& s) {
         s.G2C_ForcedDialogueCompleteStepAckWithSkipHandler(Ack(T::EquipmentUpgradeGuide, 3));
       },
       nullptr,
       {"lock", "request upgrade 101 3005 -1"},
       {"unlock", "refresh", "talk 525"}},
      {"equip",
       [](auto& s) {
         s.G2C_ForcedDialogueCompleteStepAckWithSkipHandler(Ack(T::EquipmentUpgradeGuide, 3));
       },
       [](auto& p) {
         p.expand = 0;
         p.weapons = 1;
       },
       {"lock", "request equip 101 3005"},
       {"unlock", "refresh", "guide 523/99 Card_First"}},
      {"level-up below the account level",
       [](auto& s) { s.SkipForceDialogue(T::CardPieceGuide); },
       nullptr,
       {"close popups", "lock", "request level-up 103 3+2"},
       {"unlock", "refresh", "skip-report CardPieceGuide/4"}},
      {"level-up at the account level",
       [](auto& s) { s.SkipForceDialogue(T::CardPieceGuide); },
       [](auto& p) { p.cardLevel = 5; },
       {"close popups", "skip-report CardPieceGuide/4"},
       {}},
      {"level-up without the card",
       [](auto& s) { s.SkipForceDialogue(T::CardPieceGuide); },
       [](auto& p) { p.list = {101}; },
       {"close popups", "complete CardPieceGuide"},
       {}},
  };
  ctx_.Row(362, 1, 11, 12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx_.calls.clear();
    FakeCardManagementPage saved = page_;
    if (c.page) c.page(page_);
    page_.answer = nullptr;
    Dialogue_CardManagement& script = Script("CardPieceGuide");
    c.act(script);
    EXPECT_EQ(ctx_.calls, c.request);
    ctx_.calls.clear();
    if (page_.answer) page_.answer();
    EXPECT_EQ(ctx_.calls, c.answered);
    page_ = saved;
  }
  // The card-make popup closes: the enchant's closing talk.
  page_.selected = Deck(1, 101, 0, 0);
  Dialogue_CardManagement& script = Script("BasicGuide");
  script.G2C_ForcedDialogueCompleteStepAckWithSkipHandler(Ack(T::BasicGuide, 8));
  page_.answer();
  ctx_.calls.clear();
  page_.answer();
  EXPECT_EQ(ctx_.calls, (Calls{"talk 363"}));
}

TEST_F(CardManagementTest, TheGachaSkipExtractsTheTablesCardShowsItsPiecesAndGoesHome) {
  G2C_CardExtractionAck ack;
  ack.piece_data.emplace();
  ack.piece_data->card_idn = 103;
  ack.extraction_piece_count = 6;
  CS_PossessedEquipData piece;
  piece.idn = 3001;
  piece.count = 2;
  ack.add_unequip_equipment_data_list = std::vector<CS_PossessedEquipData>{piece};
  CS_EquipmentExpandData instance;
  instance.equipment_idn = 3002;
  ack.add_unequip_equipment_expand_data_list = std::vector<CS_EquipmentExpandData>{instance};
  for (const bool showPieces : {true, false}) {
    SCOPED_TRACE(showPieces ? "pieces shown" : "pieces not shown");
    ctx_.calls.clear();
    ctx_.configFlags.clear();
    if (!showPieces) ctx_.configFlags.insert(eGameConfigFlag::DisableCardExtractionShowPiece);
    page_.extracted = nullptr;
    Dialogue_CardManagement& script = Script("GachaGuide");
    script.G2C_ForcedDialogueCompleteStepAckWithSkipHandler(Ack(T::GachaGuide, 4));
    EXPECT_EQ(ctx_.calls, (Calls{"lock", "request extraction 103"}));
    ASSERT_TRUE(page_.extracted);
    ctx_.calls.clear();
    page_.extracted(ack);
    h_.Frames(5);
    EXPECT_EQ(ctx_.calls,
              showPieces ? (Calls{"unlock", "refresh", "rewards 4:103x6 2:3001x2 2:3002x1", "home"})
                         : (Calls{"unlock", "refresh", "home"}));
  }
  // A card the player lacks: nothing is sent.
  ctx_.calls.clear();
  page_.list = {101};
  Script("GachaGuide").G2C_ForcedDialogueCompleteStepAckWithSkipHandler(Ack(T::GachaGuide, 4));
  EXPECT_TRUE(ctx_.calls.empty());
}

}  // namespace
