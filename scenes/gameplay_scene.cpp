// The GamePlay scene: camera and light, the sling with its ball and aim
// marker, the level manager with every field wired, the effects, and the
// interface (the in-game strip and the two end screens' objects).
#include "scenes/gameplay_scene.h"

#include "content/meshes/palettes.h"
#include "content/meshes/scenery.h"
#include "content/meshes/sling_model.h"
#include "content/sounds/sounds.h"
#include "data/themes.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/line_strip.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/ui/text.h"
#include "gameplay/aim_model.h"
#include "gameplay/level_manager.h"
#include "gameplay/pouch_look.h"
#include "gameplay/sling_controller.h"
#include "gameplay/view_fit.h"
#include "scenes/effects.h"
#include "scenes/gameplay_ui.h"
#include "scenes/level_catalog.h"
#include "scenes/level_watcher.h"

using namespace engine;
namespace meshes = content::meshes;
namespace sounds = content::sounds;

namespace scenes {

namespace {

// The world as the scenery expects it: the sling at the origin facing +Z,
// the camera behind and above it, the pieces 8 to 12 m ahead. The aim's ray
// starts at the camera, so its position is part of every recorded shot: the
// framing changes only its turn and its lens.
const Vec3 kCameraPosition{0, 2.55f, -3.1f};
// The main camera frames the pieces: a long lens on the play space 8 to 12 m
// ahead, so a bottle there stands over 80 px in a 720-line window, with room
// for pieces on carriers and stacks up to about 4 m.
const Vec3 kCameraLookAt{0, 1.5f, 10};
constexpr float kCameraFieldOfView = 25;
// The sling is drawn by a camera of its own over the main picture, as a
// first-person game draws the hands: seen through the long lens it would sit
// far below the frame. This one is level with the pouch and looks up, so the
// pouch, at rest or drawn, stays in the bottom strip of the window, below
// where any piece stands.
const Vec3 kSlingViewPosition{0, 1.9f, -3.1f};
const Vec3 kSlingViewLookAt{0, 6.28f, 10};
constexpr float kSlingFieldOfView = 44;
// The pieces stand within about 15 degrees of straight ahead; heard as the
// eye sees them they would barely leave the middle, so the stereo picture is
// twice as wide (sideways offsets doubled before they pan): a piece at the
// side of the play space sounds from well off to that side.
constexpr float kStereoWidth = 2;
// The aim marker lives on a plane in front of the sling; the drag moves it
// there and the camera ray through it picks the target.
const Vec3 kAimerStart{0, 2.3f, 2.5f};
// The pouch's ball sits a little up and into the cup, so it shows over the
// leather from behind.
const Vec3 kPouchBallOffset{0, 0.05f, 0.07f};

MeshRenderer* AddRenderer(Object* o, MeshPtr mesh, MaterialPtr material) {
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = std::move(material);
  return r;
}

// The scenery of a theme, with its light and the sky of the main camera.
Prefab EnvironmentPrefab(int theme) {
  return [theme](Object* parent) {
    Object* root = RT().CreateObject("Environment" + std::to_string(theme), parent);
    std::shared_ptr<const meshes::Scenery> scenery = meshes::BuildScenery(theme);
    for (const meshes::ScenePart& part : scenery->parts) {
      Object* o = RT().CreateObject(part.name, root);
      auto* r = AddRenderer(o, part.mesh, part.material);
      r->castShadows = part.material->castShadows;
      (void)part.transform;  // merged parts carry their pose in the vertices
    }
    const meshes::ThemePalette& pal = meshes::GetThemePalette(theme);
    Object* sun = RT().CreateObject("Sun", root);
    sun->GetTransform().SetRotation(LookRotation(pal.sunDirection));
    auto* light = sun->AddComponent<DirectionalLight>();
    light->color = pal.sunColor;
    light->intensity = pal.sunIntensity;
    light->ambientSky = pal.ambientSky;
    light->ambientGround = pal.ambientGround;
    if (Camera* cam = Camera::Main()) {
      cam->skyTop = pal.skyTop;
      cam->skyBottom = pal.skyBottom;
      cam->fogColor = pal.fog;
      cam->fogStart = pal.fogStart;
      cam->fogEnd = pal.fogEnd;
    }
    return root;
  };
}

Object* BuildCamera() {
  Object* o = RT().CreateObject("Main Camera");
  AudioListener::Follow(o);
  AudioListener::SetWidth(kStereoWidth);
  o->GetTransform().SetPosition(kCameraPosition);
  o->GetTransform().SetRotation(LookRotation(kCameraLookAt - kCameraPosition));
  auto* cam = o->AddComponent<Camera>();
  cam->isMain = true;
  cam->fieldOfView = kCameraFieldOfView;
  // And, as every camera, not the interface layer.
  cam->cullingMask &= ~((1u << kSlingLayer) | (1u << kAimLayer));

  Object* near = RT().CreateObject("Sling Camera");
  near->GetTransform().SetPosition(kSlingViewPosition);
  near->GetTransform().SetRotation(LookRotation(kSlingViewLookAt - kSlingViewPosition));
  auto* slingCam = near->AddComponent<Camera>();
  slingCam->fieldOfView = kSlingFieldOfView;
  slingCam->depth = 1;
  slingCam->clear = CameraClear::DepthOnly;
  slingCam->cullingMask = 1u << kSlingLayer;

  // The aim marker, seen as the main camera sees it (the aim's ray starts
  // there), over the sling's picture.
  Object* aimView = RT().CreateObject("Aim Camera", o);
  auto* aimCam = aimView->AddComponent<Camera>();
  aimCam->fieldOfView = kCameraFieldOfView;
  aimCam->depth = 2;
  aimCam->clear = CameraClear::DepthOnly;
  aimCam->cullingMask = 1u << kAimLayer;

  auto* fit = o->AddComponent<ViewFit>();
  fit->lenses = {
      {cam, kCameraFieldOfView}, {aimCam, kCameraFieldOfView}, {slingCam, kSlingFieldOfView}};
  return o;
}

// Everything of the sling but the ball it launches goes to the sling's layer.
// Its camera sees nothing else, so nothing there casts a shadow: a shadow
// pass of its own would cost a frame's worth of shadow map for the pouch.
void PutOnSlingLayer(Object* o) {
  o->SetLayer(kSlingLayer);
  if (auto* r = o->GetComponent<MeshRenderer>()) r->castShadows = false;
  for (int i = 0; i < o->ChildCount(); ++i) PutOnSlingLayer(o->GetChild(i));
}

struct SlingParts {
  SlingController* controller;
  MeshRenderer* box;
  Object* ball;
};

SlingParts BuildSling() {
  const meshes::SlingModel& model = meshes::BuildSling();
  Runtime& rt = RT();
  Object* sling = rt.CreateObject("Sling");
  auto* line = sling->AddComponent<LineStrip>(3);
  line->width = 0.035f;
  line->color = {0.25f, 0.13f, 0.08f, 1};
  AddRenderer(rt.CreateObject("Fork", sling), model.fork, meshes::WoodMaterial());
  Object* box = rt.CreateObject("Box", sling);
  auto* boxRenderer = AddRenderer(box, model.box, meshes::SlingBoxMaterial(0));
  Object* left = rt.CreateObject("TipLeft", sling);
  left->GetTransform().SetLocalPosition(model.leftTip);
  Object* right = rt.CreateObject("TipRight", sling);
  right->GetTransform().SetLocalPosition(model.rightTip);
  Object* pouch = rt.CreateObject("Pouch", sling);
  pouch->GetTransform().SetLocalPosition(model.centre);
  // What the player sees of the pouch stays when the pouch point is switched
  // off between shots: the leather, and a ball in it while the sling is loaded.
  Object* seat = rt.CreateObject("PouchSeat", sling);
  AddRenderer(seat, model.pouch, meshes::LeatherMaterial());
  Object* loaded = rt.CreateObject("PouchBall", seat);
  loaded->GetTransform().SetLocalPosition(kPouchBallOffset);
  AddRenderer(loaded, meshes::BuildBall(), meshes::BallMaterial());

  Object* ball = rt.CreateObject(SlingController::kBallName);
  ball->GetTransform().SetPosition(SlingController::kBallParking);
  AddRenderer(ball, meshes::BuildBall(), meshes::BallMaterial());
  auto* body = ball->AddComponent<RigidBody>(aim::kBallMass);
  body->SetKinematic(true);
  body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
  ball->AddComponent<SphereCollider>(meshes::kBallRadius);

  Object* aimer = rt.CreateObject("Aimer");
  aimer->SetLayer(kAimLayer);
  aimer->GetTransform().SetPosition(kAimerStart);
  aimer->GetTransform().SetLocalScale({0, 0, 1});
  auto* marker = AddRenderer(aimer, meshes::BuildAimMarker(), meshes::AimMarkerMaterial());
  marker->castShadows = false;

  auto* controller = sling->AddComponent<SlingController>();
  controller->points = {left, pouch, right};
  controller->aimer = aimer;
  controller->hitball = ball;
  auto* look = sling->AddComponent<PouchLook>();
  look->sling = controller;
  look->seat = seat;
  look->ball = loaded;
  PutOnSlingLayer(sling);
  return {controller, boxRenderer, ball};
}

Object* BuildGround() {
  // One wide static slab under the play space; the scenery draws the ground.
  Object* ground = RT().CreateObject("Ground");
  ground->GetTransform().SetPosition({0, -0.5f, 20});
  ground->AddComponent<BoxCollider>(Vec3{80, 1, 100});
  return ground;
}

}  // namespace

void WarmGamePlay(int theme) {
  WarmGameplayUi();
  meshes::BuildSling();
  meshes::BuildBall();
  meshes::BuildAimMarker();
  sounds::SlingTwang();
  sounds::GlassShatter(0);
  if (IsTheme(theme)) meshes::BuildScenery(theme);
}

void BuildGamePlayScene(const std::string& levelsDir, bool watchLevels) {
  Runtime& rt = RT();
  BuildCamera();
  BuildGround();
  SlingParts sling = BuildSling();

  Object* coins = rt.CreateObject("CoinFx");
  AddCoinBurst(coins);
  coins->SetActive(false);
  Object* confetti = rt.CreateObject("PaperBlastFx");
  confetti->GetTransform().SetPosition({0, 1.0f, 7});
  AddConfetti(confetti);
  confetti->SetActive(false);

  GameplayUi ui = BuildGameplayUi();

  Object* managerObject = rt.CreateObject("LevelManager");
  auto* effects = managerObject->AddComponent<AudioSource>();
  effects->volume = 1.0f;
  // Every effect the manager plays happens where the ball is: the twang as
  // it leaves the pouch, each shatter where it strikes its piece.
  effects->spatial = true;
  effects->soundsfrom = sling.ball;
  Object* musicObject = rt.CreateObject("Music", managerObject);
  auto* music = musicObject->AddComponent<AudioSource>();
  music->volume = 1.0f;

  auto* m = managerObject->AddComponent<LevelManager>();
  for (int theme = 0; theme < kThemeCount; ++theme) {
    m->slingboxmat.push_back(meshes::SlingBoxMaterial(theme));
    m->environments.push_back(EnvironmentPrefab(theme));
  }
  m->slingbox = sling.box;
  const LevelCatalog& catalog = LevelCatalog::Load(levelsDir);
  m->themeid_0 = catalog.Templates(0);
  m->themeid_1 = catalog.Templates(1);
  m->themeid_2 = catalog.Templates(2);
  m->ballleft = ui.ballleft;
  m->levelno = ui.levelno;
  m->slingsnd = sounds::SlingTwang();
  m->blast1snd = sounds::GlassShatter(0);
  m->bg1 = sounds::MusicLoop1();
  m->bg2 = sounds::MusicLoop2();
  m->paperblastfx = confetti;
  m->coinemitfx = coins->GetComponent<ParticleEmitter>();
  m->asrc_ingame = music;
  m->ingamestrip = ui.ingamestrip;
  m->levelcomplete = ui.levelcomplete;
  m->levelfail = ui.levelfail;
  m->loadtemplate = true;
  BindHomeButton(ui, m);
  if (watchLevels) managerObject->AddComponent<LevelWatcher>()->levelsDir = levelsDir;
}

}  // namespace scenes
