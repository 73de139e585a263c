// Sound through SDL_mixer on SDL's silent device: opening (and falling back), playing, looping, muting,
// stopping, one channel per source, and clips that cannot be played.
#include "engine/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Application.h"
#include "engine/AudioBackend.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/World.h"
#include "tests/engine/TemporaryFolder.h"

namespace {

using Engine::AudioSource;
using Engine::LogLevel;
using Engine::SdlAudio;
using Engine::Testing::TemporaryFolder;

// A mono 16-bit WAV of a quiet tone lasting `milliseconds`.
std::string ToneWav(int milliseconds) {
    const std::uint32_t rate = 44100;
    // 50 ms gives 44100 * 50 / 1000 = 2205 samples, 4410 bytes of sound. The product is 32 bits
    // wide and would overflow beyond about 97 seconds.
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::string wav;
    // WAV numbers are stored lowest byte first: 44100, which is 0xAC44, goes out as 44 AC 00 00 in
    // four bytes.
    auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    wav += "RIFF";
    // The size counts what follows this field: 36 bytes of headers and the samples, so 4446 for a
    // 50 ms tone in a file of 4454 bytes.
    put(36 + samples * 2, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample. They must agree with
    // the rate and the mono 16-bit layout above.
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double wave = std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate);
        // The value goes through a signed 16-bit number first, because converting a negative
        // double straight to an unsigned type is undefined. -1 becomes 0xFFFF, as the format
        // expects.
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(wave * 2000.0)), 2);
    }
    return wav;
}

// SetUp leaves the backend closed, so that a test can change the driver or start capturing the log
// before it calls Open.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied at once, since the pointer from getenv may no longer hold after
        // setenv.
        if (const char* driver = std::getenv("SDL_AUDIODRIVER")) m_savedDriver = driver;
        // SDL reads this variable when its audio starts, so it has to be set before any test opens
        // the backend.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::create_directories(m_content.Path() / "sound");
        Engine::Application::SetContentPath(m_content.Path());
        TemporaryFolder::WriteFile(Sound("Blip.wav"), ToneWav(50));
        TemporaryFolder::WriteFile(Sound("Hum.wav"), ToneWav(50));
    }
    void TearDown() override {
        // The installed backend is a plain pointer to m_audio, so the engine is torn down while
        // the object still exists.
        Engine::ProcessState::TearDown();
        m_audio.reset();
        if (m_savedDriver) {
            setenv("SDL_AUDIODRIVER", m_savedDriver->c_str(), 1);
        } else {
            // A variable that was not set before is removed rather than left empty, so later tests
            // find the environment as it was.
            unsetenv("SDL_AUDIODRIVER");
        }
    }

    std::filesystem::path Sound(const std::string& name) const { return m_content.Path() / "sound" / name; }

    // Opens the backend and installs it, as the window build does at start.
    void Open() {
        m_audio = std::make_unique<SdlAudio>();
        // A failed assertion here leaves only this helper: the test goes on, with no backend
        // installed.
        ASSERT_TRUE(m_audio->Open());
        Engine::AudioBackend::SetCurrent(m_audio.get());
    }

    // The world holds the object, so the reference is good until that object is destroyed. Clips
    // are named without folder or extension: "Blip" is sound/Blip.wav.
    AudioSource& Source(const std::string& name, const std::string& clip, bool loop) {
        auto* source = Engine::GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetClip(Engine::AudioPath{clip});
        source->SetLoop(loop);
        return *source;
    }

    // Runs frames while the mixer plays on in its own thread.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::World::Instance().Tick(1.0f / 60.0f);
            // The mixer goes by real time, not by the tick's step, so this wait is what lets a
            // sound move on. Ten frames take at least 200 ms.
            SDL_Delay(20);
        }
    }

    TemporaryFolder m_content;
    std::unique_ptr<SdlAudio> m_audio;
    std::optional<std::string> m_savedDriver;
};

TEST_F(SdlAudioTest, OpensTheSilentDeviceWhenAskedFor) {
    // The capture starts before Open, so it would catch a line logged while opening. A silent
    // device that was asked for is no fallback and is not reported as one.
    Engine::LogCapture log;
    Open();
    EXPECT_TRUE(m_audio->IsOpen());
    EXPECT_TRUE(m_audio->IsSilent());
    EXPECT_FALSE(log.Contains("without sound"));
}

TEST_F(SdlAudioTest, FallsBackToSilenceWithOneInfoLineWhenTheDeviceCannotOpen) {
    // Replaces the driver set in SetUp; TearDown still puts back the one from before the test.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine::LogCapture log;
    Open();
    EXPECT_TRUE(m_audio->IsSilent());
    // The count over all levels shows that nothing else is logged, neither a warning nor an error.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Count("The game runs without sound", LogLevel::Info), 1u);

    // Sound still starts and ends on the silent device.
    AudioSource& source = Source("Sfx", "Blip", false);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SdlAudioTest, ClipPlaysUntilItEndsAndIsLoadedOnce) {
    Open();
    AudioSource& source = Source("Sfx", "Blip", false);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GE(m_audio->ChannelOf(source), 0);

    // 50 ms of sound; allow the silent device plenty of time to get through it.
    for (int frame = 0; frame < 200 && source.IsPlaying(); ++frame) Frames(1);
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // The second Play has to reuse the clip loaded for the first.
    EXPECT_EQ(m_audio->LoadCount(), 1u);
}

TEST_F(SdlAudioTest, LoopKeepsPlayingThroughMuteUntilStopped) {
    Open();
    AudioSource& source = Source("Music", "Hum", true);
    source.Play();
    Frames(10);  // four times the clip's length
    EXPECT_TRUE(source.IsPlaying());

    const int channel = m_audio->ChannelOf(source);
    source.SetMute(true);
    // A volume of -1 only asks for the current one. Muting turns the channel down to 0 but leaves
    // it running, so the loop goes on from where it has got to.
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    Frames(2);
    EXPECT_TRUE(source.IsPlaying());
    source.SetMute(false);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(m_audio->IsPlaying(source));
}

TEST_F(SdlAudioTest, MuteRestoresTheVolumeTheClipWasPlayedAt) {
    Open();
    AudioSource& source = Source("Music", "Hum", true);
    // Calls the backend directly to start the clip at half volume and already muted. The channel
    // has to begin at 0 and yet remember the half.
    m_audio->Play(source, Sound("Hum.wav").string(), true, 0.5f, true);
    const int channel = m_audio->ChannelOf(source);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    EXPECT_TRUE(m_audio->IsPlaying(source));
    m_audio->SetMute(source, false);
    // MIX_MAX_VOLUME is 128, so 64 is expected; going back to full volume would be wrong here.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
}

TEST_F(SdlAudioTest, EachSourceHasItsOwnChannelAndAFreedOneIsReused) {
    Open();
    // Both clips loop, so neither can end by itself and give up its channel while the test runs.
    AudioSource& music = Source("Music", "Hum", true);
    AudioSource& effect = Source("Sfx", "Blip", true);
    music.Play();
    effect.Play();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_NE(m_audio->ChannelOf(music), m_audio->ChannelOf(effect));

    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());

    // A destroyed source gives its channel back; the next new source gets it and the first plays on.
    const int freed = m_audio->ChannelOf(effect);
    // Started again so that the source is destroyed in the middle of a sound, not after it was
    // stopped.
    effect.Play();
    Engine::GameObject* gone = Engine::World::Instance().Find("Sfx");
    ASSERT_NE(gone, nullptr);
    // The effect reference must not be used from here on. The frame that follows lets the removal
    // take effect before another source asks for a channel.
    Engine::Destroy(gone);
    Frames(1);
    AudioSource& next = Source("Next", "Blip", false);
    next.Play();
    EXPECT_EQ(m_audio->ChannelOf(next), freed);
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(SdlAudioTest, ManySourcesGrowTheMixersChannels) {
    Open();
    // An argument of -1 asks for the number of channels without changing it.
    const int before = Mix_AllocateChannels(-1);
    for (int i = 0; i < before + 4; ++i) Source("Sfx" + std::to_string(i), "Hum", true).Play();
    EXPECT_GE(Mix_AllocateChannels(-1), before + 4);
    // With 8 channels at first, 12 looping sources must all be heard at once: none may be refused
    // or take over another's channel.
    EXPECT_EQ(Mix_Playing(-1), before + 4);
}

TEST_F(SdlAudioTest, ClipThatCannotBePlayedIsLoggedAndCutsOffTheOldSound) {
    Open();
    // The file exists but holds no sound, unlike "Nowhere" below, which has no file at all. Both
    // have to end in silence and a warning.
    TemporaryFolder::WriteFile(Sound("Broken.wav"), "not a sound");
    AudioSource& source = Source("Sfx", "Hum", true);
    source.Play();
    ASSERT_TRUE(source.IsPlaying());

    Engine::LogCapture log;
    source.SetClip(Engine::AudioPath{"Broken"});
    source.Play();
    // Played twice on purpose: the second failure must not add another warning for the same file.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Count(Sound("Broken.wav").string(), LogLevel::Warning), 1u);

    source.SetClip(Engine::AudioPath{"Nowhere"});
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains("Nowhere", LogLevel::Warning));
}

TEST_F(SdlAudioTest, TeardownClosesTheDeviceAndUninstallsTheBackend) {
    Open();
    Source("Music", "Hum", true).Play();
    // Called while a loop is still playing. The fixture's TearDown calls it once more afterwards,
    // so it has to bear being run twice.
    Engine::ProcessState::TearDown();
    EXPECT_FALSE(m_audio->IsOpen());
    EXPECT_EQ(Engine::AudioBackend::Current(), nullptr);
    // SDL counts how often a subsystem is started, so 0 shows that each start of the audio has
    // been matched by a stop.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    // It opens again afterwards, as the next test case's fresh start needs.
    EXPECT_TRUE(m_audio->Open());
}

}  // namespace
