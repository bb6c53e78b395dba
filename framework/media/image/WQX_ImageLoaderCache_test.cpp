// The image cache against a real HTTP server and real files: answers from memory, web and file
// batches, disk copies, raw records, eviction, duplicates, cancellation and preloads.
#include "framework/media/image/WQX_ImageLoaderCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/WQX_ZIP.h"
#include "framework/media/image/ImageCacheFixture_test.h"
#include "framework/media/image/RawTextureNrbf.h"

namespace {

using Type = WQX_ImageLoaderCache::ImageType;
using Bytes = std::vector<uint8_t>;

// The arguments of one callback call, stored as received.
struct Report {
  float progress;
  bool complete;
  std::string error;
};

// Every callback of one load.
struct Reports {
  std::vector<Report> all;
  // The lambda holds this object's address, so a Reports has to outlive its load and must not
  // move. The tests therefore size their vectors before loading anything.
  WQX_ImageLoaderCache::delegateLoaderCallback Callback() {
    return [this](float progress, bool complete, const std::string& error) {
      all.push_back({progress, complete, error});
    };
  }
  // Progress reports carry neither the complete flag nor an error text, so the last entry tells
  // whether the load is over.
  bool Ended() const { return !all.empty() && (all.back().complete || !all.back().error.empty()); }
  bool Complete() const { return Ended() && all.back().complete; }
};

// Builds the body of a raw load as the cache expects it: a record with four equal planes, written
// out and then compressed.
Bytes PackedRaw(int w, int h) {
  WQX_Texture::TextureRawData record;
  record._width = w;
  record._height = h;
  record._format = 5;
  for (auto* plane : {&record._r, &record._g, &record._b, &record._a}) {
    // Each plane is a list of w columns with h bytes each, so a 3 x 2 record holds 6 values per
    // plane.
    plane->assign(static_cast<size_t>(w), std::vector<uint8_t>(static_cast<size_t>(h), 0x40));
  }
  return *WQX_ZIP::CompressByteArray(RawTextureNrbf::Write(record));
}

class WQX_ImageLoaderCacheTest : public ImageCacheFixture {
 protected:
  // The tag doubles as the path on the server, so Hits(tag) counts the requests made for that tag.
  bool Load(const std::string& tag, Reports& reports, const std::string& save = {},
            Type type = Type::Image_Bytes, const void* owner = nullptr) {
    return cache.LoadImage(type, tag, server.Url(tag), save, reports.Callback(), owner);
  }
};

TEST_F(WQX_ImageLoaderCacheTest, ACachedTagIsAnsweredBeforeLoadImageReturns) {
  // The picture goes straight into the store and the server is given nothing under this name, so
  // the answer can only come from memory.
  cache.AddImageData("card_1_2", std::make_shared<WQX_ImageLoaderCache::ImageCacheItem>(Png(4, 4)));
  Reports reports;
  EXPECT_TRUE(Load("card_1_2", reports));
  ASSERT_EQ(reports.all.size(), 1u);
  EXPECT_EQ(reports.all[0].progress, 1.0f);
  EXPECT_TRUE(reports.all[0].complete);
  EXPECT_EQ(reports.all[0].error, "");
  // No loader was created: neither list has an entry and the server saw no request.
  EXPECT_TRUE(cache.BeginList().empty());
  EXPECT_EQ(cache.WaitCount(), 0u);
  EXPECT_EQ(server.Hits("card_1_2"), 0);
}

TEST_F(WQX_ImageLoaderCacheTest, AWebLoadReportsProgressThenOneFinalReport) {
  server.Put("a.png", Png(8, 8));
  Reports reports;
  ASSERT_TRUE(Load("a.png", reports));
  // Starting the load reports nothing by itself; the answer is handled while Pump runs.
  EXPECT_TRUE(reports.all.empty());
  ASSERT_TRUE(Pump([&] { return reports.Ended(); }));
  // The extra wait gives a wrong second final report time to show up before the list is checked.
  Idle(50);
  // Every report but the last has to be plain progress. Writing i + 1 < size keeps the bound from
  // wrapping when the list is empty.
  for (size_t i = 0; i + 1 < reports.all.size(); ++i) {
    EXPECT_FALSE(reports.all[i].complete);
    EXPECT_EQ(reports.all[i].error, "");
  }
  EXPECT_TRUE(reports.Complete());
  WQX_ImageLoaderCache::Item item = cache.GetImageData("a.png");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->m_bytes, Png(8, 8));
  // Set by the GetImageData call above and not by the load itself.
  EXPECT_TRUE(item->m_Used);
  EXPECT_EQ(cache.CurrentImageDataSize(), static_cast<int64_t>(Png(8, 8).size()));
}

TEST_F(WQX_ImageLoaderCacheTest, WebLoadsStartInBatchesOfFive) {
  // Held answers keep the requests open, so the size of each batch can be seen while it runs.
  server.Hold();
  // Seven loads make three batches: the first alone, then five, then the one left over.
  std::vector<Reports> reports(7);
  auto load = [&](int i) {
    server.Put("w" + std::to_string(i), Png(2, 2));
    ASSERT_TRUE(Load("w" + std::to_string(i), reports[static_cast<size_t>(i)]));
  };
  load(0);  // a batch of one
  ASSERT_TRUE(Pump([&] { return server.Active() == 1; }, "the first request at the server"));
  for (int i = 1; i <= 6; ++i) load(i);
  // The running batch of one blocks the next one, although four more places would be free under
  // the limit of 5.
  EXPECT_EQ(cache.BeginList().size(), 1u);
  EXPECT_EQ(cache.WaitCount(), 6u);
  server.Release();  // the first batch ends: the next one is five of the six waiting
  ASSERT_TRUE(Pump([&] { return server.Active() == 5; }, "five requests at the server"));
  EXPECT_EQ(cache.BeginList().size(), 5u);
  EXPECT_EQ(cache.WaitCount(), 1u);
  // Leaves time for the seventh request to turn up too early; the check below shows that it did
  // not.
  Idle();
  EXPECT_EQ(server.Hits("w6"), 0);
  // From here on answers are no longer held, so the batch of five can end and w6 can start.
  server.Open();
  ASSERT_TRUE(Pump([&] { return reports[6].Ended(); }));
  for (const Reports& r : reports) EXPECT_TRUE(r.Complete());
  EXPECT_LE(server.MaxActive(), 5);
  // The last began only once all five of its batch had been answered.
  const std::vector<std::string> started = server.Started();
  const std::vector<std::string> ended = server.Ended();
  ASSERT_EQ(started.size(), 7u);
  EXPECT_EQ(started.back(), "w6");
  EXPECT_EQ(ended.back(), "w6");
}

TEST_F(WQX_ImageLoaderCacheTest, LoadsWithoutACallbackEndAndLetTheNextBatchStart) {
  // These six make up the first two batches: n0 alone, then n1 to n5. The load of n6 below gets
  // its turn only if all of them count themselves off without a callback.
  for (int i = 0; i < 6; ++i) {
    server.Put("n" + std::to_string(i), Png(2, 2));
    ASSERT_TRUE(cache.LoadImage(Type::Image_Bytes, "n" + std::to_string(i),
                                server.Url("n" + std::to_string(i)), "", nullptr));
  }
  Reports last;
  server.Put("n6", Png(2, 2));
  ASSERT_TRUE(Load("n6", last));
  ASSERT_TRUE(Pump([&] { return last.Ended(); }));
  EXPECT_TRUE(last.Complete());
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(cache.ExistImageData("n" + std::to_string(i)));
  // The last load has left the list too, so nothing is kept as running.
  EXPECT_TRUE(cache.BeginList().empty());
}

TEST_F(WQX_ImageLoaderCacheTest, FileLoadsRunOneAtATimeAndWinOverTheURL) {
  std::vector<Reports> reports(3);
  // The files are on disk before LoadImage is called, because that call decides between file and
  // web.
  for (int i = 0; i < 3; ++i) {
    const std::string path = folder / ("f" + std::to_string(i) + ".png");
    TempFolder::WriteText(
        path, std::string(reinterpret_cast<const char*>(Png(3, 3).data()), Png(3, 3).size()));
    // An empty URL: the file at the save path is all there is.
    ASSERT_TRUE(cache.LoadImage(Type::Image_Bytes, "f" + std::to_string(i), "", path,
                                reports[static_cast<size_t>(i)].Callback()));
  }
  // MaxWWWFileThreadSize is 1, so one file load runs and the other two wait.
  ASSERT_EQ(cache.BeginList().size(), 1u);
  EXPECT_TRUE(cache.BeginList()[0]->IsFile());
  EXPECT_EQ(cache.FileWaitCount(), 2u);
  ASSERT_TRUE(Pump([&] { return reports[0].Ended(); }));
  // The second file load starts only at the end of the first, so it cannot have ended yet.
  EXPECT_FALSE(reports[1].Ended());
  ASSERT_TRUE(Pump([&] { return reports[2].Ended(); }));
  for (const Reports& r : reports) EXPECT_TRUE(r.Complete());
  EXPECT_EQ(cache.GetImageData("f2")->m_bytes, Png(3, 3));
}

TEST_F(WQX_ImageLoaderCacheTest, ASavePathIsWrittenOnceAndReadBackThroughAFileURL) {
  server.Put("banner.png", Png(6, 2));
  // The URL's query stays in the file name, which must still name its own file.
  const std::string save = folder / "banners/banner.png?v=3";
  Reports first;
  ASSERT_TRUE(cache.LoadImage(Type::Image_Bytes, "banner", server.Url("banner.png"), save,
                              first.Callback()));
  // Nothing exists at the save path yet, so the first load goes to the web.
  EXPECT_FALSE(cache.BeginList()[0]->IsFile());
  ASSERT_TRUE(Pump([&] { return first.Ended(); }));
  EXPECT_TRUE(first.Complete());
  // The copy is written by a background thread after the callback, so the test has to wait for it
  // before reading the file.
  WQX_File::FileWriteThread::Instance().WaitIdle();
  EXPECT_EQ(TempFolder::Read(save), Png(6, 2));
  // Kept to show later that reading the picture back does not write the file again.
  const auto written = std::filesystem::last_write_time(save);

  // With the tag still in memory the second load would be answered at once and would not touch the
  // file.
  cache.ClearAllCachedData();
  Reports second;
  ASSERT_TRUE(cache.LoadImage(Type::Image_Bytes, "banner", server.Url("banner.png"), save,
                              second.Callback()));
  ASSERT_EQ(cache.BeginList().size(), 1u);
  EXPECT_TRUE(cache.BeginList()[0]->IsFile());
  ASSERT_TRUE(Pump([&] { return second.Ended(); }));
  EXPECT_TRUE(second.Complete()) << (second.all.empty() ? "" : second.all.back().error);
  WQX_File::FileWriteThread::Instance().WaitIdle();
  // Still the one request of the first load: the second was served from disk although it had a
  // URL.
  EXPECT_EQ(server.Hits("banner.png"), 1);
  EXPECT_EQ(std::filesystem::last_write_time(save), written);
  EXPECT_EQ(cache.GetImageData("banner")->m_bytes, Png(6, 2));
}

TEST_F(WQX_ImageLoaderCacheTest, NothingToLoadAndFailedRequests) {
  Reports none;
  // With an empty URL and no file at the save path there is no source, so the call returns false
  // and the callback stays silent.
  EXPECT_FALSE(cache.LoadImage(Type::Image_Bytes, "x", "", folder / "absent.png", none.Callback()));
  EXPECT_TRUE(none.all.empty());
  EXPECT_TRUE(cache.BeginList().empty());

  Reports missing;
  const std::string save = folder / "missing.png";
  // No body was put under this name, so the server answers with a 404, which has to reach the
  // caller in the error text.
  ASSERT_TRUE(Load("missing.png", missing, save));
  ASSERT_TRUE(Pump([&] { return missing.Ended(); }));
  EXPECT_EQ(missing.all.back().progress, 1.0f);
  EXPECT_FALSE(missing.all.back().complete);
  EXPECT_NE(missing.all.back().error.find("404"), std::string::npos) << missing.all.back().error;
  EXPECT_FALSE(cache.ExistImageData("missing.png"));
  // Waiting for the writer makes the check meaningful: a copy still in its queue would otherwise
  // go unnoticed.
  WQX_File::FileWriteThread::Instance().WaitIdle();
  EXPECT_FALSE(std::filesystem::exists(save));
}

TEST_F(WQX_ImageLoaderCacheTest, RawRecordsUnpackOrFail) {
  server.Put("r.raw", PackedRaw(3, 2));
  // A valid PNG, but no raw record: the type of the request decides how the bytes are checked, not
  // what they look like.
  server.Put("bad.raw", Png(2, 2));
  Reports good, bad;
  ASSERT_TRUE(Load("r.raw", good, {}, Type::Image_RAW));
  // The save path is given only so that the test can show that nothing is written there.
  ASSERT_TRUE(Load("bad.raw", bad, folder / "bad.raw", Type::Image_RAW));
  ASSERT_TRUE(Pump([&] { return good.Ended() && bad.Ended(); }));
  EXPECT_TRUE(good.Complete());
  WQX_ImageLoaderCache::Item item = cache.GetImageData("r.raw");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->m_Type, Type::Image_RAW);
  EXPECT_EQ(item->GetSize(), 6);  // a pixel count
  EXPECT_EQ(bad.all.back().error, "ImageData is invalid!");
  EXPECT_FALSE(cache.ExistImageData("bad.raw"));
  WQX_File::FileWriteThread::Instance().WaitIdle();
  EXPECT_FALSE(std::filesystem::exists(folder / "bad.raw"));  // nothing written for a failed load
}

TEST_F(WQX_ImageLoaderCacheTest, ADamagedCacheFileIsDiscardedAndFetchedAgain) {
  const Bytes good = PackedRaw(4, 4);  // packing stamps the time: pack once
  server.Put("card.raw", good);
  const std::string save = folder / "card.raw";
  Bytes damaged = good;
  damaged.resize(damaged.size() / 2);  // as left by an interrupted copy
  TempFolder::WriteText(save, std::string(damaged.begin(), damaged.end()));
  Reports reports;
  ASSERT_TRUE(Load("card.raw", reports, save, Type::Image_RAW));
  // The damaged file exists, so the load begins as a file load; the web is asked only after
  // unpacking has failed.
  EXPECT_TRUE(cache.BeginList()[0]->IsFile());
  ASSERT_TRUE(Pump([&] { return reports.Ended(); }));
  EXPECT_TRUE(reports.Complete());
  // A single web request, and the caller sees one successful load with no failure report in
  // between.
  EXPECT_EQ(server.Hits("card.raw"), 1);
  ASSERT_NE(cache.GetImageData("card.raw"), nullptr);
  WQX_File::FileWriteThread::Instance().WaitIdle();
  EXPECT_EQ(TempFolder::Read(save), good);  // the good copy replaced the damaged one
  EXPECT_TRUE(h.log().Contains(engine::LogType::Warning, "is damaged"));
}

// Each kind has its own bound on a body: a longer one, from the web or from a cache file, ends at
// the bound and is kept nowhere; a file that cannot be read whole is fetched again.
TEST_F(WQX_ImageLoaderCacheTest, ABodyPastItsKindsBoundIsRefusedAtTheBound) {
  const Bytes png = Png(40, 40, engine::Color32(1, 2, 3, 255));
  const Bytes raw = PackedRaw(40, 40);
  // The PNG limit equals the body's length and the raw limit is one byte short of it, so the cases
  // show that a body of exactly the limit passes and one byte more fails.
  cache.MaxImageBytesSize = static_cast<int64_t>(png.size());
  cache.MaxImageRawSize = static_cast<int64_t>(raw.size()) - 1;
  server.Put("fits.png", png);
  server.Put("over.raw", raw);
  struct Case {
    std::string tag, url;
    Type type;
    std::string cached;  // what the cache file holds before the load; "" for none
    bool complete;
    int64_t limit;  // the limit in the error text of a refused load
  };
  const Case cases[] = {
      {"fits.png", server.Url("fits.png"), Type::Image_Bytes, "", true, 0},
      {"over.raw", server.Url("over.raw"), Type::Image_RAW, "", false, cache.MaxImageRawSize},
      {"endless", server.Url("endless", "endless"), Type::Image_Bytes, "", false,
       cache.MaxImageBytesSize},
      // A cache file past the bound is dropped and the good picture fetched again.
      {"fits.png", server.Url("fits.png"), Type::Image_Bytes, std::string(png.size() + 1, 'x'),
       true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag + (c.cached.empty() ? "" : " cached"));
    // fits.png comes up twice; without clearing, its second case would be answered from memory.
    cache.ClearAllCachedData();
    const std::string save = folder / (c.tag + ".save");
    // Removes the copy left by an earlier case with the same tag, so each case starts with just
    // the file it describes.
    std::filesystem::remove(save);
    if (!c.cached.empty()) TempFolder::WriteText(save, c.cached);
    Reports reports;
    ASSERT_TRUE(cache.LoadImage(c.type, c.tag, c.url, save, reports.Callback()));
    ASSERT_TRUE(Pump([&] { return reports.Ended(); }));
    WQX_File::FileWriteThread::Instance().WaitIdle();
    EXPECT_EQ(reports.Complete(), c.complete) << reports.all.back().error;
    EXPECT_EQ(cache.ExistImageData(c.tag), c.complete);
    if (c.complete) {
      EXPECT_EQ(TempFolder::Read(save), png);
    } else {
      // The text names the limit of the kind that was asked for, which shows that each type uses
      // its own.
      EXPECT_EQ(reports.all.back().error,
                "The response is longer than its limit of " + std::to_string(c.limit) + " bytes");
      EXPECT_FALSE(std::filesystem::exists(save));
    }
  }
  // One request for the plain download and one after the oversized cache file was refused; that
  // file itself cost no web request.
  EXPECT_EQ(server.Hits("fits.png"), 2);
}

// A server that accepts and sends nothing, or drips its answer, holds its place only until the
// time-out: the next picture of the queue is asked for and arrives.
TEST_F(WQX_ImageLoaderCacheTest, AStalledRequestTimesOutAndTheQueueGoesOn) {
  // With one web load at a time, next.png can start only after the stalled request has given up
  // its place.
  cache.MaxWWWThreadSize = 1;
  cache.MaxWWWTimeMs = 300;
  server.Put("next.png", Png(2, 2));
  for (const char* how : {"silent", "drip"}) {
    SCOPED_TRACE(how);
    // The second round asks for next.png again, which would otherwise come from memory and prove
    // nothing about the queue.
    cache.ClearAllCachedData();
    Reports stalled, next;
    ASSERT_TRUE(
        cache.LoadImage(Type::Image_Bytes, how, server.Url(how, how), "", stalled.Callback()));
    ASSERT_TRUE(Load("next.png", next));
    EXPECT_EQ(cache.WaitCount(), 1u);
    ASSERT_TRUE(Pump([&] { return next.Ended(); }));
    // No separate wait is needed: next.png could begin only once the stalled load had ended.
    ASSERT_TRUE(stalled.Ended());
    EXPECT_FALSE(stalled.Complete());
    EXPECT_NE(stalled.all.back().error.find("timed out"), std::string::npos)
        << stalled.all.back().error;
    EXPECT_TRUE(next.Complete());
    // A web load that times out is not tried again.
    EXPECT_EQ(server.Hits(how), 1);
  }
}

// Bytes that make no picture are never kept, so a later load from a good server shows the picture;
// a cache file that does not decode is dropped and fetched again.
TEST_F(WQX_ImageLoaderCacheTest, OnlyADecodedPictureIsCachedOrSaved) {
  const Bytes good = Png(5, 3);
  const std::string page = "<html><body>Service unavailable</body></html>";
  Bytes truncated = good;
  truncated.resize(good.size() / 2);  // as left by an interrupted copy
  struct Case {
    std::string what;
    Bytes served;        // by the web on the first load
    std::string cached;  // in the cache file before it; "" for none
  };
  // In the first two cases the web sends bad bytes and there is no file; in the last two the file
  // is bad and the web is good. Only the last two can end well on the first load.
  const Case cases[] = {
      {"an error page answered as a success", Bytes(page.begin(), page.end()), ""},
      {"a truncated picture", truncated, ""},
      {"a cache file that is a page", good, page},
      {"a truncated cache file", good, std::string(truncated.begin(), truncated.end())},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "pic" + std::to_string(n++) + ".png";
    const std::string save = folder / name;
    // Written before the load, so that LoadImage finds the file and starts from it.
    if (!c.cached.empty()) TempFolder::WriteText(save, c.cached);
    server.Put(name, c.served);
    Reports first;
    ASSERT_TRUE(Load(name, first, save));
    ASSERT_TRUE(Pump([&] { return first.Ended(); }));
    WQX_File::FileWriteThread::Instance().WaitIdle();
    const bool servedGood = c.served == good;
    EXPECT_EQ(first.Complete(), servedGood);
    EXPECT_EQ(cache.ExistImageData(name), servedGood);
    if (servedGood) {
      // The good download has replaced the bad cache file, which had to be deleted first because
      // an existing file is not overwritten.
      EXPECT_EQ(TempFolder::Read(save), good);
      // One web request: the attempt on the bad file did not go through the server.
      EXPECT_EQ(server.Hits(name), 1);
      continue;
    }
    EXPECT_EQ(first.all.back().error, "ImageData is invalid!");
    EXPECT_FALSE(std::filesystem::exists(save));
    // The server mends its answer: the next load asks it again and shows the picture.
    server.Put(name, good);
    // The same tag and save path are used again. A bad item or file left by the first load would
    // be picked up here instead of the mended answer.
    Reports second;
    ASSERT_TRUE(Load(name, second, save));
    ASSERT_TRUE(Pump([&] { return second.Ended(); }));
    WQX_File::FileWriteThread::Instance().WaitIdle();
    EXPECT_TRUE(second.Complete());
    EXPECT_EQ(server.Hits(name), 2);
    EXPECT_EQ(TempFolder::Read(save), good);
  }
}

TEST_F(WQX_ImageLoaderCacheTest, TheEndOfALoadAtTenMebibytesDropsWhatIsNotInUse) {
  const auto item = [](size_t size) {
    return std::make_shared<WQX_ImageLoaderCache::ImageCacheItem>(Bytes(size, 1));
  };
  // The three sizes are 4, 4 and 2 MiB, which is 10485760 bytes and exactly MaxImageCacheSize. The
  // limit counts as reached at equality.
  cache.AddImageData("shown", item(4 << 20));
  cache.AddImageData("idle1", item(4 << 20));
  cache.AddImageData("idle2", item(2 << 20));
  cache.AddImageData("idle1", item(1));  // the first item of a tag stays
  EXPECT_EQ(cache.CurrentImageDataSize(), 10 << 20);
  // Taking the item marks it in use, which is what lets it survive the pass below.
  ASSERT_NE(cache.GetImageData("shown"), nullptr);
  cache.RemoveImageData("idle2");
  EXPECT_EQ(cache.CurrentImageDataSize(), 10 << 20);  // until the next pass
  EXPECT_EQ(cache.CachedCount(), 2u);
  // Any load will do: its end runs the pass, since the total still includes the removed idle2.
  server.Put("tiny.png", Png(1, 1));
  Reports reports;
  ASSERT_TRUE(Load("tiny.png", reports));
  ASSERT_TRUE(Pump([&] { return reports.Ended(); }));
  EXPECT_TRUE(cache.ExistImageData("shown"));
  EXPECT_FALSE(cache.ExistImageData("idle1"));
  EXPECT_FALSE(cache.ExistImageData("tiny.png"));  // not taken in its callback
  // The total is recounted from the survivors, and only the 4 MiB of shown are left.
  EXPECT_EQ(cache.CurrentImageDataSize(), 4 << 20);
  // Once released, the item is no longer protected and the next clean-up takes it.
  cache.ReleaseImageData("shown");
  cache.ClearAllUnUsedData();
  EXPECT_EQ(cache.CachedCount(), 0u);
}

TEST_F(WQX_ImageLoaderCacheTest, ACallbackThatTakesItsImageKeepsItThroughEviction) {
  // A limit of one byte makes the end of this load run an eviction pass, since its own picture
  // already exceeds it.
  cache.MaxImageCacheSize = 1;
  server.Put("kept.png", Png(2, 2));
  bool taken = false;
  ASSERT_TRUE(cache.LoadImage(Type::Image_Bytes, "kept.png", server.Url("kept.png"), "",
                              [&](float, bool complete, const std::string&) {
                                // Taking the image inside the callback marks it in use before the
                                // pass, which runs right after the callback returns.
                                if (complete) taken = cache.GetImageData("kept.png") != nullptr;
                              }));
  ASSERT_TRUE(Pump([&] { return taken; }));
  // The pass belongs to the same call as the callback, so it is over by the time Pump returns.
  EXPECT_TRUE(cache.ExistImageData("kept.png"));
  EXPECT_EQ(cache.CurrentImageDataSize(), static_cast<int64_t>(Png(2, 2).size()));
}

TEST_F(WQX_ImageLoaderCacheTest, TwoLoadsOfOneTagBothDownloadAndTheFirstResultStays) {
  server.Put("dup.png", Png(2, 2));
  Reports a, b;
  ASSERT_TRUE(Load("dup.png", a));
  // The tag is not stored yet, so this becomes a load of its own. It waits for the first one and
  // does not look in the store again when its turn comes.
  ASSERT_TRUE(Load("dup.png", b));
  ASSERT_TRUE(Pump([&] { return a.Ended() && b.Ended(); }));
  EXPECT_TRUE(a.Complete());
  EXPECT_TRUE(b.Complete());
  EXPECT_EQ(server.Hits("dup.png"), 2);
  // The second result is not added, so the picture counts once towards the total.
  EXPECT_EQ(cache.CurrentImageDataSize(), static_cast<int64_t>(Png(2, 2).size()));
}

TEST_F(WQX_ImageLoaderCacheTest, CancellingAnOwnersLoadLeavesTheOtherOwnersLoad) {
  server.Put("shared.png", Png(2, 2));
  server.Hold();
  // Only the addresses of these two matter, as the identity of each owner.
  int ownerA = 0, ownerB = 0;
  Reports a, b;
  ASSERT_TRUE(Load("shared.png", a, {}, Type::Image_Bytes, &ownerA));  // running
  ASSERT_TRUE(Load("shared.png", b, {}, Type::Image_Bytes, &ownerB));  // waiting for the next batch
  ASSERT_TRUE(Pump([&] { return server.Active() == 1; }));
  // The first load of the tag in the lists belongs to ownerA, so it is the owner argument that
  // makes the search pass over it.
  cache.LoadImageCancel("shared.png", &ownerB);
  ASSERT_EQ(cache.BeginList().size(), 1u);
  EXPECT_EQ(cache.BeginList()[0]->Owner(), &ownerA);
  EXPECT_EQ(cache.WaitCount(), 0u);
  server.Open();
  ASSERT_TRUE(Pump([&] { return a.Ended(); }));
  Idle();
  EXPECT_TRUE(a.Complete());
  // The cancelled load hears nothing at all, not even an error, and the hit count shows that it
  // never reached the server.
  EXPECT_TRUE(b.all.empty());
  EXPECT_EQ(server.Hits("shared.png"), 1);
}

TEST_F(WQX_ImageLoaderCacheTest, ACancelledLoadReportsNothingWhenItsAnswerComes) {
  server.Put("late.png", Png(2, 2));
  server.Hold();
  Reports reports;
  ASSERT_TRUE(Load("late.png", reports));
  ASSERT_TRUE(Pump([&] { return server.Active() == 1; }));
  cache.LoadImageCancel("late.png");
  // Progress may have been reported before the cancel, so the test compares with this count and
  // does not expect an empty list.
  const size_t before = reports.all.size();  // progress so far
  EXPECT_TRUE(cache.BeginList().empty());
  server.Open();
  // Waits until the server is done with the request, so that a late answer has had its chance to
  // arrive.
  ASSERT_TRUE(Pump([&] { return server.Ended().size() == 1; }));
  Idle();
  EXPECT_EQ(reports.all.size(), before);
  EXPECT_FALSE(cache.ExistImageData("late.png"));
}

TEST_F(WQX_ImageLoaderCacheTest, CancellingTheLastRunningWebLoadStartsTheWaitingOnes) {
  server.Hold();
  std::vector<Reports> web(2);
  for (int i = 0; i < 2; ++i) {
    server.Put("c" + std::to_string(i), Png(1, 1));
    // c0 starts at once as a batch of one, which leaves c1 waiting.
    ASSERT_TRUE(Load("c" + std::to_string(i), web[static_cast<size_t>(i)]));
  }
  // A file load waits behind a running one.
  const std::string path = folder / "slow.png";
  // The content is no picture, which does not matter here: the file loads only have to end, and
  // they fail because they have no URL to fall back on.
  TempFolder::WriteText(path, "x");
  Reports fileA, fileB;
  ASSERT_TRUE(cache.LoadImage(Type::Image_Bytes, "fa", "", path, fileA.Callback()));
  ASSERT_TRUE(cache.LoadImage(Type::Image_Bytes, "fb", "", path, fileB.Callback()));
  EXPECT_EQ(cache.FileWaitCount(), 1u);
  EXPECT_EQ(cache.WaitCount(), 1u);
  // c0 was the only running web load, so cancelling it brings the web count to 0 and c1 can begin.
  cache.LoadImageCancel("c0");
  EXPECT_EQ(cache.WaitCount(), 0u);  // the second has started although a file load still waits
  server.Open();
  // The second file load ends as well, which shows that a failed file load lets the next one
  // start.
  ASSERT_TRUE(Pump([&] { return web[1].Ended() && fileB.Ended(); }));
  EXPECT_TRUE(web[1].Complete());
  EXPECT_TRUE(web[0].all.empty());
}

TEST_F(WQX_ImageLoaderCacheTest, FilesAreDeletedAndPreloadsReadFromDisk) {
  const std::string a = folder / "a.png";
  const std::string b = folder / "b.png";
  TempFolder::WriteText(a, "aaaa");
  TempFolder::WriteText(b, "bb");
  // An empty path and an absent file are both accepted without effect, and neither ends up on the
  // retry list.
  cache.DeleteFile("");
  cache.DeleteFile(folder / "absent");
  cache.DeleteFile(b);
  EXPECT_FALSE(std::filesystem::exists(b));
  EXPECT_EQ(cache.WaitDeleteCount(), 0u);
  // Put back after the deletion, so that the entries below that name this file are skipped because
  // of their tags and not because the file is missing.
  TempFolder::WriteText(b, "bb");

  cache.AddImageData("cached", std::make_shared<WQX_ImageLoaderCache::ImageCacheItem>(Bytes{9}));
  cache.PreloadImage_Begin();
  cache.PreloadImage_Add({"pa", a});
  cache.PreloadImage_Add({"pa", b});  // the first entry of a tag is the one listed
  // The file does not exist, so this entry is passed over and the others still load.
  cache.PreloadImage_Add({"pb", folder / "absent"});
  cache.PreloadImage_Add({"cached", b});
  cache.PreloadImage_Load();
  ASSERT_NE(cache.GetImageData("pa"), nullptr);
  EXPECT_EQ(cache.GetImageData("pa")->m_bytes, (Bytes{'a', 'a', 'a', 'a'}));
  EXPECT_FALSE(cache.ExistImageData("pb"));
  // The tag was cached before the preload, so its one byte stays and b.png is not read for it.
  EXPECT_EQ(cache.GetImageData("cached")->m_bytes, Bytes{9});
  // Two items remain, four bytes from a.png and the one byte stored by hand, which gives the size
  // of 5.
  EXPECT_EQ(cache.GetInfo(), "Image Data Cache MAX:10.00 MB Thread:5\nData Count:2 size:5 byte");
}

}  // namespace
