/*
 * Declares the records that describe the menu and the components that show it. A
 * ContentStatMenuProperty names one category and its optional sub keys; UIContentStatsMenu keeps
 * such a record and owns a list of UIContentStatsMenuSub rows, while UIPageContentStatsElementMenu
 * holds the category rows. Rows know nothing of the page: they report through std::function
 * handlers passed to Init.
 */
#pragma once
// The content statistics' category menu: one row per content the server offers, each with its
// sub-category rows; choosing one reports (category, int key) to the page.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "net/messages/Enums.h"
#include "screens/modes/PAGE_ContentStats.h"

struct ContentStatMenuProperty {
  struct SubCategoryKey {
    // The number reported when the sub row is chosen; str_key only completes the localisation key
    // of its label.
    int int_key = 0;
    std::string str_key;
  };
  eContentStatsUI_TabFlag m_TabType = eContentStatsUI_TabFlag::None;
  // Left empty for categories that have no sub rows; readers must test it before use.
  std::optional<std::vector<SubCategoryKey>> m_SubCategoryKeyList;
};

namespace content_stats {

// The categories of the server's condition flags, in menu order.
std::vector<ContentStatMenuProperty> Categories(eContentStatsUI_ConditionFlag flags);
std::string Name(eContentStatsUI_TabFlag category);

}  // namespace content_stats

class UIContentStatsMenuSub : public engine::Behaviour {
  ENGINE_COMPONENT(UIContentStatsMenuSub, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_SubName;
  engine::Ref<UISprite> m_Frame;
  ENGINE_REFS(m_SubName, m_Frame)
  ENGINE_METHODS(OnSelectSubContent)

  void Init(eContentStatsUI_TabFlag category, const ContentStatMenuProperty::SubCategoryKey& key,
            std::function<void(int)> handler);
  // Does nothing when the state is unchanged, unless force is set, which redraws the sprite
  // regardless.
  void SetSelect(bool select, bool force);
  void OnSelectSubContent();
  int Key() const { return mKey; }
  bool IsSelected() const { return mIsSelected; }

 private:
  eContentStatsUI_TabFlag mContentsType = eContentStatsUI_TabFlag::None;
  int mKey = 0;
  // Receives mKey on a click; an empty handler makes the row ignore clicks beyond the sound.
  std::function<void(int)> mHandler;
  bool mIsSelected = false;
};

class UIContentStatsMenu : public engine::Behaviour {
  ENGINE_COMPONENT(UIContentStatsMenu, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_Icon;
  engine::Ref<UILabel> m_ContentsName;
  engine::Ref<UISprite> m_Frame;
  engine::Ref<UITable> m_Table;
  engine::Ref<engine::GameObject> m_SubTemplate;
  ENGINE_REFS(m_Icon, m_ContentsName, m_Frame, m_Table, m_SubTemplate)
  ENGINE_METHODS(OnSelectContents)

  void Init(const ContentStatMenuProperty& property,
            std::function<void(UIContentStatsMenu&)> onContent,
            std::function<void(eContentStatsUI_TabFlag, int)> onSub);
  void UnInit();
  void SetSelect(bool select, bool force);
  void ShowSubCategory(bool show);
  // Also the entry point for sub row clicks, so marking and reporting happen in one place.
  void SetSelectSubContents(int key);
  void OnSelectContents();
  // None stands for a row that is not initialised or has been through UnInit.
  eContentStatsUI_TabFlag ContentType() const {
    return mProperty ? mProperty->m_TabType : eContentStatsUI_TabFlag::None;
  }
  bool IsSelected() const { return mIsSelected; }
  const std::vector<engine::Ref<UIContentStatsMenuSub>>& SubContents() const {
    return mSubContentsList;
  }

 private:
  // The row's own copy, from which SetSelect takes the first sub key each time the row is turned
  // on.
  std::optional<ContentStatMenuProperty> mProperty;
  std::function<void(UIContentStatsMenu&)> mOnContent;
  std::function<void(eContentStatsUI_TabFlag, int)> mOnSub;
  std::vector<engine::Ref<UIContentStatsMenuSub>> mSubContentsList;
  bool mIsSelected = false;
};

class UIPageContentStatsElementMenu : public UIPageContentStatsElement {
  ENGINE_COMPONENT(UIPageContentStatsElementMenu, UIPageContentStatsElement)

 public:
  engine::Ref<UITable> m_Table;
  engine::Ref<engine::GameObject> m_Template;
  ENGINE_REFS(m_Table, m_Template)

  void Init(PAGE_ContentStats& page) override;
  void UnInit() override;
  void Begin() override { SetShow(true); }
  void SetSelectContent(eContentStatsUI_TabFlag category);
  // Records the tab and makes this row the chosen one; used both for clicks and for
  // SetSelectContent.
  void OnSelectContent(UIContentStatsMenu& row);
  void OnSelectSubContent(eContentStatsUI_TabFlag category, int key);

  const std::vector<engine::Ref<UIContentStatsMenu>>& Contents() const { return mListContents; }
  eContentStatsUI_TabFlag CurrentSelectedTab() const { return mCurrentSelectedTab; }

 private:
  std::vector<engine::Ref<UIContentStatsMenu>> mListContents;
  // Has the same order as mListContents when the rows are made: row i is set up from record i.
  std::vector<ContentStatMenuProperty> mListProp;
  // Holds Heavenial until a category is chosen, even when that category is not among the rows.
  // UnInit leaves the last value in place.
  eContentStatsUI_TabFlag mCurrentSelectedTab = eContentStatsUI_TabFlag::Heavenial;
};
