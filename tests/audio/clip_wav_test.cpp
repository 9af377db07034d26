// Clips and WAV files: the shapes a clip accepts, and files written and read
// back, including the unfinished header OpenAL's writer leaves while running.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_file.h"

using engine::AudioClip;

namespace {

// The random seed in the name is the same for all tests of one run, so each test passes a file
// name of its own; the caller also removes the file.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("skarnel-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           name))
      .string();
}

TEST(AudioClip, RejectsShapesItCannotPlayAndSaysWhich) {
  struct Case {
    int channels, rate;
    size_t samples;
    const char* says;
  };
  // Each case breaks a single rule. Six samples divide evenly by three channels, so only the
  // channel count can be refused there, and five samples in stereo leave half a frame over.
  for (Case c : {Case{0, 44100, 4, "0 channels"}, Case{3, 44100, 6, "3 channels"},
                 Case{1, 0, 4, "sample rate 0"}, Case{2, 44100, 5, "5 samples"}}) {
    try {
      AudioClip::FromInt16("boing", c.channels, c.rate, std::vector<int16_t>(c.samples));
      // ADD_FAILURE records the failure and carries on, so the remaining shapes are still tried.
      ADD_FAILURE() << c.says << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("'boing'"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  // 44100 floats over 2 channels are 22050 frames, which at 22050 Hz last exactly one second.
  auto stereo = AudioClip::FromFloat("st", 2, 22050, std::vector<float>(size_t{22050} * 2));
  EXPECT_EQ(stereo->FrameCount(), 22050u);
  EXPECT_DOUBLE_EQ(stereo->Length(), 1.0);
}

TEST(WavFile, RoundTripsBothFormats) {
  auto pcm = AudioClip::FromInt16("pcm", 1, 44100, {0, 1, -1, 32767, -32768, 1234});
  // These floats are exact in binary, so the round trip can be compared for equality, with no
  // tolerance.
  auto flt = AudioClip::FromFloat("flt", 2, 48000, {0.f, 0.5f, -0.25f, 1.f});
  for (const auto& clip : {pcm, flt}) {
    std::string path = TempPath(clip->Name() + ".wav");
    engine::WriteWav(path, *clip);
    auto back = engine::ReadWav(path);
    std::filesystem::remove(path);
    EXPECT_EQ(back->Channels(), clip->Channels());
    EXPECT_EQ(back->SampleRate(), clip->SampleRate());
    EXPECT_EQ(back->SampleFormat(), clip->SampleFormat());
    EXPECT_EQ(back->Int16Samples(), clip->Int16Samples());
    EXPECT_EQ(back->FloatSamples(), clip->FloatSamples());
  }
}

TEST(WavFile, DataSizeLeftAtZeroReadsToTheEnd) {
  std::string path = TempPath("open.wav");
  engine::WriteWav(path, *AudioClip::FromInt16("x", 1, 44100, {5, 6, 7, 8}));
  {
    // Opening for both reading and writing keeps the file's content, where writing alone would
    // empty it. The inner scope closes the stream, so the patch is on disk before ReadWav opens
    // the file.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // Offset 40 rests on WriteWav putting a 16-byte format chunk first: 12 bytes of RIFF header, 8
    // + 16 of format chunk and 4 of the data chunk's id.
    f.seekp(40);  // the data chunk's size
    f.write("\0\0\0\0", 4);
  }
  auto back = engine::ReadWav(path);
  std::filesystem::remove(path);
  EXPECT_EQ(back->Int16Samples(), (std::vector<int16_t>{5, 6, 7, 8}));
}

TEST(WavFile, ReadingSomethingElseSaysWhatAndWhere) {
  std::string path = TempPath("not.wav");
  // The temporary stream is closed at the end of this statement, so the text is written out before
  // the read.
  std::ofstream(path) << "hello, this is not audio";
  try {
    engine::ReadWav(path);
    ADD_FAILURE() << "read a text file as audio";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("not a RIFF/WAVE"), std::string::npos);
  }
  std::filesystem::remove(path);
  // With the file gone, the same path now covers the failure to open, which must throw the same
  // type.
  EXPECT_THROW(engine::ReadWav(path), std::runtime_error);
}

}  // namespace
