#pragma once
// PatchInfo: one entry of a patch list (a file of the data folder, with its delta patches) and the
// download that brings it up to date.
//
// Sections: the list fields (read by QVRPatch), paths, the download task, the worker.
//
// Where files go, under the data folder ("{data}"), Location and FileName joined inside it (a
// name that would leave the folder fails the entry and touches nothing):
//   {data}/{Location}/{FileName}               the entry's file
//   {data}/{Location}/{FileName}.{ArchiveExt}  a downloaded archive, unpacked by the worker
//   {data}/{Location}/{owner}.patched          the owner's file after one or more deltas
//   {data}/{Location}/{owner}.patched_{v}      the output of the delta producing version v
// A file that replaces an installed one is first written under a staging name, checked (size,
// CRC or MD5 as the list says) and only then moved over it, so a failed download, archive or
// delta leaves the installed file as it was.
//
// Threads: unpacking and delta patching run on one worker thread per download (std::thread). The
// worker writes only the counters, the reporters and the error text, publishes the error before
// the finished flag, and is joined before the entry goes; the frame task reads the error only
// after it has seen the flag.
#include <pugixml.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/tasks/Task.h"
#include "kvl/data/Version.h"
#include "startup/DeltaProgress.h"
#include "startup/PatchEnums.h"

class QVRPatch;

class PatchInfo : public std::enable_shared_from_this<PatchInfo> {
 public:
  // (progress 0..1, the entry, error text, state): the pass's per-file callback.
  using delegateDownloadCallback = std::function<void(
      float progress, PatchInfo& entry, const std::string& error, eQVRPatch_ApplyState state)>;

  PatchInfo() = default;
  ~PatchInfo();
  PatchInfo(const PatchInfo&) = delete;
  PatchInfo& operator=(const PatchInfo&) = delete;

  // ---- list fields ----
  QVRPatch* mPatchRoot = nullptr;
  eQVRPatchType PatchType = eQVRPatchType::None;
  eQVRPatch_ApplyType ApplyType = eQVRPatch_ApplyType::None;
  std::string ID;
  std::string Location;
  std::string FileName;
  int32_t Version = 1;
  int32_t BuildNum = 0;
  std::string DownloadURL;
  bool Encrypted = false;
  bool IsRequire = false;
  std::string ArchiveExt;
  int32_t FileSize = 0;
  int32_t CompressedFileSize = 0;
  std::optional<KVL::Version> MinClient;
  int32_t MinBuildNum = 0;
  int32_t MinRevision = 0;
  std::string MD5Hash;
  uint32_t FileCRC = 0;
  bool AutoRecovery = false;
  uint32_t BundleCRC = 0;
  bool IsFailed = false;
  bool IsCommonPatch = false;
  bool IsDeltaPatch = false;
  PatchInfo* MainPatchInfo = nullptr;  // a delta's owner
  eIsNewVerionType RuntimeIsNewVersionType = eIsNewVerionType::None;

  // The delta patches, by ascending Version.
  const std::vector<std::unique_ptr<PatchInfo>>& DeltaPatchList() const { return mDeltaList; }
  bool HasDeltaPatch() const { return !mDeltaList.empty(); }
  void AddDelta(std::unique_ptr<PatchInfo> delta);
  // Same FileName, Version and PatchType.
  bool Equals(const PatchInfo& other) const;

  // ---- paths ----
  // "{DownloadURL}/{Location}/{FileName}", with ".{ArchiveExt}" when there is one.
  std::string GetURL() const;
  // The data-folder path of the file, with "." and the extension appended when given; empty when
  // Location or FileName would leave the data folder.
  std::string GetFilePath(std::string_view extension = {}) const;
  // "{Location}/{FileName}" relative to the data folder, as the unclaimed-file list names files.
  std::string KeyName() const;
  bool CheckExists() const;

  // ---- the download ----
  // Downloads and applies the entry, reporting through callback (see the .cpp for the order).
  engine::Task Download(delegateDownloadCallback callback);
  // Bytes of this file received in the last download.
  int64_t DownSize() const { return mDownSize; }
  // A full-patch entry's own counts while it is applied (always 0 here).
  int32_t SubCount = 0;
  int32_t SubTotalCount = 0;
  // Whether the last download started the worker.
  bool StartedWorker() const { return mThreadStart; }

 private:
  engine::Task DownloadStreamed();
  engine::Task DownloadWithLoader();
  engine::Task ApplyDownload();
  // The most bytes a download's body may have (WebRequest::kNoBodyLimit: no bound).
  int64_t PlainBodyLimit() const;
  // Checks a staged plain download and moves it over the file; false with the reason.
  bool InstallVerified(const std::string& stagedPath, std::string& error) const;
  void ApplyConfig(const std::vector<uint8_t>& bytes) const;
  bool StartsWorker() const;
  void Report(float progress, const std::string& error, eQVRPatch_ApplyState state);
  float DownloadShare(float progress) const { return StartsWorker() ? progress * 0.5f : progress; }

  // Worker thread.
  void PatchThreadWork();
  void UnpackZip(const std::string& archive, std::string& error);
  void UnpackLZ4(const std::string& archive, std::string& error);
  void ApplyDeltaOfChain(std::string& error);
  void OctoPatchWork();
  float WorkerShare() const;

  std::vector<std::unique_ptr<PatchInfo>> mDeltaList;
  delegateDownloadCallback mCallback;
  int64_t mDownSize = 0;
  int64_t mExpectedLength = -1;

  std::atomic<int64_t> _threadZIPProgress[2] = {0, 0};   // bytes unpacked, bytes in total
  std::atomic<int64_t> _threadZIPFileCount[2] = {0, 0};  // files done, files in total
  std::atomic<int64_t> _threadLZ4Progress{0};
  std::atomic<int64_t> _threadLZ4UncompressedSize{0};
  std::string _threadError;  // written by the worker before _threadFinished
  std::atomic<bool> _threadFinished{false};
  bool mThreadStart = false;
  std::string _threadDataFilePath;
  DeltaProgress _threadOctoDeltaApplyProgress;
  DeltaProgress _threadOctoDeltaHashCheckProgress;
  std::thread mWorker;
};
