#pragma once
// QVRPatch: the client's content updater. A fetch (Begin) reads the list stored by the last
// successful pass and fetches the new main list (and a market list or common list when it names
// one) from the patch server; the download pass (CheckPatchInfo) decides per entry whether its
// file is downloaded whole, patched with deltas, kept or removed, downloads and applies, deletes
// every file of the data folder no entry claims, and on success stores the new lists; a retry pass
// (RetryDownload) downloads the failed entries again.
//
// Sections: callbacks and records, the fetch, the pass, verdicts and checksums, list reading,
// read access.
//
//   auto& patch = QVRPatch::Instance();
//   host.StartTask(patch.Begin(false, [](bool complete, float progress, const std::string& error)
//   {...}));
//   ... once complete:
//   host.StartTask(patch.CheckPatchInfo(onProgress, [](const std::string& error, bool retry) {...},
//                                       [&](int64_t size, bool alert) { /* ask, WaitDownload */
//                                       }));
//
// Everything runs on the frame loop except the unpacking and delta work of PatchInfo. The stored
// lists change only on a completion without failed entries, so a failed or interrupted pass is
// compared against the old lists again next time.
//
// Lists are read from a server: their Location, FileName and archive member names never lead
// outside the data folder (WQX_Path::JoinInside); an entry that tries fails. A list is flat and
// bounded (nesting, elements, bytes): one that is not is refused whole. Entries download from
// http and https addresses only, a plain file's body no longer than its FileSize, and an entry
// the list gives no checksum is checked by its size.
#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "kvl/data/Singleton.h"
#include "kvl/data/Version.h"
#include "startup/PatchEnums.h"
#include "startup/PatchInfo.h"
#include "startup/PatchOBBInfo.h"

class QVRPatch : public KVL::Singleton<QVRPatch> {
 public:
  // ---- callbacks and records ----
  using delegatePatchDownloadCallback =
      std::function<void(bool complete, float progress, const std::string& error)>;
  // (count, total count, progress 0..1, full-patch index 0 none / 1 main / 2 common, apply state,
  // total size, downloaded size, show sizes)
  using delegatePatchCallback = std::function<void(
      int32_t count, int32_t totalCount, float progress, int32_t fullPatchIndex,
      eQVRPatch_ApplyState state, int64_t totalSize, int64_t downloadedSize, bool showSizes)>;
  using delegatePatchComplete = std::function<void(const std::string& error, bool retryRequired)>;
  using delegatePatchSizeCheck = std::function<void(int64_t size, bool showAlert)>;
  using EntryList = std::vector<std::shared_ptr<PatchInfo>>;

  struct DeleteFileInfo {
    std::string m_KeyName;  // relative to the data folder, "/" separators, no leading "/"
    std::string m_FullPath;
  };
  struct PatchNoticeInfo {
    std::string Message;
    std::string Url;
    bool IsValid() const { return !Message.empty(); }
  };
  struct PatchWaitingInfo {
    struct WaitValueData {
      std::string Value;
      float ShowTime = 2.0f;
      std::string URL;
      std::string GetURL() const { return URL + "/" + Value; }
    };
    eQVRPatch_WaitingType WaitType = eQVRPatch_WaitingType::None;
    std::string BaseURL;
    std::vector<WaitValueData> ValueDataList;
  };

  static inline std::optional<KVL::Version> PATCH_VERSION;
  static constexpr std::string_view DISKFULL_PREFIX = "[DISKFULL]";
  // By the build's region: "qvrpatch2.xml" / "qvrpatchcommon2.xml", CN "qvrpatchcn.xml" /
  // "qvrpatchcommoncn.xml", WL "qvrpatchwl.xml" / "qvrpatchcommonwl.xml".
  static std::string PATCH_FILE_NAME();
  static std::string COMMON_FILE_NAME();

  QVRPatch();
  ~QVRPatch();

  // ---- the fetch ----
  // Why the last fetch of the lists failed, for the words the player reads.
  enum class FetchFailure { None, Unreachable, Silent, Refused, Unreadable };
  // Loads the stored lists and fetches the new ones; callback gets (complete, progress, error)
  // with one final report: (true, 1, "") or (false, 0, error).
  engine::Task Begin(bool recovery_mode, delegatePatchDownloadCallback callback,
                     delegatePatchDownloadCallback streaming_patch_callback = {});

  // ---- the pass ----
  engine::Task CheckPatchInfo(delegatePatchCallback callback, delegatePatchComplete complete,
                              delegatePatchSizeCheck patchSizeCheck,
                              delegatePatchDownloadCallback streaming_patch_callback = {});
  engine::Task RetryDownload(delegatePatchCallback callback, delegatePatchComplete complete);
  // Every PatchInfo reports here.
  void OnDownloadCallback(float progress, PatchInfo& entry, const std::string& error,
                          eQVRPatch_ApplyState state);

  bool HasPatch() const;
  FetchFailure LastFetchFailure() const { return mFetchFailure; }
  // A list is being fetched now.
  bool FetchingLists() const { return mInfoHTTPRequest; }
  // The download the full disk stopped (its file name), for the player's box.
  const std::string& DiskFullFile() const { return mDiskFullFile; }
  // A new account logged in (the login handler sets it); kept for the attribution reports.
  bool mIsNewUserForAdjust = false;
  bool HasOptionFlag(ePatchOptionFlag flag) const { return ::HasFlag(mPatchOptionFlags, flag); }
  // The stored list has entries, the new one equals it, and a file of a kept entry is missing.
  bool CheckFileListNotExist() const;
  // Resets the pass state and empties the saved failed-bundle list.
  void Clear();
  void DeleteFailedFile();

  // ---- verdicts and checksums ----
  // Whether the file at path passes the list's check for the entry (false when it is missing or
  // cannot be read).
  bool ChecksumFile(const std::string& path, const PatchInfo& entry) const;
  eIsNewVerionType IsNewVersion(const PatchInfo& entry, bool& exist_check) const;
  bool IsIgnoreVersion(const PatchInfo& entry) const;
  // The data folder of the current pass (URLData::GetDataFilePath).
  std::string DataFolder() const;

  // ---- list reading (the fetch's, open to tests and the fuzzer) ----
  // A main or market list (stored: only the parts a stored list keeps); false with the reason,
  // also when it nests or numbers more elements than a list has.
  bool ReadPatchList(pugi::xml_node root, bool stored, std::string& error);
  // A common list; false (nothing added) without PatchCommon or List, or beyond a list's bounds.
  bool ReadCommonPatchList(pugi::xml_node root, bool stored);

  // ---- read access ----
  const EntryList& NewList() const { return mNewList; }
  const EntryList& PrevList() const { return mPrevList; }
  const EntryList& PatchFailList() const { return mPatchFailList; }
  const std::optional<KVL::Version>& PatchVersion() const { return mPatchVersion; }
  const std::optional<KVL::Version>& PrevPatchVersion() const { return mPrevPatchVersion; }
  eCheckSumType ChecksumType() const { return mChecksumType; }
  int32_t AlertSize() const { return mAlertSize; }
  bool ShowDownloadedSize() const { return mShowDownloadedSize; }
  bool RequireForced() const { return mRequireForce; }
  const std::optional<KVL::Version>& ClientVersion() const { return mClientVersion; }
  const std::string& ClientLink() const { return mClientLink; }
  const std::string& ClientDownloadMessage() const { return mClientDownloadMessage; }
  const std::optional<PatchNoticeInfo>& GetNotice() const { return mNoticeInfo; }
  const std::optional<PatchWaitingInfo>& GetWaitingInfo() const { return mWaitingInfo; }
  PatchOBBInfo* GetOBBPrevInfo() const { return mOBBPrevInfo.get(); }
  PatchOBBInfo* GetOBBInfo() const { return mOBBInfo.get(); }
  bool IsFullPatch() const { return mIsFullPatch; }
  bool IsCommonFullPatch() const { return mIsCommonFullPatch; }
  bool WaitDownload() const { return mWaitDownload; }
  void SetWaitDownload(bool wait) { mWaitDownload = wait; }
  bool IsRecoveryMode() const { return mIsRecoveryMode; }

 private:
  void ResetState();
  void LoadStoredLists();
  engine::Task RequestList(std::string url, int tag);
  void HandleListAnswer(int tag, const std::string& body);
  void ReportFetch(bool complete, float progress, const std::string& error) const;
  void ReadEntry(pugi::xml_node node, PatchInfo& entry, const std::string& base, bool suffixByBuild,
                 bool suffixByVersion, bool common, PatchInfo* owner);
  bool HasFullPatchEntry(bool common) const;
  bool InFullPatchMode(const PatchInfo& entry) const;
  const PatchInfo* FindStoredEntry(const PatchInfo& entry) const;
  int32_t StoredVersion(const PatchInfo& entry) const;

  engine::Task DownloadFullPatch(bool common);
  engine::Task PatchDeltaChain(PatchInfo& entry);
  bool CheckDiskFull();
  void AddFailed(PatchInfo& entry);
  void Report(int32_t count, int32_t total, float progress, int32_t index,
              eQVRPatch_ApplyState state) const;
  void OnPatchComplete(eReloadFlag flags);
  void CollectDataFolder();

  EntryList mPrevList;
  EntryList mNewList;
  EntryList mPatchFailList;
  std::string mBaseURL;
  bool mURLSuffixUse = false;
  bool mShowDownloadedSize = true;
  int32_t mLastBuildNum = 0;
  std::string mCommonURL;
  std::string mCommonBaseURL;
  bool mCommonVersionURLUse = false;
  std::string mMarketPatchInfoURL;
  int32_t mAlertSize = 0;
  eCheckSumType mChecksumType = eCheckSumType::None;
  bool mRequireForce = true;
  ePatchOptionFlag mPatchOptionFlags = ePatchOptionFlag::None;
  std::optional<KVL::Version> mPatchVersion;
  std::optional<KVL::Version> mPrevPatchVersion;
  std::optional<KVL::Version> mClientVersion;
  std::string mClientLink;
  std::string mClientDownloadMessage;
  std::unique_ptr<pugi::xml_document> mNewXmlDoc;
  std::unique_ptr<pugi::xml_document> mCommonXmlDoc;
  std::optional<PatchNoticeInfo> mNoticeInfo;
  std::optional<PatchWaitingInfo> mWaitingInfo;
  std::unique_ptr<PatchOBBInfo> mOBBPrevInfo;
  std::unique_ptr<PatchOBBInfo> mOBBInfo;
  int32_t mCount = 0;
  int32_t mTotalCount = 0;
  int64_t mTotalDownloadSize = 0;
  int64_t mDownloadedSize = 0;
  bool mIsFullPatch = false;
  bool mIsCommonFullPatch = false;
  delegatePatchDownloadCallback mPatchDownloadCallback;
  delegatePatchCallback mPatchCallback;
  delegatePatchComplete mPatchCompleteCallback;
  bool mIsRecoveryMode = false;
  std::string mDiskFullException;  // the first "disk full" error of the pass
  bool mWaitDownload = false;
  std::vector<DeleteFileInfo> mDeleteFileList;
  // What a pass that ended with failed entries had to reload: its files are already deleted,
  // so the retry that completes the pass reloads them.
  eReloadFlag mPendingReloadFlags = eReloadFlag::None;
  bool mInfoHTTPRequest = false;
  eStreamingPatchType mStreamingPatchType = eStreamingPatchType::None;
  bool mFetchFailed = false;
  FetchFailure mFetchFailure = FetchFailure::None;
  std::string mDiskFullFile;
  std::string mDataFolder;
};
