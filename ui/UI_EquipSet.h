#pragma once
// UI_EquipSet: the equipment set badge on a card. A long press lists the set's name, description
// and apply entries in a text tooltip (the badge's collider decides whether it can be pressed).
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIWidget.h"
#include "ui/UIBase.h"
#include "ui/UIIcon.h"

class EquipmentSetInfo;

class UI_EquipSet : public UIBase {
  ENGINE_COMPONENT(UI_EquipSet, UIBase)

 public:
  engine::Ref<UIWidget> m_RootWidget;
  engine::Ref<engine::BoxCollider> m_Collider;
  engine::Ref<UIIcon> m_Frame;
  engine::Ref<UIIcon> m_Icon;

  ENGINE_REFS(m_RootWidget, m_Collider, m_Frame, m_Icon)
  ENGINE_METHODS(OnClick, Tooltip_Draw)

  void Setup(const EquipmentSetInfo* row);
  const EquipmentSetInfo* SetInfo() const { return mSetInfo; }
  void Uninit() override;
  void ClickEnable(bool enable, ClickCallback callback) override;
  void SetShow(bool show) override;
  bool IsShow() const { return m_RootWidget && m_RootWidget->alpha() > 0.0f; }
  void Tooltip_Draw(bool show);
  void OnClick();

 private:
  ClickCallback mOnClickedCallback;
  const EquipmentSetInfo* mSetInfo = nullptr;
};

// Registers "Prefabs/UI/UI_EquipSet".
void RegisterUI_EquipSetTemplate();
