// Interface layout and pointer routing. Rectangles are computed top-down from the canvas
// on demand, so there is nothing cached to go stale when a widget moves, and the headless
// game gets the same exact rectangles as the window.
#include "engine/ui/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/engine.h"

namespace kv {

namespace {

// A finger that moves further than this from where it went down is dragging, not tapping.
constexpr float kDragThresholdPx = 12.f;

// Where a widget's rectangle sits and how its content maps to canvas units:
// canvas = offset + scale * content (content coordinates are the widget's own, before its
// scale and its ancestors' scales apply).
struct Frame {
  Rect rect;
  Vec2 scale{1, 1};
  Vec2 offset{0, 0};

  Vec2 toCanvas(Vec2 p) const { return offset + scale * p; }
  Rect canvasRect() const {
    Vec2 a = toCanvas({rect.x, rect.y}), b = toCanvas({rect.x + rect.w, rect.y + rect.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  }
};

const Canvas* canvasOn(const Object& o) {
  return o.getComponent<Canvas>();
}

const Canvas* nearestCanvas(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (const Canvas* c = canvasOn(*p)) return c;
  return nullptr;
}

// The rectangle everything under the canvas is laid out in, and canvas units per pixel.
// Without a canvas a widget is laid out on the screen in pixels.
Rect rootRect(const Object& o, float* pixelsPerUnit) {
  if (const Canvas* c = nearestCanvas(o)) {
    if (pixelsPerUnit) *pixelsPerUnit = c->scaleFactor();
    return c->canvasRect();
  }
  if (pixelsPerUnit) *pixelsPerUnit = 1.f;
  if (!o.world().hasEngine()) return {};
  Vec2 s = o.world().engine().screenSize();
  return {0, 0, s.x, s.y};
}

// A widget's frame inside its parent's frame: the anchored rectangle, then its own scale
// about its pivot.
Frame childFrame(const Frame& parent, const RectTransform& rt) {
  Frame f;
  f.rect = rt.localRect(parent.rect);
  Vec3 ls = rt.object().localScale();
  Vec2 s{ls.x, ls.y};
  Vec2 pivot{f.rect.x + f.rect.w * rt.pivot.x, f.rect.y + f.rect.h * rt.pivot.y};
  f.scale = parent.scale * s;
  f.offset = parent.toCanvas(pivot - s * pivot);
  return f;
}

// The frame of any object: canvases and objects without a RectTransform span the canvas.
Frame frameOf(const Object& o, const Rect& root) {
  const auto* rt = o.getComponent<RectTransform>();
  if (!rt || canvasOn(o)) return Frame{root};
  Frame parent = o.parent() ? frameOf(*o.parent(), root) : Frame{root};
  return childFrame(parent, *rt);
}

bool hasRaycastTarget(const Object& o) {
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get());
        g && g->raycastTarget && g->isActiveAndEnabled())
      return true;
  return false;
}

// The top-most hit in o's subtree: children draw after their parent and later siblings
// after earlier ones, so they are tested first, last sibling first.
Object* hitIn(Object& o, const Frame& parent, const Rect& root, Vec2 p) {
  if (!o.activeSelf()) return nullptr;
  const auto* rt = o.getComponent<RectTransform>();
  const bool isCanvas = canvasOn(o) != nullptr;
  const bool hasRect = rt || isCanvas;
  Frame f = (!rt || isCanvas) ? Frame{root} : childFrame(parent, *rt);
  Rect r = f.canvasRect();
  if (hasRect)
    if (auto* m = o.getComponent<Mask>(); m && m->isActiveAndEnabled() && !r.contains(p))
      return nullptr;
  const auto& kids = o.children();
  for (size_t i = kids.size(); i-- > 0;)
    if (Object* hit = hitIn(*kids[i], f, root, p)) return hit;
  if (hasRect && r.contains(p) && hasRaycastTarget(o)) return &o;
  return nullptr;
}

// The button a hit belongs to: the nearest live Button on the object or above it.
Button* buttonFor(Object* hit) {
  for (Object* o = hit; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* b = dynamic_cast<Button*>(c.get()); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

ScrollView* scrollViewFor(Object* hit) {
  for (Object* o = hit; o; o = o->parent())
    if (auto* s = o->getComponent<ScrollView>(); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

// Columns of a grid that is `width` canvas units wide.
int columnsFor(const GridLayout& g, float width) {
  if (g.columns > 0) return g.columns;
  float step = g.cellSize.x + g.spacing.x;
  if (step <= 0) return 1;
  int fit = static_cast<int>(std::floor((width - 2 * g.padding + g.spacing.x) / step + 1e-4f));
  return std::max(1, fit);
}

int laidOutChildren(const Object& o) {
  int n = 0;
  for (auto& ch : o.children())
    if (ch->activeSelf() && ch->getComponent<RectTransform>()) ++n;
  return n;
}

float gridWidth(const GridLayout& g) {
  Rect root = rootRect(g.object(), nullptr);
  return frameOf(g.object(), root).rect.w;
}

}  // namespace

// --- RectTransform ---

void RectTransform::place(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivotAt) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  pivot = pivotAt;
  Vec3 lp = object().localPosition();
  object().setLocalPosition({position.x, position.y, lp.z});
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-(left + right), -(bottom + top)};
  // The pivot sits at its share of the span, so this offset puts the edges at the margins.
  Vec3 lp = object().localPosition();
  object().setLocalPosition(
      {left - pivot.x * (left + right), bottom - pivot.y * (bottom + top), lp.z});
}

Rect RectTransform::localRect(const Rect& parent) const {
  Vec2 lo{parent.x + parent.w * anchorMin.x, parent.y + parent.h * anchorMin.y};
  Vec2 hi{parent.x + parent.w * anchorMax.x, parent.y + parent.h * anchorMax.y};
  Vec2 size = (hi - lo) + sizeDelta;
  Vec3 lp = object().localPosition();
  Vec2 at = lo + (hi - lo) * pivot + Vec2{lp.x, lp.y};  // where the pivot lands
  return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::screenRect() const {
  float ppu = 1.f;
  Rect root = rootRect(object(), &ppu);
  Rect r = frameOf(object(), root).canvasRect();
  return {r.x * ppu, r.y * ppu, r.w * ppu, r.h * ppu};
}

// --- Canvas ---

float Canvas::scaleFactor() const {
  if (!world().hasEngine()) return 1.f;
  Vec2 screen = engine().screenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1.f;
  // Blending the logarithms keeps a portrait phone and a landscape tablet equally fair.
  float w = std::log2(screen.x / referenceResolution.x);
  float h = std::log2(screen.y / referenceResolution.y);
  return std::exp2(lerp(w, h, clamp01(matchWidthOrHeight)));
}

Rect Canvas::canvasRect() const {
  float f = scaleFactor();
  Vec2 screen = world().hasEngine() ? engine().screenSize() : referenceResolution;
  return {0, 0, screen.x / f, screen.y / f};
}

// --- Image, Button ---

void Image::setFillAmount(float f) {
  fill_ = std::isnan(f) ? 0.f : clamp01(f);
}

void Button::click() {
  // A listener may clear or add listeners (a panel rebinding its buttons): run a copy.
  std::vector<Listener> run = listeners_;
  for (auto& fn : run)
    if (fn) fn();
}

// --- GridLayout ---

void GridLayout::layout() {
  auto* rt = object().getComponent<RectTransform>();
  if (!rt) return;
  if (rows) {
    const float width = std::max(0.f, gridWidth(*this) - 2 * padding);
    float top = padding;
    for (auto& ch : object().children()) {
      if (!ch->activeSelf()) continue;
      auto* cell = ch->getComponent<RectTransform>();
      if (!cell) continue;
      cell->anchorMin = cell->anchorMax = {0, 1};
      cell->sizeDelta.x = width;
      Vec3 lp = ch->localPosition();
      ch->setLocalPosition({padding + width * cell->pivot.x,
                            -(top + cell->sizeDelta.y * (1 - cell->pivot.y)), lp.z});
      top += cell->sizeDelta.y + spacing.y;
    }
    Rect root = rootRect(object(), nullptr);
    rt->sizeDelta.y += contentHeight() - frameOf(object(), root).rect.h;
    return;
  }
  const float width = gridWidth(*this);
  const int cols = columnsFor(*this, width);
  float inset = padding;
  if (centred) {
    const float used =
        static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    inset = std::max(padding, (width - used) / 2);
  }
  int index = 0;
  for (auto& ch : object().children()) {
    if (!ch->activeSelf()) continue;
    auto* cell = ch->getComponent<RectTransform>();
    if (!cell) continue;
    int col = index % cols, row = index / cols;
    ++index;
    // Cells hang from the grid's top-left corner and keep their own pivot (pop-in tweens
    // scale about it).
    cell->anchorMin = cell->anchorMax = {0, 1};
    cell->sizeDelta = cellSize;
    float left = inset + static_cast<float>(col) * (cellSize.x + spacing.x);
    float top = padding + static_cast<float>(row) * (cellSize.y + spacing.y);
    Vec3 lp = ch->localPosition();
    ch->setLocalPosition(
        {left + cellSize.x * cell->pivot.x, -(top + cellSize.y * (1 - cell->pivot.y)), lp.z});
  }
  // The grid is as tall as its rows, so a scroll view around it knows how far it scrolls.
  Rect root = rootRect(object(), nullptr);
  float current = frameOf(object(), root).rect.h;
  rt->sizeDelta.y += contentHeight() - current;
}

float GridLayout::contentHeight() const {
  if (rows) {
    float h = 2 * padding;
    int n = 0;
    for (auto& ch : object().children())
      if (ch->activeSelf())
        if (auto* cell = ch->getComponent<RectTransform>()) {
          h += cell->sizeDelta.y;
          ++n;
        }
    return h + static_cast<float>(std::max(0, n - 1)) * spacing.y;
  }
  const int n = laidOutChildren(object());
  const int cols = columnsFor(*this, gridWidth(*this));
  const int rows = (n + cols - 1) / cols;
  return 2 * padding + static_cast<float>(rows) * cellSize.y +
         static_cast<float>(std::max(0, rows - 1)) * spacing.y;
}

// --- ScrollView ---

float ScrollView::maxScroll() const {
  Object* content = object().child(0);
  if (!content) return 0;
  auto* crt = content->getComponent<RectTransform>();
  if (!crt) return 0;
  Rect root = rootRect(object(), nullptr);
  Frame view = frameOf(object(), root);
  Rect c = crt->localRect(view.rect);
  float contentHeight = c.h * std::fabs(content->localScale().y);
  return std::max(0.f, contentHeight - view.rect.h);
}

void ScrollView::applyScroll() {
  Object* content = object().child(0);
  if (content != content_.get()) {
    // New content starts from wherever it was put; the old one keeps its last offset.
    content_ = content;
    applied_ = 0;
  }
  if (!content) return;
  scroll = std::clamp(std::isnan(scroll) ? 0.f : scroll, 0.f, maxScroll());
  if (scroll == applied_) return;
  Vec3 lp = content->localPosition();
  content->setLocalPosition({lp.x, lp.y - applied_ + scroll, lp.z});
  applied_ = scroll;
}

// --- labels ---

float estimateTextHeight(std::string_view text, float width, float fontSize) {
  float perLine = std::max(1.f, width / (fontSize * 0.5f));
  float lines = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines += std::max(1.f, std::ceil(static_cast<float>(end - start) / perLine));
    start = end + 1;
  }
  return lines * fontSize * 1.35f + fontSize;
}

Label* findLabel(Object& o) {
  return o.getComponentInChildren<Label>();
}

bool setLabelText(Object* o, std::string_view text) {
  if (!o) return false;
  Label* l = findLabel(*o);
  if (!l) return false;
  l->text.assign(text);
  return true;
}

// --- UiSystem ---

Object* UiSystem::hitTest(Vec2 screen) const {
  // Canvases draw in increasing sorting order (creation order among equals): test them
  // from the last drawn back. A handful of canvases, so a selection pass each is cheap and
  // allocates nothing.
  bool haveBound = false;
  int boundOrder = 0;
  size_t boundIndex = 0;
  for (;;) {
    const Canvas* pick = nullptr;
    int pickOrder = 0;
    size_t pickIndex = 0, index = 0;
    world_.forEach<Canvas>([&](Canvas& c) {
      size_t i = index++;
      if (c.object().parent() && nearestCanvas(*c.object().parent())) return;  // nested
      int o = c.sortingOrder;
      auto below = [&](int ao, size_t ai, int bo, size_t bi) {
        return ao < bo || (ao == bo && ai < bi);
      };
      if (haveBound && !below(o, i, boundOrder, boundIndex)) return;
      if (!pick || below(pickOrder, pickIndex, o, i)) {
        pick = &c;
        pickOrder = o;
        pickIndex = i;
      }
    });
    if (!pick) return nullptr;
    float ppu = pick->scaleFactor();
    Rect root = pick->canvasRect();
    Vec2 p = ppu > 0 ? screen / ppu : screen;
    if (Object* hit = hitIn(pick->object(), Frame{root}, root, p)) return hit;
    haveBound = true;
    boundOrder = pickOrder;
    boundIndex = pickIndex;
  }
}

void UiSystem::pointer(bool pressed, bool held, bool released, Vec2 pos, Vec2 /*delta*/) {
  // A release that ends an earlier press comes before a new press in the same frame (a
  // quick double tap), so each press gets its own release.
  if (released) {
    Object* began = pressedOn_.get();
    Button* b = began ? began->getComponent<Button>() : nullptr;
    if (b) b->pressed_ = false;
    pressedOn_ = nullptr;
    scrolling_ = nullptr;
    dragging_ = false;
    if (b && b->acceptsTaps() && buttonFor(hitTest(pos)) == b) b->click();
  }

  if (pressed) {
    Object* hit = hitTest(pos);
    Button* b = buttonFor(hit);
    // A greyed button still takes the press, so nothing beneath it reacts.
    if (b && b->acceptsTaps()) {
      b->pressed_ = true;
      pressedOn_ = &b->object();
    } else {
      pressedOn_ = nullptr;
    }
    ScrollView* sv = scrollViewFor(hit);
    scrolling_ = sv ? &sv->object() : nullptr;
    pressAt_ = pos;
    scrollAtPress_ = sv ? sv->scroll : 0.f;
    dragDistance_ = 0;
    dragging_ = false;
    return;
  }

  if (!held) return;
  dragDistance_ = std::max(dragDistance_, (pos - pressAt_).length());
  ScrollView* sv = scrolling_ ? scrolling_->getComponent<ScrollView>() : nullptr;
  if (!sv || !sv->isActiveAndEnabled()) return;
  if (!dragging_ && dragDistance_ > kDragThresholdPx) {
    // The finger is scrolling the list: the cell it went down on is not tapped.
    dragging_ = true;
    if (Object* began = pressedOn_.get())
      if (Button* b = began->getComponent<Button>()) b->pressed_ = false;
    pressedOn_ = nullptr;
  }
  if (!dragging_) return;
  float ppu = 1.f;
  Rect root = rootRect(sv->object(), &ppu);
  Frame view = frameOf(sv->object(), root);
  float unitsPerPixel = 1.f / (ppu * (view.scale.y != 0 ? std::fabs(view.scale.y) : 1.f));
  sv->scroll =
      std::clamp(scrollAtPress_ + (pos.y - pressAt_.y) * unitsPerPixel, 0.f, sv->maxScroll());
  sv->applyScroll();
}

void UiSystem::layoutAll() {
  world_.forEach<GridLayout>([](GridLayout& g) { g.layout(); });
  world_.forEach<ScrollView>([](ScrollView& s) { s.applyScroll(); });
}

}  // namespace kv
