/*
 * Plays one comic at a time as a coroutine driven by two shared counters: the panel index and the
 * number of presses. StartShowComic sets the state and starts the coroutine, which fades in a
 * panel, waits for the press count to change and steps the index. DisableComic acts only once that
 * index has passed the last panel, then resets the page and runs the stored callback.
 */
#include "game/ui/OpeningUIPage.h"

#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/TypeBuilder.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(OpeningUIPage, type.Field("m_comics", &OpeningUIPage::m_comics);
                        type.Field("m_fadeOutTime", &OpeningUIPage::m_fadeOutTime);
                        type.Handler("DisableComic", &OpeningUIPage::DisableComic))

bool OpeningUIPage::IsEnabled() const { return m_currentComicID != -1; }

void OpeningUIPage::EnablePage(OstrelGameCore::Interface::Manager*, bool) {}

void OpeningUIPage::StartShowComic(int characterID, std::function<void()> onComicShown) {
    if (m_currentComicID != -1) return;
    if (characterID < 0 || characterID >= static_cast<int>(m_comics.size())) {
        Engine::Log::Warning("No Comics: " + std::to_string(characterID));
        if (onComicShown) onComicShown();
        return;
    }
    m_currentComicID = characterID;
    GetGameObject().SetActive(true);
    if (Engine::GameObject* root = m_comics[characterID].root.Get()) root->SetActive(true);
    m_currentCrsID = 0;
    m_onComicShown = std::move(onComicShown);
    StartCoroutine(IEShowCrs());
}

Engine::Routine OpeningUIPage::IEShowCrs() {
    while (m_currentComicID != -1 && m_currentCrsID < static_cast<int>(m_comics[m_currentComicID].crs.size())) {
        // An unset panel draws nothing but still takes its fade time and its tap.
        Engine::Image* panel = m_comics[m_currentComicID].crs[m_currentCrsID].Get();
        if (panel != nullptr) {
            panel->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
            panel->GetGameObject().SetActive(true);
        }
        // One frame at the target rate is the game's fixed step.
        double step = Engine::Time::FrameDuration();
        // Alpha is elapsed over fade time: with a fade of 1 and a step of 0.25 it goes 0, 0.25,
        // 0.5, 0.75, 1. A fade time of zero skips the loop, and so the division.
        for (double elapsed = 0.0; m_fadeOutTime > 0.0f && elapsed <= m_fadeOutTime; elapsed += step) {
            if (panel != nullptr) panel->SetColor({1.0f, 1.0f, 1.0f, static_cast<float>(elapsed / m_fadeOutTime)});
            co_await Engine::WaitForSeconds{step};
        }
        // The steps need not land on the fade's end (nor is there a fade with no fade time): the panel rests
        // fully drawn.
        if (panel != nullptr) panel->SetColor(Engine::Color::White());
        // The count is read after the fade, so presses made during it do not move the comic on.
        int presses = m_pointerDowns;
        while (m_pointerDowns == presses) co_await Engine::NextFrame{};
        ++m_currentCrsID;
    }
}

void OpeningUIPage::OnPointerDown() { ++m_pointerDowns; }

void OpeningUIPage::DisableComic() {
    if (m_currentComicID == -1) return;
    OpeningComicObject& comic = m_comics[m_currentComicID];
    // With three panels, indexes 0 to 2 return here and 3 closes the comic.
    if (m_currentCrsID < static_cast<int>(comic.crs.size())) return;
    for (const auto& panel : comic.crs) {
        if (panel) panel->GetGameObject().SetActive(false);
    }
    if (comic.root) comic.root->SetActive(false);
    GetGameObject().SetActive(false);
    m_currentComicID = -1;
    // Moved out and cleared before the call, so a callback that starts another comic does not have
    // its new state overwritten.
    std::function<void()> onComicShown = std::move(m_onComicShown);
    m_onComicShown = nullptr;
    if (onComicShown) onComicShown();
}

}  // namespace Vexalo::UI
