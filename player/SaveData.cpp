/*
 * Swaps the single current save on an account change; references from Instance end with that swap.
 */
#include "player/SaveData.h"

SaveData::DeckLimits SaveData::s_limits;

SaveUserData& SaveData::Instance() {
  if (!s_current) s_current = std::make_unique<SaveUserData>();
  return *s_current;
}

void SaveData::LoadUserData(const std::string& login_id, LoginPlatform platform, int32_t world,
                            bool first) {
  SaveUserData& current = Instance();
  const bool same = current.LoginID() == login_id && current.Platform() == platform &&
                    current.WorldIDN() == world && !current.FilePath().empty();
  if (same && !first) return;
  // Written before the new save is read, so a repeated login to the same account reads its own
  // latest changes back.
  if (current.IsDirty()) {
    current.set_DoSaveEnable(true);
    current.DoSave();
  }
  auto next = std::make_unique<SaveUserData>(login_id, platform, world);
  next->Load();
  s_current = std::move(next);
}

void SaveData::Reset() {
  s_current.reset();
  s_limits = {};
}
