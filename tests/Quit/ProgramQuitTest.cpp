#include "ChildProgram.h"
#include "MessagePump.h"
#include "LocalHttpService.h"
#include "ReleaseService.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <sys/wait.h>

#include <algorithm>

namespace
{
// Only a program that hangs reaches it: every wait given it ends on an event long before.
constexpr int hangGuardMs = 60000;

// A program started as a user starts it, in a home of its own with nothing stored from an earlier run, with
// no proxy between it and the services, and asked to quit through its window.
class ProgramQuit : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (home.folder.isDirectory()); }

    ChildProgram::Setup setupOf (std::vector<std::string> args) const
    {
        ChildProgram::Setup setup;
        setup.args = std::move (args);
        setup.environment = {{"HOME", home.folder.getFullPathName().toStdString()},
                             {"KORVALIS_QUIT_AFTER_MS", ""},
                             {"KORVALIS_ACCOUNT_SERVICE", ""}};
        for (auto* proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            setup.environment.emplace_back (proxy, "");
        return setup;
    }

    // A quit that kept its bound and tore the program down whole.
    static void expectCleanEnd (const ChildProgram& program)
    {
        const auto status = program.status();
        EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0)
            << (WIFSIGNALED (status) ? "killed by signal " + std::to_string (WTERMSIG (status))
                                     : "ended with status " + std::to_string (WEXITSTATUS (status)));
        for (auto* fault : {"Work was still running at quit", "JUCE Assertion failure", "Leaked objects"})
            EXPECT_EQ (program.output().find (fault), std::string::npos) << program.output();
    }

    TempFolder home;
};

bool startsWith (const std::string& text, const std::string& start)
{
    return text.rfind (start, 0) == 0;
}

bool isHeldLookupOfTheServices (const std::string& event)
{
    const std::string held = "held ", hosts = ".korvalis.example";
    return startsWith (event, held) && event.size() > held.size() + hosts.size() &&
           event.compare (event.size() - hosts.size(), hosts.size(), hosts) == 0;
}

// The rest of the first event that starts so; empty when none does.
std::string valueOf (const std::vector<std::string>& events, const std::string& start)
{
    for (auto& event : events)
        if (startsWith (event, start))
            return event.substr (start.size());
    return {};
}
} // namespace

// The shipped program asks for the latest versions at its start; with the name service taking the lookup of
// the service's host and never answering, a quit still ends at once: the lookup is still held when the
// program has torn everything down, and answered only then, its thread comes back into a transfer library
// still there and ends.
TEST_F (ProgramQuit, EndsWithinItsBoundWhileANameLookupIsHeld)
{
    ChildProgram program;
    auto setup = setupOf ({KORVALIS_EDITOR_PROGRAM});
    setup.heldLookupLibrary = KORVALIS_HELD_LOOKUP_LIBRARY;
    ASSERT_TRUE (program.start (setup));

    auto lookupHeld = [&]
    { return std::any_of (program.lookupEvents().begin(), program.lookupEvents().end(), isHeldLookupOfTheServices); };
    while (!lookupHeld() && !program.hasEnded())
        ASSERT_TRUE (program.pump (hangGuardMs)) << "no lookup was held";
    ASSERT_FALSE (program.hasEnded()) << program.output();

    ASSERT_TRUE (closeAndWaitForEnd (program, hangGuardMs)) << "the program did not end";
    expectCleanEnd (program);
    const auto& events = program.lookupEvents();
    std::string seen;
    for (auto& event : events)
        seen += event + "\n";
    EXPECT_TRUE (std::none_of (events.begin(), events.end(), [] (auto& e) { return startsWith (e, "let-go "); }))
        << seen;
    const auto heldAtEnd = valueOf (events, "end held=");
    EXPECT_TRUE (!heldAtEnd.empty() && heldAtEnd != "0")
        << "no lookup was still held when the program had torn everything down:\n"
        << seen;
    EXPECT_EQ (valueOf (events, "end ended="), heldAtEnd)
        << "a lookup answered at the program's end did not come back and end:\n"
        << seen;
}

// The editor's application class through the framework's main: a quit while the start's version request
// is in flight ends it, and the application's own shutdown waits, within its bound, for its transfer and for
// the version query's thread, each held at its end until the wait lets it go. The service never answered.
TEST_F (ProgramQuit, TheApplicationsShutdownWaitsForTheTransferAndTheVersionQuery)
{
    LocalHttpService http;
    ReleaseService service{http};
    service.holdVersionReplies (true);
    ASSERT_TRUE (http.start());

    ChildProgram program;
    ASSERT_TRUE (program.start (setupOf ({KORVALIS_QUITTING_EDITOR, http.getBaseUrl().toStdString()})));
    ASSERT_TRUE (http.waitForHeldReplies (1, hangGuardMs)) << "the start's version request never came";

    ASSERT_TRUE (closeAndWaitForEnd (program, hangGuardMs)) << "the program did not end";
    expectCleanEnd (program);
    EXPECT_EQ (program.output().find ("not let go"), std::string::npos) << program.output();
    EXPECT_EQ (http.heldReplies(), 1) << "the request was ended by the service, not by the quit";
    http.stop();
}
