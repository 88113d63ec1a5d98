#include <QApplication>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/HelpWindow.h"
#include "app/QtPlatform.h"
#include "app/QtText.h"
#include "app/ResourceText.h"
#include "app/StartupOptions.h"
#include "app/TallyformApp.h"
#include "base/OperatingSystem.h"
#include "text/StringTable.h"

namespace {

// tallyform --help-file: prints the path of the help file the program opens, or says where it is
// missing. Needs no display, so an installation can be checked anywhere.
int PrintHelpFile(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QString path = HelpFilePath(QCoreApplication::applicationDirPath());
    if (path.isEmpty()) {
        const QString folders = DataFolders(QCoreApplication::applicationDirPath()).join(QStringLiteral(" or "));
        std::fprintf(stderr, "%s\n",
                     qPrintable(ResourceText(kNoHelpFile).arg(QString::fromLatin1(kHelpFileName), folders)));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    InstallSignalHandling();
    const std::vector<std::string> given(argv + 1, argv + argc);
    // --help, --version and --help-file need no display; without one, nothing else can run.
    const DesktopStartup asked = ReadDesktopStartup(given);
    switch (asked.kind) {
        case DesktopStartup::Kind::HelpFile: return PrintHelpFile(argc, argv);
        case DesktopStartup::Kind::Help: {
            const std::string_view usage = LoadResourceString(kDesktopUsage);
            std::fwrite(usage.data(), 1, usage.size(), stdout);
            return 0;
        }
        case DesktopStartup::Kind::Version:
            std::printf("tallyform %s\n", std::string(LoadResourceString(kProgramVersion)).c_str());
            return 0;
        case DesktopStartup::Kind::Refused:
        case DesktopStartup::Kind::Run: break;
    }
    if (!DisplayAvailable(given)) {
        const std::string problem = asked.kind == DesktopStartup::Kind::Refused
                                        ? FormatResourceString(kDesktopRefused, {asked.problem})
                                        : std::string(LoadResourceString(kDesktopNoDisplay));
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("tallyform"));
    QtPlatform platform;
    // The arguments Qt left (it took its own options out of argv): a wrong line is refused in a
    // message box, and on standard error for the shell it was typed in.
    const DesktopStartup startup = ReadDesktopStartup(std::vector<std::string>(argv + 1, argv + argc));
    if (startup.kind != DesktopStartup::Kind::Run) {
        const std::string problem = FormatResourceString(kDesktopRefused, {startup.problem});
        std::fprintf(stderr, "%s\n", problem.c_str());
        platform.ShowMessage(
            nullptr,
            {.text = TextToQString(startup.problem), .title = ResourceText(kErrorTitle), .icon = MessageIcon::Stop});
        return 2;
    }
    CTallyformApp tallyform(&platform);
    // The settings file keeps its bytes when its name is not valid UTF-8, which
    // QApplication::arguments() would not.
    QStringList arguments;
    if (!startup.settingsFile.empty()) arguments << PathToQString(startup.settingsFile);
    if (!tallyform.InitInstance(arguments)) return 1;
    return QApplication::exec();
}
