/*
 * Fetches one entry of a patch list, installs it under the data folder and, for archives and
 * deltas, finishes the work on a thread. Download checks the paths and the address, then either
 * streams the body to a staged file or loads it into memory; both ways end in ApplyDownload. That
 * starts the worker if the entry needs one and reports progress each frame until the worker is
 * done. The worker passes its progress through atomic counters, and its error text through a field
 * that is read only after the finished flag is set.
 */
#include "startup/PatchInfo.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/GlobalData.h"
#include "base/URLData.h"
#include "framework/core/Debug.h"
#include "framework/core/ValueText.h"
#include "framework/core/WQX_Bytes.h"
#include "framework/core/WQX_File.h"
#include "framework/core/WQX_Path.h"
#include "framework/core/WQX_WWW.h"
#include "framework/core/WQX_ZIP.h"
#include "framework/core/WebRequest.h"
#include "framework/core/ZipEntryName.h"
#include "kvl/data/AsciiText.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"
#include "startup/LZ4File.h"
#include "startup/OctoDelta.h"
#include "startup/QVRPatch.h"
#include "startup/StagedFile.h"
#include "startup/StartupPorts.h"

namespace fs = std::filesystem;

namespace {

constexpr long kFragmentBytes = 4096;

// True for a regular file only: a folder, an empty path or a failed query counts as absent, and
// the error code keeps the query from throwing.
bool Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

// For cleanup, where a missing file is no problem and a second failure must not hide the error
// already being reported.
void RemoveQuietly(const std::string& path) {
  std::error_code ec;
  if (!path.empty()) fs::remove(path, ec);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return KVL::Ascii::EqualsIgnoreCase(a, b);
}

// folder/Location/FileName[.extension], kept inside folder; empty when a name would leave it.
std::string JoinEntryPath(const std::string& folder, const std::string& location,
                          const std::string& file, std::string_view extension) {
  // An empty result means refused, and callers test for it. With location "ui", file "a.bin" and
  // extension "zip" the path is folder/ui/a.bin.zip.
  if (file.empty()) return {};
  const std::string inFolder = WQX_Path::JoinInside(folder, location);
  if (inFolder.empty() && !location.empty()) return {};
  std::string path = WQX_Path::JoinInside(inFolder, file);
  if (path.empty()) return {};
  if (!extension.empty()) {
    path += '.';
    path += extension;
  }
  return path;
}

// "404(Not Found)" from the request's "404 Not Found".
std::string StatusError(const WebRequest& request) {
  const std::string code = std::to_string(request.responseCode());
  std::string message = request.error();
  // The code is cut off only if the text begins with it; code 500 with the text "timeout" gives
  // "500(timeout)".
  if (message.starts_with(code)) message.erase(0, code.size());
  while (!message.empty() && message.front() == ' ') message.erase(0, 1);
  return KVL::Format("{0}({1})", code, message);
}

// Flushes a finished output to the disk before it is renamed into place.
bool SyncFile(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    // The message is built before close, which may overwrite errno.
    error = StagedFile::SystemError("flushing " + path, errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

// Totals that progress is measured against. Folder entries are left out, and a member whose size
// is not recorded adds to files but not to bytes.
struct ZipDirectory {
  int64_t files = 0;
  int64_t bytes = 0;
};

// The archive's file count and unpacked size; false when it cannot be read or a member would be
// written outside the folder it is unpacked into (nothing is unpacked then).
bool ReadZipDirectory(const std::string& archive, ZipDirectory& directory, std::string& error) {
  int code = 0;
  zip_t* handle = zip_open(archive.c_str(), ZIP_RDONLY, &code);
  if (handle == nullptr) {
    // When opening fails there is no handle to ask, only a code, so an error object is built from
    // it to get the text and then released.
    zip_error_t reason;
    zip_error_init_with_code(&reason, code);
    error = KVL::Format("the archive cannot be opened: {0}", zip_error_strerror(&reason));
    zip_error_fini(&reason);
    return false;
  }
  const zip_int64_t count = zip_get_num_entries(handle, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Libzip marks in valid which fields it filled in; the name is used below, so an entry without
    // one ends the check.
    if (zip_stat_index(handle, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_NAME) == 0) {
      error = KVL::Format("the archive's entry {0} cannot be read", i);
      // Closes the handle without writing anything back; every way out after a successful open has
      // to do this.
      zip_discard(handle);
      return false;
    }
    const ZipEntryName name = ZipEntryName::Parse(stat.name);
    if (!name.inside) {
      error =
          KVL::Format("the archive's entry \"{0}\" would be written outside its folder", stat.name);
      zip_discard(handle);
      return false;
    }
    // Folder entries are skipped only after the check above, so their names must stay inside as
    // well.
    if (name.directory) continue;
    ++directory.files;
    if (stat.valid & ZIP_STAT_SIZE) directory.bytes += static_cast<int64_t>(stat.size);
  }
  zip_discard(handle);
  return true;
}

}  // namespace

// The worker uses this object's fields, so destruction waits for it to end. Destroying a
// std::thread that is still joinable would also terminate the program.
PatchInfo::~PatchInfo() {
  if (mWorker.joinable()) mWorker.join();
}

// Keeps the chain in ascending version order, the order in which deltas build on one another. A
// delta of an equal version goes behind those already there: adding 4 to 3, 5 gives 3, 4, 5.
void PatchInfo::AddDelta(std::unique_ptr<PatchInfo> delta) {
  const auto at =
      std::upper_bound(mDeltaList.begin(), mDeltaList.end(), delta->Version,
                       [](int32_t version, const auto& other) { return version < other->Version; });
  mDeltaList.insert(at, std::move(delta));
}

// Location and ID take no part in the comparison, so two entries that differ only in these are
// equal.
bool PatchInfo::Equals(const PatchInfo& other) const {
  return FileName == other.FileName && Version == other.Version && PatchType == other.PatchType;
}

// Empty parts are skipped so that no double slash appears. Location "ui", FileName "a.bin" and
// ArchiveExt "zip" add "/ui/a.bin.zip" to the base address.
std::string PatchInfo::GetURL() const {
  std::string url = DownloadURL;
  for (const std::string* part : {&Location, &FileName}) {
    if (part->empty()) continue;
    url += '/';
    url += *part;
  }
  if (!ArchiveExt.empty()) url += "." + ArchiveExt;
  return url;
}

// Gives an empty string when the entry's names would leave the data folder; Download tests for
// that before it touches a file. Without a patch root the general data path is used.
std::string PatchInfo::GetFilePath(std::string_view extension) const {
  const std::string folder =
      mPatchRoot != nullptr ? mPatchRoot->DataFolder() : URLData::GetDataFilePath();
  return JoinEntryPath(folder, Location, FileName, extension);
}

// Leading slashes are dropped, so "/ui" with "a.bin" gives "ui/a.bin", the same key as "ui" does.
std::string PatchInfo::KeyName() const {
  std::string key = Location.empty() ? FileName : Location + "/" + FileName;
  while (key.starts_with('/')) key.erase(0, 1);
  return key;
}

// Looks for the entry's own file, without the archive extension: a downloaded but still packed
// archive does not count.
bool PatchInfo::CheckExists() const {
  return Exists(GetFilePath());
}

// Decided by the delta flag and the apply type; an archive extension alone does not start the
// worker.
bool PatchInfo::StartsWorker() const {
  return IsDeltaPatch || ApplyType == eQVRPatch_ApplyType::Archive ||
         ApplyType == eQVRPatch_ApplyType::FullPatch;
}

void PatchInfo::Report(float progress, const std::string& error, eQVRPatch_ApplyState state) {
  if (mCallback) mCallback(progress, *this, error, state);
}

// ---- the download ----
//
// Reports, in order: while receiving (share, "", Download), the share halved for entries that go
// on to the worker; then either (1, "", Download) for a file without worker, or (0.5, "",
// Download), (0.5 + the worker's share, "", Apply) each frame and (1, worker error, ApplyFinished).
// A failure ends the task with one report (1, error, state).

engine::Task PatchInfo::Download(delegateDownloadCallback callback) {
  // These are reset so that the same entry can be downloaded again. An expected length of -1 means
  // that the server has not told it yet.
  mDownSize = 0;
  mExpectedLength = -1;
  mThreadStart = false;
  mCallback = std::move(callback);
  // A delta writes beside its owner's file, so the owner's path has to pass the same test as its
  // own.
  if (GetFilePath().empty() ||
      (IsDeltaPatch && MainPatchInfo != nullptr && MainPatchInfo->GetFilePath().empty())) {
    Report(1.0f,
           KVL::Format("[Download] the path {0} of {1} leaves the data folder", KeyName(), ID),
           eQVRPatch_ApplyState::Download);
    co_return;
  }
  // A list names its addresses: only web ones, so that no entry copies a local file in.
  if (!WebRequest::IsHttpURL(GetURL())) {
    Report(1.0f, KVL::Format("[Download] {0} of {1} is no http or https address", GetURL(), ID),
           eQVRPatch_ApplyState::Download);
    co_return;
  }
  // A stale archive of an interrupted pass is no longer ours to unpack.
  if (!ArchiveExt.empty()) RemoveQuietly(GetFilePath(ArchiveExt));
  // Download streams to disk as the pieces arrive; Config and Asset collect the whole body in
  // memory first, and Config then loads its content from there.
  switch (PatchType) {
    case eQVRPatchType::Download:
      co_await DownloadStreamed();
      break;
    case eQVRPatchType::Config:
    case eQVRPatchType::Asset:
      co_await DownloadWithLoader();
      break;
    case eQVRPatchType::None:
      Report(1.0f, KVL::Format("[Download] {0} names no patch type", ID),
             eQVRPatch_ApplyState::Download);
      break;
  }
}

engine::Task PatchInfo::DownloadStreamed() {
  // True when the body is the final file itself, so its checksum and size can be tested directly.
  const bool plainFile = ArchiveExt.empty() && !IsDeltaPatch;
  const std::string target = GetFilePath(ArchiveExt);
  std::string error;
  StagedFile staged;
  if (!staged.Open(target, error)) {
    Report(1.0f, "[Processing] " + error, eQVRPatch_ApplyState::Download);
    co_return;
  }
  std::string writeError;
  std::unique_ptr<WebRequest> request = WebRequest::GetStreamed(
      GetURL(),
      [&](std::span<const uint8_t> piece) {
        // Returning false stops the transfer. The reason stays in writeError, which tells a disk
        // failure from a network failure.
        if (!staged.Append(piece, writeError)) return false;
        mDownSize += static_cast<int64_t>(piece.size());
        return true;
      },
      kFragmentBytes, PlainBodyLimit());
  for (;;) {
    request->Poll();
    // Tested before isDone so that a failed write is reported with its own reason and not with the
    // request's.
    if (!writeError.empty()) {
      Report(1.0f, "[Processing] " + writeError, eQVRPatch_ApplyState::Download);
      co_return;
    }
    if (request->isDone()) break;
    if (mExpectedLength < 0) mExpectedLength = request->contentLength();
    // Without a known length the share stays 0. With 300 of 1200 bytes it is 0.25, which becomes
    // 0.125 for an entry that goes on to the worker. The cap below covers a body longer than
    // announced.
    const float share = mExpectedLength > 0
                            ? static_cast<float>(static_cast<double>(mDownSize) /
                                                 static_cast<double>(mExpectedLength))
                            : 0.0f;
    Report(DownloadShare(std::min(share, 1.0f)), "", eQVRPatch_ApplyState::Download);
    co_await engine::NextFrame{};
  }
  if (!request->error().empty()) {
    Report(1.0f,
           request->responseCode() >= 400 ? StatusError(*request) : "[Error] " + request->error(),
           eQVRPatch_ApplyState::Download);
    co_return;
  }
  // The request holds a callback that refers to the staged file, so it is released before that
  // file is finished.
  request.reset();
  // The order matters: the check is given only a path, so the file is finished first, and it is
  // committed only if the check passes. An archive's or delta's packed bytes are committed without
  // this check.
  const bool installed = plainFile
                             ? (staged.Finish(error) &&
                                InstallVerified(staged.stagedPath(), error) && staged.Commit(error))
                             : staged.Commit(error);
  if (!installed) {
    Report(1.0f, "[Finished] " + error, eQVRPatch_ApplyState::Download);
    co_return;
  }
  co_await ApplyDownload();
}

engine::Task PatchInfo::DownloadWithLoader() {
  std::vector<uint8_t> body;
  bool failed = false;
  auto loader = std::make_shared<WQX_WWW>(
      0, GetURL(), [&](int, float progress, const WebRequest* request, const std::string& error) {
        // The loader's callback has three outcomes: an error, a finished request whose body is
        // taken over, or plain progress.
        if (!error.empty()) {
          failed = true;
          Report(1.0f, error, eQVRPatch_ApplyState::Download);
        } else if (request != nullptr) {
          body = request->bytes();
        } else {
          Report(DownloadShare(progress), "", eQVRPatch_ApplyState::Download);
        }
      });
  loader->SetBodyLimit(PlainBodyLimit());
  co_await loader->Load();
  // The callback has already sent the failure report, and a task ends with just one.
  if (failed) co_return;
  mDownSize = static_cast<int64_t>(body.size());
  if (!IsDeltaPatch) {
    const bool plainFile = ArchiveExt.empty();
    std::string error;
    StagedFile staged;
    const bool installed =
        staged.Open(GetFilePath(ArchiveExt), error) && staged.Append(body, error) &&
        (plainFile ? staged.Finish(error) && InstallVerified(staged.stagedPath(), error) &&
                         staged.Commit(error)
                   : staged.Commit(error));
    if (!installed) {
      Report(1.0f, "[Finished] " + error, eQVRPatch_ApplyState::Download);
      co_return;
    }
  }
  // Runs after the installation above, so a plain file that did not pass its check has returned
  // before its content could be loaded.
  if (PatchType == eQVRPatchType::Config) ApplyConfig(body);
  co_await ApplyDownload();
}

// A plain file listed with 5000 bytes may send at most 5000; without a listed size there is no
// limit.
int64_t PatchInfo::PlainBodyLimit() const {
  // The body of a plain file is the file, so it is no longer than the list says the file is; an
  // archive's or a delta's body has a size of its own.
  const bool plainFile = ArchiveExt.empty() && !IsDeltaPatch;
  return plainFile && FileSize > 0 ? FileSize : WebRequest::kNoBodyLimit;
}

// Only checks; moving the file into place is the caller's part. Without a patch root there is
// nothing to check with, and the file passes.
bool PatchInfo::InstallVerified(const std::string& stagedPath, std::string& error) const {
  if (mPatchRoot == nullptr || mPatchRoot->ChecksumFile(stagedPath, *this)) return true;
  std::error_code ec;
  const auto size = fs::file_size(stagedPath, ec);
  // The size is given to help tell a cut-off file from a changed one; -1 means that it could not
  // be read.
  error = KVL::Format("{0} does not pass its {1} check ({2} bytes)", KeyName(),
                      ValueText::Name(mPatchRoot->ChecksumType()),
                      ec ? -1 : static_cast<int64_t>(size));
  return false;
}

// Hands the content to the part of the program that uses it. A failure here is only logged: the
// file is already installed and the download still counts as done.
void PatchInfo::ApplyConfig(const std::vector<uint8_t>& downloaded) const {
  std::vector<uint8_t> bytes = downloaded;
  if (Encrypted) {
    std::vector<uint8_t> plain;
    if (!WQX_Bytes::BytesDESDecrypt(bytes, GlobalData::GET_EKEY(), plain)) {
      Debug::LogWarning("Decrypt failed:" + WQX_Bytes::ErrorMessage());
      return;
    }
    bytes = std::move(plain);
  }
  // Each loader may be unset, in which case the content is left on disk and not loaded.
  switch (ApplyType) {
    case eQVRPatch_ApplyType::Localize:
      if (StartupPorts::Data().loadLocalize) StartupPorts::Data().loadLocalize(ID, bytes);
      break;
    case eQVRPatch_ApplyType::Network:
      if (StartupPorts::Network().load) StartupPorts::Network().load(bytes, Version);
      break;
    default: {
      // Tables come as text or in a binary form, and the file name's extension tells the loader
      // which.
      const std::string extension = WQX_File::GetFileExtentionFull(FileName);
      const bool binary =
          extension == KVL::XMLUtil::EXT_BINARY_ENCRYPT || extension == KVL::XMLUtil::EXT_BINARY;
      if (StartupPorts::Data().loadConfig && !StartupPorts::Data().loadConfig(ID, bytes, binary))
        Debug::LogWarning(
            KVL::Format("QVRPatch: the table {0} did not load from {1}", ID, FileName));
      break;
    }
  }
}

engine::Task PatchInfo::ApplyDownload() {
  SubCount = 0;
  SubTotalCount = 0;
  if (!StartsWorker()) {
    Report(1.0f, "", eQVRPatch_ApplyState::Download);
    co_return;
  }
  // Assigning to a thread that is still joinable terminates the program, so an earlier worker is
  // joined first.
  if (mWorker.joinable()) mWorker.join();
  // Must happen before the thread starts, or the first reports would show the previous run's
  // progress and the reset could wipe new counts.
  for (auto* counter : {&_threadZIPProgress[0], &_threadZIPProgress[1], &_threadZIPFileCount[0],
                        &_threadZIPFileCount[1], &_threadLZ4Progress, &_threadLZ4UncompressedSize})
    counter->store(0);
  _threadOctoDeltaApplyProgress.Reset();
  _threadOctoDeltaHashCheckProgress.Reset();
  _threadError.clear();
  _threadFinished.store(false);
  // The worker builds its paths from this copy, which stays the same for the whole run.
  _threadDataFilePath =
      mPatchRoot != nullptr ? mPatchRoot->DataFolder() : URLData::GetDataFilePath();
  mThreadStart = true;
  mWorker = std::thread([this] { PatchThreadWork(); });
  Report(0.5f, "", eQVRPatch_ApplyState::Download);
  // The acquire pairs with the worker's release: once the flag reads true, the error text written
  // before it is visible here too.
  while (!_threadFinished.load(std::memory_order_acquire)) {
    Report(0.5f + WorkerShare(), "", eQVRPatch_ApplyState::Apply);
    co_await engine::NextFrame{};
  }
  mWorker.join();
  if (!_threadError.empty()) Debug::LogWarning(_threadError);
  // The worker's failure comes with ApplyFinished, not Apply; an empty text means success.
  Report(1.0f, _threadError, eQVRPatch_ApplyState::ApplyFinished);
  co_await engine::NextFrame{};
}

// The worker's part of the bar, added to the 0.5 already reached by the download. With 30 of 120
// zip bytes written it is 0.25 * 0.5 = 0.125, so 0.625 is reported. An unknown total of 0 gives 0.
float PatchInfo::WorkerShare() const {
  auto part = [](int64_t done, int64_t total) {
    return total > 0 ? static_cast<float>(
                           std::min(1.0, static_cast<double>(done) / static_cast<double>(total)))
                     : 0.0f;
  };
  // A delta has two stages, applying and hash checking, and each fills a quarter of the whole bar.
  if (IsDeltaPatch) {
    return _threadOctoDeltaApplyProgress.Percent.load() * 0.25f +
           _threadOctoDeltaHashCheckProgress.Percent.load() * 0.25f;
  }
  if (EqualsIgnoreCase(ArchiveExt, "zip"))
    return part(_threadZIPProgress[0].load(), _threadZIPProgress[1].load()) * 0.5f;
  return part(_threadLZ4Progress.load(), _threadLZ4UncompressedSize.load()) * 0.5f;
}

// ---- the worker ----

void PatchInfo::PatchThreadWork() {
  // Collected in a local and published at the end, so the main thread never sees a half-written
  // text.
  std::string error;
  try {
    if (IsDeltaPatch) {
      ApplyDeltaOfChain(error);
    } else if (!ArchiveExt.empty()) {
      const std::string archive =
          JoinEntryPath(_threadDataFilePath, Location, FileName, ArchiveExt);
      if (Exists(archive)) {
        if (EqualsIgnoreCase(ArchiveExt, "zip")) {
          UnpackZip(archive, error);
        } else if (EqualsIgnoreCase(ArchiveExt, "lz4")) {
          UnpackLZ4(archive, error);
        } else {
          error = KVL::Format("?? PatchThreadWork:unknown archive type {0} zip:{1}", ArchiveExt,
                              archive);
        }
        // Removed whether unpacking worked or not, so a retry starts from a new download.
        RemoveQuietly(archive);
      }
    }
  } catch (const std::exception& e) {
    // An exception that left a thread's function would terminate the program, so it becomes an
    // error text instead.
    error = e.what();
  }
  _threadError = std::move(error);
  // Must stay the last step: after it the main thread reads the error and joins this thread.
  _threadFinished.store(true, std::memory_order_release);
}

// Reads the whole directory first. This gives the totals for progress and refuses an archive with
// an outside path before a single member has been written.
void PatchInfo::UnpackZip(const std::string& archive, std::string& error) {
  ZipDirectory directory;
  std::string reason;
  if (!ReadZipDirectory(archive, directory, reason)) {
    error =
        KVL::Format("?? PatchThreadWork:ZIP Decompress result:{0} zip:{1} {2}", 0, archive, reason);
    return;
  }
  // In both counter pairs index 1 is the total and index 0 the part done.
  _threadZIPFileCount[1].store(directory.files);
  _threadZIPProgress[1].store(directory.bytes);
  // Members go into the folder that holds the archive, so their paths are relative to the entry's
  // Location.
  const std::string folder = WQX_Path::JoinInside(_threadDataFilePath, Location);
  WQX_ZIP zip(0, archive, folder);
  // The unpacked bytes are counted as each member is written, so progress is exact.
  const bool unpacked = zip.Decompress(
      nullptr,
      [this](int, const std::string&, const std::vector<uint8_t>* bytes, bool isDirectory) {
        // Folders are not counted here because ReadZipDirectory left them out of the totals.
        if (isDirectory) return;
        _threadZIPFileCount[0].fetch_add(1);
        if (bytes != nullptr) _threadZIPProgress[0].fetch_add(static_cast<int64_t>(bytes->size()));
      },
      nullptr);
  const int result = unpacked ? 1 : 0;
  if (result != 1) {
    error = KVL::Format("?? PatchThreadWork:ZIP Decompress result:{0} zip:{1} {2}", result, archive,
                        zip.GetErrorString());
  }
}

void PatchInfo::UnpackLZ4(const std::string& archive, std::string& error) {
  // A negative answer becomes 0, which WorkerShare treats as an unknown total.
  _threadLZ4UncompressedSize.store(std::max<int64_t>(LZ4File::UncompressedSize(archive), 0));
  const std::string file = JoinEntryPath(_threadDataFilePath, Location, FileName, {});
  // Unpacked beside the target, so the installed file stays as it is until the new one has passed
  // its check. Being in the same folder, it can then be renamed into place.
  const std::string unpacked = file + ".unpacked";
  std::string reason;
  const int result = LZ4File::Decompress(archive, unpacked, &_threadLZ4Progress, reason,
                                         FileSize > 0 ? FileSize : 0);
  if (result != LZ4File::Success) {
    error = KVL::Format("?? PatchThreadWork:LZ4 Decompress result:{0} zip:{1} {2}", result, archive,
                        reason);
    return;
  }
  if (!InstallVerified(unpacked, reason)) {
    RemoveQuietly(unpacked);
    error = KVL::Format("?? PatchThreadWork:LZ4 {0}", reason);
    return;
  }
  std::error_code ec;
  fs::rename(unpacked, file, ec);
  if (ec) {
    RemoveQuietly(unpacked);
    error = KVL::Format("?? PatchThreadWork:LZ4 moving {0} failed: {1}", unpacked, ec.message());
  }
}

// Prepares one delta of a chain: the owner's file must exist, and a packed delta is unpacked
// first. OctoPatchWork then does the patching, and what it throws becomes the error text.
void PatchInfo::ApplyDeltaOfChain(std::string& error) {
  if (MainPatchInfo == nullptr) {
    error = KVL::Format("?? PatchThreadWork:Delta without owner:{0}", FileName);
    return;
  }
  const std::string owner =
      JoinEntryPath(_threadDataFilePath, MainPatchInfo->Location, MainPatchInfo->FileName, {});
  if (!Exists(owner)) {
    error = "?? PatchThreadWork:Delta not found original:" + owner;
    return;
  }
  const std::string delta = JoinEntryPath(_threadDataFilePath, Location, FileName, {});
  if (EqualsIgnoreCase(ArchiveExt, "lz4")) {
    // The packed delta carries the extra extension, so "a.delta" is unpacked from "a.delta.lz4".
    const std::string packed = delta + "." + ArchiveExt;
    if (!Exists(packed)) {
      error = "?? PatchThreadWork:Delta:LZ4 Decompress Not Found zip:" + packed;
      return;
    }
    std::string reason;
    const int result = LZ4File::Decompress(packed, delta, nullptr, reason);
    // Dropped before the result is looked at, so it is gone on failure too.
    RemoveQuietly(packed);
    if (result != LZ4File::Success) {
      error = KVL::Format("?? PatchThreadWork:Delta:LZ4 Decompress result:{0} zip:{1} {2}", result,
                          packed, reason);
      return;
    }
  }
  try {
    OctoPatchWork();
  } catch (const std::exception& e) {
    // Caught here and not only in PatchThreadWork, so that the message can name the owner's file.
    error = KVL::Format("?? PatchThreadWork:Delta failed:{0}-{1}", owner, e.what());
  }
}

// Applies this delta to the owner's newest state (".patched" once an earlier delta of the chain
// has run, else its file); the result becomes the new ".patched". Throws with the reason.
void PatchInfo::OctoPatchWork() {
  const std::string delta = JoinEntryPath(_threadDataFilePath, Location, FileName, {});
  if (!Exists(delta)) throw std::runtime_error("?? OctoPatchWork not found patch_path:" + delta);
  const std::string owner =
      JoinEntryPath(_threadDataFilePath, MainPatchInfo->Location, MainPatchInfo->FileName, {});
  const std::string patched = owner + ".patched";
  // For deltas 3 and 4 of file F, the first reads F, writes F.patched_3 and renames it to
  // F.patched; the second reads F.patched and writes F.patched_4. F itself is not changed here.
  const std::string basis = Exists(patched) ? patched : owner;
  const std::string output = owner + ".patched_" + std::to_string(Version);
  std::string reason;
  // The flush runs only when the delta was applied, and a failure of either is handled the same
  // way.
  if (!OctoDelta::ApplyFiles(basis, delta, output, &_threadOctoDeltaApplyProgress,
                             &_threadOctoDeltaHashCheckProgress, reason) ||
      !SyncFile(output, reason)) {
    _threadOctoDeltaApplyProgress.IsFail.store(true);
    RemoveQuietly(output);
    RemoveQuietly(delta);  // of no use now; a retry downloads again
    throw std::runtime_error(reason);
  }
  _threadOctoDeltaApplyProgress.IsSuccess.store(true);
  RemoveQuietly(delta);
  std::error_code ec;
  // The rename replaces the older ".patched" in one step. Until then that file is untouched, so a
  // failure leaves the chain at its last good state.
  fs::rename(output, patched, ec);
  if (ec) {
    RemoveQuietly(output);
    throw std::runtime_error("moving " + output + " failed: " + ec.message());
  }
}
