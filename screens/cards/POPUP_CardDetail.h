#pragma once
// POPUP_CardDetail: one card at detail size and the hub of its growth. Opened from many screens,
// always with a battle mode that decides what the deck button does (set, unset, change, select or
// close); it turns to the previous or next card, follows a skill chain to another card and back,
// toggles lock and favourite, explains locked buttons and guards the disassembly shortcut.
//
// Lock, favourite and auto-skill changes are written to the card model at once and reach the
// server later, as one C2G_CardAttributeSet when the attribute differs from the last one loaded or
// sent: when the card changes outside arena lab, when the popup closes or is released, and before
// the information panel leaves for the enchant pages. Arena lab shows a local copy of the offer
// card and never sends.
//
// Sections: property and memory; scene; operations; deck button; state.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/CardInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/Enums.h"
#include "screens/cards/CardDetailEquipmentOrder.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDisable.h"

// The popup's parts are declared only: the screens that open it need none of them.
class FlitterMiniContainer;
class UI_CardLarge;
class UI_CardSmall;
class UIPopupCardDetailAutoSkill;
class UIPopupCardDetailDetail;
class UIPopupCardDetailEquipmentList;
class UIPopupCardDetailGameItemList;
class UIPopupCardDetailInformation;
class UIPopupCardDetailTab;

class POPUP_CardDetail : public PopupBase {
  ENGINE_COMPONENT(POPUP_CardDetail, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_CardDetail";
  static constexpr const char* CARD_LEVEUP_EFFECT_ID = "UI_CardLevelUp";
  static constexpr const char* CARD_SWITCH_EFFECT_ID = "UI_CardSwitch";

  enum class eLEFT_SHOW_TYPE : int32_t {
    None = 0,
    Card = 1,
    Equipment = 2,
    Detail = 3,
    CardEXP = 4,
    AutoSkill = 5
  };
  // The side panels' sequences, played by these names.
  enum class eLEFT_SHOW_ANIM_NAME : int32_t { Show = 0, Hide = 1, Disappear = 2 };
  static const char* AnimName(eLEFT_SHOW_ANIM_NAME name);
  enum class eFORCE_DECK_STATE : int32_t { None = 0, SetDeck = 1, UnSetDeck = 2, Close = 3 };
  enum class eCLOSE_TYPE : int32_t {
    None = -1,
    Equip = 0,
    EquipChange = 1,
    Selected = 2,
    CardExtraction = 3
  };
  using eEquipmentOrderBy = eCardDetailEquipmentOrder;

  // ---- property and memory
  // What the popup has open, kept for the whole run so that a screen coming back reopens it.
  struct CPopupCardDetailMemory {
    eLEFT_SHOW_TYPE LeftShowType = eLEFT_SHOW_TYPE::Card;
    int32_t CurrentCardIDN = 0;
    int32_t OpenPopupEquipmentIDN = 0;
    int32_t OpenPopupEquipmentExpandIDN = 0;
    eEQUIP_SOCKET_TYPE OpenPopupEquipmentEquipedSocketType{};
    bool IsOpenPopupCardPiece = false;
    void Clear() { *this = CPopupCardDetailMemory{}; }
  };
  static CPopupCardDetailMemory& PopupCardDetailMemory();

  struct Options {
    int32_t card_idn = 0;
    std::optional<CS_CardData> card_data;  // shown instead of the owned card (offers, histories)
    eBattleMode mode = eBattleMode::WorldDungeon;
    uint8_t deck = 0;
    std::function<void()> refresh;
    std::function<int32_t(int32_t)> prev;
    std::function<int32_t(int32_t)> next;
    std::function<void(int32_t)> changed;
    eLEFT_SHOW_TYPE first_show = eLEFT_SHOW_TYPE::None;
    eFORCE_DECK_STATE force_deck = eFORCE_DECK_STATE::None;
    bool enable_edit = true;
  };
  // Opens nothing (false) without a card record when the player does not own the idn.
  static bool OpenPopup(Options options, delegatePopupCallback closed);

  // ---- scene
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<FlitterMiniContainer> m_CardAnim;  // "Rotation" and "Ing"
  std::vector<engine::Ref<engine::Transform>> m_CardRotation;
  engine::Ref<engine::GameObject> m_NextArrow;
  engine::Ref<engine::GameObject> m_PrevArrow;
  engine::Ref<UILabel> m_DeckEquipTxt;
  engine::Ref<UIDisable> m_DeckEquipDisable;
  std::vector<engine::Ref<UIPopupCardDetailTab>> m_DissassembleTabs;
  engine::Ref<UIWidget> m_DissasembleTabsWidget;
  std::vector<engine::Ref<UIPopupCardDetailTab>> m_DefaultTabs;
  engine::Ref<UIWidget> m_DefaultTabsWidget;
  engine::Ref<UIPopupCardDetailEquipmentList> m_EquipmentList;
  engine::Ref<FlitterMiniContainer> m_EquipmentAnim;
  engine::Ref<UIPopupCardDetailDetail> m_CardDetail;
  engine::Ref<FlitterMiniContainer> m_CardDetailAnim;
  engine::Ref<UIPopupCardDetailGameItemList> m_GameItemList;
  engine::Ref<FlitterMiniContainer> m_GameItemAnim;
  engine::Ref<UIPopupCardDetailAutoSkill> m_AutoSkill;
  engine::Ref<FlitterMiniContainer> m_AutoSkillAnim;
  engine::Ref<UIPopupCardDetailInformation> m_Information;
  engine::Ref<UISpriteMulti> m_AutoSkillButton;
  engine::Ref<engine::Transform> m_AutoSkillGear;
  engine::Ref<UIButton> m_EquipBtn;
  engine::Ref<UILabel> m_EquipBtnLabel;
  engine::Ref<UIWidget> m_EquipBtnLock;
  engine::Ref<UIButton> m_EquipDisableBtn;
  engine::Ref<UIButton> m_ItemEquipBtn;
  engine::Ref<UIWidget> m_ItemEquipBtnLock;
  engine::Ref<UIButton> m_ItemEquipDisableBtn;
  engine::Ref<UILabel> m_ItemEquipBtnLabel;
  std::vector<engine::Ref<UIWidget>> m_EquipBtnBackgrounds;
  engine::Ref<UIButton> m_DisassembleBtn;
  engine::Ref<UIWidget> m_DisassembleBtnLock;
  std::vector<engine::Ref<UIDisable>> m_EditDisableButtons;
  engine::Ref<UISpriteMulti> m_LockToggle;
  engine::Ref<UISpriteMulti> m_FavoriteToggle;
  engine::Ref<engine::GameObject> m_ChainCardParent;
  engine::Ref<engine::GameObject> m_Guide_DeckEquip;
  engine::Ref<engine::GameObject> m_Guide_Equipment;
  engine::Ref<engine::GameObject> m_Guide_LevelUP;
  engine::Ref<engine::GameObject> m_Guide_Disassemble;
  ENGINE_REFS(m_CardParent, m_CardAnim, m_DeckEquipTxt, m_Information)
  ENGINE_OPTIONAL_REFS(m_CardRotation, m_NextArrow, m_PrevArrow, m_DeckEquipDisable,
                       m_DissassembleTabs, m_DissasembleTabsWidget, m_DefaultTabs,
                       m_DefaultTabsWidget, m_EquipmentList, m_EquipmentAnim, m_CardDetail,
                       m_CardDetailAnim, m_GameItemList, m_GameItemAnim, m_AutoSkill,
                       m_AutoSkillAnim, m_AutoSkillButton, m_AutoSkillGear, m_EquipBtn,
                       m_EquipBtnLabel, m_EquipBtnLock, m_EquipDisableBtn, m_ItemEquipBtn,
                       m_ItemEquipBtnLock, m_ItemEquipDisableBtn, m_ItemEquipBtnLabel,
                       m_EquipBtnBackgrounds, m_DisassembleBtn, m_DisassembleBtnLock,
                       m_EditDisableButtons, m_LockToggle, m_FavoriteToggle, m_ChainCardParent,
                       m_Guide_DeckEquip, m_Guide_Equipment, m_Guide_LevelUP, m_Guide_Disassemble,
                       mCard, mChainCardUI, mCurrentTab, mActivatedTabs)
  ENGINE_METHODS(OnPrevCardClicked, OnNextCardClicked, OnLockClicked, OnFavoriteClicked,
                 OnClickedEquipDeck, OnDisassembleClicked, OnClickedAutoSkill, OnBackToChainCard,
                 OnEquipDisableBtnClicked, OnItemEquipDisableBtnClicked, OnCardDetail,
                 OpenPopupCardPieceDropGuide)

  // ---- operations
  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void Close() override;
  void UnInit() override;
  bool AutoEnableCollectionNotificaiton() override { return false; }
  void HandleBackKeyClicked() override { Close(); }

  void Setup(const CS_CardData& card);
  void Setup(int32_t card_idn);
  void Refresh(bool run_refresh_handler, bool rebuild_equipment_pairs);
  void UpdateLeftShowType(eLEFT_SHOW_TYPE type,
                          std::optional<eEquipmentOrderBy> order = std::nullopt);
  void OnClickedTab(UIPopupCardDetailTab& tab, bool is_begin);
  void SendAttributeChanged();
  void UpdateFightingPower();
  void UpdateAutoSkillButton();
  void OnEquipmentList(eEquipmentOrderBy order);
  // A row of the equipment list: the equipment popup in equip mode, then the equip request.
  void OnEquipmentEquipClicked(int32_t equipment_idn, int32_t expand_idn);
  void ChainCardTurn(int32_t card_idn, int32_t skill_idn);
  // After an equip: the information panel's equip animation, then a refresh; outside arena lab the
  // equipment list stays open while it still has pieces.
  void EquipmentEquipPlay(int32_t equipment_idn);
  // The card-piece drop guide of the shown card, from the current page.
  void OpenPopupCardPieceDropGuide();
  void PlayCardLeveUpEffect();
  void SetEquipBtnEnable(bool on);
  void SetDisassembleBtnEnable(bool on);
  void SetItemEquipBtnEnable(bool on);
  // The focus skill after a chain back; reading it resets it.
  int32_t GetFocusSkillIDN();

  void OnPrevCardClicked();
  void OnNextCardClicked();
  void OnLockClicked();
  void OnFavoriteClicked();
  void OnClickedEquipDeck();
  void OnDisassembleClicked();
  void OnClickedAutoSkill();
  void OnBackToChainCard();
  void OnEquipDisableBtnClicked();
  void OnItemEquipDisableBtnClicked();
  void OnCardDetail();

  // ---- state
  UI_CardLarge* Card() const;
  UIPopupCardDetailTab* CurrentTab() const;
  const CS_CardData* CurrentCardData() const {
    return mCurrentCardData ? &*mCurrentCardData : nullptr;
  }
  CS_CardData* MutableCurrentCardData() { return mCurrentCardData ? &*mCurrentCardData : nullptr; }
  const CardInfo* CurrentCardInfo() const { return mCurrentCardInfo; }
  int32_t CurrentCardIDN() const { return mCurrentCardIDN; }
  eLEFT_SHOW_TYPE LeftShowType() const { return mLeftShowType; }
  eBattleMode BattleMode() const { return mOptions.mode; }
  bool EnableEdit() const { return mOptions.enable_edit; }
  int32_t ChainCardIDN() const { return mChainCardIDN; }
  bool ArrowsShown(bool next) const;
  const std::vector<engine::Ref<UIPopupCardDetailTab>>& ActivatedTabs() const {
    return mActivatedTabs;
  }

  // The in-deck rule of the disassembly check for the battle mode.
  static bool IsInBattleModeDeck(eBattleMode mode, uint8_t deck, int32_t card_idn);

 private:
  void SetupAsShown(const CS_CardData& card);
  void TurnCard(bool right);
  void AfterTurn();
  void SetOnArrowButton(bool on);
  void PlayShiningEffect();
  void UpdateAttributBtn();
  void UpdateDeckButton();
  void SetChainCard(int32_t chain_idn, int32_t skill_idn);
  void RemoveChainCard(int32_t skill_idn);
  bool CollectionBuff() const;
  void CloseWith(eCLOSE_TYPE type, ValueArray params);
  void RunCardChange();
  void DeckListUpdate(std::vector<int32_t>& list, int maximum, bool save, bool unlock,
                      bool play_sound);
  std::vector<int32_t>* ModeList();
  FlitterMiniContainer* PanelAnim(eLEFT_SHOW_TYPE type) const;

  Options mOptions;
  engine::Ref<UI_CardLarge> mCard;
  int32_t mCurrentCardIDN = 0;
  std::optional<CS_CardData> mCurrentCardData;
  const CardInfo* mCurrentCardInfo = nullptr;
  eCARD_ATTRIBUTE_FLAG mCurrentAttribute = eCARD_ATTRIBUTE_FLAG::None;
  std::optional<CS_CardData> mTempSaveCardDataForOffer;
  eLEFT_SHOW_TYPE mLeftShowType = eLEFT_SHOW_TYPE::None;
  std::vector<engine::Ref<UIPopupCardDetailTab>> mActivatedTabs;
  engine::Ref<UIPopupCardDetailTab> mCurrentTab;
  bool mEnableAttributeBtns = true;
  bool mRestricted = false;
  int32_t mChainCardIDN = 0;
  int32_t mChainSkillIDN = 0;
  int32_t mFocusSkillIDN = 0;
  engine::Ref<UI_CardSmall> mChainCardUI;
  std::optional<bool> mDisassembleOn;
  bool mTurning = false;                        // a turn or chain holds the input lock
  std::optional<CS_CardBaseData> mShownOnCard;  // what the large card was last set up with
};

void RegisterPOPUP_CardDetailTemplate();
