// The equipment popup's template: its two panels (the target piece and the one worn) with their
// information bodies, and the popup's buttons.
#include "screens/inventory/POPUP_Equipment.h"

#include <string>

#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "screens/inventory/POPUP_EquipmentSkill.h"
#include "screens/inventory/UIPopupEquipmentSetEffect.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

namespace {

using namespace template_parts;

// A caption read from the text table, centred on a button.
void Caption(const engine::TemplateNode& button, int width, int depth, const char* key) {
  engine::TemplateNode text = Child(button, "Text");
  Widget<UILabel>(text, width, 28, depth);
  // The text component sits on the label's own node.
  text.Add<LocalizeText>().m_Key = key;
}

// Builds one complete panel centred at x and stores its parts in the panel component. It runs once
// for each of the popup's two panels, so node names repeat and only the parent's name, Target or
// Equiped, tells their paths apart. The returned component belongs to the node; the popup merely
// refers to it.
UIPopupEquipment& BuildPanel(const engine::TemplateNode& frame, const char* name, float x) {
  engine::TemplateNode node = Child(frame, name, {x, 0, 0});
  UIPopupEquipment& panel = node.Add<UIPopupEquipment>();
  panel.m_Frame = &Widget<UIWidget>(node, 560, 600, 2);
  panel.m_HaveItemInfo = &BuildHaveItemInfo(Child(node, "ItemInfo", {0, 220, 0}), 2);
  // The handler is bound by name to the component passed before it, so renaming the method means
  // changing this string too.
  engine::TemplateNode unequip =
      ClickButton(node, "Btn_UnEquip", {180, 140, 0}, 160, 60, 6, panel, "OnUnEquipClicked");
  panel.m_UnEquipButton = unequip.object().GetComponent<UISprite>();
  engine::TemplateNode costIcon = Child(unequip, "CostIcon", {-50, 0, 0});
  Widget<UISprite>(costIcon, 30, 30, 7);
  panel.m_UnEquipCostIcon = &costIcon.Add<UIIcon>();
  panel.m_UnEquipCost = &Widget<UILabel>(Child(unequip, "Cost", {20, 0, 0}), 100, 28, 7);
  engine::TemplateNode unequipText = Child(unequip, "Text", {0, 40, 0});
  Widget<UILabel>(unequipText, 150, 28, 7);
  unequipText.Add<LocalizeText>().m_Key = "POPUP_Equipment_UnEquip";
  panel.m_SubInfo = &Widget<UILabel>(Child(node, "SubInfo", {0, 110, 0}), 400, 28, 5);
  engine::TemplateNode sell = Child(node, "Sell", {0, 80, 0});
  // The price hangs under this widget, so hiding the parent takes the price with it.
  panel.m_SellParent = &Widget<UIWidget>(sell, 300, 30, 4);
  panel.m_SellPrice = &Widget<UILabel>(Child(sell, "Price"), 200, 28, 5);

  // The bodies share one place under the tabs; the selected tab shows its own.
  engine::TemplateNode info = Child(node, "Information", {0, -120, 0});
  UIPopupEquipmentInformation& body = info.Add<UIPopupEquipmentInformation>();
  body.m_Root = &Widget<UIWidget>(info, 540, 300, 3);
  engine::TemplateNode equipment = Child(info, "Equipment");
  // The equipment, jewel and resource roots have the same size and place, so they overlap and are
  // meant to be shown one at a time.
  body.m_EquipmentRoot = &Widget<UIWidget>(equipment, 540, 300, 3);
  body.m_EquipmentDescription =
      &Widget<UILabel>(Child(equipment, "Description", {0, 60, 0}), 500, 120, 4);
  // Builds a button that can look locked. The cover, lock and label are handed back through the
  // reference parameters, so the body's fields are filled during the call, and the button's own
  // sprite is the return value.
  const auto lockedButton = [&](const char* buttonName, const engine::Vector3& at,
                                const char* method, engine::Ref<UIWidget>& cover,
                                engine::Ref<UIWidget>& lock, engine::Ref<UILabel>& label,
                                const char* key) -> UIWidget* {
    engine::TemplateNode button = ClickButton(equipment, buttonName, at, 160, 60, 5, body, method);
    // Depth puts the cover (7) over the caption (6) and the lock (8) over the cover, so a locked
    // button has a covered caption and a clear lock.
    cover = &Widget<UISprite>(Child(button, "Disable"), 160, 60, 7);
    lock = &Widget<UISprite>(Child(button, "Lock", {-60, 0, 0}), 30, 30, 8);
    // Not made with Caption, which returns nothing: the body needs to keep this label.
    engine::TemplateNode caption = Child(button, "Label");
    label = &Widget<UILabel>(caption, 140, 28, 6);
    caption.Add<LocalizeText>().m_Key = key;
    return button.object().GetComponent<UISprite>();
  };
  body.m_UpgradeButton = lockedButton("Btn_Upgrade", {-180, -100, 0}, "OnEquipmentUpgradeClicked",
                                      body.m_UpgradeButtonDisable, body.m_UpgradeButtonLock,
                                      body.m_UpgradeButtonLabel, "POPUP_Equipment_Upgrade");
  // At the same spot as the upgrade button, so the two must not be visible together.
  engine::TemplateNode promotion = ClickButton(equipment, "Btn_Promotion", {-180, -100, 0}, 160, 60,
                                               5, body, "OnEquipmentPromotionClicked");
  Caption(promotion, 140, 6, "POPUP_Equipment_Promotion");
  body.m_PromotionButton = promotion.object().GetComponent<UISprite>();
  body.m_JewelButton =
      lockedButton("Btn_Jewel", {0, -100, 0}, "OnEquipReosurceClicked", body.m_JewelButtonDisable,
                   body.m_JewelButtonLock, body.m_JewelButtonLabel, "POPUP_Equipment_Jewel");
  engine::TemplateNode jewel = Child(info, "Jewel");
  body.m_JewelRoot = &Widget<UIWidget>(jewel, 540, 300, 3);
  body.m_JewelDescription = &Widget<UILabel>(Child(jewel, "Description", {0, 60, 0}), 500, 120, 4);
  engine::TemplateNode resource = Child(info, "Resource");
  body.m_ResourceRoot = &Widget<UIWidget>(resource, 540, 300, 3);
  // The number prefixes of the children below keep the description ahead of the products when the
  // table sorts by name.
  engine::TemplateNode resourceTable = Child(resource, "Table", {0, 120, 0});
  body.m_ResourceTable = &resourceTable.Add<UITable>();
  body.m_ResourceDescription = &Widget<UILabel>(Child(resourceTable, "0_Description"), 500, 80, 4);
  engine::TemplateNode product = Child(resourceTable, "1_Product");
  body.m_ProductRoot = &Widget<UIWidget>(product, 540, 160, 3);
  body.m_ProductTitle = &Widget<UILabel>(Child(product, "Title", {0, 60, 0}), 500, 28, 4);
  engine::TemplateNode grid = Child(product, "Grid", {-200, -20, 0});
  UIGrid& productGrid = grid.Add<UIGrid>();
  productGrid.arrangement = UIGrid::Arrangement::Horizontal;
  // Icons of 90 in cells of 100 leave a gap of 10.
  productGrid.cellWidth = 100.0f;
  productGrid.cellHeight = 100.0f;
  body.m_ProductGrid = &productGrid;
  engine::TemplateNode row = Child(grid, "Template");
  Collider(Widget<UISprite>(row, 90, 90, 4));
  // One row is built as a pattern and handed to the body as its template; its Icon node is left
  // empty for an icon to be put under.
  UIPopupEquipmentMakeEquipment& made = row.Add<UIPopupEquipmentMakeEquipment>();
  made.m_IconParent = &Child(row, "Icon").object();
  body.m_ProductTemplate = &made;
  // A child of the equipment root, so it disappears with it. The row of buttons above ends at -100
  // - 30 = -130 and this widget begins at -170 + 35 = -135, which leaves 5 between them.
  engine::TemplateNode twoJewels = Child(equipment, "TwoJewels", {0, -170, 0});
  body.m_TwoJewelRoot = &Widget<UIWidget>(twoJewels, 400, 70, 4);
  const auto socketButton = [&](const char* name, float x, const char* method, const char* key) {
    engine::TemplateNode button = ClickButton(twoJewels, name, {x, 0, 0}, 160, 60, 5, body, method);
    Caption(button, 140, 6, key);
    return button.object().GetComponent<UISprite>();
  };
  // At -90 and 90 with a width of 160 the two buttons span -170 to -10 and 10 to 170, a gap of 20.
  body.m_TwoJewelSocket1Button =
      socketButton("Btn_Socket1", -90, "OnEquipResource_1_Clicked", "POPUP_Equipment_Socket1");
  body.m_TwoJewelSocket2Button =
      socketButton("Btn_Socket2", 90, "OnEquipResource_2_Clicked", "POPUP_Equipment_Socket2");
  panel.m_Information = &body;

  UIPopupEquipmentSetEffect& setBody = BuildSetEffectBody(Child(node, "SetEffect", {0, -120, 0}));
  panel.m_SetEffect = &setBody;

  engine::TemplateNode skills = Child(node, "Skill", {0, -120, 0});
  UIPopupEquipmentSkill& skillBody = skills.Add<UIPopupEquipmentSkill>();
  skillBody.m_Root = &Widget<UIWidget>(skills, 540, 140, 3);
  // Two slots at x -135 and 135. Node names count from 1 to match m_Skill_1 and m_Skill_2, and
  // each slot gets its own handler on the body, so the handler knows which slot was tapped without
  // an argument.
  for (int i = 0; i < 2; ++i) {
    UIPopupEquipmentSkillSkill& slot =
        BuildEquipmentSkillSlot(Child(skills, "Skill_" + std::to_string(i + 1),
                                      {-135.0f + 270.0f * static_cast<float>(i), 0, 0}),
                                &skillBody, i == 0 ? "OnSkill_1_Clicked" : "OnSkill_2_Clicked");
    (i == 0 ? skillBody.m_Skill_1 : skillBody.m_Skill_2) = &slot;
  }
  panel.m_Skill = &skillBody;

  engine::TemplateNode tabs = Child(node, "Tabs", {0, 50, 0});
  UITabManager& manager = tabs.Add<UITabManager>();
  UIGrid& tabGrid = tabs.Add<UIGrid>();
  tabGrid.arrangement = UIGrid::Arrangement::Horizontal;
  // Centred, so the tabs stay in the middle when fewer than three are laid out; with all three
  // they stand at -170, 0 and 170.
  tabGrid.pivot = UIPivot::Center;
  tabGrid.cellWidth = 170.0f;
  // The order on screen comes from the prefixes 0_, 1_ and 2_ in the node names, so renaming a tab
  // can move it.
  tabGrid.sorting = UIGrid::Sorting::Alphabetic;
  // Makes one tab, ties it to the body it shows and adds it to the manager. Taking the body by its
  // base type lets one lambda serve all three kinds.
  const auto tab = [&](const char* tabName, UITabButtonBodyBase& tabBody,
                       const char* caption) -> UITabButton& {
    engine::TemplateNode t = Child(tabs, tabName);
    Collider(Widget<UISprite>(t, 160, 44, 6));
    UITabButton& button = t.Add<UITabButton>();
    // The off sprite comes first and the on sprite second; swapping them would invert how the tabs
    // look.
    button.m_OnOffFrames.emplace_back(
        &template_parts::SpriteStates(t, {"btn_tab_off", "btn_tab_on"}));
    engine::TemplateNode label = Child(t, "Name");
    button.m_TabName = &Widget<UILabel>(label, 150, 30, 7);
    // Without a key no text component is added, so nothing competes with a caption written from
    // code.
    if (caption != nullptr) label.Add<LocalizeText>().m_Key = caption;
    button.m_Body = &tabBody;
    manager.m_TabButtons.emplace_back(button);
    return button;
  };
  panel.m_InformationTabButton =
      &tab("0_Information", body, "POPUP_Equipment_EquipmentInformation");
  // The one tab marked as default, which decides the body seen when the popup opens.
  panel.m_InformationTabButton->m_IsDefaultSelected = true;
  panel.m_SkillTabButton = &tab("1_Skill", skillBody, "POPUP_Equipment_EquipmentSkill");
  // The set tab's caption counts the sets: the panel writes it.
  panel.m_SetEffectTabButton = &tab("2_SetEffect", setBody, nullptr);
  panel.m_TabManager = &manager;
  panel.m_TabGrid = &tabGrid;
  return panel;
}

void BuildPopupEquipment(engine::TemplateBuilder& b) {
  // Named members rather than a structured binding: the lambdas below capture them.
  PopupParts<POPUP_Equipment> parts =
      PopupRoot<POPUP_Equipment>(b, POPUP_Equipment::kPopupName, 1200, 700);
  POPUP_Equipment& popup = parts.popup;
  engine::TemplateNode& frame = parts.frame;
  // Panels 560 wide at -290 and 290 span -570 to -10 and 10 to 570, so they stand side by side
  // with 20 between them inside the 1200 frame.
  popup.m_TargetEquipment = &BuildPanel(frame, "Target", -290);
  popup.m_EquipedEquipment = &BuildPanel(frame, "Equiped", 290);
  // Makes one button of the bottom row. Dissolve and Sell share x -400, DropGuide and Recipe share
  // -200, so at most one of each pair should be visible at a time.
  const auto button = [&](const char* name, float x, const char* method, const char* key) {
    engine::TemplateNode node = ClickButton(frame, name, {x, -310, 0}, 180, 64, 6, popup, method);
    Caption(node, 160, 7, key);
    return node.object().GetComponent<UISprite>();
  };
  popup.m_DissolveButton =
      button("Btn_Dissolve", -400, "OnEquipmentDissolveClicked", "POPUP_Equipment_Dissolve");
  popup.m_ItemSellButton = button("Btn_Sell", -400, "OnSellClicked", "POPUP_Equipment_Sell");
  popup.m_DropGuideButton =
      button("Btn_DropGuide", -200, "OnDropGuideClicked", "POPUP_Equipment_DropGuide");
  popup.m_RecipeButton = button("Btn_Recipe", -200, "OnRecipeClicked", "POPUP_Equipment_Recipe");
  popup.m_EquipEquipmentButton =
      button("Btn_Equip", 0, "OnEquipEquipmentClicked", "POPUP_Equipment_Equip");
  // The lab's own lines are the panels' sub-information; only the stock actions go away there.
  popup.m_OffOnlyViewWidgets = {popup.m_DissolveButton, popup.m_ItemSellButton,
                                popup.m_DropGuideButton, popup.m_RecipeButton};
  // Built at the place of Anchor_CompareClose, which suits two panels side by side.
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {560, 320, 0}, 60, 60, 6, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
  // An anchor is an empty node that holds nothing but a position. The compare anchors repeat the x
  // values given to BuildPanel, so a panel moved there needs its anchor moved too.
  const auto anchor = [&](const char* name, float x, float y) {
    return &Child(frame, name, {x, y, 0}).object();
  };
  popup.m_InInventoryFrameAnchor = anchor("Anchor_InInventory", 0, 0);
  // A lone panel centred at 0 ends at 280, so the close button moves in from 560 to 320, just past
  // its edge.
  popup.m_InInventoryCloseAnchor = anchor("Anchor_InInventoryClose", 320, 320);
  popup.m_CompareLeftAnchor = anchor("Anchor_CompareLeft", -290, 0);
  popup.m_CompareRightAnchor = anchor("Anchor_CompareRight", 290, 0);
  popup.m_CompareCloseAnchor = anchor("Anchor_CompareClose", 560, 320);
  popup.m_EquipedFrameAnchor = anchor("Anchor_Equiped", 0, 0);
  popup.m_EquipedCloseAnchor = anchor("Anchor_EquipedClose", 320, 320);
}

}  // namespace

void RegisterPOPUP_EquipmentTemplate() {
  // The builder is handed over, not run here. The path is made from the popup's name, so the
  // template can be found under that name once this has been called.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_Equipment::kPopupName),
                                     BuildPopupEquipment);
}
