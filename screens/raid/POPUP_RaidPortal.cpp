/*
 * Shows one family of portals as a scrolling list and registers the template the popup is built
 * from. OpenPopup packs the family into a property record for the popup manager; Init reads it
 * back, takes the family's portals for the current time and gives the scroll panel the callbacks
 * that bind, release and fill its rows. The fill callback indexes mPortalList, and Refresh gets
 * that list's size, so the list has to be set before Refresh runs. Begin announces the popup to
 * the dialogue manager for some families, and PortalRow lets a guide find a row's enter button.
 */
#include "screens/raid/POPUP_RaidPortal.h"

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/raid/UIPopupRaidPortalContent.h"
#include "ui/PopupManager.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"

void POPUP_RaidPortal::OpenPopup(ePORTAL_TYPE type, delegatePopupCallback closed) {
  auto property = std::make_unique<PopupPortalProperty>();
  property->m_PortalType = type;
  property->m_PopupBlockAlpha = 0.8f;
  property->m_Callback = std::move(closed);
  // With no popup manager nothing opens: the record is destroyed on return, and the callback moved
  // into it is not run here.
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

void POPUP_RaidPortal::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The base class has taken the record by now and the parameter is empty, so it is read back
  // through PropertyAs. If the record is of another type, mPortalType stays None.
  if (auto* record = PropertyAs<PopupPortalProperty>()) mPortalType = record->m_PortalType;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // The list is taken once, so a portal whose window ends while the popup is open keeps its row;
  // only the time given to the row's Setup moves on.
  mPortalList = raid_portal::PortalsOf(mPortalType, now);
  m_Title->set_text(GlobalData::GetLocalizeText(raid_portal::TitleKey(mPortalType)));
  // The callbacks hold this reference and test it, so one that runs after the popup is gone
  // returns without touching it.
  engine::Ref<POPUP_RaidPortal> self(this);
  m_RaidPortalScrollView->Init<UIPopupRaidPortalContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupRaidPortalContent>()) content->Init(*self);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        // Touches only the rows, so it captures no popup and needs no check for one.
        for (DP2ListItemBase* row : rows) {
          auto* content = row->ItemComponent<UIPopupRaidPortalContent>();
          if (content != nullptr && content->m_PortalImage) content->m_PortalImage->UnSet();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        // One clock reading serves the whole pass, so rows filled together are judged against the
        // same moment.
        const KVL::DateTime at = TolvTime::REAL_TIME();
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // With two portals, indices 0 and 1 are filled while -1 and 2 are skipped. The size is
          // cast to int to keep the comparison signed.
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(self->mPortalList.size()))
            continue;
          if (auto* content = row->ItemComponent<UIPopupRaidPortalContent>()) {
            const CS_PortalData& portal = self->mPortalList[static_cast<size_t>(index)];
            // The name follows the list index and is set again on each fill, so a path ending in
            // Portal_1 leads to the second portal.
            content->gameObject().set_name("Portal_" + std::to_string(index));
            content->Setup(portal, UIPopupRaidPortalContent::AccessOf(portal.portal_contents), at);
          }
        }
      });
  m_RaidPortalScrollView->Refresh(static_cast<int>(mPortalList.size()));
  // Four rows of 160 fill the 640-high list exactly (4 * 160 = 640), so up to four portals need no
  // scrolling. This limit depends on the sizes in BuildRaidPortal.
  if (mPortalList.size() <= 4) m_RaidPortalScrollView->ResetPosition();
}

void POPUP_RaidPortal::Begin() {
  PopupBase::Begin();
  if (mPortalType == ePORTAL_TYPE::Raid || mPortalType == ePORTAL_TYPE::Dungeon ||
      mPortalType == ePORTAL_TYPE::Duel2) {
    // Without a dialogue manager the popup simply opens. The event carries the popup itself, so
    // its receiver can question it.
    if (DialogueManager* dialogue = DialogueManager::Find())
      dialogue->CustomEvent("POPUP_RaidPortal_Begin", this);
  }
}

PortalGuideRows::Row POPUP_RaidPortal::PortalRow(int index) const {
  DP2ListItemBase* item = m_RaidPortalScrollView ? m_RaidPortalScrollView->GetItem(index) : nullptr;
  const auto* content = item != nullptr ? item->ItemComponent<UIPopupRaidPortalContent>() : nullptr;
  // An empty Row is the answer when the panel, the item, its content or its enter button is
  // missing, so callers have to expect a null button.
  if (content == nullptr || !content->m_EnterButton) return {};
  return {content->ContentType(), &content->m_EnterButton->gameObject()};
}

void POPUP_RaidPortal::UnInit() {
  // The rows go first, while the popup they refer to is still set up.
  m_RaidPortalScrollView->ItemDestroy();
  PopupBase::UnInit();
}

namespace {

using namespace template_parts;

UILabel& Text(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at,
              int width, int height, int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, height, depth);
}

// Object names and method strings are relied on elsewhere: rows are looked up by paths such as
// List/Portal_0/Btn_Enter, and "OnEnterClicked" has to match a method of the row component.
void BuildRaidPortal(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_RaidPortal>(b, PopupPortalProperty::kPopupName, 1100, 760);
  popup.m_Title = &Text(frame, "Title", {0, 340, 0}, 700, 44, 5);
  engine::TemplateNode list = Child(frame, "List", {0, -30, 0});
  UIDraggablePanel2& scroll =
      ClippedList(list, 3, 1040, 640, UIScrollView::Movement::Vertical, 1040, 160, 1);
  engine::TemplateNode row = Child(list, "Row");
  scroll.TemplatePrefab = &row.object();
  UIPopupRaidPortalContent& content = row.Add<UIPopupRaidPortalContent>();
  // The row's box takes the touches that drag the list.
  Collider(Widget<UISprite>(row, 1030, 150, 3));
  engine::TemplateNode banner = Child(row, "Banner", {-330, 0, 0});
  Widget<UITexture>(banner, 340, 140, 4);
  content.m_PortalImage = &banner.Add<WQYarrow_ImageLoader>();
  content.m_PortalName = &Text(row, "Name", {40, 45, 0}, 380, 36, 5);
  content.m_Alarm = &Widget<UISprite>(Child(row, "Alarm", {-480, 55, 0}), 30, 30, 6).gameObject();
  engine::TemplateNode tag = Child(row, "Tag", {-420, 55, 0});
  Widget<UISprite>(tag, 100, 32, 6);
  content.m_TagFlag = &tag.object();
  content.m_TagFlagText = &Text(tag, "Text", {}, 100, 28, 7);
  engine::TemplateNode description = Child(row, "Description", {40, -20, 0});
  content.m_DescriptionBackGround = &Widget<UISprite>(description, 380, 80, 4).gameObject();
  content.m_Description = &Text(description, "Text", {}, 370, 76, 5);
  engine::TemplateNode enter =
      ClickButton(row, "Btn_Enter", {400, 0, 0}, 160, 70, 5, content, "OnEnterClicked");
  content.m_EnterButton = enter.object().GetComponent<UIButton>();
  content.m_EnterButtonDisable = &enter.Add<UIDisable>();
  engine::TemplateNode disable = Child(row, "Disable");
  // Depths 8 and 9 lie above the row's other parts, which end at 7 with the tag text, so the
  // overlay covers the whole 1030 by 150 row.
  Widget<UISprite>(disable, 1030, 150, 8);
  content.m_DisablePortal = &disable.object();
  content.m_DisableText = &Text(disable, "Text", {}, 600, 40, 9);
  popup.m_RaidPortalScrollView = &scroll;
  ClickButton(frame, "Btn_Close", {520, 350, 0}, 60, 60, 6, popup, "OnCloseClicked");
}

}  // namespace

void RegisterPOPUP_RaidPortalTemplate() {
  // The path is built from the same kPopupName that the property stores as its popup name, so the
  // two cannot drift apart.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", PopupPortalProperty::kPopupName),
                                     BuildRaidPortal);
}
