// The page as an 8-bit indexed PNG file, and such a file read back.
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "host/scripted/capture.h"

namespace spiel {

namespace {

// Called by libpng with each piece of the file. The io pointer is the vector that pagePng handed
// to png_set_write_fn, so the pieces are appended in order.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// A vector needs no flushing, but a null here would select libpng's own flush, which takes the io
// pointer for a FILE.
void flushNothing(png_structp) {}

}  // namespace

std::vector<uint8_t> pagePng(const Display& display) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  // With no error handler given, a libpng error jumps back to this setjmp, which then returns
  // nonzero; the structures are freed and the result is empty. Objects with destructors are
  // declared above it, so the jump skips none of them.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, appendBytes, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(display.width), static_cast<png_uint_32>(display.height),
               8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Room for sixteen colours, so display.maxColour must not exceed 15.
  png_color palette[16];
  const int colours = display.maxColour + 1;
  for (int i = 0; i < colours; ++i) {
    const uint32_t rgb = displayedRgb(display, static_cast<uint8_t>(i));
    // Splits the number from the top: 0xAA5500 gives red AA, green 55 and blue 00, as each cast
    // keeps only the low eight bits.
    palette[i] = png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                           static_cast<png_byte>(rgb)};
  }
  // The palette must be set before png_write_info, which writes the chunks that precede the
  // pixels.
  png_set_PLTE(png, info, palette, colours);
  png_write_info(png, info);
  for (int y = 0; y < display.height; ++y) {
    // One byte is one pixel, so row 2 of a page 640 wide starts at index 1280.
    png_write_row(png, &display.pixels[static_cast<size_t>(y) * display.width]);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool writePagePng(const Display& display, const std::string& path) {
  const std::vector<uint8_t> bytes = pagePng(display);
  if (bytes.empty()) return false;  // nothing to write: no empty file left behind
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  // Flushing brings out a write error that buffering would hide. The stream is then released from
  // its owner, so it is closed once and the result of closing can be read.
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                       std::fflush(file.get()) == 0;
  // A file system may report a failed write only when the file is closed.
  return std::fclose(file.release()) == 0 && written;
}

IndexedPicture readIndexedPng(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return {};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  IndexedPicture picture;
  // Errors in the file, such as a cut or damaged one, also land here and give an empty picture.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // Other formats are refused, not converted, since the caller wants the indices themselves. An
  // interlaced file would need several passes, and the loop below makes one.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8 ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
  }
  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));
  // The whole picture is allocated before reading, because libpng writes each row straight into
  // it.
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    png_read_row(png, &picture.pixels[static_cast<size_t>(y) * picture.width], nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return picture;
}

}  // namespace spiel
