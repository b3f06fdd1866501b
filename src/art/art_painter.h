#pragma once
// A small anti-aliased rasteriser for the art drawn at start-up. Shapes are signed
// distance functions (negative inside) in design units; a picture spans x in [-1, 1]
// and y in [-h/w, h/w], y up, so a creature's front is the top of its picture.
// Edge coverage comes from the distance, one sample per pixel.

#include <cstdint>
#include <functional>
#include <vector>

#include "art/generated_art.h"

namespace ma::art {

struct V2 {
  float x = 0.0f;
  float y = 0.0f;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
float Dot(V2 a, V2 b);
float Len(V2 a);
V2 RotateV(V2 v, float radians);

struct Rgba {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;
};
Rgba Hex(std::uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Shade(Rgba c, float factor);  // < 1 darker, > 1 lighter (towards white)
Rgba WithAlpha(Rgba c, float a);

struct Bounds {
  float x0, y0, x1, y1;
};

struct Shape {
  std::function<float(V2)> sdf;
  Bounds bounds;  // everything the shape covers lies inside
};

// Primitives.
Shape Circle(V2 c, float r);
Shape Ellipse(V2 c, float rx, float ry, float radians = 0.0f);
// A segment with a radius at each end (a tapering limb).
Shape Capsule(V2 a, V2 b, float ra, float rb);
Shape RoundRect(V2 c, V2 half, float radius, float radians = 0.0f);
// A closed polygon, corners rounded by `round`.
Shape Polygon(std::vector<V2> points, float round = 0.0f);
// A ring between two radii.
Shape Ring(V2 c, float r, float thickness);
// Combinations.
Shape Union(Shape a, Shape b);
Shape SmoothUnion(Shape a, Shape b, float k);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Grow(Shape a, float by);  // positive grows
// A pie slice around c from angle a0 to a1 (radians, counter-clockwise), radius r.
Shape Wedge(V2 c, float r, float a0, float a1);

// How a shape is filled.
struct Style {
  Rgba fill;
  Rgba fill2;           // gradient end colour
  bool gradient = false;
  V2 from{0.0f, 1.0f};  // the gradient runs from fill at `from` to fill2 at `to`
  V2 to{0.0f, -1.0f};
  Rgba outline{0, 0, 0, 0};
  float outlineWidth = 0.0f;  // design units
  float rim = 0.0f;           // width of the darkened inner edge
  float rimDarken = 0.25f;
  float softness = 0.0f;      // extra blur of the edge (design units), for glows
};

// A cartoon look: a gradient from light at `from` to dark at `to`, an outline and a
// darkened inner rim.
Style ToonStyle(Rgba light, Rgba dark, Rgba outline, float outlineWidth, V2 from, V2 to, float rim,
                float rimDarken);

class Painter {
 public:
  Painter(int w, int h);
  int width() const { return w_; }
  int height() const { return h_; }
  float pixel() const { return px_; }  // one pixel in design units
  float halfHeight() const { return hh_; }

  void Draw(const Shape& s, const Style& style);
  void Fill(const Shape& s, Rgba c);
  // Paints the shape with a colour chosen per point (inside distance given too).
  void Paint(const Shape& s, const std::function<Rgba(V2, float)>& color, float softness = 0.0f);
  // A soft drop shadow of the shape, offset and blurred.
  void Shadow(const Shape& s, V2 offset, float blur, float alpha);
  // Every pixel, wrapping: for tileable textures (colour per point, composited over).
  void PaintAll(const std::function<Rgba(V2)>& color);

  // 8-bit straight-alpha RGBA, rows top to bottom. Fully transparent pixels take the
  // colour of their neighbours so that filtering never bleeds black into edges.
  std::vector<std::uint8_t> ToRgba8() const;
  // Mirrors left and right (the left part of a pair drawn as the right one).
  static std::vector<std::uint8_t> MirrorX(const std::vector<std::uint8_t>& rgba, int w, int h);

 private:
  void Blend(int i, Rgba c, float coverage);
  template <typename Fn>
  void ForBounds(Bounds b, float margin, Fn&& fn);

  int w_, h_;
  float px_, hh_;
  std::vector<float> buf_;  // premultiplied RGBA
};

float Smoothstep(float e0, float e1, float x);
float Clamp01(float v);

// The painted pixels as a picture of the library, with its nine-slice border.
Picture Finish(const Painter& p, int slice = 0);

}  // namespace ma::art
