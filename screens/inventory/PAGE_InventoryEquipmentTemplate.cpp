// PAGE_Inventory's template: the equipment tab's body, with its crafting menus and product lists,
// and the package sell panel the lists share.
#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "screens/dialogue/Dialogue_Inventory.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "screens/inventory/PAGE_InventoryTemplateParts.h"
#include "screens/inventory/UIInventoryEquipmentMenuProduct.h"
#include "screens/inventory/UIInventoryEquipmentMenuProductList.h"
#include "screens/inventory/UIInventoryUseItemEquipUseItemAni.h"
#include "screens/inventory/UIManagementPackageSell.h"
#include "screens/inventory/UIPageInventoryEquipment.h"
#include "screens/inventory/UIPageInventoryGameItem.h"
#include "screens/inventory/UIPageInventoryItemMix.h"
#include "screens/inventory/UIPageInventoryPoint.h"
#include "screens/inventory/UIPageInventoryUseItem.h"
#include "ui/ComboTemplateParts.h"
#include "ui/ListTemplateParts.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/TweenTemplateParts.h"
#include "ui/UIChangeCover.h"

namespace {

using namespace template_parts;
using inventory_template::BuildPackageSell;

// The crafting start: the general/set switch and a product button per socket type.
void BuildDefaultMenu(const engine::TemplateNode& menus, UIPageInventoryMenuManager& manager) {
  // The node's name and m_MenuName come from the same constant, as in the other three menus below.
  // Keep the two equal when renaming a menu, or the object and the name its menu carries drift
  // apart.
  engine::TemplateNode node = Child(menus, UIPageInventoryEquipment::MENU_DEFAULT);
  UIInventoryEquipmentMenuDefault& menu = node.Add<UIInventoryEquipmentMenuDefault>();
  menu.m_MenuName = UIPageInventoryEquipment::MENU_DEFAULT;
  menu.m_Root = &Widget<UIWidget>(node, 420, 520, 2);
  // Of the four menus built for this manager, this is the one whose flag is set here; the others
  // keep whatever their component starts with.
  menu.IsDefualt = true;
  // The sprite and text references are taken by reference, so each call fills the menu's own
  // fields. Passing copies would leave those fields unset while the buttons still looked right.
  const auto switchButton = [&](const engine::TemplateNode& parent, const char* name, float x,
                                const char* method, const char* key,
                                engine::Ref<UISpriteMulti>& sprite, engine::Ref<UILabel>& text) {
    // A null method means a plain picture that cannot be clicked, used when there is nothing to
    // switch between. Otherwise the handler is named by string and looked for on the menu, so
    // renaming that method needs the same change in the calls below.
    engine::TemplateNode button =
        method != nullptr ? ClickButton(parent, name, {x, 0, 0}, 180, 60, 4, menu, method)
                          : Child(parent, name, {x, 0, 0});
    // Child gives a bare node, so the sprite that UISpriteMulti switches has to be added here;
    // ClickButton already brings its own. It is 360 wide because it stands alone in the place of
    // two 180-wide buttons.
    if (method == nullptr) Widget<UISprite>(button, 360, 60, 4);
    sprite = &button.Add<UISpriteMulti>();
    // The order matters, because looks are picked by index: 0 is off and 1 is on.
    sprite->m_SpriteDataList = {{"btn_off"}, {"btn_on"}};
    engine::TemplateNode label = Child(button, "Text");
    text = &Widget<UILabel>(label, 160, 30, 5);
    label.Add<LocalizeText>().m_Key = key;
  };
  // GeneralOnly and Multi lie on the same spot, (0, 200), each under its own root widget, so one
  // can be hidden while the other is shown. With both visible they would cover each other.
  engine::TemplateNode generalOnly = Child(node, "GeneralOnly", {0, 200, 0});
  menu.m_GeneralOnlyRoot = &Widget<UIWidget>(generalOnly, 380, 60, 3);
  switchButton(generalOnly, "Btn_General", 0, nullptr, "PAGE_Inventory_GeneralEquipment",
               menu.m_GenealOnlyEquipmentButton, menu.m_GeneralOnlyEquipmentText);
  engine::TemplateNode multi = Child(node, "Multi", {0, 200, 0});
  menu.m_MultiRoot = &Widget<UIWidget>(multi, 380, 60, 3);
  // Offsets of -95 and 95 with 180-wide buttons cover -185 to -5 and 5 to 185, which leaves a gap
  // of 10 and stays inside the 380-wide root.
  switchButton(multi, "Btn_General", -95, "OnGeneralEquipmentClicked",
               "PAGE_Inventory_GeneralEquipment", menu.m_GeneralEquipmentButton,
               menu.m_GeneralEquipmentText);
  switchButton(multi, "Btn_Set", 95, "OnSetEquipmentClicked", "PAGE_Inventory_SetEquipment",
               menu.m_SetEquipmentButton, menu.m_SetEquipmentText);
  engine::TemplateNode grid = Child(node, "Products", {0, 80, 0});  // in socket order
  UIGrid& buttons = grid.Add<UIGrid>();
  buttons.arrangement = UIGrid::Arrangement::Vertical;
  buttons.cellHeight = 110.0f;
  // Without sorting the grid keeps its children in the order they were added, so the sockets array
  // below decides what stands on top.
  buttons.sorting = UIGrid::Sorting::None;
  menu.m_ProductButtonsGrid = &buttons;
  // The loop's limit of 3 is this array's length, so another socket type needs both changed.
  const eEQUIP_SOCKET_TYPE sockets[] = {eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Armor,
                                        eEQUIP_SOCKET_TYPE::Accessary};
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Product_" + KVL::EnumText::ToString(sockets[i]);
    // The start positions repeat the grid's own layout: with a cell height of 110 the buttons sit
    // at y 0, -110 and -220, so a later reposition does not move them.
    engine::TemplateNode buttonNode = Child(grid, name, {0, -110.0f * static_cast<float>(i), 0});
    Collider(Widget<UISprite>(buttonNode, 360, 100, 3));
    UIInventoryEquipmentMenuDefaultProductButton& button =
        buttonNode.Add<UIInventoryEquipmentMenuDefaultProductButton>();
    EventDelegate::Add(buttonNode.Add<UIButton>().onClick,
                       EventDelegate(&button, "OnClickedThisButton"));
    // Three copies of the same button differ by this value and the node's name; it is how a click
    // handler shared by all of them can tell which product kind was chosen.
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
  // Both recipe lists are filled by this one template, so any Menu passed in needs an m_Template
  // that takes the row's content and an m_EquipmentScrollView that takes the list.
  engine::TemplateNode scroll = Child(node, "Scroll", {0, -40, 0});
  UIDraggablePanel2& drag = VerticalList(scroll, 400, 400, 400.0f, 100.0f, 1, 3);
  engine::TemplateNode row = Child(scroll, "Row");
  // The row is 96 high against a pitch of 100, which leaves 4 units between neighbours; the
  // 400-high view shows about four rows at once.
  Collider(Widget<UISprite>(row, 390, 96, 3));
  UIInventoryEquipmentMenuProductListContent& content =
      row.Add<UIInventoryEquipmentMenuProductListContent>();
  content.m_EquipmentParent = &Child(row, "Icon", {-150, 0, 0}).object();
  // Text sits at depth 30 while the row's background is at 3, which leaves the depths between them
  // for the widgets of an icon hung under Icon. An icon that reaches past 30 would cover the name
  // and the count.
  content.m_EquipmentName = &Widget<UILabel>(Child(row, "Name", {40, 15, 0}), 260, 28, 30);
  content.m_EquipmentHaveCount = &Widget<UILabel>(Child(row, "Have", {40, -20, 0}), 260, 28, 30);
  engine::TemplateNode enable = Child(row, "Enable");
  content.m_Enalbe = &Widget<UIWidget>(enable, 390, 96, 2);
  TweenAlpha& pulse = enable.Add<TweenAlpha>();
  pulse.from = 0.0f;
  pulse.to = 1.0f;
  pulse.duration = 1.0f;
  // Ping-pong runs the fade forward and then back, so one full pulse from clear to solid to clear
  // takes 2 seconds, twice the duration.
  pulse.style = UITweener::Style::PingPong;
  // The pulse is switched off in the template, so a new row stays still until code enables it
  // through m_AlphaAni.
  pulse.set_enabled(false);
  content.m_AlphaAni = &pulse;
  // The row is at once a child of the scroll node and the pattern its list copies. Anything added
  // to it here, references included, therefore appears in each copied row.
  drag.TemplatePrefab = &row.object();
  list.m_Template = &content;
  list.m_EquipmentScrollView = &drag;
}

// Builds the list that has a grade strip: title, grade buttons, then the shared recipe rows. The
// set list below repeats its frame and title positions without the strip, so a change of layout
// usually belongs in both.
void BuildProductListMenu(const engine::TemplateNode& menus, UIPageInventoryMenuManager& manager) {
  engine::TemplateNode node = Child(menus, UIPageInventoryEquipment::MENU_PRODUCT_LIST);
  UIInventoryEquipmentMenuProductList& list = node.Add<UIInventoryEquipmentMenuProductList>();
  list.m_MenuName = UIPageInventoryEquipment::MENU_PRODUCT_LIST;
  list.m_Root = &Widget<UIWidget>(node, 420, 520, 2);
  list.m_TitleIcon = &Widget<UISprite>(Child(node, "TitleIcon", {-170, 230, 0}), 40, 40, 3);
  engine::TemplateNode title = Child(node, "Title", {20, 230, 0});
  Widget<UILabel>(title, 340, 30, 3);
  // The menu holds the LocalizeText and not the label. No key is given here, unlike the fixed
  // button texts, because the heading depends on what the list is opened for.
  list.m_Title = &title.Add<LocalizeText>();
  // The grade buttons: a horizontal recycling list, each with its three text looks.
  engine::TemplateNode grades = Child(node, "Grades", {0, 180, 0});
  UIDraggablePanel2& gradeList =
      ClippedList(grades, 4, 400.0f, 50.0f, UIScrollView::Movement::Horizontal, 80.0f, 50.0f, 1);
  engine::TemplateNode cell = Child(grades, "Grade");
  // Each cell is 76 by 46 in a pitch of 80 by 50, so the 400-wide strip shows five grades before
  // it has to scroll.
  Collider(Widget<UIWidget>(cell, 76, 46, 5));
  UIInventoryEquipmentMenuProductListGradeButton& button =
      cell.Add<UIInventoryEquipmentMenuProductListGradeButton>();
  engine::TemplateNode background = Child(cell, "Background");
  Widget<UISprite>(background, 76, 46, 5);
  button.m_BackGroundSpriteMulti = &background.Add<UISpriteMulti>();
  // The background and its colour layer list their looks in the same order, end at 0 and middle at
  // 1, so one index can serve both. Reordering one list alone would pair an end shape with a
  // middle colour.
  button.m_BackGroundSpriteMulti->m_SpriteDataList = {{"tab_grade_end"}, {"tab_grade_mid"}};
  engine::TemplateNode colour = Child(cell, "Colour");
  Widget<UISprite>(colour, 76, 46, 6);
  button.m_BgColorMultiSprite = &colour.Add<UISpriteMulti>();
  button.m_BgColorMultiSprite->m_SpriteDataList = {{"tab_grade_end_color"},
                                                   {"tab_grade_mid_color"}};
  button.m_EnableIcon = &Widget<UISprite>(Child(cell, "Enable", {28, 14, 0}), 14, 14, 8);
  button.m_SelectedDot = &Widget<UISprite>(Child(cell, "Dot", {0, -20, 0}), 10, 10, 8);
  // Text_0 to Text_2 are pushed in order, so the position in m_GradeTooltips is the number of the
  // look. Each entry pairs the root, which can be shown or hidden, with the label that carries the
  // text.
  for (int look = 0; look < 3; ++look) {
    engine::TemplateNode root = Child(cell, "Text_" + std::to_string(look));
    UILabel& text = Widget<UILabel>(Child(root, "Label"), 70, 30, 7);
    // The label takes its size from its text, so the 70 by 30 above is just a starting size and a
    // long grade name is not cut off.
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
  // A separate component type from the plain product list, though the two share their row type
  // through BuildRecipeRows.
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
  // An empty holder for the result's icon; the flight's start point below uses the same height, so
  // move them together.
  product.m_ProductResultParent = &Child(node, "Result", {0, 140, 0}).object();
  product.m_ParentEquipmentSet = &Child(node, "EquipSet", {60, 180, 0}).object();
  engine::TemplateNode critical = Child(node, "Critical", {-60, 180, 0});
  product.m_sprCriticalRate = &Widget<UISprite>(critical, 40, 40, 6);
  // A sprite alone receives no clicks; the collider and the UIButton make the mark open its
  // tooltip.
  Collider(*product.m_sprCriticalRate);
  EventDelegate::Add(critical.Add<UIButton>().onClick,
                     EventDelegate(&product, "OnCriticalTooltipClick"));

  engine::TemplateNode links = Child(node, "Links", {0, 90, 0});
  UIInventoryEquipmentMenuLinkManager& linkManager =
      links.Add<UIInventoryEquipmentMenuLinkManager>();
  // Each round adds one line, one glow and one link, so index n - 1 in the three lists always
  // belongs to the same n. Adding to one list alone would shift the pairs.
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
    // The seven groups are every non-empty choice out of three materials: three single ones, three
    // pairs and one triple. Each link gets all seven, whatever its number, so code can treat the
    // links alike.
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

  // One flat array holds three layouts: index 0 is the single slot at 0, indices 1 and 2 are the
  // pair at -80 and 80, and indices 3 to 5 are the triple at -130, 0 and 130. A recipe with two
  // materials thus starts at index 1. The layouts overlap, so slots of the unused ones must be
  // hidden.
  const float xs[6] = {0, -80, 80, -130, 0, 130};
  for (int i = 0; i < 6; ++i) {
    engine::TemplateNode slotNode = Child(node, "Material_" + std::to_string(i), {xs[i], 40, 0});
    Collider(Widget<UISprite>(slotNode, 110, 110, 3));
    UIInventoryEquipmentMenuProductMaterial& slot =
        slotNode.Add<UIInventoryEquipmentMenuProductMaterial>();
    // Fetches the sprite added to this node just above, so that line has to stay ahead of this
    // one.
    slot.m_Widget = slotNode.object().GetComponent<UISprite>();
    slot.m_EquipmentParent = &Child(slotNode, "Icon", {0, 10, 0}).object();
    slot.m_Count = &Widget<UILabel>(Child(slotNode, "Count", {0, -45, 0}), 110, 24, 30);
    product.m_ComposeRequireItems.emplace_back(slot);
  }
  engine::TemplateNode plain = Child(node, "Cost", {0, -120, 0});
  product.m_ProductWidget = &Widget<UIWidget>(plain, 300, 40, 3);
  product.m_ProductTable = &plain.Add<UITable>();
  // Two columns keep the icon and the amount on one row; the batch table below does the same with
  // the unit price and the total.
  product.m_ProductTable->columns = 2;
  Widget<UISprite>(Child(plain, "0_Icon"), 30, 30, 4);
  product.m_ProductCost = &Widget<UILabel>(Child(plain, "1_Text"), 280, 30, 4);
  // The batch cost takes the same place as the plain cost, each under its own widget, so that one
  // replaces the other.
  engine::TemplateNode batch = Child(node, "BatchCost", {0, -120, 0});
  product.m_BatchProductWidget = &Widget<UIWidget>(batch, 300, 40, 3);
  product.m_BatchProductTable = &batch.Add<UITable>();
  product.m_BatchProductTable->columns = 2;
  product.m_UnitProductCostText = &Widget<UILabel>(Child(batch, "0_Unit"), 140, 30, 4);
  product.m_BatchProductCostText = &Widget<UILabel>(Child(batch, "1_Total"), 140, 30, 4);
  engine::TemplateNode run =
      ClickButton(node, "Btn_Run", {0, -200, 0}, 200, 64, 4, product, "OnRunProductClicked");
  engine::TemplateNode runText = Child(run, "Text");
  Widget<UILabel>(runText, 180, 30, 5);
  runText.Add<LocalizeText>().m_Key = "PAGE_Inventory_Product";

  engine::TemplateNode effects = Child(node, "Effects");
  UIPanel& effectPanel = effects.Add<UIPanel>();
  // Panels draw by depth as a whole: effects at 10 lie under the flight at 30, whatever the depths
  // of the widgets inside them.
  effectPanel.set_depth(10);
  product.m_CreateItemEffectPanel = &effectPanel;

  // The flight: its own panel above the tab, the icon moving from the result to the list.
  engine::TemplateNode flight = Child(node, "Flight");
  UIPanel& flightPanel = flight.Add<UIPanel>();
  flightPanel.set_depth(30);
  UIInventoryEquipmentMenuProductAni& ani = flight.Add<UIInventoryEquipmentMenuProductAni>();
  ani.m_AniPanel = &flightPanel;
  // Matches the Result node's position, so the icon leaves from where the result is shown.
  engine::TemplateNode start = Child(flight, "Start", {0, 140, 0});
  engine::TemplateNode end = Child(flight, "End");
  ani.m_StartTarget = &start.object();
  ani.m_EndTarget = &end.object();
  // The menus stand at x -380 and the list at x 150, so 530 from here lands on the list's middle:
  // -380 + 530 = 150. Moving either column calls for a new value.
  ani.m_DefaultEndPosition = &Child(flight, "DefaultEnd", {530, 0, 0}).object();
  engine::TemplateNode icon = Child(flight, "Icon");
  ani.m_EquipmentWidget = &Widget<UIWidget>(icon, 100, 100, 1);
  FlitterMiniContainer& tween = icon.Add<FlitterMiniContainer>();
  // The move is bound to the Start and End objects and not to fixed points, so placing End is what
  // aims the flight. End begins at the origin of this node.
  tween.m_TweenAnimDataList = {Sequence(
      "MoveTo", {MoveBetween(start.object().transform(), end.object().transform(), 0.4f)})};
  ani.m_Tween = &tween;
  product.m_EquipmentCreatedAni = &ani;
  manager.m_MenuTabs.emplace_back(product);
  // Returned so that the caller can hand over the equipment list, which is built after the menus.
  return product;
}

}  // namespace

namespace inventory_template {

// Two receivers are involved: the toggle button calls the host's method named by toggle, while the
// sell button calls the panel's own OnSellClicked. The host type must therefore offer a method
// with exactly the name passed in.
UIManagementPackageSell& BuildPackageSell(const engine::TemplateNode& list, engine::Component& host,
                                          const char* toggle, const engine::Vector3& at) {
  engine::TemplateNode node = Child(list, "PackageSell", at);
  UIManagementPackageSell& sell = node.Add<UIManagementPackageSell>();
  engine::TemplateNode button =
      ClickButton(node, "Btn_PackageSell", {0, 0, 0}, 200, 60, 6, host, toggle);
  sell.m_ToggleButton = &button.Add<UISpriteMulti>();
  sell.m_ToggleButton->m_SpriteDataList = {{"btn_sell_off"}, {"btn_sell_on"}};
  sell.m_ToggleText = &Widget<UILabel>(Child(button, "Text"), 180, 30, 7);
  // The offset is relative to the toggle button, so the panel moves along with it. With the
  // equipment tab's position of (50, 300) it ends up at (50, -350), below the list.
  engine::TemplateNode panel = Child(node, "Panel", {0, -650, 0});
  sell.m_SellPanel = &Widget<UIWidget>(panel, 700, 80, 6);
  sell.m_TotalPackageGold = &Widget<UILabel>(Child(panel, "Total", {-150, 0, 0}), 300, 30, 7);
  engine::TemplateNode icon = Child(panel, "Icon", {-320, 0, 0});
  Widget<UISprite>(icon, 40, 40, 7);
  sell.m_Icon = &icon.Add<UIIcon>();
  engine::TemplateNode sellButton =
      ClickButton(panel, "Btn_Sell", {200, 0, 0}, 200, 60, 7, sell, "OnSellClicked");
  engine::TemplateNode sellText = Child(sellButton, "Text");
  Widget<UILabel>(sellText, 180, 30, 8);
  sellText.Add<LocalizeText>().m_Key = "PackageSell_Sell";
  return sell;
}

// The equipment body: the crafting menus on the left, the list with its order, sell and dissolve
// buttons on the right, the dissolve panel with its grade counters under the list.
void BuildEquipmentParts(const engine::TemplateNode& node, UIPageInventoryEquipment& body) {
  engine::TemplateNode menus = Child(node, "Menus", {-380, 0, 0});
  UIPageInventoryMenuManager& manager = menus.Add<UIPageInventoryMenuManager>();
  BuildDefaultMenu(menus, manager);
  BuildProductListMenu(menus, manager);
  BuildSetProductListMenu(menus, manager);
  // The menus are registered in the order default, product list, set list, product; the last one
  // is kept for the link at the end of this function.
  UIInventoryEquipmentMenuProduct& product = BuildProductMenu(menus, manager);
  // One back button serves all the menus: it hangs beside them, not inside one, and calls the
  // manager, which holds the list of menus.
  ClickButton(menus, "Btn_Back", {180, 260, 0}, 60, 60, 5, manager, "OnBackButtonClicked");
  body.m_MenuManager = &manager;

  engine::TemplateNode list = Child(node, "List", {150, 0, 0});
  engine::TemplateNode direction = ClickButton(list, "Btn_Direction", {-300, 300, 0}, 60, 60, 4,
                                               body, "OnClickedEquipmentListOrder");
  UISpriteMulti& arrow = direction.Add<UISpriteMulti>();
  arrow.m_SpriteDataList = {{"icon_arrow_up"}, {"icon_arrow_down"}};
  body.m_EquipmentListOrderByIcon = &arrow;
  engine::TemplateNode orderBy = Child(list, "OrderBy", {-150, 300, 0});
  body.m_EquipmentComboBoxPanel = &Widget<UIWidget>(orderBy, 200, 60, 4);
  body.m_EquipmentComboBox = &OrderCombo(orderBy, "Combo", {0, 0, 0}, 4, 20);
  engine::TemplateNode dontHave = Child(list, "DontHave");
  body.m_DontHaveEquipItemText = &Widget<UILabel>(dontHave, 400, 30, 8);
  dontHave.Add<LocalizeText>().m_Key = "PAGE_Inventory_DontHaveEquipment";
  body.m_PackageSell = &BuildPackageSell(list, body, "OnPackageSellClicked", {50, 300, 0});
  // The cover has the same place and size as the package sell button but depth 9 against the
  // button's 6 and 7. While it is active it takes the click and sends it to the handler for having
  // nothing to sell; hiding it frees the real button.
  body.m_PackageSellButtonCover = ClickButton(list, "SellCover", {50, 300, 0}, 200, 60, 9, body,
                                              "OnNotExistEquipmentSellClicked")
                                      .object()
                                      .GetComponent<UISprite>();

  engine::TemplateNode dissolveNode = Child(list, "PackageDissolve", {260, 300, 0});
  UIPageInventoryEquipmentDissolve& dissolve = dissolveNode.Add<UIPageInventoryEquipmentDissolve>();
  // The toggle calls the body, which also owns the sell mode, while Btn_Run further down calls the
  // dissolve component itself.
  engine::TemplateNode dissolveButton =
      ClickButton(dissolveNode, "Btn_PackageDissolve", {0, 0, 0}, 200, 60, 6, body,
                  "OnPackageEquipmentDissolveClicked");
  dissolve.m_PackageDissolveButton = &dissolveButton.Add<UISpriteMulti>();
  dissolve.m_PackageDissolveButton->m_SpriteDataList = {{"btn_dissolve_off"}, {"btn_dissolve_on"}};
  dissolve.m_PackageDissolveButtonText =
      &Widget<UILabel>(Child(dissolveButton, "Text"), 180, 30, 7);
  // Works like the sell cover, but hangs under the dissolve node, so it follows that button when
  // the node is moved.
  body.m_PackageDissolveButtonCover = ClickButton(dissolveNode, "Cover", {0, 0, 0}, 200, 60, 9,
                                                  body, "OnNotExistEquipmentDissoveClicked")
                                          .object()
                                          .GetComponent<UISprite>();
  // Adding up the offsets gives (260 - 260, 300 - 650) = (0, -350), nearly the same spot as the
  // sell panel at (50, -350). Both are 700 by 80, so they cannot be shown together.
  engine::TemplateNode panel = Child(dissolveNode, "Panel", {-260, -650, 0});
  dissolve.m_Panel = &Widget<UIWidget>(panel, 700, 80, 6);
  engine::TemplateNode grades = Child(panel, "Grades", {-100, 0, 0});
  UIGrid& grid = grades.Add<UIGrid>();
  grid.cellWidth = 60.0f;
  dissolve.m_SelectGrid = &grid;
  // Grades 1 to 6 take x 0 to 300 in steps of 60, the grid's cell width. The counters are not told
  // their grade and dissolve gets just the grid, so the order of the children and their names
  // carry it: the first child is grade 1.
  for (int grade = 1; grade <= 6; ++grade) {
    engine::TemplateNode counterNode = Child(grades, "Grade_" + std::to_string(grade),
                                             {60.0f * static_cast<float>(grade - 1), 0, 0});
    UIPageInventoryEquipmentPackageDissolveSelected& counter =
        counterNode.Add<UIPageInventoryEquipmentPackageDissolveSelected>();
    counter.m_BG = &Widget<UISprite>(counterNode, 50, 50, 7);
    counter.m_SelectedCount = &Widget<UILabel>(Child(counterNode, "Count"), 50, 30, 8);
  }
  engine::TemplateNode run = ClickButton(panel, "Btn_Run", {250, 0, 0}, 180, 60, 7, dissolve,
                                         "OnRunPackageDissolveClicked");
  engine::TemplateNode runText = Child(run, "Text");
  Widget<UILabel>(runText, 170, 30, 8);
  runText.Add<LocalizeText>().m_Key = "PAGE_Inventory_EquipmentDissolve";
  body.m_PackageDissolve = &dissolve;

  engine::TemplateNode scroll = Child(list, "Scroll", {0, -30, 0});
  // A grid of equipment icons, six to a line.
  UIDraggablePanel2& drag =
      ClippedList(scroll, 2, 700.0f, 540.0f, UIScrollView::Movement::Vertical, 116.0f, 116.0f, 6);
  // Icons of 108 in cells of 116 leave gaps of 8, and six cells need 696 of the 700-wide view. The
  // view's height of 540 shows four full lines and part of a fifth.
  engine::TemplateNode row = Child(scroll, "Row");
  Collider(Widget<UISprite>(row, 108, 108, 3));
  UIInventoryEquipmentListContent& content = row.Add<UIInventoryEquipmentListContent>();
  content.m_EquipParent = &Child(row, "Icon").object();
  // Depths 40 to 42 keep the block, the box and the tick above the widgets of the icon hung under
  // Icon, in that order. The 24-wide tick shares the 30-wide box's centre, so it sits inside it.
  content.m_Block = &Widget<UISprite>(Child(row, "Block"), 108, 108, 40);
  content.m_CheckBox = &Widget<UISprite>(Child(row, "CheckBox", {-38, 38, 0}), 30, 30, 41);
  content.m_Selected = &Widget<UISprite>(Child(row, "Selected", {-38, 38, 0}), 24, 24, 42);
  drag.TemplatePrefab = &row.object();
  body.m_EquipmentScrollView = &drag;
  body.m_EquipmentTemplate = &content;
  // The recipe menu and the body work on the same list object. This link has to wait until here
  // because the list did not exist when the menu was built.
  product.m_EquipmentScollView = &drag;
}

}  // namespace inventory_template
