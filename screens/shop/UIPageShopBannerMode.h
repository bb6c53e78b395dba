/*
 * Declares the parts of the banner mode as a chain of ownership: the mode holds a list of group
 * buttons, and each group holds a list of sub-category buttons. Both lists use the layout's own
 * object as first entry and clones after it, while the dots are all clones. The buttons keep a
 * reference to the page and report taps to it; they do not change the selection themselves. Call
 * Init before Setup on a group, and UnInit before letting it go.
 */
#pragma once
// UIPageShopBannerMode: the item shop's display mode with a banner configuration: a rotating row
// of banners with page dots above the product list, and a column of shop group buttons; the
// selected group opens into buttons for its shops and counts down to its earliest shop end.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_ItemShopBanner.h"
#include "net/messages/CS_ItemShopGoupData.h"
#include "screens/gacha/UIPageGachaShopDot.h"
#include "screens/shop/UIPAGEShopProductBaseMode.h"
#include "ui/UIIcon.h"

class UIPageShopBannerContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageShopBannerContent, engine::Behaviour)

 public:
  engine::Ref<WQYarrow_ImageLoader> m_BannerIMG;
  engine::Ref<UILabel> m_UntilTimeText;
  ENGINE_REFS(m_BannerIMG, m_UntilTimeText)
  ENGINE_METHODS(OnBannerClick)

  void Setup(const CS_ItemShopBanner& banner);
  void UnInit() { m_BannerIMG->UnSet(); }
  void OnBannerClick();

 private:
  // A copy, so a later tap still finds the link after the mode has rebuilt its banner list.
  CS_ItemShopBanner mBannerData;
};

class UIPageShopBannerModeGroupSubCagegroyContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageShopBannerModeGroupSubCagegroyContent, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_Frame;
  engine::Ref<UILabel> m_SellerName;
  ENGINE_REFS(m_Frame, m_SellerName)
  ENGINE_METHODS(OnSubContentClick)

  void Setup(PAGE_Shop* page, eITEM_SHOP_TYPE type, int32_t tbl_shop_idn,
             const std::string& seller_name, bool selected);
  void OnSubContentClick();
  // Type and number together name the shop. They are kept instead of a pointer, and the page
  // receives the pair on a tap.
  eITEM_SHOP_TYPE ShopType = eITEM_SHOP_TYPE::None;
  int32_t TblShopIDN = 0;

 private:
  engine::Ref<engine::Component> mPageShop;
};

class UIPageShopBannerModeGroupContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageShopBannerModeGroupContent, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_GroupIcon;
  engine::Ref<UIIcon> m_CustomIcon;
  engine::Ref<UILabel> m_GroupName;
  engine::Ref<UISpriteMulti> m_Frame;
  engine::Ref<UIGrid> m_GridSub;
  // Used as the first sub-category button itself, not just as a pattern, so it must not be
  // destroyed.
  engine::Ref<UIPageShopBannerModeGroupSubCagegroyContent> m_SubTemplate;
  engine::Ref<UIWidget> m_TimerRoot;
  engine::Ref<UITable> m_TemerTable;
  engine::Ref<UILabel> m_LeftTime;
  ENGINE_REFS(m_GroupIcon, m_CustomIcon, m_GroupName, m_Frame, m_GridSub, m_SubTemplate,
              m_TimerRoot, m_TemerTable, m_LeftTime)
  ENGINE_OPTIONAL_REFS(mSubContentList)
  ENGINE_METHODS(OnGroupClick)

  void Init(PAGE_Shop* page);
  void Setup(const CS_ItemShopGoupData& group, bool selected, eITEM_SHOP_TYPE selected_type,
             int32_t selected_idn);
  void UnInit();
  void OnGroupClick();
  bool IsSelected() const { return mIsSelected; }
  // True from a Setup that found an end time until the first tick after that time has passed.
  bool TimerRunning() const { return !mUpdatePause; }
  const std::vector<engine::Ref<UIPageShopBannerModeGroupSubCagegroyContent>>& SubContentList()
      const {
    return mSubContentList;
  }

 protected:
  void Update() override;

 private:
  PAGE_Shop* Page() const;

  // After Setup, entry k belongs to sub-category k, including those whose shop is missing; their
  // buttons are inactive. An empty group may keep one entry.
  std::vector<engine::Ref<UIPageShopBannerModeGroupSubCagegroyContent>> mSubContentList;
  engine::Ref<engine::Component> mPageShop;
  // Paused while no shop has an end time or the earliest one has passed; the timer root is hidden
  // then.
  bool mUpdatePause = true;
  KVL::DateTime mEndTime = KVL::DateTime::MaxValue();
  // Copied at Setup for the tap, which looks the shops up on the page again.
  CS_ItemShopGoupData mGroupData;
  bool mIsSelected = false;
  float tmpCheckSeconds = 0.0f;
};

class UIPageShopBannerMode : public UIPAGEShopProductBaseMode {
  ENGINE_COMPONENT(UIPageShopBannerMode, UIPAGEShopProductBaseMode)

 public:
  static constexpr int kBannerIntervalSeconds = 10;

  engine::Ref<UIDraggablePanel2> m_BannerScrollView;
  engine::Ref<UIGrid> m_DotGrid;
  engine::Ref<UIPageGachaShopDot> m_DotTemplate;
  engine::Ref<UITable> m_TableGroup;
  engine::Ref<UIPageShopBannerModeGroupContent> m_GroupTemplate;
  ENGINE_REFS(m_BannerScrollView, m_DotGrid, m_DotTemplate, m_TableGroup, m_GroupTemplate)
  ENGINE_OPTIONAL_REFS(mDotsList, mGroupContentList)

  void Init(PAGE_Shop* page) override;
  void UnInit() override;
  void Refresh() override;
  void OnDotClickCallback(int index);
  void BannerSwipeChangeIndex(int index, bool begin, bool finished);
  const std::vector<CS_ItemShopBanner>& BannerList() const { return mBannerList; }
  const std::vector<engine::Ref<UIPageShopBannerModeGroupContent>>& GroupContentList() const {
    return mGroupContentList;
  }

 protected:
  void Update() override;

 private:
  std::vector<engine::Ref<UIPageGachaShopDot>> mDotsList;
  // Holds at least one entry after Refresh, possibly an empty banner. The scroll rows read it by
  // index, so the row count must be refreshed whenever it changes.
  std::vector<CS_ItemShopBanner> mBannerList;
  std::vector<engine::Ref<UIPageShopBannerModeGroupContent>> mGroupContentList;
  // The moment after which the next automatic turn is due, not that of the last one. Refresh sets
  // it ahead of now, so the initial MinValue does not cause an instant turn.
  KVL::DateTime mLastBannerMoveTime = KVL::DateTime::MinValue();
};
