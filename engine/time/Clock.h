#pragma once
// engine::IClock: the one source of real time. The engine reads real time only through a clock:
// SteadyClock for the running client, ManualClock for tests (time moves only when told to).
namespace engine {

class IClock {
 public:
  virtual ~IClock() = default;
  // Seconds on a monotonic scale; only differences matter.
  virtual double Now() const = 0;
};

class SteadyClock final : public IClock {
 public:
  double Now() const override;
};

class ManualClock final : public IClock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0.0;
};

}  // namespace engine
