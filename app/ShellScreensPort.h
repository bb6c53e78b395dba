#pragma once
// ShellScreensPort: the screens of later subsystems that the application shell opens or asks
// about (the download and terms popups of the start flow, the collection popup, the gem store,
// the PvP challenge box, the arena's search, the account level-up popup, the world map's debug
// step). Those subsystems install the implementation; this base opens nothing and answers that
// each popup closed at once without a button.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ServicePort.h"
#include "ui/PopupProperty.h"

enum class ePOINT_TYPE : std::uint8_t;
enum class ePvPType : std::uint8_t;
struct CS_RewardApplyData;

class ShellScreensPort : public ServicePort<ShellScreensPort> {
 public:
  // POPUP_Download (recovery mode re-downloads failed bundles).
  virtual void OpenDownloadPopup(bool /*recovery*/, float /*blockAlpha*/,
                                 delegatePopupCallback callback) {
    if (callback) callback(-1, {});
  }
  virtual void OpenTermsPopup(int /*type*/, delegatePopupCallback /*callback*/) {}
  // POPUP_CollectionComplete.
  virtual void OpenCollectionComplete(const std::vector<int>& /*collections*/,
                                      const CS_RewardApplyData* /*delta*/,
                                      delegatePopupCallback callback) {
    if (callback) callback(-1, {});
  }
  // POPUP_GemStore, whole or for one point type.
  virtual void OpenGemStore(delegatePopupCallback /*callback*/) {}
  virtual void OpenGemStoreForPoint(ePOINT_TYPE /*point*/, delegatePopupCallback /*callback*/) {}
  // POPUP_PvPBattle in its response form; button 1 accepts.
  virtual void OpenPvPBattle(ePvPType /*pvpType*/, int64_t /*accountIdx*/,
                             const std::string& /*nickname*/, int /*waitTimeoutSeconds*/,
                             delegatePopupCallback callback) {
    if (callback) callback(-1, {});
  }
  // PAGE_Arena: whether it searches for an opponent, and ending that search.
  virtual bool ArenaSearching() { return false; }
  virtual void ArenaEndSearching(std::string_view /*text*/, bool /*flag*/) {}
  virtual void OpenAccountLevelup(const std::vector<int>& /*arguments*/) {}
  // PAGE_WorldDungeonMap.DebugWorldMap, when that page is current.
  virtual void DebugWorldMap() {}
};
