/*
 * Shows a use item's icon and count and answers its clicks and tooltip requests. The Setup
 * overloads narrow down to one: an id is looked up to a row, and the row yields the id and icon
 * name that the last overload applies. Only the id is kept from that, and Tooltip_Draw passes it
 * to the tooltip record. The template registration builds the nodes and sets the references used
 * here.
 */
#include "ui/UI_UseItem.h"

#include "data/UseItemInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_UseItem.h"

void UI_UseItem::ClickEnable(bool enable, ClickCallback callback) {
  if (m_Collider) m_Collider->set_enabled(enable);
  mOnClickedCallback = enable ? std::move(callback) : nullptr;
}

void UI_UseItem::SetShow(bool show) {
  // IsShow reads this alpha, so it has to change together with the base class's state.
  if (m_RootWidget) m_RootWidget->set_alpha(show ? 1.0f : 0.0f);
  UIBase::SetShow(show);
}

void UI_UseItem::Setup(int useItemIdn, int count) {
  const UseItemInfo* row = UseItemInfoManager::Instance().GetInfoByIntKey(useItemIdn);
  if (row) Setup(row, count);
}

void UI_UseItem::Setup(const UseItemInfo* row, int count) {
  if (row != nullptr) Setup(row->IDN, row->IconID, count);
}

void UI_UseItem::Setup(int useItemIdn, std::string_view iconId, int count) {
  mIdn = useItemIdn;
  // Needed after SetupEmpty, which leaves the widget at alpha 0.
  SetShow(true);
  if (m_UseItemIcon) m_UseItemIcon->SetupUseItemIcon(iconId);
  UpdateCount(count);
}

void UI_UseItem::SetupEmpty() {
  // The icon and count keep their old contents behind the zero alpha; a later UpdateCount alone
  // does not bring the widget back.
  mIdn = 0;
  SetShow(false);
}

void UI_UseItem::UpdateCount(int count) {
  if (m_Count) m_Count->set_text(CountText(count));
}

void UI_UseItem::CountRandom() {
  // Shares the label with UpdateCount and CountHide, and the last call wins. Call it after Setup,
  // which writes a number there.
  if (m_Count) m_Count->set_text("?");
}

void UI_UseItem::CountHide() {
  if (m_Count) m_Count->set_text(std::nullopt);
}

void UI_UseItem::Tooltip_Draw(bool show) {
  if (!TooltipEnable || !show) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  auto record = TooltipProperty::POP<Tooltip_UseItem>();
  record->Setup(mIdn, m_IMGGroup ? &m_IMGGroup->gameObject() : nullptr, RootWidget());
  if (TooltipManager* manager = TooltipManager::Instance()) manager->Open(std::move(record));
}

void UI_UseItem::OnClick() {
  if (mOnClickedCallback) mOnClickedCallback(*this);
}

void RegisterUI_UseItemTemplate() {
  engine::TemplateRegistry::Register("Prefabs/UI/UI_UseItem", [](engine::TemplateBuilder& b) {
    using namespace template_parts;
    engine::TemplateNode root = b.Root("UI_UseItem").Layer(kUILayer);
    UIWidget& rootWidget = Widget<UIWidget>(root, 120, 120, 0);
    UI_UseItem& item = root.Add<UI_UseItem>();
    item.m_RootWidget = &rootWidget;
    item.m_Collider = &Collider(rootWidget);
    engine::TemplateNode img = Child(root, "IMG");
    // The group holds the icon but not the count, which hangs from the root; the tooltip record
    // receives this group's object along with the root widget.
    item.m_IMGGroup = &Widget<UIWidget>(img, 120, 120, 1);
    engine::TemplateNode icon = Child(img, "Icon");
    Widget<UISprite>(icon, 100, 100, 2);
    item.m_UseItemIcon = &icon.Add<UIIcon>();
    UILabel& count = Widget<UILabel>(Child(root, "Count", {40, -45, 0}), 60, 24, 5);
    count.set_overflowMethod(UILabel::Overflow::ResizeFreely);
    item.m_Count = &count;
  });
}
