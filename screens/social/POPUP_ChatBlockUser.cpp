/*
 * Shows the nicknames that ChattingManagerComponent holds as blocked and lets each row lift its
 * own block. Init binds the scroll's row callbacks, and Refresh sizes the list from Blocked(),
 * which is read again on each pass, so the popup keeps no copy of its own. A click goes from the
 * row through UnBlock to UserManager, and the answer leads back into Refresh.
 */
#include "screens/social/POPUP_ChatBlockUser.h"

#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/UserManager.h"
#include "ui/ListTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

// The result is a reference, so the fallback has to be static; a local vector would be gone before
// the caller reads it. Without a chat manager the popup simply has no rows.
const std::vector<std::string>& Blocked() {
  static const std::vector<std::string> kNone;
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  return chat != nullptr ? chat->BlockUserList() : kNone;
}

}  // namespace

void UIChatBlockContents::OnClickUnBlock() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The label's text is the key handed to UserManager, so it must stay the bare nickname: colour
  // markup or a prefix added in Setup would be sent along with it.
  if (mPopup) mPopup->UnBlock(m_NickName->text());
}

void POPUP_ChatBlockUser::OpenPopup() {
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_ChatBlockUser::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  m_Description->set_text(GlobalData::GetLocalizeText(
      "POPUP_ChatBlockUser_Description", chat != nullptr ? chat->Config().block_user_max : 0));
  engine::Ref<POPUP_ChatBlockUser> self(this);
  m_Scroll->Init<UIChatBlockContents>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIChatBlockContents>(); content != nullptr && self)
            content->Init(*self);
        }
      },
      nullptr,
      [](UIDraggablePanel2::Rows rows) {
        const std::vector<std::string>& list = Blocked();
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          // With three names, indices 0 to 2 are filled. A row outside that range keeps
          // NeedRefresh set, so a later pass can still fill it.
          if (i < 0 || i >= static_cast<int>(list.size())) continue;
          if (auto* content = row->ItemComponent<UIChatBlockContents>())
            content->Setup(list[static_cast<size_t>(i)]);
          row->NeedRefresh = false;
        }
      });
  Refresh();
}

void POPUP_ChatBlockUser::Refresh() {
  // The list goes back to its head before it gets the new count, which may be smaller than the one
  // the old position belonged to.
  m_Scroll->ForceHeadIndexMove(0);
  m_Scroll->Refresh(static_cast<int>(Blocked().size()));
}

void POPUP_ChatBlockUser::UnBlock(const std::string& nickname) {
  UserManager* users = UserManager::Instance();
  if (users == nullptr) return;
  engine::Ref<POPUP_ChatBlockUser> self(this);
  // The answer's content is not looked at: whatever it says, the rows are rebuilt from the list as
  // it now stands. The popup can close before the answer arrives, so the callback tests a Ref.
  users->UnBlockUser(nickname, [self](const UserManager::Answer&) {
    if (self) self->Refresh();
  });
}

void POPUP_ChatBlockUser::UnInit() {
  m_Scroll->ItemDestroy();
  PopupBase::UnInit();
}

namespace {

using namespace template_parts;

void BuildBlockUser(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_ChatBlockUser>(b, POPUP_ChatBlockUser::kPopupName, 700, 640);
  popup.m_Description = &Widget<UILabel>(Child(frame, "Description", {0, 270, 0}), 620, 60, 4);
  engine::TemplateNode scroll = Child(frame, "Scroll", {0, -40, 0});
  UIDraggablePanel2& list = VerticalList(scroll, 640, 460, 640, 90, 1);
  engine::TemplateNode row = Child(scroll, "Row");
  Widget<UISprite>(row, 620, 80, 3);
  UIChatBlockContents& content = row.Add<UIChatBlockContents>();
  content.m_NickName = &Widget<UILabel>(Child(row, "NickName", {-100, 0, 0}), 360, 40, 4);
  // The click is bound by name, so this string must match the method listed in ENGINE_METHODS.
  ClickButton(row, "Btn_UnBlock", {220, 0, 0}, 160, 60, 4, content, "OnClickUnBlock");
  list.TemplatePrefab = &row.object();
  popup.m_Scroll = &list;
}

}  // namespace

void RegisterPOPUP_ChatBlockUserTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_ChatBlockUser::kPopupName),
                                     BuildBlockUser);
}
