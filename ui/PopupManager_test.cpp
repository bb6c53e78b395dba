#include "ui/PopupManager.h"

#include <gtest/gtest.h>

#include "engine/assets/TemplateRegistry.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "ui/PageBase.h"
#include "ui/PlayerPort.h"
#include "ui/PopupBase.h"
#include "ui/ScreenScene_test.h"

namespace {

// What happened, in order: "<frame> <who> <hook>" with frames counted from the test's start.
std::vector<std::string> g_events;
int g_frame0 = 0;

void Event(const std::string& who, const std::string& what) {
  g_events.push_back(std::to_string(engine::Time::frameCount() - g_frame0) + " " + who + " " +
                     what);
}

class RecordingPopup : public PopupBase {
  ENGINE_COMPONENT(RecordingPopup, PopupBase)
 public:
  void Init(int depth, std::unique_ptr<PopupProperty> property) override {
    std::string who = property->m_PopupName;
    PopupBase::Init(depth, std::move(property));
    Event(who, "Init " + std::to_string(depth));
  }
  void PostInit() override { Event(PopupName(), "PostInit"); }
  void Open(WaitEventDelegate* wait, engine::GameObject* parent) override {
    Event(PopupName(),
          transform().parent() == &parent->transform() ? "Open under the root" : "Open elsewhere");
    PopupBase::Open(wait, parent);
  }
  void OnOpenAnimFinished() override { Event(PopupName(), "OnOpenAnimFinished"); }
  void Begin() override { Event(PopupName(), "Begin"); }
  void OnReActive(std::string_view closed, bool interaction) override {
    Event(PopupName(), "OnReActive " + std::string(closed) + (interaction ? " acted" : ""));
  }
  void UnInit() override {
    Event(name(), "UnInit");
    PopupBase::UnInit();
  }
  void OnDestroyPopup() override { Event(name(), "OnDestroyPopup"); }
  bool AutoEnableUEventProgressNotification() override { return false; }
};

class RecordingPage : public PageBase {
  ENGINE_COMPONENT(RecordingPage, PageBase)
 public:
  void OnReActive(std::string_view closed, bool) override {
    Event("page", "OnReActive " + std::string(closed));
  }
  bool AutoEnableCollectionNotification() override { return collection; }
  bool collection = true;
};

class RecordingPlayer : public PlayerPort {
 public:
  void CheckPackagePopupShowCondition(eIAPPackagePopupCondition condition,
                                      std::string_view name) override {
    Event(std::string(name), "package check " + std::to_string(static_cast<int>(condition)));
  }
};

class PopupManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    g_frame0 = engine::Time::frameCount();
    PlayerPort::Install(std::make_unique<RecordingPlayer>());
    for (const char* name : {"POPUP_A", "POPUP_B", "POPUP_C"}) {
      engine::TemplateRegistry::Register(
          engine::PrefabPath("POPUP", name), [name](engine::TemplateBuilder& b) {
            engine::TemplateNode root = b.Root(name).Layer(screens_testing::ScreenScene::kLayer);
            root.Add<UIPanel>();
            RecordingPopup& popup = root.Add<RecordingPopup>();
            engine::TemplateNode frame =
                root.Child("Frame").Layer(screens_testing::ScreenScene::kLayer);
            popup.m_FrameRoot = &frame.Add<UIWidget>();
            popup.m_AnimationTarget = popup.m_FrameRoot;
            frame.Child("Scroll")
                .Layer(screens_testing::ScreenScene::kLayer)
                .Add<UIPanel>()
                .set_depth(3);
          });
    }
    engine::TemplateRegistry::Register("Prefabs/POPUP/POPUP_Empty",
                                       [](engine::TemplateBuilder& b) { b.Root("POPUP_Empty"); });
  }

  // A record whose callback notes the answer.
  std::unique_ptr<PopupProperty> Record(const std::string& name,
                                        ePOPUP_ANIMATION_TYPE clips = ePOPUP_ANIMATION_TYPE::None) {
    auto record = std::make_unique<PopupProperty>();
    record->m_PopupName = name;
    record->m_AnimationType = clips;
    record->m_Callback = [name](int id, const ValueArray&) {
      Event(name, "callback " + std::to_string(id));
    };
    return record;
  }
  PopupBase* Current() { return s_.popups->CurrentPopup(); }
  bool Settled() { return !s_.popups->PopupLoadProgress() && Current() != nullptr; }
  int Depth(const std::string& path) { return h_.Find<UIPanel>(path)->depth(); }

  engine::testing::Harness h_;
  screens_testing::ScreenScene s_;
};

TEST_F(PopupManagerTest, EachStepOfALoadRunsInItsOwnFrame) {
  s_.popups->OpenPopup(Record("POPUP_A"));
  ASSERT_TRUE(h_.RunUntil([&] { return g_events.size() >= 5; }, 20, "the popup began"));
  h_.Frames(3);
  EXPECT_EQ(g_events, (std::vector<std::string>{"0 POPUP_A Init 0", "2 POPUP_A PostInit",
                                                "3 POPUP_A Open under the root", "5 POPUP_A Begin",
                                                "6 POPUP_A package check 14"}));
  EXPECT_EQ(s_.shell.actions, (std::vector<std::string>{"PO:POPUP_A", "POF:POPUP_A"}));
  // Without a clip the popup becomes current in the frame after Open, and input is free again.
  EXPECT_FALSE(UICamera::LockInputNotify);
  EXPECT_FALSE(UICamera::LockOnKey);
  EXPECT_FALSE(s_.shell.uevent);
}

TEST_F(PopupManagerTest, ThePopupWaitsForItsOpenClipBeforeItBecomesCurrent) {
  s_.popups->OpenPopup(Record("POPUP_A", ePOPUP_ANIMATION_TYPE::Default));
  h_.Frames(4);  // Open ran in frame 3
  EXPECT_EQ(Current(), nullptr);
  EXPECT_TRUE(UICamera::LockInputNotify);
  ASSERT_TRUE(h_.RunUntil([&] { return Current() != nullptr; }, 60, "the popup is current"));
  // The clip plays 0.25 s: 15 frames at 60 frames a second.
  EXPECT_GE(engine::Time::frameCount() - g_frame0, 3 + 15);
  EXPECT_NE(std::find_if(g_events.begin(), g_events.end(),
                         [](const std::string& e) { return e.ends_with("OnOpenAnimFinished"); }),
            g_events.end());
}

TEST_F(PopupManagerTest, PopupsOpenedInOneFrameStackUpAndAreUncoveredInReverse) {
  for (const char* name : {"POPUP_A", "POPUP_B", "POPUP_C"}) s_.popups->OpenPopup(Record(name));
  EXPECT_TRUE(s_.popups->IsAlreadyOpen("POPUP_C"));  // only queued so far
  ASSERT_TRUE(h_.RunUntil([&] { return Settled() && Current()->PopupName() == "POPUP_C"; }, 40,
                          "three opened"));
  EXPECT_EQ(Depth("UIRoot/PopupRoot/POPUP_A"), 0);
  EXPECT_EQ(Depth("UIRoot/PopupRoot/POPUP_B"), 50);
  EXPECT_EQ(Depth("UIRoot/PopupRoot/POPUP_C"), 100);
  EXPECT_EQ(Depth("UIRoot/PopupRoot/POPUP_C/Frame/Scroll"), 103);
  EXPECT_EQ(s_.popups->NextPopupPanelDepth(), 650);

  s_.popups->CloseCurrentPopupByName("POPUP_B");  // stacked, not current: nothing
  EXPECT_EQ(Current()->PopupName(), "POPUP_C");

  g_events.clear();
  std::vector<std::string> uncovered;
  while (PopupBase* current = Current()) {
    current->Close();
    h_.Frames(1);
    uncovered.push_back(Current() != nullptr ? Current()->PopupName() : "page");
  }
  EXPECT_EQ(uncovered, (std::vector<std::string>{"POPUP_B", "POPUP_A", "page"}));
  EXPECT_EQ(s_.popups->NextPopupPanelDepth(), 500);
  EXPECT_EQ(s_.popupRoot->childCount(), 0);
}

TEST_F(PopupManagerTest, AClosingPopupIsReleasedBeforeTheOneBelowWakesAndTheCallbackRuns) {
  RecordingPage& page = s_.ui.Object("Page").AddComponent<RecordingPage>();
  s_.shell.page = &page;
  s_.popups->OpenPopup(Record("POPUP_A"));
  s_.popups->OpenPopup(Record("POPUP_B"));
  ASSERT_TRUE(h_.RunUntil([&] { return Settled() && Current()->PopupName() == "POPUP_B"; }, 40,
                          "two opened"));

  const int closeFrame = engine::Time::frameCount() - g_frame0;
  g_events.clear();
  PopupBase* b = Current();
  b->SetHasInteraction();
  b->Close();
  b->Close();  // a second Close does nothing
  const std::string f = std::to_string(closeFrame) + " ";
  EXPECT_EQ(g_events, (std::vector<std::string>{f + "POPUP_B UnInit", f + "POPUP_B OnDestroyPopup",
                                                f + "POPUP_A OnReActive POPUP_B acted",
                                                f + "POPUP_B callback -1"}));
  g_events.clear();
  Current()->Close();
  EXPECT_EQ(g_events,
            (std::vector<std::string>{f + "POPUP_A UnInit", f + "POPUP_A OnDestroyPopup",
                                      f + "POPUP_A callback -1", f + "page OnReActive POPUP_A"}));
  EXPECT_EQ(s_.shell.actions.back(), "PC:POPUP_A");
}

TEST_F(PopupManagerTest, NoticeSwitchesFollowThePopupThatIsCurrentAndThePage) {
  RecordingPage& page = s_.ui.Object("Page").AddComponent<RecordingPage>();
  page.collection = false;
  s_.shell.page = &page;
  s_.popups->OpenPopup(Record("POPUP_A"));
  ASSERT_TRUE(h_.RunUntil([&] { return Settled(); }, 20, "opened"));
  h_.Frames(1);
  EXPECT_TRUE(s_.shell.complete);
  EXPECT_FALSE(s_.shell.collection);  // the page refuses collection notices
  EXPECT_FALSE(s_.shell.uevent);      // the popup refuses event progress
  Current()->Close();
  EXPECT_TRUE(s_.shell.complete);
  EXPECT_FALSE(s_.shell.collection);
  EXPECT_TRUE(s_.shell.uevent);  // the page's answer again
}

TEST_F(PopupManagerTest, CloseAllRunsNoCallbackAndEmptiesTheQueue) {
  s_.popups->OpenPopup(Record("POPUP_A"));
  s_.popups->OpenPopup(Record("POPUP_B"));
  ASSERT_TRUE(h_.RunUntil([&] { return Settled() && Current()->PopupName() == "POPUP_B"; }, 40,
                          "two opened"));
  s_.popups->OpenPopup(Record("POPUP_C"));  // loading
  s_.popups->OpenPopup(Record("POPUP_A"));  // queued
  g_events.clear();
  s_.popups->CloseAll(true);
  EXPECT_FALSE(s_.popups->IsAlreadyOpen("POPUP_A"));
  EXPECT_EQ(Current(), nullptr);
  ASSERT_TRUE(h_.RunUntil([&] { return Settled(); }, 40, "the loading popup opened"));
  EXPECT_EQ(Current()->PopupName(), "POPUP_C");
  h_.Frames(5);
  for (const std::string& e : g_events) EXPECT_EQ(e.find("callback"), std::string::npos) << e;
  EXPECT_EQ(s_.popupRoot->childCount(), 1);
}

TEST_F(PopupManagerTest, AMissingTemplateAnswersMinusOneAndTheQueueGoesOn) {
  s_.popups->OpenPopup(Record("POPUP_A"));
  s_.popups->OpenPopup(Record("POPUP_None"));
  s_.popups->OpenPopup(Record("POPUP_Empty"));  // a template without a popup
  s_.popups->OpenPopup(Record("POPUP_B"));
  s_.popups->OpenPopup(std::make_unique<PopupProperty>());  // no name: dropped
  s_.popups->OpenPopup(nullptr);
  ASSERT_TRUE(h_.RunUntil([&] { return Settled() && Current()->PopupName() == "POPUP_B"; }, 40,
                          "the last opened"));
  EXPECT_NE(
      std::find_if(g_events.begin(), g_events.end(),
                   [](const std::string& e) { return e.ends_with("POPUP_None callback -1"); }),
      g_events.end());
  EXPECT_NE(
      std::find_if(g_events.begin(), g_events.end(),
                   [](const std::string& e) { return e.ends_with("POPUP_Empty callback -1"); }),
      g_events.end());
  EXPECT_TRUE(h_.log().Contains(engine::LogType::Warning, "!!! new POPUP(POPUP_None) invalid!"));
  EXPECT_EQ(s_.shell.bugs, (std::vector<std::string>{"!!! new POPUP(POPUP_None) invalid!",
                                                     "!!! new POPUP(POPUP_Empty) invalid!"}));
  Current()->Close();
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->PopupName(), "POPUP_A");
}

TEST_F(PopupManagerTest, TheHolderAndThePopupRootReturnToTheirBaselineAfterAClose) {
  auto count = [](const engine::GameObject& root) {
    std::function<int(const engine::GameObject&)> walk = [&](const engine::GameObject& o) {
      int n = 1;
      for (int i = 0; i < o.childCount(); ++i) n += walk(o.GetChild(i));
      return n;
    };
    return walk(root);
  };
  const int holder = count(*s_.holder);
  const int popupRoot = count(*s_.popupRoot);
  for (int round = 0; round < 3; ++round) {
    s_.popups->OpenPopup(Record("POPUP_A", ePOPUP_ANIMATION_TYPE::Soft));
    s_.popups->OpenPopup(Record("POPUP_B", ePOPUP_ANIMATION_TYPE::Default));
    ASSERT_TRUE(h_.RunUntil([&] { return Settled() && Current()->PopupName() == "POPUP_B"; }, 120,
                            "two opened"));
    while (PopupBase* closing = Current()) {
      closing->Close();
      ASSERT_TRUE(h_.RunUntil([&] { return Current() != closing; }, 60, "closed"));
    }
    h_.Frames(1);
    EXPECT_EQ(count(*s_.holder), holder);
    EXPECT_EQ(count(*s_.popupRoot), popupRoot);
  }
}

}  // namespace
