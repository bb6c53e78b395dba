// PAGE_Inventory's template: the tab row along the top, each tab's body below it; the use-item
// body holds the four bag slots on the left and the held list on the right. The equipment body is
// built in PAGE_InventoryEquipmentTemplate.cpp.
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
#include "ui/RewardTemplateParts.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/TweenTemplateParts.h"
#include "ui/UIChangeCover.h"
#include "ui/UIIcon.h"

namespace {

using namespace template_parts;
using inventory_template::BuildEquipmentParts;
using inventory_template::BuildPackageSell;

// Makes a body in two levels: the outer node, 60 below the centre, carries the Body component, and
// an inner "Root" node carries the 1200 by 560 widget that m_Root points to. The filler gets the
// inner node, so what it builds lands under name/Root; the tutorial lookups in BuildPageInventory
// spell out that path. The default Fill type lets a call without a filler compile, and its null
// then skips the fill.
template <class Body, class Fill = void (*)(const engine::TemplateNode&, Body&)>
Body& BodyNode(const engine::TemplateNode& root, const char* name, Fill fill = nullptr) {
  engine::TemplateNode node = Child(root, name, {0, -60, 0});
  Body& body = node.Add<Body>();
  engine::TemplateNode inner = Child(node, "Root");
  body.m_Root = &Widget<UIWidget>(inner, 1200, 560, 1);
  if (fill != nullptr) fill(inner, body);
  return body;
}

// Adds one tab button to the row and to the page's tab manager, so m_TabManager must be set before
// the first call. The body is only pointed to, which lets several tabs share one. The node's name
// comes from the enum text, as in "Tab_UseItem", and the page's tests find the tabs by it.
UIPageInventoryTabButton& Tab(const engine::TemplateNode& grid, PAGE_Inventory& page,
                              eINVENTORY_CONTENTS content, float x, UITabButtonBodyBase& body) {
  const std::string name = "Tab_" + KVL::EnumText::ToString(content);
  engine::TemplateNode node = Child(grid, name, {x, 0, 0});
  Collider(Widget<UISprite>(node, 180, 70, 5));
  UIPageInventoryTabButton& tab = node.Add<UIPageInventoryTabButton>();
  // The off picture comes first and the on picture second, the same order as the icon's list
  // below.
  tab.m_OnOffFrames.emplace_back(
      &template_parts::SpriteStates(node, {"btn_tab_off", "btn_tab_on"}));
  tab.m_TabContents = content;
  tab.m_TabName = &Widget<UILabel>(Child(node, "Text"), 170, 30, 6);
  engine::TemplateNode iconNode = Child(node, "Icon", {-60, 0, 0});
  Widget<UISprite>(iconNode, 40, 40, 6);
  UISpriteMulti& icon = iconNode.Add<UISpriteMulti>();
  // Entry 0 is the off icon and entry 1 the on icon. These two names are only starting values:
  // once the page has loaded, its test reads "icon_tabPortion_off" and "icon_tabPortion_on" from
  // the bag's tab.
  icon.m_SpriteDataList = {{"icon_tab_off"}, {"icon_tab_on"}};
  tab.m_InventoryIcon = &icon;
  tab.m_Body = &body;
  page.m_TabManager->m_TabButtons.emplace_back(tab);
  return tab;
}

// Builds the bag around x -380 and the list around x 150 as separate subtrees, and points the
// body's fields at the finished components. The handlers for taps are passed as the names of body
// methods, so renaming such a method means changing the text here as well.
void BuildUseItemParts(const engine::TemplateNode& node, UIPageInventoryUseItem& body) {
  engine::TemplateNode bag = Child(node, "Bag", {-380, 0, 0});
  engine::TemplateNode background = Child(bag, "Background");
  Widget<UITexture>(background, 300, 640, 0);
  body.m_BGLoader = &background.Add<WQYarrow_ImageLoader>();
  // The drop area lies under the slots, a little wider than them.
  engine::TemplateNode area = Child(bag, "DropArea", {0, 45, 0});
  Collider(Widget<UIWidget>(area, 260, 620, 1));
  body.m_DragEquipArea = &area.Add<UIInventoryUseItemEquipArea>();
  // Positions count from 1 to give the names Slot_1, Slot_2 and so on, and the offset takes the 1
  // off again. With four slots the heights are 240, 110, -20 and -150. The slots then reach from
  // 300 down to -210, whose middle is 45, and that is where the drop area is centred. A change of
  // step or slot count should move and resize that area too.
  for (int position = 1; position <= PlayerUseItemData::kBagSlots; ++position) {
    engine::TemplateNode slotNode =
        Child(bag, "Slot_" + std::to_string(position),
              {0, 240.0f - 130.0f * static_cast<float>(position - 1), 0});
    UISprite& sprite = Widget<UISprite>(slotNode, 140, 120, 3);
    Collider(sprite);
    UIInventoryUseItemtEquipedSlot& slot = slotNode.Add<UIInventoryUseItemtEquipedSlot>();
    // A drag starts only after the finger has rested for 0.2 seconds, so a short tap stays a tap.
    // What then moves is a clone, and the slot keeps its own object. The rows of the list use the
    // same three settings.
    slot.restriction = UIDragDropItem::Restriction::PressAndHold;
    slot.pressAndHoldDelay = 0.2f;
    slot.cloneOnDrag = true;
    slot.m_EquipmentWidget = &sprite;
    engine::TemplateNode icon = Child(slotNode, "Icon");
    Widget<UIWidget>(icon, 110, 110, 4);
    // The object that will hold the equipped item's icon is also the one that carries the unequip
    // animation added below, so both fields refer to the same node.
    slot.m_EquipmentParent = &icon.object();
    FlitterMiniContainer& unequip = icon.Add<FlitterMiniContainer>();
    AddUseItemUnEquipSequence(icon, unequip);
    slot.m_UnEquipAnim = &unequip;
    // Depth 2 puts the light behind the slot's own sprite, which has depth 3 and the same size.
    slot.m_EqupiedLight = &Widget<UIWidget>(Child(slotNode, "Light"), 140, 120, 2);
    // Slots are appended in position order, so entry 0 is Slot_1.
    body.m_EquipedSlots.emplace_back(slot);
  }
  body.m_UseItemEquipAni = &BuildUseItemEquipAni(bag);
  engine::TemplateNode effects = Child(bag, "Effects");
  // The effects get a panel of their own. Panels are ordered among themselves by panel depth, so
  // effects placed here are drawn as one group and do not mix with the widget depths of the bag.
  UIPanel& effectPanel = effects.Add<UIPanel>();
  effectPanel.set_depth(30);
  body.m_EffectPanel = &effectPanel;

  engine::TemplateNode list = Child(node, "List", {150, 0, 0});
  body.m_ComboBox = &OrderCombo(list, "OrderBy", {-200, 300, 0}, 4, 20);
  engine::TemplateNode direction =
      ClickButton(list, "Btn_Direction", {0, 300, 0}, 60, 60, 4, body, "OnUseItemListOrderClicked");
  UISpriteMulti& arrow = direction.Add<UISpriteMulti>();
  // Entry 0 points down and entry 1 up; code that switches the arrow by index depends on this
  // order.
  arrow.m_SpriteDataList = {{"icon_arrow_down"}, {"icon_arrow_up"}};
  body.m_UseItemListOrderByIcon = &arrow;
  engine::TemplateNode dontHave = Child(list, "DontHave");
  body.m_DontHaveUseItemText = &Widget<UILabel>(dontHave, 400, 30, 8);
  dontHave.Add<LocalizeText>().m_Key = "PAGE_Inventory_DontHaveUseItem";
  body.m_PackageSell = &BuildPackageSell(list, body, "OnPackageSellClicked", {200, 300, 0});
  // Six cells of 116 take up 696 of the list's 700 width, and the 108 wide icons leave a gap of 8
  // between neighbours.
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
  // The marks start at depth 40 to leave room below for the item icon that is hung under "Icon".
  // The block covers the whole cell at 40, the lock and the check box lie on it at 41, and the
  // selection mark at 42 sits in the check box's place.
  content.m_LockedIMG = &Widget<UISprite>(Child(row, "Locked", {38, 38, 0}), 30, 30, 41);
  content.m_Block = &Widget<UISprite>(Child(row, "Block"), 108, 108, 40);
  content.m_CheckBox = &Widget<UISprite>(Child(row, "CheckBox", {-38, 38, 0}), 30, 30, 41);
  content.m_Selected = &Widget<UISprite>(Child(row, "Selected", {-38, 38, 0}), 24, 24, 42);
  // The one row is used twice: the list takes its object as the pattern for rows, and
  // m_ItemTemplate below takes the content component on that same object.
  drag.TemplatePrefab = &row.object();
  body.m_UseItemScollview = &drag;
  body.m_ItemTemplate = &content;
  body.m_UIChangeCover = &UIChangeCover::BuildTemplate(node);
}

// Places two one-column lists side by side. The points list is 560 wide around -200 and so covers
// -480 to 80; the purchase list is 300 wide around 400 and covers 250 to 550. Both stay inside the
// body's 1200 width.
void BuildPointParts(const engine::TemplateNode& node, UIPageInventoryPoint& body) {
  engine::TemplateNode points = Child(node, "Points", {-200, -30, 0});
  body.m_PointScrollView = &VerticalList(points, 560, 540, 560.0f, 60.0f, 1);
  engine::TemplateNode pointRow = Child(points, "Row");
  Collider(Widget<UISprite>(pointRow, 540, 56, 3));
  UIInventoryPointContent& point = pointRow.Add<UIInventoryPointContent>();
  engine::TemplateNode pointIcon = Child(pointRow, "Icon", {-240, 0, 0});
  Widget<UISprite>(pointIcon, 48, 48, 4);
  point.m_PointIcon = &pointIcon.Add<UIIcon>();
  point.m_PointLabel = &Widget<UILabel>(Child(pointRow, "Name", {-90, 0, 0}), 240, 30, 4);
  point.m_PointText = &Widget<UILabel>(Child(pointRow, "Amount", {150, 0, 0}), 240, 30, 4);
  // The row is attached through the field, so m_PointScrollView has to be assigned before this
  // line. The purchase list below follows the same order.
  body.m_PointScrollView->TemplatePrefab = &pointRow.object();

  engine::TemplateNode purchases = Child(node, "Purchases", {400, -30, 0});
  body.m_PurchaseScrollView = &VerticalList(purchases, 300, 540, 300.0f, 90.0f, 1);
  engine::TemplateNode purchaseRow = Child(purchases, "Row");
  Collider(Widget<UISprite>(purchaseRow, 280, 80, 3));
  UIInventoryPointPurchseContent& purchase = purchaseRow.Add<UIInventoryPointPurchseContent>();
  purchase.m_StoreIcon = &Widget<UISprite>(Child(purchaseRow, "Icon", {-100, 0, 0}), 60, 60, 4);
  purchase.m_PointLabel = &Widget<UILabel>(Child(purchaseRow, "Text", {40, 0, 0}), 180, 30, 4);
  body.m_PurchaseScrollView->TemplatePrefab = &purchaseRow.object();
}

// Appends the buff menu and then the game-item menu to the manager. Menus are asked for by
// m_MenuName, so the node name and the menu name are both taken from the same constant.
void BuildGameItemMenus(const engine::TemplateNode& menus, UIPageInventoryMenuManager& manager) {
  engine::TemplateNode defaults = Child(menus, UIPageInventoryGameItem::MENU_DEFAULT);
  UIInventoryGameItemMenuDefault& buffs = defaults.Add<UIInventoryGameItemMenuDefault>();
  buffs.m_MenuName = UIPageInventoryGameItem::MENU_DEFAULT;
  // Marks the menu that the manager shows on Init and that going back ends at. If several menus
  // carry the mark, the last one in m_MenuTabs wins, so a menu added here should leave it unset.
  buffs.IsDefualt = true;
  buffs.m_Root = &Widget<UIWidget>(defaults, 420, 520, 2);
  engine::TemplateNode notActive = Child(defaults, "NotActive");
  buffs.m_BuffNotActive = &Widget<UILabel>(notActive, 400, 30, 3);
  notActive.Add<LocalizeText>().m_Key = "PAGE_Inventory_BuffNotActive";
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
  // There is no Collider call here, unlike the buff row, so the row itself takes no touch.
  Widget<UIWidget>(itemRow, 400, 76, 3);
  UIInventoryGameItemMenuGameItemContent& item =
      itemRow.Add<UIInventoryGameItemMenuGameItemContent>();
  item.m_GameItemParent = &Child(itemRow, "Icon", {-160, 0, 0}).object();
  item.m_GameItemName = &Widget<UILabel>(Child(itemRow, "Name", {-20, 22, 0}), 220, 26, 4);
  item.m_BuffValue = &Widget<UILabel>(Child(itemRow, "Value", {140, 22, 0}), 110, 26, 4);
  // The stack: one mark for a single item, a gauge with its count for a stacking one.
  item.m_StackWidget.emplace_back(
      &Widget<UISprite>(Child(itemRow, "Single", {-20, -8, 0}), 60, 20, 4));
  // This node becomes entry 1 of m_StackWidget, after the single-item mark at entry 0; the order
  // is all that tells the two apart. The gauge and the count are children of this node, so hiding
  // it hides them as well.
  engine::TemplateNode stack = Child(itemRow, "Stack", {-20, -8, 0});
  item.m_StackWidget.emplace_back(&Widget<UIWidget>(stack, 160, 20, 4));
  item.m_StackGuage = &Widget<UISprite>(Child(stack, "Gauge"), 160, 14, 5);
  item.m_StackCount = &Widget<UILabel>(Child(stack, "Count"), 160, 20, 6);
  item.m_LeftTime = &Widget<UILabel>(Child(itemRow, "LeftTime", {40, -28, 0}), 300, 24, 4);
  itemList.TemplatePrefab = &itemRow.object();
  items.m_GameItemScrollView = &itemList;
  // Points at the component on the template row itself, not at a row made from it.
  items.m_GameItem = &item;
  manager.m_MenuTabs.emplace_back(items);
}

// Puts the item grid on the left and the menu stack on the right. Five cells of 124 fill the
// grid's 620 width exactly, so another column needs a wider list or smaller cells.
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
  engine::TemplateNode notHave = Child(node, "NotHave", {-250, 0, 0});
  body.m_NotHaveGameItemText = &Widget<UILabel>(notHave, 400, 30, 8);
  notHave.Add<LocalizeText>().m_Key = "PAGE_Inventory_NotHaveGameItem";
  body.m_PackageSell = &BuildPackageSell(node, body, "OnSellPackageClicked", {-100, 300, 0});
  engine::TemplateNode menus = Child(node, "Menus", {380, 0, 0});
  // The manager has to exist before BuildGameItemMenus runs, since that call appends to its
  // m_MenuTabs.
  UIPageInventoryMenuManager& manager = menus.Add<UIPageInventoryMenuManager>();
  BuildGameItemMenus(menus, manager);
  // The back button calls the manager and not the body, because the manager holds the stack of
  // menus to step back through.
  ClickButton(menus, "Btn_Back", {180, 260, 0}, 60, 60, 5, manager, "OnBackButtonClicked");
  body.m_MenuManager = &manager;
}

// The item-mix body: categories on the left, recipes on the right with their materials, result,
// tries and run button; the covers for no category and no choice, the countdown and the help.
// A recipe's material or result: a reward icon that takes a long press, with its value below.
UIRewardListItem& MixRewardItem(const engine::TemplateNode& node, int size) {
  UIRewardListItem& item = node.Add<UIRewardListItem>();
  item.m_RewardRoot = &Widget<UIWidget>(node, size, size, 4);
  // The collider is put on through m_RewardRoot, so the line that sets it must stay above.
  Collider(*item.m_RewardRoot);
  item.m_RewardParent = &Child(node, "Parent").object();
  item.m_AddWidgetDepth = 4;
  engine::TemplateNode icon = Child(node, "Icon");
  Widget<UISprite>(icon, size - 10, size - 10, 5);
  item.m_RewardIcon = &icon.Add<UIIcon>();
  RewardBadgeIcon(item);
  // The value's centre lies 10 below the lower edge of the square. With size 70 that is -35 - 10 =
  // -45, and with size 80 it is -50. The cast comes before the division so that an odd size keeps
  // its half.
  item.m_RewardValue = &Widget<UILabel>(
      Child(node, "Value", {0, -static_cast<float>(size) / 2 - 10, 0}), 160, 24, 6);
  return item;
}

// The category list, 280 wide around -450, covers -590 to -310, and the recipe list, 860 wide
// around 150, covers -280 to 580. They leave 30 between them and stay inside the body's 1200
// width. The two cover labels, NoCategory and NoChoice, are centred over the list each of them
// stands for.
void BuildItemMixParts(const engine::TemplateNode& node, UIPageInventoryItemMix& body) {
  body.m_EffectPanel = &Widget<UIWidget>(Child(node, "EffectPanel"), 1200, 560, 20);
  engine::TemplateNode categories = Child(node, "Categories", {-450, -20, 0});
  UIDraggablePanel2& categoryList = VerticalList(categories, 280, 500, 280.0f, 90.0f, 1);
  engine::TemplateNode categoryRow = Child(categories, "Row");
  Collider(Widget<UISprite>(categoryRow, 260, 80, 3));
  // The touch's own OnClick reaches the row; a button calling it as well would click twice.
  UIInventoryItemMixCategoryContent& category =
      categoryRow.Add<UIInventoryItemMixCategoryContent>();
  // The frame switcher sits on the row's own node, next to the row sprite; entry 0 is the
  // unselected frame and entry 1 the selected one.
  category.m_Frame = &categoryRow.Add<UISpriteMulti>();
  category.m_Frame->m_SpriteDataList = {{"frame_off"}, {"frame_on"}};
  engine::TemplateNode categoryIcon = Child(categoryRow, "Icon", {-90, 0, 0});
  Widget<UISprite>(categoryIcon, 60, 60, 4);
  category.m_CategoryIcon = &categoryIcon.Add<UIIcon>();
  category.m_CategoryName = &Widget<UILabel>(Child(categoryRow, "Name", {40, 0, 0}), 180, 30, 4);
  categoryList.TemplatePrefab = &categoryRow.object();
  body.m_CategoryScrollView = &categoryList;
  engine::TemplateNode noCategory = Child(node, "NoCategory", {-450, 0, 0});
  body.m_DeActivedItemMixWidget = &Widget<UILabel>(noCategory, 260, 30, 8);
  noCategory.Add<LocalizeText>().m_Key = "PAGE_Inventory_ItemMixNoCategory";

  engine::TemplateNode recipes = Child(node, "Recipes", {150, -20, 0});
  UIDraggablePanel2& recipeList = VerticalList(recipes, 860, 500, 860.0f, 120.0f, 1);
  engine::TemplateNode row = Child(recipes, "Row");
  Widget<UISprite>(row, 840, 110, 3);
  UIInventoryItemMixDataContent& recipe = row.Add<UIInventoryItemMixDataContent>();
  // Lays out four material places at x -360, -230, -100 and 30, which leaves the reward its place
  // at 190. The two vectors grow together, so entry i of the count labels belongs to entry i of
  // the materials. A fifth place at 160 would run into the reward.
  for (int i = 0; i < 4; ++i) {
    const float x = -360.0f + 130.0f * static_cast<float>(i);
    recipe.m_MixMaterial.emplace_back(
        &MixRewardItem(Child(row, "Material_" + std::to_string(i), {x, 15, 0}), 70));
    recipe.m_MixMaterialCountLabel.emplace_back(
        Widget<UILabel>(Child(row, "MaterialCount_" + std::to_string(i), {x, -25, 0}), 120, 28, 4));
  }
  recipe.m_MixRewardItem = &MixRewardItem(Child(row, "Reward", {190, 15, 0}), 80);
  // ClickButton returns the node, while the field wants the widget on it, hence the lookup. The
  // cover's depth of 6 places it over the reward's root and icon, at 4 and 5.
  recipe.m_MultiRewardCover =
      ClickButton(row, "RewardCover", {190, 0, 0}, 160, 100, 6, recipe, "OnMultiRewardCoverClicked")
          .object()
          .GetComponent<UIWidget>();
  recipe.m_TryCountText = &Widget<UILabel>(Child(row, "TryCount", {190, -35, 0}), 160, 26, 4);
  engine::TemplateNode run =
      ClickButton(row, "Btn_Run", {350, 0, 0}, 120, 64, 4, recipe, "OnRunItemMixClicked");
  // The disabling component goes on the button's own node, and the label is added as a child of
  // that node.
  recipe.m_ItemMixRunDisable = &run.Add<UIDisable>();
  engine::TemplateNode runText = Child(run, "Text");
  Widget<UILabel>(runText, 110, 28, 5);
  runText.Add<LocalizeText>().m_Key = "PAGE_Inventory_ItemMixRun";
  // As large as the row and at depth 7, so effects parented here lie above the reward cover at 6.
  recipe.m_EffectParent = &Widget<UIWidget>(Child(row, "Effect"), 840, 110, 7);
  recipeList.TemplatePrefab = &row.object();
  body.m_ItemMixDataScrollView = &recipeList;
  engine::TemplateNode noChoice = Child(node, "NoChoice", {150, 0, 0});
  body.m_DeSelectedCategoryWidget = &Widget<UILabel>(noChoice, 400, 30, 8);
  noChoice.Add<LocalizeText>().m_Key = "PAGE_Inventory_ItemMixNoChoice";
  body.m_ItemMixLeftTimeText = &Widget<UILabel>(Child(node, "LeftTime", {150, 250, 0}), 400, 28, 4);
  ClickButton(node, "Btn_Help", {560, 250, 0}, 60, 60, 4, body, "OnItemMixTooltipClicked");
}

// Builds the page in an order that its parts depend on. The tab manager comes first because Tab
// appends to it, then the bodies because each tab takes one, then the tabs, and last the tutorial,
// which looks up nodes the equipment body has already made.
void BuildPageInventory(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_Inventory::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_Inventory& page = root.Add<PAGE_Inventory>();
  page.m_PageName = PAGE_Inventory::kPageName;

  engine::TemplateNode tabs = Child(root, "Tabs", {0, 290, 0});
  page.m_TabManager = &tabs.Add<UITabManager>();
  // The row scrolls sideways when the server shows more tabs than fit.
  UIPanel& tabClip = tabs.Add<UIPanel>();
  tabClip.set_depth(2);
  tabClip.set_clipping(UIPanel::Clipping::SoftClip);
  // Seven cells of 190 come to 1330, so the full row just fits into 1340 and disableDragIfFits
  // keeps it still. An eighth tab would make 1520 and let the row scroll.
  tabClip.set_baseClipRegion({0, 0, 1340, 80});
  tabClip.set_clipSoftness({0, 0});
  UIScrollView& tabScroll = tabs.Add<UIScrollView>();
  tabScroll.movement = UIScrollView::Movement::Horizontal;
  tabScroll.disableDragIfFits = true;
  page.m_TabButtonScrollView = &tabScroll;
  UIGrid& grid = tabs.Add<UIGrid>();
  // The grid arranges the tabs around its centre, so the row closes up when some of them are
  // hidden. The x values passed to Tab below are what seven cells give: -570, -380 and so on up to
  // 570.
  grid.pivot = UIPivot::Center;
  grid.cellWidth = 190.0f;
  grid.cellHeight = 70.0f;
  page.m_TabButtonGrid = &grid;

  page.m_Equipment = &BodyNode<UIPageInventoryEquipment>(root, "Equipment", &BuildEquipmentParts);
  UIPageInventoryUseItem& useItem =
      BodyNode<UIPageInventoryUseItem>(root, "UseItem", &BuildUseItemParts);
  page.m_UseItem = &useItem;
  page.m_GameItem = &BodyNode<UIPageInventoryGameItem>(root, "GameItem", &BuildGameItemParts);
  page.m_ItemMix = &BodyNode<UIPageInventoryItemMix>(root, "ItemMix", &BuildItemMixParts);
  page.m_Point = &BodyNode<UIPageInventoryPoint>(root, "Point", &BuildPointParts);

  using C = eINVENTORY_CONTENTS;
  using T = eInventoryUI_Top;
  UIPageInventoryTabButton& equipment = Tab(tabs, page, C::Equipment, -570, *page.m_Equipment);
  // Only this tab is marked as the default selection.
  equipment.m_IsDefaultSelected = true;
  // Ties the tab to one bit of the server's flags. When a login leaves out the GameItem bit, for
  // example, Tab_GameItem is inactive on the loaded page.
  page.AddUIKeyPair(T::Equipment, equipment);
  // The jewel and resource tabs share the equipment body; no server flag governs them.
  Tab(tabs, page, C::Jewel, -380, *page.m_Equipment);
  // Tab still adds both of these to the manager; only the AddUIKeyPair call is left out for them.
  Tab(tabs, page, C::Resource, -190, *page.m_Equipment);
  page.AddUIKeyPair(T::UseItem, Tab(tabs, page, C::UseItem, 0, useItem));
  page.AddUIKeyPair(T::GameItem, Tab(tabs, page, C::GameItem, 190, *page.m_GameItem));
  page.AddUIKeyPair(T::ItemMix, Tab(tabs, page, C::ItemMix, 380, *page.m_ItemMix));
  page.AddUIKeyPair(T::Point, Tab(tabs, page, C::Point, 570, *page.m_Point));

  // The crafting tutorial points at the weapon product button and the recipe's craft button.
  Dialogue_Inventory& tutorial = root.Add<Dialogue_Inventory>();
  // The path is made of node names: "Equipment" and "Root" come from BodyNode, the rest from the
  // equipment builder. If one of them is renamed, Find returns null and the guide's field stays
  // unset without an error, so change the path along with the names.
  if (engine::Transform* create =
          root.object().transform().Find("Equipment/Root/Menus/Default/Products/Product_Weapon")) {
    tutorial.m_Guide_CreateTab = &create->gameObject();
  }
  if (engine::Transform* run =
          root.object().transform().Find("Equipment/Root/Menus/Product/Btn_Run")) {
    tutorial.m_Guide_Product = &run->gameObject();
  }
}

}  // namespace

// Hands the builder to the registry under the page's prefab path. The function is passed and not
// called, so nothing is built here.
void RegisterPAGE_InventoryTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_Inventory::kPageName),
                                     BuildPageInventory);
}
