// The account models' answers that read the design tables: game items, battle items and cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "data/AchievementInfoManager.h"
#include "data/BadgeInfoManager.h"
#include "data/CardInfoManager.h"
#include "data/CardLevelExpInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/CollectionInfoManager.h"
#include "data/DungeonInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/GameItemInfoManager.h"
#include "data/ItemMixInfoManager.h"
#include "data/SkillInfoManager.h"
#include "data/TableFixture_testing.h"
#include "data/UseItemInfoManager.h"
#include "engine/core/Log.h"
#include "kvl/data/EnumNames.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerAchieveData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerCollectionData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerItemMixData.h"
#include "player/PlayerPorts.h"
#include "player/PlayerProfileData.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUseItemData.h"

namespace {

// The design tables are process-wide singletons, so rows loaded by one test would still answer in
// the next. This fixture clears them at the end, and the test kit is a member so that it exists
// before a test body runs and is destroyed after the tables are cleared.
class PlayerTableModelsTest : public ::testing::Test {
 protected:
  // Also serves the derived card fixture, which loads three of these tables in its constructor and
  // has no destructor of its own. A test on this fixture that loads a further table must clear it
  // here or in its own body, or its rows leak into later tests.
  ~PlayerTableModelsTest() override {
    GameItemInfoManager::ClearInstance();
    UseItemInfoManager::ClearInstance();
    SkillInfoManager::ClearInstance();
    CardInfoManager::ClearInstance();
    CardTypeInfoManager::ClearInstance();
    CardLevelExpInfoManager::ClearInstance();
  }
  PlayerTestKit kit;
};

// One entry of the login's deletion list. The deletion time belongs to the item itself, and is
// separate from the expiry of a single use, which Used sets.
CS_GameConfig_GameItemUpdate Update(int32_t idn, KVL::DateTime delete_time) {
  CS_GameConfig_GameItemUpdate update;
  update.idn = idn;
  update.delete_time = delete_time;
  return update;
}

CS_GameItemData Held(int32_t idn, int32_t count) {
  CS_GameItemData item;
  item.item_idn = idn;
  item.item_count = count;
  return item;
}

CS_CardPieceShortData Short(int32_t idn, int32_t count) {
  CS_CardPieceShortData piece;
  piece.card_idn = idn;
  piece.piece_count = count;
  return piece;
}

// The idx names this one use and the idn names the item's row, so two uses of the same item, such
// as 10 and 11 below, can be told apart in the results.
CS_GameItemUsedData Used(int64_t idx, int32_t idn, KVL::DateTime expire) {
  CS_GameItemUsedData used;
  used.item_idx = idx;
  used.item_idn = idn;
  used.expire_time = expire;
  return used;
}

TEST_F(PlayerTableModelsTest, ExpiredAndUnknownGameItemsStopCountingAsHeld) {
  // 1 and 2 are timed boosts (2 deleted an hour ago by the login's configuration), 3 is a
  // lasting item without duration, 9 is unknown to the table.
  LoadTable<GameItemInfoManager>(
      R"(<Row IDN="1" ID="Gold" OptionFunction="DungeonGold_AddRate" OptionDuration="60"/>)"
      R"(<Row IDN="2" ID="OldGold" OptionFunction="DungeonGold_AddRate" OptionDuration="60"/>)"
      R"(<Row IDN="3" ID="Exp" OptionFunction="EXP_Card"/>)");
  // The offsets in this test start from the kit's fixed time, so the boundary case "ends exactly
  // now" can be hit without depending on the machine's clock.
  const KVL::DateTime now = PlayerTestKit::kNow;
  G2C_AccountLoginAck login;
  auto& updates = login.game_config.gameitem_updatelist.emplace();
  // The list is given out of id order and covers just items 1 and 2. Item 3 gets no entry and is
  // expected to stay held without a deletion time.
  updates.push_back(Update(2, now.AddHours(-1)));
  updates.push_back(Update(1, now.AddHours(1)));
  PlayerGameItemData& items = PlayerGameItemData::Instance();
  items.SetupFromLogin(login);
  G2C_AccountLoginPostNotify post;
  post.game_item_list =
      std::vector<CS_GameItemData>{Held(1, 2), Held(2, 5), Held(3, 1), Held(9, 4)};
  post.game_item_used_list = std::vector<CS_GameItemUsedData>{
      Used(10, 1, now.AddMinutes(5)),  // running
      Used(11, 1, now),                // ends now: gone
      Used(12, 3, now.AddHours(-9)),   // no duration: its expiry does not count
      Used(13, 9, now.AddHours(5))};   // unknown
  items.SetupFromLoginPost(post);

  // True reports that something was dropped. Of the held items 2 goes for its deletion time and 9
  // for its missing row; of the used entries 11 goes because an expiry equal to now already counts
  // as over, and 13 because its item is unknown although its expiry lies ahead.
  EXPECT_TRUE(items.CheckAndRemoveExpiredItems());
  std::vector<int32_t> held;
  for (const CS_GameItemData& item : items.GetGameItemList()) held.push_back(item.item_idn);
  EXPECT_EQ(held, (std::vector<int32_t>{1, 3}));
  std::vector<int64_t> used;
  for (const CS_GameItemUsedData& entry : items.GetCopiedUsedItemList())
    used.push_back(entry.item_idx);
  EXPECT_EQ(used, (std::vector<int64_t>{10, 12}));
  EXPECT_FALSE(items.CheckAndRemoveExpiredItems());  // nothing more to drop

  // The pair list joins a held item with its table row, so both halves are checked: the idn from
  // the held data and the text ID from the row.
  const std::vector<GameItemPairDataInfo> exp_items =
      items.GetGameItemPairList(eGameItem_FunctionType::EXP_Card);
  ASSERT_EQ(exp_items.size(), 1u);
  EXPECT_EQ(exp_items[0].m_Item.item_idn, 3);
  EXPECT_EQ(exp_items[0].m_Info->ID, "Exp");
  // Entry 10 is the one left for this function. Entry 11 was removed above and entry 12 belongs to
  // the experience item.
  ASSERT_EQ(items.GetUsedItembyFunction(eGameItem_FunctionType::DungeonGold_AddRate).size(), 1u);

  // An hour and a minute later item 1 is past its deletion time too.
  TolvTime::set_SERVER_TIME(now.AddMinutes(61));
  // Item 1 is deleted at 60 minutes and the clock stands at 61. No removal call comes between, so
  // the query itself has to apply the deletion time.
  EXPECT_EQ(items.GetGameItemPairList(eGameItem_FunctionType::DungeonGold_AddRate).size(), 0u);

  // The next login without a list gives the table's own "never" back.
  items.SetupFromLogin(G2C_AccountLoginAck{});
  // Item 2 was dropped by the first check, so it has to be added again. The clock is well past its
  // former deletion time; if the old configuration survived the second login, the next check would
  // drop it and return true.
  items.UpdateItem(2, 1);
  EXPECT_FALSE(items.CheckAndRemoveExpiredItems());
  EXPECT_EQ(items.GetItemCount(2), 1);
}

// A battle item needs two joins to be listed: its idn must have a row, and that row's
// ActiveSkillID must name a row in the skill table. Failing either one leaves the item out
// silently.
TEST_F(PlayerTableModelsTest, BattleItemsPairOnlyWithARowAndAnActiveSkill) {
  LoadTable<SkillInfoManager>(R"(<Row IDN="10" ID="sk_bomb" Type="Active" Target="Enemy"/>)");
  LoadTable<UseItemInfoManager>(R"(<Row IDN="1" ID="Bomb" Type="Bomb" ActiveSkillID="sk_bomb"/>)"
                                R"(<Row IDN="2" ID="Dud" Type="Bomb" ActiveSkillID="sk_missing"/>)"
                                R"(<Row IDN="3" ID="Bomb2" Type="Bomb" ActiveSkillID="sk_bomb"/>)");
  PlayerUseItemData& items = PlayerUseItemData::Instance();
  // Stores 3, 2, 7 and 1 in that order with counts 4, 3, 8 and 2. Item 7 has no row and item 2
  // names a missing skill. The descending order matters: a model that sorted by idn would give 1,
  // 3 and fail the last check.
  for (const int32_t idn : {3, 2, 7, 1}) items.UpdateUseItem(idn, idn + 1);

  std::vector<int32_t> listed;
  for (const UseItemPairDataInfo& pair : items.GetUseItemPairList()) {
    listed.push_back(pair.m_UseItemData.useitem_idn);
    EXPECT_EQ(pair.m_UseItemInfo->IDN, pair.m_UseItemData.useitem_idn);
    EXPECT_EQ(pair.m_SkillInfo->ID, "sk_bomb");
  }
  EXPECT_EQ(listed, (std::vector<int32_t>{3, 1}));  // stored order
}

// Adds card, card type and level tables to the base fixture, whose destructor clears them. Login
// is left to the tests because the level cap under test comes from the login message.
class PlayerCardTablesTest : public PlayerTableModelsTest {
 protected:
  // The card rows name their type by the text ID T_Dealer, while the pairs are expected to carry
  // its number, 7. Card 3 has grade 0 and so stands for a card without a usable grade. The
  // CPValues 10 and 25 are what the extraction test multiplies by piece counts.
  PlayerCardTablesTest() {
    // Grade 1 ends levels 1-5 at 100, 200, 300, 400 and 500 experience; grade 2 has no rows.
    std::string rows;
    // Builds one row per level, for example level 3 gives Level="3" G1_Exp="300". The values are
    // running totals at the end of the level, not the amount needed for that level alone.
    for (int level = 1; level <= 5; ++level) {
      rows += "<Row Level=\"" + std::to_string(level) + "\" G1_Exp=\"" +
              std::to_string(level * 100) + "\"/>";
    }
    LoadTable<CardLevelExpInfoManager>(rows);
    LoadTable<CardTypeInfoManager>(R"(<Row IDN="7" ID="T_Dealer" MainType="Dealer"/>)");
    LoadTable<CardInfoManager>(R"(<Row IDN="1" ID="c1" Grade="1" Type="T_Dealer" CPValue="10"/>)"
                               R"(<Row IDN="2" ID="c2" Grade="2" Type="T_Dealer" CPValue="25"/>)"
                               R"(<Row IDN="3" ID="c3" Grade="0" Type="T_Dealer"/>)");
  }
  // Feeds the same message to both models, because the cap combines the account level held by
  // PlayerData with the card maximum and the flag held by PlayerCardData. Updating just one would
  // test a mix of old and new state. The level is narrowed to uint8_t, so callers must stay within
  // 0 to 255.
  static void Login(bool account_cap, int32_t account_level) {
    G2C_AccountLoginAck login;
    login.level = static_cast<uint8_t>(account_level);
    login.card_config.card_level_max = 5;
    login.card_config.has_flags =
        account_cap ? eCARD_CONFIG_HAS_FLAGS::LevelMaxAccountMax : eCARD_CONFIG_HAS_FLAGS{};
    // Guarantees above this grade must not be granted; the extraction test has a grade 4 entry
    // that relies on it.
    login.cardpiece_extraction_config.cpextraction_max_create_grade = 3;
    PlayerData::Instance().SetupFromLogin(login);
    PlayerCardData::Instance().SetupFromLogin(login);
  }
  // The pieces given here are stored with the owned card, unlike those from Piece below, which
  // form a list of their own. The fixed attack, defense and health let a test see whether a
  // calculated value equals the bare card's.
  static CS_CardData Card(int32_t idn, int32_t pieces) {
    CS_CardData card;
    card.card_idn = idn;
    card.card_piece = pieces;
    card.attack_power = 100;
    card.defense_power = 50;
    card.max_hp = 1000;
    return card;
  }
  static CS_CardPieceData Piece(int32_t idn, int32_t count) {
    CS_CardPieceData piece;
    piece.card_idn = idn;
    piece.piece_count = count;
    return piece;
  }
};

// The two limits end at different points. With the card maximum 5, experience may rise to the end
// of level 4, so the room left is 400 - exp: 399 leaves 1. With an account cap at level 2 it may
// rise to one below the end of level 2, so the room is 199 - exp: 150 leaves 49.
TEST_F(PlayerCardTablesTest, ExperienceStopsAtTheCardOrAccountCap) {
  struct Case {
    bool account_cap;
    int32_t account_level;
    int32_t grade;
    int32_t exp;
    bool possible;
    int32_t left;
  };
  const Case cases[] = {
      {false, 1, 1, 399, true, 1},   // below level 5
      {false, 1, 1, 400, false, 0},  // reaches level 5, the card maximum
      {true, 9, 1, 399, true, 1},    // the account is past the card maximum: as without the cap
      {true, 9, 1, 400, false, 0},
      {true, 2, 1, 198, true, 1},  // capped at level 2: one below its end
      {true, 2, 1, 199, false, 0},
      {true, 2, 1, 150, true, 49},
      {true, 4, 1, 399, false, 0},  // the account sets the cap even when it lands on the maximum
      {true, 2, 0, 0, false, 0},    // no grade
      {true, 2, 2, 0, false, 0},    // no rows for the grade
      {false, 1, 2, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cap " << c.account_cap << " account " << c.account_level
                                    << " grade " << c.grade << " exp " << c.exp);
    // Logging in again for each row replaces the cap that the previous row set in the singletons.
    Login(c.account_cap, c.account_level);
    const PlayerCardData& cards = PlayerCardData::Instance();
    // The two calls take their last arguments in opposite order: experience then grade here, grade
    // then experience in LeftCardMaxExp. Both are int32_t, so the compiler does not notice a swap.
    EXPECT_EQ(cards.IsCardExpAddPossible(1, c.exp, c.grade), c.possible);
    EXPECT_EQ(cards.LeftCardMaxExp(1, c.grade, c.exp), c.left);
  }
  // The short form takes the grade from the card table.
  Login(true, 2);
  // Card 1 has grade 1 in its row, so this is the capped case with 198 experience from the list
  // above. Card 3 has grade 0 and is refused even at no experience.
  EXPECT_TRUE(PlayerCardData::Instance().IsCardExpAddPossible(1, 198));
  EXPECT_FALSE(PlayerCardData::Instance().IsCardExpAddPossible(3, 0));
}

// The result comes from two passes, owned cards and then loose pieces. A card without pieces gives
// no pair in either pass, and a card without a row gives a warning instead of a pair.
TEST_F(PlayerCardTablesTest, PiecePairsPutOwnedCardsFirstAndSkipCardsTheTableLacks) {
  Login(false, 10);
  PlayerCardData& cards = PlayerCardData::Instance();
  // Card 1 is owned with no pieces of its own but has five loose ones, so it appears through the
  // second pass. Card 3 has a row but zero loose pieces and is left out without a warning.
  cards.UpdateCardList({}, {Card(2, 3), Card(1, 0), Card(8, 4)},
                       {Piece(9, 2), Piece(1, 5), Piece(3, 0)}, {});
  std::vector<std::string> warnings;
  // The callback writes to warnings through a reference. Declaring the vector first makes it
  // outlive the listener object, as locals are destroyed in reverse order.
  engine::Log::Listener listen =
      engine::Log::Listen([&](const std::string& text, const std::string&, engine::LogType) {
        warnings.push_back(text);
      });

  std::vector<std::pair<int, int>> listed;
  for (const CardPiecePairDataInfo& pair : cards.CreateCardPiecePairData()) {
    listed.emplace_back(pair.m_Info->IDN, pair.m_CardPieceCount);
    // The flag follows the pass that made the pair, not ownership in general: card 2 comes from
    // its owned card and is marked, while card 1 comes from loose pieces and is not, although it
    // is owned too.
    EXPECT_EQ(pair.m_IsMaked, pair.m_Info->IDN == 2);
    EXPECT_EQ(pair.m_CardTypeIDN, 7);
  }
  EXPECT_EQ(listed, (std::vector<std::pair<int, int>>{{2, 3}, {1, 5}}));
  ASSERT_EQ(warnings.size(), 2u);  // cards 8 and 9
  // The first warning naming card 8 shows that the owned list is walked before the loose pieces,
  // where card 9 sits.
  EXPECT_NE(warnings[0].find("invalid CardInfo: 8"), std::string::npos);
}

// The flags of CreatePairData show in the calls below: the first adds cards known by pieces alone,
// the second collects the new marks, and the third asks for the key-card list in place of the card
// list.
TEST_F(PlayerCardTablesTest, CardPairsCarryNewMarksUntilCollected) {
  Login(false, 10);
  PlayerCardData& cards = PlayerCardData::Instance();
  cards.UpdateCardList({}, {Card(1, 0)}, {Piece(2, 4)}, {});
  // Card 1 arrived with the full list and is not new. An update for a card the model did not hold
  // yet adds it and marks it in both lists.
  cards.UpdateCard(Card(3, 0));  // new to both lists
  engine::Log::Listener quiet =
      engine::Log::Listen([](const std::string&, const std::string&, engine::LogType) {});

  // Nothing is collected by this call, so it can be repeated without losing the marks. The three
  // pairs are the owned cards 1 and 3, then card 2 from its pieces.
  std::vector<CardPairDataInfo> pairs = cards.CreatePairData(true, false, false);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_FALSE(pairs[0].m_IsNew);
  EXPECT_TRUE(pairs[1].m_IsNew);
  EXPECT_EQ(pairs[1].m_Card->card_idn, 3);
  // Such a pair has an empty m_Card and only m_CardPiece filled, so code that walks a list built
  // with pieces must test m_Card before reading it.
  EXPECT_FALSE(pairs[2].m_Card.has_value());  // pieces only
  EXPECT_EQ(pairs[2].m_CardPiece->piece_count, 4);
  EXPECT_EQ(pairs[0].m_CalculatedAttack, 100);  // nothing worn
  EXPECT_EQ(pairs[0].m_CalculatedHP, 1000);

  // The count falls to two because pieces are not asked for here. Its lasting effect is on the
  // model: the following call for the same list no longer reports card 3 as new.
  EXPECT_EQ(cards.CreatePairData(false, true, false).size(), 2u);  // collects the card list's marks
  EXPECT_FALSE(cards.CreatePairData(false, false, false)[1].m_IsNew);
  EXPECT_TRUE(
      cards.CreatePairData(false, false, true)[1].m_IsNew);  // the key-card list keeps its own
}

// An extraction's total is the sum of each card's CPValue times its piece count. Among the
// guarantees whose need the total reaches and whose grade does not exceed the configured maximum
// of 3, the highest grade wins.
TEST_F(PlayerCardTablesTest, TheExtractionGuaranteeIsTheHighestGradeTheTotalReaches) {
  Login(false, 10);
  PlayerCardData& cards = PlayerCardData::Instance();
  std::vector<CS_CardPieceExtractionGuaranteeInfo> guarantees(4);
  guarantees[0].grade = 2;
  guarantees[0].need_value = 50;
  guarantees[1].grade = 3;
  guarantees[1].need_value = 100;
  guarantees[2].grade = 3;
  guarantees[2].need_value = 60;
  guarantees[3].grade = 4;  // above the maximum extraction grade
  // A need of 0 is reached by any total here, so this entry would win in each case if the grade
  // limit were not applied.
  guarantees[3].need_value = 0;
  cards.UpdateCardExtractionList(PlayerTestKit::kNow, 0, guarantees);

  struct Case {
    std::vector<CS_CardPieceShortData> pieces;
    int32_t total;
    int expected;  // index into guarantees, -1 for none
  };
  // The totals are 3 x 10 = 30, 5 x 10 = 50, 4 x 10 + 1 x 25 = 65 and 4 x 25 = 100. At 65 the
  // grade 3 entry needing 60 beats the grade 2 entry needing 50. At 100 both grade 3 entries are
  // reached and the earlier one is taken, not the one with the larger need by comparison.
  const Case cases[] = {
      {{Short(1, 3)}, 30, -1},
      {{Short(1, 5)}, 50, 0},
      {{Short(1, 4), Short(2, 1), Short(0, 99), Short(77, 5)},
       65,
       2},                      // idn 0 and an unknown card add nothing
      {{Short(2, 4)}, 100, 1},  // equal grades: the first that is reached
  };
  for (const Case& c : cases) {
    // Starts at a value no case expects, so the check below also proves that the total is written
    // when no guarantee is found.
    int32_t total = -1;
    const CS_CardPieceExtractionGuaranteeInfo* got =
        cards.GetCardPieceExtGuaranteeOnExtraction(c.pieces, total);
    EXPECT_EQ(total, c.total);
    // Compares addresses, not contents: the call must return a pointer into the model's own list.
    // Entries with equal contents would otherwise pass for each other.
    EXPECT_EQ(got, c.expected < 0 ? nullptr : &cards.GuaranteeList()[c.expected]) << c.total;
  }
}

}  // namespace

namespace {

// Members are built in the order they are declared, so the kit stands before equip fetches the
// singleton. Keep that order. The table is loaded after both, in the constructor's body.
class PlayerEquipTablesTest : public ::testing::Test {
 protected:
  // The EquipFilter values matter for the pair test: the ore matches both upgrade filters used
  // there, the helm just ResEquipUpgrade, and the sword neither. The sword's Set_IDN of -1 is what
  // keeps its grade 6 out of the producible grade.
  PlayerEquipTablesTest() {
    // 10 a sword (set equipment chosen at production), 11 a grade-5 helm, 20 a jewel; 30 an ore
    // and 31 an ingot made of two ores; 40 a ring of one ingot and one ore; 50 and 51 are made of
    // each other; 60 names a material without a row.
    LoadTable<EquipmentInfoManager>(
        R"(<Row IDN="10" ID="Sword" SocketType="Weapon" Grade="6" Set_IDN="-1"/>)"
        R"(<Row IDN="11" ID="Helm" SocketType="Armor" Grade="5" EquipFilter="2"/>)"
        R"(<Row IDN="20" ID="Ruby" SocketType="Jewel" Grade="1"/>)"
        R"(<Row IDN="30" ID="Ore" SocketType="Resource" Grade="1" EquipFilter="7"/>)"
        R"(<Row IDN="31" ID="Ingot" SocketType="Resource" Grade="1" ProductionCost="7" ReqMaterialIDN_1="30" ReqMaterialCount_1="2"/>)"
        R"(<Row IDN="40" ID="Ring" SocketType="Accessary" Grade="2" ProductionCost="100" ReqMaterialIDN_1="31" ReqMaterialCount_1="2" ReqMaterialIDN_2="30" ReqMaterialCount_2="1"/>)"
        R"(<Row IDN="50" ID="LoopA" SocketType="Resource" Grade="1" ProductionCost="1" ReqMaterialIDN_1="51" ReqMaterialCount_1="1"/>)"
        R"(<Row IDN="51" ID="LoopB" SocketType="Resource" Grade="1" ProductionCost="1" ReqMaterialIDN_1="50" ReqMaterialCount_1="1"/>)"
        R"(<Row IDN="60" ID="Odd" SocketType="Resource" Grade="1" ProductionCost="1" ReqMaterialIDN_1="61" ReqMaterialCount_1="1"/>)");
  }
  ~PlayerEquipTablesTest() override { EquipmentInfoManager::ClearInstance(); }
  // A single piece as opposed to a counted stack. The tests give pieces negative expand idns, and
  // the pairs use 0 for a stack, so the sign tells the two apart.
  static CS_EquipmentExpandData Piece(int32_t expand_idn, int32_t idn) {
    CS_EquipmentExpandData piece;
    piece.expand_idn = expand_idn;
    piece.equipment_idn = idn;
    return piece;
  }
  PlayerTestKit kit;
  PlayerEquipData& equip = PlayerEquipData::Instance();
};

// A stack is listed if its socket type or its filter matches, a piece only if its socket type
// does. Stacks come first in stored order, then pieces, and those without a row are left out.
TEST_F(PlayerEquipTablesTest, PairsListStacksBySocketOrFilterThenPieces) {
  engine::Log::Listener quiet =
      engine::Log::Listen([](const std::string&, const std::string&, engine::LogType) {});
  // Equipment 99 as a stack and 98 as a piece have no rows and must not show up in any case. The
  // stored order 30, 11, 10 is neither sorted by idn nor by grade, so the expected lists also
  // prove that it is kept.
  equip.SetupEquipList({CS_PossessedEquipData::Make(30, 5), CS_PossessedEquipData::Make(11, 1),
                        CS_PossessedEquipData::Make(99, 1), CS_PossessedEquipData::Make(10, 2)},
                       {Piece(-2, 10), Piece(-1, 11), Piece(-3, 98)});
  struct Case {
    eEQUIP_FILTER_FLAG filter;
    std::vector<eEQUIP_SOCKET_TYPE> sockets;
    std::vector<std::pair<int32_t, int32_t>> expected;  // (idn, expand idn)
  };
  // In the second case 30 and 11 come through the filter and 10 through its socket, followed by
  // the sword's piece -2. The helm's piece -1 stays out although the helm's row matches the
  // filter.
  const Case cases[] = {
      {eEQUIP_FILTER_FLAG::None, {eEQUIP_SOCKET_TYPE::Weapon}, {{10, 0}, {10, -2}}},
      {eEQUIP_FILTER_FLAG::ResEquipUpgrade,
       {eEQUIP_SOCKET_TYPE::Weapon},
       {{30, 0}, {11, 0}, {10, 0}, {10, -2}}},
      {eEQUIP_FILTER_FLAG::ResWeaponUpgrade,
       {},
       {{30, 0}}},  // the filter brings stacks, never pieces
      {eEQUIP_FILTER_FLAG::None,
       {eEQUIP_SOCKET_TYPE::Armor, eEQUIP_SOCKET_TYPE::Jewel},
       {{11, 0}, {11, -1}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int32_t, int32_t>> got;
    for (const EquipmentPairDataInfo& pair : equip.CreatePairData(c.filter, c.sockets)) {
      got.emplace_back(pair.m_Item.idn, pair.m_ExpandIDN);
      EXPECT_EQ(pair.m_Info->IDN, pair.m_Item.idn);
      // A piece stands for exactly one item even when a stack of the same equipment is held: the
      // sword gives one pair with count 2 and another with count 1.
      EXPECT_EQ(pair.m_Item.count,
                pair.m_ExpandIDN < 0 ? 1 : equip.GetPossessionCount(pair.m_Item.idn));
    }
    EXPECT_EQ(got, c.expected);
  }
  const std::vector<EquipmentPairDataInfo> jewels =
      equip.CreatePairData(eEQUIP_FILTER_FLAG::None, {eEQUIP_SOCKET_TYPE::Weapon});
  EXPECT_TRUE(jewels[0].IsEquipJewelAvailable());
  EXPECT_FALSE(jewels[0].IsJewel());
  // The resource data names the equipment by its idn, 10, and not by a stack or piece number.
  EXPECT_EQ(jewels[0].ToResorceData(2).resource_idn, 10);
}

// The ring needs two ingots and one ore, and a missing ingot can be made from two ores for 7. The
// check has to share one stock of ores between the ring and the ingots, otherwise four ores would
// seem to be enough.
TEST_F(PlayerEquipTablesTest, CompositionMakesMissingMaterialsFromHeldOnes) {
  struct Case {
    int32_t ores;
    int32_t ingots;
    bool possible;
    int64_t cost;  // production cost of the ingots made on the way
    int64_t made;  // ingots made
  };
  // With 3 ores and 1 ingot, two ores become the second ingot at cost 7 and the third goes into
  // the ring. With 5 ores, four make two ingots at 2 x 7 = 14 and one is left. The ring's own cost
  // of 100 is not part of the result. Three ingots do not help without an ore, since an ore has no
  // recipe. A failed attempt reports cost 0.
  const Case cases[] = {
      {1, 2, true, 0, 0},  // everything held
      {3, 1, true, 7, 1},  // one ingot from two ores, the third ore goes in as it is
      {5, 0, true, 14, 2},
      {4, 0, false, 0, 0},  // two ingots take four ores: none left for the ring itself
      {0, 3, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ores << " ores, " << c.ingots << " ingots");
    equip.SetupEquipList(
        {CS_PossessedEquipData::Make(30, c.ores), CS_PossessedEquipData::Make(31, c.ingots)}, {});
    // A starting value of -1 makes the check on cost fail if the call leaves it untouched, which
    // matters for the cases that expect 0.
    int64_t cost = -1;
    EXPECT_EQ(equip.IsEnablecompositeness(40, cost), c.possible);
    EXPECT_EQ(cost, c.cost);
    if (c.possible) {
      // The finder holds the outcome of the latest composition check, so it has to be read before
      // the next one. It is read only after a success here.
      EXPECT_EQ(equip.GetComposeMaterialFinder().GetElement(31).m_MakeCount, c.made);
    }
  }
  // A loop, a material without a row and a row that is no recipe cannot be made, and end.
  EXPECT_FALSE(equip.IsEnablecompositeness(50));
  EXPECT_FALSE(equip.IsEnablecompositeness(60));
  EXPECT_FALSE(equip.IsEnablecompositeness(30));
  // Asking for a material that took no part gives an element with a zero count instead of failing.
  EXPECT_EQ(equip.GetComposeMaterialFinder().GetElement(12345).m_MakeCount, 0);
}

TEST_F(PlayerEquipTablesTest, TheProducibleGradeIsTheConfigurationsElseTheHighestPlainGrade) {
  // No login has been processed in this test yet, so the grade comes from the table: 6 is skipped
  // as set equipment and the helm's 5 is the next highest.
  EXPECT_EQ(equip.GetProductMaxGrade(), 5);  // the grade-6 sword is set equipment
  G2C_AccountLoginAck login;
  login.equipment_config.equipment_product_max_grade = 3;
  equip.SetupFromLogin(login);
  // The configured 3 is below the table's 5, which shows that a configured value replaces the
  // table's answer and is not merely a lower bound for it.
  EXPECT_EQ(equip.GetProductMaxGrade(), 3);
}

}  // namespace

namespace {

// Shared by the tests on validity, list order and descriptions. The rows are chosen so that each
// reason for hiding an achievement has its own idn, and a change to one row can therefore alter
// the expected order in the list test.
class PlayerAchieveTablesTest : public ::testing::Test {
 protected:
  PlayerAchieveTablesTest() {
    // Dungeon 3 is the one row, so the second step of achievement 2, whose value is 4, points at a
    // dungeon that cannot be found.
    LoadTable<DungeonInfoManager>(R"(<Row IDN="3" ID="D3" Stage="1" Step="1"/>)");
    // 1 account levels 10 and 70 (the account stops at 60); 2 dungeon clears up to dungeon 3,
    // then 4 (not yet in the table); 3 a step from data version 2 on; 4-7 plain ones; 8 another
    // tab.
    LoadTable<AchievementInfoManager>(
        R"(<Row IDN="1" AchieveGroup="AccountLevelUp" Category="General" AchieveStep="1" AchieveValue="10"/>)"
        R"(<Row IDN="1" AchieveStep="2" AchieveValue="70"/>)"
        R"(<Row IDN="2" AchieveGroup="DungeonClear" Category="General" AchieveStep="1" AchieveValue="3"/>)"
        R"(<Row IDN="2" AchieveStep="2" AchieveValue="4"/>)"
        R"(<Row IDN="3" AchieveGroup="GetGold" Category="General" AchieveStep="1" AchieveValue="5" Version="2"/>)"
        R"(<Row IDN="4" AchieveGroup="GetGold" Category="General" AchieveStep="1" AchieveValue="1000"/>)"
        R"(<Row IDN="5" AchieveGroup="GetGold" Category="General" AchieveStep="1" AchieveValue="1"/>)"
        R"(<Row IDN="6" AchieveGroup="GetGold" Category="General" AchieveStep="1" AchieveValue="1"/>)"
        R"(<Row IDN="7" AchieveGroup="GetGold" Category="General" AchieveStep="1" AchieveValue="1"/>)"
        R"(<Row IDN="8" AchieveGroup="GetGold" Category="Battle" AchieveStep="1" AchieveValue="1"/>)");
    // The limits are part of the validity rules: a maximum account level of 60 rules out the goal
    // of 70, and data version 1 rules out the step that starts with version 2.
    G2C_AccountLoginAck login;
    login.game_config.account_level_max = 60;
    login.game_config.achievement_version = 1;
    PlayerData::Instance().SetupFromLogin(login);
  }
  ~PlayerAchieveTablesTest() override {
    AchievementInfoManager::ClearInstance();
    DungeonInfoManager::ClearInstance();
  }
  PlayerTestKit kit;
  PlayerAchieveData& achieve = PlayerAchieveData::Instance();
};

TEST_F(PlayerAchieveTablesTest, StepsPastTheAccountMaximumOrAMissingDungeonAreNotValid) {
  struct Case {
    int32_t idn;
    int32_t step;
    bool valid;
  };
  // Step 2 of achievement 1 asks for level 70 against a maximum of 60, and step 2 of achievement 2
  // for the missing dungeon. Achievement 4 has no second step and 99 has no row; both count as not
  // valid rather than as an error.
  const Case cases[] = {{1, 1, true},  {1, 2, false}, {2, 1, true},
                        {2, 2, false}, {3, 1, false},  // counts from data version 2
                        {4, 1, true},  {4, 2, false}, {99, 1, false}};
  for (const Case& c : cases)
    EXPECT_EQ(achieve.AchievementValid(c.idn, c.step), c.valid) << c.idn << "/" << c.step;
}

// Brings records in through two updates and a close list, then reads the tab once. Completed
// entries come first, entries closed with a reward next and finished ones last; untouched
// achievements would appear as their first step.
TEST_F(PlayerAchieveTablesTest, TheListShowsValidRecordsAndFirstStepsInItsOrder) {
  CS_AchievementContainer container;
  auto& updated = container.updated_list.emplace();
  CS_AchievementData data;
  data.achievement_idn = 2;
  data.achieve_step = 2;  // dungeon 4 is not out yet
  updated.push_back(data);
  data.achievement_idn = 5;
  data.achieve_step = 1;
  // The same record object is reused further down, so its step 1 and this flag carry over to the
  // later entry for achievement 4.
  data.is_completed = true;
  updated.push_back(data);
  auto& finished = container.finished_list.emplace();
  finished.emplace_back().achievement_idn = 4;
  auto& closed = container.closed_list.emplace();
  CS_AchievementCloseData close;
  close.achievement_idn = 6;
  close.achieve_step = 1;
  close.progress_reward.reward_type = eREWARD_TYPE::Gem;
  closed.push_back(close);
  close.achievement_idn = 7;
  close.progress_reward.reward_type = eREWARD_TYPE::None;  // closed without a reward: hidden
  closed.push_back(close);
  achieve.UpdateAchievement(container);
  data.achievement_idn = 4;  // finished, and completed on its last step
  data.is_completed = true;
  // Emptying the container first makes the second update carry one record and no finished or
  // closed list. The expected order still has 5 and 6 in it and 4 at the end, so an update must
  // merge into what is held and a list that is absent must not clear anything.
  container = {};
  container.updated_list.emplace().push_back(data);
  achieve.UpdateAchievement(container);
  // Achievement 1 untouched but closed by the server an hour ago.
  std::vector<CS_AchievementCloseConfig> close_list(1);
  close_list[0].achievement_idn = 1;
  close_list[0].close_time = PlayerTestKit::kNow.AddHours(-1);
  // Without this entry achievement 1 would be listed, since its first step is valid and an
  // untouched achievement is shown by that step.
  achieve.UpdateCloseList(close_list);

  std::vector<int32_t> order;
  for (const PlayerAchieveData::AchievementProgress& entry :
       achieve.GetAchievementList(eACHIEVEMENT_CATEGORY_TYPE::General)) {
    order.push_back(entry.achievement_idn);
  }
  // 5 completed, then 6 closed with a reward, and the finished 4 last; 1 (closed by the server),
  // 2 (its dungeon), 3 (its version) and 7 (no close reward) are left out.
  EXPECT_EQ(order, (std::vector<int32_t>{5, 6, 4}));

  // Achievement 5 is completed and makes the general tab true. The battle tab holds just the
  // untouched achievement 8, and being listed is not enough to count as completed.
  EXPECT_TRUE(achieve.IsExistCompleteAchievements({eACHIEVEMENT_CATEGORY_TYPE::General}));
  EXPECT_FALSE(achieve.IsExistCompleteAchievements({eACHIEVEMENT_CATEGORY_TYPE::Battle}));
  // The battle tab's untouched achievement comes as its first step.
  const auto battle = achieve.GetAchievementList(eACHIEVEMENT_CATEGORY_TYPE::Battle);
  ASSERT_EQ(battle.size(), 1u);
  EXPECT_EQ(battle[0].achievement_idn, 8);
  EXPECT_EQ(battle[0].achieve_step, 1);
}

}  // namespace

namespace {

// The collection answers depend on two singletons, the collection model and the card model, so the
// tests fill both and keep a reference to the first only.
class PlayerCollectionTablesTest : public ::testing::Test {
 protected:
  // Rows with the same IDN join into one collection, one entry per row. Collect_Level and
  // Collect_Enchant are conditions on the owned card, and an entry without them is met by owning
  // the card.
  PlayerCollectionTablesTest() {
    // 1: cards 11 (level 10) and 12 (enchant 2); 2: card 13; 3 lists no card (not valid).
    LoadTable<CollectionInfoManager>(
        R"(<Row IDN="1" ID="Pair" Collect_Type="Card" Collect_IDN="11" Collect_Level="10"/>)"
        R"(<Row IDN="1" Collect_Type="Card" Collect_IDN="12" Collect_Enchant="2"/>)"
        R"(<Row IDN="2" ID="Single" Collect_Type="Card" Collect_IDN="13"/>)"
        R"(<Row IDN="3" ID="Empty"/>)");
  }
  ~PlayerCollectionTablesTest() override { CollectionInfoManager::ClearInstance(); }
  static CS_CardData Card(int32_t idn, int16_t level, uint8_t enchant) {
    CS_CardData card;
    card.card_idn = idn;
    card.level = level;
    card.enchant = enchant;
    return card;
  }
  PlayerTestKit kit;
  PlayerCollectionData& collections = PlayerCollectionData::Instance();
};

// Completion and progress have separate sources: completion comes from the server's list after
// login, progress from comparing the entries with the cards now owned. Neither is derived from the
// other, so a complete collection can show a ratio below 1.
TEST_F(PlayerCollectionTablesTest, ProgressCountsTheEntriesOwnedCardsMeet) {
  G2C_AccountLoginAck login;
  login.game_config.collecion_config.emplace().enable = true;
  collections.SetupFromLogin(login);
  G2C_AccountLoginPostNotify post;
  post.collection_complete_list = std::vector<int32_t>{1, 3};
  collections.SetupFromLoginPost(post);
  // Card 12 lacks an enchant: collection 1 is complete but only half met.
  PlayerCardData::Instance().UpdateCardList({}, {Card(11, 10, 0), Card(12, 50, 1)}, {}, {});

  const std::vector<CollectionInfoPairData> progress = collections.GetCollectionInfoProgress();
  ASSERT_EQ(progress.size(), 2u);  // the empty collection is left out
  EXPECT_EQ(progress[0].m_CollectionInfo->IDN, 1);
  EXPECT_EQ(progress[0].m_Progress, 1);
  // Card 11 at level 10 meets its entry, card 12 at enchant 1 misses the required 2, so 1 of 2
  // entries gives 0.5.
  EXPECT_FLOAT_EQ(progress[0].m_ValueRatio, 0.5f);
  EXPECT_TRUE(progress[0].m_IsComplete);
  EXPECT_EQ(progress[1].m_Progress, 0);
  EXPECT_FALSE(progress[1].m_IsComplete);

  // Only the card model is told about the change. The next query must therefore read the owned
  // cards afresh instead of returning a stored ratio.
  PlayerCardData::Instance().UpdateCard(Card(12, 50, 2));
  EXPECT_FLOAT_EQ(collections.GetCollectionInfoPairData(1)->m_ValueRatio, 1.0f);
  // Collection 3 is in the server's completed list, yet without entries it gives no pair, so
  // callers have to test the result before using it.
  EXPECT_FALSE(collections.GetCollectionInfoPairData(3).has_value());
  EXPECT_TRUE(collections.IsExistsCollectionComplete());

  using Type = CollectionInfo::eCollectType;
  // Card 13 is needed because it belongs to collection 2, is not owned, and that collection is not
  // complete.
  EXPECT_TRUE(collections.IsNeedToGetForComplete(Type::Card, 13));
  EXPECT_FALSE(collections.IsNeedToGetForComplete(Type::Card, 11));  // owned
  EXPECT_FALSE(collections.IsNeedToGetForComplete(Type::Card, 14));  // in no collection
  // One match in the list is enough: 99 belongs to no collection but 13 does. An absent list
  // matches nothing.
  EXPECT_TRUE(PlayerCollectionData::HasCollection(Type::Card, std::vector<int32_t>{99, 13}));
  EXPECT_FALSE(PlayerCollectionData::HasCollection(Type::Card, std::nullopt));

  // A login message without a collection configuration counts as switched off. Card 13 was needed
  // a few lines above, so the switch alone changes the answer.
  collections.SetupFromLogin(G2C_AccountLoginAck{});  // collections switched off
  EXPECT_FALSE(collections.IsNeedToGetForComplete(Type::Card, 13));
}

// The configuration names the excluded modes, so a mode it does not mention gets the bonus by
// default, even _None_.
TEST_F(PlayerCollectionTablesTest,
       CompletionBonusesCountInEveryModeTheConfigurationDoesNotLeaveOut) {
  G2C_AccountLoginAck login;
  // A reference into the login message, so changing it later also changes the message. The model
  // sees such a change once the message is passed to SetupFromLogin again.
  CS_CollectionConfig& config = login.game_config.collecion_config.emplace();
  config.enable = true;
  // The exclusions are combined as bits of eBATTLE_MODE_TYPE, while the query takes an
  // eBattleMode. The model has to translate between the two enums, and the cases check that Arena
  // and TrainingCenter match up.
  config.un_use_battle_mode =
      static_cast<eBATTLE_MODE_TYPE>(static_cast<int32_t>(eBATTLE_MODE_TYPE::Arena) |
                                     static_cast<int32_t>(eBATTLE_MODE_TYPE::TrainingCenter));
  collections.SetupFromLogin(login);
  struct Case {
    eBattleMode mode;
    bool used;
  };
  for (const Case& c :
       {Case{eBattleMode::WorldDungeon, true}, Case{eBattleMode::Arena, false},
        Case{eBattleMode::TrainingCenter, false}, Case{eBattleMode::PvPBattle, true},
        Case{eBattleMode::_None_, true}, Case{eBattleMode::StackDmageRaid, true}}) {
    EXPECT_EQ(collections.IsUseCollectionCompleteBuff(c.mode), c.used)
        << KVL::EnumText::ToString(c.mode);
  }
  config.enable = false;
  collections.SetupFromLogin(login);
  EXPECT_FALSE(collections.IsUseCollectionCompleteBuff(eBattleMode::WorldDungeon))
      << "collections off";
}

}  // namespace

namespace {

// Seasons start at 1. For 0 or below, the [#v] marks are replaced by nothing, while the text
// around them, including a trailing space, stays as it is.
TEST(PlayerProfileDataBadgeTest, BadgeTextsTakeTheSeasonOnlyFromOne) {
  PlayerTestKit kit;
  LoadTable<BadgeInfoManager>(R"(<Row IDN="12" ID="Champion" IconID="icon_b12"/>)");
  LoadStringTable({{"TBL_Badge_Title_12", "Champion of season [#v]"},
                   {"TBL_Badge_Description_12", "[#v]: won [#v]"}});
  struct Case {
    int32_t season;
    const char* title;
    const char* description;
  };
  // The description holds the mark twice and both must be replaced: season 3 gives "3: won 3", and
  // season 0 gives ": won ".
  const Case cases[] = {{3, "Champion of season 3", "3: won 3"},
                        {0, "Champion of season ", ": won "},
                        {-1, "Champion of season ", ": won "}};
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerProfileData::GetTitle(12, c.season), c.title);
    EXPECT_EQ(PlayerProfileData::GetDescription(12, c.season), c.description);
  }
  EXPECT_EQ(PlayerProfileData::GetIconID(12), "icon_b12");
  // Badge 13 has no row, and the answers for it are empty texts instead of a failure or a bare
  // key.
  EXPECT_EQ(PlayerProfileData::GetIconID(13), "");
  EXPECT_EQ(PlayerProfileData::GetTitle(13, 3), "");
  // No fixture stands behind this test, so it has to empty the singletons it filled itself.
  KVL::ClientStringData::ClearInstance();
  BadgeInfoManager::ClearInstance();
}

TEST_F(PlayerAchieveTablesTest, TheDescriptionShowsTheStepsGoal) {
  LoadStringTable({{"TBL_Achievement_Description_4", "Gather [#v] gold"}});
  // The goal comes from the step's AchieveValue, 1000, and is shown with a thousands separator. An
  // achievement without a row gives an empty description.
  EXPECT_EQ(achieve.GetDescription(4, 1), "Gather 1,000 gold");
  EXPECT_EQ(achieve.GetDescription(99, 1), "");
  // The fixture's destructor clears just the achievement and dungeon tables; the texts were loaded
  // by this test and are dropped here.
  KVL::ClientStringData::ClearInstance();
}

}  // namespace

namespace {

// The text keys are built from the row's ID, not its number: card 1 has the ID c1 and is looked up
// as TBL_Card_Name_c1. Without a row there is no key, and the name is empty.
TEST(PlayerModelNamesTest, NamesComeFromTheRowsKeys) {
  PlayerTestKit kit;
  LoadTable<CardInfoManager>(R"(<Row IDN="1" ID="c1" Grade="1"/>)");
  LoadTable<UseItemInfoManager>(R"(<Row IDN="2" ID="Bomb"/>)");
  LoadTable<EquipmentInfoManager>(R"(<Row IDN="3" ID="Sword" SocketType="Weapon" Grade="1"/>)");
  LoadStringTable({{"TBL_Card_Name_c1", "Knight"},
                   {"COMMON_CardGrade_4", "Legend"},
                   {"TBL_UseItem_Name_Bomb", "Bomb"},
                   {"TBL_Equipment_Name_Sword", "Sword"}});
  EXPECT_EQ(PlayerCardData::GetName(1), "Knight");
  EXPECT_EQ(PlayerCardData::GetName(9), "");
  // The grade text is keyed by the grade number alone. No card in this table has grade 4, so the
  // answer cannot depend on one.
  EXPECT_EQ(PlayerCardData::GetGradeDesc(4), "Legend");
  EXPECT_EQ(PlayerUseItemData::GetName(2), "Bomb");
  EXPECT_EQ(PlayerUseItemData::GetName(9), "");
  // Unlike cards and battle items, equipment is named from its row, so the caller does the lookup
  // first. A null row is accepted and gives an empty name.
  EXPECT_EQ(PlayerEquipData::GetName(EquipmentInfoManager::Instance().GetInfoByIntKey(3)), "Sword");
  EXPECT_EQ(PlayerEquipData::GetName(nullptr), "");
  KVL::ClientStringData::ClearInstance();
  CardInfoManager::ClearInstance();
  UseItemInfoManager::ClearInstance();
  EquipmentInfoManager::ClearInstance();
}

// The reward texts and tags that every screen shows name things through the installed player
// source: the same rows' names and grade texts.
TEST(PlayerModelNamesTest, RewardTextsAndTagsNameWhatTheRowsName) {
  PlayerTestKit kit;
  // GlobalData reaches the player models through the installed ports, so this has to come before
  // the texts are asked for. The matching Reset at the end takes the ports out again for later
  // tests.
  PlayerPorts::Install();
  LoadTable<CardInfoManager>(
      R"(<Row IDN="1" ID="c1" Grade="4" LeaderBuff_Function_1="IncDamage" LeaderBuff_Value_1="5"/>)");
  LoadTable<UseItemInfoManager>(R"(<Row IDN="2" ID="Bomb"/>)");
  LoadTable<EquipmentInfoManager>(R"(<Row IDN="3" ID="Sword" SocketType="Weapon" Grade="1"/>)");
  // Two kinds of text work together here: the names themselves, and the Reward_Name_ patterns
  // whose {0} receives a name. The patterns hold nothing but the placeholder, so the reward text
  // must equal the plain name.
  LoadStringTable({{"TBL_Card_Name_c1", "Knight"},
                   {"COMMON_CardGrade_4", "Legend"},
                   {"COMMON_EquipGrade_1", "Common"},
                   {"TBL_UseItem_Name_Bomb", "Bomb"},
                   {"TBL_Equipment_Name_Sword", "Sword"},
                   {"TBL_GameItem_Name_6", "Name ticket"},
                   {"TBL_Dungeon_Name_12", "Mossy Cave"},
                   {"TBL_ActFunction_IncDamage", "Damage +{1}"},
                   {"Reward_Name_CardIDN", "{0}"},
                   {"Reward_Name_UseItem", "{0}"}});
  struct Case {
    // A tag as it stands in a text, and what it must turn into. The part before the colon selects
    // the source and the part after it is the id, the grade or, for func, a function name and its
    // value.
    std::string text;
    std::string shown;
  } cases[] = {
      {"[#card:1]", "Knight"},
      {"[#cgrade:4]", "Legend"},
      {"[#equip:3]", "Sword"},
      {"[#egrade:1]", "Common"},
      {"[#gameitem:6]", "Name ticket"},
      {"[#wdungeon:12]", "Mossy Cave"},
      {"[#func:IncDamage|7]", "Damage +7"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GlobalData::GetLocalizeTextParse(c.text, false, false, false, ""), c.shown) << c.text;
  EXPECT_EQ(GlobalData::GetRewardNameText(eREWARD_TYPE::UseItem, true, 2), "Bomb");
  // Card 1's buff function and value go into the same pattern as the func tag above: "Damage +{1}"
  // with 5 gives "Damage +5", as 7 gave "Damage +7".
  EXPECT_EQ(GlobalData::GetLeaderBuffDesc(1), "Damage +5");
  EXPECT_EQ(GlobalData::GetLeaderBuffDesc(9), "") << "a card the table lacks has no buffs";
  PlayerPorts::Reset();
  KVL::ClientStringData::ClearInstance();
  CardInfoManager::ClearInstance();
  UseItemInfoManager::ClearInstance();
  EquipmentInfoManager::ClearInstance();
}

}  // namespace

namespace {

// Goes through two states of one offer: first with an exclusion alone, then with a managed list
// and fixed entries that also set the growth.
TEST(PlayerOfferPairsTest, OffersListWhatTheSeasonAllowsAtItsGrowth) {
  PlayerTestKit kit;
  LoadTable<CardInfoManager>(
      R"(<Row IDN="1" ID="c1" Grade="1"/><Row IDN="2" ID="c2" Grade="2"/><Row IDN="3" ID="c3" Grade="2"/>)");
  LoadTable<EquipmentInfoManager>(R"(<Row IDN="3" ID="Sword" SocketType="Weapon" Grade="1"/>)"
                                  R"(<Row IDN="4" ID="Helm" SocketType="Armor" Grade="1"/>)");
  CS_CardEquipOfferData offer;
  CS_CardEquipOfferExcludeData exclude;
  // The exclusion holds for its reward type only. Value 3 removes card 3 but must leave equipment
  // 3 alone, which is why the two tables share that number.
  exclude._type = eREWARD_TYPE::CardIDN;
  exclude.values = {3};
  offer.exclude_list.emplace().push_back(exclude);

  // Without a managed list every card of the table but the excluded one is allowed, as it is; no
  // equipment is.
  std::vector<int32_t> cards;
  // Each pair carries a card although this test gives the account none, so m_Card is filled from
  // the offer and can be read directly here.
  for (const CardPairDataInfo& pair : PlayerCardData::CreatePairDataFromOffer(offer))
    cards.push_back(pair.m_Card->card_idn);
  EXPECT_EQ(cards, (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(PlayerEquipData::CreatePairDataFromOffer(offer).empty());

  // The managed list is now present though empty. Its presence ends the rule that the whole card
  // table is allowed, and what is offered below comes from the fixed entries.
  offer.managed_list.emplace();
  CS_CardEquipOfferStaticData card_entry;
  card_entry._type = eREWARD_TYPE::CardIDN;
  card_entry.values = {2, 3};
  card_entry.level = 30;
  card_entry.enchant = 4;
  CS_CardEquipOfferStaticData equip_entry;
  equip_entry._type = eREWARD_TYPE::EquipmentIDN;
  equip_entry.values = {3};
  equip_entry.enchant = 6;
  offer.static_list = std::vector<CS_CardEquipOfferStaticData>{card_entry, equip_entry};

  const std::vector<CardPairDataInfo> offered = PlayerCardData::CreatePairDataFromOffer(offer);
  // The entry names cards 2 and 3, and the exclusion of 3 still applies to it, which leaves card 2
  // alone.
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].m_Card->card_idn, 2);
  EXPECT_EQ(offered[0].m_Card->level, 30);
  EXPECT_EQ(offered[0].m_Card->enchant, 4);
  EXPECT_EQ(offered[0].m_Info->Grade, 2);
  const std::vector<EquipmentPairDataInfo> equipment =
      PlayerEquipData::CreatePairDataFromOffer(offer);
  ASSERT_EQ(equipment.size(), 1u);
  EXPECT_EQ(equipment[0].m_Info->IDN, 3);
  // The entry's enchant is found in a field of its own on equipment pairs, whereas for cards it is
  // written into the card.
  EXPECT_EQ(equipment[0].m_OfferEnchant, 6);
  CardInfoManager::ClearInstance();
  EquipmentInfoManager::ClearInstance();
}

}  // namespace

namespace {

// Three conditions must hold together: the configuration's switch, the card's flag and an entry
// listing its grade. The rows are made so that cards 2 and 3 each miss exactly one of them.
TEST(PlayerCardEnchantPlusTest, EnchantPlusNeedsTheSwitchTheCardsFlagAndItsGradesData) {
  PlayerTestKit kit;
  LoadTable<CardInfoManager>(R"(<Row IDN="1" ID="c1" Grade="1" CardFilter="32"/>)"
                             R"(<Row IDN="2" ID="c2" Grade="2" CardFilter="32"/>)"
                             R"(<Row IDN="3" ID="c3" Grade="1" CardFilter="16"/>)");
  G2C_AccountLoginAck login;
  CS_CardEnchantPlusDataInfo data;
  data.grade_list = {1, 3};
  login.card_config.card_enchant_plus_config.enchant_plus_data_info_list =
      std::vector<CS_CardEnchantPlusDataInfo>{data};
  PlayerCardData& cards = PlayerCardData::Instance();
  cards.SetupFromLogin(login);
  // The grade data is already in the message at this point, so only the switch, which is off by
  // default, keeps card 1 from qualifying.
  EXPECT_FALSE(cards.IsEnableCardEnchantPlus(1));  // switched off

  login.card_config.card_enchant_plus_config.enabled = true;
  // The message is sent again because the changed switch has to reach the model through the login.
  cards.SetupFromLogin(login);
  struct Case {
    int32_t card_idn;
    bool enabled;
  };
  const Case cases[] = {
      {1, true}, {2, false} /* no data for grade 2 */, {3, false} /* no flag */, {9, false}};
  for (const Case& c : cases)
    EXPECT_EQ(cards.IsEnableCardEnchantPlus(c.card_idn), c.enabled) << c.card_idn;
  CardInfoManager::ClearInstance();
}

}  // namespace

namespace {

// A recipe may be mixed while its counted mixes are below CountMax, and a CountMax of 0 means no
// limit. With a daily reset, a record whose last mix was on an earlier day counts as 0.
TEST(PlayerItemMixDataRecipeTest, MixCountsAgainstTheRecipesLimit) {
  PlayerTestKit kit;
  LoadTable<ItemMixInfoManager>(R"(<Row IDN="1" CountMax="0"/><Row IDN="2" CountMax="3"/>)"
                                R"(<Row IDN="3" CountResetType="Daily" CountMax="2"/>)");
  const KVL::DateTime now = PlayerTestKit::kNow;
  struct Case {
    int32_t recipe;
    int32_t count;  // recorded mixes, -1 for no record
    KVL::DateTime last;
    bool enabled;
    int32_t used;
  };
  // Recipe 2 allows 3, so 2 mixes pass and 3 do not, however old they are. Recipe 3 allows 2 a
  // day: a last mix one second before midnight frees it again. The case one hour back must fall on
  // the same day, so kNow has to lie at least an hour past midnight. An unlimited recipe reports 0
  // used even with 50 recorded.
  const Case cases[] = {
      {1, 50, now, true, 0},  // unlimited
      {2, -1, now, true, 0},
      {2, 2, now.AddDays(-30), true, 2},  // no reset: old mixes count
      {2, 3, now, false, 3},
      {3, 2, now.AddHours(-1), false, 2},          // today's two
      {3, 2, now.Date().AddSeconds(-1), true, 0},  // yesterday's do not count
      {3, -1, now, true, 0},
      {9, -1, now, false, 0},  // no row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "recipe " << c.recipe << " count " << c.count);
    // Drops the record of the previous case, which would otherwise count for the cases that expect
    // none. The instance is fetched after the reset and not kept across it.
    PlayerDataBaseManager::Reset();
    PlayerItemMixData& fresh = PlayerItemMixData::Instance();
    if (c.count >= 0) {
      CS_ItemMixData data;
      data.mix_idn = c.recipe;
      data.mix_count = c.count;
      data.last_mix_time = c.last;
      fresh.UpdateItemMixedData(data);
    }
    // The output starts at -1 so that the expected 0 has to be written by the call, also for a
    // recipe without a row.
    int32_t used = -1;
    EXPECT_EQ(fresh.IsEnableMix(c.recipe, used, now), c.enabled);
    EXPECT_EQ(used, c.used);
  }
  ItemMixInfoManager::ClearInstance();
}

}  // namespace
