/*
 * Shows one shop banner's picture and opens its link on a tap. CachePath decides whether a picture
 * address is accepted and where its file is kept; Setup shows the default picture when it returns
 * an empty path.
 */
#include "screens/gacha/UIPageGachaShopBannerContent.h"

#include <filesystem>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "engine/core/Log.h"
#include "framework/core/WQX_Path.h"
#include "framework/core/WebRequest.h"
#include "ui/PageBase.h"
#include "ui/SoundPort.h"

std::string UIPageGachaShopBannerContent::CachePath(const std::string& img_url) {
  if (!WebRequest::IsHttpURL(img_url)) return {};
  std::string path = GlobalData::WebImageSavePath(BANNER_PATH, img_url);
  if (path.empty()) return {};
  const std::filesystem::path folder =
      std::filesystem::path(WQX_Path::GetTemporaryCachedPath(
                                std::string(GlobalData::WEBIMAGE_BASE_DIR) + "/" + BANNER_PATH))
          .lexically_normal();
  // Both paths are normalized as text, so ".." parts are resolved before the parent folders are
  // compared.
  const std::filesystem::path file = std::filesystem::path(path).lexically_normal();
  if (file.parent_path() != folder || file.filename().empty() || file.filename() == "..") return {};
  return path;
}

void UIPageGachaShopBannerContent::Init(PageBase* page) {
  mPage = page;
}

void UIPageGachaShopBannerContent::Setup(int index, const CS_GachaShopBanner& banner) {
  mIndex = index;
  mBanner = banner;
  // The picture stays when its address is unchanged; the index and link above are updated even
  // then.
  if (m_Banner->ImageTag() == banner.img_url) return;
  m_Banner->UnSet();
  if (banner.img_url.empty()) {
    m_Banner->Setup();
    return;
  }
  const std::string path = CachePath(banner.img_url);
  if (path.empty()) {
    engine::Log::Warning("gacha banner: refused the picture address " + banner.img_url);
    m_Banner->Setup();
    return;
  }
  m_Banner->Setup(banner.img_url, banner.img_url, path);
}

void UIPageGachaShopBannerContent::UnInit() {
  m_Banner->UnSet();
}

void UIPageGachaShopBannerContent::OnBannerClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // A banner without a link still plays the click sound.
  if (mBanner.link_url.empty()) return;
  if (GameMain* main = GameMain::Instance()) main->OpenURLText(mBanner.link_url, nullptr);
}
