/*
 * Gives commands their shared helpers: finding a mail command by its saved id, and reporting a
 * result in the message window. ShowTip picks and fills the text, then goes through ShowMessage,
 * which passes the completion callback to the window.
 */
#include "game/script/GameCommandBase.h"

#include <utility>

#include "core/Manager.h"
#include "engine/StringFormat.h"
#include "engine/TypeBuilder.h"
#include "game/data/Const.h"
#include "game/run/ConfirmWindowManager.h"
#include "game/script/GameCommand_ShowMailButton.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommandBase)

GameCommandBase* GameCommandBase::Find(int id) {
    // Only mail commands are searched, and the first match wins, so two registered mails should
    // not share an id.
    for (GameCommand_ShowMailButton* command :
         OstrelGameCore::Interface::Manager::GetViews<GameCommand_ShowMailButton>()) {
        if (command->GetID() == id) return command;
    }
    return nullptr;
}

void GameCommandBase::ShowMessage(const std::string& content, std::function<void()> onClosed) {
    Manager::ConfirmWindowManager::Instance().ShowCommonMessage(
        content, Data::Const::Instance().GetConstString("CONFIRM_TITLE_EVENT"), std::move(onClosed));
}

void GameCommandBase::ShowTip(long long change, const std::string& addTip, const std::string& zeroTip,
                              const std::string& minusTip, std::function<void()> onCompleted) {
    // The amount is shown without its sign: the tip's own words say which way it went.
    const std::string& tip = change > 0 ? addTip : (change == 0 ? zeroTip : minusTip);
    if (tip.empty()) {
        if (onCompleted) onCompleted();
        return;
    }
    // The change -250 is shown as 250 with minusTip. As the change is a long long, even the lowest
    // int can be negated without overflow.
    ShowMessage(Engine::StringFormat::Format(tip, change < 0 ? -change : change), std::move(onCompleted));
}

}  // namespace Vexalo::GameCommand
