// The seam between the engine and whatever puts pixels on a screen. The headless backend
// draws nothing but answers every question about sizes exactly; the desktop backend
// (engine/desktop) draws with OpenGL.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/texture.h"

namespace kv {

class World;
class Object;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Window or virtual screen size in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Draws every camera of the world, then the interface canvases.
  virtual void render(World& world) = 0;
  // Shows what render() drew.
  virtual void present() {}
  // While on, render() draws nothing when the picture would come out as the one already on
  // the screen, and present() leaves that one there: an idle screen costs next to nothing.
  // Off by default, so every frame is drawn (scripts count on it).
  virtual void skipUnchangedFrames(bool) {}
  // Whether the last render() drew a new frame (false: it was skipped, nothing to show).
  virtual bool drewLastFrame() const { return true; }
  // The last drawn frame as RGBA8, rows bottom to top; false when there are no pixels.
  // A window's frame can be read until it is shown, or afterwards too while frames are kept.
  virtual bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h) = 0;
  // Keep each finished frame readable after present() (screenshots taken between frames),
  // at the cost of drawing it once more onto the window. Off by default.
  virtual void keepFrames(bool) {}
  // Draws the subtree of root alone into a new square texture of size x size pixels, the
  // object framed to fill it (item icons).
  virtual TexturePtr renderIcon(Object& root, int size) = 0;
  virtual bool hasPixels() const = 0;
  // A screen capture of the world as it stands (called at the end of a frame, after
  // drawing): the frame just drawn, as readPixels gives it; false when there are no pixels.
  virtual bool capture(World& world, std::vector<uint8_t>& rgba, int& w, int& h) {
    (void)world;
    return readPixels(rgba, w, h);
  }
};

class HeadlessRenderBackend final : public RenderBackend {
 public:
  // Makes a renderer that draws off screen at the given size, or nothing when it cannot.
  using CaptureRenderer = std::function<std::unique_ptr<RenderBackend>(int w, int h)>;

  HeadlessRenderBackend(int w = 1280, int h = 720) : w_(w), h_(h) {}
  // Captures draw the world through the renderer this makes (on the first capture, on the
  // game's thread); without one, or when it made nothing, a capture fails.
  void setCaptureRenderer(CaptureRenderer make) { makeCapture_ = std::move(make); }
  bool capture(World& world, std::vector<uint8_t>& rgba, int& w, int& h) override {
    if (!capture_ && makeCapture_) capture_ = std::exchange(makeCapture_, nullptr)(w_, h_);
    if (!capture_) return false;
    capture_->render(world);
    return capture_->readPixels(rgba, w, h);
  }
  void resize(int w, int h) { w_ = w; h_ = h; }
  int width() const override { return w_; }
  int height() const override { return h_; }
  void render(World&) override {}
  bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
  TexturePtr renderIcon(Object&, int size) override { return Texture::make(size, size, 0, 0, 0, 0); }
  bool hasPixels() const override { return false; }

 private:
  int w_, h_;
  CaptureRenderer makeCapture_;
  std::unique_ptr<RenderBackend> capture_;
};

}  // namespace kv
