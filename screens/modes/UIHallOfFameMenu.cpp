#include "screens/modes/UIHallOfFameMenu.h"

#include <algorithm>
#include <cctype>

#include "base/GlobalData.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "kvl/data/Format.h"
#include "player/PlayerData.h"
#include "player/PlayerHallOfFameData.h"
#include "screens/modes/ModesWidgets.h"

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The template itself for the first row, a copy under the same parent for every further one.
engine::GameObject& RowFor(engine::GameObject& templateRow, size_t index) {
  if (index == 0) return templateRow;
  engine::GameObject& copy = engine::Instantiate(templateRow, templateRow.transform().parent());
  copy.set_name(templateRow.name() + "_" + std::to_string(index));
  return copy;
}

}  // namespace

// ---- key row ------------------------------------------------------------------------------------

void UIHallOfFameMenuContentsSub::Init(eHallOfFameUI_TabFlag category, const std::string& key,
                                       std::function<void(const std::string&)> handler) {
  mContentsType = category;
  mKey = key;
  mHandler = std::move(handler);
  m_SubName->set_text(
      GlobalData::GetLocalizeText(KVL::Format("PAGE_HallOfFame_Menu_{0}_{1}", hall_of_fame::Name(category), key)));
  SetSelect(false, true);
}

void UIHallOfFameMenuContentsSub::SetSelect(bool select, bool force) {
  if (select == mIsSelected && !force) return;
  mIsSelected = select;
  m_Frame->set_spriteName(Lower(KVL::Format("frm_list_{0}", select ? "on" : "off")));
}

void UIHallOfFameMenuContentsSub::OnSelectSubContent() {
  modes::SoundA();
  if (mIsSelected || !mHandler) return;
  mHandler(mKey);
}

// ---- category row -------------------------------------------------------------------------------

void UIHallOfFameMenuContents::Init(const HallOfFameMenuContentsProperty& property,
                                    std::function<void(UIHallOfFameMenuContents&)> onContent, HallOfFameSubHandler onSub) {
  mProperty = property;
  mOnContent = std::move(onContent);
  mOnSub = std::move(onSub);
  mSubContentsList.clear();
  engine::Ref<UIHallOfFameMenuContents> self(this);
  for (size_t i = 0; i < property.m_SubCategoryKeyList.size(); ++i) {
    engine::GameObject& object = RowFor(*m_SubTemplate, i);
    UIHallOfFameMenuContentsSub* sub = object.GetComponent<UIHallOfFameMenuContentsSub>();
    if (sub == nullptr) continue;
    sub->Init(property.m_ContentsType, property.m_SubCategoryKeyList[i], [self](const std::string& key) {
      if (self) self->SetSelectSubContents(key);
    });
    object.SetActive(false);
    mSubContentsList.emplace_back(sub);
  }
  if (property.m_SubCategoryKeyList.empty()) m_SubTemplate->SetActive(false);
  m_ContentsName->set_text(GlobalData::GetLocalizeText("PAGE_HallOfFame_Menu_" + hall_of_fame::Name(property.m_ContentsType)));
  mInitialised = true;
  SetSelect(false, true);
}

void UIHallOfFameMenuContents::UnInit() {
  for (size_t i = 1; i < mSubContentsList.size(); ++i) {
    if (mSubContentsList[i]) engine::Destroy(&mSubContentsList[i]->gameObject());
  }
  mSubContentsList.clear();
  mProperty.reset();
  mInitialised = false;
  mIsSelected = false;
}

void UIHallOfFameMenuContents::SetSelect(bool select, bool force) {
  if (select == mIsSelected && !force) return;
  mIsSelected = select;
  const char* state = select ? "on" : "off";
  m_Frame->set_spriteName(Lower(KVL::Format("frm_category_{0}", state)));
  m_Icon->set_spriteName(Lower(KVL::Format("icon_category_{0}_{1}", hall_of_fame::Name(ContentType()), state)));
  ShowSubCategory(select);
  if (select && mProperty && !mProperty->m_SubCategoryKeyList.empty()) {
    SetSelectSubContents(mProperty->m_SubCategoryKeyList.front());
  }
}

void UIHallOfFameMenuContents::ShowSubCategory(bool show) {
  for (engine::Ref<UIHallOfFameMenuContentsSub>& sub : mSubContentsList) {
    if (sub) sub->gameObject().SetActive(show);
  }
  m_Table->Reposition();
}

void UIHallOfFameMenuContents::SetSelectSubContents(const std::string& key) {
  for (engine::Ref<UIHallOfFameMenuContentsSub>& sub : mSubContentsList) {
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
  mListContents.clear();
  engine::Ref<UIHallOfFameMenu> self(this);
  // Every row is copied from the untouched template before any makes its own key rows.
  std::vector<engine::GameObject*> objects;
  for (size_t i = 0; i < mListProp.size(); ++i) objects.push_back(&RowFor(*m_TemplateContent, i));
  for (size_t i = 0; i < mListProp.size(); ++i) {
    objects[i]->SetActive(true);
    UIHallOfFameMenuContents* row = objects[i]->GetComponent<UIHallOfFameMenuContents>();
    if (row == nullptr) continue;
    row->Init(
        mListProp[i],
        [self](UIHallOfFameMenuContents& chosen) {
          if (self) self->OnSelectContent(chosen);
        },
        [self](eHallOfFameUI_TabFlag category, const std::string& key) {
          if (self) self->OnSelectSubContent(category, key);
        });
    // A row's own layout (also its first, when the page shows) changes the menu's.
    row->m_Table->onReposition = [self] {
      if (self) self->m_Table->Reposition();
    };
    mListContents.emplace_back(row);
  }
  if (mListProp.empty()) m_TemplateContent->SetActive(false);
  m_Table->Reposition();
}

void UIHallOfFameMenu::UnInit() {
  PlayerHallOfFameData::Instance().LastContents = mCurrentSelectedContent;
  for (size_t i = 0; i < mListContents.size(); ++i) {
    UIHallOfFameMenuContents* row = mListContents[i].get();
    if (row == nullptr) continue;
    row->UnInit();
    if (i > 0) engine::Destroy(&row->gameObject());
  }
  mListContents.clear();
  mListProp.clear();
}

void UIHallOfFameMenu::SetSelectContent(eHallOfFameUI_TabFlag category) {
  if (mListContents.empty()) return;
  UIHallOfFameMenuContents* chosen = mListContents.front().get();
  if (category != eHallOfFameUI_TabFlag::None) {
    for (engine::Ref<UIHallOfFameMenuContents>& row : mListContents) {
      if (row && row->ContentType() == category) chosen = row.get();
    }
  }
  if (chosen != nullptr) OnSelectContent(*chosen);
}

void UIHallOfFameMenu::OnSelectContent(UIHallOfFameMenuContents& chosen) {
  mCurrentSelectedContent = chosen.ContentType();
  // The others close first, so the chosen one's first key is the last request.
  for (engine::Ref<UIHallOfFameMenuContents>& row : mListContents) {
    if (row && row.get() != &chosen) row->SetSelect(false, false);
  }
  chosen.SetSelect(true, false);
  m_Table->Reposition();
}

void UIHallOfFameMenu::OnSelectSubContent(eHallOfFameUI_TabFlag category, const std::string& key) {
  if (mOnSub) mOnSub(category, key);
}
