#pragma once
// HomeScene: the client's scene (shell_testing::ShellScene) with the home screen's templates and
// recording stand-ins for the subsystems the home screen reaches through its ports. Make it after
// the harness; it puts every port back when it goes.
//
//   engine::testing::Harness h;
//   home_testing::HomeScene s(h);
//   ASSERT_TRUE(s.Start());                      // booted, the game initialised, logged in
//   s.shell.main->LoadPage("PAGE_Main");
//
// Port calls the tests look at land in `calls` ("screens.OpenPost", "effect.Load:...", ...).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/ShellScene_test.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "net/messages/CS_PlayerEventData.h"
#include "net/messages/CS_RewardData.h"
#include "screens/home/HomeAccount_test.h"
#include "screens/home/HomeEffectPort.h"
#include "screens/home/HomeScreensPort.h"
#include "screens/home/HomeTemplates.h"
#include "ui/PopupBase.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

namespace home_testing {

using shell_testing::Calls;
using shell_testing::Contains;
using shell_testing::Count;

class FakeSound : public SoundPort {
 public:
  explicit FakeSound(Calls& calls) : calls_(calls) {}
  void PlayOneShot(std::string_view sound) override {
    calls_.push_back("sound." + std::string(sound));
  }

 private:
  Calls& calls_;
};

class FakeEffects : public HomeEffectPort {
 public:
  explicit FakeEffects(Calls& calls) : calls_(calls) {}
  bool LoadEffectImmediate(std::string_view id, int queue) override {
    calls_.push_back("effect.Load:" + std::string(id) + ":" + std::to_string(queue));
    loaded.insert(std::string(id));
    return true;
  }
  void DestroyEffect(std::string_view id) override {
    calls_.push_back("effect.Destroy:" + std::string(id));
    loaded.erase(std::string(id));
  }
  void HaltEffect(std::string_view id) override {
    calls_.push_back("effect.Halt:" + std::string(id));
  }
  void HaltEffect(std::string_view id, std::string_view clone) override {
    calls_.push_back("effect.Halt:" + std::string(id) + ":" + std::string(clone));
  }
  void UpdateRenderQueue(std::string_view id, int queue) override {
    calls_.push_back("effect.Queue:" + std::string(id) + ":" + std::to_string(queue));
  }
  void PlayEffectAll(std::string_view id, engine::GameObject* parent, float scale) override {
    calls_.push_back("effect.Play:" + std::string(id));
    played[std::string(id)] = {parent, scale};
    // The player plays only what its cache holds.
    if (!loaded.contains(std::string(id))) playedUnloaded.emplace_back(id);
  }
  bool IsLoaded(std::string_view id) override { return loaded.contains(std::string(id)); }
  // The effects in the cache, and the plays that found theirs missing, in order.
  std::set<std::string> loaded;
  std::vector<std::string> playedUnloaded;
  // Where and at what scale each effect last played on a parent.
  struct Played {
    engine::GameObject* parent = nullptr;
    float scale = 0.0f;
  };
  std::map<std::string, Played> played;
  float PlayEffectEmitterAll(std::string_view id, std::string_view emitter) override {
    calls_.push_back("effect.Play:" + std::string(id) + ":" + std::string(emitter));
    return 0.0f;
  }

 private:
  Calls& calls_;
};

class FakeScreens : public HomeScreensPort {
 public:
  explicit FakeScreens(Calls& calls) : calls_(calls) {}
  bool startsDialogue = false;
  // The close callbacks of the popups opened, by popup name.
  std::map<std::string, delegatePopupCallback> open;
  // The events of the weekly and time-event popups, and the equipment of the skill choices, in
  // the order opened.
  std::vector<int32_t> eventIdns;
  std::vector<int32_t> skillChoiceExpandIdns;

  void OpenAttendance(delegatePopupCallback callback) override {
    Open("Attendance", std::move(callback));
  }
  void OpenEvent(delegatePopupCallback callback) override { Open("Event", std::move(callback)); }
  void ProfileUpdateImage(engine::GameObject&) override {
    calls_.push_back("screens.ProfileUpdateImage");
  }
  void OpenEventProgress(delegatePopupCallback callback) override {
    Open("EventProgress", std::move(callback));
  }
  void OpenWeekAttendance(const CS_PlayerEventData& event,
                          delegatePopupCallback callback) override {
    eventIdns.push_back(event.event_idn);
    Open("WeekAttendance", std::move(callback));
  }
  void OpenTimeEvent(const CS_PlayerEventData& event, delegatePopupCallback callback) override {
    eventIdns.push_back(event.event_idn);
    Open("TimeEvent", std::move(callback));
  }
  void OpenEquipmentSkillChangeSelect(int32_t, const CS_EquipmentExpandData& equipment,
                                      const CS_EquipmentSkillData&,
                                      delegatePopupCallback callback) override {
    skillChoiceExpandIdns.push_back(equipment.expand_idn);
    Open("EquipmentSkillChangeSelect", std::move(callback));
  }
  void OpenMission() override { calls_.push_back("screens.Mission"); }
  void OpenUNotice(delegatePopupCallback callback) override {
    Open("UNotice", std::move(callback));
  }
  void OpenPost() override { calls_.push_back("screens.Post"); }
  void OpenEventShortcut(const CS_EventBannerShortcutData&,
                         delegatePopupCallback callback) override {
    Open("EventShortcut", std::move(callback));
  }
  void RaidRequestAlarmInit(engine::GameObject&) override {
    calls_.push_back("screens.RaidAlarmInit");
  }
  void RaidRequestAlarmUnInit(engine::GameObject&) override {
    calls_.push_back("screens.RaidAlarmUnInit");
  }
  // "screens.SoulTowerResult:<floor>:<seconds>:<rewards>:<delta or none>".
  void OpenSoulTowerResult(int32_t clearFloor, float timeSeconds,
                           const std::vector<CS_RewardData>& rewards,
                           const CS_RewardApplyData* delta) override {
    calls_.push_back("screens.SoulTowerResult:" + std::to_string(clearFloor) + ":" +
                     std::to_string(static_cast<int>(timeSeconds)) + ":" +
                     std::to_string(rewards.size()) + ":" + (delta != nullptr ? "delta" : "none"));
  }
  // The event icon group a test places on the page; none when unset.
  std::function<UIPageMainSlidingBase*(const engine::TemplateNode&)> eventGroup;
  UIPageMainSlidingBase* BuildEventGroup(const engine::TemplateNode& node) override {
    return eventGroup ? eventGroup(node) : nullptr;
  }
  // The event menu a test places on the page; none when unset.
  std::function<UIPageMainSlidingBase*(const engine::TemplateNode&)> eventMenu;
  UIPageMainSlidingBase* BuildEventMenu(const engine::TemplateNode& node) override {
    return eventMenu ? eventMenu(node) : nullptr;
  }
  bool CheckAllDialogue() override { return startsDialogue; }
  void Guide(int scene, int step, engine::GameObject* target, bool) override {
    calls_.push_back("screens.Guide:" + std::to_string(scene) + ":" + std::to_string(step) + ":" +
                     (target != nullptr ? target->name() : std::string("none")));
  }
  // Closes a popup the fake opened, as its player would, with the button.
  void Close(const std::string& popup, int button) {
    auto it = open.find(popup);
    ASSERT_NE(it, open.end()) << popup << " is not open";
    delegatePopupCallback callback = std::move(it->second);
    open.erase(it);
    if (callback) callback(button, {});
  }

 private:
  void Open(const std::string& popup, delegatePopupCallback callback) {
    calls_.push_back("screens." + popup);
    open[popup] = std::move(callback);
  }
  Calls& calls_;
};

// Whether the popup opens with the popup manager's open clip of that kind.
inline bool OpensWith(PopupBase& popup, PopupManager& popups, ePOPUP_ANIMATION_TYPE type) {
  engine::Animation* animation = popup.m_AnimationTarget
                                     ? popup.m_AnimationTarget->GetComponent<engine::Animation>()
                                     : nullptr;
  engine::AnimationClip* wanted = popups.GetPopupAnim(type, ePOPUP_ANIMATION_OPEN_TYPE::Open);
  return animation != nullptr && wanted != nullptr && animation->GetClip("Open") == wanted;
}

class HomeScene {
 public:
  explicit HomeScene(engine::testing::Harness& h) : shell(h), h_(h) {
    RegisterHomeTemplates();
    sound = Install<SoundPort, FakeSound>();
    effects = Install<HomeEffectPort, FakeEffects>();
    screens = Install<HomeScreensPort, FakeScreens>();
  }
  ~HomeScene() {
    SoundPort::Reset();
    HomeEffectPort::Reset();
    HomeScreensPort::Reset();
  }
  HomeScene(const HomeScene&) = delete;
  HomeScene& operator=(const HomeScene&) = delete;

  // Booted to the splash page with the game initialised.
  bool Start() { return shell.InitGame() && shell.Boot(); }
  bool Load(std::string_view page, ValueArray parameters = {}) {
    shell.main->LoadPage(page, std::move(parameters));
    return shell.RunUntilPage(page);
  }
  std::string CurrentPage() const { return shell.main->CurrentPageName(); }

  Calls calls;
  shell_testing::ShellScene shell;
  // The account's models, reset when the scene goes.
  AccountModels models{calls};
  FakeSound* sound = nullptr;
  FakeEffects* effects = nullptr;
  FakeScreens* screens = nullptr;

 private:
  template <class Port, class Fake>
  Fake* Install() {
    auto fake = std::make_unique<Fake>(calls);
    Fake* raw = fake.get();
    Port::Install(std::move(fake));
    return raw;
  }

  engine::testing::Harness& h_;
};

}  // namespace home_testing
