#pragma once
// UIPopupCardDetailInformation: the card detail popup's main tab: level and EXP bar, enchant and
// card-piece bar, power and the four stats with their equipment bonus, and the buttons for
// level-up by gold, the EXP-item panel, enchant and enchant plus, equipping and the detail panel.
// The EXP-item panel previews a prospective EXP total on it (SimulationLevelByEXP).
//
// A bar whose span is empty (two level rows of equal EXP, an enchant step of no pieces) shows full
// instead of dividing by zero.
#include <cstdint>
#include <optional>

#include <functional>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "net/messages/CS_CardData.h"
#include "screens/cards/UIPopupCardDetailEquipmentList.h"
#include "screens/cards/UIPopupCardDetailTab.h"
#include "ui/UIDisable.h"
#include "ui/UI_Equip.h"

class UIPopupCardDetailInformation;

// The card's stats at one moment, for the level-up count-up.
struct CardStatusInfo {
  int m_HP = 0;
  int m_ATK = 0;
  int m_DEF = 0;
  float m_ActiveTime = 0.0f;
  int m_Level = 0;
  float m_Exp = 0.0f;
  void Setup(const CS_CardData& card, int added_hp, int added_attack, int added_defense,
             float added_active_time);
};

// One worn slot of the panel: the piece's icon, or an empty slot that starts the equipping of its
// socket.
class UIPopupCardDetailEquipment : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDetailEquipment, engine::Behaviour)

 public:
  using eEquipmentOrderBy = UIPopupCardDetailEquipmentList::eEquipmentOrderBy;

  engine::Ref<engine::GameObject> m_IconParent;
  eEquipmentOrderBy m_EquipmentOrderBy = eEquipmentOrderBy::Weapon;
  ENGINE_OPTIONAL_REFS(m_IconParent, mEquip)
  ENGINE_METHODS(OnClick)

  void Init(UIPopupCardDetailInformation& owner);
  // The worn piece, or an empty slot for none.
  void Setup(const CS_CardData& card, const CS_EquipmentExpandData* expand);
  void UnInit();
  void OnClick();
  int32_t EquipmentIDN() const { return mEquipmentIDN; }
  UI_Equip* Equip() const { return mEquip.get(); }

 private:
  engine::Ref<UI_Equip> mEquip;
  int32_t mEquipmentIDN = 0;
  UIPopupCardDetailInformation* mOwner = nullptr;  // the owning panel outlives its slots
};

class UIPopupCardDetailInformation : public UIPopupCardDetailBodyBase {
  ENGINE_COMPONENT(UIPopupCardDetailInformation, UIPopupCardDetailBodyBase)

 public:
  static constexpr const char* EQUIP_SLOT_EFFECT_ID = "UI_EquipSlot";
  // The panel's own sounds, loaded while it lives.
  enum class eSound : int32_t { UI_SetEquip = 0 };
  using eEquipmentOrderBy = UIPopupCardDetailEquipmentList::eEquipmentOrderBy;

  engine::Ref<UILabel> m_Level;
  engine::Ref<UILabel> m_LeftExp;
  engine::Ref<UISprite> m_ExpBar;
  engine::Ref<UISprite> m_ExpIncreaseBar;
  engine::Ref<UILabel> m_Enchant;
  engine::Ref<UILabel> m_CardPieceText;
  engine::Ref<UISprite> m_CardPieceBar;
  engine::Ref<UIWidget> m_EnchantOnlyRoot;
  engine::Ref<UIWidget> m_EnchantPlusRoot;
  engine::Ref<UILabel> m_Power;
  engine::Ref<UILabel> m_HP;
  engine::Ref<UILabel> m_HPAdded;
  engine::Ref<UILabel> m_ATK;
  engine::Ref<UILabel> m_ATKAdded;
  engine::Ref<UILabel> m_DEF;
  engine::Ref<UILabel> m_DEFAdded;
  engine::Ref<UILabel> m_ActiveTime;
  engine::Ref<UILabel> m_ActiveTimeAdded;
  engine::Ref<UIDisable> m_EquipEquipmentBtn;
  engine::Ref<engine::GameObject> m_LevelUpButton;
  engine::Ref<engine::GameObject> m_EnchantButtonLarge;
  engine::Ref<engine::GameObject> m_EnchantButtonSmall;
  engine::Ref<UIPopupCardDetailEquipment> m_EquipedWeapon;
  engine::Ref<UIPopupCardDetailEquipment> m_EquipedArmor;
  engine::Ref<UIPopupCardDetailEquipment> m_EquipedAccessory;
  // The flying piece of an equip, and its "Smash" sequence.
  engine::Ref<FlitterMiniContainer> m_AniEquipContain;
  ENGINE_REFS(m_Level, m_LeftExp, m_ExpBar, m_ExpIncreaseBar)
  ENGINE_OPTIONAL_REFS(m_Enchant, m_CardPieceText, m_CardPieceBar, m_EnchantOnlyRoot,
                       m_EnchantPlusRoot, m_Power, m_HP, m_HPAdded, m_ATK, m_ATKAdded, m_DEF,
                       m_DEFAdded, m_ActiveTime, m_ActiveTimeAdded, m_EquipEquipmentBtn,
                       m_LevelUpButton, m_EnchantButtonLarge, m_EnchantButtonSmall, m_EquipedWeapon,
                       m_EquipedArmor, m_EquipedAccessory, m_AniEquipContain, mAniEquipment)
  ENGINE_METHODS(OnClickedExpBar, OnCardEnchantExpClicked, OnClickedLevelUp,
                 OnGameItemlevelUpClicked, OnClickedEnchant, OnClickedEnchantPlus,
                 OnClickedEquipEquipment, OnClickedShowCardDetail, OnClickedCardPieceCount,
                 OnCardDiscussionClicked)

  void Init(POPUP_CardDetail& popup) override;
  void UnInit() override;
  void Hide() override;
  void Refresh() override;
  void UpdateExpBar();
  void UpdateEnchantBar();
  void SimulationLevelByEXP(int32_t exp);
  bool IsSimulating() const { return mSimulationEXP != 0; }

  void OnClickedExpBar();
  void OnCardEnchantExpClicked();
  void OnClickedLevelUp();
  void OnGameItemlevelUpClicked();
  void OnClickedEnchant();
  void OnClickedEnchantPlus();
  void OnClickedEquipEquipment();
  void OnClickedShowCardDetail();
  void OnClickedCardPieceCount();
  void OnCardDiscussionClicked();
  // The equip button (every socket) and an empty slot (its own): the equipment list, or the
  // fast equip popup for one socket unless the configuration turns it off.
  void OnEquipEquipment(eEquipmentOrderBy order);
  // A worn slot: the equipment popup for the worn piece.
  void OnEquipmentClicked(int32_t equipment_idn);
  // The piece flies onto its slot, the slot's effect plays, then the end action runs.
  void PlayEquipmentEquipAni(int32_t equipment_idn, std::function<void()> end_action);
  bool IsPlayingEquipAni() const { return mPlayingEquipEquipmentAnim; }
  UI_Equip* AniEquipment() const { return mAniEquipment.get(); }
  // The tutorial's enchant button: the large one while the enchant-only root shows.
  engine::GameObject* GetActivatedEnchantButton() const;
  UIPopupCardDetailEquipment* SlotOf(eEQUIP_SOCKET_TYPE socket) const;

  static constexpr float LEVELUP_TIME = 0.1f;  // seconds per level
  // After a level-up: the level, the EXP gauge (once per level) and the changed stats count up from
  // the before to the after values; nothing when the level did not rise.
  void PlayChangedStateAni();
  bool IsCountingUp() const { return mCountingUp; }
  void EndCountUp() { mCountingUp = false; }
  POPUP_CardDetail* PopupOf() const { return Popup(); }

  const CardStatusInfo& Before() const { return mBeforCardData; }
  const CardStatusInfo& After() const { return mAfterCardData; }

 private:
  bool mbViewExpPercent = true;
  bool mIsViewEnchantPercent = true;
  int mAddedHP = 0;
  int mAddedATK = 0;
  int mAddedDEF = 0;
  float mAddedActiveTime = 0.0f;
  int32_t mSimulationEXP = 0;
  CardStatusInfo mBeforCardData;
  CardStatusInfo mAfterCardData;
  bool mCountingUp = false;
  engine::Ref<UI_Equip> mAniEquipment;
  bool mPlayingEquipEquipmentAnim = false;
};
