/*
 * Opens bundles from a file or from memory, checks them completely before anyone can see them, and
 * keeps them in one static registry that owns bundles, leftover assets and pending requests. The
 * synchronous and asynchronous loads meet in Open, which parses the manifest into entries; assets
 * are decoded later, on request. Callers get raw pointers that stay valid until the object is
 * destroyed and a later operation sweeps it out. Unloading empties a bundle but leaves its object
 * in the registry.
 */
#include "engine/bundles/AssetBundle.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/EngineHook.h"
#include "engine/assets/Resources.h"
#include "engine/bundles/BundleArchive.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {

constexpr const char* kManifest = "manifest.txt";
constexpr uintmax_t kMaxFileBytes = 1024ull * 1024 * 1024;
constexpr size_t kMaxEntries = 20000;

struct Registry {
  std::vector<std::unique_ptr<AssetBundle>> bundles;
  std::vector<std::unique_ptr<Object>> orphans;  // assets of unloaded bundles
  std::vector<std::unique_ptr<AssetBundleCreateRequest>> requests;
  EngineHook hook{Phase::Tasks, [] { AssetBundleCreateRequest::StepAll(); }};
};

// Built on first use, so it does not depend on the order in which static objects of other files
// are set up.
Registry& registry() {
  static Registry r;
  return r;
}

// A destroyed object can still be allocated here, because the registry's unique_ptr holds its
// memory until the next sweep. A Ref to it already reads as null, which the raw pointer cannot
// show.
bool Alive(Object* object) {
  return Ref<Object>(object).get() != nullptr;
}

// zlib takes the length as a uInt, so the data goes in pieces of at most 1 GiB: 2.5 GiB would take
// three calls. Empty input skips the loop and gives 0.
uint32_t Crc32(const std::string& bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t n = std::min<size_t>(bytes.size() - at, 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), static_cast<uInt>(n));
    at += n;
  }
  return static_cast<uint32_t>(crc);
}

// Keeps empty fields, so "name" followed by a tab gives two parts, the second empty. The result
// has at least one part even for an empty line, which lets the caller read parts[0] unchecked.
std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    parts.emplace_back(
        line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return parts;
    start = tab + 1;
  }
}

bool ValidKind(std::string_view kind) {
  if (kind.empty() || kind.size() > 64) return false;
  return std::all_of(kind.begin(), kind.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
  });
}

}  // namespace

// Returns false in every case, so that callers can write "return Refuse(...), nullptr" in one
// statement. The reason stays in lastError_ until another refusal replaces it or a load succeeds.
bool AssetBundle::Refuse(const std::string& what, const std::string& reason) {
  lastError_ = reason;
  Log::Warning("AssetBundle: " + what + " refused: " + reason);
  return false;
}

// Destroyed bundles are unloaded before they are erased, which moves their loaded assets to the
// orphans. Erasing them straight away would free assets that somebody still holds Refs to.
void AssetBundle::Sweep() {
  Registry& r = registry();
  for (auto& bundle : r.bundles) {
    if (!Alive(bundle.get())) bundle->Unload(false);
  }
  std::erase_if(r.bundles, [](const auto& b) { return !Alive(b.get()); });
}

void AssetBundle::ReleaseUnusedAssets() {
  // Sweeping first lets assets of bundles destroyed just now join the orphans and be freed in the
  // same call.
  Sweep();
  std::erase_if(registry().orphans,
                [](const auto& o) { return o->RefCount() == 0 || !Alive(o.get()); });
}

// Defined here because the unique_ptr to BundleArchive needs the complete type to delete it, and
// the header only declares that class.
AssetBundle::~AssetBundle() = default;

AssetBundle* AssetBundle::LoadFromFile(const std::string& path, uint32_t crc) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    Refuse(path, "no such file");
    return nullptr;
  }
  // Checked before the buffer is allocated; a file of exactly 1 GiB still passes.
  if (size > kMaxFileBytes) {
    Refuse(path, "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  auto bytes = std::make_shared<std::string>(static_cast<size_t>(size), '\0');
  // A stream that failed to open fails this read as well, so one check covers both that and a file
  // that became shorter since its size was taken.
  if (!in.read(bytes->data(), static_cast<std::streamsize>(size))) {
    Refuse(path, "the file cannot be read");
    return nullptr;
  }
  return Open(std::move(bytes), crc, path);
}

AssetBundle* AssetBundle::LoadFromMemory(std::string bytes, uint32_t crc) {
  return Open(std::make_shared<const std::string>(std::move(bytes)), crc, "bundle from memory");
}

// The new bundle belongs to a local unique_ptr until the last check has passed, so a refusal at
// any step frees it and leaves the registry's other bundles as they were. A CRC of 0 skips the
// comparison.
AssetBundle* AssetBundle::Open(std::shared_ptr<const std::string> bytes, uint32_t crc,
                               const std::string& what) {
  // Removes destroyed bundles first, so that their names no longer block this one.
  Sweep();
  if (crc != 0) {
    const uint32_t actual = Crc32(*bytes);
    if (actual != crc) {
      Refuse(what, "CRC mismatch: expected " + std::to_string(crc) + ", the data has " +
                       std::to_string(actual));
      return nullptr;
    }
  }
  std::string error;
  std::unique_ptr<detail::BundleArchive> archive = detail::BundleArchive::Open(bytes, error);
  if (archive == nullptr) {
    Refuse(what, error);
    return nullptr;
  }
  std::string manifest;
  if (!archive->Read(kManifest, manifest, error)) {
    Refuse(what, "no manifest: " + error);
    return nullptr;
  }

  std::unique_ptr<AssetBundle> bundle(new AssetBundle);
  std::istringstream lines(manifest);
  std::string line;
  int number = 0;
  bool named = false;
  while (std::getline(lines, line)) {
    ++number;
    // Accepts manifests with CRLF line ends; getline removes just the line feed.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string at = "manifest line " + std::to_string(number) + ": ";
    if (number == 1) {
      if (line != "bundle 1")
        return Refuse(what, at + "not a bundle manifest of version 1"), nullptr;
      continue;
    }
    // Blank lines are skipped but counted, so the number in a message matches the manifest.
    if (line.empty()) continue;
    const std::vector<std::string> parts = SplitTabs(line);
    // A second name line, or one with an empty name, fails this test and ends as "not understood".
    if (parts[0] == "name" && parts.size() == 2 && !parts[1].empty() && !named) {
      bundle->set_name(parts[1]);
      named = true;
    } else if (parts[0] == "entry" && parts.size() == 4) {
      if (!ValidKind(parts[1])) return Refuse(what, at + "bad kind \"" + parts[1] + "\""), nullptr;
      if (parts[2].empty()) return Refuse(what, at + "an entry without a name"), nullptr;
      if (bundle->Find(parts[2]) != nullptr)
        return Refuse(what, at + "a second entry named \"" + parts[2] + "\""), nullptr;
      // Looking up the file now reports a missing one when the bundle opens, not when the asset is
      // first requested. Two entries may share a file, but not a name.
      if (parts[3] == kManifest || !archive->Contains(parts[3])) {
        return Refuse(what, at + "no file \"" + parts[3] + "\" in the archive"), nullptr;
      }
      if (bundle->entries_.size() >= kMaxEntries)
        return Refuse(what, "more than " + std::to_string(kMaxEntries) + " entries"), nullptr;
      bundle->entries_.push_back({parts[1], parts[2], parts[3], nullptr});
    } else {
      return Refuse(what, at + "not understood"), nullptr;
    }
  }
  if (number == 0) return Refuse(what, "an empty manifest"), nullptr;
  if (!named) return Refuse(what, "the manifest names no bundle"), nullptr;
  // Unloaded bundles that nobody destroyed are still in this list, but they do not reserve their
  // names.
  for (const auto& loaded : registry().bundles) {
    if (loaded->loaded() && loaded->name() == bundle->name()) {
      return Refuse(what, "another bundle named \"" + bundle->name() + "\" is loaded"), nullptr;
    }
  }
  // loaded() tests archive_, so the bundle counts as loaded only from here on.
  bundle->archive_ = std::move(archive);
  lastError_.clear();
  registry().bundles.push_back(std::move(bundle));
  // The vector may move its unique_ptrs as it grows, but the bundle itself stays where it is.
  return registry().bundles.back().get();
}

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
  Sweep();
  std::vector<AssetBundle*> out;
  for (const auto& b : registry().bundles) {
    if (b->loaded()) out.push_back(b.get());
  }
  return out;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
  for (AssetBundle* b : GetAllLoadedAssetBundles()) b->Unload(unloadAllObjects);
}

// The pointer leads into entries_ and is dead once Unload clears them.
AssetBundle::Entry* AssetBundle::Find(std::string_view name) {
  for (auto& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

bool AssetBundle::Contains(std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.name == name; });
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.name);
  return out;
}

std::string AssetBundle::KindOf(std::string_view name) const {
  for (const auto& e : entries_) {
    if (e.name == name) return e.kind;
  }
  return {};
}

bool AssetBundle::ReadEntry(const Entry& entry, std::string& bytes) {
  if (archive_ == nullptr) return false;
  std::string error;
  if (!archive_->Read(entry.path, bytes, error)) {
    Log::Warning("AssetBundle " + name() + ": \"" + entry.name + "\" cannot be read: " + error);
    return false;
  }
  return true;
}

namespace {
std::vector<std::pair<std::string, AssetBundle::TemplateDecoder>>& TemplateKinds() {
  static std::vector<std::pair<std::string, AssetBundle::TemplateDecoder>> kinds;
  return kinds;
}
}  // namespace

// Registrations are shared by all bundles, and a kind keeps one decoder.
void AssetBundle::AddTemplateKind(std::string kind, TemplateDecoder decoder) {
  auto& kinds = TemplateKinds();
  for (auto& [name, existing] : kinds) {
    if (name == kind) {
      existing = std::move(decoder);
      return;
    }
  }
  kinds.emplace_back(std::move(kind), std::move(decoder));
}

bool AssetBundle::IsTemplateKind(std::string_view kind) {
  for (const auto& entry : TemplateKinds()) {
    if (entry.first == kind) return true;
  }
  return false;
}

// For kind "template" the entry's bytes are a resource path; for a registered kind the decoder
// gets them as they are. A decoder registered as "template" is not consulted. The result is not
// stored in the entry, so each request reads the entry again and Unload does not destroy the
// object.
GameObject* AssetBundle::LoadTemplate(Entry& entry) {
  std::string path;
  if (!ReadEntry(entry, path)) return nullptr;
  if (entry.kind != "template") {
    for (const auto& [kind, decoder] : TemplateKinds()) {
      if (kind != entry.kind) continue;
      std::string error;
      GameObject* object = decoder(*this, entry.name, path, error);
      if (object == nullptr)
        Log::Warning("AssetBundle " + name() + ": \"" + entry.name + "\" does not load: " + error);
      return object;
    }
    return nullptr;
  }
  GameObject* object = Resources::Load<GameObject>(path);
  if (object == nullptr)
    Log::Warning("AssetBundle " + name() + ": no template at \"" + path + "\" for \"" + entry.name +
                 "\"");
  return object;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (archive_ == nullptr && entries_.empty()) return;
  archive_.reset();
  // Loaded assets move to the orphans when they are to survive; whatever is left in the entries is
  // destroyed by the clear below. A second Unload returns early and changes nothing.
  for (auto& e : entries_) {
    if (e.asset != nullptr && !unloadAllLoadedObjects)
      registry().orphans.push_back(std::move(e.asset));
  }
  entries_.clear();
}

AssetBundleCreateRequest& AssetBundle::LoadFromMemoryAsync(std::string bytes, uint32_t crc) {
  Registry& r = registry();
  auto request = std::unique_ptr<AssetBundleCreateRequest>(new AssetBundleCreateRequest);
  request->bytes_ = std::make_shared<const std::string>(std::move(bytes));
  request->crc_ = crc;
  r.requests.push_back(std::move(request));
  // The hook drives StepAll, without which the request would stay at its first stage.
  r.hook.Ensure();
  return *r.requests.back();
}

// Stage 0 checks the CRC, stage 1 opens the bundle, and 2 means done, which a mismatch reaches
// directly from 0. The callback runs last, when isDone, progress and assetBundle already have
// their final values.
void AssetBundleCreateRequest::Step() {
  if (stage_ == 0) {
    // The first frame checks the data; the second opens the bundle.
    if (crc_ != 0) {
      const uint32_t actual = Crc32(*bytes_);
      if (actual != crc_) {
        AssetBundle::Refuse("bundle from memory", "CRC mismatch: expected " + std::to_string(crc_) +
                                                      ", the data has " + std::to_string(actual));
        stage_ = 2;
        done_ = true;
        progress_ = 1.0f;
        bytes_.reset();
        if (completed) completed(*this);
        return;
      }
    }
    stage_ = 1;
    progress_ = 0.5f;
    return;
  }
  if (stage_ == 1) {
    // The CRC was compared in the frame before, so 0 avoids computing it twice. Moving the bytes
    // makes the request give up its hold on them.
    bundle_ = AssetBundle::Open(std::move(bytes_), 0, "bundle from memory");
    stage_ = 2;
    done_ = true;
    progress_ = 1.0f;
    if (completed) completed(*this);
    return;
  }
  ++stage_;  // done: counts the frames since
}

void AssetBundleCreateRequest::StepAll() {
  auto& requests = registry().requests;
  const size_t count = requests.size();  // requests made meanwhile start next frame
  // Goes by index because a completed callback may start another load, which can reallocate the
  // vector and would invalidate iterators.
  for (size_t i = 0; i < count; ++i) requests[i]->Step();
  std::erase_if(requests, [](const auto& r) { return r->stage_ > 2 && r->RefCount() == 0; });
}

}  // namespace engine
