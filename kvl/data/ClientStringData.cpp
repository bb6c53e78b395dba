/*
 * Loads string-table XML into the table of the current localisation and answers text lookups from
 * it. The LoadData overloads all end in Load, which switches the localisation, updates the
 * file-wide settings and adds one record per entry. Lookups go through FindData to TextOf, which
 * falls back to the key itself. CachedKey shortens that path by keeping the record until the
 * generation number moves, so code that changes the texts must call Changed.
 */
#include "kvl/data/ClientStringData.h"

#include <unicode/locid.h>
#include <unicode/uloc.h>

#include <cstring>

#include "kvl/data/Log.h"

namespace KVL {

// Turns the two characters backslash and n into one line feed. A backslash before any other
// character, or at the very end, stays.
std::string ReplaceLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

namespace {

// The list must end with a null pointer, as ICU's code lists do; the comparison is exact,
// including case.
bool InList(const char* const* list, const char* code) {
  for (; *list != nullptr; ++list) {
    if (std::strcmp(*list, code) == 0) return true;
  }
  return false;
}

std::vector<pugi::xml_node> VariantNodes(pugi::xml_node entry) {
  std::vector<pugi::xml_node> nodes;
  for (pugi::xml_node child = entry.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_comment) nodes.push_back(child);
  }
  return nodes;
}

}  // namespace

// Language and region must both be known codes. "ko" has no region, so ICU's likely subtags supply
// KR and the result is "ko-KR"; "en-US" keeps its own.
std::optional<ClientStringData::CultureInfo> ClientStringData::SpecificCulture(
    std::string_view name) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(
      icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), status);
  if (U_FAILURE(status) || locale.isBogus() || std::strlen(locale.getLanguage()) == 0)
    return std::nullopt;
  // ICU parses any well-formed tag, so "qq" gets this far and only the list turns it away; the
  // region check below does the same for "en-QQ".
  if (!InList(icu::Locale::getISOLanguages(), locale.getLanguage())) return std::nullopt;
  if (std::strlen(locale.getVariant()) != 0) return std::nullopt;
  std::string region = locale.getCountry();
  if (!region.empty() && !InList(icu::Locale::getISOCountries(), region.c_str()))
    return std::nullopt;
  if (region.empty()) {
    // Working on a copy keeps the likely script out of the result: "ko" would otherwise become
    // "ko-Kore-KR".
    icu::Locale likely = locale;
    likely.addLikelySubtags(status);
    if (U_FAILURE(status) || std::strlen(likely.getCountry()) == 0) return std::nullopt;
    region = likely.getCountry();
  }
  std::string result = locale.getLanguage();
  if (std::strlen(locale.getScript()) != 0) result += std::string("-") + locale.getScript();
  result += "-" + region;
  return CultureInfo{result};
}

// Missing data and malformed XML both leave before Load is called, so the current localisation and
// its texts stay as they were.
void ClientStringData::LoadData(std::optional<std::span<const uint8_t>> load_data,
                                const std::string& localize) {
  if (!load_data) return;
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_buffer(load_data->data(), load_data->size());
  if (!result) {
    throw std::runtime_error("Malformed XML at offset " + std::to_string(result.offset) + ": " +
                             result.description());
  }
  Load(doc, localize, false);
}

bool ClientStringData::LoadData(const pugi::xml_document& doc, const std::string& localize) {
  return Load(doc, localize, false);
}

bool ClientStringData::LoadData(const pugi::xml_document& doc) {
  return Load(doc, "", true);
}

bool ClientStringData::Load(const pugi::xml_document& doc, const std::string& localize,
                            bool use_data_localize) {
  const pugi::xml_node root = doc.child("DataList");
  if (!root) return false;

  const std::string loadLocalize =
      use_data_localize ? XMLUtil::ParseAttribute<std::string>(root, "localize", std::string())
                        : localize;
  // The comparison must come before the assignment. A culture survives further files of the same
  // localisation but not a switch to another, where it would block the new file's culture below.
  if (loadLocalize != m_Localize) mCultureInfo.reset();
  m_Localize = loadLocalize;
  Changed();

  m_Version = XMLUtil::ParseAttribute<int>(root, "version", 0);
  m_CreatedTime = XMLUtil::ParseAttribute<DateTime>(root, "created_time", DateTime::Now());
  // -1 stands for an absent attribute and leaves the switch as an earlier file set it. Of the
  // other values, only 1 turns it on.
  const int wordWrap = XMLUtil::ParseAttribute<int>(root, "WordWrap", -1);
  if (wordWrap != -1) WordWrapEnable = wordWrap == 1;
  const int rf2rh = XMLUtil::ParseAttribute<int>(root, "RF2RH", -1);
  if (rf2rh != -1) RF2RHIgnore = rf2rh == 1;

  const std::string culture = XMLUtil::ParseAttribute<std::string>(root, "Culture", std::string());
  // The first culture found for a localisation stays; later files of that localisation do not
  // replace it. When this throws, the localisation, version and switches have already changed.
  if (!mCultureInfo && !culture.empty()) {
    mCultureInfo = SpecificCulture(culture);
    if (!mCultureInfo) throw std::runtime_error("Culture is not supported: '" + culture + "'.");
  }

  for (pugi::xml_node category = root.first_child(); category; category = category.next_sibling()) {
    if (category.type() != pugi::node_element) continue;
    const std::string categoryName = category.name();
    const bool categoryIgnore = XMLUtil::ParseAttribute<bool>(category, "IgnoreTrans", false);
    for (pugi::xml_node entry = category.first_child(); entry; entry = entry.next_sibling()) {
      if (entry.type() != pugi::node_element) continue;
      // The throw comes in the middle of the file: entries already added remain, later ones are
      // not read.
      const auto id = XMLUtil::AttributeText(entry, "id");
      if (!id)
        throw std::runtime_error("A string entry of \"" + categoryName + "\" has no \"id\".");
      // The flags are bits that add up: a category with IgnoreTrans and an entry with
      // IgnoreTagCheck="1" give 1 | 4 = 5.
      int flags = None;
      if (categoryIgnore || XMLUtil::ParseAttribute<bool>(entry, "IgnoreTrans", false))
        flags |= IgnoreTranslate;
      if (XMLUtil::ParseAttribute<bool>(entry, "IsEmpty", false)) flags |= EmptyText;
      if (XMLUtil::ParseAttribute<int>(entry, "IgnoreTagCheck", 0) == 1) flags |= IgnoreTagCheck;
      const std::string key = categoryName + "_" + std::string(*id);
      const pugi::xml_node first = entry.first_child();
      // No content or a single text node makes one plain text. Anything else, even one child
      // element, goes the variant way, so <T>Only</T> is a list of one. The true passed in both
      // calls lets a repeated key replace its record.
      if (!first || (first == entry.last_child() && first.type() == pugi::node_pcdata)) {
        AddString(m_Localize, categoryName, std::string(*id), key, XMLUtil::InnerText(entry), true,
                  flags);
      } else {
        AddString(m_Localize, categoryName, std::string(*id), key, VariantNodes(entry), true,
                  flags);
      }
    }
  }
  return true;
}

std::string ClientStringData::TextOf(const StringData* record, std::string_view id) {
  return record != nullptr ? record->text() : std::string(id);
}

// Pick is called once, so when formatting fails the answer is the same variant that was tried. An
// unknown key is returned without formatting.
std::string ClientStringData::TextOf(const StringData* record, std::string_view id,
                                     std::span<const FormatArg> parms) {
  if (record == nullptr) return std::string(id);
  const std::string& text = record->Pick();
  try {
    return Format(text, parms);
  } catch (const FormatException& e) {
    Log::WriteWarning(e.what());
    return text;
  }
}

std::string ClientStringData::GetString(std::string_view id) const {
  return TextOf(FindData(m_Localize, id), id);
}

std::string ClientStringData::GetString(std::string_view id, bool /*with_culture_format*/,
                                        std::span<const FormatArg> parms) const {
  return TextOf(FindData(m_Localize, id), id, parms);
}

// A miss is kept too: a null record_ stands until the generation changes. Instance is asked for on
// every call, so the key also follows a replaced store. key_ is only a view, so its characters
// must outlive this object.
const ClientStringData::StringData* ClientStringData::CachedKey::Record() const {
  const ClientStringData& strings = Instance();
  if (generation_ != strings.Generation()) {
    record_ = strings.FindData(strings.m_Localize, key_);
    generation_ = strings.Generation();
  }
  return record_;
}

std::string ClientStringData::CachedKey::Text() const {
  return TextOf(Record(), key_);
}

std::string ClientStringData::CachedKey::Text(std::span<const FormatArg> parms) const {
  return TextOf(Record(), key_, parms);
}

bool ClientStringData::Contains(std::string_view id) const {
  return ContainsInternal(m_Localize, id);
}

std::optional<std::vector<std::string>> ClientStringData::GetStringAllList(
    std::string_view id) const {
  return GetStringAllListInternal(m_Localize, id);
}

std::optional<std::vector<const ClientStringData::StringData*>>
ClientStringData::GetStringCategoryAll(std::string_view category) const {
  return GetStringCategoryAllInternal(m_Localize, category);
}

// The scratch table is emptied on each such call, so what an earlier caller wrote into it does not
// show up again.
ClientStringData::Table& ClientStringData::GetStringDatas() {
  auto it = mLocalizeStrings.find(m_Localize);
  if (it != mLocalizeStrings.end()) return it->second;
  mScratch.Clear();
  return mScratch;
}

// Lookup uses the lower-cased id, but a new record keeps the id as given and whole: "Event_Banner"
// gets category "Event" and ID "Event_Banner", whereas Load stores the bare id without its
// category.
void ClientStringData::UpdateLocalizeString(std::string_view id,
                                            const std::vector<std::string>& str_list) {
  Table& table = GetStringDatas();
  const std::string key = LowerCase(id);
  if (StringData* data = table.Find(key)) {
    data->UpdateStrings(str_list);
  } else {
    const size_t underscore = id.find('_');
    std::string category =
        underscore == std::string_view::npos ? "server" : std::string(id.substr(0, underscore));
    table.Put(key, StringData(std::move(category), std::string(id), str_list, None));
  }
  // Needed for added keys as well as changed ones, since a CachedKey may be holding a miss for
  // this id.
  Changed();
}

}  // namespace KVL
