/*
 * Checks the nickname popup at three levels. The rule tests call POPUP_Nickname's static checks
 * with hand-made Rules, so no scene is booted. The popup tests log in an account named "Aster",
 * boot the shell, open the popup in a given mode, then type and tap as a player would. The wire
 * tests add a scripted game server and follow a confirmed name to the request and back. Ports,
 * account data and strings are process-wide, so they are installed before a scene boots and put
 * back afterwards.
 */
#include "startup/POPUP_Nickname.h"

#include <gtest/gtest.h>

#include "app/AlarmManager.h"
#include "engine/ui/UILabel.h"
#include "kvl/data/ClientStringData.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerUiPort.h"
#include "startup/StartScene_test.h"
#include "ui/PlayerPort.h"

namespace {

using start_testing::StartScene;
using Mode = eNICKNAME_CREATE_TYPE;
using Refusal = POPUP_Nickname::Refusal;

// Both bounds are inclusive: with 2 to 8, "Ab" and the eight-letter name pass while one and nine
// letters are refused. Characters outside the basic plane take two units each, so four of them
// make 8 and pass, and five make 10 and fail. "aSTER" has a valid length of 5, so what refuses it
// is its likeness to the current "Aster".
TEST(NicknameRulesTest, LengthCountsUtf16UnitsAndEqualityIgnoresLetterCase) {
  POPUP_Nickname::Rules rules;
  rules.current = "Aster";
  rules.lengthMin = 2;
  rules.lengthMax = 8;
  const Refusal length{"POPUP_Nickname_ErrorLengthInvalid", {2, 8}};
  const Refusal equal{"POPUP_Nickname_ErrorChangeEqual", {}};
  struct Case {
    const char* name;
    std::optional<Refusal> refusal;
  };
  const Case cases[] = {
      {"Ab", std::nullopt},
      {"Abcdefgh", std::nullopt},
      {"A", length},
      {"Abcdefghi", length},
      {"", length},
      {"가나다라마바사아", std::nullopt},  // eight units in 24 bytes
      {"𝔸𝔹𝔺𝔻𝔼", length},    // five code points, ten units
      {"𝔸𝔹𝔺𝔻", std::nullopt},
      {"aSTER", equal},
      {"Asters", std::nullopt},
  };
  for (const Case& c : cases) {
    // Comparing the whole optional covers the message key and its arguments as well as whether
    // there is a refusal.
    EXPECT_EQ(POPUP_Nickname::CheckLengthAndEqual(c.name, rules), c.refusal) << c.name;
  }
}

// The wait is counted in calendar days, not in hours. From 18 May 23:00 to 20 May 01:00 only 26
// hours pass, but the date moves by two, so 7 - 2 = 5 days remain. From 13 May 23:59 the date has
// moved by seven, so the change is allowed although seven full days have not gone by. The count
// refuses once it reaches the maximum: 3 of 3 is refused, 2 of 3 passes.
TEST(NicknameRulesTest, OnlyThePaidChangesApplyTheCountAndTheWaitSinceTheLastChange) {
  POPUP_Nickname::Rules rules;
  rules.changeCountMax = 3;
  rules.changeTimeoutDays = 7;
  rules.now = KVL::DateTime(2026, 5, 20, 1, 0, 0);
  struct Case {
    Mode mode;
    int changedCount;
    KVL::DateTime lastChanged;
    std::optional<Refusal> refusal;
  };
  // The smallest DateTime stands for a name that was never changed. No wait applies to it, so the
  // first two cases test the count alone.
  const KVL::DateTime never = KVL::DateTime::MinValue();
  const Case cases[] = {
      {Mode::ChangeByPoint, 3, never, Refusal{"POPUP_Nickname_ChangCountMaxAlarm", {3, 3}}},
      {Mode::ChangeByGameItem, 2, never, std::nullopt},
      {Mode::ChangeByGameItem, 1, KVL::DateTime(2026, 5, 18, 23, 0, 0),
       Refusal{"POPUP_Nickname_ChangeTimeoutRemainAlarm", {5}}},
      {Mode::ChangeByPoint, 1, KVL::DateTime(2026, 5, 13, 23, 59, 0),
       std::nullopt},  // seven calendar days
      {Mode::ChangeForced, 3, KVL::DateTime(2026, 5, 19, 0, 0, 0), std::nullopt},
      {Mode::Create, 5, KVL::DateTime(2026, 5, 19, 0, 0, 0), std::nullopt},
  };
  for (const Case& c : cases) {
    rules.mode = c.mode;
    rules.changedCount = c.changedCount;
    rules.lastChanged = c.lastChanged;
    EXPECT_EQ(POPUP_Nickname::CheckChangeLimits(rules), c.refusal)
        << static_cast<int>(c.mode) << " count " << c.changedCount;
  }
  // Tab, line feed and carriage return are removed wherever they stand, but the trailing space
  // stays. Spaces are left for a later check to judge.
  EXPECT_EQ(POPUP_Nickname::StripControls("\tAs\nte\r\nr "), "Aster ");
}

// A rule that does not apply is left out and uses up no number. With 0 days the count line moves
// up from 6 to 5; with a count of 0 and names that may be reused, only the wait line follows the
// heading. The reuse line appears when reuse is false.
TEST(NicknameRulesTest, TheChangeHelpNumbersItsLinesFromFiveInTheirOrder) {
  // The strings are a process-wide singleton, so it starts empty here and is emptied again at the
  // end. The popup tests below compare labels with bare message keys, which loaded texts would
  // replace.
  KVL::ClientStringData::ClearInstance();
  pugi::xml_document doc;
  doc.load_string(R"(<DataList><POPUP>
      <T id="Nickname_ChangeHelpTooltip">Changing your name</T>
      <T id="Nickname_ChangeHelpTooltip_Add_1">{0}. wait {1} days</T>
      <T id="Nickname_ChangeHelpTooltip_Add_2">{0}. at most {1} changes</T>
      <T id="Nickname_ChangeHelpTooltip_Add_3">{0}. an old name is gone</T></POPUP></DataList>)");
  ASSERT_TRUE(KVL::ClientStringData::Instance().LoadData(doc, "English"));
  struct Case {
    int days;
    int countMax;
    bool reUse;
    const char* text;
  };
  const Case cases[] = {
      {7, 3, false,
       "Changing your name\n5. wait 7 days\n6. at most 3 changes\n7. an old name is gone"},
      {0, 3, false, "Changing your name\n5. at most 3 changes\n6. an old name is gone"},
      {1, 0, true, "Changing your name\n5. wait 1 days"},
      {0, 0, false, "Changing your name\n5. an old name is gone"},
      {0, 0, true, "Changing your name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(POPUP_Nickname::ChangeHelpText(c.days, c.countMax, c.reUse), c.text)
        << c.days << " days, " << c.countMax << " changes, reuse " << c.reUse;
  }
  KVL::ClientStringData::ClearInstance();
}

// The account's name check shows its refusals through the player's UI port.
class ToastRecorder : public PlayerUiPort {
 public:
  // Kept in the order shown, so a test can compare the whole list and notice an extra toast too.
  std::vector<std::string> toasts;
  void ShowToast(const std::string& text) override { toasts.push_back(text); }
};

// The widgets read the account's buffs as the client's own port does.
class BuffsOfTheAccount : public PlayerPort {
 public:
  // Reads the live buff data at every call, so a buff added before the popup opens counts in its
  // cost.
  std::vector<CS_GameBuffData> GetBuff(eGameBuffType type) override {
    return PlayerGameBuffData::Instance().GetBuff(type);
  }
};

// The account "Aster" (names of 2 to 8 characters) logged in with `gems`, and the shell booted.
bool BootAsAster(StartScene& s, int gems, int nicknameFlags = 0) {
  // The login data goes in before the shell boots, so the scene starts with the account already
  // known. Fields that are not set here keep their defaults, among them the limits on changes.
  G2C_AccountLoginAck login;
  login.nick_name = "Aster";
  login.game_config.nickname_config.nickname_length_min = 2;
  login.game_config.nickname_config.nickname_length_max = 8;
  login.game_config.nickname_config.flags = static_cast<eNicknameChangeFlag>(nicknameFlags);
  login.point_data.gem = gems;
  PlayerData::Instance().SetupFromLogin(login);
  // InitGame runs only if Boot succeeded; a failure of either comes back as false for the caller's
  // ASSERT_TRUE.
  return s.shell.Boot() && s.shell.InitGame();
}

// Shared setup for tests that work on an open popup. Construction installs the ports, and each
// test then calls Open with its own mode, gems and flags before it uses popup or toast.
class NicknamePopupTest : public ::testing::Test {
 protected:
  NicknamePopupTest() {
    auto port = std::make_unique<ToastRecorder>();
    // The raw pointer is taken before ownership moves into the port. It stays valid until
    // PlayerUiPort::Reset in the destructor.
    accountToasts = port.get();
    PlayerUiPort::Install(std::move(port));
    PlayerPort::Install(std::make_unique<BuffsOfTheAccount>());
  }
  // The body runs before the members are destroyed, so the ports and the account data go while the
  // shell still exists.
  ~NicknamePopupTest() override {
    PlayerPort::Reset();
    PlayerUiPort::Reset();
    PlayerDataBaseManager::ClearFromLogout();
  }
  // Returns void because the ASSERT macros need it. The cost is fixed at 100 gems, so a test
  // varies only what the account holds.
  void Open(Mode mode, int gems = 0, int nicknameFlags = 0) {
    ASSERT_TRUE(BootAsAster(s, gems, nicknameFlags));
    CS_Point cost;
    cost.point_type = ePOINT_TYPE::Gem;
    cost.point = 100;
    POPUP_Nickname::OpenPopup(mode, cost, 0, nullptr);
    ASSERT_TRUE(s.shell.RunUntilPopup());
    h.Frames(30);
    // The cast gives null if another popup is on top, which the next line turns into a failure.
    popup = dynamic_cast<POPUP_Nickname*>(s.shell.objects.popups->CurrentPopup());
    ASSERT_NE(popup, nullptr);
    // This label shows the popup's own refusals. Refusals by the account's name check go to
    // accountToasts instead, so a test can tell which check spoke.
    toast = h.Find<UILabel>("**/Alarm/Frame/Text");
    ASSERT_NE(toast, nullptr);
  }
  // Declared before the scene, which holds a reference to it. Members are destroyed in reverse
  // order, so the scene goes first.
  engine::testing::Harness h;
  StartScene s{h};
  POPUP_Nickname* popup = nullptr;
  UILabel* toast = nullptr;
  ToastRecorder* accountToasts = nullptr;
};

TEST_F(NicknamePopupTest, CreationRefusesABadNameWithItsToastAndConfirmsAGoodOne) {
  Open(Mode::Create);
  EXPECT_TRUE(popup->m_CreateBtnRoot->gameObject().activeSelf());
  EXPECT_FALSE(popup->m_ChangeBtnRoot->gameObject().activeSelf());
  EXPECT_FALSE(popup->m_RandomCreateRoot->gameObject().activeSelf());
  popup->m_IDField->set_value("A");
  h.Tap("**/POPUP_Nickname/Frame/CreateRoot/Btn_Create");
  EXPECT_EQ(toast->text(), "POPUP_Nickname_ErrorLengthInvalid");
  // Cleared so that the next expectation cannot pass on a text left from this step. The last
  // clearing also lets the final empty-toast check prove that the good name raised no refusal.
  toast->set_text("");
  popup->m_IDField->set_value("aSTER");
  h.Tap("**/POPUP_Nickname/Frame/CreateRoot/Btn_Create");
  EXPECT_EQ(toast->text(), "POPUP_Nickname_ErrorChangeEqual");
  toast->set_text("");
  // The tab goes before the check; the space is refused by the account's name check.
  popup->m_IDField->set_value("Bo ra");
  h.Tap("**/POPUP_Nickname/Frame/CreateRoot/Btn_Create");
  // An exact match of the list: the length and equality refusals before it must not have gone
  // through this port.
  EXPECT_EQ(accountToasts->toasts, (std::vector<std::string>{"POPUP_Nickname_ErrorCharInvalid"}));
  // With the tab stripped the name becomes "Bora", four units long, which passes every check and
  // leads to the confirmation.
  popup->m_IDField->set_value("Bo\tra");
  h.Tap("**/POPUP_Nickname/Frame/CreateRoot/Btn_Create");
  h.Frames(30);
  EXPECT_EQ(toast->text(), "");
  EXPECT_EQ(s.shell.MessageText(), "POPUP_Nickname_ConfirmMessage");
}

TEST_F(NicknamePopupTest, APaidChangeShowsTheCostAndItsWarning) {
  Open(Mode::ChangeByPoint);
  EXPECT_FALSE(popup->m_CreateBtnRoot->gameObject().activeSelf());
  EXPECT_TRUE(popup->m_ChangeBtnRoot->gameObject().activeSelf());
  EXPECT_TRUE(popup->m_ChangeWarningRoot->gameObject().activeSelf());
  EXPECT_TRUE(popup->m_ChangeCostPointIcon->gameObject().activeSelf());
  EXPECT_FALSE(popup->m_ChangeCostGameItemIcon->gameObject().activeSelf());
  // The cost is shown as a negative amount, the change it makes to the gems held.
  EXPECT_EQ(popup->m_ChangeCostValueText->text(), "-100");
  // No gems held: the cost shows in red.
  EXPECT_GT(popup->m_ChangeCostValueText->color().r, popup->m_ChangeCostValueText->color().g);
}

// Builds a percentage discount on a name change. The cost test finds it in force although its end
// time is the smallest DateTime.
CS_GameBuffData Discount(float percent) {
  CS_GameBuffData buff;
  buff.buff_type = eGameBuffType::NicknameChangeDiscount;
  buff.buff_value = percent;
  buff.from_type = eGameBuffFromType::Event;
  buff.end_time = KVL::DateTime::MinValue();
  buff.update_type = eGameBuffUpdateType::Add;
  return buff;
}

// The cost of 100 gems as shown, coloured and checked, with and without a discount.
TEST(NicknameCostTest, TheUndiscountedCostIsShownAndTheDiscountedOneColouredAndChecked) {
  struct Case {
    const char* what;
    int gems;
    float discount;  // percent; 0 for none
    bool red;
    bool tip;
    const char* costText;
    bool enough;  // the confirmed change reaches the request without the point module's refusal
  };
  const Case cases[] = {
      {"no discount, too few", 80, 0.0f, true, false, "-100", false},
      {"no discount, enough", 100, 0.0f, false, false, "-100", true},
      {"a discount makes 80 enough", 80, 30.0f, false, true, "[s]-100[/s]", true},
      {"a discount, still too few", 60, 30.0f, true, true, "[s]-100[/s]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case builds its own harness and scene, so no popup or gem count passes from one row to
    // the next.
    engine::testing::Harness h;
    StartScene s{h};
    auto recorder = std::make_unique<ToastRecorder>();
    // The reference outlives the move because the port now owns the same object. It may be read
    // only until PlayerUiPort::Reset at the end of the case.
    ToastRecorder& toasts = *recorder;
    PlayerUiPort::Install(std::move(recorder));
    PlayerPort::Install(std::make_unique<BuffsOfTheAccount>());
    if (c.discount > 0.0f)
      PlayerGameBuffData::Instance().UpdateBuff(std::vector<CS_GameBuffData>{Discount(c.discount)});
    ASSERT_TRUE(BootAsAster(s, c.gems));
    CS_Point cost;
    cost.point_type = ePOINT_TYPE::Gem;
    cost.point = 100;
    POPUP_Nickname::OpenPopupChangeByCostPoint(cost, nullptr);
    ASSERT_TRUE(s.shell.RunUntilPopup());
    h.Frames(30);
    auto* popup = dynamic_cast<POPUP_Nickname*>(s.shell.objects.popups->CurrentPopup());
    ASSERT_NE(popup, nullptr);
    const engine::Color color = popup->m_ChangeCostValueText->color();
    // Red is recognised by its red part exceeding its green part, so the exact shade may change
    // without breaking the test.
    EXPECT_EQ(color.r > color.g, c.red);
    EXPECT_EQ(popup->m_ChangeCostValueText->text(), c.costText);
    EXPECT_EQ(popup->m_GameBuffTip->gameObject().activeSelf(), c.tip);
    if (c.tip) {
      EXPECT_EQ(popup->m_GameBuffTip->m_Label->text(), "70");
    }

    popup->m_IDField->set_value("Bora");
    h.Tap("**/POPUP_Nickname/Frame/ChangeRoot/Btn_Change");
    h.Frames(30);
    // Searching backwards from position 0 is a starts-with test, since a paid change may add more
    // text after the key.
    ASSERT_EQ(s.shell.MessageText().rfind("POPUP_Nickname_ConfirmMessage", 0), 0u)
        << s.shell.MessageText();
    s.shell.Answer(2, 1);
    // Looks for the one refusal among all toasts, so other toasts do not disturb the result. No
    // server is set up here; the absence of this toast is what counts as enough.
    const bool refused = std::find(toasts.toasts.begin(), toasts.toasts.end(),
                                   "COMMON_NotEnoughRewardAlarm") != toasts.toasts.end();
    EXPECT_EQ(!refused, c.enough);
    // Put back by hand because this test has no fixture, and it must happen before the next case
    // installs its own ports.
    PlayerPort::Reset();
    PlayerUiPort::Reset();
    PlayerDataBaseManager::ClearFromLogout();
  }
}

// The login sets no wait and no maximum count, hence the zeros. The expected text comes from
// ChangeHelpText itself, so this checks which rules are passed on and not the wording.
TEST_F(NicknamePopupTest, TheHelpButtonOfAPaidChangeShowsTheChangeRules) {
  Open(Mode::ChangeByGameItem);
  h.Tap("**/POPUP_Nickname/Frame/ChangeWarning/Btn_Help");
  EXPECT_EQ(s.shell.HelpTooltip(),
            std::vector<std::string>{POPUP_Nickname::ChangeHelpText(0, 0, false)});
}

// The sandbox's game server answers the creation; the account takes the name it applied.
class NicknameWireTest : public NicknamePopupTest {
 protected:
  // Goes as far as confirming, which is what sends the request. The game server must therefore be
  // set up before this call, and the caller waits for the answer itself.
  void Create(const std::string& name) {
    popup->m_IDField->set_value(name);
    h.Tap("**/POPUP_Nickname/Frame/CreateRoot/Btn_Create");
    h.Frames(30);
    ASSERT_EQ(s.shell.MessageText(), "POPUP_Nickname_ConfirmMessage");
    s.shell.Answer(2, 1);
  }
};

// The scripted answer repeats the name it received, so the account becomes "Bora" only if the name
// was sent correctly and the answer was applied.
TEST_F(NicknameWireTest, ACreatedNameIsSentAndTheServersAnswerNamesTheAccountAndCloses) {
  Open(Mode::Create);
  start_testing::GameServer game(
      h, R"("C2G_NicknameCreate": {"answer": [{"message": "G2C_NicknameCreateAck",
      "fields": {"is_success": true, "create_type": "Create", "changed_count": 0,
                 "success_data": {"apply_nickname": "$request.user_nickname"}}}]})");
  Create("Bora");
  ASSERT_TRUE(game.Until([&] { return PlayerData::Instance().AccountNickName() == "Bora"; },
                         "the applied name"));
  const std::vector<Json> sent = game.Received("C2G_NicknameCreate");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["user_nickname"], "Bora");
  EXPECT_EQ(sent[0]["create_type"], "Create");
  // No proposal was used, so the number is 0. A random name puts its proposal number in this same
  // field.
  EXPECT_EQ(sent[0]["selected_gameitem_idn"], 0);
  EXPECT_TRUE(h.RunUntil([&] { return s.shell.objects.popups->CurrentPopup() == nullptr; }, 60,
                         "the popup closed"));
}

TEST_F(NicknameWireTest, AServersRefusalShowsItsTextAndKeepsThePopup) {
  Open(Mode::Create);
  start_testing::GameServer game(
      h, R"("C2G_NicknameCreate": {"answer": [{"message": "G2C_NicknameCreateAck",
      "fields": {"is_success": false, "error_message": "That name is taken", "create_type": "Create"}}]})");
  Create("Bora");
  ASSERT_TRUE(game.Until([&] { return toast->text() == "That name is taken"; }, "the refusal"));
  EXPECT_EQ(PlayerData::Instance().AccountNickName(), "Aster");
  // Gives a closing popup time to go, so that finding it still on top means it really stayed open.
  h.Frames(30);
  EXPECT_EQ(s.shell.objects.popups->CurrentPopup(), popup);
}

// The roll asks the server for a proposal, whose name lands in the input field and whose number,
// 41, is remembered. Confirming must send both: the name alone would lose the link to the
// proposal.
TEST_F(NicknameWireTest, ARandomNameIsSentWithItsProposalNumber) {
  Open(Mode::Create, 0, static_cast<int>(eNicknameChangeFlag::UseRandomCreate));
  ASSERT_TRUE(popup->IsRandomCreate());
  start_testing::GameServer game(
      h, R"("C2G_NameRandomSelect": {"answer": [{"message": "G2C_NameRandomSelectAck",
      "fields": {"select_type": "NickName", "propose_idx": 41, "propose_name": "Wren"}}]},
    "C2G_NicknameCreate": {"answer": [{"message": "G2C_NicknameCreateAck",
      "fields": {"is_success": true, "create_type": "Create", "success_data": {"apply_nickname": "Wren"}}}]})");
  h.Tap("**/POPUP_Nickname/Frame/RandomRoot/Btn_Roll");
  // Confirming before the proposal has arrived would not send "Wren", so the test waits for the
  // field first.
  ASSERT_TRUE(game.Until([&] { return popup->m_IDField->value() == "Wren"; }, "the proposal"));
  h.Tap("**/POPUP_Nickname/Frame/RandomRoot/Btn_Confirm");
  h.Frames(30);
  s.shell.Answer(2, 1);
  ASSERT_TRUE(
      game.Until([&] { return game.Received("C2G_NicknameCreate").size() == 1; }, "the creation"));
  const Json sent = game.Received("C2G_NicknameCreate")[0];
  EXPECT_EQ(sent["user_nickname"], "Wren");
  EXPECT_EQ(sent["selected_gameitem_idn"], 41);
}

}  // namespace
