#pragma once
// The out-of-line part of PlayerDataSingleton<T>, for the model's own file only (see
// PlayerDataSingleton.h).
#include <memory>
#include <utility>

#include "player/PlayerDataSingleton.h"

template <class T>
void PlayerDataSingleton<T>::Make() {
  auto model = std::make_unique<T>();
  T& made = *model;
  PlayerDataBaseManager::Adopt(std::move(model));
  s_instance = &made;
  s_generation = PlayerDataBaseManager::Generation();
}

template <class T>
void PlayerDataSingleton<T>::ResetState() {
  static_cast<T&>(*this) = T();
}
