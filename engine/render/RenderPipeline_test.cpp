/*
 * Drives the render walk through a test harness and compares what reaches the backend with
 * written-out lists. The fixture installs a null backend whose events most tests read back; one
 * test puts in its own logging backend to see the mesh, material and position of each draw as
 * well. Callback order is gathered in g_calls, which the fixture empties before each test. The two
 * table-driven tests apply one change, run one frame and compare, and each step builds on the
 * state the earlier steps left, so steps can't be reordered or dropped on their own.
 */
#include "engine/render/RenderPipeline.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FastBlurEffect.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderCallbacks.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

std::vector<std::string> g_calls;

// Records the render callbacks it gets, by object name.
class Recorder : public Behaviour, public RenderCallbacks {
 public:
  void OnPreCull() override { g_calls.push_back("PreCull " + name()); }
  void OnPreRender() override { g_calls.push_back("PreRender " + name()); }
  void OnPostRender() override { g_calls.push_back("PostRender " + name()); }
  // Camera::current() is dereferenced, so this relies on the walk having set the current camera
  // before it calls back during culling.
  void OnWillRenderObject() override {
    g_calls.push_back("WillRender " + name() + " for " + Camera::current()->name());
    // The default of -1 leaves the queue alone. Otherwise the shared material itself is changed
    // while culling is still under way, before the draws are sorted.
    if (queueOnRender >= 0)
      GetComponent<Renderer>()->sharedMaterial()->set_renderQueue(queueOnRender);
  }
  int queueOnRender = -1;
};

class RenderPipelineTest : public ::testing::Test {
 protected:
  RenderPipelineTest() {
    auto backend = std::make_unique<NullRenderBackend>(true);
    // The raw pointer is taken before the move because the pipeline then owns the backend. It is
    // good only until the next SetBackend, so a test that installs its own backend must not use
    // backend_ or Draws() afterwards.
    backend_ = backend.get();
    RenderPipeline::SetBackend(std::move(backend));
    g_calls.clear();
  }
  // This body runs before the members are destroyed, so the materials and the harness are torn
  // down with the fresh null backend in place.
  ~RenderPipelineTest() override { RenderPipeline::SetBackend(nullptr); }

  Camera& MakeCamera(const char* name, float depth, int mask) {
    Camera& camera = GameObject::Create(name).AddComponent<Camera>();
    camera.set_depth(depth);
    camera.set_cullingMask(mask);
    return camera;
  }

  // Gives each renderer a material of its own, so changing the queue through sharedMaterial()
  // moves that renderer alone unless a test shares the material on purpose. The filter gets no
  // mesh, and the draw is expected all the same.
  MeshRenderer& MakeRenderer(const char* name, int layer, int queue) {
    GameObject& object = GameObject::Create(name);
    object.set_layer(layer);
    object.AddComponent<MeshFilter>();
    auto& renderer = object.AddComponent<MeshRenderer>();
    materials_.push_back(std::make_unique<Material>(nullptr));
    materials_.back()->set_renderQueue(queue);
    renderer.set_sharedMaterial(materials_.back().get());
    return renderer;
  }

  // Lists the draws of all cameras in one sequence as camera:object@queue, for example
  // "Battle:Ground@2000". The queue is part of the text, so a wrong queue fails a test even when
  // the order is right.
  std::vector<std::string> Draws() const {
    std::vector<std::string> out;
    for (const auto& e : backend_->draws())
      out.push_back(e.camera + ":" + e.object + "@" + std::to_string(e.renderQueue));
    return out;
  }

  // Declared first, so it is built before the constructor body installs the backend and destroyed
  // after materials_.
  testing::Harness h_;
  NullRenderBackend* backend_;
  // Owns the materials that the renderers refer to. Growing the vector moves the pointers and not
  // the materials, so addresses handed out earlier stay good.
  std::vector<std::unique_ptr<Material>> materials_;
};

// UI is made first but has depth 10, so Battle with depth 5 draws before it. The panels are made
// out of queue order too, which shows that the queue and not creation decides.
TEST_F(RenderPipelineTest, CamerasByDepthDrawTheirLayersInRenderQueueOrder) {
  MakeCamera("UI", 10, 1 << 5);
  MakeCamera("Battle", 5, 1 << 20);
  MakeRenderer("Panel2", 5, 3010);
  MakeRenderer("Panel1", 5, 3000);
  MakeRenderer("Effect", 5, 3005);  // an effect slotted between two panels
  MakeRenderer("Ground", 20, 2000);
  MakeRenderer("Unit", 20, 3000);
  MakeRenderer("Hidden", 7, 3000);  // no camera sees layer 7
  // Its layer is seen and queue 1000 would put it first for UI, so only the disabled state keeps
  // it out of the list.
  MakeRenderer("Off", 5, 1000).set_enabled(false);
  h_.Frames(1);
  EXPECT_EQ(Draws(),
            (std::vector<std::string>{"Battle:Ground@2000", "Battle:Unit@3000", "UI:Panel1@3000",
                                      "UI:Effect@3005", "UI:Panel2@3010"}));
}

TEST_F(RenderPipelineTest, TiesBreakBySortingOrderThenDistanceForTransparentDraws) {
  Camera& camera = MakeCamera("Main", 0, -1);
  // From z -10, Near at 1 is 11 away and Far at 50 is 60 away, so Far draws first.
  camera.transform().set_position({0, 0, -10});
  MakeRenderer("Near", 0, 3000).transform().set_position({0, 0, 1});
  MakeRenderer("Far", 0, 3000).transform().set_position({0, 0, 50});
  // At queue 2000 distance plays no part: OpaqueB precedes OpaqueA because it was enabled first.
  MakeRenderer("OpaqueB", 0, 2000).transform().set_position({0, 0, 50});
  MakeRenderer("OpaqueA", 0, 2000);
  // Sorting order is compared before distance, so order 1 puts this after both renderers with
  // order 0.
  MakeRenderer("Front", 0, 3000).set_sortingOrder(1);
  h_.Frames(1);
  EXPECT_EQ(Draws(),
            (std::vector<std::string>{"Main:OpaqueB@2000", "Main:OpaqueA@2000", "Main:Far@3000",
                                      "Main:Near@3000", "Main:Front@3000"}));
}

// Each walk starts from the camera's last order: whatever changes between frames, every frame's
// order is the one the rules give, for two cameras that see the same renderers from opposite
// sides.
TEST_F(RenderPipelineTest, TheOrderFollowsEveryChangeFromFrameToFrame) {
  Camera& front = MakeCamera("Front", 0, -1);
  front.transform().set_position({0, 0, -100});
  Camera& back = MakeCamera("Back", 1, -1);
  back.transform().set_position({0, 0, 100});
  // Turned half round so that this camera looks back along z at the same renderers. A at 10 and B
  // at 20 are 110 and 120 away from Front but 90 and 80 from Back, so the two cameras want
  // opposite orders.
  back.transform().set_rotation(Quaternion::Euler(0, 180, 0));
  MeshRenderer& a = MakeRenderer("A", 0, 3000);
  MeshRenderer& b = MakeRenderer("B", 0, 3000);
  MeshRenderer& c = MakeRenderer("C", 0, 2000);
  a.transform().set_position({0, 0, 10});
  b.transform().set_position({0, 0, 20});
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> draws;
  };
  // The lambdas hold references to the locals above and run one after another. Once B has sorting
  // order -1, it leads A for Front as well, although A is the farther one there at 130 against
  // 120.
  const Step steps[] = {
      {"as made",
       [] {},
       {"Front:C@2000", "Front:B@3000", "Front:A@3000", "Back:C@2000", "Back:A@3000",
        "Back:B@3000"}},
      {"nothing changed",
       [] {},
       {"Front:C@2000", "Front:B@3000", "Front:A@3000", "Back:C@2000", "Back:A@3000",
        "Back:B@3000"}},
      {"A moves behind B",
       [&] {
         // A is now 130 from Front and 70 from Back, against 120 and 80 for B, so both orders
         // flip.
         a.transform().set_position({0, 0, 30});
       },
       {"Front:C@2000", "Front:A@3000", "Front:B@3000", "Back:C@2000", "Back:B@3000",
        "Back:A@3000"}},
      {"C turns transparent",
       [&] { c.sharedMaterial()->set_renderQueue(3500); },
       {"Front:A@3000", "Front:B@3000", "Front:C@3500", "Back:B@3000", "Back:A@3000",
        "Back:C@3500"}},
      {"B sorts first",
       [&] { b.set_sortingOrder(-1); },
       {"Front:B@3000", "Front:A@3000", "Front:C@3500", "Back:B@3000", "Back:A@3000",
        "Back:C@3500"}},
      {"A is switched off, D comes",
       [&] {
         a.set_enabled(false);
         // D is enabled last, yet queue 1000 puts it ahead of everything.
         MakeRenderer("D", 0, 1000);
       },
       {"Front:D@1000", "Front:B@3000", "Front:C@3500", "Back:D@1000", "Back:B@3000",
        "Back:C@3500"}},
      {"B draws a second material",
       [&] {
         // The front of materials_ is the one made for A, with queue 3000. B therefore gives two
         // draws with the same queue and sorting order, while A itself is still off.
         b.set_sharedMaterials({b.sharedMaterial(), materials_.front().get()});
       },
       {"Front:D@1000", "Front:B@3000", "Front:B@3000", "Front:C@3500", "Back:D@1000",
        "Back:B@3000", "Back:B@3000", "Back:C@3500"}},
      {"A is back, D is destroyed (at the end of this frame)",
       [&] {
         a.set_enabled(true);
         // Destruction waits for the end of the frame, so D is still expected in this step's list
         // and is gone in the next.
         Destroy(GameObject::Find("D"));
       },
       {"Front:D@1000", "Front:B@3000", "Front:B@3000", "Front:A@3000", "Front:C@3500",
        "Back:D@1000", "Back:B@3000", "Back:B@3000", "Back:A@3000", "Back:C@3500"}},
      {"a frame later",
       [] {},
       {"Front:B@3000", "Front:B@3000", "Front:A@3000", "Front:C@3500", "Back:B@3000",
        "Back:B@3000", "Back:A@3000", "Back:C@3500"}},
  };
  for (const Step& step : steps) {
    step.change();
    h_.Frames(1);
    EXPECT_EQ(Draws(), step.draws) << step.what;
  }
}

// Gives its object's filter a mesh as the object is about to be drawn.
class MeshSwapper : public Behaviour, public RenderCallbacks {
 public:
  // Runs during culling, and the new mesh must already show in the same frame's draw. The null
  // check matters because a later step destroys the filter while this component stays on the
  // object.
  void OnWillRenderObject() override {
    if (auto* filter = GetComponent<MeshFilter>()) filter->set_sharedMesh(mesh);
  }
  Mesh* mesh = nullptr;
};

// What a draw carries: the object, mesh, material, sub-mesh and world x position.
class DrawLog final : public IRenderBackend {
 public:
  // Clearing here makes the list cover one frame, so steps can be compared without resetting it.
  void BeginFrame() override { draws.clear(); }
  void Draw(const DrawItem& item) override {
    // A missing mesh or material is written as "-". Element (0, 3) is the x translation; the cast
    // drops any fraction, so the test keeps to whole positions. Quad with material Red in slot 0
    // at x 1 reads "A Quad Red/0 x1".
    draws.push_back(item.renderer->name() + " " + (item.mesh ? item.mesh->name() : "-") + " " +
                    (item.material ? item.material->name() : "-") + "/" +
                    std::to_string(item.subMesh) + " x" +
                    std::to_string(static_cast<int>(item.localToWorld(0, 3))));
  }
  std::vector<std::string> draws;
};

// The walk keeps what it read of each renderer from frame to frame: every change to what a draw
// carries shows in the next frame, whichever object it was made on.
TEST_F(RenderPipelineTest, EveryDrawCarriesWhatIsTrueInItsFrame) {
  auto log = std::make_unique<DrawLog>();
  // The pipeline takes ownership in the next line, and this reference is how the test still
  // reaches the log.
  DrawLog& drawn = *log;
  RenderPipeline::SetBackend(std::move(log));
  // Sees layer 0 only; later steps use layer 3 to hide an object.
  MakeCamera("Main", 0, 1 << 0);
  // Makes a named material for the log to show. Every one has queue 2000, so with equal sorting
  // orders the draws follow the order in which renderers were enabled.
  auto material = [&](const char* name) {
    materials_.push_back(std::make_unique<Material>(nullptr));
    materials_.back()->set_name(name);
    materials_.back()->set_renderQueue(2000);
    return materials_.back().get();
  };
  Mesh quad, card;
  quad.set_name("Quad");
  card.set_name("Card");
  MeshRenderer& a = MakeRenderer("A", 0, 2000);  // drawn first: enabled first, same queue
  a.set_sharedMaterial(material("Red"));
  a.GetComponent<MeshFilter>()->set_sharedMesh(&quad);
  a.transform().set_position({1, 0, 0});
  GameObject& parent = GameObject::Create("P");
  parent.transform().set_position({10, 0, 0});
  MeshRenderer& b = MakeRenderer("B", 0, 2000);
  b.set_sharedMaterial(material("Blue"));
  // Passing false keeps the local values, so the local x of 2 set next under a parent at 10 gives
  // a world x of 12.
  b.transform().SetParent(&parent.transform(), false);
  b.transform().set_localPosition({2, 0, 0});
  // A second renderer on B's object draws the same transform.
  MeshRenderer& twin = b.gameObject().AddComponent<MeshRenderer>();
  twin.set_sharedMaterial(material("Twin"));
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> draws;
  };
  const Step steps[] = {
      {"as made", [] {}, {"A Quad Red/0 x1", "B - Blue/0 x12", "B - Twin/0 x12"}},
      {"nothing changed", [] {}, {"A Quad Red/0 x1", "B - Blue/0 x12", "B - Twin/0 x12"}},
      {"the parent moves",
       [&] {
         // Nothing on B is touched, yet both of its renderers must move from 12 to 22.
         parent.transform().set_position({20, 0, 0});
       },
       {"A Quad Red/0 x1", "B - Blue/0 x22", "B - Twin/0 x22"}},
      {"one of B's renderers is switched off, then the object moves",
       [&] {
         // The object moves while one of its two renderers is off; the other must still follow, to
         // 20 + 3 = 23.
         b.set_enabled(false);
         b.transform().set_localPosition({3, 0, 0});
       },
       {"A Quad Red/0 x1", "B - Twin/0 x23"}},
      {"an unseen renderer comes elsewhere, B's is back, and the object moves again",
       [&] {
         MakeRenderer("Unseen", 3, 2000);
         // Enabling again puts this renderer behind Twin, so Blue is drawn after Twin from here
         // on.
         b.set_enabled(true);
         b.transform().set_localPosition({4, 0, 0});
       },
       {"A Quad Red/0 x1", "B - Twin/0 x24", "B - Blue/0 x24"}},
      {"B is taken out of the parent, its local values kept",
       [&] { b.transform().SetParent(nullptr, false); },
       {"A Quad Red/0 x1", "B - Twin/0 x4", "B - Blue/0 x4"}},
      {"A's filter gets another mesh",
       [&] { a.GetComponent<MeshFilter>()->set_sharedMesh(&card); },
       {"A Card Red/0 x1", "B - Twin/0 x4", "B - Blue/0 x4"}},
      {"A's filter makes its own",
       [&] { a.GetComponent<MeshFilter>()->mesh(); },
       {"A Card Instance Red/0 x1", "B - Twin/0 x4", "B - Blue/0 x4"}},
      {"A's material is destroyed",
       [&] { Destroy(a.sharedMaterial()); },
       {"B - Twin/0 x4", "B - Blue/0 x4"}},
      {"A draws two materials, the first slot empty",
       [&] {
         // The empty slot gives no draw, but Green keeps sub-mesh 1: the number is the slot's
         // index, not a count of the draws made.
         a.set_sharedMaterials({nullptr, material("Green")});
       },
       {"A Card Instance Green/1 x1", "B - Twin/0 x4", "B - Blue/0 x4"}},
      {"the twin's material is freed",
       [&] {
         // Frees the material outright by resetting its owner, where the earlier step went through
         // Destroy. The renderer must stop drawing in both cases.
         for (auto& m : materials_) {
           if (m.get() == twin.sharedMaterial()) m.reset();
         }
       },
       {"A Card Instance Green/1 x1", "B - Blue/0 x4"}},
      {"A's object gets a component that swaps the mesh as A is about to be drawn",
       [&] { a.gameObject().AddComponent<MeshSwapper>().mesh = &quad; },
       {"A Quad Green/1 x1", "B - Blue/0 x4"}},
      {"B moves to a layer the camera does not see",
       [&] { b.gameObject().set_layer(3); },
       {"A Quad Green/1 x1"}},
      {"B is back on its layer, A's object is switched off",
       [&] {
         b.gameObject().set_layer(0);
         a.gameObject().SetActive(false);
       },
       {"B - Blue/0 x4"}},
      {"A's object is on again, its filter destroyed (at the end of this frame)",
       [&] {
         // Switching the object on enables its renderer anew, so A now comes after B. The filter
         // lives until the frame ends, so Quad is still drawn here and "-" appears one frame
         // later.
         a.gameObject().SetActive(true);
         Destroy(a.GetComponent<MeshFilter>());
       },
       {"B - Blue/0 x4", "A Quad Green/1 x1"}},
      {"a frame later", [] {}, {"B - Blue/0 x4", "A - Green/1 x1"}},
  };
  for (const Step& step : steps) {
    step.change();
    h_.Frames(1);
    EXPECT_EQ(drawn.draws, step.draws) << step.what;
  }
}

TEST_F(RenderPipelineTest, CallbacksRunInOrderAndMayChangeTheQueueBeforeSorting) {
  Camera& camera = MakeCamera("Main", 0, -1);
  // PreCull, PreRender and PostRender go to the camera's object alone, which is why A and B show
  // up with WillRender only.
  camera.gameObject().AddComponent<Recorder>();
  MakeRenderer("A", 0, 3000).gameObject().AddComponent<Recorder>();
  MeshRenderer& b = MakeRenderer("B", 0, 3100);
  // Falls from 3100 to 2990 during culling, so B is drawn first; with the old queue it would come
  // last, after C at 3050.
  b.gameObject().AddComponent<Recorder>().queueOnRender = 2990;
  // The recorder is disabled but the renderer is not: C gets no callback and is still drawn.
  MakeRenderer("C", 0, 3050).gameObject().AddComponent<Recorder>().set_enabled(false);
  h_.Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"PreCull Main", "WillRender A for Main",
                                               "WillRender B for Main", "PreRender Main",
                                               "PostRender Main"}));
  EXPECT_EQ(Draws(), (std::vector<std::string>{"Main:B@2990", "Main:A@3000", "Main:C@3050"}));
}

TEST_F(RenderPipelineTest, CommandBuffersRunAtTheirEventsAndImageEffectsLast) {
  Camera& camera = MakeCamera("Main", 0, -1);
  MakeRenderer("Opaque", 0, 2000);
  MakeRenderer("Glass", 0, 3000);
  CommandBuffer grab, after;
  grab.set_name("Grab screen and blur");
  after.set_name("After");
  // This event falls between the opaque and the transparent draws, so the buffer must appear after
  // Opaque and before Glass.
  camera.AddCommandBuffer(CameraEvent::AfterImageEffectsOpaque, grab);
  camera.AddCommandBuffer(CameraEvent::AfterEverything, after);
  auto& blur = camera.gameObject().AddComponent<FastBlurEffect>();
  blur.set_blurShader(&Shader::Register("Hidden/FastBlur"));
  // Two iterations give 1 + 2 * 2 = 5 blits with the blur material, and the final copy adds one
  // without a material.
  blur.blurIterations = 2;
  h_.Frames(1);
  std::vector<std::string> events;
  for (const auto& e : backend_->lastFrame()) {
    switch (e.kind) {
      case NullRenderBackend::Event::Kind::Camera:
        events.push_back("camera " + e.camera);
        break;
      case NullRenderBackend::Event::Kind::Draw:
        events.push_back("draw " + e.object);
        break;
      case NullRenderBackend::Event::Kind::CommandBuffer:
        // For a command buffer the event's object field carries the buffer's name.
        events.push_back("buffer " + e.object);
        break;
      case NullRenderBackend::Event::Kind::Blit:
        events.push_back("blit " + e.material);
        break;
    }
  }
  // Downsample, two passes per iteration, then the copy to the screen.
  EXPECT_EQ(events, (std::vector<std::string>{
                        "camera Main", "draw Opaque", "buffer Grab screen and blur", "draw Glass",
                        "blit Hidden/FastBlur", "blit Hidden/FastBlur", "blit Hidden/FastBlur",
                        "blit Hidden/FastBlur", "blit Hidden/FastBlur", "blit ", "buffer After"}));
  // The blur has to give back every temporary it borrowed from the pool by the end of the frame.
  EXPECT_EQ(RenderTexture::temporaryCount(), 0);
  // A destroyed buffer drops out; a disabled effect does not run.
  blur.set_enabled(false);
  camera.RemoveCommandBuffers(CameraEvent::AfterEverything);
  h_.Frames(1);
  // What is left is the camera, Opaque, the grab buffer and Glass.
  EXPECT_EQ(backend_->lastFrame().size(), 4u);
  // The registry is static, so the shader registered above would otherwise stay for the tests that
  // follow.
  Shader::ResetRegistry();
}

TEST_F(RenderPipelineTest, RenderDrawsOneCameraNowIntoItsTarget) {
  Camera& camera = MakeCamera("Snapshot", 0, -1);
  camera.set_enabled(false);  // not part of the frame
  MakeRenderer("Card", 0, 3000);
  h_.Frames(1);
  EXPECT_TRUE(Draws().empty());
  RenderTexture target(64, 32, 24);
  camera.set_targetTexture(&target);
  // Render() is called outside the frame loop here, so the test opens a new frame on the backend
  // itself.
  backend_->BeginFrame();
  camera.Render();
  EXPECT_EQ(Draws(), (std::vector<std::string>{"Snapshot:Card@3000"}));
  // With a target set, the camera's width is that of the texture.
  EXPECT_EQ(camera.pixelWidth(), 64);
}

}  // namespace
}  // namespace engine
