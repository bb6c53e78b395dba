/*
 * Tests the template registry from registration to copy. A fixture registers an icon template and
 * a popup template that nests it, and the tests ask for them by path, copy them and compare build
 * and wake counts. Other cases cover builders that throw, nest themselves or make nothing, the
 * timing of final steps, and a scan of the registered templates for empty required refs. The
 * registry is static and outlives a test, so the registrations are cleared around each one.
 */
#include "engine/assets/TemplateRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/UnboundRefs.h"
#include "engine/core/Behaviour.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Runs of the POPUP_Message builder and calls of Popup::Awake. Both are globals because builders
// and components have no link to the fixture; SetUp sets them to 0.
int g_builds = 0;
int g_awakes = 0;

// m_Frame and m_Icon are required refs and m_Tooltip is optional. The popup builder leaves
// m_Tooltip empty, so the ref check below also shows that an empty optional ref is not reported.
class Popup : public Behaviour {
  ENGINE_COMPONENT(Popup, Behaviour)
  ENGINE_REFS(m_Frame, m_Icon)
  ENGINE_OPTIONAL_REFS(m_Tooltip)

  Ref<GameObject> m_Frame;
  Ref<GameObject> m_Icon;
  Ref<GameObject> m_Tooltip;

 protected:
  void Awake() override { ++g_awakes; }
};

class TemplateRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_builds = g_awakes = 0;
    TemplateRegistry::Clear();
    TemplateRegistry::Register("Prefabs/UI/UI_Icon",
                               [](TemplateBuilder& b) { b.Root("UI_Icon").Child("Frame"); });
    TemplateRegistry::Register("Prefabs/POPUP/POPUP_Message", [](TemplateBuilder& b) {
      ++g_builds;
      TemplateNode root = b.Root("POPUP_Message").Layer(5);
      Popup& popup = root.Add<Popup>();
      popup.m_Frame = &root.Child("Frame").Position({0, 40, 0}).object();
      // Requests another template while this one is being built, so the icon is built on demand
      // inside the popup's build. The copy goes under Frame, which must exist by then.
      popup.m_Icon = b.Instance("Prefabs/UI/UI_Icon", popup.m_Frame->transform());
    });
  }
  // Some builders hold references to locals of a test body, so they must not stay registered after
  // the test ends.
  void TearDown() override { TemplateRegistry::Clear(); }
  testing::Harness h_;
};

TEST_F(TemplateRegistryTest, ATemplateIsBuiltOnceAndNeverWakesWhileCopiesDo) {
  GameObject* tmpl = TemplateRegistry::Get("Prefabs/POPUP/POPUP_Message");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(TemplateRegistry::Get("Prefabs/POPUP/POPUP_Message"), tmpl);
  EXPECT_EQ(Resources::Load<GameObject>("Prefabs/POPUP/POPUP_Message"), tmpl);
  EXPECT_EQ(g_builds, 1);
  EXPECT_EQ(g_awakes, 0);
  // The template itself is active; only the store above it is inactive. A copy placed outside the
  // store can therefore wake without being switched on first.
  EXPECT_TRUE(tmpl->activeSelf());
  EXPECT_FALSE(tmpl->activeInHierarchy());

  GameObject& a = Instantiate(*tmpl);
  GameObject& b = Instantiate(*tmpl);
  // One Popup per copy gives 2; the template's own Popup still adds nothing.
  EXPECT_EQ(g_awakes, 2);
  EXPECT_EQ(a.layer(), 5);
  // Refs inside a copy point into that same copy: the icon's parent is the copy's frame, not the
  // template's. The check on a and b below shows that two copies share no frame.
  EXPECT_EQ(a.GetComponent<Popup>()->m_Icon->transform().parent(),
            &a.GetComponent<Popup>()->m_Frame->transform());
  EXPECT_NE(a.GetComponent<Popup>()->m_Frame.get(), b.GetComponent<Popup>()->m_Frame.get());
  EXPECT_NE(h_.Find("POPUP_Message/Frame/UI_Icon/Frame"), nullptr);
  h_.scene().UnloadObjects();  // the store survives scene loads
  h_.Frames(1);
  EXPECT_EQ(TemplateRegistry::Get("Prefabs/POPUP/POPUP_Message"), tmpl);
}

// A builder that throws and one that makes no root both give null. A template that nests itself
// still gets built: only the inner request is refused and logged, which ends the recursion.
TEST_F(TemplateRegistryTest, UnknownFailingAndSelfContainingTemplatesGiveNull) {
  EXPECT_EQ(TemplateRegistry::Get("Prefabs/POPUP/None"), nullptr);
  TemplateRegistry::Register("Prefabs/Bad", [](TemplateBuilder& b) {
    b.Root("Bad");
    throw std::runtime_error("no atlas");
  });
  TemplateRegistry::Register("Prefabs/Loop", [](TemplateBuilder& b) {
    TemplateNode root = b.Root("Loop");
    b.Instance("Prefabs/Loop", root.transform());
  });
  TemplateRegistry::Register("Prefabs/Empty", [](TemplateBuilder&) {});
  EXPECT_EQ(TemplateRegistry::Get("Prefabs/Bad"), nullptr);
  EXPECT_TRUE(h_.log().Contains(LogType::Exception, "no atlas"));
  EXPECT_NE(TemplateRegistry::Get("Prefabs/Loop"), nullptr);  // built, without the nested copy
  EXPECT_TRUE(h_.log().Contains(LogType::Error, "contains itself"));
  EXPECT_EQ(TemplateRegistry::Get("Prefabs/Empty"), nullptr);
  // Contains tells about the registration, not the build, so it stays true after Get has given
  // null.
  EXPECT_TRUE(TemplateRegistry::Contains("Prefabs/Empty"));
}

// Final steps run after the builder returns, in the order given. The first sees one child, Late,
// hence "first 1". When the builder throws, the steps it had already given are dropped, so
// "failed" is not recorded.
TEST_F(TemplateRegistryTest, FinalStepsSeeTheWholeTreeInOrderAndNeverAFailedOne) {
  std::vector<std::string> seen;
  TemplateRegistry::Register("Prefabs/Whole", [&](TemplateBuilder& b) {
    TemplateNode root = b.Root("Whole");
    b.Finally([&](GameObject& r) {
      seen.push_back("first " + std::to_string(r.transform().childCount()));
    });
    b.Finally([&](GameObject& r) { seen.push_back("second " + r.name()); });
    root.Child("Late");  // made after the steps were given: they still see it
  });
  TemplateRegistry::Register("Prefabs/Failing", [&](TemplateBuilder& b) {
    b.Root("Failing");
    b.Finally([&](GameObject&) { seen.push_back("failed"); });
    throw std::runtime_error("broken");
  });
  ASSERT_NE(TemplateRegistry::Get("Prefabs/Whole"), nullptr);
  EXPECT_EQ(TemplateRegistry::Get("Prefabs/Failing"), nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "second Whole"}));
}

// Goes over the two fixture templates as well as the broken one. Inner has m_Frame set and m_Icon
// empty, so exactly one line is expected: the template path, a space, then the line from
// UnboundRefs.
TEST_F(TemplateRegistryTest, EveryRequiredRefOfEveryTemplateIsBound) {
  TemplateRegistry::Register("Prefabs/POPUP/POPUP_Broken", [](TemplateBuilder& b) {
    TemplateNode root = b.Root("POPUP_Broken");
    root.Child("Inner").Add<Popup>().m_Frame = &root.object();
  });
  std::vector<std::string> problems;
  for (const std::string& path : TemplateRegistry::Paths()) {
    GameObject* tmpl = TemplateRegistry::Get(path);
    ASSERT_NE(tmpl, nullptr) << path;
    for (const std::string& p : UnboundRefs(*tmpl)) problems.push_back(path + " " + p);
  }
  EXPECT_EQ(
      problems,
      (std::vector<std::string>{"Prefabs/POPUP/POPUP_Broken POPUP_Broken/Inner: Popup.m_Icon"}));
}

// Does without the fixture because it needs two harnesses, one after the other. The registration
// outlives the first scene but the built object does not, so the builder runs once per scene and
// the count reaches 2.
TEST(TemplateRegistrySceneTest, ANewSceneBuildsItsTemplatesAgain) {
  TemplateRegistry::Clear();
  int builds = 0;
  TemplateRegistry::Register("T", [&](TemplateBuilder& b) {
    ++builds;
    b.Root("T");
  });
  {
    testing::Harness h;
    TemplateRegistry::Get("T");
  }
  testing::Harness h;
  EXPECT_NE(TemplateRegistry::Get("T"), nullptr);
  EXPECT_EQ(builds, 2);
  // The builder refers to the local count, so it is dropped before that goes out of scope.
  TemplateRegistry::Clear();
}

}  // namespace
}  // namespace engine
