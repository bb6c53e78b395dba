/*
 * Keeps one opening's input apart from the package now on display. The openers take a package
 * queue or one shortcut record, and the property class has room for both along with the view type.
 * The popup reads that property through a plain pointer and holds the current package in its own
 * optional, so the displayed package and the remaining queue can be asked for separately.
 */
#pragma once
// POPUP_IAPPackage: sells package-page packages outside the page, one after another from its
// queue (the packages whose popup rules came true, or one a shortcut asked for): banner, rewards,
// detail text and price, bought through the real-money road, refused with the left button. Its
// second view shows an event banner with its rewards and up to two shortcut buttons.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_EventBannerShortcutData.h"
#include "player/PackagePopupPairData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"

class UIPackageRewardItem;

// The view type tells which payload counts: the package list for Package, the optional shortcut
// data for EventBannerShortcut. A default object means the package view with nothing queued.
class PopupIAPPackageProperty : public PopupProperty {
 public:
  enum class ViewType { Package = 0, EventBannerShortcut = 1 };
  ViewType m_ViewType = ViewType::Package;
  std::vector<PackagePopupPairData> m_PackagePopupPairList;
  std::optional<CS_EventBannerShortcutData> m_EventBannerShortcutData;
};

class POPUP_IAPPackage : public PopupBase {
  ENGINE_COMPONENT(POPUP_IAPPackage, PopupBase)

 public:
  using ViewType = PopupIAPPackageProperty::ViewType;
  static constexpr const char* kPopupName = "POPUP_IAPPackage";
  static constexpr const char* kEventBannerTag = "EVENT_BANNER_BIG";

  engine::Ref<WQYarrow_ImageLoader> m_BigBanner;
  engine::Ref<UIWidget> m_RewardListFrame;
  engine::Ref<UIWidget> m_RewarFrameBig;
  engine::Ref<UIWidget> m_RewardFrameShort;
  engine::Ref<UILabel> m_RewardListTitle;
  engine::Ref<UIDraggablePanel2> m_RewardListScroll;
  engine::Ref<UIWidget> m_DetailInfoFrame;
  engine::Ref<UILabel> m_DetailInfoText;
  engine::Ref<UIWidget> m_PurchasedInfo;
  engine::Ref<UILabel> m_PurchasedInfoText;
  engine::Ref<UIWidget> m_LeftButton;
  engine::Ref<UISpriteMulti> m_LeftButtonSprite;
  engine::Ref<UILabel> m_LeftButtonText;
  engine::Ref<UILabel> m_RightButtonText;
  ENGINE_REFS(m_BigBanner, m_RewardListFrame, m_RewarFrameBig, m_RewardFrameShort,
              m_RewardListTitle, m_RewardListScroll, m_DetailInfoFrame, m_DetailInfoText,
              m_PurchasedInfo, m_PurchasedInfoText, m_LeftButton, m_LeftButtonSprite,
              m_LeftButtonText, m_RightButtonText)
  ENGINE_METHODS(OnCancelClicked, OnPurchaseClicked, OnInformationClicked)

  static bool Open(std::vector<PackagePopupPairData> queue, delegatePopupCallback callback);
  // The number of shortcuts decides the buttons: none gives a lone Close, one pairs the shortcut
  // with Cancel, and two put the first on the right and the second on the left.
  static bool OpenEventShortcut(const CS_EventBannerShortcutData& shortcut,
                                delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  void HandleBackKeyClicked() override;

  void OnCancelClicked();
  void OnPurchaseClicked();
  void OnInformationClicked();

  // Empty while no package is on display, so test it before reading the id.
  const std::optional<CS_IAPPackagePageInfoData>& ShownPackage() const {
    return mCurrentSelectedPackage;
  }
  // Zero means either an empty list or no property yet; callers can't tell the two apart.
  size_t QueueLeft() const { return mProp ? mProp->m_PackagePopupPairList.size() : 0; }

 private:
  void LoadNextPackage();
  void LoadEventShortcut();
  void SetupRewardRow(UIPackageRewardItem& row, int index);
  void JumpTo(size_t button);
  void AskRelay(int32_t package_idn);

  // Not an owner: Init receives the property as a unique_ptr, and this pointer must not outlive
  // that object.
  PopupIAPPackageProperty* mProp = nullptr;
  std::optional<CS_IAPPackagePageInfoData> mCurrentSelectedPackage;
  std::optional<CS_IAPPackagePopupData> mCurrentSelectPackagePopup;
};

void RegisterPOPUP_IAPPackageTemplate();
