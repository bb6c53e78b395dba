/*
 * Runs the level-up popup against a logged-in account, the real level cost table and a captured
 * network. The fixture keeps a copy of the level-up request and its answer function, so a test
 * plays the server by calling that function with an ack it filled in. The tests cover the limits
 * of the number, the refusal of an unowned card, the captions, and the path from request to close.
 * The last one opens the popup from the card detail and follows the detail's count-up after the
 * answer.
 */
#include "screens/cards/POPUP_CardLevelUp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/CardLevelExpInfoManager.h"
#include "engine/testing/Harness.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/cards/CardScene_test.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/UIPopupCardDetailInformation.h"
#include "ui/PopupManager.h"
#include "ui/UI_CardLarge.h"
#include "ui/UI_CardParts.h"

namespace {

using card_testing::CardScene;

// The order in SetUp matters: the scene starts first, then the cost table and account are loaded,
// and the capture is wrapped last.
class CardLevelUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Start());
    // The prices come from the game's own table, read from the source tree, so the tests assert
    // that a price is above 0 and not its exact value.
    std::ifstream in(std::filesystem::path(QVR_SOURCE_DIR) / "content/config/TBL_CardLevelExp.xml");
    std::stringstream text;
    text << in.rdbuf();
    CardLevelExpInfoManager::Instance().ImmediateLoad(text.str());
    card_testing::Account account;
    account.cardLevelMax = 5;  // the account is level 12: cards stop at 5
    CardScene::Login(account);
    // Plenty of gold, so the point check passes and the request goes out within the click.
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, 1000000);
    s.CaptureRequests();
    // Wraps the capture that CaptureRequests installed. The old one is moved on through inner,
    // which is copied before the assignment replaces it, and it still sees each request and
    // decides the return value.
    PlayerNetwork::Capture =
        [this, inner = PlayerNetwork::Capture](const PlayerNetwork::Request& request) {
          // The packet is an untyped pointer, so the type has to be compared before the cast.
          if (request.type == typeid(C2G_CardLevelUpPoint)) {
            sent = *static_cast<const C2G_CardLevelUpPoint*>(request.packet);
            answer = request.answer;
          }
          return inner(request);
        };
  }
  // The cost table is a singleton and would otherwise stay loaded for later tests.
  void TearDown() override { CardLevelExpInfoManager::ClearInstance(); }

  // Returns null when the popup closed itself. The wait ends on either outcome, and closed is
  // reset first because a test may open several popups in turn.
  POPUP_CardLevelUp* Open(int32_t card_idn) {
    closed.reset();
    POPUP_CardLevelUp::OpenPopup(card_idn, [this](int btn, const ValueArray&) { closed = btn; });
    PopupManager* popups = PopupManager::Instance();
    h.RunUntil(
        [&] {
          return dynamic_cast<POPUP_CardLevelUp*>(popups->CurrentPopup()) != nullptr || closed;
        },
        60);
    h.Frames(3);
    return dynamic_cast<POPUP_CardLevelUp*>(popups->CurrentPopup());
  }

  engine::testing::Harness h;
  CardScene s{h};
  std::optional<int> closed;
  std::optional<C2G_CardLevelUpPoint> sent;
  // Calling this with a pointer to an ack runs the popup's own answer handler.
  std::function<void(const void*)> answer;
};

// Card 10n is at level n.
TEST_F(CardLevelUpTest, TheNumberStaysBetweenOneAndTheLevelsLeft) {
  struct Case {
    int32_t card;
    int able;
    int after_decrease;
    int after_increase;
  };
  // The cap is 5, so card 101 has 5 - 1 = 4 levels left, and card 106 would have -1 without the
  // clamp to 0. With a step of 1 the decrease takes 4 to 3 and the increase takes it back to 4;
  // with 0 left both clicks stay at 0.
  const Case cases[] = {
      {101, 4, 3, 4},
      {105, 0, 0, 0},  // at the cap
      {106, 0, 0, 0},  // above the cap: no negative count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    POPUP_CardLevelUp* popup = Open(c.card);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->AbleLevelUp(), c.able);
    EXPECT_EQ(popup->HowManyLevelUp(), c.able);
    popup->OnClickDecrease();
    EXPECT_EQ(popup->HowManyLevelUp(), c.after_decrease);
    popup->OnClickIncrease();
    EXPECT_EQ(popup->HowManyLevelUp(), c.after_increase);
    if (c.able == 0) {
      popup->OnClickLevelUp();
      EXPECT_FALSE(sent.has_value()) << "no request for 0 levels";
    }
    popup->Close();
    ASSERT_TRUE(h.RunUntil([&] { return closed.has_value(); }, 60));
    // Closing without a purchase reports -1, which an opener can tell from the 0 of a bought
    // level-up.
    EXPECT_EQ(*closed, -1);
    h.Frames(3);
  }
}

// The popup has no card 999 to copy, so Begin closes it and the callback still reports -1.
TEST_F(CardLevelUpTest, AnUnownedCardClosesAtOnce) {
  EXPECT_EQ(Open(999), nullptr);
  ASSERT_TRUE(h.RunUntil([&] { return closed.has_value(); }, 60));
  EXPECT_EQ(*closed, -1);
}

TEST_F(CardLevelUpTest, TheLevelUpAndMaxButtonsReadTheirCaptions) {
  LoadEnglishStringTable();  // as the player reads them
  ASSERT_NE(Open(102), nullptr);
  EXPECT_EQ(h.Find<UILabel>("**/POPUP_CardLevelUp/**/Btn_LevelUp/Text")->text(), "Level up");
  // The number opens at its maximum, so the button offers Min; after one tap it offers Max.
  EXPECT_EQ(h.Find<UILabel>("**/POPUP_CardLevelUp/**/Btn_Max/Label")->text(), "Min");
  h.Tap("**/POPUP_CardLevelUp/**/Btn_Max");
  EXPECT_EQ(h.Find<UILabel>("**/POPUP_CardLevelUp/**/Btn_Max/Label")->text(), "Max");
  KVL::ClientStringData::ClearInstance();
}

TEST_F(CardLevelUpTest, LevelUpSendsTheCountAndTheAnswerClosesWithZero) {
  POPUP_CardLevelUp* popup = Open(102);
  ASSERT_NE(popup, nullptr);
  popup->OnClickMax();  // from Min: one level
  EXPECT_EQ(popup->HowManyLevelUp(), 1);
  popup->OnClickMax();
  // Back at the maximum: cap 5 less level 2 is 3 levels.
  EXPECT_EQ(popup->HowManyLevelUp(), 3);
  EXPECT_GT(popup->TotalPrice(), 0);
  popup->OnClickLevelUp();
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ(sent->card_idn, 102);
  EXPECT_EQ(sent->current_level, 2);
  EXPECT_EQ(sent->levelup_count, 3);
  // Input stays locked between the request and the answer, and the check after the close shows
  // that the answer released it.
  EXPECT_TRUE(CardScene::InputLocked());
  G2C_CardLevelUpPointAck ack;
  ack.card_data.card_idn = 102;
  ack.card_data.level = 5;
  answer(&ack);
  ASSERT_TRUE(h.RunUntil([&] { return closed.has_value(); }, 60));
  EXPECT_EQ(*closed, 0);
  EXPECT_FALSE(CardScene::InputLocked());
}

TEST_F(CardLevelUpTest, TheCardDetailCountsTheLevelsAndStatsUpAfterALevelUp) {
  POPUP_CardDetail::Options options;
  options.card_idn = 102;  // level 2
  ASSERT_TRUE(POPUP_CardDetail::OpenPopup(options, nullptr));
  PopupManager* popups = PopupManager::Instance();
  ASSERT_TRUE(h.RunUntil(
      [&] { return dynamic_cast<POPUP_CardDetail*>(popups->CurrentPopup()) != nullptr; }, 60));
  h.Frames(3);
  auto* detail = dynamic_cast<POPUP_CardDetail*>(popups->CurrentPopup());
  UIPopupCardDetailInformation& info = *detail->m_Information;
  EXPECT_EQ(info.m_Level->text(), "2");
  h.Tap("**/Information/Btn_LevelUp");
  ASSERT_TRUE(h.RunUntil(
      [&] { return dynamic_cast<POPUP_CardLevelUp*>(popups->CurrentPopup()) != nullptr; }, 60));
  h.Frames(3);
  // The number is left as the popup opened it, at the full 3 levels, which takes the card from 2
  // to 5.
  dynamic_cast<POPUP_CardLevelUp*>(popups->CurrentPopup())->OnClickLevelUp();
  ASSERT_TRUE(sent.has_value());
  ASSERT_EQ(sent->levelup_count, 3);
  // The answer's handler has put the grown card into the model.
  CS_CardData grown = *PlayerCardData::Instance().GetCard(102);
  grown.level = 5;
  grown.max_hp = grown.max_hp + 300;
  // The model is updated before the answer is delivered, so the detail finds the new level and HP
  // there once the popup closes.
  PlayerCardData::Instance().UpdateCard(grown);
  G2C_CardLevelUpPointAck ack;
  ack.card_data = grown;
  answer(&ack);
  ASSERT_TRUE(h.RunUntil([&] { return info.IsCountingUp(); }, 60, "the count-up starts"));
  std::vector<std::string> levels, hps;
  bool gauge_text = false;
  // Samples the labels once a frame and stores a text only when it differs from the last, so each
  // list holds the sequence of values shown. Sampling stops with the count-up, so the final values
  // must already be on screen in a frame where it is still running.
  while (info.IsCountingUp()) {
    if (levels.empty() || levels.back() != info.m_Level->text())
      levels.push_back(info.m_Level->text());
    if (hps.empty() || hps.back() != info.m_HP->text()) hps.push_back(info.m_HP->text());
    gauge_text = gauge_text || info.m_LeftExp->text().find('%') != std::string::npos;
    // Compared in each frame and not just at the end, so the large card may not lag behind the
    // level label.
    EXPECT_EQ(detail->Card()->m_CardLevel->text(),
              card_parts::LevelText(std::stoi(info.m_Level->text())))
        << "the large card counts along";
    h.Frames(1);
    ASSERT_LT(levels.size(), 100u);
  }
  // Three different texts mean at least one value between the 2 at the start and the 5 at the end;
  // a jump straight to the result would give two.
  ASSERT_GE(levels.size(), 3u) << "the level passes through the levels between";
  EXPECT_EQ(levels.front(), "2");
  EXPECT_EQ(levels.back(), "5");
  EXPECT_GE(hps.size(), 3u) << "the changed stat counts up too";
  // The HP must land exactly on the new maximum, 300 above the old one.
  EXPECT_EQ(hps.back(), std::to_string(grown.max_hp));
  EXPECT_TRUE(gauge_text) << "the gauge shows its fill while it runs";
}

}  // namespace
