#include "framework/core/WQX_WWW.h"

#include "framework/core/WQX_Bytes.h"
#include "framework/core/WQX_File.h"

namespace {
constexpr const char* kNoPostData = "WQX_WWW : POST without form fields or body";
}

WQX_WWW::WQX_WWW(int id, std::string url, delegateCallback callback)
    : mID(id), mURL(std::move(url)), mCallback(std::move(callback)) {}

WQX_WWW::WQX_WWW(int id, std::string url, int /*bundleVersion*/, delegateCallback callback)
    : WQX_WWW(id, std::move(url), std::move(callback)) {}

void WQX_WWW::SetPost(const std::map<std::string, std::string>& fields) {
  WebForm form;
  for (const auto& [name, value] : fields) form.AddField(name, value);
  SetPost(std::move(form));
}

void WQX_WWW::SetPost(std::vector<uint8_t> body, std::map<std::string, std::string> headers) {
  mIsPost = true;
  mPostData = std::move(body);
  mPostHeader = std::move(headers);
  mPostForm.reset();
}

void WQX_WWW::SetPost(WebForm form) {
  mIsPost = true;
  mPostForm = std::move(form);
  mPostData.reset();
  mPostHeader.reset();
}

void WQX_WWW::WriteToFile(std::string path, bool background) {
  mIsWriteFile = true;
  mWriteFilePath = std::move(path);
  mIsWriteBackground = background;
  mWriteToFileEncryptKey.clear();
}

void WQX_WWW::WriteToFileEncrypt(std::string path, std::string key, bool background) {
  WriteToFile(std::move(path), background);
  mWriteToFileEncryptKey = std::move(key);
}

void WQX_WWW::Cancel() {
  mIsCancel = true;
  mCallback = nullptr;
}

engine::Task WQX_WWW::Load() {
  return Run(weak_from_this().lock(), this);
}

engine::Task WQX_WWW::Run(std::shared_ptr<WQX_WWW> keepAlive, WQX_WWW* self) {
  (void)keepAlive;
  WQX_WWW& w = *self;
  bool failed = false;
  std::string error;
  if (!w.mIsPost) {
    w.mWWW = WebRequest::Get(w.mURL, w.mBodyLimit, w.mTimeoutMs);
  } else if (w.mPostForm) {
    w.mWWW = WebRequest::PostForm(w.mURL, *w.mPostForm, w.mBodyLimit, w.mTimeoutMs);
  } else if (w.mPostData) {
    w.mWWW = WebRequest::PostBody(w.mURL, *w.mPostData,
                                  w.mPostHeader.value_or(std::map<std::string, std::string>{}),
                                  w.mBodyLimit, w.mTimeoutMs);
  } else {
    failed = true;
    error = kNoPostData;
  }
  co_await engine::NextFrame{};

  while (!w.mIsCancel && !failed) {
    w.mWWW->Poll();
    if (!w.mWWW->error().empty()) {
      failed = true;
      error = w.mWWW->error();
      break;
    }
    if (w.mCallback) w.mCallback(w.mID, w.mWWW->progress(), nullptr, std::string());
    if (w.mWWW->isDone()) break;
    co_await engine::NextFrame{};
  }

  if (!w.mIsCancel) {
    if (!failed && w.mIsWriteFile) {
      error = w.WriteBody(w.mWWW->bytes());
      failed = !error.empty();
    }
    if (w.mCallback) {
      if (failed) {
        w.mCallback(w.mID, 1.0f, nullptr, error);
      } else {
        w.mCallback(w.mID, 1.0f, w.mWWW.get(), std::string());
      }
    }
  }
  w.mWWW.reset();
}

std::string WQX_WWW::WriteBody(const std::vector<uint8_t>& body) const {
  if (mWriteFilePath.empty()) return {};
  const bool encipher = !mWriteToFileEncryptKey.empty();
  if (!mIsWriteBackground) {
    const bool written =
        encipher ? WQX_Bytes::BytesToFileDESEncrypt(mWriteFilePath, mWriteToFileEncryptKey, body)
                 : WQX_Bytes::BytesToFile(mWriteFilePath, body);
    return written ? std::string() : WQX_Bytes::ErrorMessage();
  }
  std::vector<uint8_t> bytes;
  if (!encipher) {
    bytes = body;
  } else if (!WQX_Bytes::BytesDESEncrypt(body, mWriteToFileEncryptKey, bytes)) {
    return WQX_Bytes::ErrorMessage();
  }
  WQX_File::BytesToFileBackground(mWriteFilePath, std::move(bytes));
  return {};
}
