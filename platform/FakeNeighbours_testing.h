/*
 * Plays the parts around the platform services: a test sets the public fields, which the query
 * overrides hand back, and afterwards looks at what the services did. The Send overloads go
 * through two helpers: Record only logs the request, while Keep also queues its listener under the
 * type of the answer it waits for. The test later calls Answer with a value of that type, and the
 * listener runs inside that call. Both helpers refuse while connected is false, and then nothing
 * is logged or queued.
 */
#pragma once
// FakeNeighbours: a recording stand-in for the game connection, the account and the shell, for
// the platform services' tests. Requests are recorded; a request with an answer keeps its
// listener until the test answers it (Answer<T>). Tasks run on a host component of the scene.
#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/TaskHandle.h"
#include "platform/PlatformNeighbours.h"

class FakeTaskHost : public engine::Behaviour {
  ENGINE_COMPONENT(FakeTaskHost, engine::Behaviour)
};

class FakeNeighbours : public PlatformNeighbours {
 public:
  // ---- what was sent, in order
  std::vector<std::any> sent;
  // Picks the requests of exactly type T out of the mixed log and returns copies in sending order.
  // any_cast on a pointer gives null for another type, so those entries are skipped: after sends
  // of A, B, A the list for A has two.
  template <class T>
  std::vector<T> Sent() const {
    std::vector<T> list;
    for (const std::any& a : sent) {
      if (const T* t = std::any_cast<T>(&a)) list.push_back(*t);
    }
    return list;
  }
  // Answers the oldest waiting request whose answer is T; false when none waits.
  template <class T>
  bool Answer(const T& answer) {
    for (auto it = waiting.begin(); it != waiting.end(); ++it) {
      if (it->first == std::type_index(typeid(T))) {
        // The base's name is spelled out because the Answer method here hides it. The cast fits
        // since Keep stores each listener under the type of its own answer.
        auto listener = std::any_cast<PlatformNeighbours::Answer<T>>(it->second);
        // The entry leaves the queue before its listener runs. A listener may send a new request,
        // which appends to waiting and invalidates the iterator, or call Answer again, which must
        // not find this entry a second time.
        waiting.erase(it);
        // An empty listener is skipped, yet its request still counts as answered.
        if (listener) listener(answer);
        return true;
      }
    }
    return false;
  }
  template <class T>
  int Waiting() const {
    int n = 0;
    for (const auto& w : waiting) n += w.first == std::type_index(typeid(T)) ? 1 : 0;
    return n;
  }

  bool connected = true;
  bool login = true;
  std::optional<QVRIAP::Account> account = QVRIAP::Account{"a/b", LoginPlatform::Google, 3};
  int64_t playerIdx = 100027;
  std::string playerIdxCode = "QV7K2P9D";
  std::vector<std::string> consumables{"gem_100", "gem_500"};
  std::vector<std::string> subscriptions{"membership"};
  // Bit sets behind the two HasCheckUpdateDataFlag queries; 0 makes both answer false for whatever
  // flag is asked.
  int flags3 = 0;
  int flags4 = 0;
  // Two locks and one unlock leave 1; a negative value means more unlocks than locks.
  int locks = 0;  // lock minus unlock calls
  std::vector<std::string> toasts;
  int pointAlarms = 0;
  std::vector<std::vector<CS_RewardData>> rewardShows;

  bool IsGameConnected() override { return connected; }
  bool Send(C2G_PackagePurchaseCheck r, PlatformNeighbours::Answer<G2C_PackagePurchaseCheckAck> a) override { return Keep(std::move(r), std::move(a)); }
  bool Send(C2G_InAppPurchase r, PlatformNeighbours::Answer<G2C_InAppPurchaseAck> a) override { return Keep(std::move(r), std::move(a)); }
  bool Send(C2G_InAppPurchaseReceiptSend r) override { return Record(std::move(r)); }
  bool Send(C2G_IAPSubscriptionMembershipConsumed r, PlatformNeighbours::Answer<G2C_IAPSubscriptionMembershipConsumedAck> a) override {
    return Keep(std::move(r), std::move(a));
  }
  bool Send(C2G_UpdatePushToken r) override { return Record(std::move(r)); }
  bool Send(C2G_AppTrackingEvent r) override { return Record(std::move(r)); }
  bool Send(C2G_AppRateUSNotifyAck r) override { return Record(std::move(r)); }
  bool Send(C2G_PlatformAchievementCheckList r) override { return Record(std::move(r)); }

  bool IsLogin() override { return login; }
  std::optional<QVRIAP::Account> CurrentLoginAccount() override { return account; }
  int64_t AccountPlayerIdx() override { return playerIdx; }
  std::string AccountPlayerIdxCode() override { return playerIdxCode; }
  std::vector<std::string> ConsumableProductIds() override { return consumables; }
  std::vector<std::string> SubscriptionProductIds() override { return subscriptions; }
  // One shared bit is enough: with flags3 = 4, asking for a combined value of 6 gives 4 and so
  // true.
  bool HasCheckUpdateDataFlag3(eCheckUpdateDataFlag3 f) override { return (flags3 & static_cast<int>(f)) != 0; }
  bool HasCheckUpdateDataFlag4(eCheckUpdateDataFlag4 f) override { return (flags4 & static_cast<int>(f)) != 0; }
  // Keeps the rewards alone; the apply data is dropped and the task handed back is a default one.
  engine::Task RealRewardProcess(std::vector<CS_RewardData> rewards, std::optional<CS_RewardApplyData>) override {
    rewardShows.push_back(std::move(rewards));
    return {};
  }

  void LockInput() override { ++locks; }
  void UnlockInput() override { --locks; }
  void ShowToast(const std::string& text) override { toasts.push_back(text); }
  void CheckPointAlarm() override { ++pointAlarms; }
  bool StartTask(engine::Task task) override {
    // The host is made with the first task, so a test that starts none gets no extra object in its
    // scene.
    if (!host) host = &engine::GameObject::Create("FakeTaskHost").AddComponent<FakeTaskHost>();
    host->StartTask(std::move(task));
    return true;
  }

  // Installs a new fake and answers it; Reset the port afterwards.
  static FakeNeighbours& Install() {
    auto fake = std::make_unique<FakeNeighbours>();
    FakeNeighbours& ref = *fake;
    PlatformNeighbours::Install(std::move(fake));
    return ref;
  }

 private:
  template <class R>
  bool Record(R request) {
    // Refusing before the log is written keeps sent to the requests that went out.
    if (!connected) return false;
    sent.emplace_back(std::move(request));
    return true;
  }
  // A is deduced from the listener and becomes the key by which Answer and Waiting find the
  // request.
  template <class R, class A>
  bool Keep(R request, PlatformNeighbours::Answer<A> answer) {
    if (!connected) return false;
    sent.emplace_back(std::move(request));
    waiting.emplace_back(std::type_index(typeid(A)), std::any(std::move(answer)));
    return true;
  }

  // Oldest at the front, so two requests that wait for the same answer type are answered in
  // sending order.
  std::deque<std::pair<std::type_index, std::any>> waiting;
  engine::Ref<FakeTaskHost> host;
};
