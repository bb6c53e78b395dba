#pragma once
// The running client wired together in one place: every template registration and every port,
// in the order start-up makes them. A new screen library adds its `Register...Templates()` line to
// RegisterTemplates and its ports to InstallPorts and to the port list (Composition.cpp).
//
//   Composition::RegisterTemplates();
//   Composition::InstallPorts({.login = ..., .worldSelect = ...});
//   ... the shell's first frame ...
//   if (auto missing = Composition::MissingPorts(); !missing.empty()) fail(missing);
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PlatformStartPort.h"
#include "startup/StartLoginPort.h"

namespace Composition {

// Who puts a port in place in the running client.
enum class Owner {
  StartUp,   // InstallPorts, before the engine starts
  Shell,     // the shell's scene as it starts (GameMain::Awake and Start, TooltipManager::Awake)
  Itself,    // the port's own bodies are the client's answers (nothing to install)
  NotBuilt,  // the subsystem that answers it is not built yet: the safe answers hold
};

struct Port {
  std::string_view name;
  Owner owner;
  bool (*installed)();
};

// Every port of the game code.
const std::vector<Port>& Ports();

// The templates and resources of every screen library.
void RegisterTemplates();

// What the command line puts in place of the client's own implementations (none: the client's).
struct Overrides {
  std::unique_ptr<StartLoginPort> login;
  std::unique_ptr<PlatformStartPort> worldSelect;
};
// Every port whose owner is StartUp, in one order; the engine exists already.
void InstallPorts(Overrides overrides);

// The ports of built subsystems (owners StartUp and Shell) still on their safe answers; empty once
// the shell's scene has started.
std::vector<std::string> MissingPorts();

}  // namespace Composition
