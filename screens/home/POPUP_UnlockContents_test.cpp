#include "screens/home/POPUP_UnlockContents.h"

#include <gtest/gtest.h>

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
  void PressOK() {
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(h_.ScreenPointOf("**/POPUP_UnlockContents/Frame/Btn_OK", point, &why)) << why;
    h_.TapAt(point);
    h_.Frames(30);
  }

  engine::testing::Harness h_;
  home_testing::HomeScene s_{h_};
};

TEST_F(POPUP_UnlockContentsTest, ThreeContentsShowOneAfterTheOtherInPlaceAndTheLastCloses) {
  std::vector<int> closes;
  POPUP_UnlockContents::OpenPopup({Content("Raid"), Content("PvP_Arena"), Content("SoulTower")},
                                  [&](int button, const ValueArray&) { closes.push_back(button); });
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(30);
  for (const char* shown : {"Raid", "PvP_Arena", "SoulTower"}) {
    SCOPED_TRACE(shown);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->ShownContent(), shown);
    EXPECT_NE(Current()->m_DescText->text().find(std::string("TBL_AccountLevel_UnlockNotifyText_") +
                                                 shown),
              std::string::npos);
    EXPECT_TRUE(closes.empty());
    PressOK();
  }
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(closes.size(), 1u);
}

TEST_F(POPUP_UnlockContentsTest, TheCustomFormShowsItsMessageAndClosesAtOnce) {
  bool closed = false;
  POPUP_UnlockContents::OpenPopupCustom("icon_soultower", "PAGE_SoulTower_Unlock",
                                        [&](int, const ValueArray&) { closed = true; });
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(30);
  ASSERT_NE(Current(), nullptr);
  EXPECT_NE(Current()->m_DescText->text().find("PAGE_SoulTower_Unlock"), std::string::npos);
  PressOK();
  EXPECT_TRUE(closed);
}

}  // namespace
