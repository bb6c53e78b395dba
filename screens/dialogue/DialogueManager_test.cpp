// The tutorial controller over the shell's scene: guides that let only their target through, talks
// typed out and stepped by taps, the waits a talk holds, and the rules that decide what is due.
#include "screens/dialogue/DialogueManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/ShellScene_test.h"
#include "base/BundleAssetMaker.h"
#include "data/DialogueGuideInfoManager.h"
#include "data/TalkInfoManager.h"
#include "engine/anim/Animation.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPath.h"
#include "engine/ui/UIScrollView.h"
#include "framework/core/WaitEventDelegate.h"
#include "kvl/data/ClientStringData.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/SaveData.h"
#include "screens/dialogue/DialoguePorts.h"
#include "screens/dialogue/UIGuide.h"
#include "screens/dialogue/UITalk.h"
#include "screens/dialogue/UI_Dialogue.h"
#include "ui/TemplateParts.h"

namespace {

using shell_testing::Calls;

// The string table holds exactly these texts (a key's group is the part before its first "_").
void Strings(const std::vector<std::pair<std::string, std::string>>& texts) {
  // Each text becomes a T row under its group. "TutorialSkip_BasicGuide_0" turns into the id
  // "BasicGuide_0" under TutorialSkip, and "TBL_Talk_ActorDialogue_201_1" into
  // "Talk_ActorDialogue_201_1" under TBL.
  pugi::xml_document doc;
  pugi::xml_node list = doc.append_child("DataList");
  for (const auto& [key, text] : texts) {
    // A key without "_" gives npos, and npos + 1 wraps to 0, so the whole key would serve as both
    // group and id.
    const size_t split = key.find('_');
    pugi::xml_node row = list.append_child(key.substr(0, split).c_str()).append_child("T");
    row.append_attribute("id") = key.substr(split + 1).c_str();
    row.text() = text.c_str();
  }
  // Drops the table of an earlier call, so a key left out of this one is really absent.
  KVL::ClientStringData::ClearInstance();
  // ASSERT leaves only this helper. A test would go on after a failed load, although it is then
  // marked as failed.
  ASSERT_TRUE(KVL::ClientStringData::Instance().LoadData(doc, "English"));
}

// A page's tutorial script that records what reaches it.
class RecordingScript : public DialogueManager {
  // The methods are listed by name below because SendMessage and the buttons reach them through
  // strings; one that is not listed could not be called that way.
  ENGINE_COMPONENT(RecordingScript, DialogueManager)
  ENGINE_METHODS(OnDialogueTalkFinished, OnTargetClicked, OnOtherClicked)

 public:
  // Static because the page template makes the script, which leaves a test no chance to hand it a
  // list. It must be set before any event arrives, since the methods write through it untested.
  static inline Calls* heard = nullptr;
  void OnGuideFinished(int scene, int step) override {
    heard->push_back("guide:" + std::to_string(scene) + "/" + std::to_string(step));
  }
  void OnDialogueTalkFinished(int scene) { heard->push_back("talk:" + std::to_string(scene)); }
  void OnTargetClicked() { heard->push_back("target"); }
  void OnOtherClicked() { heard->push_back("other"); }
};

// The page holds its own controller on the root, as a page with a tutorial does, so the buttons
// and the talk's end all reach one script.
void RegisterTestPage() {
  engine::TemplateRegistry::Register(
      "Prefabs/PAGE/PAGE_DialogueTest", [](engine::TemplateBuilder& b) {
        using namespace template_parts;
        engine::TemplateNode root = b.Root("PAGE_DialogueTest").Layer(kUILayer);
        root.Add<UIPanel>();
        shell_testing::RecordingPage& page = root.Add<shell_testing::RecordingPage>();
        page.m_PageName = "PAGE_DialogueTest";
        RecordingScript& script = root.Add<RecordingScript>();
        // The buttons stand on opposite sides of the centre, so a tap meant for one cannot land on
        // the other.
        ClickButton(root, "Btn_Target", {-300, 0, 0}, 200, 100, 5, script, "OnTargetClicked");
        ClickButton(root, "Btn_Other", {300, 0, 0}, 200, 100, 5, script, "OnOtherClicked");
      });
}

// Boots the shell over a small guide table and talk table and opens a page whose script records
// what it hears. Each test then drives that script and checks the record or the panel.
class DialogueManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the page is made, so the script has its list from the first event on.
    RecordingScript::heard = &heard_;
    RegisterUI_DialogueTemplate();
    RegisterTestPage();
    DialogueGuideInfoManager::ClearInstance();
    // The switch comes before the load because the rows are given as XML text.
    DialogueGuideInfoManager::Instance().UseXMLReader = true;
    DialogueGuideInfoManager::Instance().ImmediateLoad(
        R"(<DataList version="1" data_id="TBC_DialogueGuide">)"
        R"(<Row Scene="202" Step="1" FocusOnly="true"/><Row Scene="202" Step="2"/></DataList>)");
    TalkInfoManager::ClearInstance();
    TalkInfoManager::Instance().UseXMLReader = true;
    TalkInfoManager::Instance().ImmediateLoad(
        R"(<DataList version="1" data_id="TBL_Talk"><Row Scene="201" Sequence="1" ActorPosition="Left"/>)"
        R"(<Row Scene="201" Sequence="2" ActorPosition="Right"/><Row Scene="201" Sequence="4"/></DataList>)");
    ASSERT_TRUE(s_.Boot());
    Strings(
        {{"TBL_Talk_ActorDialogue_201_1", "Hello there"}, {"TBL_Talk_ActorDialogue_201_2", "Bye"}});
    s_.main->LoadPage("PAGE_DialogueTest");
    ASSERT_TRUE(s_.RunUntilPage("PAGE_DialogueTest"));
    // Found only once the page is open, as the script is made together with it. The check that
    // follows lets the tests use the pointer untested.
    script_ = engine::FindObjectOfType<RecordingScript>();
    ASSERT_NE(script_, nullptr);
  }
  void TearDown() override {
    // These singletons live as long as the process, so tables, texts and player data left behind
    // would reach the next test.
    DialogueManager::ClearInstance();
    DialogueGuideInfoManager::ClearInstance();
    TalkInfoManager::ClearInstance();
    KVL::ClientStringData::ClearInstance();
    PlayerDataBaseManager::ClearFromLogout();
    // The list is a member of the fixture and dies with it, so the static pointer must not outlive
    // this point.
    RecordingScript::heard = nullptr;
  }

  // The first call makes the panel, so a test can reach its talk or guide before anything has been
  // shown.
  UI_Dialogue* Panel() const { return script_->GetDialog(); }

  // Declared before the shell scene, which is built from it. Members are made in this order and
  // destroyed in the reverse one, so the harness outlives the scene.
  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
  Calls heard_;
  RecordingScript* script_ = nullptr;
};

TEST_F(DialogueManagerTest, AGuideLetsOnlyItsTargetThroughAndOneTapClosesItWithOneCallback) {
  engine::GameObject* target = h_.Find("**/PAGE_DialogueTest/Btn_Target");
  ASSERT_NE(target, nullptr);
  script_->Guide(202, 1, target, true);
  h_.Frames(15);
  ASSERT_TRUE(Panel()->IsGuideShow());
  // A scripted finger (a route) is told the same: the target takes the touch, the other does not.
  engine::GameObject* other = h_.Find("**/PAGE_DialogueTest/Btn_Other");
  engine::Vector2 at;
  ASSERT_TRUE(UIPath::ScreenPointOf(*target, at));
  EXPECT_EQ(UIPath::WhyNoClick(*target, at), "");
  ASSERT_TRUE(UIPath::ScreenPointOf(*other, at));
  EXPECT_NE(UIPath::WhyNoClick(*other, at), "");
  // TryTap suits a tap that is expected to be refused: the result is checked here, and the empty
  // record then shows that no method ran.
  EXPECT_FALSE(h_.TryTap("**/PAGE_DialogueTest/Btn_Other"));
  EXPECT_TRUE(heard_.empty());
  h_.Tap("**/PAGE_DialogueTest/Btn_Target");
  h_.Frames(2);
  // The lock's callback object (the guide) hears the touch first, then the target itself.
  EXPECT_EQ(heard_, (Calls{"guide:202/1", "target"}));
  // No CloseGuide was called; with auto_close set, the tap on the target was enough.
  EXPECT_FALSE(Panel()->IsGuideShow());
  // Input is free again.
  h_.Tap("**/PAGE_DialogueTest/Btn_Other");
  // Only the last entry is compared, since the record still holds the two from the guide.
  EXPECT_EQ(heard_.back(), "other");
}

TEST_F(DialogueManagerTest, TheFingerBobsAndThePointMarksStartInTurnUntilTheGuideEnds) {
  engine::GameObject* target = h_.Find("**/PAGE_DialogueTest/Btn_Target");
  ASSERT_NE(target, nullptr);
  UIGuide& guide = *Panel()->m_Guide;
  ASSERT_TRUE(guide.m_FingerAnim);
  ASSERT_EQ(guide.m_Point.size(), 2u);
  // A mark without an Animation counts as not playing, so the positive checks also prove that the
  // component is there.
  const auto playing = [&](size_t mark) {
    auto* animation = guide.m_Point[mark]->gameObject().GetComponent<engine::Animation>();
    return animation != nullptr && animation->isPlaying();
  };
  script_->Guide(202, 1, target, true);
  h_.Frames(2);
  EXPECT_TRUE(guide.m_FingerAnim->isPlaying());
  EXPECT_TRUE(playing(0));
  EXPECT_FALSE(playing(1)) << "the second mark waits half a second";
  // Just past the half second that the second mark waits.
  h_.Seconds(0.6f);
  EXPECT_TRUE(playing(1));
  EXPECT_TRUE(guide.m_FingerAnim->isPlaying());
  h_.Tap("**/PAGE_DialogueTest/Btn_Target");
  h_.Frames(2);
  EXPECT_FALSE(guide.m_FingerAnim->isPlaying());
  EXPECT_FALSE(playing(0));
  EXPECT_FALSE(playing(1));
  // A stopped animation could leave the mark visible at its last alpha, so that is checked apart.
  EXPECT_EQ(guide.m_Point[0]->alpha(), 0.0f);
}

TEST_F(DialogueManagerTest, EveryTalkAndGuideFirstClosesAShownChatWindowAtOnce) {
  engine::GameObject* target = h_.Find("**/PAGE_DialogueTest/Btn_Target");
  ASSERT_NE(target, nullptr);
  struct Case {
    const char* what;
    std::function<void()> show;
  };
  // The four public ways to show something on the panel. A new one belongs in this table, as each
  // has to close the chat itself or through another method.
  const Case cases[] = {
      {"talk", [&] { script_->Talk(201, &script_->gameObject()); }},
      {"held talk", [&] { script_->TalkWait(201, nullptr); }},
      {"guide", [&] { script_->Guide(202, 2, target, true); }},
      {"guide without a button",
       [&] { script_->GuideWithoutButton(202, 2, engine::Vector3(), nullptr); }},
  };
  for (const Case& c : cases) {
    // The hidden case proves that the window is asked first and gets no needless close.
    for (const bool shown : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (shown ? ", chat shown" : ", chat hidden"));
      s_.calls.clear();
      s_.chat->shown = shown;
      c.show();
      // Exactly one close, even for the held talk: TalkWait closes the window and then calls Talk,
      // which finds it hidden already.
      EXPECT_EQ(shell_testing::Count(s_.calls, "chat.Open:0:force"), shown ? 1 : 0);
      EXPECT_FALSE(s_.chat->shown);
      // Puts the dialogue away, so the next case does not begin over a shown talk or guide.
      script_->GetDialog()->HideCurrentDialogue();
      h_.Frames(2);
    }
  }
}

TEST_F(DialogueManagerTest, OnlyALoginWithoutTheLockedListSkipsTheWayHome) {
  // Sent home from this page: the way-home guide is due at each page begin that reaches it.
  script_->SetForceGotoMainPage();
  ASSERT_TRUE(DialogueManager::mRunForceGoToMain);
  struct Case {
    bool list;
    bool due;
  };
  // With no list CheckAllDialogue returns before the way home. A list that is present but empty
  // has nothing to loop over and lets the check go on to it.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    G2C_AccountLoginPostNotify post;
    // Assigning an empty vector makes the list present; leaving the field alone keeps it absent.
    if (c.list) post.locked_content_list = std::vector<CS_ClientUnlockContent>{};
    PlayerData::Instance().SetupFromLoginPost(post);
    EXPECT_EQ(script_->CheckAllDialogue(), c.due) << "list given: " << c.list;
  }
  // The flag is static, so it would still be set for the next test.
  DialogueManager::mRunForceGoToMain = false;
}

TEST_F(DialogueManagerTest, AGuideOnAMissingTargetOrRowShowsNothingAndLeavesInputFree) {
  // Two ways to fail: a known step without a target, and a target with a scene that the table
  // lacks.
  script_->Guide(202, 2, nullptr, true);
  script_->Guide(999, 1, h_.Find("**/PAGE_DialogueTest/Btn_Target"), true);
  h_.Frames(5);
  EXPECT_FALSE(Panel()->IsGuideShow());
  EXPECT_TRUE(h_.log().Contains(engine::LogType::Warning, "The guide 202/2 has no target"));
  // A lock taken before the target or row was checked would swallow this tap.
  h_.Tap("**/PAGE_DialogueTest/Btn_Other");
  EXPECT_EQ(heard_, (Calls{"other"}));
}

TEST_F(DialogueManagerTest, ATapFinishesTypingTheNextStepsAndAGapEndsTheTalk) {
  // The page's own object is the target, so OnDialogueTalkFinished reaches the recording script.
  script_->Talk(201, &script_->gameObject());
  h_.Seconds(0.3f);  // the frame fades in, the first line starts typing
  UITalk& talk = *Panel()->m_Talk;
  ASSERT_EQ(talk.CurrentSequence(), 1);
  ASSERT_TRUE(talk.IsTyping());
  // At the default speed of 15 units a second, 0.3 seconds type at most 4 of the 11 characters, so
  // the line is surely unfinished here.
  EXPECT_LT(talk.m_TalkText->text().size(), std::string("Hello there").size());
  auto* arrow = talk.m_NextTalkArrow->gameObject().GetComponent<engine::Animation>();
  ASSERT_NE(arrow, nullptr);
  EXPECT_FALSE(arrow->isPlaying()) << "no arrow while the line types";
  h_.Tap("**/UI_Dialogue/Talk/ScreenBlock");
  EXPECT_FALSE(talk.IsTyping());
  EXPECT_EQ(talk.m_TalkText->text(), "Hello there");
  EXPECT_EQ(talk.CurrentSequence(), 1);
  EXPECT_TRUE(arrow->isPlaying()) << "the typed line shows its arrow";
  h_.Tap("**/UI_Dialogue/Talk/ScreenBlock");
  EXPECT_EQ(talk.CurrentSequence(), 2);
  EXPECT_FALSE(arrow->isPlaying()) << "the next line stops it";
  EXPECT_TRUE(talk.IsMirrored());  // on the right, mirrored by default
  // "Bye" needs 3 / 15 = 0.2 seconds, so a second is ample and the next tap finds the line typed
  // and steps on.
  h_.Seconds(1.0f);
  EXPECT_EQ(talk.m_TalkText->text(), "Bye");
  EXPECT_TRUE(heard_.empty());
  // No line 3: the talk ends there, and line 4 is never shown.
  h_.Tap("**/UI_Dialogue/Talk/ScreenBlock");
  EXPECT_FALSE(talk.IsShow());
  EXPECT_EQ(heard_, (Calls{"talk:201"}));
}

// Skeletal speakers: a body that draws with the given material.
class ActorMaker : public BundleAssetMaker {
 public:
  // Keeps only a reference, so the material has to outlive the maker and the actors it made.
  explicit ActorMaker(engine::Material& material) : material_(material) {}
  engine::GameObject* MakeSkelva(engine::Transform& parent, std::string_view name) override {
    // The renderer sits on a child and not on the returned object, so it is found only by a search
    // through the children.
    engine::GameObject& actor = engine::GameObject::Create(std::string(name), &parent);
    engine::GameObject& body = engine::GameObject::Create("Body", &actor.transform());
    body.AddComponent<engine::MeshRenderer>().set_sharedMaterial(&material_);
    return &actor;
  }

 private:
  engine::Material& material_;
};

TEST_F(DialogueManagerTest,
       ASkeletalSpeakerKeepsTheActorPanelsQueueAndEachLineStartsAtTheTopOfItsScroll) {
  engine::Material material(&engine::Shader::Register("Skeleton/Default"));
  // Takes effect beyond this test until Reset, which is why Reset has to be called at the end.
  BundleAssetMaker::Install(std::make_unique<ActorMaker>(material));
  // Replaces the fixture's table with two lines by the same actor on different sides.
  TalkInfoManager::ClearInstance();
  TalkInfoManager::Instance().UseXMLReader = true;
  TalkInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBL_Talk"><Row Scene="301" Sequence="1" SkelvaActor="Hero" ActorPosition="Left"/>)"
      R"(<Row Scene="301" Sequence="2" SkelvaActor="Hero" ActorPosition="Right"/></DataList>)");
  Strings({{"TBL_Talk_ActorDialogue_301_1", "First"}, {"TBL_Talk_ActorDialogue_301_2", "Second"}});
  script_->Talk(301, nullptr);
  h_.Seconds(0.3f);
  UITalk& talk = *Panel()->m_Talk;
  ASSERT_EQ(talk.CurrentSequence(), 1);
  ASSERT_NE(talk.SkelvaObject(), nullptr);
  auto* body = talk.SkelvaObject()->GetComponentInChildren<engine::MeshRenderer>(true);
  ASSERT_NE(body, nullptr);
  const int queue = talk.m_SkelvaActorPanel->BeginRenderQueue();
  EXPECT_EQ(body->material()->renderQueue(), queue);
  // Something else moved it: the next frame puts it back.
  body->material()->set_renderQueue(2500);
  h_.Frames(1);
  // The panel's queue is read again and the earlier value is not reused, since the panel may have
  // been given another one in that frame.
  EXPECT_EQ(body->material()->renderQueue(), talk.m_SkelvaActorPanel->BeginRenderQueue());

  // A line scrolled down by the player: the next one starts at the top again.
  const engine::Vector3 top = talk.m_TalkScroll->transform().localPosition();
  talk.m_TalkScroll->MoveRelative({0, 60, 0});
  // Makes sure the scroll has really moved. Otherwise the check after the next line would pass
  // without any reset.
  ASSERT_NE(talk.m_TalkScroll->transform().localPosition(), top);
  h_.Tap("**/UI_Dialogue/Talk/ScreenBlock");  // the whole line
  h_.Tap("**/UI_Dialogue/Talk/ScreenBlock");  // the next line
  ASSERT_EQ(talk.CurrentSequence(), 2);
  EXPECT_NEAR(talk.m_TalkScroll->transform().localPosition().y, top.y, 0.01f);
  script_->CloseGuide();
  talk.Close(false);  // the actors go before their maker does
  // The maker refers to the local material, which is gone when this test returns.
  BundleAssetMaker::Reset();
}

TEST_F(DialogueManagerTest, TypingRunsAtTheControllersSpeedInUtf16Units) {
  // The accented letter takes two bytes in UTF-8 but one UTF-16 unit, so the first word is 3 units
  // and 5 bytes. The nickname takes the place of the mark in brackets.
  Strings({{"TBL_Talk_ActorDialogue_201_1", "\xC3\xA9t\xC3\xA9 [#p]"}});
  PlayerData::Instance().set_AccountNickName("Ria");
  script_->set_TalkTypingSpeed(10);
  script_->Talk(201, nullptr);
  h_.Seconds(0.2f);  // faded in
  UITalk& talk = *Panel()->m_Talk;
  h_.Seconds(0.35f);
  // At 10 units a second, 0.35 seconds give 3 units, the whole word. Counted in bytes, 3 would end
  // after the second letter.
  EXPECT_EQ(talk.m_TalkText->text(), "\xC3\xA9t\xC3\xA9");
  h_.Seconds(0.5f);
  // With the nickname the line has 7 units and needs 0.7 seconds; 0.85 have passed.
  EXPECT_EQ(talk.m_TalkText->text(), "\xC3\xA9t\xC3\xA9 Ria");
}

TEST_F(DialogueManagerTest, ATalkSceneThatTheTableLacksEndsAtOnceWithItsNumber) {
  script_->Talk(777, &script_->gameObject());
  h_.Frames(1);
  // The end is reported even though no line was shown, so a script that waits for it is not left
  // hanging.
  EXPECT_EQ(heard_, (Calls{"talk:777"}));
}

TEST_F(DialogueManagerTest, AHeldTalkWaitIsLetGoWhenTheTalkEndsAndWhenItIsSkippedWithoutCallback) {
  // Both ways out must lower the count. The skip does not go through the finish callback, so the
  // release in OnTalkFinished does not cover it.
  for (const bool skipped : {false, true}) {
    SCOPED_TRACE(skipped ? "skipped" : "ended");
    std::shared_ptr<WaitEventDelegate> wait = WaitEventDelegate::POP();
    script_->TalkWait(201, wait);
    h_.Seconds(0.3f);
    EXPECT_TRUE(wait->IsWaitting());
    if (skipped) {
      // The same two calls that the skip button and a confirmed popup make: hide first, then end
      // with both flags set.
      Panel()->HideCurrentDialogue();
      Panel()->ReShowCurrentDialogue(true, true);
    } else {
      // Two lines take four taps: one to finish typing and one to step on, for each. TryTap is
      // used because the talk may be over before the last of them.
      for (int i = 0; i < 4; ++i) h_.TryTap("**/UI_Dialogue/Talk/ScreenBlock");
    }
    EXPECT_FALSE(Panel()->IsTalkShow());
    EXPECT_EQ(script_->HeldTalkWait(), nullptr);
    EXPECT_FALSE(wait->IsWaitting());
    WaitEventDelegate::Release(wait);
  }
}

TEST_F(DialogueManagerTest, TheSkipBoxHidesTheDialogueAndNoShowsItAgain) {
  engine::GameObject* target = h_.Find("**/PAGE_DialogueTest/Btn_Target");
  script_->Guide(202, 2, target, true);
  h_.Frames(3);
  Panel()->HideCurrentDialogue();
  EXPECT_FALSE(Panel()->IsGuideShow());
  // Hidden, the lock to the target is lifted for the box.
  h_.Tap("**/PAGE_DialogueTest/Btn_Other");
  // These are the arguments that OnSkipPopupMessage passes when the player declines.
  Panel()->ReShowCurrentDialogue(false, false);
  EXPECT_TRUE(Panel()->IsGuideShow());
  // The lock has to come back with the guide. Without it the player could wander off past the
  // step.
  EXPECT_FALSE(h_.TryTap("**/PAGE_DialogueTest/Btn_Other"));
  EXPECT_EQ(heard_, (Calls{"other"}));
}

// ---- what is due
// ----------------------------------------------------------------------------------

struct DueCase {
  const char* name;
  eFORCED_DIALOGUE_TYPE type;
  // With 0 no record is sent, which stands for a tutorial that was not started.
  int lastStep;
  int completeStep;  // 0: the type has no configuration
  // Locked until level 20, above the account's level 10. When no name is given, the login carries
  // no list at all.
  const char* lockedContent;
  bool due;
};

class DialogueDueTest : public ::testing::TestWithParam<DueCase> {
 protected:
  engine::testing::Harness h_;  // the engine's clock, which the login set-up reads
  // The player data is shared by the whole process, so one case's login must not reach the next.
  void TearDown() override { PlayerDataBaseManager::ClearFromLogout(); }
};

TEST_P(DialogueDueTest, TheBaseRuleOfEachType) {
  const DueCase& c = GetParam();
  G2C_AccountLoginAck ack;
  ack.level = 10;
  // The configuration is left out for 0, which checks that a type without one is not due even when
  // nothing else stands against it.
  if (c.completeStep > 0) {
    CS_ForcedDialogueCompleteStepConfig config;
    config.dialogue_type = c.type;
    config.complete_step = c.completeStep;
    ack.game_config.forced_dialogue_complete_list =
        std::vector<CS_ForcedDialogueCompleteStepConfig>{config};
  }
  // The login comes in two parts: the first gives the level and configuration, the second the
  // recorded steps and the locked contents. Both are needed before the rule is asked.
  PlayerData::Instance().SetupFromLogin(ack);
  G2C_AccountLoginPostNotify post;
  if (c.lastStep > 0) {
    CS_ForcedDialogueData record;
    record.dialogue_type = c.type;
    record.last_step = c.lastStep;
    post.forced_dialogue_list.push_back(record);
  }
  if (*c.lockedContent != '\0') {
    CS_ClientUnlockContent locked;
    locked.unlock_content = c.lockedContent;
    locked.unlocked_level = 20;
    post.locked_content_list = std::vector<CS_ClientUnlockContent>{locked};
  }
  PlayerData::Instance().SetupFromLoginPost(post);
  // Made directly, without a page or panel, so the base rule answers and no script's override.
  DialogueManager manager;
  EXPECT_EQ(manager.CheckForcedDialogue(c.type), c.due);
}

using T = eFORCED_DIALOGUE_TYPE;
// The same type is due at step 2 of 5 and no longer at 5 of 5. Its due case also locks GachaShop,
// to show that BasicGuide ignores locks. World1_Ending is refused because its guide row is not
// there.
INSTANTIATE_TEST_SUITE_P(
    Types, DialogueDueTest,
    ::testing::Values(DueCase{"NoConfigIsNeverDue", T::BasicGuide, 0, 0, "", false},
                      DueCase{"BasicGuideAlways", T::BasicGuide, 2, 5, "GachaShop", true},
                      DueCase{"CompleteIsNotDue", T::BasicGuide, 5, 5, "", false},
                      DueCase{"GachaOpen", T::GachaGuide, 0, 3, "", true},
                      DueCase{"GachaLocked", T::GachaGuide, 0, 3, "GachaShop", false},
                      DueCase{"RaidLockedByItsContentName", T::Raid, 0, 3, "Raid_1", false},
                      DueCase{"AchievementNotStarted", T::Achievement, 0, 3, "", false},
                      DueCase{"AchievementStarted", T::Achievement, 1, 3, "", true},
                      DueCase{"HeavenialNotStarted", T::HeavenialOpenGuide, 0, 3, "", false},
                      DueCase{"WorldEndingWithoutItsGuideRow", T::World1_Ending, 0, 3, "", false}),
    [](const ::testing::TestParamInfo<DueCase>& info) { return std::string(info.param.name); });

TEST(DialogueSkipText, TheStepWithAKeyFromTheLastStepDownElseTheLastStep) {
  // Step 1 is left without a key, so a start there has to fall through to 0, and a start at 3 has
  // to stop at 2 and not run on to 0.
  Strings({{"TutorialSkip_BasicGuide_0", "a"}, {"TutorialSkip_BasicGuide_2", "b"}});
  EXPECT_EQ(DialogueManager::SkipTextStep("BasicGuide", 3), 2);
  EXPECT_EQ(DialogueManager::SkipTextStep("BasicGuide", 1), 0);
  // No key exists for this name, so the start step comes back.
  EXPECT_EQ(DialogueManager::SkipTextStep("GachaGuide", 3), 3);
  EXPECT_EQ(DialogueManager::GetConvertForcedDialogue("GachaGuide"),
            eFORCED_DIALOGUE_TYPE::GachaGuide);
  EXPECT_EQ(DialogueManager::GetConvertForcedDialogue("gachaguide"), eFORCED_DIALOGUE_TYPE::None);
  // A name that belongs to no type converts to None like a misspelled one.
  EXPECT_EQ(DialogueManager::GetConvertForcedDialogue("ForceEnterDungeon"),
            eFORCED_DIALOGUE_TYPE::None);
  KVL::ClientStringData::ClearInstance();
}

// A controller whose due answers are set by the test; it records every question asked of it.
class AnsweringManager : public DialogueManager {
 public:
  std::set<eFORCED_DIALOGUE_TYPE> dueForced;
  std::set<eClientDialogueType> dueClient;
  // Filled before each answer, so its order is the order of the calls.
  std::vector<std::string> asked;
  // Replaces the base rule, so neither the configuration nor a lock affects the answer. What is
  // tested is which questions are asked, and when they stop.
  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override {
    asked.push_back("forced " + std::to_string(static_cast<int>(type)));
    return dueForced.count(type) != 0;
  }
  bool CheckClientDialogue(eClientDialogueType type) override {
    asked.push_back("client " + std::to_string(static_cast<int>(type)));
    return dueClient.count(type) != 0;
  }
};

class DialoguePageBeginTest : public ::testing::Test {
 protected:
  engine::testing::Harness h_;  // the engine's clock, which the login set-up reads
  // An account of level 10 whose locked-content list names these contents (unlocked at level 20,
  // or at the level given after a colon).
  void Login(const std::vector<std::string>& locked) {
    G2C_AccountLoginAck ack;
    ack.level = 10;
    PlayerData::Instance().SetupFromLogin(ack);
    G2C_AccountLoginPostNotify post;
    std::vector<CS_ClientUnlockContent> list;
    for (const std::string& entry : locked) {
      CS_ClientUnlockContent content;
      // "SpecialDungeon:5" splits into the name and level 5. Without a colon, npos as the length
      // takes the whole name, and the level is 20.
      const size_t colon = entry.find(':');
      content.unlock_content = entry.substr(0, colon);
      content.unlocked_level = static_cast<uint8_t>(
          colon == std::string::npos ? 20 : std::stoi(entry.substr(colon + 1)));
      list.push_back(content);
    }
    // With no names the list stays absent and is not sent empty; CheckAllDialogue treats the two
    // differently.
    if (!locked.empty()) post.locked_content_list = list;
    PlayerData::Instance().SetupFromLoginPost(post);
  }
  void TearDown() override {
    PlayerDataBaseManager::ClearFromLogout();
    // Pending popups and client dialogues are kept in the save data, so it is reset along with the
    // player data.
    SaveData::Reset();
  }
  AnsweringManager manager;
};

TEST_F(DialoguePageBeginTest, TheFiveTypesFirstThenTheLockedContentsInListOrder) {
  Login({"Guild", "ItemShop", "Unheard"});
  EXPECT_FALSE(manager.CheckAllDialogue());
  // The five fixed types come first, then Guild as forced 11 and ItemShop as client 2. "Unheard"
  // has no tutorial, so it asks nothing and does not stop the check.
  EXPECT_EQ(manager.asked,
            (std::vector<std::string>{"forced 1", "forced 2", "forced 9", "forced 12", "forced 14",
                                      "forced 11", "client 2"}));

  // The first that is due ends the check.
  manager.asked.clear();
  // The second type is due, so the other three and the locked contents are not asked.
  manager.dueForced = {eFORCED_DIALOGUE_TYPE::GachaGuide};
  EXPECT_TRUE(manager.CheckAllDialogue());
  EXPECT_EQ(manager.asked, (std::vector<std::string>{"forced 1", "forced 2"}));

  // The list's order decides which content's tutorial starts.
  manager.asked.clear();
  manager.dueForced = {eFORCED_DIALOGUE_TYPE::Guild};
  // ItemShop is due as well, but Guild stands before it in the list and ends the check.
  manager.dueClient = {eClientDialogueType::ItemShop};
  EXPECT_TRUE(manager.CheckAllDialogue());
  EXPECT_EQ(manager.asked.back(), "forced 11");
}

TEST_F(DialoguePageBeginTest, WithoutLockedContentsOnlyTheFiveTypesAreAsked) {
  Login({});
  EXPECT_FALSE(manager.CheckAllDialogue());
  // Without a list the check returns right after the fixed types.
  EXPECT_EQ(manager.asked.size(), 5u);
}

TEST_F(DialoguePageBeginTest, EachContentAsksItsOwnTutorial) {
  using F = eFORCED_DIALOGUE_TYPE;
  using C = eClientDialogueType;
  struct Case {
    const char* content;  // name, ":level" to unlock at another level than 20
    // The two sets say what the manager answers as due; the strings are the exact questions
    // expected, in order.
    std::set<F> forced;
    std::set<C> client;
    std::vector<std::string> asked;
    bool due;
  };
  // SpecialDungeon appears twice with the same answer prepared: at level 20 the account of level
  // 10 is refused before the question, at level 5 it is asked. The last row has answers due for
  // others, which must not count for a content without a tutorial.
  const Case cases[] = {
      {"GachaShop", {F::GachaGuide}, {}, {"forced 2"}, true},
      {"EquipmentUpgrade", {}, {}, {"forced 3"}, false},
      {"Equipment", {F::EquipmentGuide}, {}, {"forced 4"}, true},
      {"Raid_1", {F::Raid}, {}, {"forced 7"}, true},
      {"Dispatch", {F::Dispatch}, {}, {"forced 17"}, true},
      {"ItemShop", {}, {C::ItemShop}, {"client 2"}, true},
      {"AutoBattle", {}, {C::AutoBattle}, {"client 32"}, true},
      {"SpecialDungeon", {}, {C::SpecialDungeon}, {}, false},  // the account is below its level
      {"SpecialDungeon:5", {}, {C::SpecialDungeon}, {"client 4"}, true},
      {"PvP_ArenaLab", {}, {}, {}, false},  // below its level: no introduction
      {"Unheard", {F::BasicGuide}, {C::ItemShop}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    // Each case logs in anew with a single content, so index 0 is the content under test.
    Login({c.content});
    // A pending popup is stored first; without it, its removal by a tutorial that starts could not
    // be seen.
    SaveData::Instance().AddUnlockedPopup(
        PlayerData::Instance().LockedContentList()[0].unlock_content, true);
    manager.asked.clear();
    manager.dueForced = c.forced;
    manager.dueClient = c.client;
    EXPECT_EQ(manager.CheckUnLockContent(&PlayerData::Instance().LockedContentList()[0]), c.due);
    EXPECT_EQ(manager.asked, c.asked);
    // Both directions are checked: the popup goes when the tutorial is due and stays when it is
    // not.
    EXPECT_EQ(SaveData::Instance().IsUnlockedPopup(
                  PlayerData::Instance().LockedContentList()[0].unlock_content),
              !c.due)
        << "a content whose tutorial starts drops its pending popup";
  }
  // Both calls end at the same null test, the second because the name is not in the player's list.
  EXPECT_FALSE(manager.CheckUnLockContent(static_cast<const CS_ClientUnlockContent*>(nullptr)));
  EXPECT_FALSE(manager.CheckUnLockContent("NotInTheList"));
}

}  // namespace
