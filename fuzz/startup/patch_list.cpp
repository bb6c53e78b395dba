// Server text through the patch-list reader, as a main list, a stored list and a common list.
// Whatever the list names, no entry's path leaves the data folder.
#include <cstdlib>

#include "base/URLData.h"
#include "engine/core/Log.h"
#include "startup/QVRPatch.h"
#include "startup/StartupPorts.h"

namespace {

void CheckInside(const PatchInfo& entry, const std::string& folder) {
  const std::string path = entry.GetFilePath();
  if (path.empty()) return;
  if (!path.starts_with(folder + "/") || path.find("/../") != std::string::npos ||
      path.ends_with("/.."))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetHook([](const std::string&, const std::string&, engine::LogType) {});
  const std::string text(reinterpret_cast<const char*>(data), size);
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str())) return 0;
  QVRPatch patch;
  std::string error;
  patch.ReadPatchList(doc.child("Patch"), false, error);
  patch.ReadPatchList(doc.child("Patch"), true, error);
  patch.ReadCommonPatchList(doc.child("PatchCommon"), false);
  const std::string folder = URLData::GetDataFilePath();
  for (const QVRPatch::EntryList* list : {&patch.NewList(), &patch.PrevList()}) {
    for (const auto& entry : *list) {
      CheckInside(*entry, folder);
      for (const auto& delta : entry->DeltaPatchList()) CheckInside(*delta, folder);
    }
  }
  patch.HasPatch();
  return 0;
}
