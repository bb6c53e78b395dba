/*
 * Tests the filter popup at two levels: the pure bit rule of Toggle on its own, and the open popup
 * inside a running card scene. The fixture opens the popup through the same static call a card
 * list would use and records what the close callback receives. A test then drives toggles or
 * buttons, reads the popup's current sets, and after OK compares the recorded button and sets. The
 * button tests go through taps and captions found in the scene tree, the others call the methods
 * directly.
 */
#include "screens/cards/POPUP_CardFilter.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/testing/Harness.h"
#include "kvl/testing/StringTable.h"
#include "screens/cards/CardScene_test.h"
#include "ui/PopupManager.h"
#include "ui/ScreenScene_test.h"

namespace {

using card_testing::CardScene;
using eGrid = POPUP_CardFilter::eGrid;

// Each case is one exclusive-or: 255 with bit 1 gives 254, and the same bit applied again gives
// 255 back. A result of zero is the refusal, as with 4 and bit 4. An empty starting set is
// accepted, since 0 with bit 8 gives 8.
TEST(CardFilterToggleTest, TheLastBitOfASetIsRefused) {
  struct Case {
    int32_t set, bit;
    std::optional<int32_t> result;
  };
  for (const Case& c : {Case{255, 1, 254}, Case{254, 1, 255}, Case{4, 4, std::nullopt},
                        Case{0, 8, 8}, Case{31, 16, 15}, Case{16, 16, std::nullopt}}) {
    SCOPED_TRACE(c.set);
    EXPECT_EQ(POPUP_CardFilter::Toggle(c.set, c.bit), c.result);
  }
}

// Holds the scene and what the popup handed back: answer stays empty until the popup closes, so it
// doubles as the closed flag for the waits.
class CardFilterPopupTest : public ::testing::Test {
 protected:
  POPUP_CardFilter* Open(int32_t grade, int32_t race, int32_t type) {
    POPUP_CardFilter::OpenPopup(grade, race, type, [this](int button, const ValueArray& params) {
      answer = button;
      // A parameter that is not an int32_t is recorded as -1, so a wrong type shows up in the
      // comparison of the sets instead of dereferencing a null pointer.
      for (const auto& p : params) sets.push_back(p.As<int32_t>() ? *p.As<int32_t>() : -1);
    });
    PopupManager* popups = PopupManager::Instance();
    EXPECT_TRUE(h.RunUntil(
        [&] { return dynamic_cast<POPUP_CardFilter*>(popups->CurrentPopup()) != nullptr; }, 60));
    h.Frames(3);
    return dynamic_cast<POPUP_CardFilter*>(popups->CurrentPopup());
  }
  // The harness must be declared before the scene, because members are built in declaration order
  // and the scene is constructed from it.
  engine::testing::Harness h;
  CardScene s{h};
  std::optional<int> answer;
  std::vector<int32_t> sets;
};

TEST_F(CardFilterPopupTest, TogglesFlipBitsKeepOneOnAndOkHandsBackTheSets) {
  ASSERT_TRUE(s.Start());
  CardScene::Login({});
  POPUP_CardFilter* popup = Open(255, 1, 0);
  ASSERT_NE(popup, nullptr);
  // Race: only Human on; clicking it is refused.
  const auto& races = popup->Checks(eGrid::Race);
  // Seven toggles, one for each bit of the full race set 127.
  ASSERT_EQ(races.size(), 7u);
  EXPECT_TRUE(races[0]->IsOn());
  EXPECT_FALSE(races[1]->IsOn());
  // Human is bit 1 and the set is 1, so flipping it would give 0; the popup must keep both the set
  // and the toggle's look.
  races[0]->OnClick();
  EXPECT_EQ(popup->CurrentSet(eGrid::Race), 1);
  EXPECT_TRUE(races[0]->IsOn());
  // Type: passed as 0, every toggle off; the first click adds a bit.
  for (const auto& check : popup->Checks(eGrid::Type)) EXPECT_FALSE(check->IsOn());
  // Index 2 holds bit 4, so the empty set becomes 4.
  popup->Checks(eGrid::Type)[2]->OnClick();
  EXPECT_EQ(popup->CurrentSet(eGrid::Type), 4);
  // Grade: from all, take grade 2 off.
  popup->Checks(eGrid::Grade)[1]->OnClick();
  // Index 1 holds bit 2: 255 without 2 is 253.
  EXPECT_EQ(popup->CurrentSet(eGrid::Grade), 253);
  EXPECT_FALSE(popup->Checks(eGrid::Grade)[1]->IsOn());
  popup->OnClickedOk();
  ASSERT_TRUE(h.RunUntil([&] { return answer.has_value(); }, 120, "closed"));
  EXPECT_EQ(*answer, 1);
  // The order is grade, race, type, and a caller reads them by position.
  EXPECT_EQ(sets, (std::vector<int32_t>{253, 1, 4}));
}

// The buttons read as the player reads them; the grid's "all" and the reset button fill the sets.
TEST_F(CardFilterPopupTest, TheAllResetAndOkButtonsReadTheirCaptionsAndFillTheSets) {
  ASSERT_TRUE(s.Start());
  LoadEnglishStringTable();
  CardScene::Login({});
  POPUP_CardFilter* popup = Open(1, 1, 1);
  ASSERT_NE(popup, nullptr);
  for (const char* name : {"Grade", "Race", "Type"}) {
    EXPECT_EQ(
        h.Find<UILabel>(std::string("**/POPUP_CardFilter/**/Btn_") + name + "All/Text")->text(),
        "All");
  }
  EXPECT_EQ(h.Find<UILabel>("**/POPUP_CardFilter/**/Btn_Init/Text")->text(), "Reset");
  EXPECT_EQ(h.Find<UILabel>("**/POPUP_CardFilter/**/Btn_Ok/Text")->text(), "OK");
  // Only the tapped grid may change: race goes from 1 to 127 while grade keeps the 1 it was opened
  // with.
  h.Tap("**/POPUP_CardFilter/**/Btn_RaceAll");
  EXPECT_EQ(popup->CurrentSet(eGrid::Race), 127);
  EXPECT_EQ(popup->CurrentSet(eGrid::Grade), 1);
  h.Tap("**/POPUP_CardFilter/**/Btn_Init");
  EXPECT_EQ(popup->CurrentSet(eGrid::Grade), 255);
  EXPECT_EQ(popup->CurrentSet(eGrid::Type), 31);
  screens_testing::TapClosing(h, "**/POPUP_CardFilter/**/Btn_Ok");
  ASSERT_TRUE(h.RunUntil([&] { return answer.has_value(); }, 120, "closed"));
  EXPECT_EQ(sets, (std::vector<int32_t>{255, 127, 31}));
  // The string table is a singleton that outlives the test, so it is dropped here to keep English
  // captions out of later tests.
  KVL::ClientStringData::ClearInstance();
}

// The dynamic casts check that each grid is built from its own toggle class, not from the plain
// base toggle. Opening with type set 1 gives one toggle that is on and one that is off in the same
// grid to compare.
TEST_F(CardFilterPopupTest, EachGridsTogglesTakeTheValueOfTheirBitAndGreyTheirIconWhenOff) {
  ASSERT_TRUE(s.Start());
  CardScene::Login({});
  POPUP_CardFilter* popup = Open(255, 127, 1);
  ASSERT_NE(popup, nullptr);
  auto* grade = dynamic_cast<UIPopupCardFilterCheckGrade*>(popup->Checks(eGrid::Grade)[2].get());
  ASSERT_NE(grade, nullptr);
  // Index 2 holds bit 4, the third bit, and grades count from 1.
  EXPECT_EQ(grade->Grade(), 3);
  auto* race = dynamic_cast<UIPopupCardFilterCheckRace*>(popup->Checks(eGrid::Race)[0].get());
  ASSERT_NE(race, nullptr);
  EXPECT_EQ(race->RaceType(), eCARD_RACE_TYPE::Human);
  auto* on = dynamic_cast<UIPopupCardFilterCheckType*>(popup->Checks(eGrid::Type)[0].get());
  auto* off = dynamic_cast<UIPopupCardFilterCheckType*>(popup->Checks(eGrid::Type)[1].get());
  ASSERT_NE(on, nullptr);
  ASSERT_NE(off, nullptr);
  EXPECT_NE(on->CardType(), off->CardType());
  ASSERT_NE(on->m_ButtonIcon->IconSprite(), nullptr);
  ASSERT_NE(off->m_ButtonIcon->IconSprite(), nullptr);
  EXPECT_FALSE(on->m_ButtonIcon->IconSprite()->spriteName().ends_with("_gray"));
  EXPECT_TRUE(off->m_ButtonIcon->IconSprite()->spriteName().ends_with("_gray"))
      << "the off toggle is grey";
  // Switching it on draws the icon in colour.
  off->OnClick();
  EXPECT_FALSE(off->m_ButtonIcon->IconSprite()->spriteName().ends_with("_gray"));
}

}  // namespace
