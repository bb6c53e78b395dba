/*
 * Runs one tooltip layer from request to screen and back, and builds the template it is copied
 * from. Create lets the request fill its frame, takes ownership, sizes and then places the frame,
 * and raises the panel's alpha near the end. Close takes the layer down before it lets go of the
 * request. Init has to run first, because the manager takes its placement limits from the widgets
 * stretched there. Placement is shared: explicit pivots are worked out here, while clicked widgets
 * and touches are left to the manager.
 */
#include "ui/Tooltip.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIStretch.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipManager.h"
#include "ui/TooltipTemplateParts.h"
#include "ui/Tooltip_DynamicText.h"
#include "ui/Tooltip_Friend.h"
#include "ui/Tooltip_Profile.h"
#include "ui/Tooltip_Stamina.h"
#include "ui/Tooltip_StaticIcon.h"
#include "ui/Tooltip_UserInfo.h"

using engine::Vector3;

// The unique_ptr member rules out a generated copy constructor. A new template field has to be
// added to this list by hand, or copies of the layer lose it.
Tooltip::Tooltip(const Tooltip& other)
    : Behaviour(other),
      m_Panel(other.m_Panel),
      m_MainRoot(other.m_MainRoot),
      m_RootSafe(other.m_RootSafe),
      m_Collider(other.m_Collider),
      m_TooltipComponents(other.m_TooltipComponents) {}

Tooltip::~Tooltip() = default;

namespace {

// Sizes a layer widget to the screen as the UI root sees it now, less `insetX` on each side: the
// manager reads these sizes as soon as the layers are made, before their first frame.
void StretchToScreen(UIWidget* widget, float insetX) {
  // A missing widget and a widget without a UIStretch are both left at the size they have.
  UIStretch* stretch = widget != nullptr ? widget->GetComponent<UIStretch>() : nullptr;
  if (stretch == nullptr) return;
  stretch->borderPadding = {insetX, 0.0f};
  stretch->Stretch();
}

}  // namespace

void Tooltip::Init(int panelDepthAdd, int renderQueueAdd) {
  const engine::Vector2 units = UIRoot::ScreenSizeInUnits(GetComponentInParent<UIRoot>());
  // At least 1, since the inset is divided by this below.
  const float pixels = static_cast<float>(std::max(engine::Screen::width(), 1));
  const engine::Rect safe = engine::Screen::safeArea();
  // The wider of the two side margins is used on both sides, which keeps the safe root centred.
  // With 2400 pixels and a safe area at x 120 that is 2200 wide, the margins are 120 and 80; the
  // inset is 120 pixels, or 72 units when the root is 1440 units wide.
  const float insetPixels =
      safe.width > 0.0f ? std::max(safe.x, pixels - safe.width - safe.x) : 0.0f;
  StretchToScreen(m_MainRoot.get(), 0.0f);
  StretchToScreen(m_RootSafe.get(), std::max(insetPixels, 0.0f) * units.x / pixels);
  if (m_Collider) StretchToScreen(m_Collider->GetComponent<UIWidget>(), 0.0f);
  if (m_Panel) {
    // Added to the values the template carries, so a second Init on the same layer would raise
    // them again.
    m_Panel->set_depth(m_Panel->depth() + panelDepthAdd);
    m_Panel->startingRenderQueue += renderQueueAdd;
  }
  for (engine::Ref<TooltipFrameBase>& frame : m_TooltipComponents) {
    if (frame) frame->Clear();
  }
  // No request shows yet, so Close hands PUSH a null record here and PUSH has to accept it.
  Close();
}

bool Tooltip::Create(std::unique_ptr<TooltipProperty>& property,
                     std::function<void()> closeCallback) {
  if (property == nullptr || !property->CreateTooltip(*this)) return false;
  // Assigning over a record still held here would destroy it instead of returning it to the pool,
  // so the layer has to be closed before Create; the manager closes it or checks that it is not
  // showing. The record is stored before placement because SetCustomPosition reads it from the
  // member.
  mCurrentProperty = std::move(property);
  mCloseCallbackOnce = std::move(closeCallback);
  TooltipProperty& record = *mCurrentProperty;
  if (TooltipFrameBase* frame = record.GetTooltipFrame()) {
    const int rootWidth = m_MainRoot ? m_MainRoot->width() : 0;
    // Sizing comes before placement, which reads the frame's width and height.
    frame->Resizing(rootWidth, rootWidth, record.CustomMaxWidth(), true);
    frame->CheckInsideTooltip(false);
    frame->SetEnable();
    TooltipManager* manager = TooltipManager::Instance();
    if (record.TooltipPosition() == TooltipProperty::eTooltipPosition::Custom) {
      SetCustomPosition(*frame);
    } else if (manager != nullptr && frame->m_Frame) {
      // Without a custom position the frame goes next to the clicked widget, or to the touch point
      // when the request names no widget.
      if (UIWidget* clicked = record.ClickedWidget()) {
        manager->MoveOnWidget(*frame->m_Frame, *clicked);
      } else {
        manager->MoveOnTouch(*frame->m_Frame);
      }
    }
  }
  if (m_Panel) m_Panel->set_alpha(1.0f);
  if (m_Collider) m_Collider->set_enabled(true);
  return true;
}

void Tooltip::Close() {
  // The layer is closed before the record and the callback run: either may open a new tooltip.
  std::unique_ptr<TooltipProperty> record = std::move(mCurrentProperty);
  // A moved-from std::function is left in an unspecified state, so the member is also set to null
  // below. That way the callback runs once, even if it leads back into Close.
  std::function<void()> callback = std::move(mCloseCallbackOnce);
  mCurrentProperty = nullptr;
  mCloseCallbackOnce = nullptr;
  if (m_Collider) m_Collider->set_enabled(false);
  if (m_Panel) m_Panel->set_alpha(0.0f);
  TooltipProperty::PUSH(std::move(record));
  if (callback) callback();
}

void Tooltip::OnClickedBackground() {
  // Going through the manager closes both layers, whichever background was tapped.
  if (TooltipManager* manager = TooltipManager::Instance()) manager->Close();
}

// Only the size and depth come from the frame's present bounds; its present x and y are ignored.
// With y growing upward, a 200 by 80 frame at (10, 50) covers x 10 to 210 and y -30 to 50.
engine::Bounds Tooltip::GetBoundsByInputPosition(UIWidget& frame, float x, float y) const {
  const engine::Bounds own = frame.CalculateBounds();
  const Vector3 size = own.size();
  engine::Bounds b;
  b.SetMinMax({x, y - size.y, own.min().z}, {x + size.x, y, own.max().z});
  return b;
}

// Explicit pivots are applied as they are, without the manager's step that pulls a frame back
// inside the screen.
void Tooltip::SetCustomPosition(TooltipFrameBase& frame) {
  TooltipProperty* record = mCurrentProperty.get();
  if (record == nullptr || !frame.m_Frame) return;
  UISprite& sprite = *frame.m_Frame;
  engine::Transform& t = sprite.transform();
  const Vector3 w = record->CustomWorldPosition();
  t.set_position({w.x, w.y, t.position().z});
  using Pivot = TooltipProperty::eTooltipPivot;
  const Pivot pivot = record->CustomPivot();
  // Without a pivot the frame's top-left corner stays on the requested point.
  if (pivot == Pivot::None) return;
  if (pivot == Pivot::Auto) {
    // MoveOnTouch replaces the x and y just set with a place worked out from the touch.
    if (TooltipManager* manager = TooltipManager::Instance()) manager->MoveOnTouch(sprite);
    return;
  }
  // The shifts are in local units, so the local position is read back after the world position is
  // set. A 200 by 80 frame with pivot Bottom moves by -100 and +80, which puts the middle of its
  // bottom edge on the point.
  Vector3 local = t.localPosition();
  const float fw = static_cast<float>(sprite.width()), fh = static_cast<float>(sprite.height());
  if (pivot == Pivot::Top || pivot == Pivot::Center || pivot == Pivot::Bottom) local.x -= fw * 0.5f;
  if (pivot == Pivot::TopRight || pivot == Pivot::Right || pivot == Pivot::BottomRight)
    local.x -= fw;
  if (pivot == Pivot::Left || pivot == Pivot::Center || pivot == Pivot::Right) local.y += fh * 0.5f;
  if (pivot == Pivot::BottomLeft || pivot == Pivot::Bottom || pivot == Pivot::BottomRight)
    local.y += fh;
  t.set_localPosition(local);
}

// ---- the template ----

namespace {

using namespace template_parts;

void BuildTooltip(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root("Tooltip").Layer(kUILayer);
  UIPanel& panel = root.Add<UIPanel>();
  // The second layer adds 100 to this in Init, so it stands at 700, above the first.
  panel.set_depth(600);
  Tooltip& layer = root.Add<Tooltip>();
  layer.m_Panel = &panel;
  // The whole screen, its safe area and the catcher behind the frames (a tap on it closes the
  // tooltips) all follow the screen's size.
  const auto screenWide = [](const engine::TemplateNode& node) {
    node.Add<UIStretch>().style = UIStretch::Style::Both;
  };
  engine::TemplateNode mainRoot = Child(root, "MainRoot");
  // The size given here is only a starting value: Init stretches the widget before the manager
  // reads it.
  layer.m_MainRoot = &Widget<UIWidget>(mainRoot, 1440, 960, 0);
  screenWide(mainRoot);
  engine::TemplateNode rootSafe = Child(root, "RootSafe");
  layer.m_RootSafe = &Widget<UIWidget>(rootSafe, 1440, 960, 0);
  screenWide(rootSafe);
  engine::TemplateNode back = Child(root, "Background");
  UIWidget& backWidget = Widget<UIWidget>(back, 1440, 960, 1);
  screenWide(back);
  layer.m_Collider = &Collider(backWidget);
  // The handler is bound by name, so the string has to match the method listed in ENGINE_METHODS.
  EventDelegate::Add(back.Add<UIEventTrigger>().onClick,
                     EventDelegate(&layer, "OnClickedBackground"));

  // A reference to the layer's own list, which the frame builders below receive. FindTooltip
  // returns the first entry of the wanted type, so a second frame of the same kind would not be
  // found.
  std::vector<engine::Ref<TooltipFrameBase>>& frames = layer.m_TooltipComponents;
  engine::TemplateNode node(root.object());
  {
    auto& text =
        tooltip_parts::Frame<Tooltip_DynamicText>(root, "DynamicText", 200, 80, frames, node);
    text.m_Text = &tooltip_parts::Text(node, "Text", {30, -20, 0}, 100, 36);
  }
  {
    auto& icon =
        tooltip_parts::Frame<Tooltip_StaticIcon>(root, "StaticIcon", 600, 300, frames, node);
    icon.m_FrameBaseSize = {600.0f, 190.0f};
    engine::TemplateNode slot = Child(node, "Icon", {80, -80, 0});
    icon.m_IconParents = &Widget<UIWidget>(slot, 120, 120, 11);
    engine::TemplateNode header = Child(node, "Header", {160, -30, 0});
    icon.m_Label_3.m_Parent = &Widget<UIWidget>(header, 400, 120, 11);
    icon.m_Label_3.m_Text_1 = &tooltip_parts::Text(header, "Text1", {0, 0, 0}, 400, 28);
    icon.m_Label_3.m_Text_2 = &tooltip_parts::Text(header, "Text2", {0, -40, 0}, 400, 32);
    icon.m_Label_3.m_Text_3 = &tooltip_parts::Text(header, "Text3", {0, -80, 0}, 400, 28);
    UILabel& description = tooltip_parts::Text(node, "Description", {30, -160, 0}, 540, 36);
    // The width stays at 540 and the height follows the text, so a long description wraps onto
    // more lines.
    description.set_overflowMethod(UILabel::Overflow::ResizeHeight);
    icon.m_Description = &description;
    UILabel& sub = tooltip_parts::Text(node, "SubDescription", {30, -200, 0}, 540, 28);
    sub.set_overflowMethod(UILabel::Overflow::ResizeHeight);
    icon.m_SubDescription = &sub;
    engine::TemplateNode split = Child(node, "SubIconSplit", {300, -220, 0});
    icon.m_SubIconSplitIMG = &Widget<UISprite>(split, 540, 4, 11);
    icon.m_SubIconSplitIMG->set_spriteName("img_tooltip_split_line");
    icon.m_SubIconDescription =
        &tooltip_parts::Text(node, "SubIconDescription", {30, -240, 0}, 540, 28);
    engine::TemplateNode grid = Child(node, "SubIconGrid", {60, -280, 0});
    UIGrid& g = grid.Add<UIGrid>();
    // Five icons to a line, so a sixth starts the second line.
    g.maxPerLine = 5;
    g.cellWidth = 100.0f;
    g.cellHeight = 100.0f;
    icon.m_SubIconGrid = &g;
  }
  BuildUserInfoFrame(root, frames);
  BuildFriendFrame(root, frames);
  BuildProfileFrame(root, frames);
  BuildStaminaFrame(root, frames);
}

}  // namespace

// TooltipManager::Init loads the layer by this same path and does so once, so the template has to
// be registered before that call.
void RegisterTooltipTemplate() {
  engine::TemplateRegistry::Register(Tooltip::kTemplatePath, BuildTooltip);
}
