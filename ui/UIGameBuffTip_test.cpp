/*
 * Runs the tip in a widget scene whose player holds the buffs that a test puts in its map. A test
 * fills the map, calls CheckGameBuffTip on the cost label, then reads the label, the icons and the
 * active state. Time is moved on through the harness where an end time or the once-a-second
 * refresh matters. A final test builds the tip from a template instead of by hand, to check its
 * layout.
 */
#include "ui/UIGameBuffTip.h"

#include <gtest/gtest.h>

#include <string>

#include "base/TolvTime.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/testing/Harness.h"
#include "ui/BuffTipTemplatePart.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/WidgetScene_test.h"

namespace {

// Builds a cost label reading "10" with a tip beneath it, wired by hand. The harness is declared
// before the scene, so it is constructed first and destroyed last.
class BuffTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cost_ = &s_.screens.ui.Widget<UILabel>("Cost", {0, 0}, 100, 40);
    cost_->set_overflowMethod(UILabel::Overflow::ResizeFreely);
    cost_->set_text("10");
    // The tip must sit below the cost label, because CheckGameBuffTip looks for it among the
    // target's children.
    engine::GameObject& object = s_.screens.ui.Object("Tip", &cost_->transform());
    tip_ = &object.AddComponent<UIGameBuffTip>();
    UIWidget& root = object.AddComponent<UIWidget>();
    root.SetDimensions(120, 40);
    engine::GameObject& collider = object;
    // The long-press test holds on this object, so it carries a collider, sized from the 120 by 40
    // root widget.
    collider.AddComponent<engine::BoxCollider>();
    root.autoResizeBoxCollider = true;
    root.ResizeCollider();
    tip_->m_Root = &root;
    engine::GameObject& table = s_.screens.ui.Object("Table", &object.transform());
    tip_->m_Table = &table.AddComponent<UITable>();
    auto icon = [&](const char* name) {
      engine::GameObject& o = s_.screens.ui.Object(name, &table.transform());
      o.AddComponent<UISprite>().SetDimensions(30, 30);
      return &o.AddComponent<UIIcon>();
    };
    tip_->m_MainIcon = icon("0.Main");
    tip_->m_Icon = icon("1.Free");
    tip_->m_Label =
        &s_.screens.ui.Widget<UILabel>("2.Label", {0, 0}, 60, 30, 0, &table.transform());
  }
  // Leaving out the seconds, or passing 0, gives a buff without an end; a negative number gives
  // one that has already ended, such as -30 for half a minute ago.
  CS_GameBuffData Buff(eGameBuffType type, float value, double endsInSeconds = 0.0) {
    CS_GameBuffData buff;
    buff.buff_type = type;
    buff.buff_value = value;
    buff.end_time = endsInSeconds != 0.0 ? TolvTime::REAL_TIME().AddSeconds(endsInSeconds)
                                         : KVL::DateTime::MinValue();
    return buff;
  }
  // The original number is fixed at 10, matching the label's text, so expected results can be
  // worked out from 10.
  void Check(std::vector<eGameBuffType> types, bool buffOnly = false) {
    UIGameBuffTip::CheckGameBuffTip(cost_, 10, buffOnly, &types);
  }
  bool Shows() const { return tip_->gameObject().activeSelf(); }

  engine::testing::Harness h_;
  widgets_testing::WidgetScene s_;
  UILabel* cost_ = nullptr;
  UIGameBuffTip* tip_ = nullptr;
};

TEST_F(BuffTipTest, ADiscountShowsTheBuffedCostBesideTheStruckOriginal) {
  using B = eGameBuffType;
  struct Case {
    const char* what;
    CS_GameBuffData buff;
    bool shows;
    const char* cost;
    const char* label;  // the buffed number, or "free"
  };
  // The rows share one label and run in order, so the second starts from the "[s]10[/s]" left by
  // the first and also shows that the text is not wrapped twice. The rows that hide the tip expect
  // the plain "10" back.
  const Case cases[] = {
      {"half off", Buff(B::DungeonEnterSPDiscount, 50.0f), true, "[s]10[/s]", "5"},
      {"all off: free", Buff(B::DungeonEnterSPDiscount, 100.0f), true, "[s]10[/s]", "free"},
      {"a buff of 0: no buff at all", Buff(B::DungeonEnterSPDiscount, 0.0f), false, "10", ""},
      {"ended: no buff", Buff(B::DungeonEnterSPDiscount, 50.0f, -30.0), false, "10", ""},
      {"an increase", Buff(B::DungeonGoldUp, 50.0f), true, "[s]10[/s]", "15"},
  };
  for (const Case& c : cases) {
    // Both types are queried for every row, so a buff left from the row before would be added to
    // the sum.
    s_.player->buffs[B::DungeonEnterSPDiscount].clear();
    s_.player->buffs[B::DungeonGoldUp].clear();
    s_.player->buffs[c.buff.buff_type] = {c.buff};
    Check({B::DungeonEnterSPDiscount, B::DungeonGoldUp});
    EXPECT_EQ(Shows(), c.shows) << c.what;
    EXPECT_EQ(cost_->text(), c.cost) << c.what;
    // A hidden tip's icon and label are not checked; only its state and the restored cost matter.
    if (!c.shows) continue;
    if (std::string(c.label) == "free") {
      // At 100 percent off the value is 0, so the free icon takes the number's place.
      EXPECT_TRUE(tip_->m_Icon->gameObject().activeSelf()) << c.what;
      EXPECT_EQ(tip_->m_Icon->IconName(), "icon_gamebuff_free") << c.what;
      EXPECT_FALSE(tip_->m_Label->gameObject().activeSelf()) << c.what;
    } else {
      EXPECT_FALSE(tip_->m_Icon->gameObject().activeSelf()) << c.what;
      EXPECT_EQ(tip_->m_Label->text(), c.label) << c.what;
    }
  }
}

TEST_F(BuffTipTest, EvaluatingAgainNeverStrikesTwice) {
  s_.player->buffs[eGameBuffType::DungeonGoldUp] = {Buff(eGameBuffType::DungeonGoldUp, 20.0f)};
  Check({eGameBuffType::DungeonGoldUp});
  // Direct calls skip Setup and its check for struck text, so this covers the rule that
  // CheckGameBuff wraps the stored text and not the label's current one.
  tip_->CheckGameBuff();
  tip_->CheckGameBuff();
  EXPECT_EQ(cost_->text(), "[s]10[/s]");
}

TEST_F(BuffTipTest, TheEarliestEndingBuffNamesTheCategoryUntilItEnds) {
  s_.player->buffs[eGameBuffType::DungeonExpUp] = {Buff(eGameBuffType::DungeonExpUp, 10.0f, 5.0)};
  s_.player->buffs[eGameBuffType::DungeonGoldUp] = {
      Buff(eGameBuffType::DungeonGoldUp, 10.0f, 100.0)};
  // Gold is listed first but experience ends first, so the expected icon shows that the end time
  // outranks the order of the types.
  Check({eGameBuffType::DungeonGoldUp, eGameBuffType::DungeonExpUp});
  EXPECT_EQ(tip_->m_MainIcon->IconName(), "icon_gamebuff_expup");
  EXPECT_TRUE(tip_->CheckTime());
  // Both buffs run, so 10 and 10 add up to 20 percent and 10 becomes 12; once the first ends, 10
  // percent is left and gives 11.
  EXPECT_EQ(tip_->m_Label->text(), "12");
  // The first buff ends at 5 seconds and the tip looks about once a second, so 6.5 leaves time for
  // the look after the end.
  h_.Seconds(6.5f);
  EXPECT_EQ(tip_->m_MainIcon->IconName(), "icon_gamebuff_goldup")
      << "looked again within a second of the end";
  EXPECT_EQ(tip_->m_Label->text(), "11");
}

TEST_F(BuffTipTest, BuffsWithoutEndTimesShowTheFirstCategoryAndNeverCheckTheClock) {
  s_.player->buffs[eGameBuffType::DungeonGoldUp] = {Buff(eGameBuffType::DungeonGoldUp, 10.0f)};
  s_.player->buffs[eGameBuffType::DungeonExpUp] = {Buff(eGameBuffType::DungeonExpUp, 10.0f)};
  // With no end times the fallback decides, and gold comes first in this list.
  Check({eGameBuffType::DungeonGoldUp, eGameBuffType::DungeonExpUp});
  EXPECT_EQ(tip_->m_MainIcon->IconName(), "icon_gamebuff_goldup");
  EXPECT_FALSE(tip_->CheckTime());
}

TEST_F(BuffTipTest, BuffOnlyModeShowsTheSummedPercentage) {
  s_.player->buffs[eGameBuffType::DungeonExpUp] = {Buff(eGameBuffType::DungeonExpUp, 12.5f)};
  Check({eGameBuffType::DungeonExpUp}, true);
  EXPECT_EQ(tip_->m_Label->text(), "+12.50%");
  EXPECT_EQ(cost_->text(), "10") << "buff-only mode strikes nothing through";
}

TEST_F(BuffTipTest, ALongPressListsTheBuffsAndTheRecordIsForgottenOnClose) {
  // The end time keeps CheckTime on, so LateUpdate is still refreshing when the tooltip closes; a
  // buff without an end would leave that path untested.
  s_.player->buffs[eGameBuffType::DungeonGoldUp] = {
      Buff(eGameBuffType::DungeonGoldUp, 20.0f, 30.0)};
  Check({eGameBuffType::DungeonGoldUp});
  h_.Hold("UIRoot/Panel/Cost/Tip", 0.5f);
  auto* shown = s_.Shown<TooltipDynamicTextProperty>();
  ASSERT_NE(shown, nullptr);
  // The first text is the title and the second the list that GameBuffTooltip fills in through its
  // last argument.
  EXPECT_EQ(shown->mTexts, (std::vector<std::string>{"gamebuff_goldup 20", "1 buffs"}));
  s_.tooltips->Close();
  h_.Seconds(1.5f);  // the per-second refresh must not touch the closed tooltip's record
  EXPECT_FALSE(s_.Layer1().IsShowing());
}

TEST_F(BuffTipTest, WithoutBuffsTheTipUnsetsAndHideUIHidesIt) {
  // An empty buff list goes through UnSet, unlike a buff of 0, which passes through Setup and is
  // hidden by CheckGameBuff.
  Check({eGameBuffType::DungeonGoldUp});
  EXPECT_FALSE(Shows());
  s_.player->buffs[eGameBuffType::DungeonGoldUp] = {Buff(eGameBuffType::DungeonGoldUp, 20.0f)};
  // The tip is inactive at this point, so showing it again depends on the search finding inactive
  // children.
  Check({eGameBuffType::DungeonGoldUp});
  EXPECT_TRUE(Shows());
  UIGameBuffTip::HideUI(cost_);
  EXPECT_FALSE(Shows());
  // The gold buff is still running, so the tip staying hidden shows that null types return before
  // any lookup.
  UIGameBuffTip::CheckGameBuffTip(cost_, 10, false, nullptr);
  EXPECT_FALSE(Shows()) << "no types: nothing happens";
}

// The tip as the client's templates build it: the category icon and the buffed number stand side
// by side in one row.
TEST(BuffTipTemplateTest, TheIconAndTheNumberStandInOneRow) {
  engine::testing::Harness h;
  widgets_testing::WidgetScene s;
  engine::TemplateRegistry::Register("Test/BuffTip", [](engine::TemplateBuilder& b) {
    engine::TemplateNode root = b.Root("Cost").Layer(template_parts::kUILayer);
    UILabel& cost = template_parts::Widget<UILabel>(root, 100, 40, 5);
    cost.set_text("10");
    template_parts::BuffTip(template_parts::Child(root, "Tip", {80, 0, 0}));
  });
  // The copy is placed under the UI root, and its tip is then found through the cost label, as in
  // the hand-built scene.
  engine::GameObject& copy = engine::Instantiate(*engine::TemplateRegistry::Get("Test/BuffTip"),
                                                 &s.screens.ui.root().transform());
  UILabel* cost = copy.GetComponent<UILabel>();
  CS_GameBuffData buff;
  buff.buff_type = eGameBuffType::DungeonEnterSPDiscount;
  buff.buff_value = 50.0f;
  // Without an end time the result does not depend on the clock.
  buff.end_time = KVL::DateTime::MinValue();
  s.player->buffs[buff.buff_type] = {buff};
  std::vector<eGameBuffType> types{buff.buff_type};
  UIGameBuffTip::CheckGameBuffTip(cost, 10, false, &types);
  UIGameBuffTip* tip = copy.GetComponentInChildren<UIGameBuffTip>(true);
  ASSERT_TRUE(tip->gameObject().activeSelf());
  ASSERT_EQ(tip->m_Label->text(), "5");
  // Both stand in the tip's table, in its units.
  const engine::Vector3 icon = tip->m_MainIcon->transform().localPosition();
  const engine::Vector3 label = tip->m_Label->transform().localPosition();
  // Only the order along the row and the shared height are checked, so spacing in the template can
  // change freely.
  EXPECT_GT(label.x, icon.x) << "the number follows the icon";
  EXPECT_NEAR(label.y, icon.y, 0.5f) << "one row";
}

}  // namespace
