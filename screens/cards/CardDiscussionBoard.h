#pragma once
// CardDiscussionBoard: the comment board of one card, as the board popup and its editor use it:
// the rows (best and ordinary in one list, in the order they came), the order, the average score,
// the player's own comment, and the five web requests with what each answer does.
//
// Requests go through HttpPostManager to the configuration's address (http and https only); each
// locks input and its answer unlocks it whatever the outcome. The board cancels only its own
// pending requests (closing it leaves other screens' web requests alone); a request cancelled by
// the closing unlocks input and toasts the cancel text.
//
//   CardDiscussionBoard board(card_idn, view);   // view: redraw, editor, write done
//   board.Reload();
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/cards/CardDiscussionRecords.h"

class CardDiscussionBoard {
 public:
  struct DiscussionContainer {
    bool m_IsBest = false;
    CardDiscussion::CD_CardDiscussion m_Discussion;
  };
  // What the screens do with the answers; every member may be empty.
  struct View {
    std::function<void()> redraw;
    // The editor opens with the own comment, or none for a new one.
    std::function<void(const std::optional<CardDiscussion::CD_CardDiscussion>&)> open_editor;
    // A write was stored: the editor closes.
    std::function<void()> written;
    // A recommendation was answered: the rows of that comment (best and ordinary) take it.
    // Without it the whole list is redrawn.
    std::function<void(int32_t comment_idx, bool is_recommend, int32_t count)> recommended =
        nullptr;
  };
  enum class eWriteResult { Sent, NotConnected, NoChange, Refused, NeedsConfirm };

  CardDiscussionBoard(int32_t card_idn, View view);
  ~CardDiscussionBoard();
  CardDiscussionBoard(const CardDiscussionBoard&) = delete;
  CardDiscussionBoard& operator=(const CardDiscussionBoard&) = delete;

  // An operation's address as the configuration gives it, when it is http or https; none
  // otherwise (no configuration, another scheme).
  static std::optional<std::string> Address(const std::string& url);

  // ---- rows
  void Reload();
  void GetMore();
  // Only while no request of the board is pending; the list reloads.
  void ChangeOrder();

  // ---- the editor
  void OpenEditor();
  // The comment text after removing control characters, apostrophes, quotes and backslashes.
  static std::string CleanComment(const std::string& text);
  // Checks and sends the editor's text and stars. Replacing an own comment's text needs the
  // player's confirmation first (NeedsConfirm; call again with confirmed).
  eWriteResult Write(const std::string& input, int stars, bool confirmed);
  // The text checks of a comment in their order (length, posting interval, disallowed text);
  // true with the cleaned text to send.
  static bool CheckComment(const std::string& input, std::string& cleaned);
  // Sends the write (no checks); false when it could not be sent.
  bool CheckAndApply(double score, bool score_only, const std::string& comment);

  // ---- rows' buttons (by comment id; nothing for an id the list lacks)
  void Recommend(int32_t comment_idx);
  // An own comment only; the caller has asked the player.
  void Delete(int32_t comment_idx);

  // ---- state
  const std::vector<DiscussionContainer>& Entries() const;
  CardDiscussion::eCARD_DISCUSSION_ORDER_TYPE Order() const;
  double TotalScore() const;
  bool GetMoreEnabled() const;
  bool Pending() const;
  const std::optional<CardDiscussion::CD_CardDiscussion>& CachedMyDiscussion() const;
  bool IsMine(const CardDiscussion::CD_CardDiscussion& row) const;
  // Cancels the board's pending requests (their handlers get the cancel text).
  void CancelAll();

  // The toast text of a service error: the code's own text, else the answer's message.
  static std::string ErrorText(int32_t code, const std::string& message);
  // Toasts that text; an empty one shows nothing.
  static void ShowErrorMsg(int32_t code, const std::string& message);

  // The board's state, which the pending requests' handlers reach while the board lives.
  struct State;

 private:
  void Ask(bool reload);
  std::shared_ptr<State> state_;
};
