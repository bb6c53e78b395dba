/*
 * Drives the unlock popup through its OK button in a running home scene. Besides the popup's own
 * state, the tests read s_.calls, a log of effect and sound calls as text, to see what was played
 * and how often. One test walks a list of three contents to its end, the other closes the custom
 * form with one press.
 */
#include "screens/home/POPUP_UnlockContents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "screens/home/HomeScene_test.h"
#include "ui/PopupBase.h"

namespace {

CS_ClientUnlockContent Content(const char* name) {
  CS_ClientUnlockContent content;
  content.unlock_content = name;
  return content;
}

class POPUP_UnlockContentsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(s_.Start()); }
  POPUP_UnlockContents* Current() const {
    PopupBase* popup = s_.shell.objects.popups->CurrentPopup();
    return popup != nullptr ? dynamic_cast<POPUP_UnlockContents*>(popup) : nullptr;
  }
  // Looks up the button's place on screen anew at each press, then runs 30 frames so that the
  // close and open animations can pass before the next check.
  void PressOK() {
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(h_.ScreenPointOf("**/POPUP_UnlockContents/Frame/Btn_OK", point, &why)) << why;
    h_.TapAt(point);
    h_.Frames(30);
  }

  // Counts exact matches of the whole entry, arguments included.
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(s_.calls.begin(), s_.calls.end(), call));
  }

  // Declared before s_, which takes it in its constructor.
  engine::testing::Harness h_;
  home_testing::HomeScene s_{h_};
};

TEST_F(POPUP_UnlockContentsTest, ThreeContentsShowOneAfterTheOtherInPlaceAndTheLastCloses) {
  std::vector<int> closes;
  POPUP_UnlockContents::OpenPopup({Content("Raid"), Content("PvP_Arena"), Content("SoulTower")},
                                  [&](int button, const ValueArray&) { closes.push_back(button); });
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(30);
  ASSERT_NE(Current(), nullptr);
  EXPECT_TRUE(home_testing::OpensWith(*Current(), *s_.shell.objects.popups,
                                      ePOPUP_ANIMATION_TYPE::Default));
  // Read from the live panel, so the expected entry does not depend on a fixed queue number.
  const int queue = Current()->m_PanelForEffect->BeginRenderQueue();
  EXPECT_EQ(Count("effect.Load:UI_UnlockContent:" + std::to_string(queue)), 1)
      << "loaded once, at the effect panel's first render queue";
  int acts = 0;
  // The passes expect 1, 2 and 3 "Act" plays: the first from Begin, the others from the swaps made
  // by the previous press.
  for (const char* shown : {"Raid", "PvP_Arena", "SoulTower"}) {
    SCOPED_TRACE(shown);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->ShownContent(), shown);
    EXPECT_EQ(Current()->m_Icon->IconName(), std::string("icon_unlock_") + shown);
    // Each content brings the effect's "Act" emitters in again; the sound is the opening's only.
    EXPECT_EQ(Count("effect.Play:UI_UnlockContent:Act"), ++acts);
    EXPECT_EQ(Count("sound.UI_OpenContents"), 1);
    EXPECT_NE(Current()->m_DescText->text().find(std::string("TBL_AccountLevel_UnlockNotifyText_") +
                                                 shown),
              std::string::npos);
    // Still empty in all three passes, as the check comes before the press; the third press is the
    // one that runs the callback.
    EXPECT_TRUE(closes.empty());
    PressOK();
  }
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(closes.size(), 1u);
  // Each of the three presses halts the effect, but it is destroyed once, when the popup itself
  // goes.
  EXPECT_EQ(Count("effect.Halt:UI_UnlockContent"), 3);
  EXPECT_EQ(Count("effect.Destroy:UI_UnlockContent"), 1);
}

TEST_F(POPUP_UnlockContentsTest, TheCustomFormShowsItsMessageAndClosesAtOnce) {
  bool closed = false;
  POPUP_UnlockContents::OpenPopupCustom("SoulTower2", "PAGE_SoulTower_Unlock",
                                        [&](int, const ValueArray&) { closed = true; });
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(30);
  ASSERT_NE(Current(), nullptr);
  // Searches for the key within the text, so other text around it does not matter.
  EXPECT_NE(Current()->m_DescText->text().find("PAGE_SoulTower_Unlock"), std::string::npos);
  // The custom icon is an unlock icon like the contents' own.
  EXPECT_EQ(Current()->m_Icon->IconName(), "icon_unlock_SoulTower2");
  EXPECT_EQ(Count("effect.Play:UI_UnlockContent:Act"), 1);
  // One press is enough, as the custom form has nothing pending.
  PressOK();
  EXPECT_TRUE(closed);
}

}  // namespace
