#pragma once
// ShellPlayerFromModels: the shell's ShellPlayerPort answered by the account's models: the login
// state, the addiction check and its offline time, the account's gates and flag words, the player's text placeholders
// and the device save's load. The notice, dialogue, save-file and shortcut questions keep the
// port's own answers until their subsystems are wired to the shell.
#include "app/ShellPlayerPort.h"

class ShellPlayerFromModels final : public ShellPlayerPort {
 public:
  bool IsLogin() override;
  void StopAddictionCheck() override;
  void RunAddictionCheck() override;
  void SetAddictionRuntimeOfflineTime(int seconds) override;
  bool IsLockedContent(std::string_view content, int& unlockLevel) override;
  bool HasFlag_CheckUpdateData4(eCheckUpdateDataFlag4 flag) override;
  std::string GetPlayerTextParse(std::string_view text) override;
  void LoadSaveMainData() override;
  // The models are made and set up together, in their registry's order, at the first name asked
  // for: a model made only after the login would miss the login's answers.
  void InitModel(std::string_view model) override;

 private:
  bool mModelsInitialised = false;
};
