#pragma once
// The music player: the title music and the run's music, looping, with the music switch's stop and resume.

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ResourcePath.h"

namespace Vexalo::UI {

// Plays one looping piece through its audio source; one player is in use for the whole process.
class BGMPlayer : public Engine::Component {
    VEXALO_COMPONENT(BGMPlayer, Engine::Component)

public:
    // The game's pieces of music.
    enum class DefaultBGM {
        StartMenu = 0,
        Gaming = 1,
    };

    // The player in use, or null before the scene holding one has loaded.
    static BGMPlayer* Instance();

    // Plays a named piece; throws NotImplementedError for a value that names no piece.
    void Play(DefaultBGM defaultBGM);
    // Puts a clip on the source and plays it from the start, looping; ignored while the music is stopped.
    void Play(const Engine::AudioPath& audioClip);
    // Silences the music and keeps its clip, so a later Play is ignored and Resume knows what to restart.
    void Stop();
    // Lets the music be heard again, restarting the clip last set from its beginning.
    void Resume();

protected:
    // The first player becomes the instance; a later one removes itself.
    void Awake() override;
    // Gives the instance up, so nothing plays through a destroyed player.
    void OnDestroy() override;

private:
    // The audio source, or null after logging that the content gave none.
    Engine::AudioSource* Source() const;

    // The music of the title page.
    Engine::AudioPath m_startMenuBGM;
    // The music of a run.
    Engine::AudioPath m_gamingBGM;
    // The source the music plays through; its mute flag is the music switch.
    Engine::Ref<Engine::AudioSource> m_audioSource;
};

}  // namespace Vexalo::UI
