#pragma once
// URLData: where things are. The patch-server root of the build, the data folders in the
// documents folder, and the image tag of every bundle image (card, dungeon, board, map, actor,
// raid, UI, defeat and loading pictures). Images ship in asset bundles: the first request for one
// copies its bytes from the bundles' image asset into the in-memory image cache under its tag, and
// widgets then show it by tag. The URL and file path of an image are always empty (no download).
//
//   const URLData::ImageURL card = URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, 1203);
//   loader.Setup(card.tag, card.url, card.path);
//
// The bundles are reached through a port (SetBundleSource) that the bundle subsystem fills;
// without it no image loads and every subtitle is empty. PreDownloadWebData fetches web files into
// the cache or data folders, and only there.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvl/data/EnumNames.h"

enum class eBUNDLE_IMAGE_KIND : int32_t {
  actor = 1,
  bgb = 2,
  bgi = 3,
  card = 4,
  map = 5,
  raid = 6,
  ui = 7,
  loading = 8
};
enum class eCARD_IMAGE_TYPE : int32_t { LSIZE = 0, MSIZE = 1, ISIZE = 2 };
enum class eDUNGEON_IMAGE_TYPE : int32_t { LSIZE = 0, MSIZE = 1, ISIZE = 2 };
enum class eBOARD_IMAGE_TYPE : int32_t { LSIZE = 0 };
enum class eACTOR_IMAGE_TYPE : int32_t { L = 0, S = 1 };
enum class ePORTAL_TYPE : int32_t {
  None = 0,
  Raid = 1,
  SoulTower = 2,
  Dungeon = 3,
  Arena = 4,
  Duel2 = 5
};

class URLData {
 public:
  // The bundles' image and text assets.
  class BundleSource {
   public:
    virtual ~BundleSource() = default;
    // The image's bytes, or none when the bundles lack it.
    virtual std::optional<std::vector<uint8_t>> MakeBytes(eBUNDLE_IMAGE_KIND kind,
                                                          std::string_view path,
                                                          std::string_view image_id) = 0;
    virtual std::optional<std::string> MakeText(std::string_view category,
                                                std::string_view key) = 0;
  };

  // What an image operation answers: the cache tag, the (empty) URL and file path, and whether
  // the image is in the cache now.
  struct ImageURL {
    std::string tag;
    std::string url;
    std::string path;
    bool cached = false;
  };

  static constexpr const char* SERVER_DATA_FILE_ROOT = "qvrserver";
  static constexpr const char* CARD_FILE_PATH = "image/card";
  static constexpr const char* DUNGEON_FILE_PATH = "image/dungeon";
  static constexpr const char* BOARD_FILE_PATH = "image/board";
  static constexpr const char* WORLDMAP_FILE_PATH = "image/worldmap";
  static constexpr const char* TALK_ACTOR_FILE_PATH = "image/actor";
  static constexpr const char* RAID_BOSS_FILE_PATH = "image/raidportrait";
  static constexpr const char* UI_IMAGE_FILE_PATH = "image/ui";
  static constexpr const char* DEFEAT_IMAGE_FILE_PATH = "image/defeat";
  static constexpr const char* LOADING_IMAGE_FILE_PATH = "image/loading";

  // ---- patch root: base by region and service, the store suffix, "/1.0/" and the platform folder
  static std::string g_URL_Patch();
  static std::string g_URL_PatchSuffix();
  static std::string g_URL_PatchPlatform(std::string_view base);

  // ---- data folders (inside the documents folder)
  static std::string DATA_FILE_ROOT();  // "qvrdatacn", "qvrdatawl" or "qvrdata"
  static std::string GetDataFilePath();
  // Empty (with a warning) for a name that leaves the folder.
  static std::string GetDataFilePath(std::string_view file);
  static std::string GetServerDataFilePath(std::string_view file);

  // ---- bundle images
  static ImageURL GetCardImageURL(eCARD_IMAGE_TYPE type, int id);
  // By the card table's image id, which is decimal; any other text names no image (0).
  static ImageURL GetCardImageURL(eCARD_IMAGE_TYPE type, std::string_view imageId);
  static ImageURL GetDungeonImageURL(eDUNGEON_IMAGE_TYPE type, int id);
  // A dungeon picture the server names; the name is the caller's to check (a plain file name).
  static ImageURL GetDungeonImageURL(eDUNGEON_IMAGE_TYPE type, std::string_view image);
  static ImageURL GetBoardImageURL(eBOARD_IMAGE_TYPE type, int id);
  static ImageURL GetWorldMapImageURL(int id);
  // A map picture by the icon table's name ("worldmap", "worldmap_02").
  static ImageURL GetWorldMapImageURL(std::string_view name);
  static ImageURL GetActorImageURL(eACTOR_IMAGE_TYPE type, std::string_view actor_name);
  static ImageURL GetRaidBossImage(int id);
  static ImageURL GetRaidBossFace(int id);
  static ImageURL GetRaidRoomBG(int id);
  // The raid banner for Raid portals, the UI image of the id for the others.
  static ImageURL GetPortalImageURL(ePORTAL_TYPE type, std::string_view id);
  static ImageURL GetUIImage(std::string_view id);
  static ImageURL GetDefeatImage(std::string_view id);
  static ImageURL GetImageFromLoading(std::string_view id, std::string_view tag_prefix);
  static ImageURL GetLoadingImage(std::string_view id);
  static void GetCardImagePreload(eCARD_IMAGE_TYPE type, int id) { GetCardImageURL(type, id); }
  static void GetDungeonImagePreload(eDUNGEON_IMAGE_TYPE type, int id) {
    GetDungeonImageURL(type, id);
  }
  static void GetActorImagePreload(eACTOR_IMAGE_TYPE type, std::string_view name) {
    GetActorImageURL(type, name);
  }
  static void GetRaidBossImagePreload(int id) { GetRaidBossImage(id); }
  // True when the tag is cached, at once or after copying the image from the bundles.
  static bool BundleImageLoadCache(eBUNDLE_IMAGE_KIND kind, std::string_view tag,
                                   std::string_view bundle_path, std::string_view image_id);

  // The bundles' text for "Subtitle_{language}_{video}"; empty without one.
  static std::string GetSubtitleText(std::string_view video_name, std::string_view language);

  // Fetches each URL whose file does not exist yet and writes its body there in the background.
  // A failed request leaves no file (the next call tries again). A file outside the temporary
  // cache and the data folders is refused with an error: the map comes from the server.
  static void PreDownloadWebData(const std::map<std::string, std::string>& url_to_path);
  // Pre-downloads started and not ended yet.
  static int PreDownloadsInProgress() { return s_preDownloads; }
  // Whether the path lies inside the temporary cache or a data folder (after resolving ".." and
  // links).
  static bool IsDownloadPathAllowed(std::string_view path);

  static void SetBundleSource(std::shared_ptr<BundleSource> source) {
    s_bundles = std::move(source);
  }
  static bool HasBundleSource() { return s_bundles != nullptr; }

 private:
  static inline std::shared_ptr<BundleSource> s_bundles;
  static inline int s_preDownloads = 0;
};

template <>
struct KVL::EnumNames<eBUNDLE_IMAGE_KIND> {
  using E = eBUNDLE_IMAGE_KIND;
  static constexpr std::string_view TypeName = "eBUNDLE_IMAGE_KIND";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"actor", E::actor}, {"bgb", E::bgb},   {"bgi", E::bgi}, {"card", E::card},
      {"map", E::map},     {"raid", E::raid}, {"ui", E::ui},   {"loading", E::loading}};
};
template <>
struct KVL::EnumNames<eCARD_IMAGE_TYPE> {
  using E = eCARD_IMAGE_TYPE;
  static constexpr std::string_view TypeName = "eCARD_IMAGE_TYPE";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"LSIZE", E::LSIZE}, {"MSIZE", E::MSIZE}, {"ISIZE", E::ISIZE}};
};
template <>
struct KVL::EnumNames<eDUNGEON_IMAGE_TYPE> {
  using E = eDUNGEON_IMAGE_TYPE;
  static constexpr std::string_view TypeName = "eDUNGEON_IMAGE_TYPE";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"LSIZE", E::LSIZE}, {"MSIZE", E::MSIZE}, {"ISIZE", E::ISIZE}};
};
template <>
struct KVL::EnumNames<eBOARD_IMAGE_TYPE> {
  using E = eBOARD_IMAGE_TYPE;
  static constexpr std::string_view TypeName = "eBOARD_IMAGE_TYPE";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"LSIZE", E::LSIZE}};
};
template <>
struct KVL::EnumNames<eACTOR_IMAGE_TYPE> {
  using E = eACTOR_IMAGE_TYPE;
  static constexpr std::string_view TypeName = "eACTOR_IMAGE_TYPE";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"L", E::L}, {"S", E::S}};
};
template <>
struct KVL::EnumNames<ePORTAL_TYPE> {
  using E = ePORTAL_TYPE;
  static constexpr std::string_view TypeName = "ePORTAL_TYPE";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None},       {"Raid", E::Raid},   {"SoulTower", E::SoulTower},
      {"Dungeon", E::Dungeon}, {"Arena", E::Arena}, {"Duel2", E::Duel2}};
};
