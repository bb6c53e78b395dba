#include "screens/inventory/UIPageInventoryPoint.h"

#include <algorithm>
#include <string>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/GameCalculator.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "kvl/data/Format.h"
#include "player/PlayerData.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/UIIcon.h"

namespace {

// Every point in value order.
constexpr ePOINT_TYPE kPoints[] = {
    ePOINT_TYPE::SP,    ePOINT_TYPE::Gold,       ePOINT_TYPE::Gem, ePOINT_TYPE::BP,
    ePOINT_TYPE::RP,    ePOINT_TYPE::AP,         ePOINT_TYPE::TP,  ePOINT_TYPE::Ether,
    ePOINT_TYPE::Honor, ePOINT_TYPE::BlueGem,    ePOINT_TYPE::GCP, ePOINT_TYPE::RP2,
    ePOINT_TYPE::RP3,   ePOINT_TYPE::SweepTicket};

bool IsChargingPoint(ePOINT_TYPE type) {
  switch (type) {
    case ePOINT_TYPE::SP:
    case ePOINT_TYPE::RP:
    case ePOINT_TYPE::AP:
    case ePOINT_TYPE::TP:
    case ePOINT_TYPE::RP2:
    case ePOINT_TYPE::RP3:
      return true;
    default:
      return false;
  }
}

template <class Row>
Row* MakeRow(Row& prototype, UIGrid& grid, const std::string& name) {
  engine::GameObject& copy = engine::Instantiate(prototype.gameObject(), &grid.transform());
  copy.set_name(name);
  copy.SetActive(true);
  return copy.GetComponent<Row>();
}

}  // namespace

// ---- point row

void UIInventoryPointContent::Init() {
  engine::Ref<UIInventoryPointContent> self(this);
  mListener = Delegate<void(ePOINT_TYPE, int32_t, int32_t)>(
      [self](ePOINT_TYPE type, int32_t amount, int32_t maximum) {
        if (self) self->OnUpdatePoint(type, amount, maximum);
      });
  PlayerData::AddOnUpdatePoint(mListener);
}

void UIInventoryPointContent::UnInit() {
  PlayerData::RemoveOnUpdatePoint(mListener);
  mRunLateUpdate = false;
}

void UIInventoryPointContent::Setup(ePOINT_TYPE type) {
  mPointType = type;
  if (m_PointIcon) m_PointIcon->SetupRewardIcon(GameCalculator::Point2Reward(type), 0);
  if (m_PointLabel) {
    m_PointLabel->set_text(GlobalData::GetLocalizeText(
        KVL::Format("COMMON_Point_{0}", KVL::EnumText::ToString(type))));
  }
  const PlayerData& player = PlayerData::Instance();
  OnUpdatePoint(type, player.GetPoint(type), player.GetMaxPoint(type));
}

void UIInventoryPointContent::OnUpdatePoint(ePOINT_TYPE type, int32_t amount, int32_t maximum) {
  if (type != mPointType) return;
  mRunLateUpdate = false;
  if (!m_PointText) return;
  if (IsChargingPoint(type)) {
    const PlayerData& player = PlayerData::Instance();
    const CS_PointChargeConfig* config = player.GetPointChargetConfig(type);
    if (config != nullptr && amount == 0 && config->IsAutoCharge()) {
      mNextChargeTime = player.GetPointData(type).m_LastChargeTime +
                        KVL::TimeSpan::FromSeconds(config->auto_charge_time);
      mRunLateUpdate = true;
      tmpCheckSeconds = 0.0f;
      ShowLeftTime();
      return;
    }
    m_PointText->set_text(KVL::Format("{0} / {1}", amount, maximum));
    return;
  }
  m_PointText->set_text(KVL::Format("{0:N0}", amount));
}

void UIInventoryPointContent::ShowLeftTime() {
  const std::string left = TolvTime::ParserTimeFormat(mNextChargeTime - TolvTime::REAL_TIME());
  m_PointText->set_text(UIColor::GetColorizePreSetString(
      GlobalData::GetLocalizeText("PAGE_Inventory_LeftTime", left), UIColor::eCOLOR_PRE_SET::Red));
}

void UIInventoryPointContent::Update() {
  if (!mRunLateUpdate || !m_PointText) return;
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds < 1.0f) return;
  tmpCheckSeconds = 0.0f;
  ShowLeftTime();
}

void UIInventoryPointContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  if (mPointType == ePOINT_TYPE::None) return;
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(m_PointIcon ? m_PointIcon->IconSprite() : nullptr,
                {GlobalData::Tooltip_Point(mPointType)});
  record->SetCharacterSpacing(0.0f, 4.0f);
  tooltips->Open(std::move(record));
}

// ---- purchase row

void UIInventoryPointPurchseContent::Setup(ePOINT_TYPE type) {
  mPointType = type;
  const std::string name = KVL::EnumText::ToString(type);
  if (m_StoreIcon) m_StoreIcon->set_spriteName(KVL::Format("icon_store{0}", name));
  if (m_PointLabel)
    m_PointLabel->set_text(
        GlobalData::GetLocalizeText(KVL::Format("PAGE_Inventory_Purchase_{0}", name)));
}

void UIInventoryPointPurchseContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  PlayerData::Instance().PurchasePoint(mPointType, nullptr);
}

// ---- tab

int UIPageInventoryPoint::GetSortLevel(ePOINT_TYPE type) {
  switch (type) {
    case ePOINT_TYPE::Gold:
      return 10;
    case ePOINT_TYPE::Gem:
      return 20;
    case ePOINT_TYPE::BlueGem:
      return 21;
    case ePOINT_TYPE::Ether:
      return 30;
    case ePOINT_TYPE::BP:
      return 40;
    case ePOINT_TYPE::Honor:
      return 50;
    case ePOINT_TYPE::SweepTicket:
      return 60;
    case ePOINT_TYPE::SP:
      return 70;
    case ePOINT_TYPE::RP:
      return 80;
    case ePOINT_TYPE::RP2:
      return 85;
    case ePOINT_TYPE::RP3:
      return 86;
    case ePOINT_TYPE::AP:
      return 90;
    case ePOINT_TYPE::TP:
      return 100;
    case ePOINT_TYPE::GCP:
      return 110;
    default:
      return 99;
  }
}

void UIPageInventoryPoint::Begin() {
  InventoryTabBody::Begin();
  const PlayerData& player = PlayerData::Instance();
  mPurchase.clear();
  if (!player.IsPointHide(ePOINT_TYPE::SP)) mPurchase.push_back(ePOINT_TYPE::SP);
  if (!player.IsPointHide(ePOINT_TYPE::Gold)) mPurchase.push_back(ePOINT_TYPE::Gold);
  if (!player.IsPointHide(ePOINT_TYPE::Gem) &&
      !player.mAppConfig().HasFlag(eAppConfigFlag::IAPDisable)) {
    mPurchase.push_back(ePOINT_TYPE::Gem);
  }
  mPointList.clear();
  const KVL::DateTime now = TolvTime::REAL_TIME();
  for (ePOINT_TYPE type : kPoints) {
    if (!player.IsPointHide(type) && player.IsUsingPoint(type, now)) mPointList.push_back(type);
  }
  std::stable_sort(mPointList.begin(), mPointList.end(),
                   [](ePOINT_TYPE a, ePOINT_TYPE b) { return GetSortLevel(a) < GetSortLevel(b); });
  if (m_PurchaseTemplate && m_PurchaseGrid) {
    m_PurchaseTemplate->gameObject().SetActive(false);
    for (size_t i = 0; i < mPurchase.size(); ++i) {
      if (auto* row =
              MakeRow(*m_PurchaseTemplate, *m_PurchaseGrid, "Purchase_" + std::to_string(i))) {
        row->Setup(mPurchase[i]);
        mPurchaseRows.emplace_back(*row);
      }
    }
    m_PurchaseGrid->Reposition();
  }
}

void UIPageInventoryPoint::Show() {
  InventoryTabBody::Show();
  ClearPointRows();
  if (m_PointTemplate && m_PointGrid) {
    m_PointTemplate->gameObject().SetActive(false);
    for (size_t i = 0; i < mPointList.size(); ++i) {
      if (auto* row = MakeRow(*m_PointTemplate, *m_PointGrid, "Point_" + std::to_string(i))) {
        row->Init();
        mPointRows.emplace_back(*row);
      }
    }
    m_PointGrid->Reposition();
  }
  Refresh();
}

void UIPageInventoryPoint::Refresh() {
  for (size_t i = 0; i < mPointRows.size() && i < mPointList.size(); ++i) {
    if (mPointRows[i]) mPointRows[i]->Setup(mPointList[i]);
  }
  for (size_t i = 0; i < mPurchaseRows.size() && i < mPurchase.size(); ++i) {
    if (mPurchaseRows[i]) mPurchaseRows[i]->Setup(mPurchase[i]);
  }
}

void UIPageInventoryPoint::Hide() {
  InventoryTabBody::Hide();
  ClearPointRows();
}

void UIPageInventoryPoint::ClearPointRows() {
  for (auto& row : mPointRows) {
    if (!row) continue;
    row->UnInit();
    engine::Destroy(&row->gameObject());
  }
  mPointRows.clear();
}

void UIPageInventoryPoint::UnInit() {
  ClearPointRows();
  for (auto& row : mPurchaseRows) {
    if (row) engine::Destroy(&row->gameObject());
  }
  mPurchaseRows.clear();
}
