/*
 * Shows an event's options and turns a press into that option's outcome. The panel is filled
 * through SetDescription, SetOptionCount and SetButton, and each button entry holds its option and
 * a callback until pressed. Button_SelectOption picks up both, closes the panel through its owner,
 * rolls a result and lets the command runner carry it out, with the callback handed on so that
 * what follows the option can start.
 */
#include "game/ui/GameEventPanel.h"

#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/script/GameCommandRunner.h"
#include "game/script/GameEventManager.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_STRUCT(GameEventPanel::OptionButtonUIData,
                     type.Field("button", &GameEventPanel::OptionButtonUIData::button).Required();
                     type.Field("buttonText", &GameEventPanel::OptionButtonUIData::buttonText).Required())

VEXALO_DEFINE_COMPONENT(GameEventPanel, type.Field("m_root", &GameEventPanel::m_root).Required();
                        type.Field("m_descriptionText", &GameEventPanel::m_descriptionText);
                        type.Field("m_particleSystems", &GameEventPanel::m_particleSystems);
                        type.Field("m_optionButtonUIDatas", &GameEventPanel::m_optionButtonUIDatas);
                        type.Handler("Button_SelectOption", &GameEventPanel::Button_SelectOption))

namespace {

using Sound = SoundEffectPlayer::DefaultSoundEffect;

}  // namespace

GameEventPanel::GameEventPanel()
    : m_currentManager(
          UIState::PageOwnership::ForClass<Manager::GameEventManager>(UIState::PageOwnership::ClassTest::Always)) {}

bool GameEventPanel::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

void GameEventPanel::EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) {
    if (!m_currentManager.Accept(manager, enable)) return;
    if (enable) {
        for (const auto& effect : m_particleSystems) {
            if (effect) effect->Play();
        }
        SoundEffectPlayer::PlayEffect(Sound::EventShowUp);
    }
    if (m_root) m_root->SetActive(enable);
}

void GameEventPanel::SetDescription(const std::string& description) {
    if (m_descriptionText) m_descriptionText->SetText(description);
}

void GameEventPanel::SetOptionCount(int count) {
    // Visits every button, not just the first `count`: with four buttons and a count of 2, entries
    // 0 and 1 are shown while 2 and 3 are hidden and emptied.
    for (int i = 0; i < ButtonCount(); ++i) {
        OptionButtonUIData& data = m_optionButtonUIDatas[static_cast<std::size_t>(i)];
        if (data.button) data.button->GetGameObject().SetActive(i < count);
        if (i >= count) {
            data.gameEventOption = nullptr;
            data.onCommandEnded = nullptr;
        }
    }
    if (count > ButtonCount()) {
        Engine::Log::Error("[GameEventPanel] an event offers " + std::to_string(count) + " options; the panel has " +
                           std::to_string(ButtonCount()) + " buttons");
    }
}

void GameEventPanel::SetButton(int index, GameEvent::GameEventOption* option, std::function<void()> onCommandEnded) {
    // An option beyond the last button is dropped here without a word; SetOptionCount is what logs
    // the shortage.
    if (index < 0 || index >= ButtonCount()) return;
    OptionButtonUIData& data = m_optionButtonUIDatas[static_cast<std::size_t>(index)];
    // A null option blanks the caption instead of leaving the former event's text.
    if (data.buttonText) data.buttonText->SetText(option != nullptr ? option->GetButtonString() : std::string());
    data.gameEventOption = option;
    data.onCommandEnded = std::move(onCommandEnded);
}

void GameEventPanel::Button_SelectOption(int index) {
    SoundEffectPlayer::PlayEffect(Sound::ButtonClick);
    if (index < 0 || index >= ButtonCount()) {
        Engine::Log::Error("[GameEventPanel] there is no option button " + std::to_string(index));
        return;
    }
    OptionButtonUIData& data = m_optionButtonUIDatas[static_cast<std::size_t>(index)];
    // Taken before the panel closes: the next event may give this button a new option at once.
    std::function<void()> onEnded = std::move(data.onCommandEnded);
    // A moved-from std::function holds an unspecified value, so it is emptied outright; a second
    // press then finds no callback to run.
    data.onCommandEnded = nullptr;
    // Also read before closing, so RollResult acts on the option that was pressed even if the
    // entry is refilled.
    GameEvent::GameEventOption* option = data.gameEventOption.Get();
    if (auto* owner = dynamic_cast<Manager::GameEventManager*>(m_currentManager.Get())) owner->ClosePanel();
    const std::vector<Engine::Ref<GameCommand::GameCommandBase>>* commands =
        option != nullptr ? option->RollResult() : nullptr;
    // With no commands to run there is no outcome to wait for, so the callback is called directly;
    // without this, what follows the option would not start.
    if (commands == nullptr || commands->empty()) {
        if (onEnded) onEnded();
        return;
    }
    GameCommand::GameCommandRunner::Run(*commands, std::move(onEnded));
}

}  // namespace Vexalo::UI
