/*
 * Answers a tag from memory or turns it into a loader that is queued, started and ended here.
 * LoadImage picks file or web, Enqueue lists the loader under its kind, and BeginBatch starts a
 * group of them. Request reports return through OnWWWCallback, and a whole body goes on to
 * DownloadComplete, which checks, stores and saves it. A load that ends uncancelled passes through
 * NextLoaderBegin, which may evict items, counts the load off and starts the next batch at zero.
 * Store, lists and counters are shared without a lock, so calls and callbacks have to stay on one
 * thread.
 */
#include "framework/media/image/WQX_ImageLoaderCache.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/render/Texture2D.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_File.h"
#include "framework/core/WQX_Text.h"
#include "framework/core/WQX_WWW.h"
#include "framework/core/WQ_Util.h"
#include "kvl/data/Format.h"
#include "kvl/data/WholeFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kInvalid = "ImageData is invalid!";
// An encoded image of the largest decodable size, uncompressed, and room to spare.
constexpr size_t kMaxImageFileBytes = 128 << 20;

// Whether PNG or JPEG bytes decode into a picture; why not in why.
bool Decodes(std::span<const uint8_t> bytes, std::string& why) {
  // The texture is only a probe: its pixels are dropped on return, and the store keeps the encoded
  // bytes.
  engine::Texture2D probe(1, 1, engine::TextureFormat::ARGB32, false);
  if (probe.LoadImage(bytes)) return true;
  why = probe.lastLoadError();
  return false;
}

bool FileExists(const std::string& path) {
  // The error_code overload reports an unreachable path as false instead of throwing. A directory
  // does not count as a file either.
  std::error_code ignored;
  return !path.empty() && fs::is_regular_file(path, ignored);
}

// "file://" and the absolute path, with the characters a URL gives a meaning to ("?", "#", "%",
// spaces) escaped, so that a save path holding a URL's query still names its own file.
std::string FileURL(const std::string& path) {
  std::error_code ignored;
  const std::string absolute = fs::absolute(path, ignored).string();
  std::string url = WQX_ImageLoaderCache::FILE_URL_PREFIX;
  url += WQX_Text::EscapeDataString(absolute, "/");
  return url;
}

}  // namespace

// ---- items ----

int64_t WQX_ImageLoaderCache::ImageCacheItem::GetSize() const {
  // After Clear both branches give 0, so code that needs an item's size has to read it before
  // clearing.
  if (m_Type == ImageType::Image_Bytes) return static_cast<int64_t>(m_bytes.size());
  return m_RawData ? m_RawData->GetSize() : 0;
}

void WQX_ImageLoaderCache::ImageCacheItem::Clear() {
  // clear() alone keeps the capacity, so shrink_to_fit asks for the memory back. Other holders of
  // the shared item find its bytes gone too.
  m_bytes.clear();
  m_bytes.shrink_to_fit();
  m_RawData.reset();  // the planes go with the last holder
}

// ---- the singleton ----

WQX_ImageLoaderCache& WQX_ImageLoaderCache::Instance() {
  static WQX_ImageLoaderCache cache;
  return cache;
}

// ---- loading ----

bool WQX_ImageLoaderCache::LoadImage(ImageType type, const std::string& tag, const std::string& url,
                                     const std::string& saveToFilePath,
                                     delegateLoaderCallback callback, const void* owner) {
  // Deletions that failed earlier are tried again first, so that a discarded file can be gone
  // before FileExists decides below whether this load reads from disk.
  CheckDeleteWait();
  // The tag alone decides: for a cached tag the type, URL and save path of this request play no
  // part.
  if (ExistImageData(tag)) {
    if (callback) callback(1.0f, true, std::string());
    return true;
  }
  auto loader = std::make_shared<ImageLoader>();
  loader->mIsFile = !saveToFilePath.empty() && FileExists(saveToFilePath);
  loader->mURL = loader->mIsFile ? FileURL(saveToFilePath) : url;
  loader->mWebURL = url;
  loader->mType = type;
  loader->mTag = tag;
  loader->mSaveToFilePath = saveToFilePath;
  // A load without a callback still has to end: a null callback marks a cancelled load, which
  // would hold its batch's place for good.
  loader->mOnCallback = callback ? std::move(callback) : [](float, bool, const std::string&) {};
  loader->mOwner = owner;
  // Refused before Enqueue, so a load without a source takes no place in a queue or a count.
  if (!loader->mIsFile && url.empty()) return false;
  Enqueue(std::move(loader));
  return true;
}

// An idle kind starts the loader at once as a batch of one; otherwise it waits until the running
// batch has ended.
void WQX_ImageLoaderCache::Enqueue(std::shared_ptr<ImageLoader> loader) {
  if (loader->mIsFile) {
    mImageLoaderFileWaitList.push_back(std::move(loader));
    BeginLoadFromFile();
  } else {
    mImageLoaderWaitList.push_back(std::move(loader));
    BeginLoad();
  }
}

void WQX_ImageLoaderCache::BeginBatch(bool files) {
  int32_t& inProgress = files ? mLoaderInProgressFileCount : mLoaderInProgressCount;
  LoaderList& waiting = files ? mImageLoaderFileWaitList : mImageLoaderWaitList;
  const int32_t limit = files ? MaxWWWFileThreadSize : MaxWWWThreadSize;
  // A count above 0 means the previous batch still has loads running, which makes this method
  // harmless to call at any time.
  if (inProgress > 0 || waiting.empty()) return;
  // The list is not empty here, so the upper bound is at least the lower one, as std::clamp
  // requires. With a limit of 5, seven waiting loads give 5 and two give 2; a limit of 0 still
  // gives 1.
  const auto n =
      static_cast<size_t>(std::clamp<int64_t>(limit, 1, static_cast<int64_t>(waiting.size())));
  LoaderList batch(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(n));
  waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(n));
  // The count is set before any load starts, because a load that ends inside Begin already counts
  // itself down.
  inProgress = static_cast<int32_t>(n);
  mImageLoaderBeginList.insert(mImageLoaderBeginList.end(), batch.begin(), batch.end());
  // A request may end within its own start (no task host): every one is listed before any starts.
  for (const auto& loader : batch) loader->Begin();
}

void WQX_ImageLoaderCache::ImageLoader::Begin() {
  mLoadBegin = true;
  // Without a running host the request would never report: the load fails at once instead.
  const WQ_Util* host = WQ_Util::Current();
  if (host == nullptr || !host->gameObject().activeInHierarchy()) {
    OnWWWCallback(0, 1.0f, nullptr, "WQX_ImageLoaderCache: no task host to load the image");
    return;
  }
  // The request keeps this callback and the loader keeps the request, so capturing a shared
  // pointer would tie the two into a cycle that frees neither. A report for a loader already gone
  // is dropped.
  std::weak_ptr<ImageLoader> self = weak_from_this();
  mWWW = std::make_shared<WQX_WWW>(
      0, mURL, [self](int id, float progress, const WebRequest* request, const std::string& error) {
        if (auto loader = self.lock()) loader->OnWWWCallback(id, progress, request, error);
      });
  const WQX_ImageLoaderCache& cache = Instance();
  // Body limit and time-out are set before Load starts the request. A configured time of 0 or less
  // becomes 1 ms.
  mWWW->SetBodyLimit(cache.MaxBodySize(mType));
  mWWW->SetTimeout(std::max<int32_t>(1, cache.MaxWWWTimeMs));
  const std::shared_ptr<WQX_WWW> request = mWWW;  // the start may end the load and let go of mWWW
  WQ_Util::SelfCoroutine(request->Load());
}

// Touches neither the lists nor the counts; whoever cancels has to take the loader out and count
// it off.
void WQX_ImageLoaderCache::ImageLoader::Cancel() {
  mLoadBegin = false;
  mOnCallback = nullptr;
  if (mWWW) mWWW->Cancel();
}

void WQX_ImageLoaderCache::ImageLoader::OnWWWCallback(int /*id*/, float progress,
                                                      const WebRequest* request,
                                                      const std::string& error) {
  // A cancelled load has no callback, so a report that was still on its way ends here without
  // touching the store or the counts.
  if (!mOnCallback) return;
  const std::shared_ptr<ImageLoader> keep = shared_from_this();  // the lists may let go of it below
  if (progress >= 1.0f && request != nullptr) {
    mWWW.reset();  // done: a cancel from within the final callback has no request to touch
    DownloadComplete(request->bytes());
  } else if (!error.empty()) {
    mWWW.reset();
    if (mIsFile && !mWebURL.empty()) {
      // A cache file that cannot be read whole (too long for its kind, gone) is no copy to keep.
      Instance().FetchAgain(*this, error);
      return;
    }
    mLoadBegin = false;
    // The callback runs from a copy, because it may cancel this very load, and Cancel empties
    // mOnCallback while the call is still in progress.
    delegateLoaderCallback callback = mOnCallback;
    callback(1.0f, false, error);
    Instance().NextLoaderBegin(*this);
  } else {
    delegateLoaderCallback callback = mOnCallback;
    callback(progress, false, std::string());
  }
}

void WQX_ImageLoaderCache::ImageLoader::DownloadComplete(const std::vector<uint8_t>& bytes) {
  mLoadBegin = false;
  WQX_ImageLoaderCache& cache = Instance();
  Item item;
  std::string why = "no picture";
  if (mType == ImageType::Image_RAW) {
    if (auto raw = WQX_Texture::DeserializaFromByteArray(bytes))
      item = std::make_shared<ImageCacheItem>(std::move(raw));
  } else if (Decodes(bytes, why)) {
    item = std::make_shared<ImageCacheItem>(bytes);
  }
  // A bad cache file with a web URL is not reported as a failure: FetchAgain hands the callback to
  // a new web load, and the caller hears of that one's end.
  if (!item && mIsFile && !mWebURL.empty()) {
    cache.FetchAgain(*this, why);
    return;
  }
  if (!item) {
    Debug::LogWarning(
        KVL::Format("WQX_ImageLoaderCache: {0} is no picture ({1}); nothing kept", mURL, why));
  }
  delegateLoaderCallback callback = mOnCallback;
  if (item) {
    // The item is stored before the callback, so the callback can take it with GetImageData. That
    // marks it in use before NextLoaderBegin may evict.
    cache.AddImageData(mTag, std::move(item));
    // Only bytes from the web are saved, and a file already at the path, such as one from another
    // load of the same picture, is left alone.
    if (!mIsFile && !mSaveToFilePath.empty() && !FileExists(mSaveToFilePath)) {
      WQX_File::BytesToFileBackground(mSaveToFilePath, bytes);
    }
    callback(1.0f, true, std::string());
  } else {
    // With no URL to fetch from, the bad file is still deleted, so that the next request does not
    // read it again.
    if (mIsFile) cache.DeleteFile(mSaveToFilePath);
    callback(1.0f, false, kInvalid);
  }
  cache.NextLoaderBegin(*this);
}

void WQX_ImageLoaderCache::FetchAgain(ImageLoader& loader, const std::string& why) {
  Debug::LogWarning(
      KVL::Format("WQX_ImageLoaderCache: the cached file {0} is damaged ({1}); loading {2} again",
                  loader.mSaveToFilePath, why, loader.mWebURL));
  DeleteFile(loader.mSaveToFilePath);
  auto again = std::make_shared<ImageLoader>();
  // The callback moves over before Cancel clears it on the old loader. The new loader keeps
  // mIsFile at false, so it goes to the web even if the file could not be deleted, and its own
  // failure is final instead of leading back here.
  again->mOnCallback = std::move(loader.mOnCallback);
  again->mTag = loader.mTag;
  again->mURL = loader.mWebURL;
  again->mWebURL = loader.mWebURL;
  again->mType = loader.mType;
  again->mSaveToFilePath = loader.mSaveToFilePath;
  again->mOwner = loader.mOwner;
  loader.Cancel();
  NextLoaderBegin(loader);
  Enqueue(std::move(again));
}

void WQX_ImageLoaderCache::NextLoaderBegin(ImageLoader& loader) {
  // The total is recounted from the items that stay, which also takes out sizes left behind by
  // RemoveImageData and ClearAllUnUsedData.
  if (mCurrentImageDataSize >= MaxImageCacheSize) {
    mCurrentImageDataSize = 0;
    for (auto it = mImageDataDic.begin(); it != mImageDataDic.end();) {
      if (it->second->m_Used) {
        mCurrentImageDataSize += it->second->GetSize();
        ++it;
      } else {
        it->second->Clear();
        it = mImageDataDic.erase(it);
      }
    }
  }
  // A load cancelled from within its own final callback has been counted off already.
  const auto it = std::find_if(mImageLoaderBeginList.begin(), mImageLoaderBeginList.end(),
                               [&](const auto& entry) { return entry.get() == &loader; });
  if (it == mImageLoaderBeginList.end()) return;
  // Read before the erase, since the list may hold the last reference to the loader.
  const bool isFile = loader.mIsFile;
  mImageLoaderBeginList.erase(it);
  int32_t& inProgress = isFile ? mLoaderInProgressFileCount : mLoaderInProgressCount;
  if (--inProgress <= 0) {
    inProgress = 0;
    BeginBatch(isFile);
  }
}

// Looks among the started loads first, then the waiting web loads, then the waiting file loads,
// and cancels one load at most.
void WQX_ImageLoaderCache::LoadImageCancel(const std::string& tag, const void* owner) {
  auto matches = [&](const std::shared_ptr<ImageLoader>& loader) {
    return loader->mTag == tag && (owner == nullptr || loader->mOwner == owner);
  };
  bool found = false;
  if (auto it = std::find_if(mImageLoaderBeginList.begin(), mImageLoaderBeginList.end(), matches);
      it != mImageLoaderBeginList.end()) {
    std::shared_ptr<ImageLoader> loader = *it;
    int32_t& inProgress = loader->mIsFile ? mLoaderInProgressFileCount : mLoaderInProgressCount;
    // A cancelled loader no longer reaches NextLoaderBegin through its reports, so its place is
    // given back here.
    inProgress = std::max(0, inProgress - 1);
    loader->Cancel();
    mImageLoaderBeginList.erase(it);
    found = true;
  }
  for (LoaderList* list : {&mImageLoaderWaitList, &mImageLoaderFileWaitList}) {
    if (found) break;
    if (auto it = std::find_if(list->begin(), list->end(), matches); it != list->end()) {
      (*it)->Cancel();
      list->erase(it);
      found = true;
    }
  }
  // Both kinds, so that cancelling the last running web load never leaves the waiting ones idle.
  BeginLoadFromFile();
  BeginLoad();
}

void WQX_ImageLoaderCache::ClearAllLoader() {
  for (LoaderList* list :
       {&mImageLoaderBeginList, &mImageLoaderWaitList, &mImageLoaderFileWaitList}) {
    for (const auto& loader : *list) loader->Cancel();
    list->clear();
  }
  // Cancelled loads do not count themselves off; a count left above 0 would keep later batches
  // from starting.
  mLoaderInProgressCount = 0;
  mLoaderInProgressFileCount = 0;
}

// ---- the store ----

WQX_ImageLoaderCache::Item WQX_ImageLoaderCache::GetImageData(const std::string& tag) {
  const auto it = mImageDataDic.find(tag);
  if (it == mImageDataDic.end()) return nullptr;
  // The mark is a flag and not a count: one ReleaseImageData undoes any number of earlier calls.
  it->second->m_Used = true;
  return it->second;
}

void WQX_ImageLoaderCache::ReleaseImageData(const std::string& tag) {
  if (const auto it = mImageDataDic.find(tag); it != mImageDataDic.end())
    it->second->m_Used = false;
}

void WQX_ImageLoaderCache::RemoveImageData(const std::string& tag) {
  if (const auto it = mImageDataDic.find(tag); it != mImageDataDic.end()) {
    it->second->Clear();
    mImageDataDic.erase(it);
  }
}

void WQX_ImageLoaderCache::AddImageData(const std::string& tag, Item item) {
  // The check comes before the sum, so a second item for a tag neither replaces the first nor
  // counts towards the total.
  if (!item || ExistImageData(tag)) return;
  mCurrentImageDataSize += item->GetSize();
  mImageDataDic.emplace(tag, std::move(item));
}

void WQX_ImageLoaderCache::ClearAllCachedData() {
  for (auto& [tag, item] : mImageDataDic) item->Clear();
  mImageDataDic.clear();
  mCurrentImageDataSize = 0;
}

void WQX_ImageLoaderCache::ClearAllUnUsedData() {
  for (auto it = mImageDataDic.begin(); it != mImageDataDic.end();) {
    if (it->second->m_Used) {
      ++it;
    } else {
      it->second->Clear();
      it = mImageDataDic.erase(it);
    }
  }
}

// ---- files ----

void WQX_ImageLoaderCache::DeleteFile(const std::string& savePath) {
  // An empty path or an absent file counts as done and is not put on the retry list.
  if (!FileExists(savePath)) return;
  std::error_code error;
  if (!fs::remove(savePath, error) || error) mWaitDeleteFile.push_back(savePath);
}

void WQX_ImageLoaderCache::CheckDeleteWait() {
  // Returning true drops the path from the list: the file is gone already or has just been
  // removed. The others stay for the next call.
  std::erase_if(mWaitDeleteFile, [](const std::string& path) {
    if (!FileExists(path)) return true;
    std::error_code error;
    return fs::remove(path, error) && !error;
  });
}

void WQX_ImageLoaderCache::PreloadImage_Add(const PreloadImageData& data) {
  // The first entry of a tag wins, even when a later one names another path.
  const bool listed =
      std::any_of(mPreloadImageList.begin(), mPreloadImageList.end(),
                  [&](const PreloadImageData& entry) { return entry.ImageTag == data.ImageTag; });
  if (!listed) mPreloadImageList.push_back(data);
}

void WQX_ImageLoaderCache::PreloadImage_Load() {
  PreloadBytesImages(mPreloadImageList);
  mPreloadImageList.clear();
}

void WQX_ImageLoaderCache::PreloadBytesImages(const std::vector<PreloadImageData>& list) {
  for (const PreloadImageData& entry : list) {
    // Tags already cached and files that do not exist are passed over without a warning.
    if (ExistImageData(entry.ImageTag) || !FileExists(entry.ImagePath)) continue;
    std::string why;
    std::optional<std::vector<uint8_t>> bytes =
        KVL::WholeFile::TryRead(entry.ImagePath, why, kMaxImageFileBytes);
    if (!bytes) {
      Debug::LogWarning(
          KVL::Format("WQX_ImageLoaderCache: cannot read {0}: {1}", entry.ImagePath, why));
      // A file that cannot be read costs only its own entry; the rest of the list is still loaded.
      continue;
    }
    if (!bytes->empty())
      AddImageData(entry.ImageTag, std::make_shared<ImageCacheItem>(std::move(*bytes)));
  }
}

std::string WQX_ImageLoaderCache::GetInfo() const {
  return KVL::Format("Image Data Cache MAX:{0} Thread:{1}",
                     WQX_Text::GetByteSize(MaxImageCacheSize), MaxWWWThreadSize) +
         "\n" +
         KVL::Format("Data Count:{0} size:{1}", static_cast<int64_t>(mImageDataDic.size()),
                     WQX_Text::GetByteSize(mCurrentImageDataSize));
}
