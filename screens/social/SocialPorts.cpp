#include "screens/social/SocialPorts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/UserManager.h"

namespace {

template <class T>
T& SceneManager(const char* name) {
  if (T* found = engine::FindObjectOfType<T>(true)) return *found;
  return engine::GameObject::Create(name).AddComponent<T>();
}

}  // namespace

void SocialChatPort::ChattingInit() { SceneManager<ChattingManagerComponent>("ChattingManager").Init(); }

void SocialChatPort::UserInit() { SceneManager<UserManager>("UserManager").Init(); }

void SocialChatPort::ChattingOpen(bool isOpen, bool isForceOpen, int addPanelDepth) {
  if (ChattingManagerComponent* chat = ChattingManagerComponent::Instance()) chat->Open(isOpen, isForceOpen, addPanelDepth);
}

bool SocialChatPort::IsChattingShow() {
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  return chat != nullptr && chat->IsChattingShow();
}

int SocialChatPort::AddMessageCallback(MessageListener listener) {
  ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  return chat != nullptr ? chat->AddMessageCallback(std::move(listener)) : 0;
}

void SocialChatPort::RemoveMessageCallback(int handle) {
  if (ChattingManagerComponent* chat = ChattingManagerComponent::Instance()) chat->RemoveMessageCallback(handle);
}

void SocialChatPort::OpenChattingMacro(engine::GameObject& /*target*/, bool /*battleMode*/, int /*spacing*/) {}

void SocialPlayerChatPort::SetupBlockUser(const std::vector<std::string>& nicknames) {
  if (ChattingManagerComponent* chat = ChattingManagerComponent::Instance()) chat->SetupBlockUser(nicknames);
}

namespace SocialUserActions {

void RequestFriend(std::string_view nickname) {
  if (UserManager* users = UserManager::Instance()) users->RequestFriend(std::string(nickname), nullptr);
}

void DoPvP(std::string_view nickname) {
  if (UserManager* users = UserManager::Instance()) users->DoPvP(std::string(nickname));
}

void AddBlock(std::string_view nickname) {
  if (UserManager* users = UserManager::Instance()) users->AddBlock(std::string(nickname), nullptr);
}

void StartToWisper(std::string_view nickname) {
  if (ChattingManagerComponent* chat = ChattingManagerComponent::Instance()) chat->StartToWisper(std::string(nickname));
}

}  // namespace SocialUserActions
