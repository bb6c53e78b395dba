/*
 * Works out where the build finds its data: the patch-server root, the folders under the documents
 * folder and the cache tags of bundle images. The image getters differ in how they form tag,
 * bundle path and image id, then go through Load to BundleImageLoadCache, which fills the shared
 * image cache from s_bundles. The source must therefore be set before a picture that is not cached
 * yet can load. PreDownloadWebData is the one part that fetches from the web, and s_preDownloads
 * counts its open requests.
 */
#include "base/URLData.h"

#include <charconv>
#include <filesystem>

#include "base/GlobalBuildSettings.h"
#include "base/GlobalData.h"
#include "engine/app/Application.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_Path.h"
#include "framework/core/WQX_WWW.h"
#include "framework/core/WQ_Util.h"
#include "framework/media/image/WQX_ImageLoaderCache.h"
#include "kvl/data/Format.h"
#include "net/messages/Enums.h"

namespace {

using KVL::Format;
using Id = ApplicationIdentifier;

// The root of one region: the service's base, the store suffix where it belongs, the platform part.
std::string RegionRoot(const GlobalBuildSettings::PatchBases& bases, bool ownTestHasSuffix) {
  // A release base B on Google and Android becomes B_google, then the patch version, then aos,
  // joined by slashes.
  std::string base;
  bool suffix = true;
  switch (GlobalData::g_ServiceType()) {
    case eServiceType::Local:
    case eServiceType::Dev:
      base = bases.localDev;
      suffix = false;
      break;
    case eServiceType::Test: {
      base = bases.test;
      // An entry for this application's own identifier replaces the common test base, and the
      // region decides whether it takes the store suffix. The loop does not stop at a match, so
      // the last matching entry counts.
      for (const auto& [build, address] : bases.ownTest) {
        if (build == GlobalData::g_ApplicationIdentifier()) {
          base = address;
          suffix = ownTestHasSuffix;
        }
      }
      break;
    }
    case eServiceType::Release:
      base = bases.release;
      break;
    default:
      // An unknown service gives an empty root, without suffix or platform folder.
      return {};
  }
  // The suffix must come before the platform part, or it would end up on the folder name instead
  // of the base.
  if (suffix) base += URLData::g_URL_PatchSuffix();
  return URLData::g_URL_PatchPlatform(base);
}

// The tag, loaded from the bundle (the image id is the tag where the bundle keys its images so).
URLData::ImageURL Load(eBUNDLE_IMAGE_KIND kind, std::string tag, std::string_view path,
                       std::string_view image_id) {
  // The tag is moved only after the cache call, which still reads it. A failed load still returns
  // the tag, with cached false; url and path stay empty either way.
  URLData::ImageURL image;
  image.cached = URLData::BundleImageLoadCache(kind, tag, path, image_id);
  image.tag = std::move(tag);
  return image;
}

std::string LoadingBundle() {
  return "Loading" + GlobalData::g_GlobalTypeString();
}

// Inside: the path's resolved form lies under the folder's resolved form.
bool IsInside(const std::filesystem::path& path, const std::string& folder) {
  // The caller passes a path that is already resolved; only the folder is resolved here. An
  // unknown or unresolvable folder contains nothing.
  if (folder.empty()) return false;
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return false;
  // The comparison goes by whole path components. For the root /a/data, the path /a/data2/x
  // becomes ../data2/x and is rejected, though a plain text prefix test would accept it. An empty
  // result means the two have no relation, and "." is the folder itself, which does not count as
  // inside.
  const std::filesystem::path relative = path.lexically_relative(root);
  return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

}  // namespace

// ---- patch root

std::string URLData::g_URL_Patch() {
  // The flag says whether a test base of the application's own also takes the store suffix: it
  // does for CN and _NOT_USED_KR, not for WL. Other regions have no patch root.
  const GlobalBuildSettings& settings = GlobalBuildSettings::Current();
  switch (GlobalData::g_GlobalType()) {
    case eGlobalType::CN:
      return RegionRoot(settings.PatchCN, true);
    case eGlobalType::WL:
      return RegionRoot(settings.PatchWL, false);
    case eGlobalType::_NOT_USED_KR:
      return RegionRoot(settings.PatchRegion0, true);
    default:
      return {};
  }
}

std::string URLData::g_URL_PatchSuffix() {
  switch (GlobalData::g_StoreType()) {
    case eAppStoreType::Google:
      return "_google";
    case eAppStoreType::Apple:
      return "_apple";
    case eAppStoreType::QuickSDK:
      return "_quick";
    case eAppStoreType::HMS:
      return "_hms";
    case eAppStoreType::YSDK:
      return "_ysdk";
    case eAppStoreType::X7:
      return "_x7";
    default:
      return {};
  }
}

std::string URLData::g_URL_PatchPlatform(std::string_view base) {
  // Stays null on a platform the switch does not list; the base is then returned as it is, without
  // version or folder.
  const char* folder = nullptr;
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::WindowsPlayer:
      folder = "win";
      break;
    case engine::RuntimePlatform::IPhonePlayer:
      folder = "ios";
      break;
    case engine::RuntimePlatform::Android:
      // A Local service build on Android reads the editor's folder instead of aos.
      folder = GlobalData::g_ServiceType() == eServiceType::Local ? "editor" : "aos";
      break;
    case engine::RuntimePlatform::WindowsEditor:
      folder = "editor";
      break;
  }
  if (folder == nullptr) return std::string(base);
  return Format("{0}/{1}/{2}", base, GlobalData::PATCH_VERSION(), folder);
}

// ---- data folders

std::string URLData::DATA_FILE_ROOT() {
  // The folder depends on the region, and IsDownloadPathAllowed follows it through
  // GetDataFilePath, so a change here also moves where downloads may be written.
  switch (GlobalData::g_GlobalType()) {
    case eGlobalType::CN:
      return "qvrdatacn";
    case eGlobalType::WL:
      return "qvrdatawl";
    default:
      return "qvrdata";
  }
}

std::string URLData::GetDataFilePath() {
  return WQX_Path::GetDocumentsFilePath(DATA_FILE_ROOT());
}

std::string URLData::GetDataFilePath(std::string_view file) {
  return WQX_Path::GetDocumentsFilePath(Format("{0}/{1}", DATA_FILE_ROOT(), file));
}

std::string URLData::GetServerDataFilePath(std::string_view file) {
  return WQX_Path::GetDocumentsFilePath(Format("{0}/{1}", SERVER_DATA_FILE_ROOT, file));
}

// ---- bundle images

URLData::ImageURL URLData::GetCardImageURL(eCARD_IMAGE_TYPE type, int id) {
  // ISIZE with id 1203 gives the tag card_ISIZE_1203, the path Card/ISIZE and the image id 1203.
  const std::string name = KVL::EnumText::ToString(type);
  return Load(eBUNDLE_IMAGE_KIND::card, Format("card_{0}_{1}", name, id), Format("Card/{0}", name),
              std::to_string(id));
}

URLData::ImageURL URLData::GetCardImageURL(eCARD_IMAGE_TYPE type, std::string_view imageId) {
  // from_chars leaves id untouched when the text does not begin with a number or the number does
  // not fit an int, so the 0 set here is what remains.
  int id = 0;
  std::from_chars(imageId.data(), imageId.data() + imageId.size(), id);
  return GetCardImageURL(type, id);
}

URLData::ImageURL URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE type, int id) {
  const std::string name = KVL::EnumText::ToString(type);
  return Load(eBUNDLE_IMAGE_KIND::bgi, Format("dungeon_{0}_{1}", name, id), Format("BGI/{0}", name),
              std::to_string(id));
}

// The name takes the place of the number, so the name "7" and the id 7 produce the same tag and
// share one cache entry.
URLData::ImageURL URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE type, std::string_view image) {
  const std::string name = KVL::EnumText::ToString(type);
  return Load(eBUNDLE_IMAGE_KIND::bgi, Format("dungeon_{0}_{1}", name, image),
              Format("BGI/{0}", name), image);
}

// The size appears only in the tag, not in the bundle path.
URLData::ImageURL URLData::GetBoardImageURL(eBOARD_IMAGE_TYPE type, int id) {
  return Load(eBUNDLE_IMAGE_KIND::bgb, Format("board_{0}_{1}", KVL::EnumText::ToString(type), id),
              "BGB", std::to_string(id));
}

URLData::ImageURL URLData::GetWorldMapImageURL(int id) {
  return Load(eBUNDLE_IMAGE_KIND::map, Format("worldmap_{0}", id), "Map", std::to_string(id));
}

URLData::ImageURL URLData::GetWorldMapImageURL(std::string_view name) {
  return Load(eBUNDLE_IMAGE_KIND::map, Format("worldmap_{0}", name), "Map", name);
}

URLData::ImageURL URLData::GetActorImageURL(eACTOR_IMAGE_TYPE type, std::string_view actor_name) {
  // The bundle keys these images by the full tag, so the tag also serves as the image id.
  const std::string tag = Format("actor_{0}_{1}", KVL::EnumText::ToString(type), actor_name);
  return Load(eBUNDLE_IMAGE_KIND::actor, tag, "Actor", tag);
}

URLData::ImageURL URLData::GetRaidBossImage(int id) {
  // Portraits, faces and room backgrounds share the Raid path, so the prefix is what keeps the
  // same id apart in both bundle and cache.
  const std::string tag = Format("raidPortrait_{0}", id);
  return Load(eBUNDLE_IMAGE_KIND::raid, tag, "Raid", tag);
}

URLData::ImageURL URLData::GetRaidBossFace(int id) {
  const std::string tag = Format("raidFace_{0}", id);
  return Load(eBUNDLE_IMAGE_KIND::raid, tag, "Raid", tag);
}

URLData::ImageURL URLData::GetRaidRoomBG(int id) {
  const std::string tag = Format("raidroombg_{0}", id);
  return Load(eBUNDLE_IMAGE_KIND::raid, tag, "Raid", tag);
}

URLData::ImageURL URLData::GetPortalImageURL(ePORTAL_TYPE type, std::string_view id) {
  if (type != ePORTAL_TYPE::Raid) return GetUIImage(id);
  const std::string tag = Format("banner_portal_{0}", id);
  return Load(eBUNDLE_IMAGE_KIND::raid, tag, "Raid", tag);
}

URLData::ImageURL URLData::GetUIImage(std::string_view id) {
  return Load(eBUNDLE_IMAGE_KIND::ui, Format("uiimage_{0}", id), "UI", id);
}

URLData::ImageURL URLData::GetDefeatImage(std::string_view id) {
  return Load(eBUNDLE_IMAGE_KIND::loading, Format("defeatimage_{0}", id), LoadingBundle(), id);
}

URLData::ImageURL URLData::GetImageFromLoading(std::string_view id, std::string_view tag_prefix) {
  // The prefix affects only the cache tag; the bundle is searched by id alone. One id requested
  // under two prefixes is therefore cached twice.
  return Load(eBUNDLE_IMAGE_KIND::loading, Format("{0}_{1}", tag_prefix, id), LoadingBundle(), id);
}

URLData::ImageURL URLData::GetLoadingImage(std::string_view id) {
  return GetImageFromLoading(id, "loadingimage");
}

bool URLData::BundleImageLoadCache(eBUNDLE_IMAGE_KIND kind, std::string_view tag,
                                   std::string_view bundle_path, std::string_view image_id) {
  WQX_ImageLoaderCache& cache = WQX_ImageLoaderCache::Instance();
  const std::string key(tag);
  // A hit is decided by the tag alone, without looking at kind or path, so two different pictures
  // must never share a tag. Cached images also answer when no source is set.
  if (cache.ExistImageData(key)) return true;
  if (!s_bundles) return false;
  std::optional<std::vector<uint8_t>> bytes = s_bundles->MakeBytes(kind, bundle_path, image_id);
  // Nothing is stored for a missing image, so the next request asks the bundles again.
  if (!bytes) return false;
  cache.AddImageData(key,
                     std::make_shared<WQX_ImageLoaderCache::ImageCacheItem>(std::move(*bytes)));
  return true;
}

std::string URLData::GetSubtitleText(std::string_view video_name, std::string_view language) {
  // A missing source and a missing text both give an empty string, so the caller cannot tell them
  // apart.
  if (!s_bundles) return {};
  return s_bundles->MakeText("Subtitle", Format("Subtitle_{0}_{1}", language, video_name))
      .value_or(std::string());
}

// ---- web files

bool URLData::IsDownloadPathAllowed(std::string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  // weakly_canonical resolves links and ".." but accepts a tail that does not exist yet, which a
  // download target normally has.
  const std::filesystem::path resolved =
      std::filesystem::weakly_canonical(std::filesystem::path(path), ec);
  if (ec) return false;
  return IsInside(resolved, WQX_Path::GetTemporaryCachedPath()) ||
         IsInside(resolved, GetDataFilePath()) ||
         IsInside(resolved, WQX_Path::GetDocumentsFilePath(SERVER_DATA_FILE_ROOT));
}

void URLData::PreDownloadWebData(const std::map<std::string, std::string>& url_to_path) {
  for (const auto& [url, path] : url_to_path) {
    // A refused entry is logged and skipped; the rest of the map is still handled.
    if (!IsDownloadPathAllowed(path)) {
      Debug::LogError(
          Format("URLData: refused to download {0} to {1}: outside the cache and data folders.",
                 url, path));
      continue;
    }
    std::error_code ec;
    // If the check itself fails, exists returns false and the download goes ahead.
    if (std::filesystem::exists(path, ec)) continue;
    // A failure leaves no file; the next pre-download tries again.
    auto ended = std::make_shared<bool>(false);
    // The callback and the start check below share the ended flag, so each request lowers the
    // counter once at most, even if the callback reports an end again.
    auto request = std::make_shared<WQX_WWW>(
        0, url, [ended](int, float, const WebRequest* www, const std::string& error) {
          if (*ended || (www == nullptr && error.empty())) return;  // progress
          *ended = true;
          --s_preDownloads;
        });
    request->WriteToFile(path, true);
    // Counted before the start, because a request may end while it is being started and its
    // callback then lowers the counter at once.
    ++s_preDownloads;
    // Without a task host nothing starts (WQ_Util logs it).
    if (!WQ_Util::SelfCoroutine(request->Load()).running() && !*ended) {
      *ended = true;
      --s_preDownloads;
    }
  }
}
