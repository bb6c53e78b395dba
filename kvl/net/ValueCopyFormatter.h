#pragma once
// KVL::ValueCopyFormatter: copies the fields of one described record onto another, matching
// fields by name (a received payload onto a model record of another type with the same field
// names, for example). A predicate decides which fields take part; the copyable fields of both
// sides must match, or building the copier fails. Values are copied as they are (deep copies of
// the field values: lists and texts are values here).
//
// A copier is worked out once per source type, target type and predicate and kept; the cache is
// not locked, so use the formatter from one thread.
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "kvl/net/ValueInfo.h"

namespace KVL {

// Field annotation (FieldInfo::NonCopy) and the predicate that honours it.
struct NonCopyValueAttribute {
  static constexpr std::string_view All = "-ALL-";

  // False when the field is marked not to be copied, always or for identifier type I (which
  // names itself with a static FullName).
  template <class I>
  static bool isCopyable(const FieldInfo& field) {
    if (field.nonCopyIdentifier == nullptr) return true;
    const std::string_view identifier = field.nonCopyIdentifier;
    return identifier != All && identifier != std::string_view(I::FullName);
  }
};

class ValueCopyFormatter {
 public:
  using isCopyValue = bool (*)(const FieldInfo& field);

  struct CopyValueIdentifier {
    static constexpr const char* FullName = "KVL.ValueCopyFormatter+CopyValueIdentifier";
  };

  // One field reached from a record: `depth` steps down the base chain, then the field.
  struct FieldSlot {
    int depth = 0;
    const FieldInfo* field = nullptr;
  };
  struct CopyInfo {
    FieldSlot source;
    FieldSlot target;
  };
  class Copier {
   public:
    void DoCopy(const ValueInfo& sourceType, const void* source, const ValueInfo& targetType,
                void* target) const;
    std::vector<CopyInfo> m_Infos;
  };
  class CopierManager {
   public:
    const Copier& GetCopier(const ValueInfo& source, const ValueInfo& target,
                            isCopyValue predicate);
    size_t Count() const { return m_Copiers.size(); }

   private:
    std::map<std::tuple<const ValueInfo*, const ValueInfo*, isCopyValue>, Copier> m_Copiers;
  };

  static ValueCopyFormatter& Instance();

  static bool isCopyableTrue(const FieldInfo&) { return true; }

  template <class S, class T>
  void Serialize(const S& source, T& target, isCopyValue predicate) {
    Serialize(S::kvlValueInfo, &source, T::kvlValueInfo, &target, predicate);
  }
  template <class S, class T>
  void Serialize(const S& source, T& target) {
    Serialize(source, target, &NonCopyValueAttribute::isCopyable<CopyValueIdentifier>);
  }
  template <class I, class S, class T>
  void Serialize(const S& source, T& target) {
    Serialize(source, target, &NonCopyValueAttribute::isCopyable<I>);
  }
  // Every field, annotations or not.
  template <class T>
  void Copy(const T& source, T& target) {
    Serialize(source, target, &isCopyableTrue);
  }
  void Serialize(const ValueInfo& sourceType, const void* source, const ValueInfo& targetType,
                 void* target, isCopyValue predicate);

  CopierManager m_CopierManager;
};

}  // namespace KVL
