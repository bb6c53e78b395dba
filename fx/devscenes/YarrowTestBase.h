#pragma once
// YarrowTestBase: the script of a developer test scene (no game screen opens it). Its debug-GUI
// buttons create and destroy nested test objects, load a test asset bundle whose CRC does or does
// not match, and dim a sprite.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/imgui/GUI.h"
#include "engine/ui/UISprite.h"

class YarrowTestBase : public engine::Behaviour, public engine::GUIDrawer {
  ENGINE_COMPONENT(YarrowTestBase, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_Sprite)

  // The CRC-32 that the matching test bundle has (the developer's test bundle sets it).
  static inline uint32_t TestBundleCrc = 0x5D0A6E1Bu;
  static constexpr std::string_view kBundleCrcError = "qvrdatawl/bundle/image/i_card.qbundle";
  static constexpr std::string_view kBundleCrcSuccess = "qvrdatawl/bundle/image/a/i_card.qbundle";

  engine::Color m_DisableColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
  engine::Ref<UISprite> m_Sprite;

  YarrowTestBase() = default;
  YarrowTestBase(const YarrowTestBase& other)
      : engine::Behaviour(other), m_DisableColor(other.m_DisableColor), m_Sprite(other.m_Sprite) {}

  void OnGUI() override;
  // Loads the bundle at the documents-folder path with the expected CRC, loads all its assets and
  // unloads it with them; false when the engine refused it.
  static bool _LoadBundle(std::string_view path);
  const std::vector<engine::Ref<engine::GameObject>>& Created() const { return mCreated; }

 protected:
  virtual void OnCreate() {}
  virtual void OnStart() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  void Awake() override { OnCreate(); }
  void Start() override { OnStart(); }
  void OnEnable() override { OnEnabled(); }
  void OnDisable() override { OnDisabled(); }
  void OnDestroy() override { OnDestroyed(); }

 private:
  std::vector<engine::Ref<engine::GameObject>> mCreated;
};
