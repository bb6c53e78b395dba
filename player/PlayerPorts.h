#pragma once
// PlayerPorts: the ports of the lower and earlier folders that the player models answer: the
// localisation's saved languages, the design tables' account questions, the popups' player port,
// GlobalData's point configurations and server version, and the content models' ports. The shell
// calls Install once at start-up, after the saves are loaded.
class PlayerPorts {
 public:
  static void Install();
  // Init of this folder's models, in their places of the start-up order (the content-progress
  // models and the battle data take theirs between them): made and registered before any login.
  static void InitModels();
  // Tests: every port back to its own safe answers.
  static void Reset();
};
