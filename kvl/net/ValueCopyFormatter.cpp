#include "kvl/net/ValueCopyFormatter.h"

#include <cstring>
#include <string>

#include "kvl/data/Format.h"
#include "kvl/net/PacketFormatException.h"

namespace KVL {

namespace {

void Flatten(const ValueInfo& type, int depth, std::vector<ValueCopyFormatter::FieldSlot>& out) {
  if (type.base != nullptr) Flatten(*type.base, depth + 1, out);
  for (const FieldInfo& field : type.Fields()) out.push_back({depth, &field});
}

const ValueCopyFormatter::FieldSlot* Find(const std::vector<ValueCopyFormatter::FieldSlot>& slots,
                                          const char* name) {
  for (const auto& slot : slots) {
    if (std::strcmp(slot.field->name, name) == 0) return &slot;
  }
  return nullptr;
}

[[noreturn]] void Fail(std::string_view format, const char* field, const ValueInfo& first,
                       const ValueInfo* second = nullptr) {
  std::string text = second != nullptr ? Format(format, field, first.FullName(), second->FullName())
                                       : Format(format, field, first.FullName());
  throw PacketFormatException(PacketFormatException::Reason::General, text);
}

void* Resolve(const ValueInfo& type, void* record, const ValueCopyFormatter::FieldSlot& slot) {
  const ValueInfo* level = &type;
  for (int i = 0; i < slot.depth; ++i) {
    record = level->toBase(record);
    level = level->base;
  }
  return static_cast<char*>(record) + slot.field->offset;
}

}  // namespace

ValueCopyFormatter& ValueCopyFormatter::Instance() {
  static ValueCopyFormatter instance;
  return instance;
}

void ValueCopyFormatter::Copier::DoCopy(const ValueInfo& sourceType, const void* source,
                                        const ValueInfo& targetType, void* target) const {
  for (const CopyInfo& info : m_Infos) {
    const FieldInfo& s = *info.source.field;
    const FieldInfo& t = *info.target.field;
    if (s.type != t.type) {
      Fail("{0} of {1} does not fit the field of {2}", s.name, sourceType, &targetType);
    }
    t.type->Assign(Resolve(targetType, target, info.target),
                   Resolve(sourceType, const_cast<void*>(source), info.source));
  }
}

const ValueCopyFormatter::Copier& ValueCopyFormatter::CopierManager::GetCopier(
    const ValueInfo& source, const ValueInfo& target, isCopyValue predicate) {
  const auto key = std::make_tuple(&source, &target, predicate);
  if (auto it = m_Copiers.find(key); it != m_Copiers.end()) return it->second;
  std::vector<FieldSlot> sources;
  std::vector<FieldSlot> targets;
  Flatten(source, 0, sources);
  Flatten(target, 0, targets);
  Copier copier;
  for (const FieldSlot& s : sources) {
    if (!predicate(*s.field)) continue;
    const FieldSlot* t = Find(targets, s.field->name);
    if (t == nullptr) Fail("{0} doesn't exist in {1} from {2}", s.field->name, target, &source);
    if (!predicate(*t->field)) {
      Fail("{0} is not copyable in {1} from {2}", s.field->name, target, &source);
    }
    copier.m_Infos.push_back({s, *t});
  }
  for (const FieldSlot& t : targets) {
    if (!predicate(*t.field)) continue;
    const FieldSlot* s = Find(sources, t.field->name);
    if (s == nullptr) Fail("{0} doesn't exist in {1}", t.field->name, source);
    if (!predicate(*s->field)) Fail("{0} is not copyable in {1}", t.field->name, source);
  }
  return m_Copiers.emplace(key, std::move(copier)).first->second;
}

void ValueCopyFormatter::Serialize(const ValueInfo& sourceType, const void* source,
                                   const ValueInfo& targetType, void* target,
                                   isCopyValue predicate) {
  m_CopierManager.GetCopier(sourceType, targetType, predicate)
      .DoCopy(sourceType, source, targetType, target);
}

}  // namespace KVL
