#include "screens/inventory/UIPageInventoryGameItem.h"

#include <algorithm>
#include <string>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/GameItemInfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "kvl/data/Format.h"
#include "player/PlayerGameItemData.h"
#include "screens/inventory/POPUP_ItemManagement.h"
#include "ui/SoundPort.h"

namespace {

// Every function but None, in value order.
constexpr eGameItem_FunctionType kFunctions[] = {
    eGameItem_FunctionType::DungeonGold_AddRate, eGameItem_FunctionType::DungeonEXP_AddRate,
    eGameItem_FunctionType::DungeonItem_AddRate, eGameItem_FunctionType::DungeonCardPiece_AddRate,
    eGameItem_FunctionType::EXP_User,           eGameItem_FunctionType::EXP_Card,
    eGameItem_FunctionType::SoulTowerSweep,     eGameItem_FunctionType::Reward,
    eGameItem_FunctionType::NicknameChange};

std::string BuffName(eGameItem_FunctionType function) {
  return GlobalData::GetLocalizeText(KVL::Format("PAGE_Inventory_GameItem_Buff_{0}", KVL::EnumText::ToString(function)));
}

// The distinct item idns of the records, in first-seen order.
std::vector<int32_t> DistinctIdns(const std::vector<CS_GameItemUsedData>& records) {
  std::vector<int32_t> idns;
  for (const CS_GameItemUsedData& r : records) {
    if (std::find(idns.begin(), idns.end(), r.item_idn) == idns.end()) idns.push_back(r.item_idn);
  }
  return idns;
}

}  // namespace

// ---- list row

void UIInventoryGameItemContent::Setup(UIPageInventoryGameItem& tab, const CS_GameItemData& item) {
  mTab = &tab;
  mIdn = item.item_idn;
  if (m_Name) m_Name->set_text(GameItemInfo::GetGameItemInfo(mIdn, GameItemInfo::eGameItemInfoCategory::Name));
  if (m_Count) m_Count->set_text(std::to_string(item.item_count));
}

void UIInventoryGameItemContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (UIPageInventoryGameItem* tab = mTab.get()) tab->OnGameItemClicked(mIdn);
}

// ---- buff line

void UIInventoryGameItemBuffContent::Setup(UIPageInventoryMenu* menu, eGameItem_FunctionType function,
                                           const std::string& name, float value, KVL::DateTime endTime) {
  mMenu = menu;
  mFunction = function;
  mEndTime = endTime;
  if (m_BuffName) m_BuffName->set_text(name);
  if (m_BuffValue) m_BuffValue->set_text(GlobalData::GetLocalizeText("PAGE_Inventory_GameItem_BuffValue", value));
  tmpCheckSeconds = 0.0f;
  ShowLeftTime();
}

void UIInventoryGameItemBuffContent::ShowLeftTime() {
  if (m_BuffLeftTime) {
    m_BuffLeftTime->set_text(
        GlobalData::GetLocalizeText("PAGE_Inventory_LeftTime", TolvTime::ParserShort(mEndTime - TolvTime::REAL_TIME(), false)));
  }
}

void UIInventoryGameItemBuffContent::Update() {
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds < 1.0f) return;
  tmpCheckSeconds = 0.0f;
  ShowLeftTime();
}

void UIInventoryGameItemBuffContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (auto* menu = dynamic_cast<UIInventoryGameItemMenuDefault*>(mMenu.get())) menu->OnBuffClicked(mFunction);
}

// ---- menus

void UIInventoryGameItemBuffMenu::Show(MenuParams params) {
  UIPageInventoryMenu::Show(std::move(params));
  Refresh();
}

void UIInventoryGameItemBuffMenu::Hide(bool reset) {
  ClearRows();
  UIPageInventoryMenu::Hide(reset);
}

void UIInventoryGameItemBuffMenu::UnInit() {
  ClearRows();
  UIPageInventoryMenu::UnInit();
}

void UIInventoryGameItemBuffMenu::ClearRows() {
  for (auto& row : mRows) {
    if (row) engine::Destroy(&row->gameObject());
  }
  mRows.clear();
}

UIInventoryGameItemBuffContent* UIInventoryGameItemBuffMenu::AddRow() {
  if (!m_RowTemplate || !m_Grid) return nullptr;
  m_RowTemplate->gameObject().SetActive(false);
  engine::GameObject& copy = engine::Instantiate(m_RowTemplate->gameObject(), &m_Grid->transform());
  copy.set_name("Buff_" + std::to_string(mRows.size()));
  copy.SetActive(true);
  auto* row = copy.GetComponent<UIInventoryGameItemBuffContent>();
  if (row != nullptr) mRows.emplace_back(*row);
  return row;
}

void UIInventoryGameItemBuffMenu::ShowEmpty(bool empty) {
  if (m_BuffNotActive) m_BuffNotActive->set_alpha(empty ? 1.0f : 0.0f);
  if (m_Grid) m_Grid->Reposition();
}

void UIInventoryGameItemMenuDefault::Refresh() {
  ClearRows();
  PlayerGameItemData& model = PlayerGameItemData::Instance();
  const std::vector<CS_GameItemUsedData> all = model.GetCopiedUsedItemList();
  const GameItemInfoManager& rows = GameItemInfoManager::Instance();
  for (eGameItem_FunctionType function : kFunctions) {
    const std::vector<CS_GameItemUsedData> active = model.GetUsedItembyFunction(function);
    if (active.empty()) continue;
    float value = 0.0f;
    KVL::DateTime end = KVL::DateTime::MinValue();
    for (int32_t idn : DistinctIdns(active)) {
      const auto records = static_cast<int>(std::count_if(all.begin(), all.end(), [idn](const CS_GameItemUsedData& r) { return r.item_idn == idn; }));
      value += rows.GetBuffValue(idn, records);
      end = std::max(end, model.GetMaxDeleteTimeByUsedItem(idn));
    }
    if (UIInventoryGameItemBuffContent* row = AddRow()) row->Setup(this, function, BuffName(function), value, end);
  }
  ShowEmpty(RowCount() == 0);
}

void UIInventoryGameItemMenuDefault::OnBuffClicked(eGameItem_FunctionType function) {
  if (mMenuManager) {
    mMenuManager->TabChange(UIPageInventoryGameItem::MENU_GAME_ITEM, std::make_shared<const ValueArray>(ValueArray{function}));
  }
}

void UIInventoryGameItemMenuGameItem::Show(MenuParams params) {
  mFunctionType = eGameItem_FunctionType::None;
  if (params && !params->empty()) {
    if (const auto* function = (*params)[0].As<eGameItem_FunctionType>()) mFunctionType = *function;
  }
  if (m_Title) m_Title->set_text(BuffName(mFunctionType));
  UIInventoryGameItemBuffMenu::Show(std::move(params));
}

void UIInventoryGameItemMenuGameItem::Refresh() {
  ClearRows();
  const std::vector<CS_GameItemUsedData> active = PlayerGameItemData::Instance().GetUsedItembyFunction(mFunctionType);
  for (int32_t idn : DistinctIdns(active)) {
    const auto records = static_cast<int>(std::count_if(active.begin(), active.end(), [idn](const CS_GameItemUsedData& r) { return r.item_idn == idn; }));
    KVL::DateTime end = KVL::DateTime::MinValue();
    for (const CS_GameItemUsedData& r : active) {
      if (r.item_idn == idn) end = std::max(end, r.expire_time);
    }
    const std::string name = GameItemInfo::GetGameItemInfo(idn, GameItemInfo::eGameItemInfoCategory::Name);
    if (UIInventoryGameItemBuffContent* row = AddRow()) {
      row->Setup(this, mFunctionType, name, GameItemInfoManager::Instance().GetBuffValue(idn, records), end);
    }
  }
  ShowEmpty(RowCount() == 0);
}

// ---- tab

void UIPageInventoryGameItem::SortList(std::vector<GameItemContainer>& list) {
  std::stable_sort(list.begin(), list.end(), [](const GameItemContainer& a, const GameItemContainer& b) {
    const auto fa = static_cast<int32_t>(a.m_GameItemInfo->OptionFunction);
    const auto fb = static_cast<int32_t>(b.m_GameItemInfo->OptionFunction);
    if (fa != fb) return fa > fb;
    return a.m_GameItemData.item_idn > b.m_GameItemData.item_idn;
  });
}

void UIPageInventoryGameItem::Begin() {
  InventoryTabBody::Begin();
  if (m_MenuManager) m_MenuManager->Init(nullptr);
  PlayerGameItemData::Instance().GetGameItemList();
}

void UIPageInventoryGameItem::Show() {
  InventoryTabBody::Show();
  Refresh();
  mRunLateUpdate = true;
  mForceLateUpdate = true;
}

void UIPageInventoryGameItem::Hide() {
  InventoryTabBody::Hide();
  mRunLateUpdate = false;
}

void UIPageInventoryGameItem::Refresh() {
  mHaveGameItemList.clear();
  const GameItemInfoManager& rows = GameItemInfoManager::Instance();
  for (const CS_GameItemData& item : PlayerGameItemData::Instance().GetGameItemList()) {
    const GameItemInfo* row = rows.GetInfoByIntKey(item.item_idn);
    if (row != nullptr) mHaveGameItemList.push_back({item, row});
  }
  SortList(mHaveGameItemList);
  if (m_MenuManager) m_MenuManager->Refresh();
  ClearRows();
  if (m_GameItemConentTemplate && m_GameItemGrid) {
    m_GameItemConentTemplate->gameObject().SetActive(false);
    for (size_t i = 0; i < mHaveGameItemList.size(); ++i) {
      engine::GameObject& copy = engine::Instantiate(m_GameItemConentTemplate->gameObject(), &m_GameItemGrid->transform());
      copy.set_name("GameItem_" + std::to_string(i));
      copy.SetActive(true);
      if (auto* row = copy.GetComponent<UIInventoryGameItemContent>()) {
        row->Setup(*this, mHaveGameItemList[i].m_GameItemData);
        mRows.emplace_back(*row);
      }
    }
    m_GameItemGrid->Reposition();
  }
  if (m_NotHaveGameItemText) m_NotHaveGameItemText->set_alpha(mHaveGameItemList.empty() ? 1.0f : 0.0f);
}

void UIPageInventoryGameItem::ClearRows() {
  for (auto& row : mRows) {
    if (row) engine::Destroy(&row->gameObject());
  }
  mRows.clear();
}

void UIPageInventoryGameItem::Update() {
  if (!mRunLateUpdate) return;
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (!mForceLateUpdate && tmpCheckSeconds < 1.0f) return;
  mForceLateUpdate = false;
  tmpCheckSeconds = 0.0f;
  if (PlayerGameItemData::Instance().CheckAndRemoveExpiredItems()) Refresh();
}

void UIPageInventoryGameItem::UnInit() {
  mRunLateUpdate = false;
  ClearRows();
  if (m_MenuManager) m_MenuManager->UnInit();
}

void UIPageInventoryGameItem::OnGameItemClicked(int32_t idn) {
  if (GameItemInfoManager::Instance().GetInfoByIntKey(idn) == nullptr) return;
  engine::Ref<UIPageInventoryGameItem> self(this);
  const auto refresh = [self]() {
    if (self) self->Refresh();
  };
  POPUP_ItemManagement::OpenPopupOnGameItem(idn, refresh, [self](int, const ValueArray&) {
    if (self) self->Refresh();
  });
}
