/*
 * Loads, writes, recommends and deletes a card's comments over HTTP and keeps the loaded rows for
 * the view. The board's data sits in a shared State; PostRequest gives each request a weak
 * reference to it, so an answer arriving after CancelAll or the destructor changes nothing. A
 * request locks input until its answer arrives, and its handler then updates the State and calls
 * the view's callbacks. Writing and deleting end in Reload, so the rows shown come from the
 * service and are not patched locally.
 */
#include "screens/cards/CardDiscussionBoard.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/HttpPostManager.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/core/Log.h"
#include "player/PlayerCardData.h"
#include "player/PlayerCardDiscussion.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"

using namespace CardDiscussion;

// Held apart from the board so that handlers can test through a weak_ptr whether the board still
// wants their answer.
struct CardDiscussionBoard::State {
  State() = default;
  // CancelAll copies the State through this. Declaring it suppresses the implicit default
  // constructor, hence the line above.
  State(const State&) = default;
  int32_t card_idn = 0;
  View view;
  std::vector<DiscussionContainer> entries;
  eCARD_DISCUSSION_ORDER_TYPE order = eCARD_DISCUSSION_ORDER_TYPE::New;
  double total_score = 0.0;
  // Cleared when the service returns an error or no ordinary rows; Reload sets it again.
  bool get_more = true;
  // The player's own comment as last seen by OpenEditor or sent by Write, which compares new input
  // with it.
  std::optional<CD_CardDiscussion> mine;
  std::vector<int> pending;  // the board's own request ids
  float timeout = 0.0f;
};

namespace {

// The most rows of each kind one answer puts on the board.
constexpr size_t kMaxRowsPerAnswer = 100;

void Toast(const std::string& text) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->ShowFinishedText(text);
}
void ToastKey(std::string_view key) {
  Toast(GlobalData::GetLocalizeText(key));
}
// Goes with Unlock: PostRequest locks before sending and unlocks either in the handler or when the
// send is refused.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, false);
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

// Only the text is lowered, so the prefix must be given in lower case. The cast to unsigned char
// is needed because std::tolower is undefined for negative values, which bytes of non-ASCII text
// can be.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// The common fields of every request.
template <class R>
R Common() {
  R request;
  request.account_idx = PlayerData::Instance().AccountPlayerIdx();
  request.public_key = PlayerCardDiscussion::Instance().PublicKey();
  request.world_idn = SaveData::ThisWorldIDN();
  return request;
}

// Shows a transport error, a missing answer or a service error; true when the answer is good.
template <class Ack>
bool Good(const std::optional<Ack>& answer, const std::optional<std::string>& error) {
  // The transport error comes first, then the missing answer, then the service code. A true result
  // means the optional holds a value, so callers may dereference it.
  if (error) {
    Toast(GlobalData::GetLocalizeText(*error));
    return false;
  }
  if (!answer) {
    ToastKey("POPUP_CardDiscussion_ErrNotExistData");
    return false;
  }
  if (answer->ErrorCode != 0) {
    CardDiscussionBoard::ShowErrorMsg(answer->ErrorCode, answer->ErrorMsg);
    return false;
  }
  return true;
}

}  // namespace

CardDiscussionBoard::CardDiscussionBoard(int32_t card_idn, View view)
    : state_(std::make_shared<State>()) {
  state_->card_idn = card_idn;
  state_->view = std::move(view);
  // Read once here; every request of this board uses the same timeout.
  state_->timeout = static_cast<float>(PlayerData::Instance().mAppConfig().webloading_timeout);
}

CardDiscussionBoard::~CardDiscussionBoard() {
  CancelAll();
}

void CardDiscussionBoard::CancelAll() {
  // The handlers of the cancelled requests find their state gone and only unlock input.
  const std::vector<int> ids = std::move(state_->pending);
  // The State is replaced before the cancelling: once the old one is released, weak.lock() in the
  // handlers fails, even if Cancel runs them at once. The copy keeps the card, view and rows, so
  // the board remains usable with no request pending.
  auto fresh = std::make_shared<State>(*state_);
  fresh->pending.clear();
  state_ = std::move(fresh);
  if (HttpPostManager* posts = HttpPostManager::Instance()) {
    for (int id : ids) posts->Cancel(id);
  }
}

// Gives nothing when the feature is off or the scheme is neither of the two; callers take that as
// not connected. The scheme is compared without regard to case.
std::optional<std::string> CardDiscussionBoard::Address(const std::string& url) {
  if (!PlayerCardDiscussion::Instance().IsEnable()) return std::nullopt;
  if (StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://")) return url;
  engine::Log::Warning("the comment board's address is not http or https; the board stays off");
  return std::nullopt;
}

std::string CardDiscussionBoard::ErrorText(int32_t code, const std::string& message) {
  // A code of 0 or one with an empty name has no text key, so the service's own message is used as
  // it came.
  const char* name = ErrorName(code);
  if (name[0] == '\0' || code == 0) return message;
  return GlobalData::GetLocalizeText(std::string("POPUP_CardDiscussion_Err") + name);
}

void CardDiscussionBoard::ShowErrorMsg(int32_t code, const std::string& message) {
  const std::string text = ErrorText(code, message);
  if (!text.empty()) Toast(text);
}

// ---- sending

namespace {

// Sends one request and routes its answer to `handler` if the State still exists. Returns false
// when there is no address or no post manager, or when the send is refused; in those cases
// `handler` is never called and input is not left locked.
template <class Request, class Answer, class Handler>
bool PostRequest(const std::shared_ptr<CardDiscussionBoard::State>& state,
                 const std::optional<std::string>& url, const Request& request, Handler handler) {
  HttpPostManager* posts = HttpPostManager::Instance();
  if (!url || posts == nullptr) return false;
  Lock();
  std::weak_ptr<CardDiscussionBoard::State> weak = state;
  // The handler needs the request id, which is known only once Send returns, so it reads it
  // through this shared int, filled in below.
  auto id = std::make_shared<int>(0);
  const int sent = posts->Send<Request, Answer>(
      *url, state->timeout, request,
      [weak, id, handler = std::move(handler)](std::optional<Answer> answer,
                                               std::optional<std::string> error) {
        // Comes before the liveness test: input must be released even when the board is gone.
        Unlock();
        // The strong reference also keeps the State in place while `handler` runs, should a view
        // callback destroy the board.
        std::shared_ptr<CardDiscussionBoard::State> alive = weak.lock();
        if (!alive) {
          // Cancelled by the board's closing: the player is told, as for any transport error.
          if (error) Toast(GlobalData::GetLocalizeText(*error));
          return;
        }
        auto& pending = alive->pending;
        // Removed before `handler` runs, so Pending() no longer counts this request when the view
        // redraws or a handler sends the next one.
        pending.erase(std::remove(pending.begin(), pending.end(), *id), pending.end());
        handler(*alive, answer, error);
      });
  if (sent < 0) {
    // One of the type is pending: this one is dropped.
    Unlock();
    return false;
  }
  *id = sent;
  state->pending.push_back(sent);
  return true;
}

}  // namespace

void CardDiscussionBoard::Reload() {
  state_->get_more = true;
  // The old rows go at once, before the answer; if the request fails, the list stays empty.
  state_->entries.clear();
  Ask(true);
}

void CardDiscussionBoard::GetMore() {
  Ask(false);
}

// Fetches one page of comments and merges it into the rows. Without `reload` the page starts after
// the ordinary rows already held.
void CardDiscussionBoard::Ask(bool reload) {
  const PlayerCardDiscussion& config = PlayerCardDiscussion::Instance();
  const std::optional<std::string> url = Address(config.GetDiscussionListUrl());
  if (!url) {
    ToastKey("POPUP_CardDiscussion_ErrNotConnected");
    return;
  }
  CD_GetDiscussion request = Common<CD_GetDiscussion>();
  request.card_idn = state_->card_idn;
  request.last_row_num = 0;
  // Best rows are delivered apart from the paged list, so they do not count: with 3 best and 20
  // ordinary rows, the next page is asked from 20.
  if (!reload) {
    request.last_row_num = static_cast<int32_t>(
        std::count_if(state_->entries.begin(), state_->entries.end(),
                      [](const DiscussionContainer& e) { return !e.m_IsBest; }));
  }
  request.row_size = config.GetDiscussionCountAtTime();
  request.sort_type = state_->order;
  PostRequest<CD_GetDiscussion, CD_GetDiscussionAck>(
      state_, url, request,
      [reload, asked = request.row_size](State& state,
                                         const std::optional<CD_GetDiscussionAck>& answer,
                                         const std::optional<std::string>& error) {
        // A transport failure leaves get_more as it was, so the same page can be asked for again.
        // A service error, handled next, ends the paging.
        if (error || !answer) {
          Good(answer, error);
          return;
        }
        if (answer->ErrorCode != 0) {
          Good(answer, error);
          state.get_more = false;
          if (state.view.redraw) state.view.redraw();
          return;
        }
        // Rows past what was asked are not shown: a page holds what the board asked for.
        const auto merge = [&state](const std::optional<std::vector<CD_CardDiscussion>>& rows,
                                    bool best, size_t most) {
          if (!rows) return;
          if (rows->size() > most) {
            engine::Log::Warning("the comment board's answer holds " +
                                 std::to_string(rows->size()) + (best ? " best" : "") +
                                 " rows; the first " + std::to_string(most) + " are shown");
          }
          for (size_t k = 0; k < std::min(rows->size(), most); ++k) {
            const CD_CardDiscussion& row = (*rows)[k];
            auto& list = state.entries;
            // A comment already held is dropped and added again at the end with its new values, so
            // overlapping pages leave no duplicates. Best and ordinary copies are matched apart,
            // so one comment can appear once as each.
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const DiscussionContainer& e) {
                                        return e.m_IsBest == best &&
                                               e.m_Discussion.CommentIdx == row.CommentIdx;
                                      }),
                       list.end());
            list.push_back({best, row});
          }
        };
        // Best rows are capped at 100. Ordinary rows are capped at the size asked for, and at 100
        // when that is larger or not positive: asked 20 and given 35, the first 20 are merged.
        merge(answer->BestInfo, true, kMaxRowsPerAnswer);
        merge(answer->DisscussionInfo, false,
              asked > 0 ? std::min<size_t>(asked, kMaxRowsPerAnswer) : kMaxRowsPerAnswer);
        // Judged by ordinary rows alone: an answer with only best rows still ends the paging. An
        // empty first page and an empty later page get different texts.
        if (!answer->DisscussionInfo || answer->DisscussionInfo->empty()) {
          if (reload) {
            ToastKey("POPUP_CardDiscussion_NotExistData");
          } else {
            ShowErrorMsg(static_cast<int32_t>(eCARD_DISCUSSION_ERROR_TYPE::NotExistsInfo), "");
          }
          state.get_more = false;
        }
        state.total_score = answer->TotalScore;
        if (state.view.redraw) state.view.redraw();
      });
}

void CardDiscussionBoard::ChangeOrder() {
  // Refused while a request is pending, since that answer, sorted the old way, would otherwise be
  // merged into the reloaded list.
  if (Pending()) return;
  state_->order = state_->order == eCARD_DISCUSSION_ORDER_TYPE::Recommend
                      ? eCARD_DISCUSSION_ORDER_TYPE::New
                      : eCARD_DISCUSSION_ORDER_TYPE::Recommend;
  Reload();
}

// ---- the editor

void CardDiscussionBoard::OpenEditor() {
  const PlayerCardDiscussion& config = PlayerCardDiscussion::Instance();
  const std::optional<std::string> url = Address(config.DetailDiscussionUrl());
  if (!url) {
    ToastKey("POPUP_CardDiscussion_ErrNotConnected");
    return;
  }
  // Only a card the player has made at some time may be commented on, owned now or not.
  if (!PlayerCardData::Instance().IsMakedRecordCard(state_->card_idn)) {
    ToastKey("POPUP_CardDiscussion_ErrNoGainCardInput");
    return;
  }
  // An own comment among the loaded rows opens the editor without a request.
  for (const DiscussionContainer& entry : state_->entries) {
    if (IsMine(entry.m_Discussion)) {
      state_->mine = entry.m_Discussion;
      if (state_->view.open_editor) state_->view.open_editor(state_->mine);
      return;
    }
  }
  CD_GetDiscussionDetail request = Common<CD_GetDiscussionDetail>();
  request.card_idn = state_->card_idn;
  PostRequest<CD_GetDiscussionDetail, CD_GetDiscussionDetailAck>(
      state_, url, request,
      [](State& state, const std::optional<CD_GetDiscussionDetailAck>& answer,
         const std::optional<std::string>& error) {
        if (!Good(answer, error)) return;
        // Reset first, so that an answer without rows opens an empty editor and not one filled
        // with an earlier comment.
        state.mine.reset();
        if (answer->DisscussionDetailInfo && !answer->DisscussionDetailInfo->empty()) {
          state.mine = answer->DisscussionDetailInfo->front();
        }
        if (state.view.open_editor) state.view.open_editor(state.mine);
      });
}

// Drops control characters, both quotes and the backslash; for example, say "hi" becomes say hi.
// UTF-8 text passes through whole, because the bytes of multi-byte characters are all 0x80 or
// above and match none of the cases.
std::string CardDiscussionBoard::CleanComment(const std::string& text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\a':
      case '\b':
      case '\f':
      case '\n':
      case '\r':
      case '\t':
      case '\v':
      case '\'':
      case '"':
      case '\\':
        continue;
      default:
        clean.push_back(c);
    }
  }
  return clean;
}

namespace {

// Characters, not bytes: UTF-8 continuation bytes do not count.
size_t CharacterCount(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // Continuation bytes have the form 10xxxxxx. An e with acute is C3 A9: C3 counts, A9 masked
    // with C0 gives 80 and does not, so the result is 1.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

// Compares the input with the cached comment and decides whether to send. NeedsConfirm means
// nothing was sent: the caller asks the player and calls again with `confirmed`, which runs all
// the checks anew.
CardDiscussionBoard::eWriteResult CardDiscussionBoard::Write(const std::string& input, int stars,
                                                             bool confirmed) {
  const PlayerCardDiscussion& config = PlayerCardDiscussion::Instance();
  const std::optional<std::string> url = Address(config.WriteDiscussionUrl());
  if (!url) {
    ToastKey("POPUP_CardDiscussion_ErrNotConnected");
    return eWriteResult::NotConnected;
  }
  // Clamped before the comparison, so 7 stars against a stored 5 counts as no change.
  const double score = std::clamp(stars, 0, 5);
  const std::string previous_text = state_->mine ? state_->mine->Comment : std::string();
  const double previous_score = state_->mine ? state_->mine->Score : 0.0;
  if (input == previous_text && score == previous_score) {
    ToastKey("POPUP_CardDiscussion_NoChangeAlarm");
    return eWriteResult::NoChange;
  }
  // An unchanged text sends the score alone and skips the text checks. This also covers a player
  // without a comment who rates with an empty input.
  const bool score_only = input == previous_text;
  std::string text;
  if (!score_only) {
    // Checked before the confirmation, so the player is not asked about a text that would be
    // refused. Only replacing a non-empty comment needs confirming.
    if (!CheckComment(input, text)) return eWriteResult::Refused;
    if (!confirmed && state_->mine && !state_->mine->Comment.empty())
      return eWriteResult::NeedsConfirm;
  }
  return CheckAndApply(score, score_only, text) ? eWriteResult::Sent : eWriteResult::Refused;
}

// Cleans the input and tests its length, the delay since the last write and the allowed words, in
// that order. `cleaned` is set only on success.
bool CardDiscussionBoard::CheckComment(const std::string& input, std::string& cleaned) {
  const PlayerCardDiscussion& config = PlayerCardDiscussion::Instance();
  std::string text = CleanComment(input);
  // The length is taken after cleaning, so removed characters do not count. A negative limit is
  // raised to 0 first, as the cast to size_t would turn it into a huge one.
  if (text.empty() ||
      CharacterCount(text) > static_cast<size_t>(std::max(config.MaxInputCharacter(), 0)))
    return false;
  // MinValue means no write has been recorded yet. With a delay of 10 seconds, a write at 12:00:00
  // blocks the next until 12:00:10.
  if (config.LastDiscussionInputTime != KVL::DateTime::MinValue() &&
      config.LastDiscussionInputTime.AddSeconds(config.InputDelayTimeSecond()) >
          TolvTime::REAL_TIME()) {
    ToastKey("POPUP_CardDiscussion_ErrFastInput");
    return false;
  }
  if (!PlayerData::Instance().IsMessageTextAllow(text, "COMMON_InputDisallow", false)) return false;
  cleaned = std::move(text);
  return true;
}

bool CardDiscussionBoard::CheckAndApply(double score, bool score_only, const std::string& comment) {
  const std::optional<std::string> url =
      Address(PlayerCardDiscussion::Instance().WriteDiscussionUrl());
  const std::string text = score_only ? std::string() : comment;
  CD_WriteDiscussion request = Common<CD_WriteDiscussion>();
  request.account_level = PlayerData::Instance().AccountLevel();
  request.card_idn = state_->card_idn;
  request.comment = text;
  request.nickname = PlayerData::Instance().AccountNickName();
  request.score = score;
  request.score_only = score_only;
  return PostRequest<CD_WriteDiscussion, CD_WriteDiscussionAck>(
      state_, url, request,
      [this, text, score](State& state, const std::optional<CD_WriteDiscussionAck>& answer,
                          const std::optional<std::string>& error) {
        // Any answer without a transport error starts the input delay, even one that carries a
        // service error.
        if (!error)
          PlayerCardDiscussion::Instance().LastDiscussionInputTime = TolvTime::REAL_TIME();
        if (!Good(answer, error)) return;
        // The cached comment is updated in place: a score-only write has an empty text and so
        // keeps the earlier wording.
        CD_CardDiscussion mine = state.mine.value_or(CD_CardDiscussion{});
        if (!state.mine) mine.AccountIdx = PlayerData::Instance().AccountPlayerIdx();
        mine.CommentIdx = answer->CommentIdx;
        if (!text.empty()) mine.Comment = text;
        mine.Score = score;
        state.mine = mine;
        // The handler runs only while the board lives, so `this` is the board.
        Reload();
        // Called after Reload, so that `this` is no longer used should the callback close the
        // board; the State itself is held by PostRequest.
        if (state.view.written) state.view.written();
      });
}

// ---- rows' buttons

void CardDiscussionBoard::Recommend(int32_t comment_idx) {
  const auto found = std::find_if(
      state_->entries.begin(), state_->entries.end(),
      [&](const DiscussionContainer& e) { return e.m_Discussion.CommentIdx == comment_idx; });
  if (found == state_->entries.end()) return;
  const CD_CardDiscussion& row = found->m_Discussion;
  if (IsMine(row)) {
    ShowErrorMsg(static_cast<int32_t>(eCARD_DISCUSSION_ERROR_TYPE::CantRecommendMyComment), "");
    return;
  }
  const PlayerCardDiscussion& config = PlayerCardDiscussion::Instance();
  if (config.HasFlag(eCardDiscussionConfigFlag::RecommendToggleDisable) && row.IsRecommend) {
    ShowErrorMsg(static_cast<int32_t>(eCARD_DISCUSSION_ERROR_TYPE::DuplicationRecommend), "");
    return;
  }
  CD_RecommendDiscussion request = Common<CD_RecommendDiscussion>();
  request.comment_idx = comment_idx;
  request.set_recommend = !row.IsRecommend;
  PostRequest<CD_RecommendDiscussion, CD_RecommendDiscussionAck>(
      state_, Address(config.RecommendDiscussionUrl()), request,
      [](State& state, const std::optional<CD_RecommendDiscussionAck>& answer,
         const std::optional<std::string>& error) {
        if (!Good(answer, error)) return;
        // No early exit, because the same comment may be held both as a best and as an ordinary
        // row. The values come from the answer, not from the toggle that was sent.
        for (DiscussionContainer& entry : state.entries) {
          if (entry.m_Discussion.CommentIdx != answer->RecommendCommentIdx) continue;
          entry.m_Discussion.IsRecommend = answer->IsRecommend;
          entry.m_Discussion.RecommendCount = answer->RecommendCount;
        }
        // A view with the narrow callback updates that one comment; otherwise the whole list is
        // redrawn.
        if (state.view.recommended) {
          state.view.recommended(answer->RecommendCommentIdx, answer->IsRecommend,
                                 answer->RecommendCount);
        } else if (state.view.redraw) {
          state.view.redraw();
        }
      });
}

void CardDiscussionBoard::Delete(int32_t comment_idx) {
  const auto found = std::find_if(
      state_->entries.begin(), state_->entries.end(),
      [&](const DiscussionContainer& e) { return e.m_Discussion.CommentIdx == comment_idx; });
  // A comment that is not loaded or belongs to another account is ignored without a message.
  if (found == state_->entries.end() || !IsMine(found->m_Discussion)) return;
  CD_DeleteDiscussion request = Common<CD_DeleteDiscussion>();
  request.comment_idx = comment_idx;
  PostRequest<CD_DeleteDiscussion, CD_DeleteDiscussionAck>(
      state_, Address(PlayerCardDiscussion::Instance().DeleteDiscussionUrl()), request,
      [this](State&, const std::optional<CD_DeleteDiscussionAck>& answer,
             const std::optional<std::string>& error) {
        // Reloading starts again from the first page, since removing a row shifts the row numbers
        // later pages are counted from.
        if (Good(answer, error)) Reload();
      });
}

// ---- state

const std::vector<CardDiscussionBoard::DiscussionContainer>& CardDiscussionBoard::Entries() const {
  return state_->entries;
}
eCARD_DISCUSSION_ORDER_TYPE CardDiscussionBoard::Order() const {
  return state_->order;
}
double CardDiscussionBoard::TotalScore() const {
  return state_->total_score;
}
bool CardDiscussionBoard::GetMoreEnabled() const {
  return state_->get_more;
}
bool CardDiscussionBoard::Pending() const {
  return !state_->pending.empty();
}
// Empty until OpenEditor finds an own comment or a write succeeds.
const std::optional<CD_CardDiscussion>& CardDiscussionBoard::CachedMyDiscussion() const {
  return state_->mine;
}
bool CardDiscussionBoard::IsMine(const CD_CardDiscussion& row) const {
  return row.AccountIdx == PlayerData::Instance().AccountPlayerIdx();
}
