/*
 * Plays one looping clip at a time through a single audio source, whose mute flag doubles as the
 * music switch. Both Play overloads end in the clip version, which does nothing while muted; Stop
 * sets the flag, and Resume clears it and restarts the clip the source holds. Every path fetches
 * the source through Source, which logs when there is none.
 */
#include "game/ui/BGMPlayer.h"

#include <string>

#include "engine/Barrier.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/TypeBuilder.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(BGMPlayer, type.Field("m_startMenuBGM", &BGMPlayer::m_startMenuBGM);
                        type.Field("m_gamingBGM", &BGMPlayer::m_gamingBGM);
                        type.Field("m_audioSource", &BGMPlayer::m_audioSource))

BGMPlayer* BGMPlayer::Instance() { return Engine::SoleInstance<BGMPlayer>::Get(); }

void BGMPlayer::Awake() {
    if (!Engine::SoleInstance<BGMPlayer>::Claim(this)) {
        Engine::Destroy(this);
        return;
    }
}

void BGMPlayer::OnDestroy() { Engine::SoleInstance<BGMPlayer>::Release(this); }

void BGMPlayer::Play(DefaultBGM defaultBGM) {
    switch (defaultBGM) {
        case DefaultBGM::StartMenu: return Play(m_startMenuBGM);
        case DefaultBGM::Gaming: return Play(m_gamingBGM);
    }
    // A caller made up a piece the game does not have; the barrier around the caller reports it.
    throw Engine::NotImplementedError("BGMPlayer has no music " + std::to_string(static_cast<int>(defaultBGM)));
}

Engine::AudioSource* BGMPlayer::Source() const {
    Engine::AudioSource* source = m_audioSource.Get();
    if (source == nullptr) Engine::Log::Error("[BGMPlayer] " + Describe() + " has no audio source to play through");
    return source;
}

void BGMPlayer::Play(const Engine::AudioPath& audioClip) {
    Engine::AudioSource* source = Source();
    // A clip asked for while muted is not remembered: the source keeps its earlier clip, and
    // Resume restarts that one.
    if (source == nullptr || source->GetMute()) return;
    source->SetClip(audioClip);
    source->SetLoop(true);
    source->Play();
}

void BGMPlayer::Stop() {
    if (Engine::AudioSource* source = Source()) source->SetMute(true);
}

void BGMPlayer::Resume() {
    Engine::AudioSource* source = Source();
    if (source == nullptr) return;
    // The mute comes off before playing, since it is also what makes Play ignore requests.
    source->SetMute(false);
    source->SetLoop(true);
    source->Play();
}

}  // namespace Vexalo::UI
