#include "app/BootScene.h"

#include <gtest/gtest.h>

#include "data/FontPort.h"
#include "data/LocalizeManager.h"
#include "data/PlayerLocalizePort.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Color32.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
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

// A screen's named colour reaches its label in the running client, not only in tests that attach
// presets themselves.
TEST(BootSceneTest, ALabelTakesANamedColourPresetThroughTheScenesRoot) {
  engine::testing::Harness h;
  BootScene::RegisterResources();
  {
    BootScene::Objects scene = BootScene::Build(false);
    engine::GameObject& go = engine::GameObject::Create("Label");
    go.transform().SetParent(&scene.uiRoot->transform(), false);
    UILabel& label = go.AddComponent<UILabel>();
    label.ApplyColorPreset("GoldGraStrong");
    EXPECT_TRUE(label.applyGradient());
    EXPECT_EQ(label.gradientTop(), engine::Color(engine::Color32(255, 232, 151, 255)));
    EXPECT_EQ(label.gradientBottom(), engine::Color(engine::Color32(169, 83, 19, 255)));
  }
  engine::TemplateRegistry::Clear();
}

// The language's font reaches the scene's main font: the start-up's language and each language
// picked later point its replacement at their own font, and the account keeps the font's name.
class NamedFonts : public FontPort {
 public:
  std::unique_ptr<UIFont> MakeFont(std::string_view font_asset_name) override {
    if (font_asset_name == "Missing") return nullptr;
    return std::make_unique<UIFont>(std::string(font_asset_name));
  }
};

TEST(BootSceneTest, ALanguagesFontReplacesTheScenesMainFont) {
  engine::testing::Harness h;
  BootScene::RegisterResources();
  FontPort::Install(std::make_unique<NamedFonts>());
  {
    BootScene::Objects scene = BootScene::Build();
    h.Frames(5);  // GameMain's start-up loads the device's language
    UIFont* main = scene.localize->m_MainFontReference.get();
    ASSERT_NE(main, nullptr) << "the scene names its main font";

    CS_LocalizeConfig korean;
    korean.localize = "Korean";
    korean.font_asset_name = "Nanum";
    scene.localize->LoadConfig(korean);
    ASSERT_NE(main->replacement().get(), nullptr);
    EXPECT_EQ(main->replacement()->name(), "Nanum");
    EXPECT_EQ(PlayerLocalizePort::Get().AccountFontName(), "Nanum");
    engine::Ref<UIFont> nanum = main->replacement();

    CS_LocalizeConfig chinese;
    chinese.localize = "ChineseTW";
    chinese.font_asset_name = "Ming";
    scene.localize->LoadConfig(chinese);
    EXPECT_EQ(main->replacement()->name(), "Ming");
    EXPECT_EQ(nanum.get(), nullptr) << "the replaced font is destroyed";
    EXPECT_EQ(PlayerLocalizePort::Get().AccountFontName(), "Ming");

    chinese.font_asset_name = "Missing";
    scene.localize->LoadConfig(chinese);
    EXPECT_EQ(main->replacement()->name(), "Ming") << "a font that cannot be made changes nothing";
    EXPECT_EQ(PlayerLocalizePort::Get().AccountFontName(), "Ming");
  }
  FontPort::Reset();
  PlayerLocalizePort::Reset();
  engine::TemplateRegistry::Clear();
}

}  // namespace
