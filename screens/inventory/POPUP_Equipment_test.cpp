// The equipment popup through the real hit-test: the action buttons per kind, a dissolve with and
// without the count popup, the equip level check handing the choice back, and an unequip that
// first fetches the drop information and then pays its cost.
#include "screens/inventory/POPUP_Equipment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "engine/ui/UISprite.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "screens/inventory/EquipmentScene_test.h"
#include "screens/inventory/UIHaveItemInfo.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"

#include <map>

#include "kvl/testing/StringTable.h"

namespace {

using inventory_testing::Piece;
using inventory_testing::Stack;
using M = POPUP_Equipment::eMANAGE_MODE;

// Prefix for the widget paths of this popup. It ends in a slash, so a test appends a child name
// directly: kFrame plus "Btn_Sell" is a full path.
constexpr const char* kFrame = "UIRoot/PopupRoot/POPUP_Equipment/Frame/";

// Shared scene for the tests below. Card 101 is level 3 and wears piece -5, a copy of equipment 10
// with upgrade 2, in its weapon socket and nothing in the others. The player holds one of
// equipment 10, three of 11, two of 41 and the separate piece -8 of equipment 20. The numbers
// expected in the tests come from this setup, so changing one here changes what they must expect.
class EquipmentPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a scene
    // that did not start.
    ASSERT_TRUE(s_.Start());
    inventory_testing::LoadEquipmentRows();
    CS_CardData card;
    card.card_idn = 101;
    card.level = 3;
    // The negative id marks this one piece and comes back in the unequip request as expand_idn -5;
    // the 2 is the upgrade that the icon must show.
    CS_EquipmentExpandData worn = Piece(-5, 10, 2);
    worn.socket_type = eEQUIP_SOCKET_TYPE::Weapon;
    card.equipment_list = std::vector<CS_EquipmentExpandData>{worn};
    inventory_testing::InventoryScene::Login({}, {}, eInventoryUI_Top::_ALL_, {}, {card});
    inventory_testing::SetEquipmentConfig(inventory_testing::EquipmentConfig());
    inventory_testing::HoldEquipment({Stack(10, 1), Stack(11, 3), Stack(41, 2)}, {Piece(-8, 20)});
    inventory_testing::CaptureEquipmentRequests(s_);
  }
  // True when the button exists and its own active flag is set. A button that is not found also
  // gives false, and a hidden parent is not noticed.
  bool Active(const char* button) const {
    auto* sprite = h_.Find<UISprite>(std::string(kFrame) + button);
    return sprite != nullptr && sprite->gameObject().activeSelf();
  }
  PopupBase* Popup() const { return PopupManager::Instance()->CurrentPopup(); }
  // Takes down the current popup, if there is one, and runs ten frames so that the next case of a
  // loop starts from a settled screen.
  void Close() {
    if (Popup() != nullptr) Popup()->CloseDontCallback();
    h_.Frames(10);
  }

  // Must stay declared before s_, which is constructed from it: members are built in declaration
  // order and destroyed in reverse, so the harness outlives the scene.
  engine::testing::Harness h_;
  inventory_testing::InventoryScene s_{h_};
  // One entry per callback run, holding the button id and its parameters. Checking for size 1
  // therefore also shows that the callback did not fire twice.
  std::vector<std::pair<int, ValueArray>> closed_;
  // The returned callback holds a pointer to the fixture and writes into closed_, so it may only
  // run while the fixture is alive.
  delegatePopupCallback Record() {
    return [this](int btnId, const ValueArray& params) { closed_.emplace_back(btnId, params); };
  }
};

// Opens one item of each kind from the inventory and checks every button in the list, shown or
// hidden, so an extra button fails the test as much as a missing one.
TEST_F(EquipmentPopupTest, TheActionButtonsFollowTheKind) {
  struct Case {
    int32_t idn;
    const char* first;
    const char* second;
  };
  const Case cases[] = {{10, "Btn_Dissolve", "Btn_Recipe"},
                        {11, "Btn_Sell", "Btn_Recipe"},
                        {41, "Btn_Sell", "Btn_DropGuide"}};
  // Btn_Equip is in this list although no case expects it: opened from the inventory, the popup
  // must not offer to equip.
  const char* all[] = {"Btn_Dissolve", "Btn_Sell", "Btn_DropGuide", "Btn_Recipe", "Btn_Equip"};
  // Looked up with at(), which throws on a missing key, so any button named in the cases above
  // needs an entry here. Btn_Equip needs none because it is never expected.
  const std::map<std::string, std::string> captions = {{"Btn_Dissolve", "Dissolve"},
                                                       {"Btn_Sell", "Sell"},
                                                       {"Btn_DropGuide", "Where to get"},
                                                       {"Btn_Recipe", "Recipe"}};
  LoadEnglishStringTable();  // the buttons read as the player reads them
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idn);
    POPUP_Equipment::OpenPopupInInventory(c.idn, 0, nullptr, nullptr);
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    for (const char* button : all) {
      // The names are compared as std::string because == on two const char* would compare
      // addresses. For 11, Btn_Sell and Btn_Recipe must be active and the other three must not.
      EXPECT_EQ(Active(button), std::string(button) == c.first || std::string(button) == c.second)
          << button;
    }
    for (const char* shown : {c.first, c.second})
      EXPECT_EQ(s_.Label(std::string(kFrame) + shown + "/Text"), captions.at(shown));
    if (c.idn == 10) {
      const std::string body = std::string(kFrame) + "Target/Information/Equipment/";
      EXPECT_EQ(s_.Label(body + "Btn_Upgrade/Label"), "Upgrade");
      EXPECT_EQ(s_.Label(body + "Btn_Jewel/Label"), "Jewels");
    }
    Close();
  }
  // The table is shared beyond this fixture. Other tests expect raw keys such as
  // POPUP_Equipment_CannotEquipLevel as label text, so the English strings must not stay loaded.
  KVL::ClientStringData::ClearInstance();
}

// Checks two layouts in turn: resource 41 from the inventory with its list of products, then the
// worn sword with its socket lines.
TEST_F(EquipmentPopupTest, AResourceListsWhatItMakesAsEquipmentIconsAndAPieceShowsItsSockets) {
  POPUP_Equipment::OpenPopupInInventory(41, 0, nullptr, nullptr);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  const std::string product =
      std::string(kFrame) + "Target/Information/Resource/Table/1_Product/Grid/";
  // Collected in row order and compared as a whole, so the right products in the wrong order fail
  // as well.
  std::vector<int> made;
  for (const char* row : {"00", "01"}) {
    auto* item = h_.Find<UIPopupEquipmentMakeEquipment>(product + row);
    ASSERT_NE(item, nullptr) << row;
    ASSERT_NE(item->Equipment(), nullptr) << "an equipment icon, not a name";
    made.push_back(item->Equipment()->EquipmentIDN());
  }
  EXPECT_EQ(made, (std::vector<int>{61, 60}))
      << "the maul and the axe take ore, in the order the table gives them";
  EXPECT_FALSE(h_.Find(product + "Template")->activeSelf()) << "the template row is put away";
  Close();
  // The worn sword: its one jewel on the first socket line, the second line empty, the third
  // absent.
  CS_CardData* card = PlayerCardData::Instance().GetCard(101);
  card->equipment_list->front().equipment_resource_list =
      std::vector<CS_EquipmentResourceData>{CS_EquipmentResourceData::Make(1, 50)};
  POPUP_Equipment::OpenPopupEquiped(101, nullptr, eEQUIP_SOCKET_TYPE::Weapon,
                                    eBattleMode::WorldDungeon, true, nullptr, nullptr);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  auto* info = h_.Find<UIHaveItemInfo>(std::string(kFrame) + "Equiped/ItemInfo");
  ASSERT_NE(info, nullptr);
  // Exactly two lines, one per jewel slot. This has to be a fatal check because the lines are
  // indexed below.
  ASSERT_EQ(info->m_ResourceInfo.size(), 2u);
  EXPECT_TRUE(info->m_ResourceInfo[0]->gameObject().activeSelf());
  // Builds the expected text through the same localisation and colour calls, so the comparison
  // holds whether or not a string table is loaded.
  const std::string empty =
      UIColor::GetColorizePreSetString(GlobalData::GetLocalizeText("TOOLTIP_SocketResource_Empty"),
                                       UIColor::eCOLOR_PRE_SET::BeigeWeak);
  EXPECT_NE(info->m_ResourceInfo[0]->m_SocketDescription->text(), empty) << "the ruby in socket 1";
  EXPECT_TRUE(info->m_ResourceInfo[1]->gameObject().activeSelf()) << "two jewel slots";
  EXPECT_EQ(info->m_ResourceInfo[1]->m_SocketDescription->text(), empty);
  // ItemIcon has to be narrowed to UI_Equip to read the upgrade; the cast gives null for another
  // kind of icon, which the next check catches.
  auto* icon = dynamic_cast<UI_Equip*>(info->ItemIcon());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->UpgradeValue(), 2) << "the worn piece's upgrade on its icon";
}

// Equipment 10 is held once, so the tap on dissolve must lead straight to the message popup, and
// answering that must send one request for one piece.
TEST_F(EquipmentPopupTest, OneHeldPieceDissolvesAfterTheConfirmationOnly) {
  POPUP_Equipment::OpenPopupInInventory(10, 0, nullptr, nullptr);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Tap(std::string(kFrame) + "Btn_Dissolve");
  // Waits for the second popup, the one raised by the tap; the checks on Popup() would otherwise
  // still look at the equipment popup.
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  EXPECT_EQ(Popup()->PopupName(), "POPUP_Message") << "no count popup for a single piece";
  s_.shell.Answer(2, 1);
  h_.Frames(2);
  const auto sent = s_.Sent("C2G_EquipmentDissolve");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->As<C2G_EquipmentDissolve>().equipment_idn, 10);
  // The popup was opened with 0 in the place where a separate piece passes its own id, and the
  // request must carry that 0 on.
  EXPECT_EQ(sent[0]->As<C2G_EquipmentDissolve>().expand_idn, 0);
  EXPECT_EQ(sent[0]->As<C2G_EquipmentDissolve>().count, 1);
}

// Runs the same tap on both sides of the limit: level 2 is refused with an alarm and an open
// popup, level 3 closes the popup and reports the choice through the callback.
TEST_F(EquipmentPopupTest, TheEquipCheckLetsAnEqualLevelThroughAndHandsTheChoiceBack) {
  struct Case {
    int level;
    bool equips;
  };
  for (const Case c : {Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.level);
    // closed_ belongs to the fixture and lives across the loop, so an entry from an earlier case
    // would falsify the size checks.
    closed_.clear();
    PlayerCardData::Instance().GetCard(101)->level = static_cast<int16_t>(c.level);
    // The armour piece: the card wears nothing in that socket.
    POPUP_Equipment::OpenPopupEquip(20, -8, 101, nullptr, eBattleMode::WorldDungeon, nullptr,
                                    Record());
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    EXPECT_FALSE(h_.Find<UIPopupEquipment>(std::string(kFrame) + "Equiped")
                     ->m_Frame->gameObject()
                     .activeSelf())
        << "no compare view without a worn piece";
    s_.TapClosing(std::string(kFrame) + "Btn_Equip");
    h_.Frames(10);
    // Accepted: one callback with two parameters, the second being the id of the chosen piece, -8.
    if (c.equips) {
      ASSERT_EQ(closed_.size(), 1u);
      EXPECT_EQ(closed_[0].first, static_cast<int>(POPUP_Equipment::eCLOSE_TYPE::EquipEquipment));
      ASSERT_EQ(closed_[0].second.size(), 2u);
      EXPECT_EQ(*closed_[0].second[1].As<int32_t>(), -8);
    } else {
      EXPECT_TRUE(closed_.empty());
      EXPECT_EQ(s_.Label("**/Alarm/Frame/Text"), "POPUP_Equipment_CannotEquipLevel");
      // The refusal left the popup open, so it has to be taken down here before the loop goes on.
      Close();
    }
  }
}

// Follows two round trips in order: the tap asks only for drop information, its answer brings up
// the cost message, and confirming that sends the unequip itself.
TEST_F(EquipmentPopupTest, AnUnequipFetchesTheDropInformationThenPaysItsCost) {
  POPUP_Equipment::OpenPopupEquiped(101, nullptr, eEQUIP_SOCKET_TYPE::Weapon,
                                    eBattleMode::WorldDungeon, true, nullptr, Record());
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Tap(std::string(kFrame) + "Equiped/Btn_UnEquip");
  h_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_CardExtractionDropExpGet").size(), 1u)
      << "the stale drop information comes first";
  // A default answer is enough to let the flow continue to the cost message.
  s_.Answer("C2G_CardExtractionDropExpGet", G2C_CardExtractionDropExpGetAck{});
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  ASSERT_NE(s_.shell.Message(), nullptr);
  ASSERT_EQ(s_.shell.Message()->m_RewardList.size(), 1u);
  EXPECT_EQ(s_.shell.Message()->m_RewardList[0].reward_count, 100) << "the grade's unequip cost";
  s_.shell.Answer(2, 1);
  h_.Frames(2);
  const auto sent = s_.Sent("C2G_EquipmentUnEquip");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->As<C2G_EquipmentUnEquip>().card_idn, 101);
  EXPECT_EQ(sent[0]->As<C2G_EquipmentUnEquip>().expand_idn, -5);
  EXPECT_FALSE(sent[0]->As<C2G_EquipmentUnEquip>().use_membership);
  // One ack object serves both answers: first with an error code, then reset to None and filled
  // with the returned stack.
  G2C_EquipmentUnEquipAck ack;
  ack.error_code = eCommonError::MembershipUseFailed;
  s_.Answer("C2G_EquipmentUnEquip", ack);
  h_.Frames(5);
  EXPECT_TRUE(closed_.empty()) << "an answer with an error leaves the popup open";
  ack.error_code = eCommonError::None;
  ack.equipment_data = Stack(10, 2);
  s_.Answer("C2G_EquipmentUnEquip", ack);
  h_.Frames(10);
  // Exactly one entry after both answers: the failed one added nothing and the successful one
  // closed the popup once.
  ASSERT_EQ(closed_.size(), 1u);
  EXPECT_EQ(closed_[0].first, static_cast<int>(POPUP_Equipment::eCLOSE_TYPE::UnEquiped));
}

}  // namespace

namespace {

TEST_F(EquipmentPopupTest, EachLayoutPutsItsPanelsAndTheCloseButtonOnItsAnchors) {
  // Each case carries its own opening call because the inventory and equip entry points take
  // different arguments.
  struct Case {
    const char* what;
    std::function<void()> open;
    const char* target;  // the anchor of the target panel; null when it hides
    const char* worn;    // the anchor of the worn panel; null when it hides
    // Needed in every case, since the close button is visible in all layouts and its anchor is
    // looked up without a null check.
    const char* close;
  };
  const std::vector<Case> cases = {
      {"one piece from the inventory",
       [this] { POPUP_Equipment::OpenPopupInInventory(11, 0, nullptr, Record()); },
       "Anchor_InInventory", nullptr, "Anchor_InInventoryClose"},
      {"a weapon for a card that wears one: compare",
       [this] {
         // Card 101 already wears a weapon, so offering weapon 11 must show both side by side.
         POPUP_Equipment::OpenPopupEquip(11, 0, 101, nullptr, eBattleMode::WorldDungeon, nullptr,
                                         Record());
       },
       "Anchor_CompareLeft", "Anchor_CompareRight", "Anchor_CompareClose"},
      {"armour for a card that wears none",
       [this] {
         POPUP_Equipment::OpenPopupEquip(20, -8, 101, nullptr, eBattleMode::WorldDungeon, nullptr,
                                         Record());
       },
       "Anchor_InInventory", nullptr, "Anchor_InInventoryClose"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    // Reads the anchor from the open popup, so the expectations follow the template when it is
    // moved instead of repeating coordinates.
    const auto at = [&](const char* anchor) {
      return h_.Find<engine::Transform>(std::string(kFrame) + anchor)->position();
    };
    auto* target = h_.Find<UIPopupEquipment>(std::string(kFrame) + "Target");
    auto* worn = h_.Find<UIPopupEquipment>(std::string(kFrame) + "Equiped");
    EXPECT_EQ(target->transform().position(), at(c.target));
    // The worn panel's root can still be found while the panel is hidden; its m_Frame is what gets
    // switched off, so visibility is read there and the position is compared only when it shows.
    EXPECT_EQ(worn->m_Frame->gameObject().activeSelf(), c.worn != nullptr);
    if (c.worn != nullptr) {
      EXPECT_EQ(worn->transform().position(), at(c.worn));
    }
    EXPECT_EQ(h_.Find<engine::Transform>(std::string(kFrame) + "Btn_Close")->position(),
              at(c.close));
    Close();
  }
}

}  // namespace

namespace {

// Opens the same worn sword in two modes. Only the arena lab may show the jewel buttons, and a
// choice made there has to end up on the piece's record without a request.
TEST_F(EquipmentPopupTest, TheArenaLabsWornPieceOffersAJewelPerSocketAndKeepsTheChoiceOnItsRecord) {
  const std::string row = std::string(kFrame) + "Equiped/Information/Equipment/TwoJewels/";
  // Unlike Active, this looks at the whole parent chain, because the socket buttons sit inside a
  // row that can itself be hidden.
  const auto shown = [&](const std::string& path) {
    const auto* t = h_.Find<engine::Transform>(path);
    return t != nullptr && t->gameObject().activeInHierarchy();
  };
  struct Case {
    const char* what;
    eBattleMode mode;
    bool socket1;
    bool socket2;
  };
  // The card wears the sword (two jewel slots) in its weapon socket.
  for (const Case& c : {Case{"the arena lab", eBattleMode::ArenaLab, true, true},
                        Case{"a world dungeon", eBattleMode::WorldDungeon, false, false}}) {
    SCOPED_TRACE(c.what);
    POPUP_Equipment::OpenPopupEquiped(101, nullptr, eEQUIP_SOCKET_TYPE::Weapon, c.mode, true,
                                      nullptr, Record());
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(30);
    EXPECT_EQ(shown(row + "Btn_Socket1"), c.socket1);
    EXPECT_EQ(shown(row + "Btn_Socket2"), c.socket2);
    if (c.socket1) {
      // Nothing on offer: a toast, the socket remembered.
      h_.Tap(row + "Btn_Socket2");
      h_.Frames(2);
      EXPECT_EQ(s_.Label("**/Alarm/Frame/Text"), "POPUP_Equipment_JewelNotOffer");
      // The tap on Btn_Socket2 must have stored position 2 even though no jewel was offered; the
      // selection that follows relies on it, as it passes only the resource id.
      auto* panel = h_.Find<UIPopupEquipment>(std::string(kFrame) + "Equiped");
      EXPECT_EQ(panel->m_Information->PendingSocketPosition(), 2);
      // The confirmed jewel goes onto the lent piece's record at that socket, nothing is sent.
      panel->m_Information->OnEquipJewelSelected(50);
      const CS_EquipmentExpandData* lent = panel->GetEquipExpandData();
      ASSERT_NE(lent, nullptr);
      // The list is optional, so its presence is checked before its size is read.
      ASSERT_TRUE(lent->equipment_resource_list.has_value());
      ASSERT_EQ(lent->equipment_resource_list->size(), 1u);
      EXPECT_EQ((*lent->equipment_resource_list)[0].position, 2);
      EXPECT_EQ((*lent->equipment_resource_list)[0].resource_idn, 50);
      EXPECT_TRUE(s_.requests.empty());
    }
    Close();
  }
}

}  // namespace

namespace {

// A piece shown in the arena lab is a lent copy: its popup offers no sale, dissolve, recipe or
// drop guide, which would act on the player's own stock of that equipment; elsewhere they stay.
TEST_F(EquipmentPopupTest, TheArenaLabOffersNothingThatActsOnThePlayersOwnStock) {
  struct Case {
    const char* what;
    eBattleMode mode;
    int32_t idn;
    // A list rather than two fixed names, because the world dungeon shows two buttons and the
    // arena lab one.
    std::vector<const char*> shown;
  };
  const Case cases[] = {
      {"dissolvable, world dungeon", eBattleMode::WorldDungeon, 10, {"Btn_Dissolve", "Btn_Equip"}},
      {"dissolvable, arena lab", eBattleMode::ArenaLab, 10, {"Btn_Equip"}},
      {"sellable, world dungeon", eBattleMode::WorldDungeon, 11, {"Btn_Sell", "Btn_Equip"}},
      {"sellable, arena lab", eBattleMode::ArenaLab, 11, {"Btn_Equip"}},
  };
  // Btn_DropGuide and Btn_Recipe appear in no case: even in a world dungeon, opening for equipping
  // hides the recipe that the inventory view shows for 10 and 11.
  const char* all[] = {"Btn_Dissolve", "Btn_Sell", "Btn_DropGuide", "Btn_Recipe", "Btn_Equip"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    POPUP_Equipment::OpenPopupEquip(c.idn, 0, 101, c.mode, nullptr, Record());
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    for (const char* button : all) {
      // Compares text, not pointers, as the names come from separate arrays. For 10 in the arena
      // lab only Btn_Equip gives true.
      const bool expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const char* b) {
                              return std::string(b) == button;
                            }) != c.shown.end();
      EXPECT_EQ(Active(button), expected) << button;
    }
    Close();
  }
}

}  // namespace
