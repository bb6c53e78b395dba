#pragma once
// ServicePort<T>: how code reaches a subsystem that is built later or lives above it; here, below
// all game code, so that the folders that may not include the shell (data/) have ports too. T is
// a small class of virtual operations whose own bodies are the safe answers for a client without
// that subsystem (nothing happens, nothing is found). The owning subsystem installs its
// implementation at start-up; tests install fakes and Reset afterwards.
//
//   class SoundPort : public ServicePort<SoundPort> {
//    public:
//     virtual void PlayOneShot(std::string_view sound) {}
//   };
//   SoundPort::Get().PlayOneShot("UI_Button_C");
//   SoundPort::Install(std::make_unique<GameSound>());
#include <memory>

template <class T>
class ServicePort {
 public:
  virtual ~ServicePort() = default;

  // The installed implementation, or the safe answers of T itself.
  static T& Get() { return installed() ? *installed() : fallback(); }
  static void Install(std::unique_ptr<T> port) { installed() = std::move(port); }
  static void Reset() { installed().reset(); }
  // Whether an implementation is installed (start-up leaves one a test installed in place).
  static bool IsInstalled() { return installed() != nullptr; }

 private:
  static std::unique_ptr<T>& installed() {
    static std::unique_ptr<T> port;
    return port;
  }
  static T& fallback() {
    static T safe;
    return safe;
  }
};
