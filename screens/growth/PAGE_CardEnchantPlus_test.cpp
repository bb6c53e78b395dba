// The enchant plus page: the greedy cut of a selection worth more points than the step needs, the
// held list and its taps, and the run with and without the agreement to cut.
#include "screens/growth/PAGE_CardEnchantPlus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "data/CardLevelParamInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/GameCalculator.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/testing/StringTable.h"
#include "screens/growth/GrowthScene_test.h"
#include "screens/growth/POPUP_CardMake.h"

namespace {

using Node = PAGE_CardEnchantPlus::C_CardPieceShorEnchantPlustData;
using Use = std::vector<std::pair<int32_t, int32_t>>;

// The points are those of one piece, not of the whole pile, so Entry(7, 3, 40) can give at most
// 120.
Node Entry(int32_t card, int32_t count, int32_t points) {
  Node node;
  node.card_idn = card;
  node.piece_count = count;
  node.enchantplus_point = points;
  return node;
}

// Each case runs the greedy choice directly, without a page, and compares card and count pairs
// including their order. The order shows which pass had the last word: a choice that fits exactly
// stays highest points first, while a topped-up one comes back lowest first.
TEST(CardEnchantPlusGreedyTest, TakesTheLargestPiecesThenTopsUpWithTheSmallest) {
  struct Case {
    const char* name;
    std::vector<Node> selection;
    int32_t target;
    Use use;
  };
  // For 100 points the first case takes two 40s (80), since a third would pass, then one 15 (95).
  // The second pass starts from the smallest and adds the other 15, ending at 110. The second case
  // reaches 80 + 20 and stops. The third takes 50, cannot add 30 without passing 60, and so ends
  // at 80. The last takes 80, then a third 40 for 120.
  const std::vector<Case> cases = {
      {"3 x 40 and 2 x 15 for 100: the second pass orders the answer",
       {Entry(7, 3, 40), Entry(8, 2, 15)},
       100,
       {{8, 2}, {7, 2}}},
      {"an exact fit needs no second pass",
       {Entry(7, 3, 40), Entry(8, 2, 10)},
       100,
       {{7, 2}, {8, 2}}},
      {"a short first pass is topped up from the smallest",
       {Entry(7, 1, 50), Entry(8, 1, 30)},
       60,
       {{8, 1}, {7, 1}}},
      {"a piece worth nothing is never taken", {Entry(7, 3, 40), Entry(9, 5, 0)}, 100, {{7, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Use use;
    // Pairs are used because they compare and print without needing an equality operator on the
    // message struct.
    for (const CS_CardPieceShortData& piece :
         PAGE_CardEnchantPlus::CalcOptimizeEnchantPlusCardpiece(c.selection, c.target)) {
      use.emplace_back(piece.card_idn, piece.piece_count);
    }
    EXPECT_EQ(use, c.use);
  }
}

}  // namespace

namespace {

using growth_testing::GrowthScene;

// One step for grade 3, the grade of the target card, reached from enchant-plus grade 0. Price and
// material are both Gold, so the tests can drive the material count through the player's Gold
// balance. Ten points is small enough to reach exactly with five pieces worth 2, and to pass with
// a single larger pick.
CS_CardEnchantPlus Requirement() {
  CS_CardEnchantPlusData step;
  step.enchant_plus = 1;
  step.price_point_type = ePOINT_TYPE::Gold;
  step.price_point_count = 100;
  step.material_type = eREWARD_TYPE::Gold;
  step.material_count = 10;
  step.cardpiece_point = 10;
  CS_CardEnchantPlus plus;
  plus.card_grade_list = std::vector<uint8_t>{3};
  plus.enchant_plus_data_list = std::vector{step};
  return plus;
}

// Each test starts on an open page for card 301 whose requirement has already been answered and
// whose selection is empty. The order in SetUp matters: the login supplies the cards and bonus
// factors, the page then loads and asks for its requirement, and only then is there a request to
// answer. A fatal assertion here keeps the test body from running, so page_ can be used there
// without a null check.
class CardEnchantPlusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    // The remembered pick is static and outlives the page, so a test that chose another pick would
    // change how many pieces a tap moves in the next one. It is cleared before the page loads.
    PAGE_CardEnchantPlus::PageCardEnchantPlusMemory() = {};
    // The target 301 (grade 3, Human): its own pieces are worth 3 points, Human ones 2, others 1.
    GrowthScene::Login(
        {GrowthScene::Card(301, 12, 3, 300)},
        {GrowthScene::Piece(302, 40), GrowthScene::Piece(303, 4), GrowthScene::Piece(304, 40)},
        1000, [](G2C_AccountLoginAck& login) {
          login.card_config.card_enchant_plus_config.enabled = true;
          // These factors give the points of one piece: 3 for the target's own card and 2 for its
          // race, with 1 left for the rest. The point totals in the tests below follow from them.
          login.card_config.card_enchant_plus_config.bonus_multi_by_same_cardpiece = 3;
          login.card_config.card_enchant_plus_config.bonus_multi_by_same_race = 2;
          // Each enchant-plus grade of a grade-3 card adds a tenth to its abilities.
          CS_CardEnchantPlusDataInfo power;
          power.grade_list = {3};
          power.power_value_list = std::vector<float>{0.1f, 0.2f};
          login.card_config.card_enchant_plus_config.enchant_plus_data_info_list =
              std::vector<CS_CardEnchantPlusDataInfo>{power};
        });
    ASSERT_TRUE(s_.Load("PAGE_CardEnchantPlus", {AnyValue(301)}));
    page_ = h_.Find<PAGE_CardEnchantPlus>("**/PAGE_CardEnchantPlus");
    ASSERT_NE(page_, nullptr);
    G2C_CardEnchantPlusInfoAck info;
    info.enchant_plus_list = std::vector{Requirement()};
    // The callback copies the answer's lists into PlayerCardData, the store shared with the page.
    s_.Answer<G2C_CardEnchantPlusInfoAck>("C2G_CardEnchantPlusInfoGet", info,
                                          [](G2C_CardEnchantPlusInfoAck& a) {
                                            PlayerCardData::Instance().UpdateEnchatPlusData(
                                                a.enchant_plus_list, a.bonus_cardpiece_list);
                                          });
  }

  // The stats of the card's level and type as the content pack ships them, and the card's record
  // with the abilities they give it, as the server sends it.
  void GiveTheCardItsAbilities() {
    // A file that cannot be opened yields an empty string rather than an error, so a wrong path
    // shows up only later, as abilities that are not there.
    const auto table = [](const char* name) {
      std::ifstream in(std::filesystem::path(QVR_SOURCE_DIR) / "content/config" / name);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    CardTypeInfoManager::Instance().ImmediateLoad(table("TBL_CardType.xml"));
    CardLevelParamInfoManager::Instance().ImmediateLoad(table("TBL_CardLevelParam.xml"));
    // Works on a copy, because the calculation writes the abilities into the record it is given.
    // The copy then replaces the stored card, and the refresh makes the page read it again. Any
    // change a test makes to the stored card must therefore come before this helper is called.
    CS_CardData now = *PlayerCardData::Instance().GetCard(301);
    GameCalculator::Instance().CalcCardAbility(now);
    PlayerCardData::Instance().UpdateCard(now);
    page_->Refresh();
  }

  // Declared before s_, which is built from it: members are constructed in the order of
  // declaration and destroyed in reverse, so the harness outlives the scene.
  engine::testing::Harness h_;
  GrowthScene s_{h_};
  PAGE_CardEnchantPlus* page_ = nullptr;
};

// The colour of a bonus is the first code set among its own and the lower ones down to 2.
TEST(CardEnchantPlusBonusColour, IsTheFirstCodeSetFromTheBonusDownToTwo) {
  // Codes 3 and 5 are left out so that the search has to step down: 3 falls to 2, and 5 falls to 4
  // without going on to 2. The table keys carry the COLORCODE_ prefix, which the lookups below
  // leave off.
  LoadStringTable(
      {{"COLORCODE_CardEnchantPlus_2", "33CCFF"}, {"COLORCODE_CardEnchantPlus_4", "FF3300"}});
  const engine::Color two = UIColor::GetColorCode("CardEnchantPlus_2");
  const engine::Color four = UIColor::GetColorCode("CardEnchantPlus_4");
  // A missing code reads white, so this proves that the table was loaded before its colours serve
  // as expected values.
  ASSERT_FALSE(two == engine::Color::white);
  using Row = UIPageCardEnchentPlusCardPieceContent;
  EXPECT_EQ(Row::BonusColor(2), two);
  EXPECT_EQ(Row::BonusColor(3), two) << "3 is not set: the next lower";
  EXPECT_EQ(Row::BonusColor(5), four);
  EXPECT_FALSE(Row::BonusColor(1).has_value());
  // With the table emptied, the same bonus of 3 that found a colour above must now find none.
  KVL::ClientStringData::ClearInstance();
  EXPECT_FALSE(Row::BonusColor(3).has_value()) << "no code set: no bonus shows";
}

// A held row shows its bonus (own card x3, same race x2) in its colour with the arrow pulsing, and
// a row without a bonus shows neither.
TEST_F(CardEnchantPlusTest, AHeldRowShowsItsBonusInItsColourAndPulsesTheArrow) {
  // The rows were first set up without this code, so it has to be added before the refresh. Only
  // code 2 is set, which is why the x3 row of 301 is expected in the same colour as the x2 row of
  // 302.
  AddToStringTable({{"COLORCODE_CardEnchantPlus_2", "33CCFF"}});
  page_->Refresh();
  h_.Frames(2);
  const engine::Color colour = UIColor::GetColorCode("CardEnchantPlus_2");
  struct Case {
    int32_t card;
    const char* text;  // empty: no bonus shown
  };
  const Case cases[] = {{301, "[b]x3[/b]"}, {302, "[b]x2[/b]"}, {303, ""}};
  // The search covers the rows of both lists. Nothing has been chosen yet, so a row carrying one
  // of these cards belongs to the held list.
  std::vector<UIPageCardEnchentPlusCardPieceContent*> rows;
  page_->gameObject().GetComponentsInChildren(rows);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    auto row = std::find_if(
        rows.begin(), rows.end(),
        [&](UIPageCardEnchentPlusCardPieceContent* r) { return r->CardIDN() == c.card; });
    ASSERT_NE(row, rows.end());
    UIPageCardEnchentPlusCardPieceContent& content = **row;
    ASSERT_TRUE(content.m_BonusArrow && content.m_BonusAnim);
    auto pulse = content.m_BonusAnim->GetAnim(UIPageCardEnchentPlusCardPieceContent::BONUS_ANIM);
    // A missing animation counts as not pulsing, so a row with a bonus fails the check below
    // instead of dereferencing null.
    const bool pulsing = pulse != nullptr && content.m_BonusAnim->IsAnimRunning(*pulse);
    const bool shown = *c.text != '\0';
    EXPECT_EQ(content.m_BonusValue->alpha() > 0, shown);
    EXPECT_EQ(content.m_BonusArrow->alpha() > 0, shown);
    EXPECT_EQ(pulsing, shown);
    if (!shown) continue;
    EXPECT_EQ(content.m_BonusValue->text(), c.text);
    const auto rgb = [](const engine::Color& k) { return std::vector<float>{k.r, k.g, k.b}; };
    EXPECT_EQ(rgb(content.m_BonusValue->color()), rgb(colour));
    EXPECT_EQ(rgb(content.m_BonusArrow->color()), rgb(colour)) << "the pulse moves its alpha only";
  }
}

// The left half shows the card now and one enchant-plus grade up with their abilities and the
// step's price; the right half the material with the held count and the point gauge.
TEST_F(CardEnchantPlusTest, BothHalvesShowTheStepTheCardTakesAndWhatItNeeds) {
  GiveTheCardItsAbilities();
  const auto card = [&](const char* side) {
    engine::GameObject* anchor = h_.Find(std::string("**/Left/") + side);
    return anchor != nullptr ? anchor->GetComponentInChildren<UI_CardMiddle>() : nullptr;
  };
  // The placeholder turns a wrong path into a readable mismatch instead of a null dereference.
  const auto text = [&](const std::string& path) {
    auto* label = h_.Find<UILabel>(path);
    return label != nullptr ? label->text() : std::string("(missing)");
  };
  const CS_CardData& owned = *PlayerCardData::Instance().GetCard(301);
  // The expected card is built apart from the page: same level and enchant, one enchant-plus grade
  // higher, run through the same calculator. The numbers thus follow the content tables and need
  // no change here when those do.
  CS_CardData up;
  up.card_idn = 301;
  up.level = owned.level;
  up.enchant = owned.enchant;
  up.enchantplus = 1;
  GameCalculator::Instance().CalcCardAbility(up, CardInfoManager::Instance().GetInfoByIntKey(301));
  // Without this check, abilities of zero on both sides would let the rows below match while
  // proving nothing.
  ASSERT_GT(up.max_hp, 0) << "the content pack's tables give the card abilities";
  ASSERT_NE(card("LeftCard"), nullptr);
  ASSERT_NE(card("RightCard"), nullptr);
  EXPECT_EQ(card("LeftCard")->CardIDN(), 301);
  EXPECT_EQ(card("RightCard")->CardIDN(), 301);
  struct Row {
    const char* name;
    int32_t now, next;
  };
  for (const Row& r :
       {Row{"HP", owned.max_hp, up.max_hp}, Row{"Attack", owned.attack_power, up.attack_power},
        Row{"Defense", owned.defense_power, up.defense_power}}) {
    SCOPED_TRACE(r.name);
    const std::string row = std::string("**/Left/") + r.name;
    EXPECT_EQ(text(row + "/Now"), std::to_string(r.now));
    EXPECT_EQ(text(row + "/Next"), std::to_string(r.next)) << "one enchant-plus grade up";
    EXPECT_EQ(text(row + "/Gain"), "(+" + std::to_string(r.next - r.now) + ")");
  }
  EXPECT_EQ(page_->m_PriceIcon->IconName(), "icon_rewardtype_Gold");
  EXPECT_EQ(text("**/Left/Price"), "100");
  EXPECT_EQ(text("**/Right/Material"), "(1000/10)");
  EXPECT_GT(page_->m_MaterialIcon->m_RewardRoot->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(page_->m_PointGauge->fillAmount(), 0.0f);
  // The pick is still at its default of one piece per tap, so two taps choose two pieces of 302 at
  // 2 points each.
  page_->OnHasCardPieceClickCallback(302);
  page_->OnHasCardPieceClickCallback(302);
  EXPECT_FLOAT_EQ(page_->m_PointGauge->fillAmount(), 0.4f) << "4 of the 10 points";
  EXPECT_EQ(text("**/Right/Point"), "4/10");

  // Short of the material its held count turns red.
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, 7);
  // The balance changed behind the page's back, so the text follows only after a refresh. Only the
  // held 7 is coloured; the brackets and the needed 10 stay plain.
  page_->Refresh();
  EXPECT_EQ(text("**/Right/Material"),
            "(" + UIColor::GetColorizePreSetString("7", UIColor::eCOLOR_PRE_SET::Red) + "/10)");
}

// A card whose enchant-plus grade has caught up with its enchant grade has no next step: both cards
// show it as it is, the requirement reads empty and nothing can be chosen.
TEST_F(CardEnchantPlusTest, ACardCaughtUpWithItsEnchantShowsNoStep) {
  CS_CardData caught = *PlayerCardData::Instance().GetCard(301);
  caught.enchantplus = caught.enchant;
  // Stored before the helper runs, since the helper starts from the stored card and would
  // otherwise calculate and show the old grade.
  PlayerCardData::Instance().UpdateCard(caught);
  GiveTheCardItsAbilities();
  for (const char* ability : {"HP", "Attack", "Defense"}) {
    SCOPED_TRACE(ability);
    EXPECT_EQ(h_.Find<UILabel>(std::string("**/Left/") + ability + "/Gain")->text(), "(+0)");
  }
  EXPECT_EQ(h_.Find<UILabel>("**/Left/Price")->text(), "0");
  EXPECT_EQ(h_.Find<UILabel>("**/Right/Material")->text(), "(0/0)");
  EXPECT_EQ(h_.Find<UILabel>("**/Right/Point")->text(), "(0/0)");
  EXPECT_FLOAT_EQ(page_->m_MaterialIcon->m_RewardRoot->alpha(), 0.0f) << "emptied";
  // With no step there are no points to reach, so the tap must leave the selection empty although
  // 40 pieces of 302 are held.
  page_->OnHasCardPieceClickCallback(302);
  EXPECT_TRUE(page_->SelectedList().empty());
}

// A step the server makes opens the make popup in its enchant-plus form; closing it leaves the page
// once the enchant-plus grade has caught up with the enchant grade, else the page starts afresh.
TEST_F(CardEnchantPlusTest, ClosingTheMakePopupLeavesThePageOnceTheCardCaughtUp) {
  // Both rounds raise the card from 0 to 1. With enchant 3 a further step remains and the page
  // stays; with enchant 1 the two grades are equal and it goes back once. The staying round comes
  // first because the second round goes on using the same page.
  for (const uint8_t enchant : {3, 1}) {
    SCOPED_TRACE(int{enchant});
    // The counter is static, so it is reset for each round.
    growth_testing::RecordingMenu::backSteps = 0;
    CS_CardData card = *PlayerCardData::Instance().GetCard(301);
    card.enchant = enchant;
    card.enchantplus = 0;
    PlayerCardData::Instance().UpdateCard(card);
    page_->Refresh();
    // Five pieces at 2 points make exactly 10, so the run is sent at once, with no question about
    // an overflow.
    for (int i = 0; i < 5; ++i) page_->OnHasCardPieceClickCallback(302);
    // Sent messages pile up over the rounds, so the check is against the count before the tap.
    const size_t before = s_.Sent("C2G_CardEnchantPlus").size();
    h_.Tap("**/Left/Btn_Run");
    ASSERT_EQ(s_.Sent("C2G_CardEnchantPlus").size(), before + 1);
    G2C_CardEnchantPlusAck ack;
    CS_CardData raised = card;
    raised.enchantplus = 1;
    ack.enchanted_card_data = raised;
    // The raised card must reach PlayerCardData, because the page judges from the player's card
    // whether the grades are equal when the popup closes.
    s_.Answer<G2C_CardEnchantPlusAck>("C2G_CardEnchantPlus", ack, [](G2C_CardEnchantPlusAck& a) {
      PlayerCardData::Instance().UpdateCard(*a.enchanted_card_data);
    });
    ASSERT_TRUE(s_.shell.RunUntilPopup(120));
    auto* popup = h_.Find<POPUP_CardMake>("**/POPUP_CardMake");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Prop()->m_MakeType, POPUP_CardMake::eMakeType::EnchantPlus);
    // The button is tapped only after the popup reports that its presentation is over.
    ASSERT_TRUE(h_.RunUntil([&] { return popup->Presented(); }, 240, "the presentation"));
    s_.TapClosing("**/POPUP_CardMake/Frame/Btn_OK");
    h_.Frames(30);
    const bool caughtUp = enchant == 1;
    EXPECT_EQ(growth_testing::RecordingMenu::backSteps, caughtUp ? 1 : 0);
    if (!caughtUp) {
      EXPECT_TRUE(page_->SelectedList().empty()) << "afresh";
    }
  }
}

TEST_F(CardEnchantPlusTest, TheHeldListKeepsTheTargetsGradeOwnCardFirstAndTapsStopAtWhatIsLeft) {
  std::vector<int32_t> held;
  for (const auto& entry : page_->HasList()) held.push_back(entry.card_idn);
  EXPECT_EQ(held, (std::vector<int32_t>{301, 302, 303}))
      << "own card, same race, then the rest; not the grade-2 304";
  EXPECT_FALSE(page_->CheckEnchantPlusEnable()) << "nothing chosen";
  // This button is the second pick, ten pieces a tap. The first tap on 303 asks for ten but only
  // four are held; the second finds none left and must not add another entry.
  h_.Tap("**/PickGrid/Pick_1");
  page_->OnHasCardPieceClickCallback(303);
  page_->OnHasCardPieceClickCallback(303);
  ASSERT_EQ(page_->SelectedList().size(), 1u);
  EXPECT_EQ(page_->SelectedList()[0].piece_count, 4) << "4 of 10 remained, then none";
  // Ten pieces at 2 points join the four at 1 point, giving 24. The later choice moves to the
  // front because its pieces are worth more.
  page_->OnHasCardPieceClickCallback(302);
  EXPECT_EQ(page_->SelectedList().front().card_idn, 302) << "kept in order of points, higher first";
  EXPECT_EQ(page_->SelectedPoints(), 24);
  h_.Tap("**/Left/Btn_Init");
  EXPECT_TRUE(page_->SelectedList().empty());
  EXPECT_FALSE(page_->CheckEnchantPlusEnable());
}

TEST_F(CardEnchantPlusTest, AnExactSelectionIsSentWholeAndAnOverflowIsCutOnceAgreed) {
  for (int i = 0; i < 5; ++i) page_->OnHasCardPieceClickCallback(302);
  ASSERT_TRUE(page_->CheckEnchantPlusEnable());
  h_.Tap("**/Left/Btn_Run");
  auto sent = s_.Sent("C2G_CardEnchantPlus");
  ASSERT_EQ(sent.size(), 1u) << "10 points for 10: no question";
  ASSERT_TRUE(sent[0]->As<C2G_CardEnchantPlus>().card_piece_list.has_value());
  EXPECT_EQ(sent[0]->As<C2G_CardEnchantPlus>().card_piece_list->size(), 1u);
  // The acknowledgement carries no card, so no make popup is expected and the page can be used
  // again straight away.
  G2C_CardEnchantPlusAck plain;
  s_.Answer<G2C_CardEnchantPlusAck>("C2G_CardEnchantPlus", plain, nullptr);
  EXPECT_TRUE(page_->SelectedList().empty()) << "an answer without a card empties the selection";

  h_.Tap("**/PickGrid/Pick_1");
  page_->OnHasCardPieceClickCallback(301);  // 10 x 3 points
  h_.Tap("**/Left/Btn_Run");
  ASSERT_TRUE(s_.shell.RunUntilPopup(30));
  EXPECT_EQ(s_.Sent("C2G_CardEnchantPlus").size(), 1u) << "waits for the agreement";
  s_.shell.Answer(2, 1);
  // Fetched again because the earlier list is a snapshot taken before the second run.
  sent = s_.Sent("C2G_CardEnchantPlus");
  ASSERT_EQ(sent.size(), 2u);
  const auto& pieces = *sent[1]->As<C2G_CardEnchantPlus>().card_piece_list;
  // The ten chosen pieces are worth 30 points against 10 needed. Three give 9 and the fourth 12,
  // so six of them stay with the player.
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].card_idn, 301);
  EXPECT_EQ(pieces[0].piece_count, 4) << "3 whole pieces leave 1 point, a fourth passes it";
}

}  // namespace
