/*
 * Stores an id and a callback in Init; Purchase calls back with that id, or does nothing without a
 * callback.
 */
#include "screens/gacha/UI_Shop_Summon.h"

void UI_Shop_Summon::Init(int id, std::string_view /*name*/, std::string_view /*image*/,
                          std::function<void(int id)> click_callback) {
  mIDN = id;
  mClickCallback = std::move(click_callback);
}

void UI_Shop_Summon::Purchase() {
  if (mClickCallback) mClickCallback(mIDN);
}
