#pragma once
// The history of ended runs, one character at a time, the best run first: what each passed, reached and earned.

#include <vector>

#include <nlohmann/json.hpp>

#include "core/UIView.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/ui/RunHistoryRow.h"

namespace Vexalo::UI {

// The history page. It has no owner: the title page and the chart page open it.
class RunHistoryUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(RunHistoryUIPage, OstrelGameCore::Interface::UIView)

public:
    // Whether the page is showing.
    bool IsEnabled() const override;
    // Opens the page on the character of the run in progress, else of the run ended last, else the first; or
    // closes it.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;
    // Shows the runs of a character of the character table.
    void ShowCharacter(int characterID);
    // Opens the chart of the run shown in row `index`, over this page.
    void OpenRow(int index);

    // The close button.
    void Button_Close();
    // The character switch: the previous and the next character of the table, round in a circle.
    void Button_PreviousCharacter();
    void Button_NextCharacter();

    // The character shown, and its runs as the rows show them, best first.
    int Character() const { return m_character; }
    const std::vector<nlohmann::ordered_json>& Runs() const { return m_runs; }

protected:
    // The page is closed until it is opened.
    void Start() override;

private:
    // The character table's ids, in table order.
    static std::vector<int> CharacterIDs();
    // Shows the character `by` places on in the table, round in a circle.
    void Step(int by);

    // The page's visible part, and its card's entry motion.
    Engine::Ref<Engine::GameObject> m_root;
    Engine::Ref<Engine::Animator> m_animator;
    // The character shown: name and portrait, and how many runs it has.
    Engine::Ref<Engine::Text> m_characterName;
    Engine::Ref<Engine::Image> m_characterImage;
    Engine::Ref<Engine::Text> m_countText;
    // The rows, from the top; the best runs fill them.
    std::vector<Engine::Ref<RunHistoryRow>> m_rows;
    // Shown when the character has no ended run.
    Engine::Ref<Engine::GameObject> m_emptyNote;

    // The character shown and its runs, best first.
    int m_character = 0;
    std::vector<nlohmann::ordered_json> m_runs;
};

}  // namespace Vexalo::UI
