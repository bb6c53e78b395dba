/*
 * Lets the player open a skill in an equipment slot or change the one already there, from the slot
 * display through payment to the result. A tap on a slot fetches its skill group if needed and
 * opens the popup, which lists the candidates and one or two costs. Confirming checks each cost,
 * sends the request and closes the popup with the answer as its parameter. The skill body reads
 * that answer: an opened skill is shown at once, while a change first goes through a second popup
 * where a skill is picked. Input is locked while a request is under way, and the callbacks that
 * may outlive their screen hold a reference they test first.
 */
#include "screens/inventory/POPUP_EquipmentSkill.h"

#include "screens/inventory/ButtonCaption.h"

#include <memory>
#include <string>

#include <algorithm>
#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "data/GameCalculator.h"
#include "data/RecordConversions.h"
#include "data/SkillInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "kvl/data/Format.h"
#include "net/messages/CardMessages.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNetwork.h"
#include "screens/inventory/POPUP_Equipment.h"
#include "screens/inventory/POPUP_EquipmentSkillChangeSelect.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/UI_Skill.h"

namespace {

// Each request in this code locks just before sending and unlocks either in its answer or at once
// when it could not be sent. A new path that sends must keep that pairing, or input stays locked.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

template <class... Args>
void Toast(const char* key, const Args&... args) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key, args...);
}

// The number tells which lookup failed: 1 for no equipment row, 2 for no entry for the slot, 3 for
// a skill group still absent when the popup should open.
void InfoInvalid(int which) {
  if (AlarmManager* alarms = AlarmManager::Instance()) {
    alarms->ShowFinishedText(GlobalData::GetLocalizeText("POPUP_Equipment_SkillInfoInvalid") + "(" +
                             std::to_string(which) + ")");
  }
}

// Empty for an id of zero or less and for an id without a row. OnEquipmentSkillActivated relies on
// that to leave out its message.
std::string SkillName(int32_t idn) {
  const SkillInfo* row = idn > 0 ? SkillInfoManager::Instance().GetInfoByIntKey(idn) : nullptr;
  return row != nullptr ? GlobalData::GetLocalizeText(row->NameKey) : std::string();
}

// A piece without a record or upgrade data counts as upgrade 0, so it fails a NeedEnchant of 1 or
// more but passes one of 0.
int UpgradeOf(const CS_EquipmentExpandData* record) {
  return record != nullptr && record->upgrade_data ? record->upgrade_data->upgrade_value : 0;
}

// The colour code is itself a localized text, looked up under COLORCODE_ plus the id, and goes in
// front of the text in brackets; the closing [-] ends the colour so that following text is
// unaffected.
std::string Coloured(const std::string& text, const char* colourId) {
  return "[" + GlobalData::GetLocalizeText(KVL::Format("COLORCODE_{0}", colourId)) + "]" + text +
         "[-]";
}

}  // namespace

// ---- cost item

bool UIEquipSkillCostItem::IsApliedDiscount(
    const std::optional<std::vector<CS_RewardData>>& original,
    const std::optional<std::vector<CS_RewardData>>& discounted) {
  // A missing or empty list on either side means no discount. Activation costs are set up without
  // a discounted list and so end here.
  if (!original || original->empty() || !discounted || discounted->empty()) return false;
  // Any difference between what is shown as paid and the full cost is a discount used.
  if (original->size() != discounted->size()) return true;
  // Entries are compared place by place, so both lists must keep the same order. With 100 of an
  // item in full and 80 discounted the result is true; two equal lists give false, as when a buff
  // does not cover the cost's type.
  for (size_t i = 0; i < original->size(); ++i) {
    const CS_RewardData& a = (*original)[i];
    const CS_RewardData& b = (*discounted)[i];
    if (a.reward_type != b.reward_type || a.reward_value != b.reward_value ||
        a.reward_count != b.reward_count)
      return true;
  }
  return false;
}

bool UIEquipSkillCostItem::IsApliedDiscount() const {
  return IsApliedDiscount(mOriginalCostDataList, mDiscountedCostDataList);
}

// Takes the full cost and, if there is one, the discounted cost. What is shown and later checked
// for payment is the discounted list when given, otherwise the full one. The item comes out
// unselected, so the caller has to select after this call.
void UIEquipSkillCostItem::Init(POPUP_EquipmentSkill& parent, int index,
                                std::vector<CS_RewardData> original,
                                std::optional<std::vector<CS_RewardData>> discounted) {
  mParentPopup = &parent;
  mIndex = index;
  SetSelect(false);
  if (m_Root) m_Root->gameObject().SetActive(true);
  mOriginalCostDataList = std::move(original);
  mDiscountedCostDataList = std::move(discounted);
  mCostDataList = mDiscountedCostDataList ? *mDiscountedCostDataList : *mOriginalCostDataList;
  // The icons and the count labels are separate arrays that may differ in length. Running to the
  // longer one, with a null for the shorter, clears leftovers in both.
  const size_t places = std::max(m_Costs.size(), m_CostCounts.size());
  for (size_t i = 0; i < places; ++i) {
    UIRewardListItem* reward = i < m_Costs.size() ? m_Costs[i].get() : nullptr;
    UILabel* count = i < m_CostCounts.size() ? m_CostCounts[i].get() : nullptr;
    // Places beyond the cost list are blanked, since the item may have shown a longer list before.
    // With one cost and two places, the second icon is hidden and its count emptied.
    if (i >= mCostDataList.size()) {
      if (reward != nullptr) reward->gameObject().SetActive(false);
      if (count != nullptr) count->set_text("");
      continue;
    }
    const CS_RewardData& cost = mCostDataList[i];
    if (reward != nullptr) {
      reward->gameObject().SetActive(true);
      reward->Init(&cost);
      reward->set_IsIconOnly(true);
      reward->Setup(cost);
    }
    if (count != nullptr) {
      const std::string text = KVL::Format("{0:N0}", cost.reward_count);
      // Compared with the price really paid. Holding 80 against a full cost of 100 discounted to
      // 80 is enough and stays uncoloured; holding 79 turns the count red.
      const bool short_ = PlayerData::Instance().GetHaveItemCount(cost) < cost.reward_count;
      count->set_text(
          short_ ? UIColor::GetColorizePreSetString(text, UIColor::eCOLOR_PRE_SET::RedGra) : text);
    }
  }
  if (m_CostGrid) m_CostGrid->Reposition();
}

void UIEquipSkillCostItem::SetSelect(bool selected) {
  mIsSelected = selected;
  if (m_Selection) m_Selection->set_alpha(selected ? 1.0f : 0.0f);
  if (m_TitleDisabler) m_TitleDisabler->set_alpha(selected ? 0.0f : 1.0f);
}

// Dropping the original list is what takes the item out of play: OnChangeCostClicked and
// OnApplyClicked pass over an item without one. Init brings it back.
void UIEquipSkillCostItem::SetHide() {
  mOriginalCostDataList.reset();
  mDiscountedCostDataList.reset();
  mCostDataList.clear();
  SetSelect(false);
  if (m_Root) m_Root->gameObject().SetActive(false);
}

void UIEquipSkillCostItem::UnInit() {
  mCostDataList.clear();
  for (const engine::Ref<UIRewardListItem>& reward : m_Costs) {
    if (reward) reward->UnInit();
  }
}

// The item does not select itself, because the other one must be deselected in the same step; the
// popup does both.
void UIEquipSkillCostItem::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (POPUP_EquipmentSkill* popup = mParentPopup.get()) popup->OnChangeCostClicked(mIndex);
}

// ---- popup

std::vector<CS_RewardData> POPUP_EquipmentSkill::ChangeCost(
    const std::vector<CS_PriorityRequireItemData>& list, int32_t changes) {
  std::vector<CS_RewardData> costs;
  for (const CS_PriorityRequireItemData& entry : list) {
    costs.push_back(
        CS_RewardData::Make(entry.reward_type, entry.reward_value, entry.GetCount(changes + 2)));
  }
  return costs;
}

void POPUP_EquipmentSkill::OpenPopup(int32_t cardIdn, int32_t equipmentIdn, uint8_t slotIdx,
                                     const CS_EquipmentExpandData* expand,
                                     delegatePopupCallback callback) {
  auto record = std::make_unique<PopupEquipmentSkillProperty>();
  record->m_PopupName = kPopupName;
  record->m_CardIDN = cardIdn;
  record->m_EquipmentIDN = equipmentIdn;
  record->m_SlotIdx = slotIdx;
  // The popup works on its own copy of the piece, taken at opening. Without a record the copy
  // stays empty, which makes Init choose activation and Send pass an expand id of 0.
  if (expand != nullptr) record->m_EquipExpandData = *expand;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Decides between opening and changing a skill by whether the slot already holds one, then fills
// the texts, the costs and the matching list. If the equipment row or its slot entry is missing,
// it stops right after the base setup.
void POPUP_EquipmentSkill::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* prop = PropertyAs<PopupEquipmentSkillProperty>();
  const EquipmentInfo* row =
      prop != nullptr ? EquipmentInfoManager::Instance().GetInfoByIntKey(prop->m_EquipmentIDN)
                      : nullptr;
  const EquipmentSkillInfo* slot =
      row != nullptr ? row->GetEquipSkillInfo(prop->m_SlotIdx) : nullptr;
  if (slot == nullptr) return;
  // Points into the copy held by the popup's property, so it is good as long as that property is.
  // The property is known to exist here, because a slot entry is found only through it.
  const CS_EquipmentSkillData* current =
      prop->m_EquipExpandData ? prop->m_EquipExpandData->GetSkill(prop->m_SlotIdx) : nullptr;
  mIsChange = current != nullptr;
  mSkillList.clear();
  // The group is expected to be held already; UIPopupEquipmentSkill fetches it before opening. Ids
  // without a row are dropped, so a list index refers to mSkillList and not to the group.
  if (const std::vector<int32_t>* group =
          PlayerData::Instance().FindSkillGroup(slot->SkillGroupIDN)) {
    for (int32_t idn : *group) {
      if (const SkillInfo* skill = SkillInfoManager::Instance().GetInfoByIntKey(idn))
        mSkillList.push_back(skill);
    }
  }
  // Both items start hidden, so one that the branches below do not set up can be neither seen nor
  // chosen.
  for (const auto& cost : m_Costs) {
    if (cost) cost->SetHide();
  }
  UIEquipSkillCostItem* first = !m_Costs.empty() ? m_Costs[0].get() : nullptr;
  UIEquipSkillCostItem* second = m_Costs.size() > 1 ? m_Costs[1].get() : nullptr;
  const auto text = [](const engine::Ref<UILabel>& label, const std::string& value) {
    if (label) label->set_text(value);
  };
  if (!mIsChange) {
    text(m_Title, GlobalData::GetLocalizeText("POPUP_EquipmentSkill_SkillActiveTitle"));
    text(m_Description, GlobalData::GetLocalizeText("POPUP_EquipmentSkill_SkillActiveDesc"));
    text(m_ChangeCountText,
         GlobalData::GetLocalizeText("POPUP_EquipmentSkill_SkillActiveCostText"));
    if (m_ActiveSkillWidget) m_ActiveSkillWidget->gameObject().SetActive(true);
    if (m_ChangeSkillWidget) m_ChangeSkillWidget->gameObject().SetActive(false);
    if (first != nullptr) {
      // Activation has a single price and no membership discount, so the second item stays hidden.
      first->Init(*this, 0, slot->OpenCostList, std::nullopt);
      first->SetSelect(true);
    }
    mCurrentScroll = m_ActiveSkillScroll;
  } else {
    text(m_Title, GlobalData::GetLocalizeText("POPUP_EquipmentSkill_ChangeSkillTitle"));
    text(m_Description, GlobalData::GetLocalizeText("POPUP_EquipmentSkill_SkillChangeDesc"));
    if (m_ChangeSkillWidget) m_ChangeSkillWidget->gameObject().SetActive(true);
    if (m_ActiveSkillWidget) m_ActiveSkillWidget->gameObject().SetActive(false);
    const bool dailyReset = PlayerEquipData::Instance().mEquipmentConfig().HasFlag(
        eEquipmentConfigHasFlag::EquipSkillChangeDailyReset);
    // The same count goes into the text and into both price lists, so the number shown and the
    // price shown belong together.
    mChangesMade = current->GetChangedCount(TolvTime::REAL_TIME(), dailyReset);
    text(m_ChangeCountText,
         KVL::Format(GlobalData::GetLocalizeText("POPUP_EquipmentSkill_SkillChangeCountText"),
                     mChangesMade));
    const std::vector<CS_RewardData> costA = ChangeCost(slot->ChangeCostList_A, mChangesMade);
    const std::vector<CS_RewardData> costB = ChangeCost(slot->ChangeCostList_B, mChangesMade);
    const PlayerMembershipData& members = PlayerMembershipData::Instance();
    // Kept as a member because OnApplyClicked needs it again. It can be set while the player's
    // membership does not grant it; the confirmation then shows what is needed to get it.
    mMembershipBuff = members.GetMembershipBuff(eMembershipBuffType::ChanageEquipmentSkillDiscount);
    eMembershipType granting{};
    int flags = 0;
    const bool granted =
        mMembershipBuff != nullptr &&
        members.AvailableBuff(eMembershipBuffType::ChanageEquipmentSkillDiscount, granting, flags);
    // No value, rather than an equal copy, when nothing is granted: the cost item then falls back
    // to the full list and reports no discount.
    const auto discounted =
        [&](const std::vector<CS_RewardData>& list) -> std::optional<std::vector<CS_RewardData>> {
      if (!granted || list.empty()) return std::nullopt;
      std::vector<CS_RewardData> copy;
      for (const CS_RewardData& r : list)
        copy.push_back(GameCalculator::CalcMembershipDiscount(r, mMembershipBuff, granting));
      return copy;
    };
    if (first != nullptr) {
      first->Init(*this, 0, costA, discounted(costA));
      first->SetSelect(true);
    }
    // A slot without a B list offers only A.
    if (second != nullptr && !slot->ChangeCostList_B.empty())
      second->Init(*this, 1, costB, discounted(costB));
    // The current skill's icon: a tap shows its tooltip.
    if (!mActivedSkill && m_ActivedSkillParent) {
      // The icon is taken once and reused if the popup is set up again; UnInit gives it back.
      if (PrefabManager* prefabs = PrefabManager::Instance()) {
        mActivedSkill =
            prefabs->GetUI<UI_Skill>(UI_Skill::kTemplateName, m_ActivedSkillParent.get());
        if (mActivedSkill) mActivedSkill->AddWidgetsDepth(20, -1);
      }
    }
    if (mActivedSkill) {
      const SkillInfo* skill = SkillInfoManager::Instance().GetInfoByIntKey(current->skill_idn);
      const std::optional<SkillAdditionLinkData> link = GetSkillAdditionLink(*current);
      mActivedSkill->Setup(skill, 1, skill != nullptr ? skill->SkillType : eSKILL_TYPE::Passive,
                           link ? &*link : nullptr);
      engine::Ref<POPUP_EquipmentSkill> self(this);
      mActivedSkill->ClickEnable(true, [self](UIBase& widget) {
        if (self) self->ActivedSkillCallback(widget);
      });
    }
    mCurrentScroll = m_ChangeSkillScroll;
  }
  if (m_CostGrid) m_CostGrid->Reposition();
  if (!mCurrentScroll) return;
  engine::Ref<POPUP_EquipmentSkill> self(this);
  // The first two callbacks take and give back the icon of each row, and the third fills a row by
  // its index. A row may carry an index outside the list, so the index is checked before it is
  // used.
  mCurrentScroll->Init<UIEquipSkillItem>(
      static_cast<int>(mSkillList.size()),
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIEquipSkillItem>()) item->Init();
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIEquipSkillItem>()) item->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          auto* item = row->ItemComponent<UIEquipSkillItem>();
          if (item == nullptr || index < 0 || index >= static_cast<int>(self->mSkillList.size()))
            continue;
          row->Target->set_name("Skill_" + std::to_string(index));
          item->Setup(self->mSkillList[static_cast<size_t>(index)]);
        }
      });
  mCurrentScroll->Refresh(static_cast<int>(mSkillList.size()));
}

// Gives back what Init took. Both lists are destroyed whichever mode was shown, so the mode need
// not be known here. The base comes last, after the popup's own widgets are done with.
void POPUP_EquipmentSkill::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mActivedSkill)
    prefabs->ReleaseUI(mActivedSkill.get());
  mActivedSkill = nullptr;
  for (UIDraggablePanel2* list : {m_ActiveSkillScroll.get(), m_ChangeSkillScroll.get()}) {
    if (list != nullptr) list->ItemDestroy();
  }
  mSkillList.clear();
  for (const auto& cost : m_Costs) {
    if (cost) cost->UnInit();
  }
  PopupBase::UnInit();
}

// The callback receives the general widget type, so the icon is cast back first. A skill without a
// tooltip opens nothing, though the sound has already played by then.
void POPUP_EquipmentSkill::ActivedSkillCallback(UIBase& widget) {
  auto* icon = dynamic_cast<UI_Skill*>(&widget);
  if (icon == nullptr) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  std::unique_ptr<TooltipDynamicTextProperty> tooltip = icon->GetSkillTooltipProperty();
  if (tooltip == nullptr) return;
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->Open(std::move(tooltip));
}

// ---- candidate rows

void UIEquipSkillItem::Init() {
  if (mSkill) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  engine::GameObject* parent = m_IconParent ? m_IconParent.get() : &gameObject();
  mSkill = prefabs != nullptr ? prefabs->GetUI<UI_Skill>(UI_Skill::kTemplateName, parent) : nullptr;
  if (!mSkill) return;
  mSkill->AddWidgetsDepth(10, -1);
  // Clicks on the icon are turned off because the row answers them itself in OnClick, unlike the
  // current skill's icon, which has its own callback.
  mSkill->ClickEnable(false, nullptr);
}

void UIEquipSkillItem::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mSkill)
    prefabs->ReleaseUI(mSkill.get());
  mSkill = nullptr;
}

void UIEquipSkillItem::Setup(const SkillInfo* skill) {
  if (mSkill) mSkill->Setup(skill, 0, skill != nullptr ? skill->SkillType : eSKILL_TYPE::Passive);
}

void UIEquipSkillItem::OnClick() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  std::unique_ptr<TooltipDynamicTextProperty> tooltip =
      mSkill ? mSkill->GetSkillTooltipProperty() : nullptr;
  if (tooltip == nullptr) return;
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->Open(std::move(tooltip));
}

// Selects one cost and deselects every other, so at most one is selected at a time. Tapping the
// selected one again keeps it. A hidden item or an index out of range changes nothing.
void POPUP_EquipmentSkill::OnChangeCostClicked(int index) {
  if (index < 0 || index >= static_cast<int>(m_Costs.size()) ||
      !m_Costs[static_cast<size_t>(index)] ||
      !m_Costs[static_cast<size_t>(index)]->OriginalCostList()) {
    return;
  }
  for (const auto& cost : m_Costs) {
    if (cost) cost->SetSelect(cost->Index() == index);
  }
}

// Asks for confirmation before anything is checked or sent. For a change the box lists the full
// cost and explains the discount in a separate block, while the amounts handed on to Apply are the
// discounted ones. With 100 in full and 80 discounted, the box gets 100 and Apply checks for 80.
void POPUP_EquipmentSkill::OnApplyClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  const UIEquipSkillCostItem* chosen = nullptr;
  for (const auto& cost : m_Costs) {
    if (cost && cost->IsSelected() && cost->OriginalCostList()) {
      chosen = cost.get();
      break;
    }
  }
  if (chosen == nullptr) return;
  bool useMembership = false;
  std::unique_ptr<PopupMessageProperty> box = POPUP_Message::CreatePropertyCancelOk();
  box->m_CloseWhenBackKey = true;
  if (mIsChange) {
    box->m_Message = GlobalData::GetLocalizeText("POPUP_EquipmentSkill_SkillChangeConfirm");
    box->m_RewardList = *chosen->OriginalCostList();
    box->m_SubBoxText = "POPUP_EquipmentSkill_SkillChangeCaution";
    if (mMembershipBuff != nullptr) {
      const PlayerMembershipData& members = PlayerMembershipData::Instance();
      eMembershipType granting{};
      int flags = 0;
      // Asked again here instead of being remembered from Init, as the membership may have changed
      // while the popup was open.
      const bool granted = members.AvailableBuff(eMembershipBuffType::ChanageEquipmentSkillDiscount,
                                                 granting, flags);
      PopupMessageMembership block;
      block.m_MembershipType = static_cast<eClientMembershipTypeFlag>(flags);
      // Three cases: granted and the price differs, the block names the membership and its value;
      // not granted, the block says what is needed; granted but the price is the same, no block is
      // shown and the request goes without membership.
      if (granted && chosen->IsApliedDiscount()) {
        block.m_MembershipText =
            KVL::Format(GlobalData::GetLocalizeText("Membership_AppliedMembership"),
                        PlayerMembershipData::GetMembershipName(granting, true));
        if (mMembershipBuff->discount_reward_type_list)
          block.m_DiscountRewardList = *mMembershipBuff->discount_reward_type_list;
        block.m_DiscountValue = mMembershipBuff->GetBuffValue(granting);
        useMembership = true;
        box->m_Membership = block;
      } else if (!granted) {
        block.m_MembershipText =
            PlayerMembershipData::GetMembershipBuffNeedMessage(mMembershipBuff).value_or("");
        box->m_Membership = block;
      }
    }
  } else {
    box->m_Message = GlobalData::GetLocalizeText("POPUP_EquipmentSkill_SkillActiveConfirm");
    box->m_RewardList = chosen->CostDataList();
  }
  // Copied out of the cost item, because the answer to the box comes later and the item may have
  // been reset by then.
  const std::vector<CS_RewardData> costs = chosen->CostDataList();
  const int index = chosen->Index();
  engine::Ref<POPUP_EquipmentSkill> self(this);
  POPUP_Message::OpenPopupProperty(
      std::move(box), [self, costs, index, useMembership](int btnId, const ValueArray&) {
        // Button 1 is the confirmation; any other way of closing the box drops the request.
        if (self && btnId == 1) self->StartTask(self->Apply(costs, index, useMembership));
      });
}

// Checks the costs one after another and sends once all have passed. The arguments are taken by
// value because the task runs on over several frames, after the caller has returned.
engine::Task POPUP_EquipmentSkill::Apply(std::vector<CS_RewardData> costs, int index,
                                         bool useMembership) {
  for (const CS_RewardData& cost : costs) {
    // Starts at -1 for no answer yet; the loop below waits frame by frame until the callback
    // writes a button id. It is shared so that a callback arriving after the task has ended still
    // has something valid to write to.
    const auto answer = std::make_shared<int>(-1);
    const bool checking = PlayerData::Instance().CheckEnoughReward(
        cost, [answer](int btnId) { *answer = btnId; }, ePointMixDisableContents::EquipSkill,
        false);
    // A check that does not start ends the whole task, and so does any answer other than 1. Costs
    // that passed earlier have no effect then, since nothing is sent before the last one.
    if (!checking) co_return;
    while (*answer < 0) co_await engine::NextFrame{};
    if (*answer != 1) co_return;
  }
  Send(index, useMembership);
}

// Sends the chosen cost as its index, not as amounts. The answer is stored as the popup's callback
// parameter with button 1, and its error code is left to G2C_EquipmentSkillActiveAckHandler.
void POPUP_EquipmentSkill::Send(int index, bool useMembership) {
  const auto* prop = PropertyAs<PopupEquipmentSkillProperty>();
  if (prop == nullptr) return;
  C2G_EquipmentSkillActive request;
  request.card_idn = prop->m_CardIDN;
  request.equipment_idn = prop->m_EquipmentIDN;
  request.expand_idn = prop->m_EquipExpandData ? prop->m_EquipExpandData->expand_idn : 0;
  request.skill_slot_idx = prop->m_SlotIdx;
  request.is_change = mIsChange;
  request.selected_cost_idx = static_cast<uint8_t>(index);
  request.use_membership = useMembership;
  Lock();
  engine::Ref<POPUP_EquipmentSkill> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_EquipmentSkillActive, G2C_EquipmentSkillActiveAck>(
          request, [self](const G2C_EquipmentSkillActiveAck& ack) {
            // Comes before the test of the popup, so that input is released even if the popup has
            // gone in the meantime.
            Unlock();
            if (!self) return;
            // The button id and the answer have to be set before Close, as they are what the
            // opener's callback reads.
            if (PopupProperty* record = self->GetProperty()) {
              record->SetCallbackBtnID(1);
              record->SetCallbackParams({ack});
            }
            self->set_DefaultPlaySoundWhenClosed(false);
            self->Close();
          });
  // No answer will come for a request that was not sent, so the lock is taken back here.
  if (!sent) Unlock();
}

// ---- slot widget

void UIPopupEquipmentSkillSkill::Init() {
  if (mSkill) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  engine::GameObject* parent = m_SkillParent ? m_SkillParent.get() : &gameObject();
  mSkill = prefabs != nullptr ? prefabs->GetUI<UI_Skill>(UI_Skill::kTemplateName, parent) : nullptr;
  if (!mSkill) return;
  mSkill->AddWidgetsDepth(10, -1);
  mSkill->ClickEnable(true, nullptr);
  // The icon opens its own tooltip here, so no click callback is needed.
  mSkill->TooltipEnable = true;
}

void UIPopupEquipmentSkillSkill::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mSkill)
    prefabs->ReleaseUI(mSkill.get());
  mSkill = nullptr;
}

void UIPopupEquipmentSkillSkill::SetShow(bool show) {
  if (m_Root) m_Root->gameObject().SetActive(show);
}

// Shows one slot in one of three states: filled, empty with its opening conditions, or hidden when
// it is empty and editing is off. The slot number counts from 1. The widget is reused for other
// pieces, so every state sets what an earlier one may have left.
void UIPopupEquipmentSkillSkill::Setup(int slot, const CS_EquipmentExpandData* record,
                                       const EquipmentSkillInfo& info, bool enableEdit) {
  SetShow(true);
  const CS_EquipmentSkillData* skill = record != nullptr ? record->GetSkill(slot) : nullptr;
  const SkillInfo* skillRow =
      skill != nullptr ? SkillInfoManager::Instance().GetInfoByIntKey(skill->skill_idn) : nullptr;
  // A skill id without a row is treated as an empty slot, which keeps the icon, the texts and the
  // button in agreement below.
  if (skillRow == nullptr) skill = nullptr;
  const int upgrade = UpgradeOf(record);
  const auto show = [](const auto& widget, bool on) {
    if (widget) widget->set_alpha(on ? 1.0f : 0.0f);
  };
  // State 0 is an empty slot and 1 a filled one. The number doubles as the index into the sprite
  // list in BuildEquipmentSkillSlot, so the order there must match.
  const auto buttonState = [&](int state) {
    if (m_ChangeBtnSprite) m_ChangeBtnSprite->set_activeIndex(state);
    show(m_ChagenIcon, state == 1);
    if (m_ChangeText) {
      m_ChangeText->set_text(GlobalData::GetLocalizeText(
          state == 1 ? "POPUP_Equipment_ChangeSkill" : "POPUP_Equipment_ReleaseSkill"));
    }
    if (m_ChangeBtnTable) m_ChangeBtnTable->Reposition();
  };
  if (mSkill) {
    std::optional<SkillAdditionLinkData> link;
    if (skill != nullptr) link = GetSkillAdditionLink(*skill, record->equipment_idn, upgrade);
    mSkill->Setup(skillRow, 1, eSKILL_TYPE::Passive, link ? &*link : nullptr);
    mSkill->ClickEnable(true, nullptr);
    mSkill->TooltipEnable = true;
  }
  // The second line is off unless the previous-slot condition below needs it.
  if (m_skillText_2) {
    m_skillText_2->set_text("");
    m_skillText_2->gameObject().SetActive(false);
  }
  if (skill != nullptr) {
    show(m_SkillDisable, false);
    if (m_SkillText_1) {
      m_SkillText_1->set_text(
          KVL::Format(GlobalData::GetLocalizeText("POPUP_Equipment_SkillActiveName"),
                      SkillName(skill->skill_idn)));
      m_SkillText_1->set_alignment(UILabel::Alignment::Left);
    }
    show(m_ChangeBtnDisable, false);
    buttonState(1);
    // A piece can hold a skill while its upgrade is below the requirement. With NeedEnchant 10 and
    // upgrade 7 the name still shows, but under the unavailable frame that states the 10; at
    // upgrade 10 the frame is gone.
    const bool low = upgrade < info.NeedEnchant;
    show(m_UnabailableFrame, low);
    if (low) {
      if (m_UnabailableText) {
        m_UnabailableText->set_text(KVL::Format(
            GlobalData::GetLocalizeText("POPUP_Equipment_SkillCannotActive"), info.NeedEnchant));
      }
      show(m_SkillDisable, true);
    }
    if (m_ChangeBtnWidget) m_ChangeBtnWidget->gameObject().SetActive(enableEdit);
    if (m_SkillTextGrid) m_SkillTextGrid->Reposition();
    return;
  }
  if (!enableEdit) {
    SetShow(false);
    return;
  }
  show(m_UnabailableFrame, false);
  for (const auto* label : {&m_SkillText_1, &m_skillText_2}) {
    if (*label) (*label)->set_alignment(UILabel::Alignment::Right);
  }
  show(m_SkillDisable, true);
  if (m_ChangeBtnWidget) m_ChangeBtnWidget->gameObject().SetActive(true);
  buttonState(0);
  bool blocked = false;
  // The upgrade condition goes on the first line by default, and moves to the second when the
  // first is taken by the previous-slot condition.
  UILabel* enchantLine = m_SkillText_1.get();
  // With this flag set, the second slot also needs a skill in the first one. The condition is
  // shown whether met or not, and the colour tells which.
  if (slot == 2 && PlayerEquipData::Instance().mEquipmentConfig().HasFlag(
                       eEquipmentConfigHasFlag::EquipSkillPrevSlotCheck)) {
    const bool first = record != nullptr && record->GetSkill(1) != nullptr;
    blocked = !first;
    if (m_SkillText_1) {
      m_SkillText_1->set_text(
          Coloured(GlobalData::GetLocalizeText("POPUP_Equipment_SkillConditionSlot"),
                   first ? "EquipSkillSlotActiveEnable" : "EquipSkillSlotUnActive"));
    }
    if (m_skillText_2) m_skillText_2->gameObject().SetActive(true);
    enchantLine = m_skillText_2.get();
  }
  // The upgrade must reach the requirement, not pass it: with NeedEnchant 5, upgrade 4 is too low
  // and 5 is enough. Either failed condition alone greys the button.
  const bool low = upgrade < info.NeedEnchant;
  if (enchantLine != nullptr) {
    enchantLine->set_text(
        Coloured(KVL::Format(GlobalData::GetLocalizeText("POPUP_Equipment_SkillConditionEnchant"),
                             info.NeedEnchant),
                 low ? "EquipSkillSlotUnActive" : "EquipSkillSlotActiveEnable"));
  }
  show(m_ChangeBtnDisable, blocked || low);
  if (m_SkillTextGrid) m_SkillTextGrid->Reposition();
}

// ---- skill body

void UIPopupEquipmentSkill::Init(UIPopupEquipment& host, bool enabled, bool enableEdit) {
  mUIPopupEquipment = &host;
  m_EnableEdit = enableEdit;
  if (enabled) {
    for (const auto* slot : {&m_Skill_1, &m_Skill_2}) {
      if (*slot) (*slot)->Init();
    }
  }
  NeedForcedRefresh();
  if (m_Root) m_Root->set_alpha(0.0f);
}

void UIPopupEquipmentSkill::UnInit() {
  for (const auto* slot : {&m_Skill_1, &m_Skill_2}) {
    if (*slot) (*slot)->UnInit();
  }
}

void UIPopupEquipmentSkill::Show() {
  UITabButtonBodyBase::Show();
  if (m_Root) m_Root->set_alpha(1.0f);
  Refresh();
}

void UIPopupEquipmentSkill::Hide() {
  UITabButtonBodyBase::Hide();
  if (m_Root) m_Root->set_alpha(0.0f);
}

// Does nothing while the host still shows the same piece. A change within that piece, such as a
// new skill, leaves both ids alike, so the caller must use NeedForcedRefresh first.
void UIPopupEquipmentSkill::Refresh() {
  UIPopupEquipment* host = mUIPopupEquipment.get();
  if (host == nullptr) return;
  if (host->GetEquipmentIDN() == mCurrentEquipmentIDN && host->GetExpandIDN() == mCurrentExpandIDN)
    return;
  mCurrentEquipmentIDN = host->GetEquipmentIDN();
  mCurrentExpandIDN = host->GetExpandIDN();
  const EquipmentInfo* row = host->GetEquipmentInfo();
  const auto setup = [&](const engine::Ref<UIPopupEquipmentSkillSkill>& widget, size_t i) {
    if (!widget) return;
    if (row == nullptr || i >= row->EquipSkillList.size()) {
      widget->SetShow(false);
      return;
    }
    // List index 0 is slot 1: the row's list counts from zero, while records and requests count
    // slots from 1.
    widget->Setup(static_cast<int>(i + 1), host->GetEquipExpandData(), row->EquipSkillList[i],
                  m_EnableEdit);
  };
  setup(m_Skill_1, 0);
  setup(m_Skill_2, 1);
}

// Makes sure the slot's skill group is at hand before the popup opens, fetching it once if not.
void UIPopupEquipmentSkill::OnSkillClicked(uint8_t slot) {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  UIPopupEquipment* host = mUIPopupEquipment.get();
  const EquipmentInfo* row = host != nullptr ? host->GetEquipmentInfo() : nullptr;
  if (row == nullptr) {
    InfoInvalid(1);
    return;
  }
  const EquipmentSkillInfo* info = row->GetEquipSkillInfo(slot);
  if (info == nullptr) {
    InfoInvalid(2);
    return;
  }
  const CS_EquipmentExpandData* record = host->GetEquipExpandData();
  // The slot already shows its condition, a skill in it included.
  if (record != nullptr && UpgradeOf(record) < info->NeedEnchant) return;
  if (PlayerData::Instance().FindSkillGroup(info->SkillGroupIDN) != nullptr) {
    OpenSkill(slot);
    return;
  }
  C2G_SkillGroupListGet request;
  request.skill_group_idn = info->SkillGroupIDN;
  Lock();
  engine::Ref<UIPopupEquipmentSkill> self(this);
  // The answer's content is not read here. OpenSkill looks the group up again in the player data,
  // and reports 3 if it is still not there.
  const bool sent = PlayerNetwork::SendAwaited<C2G_SkillGroupListGet, G2C_SkillGroupListGetAck>(
      request, [self, slot](const G2C_SkillGroupListGetAck&) {
        Unlock();
        if (self) self->OpenSkill(slot);
      });
  if (!sent) Unlock();
}

// Reads the host and its row anew, since the piece on show may have changed while the group was
// being fetched.
void UIPopupEquipmentSkill::OpenSkill(uint8_t slot) {
  UIPopupEquipment* host = mUIPopupEquipment.get();
  const EquipmentInfo* row = host != nullptr ? host->GetEquipmentInfo() : nullptr;
  const EquipmentSkillInfo* info = row != nullptr ? row->GetEquipSkillInfo(slot) : nullptr;
  if (info == nullptr) return;
  if (PlayerData::Instance().FindSkillGroup(info->SkillGroupIDN) == nullptr) {
    InfoInvalid(3);
    return;
  }
  const CS_EquipmentExpandData* record = host->GetEquipExpandData();
  // A filled slot is let through whatever the upgrade; an empty one needs the requirement met.
  if ((record != nullptr && record->GetSkill(slot) != nullptr) ||
      UpgradeOf(record) >= info->NeedEnchant) {
    engine::Ref<UIPopupEquipmentSkill> self(this);
    POPUP_EquipmentSkill::OpenPopup(
        host->CardIDN(), row->IDN, slot, record, [self](int btnId, const ValueArray& params) {
          // Send sets button 1 together with the answer. Closing the popup in another way fails
          // this test and changes nothing.
          if (!self || btnId != 1 || params.empty()) return;
          if (const auto* ack = params[0].As<G2C_EquipmentSkillActiveAck>())
            self->G2C_EquipmentSkillActiveAckHandler(*ack);
        });
    return;
  }
  Toast("POPUP_Equipment_SkillActiveNotEnoughUpgrade", info->NeedEnchant);
}

// An activation is final and goes straight to the display. A change only brings a skill on offer,
// so the select popup opens and its result leads to the display instead.
void UIPopupEquipmentSkill::G2C_EquipmentSkillActiveAckHandler(
    const G2C_EquipmentSkillActiveAck& ack) {
  if (ack.error_code != eCommonError::None) return;
  if (!ack.is_change) {
    OnEquipmentSkillActivated(ack.card_idn, ack.update_skill.skill_idn, ack.expand_idn, true);
    return;
  }
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(ack.equipment_idn);
  const CS_EquipmentExpandData* record = nullptr;
  // A card id above 0 means the piece is worn and its record is found on the card; otherwise, or
  // when the card is not found, it is looked up among the player's own equipment.
  const CS_CardData* card =
      ack.card_idn > 0 ? PlayerCardData::Instance().GetCard(ack.card_idn) : nullptr;
  record = card != nullptr ? card->GetEquipmentExpandDataById(ack.expand_idn)
                           : PlayerEquipData::Instance().FindExpandEquipData(ack.expand_idn);
  if (row == nullptr || record == nullptr || record->GetSkill(ack.update_skill.slot_idx) == nullptr)
    return;
  engine::Ref<UIPopupEquipmentSkill> self(this);
  const int32_t cardIdn = ack.card_idn;
  POPUP_EquipmentSkillChangeSelect::OpenPopup(
      cardIdn, *record, ack.update_skill, [self, cardIdn](int, const ValueArray& params) {
        // The button id is not looked at: the two parameters, skill id and expand id, are what
        // mark a finished choice.
        if (!self || params.size() < 2) return;
        const auto* skill = params[0].As<int32_t>();
        const auto* expand = params[1].As<int32_t>();
        if (skill != nullptr && expand != nullptr)
          self->OnEquipmentSkillActivated(cardIdn, *skill, *expand, false);
      });
}

// The message is shown even when the host is gone. With a host, the order matters: the host takes
// the new record first, then the refresh is forced because the ids are unchanged, and then the
// slots read the host's data.
void UIPopupEquipmentSkill::OnEquipmentSkillActivated(int32_t cardIdn, int32_t skillIdn,
                                                      int32_t expandIdn, bool isActive) {
  const std::string name = SkillName(skillIdn);
  if (!name.empty())
    Toast(isActive ? "POPUP_Equipment_SkillActiveAlarm" : "POPUP_Equipment_SkillChangApplyAlarm",
          name);
  UIPopupEquipment* host = mUIPopupEquipment.get();
  if (host == nullptr) return;
  const CS_CardData* card = cardIdn > 0 ? PlayerCardData::Instance().GetCard(cardIdn) : nullptr;
  const CS_EquipmentExpandData* record =
      card != nullptr ? card->GetEquipmentExpandDataById(expandIdn)
                      : PlayerEquipData::Instance().FindExpandEquipData(expandIdn);
  // The panel keeps a copy of the piece: it takes the model's record as the answer left it.
  if (record != nullptr) host->UpdateExpandData(record);
  NeedForcedRefresh();
  Refresh();
}

// ---- template

namespace {

using namespace template_parts;

}  // namespace

// Builds one slot for the templates that need it. Without a target or method the button gets no
// click handler. The depths put the unavailable frame at 31 above the grey cover at 30, and its
// text above both.
UIPopupEquipmentSkillSkill& BuildEquipmentSkillSlot(const engine::TemplateNode& node,
                                                    engine::Component* target, const char* method) {
  using namespace template_parts;
  UIPopupEquipmentSkillSkill& slot = node.Add<UIPopupEquipmentSkillSkill>();
  slot.m_Root = &Widget<UIWidget>(node, 260, 130, 3);
  slot.m_SkillParent = &Child(node, "Skill", {-90, 20, 0}).object();
  slot.m_SkillDisable = &Widget<UISprite>(Child(node, "SkillDisable", {-90, 20, 0}), 70, 70, 30);
  engine::TemplateNode texts = Child(node, "Texts", {40, 35, 0});
  UITable& table = texts.Add<UITable>();
  table.columns = 1;
  slot.m_SkillTextGrid = &table;
  slot.m_SkillText_1 = &Widget<UILabel>(Child(texts, "Text_1"), 170, 24, 4);
  slot.m_skillText_2 = &Widget<UILabel>(Child(texts, "Text_2"), 170, 24, 4);
  engine::TemplateNode button = Child(node, "Btn_Change", {40, -35, 0});
  UISprite& buttonSprite = Widget<UISprite>(button, 160, 40, 5);
  Collider(buttonSprite);
  if (target != nullptr && method != nullptr)
    EventDelegate::Add(button.Add<UIButton>().onClick, EventDelegate(target, method));
  slot.m_ChangeBtnWidget = &buttonSprite;
  UISpriteMulti& states = button.Add<UISpriteMulti>();
  // The order is fixed by Setup: index 0 opens an empty slot, index 1 changes a filled one.
  states.m_SpriteDataList = {{"btn_skill_open"}, {"btn_skill_change"}};
  slot.m_ChangeBtnSprite = &states;
  engine::TemplateNode content = Child(button, "Content");
  UITable& buttonTable = content.Add<UITable>();
  buttonTable.columns = 2;
  slot.m_ChangeBtnTable = &buttonTable;
  slot.m_ChagenIcon = &Widget<UISprite>(Child(content, "Icon"), 24, 24, 6);
  slot.m_ChangeText = &Widget<UILabel>(Child(content, "Text"), 120, 24, 6);
  slot.m_ChangeBtnDisable = &Widget<UIWidget>(Child(button, "Disable"), 160, 40, 7);
  engine::TemplateNode unavailable = Child(node, "Unavailable");
  slot.m_UnabailableFrame = &Widget<UISprite>(unavailable, 260, 130, 31);
  slot.m_UnabailableText = &Widget<UILabel>(Child(unavailable, "Text"), 240, 50, 32);
  return slot;
}

namespace {

// Used for both modes, which get a list each. The cell is built once as the pattern for the rows;
// its icon is not part of it and is added by UIEquipSkillItem::Init.
UIDraggablePanel2& SkillList(const engine::TemplateNode& layout) {
  engine::TemplateNode scroll = Child(layout, "Skills", {0, -10, 0});
  UIDraggablePanel2& list =
      ClippedList(scroll, 4, 600.0f, 110.0f, UIScrollView::Movement::Horizontal, 100.0f, 100.0f, 1);
  engine::TemplateNode cell = Child(scroll, "Cell");
  Collider(Widget<UIWidget>(cell, 90, 90, 5));
  UIEquipSkillItem& item = cell.Add<UIEquipSkillItem>();
  item.m_IconParent = &cell.object();
  list.TemplatePrefab = &cell.object();
  return list;
}

void BuildPopupEquipmentSkill(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_EquipmentSkill>(b, POPUP_EquipmentSkill::kPopupName, 760, 660);
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 290, 0}), 600, 34, 4);
  popup.m_Description = &Widget<UILabel>(Child(frame, "Description", {0, 240, 0}), 640, 50, 4);
  // The activation and change areas share the same position, and Init turns on one and turns off
  // the other.
  engine::TemplateNode active = Child(frame, "Active", {0, 120, 0});
  popup.m_ActiveSkillWidget = &Widget<UIWidget>(active, 700, 150, 3);
  popup.m_ActiveSkillScroll = &SkillList(active);
  engine::TemplateNode change = Child(frame, "Change", {0, 120, 0});
  popup.m_ChangeSkillWidget = &Widget<UIWidget>(change, 700, 150, 3);
  popup.m_ActivedSkillParent = &Child(change, "Current", {-300, 50, 0}).object();
  popup.m_ChangeSkillScroll = &SkillList(change);
  popup.m_ChangeCountText = &Widget<UILabel>(Child(frame, "Count", {0, 10, 0}), 600, 30, 4);
  engine::TemplateNode costs = Child(frame, "Costs", {0, -110, 0});
  UIGrid& costGrid = costs.Add<UIGrid>();
  costGrid.arrangement = UIGrid::Arrangement::Horizontal;
  costGrid.pivot = UIPivot::Center;
  costGrid.cellWidth = 340.0f;
  // Sorted by name, so Cost_1 stays before Cost_2; Init counts on the first being the A price and
  // the second the B price.
  costGrid.sorting = UIGrid::Sorting::Alphabetic;
  popup.m_CostGrid = &costGrid;
  for (int i = 0; i < 2; ++i) {
    engine::TemplateNode node = Child(costs, "Cost_" + std::to_string(i + 1));
    Collider(Widget<UISprite>(node, 320, 120, 3));
    UIEquipSkillCostItem& cost = node.Add<UIEquipSkillCostItem>();
    EventDelegate::Add(node.Add<UIButton>().onClick, EventDelegate(&cost, "OnClicked"));
    cost.m_Root = node.object().GetComponent<UISprite>();
    cost.m_Selection = &Widget<UIWidget>(Child(node, "Selection"), 320, 120, 2);
    cost.m_TitleDisabler = &Widget<UISprite>(Child(node, "TitleDisabler", {0, 40, 0}), 300, 30, 6);
    engine::TemplateNode rewards = Child(node, "Rewards", {0, -10, 0});
    UIGrid& rewardGrid = rewards.Add<UIGrid>();
    rewardGrid.arrangement = UIGrid::Arrangement::Horizontal;
    rewardGrid.pivot = UIPivot::Center;
    rewardGrid.cellWidth = 140.0f;
    rewardGrid.sorting = UIGrid::Sorting::Alphabetic;
    cost.m_CostGrid = &rewardGrid;
    for (int j = 0; j < 2; ++j) {
      engine::TemplateNode place = Child(rewards, std::to_string(j + 1));
      engine::TemplateNode rewardNode = Child(place, "Reward", {-40, 0, 0});
      UIRewardListItem& reward = rewardNode.Add<UIRewardListItem>();
      reward.m_RewardRoot = &Widget<UIWidget>(rewardNode, 50, 50, 5);
      reward.m_RewardParent = &Child(rewardNode, "Parent").object();
      reward.m_AddWidgetDepth = 5;
      cost.m_Costs.emplace_back(reward);
      // The counts sit outside the reward grid and are placed by hand to match its cell width of
      // 140: x is -70 for the first and -70 + 140 = 70 for the second.
      cost.m_CostCounts.emplace_back(
          Widget<UILabel>(Child(node, "Count_" + std::to_string(j + 1),
                                {-70.0f + 140.0f * static_cast<float>(j), -10, 0}),
                          80, 28, 4));
    }
    popup.m_Costs.emplace_back(cost);
  }
  inventory_template::ButtonCaption(
      ClickButton(frame, "Btn_Apply", {0, -260, 0}, 220, 64, 4, popup, "OnApplyClicked"), 200, 5,
      "POPUP_EquipmentSkill_Apply");
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {350, 300, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

// Registered under the same name that OpenPopup puts in the property, so it has to run before the
// popup is first opened.
void RegisterPOPUP_EquipmentSkillTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_EquipmentSkill::kPopupName),
                                     BuildPopupEquipmentSkill);
}
