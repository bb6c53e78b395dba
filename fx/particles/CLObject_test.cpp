// The particle object tree: the parenting rules, the kinds an object matches, which kinds the
// system's debug-outline flags take in, anchors that add emitters, and the object look-ups.
#include "fx/particles/CLObject.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLEmitterType.h"
#include "fx/particles/CLLayer.h"
#include "fx/particles/CLParameters.h"
#include "fx/particles/CLParticleSystem.h"

namespace {

// Builds the small tree that the tests start from: a system with a layer, an anchor and an
// emitter, and a parameter under the emitter. The members initialize in the order they are
// declared, so the harness must stay first and each parent above its children.
class ObjectTreeTest : public ::testing::Test {
 protected:
  template <class T>
  T& Add(const char* name, CLObject& parent) {
    T& object = engine::GameObject::Create(name, &parent.transform()).AddComponent<T>();
    // This sets only the child's own link, without the checks of SetParent and without touching
    // the parent's cached list, so the sorting tests call clReloadHierarchy before they read
    // children.
    object.set_Parent(&parent);
    return object;
  }

  engine::testing::Harness h_;
  CLParticleSystem& system_ = engine::GameObject::Create("System").AddComponent<CLParticleSystem>();
  CLLayer& layer_ = Add<CLLayer>("Layer", system_);
  CLAnchor& anchor_ = Add<CLAnchor>("Anchor", system_);
  CLEmitter& emitter_ = Add<CLEmitter>("Emitter", system_);
  CLParticleLifetime& parameter_ = Add<CLParticleLifetime>("Life", emitter_);
  // An emitter comes with its default shape.
  CLEmitterType& shape_ = *emitter_.gameObject().GetComponent<CLEmitterType>();
};

TEST_F(ObjectTreeTest, AParameterLivesOnlyUnderAnEmitterAndNothingUnderAParameter) {
  struct Case {
    const char* what;
    CLObject* child;
    CLObject* parent;
    bool moved;
  } cases[] = {
      {"parameter under the layer", &parameter_, &layer_, false},
      {"parameter under the anchor", &parameter_, &anchor_, false},
      {"parameter under the system", &parameter_, &system_, false},
      {"anchor under the parameter", &anchor_, &parameter_, false},
      {"parameter under the emitter", &parameter_, &emitter_, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h_.log().Clear();
    // Read before the move, as a refused one must leave this parent in place.
    CLObject* before = c.child->Parent();
    EXPECT_EQ(c.child->SetParent(c.parent), c.moved);
    EXPECT_EQ(c.child->Parent(), c.moved ? c.parent : before);
    // A refusal logs exactly one error, and an accepted move none.
    EXPECT_EQ(h_.log().Count(engine::LogType::Error), c.moved ? 0 : 1);
  }
  h_.log().Clear();
  parameter_.SetParent(&layer_);
  EXPECT_EQ(h_.log().errors(),
            std::vector<std::string>{
                "Cinderloom: 'Life' (CLParticleLifetime) can't be a child of 'Layer' (CLLayer) !"});
}

TEST_F(ObjectTreeTest, ASystemsChildrenSortLayersThenAnchorsThenEmittersEachByName) {
  Add<CLEmitter>("A_Emitter", system_);
  Add<CLAnchor>("Z_Anchor", system_);
  Add<CLLayer>("M_Layer", system_);
  engine::GameObject& between = engine::GameObject::Create("Plain", &system_.transform());
  // Has no link set by hand: the search has to go through the plain object to find it.
  CLEmitter& deep =
      engine::GameObject::Create("Deep", &between.transform()).AddComponent<CLEmitter>();
  engine::GameObject& hidden = engine::GameObject::Create("Hidden", &system_.transform());
  hidden.AddComponent<CLAnchor>();
  hidden.SetActive(false);
  // Rebuilds the system's list with the objects added above and gives Deep its parent link.
  system_.clReloadHierarchy();
  std::vector<std::string> names;
  for (const auto& child : system_.Children()) names.push_back(child->name());
  // Layers rank 0, anchors 1 and emitters 2; within a rank the names decide, so A_Emitter still
  // comes after Z_Anchor.
  EXPECT_EQ(names, (std::vector<std::string>{"Layer", "M_Layer", "Anchor", "Z_Anchor", "A_Emitter",
                                             "Deep", "Emitter"}))
      << "a particle object below a plain one counts as a child; an inactive one does not";
  EXPECT_EQ(deep.Parent(), &system_);
  EXPECT_EQ(system_.Item(-1), nullptr);
  // Count() is one past the last valid index.
  EXPECT_EQ(system_.Item(system_.Count()), nullptr);
  EXPECT_EQ(system_.Item("z_anchor")->name(), "Z_Anchor") << "names match in any letter case";
  EXPECT_EQ(system_.Item("nothing"), nullptr);
}

// Names sort as a culture-aware comparison sorts them, not by character codes: case matters only
// after the letters, and punctuation comes before letters.
TEST_F(ObjectTreeTest, NamesSortWithoutCaseFirstAndPunctuationBeforeLetters) {
  struct Case {
    const char* first;
    const char* second;
  };
  // Each pair settles at its first differing weight, or by length or case: '_' (0x5F) is below 'a'
  // (0x261) in the fourth pair, and '1' is below '9' in the fifth, since digits compare one by one
  // and not as numbers.
  for (const Case& c :
       {Case{"fire", "Smoke"}, Case{"apple", "Apple"}, Case{"Hit", "Hit_CLONE_2"},
        Case{"Hit_CLONE_2", "HitA"}, Case{"Hit_CLONE_10", "Hit_CLONE_9"}, Case{"Act2", "ActB"}}) {
    EXPECT_LT(CLUtility::CompareNames(c.first, c.second), 0) << c.first << " before " << c.second;
    // The swapped call has to give the opposite sign, or a sort could not rely on the order.
    EXPECT_GT(CLUtility::CompareNames(c.second, c.first), 0) << c.second << " after " << c.first;
  }
  EXPECT_EQ(CLUtility::CompareNames("Act", "Act"), 0);

  Add<CLEmitter>("Smoke", system_);
  Add<CLEmitter>("fire", system_);
  system_.clReloadHierarchy();
  std::vector<std::string> names;
  // By character codes Smoke would come before fire, since 'S' is 0x53 and 'f' 0x66.
  for (const auto& emitter : system_.Emitter()) names.push_back(emitter->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Emitter", "fire", "Smoke"}));
}

TEST_F(ObjectTreeTest, MatchesTakesTheClassAndItsBases) {
  EXPECT_TRUE(shape_.Matches<CLEmitterType>());
  // The extra parentheses keep the macro from splitting its argument at the comma in the template
  // list.
  EXPECT_TRUE((shape_.Matches<CLLayer, CLObject>())) << "any of the list";
  EXPECT_FALSE((parameter_.Matches<CLEmitter, CLLayer>()));
  // An || fold over no types is false by the language rule.
  EXPECT_FALSE(emitter_.Matches<>()) << "an empty list matches nothing";
}

TEST_F(ObjectTreeTest, AnAnchorAddsANewEmitterOrACopyUnderItself) {
  CLEmitter* fresh = anchor_.AddEmitter();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Parent(), &anchor_);
  EXPECT_EQ(fresh->transform().parent(), &anchor_.transform());
  EXPECT_EQ(fresh->ParticleSystem(), &system_);
  // Changed after the first emitter was made, so the value can reach the new one only from the
  // source.
  emitter_.Duration = 4.5f;
  CLEmitter* copy = anchor_.AddEmitter(&emitter_);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &emitter_);
  EXPECT_EQ(copy->Parent(), &anchor_);
  EXPECT_FLOAT_EQ(copy->Duration, 4.5f);
  EXPECT_EQ(anchor_.Count(), 2);

  CLAnchor& loose = engine::GameObject::Create("Loose").AddComponent<CLAnchor>();
  EXPECT_EQ(loose.AddEmitter(), nullptr) << "no system, no emitter";
}

TEST_F(ObjectTreeTest, GetAllKeepsTheEntriesOfTheKindAndGetAllFromSceneFindsInactiveOnesToo) {
  const std::vector<engine::Object*> mixed = {&layer_,     &emitter_, &shape_,
                                              &parameter_, nullptr,   &anchor_};
  // Five of the six entries remain, since a cast of the null entry gives null and is dropped.
  const std::vector<CLObject*> all = CLUtility::GetAll<CLObject>(mixed);
  EXPECT_EQ(all.size(), 5u);
  EXPECT_EQ(CLUtility::GetAll<CLEmitter>(mixed), std::vector<CLEmitter*>{&emitter_});

  anchor_.gameObject().SetActive(false);
  const std::vector<CLAnchor*> anchors = CLUtility::GetAllFromScene<CLAnchor>();
  // The anchor is inactive by now; GetChildren with onlyEnabled would skip it.
  EXPECT_EQ(anchors, std::vector<CLAnchor*>{&anchor_});
  EXPECT_EQ(CLUtility::GetAllFromScene<CLEmitterType>(), std::vector<CLEmitterType*>{&shape_});
}

TEST(EmitterTypeInfoTest, EveryShapeNamesItsMenuEntry) {
  engine::testing::Harness h;
  engine::GameObject& o = engine::GameObject::Create("Shapes");
  struct Case {
    CLEmitterType* shape;
    const char* menu;
  } cases[] = {
      {&o.AddComponent<CLBoxEmitter>(), "3D/Box"},
      {&o.AddComponent<CLCircleEmitter>(), "2D/Circle"},
      {&o.AddComponent<CLHollowRectEmitter>(), "2D/Hollow Rect"},
      {&o.AddComponent<CLSphereEmitter>(), "3D/Sphere"},
      {&o.AddComponent<CLPolygonEmitter>(), "Vector/Polygon"},
      {&o.AddComponent<CLMeshSurfaceEmitter>(), "Mesh/Surface"},
      {&o.AddComponent<CLEmitterType>(), "Add a CLEmitterTypeInfo attribute to this class!"},
  };
  // The last row is the base class itself, whose menu text is a notice and not a path.
  for (const Case& c : cases)
    EXPECT_EQ(c.shape->EmitterTypeInfo().Menu, c.menu) << c.shape->ClassName();
}

}  // namespace
