/*
 * Rasterises shapes into a float pixel buffer and hands the result over as 8-bit pictures. A shape
 * pairs a distance function with a box; the combinators capture their operands' functions, so a
 * drawing is a tree of closures called once per sample. Painter uses the box to choose pixels,
 * turns distance into coverage and composites straight colours over a premultiplied buffer, so
 * later calls land on top of earlier ones and shadows have to be drawn before their shapes. The
 * boxes must really enclose the shapes, since pixels well outside them are not visited. ToRgba8
 * undoes the premultiplication at the end.
 */
#include "art/art_painter.h"

#include <algorithm>
#include <cmath>

#include "art/art_helpers.h"
#include "platform/base/saturate.h"

namespace ma::art {

float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
float Len(V2 a) { return std::sqrt(Dot(a, a)); }
V2 RotateV(V2 v, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// Needs e0 < e1, because equal edges divide by zero. A quarter of the way along, t = 0.25 gives
// 0.0625 * 2.5 = 0.156, a slow start with zero slope at both ends.
float Smoothstep(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}

Rgba Hex(std::uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}
Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Up to 1 the colour is multiplied, above 1 it is mixed towards white: 1.5 goes halfway, 2 or more
// is pure white. Alpha is kept either way.
Rgba Shade(Rgba c, float f) {
  if (f <= 1.0f) return {c.r * f, c.g * f, c.b * f, c.a};
  const float t = std::min(f - 1.0f, 1.0f);
  return Mix(c, Rgba{1, 1, 1, c.a}, t);
}
Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

namespace {

Bounds Around(V2 c, float r) { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
Bounds Merge(Bounds a, Bounds b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
Bounds Widen(Bounds a, float by) { return {a.x0 - by, a.y0 - by, a.x1 + by, a.y1 + by}; }

}  // namespace

Shape Circle(V2 c, float r) {
  return {[c, r](V2 p) { return Len(p - c) - r; }, Around(c, r)};
}

// The point is turned into the ellipse's own axes and its distance estimated from the scaled
// length and its gradient. This is exact on the axes (rx 2, ry 1, point (4, 0): k0 = 2, k1 = 1,
// distance 2) and approximate elsewhere, which is why Draw leaves slack in its block test.
Shape Ellipse(V2 c, float rx, float ry, float radians) {
  return {[c, rx, ry, radians](V2 p) {
            const V2 q = RotateV(p - c, -radians);
            const float k0 = Len({q.x / rx, q.y / ry});
            const float k1 = Len({q.x / (rx * rx), q.y / (ry * ry)});
            // At the centre k1 is 0 and the division would fail; the nearest edge there is the
            // smaller radius away.
            if (k1 <= 1e-6f) return -std::min(rx, ry);
            return k0 * (k0 - 1.0f) / k1;
          },
          Around(c, std::max(rx, ry))};
}

Shape Capsule(V2 a, V2 b, float ra, float rb) {
  const float len = Len(b - a);
  // One end circle contains the other here, so the larger one is the whole shape. This also keeps
  // coincident ends away from the divisions by h below.
  if (len <= std::fabs(ra - rb) + 1e-4f) return ra > rb ? Circle(a, ra) : Circle(b, rb);
  return {[a, b, ra, rb](V2 p) {
            const V2 pb = b - a;
            const V2 pp = p - a;
            const float h = Dot(pb, pb);
            // Coordinates along the limb, scaled by its length: q.y is 0 at a and 1 at b, and q.x
            // is the sideways offset, mirrored next because both sides are alike.
            V2 q{Dot(pp, V2{pb.y, -pb.x}) / h, Dot(pp, pb) / h};
            q.x = std::fabs(q.x);
            const float bb = (ra - rb) / std::sqrt(h);
            const V2 c{std::sqrt(std::max(1.0f - bb * bb, 0.0f)), bb};
            const float k = c.x * q.y - c.y * q.x;
            const float m = Dot(c, q);
            const float n = Dot(q, q);
            const float s = std::sqrt(h);
            // k tells which part is nearest: below 0 the cap at a, above c.x the cap at b,
            // otherwise the slanted side. With equal radii c is (1, 0), so k is simply q.y.
            if (k < 0.0f) return s * std::sqrt(n) - ra;
            if (k > c.x) return s * std::sqrt(n + 1.0f - 2.0f * q.y) - rb;
            return m * s - ra;
          },
          Merge(Around(a, ra), Around(b, rb))};
}

// half is the outer half size, corners included, so radius rounds the corners without enlarging
// the box. For half (0.5, 0.2), radius 0.1 and local point (0.7, 0), q is (0.3, -0.1) and the
// distance 0.3 - 0.1 = 0.2.
Shape RoundRect(V2 c, V2 half, float radius, float radians) {
  return {[c, half, radius, radians](V2 p) {
            const V2 l = RotateV(p - c, -radians);
            const V2 q{std::fabs(l.x) - half.x + radius, std::fabs(l.y) - half.y + radius};
            const V2 qm{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return Len(qm) + std::min(std::max(q.x, q.y), 0.0f) - radius;
          },
          Around(c, Len(half))};
}

// Takes the points in either winding and needs at least one, as v[0] is read unchecked. Rounding
// pushes the outline outwards by round, hence the widened box.
Shape Polygon(std::vector<V2> v, float round) {
  Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const V2& p : v) b = Merge(b, Bounds{p.x, p.y, p.x, p.y});
  return {[v, round](V2 p) {
            // Squared distances are compared in the loop so that one square root at the end is
            // enough.
            float d = Dot(p - v[0], p - v[0]);
            float s = 1.0f;
            const std::size_t n = v.size();
            for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
              const V2 e = v[j] - v[i];
              const V2 w = p - v[i];
              const V2 bb = w - e * Clamp01(Dot(w, e) / Dot(e, e));
              d = std::min(d, Dot(bb, bb));
              const bool c1 = p.y >= v[i].y;
              const bool c2 = p.y < v[j].y;
              const bool c3 = e.x * w.y > e.y * w.x;
              // The sign flips for each edge crossed by a horizontal ray from p, so an odd number
              // of crossings means inside. The half-open test on y (>= at one end, < at the other)
              // counts a shared vertex once.
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
            }
            return s * std::sqrt(d) - round;
          },
          Widen(b, round)};
}

// thickness is the full width, centred on r: 0.8 with 0.14 covers radii 0.73 to 0.87.
Shape Ring(V2 c, float r, float thickness) {
  return {[c, r, thickness](V2 p) { return std::fabs(Len(p - c) - r) - thickness * 0.5f; },
          Around(c, r + thickness)};
}

namespace {
// How far p is from a box (0 inside): no shape inside the box is nearer than that, so
// a union need not evaluate a part whose box is farther than what it already has.
float BoxDistance(const Bounds& b, V2 p) {
  // At most one of the two differences is positive, so this is the overshoot past a side, or 0
  // between the sides.
  const float dx = std::max({b.x0 - p.x, 0.0f, p.x - b.x1});
  const float dy = std::max({b.y0 - p.y, 0.0f, p.y - b.y1});
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

Shape Union(Shape a, Shape b) {
  const Bounds bb = Merge(a.bounds, b.bounds);
  return {[fa = std::move(a.sdf), fb = std::move(b.sdf), boxB = b.bounds](V2 p) {
            const float da = fa(p);
            if (BoxDistance(boxB, p) >= da) return da;
            return std::min(da, fb(p));
          },
          bb};
}

Shape SmoothUnion(Shape a, Shape b, float k) {
  // The blend lowers the distance by k * h * (1 - h), at most k / 4 at h = 0.5, so the joined
  // shape can bulge past both boxes by that much.
  const Bounds bb = Widen(Merge(a.bounds, b.bounds), k * 0.25f);
  return {[fa = std::move(a.sdf), fb = std::move(b.sdf), k, boxB = b.bounds](V2 p) {
            const float da = fa(p);
            if (BoxDistance(boxB, p) >= da + k) return da;
            const float db = fb(p);
            // k must be above 0. Where both distances are 0.02 and k is 0.12, h is 0.5 and the
            // result 0.02 - 0.03 = -0.01: the gap is filled.
            const float h = Clamp01(0.5f + 0.5f * (db - da) / k);
            return db + (da - db) * h - k * h * (1.0f - h);
          },
          bb};
}

// Cutting cannot extend a, so its box still holds. The maximum has the right sign but may
// understate the distance near the cut's corners.
Shape Subtract(Shape a, Shape b) {
  const Bounds bb = a.bounds;
  return {[fa = std::move(a.sdf), fb = std::move(b.sdf)](V2 p) { return std::max(fa(p), -fb(p)); }, bb};
}

Shape Intersect(Shape a, Shape b) {
  const Bounds bb{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
                  std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)};
  return {[fa = std::move(a.sdf), fb = std::move(b.sdf)](V2 p) { return std::max(fa(p), fb(p)); }, bb};
}

Shape Grow(Shape a, float by) {
  // A negative amount shrinks the shape, which still fits the old box, so the box is not reduced.
  const Bounds bb = Widen(a.bounds, std::max(by, 0.0f));
  return {[fa = std::move(a.sdf), by](V2 p) { return fa(p) - by; }, bb};
}

Shape Wedge(V2 c, float r, float a0, float a1) {
  const float mid = (a0 + a1) * 0.5f;
  const float half = (a1 - a0) * 0.5f;
  const V2 cs{std::sin(half), std::cos(half)};
  return {[c, r, mid, cs](V2 p) {
            // Turns the slice so that its middle points along +y; after mirroring x, a single edge
            // with direction cs stands for both. A slice from 0 to π/2 has its middle at π/4 and
            // cs = (0.707, 0.707).
            V2 q = RotateV(p - c, 1.5707963f - mid);
            q.x = std::fabs(q.x);
            const float l = Len(q) - r;
            const float t = std::clamp(Dot(q, cs), 0.0f, r);
            const float m = Len(q - cs * t);
            const float side = cs.y * q.x - cs.x * q.y;
            return std::max(l, side > 0.0f ? m : -m);
          },
          Around(c, r)};
}

// Both axes take their scale from the width, so pixels are square. The zeroed buffer is a fully
// transparent picture; w and h must be positive.
Painter::Painter(int w, int h)
    : w_(w), h_(h), px_(2.0f / static_cast<float>(w)),
      hh_(static_cast<float>(h) / static_cast<float>(w)), buf_(static_cast<std::size_t>(w) * h * 4, 0.0f) {}

template <typename Fn>
void Painter::ForBounds(Bounds b, float margin, Fn&& fn) {
  const float x0 = b.x0 - margin, x1 = b.x1 + margin, y0 = b.y0 - margin, y1 = b.y1 + margin;
  const int i0 = std::max(0, ToInt(std::floor((x0 + 1.0f) / px_)));
  const int i1 = std::min(w_ - 1, ToInt(std::ceil((x1 + 1.0f) / px_)));
  const int j0 = std::max(0, ToInt(std::floor((hh_ - y1) / px_)));
  const int j1 = std::min(h_ - 1, ToInt(std::ceil((hh_ - y0) / px_)));
  for (int j = j0; j <= j1; ++j) {
    const float y = hh_ - (static_cast<float>(j) + 0.5f) * px_;
    for (int i = i0; i <= i1; ++i) {
      const float x = -1.0f + (static_cast<float>(i) + 0.5f) * px_;
      fn(j * w_ + i, V2{x, y});
    }
  }
}

// Takes a straight colour and multiplies it by its alpha here: red at alpha 0.5 on an empty pixel
// stores (0.5, 0, 0, 0.5).
void Painter::Blend(int i, Rgba c, float coverage) {
  const float a = c.a * coverage;
  if (a <= 0.0f) return;
  float* d = &buf_[static_cast<std::size_t>(i) * 4];
  const float k = 1.0f - a;
  d[0] = c.r * a + d[0] * k;
  d[1] = c.g * a + d[1] * k;
  d[2] = c.b * a + d[2] * k;
  d[3] = a + d[3] * k;
}

namespace {
float Coverage(float d, float px, float soft) {
  // A ramp one pixel wide centred on the edge: distance 0 gives 0.5, half a pixel inside gives 1.
  // The soft case widens the ramp to soft + px, still 0.5 at the edge.
  if (soft <= 0.0f) return Clamp01(0.5f - d / px);
  const float e = soft * 0.5f + px * 0.5f;
  return 1.0f - Smoothstep(-e, e, d);
}
}  // namespace

void Painter::Draw(const Shape& s, const Style& st) {
  const V2 dir = st.to - st.from;
  // Keeps the division valid when from equals to; the colour is then plain fill.
  const float dd = std::max(Dot(dir, dir), 1e-6f);
  const float margin = st.outlineWidth + st.softness + 2.0f * px_;
  // Pixels deeper inside than this are fully covered and untouched by the rim.
  const float band = std::max(st.rim, st.softness * 0.5f) + 2.0f * px_;
  auto shade = [&](int i, V2 p, float d) {
    // The outline is the shape grown by outlineWidth and laid beneath the fill, so a translucent
    // fill lets the outline colour show through.
    if (st.outlineWidth > 0.0f && st.outline.a > 0.0f)
      Blend(i, st.outline, Coverage(d - st.outlineWidth, px_, st.softness));
    const float cov = Coverage(d, px_, st.softness);
    if (cov <= 0.0f) return;
    Rgba col = st.fill;
    if (st.gradient) col = Mix(st.fill, st.fill2, Clamp01(Dot(p - st.from, dir) / dd));
    // The rim is strongest at the edge: rimDarken 0.25 multiplies the colour by 0.75 at distance
    // 0, fading to no change at depth rim.
    if (st.rim > 0.0f) col = Shade(col, 1.0f - st.rimDarken * Smoothstep(-st.rim, 0.0f, d));
    Blend(i, col, cov);
  };
  // Blocks of 8 × 8 pixels: one distance at the centre tells whether the block is
  // wholly outside (skipped) or wholly inside (no per-pixel distance needed).
  constexpr int kBlock = 8;
  // Nine pixels, against under six for the real half diagonal. The surplus covers distance
  // functions that change faster than true distance; lowering it could drop or flatten whole
  // blocks.
  const float reach = static_cast<float>(kBlock) * px_ * 0.75f * 1.5f;  // half diagonal, with slack
  const Bounds b = s.bounds;
  const int i0 = std::max(0, ToInt(std::floor((b.x0 - margin + 1.0f) / px_)));
  const int i1 = std::min(w_ - 1, ToInt(std::ceil((b.x1 + margin + 1.0f) / px_)));
  const int j0 = std::max(0, ToInt(std::floor((hh_ - b.y1 - margin) / px_)));
  const int j1 = std::min(h_ - 1, ToInt(std::ceil((hh_ - b.y0 + margin) / px_)));
  for (int bj = j0; bj <= j1; bj += kBlock)
    for (int bi = i0; bi <= i1; bi += kBlock) {
      const int ie = std::min(bi + kBlock - 1, i1), je = std::min(bj + kBlock - 1, j1);
      const V2 centre{-1.0f + (static_cast<float>(bi + ie) * 0.5f + 0.5f) * px_,
                      hh_ - (static_cast<float>(bj + je) * 0.5f + 0.5f) * px_};
      const float dc = s.sdf(centre);
      if (dc - reach > margin) continue;
      const bool inside = dc + reach < -band;
      for (int j = bj; j <= je; ++j) {
        const float y = hh_ - (static_cast<float>(j) + 0.5f) * px_;
        for (int i = bi; i <= ie; ++i) {
          const V2 p{-1.0f + (static_cast<float>(i) + 0.5f) * px_, y};
          // Any depth beyond band gives full coverage and no rim, so a fixed value will do; the
          // gradient still varies, as it uses p.
          const float d = inside ? -1e3f : s.sdf(p);
          if (d > margin) continue;
          shade(j * w_ + i, p, d);
        }
      }
    }
}

void Painter::Fill(const Shape& s, Rgba c) {
  Style st;
  st.fill = c;
  Draw(s, st);
}

// Unlike Draw, evaluates the distance at every visited pixel. color also receives small positive
// distances, from the outer half of the soft edge.
void Painter::Paint(const Shape& s, const std::function<Rgba(V2, float)>& color, float softness) {
  const float margin = softness + 2.0f * px_;
  ForBounds(s.bounds, margin, [&](int i, V2 p) {
    const float d = s.sdf(p);
    const float cov = Coverage(d, px_, softness);
    if (cov <= 0.0f) return;
    Blend(i, color(p, d), cov);
  });
}

void Painter::Shadow(const Shape& s, V2 offset, float blur, float alpha) {
  Shape moved{[f = s.sdf, offset](V2 p) { return f(p - offset); },
              {s.bounds.x0 + offset.x, s.bounds.y0 + offset.y, s.bounds.x1 + offset.x, s.bounds.y1 + offset.y}};
  Style st;
  st.fill = Rgba{0.0f, 0.0f, 0.0f, alpha};
  st.softness = blur;
  Draw(moved, st);
}

void Painter::PaintAll(const std::function<Rgba(V2)>& color) {
  ForBounds(Bounds{-1.0f, -hh_, 1.0f, hh_}, 0.0f, [&](int i, V2 p) { Blend(i, color(p), 1.0f); });
}

std::vector<std::uint8_t> Painter::ToRgba8() const {
  const std::size_t n = static_cast<std::size_t>(w_) * h_;
  std::vector<float> straight(n * 4, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    // Below this alpha the division would magnify rounding noise, so such pixels count as unknown
    // and keep black until the spreading step.
    const float a = buf_[i * 4 + 3];
    straight[i * 4 + 3] = a;
    if (a > 1e-5f)
      for (int c = 0; c < 3; ++c) straight[i * 4 + c] = buf_[i * 4 + c] / a;
  }
  // Spread colour into transparent pixels next to drawn ones.
  std::vector<std::uint8_t> known(n, 0);
  for (std::size_t i = 0; i < n; ++i) known[i] = straight[i * 4 + 3] > 1e-5f ? 1 : 0;
  for (int pass = 0; pass < 1; ++pass) {
    // Newly filled pixels are marked in a copy, so they do not serve as sources within the same
    // pass. Their alpha stays as it was; only colour is averaged.
    std::vector<std::uint8_t> next = known;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * w_ + x;
        if (known[i]) continue;
        float sum[3] = {0, 0, 0};
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
            const std::size_t k = static_cast<std::size_t>(ny) * w_ + nx;
            if (!known[k]) continue;
            for (int c = 0; c < 3; ++c) sum[c] += straight[k * 4 + c];
            ++count;
          }
        if (count == 0) continue;
        for (int c = 0; c < 3; ++c) straight[i * 4 + c] = sum[c] / static_cast<float>(count);
        next[i] = 1;
      }
    known = std::move(next);
  }
  std::vector<std::uint8_t> out(n * 4);
  for (std::size_t i = 0; i < n * 4; ++i)
    out[i] = static_cast<std::uint8_t>(ToInt(Clamp01(straight[i]) * 255.0f + 0.5f));
  return out;
}

// rgba must hold w * h * 4 bytes. Whole pixels are swapped, keeping channel order.
std::vector<std::uint8_t> Painter::MirrorX(const std::vector<std::uint8_t>& rgba, int w, int h) {
  std::vector<std::uint8_t> out(rgba.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c)
        out[(static_cast<std::size_t>(y) * w + x) * 4 + c] =
            rgba[(static_cast<std::size_t>(y) * w + (w - 1 - x)) * 4 + c];
  return out;
}

Style ToonStyle(Rgba light, Rgba dark, Rgba outline, float outlineWidth, V2 from, V2 to, float rim,
                float rimDarken) {
  Style st = Gradient(light, dark, from, to);
  st.outline = outline;
  st.outlineWidth = outlineWidth;
  st.rim = rim;
  st.rimDarken = rimDarken;
  return st;
}

// Copies the pixels out, leaving the painter usable. tile keeps its default, so a repeating
// picture sets it afterwards.
Picture Finish(const Painter& p, int slice) {
  Picture pic;
  pic.w = p.width();
  pic.h = p.height();
  pic.rgba = p.ToRgba8();
  pic.slice = slice;
  return pic;
}

}  // namespace ma::art
