#include "common/startup.hpp"

#include "platform/console.hpp"
#include "platform/consoleTools.hpp"

namespace common {

namespace {

constexpr long ProgramInstance = 1; // stands for the program's instance handle

void windowSetUp(const ProgramInfo &program) {
    const auto move = [] { platform::ConsoleMove(32767, 32767); };
    const auto size = [&] { platform::Console80x(program.screenRows); };
    const auto noClose = [] { platform::DeleteWindowMenuItem(platform::CloseCommand); };
    const auto title = [&] { platform::ConsoleTitle(program.windowTitle); };
    const auto icon = [] { platform::ConsoleIcon(1); };
    switch (program.id) {
    case ProgramId::Summary:
    case ProgramId::Calculator:
        move(), size(), noClose(), title(), icon();
        break;
    case ProgramId::Extractor:
        size(), move(), noClose(), title(), icon();
        break;
    case ProgramId::Chain:
    case ProgramId::LineSearch:
        move(), title(), icon(), size(), noClose();
        break;
    }
}

} // namespace

bool consoleStartup() {
    const ProgramInfo &program = currentProgram();
    if (program.id == ProgramId::Extractor) {
        platform::setColours(ScreenForeground, ScreenBackground);
        platform::clearScreen();
    }
    int options = 0;
    if (platform::InitConsoleTools(ProgramInstance, 0, 0, 0, options, 0) != 0) {
        platform::endLine();
        platform::printLine("Console Tools INIT FAILURE");
        platform::endLine();
        platform::printLine("Press any key to exit.");
        platform::waitKey();
        return false;
    }
    windowSetUp(program);
    if (platform::CustomFont("Courier New", 9, 0, 0, 0) != 0) {
        platform::printLine("Unable to set courier new as the font.");
        platform::printLine("Press any key to continue.");
        platform::waitKey();
        platform::clearScreen();
    }
    if (program.id != ProgramId::Extractor) {
        platform::setColours(ScreenForeground, ScreenBackground);
        if (program.id == ProgramId::Chain || program.id == ProgramId::LineSearch)
            platform::clearScreen();
    }
    return true;
}

} // namespace common
