// The player models' card reward presentation through the card growth screens: a made card shows
// in the card make popup and the presentation waits for its close; the rest reaches the wrapped
// port.
#include "screens/growth/GrowthPlayerUi.h"

#include <gtest/gtest.h>

#include "data/AchievementInfo.h"
#include "engine/ui/UILabel.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CS_RewardData.h"
#include "screens/growth/GrowthScene_test.h"
#include "screens/growth/POPUP_CardMake.h"
#include "ui/ScreensPort.h"

namespace {

using growth_testing::GrowthScene;

// Stands in for the wrapped port and logs what reaches it, so a test can tell a forwarded call
// from one GrowthPlayerUi handled itself. The log belongs to the test and is held by reference, so
// it has to live as long as calls can still arrive.
class RecordingUi : public PlayerUiPort {
 public:
  explicit RecordingUi(std::vector<std::string>& calls) : calls_(calls) {}
  void ShowToast(const std::string& text) override { calls_.push_back("toast " + text); }
  void OpenCardMakePopup(const CS_RewardData&, eREWARD_EFFECT_ID, Closed closed) override {
    calls_.emplace_back("inner card make");
    // Closes at once, so a call forwarded by mistake shows up in the log instead of leaving the
    // caller waiting.
    if (closed) closed();
  }

 private:
  std::vector<std::string>& calls_;
};

// Builds a plain card record: the card's id travels in reward_value, and the type is what makes
// the popup treat it as a new card.
CS_RewardData CardReward(int32_t idn) {
  CS_RewardData reward;
  reward.reward_type = eREWARD_TYPE::CardIDN;
  reward.reward_value = idn;
  reward.reward_count = 1;
  return reward;
}

TEST(GrowthPlayerUi, ACardRewardShowsInTheCardMakePopupAndThePresentationWaitsForItsClose) {
  engine::testing::Harness h;
  GrowthScene s{h};
  ASSERT_TRUE(s.Start());
  // Start has loaded the card tables and set up the player models by now, so the login follows it.
  GrowthScene::Login({GrowthScene::Card(301, 0)}, {});
  std::vector<std::string> calls;
  // RealRewardProcess is handed no port, so the one under test is installed as the shared port;
  // GrowthScene's destructor resets it.
  PlayerUiPort::Install(std::make_unique<GrowthPlayerUi>(std::make_unique<RecordingUi>(calls)));
  PlayerUiPort::Get().ShowToast("hello");
  EXPECT_EQ(calls, (std::vector<std::string>{"toast hello"}))
      << "the rest goes to the wrapped port";

  // The test drives this task by hand: Step returns true while the task still has something to
  // wait for.
  engine::Task presentation = PlayerData::Instance().RealRewardProcess(
      {CardReward(301)}, std::nullopt, false, eREWARD_EFFECT_ID::UI_GetItem, false);
  // The popup is searched for only after this first step, which gets the presentation going.
  bool running = presentation.Step();
  ASSERT_TRUE(running);
  ASSERT_TRUE(h.RunUntil([&] { return h.Find<POPUP_CardMake>("**/POPUP_CardMake") != nullptr; }, 60,
                         "the popup"));
  auto* popup = h.Find<POPUP_CardMake>("**/POPUP_CardMake");
  EXPECT_EQ(popup->Prop()->m_CardIDN, 301);
  EXPECT_EQ(popup->Prop()->m_MakeType, POPUP_CardMake::eMakeType::NewCard);
  // The record's count of 1 does not arrive here, because a new card is opened with 0 pieces.
  EXPECT_EQ(popup->Prop()->m_CardPiece, 0);
  ASSERT_TRUE(h.RunUntil([&] { return popup->Presented(); }, 120, "the presentation"));
  EXPECT_TRUE(presentation.Step()) << "still waiting for the close";
  s.TapClosing("**/POPUP_CardMake/Frame/Btn_OK");
  // The condition itself steps the task, so the close is picked up while polling and the task runs
  // to its end here.
  ASSERT_TRUE(
      h.RunUntil([&] { return !(running = presentation.Step()); }, 60, "the presentation's end"));
  // The single entry is the earlier toast; a forwarded card popup would add "inner card make" and
  // make it 2.
  EXPECT_EQ(calls.size(), 1u) << "the wrapped port's popup is not asked";
}

TEST(GrowthPlayerUi, ACardThatArrivedAsPiecesShowsAsItsPieces) {
  engine::testing::Harness h;
  GrowthScene s{h};
  ASSERT_TRUE(s.Start());
  GrowthScene::Login({GrowthScene::Card(301, 0)}, {});
  std::vector<std::string> calls;
  // Called directly rather than installed as the shared port, so the close can be watched through
  // a local flag without a reward task in between.
  GrowthPlayerUi ui(std::make_unique<RecordingUi>(calls));
  // As a duel 2 result hands it on: the card's piece record with the card table's CPMake count.
  CS_RewardData pieces;
  // This type alone selects CardToPiece; the card's id stays in reward_value as for a whole card.
  pieces.reward_type = eREWARD_TYPE::CardPieceIDN;
  pieces.reward_value = 301;
  pieces.reward_count = 30;
  bool closed = false;
  ui.OpenCardMakePopup(pieces, eREWARD_EFFECT_ID::UI_GetItem, [&] { closed = true; });
  ASSERT_TRUE(h.RunUntil([&] { return h.Find<POPUP_CardMake>("**/POPUP_CardMake") != nullptr; }, 60,
                         "the popup"));
  auto* popup = h.Find<POPUP_CardMake>("**/POPUP_CardMake");
  EXPECT_EQ(popup->Prop()->m_CardIDN, 301);
  EXPECT_EQ(popup->Prop()->m_MakeType, POPUP_CardMake::eMakeType::CardToPiece);
  // For a piece record reward_count is passed through, so 30 arrives as 30.
  EXPECT_EQ(popup->Prop()->m_CardPiece, 30);
  ASSERT_TRUE(h.RunUntil([&] { return popup->Presented(); }, 120, "the presentation"));
  // Even a fully presented popup must not have run the callback; only its closing may.
  EXPECT_FALSE(closed);
  s.TapClosing("**/POPUP_CardMake/Frame/Btn_OK");
  EXPECT_TRUE(h.RunUntil([&] { return closed; }, 60, "the close"));
  EXPECT_TRUE(calls.empty());
}

TEST(GrowthPlayerUi, AnAchievementsCardShowsUnderTheAchievementsTitle) {
  engine::testing::Harness h;
  GrowthScene s{h};
  ASSERT_TRUE(s.Start());
  GrowthScene::Login({GrowthScene::Card(301, 0)}, {});
  // Two lookups make the title: the popup's format text and the achievement's name, found by
  // NameKey. With "Seven Gates" put in place of {0}, the result is "Achieved: Seven Gates".
  LoadStringTable({{"POPUP_CardMake_Achievement", "Achieved: {0}"},
                   {"TBL_Achievement_Title_1204", "Seven Gates"}});
  // Handed to the popup by address, so it is declared in the test's own scope and outlasts the
  // wait for the close.
  AchievementInfo achievement;
  achievement.IDN = 1204;
  achievement.NameKey = "TBL_Achievement_Title_1204";
  std::vector<std::string> calls;
  GrowthPlayerUi ui(std::make_unique<RecordingUi>(calls));
  bool closed = false;
  ui.OpenAchievementCardMakePopup(CardReward(301), eREWARD_EFFECT_ID::UI_GetItem, achievement,
                                  [&] { closed = true; });
  ASSERT_TRUE(h.RunUntil([&] { return h.Find<POPUP_CardMake>("**/POPUP_CardMake") != nullptr; }, 60,
                         "the popup"));
  auto* popup = h.Find<POPUP_CardMake>("**/POPUP_CardMake");
  EXPECT_EQ(popup->Prop()->m_MakeType, POPUP_CardMake::eMakeType::NewCard);
  EXPECT_EQ(popup->m_TitleText->text(), "Achieved: Seven Gates");
  ASSERT_TRUE(h.RunUntil([&] { return popup->Presented(); }, 120, "the presentation"));
  s.TapClosing("**/POPUP_CardMake/Frame/Btn_OK");
  EXPECT_TRUE(h.RunUntil([&] { return closed; }, 60, "the close"));
  EXPECT_TRUE(calls.empty()) << "the wrapped port's plain popup is not asked";
  // The string data is a shared instance, so the two entries are cleared to keep them out of later
  // tests.
  KVL::ClientStringData::ClearInstance();
}

// No harness or scene is built here, which is what leaves the popup manager absent.
TEST(GrowthPlayerUi, WithoutAPopupManagerTheCloseComesAtOnce) {
  std::vector<std::string> calls;
  GrowthPlayerUi ui(std::make_unique<RecordingUi>(calls));
  bool closed = false;
  ui.OpenCardMakePopup(CardReward(301), eREWARD_EFFECT_ID::None, [&] { closed = true; });
  // No frame has run since the call, so the flag can only have been set inside OpenCardMakePopup
  // itself.
  EXPECT_TRUE(closed);
  EXPECT_TRUE(calls.empty());
}

}  // namespace

namespace {

// Logs the id of each card whose detail is requested and opens nothing, so the tap can be checked
// without the card book screen.
class RecordingScreens : public ScreensPort {
 public:
  explicit RecordingScreens(std::vector<int>& opened) : opened_(opened) {}
  void OpenCardBookDetail(int cardIdn, bool) override { opened_.push_back(cardIdn); }

 private:
  std::vector<int>& opened_;
};

TEST(CardMakePopupTest, ATapOnTheLargeCardOpensItsCardBookDetail) {
  engine::testing::Harness h;
  GrowthScene s{h};
  ASSERT_TRUE(s.Start());
  GrowthScene::Login({GrowthScene::Card(301, 0)}, {});
  std::vector<int> opened;
  ScreensPort::Install(std::make_unique<RecordingScreens>(opened));
  // Opened straight through the popup's static call with an empty callback, as this test looks at
  // the tap and not at the close.
  POPUP_CardMake::OpenPopup(301, POPUP_CardMake::eMakeType::NewCard, 0, delegatePopupCallback{},
                            ValueArray{});
  ASSERT_TRUE(h.RunUntil([&] { return h.Find<POPUP_CardMake>("**/POPUP_CardMake") != nullptr; }, 60,
                         "the popup"));
  // Lets the popup run ten frames after it is first found before the card is tapped.
  h.Frames(10);
  h.Tap("**/POPUP_CardMake/**/UI_CardLarge");
  // Comparing the whole list also proves that one tap asks for the detail once.
  EXPECT_EQ(opened, (std::vector<int>{301}));
  // GrowthScene's destructor does not reset this port, so the test does, before the list it refers
  // to goes away.
  ScreensPort::Reset();
}

}  // namespace
