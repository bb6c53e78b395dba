/*
 * Drives the player model through its public calls and checks its state, its callbacks and what it
 * asks the UI to show. The fixture logs in one account whose numbers (level 10, 20 of 50 SP, 1000
 * gold, 30 gems) are the basis of the expected values. A recording UI port stands in for the
 * screens: it keeps the popups' callbacks, and a test answers them by hand, which separates what
 * happens at once from what waits for the player. Time moves by kit.Advance, followed by
 * OneSecondWork where the model has to notice it. Holdings of cards, equipment and items are set
 * and read through their own models.
 */
#include "player/PlayerData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/AchievementInfo.h"
#include "engine/testing/LogCapture.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerMileageData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"
#include "player/PlayerUseItemData.h"

namespace {

CS_Point Point(ePOINT_TYPE type, int32_t value) {
  CS_Point p;
  p.point_type = type;
  p.point = value;
  return p;
}

CS_RewardData Reward(eREWARD_TYPE type, int32_t value, int32_t count) {
  CS_RewardData r;
  r.reward_type = type;
  r.reward_value = value;
  r.reward_count = count;
  return r;
}

CS_CardData Card(int32_t idn, uint8_t enchant = 0) {
  CS_CardData card;
  card.card_idn = idn;
  card.enchant = enchant;
  card.level = 1;
  return card;
}

// Records what the models show; the point-mix popup is offered and answered by the test.
struct RecordingUi : PlayerUiPort {
  std::vector<std::string> toasts;
  // Pages and popups share this list in the order they were opened, with the telling argument
  // after a colon, such as "PointMix:10".
  std::vector<std::string> opened;
  // False makes the point-mix popup refuse to open, as when there is no screen to ask on.
  bool offerMix = true;
  // One slot shared by the yes/no box, the point mix and the key card popup; a newer popup
  // overwrites the older answer.
  ButtonCallback pendingMix;
  // Close callbacks pile up here and are not removed when called, so back() is the one of the
  // newest popup.
  std::vector<Closed> pendingClose;
  int unlocks = 0;

  void ShowToast(const std::string& text) override { toasts.push_back(text); }
  void UnlockInput() override { ++unlocks; }
  void LoadPage(std::string_view page, const ValueArray&) override { opened.emplace_back(page); }
  bool OpenYesNoMessage(const std::string& text, ButtonCallback answer) override {
    opened.push_back("YesNo:" + text);
    pendingMix = std::move(answer);
    return true;
  }
  bool OpenPointMixPopup(const CS_PointMixConfig&, ePOINT_TYPE, int need,
                         ButtonCallback answer) override {
    if (!offerMix) return false;
    opened.push_back("PointMix:" + std::to_string(need));
    pendingMix = std::move(answer);
    return true;
  }
  bool OpenKeyCardSet(ButtonCallback answer) override {
    opened.emplace_back("POPUP_KeyCardSet");
    pendingMix = std::move(answer);
    return true;
  }
  // The comma records the popup and then returns true for "opened". The close callback is dropped,
  // so a purchase does not finish in these tests.
  bool OpenPurchaseSP(Closed) override { return opened.emplace_back("POPUP_PurchaseSP"), true; }
  bool OpenPurchaseGold(Closed) override { return opened.emplace_back("POPUP_PurchaseGold"), true; }
  bool OpenGemStore(bool gold, Closed) override {
    return opened.emplace_back(gold ? "GemStore:Gold" : "GemStore"), true;
  }
  void OpenCardMakePopup(const CS_RewardData& card, eREWARD_EFFECT_ID, Closed closed) override {
    opened.push_back("CardMake:" + std::to_string(card.reward_value));
    pendingClose.push_back(std::move(closed));
  }
  void OpenRewardPopup(const std::vector<CS_RewardData>& rewards, eREWARD_EFFECT_ID effect,
                       Closed closed) override {
    // Written as count, then effect number: two rewards with effect 1 give "Reward:2:1".
    opened.push_back("Reward:" + std::to_string(rewards.size()) + ":" +
                     std::to_string(static_cast<int>(effect)));
    pendingClose.push_back(std::move(closed));
  }
  void OpenAchievementCardMakePopup(const CS_RewardData& card, eREWARD_EFFECT_ID,
                                    const AchievementInfo& achievement, Closed closed) override {
    // The achievement's NameKey is appended, so a test can tell this form from the plain card
    // popup.
    opened.push_back("CardMake:" + std::to_string(card.reward_value) + ":" + achievement.NameKey);
    pendingClose.push_back(std::move(closed));
  }
  void OpenAchievementRewardPopup(const std::vector<CS_RewardData>& rewards, eREWARD_EFFECT_ID,
                                  const AchievementInfo& achievement, Closed closed) override {
    opened.push_back("Reward:" + std::to_string(rewards.size()) + ":" + achievement.NameKey);
    pendingClose.push_back(std::move(closed));
  }
};

class PlayerDataTest : public ::testing::Test {
 protected:
  PlayerDataTest() {
    auto port = std::make_unique<RecordingUi>();
    // Ownership moves to PlayerUiPort on the next line, so the raw pointer is taken before that.
    // It must not be used once the port has been reset.
    ui = port.get();
    PlayerUiPort::Install(std::move(port));
    G2C_AccountLoginAck login;
    login.player_idx = 900001;
    login.nick_name = "Tester";
    login.level = 10;
    login.exp = 150;
    // With 150 experience between 100 and 300, the progress is (150 - 100) / (300 - 100) = 0.25,
    // and 300 - 150 = 150 are left to the next level.
    login.level_begin_exp = 100;
    login.level_next_exp = 300;
    login.point_data.sp = 20;
    login.point_data.sp_max = 50;
    login.point_data.gold = 1000;
    login.point_data.gem = 30;
    login.dungeon_sweep_ticket = 4;
    login.game_config.account_level_max = 60;
    login.card_config.card_level_max = 40;
    login.card_config.default_deck_count = 3;
    // SP is the one point that can be topped up by mixing. At two gems per SP, the 30 gems cover
    // at most 15 missing SP, a limit that the cost tests approach from both sides.
    CS_PointMixConfig mix;
    mix.source_type = ePOINT_TYPE::SP;
    // Sixty minutes is 3600 seconds, the time for which a player's "do not ask again" check holds.
    mix.alarm_expire_minutes = 60;
    mix.disasble_contents = ePointMixDisableContents::ArenaEnter;
    mix.mix_target_list.push_back(Point(ePOINT_TYPE::Gem, 2));  // two gems per missing SP
    login.game_config.point_mix_config_list.emplace().push_back(mix);
    PlayerDataBaseManager::SetupFromLogin(login);  // registers nothing yet: the models below do
    player().SetupFromLogin(login);
    PlayerCardData::Instance().SetupFromLogin(login);
    PlayerDataBaseManager::set_mIsLogin(true);
  }
  ~PlayerDataTest() override {
    PlayerUiPort::Reset();
    // A test's capture may hold references to its local variables, so it must not outlive the
    // test.
    PlayerNetwork::Capture = nullptr;
  }
  // Asks for the instance on each call. A change of the manager's generation makes Instance build
  // a new model, and a stored reference would still point at the old one.
  static PlayerData& player() { return PlayerData::Instance(); }

  // Members are built before the constructor's body runs and destroyed after the destructor's, so
  // the kit is in place for the whole life of the models used here.
  PlayerTestKit kit;
  RecordingUi* ui = nullptr;
};

TEST_F(PlayerDataTest, TheLoginFillsIdentityLevelAndPoints) {
  EXPECT_EQ(player().AccountPlayerIdx(), 900001);
  EXPECT_EQ(player().AccountNickName(), "Tester");
  EXPECT_EQ(player().AccountLevel(), 10);
  EXPECT_EQ(player().GetPoint(ePOINT_TYPE::SP), 20);
  EXPECT_EQ(player().GetMaxPoint(ePOINT_TYPE::SP), 50);
  // Gold has no maximum, and -1 says so.
  EXPECT_EQ(player().GetMaxPoint(ePOINT_TYPE::Gold), -1);
  EXPECT_EQ(player().DungeonSweepTicket(), 4);
  EXPECT_FLOAT_EQ(player().GetAccountNextLevelExpAmount(), 0.25f);
  EXPECT_EQ(player().GetLeftExpOnLevelUp(), 150);
  // The account level 10 is the bound here, well below the configured card maximum of 40.
  EXPECT_EQ(player().MaxEnableCardlevel(), 10);
  EXPECT_FALSE(player().IsMaxAccountLevel());
  // The login carried no time of a name change, which reads as MinValue.
  EXPECT_EQ(player().AccountNickNameLastChangedTime(), KVL::DateTime::MinValue());
}

TEST_F(PlayerDataTest, ApplyRewardSetsEachDeltaList) {
  PlayerCardData& cards = PlayerCardData::Instance();
  // Card 5 with enchant 3 is there for the row that removes it, and the pieces of card 7 for the
  // row that adds that card.
  cards.UpdateCard(Card(5, 3));
  CS_CardPieceData piece;
  piece.card_idn = 7;
  piece.piece_count = 4;
  cards.UpdateCardPiece(piece);

  struct Row {
    const char* what;
    // Null stands for a reward without a delta; the loop then passes nullptr to ApplyReward.
    std::function<void(CS_RewardApplyData&)> fill;
    std::function<void()> check;
  };
  // The rows run on the same account without a reset between them, so a row sees what earlier ones
  // changed.
  const Row rows[] = {
      {"no delta", nullptr, [] { EXPECT_EQ(player().GetPoint(ePOINT_TYPE::Gold), 1000); }},
      {"points, -1 unchanged",
       [](CS_RewardApplyData& d) {
         // A delta carries new totals, not amounts to add: gold goes from 1000 to 1500, not 2500.
         // The -1 leaves SP at 20.
         d.update_point_list = {Point(ePOINT_TYPE::Gold, 1500), Point(ePOINT_TYPE::SP, -1)};
       },
       [] {
         EXPECT_EQ(player().GetPoint(ePOINT_TYPE::Gold), 1500);
         EXPECT_EQ(player().GetPoint(ePOINT_TYPE::SP), 20);
       }},
      {"sweep ticket",
       [](CS_RewardApplyData& d) {
         CS_Ticket ticket;
         ticket.ticket_type = eTICKET_TYPE::DungeonSweep;
         ticket.count = 9;
         d.update_ticket_list = {ticket};
       },
       [] { EXPECT_EQ(player().GetPoint(ePOINT_TYPE::SweepTicket), 9); }},
      {"a new card drops its piece record",
       [](CS_RewardApplyData& d) { d.new_card_list = {Card(7)}; },
       [&] {
         EXPECT_NE(cards.GetCard(7), nullptr);
         EXPECT_EQ(cards.GetCardPiece(7), nullptr);
         EXPECT_TRUE(cards.IsNewCard(7, false));
       }},
      {"a removed card records its enchant",
       [](CS_RewardApplyData& d) { d.remove_card_list = {5}; },
       [&] {
         // The card itself is gone, while the record keeps the enchant count 3 it had when
         // removed.
         EXPECT_EQ(cards.GetCard(5), nullptr);
         ASSERT_NE(cards.GetMakedRecordData(5), nullptr);
         EXPECT_EQ(cards.GetMakedRecordData(5)->enchant_count, 3);
         EXPECT_TRUE(cards.IsMakedRecordCard(5));
       }},
      {"pieces with and without produced counts",
       [](CS_RewardApplyData& d) {
         CS_CardPieceData full;
         full.card_idn = 20;
         full.piece_count = 6;
         full.product_piece_count = 2;
         d.new_cardpiece_list = {full};
         // The short form sets no produced count. Both lists name card 20 in one delta, so the
         // result of 8 pieces and 2 produced needs the new list applied first and the update
         // merged into it instead of replacing the record.
         CS_CardPieceShortData shortPiece;
         shortPiece.card_idn = 20;
         shortPiece.piece_count = 8;
         d.update_cardpiece_list = {shortPiece};
       },
       [&] {
         ASSERT_NE(cards.GetCardPiece(20), nullptr);
         EXPECT_EQ(cards.GetCardPiece(20)->piece_count, 8);
         EXPECT_EQ(cards.GetCardPiece(20)->product_piece_count, 2);
       }},
      {"equipment, use items, game items, mileage",
       [](CS_RewardApplyData& d) {
         d.update_equipment_list = {CS_PossessedEquipData::Make(300, 2)};
         CS_UseItemData use;
         use.useitem_idn = 40;
         use.useitem_count = 3;
         d.update_useitem_list = {use};
         CS_GameItemData game;
         game.item_idn = 50;
         game.item_count = 1;
         d.update_gameitem_list = {game};
         CS_MileagePointData mileage;
         mileage.idn = 60;
         mileage.value = 70;
         d.update_mileage_list = {mileage};
       },
       [] {
         EXPECT_EQ(PlayerEquipData::Instance().GetPossessionCount(300), 2);
         EXPECT_EQ(PlayerUseItemData::Instance().GetUseItemCount(40), 3);
         EXPECT_EQ(PlayerGameItemData::Instance().GetItemCount(50), 1);
         EXPECT_EQ(PlayerMileageData::Instance().GetMileagePoint(60), 70);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.fill) {
      CS_RewardApplyData delta;
      row.fill(delta);
      player().ApplyReward(delta);
    } else {
      player().ApplyReward(nullptr);
    }
    row.check();
  }
}

TEST_F(PlayerDataTest, CostChecksActOnlyOnButtonOne) {
  struct Row {
    const char* what;
    ePOINT_TYPE type;
    // To be compared with the 20 SP or 1000 gold of the login.
    int32_t cost;
    ePointMixDisableContents contents;
    // Goes into offerMix. When the popup cannot open, IsEnoughPoint still says true because the
    // gems would cover the gap, while CheckEnoughPoint has nobody to ask and fails.
    bool offer;
    bool answer;               // CheckEnoughPoint's answer
    bool enough;               // IsEnoughPoint's answer
    std::vector<int> at_once;  // callback buttons before the player answers
    int player_button;         // -1: no popup to answer
    std::vector<int> after;    // callback buttons after the player answered
    size_t toasts;
  };
  // Of 20 SP held, a cost of 30 leaves 10 missing, or 20 of the 30 gems, so the mix is offered. A
  // cost of 40 leaves 20 missing, or 40 gems, which is too many. ArenaEnter is the content for
  // which the login switched the mix off, and gold has no mix at all.
  const Row rows[] = {
      {"type None",
       ePOINT_TYPE::None,
       999,
       ePointMixDisableContents::None,
       true,
       true,
       true,
       {1},
       -1,
       {1},
       0},
      {"enough",
       ePOINT_TYPE::SP,
       20,
       ePointMixDisableContents::None,
       true,
       true,
       true,
       {1},
       -1,
       {1},
       0},
      {"short, mix accepted",
       ePOINT_TYPE::SP,
       30,
       ePointMixDisableContents::None,
       true,
       true,
       true,
       {},
       1,
       {1},
       0},
      {"short, mix declined",
       ePOINT_TYPE::SP,
       30,
       ePointMixDisableContents::None,
       true,
       true,
       true,
       {},
       0,
       {0},
       0},
      {"short, mix cannot cover",
       ePOINT_TYPE::SP,
       40,
       ePointMixDisableContents::None,
       true,
       false,
       false,
       {},
       -1,
       {},
       1},
      {"short, mix off for the content",
       ePOINT_TYPE::SP,
       30,
       ePointMixDisableContents::ArenaEnter,
       true,
       false,
       false,
       {},
       -1,
       {},
       1},
      {"short, no mix for the point",
       ePOINT_TYPE::Gold,
       5000,
       ePointMixDisableContents::None,
       true,
       false,
       false,
       {},
       -1,
       {},
       1},
      {"short, no screen to ask",
       ePOINT_TYPE::SP,
       30,
       ePointMixDisableContents::None,
       false,
       false,
       true,
       {},
       -1,
       {},
       1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ui->toasts.clear();
    // Drops the callback of the row before, so that the check for a pending popup below cannot
    // pass on an old one.
    ui->pendingMix = nullptr;
    ui->offerMix = row.offer;
    std::vector<int> buttons;
    EXPECT_EQ(player().IsEnoughPoint(row.type, row.cost, row.contents), row.enough);
    EXPECT_TRUE(ui->toasts.empty());  // IsEnoughPoint shows nothing
    const bool answer = player().CheckEnoughPoint(
        row.type, row.cost, [&](int b) { buttons.push_back(b); }, row.contents);
    // True with no button yet means that the decision now lies with the popup. A caller must go on
    // from the callback, not from this answer.
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(buttons, row.at_once);
    if (row.player_button >= 0) {
      ASSERT_TRUE(ui->pendingMix);
      // Accepting a mix only reports button 1; no gems are taken on the client. The declined row
      // that follows depends on this, since it needs 20 gems again.
      ui->pendingMix(row.player_button);
    }
    EXPECT_EQ(buttons, row.after);
    EXPECT_EQ(ui->toasts.size(), row.toasts);
    if (row.toasts == 1) {
      // No texts are loaded here, so the key itself comes back as the toast.
      EXPECT_EQ(ui->toasts[0], "COMMON_NotEnoughRewardAlarm");
    }
  }
}

TEST_F(PlayerDataTest, AnAutomaticMixGoesOnWithoutAskingWhileTheCheckHolds) {
  SaveData::LoadUserData("p", LoginPlatform::Guest, 1, true);
  // Stores the player's wish not to be asked again for SP, stamped with the current test time.
  SaveData::Instance().SetPointMixChecked(ePOINT_TYPE::SP, true);
  std::vector<int> buttons;
  EXPECT_TRUE(player().CheckEnoughPoint(
      ePOINT_TYPE::SP, 30, [&](int b) { buttons.push_back(b); }, ePointMixDisableContents::None));
  EXPECT_EQ(buttons, std::vector<int>{1});
  // One second more than the 3600 for which the check holds.
  kit.Advance(3601);
  buttons.clear();
  EXPECT_TRUE(player().CheckEnoughPoint(
      ePOINT_TYPE::SP, 30, [&](int b) { buttons.push_back(b); }, ePointMixDisableContents::None));
  // The check has run out, so the popup is back and the callback waits for it.
  EXPECT_TRUE(buttons.empty());
  // The number is the missing SP, 30 - 20 = 10, not the price of 20 gems.
  EXPECT_EQ(ui->opened.back(), "PointMix:10");
}

TEST_F(PlayerDataTest,
       CheckEnoughRewardCountsHoldingsAndOffersThePurchaseWhenAnAcceptedMixFallsShort) {
  PlayerGameItemData::Instance().UpdateItem(50, 2);
  std::vector<int> buttons;
  const auto record = [&](int b) { buttons.push_back(b); };
  // Holding exactly the needed count is enough, and the callback gets button 1 at once.
  EXPECT_TRUE(player().CheckEnoughReward(Reward(eREWARD_TYPE::GameItem, 50, 2), record,
                                         ePointMixDisableContents::None, false));
  EXPECT_FALSE(player().CheckEnoughReward(Reward(eREWARD_TYPE::GameItem, 50, 3), record,
                                          ePointMixDisableContents::None, false));
  // The failed check for three items did not call back, so the single 1 comes from the first call.
  EXPECT_EQ(buttons, std::vector<int>{1});

  buttons.clear();
  // Without a charge configuration for SP the purchase popup expected at the end would not open.
  PlayerData::Instance().UpdatePointChargeConfig({[] {
    CS_PointChargeConfig sp;
    sp.point_type = ePOINT_TYPE::SP;
    return sp;
  }()});
  // Ten SP are missing and 30 gems are held, so at this moment the mix can still be offered.
  ASSERT_TRUE(player().CheckEnoughReward(Reward(eREWARD_TYPE::SP, 0, 30), record,
                                         ePointMixDisableContents::None, false));
  player().UpdatePoint(ePOINT_TYPE::Gem, 0);  // the gems went elsewhere before the player answered
  // Leaves just the toast caused by the answer to be counted.
  ui->toasts.clear();
  ui->pendingMix(1);
  // The gems are counted again when the answer arrives. The player pressed 1, but with 0 gems the
  // caller is told 0, as for a refusal.
  EXPECT_EQ(buttons, std::vector<int>{0});
  EXPECT_EQ(ui->toasts, std::vector<std::string>{"COMMON_NotEnoughRewardAlarm"});
  EXPECT_EQ(ui->opened.back(), "POPUP_PurchaseSP");
}

TEST_F(PlayerDataTest, FindRequireItemNeverReadsNoEntryAsFree) {
  PlayerGameItemData::Instance().UpdateItem(10, 3);
  // Builds one game item entry. A max_play of 0 means no limit, and counts holds pairs of a play
  // number and the count needed from that play on.
  const auto entry = [](int32_t item, int32_t count, uint8_t max_play,
                        std::vector<std::pair<int, int>> counts) {
    CS_PriorityRequireItemData e;
    e.reward_type = eREWARD_TYPE::GameItem;
    e.reward_value = item;
    e.reward_count = count;
    e.max_play_count = max_play;
    // The optional list stays absent when no pairs are given, so these entries fall back to
    // reward_count.
    if (!counts.empty()) {
      auto& list = e.count_list.emplace();
      for (auto [play, need] : counts) {
        CS_PriorityRequireItemCountData c;
        c.play_count = play;
        c.require_count = need;
        list.push_back(c);
      }
    }
    return e;
  };
  // The first entry valid for the play and covered by the holdings wins; if none is covered, the
  // last valid one is named as the cost. Play 4 shows the second case: entry one ended after play
  // 2, entry two needs 5 of item 10 with 3 held, and item 11 is not held either, so one of item 11
  // is returned.
  const std::vector<CS_PriorityRequireItemData> list = {
      entry(10, 1, 2, {}),  // valid for plays 1 and 2
      entry(
          10, 1, 0,
          {{2, 2}, {4, 5}, {4, 9}}),  // always valid; 2 from play 2, 5 from play 4 (first on ties)
      entry(11, 1, 0, {}),            // not held
  };
  struct Row {
    int play;
    std::optional<std::pair<int, int>> cost;  // item, count
  };
  const Row rows[] = {
      {1, std::pair{10, 1}},  // the first entry, held
      {2, std::pair{10, 1}},
      {3, std::pair{10, 2}},  // the first is past its max; the second's count for play 3 is 2
      {4, std::pair{11, 1}},  // 5 needed, 3 held: the last valid entry
  };
  for (const Row& row : rows) {
    const std::optional<CS_RewardData> cost = player().FindRequireItem(list, row.play);
    // An assertion that ends the test, because the next lines read the optional's content.
    ASSERT_EQ(cost.has_value(), row.cost.has_value()) << row.play;
    EXPECT_EQ(cost->reward_value, row.cost->first) << row.play;
    EXPECT_EQ(cost->reward_count, row.cost->second) << row.play;
  }
  // An empty list and an absent one both give no value. Callers have to treat that as "no cost
  // known" and must not go on as if the price were zero.
  EXPECT_FALSE(player().FindRequireItem(std::vector<CS_PriorityRequireItemData>{}, 1));
  EXPECT_FALSE(
      player().FindRequireItem(std::optional<std::vector<CS_PriorityRequireItemData>>{}, 1));
  EXPECT_FALSE(
      player().FindRequireItem({entry(10, 1, 2, {})}, 3));  // no entry applies: no cost, not free
}

TEST_F(PlayerDataTest, GetHaveItemCountByRewardType) {
  PlayerCardData::Instance().UpdateCard(Card(8));
  CS_EquipmentExpandData piece;
  // One expand piece, with its own id -5, of equipment 700. It is counted apart from the three
  // plain ones set below.
  piece.expand_idn = -5;
  piece.equipment_idn = 700;
  PlayerEquipData::Instance().UpdateEquipmentExpandData(piece);
  PlayerEquipData::Instance().UpdateEquipmentX(700, 3);
  struct Row {
    eREWARD_TYPE type;
    int32_t value;
    int32_t expand;
    int32_t count;
  };
  // Expand id 0 asks for the plain count of equipment 700, which is 3. With -5 the piece itself is
  // looked up and counts as 1, and the unknown -6 gives 0. A gacha is nothing one can hold, so it
  // counts 0 too.
  const Row rows[] = {
      {eREWARD_TYPE::Gold, 0, 0, 1000},         {eREWARD_TYPE::SweepTicket, 0, 0, 4},
      {eREWARD_TYPE::EquipmentIDN, 700, 0, 3},  {eREWARD_TYPE::EquipmentIDN, 700, -5, 1},
      {eREWARD_TYPE::EquipmentIDN, 700, -6, 0}, {eREWARD_TYPE::CardIDN, 8, 0, 1},
      {eREWARD_TYPE::CardIDN, 9, 0, 0},         {eREWARD_TYPE::GachaIDN, 1, 0, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(player().GetHaveItemCount(row.type, row.value, row.expand), row.count)
        << static_cast<int>(row.type);
  }
}

TEST_F(PlayerDataTest, PurchasePointOpensTheWayOfEachPoint) {
  struct Row {
    ePOINT_TYPE type;
    bool spConfig;
    // Decides between the two ways to gold: 0 leads to the gem store, a positive value to the
    // purchase popup.
    int goldMultiplier;
    std::string opened;  // empty: nothing
  };
  const Row rows[] = {
      {ePOINT_TYPE::SP, false, 0, ""},
      {ePOINT_TYPE::SP, true, 0, "POPUP_PurchaseSP"},
      {ePOINT_TYPE::Gold, false, 0, "GemStore:Gold"},
      {ePOINT_TYPE::Gold, false, 3, "POPUP_PurchaseGold"},
      {ePOINT_TYPE::Gem, false, 0, "GemStore"},
      {ePOINT_TYPE::BP, false, 0, "YesNo:UI_MENU_BuddyPointBTN"},
      {ePOINT_TYPE::TP, false, 0, ""},
  };
  for (const Row& row : rows) {
    // A fresh login for each row replaces the charge configuration, so an SP entry from one row
    // does not carry over to the next.
    G2C_AccountLoginAck login;
    // SP gets an entry just in the rows that ask for one; gold has one in all rows, with differing
    // multipliers.
    if (row.spConfig) login.point_charge_config_list.emplace_back().point_type = ePOINT_TYPE::SP;
    CS_PointChargeConfig gold;
    gold.point_type = ePOINT_TYPE::Gold;
    gold.charge_multiply_max = row.goldMultiplier;
    login.point_charge_config_list.push_back(gold);
    player().SetupFromLogin(login);
    ui->opened.clear();
    player().PurchasePoint(row.type, nullptr);
    EXPECT_EQ(ui->opened.empty() ? std::string() : ui->opened[0], row.opened)
        << static_cast<int>(row.type);
  }
  // The slot still holds the BP box's callback, because the last row opens nothing.
  ui->pendingMix(1);  // the BP box's Yes
  EXPECT_EQ(ui->opened.back(), "PAGE_Friend");
}

TEST_F(PlayerDataTest, PointsChargeOnTheClientUntilTheirMaximum) {
  CS_PointChargeConfig sp;
  sp.point_type = ePOINT_TYPE::SP;
  sp.auto_charge_time = 60;
  sp.auto_charge_count = 2;
  player().UpdatePointChargeConfig({sp});
  // The time given here is where the charging starts to count.
  player().UpdatePoint(ePOINT_TYPE::SP, 44, PlayerTestKit::kNow);
  std::vector<int32_t> seen;
  // Kept in a variable because the same delegate has to go to both Add and Remove.
  const PlayerData::delegateOnUpdatePoint watch = [&](ePOINT_TYPE type, int32_t value, int32_t) {
    if (type == ePOINT_TYPE::SP) seen.push_back(value);
  };
  PlayerData::AddOnUpdatePoint(watch);
  // Steps in seconds with the SP expected after them. At 59 no interval is full; at 60 the first
  // adds 2, giving 46. At 185 three intervals have passed, 44 + 3 * 2 = 50, which is the maximum,
  // and 600 seconds more add nothing.
  const std::pair<double, int32_t> rows[] = {{59, 44}, {1, 46}, {125, 50}, {600, 50}};
  for (const auto& [advance, sp_now] : rows) {
    kit.Advance(advance);
    player().OneSecondWork();
    EXPECT_EQ(player().GetPoint(ePOINT_TYPE::SP), sp_now) << advance;
  }
  // The delegate refers to the local list seen, so it must be taken off before the test ends.
  PlayerData::RemoveOnUpdatePoint(watch);
  // Two intervals caught up in one call make one notification, from 46 to 50, and steps that
  // change nothing make none.
  EXPECT_EQ(seen, (std::vector<int32_t>{46, 50}));
  player().UpdatePoint(ePOINT_TYPE::None, 5);  // ignored
  EXPECT_EQ(player().GetPoint(ePOINT_TYPE::None), 0);
}

TEST_F(PlayerDataTest, ThePlayTimeCheckGoesOutWhenDueAndNotWhilePaused) {
  int sent = 0;
  // Counts the play time requests alone; other requests pass without being counted.
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    if (request.type == typeid(C2G_AddictionCheck)) ++sent;
    return true;
  };
  CS_AddictionV2CheckData check;
  check.left_connect_seconds = 30;
  player().UpdateAddictionV2CheckData(&check);
  // One second short of the 30 seconds left.
  kit.Advance(29);
  player().OneSecondWork();
  EXPECT_EQ(sent, 0);
  player().StopAddictionCheck();
  // At 34 seconds the check is overdue, but the pause holds it back.
  kit.Advance(5);
  player().OneSecondWork();
  EXPECT_EQ(sent, 0);
  // Resuming sends the overdue request immediately, without waiting for the next OneSecondWork.
  player().RunAddictionCheck();
  EXPECT_EQ(sent, 1);
  player().OneSecondWork();
  EXPECT_EQ(sent, 1);  // one request per schedule
  // A null schedule clears the pending time.
  player().UpdateAddictionV2CheckData(nullptr);
  EXPECT_FALSE(player().NextAddictionCheckTime());
}

TEST_F(PlayerDataTest, LockedContentsForcedDialoguesAndDailyCounts) {
  G2C_AccountLoginPostNotify post;
  CS_ClientUnlockContent arena;
  arena.unlock_content = "Arena";
  // Above the account's level 10, so Arena stays locked, while Guild at 8 is already open.
  arena.unlocked_level = 15;
  CS_ClientUnlockContent guild;
  guild.unlock_content = "Guild";
  guild.unlocked_level = 8;
  post.locked_content_list = {arena, guild};
  post.forced_dialogue_list = {CS_ForcedDialogueData::Make(eFORCED_DIALOGUE_TYPE::BasicGuide, 3)};
  CS_DailyCountCheckData daily;
  daily.check_type = eDailyCountCheckType::DuelFreeChallenge;
  daily.check_time = PlayerTestKit::kNow;
  daily.count = 2;
  post.daily_count_check_list = {daily};
  player().SetupFromLoginPost(post);

  int level = 0;
  EXPECT_TRUE(player().IsLockedContent("Arena", level));
  EXPECT_EQ(level, 15);
  EXPECT_FALSE(player().IsLockedContent("Guild", level));  // level 10 is past 8
  // For content that is not locked the out parameter is set to 1, so the 15 from the call before
  // does not linger.
  EXPECT_EQ(level, 1);
  EXPECT_FALSE(player().IsLockedContent("Unknown", level));
  // The range leaves out its lower end and includes its upper one. From 8 to 15 finds Arena at 15
  // but not Guild at 8, and from 15 to 20 finds nothing. For a level-up this gives what the new
  // level has just opened.
  EXPECT_EQ(player().FindLockedContent(8, 15)->size(), 1u);
  EXPECT_FALSE(player().FindLockedContent(15, 20));

  // The step can be asked for by enumerator or by its name; a dialogue never recorded gives 0.
  EXPECT_EQ(player().GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::BasicGuide), 3);
  EXPECT_EQ(player().GetForcedDialogueLastStep("BasicGuide"), 3);
  EXPECT_EQ(player().GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::GachaGuide), 0);
  player().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::GachaGuide, 2);
  EXPECT_EQ(player().GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::GachaGuide), 2);

  // The answer is the number of the next use, not of the past ones: 2 recorded today give 3. On
  // the next day, or for a type without a record, counting starts at 1.
  EXPECT_EQ(player().GetDailyCountCheckCount(eDailyCountCheckType::DuelFreeChallenge,
                                             PlayerTestKit::kNow),
            3);
  EXPECT_EQ(player().GetDailyCountCheckCount(eDailyCountCheckType::DuelFreeChallenge,
                                             PlayerTestKit::kNow.AddDays(1)),
            1);
  EXPECT_EQ(
      player().GetDailyCountCheckCount(eDailyCountCheckType::SPChargePoint_1, PlayerTestKit::kNow),
      1);
}

TEST_F(PlayerDataTest, GiftBoxAndRankRewardCaches) {
  std::vector<CS_GiftBoxRewardData> rewards(2);
  int32_t max = 0;
  // An update without rewards stores nothing, so the lookup right after it fails.
  player().UpdateServerGiftBoxReward(9, 1, std::nullopt);
  EXPECT_FALSE(player().TryGetServerGiftBoxReward(9, rewards, max));
  player().UpdateServerGiftBoxReward(9, 1, rewards);
  // The second update replaces the rewards, now three instead of two, but not the maximum.
  player().UpdateServerGiftBoxReward(9, 5, std::vector<CS_GiftBoxRewardData>(3));
  ASSERT_TRUE(player().TryGetServerGiftBoxReward(9, rewards, max));
  EXPECT_EQ(max, 1);  // the first maximum stays
  EXPECT_EQ(rewards.size(), 3u);

  const auto rank = [](int32_t idn) {
    CS_RankRewardData r;
    r.kind_type = eRankRewardKindType::Duel;
    r.rank_reward_idn = idn;
    return r;
  };
  // With false as first argument the given reward is added to its kind's list.
  player().UpdateRankRewardCache(false, eRankRewardKindType::Duel, 0, rank(1));
  player().UpdateRankRewardCache(false, eRankRewardKindType::Duel, 0, rank(2));
  EXPECT_EQ(*player().GetRankRewardCached(eRankRewardKindType::Duel), (std::vector<int32_t>{1, 2}));
  // With true, the id names the reward to take out: {1, 2} without 2 leaves {1}.
  player().UpdateRankRewardCache(true, eRankRewardKindType::Duel, 2, std::nullopt);
  EXPECT_EQ(*player().GetRankRewardCached(eRankRewardKindType::Duel), (std::vector<int32_t>{1}));
  // With id 0 the whole list is emptied before the new reward goes in, so {1} becomes {3}.
  player().UpdateRankRewardCache(true, eRankRewardKindType::Duel, 0, rank(3));
  EXPECT_EQ(*player().GetRankRewardCached(eRankRewardKindType::Duel), (std::vector<int32_t>{3}));
  // A kind that was never updated has no list at all, which differs from an empty one.
  EXPECT_FALSE(player().GetRankRewardCached(eRankRewardKindType::SoulTower));
}

TEST_F(PlayerDataTest, NamesAreCheckedByBlanksCategoriesAndTheServersPatterns) {
  struct Row {
    std::string name;
    bool allowed;
  };
  G2C_AccountLoginAck login;
  // Blocks by category, the way the snowman below is refused; the two patterns after it cover what
  // categories cannot express.
  login.game_config.nickname_config.block_unicode_type_list = {UnicodeCategory::OtherSymbol};
  login.game_config.nickname_config.block_unicodes = "[\\x{3040}-\\x{309F}]";  // hiragana
  login.app_config.name_disallow_regex_pattern = "^admin";
  player().SetupFromLogin(login);
  // The anchor in "^admin" explains the last two rows: "admin2" starts with the word, "myadmin"
  // just contains it.
  const Row rows[] = {
      {"Tester", true},
      {"two words", false},
      {"tab\there", false},
      {"ideographic\xE3\x80\x80space", false},
      {"snow\xE2\x98\x83man", false},  // U+2603, other symbol
      {"\xE3\x81\x82name", false},     // hiragana, blocked by pattern
      {"admin2", false},
      {"myadmin", true},
  };
  for (const Row& row : rows) {
    ui->toasts.clear();
    EXPECT_EQ(player().IsNameTextAllow(row.name, "POPUP_Nickname_ErrorCharInvalid"), row.allowed)
        << row.name;
    // A refused name shows a single toast, whichever rule caught it.
    EXPECT_EQ(ui->toasts.size(), row.allowed ? 0u : 1u) << row.name;
  }
  // The blank refuses this name, and the empty key keeps the refusal silent.
  EXPECT_FALSE(player().IsNameTextAllow("silent fail", ""));
  EXPECT_TRUE(ui->toasts.empty());
}

TEST_F(PlayerDataTest, ABrokenOrRunawayServerPatternRefusesWithALogLine) {
  // The first does not compile. The second does, but its nested repeats can split a run of letters
  // in a huge number of ways.
  const std::string patterns[] = {"(unclosed", "(a+)+$"};
  for (const std::string& pattern : patterns) {
    G2C_AccountLoginAck login;
    login.app_config.name_disallow_regex_pattern = pattern;
    login.app_config.input_disallow_regex_pattern = pattern;
    player().SetupFromLogin(login);
    // Created inside the loop, so the line found below belongs to the current pattern.
    engine::testing::LogCapture log;
    // Forty letters with a "!" behind them: the end anchor cannot match, which makes the second
    // pattern try its splits until the limit stops it.
    const std::string text = std::string(40, 'a') + "!";
    EXPECT_FALSE(player().IsNameTextAllow(text, "k")) << pattern;
    // The word filter is off, so the refusal can come from the pattern alone.
    EXPECT_FALSE(player().IsMessageTextAllow(text, "k", false)) << pattern;
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the text is refused")) << pattern;
  }
}

TEST_F(PlayerDataTest, RealRewardProcessPresentsCardsOneByOneThenTheRestAndAppliesNothing) {
  const int32_t goldBefore = player().GetPoint(ePOINT_TYPE::Gold);
  CS_RewardApplyData delta;
  // Cards 31 and 32 are listed as new, and the rewards below also name 33. That difference decides
  // which cards get a popup of their own.
  delta.new_card_list = {Card(31), Card(32)};
  // An amount that would stand out if the process applied the delta.
  delta.update_point_list = {Point(ePOINT_TYPE::Gold, 99999)};
  std::vector<CS_RewardData> rewards = {
      Reward(eREWARD_TYPE::CardIDN, 31, 1), Reward(eREWARD_TYPE::Gold, 0, 500),
      Reward(eREWARD_TYPE::CardIDN, 32, 1), Reward(eREWARD_TYPE::CardIDN, 33, 1)};
  // The task runs up to its first wait when it is created, so the first card shows before any
  // Step.
  engine::Task task =
      player().RealRewardProcess(rewards, delta, true, eREWARD_EFFECT_ID::UI_GetItem, true);
  EXPECT_EQ(ui->opened, std::vector<std::string>{"CardMake:31"});
  // Step answers true while the task is unfinished. Stepping without closing the popup must not
  // move it on.
  for (int step = 0; step < 3; ++step) EXPECT_TRUE(task.Step());  // waits for the popup
  EXPECT_EQ(ui->opened.size(), 1u);
  // Closing only marks the popup as done; the next Step is what opens the following one.
  ui->pendingClose.back()();
  EXPECT_TRUE(task.Step());
  EXPECT_EQ(ui->opened.back(), "CardMake:32");
  ui->pendingClose.back()();
  EXPECT_TRUE(task.Step());
  // Card 33 is not among the new cards: it arrived as pieces and shows with the gold.
  EXPECT_EQ(ui->opened.back(), "Reward:2:1");
  EXPECT_EQ(ui->unlocks, 0);
  ui->pendingClose.back()();
  // False from Step means that the task has finished. Input is unlocked at this point and not
  // earlier, so the player cannot act between two popups.
  EXPECT_FALSE(task.Step());
  EXPECT_EQ(ui->unlocks, 1);
  // The presentation leaves the models alone. Applying the delta is the job of ApplyReward, which
  // the caller has to call itself.
  EXPECT_EQ(player().GetPoint(ePOINT_TYPE::Gold), goldBefore);
  EXPECT_EQ(PlayerCardData::Instance().GetCard(31), nullptr);

  // Without the reward popup and without unlocking, the cards alone.
  ui->opened.clear();
  engine::Task quiet = player().RealRewardProcess({Reward(eREWARD_TYPE::Gold, 0, 5)}, std::nullopt,
                                                  false, eREWARD_EFFECT_ID::None, false);
  // With nothing to present the task has no wait and is complete on return.
  EXPECT_TRUE(quiet.done());
  EXPECT_TRUE(ui->opened.empty());
  // Still the 1 from the first task.
  EXPECT_EQ(ui->unlocks, 1);
}

TEST_F(PlayerDataTest, TheAchievementFormTitlesBothPresentationsWithTheAchievement) {
  AchievementInfo achievement;
  achievement.IDN = 1204;
  achievement.NameKey = "TBL_Achievement_Title_1204";
  CS_RewardApplyData delta;
  delta.new_card_list = {Card(31)};
  // The third argument is false here, so this form has to leave the input locked at the end.
  engine::Task task = player().RealRewardProcess(
      {Reward(eREWARD_TYPE::CardIDN, 31, 1), Reward(eREWARD_TYPE::Gem, 0, 20)}, delta, false,
      eREWARD_EFFECT_ID::UI_GetItem, achievement, true);
  EXPECT_EQ(ui->opened, std::vector<std::string>{"CardMake:31:TBL_Achievement_Title_1204"});
  ui->pendingClose.back()();
  EXPECT_TRUE(task.Step());
  // The card had its own popup, so the gems are the one reward left.
  EXPECT_EQ(ui->opened.back(), "Reward:1:TBL_Achievement_Title_1204");
  ui->pendingClose.back()();
  EXPECT_FALSE(task.Step());
  EXPECT_EQ(ui->unlocks, 0);
}

TEST_F(PlayerDataTest, ExperienceUpdatesTheAccountUnlessCardOnly) {
  PlayerCardData::Instance().UpdateCard(Card(3));
  CS_ExpData exp;
  // A new total, not a gain. Within the new level's range of 300 to 500 it gives (320 - 300) /
  // (500 - 300) = 0.1.
  exp.account_exp = 320;
  CS_AccountLevelData& level = exp.account_level_data.emplace();
  level.account_level = 11;
  level.account_level_begin_exp = 300;
  level.account_level_next_exp = 500;
  level.update_sp_by_levelup = 55;
  level.update_maxsp_by_levelup = 55;
  CS_CardExpData cardExp;
  cardExp.card_idn = 3;
  cardExp.exp = 77;
  exp.card_exp_list = {cardExp};

  // The snapshot has to be taken before the update, since the old level and SP are overwritten by
  // it.
  player().UpdatePrevAccountLevelData();
  // With card_only the card's experience is written and the account part of the same data is
  // skipped.
  player().UpdateExpData(exp, /*update_sp=*/false, /*card_only=*/true);
  EXPECT_EQ(player().AccountLevel(), 10);
  EXPECT_EQ(PlayerCardData::Instance().GetCard(3)->exp, 77);
  player().UpdateExpData(exp, false, false);
  EXPECT_EQ(player().AccountLevel(), 11);
  // Without update_sp the level-up raises the maximum to 55 but leaves the current SP at 20.
  EXPECT_EQ(player().GetPoint(ePOINT_TYPE::SP), 20);
  EXPECT_EQ(player().GetMaxPoint(ePOINT_TYPE::SP), 55);
  // Sending the same data again does no harm because it holds totals; this time the SP follow to
  // 55.
  player().UpdateExpData(exp, true, false);
  EXPECT_EQ(player().GetPoint(ePOINT_TYPE::SP), 55);
  EXPECT_FLOAT_EQ(player().GetAccountNextLevelExpAmount(), 0.1f);
  ASSERT_TRUE(player().mPrevAccountLevelData());
  // The snapshot still shows level 10 and 20 SP after two updates, so old and new can be shown
  // side by side.
  EXPECT_EQ(player().mPrevAccountLevelData()->m_AccountLevel, 10);
  EXPECT_EQ(player().mPrevAccountLevelData()->m_AccountNowSP, 20);
  player().ClearPrevAccountLevelData();
  EXPECT_FALSE(player().mPrevAccountLevelData());
}

TEST_F(PlayerDataTest, TheKeyCardChoiceAnswersThroughTheCallbackAndRefusesWithoutAScreen) {
  std::vector<int> answers;
  ASSERT_TRUE(player().OpenPopupChangeKeyCard([&](int button) { answers.push_back(button); }));
  EXPECT_EQ(ui->opened, std::vector<std::string>{"POPUP_KeyCardSet"});
  // Opening the popup alone does not answer; the callback runs when the player chooses.
  EXPECT_TRUE(answers.empty());
  ui->pendingMix(1);
  EXPECT_EQ(answers, std::vector<int>{1});

  // From here on the ui pointer must not be read, so the rest of the test looks at answers alone.
  PlayerUiPort::Reset();
  EXPECT_FALSE(player().OpenPopupChangeKeyCard([&](int button) { answers.push_back(button); }));
  // Without a screen the call returns false and leaves the callback uncalled, so the caller has to
  // handle the refusal from the return value.
  EXPECT_EQ(answers, std::vector<int>{1});
}

}  // namespace
