/*
 * Opens tooltips in a test scene and reads back the widgets that the player would see. A typical
 * test loads table rows as XML text, sets the player's state, takes a record from the pool with
 * POP, fills it with Setup and passes it to Open. Rows and player state have to be in place before
 * Open, because the frame's texts are filled while it opens. Some tests skip the scene and call
 * the static text builders directly. A text key without an entry in the string table reads back as
 * the key itself, so an expected key shows which text was chosen.
 */
#include "ui/Tooltip_Equipment.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>

#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "engine/testing/Harness.h"
#include "kvl/testing/StringTable.h"
#include "ui/PageBase.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipFriendProperty.h"
#include "ui/TooltipProfileProperty.h"
#include "ui/TooltipStaminaProperty.h"
#include "ui/TooltipUserInfoProperty.h"
#include "ui/Tooltip_Card.h"
#include "ui/Tooltip_CardPiece.h"
#include "ui/Tooltip_Friend.h"
#include "ui/Tooltip_GameItem.h"
#include "ui/Tooltip_Stamina.h"
#include "ui/Tooltip_StaticIcon.h"
#include "ui/Tooltip_UserInfo.h"
#include "ui/UI_CardMiddle.h"
#include "ui/UI_Equip.h"
#include "ui/WidgetScene_test.h"
#include "ui/WidgetTables_test.h"

namespace {

class ItemTooltipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Entries with {0} let a test check the number put into the text as well as the choice of key:
    // 12 pieces read "Pieces 12". The stacking text begins with a space because it is joined to
    // the cool time text on the same line.
    LoadStringTable({{"TOOLTIP_PossessionNum", "Owned {0}"},
                     {"TOOLTIP_PossessionNumCP", "Pieces {0}"},
                     {"TOOLTIP_CardPiece_Enchant", "+{0}"},
                     {"Tooltip_GameItem_Duration", "lasts {0}"},
                     {"Tooltip_GameItem_ValueAdd", " stacks to {0}"},
                     {"Tooltip_GameItem_Function_DungeonEXP_AddRate", "EXP +{0}%"}});
    // Starts with a card that may be summoned; the card piece test loads the row again for each of
    // its cases.
    LoadCard(false);
  }
  // Card 101, grade 3, 30 pieces to make; the filter bit 1 forbids summoning it.
  void LoadCard(bool cannotSummon) {
    // The element is left open after CPMake, with a trailing space, so that either the filter
    // attribute with the closing or the closing alone completes it.
    const std::string row =
        std::string(
            R"(<Row IDN="101" ID="C101" Grade="3" Type="T_Tank" Race="Dragon" CPMake="30" )") +
        (cannotSummon ? R"(CardFilter="1"/>)" : "/>");
    tables_.Cards(row);
  }
  // A layer number other than 1 means the second layer. The found pointer is dereferenced without
  // a check, so the layer must contain a static icon frame.
  Tooltip_StaticIcon& IconFrame(int layer = 1) {
    return *(layer == 1 ? s_.Layer1() : s_.Layer2()).FindTooltip<Tooltip_StaticIcon>();
  }
  // The piece count is fixed at 12, which is where "Pieces 12" in the expected texts comes from;
  // just the enchant varies.
  CS_CardData OwnedCard(int enchant) {
    CS_CardData card;
    card.card_idn = 101;
    card.enchant = static_cast<uint8_t>(enchant);
    card.card_piece = 12;
    return card;
  }

  // Members are constructed in this order and destroyed in reverse, so the harness exists before
  // the scene and the tables and outlives both. Keep it first.
  engine::testing::Harness h_;
  widgets_testing::WidgetScene s_;
  widgets_testing::WidgetTables tables_;
};

// The possession line follows ownership alone: an owned card at enchant 2 reads "+2 / Pieces 12"
// with or without the summoning ban. The description checks the ban first and then shows the
// card's own text; without a ban it depends on whether the card is owned and at its maximum.
TEST_F(ItemTooltipTest, CardPieceTextsFollowOwnershipMaximumAndSummoning) {
  struct Case {
    const char* what;
    // Empty means the player does not own the card, which differs from owning it at enchant 0.
    std::optional<int> ownedEnchant;
    bool cannotSummon;
    const char* have;
    const char* description;
  };
  const Case cases[] = {
      {"owned at the maximum", 5, false, "+5 / Pieces 12", "TOOLTIP_CardPiece_MaxEnchant"},
      {"owned below it", 2, false, "+2 / Pieces 12", "TOOLTIP_CardPiece_EnchantNeedPiece"},
      {"not owned", std::nullopt, false, "TOOLTIP_CardPiece_NoHave / Pieces 0",
       "TOOLTIP_CardPiece_MakeNeedPiece"},
      {"cannot summon, not owned", std::nullopt, true, "TOOLTIP_CardPiece_CannotSummon / Pieces 0",
       "TBL_Card_Description_C101"},
      {"cannot summon, owned", 2, true, "+2 / Pieces 12", "TBL_Card_Description_C101"},
  };
  for (const Case& c : cases) {
    // The cases share one player, so the cards are cleared first; otherwise the "not owned" case
    // would still find the card of the case before it.
    s_.player->cards.clear();
    if (c.ownedEnchant) s_.player->cards[101] = OwnedCard(*c.ownedEnchant);
    LoadCard(c.cannotSummon);
    auto record = TooltipProperty::POP<Tooltip_CardPiece>();
    record->Setup(101, nullptr, nullptr);
    // Open takes ownership of the record, so the checks below go through the frame and not through
    // the record. No Close is needed between cases: the next Open replaces the content.
    s_.tooltips->Open(std::move(record));
    EXPECT_EQ(IconFrame().m_Label_3.m_Text_3->text(), c.have) << c.what;
    EXPECT_EQ(IconFrame().m_Description->text(), c.description) << c.what;
  }
}

// No card has the number 404, so opening has to fail cleanly: the layer stays hidden, exactly one
// error is logged, and the record is found in the pool again.
TEST_F(ItemTooltipTest, AMissingRowRefusesTheTooltip) {
  auto record = TooltipProperty::POP<Tooltip_CardPiece>();
  record->Setup(404, nullptr, nullptr);
  s_.tooltips->Open(std::move(record));
  EXPECT_FALSE(s_.Layer1().IsShowing());
  EXPECT_EQ(h_.log().Count(engine::LogType::Error), 1);
  EXPECT_EQ(TooltipProperty::PoolSize(), 1);
}

// A stack of 6 and a single instance of the same equipment are kept apart. Expansion 0 reads the
// stack and gives 6; expansion -4 looks for that instance and gives 1 or 0, even though the stack
// still holds 6.
TEST_F(ItemTooltipTest, AnEquipmentInstanceCountsOneOrNoneNeverTheStack) {
  tables_.Equipment(
      R"(<Row IDN="7" ID="E7" IconID="sword" SocketType="Weapon" Grade="2" JewelSlot="1"/>)");
  s_.player->possession[7] = 6;
  CS_EquipmentExpandData instance;
  // The negative number marks a single instance, and the same -4 is the key under which the
  // player's instances store it below.
  instance.expand_idn = -4;
  instance.equipment_idn = 7;
  struct Case {
    int expand;
    bool held;
    const char* text;
  };
  for (const Case& c :
       {Case{0, false, "Owned 6"}, Case{-4, true, "Owned 1"}, Case{-4, false, "Owned 0"}}) {
    // Removes the instance left by the case before, so that the last case really has a stack and
    // no instance.
    s_.player->instances.clear();
    if (c.held) s_.player->instances[-4] = instance;
    EXPECT_EQ(Tooltip_Equipment::GetHaveInfo(7, c.expand), c.text) << c.expand << " " << c.held;
  }
}

// The grade line names the grade for equipment and for resources that upgrade weapons only.
TEST_F(ItemTooltipTest, TheGradeLineNamesTheGradeOfEquipmentAndOfWeaponUpgradeResources) {
  // The three rows share grade 2, so the colour is the same for all and the result differs just by
  // whether the grade is named. The two resources differ in nothing but their number, ID and
  // filter.
  tables_.Equipment(
      R"(<Row IDN="7" ID="E7" SocketType="Weapon" Grade="2"/>)"
      R"(<Row IDN="40" ID="R40" SocketType="Resource" Grade="2" EquipFilter="ResWeaponUpgrade"/>)"
      R"(<Row IDN="41" ID="R41" SocketType="Resource" Grade="2" EquipFilter="ResArmorUpgrade"/>)");
  // Taken from the colour table and not written out, so a change of palette does not break the
  // test.
  const std::string color = UIColor::GetUpperGradeColorText(2);
  const struct {
    int idn;
    bool grade;
  } cases[] = {{7, true}, {40, true}, {41, false}};
  for (const auto& c : cases) {
    const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(c.idn);
    // The player's grade and type texts are empty here: the grade shows as its separating space.
    EXPECT_EQ(Tooltip_Equipment::GetGradeName(row), "[" + color + (c.grade ? "] [-]" : "][-]"))
        << c.idn;
  }
}

TEST_F(ItemTooltipTest, AResourceListsTheEquipmentItMakesEachOpeningItsOwnTooltip) {
  // Three weapons made of ruby 40, listed by grade: 9 first.
  tables_.Equipment(
      R"(<Row IDN="40" ID="R40" IconID="ruby" SocketType="Resource" Grade="1"/>)"
      R"(<Row IDN="7" ID="E7" IconID="gear" SocketType="Weapon" Grade="2" JewelSlot="1" )"
      R"(ProductionCost="1" ReqMaterialIDN_1="40" ReqMaterialCount_1="1"/>)"
      R"(<Row IDN="8" ID="E8" IconID="gear" SocketType="Weapon" Grade="3" JewelSlot="1" )"
      R"(ProductionCost="1" ReqMaterialIDN_1="40" ReqMaterialCount_1="1"/>)"
      R"(<Row IDN="9" ID="E9" IconID="gear" SocketType="Weapon" Grade="4" JewelSlot="1" )"
      R"(ProductionCost="1" ReqMaterialIDN_1="40" ReqMaterialCount_1="1"/>)");
  // Number 40 is the ruby itself, as a stack. With no icon object given, the record makes its own
  // icon.
  auto record = TooltipProperty::POP<Tooltip_Equipment>();
  record->Setup(40, 0, 0, nullptr, nullptr);
  s_.tooltips->Open(std::move(record));
  // Asserted and not just expected, because the lines below dereference the shown record.
  ASSERT_TRUE(s_.Layer1().IsShowing());
  auto* shown = s_.Shown<Tooltip_Equipment>();
  ASSERT_EQ(shown->UsingEquipmentList().size(), 3u);
  std::vector<std::string> names;
  for (auto& icon : shown->UsingEquipmentList()) names.push_back(icon->name());
  // Names are the two-digit position in the list, and the tap path below relies on them. The rows
  // are loaded with grades 2, 3 and 4 but listed from the highest, so "00" is equipment 9.
  EXPECT_EQ(names, (std::vector<std::string>{"00", "01", "02"}));
  EXPECT_EQ(shown->UsingEquipmentList()[0]->EquipmentIDN(), 9);
  // Touching the first made item opens its tooltip in the second layer; the first stays.
  h_.Tap("UIRoot/Tooltips/Tooltip/StaticIcon/SubIconGrid/00");
  EXPECT_TRUE(s_.Layer1().IsShowing());
  ASSERT_NE(s_.Shown<Tooltip_Equipment>(2), nullptr);
  EXPECT_EQ(s_.Shown<Tooltip_Equipment>(2)->IDN(), 9);
  // The sub-icon area counts in the frame's height.
  EXPECT_GT(IconFrame().m_Frame->height(), 300);
  // One Close with both layers open must also clear the first layer's record. The pointer is read
  // after closing, which relies on the record living on in the pool.
  s_.tooltips->Close();
  EXPECT_TRUE(shown->UsingEquipmentList().empty()) << "the sub-icons went back to the pool";
}

// Row 5 has no cool time, so its second line ends with the text for that, followed directly by
// "stacks to 3". Row 6 also lasts 3600 but its function is a reward, and the ability check comes
// before the duration, so it yields nothing.
TEST_F(ItemTooltipTest, AGameItemWithADurationButNoCoolTimeListsItsLines) {
  tables_.GameItems(
      R"(<Row IDN="5" ID="ExpBoost" ItemType="Useable" OptionFunction="DungeonEXP_AddRate" OptionValue="50" )"
      R"(OptionDuration="3600" OptionMaxCount="3"/>)"
      R"(<Row IDN="6" ID="Box" ItemType="Openable" OptionFunction="Reward" OptionDuration="3600" RewardType="GiftBox"/>)");
  const GameItemInfo* boost = GameItemInfoManager::Instance().GetInfoByIntKey(5);
  EXPECT_EQ(Tooltip_GameItem::GetOptionDescription(boost),
            "EXP +50%\nlasts " + TolvTime::ParserDuration(3600) +
                "\nTooltip_GameItem_NoCoolTime stacks to 3");
  EXPECT_EQ(
      Tooltip_GameItem::GetOptionDescription(GameItemInfoManager::Instance().GetInfoByIntKey(6)),
      "")
      << "a reward is no ability";
  // The row gives no delete time, and the default has to count as never expiring.
  EXPECT_EQ(Tooltip_GameItem::GetTimeDescription(boost), "")
      << "an item that never expires has no time line";
}

// Adds nothing of its own; it groups the player tooltips under another test name while keeping
// card 101 and the string table.
class PlayerTooltipTest : public ItemTooltipTest {};

// The width has a minimum of three slots: 70 + 140 * 3 = 490, where two slots would give 350. The
// power is the sum over the cards, 1200 + 1200, written with a thousands separator.
TEST_F(PlayerTooltipTest, AUserWithTwoCardsStillGetsThreeSlotsOfWidth) {
  CS_CardBaseShortData card;
  card.card_idn = 101;
  card.fighting_power = 1200;
  auto record = TooltipProperty::POP<TooltipUserInfoProperty>();
  // One supporter type is given for two cards, so the first slot shows its support icon and the
  // second keeps it transparent.
  record->Setup(33, "Mira", 101, {card, card},
                std::vector<eSUPPORTER_TYPE>{eSUPPORTER_TYPE::Friend}, nullptr, "", "");
  s_.tooltips->Open(std::move(record));
  Tooltip_UserInfo& frame = *s_.Layer1().FindTooltip<Tooltip_UserInfo>();
  EXPECT_EQ(frame.m_Frame->width(), 70 + 140 * 3);
  EXPECT_EQ(frame.m_powerText->text(), "2,400");
  EXPECT_EQ(frame.m_CardListContainerList[0].m_SupportIcon->alpha(), 1.0f);
  EXPECT_EQ(frame.m_CardListContainerList[1].m_SupportIcon->alpha(), 0.0f);
  EXPECT_EQ(frame.m_smallCardFrame->alpha(), 0.0f) << "the key card replaces its empty frame";
  EXPECT_NE(
      frame.m_CardListContainerList[1].m_PositionWidget->GetComponentInChildren<UI_CardMiddle>(),
      nullptr);
  s_.tooltips->Close();
  // The check comes one frame after Close, so it does not demand that the cards leave their slots
  // within the call itself.
  h_.Frames(1);
  EXPECT_EQ(
      frame.m_CardListContainerList[0].m_PositionWidget->GetComponentInChildren<UI_CardMiddle>(),
      nullptr)
      << "the cards went back to the template manager";
}

// The types are bits: 31 sets all five, 7 stands for add, whisper and battle, 8 for block, which
// leaves 16 for the profile button. Without profiles that one drops out of 31, so four buttons
// remain and the width falls from 776 to 628. One button and three buttons both get 484.
TEST_F(PlayerTooltipTest, TheFriendBarShowsItsButtonsAndSizesToThem) {
  using T = TooltipFriendProperty::eButtonManageType;
  struct Case {
    const char* what;
    int types;
    bool profile;
    bool opens;
    int width;
  };
  const Case cases[] = {
      {"every button", 31, true, true, 776},
      {"default without profiles: four", 31, false, true, 628},
      {"block only", 8, true, true, 484},
      {"guild members: add, whisper, battle", 7, true, true, 484},
      {"no button at all", 0, false, false, 0},
  };
  for (const Case& c : cases) {
    s_.player->profile = c.profile;
    auto record = TooltipProperty::POP<TooltipFriendProperty>();
    // The cast is needed because the cases hold plain bit sums.
    record->Setup("Mira", static_cast<T>(c.types));
    s_.tooltips->Open(std::move(record));
    // The last case follows an open bar with no Close between them, so a refused record must also
    // leave the layer hidden.
    EXPECT_EQ(s_.Layer1().IsShowing(), c.opens) << c.what;
    if (c.opens) {
      EXPECT_EQ(s_.Layer1().FindTooltip<Tooltip_Friend>()->m_Frame->width(), c.width) << c.what;
    }
  }
}

// Covers two independent grounds for switching battles off: the current page and an offline
// friend. A stranger on the home page can still be challenged.
TEST_F(PlayerTooltipTest, FriendlyBattlesAreOffInBattleAndForOfflineFriends) {
  struct Case {
    const char* what;
    const char* page;
    // Three states: empty for someone who is no friend, false for an offline friend, true for an
    // online one.
    std::optional<bool> friendOnline;
    bool pvp;
  };
  const Case cases[] = {
      {"on the home page", "PAGE_Main", std::nullopt, true},
      {"on the battle page", "PAGE_Battle", std::nullopt, false},
      {"in a raid room", "PAGE_RaidRoom", std::nullopt, false},
      {"an offline friend", "PAGE_Main", false, false},
      {"an online friend", "PAGE_Main", true, true},
  };
  engine::GameObject& pageObject = engine::GameObject::Create("Page");
  PageBase& page = pageObject.AddComponent<PageBase>();
  // The shell keeps a plain pointer to this page; each case then changes the page's name and not
  // the page.
  s_.screens.shell.page = &page;
  for (const Case& c : cases) {
    page.m_PageName = c.page;
    s_.player->friends.clear();
    if (c.friendOnline) s_.player->friends["Mira"] = *c.friendOnline;
    auto record = TooltipProperty::POP<TooltipFriendProperty>();
    record->Setup("Mira", TooltipFriendProperty::eButtonManageType::Default);
    s_.tooltips->Open(std::move(record));
    Tooltip_Friend& bar = *s_.Layer1().FindTooltip<Tooltip_Friend>();
    // The component reports the disabled state, hence the negation. The add button beside it
    // depends on friendship alone, so it is off for an offline friend too.
    EXPECT_EQ(!bar.m_PvPBtnDisable->IsDisabled(), c.pvp) << c.what;
    EXPECT_EQ(bar.m_AddBtnDisable->IsDisabled(), c.friendOnline.has_value())
        << c.what << ": a friend cannot be added";
  }
  // Lets go of the page before the fixture is torn down.
  s_.screens.shell.page = nullptr;
}

TEST_F(PlayerTooltipTest, FriendButtonsCallTheSocialActionsAndClose) {
  auto record = TooltipProperty::POP<TooltipFriendProperty>();
  record->Setup("Mira", TooltipFriendProperty::eButtonManageType::Default);
  s_.tooltips->Open(std::move(record));
  h_.Tap("UIRoot/Tooltips/Tooltip/Friend/Buttons/2.Whisper");
  // Comparing the whole list also shows that the tap recorded no second action.
  EXPECT_EQ(s_.screensPort->calls, std::vector<std::string>{"Whisper:Mira"});
  EXPECT_FALSE(s_.Layer1().IsShowing());
}

TEST_F(PlayerTooltipTest, AProfileTooltipNeedsANameAndProfiles) {
  struct Case {
    const char* name;
    bool profiles;
    bool opens;
  };
  // The accepted case comes first, so both refusals must also hide a layer that was showing.
  for (const Case& c :
       {Case{"Mira", true, true}, Case{"", true, false}, Case{"Mira", false, false}}) {
    s_.player->profile = c.profiles;
    auto record = TooltipProperty::POP<TooltipProfileProperty>();
    record->Setup(c.name);
    s_.tooltips->Open(std::move(record));
    EXPECT_EQ(s_.Layer1().IsShowing(), c.opens) << c.name << " " << c.profiles;
  }
}

// The stamina frame refreshes at once and then once a second while it shows, and stops when closed.
TEST_F(PlayerTooltipTest, TheStaminaFrameRefreshesOnceASecondWhileItShows) {
  s_.tooltips->Open(TooltipProperty::POP<TooltipStaminaProperty>());
  ASSERT_TRUE(s_.Layer1().IsShowing());
  Tooltip_Stamina* frame = s_.Layer1().FindTooltip<Tooltip_Stamina>();
  ASSERT_NE(frame, nullptr);
  const int first = frame->UpdateCount();
  EXPECT_EQ(first, 1);
  // In 2.5 seconds the ticks at one and two seconds fall due, giving two more updates. The two
  // seconds after Close would cover the ticks at three and four, so an unchanged count proves the
  // timer stopped.
  h_.Seconds(2.5f);
  EXPECT_EQ(frame->UpdateCount(), first + 2);
  s_.tooltips->Close();
  h_.Seconds(2.0f);
  EXPECT_EQ(frame->UpdateCount(), first + 2);
}

// Every kind of tooltip, as the client's template draws it, names the picture of each sprite it
// shows: the frame's background, its split lines, buttons and card frames.
TEST_F(PlayerTooltipTest, EveryKindOfFrameDrawsItsPictures) {
  using T = TooltipFriendProperty::eButtonManageType;
  // The friend case asks for all five buttons and the profile tooltip refuses to open without
  // profiles, so this must be set before the loop.
  s_.player->profile = true;
  CS_CardBaseShortData card;
  card.card_idn = 101;
  struct Case {
    const char* what;
    // A factory and not a finished record, so each record leaves the pool when its case runs. The
    // base pointer type lets different record classes share one table.
    std::function<std::unique_ptr<TooltipProperty>()> make;
  };
  const Case cases[] = {
      {"text",
       [] {
         auto r = TooltipProperty::POP<TooltipDynamicTextProperty>();
         r->Setup(nullptr, {"Win three in a row"});
         return std::unique_ptr<TooltipProperty>(std::move(r));
       }},
      {"card piece",
       [] {
         auto r = TooltipProperty::POP<Tooltip_CardPiece>();
         r->Setup(101, nullptr, nullptr);
         return std::unique_ptr<TooltipProperty>(std::move(r));
       }},
      {"user",
       [&] {
         // The lambda captures the local card by reference, which holds because it is called
         // within this test.
         auto r = TooltipProperty::POP<TooltipUserInfoProperty>();
         r->Setup(33, "Mira", 0, {card}, std::vector<eSUPPORTER_TYPE>{eSUPPORTER_TYPE::Friend},
                  nullptr, "", "");
         return std::unique_ptr<TooltipProperty>(std::move(r));
       }},
      {"friend",
       [] {
         auto r = TooltipProperty::POP<TooltipFriendProperty>();
         r->Setup("Mira", static_cast<T>(31));
         return std::unique_ptr<TooltipProperty>(std::move(r));
       }},
      {"profile",
       [] {
         auto r = TooltipProperty::POP<TooltipProfileProperty>();
         r->Setup("Mira");
         return std::unique_ptr<TooltipProperty>(std::move(r));
       }},
      {"stamina",
       [] {
         return std::unique_ptr<TooltipProperty>(TooltipProperty::POP<TooltipStaminaProperty>());
       }},
  };
  for (const Case& c : cases) {
    s_.tooltips->Open(c.make());
    // A hidden layer would show no sprites and pass the next check without testing anything, so
    // showing is asserted first.
    ASSERT_TRUE(s_.Layer1().IsShowing()) << c.what;
    // The helper returns names, so comparing with an empty list prints the offending sprites on
    // failure.
    EXPECT_EQ(widgets_testing::ShownSpritesWithoutPicture(s_.Layer1().gameObject()),
              std::vector<std::string>{})
        << c.what;
    s_.tooltips->Close();
  }
}

}  // namespace
