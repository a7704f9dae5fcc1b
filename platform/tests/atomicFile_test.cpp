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
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, ByExit}) {
        SCOPED_TRACE(signal);
        TempTree tree;
        tree.write("x.rad", "old\n");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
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

} // namespace
