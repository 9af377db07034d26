// Opening OpenAL: the default device, the loopback device, or the wave
// writer set up through a config file of our own, and the fall-back to the
// null backend.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/audio/openal_backend.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// OpenAL Soft reads its configuration at its first use in a process and never
// again, so the wave writer's file can only be chosen before that.
bool g_openALUsed = false;
std::string g_waveFile;

// A context on an open device, made current, and the backend over both;
// `what` names the device for the log line of a failure. `format` holds the
// loopback device's attributes of its output (empty for other devices), and
// `loopback` is what mixes it.
std::unique_ptr<AudioBackend> Start(ALCdevice* device, const char* name, const std::string& what,
                                    std::vector<ALCint> format,
                                    std::unique_ptr<LoopbackMix> loopback = nullptr) {
  // OpenAL Soft sets aside mixing state for 256 voices with effect sends by
  // default, megabytes the game never uses: ask for the voices the backend
  // can play at once, all mono or stereo, and no effect sends.
  std::vector<ALCint> attributes = std::move(format);
  const ALCint voices = static_cast<ALCint>(OpenALBackend::kMaxVoices);
  attributes.insert(attributes.end(), {ALC_MONO_SOURCES, voices, ALC_STEREO_SOURCES, voices});
  // The browser's OpenAL has no effect sends, and fails the context asked
  // for none.
  if (openal_extras::kEffectSendsAttribute != 0)
    attributes.insert(attributes.end(), {openal_extras::kEffectSendsAttribute, 0});
  attributes.push_back(0);
  ALCcontext* context = alcCreateContext(device, attributes.data());
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    Log::Tell("audio: " + what + " opened but gave no context; playing on without sound");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return AudioBackend::CreateNull();
  }
  return std::make_unique<OpenALBackend>(device, context, name, std::move(loopback));
}

std::unique_ptr<AudioBackend> Open(const char* name, const std::string& what) {
  g_openALUsed = true;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Log::Tell("audio: cannot open " + what + "; playing on without sound");
    return AudioBackend::CreateNull();
  }
  return Start(device, name, what, {});
}

// Sets an environment variable for the scope and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

std::unique_ptr<AudioBackend> AudioBackend::OpenDevice() {
  return Open("openal", "the default sound device");
}

std::unique_ptr<AudioBackend> AudioBackend::OpenLoopback(const std::string& path,
                                                         std::function<double()> clock) {
  if (path.empty()) throw std::invalid_argument("OpenLoopback: the WAV file path is empty");
  g_openALUsed = true;
  const std::string what = "OpenAL's loopback device for " + path;
  // An extension's entry points are looked up, not linked: an OpenAL
  // without it (the browser's) still runs the game, silently.
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  ALCdevice* device =
      alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_TRUE && open && supported && render
          ? open(nullptr)
          : nullptr;
  if (!device) {
    Log::Tell("audio: cannot open " + what + "; playing on without sound");
    return CreateNull();
  }
  // The same output as the wave writer's, so a mix reads the same from
  // either: 44.1 kHz stereo float (no dither, silence exactly zero), and
  // no HRTF whatever the user's OpenAL config asks for.
  if (supported(device, LoopbackMix::kRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
    alcCloseDevice(device);
    Log::Tell("audio: " + what + " cannot mix 44.1 kHz stereo float; playing on without sound");
    return CreateNull();
  }
  if (!clock) clock = GameClock;
  auto mix = std::make_unique<LoopbackMix>(device, render, path, std::move(clock));
  if (!mix->Error().empty()) {
    alcCloseDevice(device);
    Log::Tell("audio: " + mix->Error() + "; playing on without sound");
    return CreateNull();
  }
  return Start(device, "openal-loopback", what,
               {ALC_FREQUENCY, LoopbackMix::kRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_HRTF_SOFT, ALC_FALSE},
               std::move(mix));
}

std::unique_ptr<AudioBackend> AudioBackend::OpenWaveFile(const std::string& path) {
  if (path.empty()) throw std::invalid_argument("OpenWaveFile: the WAV file path is empty");
  if (path.find_first_of("$\r\n") != std::string::npos)
    throw std::invalid_argument("OpenWaveFile: '" + path +
                                "' holds '$' or a line break, which OpenAL's config cannot carry");
  std::string absolute = std::filesystem::absolute(path).string();
  if (g_openALUsed && absolute != g_waveFile) {
    Log::Tell(
        "audio: OpenAL is already in use in this process, so its wave writer cannot be "
        "pointed at " +
        absolute + "; playing on without sound");
    return CreateNull();
  }
  // The config goes to a file of our own, made anew under a name no one can
  // guess (mkstemp: created exclusively, mode 0600, never through a link).
  std::string config = (std::filesystem::temp_directory_path() / "alsoft-config-XXXXXX").string();
  int fd = mkstemp(config.data());
  FILE* out = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (!out) {
    if (fd >= 0) close(fd);
    Log::Tell("audio: cannot make a file for the OpenAL config in " +
              std::filesystem::temp_directory_path().string() + "; playing on without sound");
    return CreateNull();
  }
  // Float output needs no dither, so silence stays exactly zero.
  const std::string text =
      "[general]\n"
      "drivers = wave\n"
      "channels = stereo\n"
      "sample-type = float32\n"
      "frequency = 44100\n"
      "dither = false\n"
      "[wave]\n"
      "file = " +
      absolute + "\n";
  bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (std::fclose(out) != 0 || !written) {
    std::remove(config.c_str());
    Log::Tell("audio: cannot write the OpenAL config " + config + "; playing on without sound");
    return CreateNull();
  }
  g_waveFile = absolute;
  std::unique_ptr<AudioBackend> backend;
  {
    ScopedEnv drivers("ALSOFT_DRIVERS", "wave");
    ScopedEnv conf("ALSOFT_CONF", config);
    backend = Open("openal-wave", "OpenAL's wave writer for " + absolute);
  }
  std::remove(config.c_str());
  return backend;
}

}  // namespace engine
