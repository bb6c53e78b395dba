/*
 * Opens the deck choice through OpenPopup in a simulated scene and checks what its close callback
 * receives, which row is selected and which cards a row shows. The callback stores its button id
 * in answer, so an empty answer means the popup has not closed yet. A separate test covers the
 * cache path that the deck guide popup derives from a URL.
 */
#include "screens/cards/POPUP_DeckSelect.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "screens/cards/CardScene_test.h"
#include "screens/cards/POPUP_DeckGuide.h"
#include "ui/PopupManager.h"

namespace {

using card_testing::CardScene;

class DeckSelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Start());
    CardScene::Login({});
  }
  POPUP_DeckSelect* Open(int timeout) {
    // Deck 0 names a card the player does not own (999) between owned ones; deck 1 has more cards
    // than slots.
    POPUP_DeckSelect::OpenPopup("POPUP_DeckSelect_Title",
                                {{{101, 999, 102}}, {{103, 104, 105, 106}}},
                                "POPUP_DeckSelect_Info", timeout,
                                [this](int button, const ValueArray&) { answer = button; });
    PopupManager* popups = PopupManager::Instance();
    EXPECT_TRUE(h.RunUntil(
        [&] {
          return popups->CurrentPopup() != nullptr &&
                 dynamic_cast<POPUP_DeckSelect*>(popups->CurrentPopup());
        },
        60, "deck select open"));
    h.Frames(3);
    return dynamic_cast<POPUP_DeckSelect*>(popups->CurrentPopup());
  }
  // Matches the index a row was set up with, not its place in the panel's list. A deck without a
  // row records a failure and gives null.
  UIPopupDeckSelectContent* Row(POPUP_DeckSelect& popup, int deck) {
    for (DP2ListItemBase* row : popup.m_CardListPanel->GetList()) {
      auto* content = row->ItemComponent<UIPopupDeckSelectContent>();
      if (content != nullptr && content->DeckIndex() == deck) return content;
    }
    ADD_FAILURE() << "no row for deck " << deck;
    return nullptr;
  }

  // s is built from h, and members are constructed in declaration order, so h has to stay above s.
  engine::testing::Harness h;
  CardScene s{h};
  std::optional<int> answer;
};

TEST_F(DeckSelectTest, TheTimeOutHandsOverThePickOrMinusOne) {
  struct Case {
    const char* what;
    std::vector<int> clicks;  // rows clicked, in order
    int answer;
  };
  // A second click on the same row takes the pick back, and a click on another row moves it: {1,
  // 1} ends with -1, {0, 1} with 1.
  for (const Case& c :
       {Case{"nothing picked", {}, -1}, Case{"a pick", {1}, 1},
        Case{"picked again is no pick", {1, 1}, -1}, Case{"the last pick", {0, 1}, 1}}) {
    SCOPED_TRACE(c.what);
    answer.reset();
    POPUP_DeckSelect* popup = Open(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_TopInformation->alpha(), 1.0f);
    EXPECT_EQ(popup->m_CenterInformation->alpha(), 0.0f);
    for (int deck : c.clicks) Row(*popup, deck)->OnClickedDeck();
    int selected = 0;
    for (DP2ListItemBase* row : popup->m_CardListPanel->GetList()) {
      auto* content = row->ItemComponent<UIPopupDeckSelectContent>();
      selected += content != nullptr && content->Selected() ? 1 : 0;
    }
    EXPECT_EQ(selected, c.answer >= 0 ? 1 : 0) << "one row at most is selected";
    // One second into a time-out of two the callback must not have run; the wait below then lets
    // the rest pass.
    h.Seconds(1.0f);
    EXPECT_FALSE(answer.has_value()) << "still running";
    ASSERT_TRUE(
        h.RunUntil([&] { return answer.has_value(); }, 240, "the time-out closes the popup"));
    EXPECT_EQ(*answer, c.answer);
    h.Frames(3);
  }
}

TEST_F(DeckSelectTest, WithoutATimeOutItWaitsAndRowsPackOwnedCards) {
  // A time-out of 0 means none: the information shows in the centre label instead of the top one,
  // and no answer comes by itself.
  POPUP_DeckSelect* popup = Open(0);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->m_TopInformation->alpha(), 0.0f);
  EXPECT_EQ(popup->m_CenterInformation->alpha(), 1.0f);
  EXPECT_EQ(Row(*popup, 0)->ShownCards(), (std::vector<int32_t>{101, 102}))
      << "packed from the first slot";
  EXPECT_EQ(Row(*popup, 1)->ShownCards(), (std::vector<int32_t>{103, 104, 105}))
      << "only as many as there are slots";
  h.Seconds(5.0f);
  EXPECT_FALSE(answer.has_value());
}

TEST(DeckGuideCacheTest, OnlyAPlainFileNameIsCached) {
  engine::testing::Harness h;
  struct Case {
    std::string url;
    bool cached;
  };
  // The explicit length 37 keeps the embedded null in the string: 27 characters up to the last
  // slash, 5 for a.png, the null, and 4 for .dat. Without it the string would end at a.png, a
  // plain name.
  const Case cases[] = {
      {"https://cdn.example/guides/deck_12.png", true},
      {"https://cdn.example/guides/", false},
      {"https://cdn.example/guides/..", false},
      {"https://cdn.example/guides/.", false},
      {"https://cdn.example/guides/..\\..\\save.dat", false},
      {std::string("https://cdn.example/guides/a.png\0.dat", 37), false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const std::string path = POPUP_DeckGuide::CachePath(c.url);
    EXPECT_EQ(!path.empty(), c.cached);
    if (c.cached) {
      EXPECT_NE(path.find("DeckGuide"), std::string::npos);
    }
  }
  int logged = 0;
  for (const std::string& line : h.log().warnings())
    logged += line.find("shown without caching") != std::string::npos;
  EXPECT_EQ(logged, 6) << "one line for each URL not cached";
}

}  // namespace
