/*
 * Reads a battle set-up written as JSON into a BattleSetup, checking types and ranges on the way.
 * Load fetches the file and Parse does the work in a fixed order: defaults, configuration,
 * content, then the cards and the script, because card stats are computed from the configuration
 * and content read before them. The reading functions fill their output in place and leave a field
 * alone when the JSON does not give it, so defaults must be set first. On failure they return
 * false, Reader keeps the first error with its place, and Parse drops the whole set-up.
 */
#include "battle/engine/sim/BattleSetupFile.h"

#include <charconv>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "battle/engine/sim/BattleSetupText.h"
#include "battle/vocab/SkillFunctionBase.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/P_BattleClientConfig.h"

namespace {

using json = nlohmann::json;
using battle_setup_text::ParseJson;
using battle_setup_text::ReadFileText;

// The content's tables that only the set-up reader uses: card types and level parameters, to
// compute the stats of cards that a set-up names without them.
struct StatTables {
  // Scales the level stats of a card: hp 120 gives 1.2 times the level hp. active_time works the
  // other way, as a divisor, so 200 halves the time.
  struct CardType {
    eCARD_TYPE main_type = eCARD_TYPE::None;
    float hp = 100, ap = 100, dp = 100, active_time = 100;  // percentages
  };
  std::map<std::string, CardType> types;
  std::map<std::int32_t, std::string> card_type_of;  // card idn -> type id
  // The base is the value at level 1, and the second number is added for each level above it.
  double hp_base = 0, hp_per_level = 0, ap_base = 0, ap_per_level = 0, dp_base = 0,
         dp_per_level = 0;
  // The factor for grade 1 is at index 0, so a grade is looked up at grade - 1.
  std::vector<double> grades;
  // Stays false until level_params has been read to its end; ComputeStats refuses to work without
  // it.
  bool has_levels = false;
};

// Reads fields with their place in the file, keeping the first error.
class Reader {
 public:
  // Keeps a reference to the caller's string, which must outlive the reader and be empty at the
  // start, since an empty string is what means no error so far.
  explicit Reader(std::string& error) : error_(error) {}

  // Returns false in every case so that callers can write return r.Fail(...). A second call does
  // not replace the first message, so an outer function may report a general error after an inner
  // one has already reported the exact one.
  bool Fail(const std::string& path, const std::string& what) {
    if (error_.empty()) error_ = path + ": " + what;
    return false;
  }
  bool ok() const { return error_.empty(); }

  // A missing key, a null value and a parent that is not an object all give nullptr, so writing
  // null is the same as leaving the field out. The pointer leads into obj and is valid only as
  // long as that document is.
  static const json* Field(const json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
  }
  // The root has an empty path, so its fields read "mode" and not ".mode"; nested ones read
  // "dungeon.stage".
  static std::string At(const std::string& path, const char* key) {
    return path.empty() ? key : path + "." + key;
  }
  // Builds places such as "deck[2]", counted from 0 as in the JSON list.
  static std::string At(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
  }

  bool Object(const json& j, const std::string& path) {
    return j.is_object() ? true : Fail(path, "expected an object");
  }
  bool Array(const json& j, const std::string& path, std::size_t max) {
    if (!j.is_array()) return Fail(path, "expected a list");
    if (j.size() > max) return Fail(path, "more than " + std::to_string(max) + " entries");
    return true;
  }

  // A field that is not given leaves out unchanged and counts as success unless it is required.
  // The other readers with a required flag follow the same rule.
  bool Int(const json& obj, const char* key, const std::string& path, std::int64_t& out,
           std::int64_t lo, std::int64_t hi, bool required = false) {
    const json* j = Field(obj, key);
    if (j == nullptr) return required ? Fail(At(path, key), "missing") : true;
    return IntValue(*j, At(path, key), out, lo, hi);
  }
  bool IntValue(const json& j, const std::string& path, std::int64_t& out, std::int64_t lo,
                std::int64_t hi) {
    const std::string range =
        "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi);
    // The parser stores non-negative integers as unsigned, and they also count as integers in the
    // test further down. Taking them first keeps a number above INT64_MAX from wrapping to a
    // negative one. The cast of hi means that the upper bound must not be negative.
    if (j.is_number_unsigned()) {
      const auto v = j.get<std::uint64_t>();
      // The lower bound is compared only when it is above 0. A negative one cast to unsigned would
      // become huge and refuse everything: with a range of -1 to 99, 5 is accepted here and -1 by
      // the signed branch.
      if (v > static_cast<std::uint64_t>(hi) || (lo > 0 && v < static_cast<std::uint64_t>(lo)))
        return Fail(path, range);
      out = static_cast<std::int64_t>(v);
      return true;
    }
    // Numbers written with a fraction, even 5.0, are refused here and not rounded.
    if (!j.is_number_integer()) return Fail(path, range);
    const auto v = j.get<std::int64_t>();
    if (v < lo || v > hi) return Fail(path, range);
    out = v;
    return true;
  }
  // Reads through a 64-bit value that starts as the present one, so a missing field writes back
  // what was there. The range applies only to given values: a default outside it survives. lo and
  // hi must fit T, or the last cast would change the number.
  template <class T>
  bool IntAs(const json& obj, const char* key, const std::string& path, T& out, std::int64_t lo,
             std::int64_t hi, bool required = false) {
    std::int64_t v = static_cast<std::int64_t>(out);
    if (!Int(obj, key, path, v, lo, hi, required)) return false;
    out = static_cast<T>(v);
    return true;
  }

  bool Number(const json& obj, const char* key, const std::string& path, double& out, double lo,
              double hi, bool required = false) {
    const json* j = Field(obj, key);
    if (j == nullptr) return required ? Fail(At(path, key), "missing") : true;
    if (!j->is_number()) return Fail(At(path, key), "expected a number");
    const double v = j->get<double>();
    // Written as a negated in-range test so that a NaN, which fails both comparisons, would be
    // refused too.
    if (!(v >= lo && v <= hi)) return Fail(At(path, key), "a number out of range");
    out = v;
    return true;
  }
  // The range is checked in double before the value is narrowed. A missing field passes from float
  // to double and back without change.
  bool Float(const json& obj, const char* key, const std::string& path, float& out, double lo,
             double hi, bool required = false) {
    double v = out;
    if (!Number(obj, key, path, v, lo, hi, required)) return false;
    out = static_cast<float>(v);
    return true;
  }
  bool Bool(const json& obj, const char* key, const std::string& path, bool& out) {
    const json* j = Field(obj, key);
    if (j == nullptr) return true;
    if (!j->is_boolean()) return Fail(At(path, key), "expected true or false");
    out = j->get<bool>();
    return true;
  }
  // The limit counts bytes, not characters. Required means only that the field is there: an empty
  // text still passes.
  bool String(const json& obj, const char* key, const std::string& path, std::string& out,
              bool required = false, std::size_t max = 256) {
    const json* j = Field(obj, key);
    if (j == nullptr) return required ? Fail(At(path, key), "missing") : true;
    if (!j->is_string()) return Fail(At(path, key), "expected a text");
    const auto& s = j->get_ref<const std::string&>();
    if (s.size() > max) return Fail(At(path, key), "a text longer than " + std::to_string(max));
    out = s;
    return true;
  }
  template <ProtocolEnum E>
  bool EnumValue(const json& j, const std::string& path, E& out) {
    if (j.is_string()) {
      const auto v = ParseEnum<E>(j.get_ref<const std::string&>());
      // A name must parse and its value must also have a name in the enum's table. Numbers, below,
      // are held only to the range of the enum's storage and may have no name.
      if (!v || !GetEnumInfo(E{}).NameOf(static_cast<std::int64_t>(*v))) {
        std::string what(1, '"');
        what += j.get_ref<const std::string&>();
        what += "\" is not a ";
        what += GetEnumInfo(E{}).names.name;
        return Fail(path, what);
      }
      out = *v;
      return true;
    }
    std::int64_t v = 0;
    const EnumInfo& info = GetEnumInfo(E{});
    const int bits = 8 * info.size;
    // Range of the underlying type: one signed byte gives -128 to 127, one unsigned byte 0 to 255.
    // Sixty-four bits are handled apart because the shift would overflow; an unsigned enum of that
    // size stops at INT64_MAX, the most that v can hold.
    const std::int64_t lo =
        !info.isSigned ? 0 : (bits >= 64 ? INT64_MIN : -(std::int64_t{1} << (bits - 1)));
    const std::int64_t hi =
        bits >= 64 ? INT64_MAX : (std::int64_t{1} << (bits - (info.isSigned ? 1 : 0))) - 1;
    if (!IntValue(j, path, v, lo, hi)) return false;
    out = static_cast<E>(v);
    return true;
  }
  template <ProtocolEnum E>
  bool Enum(const json& obj, const char* key, const std::string& path, E& out,
            bool required = false) {
    const json* j = Field(obj, key);
    if (j == nullptr) return required ? Fail(At(path, key), "missing") : true;
    return EnumValue(*j, At(path, key), out);
  }
  // A list of member names (or one number) combined by OR.
  template <ProtocolEnum E>
  bool Flags(const json& obj, const char* key, const std::string& path, E& out) {
    const json* j = Field(obj, key);
    if (j == nullptr) return true;
    // Anything but a list is read as one value, so a single name works as well as a number.
    if (!j->is_array()) return EnumValue(*j, At(path, key), out);
    if (!Array(*j, At(path, key), 32)) return false;
    // Collected apart from out, so a bad entry leaves out as it was. An empty list gives no flags
    // at all, which differs from leaving the field out and keeping the default.
    E all{};
    for (std::size_t i = 0; i < j->size(); ++i) {
      E one{};
      if (!EnumValue((*j)[i], At(At(path, key), i), one)) return false;
      all = all | one;
    }
    out = all;
    return true;
  }
  bool IntList(const json& obj, const char* key, const std::string& path,
               std::vector<std::int32_t>& out, std::size_t max) {
    const json* j = Field(obj, key);
    if (j == nullptr) return true;
    if (!Array(*j, At(path, key), max)) return false;
    // A given list replaces the old one and is not added to it. Order and repeated numbers are
    // kept. After a bad entry, out holds the entries before it.
    out.clear();
    for (std::size_t i = 0; i < j->size(); ++i) {
      std::int64_t v = 0;
      if (!IntValue((*j)[i], At(At(path, key), i), v, 0, INT32_MAX)) return false;
      out.push_back(static_cast<std::int32_t>(v));
    }
    return true;
  }
  bool Date(const json& obj, const char* key, const std::string& path, KVL::DateTime& out) {
    std::string text;
    if (!String(obj, key, path, text)) return false;
    // A missing date and an empty text are treated alike: out keeps its value.
    if (text.empty()) return true;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Catches text after the seconds. "2024-05-01T10:00:00" fills six fields, while a trailing "Z"
    // lands here, makes the count seven and is refused. The tests below zero are needed because
    // %2d also reads a sign, as in "-1".
    char tail = 0;
    // NOLINTNEXTLINE(cert-err34-c): the count read is checked, and every field against its range
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) !=
            6 ||
        !KVL::DateTime::IsValidDate(y, mo, d) || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 ||
        s < 0) {
      return Fail(At(path, key), "expected a date and time like 2024-05-01T10:00:00");
    }
    out = KVL::DateTime(y, mo, d, h, mi, s);
    return true;
  }

 private:
  std::string& error_;
};

// ---- content
// --------------------------------------------------------------------------------------

bool ReadRange(Reader& r, const json& obj, const char* key, const std::string& path, float& value,
               std::optional<KVL::FloatValueRange>& range) {
  // A field may hold a plain number or a text with a range. The number sets value and leaves range
  // alone; the text sets range and also value, from the single number that Parse hands back.
  const json* j = Reader::Field(obj, key);
  if (j == nullptr) return true;
  if (j->is_number()) return r.Float(obj, key, path, value, -1e9, 1e9);
  if (!j->is_string()) return r.Fail(Reader::At(path, key), "expected a number or a range \"a,b\"");
  float single = 0;
  range = KVL::FloatValueRange::Parse(j->get_ref<const std::string&>(), single, 0);
  if (!range) return r.Fail(Reader::At(path, key), "expected a number or a range \"a,b\"");
  value = single;
  return true;
}

// The type has to be read first, because it decides which enum the names in the list belong to:
// with Race they are parsed as eCARD_RACE_TYPE and collected in races.
bool ReadConditionPart(Reader& r, const json& j, const std::string& path,
                       SkillConditionPart& part) {
  if (!r.Object(j, path) || !r.Enum(j, "type", path, part.type, true)) return false;
  if (const json* list = Reader::Field(j, "values")) {
    const std::string at = Reader::At(path, "values");
    if (!r.Array(*list, at, 16)) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string item = Reader::At(at, i);
      switch (part.type) {
        case eSKILL_CONDITION_TYPE::Race: {
          eCARD_RACE_TYPE v{};
          if (!r.EnumValue((*list)[i], item, v)) return false;
          part.races.push_back(v);
          break;
        }
        case eSKILL_CONDITION_TYPE::State: {
          eCARD_STATE_TYPE v{};
          if (!r.EnumValue((*list)[i], item, v)) return false;
          part.states.push_back(v);
          break;
        }
        case eSKILL_CONDITION_TYPE::CardType: {
          eCARD_TYPE v{};
          if (!r.EnumValue((*list)[i], item, v)) return false;
          part.card_types.push_back(v);
          break;
        }
        // Fails at the first entry of the list, so an empty list gets through for the types that
        // take a value.
        default:
          return r.Fail(item, "this condition type takes a value, not a list");
      }
    }
  }
  return r.Float(j, "value", path, part.value, 0, 100);
}

bool ReadAction(Reader& r, const json& j, const std::string& path, std::size_t position,
                SkillActionDesign& a) {
  if (!r.Object(j, path)) return false;
  // Without an index of its own an action gets its place in the list counted from 1: the first
  // action has index 1.
  a.index = static_cast<std::int32_t>(position + 1);
  if (!r.IntAs(j, "index", path, a.index, 1, 99) ||
      !r.Enum(j, "function", path, a.function, true) || !r.Enum(j, "target", path, a.target) ||
      !ReadRange(r, j, "value", path, a.value, a.value_range) ||
      !r.Enum(j, "value_type", path, a.value_type) ||
      !r.Float(j, "duration", path, a.duration, -100, 1e6) ||
      !r.Enum(j, "buff", path, a.buff_type) || !r.Float(j, "tick", path, a.tick_time, 0.001, 1e6)) {
    return false;
  }
  // The default depends on the function, so it is set after the function is read and before a
  // given priority can replace it.
  a.priority = a.function == eFUNCTION_TYPE::Resurrection ? -10 : 0;
  if (!r.IntAs(j, "priority", path, a.priority, -1000, 1000)) return false;
  // Read into a local so that a missing type and a written None end the same way: the type is then
  // worked out from the function and the duration.
  eSKILL_ACTION_TYPE type = eSKILL_ACTION_TYPE::None;
  if (!r.Enum(j, "type", path, type)) return false;
  if (type == eSKILL_ACTION_TYPE::None)
    type = SkillFunctionBase::GetDurationActionType(a.function, a.duration);
  a.type = type;
  // The earlier check lets through -100 to 1000000. A lasting action is held to more: 0 and -50
  // are refused, and -100 is the one value not above 0 that is accepted. A Direct action may keep
  // any duration in the first range.
  if (a.type != eSKILL_ACTION_TYPE::Direct && !(a.duration > 0 || a.duration == -100)) {
    return r.Fail(path, "a lasting action needs a duration above 0, or -100");
  }
  const json* c = Reader::Field(j, "condition");
  const json* prob = Reader::Field(j, "probability");
  // With neither field the condition stays unset. With only one of them the condition is created,
  // and the part that is not given keeps the defaults of SkillActionCondition.
  if (c == nullptr && prob == nullptr) return true;
  SkillActionCondition& cond = a.condition.emplace();
  if (prob != nullptr) {
    const std::string at = Reader::At(path, "probability");
    // The text form fills both the range and the single value, which starts at 10000. The number
    // form must be an integer from 0 to 10000 and leaves the range unset.
    if (prob->is_string()) {
      std::int32_t single = 10000;
      cond.probability_range =
          KVL::IntValueRange::Parse(prob->get_ref<const std::string&>(), single, 10000);
      if (!cond.probability_range) return r.Fail(at, "expected a number or a range \"a,b\"");
      cond.probability = single;
    } else {
      std::int64_t v = 0;
      if (!r.IntValue(*prob, at, v, 0, 10000)) return false;
      cond.probability = static_cast<std::int32_t>(v);
    }
  }
  if (c != nullptr) {
    const std::string at = Reader::At(path, "condition");
    if (!r.Object(*c, at) || !r.IntAs(*c, "max_count", at, cond.max_count, 0, 255)) return false;
    if (const json* t = Reader::Field(*c, "target")) {
      if (!ReadConditionPart(r, *t, Reader::At(at, "target"), cond.target)) return false;
    }
    if (const json* o = Reader::Field(*c, "owner")) {
      if (!ReadConditionPart(r, *o, Reader::At(at, "owner"), cond.owner)) return false;
    }
  }
  return true;
}

// The sections are read in this order whatever their order in the JSON, and card_types must stay
// before cards, which look their type up. Designs go to setup.content; what only ComputeStats
// needs goes to tables.
bool ReadContent(Reader& r, const json& j, const std::string& path, BattleSetup& setup,
                 StatTables& tables) {
  if (!r.Object(j, path)) return false;
  if (const json* skills = Reader::Field(j, "skills")) {
    const std::string at = Reader::At(path, "skills");
    if (!r.Array(*skills, at, 10000)) return false;
    for (std::size_t i = 0; i < skills->size(); ++i) {
      const json& s = (*skills)[i];
      const std::string sp = Reader::At(at, i);
      SkillDesign skill;
      if (!r.Object(s, sp) || !r.IntAs(s, "idn", sp, skill.idn, 1, INT32_MAX, true) ||
          !r.String(s, "id", sp, skill.id, true) || !r.Enum(s, "type", sp, skill.type, true) ||
          !r.Enum(s, "target", sp, skill.target, true) ||
          !r.Float(s, "ai_hp", sp, skill.ai_hp, 0, 100) ||
          !r.Float(s, "cast", sp, skill.casting_time, 0, 1e6) ||
          !r.Float(s, "cool", sp, skill.cool_time, -1, 1e6) ||
          !r.String(s, "effect", sp, skill.effect_id)) {
        return false;
      }
      const json* actions = Reader::Field(s, "actions");
      // Actions are compulsory. A missing list and an empty one are both errors, each with its own
      // message.
      if (actions == nullptr) return r.Fail(Reader::At(sp, "actions"), "missing");
      if (!r.Array(*actions, Reader::At(sp, "actions"), 32)) return false;
      if (actions->empty())
        return r.Fail(Reader::At(sp, "actions"), "a skill needs at least one action");
      // ReadAction fills the new element in place. The reference is used only during that call, so
      // it does not matter that the vector may move its elements when the next one is added.
      for (std::size_t k = 0; k < actions->size(); ++k) {
        if (!ReadAction(r, (*actions)[k], Reader::At(Reader::At(sp, "actions"), k), k,
                        skill.actions.emplace_back()))
          return false;
      }
      // Has to be asked before Add, since afterwards the skill would find itself.
      if (setup.content.FindSkill(skill.idn))
        return r.Fail(sp, "skill " + std::to_string(skill.idn) + " is given twice");
      setup.content.Add(std::move(skill));
    }
  }
  if (const json* types = Reader::Field(j, "card_types")) {
    const std::string at = Reader::At(path, "card_types");
    if (!r.Array(*types, at, 256)) return false;
    for (std::size_t i = 0; i < types->size(); ++i) {
      const json& t = (*types)[i];
      const std::string tp = Reader::At(at, i);
      std::string id;
      StatTables::CardType type;
      if (!r.Object(t, tp) || !r.String(t, "id", tp, id, true) ||
          !r.Enum(t, "main_type", tp, type.main_type) || !r.Float(t, "hp", tp, type.hp, 0, 10000) ||
          !r.Float(t, "ap", tp, type.ap, 0, 10000) || !r.Float(t, "dp", tp, type.dp, 0, 10000) ||
          !r.Float(t, "active_time", tp, type.active_time, 1, 10000)) {
        return false;
      }
      // A repeated id replaces the earlier type, unlike a repeated skill, which is an error.
      // Percentages that are not given stay at 100.
      tables.types[id] = type;
    }
  }
  if (const json* levels = Reader::Field(j, "level_params")) {
    const std::string at = Reader::At(path, "level_params");
    if (!r.Object(*levels, at)) return false;
    // All three keys are compulsory, as a missing one fails the same test as a malformed one.
    // [500, 50] means 500 at level 1 and 550 at level 2, before the grade factor.
    auto pair = [&](const char* key, double& base, double& per_level) {
      const json* p = Reader::Field(*levels, key);
      if (p == nullptr || !p->is_array() || p->size() != 2 || !(*p)[0].is_number() ||
          !(*p)[1].is_number()) {
        return r.Fail(Reader::At(at, key), "expected [base, per level]");
      }
      base = (*p)[0].get<double>();
      per_level = (*p)[1].get<double>();
      return std::abs(base) < 1e9 && std::abs(per_level) < 1e9
                 ? true
                 : r.Fail(Reader::At(at, key), "a number out of range");
    };
    if (!pair("hp", tables.hp_base, tables.hp_per_level) ||
        !pair("ap", tables.ap_base, tables.ap_per_level) ||
        !pair("dp", tables.dp_base, tables.dp_per_level)) {
      return false;
    }
    const json* grades = Reader::Field(*levels, "grades");
    // If the list is too long, Array has already recorded that, and the general message here is
    // ignored. It shows only when the field is missing.
    if (grades == nullptr || !r.Array(*grades, Reader::At(at, "grades"), 16))
      return r.Fail(Reader::At(at, "grades"), "expected a list");
    for (std::size_t g = 0; g < grades->size(); ++g) {
      if (!(*grades)[g].is_number() ||
          !((*grades)[g].get<double>() > 0 && (*grades)[g].get<double>() < 1e3)) {
        return r.Fail(Reader::At(Reader::At(at, "grades"), g), "expected a factor above 0");
      }
      // Order matters: the third factor serves grade 3.
      tables.grades.push_back((*grades)[g].get<double>());
    }
    // Must come after the last check, so that the flag never vouches for half a table.
    tables.has_levels = true;
  }
  if (const json* cards = Reader::Field(j, "cards")) {
    const std::string at = Reader::At(path, "cards");
    if (!r.Array(*cards, at, 10000)) return false;
    for (std::size_t i = 0; i < cards->size(); ++i) {
      const json& c = (*cards)[i];
      const std::string cp = Reader::At(at, i);
      CardDesign card;
      std::string type_id;
      if (!r.Object(c, cp) || !r.IntAs(c, "idn", cp, card.idn, 1, INT32_MAX, true) ||
          !r.String(c, "id", cp, card.id) || !r.IntAs(c, "grade", cp, card.grade, 1, 16) ||
          !r.String(c, "type", cp, type_id) || !r.Enum(c, "race", cp, card.race) ||
          !r.IntList(c, "passives", cp, card.passive_skills, 16) ||
          !r.IntList(c, "actives", cp, card.active_skills, 8) ||
          !r.String(c, "effect", cp, card.effect_id)) {
        return false;
      }
      // A type is optional. A card without one is still added, but ComputeStats cannot work for
      // it, so a set-up that uses it must give its four main stats.
      if (!type_id.empty()) {
        auto it = tables.types.find(type_id);
        if (it == tables.types.end())
          return r.Fail(Reader::At(cp, "type"), "card type \"" + type_id + "\" is not listed");
        card.main_type = it->second.main_type;
        // Stored only after the type was found, which is what lets ComputeStats look the type up
        // without a further check.
        tables.card_type_of[card.idn] = type_id;
      }
      if (const json* leader = Reader::Field(c, "leader")) {
        const std::string lp = Reader::At(cp, "leader");
        if (!r.Array(*leader, lp, 8)) return false;
        for (std::size_t k = 0; k < leader->size(); ++k) {
          CardDesign::LeaderBuff buff;
          const std::string bp = Reader::At(lp, k);
          if (!r.Object((*leader)[k], bp) ||
              !r.Enum((*leader)[k], "function", bp, buff.function, true) ||
              !r.Float((*leader)[k], "value", bp, buff.value, -1e6, 1e6)) {
            return false;
          }
          card.leader_buffs.push_back(buff);
        }
      }
      setup.content.Add(std::move(card));
    }
  }
  if (const json* items = Reader::Field(j, "use_items")) {
    const std::string at = Reader::At(path, "use_items");
    if (!r.Array(*items, at, 1000)) return false;
    for (std::size_t i = 0; i < items->size(); ++i) {
      UseItemDesign item;
      const std::string ip = Reader::At(at, i);
      if (!r.Object((*items)[i], ip) ||
          !r.IntAs((*items)[i], "idn", ip, item.idn, 1, INT32_MAX, true) ||
          !r.String((*items)[i], "id", ip, item.id) ||
          !r.IntAs((*items)[i], "skill", ip, item.skill_idn, 1, INT32_MAX, true)) {
        return false;
      }
      setup.content.Add(std::move(item));
    }
  }
  return true;
}

// ---- cards
// ------------------------------------------------------------------------------------------

// The value to seven significant digits, then truncated toward zero (so 1199.9999 becomes 1200).
std::int32_t TruncSevenDigits(double x) {
  // Writing the number with seven digits and reading it back removes the noise of float arithmetic
  // before the cut. Larger values lose their last digits: 12345678 becomes 12345680.
  char buffer[64];
  const auto res = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 7);
  double rounded = 0;
  std::from_chars(buffer, res.ptr, rounded);
  // These two tests keep the cast in range: values too large are capped at INT32_MAX, zero and
  // negatives give 0. Because the first is negated, a NaN is also caught there.
  if (!(rounded < 2147483647.0)) return INT32_MAX;
  if (!(rounded > 0)) return 0;
  return static_cast<std::int32_t>(std::trunc(rounded));
}

// Needs the card's idn, level and enchant to be set, and fills the four main stats and the
// fighting power. Works only if the content has the card's row, its type and the level parameters.
bool ComputeStats(Reader& r, const std::string& path, CS_CardBaseData& card,
                  const BattleSetup& setup, const StatTables& t) {
  const CardDesign* design = setup.content.FindCard(card.card_idn);
  auto type_id = t.card_type_of.find(card.card_idn);
  if (design == nullptr || type_id == t.card_type_of.end() || !t.has_levels) {
    return r.Fail(
        path,
        "card " + std::to_string(card.card_idn) +
            " has no stats, and the content has not its card row, card type or level parameters");
  }
  // at() finds the type, since ReadContent records only ids that are in the types table and
  // nothing is removed from it.
  const StatTables::CardType& type = t.types.at(type_id->second);
  // Grades count from 1: with three factors, grade 3 is the last that can be computed.
  if (design->grade < 1 || static_cast<std::size_t>(design->grade) > t.grades.size()) {
    return r.Fail(
        path, "card " + std::to_string(card.card_idn) + " has a grade without level parameters");
  }
  const double g = t.grades[static_cast<std::size_t>(design->grade - 1)];
  // Levels are counted from 1, so a level 1 card gets the bare base values.
  const double level = static_cast<double>(card.level) - 1.0;
  // The level value is cut to a whole number before the percentages apply. With base 500, 50 per
  // level, level 11 and a grade factor of 1.25 this is (500 + 50 * 10) * 1.25 = 1250.
  const double level_hp = std::trunc((t.hp_base + t.hp_per_level * level) * g);
  const double level_ap = std::trunc((t.ap_base + t.ap_per_level * level) * g);
  const double level_dp = std::trunc((t.dp_base + t.dp_per_level * level) * g);
  // Enchant raises hp, attack and defense alike: with 0.05 per step, enchant 3 gives 1.15. A level
  // hp of 1250 and a type hp of 120 then give 1250 * 1.2 * 1.15 = 1725. The products are made in
  // float, and a change to double could alter their last digits.
  const float a =
      setup.card_config.card_increase_power_enchant * static_cast<float>(card.enchant) + 1.0f;
  card.max_hp =
      TruncSevenDigits(static_cast<double>(a * (type.hp * 0.01f * static_cast<float>(level_hp))));
  card.attack_power =
      TruncSevenDigits(static_cast<double>(a * (type.ap * 0.01f * static_cast<float>(level_ap))));
  card.defense_power =
      TruncSevenDigits(static_cast<double>(a * (type.dp * 0.01f * static_cast<float>(level_dp))));
  // A higher percentage means a shorter time: base 10 with 125 gives about 8. The percentage is
  // never 0 here, as it is 100 by default and at least 1 when given.
  card.active_time = setup.card_config.card_active_time_base / (type.active_time * 0.01f);
  const CS_CardConfig& cc = setup.card_config;
  // Attack is weighted by the active_time percentage, the other two are not. With all weights at
  // 1, defense 100, attack 200, hp 1725 and active_time 125 this is 100 + 1.25 * 200 + 1725 =
  // 2075. It builds on the rounded stats, so it has to come after them.
  const double fp = card.defense_power * static_cast<double>(cc.card_fighting_power_def_calc) +
                    type.active_time * 0.01 * card.attack_power *
                        static_cast<double>(cc.card_fighting_power_atk_calc) +
                    card.max_hp * static_cast<double>(cc.card_fighting_power_hp_calc);
  card.fighting_power = fp < 2147483647.0 ? static_cast<std::int32_t>(std::trunc(fp)) : INT32_MAX;
  return true;
}

bool ReadCard(Reader& r, const json& j, const std::string& path, CS_CardBaseData& card,
              const BattleSetup& setup, const StatTables& tables) {
  if (!r.Object(j, path) || !r.IntAs(j, "card", path, card.card_idn, 1, INT32_MAX, true) ||
      !r.IntAs(j, "level", path, card.level, 1, 999) ||
      !r.IntAs(j, "enchant", path, card.enchant, 0, 255)) {
    return false;
  }
  // A given level is at least 1, so 0 means that none was given. ComputeStats subtracts 1 from the
  // level and relies on this.
  if (card.level == 0) card.level = 1;
  // Stats not given are computed from the content; given ones replace the computed ones.
  const bool all_given = Reader::Field(j, "max_hp") && Reader::Field(j, "attack") &&
                         Reader::Field(j, "defense") && Reader::Field(j, "active_time");
  // One missing stat is enough to need the content tables. The computed fighting power rests on
  // the computed stats: a max_hp given below replaces the hp but does not change that sum.
  if (!all_given && !ComputeStats(r, path, card, setup, tables)) return false;
  return r.IntAs(j, "max_hp", path, card.max_hp, 1, INT32_MAX) &&
         r.IntAs(j, "attack", path, card.attack_power, 0, INT32_MAX) &&
         r.IntAs(j, "defense", path, card.defense_power, INT32_MIN, INT32_MAX) &&
         r.Float(j, "active_time", path, card.active_time, 0.01, 1e6) &&
         r.IntAs(j, "fighting_power", path, card.fighting_power, 0, INT32_MAX);
}

bool ReadOwnCard(Reader& r, const json& j, const std::string& path, CS_CardData& card,
                 const BattleSetup& setup, const StatTables& tables) {
  if (!ReadCard(r, j, path, card, setup, tables)) return false;
  return r.Flags(j, "attribute", path, card.attribute);
}

bool ReadMonster(Reader& r, const json& j, const std::string& path, std::int32_t step,
                 CS_MonsterCardData& m, const BattleSetup& setup, const StatTables& tables) {
  if (!ReadCard(r, j, path, m, setup, tables) || !r.Float(j, "min_stat", path, m.min_stat, 0, 10) ||
      !r.Flags(j, "secret", path, m.mob_secret_value)) {
    return false;
  }
  // The caller chooses the number: the place in the enemies list counted from 1, the floor number
  // in a soul tower, or 1 for a training boss.
  m.stage_step = step;
  return true;
}

bool ReadMonsters(Reader& r, const json& j, const std::string& path, std::int32_t step,
                  std::vector<CS_MonsterCardData>& out, const BattleSetup& setup,
                  const StatTables& tables) {
  if (!r.Array(j, path, 16)) return false;
  // Every step or floor must have an opponent, so an empty list is an error and not a step to pass
  // over.
  if (j.empty()) return r.Fail(path, "a step needs at least one card");
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!ReadMonster(r, j[i], Reader::At(path, i), step, out.emplace_back(), setup, tables))
      return false;
  }
  return true;
}

// ---- configuration and script
// -------------------------------------------------------------------------

void DefaultConfig(BattleSetup& s) {
  // Has to run before ReadConfig, which overwrites only the fields it finds. The client settings,
  // the damage meter type and the highest level have no key there, so they keep the values set
  // here.
  CS_BattleConfig& b = s.battle_config;
  b.battle_useitem_global_cooltime = 5;
  b.battle_defense_command_value = 1.0f;
  b.battle_defense_command_cooltime = 8;
  b.battle_defense_command_cooltime_by_activetime = 0;
  b.battle_markerbuff_max_stack = 5;
  b.battle_levelmultiply_const = 0.02;
  b.client_config.text_anim_speed = 1;
  b.client_config.target_arrow_speed = 1;
  b.client_config.allow_battle_speed_list = std::vector<float>{1.5f, 2.0f};
  b.battle_damage_meter_type = eCardMeterTypeFlag::Damage | eCardMeterTypeFlag::Heal;
  CS_CardConfig& c = s.card_config;
  c.card_active_time_base = 10;
  c.card_increase_power_enchant = 0.05f;
  c.card_level_max = 30;
  c.card_fighting_power_hp_calc = 1;
  c.card_fighting_power_atk_calc = 1;
  c.card_fighting_power_def_calc = 1;
}

// Must run before cards are read: ComputeStats takes the base time, the enchant step and the
// fighting power weights from card_config.
bool ReadConfig(Reader& r, const json& root, BattleSetup& s) {
  if (const json* b = Reader::Field(root, "battle_config")) {
    CS_BattleConfig& c = s.battle_config;
    const std::string p = "battle_config";
    // -1 lies outside the accepted range of 0 to 100 and so marks a value that was not given.
    // adjust_ratio_critical_amp is then left untouched, while a given 0 is stored.
    float adjust = -1;
    if (!r.Object(*b, p) ||
        !r.Float(*b, "useitem_global_cooltime", p, c.battle_useitem_global_cooltime, 0, 1e5) ||
        !r.Float(*b, "defense_value", p, c.battle_defense_command_value, 0, 100) ||
        !r.Float(*b, "defense_cooltime", p, c.battle_defense_command_cooltime, 0, 1e5) ||
        !r.Float(*b, "defense_cooltime_by_activetime", p,
                 c.battle_defense_command_cooltime_by_activetime, 0, 100) ||
        !r.IntAs(*b, "marker_max_stack", p, c.battle_markerbuff_max_stack, 0, 255) ||
        !r.Number(*b, "level_const", p, c.battle_levelmultiply_const, -1, 1) ||
        !r.Flags(*b, "global_flags", p, c.global_battle_flag) ||
        !r.Float(*b, "critical_amp_adjust", p, adjust, 0, 100)) {
      return false;
    }
    if (adjust >= 0) c.adjust_ratio_critical_amp = adjust;
  }
  if (const json* c = Reader::Field(root, "card_config")) {
    CS_CardConfig& cc = s.card_config;
    const std::string p = "card_config";
    if (!r.Object(*c, p) ||
        !r.Float(*c, "active_time_base", p, cc.card_active_time_base, 0.01, 1e4) ||
        !r.Float(*c, "increase_power_enchant", p, cc.card_increase_power_enchant, 0, 100) ||
        !r.Float(*c, "fighting_power_hp", p, cc.card_fighting_power_hp_calc, 0, 1e3) ||
        !r.Float(*c, "fighting_power_atk", p, cc.card_fighting_power_atk_calc, 0, 1e3) ||
        !r.Float(*c, "fighting_power_def", p, cc.card_fighting_power_def_calc, 0, 1e3) ||
        !r.Flags(*c, "flags", p, cc.has_flags)) {
      return false;
    }
  }
  return true;
}

// A set-up without a script is valid and keeps the defaults of BattleScript. The two watchdog
// limits must be at least 1 when given, so they cannot be set to 0.
bool ReadScript(Reader& r, const json& root, BattleScript& script) {
  const json* j = Reader::Field(root, "script");
  if (j == nullptr) return true;
  const std::string p = "script";
  if (!r.Object(*j, p) || !r.Bool(*j, "auto", p, script.auto_battle) ||
      !r.Bool(*j, "accept_continue", p, script.accept_continue) ||
      !r.Bool(*j, "accept_events", p, script.accept_events) ||
      !r.Int(*j, "watchdog_frames", p, script.watchdog_frames, 1, 100'000'000) ||
      !r.Int(*j, "watchdog_battle_ms", p, script.watchdog_battle_ms, 1, 100'000'000'000)) {
    return false;
  }
  if (const json* commands = Reader::Field(*j, "commands")) {
    const std::string cp = Reader::At(p, "commands");
    if (!r.Array(*commands, cp, 10000)) return false;
    for (std::size_t i = 0; i < commands->size(); ++i) {
      // A fresh command for each entry, so skill and target fall back to the defaults of Command
      // and not to the entry before. The activation, counted from 1, and the command itself are
      // compulsory.
      BattleScript::Command c;
      const std::string at = Reader::At(cp, i);
      if (!r.Object((*commands)[i], at) ||
          !r.IntAs((*commands)[i], "activation", at, c.activation, 1, 1'000'000, true) ||
          !r.Enum((*commands)[i], "command", at, c.command, true) ||
          !r.IntAs((*commands)[i], "skill", at, c.skill, -1, 99) ||
          !r.IntAs((*commands)[i], "target", at, c.target, -1, 254)) {
        return false;
      }
      script.commands.push_back(c);
    }
  }
  return true;
}

}  // namespace

// Parses with the file's own directory as the place to look for a content file, and puts the file
// name, without its directories, before any error from Parse.
std::optional<BattleSetup> BattleSetupFile::Load(const std::filesystem::path& path,
                                                 std::string& error) {
  std::string text;
  if (!ReadFileText(path, text, error)) return std::nullopt;
  std::filesystem::path base = path.parent_path();
  // A bare file name has an empty parent path. Parse refuses a content file when the directory is
  // empty, so the current directory is named outright.
  if (base.empty()) base = ".";
  auto setup = Parse(text, base, error);
  if (!setup) error = path.filename().string() + ": " + error;
  return setup;
}

std::optional<BattleSetup> BattleSetupFile::Parse(std::string_view text,
                                                  const std::filesystem::path& base_dir,
                                                  std::string& error) {
  // Reader takes a non-empty string for an error already recorded, so text left from an earlier
  // call would hide the new one.
  error.clear();
  std::optional<json> root = ParseJson(text, "set-up", error);
  if (!root) return std::nullopt;
  Reader r(error);
  if (!r.Object(*root, "set-up")) return std::nullopt;
  BattleSetup s;
  DefaultConfig(s);
  StatTables tables;
  if (!r.String(*root, "name", "", s.name) || !ReadConfig(r, *root, s)) return std::nullopt;
  const json* content = Reader::Field(*root, "content");
  if (content == nullptr) {
    r.Fail("content", "missing");
    return std::nullopt;
  }
  // The content is either written in the set-up itself or named as a file. Both forms end in
  // ReadContent, and differ only in the path that errors begin with.
  if (content->is_string()) {
    const std::string& name = content->get_ref<const std::string&>();
    const std::filesystem::path file(name);
    // The name must be equal to its own last part, which refuses every directory: "content.json"
    // passes, "../content.json" does not. "." and ".." are their own last part and are therefore
    // tested by name. An empty base_dir leaves only the written-out form.
    if (base_dir.empty() || name.empty() || file.filename() != file || name == "." ||
        name == "..") {
      r.Fail("content",
             "expected the name of a file beside the set-up file, or the content itself");
      return std::nullopt;
    }
    std::string content_text;
    // A separate string, so that the message can go through Fail and come out with "content: "
    // before it.
    std::string file_error;
    if (!ReadFileText(base_dir / file, content_text, file_error)) {
      r.Fail("content", file_error);
      return std::nullopt;
    }
    std::optional<json> parsed = ParseJson(content_text, name, file_error);
    if (!parsed) {
      r.Fail("content", file_error);
      return std::nullopt;
    }
    // The file name serves as the path, so an error points into that file, as in
    // "content.json.skills[0].idn: missing".
    if (!ReadContent(r, *parsed, name, s, tables)) return std::nullopt;
  } else if (!ReadContent(r, *content, "content", s, tables)) {
    return std::nullopt;
  }
  // Only the mode is compulsory here. The empty path makes errors name the bare field.
  if (!r.Enum(*root, "mode", "", s.mode, true) || !r.Flags(*root, "flags", "", s.flags) ||
      !r.Flags(*root, "game_flags", "", s.game_flags) ||
      !r.Int(*root, "player_idx", "", s.player_idx, 0, INT64_MAX) ||
      !r.Date(*root, "start_time", "", s.start_time)) {
    return std::nullopt;
  }
  // s.seed is assigned only when the field is there. Zero and negative numbers are accepted as
  // seeds.
  if (Reader::Field(*root, "seed") != nullptr) {
    std::int64_t seed = 0;
    if (!r.Int(*root, "seed", "", seed, INT64_MIN, INT64_MAX)) return std::nullopt;
    s.seed = seed;
  }
  if (const json* d = Reader::Field(*root, "dungeon")) {
    if (!r.Object(*d, "dungeon") || !r.IntAs(*d, "idn", "dungeon", s.dungeon_idn, 0, INT32_MAX) ||
        !r.IntAs(*d, "stage", "dungeon", s.stage_idx, 0, 255) ||
        !r.Enum(*d, "difficulty", "dungeon", s.difficulty) ||
        !r.IntAs(*d, "boss_index", "dungeon", s.boss_index, -1, 15)) {
      return std::nullopt;
    }
  }
  if (const json* deck = Reader::Field(*root, "deck")) {
    if (!r.Array(*deck, "deck", 16)) return std::nullopt;
    for (std::size_t i = 0; i < deck->size(); ++i) {
      // The card is read straight into the deck. This needs the configuration and the content in s
      // to be complete, as missing stats are computed from them.
      if (!ReadOwnCard(r, (*deck)[i], Reader::At("deck", i), s.deck.emplace_back(), s, tables))
        return std::nullopt;
    }
  }
  if (const json* sup = Reader::Field(*root, "supporter")) {
    CS_SupportCardData& card = s.supporter.emplace();
    // Set before the type is read, so that it holds only when the set-up gives none.
    card.support_type = eSUPPORTER_TYPE::Friend;
    if (!ReadCard(r, *sup, "supporter", card, s, tables) ||
        !r.Enum(*sup, "type", "supporter", card.support_type) ||
        !r.String(*sup, "nickname", "supporter", card.nickname, false, 64) ||
        !r.Int(*sup, "player_idx", "supporter", card.player_idx, 0, INT64_MAX)) {
      return std::nullopt;
    }
  }
  if (const json* bag = Reader::Field(*root, "bag")) {
    if (!r.Array(*bag, "bag", 4)) return std::nullopt;
    for (std::size_t i = 0; i < bag->size(); ++i) {
      DeckBuilder::UseItem item;
      const std::string at = Reader::At("bag", i);
      if (!r.Object((*bag)[i], at) ||
          !r.IntAs((*bag)[i], "item", at, item.item_idn, 0, INT32_MAX, true) ||
          !r.IntAs((*bag)[i], "count", at, item.count, 0, 9999, true)) {
        return std::nullopt;
      }
      s.bag.push_back(item);
    }
  }
  // A list of lists: enemies[0] holds the cards of step 1, enemies[1] those of step 2. There may
  // be up to 32 steps, each with 1 to 16 cards.
  if (const json* enemies = Reader::Field(*root, "enemies")) {
    if (!r.Array(*enemies, "enemies", 32)) return std::nullopt;
    for (std::size_t i = 0; i < enemies->size(); ++i) {
      if (!ReadMonsters(r, (*enemies)[i], Reader::At("enemies", i),
                        static_cast<std::int32_t>(i + 1), s.enemy_steps.emplace_back(), s,
                        tables)) {
        return std::nullopt;
      }
    }
  }
  if (const json* tower = Reader::Field(*root, "soul_tower")) {
    const std::string p = "soul_tower";
    if (!r.Object(*tower, p) || !r.Int(*tower, "key", p, s.soultower_key, 0, INT64_MAX) ||
        !r.IntAs(*tower, "max_floor", p, s.max_floor, 0, 10000) ||
        !r.Enum(*tower, "time_type", p, s.time_type)) {
      return std::nullopt;
    }
    const json* floors = Reader::Field(*tower, "floors");
    if (floors == nullptr || !r.Array(*floors, Reader::At(p, "floors"), 1000)) {
      // Shows only when floors is missing; for a list that is too long or no list at all, Array
      // has already recorded the error.
      r.Fail(Reader::At(p, "floors"), "expected a list");
      return std::nullopt;
    }
    for (std::size_t i = 0; i < floors->size(); ++i) {
      const std::string at = Reader::At(Reader::At(p, "floors"), i);
      std::int32_t floor = 0;
      if (!r.Object((*floors)[i], at) || !r.IntAs((*floors)[i], "floor", at, floor, 1, 10000, true))
        return std::nullopt;
      // Each floor must be above the one before. Gaps are allowed, so 1, 5, 9 passes, while 5, 5
      // fails; the result is sorted and has no floor twice.
      if (!s.floors.empty() && floor <= s.floors.back().first) {
        r.Fail(at, "floors must rise");
        return std::nullopt;
      }
      const json* cards = Reader::Field((*floors)[i], "cards");
      if (cards == nullptr) {
        r.Fail(Reader::At(at, "cards"), "missing");
        return std::nullopt;
      }
      // The entry is added before its cards are read, and the reference is used only until the
      // next floor is added, when the vector may move it.
      auto& entry = s.floors.emplace_back(floor, std::vector<CS_MonsterCardData>{});
      if (!ReadMonsters(r, *cards, Reader::At(at, "cards"), floor, entry.second, s, tables))
        return std::nullopt;
    }
  }
  if (const json* t = Reader::Field(*root, "training")) {
    const std::string p = "training";
    // Can be asked before training is known to be an object, because Field gives nullptr for
    // anything else. In that case the message from Object stands and the one about the boss is
    // ignored.
    const json* boss = Reader::Field(*t, "boss");
    if (!r.Object(*t, p) || boss == nullptr) {
      r.Fail(Reader::At(p, "boss"), "missing");
      return std::nullopt;
    }
    // The boss is created first and filled in place. If reading fails it is left half filled,
    // which does no harm because s is not returned.
    if (!ReadMonster(r, *boss, Reader::At(p, "boss"), 1, s.training_boss.emplace(), s, tables) ||
        !r.IntAs(*t, "max_turn", p, s.max_turn, 0, 100000) ||
        !r.Int(*t, "battle_key", p, s.battle_key, 0, INT64_MAX)) {
      return std::nullopt;
    }
  }
  if (!ReadScript(r, *root, s.script)) return std::nullopt;
  // The one place where a set-up is returned, so a caller gets either a fully read one or nothing
  // and an error.
  return s;
}
