#pragma once
// PlayerPort: what popups and the common widgets ask of the player models (PlayerData and its
// server configurations, the card, equipment, item, buff, profile, friend and guild models, and the
// battle configuration). Before a login no flag is set, no offer shows, the player owns nothing and
// no buff is active.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ServicePort.h"
#include "net/messages/CS_GameBuffData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"

struct CS_CardData;
struct CS_CardPieceData;
struct CS_EquipmentExpandData;
struct CS_PriorityRequireItemData;

class PlayerPort : public ServicePort<PlayerPort> {
 public:
  // ---- PlayerData: the server's game configuration and the package offers
  // True when any of the bits is set in the server's game configuration flags.
  virtual bool HasGameConfigFlag(eGameConfigFlag /*flags*/) { return false; }
  // The package-offer check for a condition and a popup or page name.
  virtual void CheckPackagePopupShowCondition(eIAPPackagePopupCondition /*condition*/,
                                              std::string_view /*name*/) {}
  // How many of the reward the player holds.
  virtual int GetHaveItemCount(const CS_RewardData& /*reward*/) { return 0; }
  // The first requirement the player can pay for that play count; none when it is free. The
  // entries keep their play-count limits, which decide which of them apply.
  virtual std::optional<CS_RewardData> FindRequireItem(
      const std::vector<CS_PriorityRequireItemData>& /*requirements*/, int /*playCount*/) {
    return std::nullopt;
  }

  // ---- cards (PlayerCardData); records stay the model's, valid until it changes
  virtual const CS_CardData* GetCard(int /*cardIdn*/) { return nullptr; }
  virtual const CS_CardPieceData* GetCardPiece(int /*cardIdn*/) { return nullptr; }
  // The player owns the card or has a made-card record of it.
  virtual bool IsMakedRecordCard(int /*cardIdn*/) { return false; }
  virtual int CardMaxEnchant() { return 0; }

  // ---- equipment (PlayerEquipData)
  virtual const CS_EquipmentExpandData* FindExpandEquipData(int /*expandIdn*/) { return nullptr; }
  virtual int GetPossessionCount(int /*equipmentIdn*/) { return 0; }
  // One line per ability of the equipment at the upgrade value.
  virtual std::string GetAbilityDesc(int /*equipmentIdn*/, int /*upgrade*/, bool /*withLinks*/) {
    return {};
  }
  // Localised "COMMON_EquipGrade_{0}" and the equipment's kind.
  virtual std::string GetGradeDesc(int /*grade*/) { return {}; }
  virtual std::string GetEquipmentType(int /*equipmentIdn*/) { return {}; }

  // ---- items (PlayerGameItemData, PlayerUseItemData): the counts held
  virtual int GameItemCount(int /*gameItemIdn*/) { return 0; }
  virtual int UseItemCount(int /*useItemIdn*/) { return 0; }

  // ---- game buffs (PlayerGameBuffData)
  // The player's cached buffs of the type (possibly none).
  virtual std::vector<CS_GameBuffData> GetBuff(eGameBuffType /*type*/) { return {}; }
  virtual bool IsDiscountGameBuff(eGameBuffType type);
  // The buff's icon category by its enumerator name (eGameBuffIconCategory).
  virtual std::string GetBuffCategory(const CS_GameBuffData& buff);
  // The value with the summed percent applied (a discount lowers it), rounded, never below 0.
  virtual int CalcBuffValue(int value, double percent, bool isDiscount);
  // The tooltip title of a category for the buffs (empty when their sum is not above 0), and one
  // line per buff as the sub-text.
  virtual std::string GameBuffTooltip(std::string_view /*category*/,
                                      const std::vector<CS_GameBuffData>& /*buffs*/,
                                      std::string& subText) {
    subText.clear();
    return {};
  }

  // ---- profile, friends and guild (PlayerProfileData, PlayerFriendData, PlayerGuildData)
  virtual bool ProfileAvailable() { return false; }
  // Locks input and asks for the player's profile; the answer opens the profile popup.
  virtual void OpenPopupProfile(std::string_view /*nickname*/) {}
  // The badge row's icon id; empty for a badge the table lacks.
  virtual std::string BadgeIconID(int /*badgeIdn*/) { return {}; }
  // Whether the in-game friend of that nickname is online; none when no friend has it.
  virtual std::optional<bool> FriendOnline(std::string_view /*nickname*/) { return std::nullopt; }
  virtual eFriendFlag FriendConfigFlags() { return eFriendFlag::None; }
  // The flags of the guild member of that nickname; none when no member has it.
  virtual std::optional<eGuildUserFlag> GuildMemberFlags(std::string_view /*nickname*/) {
    return std::nullopt;
  }
  virtual int GuildPoint() { return 0; }
  // The guild battle screen a jump opens on (2 crack boss, 3 boss raid).
  virtual void SetLastSelectedGuildBattleType(int /*type*/) {}

  // ---- battle configuration (BattleData)
  virtual float UseItemGlobalCoolTime() { return 0.0f; }
};
