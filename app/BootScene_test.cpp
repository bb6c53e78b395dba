#include "app/BootScene.h"

#include <gtest/gtest.h>

#include "engine/assets/TemplateRegistry.h"
#include "engine/testing/Harness.h"
#include "ui/Tooltip.h"
#include "ui/TooltipManager.h"

namespace {

// The pages and popups reach the scene's tooltips through the manager that woke in it.
TEST(BootSceneTest, TheCurrentTooltipManagerIsTheScenesWithItsLayersUnderTheCommonRoot) {
  engine::testing::Harness h;
  BootScene::RegisterResources();
  {
    BootScene::Objects scene = BootScene::Build();
    ASSERT_NE(scene.tooltips, nullptr);
    // GameMain's first page load closes every tooltip; the test shows one after it.
    h.Frames(5);
    ASSERT_EQ(TooltipManager::Current(), scene.tooltips);
    TooltipManager::Current()->Init();
    Tooltip* first = scene.tooltips->FirstLayer();
    Tooltip* second = scene.tooltips->SecondLayer();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->transform().parent(), &scene.tooltips->m_CommonRoot->transform());
    EXPECT_EQ(second->transform().parent(), &scene.tooltips->m_CommonRoot->transform());

    TooltipManager::Current()->ShowHelpTooltip("Spend gold here");
    h.Frames(2);
    EXPECT_TRUE(first->IsShowing());
    TooltipManager::Current()->Close();
    h.Frames(2);
    EXPECT_FALSE(first->IsShowing());

    engine::Destroy(scene.tooltips);
    h.Frames(1);
    EXPECT_EQ(TooltipManager::Current(), nullptr) << "a destroyed manager is no longer the scene's";
  }
  engine::TemplateRegistry::Clear();
}

}  // namespace
