#pragma once
// UIComboBoxItem: one entry of a combo box (its top item, which shows the current choice, is one
// too): a title, a key, any value, and a collider that reports taps to its box. Items slide to
// their place by a spring and, when the box closes, slide back and hide.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/AnyValue.h"

class UIComboBox;

class UIComboBoxItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIComboBoxItem, engine::Behaviour)

 public:
  bool m_IsTopItem = false;
  engine::Ref<engine::BoxCollider> m_Collider;  // found on the object when not set
  engine::Ref<UILabel> m_Text;                  // shows the title's text by key
  engine::Ref<UILabel> m_Label;                 // used without m_Text
  int Key = -1;
  std::string Title;
  AnyValue ItemObject;

  ENGINE_OPTIONAL_REFS(m_Collider, m_Text, m_Label, mComboBox, mWidget)
  ENGINE_METHODS(OnClick, OnClickDelete)

  void Init(UIComboBox& comboBox, int key, std::string_view title, AnyValue itemObject);
  // The top item: shows the title and takes key and value.
  void TopRefresh(std::string_view title, int key, AnyValue itemObject);
  void SetActive(bool active) { gameObject().SetActive(active); }
  void SetClickEnable(bool enable);
  // Moves to a local position: at once, or by a spring after a delay; then the callback, and the
  // item hides itself when deactivateOnArrive.
  void Open(const engine::Vector3& target, float delay, float strength, bool smooth,
            std::function<void()> onArrived, bool deactivateOnArrive);
  void UnInit() {}
  float GetHeight() const { return mWidget ? static_cast<float>(mWidget->height()) : 0.0f; }
  float GetWidth() const { return mWidget ? static_cast<float>(mWidget->width()) : 0.0f; }
  void OnClick();
  void OnClickDelete();

 protected:
  void Awake() override;

 private:
  void ShowTitle(std::string_view title);
  void Arrived(bool deactivate);

  engine::Ref<UIComboBox> mComboBox;
  std::function<void()> mOnOpenFinished;
  engine::Ref<UIWidget> mWidget;
};
