/*
 * Runs PrefabManager in a ScreenScene against templates registered in code, whose recording
 * components append each hook to g_hooks so that the tests can compare the order of calls.
 * Destruction is deferred, so a test runs h_.Frames(1) before it expects a "destroyed" entry, an
 * empty Ref or a lower child count. ConfigContainer, UIPrefabContainer and the shared skeletal
 * objects are covered here too. Global state outlives a test: SetUp empties g_hooks, the scene's
 * destructor clears the templates, and the tests that set a region or install a bundle maker reset
 * it themselves.
 */
#include "ui/PrefabManager.h"

#include <gtest/gtest.h>

#include "base/BundleAssetMaker.h"
#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/ConfigContainer.h"
#include "ui/PageBase.h"
#include "ui/PopupBase.h"
#include "ui/ScreenScene_test.h"
#include "ui/UIPrefabContainer.h"

namespace {

// Global because the manager builds the recording components from templates, so a test has no
// constructor through which to hand them a list.
std::vector<std::string> g_hooks;

// Entries read name() when the hook runs, so a test can rename an instance after creation and tell
// it from others of the same template.
class RecordingWidget : public UIBase {
  ENGINE_COMPONENT(RecordingWidget, UIBase)
 public:
  void Init() override {
    UIBase::Init();
    g_hooks.push_back("Init");
  }
  void Uninit() override {
    g_hooks.push_back("Uninit " + name());
    UIBase::Uninit();
  }
  void OnDestroyUI() override { g_hooks.push_back("OnDestroyUI " + name()); }

 protected:
  void OnDestroy() override { g_hooks.push_back("destroyed " + name()); }
};

// Its entries carry no object name, unlike the widget's, so "destroyed" alone means the page even
// in a test that releases both.
class RecordingPage : public PageBase {
  ENGINE_COMPONENT(RecordingPage, PageBase)
 public:
  void UnInit() override {
    g_hooks.push_back("UnInit");
    PageBase::UnInit();
  }
  void OnDestroyPage() override { g_hooks.push_back("OnDestroyPage"); }

 protected:
  void OnDestroy() override { g_hooks.push_back("destroyed"); }
};

class PrefabManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_hooks.clear();
    engine::TemplateRegistry::Register("Prefabs/UI/UI_Test", [](engine::TemplateBuilder& b) {
      // The scale of 2 differs from the unit scale GetUI must set, so the scale check fails if the
      // template's own value is kept.
      engine::TemplateNode root = b.Root("UI_Test").Scale({2, 2, 2});
      root.Add<RecordingWidget>();
      // Two levels of children let ExpectLayer notice a layer change that stops at the root or at
      // its direct children.
      root.Child("Frame").Add<UISprite>();
      root.Child("Frame").Child("Label").Add<UILabel>();
    });
    // The plain templates load but lack the component that GetUI, GetPage or GetPopup looks for,
    // which is a different failure from a missing template.
    engine::TemplateRegistry::Register("Prefabs/UI/UI_Plain",
                                       [](engine::TemplateBuilder& b) { b.Root("UI_Plain"); });
    engine::TemplateRegistry::Register("Prefabs/PAGE/PAGE_Test", [](engine::TemplateBuilder& b) {
      b.Root("PAGE_Test").Add<RecordingPage>();
    });
    engine::TemplateRegistry::Register("Prefabs/PAGE/PAGE_Plain",
                                       [](engine::TemplateBuilder& b) { b.Root("PAGE_Plain"); });
    engine::TemplateRegistry::Register("Prefabs/POPUP/POPUP_Plain",
                                       [](engine::TemplateBuilder& b) { b.Root("POPUP_Plain"); });
  }

  // The harness must be declared before the scene: members are built in this order and destroyed
  // in reverse, so the scene is torn down while the harness still exists.
  engine::testing::Harness h_;
  screens_testing::ScreenScene s_;
};

// Checks the whole subtree; the object's name in the message shows which node kept a different
// layer.
void ExpectLayer(const engine::GameObject& object, int layer) {
  EXPECT_EQ(object.layer(), layer) << object.name();
  for (int i = 0; i < object.childCount(); ++i) ExpectLayer(object.GetChild(i), layer);
}

TEST_F(PrefabManagerTest, GetUIMakesAFreshInitialisedInstanceUnderTheParent) {
  engine::GameObject& parent = s_.ui.Object("Parent");
  // Layer 7 differs from the scene's layer 5, which the holder has, so the widget can only have it
  // from this parent.
  parent.set_layer(7);
  RecordingWidget* a = s_.prefabs->GetUI<RecordingWidget>("UI_Test", &parent, {10, 20, 0});
  RecordingWidget* b = s_.prefabs->GetUI<RecordingWidget>("UI_Test", &parent);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"Init", "Init"}));
  EXPECT_EQ(a->transform().parent(), &parent.transform());
  EXPECT_EQ(a->transform().localPosition(), engine::Vector3(10, 20, 0));
  EXPECT_EQ(a->transform().localScale(), engine::Vector3::one);
  ExpectLayer(a->gameObject(), 7);
  PrefabRoot* marker = a->GetComponent<PrefabRoot>();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->PrefabType(), PrefabRoot::ePREFAB_TYPE::UI);
  EXPECT_EQ(marker->PrefabName(), "UI_Test");
  EXPECT_TRUE(marker->Used());
  EXPECT_FALSE(marker->IsClone());

  // Both instances come from UI_Test; the new name proves that the hooks below belong to the
  // released one.
  a->set_name("A");
  engine::Ref<RecordingWidget> other(b);
  g_hooks.clear();
  s_.prefabs->ReleaseUI(a);
  // The release itself runs just these two hooks; the object lives on until the frame ends, when
  // "destroyed A" follows.
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"Uninit A", "OnDestroyUI A"}));
  h_.Frames(1);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"Uninit A", "OnDestroyUI A", "destroyed A"}));
  EXPECT_TRUE(other);
  // Only b is left, so releasing one instance does not touch another of the same template.
  EXPECT_EQ(parent.childCount(), 1);
}

TEST_F(PrefabManagerTest, ATemplateWithoutTheExpectedComponentLeavesNoInstance) {
  struct Case {
    const char* what;
    std::function<bool()> get;
    engine::LogType type;
    const char* log;
  };
  // The log type is part of the expectation: a page without its component gives a warning, a popup
  // or widget an error.
  const Case cases[] = {
      {"page", [&] { return s_.prefabs->GetPage("PAGE_Plain") == nullptr; },
       engine::LogType::Warning, "GetPage:Invalid page component:PAGE_Plain"},
      {"popup", [&] { return s_.prefabs->GetPopup("POPUP_Plain") == nullptr; },
       engine::LogType::Error, "Invalide Popup compoent:POPUP_Plain"},
      {"widget",
       [&] { return s_.prefabs->GetUI<RecordingWidget>("UI_Plain", s_.popupRoot) == nullptr; },
       engine::LogType::Error, "Invalide UI compoent:RecordingWidget,UI_Plain"},
      {"widget of another class",
       [&] { return s_.prefabs->GetUI<RecordingWidget>("UI_Plain", nullptr) == nullptr; },
       engine::LogType::Error, "Invalide UI compoent:RecordingWidget,UI_Plain"},
  };
  for (const Case& c : cases) {
    // Both widget cases expect the same text, so without clearing, the first one's message would
    // satisfy the second.
    h_.log().Clear();
    EXPECT_TRUE(c.get()) << c.what;
    EXPECT_TRUE(h_.log().Contains(c.type, c.log)) << c.what;
    // The rejected instance is still a child of the holder until the frame ends.
    h_.Frames(1);
    EXPECT_EQ(s_.holder->childCount(), 0) << c.what;
  }
  // Two entries for four cases: only the widget failures reach AddCriticalBug, the page and popup
  // ones are just logged.
  EXPECT_EQ(s_.shell.bugs,
            (std::vector<std::string>(2, "Invalide UI compoent:RecordingWidget,UI_Plain")));
}

TEST_F(PrefabManagerTest, AMissingTemplateIsWarnedAboutAndGivesNone) {
  EXPECT_EQ(s_.prefabs->GetPage("PAGE_None"), nullptr);
  EXPECT_EQ(s_.prefabs->GetPopup("POPUP_None"), nullptr);
  EXPECT_EQ(s_.prefabs->GetUI<RecordingWidget>("UI_None", s_.popupRoot), nullptr);
  // Four warnings for three requests: the load step warns once for each, and GetPage adds its own.
  // The list is compared exactly, so an extra warning fails too.
  EXPECT_EQ(h_.log().Texts(engine::LogType::Warning),
            (std::vector<std::string>{"* Prefab(PAGE_None) Load(Prefabs/PAGE/PAGE_None) failed:",
                                      "GetPage:LoadPrefab failed PAGE_None",
                                      "* Prefab(POPUP_None) Load(Prefabs/POPUP/POPUP_None) failed:",
                                      "* Prefab(UI_None) Load(Prefabs/UI/UI_None) failed:"}));
}

TEST_F(PrefabManagerTest, PagesAndPopupsStayUnderTheHolderUntilTheirUsersPlaceThem) {
  PageBase* page = s_.prefabs->GetPage("PAGE_Test");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->transform().parent(), &s_.holder->transform());
  EXPECT_TRUE(page->GetComponent<PrefabRoot>()->Used());
  // Still in the Awake state, as GetPage leaves initialising and showing to the caller.
  EXPECT_EQ(page->CurrentState, PageBase::ePageCurrentState::Awake);
  // A Ref reads as none once its object is destroyed, so it can be tested after the frame, when
  // the raw pointer must not be used.
  engine::Ref<PageBase> alive(page);
  s_.prefabs->ReleasePage(page);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"UnInit", "OnDestroyPage"}));
  h_.Frames(1);
  EXPECT_FALSE(alive);
}

TEST_F(PrefabManagerTest, ObjectsWithoutMarkerAreGivenBackAsThePartsSay) {
  // A page without marker is destroyed without its destroy hook; a widget keeps its object.
  engine::GameObject& pageObject = engine::GameObject::Create("Page");
  pageObject.AddComponent<RecordingPage>();
  engine::GameObject& widgetObject = engine::GameObject::Create("Widget");
  RecordingWidget& widget = widgetObject.AddComponent<RecordingWidget>();
  engine::Ref<engine::GameObject> widgetAlive(widgetObject);
  s_.prefabs->ReleasePage(pageObject.GetComponent<PageBase>());
  s_.prefabs->ReleaseUI(&widget);
  s_.prefabs->ReleaseUI(static_cast<UIBase*>(nullptr));
  h_.Frames(1);
  // "destroyed" comes last although the page was released first, because it waits for the end of
  // the frame while the widget's hooks run at once. "OnDestroyPage" is absent.
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"UnInit", "Uninit Widget", "OnDestroyUI Widget",
                                               "destroyed"}));
  EXPECT_TRUE(widgetAlive);
}

TEST_F(PrefabManagerTest, TheListFormGivesBackEveryElementInOrderAndEmptiesTheList) {
  std::vector<engine::Ref<RecordingWidget>> list;
  for (const char* name : {"A", "B", "C"}) {
    list.emplace_back(s_.prefabs->GetUI<RecordingWidget>("UI_Test", s_.popupRoot));
    list.back()->set_name(name);
  }
  g_hooks.clear();
  s_.prefabs->ReleaseUI(&list);
  // The cast picks the list overload: T cannot be deduced from a bare nullptr, which would go to
  // the single-widget overload instead.
  s_.prefabs->ReleaseUI(static_cast<std::vector<engine::Ref<RecordingWidget>>*>(nullptr));
  EXPECT_TRUE(list.empty());
  // Each widget finishes both hooks before the next one starts; the order is A, B, C, not all
  // Uninit calls first.
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"Uninit A", "OnDestroyUI A", "Uninit B",
                                               "OnDestroyUI B", "Uninit C", "OnDestroyUI C"}));
  h_.Frames(1);
  EXPECT_EQ(s_.popupRoot->childCount(), 0);
}

TEST_F(PrefabManagerTest, APreloadedWidgetWaitsUnderTheHolderOutOfUse) {
  s_.prefabs->PreLoadUIPrefabs("UI_Test");
  ASSERT_EQ(s_.holder->childCount(), 1);
  PrefabRoot* marker = s_.holder->GetChild(0).GetComponent<PrefabRoot>();
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->Used());
  // Preloading does not call Init, so a preloaded widget has only been instantiated.
  EXPECT_TRUE(g_hooks.empty());
  // Requests never hand it out: each makes a new instance.
  EXPECT_NE(s_.prefabs->GetUI<RecordingWidget>("UI_Test", s_.popupRoot)->GetComponent<PrefabRoot>(),
            marker);
}

TEST_F(PrefabManagerTest, AScenesPreloadListLeavesOneInstanceOfEachWidget) {
  UIPrefabContainer& container =
      engine::GameObject::Create("Preload").AddComponent<UIPrefabContainer>();
  // UI_Missing has no template and leaves nothing, hence two children from three names. UI_Plain
  // counts although it has no widget component, so preloading does not require one.
  container.m_UIPrefabNames = {"UI_Test", "UI_Plain", "UI_Missing"};
  container.PreLoad();
  ASSERT_EQ(s_.holder->childCount(), 2);
  EXPECT_EQ(s_.holder->GetChild(0).name(), "UI_Test");
  EXPECT_EQ(s_.holder->GetChild(1).name(), "UI_Plain");
}

TEST(ConfigContainerTest, AConfigOfTheSameNameReplacesTheEarlierOnes) {
  // The list holds plain pointers to these assets, so they are declared before the container and
  // outlive it.
  engine::TextAsset a("a", "1"), b("b", "2"), c("c", "3");
  ConfigContainer configs;
  // Two entries share a name on purpose: adding c must remove both, leaving one, and "Shop" then
  // makes the size 2.
  configs.m_ConfigList = {{"Battle", &a}, {"Battle", &b}};
  configs.AddConfig("Battle", &c);
  configs.AddConfig("Shop", &a);
  EXPECT_EQ(configs.m_ConfigList.size(), 2u);
  EXPECT_EQ(configs.GetConfig("Battle"), &c);
  EXPECT_EQ(configs.GetConfig("Shop"), &a);
  EXPECT_EQ(configs.GetConfig("None"), nullptr);
  configs.Clear();
  EXPECT_EQ(configs.GetConfig("Shop"), nullptr);
}

class CountingMaker : public BundleAssetMaker {
 public:
  // The count lives in the test and is held by reference, because ownership of the maker passes to
  // BundleAssetMaker on Install.
  explicit CountingMaker(int& made) : made_(made) {}
  engine::GameObject* MakeSkelva(engine::Transform& parent, std::string_view name) override {
    // Returns before counting, so made is the number of objects really created.
    if (name == "Missing") return nullptr;
    ++made_;
    return &engine::GameObject::Create(std::string(name), &parent);
  }

 private:
  int& made_;
};

TEST_F(PrefabManagerTest, SkeletalObjectsAreSharedPerNameUntilAllAreDestroyed) {
  int made = 0;
  BundleAssetMaker::Install(std::make_unique<CountingMaker>(made));
  engine::GameObject& stage = s_.ui.Object("Stage");

  engine::GameObject* hero = s_.prefabs->GetSkelva("Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(hero->activeSelf());
  EXPECT_EQ(s_.prefabs->GetSkelva("Hero"), hero);
  // The second request was answered from the cache: same pointer, and the maker was not asked to
  // create another.
  EXPECT_EQ(made, 1);

  hero->transform().SetParent(&stage.transform(), false);
  hero->transform().set_localScale({0.5f, 0.5f, 1});
  s_.prefabs->ReleaseSkelva("Hero");
  EXPECT_EQ(hero->transform().parent(), &s_.holder->transform());
  // Release puts the object back under the holder and deactivates it but leaves the scale its last
  // user set.
  EXPECT_EQ(hero->transform().localScale(), engine::Vector3(0.5f, 0.5f, 1));
  EXPECT_FALSE(hero->activeSelf());
  s_.prefabs->ReleaseSkelva("Unknown");

  EXPECT_EQ(s_.prefabs->GetSkelva("Missing"), nullptr);
  // Asked twice to show that a failed load still reads as none on a repeated request.
  EXPECT_EQ(s_.prefabs->GetSkelva("Missing"), nullptr);

  engine::Ref<engine::GameObject> old(hero);
  s_.prefabs->DestroySkelvaAll();
  h_.Frames(1);
  EXPECT_FALSE(old);
  engine::GameObject* again = s_.prefabs->GetSkelva("Hero");
  EXPECT_NE(again, nullptr);
  // One Hero before DestroySkelvaAll and one after it; the requests for "Missing" add nothing.
  EXPECT_EQ(made, 2);
  // ScreenScene does not reset this maker, and it refers to the local made, so it must go before
  // the test returns.
  BundleAssetMaker::Reset();
}

TEST_F(PrefabManagerTest, TemplatesListedForTheBuildsRegionLoadTheirRegionalVariant) {
  // An entry counts only when region and name both match: under CN, UI_Test gets "-CN" while
  // UI_Other, listed for WL alone, keeps its plain path.
  s_.prefabs->m_GlobalTypeUsedPrefabs = {{"CN", "UI_Test"}, {"WL", "UI_Other"}};
  struct Case {
    eGlobalType region;
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {eGlobalType::CN, "UI_Test", "Prefabs/UI/UI_Test-CN"},
      {eGlobalType::CN, "UI_Other", "Prefabs/UI/UI_Other"},
      {eGlobalType::CN, "UI_None", "Prefabs/UI/UI_None"},
      {eGlobalType::WL, "UI_Other", "Prefabs/UI/UI_Other-WL"},
      {eGlobalType::WL, "UI_Test", "Prefabs/UI/UI_Test"},
      {eGlobalType::_NOT_USED_KR, "UI_Test", "Prefabs/UI/UI_Test"},
  };
  for (const Case& c : cases) {
    GlobalData::set_g_GlobalType(c.region);
    EXPECT_EQ(s_.prefabs->PrefabPath(PrefabRoot::ePREFAB_TYPE::UI, c.name), c.path) << c.name;
  }
  // The variant alone is looked for: no fallback to the plain path.
  GlobalData::set_g_GlobalType(eGlobalType::CN);
  // The plain UI_Test is registered in SetUp, so getting none here proves that it was not used in
  // place of the missing variant.
  EXPECT_EQ(s_.prefabs->GetUI<RecordingWidget>("UI_Test", s_.popupRoot), nullptr);
  EXPECT_TRUE(h_.log().Contains(engine::LogType::Warning, "Load(Prefabs/UI/UI_Test-CN) failed:"));
  // The region is global and would otherwise change the paths in later tests.
  GlobalData::Reset();
}

// Uses no fixture, since PrefabManagerTest's scene would add a manager; the harness alone supplies
// the log.
TEST(PrefabManagerInstanceTest, WithoutAManagerInTheSceneThereIsNone) {
  engine::testing::Harness h;
  EXPECT_EQ(PrefabManager::Instance(), nullptr);
  EXPECT_TRUE(h.log().Contains(engine::LogType::Warning, "PrefabManager instancing failed!"));
}

}  // namespace
