/*
 * Builds the developer scenes as templates in code and keeps at most one of them open over the
 * game. The entry table pairs a scene's name with its build function; RegisterTemplates() files
 * each function under the scene's prefab path, and Open() looks up the same path, so registration
 * has to come first. Open() puts an instance under the first UI root and remembers it in Opened(),
 * which Current() and Close() read. The host on the scene root initialises the panels at start,
 * and Close() uninitialises them before the scene is destroyed.
 */
#include "fx/devscenes/DevScenes.h"

#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Rect.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWrapContent.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "framework/media/image/WQ_CameraMove.h"
#include "framework/media/widgets/JQAnimate.h"
#include "fx/devscenes/EffectTest.h"
#include "fx/devscenes/JsonTestScript.h"
#include "fx/devscenes/YarrowTestBase.h"
#include "fx/devscenes/YarrowTest_Animation.h"
#include "fx/devscenes/YarrowTest_Camera.h"
#include "fx/devscenes/YarrowTest_Font.h"
#include "fx/devscenes/YarrowTest_RenderQueue.h"
#include "fx/devscenes/YarrowTest_Shader.h"
#include "fx/devscenes/YarrowTest_Trajectory.h"
#include "fx/devscenes/YarrowTest_WrapContents.h"
#include "ui/TemplateParts.h"
#include "ui/UIBase.h"
#include "ui/UI_CardMiddle.h"
#include "ui/UI_CardPiece.h"

namespace dev_scenes {
namespace {

using engine::TemplateBuilder;
using engine::TemplateNode;
using template_parts::Child;
using template_parts::Widget;

// Panels inside a scene add small offsets to this, up to 905 for the top panel of the effect test.
constexpr int kSceneDepth = 900;  // above the game's pages and popups

// The one piece of state shared by Open(), Current() and Close(), created on first use.
engine::Ref<engine::GameObject>& Opened() {
  static engine::Ref<engine::GameObject> opened;
  return opened;
}

// Registration and lookup both go through here, so their paths cannot drift apart.
std::string PathOf(std::string_view name) {
  return engine::PrefabPath("DevScene", name);
}

// The scene's root: its own panel over the game, and the host that closes it.
TemplateNode SceneRoot(TemplateBuilder& b, const char* name) {
  TemplateNode root = b.Root(name).Layer(template_parts::kUILayer);
  root.Add<UIPanel>().set_depth(kSceneDepth);
  root.Add<DevSceneHost>();
  return root;
}

// Places an instance of an existing UI template inside the template being built and returns its T.
// The result is null when no instance was made or when it has no T, so a caller must check it
// before use.
template <class T>
T* Nested(TemplateBuilder& b, const TemplateNode& parent, std::string_view templateName,
          const engine::Vector3& at) {
  engine::GameObject* copy = b.Instance(engine::PrefabPath("UI", templateName), parent.transform());
  if (copy == nullptr) return nullptr;
  copy->transform().set_localPosition(at);
  return copy->GetComponent<T>();
}

void BuildBase(TemplateBuilder& b) {
  TemplateNode root = SceneRoot(b, "TestScene_YarrowTestBase");
  YarrowTestBase& test = root.Add<YarrowTestBase>();
  test.m_Sprite = &Widget<UISprite>(Child(root, "Sprite"), 100, 100, 1);
}

// Two child panels with a labelled widget each, and a widget without a label on the root panel.
void BuildRenderQueue(TemplateBuilder& b) {
  TemplateNode root = SceneRoot(b, "TestScene_RenderQueue");
  YarrowTest_RenderQueue& test = root.Add<YarrowTest_RenderQueue>();
  TemplateNode panels = Child(root, "RootPanel");
  test.m_RootPanel = &panels.Add<UIPanel>();
  test.m_RootPanel->set_depth(kSceneDepth + 1);
  test.m_PanelInfo = &Widget<UILabel>(Child(panels, "PanelInfo", {0, 300, 0}), 800, 200, 1);
  // Emptied first so that the list ends with exactly three widgets, in the order A, B, C.
  test.m_Widgets.clear();
  for (int i = 0; i < 2; ++i) {
    const std::string letter(1, static_cast<char>('A' + i));
    // Panel A lands at x = -200 with depth 902, panel B at x = 200 with depth 903.
    TemplateNode panel = Child(panels, "Panel" + letter, {-200.0f + 400.0f * i, 0, 0});
    panel.Add<UIPanel>().set_depth(kSceneDepth + 2 + i);
    TemplateNode widget = Child(panel, "Widget" + letter);
    test.m_Widgets.emplace_back(&Widget<UISprite>(widget, 120, 120, 1));
    Widget<UILabel>(Child(widget, "Label", {0, -90, 0}), 360, 30, 2);
  }
  test.m_Widgets.emplace_back(&Widget<UISprite>(Child(panels, "WidgetC", {0, -250, 0}), 80, 80, 3));
}

void BuildFont(TemplateBuilder& b) {
  TemplateNode root = SceneRoot(b, "TestScene_Font");
  root.Add<YarrowTest_Font>().m_Label1 = &Widget<UILabel>(Child(root, "Label"), 900, 600, 1);
}

// A vertical wrap list of six recycled items over twenty rows.
void BuildWrapContents(TemplateBuilder& b) {
  TemplateNode root = SceneRoot(b, "TestScene_WrapContents");
  YarrowTest_WrapContents& test = root.Add<YarrowTest_WrapContents>();
  TemplateNode scroll = Child(root, "Scroll");
  UIPanel& clip = scroll.Add<UIPanel>();
  clip.set_depth(kSceneDepth + 1);
  test.m_Scroll = &scroll.Add<UIScrollView>();
  TemplateNode grid = Child(scroll, "Grid");
  test.m_Grid = &grid.Add<UIGrid>();
  test.m_Grid->arrangement = UIGrid::Arrangement::Vertical;
  test.m_Grid->cellHeight = 100;
  UIWrapContent& wrap = grid.Add<UIWrapContent>();
  // The item size has to agree with the grid's cellHeight and with the 100 step between the items
  // below. Rows run downwards, so the index range is negative: -19 to 0 gives the twenty rows.
  wrap.itemSize = 100;
  wrap.minIndex = -19;
  wrap.maxIndex = 0;
  test.m_WrapContents = &wrap;
  for (int i = 0; i < 6; ++i) {
    // Items start at y = 0, -100 and so on to -500; each sprite is 90 high, which leaves a gap of
    // 10 between rows.
    TemplateNode item = Child(grid, "Item_" + std::to_string(i), {0, -100.0f * i, 0});
    Widget<UISprite>(item, 400, 90, 1);
    item.Add<YarrowTest_WrapItem>().m_Label = &Widget<UILabel>(Child(item, "Label"), 380, 40, 2);
  }
}

void BuildTrajectory(TemplateBuilder& b) {
  TemplateNode root = SceneRoot(b, "TestScene_Trajectory");
  YarrowTest_Trajectory& test = root.Add<YarrowTest_Trajectory>();
  test.m_BeginPosition = &Child(root, "Begin", {-500, -250, 0}).object();
  // The points are added from left to right between the two ends, so x runs -500, -150, 250, 500.
  test.m_Points.emplace_back(&Child(root, "Point1", {-150, 250, 0}).object());
  test.m_Points.emplace_back(&Child(root, "Point2", {250, 200, 0}).object());
  test.m_EndPosition = &Child(root, "End", {500, -250, 0}).object();
  test.m_Sprite = &Widget<UISprite>(Child(root, "Sprite"), 60, 60, 1);
}

// The camera rig that follows the target, and the target.
template <class Test>
Test& CameraScene(TemplateBuilder& b, const char* name) {
  // Shared by two test classes, so Test must have both m_CameraMover and m_TargetTransform. The
  // component is returned rather than the node; its object is the scene root.
  TemplateNode root = SceneRoot(b, name);
  Test& test = root.Add<Test>();
  test.m_CameraMover = &Child(root, "CameraRig").Add<WQ_CameraMove>();
  test.m_TargetTransform = &Child(root, "Target", {200, 100, 0}).object();
  return test;
}

void BuildCamera(TemplateBuilder& b) {
  CameraScene<YarrowTest_Camera>(b, "TestScene_Camera");
}

// A tap on the background sends the camera's target where the tap hit.
void BuildCameraSmoothMove(TemplateBuilder& b) {
  YarrowTest_CameraSmoothMove& test =
      CameraScene<YarrowTest_CameraSmoothMove>(b, "TestScene_CameraSmoothMove");
  // The test sits on the scene root, so wrapping its object gives the root node back for adding
  // children.
  TemplateNode root(test.gameObject());
  template_parts::ClickButton(root, "Background", {}, 1440, 960, 0, test, "OnBackgrounClicked");
}

void BuildAnimation(TemplateBuilder& b) {
  TemplateNode root = SceneRoot(b, "TestScene_Animation");
  YarrowTest_Animation& test = root.Add<YarrowTest_Animation>();
  // The reference stays null if the card template gives no instance.
  test.m_CardMiddle = Nested<UI_CardMiddle>(b, Child(root, "Card"), "UI_CardMiddle", {});
}

// Card 1 for comparison, card 2 and a single widget to shade, a card piece.
void BuildShader(TemplateBuilder& b) {
  TemplateNode root = SceneRoot(b, "TestScene_Shader");
  // The test goes on a child object here, while the other scenes put theirs on the root.
  engine::GameObject& host = Child(root, "Shader").object();
  TemplateNode cards = Child(root, "Cards");
  YarrowTest_Shader& test = TemplateNode(host).Add<YarrowTest_Shader>();
  test.m_Card1 = Nested<UI_CardMiddle>(b, cards, "UI_CardMiddle", {-350, 0, 0});
  test.m_Card2 = Nested<UI_CardMiddle>(b, cards, "UI_CardMiddle", {0, 0, 0});
  // The animation component is added to the card's own object, so it exists only when the second
  // card was made.
  if (UI_CardMiddle* card = test.m_Card2.get())
    test.m_Card2ColorBlendAnim = &card->gameObject().AddComponent<JQAnimate>();
  test.m_CardPiece = Nested<UI_CardPiece>(b, cards, "UI_CardPiece", {350, 0, 0});
  test.m_SingelWidget = &Widget<UISprite>(Child(root, "SingleWidget", {0, -330, 0}), 160, 160, 1);
}

// The miniature board: the two deck grids, the large-card holders, the background and board.
void BuildEffectTest(TemplateBuilder& b) {
  TemplateNode root = SceneRoot(b, "TestScene_EffectTest");
  EffectTest& test = root.Add<EffectTest>();
  // The root carries this widget as well as the panel that SceneRoot() gave it.
  test.m_Root = &Widget<UIWidget>(root, 1440, 960, 0);
  // Full-size picture layers: the background at depth 0 and the board above it at depth 1.
  const auto image = [&](const char* name, int depth) {
    TemplateNode node = Child(root, name);
    Widget<UITexture>(node, 1440, 960, depth);
    return &node.Add<WQYarrow_ImageLoader>();
  };
  test.m_Background = image("Background", 0);
  test.m_Board = image("Board", 1);
  // Gives each layer its own panel, with depth counted from the scene's: 901 for the board, 902
  // and 903 for the decks, then 904 and 905 for the two top layers.
  const auto panel = [&](const char* name, int depth) {
    TemplateNode node = Child(root, name);
    UIPanel& p = node.Add<UIPanel>();
    p.set_depth(kSceneDepth + depth);
    return node;
  };
  TemplateNode board = panel("Panel_Board", 1);
  test.m_Panel_Board = board.Get<UIPanel>();
  TemplateNode enemy = panel("Panel_EnemyDeck", 2);
  test.m_Panel_EnemyDeck = enemy.Get<UIPanel>();
  TemplateNode self = panel("Panel_SelfDeck", 3);
  test.m_Panel_SelfDeck = self.Get<UIPanel>();
  test.m_Panel_BoardTop = panel("Panel_BoardTop", 4).Get<UIPanel>();
  TemplateNode top = panel("Panel_Top", 5);
  test.m_Panel_Top = top.Get<UIPanel>();
  // With cells 300 wide and a start at x = -450, the four cards that EffectTest::Init() adds to a
  // row stand at -450, -150, 150 and 450, centred on the board.
  const auto grid = [](const TemplateNode& parent, float y) {
    UIGrid& g = Child(parent, "Grid", {-450, y, 0}).Add<UIGrid>();
    g.cellWidth = 300;
    return &g;
  };
  test.m_EnemyGrid = grid(enemy, 220);
  test.m_SelfGrid = grid(self, -220);
  // The holders are left empty here; EffectTest::Init() fills them with large cards and hides
  // them.
  test.m_DualLeft = &Child(top, "DualLeft", {-300, 0, 0}).object();
  test.m_DualRight = &Child(top, "DualRight", {300, 0, 0}).object();
  test.m_SingleCard = &Child(top, "SingleCard").object();
}

void BuildJsonTest(TemplateBuilder& b) {
  SceneRoot(b, "TestScene_JsonTest").Add<JsonTestScript>();
}

void BuildSrcPreview(TemplateBuilder& b) {
  TemplateNode root = SceneRoot(b, "TestScene_SrcPreview");
  UISrcPreview& preview = root.Add<UISrcPreview>();
  TemplateNode panel = Child(root, "Panel");
  preview.m_Panel = &panel.Add<UIPanel>();
  preview.m_Panel->set_depth(kSceneDepth + 1);
  preview.m_UITexture = &Widget<UITexture>(Child(panel, "Texture"), 512, 512, 1);
}

// A scene's console entry opens it by its name.
#define DEV_SCENE(name)      \
  {                          \
    name, [] { Open(name); } \
  }

// The scene part is what All() gives out, while build is used for registration alone. Both hold
// plain function pointers, which cannot carry captured values, so the macro above writes the name
// into a separate lambda for each entry.
struct Entry {
  Scene scene;
  void (*build)(TemplateBuilder&);
};

// Adding a scene takes a build function and one line here; All() and RegisterTemplates() both walk
// this list. Its order is the order in which All() presents the scenes.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {DEV_SCENE("TestScene_YarrowTestBase"), BuildBase},
      {DEV_SCENE("TestScene_RenderQueue"), BuildRenderQueue},
      {DEV_SCENE("TestScene_Font"), BuildFont},
      {DEV_SCENE("TestScene_WrapContents"), BuildWrapContents},
      {DEV_SCENE("TestScene_Trajectory"), BuildTrajectory},
      {DEV_SCENE("TestScene_Camera"), BuildCamera},
      {DEV_SCENE("TestScene_CameraSmoothMove"), BuildCameraSmoothMove},
      {DEV_SCENE("TestScene_Animation"), BuildAnimation},
      {DEV_SCENE("TestScene_Shader"), BuildShader},
      {DEV_SCENE("TestScene_EffectTest"), BuildEffectTest},
      {DEV_SCENE("TestScene_JsonTest"), BuildJsonTest},
      {DEV_SCENE("TestScene_SrcPreview"), BuildSrcPreview},
  };
  return entries;
}

#undef DEV_SCENE

}  // namespace

std::span<const Scene> All() {
  // Copied out once, because a span needs the Scene values next to each other and the entries hold
  // a build pointer between them. The static vector is not changed afterwards, so the returned
  // span stays valid.
  static const std::vector<Scene> scenes = [] {
    std::vector<Scene> list;
    for (const Entry& entry : Entries()) list.push_back(entry.scene);
    return list;
  }();
  return scenes;
}

void RegisterTemplates() {
  for (const Entry& entry : Entries())
    engine::TemplateRegistry::Register(PathOf(entry.scene.name), entry.build);
}

engine::GameObject* Open(std::string_view name) {
  // Runs before the name is looked up, so an unknown name still takes down the scene that was
  // open.
  Close();
  engine::GameObject* prefab = engine::TemplateRegistry::Get(PathOf(name));
  if (prefab == nullptr) return nullptr;
  // Without any UI root the scene is created with no parent.
  engine::Transform* parent =
      UIRoot::list().empty() ? nullptr : &UIRoot::list().front()->transform();
  engine::GameObject& scene = engine::Instantiate(*prefab, parent);
  scene.set_name(std::string(name));
  Opened() = &scene;
  // Reached only once a scene exists, so a failed open leaves the debug GUI off after Close() has
  // turned it off.
  engine::GUI::set_enabled(true);
  return &scene;
}

engine::GameObject* Current() {
  return Opened().get();
}

void Close() {
  engine::GameObject* scene = Opened().get();
  // Cleared before the teardown starts, so Current() is already null while the panels are
  // uninitialised and a nested Close() returns at the next check.
  Opened() = nullptr;
  if (scene == nullptr) return;
  std::vector<UIBase*> panels;
  scene->GetComponentsInChildren(panels, true);
  // Has to happen before Destroy(), while the panels can still give back what they took, as
  // EffectTest does with its cards.
  for (UIBase* panel : panels) panel->Uninit();
  engine::Destroy(scene);
  engine::GUI::set_enabled(false);
}

}  // namespace dev_scenes

// The panels a scene holds are set up as their owner would set them up.
void DevSceneHost::Start() {
  std::vector<UIBase*> panels;
  gameObject().GetComponentsInChildren(panels, true);
  // The list is complete before the first Init(), so cards that a panel creates during its own
  // Init() are not visited by this loop.
  for (UIBase* panel : panels) panel->Init();
}

void DevSceneHost::OnGUI() {
  // Close() destroys the scene this host belongs to, so no code that uses the host should follow
  // it.
  if (engine::GUI::Button(engine::Rect(1220, 10, 200, 40), kCloseButton)) dev_scenes::Close();
}
