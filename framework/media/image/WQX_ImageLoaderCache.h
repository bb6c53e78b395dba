#pragma once
// WQX_ImageLoaderCache: the one store of images in memory, keyed by a caller's tag
// (case-sensitive), and the loads that fill it: web downloads and reads of local files, both
// through the framework's web request (WQX_WWW), started in batches of MaxWWWThreadSize web loads
// and MaxWWWFileThreadSize file loads; a kind's next batch starts once every load of its previous
// batch has ended.
//
// Only a picture is kept: PNG or JPEG bytes must decode, a raw record must unpack; anything else
// fails the load ("ImageData is invalid!") and is neither cached nor saved.
//
// Disk copies: with a save path, a web download leaves the received bytes at that path (through
// the background writer, whole or not at all), and a later request for the same path reads that
// file instead of the web. The cache never forms a file name; callers build save paths inside the
// cache folder (WQX_Path::URLImage2FilePath). A file that cannot be read or whose bytes do not make
// a picture is deleted and fetched again from the web when the request has a URL, so a damaged
// file never stands for the image.
//
// Bounds: a body (from the web or a cache file) longer than its kind's limit fails the load at the
// limit, and a request that has not ended within MaxWWWTimeMs fails; either way the next load of
// the queue starts.
//
// Memory: when the size total reaches MaxImageCacheSize, the end of the next load drops every item
// not in use (widgets mark what they show). A load's final callback runs before that pass.
//
// Ownership of loads: a load may name its owner; cancelling with the owner cancels that owner's
// load only, so one widget letting go of a tag never stops another widget's load of it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/media/image/WQX_Texture.h"

class WQX_WWW;
class WebRequest;

class WQX_ImageLoaderCache {
 public:
  enum class ImageType : int32_t {
    Image_Bytes = 0,  // PNG or JPEG bytes, decoded when shown
    Image_RAW = 1,    // a packed raw texture record
  };
  static constexpr const char* Image_Bytes_EXT = ".bytes";
  static constexpr const char* Image_RAW_EXT = ".raw";
  static constexpr const char* FILE_URL_PREFIX = "file://";

  // (progress 0..1, complete, error text)
  using delegateLoaderCallback =
      std::function<void(float progress, bool complete, const std::string& error)>;

  class ImageCacheItem {
   public:
    explicit ImageCacheItem(std::vector<uint8_t> bytes)
        : m_Type(ImageType::Image_Bytes), m_bytes(std::move(bytes)) {}
    explicit ImageCacheItem(std::shared_ptr<WQX_Texture::TextureRawData> raw)
        : m_Type(ImageType::Image_RAW), m_RawData(std::move(raw)) {}

    ImageType m_Type;
    std::vector<uint8_t> m_bytes;
    // Shared, so that a copy in progress keeps its pixels when the item is dropped meanwhile.
    std::shared_ptr<WQX_Texture::TextureRawData> m_RawData;
    bool m_Used = false;            // taken by a widget; survives eviction
    bool m_IsValidChecked = false;  // the bytes once passed the decode check

    // Byte length, or for a raw record its pixel count (0 once its planes are empty).
    int64_t GetSize() const;
    void Clear();
  };
  using Item = std::shared_ptr<ImageCacheItem>;

  class ImageLoader : public std::enable_shared_from_this<ImageLoader> {
   public:
    const std::string& Tag() const { return mTag; }
    bool IsFile() const { return mIsFile; }
    bool LoadBegin() const { return mLoadBegin; }
    const void* Owner() const { return mOwner; }

    void Begin();
    // Nothing of this load reaches anyone from now on.
    void Cancel();

   private:
    friend class WQX_ImageLoaderCache;
    void OnWWWCallback(int id, float progress, const WebRequest* request, const std::string& error);
    void DownloadComplete(const std::vector<uint8_t>& bytes);

    delegateLoaderCallback mOnCallback;
    std::string mTag;
    std::shared_ptr<WQX_WWW> mWWW;
    std::string mURL;     // the web URL, or the file URL of the save path
    std::string mWebURL;  // the caller's URL, for fetching again when the file is damaged
    ImageType mType = ImageType::Image_Bytes;
    bool mIsFile = false;
    std::string mSaveToFilePath;
    bool mLoadBegin = false;
    const void* mOwner = nullptr;
  };

  struct PreloadImageData {
    PreloadImageData(std::string tag, std::string path)
        : ImageTag(std::move(tag)), ImagePath(std::move(path)) {}
    std::string ImageTag;
    std::string ImagePath;  // a local file
  };

  static WQX_ImageLoaderCache& Instance();

  int32_t MaxImageCacheSize = 10485760;
  int32_t MaxWWWThreadSize = 5;
  int32_t MaxWWWFileThreadSize = 1;
  // The longest body of each kind. PNG or JPEG: an image at the decoder's pixel limit, stored
  // uncompressed, with room to spare. A raw record: its four planes at the record's pixel limit,
  // packed, with room for the record's framing.
  int64_t MaxImageBytesSize = int64_t{128} << 20;
  int64_t MaxImageRawSize = int64_t{128} << 20;
  // The whole of one request, connection included: a server that accepts and sends nothing, or
  // drips its answer, gives up its place in the queue after this.
  int32_t MaxWWWTimeMs = 60000;
  int64_t MaxBodySize(ImageType type) const {
    return type == ImageType::Image_RAW ? MaxImageRawSize : MaxImageBytesSize;
  }

  // Answers a cached tag at once (callback before returning) and otherwise queues a load: from the
  // file at saveToFilePath when one exists, else from url. False only when there is nothing to load
  // from (no file and no URL); then no callback is made.
  bool LoadImage(ImageType type, const std::string& tag, const std::string& url,
                 const std::string& saveToFilePath, delegateLoaderCallback callback,
                 const void* owner = nullptr);
  // Cancels the first load of the tag, or with an owner the first load of the tag by that owner.
  void LoadImageCancel(const std::string& tag, const void* owner = nullptr);

  bool ExistImageData(const std::string& tag) const { return mImageDataDic.count(tag) != 0; }
  // The item, marked in use; null when the tag is not cached.
  Item GetImageData(const std::string& tag);
  void ReleaseImageData(const std::string& tag);
  // Clears and removes the item; the size total stays until the next eviction pass.
  void RemoveImageData(const std::string& tag);
  // Keeps the first item of a tag; adds the new item's size to the total.
  void AddImageData(const std::string& tag, Item item);
  void ClearAllCachedData();
  // The size total stays until the next eviction pass.
  void ClearAllUnUsedData();
  void ClearAllLoader();
  // Deletes the file, or keeps the path to try again at the next LoadImage when that fails.
  void DeleteFile(const std::string& savePath);

  void PreloadImage_Begin() { mPreloadImageList.clear(); }
  void PreloadImage_Add(const PreloadImageData& data);
  void PreloadImage_Load();
  // Reads the listed files of tags not cached yet into the cache as encoded bytes.
  void PreloadBytesImages(const std::vector<PreloadImageData>& list);

  std::string GetInfo() const;

  // For diagnostics and tests.
  int64_t CurrentImageDataSize() const { return mCurrentImageDataSize; }
  size_t CachedCount() const { return mImageDataDic.size(); }
  const std::vector<std::shared_ptr<ImageLoader>>& BeginList() const {
    return mImageLoaderBeginList;
  }
  size_t WaitCount() const { return mImageLoaderWaitList.size(); }
  size_t FileWaitCount() const { return mImageLoaderFileWaitList.size(); }
  size_t WaitDeleteCount() const { return mWaitDeleteFile.size(); }

 private:
  using LoaderList = std::vector<std::shared_ptr<ImageLoader>>;

  void Enqueue(std::shared_ptr<ImageLoader> loader);
  void BeginLoad() { BeginBatch(false); }
  void BeginLoadFromFile() { BeginBatch(true); }
  void BeginBatch(bool files);
  void NextLoaderBegin(ImageLoader& loader);
  void CheckDeleteWait();
  // The damaged file is gone; the same request goes to the web.
  void FetchAgain(ImageLoader& loader, const std::string& why);

  std::map<std::string, Item> mImageDataDic;
  int64_t mCurrentImageDataSize = 0;
  LoaderList mImageLoaderBeginList;
  LoaderList mImageLoaderWaitList;
  int32_t mLoaderInProgressCount = 0;
  LoaderList mImageLoaderFileWaitList;
  int32_t mLoaderInProgressFileCount = 0;
  std::vector<std::string> mWaitDeleteFile;
  std::vector<PreloadImageData> mPreloadImageList;
};
