/*
 * Opens a small popup template through the scene's popup manager and checks what closes it, which
 * callbacks run and what answer they get. The popup tests register the template variant they need
 * first and then call Open, which names the record and supplies a callback that stores the answer.
 * The remaining tests exercise PopupProperty and ScreenCallback without opening a popup.
 */
#include "ui/PopupBase.h"

#include <gtest/gtest.h>

#include "engine/assets/TemplateRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIButton.h"
#include "ui/PlayerPort.h"
#include "ui/ScreenScene_test.h"

namespace {

constexpr int kLayer = screens_testing::ScreenScene::kLayer;

// A popup that offers nothing but closing when told so, as subclasses set it before the base Init.
class TestPopup : public PopupBase {
  ENGINE_COMPONENT(TestPopup, PopupBase)
 public:
  bool onlyCloseButton = false;
  void Init(int depth, std::unique_ptr<PopupProperty> property) override {
    mHasOnlyCloseButton = onlyCloseButton;
    PopupBase::Init(depth, std::move(property));
  }
};

class ServerFlags : public PlayerPort {
 public:
  explicit ServerFlags(int flags) : flags_(flags) {}
  bool HasGameConfigFlag(eGameConfigFlag flags) override {
    // One shared bit is enough for true; with flags_ at 0 the answer is false for whatever is
    // asked.
    return (flags_ & static_cast<int>(flags)) != 0;
  }

 private:
  int flags_;
};

// "POPUP_T": a full-screen block, a 400 x 300 frame in the middle and a close button on it.
void RegisterTestPopup(bool closeWhenOutside, bool onlyCloseButton, bool closeButton) {
  // Captures the switches by value, because the registry keeps the builder and may run it after
  // this function has returned.
  engine::TemplateRegistry::Register("Prefabs/POPUP/POPUP_T", [=](engine::TemplateBuilder& b) {
    engine::TemplateNode root = b.Root("POPUP_T").Layer(kLayer);
    root.Add<UIPanel>();
    TestPopup& popup = root.Add<TestPopup>();
    popup.m_CloseWhenFrameOutside = closeWhenOutside;
    popup.onlyCloseButton = onlyCloseButton;
    UIWidget& block = root.Child("Block").Layer(kLayer).Add<UIWidget>();
    block.SetDimensions(1440, 960);
    popup.m_PopupBlock = &block;
    engine::TemplateNode frame = root.Child("Frame").Layer(kLayer);
    UIWidget& frameWidget = frame.Add<UIWidget>();
    frameWidget.SetDimensions(400, 300);
    frameWidget.set_depth(2);
    popup.m_FrameRoot = &frameWidget;
    if (closeButton) {
      // At 60 x 60 around 170, 120 the button covers x 140 to 200 and y 90 to 150, which is the
      // frame's top right corner. Its depth of 3 puts it above the frame's 2, so a tap there
      // reaches the button.
      engine::TemplateNode close = frame.Child("Btn_Close").Layer(kLayer).Position({170, 120, 0});
      UIWidget& closeWidget = close.Add<UIWidget>();
      closeWidget.SetDimensions(60, 60);
      closeWidget.set_depth(3);
      close.Add<engine::BoxCollider>();
      closeWidget.autoResizeBoxCollider = true;
      closeWidget.ResizeCollider();
      popup.m_CloseButton = &close.Add<UIButton>();
    }
  });
}

class PopupBaseTest : public ::testing::Test {
 protected:
  // Opens POPUP_T and waits until it is current; the answer lands in `answer`.
  void Open(std::unique_ptr<PopupProperty> record = std::make_unique<PopupProperty>()) {
    record->m_PopupName = "POPUP_T";
    // A callback the test has set itself is kept; `answer` then stays empty.
    if (!record->m_Callback)
      record->m_Callback = [this](int id, const ValueArray&) { answer = id; };
    s_.popups->OpenPopup(std::move(record));
    // Opening takes several frames, so this waits until the popup is current and loading has
    // ended. ASSERT_TRUE needs a void function, and a failure leaves only Open, not the calling
    // test.
    ASSERT_TRUE(h_.RunUntil(
        [&] { return s_.popups->CurrentPopup() != nullptr && !s_.popups->PopupLoadProgress(); }, 30,
        "the popup is current"));
  }
  bool Open_() { return s_.popups->CurrentPopup() != nullptr; }

  engine::testing::Harness h_;
  screens_testing::ScreenScene s_;
  std::optional<int> answer;
};

TEST_F(PopupBaseTest, AnOutsideTapClosesByTheTemplateTheServerFlagAndTheCloseButtonRule) {
  struct Case {
    bool serverFlag;
    bool closeWhenOutside;
    bool onlyCloseButton;
    bool closes;
  };
  // In order: the template alone allows the tap; the close-button rule does nothing without the
  // server flag; both together switch closing on; the flag without the rule leaves it off; and the
  // flag does not take away what the template allows.
  const Case cases[] = {
      {false, true, false, true},  {false, false, true, false}, {true, false, true, true},
      {true, false, false, false}, {true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flag " << c.serverFlag << " outside "
                                      << c.closeWhenOutside << " only close " << c.onlyCloseButton);
    // Installed before Open, because the popup reads the flag once, in Init.
    PlayerPort::Install(std::make_unique<ServerFlags>(c.serverFlag ? 1024 : 0));
    RegisterTestPopup(c.closeWhenOutside, c.onlyCloseButton, false);
    // Clears the answer of the case before, which would otherwise satisfy the check for -1.
    answer.reset();
    Open();
    // The middle of the 1440 x 960 block. The frame covers x 520 to 920 and y 330 to 630 around
    // it, so the later tap at 100, 100 hits only the block.
    h_.TapAt({720, 480});  // taps on the frame never close
    h_.Frames(2);
    EXPECT_TRUE(Open_());
    h_.TapAt({100, 100});
    h_.Frames(2);
    EXPECT_EQ(!Open_(), c.closes);
    if (c.closes) {
      EXPECT_EQ(answer, -1);
    }
    // Cases that stay open are closed here, so that the next one does not find an old popup as the
    // current one.
    if (Open_()) s_.popups->CloseAll(true);
    h_.Frames(1);
  }
}

TEST_F(PopupBaseTest, TheCloseButtonClosesWithMinusOneAndTheCloseSound) {
  RegisterTestPopup(false, false, true);
  Open();
  screens_testing::TapClosing(h_, "UIRoot/PopupRoot/POPUP_T/Frame/Btn_Close");
  EXPECT_FALSE(Open_());
  EXPECT_EQ(answer, -1);
  // A single entry also shows that one tap plays the sound once.
  EXPECT_EQ(s_.sounds, (std::vector<std::string>{"UI_Button_C"}));
}

TEST_F(PopupBaseTest, CloseDontCallbackClosesSilentlyForTheCaller) {
  RegisterTestPopup(false, false, false);
  Open();
  s_.popups->CurrentPopup()->CloseDontCallback();
  EXPECT_FALSE(Open_());
  // Open did set a callback, so an empty answer shows that it was dropped before the popup closed.
  EXPECT_FALSE(answer.has_value());
}

TEST_F(PopupBaseTest, TheCreatedAndBackKeyCallbacksGetThePopup) {
  RegisterTestPopup(false, false, false);
  PopupBase* created = nullptr;
  PopupBase* backKey = nullptr;
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupBlockAlpha = 0.3f;
  record->m_CreatedCallback = [&](PopupBase& p) { created = &p; };
  record->m_BackKeyCallback = [&](PopupBase& p) { backKey = &p; };
  Open(std::move(record));
  PopupBase* popup = s_.popups->CurrentPopup();
  // The created callback belongs to BeginFinished, which comes a frame after the popup has become
  // current.
  h_.Frames(1);
  EXPECT_EQ(created, popup);
  EXPECT_FLOAT_EQ(popup->m_PopupBlock->alpha(), 0.3f);
  popup->HandleBackKeyClicked();
  EXPECT_EQ(backKey, popup);
  EXPECT_TRUE(Open_());  // the base leaves the popup open
}

TEST(PopupPropertyTest, TheStoredIdGoesBackToMinusOneOnlyWhenACallbackRan) {
  PopupProperty without;
  without.SetCallbackBtnID(3);
  without.ExecuteCallback();
  // With no callback to receive it, the id 3 is kept.
  EXPECT_EQ(without.CallbackBtnID(), 3);

  PopupProperty with;
  std::vector<int> answers;
  with.m_Callback = [&](int id, const ValueArray& parameters) {
    answers.push_back(id);
    answers.push_back(static_cast<int>(parameters.size()));
  };
  with.SetCallbackParams({1, "two"});
  with.SetCallbackBtnID(1);
  with.ExecuteCallback();
  with.ExecuteCallback();
  // The first run passes id 1 with two parameters. It resets the id but not the parameters, so the
  // second run passes -1 and again two.
  EXPECT_EQ(answers, (std::vector<int>{1, 2, -1, 2}));
}

class AnsweringScreen : public engine::Behaviour {
  ENGINE_COMPONENT(AnsweringScreen, engine::Behaviour)
 public:
  void OnAnswer(int id, const ValueArray&) { answers.push_back(id); }
  std::vector<int> answers;
};

TEST(PopupPropertyTest, AScreenCallbackIsSkippedOnceItsScreenIsGone) {
  engine::testing::Harness h;
  using Screen = AnsweringScreen;
  engine::GameObject& object = engine::GameObject::Create("Screen");
  Screen& screen = object.AddComponent<Screen>();
  delegatePopupCallback callback = ScreenCallback(screen, &Screen::OnAnswer);
  callback(1, {});
  EXPECT_EQ(screen.answers, (std::vector<int>{1}));
  engine::Destroy(object);
  // Gives the destroyed screen a frame to go before the callback is tried again.
  h.Frames(1);
  callback(0, {});  // nothing to reach: no call, no crash
}

}  // namespace
