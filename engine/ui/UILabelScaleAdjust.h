#pragma once
// UILabelScaleAdjust: a group of labels that shrink to one common scale: the smallest scale any of
// them needed. It acts only while the global switch YarrowText::g_shrink_scale_adjust was on at its
// wake. With a grid or table on the same object, the common scale is fixed after each layout of
// the grid or table; otherwise as each label reports in.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class UILabel;
class UIGrid;
class UITable;

class UILabelScaleAdjust : public engine::Behaviour {
  ENGINE_COMPONENT(UILabelScaleAdjust, engine::Behaviour)

 public:
  struct LabelConainer {
    engine::Ref<UILabel> m_Label;
    float m_OriginalScale = 1.0f;
  };

  bool m_AdjustEnabled = true;
  std::vector<engine::Ref<UILabel>> m_LabelList;

  float FixedScale() const { return mFixedScale; }
  // A label finished processing with this scale.
  void CheckLabel(UILabel& label);
  // The grid or table laid its children out.
  void OnGridOrTableReposition();

  void VisitOptionalRefs(engine::RefVisitor& visitor) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  float mFixedScale = 1.0f;
  std::vector<LabelConainer> mAlreadyCheckedList;
  engine::Ref<UIGrid> mGrid;
  engine::Ref<UITable> mTable;
};
