/*
 * Turns PNG or JPEG bytes into Color32 rows stored bottom first, and such rows back into PNG
 * bytes. DecodeImage chooses the decoder by the leading bytes. Both decoders read the header, test
 * its size against the limits and only then allocate, so a small file that claims a huge size is
 * refused cheaply. Failures return false with a reason in error.
 */
#include "engine/render/ImageCodec.h"

#include <png.h>
#include <setjmp.h>

#include <cstdio>
#include <cstring>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace engine::detail {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool WithinLimits(int64_t width, int64_t height, const ImageLimits& limits, std::string& error) {
  if (width < 1 || height < 1) {
    error = "the image has no pixels";
    return false;
  }
  // The 64-bit product cannot overflow: || reaches it only when both sides are at most maxSide,
  // which is an int.
  if (width > limits.maxSide || height > limits.maxSide || width * height > limits.maxPixels) {
    error =
        "the image is too large (" + std::to_string(width) + " x " + std::to_string(height) + ")";
    return false;
  }
  return true;
}

bool DecodePng(std::span<const uint8_t> data, const ImageLimits& limits, DecodedImage& out,
               std::string& error) {
  png_image image;
  // libpng's simplified interface needs the struct zeroed and its version set before the first
  // call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, data.data(), data.size()) == 0) {
    error = std::string("damaged PNG: ") + image.message;
    return false;
  }
  if (!WithinLimits(image.width, image.height, limits, error)) {
    // The begin call has allocated reader state, which must be freed when the read is given up
    // before the finish call.
    png_image_free(&image);
    return false;
  }
  // libpng converts whatever the file holds to four 8-bit channels, with alpha 255 where the file
  // has none. Writing straight into out.pixels relies on Color32 being exactly r, g, b, a bytes.
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, Color32());
  // A negative stride stores the bottom row first, which is the texture's row order.
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (png_image_finish_read(&image, nullptr, out.pixels.data(), stride, nullptr) == 0) {
    error = std::string("damaged PNG: ") + image.message;
    png_image_free(&image);
    out.pixels.clear();
    return false;
  }
  return true;
}

// libjpeg reports errors through a longjmp out of its calls. The two functions that set the jump
// hold no C++ objects with destructors, so the jump skips nothing.
struct JpegError {
  // Must stay the first member: libjpeg hands back a pointer to this manager, and OnJpegError
  // casts it to the enclosing JpegError.
  jpeg_error_mgr manager;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return. The text is formatted before the jump, while
// info is still intact, into the caller's JpegError, where it outlives the failed call.
void OnJpegError(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  info->err->format_message(info, error->message);
  // NOLINTBEGIN(cert-err52-cpp): libjpeg leaves its error handler only this way
  longjmp(error->jump, 1);
  // NOLINTEND(cert-err52-cpp)
}

// Drops warnings and trace messages, so data that libjpeg only warns about, such as a premature
// end of the file, still decodes.
void IgnoreJpegMessage(j_common_ptr, int) {}

// Reads the header only. 0 on success.
int ReadJpegHeader(const uint8_t* data, unsigned long size, JpegError* error, unsigned* width,
                   unsigned* height) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&error->manager);
  error->manager.error_exit = OnJpegError;
  error->manager.emit_message = IgnoreJpegMessage;
  // The jump target must be set before jpeg_create_decompress, since that call can already report
  // an error.
  if (setjmp(error->jump) != 0) {  // NOLINT(cert-err52-cpp): where libjpeg's errors return to
    jpeg_destroy_decompress(&info);
    return 1;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  // TRUE makes a stream that holds only tables and no image an error.
  jpeg_read_header(&info, TRUE);
  *width = info.image_width;
  *height = info.image_height;
  jpeg_destroy_decompress(&info);
  return 0;
}

// Decodes into `pixels`, which holds width x height entries, bottom row first. 0 on success.
int ReadJpegPixels(const uint8_t* data, unsigned long size, JpegError* error, Color32* pixels,
                   unsigned width, unsigned height, uint8_t* row) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&error->manager);
  error->manager.error_exit = OnJpegError;
  error->manager.emit_message = IgnoreJpegMessage;
  if (setjmp(error->jump) != 0) {  // NOLINT(cert-err52-cpp): where libjpeg's errors return to
    jpeg_destroy_decompress(&info);
    return 1;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  // Grey and YCbCr images are converted to RGB. libjpeg has no conversion from CMYK to RGB, so
  // such a file ends in the error path.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  // pixels and row were sized by the caller from the first header read; any other layout here
  // would write past their ends.
  if (info.output_width != width || info.output_height != height || info.output_components != 3) {
    std::snprintf(error->message, sizeof error->message, "unexpected JPEG output layout");
    jpeg_destroy_decompress(&info);
    return 1;
  }
  while (info.output_scanline < height) {
    JSAMPROW rows[1] = {row};
    // Read before the call below, which advances output_scanline.
    const unsigned y = info.output_scanline;
    // After an early break jpeg_finish_decompress finds scanlines missing and raises an error, so
    // the function still returns 1.
    if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
    // libjpeg delivers the top row first. With height 4, scanline 0 goes to row 3 and scanline 3
    // to row 0.
    Color32* target = pixels + static_cast<size_t>(height - 1 - y) * width;
    for (unsigned x = 0; x < width; ++x)
      target[x] = Color32(row[3 * x], row[3 * x + 1], row[3 * x + 2], 255);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return 0;
}

bool DecodeJpeg(std::span<const uint8_t> data, const ImageLimits& limits, DecodedImage& out,
                std::string& error) {
  JpegError jpegError;
  jpegError.message[0] = '\0';
  unsigned width = 0, height = 0;
  if (ReadJpegHeader(data.data(), data.size(), &jpegError, &width, &height) != 0) {
    error = std::string("damaged JPEG: ") + jpegError.message;
    return false;
  }
  if (!WithinLimits(width, height, limits, error)) return false;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.jpeg = true;
  out.pixels.assign(static_cast<size_t>(width) * height, Color32(0, 0, 0, 255));
  // Scratch for one RGB scanline. It is owned here because a vector inside ReadJpegPixels would
  // have its destructor skipped by the longjmp.
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  if (ReadJpegPixels(data.data(), data.size(), &jpegError, out.pixels.data(), width, height,
                     row.data()) != 0) {
    error = std::string("damaged JPEG: ") + jpegError.message;
    out.pixels.clear();
    return false;
  }
  return true;
}

}  // namespace

bool DecodeImage(std::span<const uint8_t> data, const ImageLimits& limits, DecodedImage& out,
                 std::string& error) {
  // Clears what an earlier decode left, including the jpeg flag, which DecodePng does not set.
  out = DecodedImage();
  if (data.size() >= sizeof kPngSignature &&
      std::memcmp(data.data(), kPngSignature, sizeof kPngSignature) == 0) {
    return DecodePng(data, limits, out, error);
  }
  // FF D8 is the JPEG start marker, and the third FF begins the marker that follows it.
  if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
    return DecodeJpeg(data, limits, out, error);
  }
  error = "neither a PNG nor a JPEG image";
  return false;
}

// pixels must hold width x height entries: libpng receives only a pointer and a stride and cannot
// check the length.
bool EncodePng(int width, int height, bool alpha, std::span<const Color32> pixels,
               std::vector<uint8_t>& out, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;

  std::vector<uint8_t> rgb;
  const void* buffer = pixels.data();
  if (!alpha) {
    // The RGB format expects three bytes per pixel with no gaps, so the colours are repacked
    // without their alpha.
    rgb.resize(pixels.size() * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
      rgb[3 * i] = pixels[i].r;
      rgb[3 * i + 1] = pixels[i].g;
      rgb[3 * i + 2] = pixels[i].b;
    }
    buffer = rgb.data();
  }
  // Depends on the width and format set above: a width of 4 gives 16 bytes for RGBA and 12 for
  // RGB. The minus sign tells libpng that the bottom row comes first in memory.
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed; the second call does the writing.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, buffer, stride, nullptr) == 0) {
    error = std::string("PNG encoding failed: ") + image.message;
    return false;
  }
  out.resize(size);
  if (png_image_write_to_memory(&image, out.data(), &size, 0, buffer, stride, nullptr) == 0) {
    error = std::string("PNG encoding failed: ") + image.message;
    out.clear();
    return false;
  }
  // The second call stores the number of bytes really written in size, so any excess is cut off.
  out.resize(size);
  return true;
}

}  // namespace engine::detail
