#pragma once
// FakeNeighbours: a stand-in for the rewarded advertisement's road, for the ad button's tests.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformNeighbours.h"

class FakeNeighbours : public PlatformNeighbours {
 public:
  // The prepares asked for, each answered when the test calls its done.
  struct AdPrepare {
    int32_t ad_idn;
    eAdType type;
    std::string value;
    std::function<void(bool, bool)> done;
  };
  std::vector<AdPrepare> adPrepares;
  void DoAdRewardPrepare(int32_t idn, eAdType type, std::function<void(bool, bool)> done, std::string value) override;

  // Installs a new fake and answers it; Reset the port afterwards.
  static FakeNeighbours& Install() {
    auto fake = std::make_unique<FakeNeighbours>();
    FakeNeighbours& ref = *fake;
    PlatformNeighbours::Install(std::move(fake));
    return ref;
  }
};
