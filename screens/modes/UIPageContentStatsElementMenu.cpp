#include "screens/modes/UIPageContentStatsElementMenu.h"

#include <algorithm>
#include <cctype>

#include "base/GlobalData.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "player/PlayerData.h"
#include "screens/modes/ModesWidgets.h"

namespace {

using T = eContentStatsUI_TabFlag;
using C = eContentStatsUI_ConditionFlag;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

engine::GameObject& RowFor(engine::GameObject& templateRow, size_t index) {
  if (index == 0) return templateRow;
  engine::GameObject& copy = engine::Instantiate(templateRow, templateRow.transform().parent());
  copy.set_name(templateRow.name() + "_" + std::to_string(index));
  return copy;
}

}  // namespace

namespace content_stats {

std::vector<ContentStatMenuProperty> Categories(eContentStatsUI_ConditionFlag flags) {
  const auto has = [flags](C bit) { return (static_cast<int32_t>(flags) & static_cast<int32_t>(bit)) != 0; };
  std::vector<ContentStatMenuProperty> list;
  if (has(C::Heavenial)) list.push_back({T::Heavenial, std::nullopt});
  if (has(C::Arena)) list.push_back({T::Arena, std::nullopt});
  if (has(C::Raid)) {
    ContentStatMenuProperty& raid = list.emplace_back();
    raid.m_TabType = T::Raid;
    raid.m_SubCategoryKeyList.emplace().push_back({1, "PrisonBoss"});
    if (has(C::Raid2)) raid.m_SubCategoryKeyList->push_back({3, "PrisonBoss2"});
  }
  if (has(C::SoulTower)) {
    ContentStatMenuProperty& tower = list.emplace_back();
    tower.m_TabType = T::SoulTower;
    tower.m_SubCategoryKeyList.emplace().push_back({1, "SoulTower"});
    if (has(C::SoulTower2)) tower.m_SubCategoryKeyList->push_back({2, "SoulTower2"});
  }
  return list;
}

std::string Name(eContentStatsUI_TabFlag category) { return std::string(KVL::EnumText::ToString(category)); }

}  // namespace content_stats

// ---- sub row ------------------------------------------------------------------------------------

void UIContentStatsMenuSub::Init(eContentStatsUI_TabFlag category, const ContentStatMenuProperty::SubCategoryKey& key,
                                 std::function<void(int)> handler) {
  mContentsType = category;
  mKey = key.int_key;
  mHandler = std::move(handler);
  m_SubName->set_text(GlobalData::GetLocalizeText(KVL::Format("PAGE_ContentStats_Menu_Sub_{0}", key.str_key)));
  mIsSelected = false;
  SetSelect(false, true);
}

void UIContentStatsMenuSub::SetSelect(bool select, bool force) {
  if (select == mIsSelected && !force) return;
  mIsSelected = select;
  m_Frame->set_spriteName(Lower(KVL::Format("frm_list_{0}", select ? "on" : "off")));
}

void UIContentStatsMenuSub::OnSelectSubContent() {
  modes::SoundA();
  if (mIsSelected || !mHandler) return;
  mHandler(mKey);
}

// ---- category row -------------------------------------------------------------------------------

void UIContentStatsMenu::Init(const ContentStatMenuProperty& property, std::function<void(UIContentStatsMenu&)> onContent,
                              std::function<void(eContentStatsUI_TabFlag, int)> onSub) {
  mProperty = property;
  mOnContent = std::move(onContent);
  mOnSub = std::move(onSub);
  mSubContentsList.clear();
  engine::Ref<UIContentStatsMenu> self(this);
  const size_t count = property.m_SubCategoryKeyList ? property.m_SubCategoryKeyList->size() : 0;
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject& object = RowFor(*m_SubTemplate, i);
    UIContentStatsMenuSub* sub = object.GetComponent<UIContentStatsMenuSub>();
    if (sub == nullptr) continue;
    sub->Init(property.m_TabType, (*property.m_SubCategoryKeyList)[i], [self](int key) {
      if (self) self->SetSelectSubContents(key);
    });
    object.SetActive(false);
    mSubContentsList.emplace_back(sub);
  }
  if (count == 0) m_SubTemplate->SetActive(false);
  m_ContentsName->set_text(GlobalData::GetLocalizeText("PAGE_ContentStats_Menu_" + content_stats::Name(property.m_TabType)));
  SetSelect(false, true);
}

void UIContentStatsMenu::UnInit() {
  for (size_t i = 1; i < mSubContentsList.size(); ++i) {
    if (mSubContentsList[i]) engine::Destroy(&mSubContentsList[i]->gameObject());
  }
  mSubContentsList.clear();
  mProperty.reset();
  mIsSelected = false;
}

void UIContentStatsMenu::SetSelect(bool select, bool force) {
  if (select == mIsSelected && !force) return;
  mIsSelected = select;
  const char* state = select ? "on" : "off";
  m_Frame->set_spriteName(Lower(KVL::Format("frm_category_{0}", state)));
  m_Icon->set_spriteName(Lower(KVL::Format("icon_category_{0}_{1}", content_stats::Name(ContentType()), state)));
  ShowSubCategory(select);
  if (!select) return;
  const bool hasSubs = mProperty && mProperty->m_SubCategoryKeyList && !mProperty->m_SubCategoryKeyList->empty();
  SetSelectSubContents(hasSubs ? mProperty->m_SubCategoryKeyList->front().int_key : 0);
}

void UIContentStatsMenu::ShowSubCategory(bool show) {
  for (engine::Ref<UIContentStatsMenuSub>& sub : mSubContentsList) {
    if (sub) sub->gameObject().SetActive(show);
  }
  m_Table->Reposition();
}

void UIContentStatsMenu::SetSelectSubContents(int key) {
  for (engine::Ref<UIContentStatsMenuSub>& sub : mSubContentsList) {
    if (sub) sub->SetSelect(sub->Key() == key, false);
  }
  if (mOnSub) mOnSub(ContentType(), key);
}

void UIContentStatsMenu::OnSelectContents() {
  modes::SoundA();
  if (mIsSelected || !mOnContent) return;
  mOnContent(*this);
}

// ---- menu ---------------------------------------------------------------------------------------

void UIPageContentStatsElementMenu::Init(PAGE_ContentStats& page) {
  UIPageContentStatsElement::Init(page);
  int32_t bits = 0;
  for (C flag : {C::Heavenial, C::Arena, C::Raid, C::Raid2, C::SoulTower, C::SoulTower2}) {
    if (PlayerData::Instance().HasContentStatsUIConditionFlag(flag)) bits |= static_cast<int32_t>(flag);
  }
  mListProp = content_stats::Categories(static_cast<C>(bits));
  mListContents.clear();
  engine::Ref<UIPageContentStatsElementMenu> self(this);
  // Every row is copied from the untouched template before any makes its own sub rows.
  std::vector<engine::GameObject*> objects;
  for (size_t i = 0; i < mListProp.size(); ++i) objects.push_back(&RowFor(*m_Template, i));
  for (size_t i = 0; i < mListProp.size(); ++i) {
    objects[i]->SetActive(true);
    UIContentStatsMenu* row = objects[i]->GetComponent<UIContentStatsMenu>();
    if (row == nullptr) continue;
    row->Init(
        mListProp[i],
        [self](UIContentStatsMenu& chosen) {
          if (self) self->OnSelectContent(chosen);
        },
        [self](eContentStatsUI_TabFlag category, int key) {
          if (self) self->OnSelectSubContent(category, key);
        });
    // A row's own layout (also its first, when the page shows) changes the menu's.
    row->m_Table->onReposition = [self] {
      if (self) self->m_Table->Reposition();
    };
    mListContents.emplace_back(row);
  }
  if (mListProp.empty()) m_Template->SetActive(false);
  m_Table->Reposition();
}

void UIPageContentStatsElementMenu::UnInit() {
  for (size_t i = 0; i < mListContents.size(); ++i) {
    UIContentStatsMenu* row = mListContents[i].get();
    if (row == nullptr) continue;
    row->UnInit();
    if (i > 0) engine::Destroy(&row->gameObject());
  }
  mListContents.clear();
  mListProp.clear();
}

void UIPageContentStatsElementMenu::SetSelectContent(eContentStatsUI_TabFlag category) {
  if (mListContents.empty()) return;
  UIContentStatsMenu* chosen = mListContents.front().get();
  for (engine::Ref<UIContentStatsMenu>& row : mListContents) {
    if (row && row->ContentType() == category) chosen = row.get();
  }
  if (chosen != nullptr) OnSelectContent(*chosen);
}

void UIPageContentStatsElementMenu::OnSelectContent(UIContentStatsMenu& chosen) {
  mCurrentSelectedTab = chosen.ContentType();
  for (engine::Ref<UIContentStatsMenu>& row : mListContents) {
    if (row && row.get() != &chosen) row->SetSelect(false, false);
  }
  chosen.SetSelect(true, false);
  m_Table->Reposition();
}

void UIPageContentStatsElementMenu::OnSelectSubContent(eContentStatsUI_TabFlag category, int key) {
  if (mPageContentStats) mPageContentStats->OnSelectSubContent(category, key);
}
