/*
 * Checks the key card popup on two levels: SortedList alone on hand-made entries, and the whole
 * popup in a simulated scene where requests are captured and the test itself gives the answer. The
 * popup tests start with 103 as the account's key card, choose 105, and read the close callback's
 * button id from answer. Order and direction are statics that outlive a popup, which one test
 * relies on and then resets.
 */
#include "screens/cards/POPUP_KeyCardSet.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <set>
#include <vector>

#include "data/CardInfo.h"
#include "engine/testing/Harness.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerData.h"
#include "screens/cards/CardScene_test.h"
#include "ui/PopupManager.h"
#include "ui/ScreenScene_test.h"

namespace {

using card_testing::CardScene;
using Order = POPUP_KeyCardSet::eKEYCARDSET_ORDERBY;

// A deque, because Pair hands out pointers to its elements: emplace_back leaves existing elements
// where they are, whereas a growing vector would move them. Being static, the rows outlive the
// lists that point at them.
std::deque<CardInfo>& Infos() {
  static std::deque<CardInfo> rows;
  return rows;
}

// Each call adds a new info row, even for an idn used before. The favourite given here is the
// card's attribute, not the device's mark.
CardPairDataInfo Pair(int32_t idn, int grade, int16_t level, eCARD_RACE_TYPE race, int64_t made,
                      bool attribute_favourite) {
  CardInfo& info = Infos().emplace_back();
  info.IDN = idn;
  info.Grade = grade;
  info.RaceType = race;
  CardPairDataInfo pair;
  pair.m_Info = &info;
  CS_CardData card;
  card.card_idn = idn;
  card.level = level;
  card.maked_card_time = KVL::DateTime(made);
  card.SetAttribute(eCARD_ATTRIBUTE_FLAG::Favorite, attribute_favourite);
  pair.m_Card = card;
  return pair;
}

// Each entry must hold a card, as m_Card is read without a test.
std::vector<int32_t> Idns(const std::vector<CardPairDataInfo>& list) {
  std::vector<int32_t> idns;
  for (const auto& p : list) idns.push_back(p.m_Card->card_idn);
  return idns;
}

TEST(KeyCardOrderTest, FourOrdersWithTheIdnLastAndDescending) {
  // 1: grade 2; 2: grade 5, a device favourite; 3 and 4: grade 3, level 7 (equal in every key but
  // the idn); 3 carries the card list's favourite attribute, which this popup does not read.
  const std::vector<CardPairDataInfo> list = {Pair(1, 2, 9, eCARD_RACE_TYPE::Dragon, 300, false),
                                              Pair(2, 5, 1, eCARD_RACE_TYPE::Human, 100, false),
                                              Pair(3, 3, 7, eCARD_RACE_TYPE::Angel, 200, true),
                                              Pair(4, 3, 7, eCARD_RACE_TYPE::Angel, 200, false)};
  const std::set<int32_t> favourites = {2};
  const auto favourite = [&](int32_t idn) { return favourites.count(idn) > 0; };
  const auto race = [&](int32_t idn) {
    // Works because the list is written in idn order from 1: idn 3 is list[2].
    return static_cast<int>(list[static_cast<size_t>(idn - 1)].m_Info->RaceType);
  };
  // The sort below works the expected order out from the enum's race numbers, so the test does not
  // depend on which race comes first. Cards 3 and 4 tie down to the idn, where the larger goes
  // first.
  std::vector<int32_t> byRace = {1, 2, 4, 3};  // by race number, then grade, level, idn
  std::stable_sort(byRace.begin(), byRace.end(), [&](int32_t a, int32_t b) {
    if (race(a) != race(b)) return race(a) < race(b);
    const auto& x = list[static_cast<size_t>(a - 1)];
    const auto& y = list[static_cast<size_t>(b - 1)];
    if (x.m_Info->Grade != y.m_Info->Grade) return x.m_Info->Grade < y.m_Info->Grade;
    if (x.m_Card->level != y.m_Card->level) return x.m_Card->level < y.m_Card->level;
    return a > b;
  });
  std::vector<int32_t> byRaceDescending = byRace;
  std::stable_sort(byRaceDescending.begin(), byRaceDescending.end(),
                   [&](int32_t a, int32_t b) { return race(a) > race(b); });
  struct Case {
    Order order;
    bool descending;
    std::vector<int32_t> idns;
  };
  // Turning the direction round does not mirror the list: by grade, 2, 4, 3, 1 becomes 1, 4, 3, 2,
  // with 4 ahead of 3 both times. By time, card 1 made at 300 leads when descending and card 2
  // made at 100 when ascending.
  const Case cases[] = {
      {Order::Favorite, true, {2, 4, 3, 1}},    {Order::Favorite, false, {1, 4, 3, 2}},
      {Order::Grade, true, {2, 4, 3, 1}},       {Order::Grade, false, {1, 4, 3, 2}},
      {Order::CreatedTime, true, {1, 4, 3, 2}}, {Order::CreatedTime, false, {2, 4, 3, 1}},
      {Order::RaceType, false, byRace},
  };
  for (const Case& c : cases) {
    // Puts both parts of the case in one number: CreatedTime descending reads 21, ascending 20.
    SCOPED_TRACE(static_cast<int>(c.order) * 10 + c.descending);
    EXPECT_EQ(Idns(POPUP_KeyCardSet::SortedList(c.order, list, c.descending, favourite)), c.idns);
  }
  // Descending race: 3 and 4 tie on every key but the idn, which stays descending.
  const std::vector<int32_t> descending =
      Idns(POPUP_KeyCardSet::SortedList(Order::RaceType, list, true, favourite));
  const auto at = [&](int32_t idn) {
    return std::find(descending.begin(), descending.end(), idn) - descending.begin();
  };
  EXPECT_LT(at(4), at(3));
}

class KeyCardPopupTest : public ::testing::Test {
 protected:
  // Clears the last answer first, so that a test which opens the popup more than once does not
  // take an old answer for a new one.
  POPUP_KeyCardSet* Open() {
    answer.reset();
    POPUP_KeyCardSet::OpenPopup([this](int button, const ValueArray&) { answer = button; });
    PopupManager* popups = PopupManager::Instance();
    EXPECT_TRUE(h.RunUntil(
        [&] { return dynamic_cast<POPUP_KeyCardSet*>(popups->CurrentPopup()) != nullptr; }, 60));
    h.Frames(3);
    return dynamic_cast<POPUP_KeyCardSet*>(popups->CurrentPopup());
  }
  // Has to be declared before s, which is constructed from it.
  engine::testing::Harness h;
  CardScene s{h};
  std::optional<int> answer;
};

TEST_F(KeyCardPopupTest, TheCancelAndOkButtonsReadTheirCaptionsAndCancelSendsNothing) {
  ASSERT_TRUE(s.Start());
  LoadEnglishStringTable();  // as the player reads them
  CardScene::Login({});
  PlayerData::Instance().AccountKeyCardIDN = 103;
  s.CaptureRequests();
  POPUP_KeyCardSet* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(h.Find<UILabel>("**/POPUP_KeyCardSet/**/Btn_Cancel/Text")->text(), "Cancel");
  EXPECT_EQ(h.Find<UILabel>("**/POPUP_KeyCardSet/**/Btn_OK/Text")->text(), "OK");
  // With 105 chosen, OK would have sent a request, so the empty list below shows that Cancel drops
  // a real change.
  popup->SelectCard(105);
  screens_testing::TapClosing(h, "**/POPUP_KeyCardSet/**/Btn_Cancel");
  ASSERT_TRUE(h.RunUntil([&] { return answer.has_value(); }, 120, "closed"));
  // -1 is what the callback gets when nobody set a button id.
  EXPECT_EQ(*answer, -1);
  EXPECT_TRUE(s.Sent("C2G_KeyCardChange").empty());
  // The string data is one shared instance, so it is cleared to keep the English texts out of
  // later tests.
  KVL::ClientStringData::ClearInstance();
}

TEST_F(KeyCardPopupTest, OkSendsOnlyAChangeAndTheAnswerClosesWithOne) {
  ASSERT_TRUE(s.Start());
  CardScene::Login({});
  PlayerData::Instance().AccountKeyCardIDN = 103;
  s.CaptureRequests();
  POPUP_KeyCardSet* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->m_CurrKeyCardItem->CardIDN(), 103);
  EXPECT_EQ(popup->List().size(), CardScene::Owned().size());
  // The choice still equals the account's 103, so OK takes the path that closes without sending.
  popup->OnOKClicked();
  ASSERT_TRUE(h.RunUntil([&] { return answer.has_value(); }, 120, "closed"));
  EXPECT_EQ(*answer, -1) << "the key card unchanged closes without an answer of 1";
  EXPECT_TRUE(s.Sent("C2G_KeyCardChange").empty());
  h.Frames(3);

  // The order and direction chosen last time are kept.
  popup = Open();
  ASSERT_NE(popup, nullptr);
  popup->OnChangeOrderByCombo(Order::Grade);
  // The direction starts as descending, so one click makes it ascending.
  popup->OnCardOrderByClick();
  EXPECT_FALSE(POPUP_KeyCardSet::mIsDescending);
  popup->SelectCard(105);
  EXPECT_EQ(popup->m_SelectedKeyCardItem->CardIDN(), 105);
  popup->OnOKClicked();
  const auto sent = s.Sent("C2G_KeyCardChange");
  ASSERT_EQ(sent.size(), 1u);
  // The input stays locked from the request until the answer, which the test has not given yet.
  EXPECT_TRUE(CardScene::InputLocked());
  PlayerData::Instance().AccountKeyCardIDN = 105;  // as the answer's handler sets it
  G2C_KeyCardChangeAck ack;
  ack.changed_key_card_idn = 105;
  // Runs the handler that OnOKClicked left waiting: it unlocks the input, sets the button id to 1
  // and closes.
  s.Answer("C2G_KeyCardChange", ack);
  ASSERT_TRUE(h.RunUntil([&] { return answer.has_value(); }, 120, "closed"));
  EXPECT_EQ(*answer, 1);
  EXPECT_FALSE(CardScene::InputLocked());
  h.Frames(3);
  // A new popup object, so the order and direction seen below can only come from the statics.
  popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(POPUP_KeyCardSet::mCurrentSelectedOrderBy, Order::Grade);
  EXPECT_FALSE(POPUP_KeyCardSet::mIsDescending);
  // Put back by hand, because the statics would carry this test's choice into the next one.
  POPUP_KeyCardSet::mIsDescending = true;
  POPUP_KeyCardSet::mCurrentSelectedOrderBy = Order::Favorite;
}

}  // namespace
