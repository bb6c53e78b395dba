#pragma once
// UIArrange: lays its children out in a row or a column inside a reference area: the reference
// widget's rectangle, or the UI camera's pixel rectangle in UI-root units. Spacing spreads what
// the children leave free (also before the first and after the last with m_IncludeSpaceBeginEnd),
// or is fixed (m_Orderly). The layout runs on the first frame and again when the reference
// widget's size or the screen's size changes, and whenever UpdateArrange is called.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

class UIArrange : public engine::Behaviour {
  ENGINE_COMPONENT(UIArrange, engine::Behaviour)

 public:
  enum class ArrangeType : int { None = 0, Horizontal = 1, Vertical = 2 };
  enum class ArrangeDirection : int {
    Left2Right = 0,
    Right2Left = 1,
    Top2Bottom = 2,
    Bottom2Top = 3,
    Center = 4
  };

  // ---- settings ----
  engine::Ref<engine::Camera> uiCamera;    // found for the object's layer when unset
  engine::Ref<UIWidget> m_RelativeWidget;  // the widget on the same object when unset
  ArrangeType m_ArrangeType = ArrangeType::None;
  ArrangeDirection m_ArrangeDirection = ArrangeDirection::Left2Right;
  engine::Vector2 m_LeftRightMargin;  // x left, y right
  engine::Vector2 m_TopBottomMargin;  // x top, y bottom
  bool m_BoundAllChildWidget = false;
  bool m_IncludeSpaceBeginEnd = false;
  bool m_CenterByChildCountOne = false;
  bool m_Orderly = false;
  float m_OrderlySpace = 0.0f;
  bool m_OrderlyWithRelationSize = true;
  bool m_LockX = false;
  bool m_LockY = false;
  std::vector<engine::Ref<engine::GameObject>> m_ChildOrderArray;

  ENGINE_OPTIONAL_REFS(uiCamera, m_RelativeWidget, m_ChildOrderArray, mRoot)

  void UpdateArrange(bool activeOnly);
  // The object here at local position zero and scale one, last in the order.
  void AddChild(engine::GameObject* child);
  void RemoveChild(int index);
  void RemoveChildAll() { m_ChildOrderArray.clear(); }
  // Children before count on, the rest off, then the layout.
  void SetActiveByCount(int count, bool activeOnly);
  void SetActiveIndex(int index, bool active);
  // Only the listed children on (none for an empty list), then the layout of the active ones.
  void SetActiveAndArrange(const std::vector<int>& activeIndices);
  engine::GameObject* GetChildObject(int index) const;
  template <class CT>
  CT* GetUIComponet(int index) const {
    engine::GameObject* child = GetChildObject(index);
    return child != nullptr ? child->GetComponent<CT>() : nullptr;
  }
  int GetCount() const { return static_cast<int>(m_ChildOrderArray.size()); }
  // The area less its margins, truncated; 0 without widget and camera.
  int Width() const;
  int Height() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The area's width and height, or false without widget and camera.
  bool Area(float& width, float& height) const;
  void FindCameraAndRoot();

  bool mStarted = false;
  engine::Vector2 mRect;    // the reference size of the last layout
  engine::Vector2 mScreen;  // the screen size of the last layout
  engine::Ref<UIRoot> mRoot;
  std::vector<engine::Bounds> mBounds;
  bool mArrangeActiveOnly = true;
};
