#pragma once
// UIPanel: a group of widgets drawn together: it orders them, clips them, fades them and batches
// them into draw calls.
//
// Each frame the first panel to reach its late update (execution order +1000, after scroll views
// and other late work) updates every enabled panel: first every panel notices widgets (and panels)
// moved under another parent, then in depth order each panel checks its widgets' visibility and
// batching, rebuilds its draw calls when they changed, and at the end the render queues of all draw
// calls are numbered:
//   Automatic  the panel begins at the running queue, leaves startingRenderQueueAddForAuto queues
//              free for effects (from BeginRenderQueue), and numbers its draw calls one by one from
//              startingRenderQueue, which it sets; the running queue continues after them.
//   StartAt    numbering restarts at startingRenderQueue and the running queue continues after it.
//   Explicit   every draw call gets startingRenderQueue; the running queue is left as it was.
// The running queue starts at UIConstants::kFirstRenderQueue. Panels of equal depth keep their
// creation order.
//
// Clipping: with SoftClip (or TextureMask) the panel shows only its clip region: the base region
// (centre x, centre y, width, height in the panel's space) moved by the clip offset. Nested
// clipping panels intersect. Softness only fades the edges; it does not change what is visible to
// touches.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"
#include "engine/ui/UIDrawCall.h"
#include "engine/ui/UIRect.h"

class UIWidget;
class UIDrawCall;

class UIPanel : public UIRect {
  ENGINE_COMPONENT(UIPanel, UIRect)

 public:
  static constexpr int kExecutionOrder = 1000;

  enum class RenderQueue { Automatic = 0, StartAt = 1, Explicit = 2 };
  enum class Clipping { None = 0, TextureMask = 1, SoftClip = 3, ConstrainButDontClip = 4 };
  using OnClippingMoved = std::function<void(UIPanel&)>;

  UIPanel() = default;
  UIPanel(const UIPanel& other);
  ~UIPanel() override;

  // Every enabled panel, by depth.
  static const std::vector<UIPanel*>& list() { return list_; }
  // Whether this panel is in list(): from its OnEnable to its OnDisable, so never once destroyed.
  bool listed() const { return listed_; }
  // The nearest panel on the object or above it, or none.
  static UIPanel* Find(const engine::Transform& t);

  int depth() const { return depth_; }
  void set_depth(int value);
  float alpha() const override { return alpha_; }
  void set_alpha(float value) override;
  float CalculateFinalAlpha(int frameID) override;

  RenderQueue renderQueue = RenderQueue::Automatic;
  int startingRenderQueue = 3000;
  int startingRenderQueueAddForAuto = 0;
  // The first queue of the panel: startingRenderQueue − startingRenderQueueAddForAuto when
  // automatic, else startingRenderQueue.
  int BeginRenderQueue() const;
  // The queue of the panel's last draw call (startingRenderQueue when it has none).
  int lastRenderQueue() const { return lastRenderQueue_; }

  Clipping clipping() const { return clipping_; }
  void set_clipping(Clipping value);
  bool hasClipping() const {
    return clipping_ == Clipping::SoftClip || clipping_ == Clipping::TextureMask;
  }
  // Clipping that also limits dragged content (every mode but None).
  bool constrainsContent() const { return clipping_ != Clipping::None; }
  const engine::Vector4& baseClipRegion() const { return baseClipRegion_; }
  void set_baseClipRegion(const engine::Vector4& value);
  const engine::Vector2& clipOffset() const { return clipOffset_; }
  void set_clipOffset(const engine::Vector2& value);
  const engine::Vector2& clipSoftness() const { return clipSoftness_; }
  void set_clipSoftness(const engine::Vector2& value) { clipSoftness_ = value; }
  // Called when the clip offset moves.
  OnClippingMoved onClipMove;

  // The visible area in the panel's space (centre x, centre y, width, height): the clip region, or
  // for a panel without clipping the screen as its UI root sees it.
  engine::Vector4 finalClipRegion() const;
  // Width and height of the visible area.
  engine::Vector2 GetViewSize() const;
  // The offset that brings the box [min, max] (in the panel's space) inside the visible area, less
  // the softness when clipping softly.
  engine::Vector3 CalculateConstrainOffset(engine::Vector2 min, engine::Vector2 max) const;
  // Whether a world point is inside the visible area of this panel and of every clipping panel
  // above.
  bool IsVisible(const engine::Vector3& worldPosition) const;
  // Whether any of the box with these world corners is inside the visible area of this panel and
  // of every clipping panel above.
  bool IsVisible(const std::array<engine::Vector3, 4>& worldCorners) const;

  std::array<engine::Vector3, 4> localCorners() const override;
  std::array<engine::Vector3, 4> worldCorners() const override;
  // The nearest panel above this one.
  UIPanel* parentPanel() const;

  // Widgets of the panel (in drawing order after the last rebuild) and its draw calls.
  const std::vector<UIWidget*>& widgets() const { return widgets_; }
  const std::vector<std::unique_ptr<UIDrawCall>>& drawCalls() const { return drawCalls_; }

  // Rebuilds this panel's draw calls and updates all panels now.
  void Refresh();
  // Updates all panels now without forcing this one to rebuild.
  void RefreshWithoutRebuild();
  // The draw calls are remade at the next update.
  void MarkForRebuild() { rebuild_ = true; }

  // The frame's panel work (see the file comment); runs once per frame unless forced.
  static void UpdateAll();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnAnchor() override;

 private:
  friend class UIWidget;
  void AddWidget(UIWidget& w);
  void RemoveWidget(UIWidget& w);
  void WatchParents();
  void UpdateSelf(int frame);
  // Whether anything the widgets' drawing state reads may have changed since the last look.
  bool DrawStateMayHaveChanged() const;
  // Notes what the last look at the widgets saw: the counters and drawSource's texture and shader.
  void RememberDrawState();
  void ClearChanged();
  void RebuildDrawCalls();
  static void SortList();
  static void NumberRenderQueues();
  static void Join(UIPanel& panel);
  static void Leave(UIPanel& panel);

  static inline std::vector<UIPanel*> list_;
  static inline int updateFrame_ = -1;
  // The scene's parenting generation at the last walk of the panels' parents; a new panel forces
  // the next walk.
  static inline uint64_t parentsWatched_ = UINT64_MAX;

  int depth_ = 0;
  float alpha_ = 1.0f;
  Clipping clipping_ = Clipping::None;
  engine::Vector4 baseClipRegion_{0.0f, 0.0f, 300.0f, 200.0f};
  engine::Vector2 clipOffset_;
  engine::Vector2 clipSoftness_{4.0f, 4.0f};
  std::vector<UIWidget*> widgets_;
  // Beside widgets_, slot for slot: each widget's object and the parent it had when its panel was
  // found, so the per-frame check for moved widgets reads two objects, not each widget.
  struct ParentWatch {
    const engine::GameObject* object;
    const engine::GameObject* parent;
  };
  std::vector<ParentWatch> watch_;
  const engine::GameObject* parentSeen_ = nullptr;  // the panel's own parent at the last update
  // An idle panel does not ask each widget for its drawing state: a widget's MarkAsChanged lists it
  // in changed_ (the panel looks at those alone), the counters cover alphas, atlases, fonts and
  // destroyed objects (any change: the panel looks at every widget), and the materials whose
  // texture or shader widgets pass on are watched here, a few per panel.
  struct SourceWatch {
    const engine::Material* material;
    const engine::Texture* texture;
    const engine::Shader* shader;
  };
  std::vector<SourceWatch> sources_;
  std::vector<UIWidget*> changed_;
  uint64_t alphaSeen_ = 0;
  uint64_t sourcesSeen_ = 0;
  uint64_t destructionsSeen_ = 0;
  std::vector<std::unique_ptr<UIDrawCall>> drawCalls_;
  std::vector<std::unique_ptr<UIDrawCall>> spare_;  // kept for the next rebuild
  int lastRenderQueue_ = 3000;
  bool rebuild_ = true;
  bool listed_ = false;
};
