// The customer-service web service's answer as the client reads it: any body either gives an
// answer record or an error text (the exception the post manager turns into one), never a crash.
#include <cstdint>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "screens/home/POPUP_CustomerSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  try {
    (void)nlohmann::json::parse(body).get<POPUP_CustomerSupport::WebAPI_AckCS>();
  } catch (const std::exception&) {
    // an error text for the player: the popup stays open
  }
  return 0;
}
