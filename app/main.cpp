#include <QApplication>

#include "app/QtPlatform.h"
#include "app/TallyformApp.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QtPlatform platform;
    CTallyformApp tallyform(&platform);
    if (!tallyform.InitInstance(QApplication::arguments().mid(1))) return 1;
    return QApplication::exec();
}
