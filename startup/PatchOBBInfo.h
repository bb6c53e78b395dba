#pragma once
// PatchOBBInfo: the patch list's "OBB" element, the expansion file of an Android build: where it is
// downloaded from ("{URL}/{Main}") and its version, and the download itself, streamed in 4096-byte
// fragments to the destination the platform names.
//
// The download is written under a staging name and moved over the destination only once the whole
// announced length has arrived, so an interrupted download never leaves a partial expansion file
// that a later start would take for a complete one.
//
// Callback (complete, progress 0..1, error):
//   while receiving   (false, written / length, "")   the length is 1 until content-length is read
//   done              (true, 1, "")
//   failed            (false, 1, "[{state}] {message}") the state "Error" for the transport,
//                                                       "Finished" for a failure status or a short
//                                                       body, "Processing" for a failed write
#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/tasks/Task.h"

class WebRequest;
class StagedFile;

class PatchOBBInfo {
 public:
  using delegateDownloadCallback =
      std::function<void(bool complete, float progress, const std::string& error)>;

  // Reads VER, URL and Main of the element (defaults 0, "", "").
  explicit PatchOBBInfo(pugi::xml_node element);
  ~PatchOBBInfo();
  PatchOBBInfo(const PatchOBBInfo&) = delete;
  PatchOBBInfo& operator=(const PatchOBBInfo&) = delete;

  bool IsValidURL() const { return !URL.empty() && !Main.empty(); }
  // The frame-stepped download to destination; ends when the download is no longer under way.
  engine::Task OBBDownload(std::string destination, delegateDownloadCallback callback);
  bool IsDownloading() const { return mOBBRequest; }

  int32_t VER = 0;
  std::string URL;
  std::string Main;

 private:
  void Report(bool complete, float progress, const std::string& error) const;

  delegateDownloadCallback mOBBDownloadCallback;
  bool mOBBRequest = false;
  std::string mOBBMainDestPath;
  int64_t mExpectedLength = -1;
  int64_t mWritten = 0;
};
