// POPUP_Login's template: the sign-in form, the development server picker and the platform buttons.
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIGrid.h"
#include "startup/POPUP_Login.h"
#include "ui/ComboTemplateParts.h"
#include "ui/TemplateParts.h"

// Builds the popup's whole node tree in one callback and stores each part in the POPUP_Login field
// that uses it. Both forms, IDPW and Platform, are siblings under one frame and share its title
// and info line. Handlers are bound by a name in a string, which the compiler can't check; the
// names used on the popup are those in its ENGINE_METHODS list, so rename both together. Node
// names matter too, since the tests tap and read parts by path.
void RegisterPOPUP_LoginTemplate() {
  engine::TemplateRegistry::Register("Prefabs/POPUP/POPUP_Login", [](engine::TemplateBuilder& b) {
    using namespace template_parts;
    // The frame's 500 and the contents' 300 below are the two values of ID_PW_HEIGHT, so the
    // template already has the size of the id-and-password form.
    PopupParts<POPUP_Login> parts = PopupRoot<POPUP_Login>(b, POPUP_Login::kPopupName, 800, 500);
    POPUP_Login& popup = parts.popup;
    popup.m_Frame = popup.m_FrameRoot;
    popup.m_ContentsFrame = &Widget<UIWidget>(Child(parts.frame, "Contents"), 760, 300, 2);
    popup.m_TitleText = &Widget<UILabel>(Child(parts.frame, "Title", {0, 210, 0}), 700, 50, 3);
    popup.m_InfoText = &Widget<UILabel>(Child(parts.frame, "Info", {0, -230, 0}), 700, 40, 3);
    const auto input = [&](engine::TemplateNode& parent, const char* name, float y) -> UIInput& {
      engine::TemplateNode node = Child(parent, name, {0, y, 0});
      Collider(Widget<UISprite>(node, 500, 60, 3));
      UIInput& field = node.Add<UIInput>();
      field.label = &Widget<UILabel>(Child(node, "Label"), 480, 40, 4);
      return field;
    };
    // A password field has no label of its own: its mask shows one star per character.
    const auto password = [&](engine::TemplateNode& parent) -> UIInput& {
      // Both rows name this node "Field", so only the row above it, PW or PWCheck, tells the two
      // apart in a path. No field of the popup refers to the mask; it has to be found under its
      // node name.
      engine::TemplateNode node = Child(parent, "Field");
      Collider(Widget<UISprite>(node, 500, 60, 3));
      UIInput& field = node.Add<UIInput>();
      UILabel& mask = Widget<UILabel>(Child(node, "Mask"), 480, 40, 4);
      EventDelegate::Add(field.onChange, EventDelegate(&popup, "OnPasswordChanged"));
      (void)mask;
      return field;
    };
    // Returns the node so that the caller can hang a label on it or change its sprite. The target
    // is a parameter because the delete button reports to its picker entry, not to the popup.
    const auto button = [&](engine::TemplateNode& parent, const char* name, engine::Vector3 at,
                            engine::Behaviour* target, const char* method) {
      engine::TemplateNode node = Child(parent, name, at);
      Collider(Widget<UISprite>(node, 220, 60, 3));
      EventDelegate::Add(node.Add<UIEventTrigger>().onClick, EventDelegate(target, method));
      return node;
    };
    engine::TemplateNode idpw = Child(parts.frame, "IDPW");
    popup.m_IDPW = &Widget<UIWidget>(idpw, 760, 400, 2);
    popup.m_IDField = &input(idpw, "ID", 120);
    EventDelegate::Add(popup.m_IDField->onChange, EventDelegate(&popup, "OnIDFieldChanged"));
    // Each password field sits in a row widget of its own, so the row can be faded and switched
    // off as a whole. The rows are 80 apart and 70 high, which leaves a gap of 10.
    engine::TemplateNode pw = Child(idpw, "PW", {0, 40, 0});
    popup.m_PW = &Widget<UIWidget>(pw, 600, 70, 2);
    popup.m_PWField = &password(pw);
    engine::TemplateNode pwCheck = Child(idpw, "PWCheck", {0, -40, 0});
    popup.m_PWCheck = &Widget<UIWidget>(pwCheck, 600, 70, 2);
    popup.m_PWCheckField = &password(pwCheck);
    engine::TemplateNode left =
        button(idpw, "Btn_Left", {-150, -140, 0}, &popup, "OnLeftBtnClicked");
    popup.m_LeftBtnText = &Widget<UILabel>(Child(left, "Text"), 200, 40, 4);
    // Depth 5 puts it over the button's sprite at 3 and its text at 4.
    popup.m_LeftBtnDisabler = &Widget<UIWidget>(Child(left, "Disabler"), 220, 60, 5);
    engine::TemplateNode right =
        button(idpw, "Btn_Right", {150, -140, 0}, &popup, "OnRightBtnClicked");
    popup.m_RightBtnText = &Widget<UILabel>(Child(right, "Text"), 200, 40, 4);
    // The development server picker, right of the form: the chosen server on top, the others
    // drop below it.
    engine::TemplateNode combo = Child(parts.frame, "ServerPicker", {560, 150, 0});
    popup.m_LocalComboPanel = &Widget<UIWidget>(combo, 300, 400, 2);
    engine::TemplateNode boxNode = Child(combo, "Combo");
    UIComboBox& box = boxNode.Add<UIComboBox>();
    box.m_ItemSpace = 4.0f;
    // The label lies one above its sprite, so an item takes two depths: 16 and 17 for the top
    // item, 10 and 11 for an entry.
    const auto comboItem = [&](engine::TemplateNode& node, int depth) -> UIComboBoxItem& {
      Collider(Widget<UISprite>(node, 280, 46, depth));
      UIComboBoxItem& item = node.Add<UIComboBoxItem>();
      item.m_Label = &Widget<UILabel>(Child(node, "Title"), 220, 40, depth + 1);
      return item;
    };
    engine::TemplateNode top = Child(boxNode, "Top");
    // Above the entries, which slide out from under it and back.
    box.m_TopItem = &comboItem(top, 16);
    template_parts::ComboBacking(box);
    engine::TemplateNode items = Child(boxNode, "Items");
    box.m_ItemContainer = &items.Add<UIComboBoxItemContainer>();
    engine::TemplateNode item = Child(items, "Item");
    UIComboBoxItem& entry = comboItem(item, 10);
    // The shared button helper makes a 220 by 60 sprite at depth 3, which would lie beneath the
    // entry. It is cut to 40 by 40 and raised to 12, just above the entry's label at 11.
    UISprite& remove =
        *button(item, "Delete", {120, 0, 0}, &entry, "OnClickDelete").Get<UISprite>();
    remove.SetDimensions(40, 40);
    remove.set_depth(12);
    popup.m_LocalComboItemSource = &entry;
    // A touch anywhere else on the popup closes the open picker.
    box.m_Root = popup.m_Frame.get();
    // Depth 9 is above the form's parts, which end at 5, and below the entries from 10 up, so the
    // entries stay in front of it.
    box.m_ColliderWidgetOnScreen = &Widget<UIWidget>(Child(boxNode, "Catcher"), 10, 10, 9);
    popup.m_LocalComboBox = &box;
    // The platform form.
    engine::TemplateNode platform = Child(parts.frame, "Platform");
    popup.m_Platform = &Widget<UIWidget>(platform, 760, 400, 2);
    engine::TemplateNode grid = Child(platform, "Grid", {0, 60, 0});
    popup.m_PlatformGrid = &Widget<UIWidget>(grid, 700, 300, 2);
    UIGrid& layout = grid.Add<UIGrid>();
    // A cell of 240 by 90 around a button of 220 by 80 leaves gaps of 20 and 10. At three to a
    // line, nine platforms take three lines, 270 of the grid's 300.
    layout.cellWidth = 240;
    layout.cellHeight = 90;
    layout.maxPerLine = 3;
    engine::TemplateNode first = Child(grid, "LoginBtn0");
    UISprite& image = Widget<UISprite>(first, 220, 80, 3);
    Collider(image);
    // The button gets its touches itself: a trigger calling it as well would answer each twice.
    UI_LoginBtn& loginBtn = first.Add<UI_LoginBtn>();
    loginBtn.m_BtnImage = &image;
    loginBtn.m_LoginStateText = &Widget<UILabel>(Child(first, "State", {0, -50, 0}), 220, 30, 4);
    popup.m_PlatformLoginBtnSrc = &loginBtn;
    popup.m_BottomWarningText =
        &Widget<UILabel>(Child(platform, "Warning", {0, -170, 0}), 700, 40, 3);
  });
}
