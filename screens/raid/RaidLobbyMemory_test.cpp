// The lobby's remembered selection: one record per content type, overwritten in place, and an
// unknown type giving nothing.
#include "screens/raid/RaidLobbyMemory.h"

#include <gtest/gtest.h>

namespace {

TEST(RaidLobbyMemoryTest, EachContentTypeKeepsOnlyItsLastSelection) {
  CRaidLobbyMemory memory;
  memory.SetRaidSelect(eRAID_CONTENT_TYPE::PrisonBoss, 11, 2);
  memory.SetRaidSelect(eRAID_CONTENT_TYPE::InstanceBoss, 40, 1);
  memory.SetRaidSelect(eRAID_CONTENT_TYPE::PrisonBoss, 12, 0);
  EXPECT_EQ(memory.mStageSelectData.size(), 2u);
  struct Case {
    eRAID_CONTENT_TYPE type;
    int32_t idn, stage;
  };
  const Case cases[] = {{eRAID_CONTENT_TYPE::PrisonBoss, 12, 0},
                        {eRAID_CONTENT_TYPE::InstanceBoss, 40, 1},
                        {eRAID_CONTENT_TYPE::GuildBoss, 0, 0}};
  for (const Case& c : cases) {
    int32_t idn = -1, stage = -1;
    memory.GetRaidStage(c.type, idn, stage);
    EXPECT_EQ(idn, c.idn);
    EXPECT_EQ(stage, c.stage);
  }
}

}  // namespace
