#pragma once
// UIPageArenaLabCard: one card position of an arena lab deck. It picks a card out of the season's
// offer under the season's rules (bans first, the duplicate limit, the point budget), shows the
// card detail of a placed card and removes it again. It never talks to the server: every change
// goes to the unsaved play cards of PlayerArenaData, which the deck element saves.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/messages/CS_ArenaLabPlayCardData.h"
#include "net/messages/CS_CardData.h"
#include "ui/PopupProperty.h"

class PAGE_ArenaLab;
class POPUP_QuickSelection;
class UICardQuickSelectionItem;

class UIPageArenaLabCard : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageArenaLabCard, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_AddIcon;
  engine::Ref<UILabel> m_CardName;
  engine::Ref<engine::GameObject> m_WeaponSocket;
  ENGINE_OPTIONAL_REFS(m_AddIcon, m_CardName, m_WeaponSocket, mPageArenaLab)
  ENGINE_METHODS(OnClickedCard)

  uint8_t DeckGroupIDX = 1;
  uint8_t DeckIDX = 0;

  void Init(PAGE_ArenaLab& page, uint8_t deck_idx, bool enable_modify);
  void Setup(const CS_ArenaLabPlayCardData* play_card, uint8_t deck_group_idx);
  void UnInit();
  void Refresh();
  bool IsFilled() const { return mCardData.has_value(); }
  const std::optional<CS_CardData>& CardData() const { return mCardData; }

  void OnClickedCard();
  void OnSelectedMiddleCallback(POPUP_QuickSelection& popup, UICardQuickSelectionItem& item);
  void OnCheckedMiddleCallback(UICardQuickSelectionItem& item);
  void CardDetailPopupClose(int btn_id, const ValueArray& parameters);

  // Why the season's rules refuse picking the card into the play cards (the toast's text), or
  // empty when they allow it.
  static std::string PickRefusal(int32_t card_idn);

 private:
  void OpenDetail(const CS_CardData& card, bool picked);
  void Store();

  engine::Ref<PAGE_ArenaLab> mPageArenaLab;
  bool mEnableModify = false;
  std::optional<CS_ArenaLabPlayCardData> mPlayCard;
  std::optional<CS_CardData> mCardData;
  engine::Ref<POPUP_QuickSelection> mQuickSelectionPopup;
};
