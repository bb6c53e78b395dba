/*
 * Checks the pure functions behind the card info rows with tables of inputs and expected looks,
 * and runs the skill list itself in a small UI scene. The gauge and buff tests call free functions
 * with plain values, so they need no widgets. The list fixture builds the grid and its row
 * template, fills a card with skills of chosen origins, and reads the rows back from the grid. The
 * equipment and set tests fill a card's skill lists and compare the returned pointers, so both the
 * choice of skills and their order count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Card.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "net/messages/CS_SkillAdditionContainer.h"
#include "screens/battle_hud/UIBattleCardInfoBuff.h"
#include "screens/battle_hud/UIBattleCardInfoEquip.h"
#include "screens/battle_hud/UIBattleCardInfoSkill.h"

namespace {

using Tint = CardInfoSkillLook::Tint;

// Pins which state wins when several hold and how the numbers come out. Casting has 1 of 4 million
// done, so 0.75 remains, and a casting time of 4 reads 3 at rate 1 but 1.5 at rate 2. Cooling has
// 5 of 10 million left, so a cool time of 10 reads 5. A silenced caster turns gauge and text to
// the blocked tint, while a dead owner turns only the gauge. Silence leaves a passive alone, but
// death blocks it too.
TEST(CardInfoSkillRow, TheGaugeShowsWhatHoldsTheSkillBack) {
  SkillDesign design;
  design.type = eSKILL_TYPE::Active;
  design.casting_time = 4;
  design.cool_time = 10;
  enum State { Casting, Cooling, ServerCool, UsedUp, Ready };
  const struct {
    const char* what;
    State state;
    float r;
    bool silenced, dead, passive;
    CardInfoSkillLook look;
  } cases[] = {
      {"casting", Casting, 1, false, false, false, {Tint::Casting, 0.75f, "3", Tint::Casting}},
      {"casting, faster casts",
       Casting,
       2,
       false,
       false,
       false,
       {Tint::Casting, 0.75f, "1.[sub]5[/sub]", Tint::Casting}},
      {"casting silenced",
       Casting,
       1,
       true,
       false,
       false,
       {Tint::CannotFire, 0.75f, "3", Tint::CannotFire}},
      {"cooling", Cooling, 1, false, false, false, {Tint::Cooltime, 0.5f, "5", Tint::White}},
      {"cooling, dead owner",
       Cooling,
       1,
       false,
       true,
       false,
       {Tint::CannotFire, 0.5f, "5", Tint::White}},
      {"cooling silenced",
       Cooling,
       1,
       true,
       false,
       false,
       {Tint::CannotFire, 0.5f, "5", Tint::CannotFire}},
      {"cool time the server keeps",
       ServerCool,
       1,
       false,
       false,
       false,
       {Tint::Cooltime, 0, "0", Tint::White}},
      {"used up", UsedUp, 1, false, false, false, {Tint::CannotFire, 1, "X", Tint::CannotFire}},
      {"ready", Ready, 1, false, false, false, {Tint::White, 0, "", Tint::White}},
      {"ready silenced", Ready, 1, true, false, false, {Tint::CannotFire, 1, "", Tint::White}},
      {"passive silenced", Ready, 1, true, false, true, {Tint::White, 0, "", Tint::White}},
      {"passive, dead owner", Ready, 1, false, true, true, {Tint::CannotFire, 1, "", Tint::White}},
  };
  // Each case builds a new skill, so a field set for one state can't leak into the next. Ready
  // sets nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ActiveSkillBase skill(design, 0, eSkillFromType::Own);
    // The fraction comes from these progress fields and the shown time from the design's
    // casting_time, so the two need not use the same unit.
    if (c.state == Casting) skill.mCastFull = 4'000'000, skill.mCastProgress = 1'000'000;
    if (c.state == Cooling) skill.mCoolFull = 10'000'000, skill.mCoolRemain = 5'000'000;
    // Only the flag is set and no cool time remains, so the row must still take the cooling look,
    // with an empty gauge and the text 0.
    if (c.state == ServerCool) skill.mHasCooltimeWithServer = true;
    // A remaining cool time below zero is what marks a skill as used up.
    if (c.state == UsedUp) skill.mCoolRemain = -1;
    // A null skill stands for a passive, so the passive cases ignore the object built above.
    EXPECT_EQ(CardInfoSkillRowLook(c.passive ? nullptr : &skill, c.r, c.silenced, c.dead), c.look);
  }
}

// Covers how a buff's function picks the text key, the number format and whether a value is shown
// at all. A negative value loses its sign in the text: -0.1 reads 10.0 %, and the BFN key is used
// only when the caller says that such a text exists. A marker has a key but no value.
TEST(CardInfoBuffRow, TheDescriptionFollowsTheFunctionsValueKind) {
  const struct {
    const char* what;
    eFUNCTION_TYPE function;
    float value;
    bool negativeKey;
    CardInfoBuffText text;
  } cases[] = {
      {"percent stat",
       eFUNCTION_TYPE::RatioAttackPower,
       0.25f,
       false,
       {"UI_BattleCardInfo_BF_RatioAttackPower", "25.0 %", true}},
      {"flat stat",
       eFUNCTION_TYPE::AddAttackPower,
       120,
       false,
       {"UI_BattleCardInfo_BF_AddAttackPower", "120.0", true}},
      {"healing reads as a number",
       eFUNCTION_TYPE::Heal,
       150,
       false,
       {"UI_BattleCardInfo_BF_Heal", "150.0", true}},
      {"count buff",
       eFUNCTION_TYPE::EvadeChance,
       3,
       false,
       {"UI_BattleCardInfo_BF_EvadeChance", "3", true}},
      {"marker",
       eFUNCTION_TYPE::MarkerDamage,
       2,
       false,
       {"UI_BattleCardInfo_BF_MarkerDamage", "", false}},
      {"negative with its own text",
       eFUNCTION_TYPE::RatioAttackPower,
       -0.1f,
       true,
       {"UI_BattleCardInfo_BFN_RatioAttackPower", "10.0 %", true}},
      {"negative without one",
       eFUNCTION_TYPE::RatioAttackPower,
       -0.1f,
       false,
       {"UI_BattleCardInfo_BF_RatioAttackPower", "10.0 %", true}},
      {"gauge gain as a share of the gauge",
       eFUNCTION_TYPE::GainActive,
       2,
       false,
       {"UI_BattleCardInfo_BF_GainActive", "25.0 %", true}},
      {"timer skill unknown",
       eFUNCTION_TYPE::TimerActiveSkill,
       999,
       false,
       {"UI_BattleCardInfo_BF_TimerActiveSkill", "invalid", true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The 8 is the gauge time against which GainActive is measured: 2 of 8 gives the expected 25.0
    // %. The empty last argument is the timer skill's name, so the TimerActiveSkill case must fall
    // back to invalid.
    EXPECT_EQ(CardInfoBuffDescription(c.function, c.value, 8, c.negativeKey, ""), c.text);
  }
  // With a name passed in, the timer buff shows that name instead of a number.
  EXPECT_EQ(CardInfoBuffDescription(eFUNCTION_TYPE::TimerActiveSkill, 7, 8, false, "Nova").value,
            "Nova");
  // A gauge time of zero must give 0.0 % and not the result of a division by zero.
  EXPECT_EQ(CardInfoBuffDescription(eFUNCTION_TYPE::GainActive, 2, 0, false, "").value, "0.0 %")
      << "no gauge time";
}

// Buffs and debuffs with a running duration get frames 1 and 2 and show the time left. Without a
// type, the duration decides: -100 gives the theme frame and text, 0 the plain ones, and neither
// shows a value. The remaining 2.25 must read 2.3, so a tie at the second decimal rounds up.
TEST(CardInfoBuffRow, FrameAndTimeTextByBuffTypeAndDuration) {
  const struct {
    eSKILL_BUFF_TYPE type;
    float duration, remain;
    int frame;
    CardInfoBuffText time;
  } cases[] = {
      {eSKILL_BUFF_TYPE::DeBuff, 5, 2.25f, 2, {"UI_BattleCardInfo_BuffLeftTime", "2.3", true}},
      {eSKILL_BUFF_TYPE::Buff, 5, 5, 1, {"UI_BattleCardInfo_BuffLeftTime", "5.0", true}},
      {eSKILL_BUFF_TYPE::None, -100, 0, 3, {"UI_BattleCardInfo_BuffTheme", "", false}},
      {eSKILL_BUFF_TYPE::None, 0, 0, 0, {"UI_BattleCardInfo_BuffNoneLeftTime", "", false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CardInfoBuffFrameIndex(c.type, c.duration), c.frame) << c.duration;
    EXPECT_EQ(CardInfoBuffTimeText(c.duration, c.remain), c.time) << c.duration;
  }
}

// Fixture with a live skill list and an empty card for the tests to fill. Members are destroyed in
// reverse order, so the card and its skills go before the designs they were built from, and the UI
// scene goes before the harness.
class CardInfoSkillListTest : public ::testing::Test {
 protected:
  // Nests panel, list, grid and row template. The template is itself a child of the grid, so child
  // counts include it. Only the time label is wired: the icon refs stay unset, which the row code
  // must accept.
  CardInfoSkillListTest() {
    UIPanel& panel = ui_.Panel("Info", 1);
    engine::GameObject& root = ui_.Object("Skills", &panel.transform());
    list_ = &root.AddComponent<UIBattleCardInfoSkill>();
    engine::GameObject& grid = ui_.Object("Grid", &root.transform());
    list_->m_Grid = &grid.AddComponent<UIGrid>();
    engine::GameObject& row = ui_.Object("Row", &grid.transform());
    UIBattleCardInfoSkillContent& content = row.AddComponent<UIBattleCardInfoSkillContent>();
    content.m_TimeText = &ui_.Widget<UILabel>("Time", {0, 0}, 40, 20, 1, &row.transform());
    list_->m_SkillTemplate = &content;
    active_.type = eSKILL_TYPE::Active;
    active_.cool_time = 10;
    passive_.type = eSKILL_TYPE::Passive;
  }

  void AddActive(eSkillFromType from) {
    card_.mActiveSkillList.push_back(std::make_unique<ActiveSkillBase>(active_, 0, from));
  }
  void AddPassive(eSkillFromType from) {
    card_.mPassiveSkillList.push_back(std::make_unique<SkillBase>(passive_, 100, from));
  }
  // Reads the skills from the grid's own child list and not from Skills(), so the result shows the
  // order after sorting and which rows are visible. Each listed child must carry a row component,
  // since it is dereferenced unchecked.
  std::vector<const SkillBase*> Shown() const {
    std::vector<const SkillBase*> shown;
    for (engine::Transform* t : list_->m_Grid->GetChildList()) {
      shown.push_back(t->gameObject().GetComponent<UIBattleCardInfoSkillContent>()->Skill());
    }
    return shown;
  }

  engine::testing::Harness h_;
  engine::testing::UIScene ui_;
  UIBattleCardInfoSkill* list_ = nullptr;
  SkillDesign active_, passive_;
  Card card_{CS_CardBaseData{}, eBATTLE_CARD_TYPE::Self};
};

// Follows one list through a card, an empty card, the first card again and the teardown. Actives
// are added before passives, so the expected order can't come from the order of the calls.
TEST_F(CardInfoSkillListTest, OwnSkillsOnlyPassivesFirstAndRowsComeBackForTheNextCard) {
  list_->Init(4);
  AddActive(eSkillFromType::Own);
  AddActive(eSkillFromType::Equipment);  // has its equipment row
  AddActive(eSkillFromType::Added);
  AddPassive(eSkillFromType::EquipmentSet);  // has its set row
  AddPassive(eSkillFromType::Own);
  AddPassive(eSkillFromType::Own);
  list_->Setup(&card_);
  // Passive 0 comes from a set and active 1 from equipment, so both are left out. The others keep
  // their order within their own list.
  const std::vector<const SkillBase*> expected = {
      card_.mPassiveSkillList[1].get(), card_.mPassiveSkillList[2].get(),
      card_.mActiveSkillList[0].get(), card_.mActiveSkillList[2].get()};
  EXPECT_EQ(Shown(), expected);
  // Counts all children of the transform, shown or hidden, unlike Shown(). That makes it fit to
  // prove that no rows are added later.
  const int objects = list_->m_Grid->transform().childCount();
  EXPECT_EQ(objects, 4) << "the template and three copies for a capacity of 4";

  Card bare{CS_CardBaseData{}, eBATTLE_CARD_TYPE::Self};
  // A card without skills must also hide the rows the former card used.
  list_->Setup(&bare);
  EXPECT_TRUE(Shown().empty()) << "a card without own skills shows an empty list";
  list_->Setup(&card_);
  EXPECT_EQ(Shown(), expected);
  EXPECT_EQ(list_->m_Grid->transform().childCount(), objects) << "rows are reused, not made again";

  // A used-up skill on the shown card: its row says so each frame.
  static_cast<ActiveSkillBase*>(card_.mActiveSkillList[0].get())->mCoolRemain = -1;
  // Setup isn't called again: UpdateState alone has to pick up the changed skill. Row 2 is the
  // first active, after the two passives.
  list_->UpdateState();
  EXPECT_EQ(list_->Skills()[2]->m_TimeText->text(), "X");

  list_->UnInit();
  // One frame runs before the count, so that object removal put off to the end of a frame has
  // happened.
  h_.Frames(1);
  EXPECT_EQ(list_->m_Grid->transform().childCount(), 1) << "only the template stays";
}

// Each added skill differs from a match in one respect, origin or instance, to show that both are
// compared.
TEST(CardInfoEquipRows, AnItemsSkillsAreTheCardsEquipmentSkillsOfThatInstanceAndSlot) {
  SkillDesign design;
  design.type = eSKILL_TYPE::Passive;
  CS_CardBaseData data;
  Card card(data, eBATTLE_CARD_TYPE::Self);
  // Adds a passive with the given equipment ids and slot and returns a pointer that stays valid
  // while the list grows, since the list holds owning pointers. A needed value above 0 also gives
  // the skill an enchant tie.
  const auto add = [&](eSkillFromType from, int equipment, int expand, int slot, int needed) {
    auto skill =
        std::make_unique<SkillBase>(design, static_cast<int>(card.mPassiveSkillList.size()), from);
    skill->mEquipmentIdn = equipment;
    skill->mExpandIdn = expand;
    skill->mSlotIndex = slot;
    if (needed > 0) {
      const CS_SkillAdditionContainer root;
      skill->mAdditionLink.emplace(root, std::vector<CS_SkillAdditionContainer>{root});
      skill->mAdditionLink->NeedEnchant = needed;
    }
    card.mPassiveSkillList.push_back(std::move(skill));
    return card.mPassiveSkillList.back().get();
  };
  // Equipment, instance and slot all match here, so only the origin can rule this skill out.
  add(eSkillFromType::Own, 7, 70, 1, 0);  // not an equipment skill
  const SkillBase* second = add(eSkillFromType::Equipment, 7, 70, 2, 5);
  add(eSkillFromType::Equipment, 7, 71, 1, 0);  // another instance of the item
  // Slot 1 is added after slot 2, so the expected result order must come from the slots.
  const SkillBase* first = add(eSkillFromType::Equipment, 7, 70, 1, 0);
  CS_EquipmentExpandData item;
  item.equipment_idn = 7;
  item.expand_idn = 70;
  // The upgrade data is optional and has to be created before its value is set. That 3 becomes
  // link.current, while NeedEnchant, here 5, becomes link.needed.
  item.upgrade_data.emplace();
  item.upgrade_data->upgrade_value = 3;
  CS_EquipmentSkillData slot1, slot2;
  slot1.slot_idx = 1;
  slot2.slot_idx = 2;
  item.equip_skill_list = std::vector<CS_EquipmentSkillData>{slot1, slot2};
  const std::vector<CardInfoEquipSkill> found = CardInfoEquipSkills(card, item);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].skill, first);
  EXPECT_EQ(found[0].slot, 1);
  EXPECT_EQ(found[1].skill, second);
  EXPECT_EQ(found[1].link.current, 3);
  EXPECT_EQ(found[1].link.needed, 5) << "the skill waits for enchant 5";
  // The slot list is optional too: without it nothing matches, though the card still has the
  // skills.
  item.equip_skill_list.reset();
  EXPECT_TRUE(CardInfoEquipSkills(card, item).empty()) << "an item without skill slots";
}

// The card has four set skills, two active and two passive, so one must drop out. The actives are
// stored first and an own passive sits in front of the set passives, yet the rows must be both set
// passives and then the first active.
TEST(CardInfoEquipRows, ASetShowsThePassiveThenActiveSetSkillsAtMostThree) {
  SkillDesign passive, active;
  passive.type = eSKILL_TYPE::Passive;
  active.type = eSKILL_TYPE::Active;
  CS_CardBaseData data;
  Card card(data, eBATTLE_CARD_TYPE::Self);
  card.mActiveSkillList.push_back(
      std::make_unique<ActiveSkillBase>(active, 0, eSkillFromType::EquipmentSet));
  card.mActiveSkillList.push_back(
      std::make_unique<ActiveSkillBase>(active, 1, eSkillFromType::EquipmentSet));
  card.mPassiveSkillList.push_back(std::make_unique<SkillBase>(passive, 0, eSkillFromType::Own));
  card.mPassiveSkillList.push_back(
      std::make_unique<SkillBase>(passive, 1, eSkillFromType::EquipmentSet));
  card.mPassiveSkillList.push_back(
      std::make_unique<SkillBase>(passive, 2, eSkillFromType::EquipmentSet));
  const std::vector<const SkillBase*> rows = CardInfoSetSkills(card);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], card.mPassiveSkillList[1].get());
  EXPECT_EQ(rows[1], card.mPassiveSkillList[2].get());
  EXPECT_EQ(rows[2], card.mActiveSkillList[0].get()) << "actives fill the remaining row";
}

}  // namespace
