#pragma once
// UIPageGachaShopBannerContent: one banner of the gacha shop's banner strip: its picture (a web
// image cached under "gachabanner") and, on a tap, its link (an in-game shortcut or a web page).
// Only http and https pictures are loaded; any other address shows the default picture.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_GachaShopBanner.h"

class PageBase;

class UIPageGachaShopBannerContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageGachaShopBannerContent, engine::Behaviour)

 public:
  static constexpr const char* BANNER_PATH = "gachabanner";

  engine::Ref<WQYarrow_ImageLoader> m_Banner;
  ENGINE_REFS(m_Banner)
  ENGINE_OPTIONAL_REFS(mPage)
  ENGINE_METHODS(OnBannerClick)

  void Init(PageBase* page);
  void Setup(int index, const CS_GachaShopBanner& banner);
  void UnInit();
  void OnBannerClick();

  const CS_GachaShopBanner& Banner() const { return mBanner; }
  int Index() const { return mIndex; }
  // Where a banner picture is kept: inside the banner folder of the image cache; empty for an
  // address that is not http or https, or whose file would not stay inside that folder.
  static std::string CachePath(const std::string& img_url);

 private:
  engine::Ref<PageBase> mPage;
  CS_GachaShopBanner mBanner;
  int mIndex = -1;
};
