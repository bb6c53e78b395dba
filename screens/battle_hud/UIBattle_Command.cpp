/*
 * Shows a battle card's commands as a sliding bar of buttons and passes the player's choice to the
 * battle page. The container's Init finds the buttons; Open fills them for one card through Setup
 * and slides them in, and Close slides them out again, except a fired one, which plays its effect
 * in place. A click runs from the button through the handler made in Open to the page. Setup works
 * out gauge, time and the reason for a block at the moment of the call. The alarm marker is
 * borrowed from the HUD's pool and has to go back through ReleaseAlarm.
 */
#include "screens/battle_hud/UIBattle_Command.h"

#include <algorithm>
#include <cstdio>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Battle.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/UseItemSkill.h"
#include "data/SkillInfo.h"
#include "data/SkillInfoManager.h"
#include "data/UseItemInfoManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UICamera.h"
#include "framework/core/WaitEventDelegate.h"
#include "kvl/data/EnumNames.h"
#include "screens/battle_hud/BattleGaugeColors.h"
#include "screens/battle_hud/BattleHudHost.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/home/HomeEffectPort.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"
#include "ui/UIUrlClick.h"

namespace {

// Text keys for a blocked button: Setup stores one of them beside mCannotFire, and OnClicked shows
// it instead of firing.
constexpr const char* kCannotSkill = "Battle_CannotSkillFireAlarm";
constexpr const char* kCannotDefense = "Battle_CannotDefenseFireAlarm";
constexpr const char* kCannotUseItem = "Battle_CannotUseItemSkillFireAlarm";

// Whole seconds and the tenth as a subscript, as every countdown of the battle shows them.
void SetTime(UILabel& label, float seconds) {
  label.set_text(TolvTime::TimeSubscriptText(seconds));
}

// Dividing as float keeps the fraction: 2500 ms becomes 2.5.
float Seconds(std::int64_t ms) {
  return static_cast<float>(ms) / 1000.0f;
}

// Keeps two decimals even for whole values, so 3 reads "3.00"; SecondsText would write "3".
std::string Fixed2(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

// Seconds as the skill texts write them: whole numbers without a fraction.
std::string SecondsText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// Null when there is no skill; the callers also handle a skill whose info isn't found.
const SkillInfo* InfoOf(const ActiveSkillBase* skill) {
  return skill != nullptr ? SkillInfoManager::Instance().GetInfoByIntKey(skill->Idn()) : nullptr;
}

// The card's attack, defence and HP are read at the call, so the text holds the card's numbers of
// that moment. Without skill info the description is empty.
std::string DescriptionFor(const ActiveSkillBase* skill, const Card& card) {
  const SkillInfo* info = InfoOf(skill);
  if (info == nullptr) return {};
  const SkillInfo::CardStats stats{card.AttackPower(), card.DefensePower(), card.HP(),
                                   card.HPMax()};
  return info->GetDescription(true, &stats);
}

}  // namespace

// ---- button ----

void UIBattle_Command::Init(UIBattle_CommandContainer& container) {
  mContainer = &container;
  const BattleGaugeColors colors = BattleGaugeColors::FromColorTable();
  mGaugeColorForCasting = colors.casting;
  mGaugeColorForCooltime = colors.cooltime;
  mGaugeColorForCannnotFire = colors.cannotFire;
  // Null without a frame or without a tween on it; TooltipShow and TooltipHide then set the
  // frame's alpha directly.
  mTooltipFrameTweenAlpha =
      m_TooltipFrame ? m_TooltipFrame->gameObject().GetComponent<TweenAlpha>() : nullptr;
}

// The clamp lets callers pass a raw ratio: a remaining time above its full time, say 1.2, shows as
// a full gauge.
void UIBattle_Command::SetGauge(const engine::Color& color, float fill) {
  m_Gauge->set_color(color);
  m_Gauge->set_fillAmount(std::clamp(fill, 0.0f, 1.0f));
}

// First clears what the previous command left behind, then lets the type decide gauge, time text,
// mCannotFire and tooltip. A command whose data is missing ends in Deactive and returns early,
// past the tooltip layout and the alarm check. coolingSinceActivation makes a skill show as
// cooling even if its own remaining time is 0.
void UIBattle_Command::Setup(eCOMMAND_TYPE type, ClickHandler handler, UIBattle_Card& card,
                             ActiveSkillBase* skill, bool coolingSinceActivation) {
  gameObject().SetActive(true);
  // A fade of the last firing stops: the button shows again.
  if (TweenAlpha* fade = mFireFade.get()) fade->set_enabled(false);
  mFireFade = nullptr;
  // Comes after the fade is stopped, since a fade still running on this widget would write its own
  // alpha over it.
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
  // A key left from the last command would make OnClicked give the wrong reason.
  mCannotFireReasonTextKey.clear();
  if (m_CountText) m_CountText->set_text("");
  // The time text is set by each type below; a used-up item keeps the one it had.
  m_TimeText->set_color(engine::Color::white);
  Card* model = card.GetCard();
  switch (type) {
    case eCOMMAND_TYPE::Attack:
      if (m_CommandIcon) m_CommandIcon->SetupCommandIcon(eCOMMAND_TYPE::Attack);
      if (model != nullptr) {
        SetupTooltip(GlobalData::GetLocalizeText("TOOLTIP_BattleCommandName_Attack"), "",
                     GlobalData::GetLocalizeText("TOOLTIP_BattleCommandDescription_Attack",
                                                 model->AttackPower()),
                     "");
      }
      SetGauge(engine::Color::white, 0.0f);
      m_TimeText->set_text("");
      break;
    case eCOMMAND_TYPE::Defense: {
      if (m_CommandIcon) m_CommandIcon->SetupCommandIcon(eCOMMAND_TYPE::Defense);
      if (model != nullptr) {
        SetupTooltip(GlobalData::GetLocalizeText("TOOLTIP_BattleCommandName_Defense"),
                     GlobalData::GetLocalizeText("TOOLTIP_BattleCommandName_DefenseCooltime",
                                                 Fixed2(Seconds(model->mDefenseCoolFullMs))),
                     GlobalData::GetLocalizeText("TOOLTIP_BattleCommandDescription_Defense"), "");
      }
      if (model != nullptr && model->mDefenseCoolRemainMs > 0) {
        mCannotFire = true;
        mCannotFireReasonTextKey = kCannotDefense;
        // The floor of 1 ms keeps the division below valid when the full time is 0. With 1000 ms
        // left of 4000 the gauge fills to 0.25 and the text counts from 1 second.
        const float full = std::max<float>(1.0f, static_cast<float>(model->mDefenseCoolFullMs));
        SetGauge(mGaugeColorForCooltime, static_cast<float>(model->mDefenseCoolRemainMs) / full);
        SetTime(*m_TimeText, Seconds(model->mDefenseCoolRemainMs));
      } else {
        SetGauge(engine::Color::white, 0.0f);
        m_TimeText->set_text("");
      }
      break;
    }
    case eCOMMAND_TYPE::Skill: {
      mSkill = skill;
      // A null entry in the card's skill list ends here too: its slot stays empty instead of
      // moving the later skills up.
      if (skill == nullptr || model == nullptr) {
        Deactive();
        return;
      }
      const SkillInfo* info = InfoOf(skill);
      if (m_CommandIcon) {
        m_CommandIcon->SetupSkillIcon(KVL::EnumText::ToString(skill->mDesign->type),
                                      info != nullptr ? info->IconID : "");
      }
      {
        const std::string casting =
            skill->CastingTime() > 0
                ? GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_CastingTime",
                                              SecondsText(skill->CastingTime()))
                : GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_ImmediatelyCasting");
        // Builds one bracket: the casting part, then a slash and the cooltime part if the skill
        // has a cooltime above 0.
        std::string sub = "(" + casting;
        if (skill->CoolTime() > 0) {
          sub.push_back('/');
          sub += GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_Cooltime",
                                             SecondsText(skill->CoolTime()));
        }
        sub += ")";
        SetupTooltip(info != nullptr ? GlobalData::GetLocalizeText(info->NameKey) : "", sub,
                     DescriptionFor(skill, *model), "");
      }
      // Silence blocks the skill whatever its timers say. The branches below still run, so a
      // silenced skill that is casting or cooling keeps its countdown, in the cannot-fire colour.
      const bool silenced = model->GetFunctionValue(eFUNCTION_TYPE::Silence) > 0;
      mCannotFire = silenced;
      // The first match wins: casting, cooling, a negative remaining cooltime, silence, ready.
      // Casting comes first, so a skill with both timers running shows its casting time.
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
        // Turns the card's skill-time bonus into a speed, never below 0.5, which caps the shown
        // time at double. With a cooltime of 10 and 0.4 of it left, a bonus of 0.25 gives 10 /
        // 1.25 * 0.4 = 3.2 seconds; a bonus of -0.8 is held at 0.5 and gives 8 seconds.
        const float ratio =
            std::max(model->GetFunctionValue(eFUNCTION_TYPE::RatioSkillTime) + 1.0f, 0.5f);
        SetTime(*m_TimeText, skill->CoolTime() / ratio * remain);
        m_TimeText->set_color(silenced ? color : engine::Color::white);
        mCannotFire = true;
      } else if (skill->RemainCoolTime() < 0) {
        // A remaining cooltime below 0 is no countdown: the gauge is full and an X stands in place
        // of the time.
        SetGauge(mGaugeColorForCannnotFire, 1.0f);
        m_TimeText->set_text("X");
        m_TimeText->set_color(mGaugeColorForCannnotFire);
        mCannotFire = true;
      } else if (silenced) {
        SetGauge(mGaugeColorForCannnotFire, 1.0f);
        m_TimeText->set_text("");
      } else {
        SetGauge(engine::Color::white, 0.0f);
        m_TimeText->set_text("");
      }
      m_TimeText->set_alpha(1.0f);
      // Set once after the branches, so each way of being blocked gives the same message.
      if (mCannotFire) mCannotFireReasonTextKey = kCannotSkill;
      break;
    }
    case eCOMMAND_TYPE::UseItem: {
      mSkill = skill;
      // The cast gives null both for a null skill and for one that is no use item, so one test
      // covers the two. Deactive then also drops the mSkill stored above.
      auto* item = dynamic_cast<UseItemSkill*>(skill);
      if (item == nullptr || model == nullptr || model->mDeck == nullptr) {
        Deactive();
        return;
      }
      const CardDeck& deck = *model->mDeck;
      const UseItemInfo* itemInfo =
          UseItemInfoManager::Instance().GetInfoByIntKey(item->mUseItemIdn);
      if (m_CommandIcon)
        m_CommandIcon->SetupUseItemIcon(itemInfo != nullptr ? itemInfo->IconID : "");
      SetupTooltip(itemInfo != nullptr ? GlobalData::GetLocalizeText(itemInfo->NameKey) : "",
                   GlobalData::GetLocalizeText("TOOLTIP_BattleCommandUseItemCooltime",
                                               SecondsText(item->CoolTime()),
                                               SecondsText(deck.UseItemGlobalCooltime())),
                   DescriptionFor(item, *model),
                   GlobalData::GetLocalizeText("TOOLTIP_BattleCommandUseItemCount",
                                               std::max(0, item->mCount)));
      // Tested before the timers, so an item with none left shows as used up even while it or the
      // shared cooltime is still running.
      if (item->mCount < 1) {
        mCannotFire = true;
        SetGauge(mGaugeColorForCannnotFire, 1.0f);
        m_TimeText->set_color(mGaugeColorForCannnotFire);
      } else if (item->RemainCastingTime() > 0) {
        SetGauge(mGaugeColorForCasting, item->RemainCastingTimePercent());
        SetTime(*m_TimeText, item->RemainCastingTime());
        m_TimeText->set_color(mGaugeColorForCasting);
        mCannotFire = true;
      } else if (deck.UseItemGlobalRemainCooltime() > 0 || item->RemainCoolTime() > 0) {
        // Two cooltimes can run at once, the item's own and the one all use items share; the
        // longer decides when the item is ready, so gauge and time both come from it. With 3
        // seconds shared and 5 of its own, the item's 5 are shown. On a tie its own is taken.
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
        m_TimeText->set_text("");
      }
      if (mCannotFire) mCannotFireReasonTextKey = kCannotUseItem;
      if (m_CountText) {
        // A count below 0 is written as 0, as in the tooltip. The number is grey for any block, a
        // running cooltime as well as an empty stock.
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
  // Both calls rely on the branches above: the layout measures the texts just set, and the alarm
  // check reads mSkill and mCannotFire.
  LayoutTooltip();
  CheckConditionAlarm(card);
}

void UIBattle_Command::SetupTooltip(const std::string& title, const std::string& subTitle,
                                    const std::string& text, const std::string& subText) {
  // Each label is optional. An empty subtitle or subtext is still written, because LayoutTooltip
  // reads the emptiness back to hide that label and close its gap.
  if (m_TooltipTitle) m_TooltipTitle->set_text(title);
  if (m_TooltipSubTitle) m_TooltipSubTitle->set_text(subTitle);
  if (m_TooltipText) m_TooltipText->set_text(text);
  if (m_TooltipSubText) m_TooltipSubText->set_text(subText);
}

// From the frame's top-left corner: the title 20 in, each text below the one before; the frame
// as tall as its texts and their gaps.
void UIBattle_Command::LayoutTooltip() {
  if (!m_TooltipFrame || !m_TooltipTitle || !m_TooltipText) return;
  const bool hasSub = m_TooltipSubTitle && !m_TooltipSubTitle->text().empty();
  const bool hasSubText = m_TooltipSubText && !m_TooltipSubText->text().empty();
  if (m_TooltipSubTitle) m_TooltipSubTitle->gameObject().SetActive(hasSub);
  if (m_TooltipSubText) m_TooltipSubText->gameObject().SetActive(hasSubText);
  const auto heightOf = [](UILabel& label) {
    // The label works through its new text before its height is read; otherwise the height could
    // still belong to the previous command's text.
    label.ProcessText();
    return static_cast<float>(label.height());
  };
  const float title = heightOf(*m_TooltipTitle);
  const float sub = hasSub ? heightOf(*m_TooltipSubTitle) : 0.0f;
  const float text = heightOf(*m_TooltipText);
  const float subText = hasSubText ? heightOf(*m_TooltipSubText) : 0.0f;
  // The 44 covers the 20 above the title, the gaps and the space at the bottom. A title of 30, a
  // subtitle of 20 and a text of 60 give a height of 154; they start at -20, -54 and -78, so the
  // text ends at -138 with 16 left below it. A subtext adds its own height and 4.
  m_TooltipFrame->set_height(
      static_cast<int>(text + title + sub + (hasSubText ? subText + 4 : 0.0f) + 44));
  float y = -20.0f;
  m_TooltipTitle->transform().set_localPosition({20, y, 0});
  y -= title + 4;
  if (hasSub) {
    m_TooltipSubTitle->transform().set_localPosition({20, y, 0});
    y -= sub + 4;
  }
  m_TooltipText->transform().set_localPosition({20, y, 0});
  y -= text + 2;
  if (hasSubText) m_TooltipSubText->transform().set_localPosition({20, y, 0});
  // Laying out leaves the tooltip hidden; it appears through TooltipShow, on selection or on a
  // long press.
  m_TooltipFrame->set_alpha(0.0f);
}

void UIBattle_Command::TooltipShow() {
  if (!m_TooltipFrame) return;
  if (TweenAlpha* tween = mTooltipFrameTweenAlpha.get()) {
    tween->PlayForward();
  } else {
    m_TooltipFrame->set_alpha(1.0f);
  }
  // A link in the text opens its own tooltip; a tap beside the links is a tap on the background.
  BattleHudHost* page = mContainer != nullptr ? mContainer->PageBattle() : nullptr;
  // Link checking is switched on with the tooltip here and ended by the call in TooltipHide, so
  // each path that hides the tooltip should go through there.
  UIUrlClick::CHECK_URL_CLICK(
      m_TooltipText.get(), false,
      [](UILabel& label, const std::string& url, engine::Vector3 at) {
        if (TooltipManager* tooltips = TooltipManager::Instance())
          tooltips->OpenFromText(url, &label, at, true, false);
      },
      [page](UILabel&) {
        if (page != nullptr) page->OnBackgroundClicked();
      },
      true);
}

// With smooth set the fade plays backwards; otherwise, or without a tween, the frame vanishes at
// once. Deactive needs the immediate form, because it switches the object off right after.
void UIBattle_Command::TooltipHide(bool smooth) {
  if (m_TooltipFrame) {
    TweenAlpha* tween = mTooltipFrameTweenAlpha.get();
    if (smooth && tween != nullptr) {
      tween->PlayReverse();
    } else {
      // Stopped at its start, so that the next showing fades in again.
      if (tween != nullptr) {
        tween->set_tweenFactor(0.0f);
        tween->set_enabled(false);
      }
      m_TooltipFrame->set_alpha(0.0f);
    }
  }
  UIUrlClick::CHECK_URL_CLICK(m_TooltipText.get(), true);
}

void UIBattle_Command::Tooltip_PreDraw() {
  // This is a static of UICamera, so the hold time set here isn't bound to this one button.
  UICamera::g_PressingTooltipDelayTime = kTooltipHoldSeconds;
}

void UIBattle_Command::Tooltip_Draw(bool show) {
  BattleHudHost* page = mContainer != nullptr ? mContainer->PageBattle() : nullptr;
  if (page == nullptr || page->IsCurrentAutoBattle() || !mIsActived) return;
  if (show) {
    // The pressed button's tooltip takes the place of the selected one's, and on release the
    // selected one returns. If the pressed button is itself the selected one, its fade-out is
    // turned round at once by CommandTooltipShow.
    mContainer->CommandTooltipHide(this);
    TooltipShow();
  } else {
    TooltipHide(true);
    mContainer->CommandTooltipShow();
  }
}

void UIBattle_Command::CheckConditionAlarm(UIBattle_Card& card) {
  UIBattle_Deck* deck = card.Battle_Deck();
  // Needs a skill that can fire now and whose condition the deck reports as met. Attack and
  // Defense leave mSkill null in Setup, so they never carry the alarm.
  const bool show = !mCannotFire && mSkill != nullptr && deck != nullptr &&
                    deck->HasSkillConditionState(mSkill, &card);
  if (!show) {
    ReleaseAlarm();
    return;
  }
  BattleHudHost* page = mContainer != nullptr ? mContainer->PageBattle() : nullptr;
  UIBattle_UI* hud = page != nullptr ? page->BattleUI() : nullptr;
  // An alarm already held is used again; popping one on each check would lose hold of the one
  // before. The pool is reached through the page, so without a HUD the button goes without.
  if (mCommandAlarm == nullptr && hud != nullptr) mCommandAlarm = hud->POPCommandAlarm();
  if (mCommandAlarm != nullptr) mCommandAlarm->Show(*this);
}

void UIBattle_Command::ReleaseAlarm() {
  if (mCommandAlarm == nullptr) return;
  // Hidden first, so that the alarm has let go of this button before the pool can hand it to
  // another. Clearing the pointer at the end makes a second call harmless.
  mCommandAlarm->Hide();
  BattleHudHost* page = mContainer != nullptr ? mContainer->PageBattle() : nullptr;
  if (page != nullptr && page->BattleUI() != nullptr)
    page->BattleUI()->ReleaseCommandAlarm(mCommandAlarm);
  mCommandAlarm = nullptr;
}

// Takes the button out of use until the next Setup. With mIsActived false, Slide and Close pass
// over it and Tooltip_Draw ignores it. Tooltip and alarm are put away before the object is
// switched off.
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
  TooltipHide(false);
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
    // The id is kept with the clone because stopping needs both, and mCommandType may have changed
    // by then.
    mSelectEffectId = item ? "UI_ItemSelect" : "UI_OrderSelect";
    mSelectEffectClone = HomeEffectPort::Get().PlayEffectEmitterClone(mSelectEffectId, "Act", 1.0f,
                                                                      false, m_Group.get(), true);
  }
  // The group grows, not the tooltip beside it.
  const float scale = select ? (item ? 1.1f : 1.15f) : 1.0f;
  // While the group is inactive in the hierarchy the scale is set outright instead of tweened.
  if (m_Group->activeInHierarchy()) {
    TweenScale::Begin(*m_Group, kSelectScaleSeconds, {scale, scale, 1.0f});
  } else {
    m_Group->transform().set_localScale({scale, scale, 1.0f});
  }
  // Selecting with showTooltip false leaves the tooltip as it is; the stored flag also keeps
  // CommandTooltipShow from bringing it up after a long press elsewhere.
  if (!select) {
    TooltipHide(false);
  } else if (showTooltip) {
    TooltipShow();
  }
}

// Plays once per firing: it clears mIsFired, and a further call returns 0. Slide reads the same
// flag to leave the button in place, so this has to run after the slide out has been built.
// Returns the effect's length in seconds.
float UIBattle_Command::PlayFireEffect() {
  if (!mIsFired) return 0.0f;
  mIsFired = false;
  const char* effect = mCommandType == eCOMMAND_TYPE::UseItem ? "UI_ItemAct" : "UI_OrderAct";
  float seconds = 0.0f;
  HomeEffectPort::Get().PlayEffectEmitterCloneDelayed(effect, "Act", 1.0f, false, m_Group.get(),
                                                      true, 0.0f, &seconds);
  // The fired button fades out over the effect's second half.
  if (seconds > 0.0f && m_Widget->gameObject().activeInHierarchy()) {
    // An effect of 0.8 seconds gives a fade that waits 0.4 and lasts 0.4. It is remembered in
    // mFireFade so that Setup can stop it if the bar opens again before the end.
    TweenAlpha& fade = TweenAlpha::Begin(m_Widget->gameObject(), seconds / 2, 0.0f);
    fade.delay = seconds / 2;
    mFireFade = &fade;
  }
  return seconds;
}

// Does nothing during auto battle. A blocked button answers with a sound and its reason, and the
// handler isn't called.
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
  // Walked from the back, so slot 0, which Open gives to Attack, is the last button in the grid's
  // list. Children without a UIBattle_Command are passed over.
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

// Each early return comes before wait is touched, so a bar that doesn't open holds up nobody. The
// model must have a deck for the item bar; the skill bar does without one.
void UIBattle_CommandContainer::Open(UIBattle_Card& card, WaitEventDelegate* wait,
                                     const std::vector<int>& coolingSkills, bool playSound) {
  if (mIsOpen || mPageBattle == nullptr) return;
  Card* model = card.GetCard();
  if (model == nullptr) return;
  // The item bar stays shut when there is nothing to use or auto battle is on. The skill bar opens
  // in auto battle too, though its buttons ignore clicks then.
  if (m_ForUseItemCommand &&
      (model->mDeck == nullptr || model->mDeck->GetUseItemSkillCount() == 0 ||
       mPageBattle->IsCurrentAutoBattle())) {
    return;
  }
  if (playSound) SoundPort::Get().PlayOneShot("UI_OrderReady");
  mIsOpen = true;
  BattleHudHost* page = mPageBattle;
  const auto handler = [this, page](UIBattle_Command& command) {
    // Clicks are dropped while the bar slides, in either direction.
    if (!mAnimating) page->OnCommandSelected(command);
  };
  const int slots = static_cast<int>(mCommands.size());
  if (m_ForUseItemCommand) {
    for (int i = 0; i < slots; ++i) {
      // Use items are numbered from the use-item base by their place in the bag; a used-up one
      // still shows, greyed with its 0.
      UseItemSkill* item = model->mDeck->GetUseItemSkill(SkillBase::kUseItemIndexBase + i, true);
      if (item != nullptr) {
        mCommands[i]->Setup(eCOMMAND_TYPE::UseItem, handler, card, item);
      } else {
        mCommands[i]->Deactive();
      }
    }
  } else if (slots > 0) {
    // Attack first, then the skills that fit; defence takes the slot after them when one is left.
    const int skills = static_cast<int>(model->mActiveSkillList.size());
    // One slot is set aside for Attack. Five slots and three skills give Attack, three skills and
    // Defense; with six skills four fit, the warning names 2 of 6, and Defense gets no slot.
    const int fitting = std::clamp(slots - 1, 0, skills);
    if (fitting < skills) {
      engine::Log::Warning("command bar: " + std::to_string(skills - fitting) + " of " +
                           std::to_string(skills) + " skills do not fit its " +
                           std::to_string(slots) + " slots");
    }
    int slot = 0;
    mCommands[slot++]->Setup(eCOMMAND_TYPE::Attack, handler, card, nullptr);
    for (int i = 0; i < fitting; ++i) {
      ActiveSkillBase* skill = model->mActiveSkillList[i].get();
      // Matched by the skill's mIndex, not its Idn, so coolingSkills has to hold indexes.
      const bool cooling = skill != nullptr && std::find(coolingSkills.begin(), coolingSkills.end(),
                                                         skill->mIndex) != coolingSkills.end();
      mCommands[slot++]->Setup(eCOMMAND_TYPE::Skill, handler, card, skill, cooling);
    }
    if (slot < slots) mCommands[slot++]->Setup(eCOMMAND_TYPE::Defense, handler, card, nullptr);
    // Slots left over are cleared, or they would still show commands of the card before.
    for (; slot < slots; ++slot) mCommands[slot]->Deactive();
  }
  m_Grid->Reposition();
  // The bar waits just off its edge; its buttons slide in one after another.
  const float rootWidth = static_cast<float>(m_Root->width());
  const float rootHeight = static_cast<float>(m_Root->height());
  engine::Vector3 at = transform().localPosition();
  if (m_ForUseItemCommand) {
    // The two bars wait on opposite sides, one cell beyond the root's edge. With a root 1280 wide
    // and cells of 100, the item bar stands at x -740 and the other at 740. The item bar keeps its
    // own height; the other is placed up from the bottom edge by its margin and half a cell.
    at.x = -(rootWidth / 2) - m_Grid->cellWidth;
  } else {
    at.x = rootWidth / 2 + m_Grid->cellWidth;
    at.y = m_Margin.y + m_Grid->cellHeight / 2 - rootHeight / 2;
  }
  transform().set_localPosition(at);
  Slide(true, wait);
}

// Moves the buttons, not the bar: sliding in takes their local x to a point inside the screen,
// sliding out takes it back to 0, where the bar itself waits outside. The wait, if given, is
// released when the sequence is killed, which covers both a full run and a slide cut short.
void UIBattle_CommandContainer::Slide(bool in, WaitEventDelegate* wait) {
  // A slide still running stops where it is: its wait is released, but a slide-in cut short
  // does not glow ready on a bar that closes.
  engine::Tweens::Kill(this, false);
  // Set after the Kill above: the old sequence's OnKill sets this flag to false and would
  // otherwise undo it for the new slide.
  mAnimating = true;
  const float safeWidth = static_cast<float>(m_RootSafe ? m_RootSafe->width() : m_Root->width());
  float end = 0.0f;
  if (in) {
    // One and a half cells make up for the cell the bar waits outside and add half the button's
    // own width. With a root of 1280, a safe width of 1200, a margin of 10 and cells of 100 this
    // is 40 + 10 + 150 = 200, to the right for the item bar and to the left for the other.
    end = (static_cast<float>(m_Root->width()) - safeWidth) * 0.5f + m_Margin.x +
          1.5f * m_Grid->cellWidth;
    if (!m_ForUseItemCommand) end = -end;
  }
  engine::Sequence& sequence = engine::Tweens::CreateSequence();
  float delay = 0.0f;
  for (UIBattle_Command* command : mCommands) {
    // Unused buttons don't move, and on the way out a fired one stays to play its effect.
    if (!command->IsActived() || (!in && command->IsFired())) continue;
    // Held as a Ref and tested in both lambdas, so a button destroyed during the slide is skipped
    // instead of being reached through a dead pointer.
    engine::Ref<engine::Transform> button = &command->transform();
    engine::Tween& move =
        engine::Tweens::To<float>([button] { return button ? button->localPosition().x : 0.0f; },
                                  [button](float x) {
                                    if (!button) return;
                                    engine::Vector3 p = button->localPosition();
                                    p.x = x;
                                    button->set_localPosition(p);
                                  },
                                  end, kSlideSeconds);
    move.SetEase(in ? engine::Ease::OutExpo : engine::Ease::InExpo);
    if (in) {
      // The delay grows by one step for each button that really moves, so unused slots leave no
      // pause. Sliding out has no delays and the buttons leave together.
      move.SetDelay(delay);
      delay += kSlideStepSeconds;
    }
    sequence.Join(move);
  }
  std::function<void()> release = wait != nullptr ? wait->GetCallbackTween() : nullptr;
  engine::Ref<UIBattle_CommandContainer> self = this;
  // Ties the sequence to this container, which is how the Kill at the top finds it on the next
  // slide.
  sequence.SetTarget(this);
  if (in) {
    sequence.OnComplete([self] {
      if (!self) return;
      self->mAnimating = false;
      const char* ready = self->m_ForUseItemCommand ? "UI_ItemReady" : "UI_OrderReady";
      for (UIBattle_Command* command : self->mCommands) {
        // The ready glow goes to buttons that can fire; blocked ones stay plain.
        if (command->IsActived() && !command->CannotFire()) {
          HomeEffectPort::Get().PlayEffectEmitterClone(ready, "Act", 1.0f, false, &command->Group(),
                                                       true);
        }
      }
    });
  }
  // Completed or cut short, the slide ends once and lets its caller go on.
  sequence.OnKill([self, release] {
    if (self) self->mAnimating = false;
    if (release) release();
  });
}

// A bar that isn't open returns without using wait, so closing twice is harmless.
void UIBattle_CommandContainer::Close(WaitEventDelegate* wait) {
  if (!mIsOpen) return;
  mIsOpen = false;
  // Ends glow, enlargement and tooltip on every button before the slide, and sets the tooltip flag
  // back to true.
  for (UIBattle_Command* command : mCommands) command->SetSelected(false, true);
  // The fired button stays where it is and plays its fire effect; the others slide back out.
  std::vector<UIBattle_Command*> fired;
  // Gathered before the slide so that the effects can start after it; PlayFireEffect clears
  // mIsFired, and a button whose flag was already cleared would slide out with the rest.
  for (UIBattle_Command* command : mCommands) {
    if (command->IsActived() && command->IsFired()) fired.push_back(command);
  }
  Slide(false, wait);
  for (UIBattle_Command* command : fired) {
    const float effect = command->PlayFireEffect();
    // Adds a fixed 0.4 seconds for each fired button whose effect has a length, however long that
    // effect is.
    if (effect > 0.0f && wait != nullptr) wait->AddWaitTime(0.4f);
  }
}

// Finds skill buttons alone: a use item with the same Idn doesn't match. Null when no button holds
// the skill, as when it didn't fit the bar.
UIBattle_Command* UIBattle_CommandContainer::FindSkillCommand(int skillIdn) const {
  for (UIBattle_Command* command : mCommands) {
    if (command->CommandType() == eCOMMAND_TYPE::Skill && command->GetSkill() != nullptr &&
        command->GetSkill()->Idn() == skillIdn)
      return command;
  }
  return nullptr;
}

// With a null spare it hides the tooltip of every button.
void UIBattle_CommandContainer::CommandTooltipHide(const UIBattle_Command* spare) {
  for (UIBattle_Command* command : mCommands) {
    if (command != spare) command->TooltipHide(false);
  }
}

void UIBattle_CommandContainer::CommandTooltipShow() {
  for (UIBattle_Command* command : mCommands) {
    // The first button that is selected and was selected with its tooltip gets it back; if there
    // is none, nothing shows.
    if (command->IsSelected() && command->IsSelectedTooltipShow()) {
      command->TooltipShow();
      return;
    }
  }
}

bool UIBattle_CommandContainer::SetSelectedCommand(eCOMMAND_TYPE type, const ActiveSkillBase* skill,
                                                   bool notify, bool showTooltip) {
  for (UIBattle_Command* command : mCommands) {
    // Type and skill pointer must both match; for Attack and Defense the skill to pass is null, as
    // Setup leaves it.
    if (command->CommandType() != type || command->GetSkill() != skill) continue;
    if (notify) {
      // With notify the choice goes to the page as a click would, but without the click's tests
      // for a block or a running slide. Without it the button is marked here, and any other
      // selected button stays selected.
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
  // Placed at once, so the alarm doesn't first appear where it was last left. mCommand has to be
  // set before, because Update returns without it.
  Update();
  if (m_AlarmAnim) m_AlarmAnim->Play("Anim_CommandAlarm");
}

void UIBattle_CommandAlarm::Hide() {
  // Update stops following the button from here on. Position and scale go back to neutral because
  // the alarm returns to the pool and serves another button next.
  mCommand = nullptr;
  transform().set_localPosition(engine::Vector3::zero);
  transform().set_localScale(engine::Vector3::one);
  if (m_AlarmAnim) m_AlarmAnim->Stop();
  gameObject().SetActive(false);
}

// It sits on the button's anchor at the button's size and fades with it.
void UIBattle_CommandAlarm::Update() {
  if (mCommand == nullptr) return;
  // Without an anchor of its own the button's object serves as the place.
  engine::GameObject* anchor =
      mCommand->m_AlarmPosition ? mCommand->m_AlarmPosition.get() : &mCommand->gameObject();
  transform().set_position(anchor->transform().position());
  // Copied from the group, which SetSelected enlarges, so the alarm grows along with a selected
  // button; the alpha below follows the widget that PlayFireEffect fades.
  transform().set_localScale(mCommand->Group().transform().localScale());
  if (m_Alarm) m_Alarm->set_alpha(mCommand->m_Widget->alpha());
}
