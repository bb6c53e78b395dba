// A pending-purchase file as the device holds it: the first byte chooses whether the rest is the
// plain document (enciphered here with the data key, as the client writes it) or the file's raw
// bytes. Loading keeps only sendable records or moves the file aside; what loads writes and
// reads back the same.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "framework/core/WQX_Bytes.h"
#include "framework/core/WQX_Path.h"
#include "fuzz/common/ScratchFolder.h"
#include "platform/QVRIAP.h"

namespace {

struct Text {
  std::string product, transaction, payload, receipt, result;
  bool operator==(const Text&) const = default;
};

std::vector<Text> Records() {
  std::vector<Text> list;
  for (const auto& r : QVRIAP::Instance().SavedIAPList()) {
    if (!r.IsValid()) __builtin_trap();
    list.push_back({r.product_id, r.transaction_id, r.payload, r.receipt, r.result_json});
  }
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScratchFolder scratch("fuzz-iap");
  engine::Log::SetHook([](const std::string&, const std::string&, engine::LogType) {});
  engine::Application::SetPaths(
      {scratch.path().string(), scratch.path().string(), scratch.path().string()});
  if (size == 0) return 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.path(), ec))
    std::filesystem::remove_all(entry, ec);

  const QVRIAP::Account account{"fuzz", LoginPlatform::Guest, 1};
  const std::string path = WQX_Path::GetDocumentsFilePath(QVRIAP::SaveFileName(account));
  std::vector<uint8_t> bytes(data + 1, data + size);
  if (data[0] & 1) {
    std::vector<uint8_t> cipher;
    if (!WQX_Bytes::BytesDESEncrypt(bytes, GlobalData::GET_EKEY(), cipher)) return 0;
    bytes = std::move(cipher);
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));

  QVRIAP::ClearInstance();
  QVRIAP::Instance().LoadSavedData(account);
  const std::vector<Text> loaded = Records();
  if (!QVRIAP::Instance().DoSave()) return 0;
  QVRIAP::ClearInstance();
  QVRIAP::Instance().LoadSavedData(account);
  if (Records() != loaded) __builtin_trap();
  QVRIAP::ClearInstance();
  return 0;
}
