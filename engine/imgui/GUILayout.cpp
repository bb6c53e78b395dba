/*
 * Places controls automatically by keeping a stack of groups, each with a cursor for its next
 * control. A control call asks Next for a rectangle at the top group's cursor, which moves the
 * cursor on, and hands it to the matching GUI call to be recorded. Begin calls push a group and
 * End calls pop it, so they must nest properly. The stack is static and is emptied at the start of
 * each GUI pass.
 */
#include "engine/imgui/GUILayout.h"

#include <algorithm>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/imgui/GUI.h"

namespace engine {

namespace {

constexpr float kSpacing = 4.0f;
constexpr float kCharacterWidth = 8.0f;
constexpr float kPadding = 12.0f;
constexpr float kScrollSize = 200.0f;

struct Group {
  Rect area;  // where the group may place controls
  bool horizontal;
  Vector2 cursor;  // the next control's top-left
  // Leaves out the gap after the last control; Pop uses it as the size of the finished group.
  Vector2 extent;  // how far controls have reached, from the group's top-left
  // Which End call may close the group; Pop compares it.
  enum class End { Group, Area, Scroll } ends = End::Group;
};

std::vector<Group>& groups() {
  static std::vector<Group> g;
  return g;
}

// Makes the root group, a vertical one covering the screen, when first needed in a pass. The
// reference points into the vector, so a Push may invalidate it.
Group& Top() {
  auto& g = groups();
  if (g.empty()) {
    g.push_back(
        {Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
         false,
         {},
         {}});
  }
  return g.back();
}

float TextWidth(std::string_view text) {
  size_t characters = 0;
  // Counts UTF-8 characters by skipping continuation bytes. "LoginServer" has 11, giving 11 * 8 +
  // 12 = 100.
  for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return static_cast<float>(characters) * kCharacterWidth + kPadding;
}

// Advances the group past a block of that size placed at its cursor.
void Advance(Group& g, float width, float height) {
  const Vector2 at = g.cursor;
  // The extent is taken before spacing is added. Blocks 108, 100 and 50 wide in a row reach 108 +
  // 4 + 100 + 4 + 50 = 266.
  g.extent.x = std::max(g.extent.x, at.x - g.area.x + width);
  g.extent.y = std::max(g.extent.y, at.y - g.area.y + height);
  if (g.horizontal) {
    g.cursor.x += width + kSpacing;
  } else {
    g.cursor.y += height + kSpacing;
  }
}

void Push(const Rect& area, bool horizontal, Group::End ends) {
  groups().push_back({area, horizontal, {area.x, area.y}, {}, ends});
}

void Pop(Group::End expected, const char* what) {
  auto& g = groups();
  // The size test protects the root group, which no End call may pop. On a mismatch the stack
  // stays as it was.
  if (g.size() < 2 || g.back().ends != expected) {
    Log::Error(std::string("GUILayout.") + what + " does not match its Begin");
    return;
  }
  // A copy, because pop_back destroys the group that is still needed below.
  const Group done = g.back();
  g.pop_back();
  // A nested group takes up room in its parent once its size is known. An area sits at its own
  // place and takes none, and a scroll view was already counted when it began.
  if (expected == Group::End::Group) Advance(g.back(), done.extent.x, done.extent.y);
}

}  // namespace

void GUILayout::BeginPass() {
  // Groups left open by an earlier pass are dropped, and the next root takes the screen size of
  // that moment.
  groups().clear();
}

// minWidth matters in horizontal groups alone; a vertical group hands out the width left to its
// right edge. Options come last and override both, and of two options of one kind the later wins.
Rect GUILayout::Next(std::string_view text, Options options, float minWidth) {
  Group& g = Top();
  float width =
      g.horizontal ? std::max(TextWidth(text), minWidth) : g.area.width - (g.cursor.x - g.area.x);
  float height = GUI::skin().label().fixedHeight;
  for (const auto& o : options) {
    if (o.kind == GUILayoutOption::Kind::Width) width = o.value;
    if (o.kind == GUILayoutOption::Kind::Height) height = o.value;
  }
  const Rect rect(g.cursor.x, g.cursor.y, width, height);
  Advance(g, width, height);
  return rect;
}

void GUILayout::Label(std::string_view text, Options options) {
  GUI::Label(Next(text, options), text);
}
void GUILayout::Box(std::string_view text, Options options) {
  GUI::Box(Next(text, options), text);
}
bool GUILayout::Button(std::string_view text, Options options) {
  return GUI::Button(Next(text, options), text);
}

bool GUILayout::Toggle(bool value, std::string_view text, Options options) {
  return GUI::Toggle(Next(text, options, TextWidth(text) + 16.0f), value, text);
}

std::string GUILayout::TextField(std::string_view text, Options options) {
  return GUI::TextField(Next(text, options, 60.0f), text);
}

float GUILayout::HorizontalSlider(float value, float leftValue, float rightValue, Options options) {
  return GUI::HorizontalSlider(Next({}, options, 100.0f), value, leftValue, rightValue);
}

int GUILayout::SelectionGrid(int selected, std::span<const std::string> items, int xCount,
                             Options options) {
  float width = 0.0f;
  for (const auto& item : items) width = std::max(width, TextWidth(item));
  const int columns = std::max(xCount, 1);
  // Rounds up: 3 items in 2 columns make (3 + 2 - 1) / 2 = 2 rows. An xCount below 1 counts as one
  // column, and an empty grid keeps the height of one row.
  const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
  std::vector<GUILayoutOption> sized = {
      Width(width * columns), Height(GUI::skin().button().fixedHeight * std::max(rows, 1))};
  sized.insert(sized.end(), options.begin(), options.end());
  Group& g = Top();
  // The default size makes each column as wide as the longest caption needs. This replaces Next,
  // whose width would come from a single text.
  Rect rect(g.cursor.x, g.cursor.y, sized[0].value, sized[1].value);
  for (const auto& o : options) {
    if (o.kind == GUILayoutOption::Kind::Width) rect.width = o.value;
    if (o.kind == GUILayoutOption::Kind::Height) rect.height = o.value;
  }
  Advance(g, rect.width, rect.height);
  return GUI::SelectionGrid(rect, selected, items, xCount);
}

// Moves the cursor but not the extent, so space after the last control does not enlarge the group.
void GUILayout::Space(float pixels) {
  Group& g = Top();
  if (g.horizontal) {
    g.cursor.x += pixels;
  } else {
    g.cursor.y += pixels;
  }
}

void GUILayout::BeginHorizontal() {
  Group& g = Top();
  // The new group gets what is left of the parent, from its cursor to its far corner. The parent's
  // cursor stays put until the matching End advances it by the extent actually used.
  Push(Rect(g.cursor.x, g.cursor.y, g.area.xMax() - g.cursor.x, g.area.yMax() - g.cursor.y), true,
       Group::End::Group);
}

void GUILayout::EndHorizontal() {
  Pop(Group::End::Group, "EndHorizontal");
}

void GUILayout::BeginVertical() {
  Group& g = Top();
  // In a row the rest of the width may be wanted by later neighbours, so a column there gets a
  // fixed 200.
  const float width = g.horizontal ? 200.0f : g.area.xMax() - g.cursor.x;
  Push(Rect(g.cursor.x, g.cursor.y, width, g.area.yMax() - g.cursor.y), false, Group::End::Group);
}

void GUILayout::EndVertical() {
  Pop(Group::End::Group, "EndVertical");
}

void GUILayout::BeginArea(const Rect& screenRect) {
  // Makes sure the root exists beneath the area. Otherwise the area would be the bottom group and
  // Pop would refuse to close it.
  Top();
  Push(screenRect, false, Group::End::Area);
}

void GUILayout::EndArea() {
  Pop(Group::End::Area, "EndArea");
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, Options options) {
  Group& g = Top();
  Rect rect(g.cursor.x, g.cursor.y, kScrollSize, kScrollSize);
  if (!g.horizontal) rect.width = g.area.xMax() - g.cursor.x;
  for (const auto& o : options) {
    if (o.kind == GUILayoutOption::Kind::Width) rect.width = o.value;
    if (o.kind == GUILayoutOption::Kind::Height) rect.height = o.value;
  }
  // Must come before Push, which can reallocate the stack and leave g dangling.
  Advance(g, rect.width, rect.height);
  // The contents may run as far down as they like; the recorder keeps them all.
  const Vector2 position = GUI::BeginScrollView(rect, scrollPosition, Rect(0, 0, rect.width, 1e6f));
  // Contents are laid out from (0, 0) in the view's own space; the offset GUI::BeginScrollView
  // pushed carries them to the screen.
  Push(Rect(0, 0, rect.width, 1e6f), false, Group::End::Scroll);
  return position;
}

void GUILayout::EndScrollView() {
  Pop(Group::End::Scroll, "EndScrollView");
  GUI::EndScrollView();
}

}  // namespace engine
