#pragma once
// The player of the short sounds every page makes: clicks, confirmations and the game's cues.

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ResourcePath.h"

namespace Vexalo::UI {

// Plays one effect at a time through its audio source; one player is in use for the whole process.
class SoundEffectPlayer : public Engine::Component {
    VEXALO_COMPONENT(SoundEffectPlayer, Engine::Component)

public:
    // The game's named sounds; the numbers are part of the content (a value outside them is a programming error).
    enum class DefaultSoundEffect {
        ButtonClick = 0,
        Confirm = 1,
        Cancel = 2,
        Film = 3,
        EventShowUp = 4,
        Mail = 5,
        PartTime = 6,
        DoubleOnEnded = 7,
        ChangeDay = 8,
        HotFilm = 9,
        DownFilm = 10,
    };

    // The player in use, or null before the scene holding one has loaded.
    static SoundEffectPlayer* Instance();
    // Plays a named sound through the player in use; nothing in a scene without one (the plain test scenes).
    static void PlayEffect(DefaultSoundEffect defaultSoundEffect);

    // Plays the clip of a named sound; throws NotImplementedError for a value that names no sound.
    void Play(DefaultSoundEffect defaultSoundEffect);
    // Plays a clip once, cutting off the one playing; nothing when the clip is empty or the player is muted.
    void Play(const Engine::AudioPath& audioClip);

    // Silences every effect (the sound switch of the settings page); the music is not affected.
    bool mute = false;

protected:
    // The first player becomes the instance; a later one removes itself.
    void Awake() override;
    // Gives the instance up, so nothing plays through a destroyed player.
    void OnDestroy() override;

private:
    // One clip per named sound, in the order of DefaultSoundEffect.
    Engine::AudioPath m_buttonClick;
    Engine::AudioPath m_confirm;
    Engine::AudioPath m_cancel;
    Engine::AudioPath m_film;
    Engine::AudioPath m_eventShowUp;
    Engine::AudioPath m_mail;
    Engine::AudioPath m_partTime;
    Engine::AudioPath m_doubleOnEnd;
    Engine::AudioPath m_changeDay;
    Engine::AudioPath m_hotFilm;
    Engine::AudioPath m_downFilm;
    // The source every effect plays through.
    Engine::Ref<Engine::AudioSource> m_audioSource;
};

}  // namespace Vexalo::UI
