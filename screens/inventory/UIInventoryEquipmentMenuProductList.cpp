#include "screens/inventory/UIInventoryEquipmentMenuProductList.h"

#include <algorithm>
#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "player/PlayerEquipData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/inventory/UIPageInventoryEquipment.h"
#include "ui/SoundPort.h"

namespace {

MenuParams One(int32_t value) { return std::make_shared<const ValueArray>(ValueArray{value}); }

}  // namespace

std::vector<const EquipmentInfo*> EquipmentRecipes(eEQUIP_SOCKET_TYPE socket, bool set, int maxGrade, int grade) {
  std::vector<const EquipmentInfo*> recipes;
  for (const EquipmentInfo& row : EquipmentInfoManager::Instance().Values()) {
    if (row.SocketType != socket || row.ProductionCost <= 0 || row.Grade > maxGrade) continue;
    if (row.HasEquipmentSet(true) != set) continue;
    if (grade > 0 && row.Grade != grade) continue;
    recipes.push_back(&row);
  }
  const PlayerEquipData& model = PlayerEquipData::Instance();
  std::stable_sort(recipes.begin(), recipes.end(), [&model](const EquipmentInfo* a, const EquipmentInfo* b) {
    const bool ca = model.IsEnablecompositeness(a->IDN);
    const bool cb = model.IsEnablecompositeness(b->IDN);
    if (ca != cb) return ca;
    return a->Grade > b->Grade;
  });
  return recipes;
}

// ---- default menu

void UIInventoryEquipmentMenuDefaultProductButton::Init(UIInventoryEquipmentMenuDefault& menu) {
  mMenuDefault = &menu;
  SetShowWing(false);
  if (m_ProductName) {
    m_ProductName->set_text(GlobalData::GetLocalizeText(KVL::Format("PAGE_Inventory_Product_{0}", KVL::EnumText::ToString(m_SocketType))));
  }
}

void UIInventoryEquipmentMenuDefaultProductButton::SetShowWing(bool show) {
  if (m_Wing) m_Wing->set_alpha(show ? 1.0f : 0.0f);
}

void UIInventoryEquipmentMenuDefaultProductButton::OnClickedThisButton() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (UIInventoryEquipmentMenuDefault* menu = mMenuDefault.get()) menu->GotoProductList(m_SocketType);
}

void UIInventoryEquipmentMenuDefault::Init(UIPageInventoryMenuManager& manager) {
  UIPageInventoryMenu::Init(manager);
  m_MenuName = UIPageInventoryEquipment::MENU_DEFAULT;
  mIsGeneralOnly = PlayerEquipData::Instance().mEquipmentConfig().HasFlag(eEquipmentConfigHasFlag::EquipSetProductDisable);
  if (m_GeneralOnlyRoot) m_GeneralOnlyRoot->set_alpha(mIsGeneralOnly ? 1.0f : 0.0f);
  if (m_MultiRoot) m_MultiRoot->gameObject().SetActive(!mIsGeneralOnly);
  for (const auto& button : m_ProductButtons) {
    if (button) button->Init(*this);
  }
  Refresh(true);
}

void UIInventoryEquipmentMenuDefault::Refresh(bool update) {
  const bool set = mCurrentEquipmentType == eEquipmentType::Set;
  if (m_GeneralEquipmentButton) m_GeneralEquipmentButton->set_activeIndex(set ? 0 : 1);
  if (m_SetEquipmentButton) m_SetEquipmentButton->set_activeIndex(set ? 1 : 0);
  const int maxGrade = PlayerEquipData::Instance().GetProductMaxGrade();
  for (const auto& button : m_ProductButtons) {
    if (!button) continue;
    // In set mode a socket type without any set recipe has no button.
    if (update) button->gameObject().SetActive(!set || !EquipmentRecipes(button->m_SocketType, true, maxGrade, 0).empty());
    button->SetShowWing(set);
  }
}

void UIInventoryEquipmentMenuDefault::OnGeneralEquipmentClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  mCurrentEquipmentType = eEquipmentType::General;
  Refresh(true);
}

void UIInventoryEquipmentMenuDefault::OnSetEquipmentClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mIsGeneralOnly) return;
  mCurrentEquipmentType = eEquipmentType::Set;
  Refresh(true);
}

void UIInventoryEquipmentMenuDefault::GotoProductList(eEQUIP_SOCKET_TYPE socket) {
  if (!mMenuManager) return;
  const bool set = mCurrentEquipmentType == eEquipmentType::Set;
  mMenuManager->TabChange(set ? UIPageInventoryEquipment::MENU_SET_PRODUCT_LIST : UIPageInventoryEquipment::MENU_PRODUCT_LIST,
                          One(static_cast<int32_t>(socket)));
}

// ---- recipe row

void UIInventoryEquipmentMenuProductListContent::Setup(const EquipmentInfo& row) {
  mEquipmentIDN = row.IDN;
  if (m_EquipmentName) m_EquipmentName->set_text(UIColor::GetColorizeEquipString(row.NameKey, row.Grade, 0, false));
  if (m_EquipmentHaveCount) m_EquipmentHaveCount->set_text(std::to_string(PlayerEquipData::Instance().GetPossessionCount(row.IDN)));
  if (m_Enalbe) m_Enalbe->set_alpha(PlayerEquipData::Instance().IsEnablecompositeness(row.IDN) ? 1.0f : 0.0f);
}

void UIInventoryEquipmentMenuProductListContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (auto* list = dynamic_cast<UIInventoryEquipmentMenuProductList*>(mOwner.get())) list->OnEquipmentClicked(mEquipmentIDN);
}

// ---- lists

int UIInventoryEquipmentMenuProductList::ChooseGrade(eEQUIP_SOCKET_TYPE socket, int maxGrade) {
  int highest = 0;
  for (const EquipmentInfo* row : EquipmentRecipes(socket, false, maxGrade, 0)) highest = std::max(highest, row->Grade);
  if (highest < 1) return 1;
  for (const EquipmentInfo* row : EquipmentRecipes(socket, false, maxGrade, highest)) {
    if (PlayerEquipData::Instance().IsEnablecompositeness(row->IDN)) return highest;
  }
  return 1;
}

void UIInventoryEquipmentMenuProductList::Init(UIPageInventoryMenuManager& manager) {
  UIPageInventoryMenu::Init(manager);
  m_MenuName = m_IsSetList ? UIPageInventoryEquipment::MENU_SET_PRODUCT_LIST : UIPageInventoryEquipment::MENU_PRODUCT_LIST;
  mMaxGrade = PlayerEquipData::Instance().GetProductMaxGrade();
  if (!m_EquipmentScrollView) return;
  engine::Ref<UIInventoryEquipmentMenuProductList> self(this);
  m_EquipmentScrollView->Init<UIInventoryEquipmentMenuProductListContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIInventoryEquipmentMenuProductListContent>()) content->Init(*self);
        }
      },
      nullptr,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          auto* content = row->ItemComponent<UIInventoryEquipmentMenuProductListContent>();
          if (!row->NeedRefresh || content == nullptr || index < 0 || index >= static_cast<int>(self->mEquipmentInfoList.size())) continue;
          row->Target->set_name("Recipe_" + std::to_string(index));
          content->Setup(*self->mEquipmentInfoList[static_cast<size_t>(index)]);
        }
      });
}

void UIInventoryEquipmentMenuProductList::UnInit() {
  if (m_EquipmentScrollView) m_EquipmentScrollView->ItemDestroy();
}

void UIInventoryEquipmentMenuProductList::Show(MenuParams params) {
  UIPageInventoryMenu::Show(params);
  const int32_t* value = params && !params->empty() ? (*params)[0].As<int32_t>() : nullptr;
  const auto socket = value != nullptr ? static_cast<eEQUIP_SOCKET_TYPE>(*value) : eEQUIP_SOCKET_TYPE::None;
  if (socket != mCurrentEquipmentType && !m_IsSetList) mSelectedGrade = ChooseGrade(socket, mMaxGrade);
  mCurrentEquipmentType = socket;
  if (m_Title) {
    m_Title->set_text(GlobalData::GetLocalizeText(KVL::Format("PAGE_Inventory_ProductList_{0}", KVL::EnumText::ToString(socket))));
  }
  Refresh(mSelectedGrade);
  if (m_EquipmentScrollView) m_EquipmentScrollView->ResetPosition();
}

void UIInventoryEquipmentMenuProductList::Hide(bool reset) {
  UIPageInventoryMenu::Hide(reset);
  if (reset) {
    mSelectedGrade = 1;
    mCurrentEquipmentType = eEQUIP_SOCKET_TYPE::None;
  }
}

void UIInventoryEquipmentMenuProductList::Refresh(int grade) {
  mSelectedGrade = grade;
  mEquipmentInfoList = EquipmentRecipes(mCurrentEquipmentType, m_IsSetList, mMaxGrade, m_IsSetList ? 0 : grade);
  if (m_EquipmentScrollView) m_EquipmentScrollView->Refresh(static_cast<int>(mEquipmentInfoList.size()));
  for (size_t i = 0; i < m_GradeButtons.size(); ++i) {
    if (!m_GradeButtons[i]) continue;
    const int buttonGrade = static_cast<int>(i) + 1;
    m_GradeButtons[i]->gameObject().SetActive(!m_IsSetList && buttonGrade <= mMaxGrade);
    m_GradeButtons[i]->set_activeIndex(buttonGrade == mSelectedGrade ? 1 : 0);
  }
}

engine::GameObject* UIInventoryEquipmentMenuProductList::GetProduct(int32_t equipmentIdn) {
  const auto found = std::find_if(mEquipmentInfoList.begin(), mEquipmentInfoList.end(),
                                  [equipmentIdn](const EquipmentInfo* row) { return row->IDN == equipmentIdn; });
  if (found != mEquipmentInfoList.end()) std::rotate(mEquipmentInfoList.begin(), found, found + 1);
  if (!m_EquipmentScrollView) return nullptr;
  m_EquipmentScrollView->Refresh(static_cast<int>(mEquipmentInfoList.size()));
  m_EquipmentScrollView->ResetPosition();
  DP2ListItemBase* first = m_EquipmentScrollView->GetItem(0);
  auto* content = first != nullptr ? first->ItemComponent<UIInventoryEquipmentMenuProductListContent>() : nullptr;
  return content != nullptr && content->EquipmentIDN() == equipmentIdn ? first->Target.get() : nullptr;
}

engine::GameObject* UIInventoryEquipmentMenuProductList::GetGuideGradeButton() const {
  if (m_GradeButtons.size() < 2 || !m_GradeButtons[1]) return nullptr;
  engine::GameObject& button = m_GradeButtons[1]->gameObject();
  return button.activeInHierarchy() ? &button : nullptr;
}

void UIInventoryEquipmentMenuProductList::OnChangeGradeClicked(int grade) {
  Refresh(grade);
  if (m_EquipmentScrollView) m_EquipmentScrollView->ResetPosition();
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CustomEvent("OnChangeGradeClicked", this);
}

void UIInventoryEquipmentMenuProductList::OnEquipmentClicked(int32_t idn) {
  if (mMenuManager) mMenuManager->TabChange(UIPageInventoryEquipment::MENU_PRODUCT, One(idn));
}

void UIInventoryEquipmentMenuProductListGradeButton::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (UIInventoryEquipmentMenuProductList* list = m_List.get()) list->OnChangeGradeClicked(Grade);
}
