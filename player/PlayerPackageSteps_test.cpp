#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDialoguePort.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerPlatformPort.h"
#include "player/PlayerRequestCapture_test.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

struct PackageUi : PlayerUiPort {
  // Locks and unlocks are counted apart, so a test can compare the totals after several steps and
  // catch a path that leaves input locked.
  int locks = 0;
  int unlocks = 0;
  // A net count: 0 means that each showing of the indicator was followed by a hiding.
  int indicator = 0;
  std::vector<std::string> toasts;
  std::vector<std::string> pages;
  std::vector<std::vector<int32_t>> offered;  // package idns of each POPUP_IAPPackage queue
  // What OpenIAPPackage returns; false would act out a popup that could not open.
  bool opens = true;
  void LockInput() override { ++locks; }
  void UnlockInput() override { ++unlocks; }
  void ShowActivityIndicator(bool show) override { indicator += show ? 1 : -1; }
  void ShowToast(const std::string& text) override { toasts.push_back(text); }
  void LoadPage(std::string_view page, const ValueArray& parameters) override {
    pages.push_back(player_testing::PageLine(page, parameters, ":"));
  }
  // The button callback is dropped, so an opened popup gives no answer. Any 0 that a test receives
  // therefore comes from the steps themselves.
  bool OpenIAPPackage(const std::vector<PackagePopupPairData>& queue, ButtonCallback) override {
    std::vector<int32_t> idns;
    for (const PackagePopupPairData& pair : queue) idns.push_back(pair.m_InfoData.package_idn);
    offered.push_back(idns);
    return opens;
  }
};

struct Store : PlayerPlatformPort {
  int loads = 0;
  eInAppPurchaseResult result = eInAppPurchaseResult::Success;
  std::vector<std::string> bought;
  // Calls done before returning, so no test has to wait for the store.
  void DoStoreProductLoad(std::function<void(bool)> done) override {
    ++loads;
    done(true);
  }
  void DoPurchaseProcess(
      std::string_view product_id,
      std::function<void(eInAppPurchaseResult, const std::string&)> done) override {
    bought.emplace_back(product_id);
    // Any result but Success carries a message, which lets a test see whether it reaches the
    // caller.
    done(result, result == eInAppPurchaseResult::Success ? "" : "store says no");
  }
};

struct Dialogue : PlayerDialoguePort {
  bool running = false;
  bool IsDialogueRunning() override { return running; }
};

CS_IAPPackagePageInfoData Page(int32_t idn, bool purchasable = true) {
  CS_IAPPackagePageInfoData record;
  record.package_idn = idn;
  record.is_purchase_enable = purchasable;
  // A week ahead of the test clock, so that no record is dropped as expired.
  record.end_time = PlayerTestKit::kNow.AddDays(7);
  return record;
}

// The defaults are the wildcards of event matching: Condition(C::AccountLevelUP) accepts any
// level, while a value of 20 accepts that level alone.
CS_IAPPackagePopupConditionData Condition(eIAPPackagePopupCondition kind, int32_t value = 0,
                                          int32_t value2 = 0, std::string text = {}) {
  CS_IAPPackagePopupConditionData condition;
  condition.condition = kind;
  condition.value = value;
  condition.value2 = value2;
  condition.str_value = std::move(text);
  return condition;
}

CS_IAPPackagePopupData Rule(int32_t idn, std::vector<CS_IAPPackagePopupConditionData> conditions) {
  CS_IAPPackagePopupData rule;
  rule.package_idn = idn;
  rule.condition_list = std::move(conditions);
  return rule;
}

class PlayerPackageStepsTest : public ::testing::Test {
 protected:
  PlayerPackageStepsTest() {
    auto port = std::make_unique<PackageUi>();
    ui = port.get();
    PlayerUiPort::Install(std::move(port));
    auto platform = std::make_unique<Store>();
    store = platform.get();
    PlayerPlatformPort::Install(std::move(platform));
    auto dialogue = std::make_unique<Dialogue>();
    talk = dialogue.get();
    PlayerDialoguePort::Install(std::move(dialogue));
    G2C_AccountLoginAck login;
    // The level gates in the rule table are written around this value: 20 passes and 21 does not.
    login.level = 20;
    PlayerData::Instance().SetupFromLogin(login);
    // Done before any step runs, so that Sent can give back the content of these requests.
    net.Track<C2G_InAppPackagePageInfoListGet>();
  }
  // The body runs before the members are destroyed, so the ports are gone before net and kit.
  ~PlayerPackageStepsTest() override {
    PlayerUiPort::Reset();
    PlayerPlatformPort::Reset();
    PlayerDialoguePort::Reset();
  }
  static PlayerPackageData& packages() { return PlayerPackageData::Instance(); }
  static G2C_InAppPackagePageInfoListGetAck PageAck(std::vector<CS_IAPPackagePageInfoData> list) {
    G2C_InAppPackagePageInfoListGetAck ack;
    ack.package_page_info_data_list = std::move(list);
    return ack;
  }
  void Hold(std::vector<CS_IAPPackagePageInfoData> list) {
    // IsReset makes the given list the whole of what is held, whatever was there before.
    packages().UpdateAllPackagePage(eIAPPackagePageFlag::IsReset, "USD", list);
  }

  // Members are built before the constructor's body, so kit and net are ready when the login is
  // set up.
  PlayerTestKit kit;
  PlayerRequestCapture net;
  PackageUi* ui = nullptr;
  Store* store = nullptr;
  Dialogue* talk = nullptr;
  ScopedEnglishStringTable english;  // the toasts as the player reads them
};

TEST_F(PlayerPackageStepsTest, ThePackagePageLoadsOnlyWithRecordsAndAfterTheStoresProducts) {
  packages().GoInAppPackagePage(12);
  ASSERT_EQ(net.Sent<C2G_InAppPackagePageInfoListGet>().size(), 1u);
  EXPECT_TRUE(net.Sent<C2G_InAppPackagePageInfoListGet>()[0].forced);  // nothing held
  // Neither the model nor the answer has a record, so the step ends with the toast and no page.
  net.Answer(PageAck({}));
  EXPECT_EQ(ui->toasts.size(), 1u);
  EXPECT_EQ(ui->toasts[0], "There is no package for you right now.");
  EXPECT_TRUE(ui->pages.empty());

  Hold({Page(12)});
  packages().GoInAppPackagePage(12);
  // A held record does not save the request; it only makes it unforced.
  EXPECT_FALSE(net.Sent<C2G_InAppPackagePageInfoListGet>()[1].forced);
  // The answer is empty again, but record 12 is held, and that is enough to load the page.
  net.Answer(PageAck({}));
  // One load for two attempts: the first stopped at the toast, before the store was asked.
  EXPECT_EQ(store->loads, 1);
  EXPECT_EQ(ui->pages, std::vector<std::string>{"PAGE_InAppPackage:12"});
  EXPECT_EQ(packages().FocusPackageIdn(), 12);
  EXPECT_EQ(ui->indicator, 0);
  EXPECT_EQ(ui->locks, ui->unlocks);
}

TEST_F(PlayerPackageStepsTest, APackagePopupFetchesAMissingRecordOnce) {
  std::vector<int> answers;
  const auto callback = [&](int button) { answers.push_back(button); };
  Hold({Page(3)});
  packages().OpenPopupIAPPackage(3, callback);
  EXPECT_TRUE(net.names.empty());  // held: no request
  EXPECT_EQ(ui->offered, (std::vector<std::vector<int32_t>>{{3}}));

  packages().OpenPopupIAPPackage(8, callback);
  ASSERT_EQ(net.Sent<C2G_InAppPackagePageInfoListGet>().size(), 1u);
  // Not forced, although package 8 is missing: this step asks for the plain list.
  EXPECT_FALSE(net.Sent<C2G_InAppPackagePageInfoListGet>()[0].forced);
  net.Answer(PageAck({Page(8)}));
  EXPECT_EQ(ui->offered.back(), std::vector<int32_t>{8});

  packages().OpenPopupIAPPackage(9, callback);
  // The answer brings no record for 9, so the toast appears and the callback gets 0.
  net.Answer(PageAck({}));
  ASSERT_EQ(ui->toasts.size(), 1u);
  EXPECT_EQ(ui->toasts[0], "The package information could not be loaded.");
  EXPECT_EQ(answers, std::vector<int>{0});  // the caller learns that nothing opened
  EXPECT_EQ(ui->locks, ui->unlocks);
}

TEST_F(PlayerPackageStepsTest, PopupRulesOfferWhatTheEventAndTheirConditionsAllow) {
  using C = eIAPPackagePopupCondition;
  // The rows about package 5 depend on this: its count is 1 and its last showing is the current
  // test time, so a 30-minute pause is still running.
  packages().CountPackagePopupShown(5);  // package 5 was shown once, now
  // One rule and whether a level-up to 20 should offer it. Rows with two conditions pair the
  // trigger with one gate.
  struct Row {
    const char* name;
    CS_IAPPackagePopupData rule;
    bool offered;
  };
  const Row rows[] = {
      {"any level-up", Rule(1, {Condition(C::AccountLevelUP)}), true},
      {"this level", Rule(1, {Condition(C::AccountLevelUP, 20)}), true},
      {"another level", Rule(1, {Condition(C::AccountLevelUP, 30)}), false},
      {"other event", Rule(1, {Condition(C::DailyLogin)}), false},
      {"level gate met", Rule(1, {Condition(C::AccountLevelUP), Condition(C::AccountLevel, 20)}),
       true},
      {"level gate short", Rule(1, {Condition(C::AccountLevelUP), Condition(C::AccountLevel, 21)}),
       false},
      {"shown its maximum", Rule(5, {Condition(C::AccountLevelUP), Condition(C::PopupCount, 1)}),
       false},
      {"shown below maximum", Rule(5, {Condition(C::AccountLevelUP), Condition(C::PopupCount, 2)}),
       true},
      {"too soon again", Rule(5, {Condition(C::AccountLevelUP), Condition(C::ShowTimeMinutes, 30)}),
       false},
      {"other package shown",
       Rule(1, {Condition(C::AccountLevelUP), Condition(C::PopupPackageShown, 5)}), true},
      {"other package not shown",
       Rule(1, {Condition(C::AccountLevelUP), Condition(C::PopupPackageNotShown, 5)}), false},
      {"needs a purchase",
       Rule(1, {Condition(C::AccountLevelUP), Condition(C::PurchasedPackage, 4)}), false},
      {"needs no purchase",
       Rule(1, {Condition(C::AccountLevelUP), Condition(C::NotPurchasedPackage, 4)}), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Replaces the rule of the previous row, so each result depends on one rule only.
    packages().UpdatePackagePopupData(std::vector<CS_IAPPackagePopupData>{row.rule});
    EXPECT_EQ(packages().FindTriggeredPopups(C::AccountLevelUP, 20, 0, "").size(),
              row.offered ? 1u : 0u);
  }

  // A named event waits for its name; the seconds list counts as well.
  CS_IAPPackagePopupData named = Rule(1, {});
  // The main condition list is empty, so no gate stands in the way and the trigger can come from
  // the seconds list alone.
  named.seconds_condition_list =
      std::vector<CS_IAPPackagePopupConditionData>{Condition(C::POPUPOpen, 0, 0, "POPUP_Setting")};
  packages().UpdatePackagePopupData(std::vector<CS_IAPPackagePopupData>{named});
  EXPECT_EQ(packages().FindTriggeredPopups(C::POPUPOpen, 0, 0, "POPUP_Setting").size(), 1u);
  EXPECT_TRUE(packages().FindTriggeredPopups(C::POPUPOpen, 0, 0, "POPUP_Post").empty());
}

TEST_F(PlayerPackageStepsTest, TheCheckOffersOnlyPurchasablePackagesAndNeverDuringADialogue) {
  using C = eIAPPackagePopupCondition;
  packages().UpdatePackagePopupData(
      std::vector<CS_IAPPackagePopupData>{Rule(1, {Condition(C::WorldDungeonResult, 101)}),
                                          Rule(2, {Condition(C::WorldDungeonResult, 101)}),
                                          Rule(3, {Condition(C::WorldDungeonResult, 101)})});
  std::vector<int> answers;
  const auto callback = [&](int button) { answers.push_back(button); };

  // The rules would match, so the refusal and the missing request below are due to the dialogue.
  talk->running = true;
  EXPECT_FALSE(
      packages().CheckPackagePopupShowCondition(C::WorldDungeonResult, 101, 2, 1, "", callback));
  EXPECT_TRUE(net.names.empty());
  talk->running = false;

  EXPECT_FALSE(
      packages().CheckPackagePopupShowCondition(C::WorldDungeonResult, 102, 2, 1, "", callback));
  // The rules leave value2 at 0, so the 2 passed here matches them, while 102 in the call above
  // failed on the first value.
  ASSERT_TRUE(
      packages().CheckPackagePopupShowCondition(C::WorldDungeonResult, 101, 2, 1, "", callback));
  // Forced, because this test holds no page records.
  EXPECT_TRUE(net.Sent<C2G_InAppPackagePageInfoListGet>()[0].forced);
  // All three rules were triggered, but 2 cannot be purchased and 3 is missing, so the queue is
  // just package 1.
  net.Answer(PageAck({Page(1), Page(2, false)}));  // 3 has no record
  EXPECT_EQ(ui->offered, (std::vector<std::vector<int32_t>>{{1}}));
  EXPECT_TRUE(answers.empty());  // the popup answers when it closes

  // Nothing left to offer: the caller hears 0 at once.
  packages().GoInAppPackagePOPUP({Rule(2, {})}, callback);
  // The step was called directly with rule 2, with no event to match. Its record is not
  // purchasable, so the queue stays empty.
  net.Answer(PageAck({Page(2, false)}));
  EXPECT_EQ(answers, std::vector<int>{0});
}

TEST_F(PlayerPackageStepsTest, APassPurchaseRecordsThePassOnlyOnSuccess) {
  std::vector<std::pair<bool, std::string>> results;
  const auto done = [&](bool success, const std::string& error) {
    results.emplace_back(success, error);
  };
  // A cancelled purchase must leave the pass unrecorded and still report back to the caller.
  store->result = eInAppPurchaseResult::Cancel;
  packages().DoDCPassPurchase("pass.product", 44, done);
  EXPECT_FALSE(packages().IsDCPassPurchased(44));
  store->result = eInAppPurchaseResult::Success;
  packages().DoDCPassPurchase("pass.product", 44, done);
  EXPECT_TRUE(packages().IsDCPassPurchased(44));
  // Both attempts reached the store, so a cancelled purchase does not block another try.
  EXPECT_EQ(store->bought, (std::vector<std::string>{"pass.product", "pass.product"}));
  EXPECT_EQ(results,
            (std::vector<std::pair<bool, std::string>>{{false, "store says no"}, {true, ""}}));
  // Input is released after the cancelled purchase as well as after the successful one.
  EXPECT_EQ(ui->locks, ui->unlocks);
}

}  // namespace
