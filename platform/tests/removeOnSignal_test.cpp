// Files registered for removal go when a signal ends the program, in a back-end that installed no
// handler of its own; a released file stays, and a signal the program ignores stays ignored.
#include "platform/removeOnSignal.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/support/tempTree.hpp"

namespace {

using testsupport::TempTree;

// Runs body in a child process; returns its wait status.
template <typename Body> int inChild(Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(RemoveOnSignal, RegisteredFilesGoWhenASignalEndsTheProgram) {
    TempTree tree;
    tree.write("kept", "x");
    tree.write("removed", "x");
    const std::string kept = tree.path("kept").string();
    const std::string removed = tree.path("removed").string();
    const int status = inChild([&] {
        const int slot = platform::removeOnSignal(kept);
        if (platform::removeOnSignal(removed) < 0 || slot < 0) ::_exit(10);
        platform::keepOnSignal(slot);
        ::raise(SIGTERM);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_FALSE(std::filesystem::exists(removed));
}

TEST(RemoveOnSignal, AnIgnoredSignalStaysIgnored) {
    TempTree tree;
    tree.write("file", "x");
    const std::string path = tree.path("file").string();
    const int status = inChild([&] {
        std::signal(SIGHUP, SIG_IGN);
        if (platform::removeOnSignal(path) < 0) ::_exit(10);
        ::raise(SIGHUP);
        ::_exit(20); // still running: the signal was ignored
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 20);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(RemoveOnSignal, RefusesWhatTheTableCannotHold) {
    const int status = inChild([] {
        if (platform::removeOnSignal("") != -1) ::_exit(10);
        if (platform::removeOnSignal(std::string(platform::MaxRemovedPathBytes, 'x')) != -1)
            ::_exit(11);
        for (std::size_t k = 0; k < platform::MaxRemovedOnSignal; ++k)
            if (platform::removeOnSignal("/nonexistent/decaytest") < 0) ::_exit(12);
        if (platform::removeOnSignal("/nonexistent/decaytest") != -1) ::_exit(13);
        platform::keepOnSignal(3);
        if (platform::removeOnSignal("/nonexistent/decaytest") != 3) ::_exit(14);
        platform::keepOnSignal(-1);
        platform::keepOnSignal(1000);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
