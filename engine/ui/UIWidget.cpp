/*
 * Keeps a widget's size, pivot, depth and colour, and reports changes to the panel and draw call
 * it belongs to. MarkAsChanged queues the widget for the panel's check and dirties the draw call,
 * while MarkRedraw does only the second. CreatePanel finds the panel on enabling or reparenting,
 * and disabling or destruction leaves it. Corners, bounds, collider and anchoring all measure from
 * the pivot, which is the transform's position. The shader groups at the end take materials from a
 * shared cache and must give each one back under the key it was taken with.
 */
#include "engine/ui/UIWidget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"
#include "engine/ui/UIConstants.h"
#include "engine/ui/UIDrawCall.h"
#include "engine/ui/UIPanel.h"

using engine::Bounds;
using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Takes settings only. The panel, the draw call and the pending check belong to the source's place
// in its panel; the copy finds a panel through CreatePanel when it is enabled. A new setting has
// to be added to this list by hand to be copied.
UIWidget::UIWidget(const UIWidget& other)
    : UIRect(other),
      OriginalDepth(other.OriginalDepth),
      autoResizeBoxCollider(other.autoResizeBoxCollider),
      onChange(other.onChange),
      color_(other.color_),
      pivot_(other.pivot_),
      width_(other.width_),
      height_(other.height_),
      depth_(other.depth_),
      onRender_(other.onRender_) {}

UIWidget::~UIWidget() {
  RemoveFromPanel();
}

void UIWidget::set_onRender(OnRenderCallback callback) {
  const bool had = static_cast<bool>(onRender_);
  onRender_ = std::move(callback);
  // hookedWidgets counts widgets with a callback, so it moves only when this one gains or loses
  // its callback. Swapping one callback for another leaves the count alone.
  if (drawCall_ != nullptr && had != static_cast<bool>(onRender_))
    drawCall_->hookedWidgets += had ? -1 : 1;
}

void UIWidget::set_color(const Color& value) {
  if (color_ == value) return;
  bool alphaChanged = color_.a != value.a;
  color_ = value;
  // The final alpha is cached, so a change of alpha must drop it; a change of red, green or blue
  // alone does not touch it.
  if (alphaChanged) Invalidate(true);
  MarkAsChanged();
}

void UIWidget::set_alpha(float value) {
  if (color_.a == value) return;
  color_.a = value;
  Invalidate(true);
  MarkAsChanged();
}

// Multiplies the alphas up the parent chain and caches the result for the frame: 0.5 under a
// parent whose final alpha is 0.5 gives 0.25. A widget without a parent counts 1 above itself.
float UIWidget::CalculateFinalAlpha(int frameID) {
  if (AlphaCached(frameID)) return finalAlpha_;
  UIRect* above = parent();
  float value = (above != nullptr ? above->CalculateFinalAlpha(frameID) : 1.0f) * color_.a;
  CacheAlpha(frameID, value);
  return value;
}

bool UIWidget::isVisible() {
  return CalculateFinalAlpha(engine::Time::frameCount()) > UIConstants::kInvisibleAlpha;
}

void UIWidget::SetDimensions(int w, int h) {
  // Clamped before the comparison, so asking for less than the minimum on a widget already at its
  // minimum is no change and does not call onChange.
  w = std::max(w, minWidth());
  h = std::max(h, minHeight());
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  if (autoResizeBoxCollider) ResizeCollider();
  // The size is geometry alone: whether and with what the widget draws stays as it was.
  MarkRedraw();
  OnResize();
  if (onChange) onChange();
}

// x and y are the lower left corner in the parent's space, while the transform sits at the pivot.
// With x = 10, w = 100 and a pivot offset of 0.5 the position becomes 60.
void UIWidget::SetRect(float x, float y, float w, float h) {
  Vector2 po = pivotOffset();
  float fw = std::round(w), fh = std::round(h);
  Vector3 p = transform().localPosition();
  p.x = x + po.x * fw;
  p.y = y + po.y * fh;
  transform().set_localPosition(p);
  SetDimensions(engine::Mathf::RoundToInt(fw), engine::Mathf::RoundToInt(fh));
}

void UIWidget::set_pivot(Pivot value) {
  if (value == pivot_) return;
  // The same corner is measured before and after the pivot changes, and the transform moves by the
  // difference, so the rectangle stays where it is. For a width of 100 going from a left to a
  // centred pivot, the corner jumps 50 to the left and the position moves 50 to the right.
  Vector3 before = worldCorners()[0];
  pivot_ = value;
  Vector3 after = worldCorners()[0];
  engine::Transform& t = transform();
  t.set_position(t.position() + before - after);
  MarkAsChanged();
}

// Leaves the transform where it is, so the rectangle shifts around it. The collider's centre
// depends on the pivot offset and is therefore worked out again.
void UIWidget::set_rawPivot(Pivot value) {
  if (value == pivot_) return;
  pivot_ = value;
  if (autoResizeBoxCollider) ResizeCollider();
  MarkAsChanged();
}

UIWidget::Pivot UIWidget::GetReversePivot(Pivot pivot) {
  int p = static_cast<int>(pivot);
  if (p < 0 || p > 8) return Pivot::TopLeft;
  // Mirrors the number: 0 and 8 swap, 1 and 7 swap, and 4 stays. Numbers outside 0 to 8 were
  // turned into TopLeft above.
  return static_cast<Pivot>(8 - p);
}

// Left, bottom, right and top with the pivot as origin: 100 by 40 with offsets of 0.5 gives -50,
// -20, 50, 20.
Vector4 UIWidget::drawingDimensions() const {
  Vector2 po = pivotOffset();
  float x0 = -po.x * static_cast<float>(width_);
  float y0 = -po.y * static_cast<float>(height_);
  return {x0, y0, x0 + static_cast<float>(width_), y0 + static_cast<float>(height_)};
}

// The order is lower left, upper left, upper right, lower right. set_pivot relies on the first
// entry being the same corner under every pivot.
std::array<Vector3, 4> UIWidget::localCorners() const {
  Vector2 po = pivotOffset();
  float x0 = -po.x * static_cast<float>(width_);
  float y0 = -po.y * static_cast<float>(height_);
  float x1 = x0 + static_cast<float>(width_);
  float y1 = y0 + static_cast<float>(height_);
  return {Vector3(x0, y0), Vector3(x0, y1), Vector3(x1, y1), Vector3(x1, y0)};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
  std::array<Vector3, 4> c = localCorners();
  const engine::Matrix4x4& m = transform().localToWorldMatrix();
  for (Vector3& p : c) p = m.MultiplyPoint3x4(p);
  return c;
}

// Without a relativeParent the bounds are in the widget's own space.
Bounds UIWidget::CalculateBounds(const engine::Transform* relativeParent) const {
  std::array<Vector3, 4> c = localCorners();
  if (relativeParent != nullptr) {
    engine::Matrix4x4 m = relativeParent->worldToLocalMatrix() * transform().localToWorldMatrix();
    for (Vector3& p : c) p = m.MultiplyPoint3x4(p);
  }
  // Starts as a point at the first corner; starting at the origin would pull the origin into the
  // bounds.
  Bounds b(c[0], Vector3::zero);
  for (int i = 1; i < 4; ++i) b.Encapsulate(c[i]);
  return b;
}

void UIWidget::set_depth(int value) {
  if (value == depth_) return;
  depth_ = value;
  if (panel_ != nullptr) panel_->MarkForRebuild();
}

void UIWidget::ResizeCollider() {
  auto* box = GetComponent<engine::BoxCollider>();
  if (box == nullptr) return;
  Vector4 d = drawingDimensions();
  box->set_center(Vector3((d.x + d.z) * 0.5f, (d.y + d.w) * 0.5f, box->center().z));
  box->set_size(Vector3(d.z - d.x, d.w - d.y, 0.0f));
}

void UIWidget::MarkAsChanged() {
  // The flag keeps the widget from being queued again while a check is pending, however many
  // setters run.
  if (panel_ != nullptr && !checkPending_) {
    checkPending_ = true;
    panel_->changed_.push_back(this);
  }
  // A widget outside any draw call has nothing to dirty, yet it had to be queued first: the change
  // may be what gives it something to draw.
  if (drawCall_ == nullptr) return;
  ++changeCount_;
  drawCall_->isDirty = true;
}

void UIWidget::MarkRedraw() {
  if (drawCall_ == nullptr) return;
  ++changeCount_;
  drawCall_->isDirty = true;
}

void UIWidget::ParentHasChanged() {
  UIRect::ParentHasChanged();
  // An inactive widget can wait, since OnEnable calls CreatePanel.
  if (isActiveAndEnabled()) CreatePanel();
}

void UIWidget::CreatePanel() {
  parentSeen_ = gameObject().parent();
  // The slot is used only when it is in range and still holds this widget; otherwise another
  // widget's watch entry would get this parent.
  if (panel_ != nullptr && panelSlot_ >= 0 &&
      static_cast<size_t>(panelSlot_) < panel_->widgets_.size() &&
      panel_->widgets_[panelSlot_] == this) {
    panel_->watch_[panelSlot_].parent = parentSeen_;
  }
  UIPanel* found = nullptr;
  // The nearest panel that is enabled; a disabled one is passed over until it is enabled again.
  // Enabled panels are few, so an object that holds none of them is passed without asking each of
  // its components whether it is a panel.
  const std::vector<UIPanel*>& listed = UIPanel::list();
  // With more than 32 enabled panels the screening is skipped and each object up the chain is
  // asked directly. The listed_ test decides in both cases.
  const bool screen = listed.size() <= 32;
  for (engine::GameObject* o = &gameObject(); o != nullptr && found == nullptr; o = o->parent()) {
    if (screen && std::none_of(listed.begin(), listed.end(),
                               [o](const UIPanel* p) { return &p->gameObject() == o; })) {
      continue;
    }
    if (auto* p = o->GetComponent<UIPanel>(); p != nullptr && p->listed_) found = p;
  }
  // Covers the case of no panel before and after as well. On a real change the old panel is left
  // before the new one is joined, so the widget is not held by both.
  if (found == panel_) return;
  RemoveFromPanel();
  if (found != nullptr) found->AddWidget(*this);
}

void UIWidget::RemoveFromPanel() {
  if (panel_ != nullptr) panel_->RemoveWidget(*this);
}

void UIWidget::OnEnable() {
  UIRect::OnEnable();
  CreatePanel();
}

void UIWidget::OnDisable() {
  RemoveFromPanel();
}

void UIWidget::OnStart() {
  if (autoResizeBoxCollider) ResizeCollider();
}

void UIWidget::OnAnchor() {
  engine::Transform& t = transform();
  Vector3 pos = t.localPosition();
  Vector2 po = pivotOffset();
  float w = static_cast<float>(width_), h = static_cast<float>(height_);
  float left = 0, right = 0, bottom = 0, top = 0;
  bool hasLeft = AnchorEdge(leftAnchor, true, left);
  bool hasRight = AnchorEdge(rightAnchor, true, right);
  bool hasBottom = AnchorEdge(bottomAnchor, false, bottom);
  bool hasTop = AnchorEdge(topAnchor, false, top);
  // An edge without an anchor keeps its place; the size and position follow the anchored edges.
  float curLeft = pos.x - po.x * w, curBottom = pos.y - po.y * h;
  // With only the right edge anchored at 300 and a width of 100, left becomes 200 and the widget
  // moves. With both edges anchored it stretches instead. Left must be settled before right,
  // because a missing right edge is counted from it.
  if (!hasLeft) left = hasRight ? right - w : curLeft;
  if (!hasRight) right = left + w;
  if (!hasBottom) bottom = hasTop ? top - h : curBottom;
  if (!hasTop) top = bottom + h;
  // When the anchors leave less than the minimum, the widget grows from its left and bottom edges:
  // edges at 0 and 30 with a minimum of 50 give 0 to 50.
  int nw = std::max(engine::Mathf::RoundToInt(right - left), minWidth());
  int nh = std::max(engine::Mathf::RoundToInt(top - bottom), minHeight());
  Vector3 np(left + po.x * static_cast<float>(nw), bottom + po.y * static_cast<float>(nh), pos.z);
  // Written only on a difference, and SetDimensions also returns early on an equal size, so
  // anchors that have settled cause no further changes.
  if (!(np == pos)) t.set_localPosition(np);
  SetDimensions(nw, nh);
}

// ---- custom shader groups ----

UIWidget::CustomShaderGroups::CustomShaderGroups(const CustomShaderGroups& other)
    : kept_(other.kept_),
      groupID_(other.groupID_),
      shader_(other.shader_),
      materialOwnerID_(other.materialOwnerID_) {
  // The cache holds the group's material under the same key: this finds it and counts one more.
  if (other.material_) {
    material_ =
        YarrowShader::POPMaterial(groupID_, materialOwnerID_, other.material_.get(), shader_.get());
  }
}

engine::Shader* UIWidget::CustomShaderGroups::shader() const {
  return shader_.get();
}
engine::Material* UIWidget::CustomShaderGroups::material() const {
  return material_.get();
}

// groupID_ and shader_ must be set before this call, as they are part of the request. The owner's
// ID is stored because Release gets no owner and needs the same one to give the material back.
void UIWidget::CustomShaderGroups::Take(const engine::Object& owner, engine::Material* base) {
  materialOwnerID_ = owner.GetInstanceID();
  material_ = YarrowShader::POPMaterial(groupID_, materialOwnerID_, base, shader_.get());
}

// Must run while groupID_ and materialOwnerID_ still hold the values from Take, so Set and Unset
// change the group only afterwards. A second call does nothing, because material_ is null by then.
void UIWidget::CustomShaderGroups::Release() {
  if (material_) YarrowShader::PUSHMaterial(groupID_, materialOwnerID_, material_.get());
  material_ = nullptr;
}

bool UIWidget::CustomShaderGroups::Set(UIWidget& widget, const engine::Object* owner,
                                       engine::Material* base, int groupID,
                                       std::string_view shaderName,
                                       YarrowShader::RenderCallback callback, bool keepPrev) {
  if (owner == nullptr) return false;
  engine::Shader* shader = YarrowShader::FindShader(shaderName);
  // Setting the active group again is refused even with another shader name; it has to be unset
  // first. Nothing has been changed at this point.
  if (shader == nullptr || groupID_ == groupID) return false;
  if (shader_) {
    // Only an active group is kept. The first group pushes nothing, since shader_ is null, so
    // unsetting the last one leaves no custom shader or material.
    if (keepPrev) kept_.push_back({groupID_, shader_, widget.onRender()});
    Release();
  }
  groupID_ = groupID;
  shader_ = shader;
  Take(*owner, base);
  widget.set_onRender(std::move(callback));
  widget.MarkAsChanged();
  return true;
}

bool UIWidget::CustomShaderGroups::Unset(UIWidget& widget, const engine::Object* owner,
                                         engine::Material* base, int groupID) {
  std::erase_if(kept_,
                [&](const YarrowShader::KeepingShader& k) { return k.m_GroupID == groupID; });
  // A group that was only pushed aside has just left the list; the active group and its material
  // stay as they are.
  if (groupID_ != groupID) return false;
  Release();
  groupID_ = -1;
  shader_ = nullptr;
  widget.set_onRender(nullptr);
  if (!kept_.empty()) {
    // The oldest kept group returns, not the latest: after groups 1, 2 and 3 are set in turn with
    // keepPrev, unsetting 3 brings back 1 and leaves 2 on the list.
    YarrowShader::KeepingShader first = std::move(kept_.front());
    kept_.erase(kept_.begin());
    groupID_ = first.m_GroupID;
    shader_ = first.m_Shader;
    if (owner != nullptr) Take(*owner, base);
    widget.set_onRender(std::move(first.m_RenderCallback));
  }
  widget.MarkAsChanged();
  return true;
}
