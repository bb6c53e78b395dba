#pragma once
// GameItemInfoManager: the game-item table "TBL_GameItem" (server data, streaming, binary form),
// keyed by "IDN" and "ID". A row of IDN 0 is skipped with a warning; a further row of a loaded IDN
// is ignored silently.
#include <string_view>
#include <vector>

#include "data/GameItemInfo.h"
#include "kvl/data/DateTime.h"
#include "kvl/data/InfoManager.h"
#include "net/messages/CS_GameConfig_GameItemUpdate.h"

class GameItemInfoManager : public KVL::InfoManager<GameItemInfo, GameItemInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_GameItem"; }

  // False for an unknown item.
  bool HasFunction(int item_idn, eGameItem_FunctionType func_type) const;
  // The effect of count items used together: each further item adds OptionValueAdd more than the
  // one before. 0 for a count below 1 or no item.
  float GetBuffValue(int gameitem_idn, int count) const;
  static float GetBuffValue(const GameItemInfo* gameitem_info, int count);
  // The items whose deletion time is at or before time, in table order.
  std::vector<int> GetDeletedItemIdns(KVL::DateTime time) const;
  // The server's deletion time for one item; nothing for no update or an unknown item.
  void UpdateItemInfo(const CS_GameConfig_GameItemUpdate* update_data);
  // Every item back to "never deleted".
  void ResetUpdateInfoToOriginal();

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
