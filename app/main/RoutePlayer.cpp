/*
 * Plays a parsed route against the running UI by feeding touches and keys to engine::Input and
 * watching the outcome. Each Step call either advances the gesture held in phase_ or, in the Look
 * phase, asks Perform whether the current step is met; true moves next_ on. Taps, drags and the
 * back key need several calls, so Perform only starts them and Step's switch completes them. Page,
 * popup and similar waits are matched against the events in begun_. The first text put in failure_
 * stops the play for good.
 */
#include "app/main/RoutePlayer.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/GameMain.h"
#include "app/SROptions.h"
#include "app/main/ShowOutline.h"
#include "engine/app/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPath.h"
#include "ui/POPUP_Message.h"
#include "ui/PageBase.h"
#include "ui/PopupBase.h"
#include "ui/PopupManager.h"
#include "ui/UIDraggablePanel2.h"

namespace {

constexpr int kFinger = 0;
// Frames a widget must stay tappable before it is tapped: opening animations and answers settle.
constexpr int kStillFrames = 20;
constexpr int kDragMoves = 5;
// Past the 0.2 s after which a press-and-hold item starts its drag.
constexpr double kHoldSeconds = 0.3;

// Asks only for an active object with an enabled collider. Whether something else covers it is
// left to UIPath::WhyNoClick when the touch is about to be made.
bool Tappable(engine::GameObject& object) {
  auto* box = object.GetComponent<engine::BoxCollider>();
  return object.activeInHierarchy() && box != nullptr && box->isActiveAndEnabled();
}

// The message box's active buttons ("Btn0", "Btn1", ...), in order.
void Buttons(engine::GameObject& root, std::vector<engine::GameObject*>& out) {
  for (int k = 0; k < root.childCount(); ++k) {
    engine::GameObject& child = root.GetChild(k);
    // An inactive child is skipped with its whole subtree. The order is that of the hierarchy, not
    // of the numbers in the names.
    if (!child.activeInHierarchy()) continue;
    if (child.name().starts_with("Btn") && Tappable(child)) out.push_back(&child);
    Buttons(child, out);
  }
}

// The deepest object, first in depth-first order, with two or more tappable children: the rows of
// a list.
engine::GameObject* List(engine::GameObject& root) {
  if (!root.activeInHierarchy()) return nullptr;
  for (int k = 0; k < root.childCount(); ++k) {
    // Children are searched before the object itself is counted, so a list inside a page wins over
    // a row of two tabs further up.
    if (engine::GameObject* deeper = List(root.GetChild(k))) return deeper;
  }
  int rows = 0;
  for (int k = 0; k < root.childCount(); ++k) rows += Tappable(root.GetChild(k)) ? 1 : 0;
  return rows >= 2 ? &root : nullptr;
}

// Stream formatting gives "30" and "1.5" where std::to_string would give "30.000000".
std::string SecondsText(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

}  // namespace

RoutePlayer::RoutePlayer(Route route, engine::Scene& scene, std::string recordFile,
                         std::ostream& out)
    : route_(std::move(route)), scene_(scene), recordFile_(std::move(recordFile)), out_(out) {}

void RoutePlayer::Step(double now) {
  if (!failure_.empty() || Finished()) return;
  const RouteStep& step = route_.steps[next_];
  // A negative started_ marks a step whose clock has not begun; the first call that sees the step
  // sets it. Every way of finishing a step puts -1 back, or the next one would inherit its elapsed
  // time.
  if (started_ < 0) started_ = now;
  switch (phase_) {
    case Phase::Pressed:
      // The release is sent one call after the press, so the two do not fall into the same Step.
      engine::Input::TouchUp(kFinger);
      phase_ = Phase::Released;
      return;
    case Phase::Holding:
      if (now >= holdUntil_) phase_ = Phase::Dragging;
      return;
    case Phase::Dragging:
      // One move per call, at 0.2, 0.4, 0.6, 0.8 and 1.0 of the way; the call after the fifth
      // lifts the finger on the destination.
      if (dragFrame_ < kDragMoves) {
        ++dragFrame_;
        engine::Input::TouchMove(
            kFinger, engine::Vector2::LerpUnclamped(from_, to_,
                                                    static_cast<float>(dragFrame_) / kDragMoves));
        return;
      }
      engine::Input::TouchUp(kFinger);
      phase_ = Phase::Look;
      // With target_ empty, the next tap or drag sees a new target and counts its still frames
      // from zero.
      target_ = nullptr;
      ++next_;
      started_ = -1.0;
      return;
    case Phase::Released: {
      // The release went through the last tick: the click reached the widget or it is tried again.
      // A widget its click destroyed (a popup that closed) reads as null on both sides.
      const bool delivered = UICamera::lastClick.frame >= 0 && UICamera::lastClick.delivered &&
                             UICamera::lastClick.target.get() == target_.get();
      phase_ = Phase::Look;
      still_ = 0;
      if (delivered) {
        if (onTap_) onTap_(step.text);
        target_ = nullptr;
        ++next_;
        started_ = -1.0;
        return;
      }
      // An undelivered click falls through to Perform, which starts counting still frames for the
      // same step again. started_ is left alone, so all tries share one time limit.
      break;
    }
    case Phase::KeyPressed:
      engine::Input::KeyUp(engine::KeyCode::Escape);
      out_ << "back" << std::endl;
      phase_ = Phase::Look;
      still_ = 0;
      ++next_;
      started_ = -1.0;
      return;
    case Phase::Look:
      break;
  }
  if (Perform(step, now)) {
    ++next_;
    started_ = -1.0;
    return;
  }
  const double bound = step.kind == RouteStep::Kind::Battle
                           ? std::max(route_.timeout, kBattleSeconds)
                           : route_.timeout;
  // The limit applies only in the Look phase, so a touch or key that is down is still released. A
  // wait is exempt because it ends by itself and may be longer than the timeout, and a reason
  // already set by Perform is not overwritten.
  if (failure_.empty() && phase_ == Phase::Look && step.kind != RouteStep::Kind::Wait &&
      now - started_ > bound) {
    failure_ = "autoplay: step " + std::to_string(next_ + 1) + " (" + step.text +
               ") timed out after " + SecondsText(bound) + " s on " + Where();
    // What an expectation saw instead, so that a changed text names itself.
    if (step.kind == RouteStep::Kind::Expect && !step.thing) {
      engine::GameObject* object = Find(step.first);
      const std::optional<std::string> shown =
          object != nullptr ? ShowOutline::VisibleText(*object) : std::nullopt;
      failure_ += object == nullptr ? std::string("; no such object")
                  : shown           ? "; it shows \"" + *shown + "\""
                                    : std::string("; it shows no text");
    }
  }
}

bool RoutePlayer::Perform(const RouteStep& step, double now) {
  using K = RouteStep::Kind;
  switch (step.kind) {
    case K::Page:
      return Seen(Screen::Page, step.first);
    case K::Popup:
      return Seen(Screen::Popup, step.first);
    case RouteStep::Kind::Talk:
      return Seen(Screen::Talk, step.first);
    case RouteStep::Kind::Guide:
      return Seen(Screen::Guide, step.first);
    case RouteStep::Kind::Chat:
      return InChannel(std::to_string(step.number));
    case RouteStep::Kind::Video:
      return Seen(Screen::Video, step.first);
    case K::Tap:
      TapWhenStill(Find(step.first));
      // Returns false even when the press is made: the step counts as done only once Step has seen
      // the click delivered.
      return false;
    case K::Answer:
      TapWhenStill(AnswerButton(step.first == "yes"));
      return false;
    case K::Pick:
      TapWhenStill(ListRow(step.number));
      return false;
    case K::Drag:
      DragWhenStill(Find(step.first), Find(step.second));
      return false;
    case K::Hold:
      // DragWhenStill has just set the phase to Dragging; replacing it with Holding keeps the
      // touch at rest until holdUntil_, after which the same moves follow.
      if (DragWhenStill(Find(step.first), Find(step.second))) {
        phase_ = Phase::Holding;
        holdUntil_ = now + kHoldSeconds;
      }
      return false;
    case K::Wait:
      return now - started_ >= step.seconds;
    case K::Expect: {
      engine::GameObject* object = Find(step.first);
      if (object == nullptr) return false;
      if (!step.thing) return ShowOutline::VisibleText(*object) == step.second;
      // Works on a copy, in which the first "$patch" (6 characters) is replaced by patchRoot_.
      // With no patchRoot_ set, the words are compared as written.
      std::string thing = step.second;
      if (const size_t at = thing.find("$patch"); at != std::string::npos && !patchRoot_.empty())
        thing.replace(at, 6, patchRoot_);
      const std::vector<std::string> things = ShowOutline::Things(*object);
      return std::find(things.begin(), things.end(), thing) != things.end();
    }
    case K::Battle:
      // The result is looked for before onBattle_ is asked, so a battle already decided passes
      // even if the callback would now say no.
      if (Seen(Screen::Battle, "decided")) return true;
      if (!onBattle_) {
        Fail("no battle screen");
      } else if (!onBattle_()) {
        Fail("no battle on " + Where());
      }
      return false;
    case K::Request:
      if (recordFile_.empty()) {
        Fail("no record file (--record FILE)");
        return false;
      }
      if (!RequestRecorded(step.first)) return false;
      out_ << "request: " << step.first << std::endl;
      return true;
    case K::Back:
      // Pressed once input has been free for a few frames: a locked press would be dropped.
      if (UICamera::LockInputNotify || UICamera::LockOnKey) {
        // still_ counts unlocked frames here, and a lock in between starts the count over.
        still_ = 0;
      } else if (++still_ >= kStillFrames) {
        engine::Input::KeyDown(engine::KeyCode::Escape);
        phase_ = Phase::KeyPressed;
      }
      return false;
    case K::Option:
      // Runs once per step, since success moves on and failure ends the play.
      if (!SROptions::Current().Run(step.first)) {
        Fail("no developer option '" + step.first + "'");
        return false;
      }
      out_ << "option: " << step.first << std::endl;
      return true;
  }
  return false;
}

// Searches from seen_ on, so an event that came before its step was reached still counts, but none
// is used twice. A match also drops what it skipped: after A, B, C, waiting for C sets seen_ to 3,
// and a later wait for B needs a new B.
bool RoutePlayer::Seen(Screen screen, const std::string& name) {
  for (size_t k = seen_; k < begun_.size(); ++k) {
    if (begun_[k].first == screen && begun_[k].second == name) {
      seen_ = k + 1;
      return true;
    }
  }
  return false;
}

// The chat enters its channel on the network's time, before or after the page it is asked from
// has begun: what counts is the channel it is in now.
bool RoutePlayer::InChannel(const std::string& channel) const {
  // Goes from the newest event back and stops at the first chat entry. seen_ is neither read nor
  // moved, so this leaves the other waits untouched.
  for (size_t k = begun_.size(); k-- > 0;) {
    if (begun_[k].first == Screen::Chat) return begun_[k].second == channel;
  }
  return false;
}

void RoutePlayer::TapWhenStill(engine::GameObject* target) {
  engine::Vector2 point;
  // The order matters: ScreenPointOf fills in the point that WhyNoClick then tests. A target that
  // is missing, has no screen point or cannot be clicked resets the count, so the still frames
  // must be consecutive.
  if (target == nullptr || !UIPath::ScreenPointOf(*target, point) ||
      !UIPath::WhyNoClick(*target, point).empty()) {
    still_ = 0;
    return;
  }
  if (target_.get() != target) {
    target_ = target;
    still_ = 0;
  }
  if (++still_ < kStillFrames) return;
  // Wipes the previous click, so that the Released phase cannot take it for this one; frame -1
  // means none has arrived.
  UICamera::lastClick = {nullptr, false, -1};
  engine::Input::TouchDown(kFinger, point);
  phase_ = Phase::Pressed;
}

bool RoutePlayer::DragWhenStill(engine::GameObject* from, engine::GameObject* to) {
  // Only the start must be clickable; the destination just needs a screen point. Both points are
  // refreshed on each call, so the drag uses the positions of the frame in which it begins.
  if (from == nullptr || to == nullptr || !UIPath::ScreenPointOf(*from, from_) ||
      !UIPath::ScreenPointOf(*to, to_) || !UIPath::WhyNoClick(*from, from_).empty()) {
    still_ = 0;
    return false;
  }
  if (target_.get() != from) {
    target_ = from;
    still_ = 0;
  }
  if (++still_ < kStillFrames) return false;
  engine::Input::TouchDown(kFinger, from_);
  dragFrame_ = 0;
  phase_ = Phase::Dragging;
  return true;
}

engine::GameObject* RoutePlayer::Find(const std::string& path) const {
  // The shown object of the path first (a list's visible row, not its parked template); else an
  // active one, which a transparent touch area is.
  const std::string anywhere = path.starts_with("**") ? path : "**/" + path;
  if (engine::GameObject* shown = UIPath::Find(scene_, anywhere, UIPath::Objects::Shown))
    return shown;
  return UIPath::Find(scene_, anywhere, UIPath::Objects::Active);
}

engine::GameObject* RoutePlayer::AnswerButton(bool yes) const {
  PopupManager* popups = PopupManager::Instance();
  auto* box = dynamic_cast<POPUP_Message*>(popups != nullptr ? popups->CurrentPopup() : nullptr);
  // No popup and a popup of another type both end here, and the caller keeps waiting until its
  // time limit.
  if (box == nullptr) return nullptr;
  std::vector<engine::GameObject*> buttons;
  Buttons(box->gameObject(), buttons);
  // The positive answer is the last of the row; an OK-only box has no negative one.
  if (buttons.empty() || (!yes && buttons.size() < 2)) return nullptr;
  return yes ? buttons.back() : buttons.front();
}

engine::GameObject* RoutePlayer::ListRow(int number) const {
  PopupManager* popups = PopupManager::Instance();
  PopupBase* popup = popups != nullptr ? popups->CurrentPopup() : nullptr;
  GameMain* main = GameMain::Instance();
  PageBase* page = main != nullptr ? main->CurrentPage() : nullptr;
  // While a popup is open only it is searched, even if it holds no list and the page beneath does.
  engine::GameObject* root = popup != nullptr  ? &popup->gameObject()
                             : page != nullptr ? &page->gameObject()
                                               : nullptr;
  engine::GameObject* list = root != nullptr ? List(*root) : nullptr;
  if (list == nullptr) return nullptr;
  // A recycling list keeps its row template among its rows, parked off the screen.
  const auto* recycling = list->GetComponent<UIDraggablePanel2>();
  const engine::GameObject* parked =
      recycling != nullptr ? recycling->TemplatePrefab.get() : nullptr;
  int row = 0;
  for (int k = 0; k < list->childCount(); ++k) {
    engine::GameObject& child = list->GetChild(k);
    // The tests before ++row keep the count to visible rows: with children template, A, inactive,
    // B, row 2 is B.
    if (&child != parked && Tappable(child) && ++row == number) return &child;
  }
  return nullptr;
}

bool RoutePlayer::RequestRecorded(const std::string& name) {
  std::ifstream in(recordFile_, std::ios::binary);
  if (in) {
    // Reads only what was added since the last call. Binary mode keeps the byte count equal to the
    // file offset.
    in.seekg(static_cast<std::streamoff>(recordOffset_));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    recordOffset_ += text.size();
    recordPart_ += text;
    size_t end;
    // Only whole lines are parsed; a line still being written stays in recordPart_ until its
    // newline arrives.
    while ((end = recordPart_.find('\n')) != std::string::npos) {
      // Parsing without exceptions turns a malformed line into a value that is no object, which
      // the test below passes over.
      const nlohmann::json entry =
          nlohmann::json::parse(recordPart_.substr(0, end), nullptr, false);
      recordPart_.erase(0, end + 1);
      if (entry.is_object() && entry.contains("class") && entry["class"].is_string()) {
        records_.emplace_back(entry["class"].get<std::string>(), false);
      }
    }
  }
  for (auto& [className, taken] : records_) {
    if (!taken && className == name) {
      // Each record satisfies one step, so two steps for the same request need two records. Unlike
      // in Seen, records passed over stay available to later steps.
      taken = true;
      return true;
    }
  }
  return false;
}

std::string RoutePlayer::Where() const {
  GameMain* main = GameMain::Instance();
  std::string where = main != nullptr ? main->CurrentPageName() : std::string();
  if (where.empty()) where = "no page";
  PopupManager* popups = PopupManager::Instance();
  if (PopupBase* popup = popups != nullptr ? popups->CurrentPopup() : nullptr)
    where += "/" + popup->PopupName();
  return where;
}

void RoutePlayer::Fail(const std::string& why) {
  // Reads the step at next_, so it may be called only while a step is current; the number shown
  // counts from 1.
  failure_ = "autoplay: step " + std::to_string(next_ + 1) + " (" + route_.steps[next_].text +
             ") failed: " + why;
}
