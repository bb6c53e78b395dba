#pragma once
// The template steps of the event widgets that more than one screen places: the banner of a banner
// strip, the large picture panel and the loading spinner.
namespace engine {
class TemplateNode;
}
class TweenRotation;
class UIGrid;
class UIScrollView;
class UIUEventBannerItem;
class UIUEventImageOnly;

namespace uevent_widgets {

// A rotation that loops while enabled; starts disabled.
TweenRotation& Spinner(const engine::TemplateNode& node);
// The banner template, "Banner" under the strip's grid.
UIUEventBannerItem& Banner(const engine::TemplateNode& grid);
// A banner strip down the left side at x: a clipped vertical scroll "Banners" whose grid holds
// one banner per row, with the banner template in it.
struct BannerStripParts {
  UIScrollView* scroll = nullptr;
  UIGrid* grid = nullptr;
  UIUEventBannerItem* banner = nullptr;
};
BannerStripParts BannerStrip(const engine::TemplateNode& parent, float x);
// The picture panel, "ImageOnly" under the parent.
UIUEventImageOnly& ImageOnly(const engine::TemplateNode& parent);

}  // namespace uevent_widgets
