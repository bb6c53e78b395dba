#pragma once
// NetworkHandler: the screens' listeners of server answers and of the connection events. A
// Network or NetworkContent handler applies an answer to the player model and then forwards it
// here; the listeners of its id hear it: first the oldest one-shot listener, then every
// persistent one in registration order.
//
//   NetworkHandler::Instance().Add_G2C_Handler<G2C_PostNewNotify>(
//       NetworkHandler::Bind(this, &PAGE_Main::OnPostNew), false);           // persistent
//   Network::Instance().SendPacket<C2G_PostInfoGet, G2C_PostInfoGetAck>(
//       request, [this](const G2C_PostInfoGetAck& ack) { Show(ack); });      // one-shot
//
// Rules:
// - Keys are the packet ids of each direction (login server, game server, content servers),
//   which overlap; each direction has its own table. The typed operations only take messages of
//   their direction (a compile-time check).
// - One-shot listeners of an id wait in send order: each answer takes the oldest, so two requests
//   for the same answer each hear their own. OnceHandlerClear (at every page load) drops them all.
// - A dispatch runs over a snapshot: listeners added or removed meanwhile count from the next
//   answer. A one-shot listener leaves its queue before it runs.
// - Every game-server or content-server answer that reaches a dispatch hides the busy indicator.
// - A listener that throws ends that dispatch (later listeners miss this answer); the text goes
//   to the shell's unhandled-exception report. Connection events are not caught.
// - Equal delegates: copies of one delegate, or two binds of the same object and method.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "kvl/data/Singleton.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "kvl/net/Multicast.h"
#include "kvl/net/ValueInfo.h"
#include "net/messages/MessageTraits.h"

class NetworkHandler : public KVL::Singleton<NetworkHandler> {
 public:
  // What makes two delegates equal: a serial number for a plain callback, or the object and the
  // member function of a bound one.
  class DelegateIdentity {
   public:
    static DelegateIdentity Unique();
    template <class C, class M>
    static DelegateIdentity Of(const C* object, M method) {
      static_assert(sizeof(M) <= sizeof(method_), "member function pointer too large");
      DelegateIdentity id;
      id.object_ = object;
      id.methodType_ = &typeid(M);
      std::memcpy(id.method_.data(), &method, sizeof(M));
      return id;
    }
    bool operator==(const DelegateIdentity& other) const {
      return serial_ == other.serial_ && object_ == other.object_ &&
             methodType_ == other.methodType_ && method_ == other.method_;
    }
    // The bound object and member function (of the type given to Of).
    const void* Object() const { return object_; }
    template <class M>
    M Method() const {
      M method;
      std::memcpy(&method, method_.data(), sizeof(M));
      return method;
    }

   private:
    uint64_t serial_ = 0;
    const void* object_ = nullptr;
    const std::type_info* methodType_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
  };

  template <class F>
  struct IsStdFunction : std::false_type {};
  template <class S>
  struct IsStdFunction<std::function<S>> : std::true_type {};

  // The untyped part of a listener: what it calls with a message, and its identity. Compiled
  // once, so that a listener adds no container or std::function class per message class.
  class PacketDelegate {
   public:
    PacketDelegate();
    PacketDelegate(const PacketDelegate& other);
    PacketDelegate(PacketDelegate&& other) noexcept;
    PacketDelegate& operator=(const PacketDelegate& other);
    PacketDelegate& operator=(PacketDelegate&& other) noexcept;
    ~PacketDelegate();

    // A listener that casts the message itself (empty when `call` is).
    static PacketDelegate Untyped(std::function<void(const void*)> call) {
      return call ? PacketDelegate(std::move(call), DelegateIdentity::Unique()) : PacketDelegate();
    }

    explicit operator bool() const { return bound_ != nullptr || static_cast<bool>(call_); }
    // Calls the listener with a message of its class.
    void Call(const void* packet) const;
    bool operator==(const PacketDelegate& other) const { return id_ == other.id_; }

   protected:
    // A bound member function is kept as its identity plus a function that calls it.
    using BoundCall = void (*)(const DelegateIdentity& id, const void* packet);
    PacketDelegate(std::function<void(const void*)> call, DelegateIdentity id);
    PacketDelegate(BoundCall bound, DelegateIdentity id);

   private:
    std::function<void(const void*)> call_;
    BoundCall bound_ = nullptr;
    DelegateIdentity id_;
  };

  // A listener of one message class; empty when made from nullptr or from an empty callable.
  template <class T>
  class delegateOnReceivedPacket : public PacketDelegate {
   public:
    delegateOnReceivedPacket() = default;
    delegateOnReceivedPacket(std::nullptr_t) {}
    template <class F>
    requires(std::is_invocable_v<F&, const T&> &&
             !std::is_same_v<std::remove_cvref_t<F>, delegateOnReceivedPacket> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t>)
        delegateOnReceivedPacket(F callback)
        : PacketDelegate(Wrap(std::move(callback)), DelegateIdentity::Unique()) {}

    template <class C>
    static delegateOnReceivedPacket Bind(C* object, void (C::*method)(const T&)) {
      return delegateOnReceivedPacket(&CallBound<C>, DelegateIdentity::Of(object, method));
    }

    void operator()(const T& packet) const { Call(&packet); }

   private:
    delegateOnReceivedPacket(BoundCall bound, DelegateIdentity id) : PacketDelegate(bound, id) {}

    template <class F>
    static bool IsNull(const F& callback) {
      if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F>) {
        return callback == nullptr;
      } else if constexpr (IsStdFunction<F>::value) {
        return !callback;
      } else {
        return false;
      }
    }
    template <class F>
    static std::function<void(const void*)> Wrap(F callback) {
      if (IsNull(callback)) return nullptr;
      return [callback = std::move(callback)](const void* packet) mutable {
        callback(*static_cast<const T*>(packet));
      };
    }
    template <class C>
    static void CallBound(const DelegateIdentity& id, const void* packet) {
      C* object = static_cast<C*>(const_cast<void*>(id.Object()));
      (object->*id.Method<void (C::*)(const T&)>())(*static_cast<const T*>(packet));
    }
  };

  template <class C, class T>
  static delegateOnReceivedPacket<T> Bind(C* object, void (C::*method)(const T&)) {
    return delegateOnReceivedPacket<T>::Bind(object, method);
  }

  // A registry's entry: the listeners of one id.
  class IReceivedPacketHander {
   public:
    virtual ~IReceivedPacketHander() = default;
    // The message class of the id.
    virtual const KVL::ValueInfo& PacketType() const = 0;
    // Calls every listener, over a snapshot, with the packet (a message of PacketType()).
    virtual void handle_packet(const void* packet) const = 0;
    virtual void Add(PacketDelegate handler) = 0;
    // Takes out the last equal delegate; false when there is none.
    virtual bool Remove(const PacketDelegate& handler) = 0;
    virtual bool IsEmpty() const = 0;
  };

  // The one entry: the message class's description and the callbacks in order. Typed by the
  // description rather than by a template, so that a message class adds no code of its own.
  class ReceivedPacketHandler final : public IReceivedPacketHander {
   public:
    explicit ReceivedPacketHandler(const KVL::ValueInfo& type);
    ~ReceivedPacketHandler() override;
    const KVL::ValueInfo& PacketType() const override { return *type_; }
    void handle_packet(const void* packet) const override;
    bool IsEmpty() const override { return mHandler.empty(); }
    void Add(PacketDelegate handler) override;
    bool Remove(const PacketDelegate& handler) override;

   private:
    const KVL::ValueInfo* type_;
    std::vector<PacketDelegate> mHandler;
  };

  NetworkHandler();
  ~NetworkHandler();

  // ---- Registering. An empty delegate registers nothing.
  template <class T>
  void Add_L2C_Handler(delegateOnReceivedPacket<T> handler) {
    static_assert(T::kDirection == MessageDirection::L2C, "not a login-server message");
    AddListener(MessageDirection::L2C, T::kvlValueInfo, std::move(handler), false);
  }
  template <class T>
  void Add_G2C_Handler(delegateOnReceivedPacket<T> handler, bool once) {
    static_assert(T::kDirection == MessageDirection::G2C, "not a game-server message");
    AddListener(MessageDirection::G2C, T::kvlValueInfo, std::move(handler), once);
  }
  template <class T>
  void Add_CS2C_Handler(delegateOnReceivedPacket<T> handler, bool once) {
    static_assert(T::kDirection == MessageDirection::CS2C, "not a content-server message");
    AddListener(MessageDirection::CS2C, T::kvlValueInfo, std::move(handler), once);
  }
  // Persistent listeners only; one-shot listeners are never removed here.
  template <class T>
  void Remove_L2C_Handler(const delegateOnReceivedPacket<T>& handler) {
    static_assert(T::kDirection == MessageDirection::L2C, "not a login-server message");
    RemoveListener(MessageDirection::L2C, T::kvlValueInfo, handler);
  }
  template <class T>
  void Remove_G2C_Handler(const delegateOnReceivedPacket<T>& handler) {
    static_assert(T::kDirection == MessageDirection::G2C, "not a game-server message");
    RemoveListener(MessageDirection::G2C, T::kvlValueInfo, handler);
  }
  template <class T>
  void Remove_CS2C_Handler(const delegateOnReceivedPacket<T>& handler) {
    static_assert(T::kDirection == MessageDirection::CS2C, "not a content-server message");
    RemoveListener(MessageDirection::CS2C, T::kvlValueInfo, handler);
  }
  // The untyped forms: `type` describes a message of the direction (L2C, G2C or CS2C), and the
  // delegate takes that class. One-shot listeners of the login server are not kept apart.
  void AddListener(MessageDirection direction, const KVL::ValueInfo& type, PacketDelegate handler,
                   bool once);
  void RemoveListener(MessageDirection direction, const KVL::ValueInfo& type,
                      const PacketDelegate& handler);
  // Takes back a one-shot listener that is still waiting; false when it is not (it has heard its
  // answer, or a page load dropped it).
  bool RemoveOnceListener(MessageDirection direction, const KVL::ValueInfo& type,
                          const PacketDelegate& handler);

  // ---- Dispatching (called by the handlers). The untyped forms take a message of the
  // direction, described by `type`.
  template <class T>
  void Received_L2C_Packet(const T& packet) {
    static_assert(T::kDirection == MessageDirection::L2C, "not a login-server message");
    Received_L2C_Packet(T::kvlValueInfo, &packet);
  }
  template <class T>
  void Received_G2C_Packet(const T& packet) {
    static_assert(T::kDirection == MessageDirection::G2C, "not a game-server message");
    Received_G2C_Packet(T::kvlValueInfo, &packet);
  }
  template <class T>
  void Received_CS2C_Packet(const T& packet) {
    static_assert(T::kDirection == MessageDirection::CS2C, "not a content-server message");
    Received_CS2C_Packet(T::kvlValueInfo, &packet);
  }
  void Received_L2C_Packet(const KVL::ValueInfo& type, const void* packet);
  void Received_G2C_Packet(const KVL::ValueInfo& type, const void* packet);
  void Received_CS2C_Packet(const KVL::ValueInfo& type, const void* packet);

  // Drops every one-shot listener of the game and content servers.
  void OnceHandlerClear();
  // The one-shot listeners waiting for the id (tests and the packet tester).
  size_t OnceHandlerCount(MessageDirection direction, int16_t id) const;
  // Whether a persistent listener waits for the id.
  bool HasHandler(MessageDirection direction, int16_t id) const;

  // ---- Connection events.
  void ServerConnected(KVL::ServerType server);
  void ServerVerified(KVL::ServerType server);
  // The detail text is not passed on.
  void ServerDisconnected(KVL::ServerType server, int32_t error, const std::string& err_msg,
                          const std::string& err_detail);

  KVL::Multicast<KVL::ServerType> OnServerConnectedHandler;
  KVL::Multicast<KVL::ServerType, int32_t, const std::string&> OnServerDisconnectedHandler;
  KVL::Multicast<KVL::ServerType> OnServerVerifiedHandler;

 private:
  // The listeners of one direction, by id (NetworkHandler.cpp).
  struct Table;
  Table& TableOf(MessageDirection direction) const;
  void Dispatch(Table& table, const KVL::ValueInfo& type, const void* packet, bool withOnce);

  std::unique_ptr<Table> mL2C;
  std::unique_ptr<Table> mG2C;
  std::unique_ptr<Table> mCS2C;
};
