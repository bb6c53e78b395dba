// PAGE_InAppPackage's template: the small-banner strip on the left (a grid of rows in a clipped
// scroll view), the big banner on the right with its spinner, the purchase state, the reward list
// frame (big and short backgrounds), the detail text, the price, and the purchase and restore
// buttons.
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UITexture.h"
#include "screens/gacha/GachaTemplateParts.h"
#include "screens/shop/PAGE_InAppPackage.h"
#include "ui/RewardTemplateParts.h"
#include "ui/TemplateListParts.h"

namespace {

using namespace gacha_parts;

// Builds the one banner row that the page keeps as its template. The loading and time-limit icons
// get the highest depth, 8, so they draw above the texture (5), the block (6) and the active frame
// (7).
void BuildBannerRow(const engine::TemplateNode& row, PAGE_InAppPackage& page) {
  Collider(Widget<UISprite>(row, 300, 110, 4));
  UIPageInAppPackageBannerContent& banner = row.Add<UIPageInAppPackageBannerContent>();
  engine::TemplateNode image = Child(row, "Banner");
  Widget<UITexture>(image, 290, 100, 5);
  banner.m_Banner = &image.Add<WQYarrow_ImageLoader>();
  banner.m_Block = &Widget<UISprite>(Child(row, "Block"), 300, 110, 6);
  banner.m_ActiveFrame = &Widget<UISprite>(Child(row, "ActiveFrame"), 310, 120, 7);
  engine::TemplateNode loading = Child(row, "Loading");
  banner.m_LoadingIcon = &Widget<UISprite>(loading, 40, 40, 8);
  TweenRotation& spin = loading.Add<TweenRotation>();
  spin.to = {0, 0, -360};
  spin.duration = 1.0f;
  spin.style = UITweener::Style::Loop;
  // Built switched off, so the icon stands still until the tween is enabled through
  // m_LoadingTween.
  spin.set_enabled(false);
  banner.m_LoadingTween = &spin;
  engine::TemplateNode limit = Child(row, "TimeLimit", {120, 30, 0});
  banner.m_TimeLimitIcon = &Widget<UISprite>(limit, 36, 36, 8);
  TweenRotation& rotate = limit.Add<TweenRotation>();
  rotate.to = {0, 0, -360};
  rotate.duration = 1.0f;
  rotate.set_enabled(false);
  banner.m_TimeLimitRotate = &rotate;
  page.m_BannerTamplate = &banner;
}

// The page component is added before its children, because the helpers below fill its fields and
// bind their clicks to it.
void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_InAppPackage::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_InAppPackage& page = root.Add<PAGE_InAppPackage>();
  page.m_PageName = PAGE_InAppPackage::kPageName;

  engine::TemplateNode strip = Child(root, "Banners", {-420, 0, 0});
  UIPanel& clip = strip.Add<UIPanel>();
  clip.set_depth(3);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  // The region is 320 wide, enough for the 310 of a row's active frame. Its height of 760 holds
  // six whole rows of 120 and part of a seventh.
  clip.set_baseClipRegion({0, 0, 320, 760});
  UIScrollView& view = strip.Add<UIScrollView>();
  view.movement = UIScrollView::Movement::Vertical;
  page.m_BannerInOrderScrollView = &view;
  // With the first cell at the grid's origin, its 120-high active frame reaches 320 + 60 = 380,
  // which is exactly the top edge of the 760-high clip region.
  engine::TemplateNode grid = Child(strip, "Grid", {0, 320, 0});
  UIGrid& cells = grid.Add<UIGrid>();
  cells.arrangement = UIGrid::Arrangement::Vertical;
  cells.cellHeight = 120.0f;
  // Rows are placed by object name, so the names have to be zero-padded: 002 sorts before 010,
  // while a bare 10 would come before 2.
  cells.sorting = UIGrid::Sorting::Alphabetic;
  page.m_BannerGrid = &cells;
  BuildBannerRow(Child(grid, "Template"), page);

  engine::TemplateNode big = Child(root, "BigBanner", {160, 220, 0});
  Widget<UITexture>(big, 800, 300, 4);
  page.m_BigBanner = &big.Add<WQYarrow_ImageLoader>();
  engine::TemplateNode bigLoading = Child(big, "Loading");
  page.m_LoadingIcon = &Widget<UISprite>(bigLoading, 60, 60, 5);
  TweenRotation& bigSpin = bigLoading.Add<TweenRotation>();
  bigSpin.to = {0, 0, -360};
  bigSpin.duration = 1.0f;
  bigSpin.style = UITweener::Style::Loop;
  bigSpin.set_enabled(false);
  page.m_LoadingTween = &bigSpin;
  page.m_PurchaseCountText =
      &Widget<UILabel>(Child(root, "PurchaseState", {160, 40, 0}), 800, 40, 4);

  engine::TemplateNode rewards = Child(root, "Rewards", {160, -120, 0});
  // The widget is the parent of both backgrounds, the title and the list, so its alpha shows or
  // hides the whole block.
  page.m_RewardListFrame = &Widget<UIWidget>(rewards, 800, 240, 3);
  page.m_RewarFrameBig = &Widget<UISprite>(Child(rewards, "FrameBig"), 800, 240, 3);
  // Both backgrounds share one centre. The title spans 82 to 118, which fits the big frame's top
  // edge at 120 but not the short one's at 100, so a titled list needs the big frame.
  page.m_RewardFrameShort = &Widget<UISprite>(Child(rewards, "FrameShort"), 800, 200, 3);
  page.m_RewardListTitle = &Widget<UILabel>(Child(rewards, "Title", {0, 100, 0}), 760, 36, 4);
  engine::TemplateNode list = Child(rewards, "List", {0, -20, 0});
  UIDraggablePanel2& rewardList =
      ClippedList(list, 4, 760, 180, UIScrollView::Movement::Horizontal, 150, 180, 1);
  page.m_RewardListScroll = &rewardList;
  UIPackageRewardItem::BuildRow(list, rewardList);

  engine::TemplateNode detail = Child(root, "Detail", {160, -280, 0});
  page.m_DetailInfoFrame = &Widget<UIWidget>(detail, 800, 60, 3);
  engine::TemplateNode text = Child(detail, "Text");
  page.m_DetailInfoText = &Widget<UILabel>(text, 780, 50, 4);
  Collider(*page.m_DetailInfoText);
  // Clicks are bound by method name. Renaming the handler in the page without changing this string
  // breaks the tap.
  EventDelegate::Add(text.Add<UIButton>().onClick, EventDelegate(&page, "OnInformationClicked"));

  page.m_PackagePrice = &Widget<UILabel>(Child(root, "Price", {0, -380, 0}), 300, 44, 4);
  engine::TemplateNode buy =
      ClickButton(root, "Btn_Purchase", {360, -380, 0}, 240, 70, 4, page, "OnPurchaseClicked");
  KeyLabel(buy, "Label", {}, 220, 40, 5, "PAGE_InAppPackage_Purchase");
  engine::TemplateNode restore =
      ClickButton(root, "Btn_Restore", {-420, -430, 0}, 240, 60, 4, page, "OnPurchaseSyncClicked");
  KeyLabel(restore, "Label", {}, 220, 40, 5, "PAGE_InAppPackage_Restore");
  page.m_RestoreAlarmIcon = &Widget<UISprite>(Child(restore, "Alarm", {110, 25, 0}), 30, 30, 6);
}

}  // namespace

// Makes the row the list's TemplatePrefab. The name label, centred at -75 and 30 high, ends at
// -90, the lower edge of the 180-high list; moving it down would cut it off.
void UIPackageRewardItem::BuildRow(const engine::TemplateNode& listNode, UIDraggablePanel2& list) {
  using namespace template_parts;
  engine::TemplateNode row = Child(listNode, "Row");
  list.TemplatePrefab = &row.object();
  UIPackageRewardItem& item = row.Add<UIPackageRewardItem>();
  item.m_RewardRoot = &Widget<UIWidget>(row, 140, 140, 5);
  item.m_RewardParent = &Child(row, "Parent").object();
  engine::TemplateNode icon = Child(row, "Icon");
  Widget<UISprite>(icon, 100, 100, 6);
  item.m_RewardIcon = &icon.Add<UIIcon>();
  RewardBadgeIcon(item);
  item.m_RewardValue = &Widget<UILabel>(Child(row, "Value", {0, -50, 0}), 140, 30, 7);
  item.m_Text = &Widget<UILabel>(Child(row, "Name", {0, -75, 0}), 140, 30, 7);
  item.m_Count = &Widget<UILabel>(Child(row, "Count", {0, 60, 0}), 140, 30, 7);
  item.m_BonusIcon = &Widget<UISprite>(Child(row, "Bonus", {50, 50, 0}), 30, 30, 8);
}

// Hands over BuildPage without running it. The path, the root node and m_PageName share kPageName,
// so they have to change together.
void RegisterPAGE_InAppPackageTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_InAppPackage::kPageName),
                                     BuildPage);
}
