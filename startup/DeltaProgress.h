#pragma once
// DeltaProgress: the progress reporter a delta application writes on its worker thread and the
// frame task reads: the share done, and whether the operation has ended, failed or succeeded.
#include <atomic>
#include <cstdint>
#include <string_view>

class DeltaProgress {
 public:
  // Percent := current / total (0 for a total below 1); IsEnd once current reaches total.
  void ReportProgress(std::string_view operation, int64_t current, int64_t total) {
    (void)operation;
    Percent.store(
        total > 0 ? static_cast<float>(static_cast<double>(current) / static_cast<double>(total))
                  : 0.0f,
        std::memory_order_relaxed);
    if (total > 0 && current >= total) IsEnd.store(true, std::memory_order_relaxed);
  }

  // Back to a fresh reporter (one per delta).
  void Reset() {
    Percent.store(0.0f);
    IsEnd.store(false);
    IsFail.store(false);
    IsSuccess.store(false);
  }

  std::atomic<float> Percent{0.0f};
  std::atomic<bool> IsEnd{false};
  std::atomic<bool> IsFail{false};
  std::atomic<bool> IsSuccess{false};
};
