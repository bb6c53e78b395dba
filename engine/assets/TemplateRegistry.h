#pragma once
// engine::TemplateRegistry: templates by resource path ("Prefabs/POPUP/POPUP_Message"). A template
// is a builder function, registered once; its object is built on first request, kept under an
// inactive store object (kept across scene loads) so that it never wakes, and handed out by Get.
// Instances are copies made with Instantiate. A new scene builds its templates again.
//
// Register templates explicitly at start-up (each library offers a function that registers its
// own); registration from static initialisers is lost when a static library's object file is not
// linked in.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TemplateBuilder.h"

namespace engine {

class TemplateRegistry {
 public:
  using Builder = std::function<void(TemplateBuilder&)>;

  // A later registration of the same path replaces the earlier one.
  static void Register(std::string path, Builder builder);
  static bool Contains(std::string_view path);
  // The template object of the path (built now when needed), or null when none is registered or its
  // builder failed (logged).
  static GameObject* Get(std::string_view path);
  // Every registered path, sorted (for checks over all templates).
  static std::vector<std::string> Paths();
  // Forgets every registration (tests).
  static void Clear();
};

// The path of a game template: "Prefabs/<kind>/<name>" (kind "PAGE", "POPUP" or "UI").
std::string PrefabPath(std::string_view kind, std::string_view name);

}  // namespace engine
