/*
 * Three nested widgets share the work: key rows sit in category rows, and category rows sit in the
 * menu. Choices travel upward through the handlers given to each Init, while selection state is
 * pushed downward through SetSelect. Each level keeps its own selected flag or category, so a
 * repeated tap can be dropped where it happens.
 */
#pragma once
// The hall of fame's category menu: one row per category the server offers, each opening its key
// rows when chosen; choosing a key reports (category, key) to the page.
//
//   menu.Init([&](eHallOfFameUI_TabFlag category, const std::string& key) { ... });
//   menu.SetSelectContent(PlayerHallOfFameData::Instance().LastContents);
//   menu.UnInit();   // keeps the chosen category for the next visit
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
#include "screens/modes/HallOfFameEntry.h"

using HallOfFameSubHandler =
    std::function<void(eHallOfFameUI_TabFlag category, const std::string& key)>;

// One key inside a category. It does not select itself on a tap: it hands its key to the handler,
// and the category row then sets the marks on it and its siblings.
class UIHallOfFameMenuContentsSub : public engine::Behaviour {
  ENGINE_COMPONENT(UIHallOfFameMenuContentsSub, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_SubName;
  engine::Ref<UISprite> m_Frame;
  ENGINE_REFS(m_SubName, m_Frame)
  ENGINE_METHODS(OnSelectSubContent)

  void Init(eHallOfFameUI_TabFlag category, const std::string& key,
            std::function<void(const std::string&)> handler);
  // Does nothing when the state is unchanged, unless force is set, which redraws the frame anyway.
  void SetSelect(bool select, bool force);
  void OnSelectSubContent();
  const std::string& Key() const { return mKey; }
  bool IsSelected() const { return mIsSelected; }

 private:
  eHallOfFameUI_TabFlag mContentsType = eHallOfFameUI_TabFlag::None;
  std::string mKey;
  std::function<void(const std::string&)> mHandler;
  bool mIsSelected = false;
};

// A category with its key rows. Init must come before selection, since the icon name and the first
// key are taken from the stored property.
class UIHallOfFameMenuContents : public engine::Behaviour {
  ENGINE_COMPONENT(UIHallOfFameMenuContents, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_Icon;
  engine::Ref<UILabel> m_ContentsName;
  engine::Ref<UISprite> m_Frame;
  engine::Ref<UITable> m_Table;
  engine::Ref<engine::GameObject> m_SubTemplate;
  ENGINE_REFS(m_Icon, m_ContentsName, m_Frame, m_Table, m_SubTemplate)
  ENGINE_METHODS(OnSelectContents)

  void Init(const HallOfFameMenuContentsProperty& property,
            std::function<void(UIHallOfFameMenuContents&)> onContent, HallOfFameSubHandler onSub);
  void UnInit();
  // Selecting shows the key rows and reports the first key; deselecting hides them and reports
  // nothing.
  void SetSelect(bool select, bool force);
  void ShowSubCategory(bool show);
  // Marks the row with this key, unmarks the others and reports the pair. A key without a row
  // clears the marks but is still reported.
  void SetSelectSubContents(const std::string& key);
  void OnSelectContents();
  // None before Init and after UnInit, when no property is held.
  eHallOfFameUI_TabFlag ContentType() const {
    return mProperty ? mProperty->m_ContentsType : eHallOfFameUI_TabFlag::None;
  }
  bool IsSelected() const { return mIsSelected; }
  const std::vector<engine::Ref<UIHallOfFameMenuContentsSub>>& SubContents() const {
    return mSubContentsList;
  }

 private:
  // A copy of the property, so the row does not depend on the menu's list staying unchanged.
  // UnInit empties it.
  std::optional<HallOfFameMenuContentsProperty> mProperty;
  std::function<void(UIHallOfFameMenuContents&)> mOnContent;
  HallOfFameSubHandler mOnSub;
  std::vector<engine::Ref<UIHallOfFameMenuContentsSub>> mSubContentsList;
  bool mIsSelected = false;
  bool mInitialised = false;
};

// Owns the category rows and remembers the chosen category. UnInit hands that choice to
// PlayerHallOfFameData, so it must run for the choice to outlive the menu.
class UIHallOfFameMenu : public engine::Behaviour {
  ENGINE_COMPONENT(UIHallOfFameMenu, engine::Behaviour)

 public:
  engine::Ref<UITable> m_Table;
  engine::Ref<engine::GameObject> m_TemplateContent;
  ENGINE_REFS(m_Table, m_TemplateContent)

  void Init(HallOfFameSubHandler onSub);
  void UnInit();
  // None, or a category without a row, selects the first row; an empty menu is left alone.
  void SetSelectContent(eHallOfFameUI_TabFlag category);
  void OnSelectContent(UIHallOfFameMenuContents& row);
  void OnSelectSubContent(eHallOfFameUI_TabFlag category, const std::string& key);

  const std::vector<engine::Ref<UIHallOfFameMenuContents>>& Contents() const {
    return mListContents;
  }
  eHallOfFameUI_TabFlag CurrentContent() const { return mCurrentSelectedContent; }

 private:
  std::vector<engine::Ref<UIHallOfFameMenuContents>> mListContents;
  // Filled from the player's category flags in Init, in the same order as the rows: entry i
  // describes row i.
  std::vector<HallOfFameMenuContentsProperty> mListProp;
  HallOfFameSubHandler mOnSub;
  // Stays None until a row is chosen, and UnInit saves it as it is.
  eHallOfFameUI_TabFlag mCurrentSelectedContent = eHallOfFameUI_TabFlag::None;
};
