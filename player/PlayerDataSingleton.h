#pragma once
// PlayerDataSingleton<T>: the one instance of a player model, made with T's default constructor
// on the first Instance and registered with PlayerDataBaseManager at that moment, so that the
// login answers and the logout reach it.
//
//   class PlayerMileageData : public PlayerDataSingleton<PlayerMileageData> { ... };
//   int points = PlayerMileageData::Instance().GetMileagePoint(idn);
#include <cstdint>
#include <memory>

#include "player/PlayerDataBase.h"
#include "player/PlayerDataBaseManager.h"

template <class T>
class PlayerDataSingleton : public PlayerDataBase {
 public:
  static T& Instance() {
    if (s_instance == nullptr || s_generation != PlayerDataBaseManager::Generation()) {
      auto model = std::make_unique<T>();
      T& made = *model;
      PlayerDataBaseManager::Adopt(std::move(model));
      s_instance = &made;
      s_generation = PlayerDataBaseManager::Generation();
    }
    return *s_instance;
  }
  // Whether the model has been made (without making it).
  static bool Exists() { return s_instance != nullptr && s_generation == PlayerDataBaseManager::Generation(); }

 protected:
  // Back to what a new model holds (the logout of a model whose state is all the account's).
  void ResetState() { static_cast<T&>(*this) = T(); }

 private:
  static inline T* s_instance = nullptr;
  static inline uint64_t s_generation = 0;
};
