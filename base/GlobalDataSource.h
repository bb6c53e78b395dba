#pragma once
// GlobalDataSource: what GlobalData reads of the design tables and the player models: names and
// grades by IDN for reward texts and inline tags, a card's leader buffs, the point configurations
// and the server's version. The tables and player-model issues fill it with one subclass at
// start-up (GlobalData::SetSource); tests give fakes. This base answers as the client does with
// empty tables and no login: every name is empty, no row has a grade, and the server's version is
// the client's own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvl/data/Version.h"

enum class ePOINT_TYPE : std::uint8_t;
enum class eARENA_LEAGUE_TYPE : std::uint8_t;
enum class eARENA_LEAGUE_TIER : std::uint8_t;

class GlobalDataSource {
 public:
  // An equipment-grade reward value: the grade it stands for and its kind (1 jewel, 2 resource).
  struct EquipmentGradeValue {
    int grade = 0;
    int kind = 0;
  };
  // One leader buff of a card: the function type by name and its value.
  struct FunctionValue {
    std::string type;
    float value = 0.0f;
  };
  // The player's configuration of a point type (its tooltip variant and automatic charging).
  struct PointConfig {
    std::string tooltip_post_fix;
    bool IsAutoCharge = false;
    int auto_charge_time = 0;  // seconds between charges
    int auto_charge_count = 0;
  };

  virtual ~GlobalDataSource() = default;

  // Names by IDN: the table's fallback text for an unknown row.
  virtual std::string CardName(int /*idn*/) const { return {}; }
  virtual std::string EquipmentName(int /*idn*/) const { return {}; }
  virtual std::string GachaName(int /*idn*/) const { return {}; }
  virtual std::string GiftBoxName(int /*idn*/) const { return {}; }
  virtual std::string GameItemName(int /*idn*/) const { return {}; }
  virtual std::string UseItemName(int /*idn*/) const { return {}; }
  virtual std::string DungeonName(int /*idn*/) const { return {}; }
  virtual std::string RaidBossName(int /*idn*/) const { return {}; }
  virtual std::string ItemMixName(int /*idn*/) const { return {}; }
  virtual std::string ProfileTitle(int /*badge_idn*/) const { return {}; }
  virtual std::string ArenaLeagueName(eARENA_LEAGUE_TYPE /*league*/) const { return {}; }
  virtual std::string ArenaTierName(eARENA_LEAGUE_TIER /*tier*/, int /*division*/) const {
    return {};
  }

  // Grades: none when the table has no such row.
  virtual std::optional<int> CardGrade(int /*idn*/) const { return std::nullopt; }
  virtual std::optional<int> EquipmentGrade(int /*idn*/) const { return std::nullopt; }
  virtual EquipmentGradeValue EquipmentGradeOf(int value) const { return {value, 0}; }
  virtual std::string CardGradeDesc(int /*grade*/) const { return {}; }
  virtual std::string EquipmentGradeDesc(int /*grade*/) const { return {}; }

  // The function type's name as the battle vocabulary spells it; none for None or an unknown text.
  virtual std::optional<std::string> FunctionTypeName(std::string_view /*text*/) const {
    return std::nullopt;
  }
  // The card's leader buffs in table order; none for an unknown card.
  virtual std::optional<std::vector<FunctionValue>> LeaderBuffs(int /*card_idn*/) const {
    return std::nullopt;
  }

  virtual PointConfig GetPointConfig(ePOINT_TYPE /*point*/) const { return {}; }
  // The server's version from the login answer; none until then (the client's version applies).
  virtual std::optional<KVL::Version> ServerVersion() const { return std::nullopt; }
};
