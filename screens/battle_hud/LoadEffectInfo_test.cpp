/*
 * Table-driven checks of how AddEffect merges entries and of which names IsSafeBattleImageName
 * accepts; a failing case is reported by its description or its name.
 */
#include "screens/battle_hud/LoadEffectInfo.h"

#include <gtest/gtest.h>

#include "screens/battle_hud/UIBattle_Board.h"

namespace {

TEST(LoadEffectInfoTest, AnEntryIsItsIdWithItsCustomIdAndOnlyRaisesItsCopyCount) {
  using T = eBattleEffectType;
  struct Add {
    const char* id;
    T type;
    int copies;
    const char* custom;
  };
  struct Case {
    const char* what;
    std::vector<Add> adds;
    // Expected entries in list order: id, type, copy count, custom id.
    std::vector<std::tuple<std::string, T, int, std::string>> list;
  } cases[] = {
      {"an empty id adds nothing", {{"", T::Skill, 1, ""}}, {}},
      {"other custom ids are other entries",
       {{"UI_CardBurning", T::UI_UnderBoardTop, 3, ""},
        {"UI_CardBurning", T::UI_UnderTop, 1, "UI_CardBurning_Large"}},
       {{"UI_CardBurning", T::UI_UnderBoardTop, 3, ""},
        {"UI_CardBurning", T::UI_UnderTop, 1, "UI_CardBurning_Large"}}},
      {"the same entry keeps its type and takes the larger count",
       {{"SK_A", T::Skill, 1, ""}, {"SK_A", T::SkillWide, 4, ""}, {"SK_A", T::Skill, 2, ""}},
       {{"SK_A", T::Skill, 4, ""}}},
  };
  for (const Case& c : cases) {
    // A fresh list per case keeps the entries apart. In the last case the counts 1, 4 and 2 leave
    // 4, and the type stays Skill from the first call.
    LoadEffectInfo info;
    for (const Add& a : c.adds) info.AddEffect(a.id, a.type, a.copies, a.custom);
    std::vector<std::tuple<std::string, T, int, std::string>> list;
    for (const EffectInfo& e : info.EffectInfoList())
      list.emplace_back(e.m_ID, e.m_EffectType, e.m_MaxEmitterCount, e.m_CustomID);
    EXPECT_EQ(list, c.list) << c.what;
  }
}

// A pair of dots is refused even inside a name without a separator, as "x..y" shows, and so is the
// empty name.
TEST(BattleImageNameTest, NamesThatWouldLeaveTheImageFolderAreRefused) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {{"1203", true}, {"board_07", true}, {"", false},   {"../1203", false},
               {"a/b", false}, {"a\\b", false},    {"..", false}, {"x..y", false}};
  for (const Case& c : cases) EXPECT_EQ(IsSafeBattleImageName(c.name), c.safe) << c.name;
}

}  // namespace
