// The platform services' stand-in neighbours, compiled once for the platform tests.
#include "platform/FakeNeighbours_test.h"

void FakeNeighbours::DoAdRewardPrepare(int32_t idn, eAdType type, std::function<void(bool, bool)> done, std::string value) {
  adPrepares.push_back({idn, type, std::move(value), std::move(done)});
}
