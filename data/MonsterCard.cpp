#include "data/MonsterCard.h"

#include <cstdint>

#include "data/CardInfoManager.h"
#include "kvl/data/Log.h"

bool FillMonsterCard(CS_MonsterCardData& card, std::string_view mob_id, int level, int enchant, int enchantplus,
                     int stage_step, bool log_unknown) {
  const CardInfo* info = CardInfoManager::Instance().GetInfoByStrKey(mob_id);
  if (info == nullptr) {
    if (log_unknown) KVL::Log::WriteWarning("Not fount CardInfo:{0}", mob_id);
    return false;
  }
  card.card_idn = info->IDN;
  card.level = static_cast<int16_t>(level);
  card.enchant = static_cast<uint8_t>(enchant);
  card.enchantplus = static_cast<uint8_t>(enchantplus);
  card.stage_step = stage_step;
  card.min_stat = 0;
  card.mob_secret_value = eCardSecretValueFlag::None;
  return true;
}
