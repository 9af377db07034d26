// What a windowed start makes ahead on another thread (scenes::WarmGamePlay)
// must be what the GamePlay scene then puts on screen: a sprite or a scenery
// the warm-up misses is made again on the main thread, before the first frame.
#include <algorithm>

#include "content/meshes/scenery.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "play_fixture.h"
#include "scenes/gameplay_scene.h"
#include "scenes/gameplay_ui.h"

using namespace engine;

namespace {

using SceneWarmUp = PlayFixture;

template <class T>
bool Holds(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

TEST_F(SceneWarmUp, CoversEverySpriteOnTheInterfaceAndTheThemesScenery) {
  scenes::WarmGamePlay(1);
  const std::vector<SpritePtr> warmed = scenes::WarmGameplayUi();
  std::vector<MeshPtr> scenery;
  for (const auto& part : content::meshes::BuildScenery(1)->parts) scenery.push_back(part.mesh);
  Open(kOnePiece, /*theme=*/1);

  // The strip's canvas and the end screens' own.
  int sprites = 0;
  for (const char* canvas : {"GameUI", "LevelCompleteUI", "LevelFailUI"}) {
    Object* ui = Find(canvas);
    ASSERT_NE(ui, nullptr) << canvas;
    for (const Image* image : ui->GetComponentsInChildren<Image>(true)) {
      if (!image->sprite) continue;
      ++sprites;
      EXPECT_TRUE(Holds(warmed, image->sprite))
          << image->GetObject()->Path() << "'s sprite is not warmed";
    }
    for (const Button* button : ui->GetComponentsInChildren<Button>(true)) {
      if (button->pressedSprite) {
        EXPECT_TRUE(Holds(warmed, button->pressedSprite))
            << button->GetObject()->Path() << " pressed";
      }
    }
  }
  EXPECT_GT(sprites, 40) << "the end screens' sprites were not looked at";

  Object* environment = Find("Environment1");
  ASSERT_NE(environment, nullptr);
  for (const MeshRenderer* r : environment->GetComponentsInChildren<MeshRenderer>(true))
    EXPECT_TRUE(Holds(scenery, r->mesh)) << r->GetObject()->Name() << " was built again";
}

}  // namespace
