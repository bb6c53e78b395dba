/*
 * Works out which build of the client is running and answers the questions that depend on it:
 * version texts, region, service type, store, allowed sign-ins, default language and file names.
 * Init turns the package identifier from the build information into a build, then derives region,
 * service and store from the build table. The answers are read from the shared state s_, which
 * setters can change one value at a time, so region and build need not match. Sign-in and language
 * answers also consult the property table at each call. Loader, source and expansion folder are
 * installed from outside and may be absent.
 */
#include "base/GlobalData.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <locale>

#include "base/AppPropertyInfoManager.h"
#include "base/GlobalBuildSettings.h"
#include "base/GlobalDataSource.h"
#include "data/GameCalculator.h"
#include "engine/app/Application.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_Path.h"
#include "kvl/data/AsciiText.h"
#include "kvl/data/DesCbc.h"
#include "net/messages/Enums.h"

namespace {

using Id = ApplicationIdentifier;

// The version built into the program.
constexpr KVL::Version kDevVersion(1, 2, 3, 5);

// One row of the identifier table: what each build is.
struct BuildRow {
  Id id;
  eGlobalType region;
  eServiceType service;
  eAppStoreType store;
};

// The editor has no row, so it gets the defaults of GetGlobalType, GetServiceType and
// GetStoreType. A new build needs a row here as well as a package identifier in
// GlobalBuildSettings; without the row it would count as a local WL build with no store.
constexpr BuildRow kBuilds[] = {
    {Id::local_aos, eGlobalType::WL, eServiceType::Local, eAppStoreType::None},
    {Id::dev_win, eGlobalType::WL, eServiceType::Dev, eAppStoreType::Develop},
    {Id::dev_aos, eGlobalType::WL, eServiceType::Dev, eAppStoreType::Develop},
    {Id::dev_ios, eGlobalType::WL, eServiceType::Dev, eAppStoreType::Develop},
    {Id::dev_cn_win, eGlobalType::CN, eServiceType::Dev, eAppStoreType::Develop},
    {Id::battle_test, eGlobalType::WL, eServiceType::Local, eAppStoreType::None},
    {Id::qa_aos, eGlobalType::WL, eServiceType::Test, eAppStoreType::Google},
    {Id::qa_ios, eGlobalType::WL, eServiceType::Test, eAppStoreType::Apple},
    {Id::qa_cn_quick, eGlobalType::CN, eServiceType::Test, eAppStoreType::QuickSDK},
    {Id::qa_cn_hms, eGlobalType::CN, eServiceType::Test, eAppStoreType::HMS},
    {Id::qa_cn_quick2, eGlobalType::CN, eServiceType::Test, eAppStoreType::QuickSDK},
    {Id::qa_cn_ysdk, eGlobalType::CN, eServiceType::Test, eAppStoreType::YSDK},
    {Id::qa_cn_x7, eGlobalType::CN, eServiceType::Test, eAppStoreType::X7},
    {Id::qa_cn_x7b, eGlobalType::CN, eServiceType::Test, eAppStoreType::X7},
    {Id::qa_cn_ios, eGlobalType::CN, eServiceType::Test, eAppStoreType::QuickSDK},
    {Id::qa_cn_aos, eGlobalType::CN, eServiceType::Test, eAppStoreType::QuickSDK},
    {Id::live_aos, eGlobalType::WL, eServiceType::Release, eAppStoreType::Google},
    {Id::live_ios, eGlobalType::WL, eServiceType::Release, eAppStoreType::Apple},
    {Id::live_cn_quick, eGlobalType::CN, eServiceType::Release, eAppStoreType::QuickSDK},
    {Id::live_cn_quick2, eGlobalType::CN, eServiceType::Release, eAppStoreType::QuickSDK},
    {Id::stage_cn, eGlobalType::CN, eServiceType::Test, eAppStoreType::Develop},
    {Id::live_cn_quick3, eGlobalType::CN, eServiceType::Release, eAppStoreType::QuickSDK},
    {Id::live_cn_x7, eGlobalType::CN, eServiceType::Release, eAppStoreType::X7},
    {Id::live_cn, eGlobalType::CN, eServiceType::Release, eAppStoreType::QuickSDK},
};

// Null for the editor and for numbers that no row carries, which ParseApplicationIdentifier can
// return; each caller supplies its own default.
const BuildRow* FindBuild(Id id) {
  for (const BuildRow& row : kBuilds) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

bool OneOf(Id id, std::initializer_list<Id> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The platform's ordering of versions: component by component, an undefined one below 0.
int CompareVersions(const KVL::Version& a, const KVL::Version& b) {
  const int32_t left[] = {a.Major(), a.Minor(), a.Build(), a.Revision()};
  const int32_t right[] = {b.Major(), b.Minor(), b.Build(), b.Revision()};
  for (int i = 0; i < 4; ++i) {
    if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
  }
  return 0;
}

std::string Replace(std::string text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

// Used while no source is installed, so that Source can return a reference in either case.
const GlobalDataSource& DefaultSource() {
  static const GlobalDataSource source;
  return source;
}

}  // namespace

// Reset assigns a newly built Static, so these are also the values after a reset.
GlobalData::Static::Static() : storeType(eAppStoreType::None), loginPlatform(LoginPlatform::None) {}

GlobalData::GlobalData() : mEKey(GlobalBuildSettings::Current().DataKey) {
  // The key goes to the cipher unchecked; a bad setting makes every enciphered file unreadable,
  // so say so once (without the key).
  if (!KVL::DesCbc::KeyFromText(mEKey)) {
    Debug::LogError(
        "GlobalData: the data key setting is not 8 characters; enciphered files cannot be read.");
  }
}

// Has to run after the build information loader is installed and the settings are final, since it
// reads both. Without build information it keeps the build already set and still derives the other
// three values from it.
void GlobalData::Init() {
  // In the editor nothing is derived, and values set by hand stay as they are.
  if (engine::Application::isEditor()) return;
  // The invariant culture: every number and date the process formats or parses uses fixed rules
  // (KVL::Format and the table parsers never read a locale; the C library then does not either).
  std::locale::global(std::locale::classic());
  if (const std::optional<BuildInfo>& info = BuildInformation()) {
    s_.applicationIdentifier = BundleId2AppId(info->m_BundleIdentifier);
    s_.androidPackageName = info->m_AndroidPackageName;
  }
  const ApplicationIdentifier id = s_.applicationIdentifier;
  // Goes through the setter, unlike the two lines below, because the formulas need their copy of
  // the region too.
  set_g_GlobalType(GetGlobalType(id));
  s_.serviceType = GetServiceType(id);
  s_.storeType = GetStoreType(id);
}

// ---- version and build

const KVL::Version& GlobalData::VERSION() {
  // Parsed at the first call and kept until Reset; a text that cannot be parsed gives the built-in
  // version.
  if (!s_.version) s_.version = KVL::Version::TryParse(VERSION_STRING()).value_or(kDevVersion);
  return *s_.version;
}

std::string GlobalData::VERSION_STRING() {
  return kDevVersion.ToString();
}

std::string GlobalData::BUILD_VERSION_SHORT_STRING() {
  const KVL::Version& v = VERSION();
  return KVL::Format("{0}.{1}.{2}", v.Major(), v.Minor(), v.Build());
}

std::string GlobalData::VERSION_STRING_3_DIGIT() {
  const KVL::Version& v = VERSION();
  return KVL::Format("{0}.{1}.{2}{3}", v.Major(), v.Minor(), v.Build(), v.Revision());
}

const std::optional<GlobalData::BuildInfo>& GlobalData::BuildInformation() {
  if (!s_.buildInfoLoaded) {
    // Marked before the loader runs, so a loader that finds nothing is not asked again, and one
    // that reads the build information itself gets an empty answer instead of calling itself
    // without end.
    s_.buildInfoLoaded = true;
    if (s_.buildInfoLoader) s_.buildInfo = s_.buildInfoLoader();
  }
  return s_.buildInfo;
}

int GlobalData::BUILD_NUMBER() {
  const auto& info = BuildInformation();
  return info ? info->m_BuildNumber : 0;
}

int GlobalData::XBUILD_NUM() {
  const auto& info = BuildInformation();
  return info ? info->m_XBuildNumber : 0;
}

int GlobalData::XBUILD_REVISION() {
  const auto& info = BuildInformation();
  return info ? info->m_XRevision : 0;
}

int GlobalData::AOS_BUILD_NUMBER(int xbuild_num) {
  const KVL::Version& v = VERSION();
  return (v.Major() * 1'000'000 + v.Minor() * 10'000 + v.Build() * 100 + v.Revision()) * 100 +
         xbuild_num % 100;
}

std::string GlobalData::IOS_BUILD_NUMBER(int xbuild_num) {
  const KVL::Version& v = VERSION();
  return KVL::Format("{0}.{1}{2}{3}.{4}", v.Major(), v.Minor(), v.Build(), v.Revision(),
                     xbuild_num);
}

std::string GlobalData::VERSION_TEXT() {
  if (s_.serviceType == eServiceType::Release) {
    return KVL::Format("{0}(r{1} {2})", VERSION_STRING(), XBUILD_REVISION(),
                       g_ApplicationIdentifierText());
  }
  // The stage build has service type Test and would otherwise get the long form with service and
  // store.
  if (s_.applicationIdentifier == Id::stage_cn) {
    return KVL::Format("{0}({1} {2})", VERSION_STRING(), XBUILD_REVISION(),
                       g_ApplicationIdentifierText());
  }
  return KVL::Format("{0}({1}/{2} r{3} s:{4})", VERSION_STRING(), g_ApplicationIdentifierText(),
                     g_ServiceTypeText(), XBUILD_REVISION(), KVL::EnumText::ToString(s_.storeType));
}

std::string GlobalData::g_ApplicationIdentifierText() {
  const Id id = s_.applicationIdentifier;
  switch (id) {
    case Id::editor:
      return "Editor";
    case Id::local_aos:
      return "Local";
    case Id::dev_win:
    case Id::dev_aos:
    case Id::dev_ios:
      return "DEVWL";
    case Id::dev_cn_win:
      return "DEVCN";
    case Id::qa_aos:
    case Id::qa_ios:
      return "QAWL";
    case Id::qa_cn_quick:
    case Id::qa_cn_hms:
    case Id::qa_cn_ysdk:
    case Id::qa_cn_ios:
      return "CNQA";
    case Id::qa_cn_quick2:
    case Id::qa_cn_aos:
      return "QACN";
    case Id::live_aos:
      return "G";
    case Id::live_ios:
      return "A";
    default:
      break;
  }
  // Reached only by builds without a fixed code above. With the default settings battle_test and
  // stage_cn have no entry here either, and get an empty text.
  for (const auto& [channel, code] : GlobalBuildSettings::Current().ChannelCodes) {
    if (channel == id) return code;
  }
  return {};
}

// Service and region together, such as DEV-WL or TEST-CN. Release adds no word of its own, so a
// live WL build gives just -WL.
std::string GlobalData::g_ServiceTypeText() {
  const char* service = "";
  switch (s_.serviceType) {
    case eServiceType::Local:
      service = "LOCAL";
      break;
    case eServiceType::Dev:
      service = "DEV";
      break;
    case eServiceType::Test:
      service = "TEST";
      break;
    case eServiceType::Release:
      break;
  }
  return service + g_GlobalTypeString();
}

bool GlobalData::UseOptmize() {
  const auto& info = BuildInformation();
  return info && info->UseOptimize;
}

// ---- server version checks

bool GlobalData::IsVersionCheck(const KVL::Version& src_version, std::string_view ver_text,
                                eVersionCheckFlag type) {
  // A text that is no version fails every check, whichever flags are asked for.
  const std::optional<KVL::Version> other = KVL::Version::TryParse(ver_text);
  if (!other) return false;
  const int order = CompareVersions(src_version, *other);
  const auto has = [type](eVersionCheckFlag flag) {
    return (static_cast<int32_t>(type) & static_cast<int32_t>(flag)) != 0;
  };
  // Flags can be combined, and one that fits is enough: Equal with Higher means at least this
  // version. The order is that of src_version seen from the text, so Higher asks whether
  // src_version is the newer one.
  return (has(eVersionCheckFlag::Equal) && order == 0) ||
         (has(eVersionCheckFlag::Higher) && order > 0) ||
         (has(eVersionCheckFlag::Lower) && order < 0);
}

// Until the source knows the server's version, the client's own stands in for it, so the checks
// below compare against the client.
KVL::Version GlobalData::ServerVersion() {
  return Source().ServerVersion().value_or(VERSION());
}

bool GlobalData::IsServerVersionHigher(std::string_view ver_text) {
  return IsVersionCheck(ServerVersion(), ver_text, eVersionCheckFlag::Higher);
}
bool GlobalData::IsServerVersionLower(std::string_view ver_text) {
  return IsVersionCheck(ServerVersion(), ver_text, eVersionCheckFlag::Lower);
}
bool GlobalData::IsServerVersionEqual(std::string_view ver_text) {
  return IsVersionCheck(ServerVersion(), ver_text, eVersionCheckFlag::Equal);
}

bool GlobalData::IsServerVersion(std::string_view lower_equl_ver,
                                 std::string_view higher_equal_ver) {
  const auto lower = KVL::Version::TryParse(lower_equl_ver);
  const auto higher = KVL::Version::TryParse(higher_equal_ver);
  if (!lower || !higher) return false;
  const KVL::Version server = ServerVersion();
  return CompareVersions(*lower, server) <= 0 && CompareVersions(server, *higher) <= 0;
}

// ---- region, service and store

void GlobalData::set_g_GlobalType(eGlobalType type) {
  // Change the region through this setter; writing s_ alone would leave the formulas with the old
  // one.
  s_.globalType = type;
  // The formulas keep their own copy of the region.
  GameCalculator::Instance().g_GLOBAL_TYPE = type;
}

bool GlobalData::IsGlobal(std::initializer_list<eGlobalType> types) {
  return IsGlobal(std::span<const eGlobalType>(types.begin(), types.size()));
}

bool GlobalData::IsGlobal(std::span<const eGlobalType> types) {
  // An empty list matches no region.
  return std::find(types.begin(), types.end(), s_.globalType) != types.end();
}

// The three lookups here depend on their argument alone, not on the running build. An id without a
// row gives WL, Local and None.
eGlobalType GlobalData::GetGlobalType(ApplicationIdentifier id) {
  const BuildRow* row = FindBuild(id);
  return row != nullptr ? row->region : eGlobalType::WL;
}

eServiceType GlobalData::GetServiceType(ApplicationIdentifier id) {
  const BuildRow* row = FindBuild(id);
  return row != nullptr ? row->service : eServiceType::Local;
}

eAppStoreType GlobalData::GetStoreType(ApplicationIdentifier id) {
  const BuildRow* row = FindBuild(id);
  return row != nullptr ? row->store : eAppStoreType::None;
}

std::string GlobalData::g_GlobalTypeString() {
  switch (s_.globalType) {
    case eGlobalType::CN:
      return "-CN";
    case eGlobalType::WL:
      return "-WL";
    default:
      return {};
  }
}

// The editor is in this list and in the QA list below, so the two answers do not exclude each
// other.
bool GlobalData::g_IsDevVersion() {
  return OneOf(s_.applicationIdentifier,
               {Id::editor, Id::dev_win, Id::dev_aos, Id::dev_ios, Id::dev_cn_win});
}

bool GlobalData::g_IsQAVersion() {
  return OneOf(s_.applicationIdentifier,
               {Id::editor, Id::qa_aos, Id::qa_ios, Id::qa_cn_quick, Id::qa_cn_hms,
                Id::qa_cn_quick2, Id::qa_cn_ysdk, Id::qa_cn_ios, Id::qa_cn_aos});
}

bool GlobalData::g_IsLiveVersion() {
  return OneOf(s_.applicationIdentifier, {Id::live_aos, Id::live_ios, Id::live_cn_quick,
                                          Id::live_cn_quick2, Id::live_cn_quick3, Id::live_cn_x7});
}

bool GlobalData::g_IsGooglePlaySupport() {
  // The region is tested apart from the build, because it can be set to CN while the build stays
  // the editor or another one from the list.
  if (s_.globalType == eGlobalType::CN) return false;
  return OneOf(s_.applicationIdentifier,
               {Id::editor, Id::local_aos, Id::dev_aos, Id::qa_aos, Id::live_aos});
}

// ---- sign-in

eLoginAllowFlag GlobalData::g_LoginAllowFlag() {
  // The row of the running build decides as soon as the table has one. Without it the editor may
  // use every sign-in and other builds only Guest, so a missing table narrows the choice on a
  // device.
  if (const AppPropertyInfo* row = AppPropertyInfoManager::Instance().CurrentAppProperty())
    return row->LoginAllowFlag;
  return s_.applicationIdentifier == Id::editor ? eLoginAllowFlag::ALL : eLoginAllowFlag::Guest;
}

bool GlobalData::ContainAllowLogin(eLoginAllowFlag flag) {
  // True when at least one bit is shared: with Guest and Google allowed, asking for Google and
  // Line together succeeds, asking for Line alone does not. None shares no bit and gives false.
  return (flag & g_LoginAllowFlag()) != eLoginAllowFlag::None;
}

// Several platforms can depend on one flag: the device key follows Guest, and the three YSDK forms
// follow YSDK. A platform not listed here, None included, is refused, so a new one needs a case.
bool GlobalData::IsAllowLogin(LoginPlatform platform) {
  using P = LoginPlatform;
  using F = eLoginAllowFlag;
  switch (platform) {
    case P::DeviceKey:
    case P::Guest:
      return ContainAllowLogin(F::Guest);
    case P::ID_PW:
    case P::ID_PW_CANTREGIST:
      return ContainAllowLogin(F::IDPW);
    case P::Facebook:
      return ContainAllowLogin(F::Facebook);
    case P::Google:
      return ContainAllowLogin(F::Google);
    case P::AppleGameCenter:
      return ContainAllowLogin(F::AppleGameCenter);
    case P::Line:
      return ContainAllowLogin(F::Line);
    case P::QuickSDK:
      return ContainAllowLogin(F::QuickSDK);
    case P::HMS:
      return ContainAllowLogin(F::HMS);
    case P::AppleID:
      return ContainAllowLogin(F::AppleID);
    case P::X7:
      return ContainAllowLogin(F::X7);
    case P::YSDK_QQ:
    case P::YSDK_WX:
    case P::YSDK_Guest:
      return ContainAllowLogin(F::YSDK);
    default:
      return false;
  }
}

// Single means that the whole value has a name of its own, not that one bit is set: ALL counts as
// single, Guest with Google does not.
bool GlobalData::g_LoginIsSingle() {
  return KVL::EnumText::NameOf(g_LoginAllowFlag()).has_value();
}

// Tries the device language first, then the default text of the running build's row, then the
// language of the region. For a WL build without a language list or default text, on a Japanese
// device, the editor row's list is searched; if Japanese is not in it, the answer is English.
std::string GlobalData::g_DefaultLocalize() {
  const AppPropertyInfoManager& properties = AppPropertyInfoManager::Instance();
  const AppPropertyInfo* current = properties.CurrentAppProperty();
  const AppPropertyInfo* fallback = properties.DefaultAppProperty();
  const AppPropertyInfo::LocalizeInfo* languages = nullptr;
  // One list is chosen, not both: when the running build has a list that lacks the device
  // language, the default row's list is not searched as well.
  if (current != nullptr && current->LocalizeProperty) {
    languages = &*current->LocalizeProperty;
  } else if (fallback != nullptr && fallback->LocalizeProperty) {
    languages = &*fallback->LocalizeProperty;
  }
  // Only the running build's own text counts; the default row lends its language list but not its
  // default text.
  std::string defaultText = current != nullptr ? current->DefaultLocalize : std::string();

  std::string device;
  // The result must match the table's spelling exactly, so both plain and simplified Chinese
  // become Chinese, and the traditional form becomes ChineseTW.
  switch (engine::Application::systemLanguage()) {
    case engine::SystemLanguage::Chinese:
    case engine::SystemLanguage::ChineseSimplified:
      device = "Chinese";
      break;
    case engine::SystemLanguage::ChineseTraditional:
      device = "ChineseTW";
      break;
    default:
      device = engine::ToString(engine::Application::systemLanguage());
      break;
  }
  if (languages != nullptr && languages->IsSupport(device)) return device;
  if (!defaultText.empty()) return defaultText;
  switch (s_.globalType) {
    case eGlobalType::WL:
      return "English";
    case eGlobalType::CN:
      return "Chinese";
    default:
      return "Korean";
  }
}

// ---- package identifiers and files

std::string GlobalData::ApplicationIdentifierName(ApplicationIdentifier id) {
  // net.qvr.live.aos gives net_qvr_live_aos, the form in which table rows can name a build; a
  // build missing from the settings gives an empty text.
  for (const auto& [build, package] : GlobalBuildSettings::Current().PackageIdentifiers) {
    if (build == id) return Replace(package, '.', '_');
  }
  return {};
}

// Accepts a number or a build name, with blanks around it. The name is compared without regard to
// case but must use underscores, since only the stored identifier is converted.
std::optional<ApplicationIdentifier> GlobalData::ParseApplicationIdentifier(std::string_view text) {
  text = KVL::Ascii::Trim(text);
  if (text.empty()) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no leading plus sign, so it is skipped here. The number must reach the end of
  // the text: 7 is a number, while 7x goes on to the name search and fails there.
  if (const auto [ptr, ec] =
          std::from_chars(text.data() + (text.front() == '+' ? 1 : 0), end, value);
      ec == std::errc() && ptr == end) {
    // The range of a signed 16-bit number: 32767 passes and 32768 does not. A number in range is
    // returned even if no build carries it.
    if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
    return static_cast<ApplicationIdentifier>(value);
  }
  for (const auto& [build, package] : GlobalBuildSettings::Current().PackageIdentifiers) {
    if (KVL::Ascii::EqualsIgnoreCase(Replace(package, '.', '_'), text)) return build;
  }
  return std::nullopt;
}

std::string GlobalData::AppId2BundleId(ApplicationIdentifier id) {
  // Going through the name and back restores the identifier as long as it contains no underscore,
  // which holds for the default settings.
  return Replace(ApplicationIdentifierName(id), '_', '.');
}

ApplicationIdentifier GlobalData::BundleId2AppId(std::string_view bundle_id) {
  // An empty identifier means the editor without a warning; an unknown one also ends as the
  // editor, but is logged below.
  if (bundle_id.empty()) return Id::editor;
  // Dots become underscores on both sides, so either spelling of the identifier is found.
  const std::string name = Replace(std::string(bundle_id), '.', '_');
  for (const auto& [build, package] : GlobalBuildSettings::Current().PackageIdentifiers) {
    if (KVL::Ascii::EqualsIgnoreCase(Replace(package, '.', '_'), name)) return build;
  }
  Debug::LogWarning(KVL::Format(
      "GlobalData: the package identifier {0} names no build; running as editor.", bundle_id));
  return Id::editor;
}

std::string GlobalData::GetAndroidVersionCode() {
  const auto& info = BuildInformation();
  return info ? std::to_string(info->m_AOSLastBuildVersionCode) : std::string();
}

// Builds a path like folder/main.102030534.net.qvr.live.aos.obb from folder, version code and
// package. The result is empty when a player has no build information or no folder, and whether
// the file exists is not checked.
std::string GlobalData::GetAndroidOBBMainPath() {
  const bool editor = engine::Application::isEditor();
  const std::string code = editor ? std::string("editor") : GetAndroidVersionCode();
  if (code.empty()) return {};
  // The package name from the build information comes first; the identifier of the running build
  // is used when that is empty.
  const std::string package = !s_.androidPackageName.empty()
                                  ? s_.androidPackageName
                                  : AppId2BundleId(s_.applicationIdentifier);
  std::string folder;
  if (editor) {
    folder =
        (std::filesystem::path(WQX_Path::GetDocumentsFilePath()).parent_path() / "_obb_").string();
  } else if (s_.expansionFolder) {
    folder = s_.expansionFolder(package);
  }
  // Without an expansion folder (no native side, as on the desktop player) there is no file.
  if (folder.empty()) return {};
  return KVL::Format("{0}/main.{1}.{2}.obb", folder, code, package);
}

// ---- ports and tests

void GlobalData::SetBuildInfoLoader(BuildInfoLoader loader) {
  // Forgets the earlier answer, so the next question runs the new loader. Build, region, service
  // and store keep their values until Init runs again.
  s_.buildInfoLoader = std::move(loader);
  s_.buildInfoLoaded = false;
  s_.buildInfo.reset();
}

void GlobalData::SetSource(std::shared_ptr<const GlobalDataSource> source) {
  // Shares ownership with the caller; a null pointer brings the default source back.
  s_.source = std::move(source);
}

// The reference is good until the next SetSource or Reset, either of which can release the source
// behind it, so ask again instead of keeping it.
const GlobalDataSource& GlobalData::Source() {
  return s_.source ? *s_.source : DefaultSource();
}

void GlobalData::SetExpansionFolderSource(std::function<std::string(std::string_view)> source) {
  s_.expansionFolder = std::move(source);
}

void GlobalData::Reset() {
  // Drops the loader, the source and the expansion folder along with the values, so they have to
  // be installed again before Init. The property table is a separate instance and is not cleared
  // here.
  s_ = Static();
  ClearInstance();
}
