#pragma once
// UI_GameItem: a game item icon with a count from 2 up and, for an item that expires, a time icon
// and a gauge that shows the last day running out (checked once a second on unscaled time).
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/DateTime.h"
#include "ui/UIBase.h"
#include "ui/UIIcon.h"

class GameItemInfo;

class UI_GameItem : public UIBase {
  ENGINE_COMPONENT(UI_GameItem, UIBase)

 public:
  static constexpr double kGaugeSeconds = 86400.0;  // the gauge shows the last day

  engine::Ref<UIWidget> m_RootWidget;
  engine::Ref<UIIcon> m_Item;
  engine::Ref<engine::BoxCollider> m_Collider;
  engine::Ref<UILabel> m_Count;
  engine::Ref<UISprite> m_TimeIcon;
  engine::Ref<UISprite> m_TimeGauge;  // a filled sprite
  engine::Ref<UIWidget> m_IMGGroup;

  ENGINE_REFS(m_RootWidget, m_Item, m_Collider, m_Count, m_TimeIcon, m_TimeGauge, m_IMGGroup)
  ENGINE_METHODS(OnClick, Tooltip_Draw)

  int GameItemIDN() const { return mGameItemIDN; }
  // The count it was told to show: kRandomCount for "?", 0 when the count is hidden.
  static constexpr int kRandomCount = -1;
  int Count() const { return mCount; }
  const KVL::DateTime& DeleteTime() const { return mDeleteTime; }

  void ClickEnable(bool enable, ClickCallback callback) override;
  void SetShow(bool show) override;
  bool IsShow() const { return m_RootWidget && m_RootWidget->alpha() > 0.0f; }
  void Setup(int gameItemIdn, int count);
  void Setup(const GameItemInfo* row, int count);
  // No item: IDN 0, no expiry, icons and gauge hidden, no count.
  void SetuEmpty();
  void UpdateCount(int count);
  void CountRandom();
  void CountHide();
  // Within the last day: the gauge shows and fills with the time left against a day.
  void UpdateTimeGauge();
  void Tooltip_Draw(bool show);
  void OnClick();

 protected:
  void LateUpdate() override;

 private:
  ClickCallback mOnClickedCallback;
  int mGameItemIDN = 0;
  int mCount = 0;
  KVL::DateTime mDeleteTime = KVL::DateTime::MinValue();
  float tmpCheckSeconds = 0.0f;
};

// Registers "Prefabs/UI/UI_GameItem".
void RegisterUI_GameItemTemplate();
