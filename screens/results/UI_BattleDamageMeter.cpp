/*
 * Holds the deck data of one or two sides and logs each accepted open or close request while
 * switching the window's object on or off. InitMeter has to come before Open; Uninit empties both
 * the data and the log.
 */
#include "screens/results/UI_BattleDamageMeter.h"

#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "ui/TemplateParts.h"

void UI_BattleDamageMeter::InitMeter(const C_BattleDamageMeterDeckData& user,
                                     const std::optional<C_BattleDamageMeterDeckData>& enemy) {
  mUser = user;
  mEnemy = enemy;
}

void UI_BattleDamageMeter::Open(bool open, bool firstShow, std::optional<std::vector<std::int64_t>> order) {
  // Without user data the call is dropped whole: nothing is logged and the object keeps its state.
  // After InitMeter, Open(true) then Open(false) leaves two entries and an inactive object.
  if (!mUser) return;
  mOpenCalls.push_back({open, firstShow, std::move(order)});
  gameObject().SetActive(open);
}

void UI_BattleDamageMeter::Uninit() {
  mUser.reset();
  mEnemy.reset();
  mOpenCalls.clear();
  UIBase::Uninit();
}

void RegisterUI_BattleDamageMeterTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/UI/") + UI_BattleDamageMeter::kTemplateName,
                                     [](engine::TemplateBuilder& b) {
                                       engine::TemplateNode root = b.Root(UI_BattleDamageMeter::kTemplateName);
                                       root.Layer(template_parts::kUILayer);
                                       root.Add<UIPanel>();
                                       template_parts::Widget<UIWidget>(root, 600, 400, 1);
                                       root.Add<UI_BattleDamageMeter>();
                                     });
}
