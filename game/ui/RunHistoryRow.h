#pragma once
// One ended run on the history page: stages passed, days, final subscribers, what it earned, when it ended.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace Vexalo::UI {

// A row of the history page, filled by the page; touching it opens the run's chart.
class RunHistoryRow : public Engine::Component {
    VEXALO_COMPONENT(RunHistoryRow, Engine::Component)

public:
    // Shows the run ranked `rank` (1 the best) as the history keeps it.
    void Fill(int rank, const nlohmann::ordered_json& run);
    // The row's button: the history page opens this run's chart.
    void Button_Open();

    // Which row of the page this is, from the top.
    int GetIndex() const { return m_index; }

private:
    int m_index = 0;
    // The run's place among the character's runs.
    Engine::Ref<Engine::Text> m_rankText;
    // "通過 2 關・20 天".
    Engine::Ref<Engine::Text> m_stagesText;
    // Subscribers at the run's end.
    Engine::Ref<Engine::Text> m_subsText;
    // Talent points, favorability and milestones earned.
    Engine::Ref<Engine::Text> m_earnedText;
    // When the run ended.
    Engine::Ref<Engine::Text> m_dateText;
    // The mark of a daily challenge's run, with its day.
    Engine::Ref<Engine::GameObject> m_challengeMark;
    Engine::Ref<Engine::Text> m_challengeText;
};

}  // namespace Vexalo::UI
