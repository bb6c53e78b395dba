#include "screens/cards/UIPopupCardDetailInformation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardLevelExpInfoManager.h"
#include "data/CardPieceInfoManager.h"
#include "data/GameCalculator.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/RealTime.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerGameItemData.h"
#include "screens/cards/CardExpChoice.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/POPUP_CardDiscussion.h"
#include "screens/cards/POPUP_CardLevelUp.h"
#include "ui/DialoguePort.h"
#include "ui/SoundPort.h"

namespace {

void Sound(int kind) { SoundPort::Get().PlayOneShot(kind == 0 ? "UI_Button_A" : "UI_Button_B"); }
void Toast(std::string_view key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}
void SetText(const engine::Ref<UILabel>& label, const std::string& text) {
  if (label) label->set_text(text);
}
void SetBar(const engine::Ref<UISprite>& bar, float amount) {
  if (bar) bar->set_fillAmount(std::clamp(amount, 0.0f, 1.0f));
}
std::string Added(int bonus) {
  if (bonus < 1) return std::string();
  return UIColor::GetColorizePreSetString("(+" + std::to_string(bonus) + ")", UIColor::eCOLOR_PRE_SET::GreenGra);
}
// The share of a span; an empty span reads as full.
float Share(float have, float span) { return span > 0.0f ? have / span : 1.0f; }

}  // namespace

void CardStatusInfo::Setup(const CS_CardData& card, int added_hp, int added_attack, int added_defense,
                           float added_active_time) {
  m_HP = card.max_hp + added_hp;
  m_ATK = card.attack_power + added_attack;
  m_DEF = card.defense_power + added_defense;
  m_ActiveTime = card.active_time + added_active_time;
  m_Level = card.level;
  m_Exp = card.GetNextLevelExpAmount();
}

void UIPopupCardDetailInformation::Refresh() {
  POPUP_CardDetail* popup = Popup();
  const CS_CardData* card = popup ? popup->CurrentCardData() : nullptr;
  if (card == nullptr) return;
  if (m_EquipEquipmentBtn) m_EquipEquipmentBtn->SetDisable(!popup->EnableEdit());
  mAddedHP = mAddedATK = mAddedDEF = 0;
  mAddedActiveTime = 0.0f;
  UpdateExpBar();
  SetText(m_Enchant, std::to_string(card->enchant));
  const bool plus = popup->BattleMode() != eBattleMode::ArenaLab &&
                    PlayerCardData::Instance().IsEnableCardEnchantPlus(card->card_idn);
  if (m_EnchantPlusRoot) m_EnchantPlusRoot->set_alpha(plus ? 1.0f : 0.0f);
  if (m_EnchantOnlyRoot) m_EnchantOnlyRoot->set_alpha(plus ? 0.0f : 1.0f);
  UpdateEnchantBar();
  float hp = 0, attack = 0, defense = 0, active = 0;
  GameCalculator::Instance().CalculateAddedPower(*card, hp, attack, defense, active);
  mAddedHP = static_cast<int>(hp);
  mAddedATK = static_cast<int>(attack);
  mAddedDEF = static_cast<int>(defense);
  mAddedActiveTime = active;
  SetText(m_Power, GlobalData::GetLocalizeText("POPUP_CardDetail_Power",
                                               UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::WhiteGra),
                                               card->fighting_power));
  SetText(m_HP, std::to_string(card->max_hp + mAddedHP));
  SetText(m_HPAdded, Added(mAddedHP));
  SetText(m_ATK, std::to_string(card->attack_power + mAddedATK));
  SetText(m_ATKAdded, Added(mAddedATK));
  SetText(m_DEF, std::to_string(card->defense_power + mAddedDEF));
  SetText(m_DEFAdded, Added(mAddedDEF));
  const float t = card->active_time / std::max(active + 1.0f, 0.5f);
  SetText(m_ActiveTime, PlayerCardData::Instance().ActiveTimeToString(t));
  SetText(m_ActiveTimeAdded, UIColor::GetColorizePreSetString("(" + PlayerCardData::ActiveTimeDesc(t) + ")",
                                                              UIColor::eCOLOR_PRE_SET::BeigeStrong));
  mSimulationEXP = 0;
}

void UIPopupCardDetailInformation::UpdateExpBar() {
  POPUP_CardDetail* popup = Popup();
  const CS_CardData* card = popup ? popup->CurrentCardData() : nullptr;
  if (card == nullptr) return;
  float amount = card->GetNextLevelExpAmount();
  if (!std::isfinite(amount)) amount = 1.0f;
  if (PlayerCardData::Instance().IsCardExpAddPossible(card->card_idn, card->exp)) {
    SetBar(m_ExpBar, amount);
    m_LeftExp->set_text(mbViewExpPercent ? WQX_Text::PercentDetailString(amount, 2)
                                         : GlobalData::GetLocalizeText("POPUP_CardDetail_LeftExp",
                                                                       std::max(card->level_next_exp - card->exp, 0)));
  } else {
    SetBar(m_ExpBar, 1.0f);
    m_LeftExp->set_text(mbViewExpPercent ? GlobalData::GetLocalizeText("POPUP_CardDetail_CardLevelMax")
                                         : GlobalData::GetLocalizeText("POPUP_CardDetail_LeftExp", 0));
  }
  SetBar(m_ExpIncreaseBar, 0.0f);
  m_Level->set_text(std::to_string(card->level));
}

void UIPopupCardDetailInformation::SimulationLevelByEXP(int32_t exp) {
  POPUP_CardDetail* popup = Popup();
  const CS_CardData* card = popup ? popup->CurrentCardData() : nullptr;
  const CardInfo* info = popup ? popup->CurrentCardInfo() : nullptr;
  if (card == nullptr || info == nullptr) return;
  mSimulationEXP = exp;
  const CardLevelExpPerGrade* row = CardExpChoice::CappedRow(exp, info->Grade);
  if (row == nullptr) return;
  SetBar(m_ExpBar, row->Level == card->level ? card->GetNextLevelExpAmount() : 0.0f);
  SetBar(m_ExpIncreaseBar, 0.0f);
  if (PlayerCardData::Instance().IsCardExpAddPossible(card->card_idn, exp, info->Grade)) {
    float share = 0.0f;
    if (row->Level > 1) {
      const CardLevelExpPerGrade* previous = CardLevelExpInfoManager::Instance().GetInfoByLevel(row->Level - 1, info->Grade);
      if (previous == nullptr) return;
      share = Share(static_cast<float>(exp - previous->Exp), static_cast<float>(row->Exp - previous->Exp));
    } else {
      share = Share(static_cast<float>(exp), static_cast<float>(row->Exp));
    }
    SetBar(m_ExpIncreaseBar, share);
    m_LeftExp->set_text(GlobalData::GetLocalizeText("POPUP_CardDetail_LeftExp", exp < row->Exp ? row->Exp - exp : 0));
  } else {
    SetBar(m_ExpIncreaseBar, 1.0f);
    m_LeftExp->set_text(GlobalData::GetLocalizeText("POPUP_CardDetail_LeftExp", 0));
  }
  m_Level->set_text(std::to_string(row->Level));
}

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
  const CardPiecePerGrade* previous = enchant > 0 ? pieces.GetPieceGradeInfo(enchant, grade) : nullptr;
  const CardPiecePerGrade* next = pieces.GetPieceGradeInfo(enchant + 1, grade);
  int have = 0, need = 0;
  float amount = 0.0f;
  if (popup && popup->BattleMode() != eBattleMode::ArenaLab) {
    const int before = previous ? previous->CardPiece : 0;
    have = enchant_exp - before;
    // A missing next step, or one that needs no pieces, reads as full.
    need = next ? next->CardPiece - before : 0;
    amount = std::clamp(Share(static_cast<float>(have), static_cast<float>(need)), 0.0f, 1.0f);
  }
  SetBar(m_CardPieceBar, amount);
  SetText(m_CardPieceText, mIsViewEnchantPercent ? WQX_Text::PercentDetailString(amount, 2)
                                                 : std::to_string(have) + " / " + std::to_string(need));
}

void UIPopupCardDetailInformation::OnClickedExpBar() {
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
  mBeforCardData.Setup(*card, mAddedHP, mAddedATK, mAddedDEF, mAddedActiveTime);
  const eCARD_ATTRIBUTE_FLAG attribute = card->attribute;
  const int32_t card_idn = card->card_idn;
  engine::Ref<UIPopupCardDetailInformation> self(this);
  POPUP_CardLevelUp::OpenPopup(card_idn, [self, attribute, card_idn](int btn_id, const ValueArray&) {
    if (!self || btn_id != 0) return;
    POPUP_CardDetail* popup = self->Popup();
    if (popup == nullptr) return;
    // The answer's card record carries the server's attribute; keep the one not yet sent.
    PlayerCardData::Instance().UpdateCardAttribute(card_idn, attribute);
    if (const CS_CardData* owned = PlayerCardData::Instance().GetCard(card_idn)) {
      self->mAfterCardData.Setup(*owned, self->mAddedHP, self->mAddedATK, self->mAddedDEF, self->mAddedActiveTime);
    }
    popup->UpdateLeftShowType(POPUP_CardDetail::eLEFT_SHOW_TYPE::Card);
    popup->PlayCardLeveUpEffect();
    popup->Refresh(true, false);
    self->PlayChangedStateAni();
    DialoguePort::Get().CustomEvent("POPUP_CardLevelUp_Success", popup);
  });
}

namespace {

engine::Task CountUp(engine::Ref<UIPopupCardDetailInformation> self, CardStatusInfo before, CardStatusInfo after,
                     bool* running) {
  const int levels = after.m_Level - before.m_Level;
  const float length = UIPopupCardDetailInformation::LEVELUP_TIME * static_cast<float>(levels);
  const auto lerp = [](float from, float to, float t) { return from + (to - from) * t; };
  float elapsed = 0.0f;
  while (self) {
    elapsed += engine::RealTime::deltaTime();
    const float t = length > 0.0f ? std::min(elapsed / length, 1.0f) : 1.0f;
    const auto number = [&](const engine::Ref<UILabel>& label, int from, int to) {
      if (label && from != to) label->set_text(std::to_string(static_cast<int>(lerp(static_cast<float>(from), static_cast<float>(to), t))));
    };
    number(self->m_Level, before.m_Level, after.m_Level);
    number(self->m_HP, before.m_HP, after.m_HP);
    number(self->m_ATK, before.m_ATK, after.m_ATK);
    number(self->m_DEF, before.m_DEF, after.m_DEF);
    if (self->m_ActiveTime && before.m_ActiveTime != after.m_ActiveTime) {
      const float shown = t >= 1.0f ? after.m_ActiveTime : lerp(before.m_ActiveTime, after.m_ActiveTime, t);
      self->m_ActiveTime->set_text(KVL::FormatNumber(static_cast<double>(shown), "F1"));
    }
    // The gauge fills once per level: from the before amount the first time, then from 0.
    if (self->m_ExpBar && t < 1.0f) {
      const float per_level = static_cast<float>(levels) * t;
      const int lap = static_cast<int>(per_level);
      const float fill = per_level - static_cast<float>(lap);
      self->m_ExpBar->set_fillAmount(lap == 0 ? lerp(before.m_Exp, 1.0f, fill) : fill);
    }
    if (t >= 1.0f) break;
    co_await engine::NextFrame{};
  }
  *running = false;
  if (self) self->Refresh();
}

}  // namespace

void UIPopupCardDetailInformation::PlayChangedStateAni() {
  if (mAfterCardData.m_Level <= mBeforCardData.m_Level) return;
  mCountingUp = true;
  StartTask(CountUp(engine::Ref<UIPopupCardDetailInformation>(this), mBeforCardData, mAfterCardData, &mCountingUp));
}

void UIPopupCardDetailInformation::OnGameItemlevelUpClicked() {
  POPUP_CardDetail* popup = Popup();
  const CS_CardData* card = popup ? popup->CurrentCardData() : nullptr;
  if (card == nullptr) return;
  if (PlayerGameItemData::Instance().GetGameItemPairList(eGameItem_FunctionType::EXP_Card).empty()) {
    if (PlayerCardData::Instance().HasFlags(eCARD_CONFIG_HAS_FLAGS::DisableGoldLevelUP)) {
      Toast("POPUP_CardDetail_CardExpItemNotExistAlarm");
    } else {
      OnClickedLevelUp();
    }
    return;
  }
  Sound(1);
  using Left = POPUP_CardDetail::eLEFT_SHOW_TYPE;
  if (popup->LeftShowType() != Left::CardEXP && !PlayerCardData::Instance().IsCardExpAddPossible(card->card_idn, card->exp)) {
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
  if (card == nullptr || info == nullptr || !PlayerCardData::Instance().IsExistCard(card->card_idn)) return;
  if (info->HasCardFilter(eCARD_FILTER_FLAG::CannotCardEnchant)) {
    Toast("POPUP_CardDetail_CannnotCardEnchant");
  } else if (card->enchant >= PlayerCardData::Instance().CardMaxEnchant()) {
    Toast("POPUP_CardDetail_IsMaxEnchant");
  } else {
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
    Toast("POPUP_CardDetail_IsMaxEnchantPlus");
  } else if (card->enchantplus < card->enchant) {
    if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_CardEnchantPlus", {card->card_idn});
    popup->SendAttributeChanged();
  } else {
    Toast("POPUP_CardDetail_NeedEnchant");
  }
}

void UIPopupCardDetailInformation::OnClickedEquipEquipment() {
  Sound(1);
  POPUP_CardDetail* popup = Popup();
  if (popup == nullptr) return;
  if (!popup->EnableEdit()) {
    Toast("POPUP_CardDetail_EmptyEquipSlot");
    return;
  }
  popup->OnEquipmentList(POPUP_CardDetail::eEquipmentOrderBy::All);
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
  if (popup != nullptr && popup->CurrentCardInfo() != nullptr) POPUP_CardDiscussion::OpenPopup(popup->CurrentCardInfo()->IDN);
}
