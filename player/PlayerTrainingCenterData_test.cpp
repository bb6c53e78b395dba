/*
 * Tests the training centre's cache with the test itself playing the server. The Capture hook
 * records the flags of each request and keeps its answer callback, and a test then passes an
 * answer through UpdateInfo before calling that callback. Time moves only through kit.Advance, so
 * the timeout and the season's end are hit at exact seconds.
 */
#include "player/PlayerTrainingCenterData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "base/TolvTime.h"
#include "kvl/data/ClientStringData.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

using RecordingUi = RecordingPlayerUi;

class PlayerTrainingCenterDataTest : public ::testing::Test {
 protected:
  PlayerTrainingCenterDataTest() {
    auto shown = std::make_unique<RecordingUi>();
    // Install takes ownership of the port, so this raw pointer is good only until
    // PlayerUiPort::Reset in the destructor.
    ui = shown.get();
    PlayerUiPort::Install(std::move(shown));
    G2C_AccountLoginAck login;
    login.training_center_config.page_open_req_timeout = 30;
    centre.SetupFromLogin(login);
    KVL::ClientStringData::ClearInstance();
    pugi::xml_document doc;
    doc.load_string(
        R"(<DataList><PAGE><T id="TrainingCenter_InfoInvalid">missing {0}</T></PAGE></DataList>)");
    KVL::ClientStringData::Instance().LoadData(doc, "English");
    PlayerNetwork::Capture = [this](const PlayerNetwork::Request& request) {
      // The cast is unchecked: it holds because the tests here send only this one request type.
      asked.push_back(static_cast<const C2G_TrainingCenterInfoGet*>(request.packet)->req_flags);
      answer = request.answer;
      return true;
    };
  }
  ~PlayerTrainingCenterDataTest() override {
    // The hook captures this, so it must be gone before the fixture is.
    PlayerNetwork::Capture = nullptr;
    PlayerUiPort::Reset();
    KVL::ClientStringData::ClearInstance();
  }
  // The answer's parts: a season ending at `season_end` and a ranking when asked.
  G2C_TrainingCenterInfoGetAck Answer(bool season, bool rank) const {
    G2C_TrainingCenterInfoGetAck ack;
    // The season flag is set even when no season follows, which makes UpdateInfo clear the held
    // one.
    ack.flags = eTrainingCenterFlag::ResSeason;
    if (season) ack.season_data.emplace().end_time = seasonEnd;
    if (rank) ack.rank_data.emplace();
    return ack;
  }
  void Open(const G2C_TrainingCenterInfoGetAck& ack) {
    centre.LoadTrainingCenter(nullptr);
    // No stored callback means the cache served the opening; the prepared answer is then ignored.
    if (answer) {
      centre.UpdateInfo(ack);  // as the answer's handler does first
      auto reply = std::move(answer);
      // A moved-from std::function has no specified content, so it is emptied by hand; otherwise
      // the next opening could take the old callback for a new request.
      answer = nullptr;
      reply(&ack);
    }
  }

  // Declared first, so the player state is reset and the clock set before centre is bound, and
  // destroyed last.
  PlayerTestKit kit;
  RecordingUi* ui = nullptr;
  std::vector<eTrainingCenterFlag> asked;
  std::function<void(const void*)> answer;
  KVL::DateTime seasonEnd = PlayerTestKit::kNow.AddDays(3);
  PlayerTrainingCenterData& centre = PlayerTrainingCenterData::Instance();
};

TEST_F(PlayerTrainingCenterDataTest, TheCacheServesWithinTheTimeoutAndTheSeason) {
  Open(Answer(true, true));
  EXPECT_EQ(asked, std::vector<eTrainingCenterFlag>{eTrainingCenterFlag::ReqSeason});
  EXPECT_EQ(ui->shown, std::vector<std::string>{"PAGE_TrainingCenter"});

  kit.Advance(29);
  Open(Answer(true, true));
  EXPECT_EQ(asked.size(), 1u);  // served from the cache
  EXPECT_EQ(ui->shown.size(), 2u);

  // 29 + 2 = 31 seconds since the only request, past the timeout of 30: the opening served from
  // the cache did not restart the count.
  kit.Advance(2);
  Open(Answer(true, true));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1],
            eTrainingCenterFlag::None);  // configuration and season held: the ranking only
  EXPECT_EQ(ui->locks, ui->unlocks);
}

TEST_F(PlayerTrainingCenterDataTest, AnEndedSeasonIsFetchedAgainWithinTheTimeout) {
  // The season ends at 5 seconds and the second opening comes at 10, well inside the 30 second
  // timeout, so only the season check can cause the second request.
  seasonEnd = PlayerTestKit::kNow.AddSeconds(5);
  Open(Answer(true, true));
  kit.Advance(10);
  Open(Answer(true, true));
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(PlayerTrainingCenterDataTest, AnIncompleteAnswerNamesWhatIsMissing) {
  const struct {
    bool season, rank;
    const char* shown;
  } cases[] = {{true, false, "missing 3"}, {false, false, "missing 23"}};
  // The cases build on each other. The first leaves the ranking empty, so the second asks again
  // although the clock stands still, and its empty season clears the one the first brought: "3"
  // becomes "23". The configuration from login stays, so "1" never shows.
  for (const auto& c : cases) {
    std::vector<bool> heard;
    centre.LoadTrainingCenter([&](bool ok) { heard.push_back(ok); });
    ASSERT_TRUE(answer);
    const G2C_TrainingCenterInfoGetAck ack = Answer(c.season, c.rank);
    centre.UpdateInfo(ack);
    auto reply = std::move(answer);
    answer = nullptr;
    reply(&ack);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(ui->shown.back(), c.shown);
  }
  EXPECT_EQ(ui->locks, ui->unlocks);
}

}  // namespace
