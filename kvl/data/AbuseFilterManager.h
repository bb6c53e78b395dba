#pragma once
// KVL::AbuseFilterManager: finds listed words in a text, to censor chat messages and to refuse
// names. Words live in a character tree; how each word is matched (names or chat, whole or
// partial) is kept by the caller in a list of WordCheckedInfo passed to every query.
//
// Matching rules: text is compared lower-cased, one character (UTF-16 unit) at a time. At each
// position only the shortest listed word starting there is found, so a longer word that begins
// with a shorter listed word is never matched. Only the blank U+0020 separates words. A word in
// the tree without an entry in the list is ignored.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace KVL {

class AbuseFilterManager {
 public:
  enum eCheckedMatchFlag : int {
    None = 0,
    CheckName = 1,     // forbidden in names
    NamePartial = 2,   // in names anywhere; without it only as the whole name
    CheckChat = 16,    // censored in chat
    ChatPartial = 32,  // in chat anywhere; without it only between blanks or the text's ends
  };

  struct WordCheckedInfo {
    WordCheckedInfo(int flags, std::string text)
        : m_CheckedMatchFlags(flags), m_Text(std::move(text)) {}
    bool IsCheck(int flag) const { return (m_CheckedMatchFlags & flag) != 0; }

    int m_CheckedMatchFlags;
    std::string m_Text;  // the word as added, lower-case
  };

  // One node of the character tree.
  class AbuseFilter {
   public:
    // Adds the rest of str from index below this node.
    void Add(const std::u16string& str, size_t index);
    // 0 when no word starts at index, else 1 + the length of the shortest word starting there.
    size_t GetFilteredText(const std::u16string& str, size_t index) const;

    bool is_end = false;
    std::unordered_map<char16_t, std::unique_ptr<AbuseFilter>> m_Datas;
  };

  // use_whitespace: blanks are removed and letters lower-cased before a word is added and before
  // a name is tested (never in chat messages).
  explicit AbuseFilterManager(bool use_whitespace) : use_whitespace(use_whitespace) {}

  void Add(std::string_view str);
  // Each character of a censored word becomes one replace_text; everything else stays as it is.
  std::string GetFilteredText(std::string_view str, std::string_view replace_text,
                              const std::vector<WordCheckedInfo>& word_check_info_list) const;
  bool IsMatcheName(std::string_view str,
                    const std::vector<WordCheckedInfo>& word_check_info_list) const;

 private:
  std::u16string Prepared(std::string_view str) const;

  AbuseFilter m_Root;
  bool use_whitespace;
};

}  // namespace KVL
