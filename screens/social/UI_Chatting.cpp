#include "screens/social/UI_Chatting.h"

#include <utility>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/ShellBattlePort.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/assets/TemplateRegistry.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Utf16.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerRaidData.h"
#include "screens/social/ChattingManagerComponent.h"
#include "ui/TemplateParts.h"

namespace {

using T = eCHATTING_MESSAGE_TYPE;

void Toast(const char* key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

std::string CurrentPage() {
  GameMain* main = GameMain::Instance();
  return main != nullptr ? main->CurrentPageName() : std::string();
}

// A system-like line keeps its layout: line feeds at both ends go, a typed "\n" breaks the line.
std::string CleanSystemText(std::string text) {
  while (!text.empty() && text.front() == '\n') text.erase(text.begin());
  while (!text.empty() && text.back() == '\n') text.pop_back();
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
  return text;
}

bool IsNetworkBattle(eBattleMode mode) {
  return mode == eBattleMode::Arena || mode == eBattleMode::Raid || mode == eBattleMode::RaidGuildCrackBoss ||
         mode == eBattleMode::PvPBattle || mode == eBattleMode::ArenaLab;
}

}  // namespace

ChattingManagerComponent* UI_Chatting::Manager() const {
  return mManager ? mManager.get() : ChattingManagerComponent::Instance();
}

void UI_Chatting::Init(ChattingManagerComponent& manager) {
  mManager = &manager;
  mIsChattingShow = false;
}

void UI_Chatting::SetupAfterLogin() {}

void UI_Chatting::ChatOpen(bool is_open, bool /*is_instant*/, int /*depth*/) { mIsChattingShow = is_open; }

void UI_Chatting::ChannelEnter(bool /*success*/) {}

void UI_Chatting::SetWhisper(const std::string& /*nickname*/) {}

void UI_Chatting::AddMessage(const Chatting_Message_Data& /*line*/, bool /*broadcast*/) {}

void UI_Chatting::ShowNotification(const Chatting_Message_Data& /*line*/) {}

void UI_Chatting::SetNotificationPosition(const engine::Vector3& /*world*/) {}

// ---- sending

void UI_Chatting::PostRefusal(const std::string& text, eCHATTING_MESSAGE_TYPE specific_filter) {
  if (ChattingManagerComponent* manager = Manager()) manager->PushMessageSystem(text, false, specific_filter);
}

bool UI_Chatting::CheckSendMessage(const CS_ChattingMessageTypeInfo* type_info, const std::string& text) {
  if (type_info == nullptr || text.empty()) return false;
  ChattingManagerComponent* manager = Manager();
  if (manager == nullptr) return false;
  const PlayerData& account = PlayerData::Instance();
  const CS_ChattingConfig& config = manager->Config();
  const T type = type_info->filter_type;
  const bool systemLike = ChattingManagerComponent::IsSystemMessage(type);
  if (type_info->input_price &&
      !account.IsEnoughPoint(type_info->input_price->point_type, type_info->input_price->point, ePointMixDisableContents::Chat)) {
    PostRefusal(GlobalData::GetLocalizeText(
                    "UI_Chatting_NotEnoughMoney", GlobalData::GetLocalizeText("UI_Chatting_" + KVL::EnumText::ToString(type)),
                    GlobalData::GetLocalizeText("UI_Chatting_" + KVL::EnumText::ToString(type_info->input_price->point_type))),
                T::None);
    return false;
  }
  if (account.AccountLevel() < type_info->input_min_level) {
    PostRefusal(GlobalData::GetLocalizeText("UI_Chatting_LimitedLevel", type_info->input_min_level), T::None);
    return false;
  }
  if (!systemLike && mLastInputTime.AddSeconds(config.input_delay_time) > TolvTime::REAL_TIME()) {
    PostRefusal(GlobalData::GetLocalizeText("UI_Chatting_TooFastInput"), T::None);
    return false;
  }
  if (type == T::Guild && PlayerGuildData::Instance().CheckedGuildIdx() < 1) {
    PostRefusal(GlobalData::GetLocalizeText("UI_Chatting_NotJoindGuild"), T::Guild);
    return false;
  }
  if (type == T::Battle && !NetworkContent::Instance().IsInBattleChannel()) {
    PostRefusal(GlobalData::GetLocalizeText("UI_Chatting_NotFoundedBattleUser"), T::Battle);
    return false;
  }
  if (!systemLike && !account.IsMessageTextAllow(text, "", false)) {
    PostRefusal(GlobalData::GetLocalizeText("COMMON_InputDisallow"), T::None);
    return false;
  }
  return true;
}

bool UI_Chatting::SendChatMessage(eCHATTING_MESSAGE_TYPE message_type, const std::string& target_name,
                                  const std::string& text) {
  ChattingManagerComponent* manager = Manager();
  if (manager == nullptr) return false;
  const CS_ChattingMessageTypeInfo* info = manager->GetMessageTypeInfo(message_type);
  if (!CheckSendMessage(info, text)) return false;
  const std::string cleaned = ChattingManagerComponent::IsSystemMessage(info->filter_type)
                                  ? CleanSystemText(text)
                                  : WQX_Text::RemoveEscapeSequence(text);
  const std::string& own = PlayerData::Instance().AccountNickName();
  std::string line = cleaned;
  std::string receiver;
  if (message_type == T::GMChat) {
    if (target_name.empty()) return Toast("UI_Chatting_ErrInputColor"), false;
    if (KVL::Utf16::Length(target_name) != 6) return Toast("UI_Chatting_ErrColorLength"), false;
    if (!WQX_Text::OnlyHexInString(target_name)) return Toast("UI_Chatting_ErrHexValue"), false;
    manager->LastGMChattingColor = target_name;
    line = ChattingManagerComponent::CombineColorWithChattingMessage(target_name, cleaned);
  } else if (message_type == T::Whisper) {
    receiver = WQX_Text::RemoveEscapeSequence(target_name);
    if (receiver.empty()) return Toast("UI_Chatting_WhisperNickNameIsEmpty"), false;
    if (receiver == own) {
      Toast("UI_Chatting_WhisperNickNameIsMine");
      manager->LastWhisperNickName.clear();
      return false;
    }
    if (KVL::Utf16::Length(receiver) <= 1) return Toast("UI_Chatting_WhisperNickNameIsTooShort"), false;
  }
  CS_Chatting record;
  record.message_type = info->filter_type;
  record.sender = own;
  record.receiver = receiver;
  record.message_txt = line;
  record.specific_filter = T::None;
  mLastInputTime = TolvTime::REAL_TIME();
  Send2Server(record, false);
  return true;
}

void UI_Chatting::Send2Server(const CS_Chatting& record, bool notification) {
  ChattingManagerComponent* manager = Manager();
  NetworkContent& content = NetworkContent::Instance();
  bool sent = false;
  if (record.message_type == T::Battle) {
    const std::string page = CurrentPage();
    if (page == "PAGE_RaidRoom") {
      C2CS_BattleChat chat;
      chat.battle_mode = eBattleMode::Raid;
      chat.battle_key = PlayerRaidData::Instance().RaidKey();
      chat.chat_message = record;
      sent = content.SendRaidPacket(std::move(chat));
    } else if (page == "PAGE_Battle") {
      ShellBattlePort& battle = ShellBattlePort::Get();
      const std::optional<eBattleMode> mode = battle.CurrentBattleMode();
      if (mode && IsNetworkBattle(*mode)) {
        C2CS_BattleChat chat;
        chat.battle_mode = *mode;
        chat.battle_key = battle.CurrentBattleKey();
        chat.chat_message = record;
        sent = content.SendBattlePacket(std::move(chat), *mode);
      }
    }
  } else {
    C2CS_ChatMessageSend send;
    send.chat_message = record;
    sent = content.SendChatPacket(std::move(send));
  }
  if (manager == nullptr) return;
  manager->PushLocalMessage(record, true, notification);
  if (!sent) {
    manager->PushMessageSystem(GlobalData::GetLocalizeText("UI_Chatting_CannotSendMessage"), false, T::None);
    manager->TryConnectChattingServer(0);
  }
}

// ---- the template

namespace {

void BuildChatting(engine::TemplateBuilder& b) {
  using namespace template_parts;
  engine::TemplateNode root = b.Root("UI_Chatting").Layer(kUILayer);
  root.Add<UIPanel>();
  root.Add<UI_Chatting>();
}

}  // namespace

void RegisterUI_ChattingTemplate() {
  engine::TemplateRegistry::Register(ChattingManagerComponent::kWindowPath, BuildChatting);
}
