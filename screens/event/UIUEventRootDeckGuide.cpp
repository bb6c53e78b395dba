/*
 * Lists a banner for each card deck guide and shows the picture of the selected one, all from data
 * PlayerCardData already holds. Refresh rebuilds the banners and picks one; a click runs through
 * OnBannerClickCallback and DoRefreshDetailGet to RefreshDetailPage, which moves the highlight and
 * fills the picture panel. These steps share mSelectedCardIdn, where -1 stands for no selection.
 */
#include "screens/event/UIUEventRootDeckGuide.h"

#include "net/messages/CS_CardDeckGuideConfig.h"
#include "net/messages/CS_UEventDetailData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerEventData.h"
#include "screens/event/PAGE_UEvent.h"

void UIUEventRootDeckGuide::Init(PAGE_UEvent& page) {
  UIUEventRoot::Init(page);
  m_ImageOnly->Init(this);
  m_ImageOnly->mUpdate = false;
}

void UIUEventRootDeckGuide::UnInit() {
  UIUEventRoot::UnInit();
  m_ImageOnly->UnInit();
}

void UIUEventRootDeckGuide::Refresh() {
  ClearAllData();
  m_BannerTemplate->gameObject().SetActive(true);
  int index = 0;
  for (const CS_CardDeckGuideConfig& guide : PlayerCardData::Instance().mCardDeckGuideList()) {
    UIUEventBannerItem* banner = PopBanner(index++);
    if (banner == nullptr) break;
    banner->Init(ClickHandler(), guide);
    banner->SetupActiveFrame(false);
    AddBanner(*banner);
  }
  m_BannerTemplate->gameObject().SetActive(false);
  StartBannerLoad();
  // The event page's last selection never names a guide, so this selects the first guide.
  UIUEventBannerItem* last = FindBanner(PlayerEventData::Instance().UEvent_LAST_SELECTED_EVENT);
  if (last == nullptr) {
    // The rebuilt banners all start unmarked. Without this reset, a refresh with the first guide
    // already selected would be dropped by the same-idn check in the click callback, and no banner
    // would be marked.
    mSelectedCardIdn = -1;
    if (!Banners().empty()) OnBannerClickCallback(Banners().front().get());
  } else if (mSelectedCardIdn == -1) {
    OnBannerClickCallback(last);
  } else {
    CenterOnBanner(*last);
  }
}

void UIUEventRootDeckGuide::OnBannerClickCallback(UIUEventBannerItem* banner) {
  if (banner == nullptr || banner->IDN() == mSelectedCardIdn) return;
  if (CheckExpired(banner->IDN())) return;
  DoRefreshDetailGet(banner->IDN());
}

void UIUEventRootDeckGuide::DoRefreshDetailGet(int32_t card_idn) {
  if (PlayerCardData::Instance().GetCardDeckGuideData(card_idn) != nullptr)
    RefreshDetailPage(card_idn);
}

void UIUEventRootDeckGuide::OnReActive(std::string_view /*prev_popup_name*/,
                                       bool /*has_interaction*/) {
  // Redraws the current guide. Its idn is unchanged, so RefreshDetailPage leaves the highlight
  // alone.
  DoRefreshDetailGet(mSelectedCardIdn);
}

void UIUEventRootDeckGuide::RefreshDetailPage(int32_t card_idn) {
  if (Page() != nullptr) Page()->PlayLoading(false);
  const CS_CardDeckGuideConfig* guide = PlayerCardData::Instance().GetCardDeckGuideData(card_idn);
  if (guide == nullptr) return;
  // The old banner is found through mSelectedCardIdn, so the frames have to be switched before
  // that field is overwritten below.
  if (card_idn != mSelectedCardIdn) {
    UIUEventBannerItem* banner = FindBanner(card_idn);
    if (banner == nullptr) return;
    banner->SetupActiveFrame(true);
    if (UIUEventBannerItem* old = FindBanner(mSelectedCardIdn)) old->SetupActiveFrame(false);
  }
  mSelectedCardIdn = card_idn;
  CS_UEventDetailData detail;
  detail.event_idn = guide->card_idn;
  detail.section_type = eUEventSectionType::ImageOnly;
  detail.image_only_data.emplace();
  detail.image_only_data->image_url = guide->image_url;
  m_ImageOnly->SetupDeckGuide(detail);
}
