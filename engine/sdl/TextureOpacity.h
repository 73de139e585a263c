#pragma once
// Whether a texture covers everything under it: worked out once from the pixels it is made from, so the
// canvas renderer can leave out what a fully opaque picture hides.

#include <SDL.h>

namespace Engine {

// The opacity mark a texture carries from its making.
class TextureOpacity {
public:
    // Marks `texture` opaque when every pixel of `surface` (what it was made from) has full alpha.
    static void Mark(SDL_Texture* texture, SDL_Surface* surface);
    // Whether `texture` was marked opaque; false for a texture never marked.
    static bool IsOpaque(SDL_Texture* texture);
};

}  // namespace Engine
