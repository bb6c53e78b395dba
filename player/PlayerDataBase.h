#pragma once
// PlayerDataBase: the base of every player model (cards, items, mail, the account itself...). A
// model is made on its first PlayerDataSingleton<T>::Instance and registered with
// PlayerDataBaseManager, which hands it the login answers in registration order.
//
// Rules:
// - Init runs once at start-up, in the shell's order; the three login answers fill the model.
// - ClearFromLogout forgets what the model holds of the account. Every model that holds personal
//   data (cards, mail, names, purchases) overrides it, so that the next account that logs in on
//   the device never sees, or sends, the previous one's data.
// - SetupFromFastLogin resumes a session after a reconnect: the model keeps its data.
struct G2C_AccountLoginAck;
struct G2C_AccountLogin2Ack;
struct G2C_AccountLoginPostNotify;

class PlayerDataBase {
 public:
  PlayerDataBase() = default;
  PlayerDataBase(const PlayerDataBase&) = default;
  PlayerDataBase& operator=(const PlayerDataBase&) = default;
  PlayerDataBase(PlayerDataBase&&) = default;
  PlayerDataBase& operator=(PlayerDataBase&&) = default;
  virtual ~PlayerDataBase() = default;

  virtual void Init() {}
  virtual void SetupFromLogin(const G2C_AccountLoginAck& /*ack*/) {}
  virtual void SetupFromLogin2(const G2C_AccountLogin2Ack& /*ack*/) {}
  virtual void SetupFromLoginPost(const G2C_AccountLoginPostNotify& /*notify*/) {}
  virtual void SetupFromFastLogin() {}
  virtual void ClearFromLogout() {}
};
