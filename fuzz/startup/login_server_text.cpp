// Typed and saved login servers ("HOST:PORT") through the picker's check and split, and typed
// nicknames through the name rules. Whatever the text, a server the check accepts splits into a
// host that is not empty and the port it named; the split's port is always one a socket takes;
// the rules answer without throwing.
#include <cstdlib>
#include <string>

#include "startup/POPUP_Login.h"
#include "startup/POPUP_Nickname.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool valid = POPUP_Login::IsValidHostPort(text);
  const auto [host, port] = POPUP_Login::SplitHostPort(text, 27010);
  if (port < 1 || port > 65535) std::abort();
  if (valid && (host.empty() || (port == 27010 && text.find("27010") == std::string::npos)))
    std::abort();

  POPUP_Nickname::Rules rules;
  rules.current = "Aster";
  const std::string name = POPUP_Nickname::StripControls(text);
  if (name.find_first_of("\r\n\t") != std::string::npos) std::abort();
  (void)POPUP_Nickname::CheckLengthAndEqual(name, rules);
  return 0;
}
