/*
 * Fills the sliding group from the account's shortcut list of packages. UpdateButtons reuses the
 * buttons it has, copies the template when there are too few, and closes the group when the list
 * is gone. A click opens the package's popup, whose callback runs UpdateButtons again. Open and
 * Close restyle the group's name and page button only after the base has accepted the change.
 */
#include "screens/home/UIPageMainPackageGroup.h"

#include <algorithm>

#include "base/UIColor.h"
#include "engine/assets/Instantiate.h"
#include "kvl/data/Format.h"
#include "player/PlayerPackageData.h"
#include "screens/home/UIMainGroupButton.h"
#include "ui/SoundPort.h"

bool UIPageMainPackageGroup::Open() {
  // Checked before the base call, which would already mark the group as shown and block the page.
  if (!PlayerPackageData::Instance().IsExistsPackagePageShortCutJumpList()) return false;
  if (!UIPageMainSlidingBase::Open()) return false;
  if (m_PackagePageButton) m_PackagePageButton->SetActive(true);
  m_IconName->set_applyGradient(false);
  UIColor::SetLabelTextColor(*m_IconName, engine::Color::gray);
  return true;
}

bool UIPageMainPackageGroup::Close(bool forced, bool runCallback) {
  if (!UIPageMainSlidingBase::Close(forced, runCallback)) return false;
  if (m_PackagePageButton) m_PackagePageButton->SetActive(false);
  UIColor::SetLabelTextColor(*m_IconName,
                             UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::WhiteGra));
  return true;
}

void UIPageMainPackageGroup::UpdateButtons() {
  SetEmptyAllButtons();
  const PlayerPackageData& packages = PlayerPackageData::Instance();
  if (!packages.IsExistsPackagePageShortCutJumpList()) {
    if (mIsShow) Close(false, true);
    return;
  }
  const auto& names = packages.PackagePageShortCutJumpNameList();
  const int count = static_cast<int>(names.size());
  // The click handlers are kept by the buttons, so they hold a Ref and test it before calling the
  // group.
  engine::Ref<UIPageMainPackageGroup> self(this);
  for (int i = 0; i < count; ++i) {
    if (i >= static_cast<int>(mBtnList.size())) {
      UIMainGroupButton* copy = engine::Instantiate(*m_GroupBtnDefault, &m_IconGrid->transform());
      if (copy == nullptr) break;
      mBtnList.emplace_back(copy);
    }
    const CS_IAPPackageNameData& entry = names[static_cast<size_t>(i)];
    // The count minus the index falls along the row: three packages get 3, 2 and 1.
    mBtnList[static_cast<size_t>(i)]->Setup(entry.package_idn, entry.package_name,
                                            KVL::Format("icon_package_{0}", entry.icon_id), false,
                                            count - i, [self](int idn) {
                                              if (self) self->OnPackageBtnClicked(idn);
                                            });
    mBtnList[static_cast<size_t>(i)]->gameObject().SetActive(true);
  }
  // Surplus buttons stay in the list for later use: five buttons and three packages leave indexes
  // 3 and 4 empty.
  for (size_t i = static_cast<size_t>(count); i < mBtnList.size(); ++i) mBtnList[i]->SetupEmpty();
  // A closed group needs no layout here, since Open does its own.
  if (mIsShow) UIPageMainSlidingBase::UpdateButtons();
}

void UIPageMainPackageGroup::OnPackageBtnClicked(int idn) {
  // The list may have changed since the button was set up; a package no longer in it gets neither
  // sound nor popup.
  const auto& names = PlayerPackageData::Instance().PackagePageShortCutJumpNameList();
  if (std::none_of(names.begin(), names.end(),
                   [idn](const CS_IAPPackageNameData& n) { return n.package_idn == idn; }))
    return;
  SoundPort::Get().PlayOneShot("UI_Button_B");
  engine::Ref<UIPageMainPackageGroup> self(this);
  PlayerPackageData::Instance().OpenPopupIAPPackage(idn, [self](int) {
    if (self) self->UpdateButtons();
  });
}

void UIPageMainPackageGroup::OnClickGoToRecommandPackagePage() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  PlayerPackageData::Instance().GoInAppPackagePage(0);
}
