// Every text key the game code names has its English text. The sources of every game-code folder
// are read as text: a string literal shaped like a key ("PAGE_Guild_NotExistBoardData") is a key
// the table must hold where it is an argument of a text-taking function (GlobalData::
// GetLocalizeText, a call of a key's name such as ToastKey or SetText, a message box's button, a
// helper or structure whose parameter or field there has a key's name), where it is assigned to a
// key's name (a template's key field, a label's key, a table of keys) or where a function of a
// key's name returns it; a literal the code completes at run time ("UI_Chatting_CheckBox_" +
// name, "PAGE_X_{0}" formatted) must begin at least one key. A missing key shows itself on
// screen, so each one found is named with its file and line.
//
// Sections: the table's keys; reading the sources; what the reading finds; the game code checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(QVR_SOURCE_DIR);

// ---- the table's keys: category element name, "_", entry id

std::set<std::string> EnglishKeys() {
  std::set<std::string> keys;
  for (const auto& entry : fs::directory_iterator(kSource / "content/Localize/English")) {
    if (entry.path().extension() != ".xml") continue;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(entry.path().c_str())) << entry.path();
    for (const pugi::xml_node section : doc.document_element().children()) {
      for (const pugi::xml_node text : section.children("T"))
        keys.insert(std::string(section.name()) + "_" + text.attribute("id").value());
    }
  }
  return keys;
}

// ---- reading the sources

// One string literal of the code and where it stands: the call it is an argument of and its
// position there, the name it is assigned to, the function it is returned from.
struct Named {
  std::string call;      // the innermost named call or brace initialiser around the literal
  int argument;          // its position among that call's arguments; -1 when it stands deeper
  int arguments;         // how many arguments that call has
  std::string target;    // the name the literal's statement assigns or initialises; empty if none
  std::string function;  // the function whose return statement holds the literal; empty if none
  std::string text;      // the literal's text, escapes kept
  bool prefix;           // followed by "+": the code completes it
  bool suffix;           // preceded by "+": it completes something else
  int line;
};

// One parameter or field a declaration names, with whether its type holds text ("const char*",
// "std::string"); a call's argument declares none (an empty name).
struct Parameter {
  std::string name;
  bool text = false;
};

// The parameters a parameter list or a structure's fields declare, by position: "void Word(Card&
// card, std::string key)" declares card and key for Word, "struct Refusal { std::string key; }"
// declares key for Refusal; `required` counts those without a default, and a pack ("Args...")
// takes any number.
struct Declared {
  std::string name;
  std::vector<Parameter> parameters;
  size_t required = 0;
  bool pack = false;
};

struct Reading {
  std::vector<Named> literals;
  std::vector<Declared> declared;
  std::set<std::string> functions;  // the functions the source defines
};

bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The identifier that ends just before `end`, skipping white space and one subscript ("kKeys[]").
std::string WordBefore(std::string_view s, size_t end) {
  while (end > 0 && IsSpace(s[end - 1])) --end;
  if (end > 0 && s[end - 1] == ']') {
    const size_t open = s.rfind('[', end - 1);
    if (open == std::string_view::npos) return {};
    end = open;
    while (end > 0 && IsSpace(s[end - 1])) --end;
  }
  size_t begin = end;
  while (begin > 0 && IsWordChar(s[begin - 1])) --begin;
  return std::string(s.substr(begin, end - begin));
}

// The text without its comments.
std::string WithoutComments(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "//") {
      i = std::min(text.find('\n', i), text.size());
    } else if (text.substr(i, 2) == "/*") {
      i = std::min(text.find("*/", i), text.size()) + 1;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// What one declaration declares: "const char* key" and "std::string key = {}" give key, of a text
// type; an expression ("card", "a + b", "Text(x)"), an alias or a static member gives none.
Parameter Declares(std::string_view text) {
  std::string plain = WithoutComments(text);
  for (const char* label : {"public:", "protected:", "private:"}) {
    const size_t at = plain.find(label);
    if (at != std::string::npos) plain.erase(0, at + std::string_view(label).size());
  }
  plain = plain.substr(0, plain.find_first_of("={"));
  if (plain.find_first_of("()\"'+-/%!?.;|^~") != std::string::npos) return {};
  size_t end = plain.size();
  while (end > 0 && IsSpace(plain[end - 1])) --end;
  if (end > 0 && plain[end - 1] == ']') end = plain.rfind('[', end - 1);
  while (end > 0 && end != std::string::npos && IsSpace(plain[end - 1])) --end;
  if (end == std::string::npos || end == 0) return {};
  size_t begin = end;
  while (begin > 0 && IsWordChar(plain[begin - 1])) --begin;
  size_t type = begin;
  while (type > 0 && (IsSpace(plain[type - 1]) || plain[type - 1] == '*' || plain[type - 1] == '&'))
    --type;
  if (begin == end || type == begin || type == 0 ||
      !(IsWordChar(plain[type - 1]) || plain[type - 1] == '>' || plain[type - 1] == '*' ||
        plain[type - 1] == '&'))
    return {};
  size_t first = 0;
  while (first < type && IsSpace(plain[first])) ++first;
  const std::string head = WordBefore(plain, plain.find_first_of(" \t\n*&<:", first));
  for (const char* word : {"return", "case", "new", "delete", "throw", "using", "typedef", "friend",
                           "static", "goto", "else"})
    if (head == word) return {};
  const std::string type_name = plain.substr(0, type);
  return {plain.substr(begin, end - begin), type_name.find("char") != std::string::npos ||
                                                type_name.find("string") != std::string::npos};
}

// The code is read once. Comments are skipped, raw and character literals stepped over. Each
// open parenthesis, brace initialiser ("Refusal{", "= {", "return {") and block is a frame: a
// call's or an initialiser's frame counts its arguments and notes what each one declares; a block
// (a function or lambda body, a control block, a structure) stands between the literals in it and
// the calls around it. A keyword before "(" names no call. A plain "=" names the target of its
// statement until the statement ends; a block that follows a closing parenthesis is the body of
// the function named before that parenthesis. "std::string(...)" and "KVL::Format(...)" pass their
// literal on to the call around them.
Reading Read(std::string_view s) {
  static const std::set<std::string_view> kKeywords = {
      "if", "for", "while", "switch", "return", "sizeof", "catch", "decltype", "alignof"};
  static const std::set<std::string_view> kTransparent = {"string", "string_view", "Format"};
  enum class Kind { Call, Initialiser, Block, Type };
  struct Frame {
    Kind kind;
    std::string name;  // the call, the initialised type, the function or the structure
    int argument = 0;
    size_t segment = 0;  // where the current argument or member begins
    Declared declared;
    std::vector<size_t> literals;  // the literals that are its arguments
    std::vector<size_t> inside;    // the literals directly within it, for "std::string(...)"
    std::string returns;           // a function's body: the type it returns, when named
  };
  Reading reading;
  std::vector<Frame> frames;
  std::string lastClosedCall;  // the call a ")" closed last, for a function body's "{"
  std::string target;
  bool returning = false;
  int line = 1;
  char last = 0;  // the last character that was no space
  size_t statement = 0;
  size_t i = 0;
  const auto skipTo = [&](size_t end) {
    line += static_cast<int>(
        std::count(s.begin() + static_cast<std::ptrdiff_t>(i),
                   s.begin() + static_cast<std::ptrdiff_t>(std::min(end, s.size())), '\n'));
    i = std::min(end, s.size());
  };
  const auto inBlock = [&] { return frames.empty() || frames.back().kind >= Kind::Block; };
  const auto functionFrame = [&]() -> const Frame* {
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
      if (it->kind == Kind::Block && !it->name.empty()) return &*it;
    return nullptr;
  };
  const auto function = [&] {
    const Frame* body = functionFrame();
    return body != nullptr ? body->name : std::string();
  };
  const auto endArgument = [&](Frame& frame) {
    const std::string_view segment = s.substr(frame.segment, i - frame.segment);
    frame.declared.parameters.push_back(frame.kind == Kind::Call ? Declares(segment) : Parameter{});
    const size_t equals = segment.find('=');
    if (equals == std::string_view::npos || segment.substr(equals, 2) == "==")
      frame.declared.required = frame.declared.parameters.size();
    if (segment.find("...") != std::string_view::npos) frame.declared.pack = true;
  };
  // A call or initialiser closes: its literals learn how many arguments it had.
  const auto close = [&](Frame& frame) {
    if (frame.segment < i || frame.argument > 0) endArgument(frame);
    for (const size_t literal : frame.literals)
      reading.literals[literal].arguments = frame.argument + 1;
    frame.declared.name = frame.name;
    if (frame.kind == Kind::Call) reading.declared.push_back(std::move(frame.declared));
  };
  while (i < s.size()) {
    const char c = s[i];
    if (s.substr(i, 2) == "//") {
      skipTo(s.find('\n', i));
    } else if (s.substr(i, 2) == "/*") {
      const size_t end = s.find("*/", i + 2);
      skipTo(end == std::string_view::npos ? end : end + 2);
    } else if (s.substr(i, 2) == "R\"" && (i == 0 || !IsWordChar(s[i - 1]))) {
      const size_t open = s.find('(', i);
      const std::string close = ")" + std::string(s.substr(i + 2, open - i - 2)) + "\"";
      const size_t end = s.find(close, open);
      skipTo(end == std::string_view::npos ? end : end + close.size());
      last = '"';
    } else if (c == '\'') {
      // A digit separator (1'000) is no literal.
      if (i > 0 && std::isalnum(static_cast<unsigned char>(s[i - 1])) != 0) {
        ++i;
        continue;
      }
      size_t j = i + 1;
      while (j < s.size() && s[j] != '\'' && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      skipTo(j + 1);
      last = '\'';
    } else if (c == '"') {
      size_t j = i + 1;
      while (j < s.size() && s[j] != '"' && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      size_t next = j + 1;
      while (next < s.size() && IsSpace(s[next])) ++next;
      if (!frames.empty()) frames.back().inside.push_back(reading.literals.size());
      std::string call;
      int argument = -1;
      bool direct = true;  // no initialiser or unnamed call between the literal and `call`
      for (auto it = frames.rbegin(); it != frames.rend() && it->kind < Kind::Block; ++it) {
        if (kTransparent.count(it->name) != 0) continue;
        if (it->name.empty()) {
          direct = false;
          continue;
        }
        call = it->name;
        if (direct) {
          argument = it->argument;
          it->literals.push_back(reading.literals.size());
        }
        break;
      }
      reading.literals.push_back(Named{call, argument, 0, target,
                                       returning ? function() : std::string(),
                                       std::string(s.substr(i + 1, j - i - 1)),
                                       next < s.size() && s[next] == '+', last == '+', line});
      skipTo(j + 1);
      last = '"';
    } else {
      if (c == '(') {
        std::string name = WordBefore(s, i);
        if (kKeywords.count(name) != 0 ||
            (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0])) != 0))
          name.clear();
        if (last == ']') name = inBlock() ? target : std::string();  // a lambda's parameters
        frames.push_back(Frame{Kind::Call, std::move(name), 0, i + 1, {}, {}, {}, {}});
      } else if (c == ')') {
        while (!frames.empty() && frames.back().kind != Kind::Call) frames.pop_back();
        if (!frames.empty()) {
          // "std::string("X_") + name": the one literal of the text the code completes.
          size_t next = i + 1;
          while (next < s.size() && IsSpace(s[next])) ++next;
          const Frame& frame = frames.back();
          if (kTransparent.count(frame.name) != 0 && frame.inside.size() == 1 && next < s.size() &&
              s[next] == '+')
            reading.literals[frame.inside.front()].prefix = true;
          lastClosedCall = frames.back().name;
          close(frames.back());
          frames.pop_back();
        }
      } else if (c == '{') {
        const std::string before = WordBefore(s, i);
        const std::string head = WithoutComments(s.substr(statement, i - statement));
        std::string type;  // "struct Name {": the structure's name
        bool block = last == ')' || last == ']' || last == ';' || last == '{' || last == '}' ||
                     last == ':' || last == 0;
        for (const std::string_view keyword :
             {"else", "do", "try", "const", "override", "noexcept", "mutable", "final"})
          block = block || before == keyword;
        // "struct Tag {", "class A : public B {" (after whatever the statement held before, such
        // as a macro's call); an enumeration or a namespace is a plain block.
        static const char* const kDefines[] = {"struct", "class", "union", "enum", "namespace"};
        static const std::regex kDefinition(
            R"re(\b(enum\s+(class\s+|struct\s+)?|struct\s+|class\s+|union\s+|namespace\b\s*)(\w*)[^{};()=]*$)re");
        const size_t close = head.rfind(')');
        const std::string tail = close == std::string::npos ? head : head.substr(close + 1);
        std::smatch definition;
        if (std::any_of(std::begin(kDefines), std::end(kDefines),
                        [&](const char* word) { return tail.find(word) != std::string::npos; }) &&
            std::regex_search(tail, definition, kDefinition)) {
          block = true;
          if (definition[1].str().rfind("enum", 0) != 0 &&
              definition[1].str().rfind("namespace", 0) != 0)
            type = definition[3].str();
        }
        if (!type.empty()) {
          frames.push_back(Frame{Kind::Type, type, 0, i + 1, {}, {}, {}, {}});
        } else if (block) {
          // "f(...) {", "f(...) const {", "f(...) override {": the body of f, and the type it
          // returns ("Tag Item::f(...) {": Tag).
          const bool body = inBlock() && (last == ')' || before == "const" ||
                                          before == "override" || before == "noexcept");
          std::string returns;
          if (body && !lastClosedCall.empty()) {
            reading.functions.insert(lastClosedCall);
            size_t at = head.find(lastClosedCall + "(");
            while (at != std::string::npos && at >= 2 && head.compare(at - 2, 2, "::") == 0) {
              at -= 2;
              while (at > 0 && IsWordChar(head[at - 1])) --at;
            }
            if (at != std::string::npos) returns = WordBefore(head, at);
          }
          frames.push_back(Frame{Kind::Block,
                                 body ? lastClosedCall : std::string(),
                                 0,
                                 i + 1,
                                 {},
                                 {},
                                 {},
                                 std::move(returns)});
          if (body) target.clear();
        } else {
          // "return {...}" initialises the type the function returns.
          const Frame* body = before == "return" ? functionFrame() : nullptr;
          std::string name = before == "return" ? (body ? body->returns : "") : before;
          if (last == '=') name.clear();
          frames.push_back(Frame{Kind::Initialiser, std::move(name), 0, i + 1, {}, {}, {}, {}});
        }
        statement = i + 1;
      } else if (c == '}') {
        if (!frames.empty()) {
          Frame& frame = frames.back();
          if (frame.kind == Kind::Initialiser) close(frame);
          if (frame.kind == Kind::Type) {
            frame.declared.name = frame.name;
            reading.declared.push_back(std::move(frame.declared));
          }
          frames.pop_back();
        }
        statement = i + 1;
      } else if (c == ',' && !frames.empty() && frames.back().kind < Kind::Block) {
        endArgument(frames.back());
        ++frames.back().argument;
        frames.back().segment = i + 1;
      } else if (c == ';') {
        if (!frames.empty() && frames.back().kind == Kind::Type) {
          // A structure's field; its initialisers may leave out any.
          Parameter field = Declares(s.substr(statement, i - statement));
          if (!field.name.empty()) frames.back().declared.parameters.push_back(std::move(field));
        }
        target.clear();
        returning = false;
        statement = i + 1;
      } else if (c == '=' && inBlock()) {
        const char before = i > 0 ? s[i - 1] : 0;
        const char after = i + 1 < s.size() ? s[i + 1] : 0;
        if (after != '=' && std::string_view("=!<>+-*/%&|^").find(before) == std::string_view::npos)
          target = WordBefore(s, i);
      } else if (IsWordChar(c) && (i == 0 || !IsWordChar(s[i - 1])) && s.substr(i, 6) == "return" &&
                 (i + 6 >= s.size() || !IsWordChar(s[i + 6]))) {
        returning = true;
      }
      if (c == '\n') ++line;
      if (!IsSpace(c)) last = c;
      ++i;
    }
  }
  return reading;
}

// The calls whose literal arguments are text keys, besides those of a key's name ("ToastKey",
// "SetText") and those whose parameter at the literal's position has a key's name.
const std::set<std::string> kTextCalls = {"GetLocalizeText",
                                          "CachedKey",
                                          "GetString",
                                          "Toast",
                                          "Show",
                                          "KeyLabel",
                                          "SubTab",
                                          "Tab",
                                          "PlainTab",
                                          "Action",
                                          "Caption",
                                          "OpenPopup",
                                          "OpenNoYesPopup",
                                          "OpenCancelOkPopup",
                                          "PopupMessageButton"};

// A key is a category and an id: "POPUP_GemStore_Title". Object names a template passes to the
// same calls ("Tab_Skill", "Btn_Ok"), sprite names ("ico_ok") and format strings are no keys.
bool KeyShaped(const std::string& text) {
  if (text.empty() || std::isupper(static_cast<unsigned char>(text[0])) == 0) return false;
  if (text.find('_') == std::string::npos) return false;
  for (const char* name : {"Tab_", "Btn_", "Page_"})
    if (text.rfind(name, 0) == 0) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return IsWordChar(c); });
}

std::string Lower(const std::string& name) {
  std::string lower(name.size(), ' ');
  std::transform(name.begin(), name.end(), lower.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  return lower;
}

const char* const kOtherNames[] = {"sprite", "texture", "image",  "atlas",  "sound",
                                   "clip",   "effect",  "prefab", "path",   "icon",
                                   "anim",   "font",    "color",  "colour", "suffix"};

// A name that holds a text key: "m_Key", "mLabelKey", "kTableKeys", "titleText", "ReasonKey()",
// "toast", a title, a message, a description, a refusal; a name for a picture, a sound or an
// object ("m_TextureKey", "m_SpriteName", "m_TitleBGMClip") or a key's end ("TitleSuffix") holds
// none.
const char* const kKeyWords[] = {"key",         "text",    "toast",  "title",
                                 "description", "message", "refusal"};

bool KeyName(const std::string& name) {
  const std::string lower = Lower(name);
  if (std::none_of(std::begin(kKeyWords), std::end(kKeyWords),
                   [&](const char* word) { return lower.find(word) != std::string::npos; }))
    return false;
  for (const char* other : kOtherNames)
    if (lower.find(other) != std::string::npos) return false;
  return true;
}

// A parameter's name that says it takes something other than a text: a picture, a sound or an
// object's name, a tag, a folder, an address.
bool OtherName(const std::string& name) {
  if (KeyName(name)) return false;
  const std::string lower = Lower(name);
  for (const char* other : kOtherNames)
    if (lower.find(other) != std::string::npos) return true;
  for (const std::string_view end : {"name", "tag", "folder", "url", "event", "id"})
    if (lower.size() >= end.size() &&
        lower.compare(lower.size() - end.size(), end.size(), end) == 0)
      return true;
  return false;
}

// What the whole code declares: per call or structure its declarations, and the functions it
// defines (a literal naming one, "SendMessage(\"Tooltip_Draw\")", calls it and is no text).
struct Declarations {
  std::map<std::string, std::vector<Declared>> calls;
  std::set<std::string> functions;
};

void AddDeclarations(const Reading& reading, Declarations& declarations) {
  for (const Declared& declared : reading.declared) {
    const bool names = std::any_of(declared.parameters.begin(), declared.parameters.end(),
                                   [](const Parameter& p) { return !p.name.empty(); });
    if (names) declarations.calls[declared.name].push_back(declared);
  }
  declarations.functions.insert(reading.functions.begin(), reading.functions.end());
}

// Whether the declarations of a call that take its number of arguments say that the literal's
// position holds a key (a parameter of a text type and a key's name), the start of keys the callee
// completes (such a parameter named a prefix, "keyPrefix"), something else (a parameter named for
// a picture, a sound, an object), or nothing is known: neither, or both (declarations of one name
// in different classes that disagree).
enum class Position { Key, KeyPrefix, Other, Unknown };

Position Declares(const Declarations& declarations, const Named& named) {
  const auto found = declarations.calls.find(named.call);
  if (found == declarations.calls.end() || named.argument < 0) return Position::Unknown;
  const size_t at = static_cast<size_t>(named.argument);
  const size_t arguments = static_cast<size_t>(named.arguments);
  bool key = false;
  bool prefix = false;
  bool other = false;
  for (const Declared& declared : found->second) {
    if (arguments < declared.required || (arguments > declared.parameters.size() && !declared.pack))
      continue;
    if (at >= declared.parameters.size() || declared.parameters[at].name.empty()) continue;
    const Parameter& parameter = declared.parameters[at];
    const bool takesKey = parameter.text && KeyName(parameter.name);
    key = key || takesKey;
    prefix = prefix || (takesKey && Lower(parameter.name).find("prefix") != std::string::npos);
    other = other || OtherName(parameter.name);
  }
  if (key != other) return key ? (prefix ? Position::KeyPrefix : Position::Key) : Position::Other;
  return Position::Unknown;
}

// The keys a source names: literal keys, and "<prefix>*" for the ones it completes ("X_" + name,
// "X_" followed by a name appended, "X_{0}" formatted). A key is named by a call whose
// declaration takes a key at its position, or else by a text call (by name) it is an argument of;
// by a key's name it is assigned to; or by a function of a key's name that returns it.
std::vector<std::pair<std::string, int>> NamedKeys(std::string_view source,
                                                   const Declarations& declarations) {
  std::vector<std::pair<std::string, int>> keys;
  for (const Named& named : Read(source).literals) {
    if (named.suffix || declarations.functions.count(named.text) != 0) continue;
    std::string text = named.text;
    bool prefix = named.prefix;
    if (const size_t brace = text.find('{'); brace != std::string::npos) {
      text.resize(brace);
      prefix = true;
    }
    if (!KeyShaped(text)) continue;
    prefix = prefix || text.back() == '_';
    const Position position = Declares(declarations, named);
    prefix = prefix || position == Position::KeyPrefix;
    const bool inCall = position == Position::Key || position == Position::KeyPrefix ||
                        (position == Position::Unknown && !named.call.empty() &&
                         (kTextCalls.count(named.call) != 0 || KeyName(named.call)));
    const bool assigned = named.call.empty() && KeyName(named.target);
    const bool returned = named.call.empty() && KeyName(named.function);
    if (!inCall && !assigned && !returned) continue;
    keys.emplace_back(text + (prefix ? "*" : ""), named.line);
  }
  return keys;
}

// A source read alone: with the declarations it makes itself.
std::vector<std::pair<std::string, int>> NamedKeys(std::string_view source) {
  Declarations declarations;
  AddDeclarations(Read(source), declarations);
  return NamedKeys(source, declarations);
}

// ---- what the reading finds, in the shapes the screens write

TEST(CodeTextKeysTest, TheReadingFindsTheKeysTheCodeNamesAndNothingElse) {
  const struct {
    const char* code;
    std::vector<std::string> keys;
  } kCases[] = {
      {R"c(m_Title->set_text(GlobalData::GetLocalizeText("POPUP_GemStore_Title"));)c",
       {"POPUP_GemStore_Title"}},
      {R"c(Toast(Text(mine ? "PAGE_RaidRoom_LeaderChangeMineAlarm" : "PAGE_RaidRoom_LeaderChangeAlarm"));)c",
       {"PAGE_RaidRoom_LeaderChangeMineAlarm", "PAGE_RaidRoom_LeaderChangeAlarm"}},
      {R"c(Toast(KVL::Format("{0}({1})", Text("PAGE_RaidRoom_ExitDisconnectMessage"), code));)c",
       {"PAGE_RaidRoom_ExitDisconnectMessage"}},
      {"GetLocalizeText(\"UI_Chatting_CheckBox_\" + KVL::EnumText::ToString(type))",
       {"UI_Chatting_CheckBox_*"}},
      {"GetLocalizeText(prefix + \"_FailedPurchaseGem\", 1)", {}},
      {"SubTab(tabs, \"0_Community\", {}, \"PAGE_Guild_TabCommunity\", manager);",
       {"PAGE_Guild_TabCommunity"}},
      {"PopupMessageButton(0, \"ico_cancel\", \"POPUP_GoMain\", true)", {"POPUP_GoMain"}},
      {"Tab(tabs, \"Tab_Skill\", \"POPUP_CardDetail_TabSkill\")", {"POPUP_CardDetail_TabSkill"}},
      {"LeaveTo(\"PAGE_RaidLobby\"); PlayOneShot(\"UI_Button_A\");", {}},
      {"// Toast(\"PAGE_Old_Key\")\n/* Text(\"PAGE_Older_Key\") */ if (a) "
       "Show(\"PAGE_Guild_BBSRefreshTimeTooFast\");",
       {"PAGE_Guild_BBSRefreshTimeTooFast"}},
      {"const int n = 1'000; Text('\"', \"Battle_SkipConfirm\")", {"Battle_SkipConfirm"}},
      {"Text(R\"(PAGE_Raw_Text)\"); Toast(\"POPUP_Package_Take\")", {"POPUP_Package_Take"}},
      {"thread_local const auto online = KVL::ClientStringData::CachedKey(\"PAGE_Guild_Online\");",
       {"PAGE_Guild_Online"}},
      // assigned to a key's name, or held in a table of keys
      {"box->m_SubBoxText = \"POPUP_EquipmentSkill_SkillChangeCaution\";",
       {"POPUP_EquipmentSkill_SkillChangeCaution"}},
      {"std::string mLabelKey = \"POPUP_TimeEvent_TakeReward\";", {"POPUP_TimeEvent_TakeReward"}},
      {"key = cond ? \"POPUP_Post_TakeExpired\" : \"POPUP_Post_TakeInvalid\";",
       {"POPUP_Post_TakeExpired", "POPUP_Post_TakeInvalid"}},
      {"const char* const kTableKeys[] = {\"Battle_NotFoundArenaBattle\", "
       "\"Battle_NotFoundRaidBattle\"};",
       {"Battle_NotFoundArenaBattle", "Battle_NotFoundRaidBattle"}},
      {"const std::string key = \"PAGE_Arena_Setting\" + ToName(flag);", {"PAGE_Arena_Setting*"}},
      // returned by a function of a key's name
      {"const char* ReasonKey(int r) { switch (r) { case 1: return \"PAGE_Arena_Closed\"; } "
       "return \"COMMON_Unknown\"; }",
       {"PAGE_Arena_Closed", "COMMON_Unknown"}},
      // and not: object, sound and picture names, comparisons, other functions' returns
      {"m_SpriteKey = \"Icon_Gold\"; name = \"PAGE_Main\"; if (key == \"PAGE_X_Y\") {}", {}},
      {"const char* PageName() { return \"PAGE_Battle\"; } void F() { m_Key = \"UI_Ok_Key\"; }",
       {"UI_Ok_Key"}},
      {"const char* CrackBossEnterToast(int r) { return \"PAGE_RaidLobby_Maintenance\"; }\n"
       "const char* AppleRefusal(int p) { return \"POPUP_Login_NotAllowAppleID\"; }",
       {"PAGE_RaidLobby_Maintenance", "POPUP_Login_NotAllowAppleID"}},
      {"selection.title = \"POPUP_GuildSupporter_Select_Popup_Title\";\n"
       "selection.message = \"POPUP_GuildSupporter_Select_Popup_Description\";",
       {"POPUP_GuildSupporter_Select_Popup_Title",
        "POPUP_GuildSupporter_Select_Popup_Description"}},
      {"const char* ContentTitleSuffix() { return \"Title_Arena\"; }", {}},
      // completed by appending or formatting
      {"std::string key = \"TEXTCOLORCODE_PreSet_\"; key += name;", {"TEXTCOLORCODE_PreSet_*"}},
      {"SetText(m_Name, GetLocalizeText(KVL::Format(\"PAGE_Inventory_GameItem_Buff_{0}\", f)));",
       {"PAGE_Inventory_GameItem_Buff_*"}},
      {"m_Tab->set_text(Text(std::string(\"PAGE_Quest_Tab_\") + ToString(tab)));",
       {"PAGE_Quest_Tab_*"}},
      {"return GetLocalizeText(std::string(\"POPUP_CardDiscussion_Err\") + name);",
       {"POPUP_CardDiscussion_Err*"}},
      // a call of a key's name, a key set inside a callback
      {"pass.ScheduleKey(\"PUSH_Notification_DispatchComplete\", at); "
       "channel.name = textOr(\"PUSH_Notification_ChannelName\");",
       {"PUSH_Notification_DispatchComplete", "PUSH_Notification_ChannelName"}},
      {"OpenPopup(text, [](int) { record->m_SubBoxText = \"POPUP_Ad_ViewCountSub\"; });",
       {"POPUP_Ad_ViewCountSub"}},
      // a helper's, a lambda's, a structure's parameter of a key's name
      {"void Word(Card& card, std::string key, int type);\n"
       "void F() { Word(card, \"Battle_Text_DamageMiss\", 1); Word(card, \"Battle_Text_\" + n, 2); "
       "}",
       {"Battle_Text_DamageMiss", "Battle_Text_*"}},
      {"void ShowNext(UILabel& title, const std::string& keyPrefix);\n"
       "void F() { ShowNext(*m_Title, \"POPUP_BattleDefeat_WorldDungeon_Tip\"); }",
       {"POPUP_BattleDefeat_WorldDungeon_Tip*"}},
      {"const auto flag = [&](int index, const char* key) { Set(index, key); };\n"
       "flag(0, \"PAGE_UEvent_Mileage_Kind_Daily\");",
       {"PAGE_UEvent_Mileage_Kind_Daily"}},
      {"struct Refusal { std::string key; std::vector<int> args; };\n"
       "Refusal Check() { return Refusal{\"POPUP_Nickname_ErrorChangeEqual\", {}}; }",
       {"POPUP_Nickname_ErrorChangeEqual"}},
      {"struct Item {\n  ENGINE_REFS(m_A)\n  struct Tag { bool shown = false; std::string text; "
       "};\n};\n"
       "Item::Tag Item::Checked() { return {true, \"POPUP_GuildSupporter_Supporter\"}; }",
       {"POPUP_GuildSupporter_Supporter"}},
      // and not: a field or parameter named for something else, declarations that disagree, a
      // function's name sent as a message
      {"struct Parts { const char* levelKey; const char* loopId; };\n"
       "Parts Exp() { return {\"UI_Result_Level\", \"POPUP_BattleResult_Exp\"}; }",
       {"UI_Result_Level"}},
      {"void Show(int idn, const std::string& tag);\n"
       "void F() { Show(1, KVL::Format(\"UEvent_IMAGE_{0}\", idn)); }",
       {}},
      {"void Init(const std::string& lineName, int q); void Init(std::string_view textKey, int "
       "d);\n"
       "void F() { Init(\"TargetLine_\" + n, 3); }",
       {}},
      {"void TooltipMessage::Tooltip_Draw() { target->SendMessage(\"Tooltip_Draw\"); }", {}},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> keys;
    for (const auto& [key, line] : NamedKeys(c.code)) keys.push_back(key);
    EXPECT_EQ(keys, c.keys) << c.code;
  }
  EXPECT_EQ(NamedKeys("a\n\nToast(\n  \"POPUP_Package_Take\")").front().second, 4)
      << "the line of the literal";
}

// ---- the game code checked: every folder of it; tests and test helpers are left out

const char* const kScreens[] = {"screens", "ui",   "app",  "startup", "platform",
                                "player",  "data", "base", "fx"};

// Keys of other tables: a video's subtitles are texts of the bundles (URLData::GetSubtitleText).
const char* const kOtherTables[] = {"Subtitle_"};

// Keys the battle's rules hold in tables of text and page rather than in a call.
const char* const kTableKeys[] = {
    "Battle_ArenaServerDisconnected", "Battle_RaidServerDisconnected",
    "Battle_PvPServerDisconnected",   "Battle_ArenaLabServerDisconnected",
    "Battle_NotFoundArenaBattle",     "Battle_NotFoundRaidBattle",
    "Battle_NotFoundServerBattle"};

std::vector<fs::path> Sources(const fs::path& path) {
  if (!fs::is_directory(path)) return {path};
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(path)) {
    const std::string name = entry.path().filename().string();
    const std::string ext = entry.path().extension().string();
    if ((ext != ".cpp" && ext != ".h") || name.find("_test") != std::string::npos ||
        name.find("testing") != std::string::npos)
      continue;
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(CodeTextKeysTest, EveryKeyTheGameCodeNamesHasItsEnglishText) {
  const std::set<std::string> keys = EnglishKeys();
  ASSERT_FALSE(keys.empty());
  // A page, popup or widget named by its class ("PAGE_Arena" as the page a box leads to) is no
  // text; the classes are the headers of the game code.
  std::set<std::string> classes;
  for (const char* screen : kScreens)
    for (const fs::path& file : Sources(kSource / screen))
      if (file.extension() == ".h") classes.insert(file.stem().string());
  // The sources, and the key parameters they declare: a helper's parameter "key" or a
  // structure's field "text" makes a key of the literal its callers pass there.
  std::vector<std::pair<fs::path, std::string>> sources;
  Declarations declarations;
  for (const char* screen : kScreens) {
    ASSERT_TRUE(fs::exists(kSource / screen)) << screen;
    for (const fs::path& file : Sources(kSource / screen)) {
      std::ifstream in(file, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      sources.emplace_back(file, text.str());
      AddDeclarations(Read(sources.back().second), declarations);
    }
  }
  std::vector<std::string> missing;
  size_t named = 0;
  for (const auto& [file, text] : sources) {
    for (const auto& [key, line] : NamedKeys(text, declarations)) {
      if (classes.count(key) != 0) continue;
      if (std::any_of(std::begin(kOtherTables), std::end(kOtherTables),
                      [&](const char* table) { return key.rfind(table, 0) == 0; }))
        continue;
      ++named;
      bool found = false;
      if (key.back() == '*') {
        const std::string prefix = key.substr(0, key.size() - 1);
        const auto next = keys.lower_bound(prefix);
        found = next != keys.end() && next->rfind(prefix, 0) == 0;
      } else {
        found = keys.count(key) != 0;
      }
      if (!found)
        missing.push_back(fs::relative(file, kSource).string() + ":" + std::to_string(line) + " " +
                          key);
    }
  }
  for (const char* key : kTableKeys)
    if (keys.count(key) == 0)
      missing.push_back(std::string("screens/battle/PAGE_BattleServerRules.h ") + key);
  EXPECT_GT(named, 2000u) << "the reading found the game code's keys";
  std::string list;
  for (const std::string& entry : missing) list += "\n  " + entry;
  EXPECT_TRUE(missing.empty()) << missing.size() << " keys have no English text:" << list;
}

}  // namespace
