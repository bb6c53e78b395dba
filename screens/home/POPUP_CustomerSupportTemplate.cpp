// POPUP_CustomerSupport's template: the category drop-down, the e-mail and message fields, the
// saved drafts' arrows and the send button.
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIPanel.h"
#include "screens/home/POPUP_CustomerSupport.h"
#include "ui/ComboTemplateParts.h"
#include "ui/TemplateParts.h"
#include "ui/UIComboBoxItemContainer.h"

namespace {

using namespace template_parts;

// The handler is given by name as a string, which the compiler does not check against the class.
// Renaming one of the popup's methods means changing the string here and the ENGINE_METHODS list
// in the header.
engine::TemplateNode Button(const engine::TemplateNode& parent, const char* name,
                            const engine::Vector3& position, int width, engine::Component& target,
                            const char* method) {
  return ClickButton(parent, name, position, width, 70, 4, target, method);
}

// Puts the collider on the input's own node, where BuildCustomerSupport later looks it up for the
// e-mail field. The label is inset by 20 in width and 10 in height, so an 820 by 60 field holds an
// 800 by 50 label.
UIInput& Input(const engine::TemplateNode& node, int width, int height) {
  Collider(Widget<UISprite>(node, width, height, 3));
  UIInput& input = node.Add<UIInput>();
  input.label = &Widget<UILabel>(Child(node, "Label"), width - 20, height - 10, 4);
  return input;
}

// Builds the node tree and fills the popup's references as it goes. Init and UpdateContent use
// these references without null checks, so a widget dropped here breaks them at run time, not at
// compile time.
void BuildCustomerSupport(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_CustomerSupport>(b, POPUP_CustomerSupport::kPopupName, 900, 720);
  popup.m_CloseWhenFrameOutside = false;
  popup.m_UserNickName = &Widget<UILabel>(Child(frame, "NickName", {-200, 300, 0}), 400, 40, 2);
  // The category drop-down: the top item shows the choice, the items slide out under it.
  engine::TemplateNode category = Child(frame, "Category", {200, 300, 0});
  UIComboBox& combo = category.Add<UIComboBox>();
  combo.m_ItemSpace = 4.0f;
  // Shared by the top item and the list item, so both get the same size and parts. The label sits
  // one depth above its sprite: 16 and 17 for the top item, 12 and 13 for the list item.
  const auto comboItem = [](const engine::TemplateNode& node, int depth) -> UIComboBoxItem& {
    Collider(Widget<UISprite>(node, 360, 50, depth));
    UIComboBoxItem& item = node.Add<UIComboBoxItem>();
    item.m_Label = &Widget<UILabel>(Child(node, "Title"), 340, 40, depth + 1);
    return item;
  };
  engine::TemplateNode top = Child(category, "Top");
  combo.m_TopItem = &comboItem(top, 16);
  template_parts::ComboBacking(combo);
  engine::TemplateNode items = Child(category, "Items");
  combo.m_ItemContainer = &items.Add<UIComboBoxItemContainer>();
  engine::TemplateNode item = Child(items, "Item");
  // The returned component is not needed here, since the popup keeps the whole object as the
  // source for the copies.
  comboItem(item, 12);
  popup.m_CategoryComboItemSrc = &item.object();
  // A touch anywhere else on the popup closes the open drop-down.
  combo.m_Root = popup.m_FrameRoot;
  combo.m_ColliderWidgetOnScreen = &Widget<UIWidget>(Child(category, "Catcher"), 10, 10, 11);
  popup.m_CategoryCombo = &combo;
  engine::TemplateNode email = Child(frame, "EmailRoot", {0, 220, 0});
  // Label, sprite and collider all hang under this root, so Init hides the whole e-mail field by
  // switching one object off.
  popup.m_EmailRoot = &email.object();
  engine::TemplateNode emailInput = Child(email, "EmailInput");
  popup.m_EmailInput = &Input(emailInput, 820, 60);
  // The same label the input writes to, kept separately so that UpdateContent can grey it.
  popup.m_Email = popup.m_EmailInput->label;
  // Works only after Input() has added the collider to this node.
  popup.m_EmailInputCollider = emailInput.object().GetComponent<engine::BoxCollider>();
  // The text scrolls in a clipped field.
  engine::TemplateNode contents = Child(frame, "ContentsScroll", {0, 0, 0});
  UIPanel& clip = contents.Add<UIPanel>();
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  // The clip region has the same 820 by 300 as the message input inside it.
  clip.set_baseClipRegion({0, 0, 820, 300});
  popup.m_ContentsScroll = &contents.Add<UIScrollView>();
  popup.m_ContentsScroll->movement = UIScrollView::Movement::Vertical;
  popup.m_ContentsScroll->disableDragIfFits = true;
  engine::TemplateNode content = Child(contents, "Content", {0, 0, 0});
  UIInput& input = Input(content, 820, 300);
  // Keeps the character counter in step with the text, including text set by code and not typed.
  EventDelegate::Add(input.onChange, EventDelegate(&popup, "OnChange"));
  popup.m_Input = &input;
  popup.m_Content = input.label;
  // Lies at the same place and width as the message field, so a touch there reaches
  // OnContentInput, which clears the guidance and then selects the input itself.
  Button(frame, "Btn_ContentField", {0, 0, 0}, 820, popup, "OnContentInput");
  popup.m_StringLength = &Widget<UILabel>(Child(frame, "StringLength", {340, -170, 0}), 160, 30, 2);
  Button(frame, "Btn_SavedPrev", {-300, -240, 0}, 100, popup, "OnSavedDataPrevClicked");
  popup.m_SavedCountText = &Widget<UILabel>(Child(frame, "SavedCount", {0, -240, 0}), 300, 40, 2);
  Button(frame, "Btn_SavedNext", {300, -240, 0}, 100, popup, "OnSavedDataNextClicked");
  engine::TemplateNode send = Button(frame, "Btn_Send", {0, -320, 0}, 260, popup, "SendContent");
  // Sits on the send button's node; UpdateContent turns it on for history entries and off for the
  // new form.
  popup.m_OKDisable = &send.Add<UIDisable>();
}

}  // namespace

// Builds the path from the same kPopupName that OpenPopup puts in its record, so the name used to
// open the popup and the registered one cannot drift apart.
void RegisterPOPUP_CustomerSupportTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_CustomerSupport::kPopupName),
                                     BuildCustomerSupport);
}
