#ifndef TALLYFORM_APP_TALLYFORMDOC_H
#define TALLYFORM_APP_TALLYFORMDOC_H

#include <QObject>
#include <QString>

// The settings document. It holds no data of its own (the form view owns everything the user
// works on); it carries the title the main window shows: "Untitled" for a new set of settings, else
// the settings file's name, and whether the program changed the settings for the user since they
// were last started anew, opened or saved (Detect Fields from Header does). Created by the
// application at start-up and kept until the program ends.
class CTallyformDoc : public QObject {
    Q_OBJECT
public:
    explicit CTallyformDoc(QObject* parent = nullptr);

    const QString& title() const { return title_; }
    void SetTitle(const QString& title);

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true);

    // The title of a new document.
    static QString DefaultTitle();

    // Closes the document; closing the only document closes the main window.
    void OnCloseDocument();

signals:
    void titleChanged(const QString& title);
    void modifiedChanged(bool modified);
    void closed();

private:
    QString title_;
    bool modified_ = false;
};

#endif
