/*
 * Declares the use-item widget: its template-filled references, the Setup overloads that fill it,
 * and the calls that change the count afterwards. Visibility lives in the root widget's alpha,
 * while the item itself is remembered by id.
 */
#pragma once
// UI_UseItem: a battle use-item icon with a count from 2 up.
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "ui/UIBase.h"
#include "ui/UIIcon.h"

class UseItemInfo;

class UI_UseItem : public UIBase {
  ENGINE_COMPONENT(UI_UseItem, UIBase)

 public:
  engine::Ref<UIWidget> m_RootWidget;
  engine::Ref<UIIcon> m_UseItemIcon;
  engine::Ref<engine::BoxCollider> m_Collider;
  engine::Ref<UILabel> m_Count;
  engine::Ref<UIWidget> m_IMGGroup;

  // OnClick and Tooltip_Draw are listed here by name, so renaming either means changing this list
  // as well.
  ENGINE_REFS(m_RootWidget, m_UseItemIcon, m_Collider, m_Count, m_IMGGroup)
  ENGINE_METHODS(OnClick, Tooltip_Draw)

  int Idn() const { return mIdn; }
  void ClickEnable(bool enable, ClickCallback callback) override;
  void SetShow(bool show) override;
  bool IsShow() const { return m_RootWidget && m_RootWidget->alpha() > 0.0f; }
  // A use item the table lacks leaves the widget as it was.
  void Setup(int useItemIdn, int count);
  // A null row changes nothing, not even the count.
  void Setup(const UseItemInfo* row, int count);
  // Does no table lookup, so the id and icon are taken as given.
  void Setup(int useItemIdn, std::string_view iconId, int count);
  void SetupEmpty();
  void UpdateCount(int count);
  void CountRandom();
  void CountHide();
  void Tooltip_Draw(bool show);
  void OnClick();

 private:
  ClickCallback mOnClickedCallback;
  // 0 stands for no item: it is the starting value and what SetupEmpty restores.
  int mIdn = 0;
};

// Registers "Prefabs/UI/UI_UseItem".
void RegisterUI_UseItemTemplate();
