#include "framework/media/image/MaxRectsBinPack.h"

#include <algorithm>
#include <cstdlib>

namespace Atlas {

MaxRectsBinPack::MaxRectsBinPack(int32_t width, int32_t height, bool allowFlip)
    : width_(width), height_(height), allowFlip_(allowFlip) {
  free_.push_back(Rect{0, 0, width, height});
}

float MaxRectsBinPack::Occupancy() const {
  const int64_t area = static_cast<int64_t>(width_) * height_;
  return area > 0 ? static_cast<float>(static_cast<double>(usedArea_) / static_cast<double>(area))
                  : 0.0f;
}

bool MaxRectsBinPack::Insert(std::vector<RectSize>& rects, FreeRectChoiceHeuristic /*method*/) {
  while (!rects.empty()) {
    bool found = false;
    size_t bestIndex = 0;
    Rect bestNode;
    Score best{};
    for (size_t i = 0; i < rects.size(); ++i) {
      Rect node;
      Score score{};
      if (!FindPosition(rects[i].width, rects[i].height, node, score)) continue;
      if (!found || score.primary < best.primary ||
          (score.primary == best.primary && score.secondary < best.secondary)) {
        found = true;
        best = score;
        bestNode = node;
        bestIndex = i;
      }
    }
    if (!found) return false;
    Place(bestNode);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestIndex));
  }
  return true;
}

bool MaxRectsBinPack::FindPosition(int32_t w, int32_t h, Rect& node, Score& score) const {
  bool found = false;
  auto consider = [&](const Rect& free, int32_t pw, int32_t ph) {
    if (free.width < pw || free.height < ph) return;
    const int64_t leftoverH = std::llabs(static_cast<int64_t>(free.width) - pw);
    const int64_t leftoverV = std::llabs(static_cast<int64_t>(free.height) - ph);
    const Score s{std::max(leftoverH, leftoverV), std::min(leftoverH, leftoverV)};
    if (!found || s.primary < score.primary ||
        (s.primary == score.primary && s.secondary < score.secondary)) {
      found = true;
      score = s;
      node = Rect{free.x, free.y, pw, ph};
    }
  };
  for (const Rect& free : free_) {
    consider(free, w, h);
    if (allowFlip_) consider(free, h, w);
  }
  return found;
}

void MaxRectsBinPack::Place(const Rect& node) {
  const size_t count = free_.size();
  split_.clear();
  std::vector<Rect> kept;
  kept.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const Rect& free = free_[i];
    const bool touches = !(node.x >= free.x + free.width || node.x + node.width <= free.x ||
                           node.y >= free.y + free.height || node.y + node.height <= free.y);
    if (touches) {
      SplitFreeNode(free, node);
    } else {
      kept.push_back(free);
    }
  }
  kept.insert(kept.end(), split_.begin(), split_.end());
  free_ = std::move(kept);
  PruneFreeList();
  used_.push_back(node);
  usedArea_ += static_cast<int64_t>(node.width) * node.height;
}

// The parts of freeNode on each side of usedNode (they overlap one another at the corners).
void MaxRectsBinPack::SplitFreeNode(const Rect& freeNode, const Rect& usedNode) {
  if (usedNode.x < freeNode.x + freeNode.width && usedNode.x + usedNode.width > freeNode.x) {
    if (usedNode.y > freeNode.y && usedNode.y < freeNode.y + freeNode.height) {
      Rect part = freeNode;
      part.height = usedNode.y - part.y;
      split_.push_back(part);
    }
    if (usedNode.y + usedNode.height < freeNode.y + freeNode.height) {
      Rect part = freeNode;
      part.y = usedNode.y + usedNode.height;
      part.height = freeNode.y + freeNode.height - part.y;
      split_.push_back(part);
    }
  }
  if (usedNode.y < freeNode.y + freeNode.height && usedNode.y + usedNode.height > freeNode.y) {
    if (usedNode.x > freeNode.x && usedNode.x < freeNode.x + freeNode.width) {
      Rect part = freeNode;
      part.width = usedNode.x - part.x;
      split_.push_back(part);
    }
    if (usedNode.x + usedNode.width < freeNode.x + freeNode.width) {
      Rect part = freeNode;
      part.x = usedNode.x + usedNode.width;
      part.width = freeNode.x + freeNode.width - part.x;
      split_.push_back(part);
    }
  }
}

void MaxRectsBinPack::PruneFreeList() {
  for (size_t i = 0; i < free_.size(); ++i) {
    for (size_t j = i + 1; j < free_.size(); ++j) {
      if (Rect::IsContainedIn(free_[i], free_[j])) {
        free_.erase(free_.begin() + static_cast<std::ptrdiff_t>(i));
        --i;
        break;
      }
      if (Rect::IsContainedIn(free_[j], free_[i])) {
        free_.erase(free_.begin() + static_cast<std::ptrdiff_t>(j));
        --j;
      }
    }
  }
}

}  // namespace Atlas
