#pragma once
// GuildBoardService: the guild board's five web operations (notices, a page of posts, write,
// delete, modify) over HttpPostManager, with the request fields every call carries (world, access
// key, guild) filled from the models. A call locks input until its answer; a refused duplicate
// (one of its kind still pending) unlocks at once and says so. Failures reach the player as a
// toast: the transport's text as it is, else the answer's ErrorMsg (through the string table);
// the handler runs only for an answer with ErrorCode 0. Destroying the service, or CancelAll,
// drops every pending request without calling back.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "screens/guild/GuildBoardRecords.h"

class GuildBoardService {
 public:
  template <class Answer>
  using Handler = std::function<void(const Answer& answer)>;
  // After a failure's toast: true for the transport's (or a cancel's), false for an ErrorCode.
  using Failed = std::function<void(bool transport)>;
  // Runs after every answer, error or not (the page's request pause starts there).
  std::function<void()> onAnswered;

  GuildBoardService();
  ~GuildBoardService();
  GuildBoardService(const GuildBoardService&) = delete;
  GuildBoardService& operator=(const GuildBoardService&) = delete;

  // False when nothing went out: no board configuration, an address that is no http(s), or a
  // refused duplicate.
  bool GetNotices(Handler<GuildBoard::GB_GetGuildBoardNoticeListAck> handler,
                  Failed failed = nullptr);
  bool GetPage(int now_page, Handler<GuildBoard::GB_GetGuildBoardListAck> handler,
               Failed failed = nullptr);
  bool Write(eGUILD_BOARD_TYPE type, const std::string& content,
             Handler<GuildBoard::GB_WriteGuildBoardAck> handler);
  bool Delete(int board_idx, Handler<GuildBoard::GB_DeleteGuildBoardAck> handler);
  bool Modify(int board_idx, const std::string& content,
              Handler<GuildBoard::GB_ModifyGuildBoardAck> handler);
  void CancelAll();
  bool IsPending() const;

  struct State;

 private:
  template <class Request, class Answer>
  bool Post(const std::string& url, const Request& request, Handler<Answer> handler,
            Failed failed = nullptr);
  template <class Request>
  Request Common() const;

  std::shared_ptr<State> state_;
};
