/*
 * Checks the bar arithmetic on its own first, then builds small widget trees by hand and drives
 * them through their public calls. The reward point test runs Init, Refresh, GetPointItem, Setup
 * and UnInit in the order a screen needs them. The other tests cover a cost button, a held button,
 * a message reward line and a socket line, often calling Setup again on the same widget to show
 * that earlier state is replaced.
 */
#include "ui/UIRewardProgressManager.h"

#include <gtest/gtest.h>

#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "kvl/testing/StringTable.h"
#include "ui/TooltipManager.h"
#include "ui/UICostButton.h"
#include "ui/UIIcon.h"
#include "ui/UIMessageReward.h"
#include "ui/UIPressingCallback.h"
#include "ui/UIResourceInfo.h"
#include "ui/WidgetScene_test.h"
#include "ui/WidgetTables_test.h"

namespace {

TEST(RewardProgressTest, TheBarValueKeepsItsMarginsAndAnEmptyMaximumShowsNothing) {
  const engine::Vector2 border{14.0f, 14.0f};
  struct Case {
    const char* what;
    int current, max;
    float value;
  };
  // At a width of 700 a margin of 14 is 0.02 of the bar. So 9 of 10 gives 0.92, under the 0.98
  // limit, while 99 of 100 would give 1.01 and is cut to 0.98. A current of 0 gets no start
  // margin.
  const Case cases[] = {
      {"10 of 10: full plus the start margin", 10, 10, 1.0f + 14.0f / 700.0f},
      {"9 of 10", 9, 10, 0.9f + 14.0f / 700.0f},
      {"99 of 100: short of the end margin", 99, 100, 1.0f - 14.0f / 700.0f},
      {"5 of 10", 5, 10, 0.5f + 14.0f / 700.0f},
      {"0 of 10: empty", 0, 10, 0.0f},
      {"0 of 0: empty, no division", 0, 0, 0.0f},
      {"3 of 0", 3, 0, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(UIRewardProgressManager::ProgressValue(c.current, c.max, border, 700.0f),
                    c.value)
        << c.what;
  }
  // 5 of 10 lies at 350, inside the margins. The end point would lie at 700 and is pulled back to
  // 686, and the start point is pushed from 0 to 14.
  EXPECT_FLOAT_EQ(UIRewardProgressManager::PointX(5, 10, border, 700.0f), 350.0f);
  EXPECT_FLOAT_EQ(UIRewardProgressManager::PointX(10, 10, border, 700.0f), 686.0f);
  EXPECT_FLOAT_EQ(UIRewardProgressManager::PointX(0, 10, border, 700.0f), 14.0f);
  EXPECT_FLOAT_EQ(UIRewardProgressManager::PointX(4, 0, border, 700.0f), 14.0f)
      << "no maximum: the start";
}

class SmallWidgetTest : public ::testing::Test {
 protected:
  // Members are built in declaration order and destroyed in reverse, so the harness exists before
  // the scene and outlives it.
  engine::testing::Harness h_;
  widgets_testing::WidgetScene s_;
};

TEST_F(SmallWidgetTest, TheProgressBarPlacesItsPointsAndTakeablePointsTakeOnPress) {
  engine::GameObject& barObject = s_.screens.ui.Object("Bar");
  UIRewardProgressManager& manager = barObject.AddComponent<UIRewardProgressManager>();
  UIProgressBar& bar = barObject.AddComponent<UIProgressBar>();
  // The fill's width is what BarWidth reads; without a foreground widget it would be 0 and both
  // points would land at 14. The fill also becomes the parent of the copied points.
  bar.foregroundWidget =
      &s_.screens.ui.Widget<UIWidget>("Fill", {0, 0}, 700, 20, 1, &barObject.transform());
  manager.m_Progress = &bar;
  engine::GameObject& point = s_.screens.ui.Object("Point", &barObject.transform());
  // The template is wired by hand to its own children. The differing alphas checked on first and
  // second further down hold only if each copy refers to its own sprites and not to the
  // template's.
  UIRewardProgressItem& item = point.AddComponent<UIRewardProgressItem>();
  UIRewardListItem& row = point.AddComponent<UIRewardListItem>();
  row.m_RewardRoot = &point.AddComponent<UIWidget>();
  row.m_RewardParent = &s_.screens.ui.Object("Parent", &point.transform());
  item.m_Reward = &row;
  item.m_RewardTakeTween = &point.AddComponent<TweenScale>();
  engine::GameObject& dot = s_.screens.ui.Object("Dot", &point.transform());
  dot.AddComponent<UISprite>();
  item.m_Dot = &dot.AddComponent<UISpriteMulti>();
  item.m_Title = &s_.screens.ui.Widget<UILabel>("Title", {0, 0}, 100, 30, 1, &point.transform());
  item.m_Disable =
      &s_.screens.ui.Widget<UISprite>("Disable", {0, 0}, 100, 100, 1, &point.transform());
  item.m_Taked = &s_.screens.ui.Widget<UISprite>("Taked", {0, 0}, 100, 100, 1, &point.transform());
  manager.m_PointItemTemplate = &item;

  std::vector<int> taken;
  int changes = 0;
  manager.Init([&] { ++changes; }, [&](const std::vector<int>& values) { taken = values; });
  EXPECT_FALSE(point.activeSelf()) << "the template hides";
  // The change callback only counts here, so the points are placed by hand afterwards. Refresh
  // still has to run first, because it stores the maximum of 10 that the positions are worked out
  // from.
  manager.Refresh(6, 10);
  EXPECT_EQ(changes, 1);
  UIRewardProgressItem* first = manager.GetPointItem(0, 5);
  UIRewardProgressItem* second = manager.GetPointItem(1, 10);
  ASSERT_NE(first, nullptr);
  // Asking again for index 0 must return the existing object, not make a second copy.
  EXPECT_EQ(manager.GetPointItem(0, 5), first) << "an index keeps its point";
  EXPECT_FLOAT_EQ(first->transform().localPosition().x, 350.0f);
  EXPECT_FLOAT_EQ(second->transform().localPosition().x, 686.0f);
  // Only the first point is takeable. The lists {7, 1} and {7, 2} differ so that the callback's
  // argument tells which point was pressed.
  first->Setup(CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 100), "5", false, true, {7, 1});
  second->Setup(CS_RewardData::Make(eREWARD_TYPE::Gem, 0, 10), "10", false, false, {7, 2});
  EXPECT_TRUE(first->IsTakeEnabled());
  EXPECT_EQ(first->m_Disable->alpha(), 0.0f);
  EXPECT_EQ(second->m_Disable->alpha(), 0.5f);
  EXPECT_EQ(first->m_Dot->activeIndex(), 1);
  EXPECT_EQ(second->m_Dot->activeIndex(), 0);
  // DrawTooltip(true) plays the part of a press. On the first point it runs the callback that
  // Setup installed; on the second that callback is null, so the reward's own tooltip opens.
  first->m_Reward->DrawTooltip(true);
  EXPECT_EQ(taken, (std::vector<int>{7, 1})) << "pressing a takeable point takes it";
  second->m_Reward->DrawTooltip(true);
  EXPECT_TRUE(s_.Layer1().IsShowing()) << "another point opens its reward's tooltip";
  // Still the first point's values, so the second press didn't reach the take callback.
  EXPECT_EQ(taken, (std::vector<int>{7, 1}));
  manager.Refresh(10, 10);
  EXPECT_FALSE(first->gameObject().activeSelf())
      << "refresh hides the points until they are placed again";
  // Hidden points keep their slots for reuse; only UnInit brings the count down to 0.
  EXPECT_EQ(manager.GetPointItemListCount(), 2);
  manager.UnInit();
  EXPECT_EQ(manager.GetPointItemListCount(), 0);
}

TEST_F(SmallWidgetTest, ACostButtonShowsTheCostOrFreeAndIgnoresTheSameRecord) {
  // The red preset needs a known colour code, because the label's markup is compared literally
  // below.
  LoadStringTable({{"TEXTCOLORCODE_PreSet_Red", "FF0000"}});
  engine::GameObject& object = s_.screens.ui.Object("Cost");
  UICostButton& button = object.AddComponent<UICostButton>();
  button.m_Root = &object.AddComponent<UIWidget>();
  button.m_FreeRoot =
      &s_.screens.ui.Widget<UIWidget>("Free", {0, 0}, 10, 10, 0, &object.transform());
  button.m_CostRoot =
      &s_.screens.ui.Widget<UIWidget>("CostRoot", {0, 0}, 10, 10, 0, &object.transform());
  button.m_CostTable = &button.m_CostRoot->gameObject().AddComponent<UITable>();
  engine::GameObject& icon = s_.screens.ui.Object("Icon", &button.m_CostRoot->transform());
  icon.AddComponent<UISprite>();
  button.m_CostIcon = &icon.AddComponent<UIIcon>();
  button.m_CostText =
      &s_.screens.ui.Widget<UILabel>("Text", {0, 0}, 100, 30, 0, &button.m_CostRoot->transform());

  // 50 owned covers the cost of 30, so the text carries no colour markup.
  s_.player->haveCount = 50;
  const CS_RewardData gems = CS_RewardData::Make(eREWARD_TYPE::Gem, 0, 30);
  button.Setup(&gems);
  EXPECT_TRUE(button.m_CostRoot->gameObject().activeSelf());
  EXPECT_FALSE(button.m_FreeRoot->gameObject().activeSelf());
  EXPECT_EQ(button.m_CostText->text(), "-30");
  EXPECT_EQ(button.m_CostIcon->IconName(), "icon_rewardtype_Gem");
  // With 10 owned, a rebuilt label would turn red for a cost of 30. The plain text that stays
  // shows that the second Setup with the same record was skipped.
  s_.player->haveCount = 10;
  button.Setup(&gems);
  EXPECT_EQ(button.m_CostText->text(), "-30") << "the same record again changes nothing";
  // A different record does rebuild the label: 1,200 against 10 owned is too dear, and the number
  // gets its thousands separator inside the red markup.
  const CS_RewardData more = CS_RewardData::Make(eREWARD_TYPE::Gem, 0, 1200);
  button.Setup(&more);
  EXPECT_EQ(button.m_CostText->text(), "[FF0000]-1,200[-]") << "red when the player has fewer";
  // A null record means there is no cost, so the two roots swap visibility.
  button.Setup(nullptr);
  EXPECT_TRUE(button.m_FreeRoot->gameObject().activeSelf());
  EXPECT_FALSE(button.m_CostRoot->gameObject().activeSelf());
}

TEST_F(SmallWidgetTest, AHeldButtonFiresOnceAfterHalfASecond) {
  UIWidget& widget = s_.screens.ui.Box("Hold", {0, 0}, 100, 100);
  UIPressingCallback& pressing = widget.gameObject().AddComponent<UIPressingCallback>();
  int fired = 0;
  EventDelegate::Add(pressing.onPressing, [&] { ++fired; });
  // 0.3 seconds falls short of the half second in the test's name. The later hold of 2 seconds is
  // four times that long, so a callback that repeated would be counted more than once.
  h_.Hold("UIRoot/Panel/Hold", 0.3f);
  EXPECT_EQ(fired, 0) << "released before the time";
  h_.Hold("UIRoot/Panel/Hold", 2.0f);
  EXPECT_EQ(fired, 1) << "once per press, however long it is held";
}

TEST_F(SmallWidgetTest, AMessageRewardLineShowsTheDiscountOnlyForItsTypes) {
  // Gives the title a known pattern; the last check expects {0} to be filled with the reward's
  // name.
  LoadStringTable({{"POPUP_RewardUse", "Use {0}"}});
  engine::GameObject& object = s_.screens.ui.Object("Line");
  UIMessageReward& line = object.AddComponent<UIMessageReward>();
  line.m_RewardRoot = &object.AddComponent<UIWidget>();
  line.m_RewardParent = &s_.screens.ui.Object("Parent", &object.transform());
  line.m_Title = &s_.screens.ui.Widget<UILabel>("Title", {0, 0}, 300, 30, 0, &object.transform());
  line.m_CountText =
      &s_.screens.ui.Widget<UILabel>("Count", {0, 0}, 279, 30, 0, &object.transform());
  line.m_DiscountText =
      &s_.screens.ui.Widget<UILabel>("Discount", {0, 0}, 80, 30, 0, &object.transform());
  line.m_ValueTable = &object.AddComponent<UITable>();
  // 1000 owned covers the 500 gold, so the expected counts carry no markup for a shortage.
  s_.player->haveCount = 1000;
  const CS_RewardData gold = CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 500);
  // 10 percent off 500 leaves 450. The type list is empty, and gold is discounted, so an empty
  // list doesn't restrict the discount.
  line.Setup(gold, "", 0.1f, {});
  EXPECT_EQ(line.m_DiscountText->text(), "(-10 %)");  // the invariant percent form
  EXPECT_EQ(line.m_CountText->text(), "450") << "the count after the discount";
  // Gold isn't in the list, so the same line must drop the discount text left by the previous
  // Setup and return to the full 500.
  line.Setup(gold, "", 0.1f, {eREWARD_TYPE::Gem});
  EXPECT_EQ(line.m_DiscountText->text(), "") << "the discount is for gems only";
  EXPECT_EQ(line.m_CountText->text(), "500");
  EXPECT_EQ(line.m_CountText->width(), 279);
  // A rate of zero leaves the count at 500 even though the type list would let the discount
  // through.
  line.Setup(gold, "", 0.0f, {});
  EXPECT_EQ(line.m_CountText->text(), "500");
  EXPECT_EQ(line.m_Title->text(), "Use " + GlobalData::GetRewardNameText(&gold, false));
}

// A socket line names what the resource does in that socket as a touchable tag; an empty socket
// offers to add one; hiding leaves nothing behind.
TEST_F(SmallWidgetTest, ASocketLineShowsTheResourcesFunctionOrTheEmptySocket) {
  // The pattern's {0} takes the ability value from the equipment row, so 5 reads as "Attack +5".
  LoadStringTable({{"TBL_ActFunction_Resource_Attack", "Attack +{0}"},
                   {"TOOLTIP_SocketResource_Empty", "Empty"}});
  UIAtlas atlas{"Icons"};
  engine::GameObject& line = s_.screens.ui.Object("Socket", &s_.screens.ui.root().transform());
  UIResourceInfo& info = line.AddComponent<UIResourceInfo>();
  engine::GameObject& iconObject = s_.screens.ui.Object("Icon", &line.transform());
  iconObject.AddComponent<UISprite>().set_atlas(&atlas);
  info.m_SocketIcon = &iconObject.AddComponent<UIIcon>();
  info.m_SocketDescription =
      &s_.screens.ui.Object("Text", &line.transform()).AddComponent<UILabel>();
  const eEQUIP_SOCKET_TYPE socket = eEQUIP_SOCKET_TYPE::Weapon;
  // Ruby 7001 attacks in a weapon's socket and does nothing in an armour's.
  widgets_testing::WidgetTables tables;
  // The row has to be loaded before the lookup by key 7001, which searches the shared equipment
  // table.
  tables.Equipment(
      R"(<Row IDN="7001" ID="Ruby" IconID="ruby" SocketType="Resource" AbilityFunction_1="Attack" AbilityValue_1="5"/>)");
  const EquipmentInfo* resource = EquipmentInfoManager::Instance().GetInfoByIntKey(7001);

  info.Setup(socket, resource);
  EXPECT_EQ(info.m_SocketDescription->text(),
            TooltipManager::MakeSkillTagTooltip("Attack +5", eFUNCTION_TYPE::Attack));
  // Same resource, other socket: the text must become empty and not keep the attack line from the
  // call before.
  info.Setup(eEQUIP_SOCKET_TYPE::Armor, resource);
  EXPECT_EQ(info.m_SocketDescription->text(), "");

  // Switched off first, so that the next check proves Setup itself shows the line again, even for
  // a null resource.
  line.SetActive(false);
  info.Setup(socket, nullptr);
  EXPECT_TRUE(line.activeSelf());
  EXPECT_EQ(info.m_SocketIcon->IconName(), "ico_JewelAdd");
  EXPECT_EQ(info.m_SocketDescription->text(),
            UIColor::GetColorizePreSetString("Empty", UIColor::eCOLOR_PRE_SET::BeigeWeak));

  // Hide has to clear the text as well as deactivate the line, since the "Empty" label was still
  // set.
  info.Hide();
  EXPECT_FALSE(line.activeSelf());
  EXPECT_EQ(info.m_SocketDescription->text(), "");
}

}  // namespace
