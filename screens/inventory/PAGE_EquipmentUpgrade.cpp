/*
 * Lets the player feed held equipment into one target piece and runs the upgrade through a request
 * to the server. Taps on list rows and material slots change the material list, which also works
 * out the expected level, the price and the counts left; Refresh then reads the target again from
 * the player data and redraws panels, slots, price and rows. PostInit has to come before the first
 * Refresh, because the slots it collects set how many different materials fit. Sending the request
 * locks the input, and the answer starts an effect; when that ends, the materials are cleared and
 * the list is rebuilt.
 */
#include "screens/inventory/PAGE_EquipmentUpgrade.h"

#include "data/LocalizeText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "data/GameCalculator.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/TweenAlpha.h"
#include "kvl/data/Format.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/dialogue/Dialogue_Equipment.h"
#include "screens/inventory/InventoryTutorialHosts.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "ui/ComboTemplateParts.h"
#include "ui/ListTemplateParts.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/UIUrlClick.h"

namespace {

using S = eEQUIP_SOCKET_TYPE;

void SoundA() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
}

// Without an alarm manager the message is dropped silently; RaiseEvent treats a missing dialogue
// manager in the same way.
void Toast(const char* key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

void RaiseEvent(std::string_view name, engine::Component* sender) {
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CustomEvent(name, sender);
}

// A candidate whose m_Info is null counts as grade 0 here and as socket 0 in Socket, so the sort
// can compare it without reading through a null row.
int Grade(const EquipmentPairDataInfo& e) {
  return e.m_Info != nullptr ? e.m_Info->Grade : 0;
}
int Socket(const EquipmentPairDataInfo& e) {
  return e.m_Info != nullptr ? static_cast<int>(e.m_Info->SocketType) : 0;
}

const EquipmentInfo* Row(int32_t idn) {
  return EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
}

}  // namespace

// ---- materials

float EquipmentUpgradeMaterials::PieceExp(const EquipmentInfo* material, int32_t expandIdn,
                                          int32_t count) const {
  // The sign of the expand idn tells the two kinds of piece apart throughout this code. A negative
  // one names an individual piece with its own upgrade level, which adds to its worth as material;
  // a piece from a stack has no such record and counts as level 0.
  const int ownLevel =
      expandIdn < 0 ? PlayerEquipData::Instance().GetExpandUpgradeValue(expandIdn) : 0;
  return GameCalculator::Instance().CalcEquipmentUpgradeExp(target_.info, material, ownLevel,
                                                            count);
}

// Level and progress are added into one number, so a target at level 2 with progress 0.5 starts at
// 2.5. A material worth 0.75 makes that 3.25: the level becomes 3, and RefreshMaterial gets the
// new progress 0.25 by subtracting the level again.
EquipmentUpgradeMaterials::Expected EquipmentUpgradeMaterials::GetUpgradeEquipmentByMaterial()
    const {
  Expected result;
  result.level = target_.level;
  result.exp = static_cast<float>(target_.level) + target_.progress;
  // A target already at its highest level is reported as reachedMax even with no materials, which
  // makes AddMaterial refuse. This also covers a page without a known equipment row, because
  // ReadTarget then sets maxUpgrade to 0.
  if (target_.level >= target_.maxUpgrade) {
    result.reachedMax = true;
    return result;
  }
  for (const P_EquipUpgradeMaterialData& m : list_) {
    result.exp += PieceExp(Row(m.equipment_idn), m.expand_idn, m.equipment_count);
    // The loop climbs one level at a time, so a single entry can raise several levels. The level
    // stops at maxUpgrade while exp may run past it: 2.5 plus 3 with a maximum of 5 gives level 5
    // and exp 5.5, so exp minus level is no valid progress once reachedMax is set.
    while (result.exp >= static_cast<float>(result.level + 1) &&
           result.level < target_.maxUpgrade) {
      ++result.level;
      if (result.level == target_.maxUpgrade) result.reachedMax = true;
    }
  }
  return result;
}

EquipmentUpgradeMaterials::eAddResult EquipmentUpgradeMaterials::AddMaterial(int32_t idn,
                                                                             int32_t expandIdn,
                                                                             int32_t pick,
                                                                             bool pickSet) {
  // The refusals below all come before the first change to the list, so a refused pick leaves it
  // untouched. Their order decides which message the player sees: a full level first, then full
  // slots, then a count that can't be added.
  const Expected expected = GetUpgradeEquipmentByMaterial();
  if (expected.reachedMax) return eAddResult::AlreadyMaxExp;
  auto entry = std::find_if(list_.begin(), list_.end(), [&](const P_EquipUpgradeMaterialData& m) {
    return m.equipment_idn == idn && m.expand_idn == expandIdn;
  });
  // Only a new pair of idn and expand idn needs a free slot. Adding more of a piece that is
  // already listed works even when all slots are taken.
  if (entry == list_.end() && list_.size() >= slots_) return eAddResult::MaxMaterialCount;
  const int32_t already = entry != list_.end() ? entry->equipment_count : 0;
  const bool individual = expandIdn < 0;
  // Unless the caller fixed the pick, it is cut down to what is left. With 10 owned, 4 listed and
  // a pick of 10, 6 remain; if the target itself is a loose piece of that stack, one more is held
  // back and 5 remain.
  if (!pickSet) {
    const int32_t owned = PlayerEquipData::Instance().GetPossessionCount(idn);
    const int32_t targetIdn = target_.info != nullptr ? target_.info->IDN : 0;
    // A worn target, or one with another idn, can't be the candidate itself, so nothing has to be
    // held back for it.
    if (target_.worn || targetIdn != idn) {
      pick = individual ? 1 : std::min(pick, owned - already);
    } else if (individual) {
      // Individual pieces share an equipment idn, so it is the expand idn that shows whether the
      // candidate is the target; a pick of 0 is then refused below.
      pick = expandIdn == target_.expandIdn ? 0 : 1;
    } else {
      // A loose stack piece as target is never its own material.
      pick = std::min(pick, owned - already - (target_.expandIdn == expandIdn ? 1 : 0));
    }
  }
  // An individual piece exists once, so a second pick of the same one is refused even though its
  // pick count is 1.
  if (pick < 1 || (individual && entry != list_.end())) return eAddResult::CannotAddMaterial;
  const float one = PieceExp(Row(idn), expandIdn, 1);
  float exp = expected.exp;
  int32_t added = 0;
  // Pieces are added one by one and the loop stops as soon as the maximum is reached, so no
  // further pieces are spent. From exp 2.5 with 0.75 each and a maximum of 4, a pick of 5 adds
  // just 2: 3.25, then 4.0. The piece that reaches the maximum still counts.
  while (added < pick) {
    exp += one;
    ++added;
    if (static_cast<int>(std::floor(exp)) >= target_.maxUpgrade) break;
  }
  if (entry == list_.end()) {
    P_EquipUpgradeMaterialData made;
    made.equipment_idn = idn;
    made.expand_idn = expandIdn;
    made.equipment_count = 0;
    list_.push_back(made);
    // The push can invalidate iterators, so entry is taken afresh before the count is written
    // through it.
    entry = list_.end() - 1;
  }
  entry->equipment_count = already + added;
  return eAddResult::Added;
}

// Returns whether the pair was listed, so the page redraws only after a real change. The count may
// be larger than what is listed: taking 10 from an entry of 3 gives -7, and the entry is erased
// like one that reaches 0, so no entry stays below 1.
bool EquipmentUpgradeMaterials::RemoveMaterial(int32_t idn, int32_t expandIdn, int32_t count) {
  const auto entry =
      std::find_if(list_.begin(), list_.end(), [&](const P_EquipUpgradeMaterialData& m) {
        return m.equipment_idn == idn && m.expand_idn == expandIdn;
      });
  if (entry == list_.end()) return false;
  entry->equipment_count -= count;
  if (entry->equipment_count < 1) list_.erase(entry);
  return true;
}

int32_t EquipmentUpgradeMaterials::UpgradeCost() const {
  int32_t cost = 0;
  // The price is the sum over the entries, each worked out from the target's row, the material's
  // row and the count. An entry whose row is unknown adds nothing, so the calculator gets no null
  // material.
  for (const P_EquipUpgradeMaterialData& m : list_) {
    if (const EquipmentInfo* material = Row(m.equipment_idn)) {
      cost += GameCalculator::Instance().CalcEquipmentUpgradePrice(target_.info, material,
                                                                   m.equipment_count);
    }
  }
  return cost;
}

// Gives what the list row shows as still available. With 5 in the stack, 2 listed as material and
// the target a loose piece of the same stack, the row shows 5 - 2 - 1 = 2. A worn target isn't
// taken off the candidate's count.
int32_t EquipmentUpgradeMaterials::ShownCount(const EquipmentPairDataInfo& candidate) const {
  int32_t count = candidate.m_Item.count;
  for (const P_EquipUpgradeMaterialData& m : list_) {
    if (m.equipment_idn == candidate.m_Item.idn && m.expand_idn == candidate.m_ExpandIDN)
      count -= m.equipment_count;
  }
  const int32_t targetIdn = target_.info != nullptr ? target_.info->IDN : 0;
  if (!target_.worn && targetIdn == candidate.m_Item.idn &&
      target_.expandIdn == candidate.m_ExpandIDN)
    --count;
  return count;
}

const char* EquipmentUpgradeMaterials::ToastKey(eAddResult result) {
  switch (result) {
    case eAddResult::AlreadyMaxExp:
      return "PAGE_EquipmentUpgrade_Error_AlreadyMaxExp";
    case eAddResult::MaxMaterialCount:
      return "PAGE_EquipmentUpgrade_Error_MaxMaterialCount";
    case eAddResult::CannotAddMaterial:
      return "PAGE_EquipmentUpgrade_Error_CannotAddMaterial";
    // Added has no message, so the null return doubles as the sign that nothing needs to be shown.
    default:
      return nullptr;
  }
}

// ---- widgets

namespace {

// A widget from the factory under the parent, its depths raised and clicks off.
UI_Equip* TakeEquip(engine::GameObject* parent, int depth, int labelDepth) {
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_Equip* equip = prefabs != nullptr && parent != nullptr
                        ? prefabs->GetUI<UI_Equip>("UI_Equip", parent)
                        : nullptr;
  // A null result is normal when the prefab manager, the parent or the widget is missing; the
  // callers keep it and test their reference before each use.
  if (equip == nullptr) return nullptr;
  equip->AddWidgetsDepth(depth, labelDepth);
  equip->ClickEnable(false, nullptr);
  return equip;
}

// The widget goes back to the factory it came from and the reference is cleared, so a second call
// does nothing and a later Init takes a new one.
void GiveBack(engine::Ref<UI_Equip>& equip) {
  if (equip) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(equip.get());
  }
  equip = nullptr;
}

// An equipment row on an icon: a known row's own icon, grade and jewel slots, an individual
// piece's upgrade and jewels.
void SetupIcon(UI_Equip& equip, int32_t idn, int32_t expandIdn, int32_t count) {
  const EquipmentInfo* row = Row(idn);
  if (row == nullptr) {
    equip.Setup(idn, count);
  } else {
    equip.Setup(row->IDN, row->IconID, row->Grade, row->JewelSlot, count);
  }
  // The upgrade and jewels go on after the basic setup of the icon, and just for an individual
  // piece, since a stack piece has no record to read them from.
  if (expandIdn < 0) equip.SetupExpand(expandIdn);
}

}  // namespace

// Forgetting the effect names means that no clone from an earlier use is stopped by mistake. The
// icon is taken only when there is none yet, so a repeated Init doesn't stack a second widget in
// the slot.
void UIEquipmentUpgradeMaterial::Init(PAGE_EquipmentUpgrade& page) {
  mPageEquipmentUpgrade = &page;
  mEffectActName.clear();
  mEffectIdleName.clear();
  if (!mEquip)
    mEquip = TakeEquip(m_EquipmentParent ? m_EquipmentParent.get() : &gameObject(), 20, 50);
}

void UIEquipmentUpgradeMaterial::UnInit() {
  StopEquipEffect();
  GiveBack(mEquip);
}

// The page calls this for its slots on every redraw, with zeros for the unused ones. The slot
// compares the new idn with the one it still holds to see whether it is being filled or emptied.
void UIEquipmentUpgradeMaterial::Setup(int32_t idn, int32_t expandIdn, int32_t count) {
  if (mEquip) {
    if (idn < 1 || count < 1) {
      mEquip->SetupEmpty();
    } else {
      SetupIcon(*mEquip, idn, expandIdn, count);
    }
  }
  // The slot-on effect starts when an empty slot fills, not when a filled one changes.
  if (EquipmentIDN == 0 && idn > 0) StartTask(PlayEquipEffect());
  if (idn == 0) StopEquipEffect();
  // The idns are stored last because the tests above need the old value. Stored earlier, an empty
  // slot being filled would look filled already and its effect would never start.
  EquipmentIDN = idn;
  ExpandIDN = expandIdn;
}

// Plays the start of the slot effect, waits for the length the sound port reports, then plays its
// finishing part. Both clone names are kept so that StopEquipEffect can end either part.
engine::Task UIEquipmentUpgradeMaterial::PlayEquipEffect() {
  const float seconds = SoundPort::Get().PlayEffectEmitterClone(
      PAGE_EquipmentUpgrade::MATERIAL_EQUIP_EFFECT_ID, "Act", 1.0f, &gameObject(), &mEffectActName);
  co_await engine::WaitSeconds{seconds};
  // The slot may have been emptied during the wait; without this test the finishing glow would
  // appear on an empty slot.
  if (EquipmentIDN == 0) co_return;
  SoundPort::Get().PlayEffectEmitterClone(PAGE_EquipmentUpgrade::MATERIAL_EQUIP_EFFECT_ID, "Finish",
                                          1.0f, &gameObject(), &mEffectIdleName);
}

// An empty name means that part was not started or has been stopped already. Clearing the names
// afterwards makes repeated calls harmless, which matters because each redraw of an empty slot
// comes through here.
void UIEquipmentUpgradeMaterial::StopEquipEffect() {
  if (!mEffectActName.empty()) SoundPort::Get().StopEffect(mEffectActName);
  if (!mEffectIdleName.empty()) SoundPort::Get().StopEffect(mEffectIdleName);
  mEffectActName.clear();
  mEffectIdleName.clear();
}

void UIEquipmentUpgradeMaterial::PlayUpgradeEffect() {
  // The slot's own glow ends before the upgrade effect begins. No name is kept for the upgrade
  // effect, so StopEquipEffect won't cut it short when the slot is emptied afterwards.
  StopEquipEffect();
  SoundPort::Get().PlayEffectEmitterClone(PAGE_EquipmentUpgrade::MATERIAL_UPGRADE_EFFECT_ID, "Act",
                                          1.0f, &gameObject(), nullptr);
}

void UIEquipmentUpgradeMaterial::UpdateCount(int32_t count) {
  if (mEquip) mEquip->UpdateCount(count);
}

void UIEquipmentUpgradeMaterial::OnClick() {
  // A tap on an empty slot makes no sound and doesn't reach the page.
  if (EquipmentIDN < 1) return;
  SoundA();
  if (PAGE_EquipmentUpgrade* page = mPageEquipmentUpgrade.get()) page->OnClickedMaterial(*this);
}

void UIEquipmentUpgradeEquipment::Init() {
  if (!mEquipment)
    mEquipment = TakeEquip(m_EquipmentParent ? m_EquipmentParent.get() : &gameObject(), 20, 50);
}

void UIEquipmentUpgradeEquipment::UnInit() {
  GiveBack(mEquipment);
  UIUrlClick::CHECK_URL_CLICK(m_firstAbilityName.get(), true);
  UIUrlClick::CHECK_URL_CLICK(m_SecondAbilityName.get(), true);
}

void UIEquipmentUpgradeEquipment::Setup(const EquipmentInfo& row,
                                        const CS_EquipmentUpgradeData* upgrade,
                                        const std::vector<CS_EquipmentResourceData>* resources,
                                        eFrame_Index frame) {
  // A piece without an upgrade record is shown as level 0 with no progress.
  Setup(row, upgrade != nullptr ? upgrade->upgrade_value : 0,
        upgrade != nullptr ? upgrade->upgrade_exp : 0.0f, resources, frame);
}

// Draws one state of the piece, with level and progress passed in as plain values. That lets the
// page use it both for the target as it is and for the result it merely expects, which has no
// record yet.
void UIEquipmentUpgradeEquipment::Setup(const EquipmentInfo& row, int level, float progress,
                                        const std::vector<CS_EquipmentResourceData>* resources,
                                        eFrame_Index frame) {
  if (m_EquipmentRoot) m_EquipmentRoot->set_alpha(1.0f);
  if (mEquipment) {
    mEquipment->Setup(&row, 1);
    CS_EquipmentUpgradeData upgrade;
    upgrade.upgrade_value = level;
    upgrade.upgrade_exp = progress;
    mEquipment->UpdateUpgrade(&upgrade);
    // A height of 0 leaves the upgrade icon where the widget puts it; another value moves it up or
    // down and keeps its other coordinates. This follows UpdateUpgrade.
    if (m_UpgradeIconPosY != 0.0f) {
      engine::Vector3 at = mEquipment->GetUpgradeIconPosition();
      at.y = m_UpgradeIconPosY;
      mEquipment->SetUpgradeIconPosition(at);
    }
    mEquipment->UpdateResource(resources);
  }
  if (m_EquipmentName)
    m_EquipmentName->set_text(
        UIColor::GetColorizeEquipString(row.NameKey, row.Grade, level, false));
  if (!row.AbilityList.empty()) {
    SetAbilityText(row.AbilityList.front(), level, m_firstAbilityName.get(),
                   m_firstAbilityValue.get(),
                   frame == eFrame_Index::Change ? "PAGE_EquipmentUpgrade_AbilityValueUpgradeColor"
                                                 : "PAGE_EquipmentUpgrade_AbilityValueDefaltColor");
  }
  if (row.AbilityList.size() > 1) {
    // The second ability keeps its own colour in both frames; the frame changes the colour of the
    // first one only.
    SetAbilityText(row.AbilityList[1], level, m_SecondAbilityName.get(), m_SecondAbilityValue.get(),
                   "PAGE_EquipmentUpgrade_AbilityValueSupportColor");
  } else {
    if (m_SecondAbilityName) m_SecondAbilityName->set_text("");
    if (m_SecondAbilityValue) m_SecondAbilityValue->set_text("");
  }
  // At the highest level the bar is drawn full and the text reads as the maximum, whatever
  // progress was passed. RefreshMaterial relies on this when it passes 0 for a result that reaches
  // the maximum. Below it, a progress of 0.45 fills 45 percent of the bar.
  const bool max = PlayerEquipData::Instance().mEquipmentConfig().IsMaxUpgrade(row.Grade, level);
  if (m_ExpBar) m_ExpBar->set_fillAmount(max ? 1.0f : progress);
  if (m_Exp) {
    m_Exp->set_text(max ? GlobalData::GetLocalizeText("PAGE_EquipmentUpgrade_MAX")
                        : KVL::FormatNumber(static_cast<double>(progress), "P0"));
  }
  if (m_Frame) m_Frame->set_activeIndex(static_cast<int>(frame));
}

void UIEquipmentUpgradeEquipment::SetAbilityText(const EquipmentAbilityInfo& ability, int level,
                                                 UILabel* name, UILabel* value,
                                                 const char* formatKey) {
  if (name != nullptr) {
    const std::string function = KVL::EnumText::ToString(ability.Function);
    name->set_text(TooltipManager::MakeSkillTagTooltip(
        GlobalData::GetLocalizeText("Battle_Text_Func_" + function), ability.Function));
    // The click handler holds a Ref and tests it, because a tap on the label could arrive after
    // this panel has gone.
    engine::Ref<UIEquipmentUpgradeEquipment> self(this);
    UIUrlClick::CHECK_URL_CLICK(
        name, false,
        [self](UILabel& label, const std::string& url, engine::Vector3 position) {
          if (self) self->OnFunctionTextURLClicked(label, url, position);
        },
        nullptr, true);
  }
  if (value != nullptr) {
    const float amount = ability.GetValue(level);
    // A plain value is shown as a whole number with separators, so 1234 reads 1,234; any other
    // type is shown as an added percentage, so 12 reads +12%. The result is then placed into the
    // localized colour text named by formatKey.
    const std::string shown = ability.ValueType == eFUNCTION_VALUE_TYPE::Value
                                  ? KVL::Format("{0:N0}", amount)
                                  : KVL::Format("+{0}%", amount);
    value->set_text(KVL::Format(GlobalData::GetLocalizeText(formatKey), shown));
  }
}

void UIEquipmentUpgradeEquipment::OnFunctionTextURLClicked(UILabel& label, const std::string& url,
                                                           engine::Vector3 position) {
  if (TooltipManager* tooltips = TooltipManager::Instance())
    tooltips->OpenFromText(url, &label, position, true, false);
}

void UIEquipmentUpgradeEquipment::SetEmpty() {
  // Only the alpha changes, so the panel keeps its contents, and the next Setup makes it visible
  // again by setting the alpha back to 1.
  if (m_EquipmentRoot) m_EquipmentRoot->set_alpha(0.0f);
}

void UIEquipmentUpgradeIconContent::Init(PAGE_EquipmentUpgrade& page) {
  mPageEquipmentUpgrade = &page;
  // The icon isn't taken from the factory here. PostInit puts one under the template row, each row
  // copied from it brings its own along, and this finds it as the first child of the icon parent.
  // Rows therefore don't release an icon themselves.
  if (!mEquip && m_EquipParent && m_EquipParent->transform().childCount() > 0) {
    mEquip = m_EquipParent->transform().GetChild(0)->gameObject().GetComponent<UI_Equip>();
  }
  if (m_Block) m_Block->set_alpha(0.0f);
  if (m_EmptyBlock) m_EmptyBlock->set_alpha(0.0f);
}

void UIEquipmentUpgradeIconContent::Setup(const EquipmentPairDataInfo& candidate, int32_t count,
                                          bool dimmed) {
  EquipmentIDN = candidate.m_Item.idn;
  ExpandIDN = candidate.m_ExpandIDN;
  if (mEquip) SetupIcon(*mEquip, EquipmentIDN, ExpandIDN, count);
  if (m_Block) m_Block->set_alpha(dimmed ? 1.0f : 0.0f);
  // This must follow the dimming above, because a row with nothing left swaps the dimming cover
  // for the empty one.
  UpdateCount(count);
}

// The two covers exclude each other when the count runs out: below 1 the dimming cover is hidden
// and the empty cover shown. With 1 or more only the empty cover is cleared, so a dimmed row stays
// dimmed.
void UIEquipmentUpgradeIconContent::UpdateCount(int32_t count) {
  if (mEquip) mEquip->UpdateCount(count);
  if (count < 1) {
    if (m_Block) m_Block->set_alpha(0.0f);
    if (m_EmptyBlock) m_EmptyBlock->set_alpha(1.0f);
  } else if (m_EmptyBlock) {
    m_EmptyBlock->set_alpha(0.0f);
  }
}

void UIEquipmentUpgradeIconContent::OnClick() {
  // A row with nothing left still passes the tap on; AddMaterial refuses it, and the player gets
  // the message that explains why.
  SoundA();
  if (PAGE_EquipmentUpgrade* page = mPageEquipmentUpgrade.get()) page->OnClickedEquipment(*this);
}

// The count given here is both what the caption shows and what CurrentPick later reads as the
// number of pieces a single tap moves. The button starts switched off; PostInit switches one on
// after all of them are set up.
void UIEquipmentUpgradeCardPiecePickRadioButton::Init(PAGE_EquipmentUpgrade& page, int32_t count) {
  mPAGE_EquipmentUpgrade = &page;
  EquipmentCount = count;
  if (m_RadioName)
    m_RadioName->set_text(
        KVL::Format(GlobalData::GetLocalizeText("PAGE_EquipmentUpgrade_CardPiecePick"), count));
  SetupOn(false);
}

void UIEquipmentUpgradeCardPiecePickRadioButton::SetupOn(bool on) {
  if (m_On) m_On->set_alpha(on ? 1.0f : 0.0f);
}

void UIEquipmentUpgradeCardPiecePickRadioButton::OnClick() {
  SoundA();
  if (PAGE_EquipmentUpgrade* page = mPAGE_EquipmentUpgrade.get()) page->OnRadioButtonClicked(*this);
}

// ---- page

PAGE_EquipmentUpgrade::CPageEquipmentUpgradeMemory&
PAGE_EquipmentUpgrade::PageEquipmentUpgradeMemory() {
  // The memory is static, so it outlives the page, and the pick count chosen last is selected
  // again when the page is next opened.
  static CPageEquipmentUpgradeMemory memory;
  return memory;
}

bool PAGE_EquipmentUpgrade::CheckValidParam(const ValueArray& parameters) {
  // The page needs equipment idn, expand idn and card idn, in that order. Further values are
  // accepted as long as they are int32 as well, since the test below runs over the whole array.
  if (parameters.size() < 3) return false;
  return std::all_of(parameters.begin(), parameters.end(),
                     [](const AnyValue& v) { return v.As<int32_t>() != nullptr; });
}

// Reads numbers separated by semicolons: "10;-1;0" gives 10, -1 and 0. Empty parts are skipped and
// not read as 0, so "10;;0" yields two numbers and fails the minimum of three. Failure is an empty
// array, which CheckValidParam turns down.
ValueArray PAGE_EquipmentUpgrade::ParseShortcut(std::string_view parameter) {
  std::vector<int32_t> numbers;
  size_t start = 0;
  // The comparison includes the end so that the last part is read without a closing semicolon.
  // There find returns npos, min cuts it to the size, and start moves one past the end, which
  // stops the loop.
  while (start <= parameter.size()) {
    const size_t end = std::min(parameter.find(';', start), parameter.size());
    const std::string_view part = parameter.substr(start, end - start);
    if (!part.empty()) {
      int32_t number = 0;
      const auto [end_ptr, error] = std::from_chars(part.data(), part.data() + part.size(), number);
      // The number must use up the whole part, so "12a" is rejected, as is a value too large for
      // int32. One bad part rejects the whole shortcut.
      if (error != std::errc{} || end_ptr != part.data() + part.size()) return {};
      numbers.push_back(number);
    }
    start = end + 1;
  }
  if (numbers.size() < 3) return {};
  ValueArray params;
  for (int32_t n : numbers) params.emplace_back(n);
  return params;
}

// The rules are tried in turn and the first difference decides, so each must treat a and b alike
// for the order to stay consistent. The chosen order is compared directly with socket types, so
// the numbers of eListOrderBy have to match those of eEQUIP_SOCKET_TYPE.
void PAGE_EquipmentUpgrade::SortCandidates(std::vector<EquipmentPairDataInfo>& list,
                                           eListOrderBy order, bool descending) {
  const int chosen = static_cast<int>(order);
  std::stable_sort(
      list.begin(), list.end(),
      [chosen, descending](const EquipmentPairDataInfo& a, const EquipmentPairDataInfo& b) {
        const bool ra = Socket(a) == static_cast<int>(S::Resource);
        const bool rb = Socket(b) == static_cast<int>(S::Resource);
        // Pieces of the Resource socket type lead the list whatever the chosen order or direction.
        if (ra != rb) return ra;
        if (chosen != 0) {
          const bool ca = Socket(a) == chosen;
          const bool cb = Socket(b) == chosen;
          // The chosen kind moves ahead of the others, which stay in the list behind it and are
          // dimmed by SetupRow.
          if (ca != cb) return ca;
        }
        // The direction turns round the grade and the place of individual pieces, but not the
        // order of kinds or the final idn. Descending, a grade 5 piece stands before a grade 3
        // one.
        if (Grade(a) != Grade(b)) return descending ? Grade(a) > Grade(b) : Grade(a) < Grade(b);
        if (chosen == 0 && Socket(a) != Socket(b)) return Socket(a) < Socket(b);
        const bool ia = a.m_ExpandIDN < 0;
        const bool ib = b.m_ExpandIDN < 0;
        // Within a grade, individual pieces come before stacks when descending and after them when
        // ascending.
        if (ia != ib) return descending ? ia : !ia;
        return a.m_Item.idn > b.m_Item.idn;
      });
}

int32_t PAGE_EquipmentUpgrade::CurrentPick() const {
  // Without a selected button a tap moves a single piece.
  return mCurrentEquipmentPickRadioButton ? mCurrentEquipmentPickRadioButton->EquipmentCount : 1;
}

// Finds the target's jewels in the record of the card that wears it, or else in the individual
// piece's own record. Null means no jewels to show, which is the case for a stack piece. The
// pointer leads into the player data, so it is fetched anew for each redraw and not stored.
const std::vector<CS_EquipmentResourceData>* PAGE_EquipmentUpgrade::TargetResources() const {
  const CS_EquipmentExpandData* record = nullptr;
  const CS_CardData* card =
      mCurrentCardIDN > 0 ? PlayerCardData::Instance().GetCard(mCurrentCardIDN) : nullptr;
  if (card != nullptr && mCurrentEquipmentInfo != nullptr) {
    record = card->GetEquipmentExpandData(mCurrentEquipmentInfo->SocketType);
  } else if (mCurrentExpandIDN < 0) {
    record = PlayerEquipData::Instance().FindExpandEquipData(mCurrentExpandIDN);
  }
  return record != nullptr && record->equipment_resource_list ? &*record->equipment_resource_list
                                                              : nullptr;
}

// Builds the target from the player data each time, so a level changed by the server shows up at
// the next refresh. A card that can be found takes precedence and marks the piece as worn; the
// expand idn is used only without one. With no upgrade record the level and progress keep the
// defaults of Target.
void PAGE_EquipmentUpgrade::ReadTarget() {
  const PlayerEquipData& model = PlayerEquipData::Instance();
  EquipmentUpgradeMaterials::Target target;
  target.info = mCurrentEquipmentInfo;
  target.expandIdn = mCurrentExpandIDN;
  const CS_EquipmentExpandData* record = nullptr;
  const CS_CardData* card =
      mCurrentCardIDN > 0 ? PlayerCardData::Instance().GetCard(mCurrentCardIDN) : nullptr;
  if (card != nullptr && mCurrentEquipmentInfo != nullptr) {
    target.worn = true;
    record = card->GetEquipmentExpandData(mCurrentEquipmentInfo->SocketType);
  } else if (mCurrentExpandIDN < 0) {
    record = model.FindExpandEquipData(mCurrentExpandIDN);
  }
  if (record != nullptr && record->upgrade_data) {
    target.level = record->upgrade_data->upgrade_value;
    target.progress = record->upgrade_data->upgrade_exp;
  }
  target.maxUpgrade = mCurrentEquipmentInfo != nullptr
                          ? model.mEquipmentConfig().GetMaxUpgrade(mCurrentEquipmentInfo->Grade)
                          : 0;
  mMaterials.SetTarget(target);
  // The number of slots found on the page is the limit for different materials, so the slot list
  // must be filled before this runs.
  mMaterials.SetSlotCount(mUIMaterialList.size());
}

engine::Task PAGE_EquipmentUpgrade::PostInit() {
  if (auto* script = gameObject().GetComponent<Dialogue_EquipmentUpgrade>()) {
    // The script gets a plain pointer to the host while the page owns it, so the page must keep
    // the host alive until it has taken the pointer back in UnInit.
    mTutorialHost = std::make_shared<EquipmentUpgradeTutorialHost>(*this);
    script->set_Host(mTutorialHost.get());
  }
  if (m_TargetEquipment) m_TargetEquipment->Init();
  if (m_NextEquipment) m_NextEquipment->Init();
  // Every row copied from the template carries this icon.
  if (!mEquipmentTemplateOnIcon && m_RowEquipParent) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mEquipmentTemplateOnIcon = prefabs->GetUI<UI_Equip>("UI_Equip", m_RowEquipParent.get());
    }
    if (mEquipmentTemplateOnIcon) {
      mEquipmentTemplateOnIcon->AddWidgetsDepth(0, 50);
      mEquipmentTemplateOnIcon->ClickEnable(false, nullptr);
    }
  }
  if (m_EquipmentScrollView) {
    m_EquipmentScrollView->InitBoundRows(*this, &PAGE_EquipmentUpgrade::SetupRow);
  }
  if (m_OrderByCombo) {
    // The keys are the numbers of eListOrderBy and run parallel to the titles below;
    // OnChangeOrderByCombo casts the chosen key straight back to that type.
    static const std::vector<int> keys = {0, 1, 2, 3};
    std::vector<std::string> titles;
    for (const char* key :
         {"PAGE_EquipmentUpgrade_OrderByAll", "PAGE_EquipmentUpgrade_OrderByWeapon",
          "PAGE_EquipmentUpgrade_OrderByArmor", "PAGE_EquipmentUpgrade_OrderByAccessory"}) {
      titles.push_back(GlobalData::GetLocalizeText(key));
    }
    engine::Ref<PAGE_EquipmentUpgrade> self(this);
    m_OrderByCombo->set_TopItemSound("UI_Button_A");
    m_OrderByCombo->set_ItemSound("UI_Button_A");
    m_OrderByCombo->Init(
        0, &keys, &titles, nullptr,
        [self](int key, bool /*forced*/) {
          if (self) self->OnChangeOrderByCombo(key);
        },
        nullptr);
  }
  mCurrentSortType = eListOrderBy::All;
  mUIMaterialList.clear();
  if (m_MaterialGrid) {
    engine::Transform& parent = m_MaterialGrid->gameObject().transform();
    for (int c = 0; c < parent.childCount(); ++c) {
      engine::GameObject* child = &parent.GetChild(c)->gameObject();
      // Children without the slot component are passed over. The order of the remaining ones is
      // the order in which materials fill the slots.
      if (auto* slot = child->GetComponent<UIEquipmentUpgradeMaterial>()) {
        slot->Init(*this);
        mUIMaterialList.emplace_back(*slot);
      }
    }
  }
  if (m_OrderByIcon) m_OrderByIcon->set_activeIndex(mIsDescending ? 0 : 1);
  const ValueArray& params = Params();
  // A parameter that is absent or not an int32 reads as 0, which here stands for no equipment, no
  // individual piece or no card.
  const auto number = [&](size_t i) {
    const int32_t* v = i < params.size() ? params[i].As<int32_t>() : nullptr;
    return v != nullptr ? *v : 0;
  };
  mCurrentEquipmentIDN = number(0);
  mCurrentEquipmentInfo = mCurrentEquipmentIDN > 0 ? Row(mCurrentEquipmentIDN) : nullptr;
  mCurrentExpandIDN = number(1);
  mCurrentCardIDN = number(2);
  // This has to follow both the slot search and the parameters, since it uses the number of slots
  // and all three idns.
  ReadTarget();

  mEquipmentLastPickRadioList.clear();
  if (m_PickGrid) {
    size_t j = 0;
    engine::Transform& parent = m_PickGrid->gameObject().transform();
    for (int c = 0; c < parent.childCount(); ++c) {
      engine::GameObject* child = &parent.GetChild(c)->gameObject();
      auto* button = child->GetComponent<UIEquipmentUpgradeCardPiecePickRadioButton>();
      // Buttons and pick counts are paired in order. A button beyond the last entry of
      // EQUIPMENT_PICK is skipped and stays out of the radio list.
      if (button == nullptr || j >= std::size(EQUIPMENT_PICK)) continue;
      button->Init(*this, EQUIPMENT_PICK[j++]);
      mEquipmentLastPickRadioList.emplace_back(*button);
    }
  }
  // The remembered count selects its button again; when no button has that count, the first one is
  // used. Selecting goes through the normal click method, which also writes the count back to the
  // memory.
  UIEquipmentUpgradeCardPiecePickRadioButton* chosen = nullptr;
  for (const auto& button : mEquipmentLastPickRadioList) {
    if (button && button->EquipmentCount == PageEquipmentUpgradeMemory().LastEquipmentPick)
      chosen = button.get();
  }
  if (chosen == nullptr && !mEquipmentLastPickRadioList.empty())
    chosen = mEquipmentLastPickRadioList.front().get();
  if (chosen != nullptr) OnRadioButtonClicked(*chosen);
  for (const char* effect : {MATERIAL_EQUIP_EFFECT_ID, EQUIPMENT_UPGRADE_EFFECT_ID,
                             EQUIPMENT_UPGRADE_UP_EFFECT_ID, MATERIAL_UPGRADE_EFFECT_ID}) {
    // The effects are loaded ahead of their first use and destroyed again in HidePage, which goes
    // through the same four ids; an effect added to one loop belongs in the other too.
    SoundPort::Get().LoadEffectImmediate(effect, 0);
  }
  SoundPort::Get().Load("UI_EnchantEquip");
  if (m_UpgradeCostIcon) m_UpgradeCostIcon->SetupPointIcon(ePOINT_TYPE::Gold);
  co_await engine::NextFrame{};
}

void PAGE_EquipmentUpgrade::HidePage(WaitEventDelegate* wait) {
  for (const char* effect : {MATERIAL_EQUIP_EFFECT_ID, EQUIPMENT_UPGRADE_EFFECT_ID,
                             EQUIPMENT_UPGRADE_UP_EFFECT_ID, MATERIAL_UPGRADE_EFFECT_ID}) {
    SoundPort::Get().DestroyEffect(effect);
  }
  PageBase::HidePage(wait);
}

void PAGE_EquipmentUpgrade::Begin() {
  PageBase::Begin();
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CheckAllDialogue();
  // This is the first full refresh: PostInit has prepared the widgets and the target, but the list
  // of candidates is built here.
  Refresh(true);
}

void PAGE_EquipmentUpgrade::OnReActive(std::string_view /*popupName*/, bool /*interaction*/) {
  UpdateUpgradeCost();
  Refresh(true);
}

void PAGE_EquipmentUpgrade::UnInit() {
  mCurrentEquipmentIDN = mCurrentExpandIDN = mCurrentCardIDN = 0;
  mCurrentEquipmentInfo = nullptr;
  if (m_TargetEquipment) m_TargetEquipment->UnInit();
  if (m_NextEquipment) m_NextEquipment->UnInit();
  GiveBack(mEquipmentTemplateOnIcon);
  if (m_EquipmentScrollView) m_EquipmentScrollView->ItemDestroy();
  for (const auto& slot : mUIMaterialList) {
    if (slot) slot->UnInit();
  }
  if (m_OrderByCombo) m_OrderByCombo->UnInit();
  SoundPort::Get().Unload("UI_EnchantEquip");
  if (auto* script = gameObject().GetComponent<Dialogue_EquipmentUpgrade>())
    script->set_Host(nullptr);
  mTutorialHost.reset();
  PageBase::UnInit();
}

// Rebuild reads the candidates from the player data again, which is needed when the holdings may
// have changed. After a pick or a change of order, false is enough: the same candidates are sorted
// again, and their counts are worked out row by row.
void PAGE_EquipmentUpgrade::Refresh(bool rebuild) {
  if (rebuild) {
    const eEQUIP_FILTER_FLAG filter = mCurrentEquipmentInfo != nullptr
                                          ? mCurrentEquipmentInfo->GetUpgradeFilter()
                                          : eEQUIP_FILTER_FLAG::None;
    mEquipPairList =
        PlayerEquipData::Instance().CreatePairData(filter, {S::Weapon, S::Armor, S::Accessary});
  }
  // The target is read again in here before the rows are drawn, because ShownCount leaves out the
  // target piece and needs to know which one it is.
  RefreshMaterial();
  SortCandidates(mEquipPairList, mCurrentSortType, mIsDescending);
  RaiseEvent("PAGE_EquipmentUpgrade_Refresh", this);
  if (m_EquipmentScrollView)
    m_EquipmentScrollView->Refresh(static_cast<int>(mEquipPairList.size()));
}

void PAGE_EquipmentUpgrade::RefreshMaterial() {
  ReadTarget();
  const EquipmentUpgradeMaterials::Target& target = mMaterials.GetTarget();
  // The level is kept for the answer to the upgrade request, which compares it with the new level
  // to choose the effect.
  mCurrentUpgradeValue = target.level;
  using F = UIEquipmentUpgradeEquipment::eFrame_Index;
  const std::vector<CS_EquipmentResourceData>* resources = TargetResources();
  if (m_TargetEquipment && mCurrentEquipmentInfo != nullptr) {
    m_TargetEquipment->Setup(*mCurrentEquipmentInfo, target.level, target.progress, resources,
                             F::Default);
  }
  // Covers the result panel with a message when there is no expected result to show: the panel
  // turns transparent and the status background takes its place.
  const auto status = [&](const char* key) {
    if (m_NextEquipment) m_NextEquipment->SetEmpty();
    if (m_StatusBackground) m_StatusBackground->set_alpha(1.0f);
    if (m_StatusText) m_StatusText->set_text(GlobalData::GetLocalizeText(key));
  };
  const bool atMax = mCurrentEquipmentInfo != nullptr &&
                     PlayerEquipData::Instance().mEquipmentConfig().IsMaxUpgrade(
                         mCurrentEquipmentInfo->Grade, target.level);
  if (atMax) {
    status("PAGE_EquipmentUpgrade_MaxUpgrade");
  } else if (mMaterials.List().empty()) {
    status("PAGE_EquipmentUpgrade_NotExistMaterial");
  } else {
    const EquipmentUpgradeMaterials::Expected expected = mMaterials.GetUpgradeEquipmentByMaterial();
    const float progress =
        expected.reachedMax ? 0.0f : expected.exp - static_cast<float>(expected.level);
    if (m_NextEquipment && mCurrentEquipmentInfo != nullptr) {
      m_NextEquipment->Setup(*mCurrentEquipmentInfo, expected.level, progress, resources,
                             expected.level > target.level ? F::Change : F::Default);
    }
    if (m_StatusBackground) m_StatusBackground->set_alpha(0.0f);
    if (m_StatusText) m_StatusText->set_text("");
  }
  if (m_Arrow) m_Arrow->set_activeIndex(mMaterials.List().empty() ? 0 : 1);
  const auto& list = mMaterials.List();
  // All slots are set on each redraw, the ones beyond the list with zeros. When an entry is erased
  // the later ones move up, and the last slot has to be emptied.
  for (size_t i = 0; i < mUIMaterialList.size(); ++i) {
    if (!mUIMaterialList[i]) continue;
    if (i < list.size()) {
      mUIMaterialList[i]->Setup(list[i].equipment_idn, list[i].expand_idn, list[i].equipment_count);
    } else {
      mUIMaterialList[i]->Setup(0, 0, 0);
    }
  }
  UpdateUpgradeCost();
}

void PAGE_EquipmentUpgrade::UpdateUpgradeCost() {
  mUpgradeCost = mMaterials.UpgradeCost();
  if (!m_UpgradeCost) return;
  const std::string text = KVL::Format("{0:N0}", mUpgradeCost);
  const bool enough = PlayerData::Instance().IsEnoughPoint(ePOINT_TYPE::Gold, mUpgradeCost,
                                                           ePointMixDisableContents::EquipUpgrade);
  // A price the player can't pay is wrapped in the label's colour codes and shown in red. That is
  // display only; the check that counts is made when the upgrade is started.
  m_UpgradeCost->set_text(enough ? text : "[FF0000]" + text + "[-]");
}

void PAGE_EquipmentUpgrade::SetupRow(UIEquipmentUpgradeIconContent& row, int index) {
  // The scroll view asks for rows by index, so an index outside the current list is ignored before
  // it is used.
  if (index < 0 || index >= static_cast<int>(mEquipPairList.size())) return;
  const EquipmentPairDataInfo& candidate = mEquipPairList[static_cast<size_t>(index)];
  row.gameObject().set_name("Equipment_" + std::to_string(index));
  // With the order set to All nothing is dimmed; otherwise each row of another socket type is. A
  // dimmed row can still be tapped and used as material.
  const bool dimmed = mCurrentSortType != eListOrderBy::All &&
                      Socket(candidate) != static_cast<int>(mCurrentSortType);
  row.Setup(candidate, mMaterials.ShownCount(candidate), dimmed);
}

engine::GameObject* PAGE_EquipmentUpgrade::GetEquipment(int index) const {
  if (!m_EquipmentScrollView || index < 0) return nullptr;
  DP2ListItemBase* row = m_EquipmentScrollView->GetItem(index);
  return row != nullptr ? row->Target.get() : nullptr;
}

bool PAGE_EquipmentUpgrade::AddMaterial(int32_t idn, int32_t expandIdn, int32_t pick,
                                        bool pickSet) {
  const EquipmentUpgradeMaterials::eAddResult result =
      mMaterials.AddMaterial(idn, expandIdn, pick, pickSet);
  if (const char* key = EquipmentUpgradeMaterials::ToastKey(result)) Toast(key);
  return result == EquipmentUpgradeMaterials::eAddResult::Added;
}

void PAGE_EquipmentUpgrade::OnClickedEquipment(UIEquipmentUpgradeIconContent& row) {
  // Only a successful pick redraws the page. After a refusal nothing has changed, and AddMaterial
  // has already shown its message.
  if (AddMaterial(row.EquipmentIDN, row.ExpandIDN, CurrentPick(), false)) Refresh(false);
}

void PAGE_EquipmentUpgrade::OnClickedMaterial(UIEquipmentUpgradeMaterial& slot) {
  // One tap takes off as many pieces as the selected pick: with 10 selected, a slot holding 12
  // keeps 2 and a slot holding 8 is emptied.
  if (mMaterials.RemoveMaterial(slot.EquipmentIDN, slot.ExpandIDN, CurrentPick())) Refresh(false);
}

void PAGE_EquipmentUpgrade::OnRadioButtonClicked(
    UIEquipmentUpgradeCardPiecePickRadioButton& button) {
  // The old button is switched off before the new one is switched on, so tapping the selected
  // button again leaves it on.
  if (mCurrentEquipmentPickRadioButton) mCurrentEquipmentPickRadioButton->SetupOn(false);
  button.SetupOn(true);
  mCurrentEquipmentPickRadioButton = &button;
  PageEquipmentUpgradeMemory().LastEquipmentPick = button.EquipmentCount;
}

void PAGE_EquipmentUpgrade::OnChangeOrderByCombo(int key) {
  // The key is cast to the enum below, so values outside All to Accessory are dropped.
  if (key < 0 || key > static_cast<int>(eListOrderBy::Accessory)) return;
  mCurrentSortType = static_cast<eListOrderBy>(key);
  // The list goes back to its start because the rows are about to change places.
  if (m_EquipmentScrollView) m_EquipmentScrollView->ResetPosition();
  Refresh(false);
}

void PAGE_EquipmentUpgrade::OnClickedChangeOrderType() {
  SoundA();
  mIsDescending = !mIsDescending;
  if (m_EquipmentScrollView) m_EquipmentScrollView->ResetPosition();
  if (m_OrderByIcon) m_OrderByIcon->set_activeIndex(mIsDescending ? 0 : 1);
  Refresh(false);
}

void PAGE_EquipmentUpgrade::OnClickedInitation() {
  SoundA();
  mMaterials.Clear();
  Refresh(false);
}

void PAGE_EquipmentUpgrade::OnTooltipBtnClick() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(nullptr, {GlobalData::GetLocalizeText("PAGE_EquipmentUpgrade_HelpTooltip")});
  record->SetCharacterSpacing(0.0f, 17.0f);
  record->SetFontSizes({28});
  tooltips->Open(std::move(record));
}

// With materials present, the price check gets a callback that leads to OnCheckCallback, where
// button 1 sends the request. When the check returns false, the page calls it with 0 itself, so
// nothing is sent.
void PAGE_EquipmentUpgrade::OnClickedRunUpgrade() {
  SoundA();
  if (mMaterials.List().empty()) {
    RaiseEvent("PAGE_EquipmentUpgrade_RunUpgrade", this);
    Toast("PAGE_EquipmentUpgrade_Error_NotExistMaterial");
    return;
  }
  // The question may be answered after the page has closed, so the callback holds a Ref and tests
  // it before calling back.
  engine::Ref<PAGE_EquipmentUpgrade> self(this);
  const auto checked = [self](int btnId) {
    if (self) self->OnCheckCallback(btnId, {});
  };
  if (!PlayerData::Instance().CheckEnoughPoint(ePOINT_TYPE::Gold, mUpgradeCost, checked,
                                               ePointMixDisableContents::EquipUpgrade)) {
    OnCheckCallback(0, {});
  }
}

void PAGE_EquipmentUpgrade::OnCheckCallback(int btnId, const ValueArray& /*parameters*/) {
  if (btnId != 1) {
    // The event is raised here too when the player declines, as it is for an empty material list
    // and at the end of the effect, so a dialogue waiting for it hears of each of these outcomes.
    RaiseEvent("PAGE_EquipmentUpgrade_RunUpgrade", this);
    return;
  }
  C2G_EquipmentCompositionUpgrade request;
  request.card_idn = mCurrentCardIDN;
  request.equipment_idn = mCurrentEquipmentIDN;
  request.expand_idn = mCurrentExpandIDN;
  request.material_list = mMaterials.List();
  GameMain* main = GameMain::Instance();
  // The input is locked before sending so that the materials can't be changed, nor the request
  // repeated, while the answer is awaited. It is released here if nothing was sent, in the
  // callback if the page has gone, and otherwise in PlayUpgradeEffect.
  if (main != nullptr) main->LockInput();
  engine::Ref<PAGE_EquipmentUpgrade> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_EquipmentCompositionUpgrade,
                                               G2C_EquipmentCompositionUpgradeAck>(
      request, [self](const G2C_EquipmentCompositionUpgradeAck& ack) {
        if (self) {
          self->G2C_EquipmentCompositionUpgradeAckHandler(ack);
        } else if (GameMain* m = GameMain::Instance()) {
          m->UnlockInput();
        }
      });
  if (!sent && main != nullptr) main->UnlockInput();
}

void PAGE_EquipmentUpgrade::G2C_EquipmentCompositionUpgradeAckHandler(
    const G2C_EquipmentCompositionUpgradeAck& ack) {
  // An upgraded stack piece gets an expand idn of its own. If the page held 0 and the answer
  // brings -60, the page continues with -60, and ReadTarget finds the new record there.
  if (ack.expand_idn != mCurrentExpandIDN) {
    // A stack piece became an individual piece: the page, and the inventory's reopen memory,
    // follow it.
    mCurrentExpandIDN = ack.expand_idn;
    PAGE_Inventory::CPageInventoryMemory& memory = PAGE_Inventory::PageInventoryMemory();
    if (memory.OpenPopupEquipmentIDN == mCurrentEquipmentIDN)
      memory.OpenPopupEquipmentExpandIDN = ack.expand_idn;
  }
  SoundPort::Get().PlayOneShot("UI_EnchantEquip");
  // The comparison uses the level from before the request, so it has to be made before the next
  // refresh. Going from 2 to 3 plays the level-up effect; gaining only progress at level 2 plays
  // the plain one.
  const bool raised = mCurrentUpgradeValue < ack.updated_upgrade_data.upgrade_value;
  StartTask(
      PlayUpgradeEffect(raised ? EQUIPMENT_UPGRADE_UP_EFFECT_ID : EQUIPMENT_UPGRADE_EFFECT_ID));
}

// The result panel fades out while the slots and the target play their effects. The materials stay
// listed throughout, because emptying the slots earlier would leave nothing to play the effects
// on.
engine::Task PAGE_EquipmentUpgrade::PlayUpgradeEffect(const char* effect) {
  if (m_NextEquipment && m_NextEquipment->m_EquipmentRoot) {
    TweenAlpha::Begin(m_NextEquipment->m_EquipmentRoot->gameObject(), 0.5f, 0.0f);
  }
  for (const auto& slot : mUIMaterialList) {
    if (slot && slot->EquipmentIDN > 0) slot->PlayUpgradeEffect();
  }
  const float seconds = SoundPort::Get().PlayEffectEmitterStaticNameOn(effect, "Act", "Act", 1.0f,
                                                                       m_EffectParent.get());
  // The wait is one second longer than the effect, so it also outlasts the half-second fade.
  co_await engine::WaitSeconds{seconds + 1.0f};
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  RaiseEvent("PAGE_EquipmentUpgrade_RunUpgrade", this);
  if (m_NextEquipment && m_NextEquipment->m_EquipmentRoot) {
    // The fade is switched off first, so it can't go on changing the alpha that is set back to 1
    // next.
    if (auto* fade = m_NextEquipment->m_EquipmentRoot->gameObject().GetComponent<TweenAlpha>())
      fade->set_enabled(false);
    m_NextEquipment->m_EquipmentRoot->set_alpha(1.0f);
  }
  mMaterials.Clear();
  // The materials are spent and the target has a new level, so the candidates are read again from
  // the player data and not just sorted.
  Refresh(true);
}

// ---- template

namespace {

using namespace template_parts;

// Builds one of the two equal panels, target and result, which differ only in name and horizontal
// position.
UIEquipmentUpgradeEquipment& Panel(const engine::TemplateNode& root, const char* name, float x) {
  engine::TemplateNode node = Child(root, name, {x, 180, 0});
  UIEquipmentUpgradeEquipment& panel = node.Add<UIEquipmentUpgradeEquipment>();
  panel.m_EquipmentRoot = &Widget<UIWidget>(node, 360, 220, 2);
  engine::TemplateNode icon = Child(node, "Icon", {-120, 40, 0});
  Widget<UIWidget>(icon, 100, 100, 2);
  panel.m_EquipmentParent = &icon.object();
  panel.m_EquipmentName = &Widget<UILabel>(Child(node, "Name", {50, 80, 0}), 240, 30, 3);
  panel.m_firstAbilityName = &Widget<UILabel>(Child(node, "AbilityName", {0, 40, 0}), 140, 30, 3);
  panel.m_firstAbilityValue = &Widget<UILabel>(Child(node, "Ability", {110, 40, 0}), 140, 30, 3);
  panel.m_SecondAbilityName =
      &Widget<UILabel>(Child(node, "SecondAbilityName", {0, 5, 0}), 140, 30, 3);
  panel.m_SecondAbilityValue =
      &Widget<UILabel>(Child(node, "SecondAbility", {110, 5, 0}), 140, 30, 3);
  panel.m_ExpBar = &Widget<UISprite>(Child(node, "ExpBar", {0, -40, 0}), 300, 20, 3);
  panel.m_Exp = &Widget<UILabel>(Child(node, "Exp", {0, -40, 0}), 300, 26, 4);
  engine::TemplateNode frame = Child(node, "Frame");
  Widget<UISprite>(frame, 360, 220, 1);
  panel.m_Frame = &frame.Add<UISpriteMulti>();
  // The sprites are chosen by index, so their order has to match eFrame_Index: the default frame
  // first, then the one for a raised level.
  panel.m_Frame->m_SpriteDataList = {{"frame_default"}, {"frame_change"}};
  return panel;
}

void BuildPageEquipmentUpgrade(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_EquipmentUpgrade::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_EquipmentUpgrade& page = root.Add<PAGE_EquipmentUpgrade>();
  page.m_PageName = PAGE_EquipmentUpgrade::kPageName;
  page.m_TargetEquipment = &Panel(root, "Target", -420);
  page.m_NextEquipment = &Panel(root, "Next", 0);
  page.m_EffectParent = &Child(root, "Effect", {-420, 180, 0}).object();
  engine::TemplateNode status = Child(root, "Status", {0, 180, 0});
  page.m_StatusBackground = &Widget<UIWidget>(status, 360, 220, 2);
  page.m_StatusText = &Widget<UILabel>(Child(status, "Text"), 340, 30, 5);
  engine::TemplateNode arrow = Child(root, "Arrow", {-210, 180, 0});
  Widget<UISprite>(arrow, 40, 40, 3);
  page.m_Arrow = &arrow.Add<UISpriteMulti>();
  // RefreshMaterial picks index 0 with no materials and 1 with some, so the dark arrow comes
  // first.
  page.m_Arrow->m_SpriteDataList = {{"arrow_off"}, {"arrow_on"}};

  engine::TemplateNode materials = Child(root, "Materials", {-420, -60, 0});
  UIGrid& grid = materials.Add<UIGrid>();
  grid.cellWidth = 110.0f;
  grid.cellHeight = 110.0f;
  page.m_MaterialGrid = &grid;
  // The number of slots made here is also the limit for different materials, because the page
  // counts the slots it finds. They are centred on the parent: 110 * 0 - 220 = -220 for the first
  // and 110 * 4 - 220 = 220 for the last.
  for (int i = 0; i < 5; ++i) {
    engine::TemplateNode slotNode = Child(materials, "Slot_" + std::to_string(i + 1),
                                          {110.0f * static_cast<float>(i) - 220.0f, 0, 0});
    Collider(Widget<UISprite>(slotNode, 100, 100, 3));
    UIEquipmentUpgradeMaterial& slot = slotNode.Add<UIEquipmentUpgradeMaterial>();
    engine::TemplateNode icon = Child(slotNode, "Icon");
    Widget<UIWidget>(icon, 96, 96, 3);
    slot.m_EquipmentParent = &icon.object();
  }
  engine::TemplateNode picks = Child(root, "Picks", {-420, -180, 0});
  UIGrid& pickGrid = picks.Add<UIGrid>();
  pickGrid.cellWidth = 160.0f;
  page.m_PickGrid = &pickGrid;
  // The two buttons sit at 160 * 0 - 80 = -80 and 160 * 1 - 80 = 80. Their pick counts aren't set
  // here; PostInit hands them out in child order.
  for (int i = 0; i < 2; ++i) {
    engine::TemplateNode pickNode = Child(picks, "Pick_" + std::to_string(i + 1),
                                          {160.0f * static_cast<float>(i) - 80.0f, 0, 0});
    Collider(Widget<UISprite>(pickNode, 150, 60, 3));
    UIEquipmentUpgradeCardPiecePickRadioButton& pick =
        pickNode.Add<UIEquipmentUpgradeCardPiecePickRadioButton>();
    pick.m_On = &Widget<UISprite>(Child(pickNode, "On", {-55, 0, 0}), 30, 30, 4);
    pick.m_RadioName = &Widget<UILabel>(Child(pickNode, "Text", {15, 0, 0}), 110, 26, 4);
  }
  engine::TemplateNode cost = Child(root, "Cost", {-420, -260, 0});
  page.m_UpgradeCost = &Widget<UILabel>(cost, 240, 30, 4);
  engine::TemplateNode costIcon = Child(root, "CostIcon", {-560, -260, 0});
  Widget<UISprite>(costIcon, 40, 40, 4);
  page.m_UpgradeCostIcon = &costIcon.Add<UIIcon>();
  page.m_OrderByCombo = &OrderCombo(root, "OrderCombo", {330, 280, 0}, 4, 30);
  engine::TemplateNode upgrade =
      ClickButton(root, "Btn_Upgrade", {-250, -260, 0}, 180, 64, 4, page, "OnClickedRunUpgrade");
  root.Add<Dialogue_EquipmentUpgrade>().m_UpgradeBtn = &upgrade.object();
  const auto caption = [](const engine::TemplateNode& button, int width, const char* key) {
    engine::TemplateNode text = Child(button, "Text");
    Widget<UILabel>(text, width, 28, 5);
    text.Add<LocalizeText>().m_Key = key;
  };
  caption(upgrade, 160, "PAGE_EquipmentUpgrade_Upgrade");
  caption(ClickButton(root, "Btn_Reset", {-600, -260, 0}, 140, 64, 4, page, "OnClickedInitation"),
          120, "PAGE_EquipmentUpgrade_Reset");
  ClickButton(root, "Btn_Help", {-600, 280, 0}, 60, 60, 4, page, "OnTooltipBtnClick");
  engine::TemplateNode order =
      ClickButton(root, "Btn_Order", {500, 280, 0}, 60, 60, 4, page, "OnClickedChangeOrderType");
  page.m_OrderByIcon = &order.Add<UISpriteMulti>();
  // Index 0 is the descending order, so the arrow pointing down comes first.
  page.m_OrderByIcon->m_SpriteDataList = {{"icon_arrow_down"}, {"icon_arrow_up"}};

  engine::TemplateNode scroll = Child(root, "List", {380, -40, 0});
  UIDraggablePanel2& drag = VerticalList(scroll, 560, 560, 560.0f, 90.0f, 1);
  engine::TemplateNode row = Child(scroll, "Row");
  Collider(Widget<UISprite>(row, 540, 84, 3));
  UIEquipmentUpgradeIconContent& content = row.Add<UIEquipmentUpgradeIconContent>();
  engine::TemplateNode rowIcon = Child(row, "Icon", {-220, 0, 0});
  Widget<UIWidget>(rowIcon, 80, 80, 3);
  content.m_EquipParent = &rowIcon.object();
  // Page and row share this icon object. The page puts the template's icon under it, and each
  // copied row finds its own copy there as the first child, so nothing else should be placed under
  // it before that.
  page.m_RowEquipParent = &rowIcon.object();
  content.m_Block = &Widget<UISprite>(Child(row, "Block"), 540, 84, 6);
  // The empty cover lies one depth above the dimming cover, and both lie above the row's
  // background and icon parent.
  content.m_EmptyBlock = &Widget<UISprite>(Child(row, "EmptyBlock"), 540, 84, 7);
  drag.TemplatePrefab = &row.object();
  page.m_EquipmentScrollView = &drag;
}

}  // namespace

void RegisterPAGE_EquipmentUpgradeTemplate() {
  // Only the builder is registered here, under the path made from the page name; the page's
  // objects are made when that template is built.
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_EquipmentUpgrade::kPageName),
                                     BuildPageEquipmentUpgrade);
}
