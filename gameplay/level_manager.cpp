/*
 * Runs a level from its build to its end screen. LoadLevel puts up the environment and the pieces
 * and resets the counts; after that, launches arrive through BallReleased and hits through
 * BottleHitted. Each launch restarts a countdown in Update that ends in the check for a failed
 * level, while the last hit stores the result and leads through two timed steps to the complete
 * screen. The ball count, the balls used and the pause flag are static, shared with the sling.
 */
#include "gameplay/level_manager.h"

#include <string>
#include <utility>

#include "data/level_choice.h"
#include "data/level_selection_data.h"
#include "data/menu_manager_data.h"
#include "data/saturating.h"
#include "data/sling_controller_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/services.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/ui/text.h"
#include "gameplay/level_complete.h"
#include "gameplay/piece_hit.h"

using namespace engine;

// No theme has the number -1, so the LoadLevel below puts up an environment even for theme 0.
void LevelManager::Start() {
  instance = this;
  prevtheme = -1;
  asrc = GetObject()->GetComponent<AudioSource>();
  LoadLevel();
}

const std::vector<Prefab>* LevelManager::ThemeTemplates(int32_t theme) const {
  switch (theme) {
    case 0:
      return &themeid_0;
    case 1:
      return &themeid_1;
    case 2:
      return &themeid_2;
    default:
      return nullptr;
  }
}

// Goes through the const overload so that themes are mapped to their lists in one place.
std::vector<Prefab>* LevelManager::ThemeTemplates(int32_t theme) {
  return const_cast<std::vector<Prefab>*>(std::as_const(*this).ThemeTemplates(theme));
}

void LevelManager::LoadLevel() {
  if (!loadtemplate) return;
  // The level handed over (by the level selection, the next-level button, a
  // script or the app), read once for the whole build.
  const LevelChoice chosen = ChosenLevel();
  // Level selection and the next-level button keep it in range; a script
  // or a damaged caller may not, and a build must never index past the end.
  const std::vector<Prefab>* templates = ThemeTemplates(chosen.theme);
  // The null test must come first, as size() needs a list. A refused choice leaves the level in
  // play, its counts and `built_` as they were.
  if (!templates || chosen.level < 0 || chosen.level >= static_cast<int32_t>(templates->size())) {
    Log::Write("LoadLevel: no level " + std::to_string(chosen.level) + " in theme " +
               std::to_string(chosen.theme) + "; nothing built");
    return;
  }
  // The environment survives a change of level within its theme. A theme past the end of
  // `environments` leaves the old one standing and `prevtheme` unchanged.
  if (prevtheme != chosen.theme && chosen.theme < static_cast<int32_t>(environments.size())) {
    if (Object* old = loadedenvironment.Get()) RT().DestroyImmediate(old);
    loadedenvironment = RT().Instantiate(environments[static_cast<size_t>(chosen.theme)]);
    prevtheme = chosen.theme;
  }
  if (Object* old = loadedlevel.Get()) RT().DestroyImmediate(old);
  loadedlevel = RT().Instantiate((*templates)[static_cast<size_t>(chosen.level)]);
  built_ = chosen;

  // Indexing by theme needs no test here: ThemeTemplates returned a list, so the theme is 0, 1 or
  // 2.
  static const char* kPlayed[] = {"Theme1Played", "Theme2Played", "Theme3Played"};
  ClipPtr music = chosen.theme == 1 ? bg2 : bg1;
  if (AudioSource* src = asrc_ingame.Get()) {
    src->clip = music;
    src->loop = true;
    src->Play();
  }
  if (Services::analytics)
    Services::analytics->LogEvent(kPlayed[chosen.theme], {{"levelno", chosen.level + 1}});

  if (MeshRenderer* box = slingbox.Get();
      box && chosen.theme < static_cast<int32_t>(slingboxmat.size()))
    box->SetMaterial(slingboxmat[static_cast<size_t>(chosen.theme)]);

  hitcount = 0;
  if (Object* level = loadedlevel.Get())
    hitcount = static_cast<int32_t>(level->GetComponentsInChildren<PieceHit>().size());
  // One ball per piece and three spare: 5 pieces give 8 balls.
  SlingControllerData::ballcount = hitcount + 3;
  hitsdone = 0;
  ballsutilised = 0;
  lvlcomplete = false;
  UpdateBallCount();
  if (Text* label = levelno.Get()) label->SetText("Level-" + std::to_string(chosen.level + 1));
  ShowStrip(true);
  // Completion and ShowFail leave the pause on, and the sling ignores presses until it is lifted.
  onpause = false;
}

void LevelManager::ShowStrip(bool shown) {
  if (LevelManager* live = instance.Get())
    if (Object* strip = live->ingamestrip.Get()) strip->SetActive(shown);
}

void LevelManager::UpdateBallCount() {
  if (Text* label = ballleft.Get())
    label->SetText("Balls:" + std::to_string(SlingControllerData::ballcount));
}

// The 4 s run from the latest launch, so the last ball has time to hit before the level can fail.
// With launches at 0 s and 3 s, the check comes at 7 s.
void LevelManager::Update() {
  if (!checkon) return;
  checktimer += Time().deltaTime;
  if (checktimer >= 4.0f) {
    checkon = false;
    checktimer = 0;
    CheckForBalls();
    Log::Write("check act");
  }
}

// The last ball may have completed the level, and this check can come before the complete screen
// opens; `lvlcomplete` then keeps the fail screen away.
void LevelManager::CheckForBalls() {
  if (SlingControllerData::ballcount > 0) return;
  Log::Write(std::string("Out of balls.. iscomplete?") + (lvlcomplete ? "True" : "False"));
  if (!lvlcomplete) ShowFail();
}

void LevelManager::ShowFail() {
  onpause = true;
  if (Object* screen = levelfail.Get()) screen->SetActive(true);
}

void LevelManager::BottleHitted() {
  if (LevelManager* m = instance.Get()) m->OnTargetHit();
}

void LevelManager::OnTargetHit() {
  ++hitsdone;
  PlayBlast();
  if (hitsdone < hitcount) return;

  // The stars, the next level's unlock and the coins in one commit: a kill,
  // a quit or the back key during the celebration keeps them all.
  engine::PrefsTransaction deed;
  // For 5 pieces, up to 5 balls earn three stars, 6 to 8 earn two, and 9 or more earn one, which
  // takes extra balls from the level-fail screen. The tests on `stored` keep a poorer replay from
  // lowering an earlier result.
  int extra = static_cast<int>(ballsutilised) - hitcount;
  int stored = LevelSelectionData::GetStarsVal(currenttheme, currentlevelid);
  if (extra <= 0) {
    LevelSelectionData::SetStarsVal(currenttheme, currentlevelid, 3);
  } else if (extra <= 3) {
    if (stored <= 2) LevelSelectionData::SetStarsVal(currenttheme, currentlevelid, 2);
  } else if (stored <= 1) {
    LevelSelectionData::SetStarsVal(currenttheme, currentlevelid, 1);
  }
  lvlcomplete = true;
  // ShowBlastFx waits 2 s and then asks for ShowComplete after 2 more, which makes up the 4 s
  // before the screen opens.
  Invoke(SK_METHOD(LevelManager, ShowBlastFx), 2.0f);
  if (Services::analytics)
    Services::analytics->LogEvent("Theme" + std::to_string(currenttheme + 1) + "Completed",
                                  {{"levelno", currentlevelid + 1}});
  LevelSelectionData::SetUnlockLvlinTheme(currenttheme, currentlevelid + 1);
  // The stored count, the best so far, is what the star bonus follows.
  const int32_t stars = LevelSelectionData::GetStarsVal(currenttheme, currentlevelid);
  // 5 pieces with three stars stored pay 5 * 10 + 3 * 50 = 200, and a replay pays again.
  Coins(SaturatingAdd(Coins(), LevelComplete::Award(hitcount, stars)));
  onpause = true;
}

void LevelManager::ShowBlastFx() {
  if (Object* fx = paperblastfx.Get()) fx->SetActive(true);
  Invoke(SK_METHOD(LevelManager, ShowComplete), 2.0f);
}

void LevelManager::ShowComplete() {
  if (Object* fx = paperblastfx.Get()) fx->SetActive(false);
  if (Object* screen = levelcomplete.Get()) screen->SetActive(true);
}

// As a child of the level, the piece goes when the next build destroys that level.
void LevelManager::ExtractAnimHitPiece(Object* pice) {
  if (pice && loadedlevel) pice->SetParent(loadedlevel.Get(), true);
}

// The object may still be active from an earlier burst, so it is switched off first to make the
// effect start anew.
void LevelManager::EmitCoinsFx(Vec3 pos) {
  ParticleEmitter* fx = coinemitfx.Get();
  if (!fx) return;
  fx->GetObject()->SetActive(false);
  fx->GetObject()->SetActive(true);
  fx->GetTransform().SetPosition(pos);
}

// The sling calls this after taking the shot off `ballcount`, so the label shows what is left.
void LevelManager::BallReleased() {
  UpdateBallCount();
  checkon = true;
  checktimer = 0;
  PlaySling();
}

// PlayBlast leaves its varied pitch on this same source, so the pitch is put back to 1.
void LevelManager::PlaySling() {
  if (AudioSource* src = asrc.Get()) {
    src->clip = slingsnd;
    src->pitch = 1.0f;
    src->Play();
  }
}

void LevelManager::PlayBlast() {
  if (AudioSource* src = asrc.Get()) {
    src->clip = blast1snd;
    // A touch of pitch variation so no two shatters sound the same.
    src->pitch = Random::Range(0.92f, 1.08f);
    src->Play();
  }
}

void LevelManager::OnHomeClick() {
  MenuManagerData::currentid = menu_page::kMain;
  RT().LoadScene("Menu");
}

void LevelManager::Describe(FieldWriter& w) const {
  w.Field("slingboxmat", static_cast<int>(slingboxmat.size()));
  w.Field("environments", static_cast<int>(environments.size()));
  w.Field("slingbox", slingbox);
  w.Field("themeid_0", static_cast<int>(themeid_0.size()));
  w.Field("themeid_1", static_cast<int>(themeid_1.size()));
  w.Field("themeid_2", static_cast<int>(themeid_2.size()));
  w.Field("ballleft", ballleft);
  w.Field("levelno", levelno);
  w.Field("slingsnd", slingsnd ? slingsnd->Name() : std::string());
  w.Field("blast1snd", blast1snd ? blast1snd->Name() : std::string());
  w.Field("bg1", bg1 ? bg1->Name() : std::string());
  w.Field("bg2", bg2 ? bg2->Name() : std::string());
  w.Field("paperblastfx", paperblastfx);
  w.Field("coinemitfx", coinemitfx);
  w.Field("asrc", asrc);
  w.Field("asrc_ingame", asrc_ingame);
  w.Field("ingamestrip", ingamestrip);
  w.Field("levelcomplete", levelcomplete);
  w.Field("levelfail", levelfail);
  w.Field("loadtemplate", loadtemplate);
  w.Field("loadedlevel", loadedlevel);
  w.Field("loadedenvironment", loadedenvironment);
  w.Field("hitcount", hitcount);
  w.Field("hitsdone", hitsdone);
  w.Field("lvlcomplete", lvlcomplete);
  w.Field("checktimer", checktimer);
  w.Field("checkon", checkon);
}
