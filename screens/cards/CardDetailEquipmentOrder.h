#pragma once
// The card detail's equipment sort, named by the popup and its equipment list alike: the popup's
// header takes it from here, without the list's header. All shows every socket.
#include <cstdint>

enum class eCardDetailEquipmentOrder : int32_t { All = 0, Weapon = 1, Armor = 2, Accessory = 3 };
