/*
 * Brings a group of labels to one shrink scale, the smallest that one of them needs. Awake
 * attaches the group to its labels, and CheckLabel then records each label's scale once. Without a
 * grid or table the shared scale drops at once; with one it waits for OnGridOrTableReposition.
 */
#include "engine/ui/UILabelScaleAdjust.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "engine/ui/YarrowText.h"

void UILabelScaleAdjust::VisitOptionalRefs(engine::RefVisitor& visitor) {
  Super::VisitOptionalRefs(visitor);
  engine::VisitField(visitor, "m_LabelList", m_LabelList);
  engine::VisitField(visitor, "mGrid", mGrid);
  engine::VisitField(visitor, "mTable", mTable);
}

void UILabelScaleAdjust::Awake() {
  mFixedScale = 1.0f;
  mAlreadyCheckedList.clear();
  if (!YarrowText::g_shrink_scale_adjust || !m_AdjustEnabled) return;
  for (auto& label : m_LabelList) {
    if (label) label->set_ScaleAdjuster(this);
  }
  mGrid = GetComponent<UIGrid>();
  mTable = GetComponent<UITable>();
  if (mGrid) {
    mGrid->mLabelScaleAdjuster = this;
  } else if (mTable) {
    mTable->mLabelScaleAdjuster = this;
  }
}

void UILabelScaleAdjust::OnDisable() {
  mFixedScale = 1.0f;
  mAlreadyCheckedList.clear();
}

void UILabelScaleAdjust::CheckLabel(UILabel& label) {
  if (label.text().empty()) return;
  for (const LabelConainer& c : mAlreadyCheckedList) {
    // A recorded label keeps its first scale until the list is cleared.
    if (c.m_Label == &label) return;
  }
  mAlreadyCheckedList.push_back({&label, label.scale()});
  if (mGrid || mTable) return;
  if (label.scale() < mFixedScale) mFixedScale = label.scale();
  std::vector<LabelConainer> recorded = mAlreadyCheckedList;  // processing may record more
  for (LabelConainer& c : recorded) {
    // Labels at or below the shared scale are left alone, which also spares the one that just set
    // it.
    if (c.m_Label && c.m_Label->scale() > mFixedScale) c.m_Label->ProcessText();
  }
}

void UILabelScaleAdjust::OnGridOrTableReposition() {
  float smallest = 0.0f;
  bool any = false;
  for (const LabelConainer& c : mAlreadyCheckedList) {
    if (!c.m_Label || !c.m_Label->gameObject().activeInHierarchy()) continue;
    // Recorded scales count here, not current ones, so the group can grow back: with the 0.8 label
    // inactive and a 1.0 label left, the result is 1.0.
    smallest = any ? std::min(smallest, c.m_OriginalScale) : c.m_OriginalScale;
    any = true;
  }
  if (!any) return;
  mFixedScale = smallest;
  std::vector<LabelConainer> recorded = mAlreadyCheckedList;
  for (LabelConainer& c : recorded) {
    if (c.m_Label && c.m_Label->gameObject().activeInHierarchy() &&
        c.m_Label->scale() != mFixedScale) {
      c.m_Label->ProcessText();
    }
  }
}
