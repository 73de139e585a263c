/*
 * Shows the streamer's room and the editing interface over it. The room's images take their
 * pictures through SetArrage, SetWallArrage and SetWall, whether or not m_uiRoot is shown, since
 * that root covers only the interface. EnablePage opens and closes the interface for the owner
 * that m_state accepts, and closing saves the player. The close button only asks m_state to stop
 * that owner.
 */
#include "game/ui/ArrangeUIPage.h"

#include <string>

#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/data/PlayerManager.h"
#include "game/run/GameUtility.h"
#include "game/ui/PageStack.h"
#include "game/ui/SoundEffectPlayer.h"
#include "game/ui/state/EditArrageState.h"

namespace Vexalo::UI {

VEXALO_DEFINE_STRUCT(ArrangeUIPage::SubPage, type.Field("bookmark", &ArrangeUIPage::SubPage::bookmark).Required();
                     type.Field("root", &ArrangeUIPage::SubPage::root).Required())

VEXALO_DEFINE_COMPONENT(ArrangeUIPage, type.Field("m_wallImage", &ArrangeUIPage::m_wallImage);
                        type.Field("m_arrangeAImage", &ArrangeUIPage::m_arrangeAImage);
                        type.Field("m_arrangeBImage", &ArrangeUIPage::m_arrangeBImage);
                        type.Field("m_wallArrangeLeftImage", &ArrangeUIPage::m_wallArrangeLeftImage);
                        type.Field("m_wallArrangeMainImage", &ArrangeUIPage::m_wallArrangeMainImage);
                        type.Field("m_wallArrangeRightImage", &ArrangeUIPage::m_wallArrangeRightImage);
                        type.Field("m_arrange", &ArrangeUIPage::m_arrange);
                        type.Field("m_wall", &ArrangeUIPage::m_wall);
                        type.Field("m_wallArrange", &ArrangeUIPage::m_wallArrange);
                        type.Field("m_uiRoot", &ArrangeUIPage::m_uiRoot).Required();
                        type.Field("m_talentPointText", &ArrangeUIPage::m_talentPointText);
                        type.Field("m_mailButton", &ArrangeUIPage::m_mailButton);
                        type.Field("m_selecterRoot", &ArrangeUIPage::m_selecterRoot);
                        type.Handler("ShowSubPage", &ArrangeUIPage::ShowSubPage);
                        type.Handler("ShowSelecter", &ArrangeUIPage::ShowSelecter);
                        type.Handler("Button_MailButton", &ArrangeUIPage::Button_MailButton);
                        type.Handler("Button_Close", &ArrangeUIPage::Button_Close))

namespace {

using Sound = SoundEffectPlayer::DefaultSoundEffect;

// Gives an image its picture and shows it only when there is one.
void ShowPicture(Engine::Image* image, const std::shared_ptr<Engine::Sprite>& sprite) {
    if (image == nullptr) return;
    image->SetSprite(sprite);
    // Visibility follows the picture, so passing null both clears the image and hides its object,
    // and a later picture brings it back.
    image->GetGameObject().SetActive(sprite != nullptr);
}

}  // namespace

ArrangeUIPage::ArrangeUIPage()
    : m_state(UIState::PageOwnership::ForClass<UIState::EditArrageState>(UIState::PageOwnership::ClassTest::Always)) {}

void ArrangeUIPage::Start() {
    // The interface begins hidden and appears once EnablePage accepts an owner.
    if (m_uiRoot) m_uiRoot->SetActive(false);
}

void ArrangeUIPage::OnEnable() {
    // Hides the places that have no picture yet, and leaves alone an image that already has one.
    // The wall's own image is not among them, so it stays visible.
    for (Engine::Image* image : {m_arrangeAImage.Get(), m_arrangeBImage.Get(), m_wallArrangeLeftImage.Get(),
                                 m_wallArrangeMainImage.Get(), m_wallArrangeRightImage.Get()}) {
        if (image != nullptr && image->GetSprite() == nullptr) image->GetGameObject().SetActive(false);
    }
}

// Asks for activity in the hierarchy, so an active root under an inactive parent counts as closed.
// An unset root counts as closed too.
bool ArrangeUIPage::IsEnabled() const { return m_uiRoot && m_uiRoot->ActiveInHierarchy(); }

void ArrangeUIPage::EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) {
    // A refused request changes nothing: the page is neither raised nor hidden, and the player is
    // not saved.
    if (!m_state.Accept(manager, enable)) return;
    if (enable) {
        // The page is raised, its text renewed and the selecter closed before the root is shown
        // below, so it does not open with the state of the last visit.
        PageStack::ShowOnTop(GetGameObject());
        UpdateUI();
        ShowSelecter(false);
    } else {
        // Placing and removing decorations changes only the loaded profile, so this save on
        // closing is what keeps those edits.
        GameUtility::SavePlayer();
    }
    if (m_uiRoot) m_uiRoot->SetActive(enable);
}

void ArrangeUIPage::UpdateUI() {
    const Data::PlayerData* player = Manager::PlayerManager::Instance().Player();
    // Without a profile the text keeps what it showed before.
    if (m_talentPointText && player != nullptr) m_talentPointText->SetText(std::to_string(player->TalentPoint));
}

void ArrangeUIPage::ShowSubPage(int pageType) {
    // The order of this array is the meaning of pageType: 0 is m_arrange, 1 is m_wall and 2 is
    // m_wallArrange. Scene handlers pass these numbers, so reordering the entries would open the
    // wrong tabs.
    SubPage* tabs[] = {&m_arrange, &m_wall, &m_wallArrange};
    for (SubPage* tab : tabs) {
        if (tab->bookmark) tab->bookmark->EnableBookMark(false);
        if (tab->root) tab->root->SetActive(false);
    }
    // Checked after the loop, so an unknown number such as 3 leaves every tab closed and is
    // logged, and the array is not read outside its bounds.
    if (pageType < 0 || pageType > 2) {
        Engine::Log::Warning("[ArrangeUIPage] there is no tab " + std::to_string(pageType));
        return;
    }
    SubPage& chosen = *tabs[pageType];
    if (chosen.bookmark) chosen.bookmark->EnableBookMark(true);
    if (chosen.root) chosen.root->SetActive(true);
}

void ArrangeUIPage::SetArrage(bool atRightPos, const std::shared_ptr<Engine::Sprite>& sprite) {
    // The right-hand place is the B image and the other is the A image.
    ShowPicture(atRightPos ? m_arrangeBImage.Get() : m_arrangeAImage.Get(), sprite);
}

Engine::Image* ArrangeUIPage::WallArrageImageAt(int pos) const {
    switch (pos) {
        case -1: return m_wallArrangeLeftImage.Get();
        case 0: return m_wallArrangeMainImage.Get();
        case 1: return m_wallArrangeRightImage.Get();
        // Any other position has no image. Both users of the result accept null.
        default: return nullptr;
    }
}

void ArrangeUIPage::SetWallArrage(const std::shared_ptr<Engine::Sprite>& sprite, int pos) {
    // Hides all three places first, because one wall decoration hangs at a time. With pos 1 and a
    // picture, left and main go dark and the right image is shown. With a null picture all three
    // stay hidden, whatever pos is.
    for (int place : {-1, 0, 1}) {
        if (Engine::Image* image = WallArrageImageAt(place)) image->GetGameObject().SetActive(false);
    }
    ShowPicture(WallArrageImageAt(pos), sprite);
}

void ArrangeUIPage::SetWall(const std::shared_ptr<Engine::Sprite>& sprite) {
    // Unlike the other places, the wall's object is never switched on or off here, only its
    // picture changes.
    if (m_wallImage) m_wallImage->SetSprite(sprite);
}

void ArrangeUIPage::ShowSelecter(bool enable) {
    if (m_selecterRoot) m_selecterRoot->SetActive(enable);
}

void ArrangeUIPage::ShowMailButton(std::function<void()> action) {
    if (!m_mailButton) {
        Engine::Log::Error("[ArrangeUIPage] " + Describe() + " has no mail button to show");
        return;
    }
    // The action of an earlier call is dropped first, otherwise one press would run both the old
    // and the new one.
    m_mailButton->RemoveAllListeners();
    m_mailButton->AddListener(std::move(action));
    m_mailButton->GetGameObject().SetActive(true);
}

void ArrangeUIPage::Button_MailButton() {
    SoundEffectPlayer::PlayEffect(Sound::Mail);
    // Pressing the button hides it, so it must be shown again through ShowMailButton for the next
    // mail.
    ForceDisableMailButton();
}

void ArrangeUIPage::ForceDisableMailButton() {
    if (m_mailButton) m_mailButton->GetGameObject().SetActive(false);
}

bool ArrangeUIPage::IsMailButtonShown() const {
    // An unset button counts as not shown.
    return m_mailButton && m_mailButton->GetGameObject().ActiveInHierarchy();
}

void ArrangeUIPage::Button_Close() {
    SoundEffectPlayer::PlayEffect(Sound::Cancel);
    // The root is not hidden here. That, and the save, happen when EnablePage is called with
    // false.
    m_state.StopOwner();
}

}  // namespace Vexalo::UI
