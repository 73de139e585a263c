/*
 * Lists the stored runs of one character, ranked, and opens the chart of the one pressed.
 * EnablePage picks a character and calls ShowCharacter, which reads the history afresh, keeps that
 * character's runs in m_runs, sorts them and fills the rows. Step goes through the same method to
 * change character. m_runs is the shared state: row i shows entry i, and OpenRow uses the same
 * position to find the run again, so its order must not change between filling and a press.
 */
#include "game/ui/RunHistoryUIPage.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/StringFormat.h"
#include "engine/TypeBuilder.h"
#include "game/progression/CharacterManager.h"
#include "game/run/GameManager.h"
#include "game/run/RunHistory.h"
#include "game/run/RunStory.h"
#include "game/ui/ChannelChartUIPage.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(RunHistoryUIPage, type.Field("m_root", &RunHistoryUIPage::m_root).Required();
                        type.Field("m_animator", &RunHistoryUIPage::m_animator);
                        type.Field("m_characterName", &RunHistoryUIPage::m_characterName);
                        type.Field("m_characterImage", &RunHistoryUIPage::m_characterImage);
                        type.Field("m_countText", &RunHistoryUIPage::m_countText);
                        type.Field("m_rows", &RunHistoryUIPage::m_rows);
                        type.Field("m_emptyNote", &RunHistoryUIPage::m_emptyNote);
                        type.Handler("Button_Close", &RunHistoryUIPage::Button_Close);
                        type.Handler("Button_PreviousCharacter", &RunHistoryUIPage::Button_PreviousCharacter);
                        type.Handler("Button_NextCharacter", &RunHistoryUIPage::Button_NextCharacter))

namespace {

constexpr const char* POP_STATE = "eu_pop_01";

}  // namespace

void RunHistoryUIPage::Start() {
    if (m_root) m_root->SetActive(false);
}

bool RunHistoryUIPage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

std::vector<int> RunHistoryUIPage::CharacterIDs() {
    std::vector<int> ids;
    for (const auto& row : Manager::CharacterManager::Instance().GetAllCharacterData()) {
        if (row) ids.push_back(row->ID);
    }
    return ids;
}

// The manager is ignored, so any caller may open or close the page, and Button_Close can pass
// null.
void RunHistoryUIPage::EnablePage(OstrelGameCore::Interface::Manager*, bool enable) {
    if (!m_root) {
        Engine::Log::Error("[RunHistoryUIPage] " + Describe() + " has no root to show or hide");
        return;
    }
    if (!enable) {
        m_root->SetActive(false);
        return;
    }
    // 0 stands for "no character found yet", which lets the history be read only when no run in
    // progress names one.
    int character = 0;
    if (const Data::GameData* game = Manager::GameManager::Instance().CurrentGame()) character = game->Character;
    if (character == 0) {
        const nlohmann::ordered_json history = RunHistory::Read();
        const auto runs = history.find("runs");
        if (runs != history.end() && runs->is_array() && !runs->empty()) {
            // The last array entry is taken as the latest run, so this relies on the history being
            // kept in the order the runs ended.
            character = runs->back().value("character", 0);
        }
    }
    const std::vector<int> ids = CharacterIDs();
    // An id that is not in the table gives way to the first one. With an empty table 0 is passed
    // on.
    if (std::find(ids.begin(), ids.end(), character) == ids.end()) character = ids.empty() ? 0 : ids.front();
    // The rows are filled before the root is shown, so the page does not open on the previous
    // character's runs.
    ShowCharacter(character);
    m_root->SetActive(true);
    if (m_animator) m_animator->Play(POP_STATE);
}

void RunHistoryUIPage::ShowCharacter(int characterID) {
    m_character = characterID;
    m_runs.clear();
    const nlohmann::ordered_json history = RunHistory::Read();
    if (const auto runs = history.find("runs"); runs != history.end() && runs->is_array()) {
        for (const auto& run : *runs) {
            // The run is copied, since the history is a local that ends with this call while the
            // rows and the chart need the run later.
            if (run.is_object() && run.value("character", 0) == characterID) m_runs.push_back(run);
        }
    }
    // Runs that compare as equal keep their stored order, so they do not swap places from one
    // opening to the next.
    std::stable_sort(m_runs.begin(), m_runs.end(), RunStory::Better);

    std::string name;
    for (const auto& row : Manager::CharacterManager::Instance().GetAllCharacterData()) {
        if (row && row->ID == characterID) name = row->Name;
    }
    if (m_characterName) m_characterName->SetText(name);
    if (m_characterImage) {
        // The sprite lookup takes a whole character record, but only the name is filled in here.
        // For an id without a row the name stays empty.
        Data::CharacterData character;
        character.Name = name;
        m_characterImage->SetSprite(Manager::CharacterManager::GetCharacterSprite(character));
    }
    if (m_countText) m_countText->SetText(Engine::StringFormat::Format("共 {0} 輪", static_cast<int>(m_runs.size())));
    if (m_emptyNote) m_emptyNote->SetActive(m_runs.empty());
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        RunHistoryRow* row = m_rows[i].Get();
        if (row == nullptr) continue;
        // With 3 runs and 5 rows, the rows at 0 to 2 get ranks 1 to 3 and the last two are hidden.
        // Runs beyond the last row are counted in the total but not listed.
        const bool shown = i < m_runs.size();
        row->GetGameObject().SetActive(shown);
        if (shown) row->Fill(static_cast<int>(i) + 1, m_runs[i]);
    }
}

void RunHistoryUIPage::OpenRow(int index) {
    if (index < 0 || index >= static_cast<int>(m_runs.size())) return;
    if (auto* chart = OstrelGameCore::Interface::Manager::GetPage<ChannelChartUIPage>())
        chart->ShowEnded(m_runs[static_cast<std::size_t>(index)]);
}

void RunHistoryUIPage::Step(int by) {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    const std::vector<int> ids = CharacterIDs();
    if (ids.empty()) return;
    const auto at = std::find(ids.begin(), ids.end(), m_character);
    const int count = static_cast<int>(ids.size());
    // A shown character that is not in the table counts as standing at position 0.
    const int here = at == ids.end() ? 0 : static_cast<int>(at - ids.begin());
    // In C++ the remainder of a negative number is negative, hence the added count. Stepping by -1
    // from position 0 of 3 gives -1, then 2, the last character; stepping by 1 from position 2
    // gives 0.
    ShowCharacter(ids[static_cast<std::size_t>(((here + by) % count + count) % count)]);
}

void RunHistoryUIPage::Button_PreviousCharacter() { Step(-1); }

void RunHistoryUIPage::Button_NextCharacter() { Step(1); }

void RunHistoryUIPage::Button_Close() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::Cancel);
    EnablePage(nullptr, false);
}

}  // namespace Vexalo::UI
