/*
 * Swaps the inventory's named menus by setting their root's alpha and remembers the path back.
 * Init prepares the tabs, picks a default menu and opens it through TabChange, which looks menus
 * up by name and pushes the one being left on a stack. The back button pops that stack and shows
 * the earlier menu again with the list it still holds. Reaching the default menu through TabChange
 * empties the stack, so a path starts there.
 */
#include "screens/inventory/UIPageInventoryMenu.h"

#include "ui/SoundPort.h"

void UIPageInventoryMenu::Init(UIPageInventoryMenuManager& manager) {
  mMenuManager = &manager;
  Hide(true);
}

void UIPageInventoryMenu::Show(MenuParams params) {
  mParam = std::move(params);
  if (m_Root) m_Root->set_alpha(1.0f);
}

void UIPageInventoryMenu::Hide(bool reset) {
  if (reset) mParam.reset();
  if (m_Root) m_Root->set_alpha(0.0f);
}

const MenuParams& UIPageInventoryMenuManager::EmptyParams() {
  static const MenuParams empty = std::make_shared<const ValueArray>();
  return empty;
}

void UIPageInventoryMenuManager::ChooseDefault() {
  mDefaultMenu = nullptr;
  for (auto& menu : m_MenuTabs) {
    if (!menu) continue;
    // The first menu, unless a later one is marked; the last marked one wins.
    if (!mDefaultMenu || menu->IsDefualt) mDefaultMenu = menu;
  }
}

void UIPageInventoryMenuManager::Init(delegateMenuChangePostCallback callback) {
  mDelegateMenuChangePostCallback = std::move(callback);
  // The menus are initialised, and so hidden, before the default one is shown; in the other order
  // the default would be hidden again.
  for (auto& menu : m_MenuTabs) {
    if (menu) menu->Init(*this);
  }
  ChooseDefault();
  if (mDefaultMenu) TabChange(mDefaultMenu->m_MenuName, EmptyParams());
}

void UIPageInventoryMenuManager::TabChange(const std::string& menuName, MenuParams params) {
  UIPageInventoryMenu* current = mCurrentMenu.get();
  if (current != nullptr && current->m_MenuName == menuName) {
    // Choosing the open menu again pushes nothing and fires no callback: the same list object only
    // refreshes it, another list replaces the old one.
    if (current->IsCheckSameParams(params)) {
      current->Refresh();
    } else {
      current->Show(std::move(params));
    }
    return;
  }
  // The list is kept, because the back button shows this menu again with its own Param().
  if (current != nullptr) current->Hide(false);
  UIPageInventoryMenu* next = nullptr;
  for (auto& menu : m_MenuTabs) {
    if (menu && menu->m_MenuName == menuName) {
      next = menu.get();
      break;
    }
  }
  if (next == nullptr) return;
  if (next == mDefaultMenu.get()) {
    m_EquipmentManageStack.clear();
  } else if (current != nullptr) {
    // With default A, going A to B to C leaves A, B on the stack; back from C shows B, then A.
    m_EquipmentManageStack.emplace_back(*current);
  }
  mCurrentMenu = next;
  next->Show(std::move(params));
  if (mDelegateMenuChangePostCallback) mDelegateMenuChangePostCallback(*next);
}

bool UIPageInventoryMenuManager::OnBackButtonProcess() {
  UIPageInventoryMenu* current = mCurrentMenu.get();
  if (current == nullptr || current == mDefaultMenu.get()) return false;
  if (current->HandleBackButtonProcess()) return true;
  current->Hide(true);
  engine::Ref<UIPageInventoryMenu> previous = mDefaultMenu;
  while (!m_EquipmentManageStack.empty()) {
    previous = m_EquipmentManageStack.back();
    m_EquipmentManageStack.pop_back();
    // Entries whose menu is gone are skipped; if none is left, the default menu is shown.
    if (previous) break;
    previous = mDefaultMenu;
  }
  mCurrentMenu = previous;
  if (UIPageInventoryMenu* shown = mCurrentMenu.get()) {
    shown->Show(shown->Param());
    if (mDelegateMenuChangePostCallback) mDelegateMenuChangePostCallback(*shown);
  }
  return true;
}

void UIPageInventoryMenuManager::OnBackButtonClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  OnBackButtonProcess();
}

void UIPageInventoryMenuManager::Refresh() {
  if (UIPageInventoryMenu* current = mCurrentMenu.get()) current->Refresh();
}

void UIPageInventoryMenuManager::UnInit() {
  for (auto& menu : m_MenuTabs) {
    if (menu) menu->UnInit();
  }
  ChooseDefault();
}
