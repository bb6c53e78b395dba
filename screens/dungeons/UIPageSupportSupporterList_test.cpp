// The supporter list's rules: the record and the gold check of a start per supporter kind and
// mode, the order of the friend-type rows, and the tab the list opens on.
#include "screens/dungeons/UIPageSupportSupporterList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/messages/AccountMessages.h"
#include "net/messages/CS_GameBuffData.h"
#include "player/PlayerData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

using List = UIPageSupportSupporterList;
using Tab = List::eListTabType;

// Counts the calls that open the gold purchase instead of showing anything, which lets a test see
// whether CheckSupport found gold short.
class GoldPopups : public PlayerUiPort {
 public:
  int* opened = nullptr;
  bool OpenPurchaseGold(Closed) override {
    ++*opened;
    return true;
  }
};

// Only the index, the price and the power vary between cases; the card number is fixed, as no
// expectation looks at it.
CS_SupportMercenaryCardData Mercenary(int64_t idx, int32_t price, int32_t power = 100) {
  CS_SupportMercenaryCardData m;
  m.card_idn = 106;
  m.mercenary_idx = idx;
  m.price_gold = price;
  m.fighting_power = power;
  return m;
}

// Each test gets fresh player data from the kit and a popup counter in place of the real UI port.
// Account and Buff then set the gold and the discounts a case needs.
class CheckSupportTest : public ::testing::Test {
 protected:
  CheckSupportTest() {
    auto port = std::make_unique<GoldPopups>();
    // The port writes into the fixture's own counter. It must be removed before the fixture goes
    // away, which the destructor body does, as it runs before the members are destroyed.
    port->opened = &goldPopups;
    PlayerUiPort::Install(std::move(port));
  }
  ~CheckSupportTest() override { PlayerUiPort::Reset(); }

  // The account's gold, with a point mix from gems that the listed contents may not use.
  void Account(int32_t gold, ePointMixDisableContents mixDisabled) {
    G2C_AccountLoginAck ack;
    ack.point_data.gold = gold;
    ack.point_data.gem = 100000;
    // Lets gems stand in for missing gold, except in the contents named by disasble_contents. With
    // 100000 gems held, a shortage of 1 gold can be covered wherever the mix is allowed.
    CS_PointMixConfig mix;
    mix.source_type = ePOINT_TYPE::Gold;
    mix.disasble_contents = mixDisabled;
    CS_Point gem;
    gem.point_type = ePOINT_TYPE::Gem;
    gem.point = 1;
    mix.mix_target_list.push_back(gem);
    ack.game_config.point_mix_config_list = std::vector<CS_PointMixConfig>{mix};
    PlayerData::Instance().SetupFromLogin(ack);
  }
  void Buff(eGameBuffType type, float percent) {
    CS_GameBuffData buff;
    buff.buff_type = type;
    buff.buff_value = percent;
    // The expected prices show that a buff with this end time still counts.
    buff.end_time = KVL::DateTime::MinValue();
    PlayerGameBuffData::Instance().UpdateBuff(std::vector<CS_GameBuffData>{buff});
  }

  PlayerTestKit kit;
  int goldPopups = 0;
};

TEST_F(CheckSupportTest, EveryKindGivesItsRecordAndPaysItsPriceWithTheModesDiscountAndContent) {
  CS_SupportFriendCardData friendCard;
  friendCard.friend_idx = 501;
  CS_SupportGuildFriendCardData guildFriend;
  guildFriend.guild_friend_idx = 601;
  CS_GuildSupportShortCardData guildSupporter;
  guildSupporter.account_idx = 701;
  guildSupporter.supporter_idn = 9;
  struct Case {
    const char* name;
    SupporterRecord record;
    eBattleMode mode;
    int32_t gold;                          // held
    ePointMixDisableContents mixDisabled;  // contents the gem mix may not pay for
    bool expectOk;
    eSUPPORTER_TYPE type;
    int64_t idx;
    int32_t param;
  };
  // The amounts sit on either side of each price. For the world dungeon, 20% and 30% are added:
  // 1000 - 500 = 500, so 500 gold passes and 499 fails. Taking one discount after the other would
  // give 560 and fail the first of these. For the event dungeon, 20% and 10% leave 700. The crack
  // boss gets only the 20%, so 799 is one short of 800 and the gems pay the rest.
  const Case cases[] = {
      {"friend is free", friendCard, eBattleMode::WorldDungeon, 0, ePointMixDisableContents::None,
       true, eSUPPORTER_TYPE::Friend, 501, 0},
      {"GM names no owner", CS_SupportGMCardData{}, eBattleMode::HeavenialDungeon, 0,
       ePointMixDisableContents::None, true, eSUPPORTER_TYPE::GM, 0, 0},
      {"guild friend", guildFriend, eBattleMode::RaidGuildCrackBoss, 0,
       ePointMixDisableContents::None, true, eSUPPORTER_TYPE::GuildFriend, 601, 0},
      // 1000 less 20% (all) and 30% (world dungeon) is 500.
      {"mercenary, world dungeon, just enough", Mercenary(100031, 1000), eBattleMode::WorldDungeon,
       500, ePointMixDisableContents::WorldDungeonEnter, true, eSUPPORTER_TYPE::Mercenary, 100031,
       0},
      {"mercenary, world dungeon, short, mix barred", Mercenary(100031, 1000),
       eBattleMode::WorldDungeon, 499, ePointMixDisableContents::WorldDungeonEnter, false,
       eSUPPORTER_TYPE::None, 0, 0},
      {"mercenary, world dungeon, short, mix pays", Mercenary(100031, 1000),
       eBattleMode::WorldDungeon, 499, ePointMixDisableContents::EventDungeonEnter, true,
       eSUPPORTER_TYPE::Mercenary, 100031, 0},
      // The event dungeon's own discount (10%) is not the world dungeon's: 700.
      {"mercenary, event dungeon", Mercenary(7, 1000), eBattleMode::EventDungeon, 699,
       ePointMixDisableContents::EventDungeonEnter, false, eSUPPORTER_TYPE::None, 0, 0},
      {"mercenary, event dungeon, enough", Mercenary(7, 1000), eBattleMode::EventDungeon, 700,
       ePointMixDisableContents::EventDungeonEnter, true, eSUPPORTER_TYPE::Mercenary, 7, 0},
      // The crack boss has no mode discount and content 0, which no mix bars: 800 or a mix.
      {"mercenary, crack boss, mix pays", Mercenary(8, 1000), eBattleMode::RaidGuildCrackBoss, 799,
       static_cast<ePointMixDisableContents>(-1), true, eSUPPORTER_TYPE::Mercenary, 8, 0},
      {"guild supporter pays its hire", guildSupporter, eBattleMode::GuildRaidBoss2, 0,
       ePointMixDisableContents::RaidEnter, false, eSUPPORTER_TYPE::None, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gold, mix and all three buffs are set again for every case. The buffs of the other modes are
    // always present, so a discount taken from the wrong mode changes the result.
    Account(c.gold, c.mixDisabled);
    Buff(eGameBuffType::AllMercenaryDiscount, 20);
    Buff(eGameBuffType::WorldDungeonMercenaryDiscount, 30);
    Buff(eGameBuffType::EventDungeonMercenaryDiscount, 10);
    goldPopups = 0;
    std::optional<CS_SupportSelectData> supporter;
    // The hire price of 1000 is passed for every kind. Friends, the GM and guild friends still
    // pass with 0 gold, which shows that only the guild supporter pays it.
    const bool ok = List::CheckSupport(c.mode, c.record, 1000, supporter);
    EXPECT_EQ(ok, c.expectOk);
    EXPECT_EQ(goldPopups, c.expectOk ? 0 : 1)
        << "the gold purchase popup opens exactly when gold is short";
    // A refusal must leave no record behind. The assertion also guards the reads below, which need
    // a value.
    ASSERT_EQ(supporter.has_value(), c.expectOk);
    if (!supporter) continue;
    EXPECT_EQ(supporter->supporter_type, c.type);
    EXPECT_EQ(supporter->supporter_idx, c.idx);
    EXPECT_EQ(supporter->param_1, c.param);
  }
}

// The output starts out filled, so the test fails if CheckSupport returns true but leaves an old
// supporter in place.
TEST_F(CheckSupportTest, NoSelectionStartsWithoutASupporter) {
  std::optional<CS_SupportSelectData> supporter = CS_SupportSelectData{};
  EXPECT_TRUE(List::CheckSupport(eBattleMode::WorldDungeon, std::nullopt, 0, supporter));
  EXPECT_FALSE(supporter.has_value());
}

// Holds 5000 gold against a hire price of 1000, so the check passes and the record can be read.
// The owner's account goes into supporter_idx and the supporter's number into param_1, which is 0
// for the other kinds.
TEST_F(CheckSupportTest, TheGuildSupporterRecordCarriesItsSupporterNumber) {
  Account(5000, ePointMixDisableContents::None);
  CS_GuildSupportShortCardData guildSupporter;
  guildSupporter.account_idx = 701;
  guildSupporter.supporter_idn = 9;
  std::optional<CS_SupportSelectData> supporter;
  ASSERT_TRUE(List::CheckSupport(eBattleMode::GuildRaidBoss2, SupporterRecord(guildSupporter), 1000,
                                 supporter));
  EXPECT_EQ(supporter->supporter_type, eSUPPORTER_TYPE::Guild);
  EXPECT_EQ(supporter->supporter_idx, 701);
  EXPECT_EQ(supporter->param_1, 9);
}

// ---- friend order ----

List::RuntimeSupportGMFriendContainer Row(const char* name, int order_by, bool usable, int power,
                                          bool ad = false, int minutes_ago = 0,
                                          bool allowed = true) {
  // The friend card is used for GM rows too, because Names reads the nickname from that type. Only
  // support_type and order_by tell the two apart.
  CS_SupportFriendCardData card;
  card.nickname = name;
  card.fighting_power = power;
  List::RuntimeSupportGMFriendContainer row;
  row.support_type = order_by == 1 ? eSUPPORTER_TYPE::GM : eSUPPORTER_TYPE::Friend;
  row.is_support_enable = usable;
  row.is_ad_enable = ad;
  row.not_restraint = allowed;
  row.card_data = card;
  // A larger minutes_ago means an earlier last support, so that row has waited longer.
  row.last_support_time = PlayerTestKit::kNow.AddMinutes(-minutes_ago);
  row.order_by = order_by;
  return row;
}

// Reduces the sorted rows to their nicknames, so a failure prints a readable order. std::get
// throws for another card type, so rows must come from Row.
std::vector<std::string> Names(const std::vector<List::RuntimeSupportGMFriendContainer>& rows) {
  std::vector<std::string> names;
  for (const auto& row : rows)
    names.push_back(std::get<CS_SupportFriendCardData>(row.card_data).nickname);
  return names;
}

// Each case isolates one sort key, with the rows mostly given in the wrong order so that an
// unsorted result fails.
TEST(ArrangeFriendListTest, OrdersAllowedRowsByKindUseAndPowerAndPutsExcludedRowsLast) {
  struct Case {
    const char* name;
    std::vector<List::RuntimeSupportGMFriendContainer> rows;
    std::vector<std::string> expected;
  };
  // The keys apply in turn: allowed, GM before friend, usable before waiting, ad, power, longest
  // wait. In the second case "waiting strong" has 9000 power but still comes after "weak" with 10,
  // because use outranks power. Among excluded rows only power counts: the friend with 99 precedes
  // the usable GM with 10. The tie case needs a stable sort, since its two rows differ in name
  // alone.
  const Case cases[] = {
      {"GM rows precede friends whatever their power",
       {Row("friend", 0, true, 9000), Row("gm", 1, true, 10)},
       {"gm", "friend"}},
      {"usable before waiting, then power",
       {Row("waiting strong", 0, false, 9000), Row("weak", 0, true, 10),
        Row("strong", 0, true, 500)},
       {"strong", "weak", "waiting strong"}},
      {"a waiting friend with a usable ad comes after the usable rows, before an equal one without",
       {Row("no ad", 0, false, 300), Row("usable", 0, true, 100), Row("ad", 0, false, 300, true)},
       {"usable", "ad", "no ad"}},
      {"equal waiting rows: the longest waiting first",
       {Row("recent", 0, false, 300, false, 5), Row("oldest", 0, false, 300, false, 50)},
       {"oldest", "recent"}},
      {"excluded rows follow, by power only",
       {Row("excluded weak", 1, true, 10, false, 0, false), Row("allowed", 0, false, 1),
        Row("excluded strong", 0, false, 99, false, 0, false)},
       {"allowed", "excluded strong", "excluded weak"}},
      {"ties keep the order they were built in",
       {Row("first", 0, true, 100), Row("second", 0, true, 100)},
       {"first", "second"}},
      {"no rows", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Names(List::ArrangeFriendListByRistrict(c.rows)), c.expected);
  }
}

// ---- opening tab ----

TEST(OpeningTabTest, TheMercenaryTabOpensWhenNoFreeSupporterWaits) {
  struct Case {
    const char* name;
    List::OpeningFacts facts;
    Tab expected;
  };
  using F = List::OpeningFacts;
  // The values are given by position: mode, mercenaries locked, friend usable, free GM, GM
  // cool-down over, GM ad, guild friend usable, mercenary chosen. Those left out keep their
  // defaults. Reordering the bool fields of OpeningFacts would still compile but make the cases
  // set different facts. A mercenary already chosen outweighs the lock, and the GM's state counts
  // in the world and heavenial dungeons but not in the event dungeon.
  const Case cases[] = {
      {"world dungeon, nothing free", F{eBattleMode::WorldDungeon}, Tab::Mercenary},
      {"world dungeon, a friend usable", F{eBattleMode::WorldDungeon, false, true}, Tab::Friend},
      {"world dungeon, the free GM", F{eBattleMode::WorldDungeon, false, false, true}, Tab::Friend},
      {"heavenial, GM cool-down over", F{eBattleMode::HeavenialDungeon, false, false, false, true},
       Tab::Friend},
      {"world dungeon, a GM ad", F{eBattleMode::WorldDungeon, false, false, false, false, true},
       Tab::Friend},
      {"locked mercenaries open the friends", F{eBattleMode::WorldDungeon, true}, Tab::Friend},
      {"locked, a mercenary was chosen",
       F{eBattleMode::WorldDungeon, true, false, false, false, false, false, true}, Tab::Mercenary},
      {"event dungeon ignores the GM", F{eBattleMode::EventDungeon, false, false, false, true},
       Tab::Mercenary},
      {"event dungeon, a friend usable", F{eBattleMode::EventDungeon, false, true}, Tab::Friend},
      {"crack boss, a guild friend usable",
       F{eBattleMode::RaidGuildCrackBoss, false, false, false, false, false, true},
       Tab::GuildFriend},
      {"crack boss, none", F{eBattleMode::RaidGuildCrackBoss}, Tab::Mercenary},
      {"guild boss 2 (mercenaries locked)", F{eBattleMode::GuildRaidBoss2, true},
       Tab::GuildSupporter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The choice depends on the passed facts alone, so no player data or page is set up here.
    EXPECT_EQ(List::ChooseOpeningTab(c.facts), c.expected);
  }
}

}  // namespace
