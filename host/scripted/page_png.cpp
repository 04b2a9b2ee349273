// The page as an 8-bit indexed PNG file, and such a file read back.
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "host/scripted/capture.h"

namespace spiel {

namespace {

// libpng hands over each piece of the encoded file here; the io pointer is the vector that
// indexedPng registered, so the pieces join up in order.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Has to exist although it does nothing: given a null flush function, libpng falls back to one
// that treats the io pointer as a FILE, and here it is a vector.
void flushNothing(png_structp) {}

// An 8-bit indexed PNG of `height` rows of `width` colour numbers from
// `pixels` on, with one palette entry for each of `colours`.
std::vector<uint8_t> indexedPng(int width, int height, const uint8_t* pixels, const std::vector<uint32_t>& colours) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this setjmp, so a failure in the calls below also
  // ends here, frees both structs and gives an empty result.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, appendBytes, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (const uint32_t rgb : colours) {
    // Each cast keeps the low byte after the shift: 0xAA5500 becomes red 0xAA, green 0x55, blue
    // 0x00.
    palette.push_back(png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                                static_cast<png_byte>(rgb)});
  }
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  // Writes the header and the palette, so both must be set by now; the rows can only follow after
  // it.
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<size_t>(y) * static_cast<size_t>(width));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool writeFile(const std::vector<uint8_t>& bytes, const std::string& path) {
  if (bytes.empty()) return false;  // nothing to write: no empty file left behind
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  // The flush brings buffered bytes out while the result can still be noted. The close below runs
  // even after a failed write, and release() keeps the unique_ptr from closing the file a second
  // time.
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                       std::fflush(file.get()) == 0;
  // A file system may report a failed write only when the file is closed.
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace

// The order matters: entry i is the colour shown for number i, so page pixels serve as palette
// indices unchanged. maxColour is included; a maximum of 3 gives four entries.
std::vector<uint32_t> shownColours(const Display& display) {
  std::vector<uint32_t> colours;
  for (int i = 0; i <= display.maxColour(); ++i) colours.push_back(displayedRgb(display, static_cast<uint8_t>(i)));
  return colours;
}

// Empty when libpng fails, which writeFile then turns into false.
std::vector<uint8_t> pagePng(const Display& display) {
  return indexedPng(display.width(), display.height(), display.pixels().data(), shownColours(display));
}

bool writePagePng(const Display& display, const std::string& path) { return writeFile(pagePng(display), path); }

bool writeIndexedPng(const IndexedPicture& picture, const std::string& path) {
  // The rows are read by pointer from the pixel data, so a vector of another size would be overrun
  // or cut: 4 by 3 needs exactly 12 numbers.
  if (picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) return false;
  return writeFile(indexedPng(picture.width, picture.height, picture.pixels.data(), picture.colours), path);
}

IndexedPicture readIndexedPng(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return {};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  IndexedPicture picture;
  // From here on a read error, such as a damaged or truncated file, jumps back and returns an
  // empty picture, not the rows read so far.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // The loop below stores one byte per pixel and goes over the rows once, which fits only 8-bit
  // palette images without interlacing. Other kinds are refused before the pixels are allocated.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8 ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
  }
  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    png_read_row(png, &picture.pixels[static_cast<size_t>(y) * picture.width], nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return picture;
}

}  // namespace spiel
