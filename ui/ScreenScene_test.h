#pragma once
// ScreenScene: the scene the screens' tests run in: a UI root with its camera and panel
// (engine::testing::UIScene, layer 5), the template manager with an inactive holder, the popup
// manager with its popup root, the popup clips, and a recording application shell. Make it after
// the harness; it resets the ports and the template registry when it goes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/GameShell.h"
#include "engine/anim/PopupClips.h"
#include "engine/app/KeyCode.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/UICamera.h"
#include "net/messages/CS_ShortcutContentsData.h"
#include "ui/DialoguePort.h"
#include "ui/PlayerPort.h"
#include "ui/PopupBase.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

namespace screens_testing {

// The shell's side as the tests see it: the action log, critical bugs, the current page, the
// notice switches and the toasts.
class RecordingShell : public GameShell {
 public:
  struct State {
    std::vector<std::string> actions;  // "PO:POPUP_Message"
    std::vector<std::string> bugs;
    PageBase* page = nullptr;
    bool complete = true, collection = true, uevent = true;
    std::vector<float> gauge;
    std::vector<std::string> leads;  // "page:PAGE_EventDungeon(7)", "jump:Arena/2"
    std::vector<std::string> toasts;
  };
  explicit RecordingShell(State& state) : state_(state) {}
  void AddGameActionLog(eGAME_ACTION_LOG_TYPE type, std::string_view parameter) override {
    state_.actions.push_back(std::string(ToName(type)) + ":" + std::string(parameter));
  }
  std::string AddCriticalBug(std::string text) override {
    state_.bugs.push_back(text);
    return text;
  }
  PageBase* CurrentPage() override { return state_.page; }
  void LoadPage(std::string_view pageName, ValueArray parameters) override {
    std::string lead = "page:" + std::string(pageName);
    if (!parameters.empty()) {
      lead += "(";
      for (size_t i = 0; i < parameters.size(); ++i) {
        const AnyValue& v = parameters[i];
        lead += i > 0 ? "," : "";
        lead += v.As<int>()           ? std::to_string(*v.As<int>())
                : v.As<std::string>() ? *v.As<std::string>()
                                      : "?";
      }
      lead += ")";
    }
    state_.leads.push_back(std::move(lead));
  }
  void ShortcutJump(const CS_ShortcutContentsData& shortcut) override {
    state_.leads.push_back("jump:" + shortcut.contents_name + "/" + shortcut.contents_param);
  }
  void EnabledCompleteNotification(bool on) override { state_.complete = on; }
  void EnabledCollectionNotification(bool on) override { state_.collection = on; }
  void EnabledUEventProgressNotification(bool on) override { state_.uevent = on; }
  void LoadingGaugeValue(float value) override { state_.gauge.push_back(value); }
  void ShowToast(const std::string& text) override { state_.toasts.push_back(text); }

 private:
  State& state_;
};

class RecordingSound : public SoundPort {
 public:
  explicit RecordingSound(std::vector<std::string>& played) : played_(played) {}
  void PlayOneShot(std::string_view sound) override { played_.emplace_back(sound); }
  void PlayMainMusic() override { played_.emplace_back("BG_Lobby"); }

 private:
  std::vector<std::string>& played_;
};

// A tap aimed at an object's place, for buttons that close their popup: the popup (and the button
// with it) is gone when the harness would check that the click arrived.
inline void TapClosing(engine::testing::Harness& h, std::string_view path) {
  engine::Vector2 point;
  std::string why;
  if (!h.ScreenPointOf(path, point, &why)) {
    ADD_FAILURE() << "TapClosing(" << path << "): " << why;
    return;
  }
  h.TapAt(point);
}

class ScreenScene {
 public:
  static constexpr int kLayer = engine::testing::UIScene::kLayer;

  ScreenScene() {
    engine::RegisterPopupClips();
    GameShell::Install(std::make_unique<RecordingShell>(shell));
    SoundPort::Install(std::make_unique<RecordingSound>(sounds));
    holder = &engine::GameObject::Create("Holder");
    holder->set_layer(kLayer);
    holder->SetActive(false);
    popupRoot = &ui.Object("PopupRoot", &ui.root().transform());
    engine::GameObject& managers = engine::GameObject::Create("Managers");
    prefabs = &managers.AddComponent<PrefabManager>();
    prefabs->m_UnusedObjectParent = &holder->transform();
    popups = &managers.AddComponent<PopupManager>();
    popups->m_PopupRoot = popupRoot;
  }
  ~ScreenScene() {
    engine::TemplateRegistry::Clear();
    GameShell::Reset();
    SoundPort::Reset();
    DialoguePort::Reset();
    PlayerPort::Reset();
  }
  // The back key reaches the current popup as the shell hands it on: Close when the popup has a
  // close button, else the popup's own handler.
  void RouteBackKeyToPopups() {
    UICamera::onKey = [this](engine::GameObject*, engine::KeyCode key) {
      PopupBase* popup = popups->CurrentPopup();
      if (key != engine::KeyCode::Escape || popup == nullptr) return;
      if (popup->m_CloseButton) {
        popup->Close();
      } else {
        popup->HandleBackKeyClicked();
      }
    };
  }
  // Shown: current, and no other popup loading.
  bool PopupShown() const {
    return popups->CurrentPopup() != nullptr && !popups->PopupLoadProgress();
  }

  ScreenScene(const ScreenScene&) = delete;
  ScreenScene& operator=(const ScreenScene&) = delete;

  engine::testing::UIScene ui;
  RecordingShell::State shell;
  std::vector<std::string> sounds;
  engine::GameObject* holder = nullptr;
  engine::GameObject* popupRoot = nullptr;
  PrefabManager* prefabs = nullptr;
  PopupManager* popups = nullptr;
};

}  // namespace screens_testing
