/*
 * Takes one entry of an image row by a position kept in the player model, moves that position on,
 * and fills the image and both labels from the entry.
 */
#include "screens/results/DefeatTip.h"

#include "base/GlobalData.h"
#include "base/URLData.h"
#include "data/ImagesInfoManager.h"
#include "player/PlayerData.h"

namespace defeat_tip {

void ShowNext(WQYarrow_ImageLoader* loader, UILabel& title, UILabel& description,
              const std::string& keyPrefix) {
  const ImagesInfo* row = ImagesInfoManager::Instance().GetInfoByStrKey("POPUP_BattleDefeat");
  if (row == nullptr || row->ImageList.empty()) return;
  PlayerData& player = PlayerData::Instance();
  int position = player.LastDefeatImage;
  // With three tips the stored position runs 0, 1, 2, 3, and 3 becomes 0 here; a row that got
  // shorter is handled the same way.
  if (position < 0 || position >= row->GetImageCount()) position = 0;
  const ImageNameInfo& tip = row->ImageList[static_cast<size_t>(position)];
  player.LastDefeatImage = position + 1;
  const URLData::ImageURL image = URLData::GetDefeatImage(tip.Image);
  // Without a loader the texts still change.
  if (loader != nullptr) {
    loader->UnSet();
    loader->Setup(image.tag, image.url, image.path);
  }
  title.set_text(GlobalData::GetLocalizeText(keyPrefix + tip.ID + "_Title"));
  description.set_text(GlobalData::GetLocalizeText(keyPrefix + tip.ID + "_Description"));
}

}  // namespace defeat_tip
