// PAGE_Inventory's template: the tab row along the top, each tab's body below it; the use-item
// body holds the four bag slots on the left and the held list on the right.
#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITable.h"
#include "screens/dialogue/Dialogue_Inventory.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "screens/inventory/UIInventoryEquipmentMenuProduct.h"
#include "screens/inventory/UIInventoryEquipmentMenuProductList.h"
#include "screens/inventory/UIManagementPackageSell.h"
#include "screens/inventory/UIPageInventoryEquipment.h"
#include "screens/inventory/UIPageInventoryGameItem.h"
#include "screens/inventory/UIPageInventoryItemMix.h"
#include "screens/inventory/UIPageInventoryPoint.h"
#include "screens/inventory/UIPageInventoryUseItem.h"
#include "ui/ListTemplateParts.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/ComboTemplateParts.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "screens/inventory/UIInventoryUseItemEquipUseItemAni.h"
#include "ui/UIChangeCover.h"
#include "ui/TweenTemplateParts.h"

namespace {

using namespace template_parts;

template <class Body, class Fill = void (*)(const engine::TemplateNode&, Body&)>
Body& BodyNode(const engine::TemplateNode& root, const char* name, Fill fill = nullptr) {
  engine::TemplateNode node = Child(root, name, {0, -60, 0});
  Body& body = node.Add<Body>();
  engine::TemplateNode inner = Child(node, "Root");
  body.m_Root = &Widget<UIWidget>(inner, 1200, 560, 1);
  if (fill != nullptr) fill(inner, body);
  return body;
}

UIPageInventoryTabButton& Tab(const engine::TemplateNode& grid, PAGE_Inventory& page, eINVENTORY_CONTENTS content,
                              float x, UITabButtonBodyBase& body) {
  const std::string name = "Tab_" + KVL::EnumText::ToString(content);
  engine::TemplateNode node = Child(grid, name, {x, 0, 0});
  Collider(Widget<UISprite>(node, 180, 70, 5));
  UIPageInventoryTabButton& tab = node.Add<UIPageInventoryTabButton>();
  tab.m_TabContents = content;
  tab.m_TabName = &Widget<UILabel>(Child(node, "Text"), 170, 30, 6);
  engine::TemplateNode iconNode = Child(node, "Icon", {-60, 0, 0});
  Widget<UISprite>(iconNode, 40, 40, 6);
  UISpriteMulti& icon = iconNode.Add<UISpriteMulti>();
  icon.m_SpriteDataList = {{"icon_tab_off"}, {"icon_tab_on"}};
  tab.m_InventoryIcon = &icon;
  tab.m_Body = &body;
  page.m_TabManager->m_TabButtons.emplace_back(tab);
  return tab;
}

// The package sell panel of a list: its toggle button (the host's method) and the panel with the
// total and the sell button.
UIManagementPackageSell& BuildPackageSell(const engine::TemplateNode& list, engine::Component& host, const char* toggle,
                                          const engine::Vector3& at) {
  engine::TemplateNode node = Child(list, "PackageSell", at);
  UIManagementPackageSell& sell = node.Add<UIManagementPackageSell>();
  engine::TemplateNode button = ClickButton(node, "Btn_PackageSell", {0, 0, 0}, 200, 60, 6, host, toggle);
  sell.m_ToggleButton = &button.Add<UISpriteMulti>();
  sell.m_ToggleButton->m_SpriteDataList = {{"btn_sell_off"}, {"btn_sell_on"}};
  sell.m_ToggleText = &Widget<UILabel>(Child(button, "Text"), 180, 30, 7);
  engine::TemplateNode panel = Child(node, "Panel", {0, -650, 0});
  sell.m_SellPanel = &Widget<UIWidget>(panel, 700, 80, 6);
  sell.m_TotalPackageGold = &Widget<UILabel>(Child(panel, "Total", {-150, 0, 0}), 300, 30, 7);
  ClickButton(panel, "Btn_Sell", {200, 0, 0}, 200, 60, 7, sell, "OnSellClicked");
  return sell;
}

void BuildUseItemParts(const engine::TemplateNode& node, UIPageInventoryUseItem& body) {
  engine::TemplateNode bag = Child(node, "Bag", {-380, 0, 0});
  engine::TemplateNode background = Child(bag, "Background");
  Widget<UITexture>(background, 300, 640, 0);
  body.m_BGLoader = &background.Add<WQYarrow_ImageLoader>();
  // The drop area lies under the slots, a little wider than them.
  engine::TemplateNode area = Child(bag, "DropArea", {0, 45, 0});
  Collider(Widget<UIWidget>(area, 260, 620, 1));
  body.m_DragEquipArea = &area.Add<UIInventoryUseItemEquipArea>();
  for (int position = 1; position <= PlayerUseItemData::kBagSlots; ++position) {
    engine::TemplateNode slotNode =
        Child(bag, "Slot_" + std::to_string(position), {0, 240.0f - 130.0f * static_cast<float>(position - 1), 0});
    UISprite& sprite = Widget<UISprite>(slotNode, 140, 120, 3);
    Collider(sprite);
    UIInventoryUseItemtEquipedSlot& slot = slotNode.Add<UIInventoryUseItemtEquipedSlot>();
    slot.restriction = UIDragDropItem::Restriction::PressAndHold;
    slot.pressAndHoldDelay = 0.2f;
    slot.cloneOnDrag = true;
    slot.m_EquipmentWidget = &sprite;
    engine::TemplateNode icon = Child(slotNode, "Icon");
    Widget<UIWidget>(icon, 110, 110, 4);
    slot.m_EquipmentParent = &icon.object();
    FlitterMiniContainer& unequip = icon.Add<FlitterMiniContainer>();
    AddUseItemUnEquipSequence(icon, unequip);
    slot.m_UnEquipAnim = &unequip;
    slot.m_EqupiedLight = &Widget<UIWidget>(Child(slotNode, "Light"), 140, 120, 2);
    body.m_EquipedSlots.emplace_back(slot);
  }
  body.m_UseItemEquipAni = &BuildUseItemEquipAni(bag);
  engine::TemplateNode effects = Child(bag, "Effects");
  UIPanel& effectPanel = effects.Add<UIPanel>();
  effectPanel.set_depth(30);
  body.m_EffectPanel = &effectPanel;

  engine::TemplateNode list = Child(node, "List", {150, 0, 0});
  body.m_ComboBox = &OrderCombo(list, "OrderBy", {-200, 300, 0}, 4, 20);
  engine::TemplateNode direction = ClickButton(list, "Btn_Direction", {0, 300, 0}, 60, 60, 4, body, "OnUseItemListOrderClicked");
  UISpriteMulti& arrow = direction.Add<UISpriteMulti>();
  arrow.m_SpriteDataList = {{"icon_arrow_down"}, {"icon_arrow_up"}};
  body.m_UseItemListOrderByIcon = &arrow;
  body.m_DontHaveUseItemText = &Widget<UILabel>(Child(list, "DontHave"), 400, 30, 8);
  body.m_PackageSell = &BuildPackageSell(list, body, "OnPackageSellClicked", {200, 300, 0});
  engine::TemplateNode scroll = Child(list, "Scroll", {0, -30, 0});
  // A grid of use-item icons, six to a line.
  UIDraggablePanel2& drag = VerticalList(scroll, 700, 540, 116.0f, 116.0f, 6);
  engine::TemplateNode row = Child(scroll, "Row");
  Collider(Widget<UISprite>(row, 108, 108, 3));
  UIInventoryUseItemListContent& content = row.Add<UIInventoryUseItemListContent>();
  content.restriction = UIDragDropItem::Restriction::PressAndHold;
  content.pressAndHoldDelay = 0.2f;
  content.cloneOnDrag = true;
  content.m_UseItemParent = &Child(row, "Icon").object();
  content.m_LockedIMG = &Widget<UISprite>(Child(row, "Locked", {38, 38, 0}), 30, 30, 41);
  content.m_Block = &Widget<UISprite>(Child(row, "Block"), 108, 108, 40);
  content.m_CheckBox = &Widget<UISprite>(Child(row, "CheckBox", {-38, 38, 0}), 30, 30, 41);
  content.m_Selected = &Widget<UISprite>(Child(row, "Selected", {-38, 38, 0}), 24, 24, 42);
  drag.TemplatePrefab = &row.object();
  body.m_UseItemScollview = &drag;
  body.m_ItemTemplate = &content;
  body.m_UIChangeCover = &UIChangeCover::BuildTemplate(node);
}

// The crafting start: the general/set switch and a product button per socket type.
void BuildDefaultMenu(const engine::TemplateNode& menus, UIPageInventoryMenuManager& manager) {
  engine::TemplateNode node = Child(menus, UIPageInventoryEquipment::MENU_DEFAULT);
  UIInventoryEquipmentMenuDefault& menu = node.Add<UIInventoryEquipmentMenuDefault>();
  menu.m_MenuName = UIPageInventoryEquipment::MENU_DEFAULT;
  menu.m_Root = &Widget<UIWidget>(node, 420, 520, 2);
  menu.IsDefualt = true;
  const auto switchButton = [&](const engine::TemplateNode& parent, const char* name, float x,
                                const char* method, const char* key,
                                engine::Ref<UISpriteMulti>& sprite, engine::Ref<UILabel>& text) {
    engine::TemplateNode button =
        method != nullptr ? ClickButton(parent, name, {x, 0, 0}, 180, 60, 4, menu, method)
                          : Child(parent, name, {x, 0, 0});
    if (method == nullptr) Widget<UISprite>(button, 360, 60, 4);
    sprite = &button.Add<UISpriteMulti>();
    sprite->m_SpriteDataList = {{"btn_off"}, {"btn_on"}};
    engine::TemplateNode label = Child(button, "Text");
    text = &Widget<UILabel>(label, 160, 30, 5);
    label.Add<LocalizeText>().m_Key = key;
  };
  engine::TemplateNode generalOnly = Child(node, "GeneralOnly", {0, 200, 0});
  menu.m_GeneralOnlyRoot = &Widget<UIWidget>(generalOnly, 380, 60, 3);
  switchButton(generalOnly, "Btn_General", 0, nullptr, "PAGE_Inventory_GeneralEquipment",
               menu.m_GenealOnlyEquipmentButton, menu.m_GeneralOnlyEquipmentText);
  engine::TemplateNode multi = Child(node, "Multi", {0, 200, 0});
  menu.m_MultiRoot = &Widget<UIWidget>(multi, 380, 60, 3);
  switchButton(multi, "Btn_General", -95, "OnGeneralEquipmentClicked",
               "PAGE_Inventory_GeneralEquipment", menu.m_GeneralEquipmentButton,
               menu.m_GeneralEquipmentText);
  switchButton(multi, "Btn_Set", 95, "OnSetEquipmentClicked", "PAGE_Inventory_SetEquipment",
               menu.m_SetEquipmentButton, menu.m_SetEquipmentText);
  engine::TemplateNode grid = Child(node, "Products", {0, 80, 0});  // in socket order
  UIGrid& buttons = grid.Add<UIGrid>();
  buttons.arrangement = UIGrid::Arrangement::Vertical;
  buttons.cellHeight = 110.0f;
  buttons.sorting = UIGrid::Sorting::None;
  menu.m_ProductButtonsGrid = &buttons;
  const eEQUIP_SOCKET_TYPE sockets[] = {eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Armor, eEQUIP_SOCKET_TYPE::Accessary};
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Product_" + KVL::EnumText::ToString(sockets[i]);
    engine::TemplateNode buttonNode = Child(grid, name, {0, -110.0f * static_cast<float>(i), 0});
    Collider(Widget<UISprite>(buttonNode, 360, 100, 3));
    UIInventoryEquipmentMenuDefaultProductButton& button = buttonNode.Add<UIInventoryEquipmentMenuDefaultProductButton>();
    EventDelegate::Add(buttonNode.Add<UIButton>().onClick, EventDelegate(&button, "OnClickedThisButton"));
    button.m_SocketType = sockets[i];
    button.m_ProductIcon = &Widget<UISprite>(Child(buttonNode, "Icon", {-140, 0, 0}), 60, 60, 4);
    engine::TemplateNode label = Child(buttonNode, "Name", {20, 0, 0});
    Widget<UILabel>(label, 240, 30, 4);
    button.m_ProductName = &label.Add<LocalizeText>();
    button.m_Wing = &Widget<UISprite>(Child(buttonNode, "Wing", {150, 0, 0}), 40, 40, 4);
    menu.m_ProductButtons.emplace_back(button);
  }
  manager.m_MenuTabs.emplace_back(menu);
}

// A recipe list's rows: the equipment icon's parent, the name, the held count, the can-make mark
// with its pulse.
template <class Menu>
void BuildRecipeRows(const engine::TemplateNode& node, Menu& list) {
  engine::TemplateNode scroll = Child(node, "Scroll", {0, -40, 0});
  UIDraggablePanel2& drag = VerticalList(scroll, 400, 400, 400.0f, 100.0f, 1, 3);
  engine::TemplateNode row = Child(scroll, "Row");
  Collider(Widget<UISprite>(row, 390, 96, 3));
  UIInventoryEquipmentMenuProductListContent& content = row.Add<UIInventoryEquipmentMenuProductListContent>();
  content.m_EquipmentParent = &Child(row, "Icon", {-150, 0, 0}).object();
  content.m_EquipmentName = &Widget<UILabel>(Child(row, "Name", {40, 15, 0}), 260, 28, 30);
  content.m_EquipmentHaveCount = &Widget<UILabel>(Child(row, "Have", {40, -20, 0}), 260, 28, 30);
  engine::TemplateNode enable = Child(row, "Enable");
  content.m_Enalbe = &Widget<UIWidget>(enable, 390, 96, 2);
  TweenAlpha& pulse = enable.Add<TweenAlpha>();
  pulse.from = 0.0f;
  pulse.to = 1.0f;
  pulse.duration = 1.0f;
  pulse.style = UITweener::Style::PingPong;
  pulse.set_enabled(false);
  content.m_AlphaAni = &pulse;
  drag.TemplatePrefab = &row.object();
  list.m_Template = &content;
  list.m_EquipmentScrollView = &drag;
}

void BuildProductListMenu(const engine::TemplateNode& menus, UIPageInventoryMenuManager& manager) {
  engine::TemplateNode node = Child(menus, UIPageInventoryEquipment::MENU_PRODUCT_LIST);
  UIInventoryEquipmentMenuProductList& list = node.Add<UIInventoryEquipmentMenuProductList>();
  list.m_MenuName = UIPageInventoryEquipment::MENU_PRODUCT_LIST;
  list.m_Root = &Widget<UIWidget>(node, 420, 520, 2);
  list.m_TitleIcon = &Widget<UISprite>(Child(node, "TitleIcon", {-170, 230, 0}), 40, 40, 3);
  engine::TemplateNode title = Child(node, "Title", {20, 230, 0});
  Widget<UILabel>(title, 340, 30, 3);
  list.m_Title = &title.Add<LocalizeText>();
  // The grade buttons: a horizontal recycling list, each with its three text looks.
  engine::TemplateNode grades = Child(node, "Grades", {0, 180, 0});
  UIDraggablePanel2& gradeList =
      ClippedList(grades, 4, 400.0f, 50.0f, UIScrollView::Movement::Horizontal, 80.0f, 50.0f, 1);
  engine::TemplateNode cell = Child(grades, "Grade");
  Collider(Widget<UIWidget>(cell, 76, 46, 5));
  UIInventoryEquipmentMenuProductListGradeButton& button =
      cell.Add<UIInventoryEquipmentMenuProductListGradeButton>();
  engine::TemplateNode background = Child(cell, "Background");
  Widget<UISprite>(background, 76, 46, 5);
  button.m_BackGroundSpriteMulti = &background.Add<UISpriteMulti>();
  button.m_BackGroundSpriteMulti->m_SpriteDataList = {{"tab_grade_end"}, {"tab_grade_mid"}};
  engine::TemplateNode colour = Child(cell, "Colour");
  Widget<UISprite>(colour, 76, 46, 6);
  button.m_BgColorMultiSprite = &colour.Add<UISpriteMulti>();
  button.m_BgColorMultiSprite->m_SpriteDataList = {{"tab_grade_end_color"},
                                                   {"tab_grade_mid_color"}};
  button.m_EnableIcon = &Widget<UISprite>(Child(cell, "Enable", {28, 14, 0}), 14, 14, 8);
  button.m_SelectedDot = &Widget<UISprite>(Child(cell, "Dot", {0, -20, 0}), 10, 10, 8);
  for (int look = 0; look < 3; ++look) {
    engine::TemplateNode root = Child(cell, "Text_" + std::to_string(look));
    UILabel& text = Widget<UILabel>(Child(root, "Label"), 70, 30, 7);
    text.set_overflowMethod(UILabel::Overflow::ResizeFreely);
    button.m_GradeTooltips.push_back({&root.object(), &text});
  }
  gradeList.Infinity = false;
  gradeList.TemplatePrefab = &cell.object();
  list.m_GradeButtonScrollView = &gradeList;
  BuildRecipeRows(node, list);
  manager.m_MenuTabs.emplace_back(list);
}

void BuildSetProductListMenu(const engine::TemplateNode& menus,
                             UIPageInventoryMenuManager& manager) {
  engine::TemplateNode node = Child(menus, UIPageInventoryEquipment::MENU_SET_PRODUCT_LIST);
  UIInventoryEquipmentMenuProducListSetEquipment& list =
      node.Add<UIInventoryEquipmentMenuProducListSetEquipment>();
  list.m_MenuName = UIPageInventoryEquipment::MENU_SET_PRODUCT_LIST;
  list.m_Root = &Widget<UIWidget>(node, 420, 520, 2);
  list.m_TitleIcon = &Widget<UISprite>(Child(node, "TitleIcon", {-170, 230, 0}), 40, 40, 3);
  engine::TemplateNode title = Child(node, "Title", {20, 230, 0});
  Widget<UILabel>(title, 340, 30, 3);
  list.m_Title = &title.Add<LocalizeText>();
  BuildRecipeRows(node, list);
  manager.m_MenuTabs.emplace_back(list);
}

// The recipe menu: the result, the link lines and the material slots of the one-, two- and
// three-material layouts, the plain and the batch cost, the set badge and critical mark, the craft
// button, and the flight of a made piece.
UIInventoryEquipmentMenuProduct& BuildProductMenu(const engine::TemplateNode& menus,
                                                  UIPageInventoryMenuManager& manager) {
  engine::TemplateNode node = Child(menus, UIPageInventoryEquipment::MENU_PRODUCT);
  UIInventoryEquipmentMenuProduct& product = node.Add<UIInventoryEquipmentMenuProduct>();
  product.m_MenuName = UIPageInventoryEquipment::MENU_PRODUCT;
  product.m_Root = &Widget<UIWidget>(node, 420, 520, 2);
  product.m_Title = &Widget<UILabel>(Child(node, "Title", {0, 220, 0}), 400, 30, 3);
  product.m_ProductResultParent = &Child(node, "Result", {0, 140, 0}).object();
  product.m_ParentEquipmentSet = &Child(node, "EquipSet", {60, 180, 0}).object();
  engine::TemplateNode critical = Child(node, "Critical", {-60, 180, 0});
  product.m_sprCriticalRate = &Widget<UISprite>(critical, 40, 40, 6);
  Collider(*product.m_sprCriticalRate);
  EventDelegate::Add(critical.Add<UIButton>().onClick,
                     EventDelegate(&product, "OnCriticalTooltipClick"));

  engine::TemplateNode links = Child(node, "Links", {0, 90, 0});
  UIInventoryEquipmentMenuLinkManager& linkManager =
      links.Add<UIInventoryEquipmentMenuLinkManager>();
  for (int n = 1; n <= 3; ++n) {
    linkManager.m_BackGroundLines.emplace_back(
        Widget<UISprite>(Child(links, "Line_" + std::to_string(n)), 300, 20, 2));
    linkManager.m_Effects.emplace_back(
        Widget<UISprite>(Child(links, "Glow_" + std::to_string(n)), 320, 40, 2));
    engine::TemplateNode linkNode = Child(links, "Link_" + std::to_string(n));
    UIInventoryEquipmentMenuLink& link = linkNode.Add<UIInventoryEquipmentMenuLink>();
    link.m_ParentWidget = &Widget<UIWidget>(linkNode, 300, 20, 3);
    const auto group = [&](const char* name, MaterialLinkBase::Widgets& widgets) {
      widgets.emplace_back(Widget<UISprite>(Child(linkNode, name), 300, 8, 4));
    };
    group("1", link.m_Material_1_Widgets);
    group("2", link.m_Material_2_Widgets);
    group("3", link.m_Material_3_Widgets);
    group("1_2", link.m_Material_1_2_Widgets);
    group("1_3", link.m_Material_1_3_Widgets);
    group("2_3", link.m_Material_2_3_Widgets);
    group("1_2_3", link.m_Material_1_2_3_Widgets);
    linkManager.m_Links.emplace_back(link);
  }
  product.m_LinkManager = &linkManager;

  const float xs[6] = {0, -80, 80, -130, 0, 130};
  for (int i = 0; i < 6; ++i) {
    engine::TemplateNode slotNode = Child(node, "Material_" + std::to_string(i), {xs[i], 40, 0});
    Collider(Widget<UISprite>(slotNode, 110, 110, 3));
    UIInventoryEquipmentMenuProductMaterial& slot = slotNode.Add<UIInventoryEquipmentMenuProductMaterial>();
    slot.m_Widget = slotNode.object().GetComponent<UISprite>();
    slot.m_EquipmentParent = &Child(slotNode, "Icon", {0, 10, 0}).object();
    slot.m_Count = &Widget<UILabel>(Child(slotNode, "Count", {0, -45, 0}), 110, 24, 30);
    product.m_ComposeRequireItems.emplace_back(slot);
  }
  engine::TemplateNode plain = Child(node, "Cost", {0, -120, 0});
  product.m_ProductWidget = &Widget<UIWidget>(plain, 300, 40, 3);
  product.m_ProductTable = &plain.Add<UITable>();
  product.m_ProductTable->columns = 2;
  Widget<UISprite>(Child(plain, "0_Icon"), 30, 30, 4);
  product.m_ProductCost = &Widget<UILabel>(Child(plain, "1_Text"), 280, 30, 4);
  engine::TemplateNode batch = Child(node, "BatchCost", {0, -120, 0});
  product.m_BatchProductWidget = &Widget<UIWidget>(batch, 300, 40, 3);
  product.m_BatchProductTable = &batch.Add<UITable>();
  product.m_BatchProductTable->columns = 2;
  product.m_UnitProductCostText = &Widget<UILabel>(Child(batch, "0_Unit"), 140, 30, 4);
  product.m_BatchProductCostText = &Widget<UILabel>(Child(batch, "1_Total"), 140, 30, 4);
  ClickButton(node, "Btn_Run", {0, -200, 0}, 200, 64, 4, product, "OnRunProductClicked");

  engine::TemplateNode effects = Child(node, "Effects");
  UIPanel& effectPanel = effects.Add<UIPanel>();
  effectPanel.set_depth(10);
  product.m_CreateItemEffectPanel = &effectPanel;

  // The flight: its own panel above the tab, the icon moving from the result to the list.
  engine::TemplateNode flight = Child(node, "Flight");
  UIPanel& flightPanel = flight.Add<UIPanel>();
  flightPanel.set_depth(30);
  UIInventoryEquipmentMenuProductAni& ani = flight.Add<UIInventoryEquipmentMenuProductAni>();
  ani.m_AniPanel = &flightPanel;
  engine::TemplateNode start = Child(flight, "Start", {0, 140, 0});
  engine::TemplateNode end = Child(flight, "End");
  ani.m_StartTarget = &start.object();
  ani.m_EndTarget = &end.object();
  ani.m_DefaultEndPosition = &Child(flight, "DefaultEnd", {530, 0, 0}).object();
  engine::TemplateNode icon = Child(flight, "Icon");
  ani.m_EquipmentWidget = &Widget<UIWidget>(icon, 100, 100, 1);
  FlitterMiniContainer& tween = icon.Add<FlitterMiniContainer>();
  tween.m_TweenAnimDataList = {Sequence(
      "MoveTo", {MoveBetween(start.object().transform(), end.object().transform(), 0.4f)})};
  ani.m_Tween = &tween;
  product.m_EquipmentCreatedAni = &ani;
  manager.m_MenuTabs.emplace_back(product);
  return product;
}

// The equipment body: the crafting menus on the left, the list with its order, sell and dissolve
// buttons on the right, the dissolve panel with its grade counters under the list.
void BuildEquipmentParts(const engine::TemplateNode& node, UIPageInventoryEquipment& body) {
  engine::TemplateNode menus = Child(node, "Menus", {-380, 0, 0});
  UIPageInventoryMenuManager& manager = menus.Add<UIPageInventoryMenuManager>();
  BuildDefaultMenu(menus, manager);
  BuildProductListMenu(menus, manager);
  BuildSetProductListMenu(menus, manager);
  UIInventoryEquipmentMenuProduct& product = BuildProductMenu(menus, manager);
  ClickButton(menus, "Btn_Back", {180, 260, 0}, 60, 60, 5, manager, "OnBackButtonClicked");
  body.m_MenuManager = &manager;

  engine::TemplateNode list = Child(node, "List", {150, 0, 0});
  engine::TemplateNode direction = ClickButton(list, "Btn_Direction", {-300, 300, 0}, 60, 60, 4, body, "OnClickedEquipmentListOrder");
  UISpriteMulti& arrow = direction.Add<UISpriteMulti>();
  arrow.m_SpriteDataList = {{"icon_arrow_up"}, {"icon_arrow_down"}};
  body.m_EquipmentListOrderByIcon = &arrow;
  engine::TemplateNode orderBy = Child(list, "OrderBy", {-150, 300, 0});
  body.m_EquipmentComboBoxPanel = &Widget<UIWidget>(orderBy, 200, 60, 4);
  body.m_EquipmentComboBox = &OrderCombo(orderBy, "Combo", {0, 0, 0}, 4, 20);
  body.m_DontHaveEquipItemText = &Widget<UILabel>(Child(list, "DontHave"), 400, 30, 8);
  body.m_PackageSell = &BuildPackageSell(list, body, "OnPackageSellClicked", {50, 300, 0});
  body.m_PackageSellButtonCover = ClickButton(list, "SellCover", {50, 300, 0}, 200, 60, 9, body, "OnNotExistEquipmentSellClicked")
                                     .object()
                                     .GetComponent<UISprite>();

  engine::TemplateNode dissolveNode = Child(list, "PackageDissolve", {260, 300, 0});
  UIPageInventoryEquipmentDissolve& dissolve = dissolveNode.Add<UIPageInventoryEquipmentDissolve>();
  engine::TemplateNode dissolveButton =
      ClickButton(dissolveNode, "Btn_PackageDissolve", {0, 0, 0}, 200, 60, 6, body, "OnPackageEquipmentDissolveClicked");
  dissolve.m_PackageDissolveButton = &dissolveButton.Add<UISpriteMulti>();
  dissolve.m_PackageDissolveButton->m_SpriteDataList = {{"btn_dissolve_off"}, {"btn_dissolve_on"}};
  dissolve.m_PackageDissolveButtonText = &Widget<UILabel>(Child(dissolveButton, "Text"), 180, 30, 7);
  body.m_PackageDissolveButtonCover =
      ClickButton(dissolveNode, "Cover", {0, 0, 0}, 200, 60, 9, body, "OnNotExistEquipmentDissoveClicked").object().GetComponent<UISprite>();
  engine::TemplateNode panel = Child(dissolveNode, "Panel", {-260, -650, 0});
  dissolve.m_Panel = &Widget<UIWidget>(panel, 700, 80, 6);
  engine::TemplateNode grades = Child(panel, "Grades", {-100, 0, 0});
  UIGrid& grid = grades.Add<UIGrid>();
  grid.cellWidth = 60.0f;
  dissolve.m_SelectGrid = &grid;
  for (int grade = 1; grade <= 6; ++grade) {
    engine::TemplateNode counterNode = Child(grades, "Grade_" + std::to_string(grade), {60.0f * static_cast<float>(grade - 1), 0, 0});
    UIPageInventoryEquipmentPackageDissolveSelected& counter = counterNode.Add<UIPageInventoryEquipmentPackageDissolveSelected>();
    counter.m_BG = &Widget<UISprite>(counterNode, 50, 50, 7);
    counter.m_SelectedCount = &Widget<UILabel>(Child(counterNode, "Count"), 50, 30, 8);
  }
  ClickButton(panel, "Btn_Run", {250, 0, 0}, 180, 60, 7, dissolve, "OnRunPackageDissolveClicked");
  body.m_PackageDissolve = &dissolve;

  engine::TemplateNode scroll = Child(list, "Scroll", {0, -30, 0});
  // A grid of equipment icons, six to a line.
  UIDraggablePanel2& drag =
      ClippedList(scroll, 2, 700.0f, 540.0f, UIScrollView::Movement::Vertical, 116.0f, 116.0f, 6);
  engine::TemplateNode row = Child(scroll, "Row");
  Collider(Widget<UISprite>(row, 108, 108, 3));
  UIInventoryEquipmentListContent& content = row.Add<UIInventoryEquipmentListContent>();
  content.m_EquipParent = &Child(row, "Icon").object();
  content.m_Block = &Widget<UISprite>(Child(row, "Block"), 108, 108, 40);
  content.m_CheckBox = &Widget<UISprite>(Child(row, "CheckBox", {-38, 38, 0}), 30, 30, 41);
  content.m_Selected = &Widget<UISprite>(Child(row, "Selected", {-38, 38, 0}), 24, 24, 42);
  drag.TemplatePrefab = &row.object();
  body.m_EquipmentScrollView = &drag;
  body.m_EquipmentTemplate = &content;
  product.m_EquipmentScollView = &drag;
}

void BuildPointParts(const engine::TemplateNode& node, UIPageInventoryPoint& body) {
  engine::TemplateNode points = Child(node, "Points", {-200, 200, 0});
  UIGrid& pointGrid = points.Add<UIGrid>();
  pointGrid.arrangement = UIGrid::Arrangement::Vertical;
  pointGrid.cellWidth = 560.0f;
  pointGrid.cellHeight = 60.0f;
  pointGrid.maxPerLine = 8;
  body.m_PointGrid = &pointGrid;
  engine::TemplateNode pointRow = Child(points, "Row");
  Collider(Widget<UISprite>(pointRow, 540, 56, 3));
  UIInventoryPointContent& point = pointRow.Add<UIInventoryPointContent>();
  point.m_PointLabel = &Widget<UILabel>(Child(pointRow, "Name", {-120, 0, 0}), 260, 30, 4);
  point.m_PointText = &Widget<UILabel>(Child(pointRow, "Amount", {150, 0, 0}), 240, 30, 4);
  body.m_PointTemplate = &point;

  engine::TemplateNode purchases = Child(node, "Purchases", {400, 200, 0});
  UIGrid& purchaseGrid = purchases.Add<UIGrid>();
  purchaseGrid.arrangement = UIGrid::Arrangement::Vertical;
  purchaseGrid.cellWidth = 300.0f;
  purchaseGrid.cellHeight = 90.0f;
  body.m_PurchaseGrid = &purchaseGrid;
  engine::TemplateNode purchaseRow = Child(purchases, "Row");
  Collider(Widget<UISprite>(purchaseRow, 280, 80, 3));
  UIInventoryPointPurchseContent& purchase = purchaseRow.Add<UIInventoryPointPurchseContent>();
  purchase.m_StoreIcon = &Widget<UISprite>(Child(purchaseRow, "Icon", {-100, 0, 0}), 60, 60, 4);
  purchase.m_PointLabel = &Widget<UILabel>(Child(purchaseRow, "Text", {40, 0, 0}), 180, 30, 4);
  body.m_PurchaseTemplate = &purchase;
}

void BuildGameItemMenus(const engine::TemplateNode& menus, UIPageInventoryMenuManager& manager) {
  engine::TemplateNode defaults = Child(menus, UIPageInventoryGameItem::MENU_DEFAULT);
  UIInventoryGameItemMenuDefault& buffs = defaults.Add<UIInventoryGameItemMenuDefault>();
  buffs.m_MenuName = UIPageInventoryGameItem::MENU_DEFAULT;
  buffs.IsDefualt = true;
  buffs.m_Root = &Widget<UIWidget>(defaults, 420, 520, 2);
  buffs.m_BuffNotActive = &Widget<UILabel>(Child(defaults, "NotActive"), 400, 30, 3);
  engine::TemplateNode buffListNode = Child(defaults, "List", {0, -10, 0});
  UIDraggablePanel2& buffList = VerticalList(buffListNode, 400, 440, 400.0f, 80.0f, 1, 4);
  engine::TemplateNode buffRow = Child(buffListNode, "Row");
  Collider(Widget<UISprite>(buffRow, 400, 76, 3));
  UIInventoryGameItemMenuDefaultContent& buff =
      buffRow.Add<UIInventoryGameItemMenuDefaultContent>();
  engine::TemplateNode icon = Child(buffRow, "Icon", {-160, 0, 0});
  Widget<UISprite>(icon, 50, 50, 4);
  buff.m_BuffIcon = &icon.Add<UIIcon>();
  buff.m_BuffName = &Widget<UILabel>(Child(buffRow, "Name", {-20, 18, 0}), 220, 28, 4);
  buff.m_BuffValue = &Widget<UILabel>(Child(buffRow, "Value", {140, 18, 0}), 110, 28, 4);
  buff.m_BuffLeftTime = &Widget<UILabel>(Child(buffRow, "LeftTime", {40, -18, 0}), 300, 26, 4);
  buffList.TemplatePrefab = &buffRow.object();
  buffs.m_BuffScrollView = &buffList;
  manager.m_MenuTabs.emplace_back(buffs);

  engine::TemplateNode itemsNode = Child(menus, UIPageInventoryGameItem::MENU_GAME_ITEM);
  UIInventoryGameItemMenuGameItem& items = itemsNode.Add<UIInventoryGameItemMenuGameItem>();
  items.m_MenuName = UIPageInventoryGameItem::MENU_GAME_ITEM;
  items.m_Root = &Widget<UIWidget>(itemsNode, 420, 520, 2);
  items.m_Title = &Widget<UILabel>(Child(itemsNode, "Title", {0, 240, 0}), 400, 32, 3);
  engine::TemplateNode itemListNode = Child(itemsNode, "List", {0, -10, 0});
  UIDraggablePanel2& itemList = VerticalList(itemListNode, 400, 440, 400.0f, 80.0f, 1, 4);
  engine::TemplateNode itemRow = Child(itemListNode, "Row");
  Widget<UIWidget>(itemRow, 400, 76, 3);
  UIInventoryGameItemMenuGameItemContent& item =
      itemRow.Add<UIInventoryGameItemMenuGameItemContent>();
  item.m_GameItemParent = &Child(itemRow, "Icon", {-160, 0, 0}).object();
  item.m_GameItemName = &Widget<UILabel>(Child(itemRow, "Name", {-20, 22, 0}), 220, 26, 4);
  item.m_BuffValue = &Widget<UILabel>(Child(itemRow, "Value", {140, 22, 0}), 110, 26, 4);
  // The stack: one mark for a single item, a gauge with its count for a stacking one.
  item.m_StackWidget.emplace_back(
      &Widget<UISprite>(Child(itemRow, "Single", {-20, -8, 0}), 60, 20, 4));
  engine::TemplateNode stack = Child(itemRow, "Stack", {-20, -8, 0});
  item.m_StackWidget.emplace_back(&Widget<UIWidget>(stack, 160, 20, 4));
  item.m_StackGuage = &Widget<UISprite>(Child(stack, "Gauge"), 160, 14, 5);
  item.m_StackCount = &Widget<UILabel>(Child(stack, "Count"), 160, 20, 6);
  item.m_LeftTime = &Widget<UILabel>(Child(itemRow, "LeftTime", {40, -28, 0}), 300, 24, 4);
  itemList.TemplatePrefab = &itemRow.object();
  items.m_GameItemScrollView = &itemList;
  items.m_GameItem = &item;
  manager.m_MenuTabs.emplace_back(items);
}

void BuildGameItemParts(const engine::TemplateNode& node, UIPageInventoryGameItem& body) {
  engine::TemplateNode list = Child(node, "List", {-250, -20, 0});
  UIDraggablePanel2& drag = VerticalList(list, 620, 560, 124.0f, 124.0f, 5);
  engine::TemplateNode row = Child(list, "Row");
  Collider(Widget<UISprite>(row, 116, 116, 3));
  UIInventoryGameItemContent& content = row.Add<UIInventoryGameItemContent>();
  content.m_IconParent = &Child(row, "Icon").object();
  content.m_CheckBox = &Widget<UISprite>(Child(row, "CheckBox", {40, 40, 0}), 34, 34, 30);
  content.m_Selected = &Widget<UISprite>(Child(row, "Selected", {40, 40, 0}), 28, 28, 31);
  drag.TemplatePrefab = &row.object();
  body.m_GameItemScrollView = &drag;
  body.m_GameItemConentTemplate = &content;
  body.m_NotHaveGameItemText = &Widget<UILabel>(Child(node, "NotHave", {-250, 0, 0}), 400, 30, 8);
  body.m_PackageSell = &BuildPackageSell(node, body, "OnSellPackageClicked", {-100, 300, 0});
  engine::TemplateNode menus = Child(node, "Menus", {380, 0, 0});
  UIPageInventoryMenuManager& manager = menus.Add<UIPageInventoryMenuManager>();
  BuildGameItemMenus(menus, manager);
  ClickButton(menus, "Btn_Back", {180, 260, 0}, 60, 60, 5, manager, "OnBackButtonClicked");
  body.m_MenuManager = &manager;
}

// The item-mix body: categories on the left, recipes on the right with their materials, result,
// tries and run button; the covers for no category and no choice, the countdown and the help.
void BuildItemMixParts(const engine::TemplateNode& node, UIPageInventoryItemMix& body) {
  body.m_EffectPanel = &Widget<UIWidget>(Child(node, "EffectPanel"), 1200, 560, 20);
  engine::TemplateNode categories = Child(node, "Categories", {-450, -20, 0});
  UIDraggablePanel2& categoryList = VerticalList(categories, 280, 500, 280.0f, 90.0f, 1);
  engine::TemplateNode categoryRow = Child(categories, "Row");
  Collider(Widget<UISprite>(categoryRow, 260, 80, 3));
  // The touch's own OnClick reaches the row; a button calling it as well would click twice.
  UIInventoryItemMixCategoryContent& category = categoryRow.Add<UIInventoryItemMixCategoryContent>();
  category.m_Frame = &categoryRow.Add<UISpriteMulti>();
  category.m_Frame->m_SpriteDataList = {{"frame_off"}, {"frame_on"}};
  category.m_CategoryIcon = &Widget<UILabel>(Child(categoryRow, "Icon", {-90, 0, 0}), 60, 30, 4);
  category.m_CategoryName = &Widget<UILabel>(Child(categoryRow, "Name", {40, 0, 0}), 180, 30, 4);
  categoryList.TemplatePrefab = &categoryRow.object();
  body.m_CategoryScrollView = &categoryList;
  body.m_DeActivedItemMixWidget = &Widget<UILabel>(Child(node, "NoCategory", {-450, 0, 0}), 260, 30, 8);

  engine::TemplateNode recipes = Child(node, "Recipes", {150, -20, 0});
  UIDraggablePanel2& recipeList = VerticalList(recipes, 860, 500, 860.0f, 120.0f, 1);
  engine::TemplateNode row = Child(recipes, "Row");
  Widget<UISprite>(row, 840, 110, 3);
  UIInventoryItemMixDataContent& recipe = row.Add<UIInventoryItemMixDataContent>();
  for (int i = 0; i < 4; ++i) {
    const float x = -360.0f + 130.0f * static_cast<float>(i);
    recipe.m_MixMaterial.emplace_back(Widget<UILabel>(Child(row, "Material_" + std::to_string(i), {x, 15, 0}), 120, 28, 4));
    recipe.m_MixMaterialCountLabel.emplace_back(Widget<UILabel>(Child(row, "MaterialCount_" + std::to_string(i), {x, -25, 0}), 120, 28, 4));
  }
  recipe.m_MixRewardItem = &Widget<UILabel>(Child(row, "Reward", {190, 15, 0}), 160, 28, 4);
  recipe.m_MultiRewardCover =
      ClickButton(row, "RewardCover", {190, 0, 0}, 160, 100, 6, recipe, "OnMultiRewardCoverClicked").object().GetComponent<UIWidget>();
  recipe.m_TryCountText = &Widget<UILabel>(Child(row, "TryCount", {190, -35, 0}), 160, 26, 4);
  engine::TemplateNode run = ClickButton(row, "Btn_Run", {350, 0, 0}, 120, 64, 4, recipe, "OnRunItemMixClicked");
  recipe.m_ItemMixRunDisable = &run.Add<UIDisable>();
  recipe.m_EffectParent = &Widget<UIWidget>(Child(row, "Effect"), 840, 110, 7);
  recipeList.TemplatePrefab = &row.object();
  body.m_ItemMixDataScrollView = &recipeList;
  body.m_DeSelectedCategoryWidget = &Widget<UILabel>(Child(node, "NoChoice", {150, 0, 0}), 400, 30, 8);
  body.m_ItemMixLeftTimeText = &Widget<UILabel>(Child(node, "LeftTime", {150, 250, 0}), 400, 28, 4);
  ClickButton(node, "Btn_Help", {560, 250, 0}, 60, 60, 4, body, "OnItemMixTooltipClicked");
}

void BuildPageInventory(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_Inventory::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_Inventory& page = root.Add<PAGE_Inventory>();
  page.m_PageName = PAGE_Inventory::kPageName;

  engine::TemplateNode tabs = Child(root, "Tabs", {0, 290, 0});
  page.m_TabManager = &tabs.Add<UITabManager>();
  UIGrid& grid = tabs.Add<UIGrid>();
  grid.pivot = UIPivot::Center;
  grid.cellWidth = 190.0f;
  grid.cellHeight = 70.0f;
  page.m_TabButtonGrid = &grid;

  page.m_Equipment = &BodyNode<UIPageInventoryEquipment>(root, "Equipment", &BuildEquipmentParts);
  UIPageInventoryUseItem& useItem = BodyNode<UIPageInventoryUseItem>(root, "UseItem", &BuildUseItemParts);
  page.m_UseItem = &useItem;
  page.m_GameItem = &BodyNode<UIPageInventoryGameItem>(root, "GameItem", &BuildGameItemParts);
  page.m_ItemMix = &BodyNode<UIPageInventoryItemMix>(root, "ItemMix", &BuildItemMixParts);
  page.m_Point = &BodyNode<UIPageInventoryPoint>(root, "Point", &BuildPointParts);

  using C = eINVENTORY_CONTENTS;
  using T = eInventoryUI_Top;
  UIPageInventoryTabButton& equipment = Tab(tabs, page, C::Equipment, -570, *page.m_Equipment);
  equipment.m_IsDefaultSelected = true;
  page.AddUIKeyPair(T::Equipment, equipment);
  // The jewel and resource tabs share the equipment body; no server flag governs them.
  Tab(tabs, page, C::Jewel, -380, *page.m_Equipment);
  Tab(tabs, page, C::Resource, -190, *page.m_Equipment);
  page.AddUIKeyPair(T::UseItem, Tab(tabs, page, C::UseItem, 0, useItem));
  page.AddUIKeyPair(T::GameItem, Tab(tabs, page, C::GameItem, 190, *page.m_GameItem));
  page.AddUIKeyPair(T::ItemMix, Tab(tabs, page, C::ItemMix, 380, *page.m_ItemMix));
  page.AddUIKeyPair(T::Point, Tab(tabs, page, C::Point, 570, *page.m_Point));

  // The crafting tutorial points at the weapon product button and the recipe's craft button.
  Dialogue_Inventory& tutorial = root.Add<Dialogue_Inventory>();
  if (engine::Transform* create =
          root.object().transform().Find("Equipment/Root/Menus/Default/Products/Product_Weapon")) {
    tutorial.m_Guide_CreateTab = &create->gameObject();
  }
  if (engine::Transform* run = root.object().transform().Find("Equipment/Root/Menus/Product/Btn_Run")) {
    tutorial.m_Guide_Product = &run->gameObject();
  }
}

}  // namespace

void RegisterPAGE_InventoryTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/PAGE/") + PAGE_Inventory::kPageName, BuildPageInventory);
}
