/*
 * Checks deep copies of a small tree: a Panel on the root that refers to a Label child, two rows,
 * an event target and one object outside the tree. The fixture builds the tree anew for each test;
 * a test copies it or a part of it and compares the copy's pointers with the objects of both
 * trees. Panel and Label refer to each other, so a Ref that was not remapped shows up as a pointer
 * into the wrong tree. Panel also records what it saw in Awake, which ties the remapping to the
 * moment of waking.
 */
#include "engine/assets/Instantiate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

class Label;

// An event binding the way the toolkit keeps one: a target and a method name.
struct Binding {
  Ref<Component> target;
  std::string method;
  // Passes the nested Ref on to the visitor, so that remapping reaches a Ref held inside a plain
  // struct; the method name is copied as an ordinary string.
  void VisitRefs(RefVisitor& visitor) { VisitField(visitor, "target", target); }
};

class Panel : public Behaviour {
  ENGINE_COMPONENT(Panel, Behaviour)
  ENGINE_REFS(m_Label, m_Rows, m_OnClick)
  ENGINE_OPTIONAL_REFS(m_Outside)

  Ref<Label> m_Label;
  std::vector<Ref<Transform>> m_Rows;
  Binding m_OnClick;
  Ref<GameObject> m_Outside;
  int depth = 0;
  // What the copy saw when it woke: its Refs are already remapped then.
  bool sawOwnLabelAtAwake = false;

 protected:
  void Awake() override;
};

class Label : public Behaviour {
  ENGINE_COMPONENT(Label, Behaviour)
  ENGINE_REFS(m_Owner)

  Ref<Panel> m_Owner;
  std::string text;
};

// Follows the label back to its owner. In a copy that woke too early, m_Label would still be the
// original label, whose owner is the original panel and not this one, so the flag would be false.
void Panel::Awake() {
  sawOwnLabelAtAwake = m_Label && m_Label->m_Owner.get() == this;
}

// Not copyable: a clone leaves it out.
class Holder : public Behaviour {
 public:
  // A unique_ptr member deletes the implicit copy constructor, which is what makes this class
  // impossible to copy.
  std::unique_ptr<int> resource;
};

// The Panel is added before m_Label is set, and its flag has to stay false in the original: a copy
// starts with the copied value, so true in a copy must come from its own Awake.
class InstantiateTest : public ::testing::Test {
 protected:
  InstantiateTest() {
    GameObject& root = GameObject::Create("POPUP");
    root.set_layer(5);
    root.transform().set_localPosition({1, 2, 3});
    panel_ = &root.AddComponent<Panel>();
    panel_->depth = 7;
    GameObject& labelObject = GameObject::Create("Label", &root.transform());
    labelObject.transform().set_localPosition({0, 10, 0});
    label_ = &labelObject.AddComponent<Label>();
    label_->text = "hello";
    label_->m_Owner = panel_;
    label_->set_enabled(false);
    GameObject& rows = GameObject::Create("Rows", &root.transform());
    rows.SetActive(false);
    // Both rows have the same name, so the tests tell them apart by child index and not by a path.
    for (int i = 0; i < 2; ++i)
      panel_->m_Rows.push_back(&GameObject::Create("Row", &rows.transform()).transform());
    panel_->m_Label = label_;
    panel_->m_OnClick = {label_, "OnClick"};
    panel_->m_Outside = &outside_;
  }

  // Members are initialised in the order of declaration, so the harness exists before outside_ and
  // the constructor body create any objects.
  testing::Harness h_;
  GameObject& outside_ = GameObject::Create("Outside");
  Panel* panel_;
  Label* label_;
};

TEST_F(InstantiateTest, InsideRefsPointIntoTheCopyAndOutsideRefsStay) {
  Transform& parent = GameObject::Create("Parent").transform();
  GameObject& copy = Instantiate(panel_->gameObject(), &parent);
  Panel* p = copy.GetComponent<Panel>();
  Label* l = copy.transform().Find("Label")->gameObject().GetComponent<Label>();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(l, nullptr);
  ASSERT_NE(p, panel_);
  EXPECT_EQ(p->m_Label.get(), l);
  EXPECT_EQ(l->m_Owner.get(), p);
  EXPECT_EQ(p->m_OnClick.target.get(), l);
  EXPECT_EQ(p->m_OnClick.method, "OnClick");
  ASSERT_EQ(p->m_Rows.size(), 2u);
  EXPECT_EQ(p->m_Rows[1].get(), copy.transform().Find("Rows")->GetChild(1));
  EXPECT_EQ(p->m_Outside.get(), &outside_);
  // The original is untouched.
  EXPECT_EQ(panel_->m_Label.get(), label_);
  EXPECT_EQ(label_->m_Owner.get(), panel_);
}

TEST_F(InstantiateTest, TheCopyCarriesNamesLayersFlagsSettingsAndPlacement) {
  Transform& parent = GameObject::Create("Parent").transform();
  parent.set_localPosition({100, 0, 0});
  GameObject& copy = Instantiate(panel_->gameObject(), &parent);
  EXPECT_EQ(copy.name(), "POPUP");
  EXPECT_EQ(copy.layer(), 5);
  EXPECT_EQ(copy.transform().parent(), &parent);
  EXPECT_TRUE(copy.transform().localPosition() == Vector3(1, 2, 3));
  EXPECT_EQ(copy.GetComponent<Panel>()->depth, 7);
  Label* l = copy.transform().Find("Label")->gameObject().GetComponent<Label>();
  EXPECT_EQ(l->text, "hello");
  EXPECT_FALSE(l->enabled());
  EXPECT_FALSE(copy.transform().Find("Rows")->gameObject().activeSelf());
  EXPECT_TRUE(copy.transform().Find("Label")->localPosition() == Vector3(0, 10, 0));

  // The copy sits at local (1, 2, 3) under a parent at (100, 0, 0), so its world position is (101,
  // 2, 3), and the new root takes that over.
  GameObject& root = Instantiate(copy);  // no parent: a root at the world position
  EXPECT_EQ(root.transform().parent(), nullptr);
  EXPECT_TRUE(root.transform().position() == Vector3(101, 2, 3));
}

TEST_F(InstantiateTest, TheCopyWakesAfterRemappingAndOnlyWhenActiveInItsPlace) {
  GameObject& copy = Instantiate(panel_->gameObject());
  EXPECT_TRUE(copy.GetComponent<Panel>()->sawOwnLabelAtAwake);

  GameObject& hidden = GameObject::Create("Hidden");
  hidden.SetActive(false);
  GameObject& dormant = Instantiate(panel_->gameObject(), &hidden.transform());
  EXPECT_FALSE(dormant.GetComponent<Panel>()->sawOwnLabelAtAwake);  // not awake yet
  hidden.SetActive(true);
  EXPECT_TRUE(dormant.GetComponent<Panel>()->sawOwnLabelAtAwake);
}

TEST_F(InstantiateTest, AComponentThatCannotBeCopiedIsLeftOutAndRefsToItCleared) {
  Holder& holder = label_->gameObject().AddComponent<Holder>();
  // Replaces the label as the event's target, so this Ref's counterpart in the copy is null.
  panel_->m_OnClick.target = &holder;
  GameObject& copy = Instantiate(panel_->gameObject());
  EXPECT_TRUE(h_.log().Contains(LogType::Error, "Holder cannot be copied"));
  EXPECT_EQ(copy.transform().Find("Label")->gameObject().GetComponent<Holder>(), nullptr);
  EXPECT_FALSE(copy.GetComponent<Panel>()->m_OnClick.target);
  EXPECT_EQ(panel_->m_OnClick.target.get(), &holder);
}

TEST_F(InstantiateTest, CopyingAComponentGivesItsCounterpart) {
  // The new parent is the very object being copied, so the copy ends up inside its own original.
  Transform& parent = label_->transform();
  Label* copy = Instantiate(*label_, &parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, label_);
  EXPECT_EQ(copy->transform().parent(), &parent);
  EXPECT_EQ(copy->m_Owner.get(), panel_);  // the panel is outside the copied tree
}

}  // namespace
}  // namespace engine
