// The card widget's playback of card actions and its buff icons.
#include <algorithm>
#include <limits>

#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/SkillBase.h"
#include "battle/vocab/SkillFunctionBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/core/WaitEventDelegate.h"
#include "net/messages/CS_CardBuffSync.h"
#include "net/messages/CS_CardBuffSyncClient.h"
#include "net/messages/EnumInfo.h"
#include "screens/battle_hud/BattleHudHost.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_CardLarge.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/battle_hud/UIBattle_UIRaidMode.h"
#include "screens/home/HomeEffectPort.h"

namespace {

// An action with this skill_index is tied to no skill, so DoCardActions rules it out before asking
// whether the index is a dynamic one.
constexpr std::uint8_t kNoSkill = 255;

bool HasFlag(std::int32_t flags, eCardActionDamageFlag flag) {
  return (flags & static_cast<std::int32_t>(flag)) != 0;
}

bool IsMarkerFunction(eFUNCTION_TYPE function) {
  return function == eFUNCTION_TYPE::MarkerDamage || function == eFUNCTION_TYPE::MarkerState ||
         function == eFUNCTION_TYPE::MarkerDeBuff;
}

// The name of a buff's effect on the card: its card state's, the defence buff's, none for markers.
std::string BuffEffectName(eFUNCTION_TYPE function, std::int32_t damageFlags) {
  // The order of the tests matters: a BlockRate function with the DefenseBuff flag gets its fixed
  // name before its card state is looked at, and markers leave before a "BF_" name can be built.
  // An empty result makes AddIcon stop once the icons are placed.
  const eCARD_STATE_TYPE state = SkillFunctionBase::GetStateType(function);
  if (function == eFUNCTION_TYPE::BlockRate &&
      HasFlag(damageFlags, eCardActionDamageFlag::DefenseBuff)) {
    return "UI_CardDefense";
  }
  if (SkillFunctionBase::IsMarkerState(state)) return {};
  // The effect id is built from the enumerator's text, so the enumerator names and the effect
  // names must stay in step.
  if (state != eCARD_STATE_TYPE::None) return "BF_" + ToName(state);
  if (SkillFunctionBase::IsCountBuffFunction(function)) return "BF_" + ToName(function);
  return {};
}

}  // namespace

void UIBattle_Card::DoCardActions(WaitEventDelegate* wait) {
  if (mCard == nullptr || mCard->mCardActionList.empty()) return;
  DoCardActions(mCard->mCardActionList, wait, false, 0.0f);
}

// Sorts the list rather than just playing it: actions of a dynamic skill wait in bySkill for
// DoCardActionsBySkill, removals and deaths wait in post, a resurrection and what follows it wait
// in finish, and the rest plays at once. The text delay is threaded through the played actions, so
// their texts can follow one another.
float UIBattle_Card::DoCardActions(std::vector<std::unique_ptr<CardAction>>& list,
                                   WaitEventDelegate* wait, bool bySkill, float textDelay) {
  if (mCard == nullptr || list.empty()) return textDelay;
  // These become the gauge targets at the end of the pass. They start from the card's present
  // values, which already include what the queued actions did, and a Dead or Resurrection action
  // sets them to 0.
  int hp = mCard->HP();
  const int hpMax = mCard->HPMax();
  int shield = mCard->Shield();
  // The comparison is with the targets last set, not with the values shown at the moment. A change
  // of the shield alone gives neither the notice nor the wait.
  if (hp != mLastHPMonitorValue || hpMax != mLastHPMaxMonitorValue) {
    if (mBattleDeck) mBattleDeck->OnCardHPChange();
    if (wait) wait->AddWaitTime(BattleData::MONITOR_UPDATE_TIME);
  }
  const Battle* battle = mCard->mBattle;
  const bool legacy =
      battle != nullptr &&
      battle->HasGlobalConfigFlag(eGlobalBattleConfigFlag::DynamicSkillFuncValueSyncLegacy);
  const bool serverRun = IsServerRun();
  ActionLists& lists = Lists();
  float d = textDelay;
  bool finishPhase = false;
  // The list is moved out first: playing an action may queue new ones on the card.
  std::vector<std::unique_ptr<CardAction>> taken = std::move(list);
  list.clear();
  for (std::unique_ptr<CardAction>& action : taken) {
    if (!action) continue;
    const bool dynamic =
        action->skill_index != kNoSkill && SkillBase::IsDynamicSkillIndex(action->skill_index);
    // With bySkill set nothing is parked here, otherwise a skill's actions would return to their
    // container instead of playing. In a server run without the legacy flag a SkillFunction action
    // is not parked either, because CardActionProcess also carries its value into the card.
    if (!bySkill && dynamic &&
        (legacy || !serverRun || action->action_type != eCardActionType::SkillFunction)) {
      auto it = std::find_if(lists.bySkill.begin(), lists.bySkill.end(),
                             [&](const auto& c) { return c.skill_idx == action->skill_index; });
      if (it == lists.bySkill.end()) {
        lists.bySkill.push_back(CardActionBySkillIdxContainer{action->skill_index, {}});
        it = std::prev(lists.bySkill.end());
      }
      it->card_action_list.push_back(std::move(action));
      continue;
    }
    // This test stands after the parking above, so a dynamic skill's action still goes to its own
    // container even when a resurrection came before it.
    if (finishPhase) {
      lists.finish.push_back(std::move(action));
      continue;
    }
    switch (action->action_type) {
      // The gauges must first drop to 0 although the card may already hold its revived HP. If the
      // card has 500 HP after [Damage, Resurrection], this pass aims the gauge at 0, and the
      // finish pass plays the Resurrection, which sets the target to 500.
      case eCardActionType::Resurrection:
        hp = shield = 0;
        finishPhase = true;
        lists.finish.push_back(std::move(action));
        break;
      // Holds back everything after it as a resurrection does, but leaves the HP target alone.
      // When the finish pass reaches this action, CardActionProcess plays nothing for it.
      case eCardActionType::PreResurrection:
        finishPhase = true;
        lists.finish.push_back(std::move(action));
        break;
      // Held for DoPostCardActions, so the icon stays on the card while the other actions of this
      // list play.
      case eCardActionType::RemoveBuff:
        lists.post.push_back(std::move(action));
        break;
      // The gauge falls to 0 in this pass, while the death look itself waits for
      // DoPostCardActions.
      case eCardActionType::Dead:
        hp = shield = 0;
        lists.post.push_back(std::move(action));
        break;
      default:
        d = CardActionProcess(std::move(action), wait, d);
        break;
    }
  }
  // The change waits for the text delay reached, and as the newest call it replaces a delayed one
  // that an action of this list may have started. The values are absolute, not a damage amount.
  SetHpMonitor(hp, shield, false, d, false);
  // Set only now, since the checks above and in CardActionProcess compare the card with the
  // previous maximum. Unlike HP and shield it does not wait for the delay.
  mLastHPMaxMonitorValue = hpMax;
  // The raid boss's announcements follow its HP where the small card shows it.
  if (!bySkill && !mCardIsLarge && battle != nullptr && battle->mBattleMode == eBattleMode::Raid &&
      mCard->m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss && mPageBattle != nullptr) {
    if (UIBattle_UI* hud = mPageBattle->BattleUI()) {
      if (UIBattle_UIRaidMode* raid = hud->RaidMode()) raid->CheckBossAnnounce(wait);
    }
  }
  return d;
}

void UIBattle_Card::DoCardActionsBySkill(int skillIdx, WaitEventDelegate* wait, float textDelay) {
  ActionLists& lists = Lists();
  auto it = std::find_if(lists.bySkill.begin(), lists.bySkill.end(),
                         [&](const auto& c) { return c.skill_idx == skillIdx; });
  if (it == lists.bySkill.end()) return;
  // The actions are moved out before the erase, which invalidates the iterator and would destroy
  // whatever the container still owned.
  std::vector<std::unique_ptr<CardAction>> actions = std::move(it->card_action_list);
  std::erase_if(lists.bySkill, [&](const auto& c) { return c.skill_idx == skillIdx; });
  // Passing true keeps the actions from being parked again, but the rest of the sorting still
  // applies: a Dead among them goes to post and is not played here.
  DoCardActions(actions, wait, true, textDelay);
}

void UIBattle_Card::DoPostCardActions(WaitEventDelegate* wait) {
  // Taken out before playing, so anything queued meanwhile stays in the list for the next call.
  std::vector<std::unique_ptr<CardAction>> actions = std::move(Lists().post);
  Lists().post.clear();
  float d = 0.0f;
  for (auto& action : actions) d = CardActionProcess(std::move(action), wait, d);
}

// Plays the held actions strictly in their order and sorts nothing, so a Dead that stood behind a
// resurrection is played here in its place. The text delay starts again from 0.
void UIBattle_Card::DoFinishCardActions(WaitEventDelegate* wait) {
  std::vector<std::unique_ptr<CardAction>> actions = std::move(Lists().finish);
  Lists().finish.clear();
  float d = 0.0f;
  for (auto& action : actions) d = CardActionProcess(std::move(action), wait, d);
}

float UIBattle_Card::ShowText(const CardAction& action, WaitEventDelegate* wait, float textDelay) {
  if (mPageBattle == nullptr) return textDelay;
  bool forced = false;
  const float next = mPageBattle->ShowBattleText(*this, action, textDelay, forced);
  // The host can demand the wait through `forced` even when the card is not waiting for its texts.
  // The amount is the delay after this text, not the one it started with.
  if (wait && (mBattleTextWaiting || forced)) wait->AddWaitTime(next);
  return next;
}

float UIBattle_Card::CardActionProcess(std::unique_ptr<CardAction> action, WaitEventDelegate* wait,
                                       float d) {
  // Without a card no case below can run, but the action is still handed on and the delay comes
  // back unchanged.
  if (!action || mCard == nullptr) {
    PushAction(std::move(action));
    return d;
  }
  const bool serverRun = IsServerRun();
  // This reference is valid only while the action is owned here, so nothing may read it after the
  // PushAction at the end.
  const CardAction& a = *action;
  // The delay is captured by reference, so the call uses its value at that moment. Heal and
  // Resurrection call this before ShowText, which times the gauge with their own text rather than
  // with the next one.
  const auto refreshHP = [&] { SetHpMonitor(mCard->HP(), mCard->Shield(), false, d, false); };
  const auto checkHP = [&] {
    if (mCard->HP() != mLastHPMonitorValue || mCard->HPMax() != mLastHPMaxMonitorValue) {
      if (mBattleDeck) mBattleDeck->OnCardHPChange();
      if (wait) wait->AddWaitTime(BattleData::MONITOR_UPDATE_TIME);
    }
  };
  switch (a.action_type) {
    case eCardActionType::ActiveCard:
    case eCardActionType::DeactiveCard:
      // The server's elapsed time is written before the activation plays; a local run leaves the
      // card's time as it is.
      if (serverRun) mCard->SetElapseActiveTime(a.floatValue);
      PlayActivation(a.action_type == eCardActionType::ActiveCard);
      break;
    // No HP target is set here: DoCardActions sets it once after the whole list, so several hits
    // lead to a single gauge change.
    case eCardActionType::Damage:
      if (HasFlag(static_cast<std::int32_t>(a.damage_flag), eCardActionDamageFlag::Solidarity)) {
        for (const auto& icon : mUIBuffList) {
          if (icon && icon->mBuffFunctionType == eFUNCTION_TYPE::Solidarity) {
            icon->PlayEffect(true, "Exec", false);
            // Only the first matching icon plays, so several icons of this function give one burst
            // per hit.
            break;
          }
        }
      }
      d = ShowText(a, wait, d);
      break;
    case eCardActionType::Immune:
    case eCardActionType::State:
      d = ShowText(a, wait, d);
      break;
    case eCardActionType::Heal:
      refreshHP();
      d = ShowText(a, wait, d);
      break;
    case eCardActionType::Resurrection:
      // This brings the gauge back up from the 0 that DoCardActions left as the target for a
      // resurrection.
      refreshHP();
      d = ShowText(a, wait, d);
      SetResurrection(wait);
      checkHP();
      break;
    case eCardActionType::AddBuff:
      // floatValue serves as both duration and remaining time, so the new icon starts with its
      // full time; floatValue2 is the buff's value.
      AddBuff(a.intValue, static_cast<std::int32_t>(a.damage_flag), a.function_type, a.buff_type,
              a.floatValue, a.floatValue, a.floatValue2, wait);
      d = ShowText(a, wait, d);
      break;
    case eCardActionType::RemoveBuff:
      // The action has no field of its own for the remove type: it travels as a number in
      // floatValue and is cut to an integer before the cast.
      RemoveBuff(a.intValue, wait, static_cast<Buff::eRemoveType>(static_cast<int>(a.floatValue)));
      break;
    case eCardActionType::Dead:
      SetDead(wait, static_cast<eBattleAllDeadType>(a.intValue));
      break;
    case eCardActionType::SkillCastingCancel:
      // A null skill with the cancelled flag ends the casting display. The skill itself is told
      // only in a server run, and only if the card has it.
      ActiveSkillCasting(nullptr, true, wait);
      if (serverRun) {
        if (ActiveSkillBase* skill = mCard->GetActiveSkill(a.intValue))
          skill->Sync_CastingCancel_Action(a.floatValue);
      }
      break;
    case eCardActionType::SkillCoolTimeUpdate:
      if (serverRun) {
        if (ActiveSkillBase* skill = mCard->GetActiveSkill(a.intValue))
          skill->Sync_SkillCooltimeUpdate_Action(a.floatValue);
      }
      if (a.boolValue) d = ShowText(a, wait, d);
      break;
    case eCardActionType::BuffProcess:
      // Icons of one marker buff share an id, and only the first icon found is processed.
      for (const auto& icon : mUIBuffList) {
        if (icon && icon->mBuffID == a.intValue) {
          icon->BuffProcess(a.floatValue);
          break;
        }
      }
      break;
    case eCardActionType::SkillFunction:
      if (a.boolValue) d = ShowText(a, wait, d);
      // In a server run the function's value is written into the card here: GainActive goes to the
      // active time, TimerActiveSkill writes nothing, and other functions outside the remove-buff
      // group go through Sync_SkillFunction.
      if (serverRun && !SkillFunctionBase::IsRemoveBuffFunction(a.function_type)) {
        if (a.function_type == eFUNCTION_TYPE::GainActive) {
          mCard->SetElapseActiveTime(a.floatValue2);
        } else if (a.function_type != eFUNCTION_TYPE::TimerActiveSkill) {
          mCard->Sync_SkillFunction(a.function_type, a.floatValue2);
        }
      }
      break;
    case eCardActionType::Shield:
      refreshHP();
      break;
    case eCardActionType::Respawn:
      refreshHP();
      // A respawn shows no text that could add a wait, so the delay reached so far is added
      // directly before the resurrection look starts.
      if (wait) wait->AddWaitTime(d);
      SetResurrection(wait);
      checkHP();
      break;
    case eCardActionType::PauseDefenseTime:
      mCard->mPauseDecreaseDefenseReaminCoolTime = a.boolValue;
      break;
    default:  // AttackCritical, ConditionFail, UseItemGlobalCooltimeEnd, PreResurrection, None
      break;
  }
  PushAction(std::move(action));
  return d;
}

// ---- buffs ----

void UIBattle_Card::AddBuff(std::int32_t id, std::int32_t damageFlags, eFUNCTION_TYPE function,
                            eSKILL_BUFF_TYPE type, float duration, float remain, float value,
                            WaitEventDelegate* wait) {
  if (IsServerRun() && mCard != nullptr) {
    // The server's buffs live on the card too, so that the card's values and the info window see
    // them.
    CS_CardBuffSync sync;
    sync.buff_id = id;
    sync.func_type = function;
    sync.buff_type = type;
    // The record gets the full duration only; the remaining time and the damage flags reach just
    // the icons.
    sync.duration = duration;
    sync.processValue = value;
    mCard->Sync_AddBuff(sync);
  }
  if (IsMarkerFunction(function)) {
    // The value is cut to a whole number with a floor of 1: 3.7 gives three icons and 0 gives one.
    // They share the id, so one RemoveBuff takes them all off.
    const int count = std::max(1, static_cast<int>(value));
    for (int i = 0; i < count; ++i)
      AddIcon(id, damageFlags, function, type, duration, remain, 1.0f, wait, false);
  } else {
    AddIcon(id, damageFlags, function, type, duration, remain, value, wait, false);
  }
  // The grids are laid out once after the last icon, not for each icon of a marker.
  if (m_BuffGrid) m_BuffGrid->Reposition();
  if (m_CardLarge && m_CardLarge->m_BuffGrid) m_CardLarge->m_BuffGrid->Reposition();
  mUIBuffChanged = true;
}

void UIBattle_Card::SyncClient_AddBuff(const CS_CardBuffSyncClient& buff) {
  if (mCard == nullptr) return;
  // The card makes the buff first and the icons are built from that result, not from the record. A
  // buff that joins midway therefore shows its own remaining time, for example 4 of 10 seconds.
  const Buff* made = mCard->SyncClient_AddBuff(buff);
  if (made == nullptr) return;
  // A counted buff or a marker shows as many icons as it counts.
  if (IsMarkerFunction(made->mFunction)) {
    const int count = std::max(1, static_cast<int>(made->ProcessValue));
    for (int i = 0; i < count; ++i) {
      AddIcon(made->mID, static_cast<std::int32_t>(made->mFlags), made->mFunction, made->mBuffType,
              made->Duration, made->RemainDuration(), 1.0f, nullptr, false);
    }
  } else {
    AddIcon(made->mID, static_cast<std::int32_t>(made->mFlags), made->mFunction, made->mBuffType,
            made->Duration, made->RemainDuration(), made->ProcessValue, nullptr, false);
  }
  if (m_BuffGrid) m_BuffGrid->Reposition();
  if (m_CardLarge && m_CardLarge->m_BuffGrid) m_CardLarge->m_BuffGrid->Reposition();
  mUIBuffChanged = true;
}

// Takes an icon from the host's pool for the small grid and a second one for the large view, then
// starts the effect where one is due. Grid layout and the changed flag are left to the callers,
// which may add several icons in a row.
void UIBattle_Card::AddIcon(std::int32_t id, std::int32_t damageFlags, eFUNCTION_TYPE function,
                            eSKILL_BUFF_TYPE type, float duration, float remain, float value,
                            WaitEventDelegate* wait, bool clientCopy) {
  if (mPageBattle == nullptr) return;
  UIBattle_Buff* icon = mPageBattle->PopBuff();
  if (icon == nullptr) return;
  // The counter gives later icons a higher sort value. It goes back to 0 after the maximum minus
  // 1, so the maximum itself is not handed out.
  mBuffSortCounter =
      mBuffSortCounter == std::numeric_limits<std::uint64_t>::max() - 1 ? 0 : mBuffSortCounter + 1;
  if (m_BuffGrid) {
    // A pooled icon can still carry the place, scale and layer of its last use, so all of them are
    // set again under this card's grid.
    icon->transform().SetParent(&m_BuffGrid->transform(), false);
    icon->transform().set_localPosition(engine::Vector3::zero);
    icon->transform().set_localScale(engine::Vector3::one);
    icon->gameObject().set_layer(gameObject().layer());
  }
  icon->Setup(this, false, id, function, type, duration, remain, value, mBuffSortCounter,
              BuffEffectName(function, damageFlags), wait, clientCopy);
  mUIBuffList.emplace_back(icon);
  // The large view holds its own copy of the icon.
  if (m_CardLarge) {
    if (UIBattle_Buff* large = mPageBattle->PopBuff()) {
      m_CardLarge->AddBuff(*large);
      // The copy shares the sort value, so both views can keep the same order, but it gets an
      // empty effect name: effects belong to the small icon.
      large->Setup(this, true, id, function, type, duration, remain, value, mBuffSortCounter,
                   std::string(), wait, true);
    }
  }
  if (icon->mEffectID.empty()) return;
  if (SkillFunctionBase::IsCountBuffFunction(function)) {
    // A counting buff shows its effect on a widget of its own, shared by name on the card.
    UIBattle_BuffEffect* effect = nullptr;
    // A widget is made only when no kept one has this name, so at most one can match.
    for (const auto& kept : mBuffEffects) {
      if (kept && kept->mEffectID == icon->mEffectID) effect = kept.get();
    }
    if (effect == nullptr) {
      effect = mPageBattle->PopBuffEffect();
      // With no widget left in the pool the icon stays on the card, just without its effect.
      if (effect == nullptr) return;
      effect->Setup(*this, icon->mEffectID);
      if (m_BuffEffectGrid) {
        effect->transform().SetParent(&m_BuffEffectGrid->transform(), false);
        effect->transform().set_localPosition(engine::Vector3::zero);
      }
      mBuffEffects.emplace_back(effect);
    }
    // RemoveBuff finds the widget through this link to give its count back.
    icon->mEffect = effect;
    if (!mCardIsLarge) icon->PlayEffect(false, "Hit", false);
    return;
  }
  const bool permanent = duration == UIBattle_Buff::kPermanentDuration;
  // The lasting look starts here for the defence effect and for buffs without a running time. A
  // duration of 0 plays "Hit"; one of 5 seconds or the permanent value does not, unless it is the
  // defence effect.
  if (!mCardIsLarge && (icon->mEffectID == "UI_CardDefense" || (duration <= 0.0f && !permanent))) {
    icon->PlayEffect(false, "Hit", false);
  }
}

// Icons with the same effect id share one entry in mPlayingBuffEffects, whose count tells
// StopBuffEffect when the lasting clone may end. The answered time is above 0 only for a one-shot
// emitter that reports a length.
float UIBattle_Card::PlayBuffEffect(UIBattle_Buff& icon, bool process, std::string_view emitter,
                                    bool ignoreReferenceCheck) {
  if (icon.mForLarge || icon.mEffectID.empty()) return 0.0f;
  // Counting buffs are turned away here for process plays, as their effect runs on a widget of its
  // own through PlayBuffEffectOn.
  if (process && SkillFunctionBase::IsCountBuffFunction(icon.mBuffFunctionType)) return 0.0f;
  const eCARD_STATE_TYPE state = SkillFunctionBase::GetStateType(icon.mBuffFunctionType);
  // Damage and heal states have no lasting look on the card; they show an effect only when the
  // buff processes.
  if (!process && (state == eCARD_STATE_TYPE::Damage || state == eCARD_STATE_TYPE::Heal))
    return 0.0f;
  auto it = std::find_if(mPlayingBuffEffects.begin(), mPlayingBuffEffects.end(),
                         [&](const auto& r) { return r.EffectID == icon.mEffectID; });
  if (it == mPlayingBuffEffects.end()) {
    mPlayingBuffEffects.push_back(PlayingBuffEffectReference{icon.mEffectID, 0, {}});
    it = std::prev(mPlayingBuffEffects.end());
  }
  ++it->RefCount;
  icon.mEffectShared = true;
  // A further icon only joins the running effect: it takes over the emitter name and starts
  // nothing.
  if (!ignoreReferenceCheck && it->RefCount != 1) {
    icon.mEmitterName = it->EmitterName;
    return 0.0f;
  }
  // A play that ignores the count must not add a holder to an effect already held: 1 becomes 2
  // above and returns to 1 here. A new entry keeps its count of 1.
  if (ignoreReferenceCheck && it->RefCount > 1) --it->RefCount;
  HomeEffectPort& effects = HomeEffectPort::Get();
  const bool defense = icon.mEffectID == "UI_CardDefense";
  if (!defense && mPageBattle != nullptr) {
    EffectInfo info;
    info.m_ID = icon.mEffectID;
    info.m_EffectType = eBattleEffectType::Buff;
    mPageBattle->LoadBattleEffect(info);
  }
  if (defense || emitter == "Hit") {
    // The lasting look: a kept clone, halted when the last icon using it stops.
    if (it->EmitterName.empty()) {
      // The defence effect uses its "Finish" emitter as the lasting look, whatever emitter the
      // caller asked for.
      it->EmitterName =
          effects.PlayEffectEmitterClone(icon.mEffectID, defense ? "Finish" : "Hit",
                                         CardEffectScale(), false, &m_CardRoot->gameObject(), true);
    }
    icon.mEmitterName = it->EmitterName;
    return 0.0f;
  }
  float seconds = 0.0f;
  // A one-shot play keeps no emitter name, so StopBuffEffect has nothing to halt for it.
  effects.PlayEffectEmitterCloneDelayed(icon.mEffectID, emitter, CardEffectScale(), false,
                                        &m_CardRoot->gameObject(), true, 0.0f, &seconds);
  return seconds;
}

void UIBattle_Card::StopBuffEffect(UIBattle_Buff& icon, bool forced) {
  // The flag makes each icon give its share back once; a second stop of the same icon does
  // nothing.
  if (!icon.mEffectShared) return;
  icon.mEffectShared = false;
  auto it = std::find_if(mPlayingBuffEffects.begin(), mPlayingBuffEffects.end(),
                         [&](const auto& r) { return r.EffectID == icon.mEffectID; });
  if (it == mPlayingBuffEffects.end()) return;
  // Forced ends the effect for all icons at once, and those that stop later find no entry.
  // Otherwise a count of 3 drops to 2 and the clone keeps running.
  it->RefCount = forced ? 0 : std::max(0, it->RefCount - 1);
  if (it->RefCount > 0) return;
  // The halt needs the id and emitter name held in the entry, so it must come before the erase.
  if (!it->EmitterName.empty()) HomeEffectPort::Get().HaltEffect(it->EffectID, it->EmitterName);
  mPlayingBuffEffects.erase(it);
}

float UIBattle_Card::PlayBuffEffectOn(UIBattle_BuffEffect& effect, std::string_view emitter) {
  HomeEffectPort& effects = HomeEffectPort::Get();
  if (mPageBattle != nullptr) {
    EffectInfo info;
    info.m_ID = effect.mEffectID;
    info.m_EffectType = eBattleEffectType::Buff;
    mPageBattle->LoadBattleEffect(info);
  }
  if (emitter == "Hit") {
    // The clone hangs on the widget instead of the card root, and a kept name means it is already
    // running, so repeated hits from several icons do not stack clones.
    if (effect.mEmitterName.empty()) {
      effect.mEmitterName = effects.PlayEffectEmitterClone(
          effect.mEffectID, "Hit", CardEffectScale(), false, &effect.gameObject(), true);
    }
    return 0.0f;
  }
  float seconds = 0.0f;
  effects.PlayEffectEmitterCloneDelayed(effect.mEffectID, emitter, CardEffectScale(), false,
                                        &effect.gameObject(), true, 0.0f, &seconds);
  return seconds;
}

void UIBattle_Card::HaltBuffEffect(UIBattle_BuffEffect& effect) {
  if (!effect.mEmitterName.empty())
    HomeEffectPort::Get().HaltEffect(effect.mEffectID, effect.mEmitterName);
  // An empty name lets the next "Hit" make a new clone.
  effect.mEmitterName.clear();
}

void UIBattle_Card::ReleaseBuffEffect(UIBattle_BuffEffect& effect) {
  // Must come first, because the halt still needs the effect id cleared on the next line. The
  // caller takes the widget out of mBuffEffects itself.
  HaltBuffEffect(effect);
  effect.mEffectID.clear();
  effect.mRefCount = 0;
  effect.mCard = nullptr;
  if (mPageBattle) mPageBattle->PushBuffEffect(&effect);
}

void UIBattle_Card::OnRemoveBuffFinished(UIBattle_Buff& icon) {
  if (mPageBattle) mPageBattle->PushBuff(&icon);
  if (m_BuffGrid) m_BuffGrid->Reposition();
}

void UIBattle_Card::RemoveBuff(std::int32_t id, WaitEventDelegate* wait,
                               Buff::eRemoveType removeType) {
  if (IsServerRun() && mCard != nullptr) mCard->Sync_RemoveBuff(id);
  // The large view holds its own icons, so it removes them itself and is told whether it is the
  // view being shown.
  if (m_CardLarge) m_CardLarge->RemoveBuff(id, removeType, wait, mCardIsLarge);
  bool removed = false;
  for (auto it = mUIBuffList.begin(); it != mUIBuffList.end();) {
    if (!*it || (*it)->mBuffID != id) {
      ++it;
      continue;
    }
    UIBattle_Buff& icon = **it;
    // The icon leaves the list before its removal plays, so searches by id or function no longer
    // find it while it fades. The loop goes on because a marker has several icons with this id.
    it = mUIBuffList.erase(it);
    removed = true;
    // A counting buff's widget goes once the last icon that shows it stops it.
    if (UIBattle_BuffEffect* effect = icon.mEffect.get()) {
      icon.mEffect = nullptr;  // its count is given back here, once
      if (effect->StopEffect(false)) {
        // Matched by pointer and dropped from the list before the release, so a widget returned to
        // the pool cannot be picked up again by AddIcon.
        std::erase_if(mBuffEffects, [effect](const auto& kept) { return kept.get() == effect; });
        ReleaseBuffEffect(*effect);
      }
    }
    // The icon returns to the pool through the callback when its removal is done, and the grid is
    // laid out again then.
    icon.Remove(
        removeType, wait, [this](UIBattle_Buff& done) { OnRemoveBuffFinished(done); },
        mCardIsLarge);
  }
  if (removed) {
    if (m_BuffGrid) m_BuffGrid->Reposition();
    mUIBuffChanged = true;
  }
}

void UIBattle_Card::ClearBuff() {
  if (m_CardLarge) m_CardLarge->ClearAll();
  // The list is emptied before the icons end, so their callbacks work on a card that already shows
  // no buffs.
  std::vector<engine::Ref<UIBattle_Buff>> icons = std::move(mUIBuffList);
  mUIBuffList.clear();
  for (auto& icon : icons) {
    if (UIBattle_Buff* buff = icon.get()) {
      // The link is cut without giving the count back, because all effect widgets are released
      // together below.
      buff->mEffect = nullptr;
      buff->RemoveImmediate([this](UIBattle_Buff& done) { OnRemoveBuffFinished(done); });
    }
  }
  for (auto& effect : mBuffEffects) {
    if (effect) ReleaseBuffEffect(*effect);
  }
  mBuffEffects.clear();
  // Ends what the icons left running, whatever the counts say, so no lasting clone outlives the
  // clear.
  for (const auto& ref : mPlayingBuffEffects) {
    if (!ref.EmitterName.empty()) HomeEffectPort::Get().HaltEffect(ref.EffectID, ref.EmitterName);
  }
  mPlayingBuffEffects.clear();
  if (IsServerRun() && mCard != nullptr) mCard->ClearBuff();
  // The local list keeps its entries through the loop, so this still tells whether there were
  // icons to remove.
  if (!icons.empty()) mUIBuffChanged = true;
}
