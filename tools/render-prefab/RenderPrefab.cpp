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
// The camera looks at (CAMX, CAMY) with SIZE as half the view height. Resource root: the shipped
// Resources/ next to the source tree, or $MALLTOWER_RESOURCES.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/anim/AnimComponents.h"
#include "platform/core/Node.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureSource.h"
#include "platform/resources/TextureCache.h"

int main(int argc, char** argv) {
  if (argc < 8) {
    std::fprintf(stderr, "usage: %s OUT.png WIDTH HEIGHT CAMX CAMY SIZE TEMPLATE[@X,Y]...\n", argv[0]);
    return 2;
  }
  const char* root = std::getenv("MALLTOWER_RESOURCES");
  engine::Resources::SetRoot(root ? root : MT_SOURCE_DIR "/Resources");
  engine::RegisterRenderComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterAnimComponents();
  engine::TextureSource::Install(&engine::TextureCache::Shared());
  engine::Screen::SetSize(std::atoi(argv[2]), std::atoi(argv[3]));
  engine::Node* cam = engine::Node::Create("MainCamera");
  cam->localPosition = {std::strtof(argv[4], nullptr), std::strtof(argv[5], nullptr), -10};
  cam->AddComponent<engine::Camera>()->orthographicSize = std::strtof(argv[6], nullptr);
  engine::Node* current = nullptr;
  for (int i = 7; i < argc; ++i) {
    std::string arg = argv[i];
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
      n->localPosition = {x, y, 0};
    }
  }
  engine::World::Get().Step(1 / 60.f);
  engine::FrameRenderer fr(nullptr);
  return fr.SaveScreenshot(argv[1]) ? 0 : 1;
}
