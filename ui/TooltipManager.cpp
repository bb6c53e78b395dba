/*
 * Owns the two tooltip layers and decides which one a request goes to, where its frame lands and
 * what a link in a text opens. Init copies both layers from the template and measures the screen
 * limits used by all placement here. Open replaces whatever shows, while OpenFromTooltip adds a
 * second tooltip over the first. A request that cannot be shown goes back to the pool. Links are
 * made and parsed here as a prefix, an "@" and an id.
 */
#include "ui/TooltipManager.h"

#include <charconv>

#include "base/GlobalData.h"
#include "base/SceneInstance.h"
#include "data/SkillInfoManager.h"
#include "engine/app/Screen.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/UICamera.h"
#include "kvl/data/Format.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/Tooltip_Card.h"
#include "ui/Tooltip_Equipment.h"
#include "ui/UI_Skill.h"

using engine::Vector3;

namespace {

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text has to be a number that fits an int: "12" passes, while "12a", an empty text
  // and an overflowing value give none.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// The part after the first "@" (the link's id), or none.
std::optional<std::string_view> LinkId(std::string_view url) {
  const size_t at = url.find('@');
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = url.substr(at + 1);
  // A further "@" ends the id, so "x@12@3" gives "12".
  const size_t next = rest.find('@');
  return next == std::string_view::npos ? rest : rest.substr(0, next);
}

}  // namespace

TooltipManager::~TooltipManager() = default;

TooltipManager* TooltipManager::Instance() {
  return FindSceneInstance(_instance, "TooltipManager instancing failed!");
}

void TooltipManager::Awake() {
  _instance = this;
}

void TooltipManager::Start() {
  // Only a root object can be kept across scene loads; a child lives as long as its parent.
  if (gameObject().parent() == nullptr) gameObject().DontDestroyOnLoad();
}

void TooltipManager::OnDestroy() {
  // Only the registered manager clears the pointer, so destroying a duplicate does not unregister
  // the current one.
  if (_instance.get() == this) _instance = nullptr;
}

void TooltipManager::Init() {
  if (mIsInit) return;
  // Set before the load, so a failed load is not tried again on a later call.
  mIsInit = true;
  auto* tmpl = engine::Resources::Load<engine::GameObject>(Tooltip::kTemplatePath);
  if (tmpl == nullptr) {
    engine::Log::Warning(KVL::Format("TooltipManager: no template at {0}; tooltips stay off",
                                     Tooltip::kTemplatePath));
    return;
  }
  engine::GameObject* parent = m_CommonRoot ? m_CommonRoot.get() : &gameObject();
  auto make = [&]() -> Tooltip* {
    engine::GameObject& copy = engine::Instantiate(*tmpl, &parent->transform());
    copy.set_layer(parent->layer());
    return copy.GetComponent<Tooltip>();
  };
  mTooltip = make();
  mTooltip2 = make();
  // Raised by 100 in depth and render queue, so a tooltip opened from a link covers the one it
  // came from.
  if (mTooltip2) mTooltip2->Init(100, 100);
  if (!mTooltip) return;
  // Stretches the two roots, so it has to come before their sizes are read below.
  mTooltip->Init(0, 0);
  UIWidget* root = mTooltip->m_MainRoot.get();
  UIWidget* safe = mTooltip->m_RootSafe.get();
  if (root == nullptr || safe == nullptr) return;
  mfHalfScreenHeight = static_cast<float>(root->height() / 2);
  // This comes to half the safe width: with a root of 1440 and a safe root of 1340 it is 720 - 50
  // = 670. The height above has no such inset.
  mfHalfScreenWidth = static_cast<float>(root->width() / 2) -
                      static_cast<float>(root->width() - safe->width()) * 0.5f;
  // Screen pixels per UI unit: 2880 pixels over a 1440 unit root give 2. MoveOnTouch divides by
  // it.
  fScreenRatioWidth =
      static_cast<float>(engine::Screen::width()) / static_cast<float>(root->width());
  fScreenRatioHeight =
      static_cast<float>(engine::Screen::height()) / static_cast<float>(root->height());
  // The limits are centred on zero, matching the local positions that placement assigns to frames.
  mScreenSize.SetMinMax({-mfHalfScreenWidth, -mfHalfScreenHeight, 0.0f},
                        {mfHalfScreenWidth, mfHalfScreenHeight, 0.0f});
}

// ---- opening and closing ----

void TooltipManager::Open(std::unique_ptr<TooltipProperty> property,
                          std::function<void()> closeCallback) {
  if (property == nullptr) return;
  if (!mTooltip) {
    TooltipProperty::PUSH(std::move(property));
    return;
  }
  // The layers reuse their frames, so the old request has to be gone before the new one fills its
  // frame.
  Close();
  if (!mTooltip->Create(property, std::move(closeCallback))) {
    mTooltip->Close();
    // Create takes the record only when it succeeds, so it is still held here. The close callback
    // of a refused request is dropped without being run.
    TooltipProperty::PUSH(std::move(property));
  }
}

void TooltipManager::OpenFromTooltip(std::unique_ptr<TooltipProperty> property) {
  if (property == nullptr) return;
  // A second tooltip needs an open first one and a free second layer, so links go one level deep;
  // a request from the second layer is returned to the pool.
  if (!mTooltip || !mTooltip2 || !mTooltip->IsShowing() || mTooltip2->IsShowing()) {
    TooltipProperty::PUSH(std::move(property));
    return;
  }
  if (!mTooltip2->Create(property, nullptr)) {
    mTooltip2->Close();
    TooltipProperty::PUSH(std::move(property));
  }
}

void TooltipManager::Close() {
  // The second layer goes first, so the first layer's close callback runs with both layers down
  // and can open a new tooltip.
  if (mTooltip2) mTooltip2->Close();
  if (mTooltip) mTooltip->Close();
}

void TooltipManager::ShowHelpTooltip(std::string_view text, UIWidget* target_widget,
                                     engine::Transform* custom_position,
                                     eTooltipPivot custom_pivot) {
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(target_widget, {std::string(text)});
  record->SetCharacterSpacing(0.0f, 17.0f);
  record->SetFontSizes({28});
  // The pivot counts only together with a transform; without one the frame is placed by the target
  // widget or the touch.
  if (custom_position != nullptr) {
    const Vector3 at = custom_position->position();
    record->SetCustomPosition(at.x, at.y, at.z, custom_pivot);
  }
  Open(std::move(record));
}

// ---- links ----

std::string TooltipManager::MakeSkillTagTooltip(std::string_view text, eFUNCTION_TYPE function) {
  return KVL::Format("[url={0}@{1}]{2}[/url]", SKILLTAG_TOOLTIP_URL_PREFIX, ToName(function), text);
}

std::string TooltipManager::MakeSkillTooltip(std::string_view text, int skillIdn) {
  return KVL::Format("[url={0}@{1}][u]{2}[/u][/url]", SKILL_TOOLTIP_URL_PREFIX, skillIdn, text);
}

std::string TooltipManager::MakeFunctionTooltip(eFUNCTION_TYPE function) {
  const std::string name(ToName(function));
  // The shown text is looked up under a key built from the function's name, and the same name
  // serves as the link's id.
  return KVL::Format("[url=skilltag@{0}]{1}[/url]", name,
                     GlobalData::GetLocalizeText("Battle_Text_Func_" + name));
}

std::optional<TooltipManager::Link> TooltipManager::ParseLink(std::string_view url) {
  Link link{Link::Kind::Equip, {}, 0};
  // The first matching prefix wins, so a prefix that another one starts with has to be tested
  // after the longer one.
  if (url.starts_with(EQUIP_TOOLTIP_URL_PREFIX)) {
    link.kind = Link::Kind::Equip;
  } else if (url.starts_with(CARD_TOOLTIP_URL_PREFIX)) {
    link.kind = Link::Kind::Card;
  } else if (url.starts_with(SKILLTAG_TOOLTIP_URL_PREFIX)) {
    link.kind = Link::Kind::SkillTag;
  } else if (url.starts_with(SKILL_TOOLTIP_URL_PREFIX)) {
    link.kind = Link::Kind::Skill;
  } else {
    return std::nullopt;
  }
  const std::optional<std::string_view> id = LinkId(url);
  if (!id) return std::nullopt;
  link.id = std::string(*id);
  // A skill tag is known by its name; the other kinds need a whole number, and a link without one
  // is refused.
  if (link.kind != Link::Kind::SkillTag) {
    const std::optional<int> number = ParseInt(*id);
    if (!number) return std::nullopt;
    link.number = *number;
  }
  return link;
}

// Turns a link into a request of the matching kind and opens it. A true result means the link was
// understood, not that a tooltip shows, since either open method may still send the request back
// to the pool.
bool TooltipManager::OpenFromText(std::string_view url, UIWidget* clickedWidget,
                                  Vector3 clickedPosition, bool usePosition, bool fromTooltip) {
  const std::optional<Link> link = ParseLink(url);
  if (!link) return false;
  std::unique_ptr<TooltipProperty> record;
  switch (link->kind) {
    case Link::Kind::Equip: {
      auto equip = TooltipProperty::POP<Tooltip_Equipment>();
      equip->Setup(link->number, 0, 0, nullptr, clickedWidget);
      record = std::move(equip);
      break;
    }
    case Link::Kind::Card: {
      auto card = TooltipProperty::POP<Tooltip_Card>();
      card->Setup(link->number, nullptr, clickedWidget);
      record = std::move(card);
      break;
    }
    case Link::Kind::SkillTag: {
      std::string text = SkillInfoManager::GetTagDescription(link->id);
      // Checked before a record is taken from the pool, so there is none to give back.
      if (text.empty()) return false;
      auto tag = TooltipProperty::POP<TooltipDynamicTextProperty>();
      tag->Setup(clickedWidget, {std::move(text)});
      record = std::move(tag);
      break;
    }
    case Link::Kind::Skill: {
      const SkillInfo* skill = SkillInfoManager::Instance().GetInfoByIntKey(link->number);
      if (!skill) return false;
      record = UI_Skill::GetSkillTooltipProperty(skill, clickedWidget);
      break;
    }
  }
  // Replaces placement by the clicked widget with the Auto pivot, which ends in MoveOnTouch.
  if (usePosition)
    record->SetCustomPosition(clickedPosition.x, clickedPosition.y, clickedPosition.z,
                              eTooltipPivot::Auto);
  if (fromTooltip) {
    OpenFromTooltip(std::move(record));
  } else {
    Open(std::move(record));
  }
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  return true;
}

// ---- placement ----

engine::Bounds TooltipManager::BoundsAt(UIWidget& frame, float x, float y) const {
  // With a layer the size comes from the frame's calculated bounds; the fallback uses its plain
  // width and height.
  if (mTooltip) return mTooltip->GetBoundsByInputPosition(frame, x, y);
  engine::Bounds b;
  b.SetMinMax({x, y - static_cast<float>(frame.height()), 0.0f},
              {x + static_cast<float>(frame.width()), y, 0.0f});
  return b;
}

// Shifts the top-left corner by as much as the frame sticks out past a limit: a left edge at -700
// against -670 moves x by 30. The bounds are taken once, so each test sees the frame where it was
// on entry.
void TooltipManager::AdjustInnerPositionOnScreen(UIWidget& frame, float& x, float& y) {
  const engine::Bounds b = BoundsAt(frame, x, y);
  const Vector3 lo = b.min(), hi = b.max();
  const Vector3 slo = mScreenSize.min(), shi = mScreenSize.max();
  if (lo.x < slo.x) x += slo.x - lo.x;
  if (lo.y < slo.y) y += slo.y - lo.y;
  if (hi.x > shi.x) x -= hi.x - shi.x;
  if (hi.y > shi.y) y -= hi.y - shi.y;
}

void TooltipManager::MoveOnWidget(UIWidget& frame, UIWidget& clickedWidget) {
  const float fw = static_cast<float>(frame.width()), fh = static_cast<float>(frame.height());
  const engine::Transform* root = m_Root ? &m_Root->transform() : nullptr;
  const engine::Bounds c = clickedWidget.CalculateBounds(root);
  const Vector3 slo = mScreenSize.min(), shi = mScreenSize.max();
  // Above the widget if the frame fits there, otherwise hanging from its bottom edge. With a
  // widget from 240 to 300, a 200 high frame and a limit of 480, the top would be 500, so y
  // becomes 240 and the frame reaches down to 40.
  float y = c.max().y + fh < shi.y ? c.max().y + fh : c.min().y;
  float x = c.center.x - fw * 0.5f;
  if (x < slo.x) x = slo.x;
  if (x + fw > shi.x) x = shi.x - fw;
  AdjustInnerPositionOnScreen(frame, x, y);
  engine::Transform& t = frame.transform();
  t.set_localPosition({x, y, t.localPosition().z});
}

void TooltipManager::MoveOnTouch(UIWidget& frame) {
  const float fh = static_cast<float>(frame.height());
  // Converts pixels counted from the screen's corner to units counted from its centre. At 2 pixels
  // per unit and a half width of 720, a touch at x 2160 gives 360. Init has to have set the ratios
  // before this.
  float px = UICamera::mPressingTooltipTouchPos.x / fScreenRatioWidth - mfHalfScreenWidth;
  float py = UICamera::mPressingTooltipTouchPos.y / fScreenRatioHeight - mfHalfScreenHeight;
  engine::Bounds b = BoundsAt(frame, px, py);
  const Vector3 slo = mScreenSize.min(), shi = mScreenSize.max();
  // Lifts the frame by its height when there is room, so that its bottom edge is on the touch. The
  // box moves along with py, because the tests below have to see the lifted frame.
  if (b.max().y + fh < shi.y) {
    b.center.y += fh;
    py += fh;
  }
  const Vector3 lo = b.min(), hi = b.max();
  if (lo.x < slo.x) px += px - lo.x;
  if (lo.y < slo.y) py += py - lo.y;
  // The difference is the frame's width, so the frame flips to the other side of the touch: at x
  // 600 with width 200 and a limit of 720, x becomes 400 and the right edge sits on the touch.
  if (hi.x > shi.x) px += px - hi.x;
  if (hi.y > shi.y) py += py - hi.y;
  // A flipped frame can still cross the opposite limit, so the result is pulled inside once more.
  AdjustInnerPositionOnScreen(frame, px, py);
  engine::Transform& t = frame.transform();
  t.set_localPosition({px, py, t.localPosition().z});
}
