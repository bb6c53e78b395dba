/*
 * Opens the three card screens through their ports in a running scene and checks that each appears
 * or reports its closing. One popup is dealt with at a time, because the test sees only the
 * current one.
 */
#include "screens/cards/CardScreens.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/testing/Harness.h"
#include "net/messages/CS_CardDeckGuideConfig.h"
#include "screens/cards/CardScene_test.h"
#include "screens/cards/POPUP_CardBookDetail.h"
#include "screens/cards/POPUP_CollectionComplete.h"
#include "screens/cards/POPUP_DeckGuide.h"
#include "ui/PopupManager.h"

namespace {

using card_testing::CardScene;

// The harness is declared before the scene because the scene is built on it; members are destroyed
// in reverse order, so the scene also goes first.
class CardScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Start());
    CardScene::Login({});
  }
  PopupBase* Current() const { return PopupManager::Instance()->CurrentPopup(); }
  engine::testing::Harness h;
  CardScene s{h};
};

TEST_F(CardScreensTest, ThePortsOpenTheCardScreens) {
  CardScreensPort screens;
  screens.OpenCardBookDetail(102, true);
  ASSERT_TRUE(h.RunUntil([&] { return dynamic_cast<POPUP_CardBookDetail*>(Current()) != nullptr; },
                         60, "book detail"));
  EXPECT_EQ(static_cast<POPUP_CardBookDetail*>(Current())->CurrentCardIDN(), 102);
  Current()->Close();
  // Closing takes frames, so the test waits until no popup is current before opening the next.
  ASSERT_TRUE(h.RunUntil([&] { return Current() == nullptr; }, 60, "closed"));

  std::optional<int> guide_closed;
  CS_CardDeckGuideConfig guide;
  guide.card_idn = 101;
  ASSERT_TRUE(CardScreens::OpenDeckGuide(guide, [&](int button) { guide_closed = button; }));
  ASSERT_TRUE(h.RunUntil([&] { return dynamic_cast<POPUP_DeckGuide*>(Current()) != nullptr; }, 60,
                         "deck guide"));
  Current()->Close();
  ASSERT_TRUE(h.RunUntil([&] { return guide_closed.has_value(); }, 60, "guide closed"));

  std::optional<int> complete_closed;
  // Collection 77 is unknown, and nothing here closes the popup: the callback has to come without
  // any tap.
  CardScreens::OpenCollectionComplete(
      {77}, nullptr, [&](int button, const ValueArray&) { complete_closed = button; });
  ASSERT_TRUE(
      h.RunUntil([&] { return complete_closed.has_value(); }, 60, "unknown collection closes"));
}

}  // namespace
