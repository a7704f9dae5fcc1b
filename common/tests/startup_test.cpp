// Console window start-up of the three programs on the scripted console: the window calls in
// each program's order, the initialisation failure screen and the refused font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program.hpp"
#include "common/startup.hpp"
#include "platform/console.hpp"
#include "platform/consoleTools.hpp"

namespace {

using common::ProgramId;

// The names of the console tools calls made so far ("Console80x(26)" -> "Console80x(26)" kept
// whole for the size call, names only for the others).
std::vector<std::string> callNames() {
    std::vector<std::string> names;
    for (const std::string &call : platform::consoleToolsCalls()) {
        const std::string name = call.substr(0, call.find('('));
        names.push_back(name == "Console80x" ? call : name);
    }
    return names;
}

void openScripted(ProgramId id) {
    common::setCurrentProgram(id);
    platform::consoleOpen(platform::Backend::Scripted, common::programInfo(id).name);
    platform::scriptFailConsoleInit(false);
    platform::scriptRefuseFont(false);
}

TEST(ConsoleStartup, WindowCallsInEachProgramsOrder) {
    struct Case {
        ProgramId id;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {ProgramId::Summary,
         {"InitConsoleTools", "ConsoleMove", "Console80x(26)", "DeleteWindowMenuItem",
          "ConsoleTitle", "ConsoleIcon", "CustomFont"}},
        {ProgramId::Extractor,
         {"InitConsoleTools", "Console80x(26)", "ConsoleMove", "DeleteWindowMenuItem",
          "ConsoleTitle", "ConsoleIcon", "CustomFont"}},
        {ProgramId::Chain,
         {"InitConsoleTools", "ConsoleMove", "ConsoleTitle", "ConsoleIcon", "Console80x(28)",
          "DeleteWindowMenuItem", "CustomFont"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(common::programInfo(c.id).name));
        openScripted(c.id);
        ASSERT_TRUE(common::consoleStartup());
        EXPECT_EQ(callNames(), c.calls);
        EXPECT_EQ(platform::screenRows(), common::programInfo(c.id).screenRows);
        // Text printed from now on is bright white on blue.
        platform::locate(5, 1);
        platform::print("x");
        EXPECT_EQ(platform::screenCell(5, 1).attribute, 0x1F);
    }
}

TEST(ConsoleStartup, TitleIsTheProgramsWindowTitle) {
    openScripted(ProgramId::Chain);
    ASSERT_TRUE(common::consoleStartup());
    bool titled = false;
    for (const std::string &call : platform::consoleToolsCalls())
        if (call.find("brenmoor Code: A Win32 Version") != std::string::npos) titled = true;
    EXPECT_TRUE(titled);
}

TEST(ConsoleStartup, ChainAndExtractorClearTheScreenInTheirColours) {
    for (ProgramId id : {ProgramId::Chain, ProgramId::Extractor}) {
        openScripted(id);
        ASSERT_TRUE(common::consoleStartup());
        EXPECT_EQ(platform::screenCell(1, 1).attribute, 0x1F);
        EXPECT_EQ(platform::screenCell(platform::screenRows(), 80).attribute, 0x1F);
    }
}

TEST(ConsoleStartup, InitialisationFailureMakesNoWindowCallAndWaitsForOneKey) {
    for (ProgramId id : {ProgramId::Summary, ProgramId::Extractor, ProgramId::Chain}) {
        SCOPED_TRACE(std::string(common::programInfo(id).name));
        openScripted(id);
        platform::scriptFailConsoleInit(true);
        platform::scriptKeys("ab");
        EXPECT_FALSE(common::consoleStartup());
        EXPECT_EQ(callNames(), std::vector<std::string>{"InitConsoleTools"});
        EXPECT_EQ(platform::scriptKeysLeft(), 1u);
        const std::vector<std::string> rows{platform::screenRowText(1), platform::screenRowText(2),
                                            platform::screenRowText(3), platform::screenRowText(4)};
        EXPECT_EQ(rows, (std::vector<std::string>{"", "Console Tools INIT FAILURE", "",
                                                  "Press any key to exit."}));
        platform::scriptFailConsoleInit(false);
    }
}

TEST(ConsoleStartup, RefusedFontIsReportedThenClearedAndStartUpGoesOn) {
    openScripted(ProgramId::Summary);
    platform::scriptRefuseFont(true);
    platform::scriptKeys("ab");
    EXPECT_TRUE(common::consoleStartup());
    EXPECT_EQ(platform::scriptKeysLeft(), 1u);
    EXPECT_EQ(platform::screenText(), "");
    EXPECT_EQ(platform::cursorRow(), 1);
    EXPECT_EQ(platform::cursorColumn(), 1);
    platform::scriptRefuseFont(false);
}

} // namespace
