/*
 * Builds a two-level menu from the player's condition flags and passes the chosen category and sub
 * key to the page. The menu's Init gathers the flags into one mask, Categories turns it into
 * property records, and each record sets up a category row that makes its own sub rows. Clicks
 * travel upwards through the handlers given at Init: a sub row tells its category row, which marks
 * the sub row and tells the menu, which tells the page. Init must run before a row is selected,
 * because the row's content type and handlers are set there.
 */
#include "screens/modes/UIPageContentStatsElementMenu.h"

#include "base/GlobalData.h"
#include "kvl/data/AsciiText.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "player/PlayerData.h"
#include "screens/modes/CategoryMenuRows.h"
#include "screens/modes/ModesWidgets.h"

namespace {

using T = eContentStatsUI_TabFlag;
using C = eContentStatsUI_ConditionFlag;

using KVL::Ascii::Lower;

}  // namespace

namespace content_stats {

std::vector<ContentStatMenuProperty> Categories(eContentStatsUI_ConditionFlag flags) {
  // True when the flag set contains the given bit; the enum values are cast to integers for the
  // test.
  const auto has = [flags](C bit) {
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(bit)) != 0;
  };
  std::vector<ContentStatMenuProperty> list;
  if (has(C::Heavenial)) list.push_back({T::Heavenial, std::nullopt});
  if (has(C::Arena)) list.push_back({T::Arena, std::nullopt});
  // The second raid entry is nested here, so Raid2 without Raid adds nothing. With both bits set,
  // the record holds keys 1 and 3: the keys are ids to report, not positions in the list.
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

// The enum's text becomes part of localisation keys and sprite names, so renaming an enum value
// changes which text and sprites are looked up.
std::string Name(eContentStatsUI_TabFlag category) {
  return std::string(KVL::EnumText::ToString(category));
}

}  // namespace content_stats

// ---- sub row ------------------------------------------------------------------------------------

void UIContentStatsMenuSub::Init(eContentStatsUI_TabFlag category,
                                 const ContentStatMenuProperty::SubCategoryKey& key,
                                 std::function<void(int)> handler) {
  mContentsType = category;
  mKey = key.int_key;
  mHandler = std::move(handler);
  m_SubName->set_text(
      GlobalData::GetLocalizeText(KVL::Format("PAGE_ContentStats_Menu_Sub_{0}", key.str_key)));
  mIsSelected = false;
  // The flag is already false here, so without force SetSelect would return early and leave the
  // frame's old sprite in place.
  SetSelect(false, true);
}

void UIContentStatsMenuSub::SetSelect(bool select, bool force) {
  if (select == mIsSelected && !force) return;
  mIsSelected = select;
  m_Frame->set_spriteName(Lower(KVL::Format("frm_list_{0}", select ? "on" : "off")));
}

// A click does not mark the row itself. It passes the key up, and the category row then updates
// all its sub rows together; a row that is already selected only plays the sound.
void UIContentStatsMenuSub::OnSelectSubContent() {
  modes::SoundA();
  if (mIsSelected || !mHandler) return;
  mHandler(mKey);
}

// ---- category row -------------------------------------------------------------------------------

void UIContentStatsMenu::Init(const ContentStatMenuProperty& property,
                              std::function<void(UIContentStatsMenu&)> onContent,
                              std::function<void(eContentStatsUI_TabFlag, int)> onSub) {
  // Stored before the SetSelect call at the end, because ContentType reads it when the icon name
  // is built.
  mProperty = property;
  mOnContent = std::move(onContent);
  mOnSub = std::move(onSub);
  engine::Ref<UIContentStatsMenu> self(this);
  // A category without a sub list, such as Arena, gets a count of 0 and so no sub rows.
  const size_t count = property.m_SubCategoryKeyList ? property.m_SubCategoryKeyList->size() : 0;
  mSubContentsList = modes::MakeSubRows<UIContentStatsMenuSub>(
      *m_SubTemplate, count, [&](UIContentStatsMenuSub& sub, size_t i) {
        sub.Init(property.m_TabType, (*property.m_SubCategoryKeyList)[i], [self](int key) {
          if (self) self->SetSelectSubContents(key);
        });
      });
  m_ContentsName->set_text(GlobalData::GetLocalizeText("PAGE_ContentStats_Menu_" +
                                                       content_stats::Name(property.m_TabType)));
  SetSelect(false, true);
}

// After this ContentType returns None, until the next Init stores a property again.
void UIContentStatsMenu::UnInit() {
  modes::DestroyRowCopies(mSubContentsList);
  mProperty.reset();
  mIsSelected = false;
}

// Redraws the row and opens or closes its sub rows. Turning a row on also selects its first sub
// key and so notifies the menu; turning it off notifies nobody, which lets Init draw the off state
// quietly.
void UIContentStatsMenu::SetSelect(bool select, bool force) {
  if (select == mIsSelected && !force) return;
  mIsSelected = select;
  const char* state = select ? "on" : "off";
  m_Frame->set_spriteName(Lower(KVL::Format("frm_category_{0}", state)));
  m_Icon->set_spriteName(
      Lower(KVL::Format("icon_category_{0}_{1}", content_stats::Name(ContentType()), state)));
  ShowSubCategory(select);
  if (!select) return;
  const bool hasSubs =
      mProperty && mProperty->m_SubCategoryKeyList && !mProperty->m_SubCategoryKeyList->empty();
  // Categories without sub rows report key 0, so the page still hears about the choice. Raid
  // starts with key 1, the front of its list.
  SetSelectSubContents(hasSubs ? mProperty->m_SubCategoryKeyList->front().int_key : 0);
}

void UIContentStatsMenu::ShowSubCategory(bool show) {
  for (engine::Ref<UIContentStatsMenuSub>& sub : mSubContentsList) {
    if (sub) sub->gameObject().SetActive(show);
  }
  m_Table->Reposition();
}

// Marks the sub row whose key matches, clears the others and reports the pair. For Raid, key 3
// turns off the row with key 1, turns on the row with key 3 and calls mOnSub with Raid and 3.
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
  // Each flag is asked for separately and joined with OR, so Categories works from a single value
  // and needs no player data.
  int32_t bits = 0;
  for (C flag : {C::Heavenial, C::Arena, C::Raid, C::Raid2, C::SoulTower, C::SoulTower2}) {
    if (PlayerData::Instance().HasContentStatsUIConditionFlag(flag))
      bits |= static_cast<int32_t>(flag);
  }
  mListProp = content_stats::Categories(static_cast<C>(bits));
  engine::Ref<UIPageContentStatsElementMenu> self(this);
  mListContents = modes::MakeCategoryRows<UIContentStatsMenu>(
      *m_Template, mListProp.size(), m_Table, [&](UIContentStatsMenu& row, size_t i) {
        row.Init(
            mListProp[i],
            [self](UIContentStatsMenu& chosen) {
              if (self) self->OnSelectContent(chosen);
            },
            [self](eContentStatsUI_TabFlag category, int key) {
              if (self) self->OnSelectSubContent(category, key);
            });
      });
  m_Table->Reposition();
}

void UIPageContentStatsElementMenu::UnInit() {
  modes::DestroyRowCopies(mListContents);
  mListProp.clear();
}

// Falls back to the first row when the category is not on offer, so a page asking for an absent
// tab still opens on something. With no rows at all it does nothing.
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
  modes::ChooseOnly(mListContents, chosen);
  // Opened or closed sub rows can change the space a category takes, so the outer table is laid
  // out again after the choice.
  m_Table->Reposition();
}

void UIPageContentStatsElementMenu::OnSelectSubContent(eContentStatsUI_TabFlag category, int key) {
  if (mPageContentStats) mPageContentStats->OnSelectSubContent(category, key);
}
