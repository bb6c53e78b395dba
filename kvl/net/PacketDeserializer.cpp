#include "kvl/net/PacketDeserializer.h"

#include <array>
#include <cstddef>
#include <new>
#include <utility>

namespace KVL {

PacketContainer IPacketDeserializer::ReadWhole(const ValueInfo& type, const PacketAttribute& attr,
                                               std::shared_ptr<void> packet, BinaryReader& reader,
                                               const PacketFormatterConfig& config,
                                               int64_t recvIndex, uint16_t p_size) {
  PacketContainer container;
  container.packet = std::move(packet);
  ReadWhole(type, attr, container, reader, config, recvIndex, p_size);
  return container;
}

void IPacketDeserializer::ThrowCutShort(const ValueInfo& type, const PacketFormatException& e,
                                        const BinaryReader& reader, int64_t recvIndex) {
  throw std::runtime_error(Format("[{0}] {1}, length : {2}, recvIndex : {3}", type.FullName(),
                                  e.what(), reader.Length(), recvIndex));
}

void IPacketDeserializer::ThrowLeftOver(const ValueInfo& type, const BinaryReader& reader,
                                        int64_t recvIndex) {
  throw std::runtime_error(Format("[{0}] Stream Left : {1}, recvIndex : {2}", type.FullName(),
                                  reader.Remaining(), recvIndex));
}

void IPacketDeserializer::ReadWhole(const ValueInfo& type, const PacketAttribute& attr,
                                    PacketContainer& container, BinaryReader& reader,
                                    const PacketFormatterConfig& config, int64_t recvIndex,
                                    uint16_t p_size) {
  ReadWholeInline(type, attr, container, reader, config, recvIndex, p_size);
}

namespace {

// One block for the count and the object: a slot of a size class holds an object of up to N
// bytes. The size classes are made here once, so that no message class makes its own.
template <size_t N>
struct Slot {
  explicit Slot(const ObjectOps& ops) : ops(&ops) { ops.construct(bytes); }
  ~Slot() {
    if (ops->destroy != nullptr) ops->destroy(bytes);
  }
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;

  const ObjectOps* ops;
  alignas(std::max_align_t) unsigned char bytes[N];
};

template <size_t N>
void MakeInSlot(PacketPool& pool, const ObjectOps& ops, std::shared_ptr<void>& out) {
  std::shared_ptr<Slot<N>> slot =
      std::allocate_shared<Slot<N>>(PacketPool::Allocator<Slot<N>>(pool), ops);
  void* object = slot->bytes;
  out = std::shared_ptr<void>(std::move(slot), object);
}

// Size classes of 16 bytes up to 256, then of 64 up to PacketPool::MaxBlock.
constexpr size_t kFineStep = 16;
constexpr size_t kFineMax = 256;
constexpr size_t kCoarseStep = 64;
constexpr size_t kFineClasses = kFineMax / kFineStep;
constexpr size_t kCoarseClasses = (PacketPool::MaxBlock - kFineMax) / kCoarseStep;

constexpr size_t SlotBytes(size_t sizeClass) {
  return sizeClass < kFineClasses ? (sizeClass + 1) * kFineStep
                                  : kFineMax + (sizeClass - kFineClasses + 1) * kCoarseStep;
}
constexpr size_t SlotClass(size_t bytes) {
  return bytes <= kFineMax ? (bytes == 0 ? 0 : (bytes - 1) / kFineStep)
                           : kFineClasses + (bytes - kFineMax - 1) / kCoarseStep;
}

using SlotMaker = void (*)(PacketPool&, const ObjectOps&, std::shared_ptr<void>&);
template <size_t... I>
constexpr std::array<SlotMaker, sizeof...(I)> SlotMakers(std::index_sequence<I...>) {
  return {&MakeInSlot<SlotBytes(I)>...};
}
constexpr auto kSlotMakers = SlotMakers(std::make_index_sequence<kFineClasses + kCoarseClasses>{});
static_assert(SlotBytes(kFineClasses + kCoarseClasses - 1) == PacketPool::MaxBlock);

// Larger objects, and objects made without a pool: the object and its count apart.
struct PoolObjectDelete {
  PacketPool* pool;
  const ObjectOps* ops;
  void operator()(void* object) const noexcept {
    if (ops->destroy != nullptr) ops->destroy(object);
    pool->Free(object, ops->size);
  }
};
struct HeapObjectDelete {
  const ObjectOps* ops;
  void operator()(void* object) const noexcept {
    if (ops->destroy != nullptr) ops->destroy(object);
    ::operator delete(object);
  }
};

}  // namespace

void PacketDeserializer::MakeObject(const ValueInfo& type, PacketPool* pool,
                                    std::shared_ptr<void>& out) {
  const ObjectOps& ops = *type.object;
  if (pool == nullptr) {
    void* block = ::operator new(ops.size);
    try {
      ops.construct(block);
    } catch (...) {
      ::operator delete(block);
      throw;
    }
    out = std::shared_ptr<void>(block, HeapObjectDelete{&ops});
    return;
  }
  if (ops.size <= PacketPool::MaxBlock) return kSlotMakers[SlotClass(ops.size)](*pool, ops, out);
  void* block = pool->Allocate(ops.size);
  try {
    ops.construct(block);
  } catch (...) {
    pool->Free(block, ops.size);
    throw;
  }
  out = std::shared_ptr<void>(block, PoolObjectDelete{pool, &ops},
                              PacketPool::Allocator<char>(*pool));
}

std::shared_ptr<void> PacketDeserializer::MakeObject(const ValueInfo& type, PacketPool* pool) {
  std::shared_ptr<void> object;
  MakeObject(type, pool, object);
  return object;
}

PacketDeserializer::PacketDeserializer(const ValueInfo& type) : m_Type(type) {
  if (type.packet == nullptr || type.object == nullptr) {
    throw std::invalid_argument("not a message : " + type.FullName());
  }
  if (type.object->size <= PacketPool::MaxBlock)
    m_MakeInPool = kSlotMakers[SlotClass(type.object->size)];
}

PacketContainer PacketDeserializer::deserialize_packet(const PacketFormatterConfig& config,
                                                       BinaryReader& reader, int64_t recvIndex,
                                                       uint16_t p_size) {
  return ReadWhole(m_Type, *m_Type.packet, MakeObject(m_Type, nullptr), reader, config, recvIndex,
                   p_size);
}

PacketContainer PacketDeserializer::deserialize_packet(const PacketFormatterConfig& config,
                                                       BinaryReader& reader, int64_t recvIndex,
                                                       uint16_t p_size, PacketPool& pool) {
  return ReadWhole(m_Type, *m_Type.packet, MakeObject(m_Type, &pool), reader, config, recvIndex,
                   p_size);
}

void PacketDeserializer::ReadMade(const PacketFormatterConfig& config, BinaryReader& reader,
                                  int64_t recvIndex, uint16_t p_size, PacketContainer& out) {
  try {
    ReadWhole(m_Type, *m_Type.packet, out, reader, config, recvIndex, p_size);
  } catch (...) {
    out.packet.reset();
    throw;
  }
}

}  // namespace KVL
