// The equipment tab: the list's orders per content, the grade counters of the dissolve mode, and
// through the real hit-test the sell and dissolve modes, their toasts, a refresh under a choice,
// and the reopening of a remembered piece.
#include "screens/inventory/UIPageInventoryEquipment.h"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/EquipmentMessages.h"
#include "screens/inventory/EquipmentScene_test.h"
#include "screens/inventory/POPUP_Equipment.h"
#include "screens/inventory/UIInventoryEquipmentMenuProduct.h"
#include "screens/inventory/UIInventoryEquipmentMenuProductList.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

namespace {

using O = UIPageInventoryEquipment::eEQUIPMENT_ORDER_BY;
using C = eINVENTORY_CONTENTS;
using S = eEQUIP_SOCKET_TYPE;
using inventory_testing::InventoryScene;
using inventory_testing::Piece;
using inventory_testing::Stack;

// The sort test's fixture. Only the idn, socket and grade are set, and a member's name gives its
// socket and grade, so weapon3 is a weapon of grade 3. Entries made by Pair point into this
// struct, so a Rows object has to outlive each list built from it.
struct Rows {
  EquipmentInfo weapon3, weapon2, armor3, resource3, jewel2, jewel3;
  Rows() {
    const auto set = [](EquipmentInfo& r, int idn, S socket, int grade) {
      r.IDN = idn;
      r.SocketType = socket;
      r.Grade = grade;
    };
    set(weapon3, 10, S::Weapon, 3);
    set(weapon2, 11, S::Weapon, 2);
    set(armor3, 20, S::Armor, 3);
    set(resource3, 40, S::Resource, 3);
    set(jewel2, 50, S::Jewel, 2);
    set(jewel3, 51, S::Jewel, 3);
  }
};

// Keeps the address of the row, not a copy, so passing a temporary row would leave m_Info
// dangling. An expand idn of 0 stands for a stack and a negative one for an individual piece, the
// same convention that Names reads back.
EquipmentPairDataInfo Pair(const EquipmentInfo& row, int32_t expandIdn) {
  EquipmentPairDataInfo p;
  p.m_Item = CS_PossessedEquipData::Make(row.IDN, 1);
  p.m_ExpandIDN = expandIdn;
  p.m_Info = &row;
  return p;
}

// A name per entry: the idn, with the expand idn for an individual piece.
std::vector<std::string> Names(const std::vector<EquipmentPairDataInfo>& list) {
  std::vector<std::string> names;
  // The minus sign of the expand idn doubles as the separator: piece -1 of 10 reads "10-1", while
  // a stack, with expand idn 0, reads just "10".
  for (const auto& p : list)
    names.push_back(std::to_string(p.m_Item.idn) +
                    (p.m_ExpandIDN < 0 ? std::to_string(p.m_ExpandIDN) : ""));
  return names;
}

// Checks SortPairs without a scene. Since each entry has its own name, comparing the names checks
// the whole order, ties included.
TEST(EquipmentListOrder, EachContentOrderAndDirectionSortsByItsKeys) {
  const Rows r;
  // Model order: stack 11, stack 10, armour 20, material 40, pieces -1 and -2 of 10.
  const std::vector<EquipmentPairDataInfo> model = {Pair(r.weapon2, 0),  Pair(r.weapon3, 0),
                                                    Pair(r.armor3, 0),   Pair(r.resource3, 0),
                                                    Pair(r.weapon3, -1), Pair(r.weapon3, -2)};
  // One order and direction with the full list expected from it; the text in what is printed when
  // the case fails.
  struct Case {
    const char* what;
    O order;
    bool descending;
    std::vector<std::string> names;
  };
  // In the first case grade 3 comes before grade 2, so 11 is last; among grade 3 the weapons
  // precede armour 20 and material 40, and pieces -1 and -2 precede their stack. Ascending flips
  // the grade and the place of the stacks but not the sockets. When one socket is put first, the
  // others are no longer ordered by socket: 40 comes before 20 or 10 on the higher idn, in either
  // direction.
  const Case cases[] = {
      {"all, descending: grade, socket, pieces first, idn",
       O::All,
       true,
       {"10-1", "10-2", "10", "20", "40", "11"}},
      {"all, ascending: grade up, socket, stacks first",
       O::All,
       false,
       {"11", "10", "10-1", "10-2", "20", "40"}},
      {"armour first, the rest by grade, pieces, idn",
       O::Armor,
       true,
       {"20", "10-1", "10-2", "40", "10", "11"}},
      {"weapons first, ascending", O::Weapon, false, {"11", "10", "10-1", "10-2", "40", "20"}},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, because SortPairs works in place and is stable: starting from
    // the previous case's result could change how ties come out.
    std::vector<EquipmentPairDataInfo> list = model;
    UIPageInventoryEquipment::SortPairs(list, C::Equipment, c.order, c.descending);
    EXPECT_EQ(Names(list), c.names) << c.what;
  }
  // Stack 50 and its piece -5 share grade 2 and are the tie here. The stack stays first in both
  // directions, so the rule that moves pieces ahead of stacks for equipment does not apply to
  // jewels.
  std::vector<EquipmentPairDataInfo> jewels = {Pair(r.jewel2, 0), Pair(r.jewel3, 0),
                                               Pair(r.jewel2, -5)};
  UIPageInventoryEquipment::SortPairs(jewels, C::Jewel, O::Weapon, true);
  EXPECT_EQ(Names(jewels), (std::vector<std::string>{"51", "50", "50-5"}))
      << "jewels ignore the socket order; ties keep the model's order";
  // Sorts the previous result, not the first list: from 51, 50, 50-5 the ascending order moves 51
  // to the end and leaves the tied pair as it was.
  UIPageInventoryEquipment::SortPairs(jewels, C::Jewel, O::All, false);
  EXPECT_EQ(Names(jewels), (std::vector<std::string>{"50", "50-5", "51"}));
}

TEST(EquipmentDissolveCounters, GradesAreCountedOncePerEntryAndTheLastCounterMayTakeHigherGrades) {
  using Sel = UIPageInventoryEquipmentDissolve::Selected;
  // Grades 5, 3, 3 and 7 against five counters, where index 0 is grade 1. The two entries of grade
  // 3 give 2 at index 2. Grade 7 has no counter of its own: it is dropped without the flag, and
  // with it joins grade 5 in the last counter, making 2.
  const std::vector<Sel> chosen = {{10, 0, 5}, {11, 0, 3}, {12, -1, 3}, {13, 0, 7}};
  EXPECT_EQ(UIPageInventoryEquipmentDissolve::CountByGrade(chosen, 5, false),
            (std::vector<int>{0, 0, 2, 0, 1}));
  EXPECT_EQ(UIPageInventoryEquipmentDissolve::CountByGrade(chosen, 5, true),
            (std::vector<int>{0, 0, 2, 0, 2}));
  // With no counters there is no last one to take the higher grades, so the result has to be empty
  // even with the flag set.
  EXPECT_TRUE(UIPageInventoryEquipmentDissolve::CountByGrade(chosen, 0, true).empty());
}

// Fixture for the tests that run the real page. A test calls Open with its holdings, taps objects
// by path, lets frames run, and then reads the tab, the labels or the captured requests.
class EquipmentTabTest : public ::testing::Test {
 protected:
  // Table rows, login, config and holdings are all in place before the page loads, so the first
  // list is already built from them. Since the base rows are loaded here, a test that needs extra
  // recipes has to load its own table after this call. The ASSERT macros need a void function, and
  // a failure in here ends Open but not the test that called it.
  void Open(const std::vector<CS_PossessedEquipData>& stacks,
            const std::vector<CS_EquipmentExpandData>& pieces, C content = C::Equipment) {
    if (!started_) {
      ASSERT_TRUE(started_ = s_.Start());
    }
    inventory_testing::LoadEquipmentRows();
    InventoryScene::Login({}, {});
    inventory_testing::SetEquipmentConfig(inventory_testing::EquipmentConfig());
    inventory_testing::HoldEquipment(stacks, pieces);
    inventory_testing::CaptureEquipmentRequests(s_);
    ASSERT_TRUE(s_.Load("PAGE_Inventory", {content}));
    h_.Frames(2);
    tab_ = h_.Find<UIPageInventoryEquipment>("**/PageRoot/PAGE_Inventory/Equipment");
    ASSERT_NE(tab_, nullptr);
  }
  // The index is the place in the sorted list as currently shown, not an idn, so it depends on the
  // order and on the mode's filter. No frame is run here; callers do that before they check the
  // effect.
  void TapRow(int index) {
    h_.Tap(std::string(kList) + "Scroll/Equipment_" + std::to_string(index));
  }
  // Unless a test loads a string table, labels show the string's key, so the toast checks compare
  // with keys instead of sentences.
  std::string Toast() const { return s_.Label("**/Alarm/Frame/Text"); }
  // Null both when there is no popup manager and when the manager has no current popup, so a test
  // can compare with nullptr without checking the manager first.
  PopupBase* Popup() const {
    return PopupManager::Instance() ? PopupManager::Instance()->CurrentPopup() : nullptr;
  }

  static constexpr const char* kList = "**/PageRoot/PAGE_Inventory/Equipment/Root/List/";
  // Has to be declared before s_, which is constructed from it: members are initialised in the
  // order of declaration and destroyed in reverse.
  engine::testing::Harness h_;
  InventoryScene s_{h_};
  UIPageInventoryEquipment* tab_ = nullptr;
  bool started_ = false;
};

TEST_F(EquipmentTabTest, EachTabListsItsKindAndUpgradeMaterialsGoWithTheEquipment) {
  // Five holdings spread over three tabs. 40 and 41 are both materials, yet 40 is listed with the
  // equipment and 41 with the resources. A stack of several is still a single entry, so 10 appears
  // once although two are held.
  Open({Stack(10, 2), Stack(40, 3), Stack(41, 4), Stack(50, 1)}, {Piece(-7, 20)});
  EXPECT_EQ(Names(tab_->EquipmentPairDataList()), (std::vector<std::string>{"10", "20-7", "40"}));
  h_.Tap("**/PAGE_Inventory/Tabs/Tab_Jewel");
  h_.Frames(2);
  EXPECT_EQ(Names(tab_->EquipmentPairDataList()), (std::vector<std::string>{"50"}));
  h_.Tap("**/PAGE_Inventory/Tabs/Tab_Resource");
  h_.Frames(2);
  EXPECT_EQ(Names(tab_->EquipmentPairDataList()), (std::vector<std::string>{"41"}))
      << "the weapon material is not a plain resource";
}

// Every sound, in order.
class OrderSounds : public SoundPort {
 public:
  void PlayOneShot(std::string_view sound) override { played.emplace_back(sound); }
  // Static because the port object is handed over to SoundPort as a unique_ptr, and the test keeps
  // no pointer to it. The list therefore outlives the object, and has to be cleared before use.
  inline static std::vector<std::string> played;
};

TEST_F(EquipmentTabTest, TheSocketChooserSoundsPutsItsSocketFirstDimmedOthersAndOutlivesThePage) {
  // The remembered order is static and outlives pages and tests alike, so it is reset here, before
  // the first page reads it, and again at the end.
  UIPageInventoryEquipment::InventoryEquipmentMemory() = {};
  OrderSounds::played.clear();
  SoundPort::Install(std::make_unique<OrderSounds>());
  Open({Stack(10, 2), Stack(20, 1), Stack(11, 1)}, {});
  EXPECT_EQ(Names(tab_->EquipmentPairDataList()), (std::vector<std::string>{"10", "20", "11"}));
  const std::string combo = std::string(kList) + "OrderBy/Combo/";
  h_.Tap(combo + "Top");
  h_.Seconds(1.0f);
  // The item number is the position in the drop-down, not the enum value: Item_1 is Armour, whose
  // value in the enum is 2.
  h_.Tap(combo + "Item_1");  // the items run Accessory, Armour, Weapon, All
  h_.Seconds(1.0f);
  // One sound for opening the chooser and one for picking the item. Loading the page, which
  // happens after the port was installed, adds none.
  EXPECT_EQ(OrderSounds::played, (std::vector<std::string>{"UI_Button_A", "UI_Button_A"}));
  EXPECT_EQ(Names(tab_->EquipmentPairDataList()), (std::vector<std::string>{"20", "10", "11"}));
  // Reads the dimming of a row by its position: alpha 0 is a normal row, alpha 1 a dimmed one.
  // Choosing a socket reorders and dims the list but removes nothing from it.
  const auto block = [&](int i) {
    return h_
        .Find<UIWidget>(std::string(kList) + "Scroll/Equipment_" + std::to_string(i) + "/Block")
        ->alpha();
  };
  EXPECT_EQ(block(0), 0.0f);
  EXPECT_EQ(block(1), 1.0f) << "the weapons stay, dimmed";
  EXPECT_EQ(block(2), 1.0f);

  ASSERT_TRUE(s_.Load("PAGE_Main"));
  // Loaded before the page is opened again, so that its labels are filled from the table. From
  // here on they read as words instead of keys.
  LoadEnglishStringTable();  // the chooser reads as the player reads it
  ASSERT_TRUE(s_.Load("PAGE_Inventory", {C::Equipment}));
  h_.Frames(2);
  // The tab is looked up again after the page change, because the pointer from the first visit
  // belongs to a page that has since been left.
  tab_ = h_.Find<UIPageInventoryEquipment>("**/PageRoot/PAGE_Inventory/Equipment");
  EXPECT_EQ(Names(tab_->EquipmentPairDataList()), (std::vector<std::string>{"20", "10", "11"}))
      << "the next visit keeps the socket";
  EXPECT_EQ(s_.Label(combo + "Top/Text"), "Armour");
  EXPECT_EQ(s_.Label("**/PAGE_Inventory/Equipment/Root/Menus/Product/Btn_Run/Text"), "Craft");
  EXPECT_EQ(s_.Label("**/PAGE_Inventory/Equipment/Root/List/PackageDissolve/Panel/Btn_Run/Text"),
            "Dissolve");
  // Sound port, string table and remembered order are shared by the whole process. Left in place,
  // the English table would break the tests that compare labels with keys.
  SoundPort::Reset();
  KVL::ClientStringData::ClearInstance();
  UIPageInventoryEquipment::InventoryEquipmentMemory() = {};
}

TEST_F(EquipmentTabTest, RowsShowTheirPiecesAsEquipmentIconsWithCountsAndAnIndividualsUpgrade) {
  Open({Stack(10, 2)}, {Piece(-7, 20, 3)});
  // Idn, expand idn, upgrade and count text of each row, collected first and compared in one go.
  // The stack shows its count of 2 and no upgrade; the individual piece shows upgrade 3 and an
  // empty count text instead of "1".
  std::vector<std::tuple<int, int, int, std::string>> shown;
  for (int i = 0; i < 2; ++i) {
    auto* row = h_.Find<UIInventoryEquipmentListContent>(std::string(kList) + "Scroll/Equipment_" +
                                                         std::to_string(i));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->Equip(), nullptr) << "an equipment icon, not a label";
    shown.emplace_back(row->Equip()->EquipmentIDN(), row->Equip()->ExpandIDN(),
                       row->Equip()->UpgradeValue(), row->Equip()->m_Count->text());
  }
  EXPECT_EQ(shown, (std::vector<std::tuple<int, int, int, std::string>>{{10, 0, 0, "2"},
                                                                        {20, -7, 3, ""}}));
}

TEST_F(EquipmentTabTest, WithNothingToActOnTheCoversAnswerWithTheirToasts) {
  Open({Stack(30, 1)}, {});  // the ring can be neither sold nor dissolved
  h_.Tap(std::string(kList) + "SellCover");
  h_.Frames(2);
  EXPECT_EQ(Toast(), "PAGE_Inventory_ErrNotExistEquipmentSell");
  h_.Tap(std::string(kList) + "PackageDissolve/Cover");
  h_.Frames(2);
  EXPECT_EQ(Toast(), "PAGE_Inventory_ErrNotExistEquipmentDissolve");
  // The tap on the cover only raised the toast; the dissolve mode was not entered.
  EXPECT_FALSE(tab_->m_PackageDissolve->IsShow);
}

TEST_F(EquipmentTabTest, TheSellModeListsOnlyWhatSellsWithoutDissolving) {
  // Three kinds of stack: 10 can be dissolved, 30 can be neither sold nor dissolved, and 11 can
  // only be sold. Only 11 is left in the sell list, so row 0 is 11.
  Open({Stack(10, 2), Stack(11, 1), Stack(30, 1)}, {});
  h_.Tap(std::string(kList) + "PackageSell/Btn_PackageSell");
  h_.Frames(2);
  ASSERT_TRUE(tab_->m_PackageSell->IsShow);
  EXPECT_EQ(Names(tab_->EquipmentPairDataList()), (std::vector<std::string>{"11"}));
  TapRow(0);
  h_.Frames(1);
  EXPECT_TRUE(tab_->m_PackageSell->IsContain(11, 0));
}

TEST_F(EquipmentTabTest, TheDissolveChoiceSurvivesARefreshAndSendsEachPieceOnce) {
  // The same equipment held in both forms, a stack of 7 and the individual piece -3, next to 11,
  // which does not dissolve. Both forms share idn 10, so only the expand idn tells the two entries
  // apart.
  Open({Stack(10, 7), Stack(11, 1)}, {Piece(-3, 10)});
  h_.Tap(std::string(kList) + "PackageDissolve/Btn_PackageDissolve");
  h_.Frames(2);
  ASSERT_TRUE(tab_->m_PackageDissolve->IsShow);
  EXPECT_EQ(Names(tab_->EquipmentPairDataList()), (std::vector<std::string>{"10-3", "10"}))
      << "only dissolvable entries";
  TapRow(0);
  TapRow(1);
  h_.Frames(1);
  // A refresh (another screen's answer) rebuilds the list under the choice.
  tab_->Refresh();
  h_.Frames(2);
  // Entries are counted, not pieces: the stack of 7 and the single piece make 2. Had the refresh
  // lost the choice this would read 0, and had it doubled the entries, 4.
  EXPECT_EQ(s_.Label("**/PackageDissolve/Panel/Grades/Grade_3/Count"), "2");
  h_.Tap("**/PackageDissolve/Panel/Btn_Run");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  // Answer 1 confirms the dissolve; the next test gives answer 0, which declines it.
  s_.shell.Answer(2, 1);
  h_.Frames(2);
  const auto sent = s_.Sent("C2G_EquipmentDissolvePackage");
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_TRUE(sent[0]->packet);
  const auto& request = sent[0]->As<C2G_EquipmentDissolvePackage>();
  // An individual piece is named by its expand idn and a stack by its equipment idn, in separate
  // lists. The piece's equipment idn must not turn up in the second list, or 10 would be there
  // twice.
  EXPECT_EQ(request.expand_idn_list, (std::vector<int32_t>{-3}));
  EXPECT_EQ(request.equipment_idn_list, (std::vector<int32_t>{10})) << "the stack of 7 goes once";
  // The handler removes what was dissolved before the listener runs.
  PlayerEquipData::Instance().RemoveEquipmentsX({-3, 10});
  G2C_EquipmentDissolvePackageAck ack;
  s_.Answer("C2G_EquipmentDissolvePackage", ack);
  h_.Frames(3);
  EXPECT_FALSE(tab_->m_PackageDissolve->IsShow);
  // Outside the mode the filter is gone, so this is all that is held: the whole stack of 7 left
  // although its idn was sent once.
  EXPECT_EQ(Names(tab_->EquipmentPairDataList()), (std::vector<std::string>{"11"}));
}

TEST_F(EquipmentTabTest, RunningAnEmptyDissolveLeavesTheModeAndNoAnswerKeepsTheChoice) {
  Open({Stack(10, 1)}, {});
  h_.Tap(std::string(kList) + "PackageDissolve/Btn_PackageDissolve");
  h_.Frames(2);
  h_.Tap("**/PackageDissolve/Panel/Btn_Run");
  h_.Frames(2);
  // Running with nothing chosen closes the mode without asking for confirmation. The second half
  // enters the mode again and declines the confirmation, which has to leave both the mode and the
  // choice as they were.
  EXPECT_FALSE(tab_->m_PackageDissolve->IsShow);
  EXPECT_EQ(Popup(), nullptr);

  h_.Tap(std::string(kList) + "PackageDissolve/Btn_PackageDissolve");
  h_.Frames(2);
  TapRow(0);
  h_.Tap("**/PackageDissolve/Panel/Btn_Run");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  s_.shell.Answer(2, 0);
  h_.Frames(2);
  EXPECT_TRUE(tab_->m_PackageDissolve->IsShow);
  EXPECT_EQ(tab_->m_PackageDissolve->Selection().size(), 1u);
  EXPECT_TRUE(s_.Sent("C2G_EquipmentDissolvePackage").empty());
}

TEST_F(EquipmentTabTest, ARememberedPieceReopensOnlyWhileThatPieceIsHeld) {
  Open({Stack(10, 2)}, {});
  // Piece -9 is not held, but a stack with the same equipment idn is. Matching on the idn alone
  // would open the popup for the stack, so the expand idn has to match as well.
  tab_->OpenPopupEquipmentManagement(10, -9);
  h_.Frames(3);
  EXPECT_EQ(Popup(), nullptr) << "only the stack is left: the piece is gone";
  tab_->OpenPopupEquipmentManagement(10, 0);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  EXPECT_EQ(Popup()->PopupName(), "POPUP_Equipment");
  // The idn is remembered while the popup is open and goes back to 0 once it is closed, so a later
  // visit does not reopen a popup the player has dismissed.
  EXPECT_EQ(PAGE_Inventory::PageInventoryMemory().OpenPopupEquipmentIDN, 10);
  s_.TapClosing("UIRoot/PopupRoot/POPUP_Equipment/Frame/Btn_Close");
  h_.Frames(10);
  EXPECT_EQ(PAGE_Inventory::PageInventoryMemory().OpenPopupEquipmentIDN, 0);
}

TEST_F(EquipmentTabTest, ThePopupsRecipeButtonShowsTheRecipeWhichCraftsOrLeadsToTheDropGuide) {
  // Recipe 60 takes two of 41 and one of 40, exactly what is held, so both material counts are
  // just met and the craft can run.
  Open({Stack(60, 1), Stack(41, 2), Stack(40, 1)}, {});
  tab_->OpenPopupEquipmentManagement(60, 0);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  s_.TapClosing("UIRoot/PopupRoot/POPUP_Equipment/Frame/Btn_Recipe");
  h_.Frames(10);
  // The cast gives null both when no menu is current and when another kind of menu is, so the
  // check below covers either case.
  auto* menu = dynamic_cast<UIInventoryEquipmentMenuProduct*>(tab_->m_MenuManager->CurrentMenu());
  ASSERT_NE(menu, nullptr) << "the recipe opens the Product menu";
  ASSERT_NE(menu->Recipe(), nullptr);
  EXPECT_EQ(menu->Recipe()->IDN, 60);
  constexpr const char* kMenu = "**/PAGE_Inventory/Equipment/Root/Menus/Product/";
  EXPECT_EQ(s_.Label(std::string(kMenu) + "Material_1/Count"), "2 / 2")
      << "two materials: slots 1 and 2";
  EXPECT_EQ(s_.Label(std::string(kMenu) + "Material_2/Count"), "1 / 1");
  EXPECT_EQ(s_.Label(std::string(kMenu) + "Cost/1_Text"), "300");
  ASSERT_NE(menu->ProductEquipment(), nullptr);
  EXPECT_EQ(menu->ProductEquipment()->EquipmentIDN(), 60) << "the result as an equipment icon";
  ASSERT_NE(menu->m_ComposeRequireItems[1]->Equipment(), nullptr);
  EXPECT_EQ(menu->m_ComposeRequireItems[1]->Equipment()->EquipmentIDN(), 41)
      << "the ore as an equipment icon";
  EXPECT_STREQ(menu->m_LinkManager->m_Links[1]->LitGroup(), "1_2") << "both materials at hand";
  ASSERT_NE(menu->m_LinkManager->EffectAlphaAnim(), nullptr) << "the two-material glow pulses";
  EXPECT_EQ(menu->m_LinkManager->EffectAlphaAnim()->style, UITweener::Style::PingPong);
  EXPECT_EQ(menu->m_LinkManager->m_BackGroundLines[0]->alpha(), 0.0f)
      << "only the two-material layout shows";

  h_.Tap(std::string(kMenu) + "Material_2");
  h_.Frames(2);
  EXPECT_EQ(s_.Sent("C2G_DropGuideInfoGet").size(), 1u)
      << "the whetstone has no recipe: its drop guide";
  // Opening the drop guide is not a step into another recipe, so nothing is pushed for the back
  // key to return to.
  EXPECT_EQ(menu->BackStackDepth(), 0u);
  s_.Answer("C2G_DropGuideInfoGet", G2C_DropGuideInfoGetAck{});
  h_.Frames(5);

  h_.Tap(std::string(kMenu) + "Btn_Run");
  h_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_EquipmentComposite").size(), 1u);
  // The request names the product to be made; the materials are not what is checked here.
  EXPECT_EQ(s_.Sent("C2G_EquipmentComposite")[0]->As<C2G_EquipmentComposite>().equipment_idn, 60);
}

// Effects played in order, each lasting half a second; clones remember their target.
class CraftFx : public SoundPort {
 public:
  // Logs "effect/emitter@target", so the test can tell which slot flashed. With a null target the
  // name after the @ is left empty.
  float PlayEffectEmitterClone(std::string_view effect, std::string_view emitter, float,
                               engine::GameObject* target, std::string*) override {
    played.push_back(std::string(effect) + "/" + std::string(emitter) + "@" +
                     (target != nullptr ? target->name() : ""));
    // The returned length paces the craft sequence. The test steps 0.6 seconds at a time, just
    // over this half second, so each step lets one effect finish and the next begin.
    return 0.5f;
  }
  float PlayEffectEmitterStaticName(std::string_view effect, std::string_view emitter) override {
    played.push_back(std::string(effect) + "/" + std::string(emitter));
    return 0.5f;
  }
  inline static std::vector<std::string> played;
};

TEST_F(EquipmentTabTest,
       ACraftFlashesTheMaterialsMadeOnTheWayThenMakesAndFliesThePieceIntoTheList) {
  // The edge needs a sword and an axe; the axe is made on the way from two ore and a whetstone.
  Open({Stack(10, 1), Stack(41, 2), Stack(40, 1)}, {});
  // Done after Open, which loads the base rows itself; those rows are given again together with
  // the new one. Recipe 62 needs one 10, which is held, and one 60, which is not, but the two 41
  // and the single 40 are exactly enough to make that 60 first.
  LoadTable<EquipmentInfoManager>(
      std::string(inventory_testing::kEquipmentRows) +
      R"(<Row IDN="62" ID="Edge" SocketType="Weapon" Grade="2" ProductionCost="100" ProductionCriIDN="3" )"
      R"(ReqMaterialIDN_1="10" ReqMaterialCount_1="1" ReqMaterialIDN_2="60" ReqMaterialCount_2="1"/>)");
  CraftFx::played.clear();
  SoundPort::Install(std::make_unique<CraftFx>());
  tab_->m_MenuManager->TabChange(UIPageInventoryEquipment::MENU_PRODUCT,
                                 std::make_shared<const ValueArray>(ValueArray{int32_t{62}}));
  h_.Frames(2);
  auto* menu = dynamic_cast<UIInventoryEquipmentMenuProduct*>(tab_->m_MenuManager->CurrentMenu());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->m_sprCriticalRate->alpha(), 1.0f) << "a critical craft is possible";
  EXPECT_TRUE(menu->m_BatchProductWidget->gameObject().activeSelf())
      << "the axe is made on the way";
  constexpr const char* kMenu = "**/PAGE_Inventory/Equipment/Root/Menus/Product/";
  h_.Tap(std::string(kMenu) + "Btn_Run");
  h_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_EquipmentComposite").size(), 1u);
  G2C_EquipmentCompositeAck ack;
  // The answer names the made piece and marks it as critical, which is why the last effect in the
  // log is the critical one and why the flying icon shows 62.
  ack.composite_equipment = Stack(62, 1);
  ack.is_critical_product = true;
  s_.Answer("C2G_EquipmentComposite", ack);
  h_.Frames(2);
  // The made material is the second of two, and two materials use slots 1 and 2, so the flash is
  // on Material_2. The other effects must not have started yet.
  EXPECT_EQ(CraftFx::played, (std::vector<std::string>{"UI_ItemMakeResult/Act@Material_2"}))
      << "the axe's slot flashes first";
  h_.Seconds(0.6f);
  h_.Seconds(0.6f);
  EXPECT_EQ(CraftFx::played,
            (std::vector<std::string>{"UI_ItemMakeResult/Act@Material_2", "UI_ItemMake/Act_2",
                                      "UI_ItemMakeCritical/Act"}));
  ASSERT_NE(menu->m_EquipmentCreatedAni->Equipment(), nullptr);
  EXPECT_EQ(menu->m_EquipmentCreatedAni->Equipment()->EquipmentIDN(), 62) << "the made piece flies";
  EXPECT_TRUE(menu->m_EquipmentCreatedAni->IsPlaying());
  h_.Seconds(0.6f);
  EXPECT_FALSE(menu->m_EquipmentCreatedAni->IsPlaying()) << "the flight ends and its panel hides";
  // Both positions are read from the transforms after the flight has ended, and compared with a
  // small tolerance because they are floats.
  const engine::Vector3 landed =
      menu->m_EquipmentCreatedAni->m_EquipmentWidget->transform().position();
  const engine::Vector3 end =
      menu->m_EquipmentCreatedAni->m_DefaultEndPosition->transform().position();
  EXPECT_NEAR(landed.x, end.x, 0.01f)
      << "no list row shows the new piece yet: it lands on the default end";
  EXPECT_NEAR(landed.y, end.y, 0.01f);
  // Input is locked during the sequence through a static flag, so the test waits for it to clear
  // before it ends.
  EXPECT_TRUE(h_.RunUntil([] { return !UICamera::LockInputNotify; }, 10, "input back"));
  SoundPort::Reset();
}

TEST_F(EquipmentTabTest, GradeButtonsComeFromTheHighestGradeAndRecipeRowsShowIconsAndTheirMark) {
  Open({Stack(41, 2), Stack(40, 1)}, {});
  // The extra row is told apart by its Set_IDN: the crest has to be missing from the general
  // recipes and be the only entry on the set side, although its grade and socket match those of
  // axe 60.
  LoadTable<EquipmentInfoManager>(
      std::string(inventory_testing::kEquipmentRows) +
      R"(<Row IDN="63" ID="Crest" SocketType="Weapon" Grade="2" ProductionCost="10" Set_IDN="-1" )"
      R"(ReqMaterialIDN_1="41" ReqMaterialCount_1="1"/>)");
  constexpr const char* kMenus = "**/PAGE_Inventory/Equipment/Root/Menus/";
  h_.Tap(std::string(kMenus) + "Default/Products/Product_Weapon");
  h_.Frames(2);
  auto* list =
      dynamic_cast<UIInventoryEquipmentMenuProductList*>(tab_->m_MenuManager->CurrentMenu());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_TitleIcon->spriteName(), "ico_titleWeapon");
  // What a grade button shows: its look, whether something of the grade can be made now, and
  // whether the grade is selected. EXPECT_EQ on the vector needs the equality operator.
  struct Seen {
    int variant;
    bool enabled, dot;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  // Tries one grade more than expected and stops at the first missing button. A sixth button would
  // add an entry and fail the comparison, and a missing one would leave the list short.
  for (int grade = 1; grade <= 6; ++grade) {
    auto* button = h_.Find<UIInventoryEquipmentMenuProductListGradeButton>(
        std::string(kMenus) + "ProductList/Grades/Grade_" + std::to_string(grade));
    if (button == nullptr) break;
    seen.push_back({button->Variant(), button->m_EnableIcon->color().a > 0.0f,
                    button->m_SelectedDot->alpha() > 0.0f});
  }
  // Five grades the account may make; the long first and last names take the wide looks.
  EXPECT_EQ(seen, (std::vector<Seen>{{0, false, true},
                                     {1, true, false},
                                     {1, false, false},
                                     {1, false, false},
                                     {2, false, false}}))
      << "only the axe of grade 2 can be made now";
  auto* last = h_.Find<UIInventoryEquipmentMenuProductListGradeButton>(
      std::string(kMenus) + "ProductList/Grades/Grade_5");
  EXPECT_EQ(last->m_BackGroundSpriteMulti->gameObject().GetComponent<UISprite>()->flip(),
            UIBasicSprite::Flip::Horizontally);
  h_.Tap(std::string(kMenus) + "ProductList/Grades/Grade_2");
  h_.Frames(2);
  auto* row = h_.Find<UIInventoryEquipmentMenuProductListContent>(std::string(kMenus) +
                                                                  "ProductList/Scroll/Recipe_0");
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->Equipment(), nullptr) << "a recipe shows its equipment icon";
  EXPECT_EQ(row->Equipment()->EquipmentIDN(), 60) << "the set crest is not a general recipe";
  EXPECT_TRUE(row->m_AlphaAni->enabled()) << "it can be made now: its mark pulses";
  // The set side: its own menu with the set title icon.
  ASSERT_TRUE(tab_->HandleBackKey());
  // The switch on the default menu decides what the next tap opens: the same Product_Weapon button
  // that led to the general list now leads to the set list. The back step before it was needed to
  // reach this menu again.
  h_.Tap(std::string(kMenus) + "Default/Multi/Btn_Set");
  h_.Tap(std::string(kMenus) + "Default/Products/Product_Weapon");
  h_.Frames(2);
  auto* sets = dynamic_cast<UIInventoryEquipmentMenuProducListSetEquipment*>(
      tab_->m_MenuManager->CurrentMenu());
  ASSERT_NE(sets, nullptr);
  EXPECT_EQ(sets->m_TitleIcon->spriteName(), "ico_titleWeapon_2");
  ASSERT_EQ(sets->EquipmentInfoList().size(), 1u);
  EXPECT_EQ(sets->EquipmentInfoList()[0]->IDN, 63);
}

TEST_F(EquipmentTabTest, TheCraftingMenusLeadFromASocketToAGradeToARecipeAndBack) {
  Open({Stack(41, 2), Stack(40, 1)}, {});
  constexpr const char* kMenus = "**/PAGE_Inventory/Equipment/Root/Menus/";
  h_.Tap(std::string(kMenus) + "Default/Products/Product_Weapon");
  h_.Frames(2);
  auto* list =
      dynamic_cast<UIInventoryEquipmentMenuProductList*>(tab_->m_MenuManager->CurrentMenu());
  ASSERT_NE(list, nullptr);
  // The choice is between the highest grade and grade 1. It does not stop at grade 2, although
  // recipe 60 of that grade can be made with what is held.
  EXPECT_EQ(list->Grade(), 1) << "the maul of the highest grade cannot be made now";
  list->OnChangeGradeClicked(2);
  ASSERT_EQ(list->EquipmentInfoList().size(), 1u);
  EXPECT_EQ(list->EquipmentInfoList()[0]->IDN, 60);
  // Frames are run so that the rows on screen follow the new grade before Recipe_0 is tapped.
  h_.Frames(2);
  h_.Tap(std::string(kMenus) + "ProductList/Scroll/Recipe_0");
  h_.Frames(2);
  auto* product =
      dynamic_cast<UIInventoryEquipmentMenuProduct*>(tab_->m_MenuManager->CurrentMenu());
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->Recipe()->IDN, 60);
  ASSERT_TRUE(tab_->HandleBackKey());
  // The same menu object as before comes back, not a new one, so the grade picked on it is still
  // there.
  EXPECT_EQ(tab_->m_MenuManager->CurrentMenu(), list);
  EXPECT_EQ(list->Grade(), 2) << "a forward change keeps the grade";
  ASSERT_TRUE(tab_->HandleBackKey());
  EXPECT_EQ(tab_->m_MenuManager->CurrentMenu()->m_MenuName, "Default");
  // At the first menu there is no step left, and false tells the caller that the back key was not
  // used here.
  EXPECT_FALSE(tab_->HandleBackKey());
}

TEST(EquipmentRecipeGrade, AListOpensOnTheHighestGradeOnlyWhenItCanBeMadeNow) {
  inventory_testing::LoadEquipmentRows();
  inventory_testing::HoldEquipment({Stack(41, 10), Stack(40, 1)}, {});
  // Ten of 41 and one of 40 are enough for the recipe of grade 3. With a limit of 2, grade 2
  // becomes the highest, and its recipe 60 can be made too, so 2 is chosen.
  EXPECT_EQ(UIInventoryEquipmentMenuProductList::ChooseGrade(eEQUIP_SOCKET_TYPE::Weapon, 5), 3);
  EXPECT_EQ(UIInventoryEquipmentMenuProductList::ChooseGrade(eEQUIP_SOCKET_TYPE::Weapon, 2), 2)
      << "grade 3 is above the limit";
  inventory_testing::HoldEquipment({Stack(41, 9)}, {});
  // With nine of 41 and no 40, the highest grade cannot be made and the choice falls to 1. A
  // socket without recipes gives 1 as well, so the result is a usable grade in each of these
  // cases.
  EXPECT_EQ(UIInventoryEquipmentMenuProductList::ChooseGrade(eEQUIP_SOCKET_TYPE::Weapon, 5), 1);
  EXPECT_EQ(UIInventoryEquipmentMenuProductList::ChooseGrade(eEQUIP_SOCKET_TYPE::Armor, 5), 1)
      << "no armour recipe";
  inventory_testing::HoldEquipment({Stack(41, 2), Stack(40, 1)}, {});
  // Both weapon recipes are listed, whether they can be made or not. Two of 41 and one of 40
  // suffice for 60 only, which puts it ahead of the recipe of grade 3.
  const auto recipes = EquipmentRecipes(eEQUIP_SOCKET_TYPE::Weapon, false, 5, 0);
  ASSERT_EQ(recipes.size(), 2u);
  EXPECT_EQ(recipes[0]->IDN, 60) << "what can be made now comes first, before the higher grade";
}

TEST(EquipmentRecipeSlots, OneTwoAndThreeMaterialsUseTheirOwnSlots) {
  struct Case {
    int count, index, slot;
  };
  // The layouts lie one after another: slot 0 for one material, 1 and 2 for two, 3 to 5 for three.
  // The first slot is count * (count - 1) / 2, so the third of three materials is 3 + 2 = 5. A
  // fourth material has no layout, and an index at or past the count has no slot; both give -1.
  for (const Case c : {Case{1, 0, 0}, Case{2, 0, 1}, Case{2, 1, 2}, Case{3, 0, 3}, Case{3, 2, 5},
                       Case{4, 0, -1}, Case{2, 2, -1}}) {
    EXPECT_EQ(UIInventoryEquipmentMenuProduct::GetChildDummyByMeterialCount(c.count, c.index),
              c.slot)
        << c.count << "/" << c.index;
  }
}

}  // namespace
