#pragma once
// UIChangeRoot: the slot cover's full-screen touch area (it also parents the markers): a touch on
// it, outside every marker, reports 0.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIStretch.h"
#include "engine/ui/UIWidget.h"

class UIChangeCover;

class UIChangeRoot : public engine::Behaviour {
  ENGINE_COMPONENT(UIChangeRoot, engine::Behaviour)

 public:
  ENGINE_OPTIONAL_REFS(mWidget, mStrech, mChangeCover)
  ENGINE_METHODS(OnClick)

  void Init(UIChangeCover& cover) { mChangeCover = &cover; }
  void OnClick();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Ref<UIWidget> mWidget;
  engine::Ref<UIStretch> mStrech;
  engine::Ref<UIChangeCover> mChangeCover;
};
