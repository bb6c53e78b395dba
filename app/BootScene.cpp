#include "app/BootScene.h"

#include "app/AlarmManager.h"
#include "app/AppTemplates.h"
#include "app/GameMain.h"
#include "app/HttpPostManager.h"
#include "app/LoadingManager.h"
#include "app/SetResolution.h"
#include "data/LocalizeManager.h"
#include "data/LocalizeText.h"
#include "engine/anim/PopupClips.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "ui/IconAlarmManager.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SkinManager.h"
#include "ui/TooltipManager.h"
#include "ui/UIIcon.h"
#include "ui/UITemplates.h"

namespace {

constexpr int kWidth = 1440;
constexpr int kHeight = 960;
// The main camera's distance: the base height fills about fifty degrees of view.
constexpr float kMainCameraDistance = 1000.0f;

engine::GameObject& Object(const char* name, engine::GameObject* parent,
                           int layer = BootScene::kUILayer) {
  engine::GameObject& object =
      engine::GameObject::Create(name, parent != nullptr ? &parent->transform() : nullptr);
  object.set_layer(layer);
  return object;
}

// The placeholder icon atlases that the screens' icons reference: empty until the skin manager
// points each at the downloaded atlas of its name. The first is the one-atlas icons' (UIIcon's
// default); skills and equipment spread over the groups below.
constexpr const char* kIconAtlases[] = {"Icon_Common", "Icon_Skill_Active", "Icon_Skill_Passive",
                                        "Icon_Equip"};
static_assert(UIIcon::kIconAtlasPath == "Atlas/Icon_Common");
constexpr const char* kSkillAtlases[] = {"Icon_Skill_Active", "Icon_Skill_Passive"};
constexpr const char* kEquipAtlases[] = {"Icon_Equip"};

UIAtlas* IconAtlas(std::string_view name) {
  const std::string path = "Atlas/" + std::string(name);
  if (auto* atlas = engine::Resources::Load<UIAtlas>(path)) return atlas;
  engine::Resources::Add(path, std::make_unique<UIAtlas>(std::string(name)));
  return engine::Resources::Load<UIAtlas>(path);
}

template <class T>
T& Widget(const char* name, engine::GameObject& parent, int width, int height, int depth) {
  T& widget = Object(name, &parent).AddComponent<T>();
  widget.SetDimensions(width, height);
  widget.set_depth(depth);
  return widget;
}

}  // namespace

void BootScene::RegisterResources() {
  engine::AudioClip::RegisterResourceLoaders();
  engine::Texture2D::RegisterResourceLoaders();
  engine::RegisterPopupClips();
  RegisterUITemplates();
  RegisterAppTemplates();
  for (const char* name : kIconAtlases) IconAtlas(name);
}

BootScene::Objects BootScene::Build(bool withShell) {
  Objects o;
  engine::GameObject& uiRoot = Object("UIRoot", nullptr);
  o.uiRoot = &uiRoot;
  UIRoot& root = uiRoot.AddComponent<UIRoot>();
  root.manualHeight = kHeight;
  // Labels resolve their named colours (tab buttons, selected rows) through the root's presets;
  // without them every preset a screen applies would do nothing.
  static UILabelColorPresetData presets = [] {
    UILabelColorPresetData data;
    data.ResetDefault();
    return data;
  }();
  root.m_LabelColorPresetData = &presets;

  engine::GameObject& cameraObject = Object("Camera", &uiRoot);
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.set_orthographic(true);
  camera.set_orthographicSize(1.0f);
  camera.set_nearClipPlane(-10.0f);
  camera.set_farClipPlane(10.0f);
  camera.set_cullingMask(1 << kUILayer);
  camera.set_clearFlags(engine::CameraClearFlags::Depth);
  auto& uiCamera = cameraObject.AddComponent<UICamera>();
  uiCamera.eventReceiverMask = 1 << kUILayer;

  // GameMain starts (and reads the managers) only once the whole scene stands.
  engine::GameObject& mainObject = Object("GameMain", &uiRoot);
  mainObject.SetActive(false);
  engine::GameObject& commonRoot = Object("CommonRoot", &mainObject);
  engine::GameObject& pageRoot = Object("PageRoot", &mainObject);
  engine::GameObject& popupRoot = Object("PopupRoot", &uiRoot);

  engine::GameObject& loadingObject = Object("Loading", &uiRoot);
  loadingObject.AddComponent<UIPanel>().set_depth(1000);
  engine::GameObject& loadingRoot = Object("LoadingRoot", &loadingObject);
  auto& frame = Widget<UIWidget>("Frame", loadingRoot, kWidth, kHeight, 0);
  engine::GameObject& image = Object("Image", &loadingRoot);
  image.AddComponent<UITexture>().SetDimensions(kWidth, kHeight);
  auto& imageLoader = image.AddComponent<WQYarrow_ImageLoader>();
  auto& gaugeBG = Widget<UISprite>("GaugeBG", loadingRoot, 1200, 24, 1);
  auto& gaugeFill = Widget<UISprite>("GaugeFill", gaugeBG.gameObject(), 1200, 24, 2);
  auto& gauge = gaugeBG.gameObject().AddComponent<UIProgressBar>();
  gauge.foregroundWidget = &gaugeFill;
  gauge.backgroundWidget = &gaugeBG;
  auto& tipFrame1 = Widget<UISprite>("TipFrame1", loadingRoot, 1300, 60, 3);
  auto& tipFrame2 = Widget<UISprite>("TipFrame2", loadingRoot, 1300, 60, 3);
  auto& tip = Widget<UILabel>("Tip", loadingRoot, 1280, 40, 4);
  engine::GameObject& networkRoot = Object("NetworkLoadingRoot", &loadingObject);
  auto& networkLabel = Widget<UILabel>("Text", networkRoot, 600, 40, 5);
  auto& networkText = networkLabel.gameObject().AddComponent<LocalizeText>();

  engine::GameObject& mainCamera = Object("Main Camera", nullptr, 0);
  mainCamera.transform().set_localPosition({0.0f, 0.0f, -kMainCameraDistance});
  auto& perspective = mainCamera.AddComponent<engine::Camera>();

  o.holder = &Object("Holder", nullptr);
  o.holder->SetActive(false);
  o.managers = &Object("Managers", nullptr);

  if (withShell) {
    o.main = &mainObject.AddComponent<GameMain>();
    o.main->m_CommonRoot = &commonRoot;
    o.main->m_PageRoot = &pageRoot;

    o.loading = &loadingObject.AddComponent<LoadingManager>();
    o.loading->m_LoadingRoot = &loadingRoot;
    o.loading->m_LoadingFrame = &frame;
    o.loading->m_LoadingImageLoader = &imageLoader;
    o.loading->m_LoadingGaugeBG = &gaugeBG;
    o.loading->m_LoadingGaugeProgress = &gauge;
    o.loading->m_LoadingTextFrame1 = &tipFrame1;
    o.loading->m_LoadingTextFrame2 = &tipFrame2;
    o.loading->m_LoadingText = &tip;
    o.loading->m_NetworkLoadingRoot = &networkRoot;
    o.loading->m_NetworkLoadingText = &networkText;
    o.loading->Init();

    engine::GameObject& managers = *o.managers;
    managers.SetActive(false);
    o.prefabs = &managers.AddComponent<PrefabManager>();
    o.prefabs->m_UnusedObjectParent = &o.holder->transform();
    o.popups = &managers.AddComponent<PopupManager>();
    o.popups->m_PopupRoot = &popupRoot;
    o.alarms = &managers.AddComponent<AlarmManager>();
    o.iconAlarms = &managers.AddComponent<IconAlarmManager>();
    o.posts = &managers.AddComponent<HttpPostManager>();
    o.skins = &managers.AddComponent<SkinManager>();
    for (const char* name : kIconAtlases) o.skins->m_IconReferences.emplace_back(IconAtlas(name));
    o.skins->m_PreloadBytesImageAtlas.emplace_back(IconAtlas(kIconAtlases[0]));
    SkinManager::MultipleAtlasData& skills = o.skins->m_MultipleAtlasList.emplace_back();
    skills.m_AtlasName = SkinManager::ICON_SKILL_MULTI;
    for (const char* name : kSkillAtlases) skills.m_AtlasRef.emplace_back(IconAtlas(name));
    SkinManager::MultipleAtlasData& equipment = o.skins->m_MultipleAtlasList.emplace_back();
    equipment.m_AtlasName = SkinManager::ICON_EQUIP_MULTI;
    for (const char* name : kEquipAtlases) equipment.m_AtlasRef.emplace_back(IconAtlas(name));
    o.tooltips = &managers.AddComponent<TooltipManager>();
    o.tooltips->m_Root = &uiRoot;
    o.tooltips->m_CommonRoot = &commonRoot;
    o.localize = &managers.AddComponent<LocalizeManager>();
    // The font every language's font stands in for: each language points its replacement at the
    // language's own font.
    static UIFont mainFont("MainFont");
    o.localize->m_MainFontReference = &mainFont;
    o.resolution = &managers.AddComponent<SetResolution>();
    o.resolution->m_UIRoot = &root;
    o.resolution->m_MainCamera = &perspective;
    o.resolution->m_MainUICamera = &uiCamera;
    managers.SetActive(true);
  } else {
    loadingRoot.SetActive(false);
    networkRoot.SetActive(false);
  }
  mainObject.SetActive(true);
  return o;
}
