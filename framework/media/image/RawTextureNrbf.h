#pragma once
// RawTextureNrbf: the raw texture record in the object-graph serialisation format published by
// Microsoft as [MS-NRBF], for exactly this one record.
//
// The writer emits what the format's reference writer emits for the record: the header, the two
// library records, the record's class with its seven typed members (_width and _height as Int32,
// _format as the texture-format enumeration, the four planes as System.Byte[][]), the enumeration
// as a nested class with its one Int32 member "value__", references to the four planes, each plane
// as a jagged array of width references, each column as an array of height bytes, and the end
// record.
//
// The reader follows object ids in any order and accepts the other shapes a writer may choose
// (primitive-typed values, class records by id, nulls for missing pieces, arrays written inline),
// but builds only this record: the root must be a class named "WQX_Texture+TextureRawData" whose
// planes are complete and exactly width x height. Every count and length from the input is checked
// against the bytes that remain before anything is allocated, no column may be shared, and the
// pixel count is capped, so a hostile stream can neither crash it nor make it allocate beyond its
// own size. Library and type names are read and ignored.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/media/image/WQX_Texture.h"

class RawTextureNrbf {
 public:
  // The names written beside the record; they must be those of the tool that produces the served
  // raw files.
  struct Names {
    std::string recordLibrary =
        "WQFramework, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    std::string formatType = "engine.TextureFormat";
    std::string formatLibrary = "engine, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  };
  static Names& names();

  static constexpr const char* kClassName = "WQX_Texture+TextureRawData";
  static constexpr int64_t kMaxPixels = int64_t{4096} * 4096;

  // The record's planes must hold width arrays of height bytes each.
  static std::vector<uint8_t> Write(const WQX_Texture::TextureRawData& record);
  // The record, or null with the reason in error.
  static std::shared_ptr<WQX_Texture::TextureRawData> Read(std::span<const uint8_t> bytes,
                                                           std::string& error);
};
