// The promotion popup: the material layouts and link groups, a missing requirement, and a cost of
// no type that is shown free and needs no check.
#include "screens/inventory/POPUP_EquipmentPromotion.h"

#include <gtest/gtest.h>

#include "base/GlobalData.h"
#include "net/messages/EquipmentMessages.h"
#include "screens/inventory/EquipmentScene_test.h"
#include "ui/POPUP_RewardItem.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/UI_Equip.h"

namespace {

using inventory_testing::Piece;
using inventory_testing::Stack;

// Each count of materials has its own run of positions: a single one sits at 0, two at 1 and 2,
// and three end at 5. The last two entries are misses that must give -1: index 3 is past the end
// of three materials, and no layout exists for four.
TEST(PromotionLayout, MaterialPositions) {
  struct Place {
    int count, index, slot;
  };
  for (const Place p : {Place{1, 0, 0}, Place{2, 0, 1}, Place{2, 1, 2}, Place{3, 2, 5},
                        Place{3, 3, -1}, Place{4, 0, -1}}) {
    EXPECT_EQ(POPUP_EquipmentPromotion::GetMaterialByMaterialCount(p.count, p.index), p.slot)
        << p.count << "/" << p.index;
  }
}

class PromotionPopupTest : public ::testing::Test {
 protected:
  // Holds the given number of item 41 beside piece -4, which is equipment 10 at upgrade 5, then
  // opens the popup on that piece. The row needs two of item 41, so 1 leaves the requirement short
  // and 2 meets it exactly.
  void Open(int32_t ores) {
    ASSERT_TRUE(s_.Start());
    inventory_testing::LoadEquipmentRows();
    inventory_testing::InventoryScene::Login({}, {});
    inventory_testing::HoldEquipment({Stack(41, ores)}, {Piece(-4, 10, 5)});
    inventory_testing::CaptureEquipmentRequests(s_);
    POPUP_EquipmentPromotion::OpnePopup(-4, nullptr);
    ASSERT_TRUE(s_.shell.RunUntilPopup());
  }
  // Must stay declared before the scene: members are built in declaration order, and the scene is
  // constructed from the harness.
  engine::testing::Harness h_;
  inventory_testing::InventoryScene s_{h_};
};

TEST_F(PromotionPopupTest, AMissingRequirementSendsNothing) {
  Open(1);
  EXPECT_EQ(s_.Label("UIRoot/PopupRoot/POPUP_EquipmentPromotion/Frame/Material_2/Count"),
            "[EA3427]1[-] / 2");
  h_.Tap("UIRoot/PopupRoot/POPUP_EquipmentPromotion/Frame/Btn_Promotion");
  h_.Frames(2);
  EXPECT_EQ(s_.Label("**/Alarm/Frame/Text"), "POPUP_EquipmentPromotion_DonthaveItem");
  EXPECT_TRUE(s_.Sent("C2G_EquipmentPromotion").empty());
}

TEST_F(PromotionPopupTest, ACostOfNoTypeIsFreeAndNeedsNoCheck) {
  // Both ores are held, so the cost is the one thing left that could stop the request.
  Open(2);
  EXPECT_EQ(s_.Label("UIRoot/PopupRoot/POPUP_EquipmentPromotion/Frame/CostTable/1_Cost"), "");
  h_.Tap("UIRoot/PopupRoot/POPUP_EquipmentPromotion/Frame/Btn_Promotion");
  h_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_EquipmentPromotion").size(), 1u)
      << "a count of 5 with no type is not a cost";
  EXPECT_EQ(s_.Sent("C2G_EquipmentPromotion")[0]->As<C2G_EquipmentPromotion>().expand_idn, -4);
  EXPECT_EQ(s_.Sent("C2G_EquipmentPromotion")[0]->As<C2G_EquipmentPromotion>().equipment_idn, 10);
}

// The promotion's effects in order, each lasting half a second.
class PromotionFx : public SoundPort {
 public:
  // The fixed half second is the length reported to the popup for an effect, which lets the test
  // step past one effect at a time.
  float PlayEffectEmitterClone(std::string_view effect, std::string_view emitter, float,
                               engine::GameObject*, std::string*) override {
    played.push_back(std::string(effect) + "/" + std::string(emitter));
    return 0.5f;
  }
  float PlayEffectEmitterStaticName(std::string_view effect, std::string_view emitter) override {
    played.push_back(std::string(effect) + "/" + std::string(emitter));
    return 0.5f;
  }
  float PlayEffectEmitterStaticNameOn(std::string_view effect, std::string_view emitter,
                                      std::string_view, float, engine::GameObject* on) override {
    played.push_back(std::string(effect) + "/" + std::string(emitter) +
                     (on != nullptr ? "@" + on->name() : ""));
    return 0.5f;
  }
  // Static because the port itself is moved into SoundPort::Install and the test keeps no pointer
  // to it. The list therefore outlives the port and has to be cleared before use.
  inline static std::vector<std::string> played;
};

TEST_F(PromotionPopupTest,
       MaterialsAndResultAreRewardIconsLinkedWhenHeldAndThePromotionPresentsItsSuccess) {
  Open(2);
  auto* popup = dynamic_cast<POPUP_EquipmentPromotion*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_STREQ(popup->m_LinkManager->m_Links[1]->LitGroup(), "1_2")
      << "the sword and both ores at hand";
  EXPECT_NE(popup->m_LinkManager->EffectAlphaAnim(), nullptr)
      << "everything is held: the glow pulses";
  ASSERT_TRUE(popup->m_PromotionRewardItem->m_RewardParent->GetComponentInChildren<UI_Equip>(
                  true) != nullptr)
      << "the result as an equipment icon";
  EXPECT_EQ(popup->m_PromotionRewardItem->m_RewardParent->GetComponentInChildren<UI_Equip>(true)
                ->EquipmentIDN(),
            60);
  // The piece is material 0 of two, and GetMaterialByMaterialCount(2, 0) gives 1, so its widget is
  // at index 1 and not 0.
  UI_Equip* base =
      popup->m_Materials[1]->m_RewardItem->m_RewardParent->GetComponentInChildren<UI_Equip>(true);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->UpgradeValue(), 5) << "the piece itself with its upgrade";

  PromotionFx::played.clear();
  // Installed after the popup has opened, so the list starts with the effects of the promotion
  // itself.
  SoundPort::Install(std::make_unique<PromotionFx>());
  h_.Tap("UIRoot/PopupRoot/POPUP_EquipmentPromotion/Frame/Btn_Promotion");
  h_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_EquipmentPromotion").size(), 1u);
  G2C_EquipmentPromotionAck ack;
  ack.new_equip_data = Stack(60, 1);
  s_.Answer("C2G_EquipmentPromotion", ack);
  h_.Frames(2);
  // Two entries because two materials take part, the piece and the ore stack. The stack flashes
  // once, not once per ore.
  EXPECT_EQ(PromotionFx::played, (std::vector<std::string>{"UI_ItemMakeResult_Promotion/Act",
                                                           "UI_ItemMakeResult_Promotion/Act"}))
      << "each material flashes";
  // Just longer than the half second reported for the flashes, and short of the further half
  // second of the make effect. The checks that follow thus fall while the make is still running.
  h_.Seconds(0.6f);
  EXPECT_EQ(PromotionFx::played.back(), "UI_ItemMake_Promotion/Act_2@Result")
      << "then the two-material make, on the result";
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), popup) << "no reward before the make ends";
  // The make ends about half a second later; the limit of 90 leaves room for that and for the
  // reward popup to open.
  ASSERT_TRUE(h_.RunUntil(
      [] {
        return dynamic_cast<POPUP_RewardItem*>(PopupManager::Instance()->CurrentPopup()) != nullptr;
      },
      90, "the reward popup"));
  auto* reward = dynamic_cast<POPUP_RewardItem*>(PopupManager::Instance()->CurrentPopup());
  EXPECT_EQ(reward->m_GainText->GetText(),
            GlobalData::GetLocalizeText("POPUP_EquipmentPromotion_PromotionSuccessMessage"));
  SoundPort::Reset();
}

}  // namespace
