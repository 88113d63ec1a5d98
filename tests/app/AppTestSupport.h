#ifndef TALLYFORM_TESTS_APP_APPTESTSUPPORT_H
#define TALLYFORM_TESTS_APP_APPTESTSUPPORT_H

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <string>

#include "app/DialogBuilder.h"
#include "app/QtText.h"
#include "resources/MainFormTemplate.h"
#include "resources/ResourceIds.h"

// Small helpers shared by the desktop application's tests.

// Every test program keeps the user profile in a temporary folder of its own, set before the
// program starts, so that no test reads or writes the user's real settings.
class TemporaryProfile {
public:
    TemporaryProfile() {
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
                QSettings::setPath(format, scope, folder_.path());
            }
        }
    }
    QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};
inline const TemporaryProfile kTemporaryProfile;

inline QLineEdit* EditOf(const QWidget* root, int id) { return FindControl<QLineEdit>(root, id); }
inline QAbstractButton* ButtonOf(const QWidget* root, int id) { return FindControl<QAbstractButton>(root, id); }
inline QComboBox* ListOf(const QWidget* root, int id) { return FindControl<QComboBox>(root, id); }

inline const AttributeRowIds& RowIds(TreeAttribute attribute) { return kAttributeRows[Slot(attribute)]; }

// Writes `content` to `path` as bytes; returns the path.
inline QString WriteTextFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    file.write(content);
    return path;
}

inline QByteArray ReadTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

// Makes `locale` the program's locale while it lives, so that counts are written one known way.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) : previous_(QLocale()) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(previous_); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    QLocale previous_;
};

// Shows a top-level window and waits until it is active, so focus behaves as for a user.
inline bool ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Answers the next modal dialog once it is open: accepts it (OK) or rejects it (Cancel). Returns,
// once the dialog has been answered, the caption it had through `caption` when given.
inline void AnswerNextDialog(bool accept, QString* caption = nullptr) {
    QTimer::singleShot(0, [accept, caption] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            if (caption != nullptr) *caption = dialog->windowTitle();
            accept ? dialog->accept() : dialog->reject();
        }
    });
}

// The bytes of a path in `folder` whose name `name` holds bytes as they are (0xFF, say), and the same
// path as the program's strings carry it. Qt's own file classes cannot reach such a name.
inline std::string BytePath(const QString& folder, const char* name) { return PathFromQString(folder) + "/" + name; }

// The names of the files in a folder, as bytes.
inline std::vector<std::string> FolderNames(const QString& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PathFromQString(folder))) {
        names.push_back(entry.path().filename().native());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline QString ExamplePath(const char* name) { return QStringLiteral(TALLYFORM_EXAMPLES "/") + QLatin1String(name); }

#endif
