#include "app/main/Autoplay.h"

#include "ui/PopupManager.h"
#include "engine/core/Scene.h"
#include "engine/app/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "screens/home/POPUP_NoticeAlert.h"
#include "startup/PAGE_Title.h"
#include "startup/POPUP_WorldSelect.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupBase.h"

namespace {

constexpr int kFinger = 0;
// Frames between taps, so that opening animations and answers settle.
constexpr int kSettleFrames = 20;

engine::GameObject* FindActive(engine::GameObject& root, std::string_view name) {
  if (!root.activeInHierarchy()) return nullptr;
  if (root.name() == name) return &root;
  for (int k = 0; k < root.childCount(); ++k) {
    if (engine::GameObject* found = FindActive(root.GetChild(k), name)) return found;
  }
  return nullptr;
}

// The last active button of the message box's active button row: its positive answer.
engine::GameObject* PositiveButton(engine::GameObject& root) {
  engine::GameObject* last = nullptr;
  for (int k = 0; k < root.childCount(); ++k) {
    engine::GameObject& child = root.GetChild(k);
    if (!child.activeInHierarchy()) continue;
    if (child.name().starts_with("Btn") && child.GetComponent<engine::BoxCollider>() != nullptr) last = &child;
    if (engine::GameObject* deeper = PositiveButton(child)) last = deeper;
  }
  return last;
}

}  // namespace

bool Autoplay::Tap(engine::GameObject* target) {
  if (target == nullptr) return false;
  auto* box = target->GetComponent<engine::BoxCollider>();
  if (box == nullptr || !box->isActiveAndEnabled()) return false;
  UICamera* ui = UICamera::FindCameraForLayer(target->layer());
  engine::Camera* camera = ui != nullptr ? ui->cachedCamera() : nullptr;
  if (camera == nullptr) return false;
  const engine::Vector3 screen = camera->WorldToScreenPoint(target->transform().TransformPoint(box->center()));
  engine::Input::TouchDown(kFinger, engine::Vector2(screen.x, screen.y));
  held_ = true;
  lastTap_ = target->name();
  ++taps_;
  return true;
}

void Autoplay::Step() {
  if (held_) {
    engine::Input::TouchUp(kFinger);
    held_ = false;
    waitFrames_ = kSettleFrames;
    return;
  }
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  PopupManager* popups = PopupManager::Instance();
  if (PopupBase* popup = popups != nullptr ? popups->CurrentPopup() : nullptr) {
    if (auto* worlds = dynamic_cast<POPUP_WorldSelect*>(popup)) {
      if (!worldRowTapped_ && !worlds->Rows().empty()) {
        worldRowTapped_ = true;
        // The second row when there is one: a choice the popup's default would not make.
        const auto& rows = worlds->Rows();
        UIWorldSelectContents* row = (rows.size() > 1 ? rows[1] : rows[0]).get();
        if (row != nullptr && Tap(&row->gameObject())) return;
      }
      Tap(FindActive(worlds->gameObject(), "Btn_Connect"));
      return;
    }
    if (dynamic_cast<POPUP_Message*>(popup) != nullptr) {
      Tap(PositiveButton(popup->gameObject()));
    } else if (dynamic_cast<POPUP_NoticeAlert*>(popup) != nullptr) {
      // Read on: the last alert's button closes the pager.
      Tap(FindActive(popup->gameObject(), "Btn_Next"));
    }
    return;
  }
  for (PAGE_Title* title : engine::FindObjectsOfType<PAGE_Title>()) {
    if (title->LoginButtonsShown() && title->m_LoginGuest && title->m_LoginGuest->gameObject().activeInHierarchy()) {
      Tap(&title->m_LoginGuest->gameObject());
    } else if (title->TouchToStartShown()) {
      Tap(&title->m_BackgroundCollider->gameObject());
    }
  }
}
