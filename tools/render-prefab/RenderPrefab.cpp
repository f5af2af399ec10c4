// Draws templates of the world (the tower, a shop room) into a PNG with the software renderer, to
// look at content without starting the game:
//   render-prefab OUT.png WIDTH HEIGHT CAMX CAMY SIZE ITEM...
// Items, in order:
//   PATH              a template resource path ("Prefabs/MainMarket/Building"), made a root
//   PATH@X,Y          the same, placed at X,Y
//   PATH^CHILD/PATH   instantiated under that node of the latest root template
//   +CHILD/PATH       shows that node of the latest root template; -CHILD/PATH hides it
//   =CHILD/PATH       tints its sprite white; ~CHILD/PATH switches its sprite off (as a plot does)
//   *MATERIAL=R,G,B   sets a material's colour (a night tint)
//   &SKELETON@X,Y[:ANIM[:T[:SCALE]]]  a figure: a node at X,Y with that skeleton, scale SCALE (0.35;
//                     negative mirrors), ANIM played looping and advanced T seconds
//   $PICTURE@X,Y,W,H  a picture (a sprite path such as "images/CustomerImg/Customer1") in that world box
//   %R,G,B            the colour the picture is cleared to (black by default)
//   !areas            draws every active tagged trigger area over the picture (its bounds, a colour
//                     per tag; "Walkable" areas faint), to check where people walk and what they cross
// The camera looks at (CAMX, CAMY) with SIZE as half the view height. Resource root: the shipped
// Resources/ next to the source tree, or $MALLTOWER_RESOURCES.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameComponents.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Node.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/TriggerArea.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureSource.h"
#include "platform/resources/TextureCache.h"

namespace {

// A steady colour for a tag, so the same kind of area looks the same in every picture.
engine::Color TagColour(const std::string& tag) {
  static const engine::Color kColours[] = {
      {0.89f, 0.34f, 0.29f, 1}, {0.29f, 0.48f, 0.82f, 1}, {1, 0.76f, 0.24f, 1},     {0.27f, 0.75f, 0.56f, 1},
      {0.36f, 0.25f, 0.47f, 1}, {0.96f, 0.54f, 0.17f, 1}, {0.56f, 0.82f, 0.93f, 1}, {1, 1, 1, 1}};
  unsigned h = 2166136261u;
  for (unsigned char c : tag) h = (h ^ c) * 16777619u;
  return kColours[h % (sizeof kColours / sizeof kColours[0])];
}

// Every active area with a tag: a faint fill and a one-pixel frame of its bounds.
void DrawAreas(engine::RenderContext& rc) {
  std::vector<engine::TriggerArea*> areas;
  for (auto& root : engine::World::Get().Roots()) root->GetComponentsInChildren<engine::TriggerArea>(areas);
  const float px = 1 / rc.WorldScale();
  for (auto* a : areas) {
    if (!a->IsActiveAndEnabled() || a->Tag().empty()) continue;
    engine::Rect r = a->WorldBounds();
    engine::Color c = TagColour(a->Tag());
    bool walk = a->Tag() == "Walkable";
    rc.FillRectWorld(r, {c.r, c.g, c.b, walk ? 0.12f : 0.3f});
    if (walk) continue;
    c.a = 0.95f;
    rc.FillRectWorld({r.x, r.y, r.w, px}, c);
    rc.FillRectWorld({r.x, r.y + r.h - px, r.w, px}, c);
    rc.FillRectWorld({r.x, r.y, px, r.h}, c);
    rc.FillRectWorld({r.x + r.w - px, r.y, px, r.h}, c);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 8) {
    std::fprintf(stderr, "usage: %s OUT.png WIDTH HEIGHT CAMX CAMY SIZE TEMPLATE[@X,Y]...\n", argv[0]);
    return 2;
  }
  const char* root = std::getenv("MALLTOWER_RESOURCES");
  engine::Resources::SetRoot(root ? root : MT_SOURCE_DIR "/Resources");
  // the game's components too: the tower's plots, street and people are game pieces
  RegisterAllComponents();
  engine::TextureSource::Install(&engine::TextureCache::Shared());
  engine::Screen::SetSize(std::atoi(argv[2]), std::atoi(argv[3]));
  engine::Node* cam = engine::Node::Create("MainCamera");
  cam->SetLocalPosition({std::strtof(argv[4], nullptr), std::strtof(argv[5], nullptr), -10});
  cam->AddComponent<engine::Camera>()->orthographicSize = std::strtof(argv[6], nullptr);
  engine::Node* current = nullptr;
  bool areas = false;
  for (int i = 7; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg[0] == '&') {
      // &PATH@X,Y[:ANIM[:T[:SCALE]]]
      auto at = arg.find('@');
      float x = 0, y = 0, t = 0, scale = 0.35f;
      char anim[64] = "";
      if (at == std::string::npos || std::sscanf(arg.c_str() + at + 1, "%f,%f", &x, &y) != 2) {
        std::fprintf(stderr, "bad figure item %s\n", arg.c_str());
        return 1;
      }
      if (auto colon = arg.find(':', at); colon != std::string::npos)
        std::sscanf(arg.c_str() + colon + 1, "%63[^:]:%f:%f", anim, &t, &scale);
      engine::Node* fig = engine::Node::Create(arg.substr(1, at - 1));
      fig->SetLocalPosition({x, y, 0});
      fig->SetLocalScale({scale, std::abs(scale), 1});
      auto* sa = fig->AddComponent<engine::SkeletonAnimation>();
      sa->skeletonPath = arg.substr(1, at - 1);
      sa->SetSortingOrder(1000);
      sa->Initialize(true);
      if (!sa->Valid()) {
        std::fprintf(stderr, "%s: no skeleton\n", sa->skeletonPath.c_str());
        return 1;
      }
      if (anim[0]) {
        sa->State().SetAnimation(0, anim, true);
        sa->State().Update(t);
      }
      continue;
    }
    if (arg[0] == '$') {
      auto at = arg.find('@');
      float x = 0, y = 0, w = 1, h = 1;
      if (at == std::string::npos || std::sscanf(arg.c_str() + at + 1, "%f,%f,%f,%f", &x, &y, &w, &h) != 4) {
        std::fprintf(stderr, "bad picture item %s\n", arg.c_str());
        return 1;
      }
      engine::Node* pic = engine::Node::Create(arg.substr(1, at - 1));
      pic->SetLocalPosition({x, y, 0});
      auto* sr = pic->AddComponent<engine::SpriteRenderer>();
      sr->sprite = arg.substr(1, at - 1);
      sr->size = {w, h};
      continue;
    }
    if (arg[0] == '%') {
      auto& bg = cam->GetComponent<engine::Camera>()->backgroundColor;
      if (std::sscanf(arg.c_str() + 1, "%f,%f,%f", &bg.r, &bg.g, &bg.b) != 3) {
        std::fprintf(stderr, "bad background item %s\n", arg.c_str());
        return 1;
      }
      continue;
    }
    if (arg == "!areas") {
      areas = true;
      continue;
    }
    if (arg[0] == '*') {
      auto eq = arg.find('=');
      float r = 1, g = 1, b = 1;
      if (eq == std::string::npos || std::sscanf(arg.c_str() + eq + 1, "%f,%f,%f", &r, &g, &b) != 3) {
        std::fprintf(stderr, "bad material item %s\n", arg.c_str());
        return 1;
      }
      engine::Material::Named(arg.substr(1, eq - 1))->color = {r, g, b, 1};
      continue;
    }
    if (arg[0] == '+' || arg[0] == '-' || arg[0] == '=' || arg[0] == '~') {
      engine::Node* target = current ? current->Find(arg.substr(1)) : nullptr;
      if (!target) {
        std::fprintf(stderr, "no node %s\n", arg.c_str() + 1);
        return 1;
      }
      auto* sr = target->GetComponent<engine::SpriteRenderer>();
      if (arg[0] == '=' && sr) {
        sr->color = {1, 1, 1, 1};
      } else if (arg[0] == '~' && sr) {
        sr->SetEnabled(false);
      } else {
        target->SetActive(arg[0] == '+');
      }
      continue;
    }
    std::string path = arg.substr(0, arg.find_first_of("@^"));
    engine::Node* parent = nullptr;
    if (auto caret = arg.find('^'); caret != std::string::npos) {
      parent = current ? current->Find(arg.substr(caret + 1)) : nullptr;
      if (!parent) {
        std::fprintf(stderr, "no node %s\n", arg.c_str() + caret + 1);
        return 1;
      }
    }
    std::string error;
    auto tmpl = engine::Template::Load(path, &error);
    engine::Node* n = tmpl ? tmpl->Instantiate(parent, &error) : nullptr;
    if (!n) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
    if (!parent) current = n;
    if (auto at = arg.find('@'); at != std::string::npos) {
      float x = 0, y = 0;
      std::sscanf(arg.c_str() + at + 1, "%f,%f", &x, &y);
      n->SetLocalPosition({x, y, 0});
    }
  }
  engine::World::Get().Step(1 / 60.f);
  engine::FrameRenderer fr(nullptr);
  if (areas) engine::FrameRenderer::SetLayer("areas", 1000, DrawAreas);
  bool saved = fr.SaveScreenshot(argv[1]);
  // the scene goes before the process's statics do (a camera unlists itself from one)
  engine::World::Get().Reset();
  return saved ? 0 : 1;
}
