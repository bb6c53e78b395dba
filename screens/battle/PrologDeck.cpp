/*
 * Turns text lines into card records. Each line is cut at its commas, its fields are read strictly
 * as numbers, and it then has to pass the range check and the card lookup before it is added. The
 * first check that fails picks the reason, which goes to the log and, when the caller gave one, to
 * the warnings list. A bad line ends only its own turn, so the result keeps the input order but
 * can be shorter.
 */
#include "screens/battle/PrologDeck.h"

#include <charconv>
#include <optional>

#include "engine/core/Log.h"

namespace prolog_deck {

namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

template <class T>
std::optional<T> Number(std::string_view text) {
  text = Trim(text);
  T value{};
  // from_chars skips no leading blanks, hence the Trim, and stops at the first character it cannot
  // use: "1800abc" gives 1800 with end before the "a", so only the end comparison rejects it.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::vector<CS_CardBaseData> Parse(const std::vector<std::string>& lines,
                                   const std::function<bool(int)>& known,
                                   std::vector<std::string>* warnings) {
  std::vector<CS_CardBaseData> cards;
  const auto skip = [warnings](const std::string& line, const char* why) {
    const std::string text = "prologue deck: line \"" + line + "\" skipped: " + why;
    engine::Log::Warning(text);
    if (warnings != nullptr) warnings->push_back(text);
  };
  for (const std::string& line : lines) {
    if (Trim(line).empty()) continue;
    std::vector<std::string_view> fields;
    std::string_view rest = line;
    for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos;
         rest.remove_prefix(comma + 1)) {
      fields.push_back(rest.substr(0, comma));
    }
    // What follows the last comma is a field as well, even an empty one: five commas always make
    // six fields.
    fields.push_back(rest);
    if (fields.size() != 6) {
      skip(line, "not six fields");
      continue;
    }
    const auto idn = Number<int>(fields[0]);
    const auto level = Number<int>(fields[1]);
    const auto hp = Number<int>(fields[2]);
    const auto attack = Number<int>(fields[3]);
    const auto defence = Number<int>(fields[4]);
    const auto active = Number<float>(fields[5]);
    if (!idn || !level || !hp || !attack || !defence || !active) {
      skip(line, "a number does not read");
      continue;
    }
    if (*hp < 1 || *active <= 0 || *level < 0 || *level > 32767) {
      skip(line, "max HP and active time must be positive");
      continue;
    }
    if (known && !known(*idn)) {
      skip(line, "the card table has no such card");
      continue;
    }
    CS_CardBaseData card;
    card.card_idn = *idn;
    // The range check above holds level to 0 through 32767, so this narrowing loses nothing.
    card.level = static_cast<std::int16_t>(*level);
    card.max_hp = *hp;
    card.attack_power = *attack;
    card.defense_power = *defence;
    card.active_time = *active;
    cards.push_back(card);
  }
  return cards;
}

}  // namespace prolog_deck
