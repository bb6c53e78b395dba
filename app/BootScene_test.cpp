#include "app/BootScene.h"

#include <gtest/gtest.h>

#include "engine/assets/TemplateRegistry.h"
#include "engine/testing/Harness.h"
#include "ui/Tooltip.h"
#include "ui/TooltipManager.h"
#include "ui/TooltipPort.h"

namespace {

// The pages and popups reach the scene's tooltips only through the port.
TEST(BootSceneTest, TheTooltipPortReachesTheSceneTooltipsUnderTheCommonRoot) {
  engine::testing::Harness h;
  BootScene::RegisterResources();
  {
    BootScene::Objects scene = BootScene::Build();
    ASSERT_NE(scene.tooltips, nullptr);
    // GameMain's first page load closes every tooltip; the test shows one after it.
    h.Frames(5);
    TooltipPort::Get().Init();
    Tooltip* first = scene.tooltips->FirstLayer();
    Tooltip* second = scene.tooltips->SecondLayer();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->transform().parent(), &scene.tooltips->m_CommonRoot->transform());
    EXPECT_EQ(second->transform().parent(), &scene.tooltips->m_CommonRoot->transform());

    TooltipPort::Get().ShowHelpTooltip("Spend gold here");
    h.Frames(2);
    EXPECT_TRUE(first->IsShowing());
    TooltipPort::Get().Close();
    h.Frames(2);
    EXPECT_FALSE(first->IsShowing());
  }
  TooltipPort::Reset();
  engine::TemplateRegistry::Clear();
}

}  // namespace
