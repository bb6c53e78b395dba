#pragma once
// PAGE_PageRelay: an empty page that loads another one from scratch behind the loading screen.
// Parameter 0 names the page (empty or absent: "PAGE_Main"); the further parameters are that
// page's own.
//
//   GameMain::Instance()->LoadPage("PAGE_PageRelay", {std::string("PAGE_Main")});
#include "ui/PageBase.h"

class PAGE_PageRelay : public PageBase {
  ENGINE_COMPONENT(PAGE_PageRelay, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_PageRelay";

  PAGE_PageRelay();
  bool IsRelayLoading() override { return true; }
  bool AutoEanbleUEventProgressNotification() override { return false; }
  void BeginFinished() override;
};

// Registers "Prefabs/PAGE/PAGE_PageRelay".
void RegisterPAGE_PageRelayTemplate();
