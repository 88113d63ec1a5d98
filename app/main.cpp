#include <QApplication>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/HelpWindow.h"
#include "app/QtPlatform.h"
#include "app/QtText.h"
#include "app/TallyformApp.h"
#include "base/OperatingSystem.h"
#include "resources/StringTable.h"

namespace {

// tallyform --help-file: prints the path of the help file the program opens, or says where it is
// missing. Needs no display, so an installation can be checked anywhere.
int PrintHelpFile(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QString path = HelpFilePath(QCoreApplication::applicationDirPath());
    if (path.isEmpty()) {
        std::fprintf(stderr, "tallyform: no help file (%s) in %s\n", kHelpFileName,
                     qPrintable(DataFolders(QCoreApplication::applicationDirPath()).join(QStringLiteral(" or "))));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}

constexpr char kUsage[] =
    "Usage: tallyform [SETTINGS]\n"
    "Describe a tree-inventory file on one form and convert it into a GRM tree-data file.\n"
    "\n"
    "  SETTINGS      a settings file (*.fmt) to open at start, as File, Open Settings would\n"
    "  --help        print this help and exit\n"
    "  --version     print the version and exit\n"
    "  --help-file   print the path of the help file the program opens, and exit\n"
    "\n"
    "tallyform-convert converts from the command line; see tallyform-convert --help.\n";

}  // namespace

int main(int argc, char** argv) {
    InstallSignalHandling();
    if (argc == 2 && std::strcmp(argv[1], "--help-file") == 0) return PrintHelpFile(argc, argv);
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("tallyform %s\n", std::string(LoadResourceString(kProgramVersion)).c_str());
        return 0;
    }
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("tallyform"));
    QtPlatform platform;
    CTallyformApp tallyform(&platform);
    // The arguments Qt left (it took its own options out of argv), as file names: a name that is not
    // valid UTF-8 keeps its bytes, which QApplication::arguments() would not.
    QStringList arguments;
    for (int index = 1; index < argc; ++index) arguments << PathToQString(argv[index]);
    if (!tallyform.InitInstance(arguments)) return 1;
    return QApplication::exec();
}
