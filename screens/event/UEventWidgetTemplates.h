#pragma once
// The template steps of the event widgets that more than one screen places: the banner of a banner
// strip, the large picture panel and the loading spinner.
namespace engine {
class TemplateNode;
}
class TweenRotation;
class UIUEventBannerItem;
class UIUEventImageOnly;

namespace uevent_widgets {

// A rotation that loops while enabled; starts disabled.
TweenRotation& Spinner(const engine::TemplateNode& node);
// The banner template, "Banner" under the strip's grid.
UIUEventBannerItem& Banner(const engine::TemplateNode& grid);
// The picture panel, "ImageOnly" under the parent.
UIUEventImageOnly& ImageOnly(const engine::TemplateNode& parent);

}  // namespace uevent_widgets
