#pragma once
// SaveData: the holder of the current account's save. Instance is that SaveUserData; before any
// login it is an empty save that writes nothing. LoadUserData switches to another account's save
// (the sign-in flow calls it with the login id, platform and world); the previous save's unsaved
// changes are written first so that nothing is lost.
//
//   SaveData::LoadUserData(login_id, LoginPlatform::Google, world, true);
//   SaveData::Instance().set_AutoSelectedWorldIDN(world);
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/messages/Enums.h"
#include "player/SaveUserData.h"

class SaveData {
 public:
  // The current account's save, made empty on first use.
  static SaveUserData& Instance();
  // Loads that account's save unless it is the one loaded; first (a new login) reads the file
  // again even then.
  static void LoadUserData(const std::string& login_id, LoginPlatform platform, int32_t world,
                           bool first);
  // The current login, as the pending-purchase file names it.
  static const std::string& ThisLoginID() { return Instance().LoginID(); }
  static LoginPlatform ThisLoginPlatform() { return Instance().Platform(); }
  static int32_t ThisWorldIDN() { return Instance().WorldIDN(); }
  // The questionnaire link has been opened (kept in the account's save).
  static bool mQuestionnaireClicked() { return Instance().QuestionnaireClicked(); }

  // The deck limits of the login's configurations (arena deck_max, training card_deck_count).
  struct DeckLimits {
    int32_t arena_deck_max = 0;
    int32_t training_center_deck_count = 0;
  };
  static const DeckLimits& Limits() { return s_limits; }
  static void SetLimits(const DeckLimits& limits) { s_limits = limits; }

  // Tests: no save, no limits.
  static void Reset();

 private:
  static inline std::unique_ptr<SaveUserData> s_current;
  static DeckLimits s_limits;
};
