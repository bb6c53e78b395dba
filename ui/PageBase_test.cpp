/*
 * Drives a PageBase by hand through its life cycle, as a loader would, and checks its state, its
 * object and the recorded calls after the steps. Other tests cover how loading steps become gauge
 * values in the scene's shell and how a PageAttribute tests its flags. The fixture gives its tests
 * a fresh harness, scene and page, with the page placed under the scene's holder.
 */
#include "ui/PageBase.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "ui/DialoguePort.h"
#include "ui/PageAttribute.h"
#include "ui/ScreenScene_test.h"

namespace {

// Writes its calls into a vector the test owns, because Install takes the dialogue over as a
// unique_ptr and leaves the test no handle to ask. The vector must stay alive for as long as the
// port can still be called.
class CountingDialogue : public DialoguePort {
 public:
  explicit CountingDialogue(std::vector<std::string>& calls) : calls_(calls) {}
  bool Exists() override { return true; }
  void Init() override { calls_.push_back("dialogue Init"); }
  void UnInit() override { calls_.push_back("dialogue UnInit"); }

 private:
  std::vector<std::string>& calls_;
};

class PageBaseTest : public ::testing::Test {
 protected:
  // Declaration order matters here: the scene is built after the harness, and the page's
  // initialiser already reads s_.holder.
  engine::testing::Harness h_;
  screens_testing::ScreenScene s_;
  PageBase& page_ =
      engine::GameObject::Create("PAGE_Test", &s_.holder->transform()).AddComponent<PageBase>();
};

TEST_F(PageBaseTest, TheLifeCycleMovesTheStateAndThePageAsTheLoaderCallsIt) {
  using State = PageBase::ePageCurrentState;
  std::vector<std::string> calls;
  DialoguePort::Install(std::make_unique<CountingDialogue>(calls));
  EXPECT_EQ(page_.CurrentState, State::Awake);
  // Switched off first, so that the active check after Init proves that Init turned the page on.
  page_.gameObject().SetActive(false);

  engine::Task postInit = page_.Init();
  EXPECT_EQ(page_.CurrentState, State::Init);
  EXPECT_TRUE(page_.gameObject().activeSelf());
  EXPECT_FALSE(postInit.done());  // the base waits one step
  // This step passes the single wait and finishes the task; false means no further step is left.
  EXPECT_FALSE(postInit.Step());

  engine::GameObject& pageRoot = s_.ui.Object("PageRoot");
  pageRoot.set_layer(6);
  // A position other than zero, so that the zero found later can only come from ShowPage.
  page_.transform().set_localPosition({5, 5, 0});
  page_.ShowPage(nullptr, &pageRoot);
  EXPECT_EQ(page_.CurrentState, State::Show);
  EXPECT_EQ(page_.transform().parent(), &pageRoot.transform());
  EXPECT_EQ(page_.transform().localPosition(), engine::Vector3::zero);
  EXPECT_EQ(page_.gameObject().layer(), 6);

  page_.Begin();
  EXPECT_EQ(page_.CurrentState, State::Begin);
  EXPECT_EQ(s_.sounds, (std::vector<std::string>{"BG_Lobby"}));
  page_.BeginFinished();
  EXPECT_EQ(page_.CurrentState, State::BeginFinished);
  page_.HidePage(nullptr);
  EXPECT_EQ(page_.CurrentState, State::Hide);
  EXPECT_FALSE(page_.gameObject().activeSelf());
  page_.UnInit();
  EXPECT_EQ(page_.CurrentState, State::UnInit);
  EXPECT_EQ(calls, (std::vector<std::string>{"dialogue Init", "dialogue UnInit"}));
}

TEST_F(PageBaseTest, WithoutADialogueManagerThePageStillInitialisesAndUninitialises) {
  engine::Task postInit = page_.Init();
  while (postInit.Step()) {
  }
  page_.UnInit();
  // Repeated on purpose: a second UnInit must be harmless and leave the state as it was.
  page_.UnInit();
  EXPECT_EQ(page_.CurrentState, PageBase::ePageCurrentState::UnInit);
}

class GaugedPage : public PageBase {
  ENGINE_COMPONENT(GaugedPage, PageBase)
 public:
  void SetMax(int max) { mLoadingGaugeMax = max; }
};

TEST_F(PageBaseTest, LoadingStepsFillTheGaugeAndAPageWithoutStepsShowsItFull) {
  GaugedPage& none = engine::GameObject::Create("P0").AddComponent<GaugedPage>();
  none.LoadingStep();
  none.LoadingStep();
  EXPECT_EQ(s_.shell.gauge, (std::vector<float>{1.0f, 1.0f}));

  s_.shell.gauge.clear();
  GaugedPage& ten = engine::GameObject::Create("P10").AddComponent<GaugedPage>();
  ten.SetMax(10);
  // One step more than the maximum of 10: the fifth gives 5 / 10 = 0.5, the tenth 1.0, and the
  // eleventh stays at 1.0 instead of reaching 1.1.
  for (int i = 0; i < 11; ++i) ten.LoadingStep();
  ASSERT_EQ(s_.shell.gauge.size(), 11u);
  EXPECT_FLOAT_EQ(s_.shell.gauge[4], 0.5f);
  EXPECT_FLOAT_EQ(s_.shell.gauge[9], 1.0f);
  EXPECT_FLOAT_EQ(s_.shell.gauge[10], 1.0f);
}

TEST(PageAttributeTest, AFlagTestHoldsWhenAnyOfItsBitsIsSet) {
  struct Case {
    ePAGE_FLAGS flags, asked;
    bool expected;
  };
  // One shared bit is enough, so ShowBackBtn alone satisfies the combined back-and-main flag. None
  // has no bits, so even ALL finds nothing in it.
  const Case cases[] = {
      {ePAGE_FLAGS::ShowBackBtn, ePAGE_FLAGS::ShowBackAndGotoTheMainBtn, true},
      {ePAGE_FLAGS::ShowMenu | ePAGE_FLAGS::PushStack, ePAGE_FLAGS::ShowBackAndGotoTheMainBtn,
       false},
      {ePAGE_FLAGS::ConfirmPageExit, ePAGE_FLAGS::ConfirmPageExit, true},
      {ePAGE_FLAGS::None, ePAGE_FLAGS::ALL, false},
  };
  for (const Case& c : cases) {
    PageAttribute attribute{"PAGE_X", c.flags, {}};
    EXPECT_EQ(attribute.CheckFlag(c.asked), c.expected) << static_cast<int>(c.flags);
  }
}

}  // namespace
