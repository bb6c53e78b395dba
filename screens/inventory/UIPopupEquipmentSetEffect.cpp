/*
 * Drives the inventory tab that shows which equipment sets a selected piece and its jewels belong
 * to, how many set parts the card wears, and which effects that count reaches. Refresh reads the
 * selection from one of two host popups and gathers the sets. UpdateSetInfo fills the requirement
 * groups, which return their worn counts, and UpdateSetApplyInfo compares the summed count with
 * one effect tier. The arrow handlers step through sets or tiers and re-enter at the matching
 * update. The builder at the end creates the widget tree; Init must then run before the pooled
 * icons exist, and UnInit gives them back.
 */
#include "screens/inventory/UIPopupEquipmentSetEffect.h"

#include <algorithm>
#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/SkillInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UISprite.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "player/PlayerEquipData.h"
#include "screens/inventory/POPUP_EquipEquipmentFast.h"
#include "screens/inventory/POPUP_Equipment.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipManager.h"
#include "ui/UIIcon.h"
#include "ui/UIUrlClick.h"
#include "ui/UI_Equip.h"
#include "ui/UI_EquipSet.h"
#include "ui/UI_Skill.h"

namespace {

// Hides by alpha and leaves the object in place; a null widget is ignored, so optional parts need
// no check at the call. Methods of UIPopupEquipmentSetEffect have to write ::Show, because that
// class has its own Show() that would otherwise be found first.
void Show(const engine::Ref<UIWidget>& widget, bool on) {
  if (widget) widget->set_alpha(on ? 1.0f : 0.0f);
}

// An idn below 1 means no set and gives null without a lookup, so callers can pass a row's
// EquipSetIDN straight in.
const EquipmentSetInfo* SetRow(int idn) {
  return idn >= 1 ? EquipmentSetInfoManager::Instance().GetInfoByIntKey(idn) : nullptr;
}

std::string Colored(const std::string& text, bool reached) {
  return UIColor::GetColorizePreSetString(
      text, reached ? UIColor::eCOLOR_PRE_SET::White : UIColor::eCOLOR_PRE_SET::BeigeStrong);
}

}  // namespace

// ---- one piece or jewel

void UIPopupEquipmentSetEffectEquipment::Init() {
  // A repeated Init keeps the icon it already has, so UI_Equip is not requested twice for one
  // slot. Without an assigned parent the icon goes under this object itself.
  if (!mEquipment) {
    PrefabManager* prefabs = PrefabManager::Instance();
    engine::GameObject* parent = m_EquipmentParent ? m_EquipmentParent.get() : &gameObject();
    mEquipment = prefabs != nullptr ? prefabs->GetUI<UI_Equip>("UI_Equip", parent) : nullptr;
    if (mEquipment) {
      mEquipment->AddWidgetsDepth(20, -1);
      mEquipment->ClickEnable(true, nullptr);
      mEquipment->TooltipEnable = true;
    }
  }
  // Until a count has been made, the slot must not look like a worn set part.
  Show(m_SetOn, false);
}

void UIPopupEquipmentSetEffectEquipment::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mEquipment)
    prefabs->ReleaseUI(mEquipment.get());
  // The reference is dropped even when no PrefabManager was there to take the icon back. Clearing
  // it is also what lets a later Init fetch a new icon.
  mEquipment = nullptr;
  mEquipmentIDN = 0;
}

// Turns the frame back on because SetupEmpty(true) may have hidden it for the previous set. The
// idn is stored even if the icon is missing, since the group finds the slot to light through
// EquipmentIDN().
void UIPopupEquipmentSetEffectEquipment::Setup(int32_t equipmentIdn) {
  Show(m_Frame, true);
  mEquipmentIDN = equipmentIdn;
  if (mEquipment) {
    mEquipment->Setup(equipmentIdn);
    mEquipment->SetShow(true);
  }
}

// With hideFrame false the frame is left as it was, not switched on. The group uses false for the
// base piece and true for the jewel slots, so an unused jewel slot loses its border.
void UIPopupEquipmentSetEffectEquipment::SetupEmpty(bool hideFrame) {
  mEquipmentIDN = 0;
  if (mEquipment) mEquipment->SetupEmpty();
  Show(m_SetOn, false);
  Show(m_Disable, false);
  if (hideFrame) Show(m_Frame, false);
}

// The two overlays are opposites here: one is on exactly when the other is off. SetupEmpty is the
// state in which both are off.
void UIPopupEquipmentSetEffectEquipment::SetDisable(bool disable) {
  Show(m_SetOn, !disable);
  Show(m_Disable, disable);
}

// ---- group

void UIPopupEquipmentSetEffectGroup::Init() {
  for (auto* widget : {&m_BaseEquip, &m_Sub_1, &m_Sub_2}) {
    if (*widget) (*widget)->Init();
  }
}

void UIPopupEquipmentSetEffectGroup::UnInit() {
  for (auto* widget : {&m_BaseEquip, &m_Sub_1, &m_Sub_2}) {
    if (*widget) (*widget)->UnInit();
  }
  // mSubList refers to the same widgets as m_Sub_1 and m_Sub_2, so it is emptied along with them.
  mSubList.clear();
}

void UIPopupEquipmentSetEffectGroup::SetupEmpty() {
  if (m_BaseEquip) m_BaseEquip->SetupEmpty(false);
  if (m_Sub_1) m_Sub_1->SetupEmpty(true);
  if (m_Sub_2) m_Sub_2->SetupEmpty(true);
  mSubList.clear();
}

void UIPopupEquipmentSetEffectGroup::SetDisable(bool disable) {
  for (auto* widget : {&m_BaseEquip, &m_Sub_1, &m_Sub_2}) {
    if (*widget) (*widget)->SetDisable(disable);
  }
}

// Returns how many of the required parts the card wears in that socket, from 0 to 3, and marks
// them in lit: index 0 is the base piece, 1 and 2 are the first two required jewels. A null card
// or an empty socket gives 0 with all three flags cleared, so the caller may pass lit
// uninitialised.
int UIPopupEquipmentSetEffectGroup::Count(const EquipmentSetRequireInfo& require,
                                          const CS_CardData* card, bool lit[3]) {
  lit[0] = lit[1] = lit[2] = false;
  if (card == nullptr) return 0;
  const CS_EquipmentExpandData* worn = card->GetEquipmentExpandData(require.SocketType);
  if (worn == nullptr) return 0;
  int counted = 0;
  // A different base piece does not end the count: its jewels can still match and add to the set.
  if (worn->equipment_idn == require.EquipmentIDN) {
    lit[0] = true;
    ++counted;
  }
  if (!worn->equipment_resource_list) return counted;
  for (const CS_EquipmentResourceData& jewel : *worn->equipment_resource_list) {
    if (jewel.resource_idn <= 0) continue;
    for (size_t i = 0; i < 2 && i < require.JewelIDNList.size(); ++i) {
      // Each worn jewel fills at most one open requirement, in whatever order the jewels are
      // stored. If the set asks for jewels 7 and 7 and the card has a single 7, only lit[1] is set
      // and the jewels add 1; a second worn 7 finds lit[1] taken, sets lit[2] and brings them to
      // 2.
      if (!lit[i + 1] && require.JewelIDNList[i] == jewel.resource_idn) {
        lit[i + 1] = true;
        ++counted;
        break;
      }
    }
  }
  return counted;
}

// Lays out one requirement, then lights the parts the card wears, and returns their number so that
// UpdateSetInfo can add it to the set total. The layout comes from the requirement alone, so it is
// the same with a null card.
int UIPopupEquipmentSetEffectGroup::Setup(const EquipmentSetRequireInfo& require,
                                          const CS_CardData* card) {
  if (m_BaseEquip) m_BaseEquip->Setup(require.EquipmentIDN);
  // Both jewel slots are reset first because the loop below fills only as many as the requirement
  // lists, and the previous set may have used more.
  if (m_Sub_1) m_Sub_1->SetupEmpty(true);
  if (m_Sub_2) m_Sub_2->SetupEmpty(true);
  mSubList.clear();
  const engine::Ref<UIPopupEquipmentSetEffectEquipment>* subs[] = {&m_Sub_1, &m_Sub_2};
  for (size_t i = 0; i < 2 && i < require.JewelIDNList.size(); ++i) {
    // A missing widget is skipped, so positions in mSubList need not match positions in
    // JewelIDNList. That is why the lighting step below searches by idn and not by index.
    if (!*subs[i]) continue;
    (*subs[i])->Setup(require.JewelIDNList[i]);
    mSubList.push_back(*subs[i]);
  }
  SetDisable(true);
  if (m_BaseEquip) {
    // The x and y of these two fields are alternatives, not coordinates: x applies with jewels, y
    // without. With the values from BuildSetEffectBody, a piece with jewels moves to x = -40 at
    // scale 0.8 to make room for them, and a piece alone sits at x = 0 at scale 1.0. The local y
    // and z positions are kept.
    const bool withJewels = !mSubList.empty();
    engine::Transform& place = m_BaseEquip->gameObject().transform();
    engine::Vector3 at = place.localPosition();
    at.x = withJewels ? m_BaseEquipPosX.x : m_BaseEquipPosX.y;
    place.set_localPosition(at);
    const float scale = withJewels ? m_BaseEquipScale.x : m_BaseEquipScale.y;
    place.set_localScale({scale, scale, 0.0f});
  }
  bool lit[3];
  const int counted = Count(require, card, lit);
  if (lit[0] && m_BaseEquip) m_BaseEquip->SetDisable(false);
  // Each lit jewel takes the first unmatched widget that shows it.
  for (int i = 1; i < 3; ++i) {
    if (!lit[i]) continue;
    // The index is in range because Count sets lit[i] only for an i - 1 below the size of
    // JewelIDNList.
    const int32_t idn = require.JewelIDNList[static_cast<size_t>(i - 1)];
    auto match = std::find_if(mSubList.begin(), mSubList.end(),
                              [idn](const auto& w) { return w && w->EquipmentIDN() == idn; });
    if (match == mSubList.end()) continue;
    (*match)->SetDisable(false);
    // Removing the matched widget lets two equal jewels light two slots: for 7 and 7 the first
    // pass takes m_Sub_1 and the second finds m_Sub_2. Afterwards mSubList holds only the slots
    // that were not lit.
    mSubList.erase(match);
  }
  return counted;
}

// ---- the effect shown

void UIPopupEquipmentSetEffectSkill::Init() {
  // The skill icon is created once and reused by every later Setup; the options below are applied
  // only at creation.
  if (mSetSkill) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  engine::GameObject* parent = m_UIParent ? m_UIParent.get() : &gameObject();
  mSetSkill =
      prefabs != nullptr ? prefabs->GetUI<UI_Skill>(UI_Skill::kTemplateName, parent) : nullptr;
  if (!mSetSkill) return;
  mSetSkill->AddWidgetsDepth(30, -1);
  mSetSkill->ClickEnable(true, nullptr);
  mSetSkill->TooltipEnable = true;
}

void UIPopupEquipmentSetEffectSkill::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mSetSkill)
    prefabs->ReleaseUI(mSetSkill.get());
  mSetSkill = nullptr;
  if (m_DescText) UIUrlClick::CHECK_URL_CLICK(m_DescText.get(), true);
}

// Shows one effect tier as either a skill icon or a function icon. Both occupy the same place in
// the template, so each case hides the other's display before or while showing its own. The text
// is built the same way whether or not the tier is reached; only its colours and the disabler
// differ.
void UIPopupEquipmentSetEffectSkill::Setup(const EquipmentSetApplyInfo& effect, bool reached) {
  std::string text;
  switch (effect.ApplyType) {
    case eEQUIP_SET_APPLY_TYPE::Skill: {
      Show(m_FuncFrame, false);
      const SkillInfo* skill =
          SkillInfoManager::Instance().GetInfoByIntKey(static_cast<int>(effect.ApplyValue));
      if (mSetSkill) {
        mSetSkill->SetShow(true);
        // A skill idn without a row still reaches the icon, as null with the Passive type, and the
        // description stays empty.
        mSetSkill->Setup(skill, 1, skill != nullptr ? skill->SkillType : eSKILL_TYPE::Passive);
      }
      if (skill != nullptr) text = GlobalData::GetLocalizeText(skill->NameKey);
      break;
    }
    case eEQUIP_SET_APPLY_TYPE::Function: {
      if (mSetSkill) mSetSkill->SetShow(false);
      Show(m_FuncFrame, true);
      if (m_FuncIcon) {
        const std::string sprite = m_FuncIcon->SetupFunctionType(effect.ApplyFunctionType);
        // The icon is made transparent when it does not contain the sprite name it was just given;
        // the frame around it stays visible.
        m_FuncIcon->SetAlpha(m_FuncIcon->ContainIcon(sprite) ? 1.0f : 0.0f);
      }
      // This colour code goes into the function description, separately from the colour Colored
      // later puts on the whole text: green against white when reached, the same beige for both
      // when not.
      const std::string code = UIColor::GetPresetColorString(
          reached ? UIColor::eCOLOR_PRE_SET::Green : UIColor::eCOLOR_PRE_SET::BeigeStrong);
      text = TooltipManager::MakeSkillTagTooltip(
          GlobalData::GetFunctionDesc(KVL::EnumText::ToString(effect.ApplyFunctionType),
                                      effect.ApplyValue, code),
          effect.ApplyFunctionType);
      break;
    }
    // Other apply types show no icon, and the empty text clears whatever the label held from the
    // previous tier.
    default:
      if (mSetSkill) mSetSkill->SetShow(false);
      Show(m_FuncFrame, false);
      break;
  }
  if (!text.empty()) text = Colored(text, reached);
  // This comes before the label check, so the disabler follows the tier even when there is no
  // description label.
  Show(m_Disabler, !reached);
  if (!m_DescText) return;
  m_DescText->set_text(text);
  engine::Ref<UIPopupEquipmentSetEffectSkill> self(this);
  UIUrlClick::CHECK_URL_CLICK(
      m_DescText.get(), false,
      [self](UILabel& label, const std::string& link, engine::Vector3 at) {
        if (self) self->OnFunctionTextURLClicked(label, link, at);
      },
      nullptr, true);
}

// Opens the tooltip for a link inside the description, using the clicked label and position.
// Without a TooltipManager the click does nothing.
void UIPopupEquipmentSetEffectSkill::OnFunctionTextURLClicked(UILabel& label,
                                                              const std::string& link,
                                                              engine::Vector3 position) {
  if (TooltipManager* tooltips = TooltipManager::Instance())
    tooltips->OpenFromText(link, &label, position, true, false);
}

// ---- body

std::vector<const EquipmentSetInfo*> UIPopupEquipmentSetEffect::CollectSets(
    const EquipmentInfo* row, const CS_EquipmentExpandData* record) {
  std::vector<const EquipmentSetInfo*> sets;
  const auto add = [&sets](const EquipmentSetInfo* set) {
    if (set == nullptr) return;
    // Sets are compared by IDN, so a piece of set 5 with jewels of sets 5 and 8 gives two entries,
    // 5 and 8, and the player does not page through the same set twice.
    if (std::none_of(sets.begin(), sets.end(),
                     [set](const EquipmentSetInfo* s) { return s->IDN == set->IDN; }))
      sets.push_back(set);
  };
  if (row != nullptr) add(SetRow(row->EquipSetIDN));
  if (record != nullptr && record->equipment_resource_list) {
    for (const CS_EquipmentResourceData& jewel : *record->equipment_resource_list) {
      const EquipmentInfo* jewelRow =
          jewel.resource_idn > 0
              ? EquipmentInfoManager::Instance().GetInfoByIntKey(jewel.resource_idn)
              : nullptr;
      if (jewelRow != nullptr && jewelRow->HasEquipmentSet(false))
        add(SetRow(jewelRow->EquipSetIDN));
    }
  }
  return sets;
}

// Each public overload clears the other host, because Refresh tests mPopupEquipment first and
// would read the wrong popup if an old one remained.
void UIPopupEquipmentSetEffect::Init(UIPopupEquipment& host, bool enabled) {
  mPopupEquipment = &host;
  mPopupEquipFast = nullptr;
  Init(enabled);
}

void UIPopupEquipmentSetEffect::Init(POPUP_EquipEquipmentFast& host, bool enabled) {
  mPopupEquipFast = &host;
  mPopupEquipment = nullptr;
  Init(enabled);
}

// With enabled false no icons are created, but the body is still hidden. Hiding is the starting
// state in both cases; Show() makes the body visible.
void UIPopupEquipmentSetEffect::Init(bool enabled) {
  NeedForcedRefresh();
  if (enabled) {
    for (const auto& group : m_SetGroups) {
      if (group) group->Init();
    }
    if (m_SetApply) m_SetApply->Init();
    // Needs both a parent and no existing icon, so a second Init does not request another
    // UI_EquipSet.
    if (!mEquipSet && m_EquipSetParent) {
      PrefabManager* prefabs = PrefabManager::Instance();
      mEquipSet = prefabs != nullptr
                      ? prefabs->GetUI<UI_EquipSet>("UI_EquipSet", m_EquipSetParent.get())
                      : nullptr;
      if (mEquipSet) {
        mEquipSet->AddWidgetsDepth(30, -1);
        mEquipSet->ClickEnable(true, nullptr);
        mEquipSet->TooltipEnable = true;
      }
    }
  }
  ::Show(m_Root, false);
}

void UIPopupEquipmentSetEffect::UnInit() {
  for (const auto& group : m_SetGroups) {
    if (group) group->UnInit();
  }
  if (m_SetApply) m_SetApply->UnInit();
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mEquipSet)
    prefabs->ReleaseUI(mEquipSet.get());
  mEquipSet = nullptr;
}

// Reads the host's selection each time the tab is shown, since it may have changed while the tab
// was hidden.
void UIPopupEquipmentSetEffect::Show() {
  UITabButtonBodyBase::Show();
  ::Show(m_Root, true);
  Refresh();
}

void UIPopupEquipmentSetEffect::Hide() {
  UITabButtonBodyBase::Hide();
  ::Show(m_Root, false);
}

// Takes the selection from whichever host was set by Init. With no host, or nothing chosen in the
// fast popup, the idns stay 0 and row and record stay null, which leads to an empty set list.
void UIPopupEquipmentSetEffect::Refresh() {
  int32_t idn = 0;
  int32_t expand = 0;
  int32_t cardIdn = 0;
  const EquipmentInfo* row = nullptr;
  const CS_EquipmentExpandData* record = nullptr;
  if (UIPopupEquipment* host = mPopupEquipment.get()) {
    idn = host->GetEquipmentIDN();
    expand = host->GetExpandIDN();
    cardIdn = host->CardIDN();
    row = host->GetEquipmentInfo();
    // The panel's record is the piece as it is: the card's for a worn piece, the store's otherwise.
    record = host->GetEquipExpandData();
  } else if (POPUP_EquipEquipmentFast* fast = mPopupEquipFast.get()) {
    if (const EquipmentPairDataInfo* chosen = fast->SelectedEquipment()) {
      row = chosen->m_Info;
      // A chosen entry may lack its info row; the idn is then 0, but the record is still looked
      // up, so sets from its jewels can be found.
      idn = row != nullptr ? row->IDN : 0;
      expand = chosen->m_ExpandIDN;
      record = PlayerEquipData::Instance().FindExpandEquipData(expand);
    }
    cardIdn = fast->CardIDN();
  }
  // The same piece with the same expand idn is not rebuilt, so returning to the tab keeps the set
  // and tier the player had paged to.
  if (idn == mCurrentEquipmentIDN && expand == mCurrentExpandIDN) return;
  mCurrentEquipmentIDN = idn;
  mCurrentExpandIDN = expand;
  mCardIDN = cardIdn;
  mSetInfoList = CollectSets(row, record);
  const bool arrows = mSetInfoList.size() > 1;
  ::Show(m_LeftArrowBtn, arrows);
  ::Show(m_RightArrowBtn, arrows);
  mSetInfoIdx = 0;
  if (!mSetInfoList.empty()) UpdateSetInfo(*mSetInfoList.front());
}

// Fills the view for one set. The order matters: the groups must be counted before the name line
// and the tier are drawn, because both use mCurrentSetCount.
void UIPopupEquipmentSetEffect::UpdateSetInfo(const EquipmentSetInfo& set) {
  // Every group is emptied first, since this set may have fewer requirements than the one shown
  // before.
  for (const auto& group : m_SetGroups) {
    if (group) group->SetupEmpty();
  }
  if (m_SetName) m_SetName->set_text("");
  if (m_SetText) m_SetText->set_text("");
  mSetApplyList.clear();
  if (mEquipSet) {
    mEquipSet->Setup(&set);
    mEquipSet->SetShow(true);
  }
  mCurrentSetCount = 0;
  // Without a card the pointer is null, so each group still shows its parts but counts 0.
  const CS_CardData* card = mCardIDN > 0 ? PlayerCardData::Instance().GetCard(mCardIDN) : nullptr;
  for (size_t i = 0; i < set.RequireList.size() && i < m_SetGroups.size(); ++i) {
    // The total is summed over the groups. Two groups whose parts are all worn, one with two
    // jewels and one with none, give 3 + 1 = 4.
    if (m_SetGroups[i]) mCurrentSetCount += m_SetGroups[i]->Setup(set.RequireList[i], card);
  }
  mSetApplyList = set.ApplyList;
  // The highest threshold is searched for, so ApplyList need not be sorted. Tiers at 2, 6 and 4
  // with 4 parts worn pass 4 and 6 to the name text.
  int highest = 0;
  for (const EquipmentSetApplyInfo& apply : mSetApplyList)
    highest = std::max(highest, apply.SetCount);
  if (m_SetName) {
    m_SetName->set_text(KVL::Format(GlobalData::GetLocalizeText("POPUP_Equipment_EquipSetName"),
                                    GlobalData::GetLocalizeText(set.NameKey), mCurrentSetCount,
                                    highest));
  }
  const bool arrows = mSetApplyList.size() > 1;
  ::Show(m_SetArrowLeft, arrows);
  ::Show(m_SetArrowRight, arrows);
  // The index is reset before the call because UpdateSetApplyInfo prints it.
  mSetApplyIdx = 0;
  if (!mSetApplyList.empty()) UpdateSetApplyInfo(mSetApplyList.front());
}

void UIPopupEquipmentSetEffect::UpdateSetApplyInfo(const EquipmentSetApplyInfo& apply) {
  // The threshold itself counts as reached: with 4 parts worn, a tier at 4 is active and a tier at
  // 6 is shown dimmed.
  const bool reached = mCurrentSetCount >= apply.SetCount;
  std::string line =
      KVL::Format(GlobalData::GetLocalizeText("POPUP_Equipment_EquipSetApplyDesc"), apply.SetCount);
  // The position is added only when there is something to page through; index 0 of three tiers
  // reads (1/3).
  if (mSetApplyList.size() > 1)
    line += KVL::Format("({0}/{1})", mSetApplyIdx + 1, mSetApplyList.size());
  if (m_SetText) m_SetText->set_text(Colored(line, reached));
  if (m_SetApply) m_SetApply->Setup(apply, reached);
}

void UIPopupEquipmentSetEffect::OnLeftClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The arrows are only made transparent when there are fewer than two sets, so the handler checks
  // the size itself. This also keeps an empty list from being indexed.
  if (mSetInfoList.size() < 2) return;
  // Wraps at the start: with three sets, index 0 goes to 2.
  mSetInfoIdx = mSetInfoIdx <= 0 ? static_cast<int>(mSetInfoList.size()) - 1 : mSetInfoIdx - 1;
  UpdateSetInfo(*mSetInfoList[static_cast<size_t>(mSetInfoIdx)]);
}

void UIPopupEquipmentSetEffect::OnRightClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mSetInfoList.size() < 2) return;
  // Wraps at the end: with three sets, index 2 goes back to 0.
  mSetInfoIdx = mSetInfoIdx + 1 >= static_cast<int>(mSetInfoList.size()) ? 0 : mSetInfoIdx + 1;
  UpdateSetInfo(*mSetInfoList[static_cast<size_t>(mSetInfoIdx)]);
}

void UIPopupEquipmentSetEffect::OnSetLeftClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mSetApplyList.size() < 2) return;
  // Pages through the tiers of the current set only. The worn count does not change, so
  // UpdateSetApplyInfo is enough and the groups are not rebuilt.
  mSetApplyIdx = mSetApplyIdx <= 0 ? static_cast<int>(mSetApplyList.size()) - 1 : mSetApplyIdx - 1;
  UpdateSetApplyInfo(mSetApplyList[static_cast<size_t>(mSetApplyIdx)]);
}

void UIPopupEquipmentSetEffect::OnSetRightClicked() {
  if (mSetApplyList.size() < 2) return;
  // The same wrap as for sets, applied to the tier list: the last tier is followed by index 0.
  mSetApplyIdx = mSetApplyIdx + 1 >= static_cast<int>(mSetApplyList.size()) ? 0 : mSetApplyIdx + 1;
  UpdateSetApplyInfo(mSetApplyList[static_cast<size_t>(mSetApplyIdx)]);
}

// ---- template

namespace {

// Builds one slot. The frame sits on the slot's own node, while the icon holder and the two
// overlays are children, so each can be shown or hidden without affecting the others.
UIPopupEquipmentSetEffectEquipment& BuildSetEquipment(const engine::TemplateNode& parent,
                                                      const char* name, const engine::Vector3& at) {
  using namespace template_parts;
  engine::TemplateNode node = Child(parent, name, at);
  UIPopupEquipmentSetEffectEquipment& widget = node.Add<UIPopupEquipmentSetEffectEquipment>();
  widget.m_Frame = &Widget<UISprite>(node, 84, 84, 3);
  widget.m_EquipmentParent = &Child(node, "Icon").object();
  widget.m_SetOn = &Widget<UISprite>(Child(node, "SetOn"), 88, 88, 40);
  widget.m_Disable = &Widget<UISprite>(Child(node, "Disable"), 84, 84, 39);
  return widget;
}

}  // namespace

// Creates the tab's widget tree under node and fills the fields the classes above rely on. It
// requests no pooled icons; it only prepares the parents that Init later places them under.
UIPopupEquipmentSetEffect& BuildSetEffectBody(const engine::TemplateNode& node) {
  using namespace template_parts;
  UIPopupEquipmentSetEffect& body = node.Add<UIPopupEquipmentSetEffect>();
  body.m_Root = &Widget<UIWidget>(node, 540, 300, 3);
  body.m_EquipSetParent = &Child(node, "EquipSet", {-200, 120, 0}).object();
  body.m_SetName = &Widget<UILabel>(Child(node, "Name", {20, 120, 0}), 380, 28, 4);
  for (int i = 0; i < 3; ++i) {
    // The three groups are centred on the body: i = 0, 1 and 2 give x = -180, 0 and 180. Their
    // number also limits how many requirements UpdateSetInfo can show and count.
    engine::TemplateNode groupNode = Child(node, "Group_" + std::to_string(i + 1),
                                           {-180.0f + 180.0f * static_cast<float>(i), 30, 0});
    UIPopupEquipmentSetEffectGroup& group = groupNode.Add<UIPopupEquipmentSetEffectGroup>();
    group.m_BaseEquipPosX = {-40.0f, 0.0f};
    group.m_BaseEquipScale = {0.8f, 1.0f};
    // The base starts at x = 0 and is moved by the group's Setup; the jewel slots stay at x = 40,
    // one above the other.
    group.m_BaseEquip = &BuildSetEquipment(groupNode, "Base", {0, 0, 0});
    group.m_Sub_1 = &BuildSetEquipment(groupNode, "Sub_1", {40, 25, 0});
    group.m_Sub_2 = &BuildSetEquipment(groupNode, "Sub_2", {40, -25, 0});
    body.m_SetGroups.emplace_back(group);
  }
  body.m_SetText = &Widget<UILabel>(Child(node, "Text", {0, -50, 0}), 400, 26, 4);
  engine::TemplateNode apply = Child(node, "Apply", {0, -105, 0});
  UIPopupEquipmentSetEffectSkill& effect = apply.Add<UIPopupEquipmentSetEffectSkill>();
  effect.m_UIParent = &Child(apply, "Skill", {-200, 0, 0}).object();
  engine::TemplateNode funcFrame = Child(apply, "FuncFrame", {-200, 0, 0});
  effect.m_FuncFrame = &Widget<UISprite>(funcFrame, 64, 64, 4);
  engine::TemplateNode funcIcon = Child(funcFrame, "Icon");
  Widget<UISprite>(funcIcon, 48, 48, 5);
  effect.m_FuncIcon = &funcIcon.Add<UIIcon>();
  effect.m_DescText = &Widget<UILabel>(Child(apply, "Desc", {40, 0, 0}), 400, 60, 5);
  effect.m_Disabler = &Widget<UISprite>(Child(apply, "Disabler"), 520, 70, 38);
  body.m_SetApply = &effect;
  // Click handlers are bound by method name as a string, so renaming a handler means changing the
  // string here too. The button's sprite is kept because the body hides the arrows through it.
  body.m_LeftArrowBtn =
      ClickButton(node, "Btn_SetLeft", {-250, 120, 0}, 40, 40, 5, body, "OnLeftClicked")
          .object()
          .GetComponent<UISprite>();
  body.m_RightArrowBtn =
      ClickButton(node, "Btn_SetRight", {250, 120, 0}, 40, 40, 5, body, "OnRightClicked")
          .object()
          .GetComponent<UISprite>();
  body.m_SetArrowLeft =
      ClickButton(node, "Btn_ApplyLeft", {-230, -50, 0}, 40, 40, 5, body, "OnSetLeftClicked")
          .object()
          .GetComponent<UISprite>();
  body.m_SetArrowRight =
      ClickButton(node, "Btn_ApplyRight", {230, -50, 0}, 40, 40, 5, body, "OnSetRightClicked")
          .object()
          .GetComponent<UISprite>();
  return body;
}
