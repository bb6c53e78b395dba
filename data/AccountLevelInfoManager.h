#pragma once
// AccountLevelInfoManager: the account-level table "TBL_AccountLevel" (server data, streaming,
// binary form), keyed by "Level". A row of level 0 is skipped with a warning; a row of a loaded
// level is merged into it.
#include <optional>
#include <string_view>
#include <vector>

#include "data/AccountLevelInfo.h"
#include "kvl/data/InfoManager.h"
#include "net/messages/CS_ClientUnlockContent.h"

class AccountLevelInfoManager : public KVL::InfoManager<AccountLevelInfo, AccountLevelInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_AccountLevel"; }

  // The first level in file order whose Exp is above exp; null beyond the last level.
  const AccountLevelInfo* GetInfoByExp(int exp) const;
  // Every unlock of every level, in file and entry order; none when no level unlocks anything.
  std::optional<std::vector<CS_ClientUnlockContent>> GetUnlockContentList() const;
  // The first level in file order that unlocks exactly this content; -1 when none.
  int GetAllowContentLevel(std::string_view contents) const;
  // False for a content that no level unlocks.
  bool IsAllowContent(std::string_view contents, int account_level) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;

 private:
  const AccountLevelInfo* FindUnlocking(std::string_view contents) const;
};
