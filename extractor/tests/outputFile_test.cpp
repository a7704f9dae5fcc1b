// Extracted files appear under their names only when complete.
#include "extractor/outputFile.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/tempTree.hpp"

namespace {

using extractor::OutputFile;

std::string contents(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t entries(const testsupport::TempTree &tree) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(tree.root()))
        ++n;
    return n;
}

TEST(OutputFile, LinesEndInCrLfAndTheFileAppearsAtCommit) {
    testsupport::TempTree tree;
    OutputFile out;
    std::string message;
    ASSERT_TRUE(out.create(tree.path("x.rad").string(), message)) << message;
    out.writeLine("first");
    out.writeLine("");
    EXPECT_FALSE(std::filesystem::exists(tree.path("x.rad")));
    ASSERT_TRUE(out.commit(message)) << message;
    EXPECT_EQ(contents(tree.path("x.rad")), "first\r\n\r\n");
    EXPECT_EQ(entries(tree), 1u);
}

TEST(OutputFile, ADiscardedFileLeavesTheOldOneAndNoTrace) {
    testsupport::TempTree tree;
    tree.write("x.rad", "old\r\n");
    {
        OutputFile out;
        std::string message;
        ASSERT_TRUE(out.create(tree.path("x.rad").string(), message)) << message;
        out.writeLine("new");
        EXPECT_EQ(entries(tree), 2u); // the old file and the temporary one
    }                                 // dropped unfinished, as when an extraction stops
    EXPECT_EQ(contents(tree.path("x.rad")), "old\r\n");
    EXPECT_EQ(entries(tree), 1u);
}

TEST(OutputFile, AReplacedFileKeepsItsPermissions) {
    testsupport::TempTree tree;
    tree.write("x.rad", "old\r\n");
    const auto path = tree.path("x.rad");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    OutputFile out;
    std::string message;
    ASSERT_TRUE(out.create(path.string(), message));
    out.writeLine("new");
    ASSERT_TRUE(out.commit(message)) << message;
    EXPECT_EQ(contents(path), "new\r\n");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

// A file size limit makes the kernel refuse the writes as a full disk would.
TEST(OutputFile, AFailedWriteIsReportedAndTheOldFileStays) {
    testsupport::TempTree tree;
    tree.write("x.rad", "old\r\n");
    OutputFile out;
    std::string message;
    ASSERT_TRUE(out.create(tree.path("x.rad").string(), message));
    for (int i = 0; i < 100; ++i)
        out.writeLine("a line of an extracted radiation file");

    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool committed = out.commit(message);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(committed);
    EXPECT_EQ(message.rfind("Could not write " + tree.path("x.rad").string() + ": ", 0), 0u)
        << message;
    EXPECT_NE(message.find("The file was not written."), std::string::npos);
    EXPECT_EQ(contents(tree.path("x.rad")), "old\r\n");
    EXPECT_EQ(entries(tree), 1u);
}

TEST(OutputFile, ANameInAMissingDirectoryCannotBeCreated) {
    testsupport::TempTree tree;
    OutputFile out;
    std::string message;
    EXPECT_FALSE(out.create(tree.path("none/x.rad").string(), message));
    EXPECT_EQ(message,
              "Cannot create " + tree.path("none/x.rad").string() + ": No such file or directory.");
    EXPECT_FALSE(out.isOpen());
}

// Ctrl-C, SIGTERM or SIGHUP while a file was being extracted (pellam32 waiting for the name of
// the beta file, its radiation file open) ended the program without its exit handlers, and the
// temporary file stayed beside the target. Each signal now removes it; the program still ends by
// the signal, and a file already committed stays.
TEST(OutputFile, SignalDuringAnExtractionLeftItsTemporaryFile) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        testsupport::TempTree tree;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            OutputFile done;
            OutputFile open;
            std::string message;
            if (!done.create(tree.path("done.rad").string(), message)) ::_exit(10);
            done.writeLine("complete");
            if (!done.commit(message)) ::_exit(11);
            if (!open.create(tree.path("x.rad").string(), message)) ::_exit(12);
            open.writeLine("a line of an extracted radiation file");
            ::raise(signal);
            ::_exit(13); // not reached: the signal ends the child
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(contents(tree.path("done.rad")), "complete\r\n");
        EXPECT_EQ(entries(tree), 1u); // done.rad only: no temporary file of x.rad
    }
}

} // namespace
