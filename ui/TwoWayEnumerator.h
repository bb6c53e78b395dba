#pragma once
// TwoWayEnumerator: walks a forward-only source in both directions by keeping every item it has
// read. Moving forward reads a new item only past the end of what was read; moving back never
// touches the source.
//
//   TwoWayEnumerator<int> items(std::make_unique<MySource>());
//   while (items.MoveNext()) Use(items.Current());
//   while (items.MovePrevious()) Use(items.Current());
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// A forward-only source: MoveNext steps to the next item (false when there is none), Current is
// the item stepped to, Reset goes back to before the first item.
template <class T>
class IForwardEnumerator {
 public:
  virtual ~IForwardEnumerator() = default;
  virtual bool MoveNext() = 0;
  virtual const T& Current() const = 0;
  virtual void Reset() = 0;
};

template <class T>
class ITwoWayEnumerator : public IForwardEnumerator<T> {
 public:
  virtual bool MovePrevious() = 0;
};

template <class T>
class TwoWayEnumerator final : public ITwoWayEnumerator<T> {
 public:
  explicit TwoWayEnumerator(std::unique_ptr<IForwardEnumerator<T>> enumerator)
      : mEnumerator(std::move(enumerator)) {
    if (!mEnumerator) throw std::invalid_argument("enumerator");
  }

  bool MoveNext() override {
    if (mPosition + 1 == static_cast<long>(mBuffer.size())) {
      if (!mEnumerator || !mEnumerator->MoveNext()) return false;
      mBuffer.push_back(mEnumerator->Current());
    }
    ++mPosition;
    return true;
  }

  bool MovePrevious() override {
    if (mPosition <= 0) return false;
    --mPosition;
    return true;
  }

  const T& Current() const override {
    if (mPosition < 0 || mPosition >= static_cast<long>(mBuffer.size())) {
      throw std::logic_error("TwoWayEnumerator: no current item");
    }
    return mBuffer[static_cast<size_t>(mPosition)];
  }

  void Reset() override {
    if (mEnumerator) mEnumerator->Reset();
    mBuffer.clear();
    mPosition = -1;
  }

  // Releases the source; what was read stays walkable.
  void Dispose() { mEnumerator.reset(); }

 private:
  std::unique_ptr<IForwardEnumerator<T>> mEnumerator;
  std::vector<T> mBuffer;
  long mPosition = -1;
};
