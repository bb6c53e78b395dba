#pragma once
// GlobalData: which build of the client runs, and the shared text helpers.
//
//   GlobalData::Init();                                     // once at start, from the build
//   information if (GlobalData::IsGlobal({eGlobalType::CN})) ...        // region predicates
//   std::string path = "Prefabs/UI/" + name + GlobalData::g_GlobalTypeString();
//   label.set_text(GlobalData::GetLocalizeText("POPUP_Post_TakeExpired", count));
//
// The build fields are static: Init fills them from the build information and the identifier
// table, the application start may override identifier, service, region and store (editor and
// battle test), and the sign-in flow keeps the sign-in fields current. Everything else is derived
// on each read. The one instance (a KVL::Singleton) holds the data key and the home page's last
// background position.
//
// What the shell reads of later subsystems comes through two ports set at start-up: the build
// information loader (the start flow's "QVRBuildInfoAsset") and a GlobalDataSource (tables and
// player models). Without them GlobalData answers as a build without build information and with
// empty tables.
//
// Sections: types; version and build; server version checks; region, service and store; sign-in;
// package identifiers and files; data key; texts (GlobalDataText.cpp); ports and tests.
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/GlobalTypes.h"
#include "engine/core/Vector3.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "kvl/data/Singleton.h"
#include "kvl/data/Version.h"

enum class eAppStoreType : std::uint8_t;
enum class LoginPlatform : std::int16_t;
enum class eLoginTypeFlag : std::uint8_t;
enum class eREWARD_TYPE : std::uint8_t;
enum class ePOINT_TYPE : std::uint8_t;
struct CS_RewardData;
class GlobalDataSource;

class GlobalData : public KVL::Singleton<GlobalData> {
 public:
  // ---- types
  enum class eVersionCheckFlag : int32_t { None = 0, Higher = 1, Lower = 2, Equal = 4 };

  // The fields of the build information that the shell reads (resource "QVRBuildInfoAsset").
  struct BuildInfo {
    int m_BuildNumber = 0;
    int m_XBuildNumber = 0;
    int m_XRevision = 0;
    std::string m_BundleIdentifier;
    std::string m_AndroidPackageName;
    int m_AOSLastBuildVersionCode = 0;
    bool UseOptimize = false;
  };
  using BuildInfoLoader = std::function<std::optional<BuildInfo>()>;

  GlobalData();

  // Once at application start (nothing inside the engine's editor): the build information gives
  // the identifier and the Android package name; the identifier gives region, service and store.
  static void Init();

  // ---- version and build
  static const KVL::Version& VERSION();
  static std::string VERSION_STRING();  // "1.2.3.5"
  static std::string PATCH_VERSION() { return "1.0"; }
  static std::string BUILD_VERSION_SHORT_STRING();  // "1.2.3"
  static std::string VERSION_STRING_3_DIGIT();      // "1.2.35"
  // From the build information, read once; 0 without it.
  static int BUILD_NUMBER();
  static int XBUILD_NUM();
  static int XBUILD_REVISION();
  static int AOS_BUILD_NUMBER(int xbuild_num);
  static std::string IOS_BUILD_NUMBER(int xbuild_num);
  // The version line of the title and settings pages.
  static std::string VERSION_TEXT();
  static std::string g_ApplicationIdentifierText();
  static std::string g_ServiceTypeText();
  static bool UseOptmize();

  // ---- server version checks (against the version the login answer reported)
  static bool IsVersionCheck(const KVL::Version& src_version, std::string_view ver_text,
                             eVersionCheckFlag type);
  static bool IsServerVersionHigher(std::string_view ver_text);
  static bool IsServerVersionLower(std::string_view ver_text);
  static bool IsServerVersionEqual(std::string_view ver_text);
  // lower_equl_ver <= server version <= higher_equal_ver; false unless both parse.
  static bool IsServerVersion(std::string_view lower_equl_ver, std::string_view higher_equal_ver);

  // ---- region, service and store
  static ApplicationIdentifier g_ApplicationIdentifier() { return s_.applicationIdentifier; }
  static void set_g_ApplicationIdentifier(ApplicationIdentifier id) {
    s_.applicationIdentifier = id;
  }
  static const std::string& g_AndroidPackageName() { return s_.androidPackageName; }
  static eServiceType g_ServiceType() { return s_.serviceType; }
  static void set_g_ServiceType(eServiceType type) { s_.serviceType = type; }
  static eGlobalType g_GlobalType() { return s_.globalType; }
  static void set_g_GlobalType(eGlobalType type);
  static eAppStoreType g_StoreType() { return s_.storeType; }
  static void set_g_StoreType(eAppStoreType type) { s_.storeType = type; }

  // True when the list holds the current region.
  static bool IsGlobal(std::initializer_list<eGlobalType> types);
  static bool IsGlobal(std::span<const eGlobalType> types);
  static eGlobalType GetGlobalType(ApplicationIdentifier id);
  static eServiceType GetServiceType(ApplicationIdentifier id);
  static eAppStoreType GetStoreType(ApplicationIdentifier id);
  // "-CN", "-WL" or empty: the suffix of regional file and resource names.
  static std::string g_GlobalTypeString();
  static bool g_IsDevVersion();
  static bool g_IsQAVersion();
  static bool g_IsLiveVersion();
  static bool g_IsGooglePlaySupport();

  // ---- sign-in (the sign-in flow writes these)
  static LoginPlatform g_LoginPlatform() { return s_.loginPlatform; }
  static void set_g_LoginPlatform(LoginPlatform platform) { s_.loginPlatform = platform; }
  static bool g_LoginIDPWCannotRegist() { return s_.loginIDPWCannotRegist; }
  static void set_g_LoginIDPWCannotRegist(bool value) { s_.loginIDPWCannotRegist = value; }
  static eLoginTypeFlag g_LoginTypeFlag() { return s_.loginTypeFlag; }
  static void set_g_LoginTypeFlag(eLoginTypeFlag flag) { s_.loginTypeFlag = flag; }
  // The current application property's platforms; without one ALL in the editor build, else Guest.
  static eLoginAllowFlag g_LoginAllowFlag();
  static bool ContainAllowLogin(eLoginAllowFlag flag);
  static bool IsAllowLogin(LoginPlatform platform);
  // The allowed set is exactly one named value (the settings page then offers only a log-out).
  static bool g_LoginIsSingle();

  // ---- package identifiers and files
  // The build's name with "." for "_"; empty for a number that names no build.
  static std::string AppId2BundleId(ApplicationIdentifier id);
  // The build named by the package identifier (letter case ignored); editor, with a warning, when
  // it names none.
  static ApplicationIdentifier BundleId2AppId(std::string_view bundle_id);
  // The build's name: its package identifier with "_" for "."; empty for a number without a build.
  static std::string ApplicationIdentifierName(ApplicationIdentifier id);
  // A decimal number or a build name (letter case ignored); none otherwise.
  static std::optional<ApplicationIdentifier> ParseApplicationIdentifier(std::string_view text);
  static std::string GetAndroidVersionCode();
  static std::string GetAndroidOBBMainPath();

  // The language the string tables start in: the device's language when the build supports it,
  // else the build's default, else the region's.
  static std::string g_DefaultLocalize();

  // ---- the data key: key and vector of the data cipher, a build setting; never log it
  static const std::string& GET_EKEY() { return Instance().mEKey; }

  engine::Vector3 PAGE_MAIN_LAST_BG_POSITION;

  static constexpr const char* WEBIMAGE_BASE_DIR = "webimage";

  // ---- texts (GlobalDataText.cpp)
  // The key's text in the current language, or the key itself when the table lacks it.
  static std::string GetLocalizeText(std::string_view key);
  // Formatted with the arguments ({0}, {1}, ...); a missing key gives the key unformatted, a
  // format error the unformatted text with a warning.
  static std::string GetLocalizeText(std::string_view key, std::span<const KVL::FormatArg> args);
  static std::string GetLocalizeText(std::string_view key, bool with_culture_format,
                                     std::span<const KVL::FormatArg> args);
  template <class... Args>
  requires(sizeof...(Args) > 0 &&
           (std::constructible_from<KVL::FormatArg, const Args&> && ...)) static std::string
      GetLocalizeText(std::string_view key, const Args&... args) {
    const KVL::FormatArg list[] = {KVL::FormatArg(args)...};
    return GetLocalizeText(key, std::span<const KVL::FormatArg>(list));
  }
  // An enumeration value is looked up as its type name, "_" and its enumerator name.
  template <KVL::NamedEnum E, class... Args>
  static std::string GetLocalizeText(E key, const Args&... args) {
    return GetLocalizeText(std::string_view(EnumKey(key)), args...);
  }
  static bool LocalizeTextContain(std::string_view key);
  template <KVL::NamedEnum E>
  static bool LocalizeTextContain(E key) {
    return LocalizeTextContain(std::string_view(EnumKey(key)));
  }
  // Every text under the key (none without the key).
  static std::optional<std::vector<std::string>> GetStringAllList(std::string_view key);
  // The string records of a category (their ids and texts); none for no such category.
  static std::optional<std::vector<const KVL::ClientStringData::StringData*>> GetStringCategoryAll(
      std::string_view category);

  template <KVL::NamedEnum E>
  static std::string EnumKey(E value) {
    return std::string(KVL::EnumText::TypeName<E>()) + "_" + KVL::EnumText::ToString(value);
  }

  // Descriptions: "TBL_ActFunction_{type}" with (colour code, value); the green preset's code
  // unless one is given.
  static std::string GetFunctionDesc(std::string_view function_type, float value);
  static std::string GetFunctionDesc(std::string_view function_type, float value,
                                     std::string_view value_color_code);
  template <KVL::NamedEnum E>
  static std::string GetFunctionDesc(E function_type, float value) {
    return GetFunctionDesc(KVL::EnumText::ToString(function_type), value);
  }
  // The card's leader buffs, one description per line; empty for an unknown card.
  static std::string GetLeaderBuffDesc(int card_idn);
  static std::string Tooltip_Point(ePOINT_TYPE point);

  // Rewards. already_color_setted: the caller colours the text itself (no grade colour, no
  // "Reward_COLORSET" wrap); colorset: wrap the uncoloured text in "Reward_COLORSET".
  static std::string GetRewardText(eREWARD_TYPE reward_type, int reward_value, int reward_count,
                                   bool already_color_setted, bool colorset, bool is_name_only,
                                   bool is_count_text_only);
  static std::string GetRewardText(const CS_RewardData* reward, bool already_color_setted);
  static std::string GetRewardText(eREWARD_TYPE reward_type, int reward_value, int reward_count,
                                   bool already_color_setted);
  static std::string GetRewardText(eREWARD_TYPE reward_type, int reward_value, int reward_count);
  static std::string GetRewardText(eREWARD_TYPE reward_type, int reward_value, int reward_count,
                                   bool already_color_setted, bool colorset);
  static std::string GetRewardNameText(eREWARD_TYPE reward_type, bool already_color_setted,
                                       int reward_value);
  static std::string GetRewardNameText(const CS_RewardData* reward, bool already_color_setted);
  static std::string GetPointNameText(ePOINT_TYPE point, bool already_color_setted);
  static std::string GetRewardCountText(const CS_RewardData* reward);
  static std::string GetRewardCountText(const CS_RewardData* reward, bool already_color_setted);
  // "?" below 1, else the count with thousands separators.
  static std::string RewardCountText(int count);

  // Inline tags: the prefix, an argument ("|" between its parts) and "]".
  static constexpr const char* EQUIP_PARSE = "[#equip:";
  static constexpr const char* CARD_PARSE = "[#card:";
  static constexpr const char* GACHA_PARSE = "[#gacha:";
  static constexpr const char* GIFTBOX_PARSE = "[#giftbox:";
  static constexpr const char* GAMEITEM_PARSE = "[#gameitem:";
  static constexpr const char* HEAVENIAL_PARSE = "[#heavenial:";
  static constexpr const char* WORLDDUNGEON_PARSE = "[#wdungeon:";
  static constexpr const char* RAIDTYPE_PARSE = "[#raidtype:";
  static constexpr const char* RAIDIDN_PARSE = "[#raididn:";
  static constexpr const char* REWARD_PARSE = "[#reward:";
  static constexpr const char* CARDGRADE_PARSE = "[#cgrade:";
  static constexpr const char* EQUIPGRADE_PARSE = "[#egrade:";
  static constexpr const char* ITEMMIXCAT_PARSE = "[#imix:";
  static constexpr const char* FUNCTION_PARSE = "[#func:";
  static constexpr const char* ARENA_LEAGUE_PARSE = "[#league:";
  static constexpr const char* ARENA_TIER_PARSE = "[#tier:";
  static constexpr const char* SUPPORT_CARD = "[#supcard:";
  // Expansion repeats while a pass replaces something; a text that keeps producing tags (a name
  // holding its own tag) stops after this many passes with a warning.
  static constexpr int kMaxTagPasses = 32;

  static std::string GetLocalizeTextParse(std::string_view src_text, bool include_url,
                                          bool with_grade_name, bool auto_name_color,
                                          std::string_view custum_name_color);
  // key holds a prefix on entry; when text holds it and a "]" after it, key becomes the whole tag
  // and suffix the text between. Otherwise both stay.
  static void CheckReplaceSuffix(std::string_view text, std::string& key, std::string& suffix);
  static std::string ReplaceDesc(std::string_view text, std::string_view key,
                                 std::string_view replacement);

  // Web images: the cache file of a downloaded image, and clearing the cache folder.
  static std::string WebImageSavePath(std::string_view dir, std::string_view url);
  static void WebImageCacheClear();

  // ---- ports and tests
  static void SetBuildInfoLoader(BuildInfoLoader loader);
  static bool HasBuildInfoLoader() { return static_cast<bool>(s_.buildInfoLoader); }
  static void SetSource(std::shared_ptr<const GlobalDataSource> source);
  static const GlobalDataSource& Source();
  // The folder of the Android expansion files for a package (the native side's answer).
  static void SetExpansionFolderSource(std::function<std::string(std::string_view package)> source);
  // Every static field back to its start value, the ports to none (tests).
  static void Reset();

 private:
  struct Static {
    std::optional<KVL::Version> version;
    bool buildInfoLoaded = false;
    std::optional<BuildInfo> buildInfo;
    ApplicationIdentifier applicationIdentifier = ApplicationIdentifier::editor;
    std::string androidPackageName;
    eServiceType serviceType = eServiceType::Local;
    eGlobalType globalType = eGlobalType::WL;
    eAppStoreType storeType{};
    LoginPlatform loginPlatform;
    bool loginIDPWCannotRegist = false;
    eLoginTypeFlag loginTypeFlag{};
    BuildInfoLoader buildInfoLoader;
    std::shared_ptr<const GlobalDataSource> source;
    std::function<std::string(std::string_view)> expansionFolder;
    Static();
  };

  static const std::optional<BuildInfo>& BuildInformation();
  static KVL::Version ServerVersion();

  static inline Static s_;
  std::string mEKey;
};
