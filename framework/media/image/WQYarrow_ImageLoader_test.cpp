// The image widget against the cache, a real HTTP server and real files: cached and downloaded
// pictures, default images and fades, failures, set-up rules, enabling and disabling, two widgets
// sharing a tag, cover sizing, raw records and texture pools.
#include "framework/media/image/WQYarrow_ImageLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "framework/core/WQX_ZIP.h"
#include "framework/media/image/ImageCacheFixture_test.h"
#include "framework/media/image/RawTextureNrbf.h"

namespace {

using engine::GameObject;
using engine::Texture2D;
using Item = WQX_ImageLoaderCache::ImageCacheItem;

// One widget: a texture widget with the loader, a default image with a sprite, an indicator.
struct Picture {
  // The object is switched on or off before its components are added, so the loader of an inactive
  // widget starts out under an inactive object. The default image and the indicator are assigned
  // before any test can call a set-up.
  explicit Picture(const std::string& name, bool active = true) : object(GameObject::Create(name)) {
    object.SetActive(active);
    texture = &object.AddComponent<UITexture>();
    defaultImage.AddComponent<UISprite>();
    loader = &object.AddComponent<WQYarrow_ImageLoader>();
    loader->m_DefaultImage = &defaultImage;
    loader->m_Loading = &loading;
    Listen();
  }
  // UnSet clears the callbacks: each set-up listens anew.
  void Listen() {
    // The callback captures this, so a Picture must stay where it is while its loader can still
    // call back. The parameter hides the field of the same name, hence this->applied.
    loader->CallbackApply([this](bool applied) { this->applied.push_back(applied); });
  }
  float DefaultAlpha() const { return defaultImage.GetComponent<UISprite>()->alpha(); }

  // Declared before defaultImage and loading because both are created under its transform, and
  // members are initialized in the order of their declaration.
  GameObject& object;
  GameObject& defaultImage = GameObject::Create("Default", &object.transform());
  GameObject& loading = GameObject::Create("Loading", &object.transform());
  UITexture* texture = nullptr;
  WQYarrow_ImageLoader* loader = nullptr;
  // Holds one entry per apply callback, in order: true when a picture was shown, false when there
  // was none to show.
  std::vector<bool> applied;
};

class WQYarrow_ImageLoaderTest : public ImageCacheFixture {
 protected:
  ~WQYarrow_ImageLoaderTest() override { engine::Resources::Reset(); }
  // Puts encoded bytes straight under the tag, so that a set-up needs neither a URL nor a file to
  // find them.
  void Cache(const std::string& tag, std::vector<uint8_t> bytes) {
    cache.AddImageData(tag, std::make_shared<Item>(std::move(bytes)));
  }
};

TEST_F(WQYarrow_ImageLoaderTest, ACachedPictureIsShownBeforeSetupReturns) {
  Cache("card_1_2", Png(64, 32));
  Picture p("Card");
  p.loader->m_SmoothedApply = false;
  p.loader->m_ImageAlpha = 0.8f;
  p.loader->MakePixelPerfect(true);
  p.loader->Setup("card_1_2", "");
  // No frame runs between Setup and this check, so the callback must have come from inside Setup.
  EXPECT_EQ(p.applied, (std::vector<bool>{true}));
  ASSERT_NE(p.texture->mainTexture(), nullptr);
  EXPECT_EQ(p.texture->mainTexture()->width(), 64);
  EXPECT_EQ(p.texture->width(), 64);
  EXPECT_EQ(p.texture->height(), 32);
  EXPECT_FLOAT_EQ(p.texture->alpha(), 0.8f);  // at once, without the fade
  EXPECT_EQ(p.DefaultAlpha(), 0.0f);
  EXPECT_FALSE(p.loading.activeSelf());
  EXPECT_FALSE(p.loader->IsDownloading());
  EXPECT_TRUE(cache.GetImageData("card_1_2")->m_Used);
  p.loader->UnSet();
  // UnSet takes the texture off the widget but leaves the bytes in the cache for a later set-up of
  // the same tag.
  EXPECT_FALSE(cache.GetImageData("card_1_2") == nullptr);
  EXPECT_EQ(p.texture->mainTexture(), nullptr);
}

TEST_F(WQYarrow_ImageLoaderTest, ADownloadShowsTheDefaultImageThenFadesThePictureIn) {
  server.Put("banner.png", Png(20, 10));
  // Holding the server keeps the request unanswered, so the state during the download can be
  // checked without a race.
  server.Hold();
  Picture p("Banner");
  std::vector<float> progress;
  std::vector<bool> loaded;
  p.loader->CallbackProgress([&](float value, const std::string& error) {
    // The callback also carries an error text, which has to stay empty for the whole of a
    // successful download.
    EXPECT_EQ(error, "");
    progress.push_back(value);
  });
  p.loader->CallbackLoad([&](bool complete) { loaded.push_back(complete); });
  p.loader->Setup(200, 100, "banner", server.Url("banner.png"));
  EXPECT_TRUE(p.loader->IsDownloading());
  EXPECT_TRUE(p.loading.activeSelf());
  EXPECT_EQ(p.DefaultAlpha(), 1.0f);
  EXPECT_EQ(p.texture->alpha(), 0.0f);
  // Waits until the request has reached the server; opening it earlier would not prove that the
  // widget was waiting for an answer.
  ASSERT_TRUE(Pump([&] { return server.Active() == 1; }));
  server.Open();
  ASSERT_TRUE(Pump([&] { return !p.applied.empty(); }));
  EXPECT_EQ(loaded, (std::vector<bool>{true}));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_FALSE(p.loading.activeSelf());
  EXPECT_EQ(p.texture->width(), 200);  // the set-up's size
  // The 0.2 s fade in, the default image fading out with it.
  EXPECT_LT(p.texture->alpha(), 0.5f);
  EXPECT_GT(p.DefaultAlpha(), 0.5f);
  // 0.3 s is longer than the 0.2 s fade, so both alphas must have reached their end values
  // exactly.
  h.Seconds(0.3f);
  EXPECT_EQ(p.texture->alpha(), 1.0f);
  EXPECT_EQ(p.DefaultAlpha(), 0.0f);
}

TEST_F(WQYarrow_ImageLoaderTest, AFailedDownloadLeavesTheDefaultImageShowing) {
  // A default texture from a bytes resource, on a default texture widget.
  const std::vector<uint8_t> png = Png(4, 4);
  engine::Resources::Add("UI/NoImage", std::make_unique<engine::TextAsset>(
                                           "NoImage", std::string(png.begin(), png.end())));
  GameObject& object = GameObject::Create("Profile");
  auto& texture = object.AddComponent<UITexture>();
  GameObject& fallback = GameObject::Create("Default", &object.transform());
  auto& fallbackTexture = fallback.AddComponent<UITexture>();
  auto& loader = object.AddComponent<WQYarrow_ImageLoader>();
  loader.m_DefaultImage = &fallback;
  loader.m_DefaultImageResourcePath = "UI/NoImage";
  std::string error;
  // Both flags start as true, so a false can only have been written by a callback.
  bool loaded = true, applied = true;
  loader.CallbackProgress([&](float, const std::string& e) { error = e; });
  loader.CallbackLoad([&](bool complete) { loaded = complete; });
  loader.CallbackApply([&](bool a) { applied = a; });
  // Nothing was put on the server under this name, so it answers with 404, and that status has to
  // show up in the error text.
  loader.Setup("nobody", server.Url("nobody.png"));
  ASSERT_TRUE(Pump([&] { return !applied; }));
  EXPECT_NE(error.find("404"), std::string::npos);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(loader.GetTexture(), nullptr);
  // Gives any fade time to finish, so the default image is checked in its lasting state and not
  // halfway.
  h.Seconds(0.5f);
  ASSERT_NE(fallbackTexture.mainTexture(), nullptr);
  EXPECT_EQ(fallbackTexture.alpha(), 1.0f);
  EXPECT_EQ(texture.mainTexture(), nullptr);
  // No URL and no file: the no-image state at once, without a callback of the cache.
  loader.UnSet();
  // Set back to true and registered again, because UnSet cleared the callback. The check after
  // Setup follows without a pump, so the false has to arrive before Setup returns.
  applied = true;
  loader.CallbackApply([&](bool a) { applied = a; });
  loader.Setup("empty", "");
  EXPECT_FALSE(applied);
  EXPECT_FALSE(loader.IsDownloading());
}

TEST_F(WQYarrow_ImageLoaderTest, SetupsAreIgnoredUntilUnSetAndUnSetCancelsTheDownload) {
  server.Put("a.png", Png(2, 2));
  server.Put("b.png", Png(3, 3));
  server.Hold();
  Picture p("Card");
  p.loader->Setup("a", server.Url("a.png"));
  p.loader->Setup("b", server.Url("b.png"));  // ignored
  EXPECT_EQ(p.loader->ImageTag(), "a");
  ASSERT_TRUE(Pump([&] { return server.Active() == 1; }));
  // The request for a is already at the server here, so this cancels a running load and not merely
  // a queued one. An empty begin list shows that the cache has let go of it as well.
  p.loader->UnSet();
  EXPECT_FALSE(p.loader->IsSetup());
  EXPECT_TRUE(cache.BeginList().empty());
  p.Listen();
  p.loader->Setup("b", server.Url("b.png"));
  server.Open();
  ASSERT_TRUE(Pump([&] { return !p.applied.empty(); }));
  // A few more frames give a late answer for a the chance to show itself as a second entry in
  // applied.
  h.Frames(3);
  EXPECT_EQ(p.applied, (std::vector<bool>{true}));  // the cancelled load never applied
  // The widths tell the pictures apart: a.png is 2 wide, b.png is 3.
  EXPECT_EQ(p.loader->GetTexture()->width(), 3);
}

TEST_F(WQYarrow_ImageLoaderTest, AnInactiveWidgetLoadsWhenEnabledAndDisablingCancels) {
  server.Put("late.png", Png(2, 2));
  Picture p("Late", false);
  p.loader->Setup("late", server.Url("late.png"));
  // Time passes with the widget inactive, and still no request may reach the server: Setup only
  // remembers what to load.
  Idle(50);
  EXPECT_EQ(server.Hits("late.png"), 0);
  EXPECT_FALSE(p.loader->IsDownloading());
  server.Hold();
  p.object.SetActive(true);
  // Activation itself starts the remembered load, before any frame has run.
  EXPECT_TRUE(p.loader->IsDownloading());
  ASSERT_TRUE(Pump([&] { return server.Active() == 1; }));
  p.object.SetActive(false);
  EXPECT_FALSE(p.loader->IsDownloading());
  EXPECT_TRUE(cache.BeginList().empty());
  // The answer to the cancelled request is let out now; it must not reach the widget while that is
  // disabled.
  server.Open();
  Idle(50);
  EXPECT_TRUE(p.applied.empty());
  p.object.SetActive(true);
  ASSERT_TRUE(Pump([&] { return !p.applied.empty(); }));
  // Two hits: the request cancelled by disabling and the one started by enabling again. The
  // cancelled one left nothing in the cache that could have spared the second.
  EXPECT_EQ(server.Hits("late.png"), 2);
  // Disabled and enabled again, the cached picture shows again without a download.
  p.object.SetActive(false);
  EXPECT_EQ(p.texture->mainTexture(), nullptr);
  p.Listen();
  p.object.SetActive(true);
  // The first entry came from the download, the second from inside SetActive, since the bytes are
  // cached by now. The hit count below therefore stays at 2.
  EXPECT_EQ(p.applied.size(), 2u);
  EXPECT_NE(p.texture->mainTexture(), nullptr);
  EXPECT_EQ(server.Hits("late.png"), 2);
}

TEST_F(WQYarrow_ImageLoaderTest, OneWidgetLettingGoOfATagNeverStopsAnothersLoad) {
  server.Put("hero.png", Png(5, 5));
  server.Hold();
  Picture first("First"), second("Second");
  first.loader->Setup("hero", server.Url("hero.png"));
  second.loader->Setup("hero", server.Url("hero.png"));
  ASSERT_TRUE(Pump([&] { return server.Active() == 1; }));
  first.loader->UnSet();  // the first load of the tag is the first widget's; only it goes
  server.Open();
  ASSERT_TRUE(Pump([&] { return !second.applied.empty(); }));
  EXPECT_EQ(second.applied, (std::vector<bool>{true}));
  EXPECT_TRUE(first.applied.empty());
  // The other way round: the second lets go while the first waits for its answer.
  Cache("other", Png(1, 1));
  // Without this the bytes from the first half would still be cached, and the set-ups below would
  // finish at once without a load to share.
  cache.RemoveImageData("hero");
  first.applied.clear();
  second.loader->UnSet();
  server.Hold();
  first.Listen();
  first.loader->Setup("hero", server.Url("hero.png"));
  second.loader->Setup("hero", server.Url("hero.png"));
  // Let go before any pumping, so the first widget's load is certainly still waiting when the
  // second one leaves.
  second.loader->UnSet();
  server.Open();
  ASSERT_TRUE(Pump([&] { return !first.applied.empty(); }));
  EXPECT_EQ(first.applied, (std::vector<bool>{true}));
}

TEST_F(WQYarrow_ImageLoaderTest, CoverSizingFillsTheScreen) {
  // The picture's size, the widget size expected for it, and the scale between the two.
  struct Case {
    int w, h;
    int width, height;
    float ratio;
  };
  // The scale is the larger of the two side ratios, so that no edge of the screen stays bare. For
  // 1024x512 on 1280x720 these are 1.25 and 1.40625; the larger gives 1440x720, which covers the
  // height exactly and overhangs in width.
  const Case cases[] = {
      {1024, 512, 1440, 720, 1.40625f}, {512, 512, 1280, 1280, 2.5f}, {1280, 720, 1280, 720, 1.0f}};
  for (const Case& c : cases) {
    Picture p("Background");
    Texture2D picture(c.w, c.h, engine::TextureFormat::ARGB32, false);
    p.loader->SetMakeScreenPerfect(1280, 720);
    p.loader->SetupByTexture(&picture);
    EXPECT_EQ(p.texture->width(), c.width) << c.w << "x" << c.h;
    EXPECT_EQ(p.texture->height(), c.height) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(p.loader->ScreenPerfectRatio(), c.ratio);
    // The widget lets go before picture leaves its scope at the end of the pass, so it never holds
    // a texture that is gone.
    p.loader->UnSet();
    EXPECT_EQ(picture.width(), c.w);  // a direct texture stays its owner's
    engine::Destroy(p.object);
  }
}

TEST_F(WQYarrow_ImageLoaderTest, LoadedAndResourceTexturesGoWithUnSet) {
  Cache("x", Png(2, 2));
  Picture p("Card");
  p.loader->Setup("x", "");
  // A Ref does not keep its texture alive; it turns false once the texture is destroyed, which is
  // how the test sees UnSet destroy it.
  engine::Ref<engine::Texture> loaded = p.loader->GetTexture();
  ASSERT_TRUE(loaded);
  p.loader->UnSet();
  EXPECT_FALSE(loaded);
  const std::vector<uint8_t> png = Png(7, 3);
  engine::Resources::Add("UI/Frame", std::make_unique<engine::TextAsset>(
                                         "Frame", std::string(png.begin(), png.end())));
  p.loader->SetupByResource("UI/Frame", true, true);
  engine::Ref<engine::Texture> resource = p.loader->GetTexture();
  ASSERT_TRUE(resource);
  EXPECT_EQ(p.texture->width(), 7);
  EXPECT_EQ(resource->name(), "UI/Frame");  // what the outline of a shown screen names it by
  p.loader->UnSet();
  EXPECT_FALSE(resource);
  // NoImage counts as a set-up although it leaves no texture, so IsSetup is true afterwards.
  p.loader->NoImage();
  EXPECT_EQ(p.loader->GetTexture(), nullptr);
  EXPECT_TRUE(p.loader->IsSetup());
}

TEST_F(WQYarrow_ImageLoaderTest, BytesThatDoNotDecodeAreDroppedWithTheirFile) {
  const std::string save = folder / "broken.png";
  TempFolder::WriteText(save, "not a picture");
  Picture p("Card");
  // With an empty URL the bytes can only come from the file at the save path.
  p.loader->Setup("broken", "", save);
  ASSERT_TRUE(Pump([&] { return !p.applied.empty(); }));
  EXPECT_EQ(p.applied, (std::vector<bool>{false}));
  // Both the cache entry and the file have to go; either one left behind would feed the same bad
  // bytes to the next set-up.
  EXPECT_FALSE(cache.ExistImageData("broken"));
  EXPECT_FALSE(std::filesystem::exists(save));
  EXPECT_EQ(p.loader->GetTexture(), nullptr);
}

TEST_F(WQYarrow_ImageLoaderTest, RawRecordsAreCopiedFiftyColumnsAFrameAtTheirOwnSize) {
  WQX_Texture::TextureRawData record;
  record._width = 120;
  record._height = 3;
  record._format = 5;
  // Planes are indexed by column and then row: 120 columns of 3 values each.
  for (auto* plane : {&record._r, &record._g, &record._b, &record._a})
    plane->assign(120, std::vector<uint8_t>(3, 255));
  // Marks the very last pixel, column 119 and row 2. It lies in the final, partly filled batch of
  // columns, and swapped indices would not find it.
  record._r[119][2] = 7;
  server.Put("big.raw", *WQX_ZIP::CompressByteArray(RawTextureNrbf::Write(record)));
  Picture p("Raw");
  p.loader->m_Use_WQX_RawData = true;
  p.loader->m_SmoothedApply = false;
  p.loader->Setup("big", server.Url("big.raw"));
  // Pumps only until the bytes are cached, so that the frames spent copying can be counted one by
  // one below.
  ASSERT_TRUE(Pump([&] { return cache.ExistImageData("big"); }));
  // Waits after columns 0, 50 and 100, then the picture is applied.
  int frames = 0;
  // The limit of 10 ends the loop with a failed check instead of a hang if the picture is never
  // applied.
  while (p.applied.empty() && frames < 10) {
    h.Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 3);
  ASSERT_EQ(p.applied, (std::vector<bool>{true}));
  auto* shown = dynamic_cast<Texture2D*>(p.loader->GetTexture());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->width(), 120);
  EXPECT_EQ(shown->height(), 3);
  EXPECT_EQ(engine::Color32(shown->GetPixel(119, 2)).r, 7);
}

TEST_F(WQYarrow_ImageLoaderTest, PooledTexturesAreAskedForAndGivenBack) {
  Cache("p", Png(9, 9));
  std::vector<std::unique_ptr<Texture2D>> pool;
  pool.push_back(std::make_unique<Texture2D>(4, 4, engine::TextureFormat::ARGB32, false));
  int asked = 0, returned = 0;
  Picture p("Pooled");
  p.loader->Setup(
      10, 10, "p", "", "",
      [&](std::unique_ptr<Texture2D>& holder) {
        ++asked;
        holder = std::move(pool.back());
        pool.pop_back();
      },
      [&](std::unique_ptr<Texture2D>& holder) {
        ++returned;
        pool.push_back(std::move(holder));
      });
  EXPECT_EQ(asked, 1);
  // The pooled texture was made 4x4, so a width of 9 shows that decoding resized it to the
  // picture.
  EXPECT_EQ(p.loader->GetTexture()->width(), 9);  // decoded into the pooled texture
  p.loader->UnSet();
  EXPECT_EQ(returned, 1);
  ASSERT_EQ(pool.size(), 1u);
}

}  // namespace
