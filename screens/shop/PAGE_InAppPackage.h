#pragma once
// PAGE_InAppPackage: the store-bought packages on sale: a strip of small banners (loaded one at a
// time), and for the selected package its big banner, purchase state with a countdown, reward
// list, detail text, price and purchase button, with a button that restores unfinished purchases.
// A purchase runs the real-money road (ShopRealMoney); its success asks for the relay data of the
// package that was checked, whatever is selected by the time the store answers.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/WQX_ComponentPool.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_IAPPackagePageInfoData.h"
#include "ui/PageBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardListItem.h"

class PAGE_InAppPackage;
namespace engine {
class TemplateNode;
}  // namespace engine

// One small banner of the strip.
class UIPageInAppPackageBannerContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageInAppPackageBannerContent, engine::Behaviour)

 public:
  engine::Ref<WQYarrow_ImageLoader> m_Banner;
  engine::Ref<UIWidget> m_Block;
  engine::Ref<UIWidget> m_ActiveFrame;
  engine::Ref<UIWidget> m_LoadingIcon;
  engine::Ref<TweenRotation> m_LoadingTween;
  engine::Ref<UIWidget> m_TimeLimitIcon;
  engine::Ref<TweenRotation> m_TimeLimitRotate;
  ENGINE_REFS(m_Banner, m_Block, m_ActiveFrame, m_LoadingIcon, m_LoadingTween, m_TimeLimitIcon,
              m_TimeLimitRotate)
  ENGINE_METHODS(OnClick)

  int32_t PackageIDN = -1;
  void Init(PAGE_InAppPackage* page, const CS_IAPPackagePageInfoData& record);
  void UnInit();
  // Downloads the small banner unless it already shows; end runs once the image applied.
  void LoadBanner(std::function<void()> end);
  bool IsNeedBannerLoad() const;
  void SetupActiveFrame(bool on) { m_ActiveFrame->gameObject().SetActive(on); }
  // The row's spinner, turning while shown.
  void PlayBigBannerLoadingIcon(bool on);
  void OnClick();
  bool HasTimeLimit() const { return mHasTimeLimit; }

 protected:
  void Update() override;

 private:
  engine::Ref<engine::Component> mPage;
  std::string mBannerURL;
  bool mHasTimeLimit = false;
  float mHasTimeWaitTime = 1.0f;
  std::function<void()> mBannerLoadingEndCallback;
};

// One reward row of a package.
class UIPackageRewardItem : public UIRewardListItem {
  ENGINE_COMPONENT(UIPackageRewardItem, UIRewardListItem)

 public:
  engine::Ref<UILabel> m_Text;
  engine::Ref<UILabel> m_Count;
  engine::Ref<UIWidget> m_BonusIcon;
  ENGINE_REFS(m_Text, m_Count, m_BonusIcon)

  void SetupReward(const CS_RewardData& reward, bool is_bonus);
  void SetupPackageReward(const CS_IAPPackagePageRewardData& reward, bool with_suffix);

  // Makes `list` a package's reward list: a row that needs a refresh is named "Reward_N" and set
  // up by `setup` with its index.
  static void BindList(UIDraggablePanel2& list,
                       std::function<void(UIPackageRewardItem& row, int index)> setup);
  // The list's row template: the node's child "Row", the list's TemplatePrefab.
  static void BuildRow(const engine::TemplateNode& listNode, UIDraggablePanel2& list);
};

class PAGE_InAppPackage : public PageBase {
  ENGINE_COMPONENT(PAGE_InAppPackage, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_InAppPackage";
  static constexpr const char* kBannerFolder = "iappackage";

  engine::Ref<UIScrollView> m_BannerInOrderScrollView;
  engine::Ref<UIGrid> m_BannerGrid;
  engine::Ref<UIPageInAppPackageBannerContent> m_BannerTamplate;
  engine::Ref<WQYarrow_ImageLoader> m_BigBanner;
  engine::Ref<UIWidget> m_LoadingIcon;
  engine::Ref<TweenRotation> m_LoadingTween;
  engine::Ref<UIWidget> m_RewardListFrame;
  engine::Ref<UIWidget> m_RewarFrameBig;
  engine::Ref<UIWidget> m_RewardFrameShort;
  engine::Ref<UILabel> m_RewardListTitle;
  engine::Ref<UIDraggablePanel2> m_RewardListScroll;
  engine::Ref<UIWidget> m_DetailInfoFrame;
  engine::Ref<UILabel> m_DetailInfoText;
  engine::Ref<UILabel> m_PurchaseCountText;
  engine::Ref<UILabel> m_PackagePrice;
  engine::Ref<UIWidget> m_RestoreAlarmIcon;
  ENGINE_REFS(m_BannerInOrderScrollView, m_BannerGrid, m_BannerTamplate, m_BigBanner, m_LoadingIcon,
              m_LoadingTween, m_RewardListFrame, m_RewarFrameBig, m_RewardFrameShort,
              m_RewardListTitle, m_RewardListScroll, m_DetailInfoFrame, m_DetailInfoText,
              m_PurchaseCountText, m_PackagePrice, m_RestoreAlarmIcon)
  ENGINE_OPTIONAL_REFS(mBannerUseList, mSmallBannerLoading)
  ENGINE_METHODS(OnPurchaseClicked, OnPurchaseSyncClicked, OnInformationClicked)

  engine::Task PostInit() override;
  void UnInit() override;
  void Refresh() override;
  void Begin() override;
  ValueArray ConvertShortcutParams(std::string_view parameter) override;

  static std::string GetBannerTag(int32_t package_idn, bool is_small_banner);
  // The page's order: purchasable time-sorted packages by their sort time, then the rest,
  // purchasable first, then by order; both stable. PopupFirst packages outside their popup show
  // time are left off.
  static std::vector<CS_IAPPackagePageInfoData> OrderPackages(
      const std::vector<CS_IAPPackagePageInfoData>& list);
  // The reward rows of a package: its purchase bonuses first, then its rewards (with their
  // send-condition suffix when any reward has one).
  static int RewardRowCount(const CS_IAPPackagePageInfoData& record);
  static void FillRewardRow(UIPackageRewardItem& row, const CS_IAPPackagePageInfoData& record,
                            int index);
  void OnBannerContentOrderClick(UIPageInAppPackageBannerContent* row);
  void GetPackageInfoList(bool is_forced);
  void OnPurchaseClicked();
  void OnPurchaseSyncClicked();
  void OnInformationClicked();

  int32_t SelectedIDN() const { return mCurrentSelectPackageIDN; }
  const std::vector<CS_IAPPackagePageInfoData>& PackageInfoDataList() const {
    return mPackageInfoDataList;
  }
  const std::vector<engine::Ref<UIPageInAppPackageBannerContent>>& BannerUseList() const {
    return mBannerUseList;
  }

 protected:
  void LateUpdate() override;

 private:
  void ClearRows();
  void SetupSelection();
  // The big banner's spinner.
  void PlayBigBannerLoading(bool on);
  void AskRelay(int32_t package_idn);
  engine::Task SmallBannerTask();
  void SetupRewardRow(UIPackageRewardItem& row, int index);

  // Made in PostInit (shared so that the page stays copyable as a template).
  std::shared_ptr<WQX_ComponentPool<UIPageInAppPackageBannerContent>> mBannerTemplatePool;
  std::vector<engine::Ref<UIPageInAppPackageBannerContent>> mBannerUseList;
  std::vector<CS_IAPPackagePageInfoData> mPackageInfoDataList;
  int32_t mCurrentSelectPackageIDN = -1;
  std::optional<CS_IAPPackagePageInfoData> mCurrentSelectedPackage;
  bool mUpdatePause = true;
  bool mForceLateUpdate = false;
  bool mHasResetTime = false;
  std::string mHasResetTimePrefix;
  KVL::DateTime mHasResetTimeTime = KVL::DateTime::MinValue();
  bool mSmallBannerRunning = false;
  engine::Ref<UIPageInAppPackageBannerContent> mSmallBannerLoading;
  bool mSmallBannerLoaded = false;
  float tmpCheckSeconds = 0.0f;
};

void RegisterPAGE_InAppPackageTemplate();
