// PlayerData: the profile pictures of accounts.
#include <string>

#include "base/GlobalData.h"
#include "base/URLData.h"
#include "data/CardInfoManager.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "player/PlayerData.h"

// The url wins over the card, whose picture serves when the url is empty. With neither, the tag
// stays empty and the loader shows its default image.
void PlayerData::LoadPlayerProfileImage(WQYarrow_ImageLoader* loader, std::string_view url,
                                        int32_t card_idn, bool with_default) {
  if (loader == nullptr) return;
  if (with_default) loader->m_DefaultImageResourcePath = PROFILE_DEFAULT_IMAGE;
  URLData::ImageURL image;
  if (!url.empty()) {
    image.tag = "Profile_" + std::string(url);
    image.url = std::string(url);
    image.path = GlobalData::WebImageSavePath("Profile", url);
  } else if (const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(card_idn)) {
    image = URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, card->ImageID);
  }
  // The tag identifies the picture, so a loader already set up with it is left alone instead of
  // being torn down and loaded again.
  if (loader->IsSetup() && loader->ImageTag() == image.tag) return;
  loader->UnSet();
  if (image.tag.empty()) {
    loader->Setup();  // the default image alone
  } else {
    loader->Setup(image.tag, image.url, image.path);
  }
}
