// The developer's patch check: the three icons with the sprite names they show, and the patch
// pass it opens.
#include "startup/PatchTest.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "startup/POPUP_Download.h"
#include "startup/StartScene_test.h"
#include "ui/PopupManager.h"

namespace {

TEST(PatchTestTest, ShowsEachIconWithItsNameAndOpensAPassWithoutRecovery) {
  engine::testing::Harness h;
  start_testing::StartScene s{h};
  ASSERT_TRUE(s.shell.Boot());
  engine::GameObject& root = engine::GameObject::Create("PatchTest");
  // Start reads all six references, so the root stays inactive until they are set; an active root
  // could start the component with empty ones.
  root.SetActive(false);
  PatchTest& check = root.AddComponent<PatchTest>();
  // Builds one icon and its label under the inactive root, writing both back through the
  // references passed in; UISprite is added before UIIcon on the same object.
  const auto icon = [&](const char* name, engine::Ref<UIIcon>& iconRef,
                        engine::Ref<UILabel>& label) {
    engine::GameObject& object = engine::GameObject::Create(name, &root.transform());
    object.AddComponent<UISprite>();
    iconRef = &object.AddComponent<UIIcon>();
    label = &engine::GameObject::Create(std::string(name) + "Name", &root.transform())
                 .AddComponent<UILabel>();
  };
  icon("Equip", check.m_EquipIcon, check.m_EquipIconName);
  icon("Skill", check.m_SkillIcon, check.m_SkillIconName);
  icon("Rune", check.m_RuneIcon, check.m_RuneIconName);
  root.SetActive(true);
  h.Frames(2);
  EXPECT_EQ(check.m_EquipIconName->text(), "icon_equip_ArmorA");
  EXPECT_EQ(check.m_SkillIconName->text(), "icon_skill_AcidPoison");
  EXPECT_EQ(check.m_RuneIconName->text(), "icon_rune_1");

  check.OnClickPatch();
  // The popup may not be in the scene as soon as the click returns, so the test runs on until it
  // is found.
  ASSERT_TRUE(h.RunUntil([&] { return h.Find<POPUP_Download>("**/POPUP_Download") != nullptr; }, 30,
                         "the popup"));
  // A property record of another type makes the cast give null, which the next assertion stops on
  // before m_Recovery is read.
  auto* record = dynamic_cast<PopupDownloadProperty*>(
      h.Find<POPUP_Download>("**/POPUP_Download")->GetProperty());
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->m_Recovery);
  EXPECT_EQ(record->m_PopupBlockAlpha, 0.5f);
}

}  // namespace
