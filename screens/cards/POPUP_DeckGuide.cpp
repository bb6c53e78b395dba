/*
 * Shows one deck guide picture in a popup, loading it by URL through an image loader. Opening
 * stores the card number and URL in a property record, Begin turns them into a tag and a cache
 * path for the loader, and UnInit releases the picture. The tag is what decides whether a picture
 * already set can stay.
 */
#include "screens/cards/POPUP_DeckGuide.h"

#include <string>

#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UITexture.h"
#include "framework/core/Debug.h"
#include "kvl/data/Format.h"
#include "ui/PopupManager.h"
#include "ui/TemplateParts.h"

void POPUP_DeckGuide::OpenPopup(const CS_CardDeckGuideConfig& guide, delegatePopupCallback closed) {
  auto record = std::make_unique<PopuDeckGuideProperty>();
  record->card_Idn = guide.card_idn;
  record->image_url = guide.image_url;
  record->m_Callback = std::move(closed);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

std::string POPUP_DeckGuide::CachePath(std::string_view image_url) {
  // The name is what follows the last slash: "guides/deck7.png" gives "deck7.png", "guides/" gives
  // an empty name and is refused, and a URL without a slash is checked whole.
  const size_t slash = image_url.rfind('/');
  const std::string_view name =
      slash == std::string_view::npos ? image_url : image_url.substr(slash + 1);
  if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    // A server's URL decides no path outside the cache folder: the picture is shown, not kept.
    Debug::LogWarning(
        "POPUP_DeckGuide: the guide image URL names no cacheable file; shown without caching");
    return {};
  }
  return GlobalData::WebImageSavePath("DeckGuide", image_url);
}

void POPUP_DeckGuide::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
}

void POPUP_DeckGuide::Begin() {
  PopupBase::Begin();
  PopuDeckGuideProperty* record = PropertyAs<PopuDeckGuideProperty>();
  // Without its record the popup has no URL to load, so it closes itself.
  if (record == nullptr) {
    Close();
    return;
  }
  // The tag is built from the card number alone, so card 12 gives "Popup_DeckGuide_12" whatever
  // its URL.
  const std::string tag = KVL::Format("Popup_DeckGuide_{0}", record->card_Idn);
  // The same guide keeps the picture already shown.
  if (m_ImageLoader->ImageTag() == tag) return;
  // The previous picture is released before the loader is given the new tag, URL and path. An
  // empty path here means the picture is not cached.
  m_ImageLoader->UnSet();
  m_ImageLoader->Setup(tag, record->image_url, CachePath(record->image_url));
}

void POPUP_DeckGuide::UnInit() {
  PopupBase::UnInit();
  m_ImageLoader->UnSet();
}

namespace {

void BuildDeckGuide(engine::TemplateBuilder& b) {
  using namespace template_parts;
  auto [popup, frame] = PopupRoot<POPUP_DeckGuide>(b, POPUP_DeckGuide::kPopupName, 900, 700);
  // The loader sits on the same node as the texture widget that displays the picture.
  engine::TemplateNode image = Child(frame, "Image");
  Widget<UITexture>(image, 860, 640, 2);
  popup.m_ImageLoader = &image.Add<WQYarrow_ImageLoader>();
  popup.m_CloseButton =
      ClickButton(frame, "Btn_Close", {420, 320, 0}, 60, 60, 4, popup, "OnCloseClicked")
          .Get<UIButton>();
}

}  // namespace

void RegisterPOPUP_DeckGuideTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_DeckGuide::kPopupName),
                                     BuildDeckGuide);
}
