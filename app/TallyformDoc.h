#ifndef TALLYFORM_APP_TALLYFORMDOC_H
#define TALLYFORM_APP_TALLYFORMDOC_H

#include <QObject>
#include <QString>

// The settings document. It holds no data of its own (the form view owns everything the user
// works on) and is never modified; it carries the title the main window shows: "Untitled" for a
// new set of settings, else the settings file's name. Created by the application at start-up and
// kept until the program ends.
class CTallyformDoc : public QObject {
    Q_OBJECT
public:
    explicit CTallyformDoc(QObject* parent = nullptr);

    const QString& title() const { return title_; }
    void SetTitle(const QString& title);

    // The title of a new document.
    static QString DefaultTitle();

    // Closes the document; closing the only document closes the main window.
    void OnCloseDocument();

signals:
    void titleChanged(const QString& title);
    void closed();

private:
    QString title_;
};

#endif
