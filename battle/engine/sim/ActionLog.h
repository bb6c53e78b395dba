#pragma once
// ActionLog: every record a battle takes, one line each in the order they were made, numbered by
// one sequence shared by both kinds, and an end line with the outcome. This is the form of the
// golden files: a line changes exactly when something in the battle does.
//
//   #0001 B BattleBegin o=255:255 t=255:255 fv=1 iv=1 sk=255 inv=0 list=[]
//   #0014 C 1:0 Damage flag=Critical|Block iv=412 fv=0 fv2=0 sk=255 fn=Attack bt=None bv=0 n=0
//   =end winner=0 reason=AllDead draw=0 turns=17 simMs=84233 play=84.233 seed=...
//   hp=[0:0=1520/2200,...]
#include <string>
#include <vector>

class Battle;

class ActionLog {
 public:
  // Starts logging a battle's records (replacing the battle's log hooks).
  void Attach(Battle& battle);
  void Detach(Battle& battle);
  // The end line, from the battle's state and its finish record.
  void Finish(const Battle& battle);
  const std::vector<std::string>& Lines() const { return lines_; }
  std::string Text() const;
  int RecordCount() const { return sequence_; }

 private:
  std::string Number();

  std::vector<std::string> lines_;
  int sequence_ = 0;
  int loser_ = -1;
  int reason_ = 0;
  bool draw_ = false;
};
