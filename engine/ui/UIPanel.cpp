/*
 * Gathers widgets into draw calls, one for each run of depth-ordered widgets with the same
 * material, texture and shader, and works out a panel's alpha, render queues and clip region.
 * Enabled panels sit in one shared list sorted by depth, and one UpdateAll serves them all: parent
 * moves first, then each panel's check and possible rebuild, then queue numbers across panels.
 * Widgets and panels hold plain pointers to each other, so leaving must clear both sides. widgets_
 * and watch_ run in parallel, and a widget's panelSlot_ is its index in both.
 */
#include "engine/ui/UIPanel.h"

#include <algorithm>

#include "engine/app/EngineHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "engine/ui/UIConstants.h"
#include "engine/ui/UIDrawCall.h"
#include "engine/ui/UIMath.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// The render phase walks the draw calls of the enabled panels.
engine::EngineHook& RenderHook() {
  static engine::EngineHook hook(engine::Phase::Render, [] { UIDrawCall::RenderAll(); });
  return hook;
}

}  // namespace

// Copies the settings only. List membership, widgets, draw calls and noted state belong to one
// panel and are not carried over; the copy joins the list when it is enabled.
UIPanel::UIPanel(const UIPanel& other)
    : UIRect(other),
      renderQueue(other.renderQueue),
      startingRenderQueue(other.startingRenderQueue),
      startingRenderQueueAddForAuto(other.startingRenderQueueAddForAuto),
      onClipMove(other.onClipMove),
      depth_(other.depth_),
      alpha_(other.alpha_),
      clipping_(other.clipping_),
      baseClipRegion_(other.baseClipRegion_),
      clipOffset_(other.clipOffset_),
      clipSoftness_(other.clipSoftness_) {}

UIPanel::~UIPanel() {
  // The shared list and the widgets hold plain pointers to this panel, so both are cleared before
  // its memory goes. After OnDisable has run there is nothing left to do here.
  Leave(*this);
  for (UIWidget* w : widgets_) {
    w->panel_ = nullptr;
    w->drawCall_ = nullptr;
    w->panelSlot_ = -1;
    w->checkPending_ = false;
  }
  widgets_.clear();
  watch_.clear();
  changed_.clear();
}

UIPanel* UIPanel::Find(const engine::Transform& t) {
  // The search starts at the object itself, while parentPanel() starts one level above.
  for (engine::GameObject* o = &t.gameObject(); o != nullptr; o = o->parent()) {
    if (auto* p = o->GetComponent<UIPanel>()) return p;
  }
  return nullptr;
}

// ---- list and frame work ----

void UIPanel::SortList() {
  std::stable_sort(list_.begin(), list_.end(), [](const UIPanel* a, const UIPanel* b) {
    if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
    // The instance ID settles equal depths, so panels of one depth keep the same drawing order
    // from sort to sort.
    return a->GetInstanceID() < b->GetInstanceID();
  });
}

void UIPanel::Join(UIPanel& panel) {
  if (panel.listed_) return;
  RenderHook().Ensure();
  panel.listed_ = true;
  list_.push_back(&panel);
  // Makes the next UpdateAll walk the parents even if no object has moved, since the panel just
  // added has not been looked at yet.
  parentsWatched_ = UINT64_MAX;
  SortList();
}

void UIPanel::Leave(UIPanel& panel) {
  if (!panel.listed_) return;
  panel.listed_ = false;
  // listed_ is true exactly while the panel is in the list, so the find succeeds. Erasing keeps
  // the others in order, and no new sort is needed.
  list_.erase(std::find(list_.begin(), list_.end(), &panel));
}

void UIPanel::UpdateAll() {
  int frame = engine::Time::frameCount();
  updateFrame_ = frame;
  // Moves first: a move may change alphas and panels that an earlier panel's check would miss.
  // Only a change of some object's parent can move anything, so a frame without one skips the walk.
  if (const uint64_t parenting = engine::Scene::parentingGeneration();
      parenting != parentsWatched_) {
    // Stored from the value read before the walk, so a move made during the walk is noticed by the
    // next update.
    parentsWatched_ = parenting;
    for (size_t i = 0; i < list_.size(); ++i) list_[i]->WatchParents();
  }
  for (size_t i = 0; i < list_.size(); ++i) list_[i]->UpdateSelf(frame);
  // Runs even when no panel was rebuilt, because a changed depth or starting queue shifts the
  // numbers without touching a batch.
  NumberRenderQueues();
}

void UIPanel::NumberRenderQueues() {
  int rq = UIConstants::kFirstRenderQueue;
  for (UIPanel* p : list_) {
    switch (p->renderQueue) {
      case RenderQueue::Automatic:
        // Numbers run on from the panel before. If rq stands at n and the panel adds 10 and has
        // three draw calls, they get n + 10 to n + 12, and the next automatic panel counts from n
        // + 13.
        p->startingRenderQueue = rq + p->startingRenderQueueAddForAuto;
        rq = p->startingRenderQueue;
        for (auto& dc : p->drawCalls_) dc->renderQueue = rq++;
        break;
      case RenderQueue::StartAt:
        // Moves the running number too, so automatic panels after this one go on from its last
        // draw call.
        rq = p->startingRenderQueue;
        for (auto& dc : p->drawCalls_) dc->renderQueue = rq++;
        break;
      case RenderQueue::Explicit:
        // The draw calls share one number, and the running number stays as it was for the panels
        // that follow.
        for (auto& dc : p->drawCalls_) dc->renderQueue = p->startingRenderQueue;
        break;
    }
    p->lastRenderQueue_ =
        p->drawCalls_.empty() ? p->startingRenderQueue : p->drawCalls_.back()->renderQueue;
  }
}

namespace {

bool WantsDrawing(UIWidget& w, int frame) {
  // Content is tested first, so alpha is worked out only for a widget that has something to draw.
  // An alpha equal to the threshold counts as invisible.
  return w.hasContent() && w.CalculateFinalAlpha(frame) > UIConstants::kInvisibleAlpha;
}

}  // namespace

void UIPanel::WatchParents() {
  // A panel under another parent takes its alpha from other rects (resolved lazily by parent()).
  if (const engine::GameObject* above = gameObject().parent(); above != parentSeen_) {
    parentSeen_ = above;
    UIRect::ParentHasChanged();
  }
  // Widgets moved under another parent find their panel again (and may leave this one).
  for (size_t i = 0; i < widgets_.size();) {
    if (watch_[i].object->parent() != watch_[i].parent) {
      UIWidget* w = widgets_[i];
      w->ParentHasChanged();
      // RemoveWidget moves the last widget into the freed slot, so the index must not advance.
      // With A, B, C, when A leaves, C takes slot 0 and is looked at next; advancing would skip
      // it.
      if (i < widgets_.size() && widgets_[i] != w) continue;  // it left: another took its slot
    }
    ++i;
  }
}

bool UIPanel::DrawStateMayHaveChanged() const {
  // These counters are not kept per panel, so a change elsewhere also gives true. The answer only
  // means that the widgets have to be compared one by one.
  if (alphaSeen_ != UIRect::alphaGeneration() || sourcesSeen_ != UIDrawSources::generation() ||
      destructionsSeen_ != engine::Object::referencedDestructions()) {
    return true;
  }
  // No object was destroyed since these were noted, so the materials are still there.
  for (const SourceWatch& s : sources_) {
    if (s.material->mainTexture() != s.texture || s.material->shader() != s.shader) return true;
  }
  return false;
}

void UIPanel::RememberDrawState() {
  // Called when the batches are known to match the widgets: after a rebuild, or after a full check
  // that found no difference. Noting the state at another time would hide a change.
  ClearChanged();
  alphaSeen_ = UIRect::alphaGeneration();
  sourcesSeen_ = UIDrawSources::generation();
  destructionsSeen_ = engine::Object::referencedDestructions();
  sources_.clear();
  for (const UIWidget* w : widgets_) {
    const engine::Material* m = w->drawSource();
    // Each material is noted once, so ten widgets sharing one cost a single comparison per update.
    if (m == nullptr || std::any_of(sources_.begin(), sources_.end(),
                                    [m](const SourceWatch& s) { return s.material == m; })) {
      continue;
    }
    sources_.push_back({m, m->mainTexture(), m->shader()});
  }
}

void UIPanel::ClearChanged() {
  // checkPending_ tells whether a widget is in changed_, and RemoveWidget relies on it to find the
  // entry, so flag and list are cleared together.
  for (UIWidget* w : changed_) w->checkPending_ = false;
  changed_.clear();
}

namespace {

// Whether the widget draws otherwise than the last rebuild batched it.
bool DrawsOtherwise(UIWidget& w, bool drawnBefore, const engine::Material* m,
                    const engine::Texture* t, const engine::Shader* s, int frame) {
  bool drawn = WantsDrawing(w, frame);
  // Material, texture and shader count only for a widget that is drawn now. One hidden before and
  // now may change them freely; showing it differs from drawnBefore and asks for a rebuild anyway.
  return drawn != drawnBefore ||
         (drawn && (w.material() != m || w.mainTexture() != t || w.shader() != s));
}

}  // namespace

void UIPanel::UpdateSelf(int frame) {
  if (!rebuild_) {
    if (DrawStateMayHaveChanged()) {
      for (UIWidget* w : widgets_) {
        if (DrawsOtherwise(*w, w->drawn_, w->drawnMaterial_, w->drawnTexture_, w->drawnShader_,
                           frame)) {
          rebuild_ = true;
          break;
        }
      }
      // Without a fresh note of the state, the full check would run again in each update. When a
      // rebuild is due it notes the state itself.
      if (!rebuild_) RememberDrawState();
    } else if (!changed_.empty()) {
      // Only widgets that reported a change can draw otherwise; one that now passes on a material
      // not watched yet has the whole panel looked at again.
      for (UIWidget* w : changed_) {
        const engine::Material* source = w->drawSource();
        if ((source != nullptr &&
             std::none_of(sources_.begin(), sources_.end(),
                          [source](const SourceWatch& s) { return s.material == source; })) ||
            DrawsOtherwise(*w, w->drawn_, w->drawnMaterial_, w->drawnTexture_, w->drawnShader_,
                           frame)) {
          rebuild_ = true;
          break;
        }
      }
      ClearChanged();
    }
  }
  // Rebuilding here, before UpdateAll numbers the queues, lets new draw calls get their numbers in
  // the same update.
  if (rebuild_) RebuildDrawCalls();
}

void UIPanel::RebuildDrawCalls() {
  // Cleared first, so a request that arrives during the rebuild stays set for the next update.
  rebuild_ = false;
  int frame = engine::Time::frameCount();
  // Sorting moves only widgets_. The slots and watch_ entries are out of step until the loop below
  // has rewritten them.
  std::sort(widgets_.begin(), widgets_.end(), [](const UIWidget* a, const UIWidget* b) {
    if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
    return a->GetInstanceID() < b->GetInstanceID();
  });
  // Old draw calls are kept as spares and reused, so their fields are set anew below.
  for (auto& dc : drawCalls_) spare_.push_back(std::move(dc));
  drawCalls_.clear();
  UIDrawCall* current = nullptr;
  for (size_t i = 0; i < widgets_.size(); ++i) {
    UIWidget* w = widgets_[i];
    w->panelSlot_ = static_cast<int>(i);
    watch_[i] = {&w->gameObject(), w->parentSeen_};
    bool drawn = WantsDrawing(*w, frame);
    w->drawn_ = drawn;
    // A hidden widget does not end a run: its neighbours still share a draw call if their sources
    // match.
    if (!drawn) {
      w->drawCall_ = nullptr;
      continue;
    }
    engine::Material* m = w->material();
    engine::Texture* t = w->mainTexture();
    engine::Shader* s = w->shader();
    w->drawnMaterial_ = m;
    w->drawnTexture_ = t;
    w->drawnShader_ = s;
    // Only neighbours in depth order are joined. Materials A, A, B, A give three draw calls;
    // adding the last A to the first batch would draw it before B.
    if (current == nullptr || current->material != m || current->mainTexture != t ||
        current->shader != s) {
      if (spare_.empty()) {
        drawCalls_.push_back(std::make_unique<UIDrawCall>());
      } else {
        drawCalls_.push_back(std::move(spare_.back()));
        spare_.pop_back();
      }
      current = drawCalls_.back().get();
      current->panel = this;
      current->material = m;
      current->mainTexture = t;
      current->shader = s;
      current->widgets.clear();
      current->hookedWidgets = 0;
      current->depthStart = w->depth_;
      current->isDirty = true;
    }
    current->widgets.push_back(w);
    // RemoveWidget takes a hooked widget off this count again, so both places must test onRender()
    // alike.
    if (w->onRender()) ++current->hookedWidgets;
    // The widgets come in depth order, so the first gives the lowest depth of the batch and the
    // latest the highest.
    current->depthEnd = w->depth_;
    w->drawCall_ = current;
  }
  for (auto& dc : drawCalls_) dc->UpdateDynamicMaterial();
  RememberDrawState();
}

void UIPanel::Refresh() {
  // Forces a rebuild of this panel alone; the other listed panels are updated too but rebuild only
  // if they have a reason.
  rebuild_ = true;
  UpdateAll();
}

void UIPanel::RefreshWithoutRebuild() {
  UpdateAll();
}

void UIPanel::LateUpdate() {
  // The first panel to get here updates the whole list, and the rest find the frame already noted.
  // A Refresh earlier in the frame has the same effect.
  if (updateFrame_ != engine::Time::frameCount()) UpdateAll();
}

// ---- widgets ----

void UIPanel::AddWidget(UIWidget& w) {
  // Does not take the widget out of another panel's lists; that has to be done before, or two
  // panels would hold it.
  if (w.panel_ == this) return;
  w.panel_ = this;
  w.panelSlot_ = static_cast<int>(widgets_.size());
  w.drawn_ = false;
  w.drawCall_ = nullptr;
  widgets_.push_back(&w);
  watch_.push_back({&w.gameObject(), w.parentSeen_});
  rebuild_ = true;
}

void UIPanel::RemoveWidget(UIWidget& w) {
  if (w.panel_ != this) return;
  int slot = w.panelSlot_;
  if (slot >= 0 && slot < static_cast<int>(widgets_.size()) && widgets_[slot] == &w) {
    // The last widget fills the gap, which avoids shifting the rest. This breaks the depth order,
    // but the rebuild requested below sorts again.
    widgets_[slot] = widgets_.back();
    widgets_[slot]->panelSlot_ = slot;
    widgets_.pop_back();
    watch_[slot] = watch_.back();
    watch_.pop_back();
  }
  if (UIDrawCall* dc = w.drawCall_) {  // the batch stays valid until the next rebuild
    dc->widgets.erase(std::remove(dc->widgets.begin(), dc->widgets.end(), &w), dc->widgets.end());
    if (w.onRender()) --dc->hookedWidgets;
  }
  if (w.checkPending_) {
    changed_.erase(std::find(changed_.begin(), changed_.end(), &w));
    w.checkPending_ = false;
  }
  w.panel_ = nullptr;
  w.drawCall_ = nullptr;
  // Must come after the swap: if the widget was itself the last one, the swap has just written its
  // old slot back.
  w.panelSlot_ = -1;
  w.drawn_ = false;
  rebuild_ = true;
}

void UIPanel::OnEnable() {
  UIRect::OnEnable();
  Join(*this);
  rebuild_ = true;
  // Widgets below that belong to this panel join it (also those a parent panel held so far).
  std::vector<UIWidget*> below;
  gameObject().GetComponentsInChildren<UIWidget>(below, false);
  for (UIWidget* w : below) {
    // The search can return disabled widgets on active objects, and those must not join a panel.
    if (w->isActiveAndEnabled()) w->CreatePanel();
  }
}

void UIPanel::OnDisable() {
  for (UIWidget* w : widgets_) {
    w->panel_ = nullptr;
    w->drawCall_ = nullptr;
    w->panelSlot_ = -1;
    w->drawn_ = false;
    w->checkPending_ = false;
  }
  widgets_.clear();
  watch_.clear();
  changed_.clear();
  // The draw calls are kept for reuse when the panel is enabled again.
  for (auto& dc : drawCalls_) spare_.push_back(std::move(dc));
  drawCalls_.clear();
  Leave(*this);
  // Widgets below find the next panel up, if any.
  std::vector<UIWidget*> below;
  gameObject().GetComponentsInChildren<UIWidget>(below, false);
  for (UIWidget* w : below) {
    if (w->isActiveAndEnabled()) w->CreatePanel();
  }
}

// ---- depth, alpha ----

void UIPanel::set_depth(int value) {
  if (value == depth_) return;
  depth_ = value;
  // A panel outside the list needs no sort now, as Join sorts when it enters.
  if (listed_) SortList();
}

void UIPanel::set_alpha(float value) {
  // Clamped before the comparison, so setting 1.5 on a panel at 1 changes nothing and invalidates
  // nothing.
  value = engine::Mathf::Clamp01(value);
  if (value == alpha_) return;
  alpha_ = value;
  Invalidate(true);
}

float UIPanel::CalculateFinalAlpha(int frameID) {
  if (AlphaCached(frameID)) return finalAlpha_;
  UIRect* above = parent();
  // Alphas multiply up the chain: 0.5 under a parent at 0.5 gives 0.25. The result is cached under
  // the frame number, so later calls in that frame can stop here.
  float value = (above != nullptr ? above->CalculateFinalAlpha(frameID) : 1.0f) * alpha_;
  CacheAlpha(frameID, value);
  return value;
}

int UIPanel::BeginRenderQueue() const {
  // Takes off the addition that NumberRenderQueues put in, giving the number at which this panel's
  // turn began.
  return renderQueue == RenderQueue::Automatic ? startingRenderQueue - startingRenderQueueAddForAuto
                                               : startingRenderQueue;
}

// ---- clipping ----

void UIPanel::set_clipping(Clipping value) {
  if (value == clipping_) return;
  clipping_ = value;
  rebuild_ = true;
}

void UIPanel::set_baseClipRegion(const Vector4& value) {
  if (value == baseClipRegion_) return;
  // Moving the region asks for no rebuild, as it does not decide how widgets are batched. The hook
  // runs once the new value is stored, so it can read it.
  baseClipRegion_ = value;
  if (onClipMove) onClipMove(*this);
}

void UIPanel::set_clipOffset(const Vector2& value) {
  if (value == clipOffset_) return;
  clipOffset_ = value;
  if (onClipMove) onClipMove(*this);
}

Vector4 UIPanel::finalClipRegion() const {
  if (clipping_ != Clipping::None) {
    // x and y are the centre, z and w the full width and height.
    return {baseClipRegion_.x + clipOffset_.x, baseClipRegion_.y + clipOffset_.y, baseClipRegion_.z,
            baseClipRegion_.w};
  }
  // The screen, centred on the root's origin, in this panel's space.
  Vector2 size = UIRoot::ScreenSizeInUnits(const_cast<UIPanel*>(this)->root());
  Vector3 centre = Vector3::zero;
  if (UIRoot* r = const_cast<UIPanel*>(this)->root()) {
    centre = transform().InverseTransformPoint(r->transform().position());
    engine::Vector3 scale = transform().lossyScale();
    engine::Vector3 rootScale = r->transform().lossyScale();
    // Converts root units to panel units: 1000 wide under a root scale of 1 is 2000 for a panel
    // scaled by 0.5. A zero scale would divide by zero, so the size is then left unconverted.
    if (scale.x != 0.0f && scale.y != 0.0f)
      size = Vector2(size.x * rootScale.x / scale.x, size.y * rootScale.y / scale.y);
  }
  return {centre.x, centre.y, size.x, size.y};
}

Vector2 UIPanel::GetViewSize() const {
  Vector4 r = finalClipRegion();
  // The soft border lies on both sides: a width of 300 with a softness of 10 leaves 280.
  if (clipping_ == Clipping::SoftClip)
    return {r.z - clipSoftness_.x * 2.0f, r.w - clipSoftness_.y * 2.0f};
  return {r.z, r.w};
}

Vector3 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
  Vector4 r = finalClipRegion();
  float hx = r.z * 0.5f, hy = r.w * 0.5f;
  Vector2 minArea(r.x - hx, r.y - hy), maxArea(r.x + hx, r.y + hy);
  // With soft clipping the target is the area inside the soft border, the same size that
  // GetViewSize reports.
  if (clipping_ == Clipping::SoftClip) {
    minArea += clipSoftness_;
    maxArea -= clipSoftness_;
  }
  Vector2 offset = UIMath::ConstrainRect(min, max, minArea, maxArea);
  return {offset.x, offset.y, 0.0f};
}

bool UIPanel::IsVisible(const Vector3& worldPosition) const {
  // The point must lie inside this panel and each clipping panel above it, each tested in its own
  // space. A point exactly on an edge counts as visible.
  for (const UIPanel* p = this; p != nullptr; p = p->parentPanel()) {
    if (!p->hasClipping()) continue;
    Vector3 local = p->transform().InverseTransformPoint(worldPosition);
    Vector4 r = p->finalClipRegion();
    float hx = r.z * 0.5f, hy = r.w * 0.5f;
    if (local.x < r.x - hx || local.x > r.x + hx || local.y < r.y - hy || local.y > r.y + hy)
      return false;
  }
  return true;
}

bool UIPanel::IsVisible(const std::array<Vector3, 4>& corners) const {
  for (const UIPanel* p = this; p != nullptr; p = p->parentPanel()) {
    if (!p->hasClipping()) continue;
    const Vector3 first = p->transform().InverseTransformPoint(corners[0]);
    float x0 = first.x, x1 = first.x, y0 = first.y, y1 = first.y;
    for (size_t i = 1; i < corners.size(); ++i) {
      const Vector3 local = p->transform().InverseTransformPoint(corners[i]);
      // Compares the box around the four corners, not the exact shape, so a rotated rectangle may
      // count as visible when only its box overlaps the region. Touching an edge is enough.
      x0 = std::min(x0, local.x), x1 = std::max(x1, local.x);
      y0 = std::min(y0, local.y), y1 = std::max(y1, local.y);
    }
    const Vector4 r = p->finalClipRegion();
    const float hx = r.z * 0.5f, hy = r.w * 0.5f;
    if (x1 < r.x - hx || x0 > r.x + hx || y1 < r.y - hy || y0 > r.y + hy) return false;
  }
  return true;
}

std::array<Vector3, 4> UIPanel::localCorners() const {
  Vector4 r = finalClipRegion();
  float x0 = r.x - r.z * 0.5f, y0 = r.y - r.w * 0.5f, x1 = x0 + r.z, y1 = y0 + r.w;
  // The order is bottom left, top left, top right, bottom right; worldCorners() keeps it.
  return {Vector3(x0, y0), Vector3(x0, y1), Vector3(x1, y1), Vector3(x1, y0)};
}

std::array<Vector3, 4> UIPanel::worldCorners() const {
  std::array<Vector3, 4> c = localCorners();
  for (Vector3& p : c) p = transform().TransformPoint(p);
  return c;
}

UIPanel* UIPanel::parentPanel() const {
  for (engine::GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
    if (auto* p = o->GetComponent<UIPanel>()) return p;
  }
  return nullptr;
}

void UIPanel::OnAnchor() {
  // Without clipping the region is derived from the screen, so there is no rectangle of its own to
  // fit to anchors.
  if (clipping_ == Clipping::None) return;
  float left = 0, right = 0, bottom = 0, top = 0;
  Vector4 r = finalClipRegion();
  Vector3 pos = transform().localPosition();
  float curLeft = pos.x + r.x - r.z * 0.5f, curBottom = pos.y + r.y - r.w * 0.5f;
  bool hasLeft = AnchorEdge(leftAnchor, true, left);
  bool hasRight = AnchorEdge(rightAnchor, true, right);
  bool hasBottom = AnchorEdge(bottomAnchor, false, bottom);
  bool hasTop = AnchorEdge(topAnchor, false, top);
  // A side without an anchor keeps the present size: with only the right edge anchored at 500 and
  // a width of 200, left becomes 300. Left is settled before right, and bottom before top, because
  // the second of each pair is computed from the first.
  if (!hasLeft) left = hasRight ? right - r.z : curLeft;
  if (!hasRight) right = left + r.z;
  if (!hasBottom) bottom = hasTop ? top - r.w : curBottom;
  if (!hasTop) top = bottom + r.w;
  // The position and clip offset are taken off because they are added again when the region is
  // used. Edges at 100 and 300 with position 50 and offset 20 give a centre of 200 - 50 - 20 = 130
  // and a width of 200.
  set_baseClipRegion(Vector4((left + right) * 0.5f - pos.x - clipOffset_.x,
                             (bottom + top) * 0.5f - pos.y - clipOffset_.y, right - left,
                             top - bottom));
}
