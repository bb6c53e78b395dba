#pragma once
// DungeonStageCount: a stage's daily count at one difficulty, as the stage screens show it: the
// daily limit (-1 unlimited), today's plays and resets (0 again once a server day has passed since
// the stage's last start), the plays left, the sweeps the buttons offer and the ready button's
// face, plain or with the cost of a priced play or reset. Check reads the models; the screens
// evaluate it again on a stage change, a day change, a reset and a sweep's end.
//
//   DungeonStageCount count = DungeonStageCount::Check(ePORTAL_CONTENS::WorldDungeon, 1, 1, Normal,
//   now); label.set_text(count.ReadyText());
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "framework/core/AnyValue.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_PriorityRequireItemData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"
#include "ui/UIGameBuffTip.h"
#include "ui/UIIcon.h"

struct DungeonStageCount {
  ePORTAL_CONTENS contents = ePORTAL_CONTENS::WorldDungeon;
  int32_t dungeon = 0;
  uint8_t stage = 1;
  eDUNGEON_DIFFICULTY difficulty = eDUNGEON_DIFFICULTY::Normal;
  KVL::DateTime checkedAt = KVL::DateTime::MinValue();

  int32_t limit = 0;
  int32_t sweepMax = 0;
  int32_t plays = 0;
  int32_t resets = 0;
  int32_t left = 0;
  int32_t stars = 0;
  int32_t ticketsPerSweep = 1;
  int32_t sweepCount = 0;
  std::optional<std::vector<CS_PriorityRequireItemData>> playReq;
  std::optional<std::vector<CS_PriorityRequireItemData>> resetReq;
  // The ready button's cost face: the priced play or reset that the next entry takes.
  std::optional<CS_RewardData> readyCost;
  bool readyCostIsReset = false;

  static DungeonStageCount Check(ePORTAL_CONTENS contents, int32_t dungeon, uint8_t stage,
                                 eDUNGEON_DIFFICULTY difficulty, KVL::DateTime now);
  bool Limited() const { return limit != -1; }
  bool UsedUp() const { return Limited() && plays >= limit; }
  // A server day has passed since the check.
  bool NeedsRecheck(KVL::DateTime now) const;
  // The plain face: "PAGE_WorldDungeonMap_StageReadyBtn", with a limit " (left/limit)".
  std::string ReadyText() const;
  // The caption of the cost face.
  std::string ReadyCostCaption() const;
};

// Whether a server day lies between two times (the one day boundary of the dungeon screens).
bool DungeonDayPassed(KVL::DateTime earlier, KVL::DateTime now);

// The ready button of a stage: the deck must hold a card, then a free play with enough SP goes on,
// a used-up count offers the priced play (or the priced reset, which asks the server and then
// calls recheck); every refusal is a toast or the SP purchase popup.
struct DungeonStageReady {
  eBattleMode mode = eBattleMode::WorldDungeon;
  DungeonStageCount count;
  int32_t useSP = 0;  // after the entry discount; INT32_MAX without a stage row
  bool deckHasCard = false;
  // Goes on to the stage with the priced item (or none).
  std::function<void(std::optional<CS_RewardData>)> go;
  std::function<void()> recheck;

  void OnReadyClicked() const;
  // Records the choice in the dungeon model and loads "PAGE_Support" with the parameters.
  static void OnStageReady(eBattleMode mode, int32_t dungeon, uint8_t stage,
                           eDUNGEON_DIFFICULTY difficulty,
                           const std::optional<CS_RewardData>& req_item, ValueArray parameters);
};

// The sweep buttons of a stage: the once button sweeps one (or, used up, offers the priced play),
// the many button sweeps what the tickets and plays left allow. Only a successful answer (0) opens
// the sweep result; any other answer is a toast and forgets the recorded battle.
struct DungeonStageSweep {
  eBattleMode mode = eBattleMode::WorldDungeon;
  DungeonStageCount count;
  // Runs once the sweep's result has closed (or a refused answer came).
  std::function<void()> done;

  void OnSweepOnce() const;
  void OnSweepMany() const;
  // Sends the sweep of n plays with the priced item's type.
  void UseSweepTicket(int32_t n, eREWARD_TYPE req_item) const;
  // The toast of a refused answer; empty for success.
  static std::string RefusalKey(eWorldDungeonStageStartAckResult result);
};

// The count's widgets of a stage screen (the stage chooser and the stage panel): the ready button's
// caption and cost, the ticket count, and the two sweep buttons with their titles and costs.
struct DungeonStageButtons {
  engine::Ref<UILabel> m_ReadyBtnText;
  engine::Ref<UILabel> m_ReadyCostText;
  engine::Ref<UILabel> m_SweepTicketCount;
  engine::Ref<UIButton> m_SweepOnce;
  engine::Ref<UILabel> m_SweepOnceTitle;
  engine::Ref<UILabel> m_SweepTicketPerOnce;
  engine::Ref<UIButton> m_SweepMulti;
  engine::Ref<UILabel> m_SweepMultiTitle;
  engine::Ref<UILabel> m_SweepTickerPerMulti;
  // The priced play's or reset's item beside the ready button's cost, and the tip of the active
  // sweep discounts beside the ticket count.
  engine::Ref<UIIcon> m_ReadyCostIcon;
  engine::Ref<UIGameBuffTip> m_SweepGameBuffTip;

  void Show(const DungeonStageCount& count) const;
  void VisitRefs(engine::RefVisitor& visitor) {
    engine::VisitField(visitor, "m_ReadyBtnText", m_ReadyBtnText);
    engine::VisitField(visitor, "m_ReadyCostText", m_ReadyCostText);
    engine::VisitField(visitor, "m_SweepTicketCount", m_SweepTicketCount);
    engine::VisitField(visitor, "m_SweepOnce", m_SweepOnce);
    engine::VisitField(visitor, "m_SweepOnceTitle", m_SweepOnceTitle);
    engine::VisitField(visitor, "m_SweepTicketPerOnce", m_SweepTicketPerOnce);
    engine::VisitField(visitor, "m_SweepMulti", m_SweepMulti);
    engine::VisitField(visitor, "m_SweepMultiTitle", m_SweepMultiTitle);
    engine::VisitField(visitor, "m_SweepTickerPerMulti", m_SweepTickerPerMulti);
    engine::VisitField(visitor, "m_ReadyCostIcon", m_ReadyCostIcon);
    engine::VisitField(visitor, "m_SweepGameBuffTip", m_SweepGameBuffTip);
  }
};
