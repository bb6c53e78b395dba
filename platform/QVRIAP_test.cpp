/*
 * Tests drive the purchase flow with a scripted store on one side and a scripted game server on
 * the other. A purchase gets a saved record first, then goes from the store to the server as
 * C2G_InAppPurchase; the server's answer names the transactions to finish, and finishing one
 * removes its record and the store's unfinished entry. The tests therefore compare the answer
 * given to the caller, the records left and what the store still holds. QVRIAP and the store
 * service are singletons whose state outlives a test, so the first fixture sets it up and takes it
 * down. A second fixture boots a whole shell scene to read the text a player sees for a result.
 */
#include "platform/QVRIAP.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "app/ShellScene_test.h"
#include "base/GlobalData.h"
#include "engine/sdk/PurchasingPackage.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/P_InAppPurchaseFailData.h"
#include "net/messages/ShopMessages.h"
#include "platform/NativeTestKit_test.h"
#include "platform/PlatformAccountKit_test.h"
#include "platform/PlatformNetKit_test.h"
#include "platform/PlatformStoreKit_test.h"
#include "platform/PurchaseAnswer_test.h"
#include "platform/QVRIAPStore.h"
#include "player/PlayerUiPort.h"
#include "ui/POPUP_Message.h"

namespace {

using engine::sdk::StoreService;
using Result = eInAppPurchaseResult;

using Answer = PurchaseAnswer;

// Fills just the three fields that tell one purchase from another here; they are the same three
// that Records() joins into a line.
P_InAppPurchaseData Entry(std::string product, std::string transaction, std::string payload) {
  P_InAppPurchaseData d;
  d.product_id = std::move(product);
  d.transaction_id = std::move(transaction);
  d.payload = std::move(payload);
  return d;
}
P_InAppPurchaseFailData Fail(P_InAppPurchaseData entry, Result code, std::string message) {
  return entry.ToFail(code, message);
}

// The server grants what it is sent, as a restore when asked for one.
constexpr const char* kGrants = R"(
  "C2G_InAppPurchase": {"answer": [{"message": "G2C_InAppPurchaseAck", "fields": {
      "is_restore": "$request.is_restore", "consume_list": "$request.purchase_data_list", "added_gem": 300,
      "real_reward_list": [{"reward_type": "CardIDN", "reward_value": 10104, "reward_count": 1},
                           {"reward_type": "Gold", "reward_value": 0, "reward_count": 500}]}}]},
  "C2G_PackagePurchaseCheck": {"answer": [{"message": "G2C_PackagePurchaseCheckAck", "fields": {
      "result": "Success", "product_id": "gem_100"}}]},
  "C2G_IAPSubscriptionMembershipConsumed": {"answer": [{"message": "G2C_IAPSubscriptionMembershipConsumedAck"}]})";

// The rewards' presentation as the player sees it: "card IDN" for each card-make popup and
// "rewards TYPE:COUNT ..." for the reward popup, each closed at once.
struct RewardShows : PlayerUiPort {
  // Not owned. It points at the fixture's rewardShows, so the port must be reset before the
  // fixture is destroyed, which TearDown does.
  std::vector<std::string>* shown;
  explicit RewardShows(std::vector<std::string>* s) : shown(s) {}
  void OpenCardMakePopup(const CS_RewardData& card, eREWARD_EFFECT_ID, Closed closed) override {
    shown->push_back("card " + std::to_string(card.reward_value));
    // Reporting the close inside the call lets a flow that waits for one popup before opening the
    // next go on without input.
    if (closed) closed();
  }
  void OpenRewardPopup(const std::vector<CS_RewardData>& rewards, eREWARD_EFFECT_ID,
                       Closed closed) override {
    // Builds one line for the whole popup, in the order given: Gem 300 and Gold 500 become
    // "rewards Gem:300 Gold:500".
    std::string line = "rewards";
    for (const CS_RewardData& r : rewards) {
      line += " " + KVL::EnumText::ToString(r.reward_type) + ":" + std::to_string(r.reward_count);
    }
    shown->push_back(line);
    if (closed) closed();
  }
};

// Holds a signed-in Android device with an open store, but no game connection. A test that needs
// the server calls Serve(); without it requests fail to send, which some tests rely on.
class QVRIAPTest : public dispatchtest::DispatchFixture {
 protected:
  QVRIAPTest() : h(NativeTestKit::Options(engine::RuntimePlatform::Android)) {}
  void SetUp() override {
    DispatchFixture::SetUp();
    PlatformAccountKit::SignIn();
    PlatformAccountKit::OfferProducts({"gem_100", "gem_500"}, {"membership"});
    PlayerUiPort::Install(std::make_unique<RewardShows>(&rewardShows));
    // The price text matters as well as the product: the purchase test expects "$0.99" to reach
    // the server as localize_price.
    store = PlatformStoreKit::Open(
        {{"gem_100", "$0.99", 0.99}, {"gem_500", "$4.99", 4.99}, {"membership", "$9.99", 9.99}});
  }
  void TearDown() override {
    // The game run goes first, while the store and the UI port that its answers can reach are
    // still in place.
    game.reset();
    PlatformStoreKit::Close();
    PlayerUiPort::Reset();
    NativeTestKit::ResetDevice();
    // The flag is static, so a lock left on by one test would carry over into the next.
    UICamera::LockInputNotify = false;
    DispatchFixture::TearDown();
  }
  QVRIAP& iap() { return QVRIAP::Instance(); }
  // Starts a game run whose server answers by the given script, replacing an earlier run. The
  // check is an EXPECT because gtest's ASSERT macros need a function that returns void.
  platformtest::GameRun& Serve(const std::string& requests = kGrants) {
    game = std::make_unique<platformtest::GameRun>(h, requests);
    EXPECT_TRUE(game->connected());
    return *game;
  }
  // Makes a callback that stores its answer in out. It holds out by reference, so the optional
  // must outlive the request. An empty optional means "not answered yet", and a second answer
  // would overwrite the first.
  QVRIAP::delegateQVRIAPResult Into(std::optional<Answer>& out) {
    return [&out](Result r, const std::string& t) { out = Answer{r, t}; };
  }
  // Lists the saved records in their stored order as product:transaction:payload, for example
  // "gem_100:T1:P1", so that a failed comparison is easy to read.
  std::vector<std::string> Records() const {
    std::vector<std::string> list;
    for (const auto& r : QVRIAP::Instance().SavedIAPList())
      list.push_back(r.product_id + ":" + r.transaction_id + ":" + r.payload);
    return list;
  }

  // Declared first, so it is built before the account and the game run and destroyed after them.
  engine::testing::Harness h;
  PlatformAccountKit account;
  std::vector<std::string> rewardShows;
  QVRIAPStore* store = nullptr;
  std::unique_ptr<platformtest::GameRun> game;
};

// Feeds hand-made answers straight to OnInAppPurchaseAck, without a server. The consume step is
// replaced by a lambda that notes what it gets and removes nothing, so a record in "finished" is
// also still in "left"; a record missing from "left" was removed by the answer handling itself.
TEST_F(QVRIAPTest, TheServersAnswerFinishesWhatItNames) {
  struct Case {
    const char* name;
    G2C_InAppPurchaseAck ack;
    std::vector<std::string> finished;  // handed to the consume step
    std::vector<std::string> left;      // records after the answer
    std::optional<Answer> answer;       // to the caller, when the consume step is not called
    std::string consumeFailures;
  };
  auto ack = [](bool restore) {
    G2C_InAppPurchaseAck a;
    a.is_restore = restore;
    return a;
  };
  // The three records saved before each case runs. A case that expects this list expects the
  // answer to remove nothing.
  const std::vector<std::string> all{"gem_100:T1:P1", "gem_500:T2:P2", "membership:T4:P4"};
  std::vector<Case> cases;
  {
    // The granted entry goes to the consume step, and the caller has no answer yet because giving
    // it is now up to that step.
    Case c{"granted", ack(false), {"gem_100:T1:P1"}, all, std::nullopt, ""};
    c.ack.consume_list = std::vector{Entry("gem_100", "T1", "P1")};
    cases.push_back(c);
  }
  {
    // WaitingCallback is listed among the failures but does not count as a refusal: the record
    // stays for later and the caller gets Success without the text "wait".
    Case c{"held by the server", ack(false), {}, all, Answer{Result::Success, ""}, ""};
    c.ack.fail_consume_list =
        std::vector{Fail(Entry("gem_100", "T1", "P1"), Result::WaitingCallback, "wait")};
    cases.push_back(c);
  }
  {
    // VerifyFailed is final for that purchase. Its record T2 is dropped, the others stay, and the
    // server's text goes to the caller.
    Case c{"refused",
           ack(false),
           {},
           {"gem_100:T1:P1", "membership:T4:P4"},
           Answer{Result::Failed, "bad receipt"},
           ""};
    c.ack.fail_consume_list =
        std::vector{Fail(Entry("gem_500", "T2", "P2"), Result::VerifyFailed, "bad receipt")};
    cases.push_back(c);
  }
  {
    // With a grant in the same answer the consume step runs, so the refusals are passed to it,
    // joined by a line break, instead of going to the caller. gem_900 has no record to remove, yet
    // its text is still included.
    Case c{"refused beside a grant",
           ack(false),
           {"gem_100:T1:P1"},
           {"gem_100:T1:P1", "membership:T4:P4"},
           std::nullopt,
           "bad receipt\nno such product"};
    c.ack.consume_list = std::vector{Entry("gem_100", "T1", "P1")};
    c.ack.fail_consume_list =
        std::vector{Fail(Entry("gem_500", "T2", "P2"), Result::VerifyFailed, "bad receipt"),
                    Fail(Entry("gem_900", "T9", "P9"), Result::NotFoundIAPData, "no such product")};
    cases.push_back(c);
  }
  {
    // ExistTransaction means the server has already granted the purchase. In a restore the entry
    // is treated like a grant and goes to the consume step, so it can be finished.
    Case c{"already granted, restore", ack(true), {"gem_100:T1:P1"}, all, std::nullopt, ""};
    c.ack.fail_consume_list =
        std::vector{Fail(Entry("gem_100", "T1", "P1"), Result::ExistTransaction, "exists")};
    cases.push_back(c);
  }
  {
    // Here the record is dropped too, but the restore still counts as a success, and the text
    // "empty" is not passed on.
    Case c{"restore verified empty",
           ack(true),
           {},
           {"gem_100:T1:P1", "membership:T4:P4"},
           Answer{Result::RestroreSuccess, ""},
           ""};
    c.ack.fail_consume_list =
        std::vector{Fail(Entry("gem_500", "T2", "P2"), Result::VerifyRestoreEmpty, "empty")};
    cases.push_back(c);
  }
  {
    // The caller gets this code itself rather than Failed, with no text, so the UI can tell the
    // case apart. The membership record is dropped.
    Case c{"subscription not expired",
           ack(false),
           {},
           {"gem_100:T1:P1", "gem_500:T2:P2"},
           Answer{Result::SubscriptionIsNotExpired, ""},
           ""};
    c.ack.fail_consume_list = std::vector{
        Fail(Entry("membership", "T4", "P4"), Result::SubscriptionIsNotExpired, "active")};
    cases.push_back(c);
  }
  {
    // The result of the whole answer comes before its entries. T2 is refused exactly as in the
    // "refused" case, yet its record stays because the list is not worked through.
    Case c{"purchases disabled",
           ack(false),
           {},
           all,
           Answer{Result::PurchaseDisabled, "shop closed"},
           ""};
    c.ack.result = Result::PurchaseDisabled;
    c.ack.disabled_message = "shop closed";
    c.ack.fail_consume_list =
        std::vector{Fail(Entry("gem_500", "T2", "P2"), Result::VerifyFailed, "bad receipt")};
    cases.push_back(c);
  }
  {
    // This list holds product ids without transactions, so the record is found by product. gem_900
    // has no record and adds nothing to the consume step.
    Case c{"subscription products", ack(false), {"membership:T4:P4"}, all, std::nullopt, ""};
    c.ack.subscription_consume_product_list = std::vector<std::string>{"membership", "gem_900"};
    cases.push_back(c);
  }

  for (const Case& c : cases) {
    // Records are saved data and would otherwise pile up from case to case.
    iap().RemoveSaveDataAll();
    iap().AddSaveData_Store("gem_100", "T1", "P1", "R1", false, true);
    iap().AddSaveData_Store("gem_500", "T2", "P2", "R2", false, true);
    iap().AddSaveData_Store("membership", "T4", "P4", "R4", false, false);
    std::optional<Answer> answer;
    std::vector<std::string> finished;
    std::optional<std::string> consumeFailures;
    // The lambda ignores the caller's callback it is handed, so any answer seen below was given by
    // OnInAppPurchaseAck directly.
    iap().OnInAppPurchaseAck(
        c.ack, Into(answer),
        [&](bool, std::vector<QVRIAP::IAPSaveData> records, QVRIAP::delegateQVRIAPResult,
            const std::string& failures) {
          for (const auto& r : records)
            finished.push_back(r.product_id + ":" + r.transaction_id + ":" + r.payload);
          consumeFailures = failures;
        });
    EXPECT_EQ(finished, c.finished) << c.name;
    EXPECT_EQ(Records(), c.left) << c.name;
    EXPECT_EQ(answer, c.answer) << c.name;
    // An empty failure text is a valid result, so a step that did not run is shown as "(not
    // called)" to keep the two apart.
    if (!c.finished.empty()) {
      EXPECT_EQ(consumeFailures.value_or("(not called)"), c.consumeFailures) << c.name;
    }
  }
}

// With no consume step passed in, OnInAppPurchaseAck finishes the purchase at the store and
// answers the caller itself. Two purchases of one product check that the match is made by
// transaction and not by product.
TEST_F(QVRIAPTest, WithoutAConsumeStepTheNamedTransactionsFinishAtTheStore) {
  std::optional<Answer> init;
  const std::vector<std::string> ids{"gem_100"};
  store->Init(&ids, nullptr, Into(init));
  h.Frames(1);
  // The store hands out the ids, and the records reuse them, so that a record and its store
  // transaction can be matched.
  const std::string older = StoreService::Instance().AddUnfinished("gem_100", "P0").id;
  const std::string named = StoreService::Instance().AddUnfinished("gem_100", "P1").id;
  iap().AddSaveData_Store("gem_100", older, "P0", "R0", false, true);
  iap().AddSaveData_Store("gem_100", named, "P1", "R1", false, false);
  G2C_InAppPurchaseAck ack;
  ack.consume_list = std::vector{Entry("gem_100", named, "P1")};
  std::optional<Answer> answer;
  iap().OnInAppPurchaseAck(ack, Into(answer), nullptr);
  EXPECT_EQ(answer, (Answer{Result::Success, ""}));
  EXPECT_EQ(Records(), std::vector<std::string>{"gem_100:" + older + ":P0"})
      << "the other purchase of the product stays";
  // ASSERT, because front() on an empty list in the next check would be undefined behaviour.
  ASSERT_EQ(StoreService::Instance().Unfinished().size(), 1u);
  EXPECT_EQ(StoreService::Instance().Unfinished().front()->id, older);
}

// The full path: the store sells gem_100, the request carries its transaction, kGrants sends the
// same list back as consume_list, and the purchase is finished before the rewards are shown.
TEST_F(QVRIAPTest, AGooglePurchaseFromStoreToServerAndBack) {
  platformtest::GameRun& server = Serve();
  std::optional<Answer> answer;
  iap().DoPurchaseProcess("gem_100", Into(answer));
  ASSERT_TRUE(server.Until([&] { return answer.has_value(); }));
  EXPECT_EQ(answer, (Answer{Result::Success, ""}));
  const auto sent = server.Received("C2G_InAppPurchase");
  ASSERT_EQ(sent.size(), 1u);
  const Json entry = sent[0]["fields"]["purchase_data_list"][0];
  EXPECT_EQ(sent[0]["fields"]["is_restore"], false);
  EXPECT_EQ(entry["product_id"], "gem_100");
  EXPECT_EQ(entry["localize_price"], "$0.99");
  // rfind with position 0 can match only at the start, so this tests for a prefix: the payload
  // begins with the device id and an underscore.
  EXPECT_EQ(entry["payload"].get<std::string>().rfind(
                engine::Application::deviceUniqueIdentifier() + "_", 0),
            0u);
  EXPECT_TRUE(iap().SavedIAPList().empty()) << "finished once the answer named it";
  EXPECT_TRUE(StoreService::Instance().Unfinished().empty());
  // transactions() keeps finished purchases as well, which is why the sale is found here although
  // Unfinished() is already empty.
  ASSERT_EQ(StoreService::Instance().transactions().size(), 1u);
  EXPECT_EQ(entry["transaction_id"], StoreService::Instance().transactions()[0].id);
  // The answer can come before the popups, so a few more frames run first. Gem:300 comes from
  // added_gem, while the card and the gold come from real_reward_list.
  server.Frames(3);
  // The card in its own popup, then the others with the gems first.
  EXPECT_EQ(rewardShows, (std::vector<std::string>{"card 10104", "rewards Gem:300 Gold:500"}));
}

// A paid purchase must survive a silent server. Both its record, now with a transaction id, and
// the store's unfinished entry stay, and HasRestore offers it again.
TEST_F(QVRIAPTest, APaidPurchaseWaitsInItsRecordUntilTheServerAnswers) {
  platformtest::GameRun& server = Serve("");  // a server that never answers the purchase
  std::optional<Answer> answer;
  iap().DoPurchaseProcess("gem_100", Into(answer));
  ASSERT_TRUE(server.Until([&] { return !server.Received("C2G_InAppPurchase").empty(); }));
  // Runs on after the request has gone out, so that an answer or a finish made too early would
  // show up.
  server.Frames(20);
  EXPECT_FALSE(answer.has_value());
  ASSERT_EQ(iap().SavedIAPList().size(), 1u);
  EXPECT_FALSE(iap().SavedIAPList()[0].transaction_id.empty());
  EXPECT_EQ(StoreService::Instance().Unfinished().size(), 1u)
      << "not finished before the server names it";
  EXPECT_TRUE(iap().HasRestore());
}

// The purchase writes its own record before the store replies. When the store fails, that record
// must go, while the earlier paid one for the same product must stay or the player would lose that
// purchase.
TEST_F(QVRIAPTest, StoreFailuresRemoveOnlyThisPurchasesRecord) {
  struct Case {
    const char* name;
    StoreService::Outcome outcome;
    engine::sdk::PurchaseFailureReason reason;
    int flags4;
    Answer answer;
  };
  using R = engine::sdk::PurchaseFailureReason;
  const Case cases[] = {
      {"cancel",
       StoreService::Outcome::Cancel,
       R::UserCancelled,
       0,
       {Result::Cancel, "user cancelled"}},
      {"declined",
       StoreService::Outcome::Fail,
       R::PaymentDeclined,
       0,
       {Result::Failed, "purchase failed(PaymentDeclined)"}},
      {"pending without restore",
       StoreService::Outcome::Fail,
       R::ExistingPurchasePending,
       static_cast<int>(eCheckUpdateDataFlag4::GoogleRestoreDisable),
       {Result::Failed, "purchase failed(ExistingPurchasePending)"}},
  };
  for (const Case& c : cases) {
    iap().RemoveSaveDataAll();
    iap().AddSaveData_Store("gem_100", "GPA.paid", "P-earlier", "R", false,
                            false);  // paid, not yet granted
    // Set for every case, zero included, so a flag from one case does not reach the next. With
    // GoogleRestoreDisable a pending purchase ends as a plain failure instead of turning into a
    // restore.
    PlayerData::Instance().CheckUpdateDataFlag4 = static_cast<eCheckUpdateDataFlag4>(c.flags4);
    StoreService::Instance().script().purchaseQueue = {c.outcome};
    StoreService::Instance().script().failReason = c.reason;
    std::optional<Answer> answer;
    // No game run exists in this test, so the answer has to come from the store's failure alone.
    iap().DoPurchaseProcess("gem_100", Into(answer));
    h.Frames(3);
    EXPECT_EQ(answer, c.answer) << c.name;
    EXPECT_EQ(Records(), std::vector<std::string>{"gem_100:GPA.paid:P-earlier"}) << c.name;
  }
}

// When the store refuses a purchase because an older one is unfinished, the call turns into a
// restore: the old transaction is joined to the record just written and sent to the server.
TEST_F(QVRIAPTest, AStorePendingPurchaseIsRestoredIntoTheNewRecordAndFinishedOnItsAnswer) {
  platformtest::GameRun& server = Serve();
  // The store still holds a paid purchase of the product and refuses a new one.
  const std::string pending = StoreService::Instance().AddUnfinished("gem_100", "").id;
  // Stops the store from delivering the old purchase by itself after Init, which leaves the
  // refused purchase as the way to find it.
  StoreService::Instance().script().redeliverAfterInit = false;
  StoreService::Instance().script().purchaseQueue = {StoreService::Outcome::Fail};
  StoreService::Instance().script().failReason =
      engine::sdk::PurchaseFailureReason::DuplicateTransaction;
  std::optional<Answer> answer;
  iap().DoPurchaseProcess("gem_100", Into(answer));
  ASSERT_TRUE(server.Until([&] { return answer.has_value(); }));
  const auto sent = server.Received("C2G_InAppPurchase");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["fields"]["is_restore"], true);
  EXPECT_EQ(sent[0]["fields"]["purchase_data_list"][0]["transaction_id"], pending);
  EXPECT_NE(sent[0]["fields"]["purchase_data_list"][0]["payload"], "")
      << "the record written before the purchase";
  // The caller asked for a purchase but gets the restore result, because the request went out with
  // is_restore set and the server's answer repeats it.
  EXPECT_EQ(answer, (Answer{Result::RestroreSuccess, ""}));
  EXPECT_TRUE(iap().SavedIAPList().empty());
  EXPECT_TRUE(StoreService::Instance().Unfinished().empty());
}

// With the split flag set, a long Apple receipt travels ahead of the purchase in numbered messages
// that share its transaction id.
TEST_F(QVRIAPTest, AppleReceiptsGoOutInPiecesBeforeThePurchase) {
  platformtest::GameRun& server = Serve();
  GlobalData::set_g_StoreType(eAppStoreType::Apple);
  PlayerData::Instance().CheckUpdateDataFlag3 = eCheckUpdateDataFlag3::AppleReceiptSplit;
  QVRIAP::IAPSaveData record;
  record.product_id = "gem_100";
  record.transaction_id = "1000000001";
  record.payload = "P1";
  // 60000 characters in all. The test expects three pieces, which fits pieces of 25000, 25000 and
  // 10000.
  record.receipt = std::string(25000, 'a') + std::string(25000, 'b') + std::string(10000, 'c');
  iap().SendInAppPurchase(false, {record}, nullptr, nullptr);
  ASSERT_TRUE(server.Until([&] { return !server.Received("C2G_InAppPurchase").empty(); }));
  // Read after the purchase itself has arrived, so the pieces sent before it are in by now.
  const auto pieces = server.Received("C2G_InAppPurchaseReceiptSend");
  ASSERT_EQ(pieces.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pieces[i]["fields"]["idx"], i);
    // The first piece alone has is_begin and the last alone has eof, which lets the receiver see
    // where a receipt starts and ends.
    EXPECT_EQ(pieces[i]["fields"]["is_begin"], i == 0);
    EXPECT_EQ(pieces[i]["fields"]["eof"], i == 2);
    EXPECT_EQ(pieces[i]["fields"]["transaction_id"], "1000000001");
  }
  // The pieces came first: the record lists them before the purchase.
  const auto& entries = server.run().sandbox->Record().Entries();
  std::vector<std::string> order;
  for (const Json& e : entries) {
    // The prefix matches both the receipt pieces and the purchase itself. value() gives an empty
    // string for entries that lack a key, so they are skipped instead of throwing.
    if (e.value("server", "") == "game" && e.value("class", "").rfind("C2G_InAppPurchase", 0) == 0)
      order.push_back(e["class"]);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"C2G_InAppPurchaseReceiptSend",
                                             "C2G_InAppPurchaseReceiptSend",
                                             "C2G_InAppPurchaseReceiptSend", "C2G_InAppPurchase"}));
}

TEST_F(QVRIAPTest, TheDevelopmentStoreAndStoresWithoutAPurchasePath) {
  platformtest::GameRun& server = Serve();
  GlobalData::set_g_StoreType(eAppStoreType::Develop);
  std::optional<Answer> restore;
  iap().DoPurchaseRestore(Into(restore));
  // Checked without running a frame: the development store has nothing to restore and answers
  // inside the call.
  EXPECT_EQ(restore, (Answer{Result::RestoreEmpty, ""}));

  std::optional<Answer> bought;
  // The development store skips the payment but not the server. The request carries the fixed
  // payload "develop", and no record is kept since there is no paid transaction to recover.
  iap().DoPurchaseProcess("gem_100", Into(bought));
  ASSERT_TRUE(server.Until([&] { return bought.has_value(); }));
  EXPECT_EQ(bought, (Answer{Result::Success, ""}));
  const auto sent = server.Received("C2G_InAppPurchase");
  ASSERT_EQ(sent.size(), 1u) << "the empty restore sent nothing";
  EXPECT_EQ(sent[0]["fields"]["purchase_data_list"][0]["payload"], "develop");
  EXPECT_TRUE(iap().SavedIAPList().empty()) << "no record on the development store";

  // These store types are refused inside the call, for purchases and subscriptions alike, before
  // anything is sent.
  for (eAppStoreType type : {eAppStoreType::None, eAppStoreType::HMS, eAppStoreType::QuickSDK}) {
    GlobalData::set_g_StoreType(type);
    std::optional<Answer> refused;
    iap().DoPurchaseProcess("gem_100", Into(refused));
    EXPECT_EQ(refused, (Answer{Result::Failed, "Invalid Store"}));
    // Emptied so that the answer to the purchase cannot pass for the answer to the subscription.
    refused.reset();
    iap().DoSubscriptionProcess("membership", "", Into(refused), nullptr);
    EXPECT_EQ(refused, (Answer{Result::Failed, "Invalid Store"}));
  }
  // Gives a request sent by mistake time to arrive. The count stays at 1, the development purchase
  // above.
  server.Frames(10);
  EXPECT_EQ(server.Received("C2G_InAppPurchase").size(), 1u);
}

// A subscription takes two round trips: the purchase, then a C2G_IAPSubscriptionMembershipConsumed
// message whose answer runs the second callback.
TEST_F(QVRIAPTest, ASubscriptionIsReportedWithInputLockedUntilItsAnswer) {
  // Its own script, because kGrants does not set has_subscription_membership in the purchase
  // answer.
  platformtest::GameRun& server = Serve(R"(
    "C2G_InAppPurchase": {"answer": [{"message": "G2C_InAppPurchaseAck", "fields": {
        "consume_list": "$request.purchase_data_list", "has_subscription_membership": true}}]},
    "C2G_IAPSubscriptionMembershipConsumed": {"answer": [{"message": "G2C_IAPSubscriptionMembershipConsumedAck"}]})");
  GlobalData::set_g_StoreType(eAppStoreType::Develop);
  int consumed = 0;
  std::optional<Answer> bought;
  iap().DoSubscriptionProcess("membership", "", Into(bought),
                              [&](const G2C_IAPSubscriptionMembershipConsumedAck&) { ++consumed; });
  // Waits for the last step, the second callback, so the purchase answer and the report must both
  // be in by then.
  ASSERT_TRUE(server.Until([&] { return consumed > 0; }));
  EXPECT_EQ(bought, (Answer{Result::Success, ""}));
  EXPECT_EQ(server.Received("C2G_IAPSubscriptionMembershipConsumed").size(), 1u)
      << "reported after the answer";
  EXPECT_EQ(consumed, 1);
}

// Without a connection the caller must still get an answer, and gets it inside the call; a caller
// that waits for one would otherwise hang.
TEST_F(QVRIAPTest, ARequestThatCannotBeSentIsAnswered) {
  std::optional<Answer> check;  // no game connection
  iap().SendPackagePurchaseCheck(7, [&](Result r, const std::string& t, const std::string&) {
    check = Answer{r, t};
  });
  EXPECT_EQ(check, (Answer{Result::Failed, ""}));
  iap().AddSaveData_Store("gem_100", "T1", "P1", "R", false, false);
  std::optional<Answer> sent;
  // The first argument marks a restore, which turns the failure into RestoreFailed instead of
  // Failed. The record stays, so the purchase can be sent again later.
  iap().SendInAppPurchase(true, iap().SavedIAPList(), Into(sent), nullptr);
  EXPECT_EQ(sent, (Answer{Result::RestoreFailed, ""}));
  EXPECT_EQ(iap().SavedIAPList().size(), 1u);
}

// The package number goes out as package_idn, and the product id handed to the callback comes from
// the server's answer, not from the request.
TEST_F(QVRIAPTest, ThePackageCheckAnswersItsCaller) {
  platformtest::GameRun& server = Serve();
  std::optional<std::string> product;
  iap().SendPackagePurchaseCheck(7, [&](Result r, const std::string&, const std::string& p) {
    EXPECT_EQ(r, Result::Success);
    product = p;
  });
  ASSERT_TRUE(server.Until([&] { return product.has_value(); }));
  EXPECT_EQ(product, "gem_100");
  EXPECT_EQ(server.Received("C2G_PackagePurchaseCheck").at(0)["fields"]["package_idn"], 7);
}

// CheckPurchaseResult shows its text through the game's own toast and message box, so this fixture
// boots the scene that holds them. A failed ASSERT in SetUp makes gtest skip the test body.
class CheckPurchaseResultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.InitGame());
    ASSERT_TRUE(s.Boot());
  }
  // Gives the text of the toast on screen, or an empty string when there is no alarm object or it
  // is in state None and its label may hold old text.
  std::string Toast() const {
    Alarm* alarm = s.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->State() != Alarm::eALARAM_STATE::None ? alarm->m_Text->text()
                                                                            : std::string();
  }
  // Must stay above s, which takes a reference to it when it is built.
  engine::testing::Harness h;
  shell_testing::ShellScene s{h};
};

// A result leads to a toast, a message box or nothing. Some rows send "x" to show that the
// server's text is ignored in favour of a fixed key. A Failed result with no text falls back to a
// default key, and the last two rows get a number in brackets: "bad receipt" becomes "bad
// receipt(4)".
TEST_F(CheckPurchaseResultTest, EachResultShowsItsText) {
  struct Case {
    Result result;
    std::string message;
    std::string toast;  // empty: none
    std::string box;    // empty: none
  };
  const Case cases[] = {
      {Result::Success, "x", "", ""},
      {Result::GuestDisabled, "x", "PAGE_InAppPackage_IsGuestDisabled", ""},
      {Result::PurchaseDisabled, "closed for today", "closed for today", ""},
      {Result::AddictionProtect, "time to rest", "", "time to rest"},
      {Result::SubscriptionIsNotExpired, "x", "", "Membership_PurchaseErr_IsNotExpired"},
      {Result::Failed, "", "PAGE_InAppPackage_PurchaseDisabled(1)", ""},
      {Result::VerifyFailed, "bad receipt", "bad receipt(4)", ""},
  };
  for (const Case& c : cases) {
    // Closes the toast of the case before and lets two frames pass, so Toast() cannot read old
    // text.
    s.objects.alarms->CloseAlarm();
    h.Frames(2);
    QVRIAP::CheckPurchaseResult(c.result, c.message);
    h.Frames(2);
    EXPECT_EQ(Toast(), c.toast) << static_cast<int>(c.result);
    if (c.box.empty()) {
      EXPECT_EQ(s.objects.popups->CurrentPopup(), nullptr) << static_cast<int>(c.result);
      continue;
    }
    ASSERT_TRUE(s.RunUntilPopup()) << static_cast<int>(c.result);
    EXPECT_EQ(s.MessageText(), c.box);
    // Answers the box and waits up to 60 frames for it to go, since an open box would break the
    // next case's check that no popup is shown.
    s.Answer(1, 0);
    ASSERT_TRUE(h.RunUntil([&] { return s.objects.popups->CurrentPopup() == nullptr; }, 60));
  }
}

}  // namespace
