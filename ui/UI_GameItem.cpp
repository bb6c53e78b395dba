/*
 * Shows one game item with its count and, if it expires, the time it has left. Setup takes the
 * expiry from the item's row into mDeleteTime, and UpdateTimeGauge works only from that copy, both
 * at set-up and about once a second from LateUpdate. An expiry of MinValue means there is nothing
 * to count down. A long press opens the item's tooltip, and a click runs the stored callback.
 */
#include "ui/UI_GameItem.h"

#include "base/TolvTime.h"
#include "data/GameItemInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Mathf.h"
#include "engine/time/Time.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_GameItem.h"

void UI_GameItem::ClickEnable(bool enable, ClickCallback callback) {
  if (m_Collider) m_Collider->set_enabled(enable);
  mOnClickedCallback = enable ? std::move(callback) : nullptr;
}

void UI_GameItem::SetShow(bool show) {
  if (m_RootWidget) m_RootWidget->set_alpha(show ? 1.0f : 0.0f);
  UIBase::SetShow(show);
}

void UI_GameItem::Setup(int gameItemIdn, int count) {
  const GameItemInfo* row = GameItemInfoManager::Instance().GetInfoByIntKey(gameItemIdn);
  Setup(row, count);
}

void UI_GameItem::Setup(const GameItemInfo* row, int count) {
  if (row == nullptr) {
    SetuEmpty();
    return;
  }
  mGameItemIDN = row->IDN;
  // The gauge is hidden first because UpdateTimeGauge only ever shows it. Without this, a reused
  // widget would keep the former item's gauge when the new item has more than a day left or never
  // expires.
  if (m_TimeGauge) m_TimeGauge->set_alpha(0.0f);
  if (m_Item) {
    m_Item->SetAlpha(1.0f);
    m_Item->SetupGameItemIcon(row->IDN);
  }
  if (Tooltip_GameItem::Expires(row->DeleteTime)) {
    if (m_TimeIcon) m_TimeIcon->set_alpha(1.0f);
    // Must be set before UpdateTimeGauge, which reads it.
    mDeleteTime = row->DeleteTime;
    UpdateTimeGauge();
  } else {
    if (m_TimeIcon) m_TimeIcon->set_alpha(0.0f);
    mDeleteTime = KVL::DateTime::MinValue();
  }
  UpdateCount(count);
}

void UI_GameItem::SetuEmpty() {
  mGameItemIDN = 0;
  mDeleteTime = KVL::DateTime::MinValue();
  if (m_TimeIcon) m_TimeIcon->set_alpha(0.0f);
  if (m_TimeGauge) m_TimeGauge->set_alpha(0.0f);
  if (m_Item) m_Item->SetAlpha(0.0f);
  CountHide();
}

void UI_GameItem::UpdateCount(int count) {
  mCount = count;
  if (m_Count) m_Count->set_text(CountText(count));
}

// mCount takes kRandomCount, so Count() can tell "?" from a hidden count, which is 0.
void UI_GameItem::CountRandom() {
  mCount = kRandomCount;
  if (m_Count) m_Count->set_text("?");
}

void UI_GameItem::CountHide() {
  mCount = 0;
  if (m_Count) m_Count->set_text(std::nullopt);
}

// With 21600 seconds left the fill is 21600 / 86400 = 0.25, and once the expiry has passed the
// negative value is clamped to 0. With a day or more left it returns without touching the gauge.
void UI_GameItem::UpdateTimeGauge() {
  if (mDeleteTime == KVL::DateTime::MinValue() || !m_TimeGauge) return;
  const double left = (mDeleteTime - TolvTime::REAL_TIME()).TotalSeconds();
  if (left >= kGaugeSeconds) return;
  if (m_TimeGauge->alpha() == 0.0f) m_TimeGauge->set_alpha(1.0f);
  m_TimeGauge->set_fillAmount(engine::Mathf::Clamp01(static_cast<float>(left / kGaugeSeconds)));
}

// The timer restarts from 0 rather than keeping the remainder, so checks are at least one second
// apart. It runs on unscaled time, so it doesn't depend on the game's time scale.
void UI_GameItem::LateUpdate() {
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds < 1.0f) return;
  tmpCheckSeconds = 0.0f;
  UpdateTimeGauge();
}

// Nothing opens, and no sound plays, on release or while TooltipEnable is off.
void UI_GameItem::Tooltip_Draw(bool show) {
  if (!TooltipEnable || !show) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  auto record = TooltipProperty::POP<Tooltip_GameItem>();
  record->Setup(mGameItemIDN, m_IMGGroup ? &m_IMGGroup->gameObject() : nullptr, RootWidget());
  if (TooltipManager* manager = TooltipManager::Instance()) manager->Open(std::move(record));
}

void UI_GameItem::OnClick() {
  if (mOnClickedCallback) mOnClickedCallback(*this);
}

void RegisterUI_GameItemTemplate() {
  engine::TemplateRegistry::Register("Prefabs/UI/UI_GameItem", [](engine::TemplateBuilder& b) {
    using namespace template_parts;
    engine::TemplateNode root = b.Root("UI_GameItem").Layer(kUILayer);
    UIWidget& rootWidget = Widget<UIWidget>(root, 120, 120, 0);
    UI_GameItem& item = root.Add<UI_GameItem>();
    item.m_RootWidget = &rootWidget;
    item.m_Collider = &Collider(rootWidget);
    engine::TemplateNode img = Child(root, "IMG");
    item.m_IMGGroup = &Widget<UIWidget>(img, 120, 120, 1);
    engine::TemplateNode icon = Child(img, "Item");
    Widget<UISprite>(icon, 100, 100, 2);
    item.m_Item = &icon.Add<UIIcon>();
    UILabel& count = Widget<UILabel>(Child(root, "Count", {40, -45, 0}), 60, 24, 5);
    count.set_overflowMethod(UILabel::Overflow::ResizeFreely);
    item.m_Count = &count;
    UISprite& clock = Widget<UISprite>(Child(root, "TimeIcon", {-45, 45, 0}), 30, 30, 4);
    clock.set_spriteName("icon_gameitem_time");
    item.m_TimeIcon = &clock;
    UISprite& gauge = Widget<UISprite>(Child(root, "TimeGauge", {0, -55, 0}), 110, 10, 4);
    gauge.set_spriteName("img_gameitem_timegauge");
    // The sprite must be of the filled type for the fill amount set in UpdateTimeGauge to shorten
    // the bar.
    gauge.set_type(UIBasicSprite::Type::Filled);
    gauge.set_fillDirection(UIBasicSprite::FillDirection::Horizontal);
    item.m_TimeGauge = &gauge;
  });
}
