#pragma once
// UIBattleResultPanel: the base of every mode panel of the result and defeat popups. The popup sets
// m_OnCloseHandle to its own close; the panel never leaves the battle itself: an exit writes the
// return marker (BattleData.LAST_PAGE_ENTER_BATTLE) and runs the close action, after whose close
// clip the popup's record callback (the battle page's finish handler) reads the marker.
#include <functional>
#include <string>

#include "battle/engine/BattleData.h"
#include "ui/UIBase.h"

class UIBattleResultPanel : public UIBase {
  ENGINE_COMPONENT(UIBattleResultPanel, UIBase)

 public:
  std::function<void()> m_OnCloseHandle;

  bool BackKeyPossible() const { return mBackKeyPossible; }
  // A pooled copy never keeps the close action of an earlier popup.
  void Uninit() override {
    m_OnCloseHandle = nullptr;
    UIBase::Uninit();
  }

 protected:
  // Writes the marker and closes the popup.
  void Exit(const std::string& page) {
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = page;
    Close();
  }
  void Close() {
    if (m_OnCloseHandle) m_OnCloseHandle();
  }
};
