#include "ui/UITabManager.h"

void UITabManager::Init(delegateTabChangedCallback tabChangedCallback) {
  mCurrentSelectedButton = nullptr;
  mTabChangedCallback = std::move(tabChangedCallback);
  engine::Ref<UITabManager> self(this);
  for (engine::Ref<UITabButton>& button : m_TabButtons) {
    if (!button) continue;
    button->Init([self](UITabButton& clicked) {
      if (self) self->OnTabButtonClicked(&clicked);
    });
  }
}

void UITabManager::Begin(int tabIndex) {
  UITabButton* button = nullptr;
  if (tabIndex >= 0 && tabIndex < static_cast<int>(m_TabButtons.size()))
    button = m_TabButtons[tabIndex].get();
  Begin(button);
}

void UITabManager::Begin(UITabButton* forceSelectButton) {
  UITabButton* button = forceSelectButton;
  if (button == nullptr) {
    for (engine::Ref<UITabButton>& b : m_TabButtons) {
      if (b && b->m_IsDefaultSelected) {
        button = b.get();
        break;
      }
    }
  }
  if (button == nullptr && !m_EnableOnOff && !m_TabButtons.empty())
    button = m_TabButtons.front().get();
  OnTabButton(button, true, true);
}

void UITabManager::OnTabButton(UITabButton* button, bool runCallback, bool isBegin) {
  UITabButton* current = mCurrentSelectedButton.get();
  if (!m_EnableOnOff) {
    if (button == current) return;
    if (current != nullptr) current->Selected(false, false);
    mCurrentSelectedButton = button;
    if (button != nullptr) button->Selected(true, false);
  } else {
    if (current != nullptr) current->Selected(false, false);
    if (button == current) {
      mCurrentSelectedButton = nullptr;
    } else {
      mCurrentSelectedButton = button;
      if (button != nullptr) button->Selected(true, false);
    }
  }
  if (runCallback && mTabChangedCallback) {
    delegateTabChangedCallback callback = mTabChangedCallback;
    callback(mCurrentSelectedButton.get(), isBegin);
  }
}

void UITabManager::SetHideAll() {
  for (engine::Ref<UITabButton>& button : m_TabButtons) {
    if (button) button->Selected(false, false);
  }
  mCurrentSelectedButton = nullptr;
}

void UITabManager::UnInit() {
  mCurrentSelectedButton = nullptr;
  mTabChangedCallback = nullptr;
  for (engine::Ref<UITabButton>& button : m_TabButtons) {
    if (button) button->UnInit();
  }
}
