/*
 * Builds widget trees for the event screens in code: nodes get sprites, labels, loaders and click
 * handlers, and the finished parts are stored in the component's fields for it to use at run time.
 * BannerStrip calls Banner, which calls Spinner, while ImageOnly stands alone. Nothing is loaded
 * or started here, and the returned references and pointers refer to components that live on the
 * nodes just built.
 */
#include "screens/event/UEventWidgetTemplates.h"

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "screens/event/UIUEventBannerItem.h"
#include "screens/home/UISimpleIconAlarm.h"
#include "ui/TemplateParts.h"

namespace uevent_widgets {

using namespace template_parts;

TweenRotation& Spinner(const engine::TemplateNode& node) {
  TweenRotation& spin = node.Add<TweenRotation>();
  // A full turn ends in the orientation it began in, so the loop shows no jump between rounds; the
  // negative z turns it clockwise.
  spin.to = engine::Vector3(0, 0, -360.0f);
  spin.duration = 1.0f;
  spin.style = UITweener::Style::Loop;
  spin.set_enabled(false);
  return spin;
}

UIUEventBannerItem& Banner(const engine::TemplateNode& grid) {
  engine::TemplateNode node = Child(grid, "Banner");
  // Depths decide what covers what: background 3, picture 4, block 6, clear mark 7, text and
  // loading icon 8, active frame 9, alarm dot 10. A new part needs a depth that fits this stack.
  UISprite& background = Widget<UISprite>(node, 360, 120, 3);
  background.set_spriteName("img_uevent_banner_bg");
  Collider(background);
  UIUEventBannerItem& banner = node.Add<UIUEventBannerItem>();
  engine::TemplateNode image = Child(node, "Image");
  Widget<UITexture>(image, 360, 120, 4);
  banner.m_BannerImage = &image.Add<WQYarrow_ImageLoader>();
  // The click handler is bound by its name as a string, so renaming the method means changing it
  // here too.
  EventDelegate::Add(node.Add<UIButton>().onClick, EventDelegate(&banner, "OnBannerClick"));
  banner.m_Block = &Widget<UISprite>(Child(node, "Block"), 360, 120, 6);
  banner.m_Block->set_spriteName("img_uevent_banner_block");
  banner.m_ClearMark = &Widget<UISprite>(Child(node, "Clear", {140, 30, 0}), 60, 40, 7);
  banner.m_ClearMark->set_spriteName("img_uevent_banner_clear");
  banner.m_BannerText = &Widget<UILabel>(Child(node, "Text", {0, -40, 0}), 340, 28, 8);
  banner.m_ActiveFrame = &Widget<UISprite>(Child(node, "ActiveFrame"), 370, 130, 9);
  banner.m_ActiveFrame->set_spriteName("img_uevent_banner_frame");
  engine::TemplateNode loading = Child(node, "Loading");
  Widget<UISprite>(loading, 48, 48, 8).set_spriteName("img_loading");
  banner.m_LoadingIcon = &loading.object();
  banner.m_LoadingTween = &Spinner(loading);
  engine::TemplateNode alarm = Child(node, "Alarm", {165, 45, 0});
  UISimpleIconAlarm& mark = alarm.Add<UISimpleIconAlarm>();
  mark.m_Icon = &Widget<UISprite>(Child(alarm, "Icon"), 24, 24, 10);
  mark.m_Icon->set_spriteName("icon_alarm_reddot");
  banner.m_IconAlarm = &mark;
  return banner;
}

BannerStripParts BannerStrip(const engine::TemplateNode& parent, float x) {
  engine::TemplateNode strip = Child(parent, "Banners", {x, 0, 0});
  UIPanel& panel = strip.Add<UIPanel>();
  panel.set_depth(3);
  panel.set_clipping(UIPanel::Clipping::SoftClip);
  panel.set_baseClipRegion({0, 0, 380, 640});
  UIScrollView& scroll = strip.Add<UIScrollView>();
  scroll.movement = UIScrollView::Movement::Vertical;
  // The clip region is 640 high around the centre, so its top edge is at 320. The first banner is
  // centred at 250 and 120 high, which puts its top at 310, and its 130 high frame still ends at
  // 315.
  engine::TemplateNode gridNode = Child(strip, "Grid", {0, 250, 0});
  UIGrid& grid = gridNode.Add<UIGrid>();
  grid.arrangement = UIGrid::Arrangement::Horizontal;
  grid.cellHeight = 130.0f;
  grid.cellWidth = 370.0f;
  // One cell per line turns the horizontal arrangement into a single column; rows 130 apart leave
  // 10 between banners of 120.
  grid.maxPerLine = 1;
  grid.sorting = UIGrid::Sorting::Alphabetic;
  return {&scroll, &grid, &Banner(gridNode)};
}

UIUEventImageOnly& ImageOnly(const engine::TemplateNode& parent) {
  engine::TemplateNode node = Child(parent, "ImageOnly", {180, 0, 0});
  UIUEventImageOnly& panel = node.Add<UIUEventImageOnly>();
  panel.m_Root = &Widget<UIWidget>(node, 820, 640, 3);
  engine::TemplateNode image = Child(node, "Image");
  Widget<UITexture>(image, 800, 560, 4);
  panel.m_ImageLoader = &image.Add<WQYarrow_ImageLoader>();
  // The button is centred on the picture's bottom edge: the picture ends at -280 and the button
  // reaches from -312 to -248, still inside the 640 high root.
  engine::TemplateNode jump =
      ClickButton(node, "Btn_Jump", {300, -280, 0}, 200, 64, 6, panel, "OnClickJump");
  jump.object().GetComponent<UISprite>()->set_spriteName("btn_uevent_jump");
  panel.m_JumpButton = &jump.object();
  panel.m_JumpButtonText = &Widget<UILabel>(Child(jump, "Text"), 190, 28, 7);
  engine::TemplateNode remain = Child(node, "RemainTime", {-200, -280, 0});
  panel.m_RemainTimeFrame = &Widget<UISprite>(remain, 360, 44, 5);
  panel.m_RemainTimeText = &Widget<UILabel>(Child(remain, "Text"), 340, 28, 6);
  return panel;
}

}  // namespace uevent_widgets
