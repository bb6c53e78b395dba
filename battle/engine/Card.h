#pragma once
// Card: one card in a battle: its record, HP and shield, gauge, skills, buffs and the card actions
// that the battle leaves on it for the screen to play.
//
// Stats are computed when read (the record value, plus the card's flat and ratio functions), so a
// buff changes them at once. HP is kept within the current maximum. The gauge fills at the card's
// speed; a full gauge makes the card "ready" unless it casts or is stunned, asleep or frozen.
//
// Sections: identity · stats · gauge · function values and buffs · skills · life · targeting and AI
// · card actions · meters · server mirrors.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/engine/ActSkill.h"
#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Buff.h"
#include "battle/engine/CardMeterBase.h"
#include "battle/engine/SkillBase.h"
#include "net/messages/CS_CardBaseData.h"
#include "net/messages/CardAction.h"
#include "net/messages/Enums.h"

class Battle;
class CardDeck;
struct CardDesign;
struct CS_CardStateSync;
struct CS_CardActions;
struct CS_CardBuffSync;
struct CS_CardBuffSyncClient;
struct CS_CardActiveSkillSync;
struct CS_CardPassiveSkillSync;
struct CS_CardActSkillSync;

class Card {
 public:
  Card(const CS_CardBaseData& data, eBATTLE_CARD_TYPE type);
  ~Card();
  Card(const Card&) = delete;
  Card& operator=(const Card&) = delete;

  // ---- identity ---------------------------------------------------------------------------------
  CS_CardBaseData m_CardData;
  eBATTLE_CARD_TYPE m_BattleCardType;
  int m_Index = 0;
  Battle* mBattle = nullptr;
  CardDeck* mDeck = nullptr;
  const CardDesign* mDesign = nullptr;
  std::string m_CardEffectID;
  std::string m_PlayerName;
  std::int32_t m_PlayerSeasonBadgeIdn = 0;
  std::int64_t mPlayerIdx = 0;
  eCardSecretValueFlag m_SecretValue = eCardSecretValueFlag::None;
  // The auto-skill attributes of the card's record, when the record carries them.
  std::optional<eCARD_ATTRIBUTE_FLAG> mAttribute;
  float mMinStat = 0;      // monsters: each stat at least this share of the record's value
  bool mRGCBCard = false;  // the crack-boss server sets this card's HP
  // The worn equipment sets that have a skill effect, and those of them whose skill the card has.
  std::vector<std::int32_t> mEquipmentSetList;
  std::vector<std::int32_t> mActivatedSetSkillList;

  bool IsContainSecretValue(eCardSecretValueFlag flag) const;
  bool IsRGCBCard() const { return mRGCBCard; }
  // Cards that the player commands by hand when auto battle is off.
  bool IsManualCardType() const;
  bool IsActivatedSetSkill(std::int32_t set_idn) const;
  bool IsActivatedSetSkill() const { return !mActivatedSetSkillList.empty(); }
  bool IsExistsSetSkill(std::int32_t set_idn) const;
  std::uint8_t BattleIndex() const;  // the card's side
  std::int32_t Level() const { return m_CardData.level; }
  eCARD_RACE_TYPE Race() const;
  eCARD_TYPE MainType() const;

  // ---- stats ------------------------------------------------------------------------------------
  std::int32_t m_HP = 0;
  float m_ActiveTime = 0;  // seconds to fill the gauge at normal speed

  std::int32_t HP() const { return m_HP; }
  std::int32_t HPMax() const;
  void SetHPMax(std::int32_t value);  // fixes the maximum (server sync); HP stays within it
  std::int32_t Shield() const;
  std::int32_t AttackPower() const;
  std::int32_t DefensePower() const;
  float HPPercent() const;  // 0 to 100
  bool IsDead() const { return m_HP < 1; }
  std::int32_t FightingPower() const { return m_CardData.fighting_power; }

  // ---- gauge ------------------------------------------------------------------------------------
  std::int64_t mGaugeProgress = 0;
  std::int64_t mGaugeFull = 1;
  std::int64_t mReadyMs = 0;       // battle time at which the gauge filled
  bool mActivated = false;         // handed out by FindActivatedCard, command not yet given
  bool m_ManualActivated = false;  // activated, then put aside by the player for another card

  float GetActiveTimePercent() const;  // 0 to 1
  void SetElapseActiveTime(float seconds);
  void ResetActiveTime();
  bool IsGaugeFull() const { return mGaugeProgress >= mGaugeFull; }
  // Stunned, asleep or frozen: no gauge, no casting, no command.
  bool IsDisabled() const;
  bool IsReady() const {
    return !IsDead() && IsGaugeFull() && mCastingSkill == nullptr && !IsDisabled();
  }

  // ---- function values and buffs
  // ------------------------------------------------------------------
  std::vector<Buff> mBuffList;  // in the order they were added

  // The card's value of a function: its fixed value (equipment, sets, leader and deck buffs) plus
  // its buffs of that function; a counted buff adds its count. 0 when none. When the server has
  // sent function values, those alone.
  float GetFunctionValue(eFUNCTION_TYPE function) const;
  // The value as rules read it: within the status-function bounds unless the legacy flag is set.
  double ReadFunction(eFUNCTION_TYPE function) const;
  double FunctionSum(eFUNCTION_TYPE function) const;
  void AddStaticFunctionValue(eFUNCTION_TYPE function, double value);
  void ClearFunctionValue();
  bool HasFunction(eFUNCTION_TYPE function) const { return FunctionSum(function) > 0; }
  Buff* GetBuff(std::int32_t id);
  const Buff* GetBuff(std::int32_t id) const;
  Buff* FindBuff(eFUNCTION_TYPE function);

  // ---- skills -----------------------------------------------------------------------------------
  std::vector<std::unique_ptr<ActiveSkillBase>> mActiveSkillList;
  std::vector<std::unique_ptr<SkillBase>> mPassiveSkillList;
  std::vector<std::unique_ptr<ActSkill>> mDynamicSkillList;
  ActiveSkillBase* mCastingSkill = nullptr;
  Card* mCastingTarget = nullptr;
  int mLastUsedSkillIndex = -1;
  bool mAutoFirstSkillPending = false;

  ActiveSkillBase* GetActiveSkill(int index);
  // Any skill of the card by index: active, passive or dynamic.
  SkillBase* FindSkill(int index);
  // The dynamic skill for a trigger from this source, added with the next index when new.
  ActSkill* RegisterDynamicSkill(const SkillDesign& fired, eFUNCTION_TYPE trigger,
                                 std::int32_t source_skill_idn, std::int32_t source_action_index);

  // ---- defence ----------------------------------------------------------------------------------
  std::int32_t mFireDefenseBuffId = 0;
  std::int64_t mDefenseCoolRemainMs = 0;
  std::int64_t mDefenseCoolFullMs = 0;
  bool mPauseDecreaseDefenseReaminCoolTime = false;

  // ---- life -------------------------------------------------------------------------------------
  std::int64_t mAutoResurrectionWaitTime = 0;  // milliseconds until an auto-revive; 0 none
  bool mWaitResurrection = false;
  float mPreResurrectionHP = 0;

  // HP within 0 .. (clamp_to_max ? HPMax : INT32_MAX), with no action and no trigger.
  void SetHP(std::int32_t value, bool clamp_to_max);
  // Dies: HP and shield 0, casting cancelled, buffs cleared, a Dead card action; an auto-revive
  // buff starts its wait instead of the card staying dead.
  void SetDead(Card* killer, eBattleAllDeadType type);
  // For callers that set HP themselves (server sync): the death rules for a card at HP 0.
  void CheckDieAct();
  // The screen's resurrection of a card (crack boss): waits no more, HP from value (or that share
  // of max HP with ratio).
  void PreResurrection();
  void SetResurrection(float value, bool ratio);
  bool IsWaitingResurrection() const { return mWaitResurrection; }

  // ---- targeting and AI
  // --------------------------------------------------------------------------- HP 1 or more and
  // not frozen.
  bool CanTargeting() const;
  bool CanTargeting(const SkillBase& skill, const Card& owner) const;
  bool HasSkillConditionState(const SkillBase* skill) const;
  bool IsConditionMatch(const SkillConditionPart& part) const;
  // The card AI's command: Skill with its eligible targets, or Attack with at most one enemy.
  eCOMMAND_TYPE FindAI_Fire(SkillBase*& skill, std::vector<Card*>& targets);

  // ---- card actions
  // -------------------------------------------------------------------------------
  std::vector<std::unique_ptr<CardAction>> mCardActionList;
  // Appends a copy of the action (a record from the battle's pool) and tells the action log.
  void AddCardAction(const CardAction& action);
  // A card action of that type with no skill (skill_index 255) and nothing else set.
  static CardAction MakeAction(eCardActionType type, std::uint8_t skill_index = 255);
  // Gives a played action back to the battle's pool (null is ignored).
  void PUSH_CardAction(std::unique_ptr<CardAction> action);
  void ClearActions();

  // ---- meters
  // -------------------------------------------------------------------------------------
  std::vector<CardMeterBase> mMeterList;
  std::function<void(Card&, const CardMeterBase&)> mOnCardMeterAddCallback;
  void AddMeter(eCardMeterTypeFlag type, std::int32_t value, const Card* source);

  // ---- server mirrors
  // -------------------------------------------------------------------------------
  std::vector<std::pair<eFUNCTION_TYPE, float>> mServerFunctionValues;
  bool mHasServerFunctionValues = false;
  std::optional<std::int32_t> mSyncHPMax;

  void Sync_CardState(const CS_CardStateSync& state);
  void Sync_CardActions(const CS_CardActions& actions);
  void Sync_SkillFunction(eFUNCTION_TYPE function, float value);
  void Sync_AddBuff(const CS_CardBuffSync& buff);
  // A resumed battle's buff, rebuilt from its record: its skill's action gives its function, kind
  // and value; the record its source, times and process values. None when the skill or action is
  // not in the tables (reported).
  const Buff* SyncClient_AddBuff(const CS_CardBuffSyncClient& buff);
  void Sync_RemoveBuff(std::int32_t buff_id);
  void Sync_FireDefenseCooltime(std::int32_t buff_id, float cool_time, float remain);
  void FireDefense(float value, bool with_buff);
  void DoActiveSkillSync(const std::vector<CS_CardActiveSkillSync>& list);
  // The server's passive skills of the card: a skill the card lacks is reported and skipped.
  void DoPassiveSkillSync(const std::vector<CS_CardPassiveSkillSync>& list);
  // The server's linked skills: each one's remaining cool time, by its source and fired skill.
  void DoActSkillSync(const std::vector<CS_CardActSkillSync>& list);
  void ClearBuff();

 private:
  friend class Battle;
  friend class SkillResolver;

  std::vector<std::pair<eFUNCTION_TYPE, double>> mStaticValues;
  bool mDeathHandled = false;
  std::optional<std::int32_t> mHPMaxOverride;
};
