#pragma once
// POPUP_UNotice: the in-game notice board: one banner per image notice of the player's notice
// data, ordered by banner order, then by end (a notice without a time window last), then by
// number; the selected notice shows large. The first banner is selected when the board begins.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/messages/CS_UNoticeData.h"
#include "net/messages/CS_UNoticeImageData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

// One banner of the board: the notice's banner text and a frame that marks the selection.
class UINoticeBannerItem : public engine::Behaviour {
  ENGINE_COMPONENT(UINoticeBannerItem, engine::Behaviour)

 public:
  using Clicked = std::function<void(UINoticeBannerItem& banner)>;

  engine::Ref<UILabel> m_Text;
  engine::Ref<UISprite> m_ActiveFrame;
  ENGINE_REFS(m_Text, m_ActiveFrame)
  ENGINE_METHODS(OnClicked)

  void InitNotice(const CS_UNoticeImageData& notice, Clicked clicked);
  void SetupActiveFrame(bool active) { m_ActiveFrame->set_alpha(active ? 1.0f : 0.0f); }
  bool IsActiveFrame() const { return m_ActiveFrame->alpha() > 0.0f; }
  int IDN() const { return mIDN; }
  void OnClicked();

 private:
  int mIDN = 0;
  Clicked mClicked;
};

class POPUP_UNotice : public PopupBase {
  ENGINE_COMPONENT(POPUP_UNotice, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_UNotice";

  class UNoticeProperty : public PopupProperty {
   public:
    CS_UNoticeData m_UNoticeData;
  };

  engine::Ref<UIGrid> m_BannerGrid;
  engine::Ref<UINoticeBannerItem> m_BannerTemplate;
  // The large view of the selected notice.
  engine::Ref<UILabel> m_ImageOnly;
  ENGINE_REFS(m_BannerGrid, m_BannerTemplate, m_ImageOnly)

  // With the player's notice data.
  static void OpenPopup(delegatePopupCallback callback);
  // Without notice data nothing opens and the callback runs at once with button 0.
  static void OpenPopup(const CS_UNoticeData* notices, delegatePopupCallback callback);
  // The board's order of the notices.
  static std::vector<const CS_UNoticeImageData*> Sorted(const CS_UNoticeData& notices);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;

  void OnBannerClickCallback(UINoticeBannerItem* banner);
  int SelectedIDN() const { return mSelectedEventIdn; }
  const std::vector<engine::Ref<UINoticeBannerItem>>& Banners() const { return mBannerUseList; }

 private:
  UNoticeProperty* mProp = nullptr;
  std::vector<engine::Ref<UINoticeBannerItem>> mBannerUseList;
  int mSelectedEventIdn = -1;
};

void RegisterPOPUP_UNoticeTemplate();
