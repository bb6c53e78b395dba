/*
 * Shows one card in full, owned or handed in by the opener, and lets the player turn to others,
 * equip it, lock it, disassemble it or put it in a deck. OpenPopup stores the options in a record,
 * Init copies them, and Setup swaps cards in. Each swap goes through SetupAsShown and Refresh,
 * which bring the face, tab, side panel and buttons in line with mCurrentCardData. The battle mode
 * decides which deck is read, which buttons work and what CloseWith reports. Lock and favorite
 * changes collect locally until the card is left or the popup goes.
 */
#include "screens/cards/POPUP_CardDetail.h"

#include "engine/ui/UIConstants.h"
#include "engine/ui/UIPanel.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "data/GameCalculator.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "net/messages/CardMessages.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerCollectionData.h"
#include "player/PlayerData.h"
#include "player/PlayerDispatchData.h"
#include "player/PlayerDuelData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerSoulTowerData.h"
#include "player/PlayerTrainingCenterData.h"
#include "player/SaveData.h"
#include "screens/card_deck/CardDeckStore.h"
#include "screens/cards/CardDetailDeckRules.h"
#include "screens/cards/UIPopupCardDetailAutoSkill.h"
#include "screens/cards/UIPopupCardDetailDetail.h"
#include "screens/cards/UIPopupCardDetailEquipmentList.h"
#include "screens/cards/UIPopupCardDetailGameItemList.h"
#include "screens/cards/UIPopupCardDetailInformation.h"
#include "screens/cards/UIPopupCardDetailTab.h"
#include "screens/growth/POPUP_CardDisassemble.h"
#include "screens/inventory/POPUP_DropGuide.h"
#include "screens/inventory/POPUP_Equipment.h"
#include "ui/DialoguePort.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/UI_CardLarge.h"
#include "ui/UI_CardSmall.h"

using CardDetailDeckRules::eDeckText;

namespace {

// The record the popup is opened with.
class PopupCardDetailProperty : public PopupProperty {
 public:
  // Init copies these into mOptions and the popup works from that copy. Afterwards the record
  // serves to carry the result back to the opener.
  POPUP_CardDetail::Options options;
};

// Starting Y angles for the three rotating parts of the card. The left table swaps the second and
// third values of the right one, and the first part starts at 0 in both.
constexpr float kRight[3] = {0.0f, -110.0f, 70.0f};
constexpr float kLeft[3] = {0.0f, 70.0f, -110.0f};

void ButtonSound(int kind) {
  SoundPort::Get().PlayOneShot(kind == 0 ? "UI_Button_A" : "UI_Button_B");
}

// Pairs with one Unlock. In a turn the two sit far apart: the lock is taken when the turn starts
// and released when its second animation ends, so each new exit from a turn has to release it as
// well.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, false);
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}
void Toast(std::string_view key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

bool Contains(const std::vector<int32_t>& list, int32_t card_idn) {
  return std::find(list.begin(), list.end(), card_idn) != list.end();
}

}  // namespace

const char* POPUP_CardDetail::AnimName(eLEFT_SHOW_ANIM_NAME name) {
  switch (name) {
    case eLEFT_SHOW_ANIM_NAME::Show:
      return "Show";
    case eLEFT_SHOW_ANIM_NAME::Hide:
      return "Hide";
    case eLEFT_SHOW_ANIM_NAME::Disappear:
      return "Disappear";
  }
  // Reached for a value outside the enumerators. An empty name is returned instead of a null
  // pointer, so callers can pass it on as a string.
  return "";
}

// One memory shared by all instances, created on first use and alive until the program ends. Init
// and Close clear it, while UnInit does not, so a popup taken down by a page change leaves its
// contents behind.
POPUP_CardDetail::CPopupCardDetailMemory& POPUP_CardDetail::PopupCardDetailMemory() {
  static CPopupCardDetailMemory memory;
  return memory;
}

// Card data handed in wins over options.card_idn and need not be owned; a bare number has to be an
// owned card. On false no record was made, so the closed callback is not kept and will not run.
bool POPUP_CardDetail::OpenPopup(Options options, delegatePopupCallback closed) {
  if (options.card_data) {
    options.card_idn = options.card_data->card_idn;
  } else if (!PlayerCardData::Instance().IsExistCard(options.card_idn)) {
    return false;
  }
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return false;
  auto record = std::make_unique<PopupCardDetailProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(closed);
  record->options = std::move(options);
  popups->OpenPopup(std::move(record));
  return true;
}

// ---- life

void POPUP_CardDetail::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // The base takes ownership of the record here, which is why it is read back through PropertyAs
  // and not from the moved-from parameter.
  PopupBase::Init(addedPanelDepth, std::move(property));
  PopupCardDetailProperty* record = PropertyAs<PopupCardDetailProperty>();
  // Without a record of the right type nothing is set up. Begin makes the same test and closes the
  // popup then.
  if (record == nullptr) return;
  mOptions = record->options;
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    mCard = prefabs->GetUI<UI_CardLarge>("UI_CardLarge", m_CardParent.get());
    if (mCard) mCard->AddWidgetsDepth(30, 50);
  }
  // The two dungeon modes use their own tab set. The sets are swapped by alpha, not by activation,
  // and the later loops over mActivatedTabs reach just the chosen set, so Init and UnInit stay
  // matched for the same tabs.
  const eBattleMode mode = mOptions.mode;
  const bool disassemble_tabs =
      mode == eBattleMode::WorldDungeon || mode == eBattleMode::HeavenialDungeon;
  if (m_DissasembleTabsWidget) m_DissasembleTabsWidget->set_alpha(disassemble_tabs ? 1.0f : 0.0f);
  if (m_DefaultTabsWidget) m_DefaultTabsWidget->set_alpha(disassemble_tabs ? 0.0f : 1.0f);
  mActivatedTabs = disassemble_tabs ? m_DissassembleTabs : m_DefaultTabs;
  // Restricted modes lose the lock, favorite and auto skill buttons. The edit buttons follow a
  // different rule just below: arena lab disables them whatever enable_edit says, while _None_
  // disables them only when enable_edit is off.
  mRestricted = mode == eBattleMode::ArenaLab || mode == eBattleMode::_None_;
  if (mRestricted) mEnableAttributeBtns = false;
  if (mode == eBattleMode::ArenaLab || !mOptions.enable_edit) {
    for (auto& button : m_EditDisableButtons) {
      if (button) button->SetDisable(true);
    }
  }
  for (auto& tab : mActivatedTabs) {
    if (tab) tab->Init(*this);
  }
  if (m_EquipmentList) m_EquipmentList->Init(*this);
  if (m_GameItemList) m_GameItemList->Init(*this);
  SetOnArrowButton(true);
  SetEquipBtnEnable(true);
  SetDisassembleBtnEnable(true);
  SetItemEquipBtnEnable(true);
  if (m_DeckEquipDisable) m_DeckEquipDisable->SetDisable(false);
  if (m_LockToggle) m_LockToggle->gameObject().SetActive(false);
  if (m_FavoriteToggle) m_FavoriteToggle->gameObject().SetActive(false);
  // Puts the chain state at its start: no back card, no skill to focus, arrows on where a handler
  // exists. It comes before Setup, which reads mChainCardIDN in arena lab and when it picks the
  // deck button's text.
  RemoveChainCard(0);
  if (mRestricted ||
      PlayerData::Instance().mGameConfig().HasFlag(eGameConfigFlag::DisableAutoFirstSkill)) {
    if (m_AutoSkillButton) m_AutoSkillButton->gameObject().SetActive(false);
    if (m_EquipBtn) {
      engine::Transform& at = m_EquipBtn->gameObject().transform();
      const engine::Vector3 p = at.localPosition();
      at.set_localPosition({0.0f, p.y, p.z});
    }
  }

  // Cleared before Setup, because SetupAsShown writes the shown panel into the memory and a later
  // clear would wipe it.
  PopupCardDetailMemory().Clear();
  if (mOptions.card_data) {
    Setup(*mOptions.card_data);
  } else {
    Setup(mOptions.card_idn);
  }
  for (auto& tab : mActivatedTabs) {
    if (tab && tab->m_DefaultSelected) {
      // The first tab marked as default wins. Passing true keeps the side panel as it is, which a
      // player's click on a tab would send back to the card.
      OnClickedTab(*tab, true);
      break;
    }
  }
  if (m_AutoSkill) m_AutoSkill->Init(*this);
  UpdateLeftShowType(PopupCardDetailMemory().LeftShowType);
  // The effect draws just above the popup's own panel, wherever the popup stack put it.
  const UIPanel* panel = gameObject().GetComponent<UIPanel>();
  // A panel whose queue begins at 3100 gets the effect at 3105. The level-up effect uses 10 on the
  // same base, so it draws above this one. With no panel the engine's first queue serves as the
  // base.
  const int queue = panel ? panel->BeginRenderQueue() : UIConstants::kFirstRenderQueue;
  SoundPort::Get().LoadEffectImmediate(CARD_SWITCH_EFFECT_ID, queue + 5);
}

void POPUP_CardDetail::Begin() {
  PopupBase::Begin();
  // Catches the case where Init stopped for want of a record, so no half-built popup stays on
  // screen.
  if (!PropertyAs<PopupCardDetailProperty>()) {
    Close();
    return;
  }
  if (mOptions.mode == eBattleMode::Duel2 || mOptions.mode == eBattleMode::WorldDungeon) {
    DialoguePort::Get().CustomEvent("POPUP_CardDetail_Begin", this);
  }
  if (mOptions.first_show != eLEFT_SHOW_TYPE::None) UpdateLeftShowType(mOptions.first_show);
  // The opening shine plays while no side panel has been asked for. An opener that sets first_show
  // gets its panel without it.
  if (mLeftShowType == eLEFT_SHOW_TYPE::None) PlayShiningEffect();
}

void POPUP_CardDetail::Close() {
  PopupCardDetailMemory().Clear();
  // Sent while the card data is still here, since UnInit resets it. Sending also moves the
  // baseline, so the second call in UnInit finds nothing new and the server gets one request.
  SendAttributeChanged();
  PopupBase::Close();
}

void POPUP_CardDetail::UnInit() {
  // A popup released without Close (a page change, CloseAll) still sends what changed, and a turn
  // cut short with it does not leave input locked.
  SendAttributeChanged();
  if (mTurning) {
    mTurning = false;
    Unlock();
  }
  if (m_AutoSkill) m_AutoSkill->UnInit();
  for (auto& tab : mActivatedTabs) {
    if (tab) tab->UnInit();
  }
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    prefabs->ReleaseUI(mCard.get());
    prefabs->ReleaseUI(mChainCardUI.get());
  }
  mCard = nullptr;
  // The next card face is a new object. Without this reset, a popup set up again with equal data
  // would take that face for up to date and skip its Setup in Refresh.
  mShownOnCard.reset();
  mChainCardUI = nullptr;
  SoundPort::Get().DestroyEffect(CARD_SWITCH_EFFECT_ID);
  SoundPort::Get().DestroyEffect(CARD_LEVEUP_EFFECT_ID);
  if (m_CardDetail) m_CardDetail->UnInit();
  if (m_EquipmentList) m_EquipmentList->UnInit();
  if (m_GameItemList) m_GameItemList->UnInit();
  // Cleared late on purpose: SendAttributeChanged at the top of this method still needs both the
  // number and the data.
  mCurrentCardIDN = 0;
  mCurrentCardData.reset();
  mCurrentCardInfo = nullptr;
  PopupBase::UnInit();
}

// ---- set-up

void POPUP_CardDetail::Setup(const CS_CardData& card) {
  // A card missing from the card table closes the popup before any of the shown state is replaced.
  // Otherwise the info is stored first, so that everything SetupAsShown triggers sees the info and
  // the data of the same card.
  const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(card.card_idn);
  if (info == nullptr) {
    engine::Log::Error("Not founded Index : " + std::to_string(mCurrentCardIDN) + "Card");
    Close();
    return;
  }
  mCurrentCardInfo = info;
  SetupAsShown(card);
}

// Makes the given card the current one and tells the opener through changed before the view is
// redrawn. The refresh handler is not run here, since showing another card changes no data the
// opener would need to reload.
void POPUP_CardDetail::SetupAsShown(const CS_CardData& card) {
  mCurrentCardData = card;
  mCurrentCardIDN = card.card_idn;
  // The baseline that SendAttributeChanged compares against. Overwriting it drops any unsent
  // difference, so a pending change has to go out before this point.
  mCurrentAttribute = card.attribute;
  if (mOptions.changed) mOptions.changed(mCurrentCardIDN);
  Refresh(false, false);
  UpdateDeckButton();
  PopupCardDetailMemory().LeftShowType = mLeftShowType;
}

// Arena lab shows offered cards that the player need not own, so it does not look them up. Say
// offer 101 at level 20 chains to 105: the chain is recorded first, 101's data is put aside, and
// 105 is shown with level 20 and the same enchants. Going back clears the chain number first, so
// the next call lands in the branch that restores the saved offer.
void POPUP_CardDetail::Setup(int32_t card_idn) {
  if (mOptions.mode == eBattleMode::ArenaLab) {
    if (mChainCardIDN == 0) {
      if (mTempSaveCardDataForOffer) {
        // Copied to a local before the reset because Setup takes a reference, and a reference into
        // the emptied optional would no longer be valid.
        const CS_CardData offer = *mTempSaveCardDataForOffer;
        mTempSaveCardDataForOffer.reset();
        Setup(offer);
      }
      return;
    }
    // Saved on the first chain alone. A further chain finds it filled and keeps the original
    // offer, which is the card the player returns to.
    if (!mTempSaveCardDataForOffer && mCurrentCardData)
      mTempSaveCardDataForOffer = mCurrentCardData;
    CS_CardData chained;
    chained.card_idn = card_idn;
    if (mTempSaveCardDataForOffer) {
      chained.level = mTempSaveCardDataForOffer->level;
      chained.enchant = mTempSaveCardDataForOffer->enchant;
      chained.enchantplus = mTempSaveCardDataForOffer->enchantplus;
    }
    Setup(chained);
    return;
  }
  // The card being left still has its data here, so its lock or favorite change is sent now. If
  // the new card is not owned, nothing is swapped and the current card stays on show.
  if (mCurrentCardData && mCurrentCardData->card_idn != card_idn) SendAttributeChanged();
  if (const CS_CardData* owned = PlayerCardData::Instance().GetCard(card_idn)) Setup(*owned);
}

bool POPUP_CardDetail::CollectionBuff() const {
  return PlayerCollectionData::Instance().IsUseCollectionCompleteBuff(mOptions.mode);
}

// Brings the whole view in line with the current card. The first flag also runs the opener's
// refresh handler, used after the player changed something; the second is passed to the equipment
// list to rebuild its pairs.
void POPUP_CardDetail::Refresh(bool run_refresh_handler, bool rebuild_equipment_pairs) {
  if (!mCurrentCardData) return;
  // An owned card is shown as the model has it now (after a level-up, an equip, EXP items); the
  // attribute baseline stays, so a change not yet sent is still sent.
  if (!mOptions.card_data && mOptions.mode != eBattleMode::ArenaLab) {
    if (const CS_CardData* owned = PlayerCardData::Instance().GetCard(mCurrentCardIDN))
      mCurrentCardData = *owned;
  }
  if (mCard) {
    // The face (its image look-up above all) is set up again only when the card's data changed.
    const CS_CardBaseData& base = *mCurrentCardData;
    if (!mShownOnCard || !(*mShownOnCard == base)) {
      mCard->Setup(base);
      mCard->SetEnableTooltip(true);
      // Just the base part of the card is remembered and compared, so a change outside it does not
      // set the face up again.
      mShownOnCard = base;
    }
    if (mOptions.mode != eBattleMode::ArenaLab && mOptions.mode != eBattleMode::_None_)
      mCard->UpdateAttributeIcons();
  }
  if (mCurrentTab && mCurrentTab->m_Body) mCurrentTab->m_Body->Refresh();
  if (run_refresh_handler && mOptions.refresh) mOptions.refresh();
  if (m_EquipmentList) m_EquipmentList->Refresh(rebuild_equipment_pairs);
  // The status rows are drawn when their panel shows (UpdateLeftShowType sets it up again then).
  if (m_CardDetail) {
    if (mLeftShowType == eLEFT_SHOW_TYPE::Detail) {
      m_CardDetail->Setup(*mCurrentCardData, CollectionBuff());
    } else {
      m_CardDetail->Keep(*mCurrentCardData, CollectionBuff());
    }
  }
  if (mLeftShowType == eLEFT_SHOW_TYPE::AutoSkill && m_AutoSkill) m_AutoSkill->Refresh();
  SetDisassembleBtnEnable(!mCurrentCardData->HasAttribute(eCARD_ATTRIBUTE_FLAG::Locked));
  UpdateAttributBtn();
  UpdateAutoSkillButton();
}

// ---- side panel and tabs

FlitterMiniContainer* POPUP_CardDetail::PanelAnim(eLEFT_SHOW_TYPE type) const {
  switch (type) {
    case eLEFT_SHOW_TYPE::Equipment:
      return m_EquipmentAnim.get();
    case eLEFT_SHOW_TYPE::Detail:
      return m_CardDetailAnim.get();
    case eLEFT_SHOW_TYPE::CardEXP:
      return m_GameItemAnim.get();
    case eLEFT_SHOW_TYPE::AutoSkill:
      return m_AutoSkillAnim.get();
    // Card and None have no side panel of their own. Callers take null as nothing to play.
    default:
      return nullptr;
  }
}

// Switches the side panel in a fixed order: fill the new panel with data, play the others out,
// play the new one in, then record the type. Asking for the panel already shown returns at once,
// so an order passed along with it is ignored; OnEquipmentList re-sorts the open list itself for
// that reason.
void POPUP_CardDetail::UpdateLeftShowType(eLEFT_SHOW_TYPE type,
                                          std::optional<eEquipmentOrderBy> order) {
  if (type == mLeftShowType) return;
  switch (type) {
    case eLEFT_SHOW_TYPE::Equipment:
      if (m_EquipmentList) {
        if (order) {
          m_EquipmentList->ForceSort(*order);
        } else {
          m_EquipmentList->Refresh(true);
        }
      }
      break;
    case eLEFT_SHOW_TYPE::Detail:
      if (m_CardDetail && mCurrentCardData)
        m_CardDetail->Setup(*mCurrentCardData, CollectionBuff());
      // Each opening starts at the top of the rows.
      if (m_CardDetail) m_CardDetail->SetShow(true, true);
      break;
    case eLEFT_SHOW_TYPE::CardEXP:
      if (m_GameItemList) m_GameItemList->Setup(eGameItem_FunctionType::EXP_Card);
      break;
    case eLEFT_SHOW_TYPE::AutoSkill:
      if (m_AutoSkill && mCurrentCardData) m_AutoSkill->Setup(*mCurrentCardData, mCurrentCardInfo);
      break;
    default:
      break;
  }
  // Picks how the other panels leave. Going from Detail to Card plays Hide on Detail, while going
  // from Detail to Equipment plays Disappear on it. Panels that were not open get the same call.
  const bool hide = type == eLEFT_SHOW_TYPE::Card || type == eLEFT_SHOW_TYPE::CardEXP ||
                    type == eLEFT_SHOW_TYPE::AutoSkill;
  for (eLEFT_SHOW_TYPE panel : {eLEFT_SHOW_TYPE::Equipment, eLEFT_SHOW_TYPE::Detail,
                                eLEFT_SHOW_TYPE::CardEXP, eLEFT_SHOW_TYPE::AutoSkill}) {
    if (panel == type) continue;
    if (FlitterMiniContainer* anim = PanelAnim(panel)) {
      anim->Play(AnimName(hide ? eLEFT_SHOW_ANIM_NAME::Hide : eLEFT_SHOW_ANIM_NAME::Disappear));
    }
    if (panel == eLEFT_SHOW_TYPE::CardEXP && m_GameItemList) m_GameItemList->UnSet();
  }
  if (FlitterMiniContainer* anim = PanelAnim(type)) {
    if (type == eLEFT_SHOW_TYPE::Equipment) {
      // The animation may finish after the popup is gone, so the callback holds a Ref and tests it
      // instead of using this.
      engine::Ref<POPUP_CardDetail> self(this);
      anim->Play(AnimName(eLEFT_SHOW_ANIM_NAME::Show), [self] {
        if (self)
          DialoguePort::Get().CustomEvent("POPUP_CardDetail_EquipListAniFinish", self.get());
      });
    } else {
      anim->Play(AnimName(eLEFT_SHOW_ANIM_NAME::Show));
    }
  }
  mLeftShowType = type;
}

void POPUP_CardDetail::OnCardDetail() {
  UpdateLeftShowType(mLeftShowType == eLEFT_SHOW_TYPE::Detail ? eLEFT_SHOW_TYPE::Card
                                                              : eLEFT_SHOW_TYPE::Detail);
}

void POPUP_CardDetail::OnClickedAutoSkill() {
  ButtonSound(0);
  UpdateLeftShowType(eLEFT_SHOW_TYPE::AutoSkill);
}

void POPUP_CardDetail::OnEquipmentList(eEquipmentOrderBy order) {
  // In arena lab a chained card may be equipped just when the opener asked for SetDeck and the
  // arena allows that card in the deck. UpdateDeckButton greys its button by the same condition,
  // so the two have to change together.
  if (mOptions.mode == eBattleMode::ArenaLab && mChainCardIDN != 0 &&
      !(mOptions.force_deck == eFORCE_DECK_STATE::SetDeck &&
        PlayerArenaData::Instance().IsEnablePutOnDeck(mCurrentCardIDN))) {
    Toast("PAGE_ArenaLab_CannotUseThieContents");
    return;
  }
  if (mLeftShowType == eLEFT_SHOW_TYPE::Equipment) {
    // With the list open, a press for another specific order re-sorts it and keeps it open. A
    // press for the order already shown, or for All, closes the list and returns to the card.
    if (order != eEquipmentOrderBy::All && m_EquipmentList &&
        order != m_EquipmentList->CurrentSort()) {
      m_EquipmentList->ForceSort(order);
    } else {
      UpdateLeftShowType(eLEFT_SHOW_TYPE::Card);
    }
    return;
  }
  UpdateLeftShowType(eLEFT_SHOW_TYPE::Equipment, order);
}

// A click on the tab already selected does nothing, so it does not close an open side panel
// either.
void POPUP_CardDetail::OnClickedTab(UIPopupCardDetailTab& tab, bool is_begin) {
  if (mCurrentTab.get() == &tab) return;
  if (mCurrentTab) mCurrentTab->Selected(false);
  tab.Selected(true);
  mCurrentTab = &tab;
  if (!is_begin) UpdateLeftShowType(eLEFT_SHOW_TYPE::Card);
}

// ---- turning and chains

UI_CardLarge* POPUP_CardDetail::Card() const {
  return mCard.get();
}

UIPopupCardDetailTab* POPUP_CardDetail::CurrentTab() const {
  return mCurrentTab.get();
}

bool POPUP_CardDetail::ArrowsShown(bool next) const {
  const engine::Ref<engine::GameObject>& arrow = next ? m_NextArrow : m_PrevArrow;
  return arrow && arrow->activeSelf();
}

// An arrow needs a handler as well as permission: an opener that gives just next gets one arrow,
// whatever is passed here.
void POPUP_CardDetail::SetOnArrowButton(bool on) {
  if (m_NextArrow) m_NextArrow->SetActive(on && static_cast<bool>(mOptions.next));
  if (m_PrevArrow) m_PrevArrow->SetActive(on && static_cast<bool>(mOptions.prev));
}

void POPUP_CardDetail::PlayShiningEffect() {
  SoundPort::Get().PlayEffectEmitterStaticNameOn(CARD_SWITCH_EFFECT_ID, "Act", "Act", 1.0f,
                                                 m_CardParent.get());
}

void POPUP_CardDetail::OnPrevCardClicked() {
  ButtonSound(0);
  UpdateLeftShowType(eLEFT_SHOW_TYPE::Card);
  TurnCard(false);
}

void POPUP_CardDetail::OnNextCardClicked() {
  ButtonSound(0);
  UpdateLeftShowType(eLEFT_SHOW_TYPE::Card);
  TurnCard(true);
}

// A turn has two halves. "Rotation" turns the old card away, its callback swaps the card, and
// AfterTurn plays "Ing" to bring the new one in. Input stays locked across both, and mTurning lets
// UnInit release that lock if the popup goes in the middle.
void POPUP_CardDetail::TurnCard(bool right) {
  Lock();
  mTurning = true;
  const float* angles = right ? kRight : kLeft;
  for (size_t i = 0; i < m_CardRotation.size() && i < 3; ++i) {
    if (m_CardRotation[i])
      m_CardRotation[i]->set_localRotation(engine::Quaternion::Euler(0.0f, angles[i], 0.0f));
  }
  SoundPort::Get().HaltEffect(CARD_SWITCH_EFFECT_ID);
  SoundPort::Get().HaltEffect(CARD_LEVEUP_EFFECT_ID);
  engine::Ref<POPUP_CardDetail> self(this);
  const bool played = m_CardAnim->Play("Rotation", [self, right] {
    if (!self) return Unlock();
    const auto& handler = right ? self->mOptions.next : self->mOptions.prev;
    // The handler is asked when the first half ends, with the card still shown. An answer of 0 or
    // less, or no handler, keeps the same card, and the turn still finishes so that input comes
    // back.
    const int32_t target = handler ? handler(self->mCurrentCardIDN) : 0;
    if (target > 0) self->Setup(target);
    self->AfterTurn();
  });
  if (!played) {
    // Without the sequence the turn still happens, at once.
    const auto& handler = right ? mOptions.next : mOptions.prev;
    const int32_t target = handler ? handler(mCurrentCardIDN) : 0;
    if (target > 0) Setup(target);
    AfterTurn();
  }
}

void POPUP_CardDetail::AfterTurn() {
  engine::Ref<POPUP_CardDetail> self(this);
  const bool played = m_CardAnim->Play("Ing", [self] {
    if (self) {
      self->PlayShiningEffect();
      // Cleared along with the lock, so a later UnInit does not release input a second time.
      self->mTurning = false;
    }
    Unlock();
  });
  if (!played) {
    PlayShiningEffect();
    mTurning = false;
    Unlock();
  }
}

void POPUP_CardDetail::OnBackToChainCard() {
  ButtonSound(0);
  ChainCardTurn(mChainCardIDN, mChainSkillIDN);
}

// Turns to a linked card and keeps track of the way back. From 101, a chain to 105 makes 101 the
// back card; going on to 106 matches neither branch and leaves 101 in place; a call with 101 ends
// the chain. The arguments are captured by value because ending the chain zeroes the members they
// may have come from.
void POPUP_CardDetail::ChainCardTurn(int32_t card_idn, int32_t skill_idn) {
  Lock();
  mTurning = true;
  for (size_t i = 0; i < m_CardRotation.size() && i < 3; ++i) {
    if (m_CardRotation[i])
      m_CardRotation[i]->set_localRotation(engine::Quaternion::Euler(0.0f, kRight[i], 0.0f));
  }
  SoundPort::Get().HaltEffect(CARD_SWITCH_EFFECT_ID);
  engine::Ref<POPUP_CardDetail> self(this);
  auto turned = [self, card_idn, skill_idn] {
    if (!self) return Unlock();
    if (self->mChainCardIDN == 0 && card_idn != self->mCurrentCardIDN) {
      self->SetChainCard(self->mCurrentCardIDN, skill_idn);
    } else if (self->mChainCardIDN != 0 && card_idn == self->mChainCardIDN) {
      self->RemoveChainCard(skill_idn);
    }
    // Has to follow the chain update: Setup reads mChainCardIDN to choose between saving and
    // restoring an arena lab offer, and the deck button's text depends on it too.
    if (card_idn > 0) self->Setup(card_idn);
    self->AfterTurn();
  };
  if (!m_CardAnim->Play("Rotation", turned)) turned();
}

// The small back card is fetched on the first chain, then hidden and reused until UnInit releases
// it.
void POPUP_CardDetail::SetChainCard(int32_t chain_idn, int32_t skill_idn) {
  if (!mChainCardUI && m_ChainCardParent) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mChainCardUI = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_ChainCardParent.get());
    }
  }
  if (m_ChainCardParent) m_ChainCardParent->SetActive(true);
  if (mChainCardUI && mCurrentCardData) {
    mChainCardUI->SetShow(true);
    // mCurrentCardData is still the card being left, since ChainCardTurn calls Setup after this.
    // Swapping that order would draw the new card as its own back card.
    mChainCardUI->Setup(static_cast<const CS_CardBaseData&>(*mCurrentCardData));
  }
  mChainCardIDN = chain_idn;
  mChainSkillIDN = skill_idn;
  SetOnArrowButton(false);
}

void POPUP_CardDetail::RemoveChainCard(int32_t skill_idn) {
  if (mChainCardUI) mChainCardUI->SetShow(false);
  if (m_ChainCardParent) m_ChainCardParent->SetActive(false);
  // The skill the chain started from becomes the one to focus on return. Init passes 0, which
  // leaves nothing to focus.
  mFocusSkillIDN = skill_idn;
  mChainCardIDN = 0;
  mChainSkillIDN = 0;
  SetOnArrowButton(true);
}

// Reading the focus uses it up: the first call returns the skill and later ones return 0, so an
// ordinary refresh does not jump back to it.
int32_t POPUP_CardDetail::GetFocusSkillIDN() {
  const int32_t focus = mFocusSkillIDN;
  mFocusSkillIDN = 0;
  return focus;
}

// ---- attributes

void POPUP_CardDetail::OnLockClicked() {
  ButtonSound(0);
  if (!mCurrentCardData) return;
  mCurrentCardData->SetAttribute(eCARD_ATTRIBUTE_FLAG::Locked,
                                 !mCurrentCardData->HasAttribute(eCARD_ATTRIBUTE_FLAG::Locked));
  // The model is updated before Refresh, because for an owned card Refresh copies the model's
  // version over mCurrentCardData and would undo the toggle. The server hears of it later, from
  // SendAttributeChanged.
  PlayerCardData::Instance().UpdateCardAttribute(mCurrentCardIDN, mCurrentCardData->attribute);
  Refresh(true, false);
}

void POPUP_CardDetail::OnFavoriteClicked() {
  ButtonSound(0);
  if (!mCurrentCardData) return;
  mCurrentCardData->SetAttribute(eCARD_ATTRIBUTE_FLAG::Favorite,
                                 !mCurrentCardData->HasAttribute(eCARD_ATTRIBUTE_FLAG::Favorite));
  // Same order as for the lock: model first, then Refresh, with the request left for later.
  PlayerCardData::Instance().UpdateCardAttribute(mCurrentCardIDN, mCurrentCardData->attribute);
  Refresh(true, false);
}

// Shows both toggles or neither. Restricted modes turn them off for good through
// mEnableAttributeBtns, and they stay hidden while the GachaShop content is locked. Index 1 stands
// for a flag that is set.
void POPUP_CardDetail::UpdateAttributBtn() {
  const bool show = mEnableAttributeBtns && mCurrentCardData &&
                    !PlayerData::Instance().IsLockedContent("GachaShop");
  for (auto [toggle, flag] : {std::pair{m_LockToggle.get(), eCARD_ATTRIBUTE_FLAG::Locked},
                              std::pair{m_FavoriteToggle.get(), eCARD_ATTRIBUTE_FLAG::Favorite}}) {
    if (toggle == nullptr) continue;
    toggle->gameObject().SetActive(show);
    if (show) toggle->set_activeIndex(mCurrentCardData->HasAttribute(flag) ? 1 : 0);
  }
}

// Sends the attributes if they differ from the baseline taken when the card was shown. Locking and
// then unlocking a card before closing brings back the same value, so no request is made.
void POPUP_CardDetail::SendAttributeChanged() {
  if (!mCurrentCardData || mCurrentCardData->attribute == mCurrentAttribute) return;
  // A card that has left the collection, for instance through disassembly, has nothing to update.
  if (PlayerCardData::Instance().GetCard(mCurrentCardIDN) == nullptr) return;
  mCurrentAttribute = mCurrentCardData->attribute;
  C2G_CardAttributeSet request;
  request.card_idn = mCurrentCardIDN;
  request.update_attribute = mCurrentAttribute;
  PlayerNetwork::Send(request);
}

void POPUP_CardDetail::UpdateAutoSkillButton() {
  if (!m_AutoSkillButton || !mCurrentCardData) return;
  const eCARD_ATTRIBUTE_FLAG attribute = mCurrentCardData->attribute;
  // The button counts as chosen when an auto skill index is active or when the normal attack flag
  // is set; -1 means no skill index. If neither holds, the gear goes back to its unrotated
  // position.
  const bool chosen = GameCalculator::Instance().GetAutoSkillActiveIndex(attribute) != -1 ||
                      HasAnyFlag(attribute, eCARD_ATTRIBUTE_FLAG::NormalAttack);
  m_AutoSkillButton->set_activeIndex(chosen ? 1 : 0);
  if (m_AutoSkillGear && !chosen) m_AutoSkillGear->set_localRotation(engine::Quaternion::identity);
}

void POPUP_CardDetail::UpdateFightingPower() {
  if (mCurrentCardData)
    GameCalculator::Instance().CalcCardAbility(*mCurrentCardData, mCurrentCardInfo);
}

void POPUP_CardDetail::PlayCardLeveUpEffect() {
  const UIPanel* panel = gameObject().GetComponent<UIPanel>();
  // Loaded at the moment of use, unlike the switch effect that Init prepares, so a popup without a
  // level-up does not load it. UnInit destroys both.
  SoundPort::Get().LoadEffectImmediate(
      CARD_LEVEUP_EFFECT_ID,
      (panel != nullptr ? panel->BeginRenderQueue() : UIConstants::kFirstRenderQueue) + 10);
  const float seconds = SoundPort::Get().PlayEffectEmitterStaticNameOn(
      CARD_LEVEUP_EFFECT_ID, "Act", "Act", 1.0f, m_CardParent.get());
  // Turns collection notifications on once the effect's playing time is over. The wait is a
  // parameter and not a capture, because the lambda is a temporary: a coroutine copies its
  // parameters into its frame, while captures would be gone when it resumes.
  StartTask([](float wait) -> engine::Task {
    co_await engine::WaitSeconds{wait};
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->set_EnabledCollectionNotification(true);
  }(seconds));
}

// ---- buttons

void POPUP_CardDetail::SetEquipBtnEnable(bool on) {
  if (m_EquipBtnLock) m_EquipBtnLock->set_alpha(on ? 0.0f : 1.0f);
  const UIColor::eCOLOR_PRE_SET preset =
      on ? UIColor::eCOLOR_PRE_SET::White : UIColor::eCOLOR_PRE_SET::BeigeStrong;
  if (m_EquipBtnLabel) m_EquipBtnLabel->set_color(UIColor::GetPresetColor(preset));
  for (auto& background : m_EquipBtnBackgrounds) {
    if (background)
      background->set_color(on ? engine::Color::white : engine::Color(0.7f, 0.7f, 0.7f, 1.0f));
  }
  if (m_EquipBtn) m_EquipBtn->set_isEnabled(on);
  // The two buttons are opposites. While equipping is off, this one takes the tap instead and
  // OnEquipDisableBtnClicked can explain the level lock.
  if (m_EquipDisableBtn) m_EquipDisableBtn->set_isEnabled(!on);
}

void POPUP_CardDetail::SetItemEquipBtnEnable(bool on) {
  if (m_ItemEquipBtnLock) m_ItemEquipBtnLock->set_alpha(on ? 0.0f : 1.0f);
  const UIColor::eCOLOR_PRE_SET preset =
      on ? UIColor::eCOLOR_PRE_SET::White : UIColor::eCOLOR_PRE_SET::BeigeStrong;
  if (m_ItemEquipBtnLabel) m_ItemEquipBtnLabel->set_color(UIColor::GetPresetColor(preset));
  if (m_ItemEquipBtn) m_ItemEquipBtn->set_isEnabled(on);
  if (m_ItemEquipDisableBtn) m_ItemEquipDisableBtn->set_isEnabled(!on);
  // The worn slots start the equipping too.
  if (m_Information) {
    for (UIPopupCardDetailEquipment* slot :
         {m_Information->m_EquipedWeapon.get(), m_Information->m_EquipedArmor.get(),
          m_Information->m_EquipedAccessory.get()}) {
      if (slot == nullptr) continue;
      if (auto* collider = slot->gameObject().GetComponent<engine::BoxCollider>())
        collider->set_enabled(on);
    }
  }
}

void POPUP_CardDetail::SetDisassembleBtnEnable(bool on) {
  // Every refresh asks; the button's collider look-up only when the state changes.
  if (mDisassembleOn == on) return;
  mDisassembleOn = on;
  if (m_DisassembleBtnLock) m_DisassembleBtnLock->set_alpha(on ? 0.0f : 1.0f);
  if (m_DisassembleBtn) m_DisassembleBtn->set_isEnabled(on);
}

void POPUP_CardDetail::OnEquipDisableBtnClicked() {
  // The message appears while the content is locked by level. If the button is disabled for
  // another reason, the tap has no answer.
  if (const CS_ClientUnlockContent* locked = PlayerData::Instance().GetLockedContent("GachaShop")) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("COMMON_LevelLockedButton", locked->unlocked_level);
  }
}

void POPUP_CardDetail::OnItemEquipDisableBtnClicked() {
  if (const CS_ClientUnlockContent* locked =
          PlayerData::Instance().GetLockedContent("EquipmentUpgrade")) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("COMMON_LevelLockedButton", locked->unlocked_level);
  }
}

// Tells whether the mode's deck holds the card, which OnDisassembleClicked uses to refuse. Raid
// and _None_ answer true for any card, so disassembly is refused there outright. The deck number
// matters for version 2 duels alone; version 1 and the modes in the default case search all card
// decks.
bool POPUP_CardDetail::IsInBattleModeDeck(eBattleMode mode, uint8_t deck, int32_t card_idn) {
  SaveUserData& save = SaveData::Instance();
  const auto saved = [card_idn](const SaveUserData::SaveDeckData* list) {
    return list != nullptr && Contains(list->card_idns, card_idn);
  };
  switch (mode) {
    case eBattleMode::Raid:
    case eBattleMode::_None_:
      return true;
    case eBattleMode::Duel: {
      PlayerDuelData& duel = PlayerDuelData::Instance();
      switch (duel.DuelConfig().version) {
        case 2:
          return Contains(duel.GetDuelDeck(static_cast<eDuelDeckType>(deck)).card_idns, card_idn);
        case 1:
          return !PlayerCardData::Instance().FindInDecks(card_idn).empty();
        default:
          return false;
      }
    }
    case eBattleMode::Arena:
      return saved(save.GetArenaSelected());
    case eBattleMode::EventDungeon:
      return saved(save.GetEventDungeonSelected());
    case eBattleMode::SoulTower:
      return saved(save.GetSoulTowerDeckSelected());
    case eBattleMode::TrainingCenter:
      return saved(save.GetTrainingCenterSelected());
    case eBattleMode::SoulTower2:
      return Contains(PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS, card_idn);
    default:
      return !PlayerCardData::Instance().FindInDecks(card_idn).empty();
  }
}

void POPUP_CardDetail::OnDisassembleClicked() {
  ButtonSound(1);
  if (!mCurrentCardData) return;
  // Filled in by IsLockedContent below when the content is locked, and shown in the message.
  int32_t unlock_level = 1;
  // The checks run in order and the first that applies gives the message, so a locked card that is
  // also in a deck reports the lock. The confirmation opens when none of them applies.
  if (mCurrentCardData->HasAttribute(eCARD_ATTRIBUTE_FLAG::Locked)) {
    Toast("POPUP_CardDetail_CardLockWarning");
  } else if (PlayerData::Instance().IsLockedContent("GachaShop", unlock_level)) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("COMMON_LevelLockedButton", unlock_level);
  } else if (PlayerGuildData::Instance().IsUsingGuildSupport(mCurrentCardIDN)) {
    Toast("POPUP_CardDetail_IsGuildSuppotCard");
  } else if (PlayerDispatchData::Instance().IsMissionProgressCard(mCurrentCardIDN)) {
    Toast("POPUP_CardDetail_IsDispatchMissionCard");
  } else if (IsInBattleModeDeck(mOptions.mode, mOptions.deck, mCurrentCardIDN)) {
    Toast("POPUP_CardDetail_ErrCardExtraction");
  } else {
    // It answers 1 after a disassembly: the card is gone.
    engine::Ref<POPUP_CardDetail> self(this);
    POPUP_CardDisassemble::OpenPopup(*mCurrentCardData, [self](int button, const ValueArray&) {
      if (self && button == 1) self->CloseWith(eCLOSE_TYPE::CardExtraction, {});
    });
  }
}

// ---- equipping

void POPUP_CardDetail::OnEquipmentEquipClicked(int32_t equipment_idn, int32_t expand_idn) {
  // Notes which equipment popup is on top for as long as it is open. The closing callback below
  // takes the note back.
  CPopupCardDetailMemory& memory = PopupCardDetailMemory();
  memory.OpenPopupEquipmentIDN = equipment_idn;
  memory.OpenPopupEquipmentExpandIDN = expand_idn;
  engine::Ref<POPUP_CardDetail> self(this);
  // Arena lab hands over its own copy of the card, since the offer is not in the player's
  // collection. Other modes pass null and leave the card to be found by its number.
  CS_CardData* shown = mOptions.mode == eBattleMode::ArenaLab ? MutableCurrentCardData() : nullptr;
  POPUP_Equipment::OpenPopupEquip(
      equipment_idn, expand_idn, mCurrentCardIDN, shown, mOptions.mode,
      [self] {
        if (self) self->Refresh(true, true);
      },
      [self](int button, const ValueArray& params) {
        // Runs before the test on self, because the memory is static and must be cleared even when
        // this popup has already gone.
        CPopupCardDetailMemory& memory = PopupCardDetailMemory();
        memory.OpenPopupEquipmentIDN = 0;
        memory.OpenPopupEquipmentExpandIDN = 0;
        if (!self) return;
        // Answers 2 and 3 call for a redraw and nothing more. Answer 1 asks to equip and carries
        // the equipment and expand numbers, of which at least one must be above 0.
        if (button == 2 || button == 3) {
          self->Refresh(true, true);
          return;
        }
        if (button != 1 || params.size() < 2) return;
        const int32_t* equipment = params[0].As<int32_t>();
        const int32_t* expand = params[1].As<int32_t>();
        if (equipment == nullptr || expand == nullptr || (*equipment <= 0 && *expand <= 0)) return;
        // Arena lab equips the offered piece on its copy of the card and sends nothing.
        if (self->mOptions.mode == eBattleMode::ArenaLab) {
          if (*equipment > 0) {
            const EquipmentPairDataInfo* offer =
                PlayerArenaData::Instance().GetArenaLabOfferEquipPairData(*equipment);
            CS_CardData* shown = self->MutableCurrentCardData();
            if (offer != nullptr && offer->m_Info != nullptr && shown != nullptr) {
              CS_EquipmentExpandData piece;
              piece.expand_idn = 0;
              piece.equipment_idn = *equipment;
              piece.socket_type = offer->m_Info->SocketType;
              if (offer->m_OfferEnchant > 0) {
                CS_EquipmentUpgradeData upgrade;
                upgrade.upgrade_value = offer->m_OfferEnchant;
                piece.upgrade_data = upgrade;
              }
              if (!shown->equipment_list) shown->equipment_list.emplace();
              // A card wears one piece per socket type, so whatever sits in the same socket comes
              // off before the new piece goes on.
              std::erase_if(*shown->equipment_list, [&](const CS_EquipmentExpandData& worn) {
                return worn.socket_type == piece.socket_type;
              });
              shown->equipment_list->push_back(piece);
              self->EquipmentEquipPlay(*equipment);
            }
          }
          self->UpdateFightingPower();
          return;
        }
        // Input stays locked until the server answers. The answer unlocks before it looks at self,
        // so closing the popup meanwhile does not leave the lock behind; a request that could not
        // be sent gets no answer and is unlocked right below.
        if (GameMain* main = GameMain::Instance()) main->LockInput(true, true);
        C2G_EquipmentEquip request;
        request.card_idn = self->mCurrentCardIDN;
        request.equipment_idn = *equipment;
        request.expand_idn = *expand;
        const bool sent = PlayerNetwork::SendAwaited<C2G_EquipmentEquip, G2C_EquipmentEquipAck>(
            request, [self](const G2C_EquipmentEquipAck& ack) {
              Unlock();
              if (self) self->EquipmentEquipPlay(ack.new_expand_equipment.equipment_idn);
            });
        if (!sent) Unlock();
      });
}

void POPUP_CardDetail::EquipmentEquipPlay(int32_t equipment_idn) {
  engine::Ref<POPUP_CardDetail> self(this);
  const auto finished = [self] {
    if (!self) return;
    self->Refresh(true, true);
    // Outside arena lab the equipment list stays open while it still has entries, so several
    // pieces can be put on in a row. With an empty list, or in arena lab, the view returns to the
    // card.
    const bool keep_list = self->mOptions.mode != eBattleMode::ArenaLab && self->m_EquipmentList &&
                           self->m_EquipmentList->Count() > 0;
    if (self->mOptions.mode != eBattleMode::ArenaLab)
      DialoguePort::Get().CustomEvent("POPUP_CardDetail_EquipAck", self.get());
    if (!keep_list) self->UpdateLeftShowType(eLEFT_SHOW_TYPE::Card);
  };
  // The equip animation belongs to the information tab. With another tab selected the cast gives
  // null and the closing steps run at once.
  auto* information = mCurrentTab
                          ? dynamic_cast<UIPopupCardDetailInformation*>(mCurrentTab->m_Body.get())
                          : nullptr;
  if (information == nullptr) {
    // No panel to play it on: the card is still shown as it now is.
    finished();
    return;
  }
  information->PlayEquipmentEquipAni(equipment_idn, finished);
}

void POPUP_CardDetail::OpenPopupCardPieceDropGuide() {
  // Records the card and the open guide while the guide is up. The callback resets both fields
  // before testing self, so they do not outlast the guide when the popup is gone first.
  CPopupCardDetailMemory& memory = PopupCardDetailMemory();
  memory.CurrentCardIDN = mCurrentCardIDN;
  memory.IsOpenPopupCardPiece = true;
  const std::string page =
      GameMain::Instance() != nullptr ? GameMain::Instance()->CurrentPageName() : std::string();
  engine::Ref<POPUP_CardDetail> self(this);
  POPUP_DropGuide::OpenPopup_CardPiece(mCurrentCardIDN, page, [self](int, const ValueArray&) {
    CPopupCardDetailMemory& memory = PopupCardDetailMemory();
    memory.CurrentCardIDN = 0;
    memory.IsOpenPopupCardPiece = false;
    if (self) self->Refresh(true, true);
  });
}

// ---- deck button

std::vector<int32_t>* POPUP_CardDetail::ModeList() {
  // Returns the mode's own stored list, not a copy, so edits through the pointer change the
  // selection directly. Null means either that the mode has no such list or that its saved
  // selection does not exist.
  SaveUserData& save = SaveData::Instance();
  const auto list = [](SaveUserData::SaveDeckData* deck) {
    return deck ? &deck->card_idns : nullptr;
  };
  switch (mOptions.mode) {
    case eBattleMode::Arena:
      return list(save.GetArenaSelected());
    case eBattleMode::EventDungeon:
      return list(save.GetEventDungeonSelected());
    case eBattleMode::SoulTower:
      return list(save.GetSoulTowerDeckSelected());
    case eBattleMode::TrainingCenter:
      return list(save.GetTrainingCenterSelected());
    case eBattleMode::SoulTower2:
      return &PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS;
    default:
      return nullptr;
  }
}

namespace {

// Uses the mode's own limit where its data has been loaded and the general deck limit otherwise.
// Event dungeon and the second soul tower have no case here and take the general one.
int ModeMaximum(eBattleMode mode) {
  const int card_max = PlayerCardData::Instance().mCardConfig().deck_card_max_count;
  switch (mode) {
    case eBattleMode::Arena: {
      const auto& config = PlayerArenaData::Instance().ArenaConfig();
      return config ? config->deck_card_max : card_max;
    }
    case eBattleMode::SoulTower: {
      const auto& play = PlayerSoulTowerData::Instance().PlayData();
      return play ? play->max_card_count : card_max;
    }
    case eBattleMode::TrainingCenter: {
      const auto& config = PlayerTrainingCenterData::Instance().Config();
      return config ? config->card_count : card_max;
    }
    default:
      return card_max;
  }
}

// A 0 in a deck list is an empty slot, so {101, 0, 104} counts as 2.
int CountAbove0(const std::vector<int32_t>& list) {
  return static_cast<int>(
      std::count_if(list.begin(), list.end(), [](int32_t idn) { return idn > 0; }));
}

}  // namespace

void POPUP_CardDetail::UpdateDeckButton() {
  eDeckText text = eDeckText::Unchanged;
  bool grey = false;
  const int32_t card = mCurrentCardIDN;
  switch (mOptions.mode) {
    case eBattleMode::Duel: {
      PlayerDuelData& duel = PlayerDuelData::Instance();
      if (duel.DuelConfig().version == 2) {
        const std::vector<int32_t> deck =
            duel.GetDuelDeck(static_cast<eDuelDeckType>(mOptions.deck)).card_idns;
        // With a limit of 3 and a deck of {101, 0, 104}, card 104 reads Unset and card 102 reads
        // Set. Once the deck is {101, 103, 104}, card 102 reads Change, since a card has to leave
        // first.
        text = Contains(deck, card)                                  ? eDeckText::Unset
               : CountAbove0(deck) < duel.DuelConfig().deck_card_max ? eDeckText::Set
                                                                     : eDeckText::Change;
      } else if (duel.DuelConfig().version == 1) {
        text = CardDetailDeckRules::CardDeckText(
            PlayerCardData::Instance().GetCardDeck(mOptions.deck), card);
      }
      break;
    }
    case eBattleMode::Arena:
    case eBattleMode::EventDungeon:
    case eBattleMode::SoulTower:
    case eBattleMode::SoulTower2:
    case eBattleMode::TrainingCenter:
      text = CardDetailDeckRules::ListText(ModeList(), card, ModeMaximum(mOptions.mode));
      break;
    case eBattleMode::Raid:
      text = eDeckText::Set;
      break;
    case eBattleMode::_None_:
      text = eDeckText::Close;
      break;
    case eBattleMode::Duel2:
      // The opener dictates the text here, with one exception: a chained card is not the one that
      // was to be taken out, so UnSetDeck turns into Close for it.
      switch (mOptions.force_deck) {
        case eFORCE_DECK_STATE::Close:
          text = eDeckText::Close;
          break;
        case eFORCE_DECK_STATE::UnSetDeck:
          text = mChainCardIDN != 0 ? eDeckText::Close : eDeckText::Unset;
          break;
        case eFORCE_DECK_STATE::SetDeck:
          text = eDeckText::Set;
          break;
        case eFORCE_DECK_STATE::None:
          break;
      }
      break;
    case eBattleMode::ArenaLab: {
      PlayerArenaData& arena = PlayerArenaData::Instance();
      const bool may_put = arena.IsEnablePutOnDeck(card);
      grey = mChainCardIDN != 0 && !(mOptions.force_deck == eFORCE_DECK_STATE::SetDeck && may_put);
      if (mOptions.force_deck == eFORCE_DECK_STATE::Close) {
        text = eDeckText::Close;
        break;
      }
      const auto& season = arena.ArenaLab_season_data();
      text = eDeckText::Set;
      // In a point card season the text follows the play's card list, and a card found there reads
      // Unset. In a duplicate card season it follows the opener's force_deck instead. Any other
      // season keeps Set.
      if (season && season->mode_pointcard_data) {
        const auto& play = arena.ArenaLab_play_data();
        if (play && play->card_list) {
          for (const auto& entry : *play->card_list) {
            if (entry.card_idn == card) text = eDeckText::Unset;
          }
        }
      } else if (season && season->mode_dupcard_data &&
                 mOptions.force_deck == eFORCE_DECK_STATE::UnSetDeck) {
        text = eDeckText::Unset;
      }
      UpdateFightingPower();
      break;
    }
    default:
      text = CardDetailDeckRules::CardDeckText(
          PlayerCardData::Instance().GetCardDeck(mOptions.deck), card);
      break;
  }
  // A text without a key, as when no case chose one, leaves the label as it was.
  if (const char* key = CardDetailDeckRules::TextKey(text))
    m_DeckEquipTxt->set_text(GlobalData::GetLocalizeText(key));
  if (m_DeckEquipDisable) m_DeckEquipDisable->SetDisable(grey);
}

// The result goes into the record before Close, because the opener's callback receives its button
// and parameters from there.
void POPUP_CardDetail::CloseWith(eCLOSE_TYPE type, ValueArray params) {
  if (PopupProperty* record = GetProperty()) {
    record->SetCallbackBtnID(static_cast<int>(type));
    record->SetCallbackParams(std::move(params));
  }
  Close();
}

void POPUP_CardDetail::DeckListUpdate(std::vector<int32_t>& list, int maximum, bool save,
                                      bool unlock, bool play_sound) {
  CardDetailDeckRules::ListUpdate update =
      CardDetailDeckRules::UpdateList(list, mCurrentCardIDN, maximum);
  // The card could not be placed, so the popup closes with EquipChange and the opener decides what
  // makes room. Saving and the sound are skipped.
  if (!update.done) {
    CloseWith(eCLOSE_TYPE::EquipChange, std::move(update.params));
    return;
  }
  if (save) SaveData::Instance().DoSave();
  if (play_sound) SoundPort::Get().PlayOneShot("UI_SetCard");
  if (unlock) Unlock();
  CloseWith(eCLOSE_TYPE::Equip, std::move(update.params));
}

void POPUP_CardDetail::OnClickedEquipDeck() {
  const int32_t card = mCurrentCardIDN;
  const eBattleMode mode = mOptions.mode;
  switch (mode) {
    case eBattleMode::Duel: {
      PlayerDuelData& duel = PlayerDuelData::Instance();
      if (duel.DuelConfig().version == 1) return RunCardChange();
      if (duel.DuelConfig().version != 2) return;
      const auto type = static_cast<eDuelDeckType>(mOptions.deck);
      const std::vector<int32_t> deck = duel.GetDuelDeck(type).card_idns;
      const auto at = std::find(deck.begin(), deck.end(), card);
      if (at != deck.end()) {
        // The card is already in the deck, so the press takes it out by writing 0 into its slot.
        // Slots count from 0 here: in {101, 104, 0}, card 104 sits at 1.
        duel.DuelDeckUpdate(type, static_cast<int32_t>(at - deck.begin()), 0);
        return CloseWith(eCLOSE_TYPE::Equip, {card});
      }
      if (CountAbove0(deck) >= duel.DuelConfig().deck_card_max) {
        // Stays open; the caller sees the change request when the popup closes later.
        if (PopupProperty* record = GetProperty()) {
          record->SetCallbackBtnID(static_cast<int>(eCLOSE_TYPE::EquipChange));
          record->SetCallbackParams({card});
        }
        return;
      }
      const auto empty = std::find(deck.begin(), deck.end(), 0);
      // The first empty slot takes the card. A deck list with no entries has no 0 to find, and its
      // first card goes to slot 0.
      duel.DuelDeckUpdate(
          type, empty == deck.end() ? 0 : static_cast<int32_t>(empty - deck.begin()), card);
      SoundPort::Get().PlayOneShot("UI_SetCard");
      return CloseWith(eCLOSE_TYPE::Equip, {card});
    }
    case eBattleMode::Arena:
    case eBattleMode::TrainingCenter:
    case eBattleMode::EventDungeon:
    case eBattleMode::SoulTower:
    case eBattleMode::SoulTower2: {
      std::vector<int32_t>* list = ModeList();
      if (list == nullptr) {
        // A saved selection that does not exist yet is made by its first card.
        SaveUserData& save = SaveData::Instance();
        SaveUserData::SaveDeckData* deck =
            mode == eBattleMode::Arena          ? save.GetArenaSelected()
            : mode == eBattleMode::EventDungeon ? save.GetEventDungeonSelected()
            : mode == eBattleMode::SoulTower    ? save.GetSoulTowerDeckSelected()
                                                : save.GetTrainingCenterSelected();
        if (deck == nullptr) return;
        list = &deck->card_idns;
      }
      const bool local_sound = mode == eBattleMode::Arena || mode == eBattleMode::TrainingCenter;
      // The second soul tower's selection lives in the player's tower data and not in the save
      // data, so there is nothing to write for it.
      const bool save = mode != eBattleMode::SoulTower2;
      return DeckListUpdate(*list, ModeMaximum(mode), save, !local_sound, local_sound);
    }
    case eBattleMode::Raid:
      return CloseWith(eCLOSE_TYPE::Selected, {card});
    case eBattleMode::ArenaLab: {
      // The opener gets the card number and a shared copy of the card's base data. It has to be a
      // copy because UnInit resets mCurrentCardData.
      ValueArray params{card};
      if (mCurrentCardData)
        params.emplace_back(std::make_shared<CS_CardBaseData>(
            static_cast<const CS_CardBaseData&>(*mCurrentCardData)));
      return CloseWith(eCLOSE_TYPE::Selected, std::move(params));
    }
    case eBattleMode::Duel2:
      // The order of the parameters differs from the other modes: the requested deck action comes
      // first and the card second.
      return CloseWith(eCLOSE_TYPE::Equip, {mOptions.force_deck, card});
    case eBattleMode::_None_: {
      ValueArray params{card};
      if (mCurrentCardData)
        params.emplace_back(std::make_shared<CS_CardBaseData>(
            static_cast<const CS_CardBaseData&>(*mCurrentCardData)));
      return CloseWith(eCLOSE_TYPE::None, std::move(params));
    }
    default:
      return RunCardChange();
  }
}

// Adds the card to the server-side deck or takes it out, depending on where it is now. Positions
// start at 1 and 0 means none. A card in slot 2 gives position 2 with is_set false, a removal; a
// card not in the deck gives 0, so is_set is true and the first empty slot is used. If that is 0
// too, the deck is full and the opener gets EquipChange.
void POPUP_CardDetail::RunCardChange() {
  const int32_t card = mCurrentCardIDN;
  CS_CardDeckData* deck = PlayerCardData::Instance().GetCardDeck(mOptions.deck);
  if (deck == nullptr) return CloseWith(eCLOSE_TYPE::Selected, {card});
  int position = CardDetailDeckRules::SlotOf(*deck, card);
  const bool is_set = position == 0;
  if (is_set) position = CardDetailDeckRules::FirstEmptySlot(*deck);
  if (position == 0) return CloseWith(eCLOSE_TYPE::EquipChange, {card});
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
  C2G_CardDeckSet request;
  request.deck_idx = mOptions.deck;
  request.position = static_cast<uint8_t>(position);
  request.card_idn = card;
  request.is_set = is_set;
  engine::Ref<POPUP_CardDetail> self(this);
  // The popup closes when the server has confirmed, and it reports the deck, position and card
  // from the answer. The unlock does not depend on the popup still being there.
  const bool sent = card_decks::SendDeckSet(request, [self, is_set](const G2C_CardDeckSetAck& ack) {
    Unlock();
    if (self)
      self->CloseWith(eCLOSE_TYPE::Equip, {ack.deck_idx, ack.position, ack.card_idn, is_set});
  });
  // A request that was not sent brings no answer, so the lock taken above is released here. The
  // popup stays open and the player can try again.
  if (!sent) Unlock();
}
