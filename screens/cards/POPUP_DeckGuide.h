#pragma once
// POPUP_DeckGuide: the guide picture of a deck guide entry, downloaded from the web and kept in
// the web image cache under the URL's file name. A URL whose file name could leave the cache folder
// or name no file is shown without caching it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_CardDeckGuideConfig.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

class POPUP_DeckGuide : public PopupBase {
  ENGINE_COMPONENT(POPUP_DeckGuide, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_DeckGuide";

  engine::Ref<WQYarrow_ImageLoader> m_ImageLoader;
  ENGINE_REFS(m_ImageLoader)

  static void OpenPopup(const CS_CardDeckGuideConfig& guide, delegatePopupCallback closed);
  // The cache path of the guide picture; empty (and a log line) when the URL's file name is empty,
  // "." or "..", or holds a separator or NUL.
  static std::string CachePath(std::string_view image_url);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
};

class PopuDeckGuideProperty : public PopupProperty {
 public:
  PopuDeckGuideProperty() { m_PopupName = POPUP_DeckGuide::kPopupName; }
  int32_t card_Idn = 0;
  std::string image_url;
};

void RegisterPOPUP_DeckGuideTemplate();
