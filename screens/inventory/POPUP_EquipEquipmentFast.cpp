/*
 * Lets the player pick one equipment and up to two jewels and hands the choice to the opener's
 * callback. OpenPopup puts the candidates into the property; Init sorts them into shared wrappers
 * shown by three pick lists. A click travels from row to list to popup, which moves counts between
 * wrappers and then calls Refresh: that opens or closes the jewel lists to suit the chosen piece
 * and redraws the rows and the information panel, which reads the choice back from the popup.
 * Outside ArenaLab, choosing takes one from a wrapper's count and letting go returns it.
 */
#include "screens/inventory/POPUP_EquipEquipmentFast.h"

#include "data/LocalizeText.h"

#include <algorithm>
#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "kvl/data/Format.h"
#include "screens/inventory/UIHaveItemInfo.h"
#include "ui/ListTemplateParts.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_Equipment.h"
#include "ui/UIUrlClick.h"

namespace {

using Candidate = _C_CountEquipmentPairDataInfo;

// A pair without table data counts as grade 0, so the sort below needs no null test of its own.
int Grade(const EquipmentPairDataInfo& e) {
  return e.m_Info != nullptr ? e.m_Info->Grade : 0;
}

// Highest grade first, individual pieces before stacks, then the highest idn.
void Order(std::vector<EquipmentPairDataInfo>& list) {
  // Example: a grade 5 stack with idn 10, a grade 5 piece with idn 3 and a grade 4 piece with idn
  // 99 come out as 3, 10, 99. A negative m_ExpandIDN marks an individual piece. Pairs equal in all
  // three keys keep the order they came in.
  std::stable_sort(list.begin(), list.end(),
                   [](const EquipmentPairDataInfo& a, const EquipmentPairDataInfo& b) {
                     if (Grade(a) != Grade(b)) return Grade(a) > Grade(b);
                     const bool ia = a.m_ExpandIDN < 0;
                     const bool ib = b.m_ExpandIDN < 0;
                     if (ia != ib) return ia;
                     return a.m_Item.idn > b.m_Item.idn;
                   });
}

std::shared_ptr<Candidate> Wrap(const EquipmentPairDataInfo& pair) {
  auto wrapped = std::make_shared<Candidate>();
  wrapped->m_Pair = pair;
  // A count of zero or less becomes 1, because a wrapper whose count is below 1 is drawn blocked
  // and could not be chosen.
  wrapped->m_CustomCount = pair.m_Item.count > 0 ? pair.m_Item.count : 1;
  return wrapped;
}

// The pointers do not own anything. They stay valid while the popup holds the shared wrappers,
// even if its vector grows, since the wrappers live outside the vector's storage.
std::vector<Candidate*> Raw(const std::vector<std::shared_ptr<Candidate>>& list) {
  std::vector<Candidate*> raw;
  for (const auto& c : list) raw.push_back(c.get());
  return raw;
}

// Positions are counted from 1. A stack has no record, so the null test here lets callers treat
// its sockets as empty.
const CS_EquipmentResourceData* JewelAt(const CS_EquipmentExpandData* record, int position) {
  return record != nullptr ? record->GetResource(position) : nullptr;
}

}  // namespace

// ---- row

void UIPopupEquipEquipmentFastSelectEquipmentContent::Init(Click click) {
  // The handler is replaced on each call, but the icon is created once; a repeated Init must not
  // put a second icon on the row.
  mClick = std::move(click);
  if (mEquipment) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  engine::GameObject* parent = m_IconParent ? m_IconParent.get() : &gameObject();
  mEquipment = prefabs != nullptr ? prefabs->GetUI<UI_Equip>("UI_Equip", parent) : nullptr;
  if (!mEquipment) return;
  mEquipment->AddWidgetsDepth(10, -1);
  // The icon's own click is switched off, so a press is handled by the row's OnClick, which knows
  // whether the candidate may be chosen.
  mEquipment->ClickEnable(false, nullptr);
}

void UIPopupEquipEquipmentFastSelectEquipmentContent::UnInit() {
  mClick = nullptr;
  // The icon goes back to the prefab manager that supplied it. Clearing the reference afterwards
  // lets a later Init fetch a new one.
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mEquipment)
    prefabs->ReleaseUI(mEquipment.get());
  mEquipment = nullptr;
}

void UIPopupEquipEquipmentFastSelectEquipmentContent::Setup(Candidate* candidate, bool selected,
                                                            bool inactive, bool redBlock) {
  mCandidate = candidate;
  // The row stays unclickable until the last branch below sets this again, so both blocked looks
  // refuse a click without further code.
  mValid = false;
  const EquipmentPairDataInfo* pair = candidate != nullptr ? &candidate->m_Pair : nullptr;
  if (mEquipment) {
    // Three cases follow: a piece with its own record is drawn from that record, another candidate
    // from its table row, current count and offered enchant, and a missing candidate as an empty,
    // hidden icon.
    const CS_EquipmentExpandData* piece =
        pair != nullptr ? PlayerEquipData::Instance().FindExpandEquipData(pair->m_ExpandIDN)
                        : nullptr;
    if (piece != nullptr) {
      mEquipment->Setup(*piece);
    } else if (pair != nullptr) {
      mEquipment->Setup(pair->m_Info, candidate->m_CustomCount, pair->m_OfferEnchant);
    } else {
      mEquipment->SetupEmpty();
    }
    mEquipment->SetShow(pair != nullptr);
  }
  if (m_CheckBox) m_CheckBox->set_alpha(0.0f);
  if (m_Selected) m_Selected->set_alpha(selected ? 1.0f : 0.0f);
  // Inactive wins over redBlock: in a closed list, a jewel with no count left gets the
  // half-transparent block at index 0, not the one at index 1. The check box appears just on rows
  // that can be clicked.
  if (inactive) {
    if (m_Block) {
      m_Block->set_activeIndex(0);
      m_Block->set_alpha(0.5f);
    }
  } else if (redBlock) {
    if (m_Block) {
      m_Block->set_activeIndex(1);
      m_Block->set_alpha(1.0f);
    }
  } else {
    if (m_CheckBox) m_CheckBox->set_alpha(1.0f);
    if (m_Block) m_Block->set_alpha(0.0f);
    mValid = true;
  }
}

void UIPopupEquipEquipmentFastSelectEquipmentContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // A blocked row still plays the button sound but passes nothing on.
  if (mValid && mClick) mClick(mCandidate);
}

// ---- pick list

void UIPopupEquipEquipmentFastSelectEquipment::Init(POPUP_EquipEquipmentFast& popup,
                                                    std::vector<Candidate*> candidates, Click click,
                                                    int socket) {
  // Socket 0 means the equipment list, 1 and 2 the jewel lists; the number selects title and icon
  // and is formatted into the jewel title. The list starts active with nothing chosen, and the
  // popup's Refresh corrects this before the first use.
  mPopup = &popup;
  mSelected = nullptr;
  mCandidates = std::move(candidates);
  mClick = std::move(click);
  mSocket = socket;
  mActive = true;
  // The plain title is kept because Refresh wraps it in a colour each time; wrapping the label's
  // current text would pile up colour codes.
  mTypeText = socket == 0
                  ? GlobalData::GetLocalizeText("POPUP_EquipEquipmentFast_SelectEquipment")
                  : KVL::Format(GlobalData::GetLocalizeText("POPUP_EquipEquipmentFast_SelectJewel"),
                                socket);
  if (m_TypeLabel) m_TypeLabel->set_text(mTypeText);
  if (m_TypeIcon) m_TypeIcon->Setup(socket == 0 ? "icon_tabEquip_on" : "icon_tabJewel_on");
  if (!m_ScrollView) return;
  // The callbacks below test this reference before using the list, so one that arrives after the
  // list is gone does nothing.
  engine::Ref<UIPopupEquipEquipmentFastSelectEquipment> self(this);
  m_ScrollView->Init<UIPopupEquipEquipmentFastSelectEquipmentContent>(
      static_cast<int>(mCandidates.size()),
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content =
                  row->ItemComponent<UIPopupEquipEquipmentFastSelectEquipmentContent>()) {
            content->Init([self](Candidate* candidate) {
              // Looks up the list's handler at click time instead of storing a copy in the row.
              // The true asks the popup to redraw after the choice.
              if (self && self->mClick) self->mClick(candidate, true);
            });
          }
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupEquipEquipmentFastSelectEquipmentContent>())
            content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          auto* content = row->ItemComponent<UIPopupEquipEquipmentFastSelectEquipmentContent>();
          // A row whose index has no candidate behind it is skipped, which keeps the vector access
          // in range.
          if (content == nullptr || index < 0 ||
              index >= static_cast<int>(self->mCandidates.size()))
            continue;
          Candidate* candidate = self->mCandidates[static_cast<size_t>(index)];
          row->Target->set_name("Row_" + std::to_string(index));
          // The chosen row is exempt from the red block, since choosing it used up its count. A
          // jewel with count 1 drops to 0 when picked for socket 1: there it stays clickable so it
          // can be let go, while in the list of socket 2 it turns red.
          const bool chosen = candidate == self->mSelected;
          content->Setup(candidate, chosen, !self->mActive,
                         !chosen && candidate->m_CustomCount < 1);
        }
      });
}

void UIPopupEquipEquipmentFastSelectEquipment::Refresh() {
  if (m_TypeLabel) {
    m_TypeLabel->set_text(UIColor::GetColorizePreSetString(
        mTypeText,
        mActive ? UIColor::eCOLOR_PRE_SET::BeigeGraWeak : UIColor::eCOLOR_PRE_SET::BeigeGraStrong));
  }
  if (!m_ScrollView) return;
  // Every row redraws: counts and choices move between the lists.
  for (DP2ListItemBase* row : m_ScrollView->GetList()) row->NeedRefresh = true;
  m_ScrollView->Refresh(static_cast<int>(mCandidates.size()));
}

void UIPopupEquipEquipmentFastSelectEquipment::UnInit() {
  // The rows are destroyed first because they hold candidate pointers. Clearing the vector frees
  // no wrapper; those belong to the popup.
  if (m_ScrollView) m_ScrollView->ItemDestroy();
  mCandidates.clear();
  mSelected = nullptr;
}

// ---- information

void UIPopupEquipEquipmentInformation::Init(POPUP_EquipEquipmentFast& popup) {
  mPopup = &popup;
  // The panel stays hidden until Refresh finds a chosen equipment.
  if (m_ScrollView) m_ScrollView->gameObject().SetActive(false);
  for (const auto* slot : {&m_Skill_1, &m_Skill_2}) {
    if (*slot) (*slot)->Init();
  }
  if (m_SetEffect) m_SetEffect->Init(popup, true);
}

void UIPopupEquipEquipmentInformation::UnInit() {
  // Covers the same labels that Refresh hands to WatchLinks, the ability text and the two jewel
  // descriptions, this time with true and no handler. A label newly watched there belongs here
  // too.
  for (const auto* label : {&m_Ability}) {
    if (*label) UIUrlClick::CHECK_URL_CLICK(label->get(), true);
  }
  for (const auto* line : {&m_Jewel_1, &m_Jewel_2}) {
    if (*line && (*line)->m_SocketDescription)
      UIUrlClick::CHECK_URL_CLICK((*line)->m_SocketDescription.get(), true);
  }
  for (const auto* slot : {&m_Skill_1, &m_Skill_2}) {
    if (*slot) (*slot)->UnInit();
  }
  if (m_SetEffect) m_SetEffect->UnInit();
}

void UIPopupEquipEquipmentInformation::WatchLinks(UILabel* label) {
  // A null label is accepted, so Refresh can pass a jewel line's description without testing it.
  if (label == nullptr) return;
  engine::Ref<UIPopupEquipEquipmentInformation> self(this);
  UIUrlClick::CHECK_URL_CLICK(
      label, false,
      [self](UILabel& l, const std::string& url, engine::Vector3 at) {
        if (self) self->OnSkillTextURLClicked(l, url, at);
      },
      nullptr, true);
}

void UIPopupEquipEquipmentInformation::OnSkillTextURLClicked(UILabel& label,
                                                             const std::string& link,
                                                             engine::Vector3 position) {
  // Serves the ability text and the jewel descriptions, which share this handler through
  // WatchLinks. Without a tooltip manager the click has no effect.
  if (TooltipManager* tooltips = TooltipManager::Instance())
    tooltips->OpenFromText(link, &label, position, true, false);
}

void UIPopupEquipEquipmentInformation::Refresh(bool resetPosition) {
  if (resetPosition && m_ScrollView) m_ScrollView->ResetPosition();
  POPUP_EquipEquipmentFast* popup = mPopup.get();
  const EquipmentPairDataInfo* chosen = popup != nullptr ? popup->SelectedEquipment() : nullptr;
  const EquipmentInfo* row = chosen != nullptr ? chosen->m_Info : nullptr;
  // With no popup, no choice or no table data the whole panel is hidden and the old texts stay
  // unseen. Past this point popup, chosen and row are known to be set.
  if (row == nullptr) {
    if (m_ScrollView) m_ScrollView->gameObject().SetActive(false);
    return;
  }
  if (m_ScrollView) m_ScrollView->gameObject().SetActive(true);
  const int32_t expand = chosen->m_ExpandIDN;
  // Just individual pieces, with a negative idn, have an upgrade value to look up; a stack is
  // described at upgrade 0.
  const int upgrade = expand < 0 ? PlayerEquipData::Instance().GetExpandUpgradeValue(expand) : 0;
  if (m_Name) m_Name->set_text(Tooltip_Equipment::GetName(row, upgrade));
  if (m_Ability) {
    m_Ability->set_text(Tooltip_Equipment::GetDescription(row, upgrade, true));
    WatchLinks(m_Ability.get());
  }
  const CS_EquipmentExpandData* record = PlayerEquipData::Instance().FindExpandEquipData(expand);
  if (row->JewelSlot < 1) {
    if (m_JewelRoot) m_JewelRoot->SetActive(false);
  } else {
    if (m_JewelRoot) m_JewelRoot->SetActive(true);
    // A jewel picked in the popup comes before the one already in the socket, so the panel
    // previews the result. With neither, idn stays 0 and the line is set up with null as an empty
    // socket.
    const auto jewelAt = [&](uint8_t position) -> const EquipmentInfo* {
      const Candidate* picked = popup->SelectedJewel(position);
      int32_t idn = 0;
      if (picked != nullptr) {
        idn = picked->m_Pair.ToResorceData(position).resource_idn;
      } else if (const CS_EquipmentResourceData* socketed = JewelAt(record, position)) {
        idn = socketed->resource_idn;
      }
      return idn > 0 ? EquipmentInfoManager::Instance().GetInfoByIntKey(idn) : nullptr;
    };
    if (m_Jewel_1) {
      m_Jewel_1->Setup(row->SocketType, jewelAt(1));
      WatchLinks(m_Jewel_1->m_SocketDescription.get());
    }
    if (m_Jewel_2) {
      // A one-slot piece shows no second jewel, chosen or not.
      if (row->JewelSlot > 1) {
        m_Jewel_2->Setup(row->SocketType, jewelAt(2));
        WatchLinks(m_Jewel_2->m_SocketDescription.get());
      } else {
        m_Jewel_2->Hide();
      }
    }
  }
  // The empty test also protects the access to the first skill below.
  if (row->EquipSkillList.empty()) {
    if (m_SkillRoot) m_SkillRoot->SetActive(false);
  } else {
    if (m_SkillRoot) m_SkillRoot->SetActive(true);
    if (m_Skill_1) m_Skill_1->Setup(1, record, row->EquipSkillList[0], true);
    if (m_Skill_2) {
      // The slot is switched both ways, because the same panel is reused: after a two-skill piece,
      // a one-skill piece has to hide it again.
      m_Skill_2->gameObject().SetActive(row->EquipSkillList.size() > 1);
      if (row->EquipSkillList.size() > 1) m_Skill_2->Setup(2, record, row->EquipSkillList[1], true);
    }
  }
  if (m_SetEffect) {
    const bool sets = row->HasEquipmentSet(false);
    m_SetEffect->gameObject().SetActive(sets);
    if (sets) m_SetEffect->Show();
  }
  // Comes last, since the sections shown or hidden above change what the table has to stack.
  if (m_Table) m_Table->Reposition();
}

// ---- popup

bool POPUP_EquipEquipmentFast::OpenPopup(eBattleMode mode, int32_t cardIdn,
                                         std::vector<EquipmentPairDataInfo> candidates,
                                         delegatePopupCallback callback) {
  // This is the test by which Init fills the equipment list, so an opened popup offers at least
  // one piece. An empty vector also passes none_of and returns false without opening anything.
  if (std::none_of(candidates.begin(), candidates.end(),
                   [](const EquipmentPairDataInfo& e) { return e.IsEquipJewelAvailable(); })) {
    return false;
  }
  auto record = std::make_unique<PopupEquipEquipmentFastProperty>();
  record->m_PopupName = kPopupName;
  record->m_BattleMode = mode;
  record->m_CardIDN = cardIdn;
  record->m_EquipmentList = std::move(candidates);
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
  return true;
}

void POPUP_EquipEquipmentFast::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // The base takes over the property first; PropertyAs then reads it from there, as the parameter
  // has been moved away.
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* prop = PropertyAs<PopupEquipEquipmentFastProperty>();
  if (prop == nullptr || !m_Equipment || !m_Jewel_1 || !m_Jewel_2) return;
  // In ArenaLab the counts stay fixed, so one jewel with count 1 may be chosen for both sockets.
  mIsModeDuplicated = prop->m_BattleMode == eBattleMode::ArenaLab;
  mCardIDN = prop->m_CardIDN;
  std::vector<EquipmentPairDataInfo> pieces;
  std::vector<EquipmentPairDataInfo> jewels;
  for (const EquipmentPairDataInfo& e : prop->m_EquipmentList) {
    if (e.IsEquipJewelAvailable()) pieces.push_back(e);
    if (e.IsJewel()) jewels.push_back(e);
  }
  Order(pieces);
  Order(jewels);
  for (const auto& e : pieces) mEquipments.push_back(Wrap(e));
  // Both jewel lists show the same wrappers: a jewel's count is shared by the two sockets.
  for (const auto& e : jewels) mJewels.push_back(Wrap(e));
  // The lists are filled after the wrappers exist, and their click handlers test this reference,
  // so a late click on a destroyed popup is ignored.
  engine::Ref<POPUP_EquipEquipmentFast> self(this);
  m_Equipment->Init(
      *this, Raw(mEquipments),
      [self](Candidate* c, bool refresh) {
        if (self) self->OnEquipmentClickCallback(c, refresh);
      },
      0);
  m_Jewel_1->Init(
      *this, Raw(mJewels),
      [self](Candidate* c, bool refresh) {
        if (self) self->OnJewel_1_Click(c, refresh);
      },
      1);
  m_Jewel_2->Init(
      *this, Raw(mJewels),
      [self](Candidate* c, bool refresh) {
        if (self) self->OnJewel_2_Click(c, refresh);
      },
      2);
  if (m_Information) m_Information->Init(*this);
}

void POPUP_EquipEquipmentFast::Begin() {
  PopupBase::Begin();
  // The first draw waits until Init has set up the lists and the panel. Nothing is chosen yet, so
  // both jewel lists start closed.
  Refresh();
}

void POPUP_EquipEquipmentFast::UnInit() {
  // Lists and panel let go of their rows and link handlers before the base takes the popup down.
  for (UIPopupEquipEquipmentFastSelectEquipment* list :
       {m_Equipment.get(), m_Jewel_1.get(), m_Jewel_2.get()}) {
    if (list != nullptr) list->UnInit();
  }
  if (m_Information) m_Information->UnInit();
  PopupBase::UnInit();
}

const _C_CountEquipmentPairDataInfo* POPUP_EquipEquipmentFast::SelectedJewel(int socket) const {
  // A socket other than 1 or 2 gives null, the same answer as a socket with nothing chosen.
  const UIPopupEquipEquipmentFastSelectEquipment* list =
      socket == 1 ? m_Jewel_1.get() : (socket == 2 ? m_Jewel_2.get() : nullptr);
  return list != nullptr ? list->SelectedEquipment() : nullptr;
}

const EquipmentPairDataInfo* POPUP_EquipEquipmentFast::SelectedEquipment() const {
  const Candidate* chosen = m_Equipment ? m_Equipment->SelectedEquipment() : nullptr;
  // The pointer leads into a wrapper owned by the popup, so it must not be kept beyond the popup's
  // life.
  return chosen != nullptr ? &chosen->m_Pair : nullptr;
}

void POPUP_EquipEquipmentFast::IncreaseCustomEquipment(Candidate* candidate) {
  // Null is accepted here and in the decrease, so callers can pass a list's current choice even
  // when there is none.
  if (!mIsModeDuplicated && candidate != nullptr) ++candidate->m_CustomCount;
}

void POPUP_EquipEquipmentFast::DecreaseCustomEquipment(Candidate* candidate) {
  if (!mIsModeDuplicated && candidate != nullptr) --candidate->m_CustomCount;
}

void POPUP_EquipEquipmentFast::OnEquipmentClickCallback(Candidate* candidate, bool /*refresh*/) {
  Candidate* current = m_Equipment->SelectedEquipment();
  // The old choice is returned before the new one is taken. Switching from A to B, both with count
  // 1, moves A from 0 to 1 and B from 1 to 0.
  IncreaseCustomEquipment(current);
  if (candidate != nullptr && candidate != current) {
    m_Equipment->SetupEquipment(candidate);
    DecreaseCustomEquipment(candidate);
  } else {
    // A click on the chosen equipment lets it go, and the jewels with it. Their counts are
    // returned before the choice is cleared, because afterwards the wrapper is no longer known.
    m_Equipment->SetupEquipment(nullptr);
    for (UIPopupEquipEquipmentFastSelectEquipment* jewels : {m_Jewel_1.get(), m_Jewel_2.get()}) {
      IncreaseCustomEquipment(jewels->SelectedEquipment());
      jewels->SetupEquipment(nullptr);
    }
  }
  Refresh();
}

void POPUP_EquipEquipmentFast::OnJewelClick(UIPopupEquipEquipmentFastSelectEquipment& list,
                                            Candidate* candidate, bool refresh) {
  Candidate* current = list.SelectedEquipment();
  // Refuses a jewel whose count the other socket has used up: with count 1 the second socket gets
  // nothing, with count 2 both may take it. The test precedes the increase, since leaving after it
  // would raise the old jewel's count without letting it go.
  if (candidate != nullptr && candidate != current && candidate->m_CustomCount < 1) return;
  IncreaseCustomEquipment(current);
  if (candidate == nullptr || candidate == current) {
    list.SetupEquipment(nullptr);
  } else {
    list.SetupEquipment(candidate);
    DecreaseCustomEquipment(candidate);
  }
  // With refresh false the caller has to redraw, and until then the rows show old counts.
  if (refresh) Refresh();
}

void POPUP_EquipEquipmentFast::Refresh() {
  if (!m_Equipment || !m_Jewel_1 || !m_Jewel_2) return;
  const Candidate* chosen = m_Equipment->SelectedEquipment();
  const EquipmentInfo* row = chosen != nullptr ? chosen->m_Pair.m_Info : nullptr;
  // Returns the count, then clears the choice. Running it again on a closed list changes no count,
  // since the choice is null by then, so Refresh may call it each time.
  const auto close = [this](UIPopupEquipEquipmentFastSelectEquipment& list) {
    IncreaseCustomEquipment(list.SelectedEquipment());
    list.SetupEquipment(nullptr);
    list.SetupActive(false);
  };
  if (row == nullptr || row->JewelSlot < 1) {
    close(*m_Jewel_1);
    close(*m_Jewel_2);
  } else {
    const CS_EquipmentExpandData* record =
        PlayerEquipData::Instance().FindExpandEquipData(chosen->m_Pair.m_ExpandIDN);
    // A socket that already holds a jewel takes no new one. For a piece with two slots and the
    // first filled, list 1 closes and list 2 stays open.
    if (JewelAt(record, 1) != nullptr) {
      close(*m_Jewel_1);
    } else {
      m_Jewel_1->SetupActive(true);
    }
    if (row->JewelSlot < 2 || JewelAt(record, 2) != nullptr) {
      close(*m_Jewel_2);
    } else {
      // Opening a list keeps its choice, so changing to another piece with this socket free does
      // not lose the jewel.
      m_Jewel_2->SetupActive(true);
    }
  }
  // Redrawn after both jewel lists are settled, because closing one returns a count that the other
  // shows too. The panel follows last and reads the final choice.
  for (UIPopupEquipEquipmentFastSelectEquipment* list :
       {m_Equipment.get(), m_Jewel_1.get(), m_Jewel_2.get()})
    list->Refresh();
  if (m_Information) m_Information->Refresh(true);
}

void POPUP_EquipEquipmentFast::OnOkClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // ArenaLab confirms without a question. Elsewhere an empty choice just closes, and a real one is
  // confirmed after button 1 of the message.
  if (mIsModeDuplicated) {
    Confirm();
    return;
  }
  if (SelectedEquipment() == nullptr) {
    Close();
    return;
  }
  engine::Ref<POPUP_EquipEquipmentFast> self(this);
  POPUP_Message::OpenNoYesPopup(
      GlobalData::GetLocalizeText("POPUP_EquipEquipmentFast_BeforeEquipMessage"),
      [self](int btnId, const ValueArray&) {
        if (self && btnId == 1) self->Confirm();
      });
}

void POPUP_EquipEquipmentFast::Confirm() {
  const EquipmentPairDataInfo* equipment = SelectedEquipment();
  if (equipment != nullptr) {
    // A socket without a choice sends an empty value instead of being left out, so the second
    // jewel stays the third parameter.
    const auto pair = [](const Candidate* c) {
      return c != nullptr ? AnyValue(c->m_Pair) : AnyValue();
    };
    // The result is written before Close. Without an equipment it is skipped, and the button id
    // and parameters stay as they were.
    if (PopupProperty* record = GetProperty()) {
      record->SetCallbackBtnID(1);
      record->SetCallbackParams(
          {*equipment, pair(m_Jewel_1->SelectedEquipment()), pair(m_Jewel_2->SelectedEquipment())});
    }
  }
  Close();
}

// ---- template

namespace {

using namespace template_parts;

UIPopupEquipEquipmentFastSelectEquipment& PickList(const engine::TemplateNode& frame,
                                                   const char* name, float x) {
  // The popup places its three columns at x -460, -200 and 60. That is 260 apart for lists 240
  // wide, which leaves a gap of 20.
  engine::TemplateNode node = Child(frame, name, {x, 40, 0});
  UIPopupEquipEquipmentFastSelectEquipment& list =
      node.Add<UIPopupEquipEquipmentFastSelectEquipment>();
  engine::TemplateNode typeIcon = Child(node, "TypeIcon", {-90, 250, 0});
  Widget<UISprite>(typeIcon, 36, 36, 4);
  list.m_TypeIcon = &typeIcon.Add<UIIcon>();
  list.m_TypeLabel = &Widget<UILabel>(Child(node, "Type", {20, 250, 0}), 200, 30, 4);
  engine::TemplateNode scroll = Child(node, "Scroll");
  UIDraggablePanel2& drag = VerticalList(scroll, 240, 440, 240.0f, 100.0f, 1, 3);
  engine::TemplateNode row = Child(scroll, "Row");
  Collider(Widget<UISprite>(row, 230, 96, 3));
  UIPopupEquipEquipmentFastSelectEquipmentContent& content =
      row.Add<UIPopupEquipEquipmentFastSelectEquipmentContent>();
  content.m_IconParent = &Child(row, "Icon", {10, 0, 0}).object();
  content.m_CheckBox = &Widget<UISprite>(Child(row, "CheckBox", {-90, 0, 0}), 24, 24, 5);
  content.m_Selected = &Widget<UISprite>(Child(row, "Selected"), 230, 96, 2);
  engine::TemplateNode block = Child(row, "Block");
  // Depth 40 puts the block above the row's other widgets built here, which lie at 2 to 5.
  Widget<UISprite>(block, 230, 96, 40);
  content.m_Block = &block.Add<UISpriteMulti>();
  // The order matters: the row's Setup picks index 0 for an inactive list and index 1 for a
  // used-up candidate.
  content.m_Block->m_SpriteDataList = {{"block_grey"}, {"block_red"}};
  drag.TemplatePrefab = &row.object();
  list.m_ScrollView = &drag;
  return list;
}

void BuildPopupEquipEquipmentFast(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_EquipEquipmentFast>(b, POPUP_EquipEquipmentFast::kPopupName, 1240, 700);
  popup.m_Equipment = &PickList(frame, "Equipment", -460);
  popup.m_Jewel_1 = &PickList(frame, "Jewel_1", -200);
  popup.m_Jewel_2 = &PickList(frame, "Jewel_2", 60);
  engine::TemplateNode info = Child(frame, "Information", {400, 40, 0});
  UIPopupEquipEquipmentInformation& information = info.Add<UIPopupEquipEquipmentInformation>();
  engine::TemplateNode scroll = Child(info, "Scroll");
  UIPanel& clip = scroll.Add<UIPanel>();
  clip.set_depth(4);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  clip.set_baseClipRegion({0, 0, 360, 500});
  UIScrollView& view = scroll.Add<UIScrollView>();
  view.movement = UIScrollView::Movement::Vertical;
  information.m_ScrollView = &view;
  engine::TemplateNode table = Child(scroll, "Table", {0, 240, 0});
  UITable& lines = table.Add<UITable>();
  // One column stacks the sections; the names of the children start with 0 to 4 in reading order.
  lines.columns = 1;
  information.m_Table = &lines;
  information.m_Name = &Widget<UILabel>(Child(table, "0_Name"), 340, 30, 3);
  UILabel& ability = Widget<UILabel>(Child(table, "1_Ability"), 340, 120, 3);
  information.m_Ability = &ability;
  engine::TemplateNode jewels = Child(table, "2_Jewels");
  // A bare widget gives the group a fixed size for the table to work with. The two jewel lines sit
  // 20 above and below its centre; the skills group does the same with 65 in a height of 260.
  Widget<UIWidget>(jewels, 340, 80, 3);
  information.m_JewelRoot = &jewels.object();
  information.m_Jewel_1 = &BuildResourceInfo(Child(jewels, "Jewel_1", {0, 20, 0}));
  information.m_Jewel_2 = &BuildResourceInfo(Child(jewels, "Jewel_2", {0, -20, 0}));
  engine::TemplateNode skills = Child(table, "3_Skills");
  Widget<UIWidget>(skills, 340, 260, 3);
  information.m_SkillRoot = &skills.object();
  information.m_Skill_1 =
      &BuildEquipmentSkillSlot(Child(skills, "Skill_1", {0, 65, 0}), nullptr, nullptr);
  information.m_Skill_2 =
      &BuildEquipmentSkillSlot(Child(skills, "Skill_2", {0, -65, 0}), nullptr, nullptr);
  information.m_SetEffect = &BuildSetEffectBody(Child(table, "4_SetEffect"));
  popup.m_Information = &information;
  engine::TemplateNode ok =
      ClickButton(frame, "Btn_OK", {400, -290, 0}, 200, 64, 4, popup, "OnOkClick");
  engine::TemplateNode okText = Child(ok, "Text");
  Widget<UILabel>(okText, 180, 30, 5);
  okText.Add<LocalizeText>().m_Key = "POPUP_Equipment_Equip";
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {590, 320, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

void RegisterPOPUP_EquipEquipmentFastTemplate() {
  // The path is built from the same kPopupName that OpenPopup puts into the property, and
  // registration has to come before the first opening.
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_EquipEquipmentFast::kPopupName),
      BuildPopupEquipEquipmentFast);
}
