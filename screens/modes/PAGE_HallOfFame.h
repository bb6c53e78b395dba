#pragma once
// PAGE_HallOfFame: the all-time and seasonal rankings of the ranked contents. The menu's chosen
// category and key fetch the first page of their list; scrolling to its end fetches the next,
// until a page comes back empty.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "screens/modes/HallOfFameEntry.h"
#include "ui/PageBase.h"

class UIHallOfFameMenu;
class UIHallOfFameDetail;
class UIHallOfFameGuildInfo;

class PAGE_HallOfFame : public PageBase {
  ENGINE_COMPONENT(PAGE_HallOfFame, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_HallOfFame";

  engine::Ref<UIHallOfFameMenu> m_Menu;
  engine::Ref<UIHallOfFameDetail> m_Detail;
  engine::Ref<UIHallOfFameGuildInfo> m_GuildInfoPopup;
  engine::Ref<UILabel> m_LastUpdateText;
  ENGINE_REFS(m_Menu, m_Detail, m_GuildInfoPopup, m_LastUpdateText)

  engine::Task PostInit() override;
  void UnInit() override;

  // Sends the list's request: the first page, or the page after the one held. False for a
  // category and key outside the hall of fame, which send nothing.
  bool SendContentsPacket(eHallOfFameUI_TabFlag category, const std::string& key, bool first);
  void OnSelectSubContent(eHallOfFameUI_TabFlag category, const std::string& key);
  void OnDetailInfoScrollEnd();
  void SetupDetail(eHallOfFameUI_TabFlag category, const std::string& key,
                   const std::optional<std::vector<HallOfFameEntry>>& entries, bool reset,
                   bool hasOwn, const std::optional<HallOfFameEntry>& own);
  void ShowGuildInfoPopup(const std::string& guild_name, int64_t guild_idx);

  bool ScrollFinish() const { return mScrollFinish; }
  bool FirstSend() const { return mFirstSend; }

 private:
  template <class Ack>
  void OnAnswer(const Ack& ack, eHallOfFameUI_TabFlag category, const std::string& key);

  bool mScrollFinish = false;
  eHallOfFameUI_TabFlag mLastContents = eHallOfFameUI_TabFlag::None;
  std::string mLastSubKey;
  bool mFirstSend = false;
};

void RegisterPAGE_HallOfFameTemplate();
