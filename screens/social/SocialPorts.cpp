/*
 * Forwards chat, user, home page and profile calls to the social screens' managers and widgets,
 * and keeps no state of its own. The chat and user managers are created on demand by their two
 * init calls; the other calls look up the current instance each time and do nothing, or return an
 * empty result, when there is none. So initialisation has to come first, and a call made too early
 * is dropped, not queued. The profile block works the same way, but is found by name under the
 * root the caller passes.
 */
#include "screens/social/SocialPorts.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIPanel.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/POPUP_ChattingMacro.h"
#include "screens/social/POPUP_Profile.h"
#include "screens/social/UIProfile.h"
#include "screens/social/UI_Chatting.h"
#include "screens/social/UI_ChattingBtn.h"
#include "screens/social/UserManager.h"

namespace {

// Reuses the scene's T if there is one, so a repeated init runs Init again on the same manager
// instead of adding a second. The name is used only when a new object has to be made.
template <class T>
T& SceneManager(const char* name) {
  if (T* found = engine::FindObjectOfType<T>(true)) return *found;
  return engine::GameObject::Create(name).AddComponent<T>();
}

}  // namespace

void SocialChatPort::ChattingInit() {
  SceneManager<ChattingManagerComponent>("ChattingManager").Init();
}

void SocialChatPort::UserInit() {
  SceneManager<UserManager>("UserManager").Init();
}

void SocialChatPort::ChattingOpen(bool isOpen, bool isForceOpen, int addPanelDepth) {
  if (ChattingManagerComponent* chat = ChattingManagerComponent::Instance())
    chat->Open(isOpen, isForceOpen, addPanelDepth);
}

bool SocialChatPort::IsChattingShow() {
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  return chat != nullptr && chat->IsChattingShow();
}

// The depth is reached through manager, window and panel, and a null at any step gives nullopt. A
// caller can thus tell a missing panel from one whose depth is 0.
std::optional<int> SocialChatPort::ChattingPanelDepth() {
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  UI_Chatting* window = chat != nullptr ? chat->UIChatting() : nullptr;
  const UIPanel* panel = window != nullptr ? window->gameObject().GetComponent<UIPanel>() : nullptr;
  if (panel == nullptr) return std::nullopt;
  return panel->depth();
}

// Without a chat manager the listener is discarded and the handle is 0; it is not registered later
// when a manager appears.
int SocialChatPort::AddMessageCallback(MessageListener listener) {
  ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  return chat != nullptr ? chat->AddMessageCallback(std::move(listener)) : 0;
}

void SocialChatPort::RemoveMessageCallback(int handle) {
  if (ChattingManagerComponent* chat = ChattingManagerComponent::Instance())
    chat->RemoveMessageCallback(handle);
}

void SocialChatPort::OpenChattingMacro(engine::GameObject& target, bool battleMode, int spacing) {
  POPUP_ChattingMacro::OpenPopupAt(target, battleMode, static_cast<float>(spacing));
}

// The list is not kept here: names passed while no chat manager exists must be passed again once
// there is one.
void SocialPlayerChatPort::SetupBlockUser(const std::vector<std::string>& nicknames) {
  if (ChattingManagerComponent* chat = ChattingManagerComponent::Instance())
    chat->SetupBlockUser(nicknames);
}

namespace SocialHomeWidgets {

void ChattingButtonInit(engine::GameObject& button) {
  UI_ChattingBtn::Attach(button);
}

void SetChatNotificationPosition(const engine::Vector3& world) {
  if (ChattingManagerComponent* chat = ChattingManagerComponent::Instance())
    chat->SetNotificationPosition(world);
}

namespace {

// Serves both as the lookup key and as the name given to the new copy, so the two cannot drift
// apart.
constexpr const char* kProfileName = "UIProfile";

UIProfile* FindProfile(engine::GameObject& root) {
  engine::Transform* found = root.transform().Find(kProfileName);
  return found != nullptr ? found->gameObject().GetComponent<UIProfile>() : nullptr;
}

}  // namespace

// Safe to repeat on the same root: a block found there is initialised again, not duplicated. If
// the template is not registered, nothing is made and the later profile calls do nothing.
void ProfileInit(engine::GameObject& root) {
  UIProfile* profile = FindProfile(root);
  if (profile == nullptr) {
    engine::GameObject* made = engine::TemplateRegistry::Get("Prefabs/UI/UIProfile");
    if (made == nullptr) return;
    engine::GameObject& copy = engine::Instantiate(*made, &root.transform(), false);
    // Needed for the later calls, since FindProfile looks the block up by this name alone.
    copy.set_name(kProfileName);
    // Right of the menu bar's settings button (its right edge at -600): the picture's centre is
    // clear of it, and of the first page button below.
    copy.transform().set_localPosition({-400.0f, 390.0f, 0.0f});
    profile = copy.GetComponent<UIProfile>();
  }
  if (profile != nullptr) profile->Init();
}

void ProfileBegin(engine::GameObject& root) {
  if (UIProfile* profile = FindProfile(root)) profile->Begin();
}

void ProfileUnInit(engine::GameObject& root) {
  if (UIProfile* profile = FindProfile(root)) profile->UnInit();
}

void ProfileUpdateImage(engine::GameObject& root) {
  if (UIProfile* profile = FindProfile(root)) profile->UpdateProfileImage();
}

void ProfileUpdateGameBuffs(engine::GameObject& root) {
  if (UIProfile* profile = FindProfile(root)) profile->UpdateGameBuffs();
}

}  // namespace SocialHomeWidgets

void SocialPlayerUi::OpenProfilePopup(const G2C_ProfileInfoGetAck& profile, bool /*is_mine*/) {
  POPUP_Profile::OpenPopup(profile);
}

namespace SocialUserActions {

// The view is copied into a string before it is handed on, so the manager does not depend on the
// caller's buffer. The calls below do the same.
void RequestFriend(std::string_view nickname) {
  if (UserManager* users = UserManager::Instance())
    users->RequestFriend(std::string(nickname), nullptr);
}

void DoPvP(std::string_view nickname) {
  if (UserManager* users = UserManager::Instance()) users->DoPvP(std::string(nickname));
}

void AddBlock(std::string_view nickname) {
  if (UserManager* users = UserManager::Instance()) users->AddBlock(std::string(nickname), nullptr);
}

void StartToWisper(std::string_view nickname) {
  if (ChattingManagerComponent* chat = ChattingManagerComponent::Instance())
    chat->StartToWisper(std::string(nickname));
}

}  // namespace SocialUserActions
