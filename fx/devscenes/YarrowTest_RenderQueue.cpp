/*
 * Start resolves the watched widgets and the root's panels once, and Report, called from
 * LateUpdate, turns them into text on labels. Panels or widgets added after Start therefore do not
 * appear. References are checked again in each report because their objects may have been
 * destroyed since.
 */
#include "fx/devscenes/YarrowTest_RenderQueue.h"

#include <string>

#include "engine/time/Time.h"
#include "engine/ui/UIDrawCall.h"
#include "kvl/data/Format.h"

void YarrowTest_RenderQueue::Start() {
  mPairList.clear();
  for (const auto& widget : m_Widgets) {
    UIWidget* w = widget.get();
    if (w == nullptr) continue;
    // The label may be null when the widget has none beneath it; the pair is kept and Report
    // passes over it.
    mPairList.push_back({w, w->gameObject().GetComponentInChildren<UILabel>()});
  }
  mChildPanelList.clear();
  if (UIPanel* root = m_RootPanel.get()) {
    std::vector<UIPanel*> panels;
    root->gameObject().GetComponentsInChildren(panels, false);
    for (UIPanel* panel : panels) mChildPanelList.push_back(panel);
  }
}

void YarrowTest_RenderQueue::Report() {
  const int frame = engine::Time::frameCount();
  // mUpdateFrame starts at -1, so the first frame gets through, while a second call in the same
  // frame returns here.
  if (mUpdateFrame == frame) return;
  mUpdateFrame = frame;
  std::string text;
  for (const auto& panelRef : mChildPanelList) {
    UIPanel* panel = panelRef.get();
    if (panel == nullptr) continue;
    // Appended in place: GCC 12's Release inlining of "\n" + a temporary reports a memcpy past
    // any object's size (-Wstringop-overflow) that cannot happen.
    text.push_back('\n');
    text += KVL::Format("Panel {0} : startQueue:{1} lastQueue:{2}", panel->name(),
                        panel->startingRenderQueue, panel->lastRenderQueue());
  }
  if (UILabel* info = m_PanelInfo.get()) info->set_text(text);
  for (const PairData& pair : mPairList) {
    UIWidget* widget = pair.m_Widget.get();
    UILabel* label = pair.m_Label.get();
    if (widget == nullptr || label == nullptr) continue;
    if (const UIDrawCall* call = widget->drawCall()) {
      // -1 stands for a label that has no draw call yet.
      const int labelQueue = label->drawCall() != nullptr ? label->drawCall()->renderQueue : -1;
      label->set_text(KVL::Format("{0}:DC renderQueue:{1} label's rednerQueue:{2}", widget->name(),
                                  call->renderQueue, labelQueue));
    } else {
      label->set_text(KVL::Format("{0}:DC is Null", widget->name()));
    }
  }
}
