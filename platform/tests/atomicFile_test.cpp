// Atomic files: the target holds the old or the new contents, whole, whatever happens on the way;
// no temporary file outlives its writer.
#include "platform/atomicFile.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/tempTree.hpp"

namespace {

using platform::AtomicFile;
using testsupport::TempTree;

std::string contents(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> entries(const std::filesystem::path &directory) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A text of the given size made of one repeated line, so that a mix of two texts shows.
std::string textOf(char c, std::size_t size) {
    std::string line(63, c);
    line += '\n';
    std::string text;
    while (text.size() < size)
        text += line;
    text.resize(size);
    return text;
}

TEST(AtomicFile, TheTargetAppearsWholeAtCommitWithTheModeOfANewFile) {
    TempTree tree;
    const std::string target = tree.path("x.rad").string();
    AtomicFile file;
    ASSERT_EQ(file.create(target), 0);
    EXPECT_EQ(std::filesystem::path(file.temporaryPath()).parent_path(), tree.root());
    const std::string text = textOf('a', 200000); // more than one write's worth
    file.write(text.substr(0, 70000));
    file.write(text.substr(70000));
    EXPECT_FALSE(std::filesystem::exists(target));
    ASSERT_EQ(file.commit(), 0);
    EXPECT_EQ(contents(target), text);
    EXPECT_EQ(entries(tree.root()), std::vector<std::string>{"x.rad"});
    // Not the owner-only mode of the temporary file: what any new file of the program gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

// Two writers of one target at once, their writes interleaved: each has a temporary file of its
// own, so each commit puts one whole text in place and nothing is left beside it. With one fixed
// temporary name per target the second writer truncated the first one's file, and the first
// rename took the second writer's file away.
TEST(AtomicFile, TwoWritersOfOneTargetAtOnceKeepTheirFilesWhole) {
    TempTree tree;
    const std::string target = tree.path("data.ndx").string();
    const std::string first = textOf('1', 150000);
    const std::string second = textOf('2', 90000);
    AtomicFile a;
    AtomicFile b;
    ASSERT_EQ(a.create(target), 0);
    ASSERT_EQ(b.create(target), 0);
    EXPECT_NE(a.temporaryPath(), b.temporaryPath());
    a.write(first.substr(0, 80000));
    b.write(second.substr(0, 80000));
    a.write(first.substr(80000));
    ASSERT_EQ(a.commit(), 0);
    EXPECT_EQ(contents(target), first);
    b.write(second.substr(80000));
    ASSERT_EQ(b.commit(), 0);
    EXPECT_EQ(contents(target), second);
    EXPECT_EQ(entries(tree.root()), std::vector<std::string>{"data.ndx"});
}

// A file finished in one writer stays whole while another writer of the same folder starts and
// drops its own (a set of files renamed together, as the data-set builder writes them).
TEST(AtomicFile, AFinishedFileWaitsForItsRenameBesideOtherWriters) {
    TempTree tree;
    AtomicFile finished;
    ASSERT_EQ(finished.create(tree.path("x.bet").string()), 0);
    finished.write("finished\n");
    ASSERT_EQ(finished.finish(), 0);
    EXPECT_FALSE(finished.isOpen());
    {
        AtomicFile other;
        ASSERT_EQ(other.create(tree.path("x.bet").string()), 0);
        other.write("dropped\n");
    }
    EXPECT_FALSE(std::filesystem::exists(tree.path("x.bet")));
    ASSERT_EQ(finished.replaceTarget(), 0);
    EXPECT_EQ(contents(tree.path("x.bet")), "finished\n");
    EXPECT_EQ(entries(tree.root()), std::vector<std::string>{"x.bet"});
}

// Each way a write can fail: the step that fails says why, the old file stays as it was and no
// temporary file is left.
TEST(AtomicFile, AFailedWriteLeavesTheOldFile) {
    struct Case {
        const char *label;
        const char *target; // in the tree, where old.txt holds "old"
        std::function<int(AtomicFile &, const std::string &)> write;
        int error;
    };
    const auto writeMuch = [](AtomicFile &file, const std::string &target) {
        const int created = file.create(target);
        if (created != 0) return created;
        file.write(textOf('n', 4096));
        // A file size limit makes the kernel refuse the writes as a full disk would.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit small = previous;
        small.rlim_cur = 512;
        setrlimit(RLIMIT_FSIZE, &small);
        const int error = file.commit();
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        return error;
    };
    const auto writeLittle = [](AtomicFile &file, const std::string &target) {
        const int created = file.create(target);
        if (created != 0) return created;
        file.write("new\n");
        return file.commit();
    };
    const std::vector<Case> cases{
        {"the disk refuses the writes", "old.txt", writeMuch, EFBIG},
        {"a directory in place of the target", "dir", writeLittle, EISDIR},
        {"no such directory", "none/old.txt", writeLittle, ENOENT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TempTree tree;
        tree.write("old.txt", "old\n");
        tree.makeDirectory("dir");
        AtomicFile file;
        EXPECT_EQ(c.write(file, tree.path(c.target).string()), c.error);
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(file.temporaryPath(), "");
        EXPECT_EQ(contents(tree.path("old.txt")), "old\n");
        EXPECT_EQ(entries(tree.root()), (std::vector<std::string>{"dir", "old.txt"}));
        EXPECT_TRUE(std::filesystem::is_empty(tree.path("dir")));
    }
}

// A program ended while writing, by a signal or by exit() without a commit, leaves no temporary
// file: neither of a file being written nor of one finished and waiting for its rename. The old
// file and a file committed before stay; a signal still ends the program.
TEST(AtomicFile, AnEndWhileWritingRemovesTheTemporaryFiles) {
    constexpr int ByExit = 0;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGBUS, ByExit}) {
        SCOPED_TRACE(signal);
        TempTree tree;
        tree.write("x.rad", "old\n");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The default action, as in a program without a sanitizer (which takes SIGBUS).
            if (signal != ByExit) std::signal(signal, SIG_DFL);
            AtomicFile done;
            AtomicFile waiting;
            AtomicFile open;
            if (done.create(tree.path("done.rad").string()) != 0) ::_exit(10);
            done.write("complete\n");
            if (done.commit() != 0) ::_exit(11);
            if (waiting.create(tree.path("x.bet").string()) != 0) ::_exit(12);
            waiting.write("finished, not renamed\n");
            if (waiting.finish() != 0) ::_exit(13);
            if (open.create(tree.path("x.rad").string()) != 0) ::_exit(14);
            open.write(textOf('w', 100000));
            if (signal == ByExit) std::exit(0); // no destructor runs: the exit handler removes
            ::raise(signal);
            ::_exit(15); // not reached: the signal ends the child
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (signal == ByExit) {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
        } else {
            ASSERT_TRUE(WIFSIGNALED(status)) << "child exit status " << WEXITSTATUS(status);
            EXPECT_EQ(WTERMSIG(status), signal);
        }
        EXPECT_EQ(contents(tree.path("done.rad")), "complete\n");
        EXPECT_EQ(contents(tree.path("x.rad")), "old\n");
        EXPECT_EQ(entries(tree.root()), (std::vector<std::string>{"done.rad", "x.rad"}));
    }
}

// A write past the file size limit raised SIGXFSZ, which ended the program with its temporary
// file left behind. The signal is ignored once a file is started: the write fails with EFBIG, is
// reported, and the temporary file goes.
TEST(AtomicFile, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
    TempTree tree;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        AtomicFile file;
        if (file.create(tree.path("x.rad").string()) != 0) ::_exit(10);
        file.write(textOf('x', 4096));
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 512;
        setrlimit(RLIMIT_FSIZE, &small);
        ::_exit(file.commit() == EFBIG ? 0 : 11);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(entries(tree.root()), std::vector<std::string>{});
}

// Names and paths at the file system's limits. The temporary name was the target's with 15 bytes
// added, so that a name the file system accepts failed; a temporary path of 1024 bytes or more was
// not removed on a signal. Each target is written whole, and a signal while it is being written
// leaves nothing.
TEST(AtomicFile, NamesAndPathsAtTheFileSystemsLimitsAreWrittenAndCleanedUp) {
    TempTree tree;
    const long nameMax = ::pathconf(tree.root().c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 56);
    // 12 folders of 100 bytes: a path of more than 1200 bytes.
    std::string deep = "deep/";
    for (int k = 0; k < 12; ++k)
        deep += std::string(100, static_cast<char>('a' + k)) + "/";
    tree.makeDirectory(deep);
    tree.makeDirectory("top");
    struct Case {
        const char *label;
        std::string target; // in the tree
    };
    const std::vector<Case> cases{
        {"a short name", "top/x.rad"},
        {"a name of 40 bytes", "top/" + std::string(36, 'n') + ".rad"},
        {"a name of 236 bytes", "top/" + std::string(232, 'n') + ".rad"},
        {"the longest name",
         "top/" + std::string(static_cast<std::size_t>(nameMax) - 4, 'n') + ".rad"},
        {"a path of over 1200 bytes", deep + "x.rad"},
        {"the longest name deep down",
         deep + std::string(static_cast<std::size_t>(nameMax) - 4, 'n') + ".rad"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const std::string target = tree.path(c.target).string();
        const std::filesystem::path folder = std::filesystem::path(target).parent_path();
        for (const int signal : {SIGTERM, SIGPIPE}) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                AtomicFile file;
                if (file.create(target) != 0) ::_exit(10);
                file.write("unfinished\n");
                ::raise(signal);
                ::_exit(11);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "child exit status " << WEXITSTATUS(status);
            EXPECT_EQ(WTERMSIG(status), signal);
            EXPECT_EQ(entries(folder), std::vector<std::string>{}) << signal;
        }
        AtomicFile file;
        ASSERT_EQ(file.create(target), 0);
        file.write("whole\n");
        ASSERT_EQ(file.commit(), 0);
        EXPECT_EQ(contents(target), "whole\n");
        EXPECT_EQ(entries(folder),
                  std::vector<std::string>{std::filesystem::path(target).filename().string()});
        std::filesystem::remove(target);
    }
}

} // namespace
