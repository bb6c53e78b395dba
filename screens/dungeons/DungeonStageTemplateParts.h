#pragma once
// The template part both stage screens share: the ready button with its caption and cost, the
// ticket count and the two sweep buttons, bound to the screen's OnReadyClicked, OnSweep_1_Clicked
// and OnSweep_2_Clicked.
#include "screens/dungeons/DungeonStageCount.h"
#include "ui/TemplateParts.h"

inline void BuildDungeonStageButtons(const engine::TemplateNode& frame, engine::Component& screen,
                                     DungeonStageButtons& buttons) {
  using namespace template_parts;
  engine::TemplateNode ready = ClickButton(frame, "Btn_Ready", {0, -220, 0}, 320, 80, 4, screen, "OnReadyClicked");
  buttons.m_ReadyBtnText = &Widget<UILabel>(Child(ready, "Text"), 300, 36, 5);
  buttons.m_ReadyCostText = &Widget<UILabel>(Child(ready, "Cost", {0, -30, 0}), 200, 30, 5);
  buttons.m_SweepTicketCount = &Widget<UILabel>(Child(frame, "SweepTickets", {300, -120, 0}), 120, 30, 3);
  const auto sweep = [&](const char* name, float x, const char* method, engine::Ref<UIButton>& button,
                         engine::Ref<UILabel>& title, engine::Ref<UILabel>& cost) {
    engine::TemplateNode node = ClickButton(frame, name, {x, -120, 0}, 220, 70, 4, screen, method);
    button = node.object().GetComponent<UIButton>();
    title = &Widget<UILabel>(Child(node, "Title", {0, 12, 0}), 200, 30, 5);
    cost = &Widget<UILabel>(Child(node, "Cost", {0, -18, 0}), 200, 26, 5);
  };
  sweep("Btn_SweepOnce", -250, "OnSweep_1_Clicked", buttons.m_SweepOnce, buttons.m_SweepOnceTitle,
        buttons.m_SweepTicketPerOnce);
  sweep("Btn_SweepMulti", 0, "OnSweep_2_Clicked", buttons.m_SweepMulti, buttons.m_SweepMultiTitle,
        buttons.m_SweepTickerPerMulti);
}
