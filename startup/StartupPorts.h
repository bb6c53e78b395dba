#pragma once
// StartupPorts: what the patcher and the bundle manager take from subsystems that are not built
// yet (the shell's GameMain, the design and string tables, the connections, the device save, the
// particle engine). The build, its region, paths and data key come from GlobalData and URLData.
// Each owner fills its port once at start-up (InstallClient fills those of the shell, the tables,
// the connections and the device save); until then every slot answers with a harmless
// default (nothing loaded, nothing recorded), so tests set only what they look at.
//
//   StartupPorts::Data().loadConfig = [](const std::string& id, std::span<const uint8_t> bytes,
//                                         bool binary) { return ConfigManager::Instance()...; };
//
// Main thread only. Reset() puts every slot back to its default (tests).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {
class Component;
class GameObject;
class Texture2D;
}  // namespace engine

class StartupPorts {
 public:
  // The shell (GameMain) and a patch root of the caller's.
  struct AppPort {
    // Replaces URLData::g_URL_Patch when set (a tool pointed at another patch server).
    std::string patchURL;
    // GameMain::RecoveryResourceEnabled.
    std::function<void(bool enabled)> setRecoveryResourceEnabled;
    // GameMain::AddCriticalBug.
    std::function<void(const std::string& text)> addCriticalBug;
    // Appends to GameMain's trace text; unset while tracing is off.
    std::function<void(const std::string& text)> appendTrace;
  };

  // A row of the terms table (TermsInfo): the document of one side, for a language.
  struct TermsRow {
    int order = 0;  // 1 left, 2 right
    bool isDefault = false;
    std::string localize;
    int textSize = 0;  // 0: the label's own size
    std::string fileName;
  };

  // The design tables and string tables (ConfigManager, LocalizeManager).
  struct DataPort {
    // ConfigManager::LoadConfig with no path and no key; true when the table loaded.
    std::function<bool(const std::string& tableId, std::span<const uint8_t> bytes, bool binary)>
        loadConfig;
    std::function<void()> reloadConfig;
    // LocalizeManager::Load(language, bytes).
    std::function<void(const std::string& language, std::span<const uint8_t> bytes)> loadLocalize;
    std::function<void()> reloadLocalize;
    std::function<void()> fontReload;
    // TermsInfoManager::FindTerms(order, language): the row of that order for the language, else
    // its default row; none when the table has neither (or is not loaded).
    std::function<std::optional<TermsRow>(int order, const std::string& language)> findTerms;
  };

  // The connections (Network).
  struct NetworkPort {
    // Network::Load(configuration bytes, version).
    std::function<void(std::span<const uint8_t> bytes, int32_t version)> load;
    // Network::SetCustomLoginHost; an empty host and port 0 restore the configured server.
    std::function<void(const std::string& host, int32_t port)> setCustomLoginHost;
  };

  // The device save (SaveMainData).
  struct SavePort {
    // The data-folder paths of bundles that failed to load.
    std::function<std::vector<std::string>()> assetbundleFailedList;
    std::function<void()> clearAssetbundleFailedList;
    std::function<void(const std::string& bundleName, uint32_t crc)> updateLastFontBundle;
  };

  // The particle engine (CLParticleSystem and its emitters) for the effect maker.
  struct EffectPort {
    // The particle system component of an effect copy, or null.
    std::function<engine::Component*(engine::GameObject& effect)> particleSystemOf;
    // Gives the system the texture atlas it draws from (the system keeps it).
    std::function<void(engine::Component& system, std::unique_ptr<engine::Texture2D> texture)>
        setTextureAtlas;
    // Recolours every colour key of the colour parameters on the emitters' direct active
    // children, then of each sub-emitter, depth first.
    std::function<void(engine::Component& system,
                       const std::function<engine::Color(const engine::Color&)>& recolour)>
        recolourEmitters;
  };

  static AppPort& App();
  static DataPort& Data();
  static NetworkPort& Network();
  static SavePort& Save();
  static EffectPort& Effect();
  static void Reset();
  // Fills the slots whose owners are built: the shell (GameMain), the design and string tables
  // (ConfigManager, LocalizeManager), the connections (Network) and the device save
  // (SaveMainData). GameMain has it called at start-up; a slot set before stays as it is.
  static void InstallClient();

  // The patch root: the app port's patchURL, else URLData::g_URL_Patch.
  static std::string PatchURL();
};
