// The equipment upgrade: what a material pick adds (clamps, the stop at the maximum, the slot
// limit, the regions' halved EXP), and the page through the real hit-test: a pick fills a slot,
// the cost turns red when the gold falls short, the request carries the list, and a stack piece
// turned individual is followed by the page and the inventory's memory.
#include "screens/inventory/PAGE_EquipmentUpgrade.h"

#include <gtest/gtest.h>

#include "base/GlobalData.h"
#include "engine/ui/UICamera.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerData.h"
#include "screens/inventory/EquipmentScene_test.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "ui/SoundPort.h"
#include "ui/Tooltip.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using R = EquipmentUpgradeMaterials::eAddResult;
using inventory_testing::Piece;
using inventory_testing::Stack;

// Checks EquipmentUpgradeMaterials on its own, without a page: the target is filled in by hand,
// while the candidates come from the equipment held in SetUp.
class UpgradeMaterialsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    inventory_testing::LoadEquipmentRows();
    inventory_testing::SetEquipmentConfig(inventory_testing::EquipmentConfig());
    // Armour 20 and the whetstone 40 are grade 3 like the sword; the dagger 11 is grade 2.
    inventory_testing::HoldEquipment(
        {Stack(10, 3), Stack(11, 4), Stack(20, 10), Stack(30, 1), Stack(40, 2)},
        {Piece(-1, 10, 4), Piece(-2, 10, 2)});
  }
  // The region is a global setting that the cases change, so it goes back to WL for the tests that
  // run afterwards.
  void TearDown() override { GlobalData::set_g_GlobalType(eGlobalType::WL); }
  // Builds a sword target with a maximum of 5. The level and progress are the caller's and need
  // not match the held piece: expand idn -1 is held at level 4 but is also used here as a level 0
  // target. An expand idn of 0 means a piece still in its stack.
  EquipmentUpgradeMaterials Target(int32_t expandIdn, int level, float progress, size_t slots = 5) {
    EquipmentUpgradeMaterials m;
    EquipmentUpgradeMaterials::Target t;
    t.info = EquipmentInfoManager::Instance().GetInfoByIntKey(10);
    t.expandIdn = expandIdn;
    t.level = level;
    t.progress = progress;
    t.maxUpgrade = 5;
    m.SetTarget(t);
    m.SetSlotCount(slots);
    return m;
  }
  // Gives 0 for a kind that is not in the list, which lets a refused pick be written as an
  // expected count of 0.
  static int32_t CountOf(const EquipmentUpgradeMaterials& m, int32_t idn, int32_t expandIdn) {
    for (const auto& e : m.List()) {
      if (e.equipment_idn == idn && e.expand_idn == expandIdn) return e.equipment_count;
    }
    return 0;
  }
};

TEST_F(UpgradeMaterialsTest, APickAddsWhatIsHeldAndStopsAtThePieceThatFillsTheTarget) {
  // One AddMaterial call with its expected result. The picks of a case run in order on the same
  // list, so each one starts from what the earlier ones added.
  struct Pick {
    int32_t idn;
    int32_t expandIdn;
    int32_t count;
    R result;
    int32_t inList;  // the entry's count afterwards
  };
  struct Case {
    const char* what;
    eGlobalType region;
    int32_t target;
    int level;
    std::vector<Pick> picks;
    size_t slots = 5;
  };
  // In WL a piece of the target's grade gives 0.5 EXP, so a level 4 target with a maximum of 5
  // takes two of the ten armours asked for; at a whole EXP in the base region it takes one.
  // Stopping early still counts as Added. For the loose target, three swords are held and one is
  // the target, which leaves two. With two slots a third kind is refused, yet a kind already
  // chosen can still grow.
  const std::vector<Case> cases = {
      {"ten picks at half a level, one level short: two",
       eGlobalType::WL,
       -1,
       4,
       {{20, 0, 10, R::Added, 2}}},
      {"the base region counts a whole level: one",
       eGlobalType::_NOT_USED_KR,
       -1,
       4,
       {{20, 0, 10, R::Added, 1}}},
      {"full after the first pick",
       eGlobalType::WL,
       -1,
       4,
       {{20, 0, 10, R::Added, 2}, {40, 0, 1, R::AlreadyMaxExp, 0}}},
      {"a stack gives no more than is held",
       eGlobalType::WL,
       -1,
       0,
       {{11, 0, 10, R::Added, 4}, {11, 0, 1, R::CannotAddMaterial, 4}}},
      {"an individual piece once",
       eGlobalType::WL,
       -1,
       0,
       {{10, -2, 10, R::Added, 1}, {10, -2, 1, R::CannotAddMaterial, 1}}},
      {"the target is never its own material",
       eGlobalType::WL,
       -1,
       0,
       {{10, -1, 1, R::CannotAddMaterial, 0}}},
      {"a loose stack target keeps its own piece",
       eGlobalType::WL,
       0,
       0,
       {{10, 0, 10, R::Added, 2}, {10, 0, 1, R::CannotAddMaterial, 2}}},
      {"a new kind over the slots",
       eGlobalType::WL,
       -1,
       0,
       {{20, 0, 1, R::Added, 1},
        {11, 0, 1, R::Added, 1},
        {40, 0, 1, R::MaxMaterialCount, 0},
        {20, 0, 1, R::Added, 2}},
       2},
      {"a target at its maximum takes nothing",
       eGlobalType::WL,
       -1,
       5,
       {{20, 0, 1, R::AlreadyMaxExp, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The region is set before the picks because the EXP of each piece, and so the point where
    // adding stops, depends on it.
    GlobalData::set_g_GlobalType(c.region);
    // A fresh object for each case keeps chosen materials from leaking into the next one.
    EquipmentUpgradeMaterials m = Target(c.target, c.level, 0, c.slots);
    for (const Pick& p : c.picks) {
      // With pickSet false the pick count is an upper limit, so asking for 10 may add fewer and
      // still succeed.
      EXPECT_EQ(m.AddMaterial(p.idn, p.expandIdn, p.count, false), p.result)
          << p.idn << "/" << p.expandIdn;
      EXPECT_EQ(CountOf(m, p.idn, p.expandIdn), p.inList) << p.idn << "/" << p.expandIdn;
    }
  }
}

// Takes the sums past the maximum: 4.5 EXP plus 2 from the ring makes 6.5, while the level is held
// at 5.
TEST_F(UpgradeMaterialsTest, TheExpectedLevelStopsAtTheMaximumAndTheCostFollowsTheRegion) {
  GlobalData::set_g_GlobalType(eGlobalType::_NOT_USED_KR);
  EquipmentUpgradeMaterials m = Target(-1, 4, 0.5f);
  // The ring is a grade above the sword: two levels a piece.
  ASSERT_EQ(m.AddMaterial(30, 0, 1, false), R::Added);
  const EquipmentUpgradeMaterials::Expected e = m.GetUpgradeEquipmentByMaterial();
  EXPECT_EQ(e.level, 5);
  EXPECT_TRUE(e.reachedMax);
  EXPECT_FLOAT_EQ(e.exp, 6.5f) << "the EXP runs on past the maximum, the level does not";
  EXPECT_EQ(m.UpgradeCost(), 30) << "the material's upgrade cost in the base region";
  // Only the region changes here, not the list, so the new cost shows that UpgradeCost works it
  // out at the time of the call.
  GlobalData::set_g_GlobalType(eGlobalType::CN);
  EXPECT_EQ(m.UpgradeCost(), 40) << "the target's in CN and WL";
  EXPECT_TRUE(m.RemoveMaterial(30, 0, 10));
  EXPECT_TRUE(m.List().empty()) << "removing more than chosen drops the entry";
  // The entry is already gone, and removing from a kind that is not chosen reports false.
  EXPECT_FALSE(m.RemoveMaterial(30, 0, 1));
}

// A shortcut that is too short or has a part that is not wholly a number, such as 3x, gives an
// empty array instead of a partial one. An empty array then falls short of the three parameters
// the page asks for.
TEST(UpgradeShortcut, ThreeIntegersSeparatedBySemicolons) {
  EXPECT_EQ(PAGE_EquipmentUpgrade::ParseShortcut("10;-3;0").size(), 3u);
  EXPECT_EQ(PAGE_EquipmentUpgrade::ParseShortcut(";10;;-3;0;").size(), 3u)
      << "empty parts are dropped";
  EXPECT_TRUE(PAGE_EquipmentUpgrade::ParseShortcut("10;-3").empty());
  EXPECT_TRUE(PAGE_EquipmentUpgrade::ParseShortcut("10;x;0").empty());
  EXPECT_TRUE(PAGE_EquipmentUpgrade::ParseShortcut("10;3x;0").empty());
}

// Runs the real page inside an inventory scene and works it by taps. Each test calls Open first,
// since page_ is null until then, and sets english_ before that call if it wants the player's
// texts.
class UpgradePageTest : public ::testing::Test {
 protected:
  // Builds the scene in order: start, equipment rows, login, config, held equipment, request
  // capture, then the page itself. It returns void because the ASSERT macros require that.
  void Open(ValueArray params) {
    ASSERT_TRUE(s_.Start());
    inventory_testing::LoadEquipmentRows();
    inventory_testing::InventoryScene::Login({}, {});
    inventory_testing::SetEquipmentConfig(inventory_testing::EquipmentConfig());
    // Two swords and ten armours, with no individual pieces. A target of {10, 0, 0} is therefore
    // one of the two stacked swords, not worn.
    inventory_testing::HoldEquipment({Stack(10, 2), Stack(20, 10)}, {});
    inventory_testing::CaptureEquipmentRequests(s_);
    if (english_) LoadEnglishStringTable();  // the scene empties it again
    ASSERT_TRUE(s_.Load("PAGE_EquipmentUpgrade", std::move(params)));
    h_.Frames(2);
    page_ = h_.Find<PAGE_EquipmentUpgrade>("**/PageRoot/PAGE_EquipmentUpgrade");
    ASSERT_NE(page_, nullptr);
  }
  // The position in the candidate list is also the number at the end of the row object's name. It
  // is looked up anew for each use because sorting can move a row; -1 means the equipment is not a
  // candidate.
  int Row(int32_t idn) const {
    const auto& list = page_->EquipPairList();
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].m_Item.idn == idn) return static_cast<int>(i);
    }
    return -1;
  }
  static constexpr const char* kRows = "**/PAGE_EquipmentUpgrade/List/Equipment_";
  engine::testing::Harness h_;
  // Built from h_, so it has to be declared after it.
  inventory_testing::InventoryScene s_{h_};
  PAGE_EquipmentUpgrade* page_ = nullptr;
  bool english_ = false;  // the shown texts are the player's
};

// Follows one upgrade from the empty page to the server's answer, with a single armour as the
// material.
TEST_F(UpgradePageTest, APickFillsASlotTheCostTurnsRedWhenShortAndTheListIsSent) {
  Open({10, 0, 0});
  EXPECT_EQ(s_.Label("**/PAGE_EquipmentUpgrade/Status/Text"),
            "PAGE_EquipmentUpgrade_NotExistMaterial");
  const int armour = Row(20);
  ASSERT_GE(armour, 0);
  h_.Tap(std::string(kRows) + std::to_string(armour));
  h_.Frames(2);
  EXPECT_EQ(page_->Materials().List().size(), 1u);
  auto* slot = h_.Find<UIEquipmentUpgradeMaterial>("**/PAGE_EquipmentUpgrade/Materials/Slot_1");
  ASSERT_NE(slot, nullptr);
  ASSERT_NE(slot->Equipment(), nullptr);
  EXPECT_EQ(slot->Equipment()->EquipmentIDN(), 20) << "the slot shows the material as its icon";
  // One piece costs 40, the same as the single ring in the materials test under CN and WL.
  EXPECT_EQ(s_.Label("**/PAGE_EquipmentUpgrade/Cost"), "40");
  // Two swords are held and one of them is the target, which leaves one on offer; for a single
  // piece the count label is blank.
  auto* own = h_.Find<UIEquipmentUpgradeIconContent>(std::string(kRows) + std::to_string(Row(10)));
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own->Equipment(), nullptr);
  EXPECT_EQ(own->Equipment()->EquipmentIDN(), 10);
  EXPECT_EQ(own->Equipment()->m_Count->text(), "")
      << "the target's own stack shows one piece fewer";

  // Ten gold is less than the cost of 40, so the label is wrapped in red colour markup after the
  // refresh.
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, 10);
  page_->Refresh();
  EXPECT_EQ(s_.Label("**/PAGE_EquipmentUpgrade/Cost"), "[FF0000]40[-]");
  // Puts the gold back above the cost before the upgrade button is tapped.
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, 5000);

  h_.Tap("**/PAGE_EquipmentUpgrade/Btn_Upgrade");
  h_.Frames(2);
  const auto sent = s_.Sent("C2G_EquipmentCompositionUpgrade");
  ASSERT_EQ(sent.size(), 1u);
  const auto& request = sent[0]->As<C2G_EquipmentCompositionUpgrade>();
  EXPECT_EQ(request.equipment_idn, 10);
  EXPECT_EQ(request.expand_idn, 0);
  ASSERT_EQ(request.material_list.size(), 1u);
  EXPECT_EQ(request.material_list[0].equipment_idn, 20);
  EXPECT_EQ(request.material_list[0].equipment_count, 1);

  // The stack piece became piece -40; the handler stored it before the listener.
  PAGE_Inventory::PageInventoryMemory().OpenPopupEquipmentIDN = 10;
  PlayerEquipData& model = PlayerEquipData::Instance();
  // One sword leaves the stack to become the individual piece, so 2 becomes 1, and the armour
  // spent takes 10 down to 9. The new piece holds 0.5 EXP, which is what one armour of the same
  // grade gives in WL.
  model.UpdateEquipmentX(10, 1);
  model.UpdateEquipmentX(20, 9);
  model.UpdateEquipmentExpandData(Piece(-40, 10, 0, 0.5f));
  G2C_EquipmentCompositionUpgradeAck ack;
  ack.equipment_idn = 10;
  ack.expand_idn = -40;
  s_.Answer("C2G_EquipmentCompositionUpgrade", ack);
  // The list is cleared only after the upgrade's effect and the input lock have run out, so enough
  // frames pass before the checks.
  h_.Frames(90);
  EXPECT_EQ(page_->CurrentExpandIDN(), -40);
  // The memory named the sword by idn 10 with no expand idn. The page has to add the new one, or
  // the inventory would look for the piece in its stack when it reopens the popup.
  EXPECT_EQ(PAGE_Inventory::PageInventoryMemory().OpenPopupEquipmentExpandIDN, -40);
  EXPECT_TRUE(page_->Materials().List().empty());
  EXPECT_EQ(s_.Label("**/PAGE_EquipmentUpgrade/Target/Exp"), "50 %");
  // The memory is static and outlives the page, so it is emptied for the tests that follow.
  PAGE_Inventory::PageInventoryMemory().ClearIDN();
}

// The progress reads as a rounded whole percentage, as the game's number format writes it.
TEST_F(UpgradePageTest, TheTargetsProgressIsARoundedWholePercentage) {
  Open({10, 0, 0});
  auto* target = h_.Find<UIEquipmentUpgradeEquipment>("**/PAGE_EquipmentUpgrade/Target");
  ASSERT_NE(target, nullptr);
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(10);
  ASSERT_NE(row, nullptr);
  struct Case {
    float progress;
    const char* text;
  };
  // The values sit on both sides of a rounding step: 0.004 falls to 0, 0.256 rises to 26, and
  // 0.996 reads as 100 although the level is not complete.
  for (const Case& c : {Case{0.0f, "0 %"}, Case{0.004f, "0 %"}, Case{0.256f, "26 %"},
                        Case{0.5f, "50 %"}, Case{0.996f, "100 %"}}) {
    SCOPED_TRACE(c.text);
    target->Setup(*row, 1, c.progress, nullptr, UIEquipmentUpgradeEquipment::eFrame_Index::Default);
    EXPECT_EQ(s_.Label("**/PAGE_EquipmentUpgrade/Target/Exp"), c.text);
    // The bar takes the progress unrounded, so at 0.996 it stays just short of full beside a label
    // of 100 %.
    EXPECT_FLOAT_EQ(target->m_ExpBar->fillAmount(), c.progress);
  }
}

TEST_F(UpgradePageTest, UpgradingWithoutMaterialIsRefused) {
  // Has to come before Open, which loads the English table ahead of the page.
  english_ = true;
  Open({10, 0, 0});
  EXPECT_EQ(s_.Label("**/PAGE_EquipmentUpgrade/Btn_Upgrade/Text"), "Upgrade");
  EXPECT_EQ(s_.Label("**/PAGE_EquipmentUpgrade/Btn_Reset/Text"), "Reset");
  h_.Tap("**/PAGE_EquipmentUpgrade/Btn_Upgrade");
  h_.Frames(2);
  EXPECT_EQ(s_.Label("**/Alarm/Frame/Text"), "Add materials first.");
  // The refusal happens on the client: the alarm shows and no request goes out.
  EXPECT_TRUE(s_.Sent("C2G_EquipmentCompositionUpgrade").empty());
  // The string table is shared, and other tests here expect to read the bare key, as with
  // PAGE_EquipmentUpgrade_NotExistMaterial.
  KVL::ClientStringData::ClearInstance();
}

// The upgrade effects in order; each lasts a second and a half.
class UpgradeFx : public SoundPort {
 public:
  // Records the effect, the emitter and the object it plays on, as in UI_EnchantSlotOn/Act@Slot_1.
  // The name handed back, here Act_clone, is what the slot keeps so that it can stop the effect
  // later; the returned length is what the page waits for.
  float PlayEffectEmitterClone(std::string_view effect, std::string_view emitter, float,
                               engine::GameObject* on, std::string* name) override {
    played.push_back(std::string(effect) + "/" + std::string(emitter) +
                     (on != nullptr ? "@" + on->name() : ""));
    if (name != nullptr) *name = std::string(emitter) + "_clone";
    return kSeconds;
  }
  float PlayEffectEmitterStaticName(std::string_view effect, std::string_view emitter) override {
    played.push_back(std::string(effect) + "/" + std::string(emitter));
    return kSeconds;
  }
  float PlayEffectEmitterStaticNameOn(std::string_view effect, std::string_view emitter,
                                      std::string_view, float, engine::GameObject* on) override {
    played.push_back(std::string(effect) + "/" + std::string(emitter) +
                     (on != nullptr ? "@" + on->name() : ""));
    return kSeconds;
  }
  // Stops go into the same record as plays, so their order relative to each other can be checked.
  void StopEffect(std::string_view clone) override {
    played.push_back("stop " + std::string(clone));
  }
  static constexpr float kSeconds = 1.5f;
  // Static because the installed port belongs to SoundPort, and the test needs the record without
  // holding the object. It also survives from one test to the next, so it is cleared before use.
  inline static std::vector<std::string> played;
};

TEST_F(UpgradePageTest, AFilledSlotGlowsUntilEmptiedAndTheUpgradeWaitsForItsEffect) {
  UpgradeFx::played.clear();
  // Installed before the page opens so that its effects are recorded from the start.
  SoundPort::Install(std::make_unique<UpgradeFx>());
  Open({10, 0, 0});
  ASSERT_NE(page_->m_TargetEquipment->Equipment(), nullptr) << "the target as an icon";
  EXPECT_EQ(page_->m_TargetEquipment->Equipment()->EquipmentIDN(), 10);
  h_.Tap(std::string(kRows) + std::to_string(Row(20)));
  auto* slot = h_.Find<UIEquipmentUpgradeMaterial>("**/PAGE_EquipmentUpgrade/Materials/Slot_1");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(UpgradeFx::played, (std::vector<std::string>{"UI_EnchantSlotOn/Act@Slot_1"}));
  EXPECT_EQ(slot->EffectActName(), "Act_clone");
  // The second armour brings the material to 2 x 0.5 = 1 EXP, enough for the one level the answer
  // below reports.
  h_.Tap(std::string(kRows) + std::to_string(Row(20)));
  EXPECT_EQ(UpgradeFx::played.size(), 1u) << "a filled slot that changes does not start again";
  // The slot plays Act first and starts Finish once that has run its length; a name in
  // EffectIdleName shows that the second one has begun.
  ASSERT_TRUE(
      h_.RunUntil([&] { return !slot->EffectIdleName().empty(); }, 200, "the resting glow"));
  EXPECT_EQ(UpgradeFx::played.back(), "UI_EnchantSlotOn/Finish@Slot_1");

  // The target rises a level: the raised effect plays, and input stays locked for its length and a
  // second more.
  h_.Tap("**/PAGE_EquipmentUpgrade/Btn_Upgrade");
  h_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_EquipmentCompositionUpgrade").size(), 1u);
  // Drops the slot's earlier effects so that the comparison below holds just those of the upgrade.
  UpgradeFx::played.clear();
  G2C_EquipmentCompositionUpgradeAck ack;
  ack.equipment_idn = 10;
  // A level of 1 against the target's 0 selects the raised effect, UI_EnchantTargetActUp.
  ack.updated_upgrade_data.upgrade_value = 1;
  s_.Answer("C2G_EquipmentCompositionUpgrade", ack);
  h_.Frames(1);
  // The resting effects stop before the bursts start, and the slot's burst comes before the one
  // over the target.
  EXPECT_EQ(UpgradeFx::played, (std::vector<std::string>{"stop Act_clone", "stop Finish_clone",
                                                         "UI_EnchantSlotAct/Act@Slot_1",
                                                         "UI_EnchantTargetActUp/Act@Effect"}));
  // This is 2.0 seconds in, while the lock lasts 1.5 + 1 = 2.5 seconds.
  h_.Seconds(UpgradeFx::kSeconds + 0.5f);
  EXPECT_TRUE(UICamera::LockInputNotify)
      << "still within the effect's length and the second after it";
  // The materials stay listed while the effect plays and are cleared by the time input returns.
  EXPECT_FALSE(page_->Materials().List().empty());
  ASSERT_TRUE(
      h_.RunUntil([] { return !UICamera::LockInputNotify; }, 120, "input back after the effect"));
  EXPECT_TRUE(page_->Materials().List().empty());
  EXPECT_EQ(page_->m_NextEquipment->m_EquipmentRoot->alpha(), 0.0f)
      << "no material: the next panel stays empty";
}

// Covers two separate things on one page: dimming by order, and the tap on an ability's name.
TEST_F(UpgradePageTest, TheOrderComboDimsOtherSocketsAndTheAbilityNameLinksToItsFunction) {
  Open({10, 0, 0});
  // Loaded after Open because starting the scene empties the string table.
  LoadStringTable({{"TBL_Skill_TagDesc_AddAttackPower", "Adds attack"}});
  ASSERT_NE(page_->m_OrderByCombo, nullptr);
  page_->m_OrderByCombo->OnForceChange(static_cast<int>(PAGE_EquipmentUpgrade::eListOrderBy::Armor),
                                       true);
  h_.Frames(2);
  // The row is looked up after the order change, which may have sorted the candidates differently.
  // Equipment of another socket is dimmed but keeps its row.
  auto* armour =
      h_.Find<UIEquipmentUpgradeIconContent>(std::string(kRows) + std::to_string(Row(20)));
  auto* sword =
      h_.Find<UIEquipmentUpgradeIconContent>(std::string(kRows) + std::to_string(Row(10)));
  ASSERT_NE(armour, nullptr);
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(armour->m_Block->alpha(), 0.0f);
  EXPECT_EQ(sword->m_Block->alpha(), 1.0f) << "a weapon under the armour order is dimmed";

  UILabel& name = *page_->m_TargetEquipment->m_firstAbilityName;
  // rfind with position 0 matches at the very start of the text, so this checks that the name
  // opens with the link tag.
  EXPECT_EQ(name.text().rfind("[url=skilltag@", 0), 0u) << name.text();
  TooltipManager::Instance()->Init();  // as the game's start does
  std::string why;
  ASSERT_TRUE(h_.TapLink(name, &why)) << why;
  // The cast gives null if the tap opened some other kind of tooltip, or none.
  auto* tooltip = dynamic_cast<TooltipDynamicTextProperty*>(
      TooltipManager::Instance()->FirstLayer()->CurrentProperty());
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(tooltip->mTexts, std::vector<std::string>{"Adds attack"})
      << "the function's description";
}

}  // namespace
