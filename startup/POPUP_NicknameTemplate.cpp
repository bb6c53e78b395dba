// POPUP_Nickname's template: the name field, the rules and the buff tip of the first naming.
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UITable.h"
#include "startup/POPUP_Nickname.h"
#include "ui/BuffTipTemplatePart.h"
#include "ui/TemplateParts.h"

// The lambda builds the node tree and fills each Ref that the popup's Init uses without a null
// test, so a widget left out here would break Init.
void RegisterPOPUP_NicknameTemplate() {
  engine::TemplateRegistry::Register(
      "Prefabs/POPUP/POPUP_Nickname", [](engine::TemplateBuilder& b) {
        using namespace template_parts;
        PopupParts<POPUP_Nickname> parts =
            PopupRoot<POPUP_Nickname>(b, POPUP_Nickname::kPopupName, 800, 560);
        POPUP_Nickname& popup = parts.popup;
        popup.m_Title = &Widget<UILabel>(Child(parts.frame, "Title", {0, 230, 0}), 700, 50, 3);
        engine::TemplateNode input = Child(parts.frame, "Input", {0, 130, 0});
        // Kept apart from the input itself because random creation disables only this collider to
        // block typing.
        popup.m_IDFieldCollider = &Collider(Widget<UISprite>(input, 600, 60, 3));
        UIInput& field = input.Add<UIInput>();
        field.label = &Widget<UILabel>(Child(input, "Label"), 580, 40, 4);
        popup.m_IDField = &field;
        popup.m_RuleText = &Widget<UILabel>(Child(parts.frame, "Rule", {0, 30, 0}), 700, 100, 3);
        engine::TemplateNode warning = Child(parts.frame, "ChangeWarning", {0, -60, 0});
        popup.m_ChangeWarningRoot = &Widget<UIWidget>(warning, 700, 60, 2);
        popup.m_ChangeWarningText = &Widget<UILabel>(Child(warning, "Text"), 700, 60, 3);
        // Builds a clickable sprite and returns its node so that callers can hang a label or cost
        // row on it. The method is bound by name, so the string has to match an entry in the
        // popup's ENGINE_METHODS list.
        const auto button = [&](engine::TemplateNode& parent, const char* name, float x,
                                const char* method) {
          engine::TemplateNode node = Child(parent, name, {x, 0, 0});
          Collider(Widget<UISprite>(node, 240, 70, 3));
          EventDelegate::Add(node.Add<UIEventTrigger>().onClick, EventDelegate(&popup, method));
          return node;
        };
        engine::TemplateNode create = Child(parts.frame, "CreateRoot", {0, -200, 0});
        popup.m_CreateBtnRoot = &Widget<UIWidget>(create, 700, 80, 2);
        engine::TemplateNode createButton = button(create, "Btn_Create", 0, "OnCreateClicked");
        popup.m_CreateBtnText = &Widget<UILabel>(Child(createButton, "Text"), 220, 40, 4);
        // Shares its position with CreateRoot and RandomRoot. Init must leave just one of the
        // three active, or their buttons would overlap.
        engine::TemplateNode change = Child(parts.frame, "ChangeRoot", {0, -200, 0});
        popup.m_ChangeBtnRoot = &Widget<UIWidget>(change, 700, 80, 2);
        // Uses the same handler as Btn_Create; the popup's mode, not the button, decides what is
        // sent.
        engine::TemplateNode changeButton = button(change, "Btn_Change", 0, "OnCreateClicked");
        engine::TemplateNode cost = Child(changeButton, "Cost", {0, -10, 0});
        popup.m_ChangeCostTable = &Widget<UIWidget>(cost, 200, 40, 4);
        popup.m_ChangeCostPointIcon =
            &Widget<UISprite>(Child(cost, "PointIcon", {-60, 0, 0}), 36, 36, 5);
        // Sits exactly on the point icon, which works because Init activates only one of them.
        popup.m_ChangeCostGameItemIcon =
            &Widget<UISprite>(Child(cost, "ItemIcon", {-60, 0, 0}), 36, 36, 5);
        engine::TemplateNode value = Child(cost, "Value", {20, 0, 0});
        popup.m_ChangeCostValueText = &Widget<UILabel>(value, 120, 36, 5);
        // The table has to be on the Cost node itself: Init looks it up through
        // m_ChangeCostTable's game object to reposition the row.
        cost.Add<UITable>().columns = 0;
        // The buff tip under the cost: the discounted cost beside the buff's icon; a long press
        // lists the buffs.
        engine::TemplateNode tip = Child(value, "GameBuffTip", {0, -36, 0});
        popup.m_GameBuffTip = &BuffTip(tip);
        // A child of the warning node, so the help button appears and disappears with the warning
        // and is reachable only in the paid changes.
        engine::TemplateNode help = Child(warning, "Btn_Help", {330, 0, 0});
        Collider(Widget<UISprite>(help, 50, 50, 4));
        EventDelegate::Add(help.Add<UIEventTrigger>().onClick,
                           EventDelegate(&popup, "OnHelpClicked"));
        engine::TemplateNode random = Child(parts.frame, "RandomRoot", {0, -200, 0});
        popup.m_RandomCreateRoot = &Widget<UIWidget>(random, 700, 80, 2);
        // Offsets of -160 and 160 put the buttons 320 apart; at a width of 240 each, 80 stays free
        // between them.
        button(random, "Btn_Roll", -160, "OnRandomRollClicked");
        button(random, "Btn_Confirm", 160, "OnRandomConfirmClicked");
      });
}
