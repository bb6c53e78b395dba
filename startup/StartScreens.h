#pragma once
// StartScreens: the start flow's screens as the shell and the start pages reach them. Register
// adds the pages' and popups' templates; Install puts the download and terms popups behind the
// shell's screens port.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/PopupProperty.h"

struct CS_RewardApplyData;
enum class ePvPType : std::uint8_t;

namespace StartScreens {

// The shell's screens that live in later screen libraries; each one left empty keeps the port's
// answer (the popup closed at once).
struct Screens {
  std::function<void(const std::vector<int>&, const CS_RewardApplyData*, delegatePopupCallback)>
      collectionComplete;
  // The friend battle popup as the challenged side, and the arena page's search.
  std::function<void(ePvPType, int64_t, const std::string&, int, delegatePopupCallback)> pvpBattle;
  std::function<bool()> arenaSearching;
  std::function<void(std::string_view, bool)> arenaEndSearching;
};

void Register();
void Install(Screens screens = {});

void OpenLoginIDPW(delegatePopupCallback callback, bool isFirstLogin);
void OpenLoginPlatform(delegatePopupCallback callback, bool isFirstLogin);
void OpenTerms(int popupType, delegatePopupCallback callback);
void OpenRealNameCert(delegatePopupCallback callback);

}  // namespace StartScreens
