#pragma once
// The film storage page: every film in production, sorted by type, each with its days left or its upload
// button, and the panel that offers an advert when skipping days needs more film quota than is left.

#include <optional>
#include <string>
#include <vector>

#include "core/ScrollGrid.h"
#include "core/UIView.h"
#include "engine/Animator.h"
#include "engine/Ref.h"
#include "game/data/WaitingFilmData.h"
#include "game/ui/FilmObject.h"
#include "game/ui/state/PageOwnership.h"

namespace Vexalo::UI {

// The film storage page, opened by a ManageFilmState; its close button stops that state. Its rows are pooled
// copies of the row template, rebuilt whenever it opens and whenever the film manager asks.
class FilmStorageUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(FilmStorageUIPage, OstrelGameCore::Interface::UIView)

public:
    // A page that only a film storage state may open and close.
    FilmStorageUIPage();

    // Whether the page is showing.
    bool IsEnabled() const override;
    // Opens the page for its state with its entry motion and fresh rows; closes it for its owner (the panel
    // goes with it).
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;

    // Rebuilds every row from the run's waiting films, which are sorted by type in place first.
    void UpdateAllFilmObjects();
    // Gives every row back to the pool.
    void ClearFilmObject();
    // The row showing exactly this entry of the run's waiting list; null when none does.
    FilmObject* GetFilmObjectByData(const Data::WaitingFilmData& data) const;
    // The rows shown, top to bottom.
    std::vector<FilmObject*> FilmObjects() const;
    // Remembers the film whose days could not be skipped for lack of quota and offers the advert for it.
    void EnableFilmNotEnoughPanel(const Data::WaitingFilmData& data);
    // Whether the not-enough-quota panel shows.
    bool IsFilmNotEnoughPanelShown() const;

    // The panel's advert button: a rewarded advert, whose reward skips the remembered film's days.
    void ShowAD_ForceSkipDays();
    // The panel's close button.
    void Button_CloseFilmNotEnoughPanel();
    // Closes the page by stopping its state.
    void Button_Close();

private:
    // The reward of the skip advert.
    void OnADShown_ForceSkipDays();
    // Hides the panel and forgets its film.
    void HideFilmNotEnoughPanel();

    // The whole page.
    Engine::Ref<Engine::GameObject> m_root;
    // The parent of the rows: the scroll view's content.
    Engine::Ref<Engine::RectTransform> m_filmObjectRoot;
    // Lays the rows out in a scrolling column.
    Engine::Ref<OstrelGameCore::Common::ScrollGrid> m_scrollGrid;
    // Where rows are parked when given back; inactive, so a parked row is neither drawn nor pressed.
    Engine::Ref<Engine::RectTransform> m_tempRemovedObjectRoot;
    // The pool name of the row template.
    std::string m_filmObjectSourcePath;
    // The panel offering an advert when the quota is short.
    Engine::Ref<Engine::GameObject> m_filmQuataNotEnoughPanel;
    // Plays the page's entry motion.
    Engine::Ref<Engine::Animator> m_animator;
    // The animator state of the entry motion.
    std::string m_moveStateName = "eu_move";
    // The film storage state the page is open for.
    UIState::PageOwnership m_currentManager;
    // The rows shown, top to bottom.
    std::vector<Engine::Ref<FilmObject>> m_filmObjects;
    // The film whose skip waits for the advert, as it was when the panel opened. Kept by value: the waiting
    // list is re-sorted and loses uploaded films meanwhile, so the reward finds the film again by its record.
    std::optional<Data::WaitingFilmData> m_currentSelectFilmData;
};

}  // namespace Vexalo::UI
