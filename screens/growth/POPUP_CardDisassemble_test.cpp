// The card disassembly popup: the least number of cards kept, the unequip panel's cost (per point
// type, each checked before the answer), the request and the rewards shown after it.
#include "screens/growth/POPUP_CardDisassemble.h"

#include <gtest/gtest.h>

#include "kvl/testing/StringTable.h"

#include "data/EquipmentInfoManager.h"
#include "engine/ui/YarrowText.h"
#include "player/PlayerCardData.h"
#include "screens/growth/GrowthScene_test.h"
#include "ui/Tooltip_Card.h"

namespace {

using growth_testing::GrowthScene;

// The three rows have grades 1, 2 and 3, the grades the fixture prices separately. Taking off 901
// costs 5 gold, 902 costs 7 gold and 903 costs 40 gems, so a total shows which pieces it was built
// from.
constexpr const char* kEquipment = R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="1" data_id="TBL_Equipment" created_time="2026-12-01 00:00:00">
  <Row IDN="901" ID="Sword" IconID="Sword" SocketType="Weapon" Grade="1"/>
  <Row IDN="902" ID="Mail" IconID="Mail" SocketType="Armor" Grade="2"/>
  <Row IDN="903" ID="Ring" IconID="Ring" SocketType="Accessary" Grade="3"/>
</DataList>)";

// Builds one price entry, looked up by equipment grade. The grade is narrowed to a byte, so it
// must stay within 0 to 255.
P_EquipmentUnEquipConfig UnEquip(int grade, ePOINT_TYPE type, int point) {
  P_EquipmentUnEquipConfig config;
  config.grade = static_cast<uint8_t>(grade);
  config.unequip_point.point_type = type;
  config.unequip_point.point = point;
  return config;
}

// Makes a card that wears the given pieces, each pair being the equipment's IDN and then the
// expand IDN of that one piece. The list must not be empty, because the first piece's expand IDN
// goes into the weapon socket through front(). The other sockets are left as Card() made them.
CS_CardData Wearing(int32_t idn, std::vector<std::pair<int32_t, int32_t>> pieces) {
  CS_CardData card = GrowthScene::Card(idn, 0);
  std::vector<CS_EquipmentExpandData> list;
  for (const auto& [equipment, expand] : pieces) {
    CS_EquipmentExpandData piece;
    piece.equipment_idn = equipment;
    piece.expand_idn = expand;
    list.push_back(piece);
  }
  card.equipment_list = list;
  card.socket_weapon_expand_idn = pieces.front().second;
  return card;
}

// Logs in a player with four cards, of which 301 and 304 wear equipment and 302 and 303 wear none,
// then opens the popup over a chosen list. Tests pick cards by index in cards_, so the order set
// up here matters: a list with 301 or 304 leads to the unequip panel, while 302 and 303 alone go
// straight to the request.
class CardDisassembleTest : public ::testing::Test {
 protected:
  // A failed Start ends SetUp here, and GoogleTest then skips the test body, so no test runs
  // against a half-built scene.
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    EquipmentInfoManager::Instance().ImmediateLoad(kEquipment);
    cards_ = {Wearing(301, {{901, -11}, {902, -12}}), GrowthScene::Card(302, 0),
              GrowthScene::Card(303, 0), Wearing(304, {{903, -13}})};
    // The lambda edits the login answer, which is where the popup's rules come from in these
    // tests: at least two cards must remain, and each equipment grade has its own unequip price.
    GrowthScene::Login(cards_, {}, 1000, [](G2C_AccountLoginAck& login) {
      login.card_config.min_has_card_count = 2;
      login.equipment_config.unequip_configs = {UnEquip(1, ePOINT_TYPE::Gold, 5),
                                                UnEquip(2, ePOINT_TYPE::Gold, 7),
                                                UnEquip(3, ePOINT_TYPE::Gem, 40)};
    });
    // The drop information is fresh: the popup asks for nothing when it begins.
    PlayerCardData::Instance().UpdateCardExtractionDropExpInfo(
        true, KVL::DateTime::MaxValue(), std::nullopt, std::nullopt, std::nullopt);
  }
  // Uses the list overload even for one card, so the length of the list decides between the single
  // and the package view. The EXPECT does not stop a test when no popup appears, so callers must
  // check the returned pointer for null before using it.
  POPUP_CardDisassemble* Open(std::vector<CS_CardData> cards) {
    POPUP_CardDisassemble::OpenPopup(std::move(cards),
                                     [this](int btn, const ValueArray&) { closedWith_ = btn; });
    EXPECT_TRUE(s_.shell.RunUntilPopup(60));
    return h_.Find<POPUP_CardDisassemble>("**/POPUP_CardDisassemble");
  }

  // Must be declared before s_, which is constructed from it: members are initialised in
  // declaration order.
  engine::testing::Harness h_;
  GrowthScene s_{h_};
  std::vector<CS_CardData> cards_;
  // Marks that the close callback has not run yet. Tests wait for the value to change, so it must
  // differ from the button values the popup can close with.
  int closedWith_ = -99;
};

// Giving up three of four cards leaves 1, below the minimum of 2, and is refused. Giving up two
// leaves exactly 2 and is allowed, so the limit itself is a valid result.
TEST_F(CardDisassembleTest, RefusesWhenTooFewCardsWouldRemain) {
  struct Case {
    std::vector<CS_CardData> cards;
    bool sent;
  };
  // Four owned, two must remain.
  const std::vector<Case> cases = {{{cards_[1], cards_[2], cards_[0]}, false},
                                   {{cards_[1], cards_[2]}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards.size());
    // Drops what the previous case recorded, so that the check below sees this case's requests
    // alone.
    s_.requests.clear();
    POPUP_CardDisassemble* popup = Open(c.cards);
    ASSERT_NE(popup, nullptr);
    popup->OnExtractionClicked();
    EXPECT_EQ(!s_.Sent("C2G_CardExtractionPackage").empty(), c.sent);
    if (!c.sent) {
      // An empty request list alone would not prove the refusal, since this case includes card 301
      // and an open unequip panel would also send nothing yet. The toast shows that the count rule
      // stopped it.
      EXPECT_EQ(s_.Toast(), "POPUP_CardDisassemble_ErrMinCard");
    }
    // The popup is closed and given frames to go away before the next round, because Open looks
    // popups up by the same name.
    popup->Close();
    h_.Frames(30);
  }
}

// Costs are summed per point type and never mixed: 901 and 902 give 5 + 7 = 12 gold, and 903 gives
// 40 gems as a second entry. One total that cannot be paid blocks the answer even when the other
// can.
TEST_F(CardDisassembleTest, TheUnequipPanelCostsEachPointTypeAndChecksEveryTotal) {
  POPUP_CardDisassemble* popup = Open({cards_[0], cards_[3]});
  ASSERT_NE(popup, nullptr);
  popup->OnExtractionClicked();
  UIPopupCardDisassembleUnEquipmentPopup& unequip = *popup->m_UnEquipEquipmentPopup;
  ASSERT_TRUE(unequip.IsOpen());
  EXPECT_EQ(unequip.Selected(), (std::vector<int32_t>{-11, -12, -13}))
      << "every worn piece is chosen at first";
  ASSERT_EQ(unequip.TotalCost().size(), 2u);
  EXPECT_EQ(unequip.TotalCost()[0].point_type, ePOINT_TYPE::Gold);
  EXPECT_EQ(unequip.TotalCost()[0].point, 12);
  EXPECT_EQ(unequip.TotalCost()[1].point_type, ePOINT_TYPE::Gem);
  EXPECT_EQ(unequip.TotalCost()[1].point, 40);
  unequip.OnOkClick();
  EXPECT_TRUE(s_.Sent("C2G_CardExtractionPackage").empty())
      << "the gold is there, the gems are not";
  EXPECT_TRUE(unequip.IsOpen());

  // Touching a chosen piece releases it. The gem entry then leaves the list altogether instead of
  // staying with 0 points, so only the affordable 12 gold remains to be checked.
  unequip.OnEquipmentClick(-13);
  ASSERT_EQ(unequip.TotalCost().size(), 1u);
  unequip.OnOkClick();
  const auto sent = s_.Sent("C2G_CardExtractionPackage");
  ASSERT_EQ(sent.size(), 1u);
  const C2G_CardExtractionPackage& request = sent[0]->As<C2G_CardExtractionPackage>();
  EXPECT_EQ(request.card_idn_list, (std::vector<int32_t>{301, 304}));
  // The request names pieces by expand IDN, not by equipment IDN. Card 304 is still disassembled
  // although its ring, -13, is missing from this list: leaving a piece on does not spare its card.
  EXPECT_EQ(request.unequip_equipment_list, (std::optional<std::vector<int32_t>>{{-11, -12}}));
  EXPECT_TRUE(sent[0]->awaited) << "input waits locked on the answer, within the network's bound";
  EXPECT_FALSE(unequip.IsOpen());
}

TEST_F(CardDisassembleTest, TheWearingCardsDropRateDiscountsItsPieces) {
  struct Case {
    const char* name;
    float rate;  // of card 301, whose pieces cost 5 and 7 gold
    int32_t gold;
  };
  // The expected sums are rounded piece by piece. At 0.25, 5 becomes 3.75 and then 4, and 7
  // becomes 5.25 and then 5, giving 9. At 0.5, 2.5 goes to 2 and 3.5 to 4, giving 6, where
  // rounding halves up would give 7. At 1.5 the plain formula would go negative, so the cost has
  // to stop at 0.
  const std::vector<Case> cases = {
      {"no rate", 0.0f, 12},
      {"a quarter off", 0.25f, 4 + 5},
      {"halves go to the even neighbour", 0.5f, 2 + 4},
      {"a rate of 1 makes them free", 1.0f, 0},
      {"above 1 as well", 1.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CS_CardExtractionDropUnEquipCostInfo drop;
    drop.card_idns = std::vector<int32_t>{301};
    drop.drop_equip_cost_rate = c.rate;
    // The unequip discount travels in the fourth argument; the third carries the EXP drop. Each
    // round passes a new list, so one case's rate does not add to the next.
    PlayerCardData::Instance().UpdateCardExtractionDropExpInfo(
        true, KVL::DateTime::MaxValue(), std::nullopt, std::vector{drop}, std::nullopt);
    POPUP_CardDisassemble* popup = Open({cards_[0]});
    ASSERT_NE(popup, nullptr);
    popup->OnExtractionClicked();
    UIPopupCardDisassembleUnEquipmentPopup& unequip = *popup->m_UnEquipEquipmentPopup;
    ASSERT_TRUE(unequip.IsOpen());
    // A free removal may leave the cost list empty, and front() on an empty vector is undefined,
    // so an empty list is read as 0.
    const int32_t gold = unequip.TotalCost().empty() ? 0 : unequip.TotalCost().front().point;
    EXPECT_EQ(gold, c.gold);
    // Cancelling closes just the panel. The popup beneath stays open and has to be closed
    // separately before the next round.
    unequip.OnCancelClick();
    EXPECT_FALSE(unequip.IsOpen());
    popup->Close();
    h_.Frames(30);
  }
  EXPECT_TRUE(s_.Sent("C2G_CardExtraction").empty()) << "a cancelled panel sends nothing";
}

// BuildRewards is static and works from the answer alone, so no popup is opened. The single answer
// carries only a piece count, with the card's IDN passed beside it, while a package answer names
// the card in each of its entries.
TEST_F(CardDisassembleTest, TheRewardsShowThePiecesFirstThenTheServersThenTheReturnedEquipment) {
  G2C_CardExtractionAck single;
  single.extraction_piece_count = 12;
  single.real_reward_list = std::vector{CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 500)};
  CS_PossessedEquipData stack;
  stack.idn = 901;
  stack.count = 2;
  // Equipment returned as a stack has just an IDN and a count, so it fits an ordinary reward row:
  // 901 twice becomes one row with count 2.
  single.add_unequip_equipment_data_list = std::vector{stack};
  CS_EquipmentExpandData piece;
  piece.equipment_idn = 902;
  piece.expand_idn = -12;
  // The upgrade record is optional, so emplace creates it before the value is set. The checks
  // below need it to survive the conversion.
  piece.upgrade_data.emplace().upgrade_value = 4;
  single.add_unequip_equipment_expand_data_list = std::vector{piece};
  const auto shown = POPUP_CardDisassemble::BuildRewards(single, 301);
  const auto& rewards = shown.rewards;
  // One piece row, one gold row and one stack row make 3. The individual piece, 902, is absent
  // here because it goes to the separate equipment list.
  ASSERT_EQ(rewards.size(), 3u);
  EXPECT_EQ(rewards[0], CS_RewardData::Make(eREWARD_TYPE::CardPieceIDN, 301, 12));
  EXPECT_EQ(rewards[1].reward_type, eREWARD_TYPE::Gold);
  EXPECT_EQ(rewards[2], CS_RewardData::Make(eREWARD_TYPE::EquipmentIDN, 901, 2));
  // The returned piece keeps its own record, so that its row shows its upgrade and resources.
  ASSERT_EQ(shown.equipment.size(), 1u);
  EXPECT_EQ(shown.equipment[0].reward_type, eREWARD_TYPE::EquipmentIDN);
  EXPECT_EQ(shown.equipment[0].reward_value, 902);
  EXPECT_EQ(shown.equipment[0].equipment_expand_data.expand_idn, -12);
  ASSERT_TRUE(shown.equipment[0].equipment_expand_data.upgrade_data.has_value());
  EXPECT_EQ(shown.equipment[0].equipment_expand_data.upgrade_data->upgrade_value, 4);

  G2C_CardExtractionPackageAck package;
  P_CardExtractionPieceData a, b;
  a.update_piece.card_idn = 302;
  a.extraction_count = 3;
  b.update_piece.card_idn = 303;
  b.extraction_count = 4;
  package.update_piece_list = std::vector{a, b};
  const auto many = POPUP_CardDisassemble::BuildRewards(package);
  ASSERT_EQ(many.rewards.size(), 2u);
  EXPECT_EQ(many.rewards[0], CS_RewardData::Make(eREWARD_TYPE::CardPieceIDN, 302, 3));
  EXPECT_EQ(many.rewards[1], CS_RewardData::Make(eREWARD_TYPE::CardPieceIDN, 303, 4));
  // The package answer's lists of returned equipment were never set, and unset lists must count as
  // empty.
  EXPECT_TRUE(many.equipment.empty());
}

TEST_F(CardDisassembleTest, ASingleCardWithoutEquipmentIsSentAtOnceAndTheAnswerClosesWithOne) {
  POPUP_CardDisassemble* popup = Open({cards_[1]});
  ASSERT_NE(popup, nullptr);
  // Taps the real button, which also covers its link to OnExtractionClicked. Card 302 wears
  // nothing, so no unequip panel comes between the tap and the request.
  h_.Tap("**/POPUP_CardDisassemble/Frame/Btn_OK");
  const auto sent = s_.Sent("C2G_CardExtraction");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->As<C2G_CardExtraction>().card_idn, 302);
  EXPECT_TRUE(sent[0]->awaited);
  G2C_CardExtractionAck ack;
  ack.extraction_piece_count = 5;
  // The lambda takes card 302 out of the player's data as part of the answer, so the popup has to
  // finish and close although the card it was opened for is gone.
  s_.Answer<G2C_CardExtractionAck>("C2G_CardExtraction", ack, [](G2C_CardExtractionAck&) {
    PlayerCardData::Instance().RemoveCard(302);
  });
  ASSERT_TRUE(h_.RunUntil([&] { return closedWith_ != -99; }, 120, "the popup closed"));
  EXPECT_EQ(closedWith_, 1);
}

TEST_F(CardDisassembleTest, TheUnequipPanelShowsEachWornPieceAsAnEquipIconWhoseTouchTogglesIt) {
  POPUP_CardDisassemble* popup = Open({cards_[0], cards_[3]});
  ASSERT_NE(popup, nullptr);
  popup->OnExtractionClicked();
  UIPopupCardDisassembleUnEquipmentPopup& unequip = *popup->m_UnEquipEquipmentPopup;
  ASSERT_TRUE(unequip.IsOpen());
  h_.Frames(2);
  const int32_t equipment[] = {901, 902, 903};
  // The worn pieces of both cards form one continuous list: rows 0 and 1 come from card 301 and
  // row 2 from card 304. The expand IDNs count down with the row, from -11 to -13.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::string row =
        "**/POPUP_CardDisassemble/Frame/UnEquip/**/Equipment_" + std::to_string(i);
    auto* content = h_.Find<UIPopupCardDisassembleUnEquipmentPopupContent>(row);
    ASSERT_NE(content, nullptr);
    ASSERT_NE(content->Equipment(), nullptr);
    EXPECT_EQ(content->Equipment()->EquipmentIDN(), equipment[i]);
    EXPECT_EQ(content->Equipment()->ExpandIDN(), -11 - i);
    EXPECT_GT(content->m_CheckIcon->alpha(), 0.0f) << "every piece starts chosen";
  }
  h_.Tap("**/POPUP_CardDisassemble/Frame/UnEquip/**/Equipment_1/Touch");
  EXPECT_EQ(unequip.Selected(), (std::vector<int32_t>{-11, -13}));
  auto* middle = h_.Find<UIPopupCardDisassembleUnEquipmentPopupContent>(
      "**/POPUP_CardDisassemble/Frame/UnEquip/**/Equipment_1");
  EXPECT_EQ(middle->m_CheckIcon->alpha(), 0.0f) << "the untouched mark";
  // The gold falls from 12 to 5 as the mail's 7 is taken out. Only the first entry is read, so the
  // ring's gems do not enter this number.
  EXPECT_EQ(unequip.TotalCost().front().point, 5) << "only the sword's gold is left";
  // One piece is already unchosen, yet the button still clears. A partial choice keeps the
  // button's current direction, which turns to selecting once nothing is chosen and back to
  // clearing once everything is.
  h_.Tap("**/POPUP_CardDisassemble/Frame/UnEquip/Btn_SelectAll");
  EXPECT_TRUE(unequip.Selected().empty());
  EXPECT_EQ(unequip.m_SelectAllBtn->activeIndex(), 1) << "the button now selects everything";
  // No string table is loaded in this test, so the label shows the string's key instead of its
  // text.
  EXPECT_EQ(unequip.m_SelectAllLabel->text(), "POPUP_CardDisassemble_SelectAll");
}

// The select-all button follows the choice both ways: cleared, it selects everything and the cost
// falls to 0; choosing the pieces one by one turns it back to clearing. No goes ahead with every
// piece left on.
TEST_F(CardDisassembleTest, TheSelectAllButtonFollowsTheChoiceAndNoTakesNothingOff) {
  // Loaded before the popup opens, so that the labels filled in on opening already read in
  // English.
  LoadEnglishStringTable();
  POPUP_CardDisassemble* popup = Open({cards_[0], cards_[3]});
  ASSERT_NE(popup, nullptr);
  h_.Tap("**/POPUP_CardDisassemble/Frame/Btn_OK");
  UIPopupCardDisassembleUnEquipmentPopup& unequip = *popup->m_UnEquipEquipmentPopup;
  ASSERT_TRUE(unequip.IsOpen());
  h_.Frames(2);
  const std::string panel = "**/POPUP_CardDisassemble/Frame/UnEquip/";
  EXPECT_EQ(unequip.m_SelectAllLabel->text(), "Clear all");
  EXPECT_EQ(YarrowText::StripSymbols(unequip.m_CostLabel->text()), "12 + 40 Gems")
      << "the gold by its icon, the gems named after it";

  h_.Tap(panel + "Btn_SelectAll");
  EXPECT_EQ(unequip.m_SelectAllLabel->text(), "Select all");
  EXPECT_EQ(unequip.m_CostLabel->text(), "0");
  EXPECT_EQ(unequip.m_DiscountLabel->alpha(), 0.0f);
  // The label is checked before each touch, with 0, 1 and 2 pieces chosen. It must hold until the
  // third touch completes the choice.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(unequip.m_SelectAllLabel->text(), "Select all") << "before piece " << i;
    h_.Tap(panel + "**/Equipment_" + std::to_string(i) + "/Touch");
  }
  EXPECT_EQ(unequip.Selected(), (std::vector<int32_t>{-11, -12, -13}));
  EXPECT_EQ(unequip.m_SelectAllLabel->text(), "Clear all") << "all chosen again: it clears";

  // No differs from cancelling the panel: it goes on with the disassembly and sends the request,
  // whereas cancelling sends nothing.
  s_.TapClosing(panel + "Btn_No");
  EXPECT_FALSE(unequip.IsOpen());
  const auto sent = s_.Sent("C2G_CardExtractionPackage");
  ASSERT_EQ(sent.size(), 1u);
  const C2G_CardExtractionPackage& request = sent[0]->As<C2G_CardExtractionPackage>();
  EXPECT_EQ(request.card_idn_list, (std::vector<int32_t>{301, 304}));
  // Accepts both an unset list and an empty one, since either means that no piece is taken off.
  EXPECT_TRUE(request.unequip_equipment_list.value_or(std::vector<int32_t>{}).empty())
      << "nothing is taken off";
  EXPECT_FALSE(request.use_membership);
  // Removes the English table again, because other tests compare labels and toasts with the bare
  // string keys.
  KVL::ClientStringData::ClearInstance();
}

// Only 303 is named in the EXP drop information, so the icon must be decided row by row and not
// for the package as a whole.
TEST_F(CardDisassembleTest, ThePackageListsItsCardsAsSmallCardsAndATouchNamesTheCard) {
  CS_CardExtractionDropExpInfo drop;
  drop.card_idns = std::vector<int32_t>{303};
  drop.drop_rate = 0.2f;
  PlayerCardData::Instance().UpdateCardExtractionDropExpInfo(
      true, KVL::DateTime::MaxValue(), std::vector{drop}, std::nullopt, std::nullopt);
  POPUP_CardDisassemble* popup = Open({cards_[1], cards_[2]});
  ASSERT_NE(popup, nullptr);
  h_.Frames(2);
  const int32_t idns[] = {302, 303};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    auto* row = h_.Find<UIPopupCardDisassembleContent>(
        "**/POPUP_CardDisassemble/Frame/Package/**/Card_" + std::to_string(i));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->Card(), nullptr);
    EXPECT_EQ(row->Card()->CardIDN(), idns[i]);
    EXPECT_EQ(row->m_DropIcon->alpha() > 0, i == 1) << "only 303 has a drop rate";
  }
  EXPECT_EQ(popup->m_PackagCardName->text(), Tooltip_Card::GetName(302, false))
      << "the first card is named at first";
  // Touches the second row, since the first card is already named on opening and touching it would
  // prove nothing.
  h_.Tap("**/POPUP_CardDisassemble/Frame/Package/**/Card_1/Touch");
  EXPECT_EQ(popup->m_PackagCardName->text(), Tooltip_Card::GetName(303, false));
  EXPECT_EQ(popup->CardMiddle(), nullptr) << "a package has no large card";
}

// The fixture leaves the drop lists unset, so neither a bonus nor a payback line may be added to
// the two descriptions.
TEST_F(CardDisassembleTest, ACardWithoutEnchantPlusNoDropInfoReadsThePlainLine) {
  LoadEnglishStringTable();  // the lines read as the player reads them
  POPUP_CardDisassemble* popup = Open({cards_[1]});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->m_DropExpDescription->text(), "Disassemble the chosen cards into card pieces.")
      << "no enchant-plus payback for a card that cannot take enchant plus";
  EXPECT_EQ(popup->m_CardDescription->text(), "The card turns into card pieces.");
  KVL::ClientStringData::ClearInstance();
}

TEST_F(CardDisassembleTest, OneCardIsShownAsAMiddleCard) {
  POPUP_CardDisassemble* popup = Open({cards_[0]});
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->CardMiddle(), nullptr);
  EXPECT_EQ(popup->CardMiddle()->CardIDN(), 301);
  EXPECT_TRUE(popup->CardMiddle()->transform().IsChildOf(popup->m_SingleCardParent->transform()));
  // The view not in use is hidden through its alpha, so its object still exists and can be read
  // here.
  EXPECT_EQ(popup->m_DisassemblePackage->alpha(), 0.0f);
}

}  // namespace
