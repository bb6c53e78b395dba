/*
 * Draws a column of debug buttons and carries out each press within the same GUI call. Created
 * objects are children with this same script, so they draw columns of their own and can nest
 * further. mCreated works as a stack: Create pushes to its end and Destroy takes the newest entry
 * off.
 */
#include "fx/devscenes/YarrowTestBase.h"

#include "engine/assets/TextAsset.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Rect.h"
#include "engine/render/Texture2D.h"
#include "framework/core/WQX_Path.h"
#include "kvl/data/Format.h"

void YarrowTestBase::OnGUI() {
  // Nested test objects draw their own column beside their parent's.
  int depth = 0;
  // Counts the ancestors: a root object draws at x 10, its child at 170, leaving a gap of 10
  // beside the 150 wide buttons.
  for (engine::Transform* at = transform().parent(); at != nullptr; at = at->parent()) ++depth;
  const float x = 10.0f + 160.0f * static_cast<float>(depth);
  auto button = [&](int row, std::string_view text) {
    return engine::GUI::Button(engine::Rect(x, 10.0f + 40.0f * static_cast<float>(row), 150, 30),
                               text);
  };
  if (button(0, "Create")) {
    engine::GameObject& object = engine::GameObject::Create(
        KVL::Format("NewGO({0})", static_cast<int>(mCreated.size())), &transform());
    object.AddComponent<YarrowTestBase>();
    mCreated.push_back(&object);
  }
  if (button(1, "Destroy") && !mCreated.empty()) {
    engine::GameObject* last = mCreated.back().get();
    mCreated.pop_back();
    // The reference is null when the object was already destroyed elsewhere; its entry is dropped
    // all the same.
    if (last != nullptr) engine::Destroy(last);
  }
  if (button(2, "Load Bundle crc error")) _LoadBundle(kBundleCrcError);
  if (button(3, "Load Bundle crc success")) _LoadBundle(kBundleCrcSuccess);
  if (button(4, "Disable Color Update")) {
    if (UISprite* sprite = m_Sprite.get()) {
      const engine::Color c = sprite->color();
      // Works from the current colour, alpha included, so repeated presses go from 1 to 0.5 to
      // 0.25.
      sprite->set_color(engine::Color(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a * 0.5f));
    }
  }
}

bool YarrowTestBase::_LoadBundle(std::string_view path) {
  engine::AssetBundle* bundle =
      engine::AssetBundle::LoadFromFile(WQX_Path::GetDocumentsFilePath(path), TestBundleCrc);
  if (bundle == nullptr) return false;
  bundle->LoadAllAssets<engine::TextAsset>();
  bundle->LoadAllAssets<engine::Texture2D>();
  bundle->LoadAllAssets<engine::GameObject>();
  bundle->Unload(true);
  return true;
}
