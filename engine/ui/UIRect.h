#pragma once
// UIRect: what widgets and panels share: a rectangle in its object's local space with corners and
// sides, an alpha that multiplies down the tree of rects, and anchors that tie its edges to the
// sides of other rects (or to the positions of plain objects).
//
// An anchor edge lies at the target's side, lerped by `relative` (0 at its left or bottom side, 1
// at its right or top side), plus `absolute` units. Anchors are applied once per frame in the
// widget's Update (OnUpdate), when the rect is enabled (OnEnable) or only at its start (OnStart).
// A rect with nothing to re-anchor each frame leaves the engine's Update list until SetAnchor,
// AnchorPoint::Set or assignment, UpdateAnchors or its next enabling: set targets and the
// update mode through those, not by writing the fields of a live rect directly.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

class UIRoot;

class UIRect : public engine::Behaviour {
  ENGINE_COMPONENT(UIRect, engine::Behaviour)

 public:
  struct AnchorPoint {
    engine::Ref<engine::Transform> target;
    float relative = 0.0f;
    int absolute = 0;

    AnchorPoint() = default;
    explicit AnchorPoint(float relative) : relative(relative) {}
    // Copies the anchor, not the rect it belongs to.
    AnchorPoint(const AnchorPoint& other)
        : target(other.target), relative(other.relative), absolute(other.absolute) {}
    AnchorPoint& operator=(const AnchorPoint& other) {
      if (this == &other) return *this;
      target = other.target;
      relative = other.relative;
      absolute = other.absolute;
      Changed();
      return *this;
    }
    void Set(float rel, int abs) {
      relative = rel;
      absolute = abs;
    }
    void Set(engine::Transform* t, float rel, int abs) {
      target = t;
      relative = rel;
      absolute = abs;
      Changed();
    }
    void VisitRefs(engine::RefVisitor& visitor) { visitor.Visit("target", target); }

   private:
    friend class UIRect;
    void Changed();
    UIRect* owner_ = nullptr;
  };

  enum class AnchorUpdate { OnEnable = 0, OnUpdate = 1, OnStart = 2 };

  AnchorPoint leftAnchor{0.0f};
  AnchorPoint rightAnchor{1.0f};
  AnchorPoint bottomAnchor{0.0f};
  AnchorPoint topAnchor{1.0f};
  AnchorUpdate updateAnchors = AnchorUpdate::OnUpdate;

  ENGINE_OPTIONAL_REFS(leftAnchor, rightAnchor, bottomAnchor, topAnchor)

  // Own alpha and the product with every rect above (cached per frame).
  virtual float alpha() const = 0;
  virtual void set_alpha(float value) = 0;
  virtual float CalculateFinalAlpha(int frameID) = 0;
  float finalAlpha() const { return finalAlpha_; }
  // Moves on whenever any rect's final alpha may have changed (see Invalidate).
  static uint64_t alphaGeneration() { return alphaGeneration_; }

  // Corners (bottom left, top left, top right, bottom right) in local and in world space.
  virtual std::array<engine::Vector3, 4> localCorners() const = 0;
  virtual std::array<engine::Vector3, 4> worldCorners() const = 0;
  // Mid-points of the sides (left, top, right, bottom) in relativeTo's space (world when null).
  virtual std::array<engine::Vector3, 4> GetSides(const engine::Transform* relativeTo) const;

  // The nearest rect above this one, and the root the rect sits under (re-resolved on a parent
  // change).
  UIRect* parent();
  UIRoot* root();

  bool isAnchored() const {
    return leftAnchor.target || rightAnchor.target || bottomAnchor.target || topAnchor.target;
  }
  bool isAnchoredHorizontally() const { return leftAnchor.target || rightAnchor.target; }
  bool isAnchoredVertically() const { return bottomAnchor.target || topAnchor.target; }
  bool isFullyAnchored() const {
    return leftAnchor.target && rightAnchor.target && bottomAnchor.target && topAnchor.target;
  }

  // All four edges to the target's sides with these offsets (no target: anchors off).
  void SetAnchor(engine::Transform* target, int left = 0, int bottom = 0, int right = 0,
                 int top = 0);
  void ResetAnchors();
  // Applies the anchors now.
  void UpdateAnchors();

  // Drops cached final alphas (every rect's: an alpha change reaches all rects below).
  virtual void Invalidate(bool includeChildren);
  // The object moved under another parent: caches that depend on the ancestors are resolved again.
  virtual void ParentHasChanged();

 protected:
  UIRect();
  UIRect(const UIRect& other);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  virtual void OnInit() {}
  virtual void OnStart() {}
  // Moves and sizes the rect to the anchors (each rect kind in its own way).
  virtual void OnAnchor() = 0;

  // The anchor's edge position along an axis of the parent's space (x for left/right, y for
  // bottom/top); false when the anchor has no target.
  bool AnchorEdge(const AnchorPoint& anchor, bool horizontal, float& out) const;

  // Inline: every widget asks once a frame, before anything else it does.
  bool AlphaCached(int frameID) const {
    return alphaFrame_ == frameID && alphaGen_ == alphaGeneration_;
  }
  void CacheAlpha(int frameID, float value) {
    finalAlpha_ = value;
    alphaFrame_ = frameID;
    alphaGen_ = alphaGeneration_;
  }
  float finalAlpha_ = 1.0f;

 private:
  void ResolveParents();
  // Whether Update has anchors to apply each frame.
  bool AnchorsEachFrame() const { return updateAnchors == AnchorUpdate::OnUpdate && isAnchored(); }
  void AnchorsChanged();
  void OwnAnchors();

  static inline uint64_t alphaGeneration_ = 1;
  int alphaFrame_ = -1;
  uint64_t alphaGen_ = 0;
  UIRect* parentRect_ = nullptr;
  UIRoot* root_ = nullptr;
  const engine::GameObject* resolvedFor_ = nullptr;  // the parent the caches were made under
  bool resolved_ = false;
  bool started_ = false;
  int anchorFrame_ = -1;
};
