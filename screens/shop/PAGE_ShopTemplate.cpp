// PAGE_Shop's template: the seller row on top with its move buttons, the product tiles below it
// in a horizontal list of four columns with the two arrows, the time texts (with and without the
// refresh button) and the gacha mileage gauges along the bottom.
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITexture.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "screens/gacha/GachaTemplateParts.h"
#include "screens/gacha/UIPageGachaShopGoodsContent.h"
#include "screens/gacha/UIPageGachaShopMileagePoint.h"
#include "screens/shop/PAGE_Shop.h"
#include "screens/shop/ShopProductTileTemplate.h"
#include "screens/shop/UIPageShopBannerMode.h"
#include "screens/shop/UIPageShopProductContent.h"
#include "screens/shop/UIPageShopSellerMode.h"
#include "ui/RewardTemplateParts.h"
#include "ui/TemplateListParts.h"

namespace {

using namespace gacha_parts;

// Besides the frame, these two constants size the sold-out, lock and block covers and the list's
// cells. Positions and sizes of the parts inside the tile are plain numbers, so they stay put when
// the constants change.
constexpr int kTileWidth = 260;
constexpr int kTileHeight = 380;

// Makes a child that carries a bare UIWidget, with no sprite or texture, and returns the widget so
// that a caller can store its address in a field.
UIWidget& Box(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at,
              int w, int h, int depth) {
  return Widget<UIWidget>(Child(parent, name, at), w, h, depth);
}

// Fills a node that the caller has already made, so the page's list template and
// BuildShopProductTile get the same tile. The tile finds its parts through the pointers set here,
// so a part added without setting its field stays unknown to it. Depths rise from the frame at 4
// to the block at 16.
void BuildTile(const engine::TemplateNode& row) {
  UISprite& frame = Widget<UISprite>(row, kTileWidth, kTileHeight, 4);
  frame.set_spriteName("img_itemshop_product_bg");
  Collider(frame);
  UIPageShopProductContent& tile = row.Add<UIPageShopProductContent>();
  // The row's tap reaches the tile's OnClick.
  tile.m_ProductTitle = &Widget<UILabel>(Child(row, "Title", {0, 150, 0}), 240, 40, 6);
  // ItemBG with ItemImage, GachaBG with the goods row, and Reward all take the same spot at y =
  // 40. None of them is switched off here, so which one shows has to be settled when the tile gets
  // its product.
  tile.m_ItemBG = &Box(row, "ItemBG", {0, 40, 0}, 180, 180, 5);
  engine::TemplateNode image = Child(row, "ItemImage", {0, 40, 0});
  Widget<UITexture>(image, 160, 160, 6);
  tile.m_ItemImage = &image.Add<WQYarrow_ImageLoader>();
  tile.m_GachaBG = &Box(row, "GachaBG", {0, 40, 0}, 240, 200, 5);
  engine::TemplateNode reward = Child(row, "Reward", {0, 40, 0});
  tile.m_RewardRoot = &Widget<UIWidget>(reward, 140, 140, 6);
  tile.m_RewardParent = &Child(reward, "Parent").object();
  engine::TemplateNode rewardIcon = Child(reward, "Icon");
  Widget<UISprite>(rewardIcon, 120, 120, 7);
  tile.m_RewardIcon = &rewardIcon.Add<UIIcon>();
  // Gets the tile and not a node, so it can only work with what the tile holds by now. Keep it
  // below the assignments of the reward root, parent and icon.
  template_parts::RewardBadgeIcon(tile);
  tile.m_RewardValue = &Widget<UILabel>(Child(reward, "Value", {0, -60, 0}), 140, 30, 8);
  engine::TemplateNode goods = Child(row, "Gacha", {0, 40, 0});
  tile.m_GachaProductContent = &BuildGoodsRow(goods, 240, 200, 6);
  // ClickButton gives the node and Widget<UISprite> gives the typed reference for the field. The
  // size and depth 40, 40, 9 are written in both calls and must change together. The handler is
  // named by a string, so renaming the method means changing it here too.
  tile.m_ShowDetailBtn = &Widget<UISprite>(
      ClickButton(row, "Btn_Detail", {100, 120, 0}, 40, 40, 9, tile, "OnShowDetailClicked"), 40, 40,
      9);

  engine::TemplateNode price = Child(row, "Price", {0, -130, 0});
  Widget<UIWidget>(price, 240, 50, 6);
  engine::TemplateNode pointIcon = Child(price, "PointIcon", {-90, 0, 0});
  Widget<UISprite>(pointIcon, 40, 40, 7);
  tile.m_PriceIcon = &pointIcon.Add<UIIcon>();
  tile.m_Price = &Widget<UILabel>(Child(price, "Text", {20, 0, 0}), 180, 40, 7);

  engine::TemplateNode progress = Child(row, "Progress", {0, -80, 0});
  tile.m_ProgressRoot = &Widget<UIWidget>(progress, 220, 30, 6);
  UIProgressBar& bar = progress.Add<UIProgressBar>();
  engine::TemplateNode foreground = Child(progress, "Foreground");
  bar.foregroundWidget = &Widget<UISprite>(foreground, 220, 20, 7);
  // The sprite that the bar uses as its foreground also swaps its picture: index 0 is the "off"
  // sprite and index 1 the "on" one. With 2 of 3 purchases made the page test expects a bar value
  // of 2/3 and index 1 here.
  tile.m_ProgressForeground =
      &MultiSprite(foreground, {"img_itemshop_gauge_off", "img_itemshop_gauge_on"});
  tile.m_Progress = &bar;
  tile.m_ProgressText = &Widget<UILabel>(Child(progress, "Text"), 200, 30, 8);
  // With centred widgets the icon covers x from -140 to -110, so it touches the left edge of the
  // 220 wide bar without lying over it.
  engine::TemplateNode progressIcon = Child(progress, "Icon", {-125, 0, 0});
  Widget<UISprite>(progressIcon, 30, 30, 8);
  tile.m_ProgressIcon =
      &MultiSprite(progressIcon, {"ico_itemshop_limit_off", "ico_itemshop_limit_on"});
  TweenScale& limitPulse = progressIcon.Add<TweenScale>();
  limitPulse.from = {1, 1, 1};
  limitPulse.to = {1.2f, 1.2f, 1.2f};
  limitPulse.style = UITweener::Style::PingPong;
  // A ping-pong tween has no end of its own. Left enabled, it would make the icon pulse as soon as
  // the gauge is shown.
  limitPulse.set_enabled(false);
  tile.m_ProgressIconTween = &limitPulse;
  // The template's resting state is a plain product: gauge, event band, membership line, sold-out
  // cover and lock cover are all built inactive, and setup has to switch on what the product's
  // data asks for.
  progress.object().SetActive(false);

  engine::TemplateNode band = Child(row, "EventBand", {-80, 160, 0});
  tile.m_EventBand = &Widget<UISprite>(band, 100, 40, 9);
  tile.m_EventBandTextFull = &Widget<UILabel>(Child(band, "Full"), 100, 30, 10);
  // Icon and sale text share the band's 100 units: the icon covers -50 to -20 and the text -20 to
  // 50. The "Full" label spans the whole band, so it has to be hidden while these two are shown.
  tile.m_EventBandSaleIcon = &Widget<UISprite>(Child(band, "SaleIcon", {-35, 0, 0}), 30, 30, 10);
  tile.m_EventBandSalesText = &Widget<UILabel>(Child(band, "Sale", {15, 0, 0}), 70, 30, 10);
  band.object().SetActive(false);
  engine::TemplateNode member = Child(row, "Membership", {0, -170, 0});
  tile.m_MembershipInfoRoot = &Widget<UIWidget>(member, 240, 30, 9);
  tile.m_MembershipInfoTxt = &Widget<UILabel>(Child(member, "Text"), 240, 30, 10);
  member.object().SetActive(false);

  engine::TemplateNode soldOut = Child(row, "SoldOut");
  // Depth 11 puts the cover over the band and membership texts at 10. The lock cover starts at 13,
  // so it hides a sold-out stamp as well.
  tile.m_SoldOut = &Widget<UISprite>(soldOut, kTileWidth, kTileHeight, 11);
  engine::TemplateNode circle = Child(soldOut, "Circle");
  tile.m_SoldOutCircle = &Widget<UISprite>(circle, 160, 160, 12);
  // Shrinks the circle from double to normal size in 0.3 seconds. The tile gets no pointer to this
  // tween, only the circle's sprite, so whoever plays it has to look it up on the circle's node.
  TweenScale& stamp = circle.Add<TweenScale>();
  stamp.from = {2, 2, 2};
  stamp.to = {1, 1, 1};
  stamp.duration = 0.3f;
  stamp.set_enabled(false);
  soldOut.object().SetActive(false);

  engine::TemplateNode lock = Child(row, "Lock");
  tile.m_LockRoot = &Widget<UISprite>(lock, kTileWidth, kTileHeight, 13);
  engine::TemplateNode unlock = Child(lock, "UnLock", {0, -60, 0});
  // The unlock price hangs under the lock cover, so it can only be seen while the cover is active.
  // The page test reads it by the path Lock/UnLock/Price, which ties these node names to the test.
  tile.m_UnLockEanble = &Widget<UIWidget>(unlock, 200, 40, 14);
  engine::TemplateNode unlockIcon = Child(unlock, "Icon", {-60, 0, 0});
  Widget<UISprite>(unlockIcon, 36, 36, 15);
  tile.m_UnLockPriceIcon = &unlockIcon.Add<UIIcon>();
  tile.m_UnLockPrice = &Widget<UILabel>(Child(unlock, "Price", {30, 0, 0}), 120, 36, 15);
  engine::TemplateNode lockButton = Child(lock, "Button", {0, 20, 0});
  Widget<UISprite>(lockButton, 100, 100, 14);
  tile.m_LockButton = &MultiSprite(lockButton, {"btn_itemshop_lock_off", "btn_itemshop_lock_on"});
  tile.m_LockedIcon = &Widget<UISprite>(Child(lock, "Locked", {0, 100, 0}), 60, 60, 15);
  lock.object().SetActive(false);
  tile.m_Block = &Widget<UISprite>(Child(row, "Block"), kTileWidth, kTileHeight, 16);
  // Hidden through its alpha and not by deactivation, so the topmost widget of the tile stays an
  // active object.
  tile.m_Block->set_alpha(0.0f);
}

void BuildSeller(const engine::TemplateNode& row) {
  UISprite& frame = Widget<UISprite>(row, 160, 200, 4);
  Collider(frame);
  UIPageShopSeller& seller = row.Add<UIPageShopSeller>();
  // The seller's tap reaches its OnClick.
  seller.m_Frame = &frame;
  engine::TemplateNode face = Child(row, "Face", {0, 20, 0});
  Widget<UITexture>(face, 140, 140, 5);
  seller.m_FaceImageLoader = &face.Add<WQYarrow_ImageLoader>();
  // Same place, size and depth as the loaded portrait, so depth does not decide between them if
  // both are visible.
  seller.m_FaceDefault = &Box(row, "FaceDefault", {0, 20, 0}, 140, 140, 5);
  // Lies over the face at depth 5 but under the name at 7 and the new mark at 8, which therefore
  // stay readable on a covered seller.
  seller.m_Close = &Widget<UISprite>(Child(row, "Close"), 160, 200, 6);
  seller.m_SellerName = &Widget<UILabel>(Child(row, "Name", {0, -80, 0}), 150, 36, 7);
  engine::TemplateNode icon = Child(row, "NewIcon", {60, 80, 0});
  seller.m_NewIcon = &Widget<UISprite>(icon, 40, 40, 8);
  seller.m_NewIconLabel = &Widget<UILabel>(Child(icon, "Label"), 40, 24, 9);
  seller.m_NewIconLabel->set_text("NEW");
  FlitterMiniContainer& anim = icon.Add<FlitterMiniContainer>();
  // Starts switched off, because only a shop marked as new carries the animated mark.
  anim.set_enabled(false);
  seller.m_NewIconAnim = &anim;
  // At 170 by 210 and one depth below the 160 by 200 frame, it shows as a rim of 5 units on each
  // side.
  seller.m_SelectIcons = &Widget<UISprite>(Child(row, "Select"), 170, 210, 3);
}

// The part both modes share: the product list with its arrows, the time texts and the mileage.
void BuildProductBase(const engine::TemplateNode& modeNode, UIPAGEShopProductBaseMode& mode) {
  // The children go under modeNode while the pointers go into mode, and the two need not be the
  // same object. The seller mode passes its own node, giving SellerMode/Products, while the banner
  // mode passes a child, giving BannerMode/Base/Products.
  engine::TemplateNode products = Child(modeNode, "Products", {0, -40, 0});
  // The window is 4 * 270 = 1080 by 390 with cells of 270 by 390, so four columns fit exactly with
  // a gap of 10 between tiles.
  UIDraggablePanel2& productList =
      ClippedList(products, 3, 4 * (kTileWidth + 10), kTileHeight + 10,
                  UIScrollView::Movement::Horizontal, kTileWidth + 10, kTileHeight + 10, 1);
  mode.m_ProductScroll = &productList;
  engine::TemplateNode tile = Child(products, "Tile");
  // The list holds the address of the template object, so the parts that BuildTile adds afterwards
  // still belong to the template.
  productList.TemplatePrefab = &tile.object();
  BuildTile(tile);
  const char* arrows[] = {"Arrow_Right", "Arrow_Left"};
  for (size_t i = 0; i < 2; ++i) {
    // Index 0 is the right arrow at x = 580 and index 1 the left one at -580. The seller buttons
    // use the opposite order, with left at 0, so an index cannot be carried over from one pair to
    // the other.
    engine::TemplateNode arrow = Child(modeNode, arrows[i], {i == 0 ? 580.0f : -580.0f, -40, 0});
    mode.m_ProductArrows[i] = &Widget<UISprite>(arrow, 40, 80, 5);
    // A shown arrow fades in once: any alpha change has every panel look at its widgets again,
    // so an idle page animates no alpha.
    TweenAlpha& fade = arrow.Add<TweenAlpha>();
    fade.from = 0.0f;
    fade.to = 1.0f;
    fade.duration = 0.3f;
    fade.set_enabled(false);
    mode.m_ProductArrowTweens[i] = &fade;
  }

  // Both time rows sit at y = -280, so only one may show at a time. With the button, the text
  // covers x from -400 to 100 and the button 210 to 390; without it, the text gets 700 units in
  // the middle.
  engine::TemplateNode withRefresh = Child(modeNode, "WithRefresh", {0, -280, 0});
  mode.m_WithRefreshRoot = &Widget<UIWidget>(withRefresh, 800, 60, 4);
  mode.m_WithRefreshSellerLeaveTime =
      &Widget<UILabel>(Child(withRefresh, "LeaveTime", {-150, 0, 0}), 500, 40, 5);
  engine::TemplateNode refresh =
      ClickButton(withRefresh, "Btn_Refresh", {300, 0, 0}, 180, 60, 5, mode, "ShopRefreshClicked");
  KeyLabel(refresh, "Label", {}, 160, 40, 6, "PAGE_Shop_Refresh");
  // Looked up and not created: the field depends on ClickButton having put a UIWidget on the node.
  // The mileage product and help buttons are taken the same way.
  mode.m_RefreshButton = refresh.object().GetComponent<UIWidget>();
  engine::TemplateNode withoutRefresh = Child(modeNode, "WithoutRefresh", {0, -280, 0});
  mode.m_WithoutRefreshRoot = &Widget<UIWidget>(withoutRefresh, 800, 60, 4);
  mode.m_WithoutRefreshLeaveTime = &Widget<UILabel>(Child(withoutRefresh, "LeaveTime"), 700, 40, 5);

  // The "no mileage" text, the one wide gauge and the pair of narrow gauges overlap under this
  // node. All are left active here, so the mode has to choose which of them to show.
  engine::TemplateNode mileage = Child(modeNode, "Mileage", {-150, -380, 0});
  mode.m_MileagNoneWidget =
      &KeyLabel(mileage, "NoMileage", {}, 700, 40, 4, "PAGE_GachaShop_NoMileage");
  mode.m_MileagePoint_One = &BuildMileageGauge(Child(mileage, "One"), 600);
  mode.m_MileagePoint_Two[0] = &BuildMileageGauge(Child(mileage, "Two_0", {-200, 0, 0}), 300);
  mode.m_MileagePoint_Two[1] = &BuildMileageGauge(Child(mileage, "Two_1", {250, 0, 0}), 300);
  // This button and the help button hang under modeNode and not under the mileage node, so hiding
  // the gauges does not hide them.
  engine::TemplateNode product = ClickButton(modeNode, "Btn_MileageProduct", {380, -380, 0}, 200,
                                             70, 5, mode, "OnPurchaseMileageProductClicked");
  KeyLabel(product, "Label", {}, 180, 40, 6, "PAGE_GachaShop_MileageProduct");
  mode.m_PurchaseMileageProductButton = product.object().GetComponent<UIWidget>();
  engine::TemplateNode help =
      ClickButton(modeNode, "Btn_Help", {520, -380, 0}, 60, 60, 5, mode, "OnMileageHelpClicked");
  mode.m_MileageHelp = help.object().GetComponent<UIWidget>();
}

void BuildBannerMode(const engine::TemplateNode& root, PAGE_Shop& page) {
  engine::TemplateNode modeNode = Child(root, "BannerMode");
  UIPageShopBannerMode& mode = modeNode.Add<UIPageShopBannerMode>();
  mode.m_Root = &Widget<UIWidget>(modeNode, 1280, 900, 1);
  page.m_BannerMode = &mode;
  engine::TemplateNode banners = Child(modeNode, "Banners", {120, 300, 0});
  // Window and cell are both 900 by 200, so one banner fills the view. The banner itself is 880
  // wide, leaving 10 units on each side.
  UIDraggablePanel2& bannerList =
      ClippedList(banners, 3, 900, 200, UIScrollView::Movement::Horizontal, 900, 200, 1);
  bannerList.Swipe = true;
  bannerList.Infinity = true;
  mode.m_BannerScrollView = &bannerList;
  engine::TemplateNode banner = Child(banners, "Banner");
  bannerList.TemplatePrefab = &banner.object();
  Collider(Widget<UITexture>(banner, 880, 190, 4));
  UIPageShopBannerContent& bannerContent = banner.Add<UIPageShopBannerContent>();
  bannerContent.m_BannerIMG = &banner.Add<WQYarrow_ImageLoader>();
  bannerContent.m_UntilTimeText =
      &Widget<UILabel>(Child(banner, "UntilTime", {300, -70, 0}), 300, 30, 5);
  // The tile's tap reaches its OnBannerClick through the button.
  EventDelegate::Add(banner.Add<UIButton>().onClick,
                     EventDelegate(&bannerContent, "OnBannerClick"));
  engine::TemplateNode dots = Child(modeNode, "Dots", {120, 185, 0});
  UIGrid& dotGrid = dots.Add<UIGrid>();
  dotGrid.cellWidth = 30.0f;
  dotGrid.pivot = UIPivot::Center;
  // Alphabetic sorting goes by object name, so the names given to the dots decide their order in
  // the row.
  dotGrid.sorting = UIGrid::Sorting::Alphabetic;
  mode.m_DotGrid = &dotGrid;
  engine::TemplateNode dot = Child(dots, "DotTemplate");
  Collider(Widget<UISprite>(dot, 24, 24, 6));
  UIPageGachaShopDot& dotContent = dot.Add<UIPageGachaShopDot>();
  dotContent.m_Sprite = &MultiSprite(dot, {"img_dot_off", "img_dot_on"});
  mode.m_DotTemplate = &dotContent;
  engine::TemplateNode groups = Child(modeNode, "Groups", {-520, 330, 0});
  UITable& table = groups.Add<UITable>();
  table.columns = 1;
  // Groups are stacked in one column by name. Names compare as text, which is why the padded form
  // "000" matters: "010" comes after "009", but "10" would come before "9".
  table.sorting = UITable::Sorting::Alphabetic;
  mode.m_TableGroup = &table;
  engine::TemplateNode group = Child(groups, "000");
  Collider(Widget<UISprite>(group, 200, 70, 4));
  UIPageShopBannerModeGroupContent& groupContent = group.Add<UIPageShopBannerModeGroupContent>();
  EventDelegate::Add(group.Add<UIButton>().onClick, EventDelegate(&groupContent, "OnGroupClick"));
  groupContent.m_Frame = &MultiSprite(group, {"btn_itemshop_group_off", "btn_itemshop_group_on"});
  engine::TemplateNode groupIcon = Child(group, "Icon", {-70, 0, 0});
  Widget<UISprite>(groupIcon, 44, 44, 5);
  groupContent.m_GroupIcon =
      &MultiSprite(groupIcon, {"icon_itemshop_group_off", "icon_itemshop_group_on"});
  // Takes the same place, size and depth as the sprite icon above, so a group should show one of
  // the two.
  engine::TemplateNode customIcon = Child(group, "CustomIcon", {-70, 0, 0});
  Widget<UISprite>(customIcon, 44, 44, 5);
  groupContent.m_CustomIcon = &customIcon.Add<UIIcon>();
  groupContent.m_GroupName = &Widget<UILabel>(Child(group, "Name", {20, 0, 0}), 140, 36, 5);
  engine::TemplateNode timer = Child(group, "Timer", {0, -45, 0});
  groupContent.m_TimerRoot = &Widget<UIWidget>(timer, 180, 26, 5);
  UITable& timerTable = timer.Add<UITable>();
  // In a UITable, 0 columns means no limit, so the timer's parts stay on one line.
  timerTable.columns = 0;
  timerTable.sorting = UITable::Sorting::None;
  groupContent.m_TemerTable = &timerTable;
  groupContent.m_LeftTime = &Widget<UILabel>(Child(timer, "LeftTime"), 180, 26, 6);
  engine::TemplateNode subs = Child(group, "Subs", {0, -80, 0});
  UIGrid& subGrid = subs.Add<UIGrid>();
  subGrid.arrangement = UIGrid::Arrangement::Vertical;
  subGrid.cellHeight = 50.0f;
  subGrid.sorting = UIGrid::Sorting::Alphabetic;
  // Inactive children are left out of the layout, so a hidden sub entry leaves no gap of 50 units.
  subGrid.hideInactive = true;
  groupContent.m_GridSub = &subGrid;
  engine::TemplateNode sub = Child(subs, "000");
  Collider(Widget<UISprite>(sub, 180, 46, 5));
  UIPageShopBannerModeGroupSubCagegroyContent& subContent =
      sub.Add<UIPageShopBannerModeGroupSubCagegroyContent>();
  EventDelegate::Add(sub.Add<UIButton>().onClick, EventDelegate(&subContent, "OnSubContentClick"));
  subContent.m_Frame = &MultiSprite(sub, {"btn_itemshop_sub_off", "btn_itemshop_sub_on"});
  subContent.m_SellerName = &Widget<UILabel>(Child(sub, "Name"), 170, 36, 6);
  groupContent.m_SubTemplate = &subContent;
  mode.m_GroupTemplate = &groupContent;
  BuildProductBase(Child(modeNode, "Base"), mode);
}

// Both modes are built under the root on each page, and the page gets a pointer to each. Neither
// is switched off here, so picking the visible one is up to the page.
void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_Shop::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_Shop& page = root.Add<PAGE_Shop>();
  page.m_PageName = PAGE_Shop::kPageName;
  // The gacha tutorial runs here too while the shop sells the gacha.
  root.Add<Dialogue_Gacha>();

  engine::TemplateNode modeNode = Child(root, "SellerMode");
  UIPageShopSellerMode& mode = modeNode.Add<UIPageShopSellerMode>();
  mode.m_Root = &Widget<UIWidget>(modeNode, 1280, 900, 1);
  page.m_SellerMode = &mode;

  engine::TemplateNode sellers = Child(modeNode, "Sellers", {0, 300, 0});
  // With cells of 170, five sellers fit whole into the 1000 units (850) and a sixth would need
  // 1020.
  UIDraggablePanel2& sellerList =
      ClippedList(sellers, 3, 1000, 220, UIScrollView::Movement::Horizontal, 170, 220, 1);
  mode.m_SellerScroll = &sellerList;
  engine::TemplateNode seller = Child(sellers, "Seller");
  sellerList.TemplatePrefab = &seller.object();
  BuildSeller(seller);
  mode.m_LeftAndRightButton[0] = &Widget<UISprite>(
      ClickButton(modeNode, "Btn_Left", {-560, 300, 0}, 60, 100, 5, mode, "OnLeftSellerMove"), 60,
      100, 5);
  mode.m_LeftAndRightButton[1] = &Widget<UISprite>(
      ClickButton(modeNode, "Btn_Right", {560, 300, 0}, 60, 100, 5, mode, "OnRightSellerMove"), 60,
      100, 5);

  BuildProductBase(modeNode, mode);

  BuildBannerMode(root, page);
}

}  // namespace

// Gives templates outside this source the tile that the page uses, since BuildTile has internal
// linkage. The caller makes the node and decides its name and place.
void BuildShopProductTile(const engine::TemplateNode& row) {
  BuildTile(row);
}

// Only hands over the builder under the page's path; nothing is built by this call. Path, root
// name and m_PageName all come from kPageName, so they cannot drift apart.
void RegisterPAGE_ShopTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_Shop::kPageName), BuildPage);
}
