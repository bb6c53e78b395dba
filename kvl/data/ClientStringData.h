#pragma once
// KVL::ClientStringData: the game's string table "CLIENT_STRING". It loads string-table files into
// the current localisation and answers every text key of every screen. A missing key answers
// with the key itself, so a screen shows the key rather than nothing.
//
// File: root "DataList" ("localize", "version", "created_time", "WordWrap", "RF2RH", "Culture");
// each child element is a category (its name; "IgnoreTrans"); each element under it is one entry
// ("id" required, "IgnoreTrans", "IsEmpty", "IgnoreTagCheck") keyed category + "_" + id. An entry
// with several child elements holds that many variants of its text. A key met again, in the same
// file or a later one, replaces the earlier text.
#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "kvl/data/StringManager.h"

namespace KVL {

class ClientStringData : public StringManager<ClientStringData> {
 public:
  enum eTranslateFlag : int { None = 0, IgnoreTranslate = 1, EmptyText = 2, IgnoreTagCheck = 4 };

  // A specific culture (language and region), resolved from the file's "Culture".
  struct CultureInfo {
    std::string Name;  // "ko-KR"
  };

  std::string_view DATA_ID() const override { return "CLIENT_STRING"; }
  int GetVersion() const override { return m_Version; }

  // Nothing without data; malformed XML throws std::runtime_error.
  void LoadData(std::optional<std::span<const uint8_t>> load_data, const std::string& localize);
  bool LoadData(const pugi::xml_document& doc, const std::string& localize);
  // The localisation comes from the file's "localize".
  bool LoadData(const pugi::xml_document& doc);
  // False without a "DataList" element. An entry without "id" and a "Culture" that names no
  // culture throw std::runtime_error; the entries before stay loaded.
  bool Load(const pugi::xml_document& doc, const std::string& localize, bool use_data_localize);

  // The text of the key in the current localisation, else the key itself. An enumeration value's
  // key is its type name, "_" and its enumerator name.
  std::string GetString(std::string_view id) const;
  // As GetString, the text formatted with the arguments. A format failure logs a warning and
  // answers the unformatted text. Number and date forms are the invariant culture's.
  std::string GetString(std::string_view id, bool with_culture_format,
                        std::span<const FormatArg> parms) const;
  template <class... Args>
  requires(sizeof...(Args) > 0 &&
           (std::constructible_from<FormatArg, const Args&> && ...)) std::string
      GetString(std::string_view id, bool with_culture_format, const Args&... parms)
  const {
    const FormatArg list[] = {FormatArg(parms)...};
    return GetString(id, with_culture_format, std::span<const FormatArg>(list));
  }
  bool Contains(std::string_view id) const;
  std::optional<std::vector<std::string>> GetStringAllList(std::string_view id) const;

  // A key whose record is found once while the texts stay as they are: rows refilled as a list
  // scrolls ask for the same few texts again and again. Made from a literal, kept per thread:
  //   thread_local const auto online = KVL::ClientStringData::CachedKey("PAGE_Guild_Online");
  class CachedKey {
   public:
    explicit CachedKey(std::string_view key) : key_(key) {}
    std::string Text() const;  // as GetString(key)
    // As GetString(key, false, parms).
    std::string Text(std::span<const FormatArg> parms) const;
    template <class... Args>
    requires(sizeof...(Args) > 0 && (std::constructible_from<FormatArg, const Args&> &&
                                     ...)) std::string Text(const Args&... parms)
    const {
      const FormatArg list[] = {FormatArg(parms)...};
      return Text(std::span<const FormatArg>(list));
    }

   private:
    const StringData* Record() const;
    std::string_view key_;
    mutable uint64_t generation_ = 0;
    mutable const StringData* record_ = nullptr;
  };
  std::optional<std::vector<const StringData*>> GetStringCategoryAll(
      std::string_view category) const;

  template <NamedEnum E>
  static std::string KeyOf(E id) {
    return std::string(EnumText::TypeName<E>()) + "_" + EnumText::ToString(id);
  }
  template <NamedEnum E>
  std::string GetString(E id) const {
    return GetString(KeyOf(id));
  }
  template <NamedEnum E, class... Args>
  std::string GetString(E id, bool with_culture_format, const Args&... parms) const {
    return GetString(std::string_view(KeyOf(id)), with_culture_format, parms...);
  }
  template <NamedEnum E>
  bool Contains(E id) const {
    return Contains(KeyOf(id));
  }
  template <NamedEnum E>
  std::optional<std::vector<std::string>> GetStringAllList(E id) const {
    return GetStringAllList(KeyOf(id));
  }
  // A category named by an enumeration value goes by the enumerator's name.
  template <NamedEnum E>
  std::optional<std::vector<const StringData*>> GetStringCategoryAll(E category) const {
    return GetStringCategoryAll(EnumText::ToString(category));
  }

  // Replaces the texts of the lower-cased id (as given), or adds a record under it with the
  // category before the id's first "_" ("server" when it has none) and the texts' line breaks.
  void UpdateLocalizeString(std::string_view id, const std::vector<std::string>& str_list);

  const std::string& Localize() const { return m_Localize; }
  const std::optional<CultureInfo>& GetCultureInfo() const { return mCultureInfo; }
  DateTime CreatedTime() const { return m_CreatedTime; }

  bool WordWrapEnable = true;
  bool RF2RHIgnore = false;

  // The specific culture of a name ("ko" gives "ko-KR"); none for a name that is no culture.
  static std::optional<CultureInfo> SpecificCulture(std::string_view name);

 private:
  // The current localisation's table; without one, an empty table that is not kept.
  Table& GetStringDatas();
  static std::string TextOf(const StringData* record, std::string_view id);
  static std::string TextOf(const StringData* record, std::string_view id,
                            std::span<const FormatArg> parms);

  std::string m_Localize;
  std::optional<CultureInfo> mCultureInfo;
  Table mScratch;
};

}  // namespace KVL
