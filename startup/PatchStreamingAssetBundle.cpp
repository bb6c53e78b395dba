/*
 * Compares the shipped patch list with the device's at construction, and copies shipped files into
 * the data folder on request. Both public copy calls store the callback and hand over to RunCopy,
 * which lists the files, starts the worker thread and then polls it once a frame. The worker takes
 * the files one at a time through CopyOne and publishes its position in atomics, from which
 * Progress() computes one fraction. The error text is a plain string: it may be read only after
 * _threadFinished has been seen set. One copy at a time is assumed, since the callback, the
 * counters and the worker are shared members.
 */
#include "startup/PatchStreamingAssetBundle.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/URLData.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_Path.h"
#include "framework/core/WQX_XML.h"
#include "kvl/data/AsciiText.h"
#include "kvl/data/Format.h"
#include "startup/LZ4File.h"
#include "startup/QVRPatch.h"
#include "startup/StagedFile.h"
#include "startup/StartupPorts.h"

namespace fs = std::filesystem;

namespace {

// CopyOne reads and reports progress in steps of this many bytes.
constexpr size_t kCopyBlock = 32768;

using KVL::Ascii::Lower;

// A missing element or attribute reads as an empty string in pugixml, so a list without a version
// ends up in TryParse like any other text.
std::optional<KVL::Version> PatchVersionOf(const pugi::xml_document& doc) {
  return KVL::Version::TryParse(doc.child("Patch").attribute("Version").as_string());
}

}  // namespace

// Leaves mNeedFirstPatch true only when the shipped list has a version and the device has no list,
// a list without a readable version, or a lower version. A device list that does not parse counts
// as a reason to keep the data, not to replace it.
PatchStreamingAssetBundle::PatchStreamingAssetBundle() {
  std::error_code ec;
  const std::string shipped = WQX_Path::JoinInside(
      WQX_Path::GetStreamingAssetsPath(PATCH_STREAMING_PATH), QVRPatch::PATCH_FILE_NAME());
  if (shipped.empty() || !fs::is_regular_file(shipped, ec)) return;
  mNeedFirstPatch = true;
  mPatchInfoXML = WQX_XML::SafeLoad(WQX_XML::LoadXmlFromFile(shipped));
  std::optional<KVL::Version> shippedVersion;
  if (mPatchInfoXML) {
    shippedVersion = PatchVersionOf(*mPatchInfoXML);
  } else {
    Debug::LogWarning("PatchStreamingAssetBundle: the shipped patch list does not read: " +
                      shipped);
  }
  if (!shippedVersion) {
    mNeedFirstPatch = false;
    return;
  }
  const std::string device = WQX_Path::GetDocumentsFilePath(QVRPatch::PATCH_FILE_NAME());
  if (fs::is_regular_file(device, ec)) {
    const std::unique_ptr<pugi::xml_document> deviceList =
        WQX_XML::SafeLoad(WQX_XML::LoadXmlFromFile(device));
    if (!deviceList) {
      Debug::LogWarning("PatchStreamingAssetBundle: the device's patch list does not read: " +
                        device);
      mNeedFirstPatch = false;
      return;
    }
    const std::optional<KVL::Version> deviceVersion = PatchVersionOf(*deviceList);
    // Equal versions keep the device's data: device 1.2.0 against shipped 1.2.0 returns here,
    // against shipped 1.3.0 it goes on to empty the folder.
    if (deviceVersion && *deviceVersion >= *shippedVersion) {
      mNeedFirstPatch = false;
      return;
    }
  }
  // The shipped content is newer: the data folder starts over from it.
  const fs::path data = URLData::GetDataFilePath();
  // Removes files and leaves the folders standing. Removal has its own error code, because an
  // error in ec would end the walk at the first file that cannot be deleted.
  for (fs::recursive_directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code removed;
    if (it->is_regular_file(removed)) fs::remove(it->path(), removed);
  }
}

PatchStreamingAssetBundle::~PatchStreamingAssetBundle() {
  // Destroying a joinable std::thread terminates the program, and the worker uses this object's
  // members. Nothing cancels the worker, so this waits until its copy is through.
  if (mWorker.joinable()) mWorker.join();
}

void PatchStreamingAssetBundle::SaveStreamingPathInfo() const {
  if (!mPatchInfoXML) return;
  if (!WQX_XML::SaveXmlDocToFile(WQX_Path::GetDocumentsFilePath(QVRPatch::PATCH_FILE_NAME()),
                                 *mPatchInfoXML))
    Debug::LogWarning("PatchStreamingAssetBundle: the shipped patch list could not be stored");
}

void PatchStreamingAssetBundle::InvokeCallback(bool complete, float progress,
                                               const std::string& error) const {
  if (mCallback) mCallback(complete, progress, error);
}

engine::Task PatchStreamingAssetBundle::CopyStreamingAssetBundlePatch(
    std::vector<std::string> lowerCaseNames, delegatePatchDownloadCallback callback) {
  mCallback = std::move(callback);
  return RunCopy(false, std::move(lowerCaseNames));
}

engine::Task PatchStreamingAssetBundle::CopyExtractStreamingAssetBundlePatch(
    delegatePatchDownloadCallback callback) {
  mCallback = std::move(callback);
  return RunCopy(true, {});
}

// The parameters are taken by value because the coroutine outlives the call that started it. A
// missing content folder sets ec, skips the walk and ends like an empty one.
engine::Task PatchStreamingAssetBundle::RunCopy(bool extract, std::vector<std::string> names) {
  InvokeCallback(false, 0.0f, "");
  std::vector<Source> files;
  std::error_code ec;
  const fs::path root = WQX_Path::GetStreamingAssetsPath(PATCH_STREAMING_PATH);
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    files.push_back({it->path().string(), it->path().lexically_relative(root).generic_string()});
  }
  // Directory order is unspecified, so sorting gives each run the same file order and the same
  // progress steps.
  std::sort(files.begin(), files.end(),
            [](const Source& a, const Source& b) { return a.relative < b.relative; });
  const bool anyContent = std::any_of(files.begin(), files.end(), [](const Source& f) {
    return Lower(fs::path(f.path).extension().string()) != ".meta";
  });
  if (!anyContent) {
    InvokeCallback(true, 1.0f, _threadError);
    co_return;
  }
  // A task dropped before its own join leaves the worker joinable, and assigning to a joinable
  // std::thread terminates. The resets below must follow the join, as that worker may still be
  // writing the same fields.
  if (mWorker.joinable()) mWorker.join();
  _threadFinished.store(false);
  _threadError.clear();
  _threadPrevProgress.store(0.0f);
  _threadCurrProgress.store(0.0f);
  _threadCopyProgress.store(0.0f);
  _threadLZ4Progress.store(0);
  _threadLZ4UncompressedSize.store(0);
  _threadDataFilePath = URLData::GetDataFilePath();
  if (!extract) _threadCopyBundleFiles = names;
  // The lambda is mutable so that the captured lists can be moved on into Worker.
  mWorker =
      std::thread([this, files = std::move(files), extract, names = std::move(names)]() mutable {
        Worker(std::move(files), extract, std::move(names));
      });
  float reported = 0.0f;
  // The acquire load pairs with the worker's release store, which makes _threadError visible here
  // once the flag is seen.
  while (!_threadFinished.load(std::memory_order_acquire)) {
    const float progress = Progress(extract);
    if (progress != reported) {
      reported = progress;
      InvokeCallback(false, progress, "");
    }
    co_await engine::NextFrame{};
  }
  mWorker.join();
  if (!_threadError.empty()) Debug::LogWarning(_threadError);
  InvokeCallback(true, 1.0f, _threadError);
  if (!extract) _threadCopyBundleFiles.clear();
}

// Places the current file's share inside its span. With prev 0.25, curr 0.5 and half the file
// copied, a plain copy gives 0.375. An extracting copy gives copying and unpacking half the span
// each: 0.3125 at that point, 0.375 when copied, 0.4375 when half unpacked. Files that are not
// unpacked stop at the middle of their span, then the next file's start takes over.
float PatchStreamingAssetBundle::Progress(bool extract) const {
  const float prev = _threadPrevProgress.load();
  const float span = _threadCurrProgress.load() - prev;
  const float copied = _threadCopyProgress.load();
  if (!extract) return prev + span * copied;
  float progress = prev + span * copied * 0.5f;
  const int64_t size = _threadLZ4UncompressedSize.load();
  if (size > 0)
    progress +=
        span * static_cast<float>(static_cast<double>(_threadLZ4Progress.load()) / size) * 0.5f;
  return progress;
}

void PatchStreamingAssetBundle::Worker(std::vector<Source> files, bool extract,
                                       std::vector<std::string> names) {
  std::string error;
  try {
    const size_t n = files.size();
    for (size_t i = 0; i < n; ++i) {
      const Source& source = files[i];
      const std::string extension = Lower(fs::path(source.path).extension().string());
      if (extension == ".meta") continue;
      if (!extract) {
        const std::string name = Lower(fs::path(source.path).filename().string());
        // The listed names are compared in lower case, but the destination keeps the shipped
        // spelling.
        if (extension == ".lz4" || std::find(names.begin(), names.end(), name) == names.end())
          continue;
      }
      // The index counts skipped files too, so progress jumps over them: the second of five files
      // covers 0.2 to 0.4 whether or not the first was copied.
      _threadPrevProgress.store(static_cast<float>(i) / static_cast<float>(n));
      _threadCurrProgress.store(static_cast<float>(i + 1) / static_cast<float>(n));
      _threadCopyProgress.store(0.0f);
      _threadLZ4Progress.store(0);
      _threadLZ4UncompressedSize.store(0);
      std::string destination;
      // A failed copy ends the whole run, whereas a failed unpack below records its error and goes
      // on with the next file.
      if (!CopyOne(source, destination, error)) break;
      if (extract && extension == ".lz4") {
        // Clamped to zero so that Progress() ignores an unusable size and does not divide by it.
        _threadLZ4UncompressedSize.store(
            std::max<int64_t>(LZ4File::UncompressedSize(destination), 0));
        // Lower-casing keeps the length, so this cuts the right number of characters for ".LZ4" as
        // well: "data/d.bin.lz4" becomes "data/d.bin".
        const std::string output = destination.substr(0, destination.size() - extension.size());
        std::string reason;
        const int result = LZ4File::Decompress(destination, output, &_threadLZ4Progress, reason);
        if (result != LZ4File::Success)
          error = KVL::Format("?? CopyAndExtractWorker:LZ4 Decompress result:{0} zip:{1} {2}",
                              result, destination, reason);
        std::error_code ec;
        // The copied archive is removed whether or not it unpacked.
        fs::remove(destination, ec);
      }
    }
  } catch (const std::exception& e) {
    error += e.what();
  }
  // The text must be in place before the flag, since the frame task reads it as soon as it sees
  // the flag.
  _threadError = std::move(error);
  _threadFinished.store(true, std::memory_order_release);
}

bool PatchStreamingAssetBundle::CopyOne(const Source& source, std::string& destination,
                                        std::string& error) {
  std::string relative = source.relative;
  while (relative.starts_with('/')) relative.erase(0, 1);
  destination = WQX_Path::JoinInside(_threadDataFilePath, relative);
  if (destination.empty()) {
    error += "the shipped file " + source.relative + " leaves the data folder";
    return false;
  }
  std::ifstream in(source.path, std::ios::binary);
  std::error_code ec;
  const auto length = fs::file_size(source.path, ec);
  // An unreadable size or a file of 0 or 1 bytes counts as 1, which keeps the division below
  // valid.
  const double total = ec || length < 2 ? 1.0 : static_cast<double>(length);
  StagedFile out;
  std::string reason;
  if (!in || !out.Open(destination, reason)) {
    error += in ? reason : "reading " + source.path + " failed";
    return false;
  }
  std::vector<uint8_t> block(kCopyBlock);
  int64_t copied = 0;
  while (in) {
    // The last read usually comes up short and sets the stream's fail state, yet its bytes count:
    // 50000 bytes arrive as 32768 and 17232. A size that is an exact multiple of the block ends
    // with a read of 0 bytes.
    in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()));
    const std::streamsize got = in.gcount();
    if (got <= 0) break;
    if (!out.Append({block.data(), static_cast<size_t>(got)}, reason)) {
      error += reason;
      return false;
    }
    copied += got;
    _threadCopyProgress.store(
        static_cast<float>(std::min(1.0, static_cast<double>(copied) / total)));
  }
  // Reaching the end of the file does not set bad(), a read error does. The test comes first so
  // that a truncated copy is never committed; an empty file is committed as an empty one.
  if (in.bad() || !out.Commit(reason)) {
    error += in.bad() ? "reading " + source.path + " failed" : reason;
    return false;
  }
  return true;
}
