// POPUP_CustomerSupport's template: the category button, the e-mail and message fields, the
// saved drafts' arrows and the send button.
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "screens/home/POPUP_CustomerSupport.h"
#include "ui/TemplateParts.h"

namespace {

using namespace template_parts;

engine::TemplateNode Button(const engine::TemplateNode& parent, const char* name,
                            const engine::Vector3& position, int width, engine::Component& target,
                            const char* method) {
  return ClickButton(parent, name, position, width, 70, 4, target, method);
}

UIInput& Input(const engine::TemplateNode& node, int width, int height) {
  Collider(Widget<UISprite>(node, width, height, 3));
  UIInput& input = node.Add<UIInput>();
  input.label = &Widget<UILabel>(Child(node, "Label"), width - 20, height - 10, 4);
  return input;
}

void BuildCustomerSupport(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_CustomerSupport>(b, POPUP_CustomerSupport::kPopupName, 900, 720);
  popup.m_CloseWhenFrameOutside = false;
  popup.m_UserNickName = &Widget<UILabel>(Child(frame, "NickName", {-200, 300, 0}), 400, 40, 2);
  engine::TemplateNode category =
      Button(frame, "Btn_Category", {200, 300, 0}, 360, popup, "OnCategoryClicked");
  popup.m_CategoryText = &Widget<UILabel>(Child(category, "Label"), 340, 40, 5);
  engine::TemplateNode email = Child(frame, "EmailRoot", {0, 220, 0});
  popup.m_EmailRoot = &email.object();
  popup.m_EmailInput = &Input(Child(email, "EmailInput"), 820, 60);
  engine::TemplateNode content = Child(frame, "Content", {0, 0, 0});
  UIInput& input = Input(content, 820, 300);
  EventDelegate::Add(input.onChange, EventDelegate(&popup, "OnChange"));
  popup.m_Input = &input;
  Button(frame, "Btn_ContentField", {0, 0, 0}, 820, popup, "OnContentInput");
  popup.m_StringLength = &Widget<UILabel>(Child(frame, "StringLength", {340, -170, 0}), 160, 30, 2);
  Button(frame, "Btn_SavedPrev", {-300, -240, 0}, 100, popup, "OnSavedDataPrevClicked");
  popup.m_SavedCountText = &Widget<UILabel>(Child(frame, "SavedCount", {0, -240, 0}), 300, 40, 2);
  Button(frame, "Btn_SavedNext", {300, -240, 0}, 100, popup, "OnSavedDataNextClicked");
  engine::TemplateNode send = Button(frame, "Btn_Send", {0, -320, 0}, 260, popup, "SendContent");
  popup.m_OKDisable = &send.Add<UIDisable>();
}

}  // namespace

void RegisterPOPUP_CustomerSupportTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_CustomerSupport::kPopupName),
                                     BuildCustomerSupport);
}
