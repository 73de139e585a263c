#pragma once
// Fits a card's height to what it holds, so a short list never sits on a tall empty panel.

#include <vector>

#include "engine/RectTransform.h"

namespace Vexalo::UI {

// The fitting rule of the pages' cards: a card keeps its top and ends a margin below the lowest of its contents.
class CardFit {
public:
    // Sets `card`'s height so that it ends `bottomMargin` below the lowest bottom edge among `contents` (null
    // entries are skipped; with none, the card keeps only the margin). The contents must not move with the card's
    // height (laid out from its top, or outside it), and the card's pivot is at its top, so its top stays put.
    // Measured on the laid-out places, so contents still hidden (about to appear) count as well.
    static void ToContents(Engine::RectTransform& card, const std::vector<const Engine::RectTransform*>& contents,
                           float bottomMargin);
};

}  // namespace Vexalo::UI
