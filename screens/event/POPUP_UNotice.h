#pragma once
// POPUP_UNotice: the in-game notice board: one event banner per image notice of the player's
// notice data, ordered by banner order, then by end (a notice without a time window last), then by
// number, their pictures loaded one at a time; the selected notice shows large in the event
// picture panel. The first banner is selected when the board begins.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "framework/core/WQX_ComponentPool.h"
#include "net/messages/CS_UNoticeData.h"
#include "net/messages/CS_UNoticeImageData.h"
#include "screens/event/UIUEventBannerItem.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

class POPUP_UNotice : public PopupBase {
  ENGINE_COMPONENT(POPUP_UNotice, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_UNotice";

  class UNoticeProperty : public PopupProperty {
   public:
    CS_UNoticeData m_UNoticeData;
  };

  engine::Ref<UITweener> m_LoadingTween;
  engine::Ref<UISprite> m_LoadingIcon;
  engine::Ref<UIScrollView> m_BannerScroll;
  engine::Ref<UIGrid> m_BannerGrid;
  engine::Ref<UIUEventBannerItem> m_BannerTemplate;
  engine::Ref<UIUEventImageOnly> m_ImageOnly;
  ENGINE_REFS(m_LoadingTween, m_LoadingIcon, m_BannerScroll, m_BannerGrid, m_BannerTemplate,
              m_ImageOnly)

  // With the player's notice data.
  static void OpenPopup(delegatePopupCallback callback);
  // Without notice data nothing opens and the callback runs at once with button 0.
  static void OpenPopup(const CS_UNoticeData* notices, delegatePopupCallback callback);
  // The board's order of the notices.
  static std::vector<const CS_UNoticeImageData*> Sorted(const CS_UNoticeData& notices);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;

  void OnBannerClickCallback(UIUEventBannerItem* banner);
  void PlayLoading(bool on);
  int SelectedIDN() const { return mSelectedEventIdn; }
  const std::vector<engine::Ref<UIUEventBannerItem>>& Banners() const { return mBannerUseList; }
  bool IsBannerLoading() const { return mSmallBannerCoroutine.running(); }

 private:
  // Shared only so the component stays copyable; each board makes its own in Init.
  std::shared_ptr<WQX_ComponentPool<UIUEventBannerItem>> mBannerTemplatePool;
  std::vector<engine::Ref<UIUEventBannerItem>> mBannerUseList;
  engine::TaskHandle mSmallBannerCoroutine;
  UNoticeProperty* mProp = nullptr;
  int mSelectedEventIdn = -1;
};

void RegisterPOPUP_UNoticeTemplate();
