#pragma once
// POPUP_ArenaLeagueUpdate: the notice of a league change: a pending promotion match (opened by the
// arena page with the promotion's target), or the league and tier after a battle, up or down
// (opened by the arena result and defeat panels). It keeps the records it was opened with, for the
// panels' tests, and closes with its OK button, after which the record's callback runs.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "net/messages/CS_ArenaLeagueTierDivision.h"
#include "net/messages/Enums.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIIcon.h"

class PopupArenaLeagueUpdateProperty : public PopupProperty {
 public:
  static constexpr const char* kPopupName = "POPUP_ArenaLeagueUpdate";
  PopupArenaLeagueUpdateProperty() { m_PopupName = kPopupName; }
  bool m_LeagueChanged = false;
  eARENA_LEAGUE_TYPE m_League = eARENA_LEAGUE_TYPE::None;
  eARENA_LEAGUE_TIER m_Tier = eARENA_LEAGUE_TIER::None;
  std::uint8_t m_Division = 0;
  bool m_IsWin = false;
  std::optional<CS_ArenaLeagueTierDivision> m_PromotionData;
};

class POPUP_ArenaLeagueUpdate : public PopupBase {
  ENGINE_COMPONENT(POPUP_ArenaLeagueUpdate, PopupBase)

 public:
  struct Opened {
    bool leagueChanged;
    eARENA_LEAGUE_TYPE league;
    eARENA_LEAGUE_TIER tier;
    std::uint8_t division;
    bool isWin;
  };
  engine::Ref<UILabel> m_Title;
  engine::Ref<UIIcon> m_TierIcon;
  engine::Ref<UIIcon> m_DivisionIcon;
  engine::Ref<UILabel> m_GradeText;
  ENGINE_REFS(m_Title, m_TierIcon, m_DivisionIcon, m_GradeText)

  static void OpenPopup(std::unique_ptr<PopupArenaLeagueUpdateProperty> property);
  // The records of the popups opened since the last Clear.
  static const std::vector<Opened>& OpenedRecords() { return opened_; }
  static void ClearOpened() { opened_.clear(); }

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;

 private:
  static inline std::vector<Opened> opened_;
};

void RegisterPOPUP_ArenaLeagueUpdateTemplate();
