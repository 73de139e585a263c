/*
 * Turns one run's JSON record into the texts of a row, and passes a press on that row back to the
 * history page. The page calls Fill with a rank and a record, and small helpers read each key with
 * a fallback, so an absent or mistyped entry shows as 0 or as empty text. The row keeps no copy of
 * the run: a press hands over only m_index, and the page finds the run in its own sorted list.
 */
#include "game/ui/RunHistoryRow.h"

#include "core/Manager.h"
#include "engine/StringFormat.h"
#include "engine/TypeBuilder.h"
#include "game/ui/RunHistoryUIPage.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(RunHistoryRow, type.Field("m_index", &RunHistoryRow::m_index);
                        type.Field("m_rankText", &RunHistoryRow::m_rankText);
                        type.Field("m_stagesText", &RunHistoryRow::m_stagesText);
                        type.Field("m_subsText", &RunHistoryRow::m_subsText);
                        type.Field("m_earnedText", &RunHistoryRow::m_earnedText);
                        type.Field("m_dateText", &RunHistoryRow::m_dateText);
                        type.Field("m_challengeMark", &RunHistoryRow::m_challengeMark);
                        type.Field("m_challengeText", &RunHistoryRow::m_challengeText);
                        type.Handler("Button_Open", &RunHistoryRow::Button_Open))

namespace {

int IntOf(const nlohmann::ordered_json& run, const char* key) {
    const auto it = run.find(key);
    // A fractional number passes the test too and is cut towards zero: 3.7 gives 3.
    return it != run.end() && it->is_number() ? it->get<int>() : 0;
}

std::string TextOf(const nlohmann::ordered_json& run, const char* key) {
    const auto it = run.find(key);
    return it != run.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "2026-12-26T16:05:09Z" as the player reads it: "2026/12/26 16:05".
std::string WhenOf(const std::string& stamp) {
    // At least 16 characters are needed for the cut at 11 to yield a full "HH:MM". A stamp of
    // another shape, the empty one included, comes back unchanged. The time is shown as stored,
    // with no shift to the local zone.
    if (stamp.size() < 16 || stamp[10] != 'T') return stamp;
    std::string date = stamp.substr(0, 10);
    for (char& c : date) c = c == '-' ? '/' : c;
    return date + " " + stamp.substr(11, 5);
}

void Show(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

void RunHistoryRow::Fill(int rank, const nlohmann::ordered_json& run) {
    Show(m_rankText, std::to_string(rank));
    Show(m_stagesText,
         Engine::StringFormat::Format("通過 {0} 關・{1} 天", IntOf(run, "stagesPassed"), IntOf(run, "days")));
    Show(m_subsText, Engine::StringFormat::Format("訂閱 {0:N0}", IntOf(run, "subs")));
    const auto milestones = run.find("milestones");
    const int reached = milestones != run.end() && milestones->is_array() ? static_cast<int>(milestones->size()) : 0;
    Show(m_earnedText, Engine::StringFormat::Format("天賦點 +{0:N0}　好感度 +{1:N0}　里程碑 {2} 個",
                                                    IntOf(run, "talentPoints"), IntOf(run, "favorability"), reached));
    Show(m_dateText, WhenOf(TextOf(run, "endedAt")));
    const std::string challenge = TextOf(run, "challenge");
    // The mark and its text are written for ordinary runs too, because a row is refilled with
    // other runs and would otherwise keep an earlier challenge.
    if (m_challengeMark) m_challengeMark->SetActive(!challenge.empty());
    Show(m_challengeText, challenge.empty() ? std::string() : "每日挑戰 " + challenge);
}

void RunHistoryRow::Button_Open() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    // OpenRow takes this as a position counted from 0, so the row showing rank 1 needs m_index 0.
    // Fill does not set it.
    if (auto* page = OstrelGameCore::Interface::Manager::GetPage<RunHistoryUIPage>()) page->OpenRow(m_index);
}

}  // namespace Vexalo::UI
