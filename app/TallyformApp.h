#ifndef TALLYFORM_APP_TALLYFORMAPP_H
#define TALLYFORM_APP_TALLYFORMAPP_H

#include <QStringList>

#include <memory>

class CMainFrame;
class CTallyformDoc;
class CTallyformView;
class Platform;

// The company key of the user profile.
inline constexpr char kCompanyKey[] = "Tallyform Project";

// The application: starts the program with its one document, main window and form view, which
// live until the program ends, and handles the About command. main creates exactly one after the
// Qt application object.
class CTallyformApp {
public:
    explicit CTallyformApp(Platform* platform);
    ~CTallyformApp();

    // Sets the profile, creates the document, the main window and the view, and shows the window
    // with the form at its defaults. A settings file named by the first argument is loaded as Open
    // Settings does once the window is on screen, through the event loop. Returns whether the
    // program should run.
    bool InitInstance(const QStringList& arguments);

    // Runs a command that reaches the application; returns whether it did.
    bool OnCommand(int command);
    // Shows the About box modally.
    void OnAppAbout();

    CMainFrame* mainFrame() const { return frame_.get(); }
    CTallyformDoc* document() const { return document_.get(); }
    CTallyformView* view() const { return view_; }

private:
    Platform* platform_;
    std::unique_ptr<CTallyformDoc> document_;
    std::unique_ptr<CMainFrame> frame_;
    CTallyformView* view_ = nullptr;  // owned by the frame
};

#endif
