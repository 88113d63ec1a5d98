#include <QApplication>

#include <cstdio>
#include <cstring>

#include "app/HelpWindow.h"
#include "app/QtPlatform.h"
#include "app/TallyformApp.h"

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

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help-file") == 0) return PrintHelpFile(argc, argv);
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("tallyform"));
    QtPlatform platform;
    CTallyformApp tallyform(&platform);
    if (!tallyform.InitInstance(QApplication::arguments().mid(1))) return 1;
    return QApplication::exec();
}
