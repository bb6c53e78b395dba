/*
 * Builds a small panel tree with one widget that draws nothing, lets the script run for two frames
 * and compares the texts it wrote on the labels.
 */
#include "fx/devscenes/YarrowTest_RenderQueue.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"

namespace {

TEST(YarrowTest_RenderQueueTest, ReportsPanelsAndWidgetsWithoutDrawCalls) {
  engine::testing::Harness harness;
  engine::testing::UIScene ui;
  UIPanel& inner = ui.Panel("Inner", 2, &ui.panel().transform());
  UIWidget& empty = ui.Box("Empty", {0, 0}, 10, 10);
  // The label sits below the watched widget because that is where Start looks for it.
  UILabel& label = ui.Object("Label", &empty.transform()).AddComponent<UILabel>();
  UILabel& info = ui.Object("Info").AddComponent<UILabel>();
  auto& test = ui.Object("Test").AddComponent<YarrowTest_RenderQueue>();
  test.m_PanelInfo = &info;
  test.m_RootPanel = &ui.panel();
  // The empty slots check that Start skips null references.
  test.m_Widgets = {&empty, nullptr, nullptr};
  harness.Frames(2);
  EXPECT_EQ(label.text(), "Empty:DC is Null");
  const std::string report = info.text();
  // Position 0 means that the report opens with the root panel itself, led by its line break.
  EXPECT_EQ(report.find("\nPanel " + ui.panel().name() + " : startQueue:3000 lastQueue:"), 0u)
      << report;
  // An automatic panel takes the running queue as its start.
  EXPECT_NE(report.find("\nPanel Inner : startQueue:" + std::to_string(inner.startingRenderQueue) +
                        " lastQueue:" + std::to_string(inner.lastRenderQueue())),
            std::string::npos)
      << report;
}

}  // namespace
