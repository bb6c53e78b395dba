// 200 pictures of 256 x 256 read from their cache files into the image cache and decoded for
// showing (the widget's decode-and-validate step), against libpng decoding the same files alone.
// A run takes a good part of a second, so both sides run five times and count with their median.
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/common/Ratio.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "framework/media/image/WQX_ImageLoaderCache.h"
#include "framework/media/image/WQX_Texture.h"

namespace {

// Writes a set of PNG files once and times two ways of turning them back into pixels. The subject
// preloads them all into the image cache, then takes, decodes and releases each picture by its
// tag, and empties the cache before the next iteration. The reference reads and decodes the same
// files one by one into a single buffer. Both count the pictures that came through and compare the
// total with 200 per iteration.
constexpr int kImages = 200;
constexpr int kSide = 256;

// Opened as binary so that no byte is translated; a file that cannot be opened gives an empty
// vector.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The cache files: varied pictures, so that the encoder cannot make them trivially small.
struct Files {
  std::filesystem::path folder = qvr::bench::ScratchPath("bench_image_cache");
  std::vector<std::string> paths;
  Files() {
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kImages; ++i) {
      engine::Texture2D picture(kSide, kSide, engine::TextureFormat::ARGB32, false);
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          // Only red depends on the picture number, and each channel keeps its low eight bits. At
          // x = 100, y = 50 in picture 7, red is 307 - 256 = 51, green 86 and blue 312 - 256 = 56.
          picture.SetPixel(
              x, y,
              engine::Color32(static_cast<uint8_t>(x * 3 + i), static_cast<uint8_t>(y ^ x),
                              static_cast<uint8_t>((x * y) >> 4), 255));
        }
      }
      const std::vector<uint8_t> png = picture.EncodeToPNG();
      paths.push_back((folder / ("picture_" + std::to_string(i) + ".png")).string());
      // The stream is a temporary, so the file is flushed and closed at the end of this statement.
      std::ofstream(paths.back(), std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()),
                 static_cast<std::streamsize>(png.size()));
    }
  }
  ~Files() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

const Files& TheFiles() {
  // Both benchmarks call this ahead of their timed loops, so writing the files is not measured.
  static Files files;
  return files;
}

void ImageCache__Subject(benchmark::State& state) {
  const Files& files = TheFiles();
  engine::testing::Harness h;
  WQX_ImageLoaderCache& cache = WQX_ImageLoaderCache::Instance();
  engine::Texture2D texture(4, 4, engine::TextureFormat::ARGB32, false);
  size_t shown = 0;
  for (auto _ : state) {
    std::vector<WQX_ImageLoaderCache::PreloadImageData> list;
    for (int i = 0; i < kImages; ++i)
      list.emplace_back("picture_" + std::to_string(i), files.paths[static_cast<size_t>(i)]);
    // The loop below asks for every tag at once, so it relies on the pictures being in the cache
    // when this returns.
    cache.PreloadBytesImages(list);
    for (const auto& entry : list) {
      WQX_ImageLoaderCache::Item item = cache.GetImageData(entry.ImageTag);
      if (!item) {
        // Leaving the timed loop early is allowed only after the error has been set.
        state.SkipWithError("a picture was not read into the cache");
        return;
      }
      WQX_Texture::LoadImageIntoTexture(texture, item->m_bytes, item->m_IsValidChecked, kSide,
                                        kSide, true, true);
      // Pairs with the GetImageData call above, and comes after the decode, which still uses the
      // item's bytes.
      cache.ReleaseImageData(entry.ImageTag);
      shown += texture.width() == kSide ? 1 : 0;
    }
    // Makes the next iteration read the files again instead of finding the pictures cached.
    cache.ClearAllCachedData();
  }
  qvr::bench::Check(state, shown == static_cast<size_t>(state.iterations()) * kImages,
                    "not every picture was decoded");
}

void ImageCache__Reference(benchmark::State& state) {
  const Files& files = TheFiles();
  std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
  size_t decoded = 0;
  for (auto _ : state) {
    for (const std::string& path : files.paths) {
      const std::vector<uint8_t> bytes = ReadFile(path);
      png_image image{};
      image.version = PNG_IMAGE_VERSION;
      // A file whose header cannot be read is not decoded or counted, so the final check fails.
      if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0) {
        image.format = PNG_FORMAT_RGBA;
        decoded += png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0 ? 1 : 0;
      }
      qvr::bench::Keep(pixels[0]);
    }
  }
  qvr::bench::Check(state, decoded == static_cast<size_t>(state.iterations()) * kImages,
                    "not every picture was decoded");
}

BENCHMARK(ImageCache__Subject)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(ImageCache__Reference)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
