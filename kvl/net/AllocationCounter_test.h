#pragma once
// Counts the test executable's heap allocations (global operator new is replaced in
// AllocationCounter_test.cpp), so tests can pin "no allocation" and "no large allocation".
#include <cstddef>

namespace KVL::test_types {

class AllocationCounter {
 public:
  AllocationCounter();
  size_t Count() const;    // allocations since construction
  size_t Largest() const;  // the largest single allocation since construction
};

}  // namespace KVL::test_types
