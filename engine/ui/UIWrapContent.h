#pragma once
// UIWrapContent: a recycling list of its children inside a clipping panel. The children stand in a
// line itemSize apart (left to right, or top to bottom); as the panel's clip moves, a child that
// leaves the visible area by more than half the line's length moves to the other end, and
// onInitializeItem tells it which place it took: (child, wrap index, real index). The wrap index
// is the child's slot (its place in the line at start); the real index counts places from the
// first one, negative before it (x / itemSize horizontally, -y / itemSize vertically). With
// minIndex < maxIndex no child moves to a real index outside that range.
//
//   wrap.onInitializeItem = [](engine::GameObject& item, int wrapIndex, int realIndex) { ... };
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class UIPanel;

class UIWrapContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIWrapContent, engine::Behaviour)

 public:
  using OnInitializeItem =
      std::function<void(engine::GameObject& item, int wrapIndex, int realIndex)>;

  float itemSize = 100.0f;
  bool horizontal = true;
  int minIndex = 0;
  int maxIndex = 0;
  OnInitializeItem onInitializeItem;

  UIWrapContent() = default;
  UIWrapContent(const UIWrapContent& other)
      : engine::Behaviour(other),
        itemSize(other.itemSize),
        horizontal(other.horizontal),
        minIndex(other.minIndex),
        maxIndex(other.maxIndex),
        onInitializeItem(other.onInitializeItem) {}

  // Lines the children up from the first place and initialises each.
  void SortBasedOnScrollMovement();
  // Moves the children that left the visible area to the other end.
  void WrapContent();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int RealIndex(const engine::Transform& child) const;
  void UpdateItem(engine::Transform& child, int wrapIndex);

  engine::Ref<UIPanel> panel_;
  std::vector<engine::Ref<engine::Transform>> children_;
};
