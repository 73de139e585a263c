/*
 * Pages through a list of help pages by switching their content objects and tinting their dots.
 * Opening goes through SwitchTo before the root is shown, and the two paging buttons check the
 * range themselves before calling it. All of them share m_currentIndex, which moves only when a
 * valid page is shown.
 */
#include "game/ui/TeachUIPage.h"

#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(TeachUIPage, type.Field("m_root", &TeachUIPage::m_root).Required();
                        type.Field("m_teachGroups", &TeachUIPage::m_teachGroups);
                        type.Field("m_enableGroupColor", &TeachUIPage::m_enableGroupColor);
                        type.Field("m_disableGroupColor", &TeachUIPage::m_disableGroupColor);
                        type.Field("m_currentIndex", &TeachUIPage::m_currentIndex);
                        type.Handler("Button_GoNext", &TeachUIPage::Button_GoNext);
                        type.Handler("Button_GoPrevious", &TeachUIPage::Button_GoPrevious);
                        type.Handler("Button_Close", &TeachUIPage::Button_Close))

void TeachUIPage::Start() {
    if (m_root) m_root->SetActive(false);
}

bool TeachUIPage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

void TeachUIPage::EnablePage(OstrelGameCore::Interface::Manager*, bool enable) {
    if (!m_root) {
        Engine::Log::Error("[TeachUIPage] " + Describe() + " has no root to show or hide");
        return;
    }
    // The first page is picked while the root is still hidden, so the page left open last time
    // doesn't show first.
    if (enable) SwitchTo(0);
    m_root->SetActive(enable);
}

void TeachUIPage::SwitchTo(int index) {
    for (const TeachGroup& group : m_teachGroups) {
        if (Engine::GameObject* content = group.GetTeachObj()) content->SetActive(false);
        if (Engine::Image* dot = group.GetPointObj()) dot->SetColor(m_disableGroupColor);
    }
    // By now every page is hidden and every dot dimmed. An index out of range, or an empty book,
    // stops here and m_currentIndex keeps its old value.
    if (index < 0 || index >= PageCount()) return;
    m_currentIndex = index;
    const TeachGroup& shown = m_teachGroups[static_cast<std::size_t>(index)];
    if (Engine::GameObject* content = shown.GetTeachObj()) content->SetActive(true);
    if (Engine::Image* dot = shown.GetPointObj()) dot->SetColor(m_enableGroupColor);
}

void TeachUIPage::Button_GoNext() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    // With 5 pages and index 4, 4 + 1 < 5 fails: the click sounds but the page stays.
    if (m_currentIndex + 1 < PageCount()) SwitchTo(m_currentIndex + 1);
}

void TeachUIPage::Button_GoPrevious() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    if (m_currentIndex > 0) SwitchTo(m_currentIndex - 1);
}

void TeachUIPage::Button_Close() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::Cancel);
    EnablePage(nullptr, false);
}

}  // namespace Vexalo::UI
