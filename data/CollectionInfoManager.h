#pragma once
// CollectionInfoManager: the collection table "TBL_Collection" (server data, streaming, binary
// form), keyed by "IDN" and "ID". A row of IDN 0 is skipped with a warning; a row of a loaded IDN
// adds to that collection; a new collection needs an "ID".
#include <string_view>
#include <vector>

#include "data/CollectionInfo.h"
#include "kvl/data/InfoManager.h"
#include "net/messages/Enums.h"

class CollectionInfoManager : public KVL::InfoManager<CollectionInfo, CollectionInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Collection"; }

  // Some collection, valid or not, lists exactly this thing.
  bool HasCollection(CollectionInfo::eCollectType type, int idn) const;
  // Every collection that lists this thing, in file order; empty when none.
  std::vector<const CollectionInfo*> GetCollectionInfoListByCollectData(
      CollectionInfo::eCollectType type, int idn) const;
  // Whether a reward of this type can advance a collection (CardIDN once any collection lists a
  // card).
  bool HasCollectionByReward(eREWARD_TYPE reward_type) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
  // The reward types are derived from the rows kept, so that a refused file leaves them as they
  // were.
  void PostLoadData(KVL::XmlSelector& node) override;

 private:
  std::vector<eREWARD_TYPE> mCollectionRewardTypeCached;
};
