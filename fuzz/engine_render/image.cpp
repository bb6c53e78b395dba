// Downloaded and cached pictures: any bytes decode within the caps or are refused cleanly, and a
// decoded picture survives a PNG round trip unchanged.
#include <cstdint>
#include <span>

#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Texture2D texture(4, 4);
  if (!texture.LoadImage(std::span(data, size))) return 0;
  engine::Texture2D again(1, 1);
  if (!again.LoadImage(texture.EncodeToPNG()) || again.GetPixels32() != texture.GetPixels32())
    __builtin_trap();
  return 0;
}
