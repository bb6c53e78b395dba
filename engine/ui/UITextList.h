#pragma once
// UITextList: a text list: paragraphs added one by one, the newest shown at the bottom of a region
// and the older ones above them while they fit whole (the newest shows even when taller). Each
// shown paragraph is a copy of the template label (one label per paragraph), so adding a paragraph
// lays out that paragraph only; the others just move up. The list keeps at most paragraphHistory
// paragraphs.
//
//   list.textLabel = &template;             // hidden; its copies show the paragraphs
//   list.region = &area;                    // the widget whose rectangle the paragraphs fill
//   list.onLabelMade = [](UILabel& line) { ... link handling ... };
//   list.Add("[ff0000]hello[-]");
//   list.Scroll(3);                         // three paragraphs back; 0 is the newest at the bottom
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

class UITextList : public engine::Behaviour {
  ENGINE_COMPONENT(UITextList, engine::Behaviour)

 public:
  UITextList() = default;
  // A copy takes the settings, not the paragraphs or their labels.
  UITextList(const UITextList& other)
      : engine::Behaviour(other),
        region(other.region),
        textLabel(other.textLabel),
        paragraphHistory(other.paragraphHistory),
        onLabelMade(other.onLabelMade) {}

  engine::Ref<UIWidget> region;
  engine::Ref<UILabel> textLabel;
  int paragraphHistory = 100;
  // Told of each label made for a paragraph, once.
  std::function<void(UILabel& label)> onLabelMade;
  ENGINE_OPTIONAL_REFS(region, textLabel, shown_, spare_)

  // With updateVisible the paragraph shows at once (when the list shows its newest); without, it
  // waits for Rebuild.
  void Add(std::string text, bool updateVisible = true);
  void Clear();
  // Lays every shown paragraph out again from the scroll position.
  void Rebuild();
  // Paragraphs back from the newest (clamped to those held).
  void Scroll(int paragraphs);
  int scrollOffset() const { return offset_; }
  size_t paragraphCount() const { return paragraphs_.size(); }
  const std::string& paragraph(size_t index) const { return paragraphs_[index]; }
  // The labels showing paragraphs, oldest first.
  std::vector<UILabel*> VisibleLabels() const;
  // Every paragraph label gets the size (and the template), then the list is laid out again.
  void SetFontSize(int size);

 private:
  UILabel* TakeLabel(std::string_view text);
  void Release(engine::Ref<UILabel>& label);
  // Stacks the shown labels from the region's bottom and lets go of those above its top.
  void Place();

  std::deque<std::string> paragraphs_;
  std::vector<engine::Ref<UILabel>> shown_;  // oldest first: the paragraphs before the offset
  std::vector<engine::Ref<UILabel>> spare_;
  int offset_ = 0;
};
