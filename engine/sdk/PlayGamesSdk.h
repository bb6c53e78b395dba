#pragma once
// engine::sdk::PlayGamesSdk: the Play Games sign-in service: configuration (e-mail, id token,
// server auth code), the instance, silent and interactive authentication, server auth codes,
// the player's id and name, achievements, the service's own achievements and leaderboards screens,
// sign-out. A stand-in whose answers tests choose; they
// arrive between frames.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

class PlayGamesSdk {
 public:
  struct Configuration {
    bool requestEmail = false;
    bool requestIdToken = false;
    bool requestServerAuthCode = false;
    bool forceRefresh = false;
  };
  struct Achievement {
    std::string id;
    bool incremental = false;
    bool hidden = false;
  };
  // How the next authentication of a kind ends.
  struct AuthAnswer {
    bool success = true;
    std::string message;  // the service's text on failure
    bool answers = true;  // false: no answer ever comes
  };

  static PlayGamesSdk& Instance();

  void Configure(Configuration configuration) { configuration_ = configuration; }
  // Makes the instance (the platform's activation of the service).
  void Initialize() { hasInstance_ = true; }
  bool hasInstance() const { return hasInstance_; }
  void SetDebugLog(bool on) { debugLog_ = on; }

  bool IsAuthenticated() const { return authenticated_; }
  void Authenticate(bool silent,
                    std::function<void(bool success, const std::string& message)> callback);
  // The code that came with the last authentication (empty without one).
  std::string GetServerAuthCode() const { return authenticated_ ? serverAuthCode : std::string(); }
  void GetAnotherServerAuthCode(bool forceRefresh,
                                std::function<void(const std::string& code)> callback);
  std::string UserId() const { return authenticated_ ? userId : std::string(); }
  std::string UserDisplayName() const { return authenticated_ ? displayName : std::string(); }
  void LoadAchievements(std::function<void(const std::vector<Achievement>&)> callback);
  // Reports to the service; the stand-in keeps what was reported for tests.
  void IncrementAchievement(const std::string& id, int steps) { increments.push_back({id, steps}); }
  void UnlockAchievement(const std::string& id) { unlocks.push_back(id); }
  void ReportScore(const std::string& leaderboardId, long long score) {
    scores.push_back({leaderboardId, score});
  }
  // The service's own screens over the game; the stand-in counts them for tests.
  void ShowAchievementsUI() { ++achievementScreens_; }
  void ShowLeaderboardUI() { ++leaderboardScreens_; }
  void SignOut() {
    authenticated_ = false;
    ++signOuts_;
  }

  // ---- tests
  const Configuration& configuration() const { return configuration_; }
  bool debugLog() const { return debugLog_; }
  AuthAnswer silentAnswer;
  AuthAnswer interactiveAnswer{false, "user cancelled", true};
  std::string userId = "g0721";
  std::string displayName = "Aster";
  std::string serverAuthCode = "4/auth-code";
  std::vector<Achievement> achievements;
  std::vector<std::pair<std::string, int>> increments;
  std::vector<std::string> unlocks;
  std::vector<std::pair<std::string, long long>> scores;
  int authentications(bool silent) const { return silent ? silentAuths_ : interactiveAuths_; }
  int signOuts() const { return signOuts_; }
  int achievementScreens() const { return achievementScreens_; }
  int leaderboardScreens() const { return leaderboardScreens_; }
  void set_authenticated(bool value) { authenticated_ = value; }
  void Reset() { *this = PlayGamesSdk(); }

 private:
  Configuration configuration_;
  bool hasInstance_ = false;
  bool debugLog_ = false;
  bool authenticated_ = false;
  int silentAuths_ = 0;
  int interactiveAuths_ = 0;
  int signOuts_ = 0;
  int codes_ = 0;
  int achievementScreens_ = 0;
  int leaderboardScreens_ = 0;
};

}  // namespace engine::sdk
