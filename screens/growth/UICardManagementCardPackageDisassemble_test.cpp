// The package disassembly selector's grade counters.
#include "screens/growth/UICardManagementCardPackageDisassemble.h"

#include <gtest/gtest.h>

namespace {

// Calls the static CountByGrade directly, so no panel or card list has to be built. The two cases
// with picks {6, 5} differ only in the flag: the last counter reads 2 with it and 1 without, which
// pins down where higher grades go.
TEST(CardPackageDisassembleTest, CountersCountTheirGradeAndInTheBaseBuildTheLastCountsHigherToo) {
  struct Case {
    const char* name;
    std::vector<int> picked;
    bool base;
    std::vector<int> counts;
  };
  const std::vector<int> counters = {1, 2, 3, 4, 5};
  const std::vector<Case> cases = {
      {"each grade its own", {1, 3, 3, 5}, true, {1, 0, 2, 0, 1}},
      {"a grade-6 card counts at 5 in the base build", {6, 5}, true, {0, 0, 0, 0, 2}},
      {"and nowhere in the others", {6, 5}, false, {0, 0, 0, 0, 1}},
      {"nothing picked", {}, true, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UICardManagementCardPackageDisassemble::CountByGrade(c.picked, counters, c.base),
              c.counts);
  }
}

}  // namespace
