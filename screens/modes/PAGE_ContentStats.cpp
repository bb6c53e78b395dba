/*
 * Passes the page's life-cycle calls to the menu and then the detail panel through a list built in
 * PostInit. A selection reaches the detail panel through OnSelectSubContent.
 */
#include "screens/modes/PAGE_ContentStats.h"

#include "screens/modes/UIPageContentStatsElementDetail.h"
#include "screens/modes/UIPageContentStatsElementMenu.h"

engine::Task PAGE_ContentStats::PostInit() {
  mUsingElementList = {m_Menu.get(), m_Detail.get()};
  for (engine::Ref<UIPageContentStatsElement>& element : mUsingElementList) {
    if (element) element->Init(*this);
  }
  co_await engine::NextFrame{};
}

void PAGE_ContentStats::Begin() {
  PageBase::Begin();
  for (engine::Ref<UIPageContentStatsElement>& element : mUsingElementList) {
    if (element) element->Begin();
  }
  // Comes after both elements have begun. When the server's flags leave Heavenial out, the first
  // offered category opens instead.
  m_Menu->SetSelectContent(eContentStatsUI_TabFlag::Heavenial);
}

void PAGE_ContentStats::Refresh() {
  for (engine::Ref<UIPageContentStatsElement>& element : mUsingElementList) {
    if (element) element->Refresh();
  }
}

void PAGE_ContentStats::UnInit() {
  for (engine::Ref<UIPageContentStatsElement>& element : mUsingElementList) {
    if (element) element->UnInit();
  }
  PageBase::UnInit();
}

void PAGE_ContentStats::OnSelectSubContent(eContentStatsUI_TabFlag category, int key) {
  m_Detail->Setup(category, key);
}
