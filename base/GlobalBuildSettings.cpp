/*
 * Fills the per-delivery settings and hands out the one set in use. The first call of Current
 * copies Defaults into an object that lives as long as the program, and later calls return that
 * same object for reading or changing. GlobalData takes the data key, the package identifiers and
 * the channel codes from it. Both keys come from macros, and compilation stops if either is
 * undefined.
 */
#include "base/GlobalBuildSettings.h"

#ifndef QVR_DATA_KEY
#error "QVR_DATA_KEY must be defined by the build (app/CMakeLists.txt)"
#endif
#ifndef QVR_LOGIN_PW_KEY
#error "QVR_LOGIN_PW_KEY must be defined by the build (app/CMakeLists.txt)"
#endif

// Returns a fresh copy at each call, so changing the result has no effect on the settings in use.
GlobalBuildSettings GlobalBuildSettings::Defaults() {
  using Id = ApplicationIdentifier;
  GlobalBuildSettings s;
  s.DataKey = QVR_DATA_KEY;
  s.LoginPasswordKey = QVR_LOGIN_PW_KEY;
  // GlobalData searches this list from the top in both directions, from build to text and from
  // text to build, so a repeated build or text would be found at its first entry only.
  s.PackageIdentifiers = {
      {Id::editor, "editor"},
      {Id::local_aos, "net.qvr.local.aos"},
      {Id::dev_win, "net.qvr.dev.win"},
      {Id::dev_aos, "net.qvr.dev.aos"},
      {Id::dev_ios, "net.qvr.dev.ios"},
      {Id::dev_cn_win, "net.qvr.dev.cn.win"},
      {Id::battle_test, "net.qvr.battletest"},
      {Id::qa_aos, "net.qvr.qa.aos"},
      {Id::qa_ios, "net.qvr.qa.ios"},
      {Id::qa_cn_quick, "net.qvr.qa.cn.quick"},
      {Id::qa_cn_hms, "net.qvr.qa.cn.hms"},
      {Id::qa_cn_quick2, "net.qvr.qa.cn.quick2"},
      {Id::qa_cn_ysdk, "net.qvr.qa.cn.ysdk"},
      {Id::qa_cn_x7, "net.qvr.qa.cn.x7"},
      {Id::qa_cn_x7b, "net.qvr.qa.cn.x7b"},
      {Id::qa_cn_ios, "net.qvr.qa.cn.ios"},
      {Id::qa_cn_aos, "net.qvr.qa.cn.aos"},
      {Id::live_aos, "net.qvr.live.aos"},
      {Id::live_ios, "net.qvr.live.ios"},
      {Id::live_cn_quick, "net.qvr.live.cn.quick"},
      {Id::live_cn_quick2, "net.qvr.live.cn.quick2"},
      {Id::stage_cn, "net.qvr.stage.cn"},
      {Id::live_cn_quick3, "net.qvr.live.cn.quick3"},
      {Id::live_cn_x7, "net.qvr.live.cn.x7"},
      {Id::live_cn, "net.qvr.live.cn"},
  };
  // Consulted only for builds without a fixed code in GlobalData::g_ApplicationIdentifierText; an
  // entry for live_aos, for example, would have no effect.
  s.ChannelCodes = {
      {Id::qa_cn_x7, "X7QA"},       {Id::qa_cn_x7b, "X7QB"},      {Id::live_cn_quick, "CNQ1"},
      {Id::live_cn_quick2, "CNQ2"}, {Id::live_cn_quick3, "CNQ4"}, {Id::live_cn_x7, "CNX7"},
      {Id::live_cn, "CN"},
  };
  // The values follow the order of the members: local and development, test, release, then the
  // builds with a test address of their own. Swapping two strings still compiles.
  s.PatchWL = {
      "http://127.0.0.1:18080/wl/dev",
      "http://127.0.0.1:18080/wl/test",
      "http://127.0.0.1:18080/wl/release",
      {{Id::qa_aos, "http://127.0.0.1:18080/wl/qa"}, {Id::qa_ios, "http://127.0.0.1:18080/wl/qa"}}};
  s.PatchCN = {"http://127.0.0.1:18080/cn/dev",
               "http://127.0.0.1:18080/cn/test",
               "http://127.0.0.1:18080/cn/release",
               {{Id::stage_cn, "http://127.0.0.1:18080/cn/stage"},
                {Id::qa_cn_quick, "http://127.0.0.1:18080/cn/qa1"},
                {Id::qa_cn_hms, "http://127.0.0.1:18080/cn/qa2"},
                {Id::qa_cn_ysdk, "http://127.0.0.1:18080/cn/qa4"},
                {Id::qa_cn_x7, "http://127.0.0.1:18080/cn/qa5"},
                {Id::qa_cn_ios, "http://127.0.0.1:18080/cn/qa31"}}};
  s.PatchRegion0 = {"http://127.0.0.1:18080/r0/dev",
                    "http://127.0.0.1:18080/r0/test",
                    "http://127.0.0.1:18080/r0/release",
                    {}};
  return s;
}

// The static is initialized once, at the first call, and that step is thread-safe; changes made
// later through the reference are not synchronized.
GlobalBuildSettings& GlobalBuildSettings::Current() {
  static GlobalBuildSettings settings = Defaults();
  return settings;
}
