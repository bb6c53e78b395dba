#include "startup/PAGE_PageRelay.h"

#include <string>

#include "app/GameMain.h"
#include "engine/assets/TemplateRegistry.h"
#include "ui/TemplateParts.h"

PAGE_PageRelay::PAGE_PageRelay() {
  mPlayMainMusic = false;
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
}

void PAGE_PageRelay::BeginFinished() {
  PageBase::BeginFinished();
  GameMain* main = GameMain::Instance();
  if (main == nullptr) return;
  const ValueArray& parameters = Params();
  const std::string* target = parameters.empty() ? nullptr : parameters[0].As<std::string>();
  if (target == nullptr || target->empty()) {
    main->LoadPage("PAGE_Main");
  } else if (parameters.size() > 1) {
    main->LoadPageCheck(*target, "", ValueArray(parameters.begin() + 1, parameters.end()));
  } else {
    main->LoadPage(*target);
  }
}

void RegisterPAGE_PageRelayTemplate() {
  engine::TemplateRegistry::Register("Prefabs/PAGE/PAGE_PageRelay", [](engine::TemplateBuilder& b) {
    engine::TemplateNode root = b.Root(PAGE_PageRelay::kPageName).Layer(template_parts::kUILayer);
    root.Add<PAGE_PageRelay>().m_PageName = PAGE_PageRelay::kPageName;
  });
}
