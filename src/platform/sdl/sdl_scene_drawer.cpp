/*
 * Draws one frame of the World through an SDL renderer: sprites in sorted order, then the laid-out
 * widgets, then the joystick on top. Draw fills the shared frame state f_ (view, scale, output
 * size, text floor, statistics), and the helpers read it instead of taking long parameter lists.
 * Textured quads gather in batch_, so code that draws straight through SDL or changes the clip
 * flushes the batch first to keep the drawing order. Debug strokes and the overlay are separate
 * passes that take their own view, though the overlay still uses the text floor of the last Draw.
 */
#include "platform/sdl/sdl_scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/game_object.h"
#include "platform/base/math.h"
#include "platform/base/saturate.h"
#include "platform/sdl/pose_history.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "platform/sdl/sdl_color.h"

namespace ma {
namespace {

// Alpha stays as it is, so a darkened button is no more see-through than before.
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// The weights add up to 1, so white gives 1 and black 0, and results can be compared with plain
// thresholds.
float Luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

using SpriteItem = SdlSceneDrawer::SpriteItem;

// Walks an object and its children depth first. An inactive or destroyed object, or one with a
// Canvas, ends the walk there, so nothing below it is collected either. seq rises by one per
// sprite found and records the scene order for the sort.
void Collect(const GameObject& o, std::vector<SpriteItem>& out, std::size_t& seq) {
  if (!o.activeSelf() || o.destroyed() || o.GetComponent<Canvas>()) return;
  for (const auto& c : o.components())
    if (const auto* sr = dynamic_cast<const SpriteRenderer*>(c.get()); sr && sr->enabled())
      out.push_back({sr->sortingOrder, o.position().z, seq++, sr});
  for (const GameObject* child : o.children()) Collect(*child, out, seq);
}

// The sprites of the world in drawing order: by sorting order, then farther first
// (larger z), then in the order of the scene.
std::vector<SpriteItem> SortedSprites(const World& world) {
  // The items hold plain pointers into the World, so the list is good only while the scene does
  // not change, which here is one DrawWorld call.
  std::vector<SpriteItem> items;
  std::size_t seq = 0;
  // Only roots start a walk, because Collect goes down to the children itself; a child started on
  // its own would be listed again.
  world.ForEachObject([&](const GameObject& o) {
    if (o.parent() == nullptr) Collect(o, items, seq);
  });
  // std::sort does not keep the order of equal items, so seq decides ties. Without it two sprites
  // of the same order and depth could swap places from frame to frame.
  std::sort(items.begin(), items.end(), [](const SpriteItem& a, const SpriteItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.seq < b.seq;
  });
  return items;
}

// A quad (four corners) that lies wholly inside `hole`.
bool QuadInsideHole(const SDL_Vertex* q, const SDL_FRect& hole) {
  // The hole is an upright rectangle, so four corners inside it mean the whole quad is inside,
  // even a turned one. Corners on the border count as inside.
  for (int k = 0; k < 4; ++k)
    if (q[k].position.x < hole.x || q[k].position.x > hole.x + hole.w || q[k].position.y < hole.y ||
        q[k].position.y > hole.y + hole.h)
      return false;
  return true;
}

}  // namespace

DrawStats SdlSceneDrawer::Draw(const World& world, const CanvasView& view, int outW, int outH,
                               const VirtualJoystick* stick, double seconds, float pixelsPerPoint) {
  // All of this is set before anything is drawn, since the helpers below read the view, scale and
  // size from f_.
  f_.view = view;
  f_.outW = outW;
  f_.outH = outH;
  f_.scale = view.ScaleFor(outW);
  f_.seconds = seconds;
  // Turns the floor from window points into output pixels: 12 points at 2 pixels per point give
  // 24. A floor of 0 stays 0 and means that text has no smallest size.
  f_.minTextPx = style_.minTextPoints * std::max(pixelsPerPoint, 0.01f);
  DrawStats stats;
  // The helpers write into this local through f_.stats, so the pointer must be cleared before the
  // function returns.
  f_.stats = &stats;
  const SDL_Color bg = ToSdlColor(style_.background);
  SDL_SetRenderDrawColor(r_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(r_);
  DrawWorld(world, stats);
  DrawWidgets(world, stats);
  // Marks the texts hidden by something drawn later. A cover stores how many texts existed when it
  // was drawn, so with after = 2 it can hide texts 0 and 1 but not text 2. One cover must contain
  // the whole text box; two that hide half each do not count.
  for (std::size_t i = 0; i < stats.texts.size(); ++i) {
    const SDL_FRect& t = stats.texts[i].box;
    for (const DrawStats::Cover& c : stats.covers)
      if (c.after > i && c.box.x <= t.x && c.box.y <= t.y && c.box.x + c.box.w >= t.x + t.w &&
          c.box.y + c.box.h >= t.y + t.h) {
        stats.texts[i].covered = true;
        break;
      }
  }
  // From here on nothing is recorded: the joystick, and an overlay drawn after this, stay out of
  // the statistics.
  f_.stats = nullptr;
  f_.drawing = nullptr;
  if (stick && stick->active()) DrawJoystick(*stick);
  batch_.Flush();
  return stats;
}

// The camera's position lands in the middle of the output, and one world unit takes pixelsPerUnit
// times the canvas scale in output pixels.
SdlSceneDrawer::WorldToScreen SdlSceneDrawer::ScreenOfWorld() const {
  return {f_.view.pixelsPerUnit * f_.scale, f_.view.camera.x, f_.view.camera.y, static_cast<float>(f_.outW) * 0.5f,
          static_cast<float>(f_.outH) * 0.5f};
}

// The largest opaque, unturned sprite hides whatever was drawn before it where it
// lies (the ground over the water around it): the quads wholly under it (tiles of
// the water) are not drawn at all, which a software rasteriser feels. Batching on
// only, so that the other way draws everything.
SdlSceneDrawer::Hole SdlSceneDrawer::FindHole(const std::vector<SpriteItem>& items, const WorldToScreen& toScreen) {
  Hole hole;
  if (!batch_.enabled()) return hole;
  float best = 0.0f;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const SpriteRenderer& sr = *items[i].sprite;
    // Tests the alpha byte that will really be drawn, not the float, so a value that rounds to 255
    // still counts as opaque.
    if (ToSdlColor(sr.color).a != 255 || sr.drawRotation != 0.0f) continue;
    const SdlPicture* pic = pictures_.Find(sr.sprite.name);
    if (!pic || !pic->opaque) continue;
    const GameObject& o = sr.gameObject();
    // The same pose as in SpriteQuads. If the two differed, the hole would not lie where the
    // sprite is drawn and tiles would go missing beside it.
    const Pose pose = f_.view.poses ? f_.view.poses->Blend(o) : PoseOf(o);
    // The object's axes must run along the screen's, because only then do two opposite corners
    // describe the whole sprite.
    if (pose.ax.y != 0.0f || pose.ay.x != 0.0f) continue;
    // The mapping of SpriteQuads with the rotation left out, as turned sprites were skipped above.
    // A change to the scale, pivot or offset there has to be made here too.
    auto local = [&](float lx, float ly) {
      lx = sr.drawPivot.x + (lx - sr.drawPivot.x) * sr.drawScale.x + sr.drawOffset.x;
      ly = sr.drawPivot.y + (ly - sr.drawPivot.y) * sr.drawScale.y + sr.drawOffset.y;
      return toScreen(pose.origin.x + pose.ax.x * lx + pose.ay.x * ly, pose.origin.y + pose.ax.y * lx + pose.ay.y * ly);
    };
    const SDL_FPoint a = local(-sr.size.x * 0.5f, sr.size.y * 0.5f), b = local(sr.size.x * 0.5f, -sr.size.y * 0.5f);
    // Cut to the output, so that sprites compete by visible area: one of 4000 by 2000 pixels
    // around a 1280 by 720 output counts as 1280 by 720. The inner min and max put the corners in
    // order when a negative scale has swapped them.
    const float x0 = std::max(std::min(a.x, b.x), 0.0f), x1 = std::min(std::max(a.x, b.x), static_cast<float>(f_.outW));
    const float y0 = std::max(std::min(a.y, b.y), 0.0f), y1 = std::min(std::max(a.y, b.y), static_cast<float>(f_.outH));
    // Equal areas do not replace the best, so the earliest such sprite in drawing order is kept.
    if (x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) <= best) continue;
    best = (x1 - x0) * (y1 - y0);
    hole = {{x0, y0, x1 - x0, y1 - y0}, i};
  }
  return hole;
}

// Leaves the sprite's quads in verts_, four vertices each, for DropQuadsInside and SubmitQuads to
// work on. verts_ ends up empty when every quad lies off the output.
void SdlSceneDrawer::SpriteQuads(const SpriteRenderer& sr, const SdlPicture& pic, const WorldToScreen& toScreen) {
  // With a pose history the object is drawn between its last two logic steps; without one, where
  // it stands now.
  const Pose pose = f_.view.poses ? f_.view.poses->Blend(sr.gameObject()) : PoseOf(sr.gameObject());
  const Vec3 origin = pose.origin, ax = pose.ax, ay = pose.ay;
  const bool posed = sr.drawRotation != 0.0f || !(sr.drawScale == Vec2{1.0f, 1.0f}) || !(sr.drawOffset == Vec2{});
  const float rad = sr.drawRotation / kRadToDeg;
  const float pc = std::cos(rad), ps = std::sin(rad);
  // Takes a point of the sprite to the screen: scaled and then turned about the pivot, shifted by
  // the offset, then placed along the object's axes. With pivot (0, 0), scale 2, a turn of 90
  // degrees and offset (1, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (1, 2).
  auto corner = [&](float lx, float ly) {
    if (posed) {
      const float dx = (lx - sr.drawPivot.x) * sr.drawScale.x, dy = (ly - sr.drawPivot.y) * sr.drawScale.y;
      lx = sr.drawPivot.x + dx * pc - dy * ps + sr.drawOffset.x;
      ly = sr.drawPivot.y + dx * ps + dy * pc + sr.drawOffset.y;
    }
    return toScreen(origin.x + ax.x * lx + ay.x * ly, origin.y + ax.y * lx + ay.y * ly);
  };
  const SDL_Color color = ToSdlColor(sr.color);
  const float hx = sr.size.x * 0.5f, hy = sr.size.y * 0.5f;
  verts_.clear();
  auto quad = [&](float x0, float y0, float x1, float y1, float u1, float v1) {
    const SDL_FPoint p[4] = {corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y1)};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const auto& q : p) {
      minX = std::min(minX, q.x);
      maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y);
      maxY = std::max(maxY, q.y);
    }
    // The test uses the box around the four corners, so a turned quad near the edge may be kept
    // needlessly, but a visible one is never dropped.
    if (maxX < 0 || maxY < 0 || minX > static_cast<float>(f_.outW) || minY > static_cast<float>(f_.outH)) return;
    // Flipping swaps the two ends of u within the quad, so a tiled sprite has each tile mirrored
    // in its place rather than the row as a whole.
    const float ua = pic.U(sr.flipX ? u1 : 0.0f), ub = pic.U(sr.flipX ? 0.0f : u1);
    const float va = pic.V(0.0f), vb = pic.V(v1);
    verts_.push_back({p[0], color, {ua, va}});
    verts_.push_back({p[1], color, {ub, va}});
    verts_.push_back({p[2], color, {ub, vb}});
    verts_.push_back({p[3], color, {ua, vb}});
  };
  if (pic.tile.x > 0.0f && pic.tile.y > 0.0f) {
    // Repeats from the top-left corner of the sprite.
    for (float x0 = -hx; x0 < hx - 1e-4f; x0 += pic.tile.x) {
      // The last column is cut at the sprite's edge, and its u with it. A sprite 5 wide with tiles
      // of 2 gets columns from -2.5, -0.5 and 1.5; the last is 1 wide and shows u from 0 to 0.5.
      // The small margin in the loop keeps rounding from adding a sliver of a tile.
      const float x1 = std::min(x0 + pic.tile.x, hx);
      // Rows run downwards from the top, since y grows upwards here while v grows down the
      // picture.
      for (float y0 = hy; y0 > -hy + 1e-4f; y0 -= pic.tile.y) {
        const float y1 = std::max(y0 - pic.tile.y, -hy);
        quad(x0, y0, x1, y1, (x1 - x0) / pic.tile.x, (y0 - y1) / pic.tile.y);
      }
    }
  } else {
    quad(-hx, hy, hx, -hy, 1.0f, 1.0f);
  }
}

// Closes the gaps in place, moving kept quads towards the front in their old order. Works on whole
// groups of four, as SpriteQuads wrote them.
void SdlSceneDrawer::DropQuadsInside(const SDL_FRect& hole) {
  std::size_t kept = 0;
  for (std::size_t k = 0; k + 3 < verts_.size(); k += 4)
    if (!QuadInsideHole(&verts_[k], hole)) {
      std::copy_n(verts_.begin() + static_cast<std::ptrdiff_t>(k), 4,
                  verts_.begin() + static_cast<std::ptrdiff_t>(kept));
      kept += 4;
    }
  verts_.resize(kept);
}

void SdlSceneDrawer::SubmitQuads(const SpriteRenderer& sr, const SdlPicture& pic) {
  const int quads = static_cast<int>(verts_.size() / 4);
  // The quads are reported opaque only if both the picture and the tint are, since a faded tint
  // lets the ground show through.
  batch_.AddQuads(pic.texture, SDL_BLENDMODE_BLEND, verts_.data(), quads, pic.opaque && ToSdlColor(sr.color).a == 255);
  if (sr.flash > 0.0f) {
    // The same picture once more, added on top in the flash colour.
    const SDL_Color lit =
        ToSdlColor(Color{sr.flashColor.r, sr.flashColor.g, sr.flashColor.b, std::min(sr.flash, 1.0f) * sr.color.a});
    // Overwrites the colours in verts_, which is fine because the next sprite starts by clearing
    // it. The flash fades with the sprite: flash 0.5 on a sprite of alpha 0.5 is added at 0.25.
    for (SDL_Vertex& v : verts_) v.color = lit;
    batch_.AddQuads(pic.texture, SDL_BLENDMODE_ADD, verts_.data(), quads);
  }
}

void SdlSceneDrawer::DrawWorld(const World& world, DrawStats& stats) {
  // Starts the count afresh, so that the figure read at the end covers this frame's sprites alone.
  batch_.ResetCount();
  const std::vector<SpriteItem> items = SortedSprites(world);
  const WorldToScreen toScreen = ScreenOfWorld();
  const Hole hole = FindHole(items, toScreen);
  for (std::size_t index = 0; index < items.size(); ++index) {
    const SpriteRenderer& sr = *items[index].sprite;
    if (sr.color.a <= 0.0f) continue;
    const SdlPicture* pic = pictures_.Find(sr.sprite.name);
    if (!pic) continue;
    SpriteQuads(sr, *pic, toScreen);
    // Only sprites sorted before the covering one may lose quads; the covering sprite itself and
    // those after it stay whole. The index means the same here as in FindHole because both go
    // through the same list.
    if (index < hole.before && !verts_.empty()) DropQuadsInside(hole.box);
    if (!verts_.empty()) SubmitQuads(sr, *pic);
    // Counts sprites that have a picture and some alpha, even if all their quads were off the
    // output or under the hole.
    ++stats.sprites;
  }
  // Sends the remaining quads before the counter is read, so the last batch is counted.
  batch_.Flush();
  stats.spriteDrawCalls = batch_.drawCalls();
}

// The canvas measures y upwards from the bottom, the output downwards from the top. With height
// 720, scale 1.5, top 700 and bottom 660, the result starts at y = 30 and is 60 high.
SDL_FRect SdlSceneDrawer::ToOutput(const RectTransform::Box& b) const {
  return {b.left * f_.scale, (f_.view.height - b.top) * f_.scale, (b.right - b.left) * f_.scale,
          (b.top - b.bottom) * f_.scale};
}

void SdlSceneDrawer::DrawWidgets(const World& world, DrawStats& stats) {
  for (const LayoutNode& node : LayoutWidgets(world, f_.view)) {
    DrawNode(node);
    ++stats.widgets;
  }
}

// Draws the parts of one object from back to front: image, progress bar, input field, text. An
// object may have several of them, and they share one box.
void SdlSceneDrawer::DrawNode(const LayoutNode& node) {
  const GameObject& o = *node.object;
  const SDL_FRect rect = ToOutput(node.box);
  const auto* image = o.GetComponent<Image>();
  const bool hasImage = image && image->enabled();
  if (hasImage) {
    Color c = image->color;
    SDL_FRect rr = rect;
    if (const auto* button = o.GetComponent<Button>()) {
      // Washes the colour out towards its own brightness. Pure red has luminance 0.299 and becomes
      // about (0.32, 0.22, 0.22) at 0.8 of its alpha.
      if (!button->clickable()) {
        const float grey = Luminance(c);
        c = {grey * 0.75f + c.r * 0.1f, grey * 0.75f + c.g * 0.1f, grey * 0.75f + c.b * 0.1f, c.a * 0.8f};
      } else if (button->pressed) {
        // A pressed button darkens and shrinks by 4 percent of its shorter side at each edge: 200
        // by 50 becomes 196 by 46. Only the image shrinks; the text below still uses the full
        // rect.
        c = Scaled(c, 0.8f);
        const float inset = std::min(rr.w, rr.h) * 0.04f;
        rr = {rr.x + inset, rr.y + inset, rr.w - 2 * inset, rr.h - 2 * inset};
      }
    }
    DrawImage(*image, rr, c);
    // A dim that takes presses, or any opaque picture (a panel, a button), hides what
    // was drawn before it.
    if (f_.stats && ((image->raycastTarget && c.a >= 0.5f) || c.a >= 0.9f) &&
        f_.stats->covers.size() < DrawStats::kMaxTexts)
      f_.stats->covers.push_back({rect, f_.stats->texts.size()});
  }
  if (const auto* bar = o.GetComponent<ProgressBar>(); bar && bar->enabled()) {
    const SdlPicture* pic = style_.barPicture.empty() ? nullptr : pictures_.Find(style_.barPicture);
    DrawPicture(pic, rect, bar->backColor);
    if (bar->value() > 0.0f) {
      // The fill is drawn at full size and clipped, so its rounded ends are not squeezed: value
      // 0.25 of a bar 200 wide shows the left 50 pixels. The extra row makes up for rounding the
      // top down: y 10.6 with height 20 ends at 30.6, which rows 10 to 29 would miss.
      const SDL_Rect clip{ToInt(std::floor(rect.x)), ToInt(std::floor(rect.y)),
                          ToInt(std::ceil(rect.w * bar->value())), ToInt(std::ceil(rect.h)) + 1};
      // The clip applies when quads reach the renderer, not when they are batched. Flushing here
      // keeps earlier quads unclipped, and flushing again before the clip is lifted keeps the fill
      // inside it.
      batch_.Flush();
      SDL_RenderSetClipRect(r_, &clip);
      DrawPicture(pic, rect, bar->fillColor);
      batch_.Flush();
      SDL_RenderSetClipRect(r_, nullptr);
    }
  }
  // DrawText and NoteTextSize take the object's name and box from these fields, so they must be
  // set before the field and the text are drawn.
  f_.drawing = &o;
  f_.onCanvas = node.root && node.root->GetComponent<Canvas>();
  f_.widget = rect;
  if (const auto* field = o.GetComponent<InputField>(); field && field->enabled()) DrawField(*field, rect, hasImage);
  if (const auto* text = o.GetComponent<Text>(); text && text->enabled() && !text->text().empty()) {
    TextRequest rq;
    rq.text = text->text();
    rq.rich = text->richText();
    rq.color = text->color;
    rq.size = text->fontSize;
    rq.scale = f_.scale;
    rq.minPx = f_.minTextPx;
    rq.ellipsis = text->ellipsis;
    rq.bold = text->bold;
    rq.align = text->align;
    const Vec2 k = node.scale;
    // The text is laid out unscaled and stretched afterwards, so the width limit is divided by the
    // widget's scale: a box 300 wide at scale 1.5 leaves 200 for the layout.
    rq.maxWidth = k.x > 0.0f ? rect.w / k.x : rect.w;
    if (text->bestFit) rq.size = FittedSize(*text, rq, rect, k);
    DrawText(text, rq, rect, text->align, text->color.a, k);
  }
  f_.drawing = nullptr;
}

// Finds the largest size, in steps of 1 down from the label's own, at which the text fits its box,
// and remembers it per label. The answer is reused while the text's version, box, floor and canvas
// scale are unchanged.
float SdlSceneDrawer::FittedSize(const Text& text, TextRequest rq, SDL_FRect rect, Vec2 stretch) {
  if (fits_.size() > 4096) fits_.clear();  // labels come and go: forget them now and then
  Fit& fit = fits_[&text];
  if (fit.size > 0.0f && fit.version == text.version() && fit.w == rect.w && fit.h == rect.h && fit.minPx == rq.minPx &&
      fit.scale == rq.scale)
    return fit.size;
  fit = Fit{text.version(), rect.w, rect.h, rq.minPx, rq.scale, text.fontSize};
  // Never above the label's own size, so the loop runs at least once even if the smallest fit is
  // set larger.
  const float least = std::min(text.minFitSize, text.fontSize);
  const float sy = stretch.y > 0.0f ? stretch.y : 1.0f;
  for (float size = text.fontSize; size >= least; size -= 1.0f) {
    rq.size = size;
    // Stored before the test, so that when nothing fits the last size tried remains. From 30 with
    // a least of 27 it tries 30, 29, 28 and 27, and keeps 27.
    fit.size = size;
    const SdlText::Texture* tex = text_.Get(&text, rq);
    if (!tex) break;
    // Takes the empty slack above and below off the height, so the letters are measured and not
    // their margin: 40 high with a slack of 6 counts as 28. Half a pixel of excess is let through
    // for rounding.
    const float inkH = (static_cast<float>(tex->h) - 2.0f * tex->slackPx) * sy;
    if (static_cast<float>(tex->w) * stretch.x <= rect.w + 0.5f && inkH <= rect.h + 0.5f) break;
    // At the floor it cannot get any smaller.
    if (rq.minPx > 0.0f && SdlText::DrawnPx(size * rq.scale, rq.minPx) <= rq.minPx) break;
  }
  return fit.size;
}

void SdlSceneDrawer::DrawImage(const Image& image, SDL_FRect rect, Color color) {
  if (color.a <= 0.0f) return;
  // With no picture, DrawPicture fills the rect with the plain colour.
  const SdlPicture* pic = image.picture.empty() ? nullptr : pictures_.Find(image.picture);
  const float fill = image.fillAmount();
  switch (image.fillMethod) {
    case FillMethod::None:
      DrawPicture(pic, rect, color);
      break;
    case FillMethod::Horizontal: {
      if (fill <= 0.0f) return;
      const SDL_Rect clip{ToInt(std::floor(rect.x)), ToInt(std::floor(rect.y)), ToInt(std::ceil(rect.w * fill)),
                          ToInt(std::ceil(rect.h)) + 1};
      // Clipped like a progress bar, from the left, with the same flushes around the change of
      // clip.
      batch_.Flush();
      SDL_RenderSetClipRect(r_, &clip);
      DrawPicture(pic, rect, color);
      batch_.Flush();
      SDL_RenderSetClipRect(r_, nullptr);
      break;
    }
    case FillMethod::Radial360:
      if (fill <= 0.0f) return;
      // A full image goes the ordinary way, which keeps the corners of a sliced picture in shape;
      // the fan stretches the picture as a whole.
      if (fill >= 1.0f) DrawPicture(pic, rect, color);
      else DrawRadial(pic, rect, color, fill);
      break;
  }
}

void SdlSceneDrawer::DrawPicture(const SdlPicture* pic, SDL_FRect rect, Color color) {
  if (color.a <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f) return;
  const SDL_Color c = ToSdlColor(color);
  if (!pic) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    // The fill goes straight to the renderer, so quads still waiting must be sent first or they
    // would land on top of it.
    batch_.Flush();
    SDL_RenderFillRectF(r_, &rect);
    return;
  }
  // Batched: the tint goes into the corners' colours, which the renderer multiplies
  // in as it does a texture's colour and alpha modulation.
  auto copy = [&](const SDL_Rect& src, const SDL_FRect& dst) {
    if (!batch_.enabled()) {
      SDL_RenderCopyF(r_, pic->texture, &src, &dst);
      return;
    }
    const float tw = static_cast<float>(pic->texW), th = static_cast<float>(pic->texH);
    const float u0 = static_cast<float>(src.x) / tw, u1 = static_cast<float>(src.x + src.w) / tw;
    const float v0 = static_cast<float>(src.y) / th, v1 = static_cast<float>(src.y + src.h) / th;
    const SDL_Vertex q[4] = {{{dst.x, dst.y}, c, {u0, v0}},
                             {{dst.x + dst.w, dst.y}, c, {u1, v0}},
                             {{dst.x + dst.w, dst.y + dst.h}, c, {u1, v1}},
                             {{dst.x, dst.y + dst.h}, c, {u0, v1}}};
    batch_.AddQuads(pic->texture, SDL_BLENDMODE_BLEND, q, 1, pic->opaque && c.a == 255);
  };
  // Unbatched copies carry no vertex colours, so the tint is set on the texture. It stays there
  // after the draw, which is why it is set anew each time.
  if (!batch_.enabled()) {
    SDL_SetTextureColorMod(pic->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(pic->texture, c.a);
  }
  // A picture too small for two slices side by side is drawn whole: with a slice of 17 on 32 by
  // 32, 34 is at least 33.
  if (pic->slice <= 0 || pic->slice * 2 >= std::min(pic->w, pic->h) + 1) {
    copy(pic->src, rect);
    return;
  }
  const int s = pic->slice;
  // One picture pixel of a corner takes half a reference pixel, so a slice of 24 at scale 1.5
  // gives corners of 18 output pixels. In a small rect they are capped at half its size so that
  // opposite corners do not overlap.
  const float corner = static_cast<float>(s) * 0.5f * f_.scale;
  const float cx = std::min(corner, rect.w * 0.5f), cy = std::min(corner, rect.h * 0.5f);
  const int sx[4] = {0, s, pic->w - s, pic->w};
  const int sy[4] = {0, s, pic->h - s, pic->h};
  const float dx[4] = {rect.x, rect.x + cx, rect.x + rect.w - cx, rect.x + rect.w};
  const float dy[4] = {rect.y, rect.y + cy, rect.y + rect.h - cy, rect.y + rect.h};
  // Nine cells: the corners keep their size, the edges stretch one way and the centre both ways.
  // Cells with no area are skipped.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const SDL_Rect src{pic->src.x + sx[i], pic->src.y + sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      const SDL_FRect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (src.w <= 0 || src.h <= 0 || dst.w <= 0.0f || dst.h <= 0.0f) continue;
      copy(src, dst);
    }
}

void SdlSceneDrawer::DrawRadial(const SdlPicture* pic, SDL_FRect rect, Color color, float fill) {
  // A fan from the centre, starting at the top and turning clockwise.
  const SDL_Color c = ToSdlColor(color);
  verts_.clear();
  indices_.clear();
  verts_.push_back({{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}, c, {0.5f, 0.5f}});
  // A full circle takes 72 steps of 5 degrees; a quarter takes 18. Small fills still get at least
  // 4.
  const int steps = std::max(4, ToInt(std::ceil(72.0f * fill)));
  for (int k = 0; k <= steps; ++k) {
    const float a = kPi * 0.5f - fill * 2.0f * kPi * static_cast<float>(k) / static_cast<float>(steps);
    const float ca = std::cos(a), sa = std::sin(a);
    // How far the ray goes until it meets the edge of a unit square. At 45 degrees t is about
    // 0.707, which puts the point at u = 1, v = 0, the top right corner. The large value stands in
    // where the division would be by almost zero.
    const float t = std::min(std::fabs(ca) > 1e-6f ? 0.5f / std::fabs(ca) : 1e6f,
                             std::fabs(sa) > 1e-6f ? 0.5f / std::fabs(sa) : 1e6f);
    const float u = 0.5f + ca * t, v = 0.5f - sa * t;
    verts_.push_back({{rect.x + u * rect.w, rect.y + v * rect.h}, c, {u, v}});
    // Vertex 0 is the centre and rim point k sits at index k + 1, so this triangle joins the
    // centre with the previous rim point and the present one.
    if (k > 0) {
      indices_.push_back(0);
      indices_.push_back(k);
      indices_.push_back(k + 1);
    }
  }
  SDL_Texture* tex = pic ? pic->texture : nullptr;
  // Until here the coordinates are fractions of the whole picture, the same ones that gave the
  // positions; now they are moved to the picture's place in its texture.
  if (pic)
    for (std::size_t k = 0; k < verts_.size(); ++k) verts_[k].tex_coord = {pic->U(verts_[k].tex_coord.x), pic->V(verts_[k].tex_coord.y)};
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  batch_.Flush();
  SDL_RenderGeometry(r_, tex, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

void SdlSceneDrawer::NoteTextSize(const SdlText::Texture& tex, const TextRequest& rq, float stretch) {
  if (!f_.stats || !f_.drawing || tex.smallestPx <= 0.0f) return;
  DrawStats& st = *f_.stats;
  const float drawn = tex.smallestPx * stretch;
  // Zero means that no text has been noted yet, so the first one always takes the place.
  if (st.smallestTextPx == 0.0f || drawn < st.smallestTextPx) {
    st.smallestTextPx = drawn;
    st.smallestTextObject = f_.drawing->name();
    st.smallestText = rq.text;
  }
  // Each object name is listed once, and the list stops at 64.
  if (tex.raised && st.raisedText.size() < 64 &&
      std::find(st.raisedText.begin(), st.raisedText.end(), f_.drawing->name()) == st.raisedText.end())
    st.raisedText.push_back(f_.drawing->name());
}

void SdlSceneDrawer::DrawTextShade(const void* owner, const SdlText::Texture& tex, const SDL_FRect& dst, float alpha) {
  const float w = dst.w, h = dst.h;
  // At least one pixel, so the rim does not vanish on a small canvas. Scale 1.5 gives a rim of 2
  // and a drop of 4; scale 0.5 gives 1 for both.
  const float rim = std::max(1.0f, std::round(1.5f * f_.scale));
  const float drop = std::max(1.0f, std::round(2.5f * f_.scale));
  const SDL_Color shade{10, 14, 24, ColorByte(alpha * 0.45f)};
  const SDL_FPoint offsets[] = {{-rim, 0}, {rim, 0}, {0, -rim}, {0, rim}, {0, drop}};
  // Unscaled and whole (a label at rest), the five copies are made once into one
  // picture and drawn as one; the same pixels, a fifth of the filling.
  const SdlText::Shadow* baked = nullptr;
  if (batch_.enabled() && alpha >= 1.0f && w == static_cast<float>(tex.w) && h == static_cast<float>(tex.h)) {
    SDL_Point at[5];
    for (int i = 0; i < 5; ++i) at[i] = {ToInt(offsets[i].x), ToInt(offsets[i].y)};
    baked = text_.ShadowOf(owner, shade, shade.a, at, 5);
  }
  if (baked) {
    const SDL_FRect sh{dst.x + static_cast<float>(baked->origin.x), dst.y + static_cast<float>(baked->origin.y),
                       static_cast<float>(baked->w), static_cast<float>(baked->h)};
    batch_.Flush();
    SDL_RenderCopyF(r_, baked->texture.get(), nullptr, &sh);
  } else {
    // Darkens the text's own texture for the copies, or when no combined picture was made. The
    // tint stays on the texture, so DrawText sets white and the text's alpha again afterwards.
    SDL_SetTextureColorMod(tex.texture.get(), shade.r, shade.g, shade.b);
    SDL_SetTextureAlphaMod(tex.texture.get(), shade.a);
    for (const SDL_FPoint& o : offsets) {
      const SDL_FRect sh{dst.x + o.x, dst.y + o.y, w, h};
      batch_.Flush();
      SDL_RenderCopyF(r_, tex.texture.get(), nullptr, &sh);
    }
  }
}

// The owner is the key under which text_ looks up the texture, so different labels pass different
// addresses. The stretch applies to the finished texture, not to the font size.
void SdlSceneDrawer::DrawText(const void* owner, const TextRequest& rq, SDL_FRect rect, TextAlign align, float alpha,
                              Vec2 stretch) {
  if (alpha <= 0.0f || stretch.x <= 0.0f || stretch.y <= 0.0f) return;
  const SdlText::Texture* tex = text_.Get(owner, rq);
  if (!tex) return;
  // A scaled widget stretches the texture it has rather than building a new one, but
  // never below the smallest text size.
  if (tex->smallestPx > 0.0f && rq.minPx > 0.0f) {
    // With a floor of 12 pixels and text whose smallest size is 16, the least stretch is 0.75. A
    // stretch of 0.5 by 0.5 is raised to 0.75 by 0.75; x grows by the same factor, so the letters
    // keep their shape.
    const float least = rq.minPx / tex->smallestPx;
    if (stretch.y < least) {
      stretch.x *= least / stretch.y;
      stretch.y = least;
    }
  }
  const float w = static_cast<float>(tex->w) * stretch.x, h = static_cast<float>(tex->h) * stretch.y;
  // After the stretch is raised, so the statistics hold the size really drawn.
  NoteTextSize(*tex, rq, stretch.y);
  float x = rect.x;
  if (align == TextAlign::Center) x = rect.x + (rect.w - w) * 0.5f;
  if (align == TextAlign::Right) x = rect.x + rect.w - w;
  // Whole pixel positions keep unscaled text sharp, as its pixels then match the output's.
  SDL_FRect dst{std::round(x), std::round(rect.y + (rect.h - h) * 0.5f), w, h};
  if (f_.stats && f_.drawing && f_.onCanvas && f_.stats->texts.size() < DrawStats::kMaxTexts) {
    // The recorded box leaves out the slack, but at most a quarter of the height at either end, so
    // at least half of it remains. The last value pushed tells whether the text comes from
    // something other than the object's own Text, such as an input field.
    const float slack = std::min(tex->slackPx * stretch.y, h * 0.25f);
    f_.stats->texts.push_back({f_.drawing->name(), rq.text, SDL_FRect{dst.x, dst.y + slack, w, h - 2.0f * slack},
                               f_.widget, owner != static_cast<const void*>(f_.drawing->GetComponent<Text>())});
  }
  // Light text gets a thin dark rim and a drop shadow so it reads over the arena
  // and over bright panels alike.
  if (Luminance(rq.color) > 0.7f) DrawTextShade(owner, *tex, dst, alpha);
  // Clears the dark tint that the shade may have left on this texture.
  SDL_SetTextureColorMod(tex->texture.get(), 255, 255, 255);
  SDL_SetTextureAlphaMod(tex->texture.get(), ColorByte(alpha));
  batch_.Flush();
  SDL_RenderCopyF(r_, tex->texture.get(), nullptr, &dst);
}

void SdlSceneDrawer::DrawField(const InputField& field, SDL_FRect rect, bool ownBackground) {
  if (!ownBackground)
    DrawPicture(style_.fieldPicture.empty() ? nullptr : pictures_.Find(style_.fieldPicture), rect, Color{1, 1, 1, 1});
  const float pad = 16.0f * f_.scale;
  // At most 30 reference pixels, or half the box's height: a box 45 output pixels high at scale
  // 1.5 is 30 reference pixels, so the text gets 15.
  const float sizeRef = std::min(30.0f, rect.h / f_.scale * 0.5f);
  const bool empty = field.text().empty();
  TextRequest rq;
  rq.text = empty ? field.placeholder : field.text();
  rq.rich = false;
  rq.color = empty ? Color{0.55f, 0.58f, 0.63f, 1.0f} : Color{0.12f, 0.14f, 0.2f, 1.0f};
  rq.size = sizeRef;
  rq.scale = f_.scale;
  rq.align = TextAlign::Left;
  rq.minPx = f_.minTextPx;
  // Measured at the size that is really drawn, floor included, or the caret would drift from the
  // end of the text. The placeholder counts as width 0, so the caret stands at its start.
  const int textW = empty ? 0 : text_.Measure(field.text(), SdlText::DrawnPx(sizeRef * f_.scale, rq.minPx), false);
  float x = rect.x + pad;
  const float room = rect.w - 2.0f * pad;
  if (static_cast<float>(textW) > room) x = rect.x + pad + room - static_cast<float>(textW);  // show the end
  // Reaches half the padding beyond the text's room on both sides, which leaves space for the
  // caret after a text that fills it.
  const SDL_Rect clip{ToInt(rect.x + pad * 0.5f), ToInt(rect.y), ToInt(rect.w - pad), ToInt(rect.h)};
  batch_.Flush();
  SDL_RenderSetClipRect(r_, &clip);
  DrawText(&field, rq, SDL_FRect{x, rect.y, room * 4.0f, rect.h}, TextAlign::Left, 1.0f);
  // The caret blinks in a cycle of 1.06 seconds and shows during the first half.
  if (field.editing() && std::fmod(f_.seconds, 1.06) < 0.53) {
    const SDL_FRect caret{std::round(x + static_cast<float>(textW) + 1.0f), rect.y + rect.h * 0.22f,
                          std::max(2.0f, std::round(2.0f * f_.scale)), rect.h * 0.56f};
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, 40, 90, 200, 255);
    batch_.Flush();
    SDL_RenderFillRectF(r_, &caret);
  }
  // Anything still batched belongs inside the clip and must be drawn before it is lifted.
  batch_.Flush();
  SDL_RenderSetClipRect(r_, nullptr);
}

void SdlSceneDrawer::DrawJoystick(const VirtualJoystick& stick) {
  // Gives a square around a canvas point, turning y over as ToOutput does. A radius of 100 at
  // scale 1.5 makes the ring 360 pixels wide and the knob 142.5.
  auto at = [&](Vec2 c, float size) {
    const float s = size * f_.scale;
    return SDL_FRect{c.x * f_.scale - s * 0.5f, (f_.view.height - c.y) * f_.scale - s * 0.5f, s, s};
  };
  const float r = stick.radius();
  DrawPicture(pictures_.Find(style_.ringPicture), at(stick.center(), r * 2.4f), Color{1, 1, 1, 0.9f});
  DrawPicture(pictures_.Find(style_.knobPicture), at(stick.knob(), r * 0.95f), Color{1, 1, 1, 0.95f});
}

// Works from the view and size passed in, not from f_. Strokes with fewer than two points have no
// line to draw and are skipped.
void SdlSceneDrawer::DrawStrokes(const std::vector<DebugStroke>& strokes, const CanvasView& view, int outW,
                                 int outH) {
  const float ppu = view.pixelsPerUnit * view.ScaleFor(outW);
  const float halfW = static_cast<float>(outW) * 0.5f, halfH = static_cast<float>(outH) * 0.5f;
  std::vector<SDL_FPoint> points;
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  for (const DebugStroke& stroke : strokes) {
    if (stroke.points.size() < 2) continue;
    points.clear();
    for (const Vec2& p : stroke.points)
      points.push_back({halfW + (p.x - view.camera.x) * ppu, halfH - (p.y - view.camera.y) * ppu});
    // The line call does not close the shape, so the first point is added again as the end.
    if (stroke.closed) points.push_back(points.front());
    const SDL_Color c = ToSdlColor(stroke.color);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    batch_.Flush();
    SDL_RenderDrawLinesF(r_, points.data(), static_cast<int>(points.size()));
  }
}

void SdlSceneDrawer::DrawOverlay(const std::vector<std::string>& lines, const CanvasView& view, int outW) {
  // Only the addresses matter: each line of the overlay gets its own byte as the owner of its
  // text, so the lines do not share one cached texture. The bytes are never read.
  static const char keys[64] = {};
  f_.view = view;
  f_.scale = view.ScaleFor(outW);
  // Grows with the text floor so that raised text still fits. With scale 1 and a floor of 20
  // pixels, lines are 27 high and the box is 1040 wide instead of 620.
  const float lineH = std::max(20.0f * f_.scale, f_.minTextPx * 1.35f);
  const float boxW = std::max(620.0f * f_.scale, f_.minTextPx * 52.0f);
  const SDL_FRect box{8.0f * f_.scale, 8.0f * f_.scale, boxW,
                      lineH * static_cast<float>(lines.size()) + 12.0f * f_.scale};
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, 8, 12, 20, 190);
  batch_.Flush();
  SDL_RenderFillRectF(r_, &box);
  // Stops at the number of keys, so no line uses an address past the array.
  for (std::size_t i = 0; i < lines.size() && i < sizeof(keys); ++i) {
    TextRequest rq;
    rq.text = lines[i];
    rq.rich = false;
    rq.color = Color{0.85f, 1.0f, 0.85f, 1.0f};
    rq.size = 15.0f;
    rq.scale = f_.scale;
    rq.minPx = f_.minTextPx;
    rq.align = TextAlign::Left;
    const SDL_FRect at{box.x + 8.0f * f_.scale, box.y + 6.0f * f_.scale + lineH * static_cast<float>(i), boxW, lineH};
    DrawText(keys + i, rq, at, TextAlign::Left, 1.0f);
  }
}

}  // namespace ma
