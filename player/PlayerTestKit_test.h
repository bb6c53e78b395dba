#pragma once
// Test helpers of the player models: a documents folder of its own per test, the platform posing
// as the device player (saves enciphered), and every player singleton and port back to its start
// afterwards.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/app/Application.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "framework/core/AtomicFile.h"
#include "kvl/testing/TempFolder.h"
#include "framework/core/WQX_XML.h"
#include "player/CredentialStorePort.h"
#include "player/PlayerDataBaseManager.h"
#include "player/SaveCustomerServiceData.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"
#include "player/PlayerUiPort.h"

// The models' UI as their tests read it: every toast's text and every page load ("PAGE_X p1 p2")
// in order, and how often input was locked and unlocked.
struct RecordingPlayerUi : PlayerUiPort {
  std::vector<std::string> shown;
  int locks = 0;
  int unlocks = 0;
  void ShowToast(const std::string& text) override { shown.push_back(text); }
  void LockInput() override { ++locks; }
  void UnlockInput() override { ++unlocks; }
  void LoadPage(std::string_view page, const std::vector<std::string>& parameters) override {
    std::string line(page);
    for (const std::string& p : parameters) line += " " + p;
    shown.push_back(line);
  }
};

class PlayerTestKit {
 public:
  // The server clock starts at kNow and moves only with Advance.
  static inline const KVL::DateTime kNow = KVL::DateTime(2026, 3, 10, 12, 0, 0);

  PlayerTestKit() {
    engine::Time::Start(clock);
    Clear();
    CredentialStorePort::Install(std::make_unique<CredentialStorePort>());
    TolvTime::set_SERVER_TIME(kNow);
    engine::Application::set_platform(engine::RuntimePlatform::WindowsPlayer);
    engine::Application::SetPaths({documents.path() + "/doc", documents.path() + "/content", documents.path() + "/cache"});
  }
  ~PlayerTestKit() {
    Clear();
    engine::Application::Reset();
    static const engine::SteadyClock steady;
    engine::Time::Start(steady);
  }

  void Advance(double seconds) { clock.Advance(seconds); }

  std::string Doc(const std::string& name) const { return documents.path() + "/doc/" + name; }
  // The deciphered text of a save file (empty when it does not decipher).
  std::string Plain(const std::string& name) const {
    return WQX_XML::LoadXmlFromEncryptFile(Doc(name), GlobalData::GET_EKEY());
  }
  std::vector<std::string> DocFiles() const {
    std::error_code error;
    if (!std::filesystem::is_directory(documents.path() + "/doc", error)) return {};
    return KVL::testing::TempFolder::List(documents.path() + "/doc");
  }

  KVL::testing::TempFolder documents;
  engine::ManualClock clock;

 private:
  static void Clear() {
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
    SaveMainData::ClearInstance();
    SaveCustomerServiceData::ClearInstance();
    CredentialStorePort::Reset();
    AtomicFile::BeforeRename = nullptr;
    TolvTime::Reset();
  }
};

// The UI port of a model's road: input locks and page loads as "lock", "unlock" and "page NAME".
struct LockAndPageUi : PlayerUiPort {
  std::vector<std::string>* events;
  explicit LockAndPageUi(std::vector<std::string>* e) : events(e) {}
  void LockInput() override { events->push_back("lock"); }
  void UnlockInput() override { events->push_back("unlock"); }
  void LoadPage(std::string_view page, const std::vector<std::string>&) override {
    events->push_back("page " + std::string(page));
  }
};
