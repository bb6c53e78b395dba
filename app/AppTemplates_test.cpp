#include "app/AppTemplates.h"

#include <gtest/gtest.h>

#include "app/Alarm.h"
#include "app/CompleteNotification.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/assets/UnboundRefs.h"
#include "engine/testing/Harness.h"
#include "ui/PageBase.h"

namespace {

// Every template of the shell: a copy carries its component on its root, is named after its path,
// and binds every field a template must bind.
TEST(AppTemplatesTest, EveryTemplateInstantiatesWithItsComponentAndEveryRequiredFieldBound) {
  engine::testing::Harness h;
  engine::TemplateRegistry::Clear();
  RegisterAppTemplates();
  EXPECT_EQ(engine::TemplateRegistry::Paths(),
            (std::vector<std::string>{"Prefabs/COMMON/Alarm", "Prefabs/COMMON/CompleteNotification",
                                      "Prefabs/PAGE/PAGE_Splash"}));
  engine::GameObject& holder = engine::GameObject::Create("Holder");
  holder.SetActive(false);
  for (const std::string& path : engine::TemplateRegistry::Paths()) {
    SCOPED_TRACE(path);
    engine::GameObject* tmpl = engine::TemplateRegistry::Get(path);
    ASSERT_NE(tmpl, nullptr);
    engine::GameObject& copy = engine::Instantiate(*tmpl, &holder.transform());
    EXPECT_EQ(engine::UnboundRefs(copy), std::vector<std::string>{});
    EXPECT_EQ(path.substr(path.rfind('/') + 1), copy.name());
    const bool rightComponent = copy.GetComponent<Alarm>() != nullptr ||
                                copy.GetComponent<CompleteNotification>() != nullptr ||
                                copy.GetComponent<PageBase>() != nullptr;
    EXPECT_TRUE(rightComponent);
  }
  EXPECT_EQ(engine::TemplateRegistry::Get("Prefabs/PAGE/PAGE_Splash")
                ->GetComponent<PageBase>()
                ->m_PageName,
            "PAGE_Splash");
  EXPECT_EQ(h.log().Count(engine::LogType::Error), 0);
  engine::TemplateRegistry::Clear();
}

}  // namespace
