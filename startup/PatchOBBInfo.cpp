/*
 * Runs the download as a coroutine that polls one web request each frame and passes the received
 * pieces to a staged file. OBBDownload stores its arguments in members, resets the counters and
 * loops while mOBBRequest is set. Each way out clears that flag before it reports, so a callback
 * that asks IsDownloading() already gets false. The object must outlive the task, because the
 * coroutine keeps its state in members.
 */
#include "startup/PatchOBBInfo.h"

#include "framework/core/WQX_XML.h"
#include "framework/core/WebRequest.h"
#include "kvl/data/Format.h"
#include "startup/StagedFile.h"

PatchOBBInfo::PatchOBBInfo(pugi::xml_node element)
    : VER(WQX_XML::ParseAttribute(element, "VER", int32_t{0})),
      URL(WQX_XML::ParseAttribute(element, "URL", "")),
      Main(WQX_XML::ParseAttribute(element, "Main", "")) {}

PatchOBBInfo::~PatchOBBInfo() = default;

void PatchOBBInfo::Report(bool complete, float progress, const std::string& error) const {
  if (mOBBDownloadCallback) mOBBDownloadCallback(complete, progress, error);
}

engine::Task PatchOBBInfo::OBBDownload(std::string destination, delegateDownloadCallback callback) {
  mOBBDownloadCallback = std::move(callback);
  mOBBMainDestPath = std::move(destination);
  mExpectedLength = -1;
  mWritten = 0;
  mOBBRequest = true;
  std::string error;
  StagedFile staged;
  if (!staged.Open(mOBBMainDestPath, error)) {
    mOBBRequest = false;
    Report(false, 1.0f, KVL::Format("[Processing] {0}", error));
    co_return;
  }
  std::string writeError;
  // The piece handler refers to staged and writeError, which are declared earlier and so are
  // destroyed after the request.
  std::unique_ptr<WebRequest> request = WebRequest::GetStreamed(
      URL + "/" + Main,
      [&](std::span<const uint8_t> piece) {
        if (!staged.Append(piece, writeError)) return false;
        mWritten += static_cast<int64_t>(piece.size());
        return true;
      },
      4096);
  while (mOBBRequest) {
    request->Poll();
    // Looked at before isDone(), so that a refused piece is reported with the reason of the write
    // and not as a transport failure.
    if (!writeError.empty()) {
      mOBBRequest = false;
      Report(false, 1.0f, "[Processing] " + writeError);
      break;
    }
    if (!request->isDone()) {
      if (mExpectedLength < 0) {
        mExpectedLength = 1;
        if (const int64_t announced = request->contentLength(); announced > 0)
          mExpectedLength = announced;
      }
      Report(
          false,
          static_cast<float>(static_cast<double>(mWritten) / static_cast<double>(mExpectedLength)),
          "");
      co_await engine::NextFrame{};
      continue;
    }
    mOBBRequest = false;
    if (!request->error().empty()) {
      Report(false, 1.0f,
             KVL::Format("[{0}] {1}", request->responseCode() >= 400 ? "Finished" : "Error",
                         request->error()));
      break;
    }
    // The whole announced length, or the file stays where it was.
    const int64_t announced = request->contentLength();
    // A negative length means none was announced, and then there is nothing to compare. With
    // 600000 announced and 300000 written, the staged file is dropped without a commit.
    if (announced >= 0 && announced != mWritten) {
      Report(false, 1.0f, KVL::Format("[Finished] {0} bytes of {1} arrived", mWritten, announced));
      break;
    }
    if (!staged.Commit(error)) {
      Report(false, 1.0f, "[Processing] " + error);
      break;
    }
    Report(true, 1.0f, "");
  }
}
