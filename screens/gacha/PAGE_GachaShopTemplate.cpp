// PAGE_GachaShop's template: the banner strip in swipe mode with its dot grid on top, the goods
// list below it, and along the bottom the mileage gauges (one alone, or two side by side), the
// no-mileage text, the mileage product button and the help button; the tutorial script rides on
// the page.
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UITexture.h"
#include "screens/gacha/Dialogue_Gacha.h"
#include "screens/gacha/GachaTemplateParts.h"
#include "screens/gacha/PAGE_GachaShop.h"
#include "screens/gacha/UIPageGachaShopBannerContent.h"
#include "screens/gacha/UIPageGachaShopGoodsContent.h"
#include "ui/TemplateListParts.h"

namespace {

using namespace gacha_parts;

// The list's view and the row share these sizes. The list steps by 210, which leaves 10 between
// rows, so its view of 500 shows two rows and part of a third.
constexpr int kGoodsWidth = 1100;
constexpr int kGoodsHeight = 200;

// Binds each reference that PAGE_GachaShop names in ENGINE_REFS; the template test fails on one
// left unbound.
void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_GachaShop::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_GachaShop& page = root.Add<PAGE_GachaShop>();
  page.m_PageName = PAGE_GachaShop::kPageName;
  root.Add<Dialogue_Gacha>();

  // View and step are both 1100 by 220, so the strip shows one banner at a time. The picture of
  // 1080 by 210 leaves a margin of 10 at each side.
  engine::TemplateNode banners = Child(root, "Banners", {0, 300, 0});
  UIDraggablePanel2& bannerList =
      ClippedList(banners, 3, 1100, 220, UIScrollView::Movement::Horizontal, 1100, 220, 1);
  bannerList.Swipe = true;
  bannerList.Infinity = true;
  page.m_BannerList = &bannerList;
  engine::TemplateNode banner = Child(banners, "Banner");
  bannerList.TemplatePrefab = &banner.object();
  Collider(Widget<UITexture>(banner, 1080, 210, 4));
  UIPageGachaShopBannerContent& bannerContent = banner.Add<UIPageGachaShopBannerContent>();
  bannerContent.m_Banner = &banner.Add<WQYarrow_ImageLoader>();
  EventDelegate::Add(banner.Add<UIButton>().onClick,
                     EventDelegate(&bannerContent, "OnBannerClick"));

  engine::TemplateNode dots = Child(root, "Dots", {0, 180, 0});
  UIGrid& dotGrid = dots.Add<UIGrid>();
  dotGrid.cellWidth = 30.0f;
  dotGrid.pivot = UIPivot::Center;
  // By name Dot_0 comes ahead of the copies Dot_1 and Dot_2 that the page adds, which keeps the
  // template first with index 0. With the centre pivot and a step of 30, 3 dots stand at -30, 0
  // and 30.
  dotGrid.sorting = UIGrid::Sorting::Alphabetic;
  page.m_DotGrid = &dotGrid;
  engine::TemplateNode dot = Child(dots, "Dot_0");
  Collider(Widget<UISprite>(dot, 24, 24, 6));
  UIPageGachaShopDot& dotContent = dot.Add<UIPageGachaShopDot>();
  dotContent.m_Sprite = &MultiSprite(dot, {"img_dot_off", "img_dot_on"});
  page.m_DotTemplate = &dotContent;

  engine::TemplateNode goods = Child(root, "Goods", {0, -90, 0});
  UIDraggablePanel2& goodsList =
      ClippedList(goods, 3, kGoodsWidth, 500, UIScrollView::Movement::Vertical, kGoodsWidth,
                  kGoodsHeight + 10.0f, 1);
  page.m_GoodsList = &goodsList;
  engine::TemplateNode row = Child(goods, "Row");
  goodsList.TemplatePrefab = &row.object();
  BuildGoodsRow(row, kGoodsWidth, kGoodsHeight, 4);

  // The text, the single gauge and the pair share this place and would overlap, so SetupMileage
  // shows one of the three. The pair's bars run from -350 to -50 and from 100 to 400.
  engine::TemplateNode mileage = Child(root, "Mileage", {-150, -400, 0});
  page.m_NoMileage = &KeyLabel(mileage, "NoMileage", {}, 700, 40, 4, "PAGE_GachaShop_NoMileage");
  page.m_MileageOne = &BuildMileageGauge(Child(mileage, "One"), 600);
  page.m_MileageTwo[0] = &BuildMileageGauge(Child(mileage, "Two_0", {-200, 0, 0}), 300);
  page.m_MileageTwo[1] = &BuildMileageGauge(Child(mileage, "Two_1", {250, 0, 0}), 300);
  engine::TemplateNode product = ClickButton(root, "Btn_MileageProduct", {380, -400, 0}, 200, 70, 5,
                                             page, "OnPurchaseMileageProductClicked");
  KeyLabel(product, "Label", {}, 180, 40, 6, "PAGE_GachaShop_MileageProduct");
  // The page keeps the button's widget rather than its node, because it shows and hides the button
  // by alpha.
  page.m_MileageProductButton = product.object().GetComponent<UIWidget>();
  engine::TemplateNode help =
      ClickButton(root, "Btn_Help", {520, -400, 0}, 60, 60, 5, page, "OnHelpTooTipClicked");
  page.m_HelpButton = help.object().GetComponent<UIWidget>();
}

}  // namespace

// Hands over the builder function, not a built page. The last part of the path must equal the root
// object's name, hence kPageName in both places.
void RegisterPAGE_GachaShopTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_GachaShop::kPageName),
                                     BuildPage);
}
