#pragma once
// UIUEventRootDeckGuide: the event page's root for the card deck guides: a banner per guide of the
// card model, the selected guide's picture in the picture panel. It asks the server nothing.
#include <cstdint>
#include <string_view>

#include "engine/core/Ref.h"
#include "screens/event/UIUEventRoot.h"

class UIUEventRootDeckGuide : public UIUEventRoot {
  ENGINE_COMPONENT(UIUEventRootDeckGuide, UIUEventRoot)

 public:
  engine::Ref<UIUEventImageOnly> m_ImageOnly;
  ENGINE_REFS(m_ImageOnly)

  void Init(PAGE_UEvent& page) override;
  void UnInit() override;
  void Refresh() override;
  void OnReActive(std::string_view prev_popup_name, bool has_interaction) override;
  void OnBannerClickCallback(UIUEventBannerItem* banner) override;

  void DoRefreshDetailGet(int32_t card_idn);
  void RefreshDetailPage(int32_t card_idn);
  int32_t SelectedCardIdn() const { return mSelectedCardIdn; }

 private:
  int32_t mSelectedCardIdn = -1;
};
