#pragma once
// PatchStreamingAssetBundle: content shipped inside the application in the content folder
// "_patch_bundle" with a copy of the patch list. The constructor decides whether the shipped
// content is newer than the device's data (NeedFirstPatch; then the data folder is emptied); the
// copy tasks copy shipped files into the data folder on a worker thread, optionally unpacking LZ4
// files, and SaveStreamingPathInfo makes the shipped list the device's own.
//
// Each copied file is written under a staging name and moved over its destination when complete,
// so a copy that fails leaves the file that was there.
//
// Callback (complete, progress 0..1, error): (false, 0, "") first, (false, p, "") whenever the
// progress changes, (true, 1, error) at the end, the error empty on success. The worker writes the
// progress, the error text and then the finished flag; the frame task reads the error only after
// the flag.
#include <pugixml.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/tasks/Task.h"

class PatchStreamingAssetBundle {
 public:
  using delegatePatchDownloadCallback =
      std::function<void(bool complete, float progress, const std::string& error)>;

  static constexpr const char* PATCH_STREAMING_PATH = "_patch_bundle";

  PatchStreamingAssetBundle();
  ~PatchStreamingAssetBundle();
  PatchStreamingAssetBundle(const PatchStreamingAssetBundle&) = delete;
  PatchStreamingAssetBundle& operator=(const PatchStreamingAssetBundle&) = delete;

  bool NeedFirstPatch() const { return mNeedFirstPatch; }
  // Stores the shipped patch list as the device's (when it was read).
  void SaveStreamingPathInfo() const;
  // Copies the shipped bundle files whose lower-case names are listed (".lz4" files are not).
  engine::Task CopyStreamingAssetBundlePatch(std::vector<std::string> lowerCaseNames,
                                             delegatePatchDownloadCallback callback);
  // Copies every shipped file, unpacking the ".lz4" ones.
  engine::Task CopyExtractStreamingAssetBundlePatch(delegatePatchDownloadCallback callback);
  void InvokeCallback(bool complete, float progress, const std::string& error) const;

 private:
  struct Source {
    std::string path;      // in the content folder
    std::string relative;  // below "_patch_bundle", "/" separators
  };
  engine::Task RunCopy(bool extract, std::vector<std::string> names);
  void Worker(std::vector<Source> files, bool extract, std::vector<std::string> names);
  bool CopyOne(const Source& source, std::string& destination, std::string& error);
  float Progress(bool extract) const;

  bool mNeedFirstPatch = false;
  delegatePatchDownloadCallback mCallback;
  std::unique_ptr<pugi::xml_document> mPatchInfoXML;
  std::string _threadDataFilePath;
  std::atomic<bool> _threadFinished{false};
  std::atomic<float> _threadPrevProgress{0.0f};
  std::atomic<float> _threadCurrProgress{0.0f};
  std::atomic<float> _threadCopyProgress{0.0f};
  std::atomic<int64_t> _threadLZ4Progress{0};
  std::atomic<int64_t> _threadLZ4UncompressedSize{0};
  std::string _threadError;
  std::vector<std::string> _threadCopyBundleFiles;
  std::thread mWorker;
};
