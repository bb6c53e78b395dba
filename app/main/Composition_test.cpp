#include "app/main/Composition.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/BootScene.h"
#include "engine/assets/Resources.h"
#include "engine/testing/Harness.h"

namespace {

TEST(CompositionTest, EveryPortIsListedOnceWithItsOwner) {
  std::set<std::string_view> names;
  for (const Composition::Port& port : Composition::Ports()) {
    EXPECT_TRUE(names.insert(port.name).second) << port.name << " is listed twice";
    EXPECT_NE(port.installed, nullptr) << port.name;
  }
  EXPECT_EQ(names.size(), Composition::Ports().size());
}

TEST(CompositionTest, StartingTheClientsCompositionInstallsEveryPortOfABuiltSubsystem) {
  engine::testing::Harness h;
  engine::Resources::SetRoot(QVR_CLIENT_CONTENT_DIR);
  Composition::RegisterTemplates();
  Composition::InstallPorts({});
  // Before the engine's first frame: the start-up's own ports.
  for (const Composition::Port& port : Composition::Ports()) {
    if (port.owner == Composition::Owner::StartUp) EXPECT_TRUE(port.installed()) << port.name;
  }
  // The shell's scene puts the rest in place as it starts.
  const BootScene::Objects scene = BootScene::Build();
  h.Frames(2);
  EXPECT_EQ(Composition::MissingPorts(), std::vector<std::string>{});
  // The list tells the truth about the ports left to their safe answers.
  for (const Composition::Port& port : Composition::Ports()) {
    if (port.owner == Composition::Owner::None) EXPECT_FALSE(port.installed()) << port.name;
  }
}

}  // namespace
