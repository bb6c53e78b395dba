/*
 * Runs the choice of worn pieces to take off and prices it. Open gathers the pieces of all given
 * cards and selects them all; each later change of the selection goes through Refresh, which
 * recomputes the totals per point type, the membership discount and the select-all button. OK
 * walks the totals one by one through CheckTotal before it answers, while No and Cancel answer at
 * once. Answer closes the panel and calls the callback, which is held for one answer only. Init
 * must come before Open, since both work on the scroll view.
 */
#include "screens/growth/UIPopupCardDisassembleUnEquipmentPopup.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/GameCalculator.h"
#include "data/RecordConversions.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerMembershipData.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

namespace {

// The same rate marks a row as discounted and prices its piece, so the icon and the cost agree. A
// card with no info row is looked up with grade 0.
float UnEquipRate(int32_t card_idn) {
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
  return PlayerCardData::Instance().FindCardExtractionDropUnEquipCost(
      card_idn, row != nullptr ? row->Grade : 0);
}

}  // namespace

void UIPopupCardDisassembleUnEquipmentPopupContent::Init(ClickedCallback clicked) {
  mClickedCallback = std::move(clicked);
  m_DropUnEquipIcon->set_alpha(0.0f);
  m_CheckIcon->set_alpha(0.0f);
  // The callback and the hidden icons are set on each Init, but the equipment widget is fetched
  // only once and kept until UnInit.
  if (mEquipment) return;
  if (PrefabManager* prefabs = PrefabManager::Instance())
    mEquipment = prefabs->GetUI<UI_Equip>("UI_Equip", m_EquipmentParent.get());
  if (!mEquipment) return;
  mEquipment->AddWidgetsDepth(30, -1);
  // The widget's own click is turned off; choosing a piece goes through OnEquipmentClick of the
  // row.
  mEquipment->ClickEnable(false, nullptr);
}

void UIPopupCardDisassembleUnEquipmentPopupContent::UnInit() {
  if (mEquipment) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mEquipment.get());
  }
  mEquipment = nullptr;
  mClickedCallback = nullptr;
}

void UIPopupCardDisassembleUnEquipmentPopupContent::Setup(const CS_EquipmentExpandData& piece,
                                                          bool discounted, bool chosen) {
  if (mEquipment) mEquipment->Setup(piece);
  m_CheckIcon->set_alpha(chosen ? 1.0f : 0.0f);
  m_DropUnEquipIcon->set_alpha(discounted ? 1.0f : 0.0f);
}

void UIPopupCardDisassembleUnEquipmentPopupContent::OnEquipmentClick() {
  // The piece's idn is read from the widget, not kept in the row, so without a widget there is
  // nothing to report.
  if (!mEquipment || !mClickedCallback) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mClickedCallback(mEquipment->ExpandIDN());
}

void UIPopupCardDisassembleUnEquipmentPopup::Init() {
  engine::Ref<UIPopupCardDisassembleUnEquipmentPopup> self(this);
  m_EquipmentScroll->Init(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          auto* content = row->ItemComponent<UIPopupCardDisassembleUnEquipmentPopupContent>();
          if (content == nullptr) continue;
          content->Init([self](int32_t expand_idn) {
            if (self) self->OnEquipmentClick(expand_idn);
          });
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupCardDisassembleUnEquipmentPopupContent>())
            content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (self) self->OnChangeEquipmentCallback(rows);
      });
  // Close refreshes the scroll view, so it has to follow the scroll view's Init. It leaves the
  // panel hidden and its lists empty until Open.
  Close();
}

void UIPopupCardDisassembleUnEquipmentPopup::UnInit() {
  m_EquipmentScroll->ItemDestroy();
}

void UIPopupCardDisassembleUnEquipmentPopup::OnChangeEquipmentCallback(
    UIDraggablePanel2::Rows rows) {
  for (DP2ListItemBase* row : rows) {
    if (!row->NeedRefresh || row->Index() < 0 ||
        static_cast<size_t>(row->Index()) >= mEquipmentExpandList.size())
      continue;
    const EquipmentExpandDataCardData& entry =
        mEquipmentExpandList[static_cast<size_t>(row->Index())];
    const int32_t expand = entry.equipment_expand_data.expand_idn;
    // The mark is worked out from the selection each time a row is filled, so a reused row cannot
    // show the choice of the piece it held before.
    const bool chosen = std::find(mSelectedExpandList.begin(), mSelectedExpandList.end(), expand) !=
                        mSelectedExpandList.end();
    if (auto* content = row->ItemComponent<UIPopupCardDisassembleUnEquipmentPopupContent>()) {
      content->Setup(entry.equipment_expand_data, UnEquipRate(entry.card_idn) > 0, chosen);
    }
    // Named by position, so that a route or a test finds the n-th piece.
    if (row->Target) row->Target->set_name("Equipment_" + std::to_string(row->Index()));
    row->NeedRefresh = false;
  }
}

bool UIPopupCardDisassembleUnEquipmentPopup::Open(const std::vector<CS_CardData>& cards,
                                                  DelegateCloaseCallback callback) {
  std::vector<EquipmentExpandDataCardData> entries;
  for (const CS_CardData& card : cards) {
    if (!card.HasEquipment() || !card.equipment_list) continue;
    for (const CS_EquipmentExpandData& piece : *card.equipment_list)
      entries.push_back({card.card_idn, piece});
  }
  // This return comes before any member is changed, so a failed Open leaves the current state
  // alone and drops the new callback uncalled.
  if (entries.empty()) return false;
  mCardDataList = cards;
  mEquipmentExpandList = std::move(entries);
  mSelectedExpandList.clear();
  for (const auto& entry : mEquipmentExpandList)
    mSelectedExpandList.push_back(entry.equipment_expand_data.expand_idn);
  // All pieces start chosen, so the button starts by offering to unselect them.
  mToSelectAll = false;
  mDelegateCloaseCallback = std::move(callback);
  Refresh();
  m_Root->set_alpha(1.0f);
  return true;
}

// Drops the callback without calling it, so closing this way gives no answer. Answer therefore
// moves the callback out first.
void UIPopupCardDisassembleUnEquipmentPopup::Close() {
  mDelegateCloaseCallback = nullptr;
  mCardDataList.clear();
  mEquipmentExpandList.clear();
  mSelectedExpandList.clear();
  m_EquipmentScroll->Refresh(0);
  m_Root->set_alpha(0.0f);
}

// Works in a fixed order: sum the cost per point type, apply the membership discount to the sums,
// then show them. Any change of the selection has to end here, or the rows, the cost and the
// button fall out of step with it.
void UIPopupCardDisassembleUnEquipmentPopup::Refresh() {
  m_EquipmentScroll->Refresh(static_cast<int>(mEquipmentExpandList.size()));
  mTotalUnEquipmentCostList.clear();
  const CS_EquipmentConfig& config = PlayerEquipData::Instance().mEquipmentConfig();
  for (int32_t expand : mSelectedExpandList) {
    const auto entry = std::find_if(
        mEquipmentExpandList.begin(), mEquipmentExpandList.end(),
        [expand](const auto& e) { return e.equipment_expand_data.expand_idn == expand; });
    if (entry == mEquipmentExpandList.end()) continue;
    const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(
        entry->equipment_expand_data.equipment_idn);
    if (row == nullptr) continue;
    const P_EquipmentUnEquipConfig* unequip = config.FindUnEquipConfig(row->Grade);
    // A piece with no price adds nothing to the total but stays selected, so its idn is still part
    // of the answer.
    if (unequip == nullptr || unequip->unequip_point.point_type == ePOINT_TYPE::None ||
        unequip->unequip_point.point <= 0)
      continue;
    const int cost = GameCalculator::CaclUnEquipEquipmentCost(unequip->unequip_point.point,
                                                              UnEquipRate(entry->card_idn));
    if (cost <= 0) continue;
    // Costs of the same point type are added up, and a new type gets its own entry. Chosen pieces
    // costing 100 and 50 of one type and 20 of another give two totals, 150 and 20.
    const auto total = std::find_if(
        mTotalUnEquipmentCostList.begin(), mTotalUnEquipmentCostList.end(),
        [&](const CS_Point& p) { return p.point_type == unequip->unequip_point.point_type; });
    if (total == mTotalUnEquipmentCostList.end()) {
      CS_Point point;
      point.point_type = unequip->unequip_point.point_type;
      point.point = cost;
      mTotalUnEquipmentCostList.push_back(point);
    } else {
      total->point += cost;
    }
  }
  const PlayerMembershipData& membership = PlayerMembershipData::Instance();
  const CS_MembershipBuffInfo* buff =
      membership.GetMembershipBuff(eMembershipBuffType::UnEquipEquipmentDiscount);
  eMembershipType applied{};
  int flags = 0;
  // The null test keeps AvailableBuff from being asked when there is no such buff; applied then
  // keeps its zero value and is not used for a discount.
  const bool applies =
      buff != nullptr &&
      membership.AvailableBuff(eMembershipBuffType::UnEquipEquipmentDiscount, applied, flags);
  if (mTotalUnEquipmentCostList.empty()) {
    if (m_CostIcon) m_CostIcon->SetupPointIcon(ePOINT_TYPE::Gold);
    m_CostLabel->set_text("0");
    m_CostLabel->set_color(UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::GuildName));
    m_DiscountLabel->set_alpha(0.0f);
  } else {
    if (applies) {
      // The discount is taken once on each sum, not on each piece, and overwrites it. CheckTotal
      // later reads the same entries, so the player is checked against the price shown.
      for (CS_Point& total : mTotalUnEquipmentCostList) {
        total.point =
            GameCalculator::CalcMembershipDiscount(ToReward(total), buff, applied).reward_count;
      }
    }
    // The first total stands by the icon; any other point type follows with its name, so that
    // no cost reads as the first type's. Each total is checked in turn before the answer.
    std::string text;
    bool enough = true;
    for (const CS_Point& total : mTotalUnEquipmentCostList) {
      // Empty text marks the first total. Totals of 150 and 20 read as "150 + 20" followed by the
      // second type's name.
      if (text.empty()) {
        text = KVL::Format("{0:N0}", total.point);
      } else {
        text += KVL::Format(" + {0:N0} {1}", total.point,
                            GlobalData::GetPointNameText(total.point_type, false));
      }
      // One total the player cannot pay turns the whole label to the RedGra colour, and the totals
      // after it are no longer asked about.
      enough = enough && PlayerData::Instance().IsEnoughPoint(
                             total.point_type, total.point, ePointMixDisableContents::EquipUnEquip);
    }
    if (m_CostIcon) m_CostIcon->SetupPointIcon(mTotalUnEquipmentCostList.front().point_type);
    m_CostLabel->set_text(text);
    m_CostLabel->set_color(UIColor::GetPresetColor(enough ? UIColor::eCOLOR_PRE_SET::GuildName
                                                          : UIColor::eCOLOR_PRE_SET::RedGra));
    m_DiscountLabel->set_alpha(applies ? 1.0f : 0.0f);
    if (applies) m_DiscountLabel->set_text(KVL::Format("(-{0:P0})", buff->GetBuffValue(applied)));
  }
  if (m_CostTable) m_CostTable->Reposition();
  // Called for an empty cost too, so the membership line does not depend on what is chosen.
  RefreshMembership(buff, applies, applied);
  UpdateAllSelect();
}

void UIPopupCardDisassembleUnEquipmentPopup::RefreshMembership(const CS_MembershipBuffInfo* buff,
                                                               bool applies,
                                                               eMembershipType applied) {
  if (!m_MembershipRoot) return;
  if (buff == nullptr) {
    m_MembershipRoot->set_alpha(0.0f);
    return;
  }
  m_MembershipRoot->set_alpha(1.0f);
  eMembershipType ignored{};
  int flags = 0;
  // Asked again only for the flags that pick the icon. The type it writes is dropped, since the
  // caller already passed the applied one.
  PlayerMembershipData::Instance().AvailableBuff(eMembershipBuffType::UnEquipEquipmentDiscount,
                                                 ignored, flags);
  if (m_MembershipIcon) m_MembershipIcon->SetupMembership(flags);
  if (m_MembershipText) {
    m_MembershipText->set_text(
        applies
            ? GlobalData::GetLocalizeText("Membership_AppliedMembership",
                                          PlayerMembershipData::GetMembershipName(applied, true))
            : PlayerMembershipData::GetMembershipBuffNeedMessage(buff).value_or(""));
  }
  if (m_MembershipTable) m_MembershipTable->Reposition();
}

void UIPopupCardDisassembleUnEquipmentPopup::UpdateAllSelect() {
  // mToSelectAll tells what the next press does. It flips only at the ends: to false when all
  // pieces are chosen, to true when none is, and a partial choice keeps it. With 3 pieces all
  // chosen, removing one still offers to unselect; removing all offers to select, and that stays
  // until all 3 are chosen again.
  if (mToSelectAll && mSelectedExpandList.size() == mEquipmentExpandList.size())
    mToSelectAll = false;
  if (!mToSelectAll && mSelectedExpandList.empty()) mToSelectAll = true;
  if (m_SelectAllBtn) m_SelectAllBtn->set_activeIndex(mToSelectAll ? 1 : 0);
  m_SelectAllLabel->set_text(GlobalData::GetLocalizeText(
      mToSelectAll ? "POPUP_CardDisassemble_SelectAll" : "POPUP_CardDisassemble_UnSelectAll"));
}

void UIPopupCardDisassembleUnEquipmentPopup::OnEquipmentClick(int32_t expand_idn) {
  // A piece chosen again goes to the end of the list. Totals are built in selection order, so this
  // can change which point type stands first by the icon.
  const auto found = std::find(mSelectedExpandList.begin(), mSelectedExpandList.end(), expand_idn);
  if (found != mSelectedExpandList.end()) {
    mSelectedExpandList.erase(found);
  } else {
    mSelectedExpandList.push_back(expand_idn);
  }
  Refresh();
}

void UIPopupCardDisassembleUnEquipmentPopup::OnSelectAllOrUnSelectClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Both cases start from an empty selection, so selecting all after a partial choice adds no
  // piece twice.
  mSelectedExpandList.clear();
  if (mToSelectAll) {
    for (const auto& entry : mEquipmentExpandList)
      mSelectedExpandList.push_back(entry.equipment_expand_data.expand_idn);
    mToSelectAll = false;
  } else {
    mToSelectAll = true;
  }
  Refresh();
}

// The idns are taken by value because OK passes mSelectedExpandList, which Close clears. The
// callback runs last, on a closed panel, so it may open the panel again without that being undone
// here. A further call finds no callback and answers nothing.
void UIPopupCardDisassembleUnEquipmentPopup::Answer(int btn_id, std::vector<int32_t> expand_idns) {
  DelegateCloaseCallback callback = std::move(mDelegateCloaseCallback);
  Close();
  if (callback) callback(btn_id, expand_idns);
}

// Steps through the totals by calling itself from each check's callback. With two totals it runs
// for index 0, then 1, and index 2 is past the end and gives the OK answer. With no cost, index 0
// is already past the end.
void UIPopupCardDisassembleUnEquipmentPopup::CheckTotal(size_t index) {
  if (index >= mTotalUnEquipmentCostList.size()) {
    Answer(1, mSelectedExpandList);
    return;
  }
  // A copy, so the values passed on do not depend on the list, which Refresh rebuilds.
  const CS_Point total = mTotalUnEquipmentCostList[index];
  engine::Ref<UIPopupCardDisassembleUnEquipmentPopup> self(this);
  PlayerData::Instance().CheckEnoughPoint(
      total.point_type, total.point,
      [self, index](int btn_id) {
        // Any button other than 1 stops the walk and leaves the panel open with its selection. The
        // IsOpen test stops a late reply from answering for a panel closed in the meantime.
        if (self && btn_id == 1 && self->IsOpen()) self->CheckTotal(index + 1);
      },
      ePointMixDisableContents::EquipUnEquip);
}

void UIPopupCardDisassembleUnEquipmentPopup::OnOkClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  CheckTotal(0);
}

void UIPopupCardDisassembleUnEquipmentPopup::OnNoClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The same button id as OK, so only the empty list sets it apart; OK with nothing chosen gives
  // the same answer.
  Answer(1, {});
}

void UIPopupCardDisassembleUnEquipmentPopup::OnCancelClick() {
  SoundPort::Get().PlayOneShot("UI_Button_C");
  // Button 0 is what tells Cancel from No, as both pass an empty list.
  Answer(0, {});
}
