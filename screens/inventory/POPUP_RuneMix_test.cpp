// The rune mix presentation: the frame waits for the build-up, an unknown piece shows as invalid,
// and the close hands back the opener's parameters.
#include "screens/inventory/POPUP_RuneMix.h"

#include <gtest/gtest.h>

#include "screens/inventory/EquipmentScene_test.h"
#include "ui/PopupManager.h"

namespace {

TEST(RuneMixPopup, TheFrameShowsAfterTheBuildUpAndAnUnknownPieceIsInvalid) {
  engine::testing::Harness h;
  inventory_testing::InventoryScene s(h);
  ASSERT_TRUE(s.Start());
  inventory_testing::LoadEquipmentRows();
  int closed = 0;
  ValueArray params;
  POPUP_RuneMix::OpenPopup(999,
                           [&](int btnId, const ValueArray& p) {
                             closed = btnId;
                             params = p;
                           },
                           {7});
  ASSERT_TRUE(s.shell.RunUntilPopup());
  auto* popup = dynamic_cast<POPUP_RuneMix*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(s.Label("UIRoot/PopupRoot/POPUP_RuneMix/Frame/Name"), "Invalid");
  EXPECT_FLOAT_EQ(popup->m_Frame->alpha(), 0.0f) << "hidden during the build-up";
  h.Frames(90);
  EXPECT_FLOAT_EQ(popup->m_Frame->alpha(), 1.0f);
  s.TapClosing("UIRoot/PopupRoot/POPUP_RuneMix/Frame/Btn_Close");
  h.Frames(10);
  EXPECT_EQ(closed, -1);
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(*params[0].As<int>(), 7);
}

}  // namespace
