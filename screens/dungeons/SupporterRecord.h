#pragma once
// SupporterRecord: one supporter card offered on the battle preparation page, of one of the five
// kinds the server sends. The kind is the record's class, so a selection carries it with it.
#include <cstdint>
#include <optional>
#include <variant>

#include "net/messages/CS_CardBaseShortData.h"
#include "net/messages/CS_GuildSupportShortCardData.h"
#include "net/messages/CS_SupportFriendCardData.h"
#include "net/messages/CS_SupportGMCardData.h"
#include "net/messages/CS_SupportGuildFriendCardData.h"
#include "net/messages/CS_SupportMercenaryCardData.h"

using SupporterRecord =
    std::variant<CS_SupportFriendCardData, CS_SupportGMCardData, CS_SupportMercenaryCardData,
                 CS_SupportGuildFriendCardData, CS_GuildSupportShortCardData>;

// The card part every kind shares.
inline const CS_CardBaseShortData& SupporterCard(const SupporterRecord& record) {
  return std::visit([](const auto& r) -> const CS_CardBaseShortData& { return r; }, record);
}

template <class T>
const T* SupporterAs(const std::optional<SupporterRecord>& record) {
  return record ? std::get_if<T>(&*record) : nullptr;
}

// The same offer: same kind, same owner and same card.
bool SameSupporter(const SupporterRecord& a, const SupporterRecord& b);
