// The deck guides on the event page, the home page's event icon group and the event page's
// tutorial script.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "base/TolvTime.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIPath.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerEventData.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRequestLog_test.h"
#include "player/SaveData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/event/Dialogue_Quest.h"
#include "screens/event/Dialogue_UEvent.h"
#include "screens/event/PAGE_UEvent.h"
#include "screens/event/UIPageMainUEventGroup.h"
#include "screens/event/UIUEventRootDeckGuide.h"
#include "screens/home/UIMainGroupButton.h"
#include "ui/TemplateParts.h"

namespace {

using KVL::DateTime;

// Both picture addresses are built from the card number, so two guides with different cards never
// share an image. The order is kept apart from the card number because the page sorts by its own
// rules.
CS_CardDeckGuideConfig Guide(int card, int order) {
  CS_CardDeckGuideConfig guide;
  guide.card_idn = card;
  guide.order = order;
  guide.banner_url = "https://cdn.example/guide" + std::to_string(card) + ".png";
  guide.image_url = "https://cdn.example/guide_image" + std::to_string(card) + ".png";
  return guide;
}

// The ready flag goes into is_take_enable, the field that separates the two events in the group
// test: event 11 is built ready and a tap on it sends a take, event 12 is not and a tap on it
// sends none.
CS_PlayerUEventNameData Name(int idn, int idx, bool ready) {
  CS_PlayerUEventNameData name;
  name.event_idn = idn;
  name.object_idx = idx;
  name.event_title = "Event " + std::to_string(idn);
  name.icon_id = std::to_string(idn);
  name.is_take_enable = ready;
  return name;
}

// Wraps the group's own builder in a root with a panel, so the test can instantiate the group
// without building the whole home page around it.
void BuildGroupScene(engine::TemplateBuilder& b) {
  using namespace template_parts;
  engine::TemplateNode root = b.Root("UEventGroupScene").Layer(kUILayer);
  root.Add<UIPanel>();
  BuildUIPageMainUEventGroup(Child(root, "EventGroup"));
}

// The request log base lists the two messages these tests look at. Sent returns what was captured
// under a message name, and Answer feeds a reply to such a request, so no server is needed.
class UEventScreensTest
    : public ::testing::Test,
      public player_testing::RequestLog<C2G_UEventDetailGet, C2G_UEventRewardTake> {
 protected:
  // The templates are registered before the game boots, and the ports are installed before the
  // models are initialised. The server clock is pinned to a fixed moment so that nothing tied to
  // time depends on the day of the run. Capturing starts last, once the live game exists.
  void SetUp() override {
    RegisterPAGE_UEventTemplate();
    engine::TemplateRegistry::Register("Prefabs/TEST/UEventGroupScene", BuildGroupScene);
    ASSERT_TRUE(s_.InitGame());
    ASSERT_TRUE(s_.Boot());
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    TolvTime::set_SERVER_TIME(DateTime(2026, 5, 1, 12, 0, 0));
    live_ = std::make_unique<shell_testing::LiveGame>();
    CaptureRequests();
  }
  // The capture hook is dropped first, so nothing the rest of the teardown sends is recorded. The
  // resets that follow clear state held in statics, which would otherwise carry over into the next
  // test of the same process.
  void TearDown() override {
    PlayerNetwork::Capture = nullptr;
    live_.reset();
    PlayerPorts::Reset();
    DialogueManager::ClearInstance();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }
  // Gives an empty string when there is no alarm or it has no label, so a toast that never
  // appeared fails as a text mismatch instead of a crash.
  std::string Toast() {
    Alarm* alarm = s_.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
  // Taps an object by its place on the screen, for callers that hold the object and not its path.
  // The assertion returns from this helper alone: after a failure here the calling test still runs
  // on, so its next expectations may fail as well.
  void TapObject(engine::GameObject& object) {
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(UIPath::ScreenPointOf(object, point, &why)) << why;
    h_.TapAt(point);
    h_.Frames(2);
  }

  // The scene is constructed from the harness, so the harness must stay declared before it.
  // Members are destroyed in reverse order, which also keeps the harness alive until the scene is
  // gone.
  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
  std::unique_ptr<shell_testing::LiveGame> live_;
};

TEST_F(UEventScreensTest, TheDeckGuidesShowTheFirstGuidesPictureAndSwitchWithoutAsking) {
  G2C_AccountLoginAck login;
  // The list is deliberately given in the opposite of the expected order: card 501 with order 1
  // comes first here, yet card 502 with order 5 must head the banners.
  login.card_deckguide_config_list = {Guide(501, 1), Guide(502, 5)};
  PlayerCardData::Instance().SetupFromLogin(login);
  PlayerCardData::Instance().MakeCardDeckGuideList();
  // The page is opened with the argument 2. The cast further down proves that this brought up the
  // deck guide root, since it yields null for a root of another type.
  s_.main->LoadPage(PAGE_UEvent::kPageName, {int32_t{2}});
  ASSERT_TRUE(s_.RunUntilPage(PAGE_UEvent::kPageName, 120));
  h_.Frames(3);
  auto& page = *engine::FindObjectOfType<PAGE_UEvent>();
  auto* root = dynamic_cast<UIUEventRootDeckGuide*>(page.CurrentRoot());
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->Banners().size(), 2u);
  EXPECT_EQ(root->Banners()[0]->IDN(), 502);
  EXPECT_EQ(root->SelectedCardIdn(), 502);
  // A guide is a picture and nothing else, so the shared image view must appear with its jump
  // button switched off and its remaining time frame fully transparent.
  EXPECT_TRUE(root->m_ImageOnly->IsShow());
  EXPECT_EQ(root->m_ImageOnly->m_ImageLoader->ImageTag(), "UEvent_IMAGE_DeckGuide_502");
  EXPECT_FALSE(root->m_ImageOnly->m_JumpButton->activeSelf());
  EXPECT_EQ(root->m_ImageOnly->m_RemainTimeFrame->alpha(), 0.0f);

  // The banner's name is read from the live object, because the path needs whatever name the row
  // was given when the list was filled.
  h_.Tap("**/PAGE_UEvent/DeckGuide/Banners/Grid/" + root->Banners()[1]->gameObject().name());
  h_.Frames(2);
  EXPECT_EQ(root->SelectedCardIdn(), 501);
  EXPECT_TRUE(root->Banners()[1]->IsActiveFrame());
  EXPECT_FALSE(root->Banners()[0]->IsActiveFrame());
  // Coming back from a popup must keep the player's choice. A refresh that fell back to the first
  // banner would show the picture of 502 again.
  root->OnReActive("POPUP_Any", false);
  EXPECT_EQ(root->m_ImageOnly->m_ImageLoader->ImageTag(), "UEvent_IMAGE_DeckGuide_501");
  // The guides came with the login data, so neither opening the page nor switching banners may
  // send a detail request.
  EXPECT_TRUE(Sent("C2G_UEventDetailGet").empty());
}

TEST_F(UEventScreensTest, TheEventGroupTakesAReadyRewardAndFollowsTheOthersShortcut) {
  engine::GameObject* tmpl =
      engine::Resources::Load<engine::GameObject>("Prefabs/TEST/UEventGroupScene");
  ASSERT_NE(tmpl, nullptr);
  // The instance is placed under the shell's common root so it can be reached by real taps. The
  // search includes inactive children, as the group may be switched off before it is opened.
  engine::GameObject& scene = engine::Instantiate(*tmpl, &s_.main->m_CommonRoot->transform());
  auto* group = scene.GetComponentInChildren<UIPageMainUEventGroup>(true);
  ASSERT_NE(group, nullptr);
  group->Init(nullptr, nullptr);
  // With no events known yet there is nothing to list, and Open reports that by returning false.
  EXPECT_FALSE(group->Open());

  PlayerEventData::Instance().UpdateUEventName(
      std::vector<CS_PlayerUEventNameData>{Name(11, 3, true), Name(12, 0, false)});
  group->UpdateButtons();
  ASSERT_TRUE(group->Open());
  h_.Seconds(0.5f);
  ASSERT_GE(group->Buttons().size(), 2u);
  EXPECT_EQ(group->Buttons()[0]->gameObject().name(), "02.groupbtn");

  // A tap on the ready event takes its reward straight from the icon. The request must carry the
  // event and object numbers given above, 11 and 3, and must not claim the pass reward.
  TapObject(group->Buttons()[0]->gameObject());
  ASSERT_EQ(Sent("C2G_UEventRewardTake").size(), 1u);
  const auto& take = Sent("C2G_UEventRewardTake").back()->As<C2G_UEventRewardTake>();
  EXPECT_EQ(take.event_idn, 11);
  EXPECT_EQ(take.object_idx, 3);
  EXPECT_FALSE(take.is_dcpass_reward);
  G2C_UEventRewardTakeAck refused;
  // A refusal reaches the player as a toast whose key ends in the name of the result, here
  // NotTimeYet.
  refused.result = eUEventResult::NotTimeYet;
  Answer("C2G_UEventRewardTake", refused);
  EXPECT_EQ(Toast(), "PAGE_UEvent_TakeFail_NotTimeYet");

  // Event 12 has nothing to take, so the count staying at 1 shows that this tap sent no second
  // request.
  TapObject(group->Buttons()[1]->gameObject());
  EXPECT_EQ(Sent("C2G_UEventRewardTake").size(), 1u);

  // A shorter list empties the rest; an empty one closes the group.
  PlayerEventData::Instance().UpdateUEventName(
      std::vector<CS_PlayerUEventNameData>{Name(12, 0, false)});
  group->UpdateButtons();
  // The second button is switched off but can still be indexed: the list keeps its buttons for
  // later use when there are fewer events.
  EXPECT_FALSE(group->Buttons()[1]->gameObject().activeSelf());
  PlayerEventData::Instance().UpdateUEventName(std::vector<CS_PlayerUEventNameData>{});
  group->UpdateButtons();
  EXPECT_FALSE(group->IsShow());
}

// Stands in for the game around a tutorial script. The queries return the public fields, whatever
// dialogue type is asked for, and the actions are written down as short texts, so a test can
// compare the whole run in order.
class RecordingContext : public DialogueScriptContext {
 public:
  // The defaults describe the case in which the daily mission tutorial may start: on the event
  // page, due, and with no step recorded. A test changes only the field it is about.
  std::string page = "PAGE_UEvent";
  bool due = true;
  int last = 0;
  std::vector<std::string> calls;
  std::string CurrentPageName() override { return page; }
  bool IsDue(DialogueManager&, eFORCED_DIALOGUE_TYPE) override { return due; }
  int LastStep(eFORCED_DIALOGUE_TYPE) override { return last; }
  // The target object is left out of the record, so these tests pin which talk or guide runs and
  // when, not what it points at.
  void Talk(DialogueManager&, int scene, engine::GameObject*) override {
    calls.push_back("talk " + std::to_string(scene));
  }
  void Guide(DialogueManager&, int scene, int step, engine::GameObject*) override {
    calls.push_back("guide " + std::to_string(scene) + "/" + std::to_string(step));
  }
  void GuideWithoutButton(DialogueManager&, int scene, int step, const engine::Vector3&) override {
    calls.push_back("point " + std::to_string(scene) + "/" + std::to_string(step));
  }
  // Only the step is noted. Reporting does not change last, so a script that asks for the last
  // step afterwards still gets the value the test has set.
  void Report(DialogueManager&, eFORCED_DIALOGUE_TYPE, int step, bool) override {
    calls.push_back("report " + std::to_string(step));
  }
  void Complete(DialogueManager&, eFORCED_DIALOGUE_TYPE) override { calls.push_back("complete"); }
  void GoHome(DialogueManager&) override { calls.push_back("home"); }
};

TEST(DialogueUEvent, TheDailyMissionTutorialStartsOnlyFromItsFirstStepOnTheEventPage) {
  engine::testing::Harness h;
  RecordingContext context;
  auto& script = engine::GameObject::Create("Dialogue").AddComponent<Dialogue_UEvent>();
  script.set_Context(&context);
  struct Case {
    const char* page;
    bool due;
    int last;
    eFORCED_DIALOGUE_TYPE type;
    bool starts;
  };
  using T = eFORCED_DIALOGUE_TYPE;
  // The first row meets every condition. The next three each break one of them: the step, the due
  // flag, then the dialogue type. The last changes the page, where the check still answers true
  // but no guide may run.
  for (const Case& c : std::vector<Case>{{"PAGE_UEvent", true, 0, T::EventDailyMission, true},
                                         {"PAGE_UEvent", true, 1, T::EventDailyMission, false},
                                         {"PAGE_UEvent", false, 0, T::EventDailyMission, false},
                                         {"PAGE_UEvent", true, 0, T::BasicGuide, false},
                                         {"PAGE_Main", true, 0, T::EventDailyMission, true}}) {
    // The script is shared by all rows, and the first row leaves a guide running. Without this
    // reset the second row would find it still active.
    script.set_RunGuide({});
    context.page = c.page;
    context.due = c.due;
    context.last = c.last;
    EXPECT_EQ(script.CheckForcedDialogue(c.type), c.starts) << c.page << " " << c.last;
    // Off the event page the answer is the base's and nothing starts.
    EXPECT_EQ(script.IsRunGuide(), c.starts && std::string(c.page) == "PAGE_UEvent");
  }
}

TEST(DialogueUEvent, WithoutTheReadyFirstMissionTheTalkAfterTheBarEndsTheTutorial) {
  engine::testing::Harness h;
  RecordingContext context;
  auto& script = engine::GameObject::Create("Dialogue").AddComponent<Dialogue_UEvent>();
  script.set_Context(&context);
  // The mission list is left empty, so there is no ready first mission for the tutorial to point
  // at.
  script.eventDayMainTypeMission =
      &engine::GameObject::Create("Missions").AddComponent<UIUEventDayMainTypeMission>();
  // An event that arrives before the tutorial has been started must be ignored. The same event
  // after the check opens the first talk.
  script.CustomEvent("Begin");
  EXPECT_TRUE(context.calls.empty()) << "no tutorial runs";
  ASSERT_TRUE(script.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::EventDailyMission));
  script.CustomEvent("Begin");
  script.OnGuideFinished(1401, 1);
  script.OnDialogueTalkFinished(1402);
  script.CustomEvent("Popup_RewardItem_OnBtnClicked");
  // Begin gives talk 1401, the finished guide gives talk 1402, and the end of that talk completes
  // the tutorial. The reward popup's event comes after that and must add nothing.
  EXPECT_EQ(context.calls, (std::vector<std::string>{"talk 1401", "talk 1402", "complete"}));
  EXPECT_FALSE(script.IsRunGuide());
}

TEST(DialogueAchievementTutorial, TheAchievementPageRunsItAtStepZeroAndATakeRecordsStepOne) {
  engine::testing::Harness h;
  RecordingContext context;
  context.page = "PAGE_Achievement";
  auto& script = engine::GameObject::Create("Dialogue").AddComponent<Dialogue_Achievement>();
  script.set_Context(&context);
  // Step 1 means this half is already done. The quest page's script in the next test needs exactly
  // that step to start.
  context.last = 1;
  EXPECT_FALSE(script.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::Achievement));
  context.last = 0;
  EXPECT_FALSE(script.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide));
  ASSERT_TRUE(script.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::Achievement));
  script.OnGuideFinished(1101, 2);
  // The quest page's event is sent first to show that this script does not react to it. Only the
  // achievement page's own event records step 1.
  script.CustomEvent("PAGE_Quest_AppearReward");
  script.CustomEvent("PAGE_Achievement_AppearReward");
  EXPECT_EQ(context.calls, (std::vector<std::string>{"talk 1102", "report 1"}));
  EXPECT_FALSE(script.IsRunGuide());
}

TEST(DialogueAchievementTutorial, TheQuestPageRunsItAtStepOneAndEndsAtHomeAfterTheTake) {
  engine::testing::Harness h;
  RecordingContext context;
  context.page = "PAGE_Quest";
  auto& script = engine::GameObject::Create("Dialogue").AddComponent<Dialogue_Quest>();
  script.set_Context(&context);
  context.last = 0;
  EXPECT_FALSE(script.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::Achievement))
      << "no completion step to force it";
  context.last = 1;
  ASSERT_TRUE(script.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::Achievement));
  // The check returned true, yet the run does not count as a forced one.
  EXPECT_FALSE(script.IsForcedRun());
  script.OnGuideFinished(1101, 2);
  script.CustomEvent("PAGE_Quest_AppearReward");
  script.OnDialogueTalkFinished(1103);
  // Without a page there is no tab to point at; the talks and reports still follow.
  EXPECT_EQ(context.calls,
            (std::vector<std::string>{"talk 1102", "report 2", "talk 1103", "home"}));
  EXPECT_FALSE(script.IsRunGuide());

  // Without the guide's achievement ready the talk ends the tutorial instead of pointing at
  // nothing.
  context.calls.clear();
  // The same script can start again, because the context still answers step 1 even though step 2
  // was reported above.
  ASSERT_TRUE(script.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::Achievement));
  script.OnDialogueTalkFinished(1102);
  // Compared with the first run, talk 1103 and the way home are missing: step 2 is reported as
  // soon as talk 1102 ends, and the run is over.
  EXPECT_EQ(context.calls, (std::vector<std::string>{"report 2"}));
  EXPECT_FALSE(script.IsRunGuide());
}

}  // namespace
