/*
 * Connects one entry to its box: Init stores the box and the entry's data, taps are handed to the
 * box, which decides what they mean, and Open moves the entry. Both the spring and the immediate
 * move end in Arrived, which runs the stored callback and then hides the entry if asked. Taps do
 * nothing until Init has supplied a box.
 */
#include "ui/UIComboBoxItem.h"

#include "base/GlobalData.h"
#include "engine/core/Transform.h"
#include "engine/ui/SpringPanel.h"
#include "ui/UIComboBox.h"

void UIComboBoxItem::Awake() {
  if (!m_Collider) m_Collider = GetComponent<engine::BoxCollider>();
  if (!m_Text && !m_Label) m_Label = GetComponentInChildren<UILabel>(true);
  mWidget = GetComponent<UIWidget>();
}

void UIComboBoxItem::Init(UIComboBox& comboBox, int key, std::string_view title,
                          AnyValue itemObject) {
  // When Awake has not found the widget yet, it is looked up here; without it GetHeight and
  // GetWidth return 0.
  if (!mWidget) Awake();
  mComboBox = &comboBox;
  Key = key;
  Title = std::string(title);
  ItemObject = std::move(itemObject);
  ShowTitle(Title);
}

void UIComboBoxItem::TopRefresh(std::string_view title, int key, AnyValue itemObject) {
  Title = std::string(title);
  Key = key;
  ItemObject = std::move(itemObject);
  ShowTitle(Title);
}

void UIComboBoxItem::ShowTitle(std::string_view title) {
  if (m_Text) {
    m_Text->set_text(title.empty() ? std::string() : GlobalData::GetLocalizeText(title));
  } else if (m_Label) {
    m_Label->set_text(title);
  }
}

void UIComboBoxItem::SetClickEnable(bool enable) {
  if (m_Collider) m_Collider->set_enabled(enable);
}

void UIComboBoxItem::Open(const engine::Vector3& target, float delay, float strength, bool smooth,
                          std::function<void()> onArrived, bool deactivateOnArrive) {
  mOnOpenFinished = std::move(onArrived);
  if (!smooth) {
    transform().set_localPosition(target);
    Arrived(deactivateOnArrive);
    return;
  }
  // The item can be destroyed during the delay or the slide, so both callbacks test this reference
  // before using it.
  engine::Ref<UIComboBoxItem> self(this);
  auto go = [self, target, strength, deactivateOnArrive] {
    if (!self) return;
    SpringPosition& spring = SpringPosition::Begin(self->gameObject(), target, strength);
    spring.onFinished = [self, deactivateOnArrive] {
      if (self) self->Arrived(deactivateOnArrive);
    };
  };
  if (delay > 0.0f) {
    Invoke(delay, go);
  } else {
    go();
  }
}

void UIComboBoxItem::Arrived(bool deactivate) {
  // Moved out before it runs, so a callback that calls Open again can store a new one without it
  // being wiped here.
  std::function<void()> finished = std::move(mOnOpenFinished);
  mOnOpenFinished = nullptr;
  if (finished) finished();
  if (deactivate) gameObject().SetActive(false);
}

void UIComboBoxItem::OnClick() {
  if (mComboBox) mComboBox->OnSelectedItem(*this, true, true, false);
}

void UIComboBoxItem::OnClickDelete() {
  if (mComboBox) mComboBox->OnDeletedItem(*this, true);
}
