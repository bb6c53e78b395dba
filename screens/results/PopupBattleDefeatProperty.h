/*
 * Plain data that an opener fills and then gives to the popup together with its ownership. The
 * base constructor sets the mode and the popup's name, and the subclasses add fields with neutral
 * defaults, so a field left unfilled reads as zero, empty or None. Subclasses for a single mode
 * fix it in their constructor, which keeps record type and mode in step; the world dungeon one
 * takes it as an argument because it serves two modes.
 */
#pragma once
// PopupBattleDefeatProperty: the record POPUP_BattleDefeat is opened with, and one subclass per
// battle mode with the fields that mode's defeat panel shows (see PopupBattleResultProperty.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/CS_ExpData.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/C_BattleDamageMeterDeckData.h"
#include "net/messages/Enums.h"
#include "ui/PopupProperty.h"

// A forward declaration is enough, as the records hold only pointers to cards.
class Card;

class PopupBattleDefeatProperty : public PopupProperty {
 public:
  static constexpr const char* kPopupName = "POPUP_BattleDefeat";
  explicit PopupBattleDefeatProperty(eBattleMode mode) : m_BattleMode(mode) {
    // Assigned in the body because the member belongs to PopupProperty and cannot stand in this
    // class's initializer list.
    m_PopupName = kPopupName;
  }

  eBattleMode m_BattleMode = eBattleMode::Simulation;
  std::vector<CS_RewardData> m_RewardList;
  std::optional<CS_RewardApplyData> m_RewardApplyData;
  // Not optional, unlike in the result record: an answer without experience looks the same here as
  // a default CS_ExpData.
  CS_ExpData m_ExpData;
  std::optional<C_BattleDamageMeterDeckData> m_UserDamageMeterDeck;
  std::optional<C_BattleDamageMeterDeckData> m_EnemyDamageMeterDeck;

  // The data is tested before its flag is read, so a record without reward data gives false.
  bool HasAddictionProtect() const {
    return m_RewardApplyData && m_RewardApplyData->HasFlag(eRewardApplyFlags::HasAddictionProtect);
  }
};

// WorldDungeon or HeavenialDungeon.
class Popup_WorldDungeonDefeatProperty : public PopupBattleDefeatProperty {
 public:
  explicit Popup_WorldDungeonDefeatProperty(eBattleMode mode) : PopupBattleDefeatProperty(mode) {}
  std::int32_t m_DungeonIDN = 0;
  std::uint8_t m_StageIDX = 0;
  eDUNGEON_DIFFICULTY m_DungeonDifficulty = eDUNGEON_DIFFICULTY::None;
};

class Popup_EventDungeonDefeatProperty : public PopupBattleDefeatProperty {
 public:
  Popup_EventDungeonDefeatProperty() : PopupBattleDefeatProperty(eBattleMode::EventDungeon) {}
  std::int32_t m_DungeonIDN = 0;
  std::uint8_t m_StageIDX = 0;
};

// The raid defeat panel ends the battle through m_BattleFinish, not through m_Callback.
class Popup_RaidDefeatProperty : public PopupBattleDefeatProperty {
 public:
  Popup_RaidDefeatProperty() : PopupBattleDefeatProperty(eBattleMode::Raid) {}
  delegatePopupCallback m_BattleFinish;
};

class Popup_DuelDefeatProperty : public PopupBattleDefeatProperty {
 public:
  Popup_DuelDefeatProperty() : PopupBattleDefeatProperty(eBattleMode::Duel) {}
  std::int64_t m_OldRank = 0;
  float m_BattleTime = 0;
  std::string m_DuelUserName;
};

class Popup_Duel2DefeatProperty : public PopupBattleDefeatProperty {
 public:
  Popup_Duel2DefeatProperty() : PopupBattleDefeatProperty(eBattleMode::Duel2) {}
  std::int32_t m_Round = 0;
  std::string m_EnemyNickName;
  // Borrowed pointers: the record neither copies nor frees the cards, so they must outlive its
  // use. The same goes for the two card lists of the PvP record.
  std::vector<const Card*> m_BattleCardList;
};

class Popup_ArenaDefeatProperty : public PopupBattleDefeatProperty {
 public:
  Popup_ArenaDefeatProperty() : PopupBattleDefeatProperty(eBattleMode::Arena) {}
  std::int32_t m_Ranking = 0;
  float m_BattleTime = 0;
  std::string m_EnemyNickname;
  // Both ratings are kept, so the change can be worked out from the record: 1200 and 1185 give
  // -15.
  std::int32_t m_OldRatingPoint = 0;
  std::int32_t m_NewRatingPoint = 0;
  eARENA_LEAGUE_TIER m_Tier = eARENA_LEAGUE_TIER::None;
  std::uint8_t m_Division = 0;
  bool m_IsLeagueDown = false;
};

class Popup_PvPDefeatProperty : public PopupBattleDefeatProperty {
 public:
  Popup_PvPDefeatProperty() : PopupBattleDefeatProperty(eBattleMode::PvPBattle) {}
  float m_BattleTime = 0;
  std::string m_WinNickName;
  std::string m_DefeatNickname;
  std::int32_t m_WinCount = 0;
  std::int32_t m_DefeatCount = 0;
  std::vector<const Card*> m_WinCards;
  std::vector<const Card*> m_DefeatCards;
};

class Popup_SoulTower2DefeatProperty : public PopupBattleDefeatProperty {
 public:
  // The floor is a constructor argument, so a record cannot be made without one, and explicit
  // keeps a bare number from turning into a record.
  explicit Popup_SoulTower2DefeatProperty(std::int32_t floor)
      : PopupBattleDefeatProperty(eBattleMode::SoulTower2), m_Floor(floor) {}
  std::int32_t m_Floor = 0;
};

class Popup_ArenaLabDefeatProperty : public PopupBattleDefeatProperty {
 public:
  Popup_ArenaLabDefeatProperty() : PopupBattleDefeatProperty(eBattleMode::ArenaLab) {}
  std::string m_EnemyNickname;
  std::int32_t m_DefeatCount = 0;
};
