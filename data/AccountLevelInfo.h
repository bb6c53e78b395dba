#pragma once
// AccountLevelInfo: one account level of "TBL_AccountLevel": the experience at which it ends, the
// stamina cap and the contents it unlocks on the client. A level may be written on several rows;
// each further row may raise nothing but a non-zero Exp or MaxSP, and adds one more unlock.
#include <string>
#include <vector>

#include "kvl/data/InfoBase.h"

class AccountLevelInfo : public KVL::InfoBase {
 public:
  struct ClientUnlockData {
    std::string ContentName;
    bool ShowUnlockPopup = true;
  };

  int Level = 0;
  int Exp = 0;
  int MaxSP = 0;
  std::vector<ClientUnlockData> ClientUnlockContentList;

  bool IsValid() const override { return Level > 0; }
  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& node) override;

 private:
  // A "ClientUnlockContent" that is empty or begins with "#" unlocks nothing.
  void AddUnlock(KVL::XmlSelector& node);
};
