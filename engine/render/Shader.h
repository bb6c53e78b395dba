#pragma once
// engine::Shader: a shader known by its full name ("Hidden/FastBlur"). Shaders are content: the
// application registers the ones it ships, and Find answers null for any other name, as the
// engine does for a shader that is not in the build. The registry owns them.
//
// Global shader properties (SetGlobal...) are the values every material sees when it does not set
// the property itself.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector4.h"

namespace engine {

class Texture;

class Shader final : public Object {
 public:
  // The render queues of the engine's standard passes.
  static constexpr int kGeometryQueue = 2000;
  static constexpr int kTransparentQueue = 3000;

  static Shader* Find(std::string_view name);
  // Adds a shader, or answers the one already registered under the name.
  static Shader& Register(std::string name, int renderQueue = kGeometryQueue);
  // Forgets every shader (Refs to them read null) and every global property; for tests.
  static void ResetRegistry();

  // A stable id for a property name (the same name, the same id, for the life of the program).
  static int PropertyToID(std::string_view name);
  static const std::string& PropertyName(int id);

  int renderQueue() const { return renderQueue_; }
  bool isSupported() const { return true; }

  static void SetGlobalFloat(std::string_view name, float value);
  static float GetGlobalFloat(std::string_view name);
  static void SetGlobalVector(std::string_view name, const Vector4& value);
  static Vector4 GetGlobalVector(std::string_view name);
  static void SetGlobalColor(std::string_view name, const Color& value) {
    SetGlobalVector(name, value);
  }
  static Color GetGlobalColor(std::string_view name) {
    return Color::FromVector(GetGlobalVector(name));
  }
  static void SetGlobalTexture(std::string_view name, Texture* texture);
  static Texture* GetGlobalTexture(std::string_view name);

  // Constructed by Register only.
  Shader(std::string name, int renderQueue) : Object(std::move(name)), renderQueue_(renderQueue) {}

 private:
  int renderQueue_;
};

}  // namespace engine
