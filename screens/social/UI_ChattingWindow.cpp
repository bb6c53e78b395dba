/*
 * Turns stored chat lines into marked-up text for one text list and answers touches on the links
 * inside that text. A line passes the type masks, is built into a string with its colour, header,
 * name and body, and is then added to the list; a touch later brings back the link string, which
 * is split into kind and value and dispatched. Colours, headers and line texts sit in one cache
 * shared by all windows, emptied when the language changes. An accepted raid invitation starts a
 * chain of steps: popup, raid info request, room request, connection, close. The invitation data
 * and popup reference kept in the window carry that chain, and input locked for a request is
 * released when the chain moves on or fails.
 */
#include "screens/social/UI_ChattingWindow.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/RaidInfoManager.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "kvl/data/Log.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/RaidMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/UI_Chatting.h"
#include "screens/social/UserManager.h"
#include "ui/POPUP_Message.h"
#include "ui/ScreensPort.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"
#include "ui/UIUrlClick.h"

namespace {

using T = eCHATTING_MESSAGE_TYPE;
using H = UI_ChattingWindow::eMESSAGE_HEADER_TYPE;

// The types are bit masks, so this is true when the two share at least one bit; a value without
// bits never matches.
bool Has(T set, T type) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(type)) != 0;
}

std::string Name(T type) {
  return KVL::EnumText::ToString(type);
}

// These names are both written into links and compared when a link is touched, so the two sides
// agree only as long as both go through here.
std::string Name(H kind) {
  switch (kind) {
    case H::Filter:
      return "Filter";
    case H::Nickname:
      return "Nickname";
    case H::RaidInvite:
      return "RaidInvite";
  }
  return {};
}

// Returns void so that callers can write "return Toast(...)" as an early exit. Without an alarm
// manager the message is dropped.
template <class... Args>
void Toast(std::string_view key, const Args&... args) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key, args...);
}

void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

std::string CurrentPage() {
  GameMain* main = GameMain::Instance();
  return main != nullptr ? main->CurrentPageName() : std::string();
}

// With a limit of 60 seconds, a line received at 100 is still valid at 160 and expired just after.
// Without the chat manager the limit is 0, so a line counts as expired as soon as time has moved
// past its arrival.
bool Expired(const Chatting_Message_Data& line) {
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  const double seconds = chat != nullptr ? chat->Config().invite_expire_sec : 0;
  return line.ReceivedTime.AddSeconds(seconds) < TolvTime::REAL_TIME();
}

// A player's text in one preformatted run: no markup, no line breaks.
std::string Flatten(std::string_view text) {
  constexpr std::string_view kOpen = "[pre]", kClose = "[/pre]";
  std::string flat;
  flat.reserve(kOpen.size() + text.size() + kClose.size());
  flat.append(kOpen);
  // Text with no '[' and no line break can hold neither tag, so the usual line is appended
  // directly and skips the copy and the searches below.
  if (std::any_of(text.begin(), text.end(),
                  [](char c) { return c == '[' || c == '\n' || c == '\r'; })) {
    std::string rest(text);
    for (const std::string_view cut :
         {kOpen, kClose, std::string_view("\n"), std::string_view("\r")}) {
      for (size_t at = rest.find(cut); at != std::string::npos; at = rest.find(cut, at))
        rest.erase(at, cut.size());
    }
    flat.append(rest);
  } else {
    flat.append(text);
  }
  flat.append(kClose);
  return flat;
}

// A line text split at its "{0}" (name) and "{1}" (text) places, when those are its only
// placeholders: every received line fills one, and a full format parse per line is its main cost.
struct LineFormat {
  std::string text;
  bool plain = false;  // only "{0}" and "{1}": the pieces below are used
  std::vector<std::pair<std::string, int>> pieces;  // a literal, then the argument after it (-1)
};

// "{0}: {1}" becomes the pieces ("", 0), (": ", 1), ("", -1) and stays plain. Any other brace,
// such as "{2}" or "{{", makes the text non-plain, and AppendBody then uses the full formatter.
LineFormat SplitLineFormat(std::string text) {
  LineFormat f;
  f.plain = true;
  std::string literal;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{' && i + 2 < text.size() && (text[i + 1] == '0' || text[i + 1] == '1') &&
        text[i + 2] == '}') {
      f.pieces.emplace_back(std::move(literal), text[i + 1] - '0');
      // A moved-from string has an unspecified value, so it is cleared before it collects the next
      // literal.
      literal.clear();
      i += 2;
    } else if (c == '{' || c == '}') {
      // Pieces gathered so far are left in place; they are not read once plain is false.
      f.plain = false;
      break;
    } else {
      literal += c;
    }
  }
  // The text after the last placeholder, possibly empty, closes the list with -1, meaning no
  // argument follows.
  if (f.plain) f.pieces.emplace_back(std::move(literal), -1);
  // Moved only now, because the loop above still reads it.
  f.text = std::move(text);
  return f;
}

// A type's colour and header, looked up once per type and language: every received line needs
// them.
struct TypeStyle {
  // Empty means not looked up yet, for the colour as well as the header.
  std::string color;
  std::string header;
  // The line texts "UI_Chatting_From{type}" and "UI_Chatting_To{type}": looked up (false) or not,
  // and the text when the table has it.
  bool bodyLooked[2] = {false, false};
  // Index 0 holds the "From" text and index 1 the "To" text. An empty optional with its looked
  // flag set means the table has no such key.
  std::optional<LineFormat> body[2];
};
// A std::map keeps its entries in place when others are added, which BuildLine relies on while it
// holds pointers into several entries. The transparent comparison lets a string_view be looked up
// without making a string.
std::map<std::string, TypeStyle, std::less<>>& Styles() {
  static std::map<std::string, TypeStyle, std::less<>> styles;
  return styles;
}
// Creates a blank entry on first use. Names such as "Whisper_Send" or "Guild_System" also get
// entries here, though only their colour is ever filled.
TypeStyle& StyleOf(std::string_view name) {
  auto& styles = Styles();
  auto it = styles.find(name);
  if (it == styles.end()) it = styles.emplace(std::string(name), TypeStyle{}).first;
  return it->second;
}
const std::string& ColorOf(TypeStyle& style, std::string_view name) {
  if (style.color.empty()) style.color = UIColor::GetChattingColor(std::string(name));
  return style.color;
}
const std::string& ColorOf(std::string_view name) {
  return ColorOf(StyleOf(name), name);
}
// For a type named "Guild" the result is "[url=Filter@Guild][...][/url]" with the localized name
// inside the second brackets. OnClickedCallback parses the part after '@' back into the type.
const std::string& HeaderOf(TypeStyle& style, const std::string& typeName) {
  if (style.header.empty()) {
    style.header = "[url=" + Name(H::Filter) + "@" + typeName + "][" +
                   GlobalData::GetLocalizeText("UI_Chatting_" + typeName) + "][/url]";
  }
  return style.header;
}

// Appends GlobalData::GetLocalizeText(key, name, text) with the key's text kept: a missing key
// gives the key, a format error the text unformatted (with the warning).
void AppendBody(std::string& line, TypeStyle& style, const std::string& typeName, bool mine,
                const std::string& name, const std::string& text) {
  const int i = mine ? 1 : 0;
  // Built on demand, so a line whose text is already cached makes no key string.
  const auto key = [&] { return std::string("UI_Chatting_") + (mine ? "To" : "From") + typeName; };
  if (!style.bodyLooked[i]) {
    // Set before the lookup, so a missing key is also remembered and not searched again for each
    // line until the cache is cleared.
    style.bodyLooked[i] = true;
    if (const std::string k = key(); GlobalData::LocalizeTextContain(k))
      style.body[i] = SplitLineFormat(GlobalData::GetLocalizeText(k));
  }
  if (!style.body[i]) {
    line.append(key());
    return;
  }
  const LineFormat& format = *style.body[i];
  if (format.plain) {
    for (const auto& [literal, argument] : format.pieces) {
      line.append(literal);
      if (argument == 0) line.append(name);
      if (argument == 1) line.append(text);
    }
    return;
  }
  // Reached only for texts that are not plain. A bad format in the language table costs the name
  // and message of that line, but does not stop the line from being shown.
  try {
    line.append(KVL::Format(format.text, name, text));
  } catch (const KVL::FormatException& e) {
    KVL::Log::WriteWarning(e.what());
    line.append(format.text);
  }
}

}  // namespace

// Clears the cache for every window at once. Lines already in a text list keep their old text
// until they are built again, for instance by Refresh.
void UI_ChattingWindow::OnLocalizeUpdate() {
  Styles().clear();
}

void UI_ChattingWindow::Init(UI_Chatting& owner) {
  mUIChatting = &owner;
  engine::Ref<UI_ChattingWindow> self(this);
  // A label shows one paragraph after another: every one answers link touches.
  m_TextList->onLabelMade = [self](UILabel& label) {
    // Reuses a click component the label already has, so one label does not end up with two of
    // them answering the same touch.
    UIUrlClick* click = label.gameObject().GetComponent<UIUrlClick>();
    if (click == nullptr) click = &label.gameObject().AddComponent<UIUrlClick>();
    click->Init(
        label,
        [self](UILabel& clicked, const std::string& url, engine::Vector3 position) {
          if (self) self->OnClickedCallback(clicked, url, position);
        },
        nullptr, true);
  };
}

void UI_ChattingWindow::SetMaxLines(int paragraphs) {
  m_TextList->paragraphHistory = paragraphs;
}

void UI_ChattingWindow::SetFontSize(int size) {
  m_TextList->SetFontSize(size);
}

// The ignore mask wins: a type set in both masks stays hidden.
bool UI_ChattingWindow::ShowsType(eCHATTING_MESSAGE_TYPE type) const {
  return Has(mChattingMessageType, type) && !Has(mForceIgnoreMessageType, type);
}

bool UI_ChattingWindow::Shows(const CS_Chatting& line) const {
  if (!ShowsType(line.message_type)) return false;
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  // The specific filter is a second type the line must also pass. It applies unless the
  // configuration disables it, and also when there is no chat manager to ask.
  const bool specific =
      chat == nullptr || !chat->Config().HasFlag(eChattingConfigHasFlags::DisableSpecificFilter);
  if (line.specific_filter != T::None && specific && !ShowsType(line.specific_filter)) return false;
  if (line.message_type == T::Invite && line.raid_invite_data) {
    // An invitation without a guild is hidden from a window that shows Guild but not General. One
    // with a guild needs the player's checked guild to match and Guild to be shown; for example,
    // guild 7 is hidden from a player in guild 9.
    if (line.raid_invite_data->guild_idx < 1) {
      if (ShowsType(T::Guild) && !ShowsType(T::General)) return false;
    } else if (line.raid_invite_data->guild_idx != PlayerGuildData::Instance().CheckedGuildIdx() ||
               !ShowsType(T::Guild)) {
      return false;
    }
  }
  return true;
}

std::optional<std::string> UI_ChattingWindow::BuildLine(const Chatting_Message_Data& data) {
  const CS_Chatting& m = data.Chatting;
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  const bool filtered = chat != nullptr && chat->IsOnOption(eCHATTING_OPTION_TYPE::AbuseFilterOn);
  std::string text = filtered ? m.message_txt : data.OriginalMessage;
  // Pointers avoid copying strings for each line. They refer to the message, to cache entries or
  // to gmColor, which is declared outside the switch so that it outlives its case.
  const std::string* name = &m.sender;
  T type = m.message_type;
  std::string typeName = Name(type);
  TypeStyle* style = &StyleOf(typeName);
  const std::string* color = &ColorOf(*style, typeName);
  const std::string* header = nullptr;
  std::string gmColor;
  bool nicknameLink = false;
  switch (type) {
    case T::General:
    case T::Battle:
    case T::Guild:
      // A line without a sender is shown as a System line. The colour is picked before type is
      // overwritten, because guild lines keep their own system colour while the body text comes
      // from the System style.
      if (m.sender.empty()) {
        color = &ColorOf(type == T::Guild ? "Guild_System" : "System");
        type = T::System;
        typeName = Name(type);
        style = &StyleOf(typeName);
      } else {
        header = &HeaderOf(*style, typeName);
        nicknameLink = true;
      }
      break;
    case T::Whisper:
      if (data.IsMine) {
        color = &ColorOf("Whisper_Send");
        // A whisper the player sent names the person it went to, and AppendBody then picks the
        // "To" text.
        name = &m.receiver;
      }
      nicknameLink = true;
      break;
    case T::GMChat: {
      std::string line;
      // The text may carry its own colour; when the parse succeeds, that colour replaces the
      // type's and the remaining text is shown.
      if (ChattingManagerComponent::ChattingMessageColorParse(text, gmColor, line)) {
        color = &gmColor;
        text = line;
      }
      break;
    }
    case T::System:
    case T::GMNotice:
      break;
    case T::SBroadcast:
      text = GlobalData::GetLocalizeTextParse(text, true, false, false, "");
      nicknameLink = true;
      break;
    case T::Invite: {
      std::string title = ChattingManagerComponent::GetInviteRaidTitle(m);
      if (title.empty()) return std::nullopt;
      // The link value is the line's IDX, which OnRaidInviteClicked uses to find the stored line
      // again. The player's own invitation gets no link.
      if (!data.IsMine)
        title = KVL::Format("[url={0}@{1}]{2}[/url]", Name(H::RaidInvite), data.IDX, title);
      // Expiry is judged when the line is built, so a line on screen does not change by itself;
      // the click handler checks it again.
      text = GlobalData::GetLocalizeText(
          Expired(data) ? "UI_Chatting_RaidInviteMessageExpired" : "UI_Chatting_RaidInviteMessage",
          title);
      nicknameLink = true;
      break;
    }
    default:
      nicknameLink = true;
      break;
  }
  // Plain joins: a line is built for every line received, so no format parsing here.
  std::string namePart;
  // The player's own name is never a link, whichever type the line has.
  if (nicknameLink && *name != PlayerData::Instance().AccountNickName()) {
    namePart.reserve(2 * name->size() + 20);
    namePart.append("[url=").append(Name(H::Nickname)).append("@").append(*name).append("]");
    namePart.append(*name).append("[/url]");
  } else {
    namePart.reserve(name->size() + 11);
    namePart.append("[pre]").append(*name).append("[/pre]");
  }
  // Uses the type as changed above, so a line without a sender is judged as System here. Other
  // text is flattened so that what a player typed is not read as markup around it.
  if (!ChattingManagerComponent::IsSystemMessage(type)) text = Flatten(text);
  std::string line;
  line.reserve(color->size() + (header ? header->size() : 0) + namePart.size() + text.size() + 48);
  line.append("[").append(*color).append("]");
  if (header) line.append(*header);
  AppendBody(line, *style, typeName, data.IsMine, namePart, text);
  line.append("[-]");
  return line;
}

bool UI_ChattingWindow::PushMessageToChattingWindow(const Chatting_Message_Data& line,
                                                    bool update_visible) {
  // The masks are checked first, so hidden lines cost no string building. False can also mean
  // BuildLine gave nothing, as for an invitation without a title.
  if (!Shows(line.Chatting)) return false;
  std::optional<std::string> text = BuildLine(line);
  if (!text) return false;
  m_TextList->Add(std::move(*text), update_visible);
  return true;
}

void UI_ChattingWindow::Refresh(eCHATTING_MESSAGE_TYPE filter, const ChatLines& lines) {
  m_TextList->Clear();
  // Must be set before the loop, since each push tests its line against this mask.
  mChattingMessageType = filter;
  // The visible part is not updated per line; the scroll after the loop comes once all of them are
  // in.
  for (const Chatting_Message_Data& line : lines) PushMessageToChattingWindow(line, false);
  m_TextList->Scroll(0);
}

// ---- links

void UI_ChattingWindow::OnClickedCallback(UILabel& label, const std::string& url,
                                          const engine::Vector3& position) {
  // Splits at the first '@', so a later one stays in the value: "Nickname@a@b" gives the kind
  // "Nickname" and the value "a@b".
  const size_t at = url.find('@');
  if (at == std::string::npos) return;
  const std::string kind = url.substr(0, at);
  const std::string value = url.substr(at + 1);
  // Only invitations, equipment and cards are refused during battle; filter and nickname links
  // work there too.
  const bool clicksAllowed = CurrentPage() != "PAGE_Battle";
  if (kind == Name(H::Filter)) {
    const T type = WQX_Text::SafeParse<T>(value, T::None);
    if (type == T::None || !mUIChatting) return;
    SoundPort::Get().PlayOneShot("UI_Button_A");
    mUIChatting->ForceInputChange(type, true);
  } else if (kind == Name(H::Nickname)) {
    if (UserManager* users = UserManager::Instance())
      users->ShowTooltip(value, UserManager::eButtonManageType::Default);
  } else if (kind == Name(H::RaidInvite) || kind == TooltipManager::EQUIP_TOOLTIP_URL_PREFIX ||
             kind == TooltipManager::CARD_TOOLTIP_URL_PREFIX) {
    if (!clicksAllowed) {
      Toast("UI_Chatting_InBattleWarning");
      return;
    }
    if (kind == Name(H::RaidInvite)) {
      OnRaidInviteClicked(WQX_Text::SafeParse<int>(value, -1));
    } else if (kind == TooltipManager::EQUIP_TOOLTIP_URL_PREFIX) {
      // The number is only checked here; the tooltip manager receives the whole link, prefix
      // included.
      if (WQX_Text::SafeParse<int>(value, 0) == 0) return;
      SoundPort::Get().PlayOneShot("UI_ToolTip");
      if (TooltipManager* tooltips = TooltipManager::Instance())
        tooltips->OpenFromText(url, &label, position, true, false);
    } else {
      const int card = WQX_Text::SafeParse<int>(value, 0);
      if (card == 0) return;
      SoundPort::Get().PlayOneShot("UI_Button_A");
      ScreensPort::Get().OpenCardBookDetail(card, false);
    }
  }
}

void UI_ChattingWindow::OnRaidInviteClicked(int idx) {
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  const Chatting_Message_Data* line = chat != nullptr ? chat->FindMessageData(idx) : nullptr;
  const PlayerData& account = PlayerData::Instance();
  // The line may have left the store since it was drawn, so a missing one is ignored silently. The
  // player's own invitations are ignored too, by flag and by sender name.
  if (line == nullptr || !line->Chatting.raid_invite_data || line->IsMine ||
      line->Chatting.sender == account.AccountNickName())
    return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Copied because the popup is answered later, when the stored line may already have been
  // dropped.
  const CS_ChattingRaidInvite invite = *line->Chatting.raid_invite_data;
  if (CurrentPage() == "PAGE_RaidRoom") return Toast("UI_Chatting_InviteAlreadyRoom");
  if (Expired(*line)) return Toast("UI_Chatting_InviteExpired");
  if (account.AccountLevel() < invite.req_level)
    return Toast("UI_Chatting_InviteReqLevelFailed", invite.req_level);
  // With this option the required level applies to the player's highest card as well as to the
  // account.
  if (HasAnyFlag(invite.room_options, eRAID_ROOM_OPTION_FLAG::ReqCardLevel) &&
      PlayerCardData::Instance().GetTopCardLevel() < invite.req_level) {
    return Toast("UI_Chatting_InviteCardReqLevelFailed", invite.req_level);
  }
  const std::string title = ChattingManagerComponent::AsTyped(line->Chatting.message_txt);
  engine::Ref<UI_ChattingWindow> self(this);
  POPUP_Message::OpenCancelOkPopup(
      GlobalData::GetLocalizeText("UI_Chatting_InviteRaidClickedAlarm", title),
      [self, title, invite](int button, const ValueArray&) {
        // Button 1 is the one that starts the join; any other answer leaves everything unchanged.
        if (self && button == 1) self->JoinRaid(title, invite);
      });
}

// ---- joining a raid from an invitation

void UI_ChattingWindow::JoinRaid(const std::string& title, const CS_ChattingRaidInvite& invite) {
  // Both values are stored before the popup opens, because OnJoinProgressCreated reads them.
  mInviteRaidRoomName = title;
  mInviteRaidData = invite;
  engine::Ref<UI_ChattingWindow> self(this);
  POPUP_Progress::OpenPopup(
      0.2f,
      [self](PopupBase& popup) {
        if (auto* progress = dynamic_cast<POPUP_Progress*>(&popup); progress != nullptr && self)
          self->OnJoinProgressCreated(*progress);
      },
      [self](int code, const ValueArray&) {
        if (self) self->OnJoinClosed(code);
      });
}

void UI_ChattingWindow::OnJoinProgressCreated(POPUP_Progress& popup) {
  // Kept first, so that a failure in the steps below can close the popup through FailJoin.
  mInviteConnectionPopup = &popup;
  popup.ShowProgress(
      GlobalData::GetLocalizeText("UI_Chatting_InviteRaidEnterProgress", mInviteRaidRoomName), 0, 0,
      0);
  const RaidInfo* raid =
      mInviteRaidData ? RaidInfoManager::Instance().GetInfoByIntKey(mInviteRaidData->raid_idn)
                      : nullptr;
  if (raid == nullptr) return FailJoin(true);
  GameMain* main = GameMain::Instance();
  engine::Ref<UI_ChattingWindow> self(this);
  switch (raid->ContentType) {
    case eRAID_CONTENT_TYPE::PrisonBoss:
    case eRAID_CONTENT_TYPE::PrisonBoss2:
    case eRAID_CONTENT_TYPE::InstanceBoss:
    case eRAID_CONTENT_TYPE::PrisonBoss3: {
      // Input stays locked across the raid info and room requests. OnRoomEnterAck or FailJoin
      // releases it, so a new exit from this chain must do the same.
      if (main != nullptr) main->LockInput();
      C2G_RaidInfoGet request;
      request.content_type = raid->ContentType;
      // The request is forced only when the player has no base configuration for this content type
      // yet.
      request.forced = PlayerRaidData::Instance().FindBaseConfig(raid->ContentType) == nullptr;
      if (!PlayerNetwork::SendAwaited<C2G_RaidInfoGet, G2C_RaidInfoGetAck>(
              request, [self](const G2C_RaidInfoGetAck&) {
                if (self) self->EnterRoom();
              })) {
        FailJoin(true);
      }
      return;
    }
    case eRAID_CONTENT_TYPE::GuildBoss: {
      if (main != nullptr) main->LockInput();
      if (!PlayerNetwork::SendAwaited<C2G_GuildBossRaidInfoGet, G2C_GuildBossRaidInfoGetAck>(
              C2G_GuildBossRaidInfoGet{}, [self](const G2C_GuildBossRaidInfoGetAck& ack) {
                if (!self) return;
                if (ack.result != eGuildResult::Success) {
                  PlayerGuildData::Instance().ShowError(ack.result, ack.last_user_type);
                  // ShowError has already been given the guild result, so the general failure
                  // toast is left out.
                  self->FailJoin(false);
                  return;
                }
                self->EnterRoom();
              })) {
        FailJoin(true);
      }
      return;
    }
    default:
      FailJoin(true);
      return;
  }
}

void UI_ChattingWindow::EnterRoom() {
  // Closing the popup resets the invitation, so a reply that arrives after that finds nothing to
  // enter with.
  if (!mInviteRaidData) return FailJoin(true);
  C2G_RaidRoomEnter request;
  request.raid_idn = mInviteRaidData->raid_idn;
  request.raid_stage = mInviteRaidData->raid_stage;
  request.raid_key = mInviteRaidData->raid_key;
  request.guild_idx = mInviteRaidData->guild_idx;
  request.content_server_id = mInviteRaidData->content_server_id;
  request.enter_type = eRAID_ROOM_ENTER_TYPE::Select;
  engine::Ref<UI_ChattingWindow> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_RaidRoomEnter, G2C_RaidRoomEnterAck>(
          request, [self](const G2C_RaidRoomEnterAck& ack) {
            if (self) self->OnRoomEnterAck(ack);
          })) {
    FailJoin(true);
  }
}

void UI_ChattingWindow::OnRoomEnterAck(const G2C_RaidRoomEnterAck& ack) {
  Unlock();
  // Any state other than the zero value is a refusal, and an accepted reply without connection
  // data cannot be used either.
  if (ack.room_state != eRAID_ROOM_STATE_TYPE{} || !ack.raid_room_connection) return FailJoin(true);
  // Without the card level option, 0 is passed in place of the room's required level.
  const int32_t cardLevel =
      HasAnyFlag(ack.room_options, eRAID_ROOM_OPTION_FLAG::ReqCardLevel) ? ack.req_level : 0;
  engine::Ref<UI_ChattingWindow> self(this);
  // The room's connection comes from the raid model (the raid screens build on it).
  PlayerRaidData::Instance().DoRoomConnect(
      *ack.raid_room_connection, cardLevel, [self](bool success, int32_t code) {
        Unlock();
        // The popup may have closed while connecting; its reference is then null and there is
        // nothing left to finish.
        if (!self || !self->mInviteConnectionPopup) return;
        self->mInviteConnectionPopup->CloseAdvance(success ? 0 : code, 0.0f);
      });
}

void UI_ChattingWindow::OnJoinClosed(int code) {
  Unlock();
  mInviteConnectionPopup = nullptr;
  mInviteRaidData.reset();
  // FailJoin closes with -1 after handling its own message, so nothing more is shown. 0 opens the
  // room page, and another code is shown behind the failure text, such as "(7)".
  if (code == -1) return;
  if (code == 0) {
    if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_RaidRoom");
    return;
  }
  if (AlarmManager* alarms = AlarmManager::Instance()) {
    alarms->ShowFinishedText(KVL::Format(
        "{0}({1})", GlobalData::GetLocalizeText("UI_Chatting_InviteRaidRoomEnterFailedAlarm"),
        code));
  }
}

void UI_ChattingWindow::FailJoin(bool toast) {
  Unlock();
  if (toast) Toast("UI_Chatting_InviteRaidRoomEnterFailedAlarm");
  // Dropped before the popup closes, so a late reply that reaches EnterRoom cannot continue with
  // this invitation.
  mInviteRaidData.reset();
  if (mInviteConnectionPopup) mInviteConnectionPopup->CloseAdvance(-1, 0.0f);
}
