#pragma once
// PopupBattleResultProperty: the record POPUP_BattleResult is opened with, and one subclass per
// battle mode with the fields that mode's panel shows. The opener (the battle page, a stage screen
// after a sweep, the soul tower page, the home page) fills the subclass of the mode; the popup
// reads the base fields and hands the subclass's fields to the mode's panel.
//
//   auto record = std::make_unique<Popup_WorldDungeonResultProperty>(eBattleMode::WorldDungeon);
//   record->m_StartCount = 3;
//   record->m_Callback = finished;
//   POPUP_BattleResult::OpenPopup(std::move(record));
//
// Cards of a battle (m_BattleCardList, m_WinCards, ...) are the running battle's: the battle page
// keeps them alive until the popup's callback has run.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/CS_AccountLevelData.h"
#include "net/messages/CS_AchievementReward.h"
#include "net/messages/CS_ExpData.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/CS_SoulTower2_FloorData.h"
#include "net/messages/C_BattleDamageMeterDeckData.h"
#include "net/messages/Enums.h"
#include "ui/PopupProperty.h"

class Card;

class PopupBattleResultProperty : public PopupProperty {
 public:
  static constexpr const char* kPopupName = "POPUP_BattleResult";
  explicit PopupBattleResultProperty(eBattleMode mode) : m_BattleMode(mode) {
    m_PopupName = kPopupName;
  }

  eBattleMode m_BattleMode = eBattleMode::Simulation;
  std::vector<CS_RewardData> m_RewardList;
  std::vector<CS_RewardData> m_BattleEventRewardList;
  std::optional<CS_RewardApplyData> m_RewardApplyData;
  // None: the answer carried no experience.
  std::optional<CS_ExpData> m_ExpData;
  bool m_IsSweep = false;
  std::optional<CS_AccountLevelData> m_AccountLevelData;
  // None: no damage meter.
  std::optional<C_BattleDamageMeterDeckData> m_UserDamageMeterDeck;
  std::optional<C_BattleDamageMeterDeckData> m_EnemyDamageMeterDeck;

  // The play-time protection step applies to this result.
  bool HasAddictionProtect() const {
    return m_RewardApplyData && m_RewardApplyData->HasFlag(eRewardApplyFlags::HasAddictionProtect);
  }
};

// WorldDungeon or HeavenialDungeon.
class Popup_WorldDungeonResultProperty : public PopupBattleResultProperty {
 public:
  explicit Popup_WorldDungeonResultProperty(eBattleMode mode) : PopupBattleResultProperty(mode) {}
  std::int32_t m_DungeonIDN = 0;
  std::uint8_t m_StageIDX = 0;
  eDUNGEON_DIFFICULTY m_DungeonDifficulty = eDUNGEON_DIFFICULTY::None;
  std::int32_t m_StartCount = 0;  // stars earned
  std::int32_t m_DungeonRuneCount = 0;
  std::vector<CS_AchievementReward> m_CompleteAchievement;
};

class Popup_WorldDungeonSweepResultProperty : public PopupBattleResultProperty {
 public:
  explicit Popup_WorldDungeonSweepResultProperty(eBattleMode mode)
      : PopupBattleResultProperty(mode) {
    m_IsSweep = true;
  }
  std::uint8_t m_SweepDeckIdx = 0;
  std::int64_t m_SweepApplyKey = -1;
  std::int32_t m_DungeonRuneCount = 0;
};

class Popup_EventDungeonResultProperty : public PopupBattleResultProperty {
 public:
  Popup_EventDungeonResultProperty() : PopupBattleResultProperty(eBattleMode::EventDungeon) {}
  std::int32_t m_DungeonIDN = 0;
  std::uint8_t m_StageIDX = 0;
};

class Popup_EventDungeonSweepResultProperty : public PopupBattleResultProperty {
 public:
  Popup_EventDungeonSweepResultProperty() : PopupBattleResultProperty(eBattleMode::EventDungeon) {
    m_IsSweep = true;
  }
};

class Popup_DuelResultProperty : public PopupBattleResultProperty {
 public:
  Popup_DuelResultProperty() : PopupBattleResultProperty(eBattleMode::Duel) {}
  std::string m_DuelUserNickname;
  std::int64_t m_OldRank = 0;
  std::int64_t m_NewRank = 0;
  float m_BattleTime = 0;
};

class Popup_Duel2ResultProperty : public PopupBattleResultProperty {
 public:
  Popup_Duel2ResultProperty() : PopupBattleResultProperty(eBattleMode::Duel2) {}
  std::int32_t m_Round = 0;
  std::string m_EnemyNickName;
  std::vector<const Card*> m_BattleCardList;
};

class Popup_ArenaResultProperty : public PopupBattleResultProperty {
 public:
  Popup_ArenaResultProperty() : PopupBattleResultProperty(eBattleMode::Arena) {}
  std::string m_ArenaEnemyNickname;
  std::int32_t m_OldRanking = 0;
  std::int32_t m_NewRanking = 0;
  std::int32_t m_OldRatingPoint = 0;
  std::int32_t m_NewRatingPoint = 0;
  bool m_IsLeagueUp = false;
  float m_BattleTime = 0;
  eARENA_LEAGUE_TYPE m_League = eARENA_LEAGUE_TYPE::None;
  eARENA_LEAGUE_TIER m_Tier = eARENA_LEAGUE_TIER::None;
  std::uint8_t m_Division = 0;
};

class Popup_ArenaLabResultProperty : public PopupBattleResultProperty {
 public:
  Popup_ArenaLabResultProperty() : PopupBattleResultProperty(eBattleMode::ArenaLab) {}
  std::string m_EnemyNickname;
  std::int32_t m_WinCount = 0;
};

class Popup_PvPResultProperty : public PopupBattleResultProperty {
 public:
  Popup_PvPResultProperty() : PopupBattleResultProperty(eBattleMode::PvPBattle) {}
  float m_BattleTime = 0;
  std::string m_WinNickName;
  std::string m_DefeatNickname;
  std::int32_t m_WinCount = 0;
  std::int32_t m_DefeatCount = 0;
  bool m_IsDraw = false;
  std::vector<const Card*> m_WinCards;
  std::vector<const Card*> m_DefeatCards;
};

class Popup_RaidProperty : public PopupBattleResultProperty {
 public:
  Popup_RaidProperty() : PopupBattleResultProperty(eBattleMode::Raid) {}
  std::int32_t m_PlayerCount = 0;
  std::int32_t m_SelectTimeout = 0;  // seconds
  bool m_IsStepReward = false;
  eRAID_CONTENT_TYPE m_ContentType = eRAID_CONTENT_TYPE::None;
  float m_AddictionRate = 1;
};

class Popup_SoulTowerProperty : public PopupBattleResultProperty {
 public:
  Popup_SoulTowerProperty() : PopupBattleResultProperty(eBattleMode::SoulTower) {}
  std::int32_t m_ClearFloor = 0;
  float m_TimeSeconds = 0;
};

// Its own sweep flag: the base m_IsSweep is not read for this mode.
class Popup_SoulTower2Property : public PopupBattleResultProperty {
 public:
  Popup_SoulTower2Property(bool isFirstClear, CS_SoulTower2_FloorData floor)
      : PopupBattleResultProperty(eBattleMode::SoulTower2),
        m_FlootData(std::move(floor)),
        m_IsFirstClear(isFirstClear) {}
  CS_SoulTower2_FloorData m_FlootData;
  bool m_IsFirstClear = false;
  bool m_IsSweep = false;
};

class Popup_GuildCrackBossProperty : public PopupBattleResultProperty {
 public:
  Popup_GuildCrackBossProperty() : PopupBattleResultProperty(eBattleMode::RaidGuildCrackBoss) {}
  std::int32_t m_RaidIdn = 0;
  bool m_IsDefeat = false;  // the boss fell
  std::int32_t m_Damage = 0;
};

class Popup_StackDamageRaidProperty : public PopupBattleResultProperty {
 public:
  Popup_StackDamageRaidProperty() : PopupBattleResultProperty(eBattleMode::GuildRaidBoss2) {}
  std::int32_t m_RaidIDN = 0;
  bool m_IsBossKill = false;
  std::int32_t m_Damage = 0;
};

class Popup_TrainingCenterProperty : public PopupBattleResultProperty {
 public:
  Popup_TrainingCenterProperty() : PopupBattleResultProperty(eBattleMode::TrainingCenter) {}
  std::int32_t m_TotalDamage = 0;
  std::int32_t m_TotalRanker = 0;
  std::int32_t m_CurrentRanking = 0;
};
