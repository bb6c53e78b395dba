// Route files through the route reader: a route is read whole or refused with its file and line,
// and the steps of a route read back the same from their own lines.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/main/Route.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Route route;
  try {
    route = Route::Parse(text, "fuzz.route");
  } catch (const Route::Error& e) {
    if (std::string_view(e.what()).substr(0, 10) != "fuzz.route") std::abort();
    return 0;
  }
  if (route.scenario.empty() || route.steps.empty() || !(route.timeout > 0)) std::abort();
  std::string again = "scenario " + route.scenario + "\n";
  for (const RouteStep& step : route.steps) again += step.text + "\n";
  const Route reread = Route::Parse(again, "again.route");
  if (reread.steps.size() != route.steps.size()) std::abort();
  for (size_t k = 0; k < route.steps.size(); ++k) {
    const RouteStep& a = route.steps[k];
    const RouteStep& b = reread.steps[k];
    if (a.kind != b.kind || a.first != b.first || a.second != b.second || a.number != b.number ||
        a.seconds != b.seconds)
      std::abort();
  }
  return 0;
}
