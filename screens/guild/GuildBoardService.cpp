/*
 * Turns each board operation into one typed web request and routes its answer to a toast, a
 * failure callback or the operation's handler. The public calls fill a request through Common and
 * pass it to Post, which checks the address, sends, locks input and records the id. The callback
 * undoes this in turn: it unlocks, checks that the state it was sent under still exists, drops the
 * id, then sorts the outcome. Replacing or destroying that shared state is what silences requests
 * still out.
 */
#include "screens/guild/GuildBoardService.h"

#include <algorithm>
#include <vector>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/HttpPostManager.h"
#include "base/GlobalData.h"
#include "engine/core/Log.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/SaveData.h"

using namespace GuildBoard;

// Ids of the accepted requests still waiting. Callbacks hold this only weakly, so the object also
// serves as a sign of life: once state_ points to a new one, older callbacks can no longer lock
// theirs.
struct GuildBoardService::State {
  std::vector<int> pending;
};

namespace {

void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}
// A text already localised, shown as it is.
void ToastText(const std::string& text) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->ShowFinishedText(text);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // std::tolower is undefined for negative values other than EOF, which a plain char above 127
    // may become; hence the cast.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// The address, when the board is configured and it is a web address. The address itself is not
// logged: it comes from the server and may carry more than a path.
std::optional<std::string> Address(const std::string& url) {
  if (!PlayerGuildData::Instance().IsGuildBoardEnable()) return std::nullopt;
  if (StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://")) return url;
  engine::Log::Warning("the guild board's address is not http or https; the board stays off");
  return std::nullopt;
}

}  // namespace

GuildBoardService::GuildBoardService() : state_(std::make_shared<State>()) {}
GuildBoardService::~GuildBoardService() {
  CancelAll();
}

bool GuildBoardService::IsPending() const {
  return !state_->pending.empty();
}

void GuildBoardService::CancelAll() {
  HttpPostManager* posts = HttpPostManager::Instance();
  // Cancelling calls back with the cancel text; the state goes first so those calls only unlock.
  std::vector<int> pending = std::move(state_->pending);
  state_ = std::make_shared<State>();
  if (posts == nullptr) return;
  // Walks the local copy, because state_ already holds a new, empty list by now.
  for (int id : pending) posts->Cancel(id);
}

// Works for any request type that has these three members. Key and guild are read from the models
// at each call, so a changed configuration or guild takes effect with the next request.
template <class Request>
Request GuildBoardService::Common() const {
  Request request;
  request.world_idn = SaveData::ThisWorldIDN();
  const std::optional<CS_GuildBoardConfig>& config = PlayerGuildData::Instance().GuildBoardConfig();
  request.public_key = config ? config->public_key : std::string();
  request.guild_idx = PlayerGuildData::Instance().CheckedGuildIdx();
  return request;
}

// A board that is off, a bad address or an absent HttpPostManager ends in false without a toast; a
// refused duplicate gives false with one. In none of these cases do handler, failed or onAnswered
// run.
template <class Request, class Answer>
bool GuildBoardService::Post(const std::string& url, const Request& request,
                             Handler<Answer> handler, Failed failed) {
  HttpPostManager* posts = HttpPostManager::Instance();
  const std::optional<std::string> address = Address(url);
  if (!address || posts == nullptr) return false;
  std::weak_ptr<State> weak = state_;
  // The callback must be built before Send returns the id it has to erase, so both sides share
  // this int and it is filled in afterwards.
  auto id = std::make_shared<int>(0);
  const float timeout = static_cast<float>(PlayerData::Instance().mAppConfig().webloading_timeout);
  const int sent = posts->Send<Request, Answer>(
      *address, timeout, request,
      [this, weak, id, handler = std::move(handler), failed = std::move(failed)](
          std::optional<Answer> answer, std::optional<std::string> error) {
        // Comes before the liveness check, since a cancelled request still holds its lock and has
        // to release it.
        Unlock();
        std::shared_ptr<State> alive = weak.lock();
        if (!alive) return;  // cancelled or the service is gone
        // Erased before the caller's callbacks run, so onAnswered, failed and handler see
        // IsPending without this request.
        std::erase(alive->pending, *id);
        if (onAnswered) onAnswered();
        // The order of these tests matters: the transport's own text first, then a missing answer
        // without a text (shown as cancelled), then the answer's ErrorCode. Only past all three is
        // *answer known to exist with code 0.
        if (error && !error->empty()) {
          ToastText(*error);
          if (failed) failed(true);
        } else if (!answer) {
          ToastText(HttpPostManager::kCancelText);
          if (failed) failed(true);
        } else if (answer->ErrorCode != 0) {
          ToastText(GlobalData::GetLocalizeText(answer->ErrorMsg));
          if (failed) failed(false);
        } else if (handler) {
          handler(*answer);
        }
      });
  if (sent < 0) {
    // One of its kind is still pending and this one never calls back: it takes no lock (the
    // pending one keeps its own) and says why nothing happens.
    ToastText(GlobalData::GetLocalizeText("PAGE_Guild_ErrRequestTooFast"));
    return false;
  }
  // Locked once it is pending, so that a refused one never holds the lock.
  Lock();
  *id = sent;
  state_->pending.push_back(sent);
  return true;
}

bool GuildBoardService::GetNotices(Handler<GB_GetGuildBoardNoticeListAck> handler, Failed failed) {
  return Post<GB_GetNoticeLGuildBoardist, GB_GetGuildBoardNoticeListAck>(
      PlayerGuildData::Instance().GetGuildBoardNotice, Common<GB_GetNoticeLGuildBoardist>(),
      std::move(handler), std::move(failed));
}

// now_page counts from 1. With two posts to a page and three in all, the tests' board serves the
// newest two as page 1 and the oldest one as page 2.
bool GuildBoardService::GetPage(int now_page, Handler<GB_GetGuildBoardListAck> handler,
                                Failed failed) {
  GB_GetGuildBoardList request = Common<GB_GetGuildBoardList>();
  request.row_size = PlayerGuildData::Instance().BoardCountOnPage();
  request.now_page = now_page;
  return Post<GB_GetGuildBoardList, GB_GetGuildBoardListAck>(
      PlayerGuildData::Instance().GetGuildBoardList, request, std::move(handler),
      std::move(failed));
}

// Wraps the caller's handler, so the game server hears of a post only once the web service has
// accepted it, and before the handler runs. The wrapper itself is never empty, hence its own
// check, which lets a caller pass nullptr.
bool GuildBoardService::Write(eGUILD_BOARD_TYPE type, const std::string& content,
                              Handler<GB_WriteGuildBoardAck> handler) {
  GB_WriteGuildBoard request = Common<GB_WriteGuildBoard>();
  request.account_idx = PlayerData::Instance().AccountPlayerIdx();
  request.nickname = PlayerData::Instance().AccountNickName();
  request.board_type = type;
  request.content = content;
  return Post<GB_WriteGuildBoard, GB_WriteGuildBoardAck>(
      PlayerGuildData::Instance().WriteGuildBoard, request,
      [type, handler = std::move(handler)](const GB_WriteGuildBoardAck& ack) {
        // The game server flags the new post to the other members.
        C2G_GuildBBSSubmit submit;
        submit.submit_type = eGuildBBSSubmitType::Submit;
        submit.guild_board_write_type = type;
        PlayerNetwork::Send(submit);
        if (handler) handler(ack);
      });
}

// Passes no failed callback, so a refusal, such as for an index that does not exist, shows as a
// toast while the handler stays silent.
bool GuildBoardService::Delete(int board_idx, Handler<GB_DeleteGuildBoardAck> handler) {
  GB_DeleteGuildBoard request = Common<GB_DeleteGuildBoard>();
  request.account_idx = PlayerData::Instance().AccountPlayerIdx();
  request.board_idx = board_idx;
  return Post<GB_DeleteGuildBoard, GB_DeleteGuildBoardAck>(
      PlayerGuildData::Instance().DeleteGuildBoard, request, std::move(handler));
}

bool GuildBoardService::Modify(int board_idx, const std::string& content,
                               Handler<GB_ModifyGuildBoardAck> handler) {
  GB_ModifyGuildBoard request = Common<GB_ModifyGuildBoard>();
  request.account_idx = PlayerData::Instance().AccountPlayerIdx();
  request.board_idx = board_idx;
  request.content = content;
  return Post<GB_ModifyGuildBoard, GB_ModifyGuildBoardAck>(
      PlayerGuildData::Instance().ModifyGuildBoard, request, std::move(handler));
}
