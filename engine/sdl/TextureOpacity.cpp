/*
 * Scans a surface's pixels once and records in the texture's SDL user data whether all are opaque,
 * so asking later costs one pointer comparison. The mark is the address of a private static, whose
 * value is not read; storing other user data on the texture erases it.
 */
#include "engine/sdl/TextureOpacity.h"

#include <cstddef>

namespace Engine {

namespace {

// The user data an opaque texture carries; any other value (none) means it may show what is under it.
int g_opaqueMark = 0;

bool EveryPixelOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (!SDL_ISPIXELFORMAT_ALPHA(format->format) && format->palette == nullptr) return true;
    // A surface that cannot be locked counts as see-through, so what lies under it is still drawn.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    const auto* rows = static_cast<const Uint8*>(surface->pixels);
    for (int y = 0; y < surface->h && opaque; ++y) {
        const Uint8* p = rows + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x, p += format->BytesPerPixel) {
            Uint32 pixel = 0;
            switch (format->BytesPerPixel) {
                case 1: pixel = *p; break;
                case 2: pixel = *reinterpret_cast<const Uint16*>(p); break;
                case 3:
                    pixel = static_cast<Uint32>(p[0]) | (static_cast<Uint32>(p[1]) << 8) |
                            (static_cast<Uint32>(p[2]) << 16);
                    break;
                default: pixel = *reinterpret_cast<const Uint32*>(p); break;
            }
            // With an alpha mask of 0xFF000000, pixel 0xFE123456 gives 0xFE000000, which differs
            // from the mask and ends the scan.
            bool full = (pixel & format->Amask) == format->Amask;
            // Palette formats have no alpha mask, so the test above passes for any index; the
            // alpha has to come from the palette entry.
            if (format->palette != nullptr) {
                Uint8 r = 0;
                Uint8 g = 0;
                Uint8 b = 0;
                Uint8 a = 0;
                SDL_GetRGBA(pixel, format, &r, &g, &b, &a);
                full = a == 255;
            }
            if (!full) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return opaque;
}

}  // namespace

void TextureOpacity::Mark(SDL_Texture* texture, SDL_Surface* surface) {
    if (texture == nullptr || surface == nullptr) return;
    // A colour key makes some pixels transparent whatever their alpha says.
    const bool keyed = SDL_HasColorKey(surface) == SDL_TRUE;
    // Writing null also clears an earlier mark when the texture is marked again from a see-through
    // surface.
    SDL_SetTextureUserData(texture, !keyed && EveryPixelOpaque(surface) ? &g_opaqueMark : nullptr);
}

bool TextureOpacity::IsOpaque(SDL_Texture* texture) {
    return texture != nullptr && SDL_GetTextureUserData(texture) == &g_opaqueMark;
}

}  // namespace Engine
