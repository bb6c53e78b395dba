/*
 * Drives the button's click against a scene with a popup manager and a shell that records page
 * loads. Each test builds a button through the fixture, clicks it directly, then looks at the
 * current popup or the recorded loads.
 */
#include "ui/UIButtonAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIPanel.h"
#include "ui/PopupBase.h"
#include "ui/ScreenScene_test.h"

namespace {

constexpr int kLayer = screens_testing::ScreenScene::kLayer;

// The popup name must be registered under this path prefix before a test opens it; the prefab is a
// bare panel with the popup component.
void RegisterPlainPopup(const std::string& name) {
  engine::TemplateRegistry::Register("Prefabs/POPUP/" + name, [name](engine::TemplateBuilder& b) {
    engine::TemplateNode root = b.Root(name).Layer(kLayer);
    root.Add<UIPanel>();
    root.Add<PopupBase>();
  });
}

class UIButtonActionTest : public ::testing::Test {
 protected:
  UIButtonAction& Button(UIButtonAction::eActionType type, std::string popup,
                         std::string page = {}) {
    UIButtonAction& button =
        s_.ui.Object("Button", &s_.ui.root().transform()).AddComponent<UIButtonAction>();
    button.actionType = type;
    button.popupName = std::move(popup);
    button.pageName = std::move(page);
    return button;
  }
  // Ten frames give a wrongly started popup time to appear, and the progress check catches one
  // that is still loading.
  bool SettlesWithoutPopup() {
    h_.Frames(10);
    return s_.popups->CurrentPopup() == nullptr && !s_.popups->PopupLoadProgress();
  }

  // Declared before the scene, so the harness is built first and torn down last.
  engine::testing::Harness h_;
  screens_testing::ScreenScene s_;
};

TEST_F(UIButtonActionTest, OpenPopupOpensTheNamedPopupWithAPlainRecord) {
  RegisterPlainPopup("POPUP_Plain");
  Button(UIButtonAction::eActionType::OpenPOPUP, "POPUP_Plain").OnClick();
  ASSERT_TRUE(h_.RunUntil([&] { return s_.PopupShown(); }, 30, "the popup is current"));
  EXPECT_EQ(s_.popups->CurrentPopup()->PopupName(), "POPUP_Plain");
}

TEST_F(UIButtonActionTest, LoadPageLoadsTheNamedPageWithoutParameters) {
  // A popup name is given too, which shows that the action type alone picks the name used.
  Button(UIButtonAction::eActionType::LoadPage, "POPUP_Plain", "PAGE_Main").OnClick();
  EXPECT_EQ(s_.shell.leads, std::vector<std::string>{"page:PAGE_Main"});
  EXPECT_TRUE(SettlesWithoutPopup());
}

// Nothing opens or loads for no action or an empty name.
TEST_F(UIButtonActionTest, NoActionAnEmptyNameOrAPageWithoutShellOpensNothing) {
  // Registered so that an unwanted open would succeed and be noticed.
  RegisterPlainPopup("POPUP_Plain");
  const struct {
    UIButtonAction::eActionType type;
    const char* popup;
    const char* page;
  } cases[] = {
      {UIButtonAction::eActionType::None, "POPUP_Plain", "PAGE_Main"},
      {UIButtonAction::eActionType::OpenPOPUP, "", "PAGE_Main"},
      {UIButtonAction::eActionType::LoadPage, "POPUP_Plain", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.popup) + "/" + c.page);
    Button(c.type, c.popup, c.page).OnClick();
    EXPECT_TRUE(SettlesWithoutPopup());
  }
  EXPECT_TRUE(s_.shell.leads.empty());
}

}  // namespace
