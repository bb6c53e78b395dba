#include "screens/inventory/POPUP_EquipEquipmentFast.h"

#include <algorithm>
#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/Format.h"
#include "ui/ListTemplateParts.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

using Candidate = _C_CountEquipmentPairDataInfo;

int Grade(const EquipmentPairDataInfo& e) { return e.m_Info != nullptr ? e.m_Info->Grade : 0; }

// Highest grade first, individual pieces before stacks, then the highest idn.
void Order(std::vector<EquipmentPairDataInfo>& list) {
  std::stable_sort(list.begin(), list.end(), [](const EquipmentPairDataInfo& a, const EquipmentPairDataInfo& b) {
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
  wrapped->m_CustomCount = pair.m_Item.count > 0 ? pair.m_Item.count : 1;
  return wrapped;
}

std::vector<Candidate*> Raw(const std::vector<std::shared_ptr<Candidate>>& list) {
  std::vector<Candidate*> raw;
  for (const auto& c : list) raw.push_back(c.get());
  return raw;
}

const CS_EquipmentResourceData* JewelAt(const CS_EquipmentExpandData* record, int position) {
  return record != nullptr ? record->GetResource(position) : nullptr;
}

}  // namespace

// ---- row

void UIPopupEquipEquipmentFastSelectEquipmentContent::Setup(Candidate* candidate, bool selected, bool inactive, bool redBlock) {
  mCandidate = candidate;
  mValid = false;
  const EquipmentPairDataInfo* pair = candidate != nullptr ? &candidate->m_Pair : nullptr;
  const int upgrade = pair != nullptr && pair->m_ExpandIDN < 0 ? PlayerEquipData::Instance().GetExpandUpgradeValue(pair->m_ExpandIDN)
                                                                : (pair != nullptr ? pair->m_OfferEnchant : 0);
  if (m_Name) {
    m_Name->set_text(pair != nullptr && pair->m_Info != nullptr
                         ? UIColor::GetColorizeEquipString(pair->m_Info->NameKey, pair->m_Info->Grade, upgrade, false)
                         : std::string());
  }
  if (m_Count) m_Count->set_text(candidate != nullptr && pair->m_ExpandIDN >= 0 ? std::to_string(candidate->m_CustomCount) : "");
  if (m_CheckBox) m_CheckBox->set_alpha(0.0f);
  if (m_Selected) m_Selected->set_alpha(selected ? 1.0f : 0.0f);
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
  if (mValid && mClick) mClick(mCandidate);
}

// ---- pick list

void UIPopupEquipEquipmentFastSelectEquipment::Init(std::vector<Candidate*> candidates, Click click, int socket) {
  mSelected = nullptr;
  mCandidates = std::move(candidates);
  mClick = std::move(click);
  mSocket = socket;
  mActive = true;
  mTypeText = socket == 0 ? GlobalData::GetLocalizeText("POPUP_EquipEquipmentFast_SelectEquipment")
                          : KVL::Format(GlobalData::GetLocalizeText("POPUP_EquipEquipmentFast_SelectJewel"), socket);
  if (m_TypeLabel) m_TypeLabel->set_text(mTypeText);
  if (!m_ScrollView) return;
  engine::Ref<UIPopupEquipEquipmentFastSelectEquipment> self(this);
  m_ScrollView->Init<UIPopupEquipEquipmentFastSelectEquipmentContent>(
      static_cast<int>(mCandidates.size()),
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupEquipEquipmentFastSelectEquipmentContent>()) {
            content->Init([self](Candidate* candidate) {
              if (self && self->mClick) self->mClick(candidate, true);
            });
          }
        }
      },
      nullptr,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          auto* content = row->ItemComponent<UIPopupEquipEquipmentFastSelectEquipmentContent>();
          if (content == nullptr || index < 0 || index >= static_cast<int>(self->mCandidates.size())) continue;
          Candidate* candidate = self->mCandidates[static_cast<size_t>(index)];
          row->Target->set_name("Row_" + std::to_string(index));
          const bool chosen = candidate == self->mSelected;
          content->Setup(candidate, chosen, !self->mActive, !chosen && candidate->m_CustomCount < 1);
        }
      });
}

void UIPopupEquipEquipmentFastSelectEquipment::Refresh() {
  if (m_TypeLabel) {
    m_TypeLabel->set_text(
        UIColor::GetColorizePreSetString(mTypeText, mActive ? UIColor::eCOLOR_PRE_SET::BeigeGraWeak : UIColor::eCOLOR_PRE_SET::BeigeGraStrong));
  }
  if (!m_ScrollView) return;
  // Every row redraws: counts and choices move between the lists.
  for (DP2ListItemBase* row : m_ScrollView->GetList()) row->NeedRefresh = true;
  m_ScrollView->Refresh(static_cast<int>(mCandidates.size()));
}

void UIPopupEquipEquipmentFastSelectEquipment::UnInit() {
  if (m_ScrollView) m_ScrollView->ItemDestroy();
  mCandidates.clear();
  mSelected = nullptr;
}

// ---- information

void UIPopupEquipEquipmentInformation::Refresh(const Candidate* equipment, const Candidate* jewel1, const Candidate* jewel2) {
  if (m_Root) m_Root->set_alpha(equipment != nullptr ? 1.0f : 0.0f);
  const auto clear = [](const engine::Ref<UILabel>& label) {
    if (label) label->set_text("");
  };
  clear(m_Name);
  clear(m_Ability);
  clear(m_Jewel_1);
  clear(m_Jewel_2);
  if (equipment == nullptr || equipment->m_Pair.m_Info == nullptr) return;
  const EquipmentInfo& row = *equipment->m_Pair.m_Info;
  const int32_t expand = equipment->m_Pair.m_ExpandIDN;
  const int upgrade = expand < 0 ? PlayerEquipData::Instance().GetExpandUpgradeValue(expand) : 0;
  if (m_Name) m_Name->set_text(UIColor::GetColorizeEquipString(row.NameKey, row.Grade, upgrade, false));
  if (m_Ability) m_Ability->set_text(PlayerEquipData::GetAbilityDesc(&row, upgrade, false));
  if (row.JewelSlot < 1) return;
  const CS_EquipmentExpandData* record = expand < 0 ? PlayerEquipData::Instance().FindExpandEquipData(expand) : nullptr;
  const auto line = [&](const engine::Ref<UILabel>& label, int position, const Candidate* chosen) {
    if (!label) return;
    int32_t jewel = chosen != nullptr ? chosen->m_Pair.m_Item.idn : 0;
    if (jewel == 0) {
      if (const CS_EquipmentResourceData* socketed = JewelAt(record, position)) jewel = socketed->resource_idn;
    }
    label->set_text(jewel > 0 ? PlayerEquipData::GetName(EquipmentInfoManager::Instance().GetInfoByIntKey(jewel)) : std::string());
  };
  line(m_Jewel_1, 1, jewel1);
  // A one-slot piece shows no second jewel, chosen or not.
  if (row.JewelSlot > 1) line(m_Jewel_2, 2, jewel2);
}

// ---- popup

bool POPUP_EquipEquipmentFast::OpenPopup(eBattleMode mode, int32_t cardIdn, std::vector<EquipmentPairDataInfo> candidates,
                                         delegatePopupCallback callback) {
  if (std::none_of(candidates.begin(), candidates.end(), [](const EquipmentPairDataInfo& e) { return e.IsEquipJewelAvailable(); })) {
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
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* prop = PropertyAs<PopupEquipEquipmentFastProperty>();
  if (prop == nullptr || !m_Equipment || !m_Jewel_1 || !m_Jewel_2) return;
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
  engine::Ref<POPUP_EquipEquipmentFast> self(this);
  m_Equipment->Init(Raw(mEquipments), [self](Candidate* c, bool refresh) {
    if (self) self->OnEquipmentClickCallback(c, refresh);
  }, 0);
  m_Jewel_1->Init(Raw(mJewels), [self](Candidate* c, bool refresh) {
    if (self) self->OnJewel_1_Click(c, refresh);
  }, 1);
  m_Jewel_2->Init(Raw(mJewels), [self](Candidate* c, bool refresh) {
    if (self) self->OnJewel_2_Click(c, refresh);
  }, 2);
}

void POPUP_EquipEquipmentFast::Begin() {
  PopupBase::Begin();
  Refresh();
}

void POPUP_EquipEquipmentFast::UnInit() {
  for (UIPopupEquipEquipmentFastSelectEquipment* list : {m_Equipment.get(), m_Jewel_1.get(), m_Jewel_2.get()}) {
    if (list != nullptr) list->UnInit();
  }
  PopupBase::UnInit();
}

const EquipmentPairDataInfo* POPUP_EquipEquipmentFast::SelectedEquipment() const {
  const Candidate* chosen = m_Equipment ? m_Equipment->SelectedEquipment() : nullptr;
  return chosen != nullptr ? &chosen->m_Pair : nullptr;
}

void POPUP_EquipEquipmentFast::IncreaseCustomEquipment(Candidate* candidate) {
  if (!mIsModeDuplicated && candidate != nullptr) ++candidate->m_CustomCount;
}

void POPUP_EquipEquipmentFast::DecreaseCustomEquipment(Candidate* candidate) {
  if (!mIsModeDuplicated && candidate != nullptr) --candidate->m_CustomCount;
}

void POPUP_EquipEquipmentFast::OnEquipmentClickCallback(Candidate* candidate, bool /*refresh*/) {
  Candidate* current = m_Equipment->SelectedEquipment();
  IncreaseCustomEquipment(current);
  if (candidate != nullptr && candidate != current) {
    m_Equipment->SetupEquipment(candidate);
    DecreaseCustomEquipment(candidate);
  } else {
    m_Equipment->SetupEquipment(nullptr);
    for (UIPopupEquipEquipmentFastSelectEquipment* jewels : {m_Jewel_1.get(), m_Jewel_2.get()}) {
      IncreaseCustomEquipment(jewels->SelectedEquipment());
      jewels->SetupEquipment(nullptr);
    }
  }
  Refresh();
}

void POPUP_EquipEquipmentFast::OnJewelClick(UIPopupEquipEquipmentFastSelectEquipment& list, Candidate* candidate, bool refresh) {
  Candidate* current = list.SelectedEquipment();
  if (candidate != nullptr && candidate != current && candidate->m_CustomCount < 1) return;
  IncreaseCustomEquipment(current);
  if (candidate == nullptr || candidate == current) {
    list.SetupEquipment(nullptr);
  } else {
    list.SetupEquipment(candidate);
    DecreaseCustomEquipment(candidate);
  }
  if (refresh) Refresh();
}

void POPUP_EquipEquipmentFast::Refresh() {
  if (!m_Equipment || !m_Jewel_1 || !m_Jewel_2) return;
  const Candidate* chosen = m_Equipment->SelectedEquipment();
  const EquipmentInfo* row = chosen != nullptr ? chosen->m_Pair.m_Info : nullptr;
  const auto close = [this](UIPopupEquipEquipmentFastSelectEquipment& list) {
    IncreaseCustomEquipment(list.SelectedEquipment());
    list.SetupEquipment(nullptr);
    list.SetupActive(false);
  };
  if (row == nullptr || row->JewelSlot < 1) {
    close(*m_Jewel_1);
    close(*m_Jewel_2);
  } else {
    const CS_EquipmentExpandData* record = PlayerEquipData::Instance().FindExpandEquipData(chosen->m_Pair.m_ExpandIDN);
    if (JewelAt(record, 1) != nullptr) {
      close(*m_Jewel_1);
    } else {
      m_Jewel_1->SetupActive(true);
    }
    if (row->JewelSlot < 2 || JewelAt(record, 2) != nullptr) {
      close(*m_Jewel_2);
    } else {
      m_Jewel_2->SetupActive(true);
    }
  }
  for (UIPopupEquipEquipmentFastSelectEquipment* list : {m_Equipment.get(), m_Jewel_1.get(), m_Jewel_2.get()}) list->Refresh();
  if (m_Information) m_Information->Refresh(chosen, m_Jewel_1->SelectedEquipment(), m_Jewel_2->SelectedEquipment());
}

void POPUP_EquipEquipmentFast::OnOkClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mIsModeDuplicated) {
    Confirm();
    return;
  }
  if (SelectedEquipment() == nullptr) {
    Close();
    return;
  }
  engine::Ref<POPUP_EquipEquipmentFast> self(this);
  POPUP_Message::OpenNoYesPopup(GlobalData::GetLocalizeText("POPUP_EquipEquipmentFast_BeforeEquipMessage"),
                                [self](int btnId, const ValueArray&) {
                                  if (self && btnId == 1) self->Confirm();
                                });
}

void POPUP_EquipEquipmentFast::Confirm() {
  const EquipmentPairDataInfo* equipment = SelectedEquipment();
  if (equipment != nullptr) {
    const auto pair = [](const Candidate* c) { return c != nullptr ? AnyValue(c->m_Pair) : AnyValue(); };
    if (PopupProperty* record = GetProperty()) {
      record->SetCallbackBtnID(1);
      record->SetCallbackParams({*equipment, pair(m_Jewel_1->SelectedEquipment()), pair(m_Jewel_2->SelectedEquipment())});
    }
  }
  Close();
}

// ---- template

namespace {

using namespace template_parts;

UIPopupEquipEquipmentFastSelectEquipment& PickList(const engine::TemplateNode& frame, const char* name, float x) {
  engine::TemplateNode node = Child(frame, name, {x, 40, 0});
  UIPopupEquipEquipmentFastSelectEquipment& list = node.Add<UIPopupEquipEquipmentFastSelectEquipment>();
  list.m_TypeLabel = &Widget<UILabel>(Child(node, "Type", {0, 250, 0}), 240, 30, 4);
  engine::TemplateNode scroll = Child(node, "Scroll");
  UIDraggablePanel2& drag = VerticalList(scroll, 240, 440, 240.0f, 80.0f, 1, 3);
  engine::TemplateNode row = Child(scroll, "Row");
  Collider(Widget<UISprite>(row, 230, 76, 3));
  UIPopupEquipEquipmentFastSelectEquipmentContent& content = row.Add<UIPopupEquipEquipmentFastSelectEquipmentContent>();
  content.m_Name = &Widget<UILabel>(Child(row, "Name", {-20, 0, 0}), 170, 26, 4);
  content.m_Count = &Widget<UILabel>(Child(row, "Count", {90, 0, 0}), 40, 26, 4);
  content.m_CheckBox = &Widget<UISprite>(Child(row, "CheckBox", {-100, 0, 0}), 24, 24, 5);
  content.m_Selected = &Widget<UISprite>(Child(row, "Selected"), 230, 76, 2);
  engine::TemplateNode block = Child(row, "Block");
  Widget<UISprite>(block, 230, 76, 6);
  content.m_Block = &block.Add<UISpriteMulti>();
  content.m_Block->m_SpriteDataList = {{"block_grey"}, {"block_red"}};
  drag.TemplatePrefab = &row.object();
  list.m_ScrollView = &drag;
  return list;
}

void BuildPopupEquipEquipmentFast(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_EquipEquipmentFast>(b, POPUP_EquipEquipmentFast::kPopupName, 1240, 700);
  popup.m_Equipment = &PickList(frame, "Equipment", -460);
  popup.m_Jewel_1 = &PickList(frame, "Jewel_1", -200);
  popup.m_Jewel_2 = &PickList(frame, "Jewel_2", 60);
  engine::TemplateNode info = Child(frame, "Information", {400, 40, 0});
  UIPopupEquipEquipmentInformation& information = info.Add<UIPopupEquipEquipmentInformation>();
  information.m_Root = &Widget<UIWidget>(info, 360, 500, 2);
  information.m_Name = &Widget<UILabel>(Child(info, "Name", {0, 200, 0}), 340, 30, 3);
  information.m_Ability = &Widget<UILabel>(Child(info, "Ability", {0, 100, 0}), 340, 120, 3);
  information.m_Jewel_1 = &Widget<UILabel>(Child(info, "Jewel_1", {0, -40, 0}), 340, 28, 3);
  information.m_Jewel_2 = &Widget<UILabel>(Child(info, "Jewel_2", {0, -80, 0}), 340, 28, 3);
  popup.m_Information = &information;
  ClickButton(frame, "Btn_OK", {400, -290, 0}, 200, 64, 4, popup, "OnOkClick");
  engine::TemplateNode close = ClickButton(frame, "Btn_Close", {590, 320, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

void RegisterPOPUP_EquipEquipmentFastTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/POPUP/") + POPUP_EquipEquipmentFast::kPopupName,
                                     BuildPopupEquipEquipmentFast);
}
