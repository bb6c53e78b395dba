/*
 * Holds a limited history of paragraphs, oldest first, and shows a stretch of it in reused labels.
 * shown_ runs from oldest to newest, and offset_ counts the newest paragraphs hidden below the
 * view. Rebuild picks labels from the newest visible paragraph backwards, and Place stacks them up
 * from the region's bottom. Labels that go out of view wait in spare_ for TakeLabel.
 */
#include "engine/ui/UITextList.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"

UILabel* UITextList::TakeLabel(std::string_view text) {
  engine::Ref<UILabel> label;
  if (!spare_.empty()) {
    label = spare_.back();
    spare_.pop_back();
  } else {
    if (!textLabel) return nullptr;
    engine::GameObject& copy = engine::Instantiate(textLabel->gameObject(), &transform(), false);
    label = copy.GetComponent<UILabel>();
    if (!label) return nullptr;
    // Set once per copy, as Place depends on both: it stacks by the label's height and positions
    // it by its bottom-left corner.
    label->set_overflowMethod(UILabel::Overflow::ResizeHeight);
    label->set_rawPivot(UIPivot::BottomLeft);
    if (onLabelMade) onLabelMade(*label);
  }
  label->gameObject().SetActive(true);
  label->set_text(text);
  return label.get();
}

// Only hides and pools the label; the caller must also remove it from shown_, or it would be in
// use and spare at once.
void UITextList::Release(engine::Ref<UILabel>& label) {
  if (!label) return;
  label->gameObject().SetActive(false);
  spare_.push_back(label);
}

void UITextList::Add(std::string text, bool updateVisible) {
  paragraphs_.push_back(std::move(text));
  if (static_cast<int>(paragraphs_.size()) > std::max(paragraphHistory, 1)) {
    paragraphs_.pop_front();
    // The shown paragraphs end before the new one; the oldest of them may be the one let go.
    if (!shown_.empty() && shown_.size() + static_cast<size_t>(offset_) >= paragraphs_.size()) {
      // With a history of 3 and an offset of 1, two shown labels give 2 + 1 >= 3, so the first
      // belongs to the dropped paragraph.
      Release(shown_.front());
      shown_.erase(shown_.begin());
    }
  }
  if (offset_ > 0) {
    // While scrolled back, the offset grows with each new paragraph so the same text stays in
    // view, up to the oldest one held.
    offset_ = std::min(offset_ + 1, static_cast<int>(paragraphs_.size()) - 1);
    return;
  }
  // A paragraph added without updating is held but has no label until a Rebuild reaches it.
  if (!updateVisible) return;
  if (UILabel* label = TakeLabel(paragraphs_.back())) {
    shown_.emplace_back(label);
    Place();
  }
}

void UITextList::Clear() {
  paragraphs_.clear();
  offset_ = 0;
  for (engine::Ref<UILabel>& label : shown_) Release(label);
  shown_.clear();
}

void UITextList::Scroll(int paragraphs) {
  const int held = static_cast<int>(paragraphs_.size());
  // The argument is the offset itself, not a step: 0 shows the newest, and held - 1 leaves the
  // oldest alone.
  offset_ = std::clamp(paragraphs, 0, std::max(held - 1, 0));
  Rebuild();
}

void UITextList::Rebuild() {
  for (engine::Ref<UILabel>& label : shown_) Release(label);
  shown_.clear();
  const float height = region ? region->localSize().y : 0.0f;
  float used = 0.0f;
  std::vector<engine::Ref<UILabel>> newestFirst;
  // The last label taken may reach past the top: in a region 100 high, labels of 30 are taken at
  // 0, 30, 60 and 90, and Place then releases the fourth.
  for (int i = static_cast<int>(paragraphs_.size()) - 1 - offset_; i >= 0 && used < height; --i) {
    UILabel* label = TakeLabel(paragraphs_[static_cast<size_t>(i)]);
    if (label == nullptr) break;
    used += static_cast<float>(label->height());
    newestFirst.emplace_back(label);
  }
  shown_.assign(newestFirst.rbegin(), newestFirst.rend());
  Place();
}

void UITextList::Place() {
  const engine::Vector2 size = region ? region->localSize() : engine::Vector2{};
  const engine::Vector3 origin = region ? region->transform().localPosition() : engine::Vector3{};
  // Treats the region's position as its centre, in the same parent space as the labels.
  const float left = origin.x - size.x / 2.0f;
  const float bottom = origin.y - size.y / 2.0f;
  float y = bottom;
  size_t keep = 0;  // the labels from this one on still show
  for (size_t i = shown_.size(); i-- > 0;) {
    UILabel& label = *shown_[i];
    // Comes before the height is read, since a new width can wrap the text differently.
    if (region && label.width() != static_cast<int>(size.x))
      label.set_width(static_cast<int>(size.x));
    // A paragraph that would reach past the region's top would lie (and take touches) over what is
    // above the list; only the newest shows even when it is taller than the region.
    const bool newest = i + 1 == shown_.size();
    if (!newest && y + static_cast<float>(label.height()) > bottom + size.y) {
      keep = i + 1;
      break;
    }
    label.transform().set_localPosition({left, y, 0.0f});
    y += static_cast<float>(label.height());
  }
  for (size_t i = 0; i < keep; ++i) Release(shown_[i]);
  shown_.erase(shown_.begin(), shown_.begin() + static_cast<std::ptrdiff_t>(keep));
}

std::vector<UILabel*> UITextList::VisibleLabels() const {
  std::vector<UILabel*> labels;
  for (const engine::Ref<UILabel>& label : shown_) {
    if (label) labels.push_back(label.get());
  }
  return labels;
}

void UITextList::SetFontSize(int size) {
  if (textLabel) textLabel->set_fontSize(size);
  for (engine::Ref<UILabel>& label : shown_) label->set_fontSize(size);
  // Spare labels need the size too, because TakeLabel does not set it on reuse.
  for (engine::Ref<UILabel>& label : spare_) label->set_fontSize(size);
  // Label heights follow the font, so how many fit has to be worked out again.
  Rebuild();
}
