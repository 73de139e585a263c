#pragma once
// One row of the film storage page: a film in production with its days left or its upload button, its
// subscribers so far with the news arrows, and its skip button.

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/data/WaitingFilmData.h"

namespace Vexalo::UI {

// A pooled row. It points at its film in the run's waiting list; the storage page rebuilds every row whenever
// that list changes under it, and a row acts only while its film is still in the list.
class FilmObject : public Engine::Component {
    VEXALO_COMPONENT(FilmObject, Engine::Component)

public:
    // The row's rectangle, which the scroll grid lays out.
    Engine::RectTransform* RectTransform() const { return m_rect.Get(); }
    // The row's height.
    float Height() const;
    // The film the row shows; null before the first SetData.
    Data::WaitingFilmData* Data() const { return m_data; }

    // Shows `film` (an entry of the run's waiting list): its title, its days left and skip button or its upload
    // button, its subscribers in the news colour, and as many rising and falling arrows as the news gives
    // (all of them when the news gives more than the row has).
    void SetData(Data::WaitingFilmData& film);
    // The icon of the tuning's first film type named `type`; no icon when none is.
    void SetIcon(const std::string& type);
    // Whether some rising arrow shows.
    bool IsUp() const { return m_up; }
    // Whether some falling arrow shows.
    bool IsDown() const { return m_down; }

    // The upload button: uploads the film.
    void Upload();
    // The skip button: skips days of the film for film quota, or offers an advert when the quota is short.
    void SkipFilmDays();

private:
    // The row's film when it is still in the run's waiting list; null (logged) otherwise.
    Data::WaitingFilmData* LiveData() const;

    // The row's rectangle.
    Engine::Ref<Engine::RectTransform> m_rect;
    // The subscribers the film would bring now.
    Engine::Ref<Engine::Text> m_subCountText;
    // The film's title.
    Engine::Ref<Engine::Text> m_titleText;
    // The days left.
    Engine::Ref<Engine::Text> m_remainingDaysText;
    // The upload button, shown once the film is finished.
    Engine::Ref<Engine::GameObject> m_canUpLoadButton;
    // The days-left hint, shown while the film is in production.
    Engine::Ref<Engine::GameObject> m_remainingDaysHintObject;
    // The rising arrows, in the order they fill.
    std::vector<Engine::Ref<Engine::GameObject>> m_upIcons;
    // The falling arrows, in the order they fill.
    std::vector<Engine::Ref<Engine::GameObject>> m_downIcons;
    // The skip button, shown while the film is in production.
    Engine::Ref<Engine::Button> m_skipDaysButton;
    // The film type's icon.
    Engine::Ref<Engine::Image> m_filmIcon;
    // The film shown: an entry of the run's waiting list, valid until that list next changes (when the page
    // rebuilds its rows).
    Data::WaitingFilmData* m_data = nullptr;
    // Some rising arrow shows.
    bool m_up = false;
    // Some falling arrow shows.
    bool m_down = false;
};

}  // namespace Vexalo::UI
