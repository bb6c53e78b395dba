#pragma once
// Test helper: a running engine with the framework's task host, a fresh image cache, a folder for
// cache files and a picture server; frames advance with a little real time each, for the server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "framework/core/WQX_File.h"
#include "framework/core/WQ_Util.h"
#include "framework/media/image/ImageServer_test.h"
#include "framework/media/image/WQX_ImageLoaderCache.h"
#include "kvl/testing/PollUntil.h"
#include "kvl/testing/TempFolder.h"

using KVL::testing::TempFolder;

class ImageCacheFixture : public ::testing::Test {
 protected:
  ImageCacheFixture() { Reset(); }
  ~ImageCacheFixture() override {
    WQX_File::FileWriteThread::Instance().WaitIdle();
    Reset();
  }
  static void Reset() {
    WQX_ImageLoaderCache& c = WQX_ImageLoaderCache::Instance();
    c.ClearAllLoader();
    c.ClearAllCachedData();
    c.PreloadImage_Begin();
    c.MaxImageCacheSize = 10485760;
    c.MaxWWWThreadSize = 5;
    c.MaxWWWFileThreadSize = 1;
    c.MaxImageBytesSize = int64_t{128} << 20;
    c.MaxImageRawSize = int64_t{128} << 20;
    c.MaxWWWTimeMs = 60000;
  }
  // Frames until the condition holds; fails after 10 s of real time.
  bool Pump(const std::function<bool()>& condition, const char* what = "condition") {
    return KVL::testing::PollUntil([this] { h.Frames(1); }, condition, what,
                                   std::chrono::seconds(10), std::chrono::milliseconds(1));
  }
  // Frames for a while of real time, for "nothing more happens" checks.
  void Idle(int milliseconds = 100) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
      h.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  static std::vector<uint8_t> Png(int w, int h,
                                  engine::Color32 colour = engine::Color32(200, 10, 10, 255)) {
    engine::Texture2D source(w, h, engine::TextureFormat::ARGB32, false);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) source.SetPixel(x, y, colour);
    }
    return source.EncodeToPNG();
  }

  engine::testing::Harness h;
  engine::GameObject& host = engine::GameObject::Create("WQ_Util");
  WQ_Util& util = host.AddComponent<WQ_Util>();
  TempFolder folder;
  ImageServer server;
  WQX_ImageLoaderCache& cache = WQX_ImageLoaderCache::Instance();
};
