#include "screens/battle_hud/UIBattle_Command.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Battle.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/UseItemSkill.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "framework/core/WaitEventDelegate.h"
#include "screens/battle_hud/BattleHudHost.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/home/HomeEffectPort.h"
#include "ui/SoundPort.h"

namespace {

constexpr const char* kCannotSkill = "Battle_CannotSkillFireAlarm";
constexpr const char* kCannotDefense = "Battle_CannotDefenseFireAlarm";
constexpr const char* kCannotUseItem = "Battle_CannotUseItemSkillFireAlarm";

// Whole seconds and the tenth as a subscript, as every countdown of the battle shows them.
void SetTime(UILabel& label, float seconds) {
  label.set_text(TolvTime::TimeSubscriptText(seconds));
}

float Seconds(std::int64_t ms) {
  return static_cast<float>(ms) / 1000.0f;
}

}  // namespace

// ---- button ----

void UIBattle_Command::Init(UIBattle_CommandContainer& container) {
  mContainer = &container;
  mGaugeColorForCasting = engine::Color(1.0f, 0.8f, 0.0f, 1.0f);
  mGaugeColorForCooltime = engine::Color(0.2f, 0.6f, 1.0f, 1.0f);
  mGaugeColorForCannnotFire = engine::Color(0.3f, 0.3f, 0.3f, 1.0f);
}

void UIBattle_Command::SetGauge(const engine::Color& color, float fill) {
  m_Gauge->set_color(color);
  m_Gauge->set_fillAmount(std::clamp(fill, 0.0f, 1.0f));
}

void UIBattle_Command::Setup(eCOMMAND_TYPE type, ClickHandler handler, UIBattle_Card& card,
                             ActiveSkillBase* skill, bool coolingSinceActivation) {
  gameObject().SetActive(true);
  // A fade of the last firing stops: the button shows again.
  if (TweenAlpha* fade = mFireFade.get()) fade->set_enabled(false);
  mFireFade = nullptr;
  m_Widget->set_alpha(1.0f);
  m_Collider->set_enabled(true);
  mSkill = nullptr;
  mCommandType = type;
  mOnClickedHandler = std::move(handler);
  m_NormalFrame->set_alpha(1.0f);
  m_SelectedFrame->set_alpha(0.0f);
  mCannotFire = false;
  mIsActived = true;
  mIsFired = false;
  mIsSelected = false;
  mIsSelectedTooltipShow = true;
  mCannotFireReasonTextKey.clear();
  if (m_CountText) m_CountText->set_text("");
  m_TimeText->set_text("");
  m_TimeText->set_color(engine::Color::white);
  Card* model = card.GetCard();
  switch (type) {
    case eCOMMAND_TYPE::Attack:
      if (m_CommandIcon) m_CommandIcon->set_spriteName("command_icon_1");
      SetGauge(engine::Color::white, 0.0f);
      break;
    case eCOMMAND_TYPE::Defense: {
      if (m_CommandIcon) m_CommandIcon->set_spriteName("command_icon_4");
      if (model != nullptr && model->mDefenseCoolRemainMs > 0) {
        mCannotFire = true;
        mCannotFireReasonTextKey = kCannotDefense;
        const float full = std::max<float>(1.0f, static_cast<float>(model->mDefenseCoolFullMs));
        SetGauge(mGaugeColorForCooltime, static_cast<float>(model->mDefenseCoolRemainMs) / full);
        SetTime(*m_TimeText, Seconds(model->mDefenseCoolRemainMs));
      } else {
        SetGauge(engine::Color::white, 0.0f);
      }
      break;
    }
    case eCOMMAND_TYPE::Skill: {
      mSkill = skill;
      if (skill == nullptr || model == nullptr) {
        Deactive();
        return;
      }
      if (m_CommandIcon)
        m_CommandIcon->set_spriteName("skill_icon_" + std::to_string(skill->Idn()));
      const bool silenced = model->GetFunctionValue(eFUNCTION_TYPE::Silence) > 0;
      mCannotFire = silenced;
      if (skill->RemainCastingTime() > 0) {
        const engine::Color& color = silenced ? mGaugeColorForCannnotFire : mGaugeColorForCasting;
        SetGauge(color, skill->RemainCastingTimePercent());
        SetTime(*m_TimeText, skill->RemainCastingTime());
        m_TimeText->set_color(color);
        mCannotFire = true;
      } else if (coolingSinceActivation || skill->RemainCoolTime() > 0 ||
                 skill->mHasCooltimeWithServer) {
        const engine::Color& color = silenced ? mGaugeColorForCannnotFire : mGaugeColorForCooltime;
        const float remain = skill->RemainCoolTimePercent();
        SetGauge(color, remain);
        const float ratio =
            std::max(model->GetFunctionValue(eFUNCTION_TYPE::RatioSkillTime) + 1.0f, 0.5f);
        SetTime(*m_TimeText, skill->CoolTime() / ratio * remain);
        m_TimeText->set_color(silenced ? color : engine::Color::white);
        mCannotFire = true;
      } else if (skill->RemainCoolTime() < 0) {
        SetGauge(mGaugeColorForCannnotFire, 1.0f);
        m_TimeText->set_text("X");
        m_TimeText->set_color(mGaugeColorForCannnotFire);
        mCannotFire = true;
      } else if (silenced) {
        SetGauge(mGaugeColorForCannnotFire, 1.0f);
      } else {
        SetGauge(engine::Color::white, 0.0f);
      }
      if (mCannotFire) mCannotFireReasonTextKey = kCannotSkill;
      break;
    }
    case eCOMMAND_TYPE::UseItem: {
      mSkill = skill;
      auto* item = dynamic_cast<UseItemSkill*>(skill);
      if (item == nullptr || model == nullptr || model->mDeck == nullptr) {
        Deactive();
        return;
      }
      const CardDeck& deck = *model->mDeck;
      if (item->mCount < 1) {
        mCannotFire = true;
        SetGauge(mGaugeColorForCannnotFire, 1.0f);
        m_TimeText->set_color(mGaugeColorForCannnotFire);
      } else if (item->RemainCastingTime() > 0) {
        SetGauge(mGaugeColorForCasting, item->RemainCastingTimePercent());
        SetTime(*m_TimeText, item->RemainCastingTime());
        mCannotFire = true;
      } else if (deck.UseItemGlobalRemainCooltime() > 0 || item->RemainCoolTime() > 0) {
        const bool global = deck.UseItemGlobalRemainCooltime() > item->RemainCoolTime();
        SetGauge(mGaugeColorForCooltime,
                 global ? deck.UseItemGlobalCooltimePercent() : item->RemainCoolTimePercent());
        SetTime(*m_TimeText, global ? deck.UseItemGlobalRemainCooltime() : item->RemainCoolTime());
        mCannotFire = true;
      } else if (item->RemainCoolTime() < 0) {
        SetGauge(mGaugeColorForCannnotFire, 1.0f);
        m_TimeText->set_text("X");
        mCannotFire = true;
      } else {
        SetGauge(engine::Color::white, 0.0f);
      }
      if (mCannotFire) mCannotFireReasonTextKey = kCannotUseItem;
      if (m_CountText) {
        m_CountText->set_text(UIColor::GetColorizePreSetString(
            std::to_string(std::max(0, item->mCount)),
            mCannotFire ? UIColor::eCOLOR_PRE_SET::Gray : UIColor::eCOLOR_PRE_SET::White));
      }
      break;
    }
    default:
      Deactive();
      return;
  }
  CheckConditionAlarm(card);
}

void UIBattle_Command::CheckConditionAlarm(UIBattle_Card& card) {
  UIBattle_Deck* deck = card.Battle_Deck();
  const bool show = !mCannotFire && mSkill != nullptr && deck != nullptr &&
                    deck->HasSkillConditionState(mSkill, &card);
  if (!show) {
    ReleaseAlarm();
    return;
  }
  BattleHudHost* page = mContainer != nullptr ? mContainer->PageBattle() : nullptr;
  UIBattle_UI* hud = page != nullptr ? page->BattleUI() : nullptr;
  if (mCommandAlarm == nullptr && hud != nullptr) mCommandAlarm = hud->POPCommandAlarm();
  if (mCommandAlarm != nullptr) mCommandAlarm->Show(*this);
}

void UIBattle_Command::ReleaseAlarm() {
  if (mCommandAlarm == nullptr) return;
  mCommandAlarm->Hide();
  BattleHudHost* page = mContainer != nullptr ? mContainer->PageBattle() : nullptr;
  if (page != nullptr && page->BattleUI() != nullptr)
    page->BattleUI()->ReleaseCommandAlarm(mCommandAlarm);
  mCommandAlarm = nullptr;
}

void UIBattle_Command::Deactive() {
  mIsActived = false;
  mIsFired = false;
  mIsSelected = false;
  mIsSelectedTooltipShow = true;
  mCannotFire = true;
  mCommandType = eCOMMAND_TYPE::None;
  mSkill = nullptr;
  mOnClickedHandler = nullptr;
  m_Collider->set_enabled(false);
  ReleaseAlarm();
  gameObject().SetActive(false);
}

void UIBattle_Command::SetSelected(bool select, bool showTooltip) {
  mIsSelected = select;
  mIsSelectedTooltipShow = showTooltip;
  m_NormalFrame->set_alpha(select ? 0.0f : 1.0f);
  m_SelectedFrame->set_alpha(select ? 1.0f : 0.0f);
  const bool item = mCommandType == eCOMMAND_TYPE::UseItem;
  // The selection glow: one clone on the button while it is selected.
  if (!mSelectEffectClone.empty()) {
    HomeEffectPort::Get().StopEffect(mSelectEffectId, mSelectEffectClone);
    mSelectEffectClone.clear();
  }
  if (select) {
    mSelectEffectId = item ? "UI_ItemSelect" : "UI_OrderSelect";
    mSelectEffectClone = HomeEffectPort::Get().PlayEffectEmitterClone(
        mSelectEffectId, "Act", 1.0f, false, &m_Widget->gameObject(), true);
  }
  const float scale = select ? (item ? 1.1f : 1.15f) : 1.0f;
  if (m_Widget->gameObject().activeInHierarchy()) {
    TweenScale::Begin(m_Widget->gameObject(), kSelectScaleSeconds, {scale, scale, 1.0f});
  } else {
    m_Widget->transform().set_localScale({scale, scale, 1.0f});
  }
}

float UIBattle_Command::PlayFireEffect() {
  if (!mIsFired) return 0.0f;
  mIsFired = false;
  const bool item = mCommandType == eCOMMAND_TYPE::UseItem;
  const float seconds =
      HomeEffectPort::Get().PlayEffectEmitterAll(item ? "UI_ItemAct" : "UI_OrderAct", "Act");
  // The fired button fades out over the effect's second half.
  if (seconds > 0.0f && m_Widget->gameObject().activeInHierarchy()) {
    TweenAlpha& fade = TweenAlpha::Begin(m_Widget->gameObject(), seconds / 2, 0.0f);
    fade.delay = seconds / 2;
    mFireFade = &fade;
  }
  return seconds;
}

void UIBattle_Command::OnClicked() {
  BattleHudHost* page = mContainer != nullptr ? mContainer->PageBattle() : nullptr;
  if (page == nullptr || page->IsCurrentAutoBattle()) return;
  if (!mCannotFire) {
    if (mOnClickedHandler) mOnClickedHandler(*this);
    return;
  }
  SoundPort::Get().PlayOneShot("UI_Button_E");
  if (!mCannotFireReasonTextKey.empty()) {
    AlarmManager::Instance()->ShowWithTime(0.2f, 0.2f, 0.2f, mCannotFireReasonTextKey);
  }
}

// ---- bar ----

void UIBattle_CommandContainer::Init(BattleHudHost& page) {
  mPageBattle = &page;
  mCommands.clear();
  std::vector<engine::Transform*> children = m_Grid->GetChildList();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (UIBattle_Command* command = (*it)->gameObject().GetComponent<UIBattle_Command>()) {
      command->Init(*this);
      command->Deactive();
      mCommands.push_back(command);
    }
  }
  m_Grid->Reposition();
  mIsOpen = false;
  mAnimating = false;
}

void UIBattle_CommandContainer::Open(UIBattle_Card& card, WaitEventDelegate* /*wait*/,
                                     const std::vector<int>& coolingSkills, bool playSound) {
  if (mIsOpen || mPageBattle == nullptr) return;
  Card* model = card.GetCard();
  if (model == nullptr) return;
  if (m_ForUseItemCommand &&
      (model->mDeck == nullptr || model->mDeck->GetUseItemSkillCount() == 0 ||
       mPageBattle->IsCurrentAutoBattle())) {
    return;
  }
  if (playSound) SoundPort::Get().PlayOneShot("UI_OrderReady");
  mIsOpen = true;
  BattleHudHost* page = mPageBattle;
  const auto handler = [this, page](UIBattle_Command& command) {
    if (!mAnimating) page->OnCommandSelected(command);
  };
  const int slots = static_cast<int>(mCommands.size());
  if (m_ForUseItemCommand) {
    for (int i = 0; i < slots; ++i) {
      UseItemSkill* item = model->mDeck->GetUseItemSkill(i, false);
      if (item != nullptr) {
        mCommands[i]->Setup(eCOMMAND_TYPE::UseItem, handler, card, item);
      } else {
        mCommands[i]->Deactive();
      }
    }
  } else if (slots > 0) {
    // Attack first and defence last always get a slot; skills take what lies between.
    const int skills = static_cast<int>(model->mActiveSkillList.size());
    const int fitting = std::clamp(slots - 2, 0, skills);
    if (fitting < skills) {
      engine::Log::Warning("command bar: " + std::to_string(skills - fitting) + " of " +
                           std::to_string(skills) + " skills do not fit its " +
                           std::to_string(slots) + " slots");
    }
    int slot = 0;
    mCommands[slot++]->Setup(eCOMMAND_TYPE::Attack, handler, card, nullptr);
    for (int i = 0; i < fitting; ++i) {
      ActiveSkillBase* skill = model->mActiveSkillList[i].get();
      const bool cooling = skill != nullptr && std::find(coolingSkills.begin(), coolingSkills.end(),
                                                         skill->mIndex) != coolingSkills.end();
      mCommands[slot++]->Setup(eCOMMAND_TYPE::Skill, handler, card, skill, cooling);
    }
    if (slot < slots) mCommands[slot++]->Setup(eCOMMAND_TYPE::Defense, handler, card, nullptr);
    for (; slot < slots; ++slot) mCommands[slot]->Deactive();
  }
  m_Grid->Reposition();
  for (UIBattle_Command* command : mCommands) {
    if (command->IsActived() && !command->CannotFire()) {
      HomeEffectPort::Get().PlayEffectEmitterAll(
          m_ForUseItemCommand ? "UI_ItemReady" : "UI_OrderReady", "Act");
    }
  }
}

void UIBattle_CommandContainer::Close(WaitEventDelegate* wait) {
  if (!mIsOpen) return;
  mIsOpen = false;
  for (UIBattle_Command* command : mCommands) {
    command->SetSelected(false, true);
    const float effect = command->PlayFireEffect();
    if (effect > 0.0f && wait != nullptr) wait->AddWaitTime(0.4f);
  }
  mAnimating = false;
}

bool UIBattle_CommandContainer::SetSelectedCommand(eCOMMAND_TYPE type, const ActiveSkillBase* skill,
                                                   bool notify, bool showTooltip) {
  for (UIBattle_Command* command : mCommands) {
    if (command->CommandType() != type || command->GetSkill() != skill) continue;
    if (notify) {
      if (mPageBattle) mPageBattle->OnCommandSelected(*command);
    } else {
      SoundPort::Get().PlayOneShot("UI_Button_E");
      command->SetSelected(true, showTooltip);
    }
    return true;
  }
  return false;
}

// ---- alarm ----

void UIBattle_CommandAlarm::Show(UIBattle_Command& command) {
  mCommand = &command;
  gameObject().SetActive(true);
  Update();
}

void UIBattle_CommandAlarm::Hide() {
  mCommand = nullptr;
  transform().set_localPosition(engine::Vector3::zero);
  transform().set_localScale(engine::Vector3::one);
  gameObject().SetActive(false);
}

void UIBattle_CommandAlarm::Update() {
  if (mCommand == nullptr) return;
  engine::GameObject* anchor =
      mCommand->m_AlarmPosition ? mCommand->m_AlarmPosition.get() : &mCommand->gameObject();
  transform().set_position(anchor->transform().position());
  if (m_Alarm) m_Alarm->set_alpha(mCommand->m_Widget->alpha());
}
