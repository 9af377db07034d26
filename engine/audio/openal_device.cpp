// Opening OpenAL: the default device, or the wave writer set up through a
// config file of our own, and the fall-back to the null backend.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "engine/audio/openal_backend.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// OpenAL Soft reads its configuration at its first use in a process and never
// again, so the wave writer's file can only be chosen before that.
bool g_openALUsed = false;
std::string g_waveFile;

// `what` names the device for the log line of a failure.
std::unique_ptr<AudioBackend> Open(const char* name, const std::string& what) {
  g_openALUsed = true;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Log::Tell("audio: cannot open " + what + "; playing on without sound");
    return AudioBackend::CreateNull();
  }
  // OpenAL Soft sets aside mixing state for 256 voices with effect sends by
  // default, megabytes the game never uses: ask for the voices the backend
  // can play at once, all mono or stereo, and no effect sends.
  const ALCint attributes[] = {ALC_MONO_SOURCES,
                               static_cast<ALCint>(OpenALBackend::kMaxVoices),
                               ALC_STEREO_SOURCES,
                               static_cast<ALCint>(OpenALBackend::kMaxVoices),
                               ALC_MAX_AUXILIARY_SENDS,
                               0,
                               0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    Log::Tell("audio: " + what + " opened but gave no context; playing on without sound");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return AudioBackend::CreateNull();
  }
  return std::make_unique<OpenALBackend>(device, context, name);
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
  std::string config = (std::filesystem::temp_directory_path() / "skarnel-alsoft-XXXXXX").string();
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
