// The home page's tutorial script over the real panel: which guide or talk each recorded step
// starts, and on which of the page's buttons the guide lets the touch through.
#include "screens/dialogue/Dialogue_Main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ShellScene_test.h"
#include "data/DialogueGuideInfoManager.h"
#include "data/TalkInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIPath.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerDuel2Data.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerRaidData.h"
#include "screens/dialogue/PortalGuideRows.h"
#include "screens/dialogue/UI_Dialogue.h"
#include "ui/TemplateParts.h"

namespace {

using T = eFORCED_DIALOGUE_TYPE;
using Calls = std::vector<std::string>;

// These must match the names BindPageButtons searches for. The click checks go through the whole
// list, so a guide that lets a second button through fails its case.
const char* const kButtons[] = {"Btn_CardManagement",
                                "Content_WorldDungeon",
                                "Btn_Gacha",
                                "Btn_EquipmentManagement",
                                "Btn_CardPieceManagement",
                                "Btn_Quest",
                                "Btn_Guild"};

// A stand-in home page: the script and the buttons it binds by name, side by side.
void RegisterHomePage() {
  engine::TemplateRegistry::Register("Prefabs/PAGE/PAGE_Main", [](engine::TemplateBuilder& b) {
    using namespace template_parts;
    engine::TemplateNode root = b.Root("PAGE_Main").Layer(kUILayer);
    root.Add<UIPanel>();
    shell_testing::RecordingPage& page = root.Add<shell_testing::RecordingPage>();
    page.m_PageName = "PAGE_Main";
    root.Add<Dialogue_Main>();
    // Seven buttons stand at x = -540, -380 and so on up to 420. At 140 wide and 160 apart they
    // leave gaps of 20, so the centre of one is never covered by its neighbour and a blocked click
    // can only come from the guide.
    float x = -540;
    for (const char* name : kButtons) {
      Collider(Widget<UISprite>(Child(root, name, {x, 0, 0}), 140, 100, 5));
      x += 160;
    }
  });
}

// One recorded step and what it should lead to. An empty begun also means that the check returns
// false and that no running guide is named.
struct MainCase {
  const char* name;
  T type;
  int lastStep;
  const char* locked;  // a content the account has not unlocked
  const char* begun;   // "guide S/T", "talk N" or "" for nothing
  const char* target;  // the one button a guide lets through
};

class DialogueMainScene : public ::testing::Test {
 protected:
  // The templates, tables and hooks are all in place before the shell boots, so nothing that
  // starts during boot can miss them.
  void SetUp() override {
    RegisterUI_DialogueTemplate();
    RegisterHomePage();
    DialogueGuideInfoManager::ClearInstance();
    DialogueGuideInfoManager::Instance().UseXMLReader = true;
    std::string rows = R"(<DataList version="1" data_id="TBC_DialogueGuide">)";
    // Each key is scene and step joined by an underscore: "323_2" is cut at the underscore into
    // Scene 323 and Step 2. A new case that expects another guide needs its key here as well.
    for (const char* key :
         {"202_1", "205_1", "323_2", "361_4", "401_1", "403_1", "500_1", "601_1", "604_1", "1101_1",
          "1201_1", "801_2", "20015_2", "20021_1", "9921_4", "901_2"}) {
      const std::string k = key;
      rows += R"(<Row Scene=")" + k.substr(0, k.find('_')) + R"(" Step=")" +
              k.substr(k.find('_') + 1) + R"("/>)";
    }
    DialogueGuideInfoManager::Instance().ImmediateLoad(rows + "</DataList>");
    TalkInfoManager::ClearInstance();
    TalkInfoManager::Instance().UseXMLReader = true;
    // Only the two opening talks are in the table, with one line each.
    TalkInfoManager::Instance().ImmediateLoad(
        R"(<DataList version="1" data_id="TBL_Talk"><Row Scene="201" Sequence="1"/><Row Scene="202" Sequence="1"/></DataList>)");
    // The hooks are static and capture this fixture, so TearDown has to reset them before the
    // fixture is destroyed.
    UI_Dialogue::onGuideBegin = [this](int scene, int step) {
      begun_.push_back("guide " + std::to_string(scene) + "/" + std::to_string(step));
    };
    UI_Dialogue::onTalkBegin = [this](int scene) {
      begun_.push_back("talk " + std::to_string(scene));
    };
    ASSERT_TRUE(s_.Boot());
  }
  void TearDown() override {
    UI_Dialogue::onGuideBegin = nullptr;
    UI_Dialogue::onTalkBegin = nullptr;
    // These singletons outlive a test. Clearing them keeps one case's tables and login from
    // deciding the outcome of the next.
    DialogueManager::ClearInstance();
    DialogueGuideInfoManager::ClearInstance();
    TalkInfoManager::ClearInstance();
    PlayerDataBaseManager::ClearFromLogout();
  }

  // An account whose tutorial of that type is done at step 10 and stands at the last step.
  static void Login(T type, int lastStep, const std::string& locked) {
    G2C_AccountLoginAck ack;
    ack.level = 10;
    std::vector<CS_ForcedDialogueCompleteStepConfig> configs;
    // The basic guide gets a completing step as well, whatever the type under test, because its
    // own record is judged against it further down.
    for (T each : {type, T::BasicGuide}) {
      CS_ForcedDialogueCompleteStepConfig config;
      config.dialogue_type = each;
      config.complete_step = 10;
      configs.push_back(config);
    }
    ack.game_config.forced_dialogue_complete_list = configs;
    PlayerData::Instance().SetupFromLogin(ack);
    G2C_AccountLoginPostNotify post;
    CS_ForcedDialogueData record;
    record.dialogue_type = type;
    record.last_step = lastStep;
    post.forced_dialogue_list.push_back(record);
    // Skipped when the basic guide itself is under test: a second record at step 10 would
    // contradict the step the case asked for.
    if (type != T::BasicGuide) {
      CS_ForcedDialogueData basic;  // the basic guide done, so that it takes no turn
      basic.dialogue_type = T::BasicGuide;
      basic.last_step = 10;
      post.forced_dialogue_list.push_back(basic);
    }
    // The content unlocks at level 20 while the account is level 10, so it stays closed for the
    // whole test.
    if (!locked.empty()) {
      CS_ClientUnlockContent content;
      content.unlock_content = locked;
      content.unlocked_level = 20;
      post.locked_content_list = std::vector<CS_ClientUnlockContent>{content};
    }
    PlayerData::Instance().SetupFromLoginPost(post);
  }

  // Gives null if the page never came up or carries no script, so callers assert on the result.
  // The buttons are bound here, after the load, because the search needs the page's objects to
  // exist.
  Dialogue_Main* LoadHome() {
    s_.main->LoadPage("PAGE_Main");
    if (!s_.RunUntilPage("PAGE_Main")) return nullptr;
    auto* script = engine::FindObjectOfType<Dialogue_Main>();
    if (script != nullptr) script->BindPageButtons();
    return script;
  }

  // The order matters: s_ is built from h_, so the harness has to be declared first and is
  // destroyed last.
  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
  Calls begun_;
};

class DialogueMainTest : public DialogueMainScene,
                         public ::testing::WithParamInterface<MainCase> {};

// Checks four things for a recorded step: the returned flag, the guide or talk that began, the
// name of the running guide and which buttons still take a click.
TEST_P(DialogueMainTest, EachRecordedStepStartsItsGuideOnItsButton) {
  const MainCase& c = GetParam();
  Login(c.type, c.lastStep, c.locked);
  Dialogue_Main* script = LoadHome();
  ASSERT_NE(script, nullptr);
  // Loading the page may already have started something, which isn't what this case measures.
  begun_.clear();
  const bool shown = script->CheckForcedDialogue(c.type);
  // Gives the panel some frames to open before the clicks are probed.
  h_.Frames(10);
  const std::string expected = c.begun;
  EXPECT_EQ(shown, !expected.empty());
  EXPECT_EQ(begun_, expected.empty() ? Calls{} : Calls{expected});
  EXPECT_EQ(script->RunGuide(),
            shown ? std::string(KVL::EnumText::ToString(c.type)) : std::string());
  // A talk, or nothing at all, has no single button to let through, so the click check applies to
  // guides only.
  if (*c.target == '\0') return;
  for (const char* name : kButtons) {
    engine::GameObject* button = h_.Find(std::string("**/PAGE_Main/") + name);
    ASSERT_NE(button, nullptr) << name;
    engine::Vector2 at;
    ASSERT_TRUE(UIPath::ScreenPointOf(*button, at));
    // An empty reason means the click reaches the button. It has to be empty for the target and
    // filled for each of the others, so both a blocked target and a leaking neighbour fail.
    EXPECT_EQ(UIPath::WhyNoClick(*button, at).empty(), std::string(name) == c.target) << name;
  }
}

// The steps sit at the edges of the ranges where they can: 5 closes the range 3 to 5, 7 closes 6
// to 7, and 8 is the first past them. GachaLocked repeats the step of GachaBox with the shop
// locked, so the lock alone makes the difference. GuildStarted shows that a tutorial with a single
// home step doesn't start again at step 1.
INSTANTIATE_TEST_SUITE_P(
    Steps, DialogueMainTest,
    ::testing::Values(
        MainCase{"BasicStart", T::BasicGuide, 0, "", "talk 201", ""},
        MainCase{"BasicCards", T::BasicGuide, 1, "", "guide 202/1", "Btn_CardManagement"},
        MainCase{"BasicWorld", T::BasicGuide, 2, "", "guide 205/1", "Content_WorldDungeon"},
        MainCase{"BasicBackToWorld", T::BasicGuide, 5, "", "guide 323/2", "Content_WorldDungeon"},
        MainCase{"BasicEnchant", T::BasicGuide, 7, "", "guide 361/4", "Btn_CardManagement"},
        MainCase{"BasicPastTheHomeSteps", T::BasicGuide, 8, "", "", ""},
        MainCase{"GachaBox", T::GachaGuide, 1, "", "guide 401/1", "Btn_Gacha"},
        MainCase{"GachaCards", T::GachaGuide, 3, "", "guide 403/1", "Btn_CardManagement"},
        MainCase{"GachaLocked", T::GachaGuide, 1, "GachaShop", "", ""},
        MainCase{"Equipment", T::EquipmentGuide, 2, "", "guide 500/1", "Btn_EquipmentManagement"},
        MainCase{"CardPiece", T::CardPieceGuide, 1, "", "guide 601/1", "Btn_CardPieceManagement"},
        MainCase{"CardPieceDone", T::CardPieceGuide, 2, "", "guide 604/1", "Btn_CardManagement"},
        MainCase{"Achievement", T::Achievement, 1, "", "guide 1101/1", "Btn_Quest"},
        MainCase{"Guild", T::Guild, 0, "", "guide 1201/1", "Btn_Guild"},
        MainCase{"GuildStarted", T::Guild, 1, "", "", ""}),
    [](const ::testing::TestParamInfo<MainCase>& info) { return std::string(info.param.name); });

// Both ways into talk 202 are tried on one page by calling the script's callbacks directly, so
// talk 201 is never played and the popup never opened.
TEST_F(DialogueMainScene, TheOpeningTalkLeadsToTheSecondWithoutANameToChooseAndAfterTheName) {
  Login(T::BasicGuide, 0, "");
  PlayerData::Instance().AccountNicknameCreateEnable = false;
  Dialogue_Main* script = LoadHome();
  ASSERT_NE(script, nullptr);
  begun_.clear();
  script->OnDialogueTalkFinished(201);
  h_.Frames(3);
  EXPECT_EQ(begun_, (Calls{"talk 202"}));
  // The name popup's close goes on with the same talk, once the name can no longer be chosen.
  begun_.clear();
  // The flag is raised again so that the check below proves the handler lowered it. The basic
  // guide stands at step 0 of 10 and is still needed, which is why the talk follows.
  PlayerData::Instance().AccountNicknameCreateEnable = true;
  script->OnPopupNicknameClosed(1, {});
  h_.Frames(3);
  EXPECT_FALSE(PlayerData::Instance().AccountNicknameCreateEnable);
  EXPECT_EQ(begun_, (Calls{"talk 202"}));
}

// A portal popup's rows as the tutorial reads them: a content and an enter button each.
class StandInPortal : public engine::Component, public PortalGuideRows {
  // Being a Component lets it be handed to CustomEvent, and being a PortalGuideRows lets the cast
  // there find its rows.
  ENGINE_COMPONENT(StandInPortal, engine::Component)

 public:
  ePORTAL_TYPE type = ePORTAL_TYPE::None;
  std::vector<Row> rows;
  ePORTAL_TYPE PortalType() const override { return type; }
  Row PortalRow(int index) const override {
    // CustomEvent counts by the model's list, which can be longer than rows, so an index out of
    // range gets a default Row instead of a read past the end.
    return index >= 0 && index < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(index)]
                                                               : Row{};
  }
};

// The listed count and the rows are set apart on purpose: the search must stop at the count even
// when the popup has more rows.
struct PortalCase {
  const char* name;
  ePORTAL_TYPE family;
  const char* runGuide;
  size_t listed;  // portals in the family model's list
  std::vector<ePORTAL_CONTENS> rows;
  const char* begun;  // "guide S/T" or ""
  int row;            // the row whose enter button the guide lets through
};

class DialogueMainPortalTest : public DialogueMainScene,
                               public ::testing::WithParamInterface<PortalCase> {};

// Sends the popup's begin event with a chosen tutorial running, then checks the guide that began
// and the one enter button that takes a click.
TEST_P(DialogueMainPortalTest, ThePortalsBeginGuidesTheFirstFittingRowsEnterButton) {
  const PortalCase& c = GetParam();
  // The basic guide is recorded as done, so it doesn't start a guide of its own beside the one
  // under test.
  Login(T::BasicGuide, 10, "");
  Dialogue_Main* script = LoadHome();
  ASSERT_NE(script, nullptr);
  const std::vector<CS_PortalData> listed(c.listed);
  // All three models get the same count, which spares a switch here; CustomEvent reads only the
  // one that belongs to the popup's family.
  PlayerDuel2Data::Instance().UpdateDuel2Portal(listed);
  PlayerDungeonData::Instance().UpdatePortal(listed);
  PlayerRaidData::Instance().UpdateRaidPortal(listed);
  engine::GameObject* page = h_.Find("**/PAGE_Main");
  ASSERT_NE(page, nullptr);
  engine::GameObject& popup = engine::GameObject::Create("Portal", &page->transform());
  auto& portal = popup.AddComponent<StandInPortal>();
  portal.type = c.family;
  std::vector<engine::GameObject*> buttons;
  for (size_t i = 0; i < c.rows.size(); ++i) {
    auto& button = engine::GameObject::Create("Enter_" + std::to_string(i), &popup.transform());
    button.set_layer(template_parts::kUILayer);
    // Rows are 200 apart and 150 wide, so they never overlap. At y = -250 they also lie well below
    // the page's buttons, which are centred on 0.
    button.transform().set_localPosition({-400.0f + 200.0f * static_cast<float>(i), -250, 0});
    auto& sprite = button.AddComponent<UISprite>();
    sprite.SetDimensions(150, 80);
    sprite.set_depth(5);
    template_parts::Collider(sprite);
    portal.rows.push_back({c.rows[i], &button});
    buttons.push_back(&button);
  }
  // The name is set directly, as if an earlier check had started that tutorial, because
  // CustomEvent looks at nothing else to learn what is running.
  script->set_RunGuide(c.runGuide);
  begun_.clear();
  script->CustomEvent("POPUP_RaidPortal_Begin", &portal);
  h_.Frames(10);
  const std::string expected = c.begun;
  EXPECT_EQ(begun_, expected.empty() ? Calls{} : Calls{expected});
  if (expected.empty()) return;
  // The row that fits takes the click and the other rows must refuse it, including those of the
  // same content further down.
  for (size_t i = 0; i < buttons.size(); ++i) {
    engine::Vector2 at;
    ASSERT_TRUE(UIPath::ScreenPointOf(*buttons[i], at));
    EXPECT_EQ(UIPath::WhyNoClick(*buttons[i], at).empty(), static_cast<int>(i) == c.row)
        << "row " << i;
  }
}

using C = ePORTAL_CONTENS;
// DuelTwo and TrainingCenter put the wanted row second, so taking the first row blindly would
// fail. DungeonHeavenial and RaidFirstPrison run under "BasicGuide" because their entries accept
// any tutorial, and of two PrisonBoss rows the first, index 1, is taken. RowsPastTheModelsList
// lists one portal, so the search ends after row 0 and never sees the PrisonBoss at index 1. The
// last two cases have a fitting row but are turned away before the search.
INSTANTIATE_TEST_SUITE_P(
    Families, DialogueMainPortalTest,
    ::testing::Values(PortalCase{"DuelTwo",
                                 ePORTAL_TYPE::Duel2,
                                 "PvP_Duel2",
                                 2,
                                 {C::TrainingCenter, C::Duel2},
                                 "guide 801/2",
                                 1},
                      PortalCase{"TrainingCenter",
                                 ePORTAL_TYPE::Duel2,
                                 "TrainingCenter",
                                 2,
                                 {C::Duel2, C::TrainingCenter},
                                 "guide 20015/2",
                                 1},
                      PortalCase{"Dispatch",
                                 ePORTAL_TYPE::Duel2,
                                 "Dispatch",
                                 3,
                                 {C::Duel2, C::TrainingCenter, C::Dispatch},
                                 "guide 20021/1",
                                 2},
                      PortalCase{"DuelTwoOtherTutorial",
                                 ePORTAL_TYPE::Duel2,
                                 "GachaGuide",
                                 2,
                                 {C::Duel2, C::TrainingCenter},
                                 "",
                                 0},
                      PortalCase{"DungeonHeavenial",
                                 ePORTAL_TYPE::Dungeon,
                                 "BasicGuide",
                                 2,
                                 {C::WorldDungeon, C::Heavenial},
                                 "guide 9921/4",
                                 1},
                      PortalCase{"RaidFirstPrison",
                                 ePORTAL_TYPE::Raid,
                                 "BasicGuide",
                                 3,
                                 {C::PrisonBoss2, C::PrisonBoss, C::PrisonBoss},
                                 "guide 901/2",
                                 1},
                      PortalCase{"RowsPastTheModelsList",
                                 ePORTAL_TYPE::Raid,
                                 "BasicGuide",
                                 1,
                                 {C::PrisonBoss2, C::PrisonBoss},
                                 "",
                                 0},
                      PortalCase{"WhileSentIntoTheDungeon",
                                 ePORTAL_TYPE::Raid,
                                 "ForceEnterDungeon",
                                 1,
                                 {C::PrisonBoss},
                                 "",
                                 0},
                      PortalCase{
                          "WithoutATutorial", ePORTAL_TYPE::Raid, "", 1, {C::PrisonBoss}, "", 0}),
    [](const ::testing::TestParamInfo<PortalCase>& info) { return std::string(info.param.name); });

}  // namespace
