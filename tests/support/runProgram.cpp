#include "tests/support/runProgram.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace testsupport {

namespace {

std::string readAll(const std::filesystem::path &p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

ProgramRun runProgram(const std::string &exe, const std::vector<std::string> &args,
                      const std::string &dir, const std::string &input, int timeoutSeconds,
                      int closedDescriptor) {
    namespace fs = std::filesystem;
    std::string scratchPattern = (fs::temp_directory_path() / "decayrun.XXXXXX").string();
    if (mkdtemp(scratchPattern.data()) == nullptr) return {};
    const fs::path scratch = scratchPattern;
    const fs::path in = scratch / "in", out = scratch / "out", err = scratch / "err";
    {
        std::ofstream f(in, std::ios::binary);
        f << input;
    }

    std::vector<std::string> argvText{exe};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &a : argvText)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        const int fin = open(in.c_str(), O_RDONLY);
        const int fout = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int ferr = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fin < 0 || fout < 0 || ferr < 0 || dup2(fin, 0) < 0 || dup2(fout, 1) < 0 ||
            dup2(ferr, 2) < 0 || chdir(dir.c_str()) != 0)
            _exit(126);
        close(fin);
        close(fout);
        close(ferr);
        if (closedDescriptor >= 0 && closedDescriptor <= 2) close(closedDescriptor);
        setenv("TERM", "dumb", 1);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    ProgramRun run;
    int wstatus = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        const pid_t r = waitpid(pid, &wstatus, WNOHANG);
        if (r == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(wstatus))
        run.status = WEXITSTATUS(wstatus);
    else if (WIFSIGNALED(wstatus))
        run.status = 128 + WTERMSIG(wstatus);
    run.output = readAll(out);
    run.errors = readAll(err);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return run;
}

std::vector<std::string> plainScreens(const std::string &output) {
    std::vector<std::string> screens{""};
    std::size_t pos = 0;
    while (pos < output.size()) {
        std::size_t end = output.find('\n', pos);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(pos, end - pos);
        if (line == "\f")
            screens.emplace_back();
        else
            screens.back() += line + "\n";
        pos = end + 1;
    }
    return screens;
}

} // namespace testsupport
