/*
 * Passes what the page sets on to the parts the template wired up, skipping a part that is
 * missing. One class can so serve both a template with a lock cover and medal and one without
 * them.
 */
#include "game/ui/IllustrationPage_EditableButton.h"

#include "engine/TypeBuilder.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(IllustrationPage_EditableButton,
                        type.Field("m_button", &IllustrationPage_EditableButton::m_button).Required();
                        type.Field("m_characterImage", &IllustrationPage_EditableButton::m_characterImage).Required();
                        type.Field("m_lockObjText", &IllustrationPage_EditableButton::m_lockObjText);
                        type.Field("m_text", &IllustrationPage_EditableButton::m_text).Required();
                        type.Field("m_metalImage", &IllustrationPage_EditableButton::m_metalImage);
                        type.Field("m_lockObjRoot", &IllustrationPage_EditableButton::m_lockObjRoot);
                        type.Field("intValue", &IllustrationPage_EditableButton::intValue);
                        type.Field("stringValue", &IllustrationPage_EditableButton::stringValue))

void IllustrationPage_EditableButton::SetCharacterSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (m_characterImage) m_characterImage->SetSprite(sprite);
}

void IllustrationPage_EditableButton::EnableButton(bool enable) {
    if (m_button) m_button->SetInteractable(enable);
    // The cover and the medal are opposites: EnableButton(false) turns the cover on and the medal
    // off, and EnableButton(true) the reverse.
    if (m_lockObjRoot) m_lockObjRoot->SetActive(!enable);
    if (m_metalImage) m_metalImage->GetGameObject().SetActive(enable);
}

void IllustrationPage_EditableButton::SetText(const std::string& text) {
    if (m_text) m_text->SetText(text);
    if (m_lockObjText) m_lockObjText->SetText(text);
}

void IllustrationPage_EditableButton::SetButtonAction(std::function<void()> action) {
    if (!m_button) return;
    // Clearing comes first because copies are reused: a button that last listed another milestone
    // would otherwise run that milestone's action along with the new one.
    m_button->RemoveAllListeners();
    m_button->AddListener(std::move(action));
}

}  // namespace Vexalo::UI
