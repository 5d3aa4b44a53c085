// Textures on the CPU and picture files: PNG through libpng's simplified API (captures
// and pictures), JPEG through libjpeg when the build has it (gallery photos are mostly
// JPEG). Pictures are shrunk to fit on load with an area-averaging filter.
#include "engine/render/texture.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/render/mip_chain.h"

#ifdef KOVALUNA_HAS_JPEG
#include <jpeglib.h>
#include <csetjmp>
#endif

namespace kv {

namespace fs = std::filesystem;

namespace {

// More than this is not a picture anybody meant to show in a frame, and decoding it would
// take hundreds of megabytes.
constexpr size_t kMaxPixels = size_t{8192} * 8192;

struct Decoded {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;  // rows bottom to top
};

bool fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

bool decodePng(const fs::path& file, Decoded& out, std::string* error) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, file.c_str()))
    return fail(error, "cannot read the PNG picture " + file.string() + ": " + img.message);
  if (img.width == 0 || img.height == 0 || size_t{img.width} * img.height > kMaxPixels) {
    png_image_free(&img);
    return fail(error, "the picture " + file.string() + " is too large to show (" +
                           std::to_string(img.width) + "x" + std::to_string(img.height) + ")");
  }
  img.format = PNG_FORMAT_RGBA;
  out.w = static_cast<int>(img.width);
  out.h = static_cast<int>(img.height);
  out.rgba.assign(size_t{img.width} * img.height * 4, 0);
  // A negative stride asks libpng for the bottom row first, as textures keep them.
  const auto stride = -static_cast<png_int_32>(img.width * 4);
  if (!png_image_finish_read(&img, nullptr, out.rgba.data(), stride, nullptr)) {
    std::string why = img.message;
    png_image_free(&img);
    out = {};
    return fail(error, "the PNG picture " + file.string() + " is damaged: " + why);
  }
  return true;
}

#ifdef KOVALUNA_HAS_JPEG
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpegFail(j_common_ptr c) {
  auto* e = reinterpret_cast<JpegError*>(c->err);
  (*c->err->format_message)(c, e->message);
  std::longjmp(e->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}  // libjpeg's warnings would go to stderr unasked

// Only plain C objects live in this frame after setjmp, so the jump back skips nothing
// that needs destroying; `out` and `why` belong to the caller.
bool decodeJpegFile(std::FILE* f, int maxSize, Decoded& out, std::string& why) {
  jpeg_decompress_struct cinfo{};
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegFail;
  err.mgr.emit_message = jpegQuiet;
  err.message[0] = 0;
  if (setjmp(err.jump)) {
    why = err.message;
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;  // greyscale is expanded; CMYK is refused with a reason
  // Let the decoder skip detail we would average away anyway (1/2, 1/4 or 1/8 size).
  if (maxSize > 0) {
    unsigned longest = std::max(cinfo.image_width, cinfo.image_height);
    unsigned denom = 1;
    while (denom < 8 && (longest + denom * 2 - 1) / (denom * 2) >= static_cast<unsigned>(maxSize))
      denom *= 2;
    cinfo.scale_num = 1;
    cinfo.scale_denom = denom;
  }
  jpeg_calc_output_dimensions(&cinfo);
  if (cinfo.output_width == 0 || cinfo.output_height == 0 ||
      size_t{cinfo.output_width} * cinfo.output_height > kMaxPixels) {
    std::snprintf(err.message, sizeof err.message, "too large to show (%ux%u)", cinfo.image_width,
                  cinfo.image_height);
    why = err.message;
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_start_decompress(&cinfo);
  const unsigned w = cinfo.output_width, h = cinfo.output_height;
  out.w = static_cast<int>(w);
  out.h = static_cast<int>(h);
  out.rgba.assign(size_t{w} * h * 4, 255);
  JSAMPARRAY row =
      (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, w * 3, 1);
  while (cinfo.output_scanline < h) {
    const unsigned y = cinfo.output_scanline;  // top to bottom in the file
    jpeg_read_scanlines(&cinfo, row, 1);
    uint8_t* dst = out.rgba.data() + size_t{h - 1 - y} * w * 4;
    for (unsigned x = 0; x < w; ++x) {
      dst[x * 4 + 0] = row[0][x * 3 + 0];
      dst[x * 4 + 1] = row[0][x * 3 + 1];
      dst[x * 4 + 2] = row[0][x * 3 + 2];
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}
#endif

bool decodeJpeg(const fs::path& file, int maxSize, Decoded& out, std::string* error) {
#ifdef KOVALUNA_HAS_JPEG
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return fail(error, "cannot open the picture " + file.string());
  std::string why;
  bool ok = decodeJpegFile(f, maxSize, out, why);
  std::fclose(f);
  if (!ok) {
    out = {};
    return fail(error, "the JPEG picture " + file.string() + " cannot be read: " + why);
  }
  return true;
#else
  (void)maxSize;
  (void)out;
  return fail(
      error, "the picture " + file.string() + " is a JPEG, and this build reads PNG pictures only");
#endif
}

}  // namespace

void Texture::makeLevels() {
  levels.clear();
  levelsVersion = version;
  if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height) * 4) return;
  for (int w = width, h = height; w > 1 || h > 1; w = nextMipSize(w), h = nextMipSize(h)) {
    std::vector<uint8_t> level;
    halveRgba(levels.empty() ? pixels.data() : levels.back().data(), w, h, level);
    levels.push_back(std::move(level));
  }
}

std::shared_ptr<Texture> Texture::make(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  auto t = std::make_shared<Texture>();
  t->width = std::max(0, w);
  t->height = std::max(0, h);
  t->pixels.resize(size_t(t->width) * size_t(t->height) * 4);
  for (size_t i = 0; i < t->pixels.size(); i += 4) {
    t->pixels[i] = r;
    t->pixels[i + 1] = g;
    t->pixels[i + 2] = b;
    t->pixels[i + 3] = a;
  }
  return t;
}

// Area-averaging shrink of bottom-up RGBA8. Colours are averaged premultiplied by alpha,
// so transparent pixels do not bleed their (invisible) colour into the edges.
std::vector<uint8_t> shrinkRgba(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh) {
  return shrinkRgba(src.data(), sw, sh, dw, dh);
}

std::vector<uint8_t> shrinkRgba(const uint8_t* src, int sw, int sh, int dw, int dh) {
  std::vector<uint8_t> out(size_t(dw) * size_t(dh) * 4);
  std::vector<double> acc(size_t(dw) * 4), row(size_t(dw) * 4);
  const double fx = double(sw) / dw, fy = double(sh) / dh;
  for (int dy = 0; dy < dh; ++dy) {
    std::fill(acc.begin(), acc.end(), 0.0);
    const double y0 = dy * fy, y1 = (dy + 1) * fy;
    for (int y = int(std::floor(y0)); y < sh && y < y1; ++y) {
      const double wy = std::min(y1, y + 1.0) - std::max(y0, double(y));
      if (wy <= 0) continue;
      const uint8_t* line = src + size_t(y) * size_t(sw) * 4;
      for (int dx = 0; dx < dw; ++dx) {
        const double x0 = dx * fx, x1 = (dx + 1) * fx;
        double r = 0, g = 0, b = 0, a = 0;
        for (int x = int(std::floor(x0)); x < sw && x < x1; ++x) {
          const double wx = std::min(x1, x + 1.0) - std::max(x0, double(x));
          if (wx <= 0) continue;
          const uint8_t* p = line + size_t(x) * 4;
          const double pa = p[3] * wx;
          r += p[0] * pa;
          g += p[1] * pa;
          b += p[2] * pa;
          a += pa;
        }
        double* o = &row[size_t(dx) * 4];
        o[0] = r, o[1] = g, o[2] = b, o[3] = a;
      }
      for (size_t i = 0; i < acc.size(); ++i) acc[i] += row[i] * wy;
    }
    uint8_t* dst = out.data() + size_t(dy) * size_t(dw) * 4;
    const double area = fx * fy;
    for (int dx = 0; dx < dw; ++dx) {
      const double* s = &acc[size_t(dx) * 4];
      auto byte = [](double v) {
        return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      };
      dst[dx * 4 + 3] = byte(s[3] / area);
      for (int c = 0; c < 3; ++c) dst[dx * 4 + c] = s[3] > 0 ? byte(s[c] / s[3]) : 0;
    }
  }
  return out;
}

bool writePng(const fs::path& file, int w, int h, const std::vector<uint8_t>& rgbaBottomUp,
              std::string* error) {
  if (w <= 0 || h <= 0) return fail(error, "cannot write an empty picture to " + file.string());
  if (rgbaBottomUp.size() < size_t(w) * size_t(h) * 4)
    return fail(error, "the picture for " + file.string() + " has fewer pixels than its size says");
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(w);
  img.height = static_cast<png_uint_32>(h);
  img.format = PNG_FORMAT_RGBA;
  // Written beside the target and moved over it, so a failed write never spoils a picture
  // that was already there.
  fs::path tmp = file;
  tmp += ".part";
  const auto stride = -static_cast<png_int_32>(w * 4);
  if (!png_image_write_to_file(&img, tmp.c_str(), 0, rgbaBottomUp.data(), stride, nullptr)) {
    std::string why = img.message;
    png_image_free(&img);
    std::error_code ec;
    fs::remove(tmp, ec);
    return fail(error, "cannot write the picture " + file.string() + ": " + why);
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return fail(error, "cannot write the picture " + file.string() + ": " + ec.message());
  }
  return true;
}

std::optional<Texture> readImage(const fs::path& file, int maxSize, std::string* error) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    fail(error, "there is no picture file at " + file.string());
    return std::nullopt;
  }
  unsigned char magic[8] = {};
  {
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(magic), sizeof magic);
    if (in.gcount() < 3) {
      fail(error, "the picture " + file.string() + " is empty or unreadable");
      return std::nullopt;
    }
  }
  // Decide by content, not by the name: gallery files are often misnamed.
  static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Decoded d;
  bool ok;
  if (std::equal(std::begin(kPng), std::end(kPng), magic)) {
    ok = decodePng(file, d, error);
  } else if (magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
    ok = decodeJpeg(file, maxSize, d, error);
  } else {
    fail(error, "the file " + file.string() + " is not a PNG or JPEG picture");
    return std::nullopt;
  }
  if (!ok) return std::nullopt;

  if (maxSize > 0 && (d.w > maxSize || d.h > maxSize)) {
    // Fit both sides inside maxSize and keep the shape.
    const double s = double(maxSize) / std::max(d.w, d.h);
    int nw = std::clamp(int(std::lround(d.w * s)), 1, maxSize);
    int nh = std::clamp(int(std::lround(d.h * s)), 1, maxSize);
    d.rgba = shrinkRgba(d.rgba, d.w, d.h, nw, nh);
    d.w = nw;
    d.h = nh;
  }
  Texture t;
  t.name = file.filename().string();
  t.width = d.w;
  t.height = d.h;
  t.pixels = std::move(d.rgba);
  return t;
}

}  // namespace kv
