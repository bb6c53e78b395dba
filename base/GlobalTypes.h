#pragma once
// The build's identity types: which build runs (ApplicationIdentifier), its region (eGlobalType),
// service type (eServiceType) and the sign-in platforms it offers (eLoginAllowFlag). Values are
// fixed: they appear in design tables, in patch paths and on the wire. Kept apart from GlobalData
// so that tables and ports name them without the whole shell; the region lives with the game
// formulas, which keep their own copy of it.
#include <cstdint>
#include <string_view>
#include <utility>

#include "data/eGlobalType.h"
#include "kvl/data/EnumNames.h"

enum class eServiceType : int32_t { Local = 0, Dev = 1, Test = 2, Release = 3 };

enum class eLoginAllowFlag : int32_t {
  None = 0,
  Guest = 1,
  IDPW = 2,
  X7 = 16,
  Facebook = 32,
  Google = 64,
  AppleGameCenter = 128,
  Line = 256,
  QuickSDK = 512,
  HMS = 1024,
  YSDK = 2048,
  AppleID = 4096,
  PlatformAll = 8176,
  MobileAll = 8177,
  ALL = 65535,
};

constexpr eLoginAllowFlag operator|(eLoginAllowFlag a, eLoginAllowFlag b) {
  return static_cast<eLoginAllowFlag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr eLoginAllowFlag operator&(eLoginAllowFlag a, eLoginAllowFlag b) {
  return static_cast<eLoginAllowFlag>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr eLoginAllowFlag operator~(eLoginAllowFlag a) {
  return static_cast<eLoginAllowFlag>(~static_cast<int32_t>(a));
}

// The builds by number. The names here say what each build is; the text form of an identifier (the
// package identifier with "_" for ".") is a build setting (GlobalBuildSettings).
enum class ApplicationIdentifier : int16_t {
  editor = 0,     // running inside the engine's editor (or without build information)
  local_aos = 7,  // local build for Android
  dev_win = 12,   // development builds
  dev_aos = 13,
  dev_ios = 14,
  dev_cn_win = 15,  // development build of the CN region
  battle_test = 99,
  qa_aos = 112,  // QA builds
  qa_ios = 113,
  qa_cn_quick = 121,  // QA builds of the CN region, per distribution channel
  qa_cn_hms = 122,
  qa_cn_quick2 = 123,
  qa_cn_ysdk = 124,
  qa_cn_x7 = 125,
  qa_cn_x7b = 126,
  qa_cn_ios = 131,
  qa_cn_aos = 132,
  live_aos = 211,  // live builds
  live_ios = 311,
  live_cn_quick = 401,  // live builds of the CN region
  live_cn_quick2 = 402,
  stage_cn = 403,  // between test and live
  live_cn_quick3 = 404,
  live_cn_x7 = 405,
  live_cn = 411,
};

template <>
struct KVL::EnumNames<eServiceType> {
  static constexpr std::string_view TypeName = "eServiceType";
  static constexpr std::pair<std::string_view, eServiceType> Entries[] = {
      {"Local", eServiceType::Local},
      {"Dev", eServiceType::Dev},
      {"Test", eServiceType::Test},
      {"Release", eServiceType::Release}};
};

template <>
struct KVL::EnumNames<eLoginAllowFlag> {
  static constexpr std::string_view TypeName = "eLoginAllowFlag";
  static constexpr std::pair<std::string_view, eLoginAllowFlag> Entries[] = {
      {"None", eLoginAllowFlag::None},
      {"Guest", eLoginAllowFlag::Guest},
      {"IDPW", eLoginAllowFlag::IDPW},
      {"X7", eLoginAllowFlag::X7},
      {"Facebook", eLoginAllowFlag::Facebook},
      {"Google", eLoginAllowFlag::Google},
      {"AppleGameCenter", eLoginAllowFlag::AppleGameCenter},
      {"Line", eLoginAllowFlag::Line},
      {"QuickSDK", eLoginAllowFlag::QuickSDK},
      {"HMS", eLoginAllowFlag::HMS},
      {"YSDK", eLoginAllowFlag::YSDK},
      {"AppleID", eLoginAllowFlag::AppleID},
      {"PlatformAll", eLoginAllowFlag::PlatformAll},
      {"MobileAll", eLoginAllowFlag::MobileAll},
      {"ALL", eLoginAllowFlag::ALL}};
};
