// The console tools calls: their record and the failures a test can inject.
#include "platform/console.hpp"
#include "platform/consoleTools.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

// Each call is logged as its name with only some of its arguments: InitConsoleTools keeps its
// first and CustomFont its face and size. CloseCommand is logged as its number, 61536.
TEST(ConsoleTools, CallsAreRecordedInOrderWithTheirArguments) {
    consoleOpen(Backend::Scripted, "orvane32");
    int options = 0;
    EXPECT_EQ(InitConsoleTools(1, 0, 0, 0, options, 0), 0);
    ConsoleMove(32767, 32767);
    Console80x(26);
    DeleteWindowMenuItem(CloseCommand);
    ConsoleTitle("orvane32 Code: A Win32 Version");
    ConsoleIcon(1);
    EXPECT_EQ(CustomFont("Courier New", 9, 0, 0, 0), 0);
    const std::vector<std::string> expected{
        "InitConsoleTools(1)",
        "ConsoleMove(32767,32767)",
        "Console80x(26)",
        "DeleteWindowMenuItem(61536)",
        "ConsoleTitle(orvane32 Code: A Win32 Version)",
        "ConsoleIcon(1)",
        "CustomFont(Courier New,9)",
    };
    EXPECT_EQ(consoleToolsCalls(), expected);
    // Opening the console again empties the call log.
    consoleOpen(Backend::Scripted, "orvane32");
    EXPECT_TRUE(consoleToolsCalls().empty());
}

// Console80x(28) sets 28 rows and clears the screen, so "before" is gone. The cleared cells take
// the colours set earlier, white 15 on blue 1. The bottom-right cell, at 1-based row 28 and column
// 80, therefore has attribute 1 * 16 + 15 = 0x1F.
TEST(ConsoleTools, Console80xSetsTheRowsAndClearsInTheCurrentColours) {
    consoleOpen(Backend::Scripted, "brenmoor");
    setColours(15, 1);
    print("before");
    Console80x(28);
    EXPECT_EQ(screenRows(), 28);
    EXPECT_EQ(screenText(), "");
    EXPECT_EQ(screenCell(28, 80).attribute, 0x1F);
}

// Injected failures persist across calls: InitConsoleTools fails twice in a row. Lifting the init
// failure leaves the font refusal in place, and only consoleOpen clears it.
TEST(ConsoleTools, InjectedFailuresHoldUntilLiftedOrTheConsoleIsOpenedAgain) {
    consoleOpen(Backend::Scripted, "pellam32");
    int options = 0;
    scriptFailConsoleInit(true);
    scriptRefuseFont(true);
    EXPECT_NE(InitConsoleTools(1, 0, 0, 0, options, 0), 0);
    EXPECT_NE(InitConsoleTools(1, 0, 0, 0, options, 0), 0);
    EXPECT_NE(CustomFont("Courier New", 9, 0, 0, 0), 0);
    scriptFailConsoleInit(false);
    EXPECT_EQ(InitConsoleTools(1, 0, 0, 0, options, 0), 0);
    EXPECT_NE(CustomFont("Courier New", 9, 0, 0, 0), 0);
    consoleOpen(Backend::Scripted, "pellam32");
    EXPECT_EQ(CustomFont("Courier New", 9, 0, 0, 0), 0);
}

TEST(ConsoleTools, PlainBackEndRecordsTooAndNeverFails) {
    consoleSetPlainFiles(-1, -1); // nothing is read or written in this test
    consoleOpen(Backend::Plain, "orvane32");
    scriptFailConsoleInit(true);
    scriptRefuseFont(true);
    int options = 0;
    // On the plain back-end, injected failures do not make the calls fail, yet both calls are
    // still logged.
    EXPECT_EQ(InitConsoleTools(1, 0, 0, 0, options, 0), 0);
    EXPECT_EQ(CustomFont("Courier New", 9, 0, 0, 0), 0);
    EXPECT_EQ(consoleToolsCalls().size(), 2U);
    consoleClose();
    // This puts back descriptors 0 and 1, standard input and output, for the tests that run after
    // this one.
    consoleSetPlainFiles(0, 1);
}

} // namespace
