/*
 * Turns the XML atlas entries of asset bundles into UIAtlas objects and hands those atlases out by
 * bundle and path. RegisterAtlasKind installs a loader that runs when a bundle loads an entry of
 * this kind: it parses the bytes with ReadAtlas, stores the atlas in Resources and registers a
 * template whose root component refers to it. MakeAtlas takes the other end of that path, finding
 * a bundle, loading the template and answering the atlas its component holds. The kind has to be
 * registered before a bundle with such entries is loaded. Parse errors travel back as text, while
 * exceptions during a template load go to ReportFailure.
 */
#include "startup/QVRAtlasAsset.h"

#include <filesystem>
#include <memory>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/bundles/AssetBundle.h"
#include "framework/core/WQX_XML.h"
#include "kvl/data/Format.h"
#include "startup/QVRBundleManager.h"

namespace {

constexpr int kMaxSprites = 4096;
constexpr int kMaxSide = 8192;

}  // namespace

bool QVRAtlasAsset::ReadAtlas(std::string_view document, UIAtlas& atlas, std::string& error) {
  std::string reason;
  const std::unique_ptr<pugi::xml_document> doc =
      WQX_XML::SafeLoad(document, [&](const std::string& e) { reason = e; });
  if (!doc) {
    error = "the atlas is no XML document: " + reason;
    return false;
  }
  const pugi::xml_node root = doc->child("Atlas");
  if (!root) {
    error = "the atlas has no \"Atlas\" element";
    return false;
  }
  // A missing PixelSize counts as 1. The range test is written as a negated "inside" check so that
  // NaN, which fails both comparisons, is refused too.
  const float pixelSize = WQX_XML::ParseAttribute(root, "PixelSize", 1.0f);
  if (!(pixelSize > 0.0f && pixelSize <= 100.0f)) {
    error = "the atlas's PixelSize is not above 0 and up to 100";
    return false;
  }
  // Sprites are gathered here and reach the atlas only after the last one has passed, so a failure
  // at any sprite leaves the caller's atlas untouched.
  std::vector<UISpriteData> sprites;
  std::set<std::string, std::less<>> names;
  for (const pugi::xml_node node : root.children("Sprite")) {
    // Tested before the sprite is read: 4096 sprites pass, and the 4097th element ends the read
    // with an error.
    if (static_cast<int>(sprites.size()) == kMaxSprites) {
      error = "the atlas has more than " + std::to_string(kMaxSprites) + " sprites";
      return false;
    }
    UISpriteData sprite;
    sprite.name = WQX_XML::ParseAttribute(node, "Name", std::string());
    if (sprite.name.empty()) {
      error = "a sprite of the atlas has no name";
      return false;
    }
    if (!names.insert(sprite.name).second) {
      error = "the sprite \"" + sprite.name + "\" is in the atlas twice";
      return false;
    }
    // The fallback for an absent attribute depends on the lower bound. A missing X falls back to 0
    // and passes 0 to 8192, while a missing Width falls back to -1 and fails 1 to 8192, which
    // makes the sizes mandatory and the rest optional.
    const auto read = [&](const char* field, int& value, int least, int most) {
      value = WQX_XML::ParseAttribute(node, field, least > 0 ? -1 : 0);
      if (value >= least && value <= most) return true;
      error = "the sprite \"" + sprite.name + "\" has no " + field + " from " +
              std::to_string(least) + " to " + std::to_string(most);
      return false;
    };
    if (!read("X", sprite.x, 0, kMaxSide) || !read("Y", sprite.y, 0, kMaxSide) ||
        !read("Width", sprite.width, 1, kMaxSide) || !read("Height", sprite.height, 1, kMaxSide) ||
        !read("BorderLeft", sprite.borderLeft, 0, kMaxSide) ||
        !read("BorderRight", sprite.borderRight, 0, kMaxSide) ||
        !read("BorderTop", sprite.borderTop, 0, kMaxSide) ||
        !read("BorderBottom", sprite.borderBottom, 0, kMaxSide) ||
        !read("PaddingLeft", sprite.paddingLeft, 0, kMaxSide) ||
        !read("PaddingRight", sprite.paddingRight, 0, kMaxSide) ||
        !read("PaddingTop", sprite.paddingTop, 0, kMaxSide) ||
        !read("PaddingBottom", sprite.paddingBottom, 0, kMaxSide))
      return false;
    sprites.push_back(std::move(sprite));
  }
  atlas.set_pixelSize(pixelSize);
  for (UISpriteData& sprite : sprites) atlas.AddSprite(std::move(sprite));
  return true;
}

void QVRAtlasAsset::RegisterAtlasKind() {
  engine::AssetBundle::AddTemplateKind(
      std::string(kBundleKind),
      [](const engine::AssetBundle& bundle, const std::string& name, const std::string& bytes,
         std::string& error) -> engine::GameObject* {
        // Read again on every load of the bundle, so that a newer download's atlas replaces the
        // one an older bundle made.
        const std::string path = "Atlas/" + bundle.name() + "/" + name;
        // For bundle "ui" and entry "icons/gold.xml" the path is "Atlas/ui/icons/gold.xml" and the
        // atlas is named "gold".
        auto atlas = std::make_unique<UIAtlas>(std::filesystem::path(name).stem().generic_string());
        if (!ReadAtlas(bytes, *atlas, error)) {
          error = path + ": " + error;
          return nullptr;
        }
        // The atlas outlives its bundle: skins keep pointing at it after the bundle unloads.
        engine::Resources::Add(path, std::move(atlas));
        // The builder captures the path by value because it can run after this loader has
        // returned. It looks the atlas up in Resources by that path, so the atlas has to be added
        // there before the template is built by Get below.
        engine::TemplateRegistry::Register(path, [path](engine::TemplateBuilder& builder) {
          builder.Root(std::filesystem::path(path).stem().generic_string())
              .Add<UIAtlasComponent>()
              .atlas = engine::Resources::Load<UIAtlas>(path);
        });
        engine::GameObject* object = engine::TemplateRegistry::Get(path);
        if (object == nullptr) error = "the atlas template " + path + " does not build";
        return object;
      });
}

// The result is a plain pointer to the atlas the component refers to, so the caller must not
// delete it. It is null as well when the template has no UIAtlasComponent or its loading throws a
// std::exception, which is reported first.
UIAtlas* QVRAtlasAsset::MakeAtlas(std::string_view name, std::string_view path) {
  engine::AssetBundle* bundle = QVRBundleManager::LoadAssetBundleSync(name, BUNDLE_TYPE());
  // Without a catalogue entry, the content pack's own atlas bundle serves.
  if (bundle == nullptr) bundle = QVRBundleManager::FindPackBundle(path);
  if (bundle == nullptr) return nullptr;
  try {
    const engine::GameObject* prefab = bundle->LoadAsset<engine::GameObject>(path);
    const auto* holder = prefab != nullptr ? prefab->GetComponent<UIAtlasComponent>() : nullptr;
    return holder != nullptr ? holder->atlas.get() : nullptr;
  } catch (const std::exception& e) {
    ReportFailure(e.what());
    return nullptr;
  }
}

UIAtlas* QVRAtlasAsset::MakeAtlas(std::string_view name) {
  return MakeAtlas(name, KVL::Format("{0}/{1}/0/{2}", ASSET_PATH_ROOT, name, TemplateName(name)));
}

// Looks the bundle up by name alone, without the pack bundle that MakeAtlas can fall back to; when
// none is found, nothing happens.
void QVRAtlasAsset::Unload(std::string_view name) {
  if (engine::AssetBundle* bundle = QVRBundleManager::LoadAssetBundleSync(name, BUNDLE_TYPE()))
    bundle->Unload(false);
}
