/*
 * Leads the player from a socket type to one craftable piece of equipment. A socket button passes
 * its type up to the default menu, which asks the menu manager to change tab with that type as the
 * sole parameter; the general or set list reads it back in Show and rebuilds its recipe vector
 * through EquipmentRecipes. The scroll panels then pull from that vector through callbacks
 * installed in Init, so Init must come before Show, and the vector must be replaced before a panel
 * is refreshed. Clicks on recipe rows travel the other way, from row to owning list to manager,
 * carrying the equipment's IDN.
 */
#include "screens/inventory/UIInventoryEquipmentMenuProductList.h"

#include <algorithm>
#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UIPanel.h"
#include "kvl/data/AsciiText.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "player/PlayerEquipData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/inventory/UIPageInventoryEquipment.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/Tooltip_Equipment.h"

namespace {

// Wraps one number as menu parameters. The lists' Show reads the first entry with As<int32_t>, so
// enum values have to be cast to int32_t before they are passed here.
MenuParams One(int32_t value) {
  return std::make_shared<const ValueArray>(ValueArray{value});
}

}  // namespace

// Filters the equipment table and then sorts what is left. The result holds pointers to the
// manager's own rows, so callers must not delete them. An empty result is normal, for instance for
// a socket type without set recipes.
std::vector<const EquipmentInfo*> EquipmentRecipes(eEQUIP_SOCKET_TYPE socket, bool set,
                                                   int maxGrade, int grade) {
  std::vector<const EquipmentInfo*> recipes;
  for (const EquipmentInfo& row : EquipmentInfoManager::Instance().Values()) {
    // A production cost of 0 or less marks a row that cannot be crafted, so it never becomes a
    // recipe.
    if (row.SocketType != socket || row.ProductionCost <= 0 || row.Grade > maxGrade) continue;
    if (row.HasEquipmentSet(true) != set) continue;
    // A grade of 0 or less switches this filter off; the set list and ChooseGrade use that to get
    // all grades up to maxGrade.
    if (grade > 0 && row.Grade != grade) continue;
    recipes.push_back(&row);
  }
  const PlayerEquipData& model = PlayerEquipData::Instance();
  // The sort is stable, so recipes equal in both keys keep their table order and do not swap
  // places between refreshes. Example: craftable grade 2, uncraftable grade 5 and craftable grade
  // 3 come out as craftable 3, craftable 2, uncraftable 5.
  std::stable_sort(recipes.begin(), recipes.end(),
                   [&model](const EquipmentInfo* a, const EquipmentInfo* b) {
                     const bool ca = model.IsEnablecompositeness(a->IDN);
                     const bool cb = model.IsEnablecompositeness(b->IDN);
                     if (ca != cb) return ca;
                     return a->Grade > b->Grade;
                   });
  return recipes;
}

// ---- default menu

namespace {

using KVL::Ascii::Lower;

void Preset(const engine::Ref<UILabel>& label, const char* preset) {
  if (label) label->ApplyColorPreset(preset);
}

}  // namespace

void UIInventoryEquipmentMenuDefaultProductButton::Init(UIInventoryEquipmentMenuDefault& menu) {
  mMenuDefault = &menu;
  const std::string socket = KVL::EnumText::ToString(m_SocketType);
  // The icon's sprite name takes the socket name in lower case, while the text key below keeps the
  // enum's own spelling. The title icons of the two lists also keep it, so the forms are not
  // interchangeable.
  if (m_ProductIcon) m_ProductIcon->set_spriteName(KVL::Format("ico_{0}", Lower(socket)));
  SetShowWing(false);
  if (m_ProductName) m_ProductName->SetText(KVL::Format("PAGE_Inventory_Product_{0}", socket));
}

void UIInventoryEquipmentMenuDefaultProductButton::SetShowWing(bool show) {
  // Hides the wing through its alpha, which leaves its game object active.
  if (m_Wing) m_Wing->set_alpha(show ? 1.0f : 0.0f);
}

void UIInventoryEquipmentMenuDefaultProductButton::OnClickedThisButton() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (UIInventoryEquipmentMenuDefault* menu = mMenuDefault.get())
    menu->GotoProductList(m_SocketType);
}

void UIInventoryEquipmentMenuDefault::Init(UIPageInventoryMenuManager& manager) {
  UIPageInventoryMenu::Init(manager);
  m_MenuName = UIPageInventoryEquipment::MENU_DEFAULT;
  // Read before the Refresh at the end of Init, which picks between the single-button and
  // two-button header by this flag.
  mIsGeneralOnly = PlayerEquipData::Instance().mEquipmentConfig().HasFlag(
      eEquipmentConfigHasFlag::EquipSetProductDisable);
  if (m_GeneralOnlyRoot) m_GeneralOnlyRoot->gameObject().SetActive(mIsGeneralOnly);
  if (m_MultiRoot) m_MultiRoot->gameObject().SetActive(!mIsGeneralOnly);
  for (const auto& button : m_ProductButtons) {
    if (button) button->Init(*this);
  }
  Refresh(true);
}

// Redraws the header for the current equipment type. Only with update set does it recompute which
// socket buttons are visible, which costs a table scan per button in set mode; the parameterless
// overload skips that.
void UIInventoryEquipmentMenuDefault::Refresh(bool update) {
  const bool set = mCurrentEquipmentType == eEquipmentType::Set;
  const int maxGrade = PlayerEquipData::Instance().GetProductMaxGrade();
  if (set) {
    if (m_GeneralEquipmentButton) m_GeneralEquipmentButton->set_activeIndex(0);
    if (m_SetEquipmentButton) m_SetEquipmentButton->set_activeIndex(1);
    Preset(m_GeneralEquipmentText, "BeigeStrong");
    Preset(m_SetEquipmentText, "White");
  } else if (mIsGeneralOnly) {
    if (m_GenealOnlyEquipmentButton) m_GenealOnlyEquipmentButton->set_activeIndex(1);
    Preset(m_GeneralOnlyEquipmentText, "White");
  } else {
    if (m_GeneralEquipmentButton) m_GeneralEquipmentButton->set_activeIndex(1);
    if (m_SetEquipmentButton) m_SetEquipmentButton->set_activeIndex(0);
    Preset(m_GeneralEquipmentText, "White");
    Preset(m_SetEquipmentText, "BeigeStrong");
  }
  if (update) {
    for (const auto& button : m_ProductButtons) {
      // In set mode a socket type without any set recipe has no button.
      if (button)
        button->gameObject().SetActive(
            !set || !EquipmentRecipes(button->m_SocketType, true, maxGrade, 0).empty());
    }
    // The grid is laid out after the buttons have been switched on or off, so that the layout
    // follows the new visibility.
    if (m_ProductButtonsGrid) m_ProductButtonsGrid->Reposition();
  }
  // Has to follow the visibility pass, since it looks at activeSelf. Hidden buttons keep their old
  // wing state until a later refresh shows them.
  for (const auto& button : m_ProductButtons) {
    if (button && button->gameObject().activeSelf()) button->SetShowWing(set);
  }
}

void UIInventoryEquipmentMenuDefault::OnGeneralEquipmentClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  mCurrentEquipmentType = eEquipmentType::General;
  Refresh(true);
}

void UIInventoryEquipmentMenuDefault::OnSetEquipmentClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // The click sound has already played, but the type stays General, so the set list cannot be
  // opened from here.
  if (mIsGeneralOnly) return;
  mCurrentEquipmentType = eEquipmentType::Set;
  Refresh(true);
}

// The tab depends on the current equipment type, while the parameter is the socket type in both
// cases.
void UIInventoryEquipmentMenuDefault::GotoProductList(eEQUIP_SOCKET_TYPE socket) {
  if (!mMenuManager) return;
  const bool set = mCurrentEquipmentType == eEquipmentType::Set;
  mMenuManager->TabChange(set ? UIPageInventoryEquipment::MENU_SET_PRODUCT_LIST
                              : UIPageInventoryEquipment::MENU_PRODUCT_LIST,
                          One(static_cast<int32_t>(socket)));
}

// ---- recipe row

namespace {

// The template row's icon: placed once into its equipment parent, copied with every row.
UI_Equip* PlaceTemplateIcon(UIInventoryEquipmentMenuProductListContent* row) {
  // Must run before InitRecipeList: the rows do not create icons themselves but look for one under
  // their equipment parent. Returns null when the template, its parent or the prefab manager is
  // absent, and the rows then show text only.
  if (row == nullptr || !row->m_EquipmentParent) return nullptr;
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_Equip* icon = prefabs != nullptr
                       ? prefabs->GetUI<UI_Equip>("UI_Equip", row->m_EquipmentParent.get())
                       : nullptr;
  if (icon == nullptr) return nullptr;
  // Clicks on the icon are turned off here and again in each row's Init, as the row's own OnClick
  // handles the choice.
  icon->ClickEnable(false, nullptr);
  icon->AddWidgetsDepth(20, -1);
  return icon;
}

}  // namespace

void UIInventoryEquipmentMenuProductListContent::Init(UIPageInventoryMenu& owner) {
  mUIInventoryEquipmentMenuProductList = &owner;
  // A repeated call renews the owner but keeps the icon already found. Without a child under the
  // parent mEquipment stays null, which Setup tolerates.
  if (mEquipment || !m_EquipmentParent || m_EquipmentParent->transform().childCount() == 0) return;
  mEquipment = m_EquipmentParent->transform().GetChild(0)->gameObject().GetComponent<UI_Equip>();
  if (mEquipment) {
    mEquipment->Init();
    mEquipment->ClickEnable(false, nullptr);
  }
}

// Fills the row for one recipe. Rows are reused for other recipes, so every visible part is set
// again, and mEquipmentIDN is stored for OnClick and for the list's GetProduct check.
void UIInventoryEquipmentMenuProductListContent::Setup(const EquipmentInfo& row) {
  mEquipmentIDN = row.IDN;
  if (mEquipment) {
    mEquipment->Setup(&row);
    mEquipment->SetShow(true);
  }
  if (m_EquipmentName) m_EquipmentName->set_text(Tooltip_Equipment::GetName(&row, 0));
  if (m_EquipmentHaveCount)
    m_EquipmentHaveCount->set_text(Tooltip_Equipment::GetHaveInfo(row.IDN, 0));
  // Clears the mark first, so a reused row does not keep the one of its previous recipe. Only a
  // craftable recipe starts the alpha animation again.
  if (m_Enalbe) m_Enalbe->set_alpha(0.0f);
  if (!m_AlphaAni) return;
  if (PlayerEquipData::Instance().IsEnablecompositeness(row.IDN)) {
    // The animation is rewound before it plays, as a reused row may have stopped anywhere in its
    // cycle.
    m_AlphaAni->set_enabled(true);
    m_AlphaAni->ResetToBeginning();
    m_AlphaAni->PlayForward();
  } else {
    m_AlphaAni->set_enabled(false);
  }
}

void UIInventoryEquipmentMenuProductListContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // The owner is kept as the common base class, and the two list classes do not derive from each
  // other, so at most one of the casts below succeeds. A further kind of owner would need its own
  // branch here.
  UIPageInventoryMenu* owner = mUIInventoryEquipmentMenuProductList.get();
  if (auto* list = dynamic_cast<UIInventoryEquipmentMenuProductList*>(owner))
    list->OnEquipmentClicked(mEquipmentIDN);
  if (auto* list = dynamic_cast<UIInventoryEquipmentMenuProducListSetEquipment*>(owner))
    list->OnEquipmentClicked(mEquipmentIDN);
}

// ---- general list

namespace {

// Installs the row callbacks shared by both recipe lists; Menu only has to offer EquipmentInfoList
// and be a UIPageInventoryMenu. The callbacks hold a reference to the menu and test it on each
// call, because the panel may call them long after this function has returned.
template <class Menu>
void InitRecipeList(Menu& menu, UIDraggablePanel2& list) {
  engine::Ref<Menu> self(&menu);
  list.Init<UIInventoryEquipmentMenuProductListContent>(
      1,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIInventoryEquipmentMenuProductListContent>())
            content->Init(*self);
        }
      },
      nullptr,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        // Taken anew on each call, so the rows follow whatever vector the menu holds at that
        // moment.
        const auto& recipes = self->EquipmentInfoList();
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          auto* content = row->ItemComponent<UIInventoryEquipmentMenuProductListContent>();
          // Only rows flagged NeedRefresh are filled, which is why the menus set that flag on all
          // rows before they refresh the panel. The index test covers rows that lie outside the
          // current vector, for example index 4 when only 3 recipes are left.
          if (!row->NeedRefresh || content == nullptr || index < 0 ||
              index >= static_cast<int>(recipes.size()))
            continue;
          row->Target->set_name("Recipe_" + std::to_string(index));
          content->Setup(*recipes[static_cast<size_t>(index)]);
        }
      });
}

// Whether any general recipe of that socket type and grade can be made now.
bool AnyCraftable(eEQUIP_SOCKET_TYPE socket, int grade, int maxGrade) {
  // Recipes come sorted with craftable ones first, so when one exists the loop ends at its first
  // element.
  for (const EquipmentInfo* row : EquipmentRecipes(socket, false, maxGrade, grade)) {
    if (PlayerEquipData::Instance().IsEnablecompositeness(row->IDN)) return true;
  }
  return false;
}

}  // namespace

// Only the highest grade that has a recipe is tested, not those between. With recipes in grades 1
// to 5, a craftable grade 5 recipe gives 5; if only a grade 4 recipe is craftable, the result is
// 1.
int UIInventoryEquipmentMenuProductList::ChooseGrade(eEQUIP_SOCKET_TYPE socket, int maxGrade) {
  int highest = 0;
  for (const EquipmentInfo* row : EquipmentRecipes(socket, false, maxGrade, 0))
    highest = std::max(highest, row->Grade);
  // No recipe at all also opens on grade 1, which keeps the result a valid button number.
  if (highest < 1) return 1;
  return AnyCraftable(socket, highest, maxGrade) ? highest : 1;
}

void UIInventoryEquipmentMenuProductList::Init(UIPageInventoryMenuManager& manager) {
  UIPageInventoryMenu::Init(manager);
  m_MenuName = UIPageInventoryEquipment::MENU_PRODUCT_LIST;
  // The guard keeps a second Init from placing another icon in the template; UnInit clears the
  // reference so that a later Init places one again.
  if (!mEquipment) mEquipment = PlaceTemplateIcon(m_Template.get());
  // Set before the grade panel is initialised, since it is that panel's item count and the upper
  // bound in its fill callback. It is read only here, so a changed limit shows up after the next
  // Init.
  mMaxGrade = PlayerEquipData::Instance().GetProductMaxGrade();
  if (m_EquipmentScrollView) InitRecipeList(*this, *m_EquipmentScrollView);
  if (!m_GradeButtonScrollView) return;
  engine::Ref<UIInventoryEquipmentMenuProductList> self(this);
  m_GradeButtonScrollView->Init<UIInventoryEquipmentMenuProductListGradeButton>(
      mMaxGrade,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* button = row->ItemComponent<UIInventoryEquipmentMenuProductListGradeButton>())
            button->Init(*self);
        }
      },
      nullptr,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          auto* button = row->ItemComponent<UIInventoryEquipmentMenuProductListGradeButton>();
          const int index = row->Index();
          // Buttons run from index 0 to mMaxGrade - 1 and stand for grades 1 to mMaxGrade: with a
          // maximum of 5, index 4 is grade 5 and is drawn as the last. Unlike the recipe rows,
          // this callback does not look at NeedRefresh.
          if (button == nullptr || index < 0 || index >= self->mMaxGrade) continue;
          const int grade = index + 1;
          row->Target->set_name("Grade_" + std::to_string(grade));
          button->Setup(grade, grade == self->mSelectedGrade,
                        AnyCraftable(self->mCurrentEquipmentType, grade, self->mMaxGrade),
                        grade == 1, grade >= self->mMaxGrade);
        }
      });
}

void UIInventoryEquipmentMenuProductList::UnInit() {
  // The icon came from the prefab manager and goes back to it, before the reference is dropped and
  // the rows are destroyed.
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mEquipment)
    prefabs->ReleaseUI(mEquipment.get());
  mEquipment = nullptr;
  if (m_EquipmentScrollView) m_EquipmentScrollView->ItemDestroy();
  if (m_GradeButtonScrollView) m_GradeButtonScrollView->ItemDestroy();
  UIPageInventoryMenu::UnInit();
}

// Opens the list for the socket type in the first parameter; missing or differently typed
// parameters count as None.
void UIInventoryEquipmentMenuProductList::Show(MenuParams params) {
  UIPageInventoryMenu::Show(params);
  const int32_t* value = params && !params->empty() ? (*params)[0].As<int32_t>() : nullptr;
  const auto socket =
      value != nullptr ? static_cast<eEQUIP_SOCKET_TYPE>(*value) : eEQUIP_SOCKET_TYPE::None;
  // The grade is chosen anew only when the socket type differs from the last one, so coming back
  // to the same list keeps the player's grade. The comparison has to precede the assignment below,
  // and both have to precede Refresh, which reads the stored type.
  if (socket != mCurrentEquipmentType) mSelectedGrade = ChooseGrade(socket, mMaxGrade);
  mCurrentEquipmentType = socket;
  const std::string name = KVL::EnumText::ToString(socket);
  if (m_Title) m_Title->SetText(KVL::Format("PAGE_Inventory_ProductList_{0}", name));
  if (m_TitleIcon) m_TitleIcon->set_spriteName(KVL::Format("ico_title{0}", name));
  Refresh(mSelectedGrade, true, false);
  // The chosen grade's button to the start, as far as the buttons reach.
  if (m_GradeButtonScrollView) {
    UIDraggablePanel2& grades = *m_GradeButtonScrollView;
    const UIPanel* clip = grades.gameObject().GetComponent<UIPanel>();
    // Counts the whole buttons that fit the clip width: 300 over cells of 100 gives 3. Without a
    // panel or cell width all buttons count as shown, and the list then stays at its head.
    const int shown = clip != nullptr && grades.CellWidth > 0.0f
                          ? static_cast<int>(clip->baseClipRegion().z / grades.CellWidth)
                          : mMaxGrade;
    // Example: of 7 grades with 3 shown, grade 6 asks for index 5 but is held at 4, so the last
    // three buttons fill the view. The inner max keeps the upper bound from going below 0, which
    // std::clamp does not allow.
    grades.ForceHeadIndexMove(std::clamp(mSelectedGrade - 1, 0, std::max(0, mMaxGrade - shown)));
  }
}

void UIInventoryEquipmentMenuProductList::Hide(bool reset) {
  UIPageInventoryMenu::Hide(reset);
  // A reset forgets the socket type, so the next Show with a real one chooses its grade again.
  // Without reset both values survive.
  if (reset) {
    mSelectedGrade = 1;
    mCurrentEquipmentType = eEQUIP_SOCKET_TYPE::None;
  }
}

// Rebuilds the recipes and redraws both panels. The grade and the vector are stored first because
// the fill callbacks read them from the menu; resetScroll returns the recipes to the top,
// gradeScroll nudges the grade buttons by one.
void UIInventoryEquipmentMenuProductList::Refresh(int grade, bool resetScroll, bool gradeScroll) {
  mSelectedGrade = grade;
  mEquipmentInfoList = EquipmentRecipes(mCurrentEquipmentType, false, mMaxGrade, grade);
  if (m_EquipmentScrollView) {
    for (DP2ListItemBase* row : m_EquipmentScrollView->GetList()) row->NeedRefresh = true;
    m_EquipmentScrollView->Refresh(static_cast<int>(mEquipmentInfoList.size()));
    if (resetScroll) m_EquipmentScrollView->ResetPosition();
  }
  if (m_GradeButtonScrollView) {
    for (DP2ListItemBase* row : m_GradeButtonScrollView->GetList()) row->NeedRefresh = true;
    m_GradeButtonScrollView->Refresh(mMaxGrade);
    if (gradeScroll && m_GradeButtonScrollView->canMoveHorizontally())
      StartTask(GradeScrollStep(grade));
  }
}

engine::Task UIInventoryEquipmentMenuProductList::GradeScrollStep(int grade) {
  // Waits a frame so that the step comes after the refresh that started it, then tests the panel
  // again, as the earlier test may no longer hold. The halving below is integer division: with 7
  // grades, 4 and up move on, 3 and down move back.
  co_await engine::NextFrame{};
  if (!m_GradeButtonScrollView) co_return;
  // A grade in the upper half moves the buttons on by one, a lower one back by one.
  if (grade > mMaxGrade / 2) {
    m_GradeButtonScrollView->ScrollMoveToNextItem();
  } else {
    m_GradeButtonScrollView->ScrollMoveToPrevItem();
  }
}

engine::GameObject* UIInventoryEquipmentMenuProductList::GetProduct(int32_t equipmentIdn) {
  const auto found =
      std::find_if(mEquipmentInfoList.begin(), mEquipmentInfoList.end(),
                   [equipmentIdn](const EquipmentInfo* row) { return row->IDN == equipmentIdn; });
  // Rotating the range that ends just after the match moves it to the front: A, B, C, D with C
  // wanted becomes C, A, B, D. The order lasts until the next Refresh rebuilds the vector.
  if (found != mEquipmentInfoList.end()) std::rotate(mEquipmentInfoList.begin(), found, found + 1);
  if (!m_EquipmentScrollView) return nullptr;
  for (DP2ListItemBase* row : m_EquipmentScrollView->GetList()) row->NeedRefresh = true;
  m_EquipmentScrollView->Refresh(static_cast<int>(mEquipmentInfoList.size()));
  m_EquipmentScrollView->ResetPosition();
  DP2ListItemBase* first = m_EquipmentScrollView->GetItem(0);
  auto* content = first != nullptr
                      ? first->ItemComponent<UIInventoryEquipmentMenuProductListContent>()
                      : nullptr;
  // The row's own IDN is compared, not the vector's first entry, so null is returned when the
  // recipe is not in the current grade or the row was not filled with it.
  return content != nullptr && content->EquipmentIDN() == equipmentIdn ? first->Target.get()
                                                                       : nullptr;
}

engine::GameObject* UIInventoryEquipmentMenuProductList::GetGuideGradeButton() const {
  if (!m_GradeButtonScrollView) return nullptr;
  // Index 1 carries grade 2, as the fill callback numbers grades from index + 1.
  DP2ListItemBase* row = m_GradeButtonScrollView->GetItem(1);
  return row != nullptr ? row->Target.get() : nullptr;
}

void UIInventoryEquipmentMenuProductList::OnChangeGradeClicked(int grade) {
  // The list is refreshed before the dialogue event goes out, so whatever reacts to it finds the
  // new grade already selected.
  Refresh(grade, true, true);
  if (DialogueManager* dialogue = DialogueManager::Instance())
    dialogue->CustomEvent("OnChangeGradeClicked", this);
}

void UIInventoryEquipmentMenuProductList::OnEquipmentClicked(int32_t idn) {
  if (mMenuManager) mMenuManager->TabChange(UIPageInventoryEquipment::MENU_PRODUCT, One(idn));
}

// ---- set list

void UIInventoryEquipmentMenuProducListSetEquipment::Init(UIPageInventoryMenuManager& manager) {
  UIPageInventoryMenu::Init(manager);
  m_MenuName = UIPageInventoryEquipment::MENU_SET_PRODUCT_LIST;
  // As in the general list, the icon has to sit in the template before the rows are set up.
  if (!mEquipment) mEquipment = PlaceTemplateIcon(m_Template.get());
  mMaxGrade = PlayerEquipData::Instance().GetProductMaxGrade();
  if (m_EquipmentScrollView) InitRecipeList(*this, *m_EquipmentScrollView);
}

void UIInventoryEquipmentMenuProducListSetEquipment::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mEquipment)
    prefabs->ReleaseUI(mEquipment.get());
  mEquipment = nullptr;
  if (m_EquipmentScrollView) m_EquipmentScrollView->ItemDestroy();
  UIPageInventoryMenu::UnInit();
}

void UIInventoryEquipmentMenuProducListSetEquipment::Show(MenuParams params) {
  UIPageInventoryMenu::Show(params);
  const int32_t* value = params && !params->empty() ? (*params)[0].As<int32_t>() : nullptr;
  const auto socket =
      value != nullptr ? static_cast<eEQUIP_SOCKET_TYPE>(*value) : eEQUIP_SOCKET_TYPE::None;
  // Title and icon depend on the socket type alone, so they are left as they are when it has not
  // changed. The recipes are rebuilt either way, since what can be crafted may have changed in
  // between.
  if (socket != mCurrentEquipmentType) {
    mCurrentEquipmentType = socket;
    const std::string name = KVL::EnumText::ToString(socket);
    if (m_Title) m_Title->SetText(KVL::Format("PAGE_Inventory_ProductList_{0}", name));
    if (m_TitleIcon) m_TitleIcon->set_spriteName(KVL::Format("ico_title{0}_2", name));
  }
  Refresh();
}

void UIInventoryEquipmentMenuProducListSetEquipment::Hide(bool reset) {
  UIPageInventoryMenu::Hide(reset);
  if (reset) mCurrentEquipmentType = eEQUIP_SOCKET_TYPE::None;
}

void UIInventoryEquipmentMenuProducListSetEquipment::Refresh(bool resetScroll) {
  // Grade 0 lifts the grade filter, so one list mixes all grades, craftable ones first.
  mEquipmentInfoList = EquipmentRecipes(mCurrentEquipmentType, true, mMaxGrade, 0);
  if (!m_EquipmentScrollView) return;
  // Without this flag the fill callback would skip the rows and they would go on showing the
  // former recipes.
  for (DP2ListItemBase* row : m_EquipmentScrollView->GetList()) row->NeedRefresh = true;
  m_EquipmentScrollView->Refresh(static_cast<int>(mEquipmentInfoList.size()));
  if (resetScroll) m_EquipmentScrollView->ResetPosition();
}

void UIInventoryEquipmentMenuProducListSetEquipment::OnEquipmentClicked(int32_t idn) {
  if (mMenuManager) mMenuManager->TabChange(UIPageInventoryEquipment::MENU_PRODUCT, One(idn));
}

// ---- grade buttons

void UIInventoryEquipmentMenuProductListGradeButton::Setup(int grade, bool selected, bool enabled,
                                                           bool first, bool last) {
  // Kept for OnClick, which reports it to the list as the chosen grade.
  Grade = grade;
  const std::string text =
      UIColor::GetColorizeEquipString(PlayerEquipData::GetGradeDesc(grade), grade, 0, false);
  // The text is measured in the normal look's label, before a look has been chosen. If that label
  // is missing the width stays 0, and with the default limit of 48 the normal look is used.
  int width = 0;
  if (m_GradeTooltips.size() > 1 && m_GradeTooltips[1].m_GradeText) {
    m_GradeTooltips[1].m_GradeText->set_text(text);
    width = m_GradeTooltips[1].m_GradeText->width();
  }
  int variant = 1;
  int background = 1;
  bool mirrored = false;
  // Only the end buttons have a wide look and the end background. With the limit at 48, a 60 wide
  // text gives look 0 on the first button and 2 on the last, while 48 or less gives look 1 on
  // both.
  if (first) {
    variant = width <= m_GradeLeftRightTextMinWidth ? 1 : 0;
    background = 0;
  } else if (last) {
    variant = width > m_GradeLeftRightTextMinWidth ? 2 : 1;
    background = 0;
    // The last button uses the same end background as the first, flipped horizontally.
    mirrored = true;
  }
  for (UISpriteMulti* sprite : {m_BackGroundSpriteMulti.get(), m_BgColorMultiSprite.get()}) {
    if (sprite == nullptr) continue;
    sprite->set_activeIndex(background);
    if (auto* drawn = sprite->gameObject().GetComponent<UISprite>()) {
      drawn->set_flip(mirrored ? UIBasicSprite::Flip::Horizontally : UIBasicSprite::Flip::Nothing);
    }
  }
  const engine::Color colour = UIColor::GetEquipGradeColor(grade);
  if (auto* drawn = m_BgColorMultiSprite
                        ? m_BgColorMultiSprite->gameObject().GetComponent<UISprite>()
                        : nullptr)
    drawn->set_color(colour);
  if (m_EnableIcon) {
    engine::Color icon = colour;
    // The icon keeps the grade's colour and is hidden by alpha alone when no recipe of this grade
    // can be made.
    icon.a = enabled ? 1.0f : 0.0f;
    m_EnableIcon->set_color(icon);
  }
  mVariant = variant;
  // Exactly one look is switched on, provided the vector has an entry for it; the chosen label
  // gets the text here, as only look 1 received it for measuring.
  for (size_t i = 0; i < m_GradeTooltips.size(); ++i) {
    GradeClass& look = m_GradeTooltips[i];
    if (look.m_Root) look.m_Root->SetActive(static_cast<int>(i) == variant);
    if (static_cast<int>(i) == variant && look.m_GradeText) look.m_GradeText->set_text(text);
  }
  if (m_SelectedDot) m_SelectedDot->set_alpha(selected ? 1.0f : 0.0f);
}

void UIInventoryEquipmentMenuProductListGradeButton::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (UIInventoryEquipmentMenuProductList* list = mUIEquipmentProductList.get())
    list->OnChangeGradeClicked(Grade);
}
