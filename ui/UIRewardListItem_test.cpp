#include "ui/UIRewardListItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/testing/Harness.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/C_RewardDataEquipmentExpand.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/Tooltip_Equipment.h"
#include "ui/UI_CardPiece.h"
#include "ui/UI_CardSmall.h"
#include "ui/UI_Equip.h"
#include "ui/UI_GameItem.h"
#include "ui/UI_UseItem.h"
#include "ui/WidgetScene_test.h"
#include "ui/WidgetTables_test.h"

namespace {

using R = eREWARD_TYPE;

class RewardRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tables_.Cards(
        R"(<Row IDN="101" ID="C101" ImageID="101" Grade="3" Type="T_Tank" Race="Dragon"/>)");
    tables_.Equipment(
        R"(<Row IDN="7" ID="E7" IconID="sword" SocketType="Weapon" Grade="2" JewelSlot="2"/>)");
    tables_.UseItems(
        R"(<Row IDN="3" ID="Potion" IconID="potion" Type="Heal" ActiveSkillID="SK_HEAL"/>)");
    tables_.GameItems(R"(<Row IDN="5" ID="Boost" ItemType="Useable"/>)");
    row_ = &MakeRow("Row");
  }
  UIRewardListItem& MakeRow(const char* name) {
    engine::GameObject& object = s_.screens.ui.Object(name);
    UIRewardListItem& row = object.AddComponent<UIRewardListItem>();
    row.m_RewardRoot = &object.AddComponent<UIWidget>();
    row.m_RewardParent = &s_.screens.ui.Object("Parent", &object.transform());
    row.m_RewardFrame =
        &s_.screens.ui.Widget<UISprite>("Frame", {0, 0}, 100, 100, 0, &object.transform());
    engine::GameObject& icon = s_.screens.ui.Object("Icon", &object.transform());
    icon.AddComponent<UISprite>();
    row.m_RewardIcon = &icon.AddComponent<UIIcon>();
    engine::GameObject& badge = s_.screens.ui.Object("Badge", &object.transform());
    badge.AddComponent<UISprite>();
    row.m_RewardBadgeIcon = &badge.AddComponent<UIIcon>();
    row.m_RewardValue =
        &s_.screens.ui.Widget<UILabel>("Value", {0, -40}, 100, 30, 2, &object.transform());
    return row;
  }
  // What the row shows: the item widget's kind and count, or the icon's sprite and the value text.
  std::string Shown(UIRewardListItem& row) {
    if (row.m_RewardRoot->alpha() == 0.0f) return "hidden";
    if (UIBase* ui = row.RewardContents()->CurrentUI()) {
      std::string count;
      if (auto* e = dynamic_cast<UI_Equip*>(ui)) count = e->m_Count->text();
      if (auto* u = dynamic_cast<UI_UseItem*>(ui)) count = u->m_Count->text();
      if (auto* g = dynamic_cast<UI_GameItem*>(ui)) count = g->m_Count->text();
      if (auto* p = dynamic_cast<UI_CardPiece*>(ui)) count = p->m_PieceCountText->text();
      if (auto* c = dynamic_cast<UI_CardSmall*>(ui))
        count = c->m_Level->alpha() > 0.0f ? c->m_Level->text() : "";
      EXPECT_EQ(row.m_RewardFrame->alpha(), 0.0f) << "an item widget hides the frame";
      return ui->name() + "(" + count + ")";
    }
    if (row.m_RewardBadgeIcon->IconSprite()->alpha() > 0.0f)
      return "badge " + row.m_RewardBadgeIcon->IconName();
    return row.m_RewardIcon->IconName() + " '" + row.m_RewardValue->text() + "'";
  }

  engine::testing::Harness h_;
  widgets_testing::WidgetScene s_;
  widgets_testing::WidgetTables tables_;
  UIRewardListItem* row_ = nullptr;
};

TEST_F(RewardRowTest, EachRewardTypeShowsItsWidgetOrIconAndCount) {
  struct Case {
    const char* what;
    CS_RewardData reward;
    const char* shown;
    std::function<void(UIRewardListItem&)> mode = nullptr;
  };
  const Case cases[] = {
      {"gold", CS_RewardData::Make(R::Gold, 0, 1500), "icon_rewardtype_Gold '1,500'"},
      {"gold once", CS_RewardData::Make(R::Gold, 0, 1), "icon_rewardtype_Gold ''"},
      {"gold at random", CS_RewardData::Make(R::Gold, 0, 3), "icon_rewardtype_Gold '?'",
       [](UIRewardListItem& r) { r.set_IsRandomCount(true); }},
      {"gold, icon only", CS_RewardData::Make(R::Gold, 0, 3), "icon_rewardtype_Gold ''",
       [](UIRewardListItem& r) { r.set_IsIconOnly(true); }},
      {"a card of 3", CS_RewardData::Make(R::CardIDN, 101, 3), "UI_CardSmall(3)"},
      {"one card: no number", CS_RewardData::Make(R::CardIDN, 101, 1), "UI_CardSmall()"},
      {"card, icon only", CS_RewardData::Make(R::CardIDN, 101, 3), "UI_CardSmall()",
       [](UIRewardListItem& r) { r.set_IsIconOnly(true); }},
      {"card pieces", CS_RewardData::Make(R::CardPieceIDN, 101, 5), "UI_CardPiece(5)"},
      {"equipment", CS_RewardData::Make(R::EquipmentIDN, 7, 2), "UI_Equip(2)"},
      {"equipment at random", CS_RewardData::Make(R::EquipmentIDN, 7, 2), "UI_Equip(?)",
       [](UIRewardListItem& r) { r.set_IsRandomCount(true); }},
      {"use items", CS_RewardData::Make(R::UseItem, 3, 4), "UI_UseItem(4)"},
      {"a game item", CS_RewardData::Make(R::GameItem, 5, 1), "UI_GameItem()"},
      {"two gachas", CS_RewardData::Make(R::GachaIDN, 5, 2), "icon_gacha_ticket 'Ticket x2'"},
      {"a gacha at random", CS_RewardData::Make(R::GachaIDN, 5, 1), "icon_gacha_ticket 'Ticket x?'",
       [](UIRewardListItem& r) { r.set_IsRandomCount(true); }},
      {"a gift box no table knows: the none text, not its key",
       CS_RewardData::Make(R::GiftBox, 777777, 1), "icon_giftbox_TBL_GiftBox_IconID_777777 'None'"},
      {"a gacha no table knows", CS_RewardData::Make(R::GachaIDN, 888888, 2),
       "icon_gacha_TBL_Gacha_IconID_888888 'Nonex2'"},
      {"one mileage", CS_RewardData::Make(R::MileagePoint, 4, 1),
       "icon_rewardtype_MileagePoint_4 ''"},
      {"mileage 12", CS_RewardData::Make(R::MileagePoint, 4, 12),
       "icon_rewardtype_MileagePoint_4 'x12'"},
      {"runes", CS_RewardData::Make(R::C_DungeonRune, 2, 3), "icon_rune_2 'x3'"},
      {"a badge", CS_RewardData::Make(R::Badge, 9, 1), "badge icon_badge_"},
      {"nothing", CS_RewardData::Make(R::None, 0, 1), "hidden"},
  };
  LoadStringTable(
      {{"TBL_Gacha_Name_5", "Ticket "}, {"TBL_Gacha_IconID_5", "ticket"}, {"COMMON_None", "None"}});
  for (const Case& c : cases) {
    row_->Init(nullptr, nullptr, false);
    if (c.mode) c.mode(*row_);
    row_->Setup(c.reward);
    EXPECT_EQ(Shown(*row_), c.shown) << c.what;
    row_->UnInit();
  }
}

TEST_F(RewardRowTest, ARowMadeForOneTypeOrIgnoringOneShowsOthersAsIcons) {
  const CS_RewardData card = CS_RewardData::Make(R::CardIDN, 101, 1);
  row_->Init(&card);
  row_->Setup(CS_RewardData::Make(R::EquipmentIDN, 7, 2));
  EXPECT_EQ(Shown(*row_), "icon_rewardtype_EquipmentIDN '2'") << "only the card widget exists";
  row_->UnInit();
  const std::vector<R> ignore{R::CardIDN};
  row_->Init(nullptr, &ignore, false);
  row_->Setup(card);
  EXPECT_EQ(Shown(*row_), "icon_rewardtype_CardIDN ''");
}

TEST_F(RewardRowTest, NoRewardHidesTheRowAndAnEmptyRowKeepsItsReward) {
  row_->Init(nullptr, nullptr, false);
  row_->Setup(static_cast<const CS_RewardData*>(nullptr));
  EXPECT_EQ(Shown(*row_), "hidden");
  row_->Setup(CS_RewardData::Make(R::Gold, 0, 20));
  row_->SetupEmpty();
  EXPECT_EQ(Shown(*row_), "hidden");
  row_->Setup();
  EXPECT_EQ(Shown(*row_), "icon_rewardtype_Gold '20'");
  row_->SetRewardCountOnly();
  EXPECT_EQ(row_->m_RewardValue->text(), "x20");
}

TEST_F(RewardRowTest, AnEquipmentInstanceShowsItsOwnState) {
  row_->Init(nullptr, nullptr, false);
  CS_EquipmentExpandData expand;
  expand.expand_idn = -8;
  expand.equipment_idn = 7;
  expand.upgrade_data.emplace();
  expand.upgrade_data->upgrade_value = 4;
  row_->Setup(C_RewardDataEquipmentExpand::Make(R::EquipmentIDN, 7, expand));
  UI_Equip* equip = row_->RewardContents()->Equip();
  EXPECT_EQ(equip->ExpandIDN(), -8);
  EXPECT_EQ(equip->m_UpgradeValue->text(), "4");
}

TEST_F(RewardRowTest, TooltipsGoToTheItemWidgetOrShowTheRewardText) {
  row_->Init(nullptr, nullptr, false);
  row_->Setup(CS_RewardData::Make(R::EquipmentIDN, 7, 2));
  row_->Tooltip_Draw(true);
  EXPECT_NE(s_.Shown<Tooltip_Equipment>(), nullptr) << "forwarded to the equipment widget";
  s_.tooltips->Close();

  row_->Setup(CS_RewardData::Make(R::Gold, 0, 20));
  row_->m_TooltipTitle = "Gold";
  row_->Tooltip_Draw(true);
  auto* text = s_.Shown<TooltipDynamicTextProperty>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->mTexts.size(), 2u);
  EXPECT_EQ(text->mSpacePerTexts, std::vector<int>{10});

  // Releasing closes the tooltip only for rows with a press time.
  row_->Tooltip_Draw(false);
  EXPECT_TRUE(s_.Layer1().IsShowing());
  row_->m_TooltipPressingTime = 0.3f;
  row_->Tooltip_Draw(false);
  EXPECT_FALSE(s_.Layer1().IsShowing());

  int called = 0;
  row_->set_TooltipCallback([&](UIWidget*, const CS_RewardData& r) { called += r.reward_count; });
  row_->Tooltip_Draw(true);
  EXPECT_EQ(called, 20);
  EXPECT_FALSE(s_.Layer1().IsShowing());
}

TEST_F(RewardRowTest, UnInitGivesTheWidgetsBack) {
  const int holder = s_.screens.holder->childCount();
  row_->Init(nullptr, nullptr, false);
  EXPECT_EQ(row_->m_RewardParent->transform().childCount(),
            5);  // card, piece, equipment, use item, game item
  row_->UnInit();
  h_.Frames(1);
  EXPECT_EQ(row_->m_RewardParent->transform().childCount(), 0);
  EXPECT_EQ(s_.screens.holder->childCount(), holder);
}

}  // namespace
