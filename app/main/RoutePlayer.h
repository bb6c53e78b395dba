#pragma once
// RoutePlayer: qvr-client's scripted player. It follows a Route frame by frame: it waits for
// pages and popups to begin, taps widgets through the UI camera's real hit-test once they have
// held still for a moment (so that opening animations have settled), reads labels as --show does,
// and watches the sandbox's record file for requests. A tap is a touch down in one frame and up in
// the next, and counts once its click reached the widget; a click that did not is tried again.
//
//   RoutePlayer player(Route::Load(file), engine.scene(), recordFile, std::cout);
//   listener: player.Begun(RoutePlayer::Screen::Page, "PAGE_Title");
//   every frame, before the tick: player.Step(clock.Now());
//   if (!player.Failure().empty()) ...; if (player.Finished()) ...
//
// A step that has not happened within the route's timeout ends the run with
//   autoplay: step N (TEXT) timed out after S s on PAGE/POPUP
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/main/Route.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Vector2.h"

class RoutePlayer {
 public:
  // What began: a page or popup by name, a talk by number ("201"), a guide by scene/step ("202/1"),
  // a chat channel by number ("3", once entered), a video by file name once played to its end or
  // skipped. A battle "begins" when the battle page's
  // finishing routine has decided it.
  enum class Screen { Page, Popup, Talk, Guide, Battle, Chat, Video };
  static constexpr double kBattleSeconds = 300.0;

  // `recordFile`: the sandbox's record (one JSON object a line); empty when there is none.
  RoutePlayer(Route route, engine::Scene& scene, std::string recordFile, std::ostream& out);

  void Begun(Screen screen, const std::string& name) { begun_.emplace_back(screen, name); }
  // The address the patch lists are served at: an expect step's "$patch" stands for it (a
  // waiting image's picture is named by its address).
  void SetPatchRoot(std::string root) { patchRoot_ = std::move(root); }
  // Call once per frame before the engine's tick, with the engine's time.
  void Step(double now);

  bool Finished() const { return next_ >= route_.steps.size(); }
  // The line that ends the run, once a step failed.
  const std::string& Failure() const { return failure_; }
  // Hears each tap ("tap PAGE_Title/LoginBtnParent/LoginMulti/LoginGuest"), for the verbose log.
  void OnTap(std::function<void(const std::string&)> listener) { onTap_ = std::move(listener); }
  // Called each frame while a `battle` step waits: the client puts the running battle on auto and
  // answers whether there is one (none: the step fails).
  void OnBattle(std::function<bool()> playOut) { onBattle_ = std::move(playOut); }

 private:
  enum class Phase { Look, Pressed, Released, Holding, Dragging, KeyPressed };

  // Whether the step is done; sets failure_ when it cannot be.
  bool Perform(const RouteStep& step, double now);
  bool Seen(Screen screen, const std::string& name);
  bool InChannel(const std::string& channel) const;
  // Presses `target` once it has been tappable for a few frames.
  void TapWhenStill(engine::GameObject* target);
  bool DragWhenStill(engine::GameObject* from, engine::GameObject* to);
  engine::GameObject* Find(const std::string& path) const;
  engine::GameObject* AnswerButton(bool yes) const;
  engine::GameObject* ListRow(int number) const;
  bool RequestRecorded(const std::string& name);
  std::string Where() const;
  void Fail(const std::string& why);

  Route route_;
  engine::Scene& scene_;
  std::string recordFile_;
  std::ostream& out_;
  std::function<void(const std::string&)> onTap_;
  std::function<bool()> onBattle_;

  size_t next_ = 0;
  double started_ = -1.0;  // when the current step began
  Phase phase_ = Phase::Look;
  engine::Ref<engine::GameObject> target_;
  int still_ = 0;  // frames the target has been tappable
  engine::Vector2 from_, to_;
  int dragFrame_ = 0;
  double holdUntil_ = 0.0;  // a hold step's touch stays still until then
  std::string failure_;
  std::string patchRoot_;

  std::vector<std::pair<Screen, std::string>> begun_;
  size_t seen_ = 0;  // begun_ before this index is behind the route

  std::vector<std::pair<std::string, bool>> records_;  // request classes, whether a step took it
  size_t recordOffset_ = 0;
  std::string recordPart_;  // a line not yet ended
};
