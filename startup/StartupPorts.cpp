#include "startup/StartupPorts.h"

#include <exception>
#include <optional>
#include <string_view>

#include "app/GameMain.h"
#include "base/URLData.h"
#include "data/ConfigManager.h"
#include "data/LocalizeManager.h"
#include "data/TermsInfoManager.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "framework/core/WQX_Path.h"
#include "kvl/data/TableSource.h"
#include "net/dispatch/Network.h"
#include "player/SaveMainData.h"

namespace {

struct Ports {
  StartupPorts::AppPort app;
  StartupPorts::DataPort data;
  StartupPorts::NetworkPort network;
  StartupPorts::SavePort save;
  StartupPorts::EffectPort effect;
};

Ports& Current() {
  static Ports ports;
  return ports;
}

}  // namespace

StartupPorts::AppPort& StartupPorts::App() {
  return Current().app;
}
StartupPorts::DataPort& StartupPorts::Data() {
  return Current().data;
}
StartupPorts::NetworkPort& StartupPorts::Network() {
  return Current().network;
}
StartupPorts::SavePort& StartupPorts::Save() {
  return Current().save;
}
StartupPorts::EffectPort& StartupPorts::Effect() {
  return Current().effect;
}

void StartupPorts::Reset() {
  Current() = Ports{};
}

namespace {

template <class F>
void Fill(F& slot, F value) {
  if (!slot) slot = std::move(value);
}

std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

void StartupPorts::InstallClient() {
  AppPort& app = App();
  Fill(app.setRecoveryResourceEnabled, std::function<void(bool)>([](bool enabled) {
         if (GameMain* main = GameMain::Instance()) main->set_RecoveryResourceEnabled(enabled);
       }));
  Fill(app.addCriticalBug, std::function<void(const std::string&)>([](const std::string& text) {
         if (GameMain* main = GameMain::Instance()) main->AddCriticalBug(text);
       }));

  DataPort& data = Data();
  // A table that does not read is a failed load, not an exception across the patch pass.
  Fill(data.loadConfig,
       std::function<bool(const std::string&, std::span<const uint8_t>, bool)>(
           [](const std::string& tableId, std::span<const uint8_t> bytes, bool binary) {
             try {
               return ConfigManager::Instance().LoadConfig(
                   tableId,
                   binary ? KVL::TableSource::BinaryBytes(bytes) : KVL::TableSource::Bytes(bytes));
             } catch (const std::exception& e) {
               engine::Log::Warning("ConfigManager.LoadConfig(" + tableId + "): " + e.what());
               return false;
             }
           }));
  Fill(data.reloadConfig, std::function<void()>([] { ConfigManager::Instance().Reload(); }));
  Fill(data.loadLocalize, std::function<void(const std::string&, std::span<const uint8_t>)>(
                              [](const std::string& language, std::span<const uint8_t> bytes) {
                                if (LocalizeManager* localize = LocalizeManager::Instance())
                                  localize->Load(language, bytes);
                              }));
  Fill(data.reloadLocalize, std::function<void()>([] {
         if (LocalizeManager* localize = LocalizeManager::Instance()) localize->Reload();
       }));
  Fill(data.fontReload, std::function<void()>([] {
         if (LocalizeManager* localize = LocalizeManager::Instance()) localize->FontReload();
       }));
  Fill(data.findTerms, std::function<std::optional<TermsRow>(int, const std::string&)>(
                           [](int order, const std::string& language) -> std::optional<TermsRow> {
                             const TermsInfo* info =
                                 TermsInfoManager::Instance().FindTerms(order, language);
                             if (info == nullptr) return std::nullopt;
                             return TermsRow{info->Order, info->IsDefault, info->Localize,
                                             info->TextSize, info->FileName};
                           }));

  NetworkPort& network = Network();
  Fill(network.load, std::function<void(std::span<const uint8_t>, int32_t)>(
                         [](std::span<const uint8_t> bytes, int32_t version) {
                           try {
                             ::Network::Instance().Load(AsText(bytes), version);
                           } catch (const std::exception& e) {
                             engine::Log::Warning(std::string("Network.Load: ") + e.what());
                           }
                         }));
  Fill(network.setCustomLoginHost,
       std::function<void(const std::string&, int32_t)>([](const std::string& host, int32_t port) {
         ::Network::Instance().SetCustomLoginHost(host, port);
       }));

  SavePort& save = Save();
  Fill(save.assetbundleFailedList, std::function<std::vector<std::string>()>([] {
         return SaveMainData::Instance().AssetbundleFailedList();
       }));
  Fill(save.clearAssetbundleFailedList,
       std::function<void()>([] { SaveMainData::Instance().ClearAssetbundleFailedlist(); }));
  Fill(save.updateLastFontBundle,
       std::function<void(const std::string&, uint32_t)>([](const std::string& name, uint32_t crc) {
         SaveMainData::Instance().UpdateLastFontBundle(name, crc);
       }));
}

std::string StartupPorts::PatchURL() {
  return App().patchURL.empty() ? URLData::g_URL_Patch() : App().patchURL;
}
