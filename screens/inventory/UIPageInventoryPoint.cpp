/*
 * Builds the points tab from the player's data and keeps its rows current. Begin decides which
 * points and purchases appear and in what order, Show creates the point rows, and the panel's
 * callbacks connect each row to its list entry by index. A point row listens for changes in
 * PlayerData between its Init and UnInit, and shows either an amount or a countdown that Update
 * redraws. Begin has to run before Show, since the lists it fills are what Show and Refresh count.
 */
#include "screens/inventory/UIPageInventoryPoint.h"

#include <algorithm>
#include <string>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/GameCalculator.h"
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

}  // namespace

// ---- point row

void UIInventoryPointContent::Init() {
  // The listener holds a Ref and tests it, so a change that arrives after the row is gone does
  // nothing. It is kept in mListener because UnInit has to hand the same delegate back to
  // PlayerData.
  engine::Ref<UIInventoryPointContent> self(this);
  mListener = Delegate<void(ePOINT_TYPE, int32_t, int32_t)>(
      [self](ePOINT_TYPE type, int32_t amount, int32_t maximum) {
        if (self) self->OnUpdatePoint(type, amount, maximum);
      });
  PlayerData::AddOnUpdatePoint(mListener);
}

void UIInventoryPointContent::UnInit() {
  PlayerData::RemoveOnUpdatePoint(mListener);
  // Without this, Update would go on redrawing the countdown of a row that no longer follows its
  // point.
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
  // The current value takes the same path as a later change, so the row is filled at once.
  // mPointType is set above first, as OnUpdatePoint drops other types.
  OnUpdatePoint(type, player.GetPoint(type), player.GetMaxPoint(type));
}

void UIInventoryPointContent::OnUpdatePoint(ePOINT_TYPE type, int32_t amount, int32_t maximum) {
  // A listening row hears changes of other points too and ignores them.
  if (type != mPointType) return;
  // A countdown ends with any new value for the point and starts again below only if the amount is
  // still 0.
  mRunLateUpdate = false;
  if (!m_PointText) return;
  if (IsChargingPoint(type)) {
    const PlayerData& player = PlayerData::Instance();
    const CS_PointChargeConfig* config = player.GetPointChargetConfig(type);
    // SP at 0 with an auto charge of 300 seconds counts down to its last charge time plus 300
    // seconds. SP at 1 of 60 shows "1 / 60", and so does a charging point at 0 that has no config
    // or no auto charge, as "0 / 60". Gold takes the last line: 15200 becomes "15,200".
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

// Needs m_PointText to be set; both callers test it first. The time left is worked out from the
// deadline and the clock on each call: with a deadline of 12:05:00, a call at 12:03:20 shows 100
// seconds left.
void UIInventoryPointContent::ShowLeftTime() {
  const std::string left = TolvTime::ParserTimeFormat(mNextChargeTime - TolvTime::REAL_TIME());
  m_PointText->set_text(UIColor::GetColorizePreSetString(
      GlobalData::GetLocalizeText("PAGE_Inventory_LeftTime", left), UIColor::eCOLOR_PRE_SET::Red));
}

void UIInventoryPointContent::Update() {
  if (!mRunLateUpdate || !m_PointText) return;
  // Unscaled time keeps the countdown running when the game's time scale is slowed or stopped.
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds < 1.0f) return;
  // The part above one second is dropped. That adds no error to the text, which comes from the
  // clock and not from this counter.
  tmpCheckSeconds = 0.0f;
  ShowLeftTime();
}

void UIInventoryPointContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  if (mPointType == ePOINT_TYPE::None) return;
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  // Without an icon the tooltip is given no widget to stand at, but it still opens with its text.
  record->Setup(m_PointIcon ? m_PointIcon->IconSprite() : nullptr,
                {GlobalData::Tooltip_Point(mPointType)});
  record->SetCharacterSpacing(0.0f, 4.0f);
  tooltips->Open(std::move(record));
}

// ---- purchase row

void UIInventoryPointPurchseContent::Setup(ePOINT_TYPE type) {
  mPointType = type;
  const std::string name = KVL::EnumText::ToString(type);
  // The enum's text is part of both the sprite name and the label key, so a new purchasable point
  // needs a sprite and a string that follow these patterns.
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
  // The gaps leave room for new points between two levels. A type without a case gets 99, which
  // places it after AP (90) and before TP (100).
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
  // Gems need both conditions: the point is not hidden and the store is not switched off. The
  // switch leaves the gem's row in the point list alone.
  if (!player.IsPointHide(ePOINT_TYPE::Gem) &&
      !player.mAppConfig().HasFlag(eAppConfigFlag::IAPDisable)) {
    mPurchase.push_back(ePOINT_TYPE::Gem);
  }
  mPointList.clear();
  // One moment is used for the whole loop, so all points are judged against the same time.
  const KVL::DateTime now = TolvTime::REAL_TIME();
  for (ePOINT_TYPE type : kPoints) {
    if (!player.IsPointHide(type) && player.IsUsingPoint(type, now)) mPointList.push_back(type);
  }
  // kPoints starts with SP, Gold, Gem, BP; with levels 70, 10, 20 and 40 they come out as Gold,
  // Gem, BP, SP. Points that share a level would keep their kPoints order.
  std::stable_sort(mPointList.begin(), mPointList.end(),
                   [](ePOINT_TYPE a, ePOINT_TYPE b) { return GetSortLevel(a) < GetSortLevel(b); });
  if (m_PurchaseScrollView) {
    engine::Ref<UIPageInventoryPoint> self(this);
    // The purchase rows are set up once here and stay through Hide, unlike the point rows, which
    // are made anew on each Show.
    m_PurchaseScrollView->Init<UIInventoryPointPurchseContent>(
        static_cast<int>(mPurchase.size()), nullptr, nullptr, [self](UIDraggablePanel2::Rows rows) {
          if (!self) return;
          for (DP2ListItemBase* row : rows) {
            if (!row->NeedRefresh) continue;
            if (auto* content = row->ItemComponent<UIInventoryPointPurchseContent>())
              self->SetupPurchaseRow(*content, row->Index());
          }
        });
  }
}

void UIPageInventoryPoint::Show() {
  InventoryTabBody::Show();
  if (m_PurchaseScrollView) m_PurchaseScrollView->ResetPosition();
  if (m_PointScrollView) {
    engine::Ref<UIPageInventoryPoint> self(this);
    // Hide destroys these rows, so the panel is set up again here. The first two callbacks pair
    // Init with UnInit, which keeps a row's listener tied to its life; the third fills the rows
    // marked as needing it.
    m_PointScrollView->Init<UIInventoryPointContent>(
        static_cast<int>(mPointList.size()),
        [](UIDraggablePanel2::Rows rows) {
          for (DP2ListItemBase* row : rows) {
            if (auto* content = row->ItemComponent<UIInventoryPointContent>()) content->Init();
          }
        },
        [](UIDraggablePanel2::Rows rows) {
          for (DP2ListItemBase* row : rows) {
            if (auto* content = row->ItemComponent<UIInventoryPointContent>()) content->UnInit();
          }
        },
        [self](UIDraggablePanel2::Rows rows) {
          if (!self) return;
          for (DP2ListItemBase* row : rows) {
            if (!row->NeedRefresh) continue;
            if (auto* content = row->ItemComponent<UIInventoryPointContent>())
              self->SetupPointRow(*content, row->Index());
          }
        });
  }
  Refresh();
}

void UIPageInventoryPoint::Refresh() {
  // Only the row counts are handed over. Which points are listed does not change until Begin runs
  // again.
  if (m_PointScrollView) m_PointScrollView->Refresh(static_cast<int>(mPointList.size()));
  if (m_PurchaseScrollView) m_PurchaseScrollView->Refresh(static_cast<int>(mPurchase.size()));
}

// Rows are named by their place so that a player (and a route) can name them.
void UIPageInventoryPoint::SetupPointRow(UIInventoryPointContent& row, int index) {
  // An index outside the list leaves the row as it is, which also covers an empty list.
  if (index < 0 || index >= static_cast<int>(mPointList.size())) return;
  row.gameObject().set_name("Point_" + std::to_string(index));
  row.Setup(mPointList[static_cast<size_t>(index)]);
}

void UIPageInventoryPoint::SetupPurchaseRow(UIInventoryPointPurchseContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mPurchase.size())) return;
  row.gameObject().set_name("Purchase_" + std::to_string(index));
  row.Setup(mPurchase[static_cast<size_t>(index)]);
}

void UIPageInventoryPoint::Hide() {
  InventoryTabBody::Hide();
  if (m_PointScrollView) {
    m_PointScrollView->ResetPosition();
    // The point rows are given back here, so none of them follows its point while the tab is
    // hidden.
    m_PointScrollView->ItemDestroy();
  }
}

void UIPageInventoryPoint::UnInit() {
  if (m_PointScrollView) m_PointScrollView->ItemDestroy();
  if (m_PurchaseScrollView) m_PurchaseScrollView->ItemDestroy();
}
