/*
 * Checks the request chains that run before the card and membership pages open. Fakes stand in for
 * the user interface, the store and the network, so each test can hold back an answer, look at the
 * state in between, then deliver it and see which page loads. Lock and unlock counts are compared
 * throughout, because input left locked would block the player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/messages/CardMessages.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerPlatformPort.h"
#include "player/PlayerRequestCapture_test.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

// Records what the page steps ask of the interface. The membership offer's callback is kept in
// pending, so the test chooses the answer and its moment.
struct PageUi : PlayerUiPort {
  int locks = 0;
  int unlocks = 0;
  std::vector<std::string> toasts;
  std::vector<std::string> pages;
  ButtonCallback pending;
  int offeredFlags = -1;
  void LockInput() override { ++locks; }
  void UnlockInput() override { ++unlocks; }
  void ShowToast(const std::string& text) override { toasts.push_back(text); }
  void LoadPage(std::string_view page, const ValueArray& parameters) override {
    pages.push_back(player_testing::PageLine(page, parameters, ":"));
  }
  bool OpenJoinMembershipMessage(int type_flags, ButtonCallback answer) override {
    offeredFlags = type_flags;
    pending = std::move(answer);
    return true;
  }
};

// The store's products load only when the test says so.
struct SlowStore : PlayerPlatformPort {
  std::function<void(bool)> pending;
  void DoStoreProductLoad(std::function<void(bool)> done) override { pending = std::move(done); }
};

class PlayerPageStepsTest : public ::testing::Test {
 protected:
  // Install takes ownership of each fake, so the plain pointers are taken before the move and
  // serve only to look inside.
  PlayerPageStepsTest() {
    auto port = std::make_unique<PageUi>();
    ui = port.get();
    PlayerUiPort::Install(std::move(port));
    auto platform = std::make_unique<SlowStore>();
    store = platform.get();
    PlayerPlatformPort::Install(std::move(platform));
    // Tracked types can be read back in full through Sent; names also lists requests that are not
    // tracked here.
    net.Track<C2G_CardEnchantInfoGet>();
    net.Track<C2G_MembershipPackageInfoGet>();
  }
  // The ports are global, so the fakes must be taken out before later tests use them.
  ~PlayerPageStepsTest() override {
    PlayerUiPort::Reset();
    PlayerPlatformPort::Reset();
  }

  PlayerTestKit kit;
  PlayerRequestCapture net;
  PageUi* ui = nullptr;
  SlowStore* store = nullptr;
};

TEST_F(PlayerPageStepsTest, TheEnchantPageLoadsWithItsCardAfterTheMultipliersCame) {
  PlayerCardData& cards = PlayerCardData::Instance();
  ASSERT_TRUE(cards.GoToCardEnchantPage(1201));
  // No list is held yet, so the request has to force one.
  EXPECT_TRUE(net.Sent<C2G_CardEnchantInfoGet>()[0].is_force);
  EXPECT_TRUE(ui->pages.empty());
  G2C_CardEnchantInfoGetAck ack;
  ack.enchant_specific_data_list = std::vector<CS_CardEnchantSpecificData>(2);
  net.Answer(ack);
  EXPECT_EQ(ui->pages, std::vector<std::string>{"PAGE_CardEnchant:1201"});
  ASSERT_TRUE(cards.CardEnchantSpecificList());
  EXPECT_EQ(cards.CardEnchantSpecificList()->size(), 2u);

  cards.GoToCardEnchantPage(1202);
  EXPECT_FALSE(net.Sent<C2G_CardEnchantInfoGet>()[1].is_force);  // held now
  // Even an answer without a list loads the page and unlocks the input.
  net.Answer(G2C_CardEnchantInfoGetAck{});
  EXPECT_EQ(cards.CardEnchantSpecificList()->size(), 2u);  // an answer without a list keeps it
  EXPECT_EQ(ui->locks, ui->unlocks);

  // A request that never left leaves nothing locked and loads nothing.
  net.sendSucceeds = false;
  EXPECT_FALSE(cards.GoToCardEnchantPage(1203));
  EXPECT_FALSE(cards.LoadCardPiecePage());
  EXPECT_EQ(ui->locks, ui->unlocks);
  // The two pages are those of cards 1201 and 1202; the failed calls added none.
  EXPECT_EQ(ui->pages.size(), 2u);
}

TEST_F(PlayerPageStepsTest, TheCardPiecePageLoadsAfterTheGuarantees) {
  ASSERT_TRUE(PlayerCardData::Instance().LoadCardPiecePage());
  EXPECT_EQ(net.names, std::vector<std::string>{"C2G_CardPieceExtractionGuarantee"});
  EXPECT_EQ(ui->locks, 1);
  EXPECT_TRUE(ui->pages.empty());
  net.Answer(G2C_CardPieceExtractionGuaranteeAck{});
  EXPECT_EQ(ui->pages, std::vector<std::string>{"PAGE_CardPieceManagement"});
  EXPECT_EQ(ui->unlocks, 1);
}

TEST_F(PlayerPageStepsTest, TheMembershipPageNeedsPackageInformationAndTheStore) {
  struct Row {
    const char* name;
    eMembershipPackageFlag flags;
    bool info;
    bool loads;
  };
  // Each refusal has a single cause: the first row has information but is disabled, the second is
  // not disabled but has no information.
  const Row rows[] = {
      {"disabled", eMembershipPackageFlag::Disabled, true, false},
      {"no information", eMembershipPackageFlag::None, false, false},
      {"open", eMembershipPackageFlag::Update, true, true},
  };
  // The lock counts run on from row to row, so they are compared with each other and not with
  // fixed numbers.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ui->pages.clear();
    ui->toasts.clear();
    PlayerMembershipData::Instance().LoadMembership();
    EXPECT_TRUE(net.Sent<C2G_MembershipPackageInfoGet>().back().is_force);
    G2C_MembershipPackageInfoGetAck ack;
    ack.flags = row.flags;
    if (row.info) ack.membership_packageinfo = CS_MembershipPackageInfo{};
    net.Answer(ack);
    if (!row.loads) {
      EXPECT_EQ(ui->toasts.size(), 1u);
      EXPECT_NE(ui->toasts[0].find("PAGE_Membership_MaintenanceAlarmText"), std::string::npos);
      EXPECT_EQ(ui->locks, ui->unlocks);
      continue;
    }
    EXPECT_TRUE(ui->pages.empty());  // the store's products first, with input locked
    EXPECT_GT(ui->locks, ui->unlocks);
    ASSERT_TRUE(store->pending);
    // The store reports success, and only then does the page open and the input come free.
    store->pending(true);
    EXPECT_EQ(ui->pages, std::vector<std::string>{"PAGE_Membership"});
    EXPECT_EQ(ui->locks, ui->unlocks);
  }
}

TEST_F(PlayerPageStepsTest, TheJoinOfferGoesToTheMembershipPageOnYes) {
  PlayerMembershipData& membership = PlayerMembershipData::Instance();
  membership.OpenPopupMessageJoinMembership(2);
  EXPECT_EQ(ui->offeredFlags, 2);
  // Answer 0 declines, so no request may leave.
  ui->pending(0);
  EXPECT_TRUE(net.names.empty());
  membership.OpenPopupMessageJoinMembership(2);
  // Answer 1 accepts. The test stops at the first request of the membership chain, since the row
  // test above covers the rest.
  ui->pending(1);
  EXPECT_EQ(net.names, std::vector<std::string>{"C2G_MembershipPackageInfoGet"});
}

}  // namespace
