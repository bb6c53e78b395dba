/*
 * Checks reading and writing of enumeration texts against real protocol enumerations of different
 * widths and signs. The cases go from single values through flag texts to names, bit operators and
 * the design-table reader, which must agree with the same name tables.
 */
#include "net/messages/EnumInfo.h"

#include <gtest/gtest.h>

#include "kvl/data/XMLUtil.h"
#include "net/messages/Enums.h"

namespace {

TEST(EnumInfoTest, ParsesNamesNumbersAndLists) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  // The enumeration is an unsigned byte, so 255 reads although 256 and -1 do not. Lists combine by
  // OR: "Gold, 2" is 9 | 2 = 11. An empty optional marks a text that must fail as a whole.
  const Case cases[] = {
      {"Gold", 9},  {"gold", 9},   {" GOLD ", 9}, {"9", 9},         {"+9", 9},
      {"255", 255}, {"256", {}},   {"-1", {}},    {"Gold,Gem", 11}, {"Gold, 2", 11},
      {"", {}},     {"Gold,", {}}, {"Golds", {}}, {"9x", {}},       {"None", 0},
  };
  const EnumInfo& info = GetEnumInfo(eREWARD_TYPE{});
  for (const Case& c : cases) {
    EXPECT_EQ(info.ParseValue(c.text), c.value) << c.text;
  }
  EXPECT_EQ(info.ParseValue("gold", /*ignoreCase=*/false), std::nullopt);
}

TEST(EnumInfoTest, SignedAndWideEnumerationsKeepTheirRange) {
  EXPECT_EQ(ParseEnum<eAdRewardResult>("-7"), eAdRewardResult::LoadTimeout);
  EXPECT_EQ(ParseEnum<eAdRewardResult>("cooltime"), eAdRewardResult::Cooltime);
  // None is 9999 in this enumeration, so a zero value must not be taken for it.
  EXPECT_EQ(ParseEnum<LoginPlatform>("9999"), LoginPlatform::None);
  // At 16 bits 40000 would wrap to -25536; the difference is what rejects it.
  EXPECT_EQ(ParseEnum<LoginPlatform>("40000"), std::nullopt);  // beyond int16
  // The 64-bit bit set keeps its members above 32 bits.
  EXPECT_EQ(static_cast<std::int64_t>(*ParseEnum<ePointMixDisableContents>("TrainingCenterEnter")),
            std::int64_t{1} << 32);
  // Bit 31 is the sign bit of a 32-bit integer, so this pair shows that the OR is done at 64 bits.
  EXPECT_EQ(static_cast<std::int64_t>(
                *ParseEnum<ePointMixDisableContents>("ArenaLabEnter|TrainingCenterEnter")),
            (std::int64_t{1} << 31) | (std::int64_t{1} << 32));
}

TEST(EnumInfoTest, FlagTextsSkipUnreadablePieces) {
  const EnumInfo& info = GetEnumInfo(eCARD_ATTRIBUTE_FLAG{});
  std::vector<std::string> rejected;
  // The empty piece between the two bars is dropped without being listed, and a plain number
  // counts as a flag: 1 | 2 | 128 = 131.
  EXPECT_EQ(info.ParseFlags("Locked||favorite|Bogus|128", &rejected), 1 | 2 | 128);
  EXPECT_EQ(rejected, std::vector<std::string>{"Bogus"});
  EXPECT_EQ(info.ParseFlags("|"), 0);
  EXPECT_EQ(info.ParseFlags("Bogus"), 0);
  // Any text with "|" is a flag text, so it never fails.
  EXPECT_EQ(info.Parse("Bogus|"), 0);
  EXPECT_EQ(info.Parse("Bogus"), std::nullopt);
}

TEST(EnumInfoTest, NamesOfValues) {
  EXPECT_EQ(ToName(eREWARD_TYPE::Gem), "Gem");
  EXPECT_EQ(ToName(static_cast<eREWARD_TYPE>(99)), "99");
  EXPECT_EQ(ToName(eAdRewardResult::NotFoundAd), "NotFoundAd");
  EXPECT_EQ(ToName(static_cast<eAdRewardResult>(-9)), "-9");
  // Two members share 64: the first one names it.
  EXPECT_EQ(ToName(eCARD_ATTRIBUTE_FLAG::AutoActiveSkill_End), "AutoActiveSkill_3");
  EXPECT_EQ(ToName(eBattleMode::_None_), "_None_");
  EXPECT_EQ(GetEnumInfo(DayOfWeek{}).size, 4);
}

TEST(EnumInfoTest, BitOperations) {
  // These checks run at compile time, so a broken operator stops the build and not just the test.
  constexpr auto both = eCARD_ATTRIBUTE_FLAG::Locked | eCARD_ATTRIBUTE_FLAG::Favorite;
  static_assert(HasAnyFlag(both, eCARD_ATTRIBUTE_FLAG::Favorite));
  static_assert(!HasAnyFlag(both, eCARD_ATTRIBUTE_FLAG::NormalAttack));
  static_assert((both & ~eCARD_ATTRIBUTE_FLAG::Locked) == eCARD_ATTRIBUTE_FLAG::Favorite);
}

// Design tables read protocol enumerations by name through the same name tables.
TEST(EnumInfoTest, DesignTableTextsReadProtocolEnumerations) {
  // The second argument differs from the expected result, which shows that the value comes from
  // the text.
  EXPECT_EQ(KVL::XMLUtil::SafeParse("equipmentset", eSkillFromType::Own),
            eSkillFromType::EquipmentSet);
  EXPECT_EQ(KVL::XMLUtil::SafeParse("Gold|Gem", eREWARD_TYPE::None), static_cast<eREWARD_TYPE>(11));
  EXPECT_EQ(KVL::EnumText::TypeName<eSkillFromType>(), "eSkillFromType");
}

}  // namespace
