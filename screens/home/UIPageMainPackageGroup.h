#pragma once
// UIPageMainPackageGroup: the home page's sliding group of package icons, one per package of the
// server's shortcut name list; an icon opens that package's popup, the group's button the package
// page.
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "screens/home/UIPageMainSlidingBase.h"

class UIPageMainPackageGroup : public UIPageMainSlidingBase {
  ENGINE_COMPONENT(UIPageMainPackageGroup, UIPageMainSlidingBase)

 public:
  engine::Ref<UILabel> m_IconName;
  // The package page's button, shown while the group is open.
  engine::Ref<engine::GameObject> m_PackagePageButton;
  ENGINE_REFS(m_IconName)
  ENGINE_OPTIONAL_REFS(m_PackagePageButton)
  ENGINE_METHODS(OnClickGoToRecommandPackagePage)

  bool Open() override;
  bool Close(bool forced, bool runCallback) override;
  void UpdateButtons() override;

  void OnPackageBtnClicked(int idn);
  void OnClickGoToRecommandPackagePage();
};
