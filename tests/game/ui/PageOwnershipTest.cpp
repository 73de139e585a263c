// The rule by which a page obeys EnablePage: the class test and the owner test for each kind of page, and a
// page keeping the state that opened it until it closes it.
#include "game/ui/state/PageOwnership.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/Manager.h"
#include "game/ui/state/UIStateBase.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::UI::UIState::PageOwnership;
using Vexalo::UI::UIState::UIStateBase;

// The state class a page names as its owner, one derived from it, and an unrelated one.
class OwnerState : public UIStateBase {};
class DerivedOwnerState : public OwnerState {};
class OtherState : public UIStateBase {};

// The kinds of page the rule serves.
enum class PageKind { Filming, Profile, Message, News };

PageOwnership RuleOf(PageKind kind) {
    switch (kind) {
        case PageKind::Filming: return PageOwnership::ForClass<OwnerState>(PageOwnership::ClassTest::Always);
        case PageKind::Profile: return PageOwnership::ForClass<OwnerState>(PageOwnership::ClassTest::WhenEnabling);
        case PageKind::Message: return PageOwnership::RefusingNobody();
        case PageKind::News: return PageOwnership();
    }
    return PageOwnership();
}

TEST(PageOwnershipTest, ClassTestThenOwnerTestForEachKindOfPage) {
    OwnerState owner, secondOwner;
    DerivedOwnerState derived;
    OtherState other;
    Manager plain;  // a manager that is no state, as the message queue is
    enum Who { NOBODY, OWNER, SECOND_OWNER, DERIVED, OTHER, PLAIN };
    Manager* const managers[] = {nullptr, &owner, &secondOwner, &derived, &other, &plain};
    struct Case {
        PageKind page;
        Who ownerBefore;
        Who caller;
        bool enable;
        bool obeyed;
        Who ownerAfter;
    };
    const Case cases[] = {
        // Filming, film storage, settings and the like: the class is tested both ways.
        {PageKind::Filming, NOBODY, OWNER, true, true, OWNER},
        {PageKind::Filming, NOBODY, DERIVED, true, true, DERIVED},
        {PageKind::Filming, NOBODY, OTHER, true, false, NOBODY},
        {PageKind::Filming, NOBODY, NOBODY, true, false, NOBODY},
        {PageKind::Filming, NOBODY, NOBODY, false, false, NOBODY},
        {PageKind::Filming, OWNER, SECOND_OWNER, true, false, OWNER},
        {PageKind::Filming, OWNER, SECOND_OWNER, false, false, OWNER},
        {PageKind::Filming, OWNER, OWNER, true, true, OWNER},
        {PageKind::Filming, OWNER, OWNER, false, true, NOBODY},
        // The profile page: the class is tested only when showing; the owner test still holds.
        {PageKind::Profile, NOBODY, OTHER, true, false, NOBODY},
        {PageKind::Profile, NOBODY, OTHER, false, true, NOBODY},
        {PageKind::Profile, OWNER, OTHER, false, false, OWNER},
        // The message windows: no class, but showing for nobody is ignored.
        {PageKind::Message, NOBODY, NOBODY, true, false, NOBODY},
        {PageKind::Message, NOBODY, NOBODY, false, true, NOBODY},
        {PageKind::Message, NOBODY, PLAIN, true, true, PLAIN},
        {PageKind::Message, PLAIN, OTHER, true, false, PLAIN},
        {PageKind::Message, PLAIN, NOBODY, false, false, PLAIN},
        // The news page: only the owner test.
        {PageKind::News, NOBODY, NOBODY, true, true, NOBODY},
        {PageKind::News, NOBODY, PLAIN, true, true, PLAIN},
        {PageKind::News, PLAIN, OTHER, false, false, PLAIN},
    };
    for (const Case& c : cases) {
        PageOwnership rule = RuleOf(c.page);
        if (c.ownerBefore != NOBODY) {
            ASSERT_TRUE(rule.Accept(managers[c.ownerBefore], true));
        }
        SCOPED_TRACE(testing::Message() << "page " << static_cast<int>(c.page) << ", owner " << c.ownerBefore
                                        << ", caller " << c.caller << (c.enable ? " shows" : " hides"));
        EXPECT_EQ(rule.Accept(managers[c.caller], c.enable), c.obeyed);
        EXPECT_EQ(rule.Get(), managers[c.ownerAfter]);
    }
}

// A state that opens and closes a page with the filming page's rule.
class PageState : public OwnerState {
public:
    explicit PageState(PageOwnership& page) : m_page(page) {}

protected:
    void OnStart() override { m_page.Accept(this, true); }
    void OnStop() override { m_page.Accept(this, false); }

private:
    PageOwnership& m_page;
};

TEST(PageOwnershipTest, APageKeepsTheStateStartedDirectlyUntilItsCloseButtonStopsIt) {
    PageOwnership page = PageOwnership::ForClass<OwnerState>(PageOwnership::ClassTest::Always);
    std::weak_ptr<PageState> opened;
    bool ended = false;
    {
        auto state = std::make_shared<PageState>(page);
        state->OnEnded.Subscribe([&ended] { ended = true; });
        opened = state;
        state->Start();
    }
    ASSERT_FALSE(opened.expired()) << "nobody but the page holds a state started directly";
    EXPECT_EQ(page.Get(), opened.lock().get());

    page.StopOwner();
    EXPECT_TRUE(ended) << "the state finishes stopping though closing its page let go of it";
    EXPECT_EQ(page.Get(), nullptr);
    EXPECT_TRUE(opened.expired()) << "a stopped state is dropped";
    page.StopOwner();  // a second press on a closed page has no owner to stop
}

}  // namespace
