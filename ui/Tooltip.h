#pragma once
// Tooltip: one tooltip layer, the root of the "Prefabs/COMMON/Tooltip" template. It holds one frame
// of each kind, a panel (alpha 0 while closed: a layer shows while its alpha is above 0) and a
// collider behind the frames whose tap closes the tooltips. It shows one request at a time and
// owns it while it shows.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "ui/TooltipFrameBase.h"
#include "ui/TooltipProperty.h"

class Tooltip : public engine::Behaviour {
  ENGINE_COMPONENT(Tooltip, engine::Behaviour)

 public:
  static constexpr const char* kTemplatePath = "Prefabs/COMMON/Tooltip";

  Tooltip() = default;
  // A copy takes the template's settings, not the request that shows.
  Tooltip(const Tooltip& other);
  ~Tooltip() override;

  engine::Ref<UIPanel> m_Panel;
  engine::Ref<UIWidget> m_MainRoot;  // over the whole UI root
  engine::Ref<UIWidget> m_RootSafe;  // over the safe area
  engine::Ref<engine::BoxCollider> m_Collider;
  std::vector<engine::Ref<TooltipFrameBase>> m_TooltipComponents;

  ENGINE_REFS(m_Panel, m_MainRoot, m_RootSafe, m_Collider)
  ENGINE_OPTIONAL_REFS(m_TooltipComponents)
  ENGINE_METHODS(OnClickedBackground)

  // Raises the panel's depth and starting render queue, clears every frame, closes.
  void Init(int panelDepthAdd, int renderQueueAdd);
  // The request fills its frame, which is sized and placed; the layer shows. On refusal the
  // request stays the caller's and nothing changes.
  bool Create(std::unique_ptr<TooltipProperty>& property, std::function<void()> closeCallback);
  // The request back to the pool, then the close callback once; collider off, alpha 0.
  void Close();
  bool IsShowing() const { return m_Panel && m_Panel->alpha() > 0.0f; }
  TooltipProperty* CurrentProperty() const { return mCurrentProperty.get(); }

  // Placement at the request's custom world position and pivot.
  void SetCustomPosition(TooltipFrameBase& frame);
  // The frame's box with its top-left corner at (x, y).
  engine::Bounds GetBoundsByInputPosition(UIWidget& frame, float x, float y) const;
  // The first frame that is a T.
  template <class T>
  T* FindTooltip() const {
    for (const engine::Ref<TooltipFrameBase>& frame : m_TooltipComponents) {
      if (T* typed = dynamic_cast<T*>(frame.get())) return typed;
    }
    return nullptr;
  }

  void OnClickedBackground();

 private:
  std::unique_ptr<TooltipProperty> mCurrentProperty;
  std::function<void()> mCloseCallbackOnce;
};

// Registers "Prefabs/COMMON/Tooltip": the layer with one frame of each kind.
void RegisterTooltipTemplate();
