/*
 * Turns physics shapes, bots and the tuning document into text lines and strokes. BuildDebugView
 * outlines each shape, then asks TargetOf what each active bot is after and adds a line in that
 * aim's colour. TuningOverlayLines works apart from both, from the remote settings alone. No state
 * is kept between calls: each result is built afresh from the arguments.
 */
#include "scene/debug_overlay.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "creatures/EnemyController.h"
#include "platform/runtime/game_object.h"
#include "platform/base/math.h"
#include "platform/services/remote_config.h"

namespace ma {
namespace {

constexpr int kCircleSegments = 20;

constexpr Color kDynamic{0.3f, 1.0f, 0.4f, 0.9f};
constexpr Color kKinematic{0.4f, 0.75f, 1.0f, 0.7f};
constexpr Color kStatic{1.0f, 0.9f, 0.3f, 0.9f};
constexpr Color kSensor{0.7f, 0.7f, 0.75f, 0.55f};
constexpr Color kAimFood{0.55f, 1.0f, 0.55f, 0.8f};
constexpr Color kAimRival{1.0f, 0.6f, 0.2f, 0.9f};
constexpr Color kAimPlayer{1.0f, 0.25f, 0.25f, 1.0f};

// The order of the tests matters: a dynamic body is green even if it is a sensor, and a static
// sensor is grey, not yellow.
Color ShapeColor(const DebugShape& s) {
  if (s.type == BodyType::Dynamic) return kDynamic;
  if (s.sensor) return kSensor;
  return s.type == BodyType::Static ? kStatic : kKinematic;
}

DebugStroke Outline(const DebugShape& s) {
  DebugStroke stroke;
  stroke.color = ShapeColor(s);
  stroke.closed = true;
  const float a = s.angleDeg * kPi / 180.0f;
  const float c = std::cos(a), sn = std::sin(a);
  if (s.shape == ShapeKind::Circle) {
    for (int i = 0; i < kCircleSegments; ++i) {
      // Twenty points stand 18 degrees apart; the last is at 342, since the first point is not
      // repeated.
      const float t = 2.0f * kPi * static_cast<float>(i) / kCircleSegments;
      stroke.points.push_back({s.position.x + s.radius * std::cos(t), s.position.y + s.radius * std::sin(t)});
    }
    // A spoke shows the body's angle.
    stroke.points.push_back({s.position.x + s.radius * c, s.position.y + s.radius * sn});
    // In to the centre and back out, so the closing segment starts from the rim.
    stroke.points.push_back(s.position);
    stroke.points.push_back({s.position.x + s.radius * c, s.position.y + s.radius * sn});
    return stroke;
  }
  const Vec2 h = s.halfExtents;
  // The corners go round the box in order, so no edge crosses it. Each is scaled, then rotated:
  // with half extents (2, 1) at 90 degrees, corner (1, 1) lands at (-1, 2) from the centre.
  for (const Vec2 k : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
    const float x = k.x * h.x, y = k.y * h.y;
    stroke.points.push_back({s.position.x + x * c - y * sn, s.position.y + x * sn + y * c});
  }
  return stroke;
}

}  // namespace

std::vector<std::string> TuningOverlayLines(const RemoteConfig& remote) {
  const DocumentOrigin& origin = remote.origin();
  const auto& warnings = remote.warnings();
  std::vector<std::string> lines;
  lines.push_back(fmt::format("tuning: {}{}{}, {} {}", origin.source, origin.where.empty() ? "" : " ", origin.where,
                              warnings.size(), warnings.size() == 1 ? "warning" : "warnings"));
  // A line fits the screen; the log has the whole warning (all ASCII, so any cut is clean).
  constexpr std::size_t kLineLength = 150;
  for (std::size_t i = 0; i < warnings.size() && i < kOverlayTuningWarnings; ++i) {
    const std::string& m = warnings[i].message;
    lines.push_back("  " + (m.size() > kLineLength ? m.substr(0, kLineLength) + "..." : m));
  }
  // With 11 warnings, eight are listed and this line reports 3 more.
  if (warnings.size() > kOverlayTuningWarnings)
    lines.push_back(fmt::format("  ... {} more (the log and the tuning command have them all)",
                                warnings.size() - kOverlayTuningWarnings));
  return lines;
}

// The first match wins: the player, then a rival, then food. A null player skips the first case
// even when the zone flag is set. With no match the aim stays None and only "from" is meaningful.
BotTarget TargetOf(const EnemyController& bot, const GameObject* player) {
  BotTarget t;
  t.from = bot.gameObject().position().xy();
  if (bot.isPlayerInAttackZone && player) {
    t.aim = BotAim::Player;
    t.to = player->position().xy();
  } else if (bot.enemyFind.enemyObj) {
    t.aim = BotAim::Rival;
    t.to = bot.enemyFind.enemyObj->position().xy();
  } else if (bot.foodFind.obj) {
    t.aim = BotAim::Food;
    t.to = bot.foodFind.obj->position().xy();
  }
  return t;
}

DebugView BuildDebugView(const std::vector<DebugShape>& shapes, const std::vector<EnemyController*>& bots,
                         const GameObject* player) {
  DebugView view;
  int dynamic = 0, kinematic = 0, fixed = 0, sensors = 0;
  for (const DebugShape& s : shapes) {
    view.strokes.push_back(Outline(s));
    // A sensor is counted under its body type as well, so the three type counts alone add up to
    // the total.
    if (s.sensor) ++sensors;
    if (s.type == BodyType::Dynamic) ++dynamic;
    else if (s.type == BodyType::Kinematic) ++kinematic;
    else ++fixed;
  }
  view.lines.push_back(fmt::format("physics: {} bodies ({} dynamic, {} kinematic, {} static; {} sensors)",
                                   shapes.size(), dynamic, kinematic, fixed, sensors));

  int food = 0, rival = 0, hunting = 0, idle = 0;
  for (const EnemyController* bot : bots) {
    if (!bot || !bot->gameObject().activeInHierarchy()) continue;
    const BotTarget t = TargetOf(*bot, player);
    switch (t.aim) {
      // Here "continue" moves on to the next bot, so an idle one is counted but gets no line;
      // "break" only leaves the switch.
      case BotAim::None: ++idle; continue;
      case BotAim::Food: ++food; break;
      case BotAim::Rival: ++rival; break;
      case BotAim::Player: ++hunting; break;
    }
    DebugStroke line;
    line.color = t.aim == BotAim::Player ? kAimPlayer : t.aim == BotAim::Rival ? kAimRival : kAimFood;
    line.points = {t.from, t.to};
    view.strokes.push_back(std::move(line));
  }
  view.lines.push_back(
      fmt::format("bots after: food {} (green)  rival {} (orange)  player {} (red)  nothing {}", food, rival,
                  hunting, idle));
  return view;
}

}  // namespace ma
