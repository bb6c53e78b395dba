/*
 * Opens the notice board and runs it from banner creation to clean-up. OpenPopup copies the
 * notices into a record for PopupManager; Init turns the sorted notices into banner copies of a
 * template, and Begin selects the first. Selection has one path, OnBannerClickCallback, used by
 * Begin and by the banners' clicks alike. It finds the notice by its number in the popup's own
 * copy of the data. The builder at the end lays out the template and wires the buttons.
 */
#include "screens/home/POPUP_UNotice.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "ui/PopupManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_UNoticeTimeData.h"
#include "player/PlayerNoticeData.h"
#include "ui/TemplateParts.h"

void UINoticeBannerItem::InitNotice(const CS_UNoticeImageData& notice, Clicked clicked) {
  mIDN = notice.notice_idn;
  mClicked = std::move(clicked);
  m_Text->set_text(notice.banner_text);
}

void UINoticeBannerItem::OnClicked() {
  if (mClicked) mClicked(*this);
}

void POPUP_UNotice::OpenPopup(delegatePopupCallback callback) {
  OpenPopup(PlayerNoticeData::Instance().UNoticeData(), std::move(callback));
}

void POPUP_UNotice::OpenPopup(const CS_UNoticeData* notices, delegatePopupCallback callback) {
  if (notices == nullptr) {
    if (callback) callback(0, {});
    return;
  }
  auto record = std::make_unique<UNoticeProperty>();
  record->m_PopupName = kPopupName;
  // A copy, so the board does not depend on the caller's data after this call.
  record->m_UNoticeData = *notices;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// The pointers lead into the list of the given data, so they hold just as long as that list lives
// unchanged.
std::vector<const CS_UNoticeImageData*> POPUP_UNotice::Sorted(const CS_UNoticeData& notices) {
  std::vector<const CS_UNoticeImageData*> sorted;
  if (!notices.notice_image_list) return sorted;
  for (const CS_UNoticeImageData& notice : *notices.notice_image_list) sorted.push_back(&notice);
  auto key = [](const CS_UNoticeImageData* n) {
    // A missing window counts as the latest possible end, which puts the notice last among those
    // of the same banner order but still ahead of a higher order.
    const KVL::DateTime end = n->time_data ? n->time_data->end_time : KVL::DateTime::MaxValue();
    return std::make_tuple(n->banner_order, end, n->notice_idn);
  };
  // Tuples compare from left to right: (1, day 9, 1) comes after (1, day 5, 2), as the end decides
  // before the number. Notices equal in all three parts keep their list order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const auto* a, const auto* b) { return key(a) < key(b); });
  return sorted;
}

void POPUP_UNotice::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // Read after the base Init, which takes over the property. Without a UNoticeProperty the board
  // stays empty, and clicks do nothing.
  mProp = PropertyAs<UNoticeProperty>();
  mSelectedEventIdn = -1;
  if (mProp == nullptr) return;
  // The template is active just while it is copied. It is switched off again before the grid is
  // laid out, so it does not show as a banner itself.
  m_BannerTemplate->gameObject().SetActive(true);
  engine::Ref<POPUP_UNotice> self(this);
  int index = 0;
  for (const CS_UNoticeImageData* notice : Sorted(mProp->m_UNoticeData)) {
    engine::GameObject* copy =
        YarrowTools::AddChild(&m_BannerGrid->gameObject(), &m_BannerTemplate->gameObject());
    // The grid sorts by name, so the padded index carries the sorted order: 2 gives "002_banner"
    // and 10 gives "010_banner". Unpadded, "10_banner" would come before "2_banner".
    copy->set_name(KVL::Format("{0:00#}_banner", index++));
    auto* banner = copy->GetComponent<UINoticeBannerItem>();
    banner->InitNotice(*notice, [self](UINoticeBannerItem& clicked) {
      if (self) self->OnBannerClickCallback(&clicked);
    });
    banner->SetupActiveFrame(false);
    mBannerUseList.emplace_back(banner);
  }
  m_BannerTemplate->gameObject().SetActive(false);
  m_BannerGrid->Reposition();
  m_ImageOnly->set_text("");
}

void POPUP_UNotice::Begin() {
  // With no number selected, the first banner passes the check for a repeated click. If its notice
  // is not an ImageOnly one, nothing is selected.
  mSelectedEventIdn = -1;
  if (!mBannerUseList.empty()) OnBannerClickCallback(mBannerUseList.front().get());
}

void POPUP_UNotice::OnBannerClickCallback(UINoticeBannerItem* banner) {
  if (banner == nullptr || mProp == nullptr || banner->IDN() == mSelectedEventIdn) return;
  const CS_UNoticeImageData* notice = mProp->m_UNoticeData.FindNotice(banner->IDN());
  if (notice == nullptr || notice->section_type != eUNoticeSectionType::ImageOnly) return;
  for (const engine::Ref<UINoticeBannerItem>& other : mBannerUseList) {
    // mSelectedEventIdn still holds the previous number here; it must change after this loop, or
    // the old frame would stay lit.
    if (other && other->IDN() == mSelectedEventIdn) other->SetupActiveFrame(false);
  }
  banner->SetupActiveFrame(true);
  mSelectedEventIdn = banner->IDN();
  m_ImageOnly->set_text(notice->image_url);
}

void POPUP_UNotice::UnInit() {
  // Destroys the banner copies; the template stays. The list and mProp are cleared before the base
  // cleans up.
  for (const engine::Ref<UINoticeBannerItem>& banner : mBannerUseList) {
    if (banner) YarrowTools::Destroy(&banner->gameObject());
  }
  mBannerUseList.clear();
  mProp = nullptr;
  PopupBase::UnInit();
}

namespace {

using namespace template_parts;

void BuildUNotice(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_UNotice>(b, POPUP_UNotice::kPopupName, 960, 640);
  engine::TemplateNode grid = Child(frame, "Banners", {-420, 260, 0});
  UIGrid& bannerGrid = grid.Add<UIGrid>();
  bannerGrid.arrangement = UIGrid::Arrangement::Vertical;
  // Alphabetic order relies on the names that Init gives the copies.
  bannerGrid.sorting = UIGrid::Sorting::Alphabetic;
  bannerGrid.cellHeight = 90.0f;
  popup.m_BannerGrid = &bannerGrid;
  engine::TemplateNode banner = Child(grid, "Banner");
  Collider(Widget<UISprite>(banner, 260, 80, 3));
  UINoticeBannerItem& item = banner.Add<UINoticeBannerItem>();
  // Bound by name: the text must match the method listed in ENGINE_METHODS.
  EventDelegate::Add(banner.Add<UIButton>().onClick, EventDelegate(&item, "OnClicked"));
  item.m_Text = &Widget<UILabel>(Child(banner, "Text"), 240, 40, 4);
  item.m_ActiveFrame = &Widget<UISprite>(Child(banner, "ActiveFrame"), 270, 90, 2);
  popup.m_BannerTemplate = &item;
  popup.m_ImageOnly = &Widget<UILabel>(Child(frame, "ImageOnly", {140, 0, 0}), 600, 500, 2);
  engine::TemplateNode close = Child(frame, "Btn_Close", {420, 280, 0});
  Collider(Widget<UISprite>(close, 80, 60, 4));
  EventDelegate::Add(close.Add<UIButton>().onClick, EventDelegate(&popup, "OnCloseClicked"));
}

}  // namespace

void RegisterPOPUP_UNoticeTemplate() {
  // The path ends in the same kPopupName that OpenPopup writes into the record.
  engine::TemplateRegistry::Register(std::string("Prefabs/POPUP/") + POPUP_UNotice::kPopupName,
                                     BuildUNotice);
}
