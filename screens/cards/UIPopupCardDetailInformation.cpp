/*
 * Drives the information page of the card detail popup: stats, experience and enchant gauges, the
 * three worn slots, and the buttons beside them. Refresh reads the popup's current card and
 * redraws the whole page, keeping the equipment bonuses in the mAdded fields for the level-up
 * snapshots. Button handlers check the card's state, then show a toast, open another popup or
 * switch the popup's left side. Results come back through callbacks that first test whether the
 * panel still exists. Two frame-by-frame tasks, one counting up a level gain and one playing the
 * equip motion, also stop when the panel is gone.
 */
#include "screens/cards/UIPopupCardDetailInformation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardLevelExpInfoManager.h"
#include "data/CardPieceInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/GameCalculator.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "framework/core/WQX_Text.h"
#include "framework/media/widgets/JQNumeric.h"
#include "framework/media/widgets/JQNumericFloat.h"
#include "kvl/data/Format.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerNetwork.h"
#include "screens/cards/CardExpChoice.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/POPUP_CardDiscussion.h"
#include "screens/cards/POPUP_CardLevelUp.h"
#include "screens/inventory/POPUP_EquipEquipmentFast.h"
#include "screens/inventory/POPUP_Equipment.h"
#include "ui/DialoguePort.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/UI_CardLarge.h"

namespace {

// The sound file of eSound::UI_SetEquip.
constexpr const char* kSetEquipSound = "UI_SetEquip";

// Kind 0 plays the first button sound and any other value the second, so callers pass only 0 or 1.
void Sound(int kind) {
  SoundPort::Get().PlayOneShot(kind == 0 ? "UI_Button_A" : "UI_Button_B");
}
// The key is handed to the alarm manager as it is; with no manager the message is dropped
// silently.
void Toast(std::string_view key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}
// A label that is not wired up is skipped, which lets one panel layout leave out some of the
// texts.
void SetText(const engine::Ref<UILabel>& label, const std::string& text) {
  if (label) label->set_text(text);
}
// Clamping here lets callers pass a raw share: 1.3 fills the bar and -0.2 empties it.
void SetBar(const engine::Ref<UISprite>& bar, float amount) {
  if (bar) bar->set_fillAmount(std::clamp(amount, 0.0f, 1.0f));
}
// Builds the coloured suffix beside a stat, so 12 gives "(+12)". A bonus below 1 gives an empty
// string, which also wipes a suffix left by the previous card. A negative bonus is therefore still
// part of the total that Refresh prints, but has no suffix of its own.
std::string Added(int bonus) {
  if (bonus < 1) return std::string();
  return UIColor::GetColorizePreSetString("(+" + std::to_string(bonus) + ")",
                                          UIColor::eCOLOR_PRE_SET::GreenGra);
}
// The share of a span; an empty span reads as full.
float Share(float have, float span) {
  // Testing the span first avoids a division by zero. With 50 of 200 the result is 0.25; callers
  // clamp it, as it can exceed 1 or go below 0.
  return span > 0.0f ? have / span : 1.0f;
}

}  // namespace

// Takes a snapshot of the shown totals, card value plus equipment bonus, as plain numbers. Because
// nothing points back to the card, a snapshot taken before a level-up stays unchanged when the
// card record is updated, and CountUp can run from one snapshot to the other.
void CardStatusInfo::Setup(const CS_CardData& card, int added_hp, int added_attack,
                           int added_defense, float added_active_time) {
  m_HP = card.max_hp + added_hp;
  m_ATK = card.attack_power + added_attack;
  m_DEF = card.defense_power + added_defense;
  m_ActiveTime = card.active_time + added_active_time;
  m_Level = card.level;
  m_Exp = card.GetNextLevelExpAmount();
}

// ---- worn slots

void UIPopupCardDetailEquipment::Init(UIPopupCardDetailInformation& owner) {
  // The owner is renewed on each call, while the icon is created only once. A repeated Init
  // without UnInit therefore keeps the existing icon instead of making a second one.
  mOwner = &owner;
  if (mEquip) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  // The slot's own object serves as parent when no separate icon parent is set.
  engine::GameObject* parent = m_IconParent ? m_IconParent.get() : &gameObject();
  mEquip = prefabs != nullptr ? prefabs->GetUI<UI_Equip>("UI_Equip", parent) : nullptr;
  if (!mEquip) return;
  mEquip->AddWidgetsDepth(20, 50);
  // The icon's own click handling is switched off; OnClick of this slot decides what a press does.
  mEquip->ClickEnable(false, nullptr);
}

// Shows the worn piece or the empty look, and records the id that OnClick uses to tell the two
// apart. A null record and an id with no row in the equipment table are both treated as an empty
// slot.
void UIPopupCardDetailEquipment::Setup(const CS_CardData& /*card*/,
                                       const CS_EquipmentExpandData* expand) {
  const EquipmentInfo* row =
      expand != nullptr ? EquipmentInfoManager::Instance().GetInfoByIntKey(expand->equipment_idn)
                        : nullptr;
  if (row == nullptr) {
    mEquipmentIDN = 0;
    if (mEquip) mEquip->SetupEmpty();
    return;
  }
  // The id is stored before the icon check, so a slot whose icon could not be created still opens
  // the right popup when pressed.
  mEquipmentIDN = row->IDN;
  if (!mEquip) return;
  // Upgrade and jewel data are optional in the record; null is passed for whichever is absent.
  mEquip->Setup(row->IDN, row->IconID, row->Grade, row->JewelSlot, 0,
                expand->upgrade_data ? &*expand->upgrade_data : nullptr,
                expand->equipment_resource_list ? &*expand->equipment_resource_list : nullptr);
  mEquip->SetShow(true);
}

// Hands the icon back to the prefab manager and clears the id, after which Init can create a fresh
// icon.
void UIPopupCardDetailEquipment::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mEquip.get());
  mEquip = nullptr;
  mEquipmentIDN = 0;
}

void UIPopupCardDetailEquipment::OnClick() {
  Sound(1);
  if (mOwner == nullptr) return;
  // Id 0 means nothing is worn, so the press starts choosing a piece for this slot's category.
  // Otherwise it opens the popup of the worn piece.
  if (mEquipmentIDN == 0) {
    mOwner->OnEquipEquipment(m_EquipmentOrderBy);
  } else {
    mOwner->OnEquipmentClicked(mEquipmentIDN);
  }
}

// ---- the panel

void UIPopupCardDetailInformation::Init(POPUP_CardDetail& popup) {
  UIPopupCardDetailBodyBase::Init(popup);
  // Each slot receives the panel as its owner, since slot presses are passed back to
  // OnEquipEquipment and OnEquipmentClicked.
  for (UIPopupCardDetailEquipment* slot :
       {m_EquipedWeapon.get(), m_EquipedArmor.get(), m_EquipedAccessory.get()}) {
    if (slot != nullptr) slot->Init(*this);
  }
  SoundPort::Get().Load(kSetEquipSound);
  // This extra icon is the one that moves in PlayEquipmentEquipAni. It is created once, inside the
  // animated container, and stays at alpha 0 until EquipAnimation fills it and makes it visible.
  if (!mAniEquipment && m_AniEquipContain) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mAniEquipment = prefabs->GetUI<UI_Equip>("UI_Equip", &m_AniEquipContain->gameObject());
    }
    if (mAniEquipment) {
      mAniEquipment->AddWidgetsDepth(100, -1);
      mAniEquipment->SetAlpha(0.0f);
      mAniEquipment->ClickEnable(false, nullptr);
    }
  }
}

// Undoes Init and the effect load of PlayEquipmentEquipAni: slot icons, equip sound, flying icon
// and slot effect are released before the base class shuts down.
void UIPopupCardDetailInformation::UnInit() {
  for (UIPopupCardDetailEquipment* slot :
       {m_EquipedWeapon.get(), m_EquipedArmor.get(), m_EquipedAccessory.get()}) {
    if (slot != nullptr) slot->UnInit();
  }
  SoundPort::Get().Unload(kSetEquipSound);
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mAniEquipment.get());
  mAniEquipment = nullptr;
  SoundPort::Get().DestroyEffect(EQUIP_SLOT_EFFECT_ID);
  UIPopupCardDetailBodyBase::UnInit();
}

void UIPopupCardDetailInformation::Hide() {
  UIPopupCardDetailBodyBase::Hide();
  // EquipAnimation may have started the slot effect just before the panel is hidden, so it is
  // stopped here rather than left to run on.
  SoundPort::Get().StopEffect(EQUIP_SLOT_EFFECT_ID);
}

// Maps a socket to its slot widget. The result is null for sockets without a slot here, such as
// Jewel or None, and also when the widget is not wired up, so callers must check it.
UIPopupCardDetailEquipment* UIPopupCardDetailInformation::SlotOf(eEQUIP_SOCKET_TYPE socket) const {
  switch (socket) {
    case eEQUIP_SOCKET_TYPE::Weapon:
      return m_EquipedWeapon.get();
    case eEQUIP_SOCKET_TYPE::Armor:
      return m_EquipedArmor.get();
    case eEQUIP_SOCKET_TYPE::Accessary:
      return m_EquipedAccessory.get();
    default:
      return nullptr;
  }
}

// Decides by the alpha that Refresh gives the two roots, so the answer is only meaningful after a
// Refresh. Without an enchant-only root the small button is returned.
engine::GameObject* UIPopupCardDetailInformation::GetActivatedEnchantButton() const {
  const bool only = m_EnchantOnlyRoot && m_EnchantOnlyRoot->alpha() > 0.0f;
  return only ? m_EnchantButtonLarge.get() : m_EnchantButtonSmall.get();
}

// Redraws everything from the current card and returns early, leaving the old display, when there
// is none. It also ends an experience preview, because the gauge is redrawn from the card's real
// experience and mSimulationEXP goes back to 0.
void UIPopupCardDetailInformation::Refresh() {
  POPUP_CardDetail* popup = Popup();
  const CS_CardData* card = popup ? popup->CurrentCardData() : nullptr;
  if (card == nullptr) return;
  if (m_EquipEquipmentBtn) m_EquipEquipmentBtn->SetDisable(!popup->EnableEdit());
  mAddedHP = mAddedATK = mAddedDEF = 0;
  mAddedActiveTime = 0.0f;
  UpdateExpBar();
  SetText(m_Enchant, std::to_string(card->enchant));
  // The two roots are alternatives: one gets alpha 1 and the other 0. The arena lab always uses
  // the layout without enchant plus, whatever the card allows.
  const bool plus = popup->BattleMode() != eBattleMode::ArenaLab &&
                    PlayerCardData::Instance().IsEnableCardEnchantPlus(card->card_idn);
  if (m_EnchantPlusRoot) m_EnchantPlusRoot->set_alpha(plus ? 1.0f : 0.0f);
  if (m_EnchantOnlyRoot) m_EnchantOnlyRoot->set_alpha(plus ? 0.0f : 1.0f);
  UpdateEnchantBar();
  for (eEQUIP_SOCKET_TYPE socket :
       {eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Armor, eEQUIP_SOCKET_TYPE::Accessary}) {
    if (UIPopupCardDetailEquipment* slot = SlotOf(socket))
      slot->Setup(*card, card->GetEquipmentExpandData(socket));
  }
  float hp = 0, attack = 0, defense = 0, active = 0;
  GameCalculator::Instance().CalculateAddedPower(*card, hp, attack, defense, active);
  // The calculator works in floats and the stats are whole numbers, so fractions are cut off: a
  // bonus of 12.9 counts as 12 in both the total and the suffix.
  mAddedHP = static_cast<int>(hp);
  mAddedATK = static_cast<int>(attack);
  mAddedDEF = static_cast<int>(defense);
  mAddedActiveTime = active;
  SetText(m_Power, GlobalData::GetLocalizeText(
                       "POPUP_CardDetail_Power",
                       UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::WhiteGra),
                       card->fighting_power));
  SetText(m_HP, std::to_string(card->max_hp + mAddedHP));
  SetText(m_HPAdded, Added(mAddedHP));
  SetText(m_ATK, std::to_string(card->attack_power + mAddedATK));
  SetText(m_ATKAdded, Added(mAddedATK));
  SetText(m_DEF, std::to_string(card->defense_power + mAddedDEF));
  SetText(m_DEFAdded, Added(mAddedDEF));
  // The bonus acts as a rate that divides the time: 10 with a bonus of 0.25 gives 10 / 1.25 = 8.
  // The lower limit of 0.5 keeps the divisor positive, so a strongly negative bonus can at most
  // double the time.
  const float t = card->active_time / std::max(active + 1.0f, 0.5f);
  SetText(m_ActiveTime, PlayerCardData::Instance().ActiveTimeToString(t));
  std::string desc(1, '(');
  desc += PlayerCardData::ActiveTimeDesc(t);
  desc.push_back(')');
  SetText(m_ActiveTimeAdded,
          UIColor::GetColorizePreSetString(desc, UIColor::eCOLOR_PRE_SET::BeigeStrong));
  // OnClickedExpBar ignores presses while this is not 0, so clearing it makes the gauge switchable
  // again.
  mSimulationEXP = 0;
}

// Draws the real experience of the card, either as a percentage or as the amount left, depending
// on mbViewExpPercent. A card that can take no more experience shows a full bar with the maximum
// text or a remainder of 0.
void UIPopupCardDetailInformation::UpdateExpBar() {
  POPUP_CardDetail* popup = Popup();
  const CS_CardData* card = popup ? popup->CurrentCardData() : nullptr;
  if (card == nullptr) return;
  float amount = card->GetNextLevelExpAmount();
  // Clamping does not remove a NaN, and the value also goes into the percentage text, so a result
  // that is not finite is turned into a full gauge first.
  if (!std::isfinite(amount)) amount = 1.0f;
  if (PlayerCardData::Instance().IsCardExpAddPossible(card->card_idn, card->exp)) {
    SetBar(m_ExpBar, amount);
    m_LeftExp->set_text(mbViewExpPercent ? WQX_Text::PercentDetailString(amount, 2)
                                         : GlobalData::GetLocalizeText(
                                               "POPUP_CardDetail_LeftExp",
                                               std::max(card->level_next_exp - card->exp, 0)));
  } else {
    SetBar(m_ExpBar, 1.0f);
    m_LeftExp->set_text(mbViewExpPercent
                            ? GlobalData::GetLocalizeText("POPUP_CardDetail_CardLevelMax")
                            : GlobalData::GetLocalizeText("POPUP_CardDetail_LeftExp", 0));
  }
  // Removes the preview part that SimulationLevelByEXP may have drawn over the gauge.
  SetBar(m_ExpIncreaseBar, 0.0f);
  m_Level->set_text(std::to_string(card->level));
}

// Previews the level and gauge the card would have at the given total experience, without touching
// the card. The preview lasts until Refresh, and while its value is not 0 the gauge cannot be
// switched between its two texts.
void UIPopupCardDetailInformation::SimulationLevelByEXP(int32_t exp) {
  POPUP_CardDetail* popup = Popup();
  const CS_CardData* card = popup ? popup->CurrentCardData() : nullptr;
  const CardInfo* info = popup ? popup->CurrentCardInfo() : nullptr;
  if (card == nullptr || info == nullptr) return;
  mSimulationEXP = exp;
  const CardLevelExpPerGrade* row = CardExpChoice::CappedRow(exp, info->Grade);
  if (row == nullptr) return;
  // The normal bar keeps the card's present progress only while the preview stays within the same
  // level. Once a higher level is reached that progress belongs to a finished level, so the bar is
  // emptied and the increase bar alone shows the share.
  SetBar(m_ExpBar, row->Level == card->level ? card->GetNextLevelExpAmount() : 0.0f);
  SetBar(m_ExpIncreaseBar, 0.0f);
  if (PlayerCardData::Instance().IsCardExpAddPossible(card->card_idn, exp, info->Grade)) {
    float share = 0.0f;
    if (row->Level > 1) {
      const CardLevelExpPerGrade* previous =
          CardLevelExpInfoManager::Instance().GetInfoByLevel(row->Level - 1, info->Grade);
      if (previous == nullptr) return;
      // Table values are running totals, so the previous level's total is subtracted on both
      // sides. With totals of 100 and 300 and exp 150, the share is 50 / 200 = 0.25 and 150 is
      // left.
      share = Share(static_cast<float>(exp - previous->Exp),
                    static_cast<float>(row->Exp - previous->Exp));
    } else {
      // Level 1 has no row before it, so its span starts at 0.
      share = Share(static_cast<float>(exp), static_cast<float>(row->Exp));
    }
    SetBar(m_ExpIncreaseBar, share);
    m_LeftExp->set_text(GlobalData::GetLocalizeText("POPUP_CardDetail_LeftExp",
                                                    exp < row->Exp ? row->Exp - exp : 0));
  } else {
    SetBar(m_ExpIncreaseBar, 1.0f);
    m_LeftExp->set_text(GlobalData::GetLocalizeText("POPUP_CardDetail_LeftExp", 0));
  }
  m_Level->set_text(std::to_string(row->Level));
}

// Shows the pieces collected towards the next enchant step. At the maximum the bar is full and a
// fixed text replaces the numbers. In the arena lab, below the maximum, the counts and the bar all
// stay at 0.
void UIPopupCardDetailInformation::UpdateEnchantBar() {
  POPUP_CardDetail* popup = Popup();
  const CS_CardData* card = popup ? popup->CurrentCardData() : nullptr;
  const CardInfo* info = popup ? popup->CurrentCardInfo() : nullptr;
  const int max = PlayerCardData::Instance().CardMaxEnchant();
  const int enchant = card ? card->enchant : 0;
  const int enchant_exp = card ? card->enchant_exp : 0;
  const int grade = info ? info->Grade : 1;
  if (enchant >= max) {
    SetBar(m_CardPieceBar, 1.0f);
    SetText(m_CardPieceText, GlobalData::GetLocalizeText("POPUP_CardDetail_CardEnchantMax"));
    return;
  }
  const CardPieceInfoManager& pieces = CardPieceInfoManager::Instance();
  // An unenchanted card has no earlier step to look up; its pieces are then counted from 0.
  const CardPiecePerGrade* previous =
      enchant > 0 ? pieces.GetPieceGradeInfo(enchant, grade) : nullptr;
  const CardPiecePerGrade* next = pieces.GetPieceGradeInfo(enchant + 1, grade);
  int have = 0, need = 0;
  float amount = 0.0f;
  if (popup && popup->BattleMode() != eBattleMode::ArenaLab) {
    // Piece totals also run across all steps. For enchant 2 with 30 pieces at step 2, 80 at step 3
    // and 45 collected, this gives have 15, need 50 and a share of 0.3, shown as "15 / 50" or as a
    // percentage.
    const int before = previous ? previous->CardPiece : 0;
    have = enchant_exp - before;
    // A missing next step, or one that needs no pieces, reads as full.
    need = next ? next->CardPiece - before : 0;
    amount = std::clamp(Share(static_cast<float>(have), static_cast<float>(need)), 0.0f, 1.0f);
  }
  SetBar(m_CardPieceBar, amount);
  SetText(m_CardPieceText, mIsViewEnchantPercent
                               ? WQX_Text::PercentDetailString(amount, 2)
                               : std::to_string(have) + " / " + std::to_string(need));
}

void UIPopupCardDetailInformation::OnClickedExpBar() {
  // UpdateExpBar would replace a running preview with the card's real values, so the press is
  // ignored during one.
  if (mSimulationEXP != 0) return;
  Sound(0);
  mbViewExpPercent = !mbViewExpPercent;
  UpdateExpBar();
}

void UIPopupCardDetailInformation::OnCardEnchantExpClicked() {
  Sound(0);
  mIsViewEnchantPercent = !mIsViewEnchantPercent;
  UpdateEnchantBar();
}

// Opens the level-up popup and, when it closes with button 0, refreshes the page and starts the
// count-up. A card already at the player's level limit gets a toast and a failure event for the
// dialogue instead.
void UIPopupCardDetailInformation::OnClickedLevelUp() {
  Sound(1);
  POPUP_CardDetail* popup = Popup();
  const CS_CardData* card = popup ? popup->CurrentCardData() : nullptr;
  if (card == nullptr) return;
  if (card->level >= PlayerData::Instance().MaxEnableCardlevel()) {
    Toast("POPUP_CardDetail_CannotLevelUp");
    DialoguePort::Get().CustomEvent("POPUP_CardLevelUp_Failed", popup);
    return;
  }
  // The snapshot has to be taken before the popup opens, because the card record may already hold
  // the new level when the callback runs.
  mBeforCardData.Setup(*card, mAddedHP, mAddedATK, mAddedDEF, mAddedActiveTime);
  const eCARD_ATTRIBUTE_FLAG attribute = card->attribute;
  const int32_t card_idn = card->card_idn;
  engine::Ref<UIPopupCardDetailInformation> self(this);
  POPUP_CardLevelUp::OpenPopup(
      card_idn, [self, attribute, card_idn](int btn_id, const ValueArray&) {
        // The panel may have been released while the popup was open, and any button other than 0
        // leaves the page as it is.
        if (!self || btn_id != 0) return;
        POPUP_CardDetail* popup = self->Popup();
        if (popup == nullptr) return;
        // The answer's card record carries the server's attribute; keep the one not yet sent.
        PlayerCardData::Instance().UpdateCardAttribute(card_idn, attribute);
        if (const CS_CardData* owned = PlayerCardData::Instance().GetCard(card_idn)) {
          self->mAfterCardData.Setup(*owned, self->mAddedHP, self->mAddedATK, self->mAddedDEF,
                                     self->mAddedActiveTime);
        }
        popup->UpdateLeftShowType(POPUP_CardDetail::eLEFT_SHOW_TYPE::Card);
        popup->PlayCardLeveUpEffect();
        // Refresh writes the final values at once, so it must come before PlayChangedStateAni,
        // whose task then overwrites the labels with the running numbers.
        popup->Refresh(true, false);
        self->PlayChangedStateAni();
        DialoguePort::Get().CustomEvent("POPUP_CardLevelUp_Success", popup);
      });
}

namespace {

// Runs the numbers, the level on the large card and the gauge from one snapshot to the other, one
// step a frame. Going from level 10 to 13 lasts three times LEVELUP_TIME, with the gauge filling
// three times in that span. Both snapshots are copies, so later changes to the panel's fields do
// not disturb a running count. It needs a real level gain, which PlayChangedStateAni ensures.
engine::Task CountUp(engine::Ref<UIPopupCardDetailInformation> self, CardStatusInfo before,
                     CardStatusInfo after) {
  const int levels = after.m_Level - before.m_Level;
  const float length = UIPopupCardDetailInformation::LEVELUP_TIME * static_cast<float>(levels);
  // One count-up per changed number; each is dropped once it shows its end value.
  std::optional<JQNumeric> level(std::in_place, before.m_Level, after.m_Level, length);
  std::optional<JQNumeric> hp, attack, defense;
  std::optional<JQNumericFloat> active;
  if (before.m_HP != after.m_HP) hp.emplace(before.m_HP, after.m_HP, length);
  if (before.m_ATK != after.m_ATK) attack.emplace(before.m_ATK, after.m_ATK, length);
  if (before.m_DEF != after.m_DEF) defense.emplace(before.m_DEF, after.m_DEF, length);
  if (before.m_ActiveTime != after.m_ActiveTime)
    active.emplace(before.m_ActiveTime, after.m_ActiveTime, length);
  // The gauge fills once per level: from the before amount the first time, then from 0.
  std::optional<JQNumericFloat> gauge(std::in_place, before.m_Exp, 1.0f,
                                      UIPopupCardDetailInformation::LEVELUP_TIME);
  // The first fill is already set up above, so only the remaining levels are added as loops: a
  // gain of 3 levels gives 2, a gain of 1 gives none.
  gauge->SetLoopCount(levels - 1, 0.0f, 1.0f);
  const auto count = [](std::optional<JQNumeric>& number, const engine::Ref<UILabel>& label) {
    if (!number) return;
    const bool ended = number->Update();
    if (label) label->set_text(std::to_string(number->Value()));
    if (ended) number.reset();
  };
  // The panel is tested anew on every pass, since it can be released during the wait for the next
  // frame.
  while (self && (level || hp || attack || defense || active || gauge)) {
    if (level) {
      const bool ended = level->Update();
      self->m_Level->set_text(std::to_string(level->Value()));
      if (POPUP_CardDetail* popup = self->PopupOf(); popup != nullptr && popup->Card() != nullptr) {
        popup->Card()->UpdateLevel(level->Value());
      }
      if (ended) level.reset();
    }
    count(hp, self->m_HP);
    count(attack, self->m_ATK);
    count(defense, self->m_DEF);
    if (active) {
      // On the last step the label takes the exact end value instead of the interpolated one.
      const bool ended = active->Update();
      if (self->m_ActiveTime)
        self->m_ActiveTime->set_text(KVL::FormatNumber(
            static_cast<double>(ended ? after.m_ActiveTime : active->Value()), "F1"));
      if (ended) active.reset();
    }
    if (gauge) {
      const bool ended = gauge->Update();
      self->m_ExpBar->set_fillAmount(gauge->Value());
      self->m_LeftExp->set_text(WQX_Text::PercentDetailString(gauge->Value(), 2));
      if (ended) {
        gauge.reset();
        // The last fill ends at a full gauge, which is not the card's real progress in its new
        // level. Drawing the bar again restores that progress and the text the player had chosen.
        self->UpdateExpBar();
      }
    }
    co_await engine::NextFrame{};
  }
  if (self) self->EndCountUp();
}

}  // namespace

// Without a level gain nothing is started, which also keeps the duration and the loop count in
// CountUp from going to zero or below. The flag is raised before the task starts, and the task
// calls EndCountUp when it finishes.
void UIPopupCardDetailInformation::PlayChangedStateAni() {
  if (mAfterCardData.m_Level <= mBeforCardData.m_Level) return;
  mCountingUp = true;
  StartTask(
      CountUp(engine::Ref<UIPopupCardDetailInformation>(this), mBeforCardData, mAfterCardData));
}

// With experience items in stock this switches the popup's left side between the card and the item
// list. With none it falls back to OnClickedLevelUp, unless the config flag disables that way, in
// which case a toast explains it.
void UIPopupCardDetailInformation::OnGameItemlevelUpClicked() {
  POPUP_CardDetail* popup = Popup();
  const CS_CardData* card = popup ? popup->CurrentCardData() : nullptr;
  if (card == nullptr) return;
  if (PlayerGameItemData::Instance()
          .GetGameItemPairList(eGameItem_FunctionType::EXP_Card)
          .empty()) {
    if (PlayerCardData::Instance().HasFlags(eCARD_CONFIG_HAS_FLAGS::DisableGoldLevelUP)) {
      Toast("POPUP_CardDetail_CardExpItemNotExistAlarm");
    } else {
      // OnClickedLevelUp plays the button sound itself, which is why this handler plays its own
      // only after this branch.
      OnClickedLevelUp();
    }
    return;
  }
  Sound(1);
  using Left = POPUP_CardDetail::eLEFT_SHOW_TYPE;
  // The maximum check applies only when opening the item list. If the list is already shown, the
  // press must still be able to close it, even when the card has just reached its last level.
  if (popup->LeftShowType() != Left::CardEXP &&
      !PlayerCardData::Instance().IsCardExpAddPossible(card->card_idn, card->exp)) {
    Toast("POPUP_CardDetail_CardLevelIsMax");
    return;
  }
  popup->UpdateLeftShowType(popup->LeftShowType() == Left::CardEXP ? Left::Card : Left::CardEXP);
}

void UIPopupCardDetailInformation::OnClickedEnchant() {
  Sound(1);
  POPUP_CardDetail* popup = Popup();
  const CS_CardData* card = popup ? popup->CurrentCardData() : nullptr;
  const CardInfo* info = popup ? popup->CurrentCardInfo() : nullptr;
  // A card the player does not own can be looked at in this popup but not enchanted, so the press
  // ends here without a message.
  if (card == nullptr || info == nullptr || !PlayerCardData::Instance().IsExistCard(card->card_idn))
    return;
  if (info->HasCardFilter(eCARD_FILTER_FLAG::CannotCardEnchant)) {
    Toast("POPUP_CardDetail_CannnotCardEnchant");
  } else if (card->enchant >= PlayerCardData::Instance().CardMaxEnchant()) {
    Toast("POPUP_CardDetail_IsMaxEnchant");
  } else {
    // The pending attribute change is sent before the page is left.
    popup->SendAttributeChanged();
    PlayerCardData::Instance().GoToCardEnchantPage(card->card_idn);
  }
}

void UIPopupCardDetailInformation::OnClickedEnchantPlus() {
  Sound(1);
  POPUP_CardDetail* popup = Popup();
  const CS_CardData* card = popup ? popup->CurrentCardData() : nullptr;
  if (card == nullptr) return;
  if (card->enchantplus >= PlayerCardData::Instance().CardMaxEnchant()) {
    // Enchant plus may never pass the normal enchant: with enchant 3, plus 2 can go on to 3, but
    // at 3 the player is told to raise the normal enchant first.
    Toast("POPUP_CardDetail_IsMaxEnchantPlus");
  } else if (card->enchantplus < card->enchant) {
    if (GameMain* main = GameMain::Instance())
      main->LoadPage("PAGE_CardEnchantPlus", {card->card_idn});
    popup->SendAttributeChanged();
  } else {
    Toast("POPUP_CardDetail_NeedEnchant");
  }
}

void UIPopupCardDetailInformation::OnClickedEquipEquipment() {
  Sound(1);
  // The general button names no slot, so OnEquipEquipment gets socket None for it and opens the
  // full list.
  OnEquipEquipment(eEquipmentOrderBy::All);
}

namespace {

// Orders that do not stand for a single slot give None, which the caller takes as a sign to show
// the full list.
eEQUIP_SOCKET_TYPE SocketOfOrder(UIPopupCardDetailInformation::eEquipmentOrderBy order) {
  using O = UIPopupCardDetailInformation::eEquipmentOrderBy;
  switch (order) {
    case O::Weapon:
      return eEQUIP_SOCKET_TYPE::Weapon;
    case O::Armor:
      return eEQUIP_SOCKET_TYPE::Armor;
    case O::Accessory:
      return eEQUIP_SOCKET_TYPE::Accessary;
    default:
      return eEQUIP_SOCKET_TYPE::None;
  }
}

// A lent piece as the arena lab equips it on its copy of the card: the offer's enchant as its
// upgrade and the chosen jewels in positions 1 and 2 (the only one in 1).
CS_EquipmentExpandData LentPiece(const EquipmentPairDataInfo& pair,
                                 const EquipmentPairDataInfo* jewel1,
                                 const EquipmentPairDataInfo* jewel2) {
  CS_EquipmentExpandData piece;
  piece.expand_idn = 0;
  piece.equipment_idn = pair.m_Item.idn;
  piece.socket_type = pair.m_Info != nullptr ? pair.m_Info->SocketType : eEQUIP_SOCKET_TYPE::None;
  // Upgrade data is attached only for an enchant above 0; a plain piece leaves the optional empty.
  if (pair.m_OfferEnchant > 0) {
    CS_EquipmentUpgradeData upgrade;
    upgrade.upgrade_value = pair.m_OfferEnchant;
    piece.upgrade_data = upgrade;
  }
  std::vector<CS_EquipmentResourceData> jewels;
  for (const EquipmentPairDataInfo* jewel : {jewel1, jewel2}) {
    if (jewel == nullptr) continue;
    CS_EquipmentResourceData resource;
    // The position comes from the number of jewels already added, not from the parameter's place,
    // so a lone second jewel gets position 1 and no gap arises.
    resource.position = static_cast<uint8_t>(jewels.size() + 1);
    resource.resource_idn = jewel->m_Item.idn;
    jewels.push_back(resource);
  }
  if (!jewels.empty()) piece.equipment_resource_list = std::move(jewels);
  return piece;
}

}  // namespace

// Starts choosing a piece for one slot. It either shows the popup's equipment list or opens the
// fast popup with candidates for that slot. The choice is then applied to the shown card directly
// in the arena lab, or requested from the server otherwise. Nothing happens while an equip motion
// is still playing.
void UIPopupCardDetailInformation::OnEquipEquipment(eEquipmentOrderBy order) {
  if (mPlayingEquipEquipmentAnim) return;
  POPUP_CardDetail* popup = Popup();
  const CS_CardData* card = popup ? popup->CurrentCardData() : nullptr;
  if (popup == nullptr || card == nullptr) return;
  if (!popup->EnableEdit()) {
    Toast("POPUP_CardDetail_EmptyEquipSlot");
    return;
  }
  const bool arena_lab = popup->BattleMode() == eBattleMode::ArenaLab;
  if (arena_lab &&
      PlayerArenaData::Instance().CheckArenaLabStep() == PlayerArenaData::eArenaLabStep::InBattle) {
    Toast("PAGE_ArenaLab_IsModifyDisabledAlarm");
    return;
  }
  const eEQUIP_SOCKET_TYPE socket = SocketOfOrder(order);
  // The fast popup works on one slot, so it is skipped for an order without one, as well as when
  // the player's config turns it off.
  if (PlayerEquipData::Instance().mEquipmentConfig().HasFlag(
          eEquipmentConfigHasFlag::NotUseEquipEquipmentFast) ||
      socket == eEQUIP_SOCKET_TYPE::None) {
    popup->OnEquipmentList(order);
    return;
  }
  // Jewels are collected along with the pieces, because the popup returns a piece and up to two
  // jewels together.
  const std::vector<eEQUIP_SOCKET_TYPE> sockets{socket, eEQUIP_SOCKET_TYPE::Jewel};
  std::vector<EquipmentPairDataInfo> pairs;
  if (arena_lab) {
    if (const auto offered =
            PlayerArenaData::Instance().GetArenaLabOfferEquipmentPairDataList(sockets)) {
      // The offer list holds pointers, while the popup takes over a vector of values, so each
      // entry is copied.
      for (const EquipmentPairDataInfo* pair : *offered) pairs.push_back(*pair);
    }
  } else {
    pairs = PlayerEquipData::Instance().CreatePairData(eEQUIP_FILTER_FLAG::None, sockets);
  }
  engine::Ref<UIPopupCardDetailInformation> self(this);
  const int32_t card_idn = card->card_idn;
  POPUP_EquipEquipmentFast::OpenPopup(
      popup->BattleMode(), card_idn, std::move(pairs),
      [self, card_idn, arena_lab](int btn, const ValueArray& params) {
        // Only button 1 confirms. The parameters are then the piece followed by two jewels; the
        // piece is required, while either jewel may be null.
        if (!self || btn != 1 || params.size() < 3) return;
        const auto* pair = params[0].As<EquipmentPairDataInfo>();
        if (pair == nullptr) return;
        const auto* jewel1 = params[1].As<EquipmentPairDataInfo>();
        const auto* jewel2 = params[2].As<EquipmentPairDataInfo>();
        POPUP_CardDetail* popup = self->Popup();
        if (popup == nullptr) return;
        if (arena_lab) {
          CS_CardData* shown = popup->MutableCurrentCardData();
          if (shown == nullptr) return;
          const CS_EquipmentExpandData piece = LentPiece(*pair, jewel1, jewel2);
          std::vector<CS_EquipmentExpandData>& list = shown->equipment_list.emplace();
          std::erase_if(list, [&](const CS_EquipmentExpandData& worn) {
            return worn.socket_type == piece.socket_type;
          });
          list.push_back(piece);
          // No request is sent in the arena lab, so the motion starts at once and the fighting
          // power is recalculated here.
          popup->EquipmentEquipPlay(piece.equipment_idn);
          popup->UpdateFightingPower();
          return;
        }
        // Input stays locked until the answer arrives, so the player cannot start another change
        // in between. Both the answer handler and the failed-send branch below must release it.
        if (GameMain* main = GameMain::Instance()) main->LockInput(true, false);
        C2G_EquipmentEquip request;
        request.card_idn = card_idn;
        request.equipment_idn = pair->m_Item.idn;
        request.expand_idn = pair->m_ExpandIDN;
        std::vector<int32_t> jewels;
        for (const EquipmentPairDataInfo* jewel : {jewel1, jewel2}) {
          if (jewel != nullptr) jewels.push_back(jewel->m_Item.idn);
        }
        if (!jewels.empty()) request.jewel_idn_list = std::move(jewels);
        const bool sent = PlayerNetwork::SendAwaited<C2G_EquipmentEquip, G2C_EquipmentEquipAck>(
            request, [self](const G2C_EquipmentEquipAck& ack) {
              // Unlocking comes before the panel check, since input has to return even when the
              // popup was closed in the meantime.
              if (GameMain* main = GameMain::Instance()) main->UnlockInput();
              if (self && self->Popup())
                self->Popup()->EquipmentEquipPlay(ack.new_expand_equipment.equipment_idn);
            });
        if (!sent) {
          if (GameMain* main = GameMain::Instance()) main->UnlockInput();
        }
      });
}

// Opens the popup of a worn piece. In the arena lab it also receives the shown card's data to
// edit; elsewhere it gets null there. The fighting power is recalculated on closing only in the
// arena lab.
void UIPopupCardDetailInformation::OnEquipmentClicked(int32_t equipment_idn) {
  POPUP_CardDetail* popup = Popup();
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn);
  if (popup == nullptr || row == nullptr || popup->CurrentCardData() == nullptr) return;
  // The socket is remembered for as long as the equipment popup is open. The closing callback sets
  // it back to None even when the card popup is already gone.
  POPUP_CardDetail::PopupCardDetailMemory().OpenPopupEquipmentEquipedSocketType = row->SocketType;
  engine::Ref<POPUP_CardDetail> owner(popup);
  const bool arena_lab = popup->BattleMode() == eBattleMode::ArenaLab;
  POPUP_Equipment::OpenPopupEquiped(
      popup->CurrentCardIDN(), arena_lab ? popup->MutableCurrentCardData() : nullptr,
      row->SocketType, popup->BattleMode(), popup->EnableEdit(),
      [owner] {
        if (owner) owner->Refresh(true, true);
      },
      [owner, arena_lab](int btn, const ValueArray&) {
        POPUP_CardDetail::PopupCardDetailMemory().OpenPopupEquipmentEquipedSocketType =
            eEQUIP_SOCKET_TYPE::None;
        if (!owner) return;
        if (arena_lab) owner->UpdateFightingPower();
        owner->Refresh(true, btn == 2 || btn == 3);
      });
}

namespace {

// Plays the icon's motion, then the sound and slot effect, and finally calls end_action. It waits
// on a flag set by the animation callback. The flag is shared, so a callback that fires after this
// task has ended still writes to valid memory.
engine::Task EquipAnimation(engine::Ref<UIPopupCardDetailInformation> self,
                            UIPopupCardDetailEquipment* slot, const EquipmentInfo* row,
                            std::function<void()> end_action, bool* playing) {
  // A popup released mid-way ends the task with it; the flag lives in the panel.
  const auto smashed = std::make_shared<bool>(false);
  UI_Equip* icon = self->AniEquipment();
  if (icon != nullptr && row != nullptr) {
    icon->Setup(row);
    icon->SetShow(true);
    icon->SetAlpha(1.0f);
  }
  co_await engine::NextFrame{};
  if (!self) co_return;
  // If the motion cannot start, no callback will ever set the flag, so it is set here; otherwise
  // the loop below would wait forever.
  if (!self->m_AniEquipContain ||
      !self->m_AniEquipContain->Play("Smash", [smashed] { *smashed = true; }))
    *smashed = true;
  while (!*smashed) {
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  SoundPort::Get().PlayOneShot(kSetEquipSound);
  if (slot != nullptr) {
    SoundPort::Get().PlayEffectEmitterClone(UIPopupCardDetailInformation::EQUIP_SLOT_EFFECT_ID,
                                            "Act", 1.5f, &slot->gameObject(), nullptr);
  }
  if (icon != nullptr) icon->SetAlpha(0.0f);
  if (end_action) end_action();
  // The pointer leads into the panel, and end_action may have released that panel, so it is tested
  // once more before writing.
  if (self) *playing = false;
}

}  // namespace

// Moves the animated container over the slot of the given piece and starts EquipAnimation. An
// unknown id or a socket without a slot still runs the task, so end_action is called and the
// playing flag cleared, only without the move and the slot effect.
void UIPopupCardDetailInformation::PlayEquipmentEquipAni(int32_t equipment_idn,
                                                         std::function<void()> end_action) {
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn);
  UIPopupCardDetailEquipment* slot = row != nullptr ? SlotOf(row->SocketType) : nullptr;
  // Blocks OnEquipEquipment until EquipAnimation clears it at its end.
  mPlayingEquipEquipmentAnim = true;
  const UIPanel* panel =
      Popup() != nullptr ? Popup()->gameObject().GetComponent<UIPanel>() : nullptr;
  // The effect is queued 5 above the start of the popup panel's render queue; without a panel the
  // base is 3000, giving 3005.
  SoundPort::Get().LoadEffectImmediate(EQUIP_SLOT_EFFECT_ID,
                                       (panel != nullptr ? panel->BeginRenderQueue() : 3000) + 5);
  if (m_AniEquipContain && slot != nullptr) {
    engine::Transform& at = m_AniEquipContain->gameObject().transform();
    const engine::Vector3 target = slot->gameObject().transform().position();
    // Only x and y follow the slot. The container keeps its own z, so its depth does not change
    // with the target.
    at.set_position({target.x, target.y, at.position().z});
  }
  StartTask(EquipAnimation(engine::Ref<UIPopupCardDetailInformation>(this), slot, row,
                           std::move(end_action), &mPlayingEquipEquipmentAnim));
}

void UIPopupCardDetailInformation::OnClickedShowCardDetail() {
  Sound(0);
  if (POPUP_CardDetail* popup = Popup()) popup->OnCardDetail();
}

void UIPopupCardDetailInformation::OnClickedCardPieceCount() {
  Sound(1);
  if (GameMain* main = GameMain::Instance()) main->DevelopAlarm();
}

void UIPopupCardDetailInformation::OnCardDiscussionClicked() {
  Sound(0);
  POPUP_CardDetail* popup = Popup();
  if (popup != nullptr && popup->CurrentCardInfo() != nullptr)
    POPUP_CardDiscussion::OpenPopup(popup->CurrentCardInfo()->IDN);
}
