// The handler chain: order, claiming, installing again, changes during a walk, a
// handler that frees the window, and no handlers outside the loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/Window.h"
#include "tests/ui/core/UiFixture.h"
#include "ui/core/HandlerChain.h"

namespace ui::test {
namespace {

// A private message that only the probe handlers respond to; all other messages pass them by.
constexpr std::uint32_t kProbe = os::WM_USER + 7;

// Shared state for the handlers below, reset by the fixture before each test.
std::vector<std::string> calls;
bool claimInB = false;
XForm* toFree = nullptr;

void A(XWindow*, os::WindowMessage& m, os::Lresult&, bool&) {
    if (m.Msg == kProbe) calls.push_back("A");
}
void B(XWindow*, os::WindowMessage& m, os::Lresult& result, bool& handled) {
    if (m.Msg != kProbe) return;
    calls.push_back("B");
    if (claimInB) {
        result = 42;
        handled = true;
    }
}
void RemovesA(XWindow*, os::WindowMessage& m, os::Lresult&, bool&) {
    if (m.Msg != kProbe) return;
    calls.push_back("R");
    RemoveHandler(Applet, MessageHandler::Free<&A>());
}
void RemovesItself(XWindow*, os::WindowMessage& m, os::Lresult&, bool&) {
    if (m.Msg != kProbe) return;
    calls.push_back("S");
    RemoveHandler(Applet, MessageHandler::Free<&RemovesItself>());
}
// Acts only for the form in toFree. It sets a result of 7 and then frees the sender, and
// SendMessage is expected to return 0, not 7.
void FreesForm(XWindow* sender, os::WindowMessage& m, os::Lresult& result, bool&) {
    if (m.Msg != kProbe || sender != toFree) return;
    calls.push_back("F");
    result = 7;  // must not survive: a freed sender's message answers 0
    toFree->Free();
}

// A bound handler: the same procedure installed for two objects is two handlers.
struct Listener {
    // The text this listener adds to calls, which tells two bound instances apart.
    std::string Name;
    void Handle(XWindow*, os::WindowMessage& m, os::Lresult&, bool&) {
        if (m.Msg == kProbe) calls.push_back(Name);
    }
};

class HandlerTest : public UiTest {
protected:
    // Resets the shared state so no test sees calls or flags left by another.
    HandlerTest() {
        calls.clear();
        claimInB = false;
        toFree = nullptr;
    }
    os::Lresult Probe(XForm* form) { return os::SendMessage(form->Handle, kProbe, 0, 0); }
};

// The last installed runs first, so B is called before A. Once B sets handled, the walk stops, A
// is skipped and 42 is returned.
TEST_F(HandlerTest, LastInstalledRunsFirstAndAClaimEndsTheSearch) {
    EXPECT_TRUE(InstallHandler(Applet, MessageHandler::Free<&A>()));
    EXPECT_TRUE(InstallHandler(Applet, MessageHandler::Free<&B>()));
    XForm* form = MakeForm();
    StartRunning();
    Probe(form);
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
    calls.clear();
    claimInB = true;
    EXPECT_EQ(Probe(form), 42);
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
}

// Installing A again returns false and moves it to the end, so A now runs before B. A is held
// once, so Count stays 4.
TEST_F(HandlerTest, InstallingAgainMovesTheHandlerToTheEnd) {
    EXPECT_TRUE(InstallHandler(Applet, MessageHandler::Free<&A>()));
    EXPECT_TRUE(InstallHandler(Applet, MessageHandler::Free<&B>()));
    EXPECT_FALSE(InstallHandler(Applet, MessageHandler::Free<&A>()));
    EXPECT_EQ(Applet->Handlers->Count, 4) << "held once";
    XForm* form = MakeForm();
    StartRunning();
    Probe(form);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(RemoveHandler(Applet, MessageHandler::Free<&A>()));
    EXPECT_FALSE(RemoveHandler(Applet, MessageHandler::Free<&A>()));
    EXPECT_FALSE(IsHandlerInstalled(Applet, MessageHandler::Free<&A>()));
    EXPECT_FALSE(IsHandlerInstalled(nullptr, MessageHandler::Free<&B>()));
}

// The same method bound to two objects gives two handlers. Binding one to the first object again
// is a repeat and only moves it last.
TEST_F(HandlerTest, BoundHandlersAreComparedOnBothHalves) {
    Listener one{"one"}, two{"two"};
    EXPECT_TRUE(InstallHandler(Applet, MessageHandler::Bind<&Listener::Handle>(&one)));
    EXPECT_TRUE(InstallHandler(Applet, MessageHandler::Bind<&Listener::Handle>(&two)));
    EXPECT_FALSE(InstallHandler(Applet, MessageHandler::Bind<&Listener::Handle>(&one)));
    XForm* form = MakeForm();
    StartRunning();
    Probe(form);
    EXPECT_EQ(calls, (std::vector<std::string>{"one", "two"}));
}

TEST_F(HandlerTest, RemovingHandlersDuringTheWalk) {
    // Installed A, B, R, S: S runs first and removes itself, R removes A (not yet
    // called), B still runs once, A never.
    InstallHandler(Applet, MessageHandler::Free<&A>());
    InstallHandler(Applet, MessageHandler::Free<&B>());
    InstallHandler(Applet, MessageHandler::Free<&RemovesA>());
    InstallHandler(Applet, MessageHandler::Free<&RemovesItself>());
    XForm* form = MakeForm();
    StartRunning();
    Probe(form);
    // S has removed itself and A is gone, so the second probe only reaches R and B.
    EXPECT_EQ(calls, (std::vector<std::string>{"S", "R", "B"}));
    calls.clear();
    Probe(form);
    EXPECT_EQ(calls, (std::vector<std::string>{"R", "B"}));
}

TEST_F(HandlerTest, AHandlerThatFreesTheSenderStopsTheChain) {
    // When freesLast is false, FreesForm is installed last and runs first, and A never runs. When
    // it is true, A runs first and FreesForm ends the walk.
    for (bool freesLast : {false, true}) {
        calls.clear();
        // Clears the chain so the second round starts from only its own two handlers.
        if (Applet->Handlers) Applet->Handlers->Clear();
        if (freesLast) {
            InstallHandler(Applet, MessageHandler::Free<&FreesForm>());
            InstallHandler(Applet, MessageHandler::Free<&A>());
        } else {
            InstallHandler(Applet, MessageHandler::Free<&A>());
            InstallHandler(Applet, MessageHandler::Free<&FreesForm>());
        }
        XForm* form = MakeForm();
        toFree = form;
        StartRunning();
        ZWatch watch(form);
        const os::Hwnd handle = form->Handle;
        EXPECT_EQ(os::SendMessage(handle, kProbe, 0, 0), 0);
        EXPECT_FALSE(watch.Alive());
        EXPECT_EQ(calls, freesLast ? (std::vector<std::string>{"A", "F"}) : (std::vector<std::string>{"F"}));
        EXPECT_FALSE(os::IsWindow(handle));
        EXPECT_FALSE(DestroyedWindowMark) << "the mark is cleared once read";
    }
}

// Without StartRunning, no installed handler is called, even for a sent message.
TEST_F(HandlerTest, NoHandlerRunsOutsideTheLoop) {
    InstallHandler(Applet, MessageHandler::Free<&A>());
    XForm* form = MakeForm();
    Probe(form);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace ui::test
