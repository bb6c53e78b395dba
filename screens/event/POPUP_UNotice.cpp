/*
 * Shows a set of image notices as a strip of banners beside one large image for the selected
 * banner. Opening copies the notices into the popup's property record; Init sorts them and builds
 * a pooled banner for each; Begin starts loading the banner images and selects the first. A click
 * looks the notice up again by its id in that record, so the record must live as long as the
 * banners do. UnInit stops the loading and hands everything back.
 */
#include "screens/event/POPUP_UNotice.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_UNoticeTimeData.h"
#include "player/PlayerNoticeData.h"
#include "screens/event/UEventWidgetTemplates.h"
#include "ui/PopupManager.h"
#include "ui/TemplateParts.h"

void POPUP_UNotice::OpenPopup(delegatePopupCallback callback) {
  OpenPopup(PlayerNoticeData::Instance().UNoticeData(), std::move(callback));
}

void POPUP_UNotice::OpenPopup(const CS_UNoticeData* notices, delegatePopupCallback callback) {
  // With no notices nothing opens, but the callback still runs at once with result 0, so a caller
  // waiting on it can go on.
  if (notices == nullptr) {
    if (callback) callback(0, {});
    return;
  }
  auto record = std::make_unique<UNoticeProperty>();
  record->m_PopupName = kPopupName;
  // A copy, so the popup's notices stay the same if the source data changes while it is open.
  record->m_UNoticeData = *notices;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Returns pointers into the given notices, which must outlive the result. A missing image list
// gives an empty result.
std::vector<const CS_UNoticeImageData*> POPUP_UNotice::Sorted(const CS_UNoticeData& notices) {
  std::vector<const CS_UNoticeImageData*> sorted;
  if (!notices.notice_image_list) return sorted;
  for (const CS_UNoticeImageData& notice : *notices.notice_image_list) sorted.push_back(&notice);
  auto key = [](const CS_UNoticeImageData* n) {
    // A notice without time data counts as ending last. Within one banner_order, a notice ending
    // May 3 comes before one with no end; notice_idn settles equal ends.
    const KVL::DateTime end = n->time_data ? n->time_data->end_time : KVL::DateTime::MaxValue();
    return std::make_tuple(n->banner_order, end, n->notice_idn);
  };
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const auto* a, const auto* b) { return key(a) < key(b); });
  return sorted;
}

void POPUP_UNotice::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  mProp = PropertyAs<UNoticeProperty>();
  mSelectedEventIdn = -1;
  const std::vector<const CS_UNoticeImageData*> notices =
      mProp != nullptr ? Sorted(mProp->m_UNoticeData) : std::vector<const CS_UNoticeImageData*>{};
  // The factory holds its own reference to the grid and yields null once the grid is gone.
  engine::Ref<UIGrid> grid = m_BannerGrid;
  mBannerTemplatePool = std::make_shared<WQX_ComponentPool<UIUEventBannerItem>>(
      &m_BannerTemplate->gameObject(),
      [grid](engine::GameObject* source) -> engine::GameObject* {
        return grid ? YarrowTools::AddChild(&grid->gameObject(), source) : nullptr;
      },
      static_cast<int>(notices.size()));
  // Banner callbacks can outlast the popup, so they hold a checked reference instead of a bare
  // this.
  engine::Ref<POPUP_UNotice> self(this);
  int index = 0;
  for (const CS_UNoticeImageData* notice : notices) {
    UIUEventBannerItem* banner = mBannerTemplatePool->POP();
    if (banner == nullptr) break;
    banner->gameObject().set_name(KVL::Format("{0:00#}_banner", index++));
    banner->gameObject().SetActive(true);
    banner->InitNotice(
        [self](UIUEventBannerItem* clicked) {
          if (self) self->OnBannerClickCallback(clicked);
        },
        *notice);
    banner->SetupActiveFrame(false);
    mBannerUseList.emplace_back(banner);
  }
  // The template is hidden after the copies are made; each copy was switched on explicitly above.
  m_BannerTemplate->gameObject().SetActive(false);
  // The grid places the banners first, then the scroll view is reset to that layout.
  m_BannerGrid->Reposition();
  m_BannerScroll->ResetPosition();
  m_ImageOnly->Init(nullptr);
  PlayLoading(false);
}

void POPUP_UNotice::Begin() {
  // A load still running from an earlier Begin is stopped, so two tasks don't work on the same
  // banners.
  if (mSmallBannerCoroutine.running()) StopTask(mSmallBannerCoroutine);
  mSmallBannerCoroutine =
      StartTask(UIUEventBannerItem::LoadBannersInTurn(mBannerUseList), "LoadSmallBanners");
  // Cleared so that the click below isn't ignored as a repeat of the banner already selected.
  mSelectedEventIdn = -1;
  if (!mBannerUseList.empty()) OnBannerClickCallback(mBannerUseList.front().get());
}

void POPUP_UNotice::OnBannerClickCallback(UIUEventBannerItem* banner) {
  if (banner == nullptr || mProp == nullptr || banner->IDN() == mSelectedEventIdn) return;
  const CS_UNoticeImageData* notice = mProp->m_UNoticeData.FindNotice(banner->IDN());
  // An unknown notice or another section type leaves the current selection and image as they are.
  if (notice == nullptr || notice->section_type != eUNoticeSectionType::ImageOnly) return;
  banner->SetupActiveFrame(true);
  for (const engine::Ref<UIUEventBannerItem>& other : mBannerUseList) {
    // mSelectedEventIdn still holds the old id here. With 7 selected and 9 clicked, 9 is lit, the
    // loop turns 7 off, and only then does the id become 9.
    if (other && other.get() != banner && other->IDN() == mSelectedEventIdn)
      other->SetupActiveFrame(false);
  }
  mSelectedEventIdn = banner->IDN();
  m_ImageOnly->SetupNotice(*notice);
}

// Visibility goes through alpha, and the tween is enabled only while the icon shows.
void POPUP_UNotice::PlayLoading(bool on) {
  if (on) {
    m_LoadingIcon->set_alpha(1.0f);
    m_LoadingTween->set_enabled(true);
    m_LoadingTween->PlayForward();
  } else {
    m_LoadingTween->set_enabled(false);
    m_LoadingIcon->set_alpha(0.0f);
  }
}

void POPUP_UNotice::UnInit() {
  m_ImageOnly->UnInit();
  // Loading stops before the banners it works on go back to the pool.
  if (mSmallBannerCoroutine.running()) StopTask(mSmallBannerCoroutine);
  mSmallBannerCoroutine = {};
  for (const engine::Ref<UIUEventBannerItem>& banner : mBannerUseList) {
    if (!banner) continue;
    banner->UnInit();
    if (mBannerTemplatePool) mBannerTemplatePool->Release(banner.get());
  }
  mBannerUseList.clear();
  if (mBannerTemplatePool) mBannerTemplatePool->Destroy();
  mBannerTemplatePool.reset();
  // Points into the property handed to the base class, so it is dropped before the base cleans up.
  mProp = nullptr;
  PopupBase::UnInit();
}

namespace {

using namespace template_parts;

// Builds the popup's node tree and fills the references that Init and the other methods use
// without a null check.
void BuildUNotice(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_UNotice>(b, POPUP_UNotice::kPopupName, 1260, 700);
  const uevent_widgets::BannerStripParts strip = uevent_widgets::BannerStrip(frame, -420);
  popup.m_BannerScroll = strip.scroll;
  popup.m_BannerGrid = strip.grid;
  popup.m_BannerTemplate = strip.banner;
  popup.m_ImageOnly = &uevent_widgets::ImageOnly(frame);
  engine::TemplateNode loading = Child(frame, "Loading", {180, 0, 0});
  popup.m_LoadingIcon = &Widget<UISprite>(loading, 64, 64, 10);
  popup.m_LoadingIcon->set_spriteName("img_loading");
  popup.m_LoadingTween = &uevent_widgets::Spinner(loading);
  engine::TemplateNode close = Child(frame, "Btn_Close", {590, 320, 0});
  Collider(Widget<UISprite>(close, 80, 60, 12));
  // The handler is bound by its name as a string, so renaming it means changing this line too.
  EventDelegate::Add(close.Add<UIButton>().onClick, EventDelegate(&popup, "OnCloseClicked"));
}

}  // namespace

// Must run before the first open. The path is made from the same kPopupName that OpenPopup puts in
// its record.
void RegisterPOPUP_UNoticeTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_UNotice::kPopupName),
                                     BuildUNotice);
}
