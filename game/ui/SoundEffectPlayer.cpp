/*
 * Maps named sounds to clips and plays them through a single audio source. Callers reach the
 * player through Instance or the static PlayEffect; the named Play picks a clip and hands it to
 * the clip overload, where muting and missing sources are dealt with. Awake claims the shared
 * instance and OnDestroy releases it.
 */
#include "game/ui/SoundEffectPlayer.h"

#include <string>

#include "engine/Barrier.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/TypeBuilder.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(
    SoundEffectPlayer, type.Field("m_buttonClick", &SoundEffectPlayer::m_buttonClick);
    type.Field("m_confirm", &SoundEffectPlayer::m_confirm); type.Field("m_cancel", &SoundEffectPlayer::m_cancel);
    type.Field("m_film", &SoundEffectPlayer::m_film); type.Field("m_eventShowUp", &SoundEffectPlayer::m_eventShowUp);
    type.Field("m_mail", &SoundEffectPlayer::m_mail); type.Field("m_partTime", &SoundEffectPlayer::m_partTime);
    type.Field("m_doubleOnEnd", &SoundEffectPlayer::m_doubleOnEnd);
    type.Field("m_changeDay", &SoundEffectPlayer::m_changeDay); type.Field("m_hotFilm", &SoundEffectPlayer::m_hotFilm);
    type.Field("m_downFilm", &SoundEffectPlayer::m_downFilm); type.Field("mute", &SoundEffectPlayer::mute);
    type.Field("m_audioSource", &SoundEffectPlayer::m_audioSource))

SoundEffectPlayer* SoundEffectPlayer::Instance() { return Engine::SoleInstance<SoundEffectPlayer>::Get(); }

// Without a player the request is dropped silently; callers that want a warning test Instance
// themselves.
void SoundEffectPlayer::PlayEffect(DefaultSoundEffect defaultSoundEffect) {
    if (SoundEffectPlayer* player = Instance()) player->Play(defaultSoundEffect);
}

void SoundEffectPlayer::Awake() {
    // A failed claim means another player already holds the instance. Only this component is
    // destroyed, not its game object.
    if (!Engine::SoleInstance<SoundEffectPlayer>::Claim(this)) {
        Engine::Destroy(this);
        return;
    }
}

void SoundEffectPlayer::OnDestroy() { Engine::SoleInstance<SoundEffectPlayer>::Release(this); }

void SoundEffectPlayer::Play(DefaultSoundEffect defaultSoundEffect) {
    // The switch has no default, so a value such as 11 matches no case and reaches the throw
    // below. A new sound needs an enum value, a clip field, its registration and a case here.
    switch (defaultSoundEffect) {
        case DefaultSoundEffect::ButtonClick: return Play(m_buttonClick);
        case DefaultSoundEffect::Confirm: return Play(m_confirm);
        case DefaultSoundEffect::Cancel: return Play(m_cancel);
        case DefaultSoundEffect::Film: return Play(m_film);
        case DefaultSoundEffect::EventShowUp: return Play(m_eventShowUp);
        case DefaultSoundEffect::Mail: return Play(m_mail);
        case DefaultSoundEffect::PartTime: return Play(m_partTime);
        case DefaultSoundEffect::DoubleOnEnded: return Play(m_doubleOnEnd);
        case DefaultSoundEffect::ChangeDay: return Play(m_changeDay);
        case DefaultSoundEffect::HotFilm: return Play(m_hotFilm);
        case DefaultSoundEffect::DownFilm: return Play(m_downFilm);
    }
    // A caller made up a sound the game does not have; the barrier around the caller reports it.
    throw Engine::NotImplementedError("SoundEffectPlayer has no sound effect " +
                                      std::to_string(static_cast<int>(defaultSoundEffect)));
}

void SoundEffectPlayer::Play(const Engine::AudioPath& audioClip) {
    // Tested before the source, so an empty clip or a muted player logs no error. The flag is read
    // only when an effect is about to start; setting it does not itself touch the source.
    if (audioClip.Empty() || mute) return;
    Engine::AudioSource* source = m_audioSource.Get();
    if (source == nullptr) {
        Engine::Log::Error("[SoundEffectPlayer] " + Describe() + " has no audio source to play through");
        return;
    }
    source->SetClip(audioClip);
    // Set on every play, so an effect sounds once even if the source was configured to loop.
    source->SetLoop(false);
    source->Play();
}

}  // namespace Vexalo::UI
