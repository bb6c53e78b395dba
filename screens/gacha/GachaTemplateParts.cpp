/*
 * Assembles the node trees of two composite widgets, the goods row and the mileage gauge, and
 * stores pointers to their parts in the fields of the component that drives them, so that it need
 * not look them up by name later. Positions are worked out from the size the caller passes and
 * measured from the node's centre. The cooldown block and the whole gauge start invisible, and
 * wait for live data to show them.
 */
#include "screens/gacha/GachaTemplateParts.h"

#include "engine/ui/TweenRotation.h"
#include "engine/ui/UITexture.h"
#include "screens/gacha/UIPageGachaShopGoodsContent.h"
#include "screens/gacha/UIPageGachaShopMileagePoint.h"
#include "ui/SpriteStates.h"

namespace gacha_parts {

UISpriteMulti& MultiSprite(const engine::TemplateNode& node,
                           std::initializer_list<const char*> names) {
  return template_parts::SpriteStates(node, names);
}

UIPageGachaShopGoodsContent& BuildGoodsRow(const engine::TemplateNode& row, int width, int height,
                                           int depth) {
  UISprite& frame = Widget<UISprite>(row, width, height, depth);
  frame.set_spriteName("img_gachashop_goods_bg");
  Collider(frame);
  // The row's tap reaches its OnClick.
  UIPageGachaShopGoodsContent& goods = row.Add<UIPageGachaShopGoodsContent>();
  // Parts are placed from the row's edges: a width of 1100 gives left -550 and right 550, so the
  // icon stands at -460 and the detail button at 510.
  const float left = -width / 2.0f;
  const float right = width / 2.0f;

  engine::TemplateNode icon = Child(row, "Icon", {left + 90, 0, 0});
  Widget<UITexture>(icon, 150, 150, depth + 1);
  goods.m_Icon = &icon.Add<WQYarrow_ImageLoader>();
  goods.m_Title = &Widget<UILabel>(Child(row, "Title", {left + 330, height / 2.0f - 30, 0}), 300,
                                   40, depth + 2);

  engine::TemplateNode bg = Child(row, "DescriptionBG", {left + 330, 0, 0});
  goods.m_DescriptionBG = &Widget<UISprite>(bg, 320, 40, depth + 1);
  engine::TemplateNode lines = Child(row, "Lines", {left + 330, 10, 0});
  UIGrid& grid = lines.Add<UIGrid>();
  grid.arrangement = UIGrid::Arrangement::Vertical;
  grid.cellHeight = 34.0f;
  // Lines that are switched off give up their place: without the limit line the description moves
  // up by 34 when the grid is laid out again.
  grid.hideInactive = true;
  goods.m_LineGrid = &grid;
  goods.m_LimitText = &Widget<UILabel>(Child(lines, "0_Limit"), 300, 30, depth + 2);
  goods.m_DescriptionText = &Widget<UILabel>(Child(lines, "1_Description"), 300, 30, depth + 2);
  goods.m_InfoText = &Widget<UILabel>(Child(lines, "2_Info"), 300, 30, depth + 2);

  engine::TemplateNode price = Child(row, "Price", {right - 150, -height / 2.0f + 40, 0});
  Widget<UIWidget>(price, 220, 50, depth + 1);
  UIDisable& grey = price.Add<UIDisable>();
  // Both collider flags are off, so greying the price is a matter of looks. The purchase tap
  // belongs to the collider on the row's frame, not to this node.
  grey.m_IncludeCollider = false;
  grey.m_IncludeChildCollider = false;
  goods.m_PriceDisable = &grey;
  engine::TemplateNode pointIcon = Child(price, "PointIcon", {-80, 0, 0});
  Widget<UISprite>(pointIcon, 44, 44, depth + 2);
  goods.m_PriceIcon = &pointIcon.Add<UIIcon>();
  goods.m_PriceText = &Widget<UILabel>(Child(price, "Text", {20, 0, 0}), 160, 44, depth + 2);

  engine::TemplateNode cool = Child(row, "Cooltime", {right - 150, -height / 2.0f + 90, 0});
  UIWidget& coolRoot = Widget<UIWidget>(cool, 220, 40, depth + 1);
  // Alpha on this root hides the bar, icon and text below it together, with no need to switch each
  // one off.
  coolRoot.set_alpha(0.0f);
  goods.m_CooltimeRoot = &coolRoot;
  engine::TemplateNode bar = Child(cool, "Bar");
  Widget<UISprite>(bar, 200, 16, depth + 2).set_spriteName("img_gachashop_cool_bg");
  UIProgressBar& progress = bar.Add<UIProgressBar>();
  engine::TemplateNode fore = Child(bar, "Foreground");
  progress.foregroundWidget = &Widget<UISprite>(fore, 200, 16, depth + 3);
  goods.m_CooltimeForeground = &MultiSprite(fore, {"img_gachashop_cool_fg"});
  goods.m_CooltimeBar = &progress;
  engine::TemplateNode coolIcon = Child(cool, "Icon", {-110, 0, 0});
  Widget<UISprite>(coolIcon, 30, 30, depth + 4);
  goods.m_CooltimeIcon = &MultiSprite(coolIcon, {"icon_gachashop_cooltime"});
  TweenRotation& spin = coolIcon.Add<TweenRotation>();
  // A full turn ends where it started, so the loop shows no jump. The icon stands still until the
  // tween is enabled.
  spin.to = {0, 0, -360};
  spin.duration = 1.0f;
  spin.style = UITweener::Style::Loop;
  spin.set_enabled(false);
  goods.m_CooltimeIconTween = &spin;
  goods.m_CooltimeText = &Widget<UILabel>(Child(cool, "Text", {0, 20, 0}), 220, 26, depth + 4);

  // The button lies above the frame's collider, so a tap on it calls OnShowGachaListClicked and
  // does not also count as a tap on the row.
  engine::TemplateNode detail = ClickButton(row, "Btn_Detail", {right - 40, height / 2.0f - 40, 0},
                                            60, 60, depth + 3, goods, "OnShowGachaListClicked");
  goods.m_DetailButton = detail.object().GetComponent<UIWidget>();
  return goods;
}

UIPageGachaShopMileagePoint& BuildMileageGauge(const engine::TemplateNode& node, int width) {
  UIPageGachaShopMileagePoint& gauge = node.Add<UIPageGachaShopMileagePoint>();
  UIWidget& root = Widget<UIWidget>(node, width + 120, 80, 4);
  root.set_alpha(0.0f);
  gauge.m_Root = &root;
  engine::TemplateNode icon = Child(node, "Icon", {-width / 2.0f - 40, 0, 0});
  Widget<UISprite>(icon, 50, 50, 6);
  gauge.m_Icon = &icon.Add<UIIcon>();
  engine::TemplateNode bar = Child(node, "Gauge");
  UISprite& fill = Widget<UISprite>(bar, width, 24, 5);
  // A filled sprite shows part of itself by its fill amount and keeps its width, so the markers
  // placed along it stay in line.
  fill.set_type(UIBasicSprite::Type::Filled);
  gauge.m_Gauge = &fill;
  gauge.m_GaugeSprite = &MultiSprite(bar, {"img_mileage_gauge_1", "img_mileage_gauge_2"});
  gauge.m_PointText = &Widget<UILabel>(Child(node, "Point", {width / 2.0f + 50, 0, 0}), 90, 30, 6);
  // The area starts at the bar's left end, -300 for a width of 600, so a marker's x can be counted
  // from there.
  engine::TemplateNode area = Child(node, "Products", {-width / 2.0f, 20, 0});
  gauge.m_ProductArea = &Widget<UIWidget>(area, width, 10, 5);
  engine::TemplateNode marker = Child(area, "Product");
  UISprite& mark = Widget<UISprite>(marker, 30, 30, 7);
  Collider(mark);
  UIPageGachaShopMileagePointProduct& product = marker.Add<UIPageGachaShopMileagePointProduct>();
  product.m_Sprite =
      &MultiSprite(marker, {"img_mileage_mark_off", "img_mileage_mark_1", "img_mileage_mark_2"});
  EventDelegate::Add(marker.Add<UIButton>().onClick, EventDelegate(&product, "OnProductClicked"));
  gauge.m_ProductTemplate = &product;
  return gauge;
}

}  // namespace gacha_parts
