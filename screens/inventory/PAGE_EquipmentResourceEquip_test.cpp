// The jewel page: where a pick goes (free slots in order, the slot choice when full, the one-slot
// piece), the count left of a jewel, taking a pick back, and the request with its confirmation
// when it replaces a socketed jewel.
#include "screens/inventory/PAGE_EquipmentResourceEquip.h"

#include <gtest/gtest.h>

#include "kvl/testing/StringTable.h"

#include <algorithm>

#include "engine/ui/UIPath.h"
#include "screens/inventory/EquipmentScene_test.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "ui/SoundPort.h"

namespace {

using inventory_testing::Piece;
using inventory_testing::Stack;

// The piece is taken by value, so the caller's copy stays as it was. Its whole jewel list is
// replaced by the one entry, so calling this twice on a piece keeps just the later jewel.
CS_EquipmentExpandData WithJewel(CS_EquipmentExpandData piece, uint8_t position, int32_t jewel) {
  piece.equipment_resource_list =
      std::vector<CS_EquipmentResourceData>{CS_EquipmentResourceData::Make(position, jewel)};
  return piece;
}

// Fixture for one jewel page in a scene with two kinds of target: piece 10 with two jewel slots
// and piece 11 with one. The held jewels are 50, the ruby, and 51, the opal. A test calls Open
// first, because page_ is null until then.
class JewelPageTest : public ::testing::Test {
 protected:
  // The ASSERT macros return from the function they stand in, which is why this one is void and
  // hands the page back through page_. english_ is read here only, so a test that wants real
  // captions sets it before calling.
  void Open(ValueArray params, std::vector<CS_EquipmentExpandData> pieces, int32_t rubies = 2) {
    ASSERT_TRUE(s_.Start());
    inventory_testing::LoadEquipmentRows();
    inventory_testing::InventoryScene::Login({}, {});
    inventory_testing::HoldEquipment({Stack(10, 1), Stack(11, 1), Stack(50, rubies), Stack(51, 1)},
                                     pieces);
    inventory_testing::CaptureEquipmentRequests(s_);
    if (english_) LoadEnglishStringTable();  // the scene empties it again
    ASSERT_TRUE(s_.Load("PAGE_EquipmentResourceEquip", std::move(params)));
    h_.Frames(2);
    page_ = h_.Find<PAGE_EquipmentResourceEquip>("**/PageRoot/PAGE_EquipmentResourceEquip");
    ASSERT_NE(page_, nullptr);
  }
  std::vector<std::pair<int, int32_t>> Ready() const {
    std::vector<std::pair<int, int32_t>> ready;
    for (const auto& r : page_->ReadyList()) {
      // The ready list can keep an entry for a position whose jewel was taken back, with no jewel
      // idn in it, so such entries are left out. What remains keeps the list's own order, not the
      // order of the slots.
      if (r.equip_resource_idn > 0) ready.emplace_back(r.equip_position, r.equip_resource_idn);
    }
    return ready;
  }
  void TapSlot(int position) {
    h_.Tap("**/PAGE_EquipmentResourceEquip/Slot_" + std::to_string(position));
  }
  // Whether the change cover asks which slot a pick replaces: one marker over each slot.
  bool IsChoosingSlot() const { return page_->m_UIChangeCover->ShownCount() == 2; }
  // A tap on the cover's marker over that slot.
  void TapMarker(int position) {
    // Positions count from 1 and the cover's markers from 0, so the marker for slot 1 is number 0.
    engine::GameObject* marker = page_->m_UIChangeCover->GetFocusCover(position - 1);
    ASSERT_NE(marker, nullptr);
    h_.Frames(1);
    engine::Vector2 point;
    ASSERT_TRUE(UIPath::ScreenPointOf(*marker, point));
    // Asking first whether a click would land makes a marker that can't be tapped fail here with
    // its reason, not later as a jewel missing from the ready list.
    ASSERT_EQ(UIPath::WhyNoClick(*marker, point), "");
    h_.TapAt(point);
  }

  engine::testing::Harness h_;
  inventory_testing::InventoryScene s_{h_};
  PAGE_EquipmentResourceEquip* page_ = nullptr;
  bool english_ = false;  // the shown texts are the player's
};

using Slots = std::vector<std::pair<int, int32_t>>;

TEST_F(JewelPageTest, ARowsChooseButtonReadiesItsJewelAndTheButtonsReadTheirCaptions) {
  english_ = true;
  Open({10, 0, 0}, {});
  const std::string page = "**/PAGE_EquipmentResourceEquip/";
  EXPECT_EQ(s_.Label(page + "Btn_Equip/Text"), "Set");
  EXPECT_EQ(s_.Label(page + "Btn_Reset/Text"), "Reset");
  EXPECT_EQ(s_.Label(page + "List/Jewel_1/Btn_Select/Text"), "Choose");
  h_.Tap(page + "List/Jewel_1/Btn_Select");
  h_.Frames(1);
  EXPECT_EQ(Ready(), (Slots{{1, 50}})) << "the ruby of the second row, in the first free slot";
  KVL::ClientStringData::ClearInstance();
}

// With two rubies held, replacing slot 1 turns 51 into 50 in its existing entry, so the order of
// the list stays. Both rubies are then offered, 2 of 2, and the next pick of 50 ends before the
// slot question is asked.
TEST_F(JewelPageTest, PicksFillTheFreeSlotsInOrderThenTheChosenSlotIsReplaced) {
  Open({10, -1, 0}, {Piece(-1, 10)});
  page_->OnClickedReadyResourceEquipSlot(51);
  page_->OnClickedReadyResourceEquipSlot(50);
  EXPECT_EQ(Ready(), (Slots{{1, 51}, {2, 50}}));
  page_->OnClickedReadyResourceEquipSlot(50);
  ASSERT_TRUE(IsChoosingSlot()) << "both slots hold a jewel";
  TapMarker(1);
  h_.Frames(1);
  EXPECT_FALSE(IsChoosingSlot());
  EXPECT_EQ(Ready(), (Slots{{1, 50}, {2, 50}}));
  EXPECT_EQ(page_->GetOfferResourceCount(50), 2);
  page_->OnClickedReadyResourceEquipSlot(50);
  EXPECT_FALSE(IsChoosingSlot()) << "both rubies are placed: the row has nothing left";
  TapSlot(2);
  h_.Frames(1);
  EXPECT_EQ(Ready(), (Slots{{1, 50}})) << "a tap on a ready slot takes the jewel back";
}

// Slot 1 starts with a socketed jewel and no ready entry. The first pick goes to slot 2, so
// choosing slot 1 afterwards adds a second entry behind it, and the expected list reads 2 before
// 1.
TEST_F(JewelPageTest, ASocketedSlotIsSkippedAndReplacingItAsksFirst) {
  Open({10, -1, 0}, {WithJewel(Piece(-1, 10), 1, 51)});
  page_->OnClickedReadyResourceEquipSlot(50);
  EXPECT_EQ(Ready(), (Slots{{2, 50}}));
  page_->OnClickedReadyResourceEquipSlot(50);
  ASSERT_TRUE(IsChoosingSlot()) << "slot 1 holds a socketed jewel, slot 2 a ready one";
  TapMarker(1);
  h_.Frames(1);
  EXPECT_EQ(Ready(), (Slots{{2, 50}, {1, 50}}));
  h_.Tap("**/PAGE_EquipmentResourceEquip/Btn_Equip");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  EXPECT_EQ(s_.shell.MessageText(), "PAGE_EquipmentResourceEquip_AlreadyEquipedResourceExist");
  s_.shell.Answer(2, 0);
  EXPECT_TRUE(s_.Sent("C2G_EquipmentResourceEquip").empty()) << "no: nothing sent";

  h_.Tap("**/PAGE_EquipmentResourceEquip/Btn_Reset");
  // After the reset the pick lands in the free slot 2 again, so this request replaces nothing and
  // goes out without the question.
  page_->OnClickedReadyResourceEquipSlot(50);
  h_.Tap("**/PAGE_EquipmentResourceEquip/Btn_Equip");
  h_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_EquipmentResourceEquip").size(), 1u)
      << "nothing socketed is replaced: sent at once";
  const auto& request = s_.Sent("C2G_EquipmentResourceEquip")[0]->As<C2G_EquipmentResourceEquip>();
  EXPECT_EQ(request.expand_idn, -1);
  ASSERT_EQ(request.resource_list.size(), 1u);
  EXPECT_EQ(request.resource_list[0].equip_position, 2);
  EXPECT_EQ(request.resource_list[0].equip_resource_idn, 50);
}

// With one slot there is nothing to choose, so the second pick replaces the first without the
// change cover. A direct call for position 2 is ignored because it lies above the piece's single
// slot.
TEST_F(JewelPageTest, AOneSlotPieceAlwaysTakesThePickInTheFirstSlotAndLocksTheSecond) {
  Open({11, 0, 0}, {});
  page_->OnClickedReadyResourceEquipSlot(50);
  page_->OnClickedReadyResourceEquipSlot(51);
  EXPECT_EQ(Ready(), (Slots{{1, 51}}));
  EXPECT_NE(s_.Label("**/PAGE_EquipmentResourceEquip/Slot_2/StateText")
                .find("PAGE_EquipmentResourceEquip_SlotLock"),
            std::string::npos);
  page_->SetEquipReadyResource(2, 50);
  EXPECT_EQ(Ready(), (Slots{{1, 51}})) << "no position above the piece's jewel slots";
}

TEST_F(JewelPageTest, NothingReadyIsRefusedAndAStackPieceFollowsItsNewExpandIdn) {
  Open({10, 0, 0}, {});
  h_.Tap("**/PAGE_EquipmentResourceEquip/Btn_Equip");
  h_.Frames(2);
  EXPECT_EQ(s_.Label("**/Alarm/Frame/Text"), "PAGE_EquipmentResourceEquip_EquipReadyResourceEmpty");
  EXPECT_TRUE(s_.Sent("C2G_EquipmentResourceEquip").empty());
  page_->OnClickedReadyResourceEquipSlot(51);
  h_.Tap("**/PAGE_EquipmentResourceEquip/Btn_Equip");
  h_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_EquipmentResourceEquip").size(), 1u);
  // The inventory's memory is set to the same piece, since the page moves the remembered expand
  // idn along only when its own equipment idn is the one remembered.
  PAGE_Inventory::PageInventoryMemory().OpenPopupEquipmentIDN = 10;
  // The new individual piece is put into the player data before the answer arrives, so the page
  // finds record -60 when it redraws for the new expand idn.
  PlayerEquipData::Instance().UpdateEquipmentExpandData(WithJewel(Piece(-60, 10), 1, 51));
  G2C_EquipmentResourceEquipAck ack;
  ack.equipment_idn = 10;
  ack.expand_idn = -60;
  s_.Answer("C2G_EquipmentResourceEquip", ack);
  h_.Frames(60);
  EXPECT_EQ(page_->CurrentExpandIDN(), -60);
  EXPECT_EQ(PAGE_Inventory::PageInventoryMemory().OpenPopupEquipmentExpandIDN, -60);
  EXPECT_TRUE(Ready().empty());
  EXPECT_EQ(s_.Label("**/PAGE_EquipmentResourceEquip/Slot_1/StateText"), "");
  // The inventory memory outlives this page, so it is cleared for the tests that follow.
  PAGE_Inventory::PageInventoryMemory().ClearIDN();
}

// The jewel effects in order, each lasting half a second.
class JewelFx : public SoundPort {
 public:
  float PlayEffectEmitterClone(std::string_view effect, std::string_view emitter, float,
                               engine::GameObject*, std::string* name) override {
    played.push_back(std::string(effect) + "/" + std::string(emitter));
    // The clone name is filled in only while the caller's string is empty. A later stop is
    // recorded under that name, as "stop Act_clone".
    if (name != nullptr && name->empty()) *name = std::string(emitter) + "_clone";
    return 0.5f;
  }
  void StopEffect(std::string_view clone) override {
    played.push_back("stop " + std::string(clone));
  }
  // The record is static because the installed port belongs to SoundPort and the tests keep no
  // pointer to it. It also survives from one test to the next, so each test using it clears it
  // before installing the port.
  inline static std::vector<std::string> played;
};

TEST_F(JewelPageTest, SlotsAndRowsShowJewelIconsAReadyJewelGlowsAndTheSocketingWaitsForItsEffect) {
  JewelFx::played.clear();
  SoundPort::Install(std::make_unique<JewelFx>());
  Open({10, -1, 0}, {WithJewel(Piece(-1, 10, 2), 1, 51)});
  ASSERT_NE(page_->Equipment(), nullptr);
  EXPECT_EQ(page_->Equipment()->UpgradeValue(), 2) << "the piece as an icon with its upgrade";
  ASSERT_NE(page_->m_Slots[0]->Equipment(), nullptr);
  EXPECT_EQ(page_->m_Slots[0]->Equipment()->EquipmentIDN(), 51) << "the socketed opal in slot 1";
  auto* ruby =
      h_.Find<UIEquipmentResourceEquipListContent>("**/PAGE_EquipmentResourceEquip/List/Jewel_1");
  ASSERT_NE(ruby, nullptr);
  ASSERT_NE(ruby->Equipment(), nullptr);
  EXPECT_EQ(ruby->Equipment()->EquipmentIDN(), 50);
  EXPECT_EQ(ruby->Equipment()->m_Count->text(), "2");
  page_->OnClickedReadyResourceEquipSlot(50);
  h_.Frames(1);
  EXPECT_EQ(ruby->Equipment()->m_Count->text(), "") << "one ruby left: no count";
  EXPECT_EQ(JewelFx::played, (std::vector<std::string>{"UI_JewelReady/Act"}));
  // The effect reports a length of 0.5 seconds, so 0.6 seconds is enough to pass its build-up and
  // reach the finish.
  h_.Seconds(0.6f);
  EXPECT_EQ(JewelFx::played.back(), "UI_JewelReady/Finish") << "the glow settles after its start";
  h_.Tap("**/PAGE_EquipmentResourceEquip/Btn_Equip");
  h_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_EquipmentResourceEquip").size(), 1u);
  G2C_EquipmentResourceEquipAck ack;
  ack.equipment_idn = 10;
  ack.expand_idn = -1;
  s_.Answer("C2G_EquipmentResourceEquip", ack);
  h_.Frames(2);
  EXPECT_EQ(JewelFx::played.back(), "UI_JewelPut/Act");
  // Two frames after the answer the 0.5 second socketing effect is still running, and the ready
  // list is emptied only when it ends, which the next wait of 0.6 seconds covers.
  EXPECT_FALSE(Ready().empty()) << "the ready jewel stays until the socketing effect ends";
  h_.Seconds(0.6f);
  EXPECT_TRUE(Ready().empty());
  SoundPort::Reset();
}

// A ready jewel changed during its glow's build-up stops that glow at once: only the new jewel's
// glow settles, once, after its own build-up; taking it back stops it too.
TEST_F(JewelPageTest, AJewelChangedDuringTheGlowsBuildUpSettlesOnlyTheNewGlow) {
  JewelFx::played.clear();
  SoundPort::Install(std::make_unique<JewelFx>());
  Open({11, 0, 0}, {});
  page_->SetEquipReadyResource(1, 50);
  h_.Seconds(0.2f);
  page_->SetEquipReadyResource(1, 51);
  h_.Seconds(0.2f);
  EXPECT_EQ(JewelFx::played,
            (std::vector<std::string>{"UI_JewelReady/Act", "stop Act_clone", "UI_JewelReady/Act"}))
      << "no finish yet: the first build-up was stopped, the second is under way";
  h_.Seconds(0.5f);
  // The first glow began at 0 and would have settled at 0.5 seconds; the second began at 0.2 and
  // settles at 0.7. Now, at 0.9, both times have passed, so a count of one proves that the stopped
  // glow never finished.
  EXPECT_EQ(std::count(JewelFx::played.begin(), JewelFx::played.end(), "UI_JewelReady/Finish"), 1);
  EXPECT_EQ(JewelFx::played.back(), "UI_JewelReady/Finish");
  page_->OnEquipedSlotClicked(1);
  h_.Frames(1);
  EXPECT_FALSE(page_->m_Slots[0]->IsReadyShown());
  SoundPort::Reset();
}

}  // namespace
