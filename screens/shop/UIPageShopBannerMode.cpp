/*
 * Turns the shop's banner configuration and the player's item shops into banners, page dots and
 * group buttons. Refresh rebuilds everything from the configuration: it filters the banners by
 * time, matches the dots to them, then sets up each group with the page's selected shop. Init must
 * come first, because it gives the banner scroll the callbacks that fill its rows. Taps on a group
 * or sub-category go to PAGE_Shop, and selection marks change only when Setup runs again. The
 * banner turn and the group countdowns run by themselves in the Update methods.
 */
#include "screens/shop/UIPageShopBannerMode.h"

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "kvl/data/Format.h"
#include "net/messages/EnumInfo.h"
#include "player/PlayerShopData.h"
#include "screens/shop/PAGE_Shop.h"
#include "ui/SoundPort.h"

namespace {

// A shop without its own seller name gets a localised one, looked up by a key that ends in the
// name of its shop type.
std::string SellerName(eITEM_SHOP_TYPE type, const std::string& seller_name) {
  return seller_name.empty() ? GlobalData::GetLocalizeText("PAGE_Shop_SellerName_" + ToName(type))
                             : seller_name;
}

// The begin time counts as shown and the end time does not, so of two banners that meet at 12:00
// only the later one shows at 12:00. A banner without a time condition shows at any time.
bool ShownAt(const CS_ItemShopBanner& banner, KVL::DateTime t) {
  if (!banner.time_condition) return true;
  return !(t < banner.time_condition->begin_time) && t < banner.time_condition->end_time;
}

}  // namespace

// ---- the banner tile

void UIPageShopBannerContent::Setup(const CS_ItemShopBanner& banner) {
  mBannerData = banner;
  const std::string url = banner.img_url.value_or("");
  // The image is replaced only when the URL differs from its tag, so setting up the same banner
  // again does not drop and reload the picture. With an empty URL a previous image is removed and
  // none is loaded.
  if (m_BannerIMG->ImageTag() != url) {
    m_BannerIMG->UnSet();
    if (!url.empty())
      m_BannerIMG->Setup(url, url, GlobalData::WebImageSavePath("shop_banner", url));
  }
  // An end time of MaxValue means no end, so the "until" text is hidden just as it is for a banner
  // without a condition.
  const bool until =
      banner.time_condition && banner.time_condition->end_time != KVL::DateTime::MaxValue();
  m_UntilTimeText->gameObject().SetActive(until);
  if (until)
    m_UntilTimeText->set_text(
        GlobalData::GetLocalizeText("PAGE_Shop_BannerUntilTime", banner.time_condition->end_time));
}

void UIPageShopBannerContent::OnBannerClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // A banner without a link still plays the tap sound but opens nothing.
  const std::string link = mBannerData.link_url.value_or("");
  if (link.empty()) return;
  if (GameMain* main = GameMain::Instance()) main->OpenURLText(link, nullptr);
}

// ---- the sub-category button

void UIPageShopBannerModeGroupSubCagegroyContent::Setup(PAGE_Shop* page, eITEM_SHOP_TYPE type,
                                                        int32_t tbl_shop_idn,
                                                        const std::string& seller_name,
                                                        bool selected) {
  mPageShop = page;
  ShopType = type;
  TblShopIDN = tbl_shop_idn;
  m_SellerName->set_text(SellerName(type, seller_name));
  m_Frame->set_activeIndex(selected ? 1 : 0);
}

void UIPageShopBannerModeGroupSubCagegroyContent::OnSubContentClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (auto* page = engine::AsComponent<PAGE_Shop>(mPageShop.get()))
    page->OnClickedSeller(ShopType, TblShopIDN);
}

// ---- the group button

void UIPageShopBannerModeGroupContent::Init(PAGE_Shop* page) {
  mPageShop = page;
}

PAGE_Shop* UIPageShopBannerModeGroupContent::Page() const {
  return engine::AsComponent<PAGE_Shop>(mPageShop.get());
}

// Needs Init first for the page; without a page every shop counts as missing and the buttons stay
// hidden. It can run again on the same group with other data, so each branch sets both icons
// active or inactive.
void UIPageShopBannerModeGroupContent::Setup(const CS_ItemShopGoupData& group, bool selected,
                                             eITEM_SHOP_TYPE selected_type, int32_t selected_idn) {
  PAGE_Shop* page = Page();
  const std::string typeName = ToName(group.group_type);
  if (group.group_type == eITEMSHOP_GROUP_TYPE::Custom) {
    m_CustomIcon->gameObject().SetActive(true);
    m_CustomIcon->SetupItemShopGroupCustom(group.custom_icon.value_or(""), false);
    // This last call decides the state shown: a selected group with "icon_fest" ends up with
    // "icon_fest_on".
    m_CustomIcon->SetupItemShopGroupCustom(group.custom_icon.value_or(""), selected);
    m_GroupIcon->gameObject().SetActive(false);
    m_GroupName->set_text(group.custom_name.value_or(""));
  } else {
    m_CustomIcon->gameObject().SetActive(false);
    m_GroupIcon->gameObject().SetActive(true);
    // Entry 0 is the off sprite and entry 1 the on sprite, the same order as the active index set
    // from the selection further down.
    m_GroupIcon->m_SpriteDataList.resize(2);
    m_GroupIcon->m_SpriteDataList[0].m_SpriteName = "icon_itemshop_group_" + typeName + "_off";
    m_GroupIcon->m_SpriteDataList[1].m_SpriteName = "icon_itemshop_group_" + typeName + "_on";
    m_GroupName->set_text(GlobalData::GetLocalizeText("PAGE_Shop_GroupType_" + typeName));
  }
  // Missing shops are kept as null so that position k means the same sub-category here, in the
  // group's list and in the button list.
  std::vector<CS_ItemShop*> onPage;
  for (const CS_ItemShopSubCategoryData& sub : group.sub_categroy_list) {
    onPage.push_back(page != nullptr ? page->GetItemShop(sub.shop_type, sub.tbl_shop_idn)
                                     : nullptr);
  }
  const int present = static_cast<int>(
      std::count_if(onPage.begin(), onPage.end(), [](CS_ItemShop* s) { return s != nullptr; }));
  // Buttons for every sub-category: the first is the layout's template, later ones its clones.
  while (mSubContentList.size() > group.sub_categroy_list.size() && mSubContentList.size() > 1) {
    // The loop stops at one button, so the template at the front is never destroyed, even when the
    // group has no sub-categories.
    engine::Destroy(&mSubContentList.back()->gameObject());
    mSubContentList.pop_back();
  }
  while (mSubContentList.size() < group.sub_categroy_list.size()) {
    if (mSubContentList.empty()) {
      mSubContentList.emplace_back(m_SubTemplate);
    } else {
      engine::GameObject& copy =
          engine::Instantiate(m_SubTemplate->gameObject(), &m_GridSub->transform());
      mSubContentList.emplace_back(
          copy.GetComponent<UIPageShopBannerModeGroupSubCagegroyContent>());
    }
    mSubContentList.back()->gameObject().set_name(
        KVL::Format("{0:00#}", static_cast<int>(mSubContentList.size() - 1)));
  }
  mUpdatePause = true;
  // Starts from "no end" and paused; the loop below lowers it to the earliest end among the
  // group's shops. If none has an end before MaxValue, the timer stays hidden.
  mEndTime = KVL::DateTime::MaxValue();
  m_GroupIcon->set_activeIndex(selected ? 1 : 0);
  m_Frame->set_activeIndex(selected ? 1 : 0);
  for (size_t k = 0; k < mSubContentList.size(); ++k) {
    auto& button = mSubContentList[k];
    CS_ItemShop* shop = k < onPage.size() ? onPage[k] : nullptr;
    if (!selected || shop == nullptr) {
      button->gameObject().SetActive(false);
    } else {
      // Buttons are useful only as a choice, so they need two shops on the page. With three
      // sub-categories and one shop missing, present is 2 and two buttons show; with a single shop
      // none does.
      button->gameObject().SetActive(present >= 2);
      const bool isSelected = PlayerShopData::IsCompareShopType(shop->shop_type, shop->tbl_shop_idn,
                                                                selected_type, selected_idn);
      button->Setup(page, shop->shop_type, shop->tbl_shop_idn, shop->seller_name, isSelected);
    }
    // Runs for unselected groups as well, so their countdowns show too.
    if (shop != nullptr && shop->end_time < mEndTime) {
      mEndTime = shop->end_time;
      mUpdatePause = false;
      // Starting at a full second makes the next Update write the time at once instead of leaving
      // the old text for a second.
      tmpCheckSeconds = 1.0f;
    }
  }
  m_TimerRoot->gameObject().SetActive(!mUpdatePause);
  m_GridSub->Reposition();
  mGroupData = group;
  mIsSelected = selected;
  // The template button can remain in the list for an empty group, so the group's own list has to
  // be checked as well before the group is shown.
  bool anyButton = !mSubContentList.empty() && !group.sub_categroy_list.empty();
  gameObject().SetActive(anyButton);
}

// Adds up unscaled frame time and works once it reaches a second. Exactly zero time left is still
// shown; after that the countdown hides itself and stays paused until the next Setup finds an end
// time.
void UIPageShopBannerModeGroupContent::Update() {
  if (mUpdatePause) return;
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds < 1.0f) return;
  tmpCheckSeconds = 0.0f;
  const KVL::TimeSpan left = mEndTime - TolvTime::REAL_TIME();
  if (left.Ticks() >= 0) {
    m_LeftTime->set_text(TolvTime::Parser(left, false));
    m_TemerTable->Reposition();
  } else {
    mUpdatePause = true;
    m_TimerRoot->gameObject().SetActive(false);
  }
}

void UIPageShopBannerModeGroupContent::OnGroupClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mIsSelected) return;
  PAGE_Shop* page = Page();
  if (page == nullptr) return;
  // Selects the group's first shop that is on the page. If its first sub-category is missing the
  // second is tried, and if none is there the tap changes nothing.
  for (const CS_ItemShopSubCategoryData& sub : mGroupData.sub_categroy_list) {
    if (CS_ItemShop* shop = page->GetItemShop(sub.shop_type, sub.tbl_shop_idn)) {
      page->OnClickedSeller(shop);
      return;
    }
  }
}

// Destroys the clones but only lets go of the template, which belongs to the layout and becomes
// the first button again at the next Setup.
void UIPageShopBannerModeGroupContent::UnInit() {
  while (mSubContentList.size() > 1) {
    engine::Destroy(&mSubContentList.back()->gameObject());
    mSubContentList.pop_back();
  }
  mSubContentList.clear();
}

// ---- the mode

void UIPageShopBannerMode::Init(PAGE_Shop* page) {
  UIPAGEShopProductBaseMode::Init(page);
  // The scroll keeps these callbacks, so they hold a Ref and test it before they touch the mode.
  engine::Ref<UIPageShopBannerMode> self(this);
  m_BannerScrollView->Init<UIPageShopBannerContent>(
      0, nullptr,
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* banner = row->ItemComponent<UIPageShopBannerContent>()) banner->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // Only rows marked for refresh and inside the current banner list are filled. The mark
          // is cleared after filling, so a skipped row keeps its own.
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(self->mBannerList.size()))
            continue;
          if (auto* banner = row->ItemComponent<UIPageShopBannerContent>())
            banner->Setup(self->mBannerList[index]);
          if (row->Target) row->Target->set_name("Banner_" + std::to_string(index));
          row->NeedRefresh = false;
        }
      });
  m_BannerScrollView->SetSwipeChangeIndexCallback([self](int index, bool begin, bool finished) {
    if (self) self->BannerSwipeChangeIndex(index, begin, finished);
  });
  m_DotTemplate->gameObject().SetActive(false);
}

// The rows and groups are taken down before the base class. Each group's UnInit removes its cloned
// sub-category buttons.
void UIPageShopBannerMode::UnInit() {
  m_BannerScrollView->ItemDestroy();
  for (const auto& group : mGroupContentList) {
    if (group) group->UnInit();
  }
  UIPAGEShopProductBaseMode::UnInit();
}

void UIPageShopBannerMode::Refresh() {
  UIPAGEShopProductBaseMode::Refresh();
  const auto& config = PlayerShopData::Instance().BannerConfig();
  mBannerList.clear();
  // Read once, so all banners are judged against the same moment.
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (config && config->banner_list) {
    for (const CS_ItemShopBanner& banner : *config->banner_list) {
      if (ShownAt(banner, now)) mBannerList.push_back(banner);
    }
  }
  // A default banner keeps the list from being empty: the scroll then has one row without picture
  // or link, and there is one dot.
  if (mBannerList.empty()) mBannerList.emplace_back();
  while (mDotsList.size() > mBannerList.size()) {
    engine::Destroy(&mDotsList.back()->gameObject());
    mDotsList.pop_back();
  }
  engine::Ref<UIPageShopBannerMode> self(this);
  while (mDotsList.size() < mBannerList.size()) {
    engine::GameObject& copy =
        engine::Instantiate(m_DotTemplate->gameObject(), &m_DotGrid->transform());
    copy.SetActive(true);
    // Dots are added and removed only at the end, so the index given here stays equal to the dot's
    // place in the list.
    const int index = static_cast<int>(mDotsList.size());
    copy.set_name("Dot_" + std::to_string(index));
    auto* dot = copy.GetComponent<UIPageGachaShopDot>();
    dot->Init(
        [self](int i) {
          if (self) self->OnDotClickCallback(i);
        },
        index);
    mDotsList.emplace_back(dot);
  }
  m_DotGrid->Reposition();
  m_BannerScrollView->Refresh(static_cast<int>(mBannerList.size()));
  // The shown banner lights its dot and stays its full interval before the first turn.
  int shown = m_BannerScrollView->SwipeCurrentIndex();
  // The list may have become shorter than the scroll's position: index 2 with one banner left
  // falls back to 0.
  if (shown < 0 || shown >= static_cast<int>(mBannerList.size())) shown = 0;
  BannerSwipeChangeIndex(shown, true, false);

  const std::vector<CS_ItemShopGoupData> groups = config && config->shop_group_data_list
                                                      ? *config->shop_group_data_list
                                                      : std::vector<CS_ItemShopGoupData>{};
  while (mGroupContentList.size() > groups.size()) {
    // UnInit has to come before the group is dropped, to remove its clones. The last remaining
    // group is the template, which leaves the list undestroyed so that the next growth can take it
    // again.
    mGroupContentList.back()->UnInit();
    if (mGroupContentList.size() > 1) engine::Destroy(&mGroupContentList.back()->gameObject());
    mGroupContentList.pop_back();
  }
  PAGE_Shop* page = Page();
  while (mGroupContentList.size() < groups.size()) {
    if (mGroupContentList.empty()) {
      mGroupContentList.emplace_back(m_GroupTemplate);
    } else {
      engine::GameObject& copy =
          engine::Instantiate(m_GroupTemplate->gameObject(), &m_TableGroup->transform());
      mGroupContentList.emplace_back(copy.GetComponent<UIPageShopBannerModeGroupContent>());
    }
    mGroupContentList.back()->Init(page);
    mGroupContentList.back()->gameObject().set_name(
        KVL::Format("{0:00#}", static_cast<int>(mGroupContentList.size() - 1)));
  }
  // Without a selected shop no group is marked, and the groups get type None and number 0.
  const CS_ItemShop* selected = page != nullptr ? page->GetCurrentSelectedShop(false) : nullptr;
  for (size_t i = 0; i < groups.size(); ++i) {
    bool isSelected = false;
    // A group is selected when any of its sub-categories matches the selected shop by type and
    // number. Two groups listing the same shop would both be marked.
    for (const CS_ItemShopSubCategoryData& sub : groups[i].sub_categroy_list) {
      if (selected != nullptr &&
          PlayerShopData::IsCompareShopType(sub.shop_type, sub.tbl_shop_idn, selected->shop_type,
                                            selected->tbl_shop_idn)) {
        isSelected = true;
      }
    }
    mGroupContentList[i]->Setup(groups[i], isSelected,
                                selected ? selected->shop_type : eITEM_SHOP_TYPE::None,
                                selected ? selected->tbl_shop_idn : 0);
  }
  m_TableGroup->Reposition();
}

void UIPageShopBannerMode::Update() {
  UIPAGEShopProductBaseMode::Update();
  // A single banner never turns. Nothing here moves the time on; that happens in
  // BannerSwipeChangeIndex when it is called with begin set.
  if (mBannerList.size() >= 2 && mLastBannerMoveTime < TolvTime::REAL_TIME())
    m_BannerScrollView->ScrollMoveToNextItem();
}

// Lights the dot of this index and turns the others off. Only a call with begin set restarts the
// interval: at 12:00:00 the next turn becomes due just after 12:00:10.
void UIPageShopBannerMode::BannerSwipeChangeIndex(int index, bool begin, bool /*finished*/) {
  for (const auto& dot : mDotsList) {
    if (dot) dot->SetOn(dot->IDX == index);
  }
  if (begin) mLastBannerMoveTime = TolvTime::REAL_TIME().AddSeconds(kBannerIntervalSeconds);
}

void UIPageShopBannerMode::OnDotClickCallback(int index) {
  m_BannerScrollView->UpdateHeadIndexMoveOnTop(index, false);
  // Called directly so that the tapped dot lights at once and the chosen banner gets a full
  // interval.
  BannerSwipeChangeIndex(index, true, false);
}
