#pragma once
// UIPageArenaLabCard: one card position of an arena lab deck, its card and its weapon, armour and
// accessory. It picks a card out of the season's offer under the season's rules (bans first, the
// duplicate limit, the point budget), shows the card detail of a placed card and removes it again,
// and equips the season's offered equipment and jewels. It never talks to the server: every change
// goes to the unsaved play cards of PlayerArenaData, which the deck element saves.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/messages/CS_ArenaLabPlayCardData.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/Enums.h"
#include "ui/PopupProperty.h"
#include "ui/UI_CardMiddle.h"
#include "ui/UI_Equip.h"

class PAGE_ArenaLab;
class POPUP_QuickSelection;
class UICardQuickSelectionItem;
struct EquipmentPairDataInfo;

class UIPageArenaLabCard : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageArenaLabCard, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_ParentCard;
  engine::Ref<engine::GameObject> m_ParentWeapon;
  engine::Ref<engine::GameObject> m_ParentArmor;
  engine::Ref<engine::GameObject> m_ParentAccessory;
  engine::Ref<UISprite> m_AddIcon;
  engine::Ref<UISprite> m_ChangeIconWeapon;
  engine::Ref<UISprite> m_ChangeIconArmor;
  engine::Ref<UISprite> m_ChangeIconAccessory;
  std::vector<engine::Ref<UISprite>> m_Blocks;
  ENGINE_REFS(m_ParentCard, m_ParentWeapon, m_ParentArmor, m_ParentAccessory)
  ENGINE_OPTIONAL_REFS(m_AddIcon, m_ChangeIconWeapon, m_ChangeIconArmor, m_ChangeIconAccessory,
                       m_Blocks, mPageArenaLab, mCardUI, mWeaponUI, mArmorUI, mAccessaryUI)
  ENGINE_METHODS(OnClickedCard, OnClickedWeapon, OnClickedArmor, OnClickedAccessory)

  uint8_t DeckGroupIDX = 1;
  uint8_t DeckIDX = 0;

  void Init(PAGE_ArenaLab& page, uint8_t deck_idx, bool enable_modify);
  void Setup(const CS_ArenaLabPlayCardData* play_card, uint8_t deck_group_idx);
  void UnInit();
  void Refresh();
  bool IsFilled() const { return mCardData.has_value(); }
  const std::optional<CS_CardData>& CardData() const { return mCardData; }

  void OnClickedCard();
  void OnClickedWeapon();
  void OnClickedArmor();
  void OnClickedAccessory();
  void OnSelectedMiddleCallback(POPUP_QuickSelection& popup, UICardQuickSelectionItem& item);
  void OnCheckedMiddleCallback(UICardQuickSelectionItem& item);
  void CardDetailPopupClose(int btn_id, const ValueArray& parameters);
  void CardDetailPopupCloseOnEquipment(int btn_id, const ValueArray& parameters);
  // The quick equip popup's answer: button 1 with the piece, the first jewel and the second jewel.
  void OnEquipEquipmentFastClosed(int btn_id, const ValueArray& parameters);
  UI_CardMiddle* CardUI() const { return mCardUI.get(); }
  UI_Equip* EquipUI(eEQUIP_SOCKET_TYPE socket) const;

  // Why the season's rules refuse picking the card into the play cards (the toast's text), or
  // empty when they allow it.
  static std::string PickRefusal(int32_t card_idn);

 private:
  void OpenDetail(const CS_CardData& card, bool picked);
  void _OnClickedEquipment(eEQUIP_SOCKET_TYPE socket);
  void Store();

  engine::Ref<PAGE_ArenaLab> mPageArenaLab;
  bool mEnableModify = false;
  std::optional<CS_ArenaLabPlayCardData> mPlayCard;
  std::optional<CS_CardData> mCardData;
  engine::Ref<POPUP_QuickSelection> mQuickSelectionPopup;
  engine::Ref<UI_CardMiddle> mCardUI;
  engine::Ref<UI_Equip> mWeaponUI;
  engine::Ref<UI_Equip> mArmorUI;
  engine::Ref<UI_Equip> mAccessaryUI;
};
