#include "engine/ui/UIPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIDrawCall.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/YarrowShader.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// Materials are opaque to the toolkit: distinct addresses stand for distinct materials.
char g_materialTokens[4];
// The result may be compared and passed on but never dereferenced, since it points at a single
// char and not at a Material. The index must be 0 to 3, the size of the token array.
engine::Material* Mat(int i) {
  return reinterpret_cast<engine::Material*>(&g_materialTokens[i]);
}

// A widget whose material and content the test sets directly, so batching can be checked without
// an atlas, font or texture. Both setters must call MarkAsChanged: an idle panel looks at the
// widgets listed as changed and would otherwise go on showing the old batches.
class Quad : public UIWidget {
  ENGINE_COMPONENT(Quad, UIWidget)

 public:
  engine::Material* material() const override { return mat_; }
  bool hasContent() const override { return content_; }
  // Like every kind of widget, this one reports what changes its drawing.
  void SetMat(int i) {
    mat_ = Mat(i);
    MarkAsChanged();
  }
  void SetContent(bool value) {
    content_ = value;
    MarkAsChanged();
  }

 private:
  engine::Material* mat_ = Mat(0);
  bool content_ = true;
};

class UIPanelTest : public ::testing::Test {
 protected:
  // The panel is added with the default depth 0 and gets its real depth afterwards, so the tests
  // also depend on a depth change reordering a panel that is already listed. Without a parent the
  // object becomes a root.
  UIPanel& Panel(const char* name, int depth, engine::Transform* parent = nullptr) {
    UIPanel& p = GameObject::Create(name, parent).AddComponent<UIPanel>();
    p.set_depth(depth);
    return p;
  }
  // The depth, not the order of the calls, decides where the quad is drawn in its panel. Quads
  // with the same material index can share a draw call.
  Quad& Add(UIPanel& panel, const char* name, int depth, int material = 0) {
    Quad& q = GameObject::Create(name, &panel.transform()).AddComponent<Quad>();
    q.set_depth(depth);
    q.SetMat(material);
    return q;
  }
  // Writes each draw call as its render queue, a colon and its widgets' names in drawing order, as
  // in "3000:abc". The names run together, so the tests use one letter per widget.
  static std::vector<std::string> Batches(const UIPanel& p) {
    std::vector<std::string> out;
    for (const auto& dc : p.drawCalls()) {
      std::string s = std::to_string(dc->renderQueue) + ":";
      for (UIWidget* w : dc->widgets) s += w->name();
      out.push_back(s);
    }
    return out;
  }
  engine::testing::Harness h;
};

TEST_F(UIPanelTest, WidgetsBatchByDepthAndMaterial) {
  UIPanel& p = Panel("P", 0);
  // The quads are created out of depth order on purpose. Sorted, a, b and c (depths 1 to 3) share
  // material 0, d at 4 has material 1, and e at 5 has material 0 again. Putting e into the first
  // batch would draw it below d, so it needs a third draw call.
  Add(p, "c", 3, 0);
  Add(p, "a", 1, 0);
  Add(p, "b", 2, 0);
  Add(p, "d", 4, 1);
  Quad& e = Add(p, "e", 5, 0);
  h.Frames(1);
  EXPECT_EQ(Batches(p), (std::vector<std::string>{"3000:abc", "3001:d", "3002:e"}));
  EXPECT_EQ(e.drawCall(), p.drawCalls()[2].get());

  e.set_depth(0);  // joins the first batch at its front
  h.Frames(1);
  EXPECT_EQ(Batches(p), (std::vector<std::string>{"3000:eabc", "3001:d"}));
  // The batch's depth range runs from its first widget to its last: e, now at 0, to c at 3.
  EXPECT_EQ(p.drawCalls()[0]->depthStart, 0);
  EXPECT_EQ(p.drawCalls()[0]->depthEnd, 3);
}

TEST_F(UIPanelTest, InvisibleEmptyAndDisabledWidgetsDrawNothing) {
  UIPanel& p = Panel("P", 0);
  Quad& a = Add(p, "a", 1);
  Quad& b = Add(p, "b", 2, 1);
  Add(p, "c", 3);
  h.Frames(1);
  // The material of b, between a and c in depth, splits them, which makes three draw calls out of
  // two materials.
  ASSERT_EQ(p.drawCalls().size(), 3u);

  b.set_alpha(0.0f);  // a and c now batch together
  h.Frames(1);
  EXPECT_EQ(Batches(p), (std::vector<std::string>{"3000:ac"}));
  EXPECT_EQ(b.drawCall(), nullptr);

  a.SetContent(false);
  // The alpha goes back to 1 so that the inactive object is the one thing left that keeps b from
  // drawing.
  b.set_alpha(1.0f);
  b.gameObject().SetActive(false);
  h.Frames(1);
  EXPECT_EQ(Batches(p), (std::vector<std::string>{"3000:c"}));

  p.set_alpha(0.0f);  // hides the whole panel
  h.Frames(1);
  EXPECT_TRUE(p.drawCalls().empty());
}

TEST_F(UIPanelTest, RenderQueuesRunAcrossPanelsByDepth) {
  UIPanel& top = Panel("Top", 10);
  UIPanel& bottom = Panel("Bottom", 1);
  UIPanel& middle = Panel("Middle", 5);
  Add(bottom, "a", 0, 0);
  Add(bottom, "b", 1, 1);
  Add(middle, "c", 0);
  Add(top, "d", 0);
  // The bottom panel uses queues 3000 and 3001, so the running queue reaches 3002. The middle
  // panel begins there, leaves 10 queues free and puts c at 3002 + 10 = 3012, and the top panel
  // goes on at 3013.
  middle.startingRenderQueueAddForAuto = 10;
  h.Frames(1);
  EXPECT_EQ(Batches(bottom), (std::vector<std::string>{"3000:a", "3001:b"}));
  EXPECT_EQ(middle.BeginRenderQueue(), 3002)
      << "effects go between the bottom panel and the middle one";
  EXPECT_EQ(middle.startingRenderQueue, 3012);
  EXPECT_EQ(Batches(middle), (std::vector<std::string>{"3012:c"}));
  EXPECT_EQ(Batches(top), (std::vector<std::string>{"3013:d"}));
  EXPECT_EQ(bottom.lastRenderQueue(), 3001);

  middle.renderQueue = UIPanel::RenderQueue::StartAt;
  // Numbering restarts here: c gets 4000 and the running queue moves on to 4001, which the
  // automatic top panel takes.
  middle.startingRenderQueue = 4000;
  top.renderQueue = UIPanel::RenderQueue::Automatic;
  h.Frames(1);
  // The 10 queues for effects are still set on the panel, but they are subtracted in automatic
  // mode alone.
  EXPECT_EQ(middle.BeginRenderQueue(), 4000);
  EXPECT_EQ(Batches(top), (std::vector<std::string>{"4001:d"}));

  middle.renderQueue = UIPanel::RenderQueue::Explicit;
  // With Explicit, c and e have different materials and so two draw calls, yet both get queue
  // 2500. The running queue does not move, so the top panel follows the bottom one directly at
  // 3002.
  middle.startingRenderQueue = 2500;
  Add(middle, "e", 1, 1);
  h.Frames(1);
  EXPECT_EQ(Batches(middle), (std::vector<std::string>{"2500:c", "2500:e"}));
  EXPECT_EQ(Batches(top), (std::vector<std::string>{"3002:d"}));

  // Panels of the same depth keep their creation order.
  bottom.set_depth(10);
  h.Frames(1);
  // Bottom was created after Top, so at the shared depth of 10 it comes behind it, and the middle
  // panel at 5 stays in front of both.
  EXPECT_EQ(UIPanel::list().back(), &bottom);
}

TEST_F(UIPanelTest, BeginRenderQueueOfAnAutomaticPanelLeavesRoomForEffects) {
  UIPanel& p = Panel("P", 0);
  // No frame is run in this test, because the update of an automatic panel sets
  // startingRenderQueue itself and would replace this value. From the values set here the panel
  // begins at 3000 − 10 = 2990.
  p.startingRenderQueue = 3000;
  p.startingRenderQueueAddForAuto = 10;
  EXPECT_EQ(p.BeginRenderQueue(), 2990);
  p.renderQueue = UIPanel::RenderQueue::StartAt;
  EXPECT_EQ(p.BeginRenderQueue(), 3000);
}

TEST_F(UIPanelTest, RenderCallbacksTravelWithTheirWidgetAndGetTheBatchMaterial) {
  UIPanel& p = Panel("P", 0);
  Quad& a = Add(p, "a", 1, 0);
  Add(p, "b", 2, 1);
  std::vector<engine::Material*> seen;
  a.set_onRender([&](engine::Material* m) { seen.push_back(m); });
  h.Frames(1);
  EXPECT_EQ(seen, (std::vector<engine::Material*>{Mat(0)}));
  // With b's material, a joins b's batch. One draw call is left, and the callback must now receive
  // Mat(1).
  a.SetMat(1);
  seen.clear();
  h.Frames(1);
  EXPECT_EQ(seen, (std::vector<engine::Material*>{Mat(1)}));
  EXPECT_EQ(p.drawCalls().size(), 1u);
  a.set_onRender(nullptr);
  seen.clear();
  h.Frames(1);
  EXPECT_TRUE(seen.empty());
}

// Batches without callbacks are passed over, so each way a callback comes or goes must be counted.
TEST_F(UIPanelTest, ACallbackGivenOrTakenBetweenRebuildsIsCalledExactlyWhileItIsSet) {
  UIPanel& p = Panel("P", 0);
  Quad& a = Add(p, "a", 1);
  Quad& b = Add(p, "b", 2);
  Quad& c = Add(p, "c", 3);
  h.Frames(1);
  ASSERT_EQ(p.drawCalls().size(), 1u);
  std::string seen;
  a.set_onRender([&](engine::Material*) { seen += 'a'; });  // after the batch was made
  b.set_onRender([&](engine::Material*) { seen += 'b'; });
  // If the replacement were counted as a second callback, taking it away later would leave the
  // batch's count above zero, which the last check of this test would catch.
  b.set_onRender([&](engine::Material*) { seen += 'B'; });  // replaced: still one callback
  h.Frames(1);
  EXPECT_EQ(seen, "aB");
  engine::Destroy(&a.gameObject());  // leaves the batch with its callback
  // This frame carries out the destruction, and whatever it calls is thrown away by the clear
  // below. The frame after it must call B alone.
  h.Frames(1);
  seen.clear();
  h.Frames(1);
  EXPECT_EQ(seen, "B");
  b.set_onRender(nullptr);
  c.set_onRender([&](engine::Material*) { seen += 'c'; });
  seen.clear();
  h.Frames(1);
  EXPECT_EQ(seen, "c");
  c.SetMat(1);  // rebuilt into another batch, its callback counted there
  seen.clear();
  h.Frames(1);
  EXPECT_EQ(seen, "c");
  c.set_onRender(nullptr);
  seen.clear();
  h.Frames(1);
  EXPECT_EQ(seen, "");
  // By now a is destroyed and the callbacks of b and c are taken away, so each batch's count must
  // be back at exactly 0. A count that drifted would either keep an unused batch being walked or
  // pass over one that still has a callback.
  for (const auto& dc : p.drawCalls()) EXPECT_EQ(dc->hookedWidgets, 0);
}

TEST_F(UIPanelTest, RefreshRebuildsAtOnceAndChildPanelsTakeTheirWidgets) {
  UIPanel& p = Panel("P", 0);
  Quad& a = Add(p, "a", 1);
  p.Refresh();
  ASSERT_EQ(a.drawCall(), p.drawCalls()[0].get());

  // A panel on the widget's own object takes the widget over as soon as it is added, without
  // waiting for a frame.
  UIPanel& inner = a.gameObject().AddComponent<UIPanel>();
  EXPECT_EQ(a.panel(), &inner);
  inner.set_enabled(false);
  EXPECT_EQ(a.panel(), &p) << "back to the panel above";
  inner.set_enabled(true);
  UIPanel& other = Panel("Other", 0);
  a.transform().SetParent(&other.transform());
  h.Frames(1);
  EXPECT_EQ(a.panel(), &inner) << "its own object's panel still comes first";
  // Once its own panel is gone, a goes to Other and not back to P, because its object was moved
  // under Other above. P is then left without widgets and so without draw calls.
  Destroy(inner);
  h.Frames(2);
  EXPECT_EQ(a.panel(), &other);
  EXPECT_TRUE(p.drawCalls().empty());
}

TEST_F(UIPanelTest, ClipRegionDecidesVisibilityAndConstraintOffsets) {
  UIPanel& outer = Panel("Outer", 0);
  outer.set_clipping(UIPanel::Clipping::SoftClip);
  outer.set_baseClipRegion({0, 0, 200, 100});
  outer.set_clipSoftness({5, 5});
  UIPanel& inner = Panel("Inner", 1, &outer.transform());
  // The outer region covers x −100 to 100 and the inner one x 50 to 150, both with y −50 to 50. A
  // point is visible in the inner panel where the two overlap, at x 50 to 100.
  inner.transform().set_localPosition({100, 0, 0});
  inner.set_clipping(UIPanel::Clipping::SoftClip);
  inner.set_baseClipRegion({0, 0, 100, 100});

  struct Case {
    Vector3 world;
    bool outerSees, innerSees;
  };
  // The point at x 120 lies within the inner panel's own region but is cut off by the outer one.
  // The points at x 100 lie on the outer edge, which still counts as inside, and the softness of 5
  // takes nothing away.
  const Case cases[] = {{{0, 0, 0}, true, false},
                        {{95, 40, 0}, true, true},
                        {{120, 0, 0}, false, false},
                        {{100, 49, 0}, true, true},
                        {{100, 51, 0}, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(outer.IsVisible(c.world), c.outerSees) << c.world.x << "," << c.world.y;
    EXPECT_EQ(inner.IsVisible(c.world), c.innerSees) << c.world.x << "," << c.world.y;
  }

  outer.set_clipOffset({50, 0});
  EXPECT_EQ(outer.finalClipRegion(), Vector4(50, 0, 200, 100));
  // The softness comes off both sides of each axis: 200 − 2 · 5 = 190 and 100 − 2 · 5 = 90.
  EXPECT_EQ(outer.GetViewSize(), Vector2(190, 90));
  // A box right of the area comes back by its overhang (softness included); one larger than the
  // area moves only to close the gap.
  EXPECT_EQ(outer.CalculateConstrainOffset({100, -10}, {160, 10}), Vector3(-15, 0, 0));
  // Less the softness, the area now runs from x −45 to 145. The box ending at 160 hung over by 15
  // and so moved by −15. This one is 345 wide against 190 and already starts at the left edge, so
  // it stays.
  EXPECT_EQ(outer.CalculateConstrainOffset({-45, -10}, {300, 10}), Vector3(0, 0, 0));
  // Also too wide to fit, but starting at 0 it leaves a gap of 45 at the left edge, so it moves by
  // −45.
  EXPECT_EQ(outer.CalculateConstrainOffset({0, -10}, {300, 10}), Vector3(-45, 0, 0));
}

}  // namespace

namespace {

// A panel of every kind of widget, each drawing with its own atlas, font or material, left idle.
struct DrawingScene {
  engine::testing::Harness h;
  engine::Shader& shader = engine::Shader::Register("Unlit/Transparent Colored");
  engine::Shader& other = engine::Shader::Register("Unlit/Other");
  engine::Shader& gray = engine::Shader::Register("YarrowAddon/GrayScale");
  engine::Texture2D texA{4, 4, engine::TextureFormat::ARGB32, false};
  engine::Texture2D texB{4, 4, engine::TextureFormat::ARGB32, false};
  // All of them start with the same shader. A change of material therefore shows in Batches() as
  // another material address, and a change of shader as another shader address.
  engine::Material atlasMat{&shader}, atlasMat2{&shader}, textureMat{&shader}, fontMat{&shader},
      fontMat2{&shader}, dynamicMat{&shader};
  UIAtlas atlas{"atlas"}, atlas2{"atlas2"};
  UIFont font{"font"}, font2{"font2"};
  engine::Font dynamic{"dynamic"};
  UIPanel* panel = nullptr;
  UISprite* sprite = nullptr;    // atlas "a"
  UISprite* holder = nullptr;    // atlas "a", parent of child
  UISprite* child = nullptr;     // atlas "a"
  UISprite* later = nullptr;     // a sprite the atlas does not have yet
  UISprite* hidden = nullptr;    // alpha 0, in a panel of its own
  UISprite* frame = nullptr;     // beside hidden, holding a panel drawn before theirs
  UITexture* picture = nullptr;  // textureMat with texA
  UILabel* label = nullptr;      // font
  UILabel* dynamicLabel = nullptr;

  DrawingScene() {
    atlasMat.set_mainTexture(&texA);
    atlasMat2.set_mainTexture(&texB);
    textureMat.set_mainTexture(&texA);
    dynamicMat.set_mainTexture(&texB);
    // Both atlases have "a" and "b" but not "c". A sprite moved to the other atlas still finds its
    // name and changes just its material, while "later" has nothing to draw until a case adds "c".
    for (UIAtlas* a : {&atlas, &atlas2}) {
      a->AddSprite({"a", 0, 0, 8, 8});
      a->AddSprite({"b", 8, 0, 8, 8});
    }
    atlas.set_spriteMaterial(&atlasMat);
    atlas2.set_spriteMaterial(&atlasMat2);
    font.set_material(&fontMat);
    font2.set_material(&fontMat2);
    panel = &GameObject::Create("P").AddComponent<UIPanel>();
    int depth = 0;
    // Gives each widget the next depth, counting on across the panels, so within a panel the
    // drawing order is the order of creation.
    auto place = [&](auto& w) -> auto& {
      w.set_depth(++depth);
      return w;
    };
    auto spriteAt = [&](const char* name, engine::Transform& parent,
                        const char* spriteName) -> UISprite& {
      UISprite& s = place(GameObject::Create(name, &parent).AddComponent<UISprite>());
      s.set_atlas(&atlas);
      s.set_spriteName(spriteName);
      return s;
    };
    sprite = &spriteAt("sprite", panel->transform(), "a");
    holder = &spriteAt("holder", panel->transform(), "a");
    child = &spriteAt("child", holder->transform(), "a");
    later = &spriteAt("later", panel->transform(), "c");
    picture = &place(GameObject::Create("picture", &panel->transform()).AddComponent<UITexture>());
    // The picture gets no texture of its own and draws that of its material. The cases that change
    // textureMat depend on this.
    picture->set_material(&textureMat);
    label = &place(GameObject::Create("label", &panel->transform()).AddComponent<UILabel>());
    label->set_bitmapFont(&font);
    label->set_text("text");
    dynamicLabel =
        &place(GameObject::Create("dynamicLabel", &panel->transform()).AddComponent<UILabel>());
    dynamicLabel->set_trueTypeFont(&dynamic);
    dynamicLabel->set_text("text");
    UIPanel& elsewhere = GameObject::Create("Q").AddComponent<UIPanel>();
    hidden = &spriteAt("hidden", elsewhere.transform(), "a");
    hidden->set_alpha(0.0f);
    frame = &spriteAt("frame", elsewhere.transform(), "a");
    UIPanel& inner = GameObject::Create("R", &frame->transform()).AddComponent<UIPanel>();
    // Below the depth 0 of the other panels, so this panel is updated before Q. When a case moves
    // "frame" under "hidden", this panel can hide its sprite in the same frame only if moved
    // parents are noticed for all panels before the first one is updated.
    inner.set_depth(-1);
    spriteAt("inner", inner.transform(), "a");
    // Lets the first builds finish and the panels go idle, so that a later difference comes from
    // the test's own change.
    h.Frames(3);
  }
  ~DrawingScene() {
    // These caches are static and outlive the scene, while each case builds a new scene that
    // registers its shaders again. Emptying them keeps one case from starting with what an earlier
    // one left behind.
    YarrowShader::DestroyCachedMaterials();
    YarrowShader::mCachedShader.clear();
    engine::Shader::ResetRegistry();
  }

  // The panels' batches: material, texture and shader by address, and the widgets by name.
  std::string Batches() const {
    // The text contains addresses, so two results can be compared within one scene but not between
    // scenes. The draw calls' own addresses are left out, because a rebuild may use other objects
    // for the same batches.
    std::ostringstream out;
    for (const UIPanel* p : UIPanel::list()) {
      out << p->name() << ": ";
      for (const auto& dc : p->drawCalls()) {
        out << "[" << dc->material << " " << dc->mainTexture << " " << dc->shader << ":";
        for (UIWidget* w : dc->widgets) out << " " << w->name();
        out << "] ";
      }
    }
    return out.str();
  }

  // The batches every panel makes when rebuilt from nothing.
  std::string RebuiltBatches() {
    // Refresh forces a rebuild of the panel it is called on and merely updates the others, so each
    // panel has to be marked first.
    for (UIPanel* p : UIPanel::list()) p->MarkForRebuild();
    panel->Refresh();
    return Batches();
  }
};

// An idle panel does not look at its widgets each frame; every change of what it draws still shows
// in the next frame, the same as a full rebuild would make it.
TEST(UIPanelIdleTest, EveryChangeOfWhatAWidgetDrawsShowsInTheNextFrame) {
  // Each case must change at least one batch of the scene. Together they cover the ways a panel
  // learns of a change: widgets that report themselves, counters for alphas, atlases and fonts,
  // watched materials, and moved parents.
  const std::vector<std::pair<const char*, std::function<void(DrawingScene&)>>> cases = {
      {"widget alpha", [](DrawingScene& s) { s.sprite->set_alpha(0.0f); }},
      {"widget colour alpha",
       [](DrawingScene& s) {
         s.sprite->set_color({1, 1, 1, 0});
       }},
      {"parent widget alpha", [](DrawingScene& s) { s.holder->set_alpha(0.0f); }},
      {"panel alpha", [](DrawingScene& s) { s.panel->set_alpha(0.0f); }},
      {"sprite name without a sprite", [](DrawingScene& s) { s.sprite->set_spriteName("none"); }},
      {"atlas gains a sprite",
       [](DrawingScene& s) {
         // No widget is touched here. The panel has to learn from the atlas that "later" now has a
         // sprite to draw.
         s.atlas.AddSprite({"c", 0, 8, 8, 8});
       }},
      {"sprite to another atlas", [](DrawingScene& s) { s.sprite->set_atlas(&s.atlas2); }},
      {"atlas material", [](DrawingScene& s) { s.atlas.set_spriteMaterial(&s.atlasMat2); }},
      {"atlas replaced", [](DrawingScene& s) { s.atlas.set_replacement(&s.atlas2); }},
      {"atlas material's texture", [](DrawingScene& s) { s.atlasMat.set_mainTexture(&s.texB); }},
      {"custom shader",
       [](DrawingScene& s) {
         YarrowShader::SetShader(s.sprite, "YarrowAddon/GrayScale", nullptr, false);
       }},
      {"texture of a picture", [](DrawingScene& s) { s.picture->set_mainTexture(&s.texB); }},
      {"material of a picture", [](DrawingScene& s) { s.picture->set_material(&s.atlasMat2); }},
      {"picture's material texture",
       [](DrawingScene& s) { s.textureMat.set_mainTexture(&s.texB); }},
      {"picture's material shader", [](DrawingScene& s) { s.textureMat.set_shader(&s.other); }},
      {"picture's material loses its texture",
       [](DrawingScene& s) { s.textureMat.set_mainTexture(nullptr); }},
      {"label text emptied", [](DrawingScene& s) { s.label->set_text(""); }},
      {"label to another font", [](DrawingScene& s) { s.label->set_bitmapFont(&s.font2); }},
      {"label material", [](DrawingScene& s) { s.label->set_material(&s.atlasMat2); }},
      {"font material", [](DrawingScene& s) { s.font.set_material(&s.fontMat2); }},
      {"font replaced", [](DrawingScene& s) { s.font.set_replacement(&s.font2); }},
      {"dynamic font material", [](DrawingScene& s) { s.dynamic.set_material(&s.dynamicMat); }},
      {"depth", [](DrawingScene& s) { s.sprite->set_depth(100); }},
      {"widget disabled", [](DrawingScene& s) { s.sprite->set_enabled(false); }},
      {"object deactivated", [](DrawingScene& s) { s.holder->gameObject().SetActive(false); }},
      {"widget moved under a hidden one",
       [](DrawingScene& s) { s.sprite->transform().SetParent(&s.hidden->transform()); }},
      {"widget moved under a hidden parent",
       [](DrawingScene& s) { s.holder->transform().SetParent(&s.hidden->transform()); }},
      {"a widget holding a panel moved under a hidden one",
       [](DrawingScene& s) { s.frame->transform().SetParent(&s.hidden->transform()); }},
      {"panel moved under a hidden widget",
       [](DrawingScene& s) { s.panel->transform().SetParent(&s.hidden->transform()); }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    DrawingScene s;
    const std::string before = s.Batches();
    change(s);
    // Exactly one frame: a panel that noticed the change a frame late would fail here.
    s.h.Frames(1);
    const std::string next = s.Batches();
    // Without this check, a case that changes nothing visible would pass even if the panel had
    // missed it.
    EXPECT_NE(next, before) << "the change draws differently";
    // The idle result is stored before this call, because the forced rebuild would make up for any
    // change the panel had missed.
    EXPECT_EQ(next, s.RebuiltBatches()) << "the next frame draws what a rebuild draws";
    s.h.Frames(2);
    EXPECT_EQ(next, s.Batches());
  }
}

// A widget's new size is drawn again and changes nothing its panel batches: the next frame draws
// what a rebuild draws.
TEST(UIPanelIdleTest, AResizedWidgetIsRedrawnAndBatchedAsARebuildWould) {
  DrawingScene s;
  const std::string before = s.Batches();
  for (UIWidget* w : std::initializer_list<UIWidget*>{s.sprite, s.label}) {
    // The count is compared before any frame runs: the widget itself must ask to be drawn again,
    // whatever its panel does.
    const uint32_t redraws = w->changeCount();
    w->SetDimensions(w->width() + 30, w->height() + 10);
    EXPECT_GT(w->changeCount(), redraws) << w->gameObject().name() << " is drawn again";
  }
  s.h.Frames(1);
  EXPECT_EQ(s.Batches(), before);
  EXPECT_EQ(s.RebuiltBatches(), before);
}

// A sprite switched to another of its atlas is drawn again and batched as a rebuild would; one
// switched to a name the atlas lacks stops drawing, and draws again once named back.
TEST(UIPanelIdleTest, ASpriteSwitchedWithinItsAtlasIsRedrawnAndAMissingOneStopsDrawing) {
  DrawingScene s;
  const std::string before = s.Batches();
  // Both sprites use the atlas's one material, so the batches read the same before and after. The
  // change count is the sole sign here that the other sprite is drawn.
  const uint32_t redraws = s.sprite->changeCount();
  s.sprite->set_spriteName("b");
  EXPECT_GT(s.sprite->changeCount(), redraws) << "the other sprite is drawn";
  s.h.Frames(1);
  EXPECT_EQ(s.Batches(), before);
  EXPECT_EQ(s.RebuiltBatches(), before);
  s.sprite->set_spriteName("none such");
  s.h.Frames(1);
  const std::string missing = s.Batches();
  EXPECT_NE(missing, before) << "a sprite the atlas lacks draws nothing";
  EXPECT_EQ(s.RebuiltBatches(), missing);
  s.sprite->set_spriteName("a");
  s.h.Frames(1);
  EXPECT_EQ(s.Batches(), before);
  EXPECT_EQ(s.RebuiltBatches(), before);
}

// A label's new text is drawn again without its panel looking; only going from text to none and
// back changes what the panel batches, and it sees both in the next frame, as a rebuild would.
TEST(UIPanelIdleTest, ALabelsNewTextIsRedrawnAndItsPanelSeesItEmptiedAndFilledAgain) {
  DrawingScene s;
  const std::string withText = s.Batches();
  const uint32_t redraws = s.label->changeCount();
  s.label->set_text("other words");
  EXPECT_GT(s.label->changeCount(), redraws) << "the new text is drawn again";
  s.h.Frames(1);
  EXPECT_EQ(s.Batches(), withText);
  s.label->set_text("");
  s.h.Frames(1);
  const std::string emptied = s.Batches();
  EXPECT_NE(emptied, withText) << "an empty label draws nothing";
  EXPECT_EQ(s.RebuiltBatches(), emptied);
  s.label->set_text("text again");
  s.h.Frames(1);
  // The words differ from the first text, but the batches name widgets and not their contents, so
  // the result must equal the one from the start.
  EXPECT_EQ(s.Batches(), withText) << "the label draws again once it has text";
  EXPECT_EQ(s.RebuiltBatches(), withText);
}

}  // namespace
