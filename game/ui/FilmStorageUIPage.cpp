/*
 * Lists the run's waiting films as pooled rows grouped by type, and runs the panel that offers an
 * advert when a film can't be skipped otherwise. An accepted EnablePage leads to
 * UpdateAllFilmObjects, which hands back the old rows, sorts the run's own list and only then
 * fills new rows, because each row keeps a pointer into that list. The panel instead remembers a
 * copy of its film, and the advert's callback uses that copy to find the entry again.
 */
#include "game/ui/FilmStorageUIPage.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/GameObjectPoolManager.h"
#include "engine/Analytics.h"
#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/ads/AdvertisementManager.h"
#include "game/film/FilmManager.h"
#include "game/run/GameManager.h"
#include "game/ui/PageStack.h"
#include "game/ui/SoundEffectPlayer.h"
#include "game/ui/state/ManageFilmState.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(FilmStorageUIPage, type.Field("m_root", &FilmStorageUIPage::m_root);
                        type.Field("m_filmObjectRoot", &FilmStorageUIPage::m_filmObjectRoot);
                        type.Field("m_scrollGrid", &FilmStorageUIPage::m_scrollGrid);
                        type.Field("m_tempRemovedObjectRoot", &FilmStorageUIPage::m_tempRemovedObjectRoot);
                        type.Field("m_filmObjectSourcePath", &FilmStorageUIPage::m_filmObjectSourcePath);
                        type.Field("m_filmQuataNotEnoughPanel", &FilmStorageUIPage::m_filmQuataNotEnoughPanel);
                        type.Field("m_animator", &FilmStorageUIPage::m_animator);
                        type.Field("m_moveStateName", &FilmStorageUIPage::m_moveStateName);
                        type.Handler("ShowAD_ForceSkipDays", &FilmStorageUIPage::ShowAD_ForceSkipDays);
                        type.Handler("Button_CloseFilmNotEnoughPanel",
                                     &FilmStorageUIPage::Button_CloseFilmNotEnoughPanel);
                        type.Handler("Button_Close", &FilmStorageUIPage::Button_Close))

namespace {

using Sound = SoundEffectPlayer::DefaultSoundEffect;

}  // namespace

FilmStorageUIPage::FilmStorageUIPage()
    : m_currentManager(
          UIState::PageOwnership::ForClass<UIState::ManageFilmState>(UIState::PageOwnership::ClassTest::Always)) {}

// A page without a root counts as closed.
bool FilmStorageUIPage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

void FilmStorageUIPage::EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) {
    // A refused request returns before the panel, the page order or the rows are touched.
    if (!m_currentManager.Accept(manager, enable)) return;
    // The panel belongs to the page's visit: a film offered last time may have changed since.
    if (!enable) HideFilmNotEnoughPanel();
    if (enable) PageStack::ShowOnTop(GetGameObject());
    if (!m_root) {
        Engine::Log::Error("[FilmStorageUIPage] " + Describe() + " has no root to show or hide");
        return;
    }
    m_root->SetActive(enable);
    // Closing leaves the rows where they are; they go back to the pool at the next rebuild.
    if (!enable) return;
    if (m_animator) m_animator->Play(m_moveStateName);
    UpdateAllFilmObjects();
}

void FilmStorageUIPage::UpdateAllFilmObjects() {
    // Comes before the checks on the run, so a run with no waiting films ends with an empty page
    // instead of the previous rows.
    ClearFilmObject();
    Data::GameData* game = Manager::GameManager::Instance().CurrentGame();
    if (game == nullptr || !game->WaitingFilmDatas.has_value() || game->WaitingFilmDatas->empty()) return;

    // Films of one type sit together; the run keeps the sorted order. Equal types may come in any order.
    std::vector<Data::WaitingFilmData>& films = *game->WaitingFilmDatas;
    // Sorting moves films between entries: with types "b" and "a", entry 0 afterwards holds what
    // entry 1 held. A pointer or reference taken earlier may then name another film, so the rows
    // are filled after this. The comparison must stay a strict less-than, as std::sort requires.
    std::sort(films.begin(), films.end(),
              [](const Data::WaitingFilmData& a, const Data::WaitingFilmData& b) { return a.Type < b.Type; });

    // Iterates by reference because SetData keeps the address; a loop copy would leave the row
    // pointing at a dead local.
    for (Data::WaitingFilmData& film : films) {
        auto* row = OstrelGameCore::Static::GameObjectPoolManager::GetUseableObject<FilmObject>(m_filmObjectSourcePath);
        if (row == nullptr) {
            // The pool has logged why; the other films still get their rows.
            continue;
        }
        row->SetData(film);
        row->SetIcon(film.Type);
        Engine::RectTransform& transform = row->GetTransform();
        transform.SetParent(m_filmObjectRoot.Get());
        // Set after the change of parent, so the row ends at scale 1 whatever scale it arrived
        // with.
        transform.SetLocalScale({1.0f, 1.0f, 1.0f});
        m_filmObjects.emplace_back(row);
        // The grid gets the row's own rectangle, or its transform when it has none.
        // ClearFilmObject must make the same choice, or it would ask the grid to remove an item
        // that was never added.
        if (m_scrollGrid) m_scrollGrid->AddItem(row->RectTransform() != nullptr ? row->RectTransform() : &transform);
    }
    // One layout pass after the last row is enough, so it stays outside the loop.
    if (m_scrollGrid) m_scrollGrid->Sort();
}

void FilmStorageUIPage::ClearFilmObject() {
    for (const Engine::Ref<FilmObject>& ref : m_filmObjects) {
        FilmObject* row = ref.Get();
        // A row that no longer exists gives null here; it is skipped and its reference dropped
        // with the others below.
        if (row == nullptr) continue;
        row->GetTransform().SetParent(m_tempRemovedObjectRoot.Get());
        OstrelGameCore::Static::GameObjectPoolManager::Recycle(row);
        if (m_scrollGrid) {
            // The row is still used after Recycle, so this relies on recycling keeping the object
            // alive.
            m_scrollGrid->RemoveItem(row->RectTransform() != nullptr ? row->RectTransform() : &row->GetTransform());
        }
    }
    m_filmObjects.clear();
    if (m_scrollGrid) m_scrollGrid->Sort();
}

// Matches by address, so `data` must be an entry of the run's list; a copy, such as the film
// remembered for the panel, finds no row.
FilmObject* FilmStorageUIPage::GetFilmObjectByData(const Data::WaitingFilmData& data) const {
    for (const Engine::Ref<FilmObject>& ref : m_filmObjects) {
        if (FilmObject* row = ref.Get(); row != nullptr && row->Data() == &data) return row;
    }
    return nullptr;
}

std::vector<FilmObject*> FilmStorageUIPage::FilmObjects() const {
    std::vector<FilmObject*> rows;
    for (const Engine::Ref<FilmObject>& ref : m_filmObjects) {
        // Rows that no longer exist are left out, so the result can be shorter than the stored
        // list; the order is that of the sorted films.
        if (FilmObject* row = ref.Get()) rows.push_back(row);
    }
    return rows;
}

void FilmStorageUIPage::EnableFilmNotEnoughPanel(const Data::WaitingFilmData& data) {
    // Stored as a copy, so sorting the list or removing films does not affect it. A second call
    // replaces the film, and a later advert then counts for the newer one.
    m_currentSelectFilmData = data;
    if (m_filmQuataNotEnoughPanel) m_filmQuataNotEnoughPanel->SetActive(true);
}

bool FilmStorageUIPage::IsFilmNotEnoughPanelShown() const {
    return m_filmQuataNotEnoughPanel && m_filmQuataNotEnoughPanel->ActiveInHierarchy();
}

void FilmStorageUIPage::ShowAD_ForceSkipDays() {
    SoundEffectPlayer::PlayEffect(Sound::ButtonClick);
    // The callback may run after the page is gone, so it holds a Ref and checks it instead of
    // capturing `this`. The panel stays open and the film remembered until that callback runs.
    Engine::Ref<FilmStorageUIPage> self(this);
    Manager::AdvertisementManager::Instance().ShowAD(
        [self] {
            if (FilmStorageUIPage* page = self.Get()) page->OnADShown_ForceSkipDays();
        },
        nullptr);
}

void FilmStorageUIPage::OnADShown_ForceSkipDays() {
    Engine::Log::Info("LogEvent: OnADShown_ShowAD_ForceSkipDays");
    Engine::Analytics::LogEvent("OnADShown_ShowAD_ForceSkipDays");
    // The remembered film is found again by its record: the list may have been re-sorted or lost an uploaded
    // film since the panel opened, so no reference into it is kept across the advert.
    Data::GameData* game = Manager::GameManager::Instance().CurrentGame();
    Data::WaitingFilmData* film = nullptr;
    // Closing the panel or the page while the advert plays forgets the film, so the search is
    // skipped and the warning below says "no film".
    if (m_currentSelectFilmData.has_value() && game != nullptr && game->WaitingFilmDatas.has_value()) {
        auto& films = *game->WaitingFilmDatas;
        auto found = std::find_if(films.begin(), films.end(), [&](const Data::WaitingFilmData& w) {
            // Compares record contents through SameRecord instead of addresses, since the
            // remembered film is a copy. The first matching entry is taken.
            return w.SameRecord(*m_currentSelectFilmData);
        });
        if (found != films.end()) film = &*found;
    }
    if (film != nullptr) {
        // Passes the list's entry, not the remembered copy, so the skip acts on the run's own
        // film.
        Manager::FilmManager::Instance().ForceSkipDays(*film);
    } else {
        Engine::Log::Warning(
            fmt::format("[FilmStorageUIPage] {0} no longer waits; the advert skipped nothing",
                        m_currentSelectFilmData.has_value() ? m_currentSelectFilmData->Title : std::string("no film")));
    }
    // Has to come last: the search and the warning's title both read the remembered film, which
    // this resets. It runs whether or not the film was found.
    HideFilmNotEnoughPanel();
}

void FilmStorageUIPage::HideFilmNotEnoughPanel() {
    // Forgets the film even when no panel object is set, so a late advert callback can't act on an
    // offer already closed.
    m_currentSelectFilmData.reset();
    if (m_filmQuataNotEnoughPanel) m_filmQuataNotEnoughPanel->SetActive(false);
}

void FilmStorageUIPage::Button_CloseFilmNotEnoughPanel() {
    SoundEffectPlayer::PlayEffect(Sound::Cancel);
    HideFilmNotEnoughPanel();
}

void FilmStorageUIPage::Button_Close() {
    SoundEffectPlayer::PlayEffect(Sound::Cancel);
    // Nothing is hidden directly here; the page asks its owner to stop, and the hiding itself is
    // done in EnablePage.
    m_currentManager.StopOwner();
}

}  // namespace Vexalo::UI
