// The skill choice after a change: the new skill is preselected and sent as taken; choosing the
// current one sends it kept; the answer closes with the slot's skill and the expand idn.
#include "screens/inventory/POPUP_EquipmentSkillChangeSelect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/GlobalData.h"
#include "data/SkillInfoManager.h"
#include "screens/inventory/EquipmentScene_test.h"
#include "ui/PopupManager.h"
#include "ui/Tooltip_Skill.h"

namespace {

// Opens the choice popup in a simulated inventory scene, with a piece that holds one skill and a
// candidate for the same slot. Tests tap a side or confirm at once, then check the request
// captured from the popup; one also feeds back the server's answer and checks what the close
// callback received. The fixture's Open comes first in each test, since it sets popup_, which the
// tests read. Expected skills come from the loaded table, not from fixed idns.
constexpr const char* kFrame = "UIRoot/PopupRoot/POPUP_EquipmentSkillChangeSelect/Frame/";

class SkillChoiceTest : public ::testing::Test {
 protected:
  void Open(int32_t candidate_skill = -1) {
    // ASSERT macros return from the enclosing function, so helpers that use them must return void.
    ASSERT_TRUE(s_.Start());
    inventory_testing::InventoryScene::Login({}, {});
    inventory_testing::CaptureEquipmentRequests(s_);
    CS_EquipmentExpandData piece = inventory_testing::Piece(-3, 10);
    CS_EquipmentSkillData current;
    current.slot_idx = 2;
    current.skill_idn = Skill(0);
    piece.equip_skill_list = std::vector<CS_EquipmentSkillData>{current};
    CS_EquipmentSkillData candidate;
    // The same slot as the current skill, so the two compete for one place; the request later has
    // to name slot 2.
    candidate.slot_idx = 2;
    // The default -1 picks the table's second lowest idn; a non-negative value goes through as it
    // is, even when no row has it.
    candidate.skill_idn = candidate_skill < 0 ? Skill(1) : candidate_skill;
    POPUP_EquipmentSkillChangeSelect::OpenPopup(101, piece, candidate,
                                                [this](int btnId, const ValueArray& params) {
                                                  closed_ = true;
                                                  // Copied, because the reference need not outlive the
                                                  // callback and the test reads the values frames
                                                  // later.
                                                  params_ = params;
                                                  (void)btnId;
                                                });
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    popup_ =
        dynamic_cast<POPUP_EquipmentSkillChangeSelect*>(PopupManager::Instance()->CurrentPopup());
    ASSERT_NE(popup_, nullptr);
  }
  // The n-th skill of the content's table.
  static int32_t Skill(size_t n) {
    std::vector<int32_t> idns;
    // Sorted so that Skill(0) and Skill(1) do not depend on the order in which the table yields
    // its rows.
    for (const SkillInfo& row : SkillInfoManager::Instance().Values()) idns.push_back(row.IDN);
    std::sort(idns.begin(), idns.end());
    return n < idns.size() ? idns[n] : 0;
  }
  // Tapping OK is not the end: a popup is awaited and answered before the tests look for the
  // request.
  void Confirm() {
    h_.Tap(std::string(kFrame) + "Btn_OK");
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    s_.shell.Answer(2, 1);
    h_.Frames(2);
  }
  engine::testing::Harness h_;
  // Built from h_, so it must stay declared after it.
  inventory_testing::InventoryScene s_{h_};
  POPUP_EquipmentSkillChangeSelect* popup_ = nullptr;
  bool closed_ = false;
  ValueArray params_;
};

TEST_F(SkillChoiceTest, TheNewSkillIsPreselectedAndTakenWithoutAClick) {
  Open();
  EXPECT_EQ(popup_->SelectedIdx(), 1);
  Confirm();
  ASSERT_EQ(s_.Sent("C2G_EquipmentSkillApply").size(), 1u);
  G2C_EquipmentSkillApplyAck ack;
  ack.expand_idn = -3;
  ack.update_skill.slot_idx = 2;
  ack.update_skill.skill_idn = Skill(1);
  s_.Answer("C2G_EquipmentSkillApply", ack);
  h_.Frames(10);
  ASSERT_TRUE(closed_);
  ASSERT_EQ(params_.size(), 2u);
  EXPECT_EQ(*params_[0].As<int32_t>(), Skill(1));
  EXPECT_EQ(*params_[1].As<int32_t>(), -3);
}

TEST_F(SkillChoiceTest, ChoosingTheCurrentSkillKeepsIt) {
  Open();
  h_.Tap(std::string(kFrame) + "Current");
  EXPECT_EQ(popup_->SelectedIdx(), 0);
  Confirm();
  const auto sent = s_.Sent("C2G_EquipmentSkillApply");
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_TRUE(sent[0]->packet);
  EXPECT_FALSE(sent[0]->As<C2G_EquipmentSkillApply>().is_changed);
  EXPECT_EQ(sent[0]->As<C2G_EquipmentSkillApply>().skill_slot_idx, 2);
  // The candidate is sent even when refused; is_changed alone tells the two choices apart.
  EXPECT_EQ(sent[0]->As<C2G_EquipmentSkillApply>().new_skill_idn, Skill(1));
}

// Each side shows the piece and its skill as icons, the skill's name, description and cool time;
// the chosen side's title is clear and the other's greyed.
TEST_F(SkillChoiceTest, EachSideShowsThePieceAndItsSkillWithItsDescription) {
  Open();
  h_.Frames(2);
  // The index serves twice: Open puts Skill(0) on side 0 and Skill(1) on side 1.
  for (int index : {0, 1}) {
    SCOPED_TRACE(index);
    UIEquipSkillChangeItem* side = popup_->Side(index);
    ASSERT_NE(side, nullptr);
    const SkillInfo* row = SkillInfoManager::Instance().GetInfoByIntKey(Skill(index));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(side->SkillUI(), nullptr) << "the skill as an icon";
    ASSERT_NE(side->SkillUI()->Skill(), nullptr);
    EXPECT_EQ(side->SkillUI()->Skill()->IDN, row->IDN);
    EXPECT_FALSE(side->SkillUI()->IsClickEnabled());
    ASSERT_NE(side->EquipUI(), nullptr) << "the piece as an icon";
    EXPECT_TRUE(side->EquipUI()->TooltipEnable);
    EXPECT_EQ(side->m_SkillName->text(), GlobalData::GetLocalizeText(row->NameKey));
    EXPECT_FALSE(side->m_SkillDesc->text().empty());
    EXPECT_EQ(side->m_SkillBottom->text(), Tooltip_Skill::GetCoolTimeDescription(row));
    EXPECT_EQ(side->m_SkillDescScroller->height(), side->m_SkillDescTable->TableHeight());
    EXPECT_EQ(side->m_TitleDisabler->alpha(), index == 1 ? 0.0f : 1.0f)
        << "the preselected new side's title is clear";
  }
  h_.Tap(std::string(kFrame) + "Current");
  EXPECT_EQ(popup_->Side(0)->m_TitleDisabler->alpha(), 0.0f);
  EXPECT_EQ(popup_->Side(1)->m_TitleDisabler->alpha(), 1.0f);
  EXPECT_EQ(popup_->Side(1)->m_Selected->alpha(), 0.0f);
}

TEST_F(SkillChoiceTest, ACandidateOutsideTheSkillTableLeavesItsSideEmptyAndTheCurrentChosen) {
  Open(987654321);
  h_.Frames(2);
  // Normally side 1 is preselected; without a row for the candidate the choice falls back to 0.
  EXPECT_EQ(popup_->SelectedIdx(), 0);
  ASSERT_NE(popup_->Side(1), nullptr);
  EXPECT_EQ(popup_->Side(1)->m_SkillName->text(), "");
  // The icon component is still there, but it holds no skill.
  ASSERT_NE(popup_->Side(1)->SkillUI(), nullptr);
  EXPECT_EQ(popup_->Side(1)->SkillUI()->Skill(), nullptr);
}

}  // namespace
