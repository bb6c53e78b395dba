#pragma once
// KVL::PacketPool: the memory of one connection's packet objects: the serializers of queued
// messages and the messages it reads. A freed block waits in the list of its size class for the
// next object of about its size, so that a connection in steady state allocates nothing per
// packet. Blocks of more than MaxBlock bytes, and blocks beyond the kept amount, come from and go
// to the heap. Nothing is locked: the pool and everything made from it belong to the thread of
// its connection.
//
//   PacketPool::Owner pool = PacketPool::Create();
//   auto serializer = PacketPool::Make<PacketSerializer<T>>(*pool, std::move(packet), logged);
//   auto message = std::allocate_shared<T>(PacketPool::Allocator<T>(*pool));
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace KVL {

class PacketPool {
 public:
  static constexpr size_t Granule = 16;
  static constexpr size_t MaxBlock = 1024;
  // Free blocks beyond this many bytes go back to the heap, so that a burst is not kept forever.
  static constexpr size_t MaxKeptBytes = size_t{16} << 20;

  // The pool lives until its owner lets it go and the last block made from it is freed: a
  // message may outlive the connection that read it.
  struct Release {
    void operator()(PacketPool* pool) const noexcept { pool->Orphan(); }
  };
  using Owner = std::unique_ptr<PacketPool, Release>;
  static Owner Create() { return Owner(std::make_unique<PacketPool>().release()); }

  PacketPool() = default;
  ~PacketPool() { Trim(); }
  PacketPool(const PacketPool&) = delete;
  PacketPool& operator=(const PacketPool&) = delete;

  void* Allocate(size_t bytes) {
    ++m_Live;
    if (bytes > MaxBlock) return ::operator new(bytes);
    const size_t c = ClassOf(bytes);
    if (FreeBlock* block = m_Free[c]) {
      m_Free[c] = block->next;
      m_KeptBytes -= SizeOf(c);
      return block;
    }
    return ::operator new(SizeOf(c));
  }
  void Free(void* p, size_t bytes) noexcept {
    if (bytes > MaxBlock || m_KeptBytes + SizeOf(ClassOf(bytes)) > MaxKeptBytes) {
      ::operator delete(p);
    } else {
      const size_t c = ClassOf(bytes);
      m_Free[c] = ::new (p) FreeBlock{m_Free[c]};
      m_KeptBytes += SizeOf(c);
    }
    if (--m_Live == 0 && m_Orphaned) Destroy(this);
  }
  // Gives the free blocks back to the heap; blocks in use stay valid.
  void Trim() noexcept {
    for (FreeBlock*& head : m_Free) {
      while (head != nullptr) ::operator delete(std::exchange(head, head->next));
    }
    m_KeptBytes = 0;
  }
  size_t KeptBytes() const { return m_KeptBytes; }
  size_t LiveBlocks() const { return m_Live; }

  // Deletes an object made by Make: its destructor (virtual where T's is), then its block.
  struct Delete {
    PacketPool* pool = nullptr;
    uint32_t bytes = 0;
    template <class T>
    void operator()(T* object) const noexcept {
      object->~T();
      pool->Free(const_cast<void*>(static_cast<const void*>(object)), bytes);
    }
  };
  // Owned through a pointer to T or to a base with a virtual destructor.
  template <class T>
  using Ptr = std::unique_ptr<T, Delete>;

  template <class T, class... Args>
  static Ptr<T> Make(PacketPool& pool, Args&&... args) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned packet object");
    void* block = pool.Allocate(sizeof(T));
    try {
      return Ptr<T>(::new (block) T(std::forward<Args>(args)...),
                    Delete{&pool, static_cast<uint32_t>(sizeof(T))});
    } catch (...) {
      pool.Free(block, sizeof(T));
      throw;
    }
  }

  // A standard allocator over a pool, for std::allocate_shared: the object and its count share
  // one block.
  template <class T>
  class Allocator {
   public:
    using value_type = T;
    explicit Allocator(PacketPool& pool) : m_Pool(&pool) {}
    template <class U>
    Allocator(const Allocator<U>& other) : m_Pool(other.m_Pool) {}
    T* allocate(size_t n) {
      static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned packet object");
      return static_cast<T*>(m_Pool->Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { m_Pool->Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>& other) const {
      return m_Pool == other.m_Pool;
    }

   private:
    template <class U>
    friend class Allocator;
    PacketPool* m_Pool;
  };

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  static constexpr size_t ClassOf(size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / Granule; }
  static constexpr size_t SizeOf(size_t sizeClass) { return (sizeClass + 1) * Granule; }
  void Orphan() noexcept {
    m_Orphaned = true;
    if (m_Live == 0) Destroy(this);
  }
  static void Destroy(PacketPool* pool) noexcept { std::unique_ptr<PacketPool> owned(pool); }

  std::array<FreeBlock*, MaxBlock / Granule> m_Free{};
  size_t m_KeptBytes = 0;
  size_t m_Live = 0;  // blocks handed out and not freed
  bool m_Orphaned = false;
};

}  // namespace KVL
