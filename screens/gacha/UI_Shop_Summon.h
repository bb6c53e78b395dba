#pragma once
// UI_Shop_Summon: a plain entry with a purchase button that reports its id. It keeps only the id
// and the callback (the name and picture it is given are not shown).
#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"

class UI_Shop_Summon : public engine::Behaviour {
  ENGINE_COMPONENT(UI_Shop_Summon, engine::Behaviour)

 public:
  ENGINE_METHODS(Purchase)

  int mIDN = 0;

  void Init(int id, std::string_view name, std::string_view image,
            std::function<void(int id)> click_callback);
  void Purchase();

 private:
  std::function<void(int id)> mClickCallback;
};
