#pragma once
// KVL::StringManager<T>: the store of localised texts. Per localisation (a language name the game
// chooses) it maps lower-cased text keys to records of one or more text variants, the key's
// category and id, and translate flags. Keys compare after culture-free lower-casing;
// localisation names compare exactly.
#include <pugixml.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kvl/data/DateTime.h"
#include "kvl/data/Format.h"
#include "kvl/data/LowerCase.h"
#include "kvl/data/Random.h"
#include "kvl/data/Singleton.h"
#include "kvl/data/TextKeyHash.h"
#include "kvl/data/XMLUtil.h"

namespace KVL {

// Each backslash followed by n becomes a line break: how texts in string and content files write
// them.
std::string ReplaceLineBreaks(std::string_view text);

template <class T>
class StringManager : public Singleton<T> {
 public:
  class StringData {
   public:
    struct TextData {
      std::string text;
    };

    StringData(std::string category, std::string id, std::string_view text, int translate_flags)
        : mCategoryName(std::move(category)), mID(std::move(id)), mTranslateFlags(translate_flags) {
      texts.push_back({ReplaceLineBreaks(text)});
    }
    StringData(std::string category, std::string id, const std::vector<std::string>& list,
               int translate_flags)
        : mCategoryName(std::move(category)), mID(std::move(id)), mTranslateFlags(translate_flags) {
      for (const std::string& text : list) texts.push_back({ReplaceLineBreaks(text)});
    }
    // One variant per node, its inner text; comments are never nodes of a parsed document.
    StringData(std::string category, std::string id, const std::vector<pugi::xml_node>& nodes,
               int translate_flags)
        : mCategoryName(std::move(category)), mID(std::move(id)), mTranslateFlags(translate_flags) {
      for (const pugi::xml_node node : nodes)
        texts.push_back({ReplaceLineBreaks(XMLUtil::InnerText(node))});
    }

    // The one variant, a variant drawn from the shared generator when there are several, or the
    // empty text when there is none.
    std::string text() const { return Pick(); }
    // As text, the variant itself.
    const std::string& Pick() const {
      static const std::string kNone;
      if (texts.empty()) return kNone;
      if (texts.size() == 1) return texts.front().text;
      const int32_t index = Random::Instance().NextRange(0, static_cast<int32_t>(texts.size()) - 1);
      return texts[static_cast<size_t>(index)].text;
    }
    std::vector<std::string> GetAllList() const {
      std::vector<std::string> list;
      for (const TextData& data : texts) list.push_back(data.text);
      return list;
    }
    // The texts as given: no line-break replacement.
    void UpdateStrings(const std::vector<std::string>& list) {
      texts.clear();
      for (const std::string& text : list) texts.push_back({text});
    }
    bool HasTranslateFlag(int flag) const { return (mTranslateFlags & flag) != 0; }

    const std::string& Category() const { return mCategoryName; }
    const std::string& ID() const { return mID; }
    int TranslateFlags() const { return mTranslateFlags; }

    std::vector<TextData> texts;

   private:
    std::string mCategoryName;
    std::string mID;
    int mTranslateFlags = 0;
  };

  // One localisation's records by lower-cased key, in the order the keys were first added.
  class Table {
   public:
    StringData* Find(std::string_view lowerKey) {
      auto it = index_.find(lowerKey);
      return it == index_.end() ? nullptr : &records_[it->second].second;
    }
    const StringData* Find(std::string_view lowerKey) const {
      return const_cast<Table*>(this)->Find(lowerKey);
    }
    // Replaces the record of a present key in its place, or appends it.
    void Put(const std::string& lowerKey, StringData data) {
      auto [it, added] = index_.try_emplace(lowerKey, records_.size());
      if (added) {
        records_.emplace_back(lowerKey, std::move(data));
      } else {
        records_[it->second].second = std::move(data);
      }
    }
    void RemoveCategory(std::string_view category) {
      std::vector<std::pair<std::string, StringData>> kept;
      for (auto& record : records_) {
        if (record.second.Category() != category) kept.push_back(std::move(record));
      }
      records_ = std::move(kept);
      index_.clear();
      for (size_t i = 0; i < records_.size(); ++i) index_.emplace(records_[i].first, i);
    }
    size_t Count() const { return records_.size(); }
    bool Empty() const { return records_.empty(); }
    void Clear() {
      records_.clear();
      index_.clear();
    }
    const std::vector<std::pair<std::string, StringData>>& Records() const { return records_; }

   private:
    std::vector<std::pair<std::string, StringData>> records_;
    std::unordered_map<std::string, size_t, TextKeyHash, std::equal_to<>> index_;
  };

  StringManager() = default;
  // Not copied: a copy would carry the generation over records at other addresses.
  StringManager(const StringManager&) = delete;
  StringManager& operator=(const StringManager&) = delete;
  virtual ~StringManager() = default;
  virtual std::string_view DATA_ID() const = 0;
  virtual int GetVersion() const = 0;

  // Changes with every change of the texts, of any manager of this kind; never 0. A record found
  // in one generation stays the key's record while the generation is the same.
  uint64_t Generation() const { return m_Generation; }

  // Empties every localisation's table.
  void ClearStrings() {
    for (auto& [localize, table] : mLocalizeStrings) table.Clear();
    m_Version = 0;
    Changed();
  }

  // Adds the record under the lower-cased key. A present key is replaced when updateExist, else
  // the call throws std::invalid_argument "Already has a key : {key}".
  void AddString(const std::string& localize, std::string category, std::string id,
                 std::string_view key, std::string_view text, bool updateExist,
                 int translate_flags) {
    Put(localize, key, updateExist,
        StringData(std::move(category), std::move(id), text, translate_flags));
  }
  void AddString(const std::string& localize, std::string category, std::string id,
                 std::string_view key, const std::vector<pugi::xml_node>& nodes, bool updateExist,
                 int translate_flags) {
    if (nodes.empty()) return;
    Put(localize, key, updateExist,
        StringData(std::move(category), std::move(id), nodes, translate_flags));
  }

  // The record's text and true; false (text untouched) when the localisation or key is missing.
  bool GetStringInternal(const std::string& localize, std::string_view key,
                         std::string& text) const {
    const StringData* data = FindData(localize, key);
    if (data == nullptr) return false;
    text = data->text();
    return true;
  }
  bool ContainsInternal(const std::string& localize, std::string_view key) const {
    return FindData(localize, key) != nullptr;
  }
  std::optional<std::vector<std::string>> GetStringAllListInternal(const std::string& localize,
                                                                   std::string_view key) const {
    const StringData* data = FindData(localize, key);
    if (data == nullptr) return std::nullopt;
    return data->GetAllList();
  }
  // The records of the category (exact name) in table order; none when the localisation has no
  // table.
  std::optional<std::vector<const StringData*>> GetStringCategoryAllInternal(
      const std::string& localize, std::string_view category) const {
    auto it = mLocalizeStrings.find(localize);
    if (it == mLocalizeStrings.end()) return std::nullopt;
    std::vector<const StringData*> list;
    for (const auto& record : it->second.Records()) {
      if (record.second.Category() == category) list.push_back(&record.second);
    }
    return list;
  }
  void RemoveCategory(const std::string& localize, std::string_view category) {
    auto it = mLocalizeStrings.find(localize);
    if (it != mLocalizeStrings.end()) it->second.RemoveCategory(category);
    Changed();
  }

 protected:
  const StringData* FindData(const std::string& localize, std::string_view key) const {
    auto it = mLocalizeStrings.find(localize);
    if (it == mLocalizeStrings.end()) return nullptr;
    // Texts are looked up as screens fill their rows: a short ASCII key is lower-cased on the
    // stack, so the look-up makes no string.
    std::array<char, 64> lower;
    if (key.size() <= lower.size() && LowerCaseAscii(key, lower.data()))
      return it->second.Find(std::string_view(lower.data(), key.size()));
    return it->second.Find(LowerCase(key));
  }

  void Changed() { m_Generation = NextGeneration(); }

  int m_Version = 0;
  DateTime m_CreatedTime = DateTime::Now();
  std::map<std::string, Table, std::less<>> mLocalizeStrings;

 private:
  // Shared by every manager of the kind, so that a new one (a cleared singleton's successor)
  // never repeats a generation records were found in.
  static uint64_t NextGeneration() {
    static std::atomic<uint64_t> last{0};
    return ++last;
  }

  uint64_t m_Generation = NextGeneration();

  void Put(const std::string& localize, std::string_view key, bool updateExist, StringData data) {
    const std::string lowerKey = LowerCase(key);
    Table& table = mLocalizeStrings[localize];
    if (!updateExist && table.Find(lowerKey) != nullptr) {
      throw std::invalid_argument(Format("Already has a key : {0}", key));
    }
    table.Put(lowerKey, std::move(data));
    Changed();
  }
};

}  // namespace KVL
