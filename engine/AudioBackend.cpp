#include "engine/AudioBackend.h"

namespace Engine {

namespace {

// Set once by the program that opens the sound device; not game state.
AudioBackend* g_backend = nullptr;

}  // namespace

AudioBackend* AudioBackend::Current() { return g_backend; }

void AudioBackend::SetCurrent(AudioBackend* backend) { g_backend = backend; }

}  // namespace Engine
