#pragma once
// PlayerDataBaseManager: the registry of the player models. It owns every model that
// PlayerDataSingleton<T>::Instance made, in the order of their first use, and fans the login
// answers and the logout out to them in that order.
//
//   PlayerDataBaseManager::SetupFromLogin(ack);   // the login answer's handler
//   if (PlayerDataBaseManager::mIsLogin()) ...
//   PlayerDataBaseManager::ClearFromLogout();     // back to the title
//
// A model made while a fan-out runs (one model's set-up reading another for the first time) is
// appended and still takes part in that fan-out. The logged-in flag is set by the login and
// fast-login set-ups, cleared by the logout and by the network when the game connection closes.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "player/PlayerDataBase.h"

struct G2C_AccountLoginAck;
struct G2C_AccountLogin2Ack;
struct G2C_AccountLoginPostNotify;

class PlayerDataBaseManager {
 public:
  static bool mIsLogin() { return s_isLogin; }
  static void set_mIsLogin(bool value) { s_isLogin = value; }

  // Each model's set-up in registration order; the two full login forms then set the flag and
  // send the platform's tracking events.
  static void SetupFromLogin(const G2C_AccountLoginAck& ack);
  static void SetupFromLogin2(const G2C_AccountLogin2Ack& ack);
  static void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify);
  static void SetupFromFastLogin();
  // Every model forgets the account; the flag is cleared.
  static void ClearFromLogout();

  // The models in registration order (the registry's own view; Instance is the way to a model).
  static size_t Count() { return s_models.size(); }
  static const PlayerDataBase& At(size_t index) { return *s_models.at(index); }

  // Takes a new model into the registry (PlayerDataSingleton's first Instance).
  static PlayerDataBase& Adopt(std::unique_ptr<PlayerDataBase> model);
  // Changes whenever Reset drops the models, so that singletons know to make new ones.
  static uint64_t Generation() { return s_generation; }
  // Tests: destroys every model and clears the flag.
  static void Reset();

 private:
  static inline std::vector<std::unique_ptr<PlayerDataBase>> s_models;
  static inline bool s_isLogin = false;
  static inline uint64_t s_generation = 1;
};
