#include "kvl/net/ShortCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace KVL {
namespace {

// Every lead of the target over its source modulo 4 KB near the backward way's edges, at lengths
// around its threshold and its 64-byte blocks: the bytes come over whichever way the copy goes,
// and none past the end is touched.
TEST(CopyApartTest, CopiesEveryLengthAtEveryLeadWhicheverWayItGoes) {
  std::vector<uint8_t> source(8192 + 4096);
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 131 + 7);
  std::vector<uint8_t> room(8192 + 2 * 4096);
  const uint8_t* from = source.data() + 100;
  const auto base = reinterpret_cast<uintptr_t>(from) % 4096;
  int backward = 0;
  for (size_t n : {size_t{0}, size_t{1}, size_t{63}, size_t{1023}, size_t{1024}, size_t{1087},
                   size_t{4096 + 13}, size_t{8000}}) {
    for (uintptr_t lead : {0u, 1u, 2u, 31u, 63u, 64u, 65u, 4095u}) {
      std::fill(room.begin(), room.end(), uint8_t{0xEE});
      const auto roomBase = reinterpret_cast<uintptr_t>(room.data());
      const size_t at = (base + lead - roomBase % 4096 + 4096) % 4096;
      uint8_t* to = room.data() + at;
      ASSERT_EQ((reinterpret_cast<uintptr_t>(to) - reinterpret_cast<uintptr_t>(from)) % 4096, lead);
      backward += CopyApartWanted(to, from, n) ? 1 : 0;
      CopyApart(to, from, n);
      EXPECT_TRUE(std::equal(from, from + n, to)) << n << " bytes at lead " << lead;
      EXPECT_EQ(to[n], 0xEE) << n << " bytes at lead " << lead;
      if (at > 0) {
        EXPECT_EQ(to[-1], 0xEE) << n << " bytes at lead " << lead;
      }
    }
  }
  EXPECT_EQ(backward, 4 * 4);  // the four lengths from 1024 on, at the leads from 1 to 63
}

}  // namespace
}  // namespace KVL
