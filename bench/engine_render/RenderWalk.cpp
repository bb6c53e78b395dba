// The render walk of one camera over 2,000 renderers (each its own material and queue) on a
// backend that only counts the draws, against a reference that sorts the same 2,000 draw records
// by queue and visits them.
// The PNG decode of a 256 x 256 picture through Texture2D, against libpng's own simplified reader
// on the same bytes.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/common/Ratio.h"
#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture2D.h"

namespace {

// Runs two pairs of benchmarks, each setting an engine path beside a hand-written reference and
// ending in a check that the work was done. In the first pair, Scene builds the objects and the
// camera, the pipeline walks them and hands its draws to a CountingBackend, whose counters are
// read after the timed loop. In the second, Picture encodes one PNG before timing starts, and both
// decoders work from those bytes.
constexpr int kRenderers = 2000;

// Counts the draws, in queue order or not.
class CountingBackend final : public engine::IRenderBackend {
 public:
  void Draw(const engine::DrawItem& item) override {
    ++draws;
    // Equal queues in a row are accepted. One step down turns this false for good, since nothing
    // sets it back to true.
    ordered = ordered && item.renderQueue >= lastQueue;
    lastQueue = item.renderQueue;
  }
  // Without this reset, the drop from queue 4999 at the end of one pass to 3000 at the start of
  // the next would count as out of order.
  void BeginCamera(const engine::Camera&, engine::RenderTexture*) override { lastQueue = 0; }
  size_t draws = 0;
  bool ordered = true;
  int lastQueue = 0;
};

struct Scene {
  engine::ManualClock clock;
  // Takes the clock's address, so the clock must stay declared above it: members are built in that
  // order and destroyed in reverse.
  engine::Engine engine{&clock};
  std::vector<std::unique_ptr<engine::Material>> materials;
  engine::Camera* camera = nullptr;

  Scene() {
    camera = &engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    for (int i = 0; i < kRenderers; ++i) {
      engine::GameObject& object = engine::GameObject::Create("DrawCall");
      object.AddComponent<engine::MeshFilter>();
      auto& renderer = object.AddComponent<engine::MeshRenderer>();
      materials.push_back(std::make_unique<engine::Material>(nullptr));
      // 7919 shares no factor with 2,000, so each queue from 3000 to 4999 is used exactly once: i
      // = 1 gives 4919, i = 2 gives 4838.
      materials.back()->set_renderQueue(3000 + (i * 7919) % kRenderers);  // shuffled queues
      renderer.set_sharedMaterial(materials.back().get());
    }
  }
};

void RenderWalk__Pipeline(benchmark::State& state) {
  Scene scene;
  auto counting = std::make_unique<CountingBackend>();
  CountingBackend& backend = *counting;
  // Ownership moves to the pipeline, so the counters are read through the reference, and before
  // the backend is replaced below.
  engine::RenderPipeline::SetBackend(std::move(counting));
  for (auto _ : state) engine::RenderPipeline::RenderCamera(*scene.camera);
  qvr::bench::Check(
      state,
      backend.draws == static_cast<size_t>(state.iterations()) * kRenderers && backend.ordered,
      "not every renderer was drawn, in queue order");
  engine::RenderPipeline::SetBackend(nullptr);
}
BENCHMARK(RenderWalk__Pipeline);

void RenderWalk__Reference(benchmark::State& state) {
  struct Record {
    int queue;
    int order;
    const void* material;
  };
  std::vector<Record> records;
  for (int i = 0; i < kRenderers; ++i)
    records.push_back({3000 + (i * 7919) % kRenderers, i, &records});
  int64_t sink = 0;
  for (auto _ : state) {
    // A fresh copy gives every iteration the shuffled order; sorting the original would hand later
    // iterations sorted input.
    std::vector<Record> sorted = records;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Record& a, const Record& b) { return a.queue < b.queue; });
    for (const Record& r : sorted) sink += r.order;
    qvr::bench::Keep(sink);
  }
  // Every visit adds the orders 0 to 1,999.
  qvr::bench::Check(
      state, sink == static_cast<int64_t>(state.iterations()) * (kRenderers - 1) * kRenderers / 2,
      "not every record was visited");
}
BENCHMARK(RenderWalk__Reference);

std::vector<uint8_t> Picture() {
  engine::Texture2D texture(256, 256, engine::TextureFormat::RGBA32, false);
  std::vector<engine::Color32> pixels(256 * 256);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Channels wrap at 256: pixel 300 gets red 44, green 1 and blue 52 (2100 - 8 * 256).
    pixels[i] = engine::Color32(static_cast<uint8_t>(i), static_cast<uint8_t>(i / 256),
                                static_cast<uint8_t>(i * 7), 255);
  }
  texture.SetPixels32(pixels);
  return texture.EncodeToPNG();
}

void DecodePng__Texture2D(benchmark::State& state) {
  const std::vector<uint8_t> png = Picture();
  engine::Texture2D texture(4, 4);
  size_t decoded = 0;
  for (auto _ : state) decoded += texture.LoadImage(png) ? 1 : 0;
  qvr::bench::Check(state,
                    decoded == static_cast<size_t>(state.iterations()) && texture.width() == 256,
                    "the picture was not decoded");
}
BENCHMARK(DecodePng__Texture2D);

void DecodePng__Reference(benchmark::State& state) {
  const std::vector<uint8_t> png = Picture();
  std::vector<uint8_t> out(256 * 256 * 4);
  size_t decoded = 0;
  for (auto _ : state) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, png.data(), png.size());
    // The begin call fills in the file's own format, so the wanted one is set between the two
    // calls. The row stride of 0 below means packed rows, 1,024 bytes each.
    image.format = PNG_FORMAT_RGBA;
    decoded += png_image_finish_read(&image, nullptr, out.data(), 0, nullptr) != 0 ? 1 : 0;
  }
  qvr::bench::Check(state, decoded == static_cast<size_t>(state.iterations()),
                    "the picture was not decoded");
}
BENCHMARK(DecodePng__Reference);

}  // namespace
