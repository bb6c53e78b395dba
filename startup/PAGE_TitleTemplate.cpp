// PAGE_Title's template: the background that starts the game when touched, the texts and the
// sign-in buttons.
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UITexture.h"
#include "startup/PAGE_Title.h"
#include "ui/TemplateParts.h"

void RegisterPAGE_TitleTemplate() {
  engine::TemplateRegistry::Register("Prefabs/PAGE/PAGE_Title", [](engine::TemplateBuilder& b) {
    using namespace template_parts;
    engine::TemplateNode root = b.Root(PAGE_Title::kPageName).Layer(kUILayer);
    PAGE_Title& page = root.Add<PAGE_Title>();
    page.m_PageName = PAGE_Title::kPageName;
    const auto button = [&](const engine::TemplateNode& parent, const char* name,
                            const engine::Vector3& at, int width, int height, int depth,
                            const char* method) -> UISprite& {
      engine::TemplateNode node = Child(parent, name, at);
      UISprite& sprite = Widget<UISprite>(node, width, height, depth);
      Collider(sprite);
      EventDelegate::Add(node.Add<UIEventTrigger>().onClick, EventDelegate(&page, method));
      return sprite;
    };
    page.m_BackgroundCollider =
        &button(root, "BackgroundCollider", {0, 0, 0}, 1440, 960, 0, "OnTouchToStart");
    page.m_VersionText = &Widget<UILabel>(Child(root, "VersionText", {560, -440, 0}), 300, 30, 2);
    page.m_LoggingInText = &Widget<UILabel>(Child(root, "LoggingInText", {0, -300, 0}), 900, 40, 2);
    page.m_TouchToStartText =
        &Widget<UILabel>(Child(root, "TouchToStartText", {0, -250, 0}), 600, 50, 2);
    engine::TemplateNode parent = Child(root, "LoginBtnParent", {0, -200, 0});
    page.m_LoginBtnParent = &Widget<UIWidget>(parent, 900, 200, 3);
    engine::TemplateNode multi = Child(parent, "LoginMulti");
    page.m_LoginMulti = &Widget<UIWidget>(multi, 900, 120, 3);
    page.m_LoginPlatform =
        &button(multi, "LoginPlatform", {-300, 0, 0}, 260, 100, 4, "OnPlatformClicked");
    page.m_LoginIDPW = &button(multi, "LoginIDPW", {0, 0, 0}, 260, 100, 4, "OnIDPWClicked");
    page.m_LoginGuest = &button(multi, "LoginGuest", {300, 0, 0}, 260, 100, 4, "OnGuestClicked");
    page.m_LoginSinglePlatform =
        &button(parent, "LoginSinglePlatform", {0, 0, 0}, 500, 100, 4, "OnSinglePlatformClicked");
    page.m_PatchRecovery =
        &button(root, "PatchRecovery", {620, 400, 0}, 120, 80, 5, "OnPatchRecoveryClicked");
    page.m_AccountSelect =
        &button(root, "AccountSelect", {480, 400, 0}, 120, 80, 5, "OnAccountSelectClicked");
    // The brand image and title: no region's brand assets are part of this build.
    engine::TemplateNode image = Child(root, "BIImage", {0, 150, 0});
    Widget<UITexture>(image, 600, 300, 1);
    page.m_BIImage = &image.Add<WQYarrow_ImageLoader>();
    engine::TemplateNode title = Child(root, "BITitle", {0, 0, 0});
    Widget<UITexture>(title, 600, 150, 1);
    page.m_BITitle = &title.Add<WQYarrow_ImageLoader>();
  });
}
