#include "app/main/ShowOutline.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "engine/ui/UIConstants.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPath.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/YarrowText.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "fx/CLParticleCamera.h"
#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLParticleSystem.h"
#include "ui/UI_Card.h"
#include "ui/UI_CardPiece.h"
#include "ui/UI_Equip.h"
#include "ui/UI_GameItem.h"
#include "ui/UI_Skill.h"

namespace {

// Frames after its begin that a page or popup is given to settle: its opening animation ends. Fewer
// than a route waits before it taps, so that a route's screens are shown before they close.
constexpr int kSettleFrames = 15;

bool Visible(UIRect* rect) {
  return rect == nullptr ||
         rect->CalculateFinalAlpha(engine::Time::frameCount()) > UIConstants::kInvisibleAlpha;
}

bool Visible(UIWidget* widget) {
  return widget != nullptr && widget->isActiveAndEnabled() && widget->isVisible();
}

int Byte(float channel) {
  return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// " grey" for a colour without hue darker than white, " tint #RRGGBB" for any other but white.
std::string Tint(const engine::Color& color) {
  const int r = Byte(color.r), g = Byte(color.g), b = Byte(color.b);
  if (r == 255 && g == 255 && b == 255) return {};
  if (r == g && g == b) return " grey";
  char text[16];
  std::snprintf(text, sizeof text, " tint #%02X%02X%02X", r, g, b);
  return text;
}

// The common widget that the object is (a card, an item, equipment, a skill) or lies inside.
bool IsCommonWidget(const engine::GameObject& object) {
  return object.GetComponent<UI_Card>() != nullptr ||
         object.GetComponent<UI_GameItem>() != nullptr ||
         object.GetComponent<UI_Equip>() != nullptr || object.GetComponent<UI_Skill>() != nullptr;
}

bool InsideCommonWidget(const engine::GameObject& object) {
  for (const engine::GameObject* up = object.parent(); up != nullptr; up = up->parent()) {
    if (IsCommonWidget(*up)) return true;
  }
  return false;
}

std::string CardLine(UI_Card& card) {
  if (card.CardIDN() == 0) return "card none";
  std::string line =
      "card " + std::to_string(card.CardIDN()) + " grade " + std::to_string(card.ShownGrade());
  if (auto* piece = dynamic_cast<UI_CardPiece*>(&card))
    return line + " x" + std::to_string(piece->PieceCount());
  const int level = card.ShownLevel();
  return line + " level " +
         (level == UI_Card::kHiddenLevel ? std::string("???") : std::to_string(std::max(level, 0)));
}

std::string ItemLine(const UI_GameItem& item) {
  if (item.GameItemIDN() == 0) return "item none";
  std::string line = "item " + std::to_string(item.GameItemIDN());
  if (item.Count() == UI_GameItem::kRandomCount) return line + " x?";
  return item.Count() > 0 ? line + " x" + std::to_string(item.Count()) : line;
}

// The widget's line, with the grey or tint of its root widget (greying colours every widget of it).
void CommonWidget(engine::GameObject& object, std::vector<std::string>& things) {
  const auto add = [&](UIWidget* root, std::string line) {
    if (!Visible(root)) return;
    things.push_back(line + Tint(root->color()));
  };
  if (auto* card = object.GetComponent<UI_Card>(); card != nullptr && card->isActiveAndEnabled()) {
    add(card->m_RootWidget.get(), CardLine(*card));
  }
  if (auto* item = object.GetComponent<UI_GameItem>();
      item != nullptr && item->isActiveAndEnabled()) {
    add(item->m_RootWidget.get(), ItemLine(*item));
  }
  if (auto* equip = object.GetComponent<UI_Equip>();
      equip != nullptr && equip->isActiveAndEnabled()) {
    add(equip->m_RootWidget.get(), equip->EquipmentIDN() == 0
                                       ? std::string("equip none")
                                       : "equip " + std::to_string(equip->EquipmentIDN()) + " +" +
                                             std::to_string(equip->UpgradeValue()));
  }
  if (auto* skill = object.GetComponent<UI_Skill>();
      skill != nullptr && skill->isActiveAndEnabled()) {
    add(skill->m_RootWidget.get(), skill->Skill() == nullptr
                                       ? std::string("skill none")
                                       : "skill " + std::to_string(skill->Skill()->IDN));
  }
}

// A sprite by its atlas and name; by its name alone while no atlas is given (the skin's atlases
// come with the downloaded bundles). A name its atlas lacks draws nothing: said, since a player
// would see a gap.
void Sprite(engine::GameObject& object, std::vector<std::string>& things) {
  auto* sprite = object.GetComponent<UISprite>();
  if (!Visible(sprite) || sprite->spriteName().empty()) return;
  std::string line = "sprite ";
  if (sprite->atlas() != nullptr) line += sprite->atlas()->name() + "/";
  line += sprite->spriteName();
  if (sprite->atlas() != nullptr && !sprite->hasContent()) line += " (not in the atlas)";
  things.push_back(line + Tint(sprite->color()));
}

// A loader's picture is faded in from transparent: while it loads it is shown as none when its
// widget's parents are visible.
void Picture(engine::GameObject& object, std::vector<std::string>& things) {
  auto* texture = object.GetComponent<UITexture>();
  if (texture == nullptr || !texture->isActiveAndEnabled()) return;
  auto* loader = object.GetComponent<WQYarrow_ImageLoader>();
  if (loader != nullptr && loader->isActiveAndEnabled() && loader->IsSetup()) {
    if (!Visible(texture->parent())) return;
    engine::Texture* shown = loader->GetTexture();
    std::string name = loader->IsDownloading() || shown == nullptr ? std::string("none")
                       : !loader->ImageTag().empty()               ? loader->ImageTag()
                                                                   : shown->name();
    if (name.empty()) name = "(unnamed)";
    things.push_back("picture " + name + Tint(texture->color()));
    return;
  }
  if (!Visible(texture) || texture->mainTexture() == nullptr) return;
  const std::string& name = texture->mainTexture()->name();
  things.push_back("picture " + (name.empty() ? std::string("(unnamed)") : name) +
                   Tint(texture->color()));
}

void Gauge(engine::GameObject& object, std::vector<std::string>& things) {
  auto* bar = object.GetComponent<UIProgressBar>();
  if (bar == nullptr || !bar->isActiveAndEnabled()) return;
  if (!Visible(bar->foregroundWidget.get()) && !Visible(bar->backgroundWidget.get())) return;
  char text[32];
  std::snprintf(text, sizeof text, "gauge %.2f", bar->value());
  things.emplace_back(text);
}

void Effect(engine::GameObject& object, std::vector<std::string>& things) {
  auto* emitter = object.GetComponent<CLEmitter>();
  if (emitter == nullptr || !emitter->isActiveAndEnabled() || !emitter->Playing()) return;
  CLParticleSystem* system = emitter->ParticleSystem();
  if (system == nullptr || system->Invisible) return;
  // A clone plays its emitter under a numbered name.
  std::string name = object.name();
  if (const size_t clone = name.find(CLParticleCamera::EMITTER_CLONE_SUFFIX);
      clone != std::string::npos)
    name.resize(clone);
  things.push_back("effect " + system->gameObject().name() + "/" + name);
}

// A collider that is on is a button only where the hit test lets a touch reach it: not under a
// transparent widget (a menu bar button faded out for its page stays in place).
bool TakesTouches(engine::GameObject& object) {
  auto* box = object.GetComponent<engine::BoxCollider>();
  if (box == nullptr || !box->isActiveAndEnabled()) return false;
  UIRect* rect = object.GetComponent<UIWidget>();
  if (rect == nullptr) rect = object.GetComponentInParent<UIRect>();
  return Visible(rect);
}

// The object's own lines, after its path.
std::vector<std::string> Own(engine::GameObject& object, bool inWidget) {
  std::vector<std::string> things;
  if (!UIPath::IsShown(object)) {
    // A loader's picture is faded in from transparent: its only line while it loads.
    if (UIPath::ClippedBy(object) == nullptr) Picture(object, things);
    return things;
  }
  if (const std::optional<std::string> text = ShowOutline::VisibleText(object))
    things.push_back("\"" + *text + "\"");
  if (TakesTouches(object)) things.emplace_back("(button)");
  CommonWidget(object, things);
  if (!inWidget) Sprite(object, things);
  Picture(object, things);
  Gauge(object, things);
  Effect(object, things);
  return things;
}

void Walk(engine::GameObject& object, const std::string& path, bool inWidget,
          std::vector<std::string>& lines) {
  if (!object.activeInHierarchy()) return;
  for (const std::string& thing : Own(object, inWidget))
    lines.push_back("show: " + path + " " + thing);
  const bool widget = inWidget || IsCommonWidget(object);
  for (int c = 0; c < object.childCount(); ++c) {
    engine::GameObject& child = object.GetChild(c);
    Walk(child, path + "/" + child.name(), widget, lines);
  }
}

bool KeyCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

}  // namespace

std::optional<std::string> ShowOutline::VisibleText(engine::GameObject& object) {
  if (!object.activeInHierarchy()) return std::nullopt;
  auto* label = object.GetComponent<UILabel>();
  if (label == nullptr || !label->isActiveAndEnabled() || !label->isVisible()) return std::nullopt;
  std::string text = YarrowText::StripSymbols(label->text());
  if (text.empty()) return std::nullopt;
  return text;
}

std::vector<std::string> ShowOutline::Things(engine::GameObject& object) {
  if (!object.activeInHierarchy()) return {};
  return Own(object, InsideCommonWidget(object));
}

std::vector<std::string> ShowOutline::Lines(engine::GameObject& root) {
  std::vector<std::string> lines;
  Walk(root, root.name(), InsideCommonWidget(root), lines);
  return lines;
}

std::optional<std::string> ShowOutline::MissingString(std::string_view text) {
  // A placeholder left unfilled: "{" digits "}".
  for (size_t open = text.find('{'); open != std::string_view::npos;
       open = text.find('{', open + 1)) {
    size_t end = open + 1;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) ++end;
    if (end > open + 1 && end < text.size() && text[end] == '}')
      return "it still holds " + std::string(text.substr(open, end - open + 1));
  }
  // A key: one word of letters, digits and underscores, with an underscore between two of its
  // parts ("Notice_Maintenance_Title", "_wt_banner_1"), which no text a player reads is.
  std::string_view word = text;
  if (word.starts_with('_')) word.remove_prefix(1);
  const bool keyShaped = !word.empty() &&
                         std::isalpha(static_cast<unsigned char>(word.front())) != 0 &&
                         std::all_of(word.begin(), word.end(), KeyCharacter) &&
                         word.find('_') != std::string_view::npos && word.back() != '_';
  if (keyShaped) return "it reads as a string-table key";
  return std::nullopt;
}

void ShowSchedule::Toast(std::string_view text) {
  const std::string shown = YarrowText::StripSymbols(text);
  if (shown.empty()) return;
  const std::string line = "toast: \"" + shown + "\"";
  if (out_ != nullptr) *out_ << line << std::endl;
  if (const std::optional<std::string> why = ShowOutline::MissingString(shown))
    missingToasts_.push_back(line + ": " + *why);
}

std::vector<std::string> ShowSchedule::Frame(engine::Scene& scene, int frame) {
  std::vector<std::string> missing = std::move(missingToasts_);
  missingToasts_.clear();
  while (!pending_.empty() && (frame < 0 || frame - pending_.front().second >= kSettleFrames)) {
    const std::string name = std::move(pending_.front().first);
    pending_.erase(pending_.begin());
    engine::GameObject* root = UIPath::Find(scene, "**/" + name, UIPath::Objects::Active);
    if (root == nullptr) continue;
    std::vector<std::string> lines = ShowOutline::Lines(*root);
    // A page shows the shell's menu bar above it (its points, back and home buttons), by the path a
    // route reaches it by.
    if (name.starts_with("PAGE_")) {
      if (engine::GameObject* menu = UIPath::Find(scene, "**/UI_Menu", UIPath::Objects::Active)) {
        for (std::string& line : ShowOutline::Lines(*menu)) lines.push_back(std::move(line));
      }
    }
    // The effect player plays every screen's effects under its own root.
    if (CLParticleCamera* player = CLParticleCamera::Registered();
        player != nullptr && player->gameObject().activeInHierarchy()) {
      for (std::string& line : ShowOutline::Lines(player->gameObject()))
        lines.push_back(std::move(line));
    }
    for (const std::string& line : lines) {
      if (out_ != nullptr) *out_ << line << "\n";
      // A text line ends in its quoted text.
      const size_t open = line.find(" \"");
      if (open == std::string::npos || !line.ends_with('"')) continue;
      const std::string_view text = std::string_view(line).substr(open + 2, line.size() - open - 3);
      if (const std::optional<std::string> why = ShowOutline::MissingString(text))
        missing.push_back(line + ": " + *why);
    }
    if (out_ != nullptr) out_->flush();
  }
  return missing;
}
