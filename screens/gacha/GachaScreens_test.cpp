// The gacha templates: every one instantiates with its base and binds every field it must.
#include "screens/gacha/GachaScreens.h"

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/assets/UnboundRefs.h"
#include "engine/testing/Harness.h"
#include "ui/PageBase.h"
#include "ui/PopupBase.h"

namespace {

// Checks each registered template and then a copy of it, since a reference can be bound in the
// template and still be lost when it is copied.
TEST(GachaTemplatesTest, EveryTemplateInstantiatesWithItsBaseAndEveryRequiredFieldBound) {
  engine::testing::Harness h;
  engine::TemplateRegistry::Clear();
  RegisterGachaTemplates();
  const std::vector<std::string> paths = engine::TemplateRegistry::Paths();
  // The count is exact, so a template added to or dropped from RegisterGachaTemplates fails here
  // until the number follows.
  EXPECT_EQ(paths.size(), 8u);
  engine::GameObject& holder = engine::GameObject::Create("Holder");
  holder.SetActive(false);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    engine::GameObject* tmpl = engine::TemplateRegistry::Get(path);
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(engine::UnboundRefs(*tmpl), std::vector<std::string>{});
    engine::GameObject& copy = engine::Instantiate(*tmpl, &holder.transform());
    EXPECT_EQ(engine::UnboundRefs(copy), std::vector<std::string>{});
    // The text after the last slash must be the object's name:
    // Prefabs/POPUP/POPUP_GachaShopPurchase must give a copy named POPUP_GachaShopPurchase.
    EXPECT_EQ(path.substr(path.rfind('/') + 1), copy.name());
    const bool popup = path.rfind("Prefabs/POPUP/", 0) == 0;
    EXPECT_TRUE(popup ? copy.GetComponent<PopupBase>() != nullptr
                      : copy.GetComponent<PageBase>() != nullptr);
  }
  EXPECT_EQ(h.log().errors(), std::vector<std::string>{});
  engine::TemplateRegistry::Clear();
}

}  // namespace
