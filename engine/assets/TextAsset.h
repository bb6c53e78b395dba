#pragma once
// engine::TextAsset: the bytes of a text or binary resource file, as loaded.
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class TextAsset : public Object {
 public:
  TextAsset(std::string name, std::string data) : Object(std::move(name)), data_(std::move(data)) {}

  // The bytes as they are (UTF-8 for text files).
  const std::string& text() const { return data_; }
  std::span<const uint8_t> bytes() const {
    return {reinterpret_cast<const uint8_t*>(data_.data()), data_.size()};
  }

 private:
  std::string data_;
};

}  // namespace engine
