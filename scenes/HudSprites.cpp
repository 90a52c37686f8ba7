// HudSprites.cpp -- a tiny vector painter: shapes by signed distance, one pixel of smooth edge,
// composited over one another. Coordinates are in units of the picture's height (0 at the top),
// so a shape keeps its proportions at any resolution.
#include "scenes/HudSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/TextureLibrary.h"

namespace cg::hud {
namespace {

// A point or an offset in height units: y runs from 0 at the top to 1 at the bottom, x from 0 to
// the picture's aspect, which is 4 for a 256 x 64 picture.
struct P {
  float x, y;
};

P operator-(P a, P b) {
  return {a.x - b.x, a.y - b.y};
}

float Len(P p) {
  return std::sqrt(p.x * p.x + p.y * p.y);
}

using Sdf = std::function<float(P)>;  // distance in height units, negative inside

// Like the other shape makers, it captures its arguments by value, so the returned function can
// outlive the call that made it.
Sdf Circle(P c, float r) {
  return [=](P p) { return Len(p - c) - r; };
}

// Squeezes the ellipse into a unit circle, measures there and scales back by the smaller radius.
// The result is zero exactly on the outline but only approximate elsewhere: with radii 0.11 and
// 0.22, a point 0.01 beyond the long tip gives 0.005, so the edge is a little softer there. Both
// radii must be above zero.
Sdf Ellipse(P c, float rx, float ry) {
  return [=](P p) {
    const P q{(p.x - c.x) / rx, (p.y - c.y) / ry};
    return (Len(q) - 1.0f) * std::min(rx, ry);
  };
}

// hx and hy are half the width and height with the rounding included; r is the corner radius and
// should not exceed the smaller of them. With r equal to hy, as in the pill, the ends become half
// circles.
Sdf Box(P c, float hx, float hy, float r = 0.0f) {
  return [=](P p) {
    // The box is first shrunk by r on each side; qx and qy tell how far the point lies beyond that
    // smaller box, negative when within it.
    const float qx = std::fabs(p.x - c.x) - hx + r, qy = std::fabs(p.y - c.y) - hy + r;
    const float outside = Len({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    // Outside the smaller box the first term is the distance to it and the second is zero; inside
    // it is the other way round, giving the negative depth to the nearest side. Taking off r at
    // the end grows the box back with round corners.
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
  };
}

// A line with round ends, r being half its thickness. The two ends must differ, since the
// projection divides by the squared length between them.
Sdf Segment(P a, P b, float r) {
  return [=](P p) {
    const P pa = p - a, ba = b - a;
    // h is where the point projects onto the line, 0 at a and 1 at b; the clamp makes points
    // beyond an end measure to that end, which rounds it.
    const float h =
        std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
    return Len({pa.x - ba.x * h, pa.y - ba.y * h}) - r;
  };
}

// Any simple polygon: distance to the nearest edge, inside by the even-odd rule.
Sdf Polygon(std::vector<P> v) {
  return [v = std::move(v)](P p) {
    float d = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last vertex, so the closing edge is covered without
    // repeating the first point in the list.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      const P e = v[j] - v[i], w = p - v[i];
      const float h = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
      d = std::min(d, Len({w.x - e.x * h, w.y - e.y * h}));
      // Counts the edges crossed by a ray going right from the point. Comparing both ends with the
      // same strict test counts a vertex lying on the ray once rather than twice, and skips level
      // edges, which keeps the division below from a zero height.
      if ((v[i].y > p.y) != (v[j].y > p.y) &&
          p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
        inside = !inside;
    }
    return inside ? -d : d;
  };
}

// Mirror image about the vertical line x = axis, for symmetric shapes.
std::vector<P> Mirrored(const std::vector<P>& half, float axis) {
  // The half outline is followed by its mirror image walked backwards, so the points go once round
  // the shape instead of crossing over. With the axis at 0.5, x = 0.54 comes back as 0.46.
  std::vector<P> all = half;
  for (auto it = half.rbegin(); it != half.rend(); ++it)
    all.push_back({2.0f * axis - it->x, it->y});
  return all;
}

// Colour is kept apart from alpha, not multiplied by it. Values may pass 1 while painting, as
// Shade can brighten; Store clamps them.
struct Rgba {
  float r, g, b, a;
};

// The canvas the shapes are painted on. Calls act on what is there at that moment, so their order
// matters: a later Fill covers earlier ones, and Erase and Shade touch only what was painted
// before them. The result leaves the object only through Store.
class Picture {
 public:
  // Starts as fully transparent white. With zero alpha the white adds nothing in Fill, yet the
  // colour next to a white shape's edge stays white rather than black, should a renderer blend
  // neighbouring pixels.
  Picture(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h, {1, 1, 1, 0}) {}
  float aspect() const { return static_cast<float>(w_) / static_cast<float>(h_); }

  // Lays the colour over the picture, with coverage taken from the shape's distance at each pixel.
  void Fill(const Sdf& sdf, Rgba c) {
    const float unit = 1.0f / static_cast<float>(h_);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        // Samples the centre of the pixel, hence the half; both axes are divided by the height, so
        // shapes are not stretched in wide pictures.
        const P p{(static_cast<float>(x) + 0.5f) * unit, (static_cast<float>(y) + 0.5f) * unit};
        // The distance is turned into pixels: on the outline the coverage is 0.5, half a pixel
        // inside it reaches 1 and half a pixel outside it falls to 0. That ramp is the smooth
        // edge.
        const float cover = std::clamp(0.5f - sdf(p) / unit, 0.0f, 1.0f) * c.a;
        // Besides saving work, this keeps the combined alpha below above zero, as mix divides by
        // it.
        if (cover <= 0.0f) continue;
        Rgba& d = px_[static_cast<std::size_t>(y) * w_ + x];
        // Ordinary "over" blending: a coverage of 0.5 on an alpha of 0.5 gives 0.5 + 0.5 * 0.5 =
        // 0.75. The colours are weighted by their share of that alpha and divided by it again,
        // because they are stored unmultiplied.
        const float out = cover + d.a * (1.0f - cover);
        auto mix = [&](float s, float t) { return (s * cover + t * d.a * (1.0f - cover)) / out; };
        d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), out};
      }
  }
  // Cuts the shape out of what is there.
  void Erase(const Sdf& sdf) {
    const float unit = 1.0f / static_cast<float>(h_);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const P p{(static_cast<float>(x) + 0.5f) * unit, (static_cast<float>(y) + 0.5f) * unit};
        const float cover = std::clamp(0.5f - sdf(p) / unit, 0.0f, 1.0f);
        // Lowers alpha and leaves the colour, so a hole has the same smooth edge as a filled shape
        // and can be painted over later.
        px_[static_cast<std::size_t>(y) * w_ + x].a *= 1.0f - cover;
      }
  }
  // A vertical gradient over what is painted (top to bottom), keeping alpha.
  void Shade(float top, float bottom) {
    for (int y = 0; y < h_; ++y) {
      // Dividing by the height less one makes the last row get exactly the bottom factor; the
      // picture needs at least two rows.
      const float f = top + (bottom - top) * static_cast<float>(y) / static_cast<float>(h_ - 1);
      for (int x = 0; x < w_; ++x) {
        Rgba& d = px_[static_cast<std::size_t>(y) * w_ + x];
        d.r *= f, d.g *= f, d.b *= f;
      }
    }
  }
  // Converts to 8-bit RGBA, top row first, and hands the bytes to the texture library under the
  // name. The picture itself is unchanged.
  void Store(std::string_view name) const {
    std::vector<std::uint8_t> bytes(px_.size() * 4);
    for (std::size_t i = 0; i < px_.size(); ++i) {
      const Rgba& c = px_[i];
      // The clamp catches shaded values above 1: the portrait's untouched white corners reach
      // 1.05. Rounding rather than cutting off makes 0.5 become 128.
      bytes[4 * i] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
      bytes[4 * i + 1] =
          static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
      bytes[4 * i + 2] =
          static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
      bytes[4 * i + 3] =
          static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
    }
    TextureLibrary::Set(name, w_, h_, std::move(bytes));
  }

 private:
  int w_, h_;
  std::vector<Rgba> px_;
};

constexpr Rgba kWhite{1, 1, 1, 1};

void RoundedShapes() {
  {
    Picture p(128, 128);
    p.Fill(Circle({0.5f, 0.5f}, 0.48f), kWhite);
    p.Store(kRound);
  }
  {
    Picture p(128, 128);
    p.Fill(Circle({0.5f, 0.5f}, 0.48f), kWhite);
    // Leaves a rim 0.08 of the height wide, about 10 pixels here.
    p.Erase(Circle({0.5f, 0.5f}, 0.40f));
    p.Store(kRing);
  }
  {
    // A panel with a lighter rim at the top: reads as a raised glass plate over any backdrop.
    Picture p(192, 128);
    // The picture is 1.5 wide, so a half width of 0.74 leaves 0.01, a little over a pixel, for the
    // smooth edge at each side. The other shapes keep a margin for the same reason.
    p.Fill(Box({0.75f, 0.5f}, 0.74f, 0.49f, 0.16f), {1, 1, 1, 1});
    p.Shade(1.0f, 0.78f);
    p.Store(kPanel);
  }
  {
    Picture p(256, 64);
    p.Fill(Box({2.0f, 0.5f}, 1.97f, 0.47f, 0.47f), kWhite);
    p.Shade(1.0f, 0.8f);
    p.Store(kPill);
  }
  {
    Picture p(512, 256);
    p.Fill(Box({1.0f, 0.5f}, 0.985f, 0.485f, 0.12f), kWhite);
    p.Shade(1.0f, 0.8f);
    p.Store(kWide);
  }
}

// The missile seen from the side, nose to the right: body, cone, fins, seeker window.
void MissileShape(Picture& p, float x0, float x1, float cy, float r) {
  // x0 is the tail, x1 the tip, cy the centre line and r half the body's thickness; the parts are
  // sized in r, so they scale with it. The cone takes the last 6r and the body fills the rest:
  // from 0.08 to 4.92 with r = 0.13, the body ends at 4.14.
  p.Fill(Box({(x0 + x1 - 2 * r * 3.0f) * 0.5f, cy}, (x1 - x0 - 6 * r) * 0.5f, r, r * 0.3f), kWhite);
  p.Fill(Polygon({{x1 - 6 * r, cy - r}, {x1, cy}, {x1 - 6 * r, cy + r}}), kWhite);
  // The tail fins reach 3.2r from the centre line. For the side view that is 0.416 either side of
  // 0.5, which just fits the picture's height.
  p.Fill(
      Polygon(
          {{x0, cy - 3.2f * r}, {x0 + 5 * r, cy - r}, {x0 + 5 * r, cy + r}, {x0, cy + 3.2f * r}}),
      kWhite);
  p.Fill(Polygon({{x1 - 14 * r, cy - 2.0f * r},
                  {x1 - 11 * r, cy - r},
                  {x1 - 11 * r, cy + r},
                  {x1 - 14 * r, cy + 2.0f * r}}),
         kWhite);
  // Must follow the body's fill to cut through it. The slot is 1.4r high in a body 2r high, so
  // strips above and below keep the two parts joined.
  p.Erase(Box({x0 + 9 * r, cy}, 0.4f * r, r * 0.7f));
}

void Missiles() {
  {
    Picture p(250, 50);
    MissileShape(p, 0.08f, 4.92f, 0.5f, 0.13f);
    p.Store(kMissile);
  }
  {
    // Pointing up and to the right, for the fire button: drawn on its side and turned 45
    // degrees by rotating the sample point.
    Picture p(128, 128);
    // s is both the sine and the cosine of 45 degrees, and c is the centre the shape turns about.
    const float c = 0.5f, s = 0.70710678f;
    auto turned = [&](Sdf f) {
      return Sdf([f, c, s](P q) {
        const P d{q.x - c, q.y - c};
        // The sample point is turned, not the shape, so the shape appears turned the opposite way:
        // the tip, drawn at (0.9, 0.5), shows up near (0.78, 0.22). Rotation keeps distances, so
        // the edge stays one pixel wide.
        return f({c + d.x * s - d.y * s, c + d.x * s + d.y * s});
      });
    };
    const float x0 = 0.1f, x1 = 0.9f, cy = 0.5f, r = 0.045f;
    p.Fill(turned(Box({(x0 + x1 - 6 * r) * 0.5f, cy}, (x1 - x0 - 6 * r) * 0.5f, r, r * 0.3f)),
           kWhite);
    p.Fill(turned(Polygon({{x1 - 6 * r, cy - r}, {x1, cy}, {x1 - 6 * r, cy + r}})), kWhite);
    p.Fill(turned(Polygon({{x0, cy - 3.0f * r},
                           {x0 + 4 * r, cy - r},
                           {x0 + 4 * r, cy + r},
                           {x0, cy + 3.0f * r}})),
           kWhite);
    p.Fill(turned(Polygon({{x1 - 8 * r, cy - 2.0f * r},
                           {x1 - 6.5f * r, cy - r},
                           {x1 - 6.5f * r, cy + r},
                           {x1 - 8 * r, cy + 2.0f * r}})),
           kWhite);
    p.Store(kMissileUp);
  }
}

void Icons() {
  {
    Picture p(96, 96);
    p.Fill(Box({0.36f, 0.5f}, 0.07f, 0.24f, 0.03f), kWhite);
    p.Fill(Box({0.64f, 0.5f}, 0.07f, 0.24f, 0.03f), kWhite);
    p.Store(kPause);
  }
  {
    // A shopping cart: handle, basket, wheels.
    Picture p(96, 96);
    p.Fill(Segment({0.14f, 0.24f}, {0.26f, 0.24f}, 0.035f), kWhite);
    p.Fill(Segment({0.26f, 0.24f}, {0.36f, 0.64f}, 0.035f), kWhite);
    p.Fill(Polygon({{0.29f, 0.32f}, {0.86f, 0.32f}, {0.78f, 0.58f}, {0.35f, 0.58f}}), kWhite);
    // Three openings make the basket look like a grid; they have to come after its fill, which
    // would otherwise close them.
    p.Erase(Box({0.445f, 0.42f}, 0.05f, 0.05f));
    p.Erase(Box({0.6f, 0.42f}, 0.05f, 0.05f));
    p.Erase(Box({0.745f, 0.42f}, 0.045f, 0.05f));
    p.Fill(Segment({0.36f, 0.66f}, {0.8f, 0.66f}, 0.03f), kWhite);
    p.Fill(Circle({0.42f, 0.78f}, 0.065f), kWhite);
    p.Fill(Circle({0.74f, 0.78f}, 0.065f), kWhite);
    p.Store(kStore);
  }
  {
    // A gold coin with a dollar sign, in colour.
    Picture p(64, 64);
    p.Fill(Circle({0.5f, 0.5f}, 0.46f), {0.80f, 0.58f, 0.12f, 1});
    // Smaller and 0.03 higher than the disc beneath, so the darker rim is 0.03 wide at the top and
    // 0.09 at the bottom, as if lit from above.
    p.Fill(Circle({0.5f, 0.47f}, 0.40f), {1.0f, 0.82f, 0.25f, 1});
    p.Fill(Circle({0.5f, 0.5f}, 0.33f), {0.95f, 0.70f, 0.16f, 1});
    p.Fill(Segment({0.5f, 0.26f}, {0.5f, 0.74f}, 0.035f), {1.0f, 0.93f, 0.6f, 1});
    p.Fill(Segment({0.36f, 0.38f}, {0.62f, 0.38f}, 0.05f), {1.0f, 0.93f, 0.6f, 1});
    p.Fill(Segment({0.38f, 0.5f}, {0.62f, 0.5f}, 0.05f), {1.0f, 0.93f, 0.6f, 1});
    p.Fill(Segment({0.38f, 0.62f}, {0.64f, 0.62f}, 0.05f), {1.0f, 0.93f, 0.6f, 1});
    p.Store(kCoin);
  }
  {
    // An arrowhead with a notched tail, dark-edged so it reads over the sky and the ground.
    Picture p(64, 64);
    const std::vector<P> head = {{0.5f, 0.08f}, {0.92f, 0.86f}, {0.5f, 0.66f}, {0.08f, 0.86f}};
    // The larger, half-transparent black head stays visible as a border round the white one. A
    // tint that multiplies colours leaves the black as it is.
    p.Fill(Polygon(head), {0.0f, 0.0f, 0.0f, 0.55f});
    const std::vector<P> inner = {{0.5f, 0.18f}, {0.82f, 0.78f}, {0.5f, 0.6f}, {0.18f, 0.78f}};
    p.Fill(Polygon(inner), kWhite);
    p.Store(kArrow);
  }
}

// Top views, nose up, in a square of height 1 (x from 0 to 1).
void Silhouettes() {
  {
    Picture p(96, 96);
    p.Fill(Circle({0.5f, 0.42f}, 0.38f), {1, 1, 1, 0.35f});  // the rotor's disc
    p.Fill(Ellipse({0.5f, 0.38f}, 0.11f, 0.22f), kWhite);
    p.Fill(Box({0.5f, 0.72f}, 0.025f, 0.2f), kWhite);
    p.Fill(Box({0.5f, 0.86f}, 0.1f, 0.025f), kWhite);
    for (int k = 0; k < 5; ++k) {
      // Five blades, 2 pi / 5 apart, starting 0.3 radians off the nose so that none lies along the
      // body. The angle runs clockwise from straight up, which is why the cosine is subtracted: y
      // grows downwards.
      const float a = 0.3f + static_cast<float>(k) * 1.2566f;
      p.Fill(
          Segment({0.5f, 0.42f}, {0.5f + 0.38f * std::sin(a), 0.42f - 0.38f * std::cos(a)}, 0.018f),
          kWhite);
    }
    // The name comes from the same function that users of the picture call, so the two cannot
    // drift apart.
    p.Store(Silhouette(AircraftKind::Mi8));
  }
  {
    Picture p(96, 96);
    p.Fill(Circle({0.5f, 0.42f}, 0.34f), {1, 1, 1, 0.3f});
    // Two faint discs, one inside the other: where they overlap the alpha is 0.2 + 0.3 * 0.8 =
    // 0.44, so the middle looks denser than the rim.
    p.Fill(Circle({0.5f, 0.42f}, 0.26f), {1, 1, 1, 0.2f});
    p.Fill(Ellipse({0.5f, 0.38f}, 0.075f, 0.2f), kWhite);
    p.Fill(Box({0.5f, 0.7f}, 0.02f, 0.18f), kWhite);
    p.Fill(Box({0.5f, 0.86f}, 0.12f, 0.02f), kWhite);
    p.Fill(Box({0.5f, 0.42f}, 0.2f, 0.03f), kWhite);  // stub wings
    for (int k = 0; k < 6; ++k) {
      // Six blades, pi / 3 apart, the first straight ahead.
      const float a = static_cast<float>(k) * 1.0472f;
      p.Fill(
          Segment({0.5f, 0.42f}, {0.5f + 0.34f * std::sin(a), 0.42f - 0.34f * std::cos(a)}, 0.015f),
          kWhite);
    }
    p.Store(Silhouette(AircraftKind::Ka52));
  }
  {
    Picture p(96, 96);
    // Only the right half is listed, from nose to tail; Mirrored supplies the left one. To change
    // the shape, keep the points in that order and at x of 0.5 or more.
    p.Fill(Polygon(Mirrored({{0.5f, 0.04f},
                             {0.54f, 0.22f},
                             {0.56f, 0.4f},
                             {0.86f, 0.62f},
                             {0.86f, 0.68f},
                             {0.57f, 0.66f},
                             {0.58f, 0.78f},
                             {0.72f, 0.9f},
                             {0.72f, 0.95f},
                             {0.56f, 0.94f}},
                            0.5f)),
           kWhite);
    p.Store(Silhouette(AircraftKind::Mig31));
  }
  {
    Picture p(96, 96);
    p.Fill(Polygon(Mirrored({{0.5f, 0.04f},
                             {0.545f, 0.1f},
                             {0.55f, 0.32f},
                             {0.96f, 0.44f},
                             {0.96f, 0.5f},
                             {0.55f, 0.48f},
                             {0.545f, 0.8f},
                             {0.74f, 0.88f},
                             {0.74f, 0.93f},
                             {0.53f, 0.94f}},
                            0.5f)),
           kWhite);
    // Four small boxes, symmetric about the centre line. The outer pair sits further back, at
    // 0.446 against 0.429 for the inner, to follow the wing's sweep.
    for (float x : {0.2f, 0.34f, 0.66f, 0.8f})
      p.Fill(Box({x, 0.41f + std::fabs(x - 0.5f) * 0.12f}, 0.022f, 0.06f, 0.01f), kWhite);
    p.Store(Silhouette(AircraftKind::Il76));
  }
  {
    Picture p(96, 96);
    p.Fill(Polygon(Mirrored({{0.5f, 0.02f},
                             {0.53f, 0.12f},
                             {0.545f, 0.3f},
                             {0.62f, 0.36f},
                             {0.98f, 0.72f},
                             {0.97f, 0.76f},
                             {0.6f, 0.6f},
                             {0.55f, 0.82f},
                             {0.7f, 0.9f},
                             {0.7f, 0.95f},
                             {0.52f, 0.96f}},
                            0.5f)),
           kWhite);
    p.Store(Silhouette(AircraftKind::Tu160));
  }
}

// The commander: a greying officer in a peaked cap with a red band, shoulder boards and
// ribbons, against a flag-red backdrop.
void Portrait() {
  // Painted from back to front, so each part hides what lies under it and moving a block changes
  // the picture.
  Picture p(200, 250);
  const float w = p.aspect();  // 0.8
  const float cx = w * 0.5f;
  // Backdrop: a red field fading to dark, with a gold star behind the head.
  p.Fill(Box({cx, 0.5f}, cx, 0.5f, 0.04f), {0.55f, 0.10f, 0.09f, 1});
  // Has to come before the figure is painted, or the gradient would darken that too.
  p.Shade(1.05f, 0.45f);
  std::vector<P> star;
  for (int k = 0; k < 10; ++k) {
    // Ten points a tenth of a turn apart, alternating between the outer and the inner radius, make
    // a five-pointed star with its first tip straight up.
    const float a = static_cast<float>(k) * 0.6283f;
    const float r = k % 2 == 0 ? 0.3f : 0.12f;
    star.push_back({cx + r * std::sin(a), 0.3f - r * std::cos(a)});
  }
  p.Fill(Polygon(star), {0.85f, 0.62f, 0.18f, 0.35f});
  // Shoulders and tunic.
  const Rgba tunic{0.27f, 0.33f, 0.22f, 1}, tunicDark{0.20f, 0.25f, 0.17f, 1};
  p.Fill(
      Polygon(
          {{0.02f, 1.0f}, {0.05f, 0.8f}, {0.2f, 0.7f}, {0.6f, 0.7f}, {0.75f, 0.8f}, {0.78f, 1.0f}}),
      tunic);
  p.Fill(Polygon({{cx - 0.1f, 0.7f}, {cx, 0.86f}, {cx + 0.1f, 0.7f}}), {0.85f, 0.82f, 0.72f, 1});
  p.Fill(Polygon({{cx - 0.035f, 0.72f}, {cx, 0.95f}, {cx + 0.035f, 0.72f}}),
         {0.18f, 0.2f, 0.16f, 1});
  // The lapels go over the edges of the collar and the tie painted just before.
  p.Fill(Polygon({{cx - 0.13f, 0.69f}, {cx - 0.02f, 0.9f}, {cx - 0.1f, 1.0f}, {cx - 0.2f, 0.72f}}),
         tunicDark);
  p.Fill(Polygon({{cx + 0.13f, 0.69f}, {cx + 0.02f, 0.9f}, {cx + 0.1f, 1.0f}, {cx + 0.2f, 0.72f}}),
         tunicDark);
  // Shoulder boards with stars, and ribbons.
  for (float side : {-1.0f, 1.0f}) {
    p.Fill(Box({cx + side * 0.25f, 0.76f}, 0.09f, 0.025f, 0.01f), {0.82f, 0.66f, 0.22f, 1});
    p.Fill(Circle({cx + side * 0.25f, 0.76f}, 0.014f), {0.95f, 0.9f, 0.7f, 1});
  }
  const Rgba ribbons[] = {{0.8f, 0.15f, 0.12f, 1}, {0.95f, 0.75f, 0.2f, 1}, {0.2f, 0.45f, 0.8f, 1},
                          {0.2f, 0.6f, 0.3f, 1},   {0.9f, 0.9f, 0.9f, 1},   {0.8f, 0.4f, 0.1f, 1}};
  for (int k = 0; k < 6; ++k) {
    const int column = k % 3, row = k / 3;  // two rows of three ribbons
    // For example k = 4 is column 1, row 1, centred at (0.245, 0.88).
    p.Fill(Box({cx - 0.2f + 0.045f * static_cast<float>(column),
                0.85f + 0.03f * static_cast<float>(row)},
               0.02f, 0.011f),
           ribbons[k]);
  }
  p.Fill(Circle({cx + 0.18f, 0.88f}, 0.03f), {0.95f, 0.8f, 0.3f, 1});
  // Neck, face, ears.
  const Rgba skin{0.86f, 0.66f, 0.52f, 1}, skinDark{0.72f, 0.52f, 0.40f, 1};
  p.Fill(Box({cx, 0.66f}, 0.075f, 0.06f), skinDark);
  p.Fill(Ellipse({cx - 0.15f, 0.47f}, 0.03f, 0.05f), skinDark);
  p.Fill(Ellipse({cx + 0.15f, 0.47f}, 0.03f, 0.05f), skinDark);
  // Covers the inner halves of the ears, leaving only their outer edges showing.
  p.Fill(Ellipse({cx, 0.47f}, 0.15f, 0.19f), skin);
  p.Fill(Ellipse({cx, 0.56f}, 0.13f, 0.1f), {0.82f, 0.6f, 0.47f, 1});
  // Grey temples, brows, eyes, nose, moustache, mouth.
  const Rgba grey{0.62f, 0.62f, 0.6f, 1}, dark{0.16f, 0.13f, 0.12f, 1};
  // The temples start at y = 0.32, above the cap's lower edge; the cap is painted later and covers
  // their tops.
  p.Fill(Ellipse({cx - 0.145f, 0.38f}, 0.025f, 0.06f), grey);
  p.Fill(Ellipse({cx + 0.145f, 0.38f}, 0.025f, 0.06f), grey);
  for (float side : {-1.0f, 1.0f}) {
    p.Fill(Segment({cx + side * 0.035f, 0.405f}, {cx + side * 0.105f, 0.395f}, 0.012f), grey);
    p.Fill(Ellipse({cx + side * 0.065f, 0.44f}, 0.026f, 0.013f), {0.97f, 0.95f, 0.92f, 1});
    p.Fill(Circle({cx + side * 0.063f, 0.442f}, 0.011f), dark);
  }
  p.Fill(Polygon({{cx, 0.44f}, {cx - 0.025f, 0.53f}, {cx + 0.025f, 0.53f}}), skinDark);
  p.Fill(Polygon({{cx - 0.08f, 0.575f},
                  {cx, 0.55f},
                  {cx + 0.08f, 0.575f},
                  {cx + 0.06f, 0.59f},
                  {cx, 0.575f},
                  {cx - 0.06f, 0.59f}}),
         grey);
  p.Fill(Segment({cx - 0.035f, 0.615f}, {cx + 0.035f, 0.615f}, 0.007f), {0.55f, 0.3f, 0.28f, 1});
  // The cap: crown, red band, badge, black peak.
  const Rgba cap{0.28f, 0.34f, 0.23f, 1};
  // Painted after the head so that it sits on it; the band overlaps the crown, the peak overlaps
  // the band, and the badge goes on last.
  p.Fill(Ellipse({cx, 0.25f}, 0.23f, 0.085f), cap);
  p.Fill(Box({cx, 0.3f}, 0.165f, 0.035f, 0.01f), {0.70f, 0.12f, 0.10f, 1});
  p.Fill(
      Polygon({{cx - 0.2f, 0.33f}, {cx + 0.2f, 0.33f}, {cx + 0.15f, 0.375f}, {cx - 0.15f, 0.375f}}),
      {0.08f, 0.08f, 0.08f, 1});
  p.Fill(Ellipse({cx, 0.27f}, 0.05f, 0.04f), {0.90f, 0.72f, 0.25f, 1});
  p.Fill(Circle({cx, 0.27f}, 0.022f), {0.80f, 0.15f, 0.12f, 1});
  p.Store(kPortrait);
}

}  // namespace

std::string_view Silhouette(AircraftKind kind) {
  return AircraftTypeOf(kind).silhouette;
}

void RegisterSprites() {
  // Painted when a renderer first asks for one of them: a headless game never does.
  TextureLibrary::PaintLater("hud", [] {
    // All the pictures are painted in this one go. A new group must be called from here, or its
    // textures are never stored; the order does not matter, as each picture has its own canvas.
    RoundedShapes();
    Missiles();
    Icons();
    Silhouettes();
    Portrait();
  });
}

}  // namespace cg::hud
