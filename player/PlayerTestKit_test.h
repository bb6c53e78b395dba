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
#include "data/DungeonDropItemInfo.h"
#include "engine/app/Application.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "framework/core/AtomicFile.h"
#include "framework/core/WQX_XML.h"
#include "kvl/testing/TempFolder.h"
#include "net/messages/CS_UEventDayMissionInfo.h"
#include "net/messages/CS_UEventDayMissionInfoDetail.h"
#include "net/messages/CS_UEventDetailData.h"
#include "net/messages/Enums.h"
#include "player/CredentialStorePort.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerUiPort.h"
#include "player/SaveCustomerServiceData.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"

namespace player_testing {

template <class E>
bool EnumText(const AnyValue& value, const char* name, std::string& out) {
  const E* held = value.As<E>();
  if (held != nullptr)
    out = std::string(name) + "(" + std::to_string(static_cast<long long>(*held)) + ")";
  return held != nullptr;
}

// A page parameter with its type in view, since a page reads only the exact type: int32_t 7 is
// "7", uint8_t "u8:7", a bool "true", a text "'text'", an enumeration "eName(7)", the drop targets
// "drops[dungeon/stage,stage/difficulty ...]", a record its name and idn. Any other type is "?".
inline std::string ParamText(const AnyValue& value) {
  std::string out;
  if (const auto* v = value.As<int32_t>()) return std::to_string(*v);
  if (const auto* v = value.As<uint8_t>()) return "u8:" + std::to_string(*v);
  if (const auto* v = value.As<bool>()) return *v ? "true" : "false";
  if (const auto* v = value.As<std::string>()) return "'" + *v + "'";
  if (EnumText<eDUNGEON_DIFFICULTY>(value, "eDUNGEON_DIFFICULTY", out) ||
      EnumText<ePORTAL_CONTENS>(value, "ePORTAL_CONTENS", out) ||
      EnumText<eRAID_CONTENT_TYPE>(value, "eRAID_CONTENT_TYPE", out) ||
      EnumText<eGuildResult>(value, "eGuildResult", out) ||
      EnumText<eGuildUserType>(value, "eGuildUserType", out) ||
      EnumText<eGuildUITab>(value, "eGuildUITab", out) ||
      EnumText<eEventDungeonStartResult>(value, "eEventDungeonStartResult", out)) {
    return out;
  }
  if (const auto* drops = value.As<std::vector<DungeonDropItemInfo>>()) {
    out = "drops[";
    for (const DungeonDropItemInfo& d : *drops) {
      if (out.back() != '[') out += " ";
      out += std::to_string(d.dungeonIdn) + "/";
      for (size_t i = 0; i < d.dungeonStageIDXes.size(); ++i)
        out += (i ? "," : "") + std::to_string(d.dungeonStageIDXes[i]);
      out += "/" + std::to_string(static_cast<int>(d.dungeonDifficulty));
    }
    return out + "]";
  }
  if (const auto* v = value.As<CS_UEventDayMissionInfo>())
    return "CS_UEventDayMissionInfo(" + std::to_string(v->uevent_idn) + ")";
  if (value.As<CS_UEventDayMissionInfoDetail>() != nullptr) return "CS_UEventDayMissionInfoDetail";
  if (const auto* v = value.As<CS_UEventDetailData>())
    return "CS_UEventDetailData(" + std::to_string(v->event_idn) + ")";
  return "?";
}

// "PAGE_X p1 p2" with each parameter as ParamText shows it.
inline std::string PageLine(std::string_view page, const ValueArray& parameters,
                            const char* separator = " ") {
  std::string line(page);
  for (const AnyValue& p : parameters) {
    line += separator;
    line += ParamText(p);
  }
  return line;
}

}  // namespace player_testing

// The models' UI as their tests read it: every toast's text and every page load (PageLine) in
// order, and how often input was locked and unlocked.
struct RecordingPlayerUi : PlayerUiPort {
  std::vector<std::string> shown;
  int locks = 0;
  int unlocks = 0;
  void ShowToast(const std::string& text) override { shown.push_back(text); }
  void LockInput() override { ++locks; }
  void UnlockInput() override { ++unlocks; }
  void LoadPage(std::string_view page, const ValueArray& parameters) override {
    shown.push_back(player_testing::PageLine(page, parameters));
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
    engine::Application::SetPaths(
        {documents.path() + "/doc", documents.path() + "/content", documents.path() + "/cache"});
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
  void LoadPage(std::string_view page, const ValueArray&) override {
    events->push_back("page " + std::string(page));
  }
};
