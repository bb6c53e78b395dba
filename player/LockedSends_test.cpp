// Every request the client sends while input is locked waits in the awaited form
// (PlayerNetwork::SendAwaited, PlayerContentNetwork::SendAwaited, Network::SendAwaitedPacket), so
// that a server that never answers ends in the disconnect handling instead of a screen locked for
// good. The client's sources are read as text: in a function body that locks input (Lock,
// LockInput...), a listener-form send in the plain form is a fault, before the lock or after it
// (the lock holds until the answer either way), and so is a call of a function whose own body
// sends in the plain form (a helper the locked caller waits on). Each one is named with its file
// and line.
//
// Sections: reading the sources; what the reading finds; the reading's own cases; the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// ---- reading the sources

bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The text with comments and the insides of string and character literals blanked (lines kept),
// so that only code is read.
std::string CodeOnly(std::string_view s) {
  std::string out(s);
  const auto blank = [&](size_t from, size_t to) {
    for (size_t k = from; k < std::min(to, out.size()); ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  size_t i = 0;
  while (i < s.size()) {
    if (s.substr(i, 2) == "//") {
      const size_t end = std::min(s.find('\n', i), s.size());
      blank(i, end);
      i = end;
    } else if (s.substr(i, 2) == "/*") {
      const size_t close = s.find("*/", i + 2);
      const size_t end = close == std::string_view::npos ? s.size() : close + 2;
      blank(i, end);
      i = end;
    } else if (s.substr(i, 2) == "R\"" && (i == 0 || !IsWordChar(s[i - 1]))) {
      const size_t open = s.find('(', i);
      if (open == std::string_view::npos) break;
      const std::string close = ")" + std::string(s.substr(i + 2, open - i - 2)) + "\"";
      const size_t found = s.find(close, open);
      const size_t end = found == std::string_view::npos ? s.size() : found + close.size();
      blank(i + 1, end - 1);
      i = end;
    } else if (s[i] == '"' || (s[i] == '\'' && (i == 0 || !IsWordChar(s[i - 1])))) {
      const char quote = s[i];
      size_t j = i + 1;
      while (j < s.size() && s[j] != quote && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      blank(i + 1, j);
      i = j + 1;
    } else {
      ++i;
    }
  }
  return out;
}

// One function body (or another brace block outside any body: an initialiser).
struct Body {
  size_t begin = 0;  // the "{"
  size_t end = 0;    // past the "}"
  std::string name;  // the function's own name (no class or namespace); empty when not known
};

// The name before the header's parameter list: its first "(" outside template brackets.
std::string HeaderName(std::string_view header) {
  int angle = 0;
  for (size_t i = 0; i < header.size(); ++i) {
    const char c = header[i];
    if (c == '<') ++angle;
    if (c == '>' && angle > 0) --angle;
    if (c != '(' || angle != 0) continue;
    size_t end = i;
    while (end > 0 && std::isspace(static_cast<unsigned char>(header[end - 1])) != 0) --end;
    size_t begin = end;
    while (begin > 0 && IsWordChar(header[begin - 1])) --begin;
    return std::string(header.substr(begin, end - begin));
  }
  return {};
}

bool HasWord(std::string_view text, std::string_view word) {
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const bool before = at == 0 || !IsWordChar(text[at - 1]);
    const bool after = at + word.size() >= text.size() || !IsWordChar(text[at + word.size()]);
    if (before && after) return true;
  }
  return false;
}

// A namespace, class, struct, union, enum or extern "C" block holds bodies; any other outermost
// block is one.
bool HoldsBodies(std::string_view header) {
  if (header.find("extern \"") != std::string_view::npos) return true;
  if (header.find('(') != std::string_view::npos) return false;
  for (const char* word : {"namespace", "class", "struct", "union", "enum"})
    if (HasWord(header, word)) return true;
  return false;
}

std::vector<Body> Bodies(std::string_view code) {
  std::vector<Body> bodies;
  std::vector<bool> open;  // per open brace: whether it began a body
  bool inBody = false;
  size_t headerFrom = 0;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == ';' && !inBody) headerFrom = i + 1;
    if (c == '{') {
      if (!inBody && !HoldsBodies(code.substr(headerFrom, i - headerFrom))) {
        bodies.push_back({i, 0, HeaderName(code.substr(headerFrom, i - headerFrom))});
        inBody = true;
        open.push_back(true);
      } else {
        open.push_back(false);
      }
      if (!inBody) headerFrom = i + 1;
    } else if (c == '}' && !open.empty()) {
      if (open.back()) {
        bodies.back().end = i + 1;
        inBody = false;
      }
      open.pop_back();
      if (!inBody) headerFrom = i + 1;
    }
  }
  if (!bodies.empty() && bodies.back().end == 0) bodies.back().end = code.size();
  return bodies;
}

// ---- what the reading finds

// The listener-form senders (two template arguments: the request and its answer): the player
// models' by their class, the network dispatch's also as member calls of its instances.
const std::set<std::string_view> kModelSenders = {"Send", "SendRaid", "SendArena"};
const std::set<std::string_view> kDispatchSenders = {"SendPacket", "SendRaidPacket",
                                                     "SendBattlePacket"};
const std::set<std::string_view> kSenderOwners = {"PlayerNetwork", "PlayerContentNetwork",
                                                  "Network", "NetworkContent"};

struct Word {
  size_t at;
  std::string_view text;
  size_t call;  // the "(" of a call of it (past any template arguments); npos when no call
  bool twoTemplateArguments;
  std::string_view owner;  // "Owner::" before it, or "." / "->" for a member call
};

size_t SkipSpace(std::string_view s, size_t i) {
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])) != 0) ++i;
  return i;
}

std::vector<Word> Words(std::string_view s) {
  std::vector<Word> words;
  for (size_t i = 0; i < s.size();) {
    if (!IsWordChar(s[i]) || (i > 0 && IsWordChar(s[i - 1]))) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < s.size() && IsWordChar(s[end])) ++end;
    Word w{i, s.substr(i, end - i), std::string_view::npos, false, {}};
    size_t next = SkipSpace(s, end);
    if (next < s.size() && s[next] == '<') {
      // Template arguments: balanced brackets, no statement or block inside.
      int depth = 0;
      int commas = 0;
      size_t j = next;
      for (; j < s.size(); ++j) {
        const char c = s[j];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (c == ',' && depth == 1) ++commas;
        if (depth == 0 || c == ';' || c == '{' || c == '}') break;
      }
      if (j < s.size() && depth == 0 && s[j] == '>') {
        w.twoTemplateArguments = commas == 1;
        next = SkipSpace(s, j + 1);
      }
    }
    if (next < s.size() && s[next] == '(') w.call = next;
    size_t back = i;
    while (back > 0 && std::isspace(static_cast<unsigned char>(s[back - 1])) != 0) --back;
    if (back >= 2 && s.substr(back - 2, 2) == "::") {
      size_t ownerEnd = back - 2;
      size_t ownerBegin = ownerEnd;
      while (ownerBegin > 0 && IsWordChar(s[ownerBegin - 1])) --ownerBegin;
      w.owner = s.substr(ownerBegin, ownerEnd - ownerBegin);
    } else if (back >= 1 && s[back - 1] == '.') {
      w.owner = ".";
    } else if (back >= 2 && s.substr(back - 2, 2) == "->") {
      w.owner = "->";
    }
    words.push_back(w);
    i = end;
  }
  return words;
}

bool IsLock(const Word& w) {
  return w.call != std::string_view::npos && (w.text == "Lock" || w.text.starts_with("LockInput"));
}

// A listener-form send in the plain form.
bool IsPlainSend(const Word& w) {
  if (w.call == std::string_view::npos || !w.twoTemplateArguments) return false;
  if (kModelSenders.count(w.text) != 0)
    return w.owner == "PlayerNetwork" || w.owner == "PlayerContentNetwork";
  if (kDispatchSenders.count(w.text) != 0)
    return kSenderOwners.count(w.owner) != 0 || w.owner == "." || w.owner == "->";
  return false;
}

struct Source {
  std::string file;  // relative to the tree
  std::string code;  // CodeOnly
};

int LineAt(const std::string& code, size_t at) {
  return 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<long>(at), '\n'));
}

// Each fault as "file:line: what".
std::vector<std::string> PlainSendsUnderLock(const std::vector<Source>& sources) {
  struct Scanned {
    const Source* source;
    Body body;
    std::vector<Word> words;
    bool locks = false;
  };
  std::vector<Scanned> scanned;
  // The functions that send in the plain form, by name: where their first such send is.
  std::map<std::string, std::string> senders;
  for (const Source& source : sources) {
    for (const Body& body : Bodies(source.code)) {
      Scanned s{&source, body, {}, false};
      const std::string_view text =
          std::string_view(source.code).substr(body.begin, body.end - body.begin);
      s.words = Words(text);
      for (Word& w : s.words) w.at += body.begin;
      s.locks = std::any_of(s.words.begin(), s.words.end(), IsLock);
      for (const Word& w : s.words) {
        if (IsPlainSend(w) && !body.name.empty() && senders.count(body.name) == 0)
          senders[body.name] = source.file + ":" + std::to_string(LineAt(source.code, w.at));
      }
      scanned.push_back(std::move(s));
    }
  }
  std::vector<std::string> faults;
  for (const Scanned& s : scanned) {
    if (!s.locks) continue;
    const std::string& code = s.source->code;
    for (const Word& w : s.words) {
      const std::string where = s.source->file + ":" + std::to_string(LineAt(code, w.at)) + ": ";
      if (IsPlainSend(w)) {
        faults.push_back(where + std::string(w.text) +
                         "<...> in the plain form, in a function that locks input");
      } else if (w.call != std::string_view::npos && kSenderOwners.count(w.owner) == 0) {
        const auto sender = senders.find(std::string(w.text));
        if (sender != senders.end())
          faults.push_back(where + "calls " + std::string(w.text) +
                           ", which sends in the plain form (" + sender->second +
                           "), in a function that locks input");
      }
    }
  }
  return faults;
}

std::vector<std::string> Scan(std::string_view text) {
  return PlainSendsUnderLock({Source{"case.cpp", CodeOnly(text)}});
}

// ---- the reading's own cases

TEST(LockedSendReading, ItFindsPlainSendsAndPlainHelpersOfFunctionsThatLockAndNothingElse) {
  struct Case {
    const char* what;
    const char* code;
    size_t faults;
  };
  const Case cases[] = {
      {"a plain send after the lock", R"cpp(
         void Page::Buy() {
           Lock();
           PlayerNetwork::Send<C2G_Buy, G2C_BuyAck>(request, [](const G2C_BuyAck&) { Unlock(); });
         })cpp",
       1},
      {"the awaited form", R"cpp(
         void Page::Buy() {
           Lock();
           PlayerNetwork::SendAwaited<C2G_Buy, G2C_BuyAck>(request, [](const G2C_BuyAck&) { Unlock(); });
         })cpp",
       0},
      {"a lock taken after the send still waits on it", R"cpp(
         void Page::Refresh() {
           const bool sent = Network::Instance().SendPacket<C2G_Get, G2C_GetAck>(
               request, [](const G2C_GetAck&) { Unlock(); });
           if (sent) main->LockInput(false, true);
         })cpp",
       1},
      {"a helper that sends in the plain form, called under the lock", R"cpp(
         bool SendDeckSet(const C2G_CardDeckSet& request,
                          std::function<void(const G2C_CardDeckSetAck&)> done) {
           return PlayerNetwork::Send<C2G_CardDeckSet, G2C_CardDeckSetAck>(request, std::move(done));
         }
         void Page::Set() {
           Lock(true);
           card_decks::SendDeckSet(request, [](const G2C_CardDeckSetAck&) { Unlock(); });
         })cpp",
       1},
      {"a content server's plain send through an object", R"cpp(
         void Room::Ready() {
           pvp_shell::Lock();
           content.SendRaidPacket<C2CS_Ready, CS2C_ReadyAck>(ready, listener);
         })cpp",
       1},
      {"no lock: a plain send is the sender's choice", R"cpp(
         void Page::LateUpdate() {
           PlayerNetwork::Send<C2G_BuffGet, G2C_BuffGetAck>(C2G_BuffGet{}, [](const G2C_BuffGetAck&) {});
         })cpp",
       0},
      {"the plain form without a listener, and other senders", R"cpp(
         void Popup::Answer() {
           Lock();
           PlayerNetwork::Send(response);
           posts->Send<Request, Answer>(url, timeout, request, handler);
         })cpp",
       0},
      {"comments and texts are no code", R"cpp(
         void Page::Buy() {
           // Lock(); PlayerNetwork::Send<A, B>(x, y);
           Log("Lock() then PlayerNetwork::Send<A, B>(x, y)");
           /* Network::Instance().SendPacket<A, B>(x, y); */
         })cpp",
       0},
      {"the lock of another function", R"cpp(
         void Page::Open() {
           Lock();
         }
         void Page::Get() {
           PlayerNetwork::Send<C2G_Get, G2C_GetAck>(request, [](const G2C_GetAck&) {});
         }
         namespace pages {
         struct Holder {
           void Hold() { Unlock(); }
         };
         }  // namespace pages
       )cpp",
       0},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> faults = Scan(c.code);
    EXPECT_EQ(faults.size(), c.faults) << c.what << ":\n" << ::testing::PrintToString(faults);
  }
  const std::vector<std::string> named = Scan(cases[3].code);
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0],
            "case.cpp:8: calls SendDeckSet, which sends in the plain form (case.cpp:4), in a "
            "function that locks input");
}

// ---- the tree

const fs::path kSource = fs::path(QVR_SOURCE_DIR);

// The client's own code: the engine, the runtime library and the network dispatch define the
// senders and lock no input; the sandbox, tools, tests, benchmarks and fuzzers are no client.
bool IsClientCode(const fs::path& relative) {
  static const std::set<std::string> kOutside = {"build",   "engine", "kvl",   "net",
                                                 "sandbox", "tools",  "bench", "fuzz"};
  const std::string top = relative.begin()->string();
  if (kOutside.count(top) != 0 || top.starts_with(".") || top.starts_with("build")) return false;
  for (const fs::path& part : relative)
    if (part == "testing") return false;
  const std::string name = relative.filename().string();
  if (name.find("_test") != std::string::npos || name.find("_testing") != std::string::npos)
    return false;
  return relative.extension() == ".cpp" || relative.extension() == ".h";
}

std::vector<Source> ClientSources() {
  std::vector<Source> sources;
  for (auto it = fs::recursive_directory_iterator(kSource);
       it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), kSource);
    if (it->is_directory()) {
      const std::string top = relative.begin()->string();
      if (top.starts_with(".") || top.starts_with("build")) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !IsClientCode(relative)) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    sources.push_back({relative.generic_string(), CodeOnly(text.str())});
  }
  std::sort(sources.begin(), sources.end(),
            [](const Source& a, const Source& b) { return a.file < b.file; });
  return sources;
}

TEST(LockedSends, EveryRequestSentWhileInputIsLockedIsAwaited) {
  const std::vector<Source> sources = ClientSources();
  ASSERT_GT(sources.size(), 500u) << "the client's sources were not found under " << kSource;
  const auto has = [&](std::string_view file) {
    return std::any_of(sources.begin(), sources.end(),
                       [&](const Source& s) { return s.file == file; });
  };
  ASSERT_TRUE(has("screens/modes/PAGE_SoulTowerEntry.cpp"));
  ASSERT_TRUE(has("player/ContentEntry.h"));
  ASSERT_FALSE(has("player/PlayerNetwork_test.cpp"));
  for (const std::string& fault : PlainSendsUnderLock(sources)) ADD_FAILURE() << fault;
}

}  // namespace
