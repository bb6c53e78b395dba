/*
 * Holds the layout of one main content's icon and label, and the names by which the XML refers to
 * the content types.
 */
#pragma once
// MainContentsIconInfo: where the home screen places the icon and label of one main content, from
// "TBC_MainContentsIcon".
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Vector2.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/InfoBase.h"

// The numbers are part of the data format: MainContentsIconInfoManager uses them as row keys, and
// a row may give the number instead of the name, as "6" for SoulTower. Renumbering would change
// which content such a row means.
enum class eMainContentsType : int32_t {
  None = 0,
  WorldDungeon = 1,
  EventDungeon = 2,
  Raid = 3,
  Duel = 4,
  Arena = 5,
  SoulTower = 6,
  HallOfFame = 7,
};

class MainContentsIconInfo : public KVL::InfoBase {
 public:
  eMainContentsType MainContentsType = eMainContentsType::None;
  engine::Vector2 IconPosition;
  engine::Vector2 TextPosition;
  bool TextEnable = true;

  void Load(KVL::XmlSelector& node) override;
  // Appended data changes nothing in an entry that is already loaded.
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}
};

// Ties the spelling in the XML to the values; a new content type needs an entry here to be read by
// its name.
template <>
struct KVL::EnumNames<eMainContentsType> {
  using E = eMainContentsType;
  static constexpr std::string_view TypeName = "eMainContentsType";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"None", E::None},
                                                               {"WorldDungeon", E::WorldDungeon},
                                                               {"EventDungeon", E::EventDungeon},
                                                               {"Raid", E::Raid},
                                                               {"Duel", E::Duel},
                                                               {"Arena", E::Arena},
                                                               {"SoulTower", E::SoulTower},
                                                               {"HallOfFame", E::HallOfFame}};
};
