#pragma once
// BootScene: the client's one scene, built in code: the UI root with its camera, GameMain (with the
// common and page roots under it), the popup root, the loading screen and its network-wait overlay,
// the main camera, and the scene managers (templates, popups, toasts, icon alarms, HTTP posts,
// skins, tooltips, localisation, resolution). Pages and popups come and go under it; the scene
// itself lasts for the run.
//
//   BootScene::RegisterResources();          // once per process, before the first scene
//   engine::Engine engine;
//   BootScene::Objects scene = BootScene::Build();
//   while (!done) engine.Tick();
#include "engine/core/GameObject.h"

class AlarmManager;
class GameMain;
class HttpPostManager;
class IconAlarmManager;
class LoadingManager;
class LocalizeManager;
class PopupManager;
class PrefabManager;
class SetResolution;
class SkinManager;
class TooltipManager;

class BootScene {
 public:
  static constexpr int kUILayer = 5;

  struct Objects {
    engine::GameObject* uiRoot = nullptr;
    engine::GameObject* managers = nullptr;
    engine::GameObject* holder = nullptr;
    GameMain* main = nullptr;
    PrefabManager* prefabs = nullptr;
    PopupManager* popups = nullptr;
    LoadingManager* loading = nullptr;
    AlarmManager* alarms = nullptr;
    IconAlarmManager* iconAlarms = nullptr;
    HttpPostManager* posts = nullptr;
    SkinManager* skins = nullptr;
    TooltipManager* tooltips = nullptr;
    LocalizeManager* localize = nullptr;
    SetResolution* resolution = nullptr;
  };

  // The resource loaders, the popup clips and every library's templates.
  static void RegisterResources();
  // The scene in the active engine. Without the shell only its objects are made (the components
  // that draw and route input, none of the shell's managers): what a frame costs beneath the shell.
  static Objects Build(bool withShell = true);
};
