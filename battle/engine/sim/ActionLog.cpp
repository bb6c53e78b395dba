/*
 * Turns the records a battle reports into numbered text lines and closes them with a summary line.
 * Attach hangs two hooks on the battle; both number their lines from one counter, and the battle
 * hook also keeps the fields of the finish record. Finish combines those kept fields with the
 * battle's end state, so it belongs after the battle has finished.
 */
#include "battle/engine/sim/ActionLog.h"

#include <cstdio>

#include "battle/engine/Battle.h"
#include "battle/vocab/BattleRecordText.h"
#include "net/messages/EnumInfo.h"

// The counter rises before it is printed, so numbering starts at #0001. Four digits is a minimum
// width: 10000 prints as #10000.
std::string ActionLog::Number() {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "#%04d", ++sequence_);
  return buffer;
}

// Both hooks hold this log's address, so it must stay in place until Detach or the battle's end.
void ActionLog::Attach(Battle& battle) {
  battle.mOnBattleActionAdded = [this](const BattleAction& a) {
    if (a.action_type == eBattleActionType::BattleFinished) {
      loser_ = a.owner_battle_index;
      reason_ = a.intValue;
      draw_ = a.skill_invalid;
    }
    lines_.push_back(Number() + " B " + BattleRecordText::Of(a));
  };
  battle.mOnCardActionAdded = [this](const Card& card, const CardAction& a) {
    lines_.push_back(Number() + " C " + std::to_string(card.BattleIndex()) + ':' +
                     std::to_string(card.m_Index) + ' ' + BattleRecordText::Of(a));
  };
}

void ActionLog::Detach(Battle& battle) {
  battle.mOnBattleActionAdded = nullptr;
  battle.mOnCardActionAdded = nullptr;
}

void ActionLog::Finish(const Battle& battle) {
  std::string line = "=end winner=";
  // loser_ stays -1 until a finish record arrives, so an unfinished battle also prints none.
  if (loser_ < 0 || draw_) {
    line += "none";
  } else {
    // The record names the loser; the winner is the other side.
    line += std::to_string(loser_ == battle.MyBattleIndex() ? battle.EnemyBattleIndex()
                                                            : battle.MyBattleIndex());
  }
  line += " reason=" + ToName(static_cast<eBATTLE_FORCED_FINISHED_REASON>(reason_));
  line += draw_ ? " draw=1" : " draw=0";
  line += " turns=" + std::to_string(battle.Turn_Total);
  line += " simMs=" + std::to_string(battle.SimMs());
  line += " play=" + BattleRecordText::Float(static_cast<float>(battle.Time_PlayTotal()));
  line += " seed=" + std::to_string(battle.Seed());
  line += " hp=[";
  bool first = true;
  for (const CardDeck* deck : {battle.mPlayerCardDeck_1, battle.mPlayerCardDeck_2}) {
    if (deck == nullptr) continue;
    for (const auto& card : deck->mCardList) {
      if (!first) line += ',';
      first = false;
      line += std::to_string(card->BattleIndex()) + ':' + std::to_string(card->m_Index) + '=' +
              std::to_string(card->HP()) + '/' + std::to_string(card->HPMax());
    }
  }
  line += ']';
  lines_.push_back(line);
}

std::string ActionLog::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}
