/*
 * These tests build equipment, use item and game item widgets from small in-memory tables and
 * check what a player would see: label texts, sprite names, alphas and open tooltips. Each test
 * gets its own fixture, which loads the equipment rows, while use item and game item rows are
 * added by the tests that need them. Widgets are often set up several times in a row, so state
 * left over from an earlier set-up would show as a failure.
 */
#include "ui/UI_Equip.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/TolvTime.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIAtlas.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "net/messages/CS_EquipmentResourceData.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/Tooltip_Equipment.h"
#include "ui/Tooltip_GameItem.h"
#include "ui/Tooltip_StaticIcon.h"
#include "ui/Tooltip_UseItem.h"
#include "ui/UI_GameItem.h"
#include "ui/UI_UseItem.h"
#include "ui/WidgetScene_test.h"
#include "ui/WidgetTables_test.h"

namespace {

// Holds the scene, the tables and the parent object shared by the widgets of one test.
class ItemWidgetTest : public ::testing::Test {
 protected:
  // Equipment 7 has one jewel slot and 8 has two; 40 and 41 are the resources that go into the
  // slots. IDNs such as 999 have no row on purpose and stand for unknown items.
  void SetUp() override {
    tables_.Equipment(
        R"(<Row IDN="7" ID="E7" IconID="sword" SocketType="Weapon" Grade="2" JewelSlot="1"/>)"
        R"(<Row IDN="8" ID="E8" IconID="armor" SocketType="Armor" Grade="4" JewelSlot="2"/>)"
        R"(<Row IDN="40" ID="R40" IconID="ruby" SocketType="Resource" Grade="1"/>)"
        R"(<Row IDN="41" ID="R41" IconID="opal" SocketType="Resource" Grade="1"/>)");
    slot_ = &s_.screens.ui.Object("Slot");
  }
  template <class T>
  T* Get(const char* name) {
    return s_.screens.prefabs->GetUI<T>(name, slot_);
  }
  // Writes the slots in order as one string, such as "ico_ruby;hidden;", so a single comparison
  // covers both visibility and icon.
  static std::string Jewels(UI_Equip& equip) {
    std::string out;
    for (auto& jewel : equip.m_Jewels) {
      out += jewel->IsShow() ? jewel->m_Icon->spriteName() : std::string("hidden");
      out += ";";
    }
    return out;
  }

  engine::testing::Harness h_;
  widgets_testing::WidgetScene s_;
  widgets_testing::WidgetTables tables_;
  engine::GameObject* slot_ = nullptr;
};

TEST_F(ItemWidgetTest, CountsShowFromTwoUpAndQuestionMarksForRandomCounts) {
  UI_Equip* equip = Get<UI_Equip>("UI_Equip");
  UI_UseItem* use = Get<UI_UseItem>("UI_UseItem");
  UI_GameItem* game = Get<UI_GameItem>("UI_GameItem");
  tables_.UseItems(
      R"(<Row IDN="3" ID="Potion" IconID="potion" Type="Heal" ActiveSkillID="SK_HEAL"/>)");
  tables_.GameItems(R"(<Row IDN="5" ID="Boost" ItemType="Useable"/>)");
  struct Case {
    int count;
    const char* text;
  };
  // 0 and 1 both give an empty label, and 2 is the first count written out. 1500 shows that large
  // counts are neither shortened nor grouped.
  for (const Case& c : {Case{0, ""}, Case{1, ""}, Case{2, "2"}, Case{1500, "1500"}}) {
    equip->Setup(7, c.count);
    use->Setup(3, c.count);
    game->Setup(5, c.count);
    EXPECT_EQ(equip->m_Count->text(), c.text) << c.count;
    EXPECT_EQ(use->m_Count->text(), c.text) << c.count;
    EXPECT_EQ(game->m_Count->text(), c.text) << c.count;
  }
  equip->CountRandom();
  use->CountRandom();
  game->CountRandom();
  EXPECT_EQ(equip->m_Count->text() + use->m_Count->text() + game->m_Count->text(), "???");
}

TEST_F(ItemWidgetTest, SocketSlotsFollowTheJewelCountAndTheResourcePositions) {
  UI_Equip* equip = Get<UI_Equip>("UI_Equip");
  struct Case {
    const char* what;
    int equipment;
    std::vector<std::pair<int, int>> resources;  // position, resource IDN
    const char* jewels;
  };
  // The "both filled" case lists position 2 before position 1, so it passes only if the position,
  // not the list order, picks the slot.
  const Case cases[] = {
      {"one slot: the second hidden", 7, {}, "ico_JewelAdd;hidden;"},
      {"two empty slots", 8, {}, "ico_JewelAdd;ico_JewelAdd;"},
      {"only position 2 filled", 8, {{2, 41}}, "ico_JewelAdd;ico_opal;"},
      {"both filled", 8, {{2, 41}, {1, 40}}, "ico_ruby;ico_opal;"},
      {"an unknown resource is empty", 8, {{1, 999}}, "ico_JewelAdd;ico_JewelAdd;"},
  };
  for (const Case& c : cases) {
    CS_EquipmentExpandData expand;
    // Any value other than 0 would do here, since 0 is what a set-up without an instance leaves
    // behind.
    expand.expand_idn = -3;
    expand.equipment_idn = c.equipment;
    // The list is created even for cases without resources, so those pass an empty list rather
    // than an absent one.
    expand.equipment_resource_list.emplace();
    for (auto [position, idn] : c.resources) {
      CS_EquipmentResourceData r;
      r.position = static_cast<uint8_t>(position);
      r.resource_idn = idn;
      expand.equipment_resource_list->push_back(r);
    }
    // One widget runs through all the cases, so a jewel left from the case before would appear in
    // the next string.
    equip->Setup(expand);
    EXPECT_EQ(Jewels(*equip), c.jewels) << c.what;
    EXPECT_EQ(equip->ExpandIDN(), -3) << c.what;
  }
  equip->Setup(7);
  EXPECT_EQ(equip->ExpandIDN(), 0) << "a plain set-up forgets the former instance";
  EXPECT_EQ(equip->m_Jewels[1]->mResourceIdn, 0);
}

// A socketed jewel's icon stands nudged right by the slot's adjustment and takes its sprite's own
// size; the empty slot's add icon stands at the origin. The record form names the same jewel.
TEST_F(ItemWidgetTest, AJewelIconIsNudgedAndSizedToItsSpriteAndTheEmptySlotIsCentred) {
  UI_Equip* equip = Get<UI_Equip>("UI_Equip");
  equip->Setup(8);
  UIEquipJewel& slot = *equip->m_Jewels[0];
  // The two sprites differ in size, 24 by 20 and 18 by 18, so the size checks can tell whether the
  // icon was resized after each change.
  UIAtlas atlas("Icon_Equip_test");
  atlas.AddSprite({.name = "ico_ruby", .width = 24, .height = 20});
  atlas.AddSprite({.name = "ico_JewelAdd", .width = 18, .height = 18});
  slot.m_Icon->set_atlas(&atlas);
  slot.ADJUST_JEWEL_POSITION_X = 3.0f;
  CS_EquipmentResourceData ruby;
  ruby.position = 1;
  ruby.resource_idn = 40;
  slot.SetResource(&ruby);
  EXPECT_EQ(slot.ResourceIDN(), 40);
  EXPECT_EQ(slot.m_Icon->spriteName(), "ico_ruby");
  EXPECT_FLOAT_EQ(slot.m_Icon->transform().localPosition().x, 3.0f);
  EXPECT_EQ(slot.m_Icon->width(), 24);
  EXPECT_EQ(slot.m_Icon->height(), 20);
  slot.SetResource(static_cast<const CS_EquipmentResourceData*>(nullptr));
  EXPECT_EQ(slot.ResourceIDN(), 0);
  EXPECT_EQ(slot.m_Icon->spriteName(), "ico_JewelAdd");
  EXPECT_FLOAT_EQ(slot.m_Icon->transform().localPosition().x, 0.0f);
  EXPECT_EQ(slot.m_Icon->width(), 18);
  slot.SetResource(999);
  EXPECT_EQ(slot.ResourceIDN(), 0) << "an unknown jewel leaves the slot empty";
  EXPECT_EQ(slot.m_Icon->spriteName(), "ico_JewelAdd");
  // The atlas is local to this test and is destroyed before the fixture's widgets, so the icon
  // must let go of it first.
  slot.m_Icon->set_atlas(nullptr);
}

// The same row is set up with upgrade 0 and then 3, so the mark has to go from hidden to shown on
// a reused widget.
TEST_F(ItemWidgetTest, TheUpgradeMarkShowsFromOneUp) {
  UI_Equip* equip = Get<UI_Equip>("UI_Equip");
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(7);
  equip->Setup(row, 1, 0);
  EXPECT_EQ(equip->m_UpgradeIcon->alpha(), 0.0f);
  EXPECT_EQ(equip->m_UpgradeValue->text(), "");
  equip->Setup(row, 1, 3);
  EXPECT_EQ(equip->m_UpgradeIcon->alpha(), 1.0f);
  EXPECT_EQ(equip->m_UpgradeValue->text(), "3");
  EXPECT_EQ(equip->UpgradeValue(), 3);
}

// The widgets treat a missing row differently. Equipment keeps the unknown IDN and shows the
// invalid icon, a game item falls back to its empty state, and a use item ignores the call.
TEST_F(ItemWidgetTest, MissingRowsShowTheInvalidIconOrTheEmptyState) {
  UI_Equip* equip = Get<UI_Equip>("UI_Equip");
  equip->Setup(999, 2);
  EXPECT_EQ(equip->m_Item->IconName(), "icon_equip_Invalid");
  EXPECT_EQ(equip->EquipmentIDN(), 999);
  // A null row, unlike an unknown IDN, resets the IDN to 0 and clears the count left by the call
  // above.
  equip->Setup(static_cast<const EquipmentInfo*>(nullptr));
  EXPECT_EQ(equip->EquipmentIDN(), 0);
  EXPECT_EQ(equip->m_Count->text(), "");
  UI_GameItem* game = Get<UI_GameItem>("UI_GameItem");
  game->Setup(999, 3);
  EXPECT_EQ(game->GameItemIDN(), 0);
  EXPECT_EQ(game->m_Item->IconSprite()->alpha(), 0.0f);
  UI_UseItem* use = Get<UI_UseItem>("UI_UseItem");
  tables_.UseItems(
      R"(<Row IDN="3" ID="Potion" IconID="potion" Type="Heal" ActiveSkillID="SK_HEAL"/>)");
  use->Setup(3, 2);
  // The first set-up gives the widget a known state, so the check below can show that the failed
  // one changed nothing.
  use->Setup(999, 5);
  EXPECT_EQ(use->Idn(), 3) << "an unknown use item leaves the widget as it was";
}

TEST_F(ItemWidgetTest, TheExpiryGaugeShowsOnlyInTheLastDay) {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  tables_.GameItems(
      R"(<Row IDN="5" ID="Boost5" ItemType="Useable"/>)"  // never expires
      R"(<Row IDN="6" ID="Boost6" ItemType="Useable"/><Row IDN="7" ID="Boost7" ItemType="Useable"/>)");
  // The server's item updates set the expiry times.
  const struct {
    // Item 6 has three days left, 259200 seconds, which is past the gauge's one-day limit. Item 7
    // has 21600 of 86400 seconds, a fill of 0.25.
    int idn;
    double seconds;
  } expiries[] = {{6, 3 * 86400.0}, {7, 21600.0 /* a quarter of a day */}};
  for (const auto& e : expiries) {
    CS_GameConfig_GameItemUpdate update;
    update.idn = e.idn;
    update.delete_time = now.AddSeconds(e.seconds);
    GameItemInfoManager::Instance().UpdateItemInfo(&update);
  }
  UI_GameItem* game = Get<UI_GameItem>("UI_GameItem");
  game->Setup(5, 1);
  EXPECT_EQ(game->m_TimeIcon->alpha(), 0.0f);
  EXPECT_EQ(game->m_TimeGauge->alpha(), 0.0f);
  game->Setup(6, 1);
  EXPECT_EQ(game->m_TimeIcon->alpha(), 1.0f);
  EXPECT_EQ(game->m_TimeGauge->alpha(), 0.0f) << "more than a day left";
  game->Setup(7, 1);
  EXPECT_EQ(game->m_TimeGauge->alpha(), 1.0f);
  // The tolerance of 0.01 equals 864 seconds of the day, far more than the time that passes
  // between taking the time above and the set-up.
  EXPECT_NEAR(game->m_TimeGauge->fillAmount(), 0.25f, 0.01f);
  h_.Seconds(1.1f);  // the once-a-second check keeps it within 0..1
  EXPECT_GE(game->m_TimeGauge->fillAmount(), 0.0f);
  EXPECT_LE(game->m_TimeGauge->fillAmount(), 0.25f);
}

// Every part an item widget shows is a picture: the equipment's background, frame, upgrade mark
// and sockets, the game item's clock and gauge, and each item's icon.
TEST_F(ItemWidgetTest, EveryPartAnItemShowsIsAPicture) {
  tables_.GameItems(R"(<Row IDN="6" ID="Boost6" IconID="boost" ItemType="Useable"/>)");
  CS_GameConfig_GameItemUpdate update;
  update.idn = 6;
  update.delete_time = TolvTime::REAL_TIME().AddSeconds(3600.0);
  GameItemInfoManager::Instance().UpdateItemInfo(&update);
  tables_.UseItems(
      R"(<Row IDN="3" ID="Potion" IconID="potion" Type="Heal" ActiveSkillID="SK_HEAL"/>)");
  // The set-up is held as a function, so each widget is built only when the loop reaches its case.
  struct Case {
    const char* kind;
    std::function<UIBase*()> show;
  };
  const Case cases[] = {
      {"equipment",
       [&] {
         auto* equip = Get<UI_Equip>("UI_Equip");
         CS_EquipmentExpandData piece;
         piece.expand_idn = 500;
         piece.equipment_idn = 8;
         // An upgrade of 3 brings up the mark, and one ruby in a two-slot piece puts both a jewel
         // icon and the add icon on screen.
         piece.upgrade_data.emplace();
         piece.upgrade_data->upgrade_value = 3;
         CS_EquipmentResourceData ruby;
         ruby.position = 1;
         ruby.resource_idn = 40;
         piece.equipment_resource_list = std::vector<CS_EquipmentResourceData>{ruby};
         equip->Setup(piece);
         return equip;
       }},
      {"game item",
       [&] {
         auto* item = Get<UI_GameItem>("UI_GameItem");
         item->Setup(6, 2);
         EXPECT_EQ(item->m_TimeIcon->alpha(), 1.0f) << "an item that expires within the day";
         EXPECT_EQ(item->m_TimeGauge->alpha(), 1.0f);
         return item;
       }},
      {"use item",
       [&] {
         auto* item = Get<UI_UseItem>("UI_UseItem");
         item->Setup(3, 2);
         return item;
       }},
  };
  for (const Case& c : cases) {
    UIBase* widget = c.show();
    ASSERT_NE(widget, nullptr) << c.kind;
    // Comparing with an empty list, rather than checking a flag, makes a failure print what was
    // found.
    EXPECT_EQ(widgets_testing::ShownSpritesWithoutPicture(widget->gameObject()),
              std::vector<std::string>{})
        << c.kind;
  }
}

// The widget is held twice with the same collider state; only TooltipEnable changes in between, so
// it alone accounts for the different result.
TEST_F(ItemWidgetTest, ALongPressOpensTheItemsTooltipWhenEnabled) {
  LoadStringTable({{"TOOLTIP_PossessionNum", "Owned {0}"}});
  // The player owns 4 of equipment 7, which the format loaded above turns into "Owned 4".
  s_.player->possession[7] = 4;
  UI_Equip* equip = Get<UI_Equip>("UI_Equip");
  equip->Setup(7);
  equip->ClickEnable(true, nullptr);
  h_.Hold("UIRoot/Panel/Slot/UI_Equip", 0.5f);
  EXPECT_FALSE(s_.Layer1().IsShowing()) << "the tooltip is off until enabled";
  equip->TooltipEnable = true;
  h_.Hold("UIRoot/Panel/Slot/UI_Equip", 0.5f);
  ASSERT_NE(s_.Shown<Tooltip_Equipment>(), nullptr);
  EXPECT_EQ(s_.Layer1().FindTooltip<Tooltip_StaticIcon>()->m_Label_3.m_Text_3->text(), "Owned 4");
  // Closing the first tooltip keeps it from being mistaken for the text form opened next.
  s_.tooltips->Close();
  // The text form lists name, grade line and abilities.
  equip->ShowTooltipTextOnly(true);
  equip->DrawTooltip(false);
  ASSERT_NE(s_.Shown<TooltipDynamicTextProperty>(), nullptr);
  EXPECT_EQ(s_.Shown<TooltipDynamicTextProperty>()->mTexts.size(), 3u);
}

}  // namespace
