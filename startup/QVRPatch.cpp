#include "startup/QVRPatch.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/GlobalData.h"
#include "base/URLData.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_File.h"
#include "framework/core/WQX_Path.h"
#include "framework/core/WQX_XML.h"
#include "framework/core/WebRequest.h"
#include "kvl/data/AsciiText.h"
#include "kvl/data/Format.h"
#include "kvl/data/StringManager.h"
#include "startup/QVRBundleManager.h"
#include "startup/StartupPorts.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFontBundle = "a_font.qbundle";
constexpr std::string_view kBundleExtension = ".qbundle";

bool Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

using KVL::Ascii::Lower;

// Element children, comments and text left out.
template <class F>
void ForEachElement(pugi::xml_node node, F&& f) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element) f(child);
  }
}

std::optional<KVL::Version> VersionAttribute(pugi::xml_node node, const char* name) {
  const std::string text = WQX_XML::ParseAttribute(node, name, "");
  if (text.empty()) return std::nullopt;
  std::optional<KVL::Version> version = KVL::Version::TryParse(text);
  if (!version)
    Debug::LogWarning(KVL::Format("WQX_XML:Warning Only:{0}=\"{1}\" is no version", name, text));
  return version;
}

std::string WithSuffix(const std::string& base, bool use, int32_t number) {
  return use && number > 0 ? base + "/" + std::to_string(number) : base;
}

// CRC-32 (the zip polynomial) of a file read in 4096-byte blocks; none when it cannot be read.
std::optional<uint32_t> FileCrc32(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  uLong crc = crc32(0L, Z_NULL, 0);
  unsigned char block[4096];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0)
    crc = crc32(crc, block, static_cast<uInt>(got));
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return static_cast<uint32_t>(crc);
}

// A list is flat: Patch, List, entry, delta patch (a common list has no deltas). Deeper nesting
// is no list, and storing it would cost the square of its depth in indentation; the sizes bound
// what a server can make the client hold (real lists are a few thousand entries).
constexpr int kMainListDepth = 4;
constexpr int kCommonListDepth = 3;
constexpr int64_t kMaxListBytes = 8 * 1024 * 1024;
constexpr int kMaxListElements = 65536;

// Whether the elements below top nest at most maxDepth deep (top's element children at depth 1)
// and number at most kMaxListElements; else false with the reason. Walks without recursion.
bool CheckListShape(pugi::xml_node top, int maxDepth, std::string& error) {
  int depth = 1;
  int elements = 0;
  pugi::xml_node node = top.first_child();
  while (node) {
    if (node.type() == pugi::node_element) {
      if (depth > maxDepth) {
        error = KVL::Format("the list nests its elements deeper than {0} levels", maxDepth);
        return false;
      }
      if (++elements > kMaxListElements) {
        error = KVL::Format("the list has more than {0} elements", kMaxListElements);
        return false;
      }
      if (pugi::xml_node child = node.first_child()) {
        node = child;
        ++depth;
        continue;
      }
    }
    while (node != top && !node.next_sibling()) {
      node = node.parent();
      --depth;
    }
    if (node == top) break;
    node = node.next_sibling();
  }
  return true;
}

}  // namespace

// ---- names ----

namespace {

// The region's file name of a list: CN, WL, or any other region.
std::string ByRegion(const char* cn, const char* wl, const char* other) {
  switch (GlobalData::g_GlobalType()) {
    case eGlobalType::CN:
      return cn;
    case eGlobalType::WL:
      return wl;
    default:
      return other;
  }
}

}  // namespace

std::string QVRPatch::PATCH_FILE_NAME() {
  return ByRegion("qvrpatchcn.xml", "qvrpatchwl.xml", "qvrpatch2.xml");
}

std::string QVRPatch::COMMON_FILE_NAME() {
  return ByRegion("qvrpatchcommoncn.xml", "qvrpatchcommonwl.xml", "qvrpatchcommon2.xml");
}

QVRPatch::QVRPatch() = default;
QVRPatch::~QVRPatch() = default;

std::string QVRPatch::DataFolder() const {
  return mDataFolder.empty() ? URLData::GetDataFilePath() : mDataFolder;
}

void QVRPatch::ResetState() {
  mPrevList.clear();
  mNewList.clear();
  mPatchFailList.clear();
  mBaseURL.clear();
  mURLSuffixUse = false;
  mShowDownloadedSize = true;
  mLastBuildNum = 0;
  mCommonURL.clear();
  mCommonBaseURL.clear();
  mCommonVersionURLUse = false;
  mMarketPatchInfoURL.clear();
  mAlertSize = 0;
  mChecksumType = eCheckSumType::None;
  mRequireForce = true;
  mPatchOptionFlags = ePatchOptionFlag::None;
  mPatchVersion.reset();
  mPrevPatchVersion.reset();
  mClientVersion.reset();
  mClientLink.clear();
  mClientDownloadMessage.clear();
  mNewXmlDoc.reset();
  mCommonXmlDoc.reset();
  mNoticeInfo.reset();
  mWaitingInfo.reset();
  mOBBPrevInfo.reset();
  mOBBInfo.reset();
  mCount = mTotalCount = 0;
  mTotalDownloadSize = mDownloadedSize = 0;
  mIsFullPatch = mIsCommonFullPatch = false;
  mPatchDownloadCallback = nullptr;
  mPatchCallback = nullptr;
  mPatchCompleteCallback = nullptr;
  mDiskFullException.clear();
  mWaitDownload = false;
  mDeleteFileList.clear();
  mPendingReloadFlags = eReloadFlag::None;
  mStreamingPatchType = eStreamingPatchType::None;
  mFetchFailed = false;
  mFetchFailure = FetchFailure::None;
  mDiskFullFile.clear();
  mDataFolder.clear();
}

// ---- the fetch ----

engine::Task QVRPatch::Begin(bool recovery_mode, delegatePatchDownloadCallback callback,
                             delegatePatchDownloadCallback streaming_patch_callback) {
  (void)streaming_patch_callback;  // the streaming mode is always None: nothing is copied
  mInfoHTTPRequest = false;
  ResetState();
  mPatchDownloadCallback = std::move(callback);
  mIsRecoveryMode = recovery_mode;
  mDataFolder = URLData::GetDataFilePath();
  LoadStoredLists();

  WebRequest::Settings& http = WebRequest::settings();
  http.connectTimeoutMs = 5000;
  // A transfer that moves nothing for 120 s ends; a cap on the whole transfer would fail every
  // large download on a slow line.
  http.lowSpeedLimitBytesPerSecond = 1;
  http.lowSpeedTimeSeconds = 120;

  co_await RequestList(StartupPorts::PatchURL() + "/" + PATCH_FILE_NAME(), 0);
  if (mFetchFailed) co_return;
  if (!mMarketPatchInfoURL.empty()) {
    mNewList.clear();
    co_await RequestList(mMarketPatchInfoURL, 1);
    if (mFetchFailed) co_return;
  }
  if (!mCommonURL.empty()) co_await RequestList(mCommonURL, 2);
}

void QVRPatch::LoadStoredLists() {
  const std::string path = WQX_Path::GetDocumentsFilePath(PATCH_FILE_NAME());
  if (!Exists(path)) return;
  const std::string text = WQX_XML::LoadXmlFromFile(path);
  if (text.empty()) {
    Debug::LogWarning("QVRPatch:prev download info load failed:" + WQX_XML::GetErrorString());
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) Debug::LogWarning("QVRPatch:" + ec.message());
    return;
  }
  std::string error;
  const std::unique_ptr<pugi::xml_document> doc = WQX_XML::SafeLoad(text);
  if (!doc || !ReadPatchList(doc->child("Patch"), true, error)) {
    Debug::LogWarning("QVRPatch:prev download info read failed:" +
                      (doc ? error : std::string("no XML")));
    mPrevPatchVersion.reset();
    mPrevList.clear();
    return;
  }
  const std::string commonPath = WQX_Path::GetDocumentsFilePath(COMMON_FILE_NAME());
  if (!Exists(commonPath)) {
    mIsCommonFullPatch = true;
    return;
  }
  if (const std::unique_ptr<pugi::xml_document> common =
          WQX_XML::SafeLoad(WQX_XML::LoadXmlFromFile(commonPath)))
    ReadCommonPatchList(common->child("PatchCommon"), true);
}

engine::Task QVRPatch::RequestList(std::string url, int tag) {
  mInfoHTTPRequest = true;
  std::unique_ptr<WebRequest> request = WebRequest::Get(url, kMaxListBytes);
  for (;;) {
    request->Poll();
    if (request->isDone()) break;
    const float progress = request->progress() * 0.5f;
    ReportFetch(false, tag == 2 ? 0.5f + progress : progress, "");
    co_await engine::NextFrame{};
  }
  mInfoHTTPRequest = false;
  if (!request->error().empty()) {
    mFetchFailed = true;
    const long status = request->responseCode();
    mFetchFailure = status >= 400         ? FetchFailure::Refused
                    : request->timedOut() ? FetchFailure::Silent
                                          : FetchFailure::Unreachable;
    std::string message = request->error();
    const std::string code = std::to_string(status);
    if (status >= 400 && message.starts_with(code))
      message = message.substr(std::min(message.size(), code.size() + 1));
    ReportFetch(
        false, 0.0f,
        status >= 400 ? KVL::Format("{0}({1})", code, message) : "[Error] " + request->error());
    co_return;
  }
  HandleListAnswer(tag, request->text());
}

void QVRPatch::HandleListAnswer(int tag, const std::string& body) {
  if (tag == 2) {
    if (!body.empty()) {
      auto doc = std::make_unique<pugi::xml_document>();
      const pugi::xml_parse_result parsed = doc->load_string(body.c_str(), pugi::parse_default);
      std::string error;
      if (!parsed) {
        Debug::LogWarning(KVL::Format("QVRPatch:common list is no XML: {0}", parsed.description()));
      } else if (!CheckListShape(*doc, kCommonListDepth, error)) {
        Debug::LogWarning("QVRPatch:common list refused: " + error);
      } else if (ReadCommonPatchList(doc->child("PatchCommon"), false)) {
        mCommonXmlDoc = std::move(doc);
      }
    }
    ReportFetch(true, 1.0f, "");
    return;
  }
  auto doc = std::make_unique<pugi::xml_document>();
  const pugi::xml_parse_result parsed = doc->load_string(body.c_str(), pugi::parse_default);
  std::string error = parsed ? std::string() : parsed.description();
  if (!parsed || !CheckListShape(*doc, kMainListDepth, error) ||
      !ReadPatchList(doc->child("Patch"), false, error)) {
    Debug::LogWarning("QVRPatch:" + error);
    mFetchFailed = true;
    mFetchFailure = FetchFailure::Unreadable;
    ReportFetch(false, 0.0f, KVL::Format("CODE:{0}", error));
    return;
  }
  mNewXmlDoc = std::move(doc);
  PATCH_VERSION = mPatchVersion;
  if (!mPrevPatchVersion || mPrevPatchVersion != mPatchVersion || mPrevList.empty()) {
    mIsFullPatch = HasFullPatchEntry(false);
    mIsCommonFullPatch = HasFullPatchEntry(true);
  }
  const bool marketDue = tag == 0 && !mMarketPatchInfoURL.empty();
  if (!marketDue && mCommonURL.empty()) ReportFetch(true, 1.0f, "");
}

void QVRPatch::ReportFetch(bool complete, float progress, const std::string& error) const {
  if (mPatchDownloadCallback) mPatchDownloadCallback(complete, progress, error);
}

// ---- list reading ----

bool QVRPatch::ReadPatchList(pugi::xml_node root, bool stored, std::string& error) {
  if (!root) {
    error = "the list has no Patch element";
    return false;
  }
  if (!CheckListShape(root, kMainListDepth - 1, error)) return false;
  const std::string base = WQX_XML::ParseAttribute(root, "BaseURL", "");
  const std::optional<KVL::Version> version = VersionAttribute(root, "Version");
  const bool urlSuffix = WQX_XML::ParseAttribute(root, "URLSuffix", false);
  if (stored) {
    mPrevPatchVersion = version;
  } else {
    mBaseURL = base;
    mPatchVersion = version;
    mURLSuffixUse = urlSuffix;
    mAlertSize = WQX_XML::ParseAttribute(root, "Alert", int32_t{0});
    mShowDownloadedSize = WQX_XML::ParseAttribute(root, "ShowDownSize", true);
    mLastBuildNum = WQX_XML::ParseAttribute(root, "Build", int32_t{0});
    mClientVersion = VersionAttribute(root, "ClientVersion");
    mClientLink = WQX_XML::ParseAttribute(root, "ClientLink", "");
    mClientDownloadMessage =
        KVL::ReplaceLineBreaks(WQX_XML::ParseAttribute(root, "DownloadMessage", ""));
    const bool recovery = WQX_XML::ParseAttribute(root, "RecoveryResource", true);
    if (StartupPorts::App().setRecoveryResourceEnabled)
      StartupPorts::App().setRecoveryResourceEnabled(recovery);
    mChecksumType = WQX_XML::ParseAttribute(root, "Checksum", eCheckSumType::None);
    mRequireForce = WQX_XML::ParseAttribute(root, "RequireForce", true);
    mPatchOptionFlags = WQX_XML::ParseAttribute(root, "OptionFlags", ePatchOptionFlag::None);

    // Market mode: from MarketVer on, or from MarketRev on.
    const std::optional<KVL::Version> marketVer = VersionAttribute(root, "MarketVer");
    const int32_t marketRev = WQX_XML::ParseAttribute(root, "MarketRev", int32_t{0});
    const bool market = (marketVer && GlobalData::VERSION() >= *marketVer) ||
                        (marketRev > 0 && GlobalData::XBUILD_REVISION() >= marketRev);
    const pugi::xml_node dataURL = root.child("DataURL");
    const std::string common = WQX_XML::ParseAttribute(dataURL, "Common", "");
    std::string host;
    int32_t port = 0;
    if (market) {
      host = WQX_XML::ParseAttribute(root, "MarketHost", "");
      port = WQX_XML::ParseAttribute(root, "MarketPort", int32_t{0});
      mBaseURL = WQX_XML::ParseAttribute(root, "MarketBaseURL", base);
      mMarketPatchInfoURL = WQX_XML::ParseAttribute(root, "MarketPatchInfo", "");
      mCommonURL = WQX_XML::ParseAttribute(dataURL, "MarketCommon", common);
    } else {
      host = WQX_XML::ParseAttribute(root, "LiveHost", "");
      port = WQX_XML::ParseAttribute(root, "LivePort", int32_t{0});
      mMarketPatchInfoURL.clear();
      mCommonURL = common;
    }
    if (host.empty() || port < 1) {
      host.clear();
      port = 0;
    }
    if (StartupPorts::Network().setCustomLoginHost)
      StartupPorts::Network().setCustomLoginHost(host, port);

    mNoticeInfo.reset();
    if (const pugi::xml_node message = root.child("Notice").child("Message")) {
      PatchNoticeInfo notice{KVL::ReplaceLineBreaks(message.text().as_string()),
                             WQX_XML::ParseAttribute(message, "URL", "")};
      if (notice.IsValid()) mNoticeInfo = std::move(notice);
    }
    mWaitingInfo.reset();
    if (const pugi::xml_node waiting = root.child("Waiting")) {
      PatchWaitingInfo info;
      info.WaitType = WQX_XML::ParseAttribute(waiting, "WaitType", eQVRPatch_WaitingType::None);
      info.BaseURL = WQX_XML::ParseAttribute(waiting, "BaseURL", "");
      ForEachElement(waiting, [&](pugi::xml_node data) {
        if (std::string_view(data.name()) != "Data") return;
        PatchWaitingInfo::WaitValueData value;
        value.Value = WQX_XML::ParseAttribute(data, "Value", "");
        value.ShowTime = WQX_XML::ParseAttribute(data, "ShowTime", 2.0f);
        value.URL = WQX_XML::ParseAttribute(data, "URL", info.BaseURL);
        if (!value.Value.empty() && value.ShowTime > 0)
          info.ValueDataList.push_back(std::move(value));
      });
      if (info.WaitType != eQVRPatch_WaitingType::None && !info.BaseURL.empty() &&
          !info.ValueDataList.empty())
        mWaitingInfo = std::move(info);
    }
  }
  std::unique_ptr<PatchOBBInfo>& obb = stored ? mOBBPrevInfo : mOBBInfo;
  obb.reset();
  if (const pugi::xml_node element = root.child("OBB")) {
    auto info = std::make_unique<PatchOBBInfo>(element);
    if (!info->URL.empty()) obb = std::move(info);
  }

  EntryList& list = stored ? mPrevList : mNewList;
  const std::string listBase = stored ? base : mBaseURL;
  ForEachElement(root.child("List"), [&](pugi::xml_node node) {
    auto entry = std::make_shared<PatchInfo>();
    ReadEntry(node, *entry, listBase, urlSuffix, false, false, nullptr);
    if (entry->FileSize < 1) return;  // dropped with its deltas
    ForEachElement(node, [&](pugi::xml_node deltaNode) {
      auto delta = std::make_unique<PatchInfo>();
      ReadEntry(deltaNode, *delta, listBase, urlSuffix, false, false, entry.get());
      entry->AddDelta(std::move(delta));
    });
    list.push_back(std::move(entry));
  });
  return true;
}

bool QVRPatch::ReadCommonPatchList(pugi::xml_node root, bool stored) {
  const pugi::xml_node listNode = root.child("List");
  if (!root || !listNode) return false;
  if (std::string error; !CheckListShape(root, kCommonListDepth - 1, error)) {
    Debug::LogWarning("QVRPatch:common list refused: " + error);
    return false;
  }
  const std::string base = WQX_XML::ParseAttribute(root, "BaseURL", "");
  const bool versionURL = WQX_XML::ParseAttribute(root, "VerURL", false);
  if (!stored) {
    mCommonBaseURL = base;
    mCommonVersionURLUse = versionURL;
  }
  EntryList& list = stored ? mPrevList : mNewList;
  ForEachElement(listNode, [&](pugi::xml_node node) {
    auto entry = std::make_shared<PatchInfo>();
    ReadEntry(node, *entry, base, false, versionURL, true, nullptr);
    list.push_back(std::move(entry));
  });
  return true;
}

void QVRPatch::ReadEntry(pugi::xml_node node, PatchInfo& entry, const std::string& base,
                         bool suffixByBuild, bool suffixByVersion, bool common, PatchInfo* owner) {
  entry.mPatchRoot = this;
  entry.PatchType = WQX_XML::ParseAttribute(node, "PatchType",
                                            owner ? eQVRPatchType::Download : eQVRPatchType::None);
  entry.ApplyType = WQX_XML::ParseAttribute(node, "ApplyType", eQVRPatch_ApplyType::None);
  entry.FileName = WQX_XML::ParseAttribute(node, "FileName", "");
  entry.ID = WQX_XML::ParseAttribute(node, "ID", entry.FileName);
  entry.Location =
      WQX_XML::ParseAttribute(node, "Location", owner ? owner->Location : std::string());
  entry.Version = WQX_XML::ParseAttribute(node, "Version", int32_t{1});
  entry.BuildNum = WQX_XML::ParseAttribute(node, "Build", int32_t{0});
  entry.Encrypted = WQX_XML::ParseAttribute(node, "Encrypt", false);
  entry.IsRequire = owner ? owner->IsRequire : WQX_XML::ParseAttribute(node, "Require", false);
  entry.ArchiveExt = WQX_XML::ParseAttribute(node, "ArchiveExt", "");
  entry.MinClient = VersionAttribute(node, "MinClient");
  entry.MinBuildNum = WQX_XML::ParseAttribute(node, "MinBuild", int32_t{0});
  entry.MinRevision = WQX_XML::ParseAttribute(node, "MinRevision", int32_t{0});
  entry.FileSize = WQX_XML::ParseAttribute(node, "FileSize", int32_t{0});
  entry.CompressedFileSize = WQX_XML::ParseAttribute(node, "CompressedFileSize", int32_t{0});
  entry.MD5Hash = WQX_XML::ParseAttribute(node, "MD5Hash", "");
  entry.FileCRC = WQX_XML::ParseAttribute(node, "FileCRC", uint32_t{0});
  entry.AutoRecovery = WQX_XML::ParseAttribute(node, "AutoRecovery", false);
  entry.BundleCRC = WQX_XML::ParseAttribute(node, "BundleCRC", uint32_t{0});
  const std::string url = WQX_XML::ParseAttribute(node, "Url", "");
  entry.DownloadURL = !url.empty() ? url
                      : common     ? WithSuffix(base, suffixByVersion, entry.Version)
                                   : WithSuffix(base, suffixByBuild, entry.BuildNum);
  entry.IsCommonPatch = common;
  entry.IsDeltaPatch = owner != nullptr;
  entry.MainPatchInfo = owner;
}

bool QVRPatch::HasFullPatchEntry(bool common) const {
  return std::any_of(mNewList.begin(), mNewList.end(), [&](const auto& entry) {
    return entry->IsCommonPatch == common && entry->ApplyType == eQVRPatch_ApplyType::FullPatch;
  });
}

// ---- verdicts and checksums ----

bool QVRPatch::HasPatch() const {
  return !HasOptionFlag(ePatchOptionFlag::SeqLegacy) && !mNewList.empty();
}

bool QVRPatch::InFullPatchMode(const PatchInfo& entry) const {
  return entry.IsCommonPatch ? mIsCommonFullPatch : mIsFullPatch;
}

bool QVRPatch::IsIgnoreVersion(const PatchInfo& entry) const {
  if (!entry.MinClient) return false;
  const KVL::Version& app = GlobalData::VERSION();
  if (app > *entry.MinClient) return true;
  const bool same = app == *entry.MinClient;
  if (entry.MinBuildNum > 0 && same && entry.MinBuildNum < GlobalData::BUILD_NUMBER()) return true;
  if (entry.MinRevision > 0 && same && entry.MinRevision < GlobalData::XBUILD_REVISION())
    return true;
  return false;
}

const PatchInfo* QVRPatch::FindStoredEntry(const PatchInfo& entry) const {
  const bool byFileName = entry.IsCommonPatch && entry.ApplyType == eQVRPatch_ApplyType::Localize;
  for (const auto& stored : mPrevList) {
    if (stored->IsCommonPatch != entry.IsCommonPatch || stored->ID != entry.ID) continue;
    if (byFileName && stored->FileName != entry.FileName) continue;
    return stored.get();
  }
  return nullptr;
}

int32_t QVRPatch::StoredVersion(const PatchInfo& entry) const {
  const PatchInfo* stored = FindStoredEntry(entry);
  return stored != nullptr ? stored->Version : 0;
}

eIsNewVerionType QVRPatch::IsNewVersion(const PatchInfo& entry, bool& exist_check) const {
  exist_check = false;
  if (InFullPatchMode(entry) && entry.Version == 1) return eIsNewVerionType::None;
  if (IsIgnoreVersion(entry)) return eIsNewVerionType::RemoveOld;
  if (!mPrevPatchVersion || (mPatchVersion && *mPatchVersion > *mPrevPatchVersion)) {
    exist_check = true;
    return eIsNewVerionType::PatchNew;
  }
  const PatchInfo* stored = FindStoredEntry(entry);
  if (stored == nullptr || !entry.CheckExists()) {
    exist_check = true;
    return eIsNewVerionType::PatchNew;
  }
  if (stored->ArchiveExt != entry.ArchiveExt) return eIsNewVerionType::PatchNew;
  if (stored->Version < entry.Version) {
    exist_check = true;
    return entry.HasDeltaPatch() ? eIsNewVerionType::PatchDelta : eIsNewVerionType::PatchNew;
  }
  bool verify = mIsRecoveryMode;
  if (!verify && entry.AutoRecovery && StartupPorts::Save().assetbundleFailedList) {
    const std::vector<std::string> failed = StartupPorts::Save().assetbundleFailedList();
    verify = std::find(failed.begin(), failed.end(), entry.GetFilePath()) != failed.end();
  }
  if (!verify) return eIsNewVerionType::None;
  return ChecksumFile(entry.GetFilePath(), entry) ? eIsNewVerionType::None
                                                  : eIsNewVerionType::PatchNew;
}

bool QVRPatch::ChecksumFile(const std::string& path, const PatchInfo& entry) const {
  if (!Exists(path)) return false;
  // An entry without the list's checksum is held to its size, so a server cannot install any
  // file at all by leaving the checksum out.
  const auto sizeMatches = [&] {
    if (entry.FileSize < 1) return true;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return !ec && size == static_cast<uintmax_t>(entry.FileSize);
  };
  switch (mChecksumType) {
    case eCheckSumType::MD5:
      // A file that cannot be read fails the check (WQX_File reports why).
      return entry.MD5Hash.empty() ? sizeMatches() : WQX_File::MD5HashCheck(path, entry.MD5Hash);
    case eCheckSumType::CRC: {
      if (entry.FileCRC == 0) return sizeMatches();
      const std::optional<uint32_t> crc = FileCrc32(path);
      if (!crc) {
        Debug::LogWarning("QVRPatch:ChecksumFile cannot read " + path);
        return false;
      }
      return *crc == entry.FileCRC;
    }
    case eCheckSumType::None:
    default:
      return sizeMatches();
  }
}

bool QVRPatch::CheckFileListNotExist() const {
  if (mPrevList.empty() || mPrevList.size() != mNewList.size()) return false;
  for (size_t i = 0; i < mPrevList.size(); ++i) {
    if (!mPrevList[i]->Equals(*mNewList[i])) return false;
  }
  // A full-patch archive is unpacked and deleted, never kept: its absence says nothing.
  return std::any_of(mPrevList.begin(), mPrevList.end(), [&](const auto& stored) {
    return stored->ApplyType != eQVRPatch_ApplyType::FullPatch && !IsIgnoreVersion(*stored) &&
           !stored->CheckExists();
  });
}

void QVRPatch::Clear() {
  ResetState();
  if (StartupPorts::Save().clearAssetbundleFailedList)
    StartupPorts::Save().clearAssetbundleFailedList();
}

void QVRPatch::DeleteFailedFile() {
  for (const auto& entry : mPatchFailList) {
    std::error_code ec;
    const std::string path = entry->GetFilePath();
    if (!path.empty()) fs::remove(path, ec);
  }
}

// ---- the pass ----

void QVRPatch::Report(int32_t count, int32_t total, float progress, int32_t index,
                      eQVRPatch_ApplyState state) const {
  if (mPatchCallback)
    mPatchCallback(count, total, progress, index, state, mTotalDownloadSize, mDownloadedSize,
                   mShowDownloadedSize);
}

void QVRPatch::AddFailed(PatchInfo& entry) {
  entry.IsFailed = true;
  for (const auto& failed : mPatchFailList) {
    if (failed.get() == &entry) return;
  }
  if (std::shared_ptr<PatchInfo> shared = entry.weak_from_this().lock())
    mPatchFailList.push_back(std::move(shared));
}

void QVRPatch::OnDownloadCallback(float progress, PatchInfo& entry, const std::string& error,
                                  eQVRPatch_ApplyState state) {
  if (!error.empty() && mDiskFullException.empty() &&
      Lower(error).find("disk full") != std::string::npos) {
    // The stage tag of the entry's report ("[Processing] ") is the log's, not the message's.
    const bool tagged = error.starts_with('[') && error.find("] ") != std::string::npos;
    mDiskFullException = tagged ? error.substr(error.find("] ") + 2) : error;
    mDiskFullFile = entry.FileName.empty() ? entry.ID : entry.FileName;
  }
  const bool fullPatch = entry.ApplyType == eQVRPatch_ApplyType::FullPatch;
  const int32_t count = fullPatch ? entry.SubCount : mCount;
  const int32_t total = fullPatch ? entry.SubTotalCount : mTotalCount;
  const int32_t index = fullPatch ? (entry.IsCommonPatch ? 2 : 1) : 0;
  if (!error.empty()) {
    mDownloadedSize += entry.DownSize();
    Debug::LogWarning(KVL::Format("download fail {0}-{1}", entry.FileName, error));
    PatchInfo& owner =
        entry.IsDeltaPatch && entry.MainPatchInfo != nullptr ? *entry.MainPatchInfo : entry;
    entry.IsFailed = true;
    AddFailed(owner);
    return;
  }
  // A finished file counts once, whether or not a worker applied it.
  const bool finished =
      progress >= 1.0f && (state == eQVRPatch_ApplyState::ApplyFinished || !entry.StartedWorker());
  if (finished) {
    mDownloadedSize += entry.DownSize();
    Report(count, total, 1.0f, index, state);
    return;
  }
  if (mPatchCallback)
    mPatchCallback(count, total, progress, index, state, mTotalDownloadSize,
                   mDownloadedSize + entry.DownSize(), mShowDownloadedSize);
}

bool QVRPatch::CheckDiskFull() {
  if (mDiskFullException.empty()) return false;
  const std::string error = std::string(DISKFULL_PREFIX) + mDiskFullException;
  mDiskFullException.clear();
  if (mPatchCompleteCallback) mPatchCompleteCallback(error, false);
  return true;
}

void QVRPatch::CollectDataFolder() {
  mDeleteFileList.clear();
  std::error_code ec;
  const fs::path folder = DataFolder();
  if (!fs::is_directory(folder, ec)) return;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) && !it->is_symlink(ec)) continue;
    DeleteFileInfo info;
    info.m_FullPath = it->path().string();
    info.m_KeyName = it->path().lexically_relative(folder).generic_string();
    mDeleteFileList.push_back(std::move(info));
  }
}

engine::Task QVRPatch::CheckPatchInfo(delegatePatchCallback callback,
                                      delegatePatchComplete complete,
                                      delegatePatchSizeCheck patchSizeCheck,
                                      delegatePatchDownloadCallback streaming_patch_callback) {
  (void)streaming_patch_callback;  // the streaming mode is always None
  mWaitDownload = false;
  mPatchCallback = std::move(callback);
  mPatchCompleteCallback = std::move(complete);
  if (mDataFolder.empty()) mDataFolder = URLData::GetDataFilePath();
  CollectDataFolder();

  // 1. Verdicts and the size of the work.
  mCount = mTotalCount = 0;
  mTotalDownloadSize = mDownloadedSize = 0;
  bool hasWork = false;
  for (size_t i = 0; i < mNewList.size(); ++i) {
    PatchInfo& entry = *mNewList[i];
    bool existCheck = false;
    eIsNewVerionType verdict = IsNewVersion(entry, existCheck);
    const bool fullPatch = entry.ApplyType == eQVRPatch_ApplyType::FullPatch;
    if (verdict == eIsNewVerionType::PatchNew || verdict == eIsNewVerionType::PatchDelta ||
        fullPatch) {
      if (existCheck && entry.CheckExists() && entry.FileCRC != 0 &&
          ChecksumFile(entry.GetFilePath(), entry)) {
        verdict = eIsNewVerionType::None;  // already up to date
      } else {
        if (existCheck && !entry.CheckExists()) existCheck = false;
        // A full-patch archive is downloaded only in full-patch mode, so only then is it work.
        if (!fullPatch || InFullPatchMode(entry)) {
          if (verdict == eIsNewVerionType::PatchDelta) {
            const int32_t stored = StoredVersion(entry);
            for (const auto& delta : entry.DeltaPatchList()) {
              if (delta->Version > stored) mTotalDownloadSize += delta->CompressedFileSize;
            }
          } else {
            mTotalDownloadSize += entry.CompressedFileSize;
          }
          hasWork = true;
          if (!fullPatch) ++mTotalCount;
        }
      }
    }
    entry.RuntimeIsNewVersionType = verdict;
    if (mIsRecoveryMode || existCheck) {
      if (mPatchCallback)
        mPatchCallback(static_cast<int32_t>(i + 1), static_cast<int32_t>(mNewList.size()), 1.0f, 0,
                       eQVRPatch_ApplyState::RecoveryCheck, mTotalDownloadSize, 0, false);
      co_await engine::NextFrame{};
    }
  }

  // 2. The size alert.
  if (hasWork) {
    if (patchSizeCheck) patchSizeCheck(mTotalDownloadSize, mTotalDownloadSize >= mAlertSize);
    while (mWaitDownload) co_await engine::NextFrame{};
  }

  // 3. Full-patch archives first, main then common.
  for (const bool common : {false, true}) {
    bool& mode = common ? mIsCommonFullPatch : mIsFullPatch;
    if (!mode) continue;
    const auto found = std::find_if(mNewList.begin(), mNewList.end(), [&](const auto& entry) {
      return entry->IsCommonPatch == common && entry->ApplyType == eQVRPatch_ApplyType::FullPatch;
    });
    if (found == mNewList.end()) {
      mode = false;
      continue;
    }
    const int32_t index = common ? 2 : 1;
    Report(0, 1, 0.0f, index, eQVRPatch_ApplyState::Download);
    co_await engine::NextFrame{};
    const std::shared_ptr<PatchInfo> entry = *found;
    co_await entry->Download(
        [this](float p, PatchInfo& e, const std::string& error, eQVRPatch_ApplyState s) {
          OnDownloadCallback(p, e, error, s);
        });
    if (CheckDiskFull()) co_return;
    Report(1, 1, 1.0f, index, eQVRPatch_ApplyState::Download);
  }

  // 4. Every other entry, in list order.
  bool fontReload = false;
  mCount = 0;
  for (const std::shared_ptr<PatchInfo>& entryPtr : EntryList(mNewList)) {
    PatchInfo& entry = *entryPtr;
    if (entry.ApplyType == eQVRPatch_ApplyType::FullPatch) continue;
    const eIsNewVerionType verdict = entry.RuntimeIsNewVersionType;
    const bool work =
        verdict == eIsNewVerionType::PatchNew || verdict == eIsNewVerionType::PatchDelta;
    if (work) ++mCount;
    Report(mCount, mTotalCount, 0.0f, 0, eQVRPatch_ApplyState::Download);
    if (verdict == eIsNewVerionType::PatchDelta) {
      co_await PatchDeltaChain(entry);
      if (CheckDiskFull()) co_return;
    } else if (verdict == eIsNewVerionType::PatchNew) {
      co_await entry.Download(
          [this](float p, PatchInfo& e, const std::string& error, eQVRPatch_ApplyState s) {
            OnDownloadCallback(p, e, error, s);
          });
      if (CheckDiskFull()) co_return;
    }
    if (work) {
      if (!ChecksumFile(entry.GetFilePath(), entry)) {
        AddFailed(entry);
      } else if (!entry.IsFailed && entry.FileName == kFontBundle) {
        fontReload = true;
      }
    }
    Report(mCount, mTotalCount, 1.0f, 0, eQVRPatch_ApplyState::Download);
    if (verdict != eIsNewVerionType::RemoveOld) {
      const std::string key = Lower(entry.KeyName());
      std::erase_if(mDeleteFileList,
                    [&](const DeleteFileInfo& file) { return Lower(file.m_KeyName) == key; });
    }
  }

  // A common list that was due but could not be read (empty, no XML, no list) says nothing of
  // the common files: they stay with the stored common list it is compared against next time.
  if (!mCommonURL.empty() && !mCommonXmlDoc) {
    for (const auto& stored : mPrevList) {
      if (!stored->IsCommonPatch) continue;
      const std::string key = Lower(stored->KeyName());
      std::erase_if(mDeleteFileList,
                    [&](const DeleteFileInfo& file) { return Lower(file.m_KeyName) == key; });
    }
  }

  // 5. Unclaimed files go; their paths say what to reload.
  co_await engine::NextFrame{};
  eReloadFlag flags = eReloadFlag::None;
  for (const DeleteFileInfo& file : mDeleteFileList) {
    std::error_code ec;
    fs::remove(file.m_FullPath, ec);
    if (ec) {
      Debug::LogWarning(
          KVL::Format("QVRPatch:delete {0} failed: {1}", file.m_FullPath, ec.message()));
      continue;
    }
    const std::string lower = Lower(file.m_FullPath);
    if (lower.find("config") != std::string::npos) flags = flags | eReloadFlag::Config;
    if (lower.find("localize") != std::string::npos) flags = flags | eReloadFlag::Localize;
  }
  mDeleteFileList.clear();
  if (!HasFlag(flags, eReloadFlag::Localize) && fontReload) flags = flags | eReloadFlag::Font;
  OnPatchComplete(flags);
}

engine::Task QVRPatch::PatchDeltaChain(PatchInfo& entry) {
  const std::string file = entry.GetFilePath();
  // What an interrupted chain left behind is no basis for this one.
  if (!file.empty()) {
    std::error_code ec;
    const fs::path folder = fs::path(file).parent_path();
    const std::string stale = fs::path(file).filename().string() + ".patched";
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().filename().string().starts_with(stale)) fs::remove(it->path(), ec);
    }
  }
  const int32_t stored = StoredVersion(entry);
  for (const auto& delta : entry.DeltaPatchList()) {
    if (delta->Version <= stored) continue;
    co_await delta->Download(
        [this](float p, PatchInfo& e, const std::string& error, eQVRPatch_ApplyState s) {
          OnDownloadCallback(p, e, error, s);
        });
    if (!mDiskFullException.empty()) co_return;  // the caller stops the pass
    if (entry.IsFailed) break;
  }
  if (entry.IsFailed) co_return;
  const std::string patched = file + ".patched";
  std::error_code ec;
  if (!Exists(patched)) {
    Debug::LogWarning(KVL::Format("QVRPatch:{0} has no delta above version {1}", entry.ID, stored));
    AddFailed(entry);
  } else if (!ChecksumFile(patched, entry)) {
    Debug::LogWarning(KVL::Format("QVRPatch:the patched {0} does not pass its check", entry.ID));
    fs::remove(patched, ec);
    AddFailed(entry);
  } else if (fs::rename(patched, file, ec); ec) {
    Debug::LogWarning(KVL::Format("QVRPatch:moving {0} failed: {1}", patched, ec.message()));
    AddFailed(entry);
  }
}

engine::Task QVRPatch::RetryDownload(delegatePatchCallback callback,
                                     delegatePatchComplete complete) {
  mWaitDownload = false;
  mPatchCallback = std::move(callback);
  mPatchCompleteCallback = std::move(complete);
  if (mDataFolder.empty()) mDataFolder = URLData::GetDataFilePath();
  const EntryList retry = std::move(mPatchFailList);
  mPatchFailList.clear();
  mTotalCount = static_cast<int32_t>(retry.size());
  mTotalDownloadSize = 0;
  for (const auto& entry : retry) mTotalDownloadSize += entry->CompressedFileSize;
  mDownloadedSize = 0;
  mCount = 0;
  for (const std::shared_ptr<PatchInfo>& entryPtr : retry) {
    PatchInfo& entry = *entryPtr;
    ++mCount;
    entry.IsFailed = false;
    Report(mCount, mTotalCount, 0.0f, 0, eQVRPatch_ApplyState::Download);
    bool existCheck = false;
    const bool fullPatch = entry.ApplyType == eQVRPatch_ApplyType::FullPatch;
    const eIsNewVerionType verdict = IsNewVersion(entry, existCheck);
    // A failed full-patch archive is retried too: skipping it would pass its files for installed.
    if (fullPatch || verdict == eIsNewVerionType::PatchNew ||
        verdict == eIsNewVerionType::PatchDelta) {
      co_await entry.Download(
          [this](float p, PatchInfo& e, const std::string& error, eQVRPatch_ApplyState s) {
            OnDownloadCallback(p, e, error, s);
          });
      if (CheckDiskFull()) co_return;
      if (!fullPatch && !ChecksumFile(entry.GetFilePath(), entry)) AddFailed(entry);
    }
    Report(mCount, mTotalCount, 1.0f, 0, eQVRPatch_ApplyState::Download);
  }
  co_await engine::NextFrame{};
  // Entries that failed again stay in the failure list: the completion reports them.
  OnPatchComplete(eReloadFlag::None);
}

void QVRPatch::OnPatchComplete(eReloadFlag flags) {
  std::string error;
  bool retry = false;
  if (!mPatchFailList.empty()) {
    for (const auto& entry : mPatchFailList) {
      error += "\n" + entry->ID;
      retry = retry || entry->IsRequire;
    }
    mPendingReloadFlags = mPendingReloadFlags | flags;
  } else {
    flags = flags | std::exchange(mPendingReloadFlags, eReloadFlag::None);
    if (mNewXmlDoc &&
        !WQX_XML::SaveXmlDocToFile(WQX_Path::GetDocumentsFilePath(PATCH_FILE_NAME()), *mNewXmlDoc))
      Debug::LogWarning("QVRPatch:the patch list could not be stored");
    for (const auto& entry : mNewList) {
      if (!entry->FileName.ends_with(kBundleExtension) || entry->BundleCRC == 0) continue;
      QVRBundleManager::AddAssetBundleCRC(entry->FileName, entry->BundleCRC);
      if (entry->FileName == kFontBundle && StartupPorts::Save().updateLastFontBundle)
        StartupPorts::Save().updateLastFontBundle(entry->FileName, entry->BundleCRC);
    }
    if (mCommonXmlDoc && !WQX_XML::SaveXmlDocToFile(
                             WQX_Path::GetDocumentsFilePath(COMMON_FILE_NAME()), *mCommonXmlDoc))
      Debug::LogWarning("QVRPatch:the common patch list could not be stored");
    if (HasFlag(flags, eReloadFlag::Config) && StartupPorts::Data().reloadConfig)
      StartupPorts::Data().reloadConfig();
    if (HasFlag(flags, eReloadFlag::Localize)) {
      if (StartupPorts::Data().reloadLocalize) StartupPorts::Data().reloadLocalize();
    } else if (HasFlag(flags, eReloadFlag::Font) && StartupPorts::Data().fontReload) {
      StartupPorts::Data().fontReload();
    }
  }
  if (mPatchCompleteCallback) mPatchCompleteCallback(error, retry);
}
