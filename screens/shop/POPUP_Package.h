#pragma once
// POPUP_Package: one package of the older package model: background and model images, texts, a
// purchase button (real-money road) and the package's reward stages, whose rewards are sent by
// themselves (big rows) or taken one by one (small rows).
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_IAPPackageInfoData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardListItem.h"

class POPUP_Package;

class PopupPackageProperty : public PopupProperty {
 public:
  int32_t m_PackageIDN = 0;
};

// A reward stage: its name, text, first reward and (with two or more) its second as the bonus; a
// tap on the frame of a stage with several rewards lists them in a tooltip.
class UIPopupPackageContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupPackageContent, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_RewardFrame;
  engine::Ref<UILabel> m_RewardName;
  engine::Ref<UILabel> m_RewardText;
  engine::Ref<UIRewardListItem> m_MainReward;
  engine::Ref<UIRewardListItem> m_BonusReward;
  ENGINE_REFS(m_RewardFrame, m_RewardName, m_RewardText, m_MainReward, m_BonusReward)
  ENGINE_OPTIONAL_REFS(mPopup)
  ENGINE_METHODS(OnRewardFrameClicked)

  void Init(POPUP_Package* popup) { mPopup = popup; }
  virtual void Setup(int32_t package_idn, const CS_IAPPackageRewardInfoData& stage, int index);
  void OnRewardFrameClicked();
  const CS_IAPPackageRewardInfoData& Stage() const { return mStage; }

 protected:
  // The small row hides a stage's main icon without rewards.
  virtual bool HideEmptyMainReward() const { return false; }
  engine::Ref<POPUP_Package> mPopup;
  CS_IAPPackageRewardInfoData mStage;
};

// A stage of a package whose rewards are sent by themselves.
class UIPopupPackageBigContent : public UIPopupPackageContent {
  ENGINE_COMPONENT(UIPopupPackageBigContent, UIPopupPackageContent)
};

// A stage whose reward the player takes.
class UIPopupPackageSmallContent : public UIPopupPackageContent {
  ENGINE_COMPONENT(UIPopupPackageSmallContent, UIPopupPackageContent)

 public:
  engine::Ref<UIWidget> m_Disable;
  engine::Ref<UILabel> m_TakeButtonText;
  ENGINE_REFS(m_Disable, m_TakeButtonText)
  ENGINE_METHODS(OnTakeClicked)

  void Setup(int32_t package_idn, const CS_IAPPackageRewardInfoData& stage, int index) override;
  void OnTakeClicked();

 protected:
  bool HideEmptyMainReward() const override { return true; }

 private:
  void UpdateButton();
  int32_t mPackageIDN = 0;
};

class POPUP_Package : public PopupBase {
  ENGINE_COMPONENT(POPUP_Package, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_Package";
  static constexpr const char* kImageFolder = "package";

  engine::Ref<UILabel> m_Title;
  engine::Ref<WQYarrow_ImageLoader> m_Background;
  engine::Ref<WQYarrow_ImageLoader> m_ModelImage;
  engine::Ref<UIWidget> m_PurchaseDisable;
  engine::Ref<UILabel> m_PurchaseLabel;
  engine::Ref<UILabel> m_PurchaseLabelUpper;
  engine::Ref<UILabel> m_PurchaseLabelLower;
  engine::Ref<UITable> m_CautionTable;
  engine::Ref<UILabel> m_Caution;
  engine::Ref<UILabel> m_Subscription;
  engine::Ref<UIDraggablePanel2> m_BigRewardList;
  engine::Ref<UIDraggablePanel2> m_SmallRewardList;
  ENGINE_REFS(m_Title, m_Background, m_ModelImage, m_PurchaseDisable, m_PurchaseLabel,
              m_PurchaseLabelUpper, m_PurchaseLabelLower, m_CautionTable, m_Caution, m_Subscription,
              m_BigRewardList, m_SmallRewardList)
  ENGINE_METHODS(OnPurchaseClicked, OnSubscriptionClicked)

  static bool OpenPopup(int32_t package_idn, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;

  void OnPurchaseClicked();
  void OnSubscriptionClicked();
  // Refetches the package so that the rows show the server's state.
  void NeedPackageInfoRefresh();
  void Refresh();

  const std::optional<CS_IAPPackageInfoData>& Package() const { return mPackage; }
  UIDraggablePanel2* ShownList() const;
  // The stage the list opens at: the first that can be taken, else the last taken one.
  static int HeadStage(const CS_IAPPackageInfoData& package);

 private:
  void PositionList();

  std::optional<CS_IAPPackageInfoData> mPackage;
};

void RegisterPOPUP_PackageTemplate();
