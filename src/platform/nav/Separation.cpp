#include "platform/nav/Separation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Time.h"
#include "platform/nav/PathAgent.h"

namespace engine {

namespace {

uint64_t nextSerial = 1;

// The enabled separations: OnEnable lists, OnDisable and the destructor unlist, so a listed pointer is live.
std::vector<Separation*>& Listed() {
  static std::vector<Separation*> list;
  return list;
}

struct Standing {
  Separation* who;
  float x, y, band, radius;
  uint64_t serial;
};

struct Layout {
  long long frame = -1;
  std::vector<Standing> standing;  // room kept from frame to frame
};

Layout& Current() {
  static Layout l;
  return l;
}

}  // namespace

Separation::Separation() : serial(nextSerial++) {}

Separation::~Separation() {
  std::erase(Listed(), this);
}

void Separation::OnEnable() {
  std::erase(Listed(), this);
  Listed().push_back(this);
}

void Separation::OnDisable() {
  std::erase(Listed(), this);
  // Back on its own spot: a person switched off and on again starts from there.
  offset = goal = 0;
  Apply();
}

void Separation::LateUpdate() {
  LayOut();
  float dt = Time::deltaTime();
  float step = speed > 0 && std::isfinite(dt) && dt > 0 ? speed * dt : 0;
  if (!std::isfinite(step)) step = std::abs(goal - offset);
  offset = goal > offset ? std::min(goal, offset + step) : std::max(goal, offset - step);
  Apply();
}

void Separation::LayOut() {
  Layout& l = Current();
  if (l.frame == Time::frameCount()) return;
  l.frame = Time::frameCount();
  auto& rows = l.standing;
  rows.clear();
  for (Separation* s : Listed()) {
    s->goal = 0;
    const Node* n = s->GetNode();
    const PathAgent* agent = n->GetComponent<PathAgent>();
    if (agent && agent->IsActiveAndEnabled() && agent->DesiredVelocity() != Vec2{0, 0}) continue;
    float r = s->radius > 0 && std::isfinite(s->radius) ? s->radius : 0;
    Vec3 p = n->WorldPosition();
    if (r == 0 || !std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    // People on one floor stand on one line; the band keeps floors apart.
    rows.push_back({s, p.x, p.y, std::round(p.y / (4 * r)), r, s->serial});
  }
  std::sort(rows.begin(), rows.end(), [](const Standing& a, const Standing& b) {
    if (a.band != b.band) return a.band < b.band;
    if (a.x != b.x) return a.x < b.x;
    return a.serial < b.serial;
  });
  // Runs of people closer along the line than their room: each run becomes one row, centred where its
  // members stand, in the order they stand in.
  for (size_t i = 0; i < rows.size();) {
    size_t j = i + 1;
    float width = 2 * rows[i].radius, sum = rows[i].x;
    while (j < rows.size() && rows[j].band == rows[i].band &&
           rows[j].x - rows[j - 1].x < rows[j].radius + rows[j - 1].radius) {
      width += 2 * rows[j].radius;
      sum += rows[j].x;
      ++j;
    }
    if (j - i > 1) {
      float left = sum / static_cast<float>(j - i) - width / 2;
      for (size_t k = i; k < j; ++k) {
        rows[k].who->goal = left + rows[k].radius - rows[k].x;
        left += 2 * rows[k].radius;
      }
    }
    i = j;
  }
}

void Separation::Apply() {
  Node* n = GetNode();
  Node* fig = figure.Get();
  if (!n || !fig || fig == n) return;
  if (fig != baseOf) {
    // A new figure: its own place is where it stands now.
    baseOf = fig;
    base = fig->LocalPosition();
    applied = 0;
  }
  // The offset is along the world's x; the figure lies in the node's space.
  float sx = n->WorldScale().x;
  float local = sx != 0 && std::isfinite(sx) ? offset / sx : 0;
  if (local == applied) return;
  applied = local;
  Vec3 at = fig->LocalPosition();
  fig->SetLocalPosition({base.x + local, at.y, at.z});
}

void Separation::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "radius", radius);
  ctx.Get(fields, "speed", speed);
  ctx.GetNode(fields, "figure", figure);
}

}  // namespace engine
