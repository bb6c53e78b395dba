#pragma once
// DevScenes: the developer test scenes, each an object template ("Prefabs/DevScene/<name>") that
// holds the scene's objects with the references a developer would set by hand, and the test
// script that reads them. The developer options of the debugging console open one by name over
// whatever shows (no game screen opens them); the scene's "Close Test Scene" button, or opening
// another, takes it down again. While a scene is open the debug GUI draws its controls.
//
//   RegisterTemplates();                       // the composition root, with the other templates
//   for (const Scene& scene : All()) SROptions::AddScreenOption({scene.name, "Test scenes",
//                                                                scene.open});
#include <span>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/imgui/GUI.h"

namespace dev_scenes {

struct Scene {
  const char* name;  // "TestScene_RenderQueue", ...
  void (*open)();
};

std::span<const Scene> All();
void RegisterTemplates();
// Opens the named scene under the first UI root, replacing an open one; null for an unknown name
// or a template that does not build.
engine::GameObject* Open(std::string_view name);
// The open scene's root, or null.
engine::GameObject* Current();
// Takes the open scene down: its panels are torn down and the debug GUI stops drawing.
void Close();

}  // namespace dev_scenes

// On every scene root: sets the scene's panels up when it starts, draws the close button.
class DevSceneHost : public engine::Behaviour, public engine::GUIDrawer {
  ENGINE_COMPONENT(DevSceneHost, engine::Behaviour)

 public:
  static constexpr std::string_view kCloseButton = "Close Test Scene";
  void OnGUI() override;

 protected:
  void Start() override;
};
