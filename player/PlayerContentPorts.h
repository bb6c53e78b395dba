#pragma once
// PlayerContentPorts: the ports that the content-progress models use and those models' place in
// the start-up order. PlayerPorts calls these beside its own.
class PlayerContentPorts {
 public:
  static void Install();
  static void InitModels();
  static void Reset();

 private:
  // The battles the models set up (the popups the models open are the shell's, installed by the
  // composition root).
  static void InstallBattle();
  static void InitBattleData();
};
