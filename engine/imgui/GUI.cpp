/*
 * Runs GUI passes and keeps their record. Input calls queue intents between passes; BeginPass
 * restarts the counters, the drawing code then makes its control calls, each of which may take an
 * intent and appends a GUIControl to current_, and EndPass moves current_ to last_, where Find
 * looks. The state is static and shared by all callers, so a pass started inside another would
 * wipe the outer one's controls. GUILayout is reset along with each pass and ends up in the same
 * control calls.
 */
#include "engine/imgui/GUI.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/app/EngineHook.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/imgui/GUILayout.h"

namespace engine {

// The maps are keyed by a control's place among those of its kind in the pass, counted from 0 by
// the counters below, so adding a text field ahead of another shifts the index the later one
// answers to. Clicks are matched by text instead.
struct GUI::Intents {
  std::vector<std::string> clicks;
  std::map<int, std::string> typed;
  std::map<int, float> slid;
  std::map<int, Vector2> scrolled;
  int textFields = 0, sliders = 0, scrollViews = 0, controlIds = 0;
  std::vector<Vector2> offsets;  // of the open scroll views
};

// A function-local static is built on first use, so intents can be queued without depending on the
// order in which other statics are initialized.
GUI::Intents& GUI::intents() {
  static Intents i;
  return i;
}

namespace {

GUISkin& theSkin() {
  static GUISkin s;
  return s;
}

// The callback tests enabled() itself at the end of each frame, so switching the GUI off just
// clears the flag and the hook object stays.
EngineHook& passHook() {
  static EngineHook hook(Phase::EndOfFrame, [] {
    if (GUI::enabled()) GUI::RunPass();
  });
  return hook;
}

// Depth first, an object's own components before its children. An inactive object ends the walk
// there, leaving out its whole subtree. The cast goes sideways, from Component to the unrelated
// base GUIDrawer, which is why it must be dynamic.
void Collect(GameObject& object, std::vector<std::pair<Ref<Component>, GUIDrawer*>>& out) {
  if (!object.activeInHierarchy()) return;
  for (int i = 0; i < object.componentCount(); ++i) {
    Component& component = object.GetComponentAt(i);
    if (auto* drawer = dynamic_cast<GUIDrawer*>(&component);
        drawer != nullptr && component.isActiveAndEnabled()) {
      out.emplace_back(&component, drawer);
    }
  }
  for (int c = 0; c < object.childCount(); ++c) Collect(object.GetChild(c), out);
}

// Cuts to at most n code points.
std::string Cut(std::string_view text, int n) {
  // Each round steps over one lead byte and then its continuation bytes (10xxxxxx), so a character
  // is never split: with n = 2, "aéb" keeps three bytes, "aé".
  size_t at = 0;
  for (int count = 0; at < text.size() && count < n; ++count) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return std::string(text.substr(0, at));
}

}  // namespace

GUISkin::GUISkin() {
  // The order matters: button(), box() and label() read places 0, 1 and 2, and GetStyle falls back
  // to place 2.
  for (const char* name : {"button", "box", "label", "textfield", "toggle", "scrollview"})
    styles_.push_back({name});
}

const GUIStyle& GUISkin::GetStyle(std::string_view name) const {
  for (const auto& s : styles_) {
    if (s.name == name) return s;
  }
  return styles_[2];
}

GUISkin& GUI::skin() {
  return theSkin();
}

int GUI::GetControlID(FocusType /*focus*/) {
  // Shares its counter with Record: an id taken, a label drawn and another id taken give 1, 2 and
  // 3.
  return ++intents().controlIds;
}

Rect GUI::ToScreen(const Rect& position) {
  Vector2 offset;
  for (const Vector2& o : intents().offsets) offset += o;
  return {position.x + offset.x, position.y + offset.y, position.width, position.height};
}

// The returned reference points into current_ and lasts until the next control is recorded, so
// callers fill in extra fields at once.
GUIControl& GUI::Record(GUIControl::Kind kind, const Rect& position, std::string_view text) {
  GUIControl control;
  control.kind = kind;
  control.id = ++intents().controlIds;
  control.rect = ToScreen(position);
  control.text = std::string(text);
  control.color = color_;
  current_.push_back(std::move(control));
  return current_.back();
}

// Removes a single matching click. A second one with the same text stays queued for a later
// control of this pass.
bool GUI::TakeClick(std::string_view text) {
  auto& clicks = intents().clicks;
  auto it = std::find(clicks.begin(), clicks.end(), text);
  if (it == clicks.end()) return false;
  clicks.erase(it);
  return true;
}

void GUI::Label(const Rect& position, std::string_view text) {
  Record(GUIControl::Kind::Label, position, text);
}
void GUI::Box(const Rect& position, std::string_view text) {
  Record(GUIControl::Kind::Box, position, text);
}

bool GUI::Button(const Rect& position, std::string_view text) {
  Record(GUIControl::Kind::Button, position, text);
  return TakeClick(text);
}

bool GUI::Toggle(const Rect& position, bool value, std::string_view text) {
  // The click is applied before recording, so the record shows the new state and agrees with the
  // returned value.
  if (TakeClick(text)) value = !value;
  Record(GUIControl::Kind::Toggle, position, text).on = value;
  return value;
}

std::string GUI::TextField(const Rect& position, std::string_view text, int maxLength) {
  Intents& in = intents();
  // Counted on every call, intent or not, so that the index depends on drawing order alone.
  const int index = in.textFields++;
  std::string value(text);
  if (auto it = in.typed.find(index); it != in.typed.end()) {
    value = std::move(it->second);
    in.typed.erase(it);
  }
  // The limit applies to typed text and to the caller's own text alike, and the record holds the
  // cut value.
  if (maxLength >= 0) value = Cut(value, maxLength);
  Record(GUIControl::Kind::TextField, position, value);
  return value;
}

float GUI::HorizontalSlider(const Rect& position, float value, float leftValue, float rightValue) {
  Intents& in = intents();
  const int index = in.sliders++;
  if (auto it = in.slid.find(index); it != in.slid.end()) {
    value = it->second;
    in.slid.erase(it);
  }
  // std::clamp needs its bounds in order; taking min and max lets a slider run backwards, say from
  // 10 on the left to 0 on the right.
  value = std::clamp(value, std::min(leftValue, rightValue), std::max(leftValue, rightValue));
  Record(GUIControl::Kind::Slider, position, {}).value = value;
  return value;
}

int GUI::SelectionGrid(const Rect& position, int selected, std::span<const std::string> items,
                       int /*xCount*/) {
  // Each item may take one click, so if several items were clicked the one with the highest index
  // wins. With equal captions, the first takes the click.
  for (size_t i = 0; i < items.size(); ++i) {
    if (TakeClick(items[i])) selected = static_cast<int>(i);
  }
  GUIControl& control = Record(GUIControl::Kind::SelectionGrid, position, {});
  control.items.assign(items.begin(), items.end());
  control.selected = selected;
  return selected;
}

Vector2 GUI::BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect) {
  Intents& in = intents();
  const int index = in.scrollViews++;
  if (auto it = in.scrolled.find(index); it != in.scrolled.end()) {
    scrollPosition = it->second;
    in.scrolled.erase(it);
  }
  // The view can scroll as far as its content reaches beyond the visible area.
  scrollPosition.x =
      std::clamp(scrollPosition.x, 0.0f, std::max(viewRect.width - position.width, 0.0f));
  // Content 500 high in a view 100 high scrolls to at most 400. Content smaller than the view
  // gives a limit of 0, not a negative one.
  scrollPosition.y =
      std::clamp(scrollPosition.y, 0.0f, std::max(viewRect.height - position.height, 0.0f));
  // Recorded before its own offset is pushed, so the view's rectangle is placed in the space of
  // the enclosing view.
  Record(GUIControl::Kind::ScrollView, position, {}).scroll = scrollPosition;
  const Rect screen = ToScreen(position);
  Vector2 base;
  for (const Vector2& o : in.offsets) base += o;
  // ToScreen adds up all open offsets, so what the outer views already contribute (base) is taken
  // off. A view at (100, 100) scrolled by 30 pushes (100, 70); one nested at (10, 10) lies at
  // (110, 80) on the screen and pushes (10, 10).
  in.offsets.push_back(
      Vector2(screen.x - viewRect.x - scrollPosition.x, screen.y - viewRect.y - scrollPosition.y) -
      base);
  return scrollPosition;
}

void GUI::EndScrollView() {
  auto& offsets = intents().offsets;
  if (offsets.empty()) {
    Log::Error("GUI.EndScrollView without BeginScrollView");
    return;
  }
  offsets.pop_back();
}

void GUI::set_enabled(bool enabled) {
  enabled_ = enabled;
  if (enabled) passHook().Ensure();
}

// Queued intents are left alone here, since they were given before the pass and are meant for it.
// Clearing the offsets also drops views the previous pass left open.
void GUI::BeginPass() {
  current_.clear();
  Intents& in = intents();
  in.textFields = in.sliders = in.scrollViews = in.controlIds = 0;
  in.offsets.clear();
  GUILayout::BeginPass();
}

void GUI::EndPass() {
  Intents& in = intents();
  if (!in.offsets.empty()) Log::Error("GUI: a scroll view was not ended");
  // Replaces the old record, so pointers from Find and references to its controls end here. The
  // clear that follows gives the moved-from vector a known state.
  last_ = std::move(current_);
  current_.clear();
  // Intents nothing took are dropped with the pass.
  in.clicks.clear();
  in.typed.clear();
  in.slid.clear();
  in.scrolled.clear();
}

// Exceptions are caught so that EndPass still runs: controls recorded before the throw are
// published and leftover intents dropped. An empty function is logged the same way, as its call
// throws std::bad_function_call.
void GUI::RunPass(const std::function<void()>& draw) {
  BeginPass();
  try {
    draw();
  } catch (const std::exception& e) {
    Log::Exception(e.what(), "OnGUI");
  } catch (...) {
    Log::Exception("unknown exception", "OnGUI");
  }
  EndPass();
}

void GUI::RunPass() {
  Scene* scene = Scene::TryActive();
  // Drawers are gathered before the first OnGUI, so drawing code may add objects without upsetting
  // the walk; new ones get their turn in the next pass. Without a scene the pass still runs and
  // publishes an empty record.
  std::vector<std::pair<Ref<Component>, GUIDrawer*>> drawers;
  if (scene != nullptr) {
    for (int i = 0; i < scene->rootCount(); ++i) Collect(scene->GetRoot(i), drawers);
  }
  RunPass([&] {
    for (auto& [component, drawer] : drawers) {
      // Checked again because an earlier drawer in this pass may have disabled or destroyed this
      // one.
      if (!component || !component->isActiveAndEnabled()) continue;
      // Caught per drawer, so one failing component does not keep the rest from drawing.
      try {
        drawer->OnGUI();
      } catch (const std::exception& e) {
        Log::Exception(e.what(), "OnGUI of " + component->name());
      } catch (...) {
        Log::Exception("unknown exception", "OnGUI of " + component->name());
      }
    }
  });
}

// A selection grid is found by any of its item captions. The pointer is good until the next pass
// ends or Reset is called.
const GUIControl* GUI::Find(std::string_view text, std::optional<GUIControl::Kind> kind) {
  for (const auto& c : last_) {
    if (kind.has_value() && c.kind != *kind) continue;
    if (c.text == text || std::find(c.items.begin(), c.items.end(), text) != c.items.end())
      return &c;
  }
  return nullptr;
}

void GUI::Click(std::string_view text) {
  intents().clicks.emplace_back(text);
}
void GUI::Type(int textFieldIndex, std::string text) {
  // A later value for the same index replaces the earlier one, whereas clicks pile up.
  intents().typed[textFieldIndex] = std::move(text);
}
void GUI::Slide(int sliderIndex, float value) {
  intents().slid[sliderIndex] = value;
}
void GUI::Scroll(int scrollViewIndex, Vector2 position) {
  intents().scrolled[scrollViewIndex] = position;
}

void GUI::Reset() {
  intents() = Intents();
  theSkin() = GUISkin();
  current_.clear();
  last_.clear();
  color_ = Color::white;
  enabled_ = false;
}

}  // namespace engine
