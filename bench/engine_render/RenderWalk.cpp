// The render walk of one camera over 2,000 renderers (each its own material and queue) on the null
// backend, against a reference that sorts the same 2,000 draw records by queue and visits them.
// The PNG decode of a 256 x 256 picture through Texture2D, against libpng's own simplified reader
// on the same bytes.
#include <png.h>

#include <algorithm>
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

constexpr int kRenderers = 2000;

struct Scene {
  engine::ManualClock clock;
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
      materials.back()->set_renderQueue(3000 + (i * 7919) % kRenderers);  // shuffled queues
      renderer.set_sharedMaterial(materials.back().get());
    }
  }
};

void RenderWalk__Pipeline(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) engine::RenderPipeline::RenderCamera(*scene.camera);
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
  int sink = 0;
  for (auto _ : state) {
    std::vector<Record> sorted = records;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Record& a, const Record& b) { return a.queue < b.queue; });
    for (const Record& r : sorted) sink += r.order;
    qvr::bench::Keep(sink);
  }
}
BENCHMARK(RenderWalk__Reference);

std::vector<uint8_t> Picture() {
  engine::Texture2D texture(256, 256, engine::TextureFormat::RGBA32, false);
  std::vector<engine::Color32> pixels(256 * 256);
  for (size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = engine::Color32(static_cast<uint8_t>(i), static_cast<uint8_t>(i / 256),
                                static_cast<uint8_t>(i * 7), 255);
  }
  texture.SetPixels32(pixels);
  return texture.EncodeToPNG();
}

void DecodePng__Texture2D(benchmark::State& state) {
  const std::vector<uint8_t> png = Picture();
  engine::Texture2D texture(4, 4);
  for (auto _ : state) qvr::bench::Keep(texture.LoadImage(png));
}
BENCHMARK(DecodePng__Texture2D);

void DecodePng__Reference(benchmark::State& state) {
  const std::vector<uint8_t> png = Picture();
  std::vector<uint8_t> out(256 * 256 * 4);
  for (auto _ : state) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, png.data(), png.size());
    image.format = PNG_FORMAT_RGBA;
    qvr::bench::Keep(png_image_finish_read(&image, nullptr, out.data(), 0, nullptr));
  }
}
BENCHMARK(DecodePng__Reference);

}  // namespace
