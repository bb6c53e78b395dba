/*
 * Checks that a Ref reads null after its target dies, that VisitField finds Refs inside nested
 * holders, and that retargeting follows the new object. Asset stands for a plain Object outside
 * any scene, Widget for a component destroyed through its game object.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

class Asset : public Object {
 public:
  using Object::MarkDestroyed;
};

class Widget : public Behaviour {};

TEST(RefTest, ReadsNullOnceTheTargetIsGone) {
  Ref<Asset> ref;
  EXPECT_FALSE(ref);
  {
    Asset asset;
    ref = &asset;
    Ref<Object> base = ref;  // converts to a base
    EXPECT_EQ(base.get(), &asset);
    EXPECT_TRUE(ref == &asset);
  }
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref == nullptr);

  Asset kept;
  Ref<Asset> toKept = &kept;
  Destroy(kept);  // not a scene thing: only marked
  EXPECT_FALSE(toKept);
}

struct Binding {
  Ref<Widget> target;
  std::string method;
  // Names its own field, so a visitor sees "target" here and not the name of the list holding the
  // binding.
  void VisitRefs(RefVisitor& visitor) { VisitField(visitor, "target", target); }
};

// fields[i] and refs[i] describe the same visit. The stored addresses hold only while the visited
// containers are not resized.
struct Collector final : RefVisitor {
  void Visit(std::string_view field, RefBase& ref) override {
    fields.emplace_back(field);
    refs.push_back(&ref);
  }
  std::vector<std::string> fields;
  std::vector<RefBase*> refs;
};

TEST(RefTest, VisitFieldReachesEveryRefInContainersAndBindings) {
  Ref<Widget> single;
  std::vector<Ref<Widget>> list(2);
  std::array<Ref<Widget>, 1> array;
  std::map<int, Ref<Widget>> byId{{1, {}}, {2, {}}};
  // An engaged optional around an unset Ref is still visited; only an empty optional is skipped.
  std::optional<Ref<Widget>> maybe = Ref<Widget>();
  std::vector<Binding> bindings(1);
  Collector c;
  VisitField(c, "single", single);
  VisitField(c, "list", list);
  VisitField(c, "array", array);
  VisitField(c, "byId", byId);
  VisitField(c, "maybe", maybe);
  VisitField(c, "bindings", bindings);
  EXPECT_EQ(c.fields, (std::vector<std::string>{"single", "list", "list", "array", "byId", "byId",
                                                "maybe", "target"}));
  EXPECT_EQ(c.refs[1], &list[0]);
  EXPECT_EQ(c.refs[7], &bindings[0].target);
}

TEST(RefTest, RetargetSwapsTheObject) {
  Scene scene;
  Widget& a = GameObject::Create("A").AddComponent<Widget>();
  Widget& b = GameObject::Create("B").AddComponent<Widget>();
  Ref<Widget> ref = &a;
  ref.RetargetUnchecked(&b);
  EXPECT_EQ(ref.get(), &b);
  // The scene is not playing and no hook is running, so the destroy takes effect before the next
  // line.
  Destroy(b.gameObject());
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace engine
