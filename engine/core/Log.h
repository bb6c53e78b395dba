#pragma once
// engine::Log: the engine's log. Every entry has a type and goes to the one hook the application
// points at its handler, and to any listeners (test captures). With neither, entries go to stderr.
// Types keep the engine's numbering, which game code compares against.
//
// Hooks and listeners run on the main thread only: an entry written on another thread waits until
// the frame loop delivers it (DeliverPending, at the start of the next frame).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType : uint8_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* ToString(LogType type);

class Log {
 public:
  // (condition, stack text, type)
  using Hook = std::function<void(const std::string& condition, const std::string& stackTrace,
                                  LogType type)>;

  static void Write(LogType type, std::string_view condition, std::string_view stackTrace = {});
  static void Info(std::string_view text) { Write(LogType::Log, text); }
  static void Warning(std::string_view text) { Write(LogType::Warning, text); }
  static void Error(std::string_view text) { Write(LogType::Error, text); }
  static void Exception(std::string_view text, std::string_view stackTrace) {
    Write(LogType::Exception, text, stackTrace);
  }

  // The application's hook; an empty hook removes it.
  static void SetHook(Hook hook);

  // An extra receiver for as long as the returned value lives.
  class Listener {
   public:
    Listener() = default;
    Listener(Listener&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    Listener& operator=(Listener&& other) noexcept;
    ~Listener();

   private:
    friend class Log;
    explicit Listener(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
  };
  [[nodiscard]] static Listener Listen(Hook hook);

  // The thread whose entries go straight to the hook (the engine's, from its construction on).
  static void SetMainThread();
  static void DeliverPending();
};

}  // namespace engine
