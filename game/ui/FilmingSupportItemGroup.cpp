/*
 * Keeps one support item chosen and carries the choice from the run to the film manager. Refresh
 * starts from the saved index and Select from a pressed item; both end in SelectItem, which
 * settles on an item, writes its index back to the run and passes it to SetSupportItem.
 */
#include "game/ui/FilmingSupportItemGroup.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/film/FilmManager.h"
#include "game/run/GameManager.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(FilmingSupportItemGroup, type.Field("m_items", &FilmingSupportItemGroup::m_items);
                        type.Handler("Select", &FilmingSupportItemGroup::Select))

void FilmingSupportItemGroup::Refresh() {
    for (const auto& item : m_items) {
        if (item) item->TryShow();
    }
    if (m_items.empty()) {
        Engine::Log::Error("[FilmingSupportItemGroup] " + Describe() + " has no support item");
        return;
    }
    int index = 0;
    // Without a run the index stays 0, so the first item is tried.
    if (const Data::GameData* game = Manager::GameManager::Instance().CurrentGame()) {
        index = game->SelectedFilmBudgetLimitItemIndex;
    }
    // With three items a saved index of 3 is already out of range, since the last is 2.
    if (index < 0 || index >= static_cast<int>(m_items.size())) {
        // A run saved with more items than the page has now: its choice is gone, the first item stands in.
        Engine::Log::Warning(fmt::format("[FilmingSupportItemGroup] No support item {0}; the first is chosen", index));
        index = 0;
    }
    SelectItem(m_items[static_cast<std::size_t>(index)].Get());
}

void FilmingSupportItemGroup::Select(FilmingSupportItem* item) {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    SelectItem(item);
}

void FilmingSupportItemGroup::SelectItem(FilmingSupportItem* item) {
    if (m_items.empty()) return;
    // The first item is taken without asking its TrySelect, so one refusal shows one message and
    // the fallback cannot be refused in turn.
    if (item == nullptr || !item->TrySelect()) item = m_items.front().Get();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        FilmingSupportItem* each = m_items[i].Get();
        if (each == nullptr) continue;
        if (each != item) {
            each->EnableButton(true);
            continue;
        }
        each->EnableButton(false);
        if (Data::GameData* game = Manager::GameManager::Instance().CurrentGame()) {
            game->SelectedFilmBudgetLimitItemIndex = static_cast<int>(i);
        }
        Manager::FilmManager::Instance().SetSupportItem(*each);
    }
}

}  // namespace Vexalo::UI
