#pragma once
// UIWidget: a rectangle that is drawn (or just laid out) inside a panel: colour and alpha, size,
// pivot, depth, and the draw call it was batched into.
//
// The widget belongs to the nearest enabled UIPanel on its object or above it. The panel batches
// its visible widgets into draw calls once per frame (see UIPanel.h); a widget whose final alpha is
// at most UIConstants::kInvisibleAlpha draws nothing. Moving a widget under another parent is
// noticed in the panel's next update; moving one of its ancestors needs MarkParentAsChanged
// (YarrowTools::MarkParentAsChanged).
#include <array>
#include <functional>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Vector4.h"
#include "engine/ui/UIMath.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRender.h"
#include "engine/ui/YarrowShader.h"

class UIPanel;
class UIDrawCall;

class UIWidget : public UIRect {
  ENGINE_COMPONENT(UIWidget, UIRect)

 public:
  using Pivot = UIPivot;
  using OnDimensionsChanged = std::function<void()>;
  using OnRenderCallback = std::function<void(engine::Material*)>;

  UIWidget() = default;
  UIWidget(const UIWidget& other);
  ~UIWidget() override;

  // Colour and alpha. Setting either invalidates the final alphas below and marks the widget
  // changed.
  const engine::Color& color() const { return color_; }
  void set_color(const engine::Color& value);
  float alpha() const override { return color_.a; }
  void set_alpha(float value) override;
  float CalculateFinalAlpha(int frameID) override;
  // Final alpha above the visibility threshold.
  bool isVisible();

  // Size in units of the widget's own space; never below minWidth/minHeight.
  int width() const { return width_; }
  void set_width(int value) { SetDimensions(value, height_); }
  int height() const { return height_; }
  void set_height(int value) { SetDimensions(width_, value); }
  void SetDimensions(int w, int h);
  virtual int minWidth() const { return 2; }
  virtual int minHeight() const { return 2; }
  engine::Vector2 localSize() const {
    return {static_cast<float>(width_), static_cast<float>(height_)};
  }
  // Places and sizes the widget from a rectangle of its parent's space (x, y: bottom-left corner).
  void SetRect(float x, float y, float w, float h);

  // The pivot is the point of the rectangle at the object's position. Setting it keeps the
  // rectangle where it is (the position moves); set_rawPivot moves the rectangle instead.
  Pivot pivot() const { return pivot_; }
  void set_pivot(Pivot value);
  void set_rawPivot(Pivot value);
  engine::Vector2 pivotOffset() const { return UIMath::GetPivotOffset(pivot_); }
  // 8 − pivot for the nine pivots, TopLeft for any other value.
  static Pivot GetReversePivot(Pivot pivot);

  // The drawn rectangle in local space: (left, bottom, right, top).
  virtual engine::Vector4 drawingDimensions() const;
  std::array<engine::Vector3, 4> localCorners() const override;
  std::array<engine::Vector3, 4> worldCorners() const override;
  // Own bounds in local space, or relative to another transform.
  engine::Bounds CalculateBounds() const { return CalculateBounds(nullptr); }
  engine::Bounds CalculateBounds(const engine::Transform* relativeParent) const;

  // Depth orders widgets inside their panel (higher is drawn later, on top, and is hit first).
  int depth() const { return depth_; }
  void set_depth(int value);
  // A depth the widget keeps beside its current one.
  int OriginalDepth = 0;

  // With autoResizeBoxCollider, a BoxCollider on the object follows the widget's rectangle.
  bool autoResizeBoxCollider = false;
  void ResizeCollider();

  // Called after the size changed.
  OnDimensionsChanged onChange;

  // What the widget draws with (none for a plain widget, which only lays out). A kind of widget
  // reports every change of what these four answer (and of its geometry) through MarkAsChanged,
  // for its panel looks at its widgets' drawing state only after a report (or a change of alpha,
  // of an atlas or font, see UIDrawSources, of drawSource's texture or shader, or a destruction).
  // A change of geometry alone may be reported through MarkRedraw.
  virtual engine::Material* material() const { return nullptr; }
  virtual void set_material(engine::Material*) {}
  virtual engine::Texture* mainTexture() const { return nullptr; }
  virtual void set_mainTexture(engine::Texture*) {}
  virtual engine::Shader* shader() const { return nullptr; }
  virtual void set_shader(engine::Shader*) {}
  // Whether the widget has anything to draw at all.
  virtual bool hasContent() const { return false; }
  // The material whose texture or shader mainTexture() or shader() pass on, if any: materials
  // change without telling widgets, so the panel watches these itself.
  virtual const engine::Material* drawSource() const { return nullptr; }

  UIPanel* panel() const { return panel_; }
  // The draw call the widget was batched into by its panel's last rebuild; none while not drawn.
  UIDrawCall* drawCall() const { return drawCall_; }
  // The render callback: called with the material of the widget's draw call each time that draw
  // call renders. It travels with the widget from draw call to draw call.
  const OnRenderCallback& onRender() const { return onRender_; }
  void set_onRender(OnRenderCallback callback);

  // The widget's drawing must be made again (content, colour or shape changed); its panel looks at
  // its drawing state in the next update.
  void MarkAsChanged();
  // Counts MarkAsChanged (and MarkRedraw) calls that reached a drawn widget: what a renderer would
  // re-fill.
  uint32_t changeCount() const { return changeCount_; }

  void ParentHasChanged() override;
  // Joins the nearest enabled panel (leaving the current one when that differs).
  void CreatePanel();
  void RemoveFromPanel();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnAnchor() override;
  // After the size changed (and before onChange).
  virtual void OnResize() {}
  // MarkAsChanged for a change that keeps what the panel looks at (whether there is content, the
  // material, texture and shader): the drawing is made again, the panel is not asked to look.
  void MarkRedraw();

  // The custom shader groups (YarrowShader) of a widget drawn with a material made for its group:
  // sprites (base: the atlas's sprite material) and labels (the bitmap font's material). The widget
  // names the owner of its base material on every call; without one no group applies. A material
  // is released under the owner it was taken for, so a widget that lost or changed its atlas or
  // font since still lets go of it, and a copy of a widget takes a reference of its own.
  class CustomShaderGroups {
   public:
    CustomShaderGroups() = default;
    CustomShaderGroups(const CustomShaderGroups& other);
    CustomShaderGroups& operator=(const CustomShaderGroups&) = delete;
    ~CustomShaderGroups() { Release(); }

    // True when the group was applied; an unknown shader name or the group already current: false.
    bool Set(UIWidget& widget, const engine::Object* owner, engine::Material* base, int groupID,
             std::string_view shaderName, YarrowShader::RenderCallback callback, bool keepPrev);
    // True when the group was current. Ends pushed-aside entries of the group either way, and
    // brings back the earliest pushed-aside group (its material only while there is an owner).
    bool Unset(UIWidget& widget, const engine::Object* owner, engine::Material* base, int groupID);

    int groupID() const { return groupID_; }
    engine::Shader* shader() const;
    engine::Material* material() const;
    const std::vector<YarrowShader::KeepingShader>& kept() const { return kept_; }

   private:
    void Take(const engine::Object& owner, engine::Material* base);
    void Release();

    std::vector<YarrowShader::KeepingShader> kept_;
    int groupID_ = -1;
    engine::Ref<engine::Shader> shader_;
    engine::Ref<engine::Material> material_;
    int materialOwnerID_ = 0;  // the owner the material was taken for
  };

 private:
  friend class UIPanel;

  engine::Color color_ = engine::Color::white;
  Pivot pivot_ = Pivot::Center;
  int width_ = 100;
  int height_ = 100;
  int depth_ = 0;
  OnRenderCallback onRender_;

  UIPanel* panel_ = nullptr;
  UIDrawCall* drawCall_ = nullptr;
  int panelSlot_ = -1;                              // index in the panel's widget list
  const engine::GameObject* parentSeen_ = nullptr;  // the parent when the panel was resolved
  // What the last rebuild batched the widget with (whether drawn, material, texture, shader).
  bool drawn_ = false;
  bool checkPending_ = false;  // listed in the panel's changed_
  engine::Material* drawnMaterial_ = nullptr;
  engine::Texture* drawnTexture_ = nullptr;
  engine::Shader* drawnShader_ = nullptr;
  uint32_t changeCount_ = 0;
};
