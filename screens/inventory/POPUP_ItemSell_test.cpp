// The count popup's limits and requests: the most that may be sold, used or opened at once for
// each kind and mode, and the request each (kind, mode) sends.
#include "screens/inventory/POPUP_ItemSell.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using M = eSELLABLE_POPUP_TYPE;
using K = eSELLABLE_ITEM_TYPE;
using F = eGameItem_FunctionType;

// Fills just the fields the use limit needs; the rest of the row keeps its defaults. The IDN is
// the same for every row, so nothing here may tell rows apart by it.
GameItemInfo Row(F function, float value, bool stack, int maxCount) {
  GameItemInfo row;
  row.IDN = 900;
  row.OptionFunction = function;
  row.OptionValue = value;
  row.EnableStack = stack;
  row.OptionMaxCount = maxCount;
  return row;
}

// GetEnableMaxCount is static and gets all it needs as arguments, so this table runs without a
// scene, a login or a popup. New limiting rules can be covered by adding a row to the table.
TEST(ItemSellLimit, TheHeldCountIsLimitedByBuffRoomAndMissingExperience) {
  const GameItemInfo buff = Row(F::DungeonGold_AddRate, 10, true, 3);
  const GameItemInfo flatBuff = Row(F::DungeonGold_AddRate, 10, false, 3);
  const GameItemInfo expUser = Row(F::EXP_User, 100, false, 0);
  const GameItemInfo expCard = Row(F::EXP_Card, 100.9f, false, 0);
  // Half a point truncates to 0 whole experience per item. Dividing the missing amount by that has
  // no answer, so the limit has to come out as 0 even with 10 held and 250 missing.
  const GameItemInfo tinyExp = Row(F::EXP_User, 0.5f, false, 0);
  struct Case {
    const char* what;
    M mode;
    K kind;
    int32_t have;
    const GameItemInfo* row;
    int32_t active;
    std::optional<int32_t> missing;
    int32_t max;
  };
  // The use cases work out like this: a buff with room for 3 and 1 active leaves 3 - 1 = 2. 250
  // missing at 100 each is 2.5, rounded up to 3, so the last item may overshoot. A missing amount
  // of 0 and no missing amount differ: 0 allows nothing, while nullopt leaves the held count as
  // the limit. A held count of -1 gives 0, not a negative limit.
  const Case cases[] = {
      {"a sale: what is held", M::Sell, K::UseItem, 5, nullptr, 0, std::nullopt, 5},
      {"a sale of a game item ignores its use limits", M::Sell, K::GameItem, 7, &buff, 3,
       std::nullopt, 7},
      {"an opening: what is held", M::Open, K::GameItem, 4, &buff, 0, std::nullopt, 4},
      {"a stacking buff of 3 with one active", M::Use, K::GameItem, 10, &buff, 1, std::nullopt, 2},
      {"a full stacking buff", M::Use, K::GameItem, 10, &buff, 3, std::nullopt, 0},
      {"a buff that does not stack", M::Use, K::GameItem, 4, &flatBuff, 2, std::nullopt, 4},
      {"250 experience short at 100 each", M::Use, K::GameItem, 10, &expUser, 0, 250, 3},
      {"fewer held than needed", M::Use, K::GameItem, 2, &expUser, 0, 250, 2},
      {"a card value truncates to whole experience", M::Use, K::GameItem, 10, &expCard, 0, 200, 2},
      {"nothing missing", M::Use, K::GameItem, 10, &expUser, 0, 0, 0},
      {"no target known: what is held", M::Use, K::GameItem, 6, &expCard, 0, std::nullopt, 6},
      {"a value under one whole experience allows nothing", M::Use, K::GameItem, 10, &tinyExp, 0,
       250, 0},
      {"nothing held", M::Sell, K::Equipment, -1, nullptr, 0, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    // A fresh limit per case, so no row, active count or missing amount carries over from the case
    // before.
    POPUP_ItemSell::UseLimit limit;
    limit.row = c.row;
    limit.activeUses = c.active;
    limit.missingExp = c.missing;
    EXPECT_EQ(POPUP_ItemSell::GetEnableMaxCount(c.mode, c.kind, c.have, limit), c.max) << c.what;
  }
}

}  // namespace

#include "data/GameItemInfoManager.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerData.h"
#include "screens/inventory/InventoryScene_test.h"
#include "ui/POPUP_NumberInput.h"
#include "ui/PopupManager.h"

namespace {

using inventory_testing::InventoryScene;

// Logs in a player who holds 3 of use item 301, 4 of game item 401 and 6 pieces of card 101. The
// tests below lean on these numbers, above all on the 4 herbs as the upper limit, so changing them
// changes the expected counts.
class ItemSellPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a scene that did
    // not start.
    ASSERT_TRUE(s_.Start());
    CS_UseItemData potion;
    potion.useitem_idn = 301;
    potion.useitem_count = 3;
    CS_GameItemData herb;
    herb.item_idn = 401;
    herb.item_count = 4;
    CS_CardData card;
    card.card_idn = 101;
    card.card_piece = 6;
    InventoryScene::Login({potion}, {}, eInventoryUI_Top::_ALL_, {herb}, {card});
    // Comes last, with the login data in place; the tests then read what the popup sends from
    // s_.requests.
    s_.CaptureRequests();
  }
  // Opens the popup on the thing and presses its action button once.
  void Act(M mode, K kind, int32_t idn) {
    // Expand idn 0 means no chosen card, and no callback is passed: these tests look at the
    // requests, not at the closing button id.
    POPUP_ItemSell::OpenPopup(mode, kind, idn, 0, nullptr);
    // A fatal assertion in a helper returns from the helper alone. The calling test goes on, so it
    // has to check the requests itself.
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    s_.TapClosing("UIRoot/PopupRoot/POPUP_ItemSell/Frame/Btn_Sell");
    h_.Frames(2);
  }

  // The harness has to stay declared before the scene: members are built in declaration order and
  // the scene takes a reference to the harness. Destruction runs the other way round, so the scene
  // goes first.
  engine::testing::Harness h_;
  InventoryScene s_{h_};
};

TEST_F(ItemSellPopupTest, EachKindAndModeSendsItsRequestWithTheCount) {
  struct Case {
    M mode;
    K kind;
    int32_t idn;
    const char* request;
  };
  // Item 401 appears in three modes with three different requests, which shows that the mode picks
  // the request as well as the kind.
  const Case cases[] = {{M::Sell, K::UseItem, 301, "C2G_UseItemSell"},
                        {M::Sell, K::GameItem, 401, "C2G_GameItemSell"},
                        {M::Open, K::GameItem, 401, "C2G_GameItemOpen"},
                        {M::Use, K::GameItem, 401, "C2G_GameItemUsed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    // All cases share one scene, so the list is emptied first; otherwise the size check below
    // would count the earlier cases' requests too.
    s_.requests.clear();
    Act(c.mode, c.kind, c.idn);
    ASSERT_EQ(s_.requests.size(), 1u);
    EXPECT_EQ(s_.requests[0].name, c.request);
    EXPECT_TRUE(s_.requests[0].awaited) << "input waits locked on the answer";
    // No answer is given to the request, so the popup can still be open and waiting. It is closed
    // by hand so that the next case starts without one.
    if (PopupManager::Instance()->CurrentPopup() != nullptr)
      PopupManager::Instance()->CurrentPopup()->CloseDontCallback();
    // Gives the close some frames to finish before the next case opens a popup of the same name.
    h_.Frames(10);
  }
}

// Both popups open normally and the refusal comes at the action button. The reasons differ: the
// card pieces are held but have no price, while use item 302 is not part of the login at all.
TEST_F(ItemSellPopupTest, APieceWithoutItsGradesPriceAndAThingNotHeldSendNothing) {
  Act(M::Sell, K::CardPiece, 101);
  EXPECT_TRUE(s_.requests.empty()) << "no card-piece configuration for the grade: not sellable";
  // No null check here, unlike in the test above: a refused sale is expected to leave the popup
  // open.
  PopupManager::Instance()->CurrentPopup()->CloseDontCallback();
  h_.Frames(10);
  Act(M::Sell, K::UseItem, 302);
  EXPECT_TRUE(s_.requests.empty()) << "none held: the count 1 is above the limit 0";
}

}  // namespace

namespace {

TEST_F(ItemSellPopupTest, TheStepButtonsSetTheIncreaseAndTheChosenStepIsKeptForTheNextOpening) {
  // The remembered step is static and outlives each test, so it is reset here. Without this the
  // first expected step of 1 would depend on which tests ran earlier.
  POPUP_ItemSell::PopupItemSellMemeory() = {};
  // Gives a text to the step key alone. Other keys are shown as they are, which is why the checks
  // on the max/min button compare with key names. Step_1 is the second button, index 1 in {1, 10,
  // 100}, hence "+10".
  LoadStringTable({{"POPUP_ItemSell_ItemPick", "+{0}"}});
  POPUP_ItemSell::OpenPopup(M::Sell, K::GameItem, 401, 0, nullptr);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  auto* popup = dynamic_cast<POPUP_ItemSell*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  const std::string frame = "UIRoot/PopupRoot/POPUP_ItemSell/Frame/";
  EXPECT_EQ(s_.Label(frame + "Steps/Step_1/Label"), "+10");
  EXPECT_EQ(popup->Step(), 1) << "the first step at first";
  EXPECT_EQ(s_.Label(frame + "Btn_MaxMin/Text"), "POPUP_ItemSell_Max");
  h_.Tap(frame + "Steps/Step_1");
  EXPECT_EQ(popup->Step(), 10);
  // The count starts at 1, so a step of 10 asks for 11 and is held to the 4 owned. At a unit price
  // of 10 the total is then 4 * 10 = 40. The decrease below asks for 4 - 10 = -6 and stops at 1.
  h_.Tap(frame + "Btn_Increase");
  EXPECT_EQ(popup->Count(), 4) << "ten more, held to the four herbs";
  EXPECT_EQ(s_.Label(frame + "Btn_MaxMin/Text"), "POPUP_ItemSell_Min")
      << "at the maximum the button offers going back";
  EXPECT_EQ(s_.Label(frame + "Total"), "40");
  h_.Tap(frame + "Btn_Decrease");
  EXPECT_EQ(popup->Count(), 1);
  // A real Close is needed here, since that is where the popup stores the chosen step for the next
  // opening.
  popup->Close();
  ASSERT_TRUE(h_.RunUntil([] { return PopupManager::Instance()->CurrentPopup() == nullptr; }, 60));

  POPUP_ItemSell::OpenPopup(M::Sell, K::GameItem, 401, 0, nullptr);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  // The second opening is looked up again; the pointer from the first opening must not be used
  // after that popup has closed.
  popup = dynamic_cast<POPUP_ItemSell*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Step(), 10) << "the step chosen when it last closed";
}

// Opens the same item in each mode and checks which lines show. A sale shows the unit and the
// total, a use the unit line alone, and an opening replaces both with one full-width text.
TEST_F(ItemSellPopupTest, EachModeShowsItsOwnLinesAndTheCountOpensTheNumberPad) {
  struct Case {
    M mode;
    bool unit;
    bool total;
    const char* fullText;
    const char* button;
  };
  LoadEnglishStringTable();  // the lines read as the player reads them
  const Case cases[] = {{M::Sell, true, true, "", "Sell"},
                        {M::Use, true, false, "", "Use"},
                        {M::Open, false, false, "Open the chosen number at once.", "Open"}};
  const std::string frame = "UIRoot/PopupRoot/POPUP_ItemSell/Frame/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    POPUP_ItemSell::OpenPopup(c.mode, K::GameItem, 401, 0, nullptr);
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    auto* popup = dynamic_cast<POPUP_ItemSell*>(PopupManager::Instance()->CurrentPopup());
    ASSERT_NE(popup, nullptr);
    // Lines a mode does not use are hidden through their alpha and still exist, so visibility is
    // read from the alpha and not from a null check.
    EXPECT_EQ(popup->m_UnitParent->alpha() > 0, c.unit);
    EXPECT_EQ(popup->m_TotalRoot->alpha() > 0, c.total);
    EXPECT_EQ(popup->m_UnitFullText->text(), c.fullText);
    EXPECT_EQ(s_.Label(frame + "Btn_Sell/Text"), c.button);
    if (c.mode == M::Sell) {
      EXPECT_EQ(popup->m_UnitValue->text(), "10") << "the unit price";
      EXPECT_EQ(s_.Label(frame + "Unit/Title"), "Price each");
      EXPECT_EQ(s_.Label(frame + "Total/Title"), "Total");
      // The pad opens over the count popup and becomes the current popup. The popup variable still
      // points to the one below, which is needed to close it at the end of the case.
      h_.Tap(frame + "Count");
      ASSERT_TRUE(h_.RunUntil(
          [] {
            return dynamic_cast<POPUP_NumberInput*>(PopupManager::Instance()->CurrentPopup()) !=
                   nullptr;
          },
          60, "the number pad"));
      // The pad is closed first and given time to go, so that the count popup is the one left to
      // close below.
      PopupManager::Instance()->CurrentPopup()->Close();
      h_.Frames(30);
    }
    popup->CloseDontCallback();
    ASSERT_TRUE(
        h_.RunUntil([] { return PopupManager::Instance()->CurrentPopup() == nullptr; }, 60));
  }
  // The string table is a singleton, so the English texts are dropped here. Tests that expect bare
  // keys would otherwise read sentences.
  KVL::ClientStringData::ClearInstance();
}

}  // namespace

namespace {

TEST_F(ItemSellPopupTest, AnExperienceItemInUseSaysWhatTheCountGivesAndABuffItsTotal) {
  // Swaps the item rows after the login: 401 is still held four times but is now an account
  // experience item worth 100.7. The count of 3 used below therefore stays within what is held.
  GameItemInfoManager::ClearInstance();
  GameItemInfoManager::Instance().ImmediateLoad(R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="1" data_id="TBL_GameItem" created_time="2026-12-01 00:00:00">
  <Row IDN="401" ID="Scroll" ItemType="Useable" OptionFunction="EXP_User" OptionValue="100.7" EnableStack="true"/>
</DataList>)");
  // A bare template that prints the four arguments with bars between them, so each can be checked
  // without depending on any wording.
  LoadStringTable({{"POPUP_ItemSell_GameItemDesc_EXP_User", "{0}|{1}|{2}|{3}"}});
  POPUP_ItemSell::OpenPopup(M::Use, K::GameItem, 401, 0, nullptr);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  auto* popup = dynamic_cast<POPUP_ItemSell*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  const PlayerData& player = PlayerData::Instance();
  // The level and the experience left are read from the player rather than written as numbers, so
  // the check holds whatever level the scene logs in with. It ends in a bar, which leaves the
  // fourth argument open.
  const std::string tail = "|" + std::to_string(player.AccountLevel()) + "|" +
                           std::to_string(player.GetLeftExpOnLevelUp()) + "|";
  EXPECT_EQ(popup->m_UnitValue->text(), "100") << "the unit in whole experience";
  EXPECT_EQ(popup->m_TotalDescription->text().substr(0, 4), "100|");
  popup->ValueUpdate(3);
  const std::string text = popup->m_TotalDescription->text();
  // 3 * 100.7 = 302.1, cut to 302. Cutting each item first would give 3 * 100 = 300, so this
  // number pins the order: multiply, then truncate. A result of 0 from rfind with start 0 means
  // the text begins with the given string.
  EXPECT_EQ(text.rfind("302" + tail, 0), 0u) << text << ": three times the value, truncated once";
}

}  // namespace

#include "data/CardLevelExpInfoManager.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDataBaseManager.h"
#include "screens/home/POPUP_AccountLevelUp.h"

namespace {

// An EXP card item of 25 experience each, ten held; cards stop at level 3 (grade 3 reaches level 2
// at 60 experience and 3 at 240, grade 2 at 40 and 160).
class ExpCardItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    GameItemInfoManager::Instance().ImmediateLoad(R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="1" data_id="TBL_GameItem" created_time="2026-12-01 00:00:00">
  <Row IDN="402" ID="Potion" ItemType="Useable" OptionFunction="EXP_Card" OptionValue="25" EnableStack="true"/>
</DataList>)");
    // The level thresholds come from the real config file in the source tree, so a change to the
    // experience table there can change the counts and candidates expected below.
    std::ifstream in(std::filesystem::path(QVR_SOURCE_DIR) / "content/config/TBL_CardLevelExp.xml");
    std::stringstream levels;
    levels << in.rdbuf();
    CardLevelExpInfoManager::Instance().ImmediateLoad(levels.str());
    // Stands in for the card screens' opener: it keeps each choice instead of showing a picker,
    // and the tests then call its selected function as a tap would.
    POPUP_ItemSell::s_OpenCardChoice = [this](POPUP_ItemSell::CardChoice choice) {
      choices_.push_back(std::move(choice));
    };
  }
  void TearDown() override {
    // The opener is static and its lambda holds this fixture's address, so it must be removed
    // before the fixture is destroyed. The two tables below are singletons too and are cleared so
    // that later tests do not see these rows.
    POPUP_ItemSell::s_OpenCardChoice = nullptr;
    CardLevelExpInfoManager::ClearInstance();
    GameItemInfoManager::ClearInstance();
  }
  struct Card {
    int32_t idn;
    int32_t level;
    int32_t exp;
  };
  // Feeds the player data in three stages: level and card limits, then the cards, then ten of item
  // 402. With accountCap the card limit also depends on the account level; without it just the
  // level cap of 3 counts. Tests may call it again to replace the cards between cases.
  void Login(const std::vector<Card>& cards, bool accountCap, int accountLevel) {
    G2C_AccountLoginAck login;
    login.level = accountLevel;
    login.card_config.card_level_max = 3;
    login.card_config.has_flags =
        accountCap ? eCARD_CONFIG_HAS_FLAGS::LevelMaxAccountMax : eCARD_CONFIG_HAS_FLAGS{};
    PlayerDataBaseManager::SetupFromLogin(login);
    G2C_AccountLogin2Ack login2;
    for (const Card& c : cards) {
      CS_CardData& card = login2.card_data_list.emplace_back();
      card.card_idn = c.idn;
      card.level = c.level;
      card.exp = c.exp;
    }
    PlayerDataBaseManager::SetupFromLogin2(login2);
    G2C_AccountLoginPostNotify post;
    CS_GameItemData& potion = post.game_item_list.emplace().emplace_back();
    potion.item_idn = 402;
    potion.item_count = 10;
    PlayerDataBaseManager::SetupFromLoginPost(post);
    s_.CaptureRequests();
  }
  // Returns null when no popup comes up or when the current one is of another type, so callers
  // assert on the result before using it.
  POPUP_ItemSell* Open() {
    POPUP_ItemSell::OpenPopup(M::Use, K::GameItem, 402, 0, nullptr);
    if (!s_.shell.RunUntilPopup()) return nullptr;
    return dynamic_cast<POPUP_ItemSell*>(PopupManager::Instance()->CurrentPopup());
  }
  // Keeps the order of the choice, because the tests check the sorting as well as the selection.
  static std::vector<int32_t> Idns(const POPUP_ItemSell::CardChoice& choice) {
    std::vector<int32_t> idns;
    for (const CardPairDataInfo& pair : choice.cards) idns.push_back(pair.m_Card->card_idn);
    return idns;
  }

  const std::string frame_ = "UIRoot/PopupRoot/POPUP_ItemSell/Frame/";
  std::vector<POPUP_ItemSell::CardChoice> choices_;
  engine::testing::Harness h_;
  InventoryScene s_{h_};
};

TEST_F(ExpCardItemTest, TheCardButtonOffersTheCardsThatCanStillTakeExperienceHighestFirst) {
  struct Case {
    const char* what;
    bool accountCap;
    int accountLevel;
    std::vector<Card> cards;
    std::vector<int32_t> offered;
  };
  // In the first case 102 is at level 3 and drops out. 103 and 101 are of the higher grade and
  // come first, by level; 104 and 105 tie on grade and level, so the idn decides although 105 has
  // more experience. In the second case level 2 starts at 60, so 103 with 59 counts as full, while
  // 101 with 58 can still take 1.
  const Case cases[] = {
      {"below the card cap, by grade, level, then idn",
       false,
       30,
       {{105, 2, 50}, {101, 1, 10}, {102, 3, 240}, {104, 2, 45}, {103, 2, 70}},
       {103, 101, 104, 105}},
      {"under the account's cap: one below the next level's threshold",
       true,
       2,
       {{101, 1, 58}, {103, 1, 59}, {104, 1, 10}},
       {101, 104}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each tap on the card button adds one entry, so the list is emptied to keep the size check at
    // 1 for every case.
    choices_.clear();
    Login(c.cards, c.accountCap, c.accountLevel);
    POPUP_ItemSell* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_OneButton->alpha(), 0.0f) << "the two buttons replace the one";
    EXPECT_EQ(s_.Label(frame_ + "TwoButton/Btn_CardSelect/Text"), "POPUP_ItemSell_CardSelect");
    EXPECT_EQ(s_.Label(frame_ + "TwoButton/Btn_Use/Text"), "POPUP_ItemSell_Use");
    h_.Tap(frame_ + "TwoButton/Btn_CardSelect");
    ASSERT_EQ(choices_.size(), 1u);
    EXPECT_EQ(choices_[0].title, "POPUP_ItemSell_UseExpCardTitle");
    EXPECT_EQ(Idns(choices_[0]), c.offered);
    popup->CloseDontCallback();
    ASSERT_TRUE(
        h_.RunUntil([] { return PopupManager::Instance()->CurrentPopup() == nullptr; }, 60));
  }
}

TEST_F(ExpCardItemTest, AChosenCardSetsTheCountAndIsSentAFullCardIsRefused) {
  Login({{101, 1, 0}, {102, 3, 240}}, false, 30);
  POPUP_ItemSell* popup = Open();
  ASSERT_NE(popup, nullptr);
  h_.Tap(frame_ + "TwoButton/Btn_Use");
  EXPECT_EQ(s_.Label("**/Alarm/Frame/Text"), "POPUP_ItemSell_GameItemExpCardError");
  EXPECT_TRUE(s_.Sent("C2G_GameItemUsed").empty()) << "no card chosen: nothing is sent";

  // Brings the count to the maximum before a card is chosen. The button then offers Min, and this
  // state is what makes the later choice of a card jump to that card's own maximum.
  h_.Tap(frame_ + "Btn_MaxMin");
  EXPECT_EQ(popup->ButtonType(), POPUP_ItemSell::eButtonType::Min);
  h_.Tap(frame_ + "TwoButton/Btn_CardSelect");
  ASSERT_EQ(choices_.size(), 1u);
  // Calls the picker's answer directly. Card 102 already has the 240 experience of level 3, so it
  // is refused and the chosen card stays 0, as the opening of the picker left it.
  EXPECT_FALSE(choices_[0].selected(102)) << "a card at the cap keeps the picker open";
  EXPECT_EQ(s_.Label("**/Alarm/Frame/Text"), "POPUP_ItemSell_ErrMaxCardLevel");
  EXPECT_EQ(popup->ChosenCard(), 0);
  EXPECT_TRUE(choices_[0].selected(101));
  EXPECT_EQ(popup->ChosenCard(), 101);
  // Card 101 has none of the 60 experience that level 2 needs: 60 / 25 = 2.4, rounded up to 3,
  // well below the ten held.
  EXPECT_EQ(popup->Count(), 3)
      << "offering the minimum: the card's own maximum, 60 missing at 25 each rounded up";
  // The refused use gave input back: this tap goes through.
  h_.Tap(frame_ + "TwoButton/Btn_Use");
  ASSERT_EQ(s_.Sent("C2G_GameItemUsed").size(), 1u);
  const auto& used = s_.Sent("C2G_GameItemUsed").back()->As<C2G_GameItemUsed>();
  EXPECT_EQ(used.selected_card_idn, 101);
  EXPECT_EQ(used.used_count, 3);
}

}  // namespace

namespace {

TEST_F(ExpCardItemTest, TheUseAnswerShowsTheLevelUpTheCardOrTheItem) {
  // The level-up popup is built from its template, so this has to be registered before an answer
  // asks for it.
  RegisterPOPUP_AccountLevelUpTemplate();
  Login({{101, 1, 0}}, false, 30);
  struct Case {
    const char* what;
    bool levelUp;
    bool cardOnly;
    int32_t card;
    const char* toast;
  };
  // Card 999 is not among the logged-in cards, so its name cannot be shown and the toast falls
  // back to the item. A null toast marks the case that expects a popup instead.
  const Case cases[] = {
      {"a card's experience", false, true, 101, "POPUP_ItemSell_Used_EXP_Card"},
      {"a card not held: the item's name", false, true, 999, "POPUP_ItemSell_UsedGameItem"},
      {"the account's level up", true, false, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // -9 is none of the button ids the popup closes with (-1, 0, 1, 2), so it means the callback
    // has not run yet. The callback refers to this loop's variable, so the popup has to close
    // within the same round.
    int closedWith = -9;
    // Passing 101 as the expand idn opens the popup with the card already chosen, so the use can
    // be tapped without going through the picker.
    POPUP_ItemSell::OpenPopup(M::Use, K::GameItem, 402, 101,
                              [&closedWith](int btnId, const ValueArray&) { closedWith = btnId; });
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Tap(frame_ + "TwoButton/Btn_Use");
    ASSERT_FALSE(s_.Sent("C2G_GameItemUsed").empty());
    // Checked before the answer is given: the old level has to be kept by then, because the answer
    // brings the new one.
    ASSERT_TRUE(PlayerData::Instance().mPrevAccountLevelData())
        << "the level before the use is remembered";
    G2C_GameItemUsedAck ack;
    ack.item_idn = 402;
    ack.exp_card_only = c.cardOnly;
    CS_ExpData& exp = ack.exp_data.emplace();
    // With card 0 the optional list stays unset, which is different from sending an empty list.
    if (c.card != 0) exp.card_exp_list.emplace().emplace_back().card_idn = c.card;
    if (c.levelUp) {
      CS_AccountLevelData& up = exp.account_level_data.emplace();
      up.account_level = 31;
    }
    s_.Answer("C2G_GameItemUsed", ack);
    ASSERT_TRUE(h_.RunUntil([&] { return closedWith != -9; }, 60, "the count popup closes"));
    EXPECT_EQ(closedWith, 1);
    if (c.toast != nullptr) {
      EXPECT_EQ(s_.Label("**/Alarm/Frame/Text"), c.toast);
      continue;
    }
    // The count popup has closed by now, with button 1 as in the other cases, and the level-up
    // popup follows it.
    ASSERT_TRUE(h_.RunUntil(
        [] {
          return dynamic_cast<POPUP_AccountLevelUp*>(PopupManager::Instance()->CurrentPopup()) !=
                 nullptr;
        },
        120, "the level-up popup"));
    EXPECT_FALSE(PlayerData::Instance().mPrevAccountLevelData())
        << "the remembered level is used once";
    PopupManager::Instance()->CurrentPopup()->Close();
    ASSERT_TRUE(
        h_.RunUntil([] { return PopupManager::Instance()->CurrentPopup() == nullptr; }, 120));
  }
}

TEST_F(ExpCardItemTest, AnOpeningWithRewardsClosesOnlyOnceTheirPresentationEnds) {
  Login({}, false, 30);
  // This port holds the presentation open: it stores the function that ends it, so the test
  // decides when the rewards are over.
  PlayerUiPort::Install(std::make_unique<shell_testing::HeldRewardPopup>());
  struct Case {
    const char* what;
    bool rewards;
  };
  const Case cases[] = {{"no rewards: closes at once", false}, {"rewards: presented first", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell_testing::HeldRewardPopup::shown = 0;
    int closedWith = -9;
    POPUP_ItemSell::OpenPopup(M::Open, K::GameItem, 402, 0,
                              [&closedWith](int btnId, const ValueArray&) { closedWith = btnId; });
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    // The item gives card experience, yet the single button is the one to tap: the pair with the
    // card choice belongs to the use mode alone.
    s_.TapClosing(frame_ + "Btn_Sell");
    G2C_GameItemOpenAck ack;
    if (c.rewards) {
      CS_RewardData& gold = ack.real_reward_list.emplace().emplace_back();
      gold.reward_type = eREWARD_TYPE::Gold;
      gold.reward_count = 100;
    }
    s_.Answer("C2G_GameItemOpen", ack);
    if (c.rewards) {
      // A few frames are let pass so that a popup closing too early would be caught by the check
      // on closedWith below.
      h_.Frames(5);
      EXPECT_EQ(shell_testing::HeldRewardPopup::shown, 1u);
      EXPECT_EQ(shell_testing::HeldRewardPopup::shownEffect, eREWARD_EFFECT_ID::UI_GetItem);
      EXPECT_EQ(closedWith, -9) << "still open while the rewards show";
      ASSERT_TRUE(shell_testing::HeldRewardPopup::held);
      // The exchange empties held before the stored function runs, so the next case starts without
      // a leftover.
      std::exchange(shell_testing::HeldRewardPopup::held, nullptr)();
    }
    ASSERT_TRUE(h_.RunUntil([&] { return closedWith != -9; }, 120, "the count popup closes"));
    EXPECT_EQ(closedWith, 2);
  }
}

}  // namespace
