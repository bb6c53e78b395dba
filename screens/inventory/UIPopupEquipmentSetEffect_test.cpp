// The set effects: the sets a piece lists (its own, its jewels', each once), what a card counts of
// a requirement, and the popup of a worn piece listing the sets of the jewels it wears.
#include "screens/inventory/UIPopupEquipmentSetEffect.h"

#include <gtest/gtest.h>

#include "base/UIColor.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/SkillInfoManager.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerCardData.h"
#include "screens/inventory/EquipmentScene_test.h"
#include "screens/inventory/POPUP_Equipment.h"
#include "ui/PopupManager.h"
#include "ui/Tooltip.h"
#include "ui/TooltipManager.h"
#include "ui/UITabButton.h"

namespace {

using inventory_testing::Piece;
using inventory_testing::Stack;

// Set 7: the sword with rubies and opals (three listed, two shown) and the helm; set 8 the
// ruby's own set.
constexpr const char* kSets =
    R"(<Row IDN="7" ID="Knight" NameKey="SET_Knight" SocketType_1="Weapon" EquipIDN_1="10" JewelIDN1_1="50" JewelIDN2_1="51" JewelIDN3_1="52" )"
    R"(SocketType_2="Armor" EquipIDN_2="20" SetCount_1="2" ApplyType_1="Function" ApplyFunc_1="AddAttackPower" ApplyValue_1="10" )"
    R"(SetCount_2="4" ApplyType_2="Function" ApplyFunc_2="AddAttackPower" ApplyValue_2="20"/>)"
    R"(<Row IDN="8" ID="Ember" SocketType_1="Weapon" EquipIDN_1="11" SetCount_1="1" ApplyType_1="Function" ApplyFunc_1="AddMaxHP" ApplyValue_1="5" )"
    R"(SetCount_2="1" ApplyType_2="Skill" ApplyValue_2="900"/>)";

// Belonging goes by a row's own Set_IDN and counting by a set's requirement, and these rows keep
// the two apart. The dagger has no Set_IDN though set 8 requires it, and the jade has none though
// set 7 lists it as its third jewel. The ruby and the opal share set 8, which gives the duplicate
// case.
constexpr const char* kRows =
    R"(<Row IDN="10" ID="Sword" SocketType="Weapon" Grade="3" JewelSlot="2" Set_IDN="7"/>)"
    R"(<Row IDN="11" ID="Dagger" SocketType="Weapon" Grade="2" JewelSlot="1"/>)"
    R"(<Row IDN="20" ID="Helm" SocketType="Armor" Grade="3" Set_IDN="7"/>)"
    R"(<Row IDN="50" ID="Ruby" SocketType="Jewel" Grade="2" Set_IDN="8"/>)"
    R"(<Row IDN="51" ID="Opal" SocketType="Jewel" Grade="3" Set_IDN="8"/>)"
    R"(<Row IDN="52" ID="Jade" SocketType="Jewel" Grade="3"/>)";

// Builds a worn piece with its jewels numbered from 1 in list order: {51, 50} gives entry 1 the
// opal and entry 2 the ruby. An empty list gives a piece without jewels.
CS_EquipmentExpandData Worn(int32_t expand, int32_t idn, eEQUIP_SOCKET_TYPE socket,
                            std::vector<int32_t> jewels) {
  CS_EquipmentExpandData piece = Piece(expand, idn);
  piece.socket_type = socket;
  std::vector<CS_EquipmentResourceData> list;
  for (size_t i = 0; i < jewels.size(); ++i)
    list.push_back(CS_EquipmentResourceData::Make(static_cast<uint8_t>(i + 1), jewels[i]));
  piece.equipment_resource_list = list;
  return piece;
}

// Reduces the sets to their numbers, so that one comparison checks the members, their order and
// the absence of duplicates.
std::vector<int> Idns(const std::vector<const EquipmentSetInfo*>& sets) {
  std::vector<int> idns;
  for (const EquipmentSetInfo* s : sets) idns.push_back(s->IDN);
  return idns;
}

// CollectSets and Count are static, so these tests need the two tables and no scene or popup.
class SetEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadTable<EquipmentSetInfoManager>(kSets);
    LoadTable<EquipmentInfoManager>(kRows);
  }
  static const EquipmentInfo* Row(int idn) {
    return EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
  }
};

// The sword's own set 7 comes first. The ruby and the opal both name set 8, so the second of them
// must add nothing.
TEST_F(SetEffectTest, APieceListsItsOwnSetThenItsJewelsSetsOnce) {
  const CS_EquipmentExpandData twoJewels = Worn(-1, 10, eEQUIP_SOCKET_TYPE::Weapon, {50, 51});
  EXPECT_EQ(Idns(UIPopupEquipmentSetEffect::CollectSets(Row(10), &twoJewels)),
            (std::vector<int>{7, 8}))
      << "two jewels of set 8 add it once";
  const CS_EquipmentExpandData daggerWithRuby = Worn(-2, 11, eEQUIP_SOCKET_TYPE::Weapon, {50});
  EXPECT_EQ(Idns(UIPopupEquipmentSetEffect::CollectSets(Row(11), &daggerWithRuby)),
            (std::vector<int>{8}))
      << "no set of its own, its jewel's";
  // Without a record there are no jewels to look at, and the dagger's row names no set. That set 8
  // requires the dagger does not make it a set of the dagger.
  EXPECT_TRUE(UIPopupEquipmentSetEffect::CollectSets(Row(11), nullptr).empty());
}

TEST_F(SetEffectTest, ACardCountsThePieceInItsSocketAndTheShownJewelsOfWhateverItWearsThere) {
  // The first requirement of set 7 is the weapon socket: sword 10 with jewels 50, 51 and 52 in
  // that order. The order matters, since the first two are the ones shown and counted.
  const EquipmentSetRequireInfo& weapon =
      EquipmentSetInfoManager::Instance().GetInfoByIntKey(7)->RequireList[0];
  struct Case {
    const char* what;
    std::optional<CS_EquipmentExpandData> worn;
    int counted;
  };
  // Piece and jewels are counted apart. The sword with a ruby gives 1 + 1 = 2, while the dagger
  // gives 0 for itself and 1 + 1 for the opal and the ruby, whichever sockets they sit in. Jade is
  // listed third, so the sword with it stays at 1, and a second ruby adds nothing to 1 + 1.
  const Case cases[] = {
      {"nothing worn", std::nullopt, 0},
      {"the sword with a ruby", Worn(-1, 10, eEQUIP_SOCKET_TYPE::Weapon, {50}), 2},
      {"another weapon with both shown jewels", Worn(-2, 11, eEQUIP_SOCKET_TYPE::Weapon, {51, 50}),
       2},
      {"the third listed jewel is not shown and does not count",
       Worn(-1, 10, eEQUIP_SOCKET_TYPE::Weapon, {52}), 1},
      {"two rubies count once", Worn(-1, 10, eEQUIP_SOCKET_TYPE::Weapon, {50, 50}), 2},
  };
  for (const Case& c : cases) {
    CS_CardData card;
    // With nothing worn the list is left as a new card has it, so Count also meets a card whose
    // equipment was never filled in.
    if (c.worn) card.equipment_list = std::vector<CS_EquipmentExpandData>{*c.worn};
    // Three flags stand for the piece and its two shown jewels. These cases compare the returned
    // number; the popup tests below check which icons are lit.
    bool lit[3];
    EXPECT_EQ(UIPopupEquipmentSetEffectGroup::Count(weapon, &card, lit), c.counted) << c.what;
  }
  bool lit[3];
  EXPECT_EQ(UIPopupEquipmentSetEffectGroup::Count(weapon, nullptr, lit), 0)
      << "a piece in the store counts nothing";
}

// Runs the equipment popup in the inventory scene. Each test first puts cards or equipment into
// the player's data, then opens the popup, taps widgets by their path and reads the labels and
// icons back.
class SetEffectPopup : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here ends SetUp and keeps the test body from running, so no test works on a
    // scene that did not start.
    ASSERT_TRUE(s_.Start());
    LoadTable<EquipmentSetInfoManager>(kSets);
    LoadTable<EquipmentInfoManager>(kRows);
    TooltipManager::Instance()->Init();  // as the game's start does
    LoadTable<SkillInfoManager>(R"(<Row IDN="900" ID="SK_GUARD" Type="Passive" Target="Self"/>)");
    // The short formats make each argument visible in the expected texts: the set name line takes
    // name, counted and needed number, and the function text takes a colour and then the value.
    LoadStringTable({{"POPUP_Equipment_EquipSetName", "{0} {1}/{2}"},
                     {"POPUP_Equipment_EquipSetApplyDesc", "{0} pieces"},
                     {"POPUP_Equipment_EquipmentSetEffect", "Sets"},
                     {"TBL_EquipmentSet_Name_Knight", "Knight"},
                     {"TBL_EquipmentSet_Name_Ember", "Ember"},
                     {"TBL_Skill_TagDesc_AddAttackPower", "Adds attack"},
                     {"TBL_ActFunction_AddAttackPower", "[{0}]+{1} attack[-]"},
                     {"TBL_Skill_Name_SK_GUARD", "Guard"}});
  }
  // The panel's set tab, chosen by a tap on its button.
  UIPopupEquipmentSetEffect* OpenSetTab(const char* panel) {
    // The widget paths can be used once the popup is up, so this waits before the tap. Null tells
    // the caller to stop at its ASSERT_NE.
    if (!s_.shell.RunUntilPopup()) return nullptr;
    const std::string root = std::string("UIRoot/PopupRoot/POPUP_Equipment/Frame/") + panel;
    h_.Tap(root + "/Tabs/2_SetEffect");
    return h_.Find<UIPopupEquipmentSetEffect>(root + "/SetEffect");
  }
  // Describes a group as pairs of equipment number and state, in the order piece, first jewel,
  // second jewel. A place with a hidden frame is left out, -1 means a frame without an icon
  // object, and "?" means neither lit nor greyed.
  static std::vector<std::pair<int, std::string>> Widgets(
      const UIPopupEquipmentSetEffectGroup& group) {
    std::vector<std::pair<int, std::string>> shown;
    for (const auto* w : {&group.m_BaseEquip, &group.m_Sub_1, &group.m_Sub_2}) {
      if (!(*w)->IsFrameShown()) continue;
      const UI_Equip* icon = (*w)->Equipment();
      shown.emplace_back(icon != nullptr ? icon->EquipmentIDN() : -1,
                         (*w)->IsLit() ? "lit" : ((*w)->IsDisabled() ? "grey" : "?"));
    }
    return shown;
  }

  // The harness must be declared before the scene: members are built in declaration order and the
  // scene is constructed with a reference to it.
  engine::testing::Harness h_;
  inventory_testing::InventoryScene s_{h_};
};

TEST_F(SetEffectPopup,
       AWornPieceShowsItsSetsPiecesAsIconsLitWhereTheCardWearsThemAndTheEffectsByTheCount) {
  CS_CardData card;
  card.card_idn = 101;
  card.equipment_list =
      std::vector<CS_EquipmentExpandData>{Worn(-5, 10, eEQUIP_SOCKET_TYPE::Weapon, {51, 50})};
  // The popup is opened with card number 101 and not with the card itself, so the card has to be
  // among the player's cards first.
  inventory_testing::InventoryScene::Login({}, {}, eInventoryUI_Top::_ALL_, {}, {card});
  POPUP_Equipment::OpenPopupEquiped(101, nullptr, eEQUIP_SOCKET_TYPE::Weapon,
                                    eBattleMode::WorldDungeon, true, nullptr, nullptr);
  UIPopupEquipmentSetEffect* sets = OpenSetTab("Equiped");
  ASSERT_NE(sets, nullptr);
  EXPECT_EQ(s_.Label("UIRoot/PopupRoot/POPUP_Equipment/Frame/Equiped/Tabs/2_SetEffect/Name"),
            "Sets(2)")
      << "the sword's and its jewels' set";
  ASSERT_TRUE(sets->IsShow());
  EXPECT_EQ(Idns(sets->SetInfoList()), (std::vector<int>{7, 8}));
  ASSERT_NE(sets->EquipSet(), nullptr);
  EXPECT_EQ(sets->EquipSet()->SetInfo()->IDN, 7) << "the badge shows the set";
  // The sword, the opal and the ruby make 3. The 4 is the larger of the set's two SetCount values,
  // not the number the effect on show needs.
  EXPECT_EQ(sets->m_SetName->text(), "Knight 3/4");
  using Shown = std::vector<std::pair<int, std::string>>;
  // The icons follow the set's own order, ruby before opal, although the card wears the opal in
  // the first jewel socket.
  EXPECT_EQ(Widgets(*sets->m_SetGroups[0]), (Shown{{10, "lit"}, {50, "lit"}, {51, "lit"}}))
      << "two jewels shown of three listed";
  EXPECT_EQ(Widgets(*sets->m_SetGroups[1]), (Shown{{20, "grey"}})) << "the helm is not worn";
  // Set 7 has two requirements for three groups. The unused group still shows a frame and an icon
  // numbered 0, neither lit nor greyed.
  EXPECT_EQ(Widgets(*sets->m_SetGroups[2]), (Shown{{0, "?"}}))
      << "a group beyond the set keeps its empty frame";
  // The first effect: 2 needed, 3 counted; its function text links its tag.
  EXPECT_EQ(sets->m_SetText->text(),
            UIColor::GetColorizePreSetString("2 pieces(1/2)", UIColor::eCOLOR_PRE_SET::White));
  // The same widget shows each effect in turn, so this reference serves for the checks after every
  // arrow tap below.
  UIPopupEquipmentSetEffectSkill& effect = *sets->m_SetApply;
  EXPECT_FALSE(effect.IsDisabled());
  EXPECT_EQ(effect.m_FuncFrame->alpha(), 1.0f);
  const std::string green = UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Green);
  // The expected text is built from the inside out: the function text with green and 10 filled in,
  // then the tag's link around it, then the white of a reached effect.
  EXPECT_EQ(effect.m_DescText->text(),
            UIColor::GetColorizePreSetString(
                TooltipManager::MakeSkillTagTooltip("[" + green + "]+10 attack[-]",
                                                    eFUNCTION_TYPE::AddAttackPower),
                UIColor::eCOLOR_PRE_SET::White));
  std::string why;
  ASSERT_TRUE(h_.TapLink(*effect.m_DescText, &why)) << why;
  ASSERT_NE(TooltipManager::Instance()->FirstLayer(), nullptr);
  EXPECT_NE(TooltipManager::Instance()->FirstLayer()->CurrentProperty(), nullptr)
      << "the tag's tooltip";
  TooltipManager::Instance()->Close();
  // The second effect needs 4: not reached, greyed, beige.
  h_.Tap("UIRoot/PopupRoot/POPUP_Equipment/Frame/Equiped/SetEffect/Btn_ApplyRight");
  // With 3 counted and 4 needed the effect is out of reach, which shows both in the text colour
  // and in the greyed widget.
  EXPECT_EQ(sets->m_SetText->text(), UIColor::GetColorizePreSetString(
                                         "4 pieces(2/2)", UIColor::eCOLOR_PRE_SET::BeigeStrong));
  EXPECT_TRUE(effect.IsDisabled());
  // The jewels' set: a skill shown by its icon and name.
  h_.Tap("UIRoot/PopupRoot/POPUP_Equipment/Frame/Equiped/SetEffect/Btn_SetRight");
  EXPECT_EQ(sets->EquipSet()->SetInfo()->IDN, 8);
  // Set 8 requires the dagger and lists no jewels. The ruby and the opal bring this set into the
  // list but add nothing to its count, so it stays at 0 of 1.
  EXPECT_EQ(sets->m_SetName->text(), "Ember 0/1") << "the card wears no dagger";
  EXPECT_EQ(Widgets(*sets->m_SetGroups[0]), (Shown{{11, "grey"}}));
  // The skill is Ember's second effect, one tap on from its first, although Knight's second was on
  // show when the set changed.
  h_.Tap("UIRoot/PopupRoot/POPUP_Equipment/Frame/Equiped/SetEffect/Btn_ApplyRight");
  ASSERT_NE(effect.SetSkill(), nullptr);
  EXPECT_TRUE(effect.SetSkill()->IsShow());
  ASSERT_NE(effect.SetSkill()->Skill(), nullptr);
  EXPECT_EQ(effect.SetSkill()->Skill()->IDN, 900);
  // A skill takes the place of the function icon, so the function frame must be hidden again after
  // the effects before it had used it.
  EXPECT_EQ(effect.m_FuncFrame->alpha(), 0.0f);
  EXPECT_EQ(effect.m_DescText->text(),
            UIColor::GetColorizePreSetString("Guard", UIColor::eCOLOR_PRE_SET::BeigeStrong));
  h_.Tap("UIRoot/PopupRoot/POPUP_Equipment/Frame/Equiped/SetEffect/Btn_SetRight");
  EXPECT_EQ(sets->EquipSet()->SetInfo()->IDN, 7) << "past the last set back to the first";
}

// The card store is rebuilt (a card list answer) while the popup is open: the next arrow tap counts
// what the card wears now.
TEST_F(SetEffectPopup, AnArrowTapAfterTheCardListIsRebuiltCountsTheCardAsItIsNow) {
  CS_CardData card;
  card.card_idn = 101;
  card.equipment_list =
      std::vector<CS_EquipmentExpandData>{Worn(-5, 10, eEQUIP_SOCKET_TYPE::Weapon, {51, 50})};
  inventory_testing::InventoryScene::Login({}, {}, eInventoryUI_Top::_ALL_, {}, {card});
  POPUP_Equipment::OpenPopupEquiped(101, nullptr, eEQUIP_SOCKET_TYPE::Weapon,
                                    eBattleMode::WorldDungeon, true, nullptr, nullptr);
  UIPopupEquipmentSetEffect* sets = OpenSetTab("Equiped");
  ASSERT_NE(sets, nullptr);
  EXPECT_EQ(sets->m_SetName->text(), "Knight 3/4");

  std::vector<CS_CardData> cards;
  // The 64 other cards go in ahead of card 101, which moves it to the 65th place of the new list.
  // A pointer or index kept from the opening of the popup would no longer lead to it.
  for (int32_t idn = 1; idn <= 64; ++idn) {
    CS_CardData other;
    other.card_idn = 1000 + idn;
    cards.push_back(other);
  }
  // The helm meets set 7's second requirement, so the count goes from 3 to 4.
  card.equipment_list->push_back(Worn(-6, 20, eEQUIP_SOCKET_TYPE::Armor, {}));
  cards.push_back(card);
  PlayerCardData::Instance().UpdateCardList({}, cards, {}, {});

  // With two sets in the list, two taps lead from set 7 to set 8 and back, so set 7 is counted
  // anew from the rebuilt store.
  h_.Tap("UIRoot/PopupRoot/POPUP_Equipment/Frame/Equiped/SetEffect/Btn_SetRight");
  h_.Tap("UIRoot/PopupRoot/POPUP_Equipment/Frame/Equiped/SetEffect/Btn_SetRight");
  ASSERT_EQ(sets->EquipSet()->SetInfo()->IDN, 7);
  EXPECT_EQ(sets->m_SetName->text(), "Knight 4/4") << "the helm now worn counts";
  using Shown = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(Widgets(*sets->m_SetGroups[1]), (Shown{{20, "lit"}}));
}

TEST_F(SetEffectPopup, APieceInTheStoreGreysEveryPieceAndAPieceWithoutSetsHasNoSetTab) {
  // Both pieces lie in the store and no card wears them. The helm belongs to set 7 and the jade to
  // none, which covers both halves of the test.
  inventory_testing::HoldEquipment(
      {inventory_testing::Stack(20, 1), inventory_testing::Stack(52, 1)}, {});
  POPUP_Equipment::OpenPopupInInventory(20, 0, nullptr, nullptr);
  UIPopupEquipmentSetEffect* sets = OpenSetTab("Target");
  ASSERT_NE(sets, nullptr);
  // With a single set the tab's name carries no number, unlike the "Sets(2)" of the worn sword.
  EXPECT_EQ(s_.Label("UIRoot/PopupRoot/POPUP_Equipment/Frame/Target/Tabs/2_SetEffect/Name"),
            "Sets");
  EXPECT_EQ(sets->m_SetName->text(), "Knight 0/4");
  using Shown = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(Widgets(*sets->m_SetGroups[0]), (Shown{{10, "grey"}, {50, "grey"}, {51, "grey"}}));
  // Even the helm the popup was opened for is grey: being lit means being worn by a card, and here
  // there is no card.
  EXPECT_EQ(Widgets(*sets->m_SetGroups[1]), (Shown{{20, "grey"}}));
  EXPECT_EQ(sets->m_LeftArrowBtn->alpha(), 0.0f) << "one set: no set arrows";
  s_.TapClosing("UIRoot/PopupRoot/POPUP_Equipment/Frame/Btn_Close");
  // The second popup uses the same paths as the first, so the first must be gone before the next
  // one is opened and searched.
  ASSERT_TRUE(h_.RunUntil([&] { return PopupManager::Instance()->CurrentPopup() == nullptr; }, 60,
                          "closed"));
  POPUP_Equipment::OpenPopupInInventory(52, 0, nullptr, nullptr);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  auto* tab =
      h_.Find<UITabButton>("UIRoot/PopupRoot/POPUP_Equipment/Frame/Target/Tabs/2_SetEffect");
  ASSERT_NE(tab, nullptr);
  EXPECT_FALSE(tab->gameObject().activeSelf()) << "the jade belongs to no set: its tab is hidden";
  auto* info = h_.Find<UIPopupEquipmentInformation>(
      "UIRoot/PopupRoot/POPUP_Equipment/Frame/Target/Information");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->IsShow()) << "the information tab is the default";
}

}  // namespace
