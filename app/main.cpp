#include <QApplication>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "app/HelpWindow.h"
#include "app/QtPlatform.h"
#include "app/QtText.h"
#include "app/ResourceText.h"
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
        std::fprintf(stderr, "%s\n", qPrintable(ResourceText(kNoHelpFile).arg(QString::fromLatin1(kHelpFileName), folders)));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    InstallSignalHandling();
    if (argc == 2 && std::strcmp(argv[1], "--help-file") == 0) return PrintHelpFile(argc, argv);
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        const std::string_view usage = LoadResourceString(kDesktopUsage);
        std::fwrite(usage.data(), 1, usage.size(), stdout);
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
