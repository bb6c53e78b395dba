#pragma once
// ShowOutline: what a page or popup shows, read from its widgets' own state, one line per thing a
// player sees, as a reader of qvr-client --show or a route's expect step sees it.
//
// What is listed: an object a player can see (UIPath::IsShown), which is active, is not drawn
// transparent by its own alpha or an inherited one (a panel faded to 0 hides all it holds), and
// does not lie wholly outside a panel that clips it (a list's rows scrolled away, a recycling
// list's parked template row); of such an object, only the components that are on and visible.
// The one exception is a loader's picture, which is faded in from transparent: shown as "none"
// while it loads. A route's expect and tap steps look for the shown object of a path first.
//
//   show: UI_Menu/PointTable/1.Point/Text "15,700"           a label's text (markup stripped)
//   show: PAGE_Main/BottomIcons/Btn_Shop (button)            an object with a collider that is on
//   show: PAGE_Main/Points/Gold/Icon sprite Main/icon_gold   a sprite by atlas (when it has one)
//                                                            and name; "grey" or "tint #RRGGBB"
//                                                            when not white
//   show: PAGE_Main/Banner/Image picture banner_7            a texture by the picture it shows;
//                                                            "none" while it loads or has none
//   show: .../Slot_3/Card/UI_CardMiddle card 101 grade 3 level 5    a card widget ("level ???"
//                                                            when hidden; a piece "x4" for level)
//   show: .../Reward/UI_GameItem item 300 x5                 a game item ("x?" a random count)
//   show: .../Weapon/UI_Equip equip 70 +2                    an equipment piece and its upgrade
//   show: .../Skills/UI_Skill skill 1001                     a skill ("skill none": the mark)
//   show: .../HP gauge 0.42                                  a progress bar or slider
//   show: CLParticleCamera/EffectLayer0/UI_GetItem/Act effect UI_GetItem/Act   a playing emitter
//
// Inside a card, item, equipment or skill widget its sprites are left to the widget's own line.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class ShowOutline {
 public:
  // The text the object's label shows; none when it has no label, or the label is off, empty or
  // transparent.
  static std::optional<std::string> VisibleText(engine::GameObject& object);
  // What the object itself shows, each as its line says it after the path ("\"TEXT\"",
  // "(button)", "sprite Main/icon_gold", ...).
  static std::vector<std::string> Things(engine::GameObject& object);
  // One line per thing shown under `root` (included), paths from root's name.
  static std::vector<std::string> Lines(engine::GameObject& root);
  // Why a shown text is a string the client lacks: it reads as a string-table key, or still holds
  // a "{0}" to fill; none for a text a player can read.
  static std::optional<std::string> MissingString(std::string_view text);
};

// qvr-client --show: each page's or popup's outline once it has settled (a moment after it began),
// while it is still open; a page's with the shell's menu bar over it, and the effects playing.
class ShowSchedule {
 public:
  // `out`: where outlines are printed; none: they are only checked.
  explicit ShowSchedule(std::ostream* out) : out_(out) {}
  void Begun(const std::string& name, int frame) { pending_.emplace_back(name, frame); }
  // A toast's text as it begins ("toast: TEXT"); a missing string among them is answered by the
  // next Frame.
  void Toast(std::string_view text);
  // Once per frame, after the tick; with frame -1 at the end of the run, every one still open.
  // Answers the lines shown in this frame whose text is a missing string, each with why.
  std::vector<std::string> Frame(engine::Scene& scene, int frame);

 private:
  std::ostream* out_;
  std::vector<std::pair<std::string, int>> pending_;  // name, the frame it began in
  std::vector<std::string> missingToasts_;
};
