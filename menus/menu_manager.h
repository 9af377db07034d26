// The page switcher of the menu scene: one page shown at a time, the page
// the scene opens on remembered across scene loads in `currentid`, the exit
// dialog laid over whatever page is shown, and the menu's click sound.
#pragma once

#include <vector>

#include "data/menu_manager_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
}

// The one sound id every page plays.
inline constexpr int kClickSound = 0;

class MenuManager : public engine::Behaviour, public MenuManagerData {
 public:
  SK_CLASS(MenuManager)

  // Set in the scene, in declaration order.
  std::vector<engine::ObjectRef> menupages;  // indexed by page number
  std::vector<engine::ClipPtr> soundfx;      // indexed by sound id
  engine::Ref<engine::AudioSource> audsrc;

  // Registers the switcher, hides every page and opens `currentid`.
  void Awake() override;
  // While enabled, the back key (the ads coordinator's `menuBack`) toggles
  // the exit dialog.
  void OnEnable() override;
  void OnDisable() override;

  // Shows page `id`, then hides the page shown before it.
  void OpenPage(int id);
  // Shows or hides the exit dialog over the current page.
  void ExitPage(bool isopen);
  // Whether the exit dialog is shown (and everything above it).
  bool ExitStatus() const;
  // Plays sound `id` on `audsrc`, cutting off a click still sounding.
  void PlayClip(int id);

  void Describe(engine::FieldWriter& w) const override;

  // PlayClip(kClickSound) on the switcher of the loaded menu scene.
  static void Click();
  // OpenPage on the switcher of the loaded menu scene.
  static void Open(int id);
};
