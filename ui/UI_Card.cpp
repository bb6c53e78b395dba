#include "ui/UI_Card.h"

#include "data/CardInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "engine/core/Transform.h"
#include "net/messages/CS_CardBaseData.h"
#include "net/messages/CS_CardBaseShortData.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "ui/PrefabManager.h"
#include "ui/UI_EquipSet.h"

UI_EquipSet* UI_Card::EquipSet() const {
  return mEquipSet.get();
}

void UI_Card::Init() {
  UIBase::Init();
  mIsInit = true;
  ClickEnable(false, nullptr);
  mEquipSetReleaseIgnore = false;
}

void UI_Card::Uninit() {
  UnSet();
  if (mEquipSet && !mEquipSetReleaseIgnore) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mEquipSet.get());
  }
  mEquipSetReleaseIgnore = false;
  mEquipSet = nullptr;
  UIBase::Uninit();
}

void UI_Card::UnSet() {
  if (mEquipSet) mEquipSet->SetShow(false);
  mCardIDN = 0;
  if (m_CardImageLoader) m_CardImageLoader->UnSet();
  ClickEnable(false, nullptr);
}

void UI_Card::ClickEnable(bool enable, ClickCallback callback) {
  if (m_Collider) m_Collider->set_enabled(enable);
  mOnClickedCallback = enable ? std::move(callback) : nullptr;
}

void UI_Card::SetShow(bool show) {
  if (m_RootWidget) m_RootWidget->set_alpha(show ? 1.0f : 0.0f);
}

bool UI_Card::IsShow() const {
  return m_RootWidget && m_RootWidget->alpha() > 0.0f;
}

void UI_Card::InvalidCard() {
  if (m_RootWidget) m_RootWidget->set_alpha(0.0f);
}

void UI_Card::OnClick() {
  if (mOnClickedCallback) mOnClickedCallback(*this);
}

void UI_Card::SetImg(eCARD_IMAGE_TYPE type, std::string_view imageId) {
  if (!m_CardImageLoader) return;
  const URLData::ImageURL image = URLData::GetCardImageURL(type, imageId);
  if (image.tag == m_CardImageLoader->ImageTag()) return;
  m_CardImageLoader->UnSet();
  m_CardImageLoader->Setup(image.tag, image.url, image.path);
}

void UI_Card::SetImageReverse(bool reverse) {
  if (m_CardImageLoader) m_CardImageLoader->Reverse(reverse);
}

// ---- set-ups ----

void UI_Card::Setup(int cardIdn, int level, int enchant, int enchantPlus, bool reverse) {
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(cardIdn);
  if (row == nullptr) {
    InvalidCard();
    return;
  }
  Setup(row, level, enchant, enchantPlus, reverse);
}

void UI_Card::Setup(const CardInfo* row, int level, int enchant, int enchantPlus, bool reverse) {
  if (row == nullptr) return;
  Setup(row->IDN, row->ID, row->ImageID, level, enchant, enchantPlus, row->Grade, row->RaceType,
        row->CardTypeID, reverse);
}

void UI_Card::Setup(const CS_CardBaseData& card, bool reverse) {
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(card.card_idn);
  if (row == nullptr) return;
  Setup(card, *row, reverse);
}

void UI_Card::Setup(const CS_CardBaseShortData& card, bool reverse) {
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(card.card_idn);
  if (row == nullptr) return;
  Setup(card, *row, reverse);
}

void UI_Card::Setup(const CS_CardBaseData& card, const CardInfo& row, bool reverse) {
  Setup(row.IDN, row.ID, row.ImageID, card.level, card.enchant, card.enchantplus, row.Grade,
        row.RaceType, row.CardTypeID, reverse);
  SetupEquipSet(card.equipment_list ? &*card.equipment_list : nullptr);
}

void UI_Card::Setup(const CS_CardBaseShortData& card, const CardInfo& row, bool reverse) {
  Setup(card.card_idn, row.ID, row.ImageID, card.level, card.enchant, card.enchantplus, row.Grade,
        row.RaceType, row.CardTypeID, reverse);
  SetupEquipSetIDN(card.equipment_set_idn);
}

void UI_Card::Setup(int cardIdn, std::string_view /*cardId*/, std::string_view imageId, int level,
                    int enchant, int enchantPlus, int grade, eCARD_RACE_TYPE race,
                    std::string_view cardType, bool reverse) {
  if (!mIsInit) Init();
  mCardIDN = cardIdn;
  SetImageReverse(reverse);
  SetImg(mImageType, imageId);
  UpdateLevel(level);
  UpdateGrade(grade);
  UpdateEnchant(enchant, enchantPlus);
  UpdateCardType(race, cardType);
  if (m_EquipSetParent && !mEquipSet) {
    mEquipSet = m_EquipSetParent->GetComponentInChildren<UI_EquipSet>(true);
    if (mEquipSet) mEquipSetReleaseIgnore = true;
  }
  if (mEquipSet) mEquipSet->SetShow(false);
}

// ---- equipment set badge ----

void UI_Card::SetupEquipSet(const std::vector<CS_EquipmentExpandData>* equipment) {
  if (!m_EquipSetParent) return;
  std::optional<std::vector<CS_EquipmentExpandData>> worn;
  if (equipment != nullptr) worn = *equipment;
  if (const EquipmentSetInfo* set = EquipmentSetInfoManager::Instance().FindFullSet(worn))
    SetupEquipSetIDN(set->IDN);
}

void UI_Card::SetupEquipSetIDN(int setIdn) {
  if (!m_EquipSetParent) return;
  const EquipmentSetInfo* row =
      setIdn < 1 ? nullptr : EquipmentSetInfoManager::Instance().GetInfoByIntKey(setIdn);
  if (row == nullptr) {
    // A recycled card must not keep the badge of the card it showed before.
    if (mEquipSet) mEquipSet->SetShow(false);
    return;
  }
  if (!mEquipSet) {
    PrefabManager* prefabs = PrefabManager::Instance();
    UI_EquipSet* badge = prefabs != nullptr
                             ? prefabs->GetUI<UI_EquipSet>("UI_EquipSet", m_EquipSetParent.get())
                             : nullptr;
    if (badge == nullptr) return;
    badge->AddWidgetsDepth(AddedWidgetDepth() + 10, ForcedLabelDepth());
    const bool large = mImageType == eCARD_IMAGE_TYPE::LSIZE;
    badge->ClickEnable(large, nullptr);
    badge->TooltipEnable = large;
    badge->transform().set_localRotation(engine::Quaternion::identity);
    mEquipSet = badge;
  }
  mEquipSet->Setup(row);
  mEquipSet->SetShow(true);
}
