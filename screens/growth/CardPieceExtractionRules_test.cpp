// The extraction rules the card piece page checks before it asks: the gauge's progress and the
// mileage warning.
#include "screens/growth/CardPieceExtractionRules.h"

#include <gtest/gtest.h>

namespace {

// Sets just the two fields that Progress reads from a guarantee.
CS_CardPieceExtractionGuaranteeInfo Entry(int grade, int need) {
  CS_CardPieceExtractionGuaranteeInfo entry;
  entry.grade = grade;
  entry.need_value = need;
  return entry;
}

TEST(CardPieceExtractionRulesTest, ProgressRunsFromTheGradeReachedTowardsTheNext) {
  // Grade 2 is left out of this list, and the second list gives both grades the same need. The
  // cases point at these vectors, which must outlive the table.
  const std::vector<CS_CardPieceExtractionGuaranteeInfo> list = {Entry(1, 20), Entry(3, 50),
                                                                 Entry(4, 120)};
  const std::vector<CS_CardPieceExtractionGuaranteeInfo> equal = {Entry(3, 50), Entry(4, 50)};
  struct Case {
    const char* name;
    const std::vector<CS_CardPieceExtractionGuaranteeInfo>* list;
    int reached;  // index into the list, -1 for none
    int total;
    int max_grade;
    float progress;
  };
  // The first case has grade 3 reached at need 50 and a total of 100, so 50 of the 70 points to
  // grade 4 are covered. The second keeps that total, but a maximum grade of 3 ends the way. With
  // nothing reached, grade and need both count as 0, so 5 of 20 gives 0.25.
  const std::vector<Case> cases = {
      {"grade 3 on the way to 4", &list, 1, 100, 5, 3.0f + 50.0f / 70.0f},
      {"the maximum grade stops the way", &list, 1, 100, 3, 3.0f},
      {"no next grade in the list", &list, 2, 200, 5, 4.0f},
      {"nothing reached counts towards grade 1", &list, -1, 5, 5, 5.0f / 20.0f},
      {"equal needs leave no way between them", &equal, 0, 50, 5, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Index -1 becomes a null guarantee, as when a selection reaches none.
    const CS_CardPieceExtractionGuaranteeInfo* reached =
        c.reached >= 0 ? &(*c.list)[static_cast<size_t>(c.reached)] : nullptr;
    EXPECT_FLOAT_EQ(CardPieceExtractionRules::Progress(reached, c.total, *c.list, c.max_grade),
                    c.progress);
  }
}

TEST(CardPieceExtractionRulesTest, AFullMileageGaugeAsksForTheGradesItAddsPointsFor) {
  CS_MileagePointSingleData mileage;
  mileage.mileage_idn = 7;
  mileage.max_value = 100;
  // Copied before the add list is set, so mileage itself stays without one.
  CS_MileagePointSingleData withAdds = mileage;
  CS_MileagePointAddData add;
  add.reward_type = eREWARD_TYPE::CardGrade;
  add.reward_value = 4;
  withAdds.add_data_list = std::vector<CS_MileagePointAddData>{add};
  struct Case {
    const char* name;
    std::optional<CS_MileagePointSingleData> data;
    int points;
    int grade;
    bool asks;
  };
  // Points 99 and 100 lie on either side of full; grades 4 and 3 separate a match in the add list
  // from none.
  const std::vector<Case> cases = {
      {"no mileage", std::nullopt, 500, 4, false},
      {"not full", withAdds, 99, 4, false},
      {"full, a grade that adds", withAdds, 100, 4, true},
      {"full, a grade that adds nothing", withAdds, 100, 3, false},
      {"full without an add list", mileage, 100, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CardPieceExtractionRules::NeedsMileageWarning(c.data, c.points, c.grade), c.asks);
  }
}

}  // namespace
