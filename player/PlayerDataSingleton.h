#pragma once
// PlayerDataSingleton<T>: the one instance of a player model, made with T's default constructor
// on the first Instance and registered with PlayerDataBaseManager at that moment, so that the
// login answers and the logout reach it.
//
//   class PlayerMileageData : public PlayerDataSingleton<PlayerMileageData> { ... };
//   int points = PlayerMileageData::Instance().GetMileagePoint(idn);
//
// Making and resetting a model are compiled once, in the model's own file, which includes
// "player/PlayerDataSingletonImpl.h" and ends with `template class PlayerDataSingleton<T>;`.
// The files that only use a model then build none of its members' construction, assignment
// and destruction.
#include <cstdint>
#include <memory>

#include "player/PlayerDataBase.h"
#include "player/PlayerDataBaseManager.h"

template <class T>
class PlayerDataSingleton : public PlayerDataBase {
 public:
  static T& Instance() {
    if (!Exists()) Make();
    return *s_instance;
  }
  // Whether the model has been made (without making it).
  static bool Exists() {
    return s_instance != nullptr && s_generation == PlayerDataBaseManager::Generation();
  }

 protected:
  // Back to what a new model holds (the logout of a model whose state is all the account's).
  void ResetState();

 private:
  static void Make();

  static inline T* s_instance = nullptr;
  static inline uint64_t s_generation = 0;
};
