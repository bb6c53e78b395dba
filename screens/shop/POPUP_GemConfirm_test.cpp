// The gem confirmation: the groups the product's events and bonuses add and their names, the
// price, the purchase from the allow check through the store's results, and the purchase
// information behind the detail link.
#include "screens/shop/POPUP_GemConfirm.h"

#include <gtest/gtest.h>

#include "data/LocalizeText.h"
#include "kvl/testing/StringTable.h"
#include "net/dispatch/NetworkPlayerPort.h"
#include "net/messages/CS_UEventObjectPlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerPackageData.h"
#include "screens/shop/POPUP_GemStore.h"
#include "screens/shop/ShopStore_test.h"

namespace {

using engine::sdk::StoreService;
using shop_testing::ShopScene;
using shop_testing::ShopStoreRun;
using K = eUEventObjectKindType;
using R = eInAppPurchaseResult;

// Buy appends "/Frame/Btn_Buy" to this path, so the tap looks for the button under this popup.
constexpr const char* kPopup = "**/PopupRoot/POPUP_GemConfirm";

// Id and idn come from one number: Product(7) is "gem_7" with package_idn 7, the number an event
// names in its object's idx. The other values come back in the expected texts: 300 gems as "x300",
// icon "03" as "icon_gem_03" and the price 1234.5 as "1,234.5".
CS_GemStoreIAPData Product(int32_t idn = 7) {
  CS_GemStoreIAPData product;
  product.product_id = "gem_" + std::to_string(idn);
  product.package_idn = idn;
  product.cash_price = 1234.5f;
  product.gem_count = 300;
  product.icon_id = "03";
  return product;
}

CS_RewardData Reward(eREWARD_TYPE type, int32_t count) {
  CS_RewardData reward;
  reward.reward_type = type;
  reward.reward_count = count;
  return reward;
}

// In the tests below a reward with an icon ends up in a gem group and one without in a reward
// group: {Gem, 300, "03"} gives the first, {Gold, 200, ""} the second.
struct EventReward {
  eREWARD_TYPE type;
  int32_t count;
  std::string icon;
};

// Builds an event with a single object. The product number goes into the object's idx, and an
// event for another product adds nothing to the popup. Without an end argument the event runs to
// MaxValue, so it does not end during a test.
CS_UEventData_GemStore Event(int32_t idn, K kind, int32_t product, std::vector<EventReward> rewards,
                             KVL::DateTime end = KVL::DateTime::MaxValue()) {
  CS_UEventData_GemStore event;
  event.event_idn = idn;
  // A new event has no time data; it must be created before end_time can be written.
  event.time_data.emplace();
  event.time_data->end_time = end;
  CS_UEventObject_GemStore& object = event.object_list.emplace_back();
  object.idx = product;
  object.kind_type = kind;
  for (const EventReward& r : rewards) {
    CS_UEventObject_GemStoreReward& reward = object.reward_data_list.emplace_back();
    reward.reward_type = r.type;
    reward.reward_count = r.count;
    reward.icon_id = r.icon;
  }
  return event;
}

// Checks what the popup shows, without buying. Open stores the events, opens the popup and fetches
// it; the tests then read its widgets directly. Requests stay in the scene's log, and closed_
// gathers the button passed to the close callback.
class GemConfirmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    gacha_testing::GachaScene::Login(1000);
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 6, 12, 0, 0));
  }
  // The store steps and the event list are global and outlive the fixture, so without this the
  // next test would start with what this one left.
  void TearDown() override {
    ShopRealMoney::Reset();
    PlayerPackageData::Instance().UpdateGemStoreEventList(std::nullopt);
  }
  // The events are stored first, so that they are there when the popup builds its groups.
  // OpenPopup only asks for the popup: frames have to run until it is the current one, and popup_
  // can be fetched only then.
  void Open(const CS_GemStoreIAPData& product, std::vector<CS_UEventData_GemStore> events = {}) {
    PlayerPackageData::Instance().UpdateGemStoreEventList(events);
    ASSERT_TRUE(POPUP_GemConfirm::OpenPopup(
        product, "USD", [this](int button, const ValueArray&) { closed_.push_back(button); }));
    ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_GemConfirm::kPopupName));
    popup_ = s_.scene.CurrentPopup<POPUP_GemConfirm>();
    ASSERT_NE(popup_, nullptr);
  }
  std::string TitleKey() const { return popup_->m_Title->InternalKey(); }
  // The names of the groups shown in the table, in its order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    // Inactive children are left out: a product without extras gives just "09.product", although
    // the plus icon exists and is hidden.
    for (engine::Transform* child : popup_->m_ScrollTable->GetChildList())
      names.push_back(child->gameObject().name());
    return names;
  }

  // Declared before the scene, which is built from it; members are destroyed in reverse order, so
  // the scene goes before its harness.
  engine::testing::Harness h_;
  ShopScene s_{h_};
  POPUP_GemConfirm* popup_ = nullptr;
  std::vector<int> closed_;
};

TEST_F(GemConfirmTest, AProductWithoutExtrasShowsOnlyItsGems) {
  // The event names product 8 while the popup shows product 7, so its 500 gold must not appear.
  Open(Product(), {Event(1, K::GemStoreCountLimit, 8, {{eREWARD_TYPE::Gold, 500, ""}})});
  EXPECT_EQ(TitleKey(), "POPUP_GemConfirm_GemTitle");
  EXPECT_FALSE(popup_->m_BonusPlusIcon->gameObject().activeSelf());
  EXPECT_FALSE(popup_->m_RewardGroup->gameObject().activeSelf())
      << "the template reward group is hidden";
  EXPECT_EQ(Shown(), std::vector<std::string>{"09.product"});
  EXPECT_EQ(popup_->m_GemGroup->m_GemStoreIcon->IconName(), "icon_gem_03");
  EXPECT_EQ(popup_->m_GemGroup->m_RewardText->text(), "x300");
  EXPECT_EQ(popup_->m_GemGroup->m_EventRoot->alpha(), 0.0f);
}

// The product and the plus hold 09 and 10. Event 1 gives 11 for its gems and 12 for its gold,
// event 4 gives 13 for its blue gems, and the two product bonuses follow as 14 and 15. Events 2
// and 3 use up no number, so the count has no gap.
TEST_F(GemConfirmTest, EventAndBonusGroupsAreNumberedFromElevenInTheOrderTheyAreAdded) {
  CS_GemStoreIAPData product = Product();
  product.bonus_reward_list = std::vector<CS_RewardData>{Reward(eREWARD_TYPE::Gold, 1000),
                                                         Reward(eREWARD_TYPE::BlueGem, 5)};
  CS_UEventData_GemStore done = Event(3, K::GemStoreCountLimit, 7, {{eREWARD_TYPE::Gold, 9, ""}});
  // The player's record ties the completion to event 3 and product 7 together, the same pair the
  // event above is built with.
  CS_UEventObjectPlayerData record;
  record.event_idn = 3;
  record.object_idx = 7;
  record.flags = eUEventObjectPlayerFlag::IsCompleted;
  PlayerEventData::Instance().UEvent_UpdateObjectPlayerDataList(record);
  // Event 2 ends at the present moment and so is over when the popup reads it; event 3 is the
  // completed one. Only events 1 and 4 are left to add groups.
  Open(product,
       {Event(1, K::GemStoreFirst, 7,
              {{eREWARD_TYPE::Gem, 300, "03"}, {eREWARD_TYPE::Gold, 200, ""}}),
        Event(2, K::GemStoreCountLimit, 7, {{eREWARD_TYPE::Gold, 77, ""}}, TolvTime::REAL_TIME()),
        done, Event(4, K::GemStoreCountLimit, 7, {{eREWARD_TYPE::BlueGem, 40, "02"}})});
  EXPECT_EQ(TitleKey(), "POPUP_GemConfirm_GemTitleWithBonus");
  EXPECT_TRUE(popup_->m_BonusPlusIcon->gameObject().activeSelf());
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"09.product", "10.plus", "11.gem_group", "12.reward_group",
                                      "13.gem_group", "14.reward_group", "15.reward_group"}))
      << "an ended event and a completed one add nothing";
  // The plus stands between the product's own gems and its extras.
  const float gems = popup_->m_GemGroup->transform().localPosition().x;
  const float plus = popup_->m_BonusPlusIcon->transform().localPosition().x;
  EXPECT_LT(gems, plus);
  EXPECT_LT(plus, popup_->GemGroups()[0]->transform().localPosition().x);
  // GemGroups holds the added groups only: three gem groups are on show, but the product's own is
  // m_GemGroup and is not counted. The three reward groups are event 1's gold and the two product
  // bonuses.
  ASSERT_EQ(popup_->GemGroups().size(), 2u);
  ASSERT_EQ(popup_->RewardGroups().size(), 3u);
  EXPECT_EQ(popup_->RewardGroups()[0].get(), popup_->m_RewardGroup.get())
      << "the first reward group is the template";

  const UIGemConfirmGemGroup& first = *popup_->GemGroups()[0];
  // GemStoreFirst picks icon 1 and the first-purchase title, GemStoreCountLimit icon 0 and the
  // plain event title. The kind belongs to the event's object, so the gold of event 1 carries the
  // same title as its gems.
  EXPECT_EQ(first.m_EventIcon->activeIndex(), 1);
  EXPECT_EQ(first.m_EventText->InternalKey(), "POPUP_GemConfirm_TitleEventFirstPurchase");
  // An added gem icon is drawn at 0.8 of its size; the product's own keeps scale 1, as the last
  // check shows.
  EXPECT_EQ(first.m_GemStoreIcon->transform().localScale(), (engine::Vector3{0.8f, 0.8f, 1.0f}));
  const UIGemConfirmGemGroup& counted = *popup_->GemGroups()[1];
  EXPECT_EQ(counted.m_GemStoreIcon->IconName(), "icon_bluegem_02");
  EXPECT_EQ(counted.m_EventIcon->activeIndex(), 0);
  EXPECT_EQ(counted.m_EventText->InternalKey(), "POPUP_GemConfirm_TitleEvent");
  EXPECT_EQ(popup_->RewardGroups()[0]->m_EventText->InternalKey(),
            "POPUP_GemConfirm_TitleEventFirstPurchase");
  EXPECT_EQ(popup_->RewardGroups()[1]->m_EventRoot->alpha(), 0.0f)
      << "a product bonus carries no event mark";
  EXPECT_EQ(popup_->m_GemGroup->m_GemStoreIcon->transform().localScale(), engine::Vector3::one);
}

TEST_F(GemConfirmTest, AnEventRewardWithoutIconUsesTheTemplateRewardGroup) {
  // The single extra takes 11, the first number after the plus. It switches on and renames the
  // hidden template instead of showing a copy.
  Open(Product(), {Event(1, K::GemStoreCountLimit, 7, {{eREWARD_TYPE::Gold, 500, ""}})});
  EXPECT_EQ(TitleKey(), "POPUP_GemConfirm_GemTitleWithBonus");
  EXPECT_EQ(popup_->m_RewardGroup->gameObject().name(), "11.reward_group");
  EXPECT_TRUE(popup_->m_RewardGroup->gameObject().activeSelf());
}

TEST_F(GemConfirmTest, WithoutAStorePriceTheCashPriceShowsWithItsCurrency) {
  // No store price is given for gem_7 here, so the popup falls back to cash_price: 1234.5 is shown
  // with a thousands separator and without padded decimals. The "USD" passed by Open picks the
  // currency icon.
  PlayerPackageData::Instance().UpdateGemStoreList(
      eGemStoreFlag::UseStoreData, std::vector<CS_GemStoreIAPData>{Product()}, std::nullopt);
  Open(Product());
  EXPECT_EQ(popup_->m_Price->text(), "1,234.5");
  EXPECT_EQ(popup_->m_CurrencyIcon->IconName(), "icon_gem_USD");
  EXPECT_EQ(popup_->m_CurrencyIcon->IconSprite()->alpha(), 1.0f);
}

TEST_F(GemConfirmTest, TheInformationLinkOpensThePurchaseInformation) {
  Open(Product());
  // Called directly in place of a tap on the link. The information opens above the confirmation,
  // so the back key closes only the upper popup and the confirmation is current again.
  OpenPurchaseDetailLink("iappopup");
  ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_GemPurchaseInformation::kPopupName));
  s_.scene.CurrentPopup<PopupBase>()->HandleBackKeyClicked();
  ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_GemConfirm::kPopupName));
}

TEST_F(GemConfirmTest, TheGemStoreOpensTheConfirmationForAProduct) {
  ASSERT_TRUE(POPUP_GemStore::OpenPopup(nullptr));
  ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_GemStore::kPopupName));
  // A named variable, because OnClickedGem takes a pointer and the address of a temporary cannot
  // be taken.
  const CS_GemStoreIAPData product = Product();
  s_.scene.CurrentPopup<POPUP_GemStore>()->OnClickedGem(&product, nullptr);
  ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_GemConfirm::kPopupName));
  EXPECT_TRUE(s_.Sent("C2G_PurchaseAllowCheck").empty())
      << "nothing is bought before the confirmation";
}

// ---- the purchase, on the client's own steps against the sandbox game server and the simulated
// store

// gem_8 and gem_9 are refused by the allow check; every other product is allowed (naming another
// product, which the popup does not buy) and every purchase granted.
constexpr const char* kServer = R"(
  "C2G_PurchaseAllowCheck": {
    "cases": [{"when": {"product_id": "gem_8"}, "answer": [{"message": "G2C_PurchaseAllowCheckAck",
                                                           "fields": {"result": "CannotPurchaseNow", "message": "sold out"}}]},
              {"when": {"product_id": "gem_9"}, "answer": [{"message": "G2C_PurchaseAllowCheckAck",
                                                           "fields": {"result": "PermissionGrant", "message": "not allowed"}}]}],
    "answer": [{"message": "G2C_PurchaseAllowCheckAck", "fields": {"result": "Success", "product_id": "some_other_product"}}]},
  "C2G_InAppPurchase": {"answer": [{"message": "G2C_InAppPurchaseAck", "fields": {
      "is_restore": "$request.is_restore", "consume_list": "$request.purchase_data_list"}}]})";

// A refusal only a real store gives; the rest of the road is the client's own.
class StoreRefuses : public ShopRealMoney::Steps {
 public:
  explicit StoreRefuses(R answer) : answer_(answer) {}
  // Answers inside the call itself and does not pass the purchase on to the base step, so the
  // outcome scripted for the simulated store plays no part.
  void Purchase(const std::string&, ShopRealMoney::ResultHandler handler) override {
    handler(answer_, "");
  }

 private:
  R answer_;
};

// Runs whole purchases: a tap on the button, the allow check and the grant answered by the sandbox
// server, and the simulated store in between. run_ drives the frames and records what server and
// store saw. A derived fixture changes the server's answers by overriding Server.
class GemConfirmStoreTest : public ::testing::Test {
 protected:
  // The game server's answers (the members of "requests").
  virtual std::string Server() const { return kServer; }
  void SetUp() override {
    // Server is virtual and is called here rather than in a constructor, where a derived fixture's
    // override would not be reached yet.
    ASSERT_TRUE(s_.Start(ShopStoreRun::Scenario(Server())));
    // The requests go to the sandbox, not the scene's log.
    PlayerNetwork::Capture = nullptr;
    PlayerNetworkPort::Install(std::make_unique<NetworkPlayerPort>());
    gacha_testing::GachaScene::Login(1000);
    // Built only now, on a started scene. gem_9 is not among the products handed over; it needs no
    // store entry because the allow check refuses it first.
    run_ = std::make_unique<ShopStoreRun>(h_, s_, std::vector<std::string>{"gem_7", "gem_8"});
  }
  void TearDown() override {
    // The run was built on the harness and the scene, so it ends first, while both still exist and
    // the network port is still installed.
    run_.reset();
    PlayerNetworkPort::Reset();
    PlayerPackageData::Instance().UpdateGemStoreEventList(std::nullopt);
  }
  void Open(int32_t idn = 7) {
    // Some tests open the popup several times. A button left over from the round before would make
    // Closed return at once.
    closed_.clear();
    ASSERT_TRUE(POPUP_GemConfirm::OpenPopup(
        Product(idn), "USD", [this](int button, const ValueArray&) { closed_.push_back(button); }));
    ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_GemConfirm::kPopupName));
    popup_ = s_.scene.CurrentPopup<POPUP_GemConfirm>();
    ASSERT_NE(popup_, nullptr);
  }
  void Buy() { h_.Tap(std::string(kPopup) + "/Frame/Btn_Buy"); }
  bool Closed() {
    // Waits for the callback, not for the popup to vanish, so closed_ holds the button once this
    // returns true.
    return run_->Until([&] { return !closed_.empty(); }, "the popup's close");
  }
  static bool Locked() { return gacha_testing::GachaScene::InputLocked(); }

  engine::testing::Harness h_;
  ShopScene s_{h_};
  std::unique_ptr<ShopStoreRun> run_;
  POPUP_GemConfirm* popup_ = nullptr;
  std::vector<int> closed_;
};

TEST_F(GemConfirmStoreTest, ASuccessfulPurchaseBuysThePopupsOwnProductAndClosesWithOne) {
  // A failed ASSERT inside Open leaves only Open. The wrapper ends the test as well, before it
  // goes on with a popup that did not open.
  ASSERT_NO_FATAL_FAILURE(Open());
  Buy();
  // Read straight after the tap, before any further step of the run: the lock must hold from the
  // first moment, or a second tap could start another purchase.
  EXPECT_TRUE(Locked());
  ASSERT_TRUE(Closed());
  EXPECT_EQ(closed_, std::vector<int>{1});
  EXPECT_EQ(s_.scene.Toast(), "POPUP_GemStore_SucceedPurchaseGem");
  const auto checks = run_->Received("C2G_PurchaseAllowCheck");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0]["fields"]["product_id"], "gem_7");
  ASSERT_EQ(run_->store().transactions().size(), 1u);
  const auto purchases = run_->Received("C2G_InAppPurchase");
  ASSERT_EQ(purchases.size(), 1u);
  // The allow check answers with "some_other_product", so a popup that took the id from the answer
  // would fail here.
  EXPECT_EQ(purchases[0]["fields"]["purchase_data_list"][0]["product_id"], "gem_7")
      << "the answer's product id is not used";
  // Ping switches and lock are read half a second after the close, not in the frame of the
  // callback.
  run_->Seconds(0.5f);
  EXPECT_EQ(run_->PingSwitches(), (std::vector<bool>{false, true}))
      << "off for the store, on again";
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(ShopRealMoney::InFlight());
  // The server returns the purchase in consume_list; after that no transaction may be left
  // unfinished in the store.
  EXPECT_TRUE(run_->store().Unfinished().empty());
}

TEST_F(GemConfirmStoreTest, EveryRefusalOfTheCheckIsToldAndLeavesThePopupOpen) {
  // The toast is the server's message followed by the result's number in brackets. The number is
  // taken from the enum, so the texts follow if its values change.
  const struct {
    int32_t product;
    std::string toast;
  } cases[] = {
      {8, "sold out(" + std::to_string(static_cast<int>(R::CannotPurchaseNow)) + ")"},
      // Refused permission closes the popup only when the store answers it.
      {9, "not allowed(" + std::to_string(static_cast<int>(R::PermissionGrant)) + ")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.product);
    ASSERT_NO_FATAL_FAILURE(Open(c.product));
    Buy();
    // The end of the purchase is awaited instead of a close, since the popup is meant to stay.
    ASSERT_TRUE(run_->Until([&] { return !ShopRealMoney::InFlight(); }, "the check's answer"));
    EXPECT_EQ(s_.scene.Toast(), c.toast);
    // Gives a late close time to happen, so that the checks below would catch it.
    run_->Seconds(0.3f);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(s_.scene.Popup(), POPUP_GemConfirm::kPopupName);
    EXPECT_TRUE(closed_.empty());
    EXPECT_TRUE(run_->store().transactions().empty());
    EXPECT_TRUE(run_->PingSwitches().empty()) << "the ping check stays on";
    // The popup has to be gone before the next round, or RunUntilPopup would be satisfied by the
    // old one.
    popup_->Close();
    ASSERT_TRUE(s_.scene.RunUntilNoPopup());
  }
}

TEST_F(GemConfirmStoreTest, StoreResultsCloseOrKeepThePopupAsTheyShould) {
  // A set refusal takes precedence: its steps answer without the simulated store, and outcome then
  // has no effect. An empty toast means that the toast is not checked, not that none may appear.
  struct Case {
    const char* name;
    StoreService::Outcome outcome;  // the simulated store's
    std::optional<R> refusal;       // or a refusal only a real store gives
    std::string toast;
    bool closes;
  };
  const Case cases[] = {
      {"cancel", StoreService::Outcome::Cancel, std::nullopt, "POPUP_GemStore_CancelPurchaseGem",
       true},
      {"permission", StoreService::Outcome::Succeed, R::PermissionGrant, "Main_PermissionDeny",
       true},
      {"already owned", StoreService::Outcome::Succeed, R::AlreadyOwned, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Installed steps stay until others replace them, so a case without a refusal puts the plain
    // ones back; otherwise a refusal from an earlier case would answer it too.
    if (c.refusal) {
      ShopRealMoney::InstallSteps(std::make_unique<StoreRefuses>(*c.refusal));
    } else {
      ShopRealMoney::InstallSteps(std::make_unique<ShopRealMoney::Steps>());
    }
    // One outcome for the one purchase each case makes.
    run_->store().script().purchaseQueue = {c.outcome};
    run_->store().script().failReason = engine::sdk::PurchaseFailureReason::UserCancelled;
    ASSERT_NO_FATAL_FAILURE(Open());
    Buy();
    ASSERT_TRUE(run_->Until([&] { return !ShopRealMoney::InFlight(); }, c.name));
    if (!c.toast.empty()) {
      EXPECT_EQ(s_.scene.Toast(), c.toast);
    }
    if (c.closes) {
      ASSERT_TRUE(Closed());
      // The callback gets -1 for a close without a completed purchase, against 1 after a
      // successful one.
      EXPECT_EQ(closed_, std::vector<int>{-1});
    } else {
      run_->Seconds(0.3f);
      EXPECT_TRUE(closed_.empty()) << "the restore runs with the popup left open";
      EXPECT_EQ(s_.scene.Popup(), POPUP_GemConfirm::kPopupName);
      popup_->Close();
      ASSERT_TRUE(s_.scene.RunUntilNoPopup());
    }
    EXPECT_FALSE(ShopRealMoney::InFlight());
  }
}

// A declined payment is told in a message box above the popup. The popup's callback must wait for
// the box: closed_ is still empty while the box is up and gets its -1 only after the box has
// closed.
TEST_F(GemConfirmStoreTest, AFailedStoreShowsTheBoxAndClosesOnlyOnceItIsAnswered) {
  run_->store().script().purchaseQueue = {StoreService::Outcome::Fail};
  run_->store().script().failReason = engine::sdk::PurchaseFailureReason::PaymentDeclined;
  ASSERT_NO_FATAL_FAILURE(Open());
  Buy();
  ASSERT_TRUE(
      run_->Until([&] { return s_.scene.Popup() == "POPUP_Message"; }, "the failure's box"));
  EXPECT_TRUE(closed_.empty());
  // The current popup is now the message box, so this closes the box and not the confirmation.
  s_.scene.CurrentPopup<PopupBase>()->Close();
  ASSERT_TRUE(Closed());
  EXPECT_EQ(closed_, std::vector<int>{-1});
  EXPECT_FALSE(ShopRealMoney::InFlight());
}

// The server refuses the grant of a paid purchase (its answer's result is Failed), whether or not
// it lists the purchase as done: the player reads the refusal, never the thanks for gems that did
// not arrive, and the popup closes only once the box is answered.
class GemGrantRefusedTest : public GemConfirmStoreTest,
                            public ::testing::WithParamInterface<const char*> {
 protected:
  // The text stops inside the open "fields" object, the parameter adds its members there, and the
  // last piece closes fields, message, answer list and request. A parameter that is not empty must
  // therefore begin with its own comma.
  std::string Server() const override {
    return std::string(R"(
  "C2G_PurchaseAllowCheck": {"answer": [{"message": "G2C_PurchaseAllowCheckAck", "fields": {"result": "Success"}}]},
  "C2G_InAppPurchase": {"answer": [{"message": "G2C_InAppPurchaseAck", "fields": {
      "result": "Failed", "is_restore": "$request.is_restore")") +
           GetParam() + "}}]}";
  }
};

TEST_P(GemGrantRefusedTest, ARefusedGrantIsToldAsARefusal) {
  // The other tests compare toasts with bare keys. With real texts loaded the filled placeholders
  // can be checked: {0} becomes 1 and {1} the text of POPUP_GemStore_NotGranted.
  LoadStringTable({{"POPUP_GemStore_SucceedPurchaseGem", "Thank you! Your gems have arrived."},
                   {"POPUP_GemStore_FailedPurchaseGem", "The purchase failed ({0}): {1}"},
                   {"POPUP_GemStore_NotGranted", "No gems were added to your account."}});
  ASSERT_NO_FATAL_FAILURE(Open());
  Buy();
  ASSERT_TRUE(
      run_->Until([&] { return s_.scene.Popup() == "POPUP_Message"; }, "the refusal's box"));
  EXPECT_EQ(s_.scene.shell.MessageText(),
            "The purchase failed (1): No gems were added to your account.");
  EXPECT_NE(s_.scene.Toast(), "Thank you! Your gems have arrived.");
  // The refused purchase has been sent once and not again by the time the box appears.
  EXPECT_EQ(run_->Received("C2G_InAppPurchase").size(), 1u);
  EXPECT_TRUE(closed_.empty());
  s_.scene.CurrentPopup<PopupBase>()->Close();
  ASSERT_TRUE(Closed());
  EXPECT_EQ(closed_, std::vector<int>{-1});
  EXPECT_FALSE(ShopRealMoney::InFlight());
  EXPECT_FALSE(Locked());
}

INSTANTIATE_TEST_SUITE_P(Answers, GemGrantRefusedTest,
                         ::testing::Values("",
                                           R"(, "consume_list": "$request.purchase_data_list")"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // The names go by position, so they must be kept in step with the order
                           // of the values above: index 0 is the empty string. A test name may
                           // hold only letters, digits and underscores, which rules out using the
                           // parameter itself.
                           return info.index == 0 ? std::string("NothingListed")
                                                  : std::string("ThePurchaseListedAsDone");
                         });

}  // namespace
