#include "ui/UITemplates.h"

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/assets/UnboundRefs.h"
#include "engine/testing/Harness.h"
#include "ui/PageBase.h"
#include "ui/PopupBase.h"
#include "ui/SpriteStates_test.h"
#include "ui/Tooltip.h"
#include "ui/UIBase.h"

namespace {

// Every template of the library: a copy carries the base its folder calls for on its root, is
// named after its path, and binds every field a template must bind.
TEST(UITemplatesTest, EveryTemplateInstantiatesWithItsBaseAndEveryRequiredFieldBound) {
  engine::testing::Harness h;
  engine::TemplateRegistry::Clear();
  RegisterUITemplates();
  const std::vector<std::string> paths = engine::TemplateRegistry::Paths();
  EXPECT_EQ(paths,
            (std::vector<std::string>{
                "Prefabs/COMMON/Tooltip", "Prefabs/POPUP/POPUP_InputText",
                "Prefabs/POPUP/POPUP_Message", "Prefabs/POPUP/POPUP_MultiRewardItem",
                "Prefabs/POPUP/POPUP_NumberInput", "Prefabs/POPUP/POPUP_Progress",
                "Prefabs/POPUP/POPUP_RewardItem", "Prefabs/POPUP/POPUP_RewardPack",
                "Prefabs/UI/UI_CardLarge", "Prefabs/UI/UI_CardMiddle", "Prefabs/UI/UI_CardPiece",
                "Prefabs/UI/UI_CardSmall", "Prefabs/UI/UI_Equip", "Prefabs/UI/UI_EquipSet",
                "Prefabs/UI/UI_GameItem", "Prefabs/UI/UI_Skill", "Prefabs/UI/UI_UseItem"}));
  engine::GameObject& holder = engine::GameObject::Create("Holder");
  holder.SetActive(false);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    engine::GameObject* tmpl = engine::TemplateRegistry::Get(path);
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(engine::UnboundRefs(*tmpl), std::vector<std::string>{});
    engine::GameObject& copy = engine::Instantiate(*tmpl, &holder.transform());
    EXPECT_EQ(engine::UnboundRefs(copy), std::vector<std::string>{});
    EXPECT_EQ(path.substr(path.rfind('/') + 1), copy.name());
    const std::string folder = path.substr(0, path.rfind('/'));
    const bool rightBase = folder == "Prefabs/POPUP"    ? copy.GetComponent<PopupBase>() != nullptr
                           : folder == "Prefabs/PAGE"   ? copy.GetComponent<PageBase>() != nullptr
                           : folder == "Prefabs/UI"     ? copy.GetComponent<UIBase>() != nullptr
                           : folder == "Prefabs/COMMON" ? copy.GetComponent<Tooltip>() != nullptr
                                                        : false;
    EXPECT_TRUE(rightBase) << folder;
  }
  EXPECT_EQ(h.log().Count(engine::LogType::Error), 0);
  engine::TemplateRegistry::Clear();
}

// The card faces' colour frames, the user tooltip's supporter mark and the reward pack's title
// frames draw a sprite per state.
TEST(UITemplatesTest, EveryMultiSpriteNamesADifferentSpriteForEachState) {
  template_testing::ExpectEveryMultiSpriteNamesItsStates(RegisterUITemplates);
}

}  // namespace
