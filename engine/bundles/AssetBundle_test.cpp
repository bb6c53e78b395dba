/*
 * Packs a real bundle of six entries into the harness folder for each test and loads it back
 * through the public calls, covering the CRC check, typed loading, the asynchronous path, both
 * ways of unloading and damaged input. Bundles and templates live in static registries, so the
 * fixture's destructor has to empty them between tests. Some tests build archives without the
 * packer, to reach manifests it would not write or to prove that another tool's zip file loads.
 */
#include "engine/bundles/AssetBundle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/bundles/AssetBundlePacker.h"
#include "engine/bundles/BundleArchive.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Builds a silent mono WAV file of 16-bit PCM samples, so each frame takes 2 bytes. With a rate of
// 8000 and 4000 frames the data is 8000 bytes and the clip lasts 0.5 s.
std::string Wav(uint32_t rate, uint32_t frames) {
  std::string b = "RIFF";
  auto put32 = [&](uint32_t v) {
    // Writes the lowest byte first, as RIFF files require, whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    b.push_back(static_cast<char>(v));
    b.push_back(static_cast<char>(v >> 8));
  };
  // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
  // and 8 for the data chunk's header make 36, plus the samples.
  put32(36 + frames * 2);
  b += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  b += "data";
  put32(frames * 2);
  b.append(frames * 2, '\0');
  return b;
}

// Uses the engine's own encoder, so the image is valid without a file on disk. The width of 3 is
// what the loading test looks for.
std::string Png() {
  Texture2D texture(3, 2, TextureFormat::RGBA32, false);
  texture.SetPixel(0, 0, Color::red);
  const std::vector<uint8_t> png = texture.EncodeToPNG();
  return {png.begin(), png.end()};
}

constexpr const char* kSkeleton =
    R"({"name": "CardWizard", "animations": {"Idle": {"duration": 1}}})";

class AssetBundleTest : public ::testing::Test {
 protected:
  AssetBundleTest() {
    // h_ is declared before the other members and so is ready when this body asks for its folder.
    folder_ = std::filesystem::path(h_.folder());
    AssetBundlePacker packer("i_card");
    packer.AddText("assetbundleinfos", "<infos/>");
    // The length is given because a plain C string would end at the leading zero byte.
    packer.Add("bytes", "raw", std::string("\x00\x01\x02", 3));
    packer.Add("texture", "i_card_001", Png());
    packer.Add("audio", "UI_Button_C", Wav(8000, 4000));
    packer.Add("skeleton", "CardWizard", kSkeleton);
    packer.AddTemplate("POPUP_Card", "Prefabs/POPUP/POPUP_Card");
    std::string error;
    EXPECT_TRUE(packer.WriteFile(folder_ / "i_card.qbundle", &crc_, error)) << error;
    // The template entry holds just this path, so LoadAsset<GameObject> finds nothing unless the
    // path is registered.
    TemplateRegistry::Register("Prefabs/POPUP/POPUP_Card",
                               [](TemplateBuilder& b) { b.Root("POPUP_Card"); });
  }
  ~AssetBundleTest() override {
    // A bundle left loaded would make the next test's load of "i_card" fail as a duplicate. The
    // second call then frees assets that earlier Unload(false) calls left behind.
    AssetBundle::UnloadAllAssetBundles(true);
    AssetBundle::ReleaseUnusedAssets();
    TemplateRegistry::Clear();
  }
  std::string Path() const { return (folder_ / "i_card.qbundle").string(); }
  std::string Bytes() const {
    std::ifstream in(Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  testing::Harness h_;
  std::filesystem::path folder_;
  uint32_t crc_ = 0;
};

TEST_F(AssetBundleTest, TheCrcIsCheckedUnlessZeroAndAMismatchIsRefused) {
  // Flipping one bit makes the expected value certain to differ from the real one.
  AssetBundle* wrong = AssetBundle::LoadFromFile(Path(), crc_ ^ 1);
  EXPECT_EQ(wrong, nullptr);
  EXPECT_NE(AssetBundle::lastError().find("CRC mismatch"), std::string::npos);
  EXPECT_TRUE(h_.log().Contains(LogType::Warning, "refused: CRC mismatch"));
  AssetBundle* right = AssetBundle::LoadFromFile(Path(), crc_);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->name(), "i_card");
  // Unloading gives the name back, so the next load succeeds although the old object still exists.
  // The load after that one is refused because its predecessor was never unloaded.
  right->Unload(false);
  EXPECT_NE(AssetBundle::LoadFromFile(Path(), 0), nullptr);  // unchecked
  EXPECT_EQ(AssetBundle::LoadFromFile(Path(), 0), nullptr);  // the same bundle is loaded already
  EXPECT_NE(AssetBundle::lastError().find("another bundle named \"i_card\""), std::string::npos);
  EXPECT_EQ(AssetBundle::LoadFromFile((folder_ / "missing.qbundle").string(), 0), nullptr);
}

TEST_F(AssetBundleTest, AssetsLoadByNameAndTypeOnceEach) {
  AssetBundle* bundle = AssetBundle::LoadFromFile(Path(), crc_);
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->GetAllAssetNames().size(), 6u);
  TextAsset* infos = bundle->LoadAsset<TextAsset>("assetbundleinfos");
  ASSERT_NE(infos, nullptr);
  EXPECT_EQ(infos->text(), "<infos/>");
  // The second request returns the same pointer, because the entry keeps its decoded asset.
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("assetbundleinfos"), infos);
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("raw")->bytes().size(), 3u);
  Texture2D* card = bundle->LoadAsset<Texture2D>("i_card_001");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->width(), 3);
  EXPECT_EQ(card->name(), "i_card_001");
  AudioClip* clip = bundle->LoadAsset<AudioClip>("UI_Button_C");
  ASSERT_NE(clip, nullptr);
  // 4000 frames at 8000 per second make 0.5 s.
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  auto* skeleton = bundle->LoadAsset<skeletal::SkeletonDataAsset>("CardWizard");
  ASSERT_NE(skeleton, nullptr);
  EXPECT_NE(skeleton->data().FindAnimation("Idle"), nullptr);
  GameObject* popup = bundle->LoadAsset<GameObject>("POPUP_Card");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->name(), "POPUP_Card");
  // Wrong kinds and unknown names give null without fuss.
  EXPECT_EQ(bundle->LoadAsset<Texture2D>("UI_Button_C"), nullptr);
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("missing"), nullptr);
  // TextAsset covers both the "text" and the "bytes" entry. The other four are turned down by kind
  // before decoding, which is why no warning appears.
  EXPECT_EQ(bundle->LoadAllAssets<TextAsset>().size(), 2u);
  EXPECT_EQ(h_.log().Count(LogType::Warning), 0);
}

TEST_F(AssetBundleTest, AsyncLoadsFromMemoryOverFramesWithProgress) {
  Ref<AssetBundleCreateRequest> request(AssetBundle::LoadFromMemoryAsync(Bytes(), crc_));
  int completions = 0;
  // Setting the callback after the call is early enough, since no stage runs before the next
  // frame.
  request->completed = [&](AssetBundleCreateRequest&) { ++completions; };
  std::vector<float> progress;
  std::vector<bool> done;
  for (int i = 0; i < 3; ++i) {
    // Values are read before each frame: 0 for the untouched request, 0.5 after the CRC stage and
    // 1 after the bundle has opened. The third frame steps a finished request, which must not call
    // completed again; the Ref keeps it from being freed.
    progress.push_back(request->progress());
    done.push_back(request->isDone());
    h_.Frames(1);
  }
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.5f, 1.0f}));
  EXPECT_EQ(done, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(completions, 1);
  ASSERT_NE(request->assetBundle(), nullptr);
  EXPECT_TRUE(request->assetBundle()->Contains("i_card_001"));

  // The first bundle is still loaded under the same name, but the CRC stage comes before the name
  // check, so the mismatch is the reason reported.
  Ref<AssetBundleCreateRequest> refused(AssetBundle::LoadFromMemoryAsync(Bytes(), crc_ + 1));
  ASSERT_TRUE(h_.RunUntil([&] { return refused->isDone(); }, 5, "refused request done"));
  EXPECT_EQ(refused->assetBundle(), nullptr);
  EXPECT_NE(AssetBundle::lastError().find("CRC mismatch"), std::string::npos);
}

TEST_F(AssetBundleTest, UnloadKeepsOrDestroysTheLoadedAssets) {
  AssetBundle* bundle = AssetBundle::LoadFromFile(Path(), crc_);
  // Two assets are loaded so that one can stay referenced through Unload(false) while the other
  // loses its last Ref and is freed by ReleaseUnusedAssets.
  Ref<Texture2D> kept(bundle->LoadAsset<Texture2D>("i_card_001"));
  Ref<TextAsset> dropped(bundle->LoadAsset<TextAsset>("assetbundleinfos"));
  bundle->Unload(false);
  EXPECT_FALSE(bundle->loaded());
  EXPECT_EQ(bundle->LoadAsset<Texture2D>("i_card_001"), nullptr);
  dropped = nullptr;  // nobody refers to it any more
  AssetBundle::ReleaseUnusedAssets();
  EXPECT_NE(kept, nullptr);
  Ref<AssetBundle> shell(bundle);
  Destroy(bundle);  // the unloaded bundle object goes at the next bundle operation
  // The Ref reads as null at once, although the registry keeps the memory until the load below
  // sweeps it.
  EXPECT_EQ(shell, nullptr);
  AssetBundle* again = AssetBundle::LoadFromFile(Path(), crc_);
  ASSERT_NE(again, nullptr);
  // The bundle was opened anew, so this texture is a different object from kept. Unload(true)
  // destroys it, while kept survives among the orphans of the first bundle.
  Ref<Texture2D> second(again->LoadAsset<Texture2D>("i_card_001"));
  again->Unload(true);
  EXPECT_EQ(second, nullptr);
  EXPECT_NE(kept, nullptr);
}

TEST_F(AssetBundleTest, DamagedBundlesAreRefusedWithAReason) {
  auto packed = [](const std::vector<std::pair<std::string, std::string>>& files) {
    // Archives made without the packer, to break the manifest on purpose.
    std::string out, error;
    EXPECT_TRUE(detail::BundleArchive::Write(files, out, error)) << error;
    return out;
  };
  std::string truncated = Bytes();
  // A zip file keeps its directory at the end, so half the file has lost it.
  truncated.resize(truncated.size() / 2);
  // Each reason is a part of the expected lastError. Empty input still opens as an archive and
  // fails at the missing manifest. The bad kind and repeated name cases include the file f, so
  // that a missing file cannot be what gets them refused.
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "no manifest"},
      {"text", "hello, this is not an archive", "not a valid archive"},
      {"truncated", truncated, "not a valid archive"},
      {"no manifest", packed({{"files/0.bin", "x"}}), "no manifest"},
      {"wrong header", packed({{"manifest.txt", "bundle 2\nname\tx\n"}}), "version 1"},
      {"no name", packed({{"manifest.txt", "bundle 1\n"}}), "names no bundle"},
      {"missing file", packed({{"manifest.txt", "bundle 1\nname\tx\nentry\ttext\ta\tfiles/a\n"}}),
       "no file \"files/a\""},
      {"bad kind", packed({{"manifest.txt", "bundle 1\nname\tx\nentry\tTe xt\ta\tf\n"}, {"f", ""}}),
       "bad kind"},
      {"repeated name",
       packed({{"manifest.txt", "bundle 1\nname\tx\nentry\ttext\ta\tf\nentry\ttext\ta\tf\n"},
               {"f", ""}}),
       "a second entry"},
      {"stray line", packed({{"manifest.txt", "bundle 1\nname\tx\nhello\n"}}), "not understood"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AssetBundle::LoadFromMemory(c.bytes), nullptr) << c.what;
    EXPECT_NE(AssetBundle::lastError().find(c.reason), std::string::npos)
        << c.what << ": " << AssetBundle::lastError();
  }
  // An entry that does not decode is refused on its own, with a warning; the rest still loads.
  AssetBundlePacker packer("broken");
  // The packer does not look into an entry's content, so the bad image is packed and shows up when
  // the asset is requested.
  packer.Add("texture", "bad_image", "not an image");
  packer.AddText("fine", "ok");
  std::string bytes, error;
  ASSERT_TRUE(packer.Pack(bytes, error));
  AssetBundle* bundle = AssetBundle::LoadFromMemory(bytes);
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->LoadAsset<Texture2D>("bad_image"), nullptr);
  EXPECT_TRUE(h_.log().Contains(LogType::Warning, "\"bad_image\" does not load"));
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("fine")->text(), "ok");
}

// A packed bundle's bytes do not depend on when it was packed: every file, in the local headers
// and in the central directory, carries the fixed time, so the same entries pack the same.
TEST_F(AssetBundleTest, PackingGivesTheSameBytesWheneverItRuns) {
  const std::string bytes = Bytes();
  // Reads little-endian values; going through uint8_t keeps a negative char from spreading its
  // sign bits into the upper byte.
  const auto u16 = [&](size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 static_cast<uint8_t>(bytes[at + 1]) << 8);
  };
  const auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(u16(at)) | static_cast<uint32_t>(u16(at + 2)) << 16;
  };
  int local = 0, central = 0;
  // 46 bytes is the fixed part of a central directory entry, the larger of the two headers, so the
  // fields read below stay inside the data.
  for (size_t at = 0; at + 46 <= bytes.size(); ++at) {
    if (bytes.compare(at, 4, "PK\x03\x04") == 0) {
      ++local;
      EXPECT_EQ(u16(at + 10), detail::BundleArchive::kFixedDosTime) << "local header at " << at;
      EXPECT_EQ(u16(at + 12), detail::BundleArchive::kFixedDosDate) << "local header at " << at;
      // A local header has 30 fixed bytes, and the loop's own increment supplies the last of them.
      // With a 14-character name, no extra field and 8 bytes of data this adds 51 and the loop 1,
      // landing on the next header. Skipping the data also keeps signature bytes inside it from
      // being counted.
      at += 29 + u16(at + 26) + u16(at + 28) + u32(at + 18);  // past its name, extra field and data
    } else if (bytes.compare(at, 4, "PK\x01\x02") == 0) {
      ++central;
      EXPECT_EQ(u16(at + 12), detail::BundleArchive::kFixedDosTime) << "central entry at " << at;
      EXPECT_EQ(u16(at + 14), detail::BundleArchive::kFixedDosDate) << "central entry at " << at;
    }
  }
  EXPECT_EQ(local, 7);  // the manifest and six entries
  EXPECT_EQ(central, 7);
  // Entries are added in the fixture's order, because the order decides the file numbers and the
  // manifest lines.
  AssetBundlePacker again("i_card");
  again.AddText("assetbundleinfos", "<infos/>");
  again.Add("bytes", "raw", std::string("\x00\x01\x02", 3));
  again.Add("texture", "i_card_001", Png());
  again.Add("audio", "UI_Button_C", Wav(8000, 4000));
  again.Add("skeleton", "CardWizard", kSkeleton);
  again.AddTemplate("POPUP_Card", "Prefabs/POPUP/POPUP_Card");
  std::string repacked, error;
  ASSERT_TRUE(again.Pack(repacked, error)) << error;
  // Comparing inside EXPECT_TRUE keeps a failure from printing two binary archives.
  EXPECT_TRUE(repacked == bytes);
}

TEST_F(AssetBundleTest, ABundleZippedByAnotherToolLoads) {
  const std::filesystem::path dir = folder_ / "by_hand";
  std::filesystem::create_directories(dir / "files");
  // Both streams are temporaries that close at the end of their statement, so the files are
  // complete before zip runs. The CRLF line ends test that the parser drops the carriage return.
  std::ofstream(dir / "manifest.txt")
      << "bundle 1\r\nname\tby_hand\r\nentry\ttext\tgreeting\tfiles/hello.txt\r\n";
  std::ofstream(dir / "files/hello.txt") << "hello";
  // Changing into the folder first gives the archive relative names such as manifest.txt, which is
  // what the loader looks for. The test needs a POSIX shell and the zip program.
  const std::string command =
      "cd '" + dir.string() + "' && zip -q -r ../by_hand.qbundle manifest.txt files";
  ASSERT_EQ(std::system(command.c_str()), 0);
  AssetBundle* bundle = AssetBundle::LoadFromFile((folder_ / "by_hand.qbundle").string());
  ASSERT_NE(bundle, nullptr) << AssetBundle::lastError();
  // The file is called hello.txt, not numbered as the packer does it: the manifest alone ties a
  // name to a file.
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("greeting")->text(), "hello");
}

}  // namespace
}  // namespace engine
