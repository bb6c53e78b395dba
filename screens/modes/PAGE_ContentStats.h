#pragma once
// PAGE_ContentStats: which cards the top players of a content use: the category menu chooses the
// content and its sub-category, the detail panel the dungeon, tier or boss and shows the server's
// statistics, cached per selection until the server's interval has passed.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/Enums.h"
#include "ui/PageBase.h"

class PAGE_ContentStats;
class UIPageContentStatsElementMenu;
class UIPageContentStatsElementDetail;

class UIPageContentStatsElement : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageContentStatsElement, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  ENGINE_REFS(m_Root)
  ENGINE_OPTIONAL_REFS(mPageContentStats)

  virtual void Init(PAGE_ContentStats& page) { mPageContentStats = &page; }
  virtual void UnInit() {}
  virtual void Begin() {}
  virtual void SetShow(bool show) { m_Root->set_alpha(show ? 1.0f : 0.0f); }
  virtual void Refresh() {}
  virtual void SetEmpty() {}

 protected:
  engine::Ref<PAGE_ContentStats> mPageContentStats;
};

class PAGE_ContentStats : public PageBase {
  ENGINE_COMPONENT(PAGE_ContentStats, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_ContentStats";

  engine::Ref<UIPageContentStatsElementMenu> m_Menu;
  engine::Ref<UIPageContentStatsElementDetail> m_Detail;
  ENGINE_REFS(m_Menu, m_Detail)
  ENGINE_OPTIONAL_REFS(mUsingElementList)

  engine::Task PostInit() override;
  void Begin() override;
  void Refresh() override;
  void UnInit() override;

  void OnSelectSubContent(eContentStatsUI_TabFlag category, int key);

 private:
  std::vector<engine::Ref<UIPageContentStatsElement>> mUsingElementList;
  bool mScrollFinish = false;
};

void RegisterPAGE_ContentStatsTemplate();
