/*
 * Builds the category rows with their key rows and turns taps into one report of category and key.
 * A tap on a category goes up to the menu, which marks that row as the chosen one; selecting the
 * row opens its key rows and picks the first key. A tap on a key goes to its category row, which
 * updates the marks and passes the pair through the menu to the handler given to Init. Rows hold
 * their owners by Ref and test it before calling back.
 */
#include "screens/modes/UIHallOfFameMenu.h"

#include "base/GlobalData.h"
#include "kvl/data/AsciiText.h"
#include "kvl/data/Format.h"
#include "player/PlayerData.h"
#include "player/PlayerHallOfFameData.h"
#include "screens/modes/CategoryMenuRows.h"
#include "screens/modes/ModesWidgets.h"

namespace {

using KVL::Ascii::Lower;

}  // namespace

// ---- key row ------------------------------------------------------------------------------------

void UIHallOfFameMenuContentsSub::Init(eHallOfFameUI_TabFlag category, const std::string& key,
                                       std::function<void(const std::string&)> handler) {
  mContentsType = category;
  mKey = key;
  mHandler = std::move(handler);
  m_SubName->set_text(GlobalData::GetLocalizeText(
      KVL::Format("PAGE_HallOfFame_Menu_{0}_{1}", hall_of_fame::Name(category), key)));
  // Forced, because mIsSelected is already false and the call would otherwise return before the
  // frame gets its off sprite.
  SetSelect(false, true);
}

void UIHallOfFameMenuContentsSub::SetSelect(bool select, bool force) {
  if (select == mIsSelected && !force) return;
  mIsSelected = select;
  m_Frame->set_spriteName(Lower(KVL::Format("frm_list_{0}", select ? "on" : "off")));
}

void UIHallOfFameMenuContentsSub::OnSelectSubContent() {
  modes::SoundA();
  // A tap on the selected key still plays the sound but reports nothing, so the same list is not
  // asked for again.
  if (mIsSelected || !mHandler) return;
  mHandler(mKey);
}

// ---- category row -------------------------------------------------------------------------------

void UIHallOfFameMenuContents::Init(const HallOfFameMenuContentsProperty& property,
                                    std::function<void(UIHallOfFameMenuContents&)> onContent,
                                    HallOfFameSubHandler onSub) {
  // Stored before the SetSelect below, which builds the icon's sprite name from ContentType();
  // without a property that would be None.
  mProperty = property;
  mOnContent = std::move(onContent);
  mOnSub = std::move(onSub);
  engine::Ref<UIHallOfFameMenuContents> self(this);
  mSubContentsList = modes::MakeSubRows<UIHallOfFameMenuContentsSub>(
      *m_SubTemplate, property.m_SubCategoryKeyList.size(),
      [&](UIHallOfFameMenuContentsSub& sub, size_t i) {
        sub.Init(property.m_ContentsType, property.m_SubCategoryKeyList[i],
                 [self](const std::string& key) {
                   if (self) self->SetSelectSubContents(key);
                 });
      });
  m_ContentsName->set_text(GlobalData::GetLocalizeText(
      "PAGE_HallOfFame_Menu_" + hall_of_fame::Name(property.m_ContentsType)));
  mInitialised = true;
  SetSelect(false, true);
}

void UIHallOfFameMenuContents::UnInit() {
  modes::DestroyRowCopies(mSubContentsList);
  mProperty.reset();
  mInitialised = false;
  mIsSelected = false;
}

void UIHallOfFameMenuContents::SetSelect(bool select, bool force) {
  // A repeated selection stops here, so it neither jumps back to the first key nor reports again.
  if (select == mIsSelected && !force) return;
  mIsSelected = select;
  const char* state = select ? "on" : "off";
  m_Frame->set_spriteName(Lower(KVL::Format("frm_category_{0}", state)));
  // The sprite name joins the category name and the state and is lowercased, so category Arena
  // when selected gives icon_category_arena_on.
  m_Icon->set_spriteName(
      Lower(KVL::Format("icon_category_{0}_{1}", hall_of_fame::Name(ContentType()), state)));
  ShowSubCategory(select);
  // Opening a category also chooses its first key, so the handler hears of a category change
  // without a second tap. A category with no keys opens but reports nothing.
  if (select && mProperty && !mProperty->m_SubCategoryKeyList.empty()) {
    SetSelectSubContents(mProperty->m_SubCategoryKeyList.front());
  }
}

void UIHallOfFameMenuContents::ShowSubCategory(bool show) {
  for (engine::Ref<UIHallOfFameMenuContentsSub>& sub : mSubContentsList) {
    if (sub) sub->gameObject().SetActive(show);
  }
  // Showing or hiding key rows changes the space they take, so the table is laid out again after
  // the loop.
  m_Table->Reposition();
}

void UIHallOfFameMenuContents::SetSelectSubContents(const std::string& key) {
  for (engine::Ref<UIHallOfFameMenuContentsSub>& sub : mSubContentsList) {
    // SetSelect on a key row changes its look and flag but does not call its handler, so this loop
    // cannot lead back into itself. The single report follows below.
    if (sub) sub->SetSelect(sub->Key() == key, false);
  }
  if (mOnSub) mOnSub(ContentType(), key);
}

void UIHallOfFameMenuContents::OnSelectContents() {
  modes::SoundA();
  if (mIsSelected || !mOnContent) return;
  mOnContent(*this);
}

// ---- menu ---------------------------------------------------------------------------------------

void UIHallOfFameMenu::Init(HallOfFameSubHandler onSub) {
  mOnSub = std::move(onSub);
  mListProp = hall_of_fame::Categories(PlayerData::Instance().HallOfFameUITabFlags());
  engine::Ref<UIHallOfFameMenu> self(this);
  mListContents = modes::MakeCategoryRows<UIHallOfFameMenuContents>(
      *m_TemplateContent, mListProp.size(), m_Table, [&](UIHallOfFameMenuContents& row, size_t i) {
        row.Init(
            mListProp[i],
            [self](UIHallOfFameMenuContents& chosen) {
              if (self) self->OnSelectContent(chosen);
            },
            [self](eHallOfFameUI_TabFlag category, const std::string& key) {
              if (self) self->OnSelectSubContent(category, key);
            });
      });
  m_Table->Reposition();
}

void UIHallOfFameMenu::UnInit() {
  // Saved before the rows go, so that the next visit can pass it to SetSelectContent. If nothing
  // was chosen it is None, which selects the first row.
  PlayerHallOfFameData::Instance().LastContents = mCurrentSelectedContent;
  modes::DestroyRowCopies(mListContents);
  mListProp.clear();
}

void UIHallOfFameMenu::SetSelectContent(eHallOfFameUI_TabFlag category) {
  if (mListContents.empty()) return;
  // The first row is the fallback, both for None and for a remembered category that is no longer
  // among the rows.
  UIHallOfFameMenuContents* chosen = mListContents.front().get();
  if (category != eHallOfFameUI_TabFlag::None) {
    for (engine::Ref<UIHallOfFameMenuContents>& row : mListContents) {
      if (row && row->ContentType() == category) chosen = row.get();
    }
  }
  if (chosen != nullptr) OnSelectContent(*chosen);
}

void UIHallOfFameMenu::OnSelectContent(UIHallOfFameMenuContents& chosen) {
  // Set before the rows change, because selecting one can report its first key to the handler at
  // once, and CurrentContent() must already name the new category by then.
  mCurrentSelectedContent = chosen.ContentType();
  modes::ChooseOnly(mListContents, chosen);
  // The chosen row has opened its keys and changed its height, so the outer table is laid out
  // after the inner one.
  m_Table->Reposition();
}

void UIHallOfFameMenu::OnSelectSubContent(eHallOfFameUI_TabFlag category, const std::string& key) {
  if (mOnSub) mOnSub(category, key);
}
