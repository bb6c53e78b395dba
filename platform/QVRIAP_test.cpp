#include "platform/QVRIAP.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/GlobalData.h"
#include "net/messages/P_InAppPurchaseFailData.h"
#include "net/messages/ShopMessages.h"
#include "platform/FakeNeighbours_testing.h"
#include "platform/NativeTestKit_testing.h"
#include "platform/QVRIAPStore.h"
#include "ui/POPUP_Message.h"
#include "ui/ScreenScene_testing.h"
#include "ui/UITemplates.h"

namespace {

using engine::sdk::StoreService;
using Result = eInAppPurchaseResult;

struct Answer {
  Result result;
  std::string text;
  bool operator==(const Answer&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Answer& a) {
  return os << static_cast<int>(a.result) << " '" << a.text << "'";
}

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

class QVRIAPTest : public ::testing::Test {
 protected:
  QVRIAPTest() : h(NativeTestKit::Options(engine::RuntimePlatform::Android)) {}
  void SetUp() override {
    neighbours = &FakeNeighbours::Install();
    QVRIAP::ClearInstance();
    QVRIAPStore::ResetStatics();
    GlobalData::set_g_StoreType(eAppStoreType::Google);
    StoreService::Instance().List("gem_100", {true, {"$0.99", "USD", 0.99}});
    StoreService::Instance().List("gem_500", {true, {"$4.99", "USD", 4.99}});
    StoreService::Instance().List("membership", {true, {"$9.99", "USD", 9.99}});
    store = &engine::GameObject::Create("QVRIAPStore").AddComponent<QVRIAPStore>();
    iap().LoadSavedData(QVRIAP::Account{"a", LoginPlatform::Google, 1});
  }
  void TearDown() override {
    QVRIAP::ClearInstance();
    QVRIAPStore::ResetStatics();
    PlatformNeighbours::Reset();
    GlobalData::set_g_StoreType(eAppStoreType::None);
    NativeTestKit::ResetDevice();
  }
  QVRIAP& iap() { return QVRIAP::Instance(); }
  QVRIAP::delegateQVRIAPResult Into(std::optional<Answer>& out) {
    return [&out](Result r, const std::string& t) { out = Answer{r, t}; };
  }
  std::vector<std::string> Records() const {
    std::vector<std::string> list;
    for (const auto& r : QVRIAP::Instance().SavedIAPList()) list.push_back(r.product_id + ":" + r.transaction_id + ":" + r.payload);
    return list;
  }

  engine::testing::Harness h;
  FakeNeighbours* neighbours = nullptr;
  QVRIAPStore* store = nullptr;
};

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
  const std::vector<std::string> all{"gem_100:T1:P1", "gem_500:T2:P2", "membership:T4:P4"};
  std::vector<Case> cases;
  {
    Case c{"granted", ack(false), {"gem_100:T1:P1"}, all, std::nullopt, ""};
    c.ack.consume_list = std::vector{Entry("gem_100", "T1", "P1")};
    cases.push_back(c);
  }
  {
    Case c{"held by the server", ack(false), {}, all, Answer{Result::Success, ""}, ""};
    c.ack.fail_consume_list = std::vector{Fail(Entry("gem_100", "T1", "P1"), Result::WaitingCallback, "wait")};
    cases.push_back(c);
  }
  {
    Case c{"refused", ack(false), {}, {"gem_100:T1:P1", "membership:T4:P4"}, Answer{Result::Failed, "bad receipt"}, ""};
    c.ack.fail_consume_list = std::vector{Fail(Entry("gem_500", "T2", "P2"), Result::VerifyFailed, "bad receipt")};
    cases.push_back(c);
  }
  {
    Case c{"refused beside a grant", ack(false), {"gem_100:T1:P1"}, {"gem_100:T1:P1", "membership:T4:P4"}, std::nullopt,
           "bad receipt\nno such product"};
    c.ack.consume_list = std::vector{Entry("gem_100", "T1", "P1")};
    c.ack.fail_consume_list = std::vector{Fail(Entry("gem_500", "T2", "P2"), Result::VerifyFailed, "bad receipt"),
                                          Fail(Entry("gem_900", "T9", "P9"), Result::NotFoundIAPData, "no such product")};
    cases.push_back(c);
  }
  {
    Case c{"already granted, restore", ack(true), {"gem_100:T1:P1"}, all, std::nullopt, ""};
    c.ack.fail_consume_list = std::vector{Fail(Entry("gem_100", "T1", "P1"), Result::ExistTransaction, "exists")};
    cases.push_back(c);
  }
  {
    Case c{"restore verified empty", ack(true), {}, {"gem_100:T1:P1", "membership:T4:P4"},
           Answer{Result::RestroreSuccess, ""}, ""};
    c.ack.fail_consume_list = std::vector{Fail(Entry("gem_500", "T2", "P2"), Result::VerifyRestoreEmpty, "empty")};
    cases.push_back(c);
  }
  {
    Case c{"subscription not expired", ack(false), {}, {"gem_100:T1:P1", "gem_500:T2:P2"},
           Answer{Result::SubscriptionIsNotExpired, ""}, ""};
    c.ack.fail_consume_list = std::vector{Fail(Entry("membership", "T4", "P4"), Result::SubscriptionIsNotExpired, "active")};
    cases.push_back(c);
  }
  {
    Case c{"purchases disabled", ack(false), {}, all, Answer{Result::PurchaseDisabled, "shop closed"}, ""};
    c.ack.result = Result::PurchaseDisabled;
    c.ack.disabled_message = "shop closed";
    c.ack.fail_consume_list = std::vector{Fail(Entry("gem_500", "T2", "P2"), Result::VerifyFailed, "bad receipt")};
    cases.push_back(c);
  }
  {
    Case c{"subscription products", ack(false), {"membership:T4:P4"}, all, std::nullopt, ""};
    c.ack.subscription_consume_product_list = std::vector<std::string>{"membership", "gem_900"};
    cases.push_back(c);
  }

  for (const Case& c : cases) {
    iap().RemoveSaveDataAll();
    iap().AddSaveData_Store("gem_100", "T1", "P1", "R1", false, true);
    iap().AddSaveData_Store("gem_500", "T2", "P2", "R2", false, true);
    iap().AddSaveData_Store("membership", "T4", "P4", "R4", false, false);
    std::optional<Answer> answer;
    std::vector<std::string> finished;
    std::optional<std::string> consumeFailures;
    iap().OnInAppPurchaseAck(c.ack, Into(answer),
                             [&](bool, std::vector<QVRIAP::IAPSaveData> records, QVRIAP::delegateQVRIAPResult,
                                 const std::string& failures) {
                               for (const auto& r : records) finished.push_back(r.product_id + ":" + r.transaction_id + ":" + r.payload);
                               consumeFailures = failures;
                             });
    EXPECT_EQ(finished, c.finished) << c.name;
    EXPECT_EQ(Records(), c.left) << c.name;
    EXPECT_EQ(answer, c.answer) << c.name;
    if (!c.finished.empty()) {
      EXPECT_EQ(consumeFailures.value_or("(not called)"), c.consumeFailures) << c.name;
    }
  }
}

TEST_F(QVRIAPTest, WithoutAConsumeStepTheNamedTransactionsFinishAtTheStore) {
  std::optional<Answer> init;
  const std::vector<std::string> ids{"gem_100"};
  store->Init(&ids, nullptr, Into(init));
  h.Frames(1);
  const std::string older = StoreService::Instance().AddUnfinished("gem_100", "P0").id;
  const std::string named = StoreService::Instance().AddUnfinished("gem_100", "P1").id;
  iap().AddSaveData_Store("gem_100", older, "P0", "R0", false, true);
  iap().AddSaveData_Store("gem_100", named, "P1", "R1", false, false);
  G2C_InAppPurchaseAck ack;
  ack.consume_list = std::vector{Entry("gem_100", named, "P1")};
  std::optional<Answer> answer;
  iap().OnInAppPurchaseAck(ack, Into(answer), nullptr);
  EXPECT_EQ(answer, (Answer{Result::Success, ""}));
  EXPECT_EQ(Records(), std::vector<std::string>{"gem_100:" + older + ":P0"}) << "the other purchase of the product stays";
  ASSERT_EQ(StoreService::Instance().Unfinished().size(), 1u);
  EXPECT_EQ(StoreService::Instance().Unfinished().front()->id, older);
  EXPECT_EQ(neighbours->locks, 0) << "a store restore's answer leaves the input as it was";
}

TEST_F(QVRIAPTest, AGooglePurchaseFromStoreToServerAndBack) {
  std::optional<Answer> answer;
  iap().DoPurchaseProcess("gem_100", Into(answer));
  h.Frames(3);  // initialisation, purchase
  const auto sent = neighbours->Sent<C2G_InAppPurchase>();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].purchase_data_list.size(), 1u);
  const P_InAppPurchaseData entry = sent[0].purchase_data_list[0];
  EXPECT_FALSE(sent[0].is_restore);
  EXPECT_FALSE(entry.transaction_id.empty());
  EXPECT_EQ(entry.localize_price, "$0.99");
  EXPECT_EQ(entry.payload.rfind(engine::Application::deviceUniqueIdentifier() + "_", 0), 0u) << entry.payload;
  ASSERT_EQ(iap().SavedIAPList().size(), 1u) << "kept until the server names it";
  EXPECT_EQ(iap().SavedIAPList()[0].transaction_id, entry.transaction_id);
  EXPECT_EQ(StoreService::Instance().Unfinished().size(), 1u);
  EXPECT_FALSE(answer.has_value());

  G2C_InAppPurchaseAck ack;
  ack.consume_list = std::vector{entry};
  ack.added_gem = 300;
  CS_RewardData card;
  card.reward_type = eREWARD_TYPE::CardIDN;
  card.reward_value = 10104;
  card.reward_count = 1;
  ack.real_reward_list = std::vector{card, card};
  ASSERT_TRUE(neighbours->Answer(ack));
  EXPECT_EQ(answer, (Answer{Result::Success, ""}));
  EXPECT_TRUE(iap().SavedIAPList().empty());
  EXPECT_TRUE(StoreService::Instance().Unfinished().empty());
  ASSERT_EQ(neighbours->rewardShows.size(), 1u);
  ASSERT_EQ(neighbours->rewardShows[0].size(), 3u);
  EXPECT_EQ(neighbours->rewardShows[0][0].reward_type, eREWARD_TYPE::Gem) << "the gems first";
  EXPECT_EQ(neighbours->rewardShows[0][0].reward_count, 300);
  EXPECT_EQ(neighbours->pointAlarms, 1);
}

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
      {"cancel", StoreService::Outcome::Cancel, R::UserCancelled, 0, {Result::Cancel, "user cancelled"}},
      {"declined", StoreService::Outcome::Fail, R::PaymentDeclined, 0, {Result::Failed, "purchase failed(PaymentDeclined)"}},
      {"pending without restore", StoreService::Outcome::Fail, R::ExistingPurchasePending,
       static_cast<int>(eCheckUpdateDataFlag4::GoogleRestoreDisable), {Result::Failed, "purchase failed(ExistingPurchasePending)"}},
  };
  for (const Case& c : cases) {
    iap().RemoveSaveDataAll();
    iap().AddSaveData_Store("gem_100", "GPA.paid", "P-earlier", "R", false, false);  // paid, not yet granted
    neighbours->flags4 = c.flags4;
    StoreService::Instance().script().purchaseQueue = {c.outcome};
    StoreService::Instance().script().failReason = c.reason;
    std::optional<Answer> answer;
    iap().DoPurchaseProcess("gem_100", Into(answer));
    h.Frames(3);
    EXPECT_EQ(answer, c.answer) << c.name;
    EXPECT_EQ(Records(), std::vector<std::string>{"gem_100:GPA.paid:P-earlier"}) << c.name;
  }
}

TEST_F(QVRIAPTest, AStorePendingPurchaseIsRestoredIntoTheNewRecordAndFinishedOnItsAnswer) {
  // The store still holds a paid purchase of the product and refuses a new one.
  const std::string pending = StoreService::Instance().AddUnfinished("gem_100", "").id;
  StoreService::Instance().script().redeliverAfterInit = false;
  StoreService::Instance().script().purchaseQueue = {StoreService::Outcome::Fail};
  StoreService::Instance().script().failReason = engine::sdk::PurchaseFailureReason::DuplicateTransaction;
  std::optional<Answer> answer;
  iap().DoPurchaseProcess("gem_100", Into(answer));
  h.Frames(5);  // initialisation, the refusal, the restore's delivery
  const auto sent = neighbours->Sent<C2G_InAppPurchase>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].is_restore);
  EXPECT_EQ(sent[0].purchase_data_list.at(0).transaction_id, pending);
  ASSERT_EQ(iap().SavedIAPList().size(), 1u);
  EXPECT_EQ(iap().SavedIAPList()[0].transaction_id, pending) << "the record written before the purchase";

  G2C_InAppPurchaseAck ack;
  ack.is_restore = true;
  ack.consume_list = sent[0].purchase_data_list;
  ASSERT_TRUE(neighbours->Answer(ack));
  EXPECT_EQ(answer, (Answer{Result::RestroreSuccess, ""}));
  EXPECT_TRUE(iap().SavedIAPList().empty());
  EXPECT_TRUE(StoreService::Instance().Unfinished().empty());
}

TEST_F(QVRIAPTest, AppleReceiptsGoOutInPiecesBeforeThePurchase) {
  GlobalData::set_g_StoreType(eAppStoreType::Apple);
  neighbours->flags3 = static_cast<int>(eCheckUpdateDataFlag3::AppleReceiptSplit);
  QVRIAP::IAPSaveData record;
  record.product_id = "gem_100";
  record.transaction_id = "1000000001";
  record.payload = "P1";
  record.receipt = std::string(25000, 'a') + std::string(25000, 'b') + std::string(10000, 'c');
  iap().SendInAppPurchase(false, {record}, nullptr, nullptr);
  const auto pieces = neighbours->Sent<C2G_InAppPurchaseReceiptSend>();
  ASSERT_EQ(pieces.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pieces[i].idx, i);
    EXPECT_EQ(pieces[i].is_begin, i == 0);
    EXPECT_EQ(pieces[i].eof, i == 2);
    EXPECT_EQ(pieces[i].transaction_id, "1000000001");
  }
  EXPECT_EQ(pieces[0].receipt_split, std::string(25000, 'a'));
  EXPECT_EQ(pieces[2].receipt_split, std::string(10000, 'c'));
  const auto purchase = neighbours->Sent<C2G_InAppPurchase>();
  ASSERT_EQ(purchase.size(), 1u);
  EXPECT_EQ(purchase[0].purchase_data_list[0].receipt, "");
  EXPECT_EQ(neighbours->sent.size(), 4u) << "the pieces first, then the purchase";
}

TEST_F(QVRIAPTest, TheDevelopmentStoreAndStoresWithoutAPurchasePath) {
  GlobalData::set_g_StoreType(eAppStoreType::Develop);
  std::optional<Answer> restore;
  iap().DoPurchaseRestore(Into(restore));
  EXPECT_EQ(restore, (Answer{Result::RestoreEmpty, ""}));
  EXPECT_TRUE(neighbours->sent.empty());

  std::optional<Answer> bought;
  iap().DoPurchaseProcess("gem_100", Into(bought));
  const auto sent = neighbours->Sent<C2G_InAppPurchase>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].purchase_data_list[0].payload, "develop");
  EXPECT_TRUE(iap().SavedIAPList().empty()) << "no record on the development store";
  G2C_InAppPurchaseAck ack;
  ack.consume_list = sent[0].purchase_data_list;
  neighbours->Answer(ack);
  EXPECT_EQ(bought, (Answer{Result::Success, ""}));

  for (eAppStoreType type : {eAppStoreType::None, eAppStoreType::HMS, eAppStoreType::QuickSDK}) {
    GlobalData::set_g_StoreType(type);
    neighbours->sent.clear();
    std::optional<Answer> refused;
    iap().DoPurchaseProcess("gem_100", Into(refused));
    EXPECT_EQ(refused, (Answer{Result::Failed, "Invalid Store"}));
    refused.reset();
    iap().DoSubscriptionProcess("membership", "", Into(refused), nullptr);
    EXPECT_EQ(refused, (Answer{Result::Failed, "Invalid Store"}));
    EXPECT_TRUE(neighbours->sent.empty());
  }
}

TEST_F(QVRIAPTest, ASubscriptionIsReportedWithInputLockedUntilItsAnswer) {
  GlobalData::set_g_StoreType(eAppStoreType::Develop);
  int consumed = 0;
  std::optional<Answer> bought;
  iap().DoSubscriptionProcess("membership", "", Into(bought),
                              [&](const G2C_IAPSubscriptionMembershipConsumedAck&) { ++consumed; });
  G2C_InAppPurchaseAck ack;
  ack.consume_list = neighbours->Sent<C2G_InAppPurchase>().at(0).purchase_data_list;
  ack.has_subscription_membership = true;
  neighbours->Answer(ack);
  EXPECT_EQ(bought, (Answer{Result::Success, ""}));
  EXPECT_EQ(neighbours->locks, 1);
  ASSERT_EQ(neighbours->Sent<C2G_IAPSubscriptionMembershipConsumed>().size(), 1u);
  EXPECT_EQ(consumed, 0);
  neighbours->Answer(G2C_IAPSubscriptionMembershipConsumedAck{});
  EXPECT_EQ(consumed, 1);
  EXPECT_EQ(neighbours->locks, 0);
}

TEST_F(QVRIAPTest, ARequestThatCannotBeSentIsAnswered) {
  neighbours->connected = false;
  std::optional<Answer> check;
  iap().SendPackagePurchaseCheck(7, [&](Result r, const std::string& t, const std::string&) { check = Answer{r, t}; });
  EXPECT_EQ(check, (Answer{Result::Failed, ""}));
  iap().AddSaveData_Store("gem_100", "T1", "P1", "R", false, false);
  std::optional<Answer> sent;
  iap().SendInAppPurchase(true, iap().SavedIAPList(), Into(sent), nullptr);
  EXPECT_EQ(sent, (Answer{Result::RestoreFailed, ""}));
  EXPECT_EQ(iap().SavedIAPList().size(), 1u);
}

TEST_F(QVRIAPTest, ThePackageCheckAnswersItsCaller) {
  std::optional<std::string> product;
  iap().SendPackagePurchaseCheck(7, [&](Result r, const std::string&, const std::string& p) {
    EXPECT_EQ(r, Result::Success);
    product = p;
  });
  ASSERT_EQ(neighbours->Sent<C2G_PackagePurchaseCheck>().at(0).package_idn, 7);
  G2C_PackagePurchaseCheckAck ack;
  ack.product_id = "gem_100";
  neighbours->Answer(ack);
  EXPECT_EQ(product, "gem_100");
}

class CheckPurchaseResultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    neighbours = &FakeNeighbours::Install();
    RegisterUITemplates();
  }
  void TearDown() override { PlatformNeighbours::Reset(); }
  engine::testing::Harness h;
  screens_testing::ScreenScene s;
  FakeNeighbours* neighbours = nullptr;
};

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
    neighbours->toasts.clear();
    QVRIAP::CheckPurchaseResult(c.result, c.message);
    EXPECT_EQ(neighbours->toasts, c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast})
        << static_cast<int>(c.result);
    const bool opened = c.box.empty() ? (h.Frames(10), s.PopupShown()) : h.RunUntil([&] { return s.PopupShown(); }, 120);
    EXPECT_EQ(opened, !c.box.empty()) << static_cast<int>(c.result);
    if (opened) {
      auto* box = h.Find<POPUP_Message>("UIRoot/PopupRoot/POPUP_Message");
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->m_Message->text(), c.box);
      box->OnBtnClicked(PopupMessageButton(0, "POPUP_OK", true));
      ASSERT_TRUE(h.RunUntil([&] { return s.popups->CurrentPopup() == nullptr; }, 60));
    }
  }
}

}  // namespace
